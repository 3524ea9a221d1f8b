// Tests of the 1098-C text import: its 32 columns, the date checks of its bad lines, and the
// choice between all and unique vehicle identification numbers (a VIN already on file or earlier
// in the file is skipped and counted under "Append &UNIQUE VINS"; an empty VIN always comes in).
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QMap>
#include <QRadioButton>

#include "forms/1098c/fmT98C.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/forms/common/form_window_fixture.h"

namespace t98cfilestest {
namespace {

using formtest::Values;

// A 1098-C import line: 32 columns, changed where given (column -> text).
QByteArray T98CLine(const QMap<int, QString>& changes = {}) {
  // Column numbers count from 0, and a key in changes must lie between 0 and 31. The defaults
  // alone make a line that imports without error; column 13 is the contribution date as month, day
  // and two-digit year.
  QStringList v;
  for (int i = 0; i < 32; ++i) v << QString();
  v[0] = "DAN DONOR";
  v[2] = "2 ELM ST";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "62701";
  v[10] = "SSN";
  v[11] = "123456789";
  v[13] = "031415";
  v[21] = "0";
  v[26] = "0";
  // Changes are applied after the defaults, so a test can also empty a default column by giving
  // "".
  for (auto it = changes.begin(); it != changes.end(); ++it) v[it.key()] = it.value();
  QStringList quoted;
  // Only a cell with a comma gets quotes, which keeps the line at 32 columns. Quotes inside a cell
  // are not doubled, so test values must not contain them.
  for (const QString& s : v) quoted << (s.contains(',') ? '"' + s + '"' : s);
  return quoted.join(',').toLatin1();
}

QByteArray Lines(const QList<QByteArray>& lines) {
  QByteArray out;
  // The last line is ended too, so the file always closes with a line break.
  for (const QByteArray& l : lines) out += l + "\r\n";
  return out;
}

class T98CFilesTest : public formtest::FormWindowTest<TfvT98C, &fvT98C, fi1098C> {
 protected:
  // The same file name is used each time, so Truncate is needed to remove a longer earlier
  // content. The file is closed when f goes out of scope, before the import opens it.
  QString Write(const QByteArray& bytes) {
    const QString path = dir.file("t98c.txt");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
  }
  // Only prepares the answer to the file dialog; it has to be called before Run, which brings the
  // dialog up.
  void ChooseFile(const QString& path) {
    script.answerDialog(
        QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
        "QFileDialog");
  }
  void Run(TfvT98C* w) {
    try {
      // A failed import may leave by SilentAbort. Catching it lets the test read the message and
      // count the returns afterwards.
      w->muMainFileImportTextClick();
    } catch (const fvui::SilentAbort&) {
    }
  }
  // Imports the lines choosing all (0) or unique (1) VINs; the choices' captions are checked.
  void Import(TfvT98C* w, const QByteArray& bytes, int choice) {
    // All answers are prepared before Run: the file, Yes to the question about the records, and
    // the VIN choice. The final verify checks the script once the import is over.
    ChooseFile(Write(bytes));
    script.answer(fvui::DialogResult::Yes, "record(s).");
    script.answerDialog(
        QDialog::Accepted,
        [choice](QDialog& d) {
          auto& two = static_cast<TfmTwoPass&>(d);
          EXPECT_EQ(two.rbAppend->text(), "Append &ALL VINS");
          EXPECT_EQ(two.rbRollup->text(), "Append &UNIQUE VINS");
          EXPECT_TRUE(two.rbRollup->isChecked());  // unique is preselected
          (choice == 1 ? two.rbRollup : two.rbAppend)->setChecked(true);
        },
        "TfmTwoPass");
    Run(w);
    script.verify();
  }
};

// The window is opened once for all cases, so this also shows that a failed import leaves it ready
// for the next one.
TEST_F(T98CFilesTest, BadDatesAreReportedWithTheirNumberAndNothingIsWritten) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QString error;
    int record;
  };
  const QByteArray good = T98CLine();
  // In the first case the bad line comes second: record 2 is named, counting from 1, and the good
  // line before it must not be written either. The message shows the date taken apart, with 133115
  // given as 13/31/2015. The TIN type is case-sensitive.
  const Case cases[] = {
      {"contribution date that is no date", Lines({good, T98CLine({{13, "133115"}})}),
       "Invalid Contribution Date (13/31/2015)", 2},
      {"sale date that is no date", Lines({T98CLine({{20, "12AB2015"}})}),
       "Invalid Date of Sale (12/AB/2015)", 1},
      {"TIN type in lower case", Lines({T98CLine({{10, "ssn"}})}),
       "Unknown TIN Type \"ssn\"\r(SSN, EIN, or N/A required)", 1},
  };
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChooseFile(Write(c.bytes));
    Run(w);
    script.verify();
    ASSERT_FALSE(script.prompts().isEmpty());
    EXPECT_EQ(script.prompts().last().caption, "Import failed!");
    const QString text = script.texts().last();
    // The carriage returns on both sides make the error a whole line of the message, so a longer
    // text around it would not pass.
    EXPECT_TRUE(text.contains("\rError: " + c.error + "\r")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\rRecord: " + QString::number(c.record))) << text.toStdString();
    EXPECT_EQ(ReturnCount(), 0);
    // Clears the prompts of this case, so the next one can't pass on an old message.
    script.clear();
    script.setAcceptNotices(true);
  }
}

