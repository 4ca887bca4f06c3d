add_executable(bench_sublist_fill ${CMAKE_CURRENT_LIST_DIR}/sublist_fill.cpp ${CMAKE_CURRENT_LIST_DIR}/benchhost.h
  ${CMAKE_CURRENT_LIST_DIR}/shelltimer.cpp ${CMAKE_CURRENT_LIST_DIR}/shelltimer.h)
target_link_libraries(bench_sublist_fill PRIVATE veko_runtime veko_resources Qt5::Widgets)
