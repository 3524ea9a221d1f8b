// The client list's reports: what it computes, prepares and hands to the report units.
#include "clients/ClientReports.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QWidget>

#include "clients/ActiveForms.h"
#include "clients/ClientTexts.h"
#include "clients/RClientMaster.h"
#include "clients/RRecipientMaster.h"
#include "controls/TopMostDialogs.h"
#include "core/FormCatalog.h"
#include "core/Vexmo.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Cp1252.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Printers.h"
#include "core/vexmo/PrivateFiles.h"
#include "core/vexmo/ResStrings.h"
#include "core/vexmo/Tin.h"
#include "platform/report/TrptPreview.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "dialogs/ExportOptions.h"

namespace {

// Runs `fn` when the scope ends, also after an exception.
template <class F>
struct Finally {
  F fn;
  ~Finally() {
    // A destructor that lets an exception out ends the program, so a standard exception from the
    // clean-up is swallowed here. The steps after the one that threw are then skipped, so the
    // order of steps inside each clean-up matters.
    try {
      fn();
    } catch (const std::exception&) {
    }
  }
};
// Deduces F from the lambda, whose type cannot be written out, so callers can say Finally name{[&]
// {...}}.
template <class F>
Finally(F) -> Finally<F>;

// Columns of the temporary table behind the activity report, one row per client and form with a
// count above zero. The autoincrement Counter is the primary key, so reading by IX_PRIMARY returns
// the rows in the order they were appended.
fvdb::TableDef ActivityTableDef() {
  using enum fvdb::FieldType;
  fvdb::TableDef d;
  d.add("Counter", AutoInc);
  d.add("Id", String, 8);
  d.add("Name", String, 40);
  d.add("TaxpayerID", String, 11);
  d.add("Form", String, 10);
  d.add("CCount", Integer);
  d.add("PCount", Integer);
  d.index("IX_PRIMARY", "Counter", fvdb::IndexOption::Primary);
  return d;
}

// Datasets are closed before their database is disconnected. Does nothing when last year's
// database was not connected, so the clean-up can call it on every way out.
void DisconnectPrior(TFVDM& dm) {
  if (!dm.ABSPYearDataBase.isConnected()) return;
  fvdb::closeDatasets(dm.ABSPYearDataBase);
  dm.ABSPYearDataBase.disconnect();
}

// The runner is a function-local static, so one runner serves all TClientListReports objects and
// exists from the first call on.
std::function<void()>& ExtensionOfTimeRunner() {
  static std::function<void()> runner;
  return runner;
}

}  // namespace

TClientListReports::TClientListReports(TFVDM& dm) : dm_(dm) {}

void TClientListReports::Pump() {
  if (ProcessEvents)
    ProcessEvents();
  else
    QCoreApplication::processEvents();
}

// Takes the printer configured for the report kind: "L" and "D" in ConfigLGD pick their own
// entries, anything else picks the GDI one. Without a main window, or with a blank entry, the
// current printer is used.
QString TClientListReports::ReportPrinterName() {
  QString printer;
  if (fvMain) {
    const TfvSettings& settings = fvMain->Settings();
    const int kind = settings.ConfigLGD == QLatin1String("L")   ? pkLaserReport
                     : settings.ConfigLGD == QLatin1String("D") ? pkDotReport
                                                                : pkGDIReport;
    printer = settings.Printers[kind].trimmed();
  }
  return printer.isEmpty() ? Vexmo::GetCurrentPrinterName() : printer;
}

void TClientListReports::CheckPrinter() {
  if (PrinterCheck) {
    PrinterCheck();
    return;
  }
  const QString printer = ReportPrinterName();
  Vexmo::TPrinterInfo info;
  // Nothing reads info afterwards and no result is returned, so callers go on to the preview
  // unless this call itself raises.
  Vexmo::GetPrinterInfo(printer, info);
}

