// The W-2c window's e-file command (File > Electronic Reporting..., Ctrl+E, the toolbar's E-file
// button): the SSA wage correction file "W2REPORT" (EFW2C) of the active client's W-2c returns.
// It checks the client and the returns to report, shows the W-2c e-file options dialog, hands
// the submitter (transmitter record), employer (client) and each reported correction's values
// to the correction file writer (TMagW2C) in the window's order, and reports the file written,
// with how many corrections the state exclusions and the foreign box left out. The amounts
// follow the client's tax jurisdiction (Puerto Rico, the territories); a box-12 code's amount
// is that of the last of the four slots that carries the code.
//
// What it must never do: change a W-2c (the e-file indicator is only read), leave the window
// detached or the cursor busy after an error, or touch the file before the whole run
// succeeded.
#pragma once

#include <QString>

namespace fvform {
class TFormWindow;
}

// 1 or 0 for the jurisdiction code `taxCode` (the client's MMREFTaxCode): with an empty `code`,
// 0 for "G", "N", "P", "S" and "V"; with a one-letter `code`, 0 when the jurisdiction is it.
int W2CTaxCodeFactor(const QString& taxCode, const QString& code);

void W2CEFileRun(fvform::TFormWindow& w);
