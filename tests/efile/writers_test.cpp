// Tests of the form-specific B-record positions of the per-form writers.
#include <gtest/gtest.h>

#include <QDate>

#include "efile/MagWriters.h"
#include "tests/efile/FireReader.h"

using firetest::Field;

namespace {

// One field check: the values given to the writer and the exact text expected at positions from to
// to, which are 1-based and include both ends, so 652 to 660 is nine characters.
struct PosCase {
  const char* form;
  QHash<QString, QVariant> values;
  bool foreignPayee;
  int from, to;
  QByteArray expected;
};

// Builds one B record from the named values alone. No payer or file is opened, because
// BuildBRecord leaves its result in Record. Names missing from the hash test how the writer fills
// an absent value.
QByteArray BuildB(const char* form, const QHash<QString, QVariant>& values, bool foreign,
                  int stateCode = 0) {
  TMagForm w(form);
  w.Values = values;
  w.BForeignCountry = foreign;
  w.BStateCode = stateCode;
  // Set for every form, so that TailRules can tell the forms that write it from those that leave
  // the field blank.
  w.BStateTaxWithheld = *Currency::fromDouble(12.5);
  w.BuildBRecord();
  return w.Record;
}

}  // namespace

TEST(FireWriters, FormSpecificPositions) {
  const QDate d(2015, 3, 9);
  // The rows pin the less obvious rules. A percent of 0 or 100 is left blank while 7 becomes 07.
  // Noncovered alone gives 1, with BasisReported 2, and BasisReported alone a blank. Shares round
  // to the nearest whole, 10.5 to 11 and 10.49 to 10. A foreign address takes all 51 positions and
  // displaces city and state. Text is written in capitals, and a property description of 45
  // characters is cut to 39, leaving position 595 blank.
  const PosCase cases[] = {
      {"1098-C", {}, false, 652, 660, "        2"},
      {"1098-C",
       {{"GoodsOrServicesProvided", true}, {"ContributionDate", d}},
       false,
       652,
       660,
       "201503091"},
      {"1099-R", {{"DistributionPercent", 100}}, false, 550, 551, "  "},
      {"1099-R", {{"DistributionPercent", 0}}, false, 550, 551, "  "},
      {"1099-R", {{"DistributionPercent", 7}}, false, 550, 551, "07"},
      {"1099-K", {{"TransactionCount", 12}}, false, 549, 561, "0000000000012"},
      {"1099-K", {{"MerchantCategoryCode", 5411}}, false, 605, 608, "5411"},
      {"1099-K", {{"MerchantCategoryCode", 742}}, false, 605, 608, "0742"},
      {"1099-B", {{"ShortTerm", true}, {"LongTerm", true}}, false, 546, 546, "2"},
      {"1099-B", {{"BasisReported", true}}, false, 545, 545, " "},
      {"1099-B", {{"Noncovered", true}}, false, 545, 545, "1"},
      {"1099-B", {{"Noncovered", true}, {"BasisReported", true}}, false, 545, 545, "2"},
      {"1099-B", {{"CUSIPNumber", "123"}}, false, 556, 568, "          123"},
      {"3921", {{"SharesTransferred", 10.5}}, false, 563, 570, "00000011"},
      {"3921", {{"SharesTransferred", 10.49}}, false, 563, 570, "00000010"},
      {"1099-LTC",
       {{"InsuredForeignAddress", "Paris 75001 France"},
        {"InsuredCity", "Nowhere"},
        {"InsuredState", "ZZ"}},
       true,
       637,
       687,
       QByteArray("PARIS 75001 FRANCE").leftJustified(51)},
      {"1099-LTC",
       {{"InsuredCity", "Peoria"}, {"InsuredState", "IL"}, {"InsuredZip", "61602"}},
       false,
       637,
       687,
       QByteArray("PEORIA").leftJustified(40) + "IL61602    "},
      {"1099-LTC", {{"SpecialDataEntries", "X"}}, false, 663, 663, " "},
      {"1099-Q", {{"PrivateProgram", true}, {"CoverdellESA", true}}, false, 548, 548, "3"},
      {"1099-MISC", {{"SecondTINNotice", true}, {"DirectSales", true}}, false, 544, 548, "2  1 "},
      {"1099-A",
       {{"PropertyDescription", QString(45, 'x')}},
       false,
       556,
       595,
       QByteArray(39, 'X') + " "},
      {"W-2G",
       {{"DateWon", d}, {"Race", "r7"}},
       false,
       548,
       575,
       "20150309" + QByteArray(15, ' ') + "R7   "},
  };
  for (const PosCase& c : cases)
    EXPECT_EQ(Field(BuildB(c.form, c.values, c.foreignPayee), c.from, c.to), c.expected)
        << c.form << " " << c.from;
}

