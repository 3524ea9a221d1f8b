// Correction returns: for a corrections client, locating the original return in the source
// filer's table and copying it into the new return, either as a one-transaction correction
// (Type 1) or as the identifying and correction pair of a two-transaction correction (Type 2).
// The source table's name is the form's prefix and the source filer's id, checked as a client
// id before it is used.
#include <QAbstractButton>
#include <QDialog>
#include <QPushButton>

#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/HintText.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/TaxChild.h"

namespace {

const char* const kTwoTransaction = "Two Transaction Correction Set";

// Picks the column types the identifying transaction takes over. Number, currency and Boolean
// columns fall outside, so amounts in the new record stay as append left them; the "Foreign"
// column is let in by name in CreateIdentifyingTransaction.
bool IsTextOrDate(fvdb::FieldType type) {
  return type == fvdb::FieldType::String || type == fvdb::FieldType::Memo ||
         type == fvdb::FieldType::Date || type == fvdb::FieldType::DateTime;
}

}  // namespace

// An empty result stands for no database, no active client, no "SourceId" column or a blank one.
// PrepareCorrectionLocate refuses all of these alike. The value is trimmed because it becomes part
// of a table name.
QString TTaxChild::SourceFilerId() const {
  if (!FVDM || ActiveClientId.isEmpty()) return QString();
  fvdb::Field* field = ActiveClientRow().findField(QStringLiteral("SourceId"));
  return field ? field->asString().trimmed() : QString();
}

// The three trimmed values are joined without a separator, so TINType "1", TIN "123456789" and
// Name1 "Smith" give "1123456789Smith". Keys can be compared as long as both sides are built here.
QString TTaxChild::TinMatchKeyOf(const fvdb::Dataset& DataSet) const {
  return DataSet.fieldByName(QStringLiteral("TINType")).asString().trimmed() +
         DataSet.fieldByName(QStringLiteral("TIN")).asString().trimmed() +
         DataSet.fieldByName(QStringLiteral("Name1")).asString().trimmed();
}

// An exception while the columns are read empties the key instead of leaving the previous return's
// key in place, and the copy that called this goes on.
void TTaxChild::SetTinMatchKeyFrom(fvdb::Dataset& DataSet) {
  try {
    TINMatchKey = TinMatchKeyOf(DataSet);
  } catch (const std::exception&) {
    TINMatchKey.clear();
  }
}

// Mode 0 offers the Type 1 and Type 2 buttons in place of OK and Cancel; other modes show the
// plain pair. On a normal return tbFetch is open on the source filer's table, which the copy
// methods below depend on. ErrorAbort must not come back to its caller, since the lines after each
// call use what was just refused.
void TTaxChild::PrepareCorrectionLocate(int Mode) {
  if (!tbFetch || !FVDM) Vexmo::ErrorAbort(QStringLiteral("No database is open"));
  dlgFetch->setWindowTitle(QStringLiteral("Locate the return to be corrected..."));
  // The same table object serves each locate, so one left open from the last time is closed before
  // its name and index are changed.
  if (tbFetch->active()) tbFetch->close();
  if (Mode == 0) {
    dlgFetch->setUserButtons({QStringLiteral("Type 1"), QStringLiteral("Type 2")});
    dlgFetch->okButton()->hide();
    dlgFetch->cancelButton()->hide();
  } else {
    dlgFetch->setUserButtons({});
    dlgFetch->okButton()->show();
    dlgFetch->cancelButton()->show();
  }
  const QString source = SourceFilerId();
  const QString table = FormCatalogText(Tag(), fcPrefix) + source;
  fvdb::Table* main = MainTable();
  // The id is checked before it reaches tableExists, and the || keeps a rejected id from being
  // looked up at all. A prefix "X" and an id "ABC" would name the table "XABC".
  const bool named = !source.isEmpty() && fvdb::Database::isValidClientId(source);
  if (!named || !FVDM->ZADOVeroDoreBase.tableExists(table)) {
    Vexmo::ErrorAbort(QStringLiteral("Original ") + FormName +
                      QStringLiteral(" forms do not exist for source filer ") + source);
  }
  tbFetch->setTableName(table);
  // The source opens with the index the window's own table is using, so both list their returns in
  // the same order.
  tbFetch->setIndexName(main ? main->indexName() : QString());
  tbFetch->open();
  // Closing before the abort matters: the copy methods take an active tbFetch as the sign that a
  // source return has been located.
  if (tbFetch->isEmpty()) {
    tbFetch->close();
    QString text = QStringLiteral("Source table\r\r%s\r\ris empty");
    text.replace(QStringLiteral("%s"),
                 FormName + QStringLiteral(" (client \"") + source + QStringLiteral("\")"));
    Vexmo::ErrorAbort(text);
  }
  QVector<fvui::DbGridColumn> columns;
  const struct {
    const char* field;
    int width;
    const char* title;
  } kColumns[] = {{"Counter", 7, "ID #"},
                  {"Name1", 32, "Name"},
                  {"NameControl", 10, "Name Control"},
                  {"TIN", 11, "Taxpayer ID"},
                  {"Account", 20, "Account"}};
  // Columns are offered if the source table has them, so a form without "Account" gets a grid that
  // is one column shorter.
  for (const auto& c : kColumns) {
    if (tbFetch->findField(QString::fromLatin1(c.field)))
      columns.push_back(fvui::DbGridColumn{c.field, c.title, c.width});
  }
  dlgFetch->setColumns(columns);
}

