// The file commands of the information-return windows: File > Import (ASCII text file, IRSTAX
// file, another client's returns, roll forward of last year), Export, Print and Mail, Backup and
// Restore. The windows differ only in the tables their form registered (FormFileTables.h); the
// work itself is done by the services of FormImports.h and FormFiles.h, and these handlers add
// the dialogs, the questions and the window's busy state around them.
//
// What it must never do: keep part of an import (every one runs in one transaction), or take a
// path or field name from a file into anything but the file layer and bound field values.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <memory>

#include "controls/TopMostDialogs.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Delphi.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Text.h"
#include "platform/db/Table.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ScopeCleanup.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "shell/RollAvi.h"
#include "taxchild/FormFiles.h"
#include "taxchild/FormImports.h"
#include "taxchild/FormRollCheck.h"
#include "taxchild/FormWindow.h"
#include "taxchild/ImportDialogs.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/MeterMonitor.h"
#include "taxchild/ReturnImport.h"
#include "taxchild/TaxChildServices.h"
#include "dialogs/ExportOptions.h"

namespace fvform {

namespace {

// The help topics of the text import's and the IRSTAX import's open dialogs.
constexpr int kTextImportHelpContext = 1770;
constexpr int kIrstaxImportHelpContext = 1800;
constexpr int kRestoreHelpContext = 5218;  // backup and restore of a form file
const QString kImportFilter =
    QStringLiteral("IRSTAX files|IRSTAX*.*|Text files (*.TXT)|*.TXT|All files (*.*)|*.*");

// The window while a file command writes into its table: hourglass, data source off; at the
// end (always) the data source back on, the header and record label refreshed, the TIN edit
// focused. Each of those steps may fail when the database server has gone away: each is a
// clean-up step of its own (ScopeCleanup.h), so the others still run and the failure reaches
// the user once, after the command has unwound.
class WindowBusy {
 public:
  explicit WindowBusy(TFormWindow& w) : w_(w) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (w_.DataSource) w_.DataSource->setEnabled(false);
  }
  ~WindowBusy() {
    QGuiApplication::restoreOverrideCursor();
    fvui::cleanUp([this] {
      if (w_.DataSource) w_.DataSource->setEnabled(true);
    });
    fvui::cleanUp([this] { w_.RefreshPayerHeader(); });
    fvui::cleanUp([this] {
      w_.UpdateRecordLabel();
      w_.SetRecordCount(w_.RecordCount());
    });
    fvui::cleanUp([this] {
      if (w_.TINEdit && w_.TINEdit->isVisible()) w_.TINEdit->setFocus();
    });
  }
  WindowBusy(const WindowBusy&) = delete;
  WindowBusy& operator=(const WindowBusy&) = delete;

 private:
  TFormWindow& w_;
};

// Runs a file command's work: a database server gone away under it is reported in the one
// sentence the user is shown for it, whichever layer noticed it first.
template <class Work>
void StopOnLostServer(Work&& work) {
  try {
    work();
  } catch (const fvdb::DbError& e) {
    if (ServerConnectionLost(e)) throw ConnectionLostError(e);
    throw;
  }
}

// A dialog of the unit's global when it exists, else one of our own for this run.
template <class Dialog>
Dialog& SharedDialog(Dialog* global, std::unique_ptr<Dialog>& own, QWidget* parent) {
  if (global) return *global;
  own = std::make_unique<Dialog>(parent);
  return *own;
}

// The settings section of a form's export choice ("DstList" selected, "SrcList" available).
QString ExportChoiceSection(const QString& formName) {
  return QStringLiteral("Export\\FV2015\\") + formName;
}

fvui::Prompter& Ask() { return fvui::prompter(); }

}  // namespace

// --- the menu items ----------------------------------------------------------------------------

