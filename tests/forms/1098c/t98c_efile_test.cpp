// Tests of the 1098-C e-file run and its IRSTAX import: the transmittal written by the window for
// a fixture client (gross proceeds and the value of goods in amount codes 4 and 6, the donee's
// certifications, the vehicle, both dates, the odometer in the special data, no account number),
// checked position by position with the independent FIRE reader, then read back through the
// window's IRSTAX import into another client with the same TIN (a return without dates too).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "forms/1098c/fmT98C.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_window_fixture.h"

namespace t98cefiletest {
namespace {

using firetest::Field;
using firetest::OfKind;
using formtest::SetClient;
using formtest::Values;
using formtest::With;

// Both texts are longer than their places in the record, so they show the cut: this one has 59
// characters for 39 positions and ends at "DELI", the next has 27 for 16 and ends at "CON".
const char kLong5c[] = "REPAIRED ENGINE AND BODY, USED FOR DELIVERIES FOR TWO YEARS";
const char kLong6c[] = "DINNER AND A CONCERT TICKET";

const Values kDonor = {{"TINType", "SSN"},     {"TIN", "123456789"},    {"Name1", "DAN DONOR"},
                       {"Street", "2 ELM ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                       {"Zip", "62701"},       {"NameControl", "DONO"}, {"Summary", true},
                       {"Mag", true}};

class T98CEFileTest : public formtest::FormWindowTest<TfvT98C, &fvT98C, fi1098C> {
 protected:
  // The base fixture comes first. The output folder must exist before the run writes to it, and
  // the transmitter and donee rows are in place before a window opens.
  void SetUp() override {
    FormWindowTest::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetDonee();
  }
  // Called twice: in SetUp, and again after the test has switched to client XYZ. Both clients thus
  // carry the same TIN, which the import into the second one relies on.
  static void SetDonee() {
    SetClient({{"Name1", "HELPING HANDS"},
               {"TIN", "111111111"},
               {"TINType", "EIN"},
               {"NameControl", "HELP"},
               {"TaxYear", "2015"},
               {"Street1", "1 Charity Rd"},
               {"City", "Springfield"},
               {"State", "IL"},
               {"Zip", "62701"},
               {"TelephoneForQuestions", "(217) 555-0101"}});
  }
  QString out;
};

TEST_F(T98CEFileTest, TheVehicleGoesToItsPositionsAndReadsBack) {
  // One return with everything filled, one with almost nothing, and a void one that must not reach
  // the file. The account and the overlong texts are there to be lost on the way.
  AddReturns(
      {With(kDonor, {{"Account", "ACC-1"},
                     {"Box1", QDate(2015, 3, 14)},
                     {"Box2a", "1234"},
                     {"Box2b", "2009"},
                     {"Box2c", "HONDA"},
                     {"Box2d", "ACCORD"},
                     {"Box3", "1HGCM82633A004352"},
                     {"Box4a", true},
                     {"Box4b", QDate(2015, 6, 30)},
                     {"Box4c", "2500.00"},
                     {"Box5a", true},
                     {"Box5b", true},
                     {"Box5c", kLong5c},
                     {"Box6a", true},
                     {"Box6b", "75.50"},
                     {"Box6c", true},
                     {"Box6cDesc", kLong6c},
                     {"Box7", true}}),
       With(kDonor,
            {{"TIN", "222333444"}, {"Name1", "NO DATES"}, {"Box2a", "12345678"}, {"Box3", "VIN2"}}),
       With(kDonor, {{"TIN", "333444555"}, {"Void", true}, {"Box4c", "1.00"}})});
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  // The answer is prepared before the click, because the dialog runs inside the click handler. The
  // cast to TfmSelectDrive relies on the dialog name given as the last argument.
  script.answerDialog(
      QDialog::Accepted,
      [this](QDialog& d) {
        auto& o = static_cast<TfmSelectDrive&>(d);
        o.SetFolder(out);
        o.SetItemIndex(0);
        o.bOkay->click();
      },
      "fmSelectDrive");
  // The run may end with SilentAbort; whether it worked is judged by the file it wrote.
  try {
    w->muMainFileMagMediaClick();
  } catch (const fvui::SilentAbort&) {
  }
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  const QByteArray a = OfKind(file, 'A').first();
  // Positions count from 1 and include both ends, as in the record layout. The amount codes "46"
  // announce which two amount fields of the B records are in use.
  EXPECT_EQ(Field(a, 26, 27), "X ");
  EXPECT_EQ(Field(a, 28, 43).trimmed(), "46");
  const auto bs = OfKind(file, 'B');
  // Two records for three returns: the void one is left out.
  ASSERT_EQ(bs.size(), 2);
  const QByteArray& b = bs[0];
  EXPECT_EQ(Field(b, 21, 40), QByteArray(20, ' '));  // no account number on this form
  // Amounts are twelve digits in cents without a point: 2500.00 becomes 250000 with six leading
  // zeros. Code 4 starts at 55 + 12 * 3 = 91, code 6 at 55 + 12 * 5 = 115.
  EXPECT_EQ(Field(b, 91, 102), "000000250000");
  EXPECT_EQ(Field(b, 115, 126), "000000007550");
  // The codes that were not announced must hold zeros, not blanks.
  for (int code : {1, 2, 3, 5, 7, 8, 9})
    EXPECT_EQ(Field(b, 55 + 12 * (code - 1), 66 + 12 * (code - 1)), "000000000000") << code;
  struct Pos {
    int from, to;
    QByteArray value;
  };
  // The ranges follow each other without a gap from 544 to 748, so a field that is one position
  // too long or too short shows up at its neighbour. Text is filled with blanks on the right, the
  // odometer with zeros on the left: 1234 becomes 0001234.
  const Pos positions[] = {
      {544, 545, "  "},
      {546, 546, "1"},
      {547, 547, "1"},
      {548, 548, "1"},
      {549, 552, "2009"},
      {553, 565, QByteArray("HONDA").leftJustified(13, ' ')},
      {566, 587, QByteArray("ACCORD").leftJustified(22, ' ')},
      {588, 612, QByteArray("1HGCM82633A004352").leftJustified(25, ' ')},
      {613, 651, QByteArray(kLong5c).left(39)},
      {652, 659, "20150314"},
      {660, 660, "1"},
      {661, 661, "1"},
      {662, 662, "1"},
      {663, 669, "0001234"},
      {670, 722, QByteArray(53, ' ')},
      {723, 730, "20150630"},
      {731, 746, QByteArray(kLong6c).left(16)},
      {747, 748, "  "},
  };
  for (const Pos& p : positions)
    EXPECT_EQ(Field(b, p.from, p.to), p.value) << "B " << p.from << "-" << p.to;
  // The return without dates, goods or certifications: blank dates, "2" for no goods, the last
  // seven digits of a long odometer.
  const QByteArray& n = bs[1];
  // A certification that isn't given is blank, unlike the goods flag, which has an explicit "2"
  // for no.
  EXPECT_EQ(Field(n, 546, 548), "   ");
  EXPECT_EQ(Field(n, 652, 659), QByteArray(8, ' '));
  EXPECT_EQ(Field(n, 660, 660), "2");
  EXPECT_EQ(Field(n, 663, 669), "2345678");
  EXPECT_EQ(Field(n, 723, 730), QByteArray(8, ' '));

  // Read back into another client with the donee's TIN.
  CloseWindow();
  // The client is created and made active before SetDonee and the new window, so the import starts
  // with a table that has none of the first client's returns.
  formtest::EnsureClient("XYZ");
  ::ActiveClientId = "XYZ";
  SetDonee();
  TfvT98C* back = OpenWindow();
  ASSERT_TRUE(back);
  const QString path = out + "/IRSTAX";
  // Two dialogs are expected: the file choice, then the import options, where the amounts are
  // asked for explicitly. The path is captured by value, so the answer holds its own copy.
  script.answerDialog(
      QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
      "QFileDialog");
  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmIRSTAX&>(d).cbAmounts->setChecked(true); },
      "TfmIRSTAX");
  back->muMainFileImportIRSTAXClick();
  script.verify();
  fvdb::Table& t = *back->txForm;
  // The import can bring back only what was written, so the void return is missing here as well.
  ASSERT_EQ(t.recordCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  // These values show what the trip changes: the account is gone, the odometer keeps its leading
  // zeros and the goods description stays at 16 characters.
  const Values texts = {{"Name1", "DAN DONOR"},
                        {"Account", ""},
                        {"Box2a", "0001234"},
                        {"Box2b", "2009"},
                        {"Box2c", "HONDA"},
                        {"Box2d", "ACCORD"},
                        {"Box6cDesc", QByteArray(kLong6c).left(16)}};
  for (const auto& [column, value] : texts)
    EXPECT_EQ(t.fieldByName(column).asString(), value.toString()) << column.toStdString();
  // Trimmed on purpose: the fields have a fixed width in the file, and the test leaves open
  // whether the import keeps the blanks that fill them.
  EXPECT_EQ(t.fieldByName("Box3").asString().trimmed(), "1HGCM82633A004352");
  EXPECT_EQ(t.fieldByName("Box5c").asString().trimmed(), QByteArray(kLong5c).left(39).trimmed());
  EXPECT_EQ(t.fieldByName("Box1").asDate(), QDate(2015, 3, 14));
  EXPECT_EQ(t.fieldByName("Box4b").asDate(), QDate(2015, 6, 30));
  for (const char* f : {"Box4a", "Box5a", "Box5b", "Box6a", "Box6c", "Box7"})
    EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  EXPECT_EQ(t.fieldByName("Box4c").asCurrency().toFixed(2), "2500.00");
  EXPECT_EQ(t.fieldByName("Box6b").asCurrency().toFixed(2), "75.50");
  ASSERT_TRUE(t.locate("TIN", {"222333444"}));
  // Blank positions must come back as no date at all, not as some default day.
  EXPECT_FALSE(T98CDateGiven(t, "Box1"));
  EXPECT_FALSE(T98CDateGiven(t, "Box4b"));
  // The "2" written for no goods must be read as false, not as a filled and therefore true flag.
  EXPECT_FALSE(t.fieldByName("Box6a").asBoolean());
  EXPECT_EQ(t.fieldByName("Box3").asString().trimmed(), "VIN2");
}

}  // namespace
}  // namespace t98cefiletest
