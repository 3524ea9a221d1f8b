// Tests of the 1099-A window's files: the e-file written for a fixture client (originals with a
// foreign borrower and a return without acquisition date, a CORR (G), a void, one not marked,
// a client in the Combined Federal/State Program) checked position by position with the
// independent FIRE reader, then read back by the IRSTAX import to the same returns; bad
// text-import lines reported with their line number and nothing written; good lines with the
// form's date forms; the roll forward with and without last year's values, and from a
// prior-year table that lacks a copied column.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <functional>

#include "core/fvdm/FVDMod.h"
#include "core/schema/Schema.h"
#include "core/schema/a_f.h"
#include "efile/SelDrive.h"
#include "forms/1099a/AEFile.h"
#include "forms/1099a/fmA.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_files_fixture.h"

namespace afilestest {
namespace {

using firetest::Field;
using firetest::Num;
using firetest::OfKind;
using formtest::SetClient;
using formtest::SetFields;
using formtest::Values;
using formtest::With;

// A null QVariant that still carries the QDate type, so a fixture can store an empty date. The
// test of the derived date also passes an untyped QVariant(), which is a different value.
const QVariant kBlankDate = QVariant(QMetaType(QMetaType::QDate));

// The base row that With() copies and changes for each return. A field the changes leave out keeps
// the value here, so the read-back test can expect account L-100 on each return, and "Mag" must
// stay true for a return to reach the e-file.
const Values kBorrower = {{"TINType", "SSN"},      {"TIN", "111223333"},    {"Name1", "JOHN SMITH"},
                          {"Name2", "JANE SMITH"}, {"NameControl", "SMIT"}, {"Street", "1 MAIN ST"},
                          {"Apartment", "4B"},     {"City", "SPRINGFIELD"}, {"State", "IL"},
                          {"Zip", "62701"},        {"ZipExt", "1234"},      {"Account", "L-100"},
                          {"Mag", true},           {"Summary", true}};

// Adds to the shared form fixture an output folder, a transmitter and a payer, so a test needs
// just its returns and its scripted answers before it opens the window.
class AFilesTest : public formtest::FormFilesTest<TfvA, &fvA, fi1099A> {
 protected:
  void SetUp() override {
    formtest::FormFilesTest<TfvA, &fvA, fi1099A>::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    // The e-file opens with a T record, so a transmitter has to be on file before a test writes
    // one.
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetPayer();
  }
  // The lender: a client of the Combined Federal/State Program (which 1099-A does not use).
  static void SetPayer() {
    // The e-file test expects TIN 111111111 in the A record and tax year 2015 in the B records.
    // The tests that import into a second client call this again there, so that the payer TIN in
    // the file matches the client.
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
  // acquisition date, 3 CORR (G), 4 void, 5 not marked for e-filing, 6 a description longer
  // than the record holds.
  static void AddFixtureReturns() {
    // Each return has its own TIN, by which the tests find it again. Returns 1, 2 and 6 are the
    // ones an originals file takes. The stray blanks in the first description test the trimming,
    // and the long one in return 6 tests the cut at 39 characters.
    AddReturns({
        With(kBorrower, {{"Acquired", QDate(2015, 3, 14)},
                         {"Responsible", true},
                         {"Balance", "1000.25"},
                         {"FairMarket", "800"},
                         {"Description1", " HOUSE AT "},
                         {"Description2", "12 ELM ST"}}),
        With(kBorrower, {{"TINType", "EIN"},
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
                         {"Acquired", kBlankDate},
                         {"Balance", "50"},
                         {"FairMarket", "0"}}),
        With(kBorrower, {{"TIN", "333445555"},
                         {"CorrectedG", true},
                         {"Acquired", QDate(2015, 5, 1)},
                         {"Balance", "10"}}),
        With(kBorrower, {{"TIN", "444556666"},
                         {"Void", true},
                         {"Acquired", QDate(2015, 5, 1)},
                         {"Balance", "99"}}),
        With(kBorrower, {{"TIN", "555667777"},
                         {"Mag", false},
                         {"Acquired", QDate(2015, 5, 1)},
                         {"Balance", "88"}}),
        With(kBorrower, {{"TIN", "666778888"},
                         {"Acquired", QDate(2016, 12, 31)},
                         {"Balance", "0.01"},
                         {"FairMarket", "12345678.90"},
                         {"Description1", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                         {"Description2", "0123456789ABCDEFGHIJ"}}),
    });
  }
  // Queues the answer to the file options dialog, so it must be called before the menu click that
  // opens the dialog. The tests pass 0 for a file of originals and 1 for a file of corrections.
  void AnswerOptions(int typeOfFile, std::function<void(TfmSelectDrive&)> more = {}) {
    script.answerDialog(
        QDialog::Accepted,
        [this, typeOfFile, more](QDialog& d) {
          // The cast is unchecked and relies on the dialog name given below to select the right
          // class. `more` runs after the folder and type are set and before the okay click, so it
          // can add to those choices or override them.
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(out);
          o.SetItemIndex(typeOfFile);
          if (more) more(o);
          o.bOkay->click();
        },
        "fmSelectDrive");
  }

  QString out;
};

// Writes `text` at `position` of the B record of the payee `tin` in the FIRE file `path`.
void PatchBRecord(const QString& path, const char* tin, int position, const QByteArray& text) {
  // The TIN stands at position 12 of a B record, so the record begins 11 bytes before it. An
  // ASSERT that fails here leaves this function but not the test that called it.
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  const qsizetype tinAt = bytes.indexOf(tin);
  // Also stops on a TIN that is not in the file, for which indexOf gives -1.
  ASSERT_GT(tinAt, 11);
  // indexOf finds the first match anywhere in the file; this makes sure that the match lies in a B
  // record and not in another kind.
  ASSERT_EQ(bytes.at(tinAt - 11), 'B');
  // Positions count from 1 and offsets from 0. With the TIN found at 1000 the record starts at
  // 989, and position 548 is byte 989 + 547 = 1536. As many bytes are replaced as are put in, so
  // later records do not move.
  bytes.replace(tinAt - 11 + position - 1, text.size(), text);
  // readAll left the file position at the end; without the seek the changed bytes would be
  // appended after the old ones.
  f.seek(0);
  f.write(bytes);
}

// The B-record positions 544-748 of a 1099-A return: the liability indicator at 547, the date
// at 548, the description at 556; everything else blank.
QByteArray ExpectedTail(bool liable, const QByteArray& date, const QByteArray& description) {
  // 205 blanks, where the index is the position less 544: the indicator falls at 3, the date at 4
  // and the description at 12.
  QByteArray tail(748 - 544 + 1, ' ');
  if (liable) tail[547 - 544] = '1';
  // An empty date replaces zero bytes, which leaves the blanks as they are. The same holds for an
  // empty description.
  tail.replace(548 - 544, date.size(), date);
  tail.replace(556 - 544, description.size(), description);
  return tail;
}

// Writes the originals file, checks its records by position, then imports it into a second client
// and compares the returns with the fixture. The second half depends on the file from the first.
TEST_F(AFilesTest, OriginalsFileHoldsEverySlotAndPositionAndReadsBackToTheSameReturns) {
  AddFixtureReturns();
  TfvA* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0);
  Run([&] { w->muMainFileMagMediaClick(); });
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  // One letter per record, in file order. Three B records out of six returns show that the
  // correction, the void and the unmarked return stayed out.
  QByteArray kinds;
  for (const QByteArray& r : file.records) kinds += r.at(0);
  // No state totals: the form takes no part in the combined program.
  EXPECT_EQ(kinds, "TABBBCF");
  const QByteArray a = OfKind(file, 'A').first();
  EXPECT_EQ(Field(a, 6, 6), " ");  // not a combined federal/state filer, whatever the client
  EXPECT_EQ(Field(a, 12, 20), "111111111");
  EXPECT_EQ(Field(a, 26, 27), "4 ");
  // These amount codes have to agree with the amount fields that the B records fill, checked slot
  // by slot below.
  EXPECT_EQ(Field(a, 28, 45).trimmed(), "24");

  const auto bs = OfKind(file, 'B');
  // Fatal on purpose: the loop and the checks after it index three records.
  ASSERT_EQ(bs.size(), 3);
  struct Expect {
    QByteArray tin, tinType, balance, fairMarket, tail;
  };
  // Amounts are in cents, padded with zeros: 1000.25 becomes 000000100025. The first description
  // has 18 characters, and 21 blanks bring it to 39. The last has 26 letters, a blank and 12
  // characters of the second line, again 39.
  const Expect expect[] = {
      {"111223333", "2", "000000100025", "000000080000",
       ExpectedTail(true, "20150314", "HOUSE AT 12 ELM ST" + QByteArray(21, ' '))},
      // No acquisition date: the date positions stay blank; two blank lines give 39 blanks.
      {"222334444", "1", "000000005000", "000000000000", ExpectedTail(false, "", "")},
      // The joined description is cut to 39 characters.
      {"666778888", "2", "000000000001", "000001234567890",
       ExpectedTail(false, "20161231", "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789AB")},
  };
  // Relies on the B records following the order in which the fixture added the returns.
  for (int i = 0; i < 3; ++i) {
    const QByteArray& b = bs[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(Field(b, 2, 5), "2015");
    EXPECT_EQ(Field(b, 6, 6), " ");
    EXPECT_EQ(Field(b, 11, 11), expect[i].tinType);
    EXPECT_EQ(Field(b, 12, 20), expect[i].tin);
    // Amount codes 2 and 4 only; every other slot is zero.
    for (int slot = 0; slot < 16; ++slot) {
      // Sixteen fields of 12 digits start at position 55. Slot 1 is 67-78, slot 3 is 91-102, and
      // slot 15 ends at 246, just before the foreign indicator at 247.
      const QByteArray amount = Field(b, 55 + 12 * slot, 66 + 12 * slot);
      // Slots count from 0, so amount code 2 is slot 1 and amount code 4 is slot 3.
      if (slot == 1)
        EXPECT_EQ(amount, expect[i].balance);
      else if (slot == 3)
        EXPECT_EQ(amount, expect[i].fairMarket.right(12));
      else
        EXPECT_EQ(amount, QByteArray(12, '0')) << "slot " << slot;
    }
    EXPECT_EQ(Field(b, 544, 748), expect[i].tail);
  }
  EXPECT_EQ(Field(bs[0], 7, 10), "SMIT");
  EXPECT_EQ(Field(bs[0], 21, 40), "L-100               ");
  EXPECT_EQ(Field(bs[0], 247, 247), " ");
  EXPECT_EQ(Field(bs[0], 248, 287).trimmed(), "JOHN SMITH");
  EXPECT_EQ(Field(bs[0], 288, 327).trimmed(), "JANE SMITH");
  // Street and apartment share one field, joined by a blank.
  EXPECT_EQ(Field(bs[0], 368, 407).trimmed(), "1 MAIN ST 4B");
  EXPECT_EQ(Field(bs[0], 448, 487).trimmed(), "SPRINGFIELD");
  EXPECT_EQ(Field(bs[0], 488, 489), "IL");
  // The zip and its extension are written together with no hyphen.
  EXPECT_EQ(Field(bs[0], 490, 498), "627011234");
  EXPECT_EQ(Field(bs[1], 247, 247), "1");
  // A foreign address has its last line, taken from Street3, in the positions that hold the city
  // of a domestic one.
  EXPECT_EQ(Field(bs[1], 448, 487).trimmed(), "TORONTO ON M5V 2T6 CANADA");
  const QByteArray c = OfKind(file, 'C').first();
  EXPECT_EQ(Num(c, 2, 9), 3);
  // Totals are 18 digits wide from position 16, so slot 1 is 34-51. It must hold the sum of the
  // three B records: 1000.25 + 50.00 + 0.01 is 105026 cents.
  EXPECT_EQ(Num(c, 16 + 18 * 1, 33 + 18 * 1), 100025 + 5000 + 1);
  // Slot 3 is 70-87: 800.00 + 12345678.90 is 1234647890 cents, with the zero value of the foreign
  // return adding nothing.
  EXPECT_EQ(Num(c, 16 + 18 * 3, 33 + 18 * 3), 80000 + 1234567890);

  // Read back into another client with the same TIN: the same returns (the blank date given
  // one first: a blank date stops the import, below).
  PatchBRecord(out + "/IRSTAX", "222334444", 548, "20150601");
  // The window goes before the active client changes, so that the next OpenWindow works on the
  // table of the new client.
  CloseWindow();
  formtest::EnsureClient("XYZ");
  ::ActiveClientId = "XYZ";
  SetPayer();
  w = OpenWindow();
  ASSERT_TRUE(w);
  ReadIrstax(w, out + "/IRSTAX", true);
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 3);
  struct Back {
    const char* tin;
    const char* tinType;
    bool foreign, liable;
    QDate acquired;
    const char* balance;
    const char* fairMarket;
    const char* description;  // the two lines joined and trimmed
  };
  // The second date is the one patched into the file, not a value from the fixture. The other
  // values are those of returns 1, 2 and 6.
  const Back back[] = {
      {"111223333", "SSN", false, true, QDate(2015, 3, 14), "1000.25", "800.00",
       "HOUSE AT 12 ELM ST"},
      {"222334444", "EIN", true, false, QDate(2015, 6, 1), "50.00", "0.00", ""},
      {"666778888", "SSN", false, false, QDate(2016, 12, 31), "0.01", "12345678.90",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789AB"},
  };
  for (const Back& e : back) {
    SCOPED_TRACE(e.tin);
    // locate makes the found row current. A miss has to end the test, because the checks below
    // would then read some other row.
    ASSERT_TRUE(t.locate("TIN", {QString(e.tin)}));
    EXPECT_EQ(t.fieldByName("TINType").asString(), e.tinType);
    EXPECT_EQ(t.fieldByName("Foreign").asBoolean(), e.foreign);
    EXPECT_EQ(t.fieldByName("Responsible").asBoolean(), e.liable);
    if (e.acquired.isValid())
      EXPECT_EQ(t.fieldByName("Acquired").asDate(), e.acquired);
    else
      EXPECT_TRUE(t.fieldByName("Acquired").isNull());
    EXPECT_EQ(t.fieldByName("Balance").asCurrency().toFixed(2), e.balance);
    EXPECT_EQ(t.fieldByName("FairMarket").asCurrency().toFixed(2), e.fairMarket);
    // The record holds one joined description, so the original split between the two lines is
    // lost. Joining them with nothing in between still has to give "HOUSE AT 12 ELM ST", so the
    // import must keep the blank at the place where it splits.
    EXPECT_EQ((t.fieldByName("Description1").asString() + t.fieldByName("Description2").asString())
                  .trimmed(),
              e.description);
    EXPECT_EQ(t.fieldByName("Account").asString(), "L-100");
  }
  ASSERT_TRUE(t.locate("TIN", {QString("111223333")}));
  EXPECT_EQ(t.fieldByName("Name1").asString(), "JOHN SMITH");
  EXPECT_EQ(t.fieldByName("Name2").asString(), "JANE SMITH");
  EXPECT_EQ(t.fieldByName("City").asString(), "SPRINGFIELD");
  EXPECT_EQ(t.fieldByName("Zip").asString(), "62701");
  EXPECT_EQ(t.fieldByName("ZipExt").asString(), "1234");
  ASSERT_TRUE(t.locate("TIN", {QString("222334444")}));
  // The line that was written in the city positions comes back to Street3 when the foreign
  // indicator is set.
  EXPECT_EQ(t.fieldByName("Street3").asString(), "TORONTO ON M5V 2T6 CANADA");
}

// A record whose acquisition date (548-555) is blank stops the whole import with the conversion
// error, with or without the amounts (the date is always read), and the table keeps what it
// held: none of the file's returns, the return it had before.
TEST_F(AFilesTest, ABlankAcquisitionDateStopsTheWholeImportAndKeepsNothing) {
  // The good return is added ahead of the blank one, so the import has already met a valid record
  // when it fails. Finding that record in the table afterwards would mean a partial import.
  AddReturns({With(kBorrower, {{"TIN", "222334444"}, {"Acquired", QDate(2015, 7, 4)}}),
              With(kBorrower, {{"Acquired", kBlankDate}, {"Balance", "5"}})});
  TfvA* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0);
  Run([&] { w->muMainFileMagMediaClick(); });
  script.verify();
  CloseWindow();
  // A client of its own for each pass keeps the runs apart: XA1 imports without the amounts and
  // XA2 with them.
  for (const char* client : {"XA1", "XA2"}) {
    const bool amounts = QByteArray(client) == "XA2";
    SCOPED_TRACE(client);
    formtest::EnsureClient(client);
    ::ActiveClientId = client;
    SetPayer();
    // A row that is in the table beforehand shows that the failed import neither adds to it nor
    // clears it.
    AddReturns({With(kBorrower, {{"TIN", "999887777"}, {"Name1", "KEPT BEFORE"}})});
    TfvA* into = OpenWindow();
    ASSERT_TRUE(into);
    // Drops what earlier steps recorded, so the message checked below can come from this import
    // alone.
    script.clear();
    script.setAcceptNotices(true);
    ChooseFile(out + "/IRSTAX");
    script.answerDialog(
        QDialog::Accepted,
        [amounts](QDialog& d) { static_cast<TfmIRSTAX&>(d).cbAmounts->setChecked(amounts); },
        "TfmIRSTAX");
    // The handler is called directly, and the import may leave by SilentAbort once it has shown
    // its message. Catching that type alone lets the checks go on, while any other exception still
    // fails the test.
    try {
      into->muMainFileImportIRSTAXClick();
    } catch (const fvui::SilentAbort&) {
    }
    const QString said = script.texts().join('|');
    // Eight blanks are split as month, day and year, 2 + 2 + 4, with slashes put between them,
    // which gives this text.
    EXPECT_TRUE(said.contains("'  /  /    ' is not a valid date")) << said.toStdString();
    fvdb::Table& t = *into->txForm;
    // Rereads the table, so the count reflects what is stored and not rows the window had loaded
    // before.
    t.refresh();
    ASSERT_EQ(t.recordCount(), 1);
    t.first();
    EXPECT_EQ(t.fieldByName("Name1").asString(), "KEPT BEFORE");
    CloseWindow();
  }
}

// Same six returns as in the originals test, but type 1 reverses the choice: return 3, the one
// with CorrectedG, is written and the plain originals are left out.
TEST_F(AFilesTest, CorrectionFileTakesOnlyTheCorrectedReturn) {
  SetClient({{"CorrectedReturns", true}});
  AddFixtureReturns();
  TfvA* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(1);
  Run([&] { w->muMainFileMagMediaClick(); });
  script.verify();
  const auto bs = OfKind(firetest::ReadFire(out + "/IRSTAX"), 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 6, 6), "G");
  EXPECT_EQ(Field(bs[0], 12, 20), "333445555");
  // Positions 67-78 are the balance slot: 10.00 is 1000 cents.
  EXPECT_EQ(Field(bs[0], 67, 78), "000000001000");
  EXPECT_EQ(Field(bs[0], 548, 555), "20150501");
}

// A state-only file takes the borrowers whose address is in that state (the form has no
// state boxes).
TEST_F(AFilesTest, StateOnlyFileTakesTheBorrowersOfItsAddressState) {
  // The first borrower is moved to IN and the second keeps IL from the base row. Both are
  // otherwise fit for the file, so the state alone decides.
  AddReturns({With(kBorrower, {{"Acquired", QDate(2015, 3, 14)}, {"State", "IN"}}),
              With(kBorrower, {{"TIN", "222334444"}, {"Acquired", QDate(2015, 3, 14)}})});
  TfvA* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0, [](TfmSelectDrive& o) { o.SpecificState("IN"); });
  Run([&] { w->muMainFileMagMediaClick(); });
  script.verify();
  // A state file has its own name, made of the client, the form and the state. The reader is given
  // a record length of 752 here, where the other tests use its default.
  const auto file = firetest::ReadFire(out + "/IRSTAX_ABC_1099-A_IN.TXT", 752);
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 12, 20), "111223333");
  EXPECT_EQ(Field(bs[0], 488, 489), "IN");
}

