// Benchmark of the text import (run by hand, never by the tests): a 1099-MISC text file of N
// lines (or one of the form of "--form 1099-INT") imported through the form's window of the
// assembled program (File > Import > ASCII
// Text File..., every question answered), against the plainest same work in the same run and
// database: the file read line by line, each line split at its commas, its values converted and
// inserted with one prepared statement in one transaction, as the same return the window stores
// (client id, counter, new-return flags, create and update stamps, a Bulk TIN id looked up as
// free, a new record GUID). The run stops when the two tables differ in any stored column but
// those drawn or stamped. The figure of ours includes the menu item and the dialogs of the
// import (file, options, count question, two-pass window), each answered at once. Also the peak
// memory of the window's import, each size in a process of its own: the import runs in the caller's
// one transaction, and the engine keeps a bounded page cache and spills the rest under its rollback
// journal, so the memory it adds stays well under 100 MB at any size.
//
//   import_bench [--form 1099-INT] [returns ...]      defaults: 1099-MISC, 10000 100000
//
// What it must never do: touch a real program folder, or print a figure of an import that did
// not take every line.
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QUuid>
#include <cstdio>

#include "bench/BenchCommon.h"
#include "bench/window_bench.h"
#include "core/vexmo/Cp1252.h"
#include "core/vexmo/Files.h"
#include "core/vexmo/ImportLines.h"
#include "core/vexmo/Text.h"
#include "platform/db/file/FileConnection.h"
#include "taxchild/FormImports.h"

