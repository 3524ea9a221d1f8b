// Benchmark of the 1095 text imports (run by hand, never by the tests): a return file of N lines
// (File > Import > "Responsible Individuals..." of the 1095-B window, the employees' file of the
// 1095-C window) and a covered-individual file of 4N lines (File > Import > "Covered
// Individuals...", each line naming its return by import id) imported through the window of the
// assembled program, every question answered at once, against the plainest same work in the same
// run: each file read line by line, each line split at its commas and inserted with one prepared
// statement in one transaction, each value bound by position on the raw C API (a 1095-C employee
// share converted to its stored amount; a covered individual's return found by one prepared
// look-up on the returns' import-id index). Also the memory growth of the window's imports and of
// the reference (the engine's page cache keeps the pages both write).
//
//   aca_import_bench [B|C] [returns ...]      defaults: B, 10000 100000
#include <sqlite3.h>

#include "platform/db/file/FileConnection.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QUuid>
#include <cstring>

#include "core/vexmo/Cp1252.h"
#include "core/vexmo/Text.h"
#include "forms/1095b/fm1095B.h"
#include "forms/1095c/fm1095C.h"
#include "window_bench.h"

namespace aca_import_bench {

// The form of a run: 1095-B (responsible individuals) or 1095-C (employees).
struct Form {
  bool c = false;
  QString Master() const { return c ? QStringLiteral("T5CM") : QStringLiteral("T5BM"); }
  QString Detail() const { return c ? QStringLiteral("T5CD") : QStringLiteral("T5BD"); }
};

void WriteFiles(Form form, const QString& returns, const QString& covered, int n) {
  QFile r(returns), c(covered);
  if (!r.open(QIODevice::WriteOnly) || !c.open(QIODevice::WriteOnly)) std::exit(1);
  for (int i = 0; i < n; ++i) {
    QByteArray line;
    if (form.c) {
      // ImportID, Control, employee id, names, SSN, address (12), plan start, self-insured,
      // offer code, share and safe harbor for all 12 months and each month, printed, e-mail,
      // client id.
      line = "R" + QByteArray::number(i) + ",," + QByteArray::number(i % 100000) + ",ANN,,LEE" +
             QByteArray::number(i % 97) + ",,," + QByteArray::number(100000000 + i) + "," +
             QByteArray::number(i % 9000 + 1) + " MAIN ST,,SPRINGFIELD,IL,62701,,,,,,,,01,,1E," +
             QByteArray::number(50 + i % 50) + ".25,2C";
      for (int m = 1; m < 13; ++m) line += ",,0.00,";
      line += ",,,\r\n";
    } else {
      // ImportID, Control, names, SSN, birth date, address (12), origin, SHOP id, 13 months,
      // printed, e-mail, client id.
      line = "R" + QByteArray::number(i) + ",,ANN,,LEE" + QByteArray::number(i % 97) + ",,," +
             QByteArray::number(100000000 + i) + ",," + QByteArray::number(i % 9000 + 1) +
             " MAIN ST,,SPRINGFIELD,IL,62701,,,,,,,,C,,X,,,,,,,,,,,,,,,\r\n";
    }
    r.write(line);
    for (int k = 0; k < 4; ++k)
      c.write("R" + QByteArray::number(i) + ",KID,,LEE,,," +
              QByteArray::number(500000000 + i * 4 + k) + ",,X,,,,,,,,,,,,,\r\n");
  }
}

// The window's import through its menu item `objectName`.
bool WindowImport(window_bench::Run& run, fvform::TFormWindow& w, const char* objectName,
                  const QString& path) {
  window_bench::AnswerFileAndCount(run.script, path);
  run.script.answerDialog(QDialog::Accepted, {}, QStringLiteral("TfmTwoPass"));
  return window_bench::RunAnswered(run.script, w.findChild<QAction*>(QLatin1String(objectName)));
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

// A prepared statement of the raw C API on the physical table of `logical`, its client's part
// bound as ?1 (the statement's own values follow from ?2).
sqlite3_stmt* Prepare(fvdb::Database& db, const QString& text, const QString& logical) {
  const fvdb::layer::Resolved t = fvdb::layer::resolve(db, logical);
  sqlite3_stmt* st = nullptr;
  const QByteArray sql = QString(text).replace(QStringLiteral("{T}"), t.physical).toUtf8();
  if (sqlite3_prepare_v2(fvdb::file::handleOf(db), sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "reference: %s\n", sqlite3_errmsg(fvdb::file::handleOf(db)));
    std::exit(1);
  }
  const QByteArray part = t.partition.toUtf8();
  sqlite3_bind_text(st, 1, part.constData(), int(part.size()), SQLITE_TRANSIENT);
  return st;
}

// The plainest same work: each line's values bound by position into one prepared insert of the
// raw C API; a covered individual's return found by one prepared look-up on the import-id index.
double Reference(Form form, const QString& returns, const QString& covered) {
  QElapsedTimer t;
  t.start();
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  db.startTransaction();
  const QStringList months = {"JTD", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  QStringList cols = {"_part", "Id", "Counter", "RGuid", "ImportID", "Control"};
  if (form.c) cols << "EmployeeId";
  cols << "FirstName" << "MiddleInitial" << "LastName" << "Suffix" << "NameControl" << "TINType"
       << "TIN" << "Street" << "Street2" << "City" << "State" << "Zip" << "ZipExt"
       << "DeliveryPoint" << "Foreign" << "ForeignCity" << "ForeignState" << "ForeignPostalCode"
       << "CountryCode";
  if (form.c) {
    cols << "PlanStart" << "SelfInsured";
    for (const char* suffix : {"C", "P", "H"})
      for (const QString& m : months) cols << m + QLatin1String(suffix);
  } else {
    cols << "OriginOfPolicy" << "SHOPID";
    cols += months;
  }
  cols << "Printed" << "Email" << "Summary" << "Mag" << "Void" << "Corrected";
  QStringList marks;
  for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?%1").arg(i + 1);
  for (QString& c : cols) c = QLatin1Char('"') + c + QLatin1Char('"');
  const QString master = form.Master() + QStringLiteral("REF");
  sqlite3_stmt* ins = Prepare(db,
                              QStringLiteral("INSERT INTO {T} (") + cols.join(',') +
                                  QStringLiteral(") VALUES (") + marks.join(',') +
                                  QStringLiteral(")"),
                              master);
  auto text = [](sqlite3_stmt* st, int at, const QString& v) {
    const QByteArray b = v.toUtf8();
    sqlite3_bind_text(st, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
  };
  auto step = [&db](sqlite3_stmt* st) {
    if (sqlite3_step(st) != SQLITE_DONE) {
      std::fprintf(stderr, "reference: %s\n", sqlite3_errmsg(fvdb::file::handleOf(db)));
      std::exit(1);
    }
    sqlite3_reset(st);
  };
  EachLine(returns, [&](const QStringList& f) {
    int k = 1;  // ?1 is the part
    text(ins, ++k, QStringLiteral("REF"));
    sqlite3_bind_int64(ins, ++k, db.nextAutoInc(master));
    text(ins, ++k, QUuid::createUuid().toString(QUuid::WithoutBraces));
    const int tin = form.c ? 8 : 7;  // the employee id comes before the names of a 1095-C line
    for (int i = 0; i < tin; ++i) text(ins, ++k, f.at(i).trimmed());
    text(ins, ++k, QStringLiteral("SSN"));
    text(ins, ++k, f.at(tin).trimmed());
    for (int i = 9; i <= 20; ++i) {
      if (i == 16)
        sqlite3_bind_int(ins, ++k, f.at(i) == QLatin1String("X"));
      else
        text(ins, ++k, f.at(i).trimmed());
    }
    int printed = 36;
    if (form.c) {
      text(ins, ++k, f.at(21).trimmed());
      sqlite3_bind_int(ins, ++k, f.at(22) == QLatin1String("X"));
      for (int m = 0; m < 13; ++m) text(ins, ++k, f.at(23 + 3 * m).trimmed());
      for (int m = 0; m < 13; ++m)
        sqlite3_bind_int64(
            ins, ++k,
            fvdb::Currency::parse(f.at(24 + 3 * m).trimmed()).value_or(fvdb::Currency()).stored());
      for (int m = 0; m < 13; ++m) text(ins, ++k, f.at(25 + 3 * m).trimmed());
      printed = 62;
    } else {
      text(ins, ++k, f.at(21).trimmed().toUpper().left(1));
      text(ins, ++k, f.at(22).trimmed());
      for (int m = 0; m < 13; ++m) sqlite3_bind_int(ins, ++k, f.at(23 + m) == QLatin1String("X"));
    }
    sqlite3_bind_int(ins, ++k, f.at(printed) == QLatin1String("X"));
    text(ins, ++k, f.at(printed + 1).trimmed());
    for (const int flag : {1, 1, 0, 0}) sqlite3_bind_int(ins, ++k, flag);
    step(ins);
  });
  sqlite3_stmt* find = Prepare(
      db, QStringLiteral("SELECT RGuid FROM {T} WHERE _part = ?1 AND ImportID = ?2 COLLATE NOCASE"),
      master);
  QStringList dcols = {"_part", "RGuid", "FirstName", "MiddleInitial", "LastName", "Suffix",
                       "NameControl", "TIN"};
  dcols += months;
  QStringList dmarks;
  for (int i = 0; i < dcols.size(); ++i) dmarks << QStringLiteral("?%1").arg(i + 1);
  for (QString& c : dcols) c = QLatin1Char('"') + c + QLatin1Char('"');
  sqlite3_stmt* dins = Prepare(db,
                               QStringLiteral("INSERT INTO {T} (") + dcols.join(',') +
                                   QStringLiteral(") VALUES (") + dmarks.join(',') +
                                   QStringLiteral(")"),
                               form.Detail() + QStringLiteral("REF"));
  EachLine(covered, [&](const QStringList& f) {
    text(find, 2, f.at(0).trimmed());
    if (sqlite3_step(find) != SQLITE_ROW) {
      sqlite3_reset(find);
      return;
    }
    sqlite3_bind_text(dins, 2, reinterpret_cast<const char*>(sqlite3_column_text(find, 0)),
                      sqlite3_column_bytes(find, 0), SQLITE_TRANSIENT);
    sqlite3_reset(find);
    int k = 2;
    for (int i = 1; i <= 6; ++i) text(dins, ++k, f.at(i).trimmed());
    for (int m = 0; m < 13; ++m) sqlite3_bind_int(dins, ++k, f.at(8 + m) == QLatin1String("X"));
    step(dins);
  });
  db.commit();
  sqlite3_finalize(ins);
  sqlite3_finalize(find);
  sqlite3_finalize(dins);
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
  // The form's letter may come first; the sizes follow.
  aca_import_bench::Form form;
  int first = 0;
  if (argc > 1 && (QByteArray(argv[1]) == "C" || QByteArray(argv[1]) == "B")) {
    form.c = QByteArray(argv[1]) == "C";
    first = 1;
  }
  const QString master = form.Master(), detail = form.Detail();
  for (const int n : window_bench::Sizes(argc - first, argv + first)) {
    window_bench::Run run;
    Tfv1095B::Register();
    Tfv1095C::Register();
    const QString returns = run.dir.path() + QStringLiteral("/returns.txt");
    const QString covered = run.dir.path() + QStringLiteral("/covered.txt");
    aca_import_bench::WriteFiles(form, returns, covered, n);
    for (const QString& client : {QStringLiteral("REF"), QStringLiteral("ABC")})
      if (!FVDM->EnsureFormTable(master, client) || !FVDM->EnsureFormTable(detail, client))
        return 1;
    // The reference's memory growth too: what the engine's page cache keeps of the rows written.
    window_bench::ResetPeak();
    const double referenceBefore = window_bench::Megabytes("VmRSS:");
    const double reference = aca_import_bench::Reference(form, returns, covered);
    const double referenceGrowth = window_bench::Megabytes("VmHWM:") - referenceBefore;
    fvMain->OpenFormWindow(form.c ? fi1095C : fi1095B);
    QCoreApplication::processEvents();
    fvform::TFormWindow* w =
        form.c ? static_cast<fvform::TFormWindow*>(fv1095C.data()) : fv1095B.data();
    if (!w) return 1;
    w->FormActivate();
    window_bench::ResetPeak();
    const double before = window_bench::Megabytes("VmRSS:");
    QElapsedTimer t;
    t.start();
    const bool ok1 = aca_import_bench::WindowImport(run, *w, "muMainFileImportReturns", returns);
    const double oursReturns = window_bench::Seconds(t);
    QElapsedTimer t2;
    t2.start();
    const bool ok2 =
        aca_import_bench::WindowImport(run, *w, "muMainFileImportCoveredIndividuals", covered);
    const double oursCovered = window_bench::Seconds(t2);
    const double peak = window_bench::Megabytes("VmHWM:");
    const QByteArray label = QByteArray(form.c ? "1095-C" : "1095-B") + " text imports (" +
                             QByteArray::number(n) + " returns, " + QByteArray::number(4 * n) +
                             " covered individuals)";
    window_bench::Report(label.constData(), oursReturns + oursCovered, reference);
    std::printf("  %s: returns %.3f s, covered individuals %.3f s; stored %d and %d (reference %d "
                "and %d)%s; memory %.0f MB before, peak %.0f MB (+%.0f MB; the reference +%.0f MB)\n",
                label.constData(), oursReturns, oursCovered,
                aca_import_bench::Count(master + QStringLiteral("ABC")),
                aca_import_bench::Count(detail + QStringLiteral("ABC")),
                aca_import_bench::Count(master + QStringLiteral("REF")),
                aca_import_bench::Count(detail + QStringLiteral("REF")),
                ok1 && ok2 ? "" : " (A QUESTION WENT OTHERWISE)", before, peak, peak - before,
                referenceGrowth);
    std::fflush(stdout);
    delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  return 0;
}
