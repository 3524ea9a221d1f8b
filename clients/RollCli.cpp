// The client roll-forward: the options dialog and the copy of last year's clients.
#include "clients/RollCli.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "platform/ui/HintText.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/ImportLines.h"
#include "core/vexmo/Messages.h"
#include "platform/db/Table.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "shell/RollAvi.h"

namespace {

// Copies last year's clients and their state ids into this year's tables, after a dialog has
// settled whom to leave out and what to strip. ActionRollForwardExecute opens the prior-year
// tables, offers the ids this year lacks, then walks last year's clients once. A client that
// passes the options and the text check is written with its state ids in one transaction; a
// failure is logged and the walk goes on, except for a SilentAbort, which ends the run. The
// cleanUp step reattaches the error handlers, closes the prior year and refreshes this year's
// tables, so a way out after the dialog is built has to pass through it.
const QString kRollPriorYear = QStringLiteral("2014");

QCheckBox* MakeCheck(const QString& caption, bool checked, const char* name, QWidget* parent) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setChecked(checked);
  return c;
}

// A missing column reads as false, so an exclusion option leaves no one out when the prior-year
// table lacks its field.
bool Flag(const fvdb::Table& t, const char* name) {
  const fvdb::Field* f = t.findField(QString::fromLatin1(name));
  return f && f->asBoolean();
}

// A missing column reads as empty text, which lets the prior-year table differ in structure from
// this year's.
QString Text(const fvdb::Table& t, const char* name) {
  const fvdb::Field* f = t.findField(QString::fromLatin1(name));
  return f ? f->asString() : QString();
}

// The state check makes this callable after a failure at an unknown point: a closed table or one
// that is merely browsing is left alone.
void CancelPendingRoll(fvdb::Table& t) {
  if (t.active() &&
      (t.state() == fvdb::DatasetState::Insert || t.state() == fvdb::DatasetState::Edit))
    t.cancel();
}

// Every data field of `from` into the field of the same name of `to`; a field `to` lacks, or a
// value it refuses, is skipped.
void CopyFieldsByName(const fvdb::Table& from, fvdb::Table& to) {
  // Matching by name and not by position lets the two years' tables differ in column order and
  // number. The target row must already be in insert or edit state, and nothing is posted here.
  for (const fvdb::Field* source : from.fields()) {
    if (source->isCalculated()) continue;
    fvdb::Field* target = to.findField(source->fieldName());
    if (!target || target->isCalculated() || target->readOnly()) continue;
    // The old counter value is left behind so that the new row gets its number from this year's
    // table.
    if (target->dataType() == fvdb::FieldType::AutoInc) continue;
    // The try surrounds a single field, so one refused value does not cost the row its remaining
    // fields.
    try {
      target->setValue(source->value());
    } catch (const std::exception&) {
    }
  }
}

// Why last year's client cannot be rolled: a text holding a control character (the password
// columns hold verifiers, not text). Empty when it can.
QString BadPriorText(const fvdb::Table& prior) {
  // Stops at the first bad field, so a client gets one reason in the log even when several of its
  // texts are bad.
  for (const fvdb::Field* f : prior.fields()) {
    if (f->isCalculated() || f->isNull()) continue;
    const bool memo = f->dataType() == fvdb::FieldType::Memo;
    if (!memo && f->dataType() != fvdb::FieldType::String) continue;
    // Column names are compared without regard to case, as the table may spell them differently
    // from the list.
    if (ClientPasswordColumns().contains(f->fieldName(), Qt::CaseInsensitive)) continue;
    const QString reason = Vexmo::BadImportValueReason(f->fieldName(), f->asString(), memo);
    if (!reason.isEmpty()) return reason;
  }
  return {};
}

}  // namespace

// Two steps depend on this list: BadPriorText skips these columns, and the roll blanks them when
// passwords are not kept. A password column left out of it would be checked as ordinary text and
// would carry over to the new year.
const QStringList& ClientPasswordColumns() {
  static const QStringList columns = {
      "Password",    "Password3",  "PasswordX", "Password2", "Password8",  "Password4",
      "PasswordB",   "Password5",  "PasswordP", "Password1", "PasswordF",  "Password6",
      "PasswordMC",  "PasswordT",  "PasswordA", "PasswordD", "Password7",  "PasswordQ",
      "Password9",   "PasswordS",  "PasswordM", "PasswordL", "PasswordV",  "PasswordK",
      "PasswordN",   "PasswordZ",  "PasswordU", "PasswordW", "PasswordW2", "PasswordW2C",
      "Password5BM", "Password5CM"};
  return columns;
}

