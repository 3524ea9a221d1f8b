// The workstation set-up program's window: the version-block check against this release's own
// values (compared in capitals) and the desktop entry it writes for the shared program.
#include "services/setup/uFVCS2015.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include "platform/ui/ScriptedPrompter.h"
#include "shell/ProgramIcon.h"
#include "shell/common/ShellLnk.h"
#include "shell/common/VerInfo.h"
#include "tests/common/TestDir.h"

namespace {

// A program file with a version block; `changes` replaces values of the release's own block.
void WriteProgram(const QString& path, const QList<QPair<QString, QString>>& changes,
                  bool withBlock = true) {
  QList<QPair<QString, QString>> entries = {
      {"\\VarFileInfo\\Translation", "040904E4"},
      {"\\StringFileInfo\\040904E4\\CompanyName", "Formvale Software, Inc."},
      {"\\StringFileInfo\\040904E4\\InternalName", "FV2015"},
      {"\\StringFileInfo\\040904E4\\OriginalFileName", "FV2015.EXE"},
      {"\\StringFileInfo\\040904E4\\ProductVersion", "24.00"},
  };
  for (auto& e : entries) {
    for (const auto& c : changes) {
      if (e.first.endsWith("\\" + c.first)) e.second = c.second;
    }
  }
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(1000, '\x7f'));
  if (withBlock) f.write(TVerInfoRes::BuildBlock(entries));
  f.write(QByteArray(200, 'z'));
  f.setPermissions(f.permissions() | QFile::ExeOwner);
}

TEST(WorkstationSetup, VersionBlockChecks) {
  fvtest::TestDir dir;
  struct Case {
    QList<QPair<QString, QString>> changes;
    const char* error;  // "" when accepted
  };
  const Case cases[] = {
      {{}, ""},
      {{{"CompanyName", "FORMVALE software, inc."}}, ""},  // compared in capitals
      {{{"CompanyName", "Other Co"}}, "Company \"Other Co\" unknown"},
      {{{"OriginalFileName", "FV2014.EXE"}}, "Original filename \"FV2014.EXE\" unknown"},
      {{{"InternalName", "FV2014"}}, "Internal name \"FV2014\" unknown"},
      {{{"ProductVersion", "24.01"}}, "Incorrect version 24.01"},
      // The first difference in the order company, original name, internal name, version.
      {{{"ProductVersion", "23.00"}, {"InternalName", "X"}}, "Internal name \"X\" unknown"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString file = dir.file(QStringLiteral("p%1/FV2015").arg(n++));
    WriteProgram(file, c.changes);
    EXPECT_EQ(TForm1::CheckProgramFile(file), c.error) << c.error;
  }
  const QString bare = dir.file("bare/FV2015");
  WriteProgram(bare, {}, false);
  EXPECT_EQ(TForm1::CheckProgramFile(bare), "No version information for " + bare);
}

TEST(WorkstationSetup, TheBuiltProgramPassesTheCheck) {
#ifdef FV_PROGRAM_FILE
  const QString program = QStringLiteral(FV_PROGRAM_FILE);
  if (!QFileInfo::exists(program)) GTEST_SKIP() << "FV2015 not built";
  EXPECT_EQ(TForm1::CheckProgramFile(program), "");
#else
  GTEST_SKIP();
#endif
}

// The program's icon file is made by the build from the program's own picture, 128 pixels
// square.
TEST(WorkstationSetup, TheBuildMakesTheProgramsIconFile) {
#ifdef FV_PROGRAM_ICON
  const QImage icon(QStringLiteral(FV_PROGRAM_ICON));
  ASSERT_FALSE(icon.isNull()) << FV_PROGRAM_ICON;
  EXPECT_EQ(icon.size(), QSize(128, 128));
  EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32),
            fvshell::ProgramPicture(128).toImage().convertToFormat(QImage::Format_ARGB32));
  EXPECT_EQ(QFileInfo(QStringLiteral(FV_PROGRAM_ICON)).fileName(), "FV2015.png");
#else
  GTEST_SKIP();
#endif
}

