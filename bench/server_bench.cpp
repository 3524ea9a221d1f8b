// Benchmark of the program on the database server (run by hand, never by the tests): the text
// import, Totals, quiet Totals, Verify, the opening of the File menu and the 1099 e-file run of
// the assembled program's 1099-MISC window (or the window of "--form 1099-INT") on a server
// installation, each against the plainest same work with libpq in the same run and
// database, and the memory each run of the program adds.
//   - text import: the form window's File > Import > ASCII Text File... (every question
//     answered at once) of an N-line file, against the file read line by line, each line split
//     and converted as the window does and sent with one COPY into the same physical table (an
//     empty client of its own) in one transaction, storing the same return (client id,
//     counter, new-return flags, stamps, a Bulk TIN id no return of the client holds, a GUID).
//     The run stops when the two clients' rows differ in any column but those drawn or stamped.
//   The window's commands run on a table the server has analysed (as its background analysis,
//   or the import's own, leaves a table in use).
//   - Totals and quiet Totals: the window's commands, against one prepared statement with the
//     count, the sum of every totals column and the TIN hash of the client's non-void returns
//     (quiet: of those marked for the summary).
//   - Verify: the window's command, against one prepared statement reading the columns Verify
//     reads in the window's order, with the same checks and the same warning lines in memory
//     (the look of each return marked for e-filing for a value the IRS file could not carry
//     among them, as the embedded bench's reference does).
//   - e-file run: the window's File > e-file run, against a first scan of the returns the run
//     files looking at their values for any the file could not carry (as the run's count step
//     does before its options dialog, and as the embedded bench's reference does), then one
//     prepared statement scanning the returns the run files with the columns the file carries, each
//     B record formatted in one reused buffer, the T, A, C, K and F records around them, written
//     through one write buffer, synced and renamed into place; the B records of both files must be
//     the same bytes.
//   - File menu: the window's File menu opened as a user opens it (the window enables its
//     items as the menu is about to show, without counting the table), against a plain menu of
//     as many items opened the same way; the mean of five openings. A menu opens at once: well
//     under 50 ms at any size.
// The import's memory grows with the file by 10-14 bytes a return, and that is meant: the Bulk
// TIN ids the batch has given out and the table held (a set of ints, taxchild/ReturnIdentity),
// so that no two returns of the client draw the same, and the line number of each new return
// sent ahead (an int a return, taxchild/FormImports), so that a row the server refuses when
// its answers are read is reported at its own line. About 14 MB at a million returns; the
// rows themselves are sent ahead and never kept.
// Each size runs twice in processes of their own (the import; the window's commands), each on a
// new database of its own that is dropped after it. Lines:
//   server <measure> (<n> returns): ours=<s> s reference=<s> s ratio=<ours/reference>
//     ... peak memory <MB> (+<growth> MB)
//
//   server_bench [--form 1099-INT] [returns ...]      defaults: 1099-MISC, 10000 100000
//   the server: FV_BENCH_PG, else FV_TEST_PG (a libpq connection string of a role that may
//   create databases), else a throwaway cluster started through scripts/pg-cluster.sh.
//   FV_BENCH_KEEP set: each run's database is kept (named on stderr) instead of dropped.
//
// What it must never do: print a figure of the embedded engine as the server's, or of a run
// that did not do the whole work.
#include "bench/server_bench.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QPushButton>
#include <QSet>
#include <cstring>
#include <utility>
#include <vector>

#include "core/vexmo/Cp1252.h"
#include "core/vexmo/Files.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "efile/SelDrive.h"
#include "taxchild/FormFileTables.h"

