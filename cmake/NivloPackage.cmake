# `cpack -G DEB` in the build folder makes two Debian packages: nivlo (the
# program, the libraries, translations, help and documents) and nivlo-dev
# (headers and the CMake package a client builds against). The libraries'
# dependencies come from dpkg-shlibdeps, so they name exactly the Debian
# packages the binaries were linked against.
set(CPACK_PACKAGE_NAME nivlo)
set(CPACK_PACKAGE_VENDOR "Nivlo developers")
set(CPACK_PACKAGE_CONTACT "Nivlo developers <nivlo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Voucher explanation library for a general-ledger client")
set(CPACK_PACKAGE_DESCRIPTION
  "The shared list of standard voucher explanations that a bookkeeper picks from, \
as a component a ledger client embeds, with a reference host on SQLite or PostgreSQL \
and the nivlo program.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME nivlo)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-wqy-microhei")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME nivlo-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# The headers include Qt's, and the CMake package finds Qt's.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "nivlo (= ${PROJECT_VERSION}), qt6-base-dev")
include(CPack)
