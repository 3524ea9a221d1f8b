// Shared pieces of the benchmark programs (run by hand, never by the tests): the assembled
// program started in this process on a temporary folder with a scripted prompter, a payer with
// N returns of 1099-MISC written into the real return table, the lines of a text import file,
// the form a bench runs on (1099-MISC, or 1099-INT with "--form 1099-INT"), a timer, and the
// one output line every benchmark prints:
//   <measure>: ours=<s> s reference=<s> s ratio=<ours/reference>
//
// What it must never do: touch a real program folder or settings file, or leave its
// temporary folder behind.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "app/Assemble.h"
#include "clients/LocCli.h"
#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "core/schema/Schema.h"
#include "forms/1099int/fmINT.h"
#include "forms/1099misc/fmMISC.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/ScriptedPrompter.h"
#include "shell/Main.h"
#include "shell/Startup.h"
#include "taxchild/FormWindow.h"

namespace fvbench {

// --- timing and output -------------------------------------------------------------------------

// Seconds taken by fn().
template <class Fn>
double Seconds(Fn&& fn) {
  QElapsedTimer t;
  t.start();
  fn();
  return double(t.nsecsElapsed()) / 1e9;
}

// A figure of the process's memory in MB ("VmRSS:" now, "VmHWM:" the peak since ResetPeak).
inline double Megabytes(const char* key) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const qsizetype keyLength = qsizetype(qstrlen(key));
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key))
      return line.mid(keyLength).trimmed().split(' ').first().toDouble() / 1024;
  return 0;
}
inline void ResetPeak() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

inline void PrintLine(const QString& measure, double ours, double reference) {
  const double ratio = reference > 0 ? ours / reference : 0.0;
  std::printf("%s: ours=%.3f s reference=%.3f s ratio=%.2f\n", qPrintable(measure), ours, reference,
              ratio);
  std::fflush(stdout);
}

// The return counts to run: the numbers on the command line, else 10,000 and 100,000.
inline std::vector<int> Sizes(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i)
    if (const int n = QString::fromLocal8Bit(argv[i]).toInt(); n > 0) sizes.push_back(n);
  if (sizes.empty()) sizes = {10000, 100000};
  return sizes;
}

// --- the data ----------------------------------------------------------------------------------

// The payer every benchmark files for.
inline const QString kPayer = QStringLiteral("BENCH");

// A nine-digit TIN of return i (distinct for every i below a billion).
inline QString BenchTin(int i) { return QStringLiteral("%1").arg(100000000 + i % 900000000, 9); }

// The first `columns` columns of line i of a text import file: the name and address, SSN or EIN
// and account every form's lines begin with (columns 0 to 13), the others empty.
inline QStringList RecipientColumns(int i, int columns) {
  QStringList v;
  for (int c = 0; c < columns; ++c) v << QString();
  v[0] = QStringLiteral("RECIPIENT %1").arg(i);
  v[2] = QStringLiteral("%1 MAIN ST").arg(i % 9000 + 1);
  v[4] = QStringLiteral("SPRINGFIELD");
  v[5] = QStringLiteral("IL");
  v[6] = QStringLiteral("62701");
  v[10] = i % 3 ? QStringLiteral("SSN") : QStringLiteral("EIN");
  v[11] = BenchTin(i);
  v[13] = QStringLiteral("ACCT%1").arg(i);
  return v;
}

// Line i of a 1099-MISC text import file (40 comma-separated columns, the payer's id last):
// a name and address, SSN or EIN, a few money boxes and a state line.
inline QByteArray MiscTextLine(int i, const QString& clientId = kPayer) {
  QStringList v = RecipientColumns(i, 40);
  for (int c : {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 33, 35, 36})
    v[c] = QStringLiteral("0");                         // every money column holds a number
  v[18] = QStringLiteral("%1.25").arg(i % 5000 + 600);  // rents
  v[24] = QStringLiteral("%1").arg(i % 20000 + 600);    // nonemployee compensation
  v[21] = QStringLiteral("%1.10").arg(i % 700);         // federal tax withheld
  v[31] = QStringLiteral("IL");
  v[32] = QStringLiteral("%1").arg(i % 20000 + 600);
  v[33] = QStringLiteral("%1.50").arg(i % 300);
  v[39] = clientId;
  return v.join(QLatin1Char(',')).toLatin1();
}

