// Tests of printing Form 1099-SA: golden dot-matrix and PCL files (three forms a page on
// dot-matrix stock, copy A on pre-printed stock and copy B over its overlay, the 1096 pages with
// the form's type box and no tax withheld), the positions of the dot-matrix body typed from the
// form's layout, laser values landing inside the boxes of the overlay, the tokens of the form
// images, form-image PDFs of copy B with its instructions page (two pieces), copy C and the
// pressure-seal mailer (three pieces), and Print Forms driven from the window's File menu.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "core/vexmo/Printers.h"
#include "forms/1099sa/MSAPrint.h"
#include "forms/1099sa/fmMSA.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/FormsDbTemplates.h"
#include "printing/GDIDlg.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/LayoutSource.h"
#include "printing/Overlays.h"
#include "printing/PDFOptions.h"
#include "printing/PageTargets.h"
#include "printing/PdfOutput.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/corr_g_zeros.h"

namespace saprinttest {
namespace {

using printtest::TMemorySink;
using printtest::Values;
using Job = TMemorySink::Job;

Values Recipient(const char* name, const char* tin, const char* code, const char* source) {
  return {{"TINType", "SSN"},         {"TIN", tin},    {"Name1", name},      {"Street", "5 ELM ST"},
          {"City", "TOLEDO"},         {"State", "OH"}, {"Zip", "43604"},     {"Box1", "1500"},
          {"DistributionCode", code}, {source, true},  {"Account", "HSA-1"}, {"Summary", true}};
}

// An HSA distribution with earnings on an excess contribution, a death distribution from an
// Archer MSA with its value at death, an MA MSA one, and a fourth for the second page.
std::vector<Values> Fixture() {
  Values excess = Recipient("PAT ONE", "100000001", "2", "Box5HSA");
  excess["Box2"] = QString("12.34");
  Values death = Recipient("PAT TWO", "100000002", "4", "Box5Archer");
  death["Box4"] = QString("25000");
  death["Name2"] = QString("ESTATE OF PAT TWO");
  return {excess, death, Recipient("PAT THREE", "100000003", "1", "Box5MSA"),
          Recipient("PAT FOUR", "100000004", "6", "Box5HSA")};
}

void FillPayer(int mode) {
  const QStringList p = fvform::PayerLinesFor(mode);
  ClientAddress.Line1 = p.value(0);
  ClientAddress.Line2 = p.value(1);
  ClientAddress.Line3 = p.value(2);
  ClientAddress.Line4 = p.value(3);
  ClientAddress.Line5 = p.value(4);
}

class SAPrintTest : public printtest::PrintTest {
 protected:
  fvform::TFormWindow* OpenSA(const std::vector<Values>& returns) {
    TfvMSA::Register();
    AddReturns("T00M", returns);
    return Open(fi1099SA);
  }
  QString Overlay(const QString& name) {
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY " + name.toLatin1() + ">"));
    return path;
  }
};

TEST_F(SAPrintTest, DotMatrixPutsThreeFormsOnAPageWithTheBoxesInTheirColumns) {
  fvform::TFormWindow* w = OpenSA(Fixture());
  ASSERT_TRUE(w);
  FillPayer(MSAPrintLayout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.MarkPrinted = true;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, MSAPrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 4);
  ASSERT_EQ(jobs.size(), 1);
  printtest::ExpectGolden(jobs[0].Bytes, "sa_dot_forms.prn");
  // Four forms of 22 lines, three a page: the second page is filled with blank lines.
  EXPECT_EQ(jobs[0].Bytes.count("\r\n"), 6 * 22);
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  // What stands at a 1-based column of a line of the n-th form (0-based).
  auto at = [&](int form, int line, int column, int width) {
    return lines.value(form * 22 + line).mid(column - 1, width);
  };
  const struct {
    const char* what;
    int form, line, column, width;
    QByteArray shown;
  } cases[] = {
      {"payer name", 0, 3, 7, 14, "ACME SUPPLY CO"},
      {"payer city line", 0, 5, 7, 15, "DAYTON OH 45402"},
      {"payer TIN", 0, 8, 9, 10, "31-1234567"},
      {"recipient TIN", 0, 8, 26, 11, "100-00-0001"},
      {"box 1", 0, 8, 41, 11, "    1500.00"},
      {"box 2", 0, 8, 55, 11, "      12.34"},
      {"recipient name", 0, 10, 7, 7, "PAT ONE"},
      {"box 3", 0, 11, 46, 1, "2"},
      {"HSA", 0, 12, 46, 1, "X"},
      {"street", 0, 13, 7, 8, "5 ELM ST"},
      {"city line", 0, 15, 7, 15, "TOLEDO OH 43604"},
      {"account", 0, 17, 7, 5, "HSA-1"},
      {"second name line", 1, 11, 7, 17, "ESTATE OF PAT TWO"},
      {"box 3 of a death distribution", 1, 11, 46, 1, "4"},
      {"box 4", 1, 11, 55, 11, "   25000.00"},
      {"Archer MSA", 1, 13, 46, 1, "X"},
      {"MA MSA", 2, 15, 46, 1, "X"},
      {"fourth form on page two", 3, 10, 7, 8, "PAT FOUR"},
  };
  for (const auto& c : cases) EXPECT_EQ(at(c.form, c.line, c.column, c.width), c.shown) << c.what;
  // Each form marks its own source only; a zero box 2 or 4 prints nothing under suppression.
  EXPECT_EQ(at(0, 13, 46, 1).trimmed(), "");
  EXPECT_EQ(at(0, 15, 46, 1).trimmed(), "");
  EXPECT_EQ(at(1, 12, 46, 1).trimmed(), "");
  EXPECT_EQ(at(0, 11, 55, 11).trimmed(), "");
  EXPECT_EQ(at(2, 8, 55, 11).trimmed(), "");
  EXPECT_EQ(PrintedCount("T00M"), 4);
}

// A corrections client's returns print their zero amounts by their own correction type: the
// CORR (G) return shows "0.00", the CORR (C) return leaves its zeros blank like any other.
TEST_F(SAPrintTest, ZeroAmountsPrintOnACorrGReturnOnly) {
  SetClient({{"CorrectedReturns", true}});
  const auto [g, c] = printtest::CorrGAndCReturns({{"DistributionCode", "1"}});
  fvform::TFormWindow* w = OpenSA({g, c});
  ASSERT_TRUE(w);
  FillPayer(MSAPrintLayout().DotPayerLines);
  printtest::ExpectZerosOnTheCorrGReturnOnly(*w, MSAPrintLayout(), 22);
}

// The 1096 of the 1099-SA returns: the type box at its column, no tax withheld, the total of
// box 1 of the non-void returns marked for it.
TEST_F(SAPrintTest, The1096MarksTheFormsTypeBoxWithoutTaxWithheld) {
  std::vector<Values> rows = Fixture();
  rows[3]["Void"] = true;
  fvform::TFormWindow* w = OpenSA(rows);
  ASSERT_TRUE(w);
  QList<Job> dot;
  fvprint::TGenericPrinter dotPrinter(std::make_unique<TMemorySink>(&dot));
  fvform::TPrintRequest q;
  q.Summary = true;
  q.Forms = false;
  fvform::RunDotMatrix(*w, MSAPrintLayout(), dotPrinter, q);
  ASSERT_EQ(dot.size(), 1);
  printtest::ExpectGolden(dot[0].Bytes, "sa_dot_1096.prn");
  const QList<QByteArray> lines = dot[0].Bytes.split('\n');
  ASSERT_GT(lines.size(), 21);
  EXPECT_EQ(lines[21].indexOf('X'), 47);  // column 48
  EXPECT_EQ(lines[12].mid(37, 1), "3");   // three returns
  EXPECT_TRUE(lines[12].contains("4500.00"));
  EXPECT_EQ(lines[12].mid(45, 11).trimmed(), "");  // no tax withheld

  QList<Job> laser;
  fvprint::TLaserPrinter laserPrinter(std::make_unique<TMemorySink>(&laser));
  fvform::TPrintRequest s;
  s.Summary = true;
  fvform::RunLaser(*w, MSAPrintLayout(), laserPrinter,
                   {{"Copy B", Overlay("SAB.OVR"), false, false}}, s, true);
  ASSERT_EQ(laser.size(), 1);
  printtest::ExpectGolden(laser[0].Bytes, "sa_laser_1096.pcl");
  EXPECT_TRUE(laser[0].Bytes.contains("\x1b&a28.25R\x1b*p1372.5XX"));  // column 45.75
}

TEST_F(SAPrintTest, LaserCopiesWriteTheKnownPcl) {
  fvform::TFormWindow* w = OpenSA(Fixture());
  ASSERT_TRUE(w);
  FillPayer(MSAPrintLayout().LaserPayerLines);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.TruncateTIN = true;
  const QList<fvform::TLaserPass> copies = {{"Copy A", QString(), false, true},
                                            {"Copy B", Overlay("SAB.OVR"), false, false}};
  const fvform::TPrintRunResult r =
      fvform::RunLaser(*w, MSAPrintLayout(), printer, copies, q, true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "sa_laser_ab.pcl");
  EXPECT_TRUE(jobs[1].Bytes.contains("XXX-XX-0001"));  // copy B masks the recipient's TIN
  EXPECT_TRUE(jobs[0].Bytes.contains("100-00-0001"));  // the federal copy A never does
  EXPECT_TRUE(jobs[1].Bytes.contains("ESTATE OF PAT TWO"));
}

// The laser form has room for four payer lines: a payer whose address needs five loses its
// second name line, never its city line.
TEST_F(SAPrintTest, TheLaserPayerBlockKeepsTheCityLine) {
  fvform::TFormWindow* w = OpenSA({Fixture()[0]});
  ASSERT_TRUE(w);
  const struct {
    const char* street2;
    bool name2Shown;
  } cases[] = {{"", true}, {"SUITE 9", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.street2);
    SetClient({{"Name2", "TRUSTEE DEPT"}, {"Street2", c.street2}});
    FillPayer(MSAPrintLayout().LaserPayerLines);
    QList<Job> jobs;
    fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
    fvform::RunLaser(*w, MSAPrintLayout(), printer, {{"Copy A", QString(), false, true}},
                     fvform::TPrintRequest{}, true);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs[0].Bytes.contains("DAYTON OH 45402"));
    EXPECT_EQ(jobs[0].Bytes.contains("TRUSTEE DEPT"), c.name2Shown);
  }
}

// Laser values over the 1099-SA overlay: the baseline of row r lies r + 3/4 lines below the
// page top (6 lines to the inch), the text starts column/10 inch right of the logical page's
// left edge, 1/4 inch in (Courier 12: 1/12 inch a character). Mapped back through the
// overlay's place, each value starts and ends inside its box (in the template's own inches, as
// sa.json draws them) with room above its baseline.
TEST(SAOverlays, LaserValuesLandInsideTheirBoxes) {
  struct Case {
    int index;  // form on the page
    double row, column;
    int chars;
    QRectF box;
  } cases[] = {
      {0, 4.3, 3, 30, {0, 0.36, 3.4, 0.99}},       // payer line 1
      {1, 7.8, 3, 30, {0, 0.36, 3.4, 0.99}},       // payer telephone, second form
      {0, 9.8, 7, 10, {0, 1.35, 1.7, 0.31}},       // payer TIN
      {2, 9.8, 23, 11, {1.7, 1.35, 1.7, 0.31}},    // recipient TIN, third form
      {0, 9.8, 38, 12, {3.4, 1.35, 1.45, 0.31}},   // box 1
      {0, 9.8, 52, 12, {4.85, 1.35, 1.45, 0.31}},  // box 2
      {0, 11.75, 3, 30, {0, 1.66, 3.4, 1.19}},     // recipient line 1
      {1, 16.75, 3, 30, {0, 1.66, 3.4, 1.19}},     // recipient line 6
      {0, 12.3, 43, 1, {3.4, 1.66, 1.45, 0.5}},    // box 3
      {0, 12.8, 52, 12, {4.85, 1.66, 1.45, 0.5}},  // box 4
      {0, 14, 43, 1, {3.4, 2.16, 2.9, 0.99}},      // box 5, HSA
      {1, 15.2, 43, 1, {3.4, 2.16, 2.9, 0.99}},    // box 5, Archer MSA
      {2, 16.7, 43, 1, {3.4, 2.16, 2.9, 0.99}},    // box 5, MA MSA
      {0, 18.8, 4, 20, {0, 2.85, 3.4, 0.3}},       // account
  };
  const fvprint::LayoutSet& set = fvprint::ShippedLayouts();
  const fvprint::OverlayLayout& ov = set.Overlays["SAB"];
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("#%1 row %2 col %3").arg(c.index).arg(c.row).arg(c.column).toStdString());
    ASSERT_GT(ov.Places.size(), c.index);
    const fvprint::OverlayPlace& place = ov.Places[c.index];
    const fvprint::FormTemplate& t = set.Templates[place.TemplateId];
    const double paperX = 0.25 + c.column / 10;
    const double paperY = (c.row + c.index * 22 + 0.75) / 6;
    const double w = place.Inches.width() < 0 ? t.WidthIn : place.Inches.width();
    const double h = place.Inches.height() < 0 ? t.HeightIn : place.Inches.height();
    const double sx = t.WidthIn / w, sy = t.HeightIn / h;
    const double x0 = (paperX - place.Inches.x()) * sx;
    const double x1 = (paperX + c.chars / 12.0 - place.Inches.x()) * sx;
    const double y = (paperY - place.Inches.y()) * sy;
    EXPECT_GE(x0, c.box.left());
    EXPECT_LE(x1, c.box.right() + 0.02);
    EXPECT_LE(y, c.box.bottom());
    EXPECT_GE(y - 0.06, c.box.top());
  }
}