TEST(WorkstationSetup, WritesTheDesktopEntryForTheSharedProgramThroughItsRealPath) {
  fvtest::TestDir dir;
  WriteProgram(dir.file("share/Formvale/FV2015"), {});
  // The icon file installed with the shared program.
  QDir().mkpath(dir.file("share/Formvale/RESOURCES"));
  ASSERT_TRUE(fvshell::ProgramPicture(128).save(dir.file("share/Formvale/RESOURCES/FV2015.png")));
  // The workstation reaches the share through a link (its "mapped drive").
  ASSERT_TRUE(QFile::link(dir.file("share"), dir.file("mnt")));
  QDir().mkpath(dir.file("Desktop"));
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  script.answer(fvui::DialogResult::Ok, "A shortcut has been successfully created on your desktop.");
  TForm1 form;
  form.SpecialFolder = [&](QString& path, int id) {
    EXPECT_EQ(id, CSIDL_DESKTOPDIRECTORY);
    path = dir.file("Desktop");
    return true;
  };
  form.ProgramListFolder = [&] { return dir.file("home/applications"); };
  EXPECT_FALSE(form.Button1->isEnabled());
  form.RzButtonEdit1->setText(dir.file("mnt/Formvale/FV2015"));
  ASSERT_TRUE(form.Button1->isEnabled());
  form.Button1->click();
  script.verify();
  EXPECT_EQ(script.prompts().last().caption, "Setup for Formvale 2015 is complete...");
  EXPECT_FALSE(form.Button1->isEnabled());
  EXPECT_EQ(form.Button2->text(), "Close");
  const QString link = dir.file("Desktop/Formvale 2015.desktop");
  ASSERT_TRUE(QFile::exists(link));
  QSettings entry(link, QSettings::IniFormat);
  entry.beginGroup("Desktop Entry");
  const QString real = QFileInfo(dir.file("share/Formvale/FV2015")).canonicalFilePath();
  EXPECT_EQ(entry.value("Name").toString(), "Formvale 2015");
  EXPECT_EQ(entry.value("Path").toString(), QFileInfo(real).absolutePath());
  EXPECT_TRUE(entry.value("Exec").toString().contains(real)) << entry.value("Exec").toString().toStdString();
  // Its picture: the program's icon file beside the program, through the same real path.
  EXPECT_EQ(entry.value("Icon").toString(), QFileInfo(real).absolutePath() + "/RESOURCES/FV2015.png");
  // The workstation's entry in the user's applications folder (made when missing), starting
  // the set-up program: the shared program's sign of a workstation installation.
  const QString workstation = dir.file("home/applications/fvcs2015.desktop");
  ASSERT_TRUE(QFile::exists(workstation));
  QSettings set(workstation, QSettings::IniFormat);
  set.beginGroup("Desktop Entry");
  EXPECT_EQ(set.value("Name").toString(), "Formvale 2015 Concurrent User Setup");
  EXPECT_TRUE(set.value("Exec").toString().contains(QCoreApplication::applicationFilePath()));
}

// Without a desktop folder the window says so and stays as it was: OK to try again, Cancel to
// leave; nothing is written.
TEST(WorkstationSetup, WithoutADesktopFolderTheWindowStaysUsable) {
  fvtest::TestDir dir;
  WriteProgram(dir.file("p/FV2015"), {});
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  script.answer(fvui::DialogResult::Ok, "Unable to locate the folder for your desktop");
  TForm1 form;
  form.SpecialFolder = [](QString& path, int) {
    path.clear();
    return false;
  };
  form.RzButtonEdit1->setText(dir.file("p/FV2015"));
  form.Button1->click();
  script.verify();
  EXPECT_EQ(script.prompts().size(), 1);
  EXPECT_EQ(form.Button2->text(), "Cancel");
  EXPECT_TRUE(form.Button1->isEnabled());
  EXPECT_TRUE(form.LastShortcut.isEmpty());
}

TEST(WorkstationSetup, AWrongProgramGetsNoEntry) {
  fvtest::TestDir dir;
  WriteProgram(dir.file("p/FV2015"), {{"ProductVersion", "24.01"}});
  QDir().mkpath(dir.file("Desktop"));
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  script.answer(fvui::DialogResult::Ok, "Incorrect version 24.01");
  TForm1 form;
  form.SpecialFolder = [&](QString& path, int) {
    path = dir.file("Desktop");
    return true;
  };
  form.ProgramListFolder = [&] { return dir.file("home/applications"); };
  form.RzButtonEdit1->setText(dir.file("p/FV2015"));
  form.Button1->click();
  script.verify();
  EXPECT_TRUE(QDir(dir.file("Desktop")).isEmpty());
  EXPECT_FALSE(QFile::exists(dir.file("home/applications/fvcs2015.desktop")));
  EXPECT_EQ(form.Button2->text(), "Cancel");
  EXPECT_TRUE(form.Button1->isEnabled());
}

}  // namespace
