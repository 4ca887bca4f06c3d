add_executable(bench_link_view_page_turn ${CMAKE_CURRENT_LIST_DIR}/link_view_page_turn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engineproject.cpp ${CMAKE_CURRENT_LIST_DIR}/engineproject.h
  ${CMAKE_CURRENT_LIST_DIR}/benchhost.h ${CMAKE_CURRENT_LIST_DIR}/projecthost.h
  ${CMAKE_CURRENT_LIST_DIR}/viewbenchhost.h
  ${CMAKE_CURRENT_LIST_DIR}/shelltimer.cpp ${CMAKE_CURRENT_LIST_DIR}/shelltimer.h)
target_link_libraries(bench_link_view_page_turn PRIVATE veko_runtime veko_designer veko_data
  Qt5::Widgets Qt5::Sql SQLite::SQLite3)
