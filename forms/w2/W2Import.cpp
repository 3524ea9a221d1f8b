// The W-2 text import (see W2Import.h).
#include "forms/w2/W2Import.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <iterator>
#include <memory>
#include <string_view>

#include "core/fvdm/FVDMod.h"
#include "controls/TopMostDialogs.h"
#include "core/vexmo/Cp1252.h"
#include "core/vexmo/ImportLines.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/PrivateFiles.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/TextFileLines.h"
#include "forms/w2/Parse.h"
#include "forms/w2/fmW2.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/ImportDialogs.h"
#include "taxchild/MeterMonitor.h"
#include "taxchild/ReturnIdentity.h"
#include "platform/ui/Prompter.h"
#include "dialogs/ErrorLog.h"
#include "taxchild/TableErase.h"

using fvdb::Currency;

namespace {

using fvfiles::TSchemaKind;

// The fields of a line, in order: the W-2 column each one is read into (the key the reader finds
// it by) and what it holds. A field with no column of its own (the full name, the client id) is
// not stored as it is read.
struct TW2ImportField {
  // Also the text At() searches for, so it must be unique in the layout, even for the two entries
  // that are not stored.
  const char* Key;
  TSchemaKind Kind;
  // False only for FullName and ClientId; W2ImportSchema then leaves the column without a field
  // name.
  bool Stored = true;
};
// The index of an entry is the position of the value in a comma-separated line, counted from 0.
// Inserting, removing or moving an entry therefore changes the file format: lines written for the
// old layout are refused by their field count or, if the count stays the same, read into the wrong
// columns.
const TW2ImportField kW2ImportLayout[] = {
    {"Control", TSchemaKind::Upper},
    {"FirstName", TSchemaKind::Text},
    {"MiddleInitial", TSchemaKind::Text},
    {"LastName", TSchemaKind::Text},
    {"Suffix", TSchemaKind::Text},
    {"FullName", TSchemaKind::Text, false},  // parsed when first or last name is missing
    {"Street", TSchemaKind::Text},
    {"Street2", TSchemaKind::Text},
    {"City", TSchemaKind::Text},
    {"State", TSchemaKind::Upper},
    {"Zip", TSchemaKind::Text},
    {"ZipExt", TSchemaKind::Text},
    {"DeliveryPoint", TSchemaKind::Text},
    {"Foreign", TSchemaKind::CheckBox},
    {"ForeignState", TSchemaKind::Text},
    {"ForeignPostalCode", TSchemaKind::Upper},
    {"CountryCode", TSchemaKind::Upper},
    {"AppliedFor", TSchemaKind::CheckBox},
    {"TIN", TSchemaKind::Tin},
    {"Wages", TSchemaKind::Amount},
    {"Federal", TSchemaKind::Amount},
    {"SSWages", TSchemaKind::Amount},
    {"SSTax", TSchemaKind::Amount},
    {"MDWages", TSchemaKind::Amount},
    {"MDTax", TSchemaKind::Amount},
    {"SSTips", TSchemaKind::Amount},
    {"AllTips", TSchemaKind::Amount},
    {"DepCare", TSchemaKind::Amount},
    {"Nonqual", TSchemaKind::Amount},
    {"B12Code1", TSchemaKind::Text},
    {"B12Amt1", TSchemaKind::Amount},
    {"B12Code2", TSchemaKind::Text},
    {"B12Amt2", TSchemaKind::Amount},
    {"B12Code3", TSchemaKind::Text},
    {"B12Amt3", TSchemaKind::Amount},
    {"B12Code4", TSchemaKind::Text},
    {"B12Amt4", TSchemaKind::Amount},
    {"StatutoryEmployee", TSchemaKind::CheckBox},
    {"RetirementPlan", TSchemaKind::CheckBox},
    {"ThirdPartySickPay", TSchemaKind::CheckBox},
    {"B14Line1", TSchemaKind::Text},
    {"B14Line2", TSchemaKind::Text},
    {"B14Line3", TSchemaKind::Text},
    // A state and its locality: merged into the return's first or second state slot.
    {"State1", TSchemaKind::Upper},
    {"State1Wages", TSchemaKind::Amount},
    {"State1Tax", TSchemaKind::Amount},
    {"Local1Wages", TSchemaKind::Amount},
    {"Local1Tax", TSchemaKind::Amount},
    {"Local1", TSchemaKind::Text},
    {"Local1Type", TSchemaKind::Text},
    {"State2", TSchemaKind::Upper},
    {"State2Wages", TSchemaKind::Amount},
    {"State2Tax", TSchemaKind::Amount},
    {"Local2Wages", TSchemaKind::Amount},
    {"Local2Tax", TSchemaKind::Amount},
    {"Local2", TSchemaKind::Text},
    {"Local2Type", TSchemaKind::Text},
    {"PaymentEntity", TSchemaKind::Upper},
    {"NSF", TSchemaKind::CheckBox},
    {"Printed", TSchemaKind::CheckBox},
    {"EmployeeId", TSchemaKind::Upper},
    {"Email", TSchemaKind::Text},
    {"ClientId", TSchemaKind::ClientId, false},
};
// Check() demands exactly this many fields on each line, so Run() can index a split line by At()
// without testing its size.
constexpr int kW2ImportFields = int(std::size(kW2ImportLayout));

// The position of a field of the layout by its key.
int At(const char* key) {
  // Built on the first call and kept, since the posting pass asks for dozens of positions on each
  // line. The hash keys only point at the text of the layout, which is static and so outlives
  // them.
  static const QHash<QLatin1String, int> positions = [] {
    QHash<QLatin1String, int> p;
    for (int i = 0; i < kW2ImportFields; ++i) p.insert(QLatin1String(kW2ImportLayout[i].Key), i);
    return p;
  }();
  const auto it = positions.constFind(QLatin1String(key));
  // A misspelled key stops a build with assertions on; in a build without them it reads position
  // 0, the Control field. Keys passed in must match the layout letter for letter.
  Q_ASSERT(it != positions.cend());
  return it == positions.cend() ? 0 : it.value();
}

}  // namespace

