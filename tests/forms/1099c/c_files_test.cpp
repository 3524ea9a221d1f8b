// Tests of the 1099-C window's files: the e-file written for a fixture client (originals with
// a foreign debtor without an event date, a long description, a CORR (G), a void, one not
// marked) checked position by position with the independent FIRE reader, then read back by
// the IRSTAX import to the same returns; bad text-import lines reported with their line number
// and nothing written; good lines with the date forms and event codes in either case; the
// roll forward with and without last year's values; backup then restore; print and mail.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <functional>

#include "core/fvdm/FVDMod.h"
#include "core/schema/C_f.h"
#include "efile/SelDrive.h"
#include "forms/1099c/CEFile.h"
#include "forms/1099c/CFiles.h"
#include "forms/1099c/fmC.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_files_fixture.h"

namespace cfilestest {
namespace {

using firetest::Field;
using firetest::Num;
using firetest::OfKind;
using formtest::SetClient;
using formtest::Values;
using formtest::With;

// A QVariant made from the QDate metatype holds a default-constructed, and so null, date. Overlaid
// on Canceled, it says outright that the return has no event date while the value keeps its date
// type.
const QVariant kBlankDate = QVariant(QMetaType(QMetaType::QDate));

// The base row that the returns below overlay with their own values through With. It has no
// Canceled, no amounts and no ECode, and Mag is on, so a return is marked for e-filing unless a
// test switches that off. The TIN is shared by all rows built on it, so a test that finds returns
// by TIN must give the others their own.
const Values kDebtor = {{"TINType", "SSN"},      {"TIN", "111223333"},    {"Name1", "JOHN SMITH"},
                        {"Name2", "JANE SMITH"}, {"NameControl", "SMIT"}, {"Street", "1 MAIN ST"},
                        {"Apartment", "4B"},     {"City", "SPRINGFIELD"}, {"State", "IL"},
                        {"Zip", "62701"},        {"ZipExt", "1234"},      {"Account", "L-100"},
                        {"Mag", true},           {"Summary", true}};

// Drives the 1099-C window through its menu handlers. A test queues the answers for the dialogs in
// script, calls the handler, which opens those dialogs, and then checks the file written to out or
// the rows in the window's table.
class CFilesTest : public formtest::FormFilesTest<TfvC, &fvC, fi1099C> {
 protected:
  void SetUp() override {
    // The base SetUp goes first because out is built from the inherited dir. The transmitter and
    // payer rows are stored here because the tests open the window and write files without setting
    // them again.
    formtest::FormFilesTest<TfvC, &fvC, fi1099C>::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetPayer();
  }
  // The creditor: a client of the Combined Federal/State Program (which 1099-C does not use).
  static void SetPayer() {
    // CFSP is on so that the blank expected at position 6 of the A record shows that the form, not
    // the client's setting, keeps the program out. The TIN matters too: ImportInto stores the same
    // one for the receiving client, so the file's payer matches it.
    SetClient({{"Name1", "FIRST BANK"},
               {"TIN", "111111111"},
               {"TINType", "EIN"},
               {"NameControl", "FIRS"},
               {"TaxYear", "2015"},
               {"Street1", "1 Bank Rd"},
               {"City", "Springfield"},
               {"State", "IL"},
               {"Zip", "62701"},
               {"TelephoneForQuestions", "(217) 555-0101"},
               {"CFSP", true}});
  }
  // The fixture's returns, by Counter: 1 domestic original, 2 foreign original without an
  // event date or code, 3 CORR (G), 4 void, 5 not marked for e-filing, 6 a description longer
  // than the record holds and a code typed in lower case.
  static void AddFixtureReturns() {
    // A field that a row does not name keeps its kDebtor value, which is why the foreign return
    // blanks City, State, Zip, ZipExt and Apartment one by one. The originals run takes returns 1,
    // 2 and 6, the corrections run takes return 3, and the backup leaves out return 4.
    AddReturns({
        With(kDebtor, {{"Canceled", QDate(2015, 3, 14)},
                       {"Liable", true},
                       {"Amount", "1000.25"},
                       {"Interest", "10.50"},
                       {"FairMarket", "800"},
                       {"ECode", "F"},
                       {"Description1", " CREDIT CARD "},
                       {"Description2", "ACCT 55"}}),
        With(kDebtor, {{"TINType", "EIN"},
                       {"TIN", "222334444"},
                       {"Name1", "PIERRE DUPONT"},
                       {"Name2", ""},
                       {"NameControl", "DUPO"},
                       {"Foreign", true},
                       {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                       {"City", ""},
                       {"State", ""},
                       {"Zip", ""},
                       {"ZipExt", ""},
                       {"Apartment", ""},
                       {"Canceled", kBlankDate},
                       {"Amount", "50"}}),
        With(kDebtor, {{"TIN", "333445555"},
                       {"CorrectedG", true},
                       {"Canceled", QDate(2015, 5, 1)},
                       {"ECode", "A"},
                       {"Amount", "10"}}),
        With(kDebtor, {{"TIN", "444556666"},
                       {"Void", true},
                       {"Canceled", QDate(2015, 5, 1)},
                       {"Amount", "99"}}),
        With(kDebtor, {{"TIN", "555667777"},
                       {"Mag", false},
                       {"Canceled", QDate(2015, 5, 1)},
                       {"Amount", "88"}}),
        With(kDebtor, {{"TIN", "666778888"},
                       {"Canceled", QDate(2016, 12, 31)},
                       {"ECode", "b"},
                       {"Amount", "0.01"},
                       {"FairMarket", "12345678.90"},
                       {"Description1", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                       {"Description2", "0123456789"},
                       {"Description3", "XYZXYZ"}}),
    });
  }
  // typeOfFile is the item picked in the options dialog: 0 for the originals file, 1 for the
  // corrections file. Call this before the menu handler, which opens the dialog and needs its
  // answer waiting.
  void AnswerOptions(int typeOfFile) {
    script.answerDialog(
        QDialog::Accepted,
        [this, typeOfFile](QDialog& d) {
          // The cast is unchecked and relies on the dialog being the one named in the last
          // argument. Folder and item are set before the click on bOkay, because the click is what
          // accepts them.
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(out);
          o.SetItemIndex(typeOfFile);
          o.bOkay->click();
        },
        "fmSelectDrive");
  }
  // Reads `file` back by the IRSTAX import into client XYZ (same TIN as the fixture's).
  TfvC* ImportInto(const QString& client, const QString& file, bool amounts) {
    // The window is closed before the active client changes, so callers must go on with the
    // returned pointer and not the one they held. A null return means that the window did not
    // open.
    CloseWindow();
    formtest::EnsureClient(client);
    ::ActiveClientId = client;
    // Stored after ActiveClientId is switched, so that it is the new client that gets the TIN
    // 111111111 carried by the file's A record.
    SetPayer();
    TfvC* w = OpenWindow();
    if (!w) return nullptr;
    ReadIrstax(w, file, amounts);
    return w;
  }

  // Writes `text` at `position` of the B record of the payee `tin` in the run's IRSTAX.
  void PatchBRecord(const char* tin, int position, const QByteArray& text) {
    // The payee TIN stands at position 12 of a B record, so the record starts 11 bytes before the
    // place where the TIN is found. For position 548 the first byte replaced is 547 bytes past
    // that start. The text overwrites exactly as many bytes as it has, so the positions after it
    // do not move.
    QFile f(out + "/IRSTAX");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const qsizetype tinAt = bytes.indexOf(tin);
    // indexOf gives -1 when the TIN is not in the file; stopping here keeps the index on the next
    // line from going negative.
    ASSERT_GT(tinAt, 11);
    // The same digits could stand elsewhere in the file. A 'B' eleven bytes before them shows that
    // they are the TIN field of a payee record.
    ASSERT_EQ(bytes.at(tinAt - 11), 'B');
    bytes.replace(tinAt - 11 + position - 1, text.size(), text);
    // readAll leaves the file position at the end, so without the seek the patched bytes would be
    // appended after the old ones. The QFile destructor closes the file, so an import started
    // after this helper reads the patched data.
    f.seek(0);
    f.write(bytes);
  }

  // Folder handed to the options dialog; the tests find the e-file there under the name IRSTAX.
  QString out;
};

// The B-record positions 544-748 of a 1099-C return: the event code at 547, the date at 548,
// the description at 556, the liability indicator at 595; everything else blank.
QByteArray ExpectedTail(char code, const QByteArray& date, const QByteArray& description,
                        bool liable) {
  // The index is the position less 544, so 547 is index 3, 548 is 4, 556 is 12 and 595 is 51, in
  // 205 bytes. An empty date or description replaces nothing and leaves blanks. A description of
  // 39 characters fills 556 to 594 and ends just before the liability indicator.
  QByteArray tail(748 - 544 + 1, ' ');
  tail[547 - 544] = code;
  tail.replace(548 - 544, date.size(), date);
  tail.replace(556 - 544, description.size(), description);
  if (liable) tail[595 - 544] = '1';
  return tail;
}

// Three of the six fixture returns reach the file. The positions are checked with the separate
// reader before the file is imported again, because a mistake made alike by the writer and the
// importer would survive a round trip unnoticed.
TEST_F(CFilesTest, OriginalsFileHoldsEverySlotAndPositionAndReadsBackToTheSameReturns) {
  AddFixtureReturns();
  TfvC* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0);
  Run([&] { w->muMainFileMagMediaClick(); });
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  QByteArray kinds;
  // The first byte of a record is its type, so the joined string shows both the order of the
  // records and how many payees were written.
  for (const QByteArray& r : file.records) kinds += r.at(0);
  EXPECT_EQ(kinds, "TABBBCF");  // no state totals: the form has no state boxes
  const QByteArray a = OfKind(file, 'A').first();
  EXPECT_EQ(Field(a, 6, 6), " ");  // never a combined federal/state filer
  EXPECT_EQ(Field(a, 12, 20), "111111111");
  EXPECT_EQ(Field(a, 26, 27), "5 ");
  // Amount codes 2, 3 and 7 fill slots 1, 2 and 6 when the slots are counted from zero. The B
  // amounts and the C totals below are looked up by those slot numbers.
  EXPECT_EQ(Field(a, 28, 45).trimmed(), "237");

  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 3);
  struct Expect {
    QByteArray tin, tinType, amount, interest, fairMarket, tail;
  };
  // Amounts are in cents, zero-filled to 12 digits: 1000.25 is 000000100025. The TIN type is 1 for
  // an EIN and 2 for an SSN. In the last description 26 letters, a blank, ten digits, a blank and
  // one X make 39 characters, so the rest of XYZXYZ is lost.
  const Expect expect[] = {
      {"111223333", "2", "000000100025", "000000001050", "000000080000",
       ExpectedTail('F', "20150314", "CREDIT CARD ACCT 55" + QByteArray(20, ' '), true)},
      // No event date or code: the positions stay blank; empty lines give 39 blanks.
      {"222334444", "1", "000000005000", "000000000000", "000000000000",
       ExpectedTail(' ', "", "", false)},
      // The joined description is cut to 39 characters; the code is written in capitals.
      {"666778888", "2", "000000000001", "000000000000", "001234567890",
       ExpectedTail('B', "20161231", "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 X", false)},
  };
  for (int i = 0; i < 3; ++i) {
    const QByteArray& b = bs[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(Field(b, 2, 5), "2015");
    EXPECT_EQ(Field(b, 6, 6), " ");
    EXPECT_EQ(Field(b, 11, 11), expect[i].tinType);
    EXPECT_EQ(Field(b, 12, 20), expect[i].tin);
    // Amount codes 2, 3 and 7 only; every other slot is zero.
    for (int slot = 0; slot < 16; ++slot) {
      // Slot s takes 12 positions from 55 + 12 * s: slot 1 is 67 to 78, slot 6 is 127 to 138, and
      // slot 15 ends at 246, just before the foreign indicator at 247.
      const QByteArray amount = Field(b, 55 + 12 * slot, 66 + 12 * slot);
      if (slot == 1)
        EXPECT_EQ(amount, expect[i].amount);
      else if (slot == 2)
        EXPECT_EQ(amount, expect[i].interest);
      else if (slot == 6)
        EXPECT_EQ(amount, expect[i].fairMarket);
      else
        EXPECT_EQ(amount, QByteArray(12, '0')) << "slot " << slot;
    }
    // The whole stretch is compared, not just the filled fields, so a stray byte anywhere from 544
    // to 748 fails the test.
    EXPECT_EQ(Field(b, 544, 748), expect[i].tail);
  }
  EXPECT_EQ(Field(bs[0], 7, 10), "SMIT");
  EXPECT_EQ(Field(bs[0], 21, 40), "L-100               ");
  EXPECT_EQ(Field(bs[0], 248, 287).trimmed(), "JOHN SMITH");
  // Street and apartment share one field with just a blank between them, while the printed forms
  // put a "#" before the apartment. Zip and ZipExt run together without a dash in the check after
  // this one.
  EXPECT_EQ(Field(bs[0], 368, 407).trimmed(), "1 MAIN ST 4B");
  EXPECT_EQ(Field(bs[0], 490, 498), "627011234");
  EXPECT_EQ(Field(bs[1], 247, 247), "1");
  const QByteArray c = OfKind(file, 'C').first();
  EXPECT_EQ(Num(c, 2, 9), 3);
  // Each total takes 18 positions from 16 + 18 * slot, so slot 1 is 34 to 51. In cents, 100025 +
  // 5000 + 1 gives 105026; the amount of the corrected, void or unmarked return would change that
  // sum if it were let in.
  EXPECT_EQ(Num(c, 16 + 18 * 1, 33 + 18 * 1), 100025 + 5000 + 1);
  EXPECT_EQ(Num(c, 16 + 18 * 2, 33 + 18 * 2), 1050);
  EXPECT_EQ(Num(c, 16 + 18 * 6, 33 + 18 * 6), 80000 + 1234567890);

  // Read back into another client with the same TIN: the same returns (the return without an
  // event date given one first: a blank date stops the import, below).
  PatchBRecord("222334444", 548, "20150601");
  w = ImportInto("XYZ", out + "/IRSTAX", true);
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 3);
  struct Back {
    const char* tin;
    const char* tinType;
    bool foreign, liable;
    QDate canceled;
    const char* code;
    const char* amount;
    const char* interest;
    const char* fairMarket;
    const char* description1;
    const char* description2;
  };
  const Back back[] = {
      {"111223333", "SSN", false, true, QDate(2015, 3, 14), "F", "1000.25", "10.50", "800.00",
       "CREDIT CARD ACCT 55", ""},
      {"222334444", "EIN", true, false, QDate(2015, 6, 1), "", "50.00", "0.00", "0.00", "", ""},
      {"666778888", "SSN", false, false, QDate(2016, 12, 31), "B", "0.01", "0.00", "12345678.90",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789 X"},
  };
  for (const Back& e : back) {
    SCOPED_TRACE(e.tin);
    // Looking returns up by TIN keeps the test independent of the table's order. It is an ASSERT
    // because after a failed locate the checks below would read some other return.
    ASSERT_TRUE(t.locate("TIN", {QString(e.tin)}));
    EXPECT_EQ(t.fieldByName("TINType").asString(), e.tinType);
    EXPECT_EQ(t.fieldByName("Foreign").asBoolean(), e.foreign);
    EXPECT_EQ(t.fieldByName("Liable").asBoolean(), e.liable);
    if (e.canceled.isValid())
      EXPECT_EQ(t.fieldByName("Canceled").asDate(), e.canceled);
    else
      EXPECT_TRUE(t.fieldByName("Canceled").isNull());
    EXPECT_EQ(t.fieldByName("ECode").asString().trimmed(), e.code);
    EXPECT_EQ(t.fieldByName("Amount").asCurrency().toFixed(2), e.amount);
    EXPECT_EQ(t.fieldByName("Interest").asCurrency().toFixed(2), e.interest);
    EXPECT_EQ(t.fieldByName("FairMarket").asCurrency().toFixed(2), e.fairMarket);
    EXPECT_EQ(t.fieldByName("Description1").asString(), e.description1);
    EXPECT_EQ(t.fieldByName("Description2").asString(), e.description2);
    EXPECT_EQ(t.fieldByName("Description3").asString(), "");
    EXPECT_EQ(t.fieldByName("Account").asString(), "L-100");
  }
}

// With the payment information, a record whose event date (548-555) is blank or no date stops
// the import with the conversion error and the table keeps what it held: none of the file's
// returns, the return it had before. Without it the date is not read: both returns come, with no
// date.
TEST_F(CFilesTest, ABlankOrBadEventDateStopsTheImportWithAmountsAndKeepsNothing) {
  // The dated return is written first and the undated one second, so the import meets a good payee
  // before the bad one. Finding neither afterwards shows that the good one is not kept either.
  AddReturns({With(kDebtor, {{"TIN", "222334444"}, {"Canceled", QDate(2015, 7, 4)}}),
              With(kDebtor, {{"Canceled", kBlankDate}, {"Amount", "5"}})});
  TfvC* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0);
  Run([&] { w->muMainFileMagMediaClick(); });
  script.verify();
  w = ImportInto("XYW", out + "/IRSTAX", false);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->txForm->recordCount(), 2);
  fvdb::Table& back = *w->txForm;
  for (back.first(); !back.eof(); back.next())
    EXPECT_TRUE(back.fieldByName("Canceled").isNull());
  // Two ways to fail: eight blanks, which the message shows with the slashes already put in, and
  // 20150231, which has eight digits but names no day of February. Each case has a client of its
  // own, so rows left by one cannot count in the other.
  const struct {
    const char* client;
    QByteArray date;  // the second payee's 548-555 ("" leaves them blank, as written)
    const char* error;
  } cases[] = {{"XB1", "", "'  /  /    ' is not a valid date"},
               {"XB2", "20150231", "'20150231' is not a valid date"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.client);
    // The file is patched in place, so the case that needs the blank date has to come before the
    // one that writes digits over it.
    if (!c.date.isEmpty()) PatchBRecord("111223333", 548, c.date);
    CloseWindow();
    formtest::EnsureClient(c.client);
    ::ActiveClientId = c.client;
    SetPayer();
    // This TIN is on neither payee record, so the return found at the end cannot have come from
    // the file.
    AddReturns({With(kDebtor, {{"TIN", "999887777"}, {"Name1", "KEPT BEFORE"}})});
    TfvC* into = OpenWindow();
    ASSERT_TRUE(into);
    // Cleared once the window is open, so that the texts searched below belong to the import and
    // not to the steps before it.
    script.clear();
    script.setAcceptNotices(true);
    ChooseFile(out + "/IRSTAX");
    script.answerDialog(
        QDialog::Accepted,
        [](QDialog& d) { static_cast<TfmIRSTAX&>(d).cbAmounts->setChecked(true); }, "TfmIRSTAX");
    // The import can leave by SilentAbort after showing its error. Catching that here lets the
    // checks on the message and on the table run either way.
    try {
      into->muMainFileImportIRSTAXClick();
    } catch (const fvui::SilentAbort&) {
    }
    const QString said = script.texts().join('|');
    EXPECT_TRUE(said.contains(c.error)) << said.toStdString();
    fvdb::Table& t = *into->txForm;
    // Refreshed before counting, so that the count is of the stored rows after the stopped import.
    t.refresh();
    ASSERT_EQ(t.recordCount(), 1);
    t.first();
    EXPECT_EQ(t.fieldByName("Name1").asString(), "KEPT BEFORE");
  }
}

// A payee record of a year other than this or last still gets its amounts and event data when
// it follows the selected payer.
TEST_F(CFilesTest, APayeeRecordOfAnotherYearStillGetsItsAmountsAndEventData) {
  AddReturns({With(kDebtor, {{"Canceled", QDate(2015, 3, 14)}, {"ECode", "E"}, {"Amount", "7"}})});
  TfvC* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0);
  Run([&] { w->muMainFileMagMediaClick(); });
  script.verify();
  QFile f(out + "/IRSTAX");
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray all = f.readAll();
  // Records start 750 bytes apart, and the year stands at positions 2 to 5, which is at + 1 for
  // four bytes. Just the B records are changed, and their length stays the same, so the records
  // after them keep their places.
  for (int at = 0; at + 750 <= all.size(); at += 750)
    if (all.at(at) == 'B') all.replace(at + 1, 4, "2012");
  f.seek(0);
  f.write(all);
  // Closed before the import so that the buffered bytes are in the file when it is read.
  f.close();
  w = ImportInto("XYZ", out + "/IRSTAX", true);
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 1);
  t.first();
  EXPECT_EQ(t.fieldByName("Amount").asCurrency().toFixed(2), "7.00");
  EXPECT_EQ(t.fieldByName("ECode").asString(), "E");
  EXPECT_EQ(t.fieldByName("Canceled").asDate(), QDate(2015, 3, 14));
}