TEST_F(AFilesTest, PropertyDescriptionJoinsTrimsAndFitsThirtyNineCharacters) {
  struct Case {
    const char* one;
    const char* two;
    const char* written;
  };
  // The separating blank goes in only when both lines have text. Two lines of 26 letters leave 39
  // - 26 - 1 = 12 characters for the second, which therefore ends at L.
  const Case cases[] = {{"", "", ""},
                        {"  LOT 4 ", "", "LOT 4"},
                        {"", " BLOCK 9", "BLOCK 9"},
                        {"HOUSE", "LOT 4", "HOUSE LOT 4"},
                        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                         "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKL"}};
  for (const Case& c : cases) {
    const QString d = APropertyDescription(c.one, c.two);
    // The result is padded to 39 even when both lines are empty, so the record layout can rely on
    // the width. The length is checked apart from the text, since trimming below removes the
    // padding.
    EXPECT_EQ(d.size(), 39) << c.one;
    EXPECT_EQ(d.trimmed(), QString(c.written)) << c.one;
  }
}

TEST_F(AFilesTest, BackupThenErasingRestoreGivesBackTheFormsOwnValues) {
  AddFixtureReturns();
  TfvA* w = OpenWindow();
  ASSERT_TRUE(w);
  QString file;
  // An ASSERT inside a helper returns from the helper only; this macro also ends the test. Backup
  // fills `file`, which Restore then needs.
  ASSERT_NO_FATAL_FAILURE(Backup(w, "FV2015_ABC_1099-A.004", file));
  // The texts are the prompts the restore must show. Because the existing returns are erased, the
  // void one is lost for good, which is what the last prompt warns of.
  ASSERT_NO_FATAL_FAILURE(Restore(w, file,
                                  {"return(s).", "erase the existing returns prior to restoring",
                                   "1 void return(s) on file are not in the backup file"}));
  fvdb::Table& t = *w->txForm;
  // The void return is not in the backup.
  ASSERT_EQ(t.recordCount(), 5);
  ASSERT_TRUE(t.locate("TIN", {QString("111223333")}));
  EXPECT_EQ(t.fieldByName("Acquired").asDate(), QDate(2015, 3, 14));
  EXPECT_TRUE(t.fieldByName("Responsible").asBoolean());
  EXPECT_EQ(t.fieldByName("Balance").asCurrency().toFixed(2), "1000.25");
  EXPECT_EQ(t.fieldByName("FairMarket").asCurrency().toFixed(2), "800.00");
  EXPECT_EQ(t.fieldByName("Description2").asString(), "12 ELM ST");
  ASSERT_TRUE(t.locate("TIN", {QString("222334444")}));
  // A backup carries an empty date through as null, unlike the IRSTAX import, which stops on one.
  EXPECT_TRUE(t.fieldByName("Acquired").isNull());
  EXPECT_FALSE(t.fieldByName("Responsible").asBoolean());
}

