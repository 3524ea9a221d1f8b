// Tests of the files in and out of the 1099-MISC returns: the text import (bad lines reported
// with their numbers and nothing written, the columns, roll-up by TIN, all-or-nothing posting,
// empty lines refused and Unix line ends), the IRSTAX import of a file written by the FIRE writer,
// the roll forward from last year's table, backup then restore, and the export columns.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include "core/vexmo/Delphi.h"
#include "efile/MagWriters.h"
#include "forms/1099misc/MiscFiles.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/FormFiles.h"
#include "taxchild/FormImports.h"
#include "taxchild/ImportErrors.h"
#include "tests/forms/1099misc/fire_fixture.h"
#include "tests/taxchild/misc_fixture.h"

using namespace fvfiles;
using fvtest::MiscFixture;

namespace {

// The parse result is dereferenced without a check, so the text must be a literal that parses as
// an amount.
Currency MiscMoney(const char* text) { return *fvdb::Currency::parse(QString::fromLatin1(text)); }

// A 1099-MISC import line: 40 columns, changed where given (column -> text).
QString MiscLine(const QMap<int, QString>& changes = {}) {
  // Gives the fields of the line their plain values, indexes 0 to 39. The amounts (18 to 30, 32,
  // 33, 35 and 36) start at "0" because an empty amount is refused by the import. Column 39, the
  // client id, stays empty unless a test sets it.
  QStringList v;
  for (int i = 0; i < 40; ++i) v << QString();
  v[0] = "JOHN SMITH";
  v[2] = "1 MAIN ST";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "62701";
  v[10] = "SSN";
  v[11] = "123456789";
  for (int i = 18; i <= 30; ++i) v[i] = "0";
  for (int i : {32, 33, 35, 36}) v[i] = "0";
  for (auto it = changes.begin(); it != changes.end(); ++it) v[it.key()] = it.value();
  QStringList quoted;
  // A text with a comma or a blank is quoted so that it stays one column: 1,200.00 goes out as
  // "1,200.00" and still counts as one. Quotes inside a text are not doubled, so a changed value
  // must not contain any.
  for (const QString& s : v) quoted << (s.contains(',') || s.contains(' ') ? '"' + s + '"' : s);
  return quoted.join(',');
}

// Fixture for the text, IRSTAX, backup and export tests. It adds to the shared client tables a
// helper that runs both import passes and one that writes raw bytes to a file in the test folder.
class MiscFilesTest : public MiscFixture {
 protected:
  // Checking pass and posting pass over the lines, as the window runs them.
  int Import(fvdb::Table& t, const QStringList& lines, const TTextPostOptions& o = {}) {
    // The checking pass throws on a bad line, so the posting pass below is not reached and the
    // table is left alone. Posting gets no lines of its own: it works from what the scan holds,
    // for the client id named here.
    const TTextScan scan = ScanTextImport(lines, MiscFileTables().TextImport, "ABC");
    return PostTextImport(context(t, "ABC"), MiscFileTables(), scan, o, nullptr, &importing);
  }
  // Writes the bytes unchanged: the file is not opened in text mode, so the line ends a test puts
  // in are the ones read back. The QFile closes when the function returns, so the content is on
  // disk before the caller uses the path.
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.file(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // Handed by address to the importers; the tests expect it to be false again after an import,
  // whether it succeeded or threw.
  bool importing = false;
};

// --- text import

TEST_F(MiscFilesTest, BadLinesAreReportedWithTheirNumberAndNothingIsWritten) {
  // One refused import for each case. The short line is made by cutting at commas, which works
  // because the default line has no comma inside a column: fields 0 to 38 remain, 39 of the 40.
  // The long line gets a trailing comma, which adds an empty column 41.
  struct Case {
    const char* what;
    QStringList lines;
    bool badFile;  // EBadImportFile rather than EBadImportData
    // Left empty where only the line number matters; the text is then not compared.
    QString message;
    // Counted from 1. It is 0 for a file refused as a whole and is not compared there.
    int record;
  } cases[] = {
      {"39 columns on line 1", {MiscLine().section(',', 0, 38)}, true, "Bad schema", 0},
      {"41 columns on line 3", {MiscLine(), MiscLine(), MiscLine() + ","}, false, "Bad schema", 3},
      {"TIN type in lower case",
       {MiscLine(), MiscLine({{10, "ssn"}})},
       false,
       "Unknown TIN Type \"ssn\"\r(SSN, EIN, or N/A required)",
       2},
      {"N/A with a TIN",
       {MiscLine({{10, "N/A"}})},
       false,
       "TIN Type \"N/A\" cannot be used with TIN \"123456789\"",
       1},
      {"EIN without a TIN",
       {MiscLine({{10, "EIN"}, {11, ""}})},
       false,
       "TIN Type \"EIN\" cannot be used with TIN \"\"",
       1},
      {"eight-digit TIN",
       {MiscLine({{11, "12345678"}})},
       false,
       "TIN Type \"SSN\" cannot be used with TIN \"12345678\"",
       1},
      // Values that would not convert: found by the checking pass, before anything is written.
      {"amount with a thousands separator",
       {MiscLine(), MiscLine({{24, "1,200.00"}})},
       false,
       "'1,200.00' is not a valid floating point value",
       2},
      {"empty amount", {MiscLine(), MiscLine(), MiscLine({{19, ""}})}, false, "", 3},
      {"currency sign", {MiscLine({{18, "$5"}})}, false, "", 1},
  };
  for (const Case& c : cases) {
    fvdb::Table& t = table("ABC");
    addReturn(t, "ABC", {{"TIN", "999999999"}, {"Name1", "KEPT"}});
    // Erasing is asked for on purpose: the KEPT return has to survive, which shows that a refused
    // import does not even get as far as emptying the table.
    TTextPostOptions erase;
    erase.EraseExisting = true;
    try {
      Import(t, c.lines, erase);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const EBadImportFile& e) {
      EXPECT_TRUE(c.badFile) << c.what;
      EXPECT_EQ(e.message(), c.message) << c.what;
    } catch (const EBadImportData& e) {
      EXPECT_FALSE(c.badFile) << c.what;
      if (!c.message.isEmpty()) {
        EXPECT_EQ(e.message(), c.message) << c.what;
      }
      EXPECT_EQ(e.record(), c.record) << c.what;
    }
    EXPECT_EQ(t.recordCount(), 1) << c.what;
    t.first();
    EXPECT_EQ(t.fieldByName("Name1").asString(), "KEPT") << c.what;
    EXPECT_FALSE(db.inTransaction());
    EXPECT_FALSE(importing);
    // Each case expects exactly one return in the table, so the KEPT return of this case must go
    // before the next one adds its own.
    t.emptyTable();
  }
}

// The first line fills columns with values that differ from one another, so a value landing in the
// wrong field shows up. The second changes just ZIP, TIN and CFSP, to see what is dropped without
// refusing the line.
TEST_F(MiscFilesTest, EveryColumnLandsInItsField) {
  fvdb::Table& t = table("ABC");
  // The ZIP in column 6 is to be split in two fields, 62701 and 1234, and the TIN in column 11 is
  // to lose its blanks. Column 17 holds a small x to show that the flag test is case-sensitive.
  QMap<int, QString> cols = {{1, "DBA NAME"}, {3, "SUITE 2"},   {6, "62701-1234"},   {7, "12"},
                             {8, "X"},        {9, "CITY LINE"}, {11, "123 45 6789"}, {12, "SMIT"},
                             {13, "ACC-1"},   {14, "WI"},       {15, "X"},           {16, "X"},
                             {17, "x"},       {18, "100.5"},    {24, "-7"},          {30, "3.25"},
                             {31, "WI"},      {32, "10"},       {33, "1.5"},         {34, "MN"},
                             {36, "2"},       {37, "X"},        {38, "a@b.example"}, {39, "ABC"}};
  ASSERT_EQ(Import(t, {MiscLine(cols), MiscLine({{6, "6270"}, {11, "111111111"}, {14, "TX"}})}), 2);
  t.first();
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  EXPECT_EQ(t.fieldByName("Name2").asString(), "DBA NAME");
  EXPECT_EQ(t.fieldByName("Street2").asString(), "SUITE 2");
  EXPECT_EQ(t.fieldByName("Zip").asString(), "62701");
  EXPECT_EQ(t.fieldByName("ZipExt").asString(), "1234");
  EXPECT_EQ(t.fieldByName("DeliveryPoint").asString(), "12");
  EXPECT_TRUE(t.fieldByName("Foreign").asBoolean());
  EXPECT_EQ(t.fieldByName("Street3").asString(), "CITY LINE");
  EXPECT_EQ(t.fieldByName("TIN").asString(), "123456789");  // stored without blanks
  EXPECT_EQ(t.fieldByName("NameControl").asString(), "SMIT");
  EXPECT_EQ(t.fieldByName("Account").asString(), "ACC-1");
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "WI");
  EXPECT_TRUE(t.fieldByName("DirectSalesIndicator").asBoolean());
  EXPECT_TRUE(t.fieldByName("SecondTINNotice").asBoolean());
  EXPECT_FALSE(t.fieldByName("FATCA").asBoolean());  // only "X" is true
  EXPECT_EQ(t.fieldByName("Rents").asCurrency(), MiscMoney("100.5"));
  EXPECT_EQ(t.fieldByName("Nonemployee").asCurrency(), MiscMoney("-7"));
  EXPECT_EQ(t.fieldByName("Box15b").asCurrency(), MiscMoney("3.25"));
  EXPECT_EQ(t.fieldByName("State1").asString(), "WI");
  EXPECT_EQ(t.fieldByName("State1Income").asCurrency(), MiscMoney("10"));
  EXPECT_EQ(t.fieldByName("State1IncomeTax").asCurrency(), MiscMoney("1.5"));
  EXPECT_EQ(t.fieldByName("State2").asString(), "MN");
  EXPECT_EQ(t.fieldByName("State2IncomeTax").asCurrency(), MiscMoney("2"));
  EXPECT_TRUE(t.fieldByName("Printed").asBoolean());
  EXPECT_EQ(t.fieldByName("Email").asString(), "a@b.example");
  // No column of the line asks for these three. An imported return has to come out with Summary
  // and Mag on and Void off.
  EXPECT_TRUE(t.fieldByName("Summary").asBoolean());
  EXPECT_TRUE(t.fieldByName("Mag").asBoolean());
  EXPECT_FALSE(t.fieldByName("Void").asBoolean());
  t.next();
  // A four-character ZIP is not taken; a state outside the combined program is not a CFSP.
  EXPECT_EQ(t.fieldByName("Zip").asString(), "");
  EXPECT_EQ(t.fieldByName("ZipExt").asString(), "");
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "");
}