// Blocks until the preview is gone. Callers rely on this: their report objects are locals or
// scoped pointers and the preview works on them by address.
void TClientListReports::ShowPreview(fvreport::Report& report) {
  if (Preview) {
    Preview(report);
    return;
  }
  QPointer<TrptPreview> preview = TrptPreview::CreateForReport(nullptr, &report);
  preview->show();
  // The local event loop keeps the application responsive while this function waits, and ends when
  // the preview object is destroyed. The guarded pointer turns null if the preview is already
  // gone, and then there is nothing to wait for.
  QEventLoop loop;
  QObject::connect(preview, &QObject::destroyed, &loop, &QEventLoop::quit);
  if (preview) loop.exec();
}

// ------------------------------------------------------------------------------------------
// Client master list

void TClientListReports::ActionReportClientMasterExecute() {
  // The preview runs an event loop, so the command can be pressed again while the report stands;
  // the second press returns here.
  if (clientMasterOpen_) return;
  const QString index = dm_.Client.indexName();
  CheckPrinter();
  // Set only after the printer check, because the clean-up that resets it does not exist yet: an
  // exception from the check would otherwise leave the report blocked.
  clientMasterOpen_ = true;
  // A copy, so that the clean-up reapplies the filter as it was here even if the member changes
  // during the report.
  const QString csidFilter = dm_.CsidClientId;
  Finally restore{[&] {
    clientMasterOpen_ = false;
    dm_.Client.setIndexName(index);
    dm_.FilterCsid(csidFilter);
    if (ListWindow) ListWindow->show();
  }};
  // Declared after the clean-up and therefore destroyed before it runs, so the report is gone when
  // the index and filter of Client are put back.
  TrptClientMaster report(dm_);
  if (ListWindow) ListWindow->hide();
  if (!dm_.Client.active()) dm_.Client.open();
  // The report follows the order the client list currently shows.
  if (ListTable) dm_.Client.setIndexName(ListTable->indexName());
  ShowPreview(report.Report());
}

// ------------------------------------------------------------------------------------------
// Recipient and employee master lists

QStringList TClientListReports::MasterSourceTables(const QStringList& tableNames, bool employees) {
  // Collects the form prefixes of the wanted kind, "2" for employees and "1" for recipients, then
  // keeps the tables whose first four characters match one of them, ignoring case. Employee runs
  // leave out TW2C, so a table TW2C0012 is not kept for them.
  QStringList prefixes;
  for (int row = 0; row < FormCatalogRows; ++row) {
    const QString prefix = FormCatalogText(row, fcPrefix);
    if (prefix.isEmpty()) continue;
    if (FormCatalogText(row, fcKind) != (employees ? QLatin1String("2") : QLatin1String("1")))
      continue;
    if (employees && prefix.compare(QLatin1String("TW2C"), Qt::CaseInsensitive) == 0) continue;
    prefixes << prefix.toUpper();
  }
  QStringList kept;
  // A name must be longer than its four-character prefix: a table called just by the prefix has
  // nothing after it and is dropped.
  for (const QString& name : tableNames)
    if (name.size() > 4 && prefixes.contains(name.left(4).toUpper())) kept << name;
  return kept;
}

