// Tests of the Form 3922 e-file run on its own: the transmittal the window writes for a fixture
// corporation (an original, a foreign employee, a void and a CORR (G) return left out of an
// originals file), read position by position with the independent FIRE reader written from the
// record layout: the T and A records, every common B position, the form's dates and shares,
// amount codes 3, 4, 5 and 8 and the C totals of exactly those four, the F counts; a CORR (G)
// file holding only the corrected return; a negative amount named by the count step before the
// options and refused by the writer, never written as its absolute value.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "efile/SelDrive.h"
#include "forms/3922/fm3922.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_files_fixture.h"

namespace s3922efiletest {
namespace {

using firetest::Field;
using firetest::Num;
using firetest::OfKind;
using formtest::SetClient;
using formtest::Values;
using formtest::With;

const Values kEmployee = {{"TINType", "SSN"},
                          {"TIN", "123456789"},
                          {"Name1", "Jane Doe"},
                          {"Name2", "c/o Payroll"},
                          {"Street", "9 Oak St"},
                          {"Apartment", "2B"},
                          {"City", "Peoria"},
                          {"State", "IL"},
                          {"Zip", "61602"},
                          {"ZipExt", "4321"},
                          {"Account", "ESPP-7"},
                          {"NameControl", "DOE"},
                          {"Summary", true},
                          {"Mag", true},
                          {"OptionGranted", QDate(2014, 1, 2)},
                          {"OptionExercised", QDate(2015, 6, 30)},
                          {"FMVG", "20.00"},
                          {"FMVE", "25.00"},
                          {"SharePrice", "17.00"},
                          {"SharesTransferred", 12.5},
                          {"TransferDate", QDate(2015, 7, 15)},
                          {"SharePriceDetermined", "15.55"}};

class S3922EFileTest : public formtest::FormFilesTest<Tfv3922, &fv3922, fi3922> {
 protected:
  void SetUp() override {
    FormWindowTest::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetClientRow();
  }

  static void SetClientRow() {
    SetClient({{"Name1", "Espp Corp"},
               {"Name2", "Stock Plans"},
               {"TIN", "111111111"},
               {"TINType", "EIN"},
               {"NameControl", "ESPP"},
               {"TaxYear", "2015"},
               {"Street1", "1 Bank Rd"},
               {"City", "Peoria"},
               {"State", "IL"},
               {"Zip", "61602"},
               {"ZipExt", "1111"},
               {"TelephoneForQuestions", "(309) 555-0199"},
               {"FinalReturn", true},
               {"CFSP", true}});
  }

  static void AddFixtureReturns() {
    AddReturns({kEmployee,
                With(kEmployee, {{"TIN", "987654321"},
                                 {"TINType", "EIN"},
                                 {"Name1", "Hans Muller"},
                                 {"Name2", ""},
                                 {"Foreign", true},
                                 {"Street3", "Berlin 10115 Germany"},
                                 {"City", ""},
                                 {"State", ""},
                                 {"Zip", ""},
                                 {"ZipExt", ""},
                                 {"Apartment", ""},
                                 {"SharesTransferred", 10.49},
                                 {"TransferDate", QVariant(QMetaType(QMetaType::QDate))},
                                 {"SharePriceDetermined", "0"}}),
                With(kEmployee, {{"TIN", "333444555"}, {"Void", true}}),
                With(kEmployee, {{"TIN", "444555666"}, {"CorrectedG", true}, {"FMVE", "30.00"}})});
  }

  // Electronic Reporting into the test's folder with the type of file (0 originals, 1 CORR (G)).
  void RunEFile(Tfv3922* w, int type = 0) { ElectronicReporting(w, out, type); }

