# SPDX-License-Identifier: Apache-2.0
# Installs the headers of BUILD_DIR into a fresh prefix under WORK_DIR and
# runs check_header_closure.py on them, with the compiler's and Qt's include
# folders (SYSTEM_DIRS, separated by ":") as the only other places an include
# may lead to.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}
                        --component development
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed:\n${output}")
endif()
string(REPLACE ":" ";" system_dirs "${SYSTEM_DIRS}")
execute_process(COMMAND ${PYTHON} ${CMAKE_CURRENT_LIST_DIR}/check_header_closure.py
                        ${WORK_DIR}/include ${system_dirs}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed headers are not whole:\n${output}")
endif()
message(STATUS "${output}")
file(REMOVE_RECURSE ${WORK_DIR})
