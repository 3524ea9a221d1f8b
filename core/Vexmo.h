// The helper unit every window calls: TIN formats and checks, message boxes and the
// ErrorAbort family, text, number and date helpers, name/address/telephone lines,
// printer information, file names, e-mail checks, the single-instance check, keyboard
// and focus helpers, and the Windows-1252 codec of files and records.
//
// Every routine lives in the namespace Vexmo, split by topic under core/vexmo/. Including
// this header brings them all into the including file's scope (as a unit's "uses" did),
// so callers write FormatTIN(...), ErrorAbort(...); a file that includes one topic header
// alone, or meets a clash, writes Vexmo::FormatTIN(...).
#pragma once

#include "core/vexmo/Cp1252.h"
#include "core/vexmo/Delphi.h"
#include "core/vexmo/Files.h"
#include "core/vexmo/KeyExists.h"
#include "core/vexmo/Keyboard.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Money.h"
#include "core/vexmo/Printers.h"
#include "core/vexmo/ResStrings.h"
#include "core/vexmo/SingleInstance.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"

using namespace Vexmo;  // NOLINT: the unit's routines are the program's common vocabulary
