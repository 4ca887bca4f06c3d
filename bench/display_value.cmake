add_executable(bench_display_value ${CMAKE_CURRENT_LIST_DIR}/display_value.cpp)
target_link_libraries(bench_display_value PRIVATE veko_designer veko_model Qt5::Core)
