// The K records of a payer group: one per combined federal/state code that the payer's B
// records carry, holding the totals of exactly those B records; none where no B record carries
// a code, whatever the caller set, and no state tax where the B records carry none.
#include <gtest/gtest.h>

#include "efile/MagWriters.h"
#include "tests/common/TestDir.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/1099misc/fire_fixture.h"

namespace state_totals_test {
namespace {

using firetest::Field;
using firetest::Num;
using firetest::OfKind;

firetest::FireFile Written(const QString& form, const QList<firefixture::Payee>& payees,
                           fvtest::TestDir& dir) {
  TMagForm w(form);
  const QString path = firefixture::WriteFire(w, dir.path(), form, "123456789", payees);
  return firetest::ReadFire(path);
}

QByteArray Kinds(const firetest::FireFile& f) {
  QByteArray kinds;
  for (const QByteArray& r : f.records) kinds += r.at(0);
  return kinds;
}

TEST(FireStateTotals, NoStateCodeOnAnyBRecordGivesNoKRecord) {
  fvtest::TestDir dir;
  // State tax withheld, but no return is in the combined program.
  const auto f = Written("1099-MISC",
                         {{"Ann Lee", "111223333", "SSN", {{0, 100}}, false, "WI", 0, 12.5},
                          {"Bo Diaz", "222334444", "SSN", {{6, 50}}, false, "CA", 0, 3}},
                         dir);
  EXPECT_EQ(Kinds(f), "TABBCF");
}

TEST(FireStateTotals, TwoStatesGiveTwoKRecordsWithTheirOwnTotals) {
  fvtest::TestDir dir;
  const auto f =
      Written("1099-MISC",
              {{"Ann Lee", "111223333", "SSN", {{0, 100.25}, {6, 10}}, false, "WI", 55, 12.5},
               {"Bo Diaz", "222334444", "SSN", {{6, 50}}, false, "CA", 6, 3},
               {"Cy Moe", "333445555", "SSN", {{0, 7}}, false, "WI", 55, 1},
               {"Di Fox", "444556666", "SSN", {{0, 1000}}, false, "TX", 0, 99}},
              dir);
  ASSERT_EQ(Kinds(f), "TABBBBCKKF");
  const auto ks = OfKind(f, 'K');
  struct Expected {
    const char* code;
    int payees;
    qint64 amount1, amount7, stateTax;  // cents
  } expected[] = {{"06", 1, 0, 5000, 300}, {"55", 2, 10725, 1000, 1350}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(expected[i].code);
    EXPECT_EQ(Field(ks[i], 747, 748), expected[i].code);
    EXPECT_EQ(Num(ks[i], 2, 9), expected[i].payees);
    EXPECT_EQ(Num(ks[i], 16, 33), expected[i].amount1);
    EXPECT_EQ(Num(ks[i], 124, 141), expected[i].amount7);
    EXPECT_EQ(Num(ks[i], 707, 724), expected[i].stateTax);
    EXPECT_EQ(Num(ks[i], 725, 742), 0);
  }
}

TEST(FireStateTotals, WritersWithoutTheCodeGiveNoKRecord) {
  // The caller set a code, but these forms' B records have no place for it.
  for (const char* form : {"1099-LTC", "1099-S", "1099-SA", "1098", "1099-Q"}) {
    SCOPED_TRACE(form);
    fvtest::TestDir dir;
    const auto f =
        Written(form, {{"Ann Lee", "111223333", "SSN", {{0, 100}}, false, "CA", 6, 12.5}}, dir);
    EXPECT_EQ(Kinds(f), "TABCF");
    EXPECT_EQ(Field(OfKind(f, 'B').first(), 747, 748), "  ");
  }
}

TEST(FireStateTotals, CodeWithoutStateTaxTotalsNoTax) {
  // 5498 records carry the code but no state or local tax.
  fvtest::TestDir dir;
  const auto f =
      Written("5498", {{"Ann Lee", "111223333", "SSN", {{0, 100}}, false, "CA", 6, 12.5}}, dir);
  ASSERT_EQ(Kinds(f), "TABCKF");
  const QByteArray k = OfKind(f, 'K').first();
  EXPECT_EQ(Field(k, 747, 748), "06");
  EXPECT_EQ(Num(k, 2, 9), 1);
  EXPECT_EQ(Num(k, 16, 33), 10000);
  EXPECT_EQ(Field(k, 707, 742), QByteArray(36, '0'));
}

}  // namespace
}  // namespace state_totals_test
