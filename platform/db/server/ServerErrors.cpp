// The server's errors (SQLSTATE) mapped to the engine's errors.
#include "platform/db/server/ServerErrors.h"

#include <libpq-fe.h>

#include <QRegularExpression>

namespace fvdb::pg {

namespace pg_detail {

// Empty for a null result and for a failure that carries no SQLSTATE. Conn::lostWith takes an
// empty state on a fatal result as a lost link, so the two cases must stay empty.
QString sqlState(const PGresult* res) {
  const char* s = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
  return s ? QString::fromLatin1(s) : QString();
}

// Conn::exec and Stmt::execute run such a statement again at most four times, and only outside a
// transaction; after that makeError reports it as a locked table.
bool retryable(const QString& state) {
  return state == QLatin1String("40P01") || state == QLatin1String("40001");
}

}  // namespace pg_detail

using namespace pg_detail;

// The tests run from the particular to the general, and the first match decides: 23505 has to come
// before the rest of class 23.
DbError makeError(PGconn* conn, PGresult* res, const QString& context) {
  const QString state = sqlState(res);
  QString msg = res ? QString::fromUtf8(PQresultErrorMessage(res)).trimmed() : QString();
  if (msg.isEmpty() && conn) msg = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
  // The first line only, and no physical names: the user sees the logical column.
  msg = msg.section(u'\n', 0, 0);
  if (msg.startsWith(QLatin1String("ERROR:"))) msg = msg.mid(6).trimmed();
  static const QRegularExpression physTable(QStringLiteral("_fvp_([A-Za-z0-9]{4})"));
  // Only the prefix goes: _fvp_ab12 becomes ab12, wherever it stands in the message.
  msg.replace(physTable, QStringLiteral("\\1"));
  const QString where = context.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(context);
  if (state == QLatin1String("23505")) {
    // Named as the file names it: the logical table and the key's columns.
    QString table = QString::fromUtf8(PQresultErrorField(res, PG_DIAG_TABLE_NAME));
    table.replace(physTable, QStringLiteral("\\1"));
    const QString detail = QString::fromUtf8(PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL));
    static const QRegularExpression keyCols(QStringLiteral("^Key \\((.*?)\\)="));
    const QRegularExpressionMatch m = keyCols.match(detail);
    // A detail such as Key (_part, code)=(1, 7) on table ab12 gives ab12.code; when the detail
    // does not have this form, the server's own first line is kept.
    if (m.hasMatch() && !table.isEmpty()) {
      QStringList cols;
      for (QString c : m.captured(1).split(QStringLiteral(", "))) {
        c.remove(u'"');
        if (c != QLatin1String("_part") && c != QLatin1String("_rid")) cols << table + u'.' + c;
      }
      msg = QStringLiteral("UNIQUE constraint failed: ") + cols.join(QStringLiteral(", "));
    }
    return DbError(ErrorCode::ValueRefused, QStringLiteral("Key violation: %1").arg(msg) + where);
  }
  if (state.startsWith(QLatin1String("23")) || state.startsWith(QLatin1String("22")))
    return DbError(ErrorCode::ValueRefused, QStringLiteral("Value refused: %1").arg(msg) + where);
  // 55P03 is a lock not granted in time, which Conn::tellLostSave relies on to tell a save still
  // under way from other failures; 57014 is a cancelled statement.
  if (state == QLatin1String("55P03") || state == QLatin1String("57014") || retryable(state))
    return DbError(ErrorCode::TableLocked, QStringLiteral("Table is locked") + where);
  if (state == QLatin1String("25P02"))
    return DbError(ErrorCode::General,
                   QStringLiteral("The transaction was rolled back after an error; nothing was saved"));
  if (state == QLatin1String("42501"))
    return DbError(ErrorCode::General,
                   QStringLiteral("The database server refused access: %1").arg(msg) + where);
  // A null connection counts as lost too. Conn::failure looks for this mark and puts its own text
  // in place of this one.
  if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")) ||
      !conn || PQstatus(conn) == CONNECTION_BAD)
    return DbError(ErrorCode::General,
                   QStringLiteral("The connection to the database server was lost") + where)
        .asConnectionLost();
  return DbError(ErrorCode::General, (context.isEmpty() ? QString() : context + QStringLiteral(": ")) + msg);
}

}  // namespace fvdb::pg