// Return 3 is the one fixture row with CorrectedG set, so a single B record must come out, marked
// G at position 6. The client row gets CorrectedReturns before the window opens, and item 1 of the
// options dialog asks for the corrections file.
TEST_F(CFilesTest, CorrectionFileTakesOnlyTheCorrectedReturn) {
  SetClient({{"CorrectedReturns", true}});
  AddFixtureReturns();
  TfvC* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(1);
  Run([&] { w->muMainFileMagMediaClick(); });
  script.verify();
  const auto bs = OfKind(firetest::ReadFire(out + "/IRSTAX"), 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 6, 6), "G");
  EXPECT_EQ(Field(bs[0], 12, 20), "333445555");
  // One read spans two fields: the event code A at 547 and the eight date digits from 548 to 555.
  EXPECT_EQ(Field(bs[0], 547, 555), "A20150501");
}

TEST_F(CFilesTest, DebtDescriptionJoinsTrimsAndFitsThirtyNineCharacters) {
  struct Case {
    const char* one;
    const char* two;
    const char* three;
    const char* written;
  };
  // The lines are joined with a blank between neighbours, trimmed, then cut or filled to 39. The
  // last case joins to 26 + 1 + 26 + 1 + 1 = 55 characters, and the cut leaves 26 letters, a blank
  // and the twelve letters A to L.
  const Case cases[] = {{"", "", "", ""},
                        {"  CARD ", "", "", "CARD"},
                        {"", "", " AUTO", "AUTO"},
                        // An empty middle line still gives its blank.
                        {"CARD", "", "AUTO", "CARD  AUTO"},
                        {"CARD", "LOAN", "AUTO", "CARD LOAN AUTO"},
                        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "X",
                         "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKL"}};
  for (const Case& c : cases) {
    const QString d = CDebtDescription(c.one, c.two, c.three);
    // The length is 39 even for three empty lines, since blanks fill the field; they are trimmed
    // off before the text is compared.
    EXPECT_EQ(d.size(), 39) << c.one;
    EXPECT_EQ(d.trimmed(), QString(c.written)) << c.one;
  }
}

