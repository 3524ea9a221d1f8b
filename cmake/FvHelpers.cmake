# Build helpers shared by every folder.
#
# Cost rules of the tree (a cold build with tests is the figure CI pays on every run):
# - Two precompiled headers for the whole tree, built once by the small targets below and reused
#   by every library and test (REUSE_FROM); one per target cost ~150 MB of disk and a parse of the
#   Qt headers each. `fv_pch_core` holds Qt Core and the standard library (the libraries below the
#   widgets), `fv_pch_widgets` adds Qt Gui/Widgets/PrintSupport (everything else and every test).
#   A target that reuses a header must compile with the same code-generation flags; both are built
#   with the union of the Qt definitions, which the Qt headers themselves do not test.
# - Unity builds (FV_UNITY, on by default): a folder's sources are compiled in batches, so the
#   headers are parsed once per batch rather than once per file. File-local helpers therefore live
#   in a namespace named after their file, never as bare generic names in an anonymous namespace.
# - Tests are listed by CTest when it runs them (DISCOVERY_MODE PRE_TEST), not by running every test
#   program at build time.

option(FV_UNITY "Compile each folder's sources in batches (unity build)" ON)
set(FV_UNITY_BATCH 16 CACHE STRING "Sources per unity batch")
if(FV_UNITY)
  # A type of a file's anonymous namespace used as the base of a test fixture is fine in its own
  # unit; inside a unity batch GCC takes the included file for a header and warns.
  add_compile_options(-Wno-subobject-linkage)
endif()

set(FV_PCH_CORE_HEADERS
    <QString> <QStringList> <QVariant> <QVector> <QList> <QHash> <QMap> <QDate> <QDateTime>
    <QByteArray> <QFile> <QDir> <QFileInfo> <QObject> <QPointer> <QTimer>
    <memory> <vector> <string> <functional> <optional> <algorithm> <map> <stdexcept>)
set(FV_PCH_WIDGETS_HEADERS ${FV_PCH_CORE_HEADERS}
    <QApplication> <QWidget> <QDialog> <QLabel> <QPushButton> <QCheckBox> <QLineEdit>
    <QComboBox> <QGroupBox> <QRadioButton> <QToolButton> <QBoxLayout> <QGridLayout> <QAction>
    <QMenu> <QMainWindow> <QMdiArea> <QMdiSubWindow> <QPainter> <QImage> <QKeyEvent> <QPrinter>)

set(FV_PCH_QT_DEFINITIONS QT_CORE_LIB QT_GUI_LIB QT_WIDGETS_LIB QT_PRINTSUPPORT_LIB QT_NETWORK_LIB)

foreach(kind core widgets)
  set(src ${CMAKE_BINARY_DIR}/fv_pch_${kind}.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "// The translation unit that builds the shared precompiled header.\n")
  endif()
  add_library(fv_pch_${kind} OBJECT ${src})
  set_target_properties(fv_pch_${kind} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  target_link_libraries(fv_pch_${kind} PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport
                                                Qt6::Network)
  string(TOUPPER ${kind} KIND)
  target_precompile_headers(fv_pch_${kind} PRIVATE ${FV_PCH_${KIND}_HEADERS})
endforeach()

# fv_use_pch(<target> core|widgets): the target compiles against one of the shared headers.
function(fv_use_pch target kind)
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM fv_pch_${kind})
  # The definitions the shared header was built with (Qt's own headers test none of them).
  target_compile_definitions(${target} PRIVATE ${FV_PCH_QT_DEFINITIONS})
endfunction()

# Unity batches per target (FV_UNITY=OFF compiles every source alone, for quick edits of one file).
function(fv_unity target)
  if(FV_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${FV_UNITY_BATCH})
  endif()
endfunction()

# fv_library(<target> SOURCES ... DEPS ... [PCH core|widgets]): one static library per folder.
function(fv_library target)
  cmake_parse_arguments(A "" "PCH" "SOURCES;DEPS" ${ARGN})
  if(NOT A_PCH)
    set(A_PCH widgets)
  endif()
  add_library(${target} STATIC ${A_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${A_DEPS})
  fv_use_pch(${target} ${A_PCH})
  fv_unity(${target})
endfunction()

# fv_test(<target> SOURCES ... DEPS ...): a GoogleTest executable registered with CTest, one
# CTest entry per test case (listed when CTest runs), run headless.
function(fv_test target)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  # Code generation as the libraries and the shared header: position-independent (Qt asks it).
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_link_libraries(${target} PRIVATE ${A_DEPS} fv_test_main GTest::gtest GTest::gmock)
  fv_use_pch(${target} widgets)
  fv_unity(${target})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