TEST_F(T98CFilesTest, EveryColumnLandsInItsFieldAndAmountsAreNotAdded) {
  // The contribution date has a four-digit year and the sale date a two-digit one, so both ways of
  // writing a date are covered. 2500.5 and 75 show that the decimals may be short or absent.
  const QByteArray line =
      T98CLine({{1, "CO-DONOR"}, {12, "DONO"},   {13, "03142015"}, {14, "1234"},    {15, "2009"},
                {16, "HONDA"},   {17, "ACCORD"}, {18, "VIN-1"},    {19, "X"},       {20, "063015"},
                {21, "2500.5"},  {22, "X"},      {23, "X"},        {24, "REPAIRS"}, {25, "X"},
                {26, "75"},      {27, "X"},      {28, "TICKETS"},  {29, "X"},       {30, "X"}});
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  // Two lines of the same donor and vehicle under "all": two returns, each with its own amount.
  Import(w, Lines({line, line}), 0);
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  t.first();
  const Values texts = {{"Name2", "CO-DONOR"}, {"NameControl", "DONO"}, {"Box2a", "1234"},
                        {"Box2b", "2009"},     {"Box2c", "HONDA"},      {"Box2d", "ACCORD"},
                        {"Box3", "VIN-1"},     {"Box5c", "REPAIRS"},    {"Box6cDesc", "TICKETS"},
                        {"Apartment", ""}};
  for (const auto& [column, value] : texts)
    EXPECT_EQ(t.fieldByName(column).asString(), value.toString()) << column.toStdString();
  EXPECT_EQ(t.fieldByName("Box1").asDate(), QDate(2015, 3, 14));
  EXPECT_EQ(t.fieldByName("Box4b").asDate(), QDate(2015, 6, 30));
  // Seven columns hold an X but nine flags must be true, so at least two of them do not come from
  // a column of their own.
  for (const char* f :
       {"Box4a", "Box5a", "Box5b", "Box6a", "Box6c", "Box7", "Printed", "Summary", "Mag"})
    EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  // 2500.50 and not 5001.00: the second line made its own return and its amount was not added to
  // the first.
  EXPECT_EQ(t.fieldByName("Box4c").asCurrency().toFixed(2), "2500.50");
  EXPECT_EQ(t.fieldByName("Box6b").asCurrency().toFixed(2), "75.00");
  // No message about duplicates under "all".
  EXPECT_FALSE(script.texts().join("|").contains("Duplicate VINs"));
}

TEST_F(T98CFilesTest, UniqueVinsSkipWhatIsOnFileAndSayHowMany) {
  // VIN-A is on file before the window opens, so the lower-case vin-a in the import has something
  // to collide with.
  formtest::AddReturnsTo("T00X", {{{"TINType", "SSN"}, {"TIN", "999999999"}, {"Box3", "VIN-A"}}});
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  // VIN-B comes in; vin-a matches the one on file despite its case; the second VIN-B repeats a
  // line of the same file; the two empty ones both come in. That makes three imported and two
  // skipped.
  Import(w,
         Lines({T98CLine({{18, "VIN-B"}}), T98CLine({{18, "vin-a"}}), T98CLine({{18, "VIN-B"}}),
                T98CLine({{18, ""}}), T98CLine({{18, ""}})}),
         1);
  EXPECT_EQ(ReturnCount(), 4);  // the one on file, VIN-B and the two without a VIN
  ASSERT_FALSE(script.prompts().isEmpty());
  EXPECT_EQ(script.prompts().last().caption, "VINs Suppressed");
  // The text is compared exactly, including the uneven spaces around the equals signs.
  EXPECT_EQ(script.texts().last(), "Records Imported = 3\r\nDuplicate VINs =2");
}

}  // namespace
}  // namespace t98cfilestest