// Describes the layout to code that shows or samples it, one schema column per entry in file
// order. The caption function may be empty, in which case stored columns carry only their field
// name.
fvfiles::TImportSchema W2ImportSchema(const std::function<QString(const QString& field)>& caption) {
  fvfiles::TImportSchema s;
  s.Name = QStringLiteral("W-2");
  s.Title = QStringLiteral("Form W-2");
  s.ColumnCount = kW2ImportFields;
  for (int i = 0; i < kW2ImportFields; ++i) {
    const TW2ImportField& f = kW2ImportLayout[i];
    fvfiles::TSchemaColumn c;
    c.Column = i;
    c.Kind = f.Kind;
    if (f.Stored) {
      c.Field = QLatin1String(f.Key);
      if (caption) c.Caption = caption(c.Field);
    } else if (f.Kind == TSchemaKind::Text) {
      c.Caption = QStringLiteral("Full name (read when the first or the last name is empty)");
    }
    s.Columns << c;
  }
  // A sample line fills the box 12 codes and the two states with their localities, so that its
  // amounts land in their slots.
  s.Sample = [](const fvfiles::TSchemaColumn& c, int) -> QString {
    // The codes and the states differ from each other on purpose: the posting pass adds amounts
    // with the same code or state into one slot, so repeating "D" would leave a single box 12
    // entry. SPRNGFD has exactly the seven characters PlaceOf() keeps of a locality. A field not
    // in this table yields an empty string.
    static const QHash<QString, QString> own = {
        {QStringLiteral("Zip"), QStringLiteral("62701")},
        {QStringLiteral("B12Code1"), QStringLiteral("D")},
        {QStringLiteral("B12Code2"), QStringLiteral("E")},
        {QStringLiteral("B12Code3"), QStringLiteral("F")},
        {QStringLiteral("B12Code4"), QStringLiteral("G")},
        {QStringLiteral("State1"), QStringLiteral("IL")},
        {QStringLiteral("Local1"), QStringLiteral("SPRNGFD")},
        {QStringLiteral("State2"), QStringLiteral("IN")},
        {QStringLiteral("Local2"), QStringLiteral("INDPLS")}};
    return own.value(c.Field);
  };
  return s;
}

// Returns true when the parts can be used as they stand and false when the user has to be asked.
// On false after a split, the parts already hold a proposal. Separate first and last names win
// over the full name, and an empty full name is accepted even when the parts are empty too.
bool W2ParseName(TW2NameFormat format, TW2Name& n) {
  if (n.Full.trimmed().isEmpty()) return true;
  if (!n.First.trimmed().isEmpty() && !n.Last.trimmed().isEmpty()) return true;
  // No word order has been chosen yet, so the name goes to the question with its parts untouched.
  if (format == TW2NameFormat::None) return false;
  // Reached only when the first or the last name is missing. A lone part is dropped, because the
  // full name is split as a whole and would otherwise be mixed with it.
  n.First.clear();
  n.Middle.clear();
  n.Last.clear();
  QString full = n.Full.trimmed();
  // "Smith,  John Q" becomes "Smith John Q": the comma turns into a space and runs of spaces
  // shrink to one, so that the split yields no empty words in between.
  full.replace(QLatin1Char(','), QLatin1Char(' '));
  full = full.simplified();
  n.Full = full;
  const QStringList w = full.split(QLatin1Char(' '));
  // The index of the last word, one less than the number of words: k is 2 for "John Q Smith".
  const int k = int(w.size()) - 1;
  if (format == TW2NameFormat::FirstMiddleLast) {
    if (k == 0) {
      n.Last = full;
    } else if (k == 1) {
      n.First = w[0];
      n.Last = w[1];
    } else if (k == 2) {
      n.First = w[0];
      n.Middle = w[1];
      n.Last = w[2];
    } else {
      // With four or more words the split is a guess. "Maria de la Cruz" gives first "Maria",
      // middle "de" and last "la Cruz", and the false result has the user asked about it.
      n.First = w[0];
      n.Middle = w[1];
      n.Last = w.mid(2).join(QLatin1Char(' '));
      return false;
    }
  } else {
    if (k == 0) {
      n.Last = full;
    } else if (k == 1) {
      n.Last = w[0];
      n.First = w[1];
    } else if (k == 2) {
      n.Last = w[0];
      n.First = w[1];
      n.Middle = w[2];
    } else {
      // Here the surplus words go to the last name: "De La Cruz Maria Q" has k = 4, so the middle
      // is "Q", the first name "Maria" and the last name the first three words, "De La Cruz".
      n.Middle = w[k];
      n.First = w[k - 1];
      n.Last = w.mid(0, k - 1).join(QLatin1Char(' ')).trimmed();
      return false;
    }
  }
  return true;
}

// --- the first pass ----------------------------------------------------------------------------

void TW2TextImport::Check(const QStringList& lines, const QString& fileName) {
  Vexmo::TImportLines source(lines);
  Check(source, fileName);
}

