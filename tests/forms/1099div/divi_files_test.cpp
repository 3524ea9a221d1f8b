// Tests of the 1099-DIV text import driven through the window (bad lines reported with their
// line number and nothing written; every column of a good line in its field), and of the field
// lists of the form's other files: roll forward, export and print and mail.
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QSet>
#include <functional>

#include "core/FormCatalog.h"
#include "forms/1099div/DIVIFiles.h"
#include "forms/1099div/fmDIVI.h"
#include "tests/forms/common/form_files_fixture.h"

namespace divifiles {
namespace {

// A 1099-DIV import line: 39 columns, changed where given (column -> text).
QByteArray DivLine(const QMap<int, QString>& changes = {}) {
  // The line starts as 39 empty columns, so a column named neither below nor in the changes goes
  // out blank. The result has 38 commas and no line end, which the callers add.
  QStringList v;
  for (int i = 0; i < 39; ++i) v << QString();
  v[0] = "JOHN SMITH";
  v[2] = "1 MAIN ST";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "62701";
  v[10] = "SSN";
  v[11] = "123456789";
  // Columns 17 to 35 hold the boxes, and each amount among them gets a 0, because a blank amount
  // is itself a failing case below (box 11, column 31). Columns 27, 32 and 34 hold text (foreign
  // country and the two states) and stay blank.
  for (int i = 17; i <= 35; ++i)
    if (i != 27 && i != 32 && i != 34) v[i] = "0";
  // The changes go in after the defaults, so they can also blank one. A key must lie between 0 and
  // 38, since the list is indexed directly and does not grow.
  for (auto it = changes.begin(); it != changes.end(); ++it) v[it.key()] = it.value();
  QStringList quoted;
  // Only a space brings quotes: JOHN SMITH is quoted, while 12.3.4 goes out bare. Nothing is
  // escaped, so a changed value must hold no comma or quote of its own, or the column count
  // shifts.
  for (const QString& s : v) quoted << (s.contains(' ') ? '"' + s + '"' : s);
  return quoted.join(',').toLatin1();
}

class DiviFilesTest : public formtest::FormFilesTest<TfvDIVI, &fvDIVI, fi1099DIV> {
 protected:
  // Runs the text import of `text`; `answers` scripts the questions after the file dialog.
  void ImportText(TfvDIVI* w, const QByteArray& text, const std::function<void()>& answers = {}) {
    // The file is written and chosen before the other answers are scripted, which keeps the script
    // in the order in which the import asks.
    ChooseFile(Write("div.txt", text));
    // Calling an empty std::function throws, so a test that passes no answers has to skip this
    // call.
    if (answers) answers();
    try {
      // An import that ends in SilentAbort is caught here, so the test can go on to read the
      // reports and the table. Another type of exception still leaves this method and fails the
      // test.
      w->muMainFileImportTextClick();
    } catch (const fvui::SilentAbort&) {
    }
  }
};

TEST_F(DiviFilesTest, BadLinesAreReportedWithTheirNumberAndNothingIsWritten) {
  struct Case {
    const char* what;
    QList<QByteArray> lines;
    // The report is searched for this text, not compared with it, so it may say more around it.
    QString error;  // the text the report gives
    int record;     // 0: the whole file is refused
  };
  // This line ends in a comma because its last column is blank. Cutting from the last comma
  // therefore gives 38 columns, and adding one more comma gives 40, with the other columns
  // unchanged.
  const QByteArray good = DivLine();
  const Case cases[] = {
      {"38 columns on line 1", {good.left(good.lastIndexOf(','))}, "not a valid 1099-DIV", 0},
      {"40 columns on line 2", {good, good + ","}, "Error: Bad schema", 2},
      {"TIN type in lower case",
       {good, good, DivLine({{10, "ssn"}})},
       "Error: Unknown TIN Type \"ssn\"\r(SSN, EIN, or N/A required)",
       3},
      {"N/A with a TIN",
       {DivLine({{10, "N/A"}})},
       "Error: TIN Type \"N/A\" cannot be used with TIN \"123456789\"",
       1},
      {"EIN of eight digits",
       {good, DivLine({{10, "EIN"}, {11, "12345678"}})},
       "Error: TIN Type \"EIN\" cannot be used with TIN \"12345678\"",
       2},
      {"box 2a that is no number", {good, DivLine({{19, "12.3.4"}})}, "", 2},
      {"box 11 left empty", {good, good, DivLine({{31, ""}})}, "", 3},
      {"state tax that is no number", {DivLine({{35, "ABC"}})}, "", 1},
  };
  // One window serves all the cases, so they share its table. A case that wrote a return would
  // also upset the count of the cases after it.
  TfvDIVI* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    // Without this the last prompt and text read below could come from the case before.
    script.clear();
    script.setAcceptNotices(true);
    QByteArray text;
    for (const QByteArray& line : c.lines) text += line + "\r\n";
    ImportText(w, text);
    // This guards the calls to last(), which need a list that is not empty. A failure here ends
    // the whole test, so later cases are not run.
    ASSERT_FALSE(script.prompts().isEmpty()) << c.what;
    EXPECT_EQ(script.prompts().last().caption, "Import failed!") << c.what;
    const QString report = script.texts().last();
    EXPECT_TRUE(report.contains(c.error)) << c.what << ": " << report.toStdString();
    // Records count from 1: the lower-case type on the third line must end the report with
    // "Record: 3". A file refused as a whole has no record to name, so its ending is not checked.
    if (c.record > 0) {
      EXPECT_TRUE(report.endsWith("Record: " + QString::number(c.record)))
          << c.what << ": " << report.toStdString();
    }
    EXPECT_EQ(ReturnCount(), 0) << c.what;
  }
}

TEST_F(DiviFilesTest, EveryColumnOfALineLandsInItsField) {
  // Column -> (field, value written, value stored), typed from the form's column table.
  struct Column {
    // This is the index DivLine uses, counted from 0, so column 17 is the eighteenth value of the
    // line.
    int column;
    const char* field;
    const char* written;
    const char* stored;
  };
  // The amounts all differ and carry their column number in their digits (100.17 for column 17,
  // 2.20 for column 20), so an amount that lands in a neighbour's field is seen at once.
  const Column columns[] = {{1, "Name2", "AND JANE", "AND JANE"},
                            {3, "Street2", "SUITE 9", "SUITE 9"},
                            {7, "DeliveryPoint", "07", "07"},
                            {12, "NameControl", "SMIT", "SMIT"},
                            {13, "Account", "ACC-77", "ACC-77"},
                            {14, "CFSP", "AZ", "AZ"},
                            {17, "Ordinary", "100.17", "100.17"},
                            {18, "QualifiedDividends", "18", "18.00"},
                            {19, "Capital", "19", "19.00"},
                            {20, "S1250", "2.20", "2.20"},
                            {21, "S1202", "2.21", "2.21"},
                            {22, "Collectibles", "2.22", "2.22"},
                            {23, "Nondividend", "23", "23.00"},
                            {24, "Federal", "24", "24.00"},
                            {25, "Investment", "25", "25.00"},
                            {26, "ForeignTax", "26", "26.00"},
                            {27, "ForeignCountry", "FRANCE", "FRANCE"},
                            {28, "Cash", "28", "28.00"},
                            {29, "NonCash", "29", "29.00"},
                            {30, "Exempt", "30", "30.00"},
                            {31, "Private", "31", "31.00"},
                            {32, "State1", "AZ", "AZ"},
                            {33, "State1Tax", "33", "33.00"},
                            {34, "State2", "CA", "CA"},
                            {35, "State2Tax", "35", "35.00"},
                            {37, "Email", "j@example.com", "j@example.com"}};
  // These columns do not map one to one, so they stay out of the table. The three X marks are
  // checked as five flags below, and the one postal code is checked as two fields.
  QMap<int, QString> changes = {{15, "X"}, {16, "X"}, {36, "X"}, {6, "60614-2301"}};
  for (const Column& c : columns) changes[c.column] = c.written;
  TfvDIVI* w = OpenWindow();
  ASSERT_TRUE(w);
  // The import asks two things after the file is chosen: whether to go on with the one record
  // found, and then the TfmTwoPass dialog. Both are accepted, or the return would not be stored.
  ImportText(w, DivLine(changes) + "\r\n", [this] {
    script.answer(fvui::DialogResult::Yes, "contains 1 record(s).");
    script.answerDialog(QDialog::Accepted, {}, "TfmTwoPass");
  });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 1);
  t.first();
  for (const Column& c : columns) {
    const fvdb::Field& f = t.fieldByName(c.field);
    // Amounts are compared as text with two decimals, so 18 in the file must read 18.00 here.
    // Other types are compared as their plain string.
    const QString stored =
        f.dataType() == fvdb::FieldType::Currency ? f.asCurrency().toFixed(2) : f.asString();
    EXPECT_EQ(stored, c.stored) << c.field;
  }
  for (const char* flag : {"SecondTINNotice", "FATCA", "Printed", "Summary", "Mag"})
    EXPECT_TRUE(t.fieldByName(flag).asBoolean()) << flag;
  EXPECT_EQ(t.fieldByName("Zip").asString(), "60614");
  EXPECT_EQ(t.fieldByName("ZipExt").asString(), "2301");
  EXPECT_EQ(t.fieldByName("TIN").asString(), "123456789");
}