namespace import_bench_detail {

using fvbench::Megabytes;
using fvbench::ResetPeak;
double PeakMegabytes() { return Megabytes("VmHWM:"); }

int CountOf(fvdb::Database& db, const QString& table) {
  return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM {%1}").arg(table)).toInt();
}

// The window's import of `path`: the questions answered as a user would (take the payer's
// lines, yes, append).
bool WindowImport(fvbench::BenchProgram& p, fvform::TFormWindow& w, const QString& path) {
  auto& s = p.script();
  s.clear();
  s.answerDialog(
      QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
      QStringLiteral("QFileDialog"));
  s.answerDialog(QDialog::Accepted, {}, QStringLiteral("TfmASCImportDialog"));
  s.answer(fvui::DialogResult::Yes, QStringLiteral("record(s)"));
  s.answerDialog(QDialog::Accepted, {}, QStringLiteral("TfmTwoPass"));
  QAction* item = w.MenuItem(QStringLiteral("ASCII Text File..."));
  if (!item) return false;
  item->trigger();
  if (s.pending() != 0 || !s.failures().isEmpty()) {
    std::fprintf(stderr, "import: the questions went otherwise: %s\n",
                 qPrintable(s.failures().join(QStringLiteral("; "))));
    for (const fvui::PromptRecord& r : s.prompts())
      std::fprintf(stderr, "  asked: %s %s %s\n", qPrintable(r.dialogClass), qPrintable(r.caption),
                   qPrintable(r.text));
    return false;
  }
  return true;
}

// The plainest same work: line by line into the table of client `clientId`, storing the same
// return the window stores (its columns by their rules, the client id, a counter, the new-return
// flags, the create and update stamps, a Bulk TIN id no return of the table holds, a GUID), each
// value bound by its position in one prepared statement of the raw SQLite C API.
void RawImport(fvdb::Database& db, const QString& table, const QString& clientId,
               const QString& path) {
  const fvfiles::TFormFileTables* tables = fvfiles::FindFormFileTables(fvbench::Form().windowClass);
  if (!tables) return;
  const fvdb::layer::Resolved where = fvdb::layer::resolve(db, table);
  sqlite3* h = fvdb::file::handleOf(db);
  // The values every new return takes, whatever its line: 0/1 flags, texts and days.
  const QByteArray user = Vexmo::GetWindowsUserName().left(15).toUtf8();
  const double today = fvdb::dateToStored(QDate::currentDate());
  QStringList cols = {QStringLiteral("_part"),      QStringLiteral("Id"),
                      QStringLiteral("Counter"),    QStringLiteral("RGuid"),
                      QStringLiteral("BulkTinId"),  QStringLiteral("CreateDate"),
                      QStringLiteral("UpdateDate"), QStringLiteral("CorrectedG"),
                      QStringLiteral("CorrectedC"), QStringLiteral("Void"),
                      QStringLiteral("Summary"),    QStringLiteral("Mag"),
                      QStringLiteral("Apartment"),  QStringLiteral("BulkTinResult"),
                      QStringLiteral("CreateUser"), QStringLiteral("UpdateUser"),
                      QStringLiteral("CreateDay"),  QStringLiteral("UpdateDay")};
  const int firstColumn = int(cols.size()) + 1;
  QVector<fvfiles::TTextColumn> used;
  for (const fvfiles::TTextColumn& c : tables->TextImport.Columns) {
    cols << c.Field;
    used << c;
    if (!c.Field2.isEmpty()) cols << c.Field2;
  }
  QStringList quoted, marks;
  for (int i = 0; i < cols.size(); ++i) {
    quoted << QLatin1Char('"') + cols.at(i) + QLatin1Char('"');
    marks << QStringLiteral("?%1").arg(i + 1);
  }
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* taken = nullptr;
  const QByteArray insertSql =
      (QStringLiteral("INSERT INTO ") + where.physical + QStringLiteral(" (") + quoted.join(',') +
       QStringLiteral(") VALUES (") + marks.join(',') + QLatin1Char(')'))
          .toUtf8();
  const QByteArray takenSql =
      (QStringLiteral("SELECT 1 FROM ") + where.physical +
       QStringLiteral(" WHERE \"_part\" = ?1 AND \"BulkTinId\" = ?2 LIMIT 1"))
          .toUtf8();
  if (sqlite3_prepare_v2(h, insertSql.constData(), -1, &insert, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(h, takenSql.constData(), -1, &taken, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "reference: %s\n", sqlite3_errmsg(h));
    std::exit(1);
  }
  const QByteArray part = where.partition.toUtf8();
  const QByteArray id = clientId.toUtf8();
  auto text = [insert](int at, const QByteArray& v) {
    sqlite3_bind_text(insert, at, v.constData(), int(v.size()), SQLITE_TRANSIENT);
  };
  auto string = [&text](int at, const QString& v) { text(at, v.toUtf8()); };
  QRandomGenerator random(quint32(QDateTime::currentMSecsSinceEpoch()));
  const int offset = QDateTime::currentDateTime().offsetFromUtc();
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return;
  db.startTransaction();
  int counter = 0;
  while (!f.atEnd()) {
    const QString line = Vexmo::FromCp1252(f.readLine()).trimmed();
    if (line.isEmpty()) continue;
    const QStringList v = Vexmo::SplitCommaText(line);
    if (v.size() != tables->TextImport.ColumnCount || v.last() != clientId) continue;
    int bulk = 0;
    sqlite3_bind_text(taken, 1, part.constData(), int(part.size()), SQLITE_STATIC);
    do {
      bulk = int(random.bounded(9999999)) + 1;
      sqlite3_reset(taken);
      sqlite3_bind_int(taken, 2, bulk);
    } while (sqlite3_step(taken) == SQLITE_ROW);
    sqlite3_reset(taken);
    const double now = fvdb::dateTimeToStored(QDateTime::fromMSecsSinceEpoch(
        QDateTime::currentMSecsSinceEpoch(), Qt::OffsetFromUTC, offset));
    text(1, part);
    text(2, id);
    sqlite3_bind_int(insert, 3, ++counter);
    string(4, QUuid::createUuid().toString(QUuid::Id128).toUpper());
    sqlite3_bind_int(insert, 5, bulk);
    sqlite3_bind_double(insert, 6, now);
    sqlite3_bind_double(insert, 7, now);
    for (int at = 8; at <= 10; ++at) sqlite3_bind_int(insert, at, 0);
    for (int at = 11; at <= 12; ++at) sqlite3_bind_int(insert, at, 1);
    text(13, QByteArray(""));
    text(14, QByteArray(""));
    text(15, user);
    text(16, user);
    sqlite3_bind_double(insert, 17, today);
    sqlite3_bind_double(insert, 18, today);
    int at = firstColumn;
    for (const fvfiles::TTextColumn& c : used) {
      const QString& t = v.at(c.Column);
      switch (c.Rule) {
        case fvfiles::TTextRule::Added:
          sqlite3_bind_int64(insert, at++, fvdb::currencyToStored(t.toDouble()));
          break;
        case fvfiles::TTextRule::Flag:
          sqlite3_bind_int(insert, at++, t == QLatin1String("X") ? 1 : 0);
          break;
        case fvfiles::TTextRule::Zip:
          string(at++, t.left(5));
          string(at++, t.size() > 8 ? t.right(4) : QString());
          break;
        default:
          string(at++, t);
          break;
      }
    }
    if (sqlite3_step(insert) != SQLITE_DONE) {
      std::fprintf(stderr, "reference: %s\n", sqlite3_errmsg(h));
      std::exit(1);
    }
    sqlite3_reset(insert);
  }
  db.commit();
  sqlite3_finalize(insert);
  sqlite3_finalize(taken);
}

// The columns whose stored values differ between the returns of tables `a` and `b`, row by row
// in the order written; the values a run draws or stamps (GUID, Bulk TIN id, time stamps) are
// left out. Empty when the two imports stored the same returns.
QStringList DifferentColumns(fvdb::Database& db, const QString& a, const QString& b) {
  static const QStringList drawn = {QStringLiteral("RGuid"), QStringLiteral("BulkTinId"),
                                    QStringLiteral("CreateDate"), QStringLiteral("UpdateDate")};
  QStringList out;
  // Both imports write their rows one after another: row k of one is row k of the other.
  const qint64 shift =
      db.selectValue(QStringLiteral("SELECT MIN(_rid) FROM {%1}").arg(b)).toLongLong() -
      db.selectValue(QStringLiteral("SELECT MIN(_rid) FROM {%1}").arg(a)).toLongLong();
  for (const fvdb::FieldDef& f : db.tableDef(a).fields) {
    if (drawn.contains(f.name, Qt::CaseInsensitive)) continue;
    const QString sql = QStringLiteral(
                            "SELECT COUNT(*) FROM {%2} x JOIN {%3} y ON y._rid = x._rid + :shift "
                            "WHERE x.\"%1\" IS NOT y.\"%1\"")
                            .arg(f.name, a, b);
    const int differ = db.selectValue(sql, {{QStringLiteral("shift"), shift}}).toInt();
    if (differ > 0) {
      const QVariant one = db.selectValue(
          QStringLiteral("SELECT \"%1\" FROM {%2} ORDER BY _rid LIMIT 1").arg(f.name, a));
      const QVariant two = db.selectValue(
          QStringLiteral("SELECT \"%1\" FROM {%2} ORDER BY _rid LIMIT 1").arg(f.name, b));
      out << QStringLiteral("%1 (%2 rows; first: %3 / %4)")
                 .arg(f.name, QString::number(differ), one.toString(), two.toString());
    }
  }
  return out;
}

}  // namespace import_bench_detail

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("FV2015"));
  namespace d = import_bench_detail;
  const fvbench::BenchForm& form = fvbench::TakeFormOption(argc, argv);
  if (argc < 2 || QByteArray(argv[1]) != "--one") {
    std::printf("# %s\n", qPrintable(form.name));
    std::fflush(stdout);
  }
  // Each size in a process of its own, so that the memory the import adds is its own.
  return window_bench::EachInItsOwnProcess(
      argc, argv, {QStringLiteral("import")}, [&](int n, const QString&) {
        fvbench::BenchProgram p;
        if (!p.started()) {
          std::fprintf(stderr, "the program did not start\n");
          return 1;
        }
        p.SelectPayer();
        p.EnsureTable(form.row);
        const QString prefix = form.prefix();
        const QString path = p.folder() + QStringLiteral("/import.txt");
        {
          QFile f(path);
          if (!f.open(QIODevice::WriteOnly)) return 1;
          f.write(form.textFile(n));
        }
        fvform::TFormWindow* w = p.OpenForm(form.row);
        if (!w) {
          std::fprintf(stderr, "the %s window did not open\n", qPrintable(form.name));
          return 1;
        }
        d::ResetPeak();
        const double before = d::PeakMegabytes();
        bool ok = false;
        const double ours = fvbench::Seconds([&] { ok = d::WindowImport(p, *w, path); });
        const double peak = d::PeakMegabytes();
        const int imported = d::CountOf(p.db(), prefix + fvbench::kPayer);
        fvbench::BenchProgram::CloseForms();
        if (!ok || imported != n) {
          std::fprintf(stderr, "the window imported %d of %d returns\n", imported, n);
          return 1;
        }
        const QString ref = QStringLiteral("REF");
        p.db().createClientTable(prefix, ref, p.db().tableDef(prefix + fvbench::kPayer));
        d::ResetPeak();
        const double referenceBefore = d::Megabytes("VmRSS:");
        const double reference =
            fvbench::Seconds([&] { d::RawImport(p.db(), prefix + ref, fvbench::kPayer, path); });
        const double referenceGrowth = d::PeakMegabytes() - referenceBefore;
        if (d::CountOf(p.db(), prefix + ref) != n) {
          std::fprintf(stderr, "the reference imported %d of %d returns\n",
                       d::CountOf(p.db(), prefix + ref), n);
          return 1;
        }
        const QStringList differ =
            d::DifferentColumns(p.db(), prefix + fvbench::kPayer, prefix + ref);
        if (!differ.isEmpty()) {
          std::fprintf(stderr, "the reference stored other values than the window: %s\n",
                       qPrintable(differ.join(QStringLiteral("; "))));
          return 1;
        }
        fvbench::PrintLine(QStringLiteral("text import, %1 returns").arg(n), ours, reference);
        std::printf(
            "  text import, %d returns: file %.1f MB, peak memory %.0f MB (%.0f MB before, "
            "+%.0f MB; the reference +%.0f MB)\n",
            n, double(QFileInfo(path).size()) / 1e6, peak, before, peak - before, referenceGrowth);
        std::fflush(stdout);
        return 0;
      });
}
