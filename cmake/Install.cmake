# What a host builds against: the CMake package, relocatable, so a package
# unpacked under any root works from there, and the pkg-config file.
include(CMakePackageConfigHelpers)

set(DEMONSTRATIVO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Demonstrativo)
set(DEMONSTRATIVO_DATA_DIR ${CMAKE_INSTALL_DATADIR}/demonstrativo)
set(DEMONSTRATIVO_SQL_DIR ${DEMONSTRATIVO_DATA_DIR}/sql)

install(EXPORT DemonstrativoTargets
    NAMESPACE Demonstrativo::
    DESTINATION ${DEMONSTRATIVO_CMAKE_DIR}
    COMPONENT development)
configure_package_config_file(
    ${PROJECT_SOURCE_DIR}/cmake/DemonstrativoConfig.cmake.in
    ${PROJECT_BINARY_DIR}/DemonstrativoConfig.cmake
    INSTALL_DESTINATION ${DEMONSTRATIVO_CMAKE_DIR}
    PATH_VARS DEMONSTRATIVO_SQL_DIR DEMONSTRATIVO_DATA_DIR)
write_basic_package_version_file(
    ${PROJECT_BINARY_DIR}/DemonstrativoConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/DemonstrativoConfig.cmake
    ${PROJECT_BINARY_DIR}/DemonstrativoConfigVersion.cmake
    DESTINATION ${DEMONSTRATIVO_CMAKE_DIR}
    COMPONENT development)

# The pkg-config file is written at install time, when the prefix is known.
set(pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
install(CODE "
    set(PC_IN [[${PROJECT_SOURCE_DIR}/cmake/demonstrativo.pc.in]])
    set(PC_OUT [[${PROJECT_BINARY_DIR}/pkgconfig/demonstrativo.pc]])
    set(CMAKE_INSTALL_LIBDIR [[${CMAKE_INSTALL_LIBDIR}]])
    set(CMAKE_INSTALL_INCLUDEDIR [[${CMAKE_INSTALL_INCLUDEDIR}]])
    set(CMAKE_INSTALL_DATADIR [[${CMAKE_INSTALL_DATADIR}]])
    set(PROJECT_VERSION [[${PROJECT_VERSION}]])
    include([[${PROJECT_SOURCE_DIR}/cmake/WritePc.cmake]])"
    COMPONENT development)
install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/demonstrativo.pc
    DESTINATION ${pc_dir} COMPONENT development)

# The headless runner ships with the library: an ERP may schedule reports with it.
install(TARGETS demonstrativo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
