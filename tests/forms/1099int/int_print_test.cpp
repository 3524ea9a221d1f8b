// Printing the 1099-INT returns on the three paths: byte-exact dot-matrix and PCL files (forms
// per page, the feed to the next page, the 1096 page with its TIN column by the payer's TIN type
// and the form's type mark, the alignment sample), the overlay at the top of every laser page,
// returns marked only after the last pass and never on a cancelled run; the form images in PDF
// (every token's value, no token left, copy A values at their places, legal paper only for the
// pressure-seal copy).
#include <QProcess>
#include <QRegularExpression>
#include <cmath>

#include "forms/1099int/IntPrint.h"
#include "forms/1099int/fmINT.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/PdfOutput.h"
#include "taxchild/FormPrint.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/form_image_checks.h"
#include "tests/forms/common/pdf_words.h"

namespace int_print_test {
namespace {

using printtest::TMemorySink;
using printtest::Values;
using Job = TMemorySink::Job;

const Values kAlice = {{"TINType", "SSN"},
                       {"TIN", "123456789"},
                       {"Name1", "ALICE ANDERSON"},
                       {"Street", "12 OAK ST"},
                       {"Apartment", "4B"},
                       {"City", "COLUMBUS"},
                       {"State", "OH"},
                       {"Zip", "43215"},
                       {"InterestIncome", "1234.56"},
                       {"Early", "10"},
                       {"InterestOnBonds", "20"},
                       {"Federal", "30"},
                       {"Investment", "40"},
                       {"ForeignTax", "50"},
                       {"ForeignCountry", "CANADA"},
                       {"TaxExempt", "60"},
                       {"PrivateActivity", "70"},
                       {"MarketDiscount", "80"},
                       {"BondPremium", "90"},
                       {"BondPremiumOnExemptBond", "95"},
                       {"CUSIP", "123456789AB"},
                       {"State1", "OH"},
                       {"State1Tax", "11.5"},
                       {"State2", "IN"},
                       {"State2Tax", "2.25"},
                       {"FATCA", true},
                       {"SecondTINNotice", true},
                       {"Account", "INT-1"},
                       {"Summary", true}};
const Values kBeta = {{"TINType", "EIN"},      {"TIN", "987654321"},    {"Name1", "BETA TRUST"},
                      {"Name2", "J DOE TTEE"}, {"Street", "9 ELM AVE"}, {"City", "AKRON"},
                      {"State", "OH"},         {"Zip", "44308"},        {"InterestIncome", "500"},
                      {"Summary", true}};
// A corrected return.
const Values kCarol = {{"TINType", "SSN"},      {"TIN", "222334444"},
                       {"Name1", "CAROL CRUZ"}, {"Street", "3 PINE RD"},
                       {"City", "DAYTON"},      {"State", "OH"},
                       {"Zip", "45402"},        {"InterestIncome", "75.25"},
                       {"CorrectedG", true},    {"Summary", true}};

// The PCL cursor move to a row and column (tenths of an inch) as the laser printer sends it.
QByteArray Move(float row, float column) {
  return "\x1b&a" + QByteArray::number(static_cast<double>(row), 'g', 15) + "R\x1b*p" +
         QByteArray::number(static_cast<double>(column) * 30.0, 'g', 15) + "X";
}

// Line n (0-based) of a text job.
QByteArray LineOf(const QByteArray& bytes, int n) {
  const QList<QByteArray> lines = bytes.split('\n');
  return n < lines.size() ? lines[n].chopped(lines[n].endsWith('\r') ? 1 : 0) : QByteArray();
}

class IntPrintTest : public printtest::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    TfvINT::Register();
    SetClient({{"RTN", "123456780"}});
  }
  fvform::TFormWindow* OpenWith(const std::vector<Values>& rows, int payerMode) {
    AddReturns("T006", rows);
    fvform::TFormWindow* w = Open(fi1099INT);
    const QStringList p = fvform::PayerLinesFor(payerMode);
    ClientAddress.Line1 = p.value(0);
    ClientAddress.Line2 = p.value(1);
    ClientAddress.Line3 = p.value(2);
    ClientAddress.Line4 = p.value(3);
    ClientAddress.Line5 = p.value(4);
    return w;
  }
  // The payer's state identification numbers, by state.
  static void SetStateNumbers(const std::vector<std::pair<const char*, const char*>>& numbers) {
    fvdb::Table& csid = FVDM->Csid;
    if (!csid.active()) csid.open();
    for (const auto& [state, number] : numbers) {
      csid.append();
      csid.fieldByName("ClientID").setAsString("ABC");
      csid.fieldByName("State").setAsString(state);
      csid.fieldByName("StateID").setAsString(number);
      csid.post();
    }
  }
  QString Overlay(const QString& name) {
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY " + name.toLatin1() + ">"));
    return path;
  }
  qint64 CounterOf(const QString& name) {
    const auto rows = FVDM->ZADOVeroDoreBase.select(
        "SELECT Counter FROM {T006" + ::ActiveClientId + "} WHERE Name1 = :name", {{"name", name}});
    return rows.isEmpty() ? 0 : rows.first().value(0).toLongLong();
  }
};

