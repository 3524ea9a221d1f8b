// The W-3c totals of the W-2c window: the previously reported and corrected amounts of the
// client's W-2c returns added up box by box (File > Totals shows them in a totals return that is
// never stored; the W-3c printing keeps them for the form), refused for a file that mixes
// reporting years.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "controls/TaxPanel.h"
#include "core/vexmo/Messages.h"
#include "forms/w2c/W3COptions.h"
#include "forms/w2c/fmW2C.h"
#include "platform/db/Table.h"
#include "platform/ui/ProgressThrottle.h"
#include "shell/Main.h"

using fvdb::Currency;

// Gathers the states found in the W-2c returns and adds up the amounts of those returns for the
// W-3c. LoadReportingStates reads through its own cursor, skips voided returns and gives a sorted
// list without repeats, so "ny " and "NY" become one entry. W3cTotalsRun instead walks the
// window's own table, so it has to put the window back afterwards. W3cPass, set before the run,
// selects its mode: printing keeps the totals in members, while the plain run also shows them in
// an appended record that is cancelled at the end.
QStringList TfvW2C::LoadReportingStates() const {
  QStringList states;
  fvdb::Table cursor(txForm->database());
  cursor.setTableName(txForm->tableName());
  cursor.open();
  const fvdb::Field& voided = cursor.fieldByName(QStringLiteral("Void"));
  QVector<const fvdb::Field*> fields;
  for (const char* f : {"PState1", "PState2", "CState1", "CState2"})
    fields << &cursor.fieldByName(QString::fromLatin1(f));
  cursor.forEachRow([&] {
    if (voided.asBoolean()) return true;
    for (const fvdb::Field* f : fields) {
      const QString s = f->asString().trimmed().toUpper();
      if (!s.isEmpty() && !states.contains(s)) states << s;
    }
    return true;
  });
  states.sort();
  return states;
}

