# Where `cmake --install` puts the program (GNUInstallDirs): the executable in
# bin/, its own libraries in lib/vekobase/, the office bridge helper in
# libexec/vekobase/, the desktop entry, the MIME type of its archives and its
# icons in share/. The dictionaries and pictures are compiled in.
include(GNUInstallDirs)
set(VEKO_INSTALL_NAME vekobase)
set(VEKO_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/${VEKO_INSTALL_NAME})
set(VEKO_INSTALL_HELPERDIR ${CMAKE_INSTALL_LIBEXECDIR}/${VEKO_INSTALL_NAME})

# veko_path_from_bin(<out> <install folder>): the folder as the installed
# executable reaches it, relative to bin/ when both are relative to the prefix.
function(veko_path_from_bin out folder)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${folder}")
    if(IS_ABSOLUTE "${folder}")
      set(${out} "${folder}" PARENT_SCOPE)
    else()
      set(${out} "${CMAKE_INSTALL_PREFIX}/${folder}" PARENT_SCOPE)
    endif()
    return()
  endif()
  file(RELATIVE_PATH _rel "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${folder}")
  set(${out} "${_rel}" PARENT_SCOPE)
endfunction()
veko_path_from_bin(VEKO_HELPER_FROM_BIN ${VEKO_INSTALL_HELPERDIR})
veko_path_from_bin(VEKO_LIBS_FROM_BIN ${VEKO_INSTALL_LIBDIR})

# veko_install_program(): the install rules; called once every library exists.
function(veko_install_program)
  set(_libs)
  foreach(_dir IN LISTS VEKO_LAYERS)
    if(TARGET veko_${_dir})
      get_target_property(_type veko_${_dir} TYPE)
      if(_type STREQUAL "SHARED_LIBRARY")
        list(APPEND _libs veko_${_dir})
      endif()
    endif()
  endforeach()
  if(IS_ABSOLUTE "${VEKO_LIBS_FROM_BIN}")
    set(_rpath "${VEKO_LIBS_FROM_BIN}")
  else()
    set(_rpath "$ORIGIN/${VEKO_LIBS_FROM_BIN}")
  endif()
  set_target_properties(veko PROPERTIES INSTALL_RPATH "${_rpath}")
  install(TARGETS veko RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(_libs)
    # The libraries find one another in their own folder.
    set_target_properties(${_libs} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${_libs} LIBRARY DESTINATION ${VEKO_INSTALL_LIBDIR} NAMELINK_SKIP)
  endif()
  install(PROGRAMS ${VEKO_UNO_HELPER} DESTINATION ${VEKO_INSTALL_HELPERDIR})

  set(_desktop ${PROJECT_SOURCE_DIR}/resources/desktop)
  install(FILES ${_desktop}/${VEKO_INSTALL_NAME}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  # The desktop entry names the installed executable by its full path, which
  # is known only once the prefix is (`cmake --install --prefix`).
  install(CODE "
    set(VEKO_ENTRY_TEMPLATE \"${_desktop}/${VEKO_INSTALL_NAME}.desktop.in\")
    set(VEKO_ENTRY \"${PROJECT_BINARY_DIR}/${VEKO_INSTALL_NAME}.desktop\")
    set(VEKO_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(VEKO_APPLICATIONSDIR \"${CMAKE_INSTALL_DATADIR}/applications\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/VekoDesktopEntry.cmake\")
  ")
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endfunction()
