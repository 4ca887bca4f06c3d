add_executable(bench_archive_pack ${CMAKE_CURRENT_LIST_DIR}/archive_pack.cpp)
target_link_libraries(bench_archive_pack PRIVATE veko_data Qt5::Core ZLIB::ZLIB)