// The field lists of the form's files, typed from the form's own tables.
TEST(DiviFileListsTest, RollForwardExportAndPrintAndMailListTheFormsFields) {
  const fvfiles::TFormFileTables& t = DIVIFileTables();
  EXPECT_EQ(t.TypeOfReturn, "1");
  EXPECT_EQ(t.TablePrefix, "T001");
  const QStringList lastYearsValues = {"Ordinary",       "QualifiedDividends",
                                       "Capital",        "S1250",
                                       "S1202",          "Collectibles",
                                       "Nondividend",    "Federal",
                                       "Investment",     "ForeignTax",
                                       "ForeignCountry", "Cash",
                                       "NonCash",        "Exempt",
                                       "Private",        "State1",
                                       "State1Tax",      "State2",
                                       "State2Tax"};
  // These fields must be in the one list and missing from the other, so moving or copying one into
  // RollAlways fails here.
  for (const QString& f : lastYearsValues) {
    EXPECT_TRUE(t.RollNewYear.contains(f)) << f.toStdString();
    EXPECT_FALSE(t.RollAlways.contains(f)) << f.toStdString();
  }
  // Only presence is checked, so a field added to RollAlways does not fail this test unless it is
  // named in one of the loops around this one.
  for (const char* f : {"CFSP", "SecondTINNotice", "BulkTinResult", "BulkTinId", "Email", "W9Date",
                        "B1Date", "B2Date", "TIN", "Name1", "Account"})
    EXPECT_TRUE(t.RollAlways.contains(f)) << f;
  for (const char* f : {"FATCA", "PayerState1Number", "PayerState2Number"})
    EXPECT_FALSE(t.RollAlways.contains(f) || t.RollNewYear.contains(f)) << f;

  // The export offers these (the dialog lists them alphabetically) besides the twelve chosen.
  const QStringList offered = {"Email",          "BulkTinResult", "NameControl",
                               "CFSP",           "FATCA",         "Account",
                               "ForeignCountry", "Ordinary",      "QualifiedDividends",
                               "Capital",        "S1250",         "S1202",
                               "Collectibles",   "Nondividend",   "Federal",
                               "Investment",     "ForeignTax",    "Cash",
                               "NonCash",        "Exempt",        "Private",
                               "State1",         "State1Tax",     "State2",
                               "State2Tax",      "CreateDate",    "CreateUser",
                               "UpdateDate",     "UpdateUser",    "W9Date",
                               "Printed",        "Summary",       "Mag",
                               "B1Date",         "B2Date",        "TaxpayerID"};
  // Compared as sets, so neither order nor a repeated name matters, but one field too many or too
  // few fails.
  EXPECT_EQ(QSet<QString>(t.ExportOffered.begin(), t.ExportOffered.end()),
            QSet<QString>(offered.begin(), offered.end()));

  const QStringList printAndMail = {"CorrectedG",   "TaxpayerID",  "Name1",
                                    "Name2",        "Street",      "Street2",
                                    "Apartment",    "Foreign",     "Street3",
                                    "City",         "State",       "Zip",
                                    "ZipExt",       "Account",     "SecondTINNotice",
                                    "FATCA",        "Ordinary",    "QualifiedDividends",
                                    "Capital",      "S1250",       "S1202",
                                    "Collectibles", "Nondividend", "Federal",
                                    "Investment",   "ForeignTax",  "ForeignCountry",
                                    "Cash",         "NonCash",     "Exempt",
                                    "Private",      "State1",      "PayerState1Number",
                                    "State1Tax",    "State2",      "PayerState2Number",
                                    "State2Tax"};
  // Compared as lists, so the order counts too: each payer state number has to stand between its
  // state and that state's tax.
  EXPECT_EQ(t.PrintAndMailFields, printAndMail);
}

}  // namespace
}  // namespace divifiles
