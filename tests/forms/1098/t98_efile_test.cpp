// Tests of the 1098 e-file run and its IRSTAX import: the transmittal written by the window for a
// fixture client (boxes 1 to 4 in amount codes 1 to 4, the cooperative columns and box 5 left
// out, the street with or without the apartment, no combined federal/state filing even for a
// client in the program), checked position by position with the independent FIRE reader, then
// read back through the window's IRSTAX import into another client with the same TIN.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "forms/1098/fmT98.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_window_fixture.h"

namespace t98efiletest {
namespace {

using firetest::Field;
using firetest::OfKind;
using formtest::SetClient;
using formtest::Values;
using formtest::With;

// Drives the form window through an e-file run and an import, starting from this payer row; With
// lays each return's own columns over it. A column left out of an override therefore keeps the
// value here, so a return without an apartment or account has to blank it explicitly.
const Values kPayer = {
    {"TINType", "SSN"},  {"TIN", "123456789"},    {"Name1", "JANE OWNER"}, {"Street", "1 PARK AVE"},
    {"Apartment", "4B"}, {"City", "SPRINGFIELD"}, {"State", "IL"},         {"Zip", "62701"},
    {"ZipExt", "1234"},  {"Account", "LOAN-1"},   {"NameControl", "OWNE"}, {"Summary", true},
    {"Mag", true}};

// SetUp prepares the output folder, the transmitter and the lender; a test then adds returns,
// opens the window and calls RunEFile, which leaves the file IRSTAX in that folder for the reader
// and the import.
class T98EFileTest : public formtest::FormWindowTest<TfvT98, &fvT98, fi1098> {
 protected:
  // The base SetUp comes first, before the folder, transmitter row and client are prepared on top
  // of it.
  void SetUp() override {
    FormWindowTest::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetLender();
  }

  // Called again, it gives the lender's data to the client active at that moment. CFSP and the
  // total shares are set on purpose: without them the absence of combined filing and of
  // cooperative amounts in the file would prove nothing.
  static void SetLender(bool suppressApartment = false) {
    SetClient({{"Name1", "FIRST MORTGAGE CO"},
               {"TIN", "111111111"},
               {"TINType", "EIN"},
               {"NameControl", "FIRS"},
               {"TaxYear", "2015"},
               {"Street1", "1 Bank Rd"},
               {"City", "Springfield"},
               {"State", "IL"},
               {"Zip", "62701"},
               {"TelephoneForQuestions", "(217) 555-0101"},
               {"CFSP", true},
               {"T98SuppressApartment", suppressApartment},
               {"T98TotalShares", 1000.0}});
  }

  // One return with every box and cooperative column filled, one with neither apartment nor
  // account, and a void one that must not reach the file.
  static void AddFixtureReturns() {
    AddReturns({With(kPayer, {{"Interest", "1234.56"},
                              {"PointsPaid", "200.00"},
                              {"Refund", "30.03"},
                              {"Insurance", "44.40"},
                              {"TotalShares", 100.0},
                              {"MntPaidPct", 100.0},
                              {"RETax", "500.00"},
                              {"Amortization", "60.00"},
                              {"CapitalReserve", "7.00"},
                              {"Desc1", "UNIT 4B"}}),
                With(kPayer, {{"TIN", "222333444"},
                              {"Name1", "NO APARTMENT"},
                              {"Apartment", ""},
                              {"Account", ""},
                              {"Interest", "10.00"}}),
                With(kPayer, {{"TIN", "333444555"}, {"Void", true}, {"Interest", "99.00"}})});
  }

  // The answer is queued before the click, because the dialog opens and is answered while the menu
  // handler is still running.
  void RunEFile(TfvT98* w) {
    script.answerDialog(
        QDialog::Accepted,
        [this](QDialog& d) {
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(out);
          o.SetItemIndex(0);
          o.bOkay->click();
        },
        "fmSelectDrive");
    // A SilentAbort out of the handler is swallowed, so the caller has to judge the run by the
    // file written; any other exception still fails the test.
    try {
      w->muMainFileMagMediaClick();
    } catch (const fvui::SilentAbort&) {
    }
    script.verify();
  }