// Reads the whole source and throws TW2ImportRefusal at the first bad line, touching no table. The
// counts it leaves behind feed the client dialog, the confirmation and the meter. Run() relies on
// this pass for the field count, the SSN length and the amounts, and does not test them again.
void TW2TextImport::Check(Vexmo::TImportLines& lines, const QString& fileName) {
  // Reset here so that the same object can check another source.
  lineCount_ = clientLines_ = 0;
  anyClientId_ = false;
  // Trimmed and upper-cased just as in Run(), so that ClientLineCount() equals the number of lines
  // the client filter lets through.
  const QString client = ActiveClientId.trimmed().toUpper();
  static const QVector<int> amountFields = [] {
    QVector<int> a;
    for (int i = 0; i < kW2ImportFields; ++i)
      if (kW2ImportLayout[i].Kind == TSchemaKind::Amount) a << i;
    return a;
  }();
  static const int ssnField = At("TIN");
  static const int clientField = At("ClientId");
  // Each pass starts from the top of the source, which lets Check() and Run() share one
  // TImportLines.
  if (!lines.Rewind()) throw TW2ImportRefusal{fileName};
  QString line;
  QStringList f;
  for (int i = 0; lines.Next(line); ++i) {
    f.clear();
    Vexmo::SplitCommaText(line, f);
    ++lineCount_;
    auto bad = [&](const QString& error) {
      throw TW2ImportRefusal{
          QStringLiteral("Bad or missing import data!\r\rFile specification %1\rError: %2\rRecord: %3")
              .arg(fileName, error, QString::number(i + 1))};
    };
    // A control character in a name, street or e-mail address is refused before anything.
    const QString control = Vexmo::BadImportLineReason(line);
    if (!control.isEmpty()) bad(control);
    // A wrong count on the very first line means the file is of another kind altogether; on a
    // later line it means one damaged record, which is reported with its number.
    if (f.size() != kW2ImportFields) {
      if (i == 0)
        throw TW2ImportRefusal{
            QStringLiteral("File specification\r\r%1\r\ris not a valid %2 import file!")
                .arg(fileName, QStringLiteral("W-2"))};
      bad(QStringLiteral("Bad schema"));
    }
    // Only spaces are removed: "123 45 6789" passes with nine characters, while "123-45-6789"
    // still has eleven and is refused. An empty SSN is allowed.
    const QString ssn = QString(f[ssnField]).remove(QLatin1Char(' '));
    if (!ssn.isEmpty() && ssn.size() != 9) bad(QStringLiteral("Invalid Social Security # ") + ssn);
    // Every amount converts before anything is stored.
    for (int a : amountFields)
      if (!Currency::parse(f[a]))
        bad(QStringLiteral("Invalid amount \"") + f[a] + QStringLiteral("\" in field ") +
            QString::number(a + 1));
    const QString id = f[clientField].trimmed().toUpper();
    if (!id.isEmpty()) anyClientId_ = true;
    // A line without a client id does not count for the active client, though it still counts in
    // the total.
    if (id == client) ++clientLines_;
  }
  // Next() also returns false when reading breaks off, so the end of the loop alone does not prove
  // that the file was read to its end.
  if (lines.Failed()) throw TW2ImportRefusal{fileName};
}

namespace {

// The amounts added up (boxes 1 to 11), the check boxes set by an "X" on any line, and the
// box 12 pairs: keys of the layout and columns of the return alike.
const char* const kW2Added[] = {"Wages", "Federal", "SSWages", "SSTax",   "MDWages",
                                "MDTax", "SSTips",  "AllTips", "DepCare", "Nonqual"};
// Order matters: TW2Columns::XFlag follows it, and Run() addresses NSF as index 3.
const char* const kW2Flags[] = {"StatutoryEmployee", "RetirementPlan", "ThirdPartySickPay", "NSF"};
const char* const kW2Box12Codes[] = {"B12Code1", "B12Code2", "B12Code3", "B12Code4"};
// Parallel to kW2Box12Codes: the amount at an index belongs to the code at the same index.
const char* const kW2Box12Amounts[] = {"B12Amt1", "B12Amt2", "B12Amt3", "B12Amt4"};

// The columns of the W-2 table the posting pass writes, found once per import.
struct TW2Columns {
  // Keeps pointers to the table's own fields, so the object must not be used after the table is
  // gone. The pointers address the current record, which is why one set serves all lines of an
  // import.
  explicit TW2Columns(fvdb::Table& t) {
    auto at = [&t](const QString& name) { return &t.fieldByName(name); };
    for (int i = 0; i < 4; ++i) {
      const QString n = QString::number(i + 1);
      B12Code[i] = at(QStringLiteral("B12Code") + n);
      B12Amt[i] = at(QStringLiteral("B12Amt") + n);
    }
    for (int i = 0; i < 3; ++i) B14Line[i] = at(QStringLiteral("B14Line") + QString::number(i + 1));
    for (int i = 0; i < 2; ++i) {
      const QString n = QString::number(i + 1);
      State[i] = at(QStringLiteral("State") + n);
      StateWages[i] = at(QStringLiteral("State") + n + QStringLiteral("Wages"));
      StateTax[i] = at(QStringLiteral("State") + n + QStringLiteral("Tax"));
      Local[i] = at(QStringLiteral("Local") + n);
      LocalType[i] = at(QStringLiteral("Local") + n + QStringLiteral("Type"));
      LocalWages[i] = at(QStringLiteral("Local") + n + QStringLiteral("Wages"));
      LocalTax[i] = at(QStringLiteral("Local") + n + QStringLiteral("Tax"));
    }
    // The lengths 10 and 4 repeat the sizes of kW2Added and kW2Flags and of the member arrays;
    // adding a key means changing them together, along with the loops in Run().
    for (int i = 0; i < 10; ++i) Added[i] = at(QString::fromLatin1(kW2Added[i]));
    for (int i = 0; i < 4; ++i) XFlag[i] = at(QString::fromLatin1(kW2Flags[i]));
    // Holds columns no line supplies as well, such as TINType, Void and Summary, which Run() sets
    // to fixed values.
    static const char* const fresh[] = {
        "Control", "FirstName", "MiddleInitial", "LastName", "Suffix", "Street", "Street2", "City",
        "State", "Zip", "ZipExt", "DeliveryPoint", "Foreign", "ForeignState", "ForeignPostalCode",
        "CountryCode", "AppliedFor", "TIN", "TINType", "PaymentEntity", "Printed", "EmployeeId",
        "Email", "Void", "Reissue", "Corrected", "Summary", "Mag"};
    for (const char* c : fresh) New.insert(QLatin1String(c), at(QString::fromLatin1(c)));
    FullName = at(QStringLiteral("EmployeeFullName"));
  }
  // Yields a null pointer for a column that is not in the "fresh" list above. The callers use the
  // result directly, so a column has to be listed there first.
  fvdb::Field* operator[](const char* name) const { return New.value(QLatin1String(name)); }

