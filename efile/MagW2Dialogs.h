// The windows the wage file writer asks through its callbacks: the existing-file dialog of an
// SSA "W2REPORT" (TfrmAppend with the employer columns: append, cancel, or in manage mode
// delete an employer), and the Maryland MW508 and Idaho reconciliation dialogs whose answers
// fill those states' RV records.
#pragma once

#include "efile/MagW2.h"

TMagW2Base::ExistingHandler W2ExistingFileHandler();
std::function<bool(TMW508Figures&)> W2MarylandHandler();
std::function<bool(TIdahoFigures&)> W2IdahoHandler();
