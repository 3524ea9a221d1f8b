// The steps the two SSA e-file runs share around their writers, the wage file's (W2EFileRun)
// and the correction file's (W2CEFileRun): the employer's own values from the active client's
// row, the TIN check, the territory factors of the client's tax code, the submitter record from
// the transmitter and the options dialog, the writer's marks and lock-wait notice, the reading
// of a return's columns and of a state's FIPS code, the walk of the window's rows, and the
// writer's closing when the run fails. What each run writes of a return stays with its form.
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/db/Values.h"

class TSsaWriter;
class TfmSelectDriveSsa;
namespace fvdb {
class Field;
class Table;
}  // namespace fvdb

namespace ssarun {

// A column of the active client's row (null when there is none).
QVariant ClientValue(const QString& column);
QString ClientText(const char* column);
bool ClientFlag(const char* column);
fvdb::Currency ClientCurrency(const char* column);

// Stops the run with the missing-TIN error when the employer has no TIN.
void RequireEmployerTin();

// 0 when the tax code's first letter is `code` (with `code` empty: any of the territory codes
// G, N, P, S, V), else 1: the factor that leaves an amount out for that kind of employer.
int TaxCodeFactor(const QString& taxCode, const QString& code);

// The client's own employer marks for the existing-file list, and the notice shown while
// another run holds the file (`title` heads it). Before the writer opens.
void PrepareWriter(TSsaWriter& writer, const QString& title);
// The submitter from the transmitter record and the options' resubmission values.
void FillSubmitter(TSsaWriter& writer, const TfmSelectDriveSsa& options);

// The columns of the current row of a form's table, looked up once each. A run over many rows
// finds its columns before the first row (Find) and reads them through the field (Text, Flag and
// Money of a field: empty, false and 0 for a null value or a column the table lacks).
class TRowReader {
 public:
  explicit TRowReader(fvdb::Table& table) : table_(table) {}
  QString Text(const QString& column);
  bool Flag(const QString& column);
  fvdb::Currency Money(const QString& column);
  // "ID # <Counter> <LastName>, <FirstName>": how the run names the employee in its messages.
  QString EmployeeLabel();
  // The field of a column; null when the table has none.
  const fvdb::Field* Find(const QString& column);
  static QString Text(const fvdb::Field* f);
  static bool Flag(const fvdb::Field* f);
  static fvdb::Currency Money(const fvdb::Field* f);
  // Text of a field placed in `into`, whose buffer is kept from row to row: during a walk
  // (ForEachRow) a text of plain ASCII is copied from the row's own bytes, with no new string
  // and without filling the table's record; anything else (a character beyond ASCII, a field
  // not read from a walk) is read as Text reads it. The same value as Text either way.
  static void TextInto(const fvdb::Field* f, QString& into);
  // The same trimmed and upper-cased: a state or a box 12 code as the runs compare them.
  static void CodeInto(const fvdb::Field* f, QString& into);

 private:
  fvdb::Table& table_;
  QHash<QString, const fvdb::Field*> fields_;
  const fvdb::Field* labelFields_[3] = {};  // Counter, LastName, FirstName
};

// The four box 12 slots of a return (the columns <prefix>B12Code1..4 and <prefix>B12Amt1..4):
// the codes are read once per return, trimmed and upper-cased; the amount of a code is that of
// the last slot holding it (0 when none does).
class TBox12 {
 public:
  void Find(TRowReader& row, const QString& prefix);
  void Read();
  fvdb::Currency Amount(QLatin1StringView code) const;

 private:
  // A code of up to two characters as one number (its length and characters), so that the many
  // codes a run asks for are compared as numbers; ~0 for a longer code.
  static quint64 Key(QStringView code);
  static quint64 Key(QLatin1StringView code);
  const fvdb::Field *code_[4] = {}, *amount_[4] = {};
  QString codes_[4];
  quint64 keys_[4] = {};
};

// The FIPS code of a state ("" for a blank state), looked up once each.
class TStateFips {
 public:
  QString operator()(const QString& state);

 private:
  QString Lookup(const QString& state);
  QHash<QString, QString> codes_;
  QString lastState_, lastCode_;  // most employees' states are the last one's
};

// The answers of a run's options about states, asked once per state or pair of states: the
// options dialog's state list is walked once for each, not for every employee.
class TStateChoices {
 public:
  // `excluded(state1, state2, foreign)`: the employee is left out; `checked(state)`: the
  // state's records are left out.
  TStateChoices(std::function<bool(const QString&, const QString&, bool)> excluded,
                std::function<bool(const QString&)> checked)
      : excluded_(std::move(excluded)), checked_(std::move(checked)) {}
  bool IsExcluded(const QString& state1, const QString& state2, bool foreign);
  bool IsStateChecked(const QString& state);

 private:
  std::function<bool(const QString&, const QString&, bool)> excluded_;
  std::function<bool(const QString&)> checked_;
  QHash<QString, bool> excludedOf_, checkedOf_;
  // The last employee's states and answer: most employees share them, so the answer is found
  // without a key made for every employee.
  QString lastState1_, lastState2_;
  bool lastForeign_ = false, lastExcluded_ = false, haveLast_ = false;
};

// The employees a run's options left out, by why: foreign employees left out by "Exclude
// foreign entities" although their states are in the file, and the others (every state of the
// employee excluded, or none while states are excluded).
struct TLeftOut {
  int ByStates = 0, Foreign = 0;
  // One left out; `byStates`: whether its states alone would leave it out.
  void Add(bool foreign, bool byStates) { ++(foreign && !byStates ? Foreign : ByStates); }
};

// Calls `visit` on every row of the window's table in the window's order.
void ForEachRow(fvdb::Table& table, const std::function<void()>& visit);

// Runs `body` (open, records, finish). When it fails the file is closed as it was and the main
// window's notice cleared; a writer error stops the run with its text. The file is closed after.
void RunWriter(TSsaWriter& writer, const std::function<void()>& body);

}  // namespace ssarun
