// The identity of a new return: its Bulk TIN control number (`BulkTinId`) and its record GUID
// (`RGuid`). Every path that creates returns from other returns (the window's insert, the copy
// of another client's returns, the restore of a backup) takes them from here, so that two
// returns of one table never share either of them.
//
// What it must never do: keep a copied or restored value of these fields, or draw a Bulk TIN id
// from any source but the one of the form windows (checked against the table's index).
#pragma once

#include <QString>
#include <memory>

namespace fvdb {
class Table;
}

namespace fvform {

// Gives the row being inserted or edited in `table` a new `BulkTinId` (when the table has the
// field) and a new `RGuid` (likewise). Returns the new RGuid (empty when the table has none).
QString AssignNewReturnIdentity(fvdb::Table& table);

// While it lives, the Bulk TIN ids of new returns in `table` are tested against the ids its
// returns hold, read once in one statement, with every id the batch gives out added to them,
// instead of a look-up per return: for runs that write many returns at once in one
// transaction (imports), where a look-up per return would be a wait on a database server. The
// draw is the same as without it. Batches do not nest per table.
class TReturnIdentityBatch {
 public:
  explicit TReturnIdentityBatch(fvdb::Table& table);
  ~TReturnIdentityBatch();
  TReturnIdentityBatch(const TReturnIdentityBatch&) = delete;
  TReturnIdentityBatch& operator=(const TReturnIdentityBatch&) = delete;

  // Whether the batch tests the ids itself (the table has a BulkTinId column).
  bool active() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> d;
};

}  // namespace fvform
