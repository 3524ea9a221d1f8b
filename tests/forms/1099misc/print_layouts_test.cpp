// What the print layout of a form can ask of the drivers beyond the three forms' own layouts,
// checked with small fixture layouts on a 1099-MISC window: a 4-up laser body with its own
// page set-up, font and four repeats; form-image copies of 4 and 5 templates placed by their
// compositions (letter or legal paper, the dotted cut line); the pressure-seal templates chosen
// through the request's callback, whose cancel stops the run with nothing marked; and a copy
// whose template count the layout cannot place, refused instead of printed wrong; the recipient
// block without its apartment line where the composition says so.
#include <QImage>

#include "forms/1099misc/MiscPrint.h"
#include "forms/1099misc/fmMISC.h"
#include "printing/CopyTable.h"
#include "printing/FormTemplate.h"
#include "printing/LaserPrinter.h"
#include "printing/PageTargets.h"
#include "printing/PdfOutput.h"
#include "taxchild/FormPrint.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace print_layouts_test {

using printtest::TMemorySink;
using printtest::Values;
using Job = TMemorySink::Job;

const Values kAnn = {{"TINType", "SSN"},      {"TIN", "123456789"}, {"Name1", "ANN ALPHA"},
                     {"Street", "1 MAIN ST"}, {"Apartment", "4B"},  {"City", "DAYTON"},
                     {"State", "OH"},         {"Zip", "45402"}};
const Values kBob = {{"TINType", "SSN"}, {"TIN", "987654321"}, {"Name1", "BOB BETA"}};

class PrintLayoutsTest : public printtest::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    TfvMISC::Register();
    RegisterMiscPrint();
    AddReturns("T00A", {kAnn, kBob});
    ASSERT_TRUE(Open(fi1099MISC));
  }
};

// --- laser --------------------------------------------------------------------------------------

fvform::TLaserBody FourUpBody() {
  fvform::TLaserBody b;
  b.Items = {fvform::FieldItem(2, 5, "Name1")};
  b.FourUpPage = true;
  b.Compressed = true;
  b.Repeats = {QPointF(0, 0), QPointF(0, 41.9), QPointF(44, 0), QPointF(44, 41.9)};
  return b;
}

