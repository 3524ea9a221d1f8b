// The W-3 transmittal on the three print paths: its figures (the non-void returns marked for
// the W-3, over the whole table whatever the print range or filter), the dot-matrix page (with
// its alignment figures), the PCL laser page, and on form images the page drawn from the W-3
// templates with their codes, or the values on the pre-printed W-3 at the summary offsets.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "taxchild/FormPrint.h"

namespace fvform {
class TFormWindow;
}
namespace fvprint {
class TGenericPrinter;
class TLaserPrinter;
class TPageTarget;
class ITemplateStore;
}  // namespace fvprint

// What a W-3 page prints besides the client's columns.
struct TW3Figures {
  qint64 Count = 0;
  // Boxes 1 to 8, 10, 11, 12a, 16 to 19 by their box name ("1" .. "8", "10", "11", "12a",
  // "16" .. "19").
  QHash<QString, double> Box;
  QString State, StateId;
};

// The figures of the W-2 window's table (nothing counted when the window is not a W-2 one).
TW3Figures W3FiguresOf(fvform::TFormWindow& w);
// The alignment figures: 99,999,999.99 in every box, 9,999,999 forms, state "XX" and fifteen
// "X" as its ID.
TW3Figures W3AlignmentFigures();

// The items of the pages (the client is the context's; the figures are copied in).
QVector<fvform::TPrintItem> W3DotItems(const TW3Figures& f);     // lines from 0
QVector<fvform::TPrintItem> W3LaserItems(const TW3Figures& f);   // rows of the page
QVector<fvform::TPrintItem> W3PreprintedItems(const TW3Figures& f);  // lines of the grid
// The codes of the W-3 templates.
QHash<QString, QString> W3Tokens(const fvform::TPrintContext& c, const TW3Figures& f,
                                 bool suppressZero);

// The transmittal hooks of the W-2 print layout.
void W3DotTransmittal(fvform::TFormWindow& w, fvprint::TGenericPrinter& printer, bool alignment);
void W3LaserTransmittal(fvform::TFormWindow& w, fvprint::TLaserPrinter& printer);
void W3GdiTransmittal(fvform::TFormWindow& w, fvprint::TPageTarget& target,
                      fvprint::ITemplateStore& store, const QStringList& templates,
                      const fvform::TPrintRequest& q, float rowOffset, float colOffset);
