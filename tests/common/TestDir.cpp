#include "tests/common/TestDir.h"

namespace fvtest {
TestDir::TestDir() : dir_(QDir::tempPath() + QStringLiteral("/fvtest-XXXXXX")) {}
}  // namespace fvtest

QString fvtest::TestDataDir() { return QStringLiteral(FV_TEST_DATA_DIR); }