// The tokens of the form images: the three amounts under the zero rule, the code as stored,
// a check mark for the one source of box 5, the telephone line only with the client's flag.
TEST_F(SAPrintTest, TheFormImageTokensOfEachReturn) {
  fvform::TFormWindow* w = OpenSA(Fixture());
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  const struct {
    const char* tin;
    const char* box1;
    const char* box2;
    const char* code;
    const char* box4;
    const char* marks;  // ~5A ~5B ~5C
  } cases[] = {{"100000001", "1500.00", "12.34", "2", "", "+,,"},
               {"100000002", "1500.00", "", "4", "25000.00", ",+,"},
               {"100000003", "1500.00", "", "1", "", ",,+"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tin);
    ASSERT_TRUE(t.locate("TIN", {c.tin}));
    const auto m = fvform::TokenValues(
        MSAPrintLayout(), fvform::MakePrintContext(t, MSAPrintLayout(), {}), true, false);
    EXPECT_EQ(m.value("~1").trimmed(), c.box1);
    EXPECT_EQ(m.value("~2").trimmed(), c.box2);
    EXPECT_EQ(m.value("~3"), c.code);
    EXPECT_EQ(m.value("~4").trimmed(), c.box4);
    EXPECT_EQ(m.value("~5A") + m.value("~5B") + m.value("~5C"), c.marks);
    // A corrections client shows its zeros.
    const auto corrected = fvform::TokenValues(
        MSAPrintLayout(), fvform::MakePrintContext(t, MSAPrintLayout(), {}), true, true);
    EXPECT_FALSE(corrected.value("~2").trimmed().isEmpty());
  }
  for (bool flag : {false, true}) {
    SetClient({{"PrintTelephone", flag}});
    const auto m = fvform::TokenValues(
        MSAPrintLayout(), fvform::MakePrintContext(t, MSAPrintLayout(), {}), true, false);
    EXPECT_EQ(m.value("~F.6").contains("9375551212"), flag);
  }
}

