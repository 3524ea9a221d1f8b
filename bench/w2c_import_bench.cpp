// Benchmark of the W-2c text import (run by hand, never by the tests): a file of N corrections
// (98 comma-separated fields a line: the year, the employee's names and address, the SSN, then
// the previous and the correct boxes) imported through File > Import > "ASCII Text File..." of
// the W-2c window of the assembled program, every question answered at once, against the
// plainest same work in the same run: the file read line by line, each line split at its
// commas, its values bound with plain binds to one prepared insert into a copy of the program's
// own W-2c table and indexes, in one transaction. The reference's rows are compared with the
// program's after the clocks stop. Also the memory growth of the import (each size in a process
// of its own).
//   W-2c text import (<n> returns): ours=<s> s reference=<s> s ratio=<ours/reference>
//
//   w2c_import_bench [returns ...]      defaults: 10000 100000
#include <sqlite3.h>

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QRandomGenerator>
#include <QUuid>
#include <cmath>
#include <vector>

#include "core/vexmo/Cp1252.h"
#include "core/vexmo/Text.h"
#include "forms/w2c/fmW2C.h"
#include "window_bench.h"

namespace w2c_import_bench {

enum Kind { Text, Flag, Amount };
struct Column {
  int field;
  QString name;
  Kind kind;
};

// The columns of a line, typed from the import file's layout: texts 1-17 and 19, the foreign
// flag 14, then each side (previous "P" from 20, correct "C" from 59): three flags, boxes 1-8,
// box 9 (not stored), 10, 11, four box 12 codes and amounts, three box 14 lines, two state lines.
std::vector<Column> Columns() {
  std::vector<Column> out;
  const char* texts[] = {"FirstName", "PFirstName", "MiddleInitial", "PMiddleInitial",
                         "LastName", "PLastName", "Suffix", "Street", "Street2", "City", "State",
                         "Zip", "ZipExt"};
  for (int i = 0; i < 13; ++i) out.push_back({i + 1, QLatin1String(texts[i]), Text});
  out.push_back({14, QStringLiteral("Foreign"), Flag});
  out.push_back({15, QStringLiteral("ForeignState"), Text});
  out.push_back({16, QStringLiteral("ForeignPostalCode"), Text});
  out.push_back({17, QStringLiteral("CountryCode"), Text});
  out.push_back({19, QStringLiteral("IncorrectSSN"), Text});
  for (const auto& [side, first] : {std::pair<const char*, int>{"P", 20}, {"C", 59}}) {
    const QString p = QLatin1String(side);
    int at = first;
    for (const char* f : {"STA", "RET", "TPS"}) out.push_back({at++, p + QLatin1String(f), Flag});
    for (const char* f :
         {"Wages", "Federal", "SSWages", "SSTax", "MDWages", "MDTax", "SSTips", "AllTips"})
      out.push_back({at++, p + QLatin1String(f), Amount});
    ++at;
    for (const char* f : {"DepCare", "Nonqual"}) out.push_back({at++, p + QLatin1String(f), Amount});
    for (int i = 1; i <= 4; ++i) {
      out.push_back({at++, p + QStringLiteral("B12Code%1").arg(i), Text});
      out.push_back({at++, p + QStringLiteral("B12Amt%1").arg(i), Amount});
    }
    for (int i = 1; i <= 3; ++i) out.push_back({at++, p + QStringLiteral("B14Line%1").arg(i), Text});
    for (int l = 1; l <= 2; ++l) {
      const QString n = QString::number(l);
      out.push_back({at++, p + QStringLiteral("State") + n, Text});
      out.push_back({at++, p + QStringLiteral("State") + n + QStringLiteral("ID"), Text});
      out.push_back({at++, p + QStringLiteral("State") + n + QStringLiteral("Wages"), Amount});
      out.push_back({at++, p + QStringLiteral("State") + n + QStringLiteral("Tax"), Amount});
      out.push_back({at++, p + QStringLiteral("Local") + n, Text});
      out.push_back({at++, p + QStringLiteral("Local") + n + QStringLiteral("Wages"), Amount});
      out.push_back({at++, p + QStringLiteral("Local") + n + QStringLiteral("Tax"), Amount});
    }
  }
  return out;
}

void WriteFile(const QString& path, int n) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) std::exit(1);
  const std::vector<Column> columns = Columns();
  QByteArray out;
  for (int i = 0; i < n; ++i) {
    QList<QByteArray> v(98);
    for (const Column& c : columns)
      if (c.kind == Amount) v[c.field] = "0";
    v[0] = "2014";
    v[1] = "ANN";
    v[5] = "LEE" + QByteArray::number(i % 97);
    v[8] = QByteArray::number(i % 9000 + 1) + " MAIN ST";
    v[10] = "SPRINGFIELD";
    v[11] = "IL";
    v[12] = "62701";
    v[18] = QByteArray::number(100000000 + i);
    v[23] = QByteArray::number(20000 + i % 50000) + ".25";  // previous box 1
    v[62] = QByteArray::number(21000 + i % 50000) + ".25";  // correct box 1
    v[24] = QByteArray::number(2000 + i % 5000) + ".10";    // previous box 2
    v[63] = QByteArray::number(2100 + i % 5000) + ".10";    // correct box 2
    out += v.join(',') + "\r\n";
    if (out.size() > (1 << 20)) {
      f.write(out);
      out.clear();
    }
  }
  f.write(out);
}

