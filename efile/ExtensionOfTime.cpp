// The "IRS8809" extension-of-time request records and their file.
#include "efile/ExtensionOfTime.h"

#include <QDir>
#include <algorithm>

#include "core/vexmo/PrivateFiles.h"
#include "efile/MagBase.h"

const QStringList& ExtensionReturnKinds() {
  static const QStringList kinds = {"W-2",        "1097/1098/1099/W-2G/3921/3922",
                                    "5498",       "1042-S",
                                    "8027",       "5498-SA",
                                    "5498-ESA",   "1095-B",
                                    "1094/1095-C"};
  return kinds;
}

namespace {
QByteArray Cell(const QString& text, int width) {
  QByteArray b = text.toUpper().toLatin1().left(width);
  for (char& c : b)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return b.leftJustified(width, ' ');
}
}  // namespace

QByteArray ExtensionRecord(const QString& tcc, const TExtensionClient& c, int kind,
                           bool recipientCopiesOnly) {
  QByteArray rec;
  rec += Cell(tcc, 5);
  rec += Cell(c.TIN, 9);
  rec += Cell(c.Name1, 40);
  rec += Cell(c.Name2, 40);
  rec += Cell(c.Street1, 40);
  rec += Cell(c.City, 40);
  rec += Cell(c.State, 2);
  rec += Cell(c.Zip + c.ZipExt, 9);
  rec += QByteArray::number(std::clamp(kind, 1, 9));
  rec += c.Foreign ? 'X' : ' ';
  rec += recipientCopiesOnly ? 'X' : ' ';
  rec += QByteArray(10, ' ');
  rec += "\r\n";
  return rec;
}

QString WriteExtensionFile(const QString& folder, const QString& tcc,
                           const QList<TExtensionClient>& clients, QList<int> kinds,
                           bool recipientCopiesOnly) {
  std::sort(kinds.begin(), kinds.end());
  kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
  const QString fileName = QDir(folder).absoluteFilePath("IRS8809");
  QByteArray content;
  for (const TExtensionClient& c : clients)
    for (int kind : kinds) {
      if (kind < 1 || kind > 9) continue;
      content += ExtensionRecord(tcc, c, kind, recipientCopiesOnly);
    }
  // The records carry the filers' TINs: the file is private to the installation.
  if (!Vexmo::ReplacePrivateFile(fileName, content))
    throw TMagError("Failed to write to " + fileName);
  return fileName;
}
