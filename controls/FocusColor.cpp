// Focus colouring of edit boxes.
#include "controls/FocusColor.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTextEdit>

TFocusColor::TFocusColor(QObject* parent) : QObject(parent) {
  // The active-window part runs whether colouring is on or not.
  connect(qApp, &QApplication::focusChanged, this, &TFocusColor::focusChanged);
}

TFocusColor::~TFocusColor() {
  OnActiveControlChange = nullptr;
  OnActiveFormChange = nullptr;
}

void TFocusColor::setActive(bool on) { active_ = on; }

bool TFocusColor::IsEditControl(const QWidget* w) {
  if (!w || w->property("fvNoFocusColor").toBool()) return false;
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    if (qobject_cast<const QComboBox*>(p)) return false;
    if (p->isWindow()) break;
  }
  // A page viewer (the help window's page, a text shown to read) is not an edit box.
  if (qobject_cast<const QTextBrowser*>(w)) return false;
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

void TFocusColor::focusChanged(QWidget* old, QWidget* now) {
  if (QCoreApplication::closingDown()) return;
  try {
    const QWidget* oldWindow = old ? old->window() : nullptr;
    const QWidget* newWindow = now ? now->window() : nullptr;
    if (oldWindow != newWindow) {
      restore();
      if (OnActiveFormChange) OnActiveFormChange();
    }
    if (!active_) return;
    if (OnActiveControlChange) OnActiveControlChange();
    if (now && now->window()->isActiveWindow()) {
      restore();
      colour(now);
    }
  } catch (...) {
    // A control gone meanwhile: forget it.
    coloured_ = nullptr;
  }
}

void TFocusColor::colour(QWidget* w) {
  if (!IsEditControl(w)) return;
  coloured_ = w;
  hadOwnPalette_ = w->testAttribute(Qt::WA_SetPalette);
  savedPalette_ = w->palette();
  QPalette pal = w->palette();
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(g, QPalette::Base, background_);
    pal.setColor(g, QPalette::Text, foreground_);
  }
  w->setPalette(pal);
}

void TFocusColor::restore() {
  QWidget* w = coloured_;
  coloured_ = nullptr;
  if (!w || !IsEditControl(w)) return;
  w->setPalette(hadOwnPalette_ ? savedPalette_ : QPalette());
}