// Works in steps: remember the position, sum the returns that pass the filters into local
// variables, publish the sums, show them if this is not the printing pass, then restore the window
// through cleanup, on success and on failure alike.
void TfvW2C::W3cTotalsRun() {
  fvdb::Table& t = *txForm;
  // 1.
  W3cFirstYear = 0;
  W3cFormCount = 0;
  Totaling = true;
  if (QWidget* w = Control(QStringLiteral("edFirstName")); w && w->isVisible()) w->setFocus();
  // Taken before the loop moves the table, so that cleanup can return to the record the user was
  // on.
  const fvdb::Bookmark mark = t.bookmark();
  const bool pass = W3cPass;
  // Its database steps swallow standard exceptions, so that a failure there neither skips the rest
  // of the restoring nor replaces the error being rethrown. A pending insert or edit is cancelled
  // before the close, which keeps the totals record from being stored.
  auto cleanup = [&] {
    try {
      if (t.state() == fvdb::DatasetState::Insert || t.state() == fvdb::DatasetState::Edit)
        t.cancel();
      t.close();
      t.open();
    } catch (const std::exception&) {
    }
    if (fvMain) fvMain->ShowNotification(QString(), QString());
    RzDBStateStatus1->show();
    while (t.controlsDisabled()) t.enableControls();
    QGuiApplication::restoreOverrideCursor();
    Totaling = false;
    W3cPass = false;
    try {
      // When the marked record can't be found again, the table is refreshed instead.
      if (t.active() && !mark.isEmpty() && !t.returnTo(mark)) t.refresh();
    } catch (const std::exception&) {
    }
    if (fvMain && fvMain->Meter) fvMain->Meter->hide();
    if (QWidget* w = Control(QStringLiteral("edFirstName")); w && w->isVisible()) w->setFocus();
    UpdateRecordLabel();
  };
  // 2.
  TW3cTotals sums;
  qint64 hash = 0;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // 3.
  const QString state = pass && W3COptions ? W3COptions->ReportingState() : QString();
  try {
    const int count = RecordCount();
    fvui::TProgressThrottle meter(fvMain ? fvMain->Meter : nullptr);
    meter.setProcessEvents(false);
    meter.begin(count);
    // 4.
    t.disableControls();
    auto field = [&t](const QString& name) { return &t.fieldByName(name); };
    const fvdb::Field* voided = field(QStringLiteral("Void"));
    const fvdb::Field* summary = field(QStringLiteral("Summary"));
    const fvdb::Field* year = field(QStringLiteral("Year"));
    const fvdb::Field* ssn = field(QStringLiteral("SSN"));
    const fvdb::Field* slotState[4] = {field(QStringLiteral("PState1")),
                                       field(QStringLiteral("PState2")),
                                       field(QStringLiteral("CState1")),
                                       field(QStringLiteral("CState2"))};
    const fvdb::Field* p[TW3cTotals::PairCount] = {};
    const fvdb::Field* c[TW3cTotals::PairCount] = {};
    // Pairs without a column keep null pointers. The loops below use p and c without a null test,
    // so the pairs from Wages to B12Amt4 and those of the state slots must have a column.
    for (int i = 0; i < TW3cTotals::PairCount; ++i)
      if (!W3cPairColumn(i).isEmpty()) {
        p[i] = field(QLatin1Char('P') + W3cPairColumn(i));
        c[i] = field(QLatin1Char('C') + W3cPairColumn(i));
      }
    const fvdb::Field* pCode[4];
    const fvdb::Field* cCode[4];
    for (int i = 0; i < 4; ++i) {
      pCode[i] = field(QStringLiteral("PB12Code%1").arg(i + 1));
      cCode[i] = field(QStringLiteral("CB12Code%1").arg(i + 1));
    }
    auto stateOf = [](const fvdb::Field* f) { return f->asString().trimmed(); };
    for (t.first(); !t.eof(); t.next()) {
      meter.advance();
      if (voided->asBoolean()) continue;
      if (pass && !summary->asBoolean()) continue;
      // A return is kept if the chosen state stands in at least one of its four slots.
      if (!state.isEmpty()) {
        bool any = false;
        for (const fvdb::Field* f : slotState) any = any || stateOf(f) == state;
        if (!any) continue;
      }
      // Zero in W3cFirstYear means that no year has been taken yet. The check comes after the
      // filters, so a voided or filtered-out return of another year does not stop the run. With
      // years 2021, 2021 and 2022 the third return raises the error.
      const int y = year->asInteger();
      if (W3cFirstYear == 0) W3cFirstYear = y;
      if (y != W3cFirstYear)
        Vexmo::ErrorAbort(QStringLiteral("File contains corrections for multiple reporting years "
                                         "and cannot be accurately totaled"));
      bool ok = false;
      // Sums the SSNs as plain numbers: 000000012 and 000000030 give 42. One that is empty or not
      // purely numeric adds nothing to the hash, but its return is still totaled and counted.
      const qint64 number = ssn->asString().trimmed().toLongLong(&ok);
      if (ok) hash += number;
      // These boxes are added in full even when a state is chosen, because the state only decides
      // which returns take part.
      for (int i = TW3cTotals::Wages; i <= TW3cTotals::B12Amt4; ++i) {
        sums.P[i] = sums.P[i] + p[i]->asCurrency();
        sums.C[i] = sums.C[i] + c[i]->asCurrency();
      }
      // The deferred compensation total is built from the four code and amount pairs. Code i+1
      // belongs to amount B12Amt1 + i, so those four amounts must stay consecutive. Previous and
      // corrected sides each go by their own code.
      for (int i = 0; i < 4; ++i) {
        sums.P[TW3cTotals::DeferredComp] =
            sums.P[TW3cTotals::DeferredComp] +
            DeferredCompensationAmount(pCode[i]->asString(), p[TW3cTotals::B12Amt1 + i]->asCurrency());
        sums.C[TW3cTotals::DeferredComp] =
            sums.C[TW3cTotals::DeferredComp] +
            DeferredCompensationAmount(cCode[i]->asString(), c[TW3cTotals::B12Amt1 + i]->asCurrency());
      }
      // The state and local slots, each by its own state.
      struct Slot {
        const fvdb::Field* state;
        bool corrected;
        int first;  // the slot's first pair
      };
      // Previous and corrected slots share a starting pair because they add to separate arrays, P
      // and C. With NY chosen, a return whose first slot changed from NY to NJ adds only its
      // previous amounts there.
      for (const Slot& s : {Slot{slotState[0], false, TW3cTotals::State1Wages},
                            Slot{slotState[1], false, TW3cTotals::State2Wages},
                            Slot{slotState[2], true, TW3cTotals::State1Wages},
                            Slot{slotState[3], true, TW3cTotals::State2Wages}}) {
        if (!state.isEmpty() && stateOf(s.state) != state) continue;
        for (int i = s.first; i < s.first + 4; ++i) {
          if (s.corrected)
            sums.C[i] = sums.C[i] + c[i]->asCurrency();
          else
            sums.P[i] = sums.P[i] + p[i]->asCurrency();
        }
      }
      ++W3cFormCount;
    }
    meter.flush();
    // 5.
    W3cTotals = sums;
    W3cTinHash = hash;
    // 6. The totals shown in a return that is never stored.
    if (!pass) {
      RzDBStateStatus1->hide();
      // A read-only table can't take the appended record, so it is reopened as writable. The
      // beforeOpen handler is taken off for this one open and then put back.
      if (t.readOnly()) {
        t.close();
        t.setReadOnly(false);
        t.beforeOpen = nullptr;
        t.open();
        t.beforeOpen = [this](fvdb::Dataset&) { txFormBeforeOpen(); };
      }
      while (t.controlsDisabled()) t.enableControls();
      t.append();
      // Here p[i] only tells whether the pair has a column. The fields are looked up again by
      // name, since the table may have been reopened.
      for (int i = 0; i < TW3cTotals::PairCount; ++i)
        if (p[i]) {
          t.fieldByName(QLatin1Char('P') + W3cPairColumn(i)).setAsCurrency(sums.P[i]);
          t.fieldByName(QLatin1Char('C') + W3cPairColumn(i)).setAsCurrency(sums.C[i]);
        }
      QGuiApplication::restoreOverrideCursor();
      QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
      QPoint at(-1, -1);
      if (TTaxPanel* panel = Box(QStringLiteral("pnYear"))) at = panel->mapToGlobal(QPoint(0, 0));
      const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry()
                                                         : QRect(0, 0, 1024, 768);
      // Falls back to the top left corner when the panel is missing, off the screen or within 100
      // pixels of the right or bottom edge. On a screen 1024 wide, an x of 924 or more is moved.
      if (at.x() < 1 || at.y() < 1 || at.x() >= screen.width() - 100 ||
          at.y() >= screen.height() - 100)
        at = QPoint(1, 1);
      Vexmo::ShowInfoAt(QStringLiteral("Total forms tallied = %1\r\rHash of TIN: %2\r\rReview "
                                       "totals in each box before clicking OK.")
                            .arg(W3cFormCount)
                            .arg(W3cTinHash),
                        at.x(), at.y());
      if (Vexmo::ConfirmQuestion(QStringLiteral("Would you like a screen print of these totals"))) {
        lbRecNo->setText(QStringLiteral("Total Records = %1").arg(W3cFormCount));
        muMainToolsPrintWindowClick();
      }
      QGuiApplication::restoreOverrideCursor();
    }
  } catch (...) {
    cleanup();
    throw;
  }
  cleanup();
}
