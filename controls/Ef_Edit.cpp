// Labelled edit and combo box: creating, placing, renaming and colouring their labels.
#include "controls/Ef_Edit.h"

#include <QEvent>
#include <QMouseEvent>

#include "controls/DrawHelpers.h"

// ---------------------------------------------------------------- ELabeledControl

QString ELabeledControl::messageFor(int kind, const QString& name) {
  switch (kind) {
    case 1:
      return QStringLiteral("Cannot set label position. Label parent is different from ") + name +
             QStringLiteral(" parent.");
    case 2:
      return QStringLiteral("Cannot attach label to ") + name +
             QStringLiteral(". Label and control must be on the same form!");
    default:
      return QStringLiteral("Undefined exception (?)");
  }
}

ELabeledControl::ELabeledControl(int kind, const QString& name)
    : std::runtime_error(messageFor(kind, name).toStdString()), kind_(kind) {}

// ---------------------------------------------------------------- TEnhLabel

TEnhLabel::TEnhLabel(QWidget* parent) : QLabel(parent), disabledColor_(clBtnShadow()) {
  enabledFontColor_ = FontColor();
}

QColor TEnhLabel::FontColor() const { return palette().color(QPalette::WindowText); }

void TEnhLabel::setFontColor(const QColor& color) {
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, color);
  setPalette(pal);
  if (!disabledLook_) enabledFontColor_ = color;
}

void TEnhLabel::setColor(const QColor& color) {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, color);
  setPalette(pal);
  setAutoFillBackground(true);
  if (!disabledLook_) enabledFontColor_ = FontColor();
}

void TEnhLabel::setDisabledColor(const QColor& color) {
  disabledColor_ = color;
  if (disabledLook_) {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
  }
}

void TEnhLabel::setDisabledLook(bool on) {
  if (disabledLook_ == on) return;
  QPalette pal = palette();
  if (on) {
    enabledFontColor_ = FontColor();
    pal.setColor(QPalette::WindowText, disabledColor_);
  } else {
    pal.setColor(QPalette::WindowText, enabledFontColor_);
  }
  disabledLook_ = on;
  setPalette(pal);
  update();
}

void TEnhLabel::setAutoSize(bool on) {
  autoSize_ = on;
  if (on) sizeToText();
}

void TEnhLabel::setCaption(const QString& caption) {
  if (caption == text()) return;
  setText(caption);
  if (autoSize_) {
    sizeToText();
  } else {
    fireBounds();
  }
}

void TEnhLabel::sizeToText() {
  // A hidden widget gets its resize event only when shown: tell the owner at once.
  const QRect before = geometry();
  adjustSize();
  if (!isVisible() && geometry() != before) fireBounds();
}

void TEnhLabel::fireBounds() {
  if (OnBoundsChanged) OnBoundsChanged();
}

void TEnhLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void TEnhLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos());
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (!click || disabledLook_) return;
  emit clicked();
  if (QWidget* target = buddy(); target && target->isEnabled())
    target->setFocus(Qt::MouseFocusReason);
}

void TEnhLabel::moveEvent(QMoveEvent* event) {
  QLabel::moveEvent(event);
  fireBounds();
}

void TEnhLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  fireBounds();
}

void TEnhLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    if (autoSize_) {
      sizeToText();
    } else {
      fireBounds();
    }
  }
}

// ---------------------------------------------------------------- TLabelAttachment

TLabelAttachment::TLabelAttachment(QWidget* control) : QObject(control), control_(control) {
  control->installEventFilter(this);
  name_ = control->objectName();
  connect(control, &QObject::objectNameChanged, this, [this](const QString& newName) {
    if (label_ && label_->objectName() == QStringLiteral("el_") + name_) {
      label_->setObjectName(QStringLiteral("el_") + newName);
    }
    name_ = newName;
  });
}

TLabelAttachment::~TLabelAttachment() {
  // The control goes: its label goes with it (a label already freed with its parent is gone).
  if (label_) {
    QLabel* label = label_;
    label_ = nullptr;
    if (auto* enh = qobject_cast<TEnhLabel*>(label)) enh->OnBoundsChanged = nullptr;
    delete label;
  }
}

void TLabelAttachment::hook(QLabel* label) {
  if (auto* enh = qobject_cast<TEnhLabel*>(label)) {
    enh->OnBoundsChanged = [this] {
      if (replacing_ && pos_ != lpCustom) Replace();
    };
  }
}

void TLabelAttachment::createLabel() {
  auto* label = new TEnhLabel(control_->parentWidget());
  label->setObjectName(QStringLiteral("el_") + control_->objectName());
  label->setFocusControl(control_);
  label->hide();
  label_ = label;
  hook(label);
}

