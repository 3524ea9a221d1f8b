// The application's hint delays through a proxy style and the balloon's hide pause.
#include "shell/HintDelays.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

#include "controls/Balloon.h"

namespace hint_delays_detail {

class THintDelayStyle final : public QProxyStyle {
 public:
  explicit THintDelayStyle(QStyle* base) : QProxyStyle(base) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ToolTip_WakeUpDelay && showMs >= 0) return showMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
  int showMs = -1;  // -1: the base style's
};

THintDelayStyle* InstalledStyle() { return dynamic_cast<THintDelayStyle*>(QApplication::style()); }

}  // namespace hint_delays_detail

namespace fvshell {

void SetApplicationHintDelays(int showMs, int hideMs, TBalloonHint* balloon) {
  using hint_delays_detail::THintDelayStyle;
  THintDelayStyle* style = hint_delays_detail::InstalledStyle();
  if (!style && qApp) {
    // A fresh copy of the application's style beneath the proxy (the proxy owns it; the
    // application deletes its old style when the proxy takes its place).
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    style = new THintDelayStyle(base);
    QApplication::setStyle(style);
  }
  if (style) style->showMs = showMs < 0 ? 0 : showMs;
  if (balloon) balloon->setHidePause(hideMs);
}

int ApplicationHintShowDelay() {
  return QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay);
}

}  // namespace fvshell
