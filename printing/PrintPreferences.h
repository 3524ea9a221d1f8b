// The printing preferences the print dialogs and the nudge window read and keep: truncated
// TINs, the batch delay, clipping, batching, vertical registration, the SSA-approved W-2 copy,
// the nudge steps, the laser auto-release and the PDF output folder. They live in the main
// window's settings; this module only copies them in and out, so the dialogs also work (with
// the defaults) where no main window exists. It never holds a password.
#pragma once

#include <QString>
#include <functional>

namespace fvprint {

struct TPrintPreferences {
  bool TruncateSSN = false;  // "Desktop"
  bool SSAApproved = true;   // "Desktop"
  bool SuppressZero = true;  // "Desktop"
  int TimeDelay = 10;        // "Printer": seconds between batches
  bool AdjustClipping = true;
  bool NewJobPerPage = false;
  int BatchSize = 1;
  int VReg = 0;                    // hundredths of an inch, 0..75
  int OHOffset = 0, OVOffset = 0;  // nudge steps of 1/32 inch, -16..16
  bool AutoRelease = true;
  QString PdfOutputFolder;  // empty: none configured
};

// The main window's values (the defaults above when there is no main window).
TPrintPreferences ReadPrintPreferences();
// Copies the values into the main window's settings and saves its "Desktop" group (which
// writes the printer preferences too). Does nothing without a main window.
void SavePrintPreferences(const TPrintPreferences& prefs);

// The printer a run starts on: the form printer or the report printer of the configured printer
// kind (ConfigLGD "L" laser, "D" dot matrix, else the form-image printer), as the preferences
// name it; empty when none is set (or there is no main window): the default printer.
enum class TPrinterRole { Form, Report };
QString ConfiguredPrinterName(TPrinterRole role);

// Where the preferences come from and go to; an empty member restores the main window.
// Tests install their own store.
struct TPrintPreferenceStore {
  std::function<TPrintPreferences()> Read;
  std::function<void(const TPrintPreferences&)> Save;
};
void SetPrintPreferenceStore(TPrintPreferenceStore store);

}  // namespace fvprint
