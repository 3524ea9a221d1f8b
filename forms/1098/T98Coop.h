// The cooperative-housing rules of Form 1098: a cooperative (a client with total shares above
// zero) issues one 1098 per shareholder and apportions its yearly totals over them by shares,
// days of occupancy and the part of the maintenance paid. Here are the pure rules: the
// reporting year's bounds, the days occupied, a shareholder's share ratio and apportioned
// amount, the ownership line and the composed lines of box 5.
//
// What it must never do: read a table or a window; every value comes in as an argument.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/db/Values.h"

namespace t98 {

// January 1 and December 31 of the reporting year, and the days between them (365 for 2015).
QDate YearStart();
QDate YearEnd();
int DaysInYear();

// Days from `from` to `to`, both counted; 0 for a void return. A missing date counts as day 0
// of the date scale.
int DaysOccupied(const QDate& from, const QDate& to, bool isVoid);

// The shareholder's part of the cooperative's yearly totals: shares / cooperative's shares x
// days / days in the year x percentage / 100; 0 when the cooperative has no shares.
double ShareRatio(double shares, double coopShares, double days, double percentage);

// ratio x total rounded to the cent, halves to the even cent.
fvdb::Currency Apportioned(double ratio, fvdb::Currency total);

// A shareholder's equivalent shares for the totals: days / days in the year x shares x
// percentage / 100 (not divided by the cooperative's shares).
double EquivalentShares(double days, double shares, double percentage);

// The ownership line of box 5: apartment, "MMDDYY-MMDDYY" and shares x percentage / 100 in
// the shortest decimal form ("4B 010115-123115 100"). Empty unless the client prints it, the
// client and the return hold shares and the apartment is not blank.
QString OwnershipLine(bool printOwnership, double coopShares, double shares,
                      const QString& apartment, const QDate& from, const QDate& to,
                      double percentage);

// The box 5 lines in print order: the typed descriptions that are not blank (trimmed, no
// gaps), then into the next free line each of "R/E TAXES", "AMORTIZATION" and "CAPITAL FUND"
// with its amount when it is not zero, then the ownership line when there is one. The list
// holds at least four lines (blank ones at the end); the copies print the first four only.
QStringList Box5Lines(const QStringList& descriptions, fvdb::Currency reTax,
                      fvdb::Currency amortization, fvdb::Currency capitalReserve,
                      const QString& ownership);

// The box 5 lines every printing path carries: the form-image templates and the laser
// overlays print four, but the dot-matrix form, the laser form on pre-printed stock and the
// form-image text body print two (one beside the mortgage insurance line).
int Box5LinesPrinted(bool withMIP);
// The non-blank lines of Box5Lines that some copy leaves out (empty when all of them print).
QStringList Box5Overflow(const QStringList& lines, bool withMIP);

// "MIP " and the mortgage insurance premiums in the money format, when they are above zero.
QString MIPText(fvdb::Currency insurance);

// The mortgage insurance premiums a roll forward finds in a first description line reading
// "MIP " and an amount ("MIP $1,234.56"); zero for any other line.
fvdb::Currency MIPAmountOf(const QString& description);

}  // namespace t98
