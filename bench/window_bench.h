// Shared set-up of the benchmarks of the form window's commands (run by hand, never by the
// tests): the program started in this process on a temporary program folder, client "ABC"
// active with a complete payer and transmitter, and N returns of the bench's form (1099-MISC,
// or the form of "--form") written straight into its table through the real schema; a
// prompter that answers the run's boxes; the opening of the window's File menu; a timer and
// the printed line
//   <measure>: ours=<s> s reference=<s> s ratio=<ours/reference>
//
// What it must never do: touch a real program folder or settings file, or wait for a person.
#pragma once

#include <sqlite3.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "bench/BenchCommon.h"
#include "core/fvdm/FVDMod.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "shell/Startup.h"

namespace window_bench {

inline double Seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

inline void Report(const char* measure, double ours, double reference) {
  std::printf("%s: ours=%.3f s reference=%.3f s ratio=%.2f\n", measure, ours, reference,
              reference > 0 ? ours / reference : 0.0);
  std::fflush(stdout);
}

// The program run, its folder and its prompter.
class Run {
 public:
  Run() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    script.setAcceptNotices(true);
    options.InstanceKey = QStringLiteral("FV window bench ") + QUuid::createUuid().toString();
    options.Main.ProgramFolder = dir.path() + QStringLiteral("/prog");
    options.Main.SettingsPath = dir.path() + QStringLiteral("/home/FORMVALE.ini");
    options.Main.ApplicationEntryFolders = {dir.path() + QStringLiteral("/entries")};
    options.Main.TrayCanShowBalloons = [] { return false; };
    options.Main.CapsLockOn = [] { return false; };
    QDir().mkpath(options.Main.ProgramFolder);
    if (fvbench::BeforeStart()) fvbench::BeforeStart()(options.Main.ProgramFolder);
    ::ActiveClientId.clear();
    run = std::make_unique<TProgramRun>(options);
    if (run->Start() != TProgramRun::Outcome::Started) {
      std::fprintf(stderr, "the program did not start\n");
      std::exit(1);
    }
    if (fvMain->Timer1) fvMain->Timer1->stop();
    fvdb::Table& client = FVDM->Client;
    if (!client.active()) client.open();
    client.setIndexName(QStringLiteral("CLIENT"));
    client.append();
    client.fieldByName(QStringLiteral("Id")).setAsString(QStringLiteral("ABC"));
    const std::pair<const char*, QVariant> payer[] = {
        {"Name1", "ACME CORP"},  {"TIN", "111111111"},
        {"TINType", "EIN"},      {"NameControl", "ACME"},
        {"TaxYear", "2015"},     {"Street1", "1 Factory Rd"},
        {"City", "Springfield"}, {"State", "IL"},
        {"Zip", "62701"},        {"TelephoneForQuestions", "(217) 555-0101"},
        {"CFSP", true}};
    for (const auto& [column, value] : payer)
      client.fieldByName(QLatin1String(column)).setValue(value);
    client.post();
    ::ActiveClientId = QStringLiteral("ABC");
    fvdb::Table& tr = FVDM->Transmitter;
    if (!tr.active()) tr.open();
    if (tr.recordCount() == 0)
      tr.append();
    else
      tr.edit();
    const std::pair<const char*, const char*> transmitter[] = {{"TIN", "999888777"},
                                                               {"TCC", "12ABC"},
                                                               {"Name1", "Transmitting Co"},
                                                               {"CompanyName1", "Transmitting Co"},
                                                               {"CompanyAddress", "5 Elm St"},
                                                               {"CompanyCity", "Peoria"},
                                                               {"CompanyState", "IL"},
                                                               {"CompanyZip", "61602"},
                                                               {"ContactName", "Pat Doe"},
                                                               {"ContactTelephone", "3095550100"},
                                                               {"ContactEmail", "pat@example.com"}};
    for (const auto& [column, value] : transmitter)
      tr.fieldByName(QLatin1String(column)).setAsString(QLatin1String(value));
    tr.post();
    // A state id for the payer in the states the returns use, as a bureau keeps them.
    fvdb::Database& db = FVDM->ZADOVeroDoreBase;
    for (const char* state : {"AZ", "CA", "IL"})
      db.execSql(QStringLiteral("INSERT INTO {CSID} (ClientID, State, StateID) VALUES "
                                "(:c, :s, :i)"),
                 {{"c", QStringLiteral("ABC")},
                  {"s", QLatin1String(state)},
                  {"i", QStringLiteral("ID-") + QLatin1String(state)}});
    fvbench::Form().registerWindow();
  }

