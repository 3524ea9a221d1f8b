// Tests of the 1099-SA e-file run and its IRSTAX import: the transmittal written by the window
// for a fixture client (each source of box 5, a CORR (G), a void return and one not marked for
// e-filing), read position by position with the independent FIRE reader, then read back through
// the window's IRSTAX import into another client with the same TIN, with and without the
// payment information.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <functional>

#include "efile/SelDrive.h"
#include "forms/1099sa/fmMSA.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_files_fixture.h"

namespace saefiletest {
namespace {

using firetest::Field;
using firetest::OfKind;
using formtest::SetClient;
using formtest::Values;
using formtest::With;

// Every fixture return starts from these values and With lays the test's own columns over them, so
// a return differs from them only where a test says so. Mag is the mark for e-filing, which one
// fixture return turns off.
const Values kFiledPayee = {{"TINType", "SSN"},
                            {"TIN", "123456789"},
                            {"Name1", "JOHN SMITH"},
                            {"Street", "1 MAIN ST"},
                            {"City", "SPRINGFIELD"},
                            {"State", "IL"},
                            {"Zip", "62701"},
                            {"ZipExt", "1234"},
                            {"Account", "ACC-1"},
                            {"NameControl", "SMIT"},
                            {"DistributionCode", "1"},
                            {"Summary", true},
                            {"Mag", true}};

// One payee per source of box 5: the TIN, the code, the three amounts as filed, and what
// 545-549 hold (the code, a blank, the MA MSA, HSA and Archer MSA marks).
struct SAPayee {
  const char* tin;
  const char* code;
  const char* source;  // the box 5 column set
  const char* box1;
  const char* box2;
  const char* box4;
  // Read as five single characters: "4 1  " is code 4, a blank, the MA MSA mark set, then HSA and
  // Archer MSA blank.
  const char* positions545to549;
};
// The first test compares the n-th B record with the n-th row, so these rows must stay in the
// order in which the window files them.
const SAPayee kPayees[] = {
    {"111000001", "1", "Box5HSA", "1001.01", "2.02", "0.00", "1  1 "},
    {"111000002", "4", "Box5MSA", "500.00", "0.00", "4444.44", "4 1  "},
    {"111000003", "6", "Box5Archer", "0.99", "0.00", "0.00", "6   1"},
};

class SAEFileTest : public formtest::FormFilesTest<TfvMSA, &fvMSA, fi1099SA> {
 protected:
  void SetUp() override {
    FormFilesTest::SetUp();
    // The output folder lies inside the fixture's own directory and must exist before the options
    // dialog is given its path.
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetPayer();
  }

  // Runs for the filing client and again for the importing one, so both carry TIN 111111111. CFSP
  // is on deliberately: the first test expects no state records in spite of it.
  static void SetPayer() {
    SetClient({{"Name1", "FIRST HSA TRUST"},
               {"TIN", "111111111"},
               {"TINType", "EIN"},
               {"NameControl", "FIRS"},
               {"TaxYear", "2015"},
               {"Street1", "1 Plan Rd"},
               {"City", "Springfield"},
               {"State", "IL"},
               {"Zip", "62701"},
               {"TelephoneForQuestions", "(217) 555-0101"},
               {"CFSP", true}});
  }

  // Adds six returns: an originals run must file the three of kPayees, a corrections run only
  // CORRECTED ONE. The void return and the one with Mag off belong in neither file.
  static void AddFixtureReturns() {
    std::vector<Values> rows;
    for (const SAPayee& p : kPayees)
      rows.push_back(With(kFiledPayee, {{"TIN", p.tin},
                                        {"DistributionCode", p.code},
                                        {p.source, true},
                                        {"Box1", p.box1},
                                        {"Box2", p.box2},
                                        {"Box4", p.box4}}));
    rows.push_back(With(kFiledPayee, {{"TIN", "333444555"},
                                      {"Name1", "CORRECTED ONE"},
                                      {"CorrectedG", true},
                                      {"DistributionCode", "2"},
                                      {"Box5HSA", true},
                                      {"Box1", "10.00"}}));
    rows.push_back(With(kFiledPayee, {{"TIN", "444555666"}, {"Void", true}, {"Box1", "999.00"}}));
    rows.push_back(With(kFiledPayee, {{"TIN", "555666777"}, {"Mag", false}, {"Box1", "888.00"}}));
    AddReturns(rows);
  }

