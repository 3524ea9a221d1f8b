// Hints in the "short|long" form the windows write: the part before "|" is the tooltip
// (a "~" in it breaks the line), the part after "|" goes to the status line through a
// callback the main window installs. A hint without "|" is both. Hints never hold data
// of the records; they are plain captions.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace fvui {

// The tooltip part: before the first "|" (all of it without one), "~" made a line break.
QString shortHint(const QString& hint);
// The status-line part: after the first "|" (all of it without one), "~" made a blank.
QString longHint(const QString& hint);

// Gives a widget or an action its hint: the tooltip and the status tip from the two
// parts; the whole hint is kept and can be read back with hintOf. A widget's long part that
// changes while the mouse is over it goes to the status line at once. Once the manager is
// installed, a widget's tooltip written whole as "short|long" (setToolTip) is taken as its
// hint the same way, so "|long" shows nothing over the control and "long" on the status line.
void setHint(QWidget* widget, const QString& hint);
void setHint(QAction* action, const QString& hint);
QString hintOf(const QWidget* widget);
QString hintOf(const QAction* action);

// Routes the long parts to the status callback while the mouse moves over widgets
// and menu items (and sends the empty text when it leaves them), and lets hints be
// switched off as a whole. One instance, installed on the application on first use.
class HintManager : public QObject {
  Q_OBJECT
 public:
  static HintManager& instance();

  using StatusCallback = std::function<void(const QString& longHint)>;
  void setStatusCallback(StatusCallback callback) { callback_ = std::move(callback); }
  // Off: no tooltips pop up (the status line still follows the mouse).
  void setShowHints(bool show) { showHints_ = show; }
  bool showHints() const { return showHints_; }

  // Sends a long hint to the status line, as when the mouse enters a control.
  void showStatus(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  HintManager();
  StatusCallback callback_;
  bool showHints_ = true;
};

}  // namespace fvui