// Line i of a 1099-INT text import file (37 comma-separated columns, the payer's id last): the
// same name and address as the 1099-MISC lines, interest, withholding, tax-exempt interest and a
// state line.
inline QByteArray IntTextLine(int i, const QString& clientId = kPayer) {
  QStringList v = RecipientColumns(i, 37);
  for (int c : {17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 31, 33})
    v[c] = QStringLiteral("0");                         // every money column holds a number
  v[17] = QStringLiteral("%1.25").arg(i % 5000 + 600);  // interest income
  v[20] = QStringLiteral("%1.10").arg(i % 700);         // federal tax withheld
  v[24] = QStringLiteral("%1").arg(i % 20000 + 600);    // tax-exempt interest
  v[30] = QStringLiteral("IL");
  v[31] = QStringLiteral("%1.50").arg(i % 300);
  v[36] = clientId;
  return v.join(QLatin1Char(',')).toLatin1();
}

// --- the form a bench runs on ------------------------------------------------------------------

// What a bench needs of the form it measures: its catalogue row, its window's class (the key of
// its file tables), the lines of its text import file, and the columns the bench's returns fill
// and its e-file reference formats (amount codes 1-9, A-G; the B record's form-own fields).
struct BenchForm {
  QString name;  // "1099-MISC"
  int row = fi1099MISC;
  QString windowClass;
  std::function<void()> registerWindow;  // the form module's registration
  QByteArray (*textLine)(int i, const QString& clientId) = nullptr;
  QStringList amounts;  // three money columns the written returns fill
  QString stateIncome;  // the state income column, when the form has one
  QString stateTax1, stateTax2;
  const char* amountColumns[16] =
      {};  // the column of each amount code, null where the form has none
  struct Special {
    const char* column;
    int position, width;
    char flag;  // the character a set flag writes; 0: a text
  };
  std::vector<Special> specials;

  QString prefix() const { return QString::fromLatin1(FormCatalog[row][1]); }
  QString table(const QString& clientId) const { return prefix() + clientId; }
  // The form's own fields of B record `b` (750 bytes) from the columns from `first` on, in the
  // order of `specials`: text(i) the bytes of column i (upper-cased into the record), num(i)
  // its number.
  template <class Text, class Num>
  void writeSpecials(char* b, int first, Text text, Num num) const {
    for (size_t k = 0; k < specials.size(); ++k) {
      const Special& c = specials[k];
      const int i = first + int(k);
      if (c.flag) {
        if (num(i)) b[c.position - 1] = c.flag;
        continue;
      }
      const QByteArrayView v = text(i);
      for (qsizetype at = 0; at < v.size() && at < c.width; ++at) {
        const char ch = v[at];
        b[c.position - 1 + at] = ch >= 'a' && ch <= 'z' ? char(ch - 32) : ch;
      }
    }
  }
  // The whole text import file of n lines (CR LF line ends).
  QByteArray textFile(int n, const QString& clientId = kPayer) const {
    QByteArray out;
    out.reserve(qsizetype(n) * 120);
    for (int i = 0; i < n; ++i) out += textLine(i, clientId) + "\r\n";
    return out;
  }
};

// The forms the benches run on.
inline BenchForm MiscForm() {
  return {.name = QStringLiteral("1099-MISC"),
          .row = fi1099MISC,
          .windowClass = QStringLiteral("TfvMISC"),
          .registerWindow = &TfvMISC::Register,
          .textLine = &MiscTextLine,
          .amounts = {QStringLiteral("Rents"), QStringLiteral("Royalties"),
                      QStringLiteral("Nonemployee")},
          .stateIncome = QStringLiteral("State1Income"),
          .stateTax1 = QStringLiteral("State1IncomeTax"),
          .stateTax2 = QStringLiteral("State2IncomeTax"),
          .amountColumns = {"Rents", "Royalties", "Other", "Federal", "Fishing", "Medical",
                            "Nonemployee", "Substitute", nullptr, "CropInsurance",
                            "ExcessGoldenParachute", "AttorneyFees", "Box15a", "Box15b"},
          .specials = {{"SecondTINNotice", 544, 1, '2'},
                       {"DirectSalesIndicator", 547, 1, '1'},
                       {"FATCA", 548, 1, '1'}}};
}
inline BenchForm IntForm() {
  return {.name = QStringLiteral("1099-INT"),
          .row = fi1099INT,
          .windowClass = QStringLiteral("TfvINT"),
          .registerWindow = &TfvINT::Register,
          .textLine = &IntTextLine,
          .amounts = {QStringLiteral("InterestIncome"), QStringLiteral("Early"),
                      QStringLiteral("TaxExempt")},
          .stateIncome = QString(),  // none on this form
          .stateTax1 = QStringLiteral("State1Tax"),
          .stateTax2 = QStringLiteral("State2Tax"),
          .amountColumns = {"InterestIncome", "Early", "InterestOnBonds", "Federal", "Investment",
                            "ForeignTax", nullptr, "TaxExempt", "PrivateActivity", "MarketDiscount",
                            "BondPremium", nullptr, "BondPremiumOnExemptBond"},
          .specials = {{"SecondTINNotice", 544, 1, '2'},
                       {"ForeignCountry", 547, 40, 0},
                       {"CUSIP", 587, 13, 0},
                       {"FATCA", 600, 1, '1'}}};
}

