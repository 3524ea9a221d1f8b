// Backup and restore of a 1095 file with its covered individuals: the returns' file and the
// rows' file written by the backup services, restored over the client's tables in one go with
// every covered individual back under its own return (which gets a new identity), the rows of a
// void return left out with it, and a restore whose rows' file is missing bringing back the
// returns without covered individuals.
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include "forms/1095c/fm1095C.h"
#include "taxchild/FormFiles.h"
#include "taxchild/ImportErrors.h"
#include "tests/forms/common/form_window_fixture.h"

namespace {

using formtest::Values;
using formtest::With;

const Values kBackupEmployee = {{"TIN", "123456789"}, {"FirstName", "Ann"}, {"LastName", "Lee"},
                                {"Street", "1 Oak St"}, {"City", "Peoria"},  {"State", "IL"},
                                {"Zip", "61602"},       {"JTDC", "1E"},      {"JTDP", "95.12"}};

void AddCovered(const QString& rguid, const std::vector<Values>& rows) {
  fvdb::Table t(FVDM->ZADOVeroDoreBase);
  t.setTableName("T5CD" + ::ActiveClientId);
  t.open();
  for (const Values& r : rows) {
    t.append();
    formtest::SetFields(t, r);
    t.fieldByName("RGuid").setAsString(rguid);
    t.post();
  }
}

// The covered individuals by the first name of their return's employee, "Ann:Cy|Ann:Di|...".
QString CoveredByEmployee() {
  const auto rows = FVDM->ZADOVeroDoreBase.select(
      "SELECT M.FirstName, D.FirstName, D.TIN, D.Mar FROM {T5CDABC} D JOIN {T5CMABC} M ON "
      "M.RGuid = D.RGuid ORDER BY M.FirstName, D.FirstName");
  QStringList out;
  for (const auto& r : rows)
    out << r.value(0).toString() + ":" + r.value(1).toString() + ":" + r.value(2).toString() +
               (r.value(3).toInt() ? "+MAR" : "");
  return out.join("|");
}

using C95Backup = formtest::FormWindowTest<Tfv1095C, &fv1095C, fi1095C>;

TEST_F(C95Backup, BackupThenRestoreCarriesBothTables) {
  AddReturns({With(kBackupEmployee, {{"RGuid", "G-ANN"}}),
              With(kBackupEmployee, {{"RGuid", "G-BOB"}, {"FirstName", "Bob"}, {"TIN", "222"}}),
              With(kBackupEmployee, {{"RGuid", "G-VOID"}, {"FirstName", "Vic"}, {"Void", true}})});
  AddCovered("G-ANN", {{{"FirstName", "Cy"}, {"TIN", "111111111"}, {"Mar", true}},
                       {{"FirstName", "Di"}, {"TIN", "222222222"}, {"JTD", true}}});
  AddCovered("G-BOB", {{{"FirstName", "Ed"}, {"TIN", "333333333"}, {"JTD", true}}});
  AddCovered("G-VOID", {{{"FirstName", "Vi"}, {"TIN", "444444444"}, {"JTD", true}}});
  const QString before = CoveredByEmployee();
  ASSERT_EQ(before,
            "Ann:Cy:111111111+MAR|Ann:Di:222222222|Bob:Ed:333333333|Vic:Vi:444444444");
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  QTemporaryDir dir;
  const QString master = dir.filePath("FV2015_ABC_1095-C.5CM");
  const QString detail = dir.filePath("FV2015_ABC_1095-C.5CD");
  taxfiles::WriteDetailBackupFile(*w->txFormD, detail, taxfiles::BackupFields(*w->txFormD));
  taxfiles::WriteBackupFile(w->FileServiceContext(), master, taxfiles::BackupFields(*w->txForm));
  // The rows' file holds every row, those of the void return too; the returns' file no void.
  EXPECT_EQ(taxfiles::ReadCsvFile(detail).size(), 5);
  EXPECT_EQ(taxfiles::ReadCsvFile(master).size(), 3);

  // A restore without the rows' file brings back the returns and leaves no rows.
  taxfiles::TDetailRestore missing{w->txFormD.get(), dir.filePath("gone.5CD")};
  w->Importing = true;
  EXPECT_EQ(taxfiles::RestoreBackupFile(w->FileServiceContext(), master, true, nullptr, missing),
            2);
  EXPECT_EQ(ReturnCount(), 2);
  EXPECT_EQ(CoveredByEmployee(), "");
  EXPECT_EQ(FVDM->ZADOVeroDoreBase.selectValue("SELECT COUNT(*) FROM {T5CDABC}").toInt(), 0);

  // Erase and restore: the returns of the file, each with its own rows, under new identities.
  taxfiles::TDetailRestore rows{w->txFormD.get(), detail};
  EXPECT_EQ(taxfiles::RestoreBackupFile(w->FileServiceContext(), master, true, nullptr, rows), 2);
  w->Importing = false;
  EXPECT_EQ(ReturnCount(), 2);
  EXPECT_EQ(CoveredByEmployee(), "Ann:Cy:111111111+MAR|Ann:Di:222222222|Bob:Ed:333333333");
  EXPECT_EQ(FVDM->ZADOVeroDoreBase
                .selectValue("SELECT COUNT(*) FROM {T5CMABC} WHERE RGuid IN ('G-ANN','G-BOB')")
                .toInt(),
            0);
  EXPECT_EQ(FVDM->ZADOVeroDoreBase.selectValue("SELECT SUM(JTDP) FROM {T5CMABC}").toLongLong(),
            2 * 951200);

  // A restore without erasing adds the file's returns and rows once more beside them.
  w->Importing = true;
  EXPECT_EQ(taxfiles::RestoreBackupFile(w->FileServiceContext(), master, false, nullptr, rows), 2);
  w->Importing = false;
  EXPECT_EQ(ReturnCount(), 4);
  EXPECT_EQ(FVDM->ZADOVeroDoreBase.selectValue("SELECT COUNT(*) FROM {T5CDABC}").toInt(), 6);
}

// A bad line of the rows' file rolls the whole restore back, returns included.
TEST_F(C95Backup, BadRowFileRollsBackTheReturnsToo) {
  AddReturns({With(kBackupEmployee, {{"RGuid", "G-ANN"}})});
  AddCovered("G-ANN", {{{"FirstName", "Cy"}, {"TIN", "111111111"}, {"JTD", true}}});
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  QTemporaryDir dir;
  const QString master = dir.filePath("b.5CM");
  const QString detail = dir.filePath("b.5CD");
  taxfiles::WriteBackupFile(w->FileServiceContext(), master, taxfiles::BackupFields(*w->txForm));
  QFile f(detail);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\"RGUID\",\"FIRSTNAME\",\"JTD\",\"BIRTHDATE\"\r\n\"G-ANN\",\"Kid\",\"X\",\"13/45/2001\"\r\n");
  f.close();
  taxfiles::TDetailRestore rows{w->txFormD.get(), detail};
  w->Importing = true;
  EXPECT_THROW(taxfiles::RestoreBackupFile(w->FileServiceContext(), master, true, nullptr, rows),
               EBadImportData);
  w->Importing = false;
  EXPECT_EQ(ReturnCount(), 1);
  EXPECT_EQ(FVDM->ZADOVeroDoreBase
                .selectValue("SELECT COUNT(*) FROM {T5CDABC} WHERE RGuid = 'G-ANN'")
                .toInt(),
            1);
}

}  // namespace