void TFormWindow::BuildFileTransferItems() {
  // Before the separator that opens the last group (the one ending with "Exit this Form").
  QAction* before = nullptr;
  const QList<QAction*> items = muMainFile->actions();
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (items.at(i)->text().remove(QLatin1Char('&')).trimmed() != QLatin1String("Exit this Form"))
      continue;
    before = items.at(i);
    for (qsizetype j = i - 1; j >= 0; --j)
      if (items.at(j)->isSeparator()) {
        before = items.at(j);
        break;
      }
  }
  auto add = [this](QMenu* menu, QAction* at, const QString& text, const char* name,
                    const QKeySequence& key, void (TFormWindow::*run)()) {
    auto* a = new QAction(text, menu);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) a->setShortcut(key);
    menu->insertAction(at, a);
    connect(a, &QAction::triggered, this, fvui::guarded([this, run] { (this->*run)(); }));
    return a;
  };
  muMainFile->insertSeparator(before);
  auto* import = new QMenu(QStringLiteral("Import"), muMainFile);
  import->menuAction()->setObjectName(QStringLiteral("muMainFileImport"));
  muMainFile->insertMenu(before, import);
  add(import, nullptr, QStringLiteral("ASCII Text File..."), "muMainFileImportText",
      QKeySequence(Qt::CTRL | Qt::Key_A), &TFormWindow::muMainFileImportTextClick);
  add(import, nullptr, desc_.IrstaxMenuCaption, "muMainFileImportIRSTAX",
      QKeySequence(Qt::CTRL | Qt::Key_I), &TFormWindow::muMainFileImportIRSTAXClick);
  add(import, nullptr, QStringLiteral("Another Client's Returns..."),
      "muMainFileImportAnotherClientsReturns", {},
      &TFormWindow::muMainFileImportAnotherClientsReturnsClick);
  add(import, nullptr, QStringLiteral("Roll Forward Prior Year..."), "muMainFileImportRollForward",
      {}, &TFormWindow::muMainFileImportRollForwardClick);
  for (int i = 0; i < desc_.ImportCommands.size(); ++i) {
    const TFileCommand& command = desc_.ImportCommands.at(i);
    auto* a = new QAction(command.Caption, import);
    a->setObjectName(QStringLiteral("muMainFileImportCommand%1").arg(i));
    if (!command.Shortcut.isEmpty()) a->setShortcut(command.Shortcut);
    import->addAction(a);
    connect(a, &QAction::triggered, this, fvui::guarded([this, i] {
              const TFileCommand& c = desc_.ImportCommands.at(i);
              if (c.Enabled && !c.Enabled(*this)) return;
              if (c.Run) c.Run(*this);
            }));
  }
  add(muMainFile, before, QStringLiteral("Export..."), "muMainFileExport",
      QKeySequence(Qt::CTRL | Qt::Key_X), &TFormWindow::muMainFileExportClick);
  add(muMainFile, before, QStringLiteral("Print and Mail..."), "muMainFilePrintandMail", {},
      &TFormWindow::muMainFilePrintandMailClick);
  add(muMainFile, before, QStringLiteral("Backup..."), "muMainFileBackup", {},
      &TFormWindow::muMainFileBackupClick);
  add(muMainFile, before, QStringLiteral("Restore..."), "muMainFileRestore", {},
      &TFormWindow::muMainFileRestoreClick);
}

TFormServiceContext TFormWindow::FileServiceContext() const {
  TFormServiceContext c;
  c.Db = &txForm->database();
  c.Table = txForm.get();
  c.Tag = Tag();
  c.ClientId = ClientId.isEmpty() ? ActiveClientId : ClientId;
  c.TypeOfReturn = desc_.TypeOfReturn;
  if (c.TypeOfReturn.isEmpty())
    if (const fvfiles::TFormFileTables* tables = FileTables()) c.TypeOfReturn = tables->FileReturnCode;
  c.RecipientNoun = desc_.RecipientNoun;
  c.Caption = windowTitle();
  return c;
}

