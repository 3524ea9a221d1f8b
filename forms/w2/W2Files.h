// The W-2 tables of the files in and out of the window (File > Import > "Roll Forward Prior
// Year...", "Another Client's W-2s...", File > "Export...", "Print and Mail...", "Backup...",
// "Restore..."): what the roll forward carries into the new year and the rules that are the
// W-2's own (the SSN-applied-for mark only for an employee still without an SSN, box 14 texts
// of a new year only when they begin "DE " or "DS ", box 12 pairs only with a code of this
// year's list), the export's chosen and offered fields and the print-and-mail fields. The
// text import is the W-2's own (W2Import.h); the backup holds every stored column.
//
// What it must never do: carry an amount into a return initialised for a new calendar year.
#pragma once

#include <QString>

#include "taxchild/FormFileTables.h"

const fvfiles::TFormFileTables& W2FileTables();

// A box 14 text a new year keeps: it begins with "DE " or "DS ".
bool IsCarriedBox14Text(const QString& text);
