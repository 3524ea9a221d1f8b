// The start-up list of the assembled program: the windows other windows reach through globals
// are made at start-up, in the listed order, and live until the program ends, so a dialog an
// import shows again is the same window (it keeps where the user put it).
#include <QDir>
#include <QFile>
#include <QFileDialog>

#include "clients/RRecipientMaster.h"
#include "taxchild/ImportDialogs.h"
#include "taxchild/LocateFilers.h"
#include "taxchild/ReportPrompts.h"
#include "taxchild/uFilterDialog.h"
#include "taxchild/uSelectRangeDlg.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

using StartupWindowsTest = AssembledProgramTest;

TEST_F(StartupWindowsTest, TheListIsMadeInItsOrder) {
  const QStringList expected = {
      "TfvMain",           "TfmGetPasswordDlg",   "TFVDM",
      "TfvLocateClient",   "TfvStateInformation", "TfmSelectDrive",
      "TfmSelectDriveW2",  "TRollForwardAvi",     "TfmControlReportDlg",
      "TfmPasswordDlg",    "TfmCustomizeTabStops", "TfmIRSTAX",
      "TfmW2REPORT",       "TfmTwoPass",          "TfmParse",
      "TfmASCImportDialog", "TfmStateLocalDialog", "TfmFilterDialog",
      "TfmSelectDriveW2c", "TfmUserInfo",         "Tmw508",
      "TfvCountryCodes",   "TfmSelectRangeDlg",   "TIDW2",
      "TfmPDFOptions",     "TfmLTCOption",        "TfmLocateFilers",
      "TfmRecipientMasterOptions", "TfmOkayToExit", "TfmMsgWindow",
      "TfmBNotice",        "TfmXMLOptionsDlg",    "TfmReceiptID",
  };
  QStringList made = run->CreatedWindows();
  made.removeAll("TFormsData");  // the forms' templates, written at that step: no window
  EXPECT_EQ(made, expected);
  // Those the form windows and lists reach through their globals.
  const std::pair<const char*, const QObject*> globals[] = {
      {"fmIRSTAX", fmIRSTAX},
      {"fmTwoPass", fmTwoPass},
      {"fmASCImportDialog", fmASCImportDialog},
      {"fmFilterDialog", fmFilterDialog},
      {"fmUserInfo", fmUserInfo},
      {"fmSelectRangeDlg", fmSelectRangeDlg},
      {"fmLocateFilers", fmLocateFilers},
      {"fmRecipientMasterOptions", fmRecipientMasterOptions},
      {"fmBNotice", fmBNotice},
  };
  for (const auto& [name, window] : globals) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->objectName(), QString(name));
  }
  // They go with the run, and their globals with them.
  Stop();
  for (const QObject* w : {static_cast<const QObject*>(fmIRSTAX), static_cast<const QObject*>(fmTwoPass),
                           static_cast<const QObject*>(fmUserInfo), static_cast<const QObject*>(fmBNotice),
                           static_cast<const QObject*>(fmLocateFilers)})
    EXPECT_FALSE(w);
}

// The "Rollup Option" window of two imports, in the shared form window and in the health-coverage
// window: the start-up's one both times, where the user left it.
TEST_F(StartupWindowsTest, AnImportShowsTheSameRollupWindowEachTime) {
  SelectPayer();
  struct Case {
    const char* form;
    const char* item;
  } cases[] = {
      {"1099-MISC", "ASCII Text File..."},
      {"1095-B", "Responsible Individuals..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    fvMain->RefreshFormsMenuAndToolbar();
    ASSERT_TRUE(OpenForm(c.form));
    const QString file = QString(FV_BUILT_SCHEMA) + "/" + c.form + ".TXT";
    QList<QDialog*> shown;
    QList<QPoint> placedAt;
    for (int pass = 0; pass < 2; ++pass) {
      script.clear();
      ScriptOpenFile(file);
      script.answer(fvui::DialogResult::Yes, "contains 2 record(s).");
      script.answerDialog(
          QDialog::Accepted,
          [&](QDialog& d) {
            shown << &d;
            placedAt << d.pos();
            d.move(40 + pass, 60);  // the user moves it
          },
          "TfmTwoPass");
      Click("File", c.item);
      EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    }
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], static_cast<QDialog*>(fmTwoPass));
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_EQ(placedAt[1], QPoint(40, 60));
    CloseFormWindows();
  }
}

}  // namespace
}  // namespace apptest
