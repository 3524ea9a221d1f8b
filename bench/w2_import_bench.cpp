// Benchmark of the W-2 text import (run by hand, never by the tests): a file of N employees (63
// comma-separated fields a line: name, address, SSN, boxes 1 to 11, a box 12 code, box 14, a
// state line and on every third line a locality) imported through File > Import > "ASCII Text
// File..." of the W-2 window of the assembled program, every question answered at once, once
// appending and once rolling up, against the plainest same work in the same run: the file read
// line by line, each line split at its commas, its values bound with plain binds to one prepared
// insert into a copy of the program's own W-2 table and indexes, in one transaction (rolling up:
// also one prepared look-up of the SSN on the table's TIN index per line). The reference's rows
// are compared with the program's after the clocks stop. Also the memory growth of the import.
//   W-2 text import, append (<n> returns): ours=<s> s reference=<s> s ratio=<ours/reference>
//
//   w2_import_bench [returns ...]      defaults: 10000 100000
#include <sqlite3.h>

#include <cmath>

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QUuid>

#include "core/vexmo/Cp1252.h"
#include "core/vexmo/Text.h"
#include "forms/w2/fmW2.h"
#include "taxchild/ImportDialogs.h"
#include "window_bench.h"

namespace w2_import_bench {

const char* const kFirst[] = {"ANN", "BOB", "CARL", "DANA", "EVE", "FRANK", "GINA", "HAL"};
const char* const kLast[] = {"SMITH", "JONES", "BROWN", "LEE", "DIAZ", "WHITE", "KING"};

// The amount fields of a line.
constexpr int kAmounts[] = {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 32, 34, 36,
                            44, 45, 46, 47, 51, 52, 53, 54};

void WriteFile(const QString& path, int n) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) std::exit(1);
  QByteArray out;
  for (int i = 0; i < n; ++i) {
    QList<QByteArray> v(63);
    for (int a : kAmounts) v[a] = "0";
    v[1] = kFirst[i % 8];
    v[3] = QByteArray(kLast[i % 7]) + QByteArray::number(i % 97);
    v[6] = QByteArray::number(i % 9000 + 1) + " MAIN ST";
    v[8] = "SPRINGFIELD";
    v[9] = "IL";
    v[10] = "62701";
    v[18] = QByteArray::number(100000000 + i);
    v[19] = QByteArray::number(20000 + i % 50000) + ".25";
    v[20] = QByteArray::number(2000 + i % 5000) + ".10";
    v[21] = v[19];
    v[22] = QByteArray::number(1240 + i % 3000) + ".50";
    v[23] = v[19];
    v[24] = QByteArray::number(290 + i % 700) + ".75";
    v[29] = "D";
    v[30] = QByteArray::number(500 + i % 900);
    v[40] = "SDI " + QByteArray::number(i % 300);
    v[43] = "IL";
    v[44] = v[19];
    v[45] = QByteArray::number(700 + i % 800) + ".20";
    if (i % 3 == 0) {
      v[46] = v[19];
      v[47] = QByteArray::number(100 + i % 200);
      v[48] = "CHICAGO";
    }
    v[60] = "E" + QByteArray::number(i);
    out += v.join(',') + "\r\n";
    if (out.size() > (1 << 20)) {
      f.write(out);
      out.clear();
    }
  }
  f.write(out);
}

// The import through the window's menu item; false when a question went otherwise.
bool WindowImport(window_bench::Run& run, TfvW2& w, const QString& path, bool rollup) {
  window_bench::AnswerFileAndCount(run.script, path);
  run.script.answerDialog(
      QDialog::Accepted,
      [rollup](QDialog& d) {
        (rollup ? static_cast<TfmTwoPass&>(d).rbRollup : static_cast<TfmTwoPass&>(d).rbAppend)
            ->setChecked(true);
      },
      QStringLiteral("TfmTwoPass"));
  return window_bench::RunAnswered(run.script, w.MenuItem(QStringLiteral("ASCII Text File...")));
}

// The columns the reference writes, in the order of its binds.
const char* const kColumns[] = {
    "Id", "Counter", "RGuid", "BulkTinId", "BulkTinResult", "Control", "FirstName",
    "MiddleInitial", "LastName", "Suffix", "Street", "Street2", "City", "State", "Zip", "ZipExt",
    "DeliveryPoint", "Foreign", "ForeignState", "ForeignPostalCode", "CountryCode", "AppliedFor",
    "TIN", "TINType", "PaymentEntity", "NSF", "Printed", "EmployeeId", "Email", "Void", "Reissue",
    "Corrected", "Summary", "Mag", "StatutoryEmployee", "RetirementPlan", "ThirdPartySickPay",
    "Wages", "Federal", "SSWages", "SSTax", "MDWages", "MDTax", "SSTips", "AllTips", "DepCare",
    "Nonqual", "B12Code1", "B12Amt1", "B14Line1", "State1", "State1Wages", "State1Tax", "Local1",
    "Local1Type", "Local1Wages", "Local1Tax", "CreateDate", "CreateUser", "CreateDay",
    "UpdateDate", "UpdateUser", "UpdateDay"};

