// The checks every import applies to what it reads before anything is stored: a line (or a
// value going into a text field) must not hold a NUL or another control character, and a line
// must not be longer than any real import line can be. Such input is refused with a reason;
// the importer adds its line number and shows it as it shows other bad data.
//
// What it must never do: change the text it checks, or let a control character through (a NUL
// kept in a stored name prints and files as garbage and cannot be typed again).
#pragma once

#include <QString>
#include <QStringView>

namespace Vexmo {

// The longest line the text imports accept. A real line of the widest import (a client with
// its fifty state ids, every value quoted) is a few thousand characters.
constexpr qsizetype kMaxImportLineLength = 32768;

// A control character: the codes below 32, DEL and the C1 codes 128..159 (what the
// Windows-1252 codes without a character decode to).
bool IsControlChar(QChar c);

// The 0-based position of the first control character of the text that is not in `allowed`,
// or -1.
qsizetype FindControlChar(QStringView text, QStringView allowed = {});

// Why an import line is refused, empty when it is fine: "Control character #0 at position 17"
// (1-based position) or "Line longer than 32768 characters".
QString BadImportLineReason(QStringView line, qsizetype maxLength = kMaxImportLineLength);

// Why a value for the text field `field` is refused, empty when it is fine: "Control character
// #0 in Name1". A memo may hold line breaks and tabs.
QString BadImportValueReason(const QString& field, QStringView value, bool memo = false);

// A plain decimal amount of an import line: an optional sign ("-", and "+" where `plusAllowed`),
// then digits with at most one point and at least one digit ("12", "12.", "12.5", ".5").
// Checked by hand: every amount of every line of an import passes here.
bool IsPlainDecimal(QStringView text, bool plusAllowed = true);

}  // namespace Vexmo