const fvfiles::TFormFileTables* TFormWindow::FileTables() const {
  return fvfiles::FindFormFileTables(desc_.ClassName);
}

// --- File > Import > ASCII Text File -----------------------------------------------------------

void TFormWindow::muMainFileImportTextClick() {
  if (desc_.TextImport) {
    desc_.TextImport(*this);
    return;
  }
  const fvfiles::TFormFileTables* tables = FileTables();
  if (!tables || !txForm->active()) return;
  const TFormServiceContext form = FileServiceContext();
  // The settings read again: the folder is the one last written, not that of an import
  // abandoned since.
  if (fvMain) fvMain->LoadSettings();
  TTopMostOpenDialog open;
  open.Title =
      QStringLiteral("Locate the ASCII Text File for Client \"") + form.ClientId + QLatin1Char('"');
  open.Filter = kImportFilter;
  open.FilterIndex = 2;
  open.HelpContext = kTextImportHelpContext;
  open.InitialDir = fvMain ? fvMain->Settings().TextImportFolder : QString();
  if (!open.Execute(this)) return;
  const QString path = open.FileName;
  const QFileInfo info(path);
  if (fvMain) fvMain->Settings().TextImportFolder = info.absolutePath();

  fvfiles::TTextScan scan;
  try {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
      ~Restore() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    scan = fvfiles::ScanTextImportFile(path, tables->TextImport, form.ClientId);
  } catch (const EBadImportFile&) {
    ShowBadImportFile(path, FormName);
    return;
  } catch (const EBadImportData& e) {
    ShowBadImportData(path, e);
    return;
  }

  bool onlyClient = false;
  if (scan.AnyClientId) {
    std::unique_ptr<TfmASCImportDialog> own;
    TfmASCImportDialog& dlg = SharedDialog(fmASCImportDialog, own, this);
    dlg.SetTaxForm(FormName);
    dlg.SetImportPath(info.absolutePath());
    dlg.SetImportFile(info.fileName());
    dlg.SetClientId(form.ClientId);
    dlg.SetTotalCount(scan.RecordCount);
    dlg.SetFilteredCount(scan.ClientCount);
    if (Ask().execDialog(dlg) != QDialog::Accepted) fvui::abortSilently();
    onlyClient = dlg.FilterChecked();
  }
  const int count = onlyClient ? scan.ClientCount : scan.RecordCount;
  if (Vexmo::ConfirmImport(TextImportQuestion(info.fileName(), info.absolutePath(), count)) !=
      Vexmo::IDYES)
    fvui::abortSilently();
  std::unique_ptr<TfmTwoPass> ownTwo;
  TfmTwoPass& two = SharedDialog(fmTwoPass, ownTwo, this);
  const bool uniqueKey = tables->TextImport.UniqueColumn >= 0;
  if (uniqueKey) two.SetVINMode();
  two.SetRollupAllowed(!tables->TextImport.AppendOnly);
  if (Ask().execDialog(two) != QDialog::Accepted) fvui::abortSilently();

  fvfiles::TTextPostOptions options;
  options.OnlyActiveClient = onlyClient;
  options.Rollup = two.Choice() == 1;
  options.EraseExisting = two.GetEraseExisting();
  int duplicates = 0;
  options.Duplicates = &duplicates;
  {
    TMeterMonitor monitor(*this, QStringLiteral("Importing..."), info.fileName(), 500,
                         !options.Rollup);
    WindowBusy busy(*this);
    try {
      StopOnLostServer(
          [&] { fvfiles::PostTextImport(form, *tables, scan, options, &monitor, &Importing); });
    } catch (const EBadImportFile&) {  // the file could not be read again
      ShowBadImportFile(path, FormName);
    } catch (const EBadImportData& e) {
      ShowBadImportData(path, e);
    }
  }
  // The lines left out for a key value already on file (also after a failed run).
  if (uniqueKey && duplicates > 0)
    Vexmo::MessageBoxTopMost(
        QStringLiteral("Records Imported = ") + QString::number(count - duplicates) +
            QStringLiteral("\r\nDuplicate VINs =") + QString::number(duplicates),
        QStringLiteral("VINs Suppressed"), Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miInformation);
}

