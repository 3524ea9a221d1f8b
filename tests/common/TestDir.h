// A fresh temporary folder per test, removed afterwards, and where the tests' data files lie.
#pragma once

#include <QString>
#include <QDir>
#include <QTemporaryDir>

namespace fvtest {

class TestDir {
 public:
  TestDir();
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};

// The tests' data folder in the source tree (tests/data), whatever the compiler was told of the
// source file's path.
QString TestDataDir();

}  // namespace fvtest
