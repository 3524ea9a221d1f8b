// The Module menu (transmittal files, databases, workspace), the outsourcing services, e-mail
// delivery, the agency web sites and the outside programs: their actions are built with the
// menus; this file enables them when the menu opens and connects them to their work
// (shell/ModuleMenu.h, shell/Services.h, shell/OutsidePrograms.h). Actions are found by
// their object names, so an item the menus do not have is simply not connected.
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>
#include <functional>
#include <map>

#include "core/fvdm/FVDMod.h"
#include "core/fvdm/ServerSetting.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "shell/Main.h"
#include "shell/MainSettings.h"
#include "shell/MenuImages.h"
#include "shell/ModuleMenu.h"
#include "shell/OutsidePrograms.h"
#include "shell/Services.h"

namespace {

// The three helpers, one set per main window, as a child object of it.
class TModuleParts : public QObject {
 public:
  // The helpers are built first, each with a reference to the main window; only then does the set
  // become the window's child. The window must therefore outlive them, and it does, because Qt
  // deletes the set together with its parent.
  explicit TModuleParts(TfvMain& main) : Menu(main), Services(main), Programs(main) {
    // This name is the key Parts() searches by. If the two differed, every call would build
    // another set.
    setObjectName(QStringLiteral("fvModuleParts"));
    setParent(&main);
  }
  TModuleMenu Menu;
  TServiceRequests Services;
  TOutsidePrograms Programs;
};

// Builds the set on the first request and returns the same one afterwards, so the window needs no
// member for it. The search looks at direct children only, so an object of that name deeper in the
// window is not found.
TModuleParts& Parts(TfvMain& main) {
  QObject* found =
      main.findChild<QObject*>(QStringLiteral("fvModuleParts"), Qt::FindDirectChildrenOnly);
  // The class has no Q_OBJECT macro, so qobject_cast is not available and the name alone vouches
  // for the type. No other direct child of the main window may carry this name.
  if (found) return *static_cast<TModuleParts*>(found);
  return *new TModuleParts(main);
}

// Searches all descendants of the window, not just its direct children. The result is null when
// the menus have no such action, so callers test it before use.
QAction* ActionNamed(TfvMain& main, const char* name) {
  return main.findChild<QAction*>(QLatin1String(name));
}

void SetHint(QAction* action, const QString& hint) { fvui::setHint(action, hint); }

}  // namespace

// The returned references stay valid as long as the window lives, because the set is never
// replaced once it is made.
TModuleMenu& TfvMain::ModuleMenu() { return Parts(*this).Menu; }
TServiceRequests& TfvMain::ServiceRequests() { return Parts(*this).Services; }
TOutsidePrograms& TfvMain::OutsidePrograms() { return Parts(*this).Programs; }

void TfvMain::MakeUpdateShortcut(const QString& SetupFile, const QString& VersionText) {
  OutsidePrograms().MakeUpdateShortcut(SetupFile, VersionText);
}

void TfvMain::DeleteUpdateShortcut() { OutsidePrograms().DeleteUpdateShortcut(); }

void TfvMain::ResetPdfDriverSettings() { OutsidePrograms().ResetPdfDriverSettings(); }

void TfvMain::muMainModuleTransmitterClick(const QString& SenderName) {
  ModuleMenu().Transmitter(SenderName);
}

