// Tests of the 1099-S window's files: the e-file written for a fixture client (originals with a
// foreign transferor and a return without closing date, a CORR (G), a void, one not marked, a
// client in the Combined Federal/State Program) checked position by position with the
// independent FIRE reader, then read back by the IRSTAX import; bad text-import lines reported
// with their line number and nothing written; good lines with the form's date forms; backup
// then restore; the roll forward with and without last year's values.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <functional>

#include "core/fvdm/FVDMod.h"
#include "core/schema/S_f.h"
#include "efile/SelDrive.h"
#include "forms/1099s/SEFile.h"
#include "forms/1099s/fmS.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_files_fixture.h"

namespace sfilestest {
namespace {

using firetest::Field;
using firetest::Num;
using firetest::OfKind;
using formtest::SetClient;
using formtest::SetFields;
using formtest::Values;
using formtest::With;

const QVariant kBlankDate = QVariant(QMetaType(QMetaType::QDate));

const Values kTransferor = {
    {"TINType", "SSN"},      {"TIN", "111223333"},    {"Name1", "JOHN SMITH"},
    {"Name2", "JANE SMITH"}, {"NameControl", "SMIT"}, {"Street", "1 MAIN ST"},
    {"Apartment", "4B"},     {"City", "SPRINGFIELD"}, {"State", "IL"},
    {"Zip", "62701"},        {"ZipExt", "1234"},      {"Account", "S-100"},
    {"Mag", true},           {"Summary", true}};

class SFilesTest : public formtest::FormFilesTest<TfvS, &fvS, fi1099S> {
 protected:
  void SetUp() override {
    formtest::FormFilesTest<TfvS, &fvS, fi1099S>::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetPayer();
  }
  // The filer: a client of the Combined Federal/State Program (which 1099-S does not use).
  static void SetPayer() {
    SetClient({{"Name1", "TITLE COMPANY"},
               {"TIN", "111111111"},
               {"TINType", "EIN"},
               {"NameControl", "TITL"},
               {"TaxYear", "2015"},
               {"Street1", "1 Deed Rd"},
               {"City", "Springfield"},
               {"State", "IL"},
               {"Zip", "62701"},
               {"TelephoneForQuestions", "(217) 555-0101"},
               {"CFSP", true}});
  }
  // The fixture's returns, by Counter: 1 domestic original with property received, 2 foreign
  // original without a closing date, 3 CORR (G), 4 void, 5 not marked for e-filing, 6 a
  // description longer than the record holds.
  static void AddFixtureReturns() {
    AddReturns({
        With(kTransferor, {{"Closing", QDate(2015, 3, 14)},
                           {"Receive", true},
                           {"Gross", "250000.50"},
                           {"Tax", "1200"},
                           {"Description1", " 12 ELM ST "},
                           {"Description2", "SPRINGFIELD"},
                           {"Description3", "IL 62701"}}),
        With(kTransferor, {{"TINType", "EIN"},
                           {"TIN", "222334444"},
                           {"Name1", "PIERRE DUPONT"},
                           {"Name2", ""},
                           {"NameControl", "DUPO"},
                           {"Foreign", true},
                           {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                           {"City", ""},
                           {"State", ""},
                           {"Zip", ""},
                           {"ZipExt", ""},
                           {"Apartment", ""},
                           {"Closing", kBlankDate},
                           {"Gross", "50"},
                           {"Tax", "0"},
                           {"Description4", "LOT 9"}}),
        With(kTransferor, {{"TIN", "333445555"},
                           {"CorrectedG", true},
                           {"Closing", QDate(2015, 5, 1)},
                           {"Gross", "10"},
                           {"Tax", "0"}}),
        With(kTransferor, {{"TIN", "444556666"},
                           {"Void", true},
                           {"Closing", QDate(2015, 5, 1)},
                           {"Gross", "99"},
                           {"Tax", "0"}}),
        With(kTransferor, {{"TIN", "555667777"},
                           {"Mag", false},
                           {"Closing", QDate(2015, 5, 1)},
                           {"Gross", "88"},
                           {"Tax", "0"}}),
        With(kTransferor, {{"TIN", "666778888"},
                           {"Closing", QDate(2016, 12, 31)},
                           {"Gross", "12345678.90"},
                           {"Tax", "0.01"},
                           {"Description1", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                           {"Description2", "0123456789ABCDEFGHIJ"}}),
    });
  }
  void AnswerOptions(int typeOfFile, std::function<void(TfmSelectDrive&)> more = {}) {
    script.answerDialog(
        QDialog::Accepted,
        [this, typeOfFile, more](QDialog& d) {
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(out);
          o.SetItemIndex(typeOfFile);
          if (more) more(o);
          o.bOkay->click();
        },
        "fmSelectDrive");
  }
  // Imports the file `out`/IRSTAX into client XYZ (same payer TIN), with the amounts or not.
  TfvS* ReadBackIntoAnotherClient(bool amounts) {
    CloseWindow();
    formtest::EnsureClient("XYZ");
    ::ActiveClientId = "XYZ";
    SetPayer();
    TfvS* w = OpenWindow();
    if (!w) return nullptr;
    ReadIrstax(w, out + "/IRSTAX", amounts);
    return w;
  }

  // Writes `text` at the 1-based `position` of the B record of `tin` in `out`/IRSTAX.
  void PatchBRecord(const char* tin, int position, const QByteArray& text) {
    QFile f(out + "/IRSTAX");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const qsizetype tinAt = bytes.indexOf(tin);
    ASSERT_GT(tinAt, 11);
    ASSERT_EQ(bytes.at(tinAt - 11), 'B');
    bytes.replace(tinAt - 11 + position - 1, text.size(), text);
    f.seek(0);
    f.write(bytes);
  }

  QString out;
};

// The B-record positions 544-748 of a 1099-S return: the property-or-services mark at 547, the
// date at 548, the description at 556, blanks to 722, then twelve zeros of state tax and twelve
// of local tax, and 747-748 blank.
QByteArray ExpectedTail(bool received, const QByteArray& date, const QByteArray& description) {
  QByteArray tail(748 - 544 + 1, ' ');
  if (received) tail[547 - 544] = '1';
  tail.replace(548 - 544, date.size(), date);
  tail.replace(556 - 544, description.size(), description);
  tail.replace(723 - 544, 24, QByteArray(24, '0'));
  return tail;
}

TEST_F(SFilesTest, OriginalsFileHoldsEverySlotAndPositionAndReadsBack) {
  AddFixtureReturns();
  TfvS* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0);
  Run([&] { w->muMainFileMagMediaClick(); });
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  QByteArray kinds;
  for (const QByteArray& r : file.records) kinds += r.at(0);
  EXPECT_EQ(kinds, "TABBBCF");  // no state totals
  const QByteArray a = OfKind(file, 'A').first();
  EXPECT_EQ(Field(a, 6, 6), " ");  // never a combined federal/state filer
  EXPECT_EQ(Field(a, 12, 20), "111111111");
  EXPECT_EQ(Field(a, 26, 27), "S ");
  EXPECT_EQ(Field(a, 28, 45).trimmed(), "25");

  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 3);
  struct Expect {
    QByteArray tin, tinType, gross, tax, tail;
  };
  const Expect expect[] = {
      {"111223333", "2", "000025000050", "000000120000",
       ExpectedTail(true, "20150314", "12 ELM ST SPRINGFIELD IL 62701" + QByteArray(9, ' '))},
      // No closing date: the date positions stay blank; only the last line of the description.
      {"222334444", "1", "000000005000", "000000000000",
       ExpectedTail(false, "", "LOT 9" + QByteArray(34, ' '))},
      // The joined description is cut to 39 characters.
      {"666778888", "2", "001234567890", "000000000001",
       ExpectedTail(false, "20161231", "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789AB")},
  };
  for (int i = 0; i < 3; ++i) {
    const QByteArray& b = bs[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(Field(b, 2, 5), "2015");
    EXPECT_EQ(Field(b, 6, 6), " ");
    EXPECT_EQ(Field(b, 11, 11), expect[i].tinType);
    EXPECT_EQ(Field(b, 12, 20), expect[i].tin);
    // Amount codes 2 and 5 only; every other slot is zero.
    for (int slot = 0; slot < 16; ++slot) {
      const QByteArray amount = Field(b, 55 + 12 * slot, 66 + 12 * slot);
      if (slot == 1)
        EXPECT_EQ(amount, expect[i].gross);
      else if (slot == 4)
        EXPECT_EQ(amount, expect[i].tax);
      else
        EXPECT_EQ(amount, QByteArray(12, '0')) << "slot " << slot;
    }
    EXPECT_EQ(Field(b, 544, 748), expect[i].tail);
  }
  EXPECT_EQ(Field(bs[0], 7, 10), "SMIT");
  EXPECT_EQ(Field(bs[0], 21, 40), "S-100               ");
  EXPECT_EQ(Field(bs[0], 247, 247), " ");
  EXPECT_EQ(Field(bs[0], 248, 287).trimmed(), "JOHN SMITH");
  EXPECT_EQ(Field(bs[0], 368, 407).trimmed(), "1 MAIN ST 4B");
  EXPECT_EQ(Field(bs[0], 488, 489), "IL");
  EXPECT_EQ(Field(bs[0], 490, 498), "627011234");
  EXPECT_EQ(Field(bs[1], 247, 247), "1");
  EXPECT_EQ(Field(bs[1], 448, 487).trimmed(), "TORONTO ON M5V 2T6 CANADA");
  const QByteArray c = OfKind(file, 'C').first();
  EXPECT_EQ(Num(c, 2, 9), 3);
  EXPECT_EQ(Num(c, 16 + 18 * 1, 33 + 18 * 1), 25000050LL + 5000 + 1234567890LL);
  EXPECT_EQ(Num(c, 16 + 18 * 4, 33 + 18 * 4), 120000 + 1);

  // Read back with the amounts: the same returns. A record without a date of closing stops
  // that import (see below), so the one written without it gets a date first.
  PatchBRecord("222334444", 548, "20150401");
  w = ReadBackIntoAnotherClient(true);
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 3);
  struct Back {
    const char* tin;
    const char* tinType;
    bool foreign, received;
    QDate closing;
    const char* gross;
    const char* tax;
    const char* description1;
    const char* description2;
  };
  const Back back[] = {
      {"111223333", "SSN", false, true, QDate(2015, 3, 14), "250000.50", "1200.00",
       "12 ELM ST SPRINGFIELD IL 6", "2701"},
      {"222334444", "EIN", true, false, QDate(2015, 4, 1), "50.00", "0.00", "LOT 9", ""},
      {"666778888", "SSN", false, false, QDate(2016, 12, 31), "12345678.90", "0.01",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789AB"},
  };
  for (const Back& e : back) {
    SCOPED_TRACE(e.tin);
    ASSERT_TRUE(t.locate("TIN", {QString(e.tin)}));
    EXPECT_EQ(t.fieldByName("TINType").asString(), e.tinType);
    EXPECT_EQ(t.fieldByName("Foreign").asBoolean(), e.foreign);
    EXPECT_EQ(t.fieldByName("Receive").asBoolean(), e.received);
    EXPECT_EQ(t.fieldByName("Closing").asDate(), e.closing);
    EXPECT_EQ(t.fieldByName("Gross").asCurrency().toFixed(2), e.gross);
    EXPECT_EQ(t.fieldByName("Tax").asCurrency().toFixed(2), e.tax);
    EXPECT_EQ(t.fieldByName("Description1").asString(), e.description1);
    EXPECT_EQ(t.fieldByName("Description2").asString(), e.description2);
    EXPECT_EQ(t.fieldByName("Account").asString(), "S-100");
  }
}

// With the payment information, a record whose date of closing (548-555) is blank or no date
// stops the import with the conversion error, and the table keeps what it held: none of the
// file's returns, the return it had before.
TEST_F(SFilesTest, ABlankOrBadDateOfClosingStopsTheImportAndKeepsNothing) {
  AddFixtureReturns();
  TfvS* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0);
  Run([&] { w->muMainFileMagMediaClick(); });
  script.verify();
  const struct {
    const char* client;
    QByteArray date;  // the second payee's 548-555 ("" leaves them blank, as written)
    const char* error;
  } cases[] = {{"XB1", "", "'  /  /    ' is not a valid date"},
               {"XB2", "20150231", "'20150231' is not a valid date"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.client);
    if (!c.date.isEmpty()) PatchBRecord("222334444", 548, c.date);
    CloseWindow();
    formtest::EnsureClient(c.client);
    ::ActiveClientId = c.client;
    SetPayer();
    AddReturns({With(kTransferor, {{"TIN", "999887777"}, {"Name1", "KEPT BEFORE"}})});
    TfvS* into = OpenWindow();
    ASSERT_TRUE(into);
    script.clear();
    script.setAcceptNotices(true);
    ChooseFile(out + "/IRSTAX");
    script.answerDialog(
        QDialog::Accepted,
        [](QDialog& d) { static_cast<TfmIRSTAX&>(d).cbAmounts->setChecked(true); }, "TfmIRSTAX");
    try {
      into->muMainFileImportIRSTAXClick();
    } catch (const fvui::SilentAbort&) {
    }
    const QString said = script.texts().join('|');
    EXPECT_TRUE(said.contains(c.error)) << said.toStdString();
    fvdb::Table& t = *into->txForm;
    t.refresh();
    ASSERT_EQ(t.recordCount(), 1);
    t.first();
    EXPECT_EQ(t.fieldByName("Name1").asString(), "KEPT BEFORE");
  }
}

// Without the payment information only the transferor comes: no mark, no amounts, no
// description, the date a new return gets.// Without the payment information only the transferor
// comes: no mark, no amounts, no description, the date a new return gets.
TEST_F(SFilesTest, WithoutPaymentInformationOnlyTheTransferorComes) {
  AddFixtureReturns();
  TfvS* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0);
  Run([&] { w->muMainFileMagMediaClick(); });
  script.verify();
  w = ReadBackIntoAnotherClient(false);
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 3);
  ASSERT_TRUE(t.locate("TIN", {QString("111223333")}));
  EXPECT_EQ(t.fieldByName("Name1").asString(), "JOHN SMITH");
  EXPECT_FALSE(t.fieldByName("Receive").asBoolean());
  EXPECT_EQ(t.fieldByName("Gross").asCurrency().stored(), 0);
  EXPECT_TRUE(t.fieldByName("Description1").asString().isEmpty());
  EXPECT_EQ(t.fieldByName("Closing").asDate(), QDate(2015, 1, 1));
}

