// Templates from the shipped layout sources (see BuiltInTemplates.h).
#include "printing/BuiltInTemplates.h"

#include "printing/LayoutSource.h"

namespace fvprint {

// Serializes the shipped layouts into one table on the first call and hands that table out from
// then on; the store answers each lookup from it.
QHash<QString, QByteArray> BuiltInTemplates() {
  // If a layout throws here, the static stays unset and the next call builds again.
  static const QHash<QString, QByteArray> built = [] {
    QHash<QString, QByteArray> out;
    const LayoutSet& set = ShippedLayouts();
    for (auto it = set.Templates.constBegin(); it != set.Templates.constEnd(); ++it)
      out.insert(it.key(), it->Serialize());
    return out;
  }();
  return built;
}

std::optional<QByteArray> TBuiltInTemplateStore::LoadFormImage(const QString& id) {
  const auto all = BuiltInTemplates();
  auto it = all.constFind(id);
  if (it == all.constEnd()) return std::nullopt;
  return *it;
}

}  // namespace fvprint