  fvdb::Field *B12Code[4], *B12Amt[4], *B14Line[3];
  fvdb::Field *State[2], *StateWages[2], *StateTax[2];
  fvdb::Field *Local[2], *LocalType[2], *LocalWages[2], *LocalTax[2];
  fvdb::Field* Added[10];  // kW2Added
  fvdb::Field* XFlag[4];   // kW2Flags
  QHash<QLatin1String, fvdb::Field*> New;  // the columns a new return takes from its line
  // Read only to name the employee in the log of a line that failed.
  fvdb::Field* FullName;
};

QString Trimmed(const fvdb::Field* f) { return f->asString().trimmed(); }

// The merge operations on the return in edit or insert state.
class TW2LineMerge {
 public:
  // Keeps references to the columns and the split line, so a merge object lasts no longer than the
  // line it was made for.
  TW2LineMerge(const TW2Columns& c, const QStringList& f, const QString& clientState)
      : c_(c), f_(f), clientState_(clientState) {}
  // One entry for each value that found no slot. A single entry makes Run() cancel the whole line
  // and set it aside.
  QStringList Failures;

  static void Add(fvdb::Field* field, Currency v) { field->setAsCurrency(field->asCurrency() + v); }
  // Text that does not convert counts as zero; Check() has already refused such a line.
  static Currency Amount(const QString& text) { return Currency::parse(text).value_or(Currency()); }

  // Looks for the same text in all three lines before taking an empty one. A single combined loop
  // could fill a gap with a text that already stands further down. A fourth distinct text is a
  // failure, since box 14 text cannot be added up.
  void AddBox14Line(int field) {
    const QString text = f_[field].trimmed();
    if (text.isEmpty()) return;
    for (fvdb::Field* line : c_.B14Line)
      if (Trimmed(line) == text) return;
    for (fvdb::Field* line : c_.B14Line)
      if (Trimmed(line).isEmpty()) {
        line->setAsString(text);
        return;
      }
    Failures << QStringLiteral("Other Information: ") + text;
  }
  // N is taken from the array, so one body serves the four box 12 codes and the two states. A
  // value with no free slot is not reported here: the amount step that follows finds no slot for
  // it and records the failure.
  template <int N>
  static void AddSlot(const QString& value, fvdb::Field* const (&places)[N]) {
    if (value.isEmpty()) return;
    for (fvdb::Field* s : places)
      if (Trimmed(s) == value) return;
    for (fvdb::Field* s : places)
      if (Trimmed(s).isEmpty()) {
        s->setAsString(value);
        return;
      }
  }
  void AddBox12Code(int field) { AddSlot(f_[field].trimmed(), c_.B12Code); }
  void AddState(const QString& state) { AddSlot(state, c_.State); }
  struct Place {
    QString State, Name, Type;
  };
  // The one rule for naming a locality, used for both placing it and adding its amounts, so that
  // the second step finds what the first wrote. The state is the line's own, else that of its
  // other state field, else the client's. "SPRINGFIELD" is cut to "SPRINGF", and an empty type
  // becomes "D".
  Place PlaceOf(const QString& state, const QString& other, int nameField, int typeField) const {
    Place p;
    p.State = !state.isEmpty() ? state : !other.isEmpty() ? other : clientState_;
    p.Name = f_[nameField].left(7).trimmed();
    p.Type = f_[typeField].trimmed().isEmpty() ? QStringLiteral("D") : f_[typeField].trimmed();
    return p;
  }
  bool SamePlace(int i, const Place& p) const {
    return Trimmed(c_.State[i]) == p.State && Trimmed(c_.Local[i]) == p.Name &&
           Trimmed(c_.LocalType[i]) == p.Type;
  }
  // Tries in order: a slot already holding the place, a slot of the same state without a locality,
  // then a slot without a state. With IL and "A" in slot 1 and slot 2 free, a locality "B" in IL
  // takes slot 2 and writes IL there again. If nothing fits it stays silent, as AddLocalAmounts()
  // reports the place.
  void AddLocality(const QString& state, const QString& other, int nameField, int typeField) {
    const Place p = PlaceOf(state, other, nameField, typeField);
    if (p.State.isEmpty() || p.Name.isEmpty()) return;
    for (int i = 0; i < 2; ++i)
      if (SamePlace(i, p)) return;
    for (int i = 0; i < 2; ++i)
      if (Trimmed(c_.State[i]) == p.State && Trimmed(c_.Local[i]).isEmpty()) {
        c_.Local[i]->setAsString(p.Name);
        c_.LocalType[i]->setAsString(p.Type);
        return;
      }
    for (int i = 0; i < 2; ++i)
      if (Trimmed(c_.State[i]).isEmpty()) {
        c_.State[i]->setAsString(p.State);
        c_.Local[i]->setAsString(p.Name);
        c_.LocalType[i]->setAsString(p.Type);
        return;
      }
  }
  // Relies on AddBox12Code() having run for the line. A code is missing here only when the four
  // slots are held by other codes. The same code twice on a line, or on several rolled-up lines,
  // adds up in one slot.
  void AddBox12Amount(int codeField, int amountField) {
    const Currency amount = Amount(f_[amountField]);
    const QString code = f_[codeField].trimmed();
    if (code.isEmpty()) return;
    for (int i = 0; i < 4; ++i)
      if (Trimmed(c_.B12Code[i]) == code) {
        Add(c_.B12Amt[i], amount);
        return;
      }
    Failures << QStringLiteral("Box 12 Code: ") + code;
  }
  // Takes the first slot with this state. When a second locality has repeated the state in slot 2,
  // the state's wages and tax therefore still gather in slot 1.
  void AddStateAmounts(const QString& state, int wagesField, int taxField) {
    if (state.isEmpty()) return;
    for (int i = 0; i < 2; ++i)
      if (Trimmed(c_.State[i]) == state) {
        Add(c_.StateWages[i], Amount(f_[wagesField]));
        Add(c_.StateTax[i], Amount(f_[taxField]));
        return;
      }
    Failures << QStringLiteral("State ID: ") + state;
  }
  // Takes the tax field before the wages field, the reverse of AddStateAmounts(); swapped
  // arguments would compile and post the amounts to each other's column.
  void AddLocalAmounts(const QString& state, const QString& other, int nameField, int taxField,
                       int wagesField, int typeField) {
    const Place p = PlaceOf(state, other, nameField, typeField);
    if (p.State.isEmpty() || p.Name.isEmpty()) return;
    for (int i = 0; i < 2; ++i)
      if (SamePlace(i, p)) {
        Add(c_.LocalWages[i], Amount(f_[wagesField]));
        Add(c_.LocalTax[i], Amount(f_[taxField]));
        return;
      }
    Failures << QStringLiteral("Locality (Type): ") + p.Name + QStringLiteral(" (") + p.Type +
                    QStringLiteral(") ") + QStringLiteral("for state ") + p.State;
  }

