// Tests of the selection rules and the payee inputs of the three first forms.
#include <gtest/gtest.h>

#include <QVariantMap>

#include "tests/efile/FireReader.h"
#include "efile/PayeeInputs.h"

namespace {
TColumnGetter Row(const QVariantMap& m) {
  return [m](const QString& c) { return m.value(c); };
}
Currency Amt(double v) { return *Currency::fromDouble(v); }
}  // namespace

TEST(PayeeInputs, SelectionRules) {
  struct Case {
    QVariantMap row;
    TEFileKind kind;
    bool reported;
  } cases[] = {
      {{{"Mag", true}}, TEFileKind::Originals, true},
      {{{"Mag", false}}, TEFileKind::Originals, false},
      {{{"Mag", true}, {"Void", true}}, TEFileKind::Originals, false},
      {{{"Mag", true}, {"CorrectedG", true}}, TEFileKind::Originals, false},
      {{{"Mag", true}, {"CorrectedG", true}}, TEFileKind::CorrectionG, true},
      {{{"Mag", true}, {"CorrectedC", true}}, TEFileKind::CorrectionG, false},
      {{{"Mag", true}, {"CorrectedC", true}}, TEFileKind::CorrectionC, true},
      {{{"Mag", true}, {"Void", true}, {"CorrectedG", true}}, TEFileKind::CorrectionG, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReturnIsReported(Row(c.row), c.kind), c.reported)
        << c.row.keys().join(",").toStdString();
}

TEST(PayeeInputs, MiscReturnFillsTheRecord) {
  TMag1099MISC w;
  const QVariantMap row = {{"CorrectedG", true},   {"NameControl", "smi"},
                           {"TINType", "SSN"},     {"TIN", "123456789"},
                           {"Account", "a-1"},     {"Rents", QVariant::fromValue(Amt(100))},
                           {"Nonemployee", 250.5}, {"Box15b", QVariant::fromValue(Amt(7))},
                           {"Name1", "Ann Smith"}, {"Street", "1 Main"},
                           {"Apartment", "Apt 2"}, {"City", "Peoria"},
                           {"State", "IL"},        {"Zip", "61602"},
                           {"ZipExt", "1234"},     {"State1IncomeTax", 3.25},
                           {"State2IncomeTax", 1}, {"DirectSalesIndicator", true},
                           {"FATCA", true}};
  FillPayee(w, Row(row), {"2015", "OF1", 17});
  w.BuildBRecord();
  using firetest::Field;
  EXPECT_EQ(Field(w.Record, 2, 20), "2015GSMI 2123456789");
  EXPECT_EQ(Field(w.Record, 21, 24), "A-1 ");
  EXPECT_EQ(Field(w.Record, 41, 44), "OF1 ");
  EXPECT_EQ(Field(w.Record, 55, 66), "000000010000");    // code 1 rents
  EXPECT_EQ(Field(w.Record, 127, 138), "000000025050");  // code 7 nonemployee
  EXPECT_EQ(Field(w.Record, 211, 222), "000000000700");  // code E box 15b
  EXPECT_EQ(Field(w.Record, 368, 379), "1 MAIN APT 2");
  EXPECT_EQ(Field(w.Record, 488, 498), "IL616021234");
  EXPECT_EQ(Field(w.Record, 544, 548), "   11");
  EXPECT_EQ(Field(w.Record, 723, 734), "000000000425");
  EXPECT_EQ(Field(w.Record, 747, 748), "17");

  // A foreign payee never carries a combined federal/state code; LTC never does.
  TMag1099LTC l;
  FillPayee(l, Row({{"Foreign", false}, {"Box2", 9}}), {"2015", "", 17});
  EXPECT_EQ(l.BStateCode, 0);
  EXPECT_EQ(l.BAmount[1], Amt(9));
  FillPayee(w, Row({{"Foreign", true}, {"Street3", "Paris France"}}), {"2015", "", 17});
  EXPECT_EQ(w.BStateCode, 0);
  EXPECT_EQ(w.BForeignAddress, "PARIS FRANCE");

  TMag1099K k;
  FillPayee(k, Row({{"TypeTP", true}, {"NumTrx", 12}, {"Dec", 5}, {"State2Tax", 2}}),
            {"2015", "", 0});
  EXPECT_EQ(k.PaymentType, "2");
  EXPECT_EQ(k.TransactionCount, 12);
  EXPECT_EQ(k.BAmount[15], Amt(5));
  EXPECT_EQ(k.BStateTaxWithheld, Amt(2));
}
