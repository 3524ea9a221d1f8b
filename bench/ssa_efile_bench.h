// Shared part of the benchmarks of the SSA e-file runs (run by hand, never by the tests): the
// reference's record buffer, the employee records of a written file, and one run of a window's
// File > "Electronic Reporting..." against the form's reference, each size in a process of its
// own. The form's bench gives its returns, its reference and the names that differ.
#pragma once

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <cstring>
#include <functional>
#include <string>

#include "platform/settings/IniFile.h"
#include "taxchild/FormWindow.h"
#include "window_bench.h"

namespace ssa_efile_bench {

// The record buffer of a reference: `Length` positions and CR LF, blanked for each record.
template <int Length>
struct Record {
  char b[Length + 2];
  void Blank() {
    std::memset(b, ' ', Length);
    b[Length] = '\r';
    b[Length + 1] = '\n';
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
  }  // The text of the scan's `column` at `position`; its amount (11 positions).
  void TextOf(const fvdb::Statement& st, int position, int column, int width) {
    const QByteArrayView v = st.columnText(column);
    Text(position, reinterpret_cast<const unsigned char*>(v.data()), int(v.size()), width);
  }
  void CentsOf(const fvdb::Statement& st, int position, int column) {
    Cents(position, st.columnInt64(column), 11);
  }
};

// The reference's file: a new copy beside `path` (owner-only), one write buffer flushed every
// 256 KB, synced and renamed into place by Finish.
class Writer {
 public:
  explicit Writer(const QString& path)
      : path_(QFile::encodeName(path)), temp_(QFile::encodeName(path + QStringLiteral(".new"))) {
    fd_ = ::open(temp_.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd_ < 0) std::exit(1);
    out_.reserve(512 * 1024);
  }
  void Append(const char* bytes, size_t size) {
    out_.append(bytes, size);
    if (out_.size() >= 256 * 1024) Flush();
  }
  void Finish() {
    Flush();
    ::fsync(fd_);
    ::close(fd_);
    ::rename(temp_.constData(), path_.constData());
  }

 private:
  void Flush() {
    if (::write(fd_, out_.data(), out_.size()) != ssize_t(out_.size())) std::exit(1);
    out_.clear();
  }
  QByteArray path_, temp_;
  int fd_ = -1;
  std::string out_;
};

// What a form's bench gives.
struct Form {
  const char* label;          // "W-2 e-file"
  int formRow;                // the window of the form catalogue
  const char* optionsDialog;  // the object name of its options dialog
  const char* keepVariable;   // names the copy of the program's whole file, when set
  const char* employee;       // the employee records: from the first "\r\n" + employee code
  const char* totals;         // to the first "\r\n" + total code
  int recordBytes;            // a record with its CR LF, to show a difference
  std::function<void(int n)> addReturns;
  std::function<double(const QString& path)> reference;
  std::function<void(QDialog& options, const QString& folder)> setFolder;
};

// The employee records of a file.
inline QByteArray Employees(const Form& form, const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray all = f.readAll();
  const QByteArray from = QByteArray("\r\n") + form.employee, to = QByteArray("\r\n") + form.totals;
  const qsizetype a = all.indexOf(from) + 2, b = all.indexOf(to) + 2;
  if (a < 2 || b < 2) return all.startsWith(form.employee) ? all : QByteArray();
  return all.mid(a, b - a);
}

// One size: the program started, the installation's SSA vendor code and the transmitter's
// submitter values set, the returns added, the reference run, then the window's command.
inline int RunOne(const Form& form, int n) {
  window_bench::Run run;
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
  form.addReturns(n);
  const QString refPath = run.dir.path() + QStringLiteral("/W2REPORT.REF");
  double seconds = 0;
  const window_bench::Measure reference =
      window_bench::Measured([&] { seconds = form.reference(refPath); });
  fvMain->OpenFormWindow(form.formRow);
  QCoreApplication::processEvents();
  QMdiSubWindow* sub = fvMain->MdiArea()->activeSubWindow();
  auto* w = sub ? qobject_cast<fvform::TFormWindow*>(sub->widget()) : nullptr;
  if (!w) return 1;
  w->FormActivate();
  const QString out = run.dir.path() + QStringLiteral("/out");
  QDir().mkpath(out);
  run.script.answerDialog(
      QDialog::Accepted, [&](QDialog& d) { form.setFolder(d, out); },
      QLatin1String(form.optionsDialog));
  QAction* item = w->MenuItem(QStringLiteral("Electronic Reporting..."));
  if (!item) return 1;
  const window_bench::Measure ours =
      window_bench::Measured([&] { window_bench::Run::Command([&] { item->trigger(); }); });
  QStringList shown;
  for (const fvui::PromptRecord& p : run.script.prompts()) shown << p.caption + ' ' + p.text;
  if (!shown.join(' ').contains(QStringLiteral("successfully written")))
    std::fprintf(stderr, "the run did not finish: %s\n", qPrintable(shown.join(" | ")));
  const QByteArray label = QByteArray(form.label) + " (" + QByteArray::number(n) + " returns)";
  window_bench::Report(label.constData(), ours.seconds, seconds);
  const QByteArray mine = Employees(form, out + QStringLiteral("/W2REPORT"));
  const QByteArray theirs = Employees(form, refPath);
  std::printf("  %s: %.1f MB written, the reference's employee records %s; memory %.0f MB "
              "before, peak %.0f MB (+%.0f MB; the reference +%.0f MB)\n",
              label.constData(), double(mine.size()) / 1e6,
              mine == theirs && !mine.isEmpty() ? "the same bytes" : "DIFFERENT", ours.before,
              ours.peak, ours.growth(), reference.growth());
  const qsizetype r = form.recordBytes;
  if (mine != theirs)
    for (qsizetype i = 0; i < mine.size() && i < theirs.size(); ++i)
      if (mine.at(i) != theirs.at(i)) {
        std::printf("  first difference at byte %lld:\n    ours %s\n    reference %s\n",
                    static_cast<long long>(i), mine.mid(i - i % r, r).constData(),
                    theirs.mid(i - i % r, r).constData());
        break;
      }
  // Kept for a comparison of the program's whole file from one build to the next.
  if (qEnvironmentVariableIsSet(form.keepVariable))
    QFile::copy(out + QStringLiteral("/W2REPORT"),
                qEnvironmentVariable(form.keepVariable) + QStringLiteral(".%1").arg(n));
  std::fflush(stdout);
  delete w;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return 0;
}

// The bench's main: each size of the command line in a process of its own.
inline int Main(int argc, char** argv, const Form& form) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return window_bench::EachInItsOwnProcess(argc, argv, {QStringLiteral("run")},
                                           [&form](int n, const QString&) { return RunOne(form, n); });
}

}  // namespace ssa_efile_bench
