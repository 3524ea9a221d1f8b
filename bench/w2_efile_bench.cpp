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
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <cstring>
#include <string>

#include "efile/SelDriveW2.h"
#include "forms/w2/fmW2.h"
#include "platform/settings/IniFile.h"
#include "window_bench.h"

namespace w2_efile_bench {

// N returns of client ABC: names and SSNs rising with the counter, so every order of the window
// is the counter's.
void AddReturns(int n) {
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

// The record buffer of the reference: 512 positions and CR LF, blanked for each record.
struct Record {
  char b[514];
  void Blank() {
    std::memset(b, ' ', 512);
    b[512] = '\r';
    b[513] = '\n';
  }
  // Text at `position` (1-based), upper-cased, cut to `width`.
  void Text(int position, const unsigned char* text, int length, int width) {
    for (int i = 0; i < length && i < width; ++i) {
      const char c = char(text[i]);
      b[position - 1 + i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
  }
  void Text(int position, const char* text, int width) {
    Text(position, reinterpret_cast<const unsigned char*>(text), int(std::strlen(text)), width);
  }
  // Whole cents of a stored amount, zero-filled to `width`.
  void Cents(int position, qint64 stored, int width) {
    qint64 cents = stored / 100;
    for (int i = width - 1; i >= 0; --i) {
      b[position - 1 + i] = char('0' + cents % 10);
      cents /= 10;
    }
  }
};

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
  sqlite3_stmt* st = scan.get();
  const QByteArray temp = QFile::encodeName(path + QStringLiteral(".new"));
  const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) std::exit(1);
  std::string out;
  out.reserve(512 * 1024);
  Record r;
  auto text = [st, &r](int position, int column, int width) {
    r.Text(position, sqlite3_column_text(st, column), sqlite3_column_bytes(st, column), width);
  };
  auto cents = [st, &r](int position, int column) {
    r.Cents(position, sqlite3_column_int64(st, column), 11);
  };
  static constexpr int kRw[] = {188, 199, 210, 221, 232, 243, 254, 276, 287, 298, 309, 320,
                                331, 353, 364, 375, 386, 408, 419, 430, 441, 452, 463};
  while (sqlite3_step(st) == SQLITE_ROW) {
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
    out.append(r.b, 514);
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
    out.append(r.b, 514);
    if (out.size() >= 256 * 1024) {
      if (::write(fd, out.data(), out.size()) != ssize_t(out.size())) std::exit(1);
      out.clear();
    }
  }
  if (::write(fd, out.data(), out.size()) != ssize_t(out.size())) std::exit(1);
  ::fsync(fd);
  ::close(fd);
  ::rename(temp.constData(), QFile::encodeName(path).constData());
  return window_bench::Seconds(t);
}

// The employee records: from the first RW record to the employer's total record.
QByteArray Employees(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray all = f.readAll();
  const qsizetype from = all.indexOf("\r\nRW") + 2, to = all.indexOf("\r\nRT") + 2;
  if (from < 2 || to < 2) return all.startsWith("RW") ? all : QByteArray();
  return all.mid(from, to - from);
}

int RunOne(int n) {
  window_bench::Run run;
  TfvW2::Register();
  fvsettings::IniFile(fvMain->AdsIniPath())
      .writeString(QStringLiteral("Efile"), QStringLiteral("SsaSoftwareVendorCode"),
                   QStringLiteral("9T9T"));
  fvdb::Table& tr = FVDM->Transmitter;
  tr.edit();
  for (const auto& [column, value] : std::initializer_list<std::pair<const char*, const char*>>{
           {"EIN", "111222333"}, {"PIN", "AB12CD34"}, {"SubmitterName", "Payroll Bureau Inc"},
           {"SubmitterDeliveryAddress", "10 Oak St"}, {"SubmitterCity", "Peoria"},
           {"SubmitterState", "IL"}, {"SubmitterZip", "61602"}, {"SubmitterContact", "Pat Doe"},
           {"SubmitterTelephone", "3095550100"}, {"SubmitterEmail", "pat@example.com"},
           {"PreparerCode", "S"}})
    tr.fieldByName(QLatin1String(column)).setAsString(QLatin1String(value));
  tr.post();
  w2_efile_bench::AddReturns(n);
  const QString refPath = run.dir.path() + QStringLiteral("/W2REPORT.REF");
  window_bench::ResetPeak();
  const double refBefore = window_bench::Megabytes("VmRSS:");
  const double reference = w2_efile_bench::Reference(refPath);
  const double refGrowth = window_bench::Megabytes("VmHWM:") - refBefore;
  fvMain->OpenFormWindow(fiW2);
  QCoreApplication::processEvents();
  if (!fvW2) return 1;
  fvW2->FormActivate();
  const QString out = run.dir.path() + QStringLiteral("/out");
  QDir().mkpath(out);
  run.script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        auto& o = static_cast<TfmSelectDriveW2&>(d);
        o.SetFolder(out);
        o.bOkay->click();
      },
      QStringLiteral("fmSelectDriveW2"));
  QAction* item = fvW2->MenuItem(QStringLiteral("Electronic Reporting..."));
  if (!item) return 1;
  window_bench::ResetPeak();
  const double before = window_bench::Megabytes("VmRSS:");
  QElapsedTimer t;
  t.start();
  window_bench::Run::Command([&] { item->trigger(); });
  const double ours = window_bench::Seconds(t);
  const double peak = window_bench::Megabytes("VmHWM:");
  QStringList shown;
  for (const fvui::PromptRecord& p : run.script.prompts()) shown << p.caption + ' ' + p.text;
  if (!shown.join(' ').contains(QStringLiteral("successfully written")))
    std::fprintf(stderr, "the run did not finish: %s\n", qPrintable(shown.join(" | ")));
  const QByteArray label = "W-2 e-file (" + QByteArray::number(n) + " returns)";
  window_bench::Report(label.constData(), ours, reference);
  const QByteArray mine = w2_efile_bench::Employees(out + QStringLiteral("/W2REPORT"));
  const QByteArray theirs = w2_efile_bench::Employees(refPath);
  std::printf("  %s: %.1f MB written, the reference's employee records %s; memory %.0f MB "
              "before, peak %.0f MB (+%.0f MB; the reference +%.0f MB)\n",
              label.constData(), double(mine.size()) / 1e6,
              mine == theirs && !mine.isEmpty() ? "the same bytes" : "DIFFERENT", before, peak,
              peak - before, refGrowth);
  if (mine != theirs)
    for (qsizetype i = 0; i < mine.size() && i < theirs.size(); ++i)
      if (mine.at(i) != theirs.at(i)) {
        std::printf("  first difference at byte %lld:\n    ours %s\n    reference %s\n",
                    static_cast<long long>(i), mine.mid(i - i % 514, 514).constData(),
                    theirs.mid(i - i % 514, 514).constData());
        break;
      }
  // Kept for a comparison of the program's whole file from one build to the next.
  if (qEnvironmentVariableIsSet("W2_EFILE_KEEP"))
    QFile::copy(out + QStringLiteral("/W2REPORT"),
                qEnvironmentVariable("W2_EFILE_KEEP") + QStringLiteral(".%1").arg(n));
  std::fflush(stdout);
  delete fvW2.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return 0;
}

}  // namespace w2_efile_bench

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return window_bench::EachInItsOwnProcess(argc, argv, {QStringLiteral("run")},
                                           [](int n, const QString&) {
                                             return w2_efile_bench::RunOne(n);
                                           });
}
