add_executable(bench_structure_tree ${CMAKE_CURRENT_LIST_DIR}/structure_tree.cpp)
target_link_libraries(bench_structure_tree PRIVATE veko_designer veko_data veko_model veko_resources Qt5::Widgets)
