// Bulk TIN matching: request lines and files from a fixture database (checked field by field by
// this test's reader of the IRS request layout), response checks, and a response posted into the
// form tables and the recipient list.
#include "services/BulkTin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

#include "core/schema/Client_f.h"
#include "core/schema/Int_f.h"
#include "core/schema/Misc_f.h"
#include "core/schema/Recipient_f.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "services/uBulkTINReport.h"
#include "tests/common/TestDir.h"

namespace {

// The response codes' texts, typed from the table of codes.
TEST(BulkTinCodes, LongAndShortTexts) {
  // The row index is the response code itself, 0 to 8; the first column holds the long text and
  // the second the short one with its code in front. A row out of place would break the lookup
  // below.
  const char* const expected[9][2] = {
      {"TIN and Name combination matches IRS records", "0: Matches IRS records"},
      {"Missing TIN or TIN not 9-digit numeric", "1: Missing or invalid TIN"},
      {"TIN entered is not currently issued", "2: TIN has not been issued"},
      {"TIN and Name combination does not match IRS records", "3: TIN does not match IRS records"},
      {"Invalid TIN Matching request", "4: Invalid TIN matching request"},
      {"Duplicate TIN Matching request", "5: Duplicate TIN matching request"},
      {"TIN and Name combination matches IRS SSN records", "6: TIN Matches IRS SSN records"},
      {"TIN and Name combination matches IRS EIN records", "7: TIN Matches IRS EIN records"},
      {"TIN and Name combination matches IRS SSN and EIN records",
       "8: Matches IRS SSN and EIN records"},
  };
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(bulktin::LongText(QString::number(i)), expected[i][0]);
    EXPECT_EQ(bulktin::ShortText(QString::number(i)), expected[i][1]);
  }
  // A code past the end of the table and an empty code both give an empty text instead of a
  // neighbour's.
  EXPECT_TRUE(bulktin::ShortText("9").isEmpty());
  EXPECT_TRUE(bulktin::ShortText("").isEmpty());
}

TEST(BulkTinLines, RequestFields) {
  struct Case {
    const char *type, *tin, *name;
    qint64 id;
    const char* expected;
  };
  // SSN, EIN and N/A become 2, 1 and 3. The TIN is filled with zeros on the left or cut to its
  // last nine digits, so 4321 becomes 000004321 and 1234567890 becomes 234567890; the id likewise
  // keeps seven, 12345678 giving 2345678. A semicolon in a name must go, since it separates the
  // fields, while & and - stay.
  const Case cases[] = {
      {"SSN", "4321", "Jane Doe", 42, "2;000004321;JANE DOE;0000042T00AACME"},
      {"EIN", "123456789", "O'BRIEN; SMITH & SONS, INC.", 7, "1;123456789;O BRIEN SMITH & SONS INC;0000007T00AACME"},
      {"N/A", "1234567890", "  A--B  ", 12345678, "3;234567890;A--B;2345678T00AACME"},
      {"SSN", "111223333", " ;,. ", 1, ""},  // nothing left of the name: not written
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bulktin::RequestLine(c.type, c.tin, c.name, c.id, "T00AACME"), c.expected) << c.name;
  }
}