TEST_F(SFilesTest, CorrectionFileTakesOnlyTheCorrectedReturn) {
  SetClient({{"CorrectedReturns", true}});
  AddFixtureReturns();
  TfvS* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(1);
  Run([&] { w->muMainFileMagMediaClick(); });
  script.verify();
  const auto bs = OfKind(firetest::ReadFire(out + "/IRSTAX"), 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 6, 6), "G");
  EXPECT_EQ(Field(bs[0], 12, 20), "333445555");
  EXPECT_EQ(Field(bs[0], 67, 78), "000000001000");
  EXPECT_EQ(Field(bs[0], 548, 555), "20150501");
}

// A state-only file takes the transferors whose address is in that state.
TEST_F(SFilesTest, StateOnlyFileTakesTheTransferorsOfItsAddressState) {
  AddReturns({With(kTransferor, {{"Closing", QDate(2015, 3, 14)}, {"State", "IN"}}),
              With(kTransferor, {{"TIN", "222334444"}, {"Closing", QDate(2015, 3, 14)}})});
  TfvS* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(0, [](TfmSelectDrive& o) { o.SpecificState("IN"); });
  Run([&] { w->muMainFileMagMediaClick(); });
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX_ABC_1099-S_IN.TXT", 752);
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 12, 20), "111223333");
}

