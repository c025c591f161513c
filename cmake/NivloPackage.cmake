# SPDX-License-Identifier: Apache-2.0
# `cpack -G DEB` in the build folder makes the Debian packages: one for each
# library, named after its SONAME as Debian's policy on shared libraries asks
# (libnivlo-platform0.2 holds libnivlo-platform.so.0.2, so that the libraries
# of another minor version install beside it), nivlo (the program, its manual
# page, translations, help and documents) and nivlo-dev (headers and the CMake
# package a client builds against). The dependencies on Debian's packages come
# from dpkg-shlibdeps, so they name exactly the packages the binaries were
# linked against; those between our own packages are stated here. Configure
# with -DCMAKE_INSTALL_PREFIX=/usr (scripts/package.sh does) so that the
# libraries land in Debian's multiarch folder and carry no RUNPATH.
set(NIVLO_PACKAGE_MAINTAINER "Nivlo developers <nivlo@localhost>" CACHE STRING
  "Maintainer of the Debian packages, as \"Name <address>\"")
set(CPACK_PACKAGE_NAME nivlo)
set(CPACK_PACKAGE_VENDOR "Nivlo developers")
set(CPACK_PACKAGE_CONTACT ${NIVLO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Voucher explanation library for a general-ledger client")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# A shlibs file tells dpkg-shlibdeps of a client's package which package and
# version a library comes from.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The extended descriptions, in lines short enough for a terminal, begin alike.
set(nivlo_description
  "The shared list of standard voucher explanations that a bookkeeper picks"
  "from while filling in a voucher, as a component a ledger client embeds,"
  "with a reference host that keeps the library in SQLite or PostgreSQL.")

# The libraries' packages. While the packages are made, each library lies in
# the staging folder of its own package, where dpkg-shlibdeps finds it for the
# binaries of the other packages that link it.
set(nivlo_platform_summary "the object layer that both halves meet in, with the dialog controls")
set(nivlo_search_summary "find-as-you-type over the explanation library")
set(nivlo_component_summary "the explanation library dialogs that a ledger client opens")
set(nivlo_host_summary "the reference host's services: storage, task control, shell")
set(nivlo_staging ${PROJECT_BINARY_DIR}/_CPack_Packages/${CMAKE_SYSTEM_NAME}/DEB/${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME})
set(nivlo_soversion ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
set(nivlo_library_packages)
foreach(library IN LISTS nivlo_libraries)
  get_target_property(name ${library} EXPORT_NAME)
  string(TOUPPER lib${name} component)
  set(package libnivlo-${name}${nivlo_soversion})
  list(APPEND CPACK_COMPONENTS_ALL lib${name})
  set(CPACK_DEBIAN_${component}_PACKAGE_NAME ${package})
  set(CPACK_DEBIAN_${component}_PACKAGE_SECTION libs)
  string(JOIN "\n" CPACK_DEBIAN_${component}_DESCRIPTION ${nivlo_description}
    "This package holds the shared library libnivlo-${name}:"
    "${nivlo_${name}_summary}.")
  # The dynamic linker's cache is made anew through dpkg's ldconfig trigger.
  set(CPACK_DEBIAN_${component}_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/debian/triggers)
  # Our libraries that this one links.
  set(depends)
  get_target_property(links ${library} LINK_LIBRARIES)
  foreach(link IN LISTS links)
    if(link IN_LIST nivlo_libraries)
      get_target_property(linked ${link} EXPORT_NAME)
      list(APPEND depends "libnivlo-${linked}${nivlo_soversion} (= ${PROJECT_VERSION})")
    endif()
  endforeach()
  list(JOIN depends ", " CPACK_DEBIAN_${component}_PACKAGE_DEPENDS)
  list(APPEND nivlo_library_packages "${package} (= ${PROJECT_VERSION})")
  list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ${nivlo_staging}/lib${name}${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR})
endforeach()
list(JOIN nivlo_library_packages ", " nivlo_library_packages)

list(APPEND CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME nivlo)
string(JOIN "\n" CPACK_DEBIAN_RUNTIME_DESCRIPTION ${nivlo_description}
  "This package holds the nivlo program with its manual page, the"
  "translations and the help pages.")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS ${nivlo_library_packages})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-wqy-microhei")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME nivlo-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
string(JOIN "\n" CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION ${nivlo_description}
  "This package holds the headers and the CMake package a ledger client"
  "builds against: find_package(Nivlo ${nivlo_soversion}) gives Nivlo::component (the"
  "explanation library dialog) and Nivlo::host (the reference host).")
# The libraries it links by their namelinks; the headers include Qt's, and the
# CMake package finds Qt's.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${nivlo_library_packages}, qt6-base-dev")
# CPack gives every package with a shared library a postinst and a postrm that
# call ldconfig; the trigger above does that in Debian, so they are dropped.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian/DropLdconfigScripts.cmake)
include(CPack)

# What Debian asks of every package's documents folder: the copyright and a
# changelog, compressed as dpkg expects (gzip -9n: no name or time inside).
string(TIMESTAMP nivlo_package_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(cmake/debian/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog @ONLY)
execute_process(COMMAND gzip -9nf ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog
  COMMAND_ERROR_IS_FATAL ANY)
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} package)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz cmake/debian/copyright
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${package}_PACKAGE_NAME}
    COMPONENT ${component})
endforeach()
