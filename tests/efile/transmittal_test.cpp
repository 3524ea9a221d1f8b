// Tests of the IRS FIRE transmittal writer: record layout, counts, totals, sequence numbers,
// state-only files, append and payer-group deletion, and that a failed run changes nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <cmath>
#include <tuple>
#include <vector>

#include "efile/FireImport.h"
#include "efile/MagWriters.h"
#include "tests/common/TestDir.h"
#include "tests/efile/FireReader.h"
#include "tests/efile/transmitter_sample.h"

using namespace firetest;

namespace {

// Dereferences the conversion result unchecked, so pass values Currency can hold. Digits past the
// cent are kept here, as with 2000.999; cutting them off is left to the writer under test.
Currency TransmittalAmt(double v) { return *Currency::fromDouble(v); }

// Filled by position in the fixtures, so the order of the fields is part of the interface:
// inserting one in the middle would shift the values of each brace list below.
struct Payee {
  QString name, tin, tinType = "SSN", corr;
  // The key is used directly as an index into BAmount, so it has to stay within 0..15. Slots count
  // from zero and amount codes from one: slot 0 is reported as code 1, slot 6 as code 7.
  QMap<int, double> amounts;  // slot 0..15 -> amount
  bool foreign = false;
  QString state = "IL";
  // Zero stands for no code: positions 747-748 of the B record stay blank and the payee counts
  // towards no K record.
  int stateCode = 0;
  double stateTax = 0;
};

// Also filled by position. With no payees the run ends in a TMagError instead of a file, which the
// failed-run test relies on.
struct Payer {
  QString tin, name;
  bool cfsp = false;
  QList<Payee> payees;
};

// Passes raw values on purpose: a mixed-case name, an uncleaned name control and a punctuated
// telephone number. The file is then expected to hold upper case and bare digits, such as
// 2175551234.
void FillPayer(TMagBase& w, const Payer& p) {
  w.APaymentYear = "2015";
  w.APayerTIN = p.tin;
  w.ANameControl = p.name.left(4);
  w.ACombinedFedState = p.cfsp;
  w.APayerName = p.name;
  w.AShippingAddress = "12 Oak Ave";
  w.ACity = "Springfield";
  w.AState = "IL";
  w.AZip = "62701";
  w.APhone = "(217) 555-1234";
}

// One writer serves all payees of a run and its fields keep their values between records, so each
// field is set again here, the empty ones included.
void FillPayee(TMagBase& w, const Payee& e) {
  w.BPaymentYear = "2015";
  w.BCorrectedReturn = e.corr;
  w.BNameControl = e.name.left(4);
  w.BTINType = e.tinType;
  w.BPayeeTIN = e.tin;
  w.BAccountNumber = "ACCT-" + e.tin;
  // Clears the slots first, because the map names just the ones in use. Without this the 1500.25
  // in slot 0 of the first fixture payee would show up again in the second, who has an amount in
  // slot 6 alone.
  w.BAmount = {};
  for (auto it = e.amounts.begin(); it != e.amounts.end(); ++it)
    w.BAmount[it.key()] = TransmittalAmt(*it);
  w.BForeignCountry = e.foreign;
  w.BPayeeName = e.name;
  w.BMailingAddress = "5 Elm St";
  // Set to an empty string for a domestic payee, so that the address of a foreign payee written
  // before does not carry over.
  w.BForeignAddress = e.foreign ? "TORONTO ON M5V 2T6 CANADA" : "";
  w.BCity = "Peoria";
  w.BState = e.state;
  w.BZip = "61602";
  w.BStateCode = e.stateCode;
  w.BStateTaxWithheld = TransmittalAmt(e.stateTax);
  w.BLocalTaxWithheld = Currency();
}

// One e-file run of 1099-MISC for one payer, as a form window drives it. Returns false when the
// run ended silently (cancelled at the existing-transmittal dialog).
bool RunMiscPayer(const QString& folder, const Payer& payer, const QString& state = {},
                  TMagBase::ExistingChoice choice = {TMagBase::ExistingChoice::Append, 0},
                  const fvvendor::TFireVendor& vendor = {}) {
  // The handlers and the file name must be in place before Open, which scans an existing file and
  // asks OnExisting. The record fields are filled after it. Errors leave this function as
  // TMagError; false means the run was cancelled.
  TMagForm w("1099-MISC");
  w.TVendor = vendor;
  w.CurrentPayerTIN = payer.tin;
  w.OnExisting = [&](const QString&, const QList<TFilerListItem>&, bool) { return choice; };
  // The last two arguments matter just for a state-only file, whose name they become part of. With
  // an empty state the run writes plain IRSTAX.
  w.SetFileName(folder, state, "ACME01", "1099-MISC");
  if (!w.Open()) return false;
  FillSampleTransmitter(w);
  FillPayer(w, payer);
  w.WritePayer();
  for (const Payee& e : payer.payees) {
    FillPayee(w, e);
    // Assigned for each payee, false included, so the notice of a "G" correction does not stick to
    // the payees after it.
    w.Values["SecondTINNotice"] = e.corr == "G";
    w.WritePayee();
  }
  w.WriteEndOfPayer();
  w.WriteStateTotals();
  // FinishTransmittal is the step that makes the new file count: a writer dropped before it leaves
  // the old file as it was.
  w.FinishTransmittal();
  w.CloseFile();
  return true;
}

// The fixture client: originals, a one-transaction correction, a foreign payee, and payees in
// two states of the combined program (one in a state outside it).
Payer FixtureClient() {
  Payer p{"123456789", "Acme Widgets Inc", true, {}};
  // Each payee brings an edge case: an apostrophe in the name control, a leading hyphen and a
  // third decimal, a "G" correction, a foreign address without a state, and a state with no code.
  // Several tests depend on the five payees, their order and their amounts.
  p.payees = {
      {"O'Brien, Sean", "111223333", "SSN", "", {{0, 1500.25}, {6, 600}}, false, "WI", 55, 25.5},
      {"-Smith & Co", "222334444", "EIN", "", {{6, 2000.999}}, false, "CA", 6, 40},
      {"Jones Maria", "333445555", "SSN", "G", {{2, 99.99}}, false, "WI", 55, 4.5},
      {"Dupont Luc", "444556666", "SSN", "", {{6, 750}}, true, "", 0, 0},
      {"Lee Ann", "555667777", "SSN", "", {{9, 10}}, false, "TX", 0, 0},
  };
  return p;
}

// A file that cannot be opened gives the same empty result as an empty file, so comparisons with
// it prove something just when the expected bytes are not empty.
QByteArray TransmittalReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content. The assertion returns from this helper alone, so the calling test is
// marked as failed but runs on.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

// Fractions of a cent are cut towards zero, so 1.239 gives 123 and -1.239 gives -123. A minus sign
// takes one place of the width. An amount too wide keeps its last digits: 12345678901.23 is
// 1234567890123 cents, thirteen digits, and the first is dropped in a field of twelve. Callers
// therefore need the range check tested next.
TEST(FireFormat, AmountFields) {
  struct Case {
    double value;
    int width;
    const char* text;
  } cases[] = {
      {-12.34, 12, "-00000001234"},         {1.239, 12, "000000000123"},
      {-1.239, 12, "-00000000123"},         {0, 12, "000000000000"},
      {12345678901.23, 12, "234567890123"}, {1234.5, 18, "000000000000123450"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fire::CentsField(TransmittalAmt(c.value), c.width), QByteArray(c.text)) << c.value;
}

// The sign counts as a place, which makes the range lopsided: width 12 holds 999999999999 but goes
// down just to -99999999999, and width 1 holds 9 but not -1.
TEST(FireFormat, FitsField) {
  struct Case {
    qint64 value;
    int width;
    bool fits;
  } cases[] = {
      {999999999999, 12, true},
      {1000000000000, 12, false},
      {-99999999999, 12, true},
      {-100000000000, 12, false},
      {0, 1, true},
      {-1, 1, false},
      {9, 1, true},
      {10, 1, false},
      {99999999, 8, true},
      {100000000, 8, false},
      {1, 18, true},
  };
  for (const Case& c : cases) EXPECT_EQ(fire::FitsField(c.value, c.width), c.fits) << c.value;
}

// Leading hyphens are dropped, other marks inside become blanks and letters are raised, while the
// ampersand and a hyphen at the end are kept.
TEST(FireFormat, NameControlAndTypeTable) {
  EXPECT_EQ(fire::CleanNameControl("--o'b#r"), "O B R");
  EXPECT_EQ(fire::CleanNameControl("a&b-"), "A&B-");
  // Every writer's type of return leads back to its form and has amount codes.
  for (const fire::BWriterSpec& s : fire::BRecordTable()) {
    EXPECT_EQ(fire::FormNameOfType(s.type), QString(s.form));
    EXPECT_FALSE(fire::AmountCodesOfType(s.type).isEmpty()) << s.form;
  }
  EXPECT_EQ(fire::FormNameOfType("BT"), "1097-BTC");
  EXPECT_EQ(fire::FormNameOfType("U"), "8935");
  // A type that is not in the table gives an empty name, not an error, so callers have to check
  // for it.
  EXPECT_EQ(fire::FormNameOfType("ZZ"), "");
}

TEST(FireTransmittal, FixtureClientFile) {
  fvtest::TestDir dir;
  const Payer payer = FixtureClient();
  ASSERT_TRUE(RunMiscPayer(dir.path(), payer));
  const FireFile f = ReadFire(dir.file("IRSTAX"));
  ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();

  QByteArray kinds;
  for (const QByteArray& r : f.records) kinds += r.at(0);
  EXPECT_EQ(kinds, "TABBBBBCKKF");  // K for codes 6 and 55; TX has no code
  // Eleven records in all: T, A, five B, C, two K and F. The sequence number starts at 1 with the
  // T record and runs through all kinds of record.
  for (int i = 0; i < f.records.size(); ++i) {
    EXPECT_EQ(f.endings[i], "\r\n") << i;
    EXPECT_EQ(Num(f.records[i], 500, 507), i + 1) << i;
  }
  const QByteArray t = f.records.first(), a = f.records[1], fr = f.records.last();
  // Positions passed to Field count from one and include both ends, as in a record layout, so 1 to
  // 6 is six characters. Indexes into the byte array itself count from zero.
  EXPECT_EQ(Field(t, 1, 6), "T2015 ");
  EXPECT_EQ(Num(t, 296, 303), 5);
  EXPECT_EQ(Field(t, 518, 518), "I");  // no software vendor named: in-house
  EXPECT_EQ(Num(fr, 2, 9), 1);
  EXPECT_EQ(Field(fr, 10, 30), QByteArray(21, '0'));
  EXPECT_EQ(Num(fr, 50, 57), 5);
  EXPECT_EQ(Field(a, 6, 6), "1");
  // The type of return and then its amount codes. The codes are those of the form, not of this
  // run: thirteen are listed though the payees use just four slots.
  EXPECT_EQ(Field(a, 26, 43), "A 12345678ABCDE   ");
  EXPECT_EQ(Field(a, 53, 92), QByteArray("ACME WIDGETS INC").leftJustified(40));
  EXPECT_EQ(Field(a, 225, 239), QByteArray("2175551234").leftJustified(15));

  const QList<QByteArray> bs = OfKind(f, 'B');
  // The cleaned name control fills 7-10, then comes the TIN type and the first digit of the TIN.
  // "O'Br" becomes "O BR", followed by 2 for an SSN. "-Smi" loses its hyphen and is padded to "SMI
  // ", followed by 1 for an EIN.
  EXPECT_EQ(Field(bs[0], 7, 12), "O BR21");
  EXPECT_EQ(Field(bs[1], 7, 11), "SMI 1");
  EXPECT_EQ(Field(bs[1], 127, 138), "000000200099");  // cents truncated
  EXPECT_EQ(Field(bs[2], 6, 6), "G");
  EXPECT_EQ(Field(bs[2], 544, 544), "2");
  EXPECT_EQ(Field(bs[3], 247, 247), "1");
  EXPECT_EQ(Field(bs[3], 448, 498), QByteArray("TORONTO ON M5V 2T6 CANADA").leftJustified(51));
  EXPECT_EQ(Field(bs[0], 723, 734), "000000002550");
  EXPECT_EQ(Field(bs[0], 747, 748), "55");
  EXPECT_EQ(Field(bs[4], 747, 748), "  ");

  // C totals are the sums of the B amounts; K totals the sums of the B records of their code.
  const QByteArray c = OfKind(f, 'C').first();
  EXPECT_EQ(Num(c, 2, 9), bs.size());
  QMap<int, qint64> stateTax;
  QMap<int, QList<qint64>> stateSums;
  QMap<int, int> stateCount;
  for (int slot = 0; slot < 16; ++slot) {
    qint64 sum = 0;
    // Slots are 12 wide from position 55 in a B record and 18 wide from position 16 in a C or K
    // record. Slot 6 is thus at 127-138 in B and 124-141 in C, where the fixture adds up to 60000
    // + 200099 + 75000 = 335099 cents.
    for (const QByteArray& b : bs) sum += Num(b, 55 + 12 * slot, 66 + 12 * slot);
    EXPECT_EQ(Num(c, 16 + 18 * slot, 33 + 18 * slot), sum) << slot;
  }
  for (const QByteArray& b : bs) {
    // A blank code turns into 0 and is skipped, which leaves out the foreign payee and the one in
    // TX. Their amounts still count in the C record.
    const int code = Field(b, 747, 748).trimmed().toInt();
    if (code == 0) continue;
    stateCount[code] += 1;
    stateTax[code] += Num(b, 723, 734);
    auto& sums = stateSums[code];
    // The first payee of a code gets a new empty list, filled here with sixteen zeros; for later
    // payees of that code the size is already right and the sums stay.
    sums.resize(16);
    for (int slot = 0; slot < 16; ++slot) sums[slot] += Num(b, 55 + 12 * slot, 66 + 12 * slot);
  }
  const QList<QByteArray> ks = OfKind(f, 'K');
  ASSERT_EQ(ks.size(), stateCount.size());
  int previous = 0;
  for (const QByteArray& k : ks) {
    const int code = Num(k, 747, 748);
    // Starting from 0 and strictly rising, this checks the order of the K records and also that no
    // code comes twice. Here it is 6 and then 55.
    EXPECT_GT(code, previous);
    previous = code;
    EXPECT_EQ(Num(k, 2, 9), stateCount[code]);
    // Code 55 has two payees with 25.50 and 4.50 withheld, so its K record holds 3000 cents.
    EXPECT_EQ(Num(k, 707, 724), stateTax[code]);
    for (int slot = 0; slot < 16; ++slot)
      EXPECT_EQ(Num(k, 16 + 18 * slot, 33 + 18 * slot), stateSums[code][slot]) << code;
  }
}

// The smallest file that can be written: T, A, B, C and F. There is no K record, as the payer is
// outside the combined program and the payee has no state code.
TEST(FireTransmittal, OnePayeeGivesFiveRecords) {
  fvtest::TestDir dir;
  Payer p{"987654321", "Solo LLC", false, {{"Ann Bee", "123123123", "SSN", "", {{0, 1}}}}};
  ASSERT_TRUE(RunMiscPayer(dir.path(), p));
  const FireFile f = ReadFire(dir.file("IRSTAX"));
  ASSERT_EQ(f.records.size(), 5);
  // Compared as text, so that the zero padding to eight digits is checked too; comparing numbers
  // would not show it.
  EXPECT_EQ(Field(f.records[4], 500, 507), "00000005");
  EXPECT_EQ(Field(f.records[4], 2, 9), "00000001");
  EXPECT_EQ(Field(f.records[4], 50, 57), "00000001");
}

// The software vendor block of the T record: with every value named, "V" and the values
// upper-cased (ZIP and telephone as digits) at their positions; with any value missing, the
// in-house indicator "I" and blank vendor fields, which is what the format asks of in-house
// software. Positions typed from the record layout.
TEST(FireTransmittal, TheVendorBlockIsTheInstallationsOrInHouse) {
  const fvvendor::TFireVendor full{
      "Formvale Software", "100 Main Street", "Springfield",       "il",
      "62701-0000",        "Pat Support",     "(217) 555-0100 x12"};
  fvvendor::TFireVendor partial = full;
  // One missing value is enough to make the whole block in-house: the six others are left out as
  // well.
  partial.Phone.clear();
  struct Case {
    const char* name;
    fvvendor::TFireVendor vendor;
    QByteArray indicator;
    std::vector<std::tuple<int, int, QByteArray>> fields;
  } const cases[] = {
      {"complete",
       full,
       "V",
       {{519, 558, "FORMVALE SOFTWARE"},
        {559, 598, "100 MAIN STREET"},
        {599, 638, "SPRINGFIELD"},
        {639, 640, "IL"},
        {641, 649, "627010000"},
        {650, 689, "PAT SUPPORT"},
        {690, 704, "217555010012"}}},
      {"partial", partial, "I", {{519, 704, ""}}},
      {"none", {}, "I", {{519, 704, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so no run finds the file of the case before and appends to it.
    fvtest::TestDir dir;
    Payer p{"987654321", "Solo LLC", false, {{"Ann Bee", "123123123", "SSN", "", {{0, 1}}}}};
    ASSERT_TRUE(RunMiscPayer(dir.path(), p, {}, {TMagBase::ExistingChoice::Append, 0}, c.vendor));
    const FireFile f = ReadFire(dir.file("IRSTAX"));
    ASSERT_FALSE(f.records.isEmpty());
    const QByteArray& t = f.records.first();
    EXPECT_EQ(Field(t, 518, 518), c.indicator);
    // The expected text is padded to the width of its range, so the single entry 519-704 with an
    // empty text demands 186 blanks. The telephone keeps the digits of the extension: "(217)
    // 555-0100 x12" becomes 217555010012.
    for (const auto& [from, to, text] : c.fields)
      EXPECT_EQ(Field(t, from, to), text.leftJustified(to - from + 1)) << from;
    EXPECT_EQ(Field(t, 705, 748), QByteArray(44, ' '));
  }
}

// The length includes the ending, which follows 748 positions of data: two blanks or a line break
// make 750, both together make 752. A reader has to be told the length, since OR has no line
// breaks to go by.
TEST(FireTransmittal, StateOnlyFileNamesAndEndings) {
  struct Case {
    const char* state;
    int length;
    QByteArray ending;
  } cases[] = {
      {"OR", 750, "  "}, {"IN", 752, "  \r\n"}, {"MS", 752, "  \r\n"}, {"CA", 750, "\r\n"}};
  for (const Case& c : cases) {
    fvtest::TestDir dir;
    ASSERT_TRUE(RunMiscPayer(dir.path(), FixtureClient(), c.state));
    const QString name = QString("IRSTAX_ACME01_1099-MISC_%1.TXT").arg(c.state);
    ASSERT_TRUE(QFile::exists(dir.file(name))) << c.state;
    EXPECT_FALSE(QFile::exists(dir.file("IRSTAX")));
    const QByteArray all = TransmittalReadAll(dir.file(name));
    // The same eleven records as in the federal file. The size is checked again after the second
    // run, where appending would have made the file longer, although the handler answers Append.
    EXPECT_EQ(all.size(), 11 * c.length) << c.state;
    EXPECT_EQ(all.contains('\n'), c.ending.contains('\n')) << c.state;
    const FireFile f = ReadFire(dir.file(name), c.length);
    for (const QByteArray& e : f.endings) EXPECT_EQ(e, c.ending) << c.state;
    // A state-only file is always made anew, never appended to.
    ASSERT_TRUE(RunMiscPayer(dir.path(), FixtureClient(), c.state));
    EXPECT_EQ(TransmittalReadAll(dir.file(name)).size(), 11 * c.length) << c.state;
  }
}

TEST(FireTransmittal, AppendSecondClientAndDeleteItAgain) {
  fvtest::TestDir dir;
  const Payer first = FixtureClient();
  // Outside the combined program, so this group adds four records: A, two B and C.
  Payer second{"555555555",
               "Beta Corp",
               false,
               {{"Cy Dee", "666777888", "SSN", "", {{0, 10}}},
                {"Ed Eff", "777888999", "EIN", "", {{6, 20}}}}};
  ASSERT_TRUE(RunMiscPayer(dir.path(), first));
  // Kept byte for byte, to show further down that adding a group and deleting it again changes
  // nothing else in the file.
  const QByteArray firstOnly = TransmittalReadAll(dir.file("IRSTAX"));
  const FireFile before = ReadFire(dir.file("IRSTAX"));

  ASSERT_TRUE(RunMiscPayer(dir.path(), second));
  const FireFile f = ReadFire(dir.file("IRSTAX"));
  EXPECT_EQ(OfKind(f, 'T').size(), 1);
  EXPECT_EQ(OfKind(f, 'F').size(), 1);
  EXPECT_EQ(f.records.last().at(0), 'F');
  EXPECT_EQ(Num(f.records.last(), 2, 9), 2);
  // Five payees of the first client plus two of the second. The T and F records hold totals for
  // the whole file, so both must be brought up to date by an append.
  EXPECT_EQ(Num(f.records.last(), 50, 57), 7);
  EXPECT_EQ(Num(f.records.first(), 296, 303), 7);
  // The new A record takes the old F record's sequence number; numbering stays continuous.
  EXPECT_EQ(f.records[before.records.size() - 1].at(0), 'A');
  for (int i = 0; i < f.records.size(); ++i) EXPECT_EQ(Num(f.records[i], 500, 507), i + 1);

  // The second run's scan lists both groups and marks the current payer's own.
  TMagForm scan("1099-MISC");
  // The TIN decides which group of the list gets the "==> " mark in front of its name.
  scan.CurrentPayerTIN = second.tin;
  QList<TFilerListItem> listed, again;
  int shown = 0;
  // Called twice within one Open. The first answer deletes group 2, counting from one, and the
  // second is a default choice, which cancels.
  scan.OnExisting = [&](const QString&, const QList<TFilerListItem>& l, bool) {
    // After the deletion the list comes again, on the rewritten file; then Cancel.
    if (++shown == 2) {
      again = l;
      return TMagBase::ExistingChoice{};
    }
    listed = l;
    return TMagBase::ExistingChoice{TMagBase::ExistingChoice::Delete, 2};
  };
  scan.SetFileName(dir.path());
  // False because the run ended in Cancel. The deletion made before that is not undone.
  EXPECT_FALSE(scan.Open());
  EXPECT_EQ(shown, 2);
  ASSERT_EQ(again.size(), 1);
  EXPECT_EQ(again[0].FilerName, "ACME WIDGETS INC");
  ASSERT_EQ(listed.size(), 2);
  EXPECT_EQ(listed[0].FilerName, "ACME WIDGETS INC");
  EXPECT_TRUE(listed[0].Cfsp);
  EXPECT_EQ(listed[0].CorrG, 1);
  EXPECT_EQ(listed[0].Recipients, 5);
  EXPECT_EQ(listed[1].FilerName, "==> BETA CORP");
  EXPECT_EQ(listed[1].Form, "1099-MISC");
  // Deleting the second group gives back the first client's file exactly.
  EXPECT_EQ(TransmittalReadAll(dir.file("IRSTAX")), firstOnly);

  // Deleting the only group removes the file.
  TMagBase manage;
  manage.SetManageMode(true);
  manage.OnExisting = [](const QString&, const QList<TFilerListItem>&, bool manageMode) {
    EXPECT_TRUE(manageMode);
    return TMagBase::ExistingChoice{TMagBase::ExistingChoice::Delete, 1};
  };
  // Manage mode is set before the file name, which then ignores the state and the client given
  // here.
  manage.SetFileName(dir.path(), "OR", "ACME01", "1099-MISC");  // manage mode: plain IRSTAX
  EXPECT_FALSE(manage.Open());
  EXPECT_FALSE(QFile::exists(dir.file("IRSTAX")));
}

TEST(FireTransmittal, DeleteMiddleGroupRenumbers) {
  fvtest::TestDir dir;
  // Each run appends to the file of the one before, giving 1 + 3 * 4 + 1 = 14 records, with A, two
  // B and C in each group.
  for (const char* tin : {"100000001", "100000002", "100000003"})
    ASSERT_TRUE(RunMiscPayer(dir.path(), Payer{tin,
                                               QString("Payer ") + tin,
                                               false,
                                               {{"Ann Bee", "123123123", "SSN", "", {{0, 1}}},
                                                {"Cid Dee", "123123124", "SSN", "", {{0, 2}}}}}));
  TMagBase m;
  m.DeleteFiler(0);  // nothing chosen: nothing happens
  m.SetFileName(dir.path());
  // Works without Open, on the file named just above. Four records go, so the third group moves
  // from numbers 10-13 to 6-9 and F from 14 to 10, while the totals fall to two payers and four
  // payees.
  m.DeleteFiler(2);
  const FireFile f = ReadFire(dir.file("IRSTAX"));
  ASSERT_EQ(f.records.size(), 1 + 2 * 4 + 1);
  for (int i = 0; i < f.records.size(); ++i) EXPECT_EQ(Num(f.records[i], 500, 507), i + 1);
  EXPECT_EQ(Num(f.records.last(), 2, 9), 2);
  EXPECT_EQ(Num(f.records.last(), 50, 57), 4);
  EXPECT_EQ(Num(f.records.first(), 296, 303), 4);
  for (const QByteArray& a : OfKind(f, 'A')) EXPECT_NE(Field(a, 12, 20), "100000002");
}

TEST(FireTransmittal, FailedOrCancelledRunLeavesOldFile) {
  fvtest::TestDir dir;
  ASSERT_TRUE(RunMiscPayer(dir.path(), FixtureClient()));
  const QByteArray old = TransmittalReadAll(dir.file("IRSTAX"));

  // Cancelled at the existing-transmittal dialog.
  EXPECT_FALSE(
      RunMiscPayer(dir.path(), FixtureClient(), {}, {TMagBase::ExistingChoice::Cancel, 0}));
  EXPECT_EQ(TransmittalReadAll(dir.file("IRSTAX")), old);

  // A run that fails part-way (the driver stops after some payees).
  {
    // The block ends the writer's life before the file is compared. It has written an A and a B
    // record by then, yet nothing of them may reach IRSTAX.
    TMagForm w("1099-MISC");
    w.OnExisting = [](const QString&, const QList<TFilerListItem>&, bool) {
      return TMagBase::ExistingChoice{TMagBase::ExistingChoice::Append, 0};
    };
    w.SetFileName(dir.path());
    ASSERT_TRUE(w.Open());
    FillSampleTransmitter(w);
    FillPayer(w, FixtureClient());
    w.WritePayer();
    FillPayee(w, FixtureClient().payees.first());
    w.WritePayee();
  }  // the writer is dropped without FinishTransmittal
  EXPECT_EQ(TransmittalReadAll(dir.file("IRSTAX")), old);

  // A run without payees writes no empty payer group and reports it.
  Payer empty{"999999999", "Empty Co", false, {}};
  try {
    // An empty run is reported by an exception and not by a false result, so reaching the next
    // line is the failure.
    RunMiscPayer(dir.path(), empty);
    ADD_FAILURE() << "no error";
  } catch (const TMagError& e) {
    EXPECT_EQ(e.text(), "There are no records to report");
  }
  EXPECT_EQ(TransmittalReadAll(dir.file("IRSTAX")), old);
  try {
    RunMiscPayer(dir.path(), empty, "OR");
    ADD_FAILURE() << "no error";
  } catch (const TMagError& e) {
    EXPECT_EQ(e.text(), "There are no \"OR\" records to report");
  }
}

// A run whose returns hold values the file cannot carry writes nothing and lists them: the
// first twenty lines and how many more.
TEST(FireTransmittal, RefusedRunListsTheReturnsAndLeavesOldFile) {
  fvtest::TestDir dir;
  ASSERT_TRUE(RunMiscPayer(dir.path(), FixtureClient()));
  const QByteArray old = TransmittalReadAll(dir.file("IRSTAX"));
  // The count of shown lines stops at twenty: 25 bad payees give twenty lines and "... and 5
  // more". One bad return is enough to refuse the whole run, the good payee included.
  struct Case {
    int negative, tooWide;  // payees of each kind, after one good payee
    QStringList shown;      // lines after the heading
  } cases[] = {
      {1, 0, {"Amount code 7 must not be negative"}},
      {0,
       1,
       {"Amount code 1 (10000000000.00) is larger than an IRS electronic file can hold "
        "(9999999999.99)"}},
      {1,
       1,
       {"Amount code 7 must not be negative",
        "Amount code 1 (10000000000.00) is larger than an IRS electronic file can hold "
        "(9999999999.99)"}},
      {25, 0, QStringList(20, "Amount code 7 must not be negative") << "... and 5 more"},
  };
  for (const Case& c : cases) {
    Payer p{"987654321", "Other Co", false, {}};
    p.payees << Payee{"Good Payee", "111223333", "SSN", "", {{0, 10}}};
    for (int i = 0; i < c.negative; ++i)
      p.payees << Payee{"Loss Payee", "222334444", "SSN", "", {{6, -1}}};
    // 10000000000.00 is 1000000000000 cents, thirteen digits, one more than an amount field of a B
    // record has. The negative payees come first, so their lines do too.
    for (int i = 0; i < c.tooWide; ++i)
      p.payees << Payee{"Big Payee", "333445555", "SSN", "", {{0, 10000000000.0}}};
    try {
      RunMiscPayer(dir.path(), p);
      ADD_FAILURE() << "no error";
    } catch (const TMagError& e) {
      EXPECT_EQ(e.text(),
                "The IRS electronic file was not written. These returns hold values it cannot "
                "carry:\r\n\r\n" +
                    c.shown.join("\r\n"));
    }
    EXPECT_EQ(TransmittalReadAll(dir.file("IRSTAX")), old);
  }
}

TEST(FireTransmittal, ScanRefusesBadFiles) {
  fvtest::TestDir dir;
  ASSERT_TRUE(RunMiscPayer(dir.path(), FixtureClient()));
  const QByteArray good = TransmittalReadAll(dir.file("IRSTAX"));
  // Cut at the record length of 750, line ending included. The cases below rebuild files from
  // these pieces, and good.mid(1500) is the rest from the first B record on.
  const QByteArray t = good.left(750), a = good.mid(750, 750), f = good.right(750);
  // Each file breaks one rule of the scan. Three records are whole but too few for a transmittal,
  // while the cut one is 8247 bytes long, which is no multiple of 750.
  struct Case {
    const char* what;
    QByteArray content;
    QString error;
  } cases[] = {
      {"three records", t + a + f, dir.file("IRSTAX") + " is corrupt"},
      {"two T records", t + t + a + good.mid(1500), "Too many Transmitter records"},
      {"no T record", a + a + good.mid(1500), "Transmitter record not found"},
      {"ends without F", good.left(good.size() - 750),
       dir.file("IRSTAX") + " does not end with an end of transmission record"},
      {"cut record", good.left(good.size() - 3), dir.file("IRSTAX") + " is corrupt"},
  };
  for (const Case& c : cases) {
    WriteAll(dir.file("IRSTAX"), c.content);
    try {
      RunMiscPayer(dir.path(), FixtureClient());
      ADD_FAILURE() << c.what;
    } catch (const TMagError& e) {
      EXPECT_EQ(e.text(), c.error) << c.what;
    }
    // A file the scan refuses stays exactly as it was found, so its owner can still look into it.
    EXPECT_EQ(TransmittalReadAll(dir.file("IRSTAX")), c.content) << c.what;
  }
}

// The scan of an existing file reports its progress from the first record to the last, and a
// file that cannot be read asks Retry or Cancel (no handler: the run stops with the error).
TEST(FireTransmittal, ScanProgressAndCannotCreateRetry) {
  fvtest::TestDir dir;
  ASSERT_TRUE(RunMiscPayer(dir.path(), FixtureClient()));
  const QByteArray good = TransmittalReadAll(dir.file("IRSTAX"));
  const int records = int(good.size() / 750);

  TMagForm w("1099-MISC");
  QList<QPair<int, int>> steps;
  w.OnScanProgress = [&steps](int done, int total) { steps << qMakePair(done, total); };
  w.OnExisting = [](const QString&, const QList<TFilerListItem>&, bool) {
    return TMagBase::ExistingChoice{};
  };
  w.SetFileName(dir.path());
  EXPECT_FALSE(w.Open());
  // Stops the test here if no progress came, since first and last may not be called on an empty
  // list.
  ASSERT_FALSE(steps.isEmpty());
  EXPECT_EQ(steps.first(), qMakePair(0, records));
  EXPECT_EQ(steps.last(), qMakePair(records, records));
  for (int i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i].first, steps[i - 1].first);

  // "IRSTAX" that is no file: without a handler the run stops; Retry reads it again.
  QFile::remove(dir.file("IRSTAX"));
  // A folder of that name exists but cannot be opened as a file, which brings about the failure
  // without touching permissions.
  ASSERT_TRUE(QDir().mkdir(dir.file("IRSTAX")));
  TMagForm stop("1099-MISC");
  stop.SetFileName(dir.path());
  try {
    stop.Open();
    ADD_FAILURE() << "opened a folder";
  } catch (const TMagError& e) {
    EXPECT_EQ(e.text(), "Cannot create " + stop.FileName);
  }
  TMagForm retry("1099-MISC");
  QStringList asked;
  // Returning true means Retry. The handler first puts a readable file in the place of the folder,
  // so the second attempt succeeds and the scan goes on to OnExisting.
  retry.OnCannotCreate = [&](const QString& file) {
    asked << file;
    QDir().rmdir(file);
    WriteAll(file, good);
    return true;
  };
  int listed = 0;
  retry.OnExisting = [&listed](const QString&, const QList<TFilerListItem>& filers, bool) {
    listed = int(filers.size());
    return TMagBase::ExistingChoice{};
  };
  retry.SetFileName(dir.path());
  EXPECT_FALSE(retry.Open());
  // Asked once, with the full path. The retry itself worked; Open is false because the list was
  // answered with Cancel.
  EXPECT_EQ(asked, QStringList{retry.FileName});
  EXPECT_EQ(listed, 1);
}

// Each state has its own layout. For OR it is eight digits, nine digits, the state and twelve
// digits of cents: "AB-12" keeps its digits and becomes 00000012, and 5.00 becomes 000000000500.
// For WI the text given comes back unchanged.
TEST(FireTransmittal, StateTrailer) {
  const QString payer = "123456789";
  EXPECT_EQ(fire::StateTrailer("MD", "1234", "EIN", payer, Currency()),
            QString(38, ' ') + QString(12, '0') + "  00001234");
  EXPECT_EQ(fire::StateTrailer("OR", "AB-12", "EIN", payer, TransmittalAmt(5)),
            "00000012000000000OR000000000500");
  EXPECT_EQ(fire::StateTrailer("OR", "", "SSN", payer, TransmittalAmt(5)),
            "00000000123456789OR000000000500");
  EXPECT_EQ(fire::StateTrailer("WI", "as is", "SSN", payer, TransmittalAmt(5)), "as is");
}

TEST(FireTransmittal, WrittenFileReadsBack) {
  fvtest::TestDir dir;
  const Payer payer = FixtureClient();
  ASSERT_TRUE(RunMiscPayer(dir.path(), payer));
  const QList<TFirePayer> read = ReadFireFile(dir.file("IRSTAX"));
  ASSERT_EQ(read.size(), 1);
  EXPECT_EQ(read[0].Form, "1099-MISC");
  EXPECT_EQ(read[0].TIN, payer.tin);
  // The file holds names in upper case, so the original spelling cannot come back and the expected
  // value is raised instead.
  EXPECT_EQ(read[0].Name1, payer.name.toUpper());
  // Stops the test on a different count, because the loop below reads both lists with the same
  // index.
  ASSERT_EQ(read[0].Payees.size(), payer.payees.size());
  for (int i = 0; i < payer.payees.size(); ++i) {
    const Payee& e = payer.payees[i];
    const TFirePayee& b = read[0].Payees[i];
    EXPECT_EQ(b.Name1, e.name.toUpper());
    EXPECT_EQ(b.TIN, e.tin);
    EXPECT_EQ(b.TINType, e.tinType);
    EXPECT_EQ(b.Corrected, e.corr);
    EXPECT_EQ(b.Foreign, e.foreign);
    for (int slot = 0; slot < 16; ++slot) {
      // Whole cents of the absolute value: what the file can hold of the entry.
      const qint64 cents = static_cast<qint64>(std::abs(e.amounts.value(slot)) * 100 + 1e-6);
      // Stored values are ten-thousandths, hence cents times 100: 2000.999 is read back as 200099
      // cents, stored as 20009900. The tiny amount added before the cut keeps a product that falls
      // just short of a whole cent from losing that cent.
      EXPECT_EQ(b.Amounts[slot], Currency::fromStored(cents * 100)) << e.name.toStdString();
    }
  }
  EXPECT_EQ(ParseCents("-00000001234"), TransmittalAmt(-12.34));
  // A file that is not there is an error, so it cannot be mistaken for a transmittal without
  // payers.
  EXPECT_THROW(ReadFireFile(dir.file("missing")), TMagError);
}