// The form of the run: "--form 1099-INT" on the command line (taken out of argv), else
// 1099-MISC. An unknown form ends the bench.
inline BenchForm& Form() {
  static BenchForm form = MiscForm();
  return form;
}
inline const BenchForm& TakeFormOption(int& argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (QByteArray(argv[i]) != "--form") continue;
    const QByteArray name = argv[i + 1];
    if (name == "1099-INT")
      Form() = IntForm();
    else if (name != "1099-MISC") {
      std::fprintf(stderr, "unknown form %s (1099-MISC or 1099-INT)\n", name.constData());
      std::exit(2);
    }
    for (int k = i; k + 2 < argc; ++k) argv[k] = argv[k + 2];
    argc -= 2;
    argv[argc] = nullptr;
    break;
  }
  return Form();
}
// The option that gives a child process the same form.
inline QStringList FormArguments() { return {QStringLiteral("--form"), Form().name}; }

// The columns the benchmark returns fill, in the order of ReturnValues.
inline QStringList MiscColumns() {
  return {"Id",           "RGuid",           "BulkTinId", "TINType",     "TIN",
          "Name1",        "Street",          "City",      "State",       "Zip",
          "Account",      "Rents",           "Federal",   "Nonemployee", "State1",
          "State1Income", "State1IncomeTax", "Summary",   "Mag",         "Void",
          "CorrectedG",   "CorrectedC",      "Printed"};
}

// Writes n returns of 1099-MISC for `clientId` into its return table (made when missing) in one
// transaction, through the engine's bound statements: the same values as the text import lines.
inline void AddMiscReturns(fvdb::Database& db, const QString& clientId, int n) {
  const QString prefix = QString::fromLatin1(FormCatalog[fi1099MISC][1]);
  const QString table = prefix + clientId;
  const QStringList cols = MiscColumns();
  QStringList marks;
  for (int c = 0; c < cols.size(); ++c) marks << QStringLiteral("?%1").arg(c + 1);
  QStringList quoted;
  for (const QString& c : cols) quoted << QLatin1Char('"') + c + QLatin1Char('"');
  fvdb::Statement insert = db.prepare(QStringLiteral("INSERT INTO {%1} (%2) VALUES (%3)")
                                          .arg(table, quoted.join(','), marks.join(',')));
  QRandomGenerator random(2015);
  auto money = [](double amount) { return QVariant(fvdb::currencyToStored(amount)); };
  db.startTransaction();
  for (int i = 0; i < n; ++i) {
    const QVariantList values = {clientId,
                                 QUuid::createUuid().toString(QUuid::Id128).toUpper(),
                                 int(random.bounded(9999999)) + 1,
                                 i % 3 ? QStringLiteral("SSN") : QStringLiteral("EIN"),
                                 BenchTin(i),
                                 QStringLiteral("RECIPIENT %1").arg(i),
                                 QStringLiteral("%1 MAIN ST").arg(i % 9000 + 1),
                                 QStringLiteral("SPRINGFIELD"),
                                 QStringLiteral("IL"),
                                 QStringLiteral("62701"),
                                 QStringLiteral("ACCT%1").arg(i),
                                 money(i % 5000 + 600.25),
                                 money(i % 700 + 0.10),
                                 money(i % 20000 + 600),
                                 QStringLiteral("IL"),
                                 money(i % 20000 + 600),
                                 money(i % 300 + 0.50),
                                 true,
                                 true,
                                 false,
                                 false,
                                 false,
                                 false};
    QVariantMap params;
    for (int c = 0; c < values.size(); ++c) params.insert(QString::number(c + 1), values.at(c));
    insert.rebind(params);
    insert.step();
  }
  db.commit();
}

// A database of its own, without the program: a temporary encrypted file holding the 1099-MISC
// return table of one payer (the real definition) with n returns. For benchmarks of the engine.
class BenchDatabase {
 public:
  explicit BenchDatabase(int n, const QString& clientId = kPayer,
                         const QString& password = QStringLiteral("BENCH2015"))
      : clientId_(clientId) {
    db_.setFileName(dir_.filePath(QStringLiteral("FV2015.abs")));
    db_.setPassword(password);
    db_.connect();
    ok_ = CreateFormTable(db_, QString::fromLatin1(FormCatalog[fi1099MISC][1]), clientId);
    if (ok_ && n > 0) AddMiscReturns(db_, clientId, n);
  }
  ~BenchDatabase() {
    fvdb::closeDatasets(db_);
    db_.disconnect();
  }
  BenchDatabase(const BenchDatabase&) = delete;
  BenchDatabase& operator=(const BenchDatabase&) = delete;