  // Folder for the transmittal, created in SetUp, chosen in the drive dialog and read by the
  // tests.
  QString out;
};

TEST_F(T98EFileTest, BoxesOneToFourAreFiledAndTheCooperativeColumnsAreNot) {
  AddFixtureReturns();
  TfvT98* w = OpenWindow();
  ASSERT_TRUE(w);
  RunEFile(w);
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  // The first byte of a record is its kind. Two B records for three returns show that the void one
  // was left out.
  QByteArray kinds;
  for (const QByteArray& r : file.records) kinds += r.at(0);
  EXPECT_EQ(kinds, "TABBCF");  // no state totals
  const QByteArray a = OfKind(file, 'A').first();
  // Field takes positions counted from 1, both ends included: 12 to 20 are the nine digits of a
  // TIN.
  EXPECT_EQ(Field(a, 6, 6), " ");  // no combined federal/state filing
  EXPECT_EQ(Field(a, 26, 27), "3 ");
  EXPECT_EQ(Field(a, 28, 43).trimmed(), "1234");

  const auto bs = OfKind(file, 'B');
  // Stops here on a wrong count, since bs[0] and bs[1] are indexed below.
  ASSERT_EQ(bs.size(), 2);
  const QByteArray& b = bs[0];
  EXPECT_EQ(Field(b, 12, 20), "123456789");
  EXPECT_EQ(Field(b, 21, 40), QByteArray("LOAN-1").leftJustified(20, ' '));
  // Amounts are whole cents, filled with zeros to twelve digits: 1234.56 becomes 000000123456.
  const char* cents[] = {"000000123456", "000000020000", "000000003003", "000000004440"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Field(b, 55 + 12 * i, 66 + 12 * i), cents[i]) << "amount code " << i + 1;
  // Slot i starts at 55 + 12 x i, so the last one is 235 to 246. Taxes of 500.00, amortization of
  // 60.00 or the reserve of 7.00 would show up in one of these twelve.
  for (int i = 4; i < 16; ++i)
    EXPECT_EQ(Field(b, 55 + 12 * i, 66 + 12 * i), "000000000000") << "amount slot " << i + 1;
  EXPECT_EQ(Field(b, 368, 407), QByteArray("1 PARK AVE 4B").leftJustified(40, ' '));
  // Nothing of the form at 544-748: no special data, no state or local tax, no program code.
  EXPECT_EQ(Field(b, 544, 748), QByteArray(205, ' '));
  EXPECT_EQ(Field(bs[1], 368, 407), QByteArray("1 PARK AVE").leftJustified(40, ' '));

  // Read back into another client with the lender's TIN: boxes 1 to 4 and the account.
  CloseWindow();
  // The order matters: the client must exist and be active before SetLender gives it the lender's
  // TIN, and all that precedes opening the window.
  formtest::EnsureClient("XYZ");
  ::ActiveClientId = "XYZ";
  SetLender();
  TfvT98* back = OpenWindow();
  ASSERT_TRUE(back);
  const QString path = out + "/IRSTAX";
  // Both answers are queued before the import starts, in the order the dialogs appear: first the
  // file, then the import options, where the amounts are ticked so that they can be compared
  // below.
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
  // Locate makes this return the current record, which the fieldByName calls below read.
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  EXPECT_EQ(t.fieldByName("Name1").asString(), "JANE OWNER");
  EXPECT_EQ(t.fieldByName("Account").asString(), "LOAN-1");
  // The file holds street and apartment in one field, so they come back joined in Street.
  EXPECT_EQ(t.fieldByName("Street").asString(), "1 PARK AVE 4B");
  // The last three columns were 500.00, 60.00 and 7.00 in the filed return; zero here shows that
  // the file does not carry them.
  const Values amounts = {{"Interest", "1234.56"},   {"PointsPaid", "200.00"},
                          {"Refund", "30.03"},       {"Insurance", "44.40"},
                          {"RETax", "0.00"},         {"Amortization", "0.00"},
                          {"CapitalReserve", "0.00"}};
  for (const auto& [column, value] : amounts)
    EXPECT_EQ(t.fieldByName(column).asCurrency().toFixed(2), value.toString())
        << column.toStdString();
  // The cooperative columns keep what a new return gets.
  EXPECT_EQ(t.fieldByName("OwnedFrom").asDate(), QDate(2015, 1, 1));
  EXPECT_EQ(t.fieldByName("OwnedTo").asDate(), QDate(2015, 12, 31));
  EXPECT_DOUBLE_EQ(t.fieldByName("MntPaidPct").asFloat(), 100.0);
  // The filed return had "UNIT 4B" here, which box 5 does not take into the file.
  EXPECT_EQ(t.fieldByName("Desc1").asString(), "");
}

TEST_F(T98EFileTest, ASuppressedApartmentLeavesTheStreetAlone) {
  // Replaces the lender row from SetUp before the window opens. The return still has apartment 4B,
  // so only the client's setting can keep it out of the street field.
  SetLender(true);
  AddReturns({With(kPayer, {{"Interest", "1.00"}})});
  TfvT98* w = OpenWindow();
  ASSERT_TRUE(w);
  RunEFile(w);
  const auto bs = OfKind(firetest::ReadFire(out + "/IRSTAX"), 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 368, 407), QByteArray("1 PARK AVE").leftJustified(40, ' '));
}

}  // namespace
}  // namespace t98efiletest
