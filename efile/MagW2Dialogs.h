// The windows the wage file writer asks through its callbacks: the existing-file dialog of an
// SSA "W2REPORT" (TfrmAppend with the employer columns: append, cancel, or in manage mode
// delete an employer), and the Maryland MW508 and Idaho reconciliation dialogs whose answers
// fill those states' RV records; the "Loading..." window of the scan before the existing-file
// dialog.
#pragma once

#include "efile/MagW2.h"

TMagW2Base::ExistingHandler W2ExistingFileHandler();
// The existing-file dialog of an SSA file (wage or correction file): the employer list with
// its sixth column's caption and the widths of the fifth and sixth columns.
TMagW2Base::ExistingHandler SsaExistingFileHandler(const QString& sixthCaption, int fifthWidth,
                                                   int sixthWidth);
// The "Loading..." window (TfrmFVWait) while an existing SSA file is scanned: shown at the
// scan's start, its bar following the records a few times a second, closed at the scan's end.
std::function<void(int done, int total)> W2ScanWaitHandler();
std::function<bool(TMW508Figures&)> W2MarylandHandler();
std::function<bool(TIdahoFigures&)> W2IdahoHandler();
