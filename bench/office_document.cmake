# The document kit of the shared tests: the orders fixture and the link view's document host.
if(NOT TARGET veko_documentstestsupport)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/support ${CMAKE_CURRENT_BINARY_DIR}/testsupport)
endif()
add_executable(bench_office_document ${CMAKE_CURRENT_LIST_DIR}/office_document.cpp
  ${CMAKE_CURRENT_LIST_DIR}/benchoffice.h ${CMAKE_CURRENT_LIST_DIR}/shelltimer.cpp ${CMAKE_CURRENT_LIST_DIR}/shelltimer.h)
target_link_libraries(bench_office_document PRIVATE veko_documentstestsupport veko_documents veko_runtime
  veko_archive Qt5::Widgets Qt5::Sql)
configure_file(${CMAKE_CURRENT_LIST_DIR}/office_document_ref.py ${CMAKE_CURRENT_BINARY_DIR}/office_document_ref.py COPYONLY)
veko_copy_uno_helper()
