// The assembled program for the benchmark programs (run by hand, never by the tests): FV2015
// put together as main() does, started in this process on a temporary program folder with a
// prompter that accepts every notice, and helpers to fill a client's 1099-MISC table fast.
// Never touches the user's own settings or program folder: everything lives in the temp folder.
#pragma once

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <cstdio>
#include <memory>

#include "app/Assemble.h"
#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ScriptedPrompter.h"
#include "shell/Main.h"
#include "shell/Startup.h"

namespace appbench {

inline double Seconds(const QElapsedTimer& t) {
  return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

inline void PrintLine(const char* measure, double ours, double reference) {
  std::printf("%s: ours=%.3f s reference=%.3f s ratio=%.2f\n", measure, ours, reference,
              reference > 0 ? ours / reference : 0.0);
  std::fflush(stdout);
}

// Start-up options for a program folder and settings file under `root`.
inline TStartupOptions OptionsFor(const QString& root) {
  TStartupOptions o;
  o.InstanceKey = "FV bench " + QUuid::createUuid().toString();
  o.Main.ProgramFolder = root + "/prog";
  o.Main.SettingsPath = root + "/home/FORMVALE.ini";
  o.Main.ApplicationEntryFolders = {root + "/entries"};
  o.Main.TrayCanShowBalloons = [] { return false; };
  o.Main.CapsLockOn = [] { return false; };
  o.Main.OpenUrl = [](const QString&) {};
  QDir().mkpath(o.Main.ProgramFolder);
  return o;
}

// The program started on `root`; the run ends with the object.
class StartedProgram {
 public:
  explicit StartedProgram(const QString& root) {
    script_.setAcceptNotices(true);
    TStartupOptions options = OptionsFor(root);
    AssembleFV2015(options);
    run_ = std::make_unique<TProgramRun>(std::move(options));
    ok_ = run_->Start() == TProgramRun::Outcome::Started;
    if (ok_ && fvMain && fvMain->Timer1) fvMain->Timer1->stop();
  }
  bool Ok() const { return ok_; }
  TProgramRun& Run() { return *run_; }

 private:
  fvui::ScriptedPrompter script_;
  fvui::ScopedPrompter use_{script_};
  std::unique_ptr<TProgramRun> run_;
  bool ok_ = false;
};

// Client `id` with a payer's name and address, made the active client.
inline void MakeActiveClient(const QString& id) {
  fvdb::Table& client = FVDM->Client;
  if (!client.active()) client.open();
  client.setIndexName("CLIENT");
  if (client.findKey({id}))
    client.edit();
  else {
    client.append();
    client.fieldByName("Id").setAsString(id);
  }
  client.fieldByName("Name1").setAsString("ACME SUPPLY CO");
  client.fieldByName("Street1").setAsString("100 FIRST AVE");
  client.fieldByName("City").setAsString("DAYTON");
  client.fieldByName("State").setAsString("OH");
  client.fieldByName("Zip").setAsString("45402");
  client.fieldByName("TINType").setAsString("EIN");
  client.fieldByName("TIN").setAsString("311234567");
  client.post();
  ::ActiveClientId = id;
}

// `n` returns of 1099-MISC for the active client, in one transaction.
inline void AddMiscReturns(int n) {
  FVDM->EnsureFormTable("T00A", ::ActiveClientId);
  fvdb::Table t(FVDM->ZADOVeroDoreBase);
  t.setTableName("T00A" + ::ActiveClientId);
  t.open();
  FVDM->StartTransaction();
  for (int i = 0; i < n; ++i) {
    t.append();
    t.fieldByName("Id").setAsString(::ActiveClientId);
    t.fieldByName("TINType").setAsString("SSN");
    t.fieldByName("TIN").setAsString(QString::number(100000000 + i));
    t.fieldByName("Name1").setAsString(QString("RECIPIENT %1").arg(i));
    t.fieldByName("Street").setAsString(QString("%1 MAIN ST").arg(i % 9000 + 1));
    t.fieldByName("City").setAsString("SPRINGFIELD");
    t.fieldByName("State").setAsString("IL");
    t.fieldByName("Zip").setAsString("62701");
    t.fieldByName("Nonemployee").setAsCurrency(fvdb::Currency::fromUnits(1000000 + i * 10000LL));
    t.post();
  }
  FVDM->Commit();
}

}  // namespace appbench
