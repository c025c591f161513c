# nivlo_add_library(TARGET NAME ROOT): one shared library of a layer, known to
# clients as Nivlo::NAME and installed as libnivlo-NAME. ROOT is the folder of
# the layer that holds its nivlo/ tree: sources include the layer's headers as
# "nivlo/<folder>/File.h" from there, and a layer sees another only by linking
# it, so the include path of each library holds only what it may use.
function(nivlo_add_library target name root)
  add_library(${target} SHARED)
  add_library(Nivlo::${name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME nivlo-${name}
    EXPORT_NAME ${name}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}
    NIVLO_LAYER_ROOT ${root})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${root}>)
endfunction()

# nivlo_public_headers(TARGET HEADER...): the headers of TARGET that a client
# includes; they are installed under include/nivlo/ with the library. Every
# other header of a layer stays inside the source tree.
function(nivlo_public_headers target)
  get_target_property(root ${target} NIVLO_LAYER_ROOT)
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${root} FILES ${ARGN})
endfunction()
