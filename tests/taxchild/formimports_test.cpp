// The shared imports of the form windows, read from a form's file tables: the checking pass of
// the text import (schema, TIN type and TIN, control characters, over-long lines, the active
// client's lines), the posting of the chosen lines, and the file-table rules a form may name:
// strict eight-digit dates, flags written only when the column is not blank, and the state of a
// Combined Federal/State code in an IRSTAX record.
#include "taxchild/FormImports.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "taxchild/ImportErrors.h"
#include "tests/taxchild/misc_fixture.h"

namespace formimportstest {
namespace {

using fvfiles::TFireRule;
using fvfiles::TTextRule;
using fvtest::MiscFixture;

// Five columns over the 1099-MISC table: TIN type, TIN, name, an amount added, client id.
fvfiles::TTextImportTable SmallTextTable() {
  fvfiles::TTextImportTable t;
  t.ColumnCount = 5;
  t.CheckTinType = true;
  t.TinTypeColumn = 0;
  t.TinColumn = 1;
  t.Columns = {{0, "TINType"}, {1, "TIN"}, {2, "Name1"}, {3, "Rents", TTextRule::Added}};
  return t;
}

TEST(TextImportChecks, BadLinesAreRefusedWithTheirNumbers) {
  struct Case {
    const char* what;
    QStringList lines;
    bool badFile;  // the file as a whole is refused (EBadImportFile)
    QString message;
    int record;
  } cases[] = {
      {"short first line", {"SSN,123456789,A,1"}, true, "", 0},
      {"short later line", {"SSN,123456789,A,1,ABC", "SSN,123456789,A,1"}, false, "Bad schema", 2},
      {"unknown TIN type",
       {"SSN,123456789,A,1,ABC", "XYZ,123456789,A,1,ABC"},
       false,
       "Unknown TIN Type \"XYZ\"\r(SSN, EIN, or N/A required)",
       2},
      {"N/A with a TIN",
       {"N/A,123456789,A,1,ABC"},
       false,
       "TIN Type \"N/A\" cannot be used with TIN \"123456789\"",
       1},
      {"seven digits once the spaces go",
       {"EIN,12 345 67,A,1,ABC"},
       false,
       "TIN Type \"EIN\" cannot be used with TIN \"1234567\"",
       1},
      {"NUL inside a value",
       {"SSN,123456789,A,1,ABC", QString("SSN,123456789,A") + QChar(0) + "B,1,ABC"},
       false,
       "Control character #0 at position 16",
       2},
      {"escape at the end",
       {QString("SSN,123456789,A,1,ABC") + QChar(0x1b)},
       false,
       "Control character #27 at position 22",
       1},
      {"over-long line",
       {"SSN,123456789,A,1,ABC", "SSN,123456789," + QString(40000, 'A') + ",1,ABC"},
       false,
       "Line longer than 32768 characters",
       2},
  };
  const fvfiles::TTextImportTable table = SmallTextTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      fvfiles::ScanTextImport(c.lines, table, "ABC");
      ADD_FAILURE() << "accepted";
    } catch (const EBadImportData& e) {
      EXPECT_FALSE(c.badFile) << e.message().toStdString();
      EXPECT_EQ(e.message(), c.message);
      EXPECT_EQ(e.record(), c.record);
    } catch (const EBadImportFile&) {
      EXPECT_TRUE(c.badFile);
    }
  }
}

TEST(TextImportChecks, CountsTheActiveClientsLinesAndKeepsQuotedCommas) {
  const QStringList lines = {"SSN,123 45 6789,\"DOE, JANE\",1,abc ", "N/A,,B,2,XYZ",
                             "EIN,987654321,C,3,ABC"};
  const fvfiles::TTextScan scan = fvfiles::ScanTextImport(lines, SmallTextTable(), "ABC");
  EXPECT_EQ(scan.RecordCount, 3);
  EXPECT_EQ(scan.ClientCount, 2);  // the client id is compared trimmed and upper-cased
  EXPECT_TRUE(scan.AnyClientId);
  EXPECT_EQ(scan.Values(0).at(2), "DOE, JANE");
  EXPECT_FALSE(
      fvfiles::ScanTextImport({"SSN,123456789,A,1,"}, SmallTextTable(), "ABC").AnyClientId);
}

fvfiles::TFormFileTables Tables(const fvfiles::TTextImportTable& text) {
  fvfiles::TFormFileTables t;
  t.ClassName = "TfvImportTest";
  t.FormName = "1099-MISC";
  t.TypeOfReturn = "A";
  t.TablePrefix = "T00A";
  t.TextImport = text;
  return t;
}

