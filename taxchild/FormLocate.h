// The Locate dialog of the form windows: a search over a second cursor (the shadow table) on
// the window's own return table, with the columns of the form's description, a choice of the
// index to search by (the form's Order By indexes), a nearest-key search of what is typed, and
// the window's table kept on the return the dialog shows. Its "&Edit" button closes the dialog
// and leaves the chosen return in edit. The description's check-box columns (Void, Efile, 1096,
// Printed) are ticked in place and written to the return at once; every other column is
// read-only (a change is made in the window, with its checks), and a locked file's grid is
// wholly read-only. TFormWindow::muMainFileLocateClick (FormLocate.cpp) runs it.
//
// What it must never do: insert a return or change any column but those indicators, or build
// SQL from what is typed (the typed text is a key value of the engine's nearest-key search).
#pragma once

#include <QPair>
#include <QString>
#include <QVector>

#include "platform/ui/DbGrid.h"
#include "taxchild/FormDescription.h"

namespace fvdb {
class Table;
}

namespace fvform {

// The grid columns of the Locate dialog: every locate column of the description; only its
// check-box (indicator) columns can be changed.
QVector<fvui::DbGridColumn> LocateGridColumns(const TFormDescription& description);
// The "search by" choice: the description's Order By captions and their indexes.
QVector<QPair<QString, QString>> LocateSearchIndexes(const TFormDescription& description);
// The nearest-key search of typed text on the table's current index: a number for a numeric
// leading column, the text otherwise; empty text goes to the first return. False when the
// table has no return at or after the key (it then stands on the last one) or the text cannot
// be a key of that column.
bool LocateNearest(fvdb::Table& table, const QString& text);

}  // namespace fvform