// The fields the export offers and the roll forward carries, typed from the form.
TEST_F(CFilesTest, ExportAndRollForwardListsHoldTheFormsFields) {
  const fvfiles::TFormFileTables& t = CFileTables();
  // Sorting makes the order of the lists irrelevant, while a missing, extra or doubled name still
  // changes the joined text. The list is taken by value, so the table's own copy is not reordered.
  auto sorted = [](QStringList l) {
    l.sort();
    return l.join(",").toStdString();
  };
  EXPECT_EQ(sorted(t.ExportOffered),
            sorted({"Printed",      "Summary",      "Mag",        "NameControl",   "Account",
                    "Canceled",     "Amount",       "Interest",   "FairMarket",    "Description1",
                    "Description2", "CreateDate",   "CreateUser", "UpdateDate",    "UpdateUser",
                    "TaxpayerID",   "Description3", "Liable",     "BulkTinResult", "Email",
                    "ECode",        "W9Date",       "B1Date",     "B2Date"}));
  EXPECT_EQ(sorted(t.ExportChosen),
            sorted({"Name1", "Name2", "Street", "Street2", "Foreign", "Street3", "Apartment",
                    "City", "State", "Zip", "ZipExt", "DeliveryPoint"}));
  EXPECT_EQ(sorted(t.RollNewYear),
            sorted({"CorrectedG", "CorrectedC", "Printed", "Canceled", "ECode", "Liable", "Amount",
                    "Interest", "FairMarket", "Description1", "Description2", "Description3"}));
}

