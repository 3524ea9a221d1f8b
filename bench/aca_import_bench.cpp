// Benchmark of the 1095-B text imports (run by hand, never by the tests): a responsible-
// individual file of N lines (File > Import > "Responsible Individuals...") and a covered-
// individual file of 4N lines (File > Import > "Covered Individuals...", each line naming its
// return by import id) imported through the 1095-B window of the assembled program, every
// question answered at once, against the plainest same work in the same run: each file read line
// by line, each line split at its commas and inserted with one prepared statement in one
// transaction (a covered individual's return found by one prepared look-up on the returns'
// import-id index). Also the memory growth of the window's imports and of the reference (the
// engine's page cache keeps the pages both write).
//
//   aca_import_bench [returns ...]      defaults: 10000 100000
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QUuid>
#include <cstring>

#include "core/vexmo/Cp1252.h"
#include "core/vexmo/Text.h"
#include "forms/1095b/fm1095B.h"
#include "window_bench.h"

namespace aca_import_bench {

void WriteFiles(const QString& returns, const QString& covered, int n) {
  QFile r(returns), c(covered);
  if (!r.open(QIODevice::WriteOnly) || !c.open(QIODevice::WriteOnly)) std::exit(1);
  for (int i = 0; i < n; ++i) {
    // ImportID, Control, names, SSN, birth date, address (12), origin, SHOP id, 13 months,
    // printed, e-mail, client id.
    QByteArray line = "R" + QByteArray::number(i) + ",,ANN,,LEE" + QByteArray::number(i % 97) +
                      ",,," + QByteArray::number(100000000 + i) + ",," +
                      QByteArray::number(i % 9000 + 1) +
                      " MAIN ST,,SPRINGFIELD,IL,62701,,,,,,,,C,,X,,,,,,,,,,,,,,,\r\n";
    r.write(line);
    for (int k = 0; k < 4; ++k)
      c.write("R" + QByteArray::number(i) + ",KID,,LEE,,," +
              QByteArray::number(500000000 + i * 4 + k) + ",,X,,,,,,,,,,,,,\r\n");
  }
}

// The window's import through its menu item `objectName`.
bool WindowImport(window_bench::Run& run, fvform::TFormWindow& w, const char* objectName,
                  const QString& path, bool detail) {
  auto& s = run.script;
  s.clear();
  s.answerDialog(
      QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
      QStringLiteral("QFileDialog"));
  s.answer(fvui::DialogResult::Yes, QStringLiteral("record(s)"));
  s.answerDialog(QDialog::Accepted, {}, QStringLiteral("TfmTwoPass"));
  QAction* item = w.findChild<QAction*>(QLatin1String(objectName));
  if (!item) return false;
  window_bench::Run::Command([&] { item->trigger(); });
  if (s.pending() != 0 || !s.failures().isEmpty()) {
    std::fprintf(stderr, "import: the questions went otherwise: %s\n",
                 qPrintable(s.failures().join(QStringLiteral("; "))));
    for (const fvui::PromptRecord& r : s.prompts())
      std::fprintf(stderr, "  asked: %s %s %s\n", qPrintable(r.dialogClass), qPrintable(r.caption),
                   qPrintable(r.text));
    return false;
  }
  (void)detail;
  return true;
}

// Reads a file line by line (Windows-1252), each line split at its commas.
template <class F>
void EachLine(const QString& path, F&& f) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) std::exit(1);
  QByteArray line;
  while (!(line = file.readLine()).isEmpty()) {
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    if (line.isEmpty()) continue;
    f(Vexmo::SplitCommaText(Vexmo::FromCp1252(line)));
  }
}