TEST_F(PrintLayoutsTest, TheFourUpCopyPrintsTheFourUpBodyOnItsOwnPageSetUp) {
  const QByteArray fourUpSetUp =
      "\x1b"
      "E\x1b&l1x-90u2a0o0e66f6C\x1b&a0L";
  const QByteArray normalSetUp =
      "\x1b"
      "E\x1b&l1x2a0o0e66F\x1b&a0L\x1b&l8C";
  const QByteArray compressed = "\x1b(8U\x1b(s0p16.67h8.5v0s0b0T";
  const QByteArray courier = "\x1b(11U\x1b(s0p12h12v0s0b3T";
  const struct {
    const char* name;
    bool layoutHasFourUp, fourUpPass;
    bool expectFourUp;
  } cases[] = {{"4-up copy of a layout with a 4-up body", true, true, true},
               {"another copy of that layout", true, false, false},
               {"4-up copy of a layout without one", false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fvform::TFormPrintLayout layout = MiscPrintLayout();
    if (c.layoutHasFourUp) layout.LaserFourUp = FourUpBody();
    QList<Job> jobs;
    fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
    fvform::TPrintRequest q;
    fvform::TLaserPass pass;
    pass.Name = c.fourUpPass ? "4UP" : "B";
    pass.FourUp = c.fourUpPass;
    const fvform::TPrintRunResult r = fvform::RunLaser(*window, layout, printer, {pass}, q, true);
    ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    ASSERT_EQ(jobs.size(), 1);
    const QByteArray& pcl = jobs[0].Bytes;
    if (c.expectFourUp) {
      // A page a return, each with the 4-up set-up and the compressed font, the body four times
      // a quarter page (44 rows, 41.9 columns) apart.
      EXPECT_EQ(pcl.count(fourUpSetUp), 2);
      EXPECT_EQ(pcl.count(normalSetUp), 0);
      EXPECT_EQ(pcl.count(compressed), 2);
      EXPECT_EQ(pcl.count(courier), 0);
      EXPECT_EQ(pcl.count("ANN ALPHA"), 4);
      EXPECT_EQ(pcl.count("BOB BETA"), 4);
      for (const char* at : {"&a2R\x1b*p150X", "&a46R\x1b*p150X"})
        EXPECT_EQ(pcl.count(at), 2) << at;
      EXPECT_EQ(pcl.count("&a2R\x1b*p1407"), 2);
      EXPECT_EQ(pcl.count("&a46R\x1b*p1407"), 2);
    } else {
      EXPECT_EQ(pcl.count(fourUpSetUp), 0);
      EXPECT_GE(pcl.count(normalSetUp), 1);
      EXPECT_EQ(pcl.count(compressed), 0);
      EXPECT_EQ(pcl.count("ANN ALPHA"), 1);
    }
  }
}

// --- form images --------------------------------------------------------------------------------

// A template that is one filled box of the given gray, so a page shows where it went.
QByteArray Box(double width, double height, int gray) {
  fvprint::FormTemplate t;
  t.WidthIn = width;
  t.HeightIn = height;
  fvprint::TemplateItem fill;
  fill.kind = fvprint::TemplateItem::Kind::Fill;
  fill.rect = QRectF(0, 0, width * 100, height * 100);
  fill.gray = gray;
  t.Items << fill;
  return t.Serialize();
}

// Pages drawn at 20 pixels an inch, kept when the pass's document goes.
class TKeptImages : public fvprint::TImagePageTarget {
 public:
  TKeptImages(bool legal, QList<QImage>* kept) : TImagePageTarget(20, legal), kept_(kept) {}
  ~TKeptImages() override { *kept_ += Pages(); }

 private:
  QList<QImage>* kept_;
};

fvprint::TemplatePiece Clamped(fvprint::TemplatePiece p, bool left, bool top) {
  p.ClampLeft = left;
  p.ClampTop = top;
  return p;
}

class GdiCompositionTest : public PrintLayoutsTest {
 protected:
  void SetUp() override {
    PrintLayoutsTest::SetUp();
    using fvprint::Piece;
    layout = MiscPrintLayout();
    layout.Compositions.remove(3);
    layout.Compositions[4] =
        fvprint::WholeSheet({Clamped(Piece(0.25, 0.244583, 3.9, 4.875), true, true),
                             Clamped(Piece(4.325, 0.244583, 3.9, 4.875), false, true),
                             Clamped(Piece(0.25, 5.694583, 3.9, 4.875), true, false),
                             Piece(4.325, 5.694583, 3.9, 4.875)},
                            false);
    fvprint::TemplatePiece strip = Piece(0.5, 10.75, 7.3, 3.0);
    strip.CutLine = true;
    strip.CutLineAt = 10.5;
    layout.Compositions[5] = fvprint::WholeSheet(
        {Piece(0.59375, 0.5, 3.5625, 4.53125), Piece(4.28125, 0.5, 3.59375, 4.53125),
         Piece(0.59375, 5.4, 3.5625, 4.53125), Piece(4.28125, 5.4, 3.59375, 4.53125), strip},
        true);
    const int grays[] = {0, 40, 80, 120};
    for (int i = 0; i < 4; ++i) store.Store(QString("Q%1").arg(i + 1), Box(3.9, 4.875, grays[i]));
    store.Store("STRIP", Box(7.3, 3.0, 100));
    copies.FormName = "1099-MISC";
    copies.Boxes[fvprint::CopyKey::B] = {"Copy &B", {"Q1", "Q2", "Q3"}, "", {}, false};
    copies.Boxes[fvprint::CopyKey::FourUp] = {"&4-UP", {"Q1", "Q2", "Q3", "Q4"}, "", {}, false};
    copies.Boxes[fvprint::CopyKey::PressureSeal] = {
        "Pressure Seal", {"Q1", "Q2", "Q3", "Q4", "STRIP"}, "", {}, false};
  }

  fvform::TPrintRunResult Run(fvprint::TCopySelection& selection, const fvform::TPrintRequest& q) {
    auto open = [this](const QString& name, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      opened << name.section('(', 1).chopped(1) + (legal ? " legal" : "");
      return std::make_unique<TKeptImages>(legal, &pages);
    };
    return fvform::RunGdi(*window, layout, selection, store, open, q, {});
  }

  static int Gray(const QImage& page, int x, int y) { return qGray(page.pixel(x, y)); }
  // Dark pixels of row y between x0 and x1.
  static int DarkInRow(const QImage& page, int y, int x0, int x1) {
    int n = 0;
    for (int x = x0; x <= x1; ++x) n += Gray(page, x, y) < 128 ? 1 : 0;
    return n;
  }

  fvform::TFormPrintLayout layout;
  fvprint::TMemoryTemplateStore store;
  fvprint::FormCopies copies;
  QList<QImage> pages;
  QStringList opened;
};

TEST_F(GdiCompositionTest, FourAndFiveTemplatesFillTheirSheetOnTheirPaperWithTheCutLine) {
  fvprint::TCopySelection selection(copies);
  selection.Check(fvprint::CopyKey::FourUp, true);
  selection.Check(fvprint::CopyKey::PressureSeal, true);
  fvform::TPrintRequest q;
  q.MarkPrinted = true;
  const fvform::TPrintRunResult r = Run(selection, q);
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Passes, 2);
  EXPECT_EQ(opened, (QStringList{"4UP", "Pressure Seal legal"}));
  ASSERT_EQ(pages.size(), 4);  // one return a sheet, two returns, two copies
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const QImage& sheet = pages[i];
    EXPECT_EQ(sheet.height(), 220);  // letter
    EXPECT_EQ(Gray(sheet, 43, 52), 0);
    EXPECT_EQ(Gray(sheet, 125, 52), 40);
    EXPECT_EQ(Gray(sheet, 43, 161), 80);
    EXPECT_EQ(Gray(sheet, 125, 161), 120);
    EXPECT_EQ(DarkInRow(sheet, 210, 10, 156), 0);
  }
  for (int i = 2; i < 4; ++i) {
    SCOPED_TRACE(i);
    const QImage& mailer = pages[i];
    EXPECT_EQ(mailer.height(), 280);  // legal
    EXPECT_EQ(Gray(mailer, 46, 55), 0);
    EXPECT_EQ(Gray(mailer, 120, 55), 40);
    EXPECT_EQ(Gray(mailer, 46, 153), 80);
    EXPECT_EQ(Gray(mailer, 120, 153), 120);
    EXPECT_EQ(Gray(mailer, 83, 245), 100);
    // The dotted cut line at 10.5 inches, across the strip's width, and nothing just above.
    const int dots = DarkInRow(mailer, 210, 10, 156);
    EXPECT_GT(dots, 20);
    EXPECT_LT(dots, 147);
    EXPECT_EQ(DarkInRow(mailer, 205, 0, 169), 0);
  }
  EXPECT_EQ(PrintedCount("T00A"), 2);
}

