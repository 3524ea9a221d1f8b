// Benchmark of the database engine layer (run by hand, never by the tests): a table shaped
// like the 1099-MISC returns (about 60 columns of text, money and flags) holding one
// client's rows among the per-client tables of one prefix, measured against the same work
// done with the raw SQLite C API on a table of the same columns and indexes, with the same
// key and page cache, in the same run. "ours" is the dataset (Table) the windows use; the
// lines marked "statements" do the same through the engine's bound statements. One line
// per measure:
//   <measure>: ours=<s> s reference=<s> s ratio=<ours/reference>
//
//   db_bench [rows] [client tables] [folder]
//   defaults: 1000000 rows, 10000 client tables, a new temporary folder (removed after)
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/LayerAccess.h"
#include "platform/db/Table.h"

using namespace fvdb;

namespace {

// Both sides take the key from here: the engine through setPassword, the reference through
// sqlite3_key, which gets its length without the terminating zero.
const char* kKey = "BE1234BE1234";

// size is the longest text a String column gets from RowMaker; the other types carry 0 and ignore
// it there.
struct Column {
  QString name;
  FieldType type;
  int size;
};

// The shape of a 1099-MISC return row: identification, payee name and address, the money
// boxes, state boxes, flags and dates.
QVector<Column> miscColumns() {
  // The order matters beyond the schema: the statement walk below reads Counter and Name1 by
  // position, so moving either means changing its last[1] and last[7]. In full the list has 59
  // columns: these 18, 18 boxes, 8 state columns, 12 flags and 3 dates.
  QVector<Column> c = {
      {"Counter", FieldType::AutoInc, 0},    {"Id", FieldType::String, 8},
      {"RGuid", FieldType::String, 32},      {"TinType", FieldType::String, 1},
      {"TIN", FieldType::String, 9},         {"Account", FieldType::String, 20},
      {"Name1", FieldType::String, 40},      {"Name2", FieldType::String, 40},
      {"Address1", FieldType::String, 40},   {"Address2", FieldType::String, 40},
      {"City", FieldType::String, 40},       {"State", FieldType::String, 2},
      {"Zip", FieldType::String, 10},        {"Country", FieldType::String, 2},
      {"Email", FieldType::String, 60},      {"Phone", FieldType::String, 15},
      {"NameControl", FieldType::String, 4}, {"Office", FieldType::String, 4},
  };
  for (int i = 1; i <= 18; ++i) c.push_back({QString("Box%1").arg(i), FieldType::Currency, 0});
  for (int i = 1; i <= 2; ++i) {
    c.push_back({QString("StateTax%1").arg(i), FieldType::Currency, 0});
    c.push_back({QString("StateIncome%1").arg(i), FieldType::Currency, 0});
    c.push_back({QString("StateId%1").arg(i), FieldType::String, 15});
    c.push_back({QString("StateCode%1").arg(i), FieldType::String, 2});
  }
  for (const char* b : {"Printed", "Void", "Mag", "Summary", "CorrectedC", "CorrectedG",
                        "Box9Check", "SecondTin", "FatcaFiling", "Emailed", "Locked", "Corrected"})
    c.push_back({b, FieldType::Boolean, 0});
  c.push_back({"B1Date", FieldType::Date, 0});
  c.push_back({"B2Date", FieldType::Date, 0});
  c.push_back({"Entered", FieldType::DateTime, 0});
  return c;
}

// Builds the engine's definition from miscColumns, so it has the same columns as referenceCreate.
// An index added or changed here needs its counterpart there, or the two sides no longer do the
// same work.
TableDef miscDef() {
  TableDef d;
  for (const Column& c : miscColumns()) d.add(c.name, c.type, c.size);
  // Counter follows Name1 in IX_NAME1 so that rows with equal names still have one definite order,
  // the order the reference's walk asks for too.
  d.index("IX_DEFAULT", "Counter", IndexOption::Primary)
      .index("IX_NAME1", "Name1;Counter", IndexOption::CaseInsensitive)
      .index("IX_TIN", "TIN", IndexOption::CaseInsensitive)
      .index("IX_GUID", "RGuid", IndexOption::CaseInsensitive);
  return d;
}

// Deterministic row values: the same rows for both sides.
class RowMaker {
 public:
  // Makes the next row of the sequence. The counter is only copied in and takes no random draw, so
  // two makers asked for the same number of rows give the same data even though their callers get
  // counters in different ways.
  QVariantList row(qint64 counter) {
    QVariantList v;
    for (const Column& c : cols_) {
      switch (c.type) {
        case FieldType::AutoInc:
          v << counter;
          break;
        case FieldType::String:
          // Id is constant and draws nothing. Other texts draw a length of 1 to 24 and cut it to
          // the column's size, then one letter per draw: a length of 18 stays 18 in Name1 but
          // becomes 9 in TIN.
          v << (c.name == "Id" ? QStringLiteral("BENCH")
                               : text(qMin(c.size, 1 + int(rng_() % 24))));
          break;
        case FieldType::Currency:
          v << qint64(rng_() % 10000000);
          break;
        case FieldType::Boolean:
          // True for about one row in four, stored as the integer 0 or 1, which is what the
          // reference's count compares with.
          v << qint64(rng_() % 4 == 0);
          break;
        default:
          // Date and DateTime both land here as whole day numbers from 42000 to 42399. They must
          // be doubles, since bind picks the SQLite type from the variant's type.
          v << double(42000 + rng_() % 400);
          break;
      }
    }
    return v;
  }
  const QVector<Column>& columns() const { return cols_; }