 private:
  const TW2Columns& c_;
  const QStringList& f_;
  QString clientState_;
};

// The window while the posting pass writes its table: the data source off (no state-change
// work for controls that are detached), each new return kept as written instead of read back,
// the Bulk TIN ids tested against the ids read once, the new returns' client defaults asked
// once, the table's index as it was afterwards.
class TW2PostingScope {
 public:
  // The current index is remembered and the client defaults are fetched before any setting of the
  // window or the table is changed.
  TW2PostingScope(TfvW2& w, fvdb::Table& t)
      : w_(w), t_(t), index_(t.indexName()), identities_(t), defaults_(w.ClientInsertDefaults()) {
    // Remembers whether the source was on, so that one already disabled stays disabled afterwards.
    dataSourceOn_ = w.DataSource && w.DataSource->enabled();
    if (dataSourceOn_) w.DataSource->setEnabled(false);
    t.setInsertsPlacedAsWritten(true);
    // The window now points into this object, so the destructor has to clear the pointer before
    // defaults_ is destroyed.
    w.ImportDefaults = &defaults_;
  }
  // Undoes the constructor's changes in reverse, enabling the data source last, when the window
  // and the table are back to normal.
  ~TW2PostingScope() {
    w_.ImportDefaults = nullptr;
    t_.setInsertsPlacedAsWritten(false);
    if (dataSourceOn_) w_.DataSource->setEnabled(true);
  }
  // A copy would undo the settings twice, and the window would still point at the defaults of the
  // first object.
  TW2PostingScope(const TW2PostingScope&) = delete;
  TW2PostingScope& operator=(const TW2PostingScope&) = delete;
  // Needed because FindReturn() leaves the table on IX_TIN or IX_CONTROL. It has to be called
  // while the scope still exists, since the remembered name is held here.
  void RestoreIndex() {
    if (t_.indexName() != index_) t_.setIndexName(index_);
  }

 private:
  TfvW2& w_;
  fvdb::Table& t_;
  QString index_;
  fvform::TReturnIdentityBatch identities_;
  TW2InsertDefaults defaults_;
  bool dataSourceOn_ = false;
};

// Rolling up: the return of the line, by SSN, else control number, else name.
bool FindReturn(fvdb::Table& t, const QString& ssn, const QString& control, const TW2Name& name) {
  // Switches only when the index differs, so a run of lines with SSNs costs a single switch.
  auto by = [&t](const char* index) {
    if (t.indexName() != QLatin1String(index)) t.setIndexName(QString::fromLatin1(index));
  };
  // A line with an SSN is matched by the SSN alone. If that is not found the answer is no, without
  // trying the control number or the name, so two employees of the same name with different SSNs
  // stay apart.
  if (!ssn.isEmpty()) {
    by("IX_TIN");
    return t.findKey({ssn});
  }
  if (!control.isEmpty()) {
    by("IX_CONTROL");
    // Upper-cased because new returns store the control number that way.
    return t.findKey({control.toUpper().left(10)});
  }
  return t.locate(QStringLiteral("LastName;FirstName;MiddleInitial"),
                  {name.Last.left(20), name.First.left(15), name.Middle.left(1)},
                  fvdb::CaseInsensitive);
}

}  // namespace

TW2ImportResult TW2TextImport::Run(const QStringList& lines, bool rollup, bool onlyThisClient,
                                   const std::function<bool(TW2Name&)>& askName, bool erase,
                                   const std::function<void(int, int)>& progress) {
  Vexmo::TImportLines source(lines);
  return Run(source, rollup, onlyThisClient, askName, erase, progress);
}

