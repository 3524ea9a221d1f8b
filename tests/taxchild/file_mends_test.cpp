// The file services of every form window where they must hold for each form alike: a text import
// refuses a bad amount, date or number in its checking pass (nothing written, the erase undone),
// the IRSTAX import reads a blank date as no date, copied and restored returns get a new RGuid
// and Bulk TIN id, backup dates do not follow the locale, and an erasing restore counts the void
// returns it would lose and refuses a file without TINs.
#include <gtest/gtest.h>

#include <QLocale>
#include <QSet>

#include "platform/ui/ScriptedPrompter.h"
#include "taxchild/FormFiles.h"
#include "taxchild/FormImports.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/ReturnIdentity.h"
#include "taxchild/ReturnImport.h"
#include "tests/taxchild/misc_fixture.h"

namespace filemends {
namespace {

using fvtest::MiscFixture;

// A small text-import table over the 1099-MISC return table: name, TIN type, TIN, an amount
// added, a date, a whole number, then the client id.
fvfiles::TFormFileTables MendTables() {
  fvfiles::TFormFileTables t;
  t.ClassName = "TfvMendTest";
  t.FormName = "1099-MISC";
  t.TypeOfReturn = "A";
  t.TablePrefix = "T00A";
  // Seven cells are counted but six are mapped, since the last one, the client id, has no entry in
  // Columns. Column numbers start at 0, so TinTypeColumn and TinColumn must agree with entries 1
  // and 2 below. MendLine has to build its lines in this same order.
  t.TextImport.ColumnCount = 7;
  t.TextImport.CheckTinType = true;
  t.TextImport.TinTypeColumn = 1;
  t.TextImport.TinColumn = 2;
  t.TextImport.Columns = {{0, "Name1"},
                          {1, "TINType"},
                          {2, "TIN"},
                          {3, "Rents", fvfiles::TTextRule::Added},
                          {4, "B1Date", fvfiles::TTextRule::Date},
                          {5, "BulkTinId", fvfiles::TTextRule::Integer}};
  // The start is a 1-based position, as in FireRecord: 689 with length 8 covers positions 689 to
  // 696.
  t.FireImport.Columns = {{"B1Date", 689, 8, fvfiles::TFireRule::Date8}};
  return t;
}

QString MendLine(const QString& amount, const QString& date, const QString& number) {
  // The three texts go in unquoted, so a comma in one of them would shift the later cells and
  // break the count of seven. An empty text still leaves its cell in place.
  return QStringLiteral("JOHN,SSN,123456789,%1,%2,%3,ABC").arg(amount, date, number);
}

// Only the scan runs here, so no table is needed. A refusal is recognised by the exception, its
// record number and, where the case gives one, its text.
TEST_F(MiscFixture, TextImportRefusesBadValuesInTheCheckingPass) {
  struct Case {
    const char* what;
    QStringList lines;
    int record;  // 0: no error
    // Empty: the text is not compared, as for "JANUARY". The date message shows the value with
    // slashes, so 02302015 is reported as 02/30/2015.
    QString message;
  } cases[] = {
      {"good values", {MendLine("1.5", "12312015", "7"), MendLine("2", "123115", "")}, 0, ""},
      {"blank date", {MendLine("1", "", "")}, 0, ""},
      {"letter in an amount",
       {MendLine("1", "", ""), MendLine("1O", "", "")},
       2,
       "'1O' is not a valid floating point value"},
      {"no such day", {MendLine("1", "02302015", "")}, 1, "'02/30/2015' is not a valid date"},
      {"date of words", {MendLine("1", "", ""), MendLine("1", "JANUARY", "")}, 2, ""},
      {"number with a letter (left alone)", {MendLine("1", "", "4x")}, 0, ""},
      {"bad amount after a bad number",
       {MendLine("1", "", "4x"), MendLine("1", "", ""), MendLine("-", "", "")},
       3,
       "'-' is not a valid floating point value"},
  };
  const fvfiles::TFormFileTables tables = MendTables();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      const fvfiles::TTextScan scan = fvfiles::ScanTextImport(c.lines, tables.TextImport, "ABC");
      // Reached when the scan did not throw, so a case that expects an error fails here with its
      // nonzero record number.
      EXPECT_EQ(c.record, 0) << "no error in the checking pass";
      EXPECT_EQ(scan.RecordCount, c.lines.size());
    } catch (const EBadImportData& e) {
      EXPECT_EQ(e.record(), c.record);
      if (!c.message.isEmpty()) {
        EXPECT_EQ(e.message(), c.message);
      }
    }
  }
}

