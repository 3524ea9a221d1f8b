// Templates from the shipped layout sources (see BuiltInTemplates.h).
#include "printing/BuiltInTemplates.h"

#include <QDir>
#include <QFile>

namespace fvprint {

QHash<QString, QByteArray> BuiltInTemplates() {
  static const QHash<QString, QByteArray> built = [] {
    QHash<QString, QByteArray> out;
    const QDir dir(":/printing/templates");
    for (const QString& name : dir.entryList({"*.json"}, QDir::Files, QDir::Name)) {
      QFile f(dir.filePath(name));
      if (!f.open(QIODevice::ReadOnly)) throw ETemplateError("Cannot read layout " + name);
      const FormTemplate t = GenerateTemplate(f.readAll());
      if (out.contains(t.Id)) throw ETemplateError("Layout id " + t.Id + " appears twice");
      out.insert(t.Id, t.Serialize());
    }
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
