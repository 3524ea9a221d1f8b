// Focus colouring: while active, the edit box that has the keyboard focus anywhere in the
// application is painted in a highlight colour, and gets its own colours back when the focus
// leaves it or another window becomes the active one. Edit boxes are line edits, text and
// plain-text edits and spin boxes; combo boxes (also their inner line edit) are never
// coloured. The main window holds one and sets it from the "FocusColors" settings.
#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <functional>

class TFocusColor : public QObject {
  Q_OBJECT

 public:
  explicit TFocusColor(QObject* parent = nullptr);
  ~TFocusColor() override;

  bool Active() const { return active_; }
  void setActive(bool on);
  QColor BackgroundColor() const { return background_; }
  void setBackgroundColor(const QColor& c) { background_ = c; }
  QColor ForegroundColor() const { return foreground_; }
  void setForegroundColor(const QColor& c) { foreground_ = c; }

  // Called before the colouring when the focused control changes, and after the restoring
  // when the active window changes, so that other handlers keep running.
  std::function<void()> OnActiveControlChange;
  std::function<void()> OnActiveFormChange;

  // The control coloured now (none when none).
  QWidget* ColouredControl() const { return coloured_; }
  // Whether focus colouring applies to a control.
  static bool IsEditControl(const QWidget* w);

 private:
  void focusChanged(QWidget* old, QWidget* now);
  void colour(QWidget* w);
  void restore();

  bool active_ = false;
  QColor background_ = QColor(0, 255, 255);
  QColor foreground_ = QColor(0, 0, 0);
  QPointer<QWidget> coloured_;
  QPalette savedPalette_;
  bool hadOwnPalette_ = false;
};
