// Tests of printing 1098-T returns: the dot-matrix forms (three of 22 lines a page) with every
// box at the column of the preprinted form, the 1096 with the 1098-T type mark and no amount,
// the laser copies as known PCL (the federal copy A layout and the address block over an
// overlay), the copy B form image and the student instructions as PDFs, the wrapping of the
// instructions, and the control report and register listing with their count, TIN hash and
// box totals over the non-void returns.
#include <QRegularExpression>

#include "forms/1098t/T98TPrint.h"
#include "forms/1098t/fmT98T.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/PageComposition.h"
#include "printing/PdfOutput.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/form_image_checks.h"

namespace t98tprinttest {
namespace {

using printtest::TMemorySink;
using printtest::Values;
using Job = TMemorySink::Job;

Values S(const char* name, const char* tin) {
  return {{"TINType", "SSN"}, {"TIN", tin},     {"Name1", name},  {"Street", "5 ELM ST"},
          {"City", "AMES"},   {"State", "IA"},  {"Zip", "50010"}, {"Box1", "4200.00"},
          {"Halftime", true}, {"Summary", true}};
}

// The first return: every amount box but box 2 and every mark, an apartment, a second name and
// an account; the second: billed amounts (box 2), corrected (G), foreign, a negative box 4;
// the third: nothing but box 1; the fourth is void.
std::vector<Values> Fixture() {
  Values first = S("PAT ONE", "100000001");
  first["Box1"] = QString("1500.25");
  first["Box3"] = true;
  first["Box4"] = QString("11.00");
  first["Box5"] = QString("250.50");
  first["Box6"] = QString("33.00");
  first["Box7"] = true;
  first["Graduate"] = true;
  first["Box10"] = QString("44.00");
  first["Apartment"] = QString("7");
  first["Name2"] = QString("C/O SAM ONE");
  first["Account"] = QString("STU-1");
  Values second = S("PAT TWO", "100000002");
  second["Box1"] = QString("0");
  second["Box2"] = QString("900.00");
  second["Box4"] = QString("-12.50");
  second["Halftime"] = false;
  second["CorrectedG"] = true;
  second["Foreign"] = true;
  second["Street3"] = QString("LYON FRANCE");
  Values third = S("PAT THREE", "100000003");
  Values voided = S("PAT VOID", "100000009");
  voided["Void"] = true;
  voided["Box5"] = QString("7777.00");
  return {first, second, third, voided};
}

void FillPayer(int mode) {
  const QStringList p = fvform::PayerLinesFor(mode);
  ClientAddress.Line1 = p.value(0);
  ClientAddress.Line2 = p.value(1);
  ClientAddress.Line3 = p.value(2);
  ClientAddress.Line4 = p.value(3);
  ClientAddress.Line5 = p.value(4);
}

// The text in `width` columns from a 1-based column of a 1-based line, blanks trimmed.
QString At(const QList<QByteArray>& lines, int line, int column, int width) {
  return QString::fromLatin1(lines.value(line - 1).mid(column - 1, width)).trimmed();
}
// Whether a PCL job moves to `row` (rows travel as the float they were typed as).
bool MovesToRow(const QByteArray& bytes, double row) {
  static const QRegularExpression move(QStringLiteral("\x1b&a([0-9.]+)R"));
  for (auto it = move.globalMatch(QString::fromLatin1(bytes)); it.hasNext();)
    if (qAbs(it.next().captured(1).toDouble() - row) < 0.001) return true;
  return false;
}
const int kDotAmount = 11;  // a dot-matrix amount of the form: the mask's eleven characters

class T98TPrintTest : public printtest::PrintTest {
 protected:
  fvform::TFormWindow* OpenWithFixture() {
    TfvT98T::Register();
    AddReturns("T008", Fixture());
    return Open(fi1098T);
  }
};

TEST_F(T98TPrintTest, DotMatrixPutsEveryBoxAtItsColumn) {
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  FillPayer(T98TPrintLayout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, T98TPrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 3);
  ASSERT_EQ(jobs.size(), 1);
  printtest::ExpectGolden(jobs[0].Bytes, "t98t_dot_forms.prn");
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  // (line, column, width, text), typed from the preprinted form.
  struct Place {
    int line;
    int column;
    int width;
    const char* text;
  };
  const Place places[] = {
      {1, 25, 1, ""},  // not void
      {1, 33, 1, ""},  // not corrected
      {3, 7, 14, "ACME SUPPLY CO"},
      {4, 41, kDotAmount, "1500.25"},  // box 1
      {7, 7, 22, "Telephone: 9375551212"},
      {7, 41, kDotAmount, ""},  // box 2 zero, suppressed
      {9, 9, 10, "31-1234567"},
      {9, 26, 11, "100-00-0001"},
      {9, 66, 1, "X"},  // box 3
      {11, 7, 7, "PAT ONE"},
      {12, 7, 11, "C/O SAM ONE"},
      {12, 41, kDotAmount, "11.00"},   // box 4
      {12, 55, kDotAmount, "250.50"},  // box 5
      {14, 7, 11, "5 ELM ST #7"},
      {16, 7, 14, "AMES IA 50010"},
      {16, 41, kDotAmount, "33.00"},  // box 6
      {16, 66, 1, "X"},               // box 7
      {18, 7, 5, "STU-1"},
      {18, 38, 1, "X"},               // half-time
      {18, 52, 1, "X"},               // graduate
      {18, 55, kDotAmount, "44.00"},  // box 10
      // The second form: corrected, so its zero box 1 prints; box 2 billed; a negative box 4.
      {22 + 1, 33, 1, "X"},
      {22 + 4, 41, kDotAmount, "0.00"},
      {22 + 7, 41, kDotAmount, "900.00"},
      {22 + 12, 41, kDotAmount + 1, "(     12.50)"},
      {22 + 16, 7, 11, "LYON FRANCE"},
      {22 + 18, 38, 1, ""},
      // The third: box 1 only.
      {44 + 4, 41, kDotAmount, "4200.00"},
      {44 + 12, 41, kDotAmount, ""},
      {44 + 18, 38, 1, "X"},
  };
  for (const Place& p : places)
    EXPECT_EQ(At(lines, p.line, p.column, p.width), p.text) << p.line << "/" << p.column;
  EXPECT_FALSE(jobs[0].Bytes.contains("PAT VOID"));
}

TEST_F(T98TPrintTest, TheDotMatrix1096MarksThe1098TBoxWithNoAmount) {
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.Summary = true;
  q.Forms = false;
  fvform::RunDotMatrix(*w, T98TPrintLayout(), printer, q);
  ASSERT_EQ(jobs.size(), 1);
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  EXPECT_EQ(At(lines, 13, 38, 1), "3");
  EXPECT_EQ(At(lines, 13, 46, 30), "");         // no tax withheld, no total amount
  EXPECT_EQ(lines.value(17).indexOf('X'), 37);  // the 1098-T box, line 18 column 38
}

TEST_F(T98TPrintTest, LaserCopiesWriteTheKnownPcl) {
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  FillPayer(T98TPrintLayout().LaserPayerLines);
  const QString overlay = dir.path() + "/1098TB.OVR";
  {
    QFile f(overlay);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY 1098TB.OVR>"));
  }
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.TruncateTIN = true;
  const QList<fvform::TLaserPass> copies = {{"Copy A", QString(), false, true},
                                            {"Copy B", overlay, false, false}};
  const fvform::TPrintRunResult r =
      fvform::RunLaser(*w, T98TPrintLayout(), printer, copies, q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "t98t_laser_ab.pcl");
  EXPECT_TRUE(jobs[0].Bytes.contains("100-00-0001"));
  EXPECT_TRUE(jobs[1].Bytes.contains("XXX-XX-0001"));
  EXPECT_FALSE(jobs[1].Bytes.contains("100-00-0001"));
  // Federal copy A types the name field by field at row 11.7; copy B has the address block at
  // 11.8 and the account at 18.8.
  EXPECT_TRUE(MovesToRow(jobs[0].Bytes, 11.7));
  EXPECT_FALSE(MovesToRow(jobs[1].Bytes, 11.7));
  EXPECT_FALSE(MovesToRow(jobs[0].Bytes, 18.8));
  EXPECT_TRUE(MovesToRow(jobs[1].Bytes, 18.8));
  for (const char* v : {"1500.25", "250.50", "900.00", "12.50)", "LYON FRANCE", "STU-1"})
    EXPECT_TRUE(jobs[1].Bytes.contains(v)) << v;
  EXPECT_FALSE(jobs[1].Bytes.contains("7,777.00"));
  EXPECT_FALSE(jobs[1].Bytes.contains("7777.00"));
}

TEST_F(T98TPrintTest, CopyBFormImageShowsTheBoxesAndTheStudentInstructions) {
  SetClient({{"1098TInstructions", "  Call the bursar at 555-0100.\nOffice hours 9 to 5.  "}});
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  FillPayer(T98TPrintLayout().GdiPayerLines);
  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1098-T"));
  copies.Check(fvprint::CopyKey::B, true);
  copies.CheckInstructions(fvprint::CopyKey::B, true);
  const QString pdf = dir.path() + "/t98t.pdf";
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  fvform::TPrintRequest q;
  const fvform::TPrintRunResult g =
      fvform::RunGdi(*w, T98TPrintLayout(), copies, store, open, q, {});
  ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
  EXPECT_EQ(g.Printed, 3);
  const QString text = printtest::PdfText(pdf).replace(QChar(0xFB03), QLatin1String("ffi"));
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* v :
       {"PAT ONE", "1500.25", "250.50", "44.00", "900.00", "12.50)", "STU-1", "Copy B",
        "For Student", "Tuition", "LYON FRANCE", "Call the bursar at 555-0100.",
        "Office hours 9 to 5.", "Instructions for Student"})
    EXPECT_TRUE(text.contains(v)) << v;
  EXPECT_FALSE(text.contains("PAT VOID"));
  EXPECT_FALSE(text.contains("~"));
}

// The instructions: trimmed, hard breaks kept, long lines wrapped at a word, none for none.
TEST(T98TStudentInstructions, WrapsAndKeepsBreaks) {
  EXPECT_TRUE(T98TStudentInstructionLines("   ").isEmpty());
  EXPECT_EQ(T98TStudentInstructionLines(" one\r\n\r\ntwo "), QStringList({"one", "", "two"}));
  QString words;
  for (int i = 0; i < 60; ++i) words += QString("word%1 ").arg(i);
  const QStringList wrapped = T98TStudentInstructionLines(words);
  ASSERT_GT(wrapped.size(), 1);
  EXPECT_EQ(wrapped.join(' '), words.trimmed());
  for (const QString& l : wrapped)
    EXPECT_FALSE(l.startsWith(' ') || l.endsWith(' ')) << l.toStdString();
}

TEST_F(T98TPrintTest, ControlReportAndRegisterCountHashAndTotals) {
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/t98t_control.pdf";
  TrptRegister* r = T98TPrintLayout().ControlReport(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const QString text = printtest::PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // Totals over the three non-void returns: box 1 1500.25 + 0 + 4200; box 4 11 - 12.50; box 5
  // 250.50 (the void return's 7,777.00 left out).
  for (const QString& e :
       {QString("1098-T Control Report"), QString("Total students recorded:"),
        QString("Hash of Taxpayer ID:"), QString("$5,700.25"), QString("$900.00"),
        QString("$250.50"), QString("$33.00"), QString("$44.00"), QString("Half-Time"),
        QString("Graduate"), QString("VOID"), QString("CORR-G"), QString("Foreign"),
        QString("ACCT: STU-1"), QString("100-00-0001"),
        QString("Institution has changed its reporting method for 2015"),
        QString("Box 1 or 2 includes amounts for period beginning Jan-Mar 2016")})
    EXPECT_TRUE(text.contains(e)) << e.toStdString();
  EXPECT_TRUE(text.contains("($1.50)") || text.contains("-$1.50") || text.contains("$-1.50"))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("\\[ ?X ?\\]")));
  EXPECT_FALSE(text.contains("8,027.50"));  // box 5 with the void return
  // The count (the void return included) and the hash beside their labels.
  EXPECT_TRUE(text.contains(QRegularExpression("Total students recorded:\\s+4\\s")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression("Hash of Taxpayer ID:\\s+300000006\\s")))
      << text.toStdString();

