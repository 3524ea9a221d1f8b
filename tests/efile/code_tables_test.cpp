// The code tables of the IRS transmittal, each checked against a second copy typed here from
// the file layout: the type of return and the A record's amount codes of every form, the
// B-record positions 1-543 shared by all forms, the form-specific positions 544-748 of the 26
// writers with their state tails, and the states' Combined Federal/State Filing Program codes.
// The copies below are typed from the layout, never read from the program.
#include <gtest/gtest.h>

#include <QDate>
#include <QSet>
#include <iterator>

#include "core/fvdm/SeedData.h"
#include "efile/MagWriters.h"
#include "tests/efile/FireReader.h"

namespace code_tables_test {
namespace {

using firetest::Field;

// --- type of return and amount codes -----------------------------------------------------------

struct TypeRow {
  // The form's name is the key used throughout: the lookups take it, TMagForm is constructed from
  // it, and it labels a failing row.
  const char* form;
  // Compared with the spec's writerClass. An empty string, not a null pointer, marks a form
  // without a writer, because the test reads the first character.
  const char* writer;  // empty: recognised only
  // One or two characters; a single one is padded with a blank when compared with positions 26-27
  // of the A record.
  const char* type;
  // Kept with its commas and blanks so that it can be compared with the layout by eye; Joined()
  // strips them before any comparison.
  const char* codes;  // as the layout lists them
};

// Twenty-eight forms, 26 of them with a writer. The codes of a form need not run on without gaps:
// 1099-B has no 1, 6 or 8, so a row can't be shortened to a first and a last code.
const TypeRow kTypeRows[] = {
    {"1097-BTC", "", "BT", "1, 2, 3, 4, 5, 6, 7, 8, 9, A, B, C, D"},
    {"1098", "TMag1098", "3", "1, 2, 3, 4"},
    {"1098-C", "TMag1098C", "X", "4, 6"},
    {"1098-E", "TMag1098E", "2", "1"},
    {"1098-T", "TMag1098T", "8", "1, 2, 3, 4, 5, 7"},
    {"1099-A", "TMag1099A", "4", "2, 4"},
    {"1099-B", "TMag1099B", "B", "2, 3, 4, 5, 7, 9, A, B, C"},
    {"1099-C", "TMag1099C", "5", "2, 3, 7"},
    {"1099-CAP", "TMag1099CAP", "P", "2"},
    {"1099-DIV", "TMag1099DIV", "1", "1, 2, 3, 6, 7, 8, 9, A, B, C, D, E, F, G"},
    {"1099-G", "TMag1099G", "F", "1, 2, 4, 5, 6, 7, 9"},
    {"1099-INT", "TMag1099INT", "6", "1, 2, 3, 4, 5, 6, 8, 9, A, B, D"},
    {"1099-K", "TMag1099K", "MC", "1, 2, 4, 5, 6, 7, 8, 9, A, B, C, D, E, F, G"},
    {"1099-LTC", "TMag1099LTC", "T", "1, 2"},
    {"1099-MISC", "TMag1099MISC", "A", "1, 2, 3, 4, 5, 6, 7, 8, A, B, C, D, E"},
    {"1099-OID", "TMag1099OID", "D", "1, 2, 3, 4, 6, 7, A, B"},
    {"1099-PATR", "TMag1099PATR", "7", "1, 2, 3, 4, 5, 6, 7, 8, 9, A"},
    {"1099-Q", "TMag1099Q", "Q", "1, 2, 3"},
    {"1099-R", "TMag1099R", "9", "1, 2, 3, 4, 5, 6, 8, 9, A, B"},
    {"1099-S", "TMag1099S", "S", "2, 5"},
    {"1099-SA", "TMag1099SA", "M", "1, 2, 4"},
    {"3921", "TMag3921", "N", "3, 4"},
    {"3922", "TMag3922", "Z", "3, 4, 5, 8"},
    {"5498", "TMag5498", "L", "1, 2, 3, 4, 5, 6, 7, 8, 9, A, B, C, D"},
    {"5498-ESA", "TMag5498ESA", "V", "1, 2"},
    {"5498-SA", "TMag5498SA", "K", "1, 2, 3, 4, 5"},
    {"8935", "", "U", "1, 2, 3, 4, 5, 6"},
    {"W-2G", "TMagW2G", "W", "1, 2, 7"},
};

// Removes each comma together with the blank after it, so "1, 2, 4" becomes "124" and a single
// code stays as it is. A comma typed without its blank would remain in the result and fail the
// comparison.
QString Joined(const char* listed) { return QString::fromLatin1(listed).remove(", "); }

// Takes each row through the lookups first and then through a real writer, and finally goes the
// other way, from the program's writer table back to the typed rows, so that an entry on only one
// side fails.
TEST(FireCodeTables, TypeOfReturnAndAmountCodesOfEveryForm) {
  // Gathers the forms that have a writer here, for the reverse check after the loop.
  QSet<QString> writers;
  for (const TypeRow& r : kTypeRows) {
    SCOPED_TRACE(r.form);
    // Type to form and form to type are both checked, so two forms given the same type in the
    // program would fail for one of them.
    EXPECT_EQ(fire::FormNameOfType(r.type), QString(r.form));
    EXPECT_EQ(fire::TypeOfForm(r.form), QString(r.type));
    EXPECT_EQ(fire::AmountCodesOfType(r.type), Joined(r.codes));
    // Forms without a writer must still be known to the three lookups above but have no spec. The
    // loop goes on to the next row here, since the checks below construct a writer and read its
    // spec.
    if (*r.writer == '\0') {
      EXPECT_EQ(fire::SpecOfForm(r.form), nullptr);
      continue;
    }
    writers.insert(r.form);
    TMagForm w(r.form);
    // Both sides are made QString so that the texts are compared and not the addresses of two
    // literals.
    EXPECT_EQ(QString(w.Spec().writerClass), QString(r.writer));
    // Read before BuildARecord, so the type must already be set by constructing the writer.
    EXPECT_EQ(w.ATypeOfReturn, QString(r.type));
    // The A record: the type left-justified in 26-27, the codes one after the other from 28,
    // blank-filled to 43, whatever amounts the payer's returns carry.
    w.BuildARecord();
    // Positions 26-43 are 18 bytes: two for the type and sixteen for the codes. For 1098 that is
    // "3", a blank, "1234" and twelve blanks; for 1099-K "MC" fills both type positions and its
    // fifteen codes leave one blank. No amount was set on this writer, so the codes can come only
    // from the form.
    EXPECT_EQ(Field(w.Record, 26, 43),
              QByteArray(r.type).leftJustified(2) + Joined(r.codes).toLatin1().leftJustified(16));
    // The member holds the codes without the blanks that fill the record's field.
    EXPECT_EQ(w.AAmountCodes, Joined(r.codes));
  }
  // No writer beyond those of the layout.
  for (const fire::BWriterSpec& s : fire::BRecordTable())
    EXPECT_TRUE(writers.contains(s.form)) << s.form;
}

// --- B record positions 1-543
// ---------------------------------------------------------------------

TEST(FireCodeTables, BRecordPositionsSharedByEveryForm) {
  // 1099-INT merely stands for the shared part; its own positions from 544 on are checked in a
  // later test.
  TMagForm w("1099-INT");
  // The record is expected to carry the next number: 41 here gives "00000042" at 500-507.
  w.SequenceNumber = 41;
  w.BPaymentYear = "2015";
  w.BCorrectedReturn = "G";
  // Given in lower case on purpose, as the record must hold "SMIT"; the names and the address
  // below check the same in mixed case.
  w.BNameControl = "smit";
  // The word is turned into a one-character code: "EIN" must appear as "1" at position 11.
  w.BTINType = "EIN";
  w.BPayeeTIN = "123456789";
  // 22 characters for a field of 20, so the last two must be dropped and 21-40 end in "-X". An
  // overlong value must not run into the office code at 41.
  w.BAccountNumber = "ACCOUNT-0123456789-XYZ";
  w.BOfficeCode = "OF12";
  // Each slot gets its own amount, 1.00 to 16.00, so that two exchanged slots can't go unnoticed.
  for (int slot = 0; slot < 16; ++slot) w.BAmount[slot] = *Currency::fromDouble(slot + 1);
  w.BPayeeName = "Payee Name One";
  w.BPayeeName2 = "Payee Name Two";
  w.BMailingAddress = "5 Elm St";
  w.BCity = "Peoria";
  w.BState = "IL";
  w.BZip = "616021234";
  w.BuildBRecord();
  // A copy is kept because w is built again below for the foreign payee, which changes w.Record.
  const QByteArray b = w.Record;

  // Positions are 1-based with both ends included, as Field() takes them.
  struct Pos {
    int from, to;
    QByteArray expected;
  };
  // With the amounts at 55-246, checked separately below, these rows cover 1-543 without a gap or
  // an overlap. The blank stretches are listed too, so a stray byte in an unused position fails.
  const Pos fixed[] = {
      {1, 1, "B"},
      {2, 5, "2015"},
      {6, 6, "G"},
      {7, 10, "SMIT"},
      {11, 11, "1"},
      {12, 20, "123456789"},
      {21, 40, "ACCOUNT-0123456789-X"},
      {41, 44, "OF12"},
      {45, 54, QByteArray(10, ' ')},
      {247, 247, " "},
      {248, 287, QByteArray("PAYEE NAME ONE").leftJustified(40)},
      {288, 327, QByteArray("PAYEE NAME TWO").leftJustified(40)},
      {328, 367, QByteArray(40, ' ')},
      {368, 407, QByteArray("5 ELM ST").leftJustified(40)},
      {408, 447, QByteArray(40, ' ')},
      {448, 487, QByteArray("PEORIA").leftJustified(40)},
      {488, 489, "IL"},
      {490, 498, "616021234"},
      {499, 499, " "},
      {500, 507, "00000042"},
      {508, 543, QByteArray(36, ' ')},
  };
  // The starting position is printed on failure, as the rows carry no name.
  for (const Pos& p : fixed) EXPECT_EQ(Field(b, p.from, p.to), p.expected) << p.from;
  // Payment amounts 1-9 and A-G, twelve positions each.
  const int amountFrom[16] = {55,  67,  79,  91,  103, 115, 127, 139,
                              151, 163, 175, 187, 199, 211, 223, 235};
  // Amounts are written in cents, zero-filled, without a decimal point: slot 0 holds 1.00 and
  // gives "000000000100" at 55-66, slot 15 holds 16.00 and gives "000000001600" at 235-246, just
  // before the foreign indicator at 247.
  for (int slot = 0; slot < 16; ++slot)
    EXPECT_EQ(Field(b, amountFrom[slot], amountFrom[slot] + 11),
              QByteArray::number((slot + 1) * 100).rightJustified(12, '0'))
        << "amount " << slot + 1;

  // A foreign payee: "1" at 247 and one text from 448 to 498.
  w.BForeignCountry = true;
  // City, state and ZIP still hold the domestic values, so this also shows that the foreign text
  // takes their place. Their 40, 2 and 9 positions make up the 51 of the single field.
  w.BForeignAddress = "Toronto ON M5V 2T6 Canada";
  w.BuildBRecord();
  EXPECT_EQ(Field(w.Record, 247, 247), "1");
  EXPECT_EQ(Field(w.Record, 448, 498), QByteArray("TORONTO ON M5V 2T6 CANADA").leftJustified(51));
}

// --- form-specific positions 544-748
// --------------------------------------------------------------

enum class Kind { Flag, Text, Date, Zero, RightBlank, Percent, Shares, Donee, Noncovered };

// One value of one writer. Several rows of a form may share positions when they are alternatives,
// such as ShortTerm and LongTerm of 1099-B, which put "1" or "2" at 546.
struct FieldRow {
  const char* form;
  // Serves both as the key in the writer's Values and as the name expected in its field table, so
  // it must match the program's spelling exactly.
  const char* field;
  int from, to;
  Kind kind;
  // Read for Kind::Flag only. The 1099-LTC address rows spell out '1' just to reach the payee
  // member behind it.
  char flag = '1';
  // With 0 the field is tested on a domestic payee only, and the check with the opposite payee is
  // skipped.
  int payee = 0;  // 1: written for a foreign payee only, -1: for a domestic payee only
};

constexpr int kDomestic = -1, kForeign = 1;

// Every writer's own fields, in the layout's order.
const FieldRow kFieldRows[] = {
    {"1098", "SpecialDataEntries", 663, 722, Kind::Text},
    {"5498-ESA", "SpecialDataEntries", 663, 722, Kind::Text},

    {"1098-C", "TransactionIndicator", 546, 546, Kind::Flag},
    {"1098-C", "TransferAfterImprovements", 547, 547, Kind::Flag},
    {"1098-C", "TransferBelowFairMarketValue", 548, 548, Kind::Flag},
    {"1098-C", "VehicleYear", 549, 552, Kind::Text},
    {"1098-C", "VehicleMake", 553, 565, Kind::Text},
    {"1098-C", "VehicleModel", 566, 587, Kind::Text},
    {"1098-C", "VehicleId", 588, 612, Kind::Text},
    {"1098-C", "VehicleDescription", 613, 651, Kind::Text},
    {"1098-C", "ContributionDate", 652, 659, Kind::Date},
    {"1098-C", "GoodsOrServicesProvided", 660, 660, Kind::Donee},
    {"1098-C", "IntangibleReligiousBenefits", 661, 661, Kind::Flag},
    {"1098-C", "DeductionLimited", 662, 662, Kind::Flag},
    {"1098-C", "SpecialDataEntries", 663, 722, Kind::Text},
    {"1098-C", "DateOfSale", 723, 730, Kind::Date},
    {"1098-C", "GoodsAndServices", 731, 746, Kind::Text},

    {"1098-E", "OriginationFeesIndicator", 547, 547, Kind::Flag},
    {"1098-E", "SpecialDataEntries", 663, 722, Kind::Text},

    {"1098-T", "HalfTimeStudent", 547, 547, Kind::Flag},
    {"1098-T", "GraduateStudent", 548, 548, Kind::Flag},
    {"1098-T", "AcademicPeriod", 549, 549, Kind::Flag},
    {"1098-T", "ReportingMethodChanged", 550, 550, Kind::Flag},
    {"1098-T", "SpecialDataEntries", 663, 722, Kind::Text},

    {"1099-A", "PersonalLiability", 547, 547, Kind::Flag},
    {"1099-A", "AcquisitionDate", 548, 555, Kind::Date},
    {"1099-A", "PropertyDescription", 556, 594, Kind::Text},
    {"1099-A", "SpecialDataEntries", 663, 722, Kind::Text},

    {"1099-B", "SecondTINNotice", 544, 544, Kind::Flag, '2'},
    {"1099-B", "Noncovered", 545, 545, Kind::Noncovered},
    {"1099-B", "ShortTerm", 546, 546, Kind::Flag, '1'},
    {"1099-B", "LongTerm", 546, 546, Kind::Flag, '2'},
    {"1099-B", "GrossProceeds", 547, 547, Kind::Flag, '1'},
    {"1099-B", "NetProceeds", 547, 547, Kind::Flag, '2'},
    {"1099-B", "DateSold", 548, 555, Kind::Date},
    {"1099-B", "CUSIPNumber", 556, 568, Kind::RightBlank},
    {"1099-B", "PropertyDescription", 569, 607, Kind::Text},
    {"1099-B", "DateAcquired", 608, 615, Kind::Date},
    {"1099-B", "LossNotAllowed", 616, 616, Kind::Flag},
    {"1099-B", "Form8949CheckBox", 617, 617, Kind::Text},
    {"1099-B", "AdjustmentCode", 618, 618, Kind::Text},
    {"1099-B", "SpecialDataEntries", 663, 722, Kind::Text},

    {"1099-C", "IdentifiableEventCode", 547, 547, Kind::Text},
    {"1099-C", "EventDate", 548, 555, Kind::Date},
    {"1099-C", "DebtDescription", 556, 594, Kind::Text},
    {"1099-C", "PersonalLiability", 595, 595, Kind::Flag},
    {"1099-C", "SpecialDataEntries", 663, 722, Kind::Text},

    {"1099-CAP", "SaleDate", 548, 555, Kind::Date},
    {"1099-CAP", "SharesExchanged", 608, 615, Kind::Zero},
    {"1099-CAP", "StockClasses", 616, 625, Kind::Text},
    {"1099-CAP", "SpecialDataEntries", 663, 722, Kind::Text},

    {"1099-DIV", "SecondTINNotice", 544, 544, Kind::Flag, '2'},
    {"1099-DIV", "ForeignCountry", 547, 586, Kind::Text},
    {"1099-DIV", "FATCAFilingRequirement", 587, 587, Kind::Flag},
    {"1099-DIV", "SpecialDataEntries", 663, 722, Kind::Text},

    {"1099-G", "TradeOrBusiness", 547, 547, Kind::Flag},
    {"1099-G", "RefundTaxYear", 548, 551, Kind::Text},
    {"1099-G", "SpecialDataEntries", 663, 722, Kind::Text},

    {"1099-INT", "SecondTINNotice", 544, 544, Kind::Flag, '2'},
    {"1099-INT", "ForeignCountry", 547, 586, Kind::Text},
    {"1099-INT", "CUSIPNumber", 587, 599, Kind::RightBlank},
    {"1099-INT", "FATCAFilingRequirement", 600, 600, Kind::Flag},
    {"1099-INT", "SpecialDataEntries", 663, 722, Kind::Text},

    {"1099-K", "SecondTINNotice", 544, 544, Kind::Flag, '2'},
    {"1099-K", "FilerType", 547, 547, Kind::Text},
    {"1099-K", "PaymentType", 548, 548, Kind::Text},
    {"1099-K", "TransactionCount", 549, 561, Kind::Zero},
    {"1099-K", "PSENameAndPhone", 565, 604, Kind::Text},
    {"1099-K", "MerchantCategoryCode", 605, 608, Kind::Zero},
    {"1099-K", "SpecialDataEntries", 663, 722, Kind::Text},

    {"1099-LTC", "PerDiem", 547, 547, Kind::Flag, '1'},
    {"1099-LTC", "Reimbursed", 547, 547, Kind::Flag, '2'},
    {"1099-LTC", "InsuredSSN", 548, 556, Kind::Text},
    {"1099-LTC", "InsuredName", 557, 596, Kind::Text},
    {"1099-LTC", "InsuredStreetAddress", 597, 636, Kind::Text},
    {"1099-LTC", "InsuredForeignAddress", 637, 687, Kind::Text, '1', kForeign},
    {"1099-LTC", "InsuredCity", 637, 676, Kind::Text, '1', kDomestic},
    {"1099-LTC", "InsuredState", 677, 678, Kind::Text, '1', kDomestic},
    {"1099-LTC", "InsuredZip", 679, 687, Kind::Text, '1', kDomestic},
    {"1099-LTC", "ChronicallyIll", 688, 688, Kind::Flag, '1'},
    {"1099-LTC", "TerminallyIll", 688, 688, Kind::Flag, '2'},
    {"1099-LTC", "DateCertified", 689, 696, Kind::Date},
    {"1099-LTC", "QualifiedContract", 697, 697, Kind::Flag},

    {"1099-MISC", "SecondTINNotice", 544, 544, Kind::Flag, '2'},
    {"1099-MISC", "DirectSales", 547, 547, Kind::Flag},
    {"1099-MISC", "FATCAFilingRequirement", 548, 548, Kind::Flag},
    {"1099-MISC", "SpecialDataEntries", 663, 722, Kind::Text},

    {"1099-OID", "SecondTINNotice", 544, 544, Kind::Flag, '2'},
    {"1099-OID", "Description", 547, 585, Kind::Text},
    {"1099-OID", "FATCAFilingRequirement", 586, 586, Kind::Flag},
    {"1099-OID", "SpecialDataEntries", 663, 722, Kind::Text},

    {"1099-PATR", "SecondTINNotice", 544, 544, Kind::Flag, '2'},
    {"1099-PATR", "SpecialDataEntries", 663, 722, Kind::Text},

    {"1099-Q", "TrusteeToTrusteeTransfer", 547, 547, Kind::Flag},
    {"1099-Q", "PrivateProgram", 548, 548, Kind::Flag, '1'},
    {"1099-Q", "StateProgram", 548, 548, Kind::Flag, '2'},
    {"1099-Q", "CoverdellESA", 548, 548, Kind::Flag, '3'},
    {"1099-Q", "DesignatedBeneficiary", 549, 549, Kind::Flag},
    {"1099-Q", "SpecialDataEntries", 663, 722, Kind::Text},

    {"1099-R", "DistributionCode", 545, 546, Kind::Text},
    {"1099-R", "TaxableAmountNotDetermined", 547, 547, Kind::Flag},
    {"1099-R", "IRASEPSimple", 548, 548, Kind::Flag},
    {"1099-R", "TotalDistribution", 549, 549, Kind::Flag},
    {"1099-R", "DistributionPercent", 550, 551, Kind::Percent},
    {"1099-R", "RothFirstYear", 552, 555, Kind::Text},
    {"1099-R", "SpecialDataEntries", 663, 722, Kind::Text},

    {"1099-S", "PropertyOrServices", 547, 547, Kind::Flag},
    {"1099-S", "ClosingDate", 548, 555, Kind::Date},
    {"1099-S", "LegalDescription", 556, 594, Kind::Text},
    {"1099-S", "SpecialDataEntries", 663, 722, Kind::Text},

    {"1099-SA", "DistributionCode", 545, 545, Kind::Text},
    {"1099-SA", "MedicareAdvantageMSA", 547, 547, Kind::Flag},
    {"1099-SA", "HSA", 548, 548, Kind::Flag},
    {"1099-SA", "ArcherMSA", 549, 549, Kind::Flag},
    {"1099-SA", "SpecialDataEntries", 663, 722, Kind::Text},

    {"3921", "GrantDate", 547, 554, Kind::Date},
    {"3921", "ExerciseDate", 555, 562, Kind::Date},
    {"3921", "SharesTransferred", 563, 570, Kind::Shares},
    {"3921", "OtherTransferorInfo", 575, 614, Kind::Text},
    {"3921", "SpecialDataEntries", 663, 722, Kind::Text},

    {"3922", "GrantDate", 547, 554, Kind::Date},
    {"3922", "ExerciseDate", 555, 562, Kind::Date},
    {"3922", "SharesTransferred", 563, 570, Kind::Shares},
    {"3922", "TitleTransferDate", 571, 578, Kind::Date},
    {"3922", "SpecialDataEntries", 663, 722, Kind::Text},

    {"5498", "IRAIndicator", 547, 547, Kind::Flag},
    {"5498", "SEPIndicator", 548, 548, Kind::Flag},
    {"5498", "SIMPLEIndicator", 549, 549, Kind::Flag},
    {"5498", "RothIRAIndicator", 550, 550, Kind::Flag},
    {"5498", "RMDIndicator", 551, 551, Kind::Flag},
    {"5498", "PostponedYear", 552, 555, Kind::Text},
    {"5498", "PostponedCode", 556, 563, Kind::Text},
    {"5498", "RepaymentCode", 564, 565, Kind::Text},
    {"5498", "RMDDate", 566, 573, Kind::Date},
    {"5498", "Codes", 574, 575, Kind::Text},
    {"5498", "SpecialDataEntries", 663, 722, Kind::Text},

    {"5498-SA", "MedicareAdvantageMSA", 547, 547, Kind::Flag},
    {"5498-SA", "HSA", 548, 548, Kind::Flag},
    {"5498-SA", "ArcherMSA", 549, 549, Kind::Flag},
    {"5498-SA", "SpecialDataEntries", 663, 722, Kind::Text},

    {"W-2G", "WagerType", 547, 547, Kind::Text},
    {"W-2G", "DateWon", 548, 555, Kind::Date},
    {"W-2G", "Transaction", 556, 570, Kind::Text},
    {"W-2G", "Race", 571, 575, Kind::Text},
    {"W-2G", "Cashier", 576, 580, Kind::Text},
    {"W-2G", "Window", 581, 585, Kind::Text},
    {"W-2G", "FirstId", 586, 600, Kind::Text},
    {"W-2G", "SecondId", 601, 615, Kind::Text},
    {"W-2G", "SpecialDataEntries", 663, 722, Kind::Text},
};

// A new writer for each call, so no value is carried from one build to the next and two results
// differ only through the arguments. The payee kind is set before the build because it decides
// which 1099-LTC address fields are placed.
QByteArray TableBuildB(const char* form, const QHash<QString, QVariant>& values, bool foreign) {
  TMagForm w(form);
  w.Values = values;
  w.BForeignCountry = foreign;
  w.BuildBRecord();
  return w.Record;
}

// The value a field is given and what its positions must then hold.
void ValueOf(const FieldRow& r, QVariant& value, QByteArray& expected) {
  // Both ends count: 663-722 is 60 positions and 547-547 is one.
  const int width = r.to - r.from + 1;
  // For each kind, expected must come out exactly as long as the field, since the caller puts it
  // into a record in place of that many bytes. A new kind needs a case here, or both outputs stay
  // empty.
  switch (r.kind) {
    case Kind::Flag:
      value = true;
      expected = QByteArray(1, r.flag);
      return;
    case Kind::Text: {
      // Longer than the field: only its first positions are placed.
      const QByteArray text = QByteArray("abcdefghijklmnopqrstuvwxyz0123456789").repeated(3);
      // Three characters too many: a field of one position is given "abcd" and must hold "A". The
      // repeated text has 108 characters, enough for the widest text field, which needs 63.
      value = QString::fromLatin1(text.left(width + 3));
      expected = text.left(width).toUpper();
      return;
    }
    case Kind::Date:
      // A month and a day of one digit each, so that missing zeros would show: the eight positions
      // must read year, month, day.
      value = QDate(2015, 3, 9);
      expected = "20150309";
      return;
    case Kind::Zero:
      // Right-justified with zeros: the merchant category code at 605-608 becomes "0742", the
      // transaction count at 549-561 "0000000000742".
      value = 742;
      expected = QByteArray("742").rightJustified(width, '0');
      return;
    case Kind::RightBlank:
      // Right-justified like a number but filled with blanks, and upper-cased: in the 13 positions
      // of a CUSIP number that is ten blanks and "12A".
      value = "12a";
      expected = QByteArray("12A").rightJustified(width, ' ');
      return;
    case Kind::Percent:
      value = 7;
      expected = "07";
      return;
    case Kind::Shares:
      // A half share tells rounding from cutting off: 10.5 must give "00000011", where truncation
      // or rounding to the even number would give 10.
      value = 10.5;
      expected = QByteArray("11").rightJustified(width, '0');
      return;
    // The flag member of the row is not used for these two kinds; the expected "1" is fixed here.
    case Kind::Donee:
    case Kind::Noncovered:
      value = true;
      expected = "1";
      return;
  }
}

// Each row is tested by difference: a record built without the value, with the expected bytes put
// in, must equal the record built with the value. The last loop then compares the sets of field
// names, which the rows alone could not do for fields missing from them.
TEST(FireCodeTables, FormSpecificPositionsOfEveryWriter) {
  // Field names typed above, by form, filled row by row for the comparison with the writers'
  // tables at the end.
  QHash<QString, QSet<QString>> typedFields;
  for (const FieldRow& r : kFieldRows) {
    SCOPED_TRACE(std::string(r.form) + " " + r.field);
    typedFields[r.form].insert(r.field);
    const bool foreign = r.payee == kForeign;
    QVariant value;
    QByteArray expected;
    ValueOf(r, value, expected);
    // Only the field's own positions change against a record without the value.
    QByteArray wanted = TableBuildB(r.form, {}, foreign);
    // The 1-based position becomes an index by taking 1 away: 548-555 replaces eight bytes from
    // index 547. The bytes behind the field keep their places only because ValueOf returns exactly
    // the field's width.
    wanted.replace(r.from - 1, r.to - r.from + 1, expected);
    // The whole records are compared, so a value that spills into a neighbouring field fails as
    // well as a wrong one.
    EXPECT_EQ(TableBuildB(r.form, {{r.field, value}}, foreign), wanted);
    // A field of the other kind of payee is not written at all.
    if (r.payee != 0) {
      // InsuredForeignAddress at 637-687 lies over InsuredCity, InsuredState and InsuredZip. A
      // value for the wrong kind of payee must therefore leave the record the same as one built
      // without it.
      EXPECT_EQ(TableBuildB(r.form, {{r.field, value}}, !foreign), TableBuildB(r.form, {}, !foreign));
    }
  }
  // The writers hold no field the layout does not name, and every layout field.
  for (const fire::BWriterSpec& s : fire::BRecordTable()) {
    // A set, because only the names matter here; order and positions are covered by the rows
    // above.
    QSet<QString> fields;
    for (const fire::BField& f : s.fields) fields.insert(f.name);
    // This field is not among s.fields but is switched on by a flag, so its name is added by hand.
    // 1099-LTC has no such row: its own fields already take up positions from 663 on.
    if (s.specialData) fields.insert("SpecialDataEntries");
    // value() gives an empty set for a form without rows, so a writer that was never typed above
    // fails here with its name.
    EXPECT_EQ(fields, typedFields.value(s.form)) << s.form;
  }
}

// Gives every writer the same state values and checks that only those with a state tail place
// them.
TEST(FireCodeTables, StateTailOfEveryWriter) {
  // Which writers place 723-746 (state and local tax withheld) and 747-748 (the combined
  // federal/state code).
  struct Tail {
    const char* form;
    // The two are independent: 1099-LTC, 1099-S and 1099-SA place the taxes without the code, and
    // 5498 the code without the taxes.
    bool tax, code;
  };
  const Tail tails[] = {
      {"1098", false, false},    {"1098-C", false, false},   {"1098-E", false, false},
      {"1098-T", false, false},  {"1099-A", false, false},   {"1099-B", true, true},
      {"1099-C", false, false},  {"1099-CAP", false, false}, {"1099-DIV", true, true},
      {"1099-G", true, true},    {"1099-INT", true, true},   {"1099-K", true, true},
      {"1099-LTC", true, false}, {"1099-MISC", true, true},  {"1099-OID", true, true},
      {"1099-PATR", true, true}, {"1099-Q", false, false},   {"1099-R", true, true},
      {"1099-S", true, false},   {"1099-SA", true, false},   {"3921", false, false},
      {"3922", false, false},    {"5498", false, true},      {"5498-ESA", false, false},
      {"5498-SA", false, false}, {"W-2G", true, true},
  };
  // A writer added to the program fails here until it gets a row. The cast makes both sides signed
  // for the comparison.
  EXPECT_EQ(static_cast<qsizetype>(std::size(tails)), fire::BRecordTable().size());
  for (const Tail& t : tails) {
    SCOPED_TRACE(t.form);
    // The same form without state values, for comparison: a form without the tax fields may use
    // these positions for its own data, as 1098-C does with DateOfSale and GoodsAndServices, so
    // blanks are not taken for granted.
    TMagForm plain(t.form);
    plain.BuildBRecord();
    TMagForm w(t.form);
    // Two different amounts, so that exchanged state and local fields show: 12.50 becomes
    // "000000001250" and 3.00 "000000000300", both in cents.
    w.BStateTaxWithheld = *Currency::fromDouble(12.5);
    w.BLocalTaxWithheld = *Currency::fromDouble(3);
    // A one-digit code, to check that it is written with its leading zero as "06".
    w.BStateCode = 6;
    w.BuildBRecord();
    EXPECT_EQ(Field(w.Record, 723, 734), t.tax ? "000000001250" : Field(plain.Record, 723, 734));
    EXPECT_EQ(Field(w.Record, 735, 746), t.tax ? "000000000300" : Field(plain.Record, 735, 746));
    // Without the code field both positions must stay blank, even though a state code was set.
    EXPECT_EQ(Field(w.Record, 747, 748), t.code ? "06" : "  ");
  }
}

// --- Combined Federal/State Filing Program codes ----------------------------------------------

TEST(FireCodeTables, CombinedProgramStateCodes) {
  // The thirty-one states of the program and their codes (K 747-748, B 747-748).
  const QMap<QString, QString> program = {
      {"AL", "01"}, {"AZ", "04"}, {"AR", "05"}, {"CA", "06"}, {"CO", "07"}, {"CT", "08"},
      {"DE", "10"}, {"GA", "13"}, {"HI", "15"}, {"ID", "16"}, {"IN", "18"}, {"KS", "20"},
      {"LA", "22"}, {"MA", "25"}, {"MD", "24"}, {"ME", "23"}, {"MI", "26"}, {"MN", "27"},
      {"MO", "29"}, {"MS", "28"}, {"MT", "30"}, {"NE", "31"}, {"NC", "37"}, {"ND", "38"},
      {"NJ", "34"}, {"NM", "35"}, {"OH", "39"}, {"SC", "45"}, {"VA", "51"}, {"VT", "50"},
      {"WI", "55"},
  };
  // Takes only the states with a program code from the program's seed list; those with an empty
  // one are outside the program and must not be in the typed map.
  QMap<QString, QString> seeded;
  for (const fvdm::StateSeed& s : fvdm::StateList())
    if (*s.cfsp != '\0') seeded.insert(s.id, s.cfsp);
  // Comparing whole maps finds a missing state, an extra one and a wrong code alike.
  EXPECT_EQ(seeded, program);
}

}  // namespace
}  // namespace code_tables_test
