# The scheduled statement: a systemd service template and timer that run the
# runner with /etc/demonstrativo/schedules/NAME.conf, an example schedule, and
# the two credentials files the service loads (empty: no SMTP authentication,
# no database password).
set(DEMONSTRATIVO_CLI ${CMAKE_INSTALL_FULL_BINDIR}/demonstrativo-cli)
set(DEMONSTRATIVO_SYSTEMD_UNIT_DIR /lib/systemd/system CACHE PATH
    "Where the systemd units are installed")
configure_file(${CMAKE_SOURCE_DIR}/dist/systemd/demonstrativo-report@.service.in
               ${CMAKE_BINARY_DIR}/dist/systemd/demonstrativo-report@.service @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/systemd/demonstrativo-report@.timer
               ${CMAKE_BINARY_DIR}/dist/systemd/demonstrativo-report@.timer COPYONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/systemd/demonstrativo-report@.service
              ${CMAKE_BINARY_DIR}/dist/systemd/demonstrativo-report@.timer
        DESTINATION ${DEMONSTRATIVO_SYSTEMD_UNIT_DIR} COMPONENT runtime)
install(FILES ${CMAKE_SOURCE_DIR}/dist/systemd/mensal.conf
        DESTINATION /etc/demonstrativo/schedules COMPONENT runtime)
install(FILES ${CMAKE_SOURCE_DIR}/dist/systemd/smtp-credenciais
              ${CMAKE_SOURCE_DIR}/dist/systemd/pgpass
        DESTINATION /etc/demonstrativo
        PERMISSIONS OWNER_READ OWNER_WRITE COMPONENT runtime)

# The files under /etc become the runtime package's conffiles (DebFinish.cmake
# lists everything under /etc): an upgrade asks before replacing one that the
# administrator changed.
