// The W-2c text import through File > Import > ASCII Text File...: the refusals of the first
// pass as a table of cases typed from the written rules (each stores nothing), the fields of a
// good line in their places, equal pairs emptied (boxes 3 to 7 kept for an MQGE employer), and
// a file that stops in its second pass storing nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include "forms/w2c/W2CImport.h"
#include "forms/w2c/fmW2C.h"
#include "tests/forms/common/form_window_fixture.h"

namespace w2cimporttest {
namespace {

// A line of 98 fields: year 2014, an SSN, every amount 0, with the fields given.
QStringList Fields(std::initializer_list<std::pair<int, QString>> fields) {
  QStringList f(98);
  f[0] = "2014";
  f[18] = "123456789";
  // The amounts, typed from the written layout: 23-30, 32-33, the box-12 amounts 35, 37, 39,
  // 41, the state lines 47, 48, 50, 51 and 54, 55, 57, 58; the corrected side 39 places on.
  for (int a : {23, 24, 25, 26, 27, 28, 29, 30, 32, 33, 35, 37, 39, 41, 47, 48, 50, 51, 54, 55,
                57, 58}) {
    f[a] = "0";
    f[a + 39] = "0";
  }
  for (const auto& [i, v] : fields) f[i] = v;
  return f;
}
QString Line(std::initializer_list<std::pair<int, QString>> fields) {
  QStringList f = Fields(fields);
  for (QString& s : f)
    if (s.contains(',')) s = '"' + s + '"';
  return f.join(',');
}

class W2CImportTest : public formtest::FormWindowTest<TfvW2C, &fvW2C, fiW2C> {
 protected:
  // Runs File > Import > ASCII Text File... on a file of these lines; `confirm`: the answer to
  // the count (none asked when the file is refused).
  void ImportFile(const QStringList& lines, std::optional<fvui::DialogResult> confirm) {
    const QString path = dir.filePath("W2C.TXT");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((lines.join("\r\n") + "\r\n").toLatin1());
    f.close();
    TfvW2C* w = fvW2C ? fvW2C.data() : OpenWindow();
    ASSERT_TRUE(w);
    script.clear();
    script.answerDialog(
        QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
        "QFileDialog");
    if (confirm) script.answer(*confirm, "Okay to import?");
    w->muMainFileClick();
    w->MenuItem("ASCII Text File...")->trigger();
  }
  QTemporaryDir dir;
};

TEST_F(W2CImportTest, AFileWithABadLineIsRefusedAndNothingIsStored) {
  const QString good = Line({});
  struct Case {
    const char* name;
    QStringList lines;
    const char* says;
  };
  QStringList short1 = Fields({});
  short1.removeLast();
  const Case cases[] = {
      {"97 fields on line 1", {short1.join(','), good},
       "is not a valid W-2C import file!"},
      {"a bad schema on line 5", {good, good, good, good, short1.join(',')},
       "Error: Bad schema\rRecord: 5"},
      {"an empty line", {good, ""}, "Error: Bad schema\rRecord: 2"},
      {"a two-digit year", {Line({{0, "14"}})}, "Error: Invalid reporting year 14\rRecord: 1"},
      {"1989", {good, Line({{0, "1989"}})},
       "Error: Reporting years prior to 1990 are not supported\rRecord: 2"},
      {"2016", {Line({{0, "2016"}})},
       "Error: Reporting years exceeding 2015 are not supported\rRecord: 1"},
      {"an 8-digit SSN", {Line({{18, "12345678"}})},
       "Error: Invalid Social Security # 12345678\rRecord: 1"},
      {"an amount that is no number", {good, good, Line({{62, "1,000.00"}})}, "Record: 3"},
      // An amount is an optional minus, then digits with at most one point.
      {"an amount with a plus", {good, Line({{62, "+5"}})}, "Invalid amount \"+5\" for CWages"},
      {"an amount of two points", {Line({{23, "1.2.3"}})}, "Invalid amount \"1.2.3\" for PWages"},
      {"a minus alone", {Line({{62, "-"}})}, "Invalid amount \"-\" for CWages"},
      {"an empty amount", {Line({{62, ""}})}, "Invalid amount \"\" for CWages"},
      // Control characters in names and addresses (NUL, ESC, DEL, C1).
      {"NUL in a first name", {good, Line({{1, QString("ANN") + QChar(0)}})},
       "Error: Control character #0 at position 9\rRecord: 2"},
      {"ESC in a street", {Line({{8, "1 MAIN\x1b ST"}})},
       "Error: Control character #27 at position 19\rRecord: 1"},
      {"DEL in a last name", {Line({{5, "SMITH\x7f"}})},
       "Error: Control character #127 at position 15\rRecord: 1"},
      {"C1 in a city", {good, good, Line({{10, QString("PEORIA") + QChar(0x81)}})},
       "Error: Control character #129 at position 21\rRecord: 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportFile(c.lines, std::nullopt);
    EXPECT_EQ(script.pending(), 0);
    ASSERT_FALSE(script.prompts().isEmpty());
    const fvui::PromptRecord& box = script.prompts().last();
    EXPECT_EQ(box.caption, "Import failed!");
    EXPECT_TRUE(box.text.contains(c.says)) << box.text.toStdString();
    EXPECT_EQ(ReturnCount(), 0);
  }
}

TEST_F(W2CImportTest, AmountsWithAPointAtEitherEndOrAMinusAreTaken) {
  ImportFile({Line({{23, ".5"}, {62, "12."}, {24, "-3.25"}, {63, " 7 "}})},
             fvui::DialogResult::Yes);
  EXPECT_EQ(ReturnCount(), 1);
}

TEST_F(W2CImportTest, NoToTheCountStoresNothing) {
  ImportFile({Line({}), Line({})}, fvui::DialogResult::No);
  EXPECT_EQ(script.pending(), 0);
  EXPECT_EQ(ReturnCount(), 0);
}

TEST_F(W2CImportTest, AGoodLineFillsItsReturn) {
  ImportFile({Line({{1, "JOHN"},       {2, "JON"},         {5, "SMITHSONIAN-LONGNAME"},
                    {6, "SMYTHE"},     {8, "1 MAIN ST"},   {10, "SPRINGFIELD"},
                    {11, "IL"},        {12, "62704"},      {14, "0"},
                    {18, "123 45 6789"}, {19, "111223333"}, {21, "N"},
                    {23, "5000.00"},   {62, "5500.00"},    {24, "10"},
                    {63, "10"},        {25, "5000"},       {64, "5000"},
                    {34, "D"},         {35, "100.50"},     {73, "D"},
                    {74, "100.50"},    {42, "UNION 5"},    {45, "IL"},
                    {46, "IL-1"},      {47, "5000"},       {49, "SPRINGF"},
                    {50, "10"},        {84, "IL"},         {86, "5500"},
                    {31, "999"},       {70, "999"}})},
             fvui::DialogResult::Yes);
  EXPECT_EQ(script.pending(), 0);
  ASSERT_EQ(ReturnCount(), 1);
  const auto rows = FVDM->ZADOVeroDoreBase.select(
      "SELECT Year, FirstName, PFirstName, LastName, PLastName, SSN, IncorrectSSN, \"Foreign\", PRET, "
      "PSTA, PWages, CWages, PFederal, CFederal, PSSWages, CSSWages, PB12Code1, PB12Amt1, "
      "CB12Amt1, PB14Line1, PState1, PState1ID, PState1Wages, PLocal1, PLocal1Wages, CState1, "
      "CState1Wages, Summary, Mag, Void, Printed, PAdvEIC, Id FROM {TW2CABC}");
  ASSERT_EQ(rows.size(), 1);
  const fvdb::Row& r = rows[0];
  auto money = [](const QVariant& v) { return fvdb::Currency::fromStored(v.toLongLong()).toFixed(2); };
  EXPECT_EQ(r[0].toInt(), 2014);
  EXPECT_EQ(r[1].toString(), "JOHN");
  EXPECT_EQ(r[2].toString(), "JON");
  EXPECT_EQ(r[3].toString(), "SMITHSONIAN-LONG");  // cut to 16
  EXPECT_EQ(r[4].toString(), "SMYTHE");
  EXPECT_EQ(r[5].toString(), "123456789");
  EXPECT_EQ(r[6].toString(), "111223333");
  EXPECT_TRUE(r[7].toBool());   // "0" is text: true
  EXPECT_TRUE(r[8].toBool());   // "N" likewise
  EXPECT_FALSE(r[9].toBool());  // empty: false
  EXPECT_EQ(money(r[10]), "5000.00");
  EXPECT_EQ(money(r[11]), "5500.00");
  EXPECT_EQ(money(r[12]), "0.00");  // equal federal amounts emptied
  EXPECT_EQ(money(r[13]), "0.00");
  EXPECT_EQ(money(r[14]), "0.00");  // equal social security wages emptied
  EXPECT_EQ(money(r[15]), "0.00");
  EXPECT_EQ(r[16].toString(), "D");
  EXPECT_EQ(money(r[17]), "100.50");  // box 12 kept even when equal
  EXPECT_EQ(money(r[18]), "100.50");
  EXPECT_EQ(r[19].toString(), "UNION 5");
  EXPECT_EQ(r[20].toString(), "IL");
  EXPECT_EQ(r[21].toString(), "IL-1");
  EXPECT_EQ(money(r[22]), "5000.00");
  EXPECT_EQ(r[23].toString(), "SPRINGF");  // the locality name before its wages
  EXPECT_EQ(money(r[24]), "10.00");
  EXPECT_EQ(r[25].toString(), "IL");
  EXPECT_EQ(money(r[26]), "5500.00");
  EXPECT_TRUE(r[27].toBool());
  EXPECT_TRUE(r[28].toBool());
  EXPECT_FALSE(r[29].toBool());
  EXPECT_FALSE(r[30].toBool());
  EXPECT_TRUE(r[31].isNull() || money(r[31]) == "0.00");  // box 9 is never imported
  EXPECT_EQ(r[32].toString(), "ABC");
}

TEST_F(W2CImportTest, EqualPairsAreEmptiedExceptBoxes3To7ForAnMqgeEmployer) {
  struct Case {
    const char* type;
    const char* wantSSWages;
  } cases[] = {{"R", "0.00"}, {"Q", "700.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    formtest::SetClient({{"W2TypeOfEmployer", c.type}});
    if (fvW2C) fvW2C->txForm->emptyTable();
    ImportFile({Line({{23, "700"}, {62, "700"}, {25, "700"}, {64, "700"}, {29, "7"}, {68, "7"},
                      {30, "8"}, {69, "8"}})},
               fvui::DialogResult::Yes);
    const auto rows = FVDM->ZADOVeroDoreBase.select(
        "SELECT PWages, CWages, PSSWages, CSSWages, PSSTips, CAllTips FROM {TW2CABC}");
    ASSERT_EQ(rows.size(), 1);
    auto money = [](const QVariant& v) { return fvdb::Currency::fromStored(v.toLongLong()).toFixed(2); };
    EXPECT_EQ(money(rows[0][0]), "0.00");  // box 1 always
    EXPECT_EQ(money(rows[0][1]), "0.00");
    EXPECT_EQ(money(rows[0][2]), c.wantSSWages);
    EXPECT_EQ(money(rows[0][3]), c.wantSSWages);
    EXPECT_EQ(money(rows[0][4]), QString(c.type) == "Q" ? "7.00" : "0.00");
    EXPECT_EQ(money(rows[0][5]), "0.00");  // box 8 always
  }
}

}  // namespace
}  // namespace w2cimporttest
