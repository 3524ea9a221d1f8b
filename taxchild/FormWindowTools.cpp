// The Tools of the form windows: filtering returns into VOID, the print, VOID, 1096, e-file and
// corrected indicators over a range, account numbers for the returns without one, the copy of the
// recipients into the shared taxpayer database, the postal service's ZIP-code lookup, the emptying
// of the form's table for the client ("Kill This File...") and the user information of a return.
//
// Every bulk change runs in one transaction of the main database with the window busy
// (BulkUpdating) and its controls detached; a failure rolls every change back and the window
// comes back usable (flag cleared, controls attached, meter hidden, position restored).
//
// What it must never do: change a return outside the command's own rule, leave a transaction
// open, or build SQL from typed text (the builders bind every value).
#include "taxchild/FormWindowTools.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QProgressBar>
#include <memory>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Text.h"
#include "platform/db/Table.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ScopeCleanup.h"
#include "shell/Main.h"
#include "taxchild/FormWindow.h"
#include "taxchild/RecipientAddress.h"
#include "taxchild/ReportPrompts.h"
#include "taxchild/uFilterDialog.h"
#include "taxchild/TableErase.h"

namespace fvform {

namespace {

const QString kToolsDefaultIndex = QStringLiteral("IX_DEFAULT");

QString ToolsTrimmed(const fvdb::Dataset& ds, const char* field) {
  const fvdb::Field* f = ds.findField(QString::fromLatin1(field));
  return f ? f->asString().trimmed() : QString();
}

// A walk over every return of the window's table in entry order, inside one transaction: the
// busy flag, the hourglass, the main window's meter, the controls detached, the position and
// the order remembered. Ending it (also by an exception) rolls back what was not committed
// and gives the window back as it was.
class TBulkWalk {
 public:
  explicit TBulkWalk(TFormWindow& w) : w_(w), t_(*w.txForm) {
    w_.BulkUpdating = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (fvMain && fvMain->Meter) {
      fvMain->Meter->setRange(0, t_.recordCount());
      fvMain->Meter->setValue(0);
      fvMain->Meter->show();
    }
    t_.disableControls();
    mark_ = t_.bookmark();
    index_ = t_.indexName();
    t_.setIndexName(kToolsDefaultIndex);
    FVDM->StartTransaction();
  }
  ~TBulkWalk() {
    try {
      if (t_.state() == fvdb::DatasetState::Edit || t_.state() == fvdb::DatasetState::Insert)
        t_.cancel();
    } catch (const std::exception&) {
    }
    fvui::cleanUp([] { FVDM->Rollback(); });  // nothing after a commit
    w_.BulkUpdating = false;
    while (t_.controlsDisabled()) fvui::cleanUp([this] { t_.enableControls(); });
    QGuiApplication::restoreOverrideCursor();
    if (fvMain && fvMain->Meter) fvMain->Meter->hide();
    try {
      t_.setIndexName(index_);
      if (mark_.isEmpty() || !t_.returnTo(mark_)) t_.refresh();
    } catch (const std::exception&) {
    }
    if (w_.RecordFocus && w_.RecordFocus->isVisible()) w_.RecordFocus->setFocus();
    fvui::cleanUp([this] { w_.UpdateRecordLabel(); });
    fvui::cleanUp([this] { w_.UpdateToolbarButtons(); });
  }
  void Step() {
    if (fvMain && fvMain->Meter) fvMain->Meter->setValue(fvMain->Meter->value() + 1);
  }
  void Commit() { FVDM->Commit(); }