TEST_F(AFilesTest, TheAcquisitionDateIsWrittenOnlyWhenThereIsOne) {
  // Tests the rule in the e-file map directly, with no window or database.
  const fvefile::TEFileMap map = AEFileMap();
  const fvefile::TEFileValue* date = nullptr;
  for (const fvefile::TEFileValue& v : map.Values)
    if (v.Field == "AcquisitionDate") date = &v;
  // Ends the test if the entry is missing or has no function, before either is used below.
  ASSERT_TRUE(date && date->Derived);
  struct Case {
    QVariant stored;
    QDate written;  // invalid: blank
  };
  // A null date, an untyped null and a stored December 30, 1899 must all give a blank; that day
  // counts as no date at all.
  for (const Case& c : {Case{QDate(2015, 3, 14), QDate(2015, 3, 14)}, Case{kBlankDate, QDate()},
                        Case{QDate(1899, 12, 30), QDate()}, Case{QVariant(), QDate()}}) {
    // The lookup ignores the field name and returns the case's value whichever field the rule asks
    // for.
    const QVariant v = date->Derived([&](const QString&) { return c.stored; }, {});
    EXPECT_EQ(v.toDate(), c.written) << c.stored.toString().toStdString();
  }
}

TEST_F(AFilesTest, PrintAndMailFileIsNamedForTheFormAndListsItsBoxes) {
  AddFixtureReturns();
  TfvA* w = OpenWindow();
  ASSERT_TRUE(w);
  QByteArray file;
  ASSERT_NO_FATAL_FAILURE(PrintAndMail(w, "004_*.txt", file));
  const QList<QByteArray> lines = file.split('\n');
  ASSERT_GE(lines.size(), 2);
  // One unbroken run of names is searched for, so a changed order or a column put in between fails
  // as well as a missing one.
  EXPECT_TRUE(
      lines.at(0).contains(",Account,Acquired,Responsible,Balance,FairMarket,"
                           "Description1,Description2"))
      << lines.at(0).toStdString();
  EXPECT_TRUE(lines.at(1).contains("03/14/2015")) << lines.at(1).toStdString();
}

