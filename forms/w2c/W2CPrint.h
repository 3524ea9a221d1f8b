// The W-2c's print layout: the copies A, B, C, D, 1 and 2 drawn from the form images (a top
// strip, the body and a bottom strip, one return a page; copy A is never moved by the nudge
// window) and the transmittal Form W-3c from its template, 7.5 by 10 inches half an inch from
// the paper's top and left edges. The W-2c prints only through the form images, whatever
// printer kind is configured. Its control report and register listing are in W2CReports.h.
#pragma once

#include <functional>
#include <optional>

#include "forms/w2c/W2CForms.h"
#include "taxchild/FormPrint.h"

namespace fvform {
class TFormWindow;
}
namespace fvprint {
class TPageTarget;
class ITemplateStore;
}  // namespace fvprint

fvform::TFormPrintLayout W2CPrintLayout();

// The W-3c's options dialog, asked first (before "Preparing W-3c" shows): false, the dialog
// cancelled, ends the W-3c print silently. Empty: no dialog is asked.
using TW3COptionsQuestion = std::function<bool(fvform::TFormWindow&)>;
void SetW3COptionsQuestion(TW3COptionsQuestion question);

// The W-3c's figures for one W-3c print, asked before its page opens, once its options have
// been given: the window's totals run. nullopt: nothing is printed (`why` says why when it is
// not empty).
struct TW3CPage {
  int Year = 0;
  TW3CTotals Totals;
  TW3COptionsValues Options;
};
using TW3CPageSource = std::function<std::optional<TW3CPage>(fvform::TFormWindow&, QString& why)>;
// The source the W-2c module installs (the window's W-3c options dialog and totals); empty:
// the W-3c is totalled from the window's table with the options of the client's TW3C row.
void SetW3CPageSource(TW3CPageSource source);
// The W-3c options of the active client's TW3C row (defaults when it has none) and the state
// label of the reporting state: the state, "/" and the client's state id for it (empty with no
// state).
TW3COptionsValues W3COptionsOfActiveClient(const QString& reportingState);
// Draws the W-3c page from template `id` on the open page: 7.5 by 10 inches, half an inch from
// the paper's top and left edges (the right and bottom edges kept within the printable area).
void DrawW3CPage(fvprint::TPageTarget& target, fvprint::ITemplateStore& store, const QString& id,
                 const TW3CPage& page, const TW2CEmployer& employer, bool suppressDashes);
// The W-3c figures from the window's table: the returns marked for the W-3c (none void), the
// year of the current return, the options of the client's TW3C row and the reporting state.
std::optional<TW3CPage> W3CPageOfTable(fvform::TFormWindow& w, const QString& reportingState,
                                       QString& why);
