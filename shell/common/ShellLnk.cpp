// Desktop-entry shortcuts and the special folders of the user's desktop session.
#include "shell/common/ShellLnk.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Escapes a value of a desktop entry's string key: backslash, newline, tab, carriage return.
QString EscapeValue(const QString& value) {
  QString out;
  for (const QChar c : value) {
    if (c == QLatin1Char('\\')) out += QLatin1String("\\\\");
    else if (c == QLatin1Char('\n')) out += QLatin1String("\\n");
    else if (c == QLatin1Char('\t')) out += QLatin1String("\\t");
    else if (c == QLatin1Char('\r')) out += QLatin1String("\\r");
    else out += c;
  }
  return out;
}

// Splits the Windows-style argument text into words; double quotes group blanks into a word.
QStringList SplitArguments(const QString& arguments) {
  QStringList words;
  QString word;
  bool inQuotes = false, any = false;
  for (const QChar c : arguments) {
    if (c == QLatin1Char('"')) {
      inQuotes = !inQuotes;
      any = true;
    } else if (c.isSpace() && !inQuotes) {
      if (any) words << word;
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words << word;
  return words;
}

}  // namespace

QString QuoteExecArgument(const QString& argument) {
  // Reserved characters force quoting; inside quotes ", `, $ and \ are escaped with a backslash.
  static const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`=%");
  bool needs = argument.isEmpty();
  for (const QChar c : argument)
    if (kReserved.contains(c)) needs = true;
  QString out = argument;
  out.replace(QLatin1Char('%'), QLatin1String("%%"));  // a literal percent sign in Exec
  if (!needs) return out;
  QString quoted;
  for (const QChar c : out) {
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
        c == QLatin1Char('\\'))
      quoted += QLatin1Char('\\');
    quoted += c;
  }
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool CreateShellLink(const QString& description, const QString& target,
                     const QString& workingFolder, const QString& arguments,
                     const QString& iconFile, const QString& linkFile, int /*iconIndex*/) {
  if (linkFile.isEmpty() || !QFileInfo(linkFile).absoluteDir().exists()) return false;
  QStringList exec{QuoteExecArgument(target)};
  for (const QString& word : SplitArguments(arguments)) exec << QuoteExecArgument(word);

  QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
  text += QStringLiteral("Name=%1\n").arg(EscapeValue(description));
  // The Exec value is itself a string value: its backslashes are escaped once more.
  text += QStringLiteral("Exec=%1\n").arg(EscapeValue(exec.join(QLatin1Char(' '))));
  if (!workingFolder.isEmpty()) text += QStringLiteral("Path=%1\n").arg(EscapeValue(workingFolder));
  if (!iconFile.isEmpty()) text += QStringLiteral("Icon=%1\n").arg(EscapeValue(iconFile));
  text += QStringLiteral("Terminal=false\n");

  QSaveFile file(linkFile);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(text.toUtf8());
  if (!file.commit()) return false;
  QFile::setPermissions(linkFile, QFile::permissions(linkFile) | QFile::ExeOwner);
  return true;
}

bool GetSpecialFolderPath(QString& path, int folderId) {
  path.clear();
  QString found;
  switch (folderId) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
      found = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
      break;
    case CSIDL_STARTMENU:
      // The user's applications folder: what it holds, the desktop's menu lists.
      found = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
      break;
    case CSIDL_PROGRAMS: {
      // Its "Programs" folder, as the start menu holds its Programs folder; the desktop's menu
      // lists what that holds too. A start menu always has one: it counts as there while the
      // applications folder is (it is made when a shortcut is written into it).
      const QString menu = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
      if (menu.isEmpty() || !QDir(menu).exists()) return false;
      path = QDir(menu).filePath(QStringLiteral("Programs"));
      return true;
    }
    default:
      return false;
  }
  if (found.isEmpty() || !QDir(found).exists()) return false;
  path = found;
  return true;
}