TEST_F(CFilesTest, BackupThenErasingRestoreGivesBackTheSameReturns) {
  AddFixtureReturns();
  TfvC* w = OpenWindow();
  ASSERT_TRUE(w);
  QString file;
  // A failed ASSERT inside a helper returns from that helper alone. The macro ends the test as
  // well, so the restore is not tried without a backup file.
  ASSERT_NO_FATAL_FAILURE(Backup(w, "FV2015_ABC_1099-C.005", file));
  ASSERT_NO_FATAL_FAILURE(Restore(w, file,
                                  {"return(s).", "erase the existing returns prior to restoring",
                                   "1 void return(s) on file are not in the backup file"}));
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 5);  // the void return is not in the backup
  ASSERT_TRUE(t.locate("TIN", {QString("111223333")}));
  EXPECT_EQ(t.fieldByName("Canceled").asDate(), QDate(2015, 3, 14));
  EXPECT_TRUE(t.fieldByName("Liable").asBoolean());
  EXPECT_EQ(t.fieldByName("ECode").asString(), "F");
  EXPECT_EQ(t.fieldByName("Amount").asCurrency().toFixed(2), "1000.25");
  EXPECT_EQ(t.fieldByName("Interest").asCurrency().toFixed(2), "10.50");
  EXPECT_EQ(t.fieldByName("FairMarket").asCurrency().toFixed(2), "800.00");
  EXPECT_EQ(t.fieldByName("Description2").asString(), "ACCT 55");
  ASSERT_TRUE(t.locate("TIN", {QString("222334444")}));
  // A missing event date must come back as null and not as some default day, because null is what
  // the other outputs treat as no date.
  EXPECT_TRUE(t.fieldByName("Canceled").isNull());
  ASSERT_TRUE(t.locate("TIN", {QString("666778888")}));
  EXPECT_EQ(t.fieldByName("Description3").asString(), "XYZXYZ");
  // The backup keeps the code as it was typed, in lower case; it is the e-file that writes it in
  // capitals.
  EXPECT_EQ(t.fieldByName("ECode").asString(), "b");
}

