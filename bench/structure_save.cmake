add_executable(bench_structure_save ${CMAKE_CURRENT_LIST_DIR}/structure_save.cpp)
target_link_libraries(bench_structure_save PRIVATE veko_model veko_archive Qt5::Core)
