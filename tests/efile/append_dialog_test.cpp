// Tests of the existing-transmittal dialog driving a writer: append, cancel, and the deletion of
// a payer group in manage mode (the list shown again on the rewritten file), with every box
// answered by the scripted prompter; on a started program, the dialog's place on the screen,
// the sound of the marked filer, the printed list's title and the notices.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <cstdlib>

#include "efile/AppendDialog.h"
#include "efile/MagWriters.h"
#include "platform/ui/ScriptedPrompter.h"
#include "shell/Main.h"
#include "tests/common/TestDir.h"
#include "tests/shell/main_fixture.h"

namespace {

using fvui::DialogResult;

// Runs one 1099-MISC payer with one payee through a writer whose existing-transmittal choice
// comes from the dialog. Returns false when the run ended at the dialog.
bool RunMisc(const QString& folder, const QString& tin) {
  TMagForm w("1099-MISC");
  w.CurrentPayerTIN = tin;
  w.OnExisting = ExistingTransmittalHandler();
  w.SetFileName(folder);
  if (!w.Open()) return false;
  w.TPaymentYear = w.APaymentYear = "2015";
  w.APayerTIN = tin;
  w.APayerName = "Payer " + tin;
  w.WritePayer();
  w.BPayeeName = "Ann Bee";
  w.WritePayee();
  w.WriteEndOfPayer();
  w.WriteStateTotals();
  w.FinishTransmittal();
  return true;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TfrmAppend& AsAppend(QDialog& d) { return dynamic_cast<TfrmAppend&>(d); }

}  // namespace

TEST(AppendDialog, AppendCancelAndManageDelete) {
  fvtest::TestDir dir;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter scoped(script);
  ASSERT_TRUE(RunMisc(dir.path(), "100000001"));  // a new file: no dialog

  // Appending: the current payer's own group is marked; Delete is not offered.
  script.answerDialog(TfrmAppend::AppendResult, [](QDialog& d) {
    TfrmAppend& a = AsAppend(d);
    EXPECT_FALSE(a.DeleteButton->isVisible());
    EXPECT_EQ(a.CountLabel->text(), "Total filers: 1");
    EXPECT_EQ(a.List->topLevelItem(0)->text(0), "==> PAYER 100000001");
    EXPECT_TRUE(a.Indicator->isVisible());
    a.AppendButton->click();
  });
  ASSERT_TRUE(RunMisc(dir.path(), "100000001"));
  const QByteArray twoGroups = ReadAll(dir.file("IRSTAX"));
  EXPECT_EQ(twoGroups.size(), 8 * 750);

  // Cancel leaves the file as it was.
  script.answerDialog(TfrmAppend::CancelResult,
                      [](QDialog& d) { AsAppend(d).CancelButton->click(); });
  EXPECT_FALSE(RunMisc(dir.path(), "100000002"));
  EXPECT_EQ(ReadAll(dir.file("IRSTAX")), twoGroups);

  // Manage mode: Delete without a selection, then a declined confirmation, then Close.
  TMagBase manage;
  manage.SetManageMode(true);
  manage.OnExisting = ExistingTransmittalHandler();
  manage.SetFileName(dir.path());
  script.answerDialog(TfrmAppend::CancelResult, [](QDialog& d) {
    TfrmAppend& a = AsAppend(d);
    EXPECT_TRUE(a.DeleteButton->isVisibleTo(&a));
    EXPECT_EQ(a.CancelButton->text(), "&Close");
    a.DeleteButton->click();
    a.List->setCurrentItem(a.List->topLevelItem(1));
    a.DeleteButton->click();
    EXPECT_TRUE(a.isVisible());
    EXPECT_EQ(a.List->topLevelItem(1)->text(0), "PAYER 100000001");
    a.CancelButton->click();
  });
  script.answer(DialogResult::Ok, "Click on the Filer's Name and try again!");
  script.answer(DialogResult::No, "from this transmittal");
  EXPECT_FALSE(manage.Open());
  EXPECT_EQ(ReadAll(dir.file("IRSTAX")), twoGroups);

  // A confirmed deletion closes the dialog and removes that group.
  script.answerDialog(TfrmAppend::CancelResult, [](QDialog& d) {
    TfrmAppend& a = AsAppend(d);
    a.List->setCurrentItem(a.List->topLevelItem(1));
    a.DeleteButton->click();
  });
  script.answer(DialogResult::Yes, "PAYER 100000001");
  // The list comes again on the rewritten file, without the deleted group; Esc closes it.
  script.answerDialog(TfrmAppend::CancelResult, [](QDialog& d) {
    TfrmAppend& a = AsAppend(d);
    ASSERT_EQ(a.List->topLevelItemCount(), 1);
    EXPECT_EQ(a.CountLabel->text(), "Total filers: 1");
    a.reject();
    EXPECT_EQ(a.result(), TfrmAppend::CancelResult);
  });
  EXPECT_FALSE(manage.Open());
  EXPECT_EQ(ReadAll(dir.file("IRSTAX")).size(), 5 * 750);
  script.verify();
}

namespace {

class AppendDialogOnProgram : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    shelltest::ShellTest::SetUp();
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    if (fvMain->Timer1) fvMain->Timer1->stop();
    script.clear();
  }
};

