// Names and stamps of the health-coverage transmittal log: the form-type code, the time
// stamp and the manifest file name that the data module writes into `Transmissions` and the
// health-coverage writers use for their files. Pure functions.
#pragma once

#include <QDateTime>
#include <QString>

namespace fvdm {

// "1094/1095" followed by the last character of FormName ("1095-C" gives "1094/1095C");
// an empty FormName gives "1094/1095".
QString MakeFormTypeCode(const QString& FormName);

// The time as "yyyy-mm-ddThh:mm:ssZ" (20 characters). A "Z" says the time is UTC, so the
// stamp is the UTC time of `when` (default: now).
QString MakeIrsTimestamp(const QDateTime& when = QDateTime::currentDateTimeUtc());

// FileName with "_Manifest" inserted right before its first ".xml" (compared with case);
// without ".xml", "_Manifest" is put in front of it.
QString MakeManifestFileName(const QString& FileName);

}  // namespace fvdm