// The form of an amount column: an optional sign, digits with at most one point, at least one
// digit; blanks around it are allowed. Anything else is refused with the text as written.
TEST_F(MiscFixture, TextImportAmountsTakeOnlyAPlainDecimalNumber) {
  const fvfiles::TFormFileTables tables = MendTables();
  // These cover the edges of the rule: a point with digits on one side only, either sign, leading
  // zeros and outer blanks.
  const char* accepted[] = {"12", "12.", "12.50", ".5", "+1", "-1.25", " 3 ", "007", "0"};
  for (const char* text : accepted) {
    SCOPED_TRACE(text);
    EXPECT_NO_THROW(fvfiles::ScanTextImport({MendLine(text, "", "")}, tables.TextImport, "ABC"));
  }
  const char* refused[] = {"",     ".",   "+",  "-",     "+-1", "1.2.3", "1e5",
                           "1 000", "1-", "$5", "0x1F", "1.5.", "..5",  "5+"};
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    try {
      // The good line in front makes the expected record 2, which shows that the error carries the
      // position of the bad line and not just the first one.
      fvfiles::ScanTextImport({MendLine("1", "", ""), MendLine(text, "", "")}, tables.TextImport,
                              "ABC");
      ADD_FAILURE() << "accepted";
    } catch (const EBadImportData& e) {
      EXPECT_EQ(e.record(), 2);
      EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid floating point value")
                                 .arg(QString::fromLatin1(text).trimmed()));
    }
  }
}

// The three cases share one table and one scan. Each case needs the row KEPT back after the erase,
// so it also depends on the rollback of the case before it.
TEST_F(MiscFixture, TextImportWithEraseKeepsTheTableOnFailureAndCancel) {
  const fvfiles::TFormFileTables tables = MendTables();
  fvdb::Table& t = table("ABC");
  addReturn(t, "ABC", {{"TIN", "999999999"}, {"Name1", "KEPT"}});
  const QStringList lines = {MendLine("1", "", ""), MendLine("2", "", ""), MendLine("3", "", "")};
  const fvfiles::TTextScan scan = fvfiles::ScanTextImport(lines, tables.TextImport, "ABC");
  fvfiles::TTextPostOptions erase;
  erase.EraseExisting = true;
  struct Case {
    const char* what;
    int failAtPost;   // the post that the table refuses (0: none)
    int cancelAfter;  // rows before the monitor cancels (-1: never)
  } cases[] = {{"refused third post", 3, -1}, {"cancel after one", 0, 1}, {"cancel at once", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int posts = 0;
    // The count is raised before the comparison, so it starts at 1 and a failAtPost of 0 matches
    // no post. With 3, two new rows have been posted when the refusal comes, and these must be
    // undone together with the erase.
    t.beforePost = [&](fvdb::Dataset&) {
      if (++posts == c.failAtPost) throw fvdb::DbError(-8, "refused");
    };
    // -1 becomes 1000, far more than the three rows to post, so the monitor does not cut that case
    // short.
    fvtest::CancelAfter cancel(c.cancelAfter < 0 ? 1000 : c.cancelAfter);
    // A cancel must leave by an exception too, just as a refused post does; a normal return would
    // fail the case.
    EXPECT_ANY_THROW(fvfiles::PostTextImport(context(t, "ABC"), tables, scan, erase, &cancel));
    // The hook holds references to posts and c, which end with this pass of the loop, so it must
    // be removed before then.
    t.beforePost = nullptr;
    EXPECT_FALSE(db.inTransaction());
    ASSERT_EQ(t.recordCount(), 1);
    t.first();
    EXPECT_EQ(t.fieldByName("Name1").asString(), "KEPT");
  }
}

// One FIRE record of 750 characters with the texts at their 1-based positions.
QByteArray FireRecord(char kind, const QVector<QPair<int, QByteArray>>& parts) {
  QByteArray rec(750, ' ');
  rec[0] = kind;
  // Position 689 becomes index 688. Each text replaces as many blanks as it has characters, so the
  // record stays 750 long as long as the text ends within it. An empty text leaves the blanks
  // untouched.
  for (const auto& [pos, text] : parts) rec.replace(pos - 1, text.size(), text);
  return rec;
}

TEST_F(MiscFixture, IrstaxImportReadsABlankDateAsNoDate) {
  struct Case {
    const char* what;
    QByteArray date;  // positions 689-696
    QDate expected;   // invalid: no date
  } cases[] = {{"a date", "20150614", QDate(2015, 6, 14)},
               {"blanks", "        ", QDate()},
               {"blanks in a short record", "", QDate()}};
  const fvfiles::TFormFileTables tables = MendTables();
  fvdb::Table& t = table("ABC");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVector<QByteArray> records = {
        FireRecord('A', {{2, "2015"}, {12, "111222333"}, {26, "A "}}),
        FireRecord('B', {{2, "2015"}, {12, "123456789"}, {248, "JOHN"}, {689, c.date}})};
    // Cut at 600, the record ends before position 689, so the date field lies wholly outside it.
    // This differs from the second case, where the field is there but blank.
    if (c.date.isEmpty()) records.last().truncate(600);
    fvfiles::TFireImportOptions o;
    // The same nine digits as at position 12 of the A record, here written with dashes.
    o.ClientTin = "111-22-2333";
    EXPECT_EQ(fvfiles::ImportFireRecords(context(t, "ABC"), tables, records, o), 1);
    // The table is not emptied between cases, so the row just imported is looked for at the end.
    t.last();
    const fvdb::Field& d = t.fieldByName("B1Date");
    if (c.expected.isValid()) {
      EXPECT_EQ(d.asDate(), c.expected);
    } else {
      EXPECT_TRUE(d.isNull());
    }
  }
}

