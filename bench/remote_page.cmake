# The fake manager, its engine responder and the DTLS client live in the
# shared test kit.
if(NOT TARGET veko_testsupport_data)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/support ${CMAKE_CURRENT_BINARY_DIR}/testsupport)
endif()
add_executable(bench_remote_page ${CMAKE_CURRENT_LIST_DIR}/remote_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engineproject.cpp ${CMAKE_CURRENT_LIST_DIR}/engineproject.h
  ${CMAKE_CURRENT_LIST_DIR}/shelltimer.cpp ${CMAKE_CURRENT_LIST_DIR}/shelltimer.h
  ${CMAKE_CURRENT_LIST_DIR}/listpagecases.h)
target_link_libraries(bench_remote_page PRIVATE veko_guitestsupport veko_network veko_data Qt5::Network Qt5::Sql
  SQLite::SQLite3)