TEST_F(MiscFixture, FilteredImportWritesOnlyTheActiveClientsLines) {
  fvdb::Table& abc = table("ABC");
  addReturn(abc, "ABC", {{"TIN", "999999999"}, {"Name1", "OLD"}});
  const fvfiles::TFormFileTables tables = Tables(SmallTextTable());
  const fvfiles::TTextScan scan = fvfiles::ScanTextImport(
      {"SSN,111111111,A,1,ABC", "SSN,222222222,B,2,XYZ", "SSN,333333333,C,3, abc"},
      tables.TextImport, "ABC");
  fvfiles::TTextPostOptions only;
  only.OnlyActiveClient = true;
  EXPECT_EQ(fvfiles::PostTextImport(context(abc, "ABC"), tables, scan, only), 2);
  EXPECT_EQ(abc.recordCount(), 3);
  EXPECT_FALSE(abc.locate("TIN", {"222222222"}));
  ASSERT_TRUE(abc.locate("TIN", {"333333333"}));
  EXPECT_EQ(abc.fieldByName("Rents").asCurrency(), *fvdb::Currency::parse("3"));
}

// The window's import reads its file twice and holds no line in between: the checking pass of
// the file counts as the pass over its lines does, and the posting pass, reading the file again,
// checks every line again, so a file changed between the passes imports nothing it would have
// refused (and nothing at all: the import is one transaction).
TEST_F(MiscFixture, FileImportReadsTheFileAgainAndChecksItAgain) {
  QTemporaryDir dir;
  const QString path = dir.filePath("import.txt");
  const auto write = [&path](const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  };
  write("SSN,111111111,A,1,ABC\r\nSSN,666666666,F,6,XYZ\r\nSSN,222222222,B,2,XYZ\nSSN,333333333,C,3,ABC");
  const fvfiles::TFormFileTables tables = Tables(SmallTextTable());
  const fvfiles::TTextScan fromFile = fvfiles::ScanTextImportFile(path, tables.TextImport, "ABC");
  const fvfiles::TTextScan fromLines =
      fvfiles::ScanTextImport(fvfiles::ReadTextLines(path), tables.TextImport, "ABC");
  EXPECT_TRUE(fromFile.Lines.isEmpty());
  EXPECT_EQ(fromFile.LineCount, 4);
  EXPECT_EQ(fromFile.LineCount, fromLines.LineCount);
  EXPECT_EQ(fromFile.RecordCount, fromLines.RecordCount);
  EXPECT_EQ(fromFile.ClientCount, fromLines.ClientCount);
  EXPECT_EQ(fromFile.AnyClientId, fromLines.AnyClientId);

  fvdb::Table& abc = table("ABC");
  fvfiles::TTextPostOptions only;
  only.OnlyActiveClient = true;
  EXPECT_EQ(fvfiles::PostTextImport(context(abc, "ABC"), tables, fromFile, only), 2);
  EXPECT_EQ(abc.recordCount(), 2);
  ASSERT_TRUE(abc.locate("TIN", {"333333333"}));
  EXPECT_EQ(abc.fieldByName("Rents").asCurrency(), *fvdb::Currency::parse("3"));

  // Changed after its checking pass: a bad TIN type on line 3 stops the posting pass there.
  write("SSN,444444444,D,4,ABC\r\nSSN,777777777,G,7,XYZ\r\nXYZ,555555555,E,5,ABC\r\n");
  try {
    fvfiles::PostTextImport(context(abc, "ABC"), tables, fromFile, {});
    ADD_FAILURE() << "posted";
  } catch (const EBadImportData& e) {
    EXPECT_EQ(e.record(), 3);
    EXPECT_EQ(e.message(), "Unknown TIN Type \"XYZ\"\r(SSN, EIN, or N/A required)");
  }
  EXPECT_EQ(abc.recordCount(), 2);
  EXPECT_FALSE(abc.locate("TIN", {"444444444"}));
  // Gone: the file cannot be read again.
  QFile::remove(path);
  EXPECT_THROW(fvfiles::PostTextImport(context(abc, "ABC"), tables, fromFile, {}), EBadImportFile);
  EXPECT_EQ(abc.recordCount(), 2);
}

// --- file-table rules
// ------------------------------------------------------------------------------

// Name, TIN type, TIN, a strict date, a flag written only when not blank, client id.
fvfiles::TTextImportTable RuleTextTable() {
  fvfiles::TTextImportTable t;
  t.ColumnCount = 6;
  t.CheckTinType = true;
  t.TinTypeColumn = 1;
  t.TinColumn = 2;
  t.Columns = {{0, "Name1"},
               {1, "TINType"},
               {2, "TIN"},
               {3, "B1Date", TTextRule::Date8},
               {4, "Summary", TTextRule::FlagNotBlank}};
  return t;
}

QString RuleLine(const QString& date, const QString& flag) {
  return QStringLiteral("JOHN,SSN,123456789,%1,%2,ABC").arg(date, flag);
}

