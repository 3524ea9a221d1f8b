// The per-form IRS transmittal writers. Every form's B-record positions 544-748 are a
// description in one table (field name -> position, width, format, and the form's type of
// return and tail rules), so a form module only fills the named values and calls WritePayee.
// TMagForm writes any form of the table from its named values; TMag1099MISC, TMag1099K and
// TMag1099LTC add typed fields for the three forms of this program's first form module.
// Each form also says which of its amount codes may be negative (none unless its row names
// them); a number that its field cannot carry is refused, never cut or made positive.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QVariant>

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
  Noncovered,   // "2" when set with BasisReported, "1" when set alone, blank when unset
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
}  // namespace fire

class TMagForm : public TMagBase {
 public:
  // Throws TMagError for a form without a writer.
  explicit TMagForm(const QString& formName);
  const fire::BWriterSpec& Spec() const { return *spec_; }
  // The form-specific values by field name ("SecondTINNotice", "SpecialDataEntries" ...);
  // the caller sets them before each WritePayee.
  QHash<QString, QVariant> Values;
  void BuildBRecord() override;
  bool CarriesStateCode() const override { return spec_->tailStateCode; }
  bool CarriesStateTax() const override { return spec_->tailAmounts; }
  bool NegativeAllowed(int slot) const override { return fire::NegativeAllowed(*spec_, slot); }

 private:
  const fire::BWriterSpec* spec_;
};

class TMag1099MISC : public TMagForm {
 public:
  TMag1099MISC() : TMagForm("1099-MISC") {}
  bool SecondTINNotice = false, DirectSales = false, FATCAFilingRequirement = false;
  QString SpecialDataEntries;
  void BuildBRecord() override;
};

class TMag1099K : public TMagForm {
 public:
  TMag1099K() : TMagForm("1099-K") {}
  bool SecondTINNotice = false;
  QString FilerType, PaymentType;
  qint64 TransactionCount = 0;
  QString PSENameAndPhone;
  int MerchantCategoryCode = 0;
  QString SpecialDataEntries;
  void BuildBRecord() override;
};

class TMag1099LTC : public TMagForm {
 public:
  TMag1099LTC() : TMagForm("1099-LTC") {}
  bool PerDiem = false, Reimbursed = false, QualifiedContract = false;
  QString InsuredSSN, InsuredName, InsuredStreetAddress, InsuredForeignAddress, InsuredCity,
      InsuredState, InsuredZip;
  bool ChronicallyIll = false, TerminallyIll = false;
  QDate DateCertified;
  void BuildBRecord() override;
};
