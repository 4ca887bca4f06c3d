# Run by `cmake --install`: writes the desktop entry with the installed
# executable's full path and installs it. Set by the caller: VEKO_ENTRY_TEMPLATE,
# VEKO_ENTRY (the file written), VEKO_BINDIR and VEKO_APPLICATIONSDIR (absolute
# or relative to the prefix).
if(IS_ABSOLUTE "${VEKO_BINDIR}")
  set(_executable "${VEKO_BINDIR}/veko")
else()
  set(_executable "${CMAKE_INSTALL_PREFIX}/${VEKO_BINDIR}/veko")
endif()
# Exec's argument is quoted, with its reserved characters escaped; the
# entry's own string escaping then doubles every backslash.
string(REPLACE "\\" "\\\\" _quoted "${_executable}")
string(REPLACE "\"" "\\\"" _quoted "${_quoted}")
string(REPLACE "`" "\\`" _quoted "${_quoted}")
string(REPLACE "$" "\\$" _quoted "${_quoted}")
string(REPLACE "\\" "\\\\" _quoted "${_quoted}")
set(VEKO_EXEC "\"${_quoted}\"")
configure_file("${VEKO_ENTRY_TEMPLATE}" "${VEKO_ENTRY}" @ONLY)
if(IS_ABSOLUTE "${VEKO_APPLICATIONSDIR}")
  set(_destination "${VEKO_APPLICATIONSDIR}")
else()
  set(_destination "${CMAKE_INSTALL_PREFIX}/${VEKO_APPLICATIONSDIR}")
endif()
file(INSTALL DESTINATION "${_destination}" TYPE FILE FILES "${VEKO_ENTRY}")