TEST_F(SFilesTest, BackupThenErasingRestoreGivesBackTheFormsOwnValues) {
  AddFixtureReturns();
  TfvS* w = OpenWindow();
  ASSERT_TRUE(w);
  QString file;
  ASSERT_NO_FATAL_FAILURE(Backup(w, "FV2015_ABC_1099-S.00S", file));
  ASSERT_NO_FATAL_FAILURE(Restore(w, file,
                                  {"return(s).", "erase the existing returns prior to restoring",
                                   "1 void return(s) on file are not in the backup file"}));
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 5);  // the void return is not in the backup
  ASSERT_TRUE(t.locate("TIN", {QString("111223333")}));
  EXPECT_EQ(t.fieldByName("Closing").asDate(), QDate(2015, 3, 14));
  EXPECT_TRUE(t.fieldByName("Receive").asBoolean());
  EXPECT_EQ(t.fieldByName("Gross").asCurrency().toFixed(2), "250000.50");
  EXPECT_EQ(t.fieldByName("Tax").asCurrency().toFixed(2), "1200.00");
  EXPECT_EQ(t.fieldByName("Description1").asString(), "12 ELM ST");
  EXPECT_EQ(t.fieldByName("Description3").asString(), "IL 62701");
  ASSERT_TRUE(t.locate("TIN", {QString("222334444")}));
  EXPECT_TRUE(t.fieldByName("Closing").isNull());
  EXPECT_EQ(t.fieldByName("Description4").asString(), "LOT 9");
  EXPECT_FALSE(t.fieldByName("Receive").asBoolean());
}

