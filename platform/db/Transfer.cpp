// Copying a whole database between engines (see Transfer.h).
#include "platform/db/Transfer.h"

#include <QCryptographicHash>

#include "platform/db/LayerAccess.h"
#include "platform/db/driver/Driver.h"

namespace fvdb {

namespace transfer_detail {

// Copies the logical tables of one database into an empty one and compares the two before
// committing. For each table copyDatabase creates the target table, reads the source rows in row
// id order, inserts them in batches and carries over the counter. Afterwards summarize reads both
// sides again, and row counts, digests and counters must agree. The target work runs in one
// transaction, so a refusal or database error on the way leads to a rollback.
[[noreturn]] void refuse(const QString& message) { throw DbError(ErrorCode::General, message); }

// The physical form of a stored table's rows, ordered by row id: the row id, then the
// logical columns.
QString selectRows(const layer::Resolved& r) {
  QStringList cols{QStringLiteral("\"_rid\"")};
  for (const FieldDef& f : r.def.fields) cols << QLatin1Char('"') + f.name + QLatin1Char('"');
  QString text = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                 QStringLiteral(" FROM ") + r.physical;
  if (r.partitioned) text += QStringLiteral(" WHERE \"_part\" = ?");
  return text + QStringLiteral(" ORDER BY \"_rid\"");
}

// Rows inserted per statement: fewer round trips to a server, and no more parameters than
// the file engine takes in one statement (999).
int rowsPerInsert(int columns) { return qBound(1, 990 / qMax(1, columns), 200); }

// The column order here fixes the order in which copyDatabase binds: row id, partition if there is
// one, then the fields, repeated row after row.
QString insertRows(const layer::Resolved& r, int rows) {
  QStringList cols{QStringLiteral("\"_rid\"")};
  if (r.partitioned) cols << QStringLiteral("\"_part\"");
  for (const FieldDef& f : r.def.fields) cols << QLatin1Char('"') + f.name + QLatin1Char('"');
  QStringList marks;
  for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
  const QString row = u'(' + marks.join(QStringLiteral(", ")) + u')';
  QStringList values;
  for (int i = 0; i < rows; ++i) values << row;
  return QStringLiteral("INSERT INTO ") + r.physical + QStringLiteral(" (") +
         cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ") +
         values.join(QStringLiteral(", "));
}

// Every value of a row in one canonical form (type and value), for the digest.
void addToDigest(QCryptographicHash& h, const QVariant& v) {
  if (!v.isValid() || v.isNull()) {
    h.addData(QByteArrayView("N;"));
    return;
  }
  // The leading letter keeps types apart; Int and LongLong share one, so the integer width an
  // engine reports does not change the digest.
  switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
      h.addData(QByteArray("I") + QByteArray::number(v.toLongLong()) + ';');
      return;
    case QMetaType::Double:
      h.addData(QByteArray("R") + QByteArray::number(v.toDouble(), 'g', 17) + ';');
      return;
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      h.addData(QByteArray("B") + QByteArray::number(b.size()) + ':');
      h.addData(b);
      return;
    }
    default: {
      // The byte length in front keeps neighbouring values from running together: "ab", "c" is
      // hashed as T2:abT1:c, but "a", "bc" as T1:aT2:bc.
      const QByteArray t = v.toString().toUtf8();
      h.addData(QByteArray("T") + QByteArray::number(t.size()) + ':');
      h.addData(t);
      return;
    }
  }
}

struct Summary {
  qint64 rows = 0;
  QByteArray digest;
};

Summary summarize(Database& db, const layer::Resolved& r) {
  Statement st = layer::preparePhysical(db, selectRows(r));
  if (r.partitioned) st.bind(1, r.partition);
  // The row id is digested along with the fields, and selectRows fixes the row order, without
  // which equal tables could give different digests.
  QCryptographicHash h(QCryptographicHash::Sha256);
  Summary s;
  const int n = st.columnCount();
  while (st.step()) {
    ++s.rows;
    for (int i = 0; i < n; ++i) addToDigest(h, st.value(i));
    h.addData(QByteArrayView("|"));
  }
  s.digest = h.result();
  return s;
}

// Meant for partitioned tables only. The quotes must go first, or the five characters cut would
// not be the fixed start: a quoted _fvp_abc gives abc.
QString prefixOf(const layer::Resolved& r) {
  QString physical = r.physical;
  physical.remove(u'"');
  return physical.mid(5);  // "_fvp_" + prefix
}

}  // namespace transfer_detail

using namespace transfer_detail;

