// Tests of the files in and out of the 1099-B window: the e-file run of a fixture client
// (originals with gains and losses, a CORR (G), a void, a foreign recipient, Combined
// Federal/State states) read position by position with the independent FIRE reader and read
// back by the IRSTAX import to the same returns; the text import's columns, dates and the lines
// it refuses with their line numbers.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <memory>

#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "efile/SelDrive.h"
#include "forms/1099b/BFiles.h"
#include "forms/1099b/fmB.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/FormImports.h"
#include "taxchild/FormServices.h"
#include "taxchild/ImportErrors.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_window_fixture.h"

namespace bfilestest {
namespace {

using firetest::Field;
using firetest::OfKind;
using formtest::SetClient;
using formtest::SetFields;
using formtest::Values;
using formtest::With;

// The result of the parse is dereferenced unchecked, so the text must be a plain number such as
// "-20.00".
fvdb::Currency Money(const char* text) { return *fvdb::Currency::parse(QString::fromLatin1(text)); }

// The base that the returns of the e-file tests are made from: With() lays a return's own fields
// over it, so each return below names just what differs. Mag is true here because a return without
// it stays out of the file; the fixture's sixth return turns it off to show that.
const Values kRecipient = {
    {"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
    {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
    {"Zip", "62701"},        {"Summary", true},       {"Mag", true}};

// The fixture's first return: every box of the form filled, losses included.
const Values kSale = With(kRecipient, {{"SecondTINNotice", true},
                                       {"Cusip", "037833100"},
                                       {"CB8949", "A"},
                                       {"Description", "100 SH APPLE INC"},
                                       {"Acquisition", QDate(2014, 3, 17)},
                                       {"Disposition", QDate(2015, 11, 2)},
                                       {"Proceeds", "15000.25"},
                                       {"Cost", "12000.00"},
                                       {"Code", "W"},
                                       {"Adjustments", "150.10"},
                                       {"ShortTerm", true},
                                       {"BasisReported", true},
                                       {"Noncovered", true},
                                       {"Gp", true},
                                       {"LossNotAllowed", true},
                                       {"Federal", "300.00"},
                                       {"Profit", "-2500.75"},
                                       {"UnrealLastYear", "-400.00"},
                                       {"UnrealThisYear", "125.00"},
                                       {"Aggregate", "-2775.75"},
                                       {"Bartering", "80.00"},
                                       {"State1", "CA"},
                                       {"CFSP", "CA"},
                                       {"State1Tax", "5.00"},
                                       {"State2", "AZ"},
                                       {"State2Tax", "1.25"},
                                       {"Account", "ACCT-1"}});

// Shared ground of the e-file, roll-forward and text import tests. SetUp writes the transmitter
// and the payer, a test adds its returns and runs the window's e-file menu item into the folder
// out, and what was written is then read from out + "/IRSTAX". Imports go into a second client's
// table held in other, so they never mix with the returns they came from.
class BFilesTest : public formtest::FormWindowTest<TfvB, &fvB, fi1099B> {
 protected:
  // The base set-up must run first, as dir and FVDM are used right after it. The client is set
  // last and a test may change it again, as the correction test does, provided that happens before
  // it opens the window.
  void SetUp() override {
    FormWindowTest::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    fvdb::Table& tr = FVDM->Transmitter;
    if (!tr.active()) tr.open();
    // The transmitter table is kept to one row: a row already there is edited, and one is appended
    // if the table is empty.
    if (tr.recordCount() == 0)
      tr.append();
    else
      tr.edit();
    SetFields(tr, {{"TIN", "999888777"},
                   {"TCC", "12ABC"},
                   {"Name1", "Transmitting Co"},
                   {"CompanyName1", "Transmitting Co"},
                   {"CompanyAddress", "5 Elm St"},
                   {"CompanyCity", "Peoria"},
                   {"CompanyState", "IL"},
                   {"CompanyZip", "61602"},
                   {"ContactName", "Pat Doe"},
                   {"ContactTelephone", "3095550100"},
                   {"ContactEmail", "pat@example.com"}});
    tr.post();
    // Three of these values come back in the checks: the TIN picks the payer on import, TaxYear is
    // the year of the fixture's 2015 sale, and CFSP puts the "1" at position 6 of the A record.
    SetClient({{"Name1", "ACME BROKERS"},
               {"TIN", "111111111"},
               {"TINType", "EIN"},
               {"NameControl", "ACME"},
               {"TaxYear", "2015"},
               {"Street1", "1 Wall St"},
               {"City", "New York"},
               {"State", "NY"},
               {"Zip", "10005"},
               {"CFSP", true}});
  }

  // Six returns, of which an originals file takes the first three. The tests index the B records
  // in this order: 0 the sale, 1 the barter, 2 the foreign recipient. The last three differ in
  // CorrectedG, Void and Mag, and each has its own TIN and proceeds, so one that slips into a file
  // can be told from the others.
  static void AddFixtureReturns() {
    AddReturns({
        kSale,
        // Both terms and both proceeds boxes set: long term and net proceeds win; noncovered
        // alone; no dates.
        With(kRecipient, {{"TIN", "222333444"},
                          {"Name1", "MARY JONES"},
                          {"Description", "BARTER"},
                          {"ShortTerm", true},
                          {"LongTerm", true},
                          {"Gp", true},
                          {"Gplc", true},
                          {"Noncovered", true},
                          {"Proceeds", "-20.00"},
                          {"Bartering", "700.00"}}),
        With(kRecipient, {{"TIN", "333444555"},
                          {"Name1", "PIERRE DUPONT"},
                          {"Foreign", true},
                          {"State", ""},
                          {"City", ""},
                          {"Zip", ""},
                          {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                          {"CFSP", "AZ"},
                          {"Description", "BONDS"},
                          {"Proceeds", "75.00"}}),
        With(kRecipient, {{"TIN", "444555666"}, {"CorrectedG", true}, {"Proceeds", "10.00"}}),
        With(kRecipient, {{"TIN", "555666777"}, {"Void", true}, {"Proceeds", "999.00"}}),
        With(kRecipient, {{"TIN", "666777888"}, {"Mag", false}, {"Proceeds", "888.00"}}),
    });
  }

  // The e-file run of the window into `folder`, the options dialog answered with the type of
  // file (0 originals, 1 CORR (G)).
  void RunEFile(TfvB* w, const QString& folder, int typeOfFile) {
    // The answer is queued before the menu item is clicked, because the click does not return
    // until the dialog has been dealt with. The lambda copies its captures, so it does not depend
    // on how long the arguments live.
    script.answerDialog(
        QDialog::Accepted,
        [=](QDialog& d) {
          // The cast is unchecked and relies on the name "fmSelectDrive" given below to match this
          // answer with a dialog of that class.
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(folder);
          o.SetItemIndex(typeOfFile);
          o.bOkay->click();
        },
        "fmSelectDrive");
    try {
      // The run may end by throwing SilentAbort. It is swallowed here so that the test goes on to
      // script.verify() or to the file itself, which decide whether the run did its work.
      w->muMainFileMagMediaClick();
    } catch (const fvui::SilentAbort&) {
    }
  }

  // The other client's table goes before the program run (and its database) ends.
  void TearDown() override {
    other.reset();
    FormWindowTest::TearDown();
  }

  // An empty 1099-B table of another client, for a file to be read back into.
  fvdb::Table& OtherTable(const QString& client) {
    // Each call replaces the table held in other, which destroys the one before: a reference
    // returned earlier is dangling after the next call and after TearDown. Every client name used
    // gets a table of its own, "T00B" plus the name.
    EXPECT_TRUE(FVDM->EnsureFormTable("T00B", client));
    other = std::make_unique<fvdb::Table>(FVDM->ZADOVeroDoreBase);
    other->setTableName("T00B" + client);
    other->setIndexName("IX_DEFAULT");
    other->open();
    return *other;
  }
  // The context holds plain pointers to the database and the table, so the table must outlive the
  // import or roll-forward call it is passed to. The client given here has to be the one whose
  // table t is.
  TFormServiceContext Context(fvdb::Table& t, const QString& client) {
    TFormServiceContext c;
    c.Db = &FVDM->ZADOVeroDoreBase;
    c.Table = &t;
    c.Tag = fi1099B;
    c.ClientId = client;
    c.TypeOfReturn = "B";
    return c;
  }

  QString out;
  // Owned here and not by the test body, so that TearDown can drop it while the database is still
  // there.
  std::unique_ptr<fvdb::Table> other;
};

// Goes both ways with the same three returns: first the written records are checked position by
// position, then they are imported into client XYZ and compared with the fixture. The second half
// alone would miss a wrong position that writer and importer agree on.
TEST_F(BFilesTest, OriginalsFileCarriesEveryAmountWithItsSignAndEveryBoxOfTheForm) {
  AddFixtureReturns();
  TfvB* w = OpenWindow();
  ASSERT_TRUE(w);
  RunEFile(w, out, 0);
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  // value(0) yields an empty array if the file has no A record, where plain indexing would be out
  // of range.
  const QByteArray a = OfKind(file, 'A').value(0);
  EXPECT_EQ(Field(a, 26, 27), "B ");
  EXPECT_EQ(Field(a, 6, 6), "1");            // combined federal/state filer
  // Nine codes for nine positions, the same ones that carry a box number in the amount table
  // below: 2 is box 1d, 3 box 1e, 4 box 4, 5 box 1g, 7 box 13, 9 box 8, A box 9, B box 10 and C
  // box 11.
  EXPECT_EQ(Field(a, 28, 36), "234579ABC");  // the amount codes of the form
  const auto bs = OfKind(file, 'B');
  // An ASSERT, since the checks below index records 0 to 2.
  ASSERT_EQ(bs.size(), 3);  // not the CORR (G), the void or the one not marked for e-filing

  // Amount codes 1-9 and A-G at 55 + 12 each: unused codes zero, losses signed.
  struct Slot {
    // First position of a twelve-character amount, counted from 1; the last one is from + 11.
    int from;
    const char* sale;
    const char* barter;
  };
  // Amounts are in cents, filled with zeros to twelve characters, and a minus sign takes the first
  // of them. Proceeds of 15000.25 read 000001500025, and the profit of -2500.75 reads as the sign
  // and eleven digits, -00000250075. Code 9 is the ninth slot, so it starts at 55 + 8 * 12 = 151.
  const Slot amountSlots[] = {{55, "000000000000", "000000000000"},   // 1
                              {67, "000001500025", "-00000002000"},   // 2 box 1d
                              {79, "000001200000", "000000000000"},   // 3 box 1e
                              {91, "000000030000", "000000000000"},   // 4 box 4
                              {103, "000000015010", "000000000000"},  // 5 box 1g
                              {115, "000000000000", "000000000000"},  // 6
                              {127, "000000008000", "000000070000"},  // 7 box 13
                              {139, "000000000000", "000000000000"},  // 8
                              {151, "-00000250075", "000000000000"},  // 9 box 8
                              {163, "-00000040000", "000000000000"},  // A box 9
                              {175, "000000012500", "000000000000"},  // B box 10
                              {187, "-00000277575", "000000000000"},  // C box 11
                              {199, "000000000000", "000000000000"},  // D
                              {211, "000000000000", "000000000000"},  // E
                              {223, "000000000000", "000000000000"},  // F
                              {235, "000000000000", "000000000000"}};
  for (const Slot& s : amountSlots) {
    EXPECT_EQ(Field(bs[0], s.from, s.from + 11), s.sale) << s.from;
    EXPECT_EQ(Field(bs[1], s.from, s.from + 11), s.barter) << s.from;
  }

  // Positions 544-748 of the first two returns.
  struct Position {
    // Both ends are inclusive and counted from 1, so 548 to 555 is the eight characters of a date.
    int from, to;
    QByteArray sale;
    QByteArray barter;
  };
  // Three one-character codes fold two check boxes each. At 545 the sale has Noncovered and
  // BasisReported and gives 2, the barter has Noncovered alone and gives 1. At 546 and 547 the
  // barter has both boxes of each pair set, and the 2 of long term and of net proceeds is written.
  // The state tax at 723 is the sum 5.00 + 1.25 = 6.25, or 000000000625.
  const Position positions[] = {
      {544, 544, "2", " "},                                         // second TIN notice
      {545, 545, "2", "1"},                                         // noncovered (basis reported)
      {546, 546, "1", "2"},                                         // short / long term
      {547, 547, "1", "2"},                                         // gross / net proceeds
      {548, 555, "20151102", "        "},                           // date sold
      {556, 568, "    037833100", "             "},                 // CUSIP, right-justified
      {569, 607, QByteArray("100 SH APPLE INC").leftJustified(39),  // description
       QByteArray("BARTER").leftJustified(39)},
      {608, 615, "20140317", "        "},  // date acquired
      {616, 616, "1", " "},                // loss not allowed
      {617, 617, "A", " "},                // Form 8949 check box
      {618, 618, "W", " "},                // code
      {619, 662, QByteArray(44, ' '), QByteArray(44, ' ')},
      {723, 734, "000000000625", "000000000000"},  // both states' tax withheld
      {735, 746, "000000000000", "000000000000"},  // local tax withheld
      {747, 748, "06", "  "},                      // California; no code
  };
  for (const Position& p : positions) {
    EXPECT_EQ(Field(bs[0], p.from, p.to), p.sale) << p.from;
    EXPECT_EQ(Field(bs[1], p.from, p.to), p.barter) << p.from;
  }
  // The foreign recipient: its one address line, and no program state.
  EXPECT_EQ(Field(bs[2], 247, 247), "1");
  EXPECT_EQ(Field(bs[2], 448, 472), "TORONTO ON M5V 2T6 CANADA");
  // This return has CFSP "AZ", yet the state code stays blank because the recipient is foreign.
  EXPECT_EQ(Field(bs[2], 747, 748), "  ");
  // Position 6 is the correction mark: blank on originals, "G" in the correction test below.
  for (const QByteArray& b : bs) EXPECT_EQ(Field(b, 6, 6), " ");

  // Read back by the IRSTAX import into another client's table: the same returns.
  const QVector<QByteArray> records = fvfiles::ReadFireRecords(out + "/IRSTAX");
  // Counted by the payer's TIN from SetUp; the same TIN goes into ClientTin below, so the count
  // and the import speak of the same three payees.
  EXPECT_EQ(fvfiles::CountFireRecords(records, BFileTables(), "111111111").Payees, 3);
  fvdb::Table& t = OtherTable("XYZ");
  fvfiles::TFireImportOptions o;
  o.ClientTin = "111111111";
  o.IncludePayments = true;
  ASSERT_EQ(fvfiles::ImportFireRecords(Context(t, "XYZ"), BFileTables(), records, o), 3);
  // locate also moves the table to the row it finds, and the fieldByName calls below read that
  // row. It is asserted because after a failed search they would be checking some other return.
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  // Noncovered and BasisReported were folded into the single code 2 at position 545, so both have
  // to come back out of it.
  for (const char* f :
       {"SecondTINNotice", "ShortTerm", "BasisReported", "Noncovered", "Gp", "LossNotAllowed"})
    EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"LongTerm", "Gplc"}) EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  // The expected text is upper-cased to match the text in the file. The fixture's own texts are
  // upper case already, so this matters once a lower-case value is put there.
  for (const char* f : {"Cusip", "CB8949", "Description", "Code", "Name1", "Street", "City",
                        "State", "Zip", "Account", "CFSP"})
    EXPECT_EQ(t.fieldByName(f).asString(), kSale.at(f).toString().toUpper()) << f;
  for (const char* f : {"Acquisition", "Disposition"})
    EXPECT_EQ(t.fieldByName(f).asDate(), kSale.at(f).toDate()) << f;
  for (const char* f : {"Proceeds", "Cost", "Adjustments", "Federal", "Profit", "UnrealLastYear",
                        "UnrealThisYear", "Aggregate", "Bartering"})
    EXPECT_EQ(t.fieldByName(f).asCurrency(), *fvdb::Currency::parse(kSale.at(f).toString())) << f;
  // The state tax withheld comes back as one amount of the program state.
  EXPECT_EQ(t.fieldByName("State1Tax").asCurrency(), Money("6.25"));
  EXPECT_EQ(t.fieldByName("State1").asString(), "CA");

  ASSERT_TRUE(t.locate("TIN", {"222333444"}));
  EXPECT_TRUE(t.fieldByName("Noncovered").asBoolean());
  // The code 1 at position 545 stands for noncovered alone, so the basis box has to stay off.
  EXPECT_FALSE(t.fieldByName("BasisReported").asBoolean());
  EXPECT_TRUE(t.fieldByName("LongTerm").asBoolean());
  // This return does not come back as it went in: ShortTerm and Gp were set beside LongTerm and
  // Gplc, but one code per pair is all the record holds, so the boxes that lost are now clear.
  EXPECT_FALSE(t.fieldByName("ShortTerm").asBoolean());
  EXPECT_TRUE(t.fieldByName("Gplc").asBoolean());
  EXPECT_FALSE(t.fieldByName("Gp").asBoolean());
  EXPECT_FALSE(t.fieldByName("Acquisition").asDate().isValid());  // blank dates read as none
  EXPECT_FALSE(t.fieldByName("Disposition").asDate().isValid());
  EXPECT_EQ(t.fieldByName("Proceeds").asCurrency(), Money("-20.00"));
  EXPECT_EQ(t.fieldByName("Bartering").asCurrency(), Money("700.00"));

  ASSERT_TRUE(t.locate("TIN", {"333444555"}));
  EXPECT_TRUE(t.fieldByName("Foreign").asBoolean());
  EXPECT_EQ(t.fieldByName("Street3").asString(), "TORONTO ON M5V 2T6 CANADA");
  EXPECT_EQ(t.fieldByName("Proceeds").asCurrency(), Money("75.00"));
}

// The same six returns as in the originals test, with item 1 picked in the dialog. One B record is
// left, the return with CorrectedG: its TIN stands at 12 to 20 and its 10.00 at 67 as
// 000000001000.
TEST_F(BFilesTest, CorrectionFileHoldsOnlyTheCorrectedReturn) {
  SetClient({{"CorrectedReturns", true}});
  AddFixtureReturns();
  TfvB* w = OpenWindow();
  ASSERT_TRUE(w);
  RunEFile(w, out, 1);
  const auto bs = OfKind(firetest::ReadFire(out + "/IRSTAX"), 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 6, 6), "G");
  EXPECT_EQ(Field(bs[0], 12, 20), "444555666");
  EXPECT_EQ(Field(bs[0], 67, 78), "000000001000");
}

// One return of client OLD is rolled forward twice, into NEW1 with InitializeNewYear on and into
// NEW2 with it off, and a single table of cases holds the expected value for both.
TEST_F(BFilesTest, RollForwardKeepsTheNoticeAndBringsLastYearsBoxesOnlyWhenAsked) {
  formtest::EnsureClient("OLD");
  ASSERT_TRUE(FVDM->EnsureFormTable("T00B", "OLD"));
  // A local object, so it is gone before TearDown ends the database.
  fvdb::Table prior(FVDM->ZADOVeroDoreBase);
  prior.setTableName("T00BOLD");
  prior.open();
  prior.append();
  prior.fieldByName("Id").setAsString("OLD");
  SetFields(prior, kSale);
  prior.post();
  struct Case {
    const char* field;
    QVariant initialized;  // with "Initialize for a new calendar year."
    QVariant carried;      // without it
  };
  // The first three fields are the same in both columns: they are carried whatever the option
  // says. For the others the first column is the blank of the field's type: an empty text, an
  // invalid date, false or 0.00.
  const Case cases[] = {
      {"SecondTINNotice", true, true},
      {"CFSP", "CA", "CA"},
      {"Name1", "JOHN SMITH", "JOHN SMITH"},
      {"Cusip", "", "037833100"},
      {"CB8949", "", "A"},
      {"Description", "", "100 SH APPLE INC"},
      {"Acquisition", QDate(), QDate(2014, 3, 17)},
      {"Code", "", "W"},
      {"ShortTerm", false, true},
      {"Noncovered", false, true},
      {"Gp", false, true},
      {"LossNotAllowed", false, true},
      {"Proceeds", "0.00", "15000.25"},
      {"Profit", "0.00", "-2500.75"},
      {"Bartering", "0.00", "80.00"},
      {"State1", "", "CA"},
      {"State2Tax", "0.00", "1.25"},
  };
  for (bool initialize : {true, false}) {
    // A table of its own for each pass, so the count of one return below holds in the second pass
    // too. Assigning the second also closes the life of the first.
    fvdb::Table& t = OtherTable(initialize ? "NEW1" : "NEW2");
    fvfiles::TRollForwardOptions o;
    o.InitializeNewYear = initialize;
    // The cursor goes back to the first row before each pass, so the second one does not depend on
    // where the first left it.
    prior.first();
    EXPECT_EQ(fvfiles::RollForwardReturns(Context(t, initialize ? "NEW1" : "NEW2"), BFileTables(),
                                          prior, o)
                  .Imported,
              1);
    ASSERT_EQ(t.recordCount(), 1);
    t.first();
    for (const Case& c : cases) {
      const QVariant want = initialize ? c.initialized : c.carried;
      const fvdb::Field& f = t.fieldByName(c.field);
      // The comparison follows the type of the table's field, not that of the expected value.
      // Amounts are compared as text with two decimals, which is why the cases spell out "0.00";
      // an empty date equals QDate() because both are invalid.
      if (f.dataType() == fvdb::FieldType::Currency)
        EXPECT_EQ(f.asCurrency().toFixed(2), want.toString()) << c.field << initialize;
      else if (f.dataType() == fvdb::FieldType::Date)
        EXPECT_EQ(f.asDate(), want.toDate()) << c.field << initialize;
      else if (f.dataType() == fvdb::FieldType::Boolean)
        EXPECT_EQ(f.asBoolean(), want.toBool()) << c.field << initialize;
      else
        EXPECT_EQ(f.asString(), want.toString()) << c.field << initialize;
    }
  }
}

// --- text import -------------------------------------------------------------------------------

// A line of the 45 columns: a recipient with amounts "0", changed where given.
QString Line(const QMap<int, QString>& changes = {}) {
  // Column numbers here and in the tests count from 0, so the keys of changes must lie in 0 to 44.
  // The changes are laid over the defaults last and can blank a default as well, as {19, ""}
  // would. A cell is put in quotes when it holds a space, so a value with a comma but no space
  // would split into two columns.
  QStringList v;
  for (int i = 0; i < 45; ++i) v << QString();
  v[0] = "RECIPIENT";
  v[10] = "SSN";
  v[11] = "123456789";
  for (int c : {21, 22, 24, 28, 33, 34, 35, 36, 37, 39, 41}) v[c] = "0";
  for (auto it = changes.begin(); it != changes.end(); ++it) v[it.key()] = it.value();
  QStringList quoted;
  for (const QString& s : v) quoted << (s.contains(' ') ? '"' + s + '"' : s);
  return quoted.join(',');
}

class BTextImportTest : public BFilesTest {
 protected:
  // The import has two steps, as the program's has: the scan turns the lines into checked rows,
  // and the post writes them to the table. Errors in the lines come out of this call as
  // exceptions. The result counts the lines taken, not the rows written: two lines rolled up into
  // one return give 2.
  int Import(fvdb::Table& t, const QStringList& lines, bool rollup = false) {
    const fvfiles::TTextScan scan = fvfiles::ScanTextImport(lines, BFileTables().TextImport, "XYZ");
    fvfiles::TTextPostOptions o;
    o.Rollup = rollup;
    return fvfiles::PostTextImport(Context(t, "XYZ"), BFileTables(), scan, o);
  }
};

TEST_F(BTextImportTest, BadLinesAreReportedWithTheirNumberAndNothingIsWritten) {
  fvdb::Table& t = OtherTable("XYZ");
  // One faulty input and the line it should be reported for; record counts from 1.
  struct BadLine {
    const char* what;
    QStringList lines;
    QString message;  // empty: only the line number is checked
    int record;
  };
  // In the second and fourth cases good lines stand before the bad one, so the reported number has
  // to be that of the bad line, 3 and 2. section(',', 0, 43) keeps the first 44 of the 45 cells.
  const BadLine cases[] = {
      {"sale date that is no date", {Line({{20, "13452015"}})}, "", 1},
      {"acquisition date that is no date", {Line(), Line(), Line({{19, "SOON"}})}, "", 3},
      {"amount that is no number", {Line({{33, "-1.2.3"}})}, "", 1},
      {"44 columns", {Line(), Line().section(',', 0, 43)}, "Bad schema", 2},
      {"TIN of the wrong length", {Line({{11, "1234"}})}, "", 1},
  };
  for (const BadLine& c : cases) {
    try {
      Import(t, c.lines);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const EBadImportData& e) {
      if (!c.message.isEmpty()) {
        EXPECT_EQ(e.message(), c.message) << c.what;
      }
      EXPECT_EQ(e.record(), c.record) << c.what;
    }
    // The good lines ahead of a bad one must not have been written either. All cases share the
    // table, so a row left by one would also fail those after it.
    EXPECT_EQ(t.recordCount(), 0) << c.what;
  }
}

// A date past the latest boxes 1b and 1c take: an error box of its own naming the column as
// written (the box ends its text with a period), the sale date (column 20) read before the
// acquisition date (column 19); the import ends silently and nothing is written.
TEST_F(BTextImportTest, ADatePastTheLatestStopsTheImportInAnErrorBox) {
  fvdb::Table& t = OtherTable("XYZ");
  // The three inputs write a date with an eight-digit, a six-digit and a slashed form, and the
  // message must repeat each as it was typed. January 2017 is just past the limit of 12/31/2016.
  const struct {
    const char* what;
    QStringList lines;
    const char* message;
  } cases[] = {
      {"sale date", {Line(), Line({{20, "01012017"}})},
       "Date 01012017 on record 2 exceeds maximum 12/31/2016."},
      {"acquisition date", {Line({{19, "010117"}})},
       "Date 010117 on record 1 exceeds maximum 12/31/2016."},
      {"both, the sale date first", {Line({{19, "010117"}, {20, "01/05/2017"}})},
       "Date 01/05/2017 on record 1 exceeds maximum 12/31/2016."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the prompts of the case before, so that exactly one box can be expected below.
    script.clear();
    EXPECT_THROW(Import(t, c.lines), fvui::SilentAbort);
    ASSERT_EQ(script.prompts().size(), 1);
    EXPECT_EQ(script.prompts().last().kind, fvui::MessageKind::Error);
    EXPECT_EQ(script.texts().last(), c.message);
    EXPECT_EQ(t.recordCount(), 0);
  }
}

// Two lines for the same recipient become one row. Proceeds are 1000.50 - 0.50 = 1000.00 and
// Profit is -5 - 1 = -6, while the amounts left at "0" in the second line add nothing. Its blank
// dates do not wipe out those of the first line.
TEST_F(BTextImportTest, ColumnsFillTheirBoxesAndRollUpAddsTheAmounts) {
  fvdb::Table& t = OtherTable("XYZ");
  const QStringList lines = {
      Line({{10, "ein"},  // any TIN type text is taken
            {14, "CA"},         {15, "X"},      {16, "037833100"}, {17, "d"},
            {18, "100 SH XYZ"}, {19, "031714"}, {20, "12312016"},  // the latest date itself passes
            {21, "1000.50"},    {22, "-12"},    {23, "W"},         {24, "3"},
            {26, "X"},          {27, "X"},      {28, "4"},         {29, "X"},
            {31, "X"},          {32, "x"},  // only an upper-case X sets a box
            {33, "-5"},         {37, "6"},      {38, "CA"},        {39, "7"},
            {43, "a@b.c"}}),
      Line({{21, "-0.50"}, {33, "-1"}, {19, ""}, {20, ""}}),
  };
  EXPECT_EQ(Import(t, lines, true), 2);
  ASSERT_EQ(t.recordCount(), 1);
  t.first();
  // The TIN type is stored as typed, lower case included, whereas the Form 8949 letter "d" in
  // column 17 is stored as "D".
  EXPECT_EQ(t.fieldByName("TINType").asString(), "ein");
  EXPECT_EQ(t.fieldByName("CFSP").asString(), "CA");
  EXPECT_EQ(t.fieldByName("Cusip").asString(), "037833100");
  EXPECT_EQ(t.fieldByName("CB8949").asString(), "D");
  EXPECT_EQ(t.fieldByName("Description").asString(), "100 SH XYZ");
  EXPECT_EQ(t.fieldByName("Acquisition").asDate(), QDate(2014, 3, 17));
  EXPECT_EQ(t.fieldByName("Disposition").asDate(), QDate(2016, 12, 31));
  EXPECT_EQ(t.fieldByName("Code").asString(), "W");
  // Five cells hold an upper-case X and these five boxes are set. The lower-case x in column 32
  // leaves LossNotAllowed off.
  for (const char* f : {"SecondTINNotice", "LongTerm", "BasisReported", "Noncovered", "Gplc"})
    EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"ShortTerm", "Gp", "LossNotAllowed"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  EXPECT_EQ(t.fieldByName("Proceeds").asCurrency(), Money("1000.00"));
  EXPECT_EQ(t.fieldByName("Cost").asCurrency(), Money("-12"));
  EXPECT_EQ(t.fieldByName("Adjustments").asCurrency(), Money("3"));
  EXPECT_EQ(t.fieldByName("Federal").asCurrency(), Money("4"));
  EXPECT_EQ(t.fieldByName("Profit").asCurrency(), Money("-6"));
  EXPECT_EQ(t.fieldByName("Bartering").asCurrency(), Money("6"));
  EXPECT_EQ(t.fieldByName("State1").asString(), "CA");
  EXPECT_EQ(t.fieldByName("State1Tax").asCurrency(), Money("7"));
  EXPECT_EQ(t.fieldByName("Email").asString(), "a@b.c");
}

// Checks the tables themselves without a window or database. A change in them shows up here first
// and then in the import and roll-forward tests above, which work from the same BFileTables().
TEST(BFileTablesTest, ExportOffersTheSecondTinNoticeAndPrintAndMailTheForm8949Texts) {
  const fvfiles::TFormFileTables& t = BFileTables();
  EXPECT_EQ(t.TextImport.ColumnCount, 45);
  EXPECT_FALSE(t.TextImport.CheckTinType);
  EXPECT_TRUE(t.ExportOffered.contains("SecondTINNotice"));
  EXPECT_TRUE(t.ExportOffered.contains("B1Date"));
  const QStringList mail = t.PrintAndMailFields;
  // Four names from index 14 on, in this order: the single field CB8949 is mailed as three
  // separate texts right after the CUSIP.
  EXPECT_EQ(mail.mid(14, 4), QStringList({"Cusip", "CB8949A", "CB8949B", "CB8949C"}));
  EXPECT_FALSE(mail.contains("SecondTINNotice"));
  // Roll forward: the second TIN notice always, the boxes of last year only on request.
  EXPECT_TRUE(t.RollAlways.contains("SecondTINNotice"));
  for (const char* f : {"Cusip", "CB8949", "Description", "Acquisition", "Disposition", "Proceeds",
                        "Code", "Gp", "Gplc", "Bartering", "State1", "State2Tax"})
    EXPECT_TRUE(t.RollNewYear.contains(f)) << f;
}

}  // namespace
}  // namespace bfilestest
