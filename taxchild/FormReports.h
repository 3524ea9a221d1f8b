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
// Released, the window puts the cursor in the control named `focusAfter` (empty: its TIN edit).
void RunWindowReport(TFormWindow& w, TrptRegister* report, bool printNow,
                     QPointer<TrptRegister>& slot, const QByteArray& mark,
                     const QString& focusAfter = QString());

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
// A column of a control report placed as its layout gives it: from `left` inches after the left
// margin, `width` inches wide (its right-aligned texts end at left + width), every line of its
// caption underlined and aligned as `captionAlign` says (unset: as the column).
fvreport::ReportColumn ReportColumnAt(const QString& caption, qreal left, qreal width,
                                      Qt::Alignment align = Qt::AlignLeft,
                                      std::optional<Qt::Alignment> captionAlign = std::nullopt);
// The columns of a control report laid out in inches with two box columns: the marks, the name
// and address at 0.60, the TIN at 3.16 (`tinWidth` wide), then each box column's labels at
// `label` (`labelWidth` wide) and its amounts right-aligned to `right`; last, the box heading
// centred over both box columns. Columns 0 to 6, the heading 7.
struct TBoxColumnPlace {
  qreal label, labelWidth, right;
};
QVector<fvreport::ReportColumn> TwoBoxColumnLayout(qreal tinWidth, const TBoxColumnPlace& first,
                                                   const TBoxColumnPlace& second,
                                                   const QString& heading);
// A column whose caption stands on several lines ("\n" between them), each from the column's
// left edge, the last one underlined.
fvreport::ReportColumn StackedCaption(fvreport::ReportColumn column);
// A column of such a layout whose texts end `right` inches after the left margin (right-aligned,
// `width` inches wide), its caption underlined and ending there too.
fvreport::ReportColumn ReportColumnEndingAt(const QString& caption, qreal right, qreal width);
// A column whose caption (and texts) stand centred on `centre` inches, `width` inches wide.
fvreport::ReportColumn ReportColumnCentredOn(const QString& caption, qreal centre, qreal width);
// The lines of such a report: 0.18 inch apart, the headings in 10-point captions.
void UseInchLayout(fvreport::Report& report);
// The height factor of a line `inches` high in a report of that layout (a return's first line
// of 0.21 inch, say).
qreal InchLines(qreal inches);
// A blank line `inches` high in a report of that layout (between two returns).
fvreport::ReportLine SpacerInches(qreal inches);
// The silver-filled rule `inches` high across the page that closes a return's block.
fvreport::ReportLine SilverRuleInches(qreal inches);
