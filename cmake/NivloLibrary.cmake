# SPDX-License-Identifier: Apache-2.0
# nivlo_add_library(TARGET NAME ROOT): one shared library of a layer, known to
# clients as Nivlo::NAME and installed as libnivlo-NAME. ROOT is the folder of
# the layer that holds its nivlo/ tree: sources include the layer's headers as
# "nivlo/<folder>/File.h" from there, and a layer sees another only by linking
# it, so the include path of each library holds only what it may use.
#
# A library exports only what is marked with its macro, NIVLO_<NAME>_EXPORT
# from "nivlo/<Name>Export.h" (NIVLO_HOST_EXPORT from "nivlo/HostExport.h"):
# the classes and functions of its installed headers and the few that another
# layer's library or the program calls. Everything else is hidden, so that it
# is neither part of the binary interface nor bound through the PLT.
include(GenerateExportHeader)
function(nivlo_add_library target name root)
  add_library(${target} SHARED)
  add_library(Nivlo::${name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME nivlo-${name}
    EXPORT_NAME ${name}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    NIVLO_LAYER_ROOT ${root})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
  # A call into another library that it does not export fails here, at the
  # library's own link, rather than in the first program that loads it. (The
  # sanitizers' runtime is linked into the programs only.)
  if(NOT NIVLO_SANITIZE AND NOT NIVLO_FUZZ)
    target_link_options(${target} PRIVATE LINKER:--no-undefined)
  endif()

  string(SUBSTRING ${name} 0 1 initial)
  string(SUBSTRING ${name} 1 -1 rest)
  string(TOUPPER ${initial} initial)
  set(export_root ${CMAKE_CURRENT_BINARY_DIR}/${target}_export)
  set(export_header ${export_root}/nivlo/${initial}${rest}Export.h)
  generate_export_header(${target}
    BASE_NAME nivlo_${name}
    EXPORT_FILE_NAME ${export_header})
  target_sources(${target} PUBLIC
    FILE_SET HEADERS BASE_DIRS ${export_root} FILES ${export_header})

  # ${target}_internals: the same objects as a static library, for the test
  # programs, benchmarks and fuzzers that reach inside the library; linked into
  # the program, they need nothing exported. A program links either this or
  # the shared library (or a library linking it), never both, or it would hold
  # two copies of the library's state. Qt's resources register themselves as
  # their objects load, so those are linked whole.
  set(objects $<TARGET_OBJECTS:${target}>)
  add_library(${target}_internals STATIC EXCLUDE_FROM_ALL
    $<FILTER:${objects},EXCLUDE,/\.rcc/>)
  set_target_properties(${target}_internals PROPERTIES LINKER_LANGUAGE CXX)
  target_sources(${target}_internals INTERFACE $<FILTER:${objects},INCLUDE,/\.rcc/>)
  target_include_directories(${target}_internals
    PUBLIC $<TARGET_PROPERTY:${target},INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(${target}_internals PUBLIC $<TARGET_PROPERTY:${target},LINK_LIBRARIES>)
endfunction()

# nivlo_public_headers(TARGET HEADER...): the headers of TARGET that a client
# includes; they are installed under include/nivlo/ with the library. Every
# other header of a layer stays inside the source tree.
function(nivlo_public_headers target)
  get_target_property(root ${target} NIVLO_LAYER_ROOT)
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${root} FILES ${ARGN})
endfunction()