 private:
  QString text(int n) {
    QString s(n, QChar(u'A'));
    for (int i = 0; i < n; ++i) s[i] = QChar(u'A' + int(rng_() % 26));
    return s;
  }
  QVector<Column> cols_ = miscColumns();
  // The fixed seed restarts the same sequence in every new maker, which is why each insert block
  // constructs its own instead of sharing one.
  std::mt19937_64 rng_{20150101};
};

// Accepts the three codes of normal work, so one function serves calls that return SQLITE_OK and
// steps that return SQLITE_ROW or SQLITE_DONE. Any other code prints the connection's message and
// ends the program with status 1.
void check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
    std::exit(1);
  }
}

// sqlite3_exec runs all statements in the text one after another, which lets referenceCreate
// return a table and its indexes as one string.
void exec(sqlite3* db, const QString& sql) {
  check(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), db, "exec");
}

// The reference: the raw C API, one plain table per logical table, the same key and cache.
sqlite3* openReference(const QString& path) {
  sqlite3* db = nullptr;
  check(sqlite3_open(path.toUtf8().constData(), &db), db, "open");
  // The key and then the cipher page size have to be set before anything reads a page of the file,
  // because the first read already decrypts with them.
  check(sqlite3_key(db, kKey, int(strlen(kKey))), db, "key");
  exec(db, "PRAGMA cipher_page_size = 4096");
  // A negative cache_size counts KiB instead of pages: 524288 KiB is 512 MiB.
  exec(db, "PRAGMA cache_size = -524288");  // as the engine's
  return db;
}

QString referenceCreate(const QString& table) {
  // INTEGER PRIMARY KEY makes Counter an alias of the rowid, so a lookup by Counter goes straight
  // to the table's own tree and needs no extra index. The loop skips Counter because it is already
  // declared here.
  QStringList cols{"Counter INTEGER PRIMARY KEY"};
  for (const Column& c : miscColumns()) {
    if (c.name == "Counter") continue;
    const bool text = c.type == FieldType::String;
    const bool real = c.type == FieldType::Date || c.type == FieldType::DateTime;
    cols << c.name + (text ? " TEXT" : real ? " REAL" : " INTEGER");
  }
  // The indexes _n, _t and _g match IX_NAME1, IX_TIN and IX_GUID of miscDef, with NOCASE for the
  // case-insensitive option. The walk below names misc_n, so the suffix must stay in step with it.
  return QString(
             "CREATE TABLE %1(%2);"
             "CREATE INDEX %1_n ON %1(Name1 COLLATE NOCASE, Counter);"
             "CREATE INDEX %1_t ON %1(TIN COLLATE NOCASE);"
             "CREATE INDEX %1_g ON %1(RGuid COLLATE NOCASE);")
      .arg(table, cols.join(", "));
}

