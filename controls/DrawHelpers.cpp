// Shades, gradients, bitmap tiling, the status font and the system colours.
#include "controls/DrawHelpers.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QToolTip>

#include "platform/ui/FontFaces.h"

int PercentBetween(int value, int target, int percent) {
  return value + percent * (target - value) / 100;
}

QColor ShadeRGB(const QColor& color, int percent) {
  const int target = percent > 0 ? 255 : 0;
  const int p = percent < 0 ? -percent : percent;
  return QColor(PercentBetween(color.red(), target, p), PercentBetween(color.green(), target, p),
                PercentBetween(color.blue(), target, p));
}

QColor ShadeColor(const QColor& color, int percent) { return ShadeRGB(color.toRgb(), percent); }

namespace {

// Multiplies and divides with rounding to the nearest integer, halves away from zero.
int mulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const qint64 n = qint64(a) * b;
  const bool negative = (n < 0) != (c < 0);
  const qint64 an = n < 0 ? -n : n;
  const qint64 ac = c < 0 ? -qint64(c) : qint64(c);
  const qint64 q = (an + ac / 2) / ac;
  return int(negative ? -q : q);
}

}  // namespace

QColor GradientColor(const QColor& start, const QColor& end, int steps, int index) {
  if (steps <= 1) return start;
  auto comp = [&](int s, int e) { return std::clamp(s + mulDiv(index, e - s, steps - 1), 0, 255); };
  return QColor(comp(start.red(), end.red()) & 0xFF, comp(start.green(), end.green()) & 0xFF,
                comp(start.blue(), end.blue()));
}

void TileBitmap(QPainter& painter, const QImage& bitmap, const QRect& rect) {
  const int wb = bitmap.width(), hb = bitmap.height();
  if (wb <= 0 || hb <= 0 || rect.isEmpty()) return;
  const int wr = rect.width(), hr = rect.height();
  int cols = wr / wb;
  if (wr % wb != 0 || cols == 0) ++cols;
  int rows = hr / hb;
  if (hr % hb != 0 || rows == 0) ++rows;
  for (int r = 0; r < rows; ++r) {
    const int top = rect.top() + r * hb;
    const int h = std::min(hb, rect.top() + hr - top);
    for (int c = 0; c < cols; ++c) {
      const int left = rect.left() + c * wb;
      const int w = std::min(wb, rect.left() + wr - left);
      if (w <= 0 || h <= 0) continue;
      painter.drawImage(QRect(left, top, w, h), bitmap, QRect(0, 0, w, h));
    }
  }
}

int StatusFontHeight(int storedHeight, int pixelsPerInch) {
  return (-storedHeight * pixelsPerInch) / 72;
}

TStatusFont GetStatusFont(int pixelsPerInch) {
  TStatusFont out;
  const QFont status = QApplication::font("QStatusBar");
  out.hasFont = true;
  out.font = status;
  if (status.pointSizeF() > 0) {
    // The status font is kept in points; give it in pixels at the asked resolution.
    out.font.setPixelSize(std::max(1, qRound(status.pointSizeF() * pixelsPerInch / 72.0)));
  }
  const QPalette tip = QToolTip::palette();
  out.background = tip.color(QPalette::ToolTipBase);
  out.text = tip.color(QPalette::ToolTipText);
  return out;
}

const QFont& SharedHintFont() {
  static const QFont font = [] {
    QFont f(fvui::FontFace(QStringLiteral("MS Sans Serif")));
    f.setPointSize(8);
    return f;
  }();
  return font;
}

QColor TColorToQColor(quint32 bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 QColorToTColor(const QColor& c) {
  const QColor rgb = c.toRgb();
  return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

QColor clBtnFace() { return QApplication::palette().color(QPalette::Button); }
QColor clBtnShadow() { return QApplication::palette().color(QPalette::Dark); }
QColor clBtnHighlight() { return QApplication::palette().color(QPalette::Light); }
QColor clWindow() { return QApplication::palette().color(QPalette::Base); }
QColor clWindowText() { return QApplication::palette().color(QPalette::Text); }
QColor clWindowFrame() { return QApplication::palette().color(QPalette::Shadow); }
QColor clInfoBk() { return QApplication::palette().color(QPalette::ToolTipBase); }
QColor clInfoText() { return QApplication::palette().color(QPalette::ToolTipText); }
