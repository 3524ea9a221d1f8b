// Form templates in the forms database (see FormsDbTemplates.h).
#include "printing/FormsDbTemplates.h"

#include <QDir>
#include <QFileInfo>

#include "core/fvdm/FVDMod.h"
#include "core/fvdm/FormsDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "printing/BuiltInTemplates.h"
#include "printing/Overlays.h"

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

int InstallBuiltInTemplates(const QString& formsDbFile, const QString& key) {
  QDir().mkpath(QFileInfo(formsDbFile).path());
  fvdb::Database db;
  db.setFileName(formsDbFile);
  db.setPassword(key);
  db.connect(/*createIfMissing=*/true);
  const bool hasTable = db.tableExists(QStringLiteral("Forms"));
  const QHash<QString, QByteArray> builtIn = BuiltInTemplates();
  QStringList ids = builtIn.keys();
  ids.sort();
  int written = 0;
  for (const QString& id : ids) {
    if (hasTable && db.selectValue(QStringLiteral("SELECT EMF FROM {Forms} WHERE FormID = :id"),
                                   {{QStringLiteral("id"), id}})
                            .toByteArray() == builtIn.value(id))
      continue;
    fvdm::StoreFormImage(db, id, builtIn.value(id));
    ++written;
  }
  db.disconnect();
  return written;
}

void InstallShippedFormsData(const QString& programFolder, const QString& key) {
  const QString forms = QDir(programFolder).filePath(QStringLiteral("FORMS/2015"));
  InstallBuiltInTemplates(QDir(forms).filePath(QStringLiteral("GDIFORMS.ABS")), key);
  InstallOverlayFiles(forms);
}

}  // namespace fvprint
