// Tests of the soft-font download of the laser Print Forms path: the fonts go to the form
// printer as a job of their own before the "PCL Print Options" dialog, at most once per
// program run, without a question when AutoDownload is on, and stay queued when the user
// declines. The PCL jobs the dialog runs afterwards carry no font download of their own.
#include <QCheckBox>
#include <QPushButton>

#include "forms/1099misc/MiscPrint.h"
#include "forms/1099misc/fmMISC.h"
#include "platform/ui/SilentAbort.h"
#include "printing/LaserDlg.h"
#include "printing/SoftFonts.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace printtest {
namespace {

const Values kOne = {
    {"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "JOHN SMITH"}, {"Other", "100"}};
const QString kQuestion = QStringLiteral("Vexmo fonts are about to be downloaded");

class LaserFontsTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    TfvMISC::Register();
    RegisterMiscPrint();
    fvMain->Settings().ConfigLGD = "L";
    fvMain->Settings().Printers[pkLaserForm] = "file:" + Output();
    AddReturns("T00A", {kOne});
    saved_ = ::LaserFontsQueued;
  }
  void TearDown() override {
    ::LaserFontsQueued = saved_;
    PrintTest::TearDown();
  }
  QString Output() { return dir.file("laser.prn"); }

  // Runs Print Forms; inside the dialog `inDialog` runs, then the dialog is closed.
  void PrintForms(fvform::TFormWindow& w, const std::function<void(TLaserDlg&)>& inDialog = {}) {
    script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          if (inDialog) inDialog(static_cast<TLaserDlg&>(d));
        },
        "TLaserDlg");
    try {
      w.muMainFilePrintFormsClick();
    } catch (const fvui::SilentAbort&) {
    }
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  }

  bool saved_ = true;
};

TEST_F(LaserFontsTest, FontsGoAsAJobOfTheirOwnBeforeTheDialogByTheQueueAndTheAnswer) {
  struct Case {
    const char* name;
    bool queued, autoDownload;
    fvui::DialogResult answer;  // None: no question expected
    bool sent;
  } cases[] = {
      {"queued, automatic", true, true, fvui::DialogResult::None, true},
      {"queued, asked, yes", true, false, fvui::DialogResult::Yes, true},
      {"queued, asked, no", true, false, fvui::DialogResult::No, false},
      {"already sent", false, true, fvui::DialogResult::None, false},
      {"already sent, not automatic", false, false, fvui::DialogResult::None, false},
  };
  fvform::TFormWindow* w = Open(fi1099MISC);
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(Output());
    ::LaserFontsQueued = c.queued;
    fvMain->Settings().AutoDownload = c.autoDownload;
    script.clear();
    if (c.answer != fvui::DialogResult::None) script.answer(c.answer, kQuestion);
    QByteArray beforeDialog;
    bool dialogShown = false;
    PrintForms(*w, [&](TLaserDlg&) {
      dialogShown = true;
      beforeDialog = ReadAll(Output());
    });
    EXPECT_TRUE(dialogShown);  // the dialog shows whatever the answer
    EXPECT_EQ(script.texts().filter(kQuestion).size(),
              c.answer == fvui::DialogResult::None ? 0 : 1);
    if (c.sent)
      EXPECT_TRUE(beforeDialog == fvprint::SoftFontStream());
    else
      EXPECT_FALSE(QFile::exists(Output()));
    // Sent: no longer queued; declined: still queued for the next print command.
    EXPECT_EQ(::LaserFontsQueued, c.queued && !c.sent);
  }
}

TEST_F(LaserFontsTest, OncePerRunAndThePrintJobsCarryNoFonts) {
  fvform::TFormWindow* w = Open(fi1099MISC);
  ASSERT_TRUE(w);
  ::LaserFontsQueued = true;
  fvMain->Settings().AutoDownload = true;
  QByteArray fontsJob, printJob;
  PrintForms(*w, [&](TLaserDlg& dlg) {
    fontsJob = ReadAll(Output());
    dlg.chSummary->click();  // checks it and enables Print
    dlg.bPrint->click();
    printJob = ReadAll(Output());
  });
  EXPECT_TRUE(fontsJob == fvprint::SoftFontStream());
  ASSERT_FALSE(printJob.isEmpty());
  EXPECT_TRUE(
      printJob.startsWith("\x1b"
                          "E\x1b&l1x2a0o0e66F"))
      << printJob.left(40).toStdString();
  EXPECT_FALSE(printJob.contains(fvprint::SoftFontStream().left(64)));
  EXPECT_FALSE(::LaserFontsQueued);

  // The second Print Forms of the run sends nothing before its dialog.
  QFile::remove(Output());
  bool shown = false;
  PrintForms(*w, [&](TLaserDlg&) {
    shown = true;
    EXPECT_FALSE(QFile::exists(Output()));
  });
  EXPECT_TRUE(shown);
  EXPECT_FALSE(QFile::exists(Output()));
}

}  // namespace
}  // namespace printtest