TEST_F(SFilesTest, PrintAndMailFileIsNamedForTheFormAndListsItsBoxes) {
  AddFixtureReturns();
  TfvS* w = OpenWindow();
  ASSERT_TRUE(w);
  QByteArray file;
  ASSERT_NO_FATAL_FAILURE(PrintAndMail(w, "00S_*.txt", file));
  const QList<QByteArray> lines = file.split('\n');
  ASSERT_GE(lines.size(), 2);
  EXPECT_TRUE(
      lines.at(0).contains(",Account,Closing,Gross,Description1,Description2,"
                           "Description3,Description4,Receive,Tax"))
      << lines.at(0).toStdString();
  EXPECT_TRUE(lines.at(1).contains("03/14/2015")) << lines.at(1).toStdString();
  EXPECT_TRUE(lines.at(1).contains("250,000.50")) << lines.at(1).toStdString();
}

// A text-import line of 25 columns.
QByteArray SLine(std::map<int, QString> changes = {}) {
  QStringList v(25);
  v[0] = "JOHN SMITH";
  v[2] = "1 MAIN ST";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "627011234";
  v[10] = "SSN";
  v[11] = "111223333";
  v[14] = "031415";
  v[15] = "X";
  v[16] = "12 ELM ST";
  v[19] = "LOT 4";
  v[20] = "100.50";
  v[21] = "90";
  v[24] = "ABC";
  for (const auto& [col, text] : changes) v[col] = text;
  return v.join(',').toLatin1();
}

