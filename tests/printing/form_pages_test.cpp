// Page composition of the three forms' form-image copies: the places of the templates, the
// dotted cut line, the slots a page holds, and legal paper only for the copies that need it
// (checked on a rendered PDF, page by page).
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/FormPages.h"
#include "printing/PdfOutput.h"
#include "tests/common/TestDir.h"

using namespace fvprint;
using fvtest::TestDir;

namespace {

struct CopyCase {
  QString form, copy;
  QStringList templates;
};

// Every template list a pass of the three forms can print.
QList<CopyCase> AllCopies() {
  QList<CopyCase> out;
  const QList<QPair<CopyKey, QString>> keys = {{CopyKey::B, "B"},   {CopyKey::C, "C"},
                                               {CopyKey::D, "D"},   {CopyKey::One, "1"},
                                               {CopyKey::Two, "2"}, {CopyKey::PressureSeal, "PS"}};
  for (const char* form : {"1099-MISC", "1099-K", "1099-LTC"}) {
    for (bool tag : {false, true}) {
      if (tag && QString(form) != "1099-MISC") continue;  // only 1099-MISC tags copy 2
      const FormCopies copies = CopiesForForm(form, tag);
      for (const auto& [key, name] : keys) {
        const CopyBox box = copies.Boxes.value(key);
        if (!box.Offered() || box.Templates.isEmpty()) continue;
        out.append({form, name, box.Templates});
        if (!box.InstrTemplates.isEmpty())
          out.append({form, name + "+I", box.Templates + box.InstrTemplates});
      }
    }
  }
  out.append({"1099-LTC", "PS insured", {"LTCCI", "LTCC", "LTRPSEALI"}});
  return out;
}

}  // namespace

TEST(FormPages, PlacesCutLineAndSlotsOfTheCopies) {
  EXPECT_EQ(FormSlots("1099-MISC"), 2);
  EXPECT_EQ(FormSlots("1099-K"), 2);
  EXPECT_EQ(FormSlots("1099-LTC"), 3);
  EXPECT_EQ(FormSlots("W-2"), 0);

  // Copy B with its instructions: a page per return, the cut line between.
  FormPageLayout p = ComposeFormPage("1099-MISC", {"MISB", "MISI"}, 0);
  ASSERT_EQ(p.Places.size(), 2);
  EXPECT_EQ(p.Places[0].Inches, QRectF(0.5, 0.3, 7.3, 4.7));
  EXPECT_EQ(p.Places[1].Inches, QRectF(0.5, 5.75, 7.3, 4.5));
  EXPECT_EQ(p.DottedLineY, 5.5);
  EXPECT_EQ(p.NextSlot, 2);
  // Without them two returns share a page.
  EXPECT_DOUBLE_EQ(ComposeFormPage("1099-MISC", {"MISB"}, 1).Places[0].Inches.top(), 5.8);
  EXPECT_EQ(ComposeFormPage("1099-MISC", {"MISB"}, 0).NextSlot, 1);
  EXPECT_LT(ComposeFormPage("1099-MISC", {"MISB"}, 0).DottedLineY, 0);
  // 1099-LTC: three a page, and its mailer on letter paper.
  for (int slot = 0; slot < 3; ++slot)
    EXPECT_NEAR(ComposeFormPage("1099-LTC", {"LTCC"}, slot).Places[0].Inches.top(),
                QList<double>({0.35, 4.0167, 7.6833})[slot], 0.0001);
  p = ComposeFormPage("1099-LTC", {"LTCBI", "LTCB", "LTRPSEAL"}, 0);
  ASSERT_EQ(p.Places.size(), 3);
  EXPECT_EQ(p.Places[2].Inches, QRectF(0.5, 7.375, 7.3, 3.2));
  EXPECT_FALSE(p.Legal);
  p = ComposeFormPage("1099-K", {"KI", "KB", "LEGPSEAL"}, 0);
  EXPECT_EQ(p.Places[2].Inches.bottom(), 13.75);
  EXPECT_TRUE(p.Legal);
  EXPECT_TRUE(ComposeFormPage("W-2", {"W2B"}, 0).Places.isEmpty());
}

TEST(FormPages, EveryCopyFitsItsPaperAndOnlyTheMailersOfMiscAndKAreLegal) {
  const QList<CopyCase> copies = AllCopies();
  TestDir dir;
  const QString path = dir.file("copies.pdf");
  QList<bool> legalPages;
  {
    std::unique_ptr<TPdfDocument> pdf;
    TBuiltInTemplateStore store;
    for (const CopyCase& c : copies) {
      SCOPED_TRACE((c.form + " " + c.copy).toStdString());
      const FormPageLayout page = ComposeFormPage(c.form, c.templates, 0);
      ASSERT_EQ(page.Places.size(), c.templates.size());
      const bool mailer = c.templates.size() == 3;
      EXPECT_EQ(page.Legal, mailer && c.form != "1099-LTC");
      EXPECT_EQ(CopyNeedsLegalPaper(c.form, c.templates), page.Legal);
      if (!pdf)
        pdf = std::make_unique<TPdfDocument>(path, page.Legal, 100);
      else
        pdf->NewPage(page.Legal);
      legalPages << page.Legal;
      for (const TemplatePlacement& place : page.Places) {
        const FormTemplate t = LoadTemplate(store, place.Id);
        // The template keeps its shape where it is placed, and stays on the paper.
        EXPECT_NEAR(t.WidthIn, place.Inches.width(), 0.11) << place.Id.toStdString();
        EXPECT_NEAR(t.HeightIn, place.Inches.height(), 0.21) << place.Id.toStdString();
        EXPECT_LE(place.Inches.bottom(), page.Legal ? 14 : 11) << place.Id.toStdString();
        ReplayTemplate(pdf->Painter(), t,
                       PlaceTemplate(pdf->Grid(), place.Inches.left(), place.Inches.top(),
                                     place.Inches.width(), place.Inches.height(), pdf->Clip()),
                       TokenTable({}));
      }
    }
    ASSERT_TRUE(pdf->Finish());
  }
  QProcess p;
  p.start("pdfinfo", {"-f", "1", "-l", QString::number(legalPages.size()), path});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString info = QString::fromUtf8(p.readAllStandardOutput());
  for (int i = 0; i < legalPages.size(); ++i) {
    const QRegularExpression size(
        QString("Page +%1 size: +612 x %2 ").arg(i + 1).arg(legalPages[i] ? 1008 : 792));
    EXPECT_TRUE(info.contains(size)) << (copies[i].form + " " + copies[i].copy).toStdString();
  }
  EXPECT_EQ(legalPages.count(true), 3);  // MISC, MISC tagged on copy 2, K
}
