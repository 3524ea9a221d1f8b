// Benchmark of the form window's Totals, quiet Totals, Verify and the opening of its File menu
// (run by hand, never by the tests) on a table of N returns of 1099-MISC (or of the form of
// "--form 1099-INT"), in the same run. The reference of Totals is the
// statement Totals runs (the client's row span, then the count, the TIN hash and the sum of every
// totals column of the non-void returns), prepared and stepped on the raw SQLite C API; the
// reference of Verify is one raw SQLite scan of the columns Verify reads, in the window's order,
// doing the same checks row by row (the look of each return marked for e-filing for a value the
// IRS file could not carry among them) and keeping the same warning lines (number and wording)
// in memory. Every measure reads a warm table (an untimed read first). Totals' figure includes its
// screen-print question (answered at once) and the totals record it shows; Verify's includes its
// question and its progress window. The File menu's figure is the mean of five openings, from the
// popup to the items enabled as the window decides and the menu shown, against a plain menu of as
// many items opened the same way; a menu opens at once (well under 50 ms at any size).
// One line per measure and size:
//   <measure> (<n> returns): ours=<s> s reference=<s> s ratio=<ours/reference>
//
//   totals_bench [--form 1099-INT] [returns ...]     defaults: 1099-MISC, 10000 100000
#include <sqlite3.h>

#include <QStringList>
#include <utility>
#include <vector>

#include "core/vexmo/Messages.h"
#include "core/vexmo/Tin.h"
#include "platform/db/file/FileConnection.h"
#include "window_bench.h"

