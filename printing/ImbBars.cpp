// Intelligent Mail barcode bars (see ImbBars.h).
#include "printing/ImbBars.h"

#include <QPainter>

namespace fvprint {

bool IsImbBarString(const QString& bars) {
  if (bars.size() != kImbBarCount) return false;
  for (const QChar c : bars)
    if (!QStringLiteral("ADFT").contains(c)) return false;
  return true;
}

double ImbWidthInches() { return (kImbBarCount - 1) * kImbBarPitch + kImbBarWidth; }

bool DrawImbBars(QPainter& painter, const QPointF& leftBaseline, double unitsPerInch,
                 const QString& bars) {
  if (!IsImbBarString(bars)) return false;
  const QColor colour = painter.pen().color();
  const double u = unitsPerInch;
  const double bottom = leftBaseline.y();
  const double top = bottom - kImbFullHeight * u;
  const double middle = (top + bottom) / 2;
  const double trackTop = middle - kImbTrackerHeight * u / 2;
  const double trackBottom = middle + kImbTrackerHeight * u / 2;
  // An ascender rises from the tracker's foot to the top; a descender falls from the tracker's
  // head to the foot (each kImbAscenderHeight tall).
  const double ascTop = trackBottom - kImbAscenderHeight * u;
  const double descBottom = trackTop + kImbAscenderHeight * u;
  for (int i = 0; i < bars.size(); ++i) {
    const double x = leftBaseline.x() + i * kImbBarPitch * u;
    double y0 = trackTop, y1 = trackBottom;
    switch (bars.at(i).unicode()) {
      case 'F':
        y0 = top;
        y1 = bottom;
        break;
      case 'A':
        y0 = ascTop;
        break;
      case 'D':
        y1 = descBottom;
        break;
      default:
        break;
    }
    painter.fillRect(QRectF(x, y0, kImbBarWidth * u, y1 - y0), colour);
  }
  return true;
}

}  // namespace fvprint