QString TLabelAttachment::LabelText() const {
  if (!label_ || label_->text().isEmpty()) return {};
  QString t = label_->text();
  if (colon_) t.chop(1);
  return t;
}

void TLabelAttachment::setLabelText(const QString& text) {
  if (!label_) createLabel();
  QString caption = text;
  if (colon_ && !caption.isEmpty() && !caption.endsWith(QLatin1Char(':'))) {
    caption += QLatin1Char(':');
  }
  if (auto* enh = qobject_cast<TEnhLabel*>(label_.data())) {
    enh->setCaption(caption);
  } else {
    label_->setText(caption);
  }
  Replace();
  applyEnabled();
}

void TLabelAttachment::setLabelColon(bool on) {
  const QString old = LabelText();
  colon_ = on;
  if (!old.isEmpty()) setLabelText(old);
}

void TLabelAttachment::setLabelPos(TLabelPos pos) {
  if (pos == pos_) return;
  if (label_ && label_->parentWidget() != control_->parentWidget()) {
    throw ELabeledControl(1, control_->objectName());
  }
  pos_ = pos;
  Replace();
}

void TLabelAttachment::setLabelMargin(int margin) {
  margin_ = margin;
  Replace();
}

void TLabelAttachment::setLabelComponent(QLabel* label) {
  if (label == label_) return;
  if (!label) {
    if (auto* enh = qobject_cast<TEnhLabel*>(label_.data())) enh->OnBoundsChanged = nullptr;
    label_ = nullptr;
    return;
  }
  QWidget* focus = label->buddy();
  if (focus && focus != control_ &&
      focus->metaObject()->className() == control_->metaObject()->className()) {
    // The label already serves another control of this kind.
    if (auto* enh = qobject_cast<TEnhLabel*>(label_.data())) enh->OnBoundsChanged = nullptr;
    label_ = nullptr;
    return;
  }
  if (label->window() != control_->window()) throw ELabeledControl(2, control_->objectName());
  if (label_) {
    QLabel* old = label_;
    label_ = nullptr;
    delete old;
  }
  pos_ = lpCustom;
  label_ = label;
  if (label->objectName().isEmpty())
    label->setObjectName(QStringLiteral("el_") + control_->objectName());
  label->setBuddy(control_);
  hook(label);
  colon_ = label->text().endsWith(QLatin1Char(':'));
  applyEnabled();
}

void TLabelAttachment::Replace() {
  if (!label_ || pos_ == lpCustom) return;
  // Showing a label that was never sized sizes it: do that before measuring it.
  replacing_ = false;
  label_->setVisible(!control_->isHidden());
  replacing_ = true;
  const QRect c = control_->geometry();
  const QSize l = label_->size();
  QPoint at;
  switch (pos_) {
    case lpTop:
      at = QPoint(c.left(), c.top() - l.height() - margin_);
      break;
    case lpLeft:
      at = QPoint(c.left() - l.width() - margin_, c.top() + 3);
      break;
    case lpBottom:
      at = QPoint(c.left(), c.top() + c.height() + margin_);
      break;
    case lpRight:
      at = QPoint(c.left() + c.width() + margin_, c.top() + 3);
      break;
    case lpCustom:
      return;
  }
  replacing_ = false;
  label_->move(at);
  replacing_ = true;
}

void TLabelAttachment::applyEnabled() {
  if (!label_) return;
  if (auto* enh = qobject_cast<TEnhLabel*>(label_.data())) {
    enh->setDisabledLook(!control_->isEnabled());
  } else {
    label_->setEnabled(control_->isEnabled());
  }
}

bool TLabelAttachment::eventFilter(QObject* watched, QEvent* event) {
  if (watched != control_) return false;
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
      Replace();
      break;
    case QEvent::Show:
      if (label_) {
        Replace();
        label_->show();
      }
      break;
    case QEvent::Hide:
      if (label_ && control_->isHidden()) label_->hide();
      break;
    case QEvent::EnabledChange:
      applyEnabled();
      break;
    case QEvent::ParentChange:
      if (label_ && label_->parentWidget() != control_->parentWidget() &&
          label_->objectName() == QStringLiteral("el_") + control_->objectName()) {
        label_->setParent(control_->parentWidget());
        Replace();
      }
      break;
    default:
      break;
  }
  return false;
}

// ---------------------------------------------------------------- the controls

TLblEdit::TLblEdit(QWidget* parent) : QLineEdit(parent), a_(new TLabelAttachment(this)) {}

TLblComboBox::TLblComboBox(QWidget* parent) : QComboBox(parent), a_(new TLabelAttachment(this)) {}
