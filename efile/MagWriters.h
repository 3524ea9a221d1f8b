// The per-form IRS transmittal writer. Every form's B-record positions 544-748 are a
// description in one table (field name -> position, width, format, and the form's type of
// return and tail rules), so one writer, TMagForm, writes any form of the table from its named
// values; the e-file run fills them from the form's e-file map (EFileMap.h).
// Each form also says which of its amount codes may be negative (none unless its row names
// them); a number that its field cannot carry is refused, never cut or made positive.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QVariant>

#include "efile/EFileMap.h"
#include "efile/MagBase.h"

namespace fire {
enum class FieldKind {
  Flag,         // flagChar when the value is true, else blank
  Text,         // the text, cut to width
  Date,         // YYYYMMDD when the date is valid, else blank
  ZeroInt,      // integer right-justified, zero-filled to width (always written; never
                // negative, refused when wider than the field)
  RightBlank,   // text right-justified, blank-filled to width
  Percent,      // two digits zero-filled, only for 1..99
  RoundShares,  // floating value rounded half up, zero-filled (always written; refused like
                // ZeroInt)
  Donee,        // "1" when true, "2" when false (always written)
  Noncovered,   // "2" when set with BasisReported (or when the value is the number 2), "1"
                // when set alone, blank when unset
};
enum class When { Always, ForeignPayee, DomesticPayee };

struct BField {
  const char* name;
  int position;
  int width;
  FieldKind kind;
  char flagChar = '1';
  When when = When::Always;
};

struct BWriterSpec {
  const char* form;         // display name, "1099-MISC"
  const char* writerClass;  // "TMag1099MISC"
  const char* type;         // type of return, "A"
  bool tailAmounts;         // 723-746 state and local tax withheld
  bool tailStateCode;       // 747-748 combined federal/state code
  bool specialData;         // 663-722 SpecialDataEntries
  QList<BField> fields;     // in declared order; a later flag on the same position wins
  // The amount codes ("1".."9", "A".."G") whose B-record amounts may be negative, written with
  // "-" first. Empty: none may; a negative amount then stops the run naming its return.
  const char* negativeCodes = "";
};
// Whether amount slot `slot` (0 = code 1) of the form may carry a negative value.
bool NegativeAllowed(const BWriterSpec& spec, int slot);

// The 26 writers.
const QList<BWriterSpec>& BRecordTable();
const BWriterSpec* SpecOfForm(const QString& formName);
// What a form's e-file map asks of the writer that its row of the table cannot give: a used
// slot whose amount code the form does not declare or a declared code without a slot, a value
// field the row does not hold (or one with neither column nor rule), special data, tax withheld
// or a combined federal/state code the row has no positions for. Empty: the map fits; a map
// that does not fit would be written wrong and is refused.
QStringList MapProblems(const fvefile::TEFileMap& map);
}  // namespace fire

class TMagForm : public TMagBase {
 public:
  // Throws TMagError for a form without a writer.
  explicit TMagForm(const QString& formName);
  const fire::BWriterSpec& Spec() const { return *spec_; }
  // The form-specific values by field name ("SecondTINNotice", "SpecialDataEntries" ...);
  // the caller sets them before each WritePayee.
  QHash<QString, QVariant> Values;
  // Replaces Values with the named values and the special data of one return, as the form's
  // map gives them.
  void FillValues(const fvefile::TEFileMap& map, const TColumnGetter& row,
                  const fvefile::TEFilePayer& payer);
  void BuildBRecord() override;
  bool CarriesStateCode() const override { return spec_->tailStateCode; }
  bool CarriesStateTax() const override { return spec_->tailAmounts; }
  bool NegativeAllowed(int slot) const override { return fire::NegativeAllowed(*spec_, slot); }

 private:
  const fire::BWriterSpec* spec_;
  QVector<QString> fieldNames_;  // spec_->fields' names, made once for the writer's run
};
