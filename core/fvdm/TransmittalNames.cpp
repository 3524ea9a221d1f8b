// Form-type code, UTC time stamp and manifest name of the transmittal log.
#include "core/fvdm/TransmittalNames.h"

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

}  // namespace fvdm
