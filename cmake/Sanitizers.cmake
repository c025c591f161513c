# SPDX-License-Identifier: Apache-2.0
# NIVLO_SANITIZE=ON builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer. Undefined behaviour aborts the program instead of
# printing a note and going on, so that every finding fails its test.
option(NIVLO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(NIVLO_SANITIZE)
  set(nivlo_sanitizers -fsanitize=address,undefined)
  add_compile_options(${nivlo_sanitizers} -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(${nivlo_sanitizers})
endif()