// --- copies and restores make new returns

// The RGuid and BulkTinId of every row of the table.
QVector<QPair<QString, int>> Identities(fvdb::Table& t) {
  QVector<QPair<QString, int>> out;
  // The walk moves the table's cursor and leaves it past the last row, so a caller must position
  // it again before reading fields.
  for (t.first(); !t.eof(); t.next())
    out << qMakePair(t.fieldByName("RGuid").asString().trimmed(),
                     t.fieldByName("BulkTinId").asInteger());
  return out;
}

void ExpectAllDistinct(const QVector<QPair<QString, int>>& ids) {
  QSet<QString> guids;
  QSet<int> bulk;
  for (const auto& [guid, id] : ids) {
    EXPECT_EQ(guid.size(), 32) << guid.toStdString();
    EXPECT_GE(id, 1);
    EXPECT_LE(id, 9999999);
    guids.insert(guid);
    bulk.insert(id);
  }
  // The sets drop duplicates, so equal sizes mean that no RGuid and no BulkTinId occurs twice.
  EXPECT_EQ(guids.size(), ids.size());
  EXPECT_EQ(bulk.size(), ids.size());
}

// Two returns of client ABC with the identity the form window gave them.
fvdb::Table& TwoIdentifiedReturns(fvdb::Table& t) {
  const char* guids[] = {"0123456789ABCDEF0123456789ABCDEF", "FEDCBA9876543210FEDCBA9876543210"};
  int n = 0;
  for (const char* guid : guids) {
    t.append();
    t.fieldByName("Id").setAsString("ABC");
    t.fieldByName("TINType").setAsString("SSN");
    t.fieldByName("TIN").setAsString(QStringLiteral("12345678%1").arg(n));
    t.fieldByName("Name1").setAsString(QStringLiteral("RECIPIENT %1").arg(n));
    t.fieldByName("RGuid").setAsString(guid);
    // n is raised only here, after the TIN and name have used it. The first return is RECIPIENT 0
    // with TIN 123456780 and BulkTinId 1, the second RECIPIENT 1 with TIN 123456781 and BulkTinId
    // 2.
    t.fieldByName("BulkTinId").setAsInteger(++n);
    t.post();
  }
  return t;
}

