add_executable(bench_file_store ${CMAKE_CURRENT_LIST_DIR}/file_store.cpp ${CMAKE_CURRENT_LIST_DIR}/benchhost.h
  ${CMAKE_CURRENT_LIST_DIR}/memoryuse.h
  ${CMAKE_CURRENT_LIST_DIR}/shelltimer.cpp)
target_link_libraries(bench_file_store PRIVATE veko_network veko_data veko_widgets Qt5::Network Qt5::Widgets)
