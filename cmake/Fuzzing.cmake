# SPDX-License-Identifier: Apache-2.0
# NIVLO_FUZZ=ON builds the libFuzzer targets of fuzz/. It needs clang; every
# library is compiled with the fuzzer's coverage instrumentation so that the
# targets can steer by it, and only the targets link the fuzzer's main.
option(NIVLO_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(NIVLO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "NIVLO_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++-16")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
