# SPDX-License-Identifier: Apache-2.0
# Builds the probes of tests/package in BUILD_DIR: the control must compile,
# and each crossing must fail because the header is not on its include path.
function(build_probe name)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${name}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(result ${result} PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

build_probe(ComponentSeesPlatform)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the component's own include path does not compile:\n${output}")
endif()

foreach(crossing "ComponentSeesHost;nivlo/ledger/HostComponents.h"
                 "HostSeesComponent;nivlo/dialogs/frmNivlo.h")
  list(GET crossing 0 probe)
  list(GET crossing 1 header)
  build_probe(${probe})
  string(REPLACE "." "\\." header_pattern "${header}")
  if(result EQUAL 0)
    message(FATAL_ERROR "${probe}: ${header} compiled, the layer boundary is open")
  elseif(NOT output MATCHES "${header_pattern}(: No such file or directory|' file not found)")
    message(FATAL_ERROR "${probe} failed for another reason than a missing ${header}:\n${output}")
  endif()
  message(STATUS "${probe}: ${header} is out of reach, as it must be")
endforeach()
