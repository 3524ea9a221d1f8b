// The registry of the forms' e-file maps and the helpers the maps are written with. See
// EFileMap.h.
#include "efile/EFileMap.h"

#include <QHash>

#include "efile/MagBase.h"

namespace fvefile {

namespace efile_map_detail {
// The static sits inside a function so that it is built on first use, whatever the order in which
// registrations run at start-up.
QHash<QString, TEFileMap>& Maps() {
  static QHash<QString, TEFileMap> maps;
  return maps;
}

fvdb::Currency MoneyOf(const QVariant& v) {
  if (!v.isValid()) return fvdb::Currency();  // a null amount
  if (v.metaType() == QMetaType::fromType<fvdb::Currency>()) return v.value<fvdb::Currency>();
  // Text that is not a number converts to 0, and a double that Currency cannot hold also ends as
  // zero.
  return fvdb::Currency::fromDouble(v.toDouble()).value_or(fvdb::Currency());
}
}  // namespace efile_map_detail

void RegisterEFileMap(const TEFileMap& map) {
  efile_map_detail::Maps().insert(map.FormName.toUpper(), map);
}

// Upper-cased as in registration, so "1099-misc" finds "1099-MISC".
const TEFileMap* EFileMapOf(const QString& formName) {
  const auto& maps = efile_map_detail::Maps();
  const auto it = maps.constFind(formName.toUpper());
  return it == maps.constEnd() ? nullptr : &it.value();
}

// Names past the sixteenth are ignored and missing ones leave their slots unused: {"A", "", "B"}
// fills slots 0 and 2.
std::array<TEFileSlot, 16> ColumnSlots(const QStringList& columns) {
  std::array<TEFileSlot, 16> slotColumns;
  for (int i = 0; i < 16 && i < columns.size(); ++i) slotColumns[i].Column = columns[i];
  return slotColumns;
}

QString TwoStateTrailer(const TColumnGetter& row, const TEFilePayer& payer,
                        const QStringList& incomeColumns) {
  static const QString kStates[2] = {QStringLiteral("State1"), QStringLiteral("State2")};
  static const QString kNumbers[2] = {QStringLiteral("PayerState1Number"),
                                      QStringLiteral("PayerState2Number")};
  for (int box = 0; box < 2; ++box) {
    std::optional<fvdb::Currency> income;
    // A box without an income column passes no amount at all, which differs from a null column,
    // passed as zero. With one column listed, only State1 carries an amount.
    if (box < incomeColumns.size()) income = efile_map_detail::MoneyOf(row(incomeColumns[box]));
    const QString trailer = fire::StateTrailer(row(kStates[box]).toString(),
                                               row(kNumbers[box]).toString(),
                                               payer.TINType, payer.TIN, income);
    if (!trailer.isEmpty()) return trailer;
  }
  return {};
}

}  // namespace fvefile
