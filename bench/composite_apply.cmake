add_executable(bench_composite_apply ${CMAKE_CURRENT_LIST_DIR}/composite_apply.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shelltimer.cpp ${CMAKE_CURRENT_LIST_DIR}/shelltimer.h)
target_link_libraries(bench_composite_apply PRIVATE veko_designer veko_data veko_model veko_sqlite Qt5::Widgets Qt5::Sql)