TEST(BulkTinLines, ResponseChecks) {
  struct Case {
    const char* line;
    int record;
    const char* fault;  // nullptr: valid
  };
  // Four delimiters are normal, and a fifth is accepted when it closes the line, as in the first
  // case. The sixth case also has five, but one of them splits the name, so it is refused. The
  // faults for code and type quote the delimiter next to the bad character, hence ;9 and 4; in the
  // texts.
  const Case cases[] = {
      {"1;123456789;ACME;0000042T00AXYZ;3;", 1, nullptr},
      {"2;123456789;ACME;0000042T00AXYZ;0", 2, nullptr},
      {"1;123456789;ACME;0000042T00AXYZ;9", 7, "(INVALID RESPONSE CODE ;9)  (RECORD 7)"},
      {"4;123456789;ACME;0000042T00AXYZ;3", 3, "(INVALID TIN TYPE 4;)  (RECORD 3)"},
      {"1;123456789;ACME;3", 4, "(BAD DELIMITER COUNT = 3) (RECORD 4)"},
      {"1;123;AC;ME;0000042T00AXYZ;1", 5, "(BAD DELIMITER COUNT = 5) (RECORD 5)"},
  };
  for (const Case& c : cases) {
    const auto fault = bulktin::ResponseLineFault(c.line, c.record);
    if (!c.fault) {
      EXPECT_FALSE(fault.has_value()) << c.line;
    } else {
      // Stops the test here if there is no fault, because the next line dereferences the optional.
      ASSERT_TRUE(fault.has_value()) << c.line;
      EXPECT_EQ(*fault, c.fault) << c.line;
    }
  }
  // The account splits into id, prefix and client; a short one gives nothing.
  const bulktin::TResponseRow row = bulktin::ParseResponseLine("1;123456789;Acme;0000042T00AXYZ;3;", 1);
  EXPECT_EQ(row.TinType, "1");
  EXPECT_EQ(row.Tin, "123456789");
  EXPECT_EQ(row.Recipient, "ACME");
  // The account is cut by position: 0000042 is the id, the next four characters T00A the form, and
  // the remainder XYZ the client.
  EXPECT_EQ(row.BulkTinId, 42);
  EXPECT_EQ(row.FormId, "T00A");
  EXPECT_EQ(row.ClientId, "XYZ");
  EXPECT_EQ(row.ResultCode, "3");
  const bulktin::TResponseRow shortRow = bulktin::ParseResponseLine("2;123456789;X;0000042T00A;0", 2);
  // 0000042T00A has the id and the form but no client. The account is then dropped as a whole, so
  // even the readable id 42 comes back as 0.
  EXPECT_TRUE(shortRow.FormId.isEmpty());
  EXPECT_TRUE(shortRow.ClientId.isEmpty());
  EXPECT_EQ(shortRow.BulkTinId, 0);
}

class BulkTinDb : public ::testing::Test {
 protected:
  // File name and password are set before connect, and the tables are created before any test adds
  // rows. ACME has two form tables and BETA one, which lets the tests tell a run over all clients
  // from a run over one.
  void SetUp() override {
    db.setFileName(dir.file("FV2015.db"));
    db.setPassword("AB1234AB1234");
    db.connect();
    CreateClientTable(db);
    CreateRecipientTable(db);
    CreateT00ATable(db, "ACME");
    CreateT006Table(db, "ACME");
    CreateT00ATable(db, "BETA");
    db.execSql("INSERT INTO {Client} (Id) VALUES ('ACME'), ('BETA')");
  }
  // A table name cannot be bound as a parameter, so it is joined into the statement, while the
  // row's values are bound; that lets a name such as O'Brien through without escaping.
  void Add(const QString& table, const QString& type, const QString& tin, const QString& name,
           qint64 id, const QString& result = QString(), bool isVoid = false) {
    db.execSql("INSERT INTO {" + table +
                   "} (TINType, TIN, Name1, BulkTinId, BulkTinResult, Void) VALUES (:t, :tin, :n, "
                   ":id, :r, :v)",
               {{"t", type}, {"tin", tin}, {"n", name}, {"id", id}, {"r", result}, {"v", isVoid}});
  }
  // A null result reads as empty text, so an empty answer means that no code is stored for the
  // return.
  QString Result(const QString& table, qint64 id) {
    return db.selectValue("SELECT BulkTinResult FROM {" + table + "} WHERE BulkTinId=:id",
                          {{"id", id}})
        .toString();
  }
  // Declared before db so that it is destroyed after it: the database object goes before the
  // directory that holds its file.
  fvtest::TestDir dir;
  fvdb::Database db;
};

// A reader of the request layout: four fields, upper case, fixed widths where fixed.
struct RequestLineForTest {
  QString type, tin, name, account;
};
// The field count is checked before any index is used. The account needs at least 11 characters,
// seven for the id and four for the form prefix, and its id must be above zero. The output is
// filled before these later checks, so it can hold values even when the answer is false.
bool ReadRequestLineForTest(const QString& line, RequestLineForTest& out) {
  const QStringList f = line.split(';');
  if (f.size() != 4) return false;
  out = {f[0], f[1], f[2], f[3]};
  return (f[0] == "1" || f[0] == "2" || f[0] == "3") && f[1].size() == 9 &&
         f[1].toLongLong() >= 0 && !f[2].isEmpty() && f[2] == f[2].toUpper() &&
         f[3].size() >= 11 && f[3].left(7).toInt() > 0;
}