namespace totals_bench {

// The plainest same work: the statement Totals runs, prepared on the raw SQLite C API and
// stepped once: the row span of the client's returns, then the count, the sum of every totals
// column and the TIN hash (fv_digits) of the non-void returns in that span (quiet: of those
// marked for the summary only).
double Aggregate(const fvform::TFormDescription& d, bool quiet) {
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  const fvdb::layer::Resolved table = fvdb::layer::resolve(db, window_bench::Run::Table());
  QStringList sums{QStringLiteral("COUNT(*)")};
  QStringList columns = d.Totals.Columns;
  if (!d.Totals.IntegerColumn.isEmpty()) columns << d.Totals.IntegerColumn;
  for (const QString& c : columns) sums << QStringLiteral("COALESCE(SUM(\"%1\"), 0)").arg(c);
  sums << QStringLiteral("COALESCE(SUM(fv_digits(\"TIN\")), 0)");
  const QByteArray span = (QStringLiteral("SELECT COUNT(*), MIN(\"_rid\"), MAX(\"_rid\") FROM ") +
                           table.physical + QStringLiteral(" WHERE \"_part\" = ?"))
                              .toUtf8();
  const QByteArray aggregate =
      (QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
       table.physical +
       QStringLiteral(" WHERE \"_rid\" BETWEEN ? AND ? AND +\"_part\" = ? AND "
                      "COALESCE(\"Void\", 0) = 0") +
       (quiet ? QStringLiteral(" AND COALESCE(\"Summary\", 0) <> 0") : QString()))
          .toUtf8();
  const QByteArray part = table.partition.toUtf8();
  QElapsedTimer t;
  t.start();
  sqlite3* h = fvdb::file::handleOf(db);
  sqlite3_stmt* s1 = nullptr;
  sqlite3_stmt* s2 = nullptr;
  sqlite3_prepare_v2(h, span.constData(), -1, &s1, nullptr);
  sqlite3_prepare_v2(h, aggregate.constData(), -1, &s2, nullptr);
  if (!s1 || !s2) {
    std::fprintf(stderr, "reference: %s\n", sqlite3_errmsg(h));
    std::exit(1);
  }
  sqlite3_bind_text(s1, 1, part.constData(), int(part.size()), SQLITE_STATIC);
  sqlite3_step(s1);
  sqlite3_bind_int64(s2, 1, sqlite3_column_int64(s1, 1));
  sqlite3_bind_int64(s2, 2, sqlite3_column_int64(s1, 2));
  sqlite3_bind_text(s2, 3, part.constData(), int(part.size()), SQLITE_STATIC);
  const bool row = sqlite3_step(s2) == SQLITE_ROW;
  const qint64 count = row ? sqlite3_column_int64(s2, 0) : 0;
  sqlite3_finalize(s1);
  sqlite3_finalize(s2);
  const double seconds = window_bench::Seconds(t);
  if (count == 0) std::fprintf(stderr, "no aggregate\n");
  return seconds;
}

// The plainest same work as Verify: the returns read once, the same checks, the same lines.
double RowByRowChecks(std::vector<std::pair<int, QString>>* lines) {
  QElapsedTimer t;
  t.start();
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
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
  for (const fvdb::FieldDef& f : db.tableDef(window_bench::Run::Table()).fields)
    if (f.type == fvdb::FieldType::Currency) money << f.name;
  cols += money;
  for (QString& c : cols) c = QLatin1Char('"') + c + QLatin1Char('"');
  fvdb::Statement scan = db.prepare(QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                                    QStringLiteral(" FROM {") + window_bench::Run::Table() +
                                    QStringLiteral("} ORDER BY Counter"));
  const fvdb::Statement& st = scan;
  const auto blank = [&st](int i) {
    const QByteArrayView v = st.columnText(i);
    const char* p = v.data();
    for (qsizetype n = v.size(), k = 0; p && k < n; ++k)
      if (p[k] != ' ') return false;
    return true;
  };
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
  while (scan.step()) {
    if (st.columnInt64(1)) continue;
    const int n = int(st.columnInt64(0));
    const bool corrected = st.columnInt64(2) || st.columnInt64(3);
    if (corrected && !clientCorrections) lines->emplace_back(n, correctedNotClient);
    if (!corrected && clientCorrections) lines->emplace_back(n, clientNotCorrected);
    const QString tin = QString::fromUtf8(st.columnText(4)).trimmed();
    if (Vexmo::IsInvalidTIN(tin))
      lines->emplace_back(
          n, QStringLiteral("Taxpayer ID (TIN) \"") + tin + QStringLiteral("\" is not valid"));
    if (tin.isEmpty()) lines->emplace_back(n, noTin);
    if (blank(5)) lines->emplace_back(n, noName);
    if (blank(6)) lines->emplace_back(n, noStreet);
    if (!st.columnInt64(7)) {
      if (blank(8)) lines->emplace_back(n, noCity);
      if (blank(9)) lines->emplace_back(n, noState);
      if (blank(10)) lines->emplace_back(n, noZip);
    }
    if (blank(11)) lines->emplace_back(n, noAccount);
    if (clientCfsp && blank(12)) lines->emplace_back(n, noCfsp);
    for (int i = 0; i < money.size(); ++i)
      if (st.columnInt64(firstMoney + i) < 0)
        lines->emplace_back(
            n, QStringLiteral("Field \"") + money[i] + QStringLiteral("\" must not be negative"));
    if (st.columnInt64(13)) {
      bool ask = false;
      for (const int i : {4, 5, 6, 8, 9, 10, 11, 12})
        for (const char c : st.columnText(i)) ask = ask || static_cast<unsigned char>(c) >= 0x80;
      for (int i = 0; i < fileTexts.size(); ++i)
        for (const char c : st.columnText(firstFileText + i))
          ask = ask || static_cast<unsigned char>(c) >= 0x80;
      for (int i = 0; i < money.size(); ++i)
        ask = ask || st.columnInt64(firstMoney + i) >= 62'500'000'000'000;
      asked += ask ? 1 : 0;
    }
  }
  if (asked != 0) std::fprintf(stderr, "the reference asked %d returns\n", asked);
  return window_bench::Seconds(t);
}

}  // namespace totals_bench

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::printf("# %s\n", qPrintable(fvbench::TakeFormOption(argc, argv).name));
  std::fflush(stdout);
  for (const int n : window_bench::Sizes(argc, argv)) {
    window_bench::Run run;
    run.AddReturns(n);
    fvform::TFormWindow* w = run.OpenWindow();
    // The returns were just written: the first read of the table (whoever makes it) pays for
    // the pages coming into the cache, so an untimed read comes first and every measure below
    // reads a warm table.
    totals_bench::Aggregate(w->Description(), false);
    const double reference = totals_bench::Aggregate(w->Description(), false);
    const double quietReference = totals_bench::Aggregate(w->Description(), true);
    std::vector<std::pair<int, QString>> referenceLines;
    const double verifyReference = totals_bench::RowByRowChecks(&referenceLines);
    QElapsedTimer t;

    t.start();
    w->QuietTotals = true;
    run.Command([&] { w->muMainFileTotalsClick(); });
    const double quiet = window_bench::Seconds(t);

    run.script.answer(fvui::DialogResult::No, QStringLiteral("screen print"));
    t.restart();
    run.Command([&] { w->muMainFileTotalsClick(); });
    const double totals = window_bench::Seconds(t);
    run.script.clear();
    if (w->txForm->state() != fvdb::DatasetState::Browse) w->txForm->cancel();

    run.script.answer(fvui::DialogResult::Yes);
    run.script.answerDialog(QDialog::Accepted);  // the "nothing found" window, when shown
    t.restart();
    run.Command([&] { w->muMainToolsVerifyClick(); });
    const double verify = window_bench::Seconds(t);
    run.script.clear();
    const QStringList lines = w->VerifyLines();
    std::printf(
        "# Verify wrote %lld warning lines, e.g. \"%s\", \"%s\"; the row-by-row "
        "reference %lld lines of returns\n",
        static_cast<long long>(lines.size()), qPrintable(lines.value(0)),
        qPrintable(lines.value(1)), static_cast<long long>(referenceLines.size()));

    const QByteArray size = QByteArray::number(n) + " returns";
    window_bench::Report(("Totals (" + size + ")").constData(), totals, reference);
    window_bench::Report(("quiet Totals (" + size + ")").constData(), quiet, quietReference);
    window_bench::Report(("Verify (" + size + ")").constData(), verify, verifyReference);
    const window_bench::MenuOpening menu = window_bench::FileMenuOpening(*w);
    window_bench::Report(("File menu (" + size + ")").constData(), menu.ours, menu.reference);
    if (!menu.enabled) std::printf("  File menu (%d returns): TOTALS NOT ENABLED\n", n);
    run.CloseWindow();
  }
  return 0;
}