namespace server_bench {

// The limits the figures are held to: ours within this many times the reference, and the
// program's memory growth over a run within this many MB.
constexpr double kRatioLimit = 3.0;
constexpr double kGrowthLimit = 20.0;

// The measure line, then the memory line of ours; a figure over a limit is marked.
void Print(const QString& measure, int n, const Measure& ours, double reference,
           const QString& extra = QString()) {
  const QString label = QStringLiteral("server %1 (%2 returns)").arg(measure).arg(n);
  fvbench::PrintLine(label, ours.seconds, reference);
  const double ratio = reference > 0 ? ours.seconds / reference : 0;
  std::printf("  %s: peak memory %.0f MB (%.0f MB before, +%.0f MB)%s%s%s\n", qPrintable(label),
              ours.peak, ours.before, ours.growth(),
              ratio > kRatioLimit ? "; OVER 3x THE REFERENCE" : "",
              ours.growth() > kGrowthLimit ? "; MEMORY GROWTH OVER 20 MB" : "",
              extra.isEmpty() ? "" : qPrintable(QStringLiteral("; ") + extra));
  std::fflush(stdout);
}

// --- text import -------------------------------------------------------------------------------

// The window's import of `path`: the questions answered as a user would (take the payer's
// lines, yes, append).
bool WindowImport(fvbench::BenchProgram& p, fvform::TFormWindow& w, const QString& path) {
  auto& s = p.script();
  s.clear();
  s.answerDialog(
      QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
      QStringLiteral("QFileDialog"));
  s.answerDialog(QDialog::Accepted, {}, QStringLiteral("TfmASCImportDialog"));
  s.answer(fvui::DialogResult::Yes, QStringLiteral("record(s)"));
  s.answerDialog(QDialog::Accepted, {}, QStringLiteral("TfmTwoPass"));
  QAction* item = w.MenuItem(QStringLiteral("ASCII Text File..."));
  if (!item) return false;
  item->trigger();
  if (s.pending() != 0 || !s.failures().isEmpty()) {
    std::fprintf(stderr, "import: the questions went otherwise: %s\n",
                 qPrintable(s.failures().join(QStringLiteral("; "))));
    for (const fvui::PromptRecord& r : s.prompts())
      std::fprintf(stderr, "  asked: %s %s %s\n", qPrintable(r.dialogClass), qPrintable(r.caption),
                   qPrintable(r.text));
    return false;
  }
  return true;
}

// A value of a COPY line in text form: backslash, tab and line ends escaped.
void CopyText(QByteArray& out, const QByteArray& v) {
  for (const char c : v) switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
}

// The plainest same work as the window's import: the file line by line into the client of
// `into` (an empty one), storing the same return the window stores, all of it sent with one
// COPY in one transaction.
void CopyImport(Pg& pg, const Physical& into, const QString& clientId, const QString& path) {
  const fvfiles::TFormFileTables* tables = fvfiles::FindFormFileTables(fvbench::Form().windowClass);
  if (!tables) Fail(QStringLiteral("no text import of ") + fvbench::Form().name);
  QStringList cols = {QStringLiteral("_part"),      QStringLiteral("Id"),
                      QStringLiteral("Counter"),    QStringLiteral("RGuid"),
                      QStringLiteral("BulkTinId"),  QStringLiteral("CreateDate"),
                      QStringLiteral("UpdateDate"), QStringLiteral("CorrectedG"),
                      QStringLiteral("CorrectedC"), QStringLiteral("Void"),
                      QStringLiteral("Summary"),    QStringLiteral("Mag"),
                      QStringLiteral("Apartment"),  QStringLiteral("BulkTinResult"),
                      QStringLiteral("CreateUser"), QStringLiteral("UpdateUser"),
                      QStringLiteral("CreateDay"),  QStringLiteral("UpdateDay")};
  QVector<fvfiles::TTextColumn> used;
  for (const fvfiles::TTextColumn& c : tables->TextImport.Columns) {
    cols << c.Field;
    used << c;
    if (!c.Field2.isEmpty()) cols << c.Field2;
  }
  const QByteArray copy = "COPY " + into.table + " (" + into.list(cols) + ") FROM STDIN";
  const QByteArray taken = "SELECT " + into.column(QStringLiteral("BulkTinId")) + " FROM " +
                           into.table + " WHERE " + into.column(QStringLiteral("_part")) + " = $1";
  // The values every new return takes, whatever its line.
  QByteArray fixed;
  for (const char* v : {"0", "0", "0", "1", "1", "", ""}) fixed += QByteArray(v) + '\t';
  const QByteArray user = Vexmo::GetWindowsUserName().left(15).toUtf8();
  CopyText(fixed, user);
  fixed += '\t';
  CopyText(fixed, user);
  fixed += '\t';
  const QByteArray today = QByteArray::number(fvdb::dateToStored(QDate::currentDate()), 'g', 17);
  fixed += today + '\t' + today;
  QRandomGenerator random(quint32(QDateTime::currentMSecsSinceEpoch()));
  const int offset = QDateTime::currentDateTime().offsetFromUtc();
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) Fail(QStringLiteral("cannot read ") + path);
  pg.exec("BEGIN");
  QSet<int> bulkIds;
  for (const QStringList& r : pg.rows(taken, {into.partition})) bulkIds.insert(r.at(0).toInt());
  PGresult* start = PQexec(pg.get(), copy.constData());
  if (PQresultStatus(start) != PGRES_COPY_IN)
    Fail(QString::fromUtf8(copy) + QStringLiteral(": ") + pg.error());
  PQclear(start);
  QByteArray out;
  out.reserve(1 << 20);
  const auto send = [&pg, &out] {
    if (PQputCopyData(pg.get(), out.constData(), int(out.size())) != 1) Fail(pg.error());
    out.clear();
  };
  const QByteArray id = clientId.toUtf8();
  int counter = 0;
  while (!f.atEnd()) {
    const QString line = Vexmo::FromCp1252(f.readLine()).trimmed();
    if (line.isEmpty()) continue;
    const QStringList v = Vexmo::SplitCommaText(line);
    if (v.size() != tables->TextImport.ColumnCount || v.last() != clientId) continue;
    int bulk = 0;
    do bulk = int(random.bounded(9999999)) + 1;
    while (bulkIds.contains(bulk));
    bulkIds.insert(bulk);
    const QByteArray now =
        QByteArray::number(fvdb::dateTimeToStored(QDateTime::fromMSecsSinceEpoch(
                               QDateTime::currentMSecsSinceEpoch(), Qt::OffsetFromUTC, offset)),
                           'g', 17);
    CopyText(out, into.partition);
    out += '\t';
    CopyText(out, id);
    out += '\t' + QByteArray::number(++counter) + '\t' +
           QUuid::createUuid().toString(QUuid::Id128).toUpper().toLatin1() + '\t' +
           QByteArray::number(bulk) + '\t' + now + '\t' + now + '\t' + fixed;
    for (const fvfiles::TTextColumn& c : used) {
      const QString& t = v.at(c.Column);
      out += '\t';
      switch (c.Rule) {
        case fvfiles::TTextRule::Added:
          out += QByteArray::number(fvdb::currencyToStored(t.toDouble()));
          break;
        case fvfiles::TTextRule::Flag:
          out += t == QLatin1String("X") ? '1' : '0';
          break;
        case fvfiles::TTextRule::Zip:
          CopyText(out, t.left(5).toUtf8());
          out += '\t';
          CopyText(out, (t.size() > 8 ? t.right(4) : QString()).toUtf8());
          break;
        default:
          CopyText(out, t.toUtf8());
          break;
      }
    }
    out += '\n';
    if (out.size() > (1 << 20) - 4096) send();
  }
  if (!out.isEmpty()) send();
  if (PQputCopyEnd(pg.get(), nullptr) != 1) Fail(pg.error());
  while (PGresult* r = PQgetResult(pg.get())) {
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    if (!ok) Fail(QStringLiteral("COPY: ") + pg.error());
  }
  pg.exec("COMMIT");
}