void copyDatabase(Database& source, Database& target,
                  const std::function<bool(const TransferProgress&)>& progress) {
  if (!source.isConnected() || !target.isConnected())
    refuse(QStringLiteral("Both databases must be connected to copy one into the other"));
  if (source.inTransaction() || target.inTransaction())
    refuse(QStringLiteral("The databases must not be within a transaction to be copied"));
  if (!target.tableNames().isEmpty())
    refuse(QStringLiteral("The database to copy into is not empty: it must hold no tables"));
  // A server database must hold nothing but the engine's own catalogue: tables of anything
  // else there mean it is not the empty database the copy was meant for.
  if (layer::connection(target)->holdsForeignTables())
    refuse(QStringLiteral("The database to copy into is not empty: it must hold no tables"));
  const QStringList tables = source.tableNames();
  TransferProgress p;
  p.tablesTotal = int(tables.size());
  target.startTransaction();
  try {
    for (const QString& name : tables) {
      // Progress is asked before each table, with tablesDone counting the finished ones; a false
      // answer throws and so rolls back.
      p.table = name;
      if (progress && !progress(p)) refuse(QStringLiteral("The copy was cancelled; nothing was copied"));
      const layer::Resolved r = layer::resolve(source, name);
      if (r.partitioned)
        target.createClientTable(prefixOf(r), r.partition, r.def);
      else
        target.createTable(r.logical, r.def);
      // Resolved again in the target, so that nothing here depends on its physical name or
      // partition matching the source's.
      const layer::Resolved to = layer::resolve(target, r.logical);
      const int width = int(r.def.fields.size()) + 1;  // row id and columns read
      // The added 1 leaves room for the partition column, present or not. With 8 fields that is 10
      // columns, so 990 / 10 = 99 rows per statement; with 2 fields, 990 / 4 = 247 is capped at
      // 200.
      const int batch = rowsPerInsert(width + 1);
      Statement read = layer::preparePhysical(source, selectRows(r));
      if (r.partitioned) read.bind(1, r.partition);
      Statement full = layer::preparePhysical(target, insertRows(to, batch));
      QVector<Row> pending;
      // Writes whole batches, and the short remainder only when all is true: 250 rows at a batch
      // of 99 go out as 99, 99 and 52. The full statement is prepared once and reused; the
      // remainder needs its own, since the number of rows is fixed in the statement text.
      auto flush = [&](bool all) {
        while (pending.size() >= batch || (all && !pending.isEmpty())) {
          const int take = int(qMin<qsizetype>(batch, pending.size()));
          Statement one;
          Statement& ins =
              take == batch ? full : (one = layer::preparePhysical(target, insertRows(to, take)));
          ins.reset();
          int at = 1;
          for (int k = 0; k < take; ++k) {
            const Row& row = pending[k];
            ins.bind(at++, row[0]);
            if (to.partitioned) ins.bind(at++, to.partition);
            for (int i = 1; i < row.size(); ++i) ins.bind(at++, row[i]);
          }
          ins.run();
          pending.remove(0, take);
        }
      };
      while (read.step()) {
        pending.push_back(read.row());
        if (pending.size() >= batch) flush(false);
      }
      flush(true);
      target.setAutoIncValue(r.logical, source.autoIncValue(r.logical));
      ++p.tablesDone;
    }
    target.finishCopiedRowIds();
    // The check: every table's rows counted and digested on both sides.
    for (const QString& name : tables) {
      const Summary a = summarize(source, layer::resolve(source, name));
      const Summary b = summarize(target, layer::resolve(target, name));
      if (a.rows != b.rows)
        refuse(QStringLiteral("The copy of table %1 holds %2 rows where the original holds %3; "
                              "nothing was copied")
                   .arg(name)
                   .arg(b.rows)
                   .arg(a.rows));
      if (a.digest != b.digest)
        refuse(QStringLiteral("The copy of table %1 differs from the original; nothing was copied")
                   .arg(name));
      if (source.autoIncValue(name) != target.autoIncValue(name))
        refuse(QStringLiteral("The counter of table %1 was not copied; nothing was copied").arg(name));
    }
    p.table.clear();
    // The last chance to cancel, with an empty table name and every table done; it comes before
    // the commit, so false still undoes the copy.
    if (progress && !progress(p)) refuse(QStringLiteral("The copy was cancelled; nothing was copied"));
    target.commit();
  } catch (const DbError& e) {
    try {
      // A failed rollback is swallowed so that the caller sees the error that stopped the copy.
      target.rollback();
    } catch (...) {
    }
    // Refusals raised above already end this way and pass unchanged; other database errors get the
    // ending added, with their code kept.
    if (e.message().endsWith(QLatin1String("nothing was copied"))) throw;
    throw DbError(e.code(), QStringLiteral("The database could not be copied: %1; nothing was copied")
                                .arg(e.message()));
  } catch (...) {
    try {
      target.rollback();
    } catch (...) {
    }
    throw;
  }
}

}  // namespace fvdb
