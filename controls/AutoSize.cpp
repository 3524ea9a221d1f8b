// Sizing a window's client area to its marker when the window is first shown.
#include "controls/AutoSize.h"

#include <QEvent>
#include <typeinfo>

namespace {

QWidget* checkedOwner(QWidget* owner) {
  if (!owner || !owner->isWindow()) throw std::bad_cast();
  for (QObject* child : owner->children()) {
    if (qobject_cast<TAutoSize*>(child)) {
      throw TDuplicateError("A TAutoSize component already exists");
    }
  }
  return owner;
}

}  // namespace

TAutoSize::TAutoSize(QWidget* owner) : QWidget(checkedOwner(owner)), owner_(owner) {
  resize(2, 2);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  owner_->installEventFilter(this);
}

void TAutoSize::SizeOwner() { owner_->resize(x() + width(), y() + height()); }

bool TAutoSize::eventFilter(QObject* watched, QEvent* event) {
  if (watched == owner_ && event->type() == QEvent::Show && !done_) {
    SizeOwner();
    done_ = true;
  }
  return QWidget::eventFilter(watched, event);
}

void TAutoSize::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (!done_) SizeOwner();
}
