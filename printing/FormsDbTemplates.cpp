// Form templates in the forms database (see FormsDbTemplates.h).
#include "printing/FormsDbTemplates.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSet>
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

namespace {

QString TemplateDigest(const QByteArray& image) {
  return QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex());
}

}  // namespace

int InstallShippedTemplates(const QString& formsDbFile, const QString& key,
                            const QHash<QString, QByteArray>& shipped) {
  Vexmo::MakePrivateFolder(QFileInfo(formsDbFile).path());
  fvdb::Database db;
  db.setFileName(formsDbFile);
  db.setPassword(key);
  db.connect(/*createIfMissing=*/true);
  const bool hasTable = db.tableExists(QStringLiteral("Forms"));
  // What was shipped before, by form id; none kept yet (a forms database of a program that kept
  // no record): every page that differs is taken for an earlier shipped one, as that program did.
  const bool hasRecord = db.tableExists(QStringLiteral("ShippedForms"));
  if (!hasRecord) fvdm::CreateShippedFormsTable(db);
  QHash<QString, QSet<QString>> before;
  if (hasRecord)
    for (const fvdb::Row& r : db.select(QStringLiteral("SELECT FormID, Digest FROM {ShippedForms}")))
      before[r.value(0).toString().trimmed()].insert(r.value(1).toString().trimmed());
  QStringList ids = shipped.keys();
  ids.sort();
  int written = 0;
  db.startTransaction();
  try {
  for (const QString& id : ids) {
    const QByteArray image = shipped.value(id);
    const QString digest = TemplateDigest(image);
    std::optional<QByteArray> stored;
    if (hasTable) {
      const QVariant v = db.selectValue(QStringLiteral("SELECT EMF FROM {Forms} WHERE FormID = :id"),
                                        {{QStringLiteral("id"), id}});
      if (!v.isNull()) stored = v.toByteArray();
    }
    // A page of the user's own (one we never shipped under this id) stays.
    const bool replace = !stored || (*stored != image && (!hasRecord || before.value(id).contains(
                                                                            TemplateDigest(*stored))));
    if (replace) {
      fvdm::StoreFormImage(db, id, image);
      ++written;
    }
    if (!before.value(id).contains(digest)) fvdm::RecordShippedForm(db, id, digest);
  }
  db.commit();
  } catch (...) {
    db.rollback();
    throw;
  }
  db.disconnect();
  return written;
}

int InstallBuiltInTemplates(const QString& formsDbFile, const QString& key) {
  return InstallShippedTemplates(formsDbFile, key, BuiltInTemplates());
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
