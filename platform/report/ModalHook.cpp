// Modal dialogs, yes/no questions and beeps behind replaceable hooks.
#include "platform/report/ModalHook.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace fvreport {

namespace {
ExecModalHook& execHook() {
  static ExecModalHook h;
  return h;
}
AskYesNoHook& askHook() {
  static AskYesNoHook h;
  return h;
}
std::function<void()>& beepHook() {
  static std::function<void()> h;
  return h;
}
}  // namespace

int execModal(QDialog& dialog) { return execHook() ? execHook()(dialog) : dialog.exec(); }

void setExecModalHook(ExecModalHook hook) { execHook() = std::move(hook); }

bool askYesNo(QWidget* parent, const QString& caption, const QString& text) {
  if (askHook()) return askHook()(caption, text);
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.setDefaultButton(QMessageBox::No);
  return execModal(box) == QMessageBox::Yes;
}

void setAskYesNoHook(AskYesNoHook hook) { askHook() = std::move(hook); }

void beep() {
  if (beepHook()) {
    beepHook()();
  } else {
    QApplication::beep();
  }
}

void setBeepHook(std::function<void()> hook) { beepHook() = std::move(hook); }

}  // namespace fvreport
