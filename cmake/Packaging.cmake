# Debian packages, through CPack: libdemonstrativo (the library, what a host needs
# at run time) and libdemonstrativo-dev (header, CMake package, pkg-config file and
# the database scripts). `cpack --config build/CPackConfig.cmake` after a build.
set(CPACK_GENERATOR DEB)
# Packaging takes what the build made: it must not rebuild every test and benchmark
# first, as an install by default would.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_PACKAGE_NAME libdemonstrativo)
set(CPACK_PACKAGE_VENDOR "Demonstrativo")
set(CPACK_PACKAGE_CONTACT "Equipe do Demonstrativo")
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

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libdemonstrativo)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# The shared libraries (Qt 6 widgets and print support, libpq, libharu,
# libxlsxwriter, zstd) come from what the binaries link; the fonts the PDF falls
# back to are read at run time, so they are named here.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "The library itself.
The sales results statement an ERP desktop application loads: report window,
preview, print, PDF and XLSX; and its headless runner.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libdemonstrativo-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "Development files.
The C header of the library's exports, its CMake package and pkg-config file,
and the SQL script that installs the library's objects in the ERP's database.")

include(CPack)
cpack_add_component(runtime DISPLAY_NAME "Biblioteca")
cpack_add_component(development DISPLAY_NAME "Desenvolvimento" DEPENDS runtime)
