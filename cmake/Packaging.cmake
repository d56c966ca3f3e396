# Debian packages, through CPack: libdemonstrativo1 (the library, named after its
# soname, with what a host's machine needs at run time) and libdemonstrativo-dev
# (header, CMake package, pkg-config file and the database scripts).
# `cpack --config build/CPackConfig.cmake` after a build. Their changelog,
# copyright, manual page and lintian overrides are in dist/.
set(CPACK_GENERATOR DEB)
# Packaging takes what the build made: it must not rebuild every test and benchmark
# first, as an install by default would.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(dist ${PROJECT_SOURCE_DIR}/dist)
set(debian_out ${PROJECT_BINARY_DIR}/debian)

# The changelog's newest entry gives the package version and the maintainer:
# "libdemonstrativo (1.0.0-1) ..." and " -- Name <address>  date".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${dist}/debian/changelog ${dist}/debian/copyright ${dist}/man/demonstrativo-cli.1)
file(STRINGS ${dist}/debian/changelog changelog)
list(GET changelog 0 newest)
if(NOT newest MATCHES "^[a-z0-9.+-]+ \\(([0-9.]+)-([0-9]+)\\) ")
    message(FATAL_ERROR "dist/debian/changelog: the first line names no version: ${newest}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "dist/debian/changelog is at ${CMAKE_MATCH_1}, the project at "
        "${PROJECT_VERSION}: add an entry for this release")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})
list(FILTER changelog INCLUDE REGEX "^ -- ")
list(GET changelog 0 trailer)
string(REGEX REPLACE "^ -- (.*>)  .*$" "\\1" CPACK_PACKAGE_CONTACT "${trailer}")

# Compressed as Debian ships them: the most, and without a time stamp, so that
# the same sources make the same packages.
function(demo_gzip source target)
    execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${target}
        RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "gzip ${source}: ${rc}")
    endif()
endfunction()
file(MAKE_DIRECTORY ${debian_out})
demo_gzip(${dist}/debian/changelog ${debian_out}/changelog.Debian.gz)
demo_gzip(${dist}/man/demonstrativo-cli.1 ${debian_out}/demonstrativo-cli.1.gz)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libdemonstrativo1)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libdemonstrativo-dev)
foreach(component runtime development)
    string(TOUPPER ${component} c)
    set(doc ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${c}_PACKAGE_NAME})
    install(FILES ${dist}/debian/copyright ${debian_out}/changelog.Debian.gz
        DESTINATION ${doc} COMPONENT ${component})
    set(overrides ${dist}/debian/${CPACK_DEBIAN_${c}_PACKAGE_NAME}.lintian-overrides)
    if(EXISTS ${overrides})
        install(FILES ${overrides} DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
            RENAME ${CPACK_DEBIAN_${c}_PACKAGE_NAME} COMPONENT ${component})
    endif()
endforeach()
install(FILES ${debian_out}/demonstrativo-cli.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)

set(CPACK_PACKAGE_NAME libdemonstrativo)
set(CPACK_PACKAGE_VENDOR "Demonstrativo")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Demonstrativo de Resultado de Vendas, the sales results report an ERP loads")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debug information stays in the build tree; the packages carry the code.
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# The shared libraries (Qt 6 widgets and print support, libpq, libharu,
# libxlsxwriter, zstd) come from what the binaries link; the fonts the PDF falls
# back to are read at run time, so they are named here.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "The library itself.
The sales results statement an ERP desktop application loads: report window,
preview, print, PDF and XLSX; and its headless runner.")

# What a host's own package depends on, through dpkg-shlibdeps: the release that
# added the newest export (raise it when one is added), and the ldconfig trigger
# instead of maintainer scripts, so that removing the package leaves nothing.
set(DEMONSTRATIVO_SHLIBS_MIN_VERSION 1.0.0)
file(WRITE ${debian_out}/runtime/shlibs
    "libdemonstrativo ${PROJECT_VERSION_MAJOR} libdemonstrativo1 (>= ${DEMONSTRATIVO_SHLIBS_MIN_VERSION})\n")
configure_file(${dist}/debian/triggers ${debian_out}/runtime/triggers COPYONLY)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA
    ${debian_out}/runtime/shlibs ${debian_out}/runtime/triggers)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack writes postinst and postrm scripts that call ldconfig for any library
# under /usr/lib, and takes no file under /etc for a conffile: the packages are
# mended once made.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebFinish.cmake)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "Development files.
The C header of the library's exports, its CMake package and pkg-config file,
and the SQL script that installs the library's objects in the ERP's database.")

include(CPack)
cpack_add_component(runtime DISPLAY_NAME "Biblioteca")
cpack_add_component(development DISPLAY_NAME "Desenvolvimento" DEPENDS runtime)
