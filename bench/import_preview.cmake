add_executable(bench_import_preview ${CMAKE_CURRENT_LIST_DIR}/import_preview.cpp ${CMAKE_CURRENT_LIST_DIR}/benchhost.h
  ${CMAKE_CURRENT_LIST_DIR}/importbench.h ${CMAKE_CURRENT_LIST_DIR}/shelltimer.cpp ${CMAKE_CURRENT_LIST_DIR}/shelltimer.h)
target_link_libraries(bench_import_preview PRIVATE veko_designer veko_data Qt5::Widgets)