// Six lines come down to four returns. The three with TIN 111223333 become one, the one with
// 555555555 is added to the return on file, and the two without a TIN stay apart. The first line
// writes its TIN with blanks, so matching has to be done on the number without them.
TEST_F(MiscFilesTest, RollupSumsTheAmountsOfOneTin) {
  fvdb::Table& t = table("ABC");
  addReturn(t, "ABC",
            {{"TINType", "SSN"}, {"TIN", "555555555"}, {"Name1", "ON FILE"}, {"Rents", "1"}});
  const QStringList lines = {
      MiscLine({{0, "FIRST"}, {11, "111 22 3333"}, {18, "10"}, {38, "one@x.example"}}),
      MiscLine({{0, "SECOND"}, {11, "111223333"}, {18, "2.5"}, {24, "4"}}),
      MiscLine({{0, "THIRD"}, {11, "111223333"}, {18, "0.25"}, {38, "three@x.example"}}),
      MiscLine({{0, "CHANGED"}, {11, "555555555"}, {18, "5"}}),
      MiscLine({{0, "NO TIN"}, {10, "N/A"}, {11, ""}, {18, "1"}}),
      MiscLine({{0, "NO TIN"}, {10, "N/A"}, {11, ""}, {18, "1"}}),
  };
  TTextPostOptions rollup;
  rollup.Rollup = true;
  // The result counts the lines taken, not the returns they made: 6 lines, though the table ends
  // with 4 records.
  EXPECT_EQ(Import(t, lines, rollup), 6);
  // The table has to be on this index when the import returns, whatever the roll-up used to find a
  // TIN.
  EXPECT_EQ(t.indexName(), "IX_DEFAULT");
  ASSERT_EQ(t.recordCount(), 4);  // the two without a TIN are never rolled up
  ASSERT_TRUE(t.locate("TIN", {"111223333"}));
  // The name stays that of the first line, while the email below is the one from the third: a
  // later email replaces an earlier one, and the second line, which has none, does not blank it in
  // the end.
  EXPECT_EQ(t.fieldByName("Name1").asString(), "FIRST");
  // 10 + 2.5 + 0.25 from the three lines; only the second line has a Nonemployee amount, so that
  // sum is 4.
  EXPECT_EQ(t.fieldByName("Rents").asCurrency(), MiscMoney("12.75"));
  EXPECT_EQ(t.fieldByName("Nonemployee").asCurrency(), MiscMoney("4"));
  EXPECT_EQ(t.fieldByName("Email").asString(), "three@x.example");
  ASSERT_TRUE(t.locate("TIN", {"555555555"}));
  EXPECT_EQ(t.fieldByName("Name1").asString(), "ON FILE");
  // The 1 on file plus the 5 of the line. The name on file is kept as well, not replaced by
  // CHANGED.
  EXPECT_EQ(t.fieldByName("Rents").asCurrency(), MiscMoney("6"));

  // Appending instead: every line is a return of its own.
  fvdb::Table& x = table("XYZ");
  // Scanned again because the scan is made for one client id, here XYZ instead of ABC.
  const TTextScan scan = ScanTextImport(lines, MiscFileTables().TextImport, "XYZ");
  EXPECT_EQ(PostTextImport(context(x, "XYZ"), MiscFileTables(), scan, {}), 6);
  EXPECT_EQ(x.recordCount(), 6);
}

