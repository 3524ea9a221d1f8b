// Tests of the Form 3921 e-file run and its IRSTAX import: the transmittal the window writes for a
// fixture client (a void return and a CORR (G) return left out of an originals file, a foreign
// employee, shares with fractions rounded half up, box 6 joined into 575-614, amount codes 3 and
// 4), checked position by position with the independent FIRE reader, then read back through the
// window's IRSTAX import into another client with the same TIN; a negative amount stops the run
// naming the return and leaves no file.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "efile/SelDrive.h"
#include "forms/3921/fm3921.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_files_fixture.h"

namespace s3921efiletest {
namespace {

using firetest::Field;
using firetest::OfKind;
using formtest::SetClient;
using formtest::Values;
using formtest::With;

const Values kEmployee = {{"TINType", "SSN"},
                          {"TIN", "123456789"},
                          {"Name1", "JOHN SMITH"},
                          {"Street", "1 MAIN ST"},
                          {"Apartment", "4B"},
                          {"City", "SPRINGFIELD"},
                          {"State", "IL"},
                          {"Zip", "62701"},
                          {"ZipExt", "1234"},
                          {"Account", "E-1"},
                          {"NameControl", "SMIT"},
                          {"Summary", true},
                          {"Mag", true},
                          {"OptionGranted", QDate(2012, 3, 15)},
                          {"OptionExercised", QDate(2015, 6, 30)},
                          {"SharePrice", "1.25"},
                          {"FMV", "10.00"},
                          {"SharesTransferred", 100.5},
                          {"Other1", "ACME CORP"},
                          {"Other2", ""},
                          {"Other3", "1 ROAD"},
                          {"Other4", ""}};

class S3921EFileTest : public formtest::FormFilesTest<Tfv3921, &fv3921, fi3921> {
 protected:
  void SetUp() override {
    FormWindowTest::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetTransferor();
  }

  static void SetTransferor() {
    SetClient({{"Name1", "ACME HOLDINGS"},
               {"TIN", "111111111"},
               {"TINType", "EIN"},
               {"NameControl", "ACME"},
               {"TaxYear", "2015"},
               {"Street1", "1 Bank Rd"},
               {"City", "Springfield"},
               {"State", "IL"},
               {"Zip", "62701"},
               {"TelephoneForQuestions", "(217) 555-0101"},
               {"CFSP", true}});
  }

  static void AddFixtureReturns() {
    AddReturns({kEmployee,
                With(kEmployee, {{"TIN", "222334444"},
                                 {"TINType", "EIN"},
                                 {"Name1", "PIERRE DUPONT"},
                                 {"Foreign", true},
                                 {"Street3", "PARIS 75001 FRANCE"},
                                 {"City", ""},
                                 {"State", ""},
                                 {"Zip", ""},
                                 {"ZipExt", ""},
                                 {"Apartment", ""},
                                 {"OptionExercised", QVariant(QMetaType(QMetaType::QDate))},
                                 {"SharesTransferred", 12.49},
                                 {"Other1", ""},
                                 {"Other3", ""}}),
                With(kEmployee, {{"TIN", "333444555"}, {"Void", true}}),
                With(kEmployee, {{"TIN", "444555666"}, {"CorrectedG", true}})});
  }

  // Electronic Reporting into the test's folder with the type of file (0 originals, 1 CORR (G)).
  void RunEFile(Tfv3921* w, int type = 0) { ElectronicReporting(w, out, type); }

