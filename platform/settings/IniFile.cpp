// INI file on disk: locked read-modify-write cycles and atomic replacement (see IniFile.h).
#include "platform/settings/IniFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <QtDebug>
#include <algorithm>

namespace fvsettings {

namespace {

constexpr int kLockWaitMs = 10000;

bool parseInteger(const QString& text, qint64& out) {
  const QString t = text.trimmed();
  bool ok = false;
  if (t.startsWith(u'$')) {
    out = t.mid(1).toLongLong(&ok, 16);
  } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    out = t.mid(2).toLongLong(&ok, 16);
  } else {
    out = t.toLongLong(&ok, 10);
  }
  return ok;
}

}  // namespace

// An exclusive lock on "<file>.lock": a whole-file lock of its own open file description, so it
// excludes other objects in this process as well as other processes, and dies with its process.
// The lock file itself stays (removing it would race with a waiting writer).
class FileLock {
 public:
  explicit FileLock(const QString& path) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0)
      throw SettingsError(QStringLiteral("Cannot create the lock file \"%1\"").arg(path));
    int waited = 0, step = 1;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (waited >= kLockWaitMs) {
        ::close(fd_);
        throw SettingsError(
            QStringLiteral("The file \"%1\" is locked by another program").arg(path.chopped(5)));
      }
      QThread::msleep(step);
      waited += step;
      step = std::min(step * 2, 20);
    }
  }
  ~FileLock() {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

IniFile::IniFile(const QString& path) : path_(path) { load(); }

IniFile::~IniFile() = default;

QString IniFile::normalizeSection(const QString& section) const { return section.trimmed(); }

void IniFile::load() {
  QFile f(path_);
  if (!f.exists()) {
    doc_ = IniDocument();
    return;
  }
  if (!f.open(QIODevice::ReadOnly))
    throw SettingsError(
        QStringLiteral("Cannot read the file \"%1\": %2").arg(path_, f.errorString()));
  doc_ = IniDocument::parse(f.readAll());
}

void IniFile::reload() { load(); }

void IniFile::save() {
  const QFileInfo info(path_);
  if (!QDir().mkpath(info.absolutePath()))
    throw SettingsError(QStringLiteral("Cannot create the folder \"%1\"").arg(info.absolutePath()));
  const bool isNew = !info.exists();
  QSaveFile f(path_);
  if (!f.open(QIODevice::WriteOnly))
    throw SettingsError(
        QStringLiteral("Cannot write the file \"%1\": %2").arg(path_, f.errorString()));
  if (private_ && isNew) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QByteArray bytes = doc_.serialize();
  if (f.write(bytes) != bytes.size() || !f.commit())
    throw SettingsError(
        QStringLiteral("Cannot write the file \"%1\": %2").arg(path_, f.errorString()));
}

void IniFile::lock() {
  const QFileInfo info(path_);
  if (!QDir().mkpath(info.absolutePath()))
    throw SettingsError(QStringLiteral("Cannot create the folder \"%1\"").arg(info.absolutePath()));
  lock_ = std::make_unique<FileLock>(path_ + QStringLiteral(".lock"));
}

void IniFile::unlock() { lock_.reset(); }

void IniFile::mutate(const std::function<bool(IniDocument&)>& change) {
  if (batchDepth_ > 0) {
    if (change(doc_)) dirty_ = true;
    return;
  }
  lock();
  try {
    load();
    if (change(doc_)) save();
  } catch (...) {
    unlock();
    throw;
  }
  unlock();
}

bool IniFile::sectionExists(const QString& section) const {
  return doc_.hasSection(normalizeSection(section));
}

bool IniFile::valueExists(const QString& section, const QString& name) const {
  return doc_.value(normalizeSection(section), name).has_value();
}

QStringList IniFile::sectionNames() const { return doc_.sectionNames(); }

QStringList IniFile::valueNames(const QString& section) const {
  return doc_.valueNames(normalizeSection(section));
}

QString IniFile::readString(const QString& section, const QString& name,
                            const QString& defaultValue) const {
  const auto v = doc_.value(normalizeSection(section), name);
  if (!v) return defaultValue;
  return v->isDword ? QString::number(v->dword) : v->text;
}

int IniFile::readInteger(const QString& section, const QString& name, int defaultValue) const {
  const auto v = doc_.value(normalizeSection(section), name);
  if (!v) return defaultValue;
  if (v->isDword) return static_cast<int>(v->dword);
  qint64 n = 0;
  if (!parseInteger(v->text, n) || n < INT32_MIN || n > INT32_MAX) return defaultValue;
  return static_cast<int>(n);
}

bool IniFile::readBool(const QString& section, const QString& name, bool defaultValue) const {
  return readInteger(section, name, defaultValue ? 1 : 0) != 0;
}

quint32 IniFile::readDword(const QString& section, const QString& name,
                           quint32 defaultValue) const {
  const auto v = doc_.value(normalizeSection(section), name);
  if (!v) return defaultValue;
  if (!v->isDword) throw SettingsError(QStringLiteral("Invalid data type for '%1'").arg(name));
  return v->dword;
}

void IniFile::writeString(const QString& section, const QString& name, const QString& value) {
  const QString s = normalizeSection(section);
  mutate([&](IniDocument& d) { return d.setValue(s, name, IniValue::ofText(value)); });
}

void IniFile::writeInteger(const QString& section, const QString& name, int value) {
  writeString(section, name, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& name, bool value) {
  writeString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeDword(const QString& section, const QString& name, quint32 value) {
  const QString s = normalizeSection(section);
  mutate([&](IniDocument& d) { return d.setValue(s, name, IniValue::ofDword(value)); });
}

void IniFile::deleteValue(const QString& section, const QString& name) {
  const QString s = normalizeSection(section);
  mutate([&](IniDocument& d) { return d.removeValue(s, name); });
}

void IniFile::createSection(const QString& section) {
  const QString s = normalizeSection(section);
  mutate([&](IniDocument& d) { return d.addSection(s); });
}

IniFile::Batch::Batch(IniFile& file) : file_(&file) {
  if (file_->batchDepth_ == 0) {
    file_->lock();
    try {
      file_->load();
    } catch (...) {
      file_->unlock();
      throw;
    }
    file_->dirty_ = false;
  }
  ++file_->batchDepth_;
}

void IniFile::Batch::commit() {
  if (done_) return;
  done_ = true;
  if (--file_->batchDepth_ > 0) return;
  try {
    if (file_->dirty_) file_->save();
  } catch (...) {
    file_->dirty_ = false;
    file_->unlock();
    throw;
  }
  file_->dirty_ = false;
  file_->unlock();
}

IniFile::Batch::~Batch() {
  try {
    commit();
  } catch (const SettingsError& e) {
    qWarning().noquote() << e.message();
  }
}

}  // namespace fvsettings
