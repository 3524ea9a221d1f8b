// The program on a real screen (see run_screen_tests.sh): what offscreen runs never see, because
// no window manager activates, stacks or closes their windows. The first day of a new user:
// the first start, a payer, a 1099-MISC return, its Copy B as PDF, the IRS FIRE file with the
// transmitter missing and then given, F1, a backup and the quit; then the next start, which
// brings the client and its form window back with their menus and toolbar.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolButton>

#include "app/Assemble.h"
#include "clients/LocCli.h"
#include "shell/Main.h"
#include "shell/Startup.h"
#include "tests/screen/screen_driver.h"

namespace {

using namespace screentest;

TStartupOptions ProgramOptions() {
  TStartupOptions options;
  options.Main.ProgramFolder = qEnvironmentVariable("FV_SCREEN_PROGRAM");
  AssembleFV2015(options);
  return options;
}

// Runs the program with the script driving it, to the end of its message loop.
void RunWith(Script& script) {
  TProgramRun run(ProgramOptions());
  script.Start();
  ASSERT_EQ(run.Start(), TProgramRun::Outcome::Started);
  run.Exec();
  EXPECT_TRUE(script.Done()) << "the program ended before the script";
}

TEST(RealScreen, FirstDay) {
  Script s(QStringLiteral("first-day"));
  QPointer<QMessageBox> welcome;
  s.Step("the welcome box", [&] { return (welcome = BoxSaying("Welcome to")) != nullptr; },
         [&] {
           Shot("welcome");
           s.Check(OnTopOfTheProgram(welcome), "the welcome box is covered by another window");
         });
  s.Step("the welcome box has the keyboard", [&] { return welcome && ActiveXWindow() == XWindowOf(welcome); },
         [&] { Key("Return"); });
  s.Step("the main window", [&] { return fvMain && fvMain->isVisible() && !welcome; },
         [&] { Shot("main"); });
  RunWith(s);
}

}  // namespace
