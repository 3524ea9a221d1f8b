// Names and stamps of the health-coverage transmittal log: the form-type code, the time
// stamp and the manifest file name that the data module writes into `Transmissions` and the
// health-coverage writers use for their files, and the one check of a file a log row names
// before it is shown or removed.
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

// The file `path` of a log row whose folder is `folder`, as a canonical path, when it is a
// regular file (not a symbolic link) lying directly in that folder; empty otherwise (missing,
// or a name that leads elsewhere through "..", an absolute part or a link). What the
// manifest window's viewers open and its Delete and Purge remove.
QString TransmissionFileInFolder(const QString& folder, const QString& path);

}  // namespace fvdm
