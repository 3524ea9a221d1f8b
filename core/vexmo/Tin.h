// Taxpayer identification numbers: the one place that turns a stored TIN (nine digits, no
// dashes, beside its type "SSN", "EIN" or "N/A") into its shown and printed forms and
// judges whether it can be valid. Windows, reports, print routines and e-file writers all
// call these; none keeps a formatting rule of its own. All are pure functions.
#pragma once

#include <QString>

namespace Vexmo {

// "12-3456789" for "EIN", "123-45-6789" for "SSN" (the TIN padded to nine digits first),
// empty for "N/A", the TIN as passed for an unknown type, a blank TIN or suppressDashes.
QString FormatTIN(const QString& tinType, const QString& tin, bool suppressDashes);
// The truncated TIN of recipient copies: "XXX-XX-1234", "XX-XXX-1234".
QString MaskTIN(const QString& tinType, const QString& tin);
// Wage statements: the formatted TIN, else "APPLIED FOR" or "000-00-0000" unless third-party
// sick pay; suppressDashes gives the TIN as passed.
QString FormatTINOrPlaceholder(const QString& tinType, const QString& tin, bool thirdPartySickPay,
                               bool appliedFor, bool suppressDashes);
// True for one to eight characters, nine equal digits or a non-digit among the first nine.
// The empty TIN is not refused here.
bool IsInvalidTIN(const QString& tin);

}  // namespace Vexmo
