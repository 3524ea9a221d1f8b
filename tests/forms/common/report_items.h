// The texts of a generated report's pages with their places, in inches from the report's left
// margin, so that a test can check a control report's layout against the positions of its
// written layout (typed in the test). It only reads the pages the report engine made.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <variant>
#include <vector>

#include "platform/report/Report.h"

namespace formtest {

struct PlacedText {
  QString Text;
  double Left = 0, Right = 0;  // inches from the left margin
  double Top = 0;              // points from the top of its page
  int Page = 0;
  bool RightAligned = false;
  // The edge a layout gives: the right edge of a right-aligned item, else its left edge.
  double Edge() const { return RightAligned ? Right : Left; }
};

inline std::vector<PlacedText> ReportTexts(fvreport::Report& r) {
  std::vector<PlacedText> out;
  const double margin = r.pageSetup().leftInch;
  for (int p = 0; p < r.pageCount(); ++p)
    for (const fvreport::PageItem& item : r.page(p).items)
      if (const auto* t = std::get_if<fvreport::TextItem>(&item))
        out.push_back({t->text, t->box.left() / 72 - margin, t->box.right() / 72 - margin,
                       t->box.top(), p, bool(t->align & Qt::AlignRight)});
  return out;
}

// The nth item (from 0) whose text, without the blanks around it, is `text`; nullptr when
// there is none.
inline const PlacedText* FindText(const std::vector<PlacedText>& texts, const QString& text,
                                  int nth = 0) {
  for (const PlacedText& t : texts)
    if (t.Text.trimmed() == text && nth-- == 0) return &t;
  return nullptr;
}

// A layout's place of one text: its left edge (or right edge for an amount) in inches.
struct TextPlace {
  const char* Text;
  double Inches;
  int Nth = 0;
};

// Checks every place (the text's edge within a hundredth of an inch).
inline void ExpectPlaces(const std::vector<PlacedText>& texts,
                         const std::vector<TextPlace>& places) {
  for (const TextPlace& p : places) {
    const PlacedText* t = FindText(texts, QString::fromLatin1(p.Text), p.Nth);
    if (!t) {
      ADD_FAILURE() << "no \"" << p.Text << "\" (" << p.Nth << ")";
      continue;
    }
    EXPECT_NEAR(t->Edge(), p.Inches, 0.006) << p.Text << " (" << p.Nth << ")";
  }
}

}  // namespace formtest
