# `cpack -G DEB` in the build folder makes two Debian packages: nivlo (the
# program, the libraries, translations, help and documents) and nivlo-dev
# (headers and the CMake package a client builds against). The libraries'
# dependencies come from dpkg-shlibdeps, so they name exactly the Debian
# packages the binaries were linked against. Configure with
# -DCMAKE_INSTALL_PREFIX=/usr (scripts/package.sh does) so that the libraries
# land in Debian's multiarch folder and carry no RUNPATH.
set(NIVLO_PACKAGE_MAINTAINER "Nivlo developers <nivlo@localhost>" CACHE STRING
  "Maintainer of the Debian packages, as \"Name <address>\"")
set(CPACK_PACKAGE_NAME nivlo)
set(CPACK_PACKAGE_VENDOR "Nivlo developers")
set(CPACK_PACKAGE_CONTACT ${NIVLO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Voucher explanation library for a general-ledger client")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME nivlo)
# The extended descriptions, in lines short enough for a terminal.
string(JOIN "\n" CPACK_DEBIAN_RUNTIME_DESCRIPTION
  "The shared list of standard voucher explanations that a bookkeeper picks"
  "from while filling in a voucher, as a component a ledger client embeds,"
  "with a reference host that keeps the library in SQLite or PostgreSQL."
  "This package holds the nivlo program, the shared libraries, their"
  "translations and the help pages.")
# A shlibs file tells dpkg-shlibdeps of a client's package which package and
# version its libraries come from; the trigger runs ldconfig once per apt run.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/debian/triggers)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-wqy-microhei")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME nivlo-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
string(JOIN "\n" CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
  "The shared list of standard voucher explanations that a bookkeeper picks"
  "from while filling in a voucher, as a component a ledger client embeds."
  "This package holds the headers and the CMake package a ledger client"
  "builds against: find_package(Nivlo 0.2) gives Nivlo::component (the"
  "explanation library dialog) and Nivlo::host (the reference host).")
# The headers include Qt's, and the CMake package finds Qt's.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "nivlo (= ${PROJECT_VERSION}), qt6-base-dev")
include(CPack)

# What Debian asks of every package's documents folder: the copyright and a
# changelog, compressed as dpkg expects (gzip -9n: no name or time inside).
string(TIMESTAMP nivlo_package_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(cmake/debian/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog @ONLY)
execute_process(COMMAND gzip -9nf ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog
  COMMAND_ERROR_IS_FATAL ANY)
foreach(component runtime development)
  string(TOUPPER ${component} package)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz cmake/debian/copyright
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_${package}_PACKAGE_NAME}
    COMPONENT ${component})
endforeach()
