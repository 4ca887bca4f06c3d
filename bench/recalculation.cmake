add_executable(bench_recalculation ${CMAKE_CURRENT_LIST_DIR}/recalculation.cpp)
target_link_libraries(bench_recalculation PRIVATE veko_designer veko_data veko_model veko_sqlite Qt5::Widgets Qt5::Sql)