// The lines are all good, so the checking pass lets them through and the failure comes while
// posting. By then the old returns are erased and two new ones posted, and all of that has to be
// undone together.
TEST_F(MiscFilesTest, AFailureMidImportKeepsNothingAndUndoesTheErase) {
  fvdb::Table& t = table("ABC");
  addReturn(t, "ABC", {{"TIN", "999999999"}, {"Name1", "KEPT"}});
  addReturn(t, "ABC", {{"TIN", "888888888"}, {"Name1", "KEPT TOO"}});
  int posts = 0;
  // Lets two posts through and refuses the third. The import has to turn this database error into
  // EBadImportData with the number of the line it was posting, 3.
  t.beforePost = [&](fvdb::Dataset&) {
    if (++posts == 3) throw fvdb::DbError(-8, "refused");
  };
  TTextPostOptions erase;
  erase.EraseExisting = true;
  const QStringList lines = {MiscLine(), MiscLine(), MiscLine(), MiscLine()};
  try {
    Import(t, lines, erase);
    ADD_FAILURE() << "no error";
  } catch (const EBadImportData& e) {
    EXPECT_EQ(e.record(), 3);
  }
  // The hook refers to the local counter, and the table outlives this test body, so it has to be
  // taken off again.
  t.beforePost = nullptr;
  EXPECT_FALSE(db.inTransaction());
  // The import must also give the table's controls back on the way out through an exception;
  // otherwise a window on the table would stay frozen.
  EXPECT_FALSE(t.controlsDisabled());
  ASSERT_EQ(t.recordCount(), 2);
  EXPECT_TRUE(t.locate("Name1", {"KEPT TOO"}));

  // A cancel part-way keeps nothing either.
  fvtest::CancelAfter cancel(2);
  // The scan is made outside the expectation, so that only the posting pass can be the source of
  // the SilentAbort.
  const TTextScan scan = ScanTextImport(lines, MiscFileTables().TextImport, "ABC");
  EXPECT_THROW(PostTextImport(context(t, "ABC"), MiscFileTables(), scan, erase, &cancel),
               fvui::SilentAbort);
  EXPECT_EQ(t.recordCount(), 2);
}

