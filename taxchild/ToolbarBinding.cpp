// The main toolbar's bindings: the record stand-in and the installed toolbar.
#include "taxchild/ToolbarBinding.h"

#include "shell/Main.h"

namespace {

// Chooses the toolbar that form windows bind and keeps a readable copy of the bindings.
// MainToolbar decides anew on each call, so the answer changes when a toolbar is installed or
// fvMain appears or goes. The main window's adapter writes to the record first and then to fvMain;
// an installed toolbar is called directly, with no mirroring added here.
IMainToolbar* installed = nullptr;

// The main window's form buttons, with every binding mirrored into the record.
class TMainWindowToolbar : public IMainToolbar {
 public:
  void SetButtonHandler(TToolbarButton button, TToolbarHandler handler, QObject* owner) override {
    // The record gets a copy, and only the last use moves the handler; in the other order the
    // record would receive a moved-from one.
    ToolbarRecord().SetButtonHandler(button, handler, owner);
    if (fvMain) fvMain->SetFormButtonHandler(button, std::move(handler), owner);
  }
  void SetButtonHint(TToolbarButton button, const QString& hint) override {
    ToolbarRecord().SetButtonHint(button, hint);
    if (fvMain) fvMain->SetFormButtonHint(button, hint);
  }
  void SetButtonEnabled(TToolbarButton button, bool enabled) override {
    ToolbarRecord().SetButtonEnabled(button, enabled);
    if (fvMain) fvMain->SetFormButtonEnabled(button, enabled);
  }
};

}  // namespace

void TToolbarRecord::SetButtonHandler(TToolbarButton button, TToolbarHandler handler, QObject*) {
  buttons_[button].Handler = std::move(handler);
}

void TToolbarRecord::SetButtonHint(TToolbarButton button, const QString& hint) {
  buttons_[button].Hint = hint;
}

void TToolbarRecord::SetButtonEnabled(TToolbarButton button, bool enabled) {
  buttons_[button].Enabled = enabled;
}

bool TToolbarRecord::Click(TToolbarButton button) {
  if (!buttons_[button].Handler) return false;
  TToolbarHandler handler = buttons_[button].Handler;  // the handler may re-bind the button
  handler();
  return true;
}

void TToolbarRecord::Clear() { buttons_ = {}; }

TToolbarRecord& ToolbarRecord() {
  static TToolbarRecord record;
  return record;
}

IMainToolbar& MainToolbar() {
  static TMainWindowToolbar mainWindow;
  if (installed) return *installed;
  // The cast gives both branches a common type; the two sibling classes have none of their own.
  return fvMain ? static_cast<IMainToolbar&>(mainWindow) : ToolbarRecord();
}

void SetMainToolbar(IMainToolbar* toolbar) { installed = toolbar; }
