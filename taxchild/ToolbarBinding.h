// The main toolbar as a form window sees it: thirteen buttons (the nine actions of the active
// form window and First, Prior, Next, Last), each with a click handler, a hint ("short|long")
// and an enabled flag. The active form window re-binds them on every activation and empties
// them when it is destroyed; the main window's toolbar shows what is bound here.
//
// While the main window exists its toolbar's form buttons receive the bindings (TfvMain::
// SetFormButtonHandler and its kin); every binding is also kept by a plain record,
// TToolbarRecord, that anyone can read back (tests, a window asking what is bound). Another
// toolbar can be installed with SetMainToolbar. Nothing here ever calls a handler on its own:
// a click on the main window's button does.
#pragma once

#include <QString>
#include <array>

class QObject;
#include <functional>

// The buttons, in the order of the form windows' handler table (0 to 8), then the four moves.
enum TToolbarButton {
  tbNewRecipient = 0,  // sbNewRecipient: handler 0 New
  tbLocateRecipient,   // sbLocateRecipient: 1 Locate
  tbDeleteRecipient,   // sbDeleteRecipient: 2 Delete
  tbTotals,            // sbTotals: 3 Totals
  tbPrint,             // sbPrint: 4 Control report
  tbPrintForms,        // sbPrintForms: 5 Print forms
  tbMagMedia,          // sbMagMedia: 6 E-file
  tbOK,                // sbOK: 7 Save
  tbCancel,            // sbCancel: 8 Cancel
  tbFirst,             // sbFirst
  tbPrior,             // sbPrior
  tbNext,              // sbNext
  tbLast               // sbLast
};
constexpr int ToolbarButtonCount = 13;

using TToolbarHandler = std::function<void()>;

// What a form window may do with the main toolbar.
class IMainToolbar {
 public:
  virtual ~IMainToolbar() = default;
  // An empty handler leaves the button without a click handler. The handler is dropped when
  // `owner` (the window it belongs to) is destroyed.
  virtual void SetButtonHandler(TToolbarButton button, TToolbarHandler handler,
                                QObject* owner = nullptr) = 0;
  virtual void SetButtonHint(TToolbarButton button, const QString& hint) = 0;
  virtual void SetButtonEnabled(TToolbarButton button, bool enabled) = 0;
};

// A toolbar that only records what was bound (the stand-in until the main window installs its
// own, and what the tests read).
class TToolbarRecord : public IMainToolbar {
 public:
  struct Button {
    TToolbarHandler Handler;
    QString Hint;
    bool Enabled = false;
  };
  void SetButtonHandler(TToolbarButton button, TToolbarHandler handler,
                        QObject* owner = nullptr) override;
  void SetButtonHint(TToolbarButton button, const QString& hint) override;
  void SetButtonEnabled(TToolbarButton button, bool enabled) override;

  const Button& At(TToolbarButton button) const { return buttons_[button]; }
  bool HasHandler(TToolbarButton button) const { return bool(buttons_[button].Handler); }
  // Runs the bound handler as a click would; false when the button has none.
  bool Click(TToolbarButton button);
  void Clear();

 private:
  std::array<Button, ToolbarButtonCount> buttons_{};
};

// The toolbar the form windows bind: the installed one, else the main window's (mirrored into
// the record), else the record alone.
IMainToolbar& MainToolbar();
// Installs the main window's toolbar (not owned); nullptr goes back to the record stand-in.
void SetMainToolbar(IMainToolbar* toolbar);
// The record stand-in itself.
TToolbarRecord& ToolbarRecord();
