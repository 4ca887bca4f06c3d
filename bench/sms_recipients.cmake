# The SMS fixture, its host and the fake gateway client live in the shared test kit.
if(NOT TARGET veko_testsupport_data)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/support ${CMAKE_CURRENT_BINARY_DIR}/testsupport)
endif()
add_executable(bench_sms_recipients ${CMAKE_CURRENT_LIST_DIR}/sms_recipients.cpp ${CMAKE_CURRENT_LIST_DIR}/memoryuse.h)
target_link_libraries(bench_sms_recipients PRIVATE veko_runtimetestsupport veko_testsupport veko_runtime Qt5::Widgets
  Qt5::Sql Qt5::Test)
