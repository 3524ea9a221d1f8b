// Page composition of the form-image path for 1099-MISC, 1099-K and 1099-LTC: where each
// template of a copy goes on the paper for one return (inches from the paper's top left,
// before the nudge), how many returns share a page, the dotted cut line of a two-template page
// and whether the copy needs legal paper (the three-template mailers of 1099-MISC and 1099-K
// end at 13.75 inches). Pure data; the window's driver converts to printer pixels.
#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace fvprint {

struct TemplatePlacement {
  QString Id;
  QRectF Inches;  // left, top, width, height
};

struct FormPageLayout {
  QList<TemplatePlacement> Places;
  bool Legal = false;
  double DottedLineY = -1;  // inches from the paper's top; negative when there is none
  int NextSlot = 0;         // the slot after this return (equal to FormSlots: a new page)
};

// Returns a page holds: 2 for 1099-MISC and 1099-K, 3 for 1099-LTC, 0 for other forms.
int FormSlots(const QString& formName);

// The places of one return's templates (one, two or three ids in page order) from `slot`.
// An unknown form or another number of templates gives no places.
FormPageLayout ComposeFormPage(const QString& formName, const QStringList& templates, int slot);

// Whether a copy with these templates prints on legal paper.
bool CopyNeedsLegalPaper(const QString& formName, const QStringList& templates);

}  // namespace fvprint
