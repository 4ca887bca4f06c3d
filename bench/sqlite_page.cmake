add_executable(bench_sqlite_page ${CMAKE_CURRENT_LIST_DIR}/sqlite_page.cpp)
target_link_libraries(bench_sqlite_page PRIVATE veko_sqlite Qt5::Core Qt5::Sql SQLite::SQLite3)
