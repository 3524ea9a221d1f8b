# Build helpers shared by every folder.

# The heavy headers every translation unit pulls in, precompiled once per target.
set(FV_PCH_HEADERS <QString> <QStringList> <QVariant> <QVector> <QHash> <QDate> <QDateTime>
    <memory> <vector> <string> <functional> <optional>)

# fv_library(<target> SOURCES ... DEPS ...): one static library per folder.
function(fv_library target)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${A_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${A_DEPS})
  target_precompile_headers(${target} PRIVATE ${FV_PCH_HEADERS})
endfunction()

# fv_test(<target> SOURCES ... DEPS ...): a GoogleTest executable registered with CTest,
# one CTest entry per test case, run headless.
function(fv_test target)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  target_link_libraries(${target} PRIVATE ${A_DEPS} fv_test_main GTest::gtest GTest::gmock)
  target_precompile_headers(${target} PRIVATE ${FV_PCH_HEADERS})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
