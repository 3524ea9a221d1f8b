// The assembly of FV2015 (see Assemble.h): the start-up list of the windows other windows reach
// through globals, the form windows, the e-file windows, the backup, forms-shop, web-mail and
// service-pack runners and the client hooks of the form windows, made known to the shell before it starts.
//
// What it must never do: start anything itself; every window listed here is made by the shell's
// start-up in the listed order.
#include "app/Assemble.h"

#include <QAction>
#include <QHash>
#include <QObject>

#include "clients/ClientImport.h"
#include "clients/LocCli.h"
#include "core/fvdm/FVDMod.h"
#include "core/fvdm/StateInf.h"
#include "core/fvdm/uPasswordDlg.h"
#include "core/vexmo/PrivateCopies.h"
#include "efile/EFileServices.h"
#include "efile/FilingFolders.h"
#include "efile/IDW2.h"
#include "efile/MW508.h"
#include "efile/SelDrive.h"
#include "efile/SelDriveW2.h"
#include "efile/SelDriveW2c.h"
#include "efile/TransmittalLock.h"
#include "forms/FormModules.h"
#include "forms/aca/Manifesting.h"
#include "forms/aca/ReceiptID.h"
#include "forms/aca/XMLOptions.h"
#include "forms/w2/Parse.h"
#include "forms/w2/StateLocal.h"
#include "forms/w2/W2REPORTOpt.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/FvApplication.h"
#include "printing/FormsDbTemplates.h"
#include "printing/LTCOption.h"
#include "printing/PDFOptions.h"
#include "services/DownloadServicePack.h"
#include "services/browser/Browser.h"
#include "services/FormsDivision.h"
#include "services/fvBack.h"
#include "services/WebMail.h"
#include "services/uBulkTINReport.h"
#include "shell/About.h"
#include "shell/LeftoverSweep.h"
#include "shell/Main.h"
#include "shell/ModuleMenu.h"
#include "shell/RollAvi.h"
#include "shell/Services.h"
#include "shell/Startup.h"
#include "shell/uCountryCodes.h"
#include "shell/uOkayToExit.h"
#include "shell/umsgwindow.h"
#include "clients/RRecipientMaster.h"
#include "taxchild/ImportDialogs.h"
#include "taxchild/ImportSchema.h"
#include "taxchild/LocateFilers.h"
#include "taxchild/ReportPrompts.h"
#include "taxchild/TaxChild.h"
#include "taxchild/uFilterDialog.h"
#include "taxchild/uSelectRangeDlg.h"
#include "dialogs/CtrlRptDlg.h"
#include "dialogs/TabStops.h"

