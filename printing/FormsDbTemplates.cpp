// Form templates in the forms database (see FormsDbTemplates.h).
#include "printing/FormsDbTemplates.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QSaveFile>

#include "core/vexmo/PrivateFiles.h"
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
  Vexmo::MakePrivateFolder(QFileInfo(formsDbFile).path());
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

namespace forms_db_templates_detail {

// One line per file: name, size, inode and change and modification times to the nanosecond;
// a missing file says so.
QByteArray FileState(const QString& label, const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return label.toUtf8() + " missing\n";
  return label.toUtf8() + ' ' + QByteArray::number(qint64(st.st_size)) + ' ' +
         QByteArray::number(quint64(st.st_ino)) + ' ' +
         QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
         QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ' ' +
         QByteArray::number(qint64(st.st_ctim.tv_sec)) + '.' +
         QByteArray::number(qint64(st.st_ctim.tv_nsec)) + '\n';
}

}  // namespace forms_db_templates_detail

QByteArray FormsDataState(const QString& formsFolder, const QString& programFile,
                          const QString& key) {
  using forms_db_templates_detail::FileState;
  QByteArray state = "forms data 1\n";
  state += FileState(QStringLiteral("program ") + programFile, programFile);
  // The key only as a keyed digest, from which it cannot be read back.
  state += "key " +
           QMessageAuthenticationCode::hash("forms data", key.toUtf8(), QCryptographicHash::Sha256)
               .toHex() +
           '\n';
  QStringList files = QDir(formsFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  files.removeAll(QString::fromLatin1(kFormsDataStamp));
  for (const QString& name : files)
    state += FileState(QStringLiteral("file ") + name, QDir(formsFolder).filePath(name));
  return state;
}

void InstallShippedFormsData(const QString& programFolder, const QString& key) {
  const QString forms = QDir(programFolder).filePath(QStringLiteral("FORMS/2015"));
  const QString stampFile = QDir(forms).filePath(QString::fromLatin1(kFormsDataStamp));
  const QString program = QCoreApplication::applicationFilePath();
  {
    QFile stamp(stampFile);
    if (stamp.open(QIODevice::ReadOnly) && stamp.readAll() == FormsDataState(forms, program, key))
      return;  // nothing has changed since this program installed them
  }
  QFile::remove(stampFile);
  InstallBuiltInTemplates(QDir(forms).filePath(QStringLiteral("GDIFORMS.ABS")), key);
  InstallOverlayFiles(forms);
  // The stamp is only a shortcut: when it cannot be written, the next start checks everything.
  QSaveFile stamp(stampFile);
  if (stamp.open(QIODevice::WriteOnly)) {
    stamp.write(FormsDataState(forms, program, key));
    stamp.commit();
  }
}

}  // namespace fvprint
