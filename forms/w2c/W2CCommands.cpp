// The W-2c window's printing (see W2CCommands.h).
#include "forms/w2c/W2CCommands.h"

#include <QLabel>

#include "forms/w2c/W3COptions.h"
#include "forms/w2c/fmW2C.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbEdit.h"

// The states are loaded again at each call, before the dialog opens, so its list follows the
// returns as they stand now. A window without the dialog answers false, the same as a cancel.
bool W2CAskW3COptions(TfvW2C& w) {
  TfmW3COptions* options = w.W3COptions;
  if (!options) return false;
  options->SetReportingStates(w.LoadReportingStates());
  return options->Execute() == QDialog::Accepted;
}

std::optional<TW3CPage> W2CW3CPage(TfvW2C& w, QString& why) {
  why.clear();
  TfmW3COptions* options = w.W3COptions;
  if (!options) return std::nullopt;
  TW3CPage page;
  // The year is that of the record the table stands on; a closed or empty table leaves the page's
  // own default.
  if (w.txForm->active() && !w.txForm->isEmpty())
    page.Year = static_cast<int>(w.txForm->fieldByName(QStringLiteral("Year")).asInteger());
  // The flag must be up before the totals run starts, and the catch lowers it again so that a
  // failed run cannot leave the window in W-3c mode.
  w.W3cPass = true;
  try {
    w.W3cTotalsRun();  // clears W3cPass however it ends
  } catch (...) {
    w.W3cPass = false;
    why = QStringLiteral("Form W-3c has not been printed");
    return std::nullopt;
  }
  // These members hold the results of the run just made, so they are read only after it has
  // returned.
  page.Totals.FormCount = w.W3cFormCount;
  page.Totals.FirstYear = w.W3cFirstYear;
  page.Totals.SsnHash = w.W3cTinHash;
  const QStringList names = W3CPairNames();
  for (int i = 0; i < TW3cTotals::PairCount && i < names.size(); ++i)
    page.Totals.Pairs[names.at(i)] = {w.W3cTotals.P[i].toDouble(), w.W3cTotals.C[i].toDouble()};
  TW3COptionsValues& o = page.Options;
  // A control the dialog lacks gives an empty text, and the adjustment box counts as unchecked.
  o.StateLabel = options->lbStateID ? options->lbStateID->text() : QString();
  o.IncorrectEIN = options->edIncorrectEIN ? options->edIncorrectEIN->text() : QString();
  o.Establishment = options->edEstablishment ? options->edEstablishment->text() : QString();
  o.Decreases1 = options->edDecreases1 ? options->edDecreases1->text() : QString();
  o.Decreases2 = options->edDecreases2 ? options->edDecreases2->text() : QString();
  o.Adjustment = options->chAdjustment && options->chAdjustment->isChecked();
  if (options->txFormW3c && options->txFormW3c->active() && !options->txFormW3c->isEmpty())
    o.DateFiled = options->txFormW3c->fieldByName(QStringLiteral("DateFiled")).value().toDate();
  o.PSickPay = options->PreviousSickPayWithheld().toDouble();
  o.CSickPay = options->CorrectedSickPayWithheld().toDouble();
  return page;
}

void AddW2CPrinting(fvform::TFormModule& module) {
  module.Print = [] { return W2CPrintLayout(); };
  // A window of another kind has no such question to answer, so it passes with true.
  SetW3COptionsQuestion([](fvform::TFormWindow& w) {
    auto* w2c = qobject_cast<TfvW2C*>(&w);
    return !w2c || W2CAskW3COptions(*w2c);
  });
  SetW3CPageSource([](fvform::TFormWindow& w, QString& why) -> std::optional<TW3CPage> {
    if (auto* w2c = qobject_cast<TfvW2C*>(&w)) return W2CW3CPage(*w2c, why);
    return W3CPageOfTable(w, QString(), why);
  });
}
