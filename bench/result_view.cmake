add_executable(bench_result_view ${CMAKE_CURRENT_LIST_DIR}/result_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engineproject.cpp ${CMAKE_CURRENT_LIST_DIR}/engineproject.h
  ${CMAKE_CURRENT_LIST_DIR}/benchhost.h ${CMAKE_CURRENT_LIST_DIR}/projecthost.h
  ${CMAKE_CURRENT_LIST_DIR}/viewbenchhost.h)
target_link_libraries(bench_result_view PRIVATE veko_runtime veko_designer veko_data
  Qt5::Widgets Qt5::Sql SQLite::SQLite3)
