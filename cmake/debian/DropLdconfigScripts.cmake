# SPDX-License-Identifier: Apache-2.0
# Run by cpack once it has made the packages (CPACK_POST_BUILD_SCRIPTS): takes
# out of each package the postinst and postrm that CPack writes to call
# ldconfig, since Debian has the dynamic linker's cache made anew through the
# ldconfig trigger that the packages declare, and builds the package again
# from the rest. A maintainer script of our own is kept.
set(nivlo_generated_ldconfig_call
  "^#!/bin/sh\n\nset -e\n\nif \\[ \"\\$1\" = \"(configure|remove)\" \\]; then\n\tldconfig\nfi\n$")
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(tree ${deb}.tree)
  file(REMOVE_RECURSE ${tree})
  # umask 022: unpacked without root, the files keep their modes all the same.
  execute_process(COMMAND sh -c "umask 022 && dpkg-deb --raw-extract \"$0\" \"$1\"" ${deb} ${tree}
    COMMAND_ERROR_IS_FATAL ANY)
  set(dropped FALSE)
  foreach(script postinst postrm)
    if(EXISTS ${tree}/DEBIAN/${script})
      file(READ ${tree}/DEBIAN/${script} text)
      if(text MATCHES "${nivlo_generated_ldconfig_call}")
        file(REMOVE ${tree}/DEBIAN/${script})
        set(dropped TRUE)
      endif()
    endif()
  endforeach()
  if(dropped)
    execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${deb}
      OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE_RECURSE ${tree})
endforeach()