  // N complete returns, a few void, most marked for e-filing, one or two states each.
  void AddReturns(int n) {
    const fvbench::BenchForm& form = fvbench::Form();
    fvdb::Database& db = FVDM->ZADOVeroDoreBase;
    const QString table = form.table(QStringLiteral("ABC"));
    if (!FVDM->EnsureFormTable(form.prefix(), QStringLiteral("ABC"))) std::exit(1);
    std::mt19937_64 rng(20151231);
    const char* states[] = {"AZ", "CA", "IL", ""};
    db.startTransaction();
    const QString& a1 = form.amounts.at(0);
    const QString& a2 = form.amounts.at(1);
    const QString& a3 = form.amounts.at(2);
    const QString income = form.stateIncome.isEmpty() ? QString() : form.stateIncome + ", ";
    const QString incomeMark = form.stateIncome.isEmpty() ? QString() : QStringLiteral(":Income, ");
    fvdb::Statement ins = db.prepare(
        QStringLiteral("INSERT INTO {%1} (Counter, Id, TINType, TIN, Name1, Street, City, State, "
                       "Zip, Summary, Mag, Void, %2, %3, %4, State1, %5%6, State2, %7, CFSP) "
                       "VALUES (:Counter, 'ABC', 'SSN', :TIN, :Name1, '1 MAIN ST', "
                       "'SPRINGFIELD', 'IL', '62701', 1, :Mag, :Void, :A1, :A2, :A3, :State1, "
                       "%8:Tax1, :State2, :Tax2, :State1)")
            .arg(table, a1, a2, a3, income, form.stateTax1, form.stateTax2, incomeMark));
    auto money = [&rng] { return qint64(rng() % 1000000) * 100; };
    for (int i = 0; i < n; ++i) {
      const qint64 counter = db.nextAutoInc(table);
      const QString s1 = QLatin1String(states[rng() % 3]);
      const QString s2 = QLatin1String(states[rng() % 4]);
      QVariantMap values = {
          {"Counter", counter},
          {"TIN", QString::number(100000000 + rng() % 800000000)},
          {"Name1", QStringLiteral("PAYEE %1").arg(rng() % 1000000, 6, 10, QChar(u'0'))},
          {"Mag", qint64(rng() % 10 != 0)},
          {"Void", qint64(rng() % 50 == 0)}};
      values.insert(QStringLiteral("A1"), money());
      values.insert(QStringLiteral("A2"), money());
      values.insert(QStringLiteral("A3"), money());
      values.insert(QStringLiteral("State1"), s1);
      if (!form.stateIncome.isEmpty()) values.insert(QStringLiteral("Income"), money());
      values.insert(QStringLiteral("Tax1"), money() / 10);
      values.insert(QStringLiteral("State2"), s2);
      values.insert(QStringLiteral("Tax2"), s2.isEmpty() ? qint64(0) : money() / 10);
      ins.rebind(values);
      ins.step();
    }
    db.commit();
  }

  // The logical name of the returns' table ("T00AABC" for 1099-MISC).
  static QString Table() { return fvbench::Form().table(QStringLiteral("ABC")); }

  fvform::TFormWindow* OpenWindow() {
    fvMain->OpenFormWindow(fvbench::Form().row);
    QCoreApplication::processEvents();
    QMdiSubWindow* sub = fvMain->MdiArea()->activeSubWindow();
    window_ = sub ? qobject_cast<fvform::TFormWindow*>(sub->widget()) : nullptr;
    if (!window_) {
      std::fprintf(stderr, "the window did not open\n");
      std::exit(1);
    }
    window_->FormActivate();
    return window_.data();
  }

