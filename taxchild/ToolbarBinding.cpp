// The main toolbar's bindings: the record stand-in and the installed toolbar.
#include "taxchild/ToolbarBinding.h"

namespace {
IMainToolbar* installed = nullptr;
}  // namespace

void TToolbarRecord::SetButtonHandler(TToolbarButton button, TToolbarHandler handler) {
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

IMainToolbar& MainToolbar() { return installed ? *installed : ToolbarRecord(); }

void SetMainToolbar(IMainToolbar* toolbar) { installed = toolbar; }
