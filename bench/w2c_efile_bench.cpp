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
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <cstring>
#include <string>

#include "efile/SelDriveW2c.h"
#include "forms/w2c/fmW2C.h"
#include "platform/settings/IniFile.h"
#include "window_bench.h"

namespace w2c_efile_bench {

// N corrections of client ABC: names and SSNs rising with the counter, so every order of the
// window is the counter's.
void AddReturns(int n) {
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

// The record buffer of the reference: 1024 positions and CR LF, blanked for each record.
struct Record {
  char b[1026];
  void Blank() {
    std::memset(b, ' ', 1024);
    b[1024] = '\r';
    b[1025] = '\n';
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
      "SELECT IncorrectSSN, SSN, PFirstName, PMiddleInitial, PLastName, FirstName, "
      "MiddleInitial, LastName, Street2, Street, City, State, Zip, ZipExt, PWages, CWages, "
      "PFederal, CFederal FROM {TW2CABC} WHERE Mag = 1 AND IFNULL(Void, 0) = 0 ORDER BY Counter"));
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
  while (sqlite3_step(st) == SQLITE_ROW) {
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
    out.append(r.b, 1026);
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

// The employee records: from the first RCW record to the employer's total record.
QByteArray Employees(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray all = f.readAll();
  const qsizetype from = all.indexOf("\r\nRCW") + 2, to = all.indexOf("\r\nRCT") + 2;
  if (from < 2 || to < 2) return all.startsWith("RCW") ? all : QByteArray();
  return all.mid(from, to - from);
}

int RunOne(int n) {
  window_bench::Run run;
  TfvW2C::Register();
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
  w2c_efile_bench::AddReturns(n);
  const QString refPath = run.dir.path() + QStringLiteral("/W2REPORT.REF");
  window_bench::ResetPeak();
  const double refBefore = window_bench::Megabytes("VmRSS:");
  const double reference = w2c_efile_bench::Reference(refPath);
  const double refGrowth = window_bench::Megabytes("VmHWM:") - refBefore;
  fvMain->OpenFormWindow(fiW2C);
  QCoreApplication::processEvents();
  if (!fvW2C) return 1;
  fvW2C->FormActivate();
  const QString out = run.dir.path() + QStringLiteral("/out");
  QDir().mkpath(out);
  run.script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        auto& o = static_cast<TfmSelectDriveW2c&>(d);
        o.SetFolder(out);
        o.bOkay->click();
      },
      QStringLiteral("fmSelectDriveW2c"));
  QAction* item = fvW2C->MenuItem(QStringLiteral("Electronic Reporting..."));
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
  const QByteArray label = "W-2c e-file (" + QByteArray::number(n) + " returns)";
  window_bench::Report(label.constData(), ours, reference);
  const QByteArray mine = w2c_efile_bench::Employees(out + QStringLiteral("/W2REPORT"));
  const QByteArray theirs = w2c_efile_bench::Employees(refPath);
  std::printf("  %s: %.1f MB written, the reference's employee records %s; memory %.0f MB "
              "before, peak %.0f MB (+%.0f MB; the reference +%.0f MB)\n",
              label.constData(), double(mine.size()) / 1e6,
              mine == theirs && !mine.isEmpty() ? "the same bytes" : "DIFFERENT", before, peak,
              peak - before, refGrowth);
  if (mine != theirs)
    for (qsizetype i = 0; i < mine.size() && i < theirs.size(); ++i)
      if (mine.at(i) != theirs.at(i)) {
        std::printf("  first difference at byte %lld:\n    ours %s\n    reference %s\n",
                    static_cast<long long>(i), mine.mid(i - i % 1026, 1026).constData(),
                    theirs.mid(i - i % 1026, 1026).constData());
        break;
      }
  // Kept for a comparison of the program's whole file from one build to the next.
  if (qEnvironmentVariableIsSet("W2C_EFILE_KEEP"))
    QFile::copy(out + QStringLiteral("/W2REPORT"),
                qEnvironmentVariable("W2C_EFILE_KEEP") + QStringLiteral(".%1").arg(n));
  std::fflush(stdout);
  delete fvW2C.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return 0;
}

}  // namespace w2c_efile_bench

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return window_bench::EachInItsOwnProcess(argc, argv, {QStringLiteral("run")},
                                           [](int n, const QString&) {
                                             return w2c_efile_bench::RunOne(n);
                                           });
}