  const QString reg = dir.path() + "/t98t_register.pdf";
  Trpt1099Register* l =
      T98TPrintLayout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
  ASSERT_TRUE(l->WritePdf(reg));
  delete l;
  const QString listing = printtest::PdfText(reg);
  for (const char* e : {"1098-T Register Listing", "Student's Name", "Service Provider/Acct No",
                        "Total students recorded:"})
    EXPECT_TRUE(listing.contains(e)) << e << listing.toStdString();
}

// Where the templates go on the sheet, in inches, as the form's placement table gives them: the
// copy in its slot, the 6.4-inch instructions page below it (two templates), and the pressure
// seal's three pieces with the first 7.4 x 3.375 at 0.615.
TEST(T98TPlacement, TheInstructionsPageAndThePressureSealPiecesAreAtTheirPlaces) {
  struct Case {
    int templates, piece;
    QRectF inches;
  };
  const double slot = 11.0 / 3;
  const Case cases[] = {
      {1, 0, QRectF(0.5, 0.35, 7.3, 3.2)},        {2, 0, QRectF(0.5, 0.35, 7.3, 3.2)},
      {2, 1, QRectF(0.5, 0.35 + slot, 7.4, 6.4)}, {3, 0, QRectF(0.615, 0.25, 7.4, 3.375)},
      {3, 1, QRectF(0.625, 3.8, 7.3, 3.2)},       {3, 2, QRectF(0.5, 7.375, 7.3, 3.2)},
  };
  const fvform::TFormPrintLayout layout = T98TPrintLayout();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.templates << " templates, piece " << c.piece);
    ASSERT_TRUE(layout.Compositions.contains(c.templates));
    const fvprint::TemplateComposition& comp = layout.Compositions[c.templates];
    ASSERT_GT(comp.Pieces.size(), c.piece);
    const QRectF r = fvprint::PlacePiece(comp.Pieces[c.piece], 0, 3, 0, 0).Inches;
    EXPECT_NEAR(r.left(), c.inches.left(), 1e-9);
    EXPECT_NEAR(r.top(), c.inches.top(), 1e-9);
    EXPECT_NEAR(r.width(), c.inches.width(), 1e-9);
    EXPECT_NEAR(r.height(), c.inches.height(), 1e-9);
  }
}

// The form-image 1096 on the pre-printed form: the 1098-T mark at line 25.5, column 37.25.
TEST_F(T98TPrintTest, FormImage1096MarksThe1098TBoxAtItsColumn) {
  fvform::TFormWindow* w = OpenWithFixture();
  ASSERT_TRUE(w);
  fvprint::TCopySelection none(fvprint::CopiesForForm(T98TPrintLayout().FormName));
  const QString path = dir.path() + "/1096.pdf";
  fvform::TPrintRequest q;
  q.Summary = true;
  const QString error = formtest::PrintFormImagesToPdf(*w, T98TPrintLayout(), none, path, q);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const auto words = formtest::PdfWords(path);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  bool mark = false;
  for (const auto& word : words)
    if (word.Text == "X" && std::abs(word.YMin - formtest::LineY(25.5)) < 3) {
      mark = true;
      // A quarter column is 1.8 points: the mark is nearer 37.25 than 37.5.
      EXPECT_NEAR(word.XMin, formtest::ColumnX(37.25), 0.9);
    }
  EXPECT_TRUE(mark);
}

}  // namespace
}  // namespace t98tprinttest
