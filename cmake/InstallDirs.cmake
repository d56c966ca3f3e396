# Install folders. On Debian the library, its pkg-config file and its CMake
# package belong in the multiarch folder (lib/x86_64-linux-gnu), where a
# cross-compiling host looks for them; GNUInstallDirs picks it only for the
# prefix /usr, and the packages are made under /usr whatever prefix this tree
# was configured with. A tree configured before kept plain lib in its cache.
if(CMAKE_LIBRARY_ARCHITECTURE AND EXISTS /etc/debian_version
   AND (NOT DEFINED CACHE{CMAKE_INSTALL_LIBDIR} OR "$CACHE{CMAKE_INSTALL_LIBDIR}" STREQUAL "lib"))
    set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}
        CACHE PATH "Object code libraries (LIBDIR)" FORCE)
endif()
include(GNUInstallDirs)
