// A fresh temporary folder per test, removed afterwards.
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

}  // namespace fvtest