// Runs at each opening of the Module menu. It collects the present facts into one structure, lets
// ModuleMenuState decide from them, and then applies the answer to the actions, so the rules
// themselves are not kept here.
void TfvMain::muMainModuleClick() {
  CloseAboutAndNotice();
  TModuleMenuInputs in;
  // LoadSettings lets only "D", "G" or "L" through and turns any other stored text into "G".
  in.PrinterKind = Settings().ConfigLGD;
  in.AutoDownload = Settings().AutoDownload;
  in.LaserFontsQueued = LaserFontsQueued;
  in.FormWindowCount = FormWindowCount();
  // Without a data module the database fields keep the defaults of TModuleMenuInputs, and the menu
  // still opens.
  if (FVDM) {
    in.ActiveUsersOpen = FVDM->ActiveUsers.active();
    in.DatabaseConnected = FVDM->ZADOVeroDoreBase.isConnected();
    // Reading the notes may throw. Catching it here lets the rest of the menu be set up, where
    // otherwise the items below would keep the state of the previous opening.
    try {
      if (FVDM->Transmitter.active()) {
        in.TransmitterNotes = FVDM->Transmitter.fieldByName(QStringLiteral("Notes")).asString();
      }
    } catch (const std::exception&) {
      // No transmitter row: no notes.
    }
  }
  const TModuleMenuState state = ModuleMenuState(in);
  if (QAction* a = ActionNamed(*this, "muMainModulePrepareLaser")) {
    a->setEnabled(state.PrepareLaserEnabled);
    // A check mark shows only on a checkable action, so this comes before the mark is set. Setting
    // the mark emits toggled and not triggered, so the item's work does not run here.
    a->setCheckable(true);
    a->setChecked(state.PrepareLaserChecked);
  }
  if (QAction* a = ActionNamed(*this, "muMainModuleBackup")) {
    a->setEnabled(state.BackupEnabled);
    SetHint(a, state.BackupHint);
  }
  if (QAction* a = ActionNamed(*this, "muMainModuleLoggedUsers")) {
    a->setEnabled(state.LoggedUsersEnabled);
  }
  // This holds only once work is registered for the item. Until then its name is in
  // UnbuiltItemNames, and the last call of this method disables it again.
  if (QAction* a = ActionNamed(*this, "muMainModuleCreateBULKTIN")) {
    a->setEnabled(state.BulkTinEnabled);
  }
  // These three depend on none of the gathered facts.
  for (const char* name :
       {"muMainModuleACAAIR", "muMainModuleACAAIRLogin", "muMainModuleXMLNotepad"}) {
    if (QAction* a = ActionNamed(*this, name)) a->setEnabled(true);
  }
  if (QAction* a = ActionNamed(*this, "muMainModuleTransmitterNotes")) {
    a->setText(state.NotesCaption);
    fvshell::SetMenuImage(a, state.NotesImage);
  }
  // The moves go one way or the other, from the engine in use.
  if (QAction* a = ActionNamed(*this, "muMainModuleMoveToServer"))
    a->setEnabled(!fvdm::InstallationServer().OnServer());
  if (QAction* a = ActionNamed(*this, "muMainModuleMoveToEmbedded"))
    a->setEnabled(fvdm::InstallationServer().OnServer());
  // "Re-allocate" > import mapping: only with a stored utility path.
  if (QAction* a = ActionNamed(*this, "muMainModuleReallocateImportMapping")) {
    // The Re-allocate submenu asks the same question again when it opens itself.
    a->setEnabled(OutsidePrograms().ImportMappingItemEnabled());
  }
  // Must stay last, since it overrides whatever the lines above have enabled.
  DisableUnbuiltItems();
}

namespace {
// A static inside the function is made at its first use, so a command can be registered at any
// time, even before a main window exists. The map is shared by all callers in the program.
std::map<QString, std::function<void()>>& RegisteredMenuCommands() {
  static std::map<QString, std::function<void()>> commands;
  return commands;
}
}  // namespace

// A second registration under the same name replaces the first. It must come before
// ConnectModuleActions, which connects the commands it finds at that moment; a later one only
// takes the name off the unbuilt list.
void TfvMain::SetMenuCommand(const QString& actionName, std::function<void()> work) {
  RegisteredMenuCommands()[actionName] = std::move(work);
}