  bool ok() const { return ok_; }
  fvdb::Database& db() { return db_; }
  QString folder() const { return dir_.path(); }
  // The logical name of the payer's return table ("T00A" + id).
  QString table() const { return QString::fromLatin1(FormCatalog[fi1099MISC][1]) + clientId_; }

 private:
  QTemporaryDir dir_;
  fvdb::Database db_;
  QString clientId_;
  bool ok_ = false;
};

// --- the program -------------------------------------------------------------------------------

// Work done on a new program folder just before the program starts in it (the server bench
// writes the installation's engine choice there); empty for the embedded benches.
inline std::function<void(const QString& programFolder)>& BeforeStart() {
  static std::function<void(const QString&)> work;
  return work;
}

// FV2015 as main() assembles it, started in this process on a temporary program folder, with
// every question answered by a scripted prompter (notices accepted). One per process.
class BenchProgram {
 public:
  BenchProgram() {
    script_.setAcceptNotices(true);
    const QString root = dir_.path();
    TStartupOptions o;
    o.InstanceKey = QStringLiteral("FV bench ") + QUuid::createUuid().toString();
    o.Main.ProgramFolder = root + QStringLiteral("/prog");
    o.Main.SettingsPath = root + QStringLiteral("/home/FORMVALE.ini");
    o.Main.ApplicationEntryFolders = {root + QStringLiteral("/entries")};
    o.Main.TrayCanShowBalloons = [] { return false; };
    o.Main.CapsLockOn = [] { return false; };
    o.Main.OpenUrl = [](const QString&) {};
    QDir().mkpath(o.Main.ProgramFolder);
    if (BeforeStart()) BeforeStart()(o.Main.ProgramFolder);
    AssembleFV2015(o);
    run_ = std::make_unique<TProgramRun>(std::move(o));
    started_ = run_->Start() == TProgramRun::Outcome::Started;
    if (started_ && fvMain && fvMain->Timer1) fvMain->Timer1->stop();
  }
  ~BenchProgram() {
    CloseForms();
    run_.reset();
  }
  BenchProgram(const BenchProgram&) = delete;
  BenchProgram& operator=(const BenchProgram&) = delete;

  bool started() const { return started_; }
  QString folder() const { return dir_.path(); }
  fvui::ScriptedPrompter& script() { return script_; }
  // The current-year database the form windows work in.
  fvdb::Database& db() { return FVDM->ZADOVeroDoreBase; }

  // Adds the payer (when missing) and makes it the active client as the client list does.
  void SelectPayer(const QString& id = kPayer) {
    fvdb::Table& client = FVDM->Client;
    if (!client.active()) client.open();
    client.setIndexName(QStringLiteral("CLIENT"));
    if (!client.findKey({id})) {
      client.append();
      client.fieldByName(QStringLiteral("Id")).setAsString(id);
      client.fieldByName(QStringLiteral("Name1")).setAsString(QStringLiteral("BENCH BUREAU"));
      client.fieldByName(QStringLiteral("TIN")).setAsString(QStringLiteral("361234567"));
      client.fieldByName(QStringLiteral("TINType")).setAsString(QStringLiteral("EIN"));
      client.post();
    }
    if (fvLocateClient) fvLocateClient->SelectClient(id);
  }

  // Makes sure the active client's return table of a form exists.
  bool EnsureTable(int formRow) {
    return FVDM->EnsureFormTable(QString::fromLatin1(FormCatalog[formRow][1]), ::ActiveClientId);
  }

  // Opens the form window of a catalogue row for the active client; null when it did not open.
  fvform::TFormWindow* OpenForm(int formRow) {
    fvMain->OpenFormWindow(formRow);
    QCoreApplication::processEvents();
    QMdiSubWindow* sub = fvMain->MdiArea()->activeSubWindow();
    auto* w = sub ? qobject_cast<fvform::TFormWindow*>(sub->widget()) : nullptr;
    if (w) w->FormActivate();
    return w;
  }

  static void CloseForms() {
    if (!fvMain) return;
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) {
      if (auto* w = qobject_cast<fvform::TFormWindow*>(sub->widget());
          w && w->txForm && w->txForm->active() && w->txForm->state() != fvdb::DatasetState::Browse)
        w->txForm->cancel();
      delete sub->widget();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

 private:
  QTemporaryDir dir_;
  fvui::ScriptedPrompter script_;
  fvui::ScopedPrompter use_{script_};
  std::unique_ptr<TProgramRun> run_;
  bool started_ = false;
};

}  // namespace fvbench
