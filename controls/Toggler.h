// A check box whose box is a small coloured lamp, lit when checked. It toggles on a click
// that begins and ends on it, on the Space key and on its caption's accelerator, and
// fires OnClick (the clicked signal) once for every change of state. The preferences
// window uses it for the switches that turn hints and focus colouring off.
#pragma once

#include <QColor>
#include <QWidget>

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum TLEDShape { shCircle, shSquare };

// Mouse, keyboard and accelerator handling shared by the toggling controls.
class TTogglerBase : public QWidget {
  Q_OBJECT

 public:
  explicit TTogglerBase(QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  // The character after the caption's first single "&" (a null character when none).
  QChar Accelerator() const { return accel_; }
  bool Pressed() const { return pressed_; }

 protected:
  virtual void Toggle() = 0;

  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QString caption_;
  QChar accel_;
  int shortcutId_ = 0;
  bool pressed_ = false;
  bool clicking_ = false;  // the press began on the control
};

class TRadioCheckBase : public TTogglerBase {
  Q_OBJECT

 public:
  using TTogglerBase::TTogglerBase;
  virtual bool GetChecked() const = 0;
  virtual void SetChecked(bool checked) = 0;
};

class TCheckBoxBase : public TRadioCheckBase {
  Q_OBJECT

 public:
  using TRadioCheckBase::TRadioCheckBase;

  TCheckBoxState State() const { return state_; }
  // A new value is stored, repaints and fires clicked.
  void setState(TCheckBoxState state);
  bool Checked() const { return GetChecked(); }
  void setChecked(bool checked) { SetChecked(checked); }
  bool GetChecked() const override { return state_ == cbChecked; }
  void SetChecked(bool checked) override { setState(checked ? cbChecked : cbUnchecked); }

 signals:
  void clicked();

 protected:
  void Toggle() override { SetChecked(!GetChecked()); }
  // A double click is a press as well.
  void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

 private:
  TCheckBoxState state_ = cbUnchecked;
};

class TLEDCheckBox : public TCheckBoxBase {
  Q_OBJECT

 public:
  explicit TLEDCheckBox(QWidget* parent = nullptr);

  bool IgnoreEnabled() const { return ignoreEnabled_; }
  void setIgnoreEnabled(bool on);
  QColor LitColor() const { return litColor_; }
  void setLitColor(const QColor& color);
  QColor UnlitColor() const { return unlitColor_; }
  void setUnlitColor(const QColor& color);
  TLEDShape Shape() const { return shape_; }
  void setShape(TLEDShape shape);
  // The lamp's colour for the current state.
  QColor LampColor() const;
  // Where the lamp and the caption are drawn.
  QRect LampRect() const;
  QRect CaptionRect() const;

  QSize sizeHint() const override { return QSize(113, 17); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool ignoreEnabled_ = false;
  QColor litColor_ = QColor(255, 0, 0);
  QColor unlitColor_ = QColor(128, 0, 0);
  TLEDShape shape_ = shSquare;
};