// Shared body of the recipient and employee lists. It fills the lookup table from the return
// tables when that has not been done yet, stops with a notification when the list is empty, then
// asks for options and previews.
void TClientListReports::RunPersonMaster(bool employees) {
  // A reference to the flag of the chosen list, so the two lists guard against a second press
  // independently.
  bool& open = employees ? employeeMasterOpen_ : recipientMasterOpen_;
  if (open) return;
  dm_.Main().ShowNotification(QString(), QString());
  open = true;
  std::unique_ptr<fvdb::Table> cursor;
  // Covers a failure in the middle of the build: the wait cursor may still be set, a source table
  // open and its transaction pending. The source table is closed before the rollback.
  Finally cleanUp{[&] {
    open = false;
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    if (cursor && cursor->active()) cursor->close();
    cursor.reset();
    dm_.Rollback();
  }};

  QStringList names = dm_.ZADOVeroDoreBase.tableNames();
  names.sort(Qt::CaseInsensitive);
  const QStringList tables = MasterSourceTables(names, employees);
  // Read once before the build. The flag is set only after the last table is done, so a build that
  // fails halfway is repeated from the start on the next run.
  const bool built = employees ? dm_.EmployeeLookupBuilt : dm_.RecipientLookupBuilt;
  if (!built) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const QString& name : tables) {
      cursor = std::make_unique<fvdb::Table>(dm_.ZADOVeroDoreBase);
      cursor->setTableName(name);
      cursor->setIndexName(QStringLiteral("IX_DEFAULT"));
      cursor->setReadOnly(true);
      cursor->open();
      // One transaction per source table. If a later table fails, the rollback in the clean-up
      // undoes that table's rows, while tables already committed stay.
      dm_.StartTransaction();
      cursor->first();
      while (!cursor->eof()) {
        const int counter = cursor->fieldByName(QStringLiteral("Counter")).asInteger();
        if (employees)
          dm_.SyncEmployeeLookup(*cursor, counter);
        else
          dm_.SyncRecipientLookup(*cursor, counter);
        cursor->next();
      }
      dm_.Commit();
      cursor->close();
      cursor.reset();
    }
    QApplication::restoreOverrideCursor();
    if (employees)
      dm_.SetEmployeeLookupBuilt(true);
    else
      dm_.SetRecipientLookupBuilt(true);
  }
  fvdb::Table& list = employees ? dm_.Employee : dm_.Recipient;
  if (!list.active()) list.open();
  // The list may have been open since before the build, so it is refreshed before the test for
  // emptiness.
  list.refresh();
  if (list.isEmpty()) {
    if (employees) {
      dm_.Main().ShowNotification(QStringLiteral("Employee Master"),
                                  QStringLiteral("No employees to report"));
      // Forgetting the build makes the next run scan the return tables again, so people entered in
      // the meantime are found.
      dm_.SetEmployeeLookupBuilt(false);
    } else {
      dm_.Main().ShowNotification(QStringLiteral("Recipient Master"),
                                  QStringLiteral("No recipients to report"));
      dm_.SetRecipientLookupBuilt(false);
    }
    return;
  }
  CheckPrinter();
  // One options dialog for the run, so that "Truncate TINs" stays from one use to the next
  // (the main window owns it when the start-up list did not make it).
  if (!fmRecipientMasterOptions) new TfmRecipientMasterOptions(fvMain);  // sets the global
  TfmRecipientMasterOptions* options = fmRecipientMasterOptions;
  options->SetReportKind(employees ? QStringLiteral("E") : QStringLiteral("R"));
  // Cancelling the options ends the run, but the lookup stays built and the next run goes straight
  // to the list.
  if (fvui::prompter().execDialog(*options) != QDialog::Accepted) return;
  list.setIndexName(options->GetIndexName());
  std::unique_ptr<TrptPersonMaster> report;
  if (employees)
    report = std::make_unique<TrptEmployeeMaster>(dm_);
  else
    report = std::make_unique<TrptRecipientMaster>(dm_);
  report->SetLayout(options->GetLayout());
  report->SetTruncateTINs(options->chTruncateTINs->isChecked());
  ShowPreview(report->Report());
}

void TClientListReports::ActionReportRecipientMasterExecute() { RunPersonMaster(false); }
void TClientListReports::ActionReportEmployeeMasterExecute() { RunPersonMaster(true); }

// ------------------------------------------------------------------------------------------
// Activity report

QStringList TClientListReports::ActivityFileLines(const QVector<TActivityRow>& rows) {
  QStringList lines;
  lines << Vexmo::GetCommaText({QStringLiteral("CLIENT ID"), QStringLiteral("CLIENT'S NAME"),
                                QStringLiteral("TAXPAYER ID"), QStringLiteral("TAX FORM"),
                                QStringLiteral("2015"), QStringLiteral("2014"),
                                QStringLiteral("TOTAL")});
  // Name and TIN are carried from row to row, since the report fills them only on a client's first
  // row. For example, rows A1/SMITH/2/1 and A1/blank/0/3 give two lines that both say SMITH, with
  // totals 3 and 3.
  QString name, tin;
  for (const TActivityRow& r : rows) {
    if (!r.Name.trimmed().isEmpty()) {
      name = r.Name;
      tin = r.TaxpayerID;
    }
    const QString rowTin = r.TaxpayerID.trimmed().isEmpty() ? tin : r.TaxpayerID;
    // The quoting is done first and the whole line is upper-cased afterwards, so the text in every
    // column is affected.
    lines << Vexmo::UpperCase(
        Vexmo::GetCommaText({r.Id, name, rowTin, r.Form, QString::number(r.CCount),
                             QString::number(r.PCount), QString::number(r.CCount + r.PCount)}));
  }
  return lines;
}