// The state tax and the state code at the end of the record are independent: a form may carry
// both, either one or neither, and a field it does not carry must be blank, not zeros.
TEST(FireWriters, TailRules) {
  struct Case {
    const char* form;
    // The 12.50 set by BuildB, in cents and padded with zeros to twelve digits, or twelve blanks.
    QByteArray tax;   // 723-734
    QByteArray code;  // 747-748
  } cases[] = {
      {"1099-MISC", "000000001250", "06"}, {"1099-LTC", "000000001250", "  "},
      {"1099-S", "000000001250", "  "},    {"5498", "            ", "06"},
      {"1098", "            ", "  "},      {"W-2G", "000000001250", "06"},
  };
  for (const Case& c : cases) {
    // State code 6 must come out as two digits, 06.
    const QByteArray rec = BuildB(c.form, {}, false, 6);
    EXPECT_EQ(Field(rec, 723, 734), c.tax) << c.form;
    EXPECT_EQ(Field(rec, 747, 748), c.code) << c.form;
  }
}

TEST(FireWriters, SignRuleAndTypedWriters) {
  // Only the forms whose amounts may be losses keep a negative amount; every other form
  // refuses it, naming the return, and never writes it as a positive one.
  struct Case {
    // The form decides whether the same loss of 12.34 is written or refused.
    const char* form;
    QByteArray amount;  // B 67-78 when written
    QString refusal;    // empty: written
  } cases[] = {{"1099-B", "-00000001234", ""},
               {"1099-Q", "-00000001234", ""},
               {"1099-MISC", "", "ID # 7: Amount code 2 must not be negative"},
               {"1099-K", "", "ID # 7: Amount code 2 must not be negative"},
               {"1099-LTC", "", "ID # 7: Amount code 2 must not be negative"},
               {"1099-INT", "", "ID # 7: Amount code 2 must not be negative"},
               {"1099-OID", "", "ID # 7: Amount code 2 must not be negative"}};
  for (const Case& c : cases) {
    TMagForm w(c.form);
    w.BReturnId = 7;
    // Slots count from 0 and amount codes from 1, so slot 1 is amount code 2. Each slot is twelve
    // positions wide starting at 55, which puts this one at 67 to 78. The minus sign takes the
    // first position and leaves eleven digits for the cents.
    w.BAmount[1] = *Currency::fromDouble(-12.34);
    w.BuildBRecord();
    if (c.refusal.isEmpty()) {
      EXPECT_TRUE(w.Refusals.isEmpty()) << c.form;
      EXPECT_EQ(Field(w.Record, 67, 78), c.amount) << c.form;
      // The payer total keeps the sign too, so a loss lowers the total instead of raising it.
      EXPECT_EQ(w.PayerTotals[1], *Currency::fromDouble(-12.34)) << c.form;
    } else {
      // Comparing the whole list also proves that the amount is refused once and nothing else is.
      EXPECT_EQ(w.Refusals, QStringList{c.refusal}) << c.form;
      EXPECT_NE(Field(w.Record, 67, 78), "000000001234") << c.form;
    }
  }
  // The returns a window fills name the column of the amount.
  TMagForm named("1099-MISC");
  named.BReturnId = 3;
  // With a field name set for the slot, the refusal quotes that name instead of the amount code.
  named.BAmountField[1] = "Royalties";
  // One cent below zero is enough to be refused.
  named.BAmount[1] = *Currency::fromDouble(-0.01);
  named.BuildBRecord();
  EXPECT_EQ(named.Refusals, QStringList{"ID # 3: Field \"Royalties\" must not be negative"});
  // A form without a writer is rejected by the constructor, before any record can be built.
  EXPECT_THROW(TMagForm("1042-S"), TMagError);

  TMagForm k("1099-K");
  k.Values = {{"TransactionCount", 3}, {"FilerType", "1"}, {"PSENameAndPhone", "pse inc 5551234"}};
  k.BuildBRecord();
  // Position 547 holds the filer type, 548 stays blank, and the count fills 549 to 561 with
  // thirteen digits.
  EXPECT_EQ(Field(k.Record, 547, 561), "1 0000000000003");
  EXPECT_EQ(Field(k.Record, 565, 579), "PSE INC 5551234");

  TMagForm l("1099-LTC");
  l.Values = {{"Reimbursed", true},
              {"TerminallyIll", true},
              {"DateCertified", QDate(2015, 12, 31)},
              {"QualifiedContract", true}};
  l.BuildBRecord();
  EXPECT_EQ(Field(l.Record, 547, 547), "2");
  // A one-character code at 688, the date as 20151231 at 689 to 696, and another one-character
  // code at 697.
  EXPECT_EQ(Field(l.Record, 688, 697), "2201512311");
  EXPECT_EQ(k.ATypeOfReturn, "MC");
  EXPECT_EQ(l.ATypeOfReturn, "T");
  // The constructor alone sets the type of return; no record has to be built first.
  EXPECT_EQ(TMagForm("1099-MISC").ATypeOfReturn, "A");
}

