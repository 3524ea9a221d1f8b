// The forms database "GDIFORMS.ABS": one table "Forms" holding each form image (our own
// template format) under its form id. The data module only reads it; the template builder
// writes it with the installation's key when it builds the images.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

namespace fvdm {

// Table "Forms": `FormID` String(10), `EMF` (image bytes); index `IX_FORMID` on FormID.
const fvdb::TableDef& FormsTableDef();
void CreateFormsTable(fvdb::Database& db);
// Stores (adds or replaces) the image of one form; the table is created when missing.
void StoreFormImage(fvdb::Database& db, const QString& formId, const QByteArray& image);

}  // namespace fvdm