// --- File > Import > IRSTAX File ---------------------------------------------------------------

void TFormWindow::muMainFileImportIRSTAXClick() {
  const fvfiles::TFormFileTables* tables = FileTables();
  if (!tables || !txForm->active()) return;
  const TFormServiceContext form = FileServiceContext();
  TTopMostOpenDialog open;
  open.Title =
      QStringLiteral("Locate the IRS Transmittal for Client \"") + form.ClientId + QLatin1Char('"');
  open.Filter = kImportFilter;
  open.InitialDir = fvMain ? fvMain->Settings().IrstaxImportFolder : QString();
  open.HelpContext = kIrstaxImportHelpContext;
  if (!open.Execute(this)) return;
  const QString path = open.FileName;
  if (fvMain) fvMain->Settings().IrstaxImportFolder = QFileInfo(path).absolutePath();

  // The first pass counts the filer's payers and payees, record by record under the
  // "Reading..." notice and the meter; the second reads the file again to write the returns.
  fvfiles::TFireCount count;
  try {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
      ~Cursor() { QGuiApplication::restoreOverrideCursor(); }
    } cursor;
    TMeterMonitor reading(*this, QStringLiteral("Reading..."), path, 500, true);
    count = fvfiles::CountFireFile(path, *tables, ClientText(QStringLiteral("TIN")), &reading);
  } catch (const EBadImportFile&) {
    ShowBadImportFile(path, FormName);
    return;
  } catch (const EBadImportData& e) {
    ShowBadImportData(path, e);
    return;
  }
  if (count.Payers == 0 || count.Payees == 0)
    Vexmo::ErrorAbort(fvfiles::FireNothingToImportText(path, FormName));

  std::unique_ptr<TfmIRSTAX> own;
  TfmIRSTAX& dlg = SharedDialog(fmIRSTAX, own, this);
  dlg.SetFileName(path);
  dlg.SetPayerCount(count.Payers);
  dlg.SetPayeeCount(count.Payees);
  if (Ask().execDialog(dlg) != QDialog::Accepted) fvui::abortSilently();

  fvfiles::TFireImportOptions options;
  options.ClientTin = ClientText(QStringLiteral("TIN"));
  options.IncludePayments = dlg.IncludeAmounts();
  options.ClientIsPSE = ClientFlag(QStringLiteral("T99KPSE"));
  // Afterwards the window shows the return it showed before (the first return after an
  // import into an empty table), also when the import failed.
  struct BackToReturn {
    fvdb::Table& t;
    const bool wasEmpty;
    const fvdb::Bookmark mark;
    ~BackToReturn() {
      fvui::cleanUp([this] {
        if (wasEmpty || !t.active() || t.state() != fvdb::DatasetState::Browse) return;
        if (mark.isEmpty() || !t.returnTo(mark)) t.refresh();
      });
    }
  } back{*txForm, txForm->isEmpty(), txForm->bookmark()};
  TMeterMonitor monitor(*this, QStringLiteral("Importing..."), path, 200, true);
  WindowBusy busy(*this);
  try {
    StopOnLostServer([&] {
      fvfiles::ImportFireFile(form, *tables, path, count.Payees, options, &monitor, &Importing);
    });
  } catch (const EBadImportFile&) {
    ShowBadImportFile(path, FormName);
  } catch (const EBadImportData& e) {
    ShowBadImportData(path, e);
  }
}

// --- File > Import > Another Client's Returns ------------------------------------------------