TEST_F(MiscFilesTest, UnixAndOldMacLineEndsLoseNoRecord) {
  // Three records with each kind of line end. The LF file has no end after its last line and the
  // other two have one, so a final line end must neither lose a record nor add an empty fourth.
  struct Case {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"LF", (MiscLine({{0, "A"}}) + "\n" + MiscLine({{0, "B"}}) + "\n" +
              MiscLine({{0, "C"}, {39, "XYZ"}}))
                 .toLatin1()},
      {"CR LF", (MiscLine({{0, "A"}}) + "\r\n" + MiscLine({{0, "B"}}) + "\r\n" +
                 MiscLine({{0, "C"}, {39, "XYZ"}}) + "\r\n")
                    .toLatin1()},
      {"CR", (MiscLine({{0, "A"}}) + "\r" + MiscLine({{0, "B"}}) + "\r" +
              MiscLine({{0, "C"}, {39, "XYZ"}}) + "\r")
                 .toLatin1()},
  };
  for (const Case& c : cases) {
    const QString path = WriteFile("import.txt", c.bytes);
    const TTextScan scan = ScanTextImport(ReadTextLines(path), MiscFileTables().TextImport, "ABC");
    EXPECT_EQ(scan.RecordCount, 3) << c.what;
    // The only id in the file is XYZ, which is not the active client ABC. So no line counts for
    // the client, although the file does carry client ids.
    EXPECT_EQ(scan.ClientCount, 0) << c.what;
    EXPECT_TRUE(scan.AnyClientId) << c.what;
    fvdb::Table& t = table("ABC");
    TTextPostOptions erase;
    // The second and third case find the three returns of the case before in the table; without
    // erasing, the count below would grow to 6 and 9.
    erase.EraseExisting = true;
    // The XYZ line is posted too: without OnlyActiveClient the id in column 39 does not keep a
    // line out.
    EXPECT_EQ(PostTextImport(context(t, "ABC"), MiscFileTables(), scan, erase), 3) << c.what;
    EXPECT_EQ(t.recordCount(), 3) << c.what;
    EXPECT_TRUE(t.locate("Name1", {"C"})) << c.what;
  }
  EXPECT_THROW(ReadTextLines(dir.file("missing.txt")), EBadImportFile);
}

