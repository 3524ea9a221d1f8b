// The server driver's counters: a logical table's AutoInc numbers from a sequence of its own
// (named in the catalogue), the row ids and numbers of the rows a run sends ahead taken in
// blocks, and the statistics of the tables a run filled taken after its commit.
#include <algorithm>
#include <utility>

#include "platform/db/Sql.h"
#include "platform/db/driver/Catalogue.h"
#include "platform/db/server/Schema.h"
#include "platform/db/server/ServerConnection.h"
#include "platform/db/sql/Portable.h"

namespace fvdb::server {

QVariant ServerConnection::newCounter(const QString& logical) {
  numberBlocks_.remove(logical.toLower());  // numbers of a table of the name dropped before
  const QVector<Row> id = conn_->query(
      QStringLiteral("SELECT nextval('%1')").arg(inSchema(QStringLiteral("_fv_counters"))));
  const QString seq = QStringLiteral("_fvseq_") + id.value(0).value(0).toString();
  ddl(QStringLiteral("CREATE SEQUENCE %1").arg(inSchema(sql::quoteIdent(seq))), logical);
  return seq;
}

void ServerConnection::dropCounter(const QVariant& stored) {
  ddl(QStringLiteral("DROP SEQUENCE IF EXISTS %1")
          .arg(inSchema(sql::quoteIdent(stored.toString()))),
      QStringLiteral("dropping a table"));
}

void ServerConnection::forgetCounter(const QString& logical) {
  numberBlocks_.remove(logical.toLower());
}

QString ServerConnection::counterSequence(const QString& logical) {
  const QVector<Row> seq = conn_->query(
      QStringLiteral("SELECT seq FROM _fv_catalog WHERE lower(name) = lower(?)"), {logical});
  return seq.value(0).value(0).toString();
}

qint64 ServerConnection::nextAutoInc(const QString& logical) {
  // A sequence: numbers are taken outside the caller's transaction, so no insert of another
  // session waits for it; a number of a transaction rolled back is not handed out again.
  const QVector<Row> rows = conn_->query(
      QStringLiteral("SELECT nextval(CAST(seq AS regclass)) FROM _fv_catalog WHERE lower(name) = lower(?)"),
      {logical}, logical);
  if (rows.isEmpty())
    throw DbError(ErrorCode::General, QStringLiteral("Table %1 does not exist").arg(logical.left(70)));
  return rows[0].value(0).toLongLong();
}

qint64 ServerConnection::autoIncValue(const QString& logical) {
  const QString name = counterSequence(logical);
  if (!name.startsWith(QLatin1String("_fvseq_")))
    throw DbError(ErrorCode::General, QStringLiteral("Table %1 has no counter").arg(logical));
  const QVector<Row> v =
      conn_->query(QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM %1")
                       .arg(inSchema(sql::quoteIdent(name))));
  return v.value(0).value(0).toLongLong();
}

void ServerConnection::setAutoIncValue(const QString& logical, qint64 value) {
  numberBlocks_.remove(logical.toLower());  // numbers taken ahead go with the old count
  if (value > 0)
    conn_->query(QStringLiteral("SELECT setval(CAST(seq AS regclass), ?, TRUE) FROM _fv_catalog "
                                "WHERE lower(name) = lower(?)"),
                 {value, logical}, logical);
}

// After rows were stored with their own row ids (a copy): new rows take ids after them.
void ServerConnection::finishCopiedRowIds() {
  for (const Row& r : conn_->query(QStringLiteral("SELECT physical FROM _fv_physical"))) {
    const QString physical = sql::quoteIdent(r.value(0).toString());
    conn_->query(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, '_rid'), "
                                "COALESCE((SELECT MAX(\"_rid\") FROM %1), 0) + 1, FALSE)")
                     .arg(physical),
                 {physical});
  }
}

std::pair<qint64, qint64> ServerConnection::takeNumbers(const QString& logical,
                                                        const QString& physical, bool autoInc) {
  NumberBlock& b = numberBlocks_[logical.toLower()];
  // The statement for the next block, each block twice the last (up to 256).
  const auto bindNextBlock = [&b, autoInc] {
    b.size = qMin(b.size * 2, 256);
    int at = 1;
    b.ask->bind(at++, b.ridSequence);
    if (autoInc) b.ask->bind(at++, b.autoIncSequence);
    b.ask->bind(at++, b.size);
  };
  if (b.next >= b.numbers.size()) {
    if (b.ridSequence.isEmpty()) {
      const QVector<Row> rows = conn_->query(
          QStringLiteral("SELECT pg_get_serial_sequence(?, '_rid'), "
                         "(SELECT seq FROM _fv_catalog WHERE lower(name) = lower(?))"),
          {physical, logical}, logical);
      if (rows.isEmpty() || rows[0].value(0).isNull() || (autoInc && rows[0].value(1).isNull()))
        throw DbError(ErrorCode::General,
                      QStringLiteral("Table %1 does not exist").arg(logical.left(70)));
      b.ridSequence = rows[0].value(0).toString();
      b.autoIncSequence = rows[0].value(1).toString();
      portable::Compiled c = portable::compileForServer(
          QStringLiteral("SELECT nextval(CAST(? AS regclass)), %1 FROM generate_series(1, ?)")
              .arg(autoInc ? QStringLiteral("nextval(CAST(? AS regclass))") : QStringLiteral("0")));
      b.ask = std::make_shared<pg::Stmt>(conn_.get(), std::move(c.text), c.names);
    }
    QVector<Row> rows;
    if (b.request) {
      rows = conn_->answerOf(std::exchange(b.request, 0));
    } else {
      bindNextBlock();
      while (b.ask->step()) rows << Row{b.ask->value(0), b.ask->value(1)};
      b.ask->reset();
    }
    b.numbers.clear();
    for (const Row& r : rows)
      b.numbers.push_back({r.value(0).toLongLong(), r.value(1).toLongLong()});
    // In the order taken (each sequence gives rising numbers within the statement).
    std::sort(b.numbers.begin(), b.numbers.end());
    b.next = 0;
    if (b.numbers.isEmpty())
      throw DbError(ErrorCode::General, QStringLiteral("Table %1 gave no numbers").arg(logical.left(70)));
  }
  if (!b.request && 2 * (b.next + 1) >= b.numbers.size()) {
    bindNextBlock();
    b.request = conn_->newRequest();
    b.ask->sendAhead(-1, b.request);
  }
  return b.numbers[b.next++];
}

void ServerConnection::noteSentAhead(const QString& physical,
                                     const std::function<QString()>& columns) {
  SentAhead& sent = rowsSentAhead_[physical];
  if (sent.rows++ == 0) sent.columns = columns();
}

void ServerConnection::analyseAfterCommit() noexcept {
  const QHash<QString, SentAhead> sent = std::exchange(rowsSentAhead_, {});
  for (auto it = sent.constBegin(); it != sent.constEnd(); ++it) {
    if (it.value().rows < kAnalyseAfterRows) continue;
    try {
      ddl(QStringLiteral("ANALYZE ") + it.key() + it.value().columns, QStringLiteral("analysing"));
    } catch (...) {
      // the statistics stay as they were until the server's own analysis: slower, not wrong
    }
  }
}

}  // namespace fvdb::server