namespace assemble_detail {

// A window of the list: made without owner (the application keeps it) and kept in its global,
// which is emptied again when the window goes.
template <class T>
TStartupWindow Window(const char* className, T*& global) {
  return TStartupWindow{QString::fromLatin1(className), [&global]() -> QObject* {
                          T* made = new T();
                          global = made;
                          QObject::connect(made, &QObject::destroyed, [&global, made] {
                            if (global == made) global = nullptr;
                          });
                          return made;
                        }};
}

// A window of the list the main window holds (a dialog that opens over it); it goes with the
// main window.
template <class T>
TStartupWindow MainWindowDialog(const char* className, T*& global) {
  return TStartupWindow{QString::fromLatin1(className), [&global]() -> QObject* {
                          T* made = new T(fvMain);
                          global = made;
                          QObject::connect(made, &QObject::destroyed, [&global, made] {
                            if (global == made) global = nullptr;
                          });
                          return made;
                        }};
}

// The start-up list after the data module, in its order.
std::vector<TStartupWindow> StartupWindows() {
  std::vector<TStartupWindow> list;
  // Not a window: this version's form templates and laser overlays, written where they differ.
  list.push_back(TStartupWindow{QStringLiteral("TFormsData"), []() -> QObject* {
                                  const fvdm::TFVDMSettings s = fvMain->DataModuleSettings();
                                  fvprint::InstallShippedFormsData(s.ProgramFolder,
                                                                   s.DatabasePassword);
                                  return nullptr;
                                }});
  list.push_back(Window("TfvLocateClient", fvLocateClient));
  list.push_back(TStartupWindow{QStringLiteral("TfvStateInformation"), []() -> QObject* {
                                  fvStateInformation =
                                      new TfvStateInformation(*FVDM, fvMain->SettingsKey());
                                  return fvStateInformation;
                                }});
  list.push_back(Window("TfmSelectDrive", fmSelectDrive));
  list.push_back(Window("TfmSelectDriveW2", fmSelectDriveW2));
  list.push_back(Window("TRollForwardAvi", RollForwardAvi));
  list.push_back(Window("TfmControlReportDlg", fmControlReportDlg));
  list.push_back(TStartupWindow{QStringLiteral("TfmPasswordDlg"), []() -> QObject* {
                                  fmPasswordDlg = new TfmPasswordDlg();
                                  if (fvMain)
                                    fmPasswordDlg->SetMainServices(fvMain->MainServices());
                                  return fmPasswordDlg;
                                }});
  list.push_back(Window("TfmCustomizeTabStops", fmCustomizeTabStops));
  list.push_back(Window("TfmIRSTAX", fmIRSTAX));
  list.push_back(Window("TfmW2REPORT", fmW2REPORT));
  list.push_back(Window("TfmTwoPass", fmTwoPass));
  list.push_back(Window("TfmParse", fmParse));
  list.push_back(Window("TfmASCImportDialog", fmASCImportDialog));
  list.push_back(Window("TfmStateLocalDialog", fmStateLocalDialog));
  list.push_back(Window("TfmFilterDialog", fmFilterDialog));
  list.push_back(Window("TfmSelectDriveW2c", fmSelectDriveW2c));
  list.push_back(Window("TfmUserInfo", fmUserInfo));
  list.push_back(Window("Tmw508", mw508));
  list.push_back(TStartupWindow{QStringLiteral("TfvCountryCodes"), []() -> QObject* {
                                  return new TfvCountryCodes(*FVDM);  // sets fvCountryCodes
                                }});
  list.push_back(Window("TfmSelectRangeDlg", fmSelectRangeDlg));
  list.push_back(Window("TIDW2", IDW2));
  list.push_back(Window("TfmPDFOptions", fmPDFOptions));
  list.push_back(Window("TfmLTCOption", fmLTCOption));
  list.push_back(MainWindowDialog("TfmLocateFilers", fmLocateFilers));
  list.push_back(MainWindowDialog("TfmRecipientMasterOptions", fmRecipientMasterOptions));
  list.push_back(Window("TfmOkayToExit", fmOkayToExit));
  list.push_back(Window("TfmMsgWindow", fmMsgWindow));
  list.push_back(MainWindowDialog("TfmBNotice", fmBNotice));
  list.push_back(Window("TfmXMLOptionsDlg", fmXMLOptionsDlg));
  list.push_back(Window("TfmReceiptID", fmReceiptID));
  return list;
}

// The form windows open the active client's edit window through the client list (its Edit
// command on the list's row of the active client), and the client list itself when the
// active client is not in the list.
void ShowClientManagement() {
  if (fvMain && fvMain->muMainModuleClientManagement)
    fvMain->muMainModuleClientManagement->trigger();
}

void OpenActiveClientEditor() {
  if (!fvLocateClient) {
    ShowClientManagement();
    return;
  }
  fvdb::Table& list = fvLocateClient->Client;
  if (!list.active()) list.open();
  const QString saved = list.indexName();
  list.setIndexName(QStringLiteral("CLIENT"));
  const bool found = list.findKey({::ActiveClientId});
  list.setIndexName(saved);
  if (found)
    fvLocateClient->ActionEditClientExecute();
  else
    ShowClientManagement();
}

// The start-up sweep: the private new copies (they hold TINs) that killed runs left: every copy
// the journal of copies in progress names, wherever it was made (a folder the user picked); and,
// by folder, of the IRS, SSA and AIR filing files in the program's filing folders and in the
// folders the runs were last given, of PDFs, exports, Bulk TIN and print-and-mail files and
// backups in their folders, and of restores anywhere in the data folder.
void SweepLeftovers() {
  QStringList folders;
  for (const efile::TFilingFolder& f : efile::FilingFolders(fvMain ? &fvMain->SettingsKey() : nullptr))
    folders << f.Folder;
  folders << ::PdfFolder << ::ExportFolder << ::BackupFolder << ::BulkTinFolder << ::PMailFolder;
  // The folders the user chose last (the settings block is not read yet at this step).
  if (fvMain)
    for (const char* section : {"VexmoPDF", "Backup", "ClientBackup"})
      folders << fvMain->SettingsKey().readString(QLatin1String(section), QStringLiteral("FV2015"));
  Vexmo::SweepPrivateCopies(folders);
  Vexmo::SweepJournaledCopies();
  TBackupFile::RemoveDeadRestoreCopies(DataFolder);
}

void ConnectClientHooks() {
  TTaxChild::OpenClientEditor = &OpenActiveClientEditor;
  TTaxChild::ShowClientList = &ShowClientManagement;
}

// The client list's import ("Import Text File...") as a layout of its own beside the forms':
// the sample "CLIENT.TXT" and the guide's table come from the import's field table.
fvfiles::TImportSchema ClientImportSchema() {
  using ClientImport::TClientImportRule;
  using fvfiles::TSchemaKind;
  fvfiles::TImportSchema s;
  s.Name = QStringLiteral("CLIENT");
  s.Title = QStringLiteral("Clients (Client List, Import Text File...)");
  const QVector<ClientImport::TClientImportField>& layout = ClientImport::ClientImportLayout();
  s.ColumnCount = int(layout.size());
  for (int i = 0; i < layout.size(); ++i) {
    const ClientImport::TClientImportField& f = layout[i];
    fvfiles::TSchemaColumn c;
    c.Column = i;
    c.Field = f.Column;
    c.Caption = f.Caption;
    switch (f.Rule) {
      case TClientImportRule::Upper:
      case TClientImportRule::StateCode:
      case TClientImportRule::StateId:
        c.Kind = TSchemaKind::Upper;
        break;
      case TClientImportRule::Zip:
        c.Kind = TSchemaKind::Zip;
        break;
      case TClientImportRule::Flag:
        c.Kind = TSchemaKind::CheckBox;
        break;
      default:
        c.Kind = f.Column == QLatin1String("TINType") ? TSchemaKind::TinType
                 : f.Column == QLatin1String("TIN")   ? TSchemaKind::Tin
                                                      : TSchemaKind::Text;
    }
    if (f.Rule == TClientImportRule::StateCode || f.Rule == TClientImportRule::StateId)
      c.Field = QStringLiteral("CSID.") + f.Column;  // a state id row of the client
    s.Columns << c;
  }
  // Two clients, each with its employer codes, a telephone, an e-mail address and one state id;
  // the corporate address is given but not reported (field 16 empty).
  const int firstState = ClientImport::ClientImportPosition(QStringLiteral("W3OtherEIN")) + 1;
  s.Sample = [firstState](const fvfiles::TSchemaColumn& c, int line) -> QString {
    const QString n = QString::number(line);
    if (c.Column == firstState) return QStringLiteral("IL");
    if (c.Column == firstState + 1) return QStringLiteral("1234567") + n;
    static const QHash<QString, QString> own = {
        {QStringLiteral("Id"), QStringLiteral("SAMPLE")},
        {QStringLiteral("Name1"), QStringLiteral("SAMPLE CLIENT ")},
        {QStringLiteral("Street1"), QStringLiteral("00 MAIN ST")},
        {QStringLiteral("CorporateName1"), QStringLiteral("SAMPLE HOLDINGS INC")},
        {QStringLiteral("CorporateStreet1"), QStringLiteral("1 STATE PLAZA")},
        {QStringLiteral("CorporateCity"), QStringLiteral("SPRINGFIELD")},
        {QStringLiteral("CorporateState"), QStringLiteral("IL")},
        {QStringLiteral("TINType"), QStringLiteral("EIN")},
        {QStringLiteral("W2TypeOfEmployer"), QStringLiteral("R")},
        {QStringLiteral("W2KindOfEmployer"), QStringLiteral("N")},
        {QStringLiteral("Telephone"), QStringLiteral("217-555-010")},
        {QStringLiteral("EMail"), QStringLiteral("@example.com")}};
    const auto it = own.constFind(c.Field);
    if (it == own.cend()) return QString();
    if (c.Field == QLatin1String("Id") || c.Field == QLatin1String("Name1") ||
        c.Field == QLatin1String("Telephone"))
      return it.value() + n;
    if (c.Field == QLatin1String("Street1")) return n + it.value();
    if (c.Field == QLatin1String("EMail")) return QStringLiteral("client") + n + it.value();
    return it.value();
  };
  return s;
}

}  // namespace assemble_detail

