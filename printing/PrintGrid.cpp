// The print grid and the amount rules (see PrintGrid.h).
#include "printing/PrintGrid.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Text.h"
#include "shell/Main.h"

namespace fvprint {

// Turns amounts into masked text and grid positions into device points, then draws text there. The
// amount functions differ in when a zero is left blank, and share AmountText for the formatting.
// PrintAt measures the font, lets Place turn line and column into pixels through YInches and
// XInches, and draws at the result. Place also compares the point with the clip bottom, and its
// message is what PrintAt shows in the main window.
QString AmountText(double value, const QString& mask) {
  QString text = Vexmo::FormatFloat(mask, value);
  Vexmo::SuppressLeadingZeros(text);
  return text;
}

QString FormatAmount(double value, const QString& mask, bool suppressZero, bool correctedFlag) {
  if (value == 0 && suppressZero && !correctedFlag) return QString();
  return AmountText(value, mask);
}

// Same rule as FormatAmount with the flag's sense turned round: 0 with showZero and correctedFlag
// off gives empty text.
QString FormatAmountIf(double value, const QString& mask, bool showZero, bool correctedFlag) {
  if (value != 0 || showZero || correctedFlag) return AmountText(value, mask);
  return QString();
}

QString FormatAmountIfAny(double value, double companion, const QString& mask) {
  if (value != 0 || companion != 0) return AmountText(value, mask);
  return QString();
}

QChar PrinterKind(const QString& configLGD) {
  if (configLGD == "L" || configLGD == "D") return configLGD.at(0);
  return QChar('G');
}

int ValidVReg(int vreg) { return vreg < 0 || vreg > 75 ? 0 : vreg; }

float PrintGrid::YInches(float line) const {
  const float perForm = static_cast<float>(FormHeight + ValidVReg(VReg) / 100.0);
  return (line + RowOffset) / 6.0f + perForm * FormIndex;
}

// Columns count from 1 but lines from 0: column 11 without offset is 1.0 inch in.
float PrintGrid::XInches(float column) const { return (column + ColumnOffset - 1) / 10.0f; }

GridPlacement PrintGrid::Place(float line, float column, int clipBottom, int descent) const {
  GridPlacement p;
  const int y0 =
      static_cast<int>(std::trunc(YInches(line) * PrinterPixelsPerInchY)) - PrinterOffsetY;
  const int x =
      static_cast<int>(std::trunc(XInches(column) * PrinterPixelsPerInchX)) - PrinterOffsetX;
  const int overshoot = std::max(0, y0 - clipBottom);
  if (AdjustClipping) {
    p.shift = overshoot > descent ? overshoot - descent + 1 : overshoot;
    if (p.shift > 0)
      p.message = "Clip adjustment " +
                  QString::asprintf("%3.3f inch", double(p.shift) / PrinterPixelsPerInchY);
  } else if (overshoot > 0) {
    // The point is left where it was: 15 pixels past the clip bottom at 300 per inch reads 0.050
    // inch.
    p.message = "Data clipped " +
                QString::asprintf("%3.3f inch", double(overshoot) / PrinterPixelsPerInchY);
  }
  p.device = QPoint(x, y0 - p.shift);
  return p;
}

GridPlacement PrintGrid::PrintAt(QPainter& painter, float line, float column, const QString& text,
                                 int clipBottom) const {
  if (text.trimmed().isEmpty()) return GridPlacement();
  QFont font = painter.font();
  // Bold is set before measuring, so the descent fits the font that is drawn. Font, pen and brush
  // stay changed on the painter.
  font.setBold(true);
  painter.setFont(font);
  const int descent = QFontMetrics(font, painter.device()).descent();
  GridPlacement p = Place(line, column, clipBottom, descent);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  // QPainter draws text on its baseline: lift it by the descent so its bottom sits at the point.
  painter.drawText(QPoint(p.device.x(), p.device.y() - descent), text);
  // A line moved up or cut at the printable area's edge is said in the Messages pane, in red,
  // each time it happens.
  if (!p.message.isEmpty() && fvMain) {
    fvMain->ShowStatusText(p.message);
    fvMain->SetStatusColor(Qt::red);
  }
  return p;
}

}  // namespace fvprint
