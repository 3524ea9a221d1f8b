// Shared set-up of the main window's tests: a fresh program folder and settings file, a scripted
// prompter, and a program run started in this process with a key of its own (so that it never
// meets a real copy of the program or another test).
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QUuid>
#include <map>
#include <memory>

#include "core/fvdm/FVDMod.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScriptedPrompter.h"
#include "shell/Main.h"
#include "shell/Startup.h"
#include "tests/common/TestDir.h"

namespace shelltest {

// Processes events until `done` or the time is up.
template <typename Pred>
bool SpinUntil(Pred done, int ms = 3000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

inline QString FreshKey() { return "FV shell test " + QUuid::createUuid().toString(); }

// Start-up options for a program folder and settings file under `root`.
inline TStartupOptions OptionsFor(const QString& root, const QString& key) {
  TStartupOptions o;
  o.InstanceKey = key;
  o.Main.ProgramFolder = root + "/prog";
  o.Main.SettingsPath = root + "/home/FORMVALE.ini";
  o.Main.ApplicationEntryFolders = {root + "/entries"};
  o.Main.TrayCanShowBalloons = [] { return false; };
  o.Main.CapsLockOn = [] { return false; };
  QDir().mkpath(o.Main.ProgramFolder);
  return o;
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script.setAcceptNotices(true);
    options = OptionsFor(dir.path(), FreshKey());
    ::ActiveClientId.clear();
    ::ReleaseFailed = false;
    TfvMain::ClearFormWindowClasses();
    TfvMain::SetBackupWindowRunner({});
  }
  void TearDown() override {
    run.reset();
    TfvMain::ClearFormWindowClasses();
    TfvMain::SetBackupWindowRunner({});
    ::ActiveClientId.clear();
  }

  // Starts the program in this process; the run stays until the test ends.
  TProgramRun::Outcome Start() {
    run = std::make_unique<TProgramRun>(options);
    return run->Start();
  }
  // Ends the run (main window, data module and the rest freed).
  void Stop() { run.reset(); }

  // Whether the settings block saves (it writes "LastSession" once the data module has the
  // session row); checks of saved settings wait for it.
  static bool SettingsSave() {
    return fvMain && fvMain->SettingsKey().readString("LastSession", "FV2015") == SessionId;
  }

  QString Prog(const QString& name = QString()) const {
    return name.isEmpty() ? options.Main.ProgramFolder : options.Main.ProgramFolder + "/" + name;
  }

  // Adds a client row with optional stored form passwords (column -> stored text).
  void AddClient(const QString& id, const std::map<QString, QString>& passwords = {}) {
    fvdb::Table& client = FVDM->Client;
    if (!client.active()) client.open();
    client.append();
    client.fieldByName("Id").setAsString(id);
    for (const auto& [column, stored] : passwords) client.fieldByName(column).setAsString(stored);
    client.post();
  }

  // Makes form rows openable with a plain widget as their window.
  void RegisterFormWindows(std::initializer_list<int> rows) {
    for (int row : rows) {
      TfvMain::RegisterFormWindowClass(
          row, TFormWindowClass{[this, row]() -> QWidget* {
                                  auto* w = new QWidget();
                                  w->setWindowTitle(FormCatalogText(row, fcName));
                                  w->resize(200, 100);
                                  windows[row] = w;
                                  ++created[row];
                                  return w;
                                },
                                [this, row]() -> QWidget* {
                                  auto it = windows.find(row);
                                  return it == windows.end() ? nullptr : it->second.data();
                                }});
    }
  }
  // Closes the MDI child of a form row (closing frees it).
  void CloseFormWindow(int row) {
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) {
      if (sub->widget() == windows[row].data()) sub->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  fvtest::TestDir dir;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter usePrompter{script};
  TStartupOptions options;
  std::unique_ptr<TProgramRun> run;
  std::map<int, QPointer<QWidget>> windows;
  std::map<int, int> created;
};

}  // namespace shelltest