TEST_F(IntPrintTest, DotMatrix1096AndThreeFormsAreTheKnownPages) {
  fvform::TFormWindow* w = OpenWith({kAlice, kBeta, kCarol}, IntPrintLayout().DotPayerLines);
  ASSERT_TRUE(w);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.Summary = true;
  q.MarkPrinted = true;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, IntPrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 3);
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "int_dot_1096_forms.prn");

  // The 1096: the EIN payer's TIN at column 8, three forms at column 38, the type mark on
  // line 18 at column 75, nothing on the final-return line.
  const QByteArray& s = jobs[0].Bytes;
  EXPECT_EQ(LineOf(s, 12).indexOf("31-1234567"), 7);
  EXPECT_EQ(LineOf(s, 12).mid(37, 1), "3");
  EXPECT_EQ(LineOf(s, 17).indexOf('X'), 74);
  EXPECT_EQ(LineOf(s, 17).count('X'), 1);
  EXPECT_FALSE(LineOf(s, 13).contains('X'));
  // Two forms a page: the third form is followed by 33 blank lines.
  const QByteArray& f = jobs[1].Bytes;
  EXPECT_EQ(f.count("\r\n"), 4 * 33);
  EXPECT_TRUE(f.endsWith(QByteArray("\r\n").repeated(34)));
  // Places of the first form, typed from the form's layout (1-based lines and columns).
  struct Place {
    int line, column;
    const char* text;
  };
  const Place places[] = {
      {4, 43, "123456780"},
      {7, 41, "    1234.56"},
      {10, 41, "      10.00"},
      {13, 9, "31-1234567"},
      {13, 26, "123-45-6789"},
      {13, 41, "      20.00"},
      {15, 7, "ALICE ANDERSON"},
      {15, 55, "      40.00"},
      {17, 55, "      CANADA"},
      {18, 7, "12 OAK ST #4B"},
      {22, 7, "COLUMBUS OH 43215"},
      {25, 36, "XX"},
      {25, 55, "      95.00"},
      {27, 36, "XX"},
      {27, 55, "OH"},
      {27, 69, "     11.50"},
      {28, 7, "INT-1"},
      {28, 41, "123456789AB"},
      {28, 55, "IN"},
      {28, 69, "      2.25"},
  };
  for (const Place& p : places)
    EXPECT_EQ(LineOf(f, p.line - 1).mid(p.column - 1, qstrlen(p.text)), p.text)
        << "line " << p.line << " column " << p.column;
  // The corrected third return is marked and prints its zero boxes (box 2 on line 10); the
  // other returns' zero boxes stay blank.
  EXPECT_EQ(LineOf(f, 66).indexOf('X'), 32);
  EXPECT_EQ(LineOf(f, 66 + 9).mid(40, 11), "       0.00");
  EXPECT_EQ(LineOf(f, 0).trimmed(), "");
  EXPECT_EQ(LineOf(f, 33 + 9).trimmed(), "");
  EXPECT_EQ(PrintedCount("T006"), 3);
}

TEST_F(IntPrintTest, The1096PutsThePayerTinInTheColumnOfItsType) {
  struct Case {
    const char* type;
    const char* tin;
    int column;  // 1-based
  };
  const Case cases[] = {{"EIN", "31-1234567", 8}, {"SSN", "311-23-4567", 22}};
  fvform::TFormWindow* w = OpenWith({kBeta}, IntPrintLayout().DotPayerLines);
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SetClient({{"TINType", c.type}, {"FinalReturn", true}});
    QList<Job> jobs;
    fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
    fvform::TPrintRequest q;
    q.Summary = true;
    q.Forms = false;
    fvform::RunDotMatrix(*w, IntPrintLayout(), printer, q);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(LineOf(jobs[0].Bytes, 12).indexOf(c.tin), c.column - 1);
    EXPECT_EQ(LineOf(jobs[0].Bytes, 13).indexOf('X'), 74);  // the final return
    // The laser 1096: the SSN at column 18, any other type at column 4 (row 19.8).
    QList<Job> laser;
    fvprint::TLaserPrinter lp(std::make_unique<TMemorySink>(&laser));
    fvform::TPrintRequest s;
    s.Summary = true;
    fvform::RunLaser(*w, IntPrintLayout(), lp, {}, s, true);
    ASSERT_EQ(laser.size(), 1);
    const QByteArray move = Move(19.8f, QByteArray(c.type) == "SSN" ? 18 : 4) + c.tin;
    EXPECT_TRUE(laser[0].Bytes.contains(move)) << laser[0].Bytes.toStdString();
  }
}

