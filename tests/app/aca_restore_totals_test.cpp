// File > Restore... and File > Totals of the 1095-B and 1095-C windows in the assembled program.
// Restore puts the backup's returns and covered individuals in place of the client's without
// asking whether to erase them (a 1099 window still asks); Totals shows the counts over a blank
// return whose covered-individual indicator carries the count, and the screen print leaves the
// covered individuals and the months out.
#include <QDir>
#include <QFileDialog>
#include <QLabel>

#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "controls/TaxPanel.h"
#include "platform/ui/DbGrid.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

using fvui::DialogResult;

struct AcaForm {
  const char* caption;  // of the Forms menu
  const char* prefix;   // "T5C": + "M" the returns, + "D" the covered individuals
  const char* noun;     // of the totals texts
};
const AcaForm kAcaForms[] = {{"1095-B", "T5B", "Responsible Individuals"},
                             {"1095-C", "T5C", "Employees"}};

const Values kPerson = {{"TINType", "SSN"},  {"LastName", "Lee"}, {"Street", "1 Oak St"},
                        {"City", "Peoria"},  {"State", "IL"},     {"Zip", "61602"}};

class AcaRestoreTotalsTest : public AssembledProgramTest {
 protected:
  fvtest::TestDir dir;

  void AddCovered(const QString& prefix, const QString& guid, const QStringList& tins) {
    fvdb::Table d(FVDM->ZADOVeroDoreBase);
    d.setTableName(prefix + "DABC");
    d.open();
    for (const QString& tin : tins) {
      d.append();
      d.fieldByName("RGuid").setAsString(guid);
      d.fieldByName("FirstName").setAsString("Kid" + tin.right(1));
      d.fieldByName("LastName").setAsString("Lee");
      d.fieldByName("TIN").setAsString(tin);
      d.fieldByName("JTD").setAsBoolean(true);
      d.post();
    }
  }

  static QStringList Column(const QString& table, const QString& column) {
    QStringList out;
    for (const auto& r : FVDM->ZADOVeroDoreBase.select(
             QString("SELECT %1 FROM {%2} ORDER BY %1").arg(column, table)))
      out << r.value(0).toString();
    return out;
  }

  // File > Backup... into the test's folder.
  void Backup() {
    Run("Backup...", [&] {
      script.answerDialog(
          QDialog::Accepted,
          [&](QDialog& dlg) { static_cast<QFileDialog&>(dlg).selectFile(dir.path()); },
          "Backup Folder for Form");
      script.answer(DialogResult::Yes, "will be written to");
    });
  }

  void Run(const QString& caption, const std::function<void()>& answers) {
    SCOPED_TRACE(caption.toStdString());
    script.clear();
    answers();
    Click("File", caption);
    script.verify();
  }
};

TEST_F(AcaRestoreTotalsTest, RestoreReplacesTheClientsReturnsWithoutAsking) {
  SelectPayer();
  for (const AcaForm& f : kAcaForms) {
    SCOPED_TRACE(f.caption);
    const QString m = QString(f.prefix) + "M", d = QString(f.prefix) + "D";
    formtest::AddReturnsTo(m, {formtest::With(kPerson, {{"FirstName", "Ann"}, {"TIN", "100000001"},
                                                        {"RGuid", "G-ANN"}})});
    AddCovered(f.prefix, "G-ANN", {"200000001"});
    auto* w = OpenForm(f.caption);
    ASSERT_TRUE(w);
    Backup();
    const QString master = QDir(dir.path()).filePath(QString("FV2015_ABC_%1.%2M")
                                                         .arg(f.caption, QString(f.prefix).mid(1)));
    ASSERT_TRUE(QFile::exists(master)) << master.toStdString();
    // After the backup: a second return with its covered individual, and the first one's changed.
    formtest::AddReturnsTo(m, {formtest::With(kPerson, {{"FirstName", "Bo"}, {"TIN", "100000002"},
                                                        {"RGuid", "G-BO"}})});
    AddCovered(f.prefix, "G-BO", {"200000002"});
    FVDM->ZADOVeroDoreBase.execSql(QString("UPDATE {%1ABC} SET FirstName = 'Cy' WHERE RGuid = 'G-ANN'").arg(m));
    w->txForm->refresh();
    // No question whether to erase: the file's one return is all the client has afterwards.
    Run("Restore...", [&] {
      ScriptOpenFile(master);
      script.answer(DialogResult::Yes, "contains 1 return(s).");
    });
    EXPECT_FALSE(script.texts().join("|").contains("erase the existing returns"));
    EXPECT_EQ(Column(m + "ABC", "FirstName"), QStringList{"Ann"});
    EXPECT_EQ(Column(m + "ABC", "TIN"), QStringList{"100000001"});
    EXPECT_EQ(Column(d + "ABC", "TIN"), QStringList{"200000001"});
    CloseFormWindows();
  }
}