// Starts from the fixed list and takes out each name that has work registered. With work for
// "muMainModuleManifest" alone, the eleven names become ten. The list is made anew on each call,
// so it follows later registrations.
QStringList TfvMain::UnbuiltItemNames() {
  // The manifest tool, TIN matching (its transmittals, responses, path and service), the SSA
  // software vendor code and the Form W-7 item come with their own subsystems.
  QStringList names{QStringLiteral("muMainModuleManifest"),
          QStringLiteral("muMainModuleCopyPathBulkTin"),
          QStringLiteral("muMainModuleIRSEServices"),
          QStringLiteral("muMainModuleCreateBULKTIN"),
          QStringLiteral("muMainModuleRenameBULKTIN"),
          QStringLiteral("muMainModuleProcessBULKTINResponse"),
          QStringLiteral("muMainModuleCreateMissingTIN"),
          QStringLiteral("muMainModuleOpenMissingTIN"),
          QStringLiteral("muMainModuleIRSTINTestingService"),
          QStringLiteral("muMainModuleSsaVendorCode"),
          QStringLiteral("muMainHelpPrintFormW7")};
  for (const auto& [name, work] : RegisteredMenuCommands()) {
    // An empty function does not count as work, so its item stays on the list. A registered name
    // that is not on the list changes nothing.
    if (work) names.removeAll(name);
  }
  return names;
}

// Only ever disables. Enabling an item that has gained its work is left to ConnectModuleActions
// and to the menu openings.
void TfvMain::DisableUnbuiltItems() {
  for (const QString& name : UnbuiltItemNames()) {
    if (QAction* a = findChild<QAction*>(name)) {
      a->setEnabled(false);
      SetHint(a, NotBuiltHint());
    }
  }
}

// Serves both the copy-path and the view/delete submenus, but sets only the copy-path actions.
void TfvMain::muMainModuleCopyPathClick() {
  // Paired by position with the result of TransmittalPathItems, so the two orders must agree.
  static const char* const names[] = {"muMainModuleCopyPathIRSTAX", "muMainModuleCopyPathW2REPORT",
                                      "muMainModuleCopyPathW2CREPORT",
                                      "muMainModuleCopyPathBulkTin"};
  // All hints are emptied first, so an action that gets no item below does not keep the folder of
  // an earlier opening.
  for (const char* name : names) {
    if (QAction* a = ActionNamed(*this, name)) SetHint(a, QString());
  }
  const std::vector<TTransmittalPathItem> items = TransmittalPathItems(*this);
  // Stops at the shorter of the two lists. With three items, the fourth name keeps its empty hint
  // and its enabled state until DisableUnbuiltItems looks at it.
  for (size_t i = 0; i < items.size() && i < std::size(names); ++i) {
    if (QAction* a = ActionNamed(*this, names[i])) {
      SetHint(a, items[i].Folder);
      a->setEnabled(items[i].Enabled);
    }
  }
  DisableUnbuiltItems();
}