TEST_F(IntPrintTest, DotMatrixAlignmentPrintsOneSampleSlotAndStoresNothing) {
  fvform::TFormWindow* w = OpenWith({kBeta}, IntPrintLayout().DotPayerLines);
  ASSERT_TRUE(w);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.Summary = true;
  q.Align = true;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, IntPrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "int_dot_align.prn");
  EXPECT_TRUE(LineOf(jobs[0].Bytes, 12).contains("9999"));
  const QByteArray& f = jobs[1].Bytes;
  EXPECT_EQ(f.count("\r\n"), 33);
  EXPECT_EQ(LineOf(f, 14).mid(6, 32), QByteArray(32, 'X'));
  EXPECT_EQ(LineOf(f, 26).mid(35, 2), "XX");
  EXPECT_EQ(LineOf(f, 24).mid(35, 2), "  ");  // FATCA is not part of the sample
  EXPECT_EQ(LineOf(f, 6).mid(40, 11), "       0.00");
  EXPECT_EQ(formtest::ReturnCountOf("T006"), 1);
}

TEST_F(IntPrintTest, SingleRecordAndCancelledRuns) {
  fvform::TFormWindow* w = OpenWith({kAlice, kBeta, kCarol}, IntPrintLayout().DotPayerLines);
  ASSERT_TRUE(w);
  // One return chosen: only it prints and only it is marked.
  {
    QList<Job> jobs;
    fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
    fvform::TPrintRequest q;
    q.MarkPrinted = true;
    q.SingleCounter = static_cast<int>(CounterOf("BETA TRUST"));
    ASSERT_GT(q.SingleCounter, 0);
    const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, IntPrintLayout(), printer, q);
    EXPECT_EQ(r.Printed, 1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs[0].Bytes.contains("BETA TRUST"));
    EXPECT_FALSE(jobs[0].Bytes.contains("ALICE"));
    EXPECT_EQ(PrintedCount("T006"), 1);
  }
  // Cancel on the dot-matrix, laser and form-image paths: the job is given up, nothing marked.
  for (const char* path : {"dot", "laser", "image"}) {
    SCOPED_TRACE(path);
    fvform::TPrintRequest q;
    q.MarkPrinted = true;
    q.CancelRequested = [] { return true; };
    fvform::TPrintRunResult r;
    QList<Job> jobs;
    if (QByteArray(path) == "dot") {
      fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
      r = fvform::RunDotMatrix(*w, IntPrintLayout(), printer, q);
      ASSERT_EQ(jobs.size(), 1);
      EXPECT_TRUE(jobs[0].Aborted);
    } else if (QByteArray(path) == "laser") {
      fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
      r = fvform::RunLaser(*w, IntPrintLayout(), printer,
                           {{"Copy B", Overlay("INTB.OVR"), false, false}}, q, true);
    } else {
      fvprint::TBuiltInTemplateStore store;
      fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-INT"));
      copies.Check(fvprint::CopyKey::B, true);
      auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
        return std::make_unique<fvprint::TPdfDocument>(dir.path() + "/cancel.pdf", legal, 72);
      };
      r = fvform::RunGdi(*w, IntPrintLayout(), copies, store, open, q, {});
    }
    EXPECT_TRUE(r.Cancelled);
    EXPECT_TRUE(r.Marked.isEmpty());
    EXPECT_EQ(PrintedCount("T006"), 1);
  }
}

