// Tests of the 1099-Q e-file run and its IRSTAX import: the transmittal written by the window for
// a fixture client (originals with every amount code of the form and each kind of program, a
// negative box 2 written with its sign, a foreign payee, a CORR (G), a void, a return not marked
// for e-filing), amount slots and B positions 544-748 read with the independent FIRE reader, and
// the file read back through the window's IRSTAX import.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "forms/1099q/fmQ.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_files_fixture.h"

namespace qefiletest {
namespace {

using firetest::Field;
using firetest::OfKind;
using formtest::SetClient;
using formtest::Values;
using formtest::With;

const Values kFiledPayee = {
    {"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
    {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
    {"Zip", "62701"},        {"ZipExt", "1234"},      {"Account", "ACC-1"},
    {"NameControl", "SMIT"}, {"Summary", true},       {"Mag", true}};

class QEFileTest : public formtest::FormFilesTest<TfvQ, &fvQ, fi1099Q> {
 protected:
  void SetUp() override {
    FormFilesTest::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetPayer();
  }

  static void SetPayer() {
    SetClient({{"Name1", "STATE 529 PLAN"},
               {"TIN", "111111111"},
               {"TINType", "EIN"},
               {"NameControl", "STAT"},
               {"TaxYear", "2015"},
               {"Street1", "1 College Rd"},
               {"City", "Springfield"},
               {"State", "IL"},
               {"Zip", "62701"},
               {"TelephoneForQuestions", "(217) 555-0101"},
               {"CFSP", true}});
  }

  // One original of each kind of program (the trustee transfer and beneficiary boxes on the
  // first), a foreign payee, a CORR (G), a void and one not marked for e-filing.
  static void AddFixtureReturns() {
    AddReturns({With(kFiledPayee, {{"Box1", "1500.25"},
                                   {"Box2", "-25.50"},
                                   {"Box3", "1525.75"},
                                   {"Box4", true},
                                   {"Box5P", true},
                                   {"Box6", true},
                                   {"FMV", "99.00"},
                                   {"DistCode", "3"}}),
                With(kFiledPayee, {{"TIN", "200000002"}, {"Box1", "2"}, {"Box5S", true}}),
                With(kFiledPayee, {{"TIN", "200000003"}, {"Box1", "3"}, {"Box5C", true}}),
                With(kFiledPayee, {{"TIN", "222333444"},
                                   {"TINType", "EIN"},
                                   {"Name1", "PIERRE DUPONT"},
                                   {"Foreign", true},
                                   {"City", ""},
                                   {"State", ""},
                                   {"Zip", ""},
                                   {"ZipExt", ""},
                                   {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                                   {"Box1", "75.00"}}),
                With(kFiledPayee, {{"TIN", "333444555"},
                                   {"Name1", "CORRECTED ONE"},
                                   {"CorrectedG", true},
                                   {"Box3", "10.00"}}),
                With(kFiledPayee, {{"TIN", "444555666"}, {"Void", true}, {"Box1", "999.00"}}),
                With(kFiledPayee, {{"TIN", "555666777"}, {"Mag", false}, {"Box1", "888.00"}})});
  }

  void AnswerOptions(int typeOfFile) {
    script.answerDialog(
        QDialog::Accepted,
        [this, typeOfFile](QDialog& d) {
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(out);
          o.SetItemIndex(typeOfFile);
          o.bOkay->click();
        },
        "fmSelectDrive");
  }

  static void RunEFile(TfvQ* w) {
    try {
      w->muMainFileMagMediaClick();
    } catch (const fvui::SilentAbort&) {
    }
  }

  TfvQ* ImportInto(const QString& client) {
    CloseWindow();
    formtest::EnsureClient(client);
    ::ActiveClientId = client;
    SetPayer();
    TfvQ* w = OpenWindow();
    if (!w) return nullptr;
    ReadIrstax(w, out + "/IRSTAX", true);
    return w;
  }

  QString out;
};

TEST_F(QEFileTest, OriginalsCarryTheAmountsWithTheirSignAndTheIndicators) {
  AddFixtureReturns();
  TfvQ* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0);
  RunEFile(w);
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  QByteArray kinds;
  for (const QByteArray& r : file.records) kinds += r.at(0);
  // No combined federal/state program: no K record.
  EXPECT_EQ(kinds, "TABBBBCF");
  const QByteArray a = OfKind(file, 'A').first();
  EXPECT_EQ(Field(a, 6, 6), " ");  // never a combined federal/state filer
  EXPECT_EQ(Field(a, 26, 27), "Q ");
  EXPECT_EQ(Field(a, 28, 43).trimmed(), "123");

  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 4);
  struct Expect {
    const char* tin;
    const char* box1;
    const char* box2;
    const char* box3;
    const char* at547;  // 547-549: transfer, kind of program, not the beneficiary
  };
  const Expect expected[] = {
      {"123456789", "000000150025", "-00000002550", "000000152575", "111"},
      {"200000002", "000000000200", "000000000000", "000000000000", " 2 "},
      {"200000003", "000000000300", "000000000000", "000000000000", " 3 "},
      {"222333444", "000000007500", "000000000000", "000000000000", "   "},
  };
  for (int i = 0; i < 4; ++i) {
    const QByteArray& b = bs[i];
    SCOPED_TRACE(expected[i].tin);
    EXPECT_EQ(Field(b, 12, 20), expected[i].tin);
    EXPECT_EQ(Field(b, 55, 66), expected[i].box1);
    EXPECT_EQ(Field(b, 67, 78), expected[i].box2);
    EXPECT_EQ(Field(b, 79, 90), expected[i].box3);
    for (int slot = 3; slot < 16; ++slot)
      EXPECT_EQ(Field(b, 55 + 12 * slot, 66 + 12 * slot), "000000000000") << slot;
    EXPECT_EQ(Field(b, 544, 546), "   ");
    EXPECT_EQ(Field(b, 547, 549), expected[i].at547);
    // No state data: the rest blank up to the end of the record's fields.
    EXPECT_EQ(Field(b, 550, 748).trimmed(), "");
  }
  EXPECT_EQ(Field(bs[3], 247, 247), "1");
  EXPECT_EQ(Field(bs[3], 448, 487), QByteArray("TORONTO ON M5V 2T6 CANADA").leftJustified(40, ' '));

  // Read back: amounts with their sign and the indicators; FMV and the code are not in the
  // file.
  TfvQ* back = ImportInto("XYZ");
  ASSERT_TRUE(back);
  script.verify();
  fvdb::Table& t = *back->txForm;
  ASSERT_EQ(t.recordCount(), 4);
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  EXPECT_EQ(t.fieldByName("Box1").asCurrency().toFixed(2), "1500.25");
  EXPECT_EQ(t.fieldByName("Box2").asCurrency().toFixed(2), "-25.50");
  EXPECT_EQ(t.fieldByName("Box3").asCurrency().toFixed(2), "1525.75");
  EXPECT_EQ(t.fieldByName("FMV").asCurrency().toFixed(2), "0.00");
  EXPECT_EQ(t.fieldByName("DistCode").asString(), "");
  EXPECT_EQ(t.fieldByName("Name1").asString(), "JOHN SMITH");
  EXPECT_EQ(t.fieldByName("Account").asString(), "ACC-1");
  const struct {
    const char* tin;
    const char* flags;  // Box4, Box5P, Box5S, Box5C, Box6
  } kinds2[] = {{"123456789", "11001"},
                {"200000002", "00100"},
                {"200000003", "00010"},
                {"222333444", "00000"}};
  for (const auto& k : kinds2) {
    ASSERT_TRUE(t.locate("TIN", {QString(k.tin)}));
    QString flags;
    for (const char* f : {"Box4", "Box5P", "Box5S", "Box5C", "Box6"})
      flags += t.fieldByName(f).asBoolean() ? '1' : '0';
    EXPECT_EQ(flags, k.flags) << k.tin;
  }
  ASSERT_TRUE(t.locate("TIN", {"222333444"}));
  EXPECT_TRUE(t.fieldByName("Foreign").asBoolean());
  EXPECT_EQ(t.fieldByName("Street3").asString(), "TORONTO ON M5V 2T6 CANADA");
}

TEST_F(QEFileTest, ACorrectionFileHoldsOnlyTheCorrGReturn) {
  SetClient({{"CorrectedReturns", true}});
  AddFixtureReturns();
  TfvQ* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(1);
  RunEFile(w);
  script.verify();
  const auto bs = OfKind(firetest::ReadFire(out + "/IRSTAX"), 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 6, 6), "G");
  EXPECT_EQ(Field(bs[0], 12, 20), "333444555");
  EXPECT_EQ(Field(bs[0], 79, 90), "000000001000");
}

}  // namespace
}  // namespace qefiletest
