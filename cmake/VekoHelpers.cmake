# veko_folder_sources(<out> <folder> <patterns...>)
# The files matching the patterns in the folder and its sub-folders, except in
# sub-folders that hold a CMakeLists.txt (a library or test folder of their own).
function(veko_folder_sources out folder)
  set(_globs)
  foreach(_pattern IN LISTS ARGN)
    list(APPEND _globs ${folder}/${_pattern})
  endforeach()
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS ${_globs})
  file(GLOB_RECURSE _lists ${folder}/*/CMakeLists.txt)
  set(_kept)
  foreach(_file IN LISTS _all)
    set(_keep TRUE)
    foreach(_list IN LISTS _lists)
      get_filename_component(_own ${_list} DIRECTORY)
      string(FIND "${_file}" "${_own}/" _at)
      if(_at EQUAL 0)
        set(_keep FALSE)
      endif()
    endforeach()
    if(_keep)
      list(APPEND _kept ${_file})
    endif()
  endforeach()
  set(${out} ${_kept} PARENT_SCOPE)
endfunction()

# The Qt headers most of the code includes, precompiled once per library.
set(VEKO_PCH_CORE <QString> <QStringList> <QByteArray> <QList> <QVector> <QHash> <QMap> <QSet>
    <QVariant> <QObject> <QPointer> <QDir> <QFile> <QFileInfo> <QDate> <QDateTime> <QLocale>
    <QJsonObject> <QJsonDocument> <QJsonArray> <QRegularExpression> <QTimer> <QUrl> <QSettings>)
set(VEKO_PCH_SQL <QSqlDatabase> <QSqlQuery> <QSqlError>)
set(VEKO_PCH_WIDGETS <QWidget> <QDialog> <QLabel> <QLineEdit> <QToolButton> <QPushButton>
    <QTableWidget> <QListWidget> <QComboBox> <QTabWidget> <QHeaderView> <QMessageBox> <QMenu>
    <QAction> <QApplication> <QPainter> <QIcon> <QPixmap> <QImage>)
# Libraries with forms, whose generated headers the tests include.
set(VEKO_FORM_LIBS veko_widgets veko_runtime veko_designer veko_projects veko_app)
# Libraries whose users see Qt Widgets or Qt Sql.
set(VEKO_WIDGET_LIBS Qt5::Widgets veko_formula veko_widgets veko_runtime veko_designer veko_projects
    veko_network veko_app)
set(VEKO_SQL_LIBS Qt5::Sql veko_sqlite veko_data veko_runtime veko_designer veko_projects veko_app)
# The libraries the fuzz targets read through carry libFuzzer's coverage
# instrumentation in a fuzz build.
set(VEKO_FUZZED_LIBS veko_platform veko_core veko_sqlite veko_archive veko_model veko_barcode
    veko_formula veko_data veko_network)
# The window libraries: in the sanitized build they are compiled unoptimised,
# since their generated forms take most of the build's time at -O1 while the
# tests spend theirs in the engine and the layers below.
set(VEKO_WINDOW_LIBS veko_widgets veko_runtime veko_designer veko_projects veko_documents veko_app)

# veko_precompile(<target> <link libraries...>)
# Precompiles the Qt headers a target's code sees through its libraries.
function(veko_precompile target)
  if(NOT VEKO_PCH)
    return()
  endif()
  set(_headers ${VEKO_PCH_CORE})
  foreach(_lib IN LISTS ARGN)
    if(_lib IN_LIST VEKO_SQL_LIBS)
      list(APPEND _headers ${VEKO_PCH_SQL})
    endif()
    if(_lib IN_LIST VEKO_WIDGET_LIBS)
      list(APPEND _headers ${VEKO_PCH_WIDGETS})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _headers)
  target_precompile_headers(${target} PRIVATE ${_headers})
endfunction()

# veko_library_options(<target> <link libraries...>)
# What every library of the program gets: its headers from the source root, its
# precompiled Qt headers, the fuzz coverage where it is read by a fuzz target.
function(veko_library_options target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARGN})
  veko_precompile(${target} ${ARGN})
  if(VEKO_SANITIZE AND target IN_LIST VEKO_WINDOW_LIBS)
    target_compile_options(${target} PRIVATE -O0)
  endif()
  if(VEKO_BUILD_FUZZ AND target IN_LIST VEKO_FUZZED_LIBS)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# veko_add_library(<target> [STATIC] [LIBS <link libraries...>])
# Builds every *.cpp and *.h of the calling folder and of its sub-folders into one
# library (shared unless VEKO_SHARED_LIBS is off), leaving out sub-folders that
# are libraries of their own (they have a CMakeLists.txt); headers are included
# as "<folder>/<file>.h" from the source root.
function(veko_add_library target)
  cmake_parse_arguments(ARG "STATIC" "" "LIBS;SOURCES" ${ARGN})
  veko_folder_sources(_src ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h *.c *.qrc)
  if(NOT _src AND NOT ARG_SOURCES)
    # A folder whose code has not arrived yet still gives a library to link.
    set(_empty ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${_empty} "// no sources yet\n")
    set(_src ${_empty})
  endif()
  if(VEKO_SHARED_LIBS AND NOT ARG_STATIC)
    add_library(${target} SHARED ${_src} ${ARG_SOURCES})
  else()
    add_library(${target} STATIC ${_src} ${ARG_SOURCES})
  endif()
  veko_library_options(${target} ${ARG_LIBS})
endfunction()

# veko_links_widgets(<out> <libraries...>)
# Whether the libraries, followed through what they link, bring Qt Widgets.
function(veko_links_widgets out)
  set(_found FALSE)
  foreach(_lib IN LISTS ARGN)
    if(_lib STREQUAL "Qt5::Widgets")
      set(_found TRUE)
    elseif(TARGET ${_lib})
      get_target_property(_imported ${_lib} IMPORTED)
      if(NOT _imported)
        get_target_property(_links ${_lib} INTERFACE_LINK_LIBRARIES)
        if(_links)
          veko_links_widgets(_sub ${_links})
          if(_sub)
            set(_found TRUE)
          endif()
        endif()
      endif()
    endif()
  endforeach()
  set(${out} ${_found} PARENT_SCOPE)
endfunction()

# veko_test_tmp(): gives every test of the calling folder the tests'
# temporary root as TMPDIR and the tests' font configuration, and the fixtures
# that empty that root and bring the font cache up to date first
# (tests/CMakeLists.txt). Runs when the folder is done, so that it adds to
# environments the folder set after registering its tests.
function(veko_test_tmp)
  get_directory_property(_tests TESTS)
  list(REMOVE_ITEM _tests ${VEKO_TEST_TMP_SETUP} ${VEKO_TEST_FONTS_SETUP})
  if(_tests)
    set_property(TEST ${_tests} APPEND PROPERTY ENVIRONMENT "TMPDIR=${VEKO_TEST_TMP}"
                 "FONTCONFIG_FILE=${VEKO_TEST_FONTS_CONF}")
    set_property(TEST ${_tests} APPEND PROPERTY FIXTURES_REQUIRED veko_test_tmp veko_test_fonts)
  endif()
endfunction()

# veko_add_tests(LIBS <libraries...>)
# Every tst_*.cpp of the calling folder and of its sub-folders (those without a
# CMakeLists.txt of their own) becomes one Qt Test executable under CTest, linked
# with the shared test kit; its name is the folder path joined by "_" and the
# file name. A tst_<name>.qrc beside it is compiled in.
function(veko_add_tests)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(VEKO_TEST_TMP AND CMAKE_VERSION VERSION_GREATER_EQUAL 3.19)
    cmake_language(DEFER CALL veko_test_tmp)
  endif()
  veko_folder_sources(_tests ${CMAKE_CURRENT_SOURCE_DIR} tst_*.cpp)
  foreach(_file IN LISTS _tests)
    get_filename_component(_name ${_file} NAME_WE)
    get_filename_component(_dir ${_file} DIRECTORY)
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/tests ${_dir})
    string(REPLACE "/" "_" _prefix "${_rel}")
    set(_target ${_prefix}_${_name})
    set(_extra)
    if(EXISTS ${_dir}/${_name}.qrc)
      list(APPEND _extra ${_dir}/${_name}.qrc)
    endif()
    # A test's one moc file is made by a plain rule and its forms come from its
    # libraries: per-program code generation cost more than the test itself.
    set(_moc ${CMAKE_CURRENT_BINARY_DIR}/${_target}_moc/${_name}.moc)
    if(TARGET veko_testtmp)
      list(APPEND _extra $<TARGET_OBJECTS:veko_testtmp>)
    endif()
    add_executable(${_target} ${_file} ${_extra} ${_moc})
    set_target_properties(${_target} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
    qt5_generate_moc(${_file} ${_moc} TARGET ${_target})
    target_include_directories(${_target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${_target}_moc)
    foreach(_lib IN LISTS VEKO_FORM_LIBS)
      if(TARGET ${_lib})
        get_target_property(_libdir ${_lib} BINARY_DIR)
        target_include_directories(${_target} PRIVATE ${_libdir}/${_lib}_autogen/include)
      endif()
    endforeach()
    target_link_libraries(${_target} PRIVATE ${ARG_LIBS} veko_testsupport Qt5::Test)
    if(VEKO_PCH)
      # The header's macros must be the program's own: Qt Test's main differs
      # with Qt Widgets.
      veko_links_widgets(_widgets ${ARG_LIBS})
      if(_widgets)
        target_precompile_headers(${_target} REUSE_FROM veko_testpch_widgets)
      else()
        target_precompile_headers(${_target} REUSE_FROM veko_testpch_core)
      endif()
    endif()
    add_test(NAME ${_target} COMMAND ${_target})
    set_tests_properties(${_target} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      TIMEOUT 600)
  endforeach()
endfunction()
