// Form templates in the forms database: the store the print drivers read (table "Forms",
// FORMID -> EMF blob, through the data module) and the installer that writes the built-in
// templates into that table, replacing each id it carries and touching no other row.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include "printing/FormTemplate.h"

namespace fvdb {
class Table;
}

namespace fvprint {

// Reads through TFVDM::LoadFormImage; an id with no row (or an empty blob) is missing.
class TFormsDbTemplateStore : public ITemplateStore {
 public:
  std::optional<QByteArray> LoadFormImage(const QString& id) override;
};

// Writes the templates into an open "Forms" table (index IX_FORMID); returns the rows written.
int InstallTemplates(fvdb::Table& forms, const QHash<QString, QByteArray>& templates);

// Brings the forms database file up to the templates `shipped` with this program: the file is
// created when missing (protected by the installation's key); an id with no image, or whose
// image is one an earlier program shipped (its digest is kept in the table "ShippedForms"), is
// written; an image of the user's own under a shipped id stays, through restarts and new
// versions; other ids are left alone. The digest of every template shipped is kept. Returns the
// ids written.
int InstallShippedTemplates(const QString& formsDbFile, const QString& key,
                            const QHash<QString, QByteArray>& shipped);
// The same with the built-in templates.
int InstallBuiltInTemplates(const QString& formsDbFile, const QString& key);

// Start-up step of the program: the templates into the forms database of the program folder
// ("FORMS/2015/GDIFORMS.ABS") and the laser overlays beside it. Throws on a failed write.
// A stamp file beside them records the state the last install left (FormsDataState); while
// the program file, the key and every file of the folder are as the stamp says, the step
// does nothing (no templates generated, no database opened).
void InstallShippedFormsData(const QString& programFolder, const QString& key);

// The stamp file's name in the forms folder.
inline constexpr const char* kFormsDataStamp = "FORMSDATA.STAMP";

// What the stamp records: the program file and every file of the forms folder (but the stamp)
// by size, inode and times, and a keyed digest of the key (never the key itself).
QByteArray FormsDataState(const QString& formsFolder, const QString& programFile,
                          const QString& key);

}  // namespace fvprint