// Posts the lines in one transaction: an exception undoes everything, whereas a line that merely
// does not fit its return is put into Pending and the import goes on. It expects a source that
// Check() has accepted.
TW2ImportResult TW2TextImport::Run(Vexmo::TImportLines& lines, bool rollup, bool onlyThisClient,
                                   const std::function<bool(TW2Name&)>& askName, bool erase,
                                   const std::function<void(int, int)>& progress) {
  TW2ImportResult result;
  fvdb::Table& t = *w_.txForm;
  const QString client = ActiveClientId.trimmed().toUpper();
  // The last resort for the state of a locality whose line names no state.
  const QString clientState =
      FVDM->Client.lookup(QStringLiteral("Id"), {ActiveClientId}, QStringLiteral("State"))
          .toString()
          .trimmed();
  // Nothing is assumed about word order, so the first full name that has to be split raises the
  // question, and the answer then serves the following lines.
  TW2NameFormat format = TW2NameFormat::None;
  // Thrown before any flag or transaction is set, so nothing has to be restored.
  if (!lines.Rewind()) throw TW2ImportRefusal{QStringLiteral("Import aborted")};
  w_.Importing = true;
  w_.SetBlankLocalTypes(true);
  t.checkBrowseMode();
  FVDM->StartTransaction();
  // Declared outside the try block and filled inside it, so that restore() can end it on both ways
  // out and also works when the erase fails before it exists.
  std::unique_ptr<TW2PostingScope> scope;
  // The index goes back first, because reset() destroys the object that remembers it.
  auto restore = [&] {
    if (scope) scope->RestoreIndex();
    scope.reset();
    w_.Importing = false;
    w_.SetBlankLocalTypes(false);
  };
  try {
    // Runs inside the transaction, so the handler below rolls back if the table cannot be emptied
    // or a later line fails.
    if (erase) {
      if (!fvform::EmptyTablesNoOneElseHolds(t.database(), {t.tableName()}))
        throw TW2ImportRefusal{QStringLiteral(
            "Unable to erase existing records. Table may be in use by another user")};
      t.refresh();
    }
    scope = std::make_unique<TW2PostingScope>(w_, t);
    const TW2Columns c(t);
    QString line;
    QStringList f;
    for (int n = 0; lines.Next(line); ++n) {
      // Called before the client filter, so skipped lines move the meter too. The second number
      // does not yet include the current line.
      if (progress) progress(n + 1, result.Imported);
      f.clear();
      Vexmo::SplitCommaText(line, f);
      // The field of the line under a key of the layout.
      auto v = [&f](const char* key) -> const QString& { return f[At(key)]; };
      if (onlyThisClient && v("ClientId").trimmed().toUpper() != client) continue;
      TW2Name name{v("FirstName").trimmed(), v("MiddleInitial").trimmed(),
                   v("LastName").trimmed(), v("FullName").trimmed()};
      // Without a way to ask, or when the user declines, the whole import is given up, including
      // the lines already posted.
      if (!W2ParseName(format, name)) {
        if (!askName || !askName(name)) throw TW2ImportRefusal{QStringLiteral("Import aborted")};
        if (fmParse) format = fmParse->Format();
      }
      if (format == TW2NameFormat::None && fmParse) format = fmParse->Format();
      const QString ssn = QString(v("TIN")).remove(QLatin1Char(' '));
      // Without roll-up the search is skipped and each line becomes a return of its own.
      const bool found = rollup && FindReturn(t, ssn, v("Control").trimmed(), name);
      if (found) {
        t.edit();
      } else {
        // Only a new return takes its name, address and identity from the line. A found one keeps
        // its own, apart from the employee id and e-mail address handled further down.
        t.append();
        auto set = [&c](const char* column, const QString& value) { c[column]->setAsString(value); };
        // A column of the return from the field of the same key.
        auto copy = [&c, &v](const char* column) { c[column]->setAsString(v(column).trimmed()); };
        auto upper = [&c, &v](const char* column) {
          c[column]->setAsString(v(column).trimmed().toUpper());
        };
        // Only a capital "X" sets a box; any other text clears it.
        auto flag = [&c, &v](const char* column) {
          c[column]->setAsBoolean(v(column).trimmed() == QLatin1String("X"));
        };
        upper("Control");
        set("FirstName", name.First);
        set("MiddleInitial", name.Middle.left(1).toUpper());
        set("LastName", name.Last);
        for (const char* column : {"Suffix", "Street", "Street2", "City"}) copy(column);
        upper("State");
        for (const char* column : {"Zip", "ZipExt", "DeliveryPoint"}) copy(column);
        flag("Foreign");
        copy("ForeignState");
        upper("ForeignPostalCode");
        upper("CountryCode");
        flag("AppliedFor");
        set("TIN", ssn);
        set("TINType", QStringLiteral("SSN"));
        upper("PaymentEntity");
        // Writes the box either way on a new return, while the loop over kW2Flags below can only
        // switch it on.
        c.XFlag[3]->setAsBoolean(v("NSF").trimmed() == QLatin1String("X"));
        flag("Printed");
        upper("EmployeeId");
        copy("Email");
        for (const char* column : {"Void", "Reissue", "Corrected"}) c[column]->setAsBoolean(false);
        c["Summary"]->setAsBoolean(true);
        c["Mag"]->setAsBoolean(true);
      }
      TW2LineMerge m(c, f, clientState);
      // Boxes are switched on and not off: if the first of two rolled-up lines has an "X" and the
      // second is blank, the box stays set.
      for (int i = 0; i < 4; ++i)
        if (v(kW2Flags[i]).trimmed() == QLatin1String("X")) c.XFlag[i]->setAsBoolean(true);
      for (int i = 0; i < 10; ++i) {
        fvdb::Field* field = c.Added[i];
        // The sum is brought to two decimals with every line: 10.1234 plus 5 is stored as 15.12,
        // so further digits do not build up over several lines.
        const Currency sum = field->asCurrency() + TW2LineMerge::Amount(v(kW2Added[i]));
        field->setAsCurrency(*Currency::parse(sum.toFixed(2)));
      }
      // From here the order counts: texts, codes, states and localities claim their slots first,
      // and the amounts then look those slots up.
      for (const char* line : {"B14Line1", "B14Line2", "B14Line3"}) m.AddBox14Line(At(line));
      for (const char* code : kW2Box12Codes) m.AddBox12Code(At(code));
      // Both the placing and the amounts use this shortened form, so " il " and "IL" meet in the
      // same slot.
      const QString state1 = v("State1").trimmed().left(2).toUpper();
      const QString state2 = v("State2").trimmed().left(2).toUpper();
      // Both states are placed before either locality, so each locality finds the slot of its own
      // state and a repeated state takes only what is left.
      m.AddState(state1);
      m.AddState(state2);
      m.AddLocality(state1, state2, At("Local1"), At("Local1Type"));
      m.AddLocality(state2, state1, At("Local2"), At("Local2Type"));
      for (int i = 0; i < 4; ++i) m.AddBox12Amount(At(kW2Box12Codes[i]), At(kW2Box12Amounts[i]));
      // Must follow the four amount steps, because before them a new code still has a zero amount
      // and would lose its slot. With D at 0.00 and E at 100.00, slot 1 becomes blank and E stays
      // in slot 2; such gaps are why AddSlot() looks for a match before it takes an empty place.
      for (int i = 0; i < 4; ++i)
        if (c.B12Amt[i]->asCurrency() == Currency()) c.B12Code[i]->setAsString(QString());
      m.AddStateAmounts(state1, At("State1Wages"), At("State1Tax"));
      m.AddStateAmounts(state2, At("State2Wages"), At("State2Tax"));
      m.AddLocalAmounts(state1, state2, At("Local1"), At("Local1Tax"), At("Local1Wages"),
                        At("Local1Type"));
      m.AddLocalAmounts(state2, state1, At("Local2"), At("Local2Tax"), At("Local2Wages"),
                        At("Local2Type"));
      // On a found return a filled value replaces a different one, so the last line wins, while an
      // empty value leaves the stored one alone.
      for (const char* column : {"EmployeeId", "Email"}) {
        const QString value = v(column).trimmed();
        // The string_view compares the text; comparing two char pointers would compare addresses.
        if (found && !value.isEmpty() && value != Trimmed(c[column]))
          c[column]->setAsString(column == std::string_view("EmployeeId") ? value.toUpper()
                                                                          : value);
      }
      // A line is taken whole or not at all: one failure also drops the amounts that did fit. The
      // unchanged text is kept, so that it can be imported again later without counting anything
      // twice.
      if (!m.Failures.isEmpty()) {
        result.Pending << line;
        // The number counts every line of the file, including those of other clients. Name and SSN
        // have to be read before cancel() discards the record they come from.
        result.Log << QStringLiteral("FAILED TO IMPORT RECORD #%1: ").arg(n + 1) +
                          Trimmed(c.FullName) + QStringLiteral(", SSN ") + c["TIN"]->asString();
        result.Log << m.Failures.join(QStringLiteral("\r\n"));
        t.cancel();
      } else {
        t.post();
        ++result.Imported;
      }
    }
    // A read error must not be committed as if the file had ended.
    if (lines.Failed()) throw TW2ImportRefusal{QStringLiteral("Import aborted")};
    FVDM->Commit();
  } catch (...) {
    // The open record is dropped before the rollback, and the window's settings are restored
    // before the refresh and the rethrow.
    if (t.state() == fvdb::DatasetState::Edit || t.state() == fvdb::DatasetState::Insert)
      t.cancel();
    FVDM->Rollback();
    restore();
    t.refresh();
    throw;
  }
  restore();
  return result;
}

