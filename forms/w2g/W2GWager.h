// The types of wager of Form W-2G (box 3): the nine entries of the window's list, each a name
// and its one-digit code, and the box 3 text made of the type's name and the wager amount.
//
// What it must never do: fail on a stored code that is not one of the nine (an import that does
// not check it may have stored one); such a return simply has no box 3 text.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/db/Values.h"

struct TWagerType {
  QString Name;
  QString Code;
};

// Horses 1 ... Other 9, in list order.
const QVector<TWagerType>& WagerTypes();
// The list entries as the window's combo holds them: the name, a tab and the code.
QStringList WagerListEntries();
// The nine codes (the last character of each entry).
QStringList WagerCodes();
// The name of a code; empty for a code that is not in the list.
QString WagerName(const QString& code);

// The wager amount as box 3 shows it: two decimals and thousands separators, no "$"; empty
// unless the amount is above zero.
QString WagerAmountText(fvdb::Currency amount);
// The box 3 text the window keeps (the calculated WagerDescription): the name, one blank and
// the amount text, cut to 15 characters. A code outside the list gives an empty text.
QString WagerDescription(const QString& code, fvdb::Currency amount);
// The box 3 text as printed: the same 15 characters at most, but never cut inside the amount:
// when the whole does not fit the name is shortened; an amount that is too long by itself
// loses its thousands separators first, and when it still does not fit it is printed alone.
QString PrintedWagerDescription(const QString& code, fvdb::Currency amount, int width = 15);