// The number of returns of a client.
int CountOf(Pg& pg, const Physical& t) {
  return pg
      .rows("SELECT COUNT(*) FROM " + t.table + " WHERE " + t.column(QStringLiteral("_part")) +
                " = $1",
            {t.partition})
      .value(0)
      .value(0)
      .toInt();
}

// The columns whose stored values differ between the returns of `a` and `b`, row by row in the
// order written; the values a run draws or stamps (GUID, Bulk TIN id, time stamps) are left out.
// Compared on the server in one scan (a million returns of text would not fit in memory here).
QStringList DifferentColumns(fvdb::Database& db, Pg& pg, const QString& logical, const Physical& a,
                             const Physical& b) {
  static const QStringList drawn = {QStringLiteral("RGuid"), QStringLiteral("BulkTinId"),
                                    QStringLiteral("CreateDate"), QStringLiteral("UpdateDate")};
  QStringList names;
  for (const fvdb::FieldDef& f : db.tableDef(logical).fields)
    if (!drawn.contains(f.name, Qt::CaseInsensitive)) names << f.name;
  const auto rows = [](const Physical& t, const QByteArray& alias, const QByteArray& marker) {
    return "(SELECT row_number() OVER (ORDER BY " + t.column(QStringLiteral("_rid")) +
           ") AS k, * FROM " + t.table + " WHERE " + t.column(QStringLiteral("_part")) + " = " +
           marker + ") " + alias;
  };
  QByteArray sql = "SELECT COUNT(*), COUNT(x.k), COUNT(y.k)";
  for (const QString& c : names)
    sql += ", COUNT(*) FILTER (WHERE x." + a.column(c) + "::text IS DISTINCT FROM y." +
           b.column(c) + "::text)";
  sql += " FROM " + rows(a, "x", "$1") + " FULL JOIN " + rows(b, "y", "$2") + " ON y.k = x.k";
  const QStringList counts = pg.rows(sql, {a.partition, b.partition}).value(0);
  if (counts.size() != names.size() + 3) return {QStringLiteral("the comparison")};
  if (counts.at(0) != counts.at(1) || counts.at(0) != counts.at(2))
    return {QStringLiteral("the row counts")};
  QStringList out;
  for (int c = 0; c < names.size(); ++c)
    if (const QString& differ = counts.at(c + 3); differ != QLatin1String("0")) {
      const QByteArray first = "SELECT x." + a.column(names[c]) + "::text, y." +
                               b.column(names[c]) + "::text FROM " + rows(a, "x", "$1") + " JOIN " +
                               rows(b, "y", "$2") + " ON y.k = x.k WHERE x." + a.column(names[c]) +
                               "::text IS DISTINCT FROM y." + b.column(names[c]) +
                               "::text ORDER BY x.k LIMIT 1";
      const QStringList pair = pg.rows(first, {a.partition, b.partition}).value(0);
      out << QStringLiteral("%1 (%2 rows; first: %3 / %4)")
                 .arg(names[c], differ, pair.value(0), pair.value(1));
    }
  return out;
}

