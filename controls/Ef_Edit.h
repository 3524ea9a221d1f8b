// An edit box and a combo box that each own a caption label and keep it placed beside
// themselves: moving, resizing, hiding, disabling or renaming the control carries the label
// along. The label is a TEnhLabel, which shows a chosen colour instead of the embossed look
// while its control is disabled. The controls never change the text the user typed.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <stdexcept>

enum TLabelPos { lpCustom, lpTop, lpLeft, lpBottom, lpRight };

class ELabeledControl : public std::runtime_error {
 public:
  // Kind 1: the label's parent differs; kind 2: the label is on another form.
  ELabeledControl(int kind, const QString& controlName);
  int kind() const { return kind_; }
  QString message() const { return QString::fromUtf8(what()); }
  static QString messageFor(int kind, const QString& controlName);

 private:
  int kind_;
};

class TEnhLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TEnhLabel(QWidget* parent = nullptr);

  QColor DisabledColor() const { return disabledColor_; }
  void setDisabledColor(const QColor& color);
  bool DisabledLook() const { return disabledLook_; }
  void setDisabledLook(bool on);
  // The caption's colour (the label's font colour).
  QColor FontColor() const;
  void setFontColor(const QColor& color);
  // The background colour; changing it while the disabled look is off refreshes the
  // remembered font colour.
  void setColor(const QColor& color);
  void setCaption(const QString& caption);
  QString Caption() const { return text(); }
  bool AutoSize() const { return autoSize_; }
  void setAutoSize(bool on);
  QWidget* FocusControl() const { return buddy(); }
  void setFocusControl(QWidget* control) { setBuddy(control); }

  // Fired on every change of the label's bounds, and on text or font changes of a label
  // that does not size itself. Set by the owning control.
  std::function<void()> OnBoundsChanged;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void fireBounds();
  void sizeToText();
  QColor disabledColor_;
  bool disabledLook_ = false;
  QColor enabledFontColor_;
  bool autoSize_ = true;
  bool pressed_ = false;
};

// The label-keeping behaviour shared by TLblEdit and TLblComboBox.
class TLabelAttachment : public QObject {
  Q_OBJECT

 public:
  explicit TLabelAttachment(QWidget* control);
  ~TLabelAttachment() override;

  QString LabelText() const;
  void setLabelText(const QString& text);
  TLabelPos LabelPos() const { return pos_; }
  void setLabelPos(TLabelPos pos);
  int LabelMargin() const { return margin_; }
  void setLabelMargin(int margin);
  bool LabelColon() const { return colon_; }
  void setLabelColon(bool on);
  QLabel* LabelComponent() const { return label_; }
  void setLabelComponent(QLabel* label);
  // Places the label by LabelPos (nothing for lpCustom).
  void Replace();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createLabel();
  void hook(QLabel* label);
  void applyEnabled();
  QWidget* control_;
  QPointer<QLabel> label_;
  TLabelPos pos_ = lpLeft;
  int margin_ = 8;
  bool colon_ = true;
  bool replacing_ = true;
  QString name_;
};

class TLblEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TLblEdit(QWidget* parent = nullptr);

  QString LabelText() const { return a_->LabelText(); }
  void setLabelText(const QString& t) { a_->setLabelText(t); }
  TLabelPos LabelPos() const { return a_->LabelPos(); }
  void setLabelPos(TLabelPos p) { a_->setLabelPos(p); }
  int LabelMargin() const { return a_->LabelMargin(); }
  void setLabelMargin(int m) { a_->setLabelMargin(m); }
  bool LabelColon() const { return a_->LabelColon(); }
  void setLabelColon(bool on) { a_->setLabelColon(on); }
  QLabel* LabelComponent() const { return a_->LabelComponent(); }
  void setLabelComponent(QLabel* l) { a_->setLabelComponent(l); }

 private:
  TLabelAttachment* a_;
};

class TLblComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TLblComboBox(QWidget* parent = nullptr);

  QString LabelText() const { return a_->LabelText(); }
  void setLabelText(const QString& t) { a_->setLabelText(t); }
  TLabelPos LabelPos() const { return a_->LabelPos(); }
  void setLabelPos(TLabelPos p) { a_->setLabelPos(p); }
  int LabelMargin() const { return a_->LabelMargin(); }
  void setLabelMargin(int m) { a_->setLabelMargin(m); }
  bool LabelColon() const { return a_->LabelColon(); }
  void setLabelColon(bool on) { a_->setLabelColon(on); }
  QLabel* LabelComponent() const { return a_->LabelComponent(); }
  void setLabelComponent(QLabel* l) { a_->setLabelComponent(l); }

 private:
  TLabelAttachment* a_;
};
