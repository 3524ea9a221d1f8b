// The W-2 window's e-file command (File > Electronic Reporting..., Ctrl+E, the toolbar's E-file
// button): the SSA wage file "W2REPORT", or one state's wage file, of the active client's W-2s.
// It checks the client and the returns to report, shows the W-2 e-file options dialog, hands
// the submitter (transmitter record), employer (client) and each reported employee's values
// to the wage file writer (TMagW2) in the window's order, and reports the file written. The
// amounts follow the client's tax jurisdiction (Puerto Rico, the territories).
//
// What it must never do: change a W-2 (the e-file indicator is only read), leave the window
// detached or the cursor busy after an error, or touch the wage file before the whole run
// succeeded.
#pragma once

#include <QString>

#include "platform/db/Values.h"

class TfvW2;

// 1 or 0 for the jurisdiction code `taxCode` (the client's MMREFTaxCode): with an empty `code`,
// 0 for "G", "N", "P", "S" and "V"; with a one-letter `code`, 0 when the jurisdiction is it.
int W2JurisdictionMultiplier(const QString& taxCode, const QString& code);

void W2EFileRun(TfvW2& w);