namespace {

void AcaChooseFile(fvui::ScriptedPrompter& script, const QString& path) {
  script.answerDialog(
      QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
      "QFileDialog");
}

// Through the window's Backup... and Restore...: both files written, both read back; a backup
// whose rows' file was deleted restores the returns and leaves the client without covered
// individuals.
TEST_F(C95Backup, WindowBackupAndRestoreUseBothFiles) {
  AddReturns({With(kBackupEmployee, {{"RGuid", "G-ANN"}})});
  AddCovered("G-ANN", {{{"FirstName", "Cy"}, {"TIN", "111111111"}, {"JTD", true}}});
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  QTemporaryDir dir;
  AcaChooseFile(script, dir.path());
  script.answer(fvui::DialogResult::Yes, "will be written to");
  w->muMainFileBackupClick();
  const QString master = QDir(dir.path()).filePath("FV2015_ABC_1095-C.5CM");
  const QString detail = QDir(dir.path()).filePath("FV2015_ABC_1095-C.5CD");
  ASSERT_TRUE(QFile::exists(master));
  ASSERT_TRUE(QFile::exists(detail));

  AcaChooseFile(script, master);
  script.answer(fvui::DialogResult::Yes, "contains 1 return(s).");  // replaced without asking
  w->muMainFileRestoreClick();
  EXPECT_EQ(ReturnCount(), 1);
  EXPECT_EQ(CoveredByEmployee(), "Ann:Cy:111111111");
  EXPECT_EQ(w->lbDetailCount->text(), "1");

  ASSERT_TRUE(QFile::remove(detail));
  AcaChooseFile(script, master);
  script.answer(fvui::DialogResult::Yes, "contains 1 return(s).");
  w->muMainFileRestoreClick();
  EXPECT_EQ(ReturnCount(), 1);
  EXPECT_EQ(CoveredByEmployee(), "");
  EXPECT_EQ(FVDM->ZADOVeroDoreBase.selectValue("SELECT COUNT(*) FROM {T5CDABC}").toInt(), 0);
  EXPECT_EQ(w->lbDetailCount->text(), "0");
  script.verify();
}

}  // namespace