double Reference(const QString& returns, const QString& covered) {
  QElapsedTimer t;
  t.start();
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  db.startTransaction();
  const QStringList months = {"JTD", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  QStringList cols = {"Id", "Counter", "RGuid", "ImportID", "Control", "FirstName",
                      "MiddleInitial", "LastName", "Suffix", "NameControl", "TINType", "TIN",
                      "Street", "Street2", "City", "State", "Zip", "ZipExt", "DeliveryPoint",
                      "Foreign", "ForeignCity", "ForeignState", "ForeignPostalCode", "CountryCode",
                      "OriginOfPolicy", "SHOPID"};
  cols += months;
  cols << "Printed" << "Email" << "Summary" << "Mag" << "Void" << "Corrected";
  QStringList marks;
  for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?%1").arg(i + 1);
  for (QString& c : cols) c = QLatin1Char('"') + c + QLatin1Char('"');
  fvdb::Statement ins = db.prepare(QStringLiteral("INSERT INTO {T5BMREF} (") + cols.join(',') +
                                   QStringLiteral(") VALUES (") + marks.join(',') +
                                   QStringLiteral(")"));
  EachLine(returns, [&](const QStringList& f) {
    QVariantMap v;
    int k = 0;
    auto put = [&](const QVariant& x) { v.insert(QString::number(++k), x); };
    put(QStringLiteral("REF"));
    put(db.nextAutoInc(QStringLiteral("T5BMREF")));
    put(QUuid::createUuid().toString(QUuid::WithoutBraces));
    for (int i = 0; i <= 6; ++i) put(f.at(i).trimmed());
    put(QStringLiteral("SSN"));
    put(f.at(7).trimmed());
    for (int i = 9; i <= 20; ++i) put(i == 16 ? QVariant(f.at(i) == QLatin1String("X")) : QVariant(f.at(i).trimmed()));
    put(f.at(21).trimmed().toUpper().left(1));
    put(f.at(22).trimmed());
    for (int m = 0; m < 13; ++m) put(f.at(23 + m) == QLatin1String("X"));
    put(f.at(36) == QLatin1String("X"));
    put(f.at(37).trimmed());
    put(true);
    put(true);
    put(false);
    put(false);
    ins.rebind(v);
    ins.step();
  });
  fvdb::Statement find = db.prepare(
      QStringLiteral("SELECT RGuid FROM {T5BMREF} WHERE ImportID = :i COLLATE NOCASE"),
      {{"i", QString()}});
  QStringList dcols = {"RGuid", "FirstName", "MiddleInitial", "LastName", "Suffix", "NameControl",
                       "TIN"};
  dcols += months;
  QStringList dmarks;
  for (int i = 0; i < dcols.size(); ++i) dmarks << QStringLiteral("?%1").arg(i + 1);
  for (QString& c : dcols) c = QLatin1Char('"') + c + QLatin1Char('"');
  fvdb::Statement dins = db.prepare(QStringLiteral("INSERT INTO {T5BDREF} (") + dcols.join(',') +
                                    QStringLiteral(") VALUES (") + dmarks.join(',') +
                                    QStringLiteral(")"));
  EachLine(covered, [&](const QStringList& f) {
    find.rebind({{"i", f.at(0).trimmed()}});
    if (!find.step()) return;
    QVariantMap v;
    int k = 0;
    auto put = [&](const QVariant& x) { v.insert(QString::number(++k), x); };
    put(find.value(0));
    find.reset();
    for (int i = 1; i <= 6; ++i) put(f.at(i).trimmed());
    for (int m = 0; m < 13; ++m) put(f.at(8 + m) == QLatin1String("X"));
    dins.rebind(v);
    dins.step();
  });
  db.commit();
  return window_bench::Seconds(t);
}

int Count(const QString& table) {
  return FVDM->ZADOVeroDoreBase.selectValue(QStringLiteral("SELECT COUNT(*) FROM {") + table +
                                            QStringLiteral("}"))
      .toInt();
}

}  // namespace aca_import_bench

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  for (const int n : window_bench::Sizes(argc, argv)) {
    window_bench::Run run;
    Tfv1095B::Register();
    const QString returns = run.dir.path() + QStringLiteral("/returns.txt");
    const QString covered = run.dir.path() + QStringLiteral("/covered.txt");
    aca_import_bench::WriteFiles(returns, covered, n);
    if (!FVDM->EnsureFormTable(QStringLiteral("T5BM"), QStringLiteral("REF")) ||
        !FVDM->EnsureFormTable(QStringLiteral("T5BD"), QStringLiteral("REF")) ||
        !FVDM->EnsureFormTable(QStringLiteral("T5BM"), QStringLiteral("ABC")) ||
        !FVDM->EnsureFormTable(QStringLiteral("T5BD"), QStringLiteral("ABC")))
      return 1;
    // The reference's memory growth too: what the engine's page cache keeps of the rows written.
    window_bench::ResetPeak();
    const double referenceBefore = window_bench::Megabytes("VmRSS:");
    const double reference = aca_import_bench::Reference(returns, covered);
    const double referenceGrowth = window_bench::Megabytes("VmHWM:") - referenceBefore;
    fvMain->OpenFormWindow(fi1095B);
    QCoreApplication::processEvents();
    if (!fv1095B) return 1;
    fv1095B->FormActivate();
    window_bench::ResetPeak();
    const double before = window_bench::Megabytes("VmRSS:");
    QElapsedTimer t;
    t.start();
    const bool ok1 = aca_import_bench::WindowImport(run, *fv1095B, "muMainFileImportReturns",
                                                    returns, false);
    const double oursReturns = window_bench::Seconds(t);
    QElapsedTimer t2;
    t2.start();
    const bool ok2 = aca_import_bench::WindowImport(
        run, *fv1095B, "muMainFileImportCoveredIndividuals", covered, true);
    const double oursCovered = window_bench::Seconds(t2);
    const double peak = window_bench::Megabytes("VmHWM:");
    const QByteArray label = "1095-B text imports (" + QByteArray::number(n) + " returns, " +
                             QByteArray::number(4 * n) + " covered individuals)";
    window_bench::Report(label.constData(), oursReturns + oursCovered, reference);
    std::printf("  %s: returns %.3f s, covered individuals %.3f s; stored %d and %d (reference %d "
                "and %d)%s; memory %.0f MB before, peak %.0f MB (+%.0f MB; the reference +%.0f MB)\n",
                label.constData(), oursReturns, oursCovered, aca_import_bench::Count("T5BMABC"),
                aca_import_bench::Count("T5BDABC"), aca_import_bench::Count("T5BMREF"),
                aca_import_bench::Count("T5BDREF"), ok1 && ok2 ? "" : " (A QUESTION WENT OTHERWISE)",
                before, peak, peak - before, referenceGrowth);
    std::fflush(stdout);
    delete fv1095B.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  return 0;
}
