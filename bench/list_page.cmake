# The statement recorder lives in the shared test kit.
if(NOT TARGET veko_testsupport_data)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/support ${CMAKE_CURRENT_BINARY_DIR}/testsupport)
endif()
add_executable(bench_list_page ${CMAKE_CURRENT_LIST_DIR}/list_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engineproject.cpp ${CMAKE_CURRENT_LIST_DIR}/engineproject.h
  ${CMAKE_CURRENT_LIST_DIR}/shelltimer.cpp ${CMAKE_CURRENT_LIST_DIR}/shelltimer.h
  ${CMAKE_CURRENT_LIST_DIR}/benchhost.h)
target_link_libraries(bench_list_page PRIVATE veko_data veko_testsupport_data Qt5::Core Qt5::Sql SQLite::SQLite3)
