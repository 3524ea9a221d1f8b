// The program's own end at run time: "Re-allocate" > the database item, and a data-module
// request to end the program, end the assembled program's message loop and its process at once:
// no exit question, no backup reminder, no error box, the settings the item saves saved, the new
// database named in ADS.INI, and the exit code the request gave.
//
// The program runs in a child of this test program (this same program on one test, with the
// role in its environment) the way main() runs it: RunFV2015 on the assembly, its own message
// loop. The parent waits for the child to end; a program that runs on is killed after a while.
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "core/fvdm/DatabaseKey.h"
#include "platform/db/Database.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Guard.h"
#include "tests/app/app_fixture.h"

namespace programendtest {
namespace {

constexpr const char* kEndRoleVar = "FV_PROGRAM_END_ROLE";
constexpr const char* kEndRootVar = "FV_PROGRAM_END_ROOT";

QString EndRole() { return QString::fromLocal8Bit(qgetenv(kEndRoleVar)); }
QString EndRoot() { return QString::fromLocal8Bit(qgetenv(kEndRootVar)); }

// The item of a menu or its submenus by its caption, each menu opened as a click opens it.
QAction* ItemOf(QMenu* menu, const QString& caption) {
  if (!menu) return nullptr;
  emit menu->aboutToShow();
  for (QAction* a : menu->actions()) {
    if (a->isSeparator() || !a->isVisible()) continue;
    if (apptest::Caption(a) == caption) return a;
    if (QAction* inner = ItemOf(a->menu(), caption)) return inner;
  }
  return nullptr;
}

QMenu* BarMenuOf(const QString& title) {
  for (QAction* a : fvMain->menuBar()->actions())
    if (a->menu() && a->isVisible() && apptest::Caption(a) == title) return a->menu();
  return nullptr;
}

// --- the child: the program as main() runs it ---------------------------------------------

TEST(ProgramEndChild, RunsUntilTheProgramEnds) {
  if (EndRole().isEmpty()) GTEST_SKIP() << "run by the ProgramEnd tests in a child process";
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  script.setAcceptNotices(true);
  TStartupOptions options = shelltest::OptionsFor(EndRoot(), shelltest::FreshKey());
  options.Main.OpenUrl = [](const QString&) {};
  // The exit question and the backup reminder are on: a close of the main window would ask them.
  {
    fvsettings::SettingsStore store(options.Main.SettingsPath);
    store.writeBool("Windows", "OkayToExit", true);
    store.writeBool("Desktop", "BackupReminder", true);
  }
  AssembleFV2015(options);

  const QString moved = EndRoot() + "/shared/FV2015.ABS";
  QDir().mkpath(EndRoot() + "/shared");
  bool acted = false;
  // Once the main window is up (the loop runs), the user's command; a program that is still
  // there well after it did not end.
  QTimer poll;
  poll.setInterval(50);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (acted || !fvMain || !fvMain->isVisible()) return;
    acted = true;
    if (fvMain->Timer1) fvMain->Timer1->stop();
    QTimer::singleShot(15000, [] {
      fputs("The program is still running\n", stderr);
      std::_Exit(3);
    });
    fvui::runGuarded([&] {
      if (EndRole() == "reallocate") {
        // A database file of this year elsewhere, chosen in the dialog and confirmed.
        {
          fvdb::Database db;
          db.setFileName(moved);
          db.setPassword(fvdm::LoadOrCreateInstallationKey(::ProgramFolder));
          db.connect(true);
          db.disconnect();
        }
        script.answerDialog(
            QDialog::Accepted,
            [moved](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(moved); },
            "QFileDialog");
        script.answer(fvui::DialogResult::Yes, "Formvale will use database");
        // A setting changed in this run: "every settings section" is saved before the end.
        fvMain->Settings().EnterIsTab = !fvMain->Settings().EnterIsTab;
        QAction* item = ItemOf(BarMenuOf("Module"), "Formvale's 2015 Database");
        ASSERT_TRUE(item);
        item->trigger();
      } else {
        // What the data module does when its database password prompt is cancelled.
        fvMain->MainServices()->TerminateProgram(1);
      }
    });
  });
  poll.start();
  const bool enterIsTabBefore = [&] {
    fvsettings::SettingsStore store(options.Main.SettingsPath);
    return store.readBool("Desktop", "EnterIsTab", true);
  }();
  const int code = RunFV2015(std::move(options));
  poll.stop();

  EXPECT_TRUE(acted);
  EXPECT_FALSE(fvMain);  // the windows were freed
  EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(" | ").toStdString();
  for (const fvui::PromptRecord& p : script.prompts()) {
    EXPECT_NE(p.objectName, "fmOkayToExit") << "the exit question was asked";
    EXPECT_FALSE(p.text.contains("BACKUP REMINDER")) << "the backup reminder was offered";
    EXPECT_FALSE(p.text.contains("program terminated", Qt::CaseInsensitive)) << p.text.toStdString();
  }
  if (EndRole() == "reallocate") {
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(script.texts().last().endsWith("It is necessary to restart Formvale!"));
    const QString stored =
        fvsettings::IniFile(EndRoot() + "/prog/ADS.INI").readString("databases", "FV2015");
    EXPECT_EQ(QFileInfo(stored).canonicalFilePath(), QFileInfo(moved).canonicalFilePath());
    fvsettings::SettingsStore store(EndRoot() + "/home/FORMVALE.ini");
    EXPECT_NE(store.readBool("Desktop", "EnterIsTab", enterIsTabBefore), enterIsTabBefore);
  } else {
    EXPECT_EQ(code, 1);
  }
}

// --- the parent ------------------------------------------------------------------------------

TEST(ProgramEnd, EndsTheProgramAtOnce) {
  if (!EndRole().isEmpty()) GTEST_SKIP();
  for (const char* role : {"reallocate", "data module"}) {
    SCOPED_TRACE(role);
    fvtest::TestDir dir;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kEndRoleVar, role);
    env.insert(kEndRootVar, dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ProgramEndChild.RunsUntilTheProgramEnds"});
    ASSERT_TRUE(child.waitForStarted());
    const bool ended = child.waitForFinished(90000);
    if (!ended) child.kill(), child.waitForFinished();
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_TRUE(ended);
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
  }
}

}  // namespace
}  // namespace programendtest
