// A fresh temporary folder per test, removed afterwards, and where the tests' data files lie.
#pragma once

#include <QString>
#include <QDir>
#include <QFile>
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

// Sets an environment variable for the life of the object and puts back what it was.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QString& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, QFile::encodeName(value));
  }
  ~ScopedEnv() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

// The tests' data folder in the source tree (tests/data), whatever the compiler was told of the
// source file's path.
QString TestDataDir();

}  // namespace fvtest