int ImportRun(int n, const QString& server) {
  BenchDatabase base(server);
  StartProgramsOn(base.connection());
  fvbench::BenchProgram p;
  if (!p.started()) Fail(QStringLiteral("the program did not start"));
  CheckOnServer(p.db());
  p.SelectPayer();
  const fvbench::BenchForm& form = fvbench::Form();
  p.EnsureTable(form.row);
  const QString prefix = form.prefix();
  const QString path = p.folder() + QStringLiteral("/import.txt");
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) Fail(QStringLiteral("cannot write ") + path);
    f.write(form.textFile(n));
  }
  fvform::TFormWindow* w = p.OpenForm(form.row);
  if (!w) Fail(QStringLiteral("the %1 window did not open").arg(form.name));
  bool ok = false;
  const Measure ours = Measured([&] { ok = WindowImport(p, *w, path); });
  fvbench::BenchProgram::CloseForms();
  Pg pg(base.connection());
  const Physical mine = PhysicalOf(p.db(), pg, prefix + fvbench::kPayer);
  if (!ok || CountOf(pg, mine) != n)
    Fail(QStringLiteral("the window imported %1 of %2 returns").arg(CountOf(pg, mine)).arg(n));
  const QString ref = QStringLiteral("REF");
  p.db().createClientTable(prefix, ref, p.db().tableDef(prefix + fvbench::kPayer));
  const Physical theirs = PhysicalOf(p.db(), pg, prefix + ref);
  const Measure reference = Measured([&] { CopyImport(pg, theirs, fvbench::kPayer, path); });
  if (CountOf(pg, theirs) != n)
    Fail(QStringLiteral("the reference imported %1 of %2 returns").arg(CountOf(pg, theirs)).arg(n));
  const QStringList differ = DifferentColumns(p.db(), pg, prefix + fvbench::kPayer, mine, theirs);
  if (!differ.isEmpty())
    Fail(QStringLiteral("the reference stored other values than the window: ") +
         differ.join(QStringLiteral("; ")));
  Print(QStringLiteral("text import"), n, ours, reference.seconds,
        QStringLiteral("file %1 MB, the same values stored; the reference +%2 MB")
            .arg(double(QFileInfo(path).size()) / 1e6, 0, 'f', 1)
            .arg(reference.growth(), 0, 'f', 0));
  return 0;
}

// --- Totals and Verify -------------------------------------------------------------------------

// A prepared statement run once with the client's partition; its result.
PGresult* RunPrepared(Pg& pg, const QByteArray& sql, const QByteArray& partition) {
  PGresult* prepared = PQprepare(pg.get(), "", sql.constData(), 1, nullptr);
  if (PQresultStatus(prepared) != PGRES_COMMAND_OK)
    Fail(QString::fromUtf8(sql) + QStringLiteral(": ") + pg.error());
  PQclear(prepared);
  const char* values[1] = {partition.constData()};
  PGresult* r = PQexecPrepared(pg.get(), "", 1, values, nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK)
    Fail(QString::fromUtf8(sql) + QStringLiteral(": ") + pg.error());
  return r;
}

// The plainest same work as Totals: one prepared statement with the count, the sum of every
// totals column and the TIN hash (the whole number the trimmed TIN holds when it is 1 to 18
// digits with an optional sign, else 0) of the client's non-void returns (quiet: of those
// marked for the summary).
double Aggregate(Pg& pg, const Physical& t, const fvform::TFormDescription& d, bool quiet) {
  QStringList columns = d.Totals.Columns;
  if (!d.Totals.IntegerColumn.isEmpty()) columns << d.Totals.IntegerColumn;
  QByteArray sql = "SELECT COUNT(*)";
  for (const QString& c : columns) sql += ", COALESCE(SUM(" + t.column(c) + "), 0)";
  const QByteArray tin =
      "btrim(" + t.column(QStringLiteral("TIN")) + ", E' \\t\\n\\r\\f' || chr(11))";
  sql += ", COALESCE(SUM(CASE WHEN " + tin + " ~ '^[+-]?[0-9]{1,18}$' THEN " + tin +
         "::bigint ELSE 0 END), 0) FROM " + t.table + " WHERE " +
         t.column(QStringLiteral("_part")) + " = $1 AND COALESCE(" +
         t.column(QStringLiteral("Void")) + "::int, 0) = 0";
  if (quiet) sql += " AND COALESCE(" + t.column(QStringLiteral("Summary")) + "::int, 0) <> 0";
  QElapsedTimer clock;
  clock.start();
  PGresult* r = RunPrepared(pg, sql, t.partition);
  const qint64 count = PQntuples(r) ? IntOf(r, 0, 0) : 0;
  PQclear(r);
  const double seconds = Seconds(clock);
  if (count == 0) std::fprintf(stderr, "no aggregate\n");
  return seconds;
}