  void CloseWindow() {
    if (!window_) return;
    delete window_.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  // Runs a command; the silent abort of its boxes ends it as it would in the window.
  template <class F>
  static void Command(F&& command) {
    try {
      command();
    } catch (const fvui::SilentAbort&) {
    }
  }

  QTemporaryDir dir;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter usePrompter{script};
  TStartupOptions options;
  std::unique_ptr<TProgramRun> run;

 private:
  QPointer<fvform::TFormWindow> window_;
};

// The opening of the window's File menu as a user opens it (the window decides which items are
// enabled when the menu is about to show), against the plainest same opening: a plain menu of as
// many items, shown and hidden the same way. The mean of five openings each, after one of each
// untimed; false in `enabled` when Totals was not enabled on a table of returns.
struct MenuOpening {
  double ours = 0, reference = 0;
  bool enabled = false;
};
inline MenuOpening FileMenuOpening(fvform::TFormWindow& w) {
  QMenu* menu = w.muMainFile;
  QMenu plain;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator())
      plain.addSeparator();
    else
      plain.addAction(a->text());
  }
  const auto open = [](QMenu& m) {
    QElapsedTimer t;
    t.start();
    m.popup(QPoint(20, 20));
    QCoreApplication::processEvents();
    const double seconds = Seconds(t);
    m.hide();
    QCoreApplication::processEvents();
    return seconds;
  };
  constexpr int kRounds = 5;
  MenuOpening out;
  open(*menu);
  open(plain);
  for (int i = 0; i < kRounds; ++i) {
    out.ours += open(*menu) / kRounds;
    out.reference += open(plain) / kRounds;
  }
  const QAction* totals = w.MenuItem(QStringLiteral("Totals"));
  out.enabled = totals && totals->isEnabled();
  return out;
}

// The process's memory figures, as every bench reads them.
using fvbench::Megabytes;
using fvbench::ResetPeak;

// The sizes of a bench: the arguments, or 10,000 and 100,000 returns.
inline QVector<int> Sizes(int argc, char** argv) {
  QVector<int> sizes;
  for (int i = 1; i < argc; ++i)
    if (const int n = QString::fromLatin1(argv[i]).toInt(); n > 0) sizes << n;
  if (sizes.isEmpty()) sizes = {10000, 100000};
  return sizes;
}

// The start of every text import through a window's menu: the open-file dialog chooses `path`
// and the count question is answered Yes.
inline void AnswerFileAndCount(fvui::ScriptedPrompter& s, const QString& path) {
  s.clear();
  s.answerDialog(
      QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
      QStringLiteral("QFileDialog"));
  s.answer(fvui::DialogResult::Yes, QStringLiteral("record(s)"));
}

// Triggers `item` (null: false); false, with what was asked on stderr, when the questions went
// otherwise than the script.
inline bool RunAnswered(fvui::ScriptedPrompter& s, QAction* item) {
  if (!item) return false;
  Run::Command([&] { item->trigger(); });
  if (s.pending() == 0 && s.failures().isEmpty()) return true;
  std::fprintf(stderr, "the questions went otherwise: %s\n",
               qPrintable(s.failures().join(QStringLiteral("; "))));
  for (const fvui::PromptRecord& r : s.prompts())
    std::fprintf(stderr, "  asked: %s %s %s\n", qPrintable(r.dialogClass), qPrintable(r.caption),
                 qPrintable(r.text));
  return false;
}

// The seconds of a piece of work and the process's memory before it and at its peak.
struct Measure {
  double seconds = 0, before = 0, peak = 0;
  double growth() const { return peak - before; }
};
template <class F>
Measure Measured(F&& work) {
  Measure m;
  ResetPeak();
  m.before = Megabytes("VmRSS:");
  QElapsedTimer t;
  t.start();
  work();
  m.seconds = Seconds(t);
  m.peak = Megabytes("VmHWM:");
  return m;
}

