# SPDX-License-Identifier: Apache-2.0
# What `cmake --install` puts where: the layer libraries, their public headers
# under include/nivlo/, the nivlo program with its manual page, and the CMake
# package a client finds with find_package(Nivlo). Each library is a component
# of its own; the runtime component holds the program with its manual page,
# translations, help pages and documents; the development component what a
# client builds against.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(nivlo_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Nivlo)
set(nivlo_libraries nivlo_platform nivlo_search nivlo_component nivlo_ledger)

# In a prefix of its own, the libraries find each other beside themselves and
# the program finds them from its own folder, wherever the prefix is. Installed
# into a folder the dynamic linker searches anyway (/usr/lib/<multiarch>), they
# carry no RUNPATH at all, as a system's libraries should.
if(NOT CMAKE_INSTALL_FULL_LIBDIR IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
  file(RELATIVE_PATH nivlo_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set_target_properties(${nivlo_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
  set_target_properties(nivlo PROPERTIES INSTALL_RPATH "$ORIGIN/${nivlo_bin_to_lib}")
endif()

# Each library is a component of its own, lib<name> (libplatform ...), which
# cmake/NivloPackage.cmake packs under the library's SONAME; the namelink a
# client links by goes with the headers.
foreach(library IN LISTS nivlo_libraries)
  get_target_property(name ${library} EXPORT_NAME)
  install(TARGETS ${library} EXPORT NivloTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT lib${name}
      NAMELINK_COMPONENT development
    FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
endforeach()
install(TARGETS nivlo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(FILES ${PROJECT_BINARY_DIR}/app/nivlo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
  COMPONENT runtime)
install(EXPORT NivloTargets NAMESPACE Nivlo:: DESTINATION ${nivlo_package_dir}
  COMPONENT development)

configure_package_config_file(cmake/NivloConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/NivloConfig.cmake
  INSTALL_DESTINATION ${nivlo_package_dir})
# 0.x: a client built against 0.2 takes any 0.2.y, and no other minor version.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/NivloConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/NivloConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/NivloConfigVersion.cmake
  DESTINATION ${nivlo_package_dir} COMPONENT development)

install(FILES README.md docs/embedding.md docs/host-integration.md docs/architecture.md
              docs/task-control.md docs/search.md
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/nivlo COMPONENT runtime)