// ------------------------------------------------------------------------------------------
// The options dialog

bool TRollClientCombo::CheckDropDown() {
  // Counting the items would not do, because the list handed over by the roll begins with a blank
  // entry. A list with that entry alone has nothing to offer and goes on to the message.
  for (int i = 0; i < count(); ++i)
    if (!itemText(i).trimmed().isEmpty()) return true;
  // Focus moves before ErrorAbort, since nothing after that call supplies a return value.
  if (CancelButton) CancelButton->setFocus();
  Vexmo::ErrorAbort(QStringLiteral("All prior year Client IDs have been assigned"));
}

// The guard wraps the check as well as the popup, so the abort raised for an empty list is handled
// here and does not run on into Qt's event code.
void TRollClientCombo::showPopup() {
  fvui::guarded([this] {
    if (CheckDropDown()) QComboBox::showPopup();
  })();
}

TfvRollClientDlg::TfvRollClientDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fvRollClientDlg"));
  setProperty("HelpContext", 1320);  // F1 anywhere in the window, as its Help button
  setWindowTitle(QStringLiteral("Roll Forward Client (Filer) Register"));
  lbFileName = new QLabel(QStringLiteral("File Name: "), this);
  lbDatabase = new QLabel(QStringLiteral("Database: "), this);
  lbDatabase->setObjectName(QStringLiteral("lbDatabase"));
  lbRecords = new QLabel(QStringLiteral("Records:"), this);
  // The %s in this caption and two others stays in the text until FormatCaptions puts in the year,
  // so that call belongs before the dialog is shown.
  chExcludeInactive = MakeCheck(QStringLiteral("Exclude filers who were inactive in %s."), false,
                                "chExcludeInactive", this);
  chExcludeTerminated =
      MakeCheck(QStringLiteral("Exclude filers who terminated business last year."), true,
                "chExcludeTerminated", this);
  chExcludeFinalReturn =
      MakeCheck(QStringLiteral("Exclude filers who filed a final return last year."), true,
                "chExcludeFinalReturn", this);
  chExcludeTaxReportPrior =
      MakeCheck(QStringLiteral("Exclude filers with a tax reporting year prior to %s."), true,
                "chExcludeTaxReportPrior", this);
  chExcludeCorrectedReturns =
      MakeCheck(QStringLiteral("Exclude filers marked for corrected returns only."), false,
                "chExcludeCorrectedReturns", this);
  chDoNotCopyNotes = MakeCheck(QStringLiteral("Erase each filer's note register."), false,
                               "chDoNotCopyNotes", this);
  chMaintainSecurity = MakeCheck(QStringLiteral("(SECURITY)  Roll forward passwords used in %s."),
                                 true, "chMaintainSecurity", this);
  auto* specificLabel =
      new QLabel(QStringLiteral("Specific Client ID (leave blank for all clients):"), this);
  cbSpecificClient = new TRollClientCombo(this);
  cbSpecificClient->setObjectName(QStringLiteral("cbSpecificClient"));
  // A long part only: it shows on the status line, with no balloon over the list.
  fvui::setHint(cbSpecificClient,
                QStringLiteral("|List of Client IDs from the prior year that have not been "
                               "assigned this year."));
  // F1 on an option or on the client list opens its own topic.
  chExcludeInactive->setProperty("HelpContext", 3680);
  chExcludeTerminated->setProperty("HelpContext", 786);
  chExcludeFinalReturn->setProperty("HelpContext", 432);
  chExcludeTaxReportPrior->setProperty("HelpContext", 433);
  chExcludeCorrectedReturns->setProperty("HelpContext", 434);
  chDoNotCopyNotes->setProperty("HelpContext", 435);
  chMaintainSecurity->setProperty("HelpContext", 2480);
  cbSpecificClient->setProperty("HelpContext", 3820);
  bBegin = new QPushButton(QStringLiteral("&Begin"), this);
  bBegin->setDefault(true);
  bCancel = new QPushButton(QStringLiteral("Cancel"), this);
  bHelp = new QPushButton(QStringLiteral("&Help"), this);
  // The combo box needs the button for CheckDropDown, so this follows the creation of bCancel.
  cbSpecificClient->CancelButton = bCancel;
  // A QLabel has no clicked signal; the event filter gives it the underline on hover and the
  // click.
  lbDatabase->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  for (QWidget* w : {static_cast<QWidget*>(lbFileName), static_cast<QWidget*>(lbDatabase),
                     static_cast<QWidget*>(lbRecords)})
    layout->addWidget(w);
  for (QCheckBox* c :
       {chExcludeInactive, chExcludeTerminated, chExcludeFinalReturn, chExcludeTaxReportPrior,
        chExcludeCorrectedReturns, chDoNotCopyNotes, chMaintainSecurity})
    layout->addWidget(c);
  layout->addWidget(specificLabel);
  layout->addWidget(cbSpecificClient);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bBegin);
  buttons->addWidget(bCancel);
  buttons->addWidget(bHelp);
  layout->addLayout(buttons);
  connect(bBegin, &QPushButton::clicked, this, &QDialog::accept);
  connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(bHelp, &QPushButton::clicked, this, fvui::guarded([] {
    if (fvMain) fvMain->ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
    if (FVDM) FVDM->Main().ShowHelpContext(1320);
  }));
}

