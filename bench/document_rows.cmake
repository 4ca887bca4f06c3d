add_executable(bench_document_rows ${CMAKE_CURRENT_LIST_DIR}/document_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engineproject.cpp ${CMAKE_CURRENT_LIST_DIR}/engineproject.h
  ${CMAKE_CURRENT_LIST_DIR}/benchhost.h ${CMAKE_CURRENT_LIST_DIR}/projecthost.h
  ${CMAKE_CURRENT_LIST_DIR}/shelltimer.cpp ${CMAKE_CURRENT_LIST_DIR}/shelltimer.h)
target_link_libraries(bench_document_rows PRIVATE veko_documents veko_runtime veko_designer veko_data
  Qt5::Widgets Qt5::Sql SQLite::SQLite3)