// Reads the file, splits and inserts each line; rolling up, looks each SSN up first.
double Reference(const QString& path, const QString& table, bool rollup) {
  QElapsedTimer t;
  t.start();
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  QStringList cols;
  for (const char* c : kColumns) cols << QLatin1String(c);
  db.startTransaction();
  window_bench::PlainInsert insert(db, table, cols);
  fvdb::Statement find = db.prepare(QStringLiteral("SELECT rowid FROM {") + table +
                                        QStringLiteral("} WHERE TIN = ?1 COLLATE NOCASE LIMIT 1"),
                                    {{QStringLiteral("1"), QString()}});
  fvdb::Statement& st = insert.statement();
  const int ssnAt = find.parameterIndex(QStringLiteral("?1"));
  const QByteArray user = qgetenv("USER").left(15);
  const QByteArray client = table.mid(4).toLatin1();
  const QDateTime now = QDateTime::currentDateTime();
  const double stamp = fvdb::daysFromDateTime(now);
  const double day = std::floor(stamp);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) std::exit(1);
  QByteArray line;
  QStringList f;
  QByteArray text[63];
  while (!(line = file.readLine()).isEmpty()) {
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    if (line.isEmpty()) continue;
    f.clear();
    Vexmo::SplitCommaText(Vexmo::FromCp1252(line), f);
    for (int i = 0; i < 63; ++i) text[i] = f.at(i).trimmed().toUtf8();
    const QByteArray ssn = QString(f.at(18)).remove(QLatin1Char(' ')).toUtf8();
    if (rollup) {
      find.reset();
      find.bindText(ssnAt, ssn);
      if (find.step()) continue;  // (never: every SSN is new)
    }
    int k = 0;
    auto txt = [&](const QByteArray& v) {
      st.bindText(insert.Bind(++k), v);
    };
    auto num = [&](qint64 v) { st.bindInt64(insert.Bind(++k), v); };
    auto money = [&](int field) {
      num(fvdb::Currency::parse(QString::fromUtf8(text[field])).value_or(fvdb::Currency()).stored());
    };
    auto flag = [&](int field) { num(text[field] == "X"); };
    txt(client);
    num(db.nextAutoInc(table));
    txt(QUuid::createUuid().toByteArray(QUuid::Id128).toUpper());
    num(int(QRandomGenerator::global()->bounded(9999999)) + 1);
    txt(QByteArray());
    txt(text[0].toUpper());
    txt(text[1]);
    txt(text[2].left(1).toUpper());
    txt(text[3]);
    txt(text[4]);
    for (int i = 6; i <= 12; ++i) txt(i == 9 ? text[i].toUpper() : text[i]);
    flag(13);
    txt(text[14]);
    txt(text[15].toUpper());
    txt(text[16].toUpper());
    flag(17);
    txt(ssn);
    txt("SSN");
    txt(text[57].toUpper());
    flag(58);
    flag(59);
    txt(text[60].toUpper());
    txt(text[61]);
    for (int i = 0; i < 3; ++i) num(0);  // Void, Reissue, Corrected
    num(1);
    num(1);  // Summary, Mag
    for (int i : {37, 38, 39}) flag(i);
    for (int i = 19; i <= 28; ++i) money(i);
    txt(text[29]);
    money(30);
    txt(text[40]);
    txt(text[43].left(2).toUpper());
    money(44);
    money(45);
    txt(text[48].left(7));
    txt(text[48].isEmpty() ? QByteArray() : QByteArray("D"));
    money(46);
    money(47);
    for (int i = 0; i < 2; ++i) {
      st.bindDouble(insert.Bind(++k), stamp);
      txt(user);
      st.bindDouble(insert.Bind(++k), day);
    }
    insert.Step();
  }
  db.commit();
  return window_bench::Seconds(t);
}

// The columns both sides must hold alike, row by row.
QStringList Rows(const QString& table) {
  return window_bench::TableRows(
      QStringLiteral("FirstName, LastName, Street, City, State, Zip, TIN, TINType, Wages, "
                     "Federal, SSWages, SSTax, MDWages, MDTax, B12Code1, B12Amt1, B14Line1, "
                     "State1, State1Wages, State1Tax, Local1, Local1Type, Local1Wages, Local1Tax, "
                     "EmployeeId, Summary, Mag, Void"),
      table);
}

}  // namespace w2_import_bench

// One size and mode in this process (a fresh process each, so that its memory growth is its own).
int RunOne(int n, bool rollup) {
  window_bench::Run run;
  TfvW2::Register();
  const QString path = run.dir.path() + QStringLiteral("/W2.TXT");
  w2_import_bench::WriteFile(path, n);
  if (!FVDM->EnsureFormTable(QStringLiteral("T0W2"), QStringLiteral("REF")) ||
      !FVDM->EnsureFormTable(QStringLiteral("T0W2"), QStringLiteral("ABC")))
    return 1;
  double seconds = 0;
  const window_bench::Measure reference = window_bench::Measured([&] {
    seconds = w2_import_bench::Reference(path, QStringLiteral("T0W2REF"), rollup);
  });
  fvMain->OpenFormWindow(fiW2);
  QCoreApplication::processEvents();
  if (!fvW2) return 1;
  fvW2->FormActivate();
  bool ok = false;
  const window_bench::Measure ours =
      window_bench::Measured([&] { ok = w2_import_bench::WindowImport(run, *fvW2, path, rollup); });
  window_bench::ReportRows(QByteArray("W-2 text import, ") + (rollup ? "roll-up" : "append") +
                               " (" + QByteArray::number(n) + " returns)",
                           ours, {seconds, reference.before, reference.peak},
                           w2_import_bench::Rows(QStringLiteral("T0W2ABC")),
                           w2_import_bench::Rows(QStringLiteral("T0W2REF")), ok);
  delete fvW2.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return 0;
}

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return window_bench::EachInItsOwnProcess(
      argc, argv, {QStringLiteral("append"), QStringLiteral("rollup")},
      [](int n, const QString& mode) { return RunOne(n, mode == QLatin1String("rollup")); });
}