TEST_F(SAPrintTest, FormImagesOfOneTwoAndThreePieces) {
  fvform::TFormWindow* w = OpenSA({Fixture()[0], Fixture()[1]});
  ASSERT_TRUE(w);
  FillPayer(0);
  fvprint::TBuiltInTemplateStore store;
  struct Case {
    fvprint::CopyKey copy;
    bool instructions;
    const char* file;
    int namesOfAReturn;  // the recipient's name on the sheet of one return
    QStringList shown;
  };
  const Case cases[] = {
      {fvprint::CopyKey::B,
       true,
       "sab.pdf",
       1,
       {"PAT ONE", "PAT TWO", "1500.00", "12.34", "25000.00", "Copy B",
        "Instructions for Recipient", "Archer MSA"}},
      {fvprint::CopyKey::C, false, "sac.pdf", 1, {"PAT ONE", "Copy C", "For Payer"}},
      {fvprint::CopyKey::PressureSeal,
       false,
       "saseal.pdf",
       2,
       {"PAT ONE", "PAT TWO", "IMPORTANT TAX", "Instructions for Recipient", "TOLEDO OH 43604"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-SA"));
    copies.Check(c.copy, true);
    if (c.instructions) copies.CheckInstructions(c.copy, true);
    const QString pdf = dir.path() + "/" + c.file;
    QList<bool> papers;
    auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      papers << legal;
      return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
    };
    const fvform::TPrintRunResult g =
        fvform::RunGdi(*w, MSAPrintLayout(), copies, store, open, fvform::TPrintRequest{}, {});
    ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
    EXPECT_EQ(g.Printed, 2);
    EXPECT_EQ(papers, QList<bool>{false});  // letter paper on every copy
    const QString text = printtest::PdfText(pdf);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    for (const QString& s : c.shown) EXPECT_TRUE(text.contains(s)) << s.toStdString();
    EXPECT_FALSE(text.contains("~"));
    EXPECT_EQ(text.count("PAT ONE"), c.namesOfAReturn);
  }
}

TEST_F(SAPrintTest, PrintFormsFromTheFileMenuPrintsCopyBWithItsInstructions) {
  TfvMSA::Register();
  const fvdm::TFVDMSettings s = fvMain->DataModuleSettings();
  fvprint::InstallShippedFormsData(s.ProgramFolder, s.DatabasePassword);
  fvMain->Settings().ConfigLGD = "G";
  fvMain->Settings().Printers[pkGDIForm] = fvprint::kPdfPrinterName;
  fvMain->Settings().PdfOutputFolder = dir.file("pdf");
  QDir().mkpath(dir.file("pdf"));
  const QString savedFont = TGDIDlg::TaxFontFamily;
  TGDIDlg::TaxFontFamily.clear();
  std::vector<Values> rows = Fixture();
  rows[2]["Void"] = true;
  AddReturns("T00M", rows);
  ASSERT_TRUE(Open(fi1099SA));
  QString message;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& dlg = static_cast<TGDIDlg&>(d);
        dlg.SelectWaitMs = 0;
        ASSERT_TRUE(dlg.chB->isEnabled());
        EXPECT_EQ(dlg.chB->text(), "Copy &B for Recipient");
        EXPECT_FALSE(dlg.chD->isEnabled());  // "N/A" on this form
        dlg.chB->click();
        ASSERT_TRUE(dlg.chBInstructions->isEnabled());
        dlg.chBInstructions->setChecked(true);
        dlg.chMarkPrinted->setChecked(true);
        ASSERT_TRUE(dlg.bPrint->isEnabled());
        dlg.bPrint->click();
        message = dlg.lbMessage->text();
      },
      "GDIDlg");
  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmPDFOptions&>(d).chSingleFile->click(); },
      "TfmPDFOptions");
  window->muMainFileClick();
  QAction* item = window->MenuItem("Print Forms...");
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  TGDIDlg::TaxFontFamily = savedFont;
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  // The count, then the PDF file written and its folder.
  EXPECT_TRUE(message.startsWith("Total returns printed for each designated form: 3\r\nPDF file \""))
      << message.toStdString();
  EXPECT_TRUE(message.endsWith("\" in the folder\r\n" + QDir::toNativeSeparators(dir.file("pdf"))))
      << message.toStdString();
  EXPECT_EQ(PrintedCount("T00M"), 3);
  const QStringList files = QDir(dir.file("pdf")).entryList({"*.pdf"}, QDir::Files);
  ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
  const QString text = printtest::PdfText(dir.file("pdf/" + files.first()));
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_EQ(text.count("Instructions for Recipient"), 3);
  EXPECT_FALSE(text.contains("PAT THREE"));
}

}  // namespace
}  // namespace saprinttest