void TFormWindow::muMainFileImportAnotherClientsReturnsClick() {
  if (!tbFetchClient || !dlgFetchClient || !txForm->active()) return;
  OpenOtherClients(*tbFetchClient, FileServiceContext().ClientId);
  if (!dlgFetchClient->execute()) return;
  WindowBusy busy(*this);
  StopOnLostServer([this] { ::ImportOtherClientReturns(*this); });
}

// --- File > Import > Roll Forward Prior Year ---------------------------------------------------

void TFormWindow::muMainFileImportRollForwardClick() {
  const fvfiles::TFormFileTables* tables = FileTables();
  if (!tables || !FVDM || !txForm->active()) return;
  SetRollForwardNotice(false);  // the notice goes, and the pane with it
  fvdb::Database& prior = FVDM->ABSPYearDataBase;
  fvdb::Table& source = FVDM->RollForwardTable;
  auto disconnect = [&] {
    try {
      if (source.active()) source.close();
      if (prior.isConnected()) prior.disconnect();
    } catch (const std::exception&) {
      // the prior-year database is left as the engine has it
    }
  };
  disconnect();
  try {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
      ~Restore() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    source.setTableName(txForm->tableName());
    source.setReadOnly(true);
    source.open();
  } catch (const std::exception&) {
    disconnect();
    Vexmo::ErrorAbort(QStringLiteral("Prior year information not found"));
  }
  struct Disconnect {
    std::function<void()> run;
    ~Disconnect() { run(); }
  } atEnd{disconnect};

  TfvRollForwardDlg dlg(this);
  dlg.SetTaxForm(FormName);
  dlg.SetDatabase(prior.fileName());
  dlg.SetRecordCount(source.recordCount());
  if (!tables->RollDescriptions.isEmpty()) dlg.chErase1098Box4->setEnabled(true);
  dlg.SetCaption(QStringLiteral("Roll Forward %1 for Filer \"%2\"")
                     .arg(FormName, FileServiceContext().ClientId));
  const fvfiles::TRollForwardCheck* formCheck = fvfiles::FindRollForwardCheck(desc_.ClassName);
  if (formCheck) {
    dlg.chErase1098Box4->setEnabled(true);
    dlg.chErase1098Box4->setText(formCheck->Caption);
    dlg.chErase1098Box4->setProperty("HelpContext", formCheck->HelpContext);
  }
  fvui::prompter().beep(fvui::BeepKind::Default);
  if (Ask().execDialog(dlg) != QDialog::Accepted) return;

  fvfiles::TRollForwardOptions options;
  options.ExcludeVoids = dlg.chExcludeVoids->isChecked();
  options.InitializeNewYear = dlg.chZeroNumerics->isChecked();
  options.EraseNotes = dlg.chEraseNotes->isChecked();
  options.EraseDescriptions =
      !tables->RollDescriptions.isEmpty() && dlg.chErase1098Box4->isChecked();
  // The form's own box reaches every new return through the tables' roll-forward defaults.
  fvfiles::TFormFileTables withCheck = *tables;
  if (formCheck && formCheck->Apply) {
    const bool checked = dlg.chErase1098Box4->isChecked();
    withCheck.RollDefaults = [defaults = tables->RollDefaults, apply = formCheck->Apply,
                              checked](fvdb::Dataset& newReturn) {
      if (defaults) defaults(newReturn);
      apply(newReturn, checked);
    };
  }
  TRollForwardAviMonitor monitor(TRollForwardAvi::ModeImport,
                                 QStringLiteral("Importing %1 Information").arg(FormName));
  if (fvMain)
    fvMain->ShowProgressNotice(QStringLiteral("Importing..."),
                               QStringLiteral("Rolling forward prior year..."),
                               source.recordCount(), 200);
  WindowBusy busy(*this);
  struct Notice {
    ~Notice() {
      if (fvMain) fvMain->ShowNotification(QString(), QString());
    }
  } notice;
  try {
    StopOnLostServer([&] {
      fvfiles::RollForwardReturns(FileServiceContext(), withCheck, source, options, &monitor,
                                  &Importing);
    });
  } catch (const EBadImportData& e) {
    ShowBadImportData(prior.fileName(), e);
  }
}

