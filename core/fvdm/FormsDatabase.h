// The forms database "GDIFORMS.ABS": the table "Forms" holding each form image (our own
// template format) under its form id, and the record of the images the program shipped. The data module only reads it; the template builder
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

// Table "ShippedForms": `FormID` String(10), `Digest` String(64) (SHA-256, hex) of each image
// the program ever shipped under that id, so that a user's own image is told from an earlier
// shipped one; index `IX_SHIPPED` on both.
void CreateShippedFormsTable(fvdb::Database& db);
void RecordShippedForm(fvdb::Database& db, const QString& formId, const QString& digest);

}  // namespace fvdm
