# Run by CPack on each Debian package it made, before copying it out.
# - CPack gives a package with a library under /usr/lib postinst and postrm
#   scripts that run ldconfig; the package's ldconfig trigger does that job, and a
#   postrm alone would keep a removed package on the machine (state rc) until
#   purged. Those generated scripts are dropped.
# - Every file under /etc is a conffile, so that an administrator's changes
#   survive an upgrade and a purge removes it.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    if(NOT deb MATCHES "\\.deb$")
        continue()
    endif()
    set(tree "${deb}.tree")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND dpkg-deb -R "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
    foreach(script postinst postrm)
        set(f "${tree}/DEBIAN/${script}")
        if(EXISTS "${f}")
            file(READ "${f}" text)
            string(REGEX REPLACE "#!/bin/sh|set -e|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then|ldconfig|fi|[ \t\n]"
                "" rest "${text}")
            if(rest STREQUAL "")
                file(REMOVE "${f}")
            endif()
        endif()
    endforeach()
    file(GLOB_RECURSE etc LIST_DIRECTORIES false RELATIVE "${tree}" "${tree}/etc/*")
    if(etc)
        list(SORT etc)
        list(TRANSFORM etc PREPEND "/")
        list(JOIN etc "\n" conffiles)
        file(WRITE "${tree}/DEBIAN/conffiles" "${conffiles}\n")
    endif()
    execute_process(COMMAND dpkg-deb --root-owner-group --build "${tree}" "${deb}"
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${tree}")
endforeach()
