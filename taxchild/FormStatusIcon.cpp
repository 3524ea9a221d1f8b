// The status icon of a form window (see FormStatusIcon.h): the picture is drawn here, a sheet
// with the mark of the state, so that it needs no image file.
#include "taxchild/FormStatusIcon.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/ui/HintText.h"

namespace fvform {

// The password numbers are no fixed step above the plain ones (Edit goes from 16 to 31, Insert
// from 15 to 32), so each pair is spelled out. Browse leaves the switch for the last return, as
// would a value outside the enum.
int StatusIconNumber(TStatusIconState state, bool passwordProtected) {
  switch (state) {
    case TStatusIconState::Edit:
      return passwordProtected ? 31 : 16;
    case TStatusIconState::Totals:
      return passwordProtected ? 33 : 17;
    case TStatusIconState::Insert:
      return passwordProtected ? 32 : 15;
    case TStatusIconState::Browse:
      break;
  }
  return passwordProtected ? 30 : 14;
}

// The text before the bar is the short hint; the long part after it stays empty. The totals run
// has no hint at all.
QString StatusIconHint(TStatusIconState state) {
  switch (state) {
    case TStatusIconState::Edit:
      return QStringLiteral("Edit mode|");
    case TStatusIconState::Totals:
      return QString();
    case TStatusIconState::Insert:
      return QStringLiteral("Add mode|");
    case TStatusIconState::Browse:
      break;
  }
  return QStringLiteral("Browse mode|");
}

TFormStatusIcon::TFormStatusIcon(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PaintBox"));
  setFixedSize(32, 32);
  setFocusPolicy(Qt::NoFocus);
  // Set here because SetState returns early when nothing changes, so a first call with Browse and
  // no password would leave the window without a hint.
  fvui::setHint(this, StatusIconHint(state_));
}

void TFormStatusIcon::SetState(TStatusIconState state, bool passwordProtected) {
  if (state == state_ && passwordProtected == password_) return;
  state_ = state;
  password_ = passwordProtected;
  fvui::setHint(this, StatusIconHint(state_));
  // Only schedules the repaint; paintEvent later reads state_ and password_, so both are stored
  // before this.
  update();
}

void TFormStatusIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The sheet: white with a folded corner.
  QPainterPath sheet;
  sheet.moveTo(5, 2);
  sheet.lineTo(21, 2);
  sheet.lineTo(27, 8);
  sheet.lineTo(27, 30);
  sheet.lineTo(5, 30);
  sheet.closeSubpath();
  p.setPen(QPen(QColor(64, 64, 64), 1));
  p.setBrush(Qt::white);
  p.drawPath(sheet);
  p.drawLine(21, 2, 21, 8);
  p.drawLine(21, 8, 27, 8);
  // The mark of the state.
  QColor mark;
  QString letter;
  switch (state_) {
    case TStatusIconState::Edit:
      mark = QColor(0, 128, 0);
      letter = QStringLiteral("E");
      break;
    case TStatusIconState::Insert:
      mark = QColor(0, 0, 192);
      letter = QStringLiteral("+");
      break;
    case TStatusIconState::Totals:
      mark = QColor(128, 0, 128);
      letter = QStringLiteral("\u03A3");
      break;
    case TStatusIconState::Browse:
      mark = QColor(96, 96, 96);
      // Four text lines, at y 12, 16, 20 and 24. The letter stays empty, which skips the text
      // drawing below.
      for (int y = 12; y <= 24; y += 4) p.drawLine(9, y, 23, y);
      break;
  }
  if (!letter.isEmpty()) {
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(16);
    p.setFont(f);
    p.setPen(mark);
    p.drawText(QRect(5, 8, 22, 22), Qt::AlignCenter, letter);
  }
  // Drawn last so that the padlock lies over the sheet and the mark.
  if (password_) {
    // A padlock at the bottom right.
    p.setPen(QPen(QColor(128, 96, 0), 2));
    p.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, so 180 * 16 is the upper half circle. Its ends
    // lie at y = 15 + 10 / 2 = 20, the top edge of the body drawn next.
    p.drawArc(QRect(19, 15, 9, 10), 0, 180 * 16);
    p.setPen(QPen(QColor(96, 64, 0), 1));
    p.setBrush(QColor(224, 176, 32));
    p.drawRect(QRect(17, 20, 13, 10));
  }
}

}  // namespace fvform
