# veko_add_library(<target> [LIBS <link libraries...>])
# Builds every *.cpp and *.h of the calling folder (not of its sub-folders) into one
# static library; headers are included as "<folder>/<file>.h" from the source root.
function(veko_add_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.c ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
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
# Every tst_*.cpp of the calling folder becomes one Qt Test executable under CTest,
# linked with the shared test kit. A tst_<name>.qrc beside it is compiled in.
function(veko_add_tests)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" _prefix "${_rel}")
  foreach(_file IN LISTS _tests)
    get_filename_component(_name ${_file} NAME_WE)
    set(_target ${_prefix}_${_name})
    set(_extra)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_name}.qrc)
      list(APPEND _extra ${CMAKE_CURRENT_SOURCE_DIR}/${_name}.qrc)
    endif()
    add_executable(${_target} ${_file} ${_extra})
    target_link_libraries(${_target} PRIVATE ${ARG_LIBS} veko_testsupport Qt5::Test)
    add_test(NAME ${_target} COMMAND ${_target})
    set_tests_properties(${_target} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      TIMEOUT 600)
  endforeach()
endfunction()