// A text-import line of 23 columns.
QByteArray ALine(std::map<int, QString> changes = {}) {
  // The tests change columns by index: 10 and 11 are the TIN type and TIN, 14 the date, 15 the
  // liability mark, 18 the balance and 19 the fair market value. Nothing is quoted, so a changed
  // value with a comma in it would add a column.
  QStringList v(23);
  v[0] = "JOHN SMITH";
  v[2] = "1 MAIN ST";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "627011234";
  v[10] = "SSN";
  v[11] = "111223333";
  v[14] = "031415";
  v[15] = "X";
  v[16] = "HOUSE";
  v[18] = "100.50";
  v[19] = "90";
  // The last column is filled and has no comma, so cutting a line at its last comma removes
  // exactly one column.
  v[22] = "ABC";
  for (const auto& [col, text] : changes) v[col] = text;
  return v.join(',').toLatin1();
}

struct BadLine {
  const char* name;
  QByteArray line;
  QString error;
};

// Each case is a test of its own and runs SetUp again, so it starts with an empty table.
class ABadLineTest : public AFilesTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(ABadLineTest, IsReportedWithItsLineNumberAndNothingIsImported) {
  const BadLine& c = GetParam();
  TfvA* w = OpenWindow();
  ASSERT_TRUE(w);
  // The bad line stands between two good ones. It must be reported as record 2, and a count of
  // zero shows that the good line before it was not kept either.
  ChooseFile(Write("a.txt", ALine() + "\r\n" + c.line + "\r\n" + ALine() + "\r\n"));
  Run([&] { w->muMainFileImportTextClick(); });
  script.verify();
  ASSERT_NO_FATAL_FAILURE(ExpectBadRecord(c.error, 2));
  EXPECT_EQ(ReturnCount(), 0);
}