// Fills the target's current record from the located one, without appending or posting. The caller
// must first have the target in a record that can be written, and the user posts it later. Mode 0
// marks the result CORR(G), mode 1 CORR(C).
void TTaxChild::CopySourceReturn(int Mode) {
  fvdb::Dataset* target = MainDataSet();
  if (!target || !tbFetch || !tbFetch->active()) return;
  // These columns describe the original record itself. Copying them would hand the new return the
  // old ID number and its print, transmittal and e-file marks; the two correction flags are set
  // from Mode at the end.
  static const QStringList kSkipped = {"Counter", "CorrectedG", "CorrectedC",
                                       "Printed", "Summary",    "Mag"};
  for (fvdb::Field* source : tbFetch->fields()) {
    if (source->isCalculated()) continue;
    if (kSkipped.contains(source->fieldName(), Qt::CaseInsensitive)) continue;
    // Columns are paired by name, so one that the target lacks is dropped. Calculated, read-only
    // and auto-increment targets are passed over because they cannot take a value.
    fvdb::Field* field = target->findField(source->fieldName());
    if (!field || field->isCalculated() || field->readOnly() ||
        field->dataType() == fvdb::FieldType::AutoInc)
      continue;
    field->setValue(source->value());
  }
  // This has to follow the loop, which has just copied the source filer's Id into the record. Set
  // earlier, the client's own id would be overwritten.
  target->fieldByName(QStringLiteral("Id")).setAsString(ClientId);
  SetTinMatchKeyFrom(*target);
  target->fieldByName(QStringLiteral("CorrectedG")).setAsBoolean(Mode == 0);
  target->fieldByName(QStringLiteral("CorrectedC")).setAsBoolean(Mode == 1);
}

// Starts a new record marked CORR(G) that carries the original's text and date columns but not its
// amounts, and leaves it unposted for the caller. No auto-increment test is needed as in
// CopySourceReturn, because the type test already keeps such columns out.
void TTaxChild::CreateIdentifyingTransaction() {
  fvdb::Dataset* target = MainDataSet();
  if (!target || !tbFetch || !tbFetch->active()) return;
  // Unsaved changes in the current record are dropped here, so they are not carried along when the
  // new record is appended.
  target->cancel();
  target->append();
  target->fieldByName(QStringLiteral("CorrectedG")).setAsBoolean(true);
  for (fvdb::Field* source : tbFetch->fields()) {
    if (source->isCalculated()) continue;
    const bool wanted =
        IsTextOrDate(source->dataType()) ||
        source->fieldName().compare(QLatin1String("Foreign"), Qt::CaseInsensitive) == 0;
    if (!wanted) continue;
    fvdb::Field* field = target->findField(source->fieldName());
    if (!field || field->isCalculated() || field->readOnly()) continue;
    field->setValue(source->value());
  }
  target->fieldByName(QStringLiteral("Id")).setAsString(ClientId);
  SetTinMatchKeyFrom(*target);
}

void TTaxChild::dlgFetchUserButton1Click() {
  CopySourceReturn(0);
  dlgFetch->accept();
}

// The identifying record is posted before the question is asked, so answering No still leaves it
// in the table. Both halves of the pair read tbFetch's current record; nothing between the two
// copies may move or close it.
void TTaxChild::dlgFetchUserButton2Click() {
  fvdb::Dataset* target = MainDataSet();
  if (!target) return;
  CreateIdentifyingTransaction();
  target->post();  // a failure leaves the dialog open; the pair is not completed
  const QString caption = QString::fromLatin1(kTwoTransaction);
  const bool yes =
      fvui::prompter().message(fvui::MessageKind::Confirmation, caption,
                               QStringLiteral("The IDENTIFYING transaction has been successfully "
                                              "created.\r\nDo you want a CORRECTION transaction "
                                              "to be created?"),
                               fvui::ButtonSet::YesNo, 0, true) == fvui::DialogResult::Yes;
  if (yes) {
    // CopySourceReturn writes into whatever record is current. Without this append it would aim at
    // the identifying transaction that was just posted.
    target->append();
    CopySourceReturn(1);
    fvui::prompter().message(fvui::MessageKind::Information, caption,
                             QStringLiteral("A CORRECTION transaction has been created but not "
                                            "posted.\r\nMake your changes to this transaction "
                                            "before posting."));
  } else {
    fvui::prompter().message(fvui::MessageKind::Warning, caption,
                             QStringLiteral("A CORRECTION transaction has NOT been created!\r\nOne "
                                            "must be created in order to record your "
                                            "corrections."));
  }
  dlgFetch->accept();
}

// findChildren searches all levels, so widgets nested in panels lose their hints too. Buttons of
// every kind keep theirs.
void TTaxChild::ClearLookupHints(QDialog& Dialog) {
  for (QWidget* child : Dialog.findChildren<QWidget*>()) {
    if (qobject_cast<QAbstractButton*>(child)) continue;
    fvui::setHint(child, QString());
  }
}

void TTaxChild::dlgFetchInitDialog(fvui::DbLookupDialog& Dialog) {
  // The grid, the search boxes and both buttons: the topic of corrected returns.
  Dialog.setProperty("HelpContext", 2500);
  // A double click does not say whether Type 1 or Type 2 is wanted, so the choice is left to the
  // buttons.
  Dialog.setDoubleClickSelects(false);
  ClearLookupHints(Dialog);
}

void TTaxChild::dlgFetchClientInitDialog(fvui::DbLookupDialog& Dialog) {
  Dialog.setWindowTitle(QStringLiteral("Select the client whose ") + FormName +
                        QStringLiteral("s you want to import"));
  ClearLookupHints(Dialog);
}

// Text typed while the dialog has no table, or a closed one, is ignored.
void TTaxChild::dlgFetchPerformCustomSearch(fvui::DbLookupDialog& Dialog, const QString& Text) {
  if (fvdb::Table* table = Dialog.table(); table && table->active()) table->findNearest({Text});
}
