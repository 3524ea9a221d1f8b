// The record commands of a form window (New, Save, Cancel, Delete, Exit, the client, the
// password, the order, the foreign-address and correction switches, the state combos) and the
// events of its return table (defaults and carry-over of a new return, the save checks and
// stamps, the calculated fields).
//
// What it must never do: save a return that failed a check, or build SQL from typed text.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QMdiArea>
#include <limits>

#include "controls/TaxPanel.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Files.h"
#include "core/vexmo/KeyExists.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Table.h"
#include "platform/db/Values.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/FormWindow.h"
#include "taxchild/FormWindowDetail.h"
#include "taxchild/ReturnIdentity.h"

namespace fvform {

using form_window_detail::kDefaultIndex;
using form_window_detail::WindowFlag;
using form_window_detail::WindowTrimmed;

// --- commands --------------------------------------------------------------------------------

void TFormWindow::FocusControl(const QString& name) {
  if (QWidget* w = Control(name)) w->setFocus();
}

QString TFormWindow::ControlText(const QString& name) const {
  QWidget* w = Control(name);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return QString();
}

void TFormWindow::Post() { txForm->post(); }

void TFormWindow::muMainFileNewClick() {
  if (!txForm->active()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    txForm->append();
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  QWidget* g = Control(QStringLiteral("chCorrectedG"));
  if (g && g->isEnabled())
    g->setFocus();
  else if (RecordFocus)
    RecordFocus->setFocus();
}

void TFormWindow::muMainFileSaveChangesClick() {
  const bool autoInsert = fvMain && fvMain->Settings().AutoInsert &&
                          !(desc_.SaveWithoutAutoInsert && desc_.SaveWithoutAutoInsert(*this));
  const fvdb::DatasetState s = txForm->state();
  if (!autoInsert && s == fvdb::DatasetState::Insert) {
    Post();
    if (RecordFocus) RecordFocus->setFocus();
  } else if (s == fvdb::DatasetState::Edit) {
    Post();
  } else if (s == fvdb::DatasetState::Insert) {
    Saving = true;
    try {
      Post();
      txForm->append();
    } catch (...) {
      Saving = false;
      throw;
    }
    Saving = false;
    QWidget* g = Control(QStringLiteral("chCorrectedG"));
    if (g && g->isEnabled())
      g->setFocus();
    else if (RecordFocus)
      RecordFocus->setFocus();
  }
}

namespace {

// Whether the focused data control holds typing it has not yet given to its field.
bool PendingTyping(const QWidget* window) {
  for (QWidget* w = QApplication::focusWidget(); w && w != window; w = w->parentWidget()) {
    fvui::FieldLink* link = nullptr;
    if (auto* e = qobject_cast<fvui::DbEdit*>(w))
      link = &e->link();
    else if (auto* c = qobject_cast<fvui::DbComboBox*>(w))
      link = &c->link();
    else if (auto* m = qobject_cast<fvui::DbMemo*>(w))
      link = &m->link();
    if (link) return link->modified();
  }
  return false;
}

}  // namespace

void TFormWindow::CancelIfEmpty() {
  const fvdb::DatasetState s = txForm->state();
  if (s == fvdb::DatasetState::Insert && ControlText(desc_.IdEdit).trimmed().isEmpty() &&
      ControlText(QStringLiteral("coTINType")) != QLatin1String("N/A")) {
    txForm->cancel();
  } else if (s == fvdb::DatasetState::Edit && !txForm->modified() && !PendingTyping(this)) {
    // An edit whose only typing was taken back (Esc in the box) changed nothing: no question.
    txForm->cancel();
  } else if (s != fvdb::DatasetState::Edit && s != fvdb::DatasetState::Insert) {
    if (txForm->active()) txForm->cancel();
  } else {
    if (!Vexmo::ConfirmCancelChanges()) return;
    txForm->cancel();
  }
  if (RecordFocus) RecordFocus->setFocus();
}

void TFormWindow::muMainFileDeleteClick() {
  const bool ask = !fvMain || fvMain->Settings().ConfirmDeletes;
  if (Vexmo::ConfirmDelete(QStringLiteral("this ") + RecipientNoun, ask)) {
    DeleteDetailRows();  // the return's detail rows go first, one by one
    txForm->deleteRecord();
    UpdateRecordLabel();
  }
}

void TFormWindow::muMainFileExitClick() {
  if (fvMain && fvMain->MdiArea()) {
    fvMain->MdiArea()->closeActiveSubWindow();
  } else {
    close();
  }
}

void TFormWindow::muMainFileClientClick(bool stateIdPage, bool rtn) {
  if (fvMain) {
    fvMain->SetClientPageRTN(rtn);
    fvMain->SetClientPageStateID(stateIdPage);
  }
  EditCurrentClient();
  if (txForm->active()) {
    if (txForm->state() == fvdb::DatasetState::Browse)
      txForm->refresh();
    else
      txFormCalcFields();
  }
  RefreshPayerHeader();
}

void TFormWindow::muMainSecuritySetPasswordClick() {
  RefreshPayerHeader();
  SetFormPassword();
  if (txForm->active()) SetPasswordProtected(!ClientText(FormPasswordColumn()).trimmed().isEmpty());
  UpdateStatusIcon();
}

void TFormWindow::muMainSecurityClearPasswordClick() {
  RefreshPayerHeader();
  ClearFormPassword();
  if (txForm->active()) SetPasswordProtected(!ClientText(FormPasswordColumn()).trimmed().isEmpty());
  UpdateStatusIcon();
}

void TFormWindow::SetOrderBy(const QString& indexName) {
  if (Busy()) return;
  txForm->checkBrowseMode();
  txForm->setIndexName(indexName);
  txForm->first();
}

void TFormWindow::chForeignClick() {
  const bool foreign = txForm->active() && WindowFlag(*txForm, "Foreign");
  auto* city = qobject_cast<fvui::DbEdit*>(Control(QStringLiteral("edCity")));
  TTaxPanel* cityBox = Box(QStringLiteral("pnCity"));
  if (!city || !cityBox) return;
  for (const char* n : {"pnState", "pnZip", "pnZipExt"})
    if (TTaxPanel* p = Box(QString::fromLatin1(n))) p->setVisible(!foreign);
  // The delivery point: its edit hidden and its box disabled (patterned).
  const TControlPlace dp = ControlOfColumn(desc_, desc_.DeliveryPointColumn);
  if (QWidget* e = Control(dp.Control)) e->setVisible(!foreign);
  if (TTaxPanel* p = Box(dp.Box)) {
    p->setFillMethod(foreign ? fmPattern : fmNormal);
    p->setEnabled(!foreign);
  }
  if (foreign) {
    city->setDataField(QStringLiteral("Street3"));
    city->setToolTip(
        QStringLiteral("City or town, province or state, country, ZIP or foreign postal code"));
    cityBox->setCaption(
        QStringLiteral("City, province or state, country, ZIP or foreign postal code"));
  } else {
    city->setDataField(QStringLiteral("City"));
    city->setToolTip(QString());
    cityBox->setCaption(QStringLiteral("City"));
  }
  FollowForeignWidths(foreign);
}

void TFormWindow::chCorrectedClick(bool g) {
  const fvdb::DatasetState s = txForm->state();
  if (s != fvdb::DatasetState::Edit && s != fvdb::DatasetState::Insert) return;
  const QString self = g ? QStringLiteral("CorrectedG") : QStringLiteral("CorrectedC");
  const QString other = g ? QStringLiteral("CorrectedC") : QStringLiteral("CorrectedG");
  if (txForm->fieldByName(self).asBoolean()) txForm->fieldByName(other).setAsBoolean(false);
}

void TFormWindow::coStateChange() {
  if (CorrectionsClient() || Importing || txForm->state() != fvdb::DatasetState::Insert) return;
  const QString state = WindowTrimmed(*txForm, "State");
  if (state.size() != 2 || !txForm->findField(QStringLiteral("CFSP"))) return;
  txForm->fieldByName(QStringLiteral("CFSP"))
      .setAsString(FVDM->IsCFSPState(state) ? state.toUpper() : QString());
}

bool TFormWindow::StateValueAccepted(const QString& controlName) {
  if (Importing || Printing || Locating || BulkUpdating) return true;
  auto* combo = qobject_cast<fvui::DbLookupCombo*>(Control(controlName));
  if (!combo) return true;
  const QString text = combo->currentText().trimmed().toUpper();
  if (text.isEmpty()) return true;
  fvdb::Table& list = combo->objectName() == QLatin1String("coCFSP") ? FVDM->CFSPPS : FVDM->States;
  if (!list.active()) list.open();
  if (!list.lookup(QStringLiteral("Id"), {text}, QStringLiteral("Id")).isNull()) return true;
  QApplication::beep();
  combo->setFocus();
  combo->setEditText(QString());
  fvui::abortSilently();
}

// --- dataset events --------------------------------------------------------------------------

void TFormWindow::txFormBeforeOpen() {
  if (txForm->indexName().isEmpty()) txForm->setIndexName(kDefaultIndex);
  txForm->setReadOnly(IsFormLocked(desc_.FormName));
}

void TFormWindow::txFormAfterOpen() {
  SetClientId(FVDM->Client.fieldByName(QStringLiteral("Id")).asString());
  if (fvdb::Field* tin = txForm->findField(QStringLiteral("TIN")))
    tin->onSetText = [](fvdb::Field& f, const QString& text) {
      f.setAsString(StripTinSpaces(text));
    };
  setProperty("LockHint", txForm->readOnly() ? QStringLiteral("File is locked~(click to unlock)|")
                                             : QStringLiteral("File is unlocked~(click to lock)|"));
  CheckRollForwardNotice();  // once per window
}

void TFormWindow::txFormBeforeInsert() {
  if (Locating) fvui::abortSilently();
  rowsBeforeInsert_ = !txForm->isEmpty();
}

void TFormWindow::txFormAfterInsert() {
  fvdb::Table& t = *txForm;
  t.fieldByName(QStringLiteral("Id")).setAsString(ClientId);
  t.fieldByName(QStringLiteral("BulkTinResult")).setAsString(QString());
  // The totals record is never saved: it takes no identity (and no look-up for a free id).
  if (!Totaling) AssignNewReturnIdentity(t);
  if (TinMatchPane) TinMatchPane(TINMatchingApplies, QString(), -1);
  // An imported return takes its address from its own line only, never the last return's.
  const bool repeatAddress = fvMain && fvMain->Settings().RepeatCSZ && !Totaling && !Importing;
  if (repeatAddress) {
    if (!desc_.RepeatedFieldsWhen || desc_.RepeatedFieldsWhen())
      for (auto it = repeated_.cbegin(); it != repeated_.cend(); ++it)
        t.fieldByName(it.key()).setValue(it.value());
    t.fieldByName(QStringLiteral("City")).setAsString(CarryCity);
    t.fieldByName(QStringLiteral("State")).setAsString(CarryState);
    t.fieldByName(QStringLiteral("Zip")).setAsString(CarryZip);
    t.fieldByName(QStringLiteral("ZipExt")).setAsString(CarryZipExt);
    if (fvdb::Field* street3 = t.findField(QStringLiteral("Street3")))
      street3->setAsString(CarryStreet3);
  }
  // The indicators the form's table has (the 1099 forms' correction types, a plain one ...).
  for (const char* f : {"CorrectedG", "CorrectedC", "Corrected", "Void", "Printed"})
    if (fvdb::Field* flag = t.findField(QString::fromLatin1(f))) flag->setAsBoolean(false);
  t.fieldByName(QStringLiteral("Summary")).setAsBoolean(true);
  t.fieldByName(QStringLiteral("Mag")).setAsBoolean(true);
  t.fieldByName(QStringLiteral("Foreign")).setAsBoolean(false);
  const QString carried = desc_.CarryTINType ? CarryTINType.trimmed() : QString();
  t.fieldByName(QStringLiteral("TINType"))
      .setAsString(carried.isEmpty() ? desc_.DefaultTINType : carried);
  for (const QString& f : desc_.FalseFlags) t.fieldByName(f).setAsBoolean(false);
  for (const QString& f : desc_.ZeroAmounts) t.fieldByName(f).setAsCurrency(fvdb::Currency());
  // Day 0 of the date scale (12/30/1899), the date that stands for none, not an empty date.
  for (const QString& f : desc_.ZeroDates) t.fieldByName(f).setAsDate(fvdb::dayZero());
  for (const TFieldValue& v : desc_.NewRowValues) t.fieldByName(v.Field).setValue(v.Value);
  // The foreign boxes and the Foreign flag of the last return, on a form that carries them.
  if (repeatAddress && !desc_.ForeignCarryColumns.isEmpty()) {
    for (const QString& f : desc_.ForeignCarryColumns)
      t.fieldByName(f).setValue(foreignCarried_.value(f));
    t.fieldByName(QStringLiteral("Foreign")).setAsBoolean(carriedForeign_);
    chForeignClick();  // the address boxes follow the carried kind of address
  }
  // An import holds the write lock, so the rows it sees are all there are; a single new
  // return asks the table.
  if (!Totaling && !carried_.isEmpty() && (Importing ? rowsBeforeInsert_ : t.recordCount() > 0))
    for (auto it = carried_.cbegin(); it != carried_.cend(); ++it)
      t.fieldByName(it.key()).setValue(it.value());
  if (desc_.AfterInsert) desc_.AfterInsert(t);
}

void TFormWindow::CheckRequiredEdit(const QString& controlName, const QString& caption) {
  if (CorrectionsClient()) return;
  if (!ControlText(controlName).trimmed().isEmpty()) return;
  QApplication::beep();
  FocusControl(controlName);
  Vexmo::ErrorAbortFmt(QStringLiteral("Field \"%s\" requires input"), {caption});
}

void TFormWindow::RunSaveChecks(TSaveCheckPlace place) {
  TSaveCheckContext context;
  context.Return = txForm.get();
  context.Window = this;
  context.ClientCorrections = CorrectionsClient();
  const bool foreign = WindowFlag(*txForm, "Foreign");
  for (const TSaveCheck& c : desc_.SaveChecks) {
    if (c.Place != place || (!c.Fails && !c.Run)) continue;
    if (c.SkipWhenForeign && foreign) continue;
    if (c.Corrections == TCorrectionsRule::SkipForCorrections && context.ClientCorrections)
      continue;
    if (c.Corrections == TCorrectionsRule::OnlyForCorrections && !context.ClientCorrections)
      continue;
    if (c.Run) {
      c.Run(*this);
      continue;
    }
    if (!c.Fails(context)) continue;
    if (c.Beep) QApplication::beep();
    FocusControl(c.Control);
    Vexmo::ErrorAbort(c.Message);
  }
}

// The system's zone is asked for its offset once per second of the clock (the C library reads
// the zone file on every local time it converts, and an import stamps thousands of returns a
// second); a zone changes its offset only on a whole second, so the offset asked in this second
// is right for all of it. The value carries that offset, so its date and time are the local ones.
QDateTime FormStampNow() {
  static qint64 askedSecond = std::numeric_limits<qint64>::min();
  static int offset = 0;
  const qint64 utc = QDateTime::currentMSecsSinceEpoch();
  const qint64 second = utc >= 0 ? utc / 1000 : (utc - 999) / 1000;
  if (second != askedSecond) {
    offset = QDateTime::fromMSecsSinceEpoch(utc).offsetFromUtc();
    askedSecond = second;
  }
  return QDateTime::fromMSecsSinceEpoch(utc, Qt::OffsetFromUTC, offset);
}

void TFormWindow::txFormBeforePost() {
  if (Locating || BulkUpdating) return;
  fvdb::Table& t = *txForm;
  const QDateTime now = FormStampNow();
  // The logon name is asked of the system once: an import posts thousands of returns.
  static const QString user = Vexmo::GetWindowsUserName().left(15);
  if (t.state() == fvdb::DatasetState::Insert) {
    t.fieldByName(QStringLiteral("CreateDate")).setValue(now);
    t.fieldByName(QStringLiteral("CreateUser")).setAsString(user);
    t.fieldByName(QStringLiteral("CreateDay")).setAsDate(now.date());
  }
  t.fieldByName(QStringLiteral("UpdateDate")).setValue(now);
  t.fieldByName(QStringLiteral("UpdateUser")).setAsString(user);
  t.fieldByName(QStringLiteral("UpdateDay")).setAsDate(now.date());
  // A TIN is stored without the blanks it may have been typed with (imports included).
  fvdb::Field& tinField = t.fieldByName(QStringLiteral("TIN"));
  const QString tin = StripTinSpaces(tinField.asString());
  if (tin != tinField.asString()) tinField.setAsString(tin);
  RunSaveChecks(TSaveCheckPlace::EveryPost);
  if (Importing || Printing) return;

  if (fvdb::Field* dp = t.findField(QStringLiteral("DeliveryPoint"))) {
    const QString v = dp->asString().trimmed();
    if (!v.isEmpty()) dp->setAsString(Vexmo::PadZeroLeft(2, v));
  }
  if (CorrectionsClient() && t.findField(QStringLiteral("CorrectedG")) &&
      !WindowFlag(t, "CorrectedG") && !WindowFlag(t, "CorrectedC")) {
    FocusControl(QStringLiteral("chCorrectedG"));
    Vexmo::ErrorAbort(
        QStringLiteral("You must specify either a type \"G\" or type \"C\" correction"));
  }
  RunSaveChecks(TSaveCheckPlace::BeforeTinChecks);
  const QString tinText = StripTinSpaces(ControlText(QStringLiteral("edTIN")));
  const bool na = ControlText(QStringLiteral("coTINType")) == QLatin1String("N/A") ||
                  WindowTrimmed(t, "TINType") == QLatin1String("N/A");
  const bool tinEmpty = tinText.isEmpty() && tin.isEmpty();
  if (tinEmpty && !na && desc_.TinTypeChecks) {
    Vexmo::MessageBoxFmt(
        QStringLiteral("If the taxpayer id is not available, select a TIN Type of N/A."),
        QStringLiteral("Taxpayer ID Error!"), Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miError, {});
    if (TINEdit) TINEdit->setFocus();
    fvui::abortSilently();
  }
  if (!tinEmpty && na && desc_.TinTypeChecks) {
    Vexmo::MessageBoxFmt(
        QStringLiteral("A TIN Type of SSN or EIN is required when the taxpayer id is known."),
        QStringLiteral("Taxpayer ID Error!"), Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miError, {});
    if (auto* c = qobject_cast<QComboBox*>(Control(QStringLiteral("coTINType")))) {
      c->setFocus();
      if (isVisible()) c->showPopup();
    }
    fvui::abortSilently();
  }
  RunSaveChecks(TSaveCheckPlace::AfterTinChecks);
  if (TinMatchKeyOf(t) != TINMatchKey)
    if (fvdb::Field* result = t.findField(QStringLiteral("BulkTinResult")))
      result->setAsString(QString());

  const bool dupAlert = fvMain && fvMain->Settings().DupTINAlert;
  if (dupAlert && !WindowFlag(t, "CorrectedC") && !tin.isEmpty() &&
      t.state() == fvdb::DatasetState::Insert)
    ConfirmDuplicateTin(tin);
  RunSaveChecks(TSaveCheckPlace::AfterCommonSteps);
}

void TFormWindow::ConfirmDuplicateTin(const QString& tin) {
  fvdb::Table& t = *txForm;
  if (!dupCursor_) {
    dupCursor_ = std::make_unique<fvdb::Table>(t.database());
    dupCursor_->setTableName(t.tableName());
    dupCursor_->setIndexName(QStringLiteral("IX_TIN"));
  }
  if (!dupCursor_->active()) dupCursor_->open();
  dupCursor_->refresh();
  if (!Vexmo::KeyExists({tin}, *dupCursor_, QStringLiteral("IX_TIN"), ClientId)) return;
  const int answer = Vexmo::ConfirmPostDuplicateTIN(tin);
  if (answer == Vexmo::IDNO) {
    if (RecordFocus) RecordFocus->setFocus();
    Vexmo::ErrorAbort(
        QStringLiteral("Correct the taxpayer id or cancel your changes by depressing the ESC key"));
  }
  if (answer == Vexmo::IDABORT) {
    if (RecordFocus) RecordFocus->setFocus();
    Saving = false;
    t.cancel();
    Vexmo::ErrorAbort(QStringLiteral("Insert aborted at the user's request"));
  }
}

void TFormWindow::txFormAfterPost() {
  if (Importing || Printing || BulkUpdating || Locating) return;
  LoadRecipientAddress();
  try {
    const int counter = txForm->fieldByName(QStringLiteral("Counter")).asInteger();
    if (desc_.EmployeeLookup)
      FVDM->SyncEmployeeLookup(*txForm, counter);
    else
      FVDM->SyncRecipientLookup(*txForm, counter);
  } catch (const std::exception&) {
    // The return itself is saved; the shared recipient list catches up at the next post.
  }
}

TFormWindow::StateIdRunCache::StateIdRunCache(TFormWindow& w)
    : w_(w), outer_(!w.runStateIds_.has_value()) {
  if (outer_) w_.runStateIds_.emplace();
}

TFormWindow::StateIdRunCache::~StateIdRunCache() {
  if (outer_) w_.runStateIds_.reset();
}

QStringList TFormWindow::PayerStateIdColumns() {
  return {QStringLiteral("PayerState1Number"), QStringLiteral("PayerState2Number")};
}

QStringList TFormWindow::PayerStateIds() const {
  QStringList ids;
  if (!FVDM->Csid.active()) return ids;  // no return is given one (txFormCalcFields)
  // Every client's ids are read, the payer's taken as the look-up finds them (without regard
  // to case).
  for (const fvdb::Row& r :
       FVDM->ZADOVeroDoreBase.select(QStringLiteral("SELECT ClientID, StateID FROM {CSID}")))
    if (r.value(0).toString().compare(ActiveClientId, Qt::CaseInsensitive) == 0)
      ids << r.value(1).toString();
  return ids;
}

void TFormWindow::txFormCalcFields() {
  if (Importing || Locating || calcFieldsOff_) return;
  fvdb::Table& t = *txForm;
  const bool suppress = fvMain && fvMain->Settings().SuppressDashes;
  // The calculated field `name` of the table when the record needs it worked out (a run that
  // reads calculated fields on demand asks for few of them).
  const auto wanted = [&t](const QString& name) -> fvdb::Field* {
    fvdb::Field* f = t.findField(name);
    return f && f->isCalculated() && t.calcFieldWanted(*f) ? f : nullptr;
  };
  if (fvdb::Field* f = wanted(QStringLiteral("EDelivers"))) f->setAsString(GetEDeliveryText());
  if (fvdb::Field* f = wanted(QStringLiteral("TaxpayerID"))) {
    const QString tinType = t.fieldByName(QStringLiteral("TINType")).asString();
    const QString tin = t.fieldByName(QStringLiteral("TIN")).asString();
    f->setAsString(MailTruncateTINs ? Vexmo::MaskTIN(tinType, tin)
                                    : Vexmo::FormatTIN(tinType, tin, suppress));
  }
  if (fvdb::Field* f = wanted(QStringLiteral("ZipCode")))
    f->setAsString(t.fieldByName(QStringLiteral("Zip")).asString() +
                   t.fieldByName(QStringLiteral("ZipExt")).asString());
  // (The names are made once, not for every return a run reads.)
  static const QString kStateFields[2] = {QStringLiteral("State1"), QStringLiteral("State2")};
  static const QString kStateIdFields[2] = {QStringLiteral("PayerState1Number"),
                                            QStringLiteral("PayerState2Number")};
  for (int pair = 0; pair < 2; ++pair) {
    const QString& stateField = kStateFields[pair];
    fvdb::Field* f = wanted(kStateIdFields[pair]);
    if (!f || !t.findField(stateField)) continue;
    const QString state = t.fieldByName(stateField).asString().trimmed().toUpper();
    QString id;
    if (!state.isEmpty() && FVDM->Csid.active()) {
      if (runStateIds_ && runStateIds_->contains(state)) {
        id = runStateIds_->value(state);
      } else {
        const QVariant v = FVDM->Csid.lookup(QStringLiteral("ClientID;State"),
                                             {ActiveClientId, state}, QStringLiteral("StateID"));
        if (!v.isNull()) id = v.toString();
        if (runStateIds_) runStateIds_->insert(state, id);
      }
    }
    f->setAsString(id);
  }
  for (const TCalcField& c : desc_.CalcFields)
    if (c.Compute)
      if (fvdb::Field* f = wanted(c.Name)) f->setValue(c.Compute(t));
  if (desc_.CalcHook) desc_.CalcHook(t);
}

}  // namespace fvform