// An empty or blank line has the wrong number of columns: as the first line the file is no
// import file of the form, later it is "Bad schema" on its own line number; a line of the
// wrong length after it is never reached.
TEST_F(MiscFilesTest, EmptyAndBlankLinesRefuseTheFile) {
  struct Case {
    const char* what;
    QByteArray bytes;
    int record;  // 0: not an import file
  } cases[] = {
      {"an empty first line", ("\r\n" + MiscLine() + "\r\n").toLatin1(), 0},
      {"a blank first line", ("   \n" + MiscLine()).toLatin1(), 0},
      {"an empty line 2", (MiscLine() + "\n\n" + MiscLine() + ",").toLatin1(), 2},
      {"a blank line 3", (MiscLine() + "\r\n" + MiscLine() + "\r\n   \r\n" + MiscLine()).toLatin1(),
       3},
      {"an empty last line", (MiscLine() + "\r\n" + MiscLine() + "\r\n\r\n").toLatin1(), 3},
      {"an empty line between CRs", (MiscLine() + "\r\r" + MiscLine()).toLatin1(), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = WriteFile("import.txt", c.bytes);
    try {
      // Only the checking pass is run, since the refusal has to come from there and no table is
      // needed for it.
      ScanTextImport(ReadTextLines(path), MiscFileTables().TextImport, "ABC");
      ADD_FAILURE() << "no error";
    } catch (const EBadImportFile&) {
      EXPECT_EQ(c.record, 0);
    } catch (const EBadImportData& e) {
      EXPECT_EQ(e.record(), c.record);
      EXPECT_EQ(e.message(), "Bad schema");
    }
  }
}

TEST_F(MiscFilesTest, FilteringTakesOnlyTheActiveClientsLines) {
  fvdb::Table& t = table("ABC");
  // The first id has blanks around it and is in small letters, yet has to match ABC. A line
  // without any id is not taken for the active client's, which leaves 1 of the 3.
  const QStringList lines = {MiscLine({{0, "MINE"}, {39, " abc "}}),
                             MiscLine({{0, "OTHER"}, {39, "XYZ"}}), MiscLine({{0, "NONE"}})};
  const TTextScan scan = ScanTextImport(lines, MiscFileTables().TextImport, "ABC");
  EXPECT_EQ(scan.ClientCount, 1);
  TTextPostOptions only;
  only.OnlyActiveClient = true;
  EXPECT_EQ(PostTextImport(context(t, "ABC"), MiscFileTables(), scan, only), 1);
  t.first();
  EXPECT_EQ(t.fieldByName("Name1").asString(), "MINE");
}

// --- IRSTAX import

using FirePayee = firefixture::Payee;

// Writes one payer group of 1099-MISC with the FIRE writer; returns the file.
QString WriteMiscFire(const QString& folder, const QString& payerTin,
                      const QList<FirePayee>& payees, const QString& year = "2015") {
  TMagForm w("1099-MISC");
  // The callback runs for each payee while the file is written and replaces the form's own values.
  // The flags are derived from the payee: the TIN notice from 222334444, direct sales from
  // 111223333, and FATCA goes with a foreign address. The import tests rely on these rules.
  return firefixture::WriteFire(w, folder, "1099-MISC", payerTin, payees, year,
                                [&w](TMagBase&, const FirePayee& e) {
                                  w.Values = {{"SecondTINNotice", e.tin == "222334444"},
                                              {"FATCAFilingRequirement", e.foreign},
                                              {"DirectSales", e.tin == "111223333"}};
                                });
}

// Amounts are keyed by their place in the record: as the import test shows, 0 comes back as Rents,
// 3 as Federal, 6 as Nonemployee and 9 as CropInsurance. The last three values are the state, its
// combined program code (0 for none) and the state tax. The four payees cover code with tax, code
// without tax, foreign, and tax without code.
const QList<FirePayee> kFirePayees = {
    {"Sean OBrien", "111223333", "SSN", {{0, 1500.25}, {6, 600}}, false, "WI", 55, 25.5},
    {"Smith and Co", "222334444", "EIN", {{6, 2000.99}}, false, "CA", 6, 0},
    {"Dupont Luc", "444556666", "SSN", {{3, 75}}, true, "", 0, 0},
    {"Lee Ann", "555667777", "SSN", {{9, 10}}, false, "TX", 0, 3},
};

TEST_F(MiscFilesTest, FireFileWrittenThenImportedGivesBackTheReturns) {
  const QString file = WriteMiscFire(dir.path(), "123456789", kFirePayees);
  ASSERT_FALSE(file.isEmpty());
  const QVector<QByteArray> records = ReadFireRecords(file);
  // The dash in the filer's TIN must not matter: the file was written with 123456789. The TIN of
  // another filer, tried below, finds no payees.
  const TFireCount count = CountFireRecords(records, MiscFileTables(), "12-3456789");
  EXPECT_EQ(count.Payers, 1);
  EXPECT_EQ(count.Payees, 4);
  EXPECT_EQ(CountFireRecords(records, MiscFileTables(), "987654321").Payees, 0);

  fvdb::Table& t = table("ABC");
  TFireImportOptions o;
  o.ClientTin = "123456789";
  o.IncludePayments = true;
  EXPECT_EQ(ImportFireRecords(context(t, "ABC"), MiscFileTables(), records, o, nullptr, &importing),
            4);
  EXPECT_FALSE(importing);
  ASSERT_EQ(t.recordCount(), 4);
  t.first();
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  // The name went in as mixed case and comes back in capitals.
  EXPECT_EQ(t.fieldByName("Name1").asString(), "SEAN OBRIEN");
  EXPECT_EQ(t.fieldByName("TIN").asString(), "111223333");
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  // The account and address are not part of kFirePayees; firefixture::WriteFire supplies them.
  EXPECT_EQ(t.fieldByName("Account").asString(), "ACCT-111223333");
  EXPECT_EQ(t.fieldByName("Street").asString(), "5 ELM ST");
  EXPECT_EQ(t.fieldByName("City").asString(), "PEORIA");
  EXPECT_EQ(t.fieldByName("State").asString(), "WI");
  EXPECT_EQ(t.fieldByName("Zip").asString(), "61602");
  EXPECT_EQ(t.fieldByName("ZipExt").asString(), "1234");
  EXPECT_EQ(t.fieldByName("Rents").asCurrency(), MiscMoney("1500.25"));
  EXPECT_EQ(t.fieldByName("Nonemployee").asCurrency(), MiscMoney("600"));
  EXPECT_EQ(t.fieldByName("State1IncomeTax").asCurrency(), MiscMoney("25.5"));
  EXPECT_TRUE(t.fieldByName("DirectSalesIndicator").asBoolean());
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "WI");  // code 55 back to its state
  EXPECT_EQ(t.fieldByName("State1").asString(), "WI");
  t.next();
  EXPECT_EQ(t.fieldByName("TINType").asString(), "EIN");
  EXPECT_EQ(t.fieldByName("Nonemployee").asCurrency(), MiscMoney("2000.99"));
  EXPECT_TRUE(t.fieldByName("SecondTINNotice").asBoolean());
  EXPECT_EQ(t.fieldByName("State1").asString(), "");  // no state tax
  t.next();
  EXPECT_TRUE(t.fieldByName("Foreign").asBoolean());
  EXPECT_TRUE(t.fieldByName("FATCA").asBoolean());
  // A foreign address has its city, province, postal code and country together in Street3, and
  // City stays empty.
  EXPECT_EQ(t.fieldByName("Street3").asString(), "TORONTO ON M5V 2T6 CANADA");
  EXPECT_EQ(t.fieldByName("City").asString(), "");
  EXPECT_EQ(t.fieldByName("Federal").asCurrency(), MiscMoney("75"));
  t.next();
  EXPECT_EQ(t.fieldByName("CropInsurance").asCurrency(), MiscMoney("10"));
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "");
  EXPECT_EQ(t.fieldByName("State1").asString(), "TX");  // state tax without a code

  // Without payment information: names and flags, no amounts.
  fvdb::Table& x = table("XYZ");
  // The same records and filer TIN are used again, into another client's table, so only this
  // option can account for the differences.
  o.IncludePayments = false;
  EXPECT_EQ(ImportFireRecords(context(x, "XYZ"), MiscFileTables(), records, o), 4);
  x.first();
  EXPECT_EQ(x.fieldByName("Rents").asCurrency(), Currency());
  // This payee has the direct sales flag in the file and got it in the first import. The flag
  // counts as payment information, while the CFSP state below does not and is still filled.
  EXPECT_FALSE(x.fieldByName("DirectSalesIndicator").asBoolean());
  EXPECT_EQ(x.fieldByName("CFSP").asString(), "WI");
  EXPECT_EQ(FireNothingToImportText("IRSTAX", "1099-MISC"),
            "File specification\r\rIRSTAX\r\rdoes not contain any 1099-MISC returns for this "
            "filer");
}

