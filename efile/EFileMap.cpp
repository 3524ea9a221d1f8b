// The registry of the forms' e-file maps. See EFileMap.h.
#include "efile/EFileMap.h"

#include <QHash>

namespace fvefile {

namespace efile_map_detail {
QHash<QString, TEFileMap>& Maps() {
  static QHash<QString, TEFileMap> maps;
  return maps;
}
}  // namespace efile_map_detail

void RegisterEFileMap(const TEFileMap& map) {
  efile_map_detail::Maps().insert(map.FormName.toUpper(), map);
}

const TEFileMap* EFileMapOf(const QString& formName) {
  const auto& maps = efile_map_detail::Maps();
  const auto it = maps.constFind(formName.toUpper());
  return it == maps.constEnd() ? nullptr : &it.value();
}

}  // namespace fvefile
