// SQLite result codes mapped to the engine's errors.
#include "platform/db/file/FileErrors.h"

#include <sqlite3.h>

#include <QRegularExpression>

namespace fvdb::file {

// Builds the engine's error from a SQLite result code, its message and an optional context.
// Physical table names are first shortened in the message, then the primary code picks the error,
// with the context put in brackets at the end or, for codes without a case of their own, in front.
DbError makeError(int rc, const QString& sqliteMessage, const QString& context) {
  // Physical names mean nothing to the user: show the logical column only.
  QString msg = sqliteMessage;
  // Must be applied before physTable, which removes the prefix this pattern looks for.
  // "_fvp_AB12._part, _fvp_AB12.NAME" becomes "_fvp_AB12.NAME" here and "AB12.NAME" after the
  // second replacement.
  static const QRegularExpression partCol(QStringLiteral("\\b_fvp_[A-Z0-9]{4}\\._part, "));
  static const QRegularExpression physTable(QStringLiteral("\\b_fvp_([A-Z0-9]{4})\\."));
  msg.replace(partCol, QString());
  msg.replace(physTable, QStringLiteral("\\1."));
  const QString where = context.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(context);
  // The low byte is the primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 & 0xff is 19,
  // SQLITE_CONSTRAINT.
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return DbError(ErrorCode::TableLocked, QStringLiteral("Table is locked") + where);
    case SQLITE_CONSTRAINT:
      // Compares the whole code, so a plain SQLITE_CONSTRAINT without its extended part is
      // reported as a refused value.
      if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        return DbError(ErrorCode::ValueRefused,
                       QStringLiteral("Key violation: %1").arg(msg) + where);
      return DbError(ErrorCode::ValueRefused, QStringLiteral("Value refused: %1").arg(msg) + where);
    case SQLITE_NOTADB:
      return DbError(ErrorCode::General,
                     QStringLiteral("The database file is protected by another password or is "
                                    "not a database") +
                         where);
    case SQLITE_READONLY:
      return DbError(ErrorCode::General, QStringLiteral("The database is read-only") + where);
    case SQLITE_CANTOPEN:
      return DbError(ErrorCode::General,
                     QStringLiteral("Unable to open the database file") + where);
    case SQLITE_FULL:
      return DbError(ErrorCode::General, QStringLiteral("The disk is full") + where);
    default:
      return DbError(ErrorCode::General,
                     (context.isEmpty() ? QString() : context + QStringLiteral(": ")) + msg);
  }
}

}  // namespace fvdb::file