  // Queues the answer to the options dialog, so it must be called before RunEFile. Item 0 is the
  // file of originals, 1 the file of corrections. The lambda holds copies of typeOfFile and more
  // because it runs after this function has returned.
  void AnswerOptions(int typeOfFile, std::function<void(TfmSelectDrive&)> more = {}) {
    script.answerDialog(
        QDialog::Accepted,
        [this, typeOfFile, more](QDialog& d) {
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(out);
          o.SetItemIndex(typeOfFile);
          // Extra choices come after the type of file and before the click on OK, which ends the
          // dialog.
          if (more) more(o);
          o.bOkay->click();
        },
        "fmSelectDrive");
  }

  // A SilentAbort may end the run and is swallowed here, so returning from this function proves
  // nothing. Tests judge the run by script.verify() and by the file written.
  void RunEFile(TfvMSA* w) {
    try {
      w->muMainFileMagMediaClick();
    } catch (const fvui::SilentAbort&) {
    }
  }

  // Needs the IRSTAX file of an earlier RunEFile in the same test. The old window is closed before
  // the active client changes, and the payer is set after the change so that it lands on the new
  // client. A null result means that the window did not open, so callers assert on it.
  TfvMSA* ImportInto(const QString& client, bool amounts = true) {
    CloseWindow();
    formtest::EnsureClient(client);
    ::ActiveClientId = client;
    SetPayer();
    TfvMSA* w = OpenWindow();
    if (!w) return nullptr;
    ReadIrstax(w, out + "/IRSTAX", amounts);
    return w;
  }

  QString out;
};

// Gives an amount as a 12-digit field of cents. Currency keeps ten-thousandths, so 1001.01 is
// stored as 10010100, becomes 100101 after the division and is filed as 000000100101. The parse
// result is used unchecked, so the text must be a valid amount.
QByteArray Cents(const char* amount) {
  return QByteArray::number(fvdb::Currency::parse(amount)->stored() / 100).rightJustified(12, '0');
}

TEST_F(SAEFileTest, OriginalsCarryBoxes124TheCodeAndTheSourceMarks) {
  AddFixtureReturns();
  TfvMSA* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0);
  RunEFile(w);
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  // The first character of a record is its type, so the string shows both the count and the order
  // of the records.
  QByteArray kinds;
  for (const QByteArray& r : file.records) kinds += r.at(0);
  // No state totals: the form carries no state tax and its client's program flag is not used.
  EXPECT_EQ(kinds, "TABBBCF");
  const QByteArray a = OfKind(file, 'A').first();
  EXPECT_EQ(Field(a, 6, 6), " ");
  EXPECT_EQ(Field(a, 12, 20), "111111111");
  EXPECT_EQ(Field(a, 26, 27), "M ");
  // The amount codes name the money boxes only. Box 3 is the distribution code, which is filed at
  // 545 instead.
  EXPECT_EQ(Field(a, 28, 43).trimmed(), "124");

  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 3);
  for (int i = 0; i < 3; ++i) {
    const SAPayee& p = kPayees[i];
    const QByteArray& b = bs[i];
    SCOPED_TRACE(p.tin);
    EXPECT_EQ(Field(b, 6, 6), " ");
    EXPECT_EQ(Field(b, 12, 20), p.tin);
    // Field takes 1-based, inclusive positions. Amount n fills 12 characters from 55 + 12 * (n -
    // 1), so box 4 starts at 91 and the unused third amount, at 79, must be zeros.
    EXPECT_EQ(Field(b, 55, 66), Cents(p.box1));
    EXPECT_EQ(Field(b, 67, 78), Cents(p.box2));
    EXPECT_EQ(Field(b, 79, 90), "000000000000");
    EXPECT_EQ(Field(b, 91, 102), Cents(p.box4));
    // Here code counts from 0: the fifth amount (code 4) lies at 103-114 and the last (code 15) at
    // 235-246.
    for (int code = 4; code < 16; ++code)
      EXPECT_EQ(Field(b, 55 + 12 * code, 66 + 12 * code), "000000000000") << code;
    EXPECT_EQ(Field(b, 544, 544), " ");
    EXPECT_EQ(Field(b, 545, 549), p.positions545to549);
    EXPECT_EQ(Field(b, 550, 722), QByteArray(173, ' '));
    // The two amounts after the blank stretch are zero-filled, not blank, while the two characters
    // behind them stay blank.
    EXPECT_EQ(Field(b, 723, 734), "000000000000");
    EXPECT_EQ(Field(b, 735, 746), "000000000000");
    EXPECT_EQ(Field(b, 747, 748), "  ");
  }

