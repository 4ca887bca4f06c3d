add_executable(bench_card_load ${CMAKE_CURRENT_LIST_DIR}/card_load.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engineproject.cpp ${CMAKE_CURRENT_LIST_DIR}/engineproject.h
  ${CMAKE_CURRENT_LIST_DIR}/benchhost.h ${CMAKE_CURRENT_LIST_DIR}/shelltimer.cpp ${CMAKE_CURRENT_LIST_DIR}/shelltimer.h)
target_link_libraries(bench_card_load PRIVATE veko_runtime veko_designer veko_data Qt5::Widgets Qt5::Sql)
