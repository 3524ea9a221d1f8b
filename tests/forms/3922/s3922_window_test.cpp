// Tests of the Form 3922 window and of what differs from the 3921 module: its captions and boxes,
// a new return's defaults, the Verify lines of its four amounts, the e-file B record (amount codes
// 3, 4, 5 and 8 and the title-transfer date at 571-578) read with the independent FIRE reader and
// back by the IRSTAX import, the 25-column text import, and its dot-matrix positions (box 8 only
// when not zero, the 1096 box at column 58); the header without a W-9 button, the three date
// pickers, and the Locate grid's exercise date with a two-digit year.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QToolButton>

#include "controls/TaxPanel.h"
#include "efile/SelDrive.h"
#include "forms/3922/S3922Print.h"
#include "forms/3922/fm3922.h"
#include "platform/db/Table.h"
#include "platform/ui/DbDatePicker.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/SilentAbort.h"
#include "printing/GenericPrinter.h"
#include "taxchild/FormPrint.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/form_files_fixture.h"

namespace s3922test {
namespace {

using firetest::Field;
using firetest::OfKind;
using formtest::SetClient;
using formtest::Values;
using formtest::With;

// The tests vary this row through With. Its zero box 8 serves the dot-matrix test as it stands,
// while tests that need an amount there set 15.50.
const Values kGood = {{"TINType", "SSN"},
                      {"TIN", "123456789"},
                      {"Name1", "JANE DOE"},
                      {"Street", "9 OAK ST"},
                      {"City", "PEORIA"},
                      {"State", "IL"},
                      {"Zip", "61602"},
                      {"Summary", true},
                      {"Mag", true},
                      {"Account", "P-9"},
                      {"NameControl", "DOE"},
                      {"OptionGranted", QDate(2014, 1, 2)},
                      {"OptionExercised", QDate(2015, 6, 30)},
                      {"FMVG", "20.00"},
                      {"FMVE", "25.00"},
                      {"SharePrice", "17.00"},
                      {"SharesTransferred", 12.5},
                      {"TransferDate", QDate(2015, 7, 15)},
                      {"SharePriceDetermined", "0"}};

using S3922Test = formtest::FormFilesTest<Tfv3922, &fv3922, fi3922>;

TEST_F(S3922Test, FormsMenuOpensTheWindowWithItsOwnBoxes) {
  ASSERT_TRUE(OpenFromFormsMenu());
  EXPECT_EQ(fv3922->txForm->tableName(), "T00ZABC");
  EXPECT_EQ(fv3922->TypeOfReturn, "Z");
  EXPECT_EQ(fv3922->windowTitle(), "3922 - ABC");
  const std::vector<std::pair<const char*, const char*>> captions = {
      {"pnBox1", "1 Date option granted"},
      {"pnBox2", "2 Date option exercised"},
      {"pnBox3", "3 Fair market value per share on grant date"},
      {"pnBox4", "4 Fair market value per share on exercise date"},
      {"pnBox5", "5 Exercise price paid / share"},
      {"pnBox6", "6 No. of shares transferred"},
      {"pnBox7", "7 Date legal title transferred"},
      {"pnBox8",
       "8 Exercise price per share determined as if the option was exercised on the date shown "
       "in box 1"},
      {"pnPayer", "CORPORATION'S name, street address, city, state, and ZIP code"},
      {"pnPayerTIN", "CORPORATION'S ID Number"}};
  // The assertion on the box comes first because a missing box would give a null pointer to the
  // caption check.
  for (const auto& [box, caption] : captions) {
    ASSERT_TRUE(fv3922->Box(box)) << box;
    EXPECT_EQ(fv3922->Box(box)->Caption(), caption) << box;
  }
  EXPECT_EQ(fv3922->Control("edOther1"), nullptr);
  // The cast gives null both for a missing control and for one of another class, so the assertion
  // after it covers both.
  auto* e = qobject_cast<fvui::DbDateEdit*>(fv3922->Control("edLegalTitleTransferred"));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->displayFormat(), "MM/DD/YYYY");
  EXPECT_TRUE(fv3922->MenuItem("Print Aggregate Forms 3922"));
}

TEST_F(S3922Test, ANewReturnGetsZeroAmountsTheDefaultGrantDateAndNoTransferDate) {
  Tfv3922* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  for (const char* f : {"FMVG", "FMVE", "SharePrice", "SharePriceDetermined"}) {
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
  }
  // Box 6 starts at 0, stored (not an empty column that only reads as 0).
  EXPECT_FALSE(t.fieldByName("SharesTransferred").isNull());
  EXPECT_EQ(t.fieldByName("SharesTransferred").asFloat(), 0.0);
  EXPECT_EQ(t.fieldByName("OptionGranted").asDate(), QDate(2015, 1, 1));
  EXPECT_TRUE(t.fieldByName("TransferDate").isNull());
  // Drops the new return, so the table is not left in the middle of an edit when the fixture is
  // taken down.
  t.cancel();
}

TEST_F(S3922Test, VerifyNamesEachNegativeAmount) {
  // Two of the four amounts and the shares are made negative; FMVE and SharePrice stay positive
  // and must not be named.
  AddReturns({With(
      kGood, {{"FMVG", "-1"}, {"SharePriceDetermined", "-0.01"}, {"SharesTransferred", -1.0}})});
  Tfv3922* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  QStringList lines = w->VerifyLines();
  // The lines that mention the client are dropped, and the rest is compared as one text. An extra
  // line, a repeated line or another order therefore fails the test.
  lines.removeIf([](const QString& l) { return l.contains("for client"); });
  // The negative shares are refused by the IRS file (its number of shares has no sign); the
  // amounts the form's own check names already are not named twice.
  EXPECT_EQ(lines.join("\n").toStdString(),
            "ID # 1: Field \"FMVG\" must not be negative\n"
            "ID # 1: Field \"SharePriceDetermined\" must not be negative\n"
            "ID # 1: Field \"SharesTransferred\" must not be negative");
}

// Writes two returns to a transmittal, checks the B records by position, then imports the same
// file for a second client and compares the fields.
TEST_F(S3922Test, TheBRecordCarriesFourAmountsAndTheTitleTransferDate) {
  SetClient({{"Name1", "ESPP CORP"},
             {"TIN", "111111111"},
             {"TINType", "EIN"},
             {"NameControl", "ESPP"},
             {"TaxYear", "2015"},
             {"Street1", "1 Bank Rd"},
             {"City", "Peoria"},
             {"State", "IL"},
             {"Zip", "61602"}});
  formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
  // The two returns differ where the test needs it: the first has an amount in box 8 and a
  // transfer date, the second a null date, which must come out as eight blanks.
  AddReturns({With(kGood, {{"SharePriceDetermined", "15.50"}}),
              With(kGood, {{"TIN", "222334444"},
                           {"TransferDate", QVariant(QMetaType(QMetaType::QDate))}})});
  Tfv3922* w = OpenWindow();
  ASSERT_TRUE(w);
  const QString out = dir.path() + "/out";
  QDir().mkpath(out);
  // The answer is queued before the menu click below, since the click opens the dialog and waits
  // in it. The handler sets the folder and presses the dialog's own button, as a user would.
  script.answerDialog(
      QDialog::Accepted,
      [out](QDialog& d) {
        auto& o = static_cast<TfmSelectDrive&>(d);
        o.SetFolder(out);
        o.SetItemIndex(0);
        o.bOkay->click();
      },
      "fmSelectDrive");
  Run([w] { w->muMainFileMagMediaClick(); });
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  const QByteArray a = OfKind(file, 'A').first();
  EXPECT_EQ(Field(a, 26, 27), "Z ");
  // The A record lists which of the sixteen amount slots are in use; 3458 matches the four filled
  // slots checked below.
  EXPECT_EQ(Field(a, 28, 43).trimmed(), "3458");
  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 2);
  const QByteArray& b = bs[0];
  // Each slot is twelve digits of whole cents. Box 8 of 15.50 becomes 1550 in the eighth slot,
  // where i is 7 and the positions are 55 + 84 = 139 to 150.
  const char* amounts[16] = {"000000000000", "000000000000", "000000002000", "000000002500",
                             "000000001700", "000000000000", "000000000000", "000000001550",
                             "000000000000", "000000000000", "000000000000", "000000000000",
                             "000000000000", "000000000000", "000000000000", "000000000000"};
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(Field(b, 55 + 12 * i, 66 + 12 * i), amounts[i]) << "amount slot " << i + 1;
  EXPECT_EQ(Field(b, 547, 554), "20140102");
  EXPECT_EQ(Field(b, 555, 562), "20150630");
  EXPECT_EQ(Field(b, 563, 570), "00000013");  // 12.5 rounded half up
  EXPECT_EQ(Field(b, 571, 578), "20150715");
  EXPECT_EQ(Field(b, 579, 662), QByteArray(84, ' '));
  EXPECT_EQ(Field(bs[1], 571, 578), QByteArray(8, ' '));