TEST_F(IntPrintTest, LaserCopiesAAndBAnd1096AreTheKnownPcl) {
  fvform::TFormWindow* w = OpenWith({kAlice, kBeta, kCarol}, IntPrintLayout().LaserPayerLines);
  ASSERT_TRUE(w);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.TruncateTIN = true;
  const QList<fvform::TLaserPass> copies = {{"Copy A", QString(), false, true},
                                            {"Copy B", Overlay("INTB.OVR"), false, false}};
  const fvform::TPrintRunResult r =
      fvform::RunLaser(*w, IntPrintLayout(), printer, copies, q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "int_laser_ab.pcl");
  // The TIN row: 13.9 on the pre-printed federal copy A, 13.4 over the overlay; copy A never
  // masks the TIN.
  EXPECT_TRUE(jobs[0].Bytes.contains(Move(13.9f, 23) + "123-45-6789"));
  EXPECT_FALSE(jobs[0].Bytes.contains(Move(13.4f, 23)));
  EXPECT_TRUE(jobs[1].Bytes.contains(Move(13.4f, 23) + "XXX-XX-6789"));
  EXPECT_FALSE(jobs[1].Bytes.contains(Move(13.9f, 23)));
  // Each of the two pages of copy B begins with its overlay.
  EXPECT_EQ(jobs[1].Bytes.count("<OVERLAY INTB.OVR>"), 2);

  QList<Job> summary;
  fvprint::TLaserPrinter sp(std::make_unique<TMemorySink>(&summary));
  sp.SuppressZero = true;
  fvform::TPrintRequest s;
  s.Summary = true;
  fvform::RunLaser(*w, IntPrintLayout(), sp, {}, s, true);
  ASSERT_EQ(summary.size(), 1);
  printtest::ExpectGolden(summary[0].Bytes, "int_laser_1096.pcl");
  // The form's type mark: row 24.25, column 72.25; the total of the boxes reported at 60.
  EXPECT_TRUE(summary[0].Bytes.contains(Move(24.25f, 72.25f) + "X"));
  EXPECT_TRUE(summary[0].Bytes.contains(Move(19.8f, 60)));
}

// A sink that notes how many returns were marked printed when each job began.
class TMarkWatchingSink : public TMemorySink {
 public:
  TMarkWatchingSink(QList<Job>* j, std::function<int()> marked, QList<int>* seen)
      : TMemorySink(j), marked_(std::move(marked)), seen_(seen) {}
  void BeginDoc(const QString& name) override {
    seen_->append(marked_());
    TMemorySink::BeginDoc(name);
  }

 private:
  std::function<int()> marked_;
  QList<int>* seen_;
};

