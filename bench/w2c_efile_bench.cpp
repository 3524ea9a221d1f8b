// Benchmark of the W-2c e-file run (run by hand, never by the tests): File > "Electronic
// Reporting..." of the W-2c window on N corrections (a few void, a few not marked for e-filing;
// boxes 1 and 2 corrected) writing the SSA correction file W2REPORT, against the plainest same
// work in the same run: one raw SQLite scan of the corrections the run files (marked, not void,
// in the window's order), each employee's RCW record placed into one reused record buffer as
// the program places it, appended to one write buffer, written, synced and renamed into place.
// The employee records of both files are compared after the clocks stop (they must be the same
// bytes). The figure of ours includes the options dialog (answered at once) and the closing
// message; also the process's memory growth during the run (each size in a process of its own).
//   W-2c e-file (<n> returns): ours=<s> s reference=<s> s ratio=<ours/reference>
//
//   w2c_efile_bench [returns ...]     defaults: 10000 100000
#include <sqlite3.h>

#include <QDialog>
#include <QFile>
#include <QPushButton>

#include "efile/SelDriveW2c.h"
#include "forms/w2c/fmW2C.h"
#include "ssa_efile_bench.h"

namespace w2c_efile_bench {

// N corrections of client ABC: names and SSNs rising with the counter, so every order of the
// window is the counter's.
void AddReturns(int n) {
  TfvW2C::Register();
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  if (!FVDM->EnsureFormTable(QStringLiteral("TW2C"), QStringLiteral("ABC"))) std::exit(1);
  db.startTransaction();
  fvdb::Statement ins = db.prepare(QStringLiteral(
      "INSERT INTO {TW2CABC} (Counter, Id, Year, SSN, FirstName, LastName, Street, City, State, "
      "Zip, Summary, Mag, Void, \"Foreign\", PWages, CWages, PFederal, CFederal) VALUES "
      "(:Counter, 'ABC', 2014, :SSN, :First, :Last, :Street, 'SPRINGFIELD', 'IL', '62701', 1, "
      ":Mag, :Void, 0, :PWages, :CWages, :PFederal, :CFederal)"));
  for (int i = 0; i < n; ++i) {
    const qint64 wages = (20000 + i % 50000) * 10000LL + 2500;
    ins.rebind({{"Counter", db.nextAutoInc(QStringLiteral("TW2CABC"))},
                {"SSN", QString::number(100000000 + i)},
                {"First", QStringLiteral("ANN")},
                {"Last", QStringLiteral("EMP%1").arg(i, 7, 10, QChar(u'0'))},
                {"Street", QStringLiteral("%1 MAIN ST").arg(i % 9000 + 1)},
                {"Mag", qint64(i % 20 != 0)},
                {"Void", qint64(i % 97 == 0)},
                {"PWages", wages},
                {"CWages", wages + 10000000},
                {"PFederal", wages / 10},
                {"CFederal", wages / 10 + 1000000}});
    ins.step();
  }
  db.commit();
}

using Record = ssa_efile_bench::Record<1024>;

// Scan + records + write + sync + rename.
double Reference(const QString& path) {
  QElapsedTimer t;
  t.start();
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  fvdb::Statement scan = db.prepare(QStringLiteral(
      "SELECT IncorrectSSN, SSN, PFirstName, PMiddleInitial, PLastName, FirstName, "
      "MiddleInitial, LastName, Street2, Street, City, State, Zip, ZipExt, PWages, CWages, "
      "PFederal, CFederal FROM {TW2CABC} WHERE Mag = 1 AND IFNULL(Void, 0) = 0 ORDER BY Counter"));
  const fvdb::Statement& st = scan;
  ssa_efile_bench::Writer out(path);
  Record r;
  auto text = [&st, &r](int position, int column, int width) { r.TextOf(st, position, column, width); };
  auto cents = [&st, &r](int position, int column) { r.CentsOf(st, position, column); };
  while (scan.step()) {
    r.Blank();
    r.Text(1, "RCW", 3);
    text(4, 0, 9);
    text(13, 1, 9);
    const int names[][2] = {{22, 15}, {37, 15}, {52, 20}, {72, 15}, {87, 15}, {102, 20}};
    for (int i = 0; i < 6; ++i) text(names[i][0], 2 + i, names[i][1]);
    text(122, 8, 22);
    text(144, 9, 22);
    text(166, 10, 22);
    text(188, 11, 2);
    text(190, 12, 5);
    text(195, 13, 4);
    cents(244, 14);  // box 1: previous, correct
    cents(255, 15);
    cents(266, 16);  // box 2
    cents(277, 17);
    out.Append(r.b, sizeof r.b);
  }
  out.Finish();
  return window_bench::Seconds(t);
}

}  // namespace w2c_efile_bench

int main(int argc, char** argv) {
  return ssa_efile_bench::Main(
      argc, argv,
      {"W-2c e-file", fiW2C, "fmSelectDriveW2c", "W2C_EFILE_KEEP", "RCW", "RCT", 1026,
       w2c_efile_bench::AddReturns, w2c_efile_bench::Reference,
       [](QDialog& d, const QString& folder) {
         auto& o = static_cast<TfmSelectDriveW2c&>(d);
         o.SetFolder(folder);
         o.bOkay->click();
       }});
}
