// Form-type code, UTC time stamp and manifest name of the transmittal log, and the check that
// a file a log row names lies in the row's folder.
#include "core/fvdm/TransmittalNames.h"

#include <QDir>
#include <QFileInfo>

namespace fvdm {

QString MakeFormTypeCode(const QString& FormName) {
  QString code = QStringLiteral("1094/1095");
  if (!FormName.isEmpty()) code += FormName.back();
  return code;
}

QString MakeIrsTimestamp(const QDateTime& when) {
  return when.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + QLatin1Char('Z');
}

QString MakeManifestFileName(const QString& FileName) {
  const qsizetype at = FileName.indexOf(QLatin1String(".xml"), 0, Qt::CaseSensitive);
  if (at < 0) return QStringLiteral("_Manifest") + FileName;
  QString result = FileName;
  result.insert(at, QStringLiteral("_Manifest"));
  return result;
}

QString TransmissionFileInFolder(const QString& folder, const QString& path) {
  const QFileInfo file(path);
  const QString home = QDir(folder).canonicalPath();
  if (!file.isFile() || file.isSymLink() || home.isEmpty()) return {};
  const QString canonical = file.canonicalFilePath();
  if (canonical.isEmpty() || QFileInfo(canonical).absolutePath() != home) return {};
  return canonical;
}

}  // namespace fvdm
