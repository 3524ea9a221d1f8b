// The printed words of every form template: no two of a template's fixed texts overprint each
// other (each measured in its own face and size where it stands on the form).
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>

#include "printing/LayoutSource.h"

namespace {

using fvprint::FormTemplate;
using fvprint::TemplateItem;

struct PlacedText {
  QRectF Rect;  // template units, from the text's cap height to its base line
  QString Text;
};

QList<PlacedText> FixedTexts(const FormTemplate& t) {
  QList<PlacedText> out;
  for (const TemplateItem& i : t.Items) {
    if (i.kind != TemplateItem::Kind::Text || i.text.startsWith('~') || i.text.trimmed().isEmpty())
      continue;
    const double units = i.size * FormTemplate::kUnitsPerInch / 72;  // the text's size on the form
    QFont f(i.family);
    f.setBold(i.bold);
    f.setPixelSize(int(units * 10));  // measured ten times larger, for the precision
    const double width = QFontMetricsF(f).horizontalAdvance(i.text) / 10;
    double x = i.at.x();
    if (i.align == 1) x -= width / 2;
    if (i.align == 2) x -= width;
    out << PlacedText{QRectF(x, i.at.y() - units * 0.7, width, units * 0.7), i.text};
  }
  return out;
}

TEST(TemplateTextsTest, NoFixedTextOfAnyTemplateOverprintsAnother) {
  const auto& templates = fvprint::ShippedLayouts().Templates;
  ASSERT_TRUE(templates.contains("1096"));
  for (auto it = templates.constBegin(); it != templates.constEnd(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    const QList<PlacedText> texts = FixedTexts(*it);
    for (int a = 0; a < texts.size(); ++a)
      for (int b = a + 1; b < texts.size(); ++b) {
        const QRectF both = texts[a].Rect.intersected(texts[b].Rect);
        EXPECT_FALSE(both.width() > 1 && both.height() > 1)
            << "\"" << texts[a].Text.toStdString() << "\" over \"" << texts[b].Text.toStdString()
            << "\"";
      }
  }
}

}  // namespace