  QString out;
};

TEST_F(S3921EFileTest, TheBRecordsCarryTheDatesSharesAndBoxSixAtTheirPositions) {
  AddFixtureReturns();
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  RunEFile(w);
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  QByteArray kinds;
  for (const QByteArray& r : file.records) kinds += r.at(0);
  EXPECT_EQ(kinds, "TABBCF");  // the void and the CORR (G) return are not in an originals file
  const QByteArray a = OfKind(file, 'A').first();
  EXPECT_EQ(Field(a, 6, 6), " ");               // never a combined federal/state filer
  EXPECT_EQ(Field(a, 26, 27), "N ");            // type of return
  EXPECT_EQ(Field(a, 28, 43).trimmed(), "34");  // amount codes

  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 2);
  const QByteArray& b = bs[0];
  EXPECT_EQ(Field(b, 6, 6), " ");
  EXPECT_EQ(Field(b, 7, 10), "SMIT");
  EXPECT_EQ(Field(b, 11, 11), "2");
  EXPECT_EQ(Field(b, 12, 20), "123456789");
  EXPECT_EQ(Field(b, 21, 40), QByteArray("E-1").leftJustified(20, ' '));
  // Amount codes 3 and 4 carry boxes 3 and 4; every other amount is zero.
  for (int i = 0; i < 16; ++i) {
    const QByteArray expected = i == 2 ? "000000000125" : i == 3 ? "000000001000" : "000000000000";
    EXPECT_EQ(Field(b, 55 + 12 * i, 66 + 12 * i), expected) << "amount slot " << i + 1;
  }
  EXPECT_EQ(Field(b, 247, 247), " ");
  EXPECT_EQ(Field(b, 248, 287), QByteArray("JOHN SMITH").leftJustified(40, ' '));
  EXPECT_EQ(Field(b, 368, 407), QByteArray("1 MAIN ST 4B").leftJustified(40, ' '));
  EXPECT_EQ(Field(b, 448, 487), QByteArray("SPRINGFIELD").leftJustified(40, ' '));
  EXPECT_EQ(Field(b, 488, 489), "IL");
  EXPECT_EQ(Field(b, 490, 498), "627011234");
  EXPECT_EQ(Field(b, 547, 554), "20120315");  // date granted
  EXPECT_EQ(Field(b, 555, 562), "20150630");  // date exercised
  EXPECT_EQ(Field(b, 563, 570), "00000101");  // 100.5 shares, rounded half up
  EXPECT_EQ(Field(b, 575, 614), QByteArray("ACME CORP  1 ROAD").leftJustified(40, ' '));
  EXPECT_EQ(Field(b, 663, 722), QByteArray(60, ' '));  // no special data
  EXPECT_EQ(Field(b, 723, 748), QByteArray(26, ' '));  // no state or local tax

  const QByteArray& f = bs[1];
  EXPECT_EQ(Field(f, 11, 11), "1");
  EXPECT_EQ(Field(f, 247, 247), "1");
  EXPECT_EQ(Field(f, 448, 487), QByteArray("PARIS 75001 FRANCE").leftJustified(40, ' '));
  EXPECT_EQ(Field(f, 555, 562), QByteArray(8, ' '));  // no exercise date
  EXPECT_EQ(Field(f, 563, 570), "00000012");          // 12.49 shares
  EXPECT_EQ(Field(f, 575, 614), QByteArray(40, ' '));

  const QByteArray c = OfKind(file, 'C').first();
  EXPECT_EQ(Field(c, 2, 9), "00000002");
  EXPECT_EQ(Field(c, 16 + 36, 33 + 36), "000000000000000250");  // total of code 3
  EXPECT_EQ(Field(c, 16 + 54, 33 + 54), "000000000000002000");  // total of code 4

  // Read back into another client with the transferor's TIN.
  CloseWindow();
  formtest::EnsureClient("XYZ");
  ::ActiveClientId = "XYZ";
  SetTransferor();
  Tfv3921* back = OpenWindow();
  ASSERT_TRUE(back);
  const QString path = out + "/IRSTAX";
  script.answerDialog(
      QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
      "QFileDialog");
  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmIRSTAX&>(d).cbAmounts->setChecked(true); },
      "TfmIRSTAX");
  back->muMainFileImportIRSTAXClick();
  script.verify();
  fvdb::Table& t = *back->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  EXPECT_EQ(t.fieldByName("Name1").asString(), "JOHN SMITH");
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  EXPECT_EQ(t.fieldByName("Account").asString(), "E-1");
  EXPECT_EQ(t.fieldByName("Zip").asString(), "62701");
  EXPECT_EQ(t.fieldByName("ZipExt").asString(), "1234");
  EXPECT_EQ(t.fieldByName("OptionGranted").asDate(), QDate(2012, 3, 15));
  EXPECT_EQ(t.fieldByName("OptionExercised").asDate(), QDate(2015, 6, 30));
  EXPECT_EQ(t.fieldByName("SharePrice").asCurrency().toFixed(2), "1.25");
  EXPECT_EQ(t.fieldByName("FMV").asCurrency().toFixed(2), "10.00");
  EXPECT_DOUBLE_EQ(t.fieldByName("SharesTransferred").asFloat(), 101.0);
  EXPECT_EQ(t.fieldByName("Other1").asString(), "ACME CORP  1 ROAD");
  ASSERT_TRUE(t.locate("TIN", {"222334444"}));
  EXPECT_TRUE(t.fieldByName("Foreign").asBoolean());
  EXPECT_EQ(t.fieldByName("TINType").asString(), "EIN");
  EXPECT_EQ(t.fieldByName("Street3").asString(), "PARIS 75001 FRANCE");
  EXPECT_EQ(t.fieldByName("City").asString(), "");
  EXPECT_TRUE(t.fieldByName("OptionExercised").isNull() ||
              t.fieldByName("OptionExercised").asDateTime() == 0);
  EXPECT_DOUBLE_EQ(t.fieldByName("SharesTransferred").asFloat(), 12.0);
}

