# SPDX-License-Identifier: Apache-2.0
# Installs BUILD_DIR into a fresh prefix under WORK_DIR, then configures and
# builds the client of CLIENT_DIR against it: the package's major.minor and
# its full VERSION are found, a neighbouring minor or major version is refused.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed:\n${output}")
endif()

function(configure_client version)
  set(client_build ${WORK_DIR}/client-${version})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${CLIENT_DIR} -B ${client_build} -G ${GENERATOR}
            -D CMAKE_CXX_COMPILER=${CXX_COMPILER} -D CMAKE_PREFIX_PATH=${prefix}
            -D NIVLO_REQUESTED_VERSION=${version}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(result ${result} PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
  set(client_build ${client_build} PARENT_SCOPE)
endfunction()

string(REPLACE "." ";" parts ${VERSION})
list(GET parts 0 major)
list(GET parts 1 minor)
math(EXPR next_minor "${minor} + 1")
math(EXPR next_major "${major} + 1")

configure_client(${major}.${minor})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "find_package(Nivlo ${major}.${minor}) failed:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${client_build}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "an installed header does not compile on its own:\n${output}")
endif()

configure_client(${VERSION})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "find_package(Nivlo ${VERSION}) failed:\n${output}")
endif()
foreach(version ${major}.${next_minor} ${next_major}.0)
  configure_client(${version})
  if(result EQUAL 0)
    message(FATAL_ERROR "find_package(Nivlo ${version}) accepted version ${VERSION}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