// The plainest same work as Verify: the returns read once, the same checks, the same lines.
double RowByRowChecks(fvdb::Database& db, Pg& pg, const Physical& t,
                      std::vector<std::pair<int, QString>>* lines) {
  QElapsedTimer clock;
  clock.start();
  const bool clientCorrections = false, clientCfsp = true;  // the bench's payer
  QStringList cols = {"Counter", "Void", "CorrectedG", "CorrectedC", "TIN",     "Name1", "Street",
                      "Foreign", "City", "State",      "Zip",        "Account", "CFSP",  "Mag"};
  // The texts the IRS file carries, looked at for a character outside ASCII in each return
  // marked for e-filing (as Verify looks for what the file cannot carry).
  const QStringList fileTexts = {"NameControl", "TINType", "Name2",  "Apartment",
                                 "Street3",     "ZipExt",  "State1", "State2"};
  const int firstFileText = int(cols.size());
  cols += fileTexts;
  const int firstMoney = int(cols.size());
  QStringList money;
  for (const fvdb::FieldDef& f : db.tableDef(Run::Table()).fields)
    if (f.type == fvdb::FieldType::Currency) money << f.name;
  cols += money;
  PGresult* r = RunPrepared(pg,
                            "SELECT " + t.list(cols) + " FROM " + t.table + " WHERE " +
                                t.column(QStringLiteral("_part")) + " = $1 ORDER BY " +
                                t.column(QStringLiteral("Counter")),
                            t.partition);
  int row = 0;
  const auto blank = [&r, &row](int i) {
    const char* p = PQgetvalue(r, row, i);
    for (int n = PQgetlength(r, row, i), k = 0; k < n; ++k)
      if (p[k] != ' ') return false;
    return true;
  };
  const auto num = [&r, &row](int i) { return IntOf(r, row, i); };
  const QString correctedNotClient =
      QStringLiteral("Return is marked CORRECTED but client is not a correction client");
  const QString clientNotCorrected =
      QStringLiteral("Client is marked for corrections but return is not");
  const QString noTin = QStringLiteral("Taxpayer ID (TIN) not specified");
  const QString noName = QStringLiteral("Name line 1 required");
  const QString noStreet = QStringLiteral("Street address line 1 required");
  const QString noCity = QStringLiteral("City required"),
                noState = QStringLiteral("State required"),
                noZip = QStringLiteral("Zip code required");
  const QString noAccount =
      QStringLiteral("IRS may require an account number (see the 'Tools' menu)");
  const QString noCfsp = QStringLiteral("A Combined Federal State Code (CFSP) may be required");
  int asked = 0;
  for (const int rows = PQntuples(r); row < rows; ++row) {
    if (num(1)) continue;
    const int n = int(num(0));
    const bool corrected = num(2) || num(3);
    if (corrected && !clientCorrections) lines->emplace_back(n, correctedNotClient);
    if (!corrected && clientCorrections) lines->emplace_back(n, clientNotCorrected);
    const QString tin = QString::fromUtf8(PQgetvalue(r, row, 4), PQgetlength(r, row, 4)).trimmed();
    if (Vexmo::IsInvalidTIN(tin))
      lines->emplace_back(
          n, QStringLiteral("Taxpayer ID (TIN) \"") + tin + QStringLiteral("\" is not valid"));
    if (tin.isEmpty()) lines->emplace_back(n, noTin);
    if (blank(5)) lines->emplace_back(n, noName);
    if (blank(6)) lines->emplace_back(n, noStreet);
    if (!num(7)) {
      if (blank(8)) lines->emplace_back(n, noCity);
      if (blank(9)) lines->emplace_back(n, noState);
      if (blank(10)) lines->emplace_back(n, noZip);
    }
    if (blank(11)) lines->emplace_back(n, noAccount);
    if (clientCfsp && blank(12)) lines->emplace_back(n, noCfsp);
    for (int i = 0; i < money.size(); ++i)
      if (num(firstMoney + i) < 0)
        lines->emplace_back(
            n, QStringLiteral("Field \"") + money[i] + QStringLiteral("\" must not be negative"));
    if (num(13)) {
      bool ask = false;
      const auto nonAscii = [&r, &row](int i) {
        const char* p = PQgetvalue(r, row, i);
        for (int k = 0, n = PQgetlength(r, row, i); k < n; ++k)
          if (static_cast<unsigned char>(p[k]) >= 0x80) return true;
        return false;
      };
      for (const int i : {4, 5, 6, 8, 9, 10, 11, 12}) ask = ask || nonAscii(i);
      for (int i = 0; i < fileTexts.size(); ++i) ask = ask || nonAscii(firstFileText + i);
      for (int i = 0; i < money.size(); ++i) ask = ask || num(firstMoney + i) >= 62'500'000'000'000;
      asked += ask ? 1 : 0;
    }
  }
  if (asked != 0) std::fprintf(stderr, "the reference asked %d returns\n", asked);
  PQclear(r);
  return Seconds(clock);
}

// --- e-file run --------------------------------------------------------------------------------

// The reference's record: positions 1-based as in the layout.
struct Rec {
  char b[750];
  void Blank() {
    std::memset(b, ' ', 748);
    b[748] = '\r';
    b[749] = '\n';
  }
  void Text(int pos, const unsigned char* t, int n, int width) {
    if (!t) return;
    n = n < width ? n : width;
    for (int i = 0; i < n; ++i) {
      const char c = char(t[i]);
      b[pos - 1 + i] = c >= 'a' && c <= 'z' ? char(c - 32) : c;
    }
  }
  void Text(int pos, const char* t, int width) {
    Text(pos, reinterpret_cast<const unsigned char*>(t), int(std::strlen(t)), width);
  }
  void Num(int pos, qint64 v, int width) {  // zero-filled, "-" first when negative
    char* p = b + pos - 1;
    const bool neg = v < 0;
    if (neg) v = -v;
    for (int i = width - 1; i >= (neg ? 1 : 0); --i, v /= 10) p[i] = char('0' + v % 10);
    if (neg) p[0] = '-';
  }
};