// A number with more digits than its field is refused, never cut to its rightmost digits;
// the widest value that fits is written whole.
TEST(FireWriters, ValuesWiderThanTheirFieldAreRefused) {
  // The cases come mostly in pairs at a field's limit: the widest value that fits, then the next
  // one up. Twelve positions hold 9999999999.99 in cents, but a negative amount gives one to the
  // sign and stops at -999999999.99. Shares are measured after rounding, so 99999999.5 becomes
  // 100000000 and is refused although its whole part would fit.
  struct Case {
    const char* form;
    QHash<QString, QVariant> values;
    int slot;       // amount slot set to `amount`, -1: none
    double amount;  // also the state tax withheld when slot is -2
    // Both are 0 in refused cases, where the record is not read.
    int from, to;
    QByteArray written;  // when accepted
    QString refusal;     // empty: accepted
  } cases[] = {
      {"1099-MISC", {}, 0, 9999999999.99, 55, 66, "999999999999", ""},
      {"1099-MISC",
       {},
       0,
       10000000000.00,
       0,
       0,
       "",
       "ID # 5: Amount code 1 (10000000000.00) is larger than an IRS electronic file can hold "
       "(9999999999.99)"},
      {"1099-B", {}, 3, -999999999.99, 91, 102, "-99999999999", ""},
      {"1099-B",
       {},
       3,
       -1000000000.00,
       0,
       0,
       "",
       "ID # 5: Amount code 4 (-1000000000.00) is larger than an IRS electronic file can hold "
       "(-999999999.99)"},
      {"1099-MISC",
       {},
       -2,
       10000000000.00,
       0,
       0,
       "",
       "ID # 5: State tax withheld (10000000000.00) is larger than an IRS electronic file can "
       "hold (9999999999.99)"},
      {"1099-CAP", {{"SharesExchanged", 99999999}}, -1, 0, 608, 615, "99999999", ""},
      {"1099-CAP",
       {{"SharesExchanged", 100000000}},
       -1,
       0,
       0,
       0,
       "",
       "ID # 5: Field \"SharesExchanged\" (100000000) is larger than an IRS electronic file can "
       "hold (99999999)"},
      {"1099-CAP",
       {{"SharesExchanged", -3}},
       -1,
       0,
       0,
       0,
       "",
       "ID # 5: Field \"SharesExchanged\" must not be negative"},
      {"3921",
       {{"SharesTransferred", 99999999.5}},
       -1,
       0,
       0,
       0,
       "",
       "ID # 5: Field \"SharesTransferred\" (100000000) is larger than an IRS electronic file "
       "can hold (99999999)"},
      {"1099-K", {{"MerchantCategoryCode", 9999}}, -1, 0, 605, 608, "9999", ""},
      {"1099-K",
       {{"MerchantCategoryCode", 10000}},
       -1,
       0,
       0,
       0,
       "",
       "ID # 5: Field \"MerchantCategoryCode\" (10000) is larger than an IRS electronic file "
       "can hold (9999)"},
      {"1099-K",
       {{"TransactionCount", -1}},
       -1,
       0,
       0,
       0,
       "",
       "ID # 5: Field \"TransactionCount\" must not be negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + c.refusal.toStdString());
    TMagForm w(c.form);
    w.BReturnId = 5;
    w.Values = c.values;
    // Slot 3 starts at 55 plus 3 times 12, which is 91, and is reported as amount code 4.
    if (c.slot >= 0) w.BAmount[c.slot] = *Currency::fromDouble(c.amount);
    if (c.slot == -2) w.BStateTaxWithheld = *Currency::fromDouble(c.amount);
    w.BuildBRecord();
    if (c.refusal.isEmpty()) {
      EXPECT_TRUE(w.Refusals.isEmpty()) << w.Refusals.join("|").toStdString();
      EXPECT_EQ(Field(w.Record, c.from, c.to), c.written);
    } else {
      // Exactly one refusal is expected, carrying the return's number, the field, the value and
      // the limit it passed.
      EXPECT_EQ(w.Refusals, QStringList{c.refusal});
    }
  }
}
