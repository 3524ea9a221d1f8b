// Hint splitting and the application-wide router of status-line hints.
#include "platform/ui/HintText.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QToolTip>
#include <QWidget>

namespace fvui {

namespace {
const char* kHintProperty = "fvHint";
// Set while setHint writes the tooltip of its short part (the tooltip change it makes is its own).
bool writingHint = false;
}

QString shortHint(const QString& hint) {
  const qsizetype bar = hint.indexOf(u'|');
  QString s = bar < 0 ? hint : hint.left(bar);
  s.replace(u'~', u'\n');
  return s;
}

QString longHint(const QString& hint) {
  const qsizetype bar = hint.indexOf(u'|');
  QString s = bar < 0 ? hint : hint.mid(bar + 1);
  s.replace(u'~', u' ');
  return s;
}

namespace {
// The widget's hint kept and its long part as its status tip; a long part that changes under the
// mouse (a grid's row hint as the rows go by) is told at once, as if the mouse had just come in.
void keepHint(QWidget* widget, const QString& hint) {
  const QString before = widget->statusTip();
  widget->setProperty(kHintProperty, hint);
  const QString status = longHint(hint);
  widget->setStatusTip(status);
  if (status != before && widget->testAttribute(Qt::WA_UnderMouse))
    HintManager::instance().showStatus(status);
}
}  // namespace

void setHint(QWidget* widget, const QString& hint) {
  HintManager::instance();
  writingHint = true;
  widget->setToolTip(shortHint(hint));
  writingHint = false;
  keepHint(widget, hint);
}

void setHint(QAction* action, const QString& hint) {
  HintManager::instance();
  action->setProperty(kHintProperty, hint);
  action->setToolTip(shortHint(hint));
  action->setStatusTip(longHint(hint));
}

QString hintOf(const QWidget* widget) { return widget->property(kHintProperty).toString(); }
QString hintOf(const QAction* action) { return action->property(kHintProperty).toString(); }

HintManager& HintManager::instance() {
  static HintManager* manager = new HintManager;  // lives as long as the application
  return *manager;
}

HintManager::HintManager() {
  if (qApp) qApp->installEventFilter(this);
}

void HintManager::showStatus(const QString& text) {
  if (callback_) callback_(text);
}

bool HintManager::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::StatusTip:
      // Qt sends the status tip to the control under the mouse and then up its parents;
      // report it once, where it starts.
      if (callback_ && watched->isWidgetType()) {
        auto* tip = static_cast<QStatusTipEvent*>(event);
        callback_(tip->tip());
        return true;
      }
      break;
    case QEvent::ToolTipChange:
      // A tooltip written whole as "short|long" is a hint: its long part becomes the status
      // tip, so it reaches the status line like any other (also with an empty short part).
      if (watched->isWidgetType() && !writingHint) {
        auto* widget = static_cast<QWidget*>(watched);
        const QString tip = widget->toolTip();
        const QVariant hint = widget->property(kHintProperty);
        if (tip.contains(u'|')) {
          keepHint(widget, tip);  // the tooltip as written: its short part pops up (below)
        } else if (hint.isValid()) {
          // A plain tooltip now: the hint it replaces leaves no long part behind.
          widget->setProperty(kHintProperty, QVariant());
          const bool told = !widget->statusTip().isEmpty();
          widget->setStatusTip(QString());
          if (told && widget->testAttribute(Qt::WA_UnderMouse)) showStatus(QString());
        }
      }
      break;
    case QEvent::ToolTip: {
      if (!showHints_) return true;
      // A hint with an empty short part shows no tooltip (Qt would fall back to an
      // action's caption).
      QVariant hint = watched->property(kHintProperty);
      if (!hint.isValid())
        if (auto* button = qobject_cast<QToolButton*>(watched))
          if (QAction* action = button->defaultAction()) hint = action->property(kHintProperty);
      if (hint.isValid() && shortHint(hint.toString()).isEmpty()) return true;
      // A tooltip written whole as "short|long" shows its short part only.
      if (auto* widget = qobject_cast<QWidget*>(watched);
          widget && widget->toolTip().contains(u'|')) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           shortHint(widget->toolTip()), widget);
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace fvui
