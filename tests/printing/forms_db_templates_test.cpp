// The built-in templates in the forms database: installed into the program's forms database
// with the installation's key, read back by the print code through the data module, refreshed
// only where they differ, and a missing id stops with the error naming it.
#include <QFile>

#include "core/fvdm/FormsDatabase.h"
#include "printing/BuiltInTemplates.h"
#include "printing/FormsDbTemplates.h"
#include "printing/Overlays.h"
#include "tests/core/fvdm_fixture.h"

using namespace fvprint;

namespace {

class FormsDbTemplatesTest : public fvdmtest::DataModuleTest {
 protected:
  QString formsFile() const { return dir.file("FORMS/2015/GDIFORMS.ABS"); }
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
  {
    fvdb::Database db;
    db.setFileName(formsFile());
    db.setPassword(key);
    db.connect(false);
    fvdm::StoreFormImage(db, "KB", "an older picture");
    fvdm::StoreFormImage(db, "W2A", "a template of another form");
  }
  EXPECT_EQ(InstallBuiltInTemplates(formsFile(), key), 1);
  Open();
  TFormsDbTemplateStore store;
  EXPECT_EQ(store.LoadFormImage("KB"), BuiltInTemplates().value("KB"));
  EXPECT_EQ(store.LoadFormImage("W2A"), QByteArray("a template of another form"));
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
