// The built-in templates in the forms database: installed into the program's forms database
// with the installation's key, read back by the print code through the data module, refreshed
// only where they differ, and a missing id stops with the error naming it.
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <functional>
#include <QFile>

#include "core/fvdm/FormsDatabase.h"
#include "printing/BuiltInTemplates.h"
#include "printing/FormsDbTemplates.h"
#include "printing/Overlays.h"
#include "tests/core/fvdm_fixture.h"

using namespace fvprint;

namespace {

std::optional<QByteArray> ReadOverlay(const QString& folder, const QString& name) {
  QFile f(folder + "/" + name + ".OVR");
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll();
}

class FormsDbTemplatesTest : public fvdmtest::DataModuleTest {
 protected:
  QString formsFile() const { return dir.file("FORMS/2015/GDIFORMS.ABS"); }
  void WithFormsDb(const std::function<void(fvdb::Database&)>& use) const {
    QDir().mkpath(dir.file("FORMS/2015"));
    fvdb::Database db;
    db.setFileName(formsFile());
    db.setPassword(key);
    db.connect(true);
    use(db);
    db.disconnect();
  }
  // Stores images as a user (or another program) does, straight into the forms database.
  void StoreImages(const QList<QPair<QString, QByteArray>>& images) const {
    WithFormsDb([&](fvdb::Database& db) {
      for (const auto& [id, image] : images) fvdm::StoreFormImage(db, id, image);
    });
  }
  QByteArray Image(const QString& id) const {
    QByteArray image;
    WithFormsDb([&](fvdb::Database& db) {
      image = db.selectValue("SELECT EMF FROM {Forms} WHERE FormID = :id", {{"id", id}})
                  .toByteArray();
    });
    return image;
  }
};

TEST_F(FormsDbTemplatesTest, InstalledTemplatesAreReadThroughTheDataModule) {
  InstallShippedFormsData(dir.path(), key);
  EXPECT_TRUE(QFile::exists(dir.file("FORMS/2015/MISB.OVR")));
  EXPECT_TRUE(QFile::exists(dir.file("FORMS/2015/LTCBI.OVR")));
  Open();
  TFormsDbTemplateStore store;
  const QHash<QString, QByteArray> builtIn = BuiltInTemplates();
  for (const char* id : {"MISB", "KB", "LTRPSEALI", "1096", "B21", "F4804", "F4419I"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(store.LoadFormImage(id), builtIn.value(id));
    EXPECT_EQ(LoadTemplate(store, id).Id, id);
  }
  script.verify();
}

TEST_F(FormsDbTemplatesTest, InstallingAgainWritesOnlyWhatDiffers) {
  EXPECT_EQ(InstallBuiltInTemplates(formsFile(), key), BuiltInTemplates().size());
  EXPECT_EQ(InstallBuiltInTemplates(formsFile(), key), 0);
  StoreImages({{"ZZ9OTHER", "a template of another form"}});
  EXPECT_EQ(InstallBuiltInTemplates(formsFile(), key), 0);
  Open();
  TFormsDbTemplateStore store;
  EXPECT_EQ(store.LoadFormImage("KB"), BuiltInTemplates().value("KB"));
  EXPECT_EQ(store.LoadFormImage("ZZ9OTHER"), QByteArray("a template of another form"));
}

// A shipped template replaces only one shipped before it: a page the user stored under a
// shipped id stays through the next start and through later versions of the program, while
// the pages of an earlier version give way to the new ones.
TEST_F(FormsDbTemplatesTest, AUsersOwnPageSurvivesNewVersionsAndAnOldShippedOneIsReplaced) {
  const QHash<QString, QByteArray> version1 = {{"W9", "W-9 letter, version 1"},
                                               {"B11", "first B-notice, version 1"},
                                               {"KB", "1099-K copy B, version 1"}};
  const QHash<QString, QByteArray> version2 = {{"W9", "W-9 letter, version 2"},
                                               {"B11", "first B-notice, version 2"},
                                               {"KB", "1099-K copy B, version 2"}};
  const QHash<QString, QByteArray> version3 = {{"W9", "W-9 letter, version 3"},
                                               {"B11", "first B-notice, version 3"},
                                               {"KB", "1099-K copy B, version 3"}};
  EXPECT_EQ(InstallShippedTemplates(formsFile(), key, version1), 3);
  StoreImages({{"W9", "OUR OWN W-9 LETTER"}});
  // The same version starting again, then two new versions: the user's page stays each time.
  EXPECT_EQ(InstallShippedTemplates(formsFile(), key, version1), 0);
  EXPECT_EQ(InstallShippedTemplates(formsFile(), key, version2), 2);
  EXPECT_EQ(Image("W9"), "OUR OWN W-9 LETTER");
  EXPECT_EQ(Image("B11"), "first B-notice, version 2");
  // A page of version 1 put back (a restored forms database) is still one of ours.
  StoreImages({{"KB", "1099-K copy B, version 1"}});
  EXPECT_EQ(InstallShippedTemplates(formsFile(), key, version3), 2);
  EXPECT_EQ(Image("W9"), "OUR OWN W-9 LETTER");
  EXPECT_EQ(Image("B11"), "first B-notice, version 3");
  EXPECT_EQ(Image("KB"), "1099-K copy B, version 3");
  // The user's page removed: the shipped one comes back.
  WithFormsDb([](fvdb::Database& db) { db.execSql("DELETE FROM {Forms} WHERE FormID = 'W9'"); });
  EXPECT_EQ(InstallShippedTemplates(formsFile(), key, version3), 1);
  EXPECT_EQ(Image("W9"), "W-9 letter, version 3");
}

// A forms database an earlier program wrote keeps no record of what it shipped: that program
// put its own pages back at every start, so a page that differs there is taken for its own.
TEST_F(FormsDbTemplatesTest, AFormsDatabaseWithoutTheRecordIsBroughtUpToDate) {
  StoreImages({{"KB", "an older picture"}, {"ZZ9OTHER", "a template of another form"}});
  EXPECT_EQ(InstallBuiltInTemplates(formsFile(), key), BuiltInTemplates().size());
  EXPECT_EQ(Image("KB"), BuiltInTemplates().value("KB"));
  EXPECT_EQ(Image("ZZ9OTHER"), "a template of another form");
}

// The start-up step leaves a stamp and skips its work while nothing it wrote has changed; any
// change to the forms database, an overlay or the stamp makes it check and repair everything.
TEST_F(FormsDbTemplatesTest, StartUpInstallSkipsOnlyWhileNothingChanged) {
  const QString folder = dir.file("FORMS/2015");
  const QString stamp = folder + "/" + kFormsDataStamp;
  // The stamp file's identity: a new file (written by an install) differs.
  auto stampFile = [&] {
    struct stat st {};
    if (::stat(QFile::encodeName(stamp).constData(), &st) != 0) return QByteArray();
    return QByteArray::number(quint64(st.st_ino)) + ' ' +
           QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(st.st_mtim.tv_nsec));
  };
  struct Case {
    const char* name;
    std::function<void()> change;
    bool installs;
  } cases[] = {
      {"nothing changed", [] {}, false},
      {"a template changed in the forms database",
       [&] {
         fvdb::Database db;
         db.setFileName(formsFile());
         db.setPassword(key);
         db.connect(false);
         fvdm::StoreFormImage(db, "KB", "a page of the user's own");
       },
       true},
      {"an overlay removed", [&] { QFile::remove(folder + "/KB.OVR"); }, true},
      {"an overlay rewritten with bytes of the same size",
       [&] {
         const qsizetype size = ReadOverlay(folder, "MISB").value_or(QByteArray()).size();
         QFile f(folder + "/MISB.OVR");
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write(QByteArray(size, 'x'));
       },
       true},
      {"the stamp damaged",
       [&] {
         QFile f(stamp);
         ASSERT_TRUE(f.open(QIODevice::Append));
         f.write("x");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallShippedFormsData(dir.path(), key);
    ASSERT_TRUE(QFile::exists(stamp));
    const QByteArray written = *ReadOverlay(folder, "MISB");
    const QByteArray before = stampFile();
    c.change();
    InstallShippedFormsData(dir.path(), key);
    EXPECT_EQ(stampFile() != before, c.installs) << "a new stamp is written only by an install";
    EXPECT_EQ(ReadOverlay(folder, "MISB"), written);
    EXPECT_TRUE(QFile::exists(folder + "/KB.OVR"));
    QFile f(stamp);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), FormsDataState(folder, QCoreApplication::applicationFilePath(), key));
    EXPECT_FALSE(
        FormsDataState(folder, QCoreApplication::applicationFilePath(), key).contains(key.toUtf8()))
        << "the key never stands in the stamp";
  }
  Open();
  TFormsDbTemplateStore store;
  EXPECT_EQ(store.LoadFormImage("KB"), QByteArray("a page of the user's own"));
  EXPECT_EQ(store.LoadFormImage("MISB"), BuiltInTemplates().value("MISB"));
}

TEST_F(FormsDbTemplatesTest, AMissingIdStopsWithTheErrorNamingIt) {
  InstallBuiltInTemplates(formsFile(), key);
  Open();
  TFormsDbTemplateStore store;
  script.answer(fvui::DialogResult::No, "load Enhanced Metafile MISX");
  try {
    LoadTemplate(store, "MISX");
    ADD_FAILURE() << "a missing template was replayed";
  } catch (const ETemplateMissing& e) {
    EXPECT_EQ(e.Id, "MISX");
    EXPECT_EQ(e.Message, "The form template \"MISX\" is missing from the forms database.");
  }
  script.verify();
}

}  // namespace
