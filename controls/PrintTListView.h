// Prints a report-style list (a QTreeWidget with columns) as a simple ruled table: a title
// centred on top, a grey header band with the column captions, one line per item, optional
// rules between rows and columns, and a frame around the table on every page. Column widths
// come from the widest text of each column; a table too wide for portrait paper is printed
// in landscape, and the printer's orientation is restored afterwards. The pages are laid out
// for the report engine and printed through it. The list is only read.
#pragma once

#include <QFont>
#include <QString>
#include <QVector>

#include "platform/report/ReportPage.h"

class QPrinter;
class QTreeWidget;

struct TListViewPrintOptions {
  QString title;            // empty: no title
  bool rowLines = true;     // a rule between consecutive rows
  bool columnLines = true;  // rules between columns
  int gapCharacters = 0;    // n: the column gap is the width of n + 1 letters "W"
  bool centreFirstColumn = false;
  QFont font = fvreport::reportFont(8);  // the printer canvas's font
};

// The pages for a printer of `dpi` dots per inch and a paper of `paperPortraitPt` points
// (portrait); `landscape` says whether the printer is already in landscape.
QVector<fvreport::ReportPage> LayoutListView(const QTreeWidget& list,
                                             const TListViewPrintOptions& options, int dpi,
                                             const QSizeF& paperPortraitPt, bool landscape);

// The device the layout measures in: M = 200 of its units is the margin (a third of an inch),
// whatever resolution the caller's printer object was made in (screen or high resolution), so
// every list prints with the same margin and turns landscape at the same width.
constexpr int kListViewDeviceDpi = 600;
// The pages PrintListView prints on this printer (its paper and orientation).
QVector<fvreport::ReportPage> LayoutListViewFor(const QPrinter& printer, const QTreeWidget& list,
                                                const TListViewPrintOptions& options);

// Prints the list on the printer as one document. False when nothing could be printed.
bool PrintListView(QPrinter& printer, const QString& title, const QTreeWidget& list, bool rowLines,
                   bool columnLines, int gapCharacters, bool centreFirstColumn,
                   const QFont& font = fvreport::reportFont(8));