// Parameters count from 1. Whatever is neither text nor double is bound as a 64-bit integer, which
// covers the counter, money and flags that RowMaker makes.
void bind(sqlite3_stmt* st, int i, const QVariant& v) {
  if (v.metaType().id() == QMetaType::QString) {
    const QByteArray b = v.toString().toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once; b is destroyed at the end of this
    // block, before the statement is stepped.
    sqlite3_bind_text(st, i, b.constData(), b.size(), SQLITE_TRANSIENT);
  } else if (v.metaType().id() == QMetaType::Double) {
    sqlite3_bind_double(st, i, v.toDouble());
  } else {
    sqlite3_bind_int64(st, i, v.toLongLong());
  }
}

// Reads a row the way a cursor does: every column into a value.
int readRow(sqlite3_stmt* st, QVariantList& out) {
  out.clear();
  const int n = sqlite3_column_count(st);
  for (int i = 0; i < n; ++i) {
    // The stored type decides the conversion, and text is copied into a QString because SQLite's
    // buffer lasts only until the next step or reset. NULL and blobs become an empty QVariant.
    switch (sqlite3_column_type(st, i)) {
      case SQLITE_INTEGER:
        out << qint64(sqlite3_column_int64(st, i));
        break;
      case SQLITE_FLOAT:
        out << sqlite3_column_double(st, i);
        break;
      case SQLITE_TEXT:
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
        break;
      default:
        out << QVariant();
        break;
    }
  }
  return n;
}

// Without a positive reference time no ratio is printed, which avoids dividing by zero. The flush
// shows each measure as soon as it is done, useful in a long run.
void report(const char* measure, double ours, double reference) {
  if (reference > 0)
    std::printf("%s: ours=%.3f s reference=%.3f s ratio=%.2f\n", measure, ours, reference,
                ours / reference);
  else
    std::printf("%s: ours=%.3f s\n", measure, ours);
  std::fflush(stdout);
}

