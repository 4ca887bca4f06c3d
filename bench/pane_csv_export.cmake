add_executable(bench_pane_csv_export ${CMAKE_CURRENT_LIST_DIR}/pane_csv_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engineproject.cpp ${CMAKE_CURRENT_LIST_DIR}/engineproject.h
  ${CMAKE_CURRENT_LIST_DIR}/benchhost.h ${CMAKE_CURRENT_LIST_DIR}/memoryuse.h
  ${CMAKE_CURRENT_LIST_DIR}/projecthost.h ${CMAKE_CURRENT_LIST_DIR}/shelltimer.cpp ${CMAKE_CURRENT_LIST_DIR}/shelltimer.h)
target_link_libraries(bench_pane_csv_export PRIVATE veko_runtime veko_designer veko_data Qt5::Widgets Qt5::Sql)