// Scan + format + write + sync + rename: the file of the returns the run files.
double ScanWriteSync(fvdb::Database& db, Pg& pg, const Physical& t, const QString& path) {
  const Physical csid = PhysicalOf(db, pg, QStringLiteral("CSID"));
  const Physical cfspps = PhysicalOf(db, pg, QStringLiteral("CFSPPS"));
  QElapsedTimer clock;
  clock.start();
  // The payer's state ids and the program states' codes, read once.
  QHash<QByteArray, QByteArray> stateIds;
  for (const QStringList& r : pg.rows(
           "SELECT " + csid.list({QStringLiteral("State"), QStringLiteral("StateID")}) + " FROM " +
           csid.table + " WHERE " + csid.column(QStringLiteral("ClientID")) + " = 'ABC'"))
    stateIds.insert(r.at(0).toLatin1(), r.at(1).toLatin1());
  QHash<QByteArray, int> codes;
  for (const QStringList& r :
       pg.rows("SELECT " + cfspps.list({QStringLiteral("Id"), QStringLiteral("CFSP")}) + " FROM " +
               cfspps.table))
    codes.insert(r.at(0).toLatin1(), r.at(1).trimmed().toInt());
  const fvbench::BenchForm& form = fvbench::Form();
  QStringList cols = {"NameControl", "TINType",      "TIN",          "Account", "Name1",
                      "Name2",       "Street",       "Apartment",    "Street3", "City",
                      "State",       "Zip",          "ZipExt",       "Foreign", "State1",
                      "State2",      form.stateTax1, form.stateTax2, "CFSP"};
  QByteArray select = t.list(cols);
  const int firstSlot = int(cols.size());
  for (const char* c : form.amountColumns)
    select += ", " + (c ? t.column(QLatin1String(c)) : QByteArray("0"));
  const int firstSpecial = firstSlot + 16;
  for (const fvbench::BenchForm::Special& c : form.specials)
    select += ", " + t.column(QLatin1String(c.column));
  const auto flagOff = [&t](const char* c) {
    return " AND COALESCE(" + t.column(QLatin1String(c)) + "::int, 0) = 0";
  };
  const QByteArray reported = "SELECT " + select + " FROM " + t.table + " WHERE " +
                              t.column(QStringLiteral("_part")) + " = $1 AND " +
                              t.column(QStringLiteral("Mag")) + "::int = 1" + flagOff("Void") +
                              flagOff("CorrectedG") + flagOff("CorrectedC") + " ORDER BY " +
                              t.column(QStringLiteral("Counter"));
  // Before anything is written, the run's count step looks at every return it reports for a
  // value the file cannot carry (a negative or too wide amount, a character outside ASCII): the
  // same look, one scan of the same columns.
  {
    PGresult* look = RunPrepared(pg, reported, t.partition);
    int suspect = 0;
    const int columnCount = PQnfields(look);
    for (int at = 0, rows = PQntuples(look); at < rows; ++at) {
      bool flagged = false;
      for (int i = 0; i < columnCount && !flagged; ++i) {
        if (i >= firstSlot && i < firstSpecial) continue;
        const char* v = PQgetvalue(look, at, i);
        for (int k = 0, n = PQgetlength(look, at, i); k < n; ++k)
          if (static_cast<unsigned char>(v[k]) >= 0x80) flagged = true;
      }
      for (int i = firstSlot; i < firstSpecial; ++i) {
        const qint64 v = IntOf(look, at, i);
        if (v < 0 || v >= 62'500'000'000'000) flagged = true;
      }
      for (const int i : {16, 17}) {
        const qint64 v = IntOf(look, at, i);
        if (v < 0 || v >= 62'500'000'000'000) flagged = true;
      }
      suspect += flagged ? 1 : 0;
    }
    PQclear(look);
    if (suspect != 0) std::fprintf(stderr, "the reference found %d returns to ask\n", suspect);
  }
  PGresult* res = RunPrepared(pg, reported, t.partition);
  const QByteArray temp = QFile::encodeName(path + QStringLiteral(".new"));
  const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::exit(1);
  std::vector<char> out;
  out.reserve(256 * 1024);
  auto put = [&](const Rec& r) {
    if (out.size() + 750 > out.capacity()) {
      if (::write(fd, out.data(), out.size()) != ssize_t(out.size())) std::exit(1);
      out.clear();
    }
    out.insert(out.end(), r.b, r.b + 750);
  };
  Rec r;
  r.Blank();
  r.Text(1, "T2015", 5);
  r.Text(7, "999888777", 9);
  r.Num(500, 1, 8);
  put(r);
  r.Blank();
  r.Text(1, "A2015", 5);
  r.Text(12, "111111111", 9);
  r.Num(500, 2, 8);
  put(r);
  int seq = 2, payees = 0;
  qint64 totals[16] = {};
  struct State {
    int count = 0;
    qint64 amounts[16] = {};
    qint64 tax = 0;
  };
  State states[100];
  int row = 0;
  const auto text = [res, &row](int i) {
    return reinterpret_cast<const unsigned char*>(PQgetvalue(res, row, i));
  };
  const auto len = [res, &row](int i) { return PQgetlength(res, row, i); };
  const auto num = [res, &row](int i) { return IntOf(res, row, i); };
  for (const int rows = PQntuples(res); row < rows; ++row) {
    r.Blank();
    r.b[0] = 'B';
    std::memcpy(r.b + 1, "2015", 4);
    // Name control: letters, digits, blank, "&" and "-"; leading "-" dropped.
    {
      const unsigned char* nc = text(0);
      int n = len(0), at = 0;
      char clean[64];
      int k = 0;
      for (; at < n && k < 64; ++at) {
        char c = char(nc[at]);
        if (c >= 'a' && c <= 'z') c = char(c - 32);
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '&' || c == '-'))
          c = ' ';
        if (k == 0 && c == '-') continue;
        clean[k++] = c;
      }
      r.Text(7, reinterpret_cast<const unsigned char*>(clean), k, 4);
    }
    if (len(1) == 3 && std::memcmp(text(1), "EIN", 3) == 0) r.b[10] = '1';
    if (len(1) == 3 && std::memcmp(text(1), "SSN", 3) == 0) r.b[10] = '2';
    r.Text(12, text(2), len(2), 9);
    r.Text(21, text(3), len(3), 20);
    const bool foreign = num(13) != 0;
    for (int s = 0; s < 16; ++s) {
      r.Num(55 + 12 * s, num(firstSlot + s) / 100, 12);
      totals[s] += num(firstSlot + s);
    }
    r.Text(248, text(4), len(4), 40);
    r.Text(288, text(5), len(5), 40);
    r.Text(368, text(6), len(6), 40);
    if (len(7) > 0 && len(6) < 40) {
      r.b[367 + len(6)] = ' ';
      r.Text(369 + len(6), text(7), len(7), 40 - len(6) - 1);
    }
    if (foreign) {
      r.b[246] = '1';
      r.Text(448, text(8), len(8), 51);
    } else {
      r.Text(448, text(9), len(9), 40);
      r.Text(488, text(10), len(10), 2);
      r.Text(490, text(11), len(11), 9);
      if (len(11) < 9) r.Text(490 + len(11), text(12), len(12), 9 - len(11));
    }
    r.Num(500, ++seq, 8);
    form.writeSpecials(
        r.b, firstSpecial,
        [&](int i) { return QByteArrayView(PQgetvalue(res, row, i), PQgetlength(res, row, i)); },
        num);
    // The state trailer: the payer's id of the first state box that has one.
    for (const int box : {14, 15}) {
      const auto id =
          stateIds.constFind(QByteArray(reinterpret_cast<const char*>(text(box)), len(box)));
      if (id != stateIds.constEnd() && !id->isEmpty()) {
        r.Text(663, reinterpret_cast<const unsigned char*>(id->constData()), int(id->size()), 60);
        break;
      }
    }
    const qint64 tax = num(16) + num(17);
    r.Num(723, tax / 100, 12);
    r.Num(735, 0, 12);
    int code = 0;
    if (!foreign && len(18) > 0)
      code = codes.value(QByteArray(reinterpret_cast<const char*>(text(18)), len(18)));
    if (code > 0 && code < 100) {
      r.Num(747, code, 2);
      State& k = states[code];
      ++k.count;
      for (int s = 0; s < 16; ++s) k.amounts[s] += num(firstSlot + s);
      k.tax += tax;
    }
    ++payees;
    put(r);
  }
  PQclear(res);
  r.Blank();
  r.b[0] = 'C';
  r.Num(2, payees, 8);
  for (int s = 0; s < 16; ++s) r.Num(16 + 18 * s, totals[s] / 100, 18);
  r.Num(500, ++seq, 8);
  put(r);
  for (int code = 0; code < 100; ++code) {
    if (!states[code].count) continue;
    r.Blank();
    r.b[0] = 'K';
    r.Num(2, states[code].count, 8);
    for (int s = 0; s < 16; ++s) r.Num(16 + 18 * s, states[code].amounts[s] / 100, 18);
    r.Num(500, ++seq, 8);
    r.Num(707, states[code].tax / 100, 18);
    r.Num(725, 0, 18);
    r.Num(747, code, 2);
    put(r);
  }
  r.Blank();
  r.b[0] = 'F';
  r.Num(2, 1, 8);
  r.Num(50, payees, 8);
  r.Num(500, ++seq, 8);
  put(r);
  if (::write(fd, out.data(), out.size()) != ssize_t(out.size())) std::exit(1);
  // The T record's count, patched in place.
  Rec count;
  count.Num(1, payees, 8);
  if (::pwrite(fd, count.b, 8, 295) != 8) std::exit(1);
  ::fsync(fd);
  ::close(fd);
  ::rename(temp.constData(), QFile::encodeName(path).constData());
  return Seconds(clock);
}