// Call it once, after the menus exist and the commands are registered. A name not found at this
// time is skipped for good, and a second call would connect everything twice, so one click would
// do its work twice.
void TfvMain::ConnectModuleActions() {
  // The window is the context object of each connection, so Qt drops the connection when the
  // window is destroyed and the captured pointer is not used after that.
  auto on = [this](const char* name, std::function<void()> work) {
    if (QAction* a = ActionNamed(*this, name)) {
      QObject::connect(a, &QAction::triggered, this, fvui::guarded(std::move(work)));
    }
  };
  // aboutToShow comes before the menu is drawn, so the states set by the work are the ones the
  // user sees.
  auto opening = [this](const char* name, std::function<void()> work) {
    if (QMenu* m = findChild<QMenu*>(QLatin1String(name))) {
      QObject::connect(m, &QMenu::aboutToShow, this, fvui::guarded(std::move(work)));
    }
  };
  using K = TTransmittalKind;
  // Menu openings.
  opening("muMainModule", [this] { muMainModuleClick(); });
  opening("muMainModuleCopyPath", [this] { muMainModuleCopyPathClick(); });
  opening("muMainModuleViewDelete", [this] { muMainModuleCopyPathClick(); });
  opening("muMainModuleReallocate", [this] {
    if (QAction* a = ActionNamed(*this, "muMainModuleReallocateImportMapping")) {
      a->setEnabled(OutsidePrograms().ImportMappingItemEnabled());
    }
  });
  // Qt flips a checkable item itself when it is clicked. Setting the marks from the settings at
  // each opening brings them back in line with the values in use.
  opening("muMainPreferencesEMail", [this] {
    if (QAction* a = ActionNamed(*this, "muMainPreferencesMAPIMail")) {
      a->setCheckable(true);
      a->setChecked(Settings().MAPIMail);
    }
    if (QAction* a = ActionNamed(*this, "muMainPreferencesWEBMail")) {
      a->setCheckable(true);
      a->setChecked(Settings().WEBMail);
    }
  });

  // Module menu: client list, transmitter, transmittal files.
  on("muMainModuleClientManagement", [this] {
    ClearStatusText();
    CloseAboutAndNotice();
    ModuleMenu().ShowClientList();
  });
  on("muMainModuleLoggedUsers", [this] { ModuleMenu().LoggedUsers(); });
  on("muMainModuleBackup", [this] { ModuleMenu().Backup(); });
  on("muMainModuleTransmitter", [this] { muMainModuleTransmitterClick(); });
  on("muMainModuleTransmitterNotes", [this] { ModuleMenu().TransmitterNotes(); });
  on("muMainModuleCopyPathIRSTAX", [this] { ModuleMenu().CopyTransmittalPath(K::Irs); });
  on("muMainModuleCopyPathW2REPORT", [this] { ModuleMenu().CopyTransmittalPath(K::W2); });
  on("muMainModuleCopyPathW2CREPORT", [this] { ModuleMenu().CopyTransmittalPath(K::W2c); });
  on("muMainModuleViewIRSTAX", [this] { ModuleMenu().ViewDeleteFilers(K::Irs); });
  on("muMainModuleViewW2REPORT", [this] { ModuleMenu().ViewDeleteFilers(K::W2); });
  on("muMainModuleViewW2CREPORT", [this] { ModuleMenu().ViewDeleteFilers(K::W2c); });
  on("muMainModuleRenameIRSTAX", [this] { ModuleMenu().RenameTransmittal(K::Irs); });
  on("muMainModuleRenameW2REPORT", [this] { ModuleMenu().RenameTransmittal(K::W2); });
  on("muMainModuleRenameW2CREPORT", [this] { ModuleMenu().RenameTransmittal(K::W2c); });
  on("muMainModulePrepareLaser", [this] { ModuleMenu().PrepareLaser(); });
  on("muMainModulePrepare4804", [this] { ModuleMenu().Prepare4804(); });
  on("muMainModuleLaunchExplorer", [this] { ModuleMenu().Explore(); });
  on("muMainModuleReallocateDatabase", [this] { ModuleMenu().ReallocateDatabase(); });
  on("muMainModuleDatabaseServer", [this] { ModuleMenu().DatabaseServer(); });
  on("muMainModuleMoveToServer", [this] { ModuleMenu().MoveToServer(); });
  on("muMainModuleMoveToEmbedded", [this] { ModuleMenu().MoveToEmbedded(); });
  on("muMainHelpLocatePriorYear", [this] { ModuleMenu().LocatePriorYearData(); });

  // Services, e-mail delivery and agency sites.
  on("muMainModuleIRSEFileService",
     [this] { ServiceRequests().ServiceRequest(TServiceRequests::IrsEFile); });
  on("muMainModuleSSAW2EFileService",
     [this] { ServiceRequests().ServiceRequest(TServiceRequests::SsaW2EFile); });
  on("muMainModuleSSAW2CEFileService",
     [this] { ServiceRequests().ServiceRequest(TServiceRequests::SsaW2cEFile); });
  on("muMainModulePrintandMailService",
     [this] { ServiceRequests().ServiceRequest(TServiceRequests::PrintAndMail); });
  on("muMainPreferencesMAPIMail", [this] { ServiceRequests().MapiMailItem(); });
  on("muMainPreferencesWEBMail", [this] { ServiceRequests().WebMailItem(); });
  on("muMainHelpEMailTechnicalSupport", [this] { ServiceRequests().TechnicalSupport(); });
  on("muMainModuleIRSFIRE",
     [this] { ServiceRequests().OpenAgencySite(TServiceRequests::IrsFire); });
  on("muMainModuleIRSFIRETest",
     [this] { ServiceRequests().OpenAgencySite(TServiceRequests::IrsFireTest); });
  on("muMainModuleSSABSO", [this] { ServiceRequests().OpenAgencySite(TServiceRequests::SsaBso); });
  on("muMainModuleACAAIR",
     [this] { ServiceRequests().OpenAgencySite(TServiceRequests::AcaAirProgram); });
  on("muMainModuleACAAIRLogin",
     [this] { ServiceRequests().OpenAgencySite(TServiceRequests::AcaAirUi); });

  // Outside programs and shortcuts.
  on("muMainModuleAccuwageW2", [this] { OutsidePrograms().AccuWage(false); });
  on("muMainModuleAccuwageW2C", [this] { OutsidePrograms().AccuWage(true); });
  on("muMainModuleImportMapping", [this] { OutsidePrograms().ImportMapping(); });
  on("muMainModuleReallocateImportMapping",
     [this] { OutsidePrograms().ReallocateImportMapping(); });
  on("muMainModuleXMLNotepad", [this] { OutsidePrograms().XmlViewer(); });
  on("muMainHelpDesk", [this] { OutsidePrograms().RemoteSupport(); });
  on("muMainHelpDeskSupport", [this] { OutsidePrograms().RemoteSupport(); });
  using P = TOutsidePrograms;
  on("muMainPreferencesCreateShortcutDesktop",
     [this] { OutsidePrograms().CreateProgramShortcut(P::spDesktop); });
  on("muMainPreferencesCreateShortcutStartMenu",
     [this] { OutsidePrograms().CreateProgramShortcut(P::spStartMenu); });
  on("muMainPreferencesCreateShortcutProgramsMenu",
     [this] { OutsidePrograms().CreateProgramShortcut(P::spPrograms); });
  on("muMainPreferencesDeleteShortcutDesktop",
     [this] { OutsidePrograms().DeleteProgramShortcut(P::spDesktop); });
  on("muMainPreferencesDeleteShortcutStartMenu",
     [this] { OutsidePrograms().DeleteProgramShortcut(P::spStartMenu); });
  on("muMainPreferencesDeleteShortcutProgramsMenu",
     [this] { OutsidePrograms().DeleteProgramShortcut(P::spPrograms); });
  // The calculator is a tool button and not an action, so the helper above cannot connect it.
  if (auto* calculator = findChild<QToolButton*>(QStringLiteral("sbCalculator"))) {
    QObject::connect(calculator, &QToolButton::clicked, this,
                     fvui::guarded([this] { OutsidePrograms().Calculator(); }));
  }
  // These connections add to those made above. A name that is also connected there would run both
  // pieces of work on one click.
  for (const auto& [name, work] : RegisteredMenuCommands()) {
    // The same test as in UnbuiltItemNames, so an item with an empty function is neither connected
    // nor enabled.
    if (!work) continue;
    if (QAction* a = ActionNamed(*this, name.toLatin1().constData())) {
      QObject::connect(a, &QAction::triggered, this, fvui::guarded(work));
      // Undoes an earlier disabling and its hint, which DisableUnbuiltItems never does itself.
      a->setEnabled(true);
      SetHint(a, QString());
    }
  }
  // Items without work are disabled from the start, before any menu has opened. This matters for
  // "muMainHelpPrintFormW7", which is on the list though it is named for the Help menu, and no
  // opening of that menu is connected here.
  DisableUnbuiltItems();
}
