# The statement recorder lives in the shared test kit.
if(NOT TARGET veko_testsupport_data)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/support ${CMAKE_CURRENT_BINARY_DIR}/testsupport)
endif()
add_executable(bench_pane_page_turn ${CMAKE_CURRENT_LIST_DIR}/pane_page_turn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engineproject.cpp ${CMAKE_CURRENT_LIST_DIR}/engineproject.h
  ${CMAKE_CURRENT_LIST_DIR}/benchhost.h
  ${CMAKE_CURRENT_LIST_DIR}/projecthost.h ${CMAKE_CURRENT_LIST_DIR}/shelltimer.cpp ${CMAKE_CURRENT_LIST_DIR}/shelltimer.h)
target_link_libraries(bench_pane_page_turn PRIVATE veko_runtime veko_designer veko_data veko_testsupport_data
  Qt5::Widgets Qt5::Sql SQLite::SQLite3)