// The B records of a transmittal, in order.
QByteArray BRecordsOf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray all = f.readAll();
  QByteArray out;
  for (qsizetype at = 0; at + 750 <= all.size(); at += 750)
    if (all.at(at) == 'B') out.append(all.constData() + at, 750);
  return out;
}

// Totals, quiet Totals, Verify, the File menu and the e-file run of the form's window on n
// returns.
int WindowRun(int n, const QString& server) {
  BenchDatabase base(server);
  StartProgramsOn(base.connection());
  Run run;
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  CheckOnServer(db);
  {
    QElapsedTimer clock;
    clock.start();
    run.AddReturns(n);
    std::printf("# %d returns written through the engine in %.1f s\n", n, Seconds(clock));
  }
  fvform::TFormWindow* w = run.OpenWindow();
  Pg pg(base.connection());
  // The statistics a table in use has (the server's background analysis, or the import's
  // own, after a load), for both sides alike: the rows above were written by plain inserts.
  pg.exec("ANALYZE");
  const Physical t = PhysicalOf(db, pg, Run::Table());
  // Every measure reads a warm table: an untimed read first.
  Aggregate(pg, t, w->Description(), false);
  const double reference = Aggregate(pg, t, w->Description(), false);
  const double quietReference = Aggregate(pg, t, w->Description(), true);
  std::vector<std::pair<int, QString>> referenceLines;
  const double verifyReference = RowByRowChecks(db, pg, t, &referenceLines);

  w->QuietTotals = true;
  const Measure quiet = Measured([&] { run.Command([&] { w->muMainFileTotalsClick(); }); });
  run.script.answer(fvui::DialogResult::No, QStringLiteral("screen print"));
  const Measure totals = Measured([&] { run.Command([&] { w->muMainFileTotalsClick(); }); });
  run.script.clear();
  if (w->txForm->state() != fvdb::DatasetState::Browse) w->txForm->cancel();
  run.script.answer(fvui::DialogResult::Yes);
  run.script.answerDialog(QDialog::Accepted);  // the "nothing found" window, when shown
  const Measure verify = Measured([&] { run.Command([&] { w->muMainToolsVerifyClick(); }); });
  run.script.clear();
  const qsizetype verifyLines = w->VerifyLines().size();
  Print(QStringLiteral("Totals"), n, totals, reference);
  Print(QStringLiteral("quiet Totals"), n, quiet, quietReference);
  Print(QStringLiteral("Verify"), n, verify, verifyReference,
        QStringLiteral("%1 warning lines, the reference %2 lines of returns")
            .arg(verifyLines)
            .arg(referenceLines.size()));
  {
    Measure menu;
    window_bench::MenuOpening opening;
    menu = Measured([&] { opening = window_bench::FileMenuOpening(*w); });
    menu.seconds = opening.ours;
    Print(QStringLiteral("File menu"), n, menu, opening.reference,
          opening.enabled ? QStringLiteral("the mean of five openings; Totals enabled")
                          : QStringLiteral("TOTALS NOT ENABLED"));
  }

  const QString out = run.dir.path() + QStringLiteral("/out");
  QDir().mkpath(out);
  const QString referencePath = run.dir.path() + QStringLiteral("/ref");
  const double efileReference = ScanWriteSync(db, pg, t, referencePath);
  const QByteArray referenceB = BRecordsOf(referencePath);
  run.script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        auto& o = static_cast<TfmSelectDrive&>(d);
        o.SetFolder(out);
        o.SetItemIndex(0);
        o.bOkay->click();
      },
      QStringLiteral("fmSelectDrive"));
  const Measure efile = Measured([&] { run.Command([&] { w->muMainFileMagMediaClick(); }); });
  run.script.clear();
  const QByteArray oursB = BRecordsOf(out + QStringLiteral("/IRSTAX"));
  if (oursB.isEmpty() || oursB != referenceB) {
    for (qsizetype i = 0; i < oursB.size() && i < referenceB.size(); ++i)
      if (oursB.at(i) != referenceB.at(i)) {
        std::fprintf(stderr,
                     "first difference: record %lld position %lld:\n ours %s\n reference %s\n",
                     static_cast<long long>(i / 750), static_cast<long long>(i % 750 + 1),
                     oursB.mid(i / 750 * 750, 748).constData(),
                     referenceB.mid(i / 750 * 750, 748).constData());
        break;
      }
    Fail(QStringLiteral("the e-file run wrote %1 B records, the reference %2, not the same bytes")
             .arg(oursB.size() / 750)
             .arg(referenceB.size() / 750));
  }
  Print(QStringLiteral("e-file run"), n, efile, efileReference,
        QStringLiteral("%1 B records, the same bytes as the reference's").arg(oursB.size() / 750));
  run.CloseWindow();
  return 0;
}

}  // namespace server_bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("FV2015"));
  namespace s = server_bench;
  std::printf("# %s\n", qPrintable(fvbench::TakeFormOption(argc, argv).name));
  std::fflush(stdout);
  try {
    // One measure of one size in a process of its own: "--one <n> import|window".
    if (argc == 4 && QByteArray(argv[1]) == "--one") {
      const QString server = qEnvironmentVariable("FV_BENCH_PG");
      if (server.isEmpty()) s::Fail(QStringLiteral("no server"));
      const int n = QByteArray(argv[2]).toInt();
      return QByteArray(argv[3]) == "import" ? s::ImportRun(n, server) : s::WindowRun(n, server);
    }
    const s::Server server;
    qputenv("FV_BENCH_PG", server.connection().toUtf8());
    int failed = 0;
    for (const int n : fvbench::Sizes(argc, argv))
      for (const QString& mode : {QStringLiteral("import"), QStringLiteral("window")}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    fvbench::FormArguments() +
                        QStringList{QStringLiteral("--one"), QString::number(n), mode});
        child.waitForFinished(-1);
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) ++failed;
      }
    return failed ? 1 : 0;
  } catch (const s::Failure& f) {
    std::fprintf(stderr, "server bench: %s\n", qPrintable(f.what));
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "server bench: %s\n", e.what());
    return 1;
  }
}