TEST_F(BulkTinDb, RequestFromEveryMatchingTableWithDuplicatesAndTypes) {
  Add("T00AACME", "SSN", "111223333", "Ann Smith", 1);
  Add("T00AACME", "EIN", "4321", "O'Brien; Smith & Sons, Inc.", 42);
  Add("T00AACME", "SSN", "222334444", "Voided", 3, "", true);      // void: not sent
  Add("T00AACME", "SSN", "333445555", "Tested", 4, "0");           // already matched
  Add("T00AACME", "SSN", "444556666", "Duplicate request", 5, "5");  // sent again
  Add("T00AACME", "SSN", "123456789", "Placeholder", 6);           // never sent
  Add("T006ACME", "SSN", "111223333", "Ann Smith again", 7);        // duplicate TIN
  Add("T00ABETA", "N/A", "555667777", "Other client", 8);
  Add("T00ABETA", "SSN", "", "No Tin", 9);

  // An empty client id means all clients; false asks for the normal request, not the missing TIN
  // one.
  const bulktin::TRequestResult all = bulktin::BuildRequest(db, QString(), false);
  // TIN 111223333 stands in two tables. T006ACME sorts before T00AACME because 6 comes before A,
  // so the return with id 7 is sent and id 1, though added first, is the one counted as duplicate.
  EXPECT_EQ(all.Duplicates, 1);
  // Tables in ascending order of name: T006ACME, T00AACME, T00ABETA.
  const QStringList expected = {
      "2;111223333;ANN SMITH AGAIN;0000007T006ACME",
      "1;000004321;O BRIEN SMITH & SONS INC;0000042T00AACME",
      "2;444556666;DUPLICATE REQUEST;0000005T00AACME",
      "3;555667777;OTHER CLIENT;0000008T00ABETA",
      "2;000000000;NO TIN;0000009T00ABETA",
  };
  EXPECT_EQ(all.Lines, expected);

  // The file: CR LF lines, private, every line readable by the layout reader.
  const QString file = bulktin::RequestFileName(dir.path(), QString(), false);
  EXPECT_EQ(QFileInfo(file).fileName(), "BULKTIN.TXT");
  QString error;
  // Nothing after this makes sense without the file, so a failed write ends the test and shows the
  // error text.
  ASSERT_TRUE(bulktin::WriteRequestFile(file, all.Lines, &error)) << error.toStdString();
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  EXPECT_EQ(bytes.count("\r\n"), 5);
  // Splitting at the line feed leaves a carriage return at the end of each line, which chopped(1)
  // removes, and an empty last piece, which is skipped.
  for (const QByteArray& line : bytes.split('\n')) {
    if (line.isEmpty()) continue;
    RequestLineForTest r;
    EXPECT_TRUE(ReadRequestLineForTest(QString::fromLatin1(line.chopped(1)), r)) << line.constData();
  }
  // The file holds names and TINs, so neither the group nor others may read it.
  EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
  // No lock file may stay behind once the write is over.
  EXPECT_FALSE(QFileInfo::exists(file + ".LCK"));

  // One client only.
  const bulktin::TRequestResult beta = bulktin::BuildRequest(db, "BETA", false);
  EXPECT_EQ(beta.Lines.size(), 2);
  // The client id is given in lower case here and must come out in capitals in the file name.
  EXPECT_EQ(QFileInfo(bulktin::RequestFileName(dir.path(), "beta", false)).fileName(),
            "BULKTIN-BETA.TXT");

  // Missing TIN mode: the returns without a TIN, duplicates accepted, code 1 appended.
  Add("T006ACME", "SSN", "000000000", "No Tin", 10);
  // An empty TIN, all zeros and 123456789 all count as missing in this mode. Two lines carry
  // 000000000 and both stay, since dropping duplicates would lose a recipient. The added ;1 gives
  // each line the shape of a response line with code 1.
  const bulktin::TRequestResult missing = bulktin::BuildRequest(db, QString(), true);
  EXPECT_EQ(missing.Lines,
            (QStringList{"2;000000000;NO TIN;0000010T006ACME;1",
                         "2;123456789;PLACEHOLDER;0000006T00AACME;1",
                         "2;000000000;NO TIN;0000009T00ABETA;1"}));
  EXPECT_EQ(QFileInfo(bulktin::RequestFileName(dir.path(), QString(), true)).fileName(),
            "MISSING_TIN.TXT");
}