// --- File > Export -----------------------------------------------------------------------------

void TFormWindow::muMainFileExportClick() {
  const fvfiles::TFormFileTables* tables = FileTables();
  if (!tables || !txForm->active()) return;
  const fvfiles::TExportChoice choice = fvfiles::ExportChoiceOf(*txForm, *tables);
  TfmExportOptions dlg(this);
  dlg.SetFormTitle(windowTitle());  // "1099-INT - <client> Export Options"
  // The form's own choice is the default ("Reset defaults"); the user's last choice, kept in
  // the settings, is shown over it ("?" or an unreadable list leaves the default).
  dlg.SetAvailableFields(Vexmo::GetCommaText(choice.Available));
  dlg.SetSelectedFields(Vexmo::GetCommaText(choice.Selected));
  dlg.SaveDefaults();
  fvsettings::IniFile* settings = fvMain ? &fvMain->SettingsKey() : nullptr;
  const QString section = ExportChoiceSection(FormName);
  if (settings) {
    dlg.SetSelectedFields(
        settings->readString(section, QStringLiteral("DstList"), QStringLiteral("?")));
    dlg.SetAvailableFields(
        settings->readString(section, QStringLiteral("SrcList"), QStringLiteral("?")));
  }
  const TFormServiceContext form = FileServiceContext();
  dlg.SetOutputFileName(taxfiles::ExportFileName(form.ClientId, FormName));
  dlg.SetExportCallback([settings, section, form](TfmExportOptions& d, const QString& fileName,
                                                  const QStringList& fields, bool includeHeader) {
    if (settings) {
      try {
        settings->writeString(section, QStringLiteral("DstList"), d.GetSelectedFields());
        settings->writeString(section, QStringLiteral("SrcList"), d.GetAvailableFields());
      } catch (const std::exception&) {
        settings->writeString(section, QStringLiteral("DstList"), QStringLiteral("?"));
        settings->writeString(section, QStringLiteral("SrcList"), QStringLiteral("?"));
      }
    }
    taxfiles::TExportOptions o;
    o.IncludeVoids = d.chIncludeVoids->isChecked();
    o.HideZeroAmounts = d.GetHideZeroAmounts();
    TRollForwardAviMonitor monitor(TRollForwardAvi::ModeExport, QStringLiteral("Exporting..."));
    taxfiles::WriteExportFile(form, fileName, fields, includeHeader, o, &monitor);
  });
  Ask().execDialog(dlg);
}

// --- File > Print and Mail ---------------------------------------------------------------------

namespace {

// "Create <what>": the top-most Yes/No question (No the default) before a file is written.
bool ConfirmFileCreation(const QString& what, const QString& formName, const QString& clientId,
                         const QString& file, const QString& folder) {
  const QString text =
      QStringLiteral(
          "%1 forms for client \"%2\" will be written to\r\n\r\nFile Spec: %3\r\nIn Folder: "
          "%4\r\n\r\nOkay to proceed?")
          .arg(formName, clientId, file, folder);
  return Vexmo::MessageBoxTopMost(text, QStringLiteral("Create ") + what, Vexmo::mbsYesNo,
                                  Vexmo::mdbSecond, Vexmo::miQuestion) == Vexmo::IDYES;
}

// The folder of the client backups: the stored one when it exists, else the program's.
QString ClientBackupFolderNow() {
  QString folder = fvMain ? fvMain->Settings().ClientBackupFolder : QString();
  if (folder.isEmpty() || !QDir(folder).exists()) {
    folder = BackupFolder;
    if (fvMain) fvMain->Settings().ClientBackupFolder = folder;
  }
  return folder;
}

}  // namespace