TEST_F(MiscFixture, CopiedAndRestoredReturnsGetANewRGuidAndBulkTinId) {
  fvdb::Table& abc = TwoIdentifiedReturns(table("ABC"));
  // Read before the backup is written, so the copies can later be compared with the identities the
  // file was made from.
  const QVector<QPair<QString, int>> original = Identities(abc);
  const QString file = dir.file("FV2015_ABC_1099-MISC.00A");
  taxfiles::WriteBackupFile(context(abc, "ABC"), file, taxfiles::BackupFields(abc));

  struct Case {
    const char* what;
    bool restore;  // else a copy of ABC's returns
    int times;
  } cases[] = {{"restore into another client", true, 1},
               {"restore twice into the same client", true, 2},
               {"copy of another client's returns", false, 1},
               {"two copies", false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fvdb::Table& xyz = table("XYZ");
    // Each case starts from an empty target, so the row count below depends on its own runs alone.
    xyz.emptyTable();
    xyz.refresh();
    for (int i = 0; i < c.times; ++i) {
      if (c.restore) {
        EXPECT_EQ(taxfiles::RestoreBackupFile(context(xyz, "XYZ"), file), 2);
      } else {
        fvui::ScriptedPrompter script;
        // Declared after script and therefore destroyed before it, so the prompter it refers to
        // outlives it.
        fvui::ScopedPrompter use{script};
        script.answer(fvui::DialogResult::Yes, "Client \"ABC\" contains 2 non-void returns.");
        TOtherClientImport from;
        from.SourceClientId = "ABC";
        EXPECT_EQ(ImportOtherClientReturns(context(xyz, "XYZ"), from), 2);
        script.verify();
      }
    }
    const QVector<QPair<QString, int>> copies = Identities(xyz);
    ASSERT_EQ(copies.size(), 2 * c.times);
    // The originals are added to the check, so a copy may repeat neither another copy nor its
    // source. After two runs that makes 4 + 2 = 6 different identities.
    ExpectAllDistinct(copies + original);
    // The rest of each return came over.
    EXPECT_TRUE(xyz.locate("Name1", {"RECIPIENT 1"}));
    EXPECT_EQ(xyz.fieldByName("TIN").asString(), "123456781");
  }
}

TEST_F(MiscFixture, ANewIdentityNeedsNoBulkTinIndex) {
  // The W-2 table has a BulkTinId column but no index on it.
  ASSERT_TRUE(CreateFormTable(db, "T0W2", "ABC"));
  fvdb::Table w2(db);
  w2.setTableName("T0W2ABC");
  w2.open();
  QSet<int> ids;
  QSet<QString> guids;
  for (int i = 0; i < 3; ++i) {
    w2.append();
    w2.fieldByName("Id").setAsString("ABC");
    // Called between append and post, because it fills the row being edited. Each row is posted
    // before the next one is numbered, so the later calls have stored rows to differ from.
    guids << fvform::AssignNewReturnIdentity(w2);
    ids << w2.fieldByName("BulkTinId").asInteger();
    w2.post();
  }
  EXPECT_EQ(ids.size(), 3);
  EXPECT_FALSE(ids.contains(0));
  EXPECT_EQ(guids.size(), 3);
  w2.close();
}

// --- backup dates

TEST_F(MiscFixture, BackupDatesAreTheSameWhateverTheLocale) {
  const QLocale before;
  struct Restore {
    QLocale locale;
    // Runs on every way out, including the early return of a failed ASSERT, so the last locale of
    // the loop does not leak into other tests.
    ~Restore() { QLocale::setDefault(locale); }
  } restore{before};
  fvdb::Table& abc = table("ABC");
  addReturn(abc, "ABC",
            {{"TINType", "SSN"},
             {"TIN", "123456789"},
             {"Name1", "DATED"},
             {"B1Date", QDate(2015, 3, 4)},
             {"W9Date", QDate(2015, 12, 31)}});
  for (const char* name : {"en_US", "de_DE", "fr_FR", "ja_JP", "en_GB"}) {
    SCOPED_TRACE(name);
    QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    const QString file = dir.file(QStringLiteral("dates_%1.00A").arg(QString::fromLatin1(name)));
    taxfiles::WriteBackupFile(context(abc, "ABC"), file,
                              {"TINType", "TIN", "Name1", "B1Date", "W9Date"});
    const QVector<QStringList> lines = taxfiles::ReadCsvFile(file);
    ASSERT_EQ(lines.size(), 2);
    // mid(3) skips TINType, TIN and Name1. March 4 is a telling date: with day and month swapped
    // it would still be valid, as April 3, and the error would go unnoticed without the exact
    // text.
    EXPECT_EQ(lines.at(1).mid(3), QStringList({"03/04/2015", "12/31/2015"}));
    fvdb::Table& xyz = table("XYZ");
    // With the erase on, the row restored under the previous locale is removed, so first() below
    // reads the row of this pass.
    EXPECT_EQ(taxfiles::RestoreBackupFile(context(xyz, "XYZ"), file, true), 1);
    xyz.first();
    EXPECT_EQ(xyz.fieldByName("B1Date").asDate(), QDate(2015, 3, 4));
    EXPECT_EQ(xyz.fieldByName("W9Date").asDate(), QDate(2015, 12, 31));
  }
}

// --- erasing restores

TEST_F(MiscFixture, AnErasingRestoreCountsTheVoidsItLosesAndNeedsTins) {
  fvdb::Table& t = table("XYZ");
  addReturn(t, "XYZ", {{"TIN", "111111111"}, {"Name1", "LIVE"}});
  addReturn(t, "XYZ",
            {{"TIN", "222222222"}, {"Name1", "VOID A"}, {"Void", true}, {"RGuid", "GUIDA"}});
  addReturn(t, "XYZ",
            {{"TIN", "333333333"}, {"Name1", "VOID B"}, {"Void", true}, {"RGuid", "GUIDB"}});
  struct Case {
    const char* what;
    QByteArray file;
    // Voids of the table that the file does not hold as voids. A file row with GUIDA marked void
    // saves one and leaves GUIDB, so 1; the same RGuid on a live row saves none, so 2.
    int voidsLost;
    bool refusedWithErase;
  } cases[] = {
      {"backup without voids", "TINTYPE,TIN,NAME1\r\nSSN,-,NEW\r\n", 2, false},
      {"backup holding one of the voids", "TINTYPE,TIN,NAME1,VOID,RGUID\r\nSSN,-,A,X,GUIDA\r\n", 1,
       false},
      {"a live return with the void's RGuid", "TINTYPE,TIN,NAME1,VOID,RGUID\r\nSSN,-,A,,GUIDA\r\n",
       2, false},
      {"print-and-mail file", "FormType,FilerName1,Name1,TaxpayerID\r\n1099-MISC,ACME,A,1\r\n", 2,
       true},
      {"TIN without its type", "TIN,NAME1\r\n-,A\r\n", 2, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = dir.file(QStringLiteral("restore%1.00A").arg(++n));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.file);
    // Closed before the path is read again, so that the buffered bytes are on disk.
    f.close();
    EXPECT_EQ(taxfiles::CountVoidsNotInBackup(t, path), c.voidsLost);
    // The other cases are counted but not restored, so the table keeps its three returns for the
    // cases that follow.
    if (!c.refusedWithErase) continue;
    try {
      taxfiles::RestoreBackupFile(context(t, "XYZ"), path, true);
      ADD_FAILURE() << "restored";
    } catch (const EBadImportData& e) {
      EXPECT_EQ(e.message(), taxfiles::RestoreWithoutTinsText());
      EXPECT_EQ(e.record(), 1);
    }
    // The refusal must come with the erase undone or not begun: all three returns are still there
    // and no transaction is left open.
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_FALSE(db.inTransaction());
  }
  EXPECT_TRUE(taxfiles::VoidsNotInBackupQuestion(2).startsWith("2 void return(s)"));
}

}  // namespace
}  // namespace filemends
