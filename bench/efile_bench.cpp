// Benchmark of the form window's e-file run (run by hand, never by the tests) on a table of N
// returns of 1099-MISC (or of the form of "--form 1099-INT"), against the plainest same work in the
// same run: a first raw scan of the returns the run files looking at their values for any the file
// could not carry (as the run's count step does before its options dialog), then one raw SQLite
// scan of the returns the run files (marked for e-filing, not void, not corrected, in the window's
// order) with the columns the file carries, each B record formatted in one reused buffer and
// written through one write buffer, the T, A, C, K and F records around them, the file synced and
// renamed into place. The reference's B records are read back from its file after its clock stopped
// and compared with the program's (they must be the same bytes). The figure of ours includes the
// options dialog (answered at once) and the closing message. Also the process's peak memory during
// the run. One line per size:
//   e-file run (<n> returns): ours=<s> s reference=<s> s ratio=<ours/reference>
//
//   efile_bench [--form 1099-INT] [returns ...]     defaults: 1099-MISC, 10000 100000
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDialog>
#include <QFile>
#include <QHash>
#include <QPushButton>
#include <cstring>

#include "efile/SelDrive.h"
#include "window_bench.h"

namespace efile_bench {

// The process's peak resident memory in MB since the last reset, and the reset.
double PeakMegabytes(const char* key = "VmHWM:") {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key))
      return line.mid(int(std::strlen(key))).trimmed().split(' ').first().toDouble() / 1024;
  return 0;
}
void ResetPeak() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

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
double ScanWriteSync(const QString& path) {
  QElapsedTimer t;
  t.start();
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  // The payer's state ids and the program states' codes, read once.
  QHash<QByteArray, QByteArray> stateIds;
  {
    fvdb::Statement s =
        db.prepare(QStringLiteral("SELECT State, StateID FROM {CSID} WHERE ClientID = 'ABC'"));
    while (s.step())
      stateIds.insert(s.value(0).toString().toLatin1(), s.value(1).toString().toLatin1());
  }
  QHash<QByteArray, int> codes;
  {
    fvdb::Statement s = db.prepare(QStringLiteral("SELECT Id, CFSP FROM {CFSPPS}"));
    while (s.step())
      codes.insert(s.value(0).toString().toLatin1(), s.value(1).toString().trimmed().toInt());
  }
  const fvbench::BenchForm& form = fvbench::Form();
  QStringList cols = {"NameControl", "TINType",      "TIN",          "Account", "Name1",
                      "Name2",       "Street",       "Apartment",    "Street3", "City",
                      "State",       "Zip",          "ZipExt",       "Foreign", "State1",
                      "State2",      form.stateTax1, form.stateTax2, "CFSP"};
  const int firstSlot = int(cols.size());
  for (const char* c : form.amountColumns) cols << (c ? QLatin1String(c) : QLatin1String("0"));
  const int firstSpecial = int(cols.size());
  for (const fvbench::BenchForm::Special& c : form.specials) cols << QLatin1String(c.column);
  for (QString& c : cols)
    if (c != QLatin1String("0")) c = QLatin1Char('"') + c + QLatin1Char('"');
  const QString reported = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM {") + window_bench::Run::Table() +
                           QStringLiteral(
                               "} WHERE Mag = 1 AND IFNULL(Void, 0) = 0 "
                               "AND IFNULL(CorrectedG, 0) = 0 "
                               "AND IFNULL(CorrectedC, 0) = 0 "
                               "ORDER BY Counter");
  fvdb::Statement scan = db.prepare(reported);
  const fvdb::Statement& st = scan;
  // Before anything is written, the run's count step looks at every return it reports for a
  // value the file cannot carry (a negative or too wide amount, a character outside ASCII): the
  // same look, one scan of the same columns.
  {
    fvdb::Statement look = db.prepare(reported);
    int suspect = 0;
    while (look.step()) {
      bool flagged = false;
      for (int i = 0; i < firstSlot && !flagged; ++i) {
        const QByteArrayView v = look.columnText(i);
        for (const char c : v)
          if (static_cast<unsigned char>(c) >= 0x80) flagged = true;
      }
      for (int i = firstSpecial; i < int(cols.size()) && !flagged; ++i)
        for (const char c : look.columnText(i))
          if (static_cast<unsigned char>(c) >= 0x80) flagged = true;
      for (const int i : {16, 17})
        if (look.columnInt64(i) < 0 || look.columnInt64(i) >= 62'500'000'000'000) flagged = true;
      for (int s = 0; s < 16; ++s) {
        const qint64 v = look.columnInt64(firstSlot + s);
        if (v < 0 || v >= 62'500'000'000'000) flagged = true;
      }
      suspect += flagged ? 1 : 0;
    }
    if (suspect != 0) std::fprintf(stderr, "the reference found %d returns to ask\n", suspect);
  }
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
  const auto text = [&st](int i) {
    return reinterpret_cast<const unsigned char*>(st.columnText(i).data());
  };
  const auto len = [&st](int i) { return int(st.columnText(i).size()); };
  const auto num = [&st](int i) { return st.columnInt64(i); };
  while (scan.step()) {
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
    qint64 cents[16];
    for (int s = 0; s < 16; ++s) {
      cents[s] = num(firstSlot + s) / 100;
      r.Num(55 + 12 * s, cents[s], 12);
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
        r.b, firstSpecial, [&](int i) { return st.columnText(i); }, num);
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
  char count[8];
  Rec tmp;
  tmp.Num(1, payees, 8);
  std::memcpy(count, tmp.b, 8);
  if (::pwrite(fd, count, 8, 295) != 8) std::exit(1);
  ::fsync(fd);
  ::close(fd);
  ::rename(temp.constData(), QFile::encodeName(path).constData());
  return window_bench::Seconds(t);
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

}  // namespace efile_bench

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::printf("# %s\n", qPrintable(fvbench::TakeFormOption(argc, argv).name));
  std::fflush(stdout);
  for (const int n : window_bench::Sizes(argc, argv)) {
    window_bench::Run run;
    run.AddReturns(n);
    fvform::TFormWindow* w = run.OpenWindow();
    const QString out = run.dir.path() + QStringLiteral("/out");
    QDir().mkpath(out);
    const QString referencePath = run.dir.path() + QStringLiteral("/ref");
    const double reference = efile_bench::ScanWriteSync(referencePath);
    // What the two runs wrote is compared after both clocks stopped.
    const QByteArray referenceB = efile_bench::BRecordsOf(referencePath);
    run.script.answerDialog(
        QDialog::Accepted,
        [&](QDialog& d) {
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(out);
          o.SetItemIndex(0);
          o.bOkay->click();
        },
        QStringLiteral("fmSelectDrive"));
    efile_bench::ResetPeak();
    const double before = efile_bench::PeakMegabytes("VmRSS:");
    QElapsedTimer t;
    t.start();
    run.Command([&] { w->muMainFileMagMediaClick(); });
    const double ours = window_bench::Seconds(t);
    const double peak = efile_bench::PeakMegabytes();
    const qint64 written = QFile(out + QStringLiteral("/IRSTAX")).size();
    if (written < qint64(n) * 750 / 2)
      std::fprintf(stderr, "the run wrote %lld bytes: %s\n", written,
                   qPrintable(run.script.texts().join(QStringLiteral(" | "))));
    run.script.clear();
    window_bench::Report(
        QByteArray("e-file run (" + QByteArray::number(n) + " returns)").constData(), ours,
        reference);
    const QByteArray oursB = efile_bench::BRecordsOf(out + QStringLiteral("/IRSTAX"));
    std::printf(
        "  e-file run, %d returns: %lld B records, the reference's %s; peak memory %.0f MB "
        "(%.0f MB before the run, +%.0f MB)\n",
        n, static_cast<long long>(oursB.size() / 750),
        oursB == referenceB ? "the same bytes" : "DIFFERENT", peak, before, peak - before);
    if (oursB != referenceB)
      for (qsizetype i = 0; i < oursB.size() && i < referenceB.size(); ++i)
        if (oursB.at(i) != referenceB.at(i)) {
          std::printf(
              "  first difference: record %lld position %lld: ours \"%s\" reference \"%s\"\n",
              static_cast<long long>(i / 750), static_cast<long long>(i % 750 + 1),
              oursB.mid(i / 750 * 750, 750).constData(),
              referenceB.mid(i / 750 * 750, 750).constData());
          break;
        }
    std::fflush(stdout);
    run.CloseWindow();
  }
  return 0;
}