// The label shows the path shortened in the middle to 320 pixels. The full path goes into the hint
// and into databaseFile_, which lbDatabaseClick displays.
void TfvRollClientDlg::SetPriorYearInfo(const QString& tableName, const QString& databaseFile,
                                        int records) {
  databaseFile_ = databaseFile;
  lbFileName->setText(QStringLiteral("File Name: ") + tableName);
  const QFontMetrics fm(lbDatabase->font());
  lbDatabase->setText(QStringLiteral("Database: ") +
                      fm.elidedText(databaseFile, Qt::ElideMiddle, 320));
  fvui::setHint(lbDatabase,
                kRollPriorYear + QStringLiteral(" Database Location:\r\n") + databaseFile + "|");
  lbRecords->setText(QStringLiteral("Records:") + QString::number(records));
}

// Sorting puts the blank entry first. Index -1 then leaves nothing selected, which SpecificClient
// reports as empty, meaning all clients.
void TfvRollClientDlg::SetCandidates(const QStringList& ids) {
  cbSpecificClient->clear();
  QStringList sorted = ids;
  sorted.sort();
  cbSpecificClient->addItems(sorted);
  cbSpecificClient->setCurrentIndex(-1);
}

// Rewrites the captions in place: "inactive in %s." becomes "inactive in 2014.". A second call
// finds no placeholder and changes nothing.
void TfvRollClientDlg::FormatCaptions(const QString& priorYear) {
  for (QCheckBox* c : {chExcludeInactive, chExcludeTaxReportPrior, chMaintainSecurity})
    c->setText(c->text().replace(QStringLiteral("%s"), priorYear));
}

// No selection and the blank entry both come back as an empty string, so the roll has one test for
// "no specific client".
QString TfvRollClientDlg::SpecificClient() const {
  return cbSpecificClient->currentIndex() < 0 ? QString() : cbSpecificClient->currentText();
}

void TfvRollClientDlg::lbDatabaseClick() {
  Vexmo::MessageBoxTopMost(databaseFile_, kRollPriorYear + QStringLiteral(" Database Location"),
                           Vexmo::mbsOK, 0, Vexmo::miInformation);
}

// The click is consumed by returning true; hover events and those of other objects continue to
// QDialog.
bool TfvRollClientDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbDatabase) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
      QFont font = lbDatabase->font();
      font.setUnderline(event->type() == QEvent::Enter);
      lbDatabase->setFont(font);
    } else if (event->type() == QEvent::MouseButtonRelease) {
      fvui::guarded([this] { lbDatabaseClick(); })();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfvRollClientDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  setWindowTitle(QStringLiteral("Roll Forward ") + kRollPriorYear +
                 QStringLiteral(" Clients (Filers)"));
  raise();
}

// ------------------------------------------------------------------------------------------
// The operation

