// Test helper: a widget rendered to an image, and small measures on it.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

namespace fvtest {

inline QImage grabImage(QWidget* w) {
  return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle holding every pixel for which pred(colour) is true (null if none).
template <typename Pred>
QRect boundsOf(const QImage& img, Pred pred, const QRect& within = QRect()) {
  const QRect area = within.isNull() ? img.rect() : within.intersected(img.rect());
  int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (pred(img.pixelColor(x, y))) {
        l = std::min(l, x);
        t = std::min(t, y);
        r = std::max(r, x);
        b = std::max(b, y);
      }
    }
  }
  return l == INT_MAX ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

inline bool isReddish(const QColor& c) {
  return c.red() > 120 && c.green() < 110 && c.blue() < 110;
}
inline bool isDark(const QColor& c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; }

}  // namespace fvtest