TEST_F(MiscFilesTest, FireRecordsSurviveUnixLineEndsAndBlankLines) {
  const QString file = WriteMiscFire(dir.path(), "123456789", kFirePayees);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray crlf = f.readAll();
  f.close();
  QByteArray lf = crlf;
  lf.replace("\r\n", "\n");
  QByteArray blank = crlf;
  // Puts an empty line before each payee record, which the reader has to skip rather than return
  // as a record.
  blank.replace("\r\nB", "\r\n\r\nB");
  QByteArray noEnds = crlf;
  // The records are 748 characters plus CR LF. Two blanks in place of the line end keep the length
  // at 750, so the reader has to cut by length alone.
  noEnds.replace("\r\n", "  ");  // fixed 750-character records without line ends
  QByteArray wide = crlf;
  wide.replace("\r\n", "  \r\n");  // 750-character records, each followed by CR LF
  // Read before the loop writes its variants into the same folder, so the comparison is against
  // the records as the writer made them.
  const QVector<QByteArray> original = ReadFireRecords(file);
  ASSERT_EQ(original.size(), 10);  // T A 4xB C 2xK F
  for (const QByteArray& bytes : {lf, blank, noEnds, wide}) {
    const QString path = WriteFile("IRSTAX.TXT", bytes);
    const QVector<QByteArray> records = ReadFireRecords(path);
    ASSERT_EQ(records.size(), original.size());
    // Records cut or padded to 750 characters may still hold the two filler blanks, so only the
    // first 748 characters are compared.
    for (qsizetype i = 0; i < records.size(); ++i)
      EXPECT_EQ(records.at(i).left(748), original.at(i)) << i;
    EXPECT_EQ(CountFireRecords(records, MiscFileTables(), "123456789").Payees, 4);
  }
}

TEST_F(MiscFilesTest, FirePayersOfOtherYearsFormsAndClientsAreLeftOut) {
  const QString other = dir.file("other");
  QDir().mkpath(other);
  // Same filer and payees as in the round trip, with only the year changed from 2015, so the year
  // alone must be what leaves the payer out.
  const QString y2013 = WriteMiscFire(other, "123456789", kFirePayees, "2013");
  const QVector<QByteArray> records = ReadFireRecords(y2013);
  EXPECT_EQ(CountFireRecords(records, MiscFileTables(), "123456789").Payers, 0);
  fvtest::ReturnValues none;
  fvdb::Table& t = table("ABC");
  TFireImportOptions o;
  o.ClientTin = "123456789";
  // Nothing to import is a result of 0, not an exception, and the table stays empty.
  EXPECT_EQ(ImportFireRecords(context(t, "ABC"), MiscFileTables(), records, o), 0);
  EXPECT_EQ(t.recordCount(), 0);
}

// --- roll forward

class MiscRollForwardTest : public MiscFilesTest {
 protected:
  // Sets up last year's database beside this year's, with one ordinary return that has nearly
  // everything filled, one void, and one with a CFSP state that is no longer accepted. The base
  // class goes first because the folder comes from it.
  void SetUp() override {
    MiscFilesTest::SetUp();
    prior.setFileName(dir.file("VO2014.abs"));
    prior.connect();
    ASSERT_TRUE(CreateFormTable(prior, "T00A", "ABC"));
    priorTable = std::make_unique<fvdb::Table>(prior);
    // The table name is the form's table code followed by the client id, the two names passed to
    // CreateFormTable.
    priorTable->setTableName("T00AABC");
    priorTable->open();
    addReturn(*priorTable, "ABC",
              {{"TINType", "SSN"},
               {"TIN", "111223333"},
               {"Name1", "CARRIED"},
               {"Street", "1 MAIN"},
               {"CFSP", "WI"},
               {"BulkTinResult", "0"},
               {"Rents", "100"},
               {"State1", "WI"},
               {"State1IncomeTax", "4"},
               {"Printed", true},
               {"CorrectedG", true},
               {"FATCA", true},
               {"Notes", "note"},
               {"W9Date", QDate(2014, 5, 6)}});
    addReturn(*priorTable, "ABC", {{"TIN", "222334444"}, {"Name1", "VOIDED"}, {"Void", true}});
    addReturn(*priorTable, "ABC",
              {{"TIN", "333445555"}, {"Name1", "OLD CFSP"}, {"CFSP", "TX"}, {"Rents", "1"}});
  }
  // Undoes SetUp in reverse: the table has to go before its database is disconnected, and both
  // before the base class takes down what they stand on.
  void TearDown() override {
    priorTable.reset();
    prior.disconnect();
    MiscFilesTest::TearDown();
  }
  // Declared before priorTable, so that it is destroyed after it.
  fvdb::Database prior;
  std::unique_ptr<fvdb::Table> priorTable;
};

