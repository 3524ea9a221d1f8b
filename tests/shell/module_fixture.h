// Shared set-up of the Module menu, services and outside-program tests: a main window on a
// fresh settings file, work folders under a temporary program folder, a scripted prompter,
// web pages and program starts recorded instead of performed.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/settings/SettingsStore.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ScriptedPrompter.h"
#include "shell/Main.h"
#include "shell/OutsidePrograms.h"
#include "shell/Services.h"
#include "tests/common/TestDir.h"

namespace moduletest {

// Creates missing folders and replaces an existing file. A failed open records a test failure but
// leaves just this function, so the calling test goes on without the file.
inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}
// A file that cannot be opened reads as empty bytes, so check that it exists where the difference
// matters.
inline QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script.setAcceptNotices(true);
    // The order here must match the indexes in TearDown. A folder added in one place has to be
    // added in the other, or the globals are restored crosswise.
    saved_ = {::ProgramFolder, ::IrsFolder,  ::SsaW2Folder, ::SsaW2cFolder,    ::BulkTinFolder,
              ::AirFolder,     ::TempFolder, ::PMailFolder, ::ResourcesFolder, ::DatabasePath};
    ::ProgramFolder = dir.file("prog");
    ::IrsFolder = Prog("IRS");
    ::SsaW2Folder = Prog("SSA_W2");
    ::SsaW2cFolder = Prog("SSA_W2C");
    ::BulkTinFolder = Prog("BULK_TIN");
    ::AirFolder = Prog("AIR");
    ::TempFolder = Prog("TEMP");
    ::PMailFolder = Prog("PMAIL");
    ::ResourcesFolder = Prog("RESOURCES");
    ::DatabasePath = Prog("2015DATA/FV2015.abs");
    // For the database only its folder is made; a test that needs the file writes it.
    for (const QString& f :
         {::IrsFolder, ::SsaW2Folder, ::SsaW2cFolder, ::BulkTinFolder, ::AirFolder, ::TempFolder,
          ::PMailFolder, ::ResourcesFolder, Prog("2015DATA")}) {
      QDir().mkpath(f);
    }
    // Records the launch and reports the result held in startSucceeds, which a test can set to
    // false to imitate a failed start.
    fvoutside::SetProgramStarter([this](const fvoutside::TLaunchRequest& r) {
      started.push_back(r);
      return startSucceeds;
    });
    TfvMainEnvironment env;
    env.ProgramFolder = ::ProgramFolder;
    env.SettingsPath = dir.file("home/FORMVALE.ini");
    env.OpenUrl = [this](const QString& url) { opened << url; };
    // Only the exit code is noted and the process lives on, so code after a termination request is
    // still reached in a test.
    env.Terminate = [this](int code) { terminated << code; };
    env.TrayCanShowBalloons = [] { return false; };
    env.CapsLockOn = [] { return false; };
    main = std::make_unique<TfvMain>(env);
  }
  void TearDown() override {
    // The main window goes first, while the folders and hooks it was built with are still in
    // place. The hooks are shared by the process and would otherwise keep pointing into this
    // finished test.
    main.reset();
    fvoutside::SetProgramStarter({});
    SetMailClient({});
    TServiceRequests::SetWebMailRunner({});
    ::ProgramFolder = saved_[0];
    ::IrsFolder = saved_[1];
    ::SsaW2Folder = saved_[2];
    ::SsaW2cFolder = saved_[3];
    ::BulkTinFolder = saved_[4];
    ::AirFolder = saved_[5];
    ::TempFolder = saved_[6];
    ::PMailFolder = saved_[7];
    ::ResourcesFolder = saved_[8];
    ::DatabasePath = saved_[9];
  }

  QString Prog(const QString& name) const { return dir.file("prog/" + name); }

  static void Write(const QString& path, const QByteArray& bytes) { WriteFile(path, bytes); }
  static QByteArray Read(const QString& path) { return ReadFile(path); }

  // Runs a handler the way a menu item runs it; false when it ended in an abort.
  static bool Run(const std::function<void()>& handler) { return fvui::runGuarded(handler); }

  // The texts of the boxes shown so far.
  QStringList Boxes() const { return script.texts(); }

  fvtest::TestDir dir;
  fvui::ScriptedPrompter script;
  // Follows the prompter in declaration order because it holds on to it; destruction runs the
  // other way round.
  fvui::ScopedPrompter usePrompter{script};
  std::unique_ptr<TfvMain> main;
  QStringList opened;
  QList<int> terminated;
  std::vector<fvoutside::TLaunchRequest> started;
  bool startSucceeds = true;

 private:
  std::vector<QString> saved_;
};

}  // namespace moduletest
