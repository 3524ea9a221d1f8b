// Benchmark of the W-2 e-file run (run by hand, never by the tests): File > "Electronic
// Reporting..." of the W-2 window on N returns (a few void, a few not marked for e-filing; boxes
// 1 to 6, a box 12 code D and an Illinois state line each) writing the SSA wage file W2REPORT,
// against the plainest same work in the same run: one raw SQLite scan of the returns the run
// files (marked, not void, in the window's order), each employee's RW and RS records placed
// into one reused record buffer as the program places them, appended to one write buffer,
// written, synced and renamed into place. The employee records of both files are compared after
// the clocks stop (they must be the same bytes). The figure of ours includes the options dialog
// (answered at once) and the closing message; also the process's memory growth during the run.
//   W-2 e-file (<n> returns): ours=<s> s reference=<s> s ratio=<ours/reference>
//
//   w2_efile_bench [returns ...]     defaults: 10000 100000
#include <sqlite3.h>

#include <QDialog>
#include <QFile>
#include <QPushButton>

#include "efile/SelDriveW2.h"
#include "forms/w2/fmW2.h"
#include "ssa_efile_bench.h"

namespace w2_efile_bench {

// N returns of client ABC: names and SSNs rising with the counter, so every order of the window
// is the counter's.
void AddReturns(int n) {
  TfvW2::Register();
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  if (!FVDM->EnsureFormTable(QStringLiteral("T0W2"), QStringLiteral("ABC"))) std::exit(1);
  db.startTransaction();
  fvdb::Statement ins = db.prepare(QStringLiteral(
      "INSERT INTO {T0W2ABC} (Counter, Id, TINType, TIN, Control, FirstName, LastName, Street, "
      "City, State, Zip, Summary, Mag, Void, \"Foreign\", Wages, Federal, SSWages, SSTax, MDWages, "
      "MDTax, B12Code1, B12Amt1, State1, State1Wages, State1Tax) VALUES (:Counter, 'ABC', "
      "'SSN', :TIN, :Control, :First, :Last, :Street, 'SPRINGFIELD', 'IL', '62701', 1, :Mag, "
      ":Void, 0, :Wages, :Federal, :Wages, :SSTax, :Wages, :MDTax, 'D', :D, 'IL', :Wages, "
      ":StateTax)"));
  for (int i = 0; i < n; ++i) {
    const qint64 wages = (20000 + i % 50000) * 10000LL + 2500;
    ins.rebind({{"Counter", db.nextAutoInc(QStringLiteral("T0W2ABC"))},
                {"TIN", QString::number(100000000 + i)},
                {"Control", QStringLiteral("C%1").arg(i, 9, 10, QChar(u'0'))},
                {"First", QStringLiteral("ANN")},
                {"Last", QStringLiteral("EMP%1").arg(i, 7, 10, QChar(u'0'))},
                {"Street", QStringLiteral("%1 MAIN ST").arg(i % 9000 + 1)},
                {"Mag", qint64(i % 20 != 0)},
                {"Void", qint64(i % 97 == 0)},
                {"Wages", wages},
                {"Federal", wages / 10},
                {"SSTax", wages * 62 / 1000},
                {"MDTax", wages * 145 / 10000},
                {"D", (500 + i % 900) * 10000LL},
                {"StateTax", wages * 375 / 10000}});
    ins.step();
  }
  db.commit();
}

using Record = ssa_efile_bench::Record<512>;

// Scan + records + write + sync + rename.
double Reference(const QString& path) {
  QElapsedTimer t;
  t.start();
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  fvdb::Statement scan = db.prepare(QStringLiteral(
      "SELECT TIN, FirstName, MiddleInitial, LastName, Suffix, Street2, Street, City, State, Zip, "
      "ZipExt, Wages, Federal, SSWages, SSTax, MDWages, MDTax, B12Amt1, State1Wages, State1Tax, "
      "Local1, Local1Type, Local1Wages, Local1Tax FROM {T0W2ABC} WHERE Mag = 1 AND "
      "IFNULL(Void, 0) = 0 ORDER BY Counter"));
  const fvdb::Statement& st = scan;
  ssa_efile_bench::Writer out(path);
  Record r;
  auto text = [&st, &r](int position, int column, int width) { r.TextOf(st, position, column, width); };
  auto cents = [&st, &r](int position, int column) { r.CentsOf(st, position, column); };
  static constexpr int kRw[] = {188, 199, 210, 221, 232, 243, 254, 276, 287, 298, 309, 320,
                                331, 353, 364, 375, 386, 408, 419, 430, 441, 452, 463};
  while (scan.step()) {
    r.Blank();
    r.Text(1, "RW", 2);
    text(3, 0, 9);
    text(12, 1, 15);
    text(27, 2, 15);
    text(42, 3, 20);
    text(62, 4, 4);
    text(66, 5, 22);
    text(88, 6, 22);
    text(110, 7, 22);
    text(132, 8, 2);
    text(134, 9, 5);
    text(139, 10, 4);
    for (const int p : kRw) r.Cents(p, 0, 11);
    for (int i = 0; i < 6; ++i) cents(kRw[i], 11 + i);
    cents(287, 17);  // box 12 code D
    r.Text(486, "0", 1);
    r.Text(488, "0", 1);
    r.Text(489, "0", 1);
    out.Append(r.b, sizeof r.b);
    r.Blank();
    r.Text(1, "RS17", 4);
    text(10, 0, 9);
    text(19, 1, 15);
    text(34, 2, 15);
    text(49, 3, 20);
    text(69, 4, 4);
    text(73, 5, 22);
    text(95, 6, 22);
    text(117, 7, 22);
    text(139, 8, 2);
    text(141, 9, 5);
    text(146, 10, 4);
    r.Text(195, "00122015", 8);
    r.Cents(203, 0, 11);
    r.Cents(214, 0, 11);
    r.Text(248, "ID-IL", 20);
    r.Text(274, "17", 2);
    cents(276, 18);
    cents(287, 19);
    text(298, 20, 10);
    text(308, 21, 1);
    cents(309, 22);
    cents(320, 23);
    out.Append(r.b, sizeof r.b);
  }
  out.Finish();
  return window_bench::Seconds(t);
}

}  // namespace w2_efile_bench

int main(int argc, char** argv) {
  return ssa_efile_bench::Main(
      argc, argv,
      {"W-2 e-file", fiW2, "fmSelectDriveW2", "W2_EFILE_KEEP", "RW", "RT", 514,
       w2_efile_bench::AddReturns, w2_efile_bench::Reference,
       [](QDialog& d, const QString& folder) {
         auto& o = static_cast<TfmSelectDriveW2&>(d);
         o.SetFolder(folder);
         o.bOkay->click();
       }});
}
