// Tests of the form-specific B-record positions of the per-form writers.
#include <gtest/gtest.h>

#include <QDate>

#include "tests/efile/FireReader.h"
#include "efile/MagWriters.h"

using firetest::Field;

namespace {

struct PosCase {
  const char* form;
  QHash<QString, QVariant> values;
  bool foreignPayee;
  int from, to;
  QByteArray expected;
};

QByteArray BuildB(const char* form, const QHash<QString, QVariant>& values, bool foreign,
                  int stateCode = 0) {
  TMagForm w(form);
  w.Values = values;
  w.BForeignCountry = foreign;
  w.BStateCode = stateCode;
  w.BStateTaxWithheld = *Currency::fromDouble(12.5);
  w.BuildBRecord();
  return w.Record;
}

}  // namespace

TEST(FireWriters, FormSpecificPositions) {
  const QDate d(2015, 3, 9);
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

TEST(FireWriters, TailRules) {
  struct Case {
    const char* form;
    QByteArray tax;   // 723-734
    QByteArray code;  // 747-748
  } cases[] = {
      {"1099-MISC", "000000001250", "06"}, {"1099-LTC", "000000001250", "  "},
      {"1099-S", "000000001250", "  "},    {"5498", "            ", "06"},
      {"1098", "            ", "  "},      {"W-2G", "000000001250", "06"},
  };
  for (const Case& c : cases) {
    const QByteArray rec = BuildB(c.form, {}, false, 6);
    EXPECT_EQ(Field(rec, 723, 734), c.tax) << c.form;
    EXPECT_EQ(Field(rec, 747, 748), c.code) << c.form;
  }
}

TEST(FireWriters, SignRuleAndTypedWriters) {
  struct Case {
    const char* form;
    QByteArray amount;
  } cases[] = {{"1099-B", "-00000001234"},
               {"1099-Q", "-00000001234"},
               {"1099-MISC", "000000001234"},
               {"1099-INT", "000000001234"}};
  for (const Case& c : cases) {
    TMagForm w(c.form);
    w.BAmount[1] = *Currency::fromDouble(-12.34);
    w.BuildBRecord();
    EXPECT_EQ(Field(w.Record, 67, 78), c.amount) << c.form;
    EXPECT_EQ(w.PayerTotals[1], *Currency::fromDouble(c.amount.startsWith('-') ? -12.34 : 12.34));
  }
  EXPECT_THROW(TMagForm("1042-S"), TMagError);

  TMag1099K k;
  k.TransactionCount = 3;
  k.FilerType = "1";
  k.PSENameAndPhone = "pse inc 5551234";
  k.BuildBRecord();
  EXPECT_EQ(Field(k.Record, 547, 561), "1 0000000000003");
  EXPECT_EQ(Field(k.Record, 565, 579), "PSE INC 5551234");

  TMag1099LTC l;
  l.Reimbursed = true;
  l.TerminallyIll = true;
  l.DateCertified = QDate(2015, 12, 31);
  l.QualifiedContract = true;
  l.BuildBRecord();
  EXPECT_EQ(Field(l.Record, 547, 547), "2");
  EXPECT_EQ(Field(l.Record, 688, 697), "2201512311");
  EXPECT_EQ(k.ATypeOfReturn, "MC");
  EXPECT_EQ(l.ATypeOfReturn, "T");
  EXPECT_EQ(TMag1099MISC().ATypeOfReturn, "A");
}