TEST_F(AppendDialogOnProgram, SitsAboveTheScreenBottomSoundsTheMarkAndPrintsTheList) {
  const QString out = dir.path() + "/irs";
  QDir().mkpath(out);
  ASSERT_TRUE(RunMisc(out, "100000001"));
  QDir().mkpath(::ResourcesFolder);
  QFile ding(::ResourcesFolder + "/ding.wav");
  ASSERT_TRUE(ding.open(QIODevice::WriteOnly));
  ding.write("RIFF");
  ding.close();
  QStringList sounds;
  fvMain->PlaySoundFile = [&sounds](const QString& file) { sounds << file; };

  struct Case {
    const char* what;
    QString tin;  // the run's payer: the group on file is its own, or another's
    bool marked;
  };
  const Case cases[] = {{"another payer's run", "100000002", false},
                        {"the same payer's run", "100000001", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sounds.clear();
    QString printedTitle;
    script.answerDialog(TfrmAppend::CancelResult, [&](QDialog& d) {
      auto& a = static_cast<TfrmAppend&>(d);
      // Centred across the screen, its bottom edge 100 pixels above the screen's bottom.
      const QRect screen = QGuiApplication::primaryScreen()->geometry();
      const QRect frame = a.frameGeometry();
      EXPECT_EQ(frame.top() + frame.height(), screen.top() + screen.height() - 100);
      EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1);
      EXPECT_EQ(a.PrintButton->toolTip(), "Print this list");
      a.PrintList = [&printedTitle](QPrinter&, const QString& title, const QTreeWidget&) {
        printedTitle = title;
        return true;
      };
      a.PrintButton->click();
      EXPECT_EQ(fvMain->CurrentNotice().Title, a.windowTitle());
      EXPECT_TRUE(fvMain->CurrentNotice().Text.startsWith("Now printing on "))
          << fvMain->CurrentNotice().Text.toStdString();
      a.CancelButton->click();
    });
    EXPECT_FALSE(RunMisc(out, c.tin));
    script.verify();
    EXPECT_EQ(printedTitle, QFileInfo(out + "/IRSTAX").absoluteFilePath() + " - Total filers: 1");
    EXPECT_EQ(sounds.size(), c.marked ? 1 : 0);
    if (c.marked && !sounds.isEmpty()) {
      EXPECT_TRUE(sounds.first().endsWith("/ding.wav"));
    }
    // Closing the dialog clears the main window's notice.
    EXPECT_TRUE(fvMain->CurrentNotice().Text.isEmpty());
  }
}

}  // namespace