TEST_F(IntPrintTest, LaserPassesOfCopiesBAndCMarkTheReturnsAfterTheLastPass) {
  fvform::TFormWindow* w = OpenWith({kAlice, kBeta, kCarol}, IntPrintLayout().LaserPayerLines);
  ASSERT_TRUE(w);
  QList<Job> jobs;
  QList<int> markedAtStart;
  fvprint::TLaserPrinter printer(std::make_unique<TMarkWatchingSink>(
      &jobs, [this] { return PrintedCount("T006"); }, &markedAtStart));
  fvform::TPrintRequest q;
  q.MarkPrinted = true;
  const fvform::TPrintRunResult r =
      fvform::RunLaser(*w, IntPrintLayout(), printer,
                       {{"Copy B", Overlay("INTB.OVR"), false, false},
                        {"Copy C", Overlay("INTC.OVR"), false, false}},
                       q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  EXPECT_EQ(markedAtStart, (QList<int>{0, 0}));
  EXPECT_EQ(jobs[0].Bytes.count("<OVERLAY INTB.OVR>"), 2);
  EXPECT_EQ(jobs[1].Bytes.count("<OVERLAY INTC.OVR>"), 2);
  EXPECT_EQ(r.Printed, 3);
  EXPECT_EQ(PrintedCount("T006"), 3);
}

// A payer state number longer than its place: the laser path sends it in the compressed font
// (longer than 11 characters) and the dot-matrix path cuts it to 10.
TEST_F(IntPrintTest, LongStateNumbersAreCompressedOnLaserAndCutOnDotMatrix) {
  SetStateNumbers({{"OH", "123456789012"}, {"IN", "98765432101"}});
  fvform::TFormWindow* w = OpenWith({kAlice}, IntPrintLayout().LaserPayerLines);
  ASSERT_TRUE(w);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  fvform::TPrintRequest q;
  fvform::RunLaser(*w, IntPrintLayout(), printer, {{"Copy B", Overlay("INTB.OVR"), false, false}},
                   q, true);
  ASSERT_EQ(jobs.size(), 1);
  const QByteArray compressed = "\x1b(8U\x1b(s0p16.67h8.5v0s0b0T";
  const QByteArray courier = "\x1b(11U\x1b(s0p12h12v0s0b3T";
  struct Case {
    float row;
    const char* number;
    bool compressed;
  };
  const Case cases[] = {{27.9f, "123456789012", true}, {28.9f, "98765432101", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const QByteArray move = Move(c.row, 54.5f);
    EXPECT_EQ(jobs[0].Bytes.contains(move + compressed + c.number + courier), c.compressed);
    EXPECT_EQ(jobs[0].Bytes.contains(move + c.number), !c.compressed);
  }

  QList<Job> dot;
  fvprint::TGenericPrinter dp(std::make_unique<TMemorySink>(&dot));
  fvform::RunDotMatrix(*w, IntPrintLayout(), dp, q);
  ASSERT_EQ(dot.size(), 1);
  EXPECT_EQ(LineOf(dot[0].Bytes, 26).mid(54, 14), "OH 1234567890 ");
  EXPECT_EQ(LineOf(dot[0].Bytes, 27).mid(54, 14), "IN 9876543210 ");
}

using Word = formtest::PdfWord;
using formtest::PdfWords;

TEST_F(IntPrintTest, FormImagesShowEveryValueAndCopyAValuesStandAtTheirPlaces) {
  fvform::TFormWindow* w = OpenWith({kAlice}, 0);
  ASSERT_TRUE(w);
  fvprint::TBuiltInTemplateStore store;
  QHash<QString, bool> legal;  // by copy
  auto open = [&](const QString& copy, bool isLegal) -> std::unique_ptr<fvprint::TPageTarget> {
    legal[copy] = isLegal;
    return std::make_unique<fvprint::TPdfDocument>(dir.path() + "/" + copy + ".pdf", isLegal, 150);
  };
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-INT"));
  for (auto key : {fvprint::CopyKey::B, fvprint::CopyKey::C, fvprint::CopyKey::One,
                   fvprint::CopyKey::Two, fvprint::CopyKey::PressureSeal})
    copies.Check(key, true);
  fvform::TPrintRequest q;
  const fvform::TPrintRunResult r =
      fvform::RunGdi(*w, IntPrintLayout(), copies, store, open, q, {});
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(legal.size(), 5) << legal.keys().join(",").toStdString();
  for (auto it = legal.cbegin(); it != legal.cend(); ++it)
    EXPECT_EQ(it.value(), it.key().endsWith("(Pressure Seal)")) << it.key().toStdString();
  const QStringList values = {"ALICE ANDERSON", "12 OAK ST",     "COLUMBUS OH 43215",
                              "123456780",      "31-1234567",    "123-45-6789",
                              "1234.56",        "10.00",         "20.00",
                              "30.00",          "40.00",         "50.00",
                              "CANADA",         "60.00",         "70.00",
                              "80.00",          "90.00",         "95.00",
                              "123456789AB",    "11.50",         "2.25",
                              "INT-1",          "ACME SUPPLY CO"};
  for (const QString& copy : legal.keys()) {
    SCOPED_TRACE(copy.toStdString());
    const QString text = printtest::PdfText(dir.path() + "/" + copy + ".pdf");
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    EXPECT_FALSE(text.contains("~")) << text.toStdString();
    if (copy.endsWith("(Pressure Seal)")) continue;  // its form is copy B's, seen above
    for (const QString& v : values) EXPECT_TRUE(text.contains(v)) << v.toStdString();
  }

  // Copy A on the pre-printed form: (line, column) in sixths and tenths of an inch from the
  // top left (line and column 1 at the edge), typed from the form's layout; the TIN line moves
  // up half a line when the federal copy is not in, and the recipient's address block (with
  // room below it) starts a line down.
  struct Place {
    bool fedCopyA;
    const char* word;
    double line, column;
  };
  const Place places[] = {
      {true, "ALICE", 16.8, 6.5},        {true, "INT-1", 29.5, 7.5},
      {true, "123-45-6789", 14.85, 27},  {true, "31-1234567", 14.85, 10},
      {true, "123456780", 5.3, 43},      {true, "123456789AB", 29.4, 41},
      {false, "123-45-6789", 14.35, 27}, {false, "ALICE", 17.8, 6.5},
  };
  for (bool fed : {true, false}) {
    fvprint::TCopySelection a(fvprint::CopiesForForm("1099-INT"));
    a.SetFedCopyA(fed);
    a.Check(fvprint::CopyKey::A, true);
    fvform::TPrintRequest qa;
    qa.FedCopyA = fed;
    const QString path = dir.path() + (fed ? "/A.pdf" : "/Preprinted.pdf");
    const QString error = formtest::PrintFormImagesToPdf(*w, IntPrintLayout(), a, path, qa);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const std::vector<Word> words = PdfWords(path);
    if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
    for (const Place& p : places)
      if (p.fedCopyA == fed) formtest::ExpectWordAt(words, p.word, p.line, p.column);
  }
}

// On the pre-printed copy A of the form images a state number longer than 11 characters prints in
// 8 points, a shorter one in the 10 points of every other value.
TEST_F(IntPrintTest, LongStateNumbersPrintSmallerOnFormImages) {
  SetStateNumbers({{"OH", "123456789012"}, {"IN", "98765432101"}});
  fvform::TFormWindow* w = OpenWith({kAlice}, 0);
  ASSERT_TRUE(w);
  fvprint::TCopySelection a(fvprint::CopiesForForm("1099-INT"));
  a.Check(fvprint::CopyKey::A, true);
  const QString path = dir.path() + "/A.pdf";
  const QString error = formtest::PrintFormImagesToPdf(*w, IntPrintLayout(), a, path);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const std::vector<Word> words = PdfWords(path);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  QHash<QString, double> height;
  for (const Word& word : words) height[word.Text] = word.Height();
  ASSERT_TRUE(height.contains("123456789012") && height.contains("98765432101") &&
              height.contains("31-1234567"));
  EXPECT_NEAR(height["123456789012"] / height["31-1234567"], 0.8, 0.05);
  EXPECT_NEAR(height["98765432101"] / height["31-1234567"], 1.0, 0.05);
}

// The form-image 1096: on the pre-printed form the form's type mark stands in its own box
// (line 25.5, column 75.5); the information copy from the 1096 template leaves no token.
TEST_F(IntPrintTest, FormImage1096MarksTheFormsTypeBox) {
  fvform::TFormWindow* w = OpenWith({kAlice}, 0);
  ASSERT_TRUE(w);
  fvprint::TCopySelection none(fvprint::CopiesForForm(IntPrintLayout().FormName));
  for (bool info : {false, true}) {
    SCOPED_TRACE(info);
    const QString path = dir.path() + (info ? "/info1096.pdf" : "/1096.pdf");
    fvform::TPrintRequest q;
    q.Summary = true;
    q.InfoCopy1096 = info;
    const QString error = formtest::PrintFormImagesToPdf(*w, IntPrintLayout(), none, path, q);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const std::vector<Word> words = PdfWords(path);
    if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
    bool tin = false;
    for (const Word& word : words) {
      EXPECT_FALSE(word.Text.contains("~")) << word.Text.toStdString();
      tin = tin || word.Text == "31-1234567";
    }
    EXPECT_TRUE(tin);
    if (!info) {
      EXPECT_TRUE(formtest::MarkAt(words, 25.5, 75.5));
    }
  }
}

// The 1096 information copy stands 0.625 inch from the paper's left edge and 0.25 inch from its
// top: the caption of its filer box (0.3 inch in and 1.1 inches down the template, its text
// 0.03 inch in and 0.1 inch down the box) is found there on the page.
TEST_F(IntPrintTest, The1096InformationCopyStandsAtItsPlaceOnThePaper) {
  fvform::TFormWindow* w = OpenWith({kAlice}, 0);
  ASSERT_TRUE(w);
  fvprint::TCopySelection none(fvprint::CopiesForForm(IntPrintLayout().FormName));
  const QString path = dir.path() + "/info1096.pdf";
  fvform::TPrintRequest q;
  q.Summary = true;
  q.InfoCopy1096 = true;
  const QString error = formtest::PrintFormImagesToPdf(*w, IntPrintLayout(), none, path, q);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const std::vector<Word> words = PdfWords(path);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  // (The reader gives the apostrophe as an entity: the word is found by its start.)
  const Word* filer = nullptr;
  for (const Word& word : words)
    if (!filer && word.Text.startsWith("FILER")) filer = &word;
  ASSERT_TRUE(filer);
  EXPECT_NEAR(filer->XMin, (0.625 + 0.3 + 0.03) * 72, 2);
  // The caption's baseline 1.45 inches down: its box ends a little below it.
  EXPECT_GT(filer->YMax, (0.25 + 1.1 + 0.1) * 72 - 4);
  EXPECT_LT(filer->YMax, (0.25 + 1.1 + 0.1) * 72 + 4);
}

}  // namespace
}  // namespace int_print_test
