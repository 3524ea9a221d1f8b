// The columns of a return table that a pass over its returns reads through a form's e-file map
// (the e-file run, the checks of what the file cannot carry): each found by name once for the
// pass; a name the table lacks is remembered as missing, not searched for again at every return.
// The names a map passes are mostly the same strings every return (literals, the map's own),
// so a name is first looked for where its characters were last seen (compared, as the place
// may hold another name by then) and only then by its text.
//
// What it must never do: outlive the table, or find a column by a name typed by a user.
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <cstring>

#include "efile/EFileMap.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace fvefile {

class TRunColumns {
 public:
  explicit TRunColumns(const fvdb::Table& table) : table_(table) {}
  const fvdb::Field* Find(const QString& column) {
    const QChar* chars = column.constData();
    const qsizetype size = column.size();
    Seen& seen = seen_[(reinterpret_cast<quintptr>(chars) >> 3) & (kSeen - 1)];
    if (seen.chars == chars && seen.size == size &&
        std::memcmp(seen.name.constData(), chars, size_t(size) * sizeof(QChar)) == 0)
      return seen.field;
    auto it = known_.constFind(column);
    if (it == known_.constEnd()) it = known_.insert(column, table_.findField(column));
    seen = {chars, size, it.key(), *it};
    return *it;
  }
  // A column of the table's current row, as the map's getters read it (null when the table
  // lacks it).
  TColumnGetter Getter() {
    return [this](const QString& column) -> QVariant {
      const fvdb::Field* f = Find(column);
      return f ? f->valueOrNull() : QVariant();
    };
  }

 private:
  struct Seen {
    const QChar* chars = nullptr;
    qsizetype size = -1;
    QString name;  // the name as known_ holds it
    const fvdb::Field* field = nullptr;
  };
  static constexpr quintptr kSeen = 256;
  const fvdb::Table& table_;
  QHash<QString, const fvdb::Field*> known_;
  std::array<Seen, kSeen> seen_;
};

}  // namespace fvefile
