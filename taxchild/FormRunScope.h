// The scope of a run over a form window's returns (the e-file runs): while it lasts the cursor
// is busy, the main window's meter counts the returns and the window's controls are detached;
// when it ends, whatever happened, the window returns to the return it showed (or refreshes),
// an edit the run left open is cancelled, the controls follow the table again and the meter
// hides. WalkReturns is the one walk over the returns of such a run (and of Verify).
#pragma once

#include <QApplication>
#include <QProgressBar>
#include <exception>
#include <functional>
#include <memory>

#include "platform/db/Table.h"
#include "platform/ui/ProgressThrottle.h"
#include "shell/Main.h"

namespace fvform {

class TFormRunScope {
 public:
  explicit TFormRunScope(fvdb::Table& table)
      : table_(table), meter_(fvMain ? fvMain->Meter : nullptr) {}
  TFormRunScope(const TFormRunScope&) = delete;
  TFormRunScope& operator=(const TFormRunScope&) = delete;

  void Begin(int records) {
    bookmark_ = table_.bookmark();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cursor_ = true;
    meter_.begin(records);
    table_.disableControls();
    detached_ = true;
  }
  // One return passed: the meter and the event loop follow a few times a second.
  void Step() { meter_.advance(); }
  ~TFormRunScope() {
    try {
      if (detached_) {
        table_.enableControls();
        if (!table_.returnTo(bookmark_)) table_.refresh();
        if (table_.state() == fvdb::DatasetState::Edit ||
            table_.state() == fvdb::DatasetState::Insert)
          table_.cancel();
      }
    } catch (const std::exception&) {
      // The window is refreshed on its next move; nothing more can be done here.
    }
    if (cursor_) QApplication::restoreOverrideCursor();
    if (fvMain && fvMain->Meter) fvMain->Meter->hide();
  }

 private:
  fvdb::Table& table_;
  fvui::TProgressThrottle meter_;
  fvdb::Bookmark bookmark_;
  bool cursor_ = false;
  bool detached_ = false;
};

// Visits every return of the window's table once: with one statement in the window's order
// when the table is browsing (the cursor stays where it is), else by the cursor's own walk
// (which settles an edit first). Only the calculated fields `visit` reads are worked out.
inline void WalkReturns(fvdb::Table& table, const std::function<void()>& visit) {
  table.setCalcFieldsOnDemand(true);
  const std::unique_ptr<fvdb::Table, void (*)(fvdb::Table*)> fullCalcAfter(
      &table, [](fvdb::Table* t) { t->setCalcFieldsOnDemand(false); });
  if (table.state() == fvdb::DatasetState::Browse) {
    table.forEachRow([&] {
      visit();
      return true;
    });
  } else {
    for (table.first(); !table.eof(); table.next()) visit();
  }
}

}  // namespace fvform
