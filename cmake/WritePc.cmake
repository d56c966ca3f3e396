# Run at install time (Install.cmake passes the folders): the pkg-config file
# names the prefix the files are installed under, /usr for the packages, so
# pkg-config drops the system folders from its output; a staged copy is used
# with --define-variable=prefix=STAGE/usr.
set(PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
configure_file("${PC_IN}" "${PC_OUT}" @ONLY)