TEST_F(CFilesTest, PrintAndMailFileIsNamedForTheFormAndListsItsBoxes) {
  AddFixtureReturns();
  TfvC* w = OpenWindow();
  ASSERT_TRUE(w);
  QByteArray file;
  ASSERT_NO_FATAL_FAILURE(PrintAndMail(w, "005_*.txt", file));
  const QList<QByteArray> lines = file.split('\n');
  // The header and the rows of the first two returns are read below, so at least three lines must
  // exist before they are indexed.
  ASSERT_GE(lines.size(), 3);
  EXPECT_TRUE(lines.at(0).trimmed().endsWith(
      ",Account,Canceled,Amount,Interest,Description1,Description2,Description3,Liable,ECode,"
      "FairMarket"))
      << lines.at(0).toStdString();
  // Dates are written with slashes, month first. That is what makes the next check work: a slash
  // anywhere in the undated return's row would mean that a date had been written.
  EXPECT_TRUE(lines.at(1).contains("03/14/2015")) << lines.at(1).toStdString();
  // The return without an event date writes an empty date.
  EXPECT_FALSE(lines.at(2).contains("/")) << lines.at(2).toStdString();
}

// A text-import line of 26 columns.
QByteArray CLine(std::map<int, QString> changes = {}) {
  // Columns count from 0, and those not set stay empty. The TIN is in 11, the event date in 14,
  // the amount and interest in 15 and 16, the description lines in 17 to 19, the liability mark in
  // 20, the event code in 21 and the fair market value in 22.
  QStringList v(26);
  v[0] = "JOHN SMITH";
  v[2] = "1 MAIN ST";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "627011234";
  v[10] = "SSN";
  v[11] = "111223333";
  v[14] = "011515";
  v[15] = "100.50";
  v[16] = "2";
  v[17] = "CARD";
  v[20] = "X";
  v[21] = "F";
  v[22] = "90";
  v[25] = "ABC";
  // The changes go in after the defaults, so {{14, ""}} clears the date. A column must be from 0
  // to 25, and since nothing is quoted a value must not contain a comma.
  for (const auto& [col, text] : changes) v[col] = text;
  return v.join(',').toLatin1();
}