TEST_F(BulkTinDb, ResponsePostedToFormTablesAndRecipients) {
  Add("T00AACME", "SSN", "111223333", "Ann Smith", 1);
  Add("T00AACME", "EIN", "000004321", "Obrien", 42);
  Add("T006ACME", "SSN", "444556666", "Lee", 5);
  db.execSql("INSERT INTO {Recipient} (TIN, TINType, Name1) VALUES ('111223333', 'SSN', 'Ann'), "
             "('000004321', 'EIN', 'Obrien'), ('444556666', 'SSN', 'Lee')");
  QList<bulktin::TResponseRow> rows;
  const QStringList lines = {
      "2;111223333;ANN SMITH;0000001T00AACME;0",
      "1;000004321;OBRIEN;0000042T00AACME;3;",
      "2;444556666;LEE;0000005T006ACME;5",       // a duplicate request: not posted
      "2;999887777;GONE;0000009T00AGONE;2",      // no such table: counted as failed
      "2;111223333;ANN SMITH;0000001T00A;0",     // short account: recipients only
  };
  int n = 0;
  // The record number starts at 1 and follows the file's lines, so a failure can be traced back to
  // its line.
  for (const QString& l : lines) rows << bulktin::ParseResponseLine(l, ++n);
  const bulktin::TPostResult r = bulktin::PostRows(db, rows);
  EXPECT_EQ(Result("T00AACME", 1), "0");
  EXPECT_EQ(Result("T00AACME", 42), "3");
  // This return was added without a result, and code 5 must leave it so; the matching recipient is
  // checked the same way below.
  EXPECT_TRUE(Result("T006ACME", 5).isEmpty());
  EXPECT_EQ(db.selectValue("SELECT BulkTinResult FROM {Recipient} WHERE TIN='000004321'").toString(), "3");
  EXPECT_EQ(db.selectValue("SELECT BulkTinResult FROM {Recipient} WHERE TIN='111223333'").toString(), "0");
  EXPECT_TRUE(db.selectValue("SELECT BulkTinResult FROM {Recipient} WHERE TIN='444556666'").toString().isEmpty());
  // Five lines less the one with code 5 make four rows. Two of them change a return, ids 1 and 42;
  // the one for the table that does not exist fails; the one with the short account reaches the
  // recipient list only and is no failure.
  EXPECT_EQ(r.Rows, 4);
  EXPECT_EQ(r.ReturnsChanged, 2);
  EXPECT_EQ(r.Failed, 1);
  ASSERT_EQ(r.FailedWhat.size(), 1);
  // The number is the record number of the line, here the fourth, and not the return's id, which
  // is 9.
  EXPECT_TRUE(r.FailedWhat[0].startsWith("ID # 4")) << r.FailedWhat[0].toStdString();

  // A hostile account cannot name another table or change the statement.
  rows = {bulktin::ParseResponseLine("2;111223333;X;0000001T00AACME}; DROP TABLE x;0", 1)};
  // Cut by position, the account gives form T00A and a client of ACME}; DROP TABLE x, which fits
  // no table here. Posting has to get past such a row without an exception.
  EXPECT_NO_THROW(bulktin::PostRows(db, rows));
  EXPECT_TRUE(db.tableExists("T00AACME"));
}