// Eight characters are cut 2 + 2 + 4 and joined with slashes: "13452015" gives 13/45/2015, and
// "1/1/2015" gives "1/", "1/" and "2015", hence the doubled slashes. Other lengths such as "SOON"
// are quoted unchanged. The case names become part of the test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ABadLineTest,
    ::testing::Values(
        BadLine{"TooFewColumns", ALine().left(ALine().lastIndexOf(',')), "Bad schema"},
        BadLine{"TinOfTheWrongLength", ALine({{11, "12345"}}),
                "TIN Type \"SSN\" cannot be used with TIN \"12345\""},
        BadLine{"TinWithNA", ALine({{10, "N/A"}}),
                "TIN Type \"N/A\" cannot be used with TIN \"111223333\""},
        BadLine{"NoAcquisitionDate", ALine({{14, ""}}), "'' is not a valid date"},
        BadLine{"NotADate", ALine({{14, "13452015"}}), "'13/45/2015' is not a valid date"},
        BadLine{"WordForADate", ALine({{14, "SOON"}}), "'SOON' is not a valid date"},
        // Eight characters are always month, day and year of four digits.
        BadLine{"EightCharactersNotMonthDayYear", ALine({{14, "1/1/2015"}}),
                "'1//1//2015' is not a valid date"},
        BadLine{"BalanceNotANumber", ALine({{18, "ABC"}}),
                "'ABC' is not a valid floating point value"},
        BadLine{"EmptyFairMarketValue", ALine({{19, ""}}),
                "'' is not a valid floating point value"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

// An acquisition date past the latest the window takes: an error box of its own naming the
// column as written (the box ends its text with a period), and nothing stored.
TEST_F(AFilesTest, AnAcquisitionDatePastTheLatestStopsTheImportInAnErrorBox) {
  // The six-digit 010117 is January 1, 2017, one day past the limit; December 31, 2016 itself is
  // accepted in the fixture and in the good lines. The message quotes the column, not the
  // converted date.
  const struct {
    const char* column;
    const char* message;
  } cases[] = {{"010117", "Date 010117 on record 2 exceeds maximum 12/31/2016."},
               {"12/1/2017", "Date 12/1/2017 on record 2 exceeds maximum 12/31/2016."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    TfvA* w = OpenWindow();
    ASSERT_TRUE(w);
    script.clear();
    ChooseFile(Write("a.txt", ALine() + "\r\n" + ALine({{14, c.column}}) + "\r\n"));
    Run([&] { w->muMainFileImportTextClick(); });
    // Must come first, because last() may not be called on an empty list.
    ASSERT_FALSE(script.prompts().isEmpty());
    EXPECT_EQ(script.prompts().last().kind, fvui::MessageKind::Error);
    EXPECT_EQ(script.texts().last(), c.message);
    // This box is not the one that a failed roll forward shows, which does have that caption.
    EXPECT_NE(script.prompts().last().caption, "Import failed!");
    EXPECT_EQ(ReturnCount(), 0);
  }
}

TEST_F(AFilesTest, GoodLinesTakeEachDateFormAndStoreAnyTinTypeCut) {
  TfvA* w = OpenWindow();
  ASSERT_TRUE(w);
  // The dates have six digits, eight digits and slashes. "2/13/2015" has nine characters and so is
  // not cut as an eight-character date, which "1/1/2015" is. A small "x" does not mark the
  // borrower liable, and the type "ITIN" is stored as "ITI".
  const QByteArray lines = ALine() + "\r\n" +
                           ALine({{11, "222334444"}, {14, "12312016"}, {15, "x"}}) + "\r\n" +
                           ALine({{11, "333445555"}, {14, "2/13/2015"}, {10, "ITIN"}}) + "\r\n";
  ChooseFile(Write("a.txt", lines));
  // The answers follow the import's course: its options dialog, the question with the record
  // count, then the second dialog. An empty handler accepts a dialog as it stands.
  script.answerDialog(QDialog::Accepted, {}, "TfmASCImportDialog");
  script.answer(fvui::DialogResult::Yes, "contains 3 record(s).");
  script.answerDialog(QDialog::Accepted, {}, "TfmTwoPass");
  Run([&] { w->muMainFileImportTextClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 3);
  struct Case {
    const char* tin;
    QDate acquired;
    bool liable;
    const char* tinType;
  };
  for (const Case& c : {Case{"111223333", QDate(2015, 3, 14), true, "SSN"},
                        Case{"222334444", QDate(2016, 12, 31), false, "SSN"},
                        Case{"333445555", QDate(2015, 2, 13), true, "ITI"}}) {
    ASSERT_TRUE(t.locate("TIN", {QString(c.tin)})) << c.tin;
    EXPECT_EQ(t.fieldByName("Acquired").asDate(), c.acquired) << c.tin;
    EXPECT_EQ(t.fieldByName("Responsible").asBoolean(), c.liable) << c.tin;
    EXPECT_EQ(t.fieldByName("TINType").asString(), c.tinType) << c.tin;
    EXPECT_EQ(t.fieldByName("Balance").asCurrency().toFixed(2), "100.50") << c.tin;
    EXPECT_EQ(t.fieldByName("FairMarket").asCurrency().toFixed(2), "90.00") << c.tin;
    EXPECT_EQ(t.fieldByName("Description1").asString(), "HOUSE") << c.tin;
  }
}

// --- roll forward

class ARollForwardTest : public AFilesTest {
 protected:
  // Last year's table of client ABC from `def`, with a return acquired in 2014 and a void one.
  void MakePriorYear(const fvdb::TableDef& def) {
    // The folder has to exist before the database file can be created in it.
    const QString path = dir.file("2014DATA/VO2014.ABS");
    QDir().mkpath(QFileInfo(path).absolutePath());
    fvdb::Database prior;
    prior.setFileName(path);
    // Falls back to the current database password when no prior-year password is set.
    prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                          ? FVDM->Settings().DatabasePassword
                          : FVDM->Settings().PriorYearPassword);
    prior.connect(true);
    // Client and prefix together make the table name T004ABC that is opened below. The definition
    // comes from the caller, so a test can leave out a column.
    prior.createClientTable("T004", "ABC", def);
    fvdb::Table t(prior);
    t.setTableName("T004ABC");
    t.open();
    // The two returns differ just in name and void flag, so a missing VOIDED can be put down to
    // the flag.
    for (const char* name : {"CARRIED", "VOIDED"}) {
      t.append();
      t.fieldByName("Id").setAsString("ABC");
      t.fieldByName("TINType").setAsString("SSN");
      t.fieldByName("TIN").setAsString("111223333");
      t.fieldByName("Name1").setAsString(name);
      t.fieldByName("Void").setAsBoolean(QString(name) == "VOIDED");
      t.fieldByName("Balance").setAsCurrency(*fvdb::Currency::parse("40"));
      t.fieldByName("Responsible").setAsBoolean(true);
      t.fieldByName("Description1").setAsString("LAND");
      // findField gives null when the table has no such column, and the date is then skipped. The
      // test that removes "Acquired" from the definition needs this.
      if (fvdb::Field* f = t.findField("Acquired")) f->setAsDate(QDate(2014, 6, 1));
      t.post();
    }
    t.close();
    // The file is released before the settings point the roll forward to it.
    prior.disconnect();
    FVDM->Settings().PriorYearDatabasePath = path;
  }
  // Runs the roll forward with "Initialize for a new calendar year." as given (checking that
  // the dialog starts with it unchecked for this form).
  void RollForward(TfvA* w, bool initialize) {
    script.answerDialog(
        QDialog::Accepted,
        [initialize](QDialog& d) {
          auto& dlg = static_cast<TfvRollForwardDlg&>(d);
          // Checked before the next line changes the box, since afterwards the starting state is
          // gone.
          EXPECT_FALSE(dlg.chZeroNumerics->isChecked());
          dlg.chZeroNumerics->setChecked(initialize);
        },
        "TfvRollForwardDlg");
    Run([&] { w->muMainFileImportRollForwardClick(); });
    script.verify();
  }
};

TEST_F(ARollForwardTest, LastYearsValuesOrJanuaryFirstOfTheReportingYear) {
  MakePriorYear(T004TableDef());
  TfvA* w = OpenWindow();
  ASSERT_TRUE(w);
  struct Case {
    bool initialize;
    QDate acquired;
    const char* balance;
    bool liable;
    const char* description;
  };
  // Without initializing, last year's values are copied. With it they are reset, and the date
  // becomes January 1 of 2015, the client's tax year, instead of staying empty.
  for (const Case& c : {Case{false, QDate(2014, 6, 1), "40.00", true, "LAND"},
                        Case{true, QDate(2015, 1, 1), "0.00", false, ""}}) {
    SCOPED_TRACE(c.initialize);
    RollForward(w, c.initialize);
    fvdb::Table& t = *w->txForm;
    ASSERT_EQ(t.recordCount(), 1);  // the void return is excluded
    t.first();
    EXPECT_EQ(t.fieldByName("Name1").asString(), "CARRIED");
    EXPECT_EQ(t.fieldByName("Acquired").asDate(), c.acquired);
    EXPECT_EQ(t.fieldByName("Balance").asCurrency().toFixed(2), c.balance);
    EXPECT_EQ(t.fieldByName("Responsible").asBoolean(), c.liable);
    EXPECT_EQ(t.fieldByName("Description1").asString(), c.description);
    // Empty the table for the next case.
    t.first();
    // Without this the second pass would find two returns, and first() might land on the wrong
    // one.
    t.deleteRecord();
    script.clear();
    script.setAcceptNotices(true);
  }
}

TEST_F(ARollForwardTest, APriorYearTableWithoutACopiedColumnIsAnErrorAndWritesNothing) {
  fvdb::TableDef def = T004TableDef();
  // Everything else about the table stays as the form defines it, so the error can come from this
  // column alone.
  def.fields.removeAt(def.fieldIndex("Acquired"));
  MakePriorYear(def);
  TfvA* w = OpenWindow();
  ASSERT_TRUE(w);
  RollForward(w, false);
  // The messages are joined so that the checks do not depend on which box showed the text.
  const QString all = script.texts().join("|");
  EXPECT_FALSE(all.contains("Import complete!")) << all.toStdString();
  EXPECT_TRUE(all.contains("Prior year table has no column \"Acquired\"")) << all.toStdString();
  EXPECT_EQ(script.prompts().last().caption, "Import failed!");
  EXPECT_EQ(ReturnCount(), 0);
  // A failed run must clear the importing flag and close the prior-year database. The second roll
  // forward below uses this same window and starts from that state.
  EXPECT_FALSE(w->Importing);
  EXPECT_FALSE(FVDM->ABSPYearDataBase.isConnected());

  // With "Initialize for a new calendar year." the missing value is not copied: the roll
  // forward runs and the new return is acquired on January 1.
  script.clear();
  script.setAcceptNotices(true);
  RollForward(w, true);
  // One return, because the void one is left out here too.
  ASSERT_EQ(ReturnCount(), 1);
  w->txForm->first();
  EXPECT_EQ(w->txForm->fieldByName("Acquired").asDate(), QDate(2015, 1, 1));
}

}  // namespace
}  // namespace afilestest