// The other forms keep their question: a 1099-MISC restore over returns on file asks it.
TEST_F(AcaRestoreTotalsTest, OtherFormsStillAskWhetherToErase) {
  SelectPayer();
  formtest::AddReturnsTo("T00A", {{{"TIN", "111111111"}, {"TINType", "SSN"}, {"Name1", "ONE"},
                                   {"Street", "1 A ST"}, {"City", "X"}, {"State", "IL"},
                                   {"Zip", "62701"}}});
  auto* w = OpenForm("1099-MISC");
  ASSERT_TRUE(w);
  Backup();
  Run("Restore...", [&] {
    ScriptOpenFile(QDir(dir.path()).filePath("FV2015_ABC_1099-MISC.00A"));
    script.answer(DialogResult::Yes, "contains 1 return(s).");
    script.answer(DialogResult::Cancel, "Do you want to erase the existing returns prior to restoring?");
  });
  EXPECT_EQ(formtest::ReturnCountOf("T00A"), 1);
}

// Totals: the counts and hashes (voids left out) shown over a blank return; the screen print is
// made of that blank return with the counts in its record label and on the covered-individual
// indicator, without the covered individuals' grid and the months; afterwards the window is as
// it was.
TEST_F(AcaRestoreTotalsTest, TotalsStageABlankReturnForTheScreenPrint) {
  SelectPayer();
  for (const AcaForm& f : kAcaForms) {
    SCOPED_TRACE(f.caption);
    const QString m = QString(f.prefix) + "M";
    formtest::AddReturnsTo(
        m, {formtest::With(kPerson, {{"FirstName", "Ann"}, {"TIN", "100000001"}, {"RGuid", "T1"}}),
            formtest::With(kPerson, {{"FirstName", "Bo"}, {"TIN", "100000002"}, {"RGuid", "T2"}}),
            formtest::With(kPerson, {{"FirstName", "Vo"}, {"TIN", "900000000"}, {"RGuid", "TV"},
                                     {"Void", true}})});
    AddCovered(f.prefix, "T1", {"000000010", "000000020"});
    AddCovered(f.prefix, "T2", {""});
    AddCovered(f.prefix, "TV", {"000000400"});
    auto* w = OpenForm(f.caption);
    ASSERT_TRUE(w);
    const int before = w->txForm->fieldByName("Counter").asInteger();
    bool staged = false, gridHidden = false, monthsHidden = false;
    QString label, indicator;
    Run("Totals", [&] {
      script.answer(DialogResult::Yes, "Would you like a screen print of these totals?");
      script.answerDialog(
          QDialog::Rejected,
          [&](QDialog&) {
            staged = w->txForm->state() == fvdb::DatasetState::Insert &&
                     w->txForm->fieldByName("TIN").asString().isEmpty();
            label = w->lbRecNo->text();
            indicator = w->lbDetailCount->isHidden() ? QString() : w->lbDetailCount->text();
            gridHidden = w->DetailGrid->isHidden();
            QWidget* allYear = w->Box(f.caption == QString("1095-C") ? "pnJTDC" : "pnMJTD");
            monthsHidden = allYear && allYear->isHidden();
          },
          "Print Window");
    });
    const QString said = script.texts().join("|");
    EXPECT_TRUE(said.contains(QString("Totals (Voids Excluded):\r\r%1 = 2\rHash of SSN: 200000003"
                                      "\r\rCovered Individuals = 3\rHash of SSN: 30")
                                  .arg(f.noun)))
        << said.toStdString();
    EXPECT_TRUE(staged);
    EXPECT_EQ(label, QString("Total %1 = 2, Covered Individuals = 3").arg(f.noun));
    EXPECT_EQ(indicator, "3");
    EXPECT_TRUE(gridHidden);
    EXPECT_TRUE(monthsHidden);
    // Back as it was: the blank return dropped, the same return current, grid and months shown.
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
    EXPECT_EQ(formtest::ReturnCountOf(m), 3);
    EXPECT_EQ(w->txForm->fieldByName("Counter").asInteger(), before);
    EXPECT_FALSE(w->DetailGrid->isHidden());
    EXPECT_NE(w->lbRecNo->text(), label);
    CloseFormWindows();
  }
}

}  // namespace
}  // namespace apptest
