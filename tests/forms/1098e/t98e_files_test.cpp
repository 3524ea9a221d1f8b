// Tests of the 1098-E window's files: the e-file of a fixture lender checked position by
// position with the independent FIRE reader, then Kill This File and the IRSTAX import giving
// back the same returns; bad text-import lines reported with their line number (a short ZIP
// code among them) and nothing written; good lines with their ZIP forms and flags; backup then
// restore; the print-and-mail file's columns; the roll forward from last year's table.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "core/fvdm/FVDMod.h"
#include "core/schema/T98E_f.h"
#include "efile/SelDrive.h"
#include "forms/1098e/fmT98E.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_files_fixture.h"

namespace t98efilestest {
namespace {

using firetest::Field;
using firetest::Num;
using firetest::OfKind;
using formtest::SetClient;
using formtest::SetFields;
using formtest::Values;
using formtest::With;

// Runs the 1098-E window's file operations in the fixture's folder and reads back either the file
// written or the returns that result. A test sets up the client and its returns, opens the window,
// queues the replies to the coming dialogs on script, then clicks the menu handler through Run and
// calls script.verify(). That order matters, because the dialogs are answered while the handler is
// running. Returns are built from kBorrower with With, and import lines from ELine, so a case
// spells out just its differences. The e-file test is a round trip: the IRSTAX file it checks is
// also the input of its later imports.
const Values kBorrower = {{"TINType", "SSN"},      {"TIN", "111223333"},    {"Name1", "JOHN SMITH"},
                          {"Name2", "JANE SMITH"}, {"NameControl", "SMIT"}, {"Street", "1 MAIN ST"},
                          {"Apartment", "4B"},     {"City", "SPRINGFIELD"}, {"State", "IL"},
                          {"Zip", "62701"},        {"ZipExt", "1234"},      {"Account", "L-100"},
                          {"Mag", true},           {"Summary", true}};

// Holds what these tests share: the output folder, the filer, the five fixture returns and the
// scripted answers for the e-file dialog. The bad-line suite derives from it and gets the same
// setup.
class T98EFilesTest : public formtest::FormFilesTest<TfvT98E, &fvT98E, fi1098E> {
 protected:
  // The base fixture is set up first, then this class adds its folder, transmitter row and filer.
  // The folder is created here because the e-file dialog is later pointed at it.
  void SetUp() override {
    formtest::FormFilesTest<TfvT98E, &fvT98E, fi1098E>::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetPayer();
  }
  // The lender: a client of the Combined Federal/State Program, which 1098-E takes no part in.
  static void SetPayer() {
    // CFSP is true so that the e-file test means something when it finds position 6 of the A
    // record blank and no state totals record: the flag was on and still had no effect.
    SetClient({{"Name1", "FIRST STUDENT LENDER"},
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
  // By Counter: 1 domestic original with box 2, 2 foreign original with a negative interest,
  // 3 CORR (G), 4 void, 5 not marked for e-filing.
  static void AddFixtureReturns() {
    // The TINs differ, so a test can find a return with locate. An ordinary e-file takes returns 1
    // and 2, a correction file just 3, and a backup 1, 2, 3 and 5. Adding or changing a return
    // here therefore shifts the expected counts and totals in several tests. The foreign return
    // clears city, state and ZIP because its whole last address line is in Street3.
    AddReturns({
        With(kBorrower, {{"Box1", "1234.56"}, {"Box2", true}}),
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
                         {"Box1", "50"}}),
        With(kBorrower, {{"TIN", "333445555"}, {"CorrectedG", true}, {"Box1", "10"}}),
        With(kBorrower, {{"TIN", "444556666"}, {"Void", true}, {"Box1", "99"}}),
        With(kBorrower, {{"TIN", "555667777"}, {"Mag", false}, {"Box1", "88"}}),
    });
  }
  // Queues the answer and returns at once, so it must be called before the e-file click. The tests
  // pass 0 for the file of originals and 1 for the file of corrections.
  void AnswerOptions(int typeOfFile) {
    script.answerDialog(
        QDialog::Accepted,
        [this, typeOfFile](QDialog& d) {
          // The cast is unchecked and holds because the answer is meant for the dialog named in
          // the last argument. typeOfFile is captured by value since the lambda runs after
          // AnswerOptions has returned, when a reference to it would dangle.
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(out);
          o.SetItemIndex(typeOfFile);
          o.bOkay->click();
        },
        "fmSelectDrive");
  }
  // Reads the file that the e-file step left in the output folder, so that step must have run
  // first. With amounts false, the payment information is skipped.
  void ImportIrstax(TfvT98E* w, bool amounts) { ReadIrstax(w, out + "/IRSTAX", amounts); }

  QString out;
};

TEST_F(T98EFilesTest, EFileHoldsTheInterestAndIndicatorThenKillAndImportGiveTheReturnsBack) {
  AddFixtureReturns();
  TfvT98E* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0);
  Run([&] { w->muMainFileMagMediaClick(); });
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  // Collects the first character of the records in file order, so one comparison checks which
  // kinds are present, how many there are and their sequence. Two B records out of five returns
  // show that the corrected, void and unmarked ones were left out.
  QByteArray kinds;
  for (const QByteArray& r : file.records) kinds += r.at(0);
  EXPECT_EQ(kinds, "TABBCF");  // no state totals
  const QByteArray a = OfKind(file, 'A').first();
  EXPECT_EQ(Field(a, 6, 6), " ");  // never a combined federal/state filer
  EXPECT_EQ(Field(a, 12, 20), "111111111");
  EXPECT_EQ(Field(a, 26, 27), "2 ");
  // Amount code 1 alone is declared, in step with the B records below, where just the first amount
  // slot may be nonzero.
  EXPECT_EQ(Field(a, 28, 45).trimmed(), "1");

