// Tests of the IRS filer list registered for "View/Delete Filers from a Transmittal": the
// dialog lists the file's payer groups in manage mode and a confirmed deletion rewrites it.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTreeWidget>

#include "efile/AppendDialog.h"
#include "efile/EFileServices.h"
#include "efile/MagWriters.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/SilentAbort.h"
#include "tests/common/TestDir.h"
#include "tests/efile/FireReader.h"

namespace {

// Writes a transmittal with one payer and one payee into the folder. With append false, an
// existing file would be answered with Cancel and Open would fail, so the first call needs a
// folder without a file. The ASSERT leaves only this helper, not the calling test.
void WritePayer(const QString& folder, const QString& name, bool append) {
  TMagForm w("1099-MISC");
  w.SetFileName(folder);
  w.OnExisting = [append](const QString&, const QList<TFilerListItem>&, bool) {
    TMagBase::ExistingChoice c;
    c.kind = append ? TMagBase::ExistingChoice::Append : TMagBase::ExistingChoice::Cancel;
    return c;
  };
  ASSERT_TRUE(w.Open());
  w.TPaymentYear = w.APaymentYear = w.BPaymentYear = "2015";
  w.APayerName = name;
  w.WritePayer();
  w.BPayeeName = "PAYEE";
  w.WritePayee();
  w.WriteEndOfPayer();
  w.WriteStateTotals();
  w.FinishTransmittal();
}

// The script is a queue in the order the screens come: the list with two payers, the Yes to the
// deletion question, then the list with one.
TEST(EFileServices, ManageModeListsAndDeletesAPayerGroup) {
  fvtest::TestDir dir;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  WritePayer(dir.path(), "FIRST PAYER", false);
  WritePayer(dir.path(), "SECOND PAYER", true);
  script.answerDialog(
      TfrmAppend::CancelResult,
      [](QDialog& d) {
        auto& a = static_cast<TfrmAppend&>(d);
        EXPECT_FALSE(a.AppendButton->isVisibleTo(&a));
        EXPECT_EQ(a.CancelButton->text(), "&Close");
        ASSERT_EQ(a.List->topLevelItemCount(), 2);
        // The item is made current and also selected before the click, so the deletion has its
        // target whichever of the two the dialog reads.
        a.List->setCurrentItem(a.List->topLevelItem(0));
        a.List->topLevelItem(0)->setSelected(true);
        a.DeleteButton->click();
      },
      "frmAppend");
  script.answer(fvui::DialogResult::Yes, "FIRST PAYER");
  // The list comes again on the rewritten file; Close ends there.
  script.answerDialog(
      TfrmAppend::CancelResult,
      [](QDialog& d) {
        auto& a = static_cast<TfrmAppend&>(d);
        ASSERT_EQ(a.List->topLevelItemCount(), 1);
        EXPECT_EQ(a.List->topLevelItem(0)->text(0), "SECOND PAYER");
        EXPECT_EQ(a.CountLabel->text(), "Total filers: 1");
        a.CancelButton->click();
      },
      "frmAppend");
  // A SilentAbort may end the run. It is swallowed here because the checks below hold either way.
  try {
    ManageIrsTransmittal(dir.path());
  } catch (const fvui::SilentAbort&) {
  }
  script.verify();
  const auto file = firetest::ReadFire(dir.file("IRSTAX"));
  // One payer with one payee leaves T, A, B, C and F, so the first payer's A, B and C are gone.
  ASSERT_EQ(file.records.size(), 5);
  EXPECT_EQ(firetest::Field(file.records[1], 53, 64), "SECOND PAYER");
  // The F record's payer count must have dropped from 2 to 1 as well.
  EXPECT_EQ(firetest::Num(file.records.last(), 2, 9), 1);
}

}  // namespace
