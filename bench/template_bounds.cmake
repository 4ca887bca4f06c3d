add_executable(bench_template_bounds ${CMAKE_CURRENT_LIST_DIR}/template_bounds.cpp)
target_link_libraries(bench_template_bounds PRIVATE veko_formula veko_barcode Qt5::Gui)
