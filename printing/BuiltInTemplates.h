// The form templates generated from the layout sources shipped with the program
// (printing/templates/*.json, compiled into the library). Installing them into the forms
// database replaces the stored template of each id; nothing else in that table is touched.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include "printing/FormTemplate.h"

namespace fvprint {

// Template id -> serialized template, for every layout source. Throws ETemplateError when a
// layout source is malformed or names an id twice.
QHash<QString, QByteArray> BuiltInTemplates();

// A store over the built-in templates (screen previews, tests, a forms database being built).
class TBuiltInTemplateStore : public ITemplateStore {
 public:
  std::optional<QByteArray> LoadFormImage(const QString& id) override;
};

}  // namespace fvprint