  const auto bs = OfKind(file, 'B');
  // Must be an ASSERT: the loop below indexes bs[0] and bs[1], which would be out of range if
  // fewer records were written.
  ASSERT_EQ(bs.size(), 2);
  struct Expect {
    QByteArray tin, tinType, interest;
    char indicator;
  };
  // Interest is written in cents, without a decimal point and padded with zeros to 12 digits:
  // 1234.56 becomes 000000123456 and 50 becomes 000000005000. The TIN type is 2 for an SSN and 1
  // for an EIN.
  const Expect expect[] = {{"111223333", "2", "000000123456", '1'},
                           {"222334444", "1", "000000005000", ' '}};
  for (int i = 0; i < 2; ++i) {
    const QByteArray& b = bs[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(Field(b, 2, 5), "2015");
    EXPECT_EQ(Field(b, 6, 6), " ");
    EXPECT_EQ(Field(b, 11, 11), expect[i].tinType);
    EXPECT_EQ(Field(b, 12, 20), expect[i].tin);
    // The 16 amount slots are 12 positions wide and lie end to end from 55: slot 0 is 55-66, slot
    // 1 is 67-78 and slot 15 is 235-246. Slots other than the first must hold twelve zeros, not
    // blanks.
    for (int slot = 0; slot < 16; ++slot) {
      const QByteArray amount = Field(b, 55 + 12 * slot, 66 + 12 * slot);
      EXPECT_EQ(amount, slot == 0 ? expect[i].interest : QByteArray(12, '0')) << "slot " << slot;
    }
    // Position 547 carries box 2; everything else of 544-748 is blank.
    QByteArray tail(748 - 544 + 1, ' ');
    // The expected text covers 205 positions, and 547 is at index 3 of it. Comparing the whole
    // range also catches a character written to a wrong position. For the second return the
    // indicator is a space, so its range is entirely blank.
    tail[547 - 544] = expect[i].indicator;
    EXPECT_EQ(Field(b, 544, 748), tail);
  }
  EXPECT_EQ(Field(bs[0], 7, 10), "SMIT");
  // Compared without trimming, so the account number must start at the left and be filled with
  // blanks to 20 characters.
  EXPECT_EQ(Field(bs[0], 21, 40), "L-100               ");
  EXPECT_EQ(Field(bs[0], 247, 247), " ");
  EXPECT_EQ(Field(bs[0], 248, 287).trimmed(), "JOHN SMITH");
  EXPECT_EQ(Field(bs[0], 288, 327).trimmed(), "JANE SMITH");
  // The apartment has no field of its own in the record: it is joined to the street with a blank.
  EXPECT_EQ(Field(bs[0], 368, 407).trimmed(), "1 MAIN ST 4B");
  EXPECT_EQ(Field(bs[0], 448, 487).trimmed(), "SPRINGFIELD");
  EXPECT_EQ(Field(bs[0], 488, 489), "IL");
  EXPECT_EQ(Field(bs[0], 490, 498), "627011234");
  EXPECT_EQ(Field(bs[1], 247, 247), "1");
  // For a foreign address the Street3 line takes the place of the city, which is empty on that
  // return.
  EXPECT_EQ(Field(bs[1], 448, 487).trimmed(), "TORONTO ON M5V 2T6 CANADA");
  const QByteArray c = OfKind(file, 'C').first();
  // The C record must agree with the B records above it: two payees and 123456 + 5000 = 128456
  // cents.
  EXPECT_EQ(Num(c, 2, 9), 2);
  EXPECT_EQ(Num(c, 16, 33), 123456 + 5000);

  // Kill This File, then the IRSTAX import: the same returns.
  script.answer(fvui::DialogResult::Yes, "DELETE all of the selected client's returns");
  Run([&] { w->muMainToolsKillThisFileClick(); });
  // The table has to be empty here, or the checks after the import could be met by returns that
  // were never deleted. Killing also removes the three returns that the file does not contain, so
  // just two can come back.
  ASSERT_EQ(ReturnCount(), 0);
  ImportIrstax(w, true);
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  // locate moves the table to the return that the next checks read. ASSERT stops the test if it is
  // not found, since the checks would otherwise read some other record.
  ASSERT_TRUE(t.locate("TIN", {QString("111223333")}));
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  EXPECT_EQ(t.fieldByName("Box1").asCurrency().toFixed(2), "1234.56");
  EXPECT_TRUE(t.fieldByName("Box2").asBoolean());
  EXPECT_EQ(t.fieldByName("Name1").asString(), "JOHN SMITH");
  EXPECT_EQ(t.fieldByName("Name2").asString(), "JANE SMITH");
  EXPECT_EQ(t.fieldByName("NameControl").asString(), "SMIT");
  EXPECT_EQ(t.fieldByName("City").asString(), "SPRINGFIELD");
  EXPECT_EQ(t.fieldByName("State").asString(), "IL");
  EXPECT_EQ(t.fieldByName("Zip").asString(), "62701");
  EXPECT_EQ(t.fieldByName("ZipExt").asString(), "1234");
  EXPECT_EQ(t.fieldByName("Account").asString(), "L-100");
  ASSERT_TRUE(t.locate("TIN", {QString("222334444")}));
  EXPECT_EQ(t.fieldByName("TINType").asString(), "EIN");
  EXPECT_TRUE(t.fieldByName("Foreign").asBoolean());
  EXPECT_EQ(t.fieldByName("Street3").asString(), "TORONTO ON M5V 2T6 CANADA");
  EXPECT_EQ(t.fieldByName("Box1").asCurrency().toFixed(2), "50.00");
  EXPECT_FALSE(t.fieldByName("Box2").asBoolean());

  // Without payment information neither the interest nor box 2 is read.
  ImportIrstax(w, false);
  // The second import adds its two returns to the two already there; it does not replace those
  // with the same TIN.
  ASSERT_EQ(t.recordCount(), 4);
  // Both conditions are needed for the count. The foreign return of the first import has no box 2
  // but holds 50.00, so it is not counted, and just the two returns read without amounts are.
  int withoutAmounts = 0;
  for (t.first(); !t.eof(); t.next())
    if (t.fieldByName("Box1").asCurrency().stored() == 0 && !t.fieldByName("Box2").asBoolean())
      ++withoutAmounts;
  EXPECT_EQ(withoutAmounts, 2);
}

TEST_F(T98EFilesTest, ACorrectionFileTakesOnlyTheCorrectedReturn) {
  // Set before the window is opened, so the whole test runs as a corrections client. Of the same
  // five fixture returns, just the one with CorrectedG may then reach the file.
  SetClient({{"CorrectedReturns", true}});
  AddFixtureReturns();
  TfvT98E* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(1);
  Run([&] { w->muMainFileMagMediaClick(); });
  script.verify();
  const auto bs = OfKind(firetest::ReadFire(out + "/IRSTAX"), 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 6, 6), "G");
  EXPECT_EQ(Field(bs[0], 12, 20), "333445555");
  // The interest of 10 in cents, the amount given to the third fixture return and to no other.
  EXPECT_EQ(Field(bs[0], 55, 66), "000000001000");
}

// A text-import line of 19 columns.
QByteArray ELine(std::map<int, QString> changes = {}) {
  // Starts with 19 empty columns and fills those a valid line needs. The tests use column 6 for
  // the ZIP code, 10 and 11 for TIN type and TIN, 14 for the interest, 15 for box 2, 16 for
  // printed and 17 for e-mail.
  QStringList v(19);
  v[0] = "JOHN SMITH";
  v[2] = "1 MAIN ST";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "627011234";
  v[10] = "SSN";
  v[11] = "111223333";
  v[13] = "L-1";
  v[14] = "100.50";
  v[15] = "X";
  v[18] = "ABC";
  // Applied last, so a change wins over the default, and an empty text clears a column. Column
  // numbers must lie within 0-18.
  for (const auto& [col, text] : changes) v[col] = text;
  // Nothing is quoted, so a text containing a comma would split into two columns and change the
  // column count.
  return v.join(',').toLatin1();
}

// The line is given without its line ending, which the test adds. The name becomes part of the
// test name, so it must be unique and made of letters, digits or underscores.
struct BadLine {
  const char* name;
  QByteArray line;
  QString error;
};

class T98EBadLineTest : public T98EFilesTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(T98EBadLineTest, IsReportedWithItsLineNumberAndNothingIsImported) {
  const BadLine& c = GetParam();
  TfvT98E* w = OpenWindow();
  ASSERT_TRUE(w);
  ChooseFile(Write("e.txt", ELine() + "\r\n" + c.line + "\r\n" + ELine() + "\r\n"));
  Run([&] { w->muMainFileImportTextClick(); });
  script.verify();
  // A failed ASSERT inside the helper returns from the helper alone; this wrapper ends the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(ExpectBadRecord(c.error, 2));
  EXPECT_EQ(ReturnCount(), 0);
}

// Cutting the default line at its last comma drops column 18 and leaves 18 columns. The other rows
// with text keep all 19 columns and spoil a single value, so the expected message can come from
// that value alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, T98EBadLineTest,
    ::testing::Values(
        BadLine{"TooFewColumns", ELine().left(ELine().lastIndexOf(',')), "Bad schema"},
        // An empty line after the first is a line of the wrong column count.
        BadLine{"EmptyLine", "", "Bad schema"},
        BadLine{"TinOfTheWrongLength", ELine({{11, "12345678"}}),
                "TIN Type \"SSN\" cannot be used with TIN \"12345678\""},
        BadLine{"TinWithNA", ELine({{10, "N/A"}}),
                "TIN Type \"N/A\" cannot be used with TIN \"111223333\""},
        // A short ZIP code would leave the new return with the ZIP code carried from another
        // borrower: refused.
        BadLine{"FourDigitZip", ELine({{6, "6270"}}),
                "Zip code \"6270\" must have five or nine digits"},
        BadLine{"OneDigitZip", ELine({{6, "6"}}), "Zip code \"6\" must have five or nine digits"},
        BadLine{"InterestNotANumber", ELine({{14, "ABC"}}),
                "'ABC' is not a valid floating point value"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

TEST_F(T98EFilesTest, GoodLinesTakeTheZipFormsFlagsAndBlankSeparatedTins) {
  // Stored as the preferences store it: the text import reads the settings again.
  fvMain->SettingsKey().writeBool("Desktop", "RepeatCSZ", true);
  // The live settings get the same value as the stored key, so the window sees the option as on
  // whether or not it has read the key again.
  fvMain->Settings().RepeatCSZ = true;
  TfvT98E* w = OpenWindow();
  ASSERT_TRUE(w);
  // The first line has a nine-digit ZIP code, the second five digits, the third a hyphen before
  // the last four, and the fourth none, with a foreign address and no TIN. In the second line the
  // lower-case "x" must leave box 2 clear, while the capital "X" ticks printed.
  const QByteArray lines =
      ELine() + "\r\n" +
      ELine({{11, "222 33 4444"}, {6, "62702"}, {15, "x"}, {16, "X"}, {17, "a@b.c"}}) + "\r\n" +
      ELine({{11, "333445555"}, {6, "62703-0001"}, {14, "0"}}) + "\r\n" +
      ELine({{10, "N/A"}, {11, ""}, {6, ""}, {8, "X"}, {9, "PARIS FRANCE"}}) + "\r\n";
  ChooseFile(Write("e.txt", lines));
  // Three dialogs are answered for this import: the options, the question that states the record
  // count, and the two-pass choice. An empty function accepts a dialog with its settings as they
  // stand.
  script.answerDialog(QDialog::Accepted, {}, "TfmASCImportDialog");
  script.answer(fvui::DialogResult::Yes, "contains 4 record(s).");
  script.answerDialog(QDialog::Accepted, {}, "TfmTwoPass");
  Run([&] { w->muMainFileImportTextClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 4);
  struct Case {
    const char* tin;
    const char* zip;
    const char* zipExt;
    const char* box1;
    bool box2, printed;
    const char* email;
  };
  // The rows are looked up by TIN without blanks, so finding 222334444 shows that "222 33 4444"
  // was stored with its separators removed. The third row has no interest but still has box 2,
  // which the default line sets.
  for (const Case& c : {Case{"111223333", "62701", "1234", "100.50", true, false, ""},
                        Case{"222334444", "62702", "", "100.50", false, true, "a@b.c"},
                        Case{"333445555", "62703", "0001", "0.00", true, false, ""}}) {
    SCOPED_TRACE(c.tin);
    ASSERT_TRUE(t.locate("TIN", {QString(c.tin)}));
    EXPECT_EQ(t.fieldByName("Zip").asString(), c.zip);
    EXPECT_EQ(t.fieldByName("ZipExt").asString(), c.zipExt);
    EXPECT_EQ(t.fieldByName("Box1").asCurrency().toFixed(2), c.box1);
    EXPECT_EQ(t.fieldByName("Box2").asBoolean(), c.box2);
    EXPECT_EQ(t.fieldByName("Printed").asBoolean(), c.printed);
    EXPECT_EQ(t.fieldByName("Email").asString(), c.email);
    EXPECT_EQ(t.fieldByName("Account").asString(), "L-1");
    EXPECT_TRUE(t.fieldByName("Summary").asBoolean());
    EXPECT_FALSE(t.fieldByName("Void").asBoolean());
  }
  // The fourth line has no TIN, so its return is found by its TIN type, which no other line uses.
  ASSERT_TRUE(t.locate("TINType", {QString("N/A")}));
  EXPECT_TRUE(t.fieldByName("Foreign").asBoolean());
  EXPECT_EQ(t.fieldByName("Street3").asString(), "PARIS FRANCE");
}

TEST_F(T98EFilesTest, RollupAddsTheInterestOfLinesWithTheSameTin) {
  TfvT98E* w = OpenWindow();
  ASSERT_TRUE(w);
  // Both lines keep the default TIN 111223333 and differ in name and interest. After the rollup
  // the amounts add up, 100.50 + 20.25 = 120.75, while the name stays that of the first line.
  ChooseFile(Write("e.txt", ELine() + "\r\n" + ELine({{0, "OTHER NAME"}, {14, "20.25"}}) + "\r\n"));
  script.answerDialog(QDialog::Accepted, {}, "TfmASCImportDialog");
  // The question counts the lines of the file, so it says 2 although a single return is stored
  // afterwards.
  script.answer(fvui::DialogResult::Yes, "contains 2 record(s).");
  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmTwoPass&>(d).rbRollup->setChecked(true); },
      "TfmTwoPass");
  Run([&] { w->muMainFileImportTextClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 1);
  t.first();
  EXPECT_EQ(t.fieldByName("Box1").asCurrency().toFixed(2), "120.75");
  EXPECT_EQ(t.fieldByName("Name1").asString(), "JOHN SMITH");
}

TEST_F(T98EFilesTest, BackupThenErasingRestoreGivesBackTheReturns) {
  AddFixtureReturns();
  TfvT98E* w = OpenWindow();
  ASSERT_TRUE(w);
  QString file;
  // The helper hands back the path of the file it made, which is then used both to check the
  // header and to restore from.
  ASSERT_NO_FATAL_FAILURE(Backup(w, "FV2015_ABC_1098-E.002", file));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The whole header, typed from the form's backup layout: the common tail in its older order.
  EXPECT_EQ(f.readLine().trimmed().toStdString(),
            "ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,"
            "NAMECONTROL,STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,"
            "ACCOUNT,BOX1,BOX2,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,"
            "BULKTINID,EMAIL,W9DATE,NOTES,CREATEDAY,UPDATEDAY,RGUID,B1DATE,B2DATE");
  // The test's own handle is closed before Restore opens the same file.
  f.close();
  // The texts are what the restore is expected to ask or report. The last one warns about the
  // fourth fixture return, which is on file but absent from the backup.
  ASSERT_NO_FATAL_FAILURE(Restore(w, file,
                                  {"return(s).", "erase the existing returns prior to restoring",
                                   "1 void return(s) on file are not in the backup file"}));
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 4);  // the void return is not in the backup
  struct Back {
    const char* tin;
    const char* tinType;
    const char* box1;
    bool box2, corrected, mag;
  };
  // The rows cover the fixture returns other than the void one. Between them, box 2, CorrectedG
  // and Mag are each seen both set and clear, so a restore that gave a flag one fixed value would
  // fail.
  for (const Back& b : {Back{"111223333", "SSN", "1234.56", true, false, true},
                        Back{"222334444", "EIN", "50.00", false, false, true},
                        Back{"333445555", "SSN", "10.00", false, true, true},
                        Back{"555667777", "SSN", "88.00", false, false, false}}) {
    SCOPED_TRACE(b.tin);
    ASSERT_TRUE(t.locate("TIN", {QString(b.tin)}));
    EXPECT_EQ(t.fieldByName("TINType").asString(), b.tinType);
    EXPECT_EQ(t.fieldByName("Box1").asCurrency().toFixed(2), b.box1);
    EXPECT_EQ(t.fieldByName("Box2").asBoolean(), b.box2);
    EXPECT_EQ(t.fieldByName("CorrectedG").asBoolean(), b.corrected);
    EXPECT_EQ(t.fieldByName("Mag").asBoolean(), b.mag);
    EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  }
  ASSERT_TRUE(t.locate("TIN", {QString("222334444")}));
  EXPECT_EQ(t.fieldByName("Street3").asString(), "TORONTO ON M5V 2T6 CANADA");
}

TEST_F(T98EFilesTest, PrintAndMailFileIsNamedForTheFormAndEndsWithItsBoxes) {
  AddFixtureReturns();
  TfvT98E* w = OpenWindow();
  ASSERT_TRUE(w);
  QByteArray file;
  ASSERT_NO_FATAL_FAILURE(PrintAndMail(w, "002_*.txt", file));
  const QList<QByteArray> lines = file.split('\n');
  // lines.at(0) and lines.at(1) are read below, so the file needs its header and at least one
  // return.
  ASSERT_GE(lines.size(), 2);
  // Just the end of the header is fixed here; the columns before FilerTaxpayerID are not checked.
  EXPECT_TRUE(lines.at(0).trimmed().endsWith(
      ",FilerTaxpayerID,CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,"
      "Street3,City,State,Zip,ZipExt,Account,Box1,Box2"))
      << lines.at(0).toStdString();
  // The print file shows the interest as a person reads it, with a thousands separator and a
  // decimal point, unlike the plain cents of the e-file.
  EXPECT_TRUE(lines.at(1).contains("1,234.56")) << lines.at(1).toStdString();
}

TEST_F(T98EFilesTest, RollForwardCopiesLastYearsBoxesOnlyWhenNotInitialized) {
  const QString path = dir.file("2014DATA/VO2014.ABS");
  QDir().mkpath(QFileInfo(path).absolutePath());
  {
    // The inner block ends the life of the prior-year database and its table before the window
    // opens, so the roll forward finds a finished file that the test no longer holds.
    fvdb::Database prior;
    prior.setFileName(path);
    // The prior-year password is used when one is set, otherwise that of the current database, so
    // the file is made correctly under either configuration.
    prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                          ? FVDM->Settings().DatabasePassword
                          : FVDM->Settings().PriorYearPassword);
    prior.connect(true);
    prior.createClientTable("T002", "ABC", T002TableDef());
    fvdb::Table t(prior);
    t.setTableName("T002ABC");
    t.open();
    // The two returns differ just in name and Void, so if one is missing after the roll forward,
    // the void flag must be the cause.
    for (const char* name : {"CARRIED", "VOIDED"}) {
      t.append();
      SetFields(t, {{"Id", "ABC"},
                    {"TINType", "SSN"},
                    {"TIN", "111223333"},
                    {"Name1", name},
                    {"Void", QString(name) == "VOIDED"},
                    {"Printed", true},
                    {"Box1", "40"},
                    {"Box2", true}});
      t.post();
    }
    // The table is closed before the database it belongs to is disconnected.
    t.close();
    prior.disconnect();
  }
  // Points the settings at the file just made; this has to happen before the roll forward is
  // clicked.
  FVDM->Settings().PriorYearDatabasePath = path;
  TfvT98E* w = OpenWindow();
  ASSERT_TRUE(w);
  struct Case {
    bool initialize;
    const char* box1;
    bool box2, printed;
  };
  // The first pass leaves the box unticked and expects last year's 40.00, box 2 and printed flag.
  // The second ticks it and expects 0.00 with both flags clear, while the name is carried over
  // either way.
  for (const Case& c : {Case{false, "40.00", true, true}, Case{true, "0.00", false, false}}) {
    SCOPED_TRACE(c.initialize);
    script.answerDialog(
        QDialog::Accepted,
        [c](QDialog& d) {
          static_cast<TfvRollForwardDlg&>(d).chZeroNumerics->setChecked(c.initialize);
        },
        "TfvRollForwardDlg");
    Run([&] { w->muMainFileImportRollForwardClick(); });
    script.verify();
    fvdb::Table& t = *w->txForm;
    ASSERT_EQ(t.recordCount(), 1);  // the void return is excluded
    t.first();
    EXPECT_EQ(t.fieldByName("Name1").asString(), "CARRIED");
    EXPECT_EQ(t.fieldByName("Box1").asCurrency().toFixed(2), c.box1);
    EXPECT_EQ(t.fieldByName("Box2").asBoolean(), c.box2);
    EXPECT_EQ(t.fieldByName("Printed").asBoolean(), c.printed);
    // Removes the return just checked, so the next pass starts with an empty table and its count
    // of 1 can come from its own roll forward alone.
    t.deleteRecord();
    // Drops the replies of this pass before the next one queues its own. Acceptance of notices is
    // switched on again after the clear.
    script.clear();
    script.setAcceptNotices(true);
  }
}

}  // namespace
}  // namespace t98efilestest
