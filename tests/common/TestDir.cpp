#include "tests/common/TestDir.h"

namespace fvtest {
TestDir::TestDir() : dir_(QDir::tempPath() + QStringLiteral("/fvtest-XXXXXX")) {}
}  // namespace fvtest
