// Shared set-up of the data module's tests: a program folder with a current-year database
// protected by the installation's key file, a recording stand-in for the main window, and a
// scripted prompter so that no box ever waits for a person.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <memory>

#include "core/GuidGen.h"
#include "core/fvdm/DatabaseKey.h"
#include "core/fvdm/FVDMod.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompter.h"
#include "tests/common/TestDir.h"

namespace fvdmtest {

// The main window as the data module sees it: every call recorded.
struct RecordingMain : fvdm::IMainServices {
  QStringList calls;  // "Name(args)"
  QString activeClientId;
  bool suppressDashes = false;
  int terminated = -1;

  void ShowStatusText(const QString& text) override { calls << "ShowStatusText(" + text + ")"; }
  void ClearStatusText() override { calls << "ClearStatusText()"; }
  void SetStatusColor(const QColor& colour) override {
    calls << "SetStatusColor(" + colour.name() + ")";
  }
  void ShowNotification(const QString& title, const QString& text) override {
    calls << "ShowNotification(" + title + "|" + text + ")";
  }
  void SaveSettings(const QString& section) override { calls << "SaveSettings(" + section + ")"; }
  void EnableMainTimer() override { calls << "EnableMainTimer()"; }
  void SetImbIds(const QString& bid, const QString& sid, const QString& mid) override {
    calls << "SetImbIds(" + bid + "," + sid + "," + mid + ")";
  }
  void ExplainBadInstallation(const QString& caption) override {
    calls << "ExplainBadInstallation(" + caption + ")";
  }
  void ShowHelpContext(int context) override {
    calls << "ShowHelpContext(" + QString::number(context) + ")";
  }
  QString ActiveClientId() const override { return activeClientId; }
  bool SuppressDashes() const override { return suppressDashes; }
  void TerminateProgram(int exitCode) override {
    terminated = exitCode;
    calls << "TerminateProgram()";
  }
  int count(const QString& call) const { return calls.count(call); }
};

inline QString NewSessionId() {
  TGUID g;
  GenerateGuid(g);
  return GuidToString(g);
}

// Creates an empty database file protected by `key`.
inline void CreateDatabaseFile(const QString& path, const QString& key) {
  QDir().mkpath(QFileInfo(path).path());
  fvdb::Database db;
  db.setFileName(path);
  db.setPassword(key);
  db.connect(true);
  db.disconnect();
}

class DataModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script.setAcceptNotices(false);
    key = fvdm::LoadOrCreateInstallationKey(dir.path());
    settings.ProgramFolder = dir.path();
    settings.DatabasePath = dir.file("2015DATA/FV2015.abs");
    settings.AdsIniPath = dir.file("ADS.INI");
    settings.ScenariosFolder = dir.file("SCENARIOS");
    settings.WindowsUserName = "alice";
    settings.SessionId = NewSessionId();
    settings.DatabasePassword = key;
    settings.SupportTelephone = "555-0100";
    CreateDatabaseFile(settings.DatabasePath, key);
  }
  void TearDown() override { dm.reset(); }

  // A data module over the settings, opened (FVDMCreate).
  TFVDM& Open() {
    dm = std::make_unique<TFVDM>(settings, &main);
    dm->FVDMCreate();
    return *dm;
  }
  // Ends this run and starts the next one of the same user, as the next program start does.
  TFVDM& Reopen() {
    dm.reset();
    settings.PreviousSessionId = settings.SessionId;
    settings.SessionId = NewSessionId();
    return Open();
  }
  // A second connection to the current-year database, to look at it from outside.
  std::unique_ptr<fvdb::Database> Peek() {
    auto db = std::make_unique<fvdb::Database>();
    db->setFileName(settings.DatabasePath);
    db->setPassword(key);
    db->connect(false);
    return db;
  }

  fvtest::TestDir dir;
  QString key;
  fvdm::TFVDMSettings settings;
  RecordingMain main;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter usePrompter{script};
  std::unique_ptr<TFVDM> dm;
};

}  // namespace fvdmtest
