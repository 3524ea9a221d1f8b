// Tests of the form window's "Print Forms for Selected Record..." (refusals, the question, the
// single-return choice reaching the print dialog and cleared afterwards) and "Print Window...".
#include <QLabel>

#include "forms/1099misc/MiscPrint.h"
#include "forms/1099misc/fmMISC.h"
#include "platform/ui/SilentAbort.h"
#include "printing/DotMatrixDlg.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace printtest {
namespace {

// Carries neither Void nor Printed, so the menu command has no reason to refuse it. The refusal
// test sets one of these flags on a copy.
const Values kItemsOne = {
    {"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "JOHN SMITH"}, {"Other", "100"}};

class PrintItemsTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    TfvMISC::Register();
    RegisterMiscPrint();
    fvMain->Settings().ConfigLGD = "D";
    fvMain->Settings().Printers[pkDotForm] = "file:" + dir.file("forms.prn");
  }
};

TEST_F(PrintItemsTest, SelectedRecordIsRefusedWhenVoidOrPrinted) {
  struct Case {
    const char* flag;
    const char* text;
  } cases[] = {{"Void", "has been marked \"VOID\""}, {"Printed", "has been marked \"Printed\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    Values row = kItemsOne;
    // The flag is the one difference from a printable return, so the refusal text must come from
    // it.
    row[c.flag] = true;
    AddReturns("T00A", {row});
    fvform::TFormWindow* w = Open(fi1099MISC);
    ASSERT_TRUE(w);
    w->txForm->last();
    // Drops whatever opening the window recorded, so the count of one below covers the command
    // alone.
    script.clear();
    // A refusal may end by returning or by throwing SilentAbort. Both are accepted, and the checks
    // after the catch hold for either.
    try {
      w->muMainFilePrintSelectedRecordClick();
    } catch (const fvui::SilentAbort&) {
    }
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts()[0].contains(c.text)) << script.texts()[0].toStdString();
    EXPECT_EQ(w->PrintOnlyCounter, 0);
    // The window goes before its rows do. The next case then adds its own flagged return and opens
    // a new window on it.
    delete window.data();
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {T00A" + ::ActiveClientId + "}");
  }
}

TEST_F(PrintItemsTest, SelectedRecordReachesTheDialogAndIsClearedAfterwards) {
  AddReturns("T00A", {kItemsOne, kItemsOne});
  fvform::TFormWindow* w = Open(fi1099MISC);
  ASSERT_TRUE(w);
  w->txForm->last();
  const int counter = w->txForm->fieldByName("Counter").asInteger();

  // No: nothing runs.
  script.clear();
  // A pending count of 0 afterwards proves the question was really asked, not skipped.
  script.answer(fvui::DialogResult::No, "for the selected recipient only");
  w->muMainFilePrintSelectedRecordClick();
  EXPECT_EQ(script.pending(), 0);
  EXPECT_EQ(w->PrintOnlyCounter, 0);

  // Yes: the dot-matrix dialog shows the single record; the choice is gone after the run.
  bool single = false;
  script.answer(fvui::DialogResult::Yes, "for the selected recipient only");
  // The label is read inside the callback, while the dialog still exists. isVisibleTo asks whether
  // it would show when its dialog does, so the dialog itself need not be on screen. Rejected then
  // closes it without printing.
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) { single = static_cast<TDotMatrixDlg&>(d).lbSingleRecord->isVisibleTo(&d); },
      "TDotMatrixDlg");
  try {
    w->muMainFilePrintSelectedRecordClick();  // a closed dialog may end the command silently
  } catch (const fvui::SilentAbort&) {
  }
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  EXPECT_TRUE(single);
  // The choice must be cleared even when the run ended through an exception, or the next ordinary
  // print would be limited to this record.
  EXPECT_EQ(w->PrintOnlyCounter, 0);
  EXPECT_GT(counter, 0);
}

TEST_F(PrintItemsTest, PrintWindowRunsTheScreenPrintDialog) {
  AddReturns("T00A", {kItemsOne});
  fvform::TFormWindow* w = Open(fi1099MISC);
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->MenuItem("Print Window..."));
  ASSERT_TRUE(w->MenuItem("Print Forms for Selected Record..."));
  script.clear();
  // No callback is needed here: the answer being used up shows that the dialog opened.
  script.answerDialog(QDialog::Rejected, {}, "PrintWindow");
  w->muMainToolsPrintWindowClick();
  EXPECT_EQ(script.pending(), 0);
}

}  // namespace
}  // namespace printtest
