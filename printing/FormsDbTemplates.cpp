// Form templates in the forms database (see FormsDbTemplates.h).
#include "printing/FormsDbTemplates.h"

#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"

namespace fvprint {

std::optional<QByteArray> TFormsDbTemplateStore::LoadFormImage(const QString& id) {
  if (!FVDM) return std::nullopt;
  QByteArray bytes;
  FVDM->LoadFormImage(id, bytes);
  if (bytes.isEmpty()) return std::nullopt;
  return bytes;
}

int InstallTemplates(fvdb::Table& forms, const QHash<QString, QByteArray>& templates) {
  forms.setIndexName("IX_FORMID");
  int written = 0;
  for (auto it = templates.constBegin(); it != templates.constEnd(); ++it) {
    if (forms.findKey({it.key()})) {
      forms.edit();
    } else {
      forms.append();
      forms.fieldByName("FORMID").setAsString(it.key());
    }
    forms.fieldByName("EMF").setValue(it.value());
    forms.post();
    ++written;
  }
  return written;
}

}  // namespace fvprint
