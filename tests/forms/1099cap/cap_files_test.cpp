// Tests of the 1099-CAP window's files: the e-file written for a fixture client checked
// position by position with the independent FIRE reader and read back by the IRSTAX import to
// the same returns; a share count above eight digits refused by the e-file run with the
// return's ID and nothing written; bad text-import lines reported with their line number and
// nothing written; good lines with and without a date of sale; backup then restore.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>

#include "core/fvdm/FVDMod.h"
#include "efile/SelDrive.h"
#include "forms/1099cap/CAPFiles.h"
#include "forms/1099cap/fmCAP.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_files_fixture.h"

namespace capfilestest {
namespace {

using firetest::Field;
using firetest::Num;
using firetest::OfKind;
using formtest::SetClient;
using formtest::Values;
using formtest::With;

// A null value that still has the date type, so a return can set TransactionDate to blank
// explicitly.
const QVariant kBlankDate = QVariant(QMetaType(QMetaType::QDate));

// The columns shared by the returns of these tests. With lays a test's own columns over them,
// usually another TIN, by which the return is found again later. Account stays S-100 throughout,
// and the read-back and print-and-mail checks count on that.
const Values kHolder = {{"TINType", "SSN"},      {"TIN", "111223333"},    {"Name1", "JOHN SMITH"},
                        {"NameControl", "SMIT"}, {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"},
                        {"State", "IL"},         {"Zip", "62701"},        {"Account", "S-100"},
                        {"Mag", true},           {"Summary", true}};

// Adds to the common file fixture what an e-file run needs: an output folder, a transmitter and a
// payer. The tests queue their dialog answers in script first and then start a menu command inside
// Run, since the dialogs come up while the command is running.
class CAPFilesTest : public formtest::FormFilesTest<TfvCAP, &fvCAP, fi1099CAP> {
 protected:
  // The base SetUp comes first because dir and the client data used below belong to the base
  // fixture.
  void SetUp() override {
    formtest::FormFilesTest<TfvCAP, &fvCAP, fi1099CAP>::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetPayer();
  }
  // Fills in the client that is active at the time of the call. Tests that switch ActiveClientId
  // to XYZ call it again before opening the window, which gives the second client the same TIN as
  // the payer in the file.
  static void SetPayer() {
    SetClient({{"Name1", "BIG CORP"},
               {"TIN", "111111111"},
               {"TINType", "EIN"},
               {"NameControl", "BIGC"},
               {"TaxYear", "2015"},
               {"Street1", "1 Corp Rd"},
               {"City", "Springfield"},
               {"State", "IL"},
               {"Zip", "62701"},
               {"TelephoneForQuestions", "(217) 555-0101"}});
  }
  // By Counter: 1 an exchange with every box, 2 one without a date of sale, 3 the largest
  // share count the record holds, 4 a void one.
  static void AddFixtureReturns() {
    // The values are picked to show conversions: "common" is written in capitals, "PREFERRED A1"
    // has 12 characters for a 10-character field, and 99999999 fills all eight digits. The void
    // return's nine-digit share count would be refused if it were written, so a run that succeeds
    // also shows that void returns are left out.
    AddReturns({
        With(kHolder, {{"TransactionDate", QDate(2015, 3, 14)},
                       {"Receipts", "1000.25"},
                       {"Shares", 1500},
                       {"Classes", "common"}}),
        With(kHolder, {{"TIN", "222334444"}, {"TransactionDate", kBlankDate}, {"Receipts", "50"}}),
        With(kHolder, {{"TIN", "333445555"},
                       {"TransactionDate", QDate(2016, 12, 31)},
                       {"Shares", 99999999},
                       {"Classes", "PREFERRED A1"}}),
        With(kHolder, {{"TIN", "444556666"}, {"Void", true}, {"Shares", 123456789}}),
    });
  }
  // Queues the answer to the options dialog and has to be called before the Run that opens it. The
  // lambda works later, when the dialog is up: it points the dialog at out and clicks its own okay
  // button.
  void AnswerOptions() {
    script.answerDialog(
        QDialog::Accepted,
        [this](QDialog& d) {
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(out);
          o.SetItemIndex(0);
          o.bOkay->click();
        },
        "fmSelectDrive");
  }

  // Folder the e-file run writes to; the file there is named IRSTAX.
  QString out;
};

// Checks the written file first by position, then by importing it into a second client, so an
// error made alike by the writer and the import would still show up in the position checks.
TEST_F(CAPFilesTest, OriginalsFileHoldsItsPositionsAndReadsBackToTheSameReturns) {
  AddFixtureReturns();
  TfvCAP* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions();
  Run([&] { w->muMainFileMagMediaClick(); });
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  const QByteArray a = OfKind(file, 'A').first();
  EXPECT_EQ(Field(a, 26, 27), "P ");
  // Field takes positions counted from 1 with both ends included. The "2" here is the payer's list
  // of amount codes, and it matches the payee records below, where only the second amount slot is
  // filled.
  EXPECT_EQ(Field(a, 28, 45).trimmed(), "2");
  const auto bs = OfKind(file, 'B');
  // Four returns went in; the void one gets no payee record. The loop below indexes bs by this
  // count, hence the ASSERT.
  ASSERT_EQ(bs.size(), 3);
  struct Expect {
    QByteArray tin, receipts, date, shares, classes;
  };
  // Receipts are in cents, padded with zeros to 12 digits: 1000.25 becomes 000000100025. A blank
  // date is eight spaces, while a missing share count is eight zeros. Classes are in capitals,
  // padded or cut to 10 characters.
  const Expect expect[] = {
      {"111223333", "000000100025", "20150314", "00001500", "COMMON    "},
      {"222334444", "000000005000", "        ", "00000000", "          "},
      {"333445555", "000000000000", "20161231", "99999999", "PREFERRED "},
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const QByteArray& b = bs[i];
    EXPECT_EQ(Field(b, 12, 20), expect[i].tin);
    // Sixteen amounts of 12 digits follow each other from position 55: slot 0 is 55-66, slot 1 is
    // 67-78 and slot 15 ends at 246. Receipts belong in slot 1 and the others must be all zeros.
    for (int slot = 0; slot < 16; ++slot)
      EXPECT_EQ(Field(b, 55 + 12 * slot, 66 + 12 * slot),
                slot == 1 ? expect[i].receipts : QByteArray(12, '0'))
          << "slot " << slot;
    EXPECT_EQ(Field(b, 548, 555), expect[i].date);
    EXPECT_EQ(Field(b, 608, 615), expect[i].shares);
    EXPECT_EQ(Field(b, 616, 625), expect[i].classes);
    // Everything else of 544-748 is blank.
    QByteArray rest = Field(b, 544, 748);
    // Blanks out the fields checked above so that one comparison covers the rest. The offsets
    // count from 544: the date is 8 bytes at 4, and shares with classes are 8 + 10 = 18 bytes at
    // 64. The replacements keep the length, so the later offset and the 205 bytes (748 - 544 + 1)
    // still hold.
    rest.replace(548 - 544, 8, QByteArray(8, ' '));
    rest.replace(608 - 544, 18, QByteArray(18, ' '));
    EXPECT_EQ(rest, QByteArray(205, ' '));
  }
  // The totals are 18 digits wide and the first one starts at 16, so the second one is at 34-51.
  // It must be 105025 cents, from 1000.25 and 50.00; the third return has no receipts.
  EXPECT_EQ(Num(OfKind(file, 'C').first(), 16 + 18, 33 + 18), 100025 + 5000);

  // Read back into another client with the same TIN (the return without a date of sale given
  // one first: a blank date stops the import).
  {
    // The block ends the life of f, which closes the file and flushes the changed bytes before the
    // import reads it.
    QFile f(out + "/IRSTAX");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray all = f.readAll();
    const qsizetype tinAt = all.indexOf("222334444");
    // The TIN starts at position 12 of a payee record, so the record starts 11 bytes before it.
    // Finding the 'B' there shows that the match is the TIN of a payee record and not the same
    // digits elsewhere.
    ASSERT_EQ(all.at(tinAt - 11), 'B');
    // Position 548 is offset 547. Eight bytes replace eight, so the file keeps its length and can
    // be written over from the start without being truncated.
    all.replace(tinAt - 11 + 547, 8, "20150601");
    f.seek(0);
    f.write(all);
  }
  // The window of the first client is closed before the active client changes; the window opened
  // afterwards works on the returns of XYZ, which has none yet.
  CloseWindow();
  formtest::EnsureClient("XYZ");
  ::ActiveClientId = "XYZ";
  SetPayer();
  w = OpenWindow();
  ASSERT_TRUE(w);
  ReadIrstax(w, out + "/IRSTAX", true);
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 3);
  struct Back {
    const char* tin;
    QDate date;
    const char* receipts;
    int shares;
    const char* classes;
  };
  // What the file cannot hold does not come back: "common" returns as COMMON and "PREFERRED A1" as
  // PREFERRED. The second return has the date patched in above, and its missing share count comes
  // back as 0.
  for (const Back& e : {Back{"111223333", QDate(2015, 3, 14), "1000.25", 1500, "COMMON"},
                        Back{"222334444", QDate(2015, 6, 1), "50.00", 0, ""},
                        Back{"333445555", QDate(2016, 12, 31), "0.00", 99999999, "PREFERRED"}}) {
    SCOPED_TRACE(e.tin);
    // locate moves the table to the return with this TIN, and the field reads below depend on
    // that. The order in which the import stored the returns does not matter.
    ASSERT_TRUE(t.locate("TIN", {QString(e.tin)}));
    if (e.date.isValid())
      EXPECT_EQ(t.fieldByName("TransactionDate").asDate(), e.date);
    else
      EXPECT_TRUE(t.fieldByName("TransactionDate").isNull());
    EXPECT_EQ(t.fieldByName("Receipts").asCurrency().toFixed(2), e.receipts);
    EXPECT_EQ(t.fieldByName("Shares").asInteger(), e.shares);
    EXPECT_EQ(t.fieldByName("Classes").asString().trimmed(), e.classes);
    EXPECT_EQ(t.fieldByName("Account").asString(), "S-100");
  }
}

// The payment information of a payee record is read only for this or last year's records.
TEST_F(CAPFilesTest, APayeeRecordOfAnotherYearGetsOnlyTheCommonColumns) {
  // All four payment columns are filled, so each one left out by the import can be seen.
  AddReturns({With(kHolder, {{"TransactionDate", QDate(2015, 3, 14)},
                             {"Receipts", "7"},
                             {"Shares", 5},
                             {"Classes", "COMMON"}})});
  TfvCAP* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions();
  Run([&] { w->muMainFileMagMediaClick(); });
  script.verify();
  QFile f(out + "/IRSTAX");
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray all = f.readAll();
  // Records are 750 bytes long, so the first byte of each step is the record's kind. The year
  // stands right after it, at positions 2-5. Only payee records are changed; the payer's record
  // keeps its year.
  for (int at = 0; at + 750 <= all.size(); at += 750)
    if (all.at(at) == 'B') all.replace(at + 1, 4, "2012");
  f.seek(0);
  f.write(all);
  // Closed by hand because f lives to the end of the test, and the import below has to find the
  // new bytes on disk.
  f.close();
  CloseWindow();
  formtest::EnsureClient("XYZ");
  ::ActiveClientId = "XYZ";
  SetPayer();
  w = OpenWindow();
  ASSERT_TRUE(w);
  ChooseFile(out + "/IRSTAX");
  // The box for amounts is ticked, so it is the year of the record, and not the choice in the
  // dialog, that keeps the payment columns out.
  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmIRSTAX&>(d).cbAmounts->setChecked(true); },
      "TfmIRSTAX");
  Run([&] { w->muMainFileImportIRSTAXClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 1);
  t.first();
  EXPECT_EQ(t.fieldByName("Name1").asString(), "JOHN SMITH");
  EXPECT_EQ(t.fieldByName("Receipts").asCurrency().stored(), 0);
  EXPECT_TRUE(t.fieldByName("TransactionDate").isNull());
  // Only says that the 5 of the file was not taken over; it leaves open whether the column is zero
  // or blank.
  EXPECT_NE(t.fieldByName("Shares").asInteger(), 5);
  EXPECT_TRUE(t.fieldByName("Classes").asString().isEmpty());
}

// A share count that is not a whole number, or a date of sale that is blank or no date, stops
// the import with payment information, which then keeps nothing; without payment information
// neither is read.
TEST_F(CAPFilesTest, AShareCountOrDateOfSaleThatDoesNotConvertStopsTheImportWithAmounts) {
  // Two returns, of which only the second is spoiled below. The good one ahead of it shows whether
  // the import gives up records it has already read.
  AddReturns({With(kHolder, {{"TransactionDate", QDate(2015, 3, 14)}, {"Shares", 5}}),
              With(kHolder, {{"TIN", "222334444"}, {"TransactionDate", QDate(2015, 3, 14)}})});
  TfvCAP* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions();
  Run([&] { w->muMainFileMagMediaClick(); });
  script.verify();
  QFile f(out + "/IRSTAX");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The untouched file. Each case copies it before changing it, so one case's damage does not
  // carry over into the next.
  const QByteArray written = f.readAll();
  f.close();
  CloseWindow();
  formtest::EnsureClient("XYZ");
  ::ActiveClientId = "XYZ";
  SetPayer();
  w = OpenWindow();
  ASSERT_TRUE(w);
  // Each text is exactly eight bytes, the width of both fields, so the records after it do not
  // shift. A blank date is reported with its slashes put in, while 20150231, a day that does not
  // exist, is reported as it stands in the file.
  const struct {
    int position;  // of the second payee's record
    QByteArray text;
    const char* error;
  } cases[] = {{608, "12A45678", "'12A45678' is not a valid integer value"},
               {548, "        ", "'  /  /    ' is not a valid date"},
               {548, "20150231", "'20150231' is not a valid date"}};
  for (const auto& c : cases) {
    QByteArray all = written;
    int payee = 0;
    // The count goes up only on 'B' records, because the kind is tested first. position counts
    // from 1, hence the - 1.
    for (int at = 0; at + 750 <= all.size(); at += 750)
      if (all.at(at) == 'B' && ++payee == 2) all.replace(at + c.position - 1, 8, c.text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(all);
    f.close();
    // The order matters: the run with amounts must leave the table empty, so that the run without
    // them then counts exactly its own two returns.
    for (const bool amounts : {true, false}) {
      SCOPED_TRACE(QString("%1 %2").arg(c.error).arg(amounts).toStdString());
      // Drops the messages of the run before; otherwise an error from the run with amounts would
      // still be in texts() when the run without them is checked.
      script.clear();
      script.setAcceptNotices(true);
      ChooseFile(out + "/IRSTAX");
      script.answerDialog(
          QDialog::Accepted,
          [amounts](QDialog& d) { static_cast<TfmIRSTAX&>(d).cbAmounts->setChecked(amounts); },
          "TfmIRSTAX");
      Run([&] { w->muMainFileImportIRSTAXClick(); });
      const QString said = script.texts().join("\n");
      // Checks both directions at once: the error must appear when amounts are read and must not
      // appear when they are not.
      EXPECT_EQ(said.contains(c.error), amounts) << said.toStdString();
      EXPECT_EQ(ReturnCount(), amounts ? 0 : 2);
      if (!amounts) {
        // Emptied for the next case: the import adds to what the table holds.
        fvdb::Table& t = *w->txForm;
        // The loop has no step to the next record: after a delete the table stands on the
        // following one, until eof.
        t.first();
        while (!t.eof()) t.deleteRecord();
      }
    }
  }
}

TEST_F(CAPFilesTest, ShareCountsAboveEightDigitsAreRefusedWithTheReturnsIdAndNothingIsWritten) {
  // The first return is within the limit and must not be named. The second has 100000000 shares,
  // one more than the largest count that eight digits hold.
  AddReturns({With(kHolder, {{"TransactionDate", QDate(2015, 3, 14)}, {"Shares", 10}}),
              With(kHolder, {{"TIN", "222334444"},
                             {"TransactionDate", QDate(2015, 3, 14)},
                             {"Shares", 100000000}})});
  TfvCAP* w = OpenWindow();
  ASSERT_TRUE(w);
  // The count step names the return before the options; going on, the writer refuses it.
  script.answer(fvui::DialogResult::Yes, "ID # 2: Field \"SharesExchanged\" (100000000)");
  AnswerOptions();
  Run([&] { w->muMainFileMagMediaClick(); });
  // Joins the texts of all the boxes shown, so the checks below do not depend on which step gave
  // the message.
  const QString all = script.texts().join("\n");
  EXPECT_TRUE(all.contains("ID # 2: ")) << all.toStdString();
  EXPECT_TRUE(all.contains("100000000")) << all.toStdString();
  EXPECT_FALSE(all.contains("ID # 1: ")) << all.toStdString();
  EXPECT_FALSE(QFile::exists(out + "/IRSTAX"));
}

// The fields the export offers and the roll forward carries, typed from the form.
TEST_F(CAPFilesTest, ExportAndRollForwardListsHoldTheFormsFields) {
  // Both lists are sorted before they are compared, so their order is free, but a missing, extra
  // or repeated field fails. The lambda takes its list by value and leaves the form's own table as
  // it was.
  const fvfiles::TFormFileTables& t = CAPFileTables();
  auto sorted = [](QStringList l) {
    l.sort();
    return l.join(",").toStdString();
  };
  EXPECT_EQ(
      sorted(t.ExportOffered),
      sorted({"Printed", "Summary", "Mag", "NameControl", "Account", "TransactionDate", "Receipts",
              "Shares", "Classes", "CreateDate", "CreateUser", "UpdateDate", "UpdateUser",
              "TaxpayerID", "BulkTinResult", "Email", "W9Date", "B1Date", "B2Date"}));
  EXPECT_EQ(sorted(t.RollNewYear), sorted({"CorrectedG", "CorrectedC", "Printed", "TransactionDate",
                                           "Receipts", "Shares", "Classes"}));
}

TEST_F(CAPFilesTest, PrintAndMailFileListsTheBoxesWithTheShareCountAsAWholeNumber) {
  AddFixtureReturns();
  TfvCAP* w = OpenWindow();
  ASSERT_TRUE(w);
  QByteArray file;
  // An ASSERT that fails inside a helper only leaves the helper. This wrapper ends the test as
  // well, so file is not examined when it was never filled.
  ASSERT_NO_FATAL_FAILURE(PrintAndMail(w, "00P_*.txt", file));
  const QList<QByteArray> lines = file.split('\n');
  ASSERT_GE(lines.size(), 2);
  EXPECT_TRUE(lines.at(0).trimmed().endsWith(",Account,TransactionDate,Receipts,Shares,Classes"))
      << lines.at(0).toStdString();
  // Receipts have a thousands comma and are therefore quoted, while the share count has neither
  // separator nor decimals. The classes come out in capitals though they were entered as "common".
  EXPECT_TRUE(lines.at(1).trimmed().endsWith(",S-100,03/14/2015,\"1,000.25\",1500,COMMON"))
      << lines.at(1).toStdString();
}

TEST_F(CAPFilesTest, BackupThenErasingRestoreGivesBackTheSameReturns) {
  AddFixtureReturns();
  TfvCAP* w = OpenWindow();
  ASSERT_TRUE(w);
  QString file;
  ASSERT_NO_FATAL_FAILURE(Backup(w, "FV2015_ABC_1099-CAP.00P", file));
  // The texts are parts of the messages the restore is expected to show. The last one is about the
  // void return: the backup leaves it out, and since existing returns are erased first, three of
  // the four remain.
  ASSERT_NO_FATAL_FAILURE(Restore(w, file,
                                  {"return(s).", "erase the existing returns prior to restoring",
                                   "1 void return(s) on file are not in the backup file"}));
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 3);
  ASSERT_TRUE(t.locate("TIN", {QString("111223333")}));
  EXPECT_EQ(t.fieldByName("TransactionDate").asDate(), QDate(2015, 3, 14));
  EXPECT_EQ(t.fieldByName("Receipts").asCurrency().toFixed(2), "1000.25");
  EXPECT_EQ(t.fieldByName("Shares").asInteger(), 1500);
  // Unlike the e-file, the backup keeps the classes as typed, in small letters.
  EXPECT_EQ(t.fieldByName("Classes").asString(), "common");
  ASSERT_TRUE(t.locate("TIN", {QString("222334444")}));
  EXPECT_TRUE(t.fieldByName("TransactionDate").isNull());
  ASSERT_TRUE(t.locate("TIN", {QString("333445555")}));
  EXPECT_EQ(t.fieldByName("Shares").asInteger(), 99999999);
}

// A text-import line of 21 columns.
QByteArray CAPLine(std::map<int, QString> changes = {}) {
  // Columns are numbered from 0 to 20, and those not set here stay empty. Column 14 is the date of
  // sale, 15 the receipts, 16 the share count and 17 the classes.
  QStringList v(21);
  v[0] = "JOHN SMITH";
  v[2] = "1 MAIN ST";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "62701";
  v[10] = "SSN";
  v[11] = "111223333";
  v[14] = "031415";
  v[15] = "100.50";
  v[16] = "250";
  v[17] = "COMMON";
  v[20] = "ABC";
  // Replaces columns by number, so keys must lie between 0 and 20. The join adds no quotes: a
  // comma inside a value would make one more column.
  for (const auto& [col, text] : changes) v[col] = text;
  return v.join(',').toLatin1();
}

// A faulty line and the message it must bring; name becomes the end of the test's name.
struct BadLine {
  const char* name;
  QByteArray line;
  QString error;
};

class CAPBadLineTest : public CAPFilesTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(CAPBadLineTest, IsReportedWithItsLineNumberAndNothingIsImported) {
  const BadLine& c = GetParam();
  TfvCAP* w = OpenWindow();
  ASSERT_TRUE(w);
  // The bad line stands second, between two good ones, so the reported number must be 2, and an
  // empty table afterwards shows that the good lines were not stored either.
  ChooseFile(Write("p.txt", CAPLine() + "\r\n" + c.line + "\r\n" + CAPLine() + "\r\n"));
  Run([&] { w->muMainFileImportTextClick(); });
  script.verify();
  ASSERT_NO_FATAL_FAILURE(ExpectBadRecord(c.error, 2));
  EXPECT_EQ(ReturnCount(), 0);
}

// Each line is the good one with a single fault; the first gets a comma at its end, which makes 22
// columns. An empty share count is an error and is not read as 0, whereas an empty date of sale is
// accepted, as the test of good lines shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, CAPBadLineTest,
    ::testing::Values(BadLine{"TooManyColumns", CAPLine() + ",", "Bad schema"},
                      BadLine{"TinWithNA", CAPLine({{10, "N/A"}}),
                              "TIN Type \"N/A\" cannot be used with TIN \"111223333\""},
                      BadLine{"NotADate", CAPLine({{14, "SOON"}}), "'SOON' is not a valid date"},
                      // The share count is checked before anything is stored, not half way through.
                      BadLine{"NoShareCount", CAPLine({{16, ""}}),
                              "'' is not a valid integer value"},
                      BadLine{"ShareCountWithDecimals", CAPLine({{16, "12.5"}}),
                              "'12.5' is not a valid integer value"},
                      BadLine{"ReceiptsNotANumber", CAPLine({{15, "X"}}),
                              "'X' is not a valid floating point value"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

// A date of sale past the latest the window takes: an error box of its own naming the date as
// rewritten (the box ends its text with a period), and nothing stored.
TEST_F(CAPFilesTest, ADateOfSalePastTheLatestStopsTheImportInAnErrorBox) {
  // The same day with a two-digit and a four-digit year; both must be rewritten as 01/15/2017 in
  // the message.
  for (const char* column : {"011517", "01152017"}) {
    SCOPED_TRACE(column);
    TfvCAP* w = OpenWindow();
    ASSERT_TRUE(w);
    // Each round starts with an empty script, so the last prompt read below comes from this
    // import.
    script.clear();
    ChooseFile(Write("p.txt", CAPLine() + "\r\n" + CAPLine({{14, column}}) + "\r\n"));
    Run([&] { w->muMainFileImportTextClick(); });
    // Must be an ASSERT, because last() may not be called on an empty list.
    ASSERT_FALSE(script.prompts().isEmpty());
    EXPECT_EQ(script.prompts().last().kind, fvui::MessageKind::Error);
    EXPECT_EQ(script.texts().last(), "Date 01/15/2017 on record 2 exceeds maximum 12/31/2016.");
    // The caption tells this box from the one that reports a failed import in general.
    EXPECT_NE(script.prompts().last().caption, "Import failed!");
    EXPECT_EQ(ReturnCount(), 0);
  }
}

TEST_F(CAPFilesTest, GoodLinesWithAndWithoutADateOfSale) {
  TfvCAP* w = OpenWindow();
  ASSERT_TRUE(w);
  // The second line has no date of sale. The third writes its date with slashes and sits on both
  // limits: 12/31/2016 is the latest date accepted and 99999999 the largest share count of eight
  // digits.
  const QByteArray lines = CAPLine() + "\r\n" + CAPLine({{11, "222334444"}, {14, ""}}) + "\r\n" +
                           CAPLine({{11, "333445555"}, {14, "12/31/2016"}, {16, "99999999"}}) +
                           "\r\n";
  ChooseFile(Write("p.txt", lines));
  // The answers to a successful import: the import dialog, the question with the number of
  // records, and the two-pass dialog. The empty braces mean that nothing is changed in a dialog
  // before it is accepted.
  script.answerDialog(QDialog::Accepted, {}, "TfmASCImportDialog");
  script.answer(fvui::DialogResult::Yes, "contains 3 record(s).");
  script.answerDialog(QDialog::Accepted, {}, "TfmTwoPass");
  Run([&] { w->muMainFileImportTextClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 3);
  struct Case {
    const char* tin;
    QDate date;
    int shares;
  };
  // An invalid QDate() stands for a blank date of sale, and the check below turns it into a test
  // for null. The first date comes from the column "031415", read as month, day and year.
  for (const Case& c : {Case{"111223333", QDate(2015, 3, 14), 250}, Case{"222334444", QDate(), 250},
                        Case{"333445555", QDate(2016, 12, 31), 99999999}}) {
    SCOPED_TRACE(c.tin);
    ASSERT_TRUE(t.locate("TIN", {QString(c.tin)}));
    if (c.date.isValid())
      EXPECT_EQ(t.fieldByName("TransactionDate").asDate(), c.date);
    else
      EXPECT_TRUE(t.fieldByName("TransactionDate").isNull());
    EXPECT_EQ(t.fieldByName("Shares").asInteger(), c.shares);
    // Receipts and classes are the same in all three lines, as CAPLine fills them in by itself.
    EXPECT_EQ(t.fieldByName("Receipts").asCurrency().toFixed(2), "100.50");
    EXPECT_EQ(t.fieldByName("Classes").asString(), "COMMON");
  }
}

}  // namespace
}  // namespace capfilestest