void TFormWindow::muMainFilePrintandMailClick() {
  const fvfiles::TFormFileTables* tables = FileTables();
  if (!tables || !txForm->active() || !FVDM) return;
  if (!OutputAllowed()) return;
  const TFormServiceContext form = FileServiceContext();
  const QString file = taxfiles::PrintAndMailFileName(form.ReturnCode3(), PMailFileStem);
  if (!ConfirmFileCreation(QStringLiteral("Print and Mail File"), FormName, form.ClientId, file,
                           PMailFolder))
    return;
  if (fvMain) fvMain->SharedList = tables->PrintAndMailFields;
  MailTruncateTINs = desc_.PrintAndMailAsksTruncation &&
                     Vexmo::ConfirmQuestion(QStringLiteral(
                         "Do you want to truncate taxpayer identification numbers"));
  QString telephone;
  FVDM->GetTelephoneLine(true, telephone);
  const bool dashes = fvMain && fvMain->Settings().SuppressDashes;
  const taxfiles::TPayerInfo payer = taxfiles::PayerInfoFromClient(
      FVDM->Client, Tag(), dashes, telephone, tables->PrintAndMailFilerColumns);
  taxfiles::TValueOptions values;
  values.SuppressZero = !fvMain || fvMain->Settings().SuppressZero;
  values.CorrectionsClient = CorrectionsClient();
  TRollForwardAviMonitor monitor(TRollForwardAvi::ModePrintAndMail, QString());
  txForm->refresh();  // the truncation choice reaches the calculated TaxpayerID
  taxfiles::WritePrintAndMailFile(form, QDir(PMailFolder).filePath(file), true,
                                  tables->PrintAndMailFields, payer, values, &monitor,
                                  &MailTruncateTINs);
}

// --- File > Backup -----------------------------------------------------------------------------

void TFormWindow::muMainFileBackupClick() {
  if (!txForm->active()) return;
  const QString start = ClientBackupFolderNow();
  const QString folder = BrowseForFolder(this, SelectBackupFolderTitle, start);
  if (folder.isEmpty()) return;
  const TFormServiceContext form = FileServiceContext();
  const bool detail = HasDetail() && !desc_.Detail.FileCode.isEmpty();
  const QString file = taxfiles::BackupFileName(
      ClientFilePrefix, FormName, detail ? desc_.Detail.MasterFileCode : form.ReturnCode3());
  if (!ConfirmFileCreation(QStringLiteral("Client Backup File"), FormName, form.ClientId, file,
                           folder))
    return;
  if (fvMain) fvMain->Settings().ClientBackupFolder = folder;
  QStringList fields = taxfiles::BackupFields(*txForm);
  if (const fvfiles::TFormFileTables* tables = FileTables();
      tables && !tables->BackupFields.isEmpty()) {
    // The form's own list of backup columns, in its order.
    const QStringList stored = fields;
    fields.clear();
    for (const QString& f : tables->BackupFields)
      if (stored.contains(f)) fields << f;
  } else if (tables && !tables->BackupOrder.isEmpty()) {
    fields = taxfiles::OrderedBackupFields(fields, tables->BackupOrder);
  }
  if (fvMain) fvMain->SharedList = fields;
  TRollForwardAviMonitor monitor(TRollForwardAvi::ModeClientBackup, QString());
  if (detail) {
    // The detail rows first, every one of the client's, in a file of their own beside the returns.
    taxfiles::WriteDetailBackupFile(
        *txFormD,
        QDir(folder).filePath(
            taxfiles::BackupFileName(ClientFilePrefix, FormName, desc_.Detail.FileCode)),
        taxfiles::OrderedBackupFields(
            taxfiles::BackupFields(*txFormD),
            FileTables() ? FileTables()->DetailBackupOrder : QStringList()),
        &monitor);
  }
  taxfiles::WriteBackupFile(form, QDir(folder).filePath(file), fields, &monitor);
}