TEST(BulkTinViewer, SortsFiltersAndExports) {
  fvtest::TestDir dir;
  const QString file = dir.file("BULKTIN_1234.TXT");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("2;333333333;CAROL;0000003T00AACME;0\r\n"
          "2;111111111;ALICE;0000001T006BETA;3\r\n"
          "1;222222222;BOB;0000002T00AACME;7\r\n");
  // Closing writes out the buffered lines; the viewer opens the file by name and must find all of
  // them.
  f.close();
  TfmBulkTINReport viewer;
  viewer.SetSourceFile(file);
  viewer.OpenResponse(file);
  viewer.SetMissingTinMode(false);
  // Reads the rows as the viewer shows them, so one list checks both the sort order and the
  // filter.
  auto names = [&]() {
    QStringList out;
    for (const auto& r : viewer.ShownRows()) out << r.Recipient;
    return out;
  };
  EXPECT_EQ(names(), (QStringList{"ALICE", "BOB", "CAROL"}));  // opens on the TIN order
  viewer.TitleClick(TfmBulkTINReport::colTin);                 // second click: file order
  EXPECT_EQ(names(), (QStringList{"CAROL", "ALICE", "BOB"}));
  viewer.TitleClick(TfmBulkTINReport::colResult);
  EXPECT_EQ(names(), (QStringList{"CAROL", "ALICE", "BOB"}));  // codes 0, 3, 7
  viewer.TitleClick(TfmBulkTINReport::colClient);
  // BOB and CAROL are both in ACME, and BOB comes first although CAROL stood above him in the
  // previous order and in the file.
  EXPECT_EQ(names(), (QStringList{"BOB", "CAROL", "ALICE"}));  // ACME before BETA
  EXPECT_EQ(viewer.Model->item(0, TfmBulkTINReport::colForm)->text(), "1099-MISC");
  EXPECT_EQ(viewer.Model->item(0, TfmBulkTINReport::colResult)->text(), "7: TIN Matches IRS EIN records");
  // Row 0 is BOB with code 7 and row 2 is ALICE with code 3: yellow marks the match against EIN
  // records, red the mismatch.
  EXPECT_EQ(viewer.Model->item(0, TfmBulkTINReport::colResult)->background().color(), QColor(Qt::yellow));
  EXPECT_EQ(viewer.Model->item(2, TfmBulkTINReport::colResult)->background().color(), QColor(Qt::red));
  viewer.cbSuppressIRSMatches->setChecked(true);
  // Only CAROL with code 0 disappears. BOB stays although code 7 is also a match, so the filter
  // does not hide every kind of match.
  EXPECT_EQ(names(), (QStringList{"BOB", "ALICE"}));
  EXPECT_EQ(viewer.lbRecords->text(), "Records: 2");
  EXPECT_EQ(viewer.CsvFileName(), dir.file("BULKTIN_1234.CSV"));
  EXPECT_TRUE(viewer.bPost->isEnabled());
  // The results report: its heading lines, one line per shown row in the grid's order.
  fvreport::MemoryRecordSource source;
  // The source is declared before the report and so outlives it.
  const std::unique_ptr<fvreport::Report> report = viewer.MakeResultsReport(source);
  // The first page is read next, so the test stops unless exactly one was made.
  ASSERT_EQ(report->generate(), 1);
  const QStringList texts = report->page(0).texts();
  for (const char* line : {"Response File Processing Report", "Response File: BULKTIN_1234.TXT",
                           "<< IRS Matches Suppressed >>", "Sorted by Client ID", "Page 1"})
    EXPECT_TRUE(texts.contains(line)) << line << " in " << texts.join(" | ").toStdString();
  // The report follows the grid's client order, and CAROL, hidden by the filter, must be missing
  // from it too.
  EXPECT_LT(texts.indexOf("BOB"), texts.indexOf("ALICE"));
  EXPECT_FALSE(texts.contains("CAROL"));
  viewer.SetMissingTinMode(true);
  // The same rows are still loaded; the mode alone turns posting off and changes the title.
  EXPECT_FALSE(viewer.bPost->isEnabled());
  EXPECT_EQ(viewer.windowTitle(), "Missing TIN Response Processing");
}

TEST(BulkTinViewer, ReportTinColumn) {
  struct Case {
    const char *line, *shown;
  };
  // Masking depends on type and code together: a match of type 2 or 3 keeps only the last four
  // digits, while type 1 is shown in full. Code 1 puts a text in place of the number.
  const Case cases[] = {
      {"2;123456789;A;0000001T00AACME;0", "*****6789"},  // a matched SSN is masked
      {"2;123456789;A;0000001T00AACME;3", "123456789"},  // a mismatch is shown in full
      {"1;123456789;A;0000001T00AACME;0", "123456789"},  // an EIN is shown
      {"3;123456789;A;0000001T00AACME;7", "*****6789"},
      {"2;000000000;A;0000001T00AACME;1", "Bad or missing Taxpayer ID (TIN)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TfmBulkTINReport::ReportTin(bulktin::ParseResponseLine(c.line, 1)), c.shown) << c.line;
  }
}

}  // namespace