TRollForwardResult ActionRollForwardExecute(TClientBatchContext& ctx) {
  TFVDM& dm = *ctx.DataModule;
  TRollForwardResult result;
  fvdb::Table& prior = dm.RollForwardTable;
  fvdb::Table& priorCsid = dm.RollForwardTable1;

  // The prior-year tables belong to the data module and may still be open from earlier use, so
  // they are closed before their names and indexes are set.
  if (prior.active()) prior.close();
  if (priorCsid.active()) priorCsid.close();
  if (dm.ABSPYearDataBase.isConnected()) {
    fvdb::closeDatasets(dm.ABSPYearDataBase);
    dm.ABSPYearDataBase.disconnect();
  }
  // Override cursors form a stack in Qt. The flag makes restoreCursor pop once for each push,
  // although it is called before the dialog and again from cleanUp.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool cursorSet = true;
  auto restoreCursor = [&] {
    if (cursorSet) QApplication::restoreOverrideCursor();
    cursorSet = false;
  };
  // Errors are swallowed because this also runs while another exception is on its way out, and
  // that one has to reach the caller.
  auto disconnectPrior = [&] {
    try {
      if (prior.active()) prior.close();
      if (priorCsid.active()) priorCsid.close();
      if (dm.ABSPYearDataBase.isConnected()) {
        fvdb::closeDatasets(dm.ABSPYearDataBase);
        dm.ABSPYearDataBase.disconnect();
      }
    } catch (const std::exception&) {
    }
  };

  try {
    prior.setTableName(dm.Client.tableName());
    prior.setIndexName(QString());
    prior.open();
    priorCsid.setTableName(dm.Csid.tableName());
    priorCsid.setIndexName(QString());
    priorCsid.open();
  } catch (const std::exception&) {
    // cleanUp does not exist yet at this point, so the connection and the cursor are put back by
    // hand before the message.
    disconnectPrior();
    restoreCursor();
    Vexmo::ErrorAbort(QStringLiteral("Failed to open prior year client information.\r\n") +
                      QStringLiteral("See the \"Locate Prior Year Database\" selection on the "
                                     "\"Help\" menu"));
  }

  // Candidates: the prior-year ids this year does not have.
  QSet<QString> current;
  // Ids are compared trimmed and in upper case, so "ab12 " in one year and "AB12" in the other
  // count as the same client. The set is filled once and is not extended as clients are rolled.
  for (const fvdb::Row& row : dm.ZADOVeroDoreBase.select(QStringLiteral("SELECT Id FROM {Client}")))
    current.insert(row.value(0).toString().trimmed().toUpper());
  // The leading blank entry lets the user return to "all clients" after having picked one.
  QStringList candidates{QString()};
  prior.first();
  while (!prior.eof()) {
    const QString id = Text(prior, "Id").trimmed();
    if (!current.contains(id.toUpper())) candidates << id;
    prior.next();
  }

  // The handlers stay off during the roll, where a refused post is an expected outcome dealt with
  // in the loop. cleanUp puts them back.
  dm.DetachPostErrorHandler(QStringLiteral("Client"));
  dm.DetachPostErrorHandler(QStringLiteral("CSID"));
  auto dialog = std::make_unique<TfvRollClientDlg>(ctx.ListWindow);
  std::unique_ptr<TRollForwardAvi> ownProgress;
  // The caller's progress window comes first, then the shared one. If neither exists, a private
  // one is made once the dialog has been accepted.
  TRollForwardAvi* avi = ctx.Progress ? ctx.Progress : RollForwardAvi;
  bool progressShowing = false;

  // Captures by reference, so it sees the private progress window assigned to avi later on. The
  // warning log comes last, after the progress window has finished.
  auto cleanUp = [&] {
    dm.AttachPostErrorHandler(QStringLiteral("Client"));
    dm.AttachPostErrorHandler(QStringLiteral("CSID"));
    dialog.reset();
    restoreCursor();
    disconnectPrior();
    // Half-written rows are cancelled before the refresh. An error here is dropped so that the
    // progress window still closes and the log still appears.
    try {
      CancelPendingRoll(dm.Client);
      CancelPendingRoll(dm.Csid);
      if (dm.Client.active()) dm.Client.refresh();
      if (dm.Csid.active()) dm.Csid.refresh();
      if (ctx.ListTable && ctx.ListTable->active()) {
        CancelPendingRoll(*ctx.ListTable);
        ctx.ListTable->refresh();
      }
    } catch (const std::exception&) {
    }
    if (progressShowing) {
      avi->Finish();
      progressShowing = false;
    }
    if (ctx.WarningLog && !ctx.WarningLog->Lines().isEmpty()) ctx.WarningLog->ShowLog();
  };

  try {
    dialog->SetCandidates(candidates);
    dialog->SetPriorYearInfo(prior.tableName(), dm.ABSPYearDataBase.fileName(),
                             prior.recordCount());
    dialog->FormatCaptions(kRollPriorYear);
    // The wait cursor goes before the dialog opens, or it would stay over a window that expects
    // input.
    restoreCursor();
    // Backing out returns before Ran is set, which is how a caller tells a declined roll from one
    // that copied nothing.
    if (fvui::prompter().execDialog(*dialog) != QDialog::Accepted) {
      cleanUp();
      return result;
    }
    result.Ran = true;
    const bool exInactive = dialog->chExcludeInactive->isChecked();
    const bool exTerminated = dialog->chExcludeTerminated->isChecked();
    const bool exFinal = dialog->chExcludeFinalReturn->isChecked();
    const bool exPriorYear = dialog->chExcludeTaxReportPrior->isChecked();
    const bool exCorrected = dialog->chExcludeCorrectedReturns->isChecked();
    const bool eraseNotes = dialog->chDoNotCopyNotes->isChecked();
    const bool keepPasswords = dialog->chMaintainSecurity->isChecked();
    const QString specific = dialog->SpecificClient().trimmed();

    QApplication::setOverrideCursor(Qt::BusyCursor);
    cursorSet = true;
    if (ctx.WarningLog) {
      ctx.WarningLog->Clear();
      ctx.WarningLog->SetCaption(QStringLiteral("Roll Forward Warning Log"));
    }
    if (!avi) {
      ownProgress = std::make_unique<TRollForwardAvi>();
      avi = ownProgress.get();
    }
    avi->SetMode(TRollForwardAvi::ModeImport);
    avi->show();
    avi->setWindowTitle(QStringLiteral("Importing ") + kRollPriorYear +
                        QStringLiteral(" Client (Filer) Information"));
    // The bar advances once per prior-year record, excluded ones included, so the maximum is the
    // full record count and not the number of candidates.
    avi->ProgressBar->setMaximum(prior.recordCount());
    progressShowing = true;
    if (!dm.Client.active()) dm.Client.open();
    if (!dm.Csid.active()) dm.Csid.open();

    prior.first();
    while (!prior.eof()) {
      // Without event processing the progress window could not take a click on Cancel. The flag is
      // tested before a client is started, so cancelling does not split one, and clients already
      // committed stay.
      if (ctx.ProcessEvents)
        ctx.ProcessEvents();
      else
        QCoreApplication::processEvents();
      if (avi->Cancelled) {
        result.Cancelled = true;
        break;
      }
      avi->SetWorkingOn(Text(prior, "Name1"));
      avi->ProgressBar->setValue(avi->ProgressBar->value() + 1);
      const QString id = Text(prior, "Id").trimmed();
      // One true condition is enough to leave the client out. The specific id is matched exactly,
      // which works because the list was built from these same trimmed ids. Picking one of 50
      // clients with distinct ids gives at least 49 excluded.
      const bool refused = (exInactive && Flag(prior, "InActive")) ||
                           (exTerminated && Flag(prior, "MMREFTermBusiness")) ||
                           (exFinal && Flag(prior, "FinalReturn")) ||
                           (exPriorYear && Text(prior, "TaxYear") != kRollPriorYear) ||
                           (exCorrected && Flag(prior, "CorrectedReturns")) ||
                           (!specific.isEmpty() && id != specific);
      // Clients already refused skip the text check, so the log holds no complaints about clients
      // the user chose to leave out.
      const QString badText = refused ? QString() : BadPriorText(prior);
      if (refused) {
        ++result.Excluded;
      } else if (!badText.isEmpty()) {
        // Such a text would print and file as garbage: the client stays behind, with a line.
        if (ctx.WarningLog)
          ctx.WarningLog->Add(QStringLiteral("Client ID \"") + id + QStringLiteral("\": ") +
                              badText);
        ++result.Excluded;
      } else {
        // Last year's state ids of the client under its id; a row this year refuses (a state
        // the client has already) is left out.
        auto copyStateIds = [&](const QString& clientId) {
          priorCsid.first();
          while (!priorCsid.eof()) {
            if (Text(priorCsid, "ClientID").trimmed().compare(clientId, Qt::CaseInsensitive) ==
                0) {
              // Each row has its own try: a refused state is cancelled and the scan moves on to
              // the client's next one.
              try {
                dm.Csid.append();
                CopyFieldsByName(priorCsid, dm.Csid);
                dm.Csid.post();
              } catch (const std::exception&) {
                CancelPendingRoll(dm.Csid);
              }
            }
            priorCsid.next();
          }
        };
        // A client and its state ids in one transaction: a crash keeps both or neither.
        std::optional<ClientTransaction> transaction;
        try {
          transaction.emplace(dm);
          dm.Client.append();
          CopyFieldsByName(prior, dm.Client);
          // The overrides follow the copy, which would otherwise bring last year's values back.
          // This year and kRollPriorYear are separate literals and have to be changed together.
          dm.Client.fieldByName(QStringLiteral("TaxYear")).setAsString(QStringLiteral("2015"));
          if (eraseNotes) dm.Client.fieldByName(QStringLiteral("Notes")).setAsString(QString());
          // Sixty-four "0" characters replace whatever the copy brought along, so last year's
          // content of this field does not carry over.
          dm.Client.fieldByName(QStringLiteral("LockedForms"))
              .setAsString(QString(64, QLatin1Char('0')));
          // The lookup tolerates columns missing from this year's table, so the list may name more
          // columns than the table has.
          if (!keepPasswords)
            for (const QString& column : ClientPasswordColumns())
              if (fvdb::Field* f = dm.Client.findField(column)) f->setAsString(QString());
          // The client row first: its state ids follow only once the id is its own.
          dm.Client.post();
          copyStateIds(id);
          // The count goes up after the commit, so a client whose commit throws is counted as
          // excluded and not as rolled.
          transaction->commit();
          ++result.Rolled;
        } catch (const fvdb::DbError& e) {
          // A refused value is reported as an id already on file; other database errors are logged
          // with their own message.
          const bool onFile = e.code() == fvdb::ErrorCode::ValueRefused;
          if (ctx.WarningLog)
            ctx.WarningLog->Add(onFile ? QStringLiteral("Client ID \"") + id +
                                             QStringLiteral("\" is already on file")
                                       : id + QStringLiteral(": ") + e.message());
          if (transaction) transaction->rollback();
          // The first transaction is ended and destroyed before another is opened for the state
          // ids.
          transaction.reset();
          // A client this year already has: it gets last year's state ids of the states it
          // lacks (a state it has keeps its own id).
          if (onFile && current.contains(id.toUpper())) {
            try {
              // The refused client row may still be pending, so it is dropped before the state ids
              // are written in a transaction of their own.
              CancelPendingRoll(dm.Client);
              ClientTransaction states(dm);
              copyStateIds(id);
              states.commit();
            } catch (const std::exception&) {
              CancelPendingRoll(dm.Csid);
            }
          }
          // Counted as excluded even when state ids were added, because no new client came of it.
          ++result.Excluded;
        } catch (const fvui::SilentAbort&) {
          // Passed on to the outer handler, which cleans up and ends the whole run. The general
          // handler below would log it as a failed client and carry on.
          throw;
        } catch (const std::exception& e) {
          if (ctx.WarningLog)
            ctx.WarningLog->Add(QStringLiteral("Failed to Roll Client ID ") + id +
                                QStringLiteral(": ") + QString::fromUtf8(e.what()));
          // A failure outside the database layer costs this one client: its transaction is undone
          // and the loop continues with the next.
          if (transaction) transaction->rollback();
          ++result.Excluded;
        }
      }
      // Both figures are handed over after each record, whatever became of it, so together they
      // equal the number of records handled so far.
      avi->ProcessedCount = result.Rolled;
      avi->ExcludedCount = result.Excluded;
      prior.next();
    }
    cleanUp();
  } catch (...) {
    // Cleaning up before the rethrow means the caller receives the original exception with the
    // handlers reattached and the prior-year database closed.
    cleanUp();
    throw;
  }
  return result;
}
