// The client list's tasks that live in other units: the client window (New, Edit, Copy), the
// active-forms window, import, export, roll-forward and the client-list reports. The list
// hands them its table, window, warning log and report flags.
#include <memory>

#include "clients/ActiveForms.h"
#include "clients/ClientImport.h"
#include "clients/ClientReports.h"
#include "clients/ClientWarningLog.h"
#include "clients/FVCli.h"
#include "clients/LocCli.h"
#include "clients/RollCli.h"
#include "core/fvdm/FVDMod.h"
#include "platform/ui/DbSearchBox.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"

// Connects the list's actions to the units that do the work. The two callbacks build a window on
// the stack for each call, the batch tasks get a context made anew for each click, and the report
// actions share one object the window owns. The handlers connected here pass through
// fvui::guarded, while the two callbacks leave errors to their caller. The actions must exist
// before this runs, because connect takes their pointers at once.
void TfvLocateClient::ConnectClientTasks() {
  RunClientWindow = [this](int mode) {
    TfvClient window(this);
    window.SetMode(mode);
    window.Execute();
  };
  RunActiveForms = [this](const QString& id, const QString& name) {
    TfmActiveForms window(*FVDM, this);
    window.SetClientName(name);
    // The run's active client can differ from the client of the current row, so it is handed over
    // apart from the id that LoadActivity gets.
    window.SetActiveClientId(::ActiveClientId);
    window.OpenFormWindows = FormWindows();
    window.LoadActivity(id);
    fvui::prompter().execDialog(window);
    return window.ChosenFormIndex;
  };

  auto batch = [this](auto run) {
    return fvui::guarded([this, run] {
      TErrorLogAdapter log(*ErrorLog);
      TClientBatchContext context;
      context.DataModule = FVDM;
      context.WarningLog = &log;
      context.ListTable = &Client;
      context.ListWindow = this;
      context.FocusSearchBox = [this] {
        edSearch->clearSearch();
        edSearch->setFocus();
      };
      // Declared last, so it is destroyed first: the list is refreshed when run returns or throws,
      // while the log and the context still exist.
      const TaskRefresh refresh{this};
      run(context);
    });
  };
  connect(ActionImportTextFile, &QAction::triggered, this,
          batch([](TClientBatchContext& c) { ActionImportTextFileExecute(c); }));
  connect(ActionRollForward, &QAction::triggered, this,
          batch([](TClientBatchContext& c) { ActionRollForwardExecute(c); }));
  connect(ActionClientExport, &QAction::triggered, this, fvui::guarded([this] {
            // On a closed or empty list there is no row to export, and the click does nothing.
            if (Client.active() && !Client.isEmpty())
              ActionClientExportExecute(Client, Settings(), this);
          }));

  reports_ = std::make_unique<TClientListReports>(*FVDM);
  reports_->ListWindow = this;
  reports_->ListTable = &Client;
  reports_->AbortReport = &AbortReport;
  reports_->ReportCancelRequested = &ReportCancelRequested;
  reports_->ReportRunning = &ReportRunning;
  // The lambdas keep this raw pointer, so reports_ must not be replaced while the connections
  // stand; a second call of this method would leave the first ones dangling.
  TClientListReports* r = reports_.get();
  connect(ActionReportClientMaster, &QAction::triggered, this,
          fvui::guarded([r] { r->ActionReportClientMasterExecute(); }));
  connect(ActionReportRecipientMaster, &QAction::triggered, this,
          fvui::guarded([r] { r->ActionReportRecipientMasterExecute(); }));
  connect(ActionReportEmployeeMaster, &QAction::triggered, this,
          fvui::guarded([r] { r->ActionReportEmployeeMasterExecute(); }));
  connect(ActionActivityReport, &QAction::triggered, this,
          fvui::guarded([r] { r->ActionActivityReportExecute(); }));
  connect(ActionExtensionOfTime, &QAction::triggered, this,
          fvui::guarded([r] { r->ActionExtensionOfTimeExecute(); }));
}