double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The FindKey blocks draw keys modulo rows, so rows must be at least 1.
  const qint64 rows = argc > 1 ? QString(argv[1]).toLongLong() : 1000000;
  const int tables = argc > 2 ? QString(argv[2]).toInt() : 10000;
  QTemporaryDir tmp;
  // A folder given as the third argument is kept with its files after the run; only the temporary
  // one is removed when tmp is destroyed.
  const QString folder = argc > 3 ? QString(argv[3]) : tmp.path();
  QDir().mkpath(folder);
  const QString oursPath = folder + "/ours.db";
  const QString refPath = folder + "/reference.db";
  // Files left in a given folder by an earlier run would already hold the tables that are created
  // below.
  for (const QString& f : {oursPath, refPath, oursPath + ".lck"}) QFile::remove(f);
  std::printf("# %lld rows of %d columns, %d client tables, in %s\n", rows,
              int(miscColumns().size()), tables, qPrintable(folder));

  const QVector<Column> cols = miscColumns();
  QStringList names;
  for (const Column& c : cols) names << c.name;

  // ---- insert
  Database db;
  db.setFileName(oursPath);
  db.setPassword(kKey);
  db.connect();
  // Only BENCH is filled; the other two tables share its prefix and stay empty.
  db.createClientTable("T00A", "", miscDef());
  db.createClientTable("T00A", "OTHER", miscDef());
  db.createClientTable("T00A", "BENCH", miscDef());
  // Both are reused by every measure, so each report call must come before the next block
  // overwrites them.
  double ours, ref;
  {
    RowMaker maker;
    QElapsedTimer t;
    // The clock takes in row making, preparing the statement and the commit, here and in the
    // reference's block, so those costs fall on both sides.
    t.start();
    db.startTransaction();
    // The template supplies the first colon and the join the others, giving VALUES (:Counter, :Id,
    // :RGuid, ...). Each parameter is named after its column, and the map below uses the same
    // names as keys.
    Statement ins = db.prepare(QString("INSERT INTO {T00ABENCH} (%1) VALUES (:%2)")
                                   .arg(names.join(", "), names.join(", :")));
    for (qint64 i = 0; i < rows; ++i) {
      const qint64 counter = db.nextAutoInc("T00ABENCH");
      const QVariantList v = maker.row(counter);
      QVariantMap p;
      for (int c = 0; c < cols.size(); ++c) p.insert(cols[c].name, v[c]);
      ins.rebind(p);
      ins.step();
    }
    db.commit();
    ours = seconds(t);
  }
  sqlite3* raw = openReference(refPath);
  exec(raw, referenceCreate("misc"));
  {
    RowMaker maker;
    QElapsedTimer t;
    t.start();
    exec(raw, "BEGIN");
    QStringList marks;
    for (int c = 0; c < cols.size(); ++c) marks << "?";
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(raw,
                             QString("INSERT INTO misc (%1) VALUES (%2)")
                                 .arg(names.join(", "), marks.join(", "))
                                 .toUtf8()
                                 .constData(),
                             -1, &st, nullptr),
          raw, "prepare");
    for (qint64 i = 0; i < rows; ++i) {
      // Counters run from 1 to rows, the range from which the FindKey measure draws its keys.
      const QVariantList v = maker.row(i + 1);
      for (int c = 0; c < cols.size(); ++c) bind(st, c + 1, v[c]);
      check(sqlite3_step(st), raw, "insert");
      // A stepped statement must be reset before it can take new values; the old bindings stay
      // until the next row overwrites all of them.
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    exec(raw, "COMMIT");
    ref = seconds(t);
  }
  report("insert rows", ours, ref);

  // ---- full cursor walk forward and back on the name index
  double refWalk = 0;
  double refForward = 0;  // the ASC half alone, for the one-pass read
  {
    QElapsedTimer t;
    t.start();
    QVariantList out;
    for (const char* dir : {"ASC", "DESC"}) {
      QElapsedTimer half;
      half.start();
      sqlite3_stmt* st = nullptr;
      check(sqlite3_prepare_v2(raw,
                               // INDEXED BY: walk the index, as a cursor does, rather than
                               // sort the whole table.
                               QString("SELECT rowid, * FROM misc INDEXED BY misc_n "
                                       "ORDER BY Name1 COLLATE NOCASE %1, Counter %1")
                                   .arg(dir)
                                   .toUtf8()
                                   .constData(),
                               -1, &st, nullptr),
            raw, "prepare");
      while (sqlite3_step(st) == SQLITE_ROW) readRow(st, out);
      sqlite3_finalize(st);
      if (QByteArray(dir) == "ASC") refForward = seconds(half);
    }
    refWalk = seconds(t);
  }
  {
    Table table(db);
    table.setTableName("T00ABENCH");
    table.setIndexName("IX_NAME1");
    QElapsedTimer t;
    t.start();
    table.open();
    qint64 seen = 0;
    QVariantList out;
    // Reads every field's value into a reused list, the counterpart of readRow in the reference's
    // walk.
    auto read = [&] {
      out.clear();
      for (Field* f : table.fields()) out << f->value();
      ++seen;
    };
    for (table.first(); !table.eof(); table.next()) read();
    for (table.last(); !table.bof(); table.prior()) read();
    ours = seconds(t);
    // Each direction must visit every row once, hence twice the row count; a mismatch is reported
    // but does not stop the run.
    if (seen != 2 * rows) std::fprintf(stderr, "table walk saw %lld rows\n", seen);
  }
  report("index walk forward and back", ours, refWalk);

  // The same forward walk as one pass (Table::forEachRow), every field read.
  {
    Table table(db);
    table.setTableName("T00ABENCH");
    table.setIndexName("IX_NAME1");
    QElapsedTimer t;
    t.start();
    table.open();
    qint64 seen = 0;
    QVariantList out;
    table.forEachRow([&] {
      out.clear();
      for (Field* f : table.fields()) out << f->value();
      ++seen;
      return true;
    });
    ours = seconds(t);
    if (seen != rows) std::fprintf(stderr, "one pass saw %lld rows\n", seen);
  }
  report("index walk forward, one pass", ours, refForward);

  // The same walk through engine statements (keyset pages of 100 rows).
  {
    const layer::Resolved r = fvdb::layer::resolve(db, "T00ABENCH");
    QElapsedTimer t;
    t.start();
    qint64 seen = 0;
    for (bool back : {false, true}) {
      // The leading bound lets the engine seek: it takes no range from a row value with a
      // collation.
      const char* lead = back ? "<=" : ">=";
      // The strict comparison on all three columns keeps the last row of a page from coming again,
      // while the inclusive bound on the name keeps rows that share it. After a page ending at
      // name SMITH, Counter 41, the next may start with SMITH, Counter 57.
      const char* cmp = back ? "<" : ">";
      const char* dir = back ? "DESC" : "ASC";
      Statement firstPage = db.prepare(
          QString("SELECT * FROM {T00ABENCH} ORDER BY Name1 COLLATE NOCASE %1, Counter %1, _rid %1 "
                  "LIMIT 100")
              .arg(dir));
      Statement nextPage =
          db.prepare(QString("SELECT * FROM {T00ABENCH} WHERE Name1 COLLATE NOCASE %1 :n AND "
                             "(Name1 COLLATE NOCASE, Counter, _rid) %2 (:n, :c, :r) "
                             "ORDER BY Name1 COLLATE NOCASE %3, Counter %3, _rid %3 LIMIT 100")
                         .arg(lead, cmp, dir));
      Statement* page = &firstPage;
      for (;;) {
        Row last;
        int got = 0;
        while (page->step()) {
          last = page->row();
          ++got;
        }
        page->reset();
        seen += got;
        // A page of fewer than 100 rows is the last. When the count is a multiple of 100 one more
        // empty page is read: 200 rows give pages of 100, 100 and 0. Past this line last is always
        // filled, so its values can be bound.
        if (got < 100) break;
        // _rid, then the columns: Counter at 1, Name1 at 7
        nextPage.rebind({{"n", last[7]}, {"c", last[1]}, {"r", last[0]}});
        page = &nextPage;
      }
    }
    ours = seconds(t);
    if (seen != 2 * rows) std::fprintf(stderr, "walk saw %lld rows\n", seen);
    Q_UNUSED(r);
  }
  report("index walk forward and back, statements", ours, refWalk);

  // ---- 10,000 FindKey on the primary index
  double oursStatements = 0;
  {
    Table table(db);
    table.setTableName("T00ABENCH");
    table.setIndexName("IX_DEFAULT");
    table.open();
    // The same seed in all three FindKey blocks makes them look up the same 10000 keys in the same
    // order.
    std::mt19937_64 rng(7);
    QVariantList out;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 10000; ++i) {
      if (!table.findKey({qint64(1 + rng() % rows)})) std::fprintf(stderr, "key not found\n");
      out.clear();
      for (Field* f : table.fields()) out << f->value();
    }
    ours = seconds(t);
  }
  {
    std::mt19937_64 rng(7);
    QElapsedTimer t;
    t.start();
    Statement find = db.prepare("SELECT * FROM {T00ABENCH} WHERE Counter = :c");
    for (int i = 0; i < 10000; ++i) {
      find.rebind({{"c", qint64(1 + rng() % rows)}});
      if (!find.step()) std::fprintf(stderr, "key not found\n");
      // The result is dropped on purpose: building the row is part of the work measured, as
      // reading the fields is in the other two blocks.
      find.row();
      find.reset();
    }
    oursStatements = seconds(t);
  }
  {
    std::mt19937_64 rng(7);
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(raw, "SELECT rowid, * FROM misc WHERE Counter = ?", -1, &st, nullptr),
          raw, "prepare");
    QVariantList out;
    for (int i = 0; i < 10000; ++i) {
      sqlite3_bind_int64(st, 1, qint64(1 + rng() % rows));
      if (sqlite3_step(st) != SQLITE_ROW) std::fprintf(stderr, "key not found\n");
      readRow(st, out);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    ref = seconds(t);
  }
  report("10000 FindKey", ours, ref);
  report("10000 FindKey, statements", oursStatements, ref);

  // ---- RecordCount under a filter
  {
    Table table(db);
    table.setTableName("T00ABENCH");
    table.setFilter("Void = FALSE AND Printed = FALSE");
    table.setFiltered(true);
    table.open();
    // Started after open, so only the count itself is timed; the two restarts below time the SQL
    // counts separately.
    QElapsedTimer t;
    t.start();
    const qint64 n = table.recordCount();
    ours = seconds(t);
    t.restart();
    const qint64 viaSql = db.selectValue(
                                "SELECT COUNT(*) FROM {T00ABENCH} WHERE Void = FALSE AND "
                                "Printed = FALSE")
                              .toLongLong();
    oursStatements = seconds(t);
    if (viaSql != n) std::fprintf(stderr, "counts differ: %lld %lld\n", n, viaSql);
    t.restart();
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(raw, "SELECT COUNT(*) FROM misc WHERE Void = 0 AND Printed = 0", -1,
                             &st, nullptr),
          raw, "prepare");
    sqlite3_step(st);
    const qint64 m = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    ref = seconds(t);
    if (n != m) std::fprintf(stderr, "counts differ: %lld %lld\n", n, m);
  }
  report("RecordCount under a filter", ours, ref);
  report("RecordCount under a filter, statements", oursStatements, ref);
  sqlite3_close(raw);
  db.disconnect();

  // ---- opening a database that holds many client tables
  {
    const QString path = folder + "/clients.db";
    QFile::remove(path);
    Database many;
    many.setFileName(path);
    many.setPassword(kKey);
    many.connect();
    // One transaction around all the creations, as in the reference, instead of a commit for each
    // table. None of this is timed.
    many.startTransaction();
    for (int i = 0; i < tables; ++i)
      many.createClientTable("T00A", QString("C%1").arg(i), miscDef());
    many.commit();
    many.disconnect();
    // The timed part is connecting again and finding the last table made; with 10000 tables that
    // is T00AC9999.
    QElapsedTimer t;
    t.start();
    many.connect(false);
    if (!many.tableExists(QString("T00AC%1").arg(tables - 1))) std::fprintf(stderr, "missing\n");
    ours = seconds(t);
    many.disconnect();
    std::printf("# our file with %d client tables: %.1f MB\n", tables,
                double(QFileInfo(path).size()) / 1e6);
  }
  {
    const QString path = folder + "/clients-reference.db";
    QFile::remove(path);
    sqlite3* h = openReference(path);
    exec(h, "BEGIN");
    // Each call makes one table and three indexes, so 10000 clients put 40000 entries in the
    // schema.
    for (int i = 0; i < tables; ++i) exec(h, referenceCreate(QString("T00AC%1").arg(i)));
    exec(h, "COMMIT");
    sqlite3_close(h);
    QElapsedTimer t;
    t.start();
    h = openReference(path);
    sqlite3_stmt* st = nullptr;
    // Preparing is enough, without a step: it makes SQLite read and parse the whole schema, the
    // cost that grows with the number of tables.
    check(sqlite3_prepare_v2(h, "SELECT COUNT(*) FROM sqlite_master WHERE name = ?", -1, &st,
                             nullptr),
          h, "prepare");
    sqlite3_finalize(st);
    ref = seconds(t);
    sqlite3_close(h);
    std::printf("# one physical table per client: %.1f MB\n", double(QFileInfo(path).size()) / 1e6);
  }
  report("open with client tables", ours, ref);
  return 0;
}
