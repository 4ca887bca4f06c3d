# veko_folder_sources(<out> <folder> <patterns...>)
# The files matching the patterns in the folder and its sub-folders, except in
# sub-folders that hold a CMakeLists.txt (a library or test folder of their own).
function(veko_folder_sources out folder)
  set(_globs)
  foreach(_pattern IN LISTS ARGN)
    list(APPEND _globs ${folder}/${_pattern})
  endforeach()
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS ${_globs})
  file(GLOB_RECURSE _lists ${folder}/*/CMakeLists.txt)
  set(_kept)
  foreach(_file IN LISTS _all)
    set(_keep TRUE)
    foreach(_list IN LISTS _lists)
      get_filename_component(_own ${_list} DIRECTORY)
      string(FIND "${_file}" "${_own}/" _at)
      if(_at EQUAL 0)
        set(_keep FALSE)
      endif()
    endforeach()
    if(_keep)
      list(APPEND _kept ${_file})
    endif()
  endforeach()
  set(${out} ${_kept} PARENT_SCOPE)
endfunction()

# veko_add_library(<target> [LIBS <link libraries...>])
# Builds every *.cpp and *.h of the calling folder and of its sub-folders into one
# static library, leaving out sub-folders that are libraries of their own (they
# have a CMakeLists.txt); headers are included as "<folder>/<file>.h" from the
# source root.
function(veko_add_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  veko_folder_sources(_src ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h *.c *.qrc)
  if(NOT _src AND NOT ARG_SOURCES)
    # A folder whose code has not arrived yet still gives a library to link.
    set(_empty ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${_empty} "// no sources yet\n")
    set(_src ${_empty})
  endif()
  add_library(${target} STATIC ${_src} ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
endfunction()

# veko_add_tests(LIBS <libraries...>)
# Every tst_*.cpp of the calling folder and of its sub-folders (those without a
# CMakeLists.txt of their own) becomes one Qt Test executable under CTest, linked
# with the shared test kit; its name is the folder path joined by "_" and the
# file name. A tst_<name>.qrc beside it is compiled in.
function(veko_add_tests)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  veko_folder_sources(_tests ${CMAKE_CURRENT_SOURCE_DIR} tst_*.cpp)
  foreach(_file IN LISTS _tests)
    get_filename_component(_name ${_file} NAME_WE)
    get_filename_component(_dir ${_file} DIRECTORY)
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/tests ${_dir})
    string(REPLACE "/" "_" _prefix "${_rel}")
    set(_target ${_prefix}_${_name})
    set(_extra)
    if(EXISTS ${_dir}/${_name}.qrc)
      list(APPEND _extra ${_dir}/${_name}.qrc)
    endif()
    add_executable(${_target} ${_file} ${_extra})
    target_link_libraries(${_target} PRIVATE ${ARG_LIBS} veko_testsupport Qt5::Test)
    add_test(NAME ${_target} COMMAND ${_target})
    set_tests_properties(${_target} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      TIMEOUT 600)
  endforeach()
endfunction()
