// The places of the form templates on a page of the three forms' form-image copies (width,
// height, left and top in inches, by form, by the number of templates of the copy and by slot),
// the dotted cut line, the slot of the next return and legal paper, checked against a second
// copy of the page-composition table typed from the forms' printing description, never read
// from the program.
#include <gtest/gtest.h>

#include "forms/1099k/KPrint.h"
#include "forms/1099ltc/LTCPrint.h"
#include "forms/1099misc/MiscPrint.h"
#include "printing/PageComposition.h"

namespace page_places_test {

struct PagePlacesRow {
  const char* form;
  int templates;  // of the copy: 1, 2 or 3
  int which;      // 0-based template of the page
  double width, height, left;
  double top;  // for one or two templates: added to the slot's top (11 / slots x slot)
};

const PagePlacesRow kPagePlaces[] = {
    {"1099-MISC", 3, 0, 7.3, 4.5, 0.625, 0.55}, {"1099-MISC", 3, 1, 7.3, 4.7, 0.6, 5.25},
    {"1099-MISC", 3, 2, 7.3, 2.75, 0.5, 11},    {"1099-MISC", 1, 0, 7.3, 4.7, 0.5, 0.3},
    {"1099-MISC", 2, 0, 7.3, 4.7, 0.5, 0.3},    {"1099-MISC", 2, 1, 7.3, 4.5, 0.5, 0.25},
    {"1099-K", 3, 0, 7.3, 4.0583, 0.625, 0.75}, {"1099-K", 3, 1, 7.3, 4.75, 0.625, 5.25},
    {"1099-K", 3, 2, 7.3, 2.75, 0.5, 11},       {"1099-K", 1, 0, 7.3, 4.8333, 0.5, 0.3},
    {"1099-K", 2, 0, 7.3, 4.8333, 0.5, 0.3},    {"1099-K", 2, 1, 7.3, 4.0583, 0.5, 0.25},
    {"1099-LTC", 3, 0, 7.4, 2.872, 0.625, 0.5}, {"1099-LTC", 3, 1, 7.3, 3.2, 0.625, 3.8},
    {"1099-LTC", 3, 2, 7.3, 3.2, 0.5, 7.375},   {"1099-LTC", 1, 0, 7.3, 3.2, 0.5, 0.35},
    {"1099-LTC", 2, 0, 7.3, 3.2, 0.5, 0.35},    {"1099-LTC", 2, 1, 7.4, 2.872, 0.5, 0.35},
};

const fvform::TFormPrintLayout& LayoutOf(const QString& form) {
  if (form == "1099-K") return KPrintLayout();
  if (form == "1099-LTC") return LTCPrintLayout();
  return MiscPrintLayout();
}

TEST(PagePlaces, EveryTemplateSitsWhereTheTableSays) {
  for (const PagePlacesRow& r : kPagePlaces) {
    const fvform::TFormPrintLayout& layout = LayoutOf(r.form);
    const int slotCount = QString(r.form) == "1099-LTC" ? 3 : 2;
    ASSERT_EQ(layout.Slots, slotCount) << r.form;
    ASSERT_TRUE(layout.Compositions.contains(r.templates)) << r.form << " " << r.templates;
    const fvprint::TemplateComposition& composition = layout.Compositions[r.templates];
    ASSERT_EQ(composition.Pieces.size(), r.templates);
    // The three-template mailers of 1099-MISC and 1099-K end at 13.75 inches: legal paper.
    EXPECT_EQ(composition.Legal, r.templates == 3 && QString(r.form) != "1099-LTC") << r.form;
    // One template: every slot of the page; two and three templates: a page of its own.
    const int lastSlot = r.templates == 1 ? slotCount - 1 : 0;
    for (int slot = 0; slot <= lastSlot; ++slot) {
      SCOPED_TRACE(QString("%1, %2 templates, template %3, slot %4")
                       .arg(r.form)
                       .arg(r.templates)
                       .arg(r.which + 1)
                       .arg(slot)
                       .toStdString());
      const fvprint::PlacedPiece placed =
          fvprint::PlacePiece(composition.Pieces[r.which], slot, slotCount, 0, 0);
      const QRectF at = placed.Inches;
      // Two templates: the second sits in the slot after the return's, below the cut line.
      const int placeSlot = slot + (r.templates == 2 ? r.which : 0);
      const double top = r.templates == 3 ? r.top : 11.0 / slotCount * placeSlot + r.top;
      EXPECT_NEAR(at.width(), r.width, 1e-9);
      EXPECT_NEAR(at.height(), r.height, 1e-9);
      EXPECT_NEAR(at.left(), r.left, 1e-9);
      EXPECT_NEAR(at.top(), top, 1e-9);
      if (r.templates == 2 && r.which == 1)
        EXPECT_NEAR(placed.CutLineY, 11.0 / slotCount, 1e-9);
      else
        EXPECT_LT(placed.CutLineY, 0);
      // The next return: the next slot for one template, a new sheet otherwise.
      EXPECT_EQ(fvprint::NextSlot(composition, slot, slotCount),
                r.templates == 1 ? slot + 1 : slotCount);
    }
  }
}

}  // namespace page_places_test