// The measure line, then the rows each side stored (compared) and the memory of both runs.
inline void ReportRows(const QByteArray& label, const Measure& ours, const Measure& reference,
                       const QStringList& mine, const QStringList& theirs, bool answered) {
  Report(label.constData(), ours.seconds, reference.seconds);
  std::printf(
      "  %s: stored %lld, the reference %lld: %s%s; memory %.0f MB before, peak %.0f MB "
      "(+%.0f MB; the reference +%.0f MB)\n",
      label.constData(), static_cast<long long>(mine.size()), static_cast<long long>(theirs.size()),
      mine == theirs ? "the same values" : "DIFFERENT",
      answered ? "" : " (A QUESTION WENT OTHERWISE)", ours.before, ours.peak, ours.growth(),
      reference.growth());
  if (mine != theirs)
    for (qsizetype i = 0; i < qMin(mine.size(), theirs.size()); ++i)
      if (mine[i] != theirs[i]) {
        std::printf("  first difference, row %lld:\n    ours %s\n    reference %s\n",
                    static_cast<long long>(i + 1), qPrintable(mine[i]), qPrintable(theirs[i]));
        break;
      }
  std::fflush(stdout);
}

// The rows of `columns` in a table, in counter order, each as its values joined by "|".
inline QStringList TableRows(const QString& columns, const QString& table) {
  QStringList out;
  const auto rows = FVDM->ZADOVeroDoreBase.select(QStringLiteral("SELECT ") + columns +
                                                  QStringLiteral(" FROM {") + table +
                                                  QStringLiteral("} ORDER BY Counter"));
  for (const fvdb::Row& r : rows) {
    QStringList v;
    for (const QVariant& x : r) v << x.toString();
    out << v.join(QLatin1Char('|'));
  }
  return out;
}

// The reference's insert into `table` (a logical table, as the program names it) of `columns`
// with plain binds: Bind(k) is the place of the k-th column (1-based) in the statement (the
// engine names the positional marks, so their places are looked up once); Step runs it.
class PlainInsert {
 public:
  PlainInsert(fvdb::Database& db, const QString& table, const QStringList& columns) {
    QStringList quoted, marks;
    for (const QString& c : columns) {
      quoted << QLatin1Char('"') + c + QLatin1Char('"');
      marks << QStringLiteral("?%1").arg(marks.size() + 1);
    }
    statement_ = db.prepare(QStringLiteral("INSERT INTO {") + table + QStringLiteral("} (") +
                            quoted.join(',') + QStringLiteral(") VALUES (") + marks.join(',') +
                            QStringLiteral(")"));
    at_.resize(size_t(columns.size()) + 1);
    for (qsizetype i = 1; i <= columns.size(); ++i)
      at_[size_t(i)] = statement_.parameterIndex(QStringLiteral("?%1").arg(i));
  }
  fvdb::Statement& statement() { return statement_; }
  int Bind(int k) const { return at_[size_t(k)]; }
  void Step() {
    try {
      statement_.run();
    } catch (const fvdb::DbError& e) {
      std::fprintf(stderr, "reference insert: %s\n", qPrintable(e.message()));
      std::exit(1);
    }
    statement_.reset();
  }

 private:
  fvdb::Statement statement_;
  std::vector<int> at_;
};

// Runs `one(n, mode)` for each size of the command line and each mode, each in a process of its
// own, so that the memory growth it shows is its own: the program calls itself with
// "--one <n> <mode>" and its output goes to this one's.
template <class One>
int EachInItsOwnProcess(int argc, char** argv, const QStringList& modes, One one) {
  fvbench::TakeFormOption(argc, argv);
  if (argc == 4 && QByteArray(argv[1]) == "--one")
    return one(QByteArray(argv[2]).toInt(), QString::fromLatin1(argv[3]));
  for (const int n : Sizes(argc, argv))
    for (const QString& mode : modes) {
      QProcess child;
      child.setProcessChannelMode(QProcess::ForwardedChannels);
      child.start(QCoreApplication::applicationFilePath(),
                  fvbench::FormArguments() +
                      QStringList{QStringLiteral("--one"), QString::number(n), mode});
      child.waitForFinished(-1);
    }
  return 0;
}

}  // namespace window_bench
