// Password edit look, security picture and the modal door of the data module's dialogs.
#include "core/fvdm/DialogParts.h"

#include <QDialog>
#include <QFont>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>

#include "platform/ui/FontFaces.h"
#include "platform/ui/Prompter.h"

namespace fvdm {
namespace {

// Shows "*" for every character of a password edit whatever the platform's style uses.
class StarPasswordStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* ret) const override {
    if (hint == QStyle::SH_LineEdit_PasswordCharacter) return '*';
    if (hint == QStyle::SH_LineEdit_PasswordMaskDelay) return 0;
    return QProxyStyle::styleHint(hint, option, widget, ret);
  }
};

}  // namespace

void MakePasswordEdit(QLineEdit* edit, int maxLength) {
  auto* style = new StarPasswordStyle;
  style->setParent(edit);
  edit->setStyle(style);
  edit->setEchoMode(QLineEdit::Password);
  edit->setMaxLength(maxLength);
  QFont font(fvui::FontFace(QStringLiteral("Courier New")));
  font.setStyleHint(QFont::TypeWriter);
  font.setBold(true);
  font.setPixelSize(13);
  edit->setFont(font);
}

QPixmap SecurityPicture() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // A padlock: shackle, then body with a key hole.
  p.setPen(QPen(QColor(90, 90, 90), 3));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(9, 3, 14, 16), 0, 180 * 16);
  p.drawLine(QPointF(9, 11), QPointF(9, 15));
  p.drawLine(QPointF(23, 11), QPointF(23, 15));
  p.setPen(QPen(QColor(120, 90, 0), 1));
  p.setBrush(QColor(230, 180, 30));
  p.drawRoundedRect(QRectF(5, 14, 22, 16), 3, 3);
  p.setBrush(QColor(60, 40, 0));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(14, 18, 4, 4));
  p.drawRect(QRectF(15, 21, 2, 5));
  return pm;
}

int RunModalDialog(QDialog& dialog) { return fvui::prompter().execDialog(dialog); }

}  // namespace fvdm