// --- File > Restore ----------------------------------------------------------------------------

void TFormWindow::muMainFileRestoreClick() {
  if (!txForm->active()) return;
  const TFormServiceContext form = FileServiceContext();
  const bool realTime = !fvMain || fvMain->Settings().RealTimeMode;
  const taxfiles::TRestoreDialogSetup setup =
      taxfiles::PrepareRestoreDialog(form, realTime, ClientBackupFolderNow(), PMailFolder);
  TTopMostOpenDialog open;
  open.HelpContext = kRestoreHelpContext;
  open.Title = QStringLiteral("Restore %1 Backup for Client \"%2\"").arg(FormName, form.ClientId);
  open.Filter = setup.Filter;
  open.FilterIndex = setup.FilterIndex;
  open.InitialDir = setup.InitialFolder;
  const bool detail = HasDetail() && !desc_.Detail.FileCode.isEmpty();
  open.DefaultExt = detail ? desc_.Detail.MasterFileCode : form.ReturnCode3();
  if (!open.Execute(this)) return;
  const QString path = open.FileName;
  // The rows of a detail table come from the file beside the returns' file, with its own
  // extension; without it the returns come back without rows.
  taxfiles::TDetailRestore rows;
  if (detail) {
    const QFileInfo info(path);
    rows.Table = txFormD.get();
    rows.LinkField = desc_.Detail.LinkField;
    rows.FileName = info.dir().filePath(info.completeBaseName() + QLatin1Char('.') +
                                        desc_.Detail.FileCode);
  }
  const QVector<QStringList> lines = taxfiles::ReadBackupFile(path);
  const int returns = int(lines.size()) - 1;
  if (returns <= 0) Vexmo::ErrorAbortFmt(QStringLiteral("%s\r\n\r\nFile is empty"), {path});
  if (!Vexmo::ConfirmRestore(QStringLiteral("The selected file,\r\n\r\n%1\r\n\r\ncontains %2 "
                                            "return(s).")
                                 .arg(path)
                                 .arg(returns)))
    return;
  // A form whose restore replaces its returns does not ask; the others may add to them.
  bool erase = desc_.RestoreReplaces;
  if (!erase && RecordCount() > 0) {
    const int answer = Vexmo::MessageBoxTopMost(
        QStringLiteral("Do you want to erase the existing returns prior to restoring?"), open.Title,
        Vexmo::mbsYesNoCancel, Vexmo::mdbThird, Vexmo::miQuestion);
    if (answer == Vexmo::IDCANCEL) return;
    erase = answer == Vexmo::IDYES;
  }
  if (erase) {
    // Erasing is for good: a file without TINs is refused first, and the void returns the
    // backup does not hold are named before they go.
    try {
      taxfiles::RefuseRestoreWithoutTins(lines.value(0), txForm.get());
    } catch (const EBadImportData& e) {
      ShowBadImportData(path, e);
      return;
    }
    const int voids = taxfiles::CountVoidsNotInBackup(*txForm, path);
    if (voids > 0 && Vexmo::MessageBoxTopMost(taxfiles::VoidsNotInBackupQuestion(voids), open.Title,
                                              Vexmo::mbsYesNo, Vexmo::mdbSecond,
                                              Vexmo::miWarning) != Vexmo::IDYES)
      return;
  }
  TMeterMonitor monitor(*this, QStringLiteral("Restoring..."), path, 100, true);
  WindowBusy busy(*this);
  Importing = true;
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{Importing};
  try {
    StopOnLostServer([&] {
      taxfiles::RestoreBackupFile(form, path, erase, &monitor, rows);
      if (txFormD && txFormD->active()) txFormD->refresh();
    });
  } catch (const EBadImportFile&) {
    ShowBadImportFile(path, FormName);
  } catch (const EBadImportData& e) {
    ShowBadImportData(path, e);
  }
}

}  // namespace fvform