// name becomes part of the generated test's name, so it must be unique in the list and made of
// letters, digits or underscores. line has no line ending; the test adds it.
struct BadLine {
  const char* name;
  QByteArray line;
  QString error;
};

// Deriving from CFilesTest runs the full SetUp again for each bad line.
class CBadLineTest : public CFilesTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(CBadLineTest, IsReportedWithItsLineNumberAndNothingIsImported) {
  const BadLine& c = GetParam();
  TfvC* w = OpenWindow();
  ASSERT_TRUE(w);
  // The bad line stands between two good ones. Its reported number 2 shows that lines count from
  // 1, and the empty table shows that the good line read before it is not kept.
  ChooseFile(Write("c.txt", CLine() + "\r\n" + c.line + "\r\n" + CLine() + "\r\n"));
  Run([&] { w->muMainFileImportTextClick(); });
  script.verify();
  ASSERT_NO_FATAL_FAILURE(ExpectBadRecord(c.error, 2));
  EXPECT_EQ(ReturnCount(), 0);
}

// TooFewColumns cuts the text at its last comma, which leaves 25 of the 26 columns. In NotADate
// the eight digits get their slashes before the check, so the message names 13/45/2015 and not the
// text in the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, CBadLineTest,
    ::testing::Values(
        BadLine{"TooFewColumns", CLine().left(CLine().lastIndexOf(',')), "Bad schema"},
        BadLine{"TinOfTheWrongLength", CLine({{11, "12345"}}),
                "TIN Type \"SSN\" cannot be used with TIN \"12345\""},
        BadLine{"NoEventDate", CLine({{14, ""}}), "'' is not a valid date"},
        BadLine{"NotADate", CLine({{14, "13452015"}}), "'13/45/2015' is not a valid date"},
        BadLine{"EventCodeOutsideAToI", CLine({{21, "J"}}), "Invalid Event Code = J"},
        BadLine{"EventCodeOfTwoLetters", CLine({{21, "AB"}}), "Invalid Event Code = AB"},
        // The date is read before the code.
        BadLine{"NoDateAndABadCode", CLine({{14, ""}, {21, "J"}}), "'' is not a valid date"},
        BadLine{"AmountNotANumber", CLine({{15, "ABC"}}),
                "'ABC' is not a valid floating point value"},
        BadLine{"EmptyFairMarketValue", CLine({{22, ""}}),
                "'' is not a valid floating point value"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

// An event date past the latest the window takes: an error box of its own naming the date as
// rewritten (the box ends its text with a period), read before the event code, and nothing
// stored.
TEST_F(CFilesTest, AnEventDatePastTheLatestStopsTheImportInAnErrorBox) {
  // The first three are the same day in three forms, and each must be named as 01/15/2017. The
  // last one also has the invalid code J and must still stop on the date.
  const struct {
    const char* column;
    const char* code;
  } cases[] = {{"011517", "F"}, {"01152017", "F"}, {"01/15/2017", "F"}, {"01152017", "J"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.code);
    TfvC* w = OpenWindow();
    ASSERT_TRUE(w);
    script.clear();
    ChooseFile(
        Write("c.txt", CLine() + "\r\n" + CLine({{14, c.column}, {21, c.code}}) + "\r\n"));
    Run([&] { w->muMainFileImportTextClick(); });
    // last() must not be called on an empty list, so the test stops here if no box was shown.
    ASSERT_FALSE(script.prompts().isEmpty());
    EXPECT_EQ(script.prompts().last().kind, fvui::MessageKind::Error);
    // The maximum is the last day of the year after the client's tax year 2015. The line number is
    // 2 because a good line comes first.
    EXPECT_EQ(script.texts().last(), "Date 01/15/2017 on record 2 exceeds maximum 12/31/2016.");
    EXPECT_NE(script.prompts().last().caption, "Import failed!");
    EXPECT_EQ(ReturnCount(), 0);
  }
}

TEST_F(CFilesTest, GoodLinesTakeEachDateFormAndEventCodesInEitherCase) {
  TfvC* w = OpenWindow();
  ASSERT_TRUE(w);
  // The three lines give one day as 011515, 01152015 and 01/15/2015, with different TINs so that
  // each can be found again. The third has no event code, which is accepted, unlike an empty date
  // or fair market value.
  const QByteArray lines =
      CLine() + "\r\n" + CLine({{11, "222334444"}, {14, "01152015"}, {21, "b"}, {20, ""}}) +
      "\r\n" + CLine({{11, "333445555"}, {14, "01/15/2015"}, {21, ""}, {19, "LINE 3"}}) + "\r\n";
  ChooseFile(Write("c.txt", lines));
  // The answers are queued in the order in which the import asks: its own dialog, the question
  // with the record count, then TfmTwoPass.
  script.answerDialog(QDialog::Accepted, {}, "TfmASCImportDialog");
  script.answer(fvui::DialogResult::Yes, "contains 3 record(s).");
  script.answerDialog(QDialog::Accepted, {}, "TfmTwoPass");
  Run([&] { w->muMainFileImportTextClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 3);
  struct Case {
    const char* tin;
    const char* code;  // stored as written
    bool liable;
    const char* description3;
  };
  // The code b is stored as typed. An X in column 20 makes the return liable and an empty column
  // does not.
  for (const Case& c : {Case{"111223333", "F", true, ""}, Case{"222334444", "b", false, ""},
                        Case{"333445555", "", true, "LINE 3"}}) {
    SCOPED_TRACE(c.tin);
    ASSERT_TRUE(t.locate("TIN", {QString(c.tin)}));
    EXPECT_EQ(t.fieldByName("Canceled").asDate(), QDate(2015, 1, 15));
    EXPECT_EQ(t.fieldByName("ECode").asString(), c.code);
    EXPECT_EQ(t.fieldByName("Liable").asBoolean(), c.liable);
    EXPECT_EQ(t.fieldByName("Amount").asCurrency().toFixed(2), "100.50");
    EXPECT_EQ(t.fieldByName("Interest").asCurrency().toFixed(2), "2.00");
    EXPECT_EQ(t.fieldByName("FairMarket").asCurrency().toFixed(2), "90.00");
    EXPECT_EQ(t.fieldByName("Description1").asString(), "CARD");
    EXPECT_EQ(t.fieldByName("Description3").asString(), c.description3);
  }
}

// --- roll forward

class CRollForwardTest : public CFilesTest {
 protected:
  // Last year's table of client ABC, with a return of 2014 and a void one.
  void MakePriorYear() {
    const QString path = dir.file("2014DATA/VO2014.ABS");
    // The folder has to exist before a database file can be created in it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    fvdb::Database prior;
    prior.setFileName(path);
    // The prior year's password is used when one is set, otherwise the current database's. The
    // file has to be made with the password it will be opened with later.
    prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                          ? FVDM->Settings().DatabasePassword
                          : FVDM->Settings().PriorYearPassword);
    prior.connect(true);
    prior.createClientTable("T005", "ABC", T005TableDef());
    fvdb::Table t(prior);
    t.setTableName("T005ABC");
    t.open();
    // The two rows differ just in Name1 and Void, so if VOIDED does not come over, it is the void
    // mark that kept it out.
    for (const char* name : {"CARRIED", "VOIDED"}) {
      t.append();
      t.fieldByName("Id").setAsString("ABC");
      t.fieldByName("TINType").setAsString("SSN");
      t.fieldByName("TIN").setAsString("111223333");
      t.fieldByName("Name1").setAsString(name);
      t.fieldByName("Void").setAsBoolean(QString(name) == "VOIDED");
      t.fieldByName("Amount").setAsCurrency(*fvdb::Currency::parse("40"));
      t.fieldByName("Interest").setAsCurrency(*fvdb::Currency::parse("4"));
      t.fieldByName("Liable").setAsBoolean(true);
      t.fieldByName("ECode").setAsString("G");
      t.fieldByName("Description3").setAsString("LAND");
      t.fieldByName("Canceled").setAsDate(QDate(2014, 6, 1));
      t.post();
    }
    // The table and database are closed before the path goes into the settings, so the roll
    // forward opens a finished file.
    t.close();
    prior.disconnect();
    FVDM->Settings().PriorYearDatabasePath = path;
  }
  void RollForward(TfvC* w, bool initialize) {
    script.answerDialog(
        QDialog::Accepted,
        [initialize](QDialog& d) {
          auto& dlg = static_cast<TfvRollForwardDlg&>(d);
          // The box must be off when the dialog opens, so last year's values are kept unless the
          // user asks otherwise.
          EXPECT_FALSE(dlg.chZeroNumerics->isChecked());
          dlg.chZeroNumerics->setChecked(initialize);
        },
        "TfvRollForwardDlg");
    Run([&] { w->muMainFileImportRollForwardClick(); });
    script.verify();
  }
};

TEST_F(CRollForwardTest, LastYearsValuesOrJanuaryFirstOfTheReportingYear) {
  MakePriorYear();
  TfvC* w = OpenWindow();
  ASSERT_TRUE(w);
  struct Case {
    bool initialize;
    QDate canceled;
    const char* amount;
    const char* interest;
    bool liable;
    const char* code;
    const char* description3;
  };
  // Without initializing, the values come over unchanged, even the 2014 event date. With it, the
  // amounts become zero, the liability mark, code and description are cleared, and the date
  // becomes January 1 of 2015.
  for (const Case& c : {Case{false, QDate(2014, 6, 1), "40.00", "4.00", true, "G", "LAND"},
                        Case{true, QDate(2015, 1, 1), "0.00", "0.00", false, "", ""}}) {
    SCOPED_TRACE(c.initialize);
    RollForward(w, c.initialize);
    fvdb::Table& t = *w->txForm;
    ASSERT_EQ(t.recordCount(), 1);  // the void return is excluded
    t.first();
    EXPECT_EQ(t.fieldByName("Name1").asString(), "CARRIED");
    EXPECT_EQ(t.fieldByName("Canceled").asDate(), c.canceled);
    EXPECT_EQ(t.fieldByName("Amount").asCurrency().toFixed(2), c.amount);
    EXPECT_EQ(t.fieldByName("Interest").asCurrency().toFixed(2), c.interest);
    EXPECT_EQ(t.fieldByName("Liable").asBoolean(), c.liable);
    EXPECT_EQ(t.fieldByName("ECode").asString(), c.code);
    EXPECT_EQ(t.fieldByName("Description3").asString(), c.description3);
    // The carried return is removed so that the second pass starts from an empty table and its
    // count of one is its own.
    t.first();
    t.deleteRecord();
    script.clear();
    script.setAcceptNotices(true);
  }
}

}  // namespace
}  // namespace cfilestest