  // Read back into another client with the payer's TIN.
  TfvMSA* back = ImportInto("XYZ");
  ASSERT_TRUE(back);
  script.verify();
  fvdb::Table& t = *back->txForm;
  ASSERT_EQ(t.recordCount(), 3);
  // Rows are found by TIN, so the check does not depend on the order in which the import adds
  // them.
  for (const SAPayee& p : kPayees) {
    SCOPED_TRACE(p.tin);
    ASSERT_TRUE(t.locate("TIN", {p.tin}));
    EXPECT_EQ(t.fieldByName("Name1").asString(), "JOHN SMITH");
    EXPECT_EQ(t.fieldByName("Account").asString(), "ACC-1");
    EXPECT_EQ(t.fieldByName("DistributionCode").asString(), p.code);
    EXPECT_EQ(t.fieldByName("Box1").asCurrency(), *fvdb::Currency::parse(p.box1));
    EXPECT_EQ(t.fieldByName("Box2").asCurrency(), *fvdb::Currency::parse(p.box2));
    EXPECT_EQ(t.fieldByName("Box4").asCurrency(), *fvdb::Currency::parse(p.box4));
    // All three marks are checked on each return, so a mark read into the wrong column fails as
    // well as a lost one.
    for (const char* source : {"Box5HSA", "Box5Archer", "Box5MSA"})
      EXPECT_EQ(t.fieldByName(source).asBoolean(), QString(source) == p.source) << source;
  }
}

TEST_F(SAEFileTest, ACorrectionFileHoldsOnlyTheCorrGReturnAndReadsBack) {
  // The client is marked as filing corrections before the window opens.
  SetClient({{"CorrectedReturns", true}});
  AddFixtureReturns();
  TfvMSA* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(1);
  RunEFile(w);
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 6, 6), "G");
  EXPECT_EQ(Field(bs[0], 12, 20), "333444555");
  // Box 1 of 10.00 is 1000 cents, padded to 12 digits.
  EXPECT_EQ(Field(bs[0], 55, 66), "000000001000");
  EXPECT_EQ(Field(bs[0], 545, 549), "2  1 ");

  TfvMSA* back = ImportInto("XYZ");
  ASSERT_TRUE(back);
  script.verify();
  ASSERT_EQ(back->txForm->recordCount(), 1);
  back->txForm->first();
  EXPECT_EQ(back->txForm->fieldByName("Name1").asString(), "CORRECTED ONE");
  EXPECT_EQ(back->txForm->fieldByName("Box1").asCurrency().toFixed(2), "10.00");
  // The G in position 6 is not carried back: the imported return is an ordinary one.
  EXPECT_FALSE(back->txForm->fieldByName("CorrectedG").asBoolean());
}

TEST_F(SAEFileTest, WithoutPaymentInformationOnlyTheCodeComes) {
  AddFixtureReturns();
  TfvMSA* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0);
  RunEFile(w);
  script.verify();
  TfvMSA* back = ImportInto("XYZ", false);
  ASSERT_TRUE(back);
  script.verify();
  fvdb::Table& t = *back->txForm;
  // This payee has a code, a box 1, a box 4 and a source mark in the file, so the empty values
  // below show that the import left them out.
  ASSERT_TRUE(t.locate("TIN", {"111000002"}));
  EXPECT_EQ(t.fieldByName("DistributionCode").asString(), "4");
  EXPECT_FALSE(t.fieldByName("Box5MSA").asBoolean());
  EXPECT_EQ(t.fieldByName("Box1").asCurrency().toFixed(2), "0.00");
  EXPECT_EQ(t.fieldByName("Box4").asCurrency().toFixed(2), "0.00");
}

// A state-only file takes the recipients whose address is in that state (the form has no
// state boxes).
TEST_F(SAEFileTest, StateOnlyFileTakesTheRecipientsOfItsAddressState) {
  // The two returns differ in TIN and state only, so nothing but the address can decide which one
  // is taken.
  AddReturns({With(kFiledPayee, {{"TIN", "111000001"}, {"State", "IN"}, {"Box5HSA", true}}),
              With(kFiledPayee, {{"TIN", "111000002"}, {"Box5HSA", true}})});
  TfvMSA* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0, [](TfmSelectDrive& o) { o.SpecificState("IN"); });
  RunEFile(w);
  script.verify();
  // A state file has a name of its own, made with the client, the form and the state.
  const auto file = firetest::ReadFire(out + "/IRSTAX_ABC_1099-SA_IN.TXT", 752);
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 12, 20), "111000001");
  EXPECT_EQ(Field(bs[0], 488, 489), "IN");
}

}  // namespace
}  // namespace saefiletest
