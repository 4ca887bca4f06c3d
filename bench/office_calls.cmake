add_executable(bench_office_calls ${CMAKE_CURRENT_LIST_DIR}/office_calls.cpp ${CMAKE_CURRENT_LIST_DIR}/benchoffice.h)
target_link_libraries(bench_office_calls PRIVATE veko_platform Qt5::Core)
veko_copy_uno_helper()
