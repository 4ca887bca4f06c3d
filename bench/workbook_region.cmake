# The workbook is written with the tests' producer (libxlsxwriter).
if(NOT TARGET veko_testsupport)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/support ${CMAKE_CURRENT_BINARY_DIR}/testsupport)
endif()
add_executable(bench_workbook_region ${CMAKE_CURRENT_LIST_DIR}/workbook_region.cpp ${CMAKE_CURRENT_LIST_DIR}/benchhost.h
  ${CMAKE_CURRENT_LIST_DIR}/importbench.h ${CMAKE_CURRENT_LIST_DIR}/shelltimer.cpp ${CMAKE_CURRENT_LIST_DIR}/shelltimer.h)
target_link_libraries(bench_workbook_region PRIVATE veko_designer veko_data veko_testsupport Qt5::Widgets)
