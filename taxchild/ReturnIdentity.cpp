// The identity of a new return. See ReturnIdentity.h.
#include "taxchild/ReturnIdentity.h"

#include "core/GuidGen.h"
#include "platform/db/Table.h"
#include "taxchild/FormWindow.h"

namespace fvform {

QString AssignNewReturnIdentity(fvdb::Table& table) {
  if (fvdb::Field* bulk = table.findField(QStringLiteral("BulkTinId")))
    bulk->setAsInteger(NewBulkTinId(table));
  fvdb::Field* rguid = table.findField(QStringLiteral("RGuid"));
  if (!rguid) return {};
  TGUID guid;
  GenerateGuid(guid);
  const QString text = GuidToHex32(guid);
  rguid->setAsString(text);
  return text;
}

}  // namespace fvform