TEST_F(S3921EFileTest, ACorrectionGFileHoldsOnlyTheCorrectedReturn) {
  AddFixtureReturns();
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  RunEFile(w, 1);
  script.verify();
  const auto bs = OfKind(firetest::ReadFire(out + "/IRSTAX"), 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 6, 6), "G");
  EXPECT_EQ(Field(bs[0], 12, 20), "444555666");
}

// A negative amount is never written as its absolute value (that would file a wrong return):
// the run's count step names the return before the options; No ends there, Yes goes on and
// the writer refuses the run naming it, and no file is written either way.
TEST_F(S3921EFileTest, ANegativeAmountStopsTheRunNamingTheReturnAndWritesNoFile) {
  AddReturns({kEmployee, With(kEmployee, {{"TIN", "222334444"}, {"FMV", "-1.00"}})});
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  const QString line = "ID # 2: Field \"FMV\" must not be negative";
  script.answer(fvui::DialogResult::No, line);
  try {
    w->muMainFileMagMediaClick();
  } catch (const fvui::SilentAbort&) {
  }
  script.verify();  // no options dialog after No
  EXPECT_FALSE(QFile::exists(out + "/IRSTAX"));

  script.clear();
  script.setAcceptNotices(true);
  script.answer(fvui::DialogResult::Yes, line);
  RunEFile(w);
  script.verify();
  const QString all = script.texts().join(" | ");
  EXPECT_EQ(all.count(line), 2) << all.toStdString();
  EXPECT_TRUE(all.contains("The IRS electronic file was not written")) << all.toStdString();
  EXPECT_FALSE(QFile::exists(out + "/IRSTAX"));
}

// The number of shares (563-570) of an imported record is a decimal number; blank positions are
// skipped, and anything else stops the import with the conversion error, keeping none of the
// file's returns.
TEST_F(S3921EFileTest, TheImportedSharesAreADecimalNumberOrTheImportStops) {
  AddFixtureReturns();
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  RunEFile(w);
  script.verify();
  QFile written(out + "/IRSTAX");
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();
  const struct {
    const char* client;
    const char* shares;  // positions 563-570 of the first payee
    bool imported;
    double value;  // the first payee's box, when imported
  } cases[] = {{"SH1", "0012.500", true, 12.5},
               {"SH2", "00000040", true, 40.0},
               {"SH3", "        ", true, -1},
               {"SH4", "12,5    ", false, 0},
               {"SH5", "ABCDEFGH", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shares);
    QByteArray patched = bytes;
    const qsizetype tinAt = patched.indexOf("123456789");
    ASSERT_GT(tinAt, 11);
    const qsizetype record = tinAt - 11;
    ASSERT_EQ(patched.at(record), 'B');
    patched.replace(record + 562, 8, c.shares);
    const QString path = out + "/" + c.client + "/IRSTAX";
    QDir().mkpath(out + "/" + c.client);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(patched);
    f.close();
    CloseWindow();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;  // frames too
    formtest::EnsureClient(c.client);
    ::ActiveClientId = c.client;
    SetTransferor();
    Tfv3921* back = OpenWindow();
    ASSERT_TRUE(back);
    script.clear();
    script.setAcceptNotices(true);
    script.answerDialog(
        QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
        "QFileDialog");
    script.answerDialog(
        QDialog::Accepted,
        [](QDialog& d) { static_cast<TfmIRSTAX&>(d).cbAmounts->setChecked(true); }, "TfmIRSTAX");
    try {
      back->muMainFileImportIRSTAXClick();
    } catch (const fvui::SilentAbort&) {
    }
    fvdb::Table& t = *back->txForm;
    t.refresh();
    const QString said = script.texts().join('|');
    if (!c.imported) {
      EXPECT_TRUE(said.contains(
          QString("'%1' is not a valid floating point value").arg(QString(c.shares).trimmed())))
          << said.toStdString();
      EXPECT_EQ(t.recordCount(), 0);
      continue;
    }
    EXPECT_FALSE(said.contains("Import failed")) << said.toStdString();
    ASSERT_TRUE(t.locate("TIN", {"123456789"}));
    const fvdb::Field& shares = t.fieldByName("SharesTransferred");
    if (c.value >= 0) {
      EXPECT_DOUBLE_EQ(shares.asFloat(), c.value);
    } else {
      EXPECT_TRUE(shares.isNull() || shares.asFloat() == 0);
    }
  }
}

}  // namespace
}  // namespace s3921efiletest