  QString out;
};

// A text field of the layout: the text upper-cased, cut and blank-filled to the field.
QByteArray Text(const char* text, int width) {
  return QByteArray(text).toUpper().left(width).leftJustified(width, ' ');
}

TEST_F(S3922EFileTest, TheTransmittalCarriesTheReturnsAtTheirPositions) {
  AddFixtureReturns();
  Tfv3922* w = OpenWindow();
  ASSERT_TRUE(w);
  RunEFile(w);
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  QByteArray kinds;
  for (const QByteArray& r : file.records) kinds += r.at(0);
  EXPECT_EQ(kinds, "TABBCF");  // no K record: the form carries no state code

  const QByteArray t = file.records.first();
  EXPECT_EQ(Field(t, 2, 5), "2015");
  EXPECT_EQ(Num(t, 296, 303), 2);
  EXPECT_EQ(Field(t, 500, 507), "00000001");

  const QByteArray a = OfKind(file, 'A').first();
  EXPECT_EQ(Field(a, 2, 5), "2015");
  EXPECT_EQ(Field(a, 6, 6), " ");  // never a combined federal/state filer
  EXPECT_EQ(Field(a, 12, 20), "111111111");
  EXPECT_EQ(Field(a, 21, 24), "ESPP");
  EXPECT_EQ(Field(a, 25, 25), "1");  // last filing
  EXPECT_EQ(Field(a, 26, 27), "Z ");
  EXPECT_EQ(Field(a, 28, 43), Text("3458", 16));
  EXPECT_EQ(Field(a, 53, 92), Text("Espp Corp", 40));
  EXPECT_EQ(Field(a, 93, 132), Text("Stock Plans", 40));
  EXPECT_EQ(Field(a, 134, 173), Text("1 Bank Rd", 40));
  EXPECT_EQ(Field(a, 174, 213), Text("Peoria", 40));
  EXPECT_EQ(Field(a, 214, 215), "IL");
  EXPECT_EQ(Field(a, 216, 224), "616021111");
  EXPECT_EQ(Field(a, 225, 239), Text("3095550199", 15));

  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 2);
  const QByteArray& b = bs[0];
  EXPECT_EQ(Field(b, 2, 5), "2015");
  EXPECT_EQ(Field(b, 6, 6), " ");
  EXPECT_EQ(Field(b, 7, 10), "DOE ");
  EXPECT_EQ(Field(b, 11, 11), "2");
  EXPECT_EQ(Field(b, 12, 20), "123456789");
  EXPECT_EQ(Field(b, 21, 40), Text("ESPP-7", 20));
  // Codes 3, 4, 5 and 8: boxes 3, 4, 5 and 8 in whole cents; every other amount zero.
  const char* amounts[16] = {"000000000000", "000000000000", "000000002000", "000000002500",
                             "000000001700", "000000000000", "000000000000", "000000001555",
                             "000000000000", "000000000000", "000000000000", "000000000000",
                             "000000000000", "000000000000", "000000000000", "000000000000"};
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(Field(b, 55 + 12 * i, 66 + 12 * i), amounts[i]) << "amount slot " << i + 1;
  EXPECT_EQ(Field(b, 247, 247), " ");
  EXPECT_EQ(Field(b, 248, 287), Text("Jane Doe", 40));
  EXPECT_EQ(Field(b, 288, 327), Text("c/o Payroll", 40));
  EXPECT_EQ(Field(b, 368, 407), Text("9 Oak St 2B", 40));
  EXPECT_EQ(Field(b, 448, 487), Text("Peoria", 40));
  EXPECT_EQ(Field(b, 488, 489), "IL");
  EXPECT_EQ(Field(b, 490, 498), "616024321");
  EXPECT_EQ(Field(b, 547, 554), "20140102");            // date option granted
  EXPECT_EQ(Field(b, 555, 562), "20150630");            // date option exercised
  EXPECT_EQ(Field(b, 563, 570), "00000013");            // 12.5 shares, rounded half up
  EXPECT_EQ(Field(b, 571, 578), "20150715");            // date legal title transferred
  EXPECT_EQ(Field(b, 579, 748), QByteArray(170, ' '));  // no special data, no tail

  const QByteArray& f = bs[1];
  EXPECT_EQ(Field(f, 11, 11), "1");
  EXPECT_EQ(Field(f, 247, 247), "1");
  EXPECT_EQ(Field(f, 448, 498), Text("Berlin 10115 Germany", 51));
  EXPECT_EQ(Field(f, 563, 570), "00000010");  // 10.49 shares
  EXPECT_EQ(Field(f, 571, 578), QByteArray(8, ' '));
  EXPECT_EQ(Field(f, 139, 150), "000000000000");

  // The C record totals the two payees' codes 3, 4, 5 and 8, and nothing else.
  const QByteArray c = OfKind(file, 'C').first();
  EXPECT_EQ(Num(c, 2, 9), 2);
  const qint64 totals[16] = {0, 0, 4000, 5000, 3400, 0, 0, 1555, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(Num(c, 16 + 18 * i, 33 + 18 * i), totals[i]) << "total " << i + 1;
  const QByteArray fr = file.records.last();
  EXPECT_EQ(Num(fr, 2, 9), 1);
  EXPECT_EQ(Num(fr, 50, 57), 2);
}

TEST_F(S3922EFileTest, ACorrectionGFileHoldsOnlyTheCorrectedReturn) {
  AddFixtureReturns();
  Tfv3922* w = OpenWindow();
  ASSERT_TRUE(w);
  RunEFile(w, 1);
  script.verify();
  const auto bs = OfKind(firetest::ReadFire(out + "/IRSTAX"), 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 6, 6), "G");
  EXPECT_EQ(Field(bs[0], 12, 20), "444555666");
  EXPECT_EQ(Field(bs[0], 91, 102), "000000003000");
}

// A negative amount is never written as its absolute value: the count step names the return
// before the options (Yes goes on), the writer refuses the run naming it, and nothing is written.
TEST_F(S3922EFileTest, ANegativeAmountIsNamedBeforeTheRunAndRefused) {
  AddReturns({kEmployee, With(kEmployee, {{"TIN", "222334444"}, {"SharePrice", "-17.00"}})});
  Tfv3922* w = OpenWindow();
  ASSERT_TRUE(w);
  const QString line = "ID # 2: Field \"SharePrice\" must not be negative";
  script.setAcceptNotices(true);
  script.answer(fvui::DialogResult::Yes, line);
  RunEFile(w);
  script.verify();
  const QString all = script.texts().join(" | ");
  EXPECT_EQ(all.count(line), 2) << all.toStdString();
  EXPECT_TRUE(all.contains("The IRS electronic file was not written")) << all.toStdString();
  EXPECT_FALSE(all.contains("successfully written")) << all.toStdString();
  EXPECT_FALSE(QFile::exists(out + "/IRSTAX"));
}

// The number of shares (563-570) of an imported record is a decimal number; blank positions are
// skipped, and anything else stops the import with the conversion error, keeping none of the
// file's returns.
TEST_F(S3922EFileTest, TheImportedSharesAreADecimalNumberOrTheImportStops) {
  AddFixtureReturns();
  Tfv3922* w = OpenWindow();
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
    SetClientRow();
    Tfv3922* back = OpenWindow();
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
}  // namespace s3922efiletest
