// Printing preferences copied from and into the main window's settings (see PrintPreferences.h).
#include "printing/PrintPreferences.h"

#include "printing/Nudge.h"
#include "printing/PrintGrid.h"
#include "shell/Main.h"

namespace fvprint {

namespace {

// Copies printing preferences between the main window's settings and a plain struct, or a store
// installed in the window's place. Reading corrects out-of-range values whichever source they came
// from. The store is one object shared by all callers, and its Read and Save members are tested
// separately, so a store with just one of them leaves the other direction to the main window.
TPrintPreferenceStore& PrefsStore() {
  static TPrintPreferenceStore store;
  return store;
}

TPrintPreferences FromMain() {
  TPrintPreferences p;
  if (!fvMain) return p;
  const TfvSettings& s = fvMain->Settings();
  p.TruncateSSN = s.TruncateSSN;
  p.SSAApproved = s.SSAApproved;
  p.SuppressZero = s.SuppressZero;
  p.TimeDelay = s.TimeDelay;
  p.AdjustClipping = s.AdjustClipping;
  p.NewJobPerPage = s.NewJobPerPage;
  p.BatchSize = s.BatchSize;
  p.VReg = s.VReg;
  p.OHOffset = s.OHOffset;
  p.OVOffset = s.OVOffset;
  p.AutoRelease = s.AutoRelease;
  p.PdfOutputFolder = s.PdfOutputFolder;
  return p;
}

void ToMain(const TPrintPreferences& p) {
  if (!fvMain) return;
  TfvSettings& s = fvMain->Settings();
  // Five fields go back; a change to the others, such as BatchSize or VReg, is not kept.
  s.TruncateSSN = p.TruncateSSN;
  s.SSAApproved = p.SSAApproved;
  s.TimeDelay = p.TimeDelay;
  s.OHOffset = p.OHOffset;
  s.OVOffset = p.OVOffset;
  fvMain->SaveSettings(QStringLiteral("Desktop"));
}

}  // namespace

TPrintPreferences ReadPrintPreferences() {
  TPrintPreferences p = PrefsStore().Read ? PrefsStore().Read() : FromMain();
  // Out of range falls back to none and is not clamped: 80 reads as 0, 75 stays.
  if (p.VReg < 0 || p.VReg > 75) p.VReg = 0;
  p.OHOffset = ValidNudgeSteps(p.OHOffset);
  p.OVOffset = ValidNudgeSteps(p.OVOffset);
  if (p.BatchSize < 1) p.BatchSize = 1;
  return p;
}

QString ConfiguredPrinterName(TPrinterRole role) {
  if (!fvMain) return {};
  const TfvSettings& s = fvMain->Settings();
  const QChar kind = PrinterKind(s.ConfigLGD);
  const bool form = role == TPrinterRole::Form;
  // PrinterKind gives L, D or G, so an unknown setting takes the last branch: "X" with the Report
  // role reads pkGDIReport.
  const int which = kind == QLatin1Char('L')   ? (form ? pkLaserForm : pkLaserReport)
                    : kind == QLatin1Char('D') ? (form ? pkDotForm : pkDotReport)
                                               : (form ? pkGDIForm : pkGDIReport);
  return s.Printers[which].trimmed();
}

void SavePrintPreferences(const TPrintPreferences& prefs) {
  if (PrefsStore().Save)
    PrefsStore().Save(prefs);
  else
    ToMain(prefs);
}

void SetPrintPreferenceStore(TPrintPreferenceStore store) { PrefsStore() = std::move(store); }

}  // namespace fvprint