void TClientListReports::ActionActivityReportExecute() {
  if (activityOpen_) return;
  // Reached when the command is pressed during the counting, because Pump lets window messages run
  // inside the loop below. This nested call only records the answer; the outer call sees it before
  // its next client.
  if (*ReportRunning) {
    fvui::prompter().beep();
    *ReportCancelRequested =
        Vexmo::ConfirmAbortUnfinished(QStringLiteral("Activity report")) == Vexmo::IDYES;
    return;
  }
  const int answer =
      Vexmo::MessageBoxTopMost(QStringLiteral("Do you want to exclude void returns?"),
                               QStringLiteral("Client Activity Report"), Vexmo::mbsYesNoCancel,
                               Vexmo::mdbFirst, Vexmo::miQuestion);
  if (answer == Vexmo::IDCANCEL) return;
  const bool excludeVoids = answer == Vexmo::IDYES;

  activity_.clear();
  activityFile_.clear();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Counts the override cursors set so far, so that the clean-up removes exactly those, whether
  // the run stops with one or with two.
  int cursors = 1;
  const QString clientIndex = dm_.Client.indexName();
  *ReportCancelRequested = false;
  *ReportRunning = true;
  fvdb::Database& db = dm_.ZADOVeroDoreBase;
  QString tableName;
  std::unique_ptr<fvdb::Table> activity;
  std::unique_ptr<fvdb::Table> clients;
  std::unique_ptr<TrptActiveForms> report;
  // Declared after the tables and the report, so it runs while they still exist. Everything that
  // reads the temporary table is closed before the table is dropped.
  Finally cleanUp{[&] {
    while (cursors-- > 0) QApplication::restoreOverrideCursor();
    *ReportRunning = false;
    *ReportCancelRequested = false;
    activityOpen_ = false;
    dm_.Client.setIndexName(clientIndex);
    dm_.Main().ClearStatusText();
    if (dm_.WorkTable.active()) dm_.WorkTable.close();
    if (clients && clients->active()) clients->close();
    clients.reset();
    if (activity && activity->active()) activity->close();
    activity.reset();
    report.reset();
    if (!tableName.isEmpty() && db.tableExists(tableName)) db.dropTable(tableName);
    DisconnectPrior(dm_);
  }};

  // Last year's database; a failure leaves every prior-year count at 0.
  dm_.RollForwardTableBeforeOpen(dm_.RollForwardTable);

  // The name is a random number padded to eight digits plus "C": 4217 becomes 00004217C. It is
  // drawn again while a table of that name exists.
  do {
    tableName = QStringLiteral("%1C").arg(QRandomGenerator::global()->bounded(100000000), 8, 10,
                                          QLatin1Char('0'));
  } while (db.tableExists(tableName));
  try {
    db.createMemoryTable(tableName, ActivityTableDef());
    activity = std::make_unique<fvdb::Table>(db);
    activity->setTableName(tableName);
    activity->setIndexName(QStringLiteral("IX_PRIMARY"));
    activity->open();
  } catch (const fvui::SilentAbort&) {
    throw;
  } catch (const std::exception& e) {
    // Database errors carry their text as a QString; for others the bytes of what() are read as
    // UTF-8.
    const QString message = dynamic_cast<const fvdb::DbError*>(&e)
                                ? static_cast<const fvdb::DbError&>(e).message()
                                : QString::fromUtf8(e.what());
    const QString failed = tableName;  // named in the box, made or not
    if (!db.tableExists(tableName)) tableName.clear();  // nothing to drop then
    Vexmo::ErrorAbort(QStringLiteral("Error creating memory table ") + failed +
                      QStringLiteral("\r\n\r\n") + message);
  }
  try {
    clients = std::make_unique<fvdb::Table>(db);
    clients->setTableName(QStringLiteral("Client"));
    // A separate read-only cursor in the client list's order, so the loop does not move the list's
    // own row.
    clients->setIndexName(ListTable ? ListTable->indexName() : dm_.Client.indexName());
    clients->setReadOnly(true);
    clients->open();
  } catch (const fvui::SilentAbort&) {
    throw;
  } catch (const std::exception& e) {
    const auto* dbe = dynamic_cast<const fvdb::DbError*>(&e);
    Vexmo::ErrorAbort(QStringLiteral("Error creating temporary client table \r\n\r\n") +
                      (dbe ? dbe->message() : QString::fromUtf8(e.what())));
  }

  QApplication::setOverrideCursor(Qt::BusyCursor);
  ++cursors;
  clients->first();
  while (!clients->eof()) {
    const QString id = clients->fieldByName(QStringLiteral("Id")).asString();
    dm_.Main().ShowStatusText(QStringLiteral("Working on Client ID: ") + id);
    dm_.Main().SetStatusColor(QColor(Qt::darkBlue));
    // Tested once per client, so after a Yes the current client's forms are still counted. The
    // abort leaves through the clean-up, which drops the temporary table.
    if (*ReportCancelRequested) {
      dm_.Main().ClearStatusText();
      Vexmo::ErrorAbort(QStringLiteral("Activity report has been terminated"));
    }
    bool first = true;
    for (int row = 0; row < FormCatalogRows; ++row) {
      if (FormCatalogText(row, fcPrefix).isEmpty()) continue;
      // Unlike a cancel, this is tested before each form and ends the run without a message.
      if (*AbortReport) return;
      Pump();
      // The table name passed is the form's prefix followed by the client id. Last year's database
      // has its own prefix column in the catalog, fcPrefix1.
      const int prior = CountFormReturns(dm_.ABSPYearDataBase, FormCatalogText(row, fcPrefix1) + id,
                                         excludeVoids);
      const int current = CountFormReturns(db, FormCatalogText(row, fcPrefix) + id, excludeVoids);
      // A form is listed when either year has returns: 2 prior and 0 current gives a row, 0 and 0
      // does not.
      if (prior <= 0 && current <= 0) continue;
      TActivityRow r;
      r.Id = id;
      r.Form = FormCatalogText(row, fcName);
      r.CCount = current;
      r.PCount = prior;
      if (first) {
        r.Name = clients->fieldByName(QStringLiteral("Name1")).asString();
        r.TaxpayerID = Vexmo::FormatTIN(clients->fieldByName(QStringLiteral("TINType")).asString(),
                                        clients->fieldByName(QStringLiteral("TIN")).asString(),
                                        dm_.Main().SuppressDashes());
        first = false;
      }
      activity->append();
      activity->fieldByName(QStringLiteral("Id")).setAsString(r.Id);
      activity->fieldByName(QStringLiteral("Name")).setAsString(r.Name);
      activity->fieldByName(QStringLiteral("TaxpayerID")).setAsString(r.TaxpayerID);
      activity->fieldByName(QStringLiteral("Form")).setAsString(r.Form);
      activity->fieldByName(QStringLiteral("CCount")).setAsInteger(r.CCount);
      activity->fieldByName(QStringLiteral("PCount")).setAsInteger(r.PCount);
      activity->post();
      // The same row is kept in memory: the preview reads the table, the text file is written from
      // this list after the preview closes.
      activity_ << r;
    }
    clients->next();
  }
  *ReportRunning = false;
  // Puts Client in the order the rows were counted in; the clean-up restores the former index.
  dm_.Client.setIndexName(clients->indexName());
  dm_.Main().ClearStatusText();
  // The cursors go back before any box or preview appears, and the counter at zero keeps the
  // clean-up from removing them again.
  while (cursors > 0) {
    QApplication::restoreOverrideCursor();
    --cursors;
  }
  cursors = 0;

  if (activity_.isEmpty()) {
    if (ListWindow) ListWindow->hide();
    Vexmo::MessageBoxTopMost(QStringLiteral("No current or prior year activity was encountered."),
                             QStringLiteral("Activity Report"), Vexmo::mbsOK, 0,
                             Vexmo::miInformation);
    if (ListWindow) ListWindow->show();
    return;
  }

  // The filling cursor is closed before WorkTable opens the same temporary table for the report.
  activity->close();
  if (dm_.WorkTable.active()) dm_.WorkTable.close();
  dm_.WorkTable.setTableName(tableName);
  dm_.WorkTable.setIndexName(QStringLiteral("IX_PRIMARY"));
  dm_.WorkTable.open();
  CheckPrinter();
  report = std::make_unique<TrptActiveForms>(dm_, dm_.WorkTable);
  report->SetVoidMode(excludeVoids);
  // From here the report's window stands: a press meanwhile does nothing. While the counts were
  // being made a press asked whether to stop instead.
  activityOpen_ = true;
  ShowPreview(report->Report());

  if (Vexmo::MessageBoxTopMost(QStringLiteral("Do you want to save the results to a text file?"),
                               QStringLiteral("Client Activity Report"), Vexmo::mbsYesNo, 0,
                               Vexmo::miQuestion) != Vexmo::IDYES)
    return;
  TTopMostSaveDialog save;
  save.Title = QStringLiteral("Save Output As");
  save.Filter = QStringLiteral("Comma separated text (*.csv)|*.csv|Text file (*.txt)|*.txt");
  save.InitialDir = ::ExportFolder;
  save.FileName = QStringLiteral("FV2015 Client Activity") +
                  (excludeVoids ? QStringLiteral(" VOIDS Excluded") : QString());
  save.OverwritePrompt = true;
  if (!save.Execute(ListWindow)) return;
  const QString fileName = ExportFileNameWithExtension(save.FileName, save.FilterIndex);
  QFile file(fileName);
  if (!Vexmo::OpenPrivateFile(file))  // it carries the clients' TINs
    Vexmo::ErrorAbort(QStringLiteral("Unable to write record. Disk may be full"));
  for (const QString& line : ActivityFileLines(activity_)) {
    // Lines are written as Windows-1252 with CR LF. A count below the line's size means a failed
    // write and aborts.
    const QByteArray bytes = Vexmo::ToCp1252(line) + "\r\n";
    if (file.write(bytes) != bytes.size())
      Vexmo::ErrorAbort(QStringLiteral("Unable to write record. Disk may be full"));
  }
  file.close();
  // Set only after the last line is written. Cancelling or a failed write leaves it empty, as
  // cleared at the start.
  activityFile_ = fileName;
  Vexmo::MessageBoxTopMost(
      QStringLiteral("Output has been written to file specification:\r\r") + fileName,
      QStringLiteral("Export complete"), Vexmo::mbsOK, 0, Vexmo::miInformation);
  if (fvMain) fvMain->SetExploreFolder(QFileInfo(fileName).absolutePath());
}

