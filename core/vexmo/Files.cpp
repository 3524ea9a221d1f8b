// File-name, e-mail, folder and logon-name helpers.
#include "core/vexmo/Files.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "core/vexmo/Cp1252.h"
#include "core/vexmo/Delphi.h"

namespace Vexmo {

bool IsValidFileName(const QString& fileName) {
  if (fileName.isEmpty()) return false;
  static const char* const kDevices[] = {"CON", "NUL", "PRN", "AUX"};
  for (const char* d : kDevices) {
    if (fileName == QLatin1String(d)) return false;
  }
  if (fileName.size() == 4 && (fileName.startsWith("COM") || fileName.startsWith("LPT")) &&
      fileName.at(3) >= '1' && fileName.at(3) <= '9') {
    return false;
  }
  static const QString kRefused = QStringLiteral("\"'*+/:;<=>?[\\]|");
  for (QChar c : fileName) {
    if (kRefused.contains(c)) return false;
  }
  return true;
}

bool IsEmailChars(const QString& text) {
  for (QChar c : text) {
    char16_t u = c.unicode();
    bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
              u == '-' || u == '.' || u == '_';
    if (!ok) return false;
  }
  return true;
}

bool IsValidEmail(const QString& address) {
  const qsizetype at = address.indexOf('@');
  if (at < 0) return false;
  const QString local = address.left(at);
  const QString domain = address.mid(at + 1);
  if (local.isEmpty() || domain.size() < 5) return false;
  const qsizetype dot = domain.indexOf('.');  // 0-based; 1-based position is dot + 1
  if (dot < 0 || dot + 1 > domain.size() - 2) return false;
  return IsEmailChars(local) && IsEmailChars(domain);
}

QString BackslashToSlash(const QString& text) { return QString(text).replace('\\', '/'); }

bool EnsureDirectory(const QString& folder) {
  if (folder.isEmpty()) return false;
  QFileInfo info(folder);
  if (info.isDir()) return true;
  return QDir().mkdir(folder);
}

QString ReadFileHead(const QString& fileName, qint64 count) {
  if (count <= 0 || fileName.isEmpty()) return QString();
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  const qint64 want = std::min(count, f.size());
  QByteArray bytes = f.read(want);
  if (bytes.size() != want) return QString();
  const qsizetype nul = bytes.indexOf('\0');
  if (nul >= 0) bytes.truncate(nul);
  return FromCp1252(bytes);
}

QString CleanLogonName(const QString& raw) {
  QString name = raw;
  const qsizetype nul = name.indexOf(QChar(0));
  if (nul >= 0) name.truncate(nul);
  name = Trim(name);
  if (name.isEmpty()) return QStringLiteral("UNKNOWN");
  if (name.size() > 32) name = Trim(name.left(32));
  return name;
}

QString GetWindowsUserName() {
  QString raw;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
  struct passwd pw;
  struct passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_name) {
    raw = QString::fromLocal8Bit(found->pw_name);
  }
  if (Trim(raw).isEmpty()) raw = qEnvironmentVariable("USER");
  return CleanLogonName(raw);
}

}  // namespace Vexmo
