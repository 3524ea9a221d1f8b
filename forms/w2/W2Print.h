// The W-2's print layout: its control report and register listing, and the W-2 copies and the
// W-3 on the three print paths (W2Forms.h for where the W-2 values go, W3Print.h for the W-3).
// Copy A is either drawn from the SSA-approved templates, two forms a page with the second form
// of an odd last sheet printed blank, or printed as values on the pre-printed red form.
#pragma once

#include "taxchild/FormPrint.h"

fvform::TFormPrintLayout W2PrintLayout();