bool WindowImport(window_bench::Run& run, TfvW2C& w, const QString& path) {
  window_bench::AnswerFileAndCount(run.script, path);
  return window_bench::RunAnswered(run.script, w.MenuItem(QStringLiteral("ASCII Text File...")));
}

double Reference(const QString& path, const QString& table) {
  QElapsedTimer t;
  t.start();
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  const std::vector<Column> columns = Columns();
  QStringList cols = {"Id", "Counter", "RGuid", "BulkTinId", "BulkTinResult", "Void", "Printed",
                      "Summary", "Mag", "Year", "SSN", "CreateDate", "CreateUser", "CreateDay",
                      "UpdateDate", "UpdateUser", "UpdateDay"};
  for (const Column& c : columns) cols << c.name;
  db.startTransaction();
  window_bench::PlainInsert insert(db, table, cols);
  fvdb::Statement& st = insert.statement();
  const QByteArray user = qgetenv("USER").left(15);
  const QByteArray client = table.mid(4).toLatin1();
  const double stamp = fvdb::daysFromDateTime(QDateTime::currentDateTime());
  const double day = std::floor(stamp);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) std::exit(1);
  QByteArray line;
  QStringList f;
  std::vector<QByteArray> keep;  // the texts of a line, alive until it is stepped
  while (!(line = file.readLine()).isEmpty()) {
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    if (line.isEmpty()) continue;
    f.clear();
    Vexmo::SplitCommaText(Vexmo::FromCp1252(line), f);
    keep.clear();
    int k = 0;
    auto txt = [&](QByteArray v) {
      keep.push_back(std::move(v));
      st.bindText(insert.Bind(++k), keep.back());
    };
    auto num = [&](qint64 v) { st.bindInt64(insert.Bind(++k), v); };
    txt(client);
    num(db.nextAutoInc(table));
    txt(QUuid::createUuid().toByteArray(QUuid::Id128).toUpper());
    num(int(QRandomGenerator::global()->bounded(9999999)) + 1);
    txt(QByteArray());
    num(0);
    num(0);
    num(1);
    num(1);
    num(f.at(0).toInt());
    txt(QString(f.at(18)).remove(QLatin1Char(' ')).toUtf8());
    for (int i = 0; i < 2; ++i) {
      st.bindDouble(insert.Bind(++k), stamp);
      txt(user);
      st.bindDouble(insert.Bind(++k), day);
    }
    for (const Column& c : columns) {
      const QString& v = f.at(c.field);
      switch (c.kind) {
        case Text:
          txt(v.toUtf8());
          break;
        case Flag:
          num(!v.isEmpty());
          break;
        case Amount:
          num(fvdb::Currency::parse(v.trimmed()).value_or(fvdb::Currency()).stored());
          break;
      }
    }
    insert.Step();
  }
  db.commit();
  return window_bench::Seconds(t);
}

QStringList Rows(const QString& table) {
  return window_bench::TableRows(
      QStringLiteral("Year, SSN, FirstName, LastName, Street, City, State, Zip, PWages, CWages, "
                     "PFederal, CFederal, PSSWages, CSSWages, Summary, Mag, Void"),
      table);
}

int RunOne(int n) {
  window_bench::Run run;
  TfvW2C::Register();
  const QString path = run.dir.path() + QStringLiteral("/W2C.TXT");
  WriteFile(path, n);
  if (!FVDM->EnsureFormTable(QStringLiteral("TW2C"), QStringLiteral("REF")) ||
      !FVDM->EnsureFormTable(QStringLiteral("TW2C"), QStringLiteral("ABC")))
    return 1;
  double seconds = 0;
  const window_bench::Measure reference =
      window_bench::Measured([&] { seconds = Reference(path, QStringLiteral("TW2CREF")); });
  fvMain->OpenFormWindow(fiW2C);
  QCoreApplication::processEvents();
  if (!fvW2C) return 1;
  fvW2C->FormActivate();
  bool ok = false;
  const window_bench::Measure ours = window_bench::Measured([&] { ok = WindowImport(run, *fvW2C, path); });
  window_bench::ReportRows("W-2c text import (" + QByteArray::number(n) + " returns)", ours,
                           {seconds, reference.before, reference.peak},
                           Rows(QStringLiteral("TW2CABC")), Rows(QStringLiteral("TW2CREF")), ok);
  delete fvW2C.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return 0;
}

}  // namespace w2c_import_bench

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return window_bench::EachInItsOwnProcess(
      argc, argv, {QStringLiteral("run")},
      [](int n, const QString&) { return w2c_import_bench::RunOne(n); });
}