// --- the command -------------------------------------------------------------------------------

namespace {

// Uses one CR LF per line and code page 1252, and returns false when the file could not be
// replaced.
bool W2WritePendingFile(const QString& path, const QStringList& lines) {
  QByteArray content;
  for (const QString& l : lines) content += Vexmo::ToCp1252(l + QStringLiteral("\r\n"));
  return Vexmo::ReplacePrivateFile(path, content);
}

}  // namespace

// Leads from choosing the file through the check, the client filter, the confirmation and the
// roll-up choice to the posting. Leaving at any of these steps before the posting changes no
// return, though the chosen folder is already saved.
void W2ImportTextFile(TfvW2& w) {
  fvdb::Table& t = *w.txForm;
  if (!t.active() || t.readOnly()) return;
  // A notice of an earlier run goes; the settings are read afresh (the import folder among
  // them).
  if (fvMain) {
    fvMain->ShowNotification(QString(), QString());
    fvMain->LoadSettings();
  }
  TTopMostOpenDialog open;
  open.Title =
      QStringLiteral("Locate the ASCII Text File for Client \"") + ActiveClientId + QLatin1Char('"');
  open.Filter = QStringLiteral(
      "W2REPORT files|W2REPORT*.*|Text files (*.TXT)|*.TXT|All files (*.*)|*.*");
  open.FilterIndex = 2;
  open.HelpContext = 1770;
  open.InitialDir = fvMain ? fvMain->Settings().TextImportFolder : QString();
  if (!open.Execute(&w)) return;
  const QString path = open.FileName;
  // The folder is kept at once: the next import reads the settings afresh.
  if (fvMain) {
    fvMain->Settings().TextImportFolder = QFileInfo(path).absolutePath();
    fvMain->SaveSettings(QStringLiteral("Import"));
  }
  // The file is read once for each pass, never held whole.
  Vexmo::TImportLines lines(path);
  if (!lines.Rewind()) {
    Vexmo::MessageBoxTopMost(path, QStringLiteral("Import failed!"), Vexmo::mbsOK,
                             Vexmo::mdbFirst, Vexmo::miError);
    return;
  }
  const QFileInfo info(path);
  TW2TextImport import(w);
  try {
    import.Check(lines, info.fileName());
  } catch (const TW2ImportRefusal& r) {
    Vexmo::MessageBoxTopMost(r.Text, QStringLiteral("Import failed!"), Vexmo::mbsOK,
                             Vexmo::mdbFirst, Vexmo::miError);
    return;
  }
  bool onlyThisClient = false;
  // Asked only when at least one line names a client; otherwise every line is imported.
  if (import.AnyClientId()) {
    // The start-up's dialog (kept for the run), else one for this import.
    std::unique_ptr<TfmASCImportDialog> own;
    if (!fmASCImportDialog) own = std::make_unique<TfmASCImportDialog>();
    TfmASCImportDialog& dialog = fmASCImportDialog ? *fmASCImportDialog : *own;
    dialog.SetTaxForm(QStringLiteral("W-2"));
    dialog.SetImportPath(info.absolutePath());
    dialog.SetImportFile(info.fileName());
    dialog.SetClientId(ActiveClientId);
    dialog.SetTotalCount(import.LineCount());
    dialog.SetFilteredCount(import.ClientLineCount());
    if (fvui::prompter().execDialog(dialog) != QDialog::Accepted) return;
    onlyThisClient = dialog.FilterChecked();
  }
  // The same comparison decides the count and the filter in Run(), so the number confirmed is the
  // number of lines processed.
  const int count = onlyThisClient ? import.ClientLineCount() : import.LineCount();
  if (Vexmo::ConfirmImport(QStringLiteral("File specification ") + info.fileName() +
                           QStringLiteral(" in folder\r\n") + info.absolutePath() +
                           QStringLiteral(" contains ") + QString::number(count) +
                           QStringLiteral(" record(s).")) != Vexmo::IDYES)
    return;
  bool rollup = false;
  bool erase = false;
  // This is the file of set-aside lines written below. Each needs a return of its own, so roll-up
  // stays off, as it would reject them again, and erasing stays off, as it would remove the
  // returns just imported.
  if (info.fileName().toUpper() != QLatin1String("~APPEND~.TXT")) {
    std::unique_ptr<TfmTwoPass> own;
    if (!fmTwoPass) own = std::make_unique<TfmTwoPass>();
    TfmTwoPass& two = fmTwoPass ? *fmTwoPass : *own;
    if (fvui::prompter().execDialog(two) != QDialog::Accepted) return;
    rollup = two.Choice() == 1;
    erase = two.GetEraseExisting();
  }
  // The name-parsing dialog, made once and kept for the session (owned by the main window).
  if (!fmParse) fmParse = new TfmParse(fvMain);
  // The dialog outlives the run, so it is reset for every file.
  fmParse->Reset();
  if (w.WarningLog) w.WarningLog->ClearLog();
  const QString index = t.indexName();
  // The main window's meter over the lines, the notice "Importing..." with the file's name (from
  // 500 lines), and the return count in the count pane as the import goes.
  TMeterMonitor meter(w, QStringLiteral("Importing..."), info.fileName(), 500, false);
  // Takes all lines rather than the filtered count, because Run() reports progress for skipped
  // lines as well.
  meter.Begin(import.LineCount());
  QApplication::setOverrideCursor(Qt::WaitCursor);
  t.disableControls();
  TW2ImportResult result;
  // Has to run exactly once on every way out after this point: it pairs with disableControls() and
  // the override cursor, both set above.
  auto cleanUp = [&] {
    meter.End(0, 0, false);
    t.enableControls();
    QApplication::restoreOverrideCursor();
    t.setIndexName(index);
    t.first();
    w.RefreshPayerHeader();
    if (w.TINEdit) w.TINEdit->setFocus();
  };
  try {
    // Inside the try block, so that a failure here is cleaned up too. Run() returns to this index
    // when it ends, and cleanUp() then puts back the one the user had.
    t.setIndexName(QStringLiteral("IX_DEFAULT"));
    // The meter gets imported lines and the remainder separately: at the tenth line with seven
    // imported it receives 7 and 3.
    result = import.Run(
        lines, rollup, onlyThisClient,
        [](TW2Name& name) { return fmParse && fmParse->Ask(name); }, erase,
        [&meter](int read, int imported) { meter.Advance(imported, read - imported); });
  } catch (const TW2ImportRefusal& r) {
    cleanUp();
    Vexmo::ErrorAbort(r.Text);
  } catch (...) {
    cleanUp();
    throw;
  }
  cleanUp();
  const QString pending = info.absolutePath() + QStringLiteral("/~APPEND~.TXT");
  if (result.Pending.isEmpty()) {
    // Also removes a leftover of an earlier import in this folder, and the file just read when
    // that was the leftover itself, so its lines are not imported a second time.
    QFile::remove(pending);
    if (fvMain)
      fvMain->ShowNotification(QStringLiteral("File Successfully Imported"), info.fileName());
    return;
  }
  // The returns are already committed at this point, so a failure to write the file does not undo
  // them.
  if (!W2WritePendingFile(pending, result.Pending))
    Vexmo::ErrorAbort(QStringLiteral("Unable to error log = ") + pending);
  if (w.WarningLog) {
    // The log names each employee left out, and the footer lines follow with the path of the file
    // that still has to be imported.
    w.WarningLog->AddLines(result.Log);
    for (const QString& l :
         {QStringLiteral("============= IMPORTANT - PLEASE READ ============="), QString(),
          QStringLiteral("THE EMPLOYEES SHOWN ABOVE WERE NOT IMPORTED BECAUSE"),
          QStringLiteral("EACH REQUIRES A SEPARATE W2, WHICH CANNOT BE CREATED"),
          QStringLiteral("BY THE ROLLUP PROCEDURE."), QString(),
          QStringLiteral("FORMVALE HAS CREATED THE TEMPORARY TEXT FILE"), QString(),
          pending.toUpper(), QString(),
          QStringLiteral("WHICH MUST ALSO BE IMPORTED TO COMPLETE THIS SESSION.")})
      w.WarningLog->AddFooterLine(l);
    w.WarningLog->ShowLog();
  }
}
