// The W-2's print layout: so far its control report and register listing. Printing the forms
// themselves (W-2 copies and the W-3) on the three printer paths is not in this version: Print
// Forms says so and prints nothing.
#pragma once

#include "taxchild/FormPrint.h"

fvform::TFormPrintLayout W2PrintLayout();
