// Pieces the control reports of the information-return forms share: the compacted address
// block of a return, the "Sorted by ..." subtitle of the index in use, a return's stored amount
// and a column of the report's layout; and the run of a window's report or register.
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/report/Report.h"

namespace fvdb {
class Dataset;
}
class TrptRegister;

namespace fvform {
class TFormWindow;

// Runs a report over the window's table: `slot` holds it while it exists; the pages are made in
// one walk of the table as it stands, then the window goes back to `mark` (the return the user
// stood on, taken before any filter of the run; refreshed when that return is gone); then the
// pages print at once (the report freed) or show in the preview (the report freed with it). The
// window is held still from the walk until the printout ends or the preview closes (Printing,
// the main toolbar off, its boxes detached and closed to typing), so the preview and the
// printout are the same pages and the table still holds what they show. A report that does not
// print when empty (TrptRegister::PrintIfEmpty) ends after an empty walk with nothing shown.
void RunWindowReport(TFormWindow& w, TrptRegister* report, bool printNow,
                     QPointer<TrptRegister>& slot, const QByteArray& mark);

}  // namespace fvform

// Lines 1 to 5 of the current return: Name1, Name2, Street (" # " and the apartment when there
// is one), Street2, and Street3 or the city line; each of positions 2 to 4 is looked at once
// and an empty one pulls the lines below it up. `trim` trims the four name and street lines.
QStringList ControlReportAddressLines(const fvdb::Dataset& t, bool trim);
// The subtitle of an index ("Sorted by Natural Order" ...); nameText for IX_NAME1; empty for
// an index without a text of its own.
QString ControlReportSubtitle(const QString& indexName, const QString& nameText);
// The lines 1 to 5 compaction alone (positions 2 to 4, each looked at once).
void CompactAddressLines(QStringList& lines);
// The stored amount (ten-thousandths) of a money column of the current return; 0 when the
// table has no such column.
qint64 ReturnAmount(const fvdb::Dataset& t, const char* field);
// An amount (ten-thousandths) in the money text of the reports: "$1,234.56", a negative one
// in parentheses ("($25.50)").
QString ReportMoneyText(qint64 stored);
// The same with its dollar sign blanked, as the detail lines print a field's money text
// (" 1,234.56", "( 25.50)").
QString ReportMoneyTextNoDollar(qint64 stored);
// A column of a control report's layout.
fvreport::ReportColumn ReportColumnOf(const QString& caption, qreal width,
                                      Qt::Alignment align = Qt::AlignLeft);
