// The W-2c window's printing as its module takes it: the print layout (Print Forms, Print
// Forms for Selected Record, Control Report and Register Listing are the common window's runs
// over it) and, for the W-3c, the window's options dialog and totals run asked before its page.
#pragma once

#include <optional>

#include "forms/w2c/W2CPrint.h"
#include "taxchild/FormModule.h"

class TfvW2C;

// Gives the module the W-2c print layout and makes the W-3c ask the window (W2CW3CPage).
void AddW2CPrinting(fvform::TFormModule& module);
// The W-3c options dialog of a W-2c window with the reporting states of its returns: true when
// it ends with OK.
bool W2CAskW3COptions(TfvW2C& w);
// The W-3c page of a W-2c window once its options are given: its quiet totals run over the
// returns marked for the W-3c (a failure has shown its message: nullopt with the reason in
// `why`) and the options as the dialog holds them.
std::optional<TW3CPage> W2CW3CPage(TfvW2C& w, QString& why);