TEST_F(GdiCompositionTest, ThePressureSealCallbackChoosesTheTemplatesOrCancelsTheRun) {
  const struct {
    const char* name;
    std::optional<QStringList> chosen;
  } cases[] = {{"cancelled", std::nullopt},
               {"chosen", QStringList{"Q4", "Q3", "Q2", "Q1", "STRIP"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pages.clear();
    opened.clear();
    fvprint::TCopySelection selection(copies);
    selection.Check(fvprint::CopyKey::PressureSeal, true);
    fvform::TPrintRequest q;
    q.MarkPrinted = true;
    int asked = 0;
    q.PressureSealTemplates = [&] {
      ++asked;
      return c.chosen;
    };
    const fvform::TPrintRunResult r = Run(selection, q);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    if (c.chosen) {
      EXPECT_FALSE(r.Cancelled);
      ASSERT_EQ(pages.size(), 2);
      EXPECT_EQ(Gray(pages[0], 46, 55), 120);  // the chosen first template, top left
      EXPECT_EQ(Gray(pages[0], 120, 153), 0);
      EXPECT_EQ(PrintedCount("T00A"), 2);
    } else {
      EXPECT_TRUE(r.Cancelled);
      EXPECT_EQ(r.Passes, 0);
      EXPECT_TRUE(pages.isEmpty());
      EXPECT_TRUE(r.Marked.isEmpty());
      EXPECT_EQ(PrintedCount("T00A"), 0);
      EXPECT_TRUE(selection.IsChecked(fvprint::CopyKey::PressureSeal));
    }
  }
}

TEST_F(GdiCompositionTest, ACopyOfATemplateCountWithoutACompositionIsRefused) {
  fvprint::TCopySelection selection(copies);
  selection.Check(fvprint::CopyKey::B, true);
  fvform::TPrintRequest q;
  q.MarkPrinted = true;
  const fvform::TPrintRunResult r = Run(selection, q);
  EXPECT_TRUE(r.Error.contains("3 templates")) << r.Error.toStdString();
  EXPECT_EQ(r.Passes, 0);
  EXPECT_TRUE(pages.isEmpty());
  EXPECT_EQ(PrintedCount("T00A"), 0);
}

// The quarters of a 4-up set have no room for the apartment line: a composition can leave it out
// of the recipient block, while the one-template copy keeps it.
TEST_F(GdiCompositionTest, TheRecipientBlockLeavesTheApartmentOutWhereTheCompositionSaysSo) {
  fvprint::FormTemplate block;
  for (int n = 1; n <= 6; ++n) {
    fvprint::TemplateItem line;
    line.kind = fvprint::TemplateItem::Kind::Text;
    line.at = QPointF(20, 40.0 * n);
    line.text = QString("~R.%1").arg(n);
    line.size = 10;
    block.Items << line;
  }
  block.WidthIn = 3.9;
  block.HeightIn = 4.875;
  store.Store("R", block.Serialize());
  copies.Boxes[fvprint::CopyKey::B] = {"Copy &B", {"R"}, "", {}, false};
  copies.Boxes[fvprint::CopyKey::FourUp] = {"&4-UP", {"R", "R", "R", "R"}, "", {}, false};
  layout.Compositions[4].OmitApartment = true;
  fvprint::TCopySelection selection(copies);
  selection.Check(fvprint::CopyKey::B, true);
  selection.Check(fvprint::CopyKey::FourUp, true);
  auto open = [this](const QString& name, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(dir.file(name + ".pdf"), legal, 72);
  };
  const fvform::TPrintRunResult r =
      fvform::RunGdi(*window, layout, selection, store, open, fvform::TPrintRequest(), {});
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  const QString copyB = printtest::PdfText(dir.file(window->windowTitle() + " (B).pdf"));
  const QString fourUp = printtest::PdfText(dir.file(window->windowTitle() + " (4UP).pdf"));
  if (copyB.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_TRUE(copyB.contains("APT 4B")) << copyB.toStdString();
  EXPECT_EQ(fourUp.count("1 MAIN ST"), 4) << fourUp.toStdString();
  EXPECT_FALSE(fourUp.contains("APT")) << fourUp.toStdString();
}

// The text body of a copy without templates keeps an amount's show-zero rule: the zero prints
// for the return whose rule holds, whatever the zero-suppression preference, and only there.
TEST_F(GdiCompositionTest, TheTextBodyPrintsAZeroOnlyWhereItsRuleHolds) {
  layout.GdiText = {fvform::AmountItemIf(10, 10, "Rents", fvform::M10,
                                         [](const fvform::TPrintContext& c) {
                                           return c.Trimmed("Name1") == "ANN ALPHA";
                                         }),
                    fvform::FieldItem(12, 10, "Name1")};
  for (bool suppressZero : {true, false}) {
    SCOPED_TRACE(suppressZero);
    const QString pdf = dir.file(QString("text%1.pdf").arg(suppressZero));
    copies.Boxes[fvprint::CopyKey::A] = {"Preprinted 1099-MISC", {}, "", {}, false};
    fvprint::TCopySelection selection(copies);
    selection.Check(fvprint::CopyKey::A, true);
    fvform::TPrintRequest q;
    q.SuppressZero = suppressZero;
    auto open = [&pdf](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 72);
    };
    const fvform::TPrintRunResult r =
        fvform::RunGdi(*window, layout, selection, store, open, q, {});
    ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    const QString text = printtest::PdfText(pdf);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    EXPECT_TRUE(text.contains("BOB BETA")) << text.toStdString();
    EXPECT_EQ(text.count("0.00"), 1) << text.toStdString();
  }
}

}  // namespace print_layouts_test
