// The Help buttons of the print dialogs open their topics through the program's help mapper:
// "GDI Print Options" (its own topic with the PDF printer), "PCL Print Options", "Dot Matrix
// Print Options", the simple GDI options dialog and "PDF Output Options".
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QUrl>
#include <functional>
#include <memory>

#include "printing/DotMatrixDlg.h"
#include "printing/GDIBaseDlg.h"
#include "printing/LaserDlg.h"
#include "printing/PDFOptions.h"
#include "shell/HelpMap.h"
#include "shell/Main.h"
#include "tests/common/TestDir.h"
#include "tests/printing/print_dlg_fixture.h"

namespace {

// Runs the real help mapper against a guide folder in a temporary directory and records each page
// it would open, so a click can be checked without a browser.
class PrintHelpTest : public printtest::PrintDialogTest {
 protected:
  void SetUp() override {
    PrintDialogTest::SetUp();
    script.setAcceptNotices(true);
    // Both globals are saved before they are changed, and TearDown puts them back for the tests
    // that follow.
    savedGuide_ = ::UserGuideFolder;
    savedRecognised_ = ::InstallationRecognised;
    ::InstallationRecognised = true;
    ::UserGuideFolder = dir.file("USERGUIDE");
    QDir().mkpath(::UserGuideFolder);
    // The pages are created empty; the test compares their names and fragments, not their content.
    for (const char* name : {"gdi.html", "pdf.html", "pcl.html", "options.html", "dot.html"}) {
      QFile f(::UserGuideFolder + "/" + name);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile map(::UserGuideFolder + "/HELPMAP.INI");
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    // Topic numbers of the dialogs, typed from the dialogs' descriptions.
    map.write(
        "[Topics]\n814=gdi.html#options\n2860=pdf.html#printer\n347=pcl.html#options\n"
        "2870=options.html#naming\n325=dot.html#options\n");
    // Closing writes out the buffered text, so the map is complete on disk before the mapper is
    // given the folder.
    map.close();
    // The opener keeps the file name and fragment and drops the folder, which differs from run to
    // run. It returns true in place of opening anything.
    ResetHelpMapper(::UserGuideFolder, [this](const QUrl& url) {
      opened << url.fileName() + "#" + url.fragment();
      return true;
    });
    TfvMainEnvironment env;
    env.ProgramFolder = dir.file("prog");
    env.SettingsPath = dir.file("home/FORMVALE.ini");
    // Fixed answers keep the result independent of the desktop and keyboard of the machine running
    // the test.
    env.TrayCanShowBalloons = [] { return false; };
    env.CapsLockOn = [] { return false; };
    QDir().mkpath(env.ProgramFolder);
    main_ = std::make_unique<TfvMain>(env);
  }
  void TearDown() override {
    // The main object goes first, while the mapper and the globals it was created under are still
    // in place. The mapper is then reset because its opener holds a pointer to this fixture.
    main_.reset();
    ResetHelpMapper(QString());
    ::UserGuideFolder = savedGuide_;
    ::InstallationRecognised = savedRecognised_;
    PrintDialogTest::TearDown();
  }

  fvtest::TestDir dir;
  QStringList opened;

 private:
  std::unique_ptr<TfvMain> main_;
  QString savedGuide_;
  bool savedRecognised_ = false;
};

// Each case builds its own dialog inside the lambda, so no state passes from one dialog to the
// next.
TEST_F(PrintHelpTest, EachDialogsHelpButtonOpensItsTopic) {
  struct Case {
    const char* name;
    std::function<void()> click;
    QString topic;
  } cases[] = {
      {"GDI print options",
       [] {
         TGDIDlg dlg;
         dlg.SetupForForm("1099-MISC");
         dlg.ShowPrinter("Office Laser");
         dlg.bHelp->click();
       },
       "gdi.html#options"},
      {"GDI print options on the PDF printer",
       [] {
         TGDIDlg dlg;
         dlg.SetupForForm("1099-MISC");
         // The same button as in the case before must now lead to topic 2860 instead of 814, so
         // the printer shown decides the topic.
         dlg.ShowPrinter(fvprint::kPdfPrinterName);
         dlg.bHelp->click();
       },
       "pdf.html#printer"},
      {"PCL print options",
       [] {
         TLaserDlg dlg;
         dlg.bHelp->click();
       },
       "pcl.html#options"},
      {"dot-matrix print options",
       [] {
         TDotMatrixDlg dlg;
         // A failed ASSERT leaves just this lambda; the loop then finds no opened page and reports
         // the case as well.
         ASSERT_TRUE(dlg.bHelp);
         EXPECT_EQ(dlg.bHelp->text(), "&Help");
         dlg.bHelp->click();
       },
       "dot.html#options"},
      {"simple GDI options",
       [] {
         TGDIBaseDlg dlg;
         dlg.bHelp->click();
       },
       "gdi.html#options"},
      {"PDF output options",
       [] {
         TfmPDFOptions dlg;
         // The button is looked up by its object name, and a null result means that no child has
         // that name.
         QPushButton* help = dlg.findChild<QPushButton*>("bHelp");
         ASSERT_TRUE(help);
         EXPECT_EQ(help->text(), "&Help");
         help->click();
       },
       "options.html#naming"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opened.clear();
    c.click();
    // Comparing the whole list also catches a click that opens a page twice.
    EXPECT_EQ(opened, QStringList({c.topic}));
  }
  script.verify();
}

}  // namespace
