// Benchmark of the form window's e-file run (run by hand, never by the tests) on a 1099-MISC
// table of N returns, against the plainest same work in the same run: one scan of the
// client's rows, one 750-byte record written per row, the file flushed to disk. One line per
// size:
//   e-file run (<n> returns): ours=<s> s reference=<s> s ratio=<ours/reference>
//
//   efile_bench [returns ...]     defaults: 10000 100000
#include <fcntl.h>
#include <unistd.h>

#include <QDialog>
#include <QFile>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "window_bench.h"

namespace efile_bench {

// Scan + write + fsync: every return of the table read, a record written for it.
double ScanWriteSync(const QString& path) {
  QElapsedTimer t;
  t.start();
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::exit(1);
  fvdb::Statement scan =
      FVDM->ZADOVeroDoreBase.prepare(QStringLiteral("SELECT * FROM {T00AABC} ORDER BY Counter"));
  QByteArray record;
  while (scan.step()) {
    const fvdb::Row row = scan.row();
    record.fill(' ', 750);
    int at = 0;
    for (const QVariant& v : row) {
      const QByteArray b = v.toString().toLatin1().left(12);
      if (at + b.size() > 748) break;
      memcpy(record.data() + at, b.constData(), size_t(b.size()));
      at += 12;
    }
    record[748] = '\r';
    record[749] = '\n';
    f.write(record);
  }
  f.flush();
  ::fsync(f.handle());
  f.close();
  return window_bench::Seconds(t);
}

}  // namespace efile_bench

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  for (const int n : window_bench::Sizes(argc, argv)) {
    window_bench::Run run;
    run.AddReturns(n);
    TfvMISC* w = run.OpenWindow();
    const QString out = run.dir.path() + QStringLiteral("/out");
    QDir().mkpath(out);
    const double reference = efile_bench::ScanWriteSync(run.dir.path() + QStringLiteral("/ref"));
    run.script.answerDialog(
        QDialog::Accepted,
        [&](QDialog& d) {
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(out);
          o.SetItemIndex(0);
          o.bOkay->click();
        },
        QStringLiteral("fmSelectDrive"));
    QElapsedTimer t;
    t.start();
    run.Command([&] { w->muMainFileMagMediaClick(); });
    const double ours = window_bench::Seconds(t);
    const qint64 written = QFile(out + QStringLiteral("/IRSTAX")).size();
    if (written < qint64(n) * 750 / 2)
      std::fprintf(stderr, "the run wrote %lld bytes: %s\n", written,
                   qPrintable(run.script.texts().join(QStringLiteral(" | "))));
    run.script.clear();
    window_bench::Report(
        QByteArray("e-file run (" + QByteArray::number(n) + " returns)").constData(), ours,
        reference);
    run.CloseWindow();
  }
  return 0;
}
