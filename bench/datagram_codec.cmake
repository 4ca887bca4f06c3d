# The fake link is compiled in, so that the benchmark needs the network library only.
add_executable(bench_datagram_codec ${CMAKE_CURRENT_LIST_DIR}/datagram_codec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shelltimer.cpp ${PROJECT_SOURCE_DIR}/tests/support/gui/fakedatagramlink.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/gui/fakedatagramlink.h)
target_include_directories(bench_datagram_codec PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(bench_datagram_codec PRIVATE veko_network Qt5::Network)