 private:
  TFormWindow& w_;
  fvdb::Table& t_;
  fvdb::Bookmark mark_;
  QString index_;
};

// After a set-based update (RunWorkStatements restored the rest).
void AfterUpdate(TFormWindow& w) {
  w.UpdateRecordLabel();
  w.UpdateToolbarButtons();
}

}  // namespace

// --- account numbers ---------------------------------------------------------------------------

QRandomGenerator& AccountNumberRandom() {
  static QRandomGenerator generator;
  return generator;
}

std::function<quint32()>& AccountNumberSeedSource() {
  static std::function<quint32()> source = [] {
    return static_cast<quint32>(QDateTime::currentMSecsSinceEpoch());
  };
  return source;
}

QString NewAccountNumber(const QString& name1, fvdb::Table& accounts) {
  const QString first = name1.trimmed().left(1).toUpper();
  for (int draw = 0; draw < kAccountNumberDraws; ++draw) {
    const quint32 number = AccountNumberRandom().bounded(1000000000u);
    const QString account = first + QStringLiteral("%1").arg(number, 9, 10, QLatin1Char('0'));
    if (!accounts.findKey({account})) return account;
  }
  return QString();
}

void TFormWindow::muMainToolsAssignClick() {
  if (!txForm->active() || !ConfirmAssignAccountNumbers(RecipientNoun)) return;
  fvdb::Table& t = *txForm;
  TBulkWalk walk(*this);
  const auto seed = AccountNumberSeedSource();
  AccountNumberRandom().seed(seed ? seed() : 0);
  // The numbers taken so far, this run's included: a second cursor on the account index.
  fvdb::Table accounts(t.database());
  accounts.setTableName(t.tableName());
  accounts.setIndexName(QStringLiteral("IX_ACCOUNT"));
  accounts.setReadOnly(true);
  accounts.open();
  t.first();
  while (!t.eof()) {
    walk.Step();
    if (ToolsTrimmed(t, "Account").isEmpty() && !t.fieldByName(QStringLiteral("Void")).asBoolean()) {
      const QString account = NewAccountNumber(ToolsTrimmed(t, "Name1"), accounts);
      if (account.isEmpty()) {
        const int counter = t.fieldByName(QStringLiteral("Counter")).asInteger();
        Vexmo::ErrorAbort(
            QStringLiteral("No unused account number could be found for ID # %1; no account "
                           "numbers were assigned")
                .arg(counter));
      }
      t.edit();
      t.fieldByName(QStringLiteral("Account")).setAsString(account);
      t.post();
    }
    t.next();
  }
  walk.Commit();
  Vexmo::ShowInfoAt(QStringLiteral("Account assignment complete."), -1, -1);
}

// --- taxpayer database -------------------------------------------------------------------------

void TFormWindow::muMainToolsUpdateTaxpayerDatabaseClick() {
  if (!txForm->active() || !ConfirmUpdateTaxpayerDatabase(RecipientNoun)) return;
  fvdb::Table& t = *txForm;
  TBulkWalk walk(*this);
  t.first();
  while (!t.eof()) {
    walk.Step();
    const int counter = t.fieldByName(QStringLiteral("Counter")).asInteger();
    if (desc_.EmployeeLookup)
      FVDM->SyncEmployeeLookup(t, counter);
    else
      FVDM->SyncRecipientLookup(t, counter);
    t.next();
  }
  walk.Commit();
  Vexmo::ShowInfoAt(QStringLiteral("Update complete."), -1, -1);
}

// --- indicators ----------------------------------------------------------------------------------

namespace form_window_tools_detail {

// After an indicator update over a range (also when it failed): the counts and buttons, and
// the TIN edit gets the focus.
struct AfterRangeUpdate {
  TFormWindow& w;
  ~AfterRangeUpdate() {
    try {
      AfterUpdate(w);
    } catch (const std::exception&) {
      // the window shows what it can; the update's own error goes on to the caller
    }
    if (w.RecordFocus && w.RecordFocus->isVisible() && w.RecordFocus->isEnabled())
      w.RecordFocus->setFocus();
  }
};

}  // namespace form_window_tools_detail

void TFormWindow::muMainToolsReprintAllClick(bool voidIndicator) {
  if (!(voidIndicator ? PromptClearVoidRange() : PromptClearPrintRange())) return;
  SetPrintIndicators(false, voidIndicator);
}

void TFormWindow::muMainToolsReprintNoneClick(bool voidIndicator) {
  if (!(voidIndicator ? PromptSetVoidRange() : PromptSetPrintRange())) return;
  SetPrintIndicators(true, voidIndicator);
}

// The transmittal indicator names the window's own summary form: the W-3 on the W-2, the W-3C
// on the W-2c, the 1094 on the 1095 forms and the 1096 on every information return.
void TFormWindow::muMainToolsClear1096IndicatorsClick() {
  bool confirmed = false;
  switch (Tag()) {
    case fiW2:
      confirmed = PromptClearW3Range();
      break;
    case fiW2C:
      confirmed = PromptClearW3CRange();
      break;
    case fi1095B:
    case fi1095C:
      confirmed = PromptClear1094Range();
      break;
    default:
      confirmed = PromptClear1096Range();
      break;
  }
  if (confirmed) Set1096Indicators(false);
}

void TFormWindow::muMainToolsSet1096IndicatorsClick() {
  bool confirmed = false;
  switch (Tag()) {
    case fiW2:
      confirmed = PromptSetW3Range();
      break;
    case fiW2C:
      confirmed = PromptSetW3CRange();
      break;
    case fi1095B:
    case fi1095C:
      confirmed = PromptSet1094Range();
      break;
    default:
      confirmed = PromptSet1096Range();
      break;
  }
  if (confirmed) Set1096Indicators(true);
}

void TFormWindow::muMainToolsClearMagIndicatorsClick() {
  if (PromptClearEFileRange()) SetEFileIndicators(false);
}

void TFormWindow::muMainToolsSetMagIndicatorsClick() {
  if (PromptSetEFileRange()) SetEFileIndicators(true);
}

void TFormWindow::SetPrintIndicators(bool value, bool voidIndicator) {
  form_window_tools_detail::AfterRangeUpdate after{*this};
  RunWorkStatements({[this, value, voidIndicator] {
    if (voidIndicator)
      BuildVoidUpdate(value);
    else
      BuildPrintedUpdate(value);
  }});
}

void TFormWindow::Set1096Indicators(bool value) {
  form_window_tools_detail::AfterRangeUpdate after{*this};
  RunWorkStatements({[this, value] { Build1096Update(value); }});
}

void TFormWindow::SetEFileIndicators(bool value) {
  form_window_tools_detail::AfterRangeUpdate after{*this};
  RunWorkStatements({[this, value] { BuildEFileUpdate(value); }});
}

void TFormWindow::muMainToolsClearCorrectedIndicatorsClick() {
  if (!PromptClearCorrectedRange()) return;
  RunWorkStatements({[this] { BuildClearCorrectedUpdate(); }});
  AfterUpdate(*this);
}

void TFormWindow::muMainToolsSetCorrectedGIndicatorClick() {
  if (!PromptSetCorrGRange()) return;
  RunWorkStatements({[this] { BuildSetCorrectedUpdate(QStringLiteral("G")); }});
  AfterUpdate(*this);
}

void TFormWindow::muMainToolsSetCorrectedCIndicatorClick() {
  if (!PromptSetCorrCRange()) return;
  RunWorkStatements({[this] { BuildSetCorrectedUpdate(QStringLiteral("C")); }});
  AfterUpdate(*this);
}

// --- filtering -----------------------------------------------------------------------------------

void TFormWindow::muMainToolsFilterRecordsClick() {
  if (!txForm->active()) return;
  TfmFilterDialog& dialog = FilterDialog();
  dialog.setWindowTitle(windowTitle() + QStringLiteral(" Filtering Constraints"));
  dialog.Reset();
  if (!desc_.FilterColumns.isEmpty()) {
    for (const QString& column : desc_.FilterColumns) dialog.AddField(column);
  } else {
    for (const fvdb::Field* f : txForm->fields())
      if (f->dataType() == fvdb::FieldType::Currency && !f->isCalculated())
        dialog.AddField(f->fieldName());
  }
  for (const TFilterType& type : desc_.FilterTypes) dialog.AddType(type.Text, type.Value);
  if (!desc_.FilterTypeHint.isEmpty()) dialog.SetTypeHint(desc_.FilterTypeHint);
  if (fvui::prompter().execDialog(dialog) != QDialog::Accepted) return;
  const bool clearVoids = dialog.GetClearVoids();
  QStringList warning;
  if (clearVoids) warning << QStringLiteral("All VOID indicators will be cleared!");
  if (!dialog.ConditionFields.isEmpty())
    warning << QStringLiteral("Filtered records will be marked VOID!");
  if (!Vexmo::ConfirmProceed(warning.join(QStringLiteral("\r\n")))) return;
  const QString filter = dialog.BuildFilter();
  if (fvMain)
    fvMain->ShowProgressNotice(QStringLiteral("Applying filter..."), windowTitle(),
                               txForm->recordCount(), 10000);
  struct ClearNotice {
    ~ClearNotice() {
      if (fvMain) fvMain->ShowNotification(QString(), QString());
    }
  } clearNotice;
  QList<std::function<void()>> builders;
  if (clearVoids) builders << [this] { BuildVoidAllUpdate(false); };
  builders << [this, filter] { BuildVoidWhereUpdate(filter); };
  RunWorkStatements(builders);
  AfterUpdate(*this);
}

// --- address verification ----------------------------------------------------------------------

void TFormWindow::muMainToolsAddressVerificationClick() {
  if (!txForm->active()) return;
  const fvdb::Table& t = *txForm;
  QString host = QStringLiteral("tools.usps.com");
  if (fvMain) {
    const QString set =
        fvMain->SettingsKey().readString(QStringLiteral("Web"), QStringLiteral("ZipLookupHost"));
    if (!set.trimmed().isEmpty()) host = set.trimmed();
  }
  const QString street2 = desc_.ZipLookupStreet2 ? ToolsTrimmed(t, "Street2") : QString();
  OpenZipLookup(host, ToolsTrimmed(t, "Street"), street2, ToolsTrimmed(t, "Apartment"),
                ToolsTrimmed(t, "City"), ToolsTrimmed(t, "State"), ToolsTrimmed(t, "Zip"));
}

// --- kill this file ------------------------------------------------------------------------------

void TFormWindow::muMainToolsKillThisFileClick() {
  if (!txForm->active() || !Vexmo::ConfirmDeleteAllReturns()) return;
  fvdb::Table& t = *txForm;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  t.disableControls();
  struct Reopen {
    TFormWindow& w;
    ~Reopen() {
      fvdb::Table& t = *w.txForm;
      try {
        if (!t.active()) t.open();
        w.OpenDetail();
      } catch (const std::exception&) {
      }
      while (t.controlsDisabled()) fvui::cleanUp([&t] { t.enableControls(); });
      QGuiApplication::restoreOverrideCursor();
      if (w.RecordFocus && w.RecordFocus->isVisible()) w.RecordFocus->setFocus();
      fvui::cleanUp([this] { w.UpdateRecordLabel(); });
      fvui::cleanUp([this] { w.DataSourceStateChange(); });
    }
  } reopen{*this};
  const QString name = t.tableName();
  const QString detailName = txFormD ? txFormD->tableName() : QString();
  CloseDetail();
  t.close();
  // Only a table no other user has open can be emptied; the detail rows go with the returns.
  EmptyTablesOrAbort(t.database(), {name, detailName});
  if (fvMain) fvMain->ShowStatusText(QStringLiteral("All returns have been successfully deleted"));
}

// --- user information ----------------------------------------------------------------------------

void TFormWindow::muMainFileUserInformationClick() {
  if (!txForm->active()) return;
  const fvdb::Table& t = *txForm;
  std::unique_ptr<TfmUserInfo> own;
  TfmUserInfo* dialog = fmUserInfo;
  if (!dialog) {
    own = std::make_unique<TfmUserInfo>(this);
    dialog = own.get();
  }
  const fvdb::DatasetState s = t.state();
  dialog->SetRecordState(s == fvdb::DatasetState::Insert ? 3
                         : s == fvdb::DatasetState::Edit ? 2
                                                         : 1);
  dialog->SetCreateUser(t.fieldByName(QStringLiteral("CreateUser")).asString());
  dialog->SetCreateDate(t.fieldByName(QStringLiteral("CreateDate")).asDateTime());
  dialog->SetUpdateUser(t.fieldByName(QStringLiteral("UpdateUser")).asString());
  dialog->SetUpdateDate(t.fieldByName(QStringLiteral("UpdateDate")).asDateTime());
  fvui::prompter().execDialog(*dialog);
}

}  // namespace fvform