TEST_F(MiscRollForwardTest, DefaultsCarryThePayeeDataWithFreshAmounts) {
  fvdb::Table& t = table("ABC");
  // A return already in this year's table has to stay, which is why 2 imported returns make 3
  // records.
  addReturn(t, "ABC", {{"TIN", "999999999"}, {"Name1", "THIS YEAR"}});
  const TRollForwardCounts counts =
      RollForwardReturns(context(t, "ABC"), MiscFileTables(), *priorTable, {}, nullptr, &importing);
  // CARRIED and OLD CFSP come over; the void is left out by the default options and counted as
  // excluded.
  EXPECT_EQ(counts.Imported, 2);
  EXPECT_EQ(counts.Excluded, 1);
  EXPECT_FALSE(importing);
  ASSERT_EQ(t.recordCount(), 3);
  ASSERT_TRUE(t.locate("TIN", {"111223333"}));
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  // Numbering goes on after the return already there, so the first one brought in is 2.
  EXPECT_EQ(t.fieldByName("Counter").asInteger(), 2);
  EXPECT_EQ(t.fieldByName("Name1").asString(), "CARRIED");
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "WI");
  EXPECT_EQ(t.fieldByName("BulkTinResult").asString(), "0");
  EXPECT_EQ(t.fieldByName("W9Date").asDate(), QDate(2014, 5, 6));
  EXPECT_EQ(t.fieldByName("Notes").asString(), "note");
  // From here on these are values of last year that the default options do not bring along,
  // although the prior return has them filled.
  EXPECT_EQ(t.fieldByName("Rents").asCurrency(), Currency());
  EXPECT_EQ(t.fieldByName("State1").asString(), "");
  EXPECT_FALSE(t.fieldByName("Printed").asBoolean());
  EXPECT_FALSE(t.fieldByName("CorrectedG").asBoolean());
  EXPECT_FALSE(t.fieldByName("FATCA").asBoolean());  // never copied
  ASSERT_TRUE(t.locate("TIN", {"333445555"}));
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "");  // no longer a program state
  EXPECT_FALSE(t.locate("Name1", {"VOIDED"}));
}

TEST_F(MiscRollForwardTest, OptionsBringAmountsAndVoidsAndDropNotes) {
  fvdb::Table& t = table("ABC");
  // Each option is set against what the defaults did in the test before: voids come in, amounts
  // and the printed and corrected marks are kept, and the notes are dropped.
  TRollForwardOptions o;
  o.ExcludeVoids = false;
  o.InitializeNewYear = false;
  o.EraseNotes = true;
  const TRollForwardCounts counts =
      RollForwardReturns(context(t, "ABC"), MiscFileTables(), *priorTable, o);
  EXPECT_EQ(counts.Imported, 3);
  EXPECT_EQ(counts.Excluded, 0);
  ASSERT_TRUE(t.locate("TIN", {"111223333"}));
  EXPECT_EQ(t.fieldByName("Rents").asCurrency(), MiscMoney("100"));
  EXPECT_EQ(t.fieldByName("State1").asString(), "WI");
  EXPECT_EQ(t.fieldByName("State1IncomeTax").asCurrency(), MiscMoney("4"));
  EXPECT_TRUE(t.fieldByName("Printed").asBoolean());
  EXPECT_TRUE(t.fieldByName("CorrectedG").asBoolean());
  EXPECT_EQ(t.fieldByName("Notes").asString(), "");
  EXPECT_TRUE(t.locate("Name1", {"VOIDED"}));
  EXPECT_FALSE(t.fieldByName("Void").asBoolean());  // a fresh return

  // A second run adds every return again.
  EXPECT_EQ(RollForwardReturns(context(t, "ABC"), MiscFileTables(), *priorTable, o).Imported, 3);
  // Nothing is matched by TIN, so 3 returns twice make 6.
  EXPECT_EQ(t.recordCount(), 6);
}

TEST_F(MiscRollForwardTest, RefusedReturnsAreExcludedAndCancelKeepsNothing) {
  fvdb::Table& t = table("ABC");
  // Refuses one return by name. Unlike in the text import, this does not stop the run: the return
  // is counted as excluded and the others go on.
  t.beforePost = [](fvdb::Dataset& ds) {
    if (ds.fieldByName("Name1").asString() == "CARRIED") throw fvdb::DbError(-8, "refused");
  };
  const TRollForwardCounts counts =
      RollForwardReturns(context(t, "ABC"), MiscFileTables(), *priorTable, {});
  t.beforePost = nullptr;
  EXPECT_EQ(counts.Imported, 1);
  // The void and the refused return.
  EXPECT_EQ(counts.Excluded, 2);
  EXPECT_EQ(t.recordCount(), 1);

  fvtest::CancelAfter cancel(2);
  EXPECT_THROW(RollForwardReturns(context(t, "ABC"), MiscFileTables(), *priorTable, {}, &cancel),
               fvui::SilentAbort);
  // This is the return from the first run; those posted before the cancel are gone.
  EXPECT_EQ(t.recordCount(), 1);
  EXPECT_FALSE(db.inTransaction());
}

// --- backup, restore and export

