# The fixture project of the engine tests gives the benchmark its object and host.
if(NOT TARGET veko_testsupport_data)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/support ${CMAKE_CURRENT_BINARY_DIR}/testsupport)
endif()
add_executable(bench_csv_import ${CMAKE_CURRENT_LIST_DIR}/csv_import.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shelltimer.cpp ${CMAKE_CURRENT_LIST_DIR}/shelltimer.h)
target_link_libraries(bench_csv_import PRIVATE veko_data veko_testsupport_data veko_testsupport
                      Qt5::Core Qt5::Sql)
