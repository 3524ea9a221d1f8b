// The program's icon (see ProgramIcon.h).
#include "shell/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace fvshell {

QPixmap ProgramPicture(int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  // The tile: the program's deep blue, as the splash and the work space.
  QPainterPath tile;
  tile.addRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s * 0.18, s * 0.18);
  p.fillPath(tile, QColor(0x1F, 0x3A, 0x6E));
  // The sheet, its title band red and its lines grey.
  const QRectF sheet(s * 0.22, s * 0.12, s * 0.56, s * 0.76);
  p.fillRect(sheet, Qt::white);
  p.fillRect(QRectF(sheet.left(), sheet.top(), sheet.width(), s * 0.16), QColor(0xC8, 0x10, 0x2E));
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), qMax<qreal>(1.0, s / 32.0)));
  for (int line = 0; line < 4; ++line) {
    const qreal y = sheet.top() + s * (0.30 + 0.12 * line);
    if (y > sheet.bottom() - s * 0.06) break;
    p.drawLine(QPointF(sheet.left() + s * 0.07, y), QPointF(sheet.right() - s * 0.07, y));
  }
  p.end();
  return picture;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64}) icon.addPixmap(ProgramPicture(size));
  return icon;
}

}  // namespace fvshell