  // And back through the IRSTAX import of another client with the corporation's TIN.
  CloseWindow();
  // The old window is closed by now, and the new client exists and is active before its row is
  // written and its window opens. The window opens the active client's table, so another order
  // would read the wrong returns.
  formtest::EnsureClient("XYZ");
  ::ActiveClientId = "XYZ";
  SetClient({{"TIN", "111111111"}, {"TINType", "EIN"}, {"Name1", "ESPP CORP"}});
  Tfv3922* back = OpenWindow();
  ASSERT_TRUE(back);
  ReadIrstax(back, out + "/IRSTAX", true);
  fvdb::Table& t = *back->txForm;
  // Both returns must come back, including the one whose transfer date was blank in the file.
  ASSERT_EQ(t.recordCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  EXPECT_EQ(t.fieldByName("FMVG").asCurrency().toFixed(2), "20.00");
  EXPECT_EQ(t.fieldByName("FMVE").asCurrency().toFixed(2), "25.00");
  EXPECT_EQ(t.fieldByName("SharePrice").asCurrency().toFixed(2), "17.00");
  EXPECT_EQ(t.fieldByName("SharePriceDetermined").asCurrency().toFixed(2), "15.50");
  EXPECT_EQ(t.fieldByName("TransferDate").asDate(), QDate(2015, 7, 15));
  // The import gives 13, not 12.5: the file holds whole shares, so the half lost to rounding on
  // writing cannot return.
  EXPECT_DOUBLE_EQ(t.fieldByName("SharesTransferred").asFloat(), 13.0);
}

// A text-import line of 25 columns, typed from the import layout of the form.
QByteArray Line(std::map<int, QString> changes = {}) {
  // Starts with 25 empty strings, so a column not set below is blank and the joined line always
  // has 24 separators. Indexes count from 0.
  QStringList v(25);
  v[0] = "JANE DOE";
  v[2] = "9 OAK ST";
  v[4] = "PEORIA";
  v[5] = "IL";
  v[6] = "61602";
  v[10] = "SSN";
  v[11] = "123456789";
  // The two date forms are mixed on purpose: six digits with a two-digit year here and in column
  // 20, eight digits in column 15. 010214 must be read as January 2, 2014.
  v[14] = "010214";
  v[15] = "06302015";
  v[16] = "20";
  v[17] = "25";
  v[18] = "17";
  v[19] = "12.5";
  v[20] = "071515";
  v[21] = "0";
  // This column feeds the Printed field: blank leaves it false, and the second line of the good
  // file puts an X here to make it true.
  v[22] = "";
  v[23] = "jane@example.com";
  v[24] = "ABC";
  // The changes go in last, so they replace the defaults. A key must lie between 0 and 24, and a
  // text must hold no comma, because the line is joined without quoting and a comma would shift
  // the columns after it.
  for (const auto& [col, text] : changes) v[col] = text;
  return v.join(',').toLatin1();
}

TEST_F(S3922Test, TheTextImportReadsTwentyFiveColumnsAndRefusesABadLineWhole) {
  Tfv3922* w = OpenWindow();
  ASSERT_TRUE(w);
  // The first line is good and the second has an X in column 21, the box 8 amount. The bad line
  // comes second so that a good line has already been read when the import stops.
  ChooseFile(Write("bad.txt", Line() + "\r\n" + Line({{21, "X"}}) + "\r\n"));
  Run([&] { w->muMainFileImportTextClick(); });
  // A fatal failure inside the helper would only leave the helper; the wrapper makes it end this
  // test as well.
  ASSERT_NO_FATAL_FAILURE(ExpectBadRecord("'X' is not a valid floating point value", 2));
  EXPECT_EQ(ReturnCount(), 0);
  // Clears what the refused import left in the script, so that the second import is judged by its
  // own dialogs and messages.
  script.clear();

  ChooseFile(Write("good.txt", Line() + "\r\n" + Line({{11, "222334444"}, {22, "X"}}) + "\r\n"));
  // The three answers follow the import's steps: the import dialog, the question that states the
  // number of records, then the last dialog. The text in the question also confirms that both
  // lines were counted.
  script.answerDialog(QDialog::Accepted, {}, "TfmASCImportDialog");
  script.answer(fvui::DialogResult::Yes, "contains 2 record(s).");
  script.answerDialog(QDialog::Accepted, {}, "TfmTwoPass");
  Run([&] { w->muMainFileImportTextClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  EXPECT_EQ(t.fieldByName("OptionGranted").asDate(), QDate(2014, 1, 2));
  EXPECT_EQ(t.fieldByName("TransferDate").asDate(), QDate(2015, 7, 15));
  EXPECT_EQ(t.fieldByName("FMVE").asCurrency().toFixed(2), "25.00");
  EXPECT_EQ(t.fieldByName("SharePrice").asCurrency().toFixed(2), "17.00");
  EXPECT_DOUBLE_EQ(t.fieldByName("SharesTransferred").asFloat(), 12.5);
  EXPECT_EQ(t.fieldByName("Email").asString(), "jane@example.com");
  EXPECT_FALSE(t.fieldByName("Printed").asBoolean());
  // The table is moved to the second return before its flag is read, because fieldByName gives the
  // value of the current record.
  ASSERT_TRUE(t.locate("TIN", {"222334444"}));
  EXPECT_TRUE(t.fieldByName("Printed").asBoolean());
}

TEST_F(S3922Test, DotMatrixPlacesTheBoxesAndLeavesAZeroBoxEightBlank) {
  SetClient({{"Name1", "ESPP CORP"}, {"TIN", "111111111"}, {"TINType", "EIN"}});
  AddReturns({With(kGood, {{"SharePriceDetermined", "15.50"}}),
              With(kGood, {{"TIN", "222334444"}, {"CorrectedG", true}})});
  Tfv3922* w = OpenWindow();
  ASSERT_TRUE(w);
  // The payer lines are taken from the dot-matrix list of the layout and put in the shared
  // ClientAddress before the run, here three lines where the image test sets two.
  const QStringList payer = fvform::PayerLinesFor(S3922PrintLayout().DotPayerLines);
  ClientAddress.Line1 = payer.value(0);
  ClientAddress.Line2 = payer.value(1);
  ClientAddress.Line3 = payer.value(2);
  // Printed bytes are collected here instead of going to a printer; the list is declared before
  // the printer that writes to it.
  QList<printtest::TMemorySink::Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<printtest::TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.Summary = true;
  fvform::RunDotMatrix(*w, S3922PrintLayout(), printer, q);
  // With Summary set, the run gives two jobs: the 1096 page in jobs[0] and the forms, both returns
  // together, in jobs[1].
  ASSERT_EQ(jobs.size(), 2);
  const QList<QByteArray> f = jobs[1].Bytes.split('\n');
  struct Place {
    int line, column;
    const char* text;
  };
  // (line, 1-based column, text), typed from the layout.
  const Place places[] = {
      {4, 42, "01/02/2014"},   {7, 42, "06/30/2015"},   {10, 41, "      20.00"},
      {10, 55, "      25.00"}, {12, 41, "      17.00"}, {12, 55, "     12.500"},
      {15, 49, "07/15/2015"},  {18, 7, "P-9"},          {18, 41, "      15.50"}};
  for (const Place& p : places) {
    SCOPED_TRACE(p.text);
    // Lines and columns are counted from 1 in the table, hence the two subtractions. The leading
    // blanks of the amounts are compared too: "      20.00" is eleven characters from column 41,
    // so the number must end at column 51.
    EXPECT_EQ(f[p.line - 1].mid(p.column - 1, int(strlen(p.text))), QByteArray(p.text))
        << f[p.line - 1].toStdString();
  }
  // The corrected second return: its zero box 8 stays blank all the same.
  EXPECT_EQ(f[22 + 17].mid(40).trimmed(), QByteArray());
  const QList<QByteArray> page = jobs[0].Bytes.split('\n');
  EXPECT_EQ(page[21].indexOf('X'), 57) << page[21].toStdString();
}

TEST_F(S3922Test, TheHeaderAndDatesFollowThe3921WindowButTheLocateYearIsShort) {
  AddReturns({kGood});
  Tfv3922* w = OpenWindow();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->findChild<QToolButton*>("sbW9"), nullptr);
  EXPECT_EQ(w->bLocateFilers->toolTip(), "Find all filers who issued a return to this employee");
  for (const char* date :
       {"edDateOptionGranted", "edDateOptionExercised", "edLegalTitleTransferred"}) {
    // Each picker button is found by its edit's name with "Picker" added, so renaming an edit
    // breaks this lookup.
    auto* picker = w->findChild<fvui::DbDatePickerButton*>(QString(date) + "Picker");
    ASSERT_TRUE(picker) << date;
    EXPECT_EQ(picker->firstYear(), 2015) << date;
  }
  // Declared outside the handler because the dialog and its grid are only at hand while the
  // handler runs. If the dialog never opened, the text would stay empty and the last check would
  // fail.
  QString shown;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        // Reads the first row's fourth column, the exercise date, as the grid displays it. The
        // dialog is then rejected, since only the text is wanted.
        shown =
            static_cast<fvui::DbLookupDialog&>(d).grid()->model()->index(0, 3).data().toString();
      },
      "LocateDialog");
  w->muMainFileLocateClick();
  script.verify();
  // The same date is 06/30/2015 on the printed form; only the Locate grid shortens the year.
  EXPECT_EQ(shown, "06/30/15");
}

}  // namespace
}  // namespace s3922test
