// Tests of the files in and out of the 1099-K and 1099-LTC returns where they differ from
// 1099-MISC: the 1099-K merchant category code, transaction type and count checks of the text
// import, the 1099-LTC certification dates and payment-type pairs, and the IRSTAX import of
// files written by the FIRE writers of the two forms.
#include <gtest/gtest.h>

#include <QSet>

#include "core/vexmo/Delphi.h"
#include "efile/MagWriters.h"
#include "forms/1099k/KFiles.h"
#include "forms/1099ltc/LTCFiles.h"
#include "taxchild/FormImports.h"
#include "taxchild/ImportErrors.h"
#include "tests/forms/1099misc/fire_fixture.h"
#include "tests/taxchild/misc_fixture.h"

using namespace fvfiles;

namespace {

// The text must be a valid amount, because the parse result is dereferenced without a check.
Currency Money(const char* text) { return *fvdb::Currency::parse(QString::fromLatin1(text)); }

// A line of `count` columns: name, TIN type SSN, a TIN, amounts "0", changed where given.
QString Line(int count, const QList<int>& amountColumns, const QMap<int, QString>& changes) {
  // Columns count from 0: the name is in 0, the TIN type in 10 and the TIN in 11. The count must
  // therefore be above 11 and above every column number passed in.
  QStringList v;
  for (int i = 0; i < count; ++i) v << QString();
  v[0] = "PAYEE";
  v[10] = "SSN";
  v[11] = "123456789";
  for (int c : amountColumns) v[c] = "0";
  // Applied last, so that a case can replace the defaults too: {11, "1234"} puts a short TIN in
  // place of the good one.
  for (auto it = changes.begin(); it != changes.end(); ++it) v[it.key()] = it.value();
  QStringList quoted;
  // Only a space brings quotes, so PSE CO is written as "PSE CO" in quotes. Commas and quotes
  // inside a value are not escaped, and the cases must not use them.
  for (const QString& s : v) quoted << (s.contains(' ') ? '"' + s + '"' : s);
  return quoted.join(',');
}

// Columns 24 to 35 are the twelve months, January first, and 22 is the gross amount. All amounts
// start as "0", so a case names only those it is about.
QString KLine(const QMap<int, QString>& changes = {}) {
  QList<int> amounts = {22, 23, 36, 38, 40};
  for (int i = 24; i <= 35; ++i) amounts << i;
  return Line(44, amounts, changes);
}

// Columns 14 and 15 are Box1 and Box2.
QString LTCLine(const QMap<int, QString>& changes = {}) { return Line(32, {14, 15}, changes); }

// Runs both forms through the same import code as 1099-MISC; what differs is the TFormFileTables
// and the form number each test passes in.
class KLTCFilesTest : public fvtest::MiscFixture {
 protected:
  void SetUp() override {
    // The base goes first, since the form tables below are created in its database. A fatal
    // failure in SetUp keeps the test body from running.
    MiscFixture::SetUp();
    ASSERT_TRUE(CreateFormTable(db, "T0MC", "ABC"));
    ASSERT_TRUE(CreateFormTable(db, "T00T", "ABC"));
  }
  // The fixture owns the tables through pointers, so a returned reference stays good when the
  // vector grows.
  fvdb::Table& Open(const QString& prefix) {
    auto t = std::make_unique<fvdb::Table>(db);
    t->setTableName(prefix + "ABC");
    t->setIndexName("IX_DEFAULT");
    t->open();
    tables.push_back(std::move(t));
    return *tables.back();
  }
  TFormServiceContext Context(fvdb::Table& t, const TFormFileTables& f, int tag) {
    // The base fixture's context is taken over and only the form number and the type of return are
    // replaced.
    TFormServiceContext c = context(t, "ABC");
    c.Tag = tag;
    c.TypeOfReturn = f.TypeOfReturn;
    return c;
  }
  int Import(fvdb::Table& t, const TFormFileTables& f, int tag, const QStringList& lines,
             const TTextPostOptions& o = {}) {
    // The import has two steps: the scan reads the lines by the form's column table, and the post
    // writes the result to the table. The returned number counts lines, not rows, so two lines
    // rolled into one return give 2.
    const TTextScan scan = ScanTextImport(lines, f.TextImport, "ABC");
    return PostTextImport(Context(t, f, tag), f, scan, o);
  }
};

struct BadLine {
  const char* what;
  QStringList lines;
  QString message;  // empty: only the line number is checked
  // Counted from 1: an error in the second line gives 2.
  int record;
};

// Each case raises EBadImportData with its line number and leaves the table empty.
void ExpectBadLines(fvdb::Table& t, const QVector<BadLine>& cases,
                    const std::function<int(fvdb::Table&, const QStringList&)>& import) {
  for (const BadLine& c : cases) {
    try {
      import(t, c.lines);
      // Reached only when the import didn't throw. It is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const EBadImportData& e) {
      if (!c.message.isEmpty()) {
        EXPECT_EQ(e.message(), c.message) << c.what;
      }
      EXPECT_EQ(e.record(), c.record) << c.what;
    }
    // A file is taken whole or not at all: in the five-digit code case the good first line must
    // not be stored either. The cases share one table, so a leftover row would also upset the
    // cases after it.
    EXPECT_EQ(t.recordCount(), 0) << c.what;
  }
}

TEST_F(KLTCFilesTest, KChecksTheMerchantCodeAndTheTransactionType) {
  fvdb::Table& t = Open("T0MC");
  // Where a case has two lines the bad one comes second, which tests the reported number as well
  // as the rejection.
  const QVector<BadLine> cases = {
      {"five-digit code",
       {KLine({{20, "5411"}}), KLine({{20, "54111"}})},
       "Unacceptable merchant category code: \"54111\"",
       2},
      {"letter in the code", {KLine({{20, "54A1"}})}, "", 1},
      {"both transaction types",
       {KLine({{18, "X"}, {19, "X"}})},
       "Payment card <-> Third party conflict",
       1},
      {"TIN of the wrong length", {KLine({{11, "1234"}})}, "", 1},
      {"amount that is no number", {KLine(), KLine({{24, "1.5.5"}})}, "", 2},
  };
  ExpectBadLines(t, cases, [&](fvdb::Table& table, const QStringList& lines) {
    return Import(table, KFileTables(), fi1099K, lines);
  });

  // Any TIN type text is taken; the transaction count reads or is left alone.
  TTextPostOptions rollup;
  // Both lines carry the name PAYEE and the TIN 123456789, so with Rollup they become one return.
  rollup.Rollup = true;
  EXPECT_EQ(Import(t, KFileTables(), fi1099K,
                   {KLine({{10, "ssn"},
                           {18, "X"},
                           {20, ""},
                           {21, "12"},
                           {22, "100"},
                           {24, "40"},
                           {16, "PSE CO"}}),
                    KLine({{20, "5411"}, {21, "x"}, {22, "50"}, {35, "7"}})},
                   rollup),
            2);
  ASSERT_EQ(t.recordCount(), 1);
  t.first();
  // The first line's spelling stands, although the second line has SSN in capitals.
  EXPECT_EQ(t.fieldByName("TINType").asString(), "ssn");
  EXPECT_TRUE(t.fieldByName("TypePC").asBoolean());
  EXPECT_FALSE(t.fieldByName("TypeTP").asBoolean());
  // The second line's "x" neither raises an error, as a bad amount does, nor clears the 12 already
  // stored.
  EXPECT_EQ(t.fieldByName("NumTrx").asInteger(), 12);
  EXPECT_EQ(t.fieldByName("MCC").asString(), "5411");  // replaced by the later line
  EXPECT_EQ(t.fieldByName("PSEName").asString(), "PSE CO");
  // Amounts add up across the lines: 100 + 50 for Gross, 40 + 0 for January and 0 + 7 for
  // December.
  EXPECT_EQ(t.fieldByName("Gross").asCurrency(), Money("150"));
  EXPECT_EQ(t.fieldByName("Jan").asCurrency(), Money("40"));
  EXPECT_EQ(t.fieldByName("Dec").asCurrency(), Money("7"));
}

TEST_F(KLTCFilesTest, LTCDatesAndPaymentTypes) {
  fvdb::Table& t = Open("T00T");
  // Slashes alone don't make a date acceptable: 1/2/2015 is refused, while 07/04/2015 is taken
  // further down. In 131515 the month would be 13.
  const QVector<BadLine> cases = {
      {"one-digit month and day with slashes", {LTCLine(), LTCLine({{28, "1/2/2015"}})}, "", 2},
      {"no date at all", {LTCLine({{28, "SOON"}})}, "", 1},
      {"thirteenth month", {LTCLine({{28, "131515"}})}, "", 1},
  };
  ExpectBadLines(t, cases, [&](fvdb::Table& table, const QStringList& lines) {
    return Import(table, LTCFileTables(), fi1099LTC, lines);
  });

  // The accepted shapes are month, day and a two-digit or four-digit year, or the slashed form:
  // 123115 is stored as 31 December 2015. A blank is no error and leaves the date null.
  struct Case {
    QString date;
    QDate stored;
  } dates[] = {{"123115", {2015, 12, 31}},
               {"02282014", {2014, 2, 28}},
               {"07/04/2015", {2015, 7, 4}},
               {"", {}}};
  QStringList lines;
  // The date is part of the name, as in D123115, so each row can be found again although all have
  // the same TIN. Code 2 in column 16 means Reimbursed and code 1 in column 27 means Chronic.
  for (const Case& c : dates)
    lines << LTCLine({{0, "D" + c.date}, {28, c.date}, {16, "2"}, {27, "1"}, {14, "5"}});
  // The opposite codes of the date lines: 1 in column 16 gives PerDiem and 2 in column 27 gives
  // Terminal.
  lines << LTCLine({{0, "TYPES"},
                    {16, "1"},
                    {27, "2"},
                    {17, "X"},
                    {18, "987654321"},
                    {25, "616021234"},
                    {15, "2.5"}});
  EXPECT_EQ(Import(t, LTCFileTables(), fi1099LTC, lines), 5);
  for (const Case& c : dates) {
    // Locating the row also makes it the current one, so a miss has to stop the test before the
    // checks below read some other row.
    ASSERT_TRUE(t.locate("Name1", {"D" + c.date})) << c.date.toStdString();
    EXPECT_EQ(t.fieldByName("Certified").asDate(), c.stored) << c.date.toStdString();
    EXPECT_TRUE(t.fieldByName("Reimbursed").asBoolean());
    // Each code must set one box of its pair and leave the other off.
    EXPECT_FALSE(t.fieldByName("PerDiem").asBoolean());
    EXPECT_TRUE(t.fieldByName("Chronic").asBoolean());
    EXPECT_EQ(t.fieldByName("Box1").asCurrency(), Money("5"));
  }
  ASSERT_TRUE(t.locate("Name1", {"TYPES"}));
  EXPECT_TRUE(t.fieldByName("PerDiem").asBoolean());
  EXPECT_TRUE(t.fieldByName("Terminal").asBoolean());
  EXPECT_FALSE(t.fieldByName("Chronic").asBoolean());
  EXPECT_TRUE(t.fieldByName("Qualified").asBoolean());
  EXPECT_EQ(t.fieldByName("InsTIN").asString(), "987654321");
  EXPECT_EQ(t.fieldByName("InsZip").asString(), "616021234");  // whole, not split
  EXPECT_EQ(t.fieldByName("Box2").asCurrency(), Money("2.5"));
}

TEST_F(KLTCFilesTest, KFireFileWrittenThenImported) {
  TMagForm w("1099-K");
  firefixture::Payee payee{"Corner Shop", "111223333", "EIN", {}, false, "WI", 55, 12};
  // Amounts are keyed by position: 0 is Gross, 1 CardNotPresent, 3 Federal, and the months run
  // from 4 (January) to 15 (December). The two months add to the gross of 1000.
  payee.amounts = {{0, 1000}, {1, 100}, {3, 25}, {4, 80}, {15, 920}};
  // The callback fills the writer's form-specific values, while the fixture supplies the payee's
  // name, TIN and amounts.
  const QString file = firefixture::WriteFire(
      w, dir.path(), "1099-K", "123456789", {payee}, "2015", [&w](TMagBase&, const auto&) {
        w.Values = {{"FilerType", "1"},
                    {"PaymentType", "1"},
                    {"TransactionCount", 42},
                    {"PSENameAndPhone", "PAY PROCESSOR 5551234"},
                    {"MerchantCategoryCode", 5411},
                    {"SecondTINNotice", true}};
      });
  ASSERT_FALSE(file.isEmpty());
  // Read once, then counted and imported twice with different options.
  const QVector<QByteArray> records = ReadFireRecords(file);
  EXPECT_EQ(CountFireRecords(records, KFileTables(), "123456789").Payees, 1);

  fvdb::Table& t = Open("T0MC");
  TFireImportOptions o;
  // The same TIN the file was written with as payer.
  o.ClientTin = "123456789";
  o.IncludePayments = true;
  EXPECT_EQ(ImportFireRecords(Context(t, KFileTables(), fi1099K), KFileTables(), records, o), 1);
  t.first();
  EXPECT_EQ(t.fieldByName("Name1").asString(), "CORNER SHOP");
  EXPECT_EQ(t.fieldByName("TINType").asString(), "EIN");
  // 1099-K takes the account number's twenty positions as they are.
  EXPECT_EQ(t.fieldByName("Account").asString(), QString("ACCT-111223333").leftJustified(20));
  EXPECT_EQ(t.fieldByName("MCC").asString(), "5411");
  EXPECT_EQ(t.fieldByName("NumTrx").asInteger(), 42);
  EXPECT_TRUE(t.fieldByName("TypePC").asBoolean());
  EXPECT_TRUE(t.fieldByName("SecondTINNotice").asBoolean());
  // The file has one field for name and phone together, and the import leaves the phone at the end
  // of the name.
  EXPECT_EQ(t.fieldByName("PSEName").asString(), "PAY PROCESSOR 5551234");
  EXPECT_EQ(t.fieldByName("Gross").asCurrency(), Money("1000"));
  EXPECT_EQ(t.fieldByName("CardNotPresent").asCurrency(), Money("100"));
  EXPECT_EQ(t.fieldByName("Federal").asCurrency(), Money("25"));
  EXPECT_EQ(t.fieldByName("Jan").asCurrency(), Money("80"));
  EXPECT_EQ(t.fieldByName("Dec").asCurrency(), Money("920"));
  EXPECT_EQ(t.fieldByName("State1Tax").asCurrency(), Money("12"));
  EXPECT_EQ(t.fieldByName("State1").asString(), "WI");

  // A payment settlement entity keeps its own name off the returns; no payments: no type.
  o.ClientIsPSE = true;
  o.IncludePayments = false;
  // Without this the first import's return would still be there, and first() could land on it.
  t.emptyTable();
  ImportFireRecords(Context(t, KFileTables(), fi1099K), KFileTables(), records, o);
  t.first();
  EXPECT_EQ(t.fieldByName("PSEName").asString(), "");
  EXPECT_FALSE(t.fieldByName("TypePC").asBoolean());
  // Leaving out payments clears the amounts and the transaction type, but the merchant code is
  // still taken.
  EXPECT_EQ(t.fieldByName("Gross").asCurrency(), Currency());
  EXPECT_EQ(t.fieldByName("MCC").asString(), "5411");
}

TEST_F(KLTCFilesTest, LTCFireFileWrittenThenImported) {
  TMagForm w("1099-LTC");
  // One domestic and one foreign payee; the foreign flag decides the payment type and the
  // insured's address in the callback.
  const QList<firefixture::Payee> payees = {
      {"Ann Lee", "111223333", "SSN", {{0, 5000}, {1, 250.5}}, false, "IL", 0, 0},
      {"Luc Dupont", "444556666", "SSN", {{0, 10}}, true, "", 0, 0}};
  const QString file = firefixture::WriteFire(
      w, dir.path(), "1099-LTC", "123456789", payees, "2015",
      [&w](TMagBase&, const firefixture::Payee& e) {
        // The whole map is replaced for each payee, so nothing of the first payee's values reaches
        // the second record.
        w.Values = {{"PerDiem", !e.foreign},
                    {"Reimbursed", e.foreign},
                    {"QualifiedContract", true},
                    {"InsuredSSN", "999887777"},
                    {"InsuredName", "INSURED PERSON"},
                    {"InsuredStreetAddress", "9 OAK ST"},
                    {"InsuredForeignAddress", e.foreign ? "PARIS 75001 FRANCE" : ""},
                    {"InsuredCity", "PEORIA"},
                    {"InsuredState", "IL"},
                    {"InsuredZip", "61602"},
                    {"ChronicallyIll", true},
                    {"DateCertified", QDate(2015, 3, 14)}};
      });
  ASSERT_FALSE(file.isEmpty());
  fvdb::Table& t = Open("T00T");
  TFireImportOptions o;
  o.ClientTin = "123456789";
  o.IncludePayments = true;
  EXPECT_EQ(ImportFireRecords(Context(t, LTCFileTables(), fi1099LTC), LTCFileTables(),
                              ReadFireRecords(file), o),
            2);
  // Ann Lee comes before Luc Dupont by name, by TIN and in the file, so the reading order below
  // holds for any of these.
  t.first();
  EXPECT_EQ(t.fieldByName("Name1").asString(), "ANN LEE");
  EXPECT_TRUE(t.fieldByName("PerDiem").asBoolean());
  EXPECT_FALSE(t.fieldByName("Reimbursed").asBoolean());
  EXPECT_TRUE(t.fieldByName("Qualified").asBoolean());
  EXPECT_EQ(t.fieldByName("InsTIN").asString(), "999887777");
  EXPECT_EQ(t.fieldByName("InsName1").asString(), "INSURED PERSON");
  EXPECT_EQ(t.fieldByName("InsStreet").asString(), "9 OAK ST");
  EXPECT_EQ(t.fieldByName("InsCity").asString(), "PEORIA");
  EXPECT_EQ(t.fieldByName("InsZip").asString(), "61602");
  EXPECT_TRUE(t.fieldByName("Chronic").asBoolean());
  EXPECT_EQ(t.fieldByName("Certified").asDate(), QDate(2015, 3, 14));
  EXPECT_EQ(t.fieldByName("Box1").asCurrency(), Money("5000"));
  EXPECT_EQ(t.fieldByName("Box2").asCurrency(), Money("250.5"));
  t.next();
  EXPECT_TRUE(t.fieldByName("Foreign").asBoolean());
  EXPECT_TRUE(t.fieldByName("Reimbursed").asBoolean());
  EXPECT_EQ(t.fieldByName("InsStreet3").asString(), "PARIS 75001 FRANCE");
  // The writer was given PEORIA for this payee too, but with a foreign address the city comes back
  // empty and InsStreet3 holds the line.
  EXPECT_EQ(t.fieldByName("InsCity").asString(), "");
}

// Compares the field names in the import, roll and export tables with the real columns, so that a
// misspelt name fails here and not during a customer's import.
TEST(KLTCFileTablesTest, EveryNamedFieldIsAColumnOfTheTable) {
  // Declared before the database, so the directory outlives it.
  fvtest::TestDir dir;
  fvdb::Database db;
  db.setFileName(dir.file("FV2015.abs"));
  db.connect();
  struct Form {
    const TFormFileTables& tables;
    const char* prefix;
  } forms[] = {{KFileTables(), "T0MC"}, {LTCFileTables(), "T00T"}};
  // Names the file tables may use although they are not stored columns, so the check skips them.
  const QStringList calculated = {"TaxpayerID",        "InsuredSSN",   "PayerState1Number",
                                  "PayerState2Number", "PSENameToUse", "PSEPhoneToUse"};
  for (const Form& f : forms) {
    ASSERT_TRUE(CreateFormTable(db, f.prefix, "ABC"));
    fvdb::Table t(db);
    t.setTableName(QString::fromLatin1(f.prefix) + "ABC");
    t.open();
    QStringList named;
    // A column may fill a second field; where it doesn't, Field2 is empty and is skipped below.
    for (const TTextColumn& c : f.tables.TextImport.Columns) named << c.Field << c.Field2;
    for (const TFireColumn& c : f.tables.FireImport.Columns) named << c.Field;
    named << f.tables.RollAlways << f.tables.RollNewYear << f.tables.ExportChosen
          << f.tables.ExportOffered << f.tables.PrintAndMailFields;
    for (const QString& name : named) {
      if (!name.isEmpty() && !calculated.contains(name)) {
        EXPECT_TRUE(t.findField(name)) << f.prefix << " " << name.toStdString();
      }
    }
    QSet<int> cols;
    for (const TTextColumn& c : f.tables.TextImport.Columns) cols.insert(c.Column);
    // Exactly one column of a line has no entry: with 44 columns, 43 different numbers must be
    // named. The set counts a repeated number once, so a duplicate can't make up for a missing
    // column.
    EXPECT_EQ(cols.size(), f.tables.TextImport.ColumnCount - 1) << f.prefix;
    t.close();
  }
  db.disconnect();
}

}  // namespace