struct BadLine {
  const char* name;
  QByteArray line;
  QString error;
};

class SBadLineTest : public SFilesTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(SBadLineTest, IsReportedWithItsLineNumberAndNothingIsImported) {
  const BadLine& c = GetParam();
  TfvS* w = OpenWindow();
  ASSERT_TRUE(w);
  ChooseFile(Write("s.txt", SLine() + "\r\n" + c.line + "\r\n" + SLine() + "\r\n"));
  Run([&] { w->muMainFileImportTextClick(); });
  script.verify();
  ASSERT_NO_FATAL_FAILURE(ExpectBadRecord(c.error, 2));
  EXPECT_EQ(ReturnCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SBadLineTest,
    ::testing::Values(
        BadLine{"TooFewColumns", SLine().left(SLine().lastIndexOf(',')), "Bad schema"},
        BadLine{"TinOfTheWrongLength", SLine({{11, "12345"}}),
                "TIN Type \"SSN\" cannot be used with TIN \"12345\""},
        BadLine{"NotADate", SLine({{14, "13452015"}}), "'13/45/2015' is not a valid date"},
        BadLine{"WordForADate", SLine({{14, "SOON"}}), "'SOON' is not a valid date"},
        BadLine{"GrossNotANumber", SLine({{20, "ABC"}}),
                "'ABC' is not a valid floating point value"},
        BadLine{"EmptyTax", SLine({{21, ""}}), "'' is not a valid floating point value"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

// A closing date past the latest the window takes: an error box of its own naming the date as
// rewritten (the error box ends its text with a period), and nothing stored.
TEST_F(SFilesTest, AClosingDatePastTheLatestStopsTheImportInAnErrorBox) {
  const struct {
    const char* column;
    const char* message;
  } cases[] = {{"010117", "Date 01/01/2017 on record 2 exceeds maximum 12/31/2016."},
               {"02152017", "Date 02/15/2017 on record 2 exceeds maximum 12/31/2016."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    TfvS* w = OpenWindow();
    ASSERT_TRUE(w);
    script.clear();
    ChooseFile(Write("s.txt", SLine() + "\r\n" + SLine({{14, c.column}}) + "\r\n"));
    Run([&] { w->muMainFileImportTextClick(); });
    ASSERT_FALSE(script.prompts().isEmpty());
    EXPECT_EQ(script.prompts().last().kind, fvui::MessageKind::Error);
    EXPECT_EQ(script.texts().last(), c.message);
    EXPECT_NE(script.prompts().last().caption, "Import failed!");
    EXPECT_EQ(ReturnCount(), 0);
  }
}

// Good lines: each date form, an empty date (the new return's date), any TIN type cut to its
// width, the flag only for "X".
TEST_F(SFilesTest, GoodLinesTakeEachDateFormAndAnEmptyDate) {
  TfvS* w = OpenWindow();
  ASSERT_TRUE(w);
  const QByteArray lines = SLine() + "\r\n" +
                           SLine({{11, "222334444"}, {14, "12312016"}, {15, "x"}}) + "\r\n" +
                           SLine({{11, "333445555"}, {14, ""}, {10, "ITIN"}}) + "\r\n";
  ChooseFile(Write("s.txt", lines));
  script.answerDialog(QDialog::Accepted, {}, "TfmASCImportDialog");
  script.answer(fvui::DialogResult::Yes, "contains 3 record(s).");
  script.answerDialog(QDialog::Accepted, {}, "TfmTwoPass");
  Run([&] { w->muMainFileImportTextClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 3);
  struct Case {
    const char* tin;
    QDate closing;
    bool received;
    const char* tinType;
  };
  for (const Case& c : {Case{"111223333", QDate(2015, 3, 14), true, "SSN"},
                        Case{"222334444", QDate(2016, 12, 31), false, "SSN"},
                        Case{"333445555", QDate(2015, 1, 1), true, "ITI"}}) {
    SCOPED_TRACE(c.tin);
    ASSERT_TRUE(t.locate("TIN", {QString(c.tin)}));
    EXPECT_EQ(t.fieldByName("Closing").asDate(), c.closing);
    EXPECT_EQ(t.fieldByName("Receive").asBoolean(), c.received);
    EXPECT_EQ(t.fieldByName("TINType").asString(), c.tinType);
    EXPECT_EQ(t.fieldByName("Gross").asCurrency().toFixed(2), "100.50");
    EXPECT_EQ(t.fieldByName("Tax").asCurrency().toFixed(2), "90.00");
    EXPECT_EQ(t.fieldByName("Description1").asString(), "12 ELM ST");
    EXPECT_EQ(t.fieldByName("Description4").asString(), "LOT 4");
  }
}

// --- roll forward

class SRollForwardTest : public SFilesTest {
 protected:
  // Last year's table of client ABC with a sale closed in 2014 and a void one.
  void MakePriorYear() {
    const QString path = dir.file("2014DATA/VO2014.ABS");
    QDir().mkpath(QFileInfo(path).absolutePath());
    fvdb::Database prior;
    prior.setFileName(path);
    prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                          ? FVDM->Settings().DatabasePassword
                          : FVDM->Settings().PriorYearPassword);
    prior.connect(true);
    prior.createClientTable("T00S", "ABC", T00STableDef());
    fvdb::Table t(prior);
    t.setTableName("T00SABC");
    t.open();
    for (const char* name : {"CARRIED", "VOIDED"}) {
      t.append();
      t.fieldByName("Id").setAsString("ABC");
      t.fieldByName("TINType").setAsString("SSN");
      t.fieldByName("TIN").setAsString("111223333");
      t.fieldByName("Name1").setAsString(name);
      t.fieldByName("Void").setAsBoolean(QString(name) == "VOIDED");
      t.fieldByName("Gross").setAsCurrency(*fvdb::Currency::parse("40"));
      t.fieldByName("Receive").setAsBoolean(true);
      t.fieldByName("Description3").setAsString("LAND");
      t.fieldByName("Closing").setAsDate(QDate(2014, 6, 1));
      t.post();
    }
    t.close();
    prior.disconnect();
    FVDM->Settings().PriorYearDatabasePath = path;
  }
};

TEST_F(SRollForwardTest, LastYearsValuesOrJanuaryFirstOfTheReportingYear) {
  MakePriorYear();
  TfvS* w = OpenWindow();
  ASSERT_TRUE(w);
  struct Case {
    bool initialize;
    QDate closing;
    const char* gross;
    bool received;
    const char* description3;
  };
  for (const Case& c : {Case{false, QDate(2014, 6, 1), "40.00", true, "LAND"},
                        Case{true, QDate(2015, 1, 1), "0.00", false, ""}}) {
    SCOPED_TRACE(c.initialize);
    script.answerDialog(
        QDialog::Accepted,
        [c](QDialog& d) {
          auto& dlg = static_cast<TfvRollForwardDlg&>(d);
          EXPECT_FALSE(dlg.chZeroNumerics->isChecked());  // unticked for this form
          dlg.chZeroNumerics->setChecked(c.initialize);
        },
        "TfvRollForwardDlg");
    Run([&] { w->muMainFileImportRollForwardClick(); });
    script.verify();
    fvdb::Table& t = *w->txForm;
    ASSERT_EQ(t.recordCount(), 1);  // the void return is excluded
    t.first();
    EXPECT_EQ(t.fieldByName("Name1").asString(), "CARRIED");
    EXPECT_EQ(t.fieldByName("Closing").asDate(), c.closing);
    EXPECT_EQ(t.fieldByName("Gross").asCurrency().toFixed(2), c.gross);
    EXPECT_EQ(t.fieldByName("Receive").asBoolean(), c.received);
    EXPECT_EQ(t.fieldByName("Description3").asString(), c.description3);
    t.first();
    t.deleteRecord();
    script.clear();
    script.setAcceptNotices(true);
  }
}

}  // namespace
}  // namespace sfilestest