void AssembleFV2015(TStartupOptions& options) {
  TfvMain::SetBackupWindowRunner(&RunBackupReminderWindow);
  TModuleMenu::SetBackupWindowRunner(&RunBackupReminderWindow);
  SetLeftoverSweep(&assemble_detail::SweepLeftovers);
  TfvMain::SetFormsShopWindowFactory([]() -> QDialog* { return new TfmFormsDivision(); });
  SetServicePackDownload(&RunServicePackDownload);
  RegisterBulkTinCommands();  // the TIN Matching items of the Module menu
  TServiceRequests::SetWebMailRunner(&RunWebMailRequest);  // web-mail service requests
  TServiceRequests::SetBrowserRunner(&OpenIntegratedBrowser);  // IRS FIRE and SSA BSO sites
  RegisterFormModules();  // every form folder that declares a module (forms/CMakeLists.txt)
  RegisterEFileServices();
  aca::RegisterAirCommands();  // Module > "Manifest Management and Testing..."
  fvfiles::RegisterImportSchemas(QStringLiteral("CLIENT"), [] {
    return QList<fvfiles::TImportSchema>{assemble_detail::ClientImportSchema()};
  });
  assemble_detail::ConnectClientHooks();
  options.Windows = assemble_detail::StartupWindows();
}
