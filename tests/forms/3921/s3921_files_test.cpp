// Tests of the Form 3921 text import: a table of bad lines, each refused with its line number and
// nothing stored (the checks run before any question, so nothing is erased either); a good file
// with its dates, ZIP, shares with fractions, box 6 lines and marks; append only (no roll-up
// choice); and, with "repeat city, state and ZIP" on, imported returns keep their own address.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "forms/3921/fm3921.h"
#include "platform/db/Table.h"
#include "tests/forms/common/form_files_fixture.h"

namespace s3921filestest {
namespace {

using formtest::Values;
using formtest::With;

using S3921FilesTest = formtest::FormFilesTest<Tfv3921, &fv3921, fi3921>;

// A text-import line of 26 columns, typed from the import layout of the form.
QByteArray Line(std::map<int, QString> changes = {}) {
  // Columns count from 0, and those not set below stay empty. The values here are the good
  // baseline; a test overrides just the columns it is about, so a refusal can be traced to that
  // change.
  QStringList v(26);
  v[0] = "JOHN SMITH";
  v[2] = "1 MAIN ST";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "627011234";
  v[7] = "7";
  v[10] = "SSN";
  v[11] = "111 22 3333";
  v[12] = "SMIT";
  v[13] = "E-1";
  // The two dates use different forms on purpose: six digits with a two-digit year here, eight
  // digits in the next column. They are expected back as March 15, 2012 and June 30, 2015.
  v[14] = "031512";
  v[15] = "06302015";
  v[16] = "1.25";
  v[17] = "10";
  v[18] = "12.5";
  v[19] = "";
  v[20] = "ACME CORP";
  v[21] = "";
  v[22] = "98-7654321";
  v[23] = "X";
  v[24] = "john@example.com";
  v[25] = "ABC";
  // Overrides go in last and win over the baseline: Line({{11, "12345"}}) changes the TIN and
  // leaves the other 25 columns alone. A key above 25 would be out of range.
  for (const auto& [col, text] : changes) v[col] = text;
  // Nothing is quoted or escaped, so a comma inside an override would split it and shift the
  // columns after it.
  return v.join(',').toLatin1();
}

// One refused line: name becomes the test's suffix, so it must be unique and made of letters and
// digits; line is placed second in the file; error is the text expected for it.
struct BadLine {
  const char* name;
  QByteArray line;
  QString error;
};

// Adds the parameter to the shared fixture, so the table-driven test and the plain tests below use
// the same window and file helpers.
class S3921BadLineTest : public S3921FilesTest, public ::testing::WithParamInterface<BadLine> {};

// The bad line sits between two good ones, so the expected record number is 2. The count must stay
// at 1, the return already on file: this shows both that the good first line was not stored before
// the refusal and that the existing return was not erased.
TEST_P(S3921BadLineTest, IsReportedWithItsLineNumberAndNothingIsStored) {
  const BadLine& c = GetParam();
  AddReturns({{{"TINType", "SSN"}, {"TIN", "999887777"}, {"Name1", "ON FILE"}}});
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  ChooseFile(Write("a.txt", Line() + "\r\n" + c.line + "\r\n" + Line() + "\r\n"));
  Run([&] { w->muMainFileImportTextClick(); });
  script.verify();
  ASSERT_NO_FATAL_FAILURE(ExpectBadRecord(c.error, 2));
  EXPECT_EQ(ReturnCount(), 1);
}

// Each case breaks one thing in the baseline. The messages quote the value after clean-up: the TIN
// typed as "111 22 3333" appears without spaces, and "13452015" appears as 13/45/2015. Empty
// shares are refused, whereas an empty exercise date is accepted in the good file below.
INSTANTIATE_TEST_SUITE_P(
    Cases, S3921BadLineTest,
    ::testing::Values(
        BadLine{"TooFewColumns", Line().left(Line().lastIndexOf(',')), "Bad schema"},
        BadLine{"TinOfTheWrongLength", Line({{11, "12345"}}),
                "TIN Type \"SSN\" cannot be used with TIN \"12345\""},
        BadLine{"EinOfEightDigits", Line({{10, "EIN"}, {11, "12345678"}}),
                "TIN Type \"EIN\" cannot be used with TIN \"12345678\""},
        BadLine{"TinWithNA", Line({{10, "N/A"}}),
                "TIN Type \"N/A\" cannot be used with TIN \"111223333\""},
        BadLine{"NotADate", Line({{14, "13452015"}}), "'13/45/2015' is not a valid date"},
        BadLine{"WordForADate", Line({{15, "SOON"}}), "'SOON' is not a valid date"},
        BadLine{"PriceNotANumber", Line({{16, "ABC"}}),
                "'ABC' is not a valid floating point value"},
        BadLine{"ValueNotANumber", Line({{17, "1O"}}), "'1O' is not a valid floating point value"},
        BadLine{"SharesNotANumber", Line({{18, "TEN"}}),
                "'TEN' is not a valid floating point value"},
        BadLine{"NoShares", Line({{18, ""}}), "'' is not a valid floating point value"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

// The same 25-column line that gives "Bad schema" as a second record makes the whole file
// unrecognised when it comes first. The path is kept because the expected message is checked
// against it.
TEST_F(S3921FilesTest, AFirstLineOfTheWrongWidthIsNoImportFile) {
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  const QString path = Write("a.txt", Line().left(Line().lastIndexOf(',')) + "\r\n");
  ChooseFile(path);
  Run([&] { w->muMainFileImportTextClick(); });
  ASSERT_NO_FATAL_FAILURE(ExpectNotAnImportFile(path, "3921"));
  EXPECT_EQ(ReturnCount(), 0);
}

TEST_F(S3921FilesTest, AGoodFileIsAppendedWithItsDatesSharesAndBoxSix) {
  // Stored as the preferences store it: the text import reads the settings again.
  fvMain->SettingsKey().writeBool("Desktop", "RepeatCSZ", true);
  // The option is also set in the live settings, so it is already on before the import reads the
  // stored value.
  fvMain->Settings().RepeatCSZ = true;
  // This return has a city, state and ZIP that could be repeated, so a wrongly copied address
  // would show up in the imported foreign return.
  AddReturns({{{"TINType", "SSN"},
               {"TIN", "999887777"},
               {"Name1", "ON FILE"},
               {"City", "CHICAGO"},
               {"State", "IL"},
               {"Zip", "60601"},
               {"OptionGranted", QDate(2001, 1, 1)}}});
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  // Three records: the baseline, a foreign return with empty city and exercise date, and one of
  // TIN type N/A, which is accepted because its TIN is empty.
  const QByteArray lines = Line() + "\r\n" +
                           Line({{11, "222334444"},
                                 {4, ""},
                                 {5, ""},
                                 {6, "6270"},
                                 {8, "X"},
                                 {9, "PARIS FRANCE"},
                                 {14, "1/15/2015"},
                                 {15, ""},
                                 {18, "100"},
                                 {20, ""},
                                 {23, ""}}) +
                           "\r\n" + Line({{10, "N/A"}, {11, ""}}) + "\r\n";
  ChooseFile(Write("a.txt", lines));
  script.answerDialog(QDialog::Accepted, {}, "TfmASCImportDialog");
  script.answer(fvui::DialogResult::Yes, "contains 3 record(s).");
  // Starts as true so that the check after the run fails if the dialog handler never sets it.
  bool rollupOffered = true;
  script.answerDialog(
      QDialog::Accepted,
      [&rollupOffered](QDialog& d) {
        auto& two = static_cast<TfmTwoPass&>(d);
        rollupOffered = two.rbRollup->isEnabled();
        two.rbAppend->setChecked(true);
      },
      "TfmTwoPass");
  Run([&] { w->muMainFileImportTextClick(); });
  script.verify();
  EXPECT_FALSE(rollupOffered);
  fvdb::Table& t = *w->txForm;
  // One return on file plus three imported; append keeps the first.
  ASSERT_EQ(t.recordCount(), 4);
  ASSERT_TRUE(t.locate("TIN", {"111223333"}));
  EXPECT_EQ(t.fieldByName("OptionGranted").asDate(), QDate(2012, 3, 15));
  EXPECT_EQ(t.fieldByName("OptionExercised").asDate(), QDate(2015, 6, 30));
  EXPECT_EQ(t.fieldByName("SharePrice").asCurrency().toFixed(2), "1.25");
  EXPECT_EQ(t.fieldByName("FMV").asCurrency().toFixed(2), "10.00");
  EXPECT_DOUBLE_EQ(t.fieldByName("SharesTransferred").asFloat(), 12.5);
  // The nine digits 627011234 are split into 62701 and 1234.
  EXPECT_EQ(t.fieldByName("Zip").asString(), "62701");
  EXPECT_EQ(t.fieldByName("ZipExt").asString(), "1234");
  // The empty first line of box 6 stays empty; the lines after it are not moved up.
  EXPECT_EQ(t.fieldByName("Other1").asString(), "");
  EXPECT_EQ(t.fieldByName("Other2").asString(), "ACME CORP");
  EXPECT_EQ(t.fieldByName("Other4").asString(), "98-7654321");
  EXPECT_EQ(t.fieldByName("Email").asString(), "john@example.com");
  EXPECT_EQ(t.fieldByName("Apartment").asString(), "");
  for (const char* f : {"Printed", "Summary", "Mag"})
    EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"Void", "CorrectedG", "CorrectedC", "Foreign"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;

  ASSERT_TRUE(t.locate("TIN", {"222334444"}));
  EXPECT_TRUE(t.fieldByName("Foreign").asBoolean());
  EXPECT_EQ(t.fieldByName("Street3").asString(), "PARIS FRANCE");
  // Its own empty city, state and ZIP, not those of the return before.
  EXPECT_EQ(t.fieldByName("City").asString(), "");
  EXPECT_EQ(t.fieldByName("State").asString(), "");
  EXPECT_EQ(t.fieldByName("ZipExt").asString(), "");
  EXPECT_EQ(t.fieldByName("OptionGranted").asDate(), QDate(2015, 1, 15));
  // An empty date column is stored as null, not as some default date.
  EXPECT_TRUE(t.fieldByName("OptionExercised").isNull());
  EXPECT_DOUBLE_EQ(t.fieldByName("SharesTransferred").asFloat(), 100.0);
  EXPECT_FALSE(t.fieldByName("Printed").asBoolean());

  // The N/A record is found by its empty TIN, which no other return here has.
  ASSERT_TRUE(t.locate("TIN", {""}));
  EXPECT_EQ(t.fieldByName("TINType").asString(), "N/A");
}

TEST_F(S3921FilesTest, BackupThenRestoreGivesBackTheBoxesAndPrintAndMailListsThem) {
  const Values row = {{"TINType", "SSN"},
                      {"TIN", "111223333"},
                      {"Name1", "JOHN SMITH"},
                      {"Street", "1 MAIN ST"},
                      {"City", "SPRINGFIELD"},
                      {"State", "IL"},
                      {"Zip", "62701"},
                      {"OptionGranted", QDate(2012, 3, 15)},
                      {"OptionExercised", QDate(2015, 6, 30)},
                      {"SharePrice", "1.25"},
                      {"FMV", "10.00"},
                      {"SharesTransferred", 12.5},
                      {"Other1", "ACME CORP"},
                      {"Summary", true}};
  AddReturns({row, With(row, {{"TIN", "222334444"}, {"Name1", "ANN LEE"}})});
  Tfv3921* w = OpenWindow();
  ASSERT_TRUE(w);
  QString file;
  ASSERT_NO_FATAL_FAILURE(Backup(w, "FV2015_ABC_3921.00N", file));
  // The window still holds both returns when the backup is restored, so the count of 2 below shows
  // they were replaced; keeping them as well would give 4.
  ASSERT_NO_FATAL_FAILURE(
      Restore(w, file, {"return(s).", "erase the existing returns prior to restoring"}));
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {QString("111223333")}));
  EXPECT_EQ(t.fieldByName("OptionGranted").asDate(), QDate(2012, 3, 15));
  EXPECT_EQ(t.fieldByName("OptionExercised").asDate(), QDate(2015, 6, 30));
  EXPECT_EQ(t.fieldByName("SharePrice").asCurrency().toFixed(2), "1.25");
  EXPECT_DOUBLE_EQ(t.fieldByName("SharesTransferred").asFloat(), 12.5);
  EXPECT_EQ(t.fieldByName("Other1").asString(), "ACME CORP");

  QByteArray contents;
  ASSERT_NO_FATAL_FAILURE(PrintAndMail(w, "00N_*.txt", contents));
  const QList<QByteArray> lines = contents.split('\n');
  // A heading line and two returns; it is a minimum because a final newline adds an empty piece to
  // the split.
  ASSERT_GE(lines.size(), 3);
  for (const char* column :
       {"OptionGranted", "OptionExercised", "SharePrice", "FMV", "SharesTransferred", "Other1"})
    EXPECT_TRUE(lines.at(0).contains(column)) << column << " " << lines.at(0).toStdString();
  EXPECT_TRUE(contents.contains("03/15/2012")) << contents.toStdString();
}

}  // namespace
}  // namespace s3921filestest