// ------------------------------------------------------------------------------------------
// Extension of time

void TClientListReports::SetExtensionOfTimeRunner(std::function<void()> runner) {
  ExtensionOfTimeRunner() = std::move(runner);
}

// Runs the extension of time only when the transmitter has a control code. Otherwise it names the
// missing code in a box and opens the transmitter window, so the user can enter it.
void TClientListReports::ActionExtensionOfTimeExecute() {
  ClientTexts::Register();
  QString tcc;
  // A table that cannot be read counts as having no code and leads to the same box; only the
  // silent abort passes through.
  try {
    if (!dm_.Transmitter.active()) dm_.Transmitter.open();
    dm_.Transmitter.first();
    if (!dm_.Transmitter.isEmpty())
      tcc = dm_.Transmitter.fieldByName(QStringLiteral("TCC")).asString().trimmed();
  } catch (const fvui::SilentAbort&) {
    throw;
  } catch (const std::exception&) {
  }
  if (!tcc.isEmpty()) {
    // This object's own callback comes before the shared runner; with neither set, nothing
    // happens.
    if (RunExtensionOfTime)
      RunExtensionOfTime();
    else if (ExtensionOfTimeRunner())
      ExtensionOfTimeRunner()();
    return;
  }
  Vexmo::MessageBoxFmt(Vexmo::LoadResString(ClientTexts::RequiredInformationMissing),
                       QStringLiteral("Error"), Vexmo::mbsOK, 0, Vexmo::miError,
                       {QStringLiteral("Transmitter Control Code (TCC)")});
  if (OpenTransmitter)
    OpenTransmitter();
  else if (fvMain)
    fvMain->muMainModuleTransmitterClick();
}