TEST_F(MiscFilesTest, BackupThenRestoreGivesBackTheSameReturns) {
  fvdb::Table& source = sampleReturns();
  // A name holding a line break would be refused by the restore (the bad-input tests).
  ASSERT_TRUE(source.locate("Name2", {"LINE\nBREAK"}));
  // Replaces the line break by a blank, so that the backup holds only text the restore accepts.
  source.edit();
  source.fieldByName("Name2").setAsString("LINE BREAK");
  source.post();
  const QString file = dir.file(taxfiles::BackupFileName("FV2015_ABC_", "1099-MISC", "00A"));
  EXPECT_EQ(taxfiles::WriteBackupFile(context(source, "ABC"), file, taxfiles::BackupFields(source))
                .Written,
            3);
  fvdb::Table& target = table("XYZ");
  // Put there to be erased: with the last argument true, the restore replaces the client's
  // returns, so the count is 3 and not 4.
  addReturn(target, "XYZ", {{"TIN", "999999999"}, {"Name1", "ERASED"}});
  EXPECT_EQ(taxfiles::RestoreBackupFile(context(target, "XYZ"), file, true), 3);
  ASSERT_EQ(target.recordCount(), 3);
  EXPECT_FALSE(target.locate("Name1", {"ERASED"}));
  for (source.first(); !source.eof(); source.next()) {
    // Voids are passed over, since the restored table is not expected to hold them.
    if (source.fieldByName("Void").asBoolean()) continue;
    const QString name = source.fieldByName("Name1").asString();
    ASSERT_TRUE(target.locate("Name1", {name})) << name.toStdString();
    EXPECT_EQ(target.fieldByName("Printed").asBoolean(), source.fieldByName("Printed").asBoolean());
    // Texts are compared with the source trimmed, because blanks around a text do not survive the
    // trip.
    for (const char* field : {"TINType", "TIN", "Street2", "Name2", "Notes"})
      EXPECT_EQ(target.fieldByName(field).asString(),
                source.fieldByName(field).asString().trimmed())
          << field;
    for (const char* field : {"Rents", "Nonemployee"})
      EXPECT_EQ(target.fieldByName(field).asCurrency(), source.fieldByName(field).asCurrency())
          << field;
    // The returns belong to the client they are restored for, not to ABC, from which they were
    // backed up.
    EXPECT_EQ(target.fieldByName("Id").asString(), "XYZ");
  }
}

TEST_F(MiscFilesTest, ExportOffersTheFormsFieldsAndQuotesWhatMustBe) {
  fvdb::Table& t = sampleReturns();
  // The name and address fields are chosen from the start and the other fields are on offer; TIN
  // and Notes must not be offered as ordinary columns.
  const TExportChoice choice = ExportChoiceOf(t, MiscFileTables());
  EXPECT_EQ(choice.Selected,
            QStringList({"Name1", "Name2", "Street", "Street2", "Foreign", "Street3", "Apartment",
                         "City", "State", "Zip", "ZipExt", "DeliveryPoint"}));
  EXPECT_FALSE(choice.Available.contains("TIN"));
  EXPECT_FALSE(choice.Available.contains("Notes"));
  EXPECT_TRUE(choice.Available.contains("Rents"));
  // In the table's field order.
  EXPECT_LT(choice.Available.indexOf("FATCA"), choice.Available.indexOf("Rents"));
  EXPECT_LT(choice.Available.indexOf("Rents"), choice.Available.indexOf("State1"));
  for (const QString& f : MiscFileTables().ExportOffered)
    if (f != "TaxpayerID") {  // a calculated field of the window
      EXPECT_TRUE(t.findField(f)) << f.toStdString();
    }

  const QString file = dir.file("export.csv");
  taxfiles::WriteExportFile(context(t, "ABC"), file, {"Name1", "Street2", "Rents"}, true, {});
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Compared as raw bytes, so the CR LF ends count too. ClientID and FormID follow the chosen
  // columns. Texts with a blank or comma are quoted and inner quotes doubled, so A,"B" becomes
  // "A,""B""", while an empty text stays bare and 1234.50 is written as 1234.5.
  EXPECT_EQ(f.readAll(),
            "Name1,Street2,Rents,ClientID,FormID\r\n"
            "\"SMITH, JOHN\",,1234.5,ABC,1099-MISC\r\n"
            "\"lower case\",\"A,\"\"B\"\"\",10,ABC,1099-MISC\r\n"
            "\"PRINTED ONE\",,5,ABC,1099-MISC\r\n");
}

// The import, roll forward and export tables name fields as plain strings, which the compiler
// cannot check. A real table is created here and each name looked up in it, so a misspelt or
// renamed field fails in this test and not during an import.
TEST(MiscFileTablesTest, EveryNamedFieldIsAColumnOfTheTable) {
  fvtest::TestDir dir;
  fvdb::Database db;
  db.setFileName(dir.file("FV2015.abs"));
  db.connect();
  ASSERT_TRUE(CreateFormTable(db, "T00A", "ABC"));
  fvdb::Table t(db);
  t.setTableName("T00AABC");
  t.open();
  const TFormFileTables& m = MiscFileTables();
  QStringList named;
  for (const TTextColumn& c : m.TextImport.Columns) named << c.Field << c.Field2;
  for (const TFireColumn& c : m.FireImport.Columns) named << c.Field;
  named << m.RollAlways << m.RollNewYear << m.ExportChosen << m.FireImport.StateTaxField;
  // PayerState names and TaxpayerID are left out of the lookup, as they are not expected to be
  // columns of the table.
  for (const QString& f : m.PrintAndMailFields)
    if (!f.startsWith("PayerState") && f != "TaxpayerID") named << f;
  // Names can be empty, for instance Field2 of a text column that fills one field only.
  for (const QString& f : named)
    if (!f.isEmpty()) {
      EXPECT_TRUE(t.findField(f)) << f.toStdString();
    }
  // Every text column but the client id, once.
  QSet<int> cols;
  for (const TTextColumn& c : m.TextImport.Columns) cols.insert(c.Column);
  // The set counts different column numbers, so a column listed twice does not hide one that is
  // missing: with 40 columns, 39 must be there.
  EXPECT_EQ(cols.size(), m.TextImport.ColumnCount - 1);
  t.close();
  db.disconnect();
}

}  // namespace
