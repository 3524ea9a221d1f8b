// Layout sources of the printed forms: the JSON files in printing/templates/ that describe each
// form picture once and expand into every template id and laser overlay built from it.
//
// A source holds named parts (groups of boxes, rules, texts and check boxes in inches) that any
// template or other part of any source may use at an offset, with "{NAME}" variables filled by
// the user, so the box grid shared by the copies of a form and the payer/recipient block shared
// by the forms are written once and the copies differ only by their captions and markings.
// A source may also name overlays: full pages of the laser path, each composed of templates at
// given places. A source whose root has an "id" is one template (the older single-form format).
//
// Expansion is deterministic (the same sources give the same bytes) and strict: an unknown part,
// an unknown variable, a template id given twice or an element without a size stops it with
// ETemplateError naming the source and the element.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>

#include "printing/FormTemplate.h"

namespace fvprint {

struct LayoutSourceFile {
  QString Name;  // for messages ("misc.json")
  QByteArray Json;
};

// One template placed on an overlay page, in inches from the paper's top left (the template is
// scaled into the rectangle, as the form-image path does).
struct OverlayPlace {
  QString TemplateId;
  QRectF Inches;
};

// A laser overlay page: its code (the file "<code>.OVR"), its paper and its templates.
struct OverlayLayout {
  QString Code;
  bool Legal = false;
  // The page set-up of a 4-up copy (8 lines to the inch), so the driver's rows of a 4-up body
  // fall where the overlay's quarters are.
  bool FourUp = false;
  QList<OverlayPlace> Places;
};

struct LayoutSet {
  QMap<QString, FormTemplate> Templates;  // by id, sorted
  QMap<QString, OverlayLayout> Overlays;  // by code, sorted
};

// Expands every source; parts are shared across the sources. Throws ETemplateError.
LayoutSet ExpandLayouts(const QList<LayoutSourceFile>& sources);

// The layout sources shipped with the program (compiled in from printing/templates/*.json).
QList<LayoutSourceFile> ShippedLayoutSources();

// ExpandLayouts of the shipped sources, built once.
const LayoutSet& ShippedLayouts();

}  // namespace fvprint
