// Benchmark of the form window's Totals, quiet Totals and Verify (run by hand, never by the
// tests) on a 1099-MISC table of N returns, against one SQL aggregate over the same rows (the
// count, the TIN hash and the sum of every totals column of the non-void returns) in the same
// run. One line per measure and size:
//   <measure> (<n> returns): ours=<s> s reference=<s> s ratio=<ours/reference>
//
//   totals_bench [returns ...]     defaults: 10000 100000
#include <QStringList>

#include "core/vexmo/Messages.h"
#include "window_bench.h"

namespace totals_bench {

// The plainest same work: one aggregate statement over the client's table.
double Aggregate(const fvform::TFormDescription& d) {
  QStringList sums{QStringLiteral("COUNT(*)"), QStringLiteral("SUM(CAST(TIN AS INTEGER))")};
  for (const QString& c : d.Totals.Columns) sums << QStringLiteral("SUM(%1)").arg(c);
  QElapsedTimer t;
  t.start();
  const auto rows =
      FVDM->ZADOVeroDoreBase.select(QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) +
                                    QStringLiteral(" FROM {T00AABC} WHERE Void = 0"));
  const double s = window_bench::Seconds(t);
  if (rows.isEmpty()) std::fprintf(stderr, "no aggregate\n");
  return s;
}

}  // namespace totals_bench

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  for (const int n : window_bench::Sizes(argc, argv)) {
    window_bench::Run run;
    run.AddReturns(n);
    TfvMISC* w = run.OpenWindow();
    const double reference = totals_bench::Aggregate(w->Description());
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
    std::printf("# Verify wrote %lld warning lines, e.g. \"%s\", \"%s\"\n",
                static_cast<long long>(lines.size()), qPrintable(lines.value(0)),
                qPrintable(lines.value(1)));

    const QByteArray size = QByteArray::number(n) + " returns";
    window_bench::Report(("Totals (" + size + ")").constData(), totals, reference);
    window_bench::Report(("quiet Totals (" + size + ")").constData(), quiet, reference);
    window_bench::Report(("Verify (" + size + ")").constData(), verify, reference);
    run.CloseWindow();
  }
  return 0;
}
