// The duplicate-key check that the client window and the form windows run before posting:
// does a row with these key values exist on an index of the table? It looks through a
// second cursor of its own, so the caller's table, position and pending edits stay as they
// are. Database errors reach the caller.
#pragma once

#include <QString>
#include <QVariantList>

namespace fvdb {
class Table;
}

namespace Vexmo {

// keyValues: the leading fields of the index (exact match). idText not empty: only the
// rows whose ID column equals it are searched.
bool KeyExists(const QVariantList& keyValues, const fvdb::Table& table, const QString& indexName,
               const QString& idText);

}  // namespace Vexmo