TEST_F(MiscFixture, TextImportStrictDatesAndFlagsWrittenWhenNotBlank) {
  struct Case {
    const char* what;
    QString date, flag;
    QString refused;  // the message of a refused line; empty: imported
    QDate expected;   // invalid: no date
    bool summary;
  } cases[] = {
      {"eight digits", "12312015", "", "", QDate(2015, 12, 31), true},
      {"empty date", "", "X", "", QDate(), true},
      {"flag other than X", "06142015", "N", "", QDate(2015, 6, 14), false},
      {"six digits", "123115", "", "'123115' is not a valid date", QDate(), true},
      {"seven digits", "1231201", "", "'1231201' is not a valid date", QDate(), true},
      {"slashes", "12/31/2015", "", "'12/31/2015' is not a valid date", QDate(), true},
      {"no such day", "02302015", "", "'02302015' is not a valid date", QDate(), true},
      {"a blank inside", "1231 015", "", "'1231 015' is not a valid date", QDate(), true},
  };
  const fvfiles::TFormFileTables tables = Tables(RuleTextTable());
  fvdb::Table& t = table("ABC");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList lines = {RuleLine("", ""), RuleLine(c.date, c.flag)};
    const int before = t.recordCount();
    try {
      const fvfiles::TTextScan scan = fvfiles::ScanTextImport(lines, tables.TextImport, "ABC");
      EXPECT_TRUE(c.refused.isEmpty()) << "accepted";
      EXPECT_EQ(fvfiles::PostTextImport(context(t, "ABC"), tables, scan, {}), 2);
      t.last();
      const fvdb::Field& d = t.fieldByName("B1Date");
      if (c.expected.isValid()) {
        EXPECT_EQ(d.asDate(), c.expected);
      } else {
        EXPECT_TRUE(d.isNull());
      }
      EXPECT_EQ(t.fieldByName("Summary").asBoolean(), c.summary);
    } catch (const EBadImportData& e) {
      EXPECT_EQ(e.message(), c.refused);
      EXPECT_EQ(e.record(), 2);
      EXPECT_EQ(t.recordCount(), before);
    }
  }
}

// One FIRE record of 750 characters with the texts at their 1-based positions.
QByteArray IrstaxRecord(char kind, const QVector<QPair<int, QByteArray>>& parts) {
  QByteArray rec(750, ' ');
  rec[0] = kind;
  for (const auto& [pos, text] : parts) rec.replace(pos - 1, text.size(), text);
  return rec;
}

TEST_F(MiscFixture, IrstaxImportStrictDatesFlagsWhenNotBlankAndTheStateOfACfspCode) {
  fvfiles::TFormFileTables tables = Tables(SmallTextTable());
  tables.FireImport.Columns = {{"B1Date", 689, 8, TFireRule::Date8},
                               {"FATCA", 600, 1, TFireRule::FlagNotBlank, "1"},
                               {"State1", 747, 2, TFireRule::CfspState}};
  struct Case {
    const char* what;
    QByteArray date;  // positions 689-696
    QByteArray flag;  // position 600
    QByteArray code;  // positions 747-748
    QString refused;  // empty: imported
    QDate expected;
    bool fatca;
    QString state;
  } cases[] = {
      {"all set", "20150614", "1", "06", "", QDate(2015, 6, 14), true, "CA"},
      {"blank flag keeps the new return's value", "", " ", "01", "", QDate(), true, "AL"},
      {"other flag value", "", "2", "", "", QDate(), false, ""},
      {"code of no state", "", "", "48", "", QDate(), true, ""},
      {"seven digits and a blank",
       "2015061 ",
       "",
       "",
       "'2015061 ' is not a valid date",
       {},
       true,
       ""},
      {"no such day", "20150230", "", "", "'20150230' is not a valid date", {}, true, ""},
      {"dashes", "2015-6-1", "", "", "'2015-6-1' is not a valid date", {}, true, ""},
  };
  fvdb::Table& t = table("ABC");
  // The new return's value of the flag, so that a flag left alone shows.
  t.afterInsert = [](fvdb::Dataset& ds) { ds.fieldByName("FATCA").setAsBoolean(true); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVector<QPair<int, QByteArray>> parts = {{2, "2015"},   {12, "123456789"}, {248, "JOHN"},
                                             {689, c.date}, {600, c.flag},     {747, c.code}};
    const QVector<QByteArray> records = {
        IrstaxRecord('A', {{2, "2015"}, {12, "111222333"}, {26, "A "}}), IrstaxRecord('B', parts)};
    fvfiles::TFireImportOptions o;
    o.ClientTin = "111-22-2333";
    const int before = t.recordCount();
    try {
      EXPECT_EQ(fvfiles::ImportFireRecords(context(t, "ABC"), tables, records, o), 1);
      EXPECT_TRUE(c.refused.isEmpty()) << "accepted";
      t.last();
      if (c.expected.isValid()) {
        EXPECT_EQ(t.fieldByName("B1Date").asDate(), c.expected);
      } else {
        EXPECT_TRUE(t.fieldByName("B1Date").isNull());
      }
      EXPECT_EQ(t.fieldByName("FATCA").asBoolean(), c.fatca);
      EXPECT_EQ(t.fieldByName("State1").asString().trimmed(), c.state);
    } catch (const EBadImportData& e) {
      EXPECT_EQ(e.message(), c.refused);
      EXPECT_EQ(e.record(), 2);
      EXPECT_EQ(t.recordCount(), before);
      EXPECT_FALSE(db.inTransaction());
    }
  }
}

}  // namespace
}  // namespace formimportstest
