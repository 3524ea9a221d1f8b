// The identity of a new return: its Bulk TIN control number (`BulkTinId`) and its record GUID
// (`RGuid`). Every path that creates returns from other returns (the window's insert, the copy
// of another client's returns, the restore of a backup) takes them from here, so that two
// returns of one table never share either of them.
//
// What it must never do: keep a copied or restored value of these fields, or draw a Bulk TIN id
// from any source but the one of the form windows (checked against the table's index).
#pragma once

#include <QString>

namespace fvdb {
class Table;
}

namespace fvform {

// Gives the row being inserted or edited in `table` a new `BulkTinId` (when the table has the
// field) and a new `RGuid` (likewise). Returns the new RGuid (empty when the table has none).
QString AssignNewReturnIdentity(fvdb::Table& table);

}  // namespace fvform
