// The "W-3c Additional Information" dialog. See W3COptions.h.
#include "forms/w2c/W3COptions.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbDatePicker.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"
#include "dialogs/OptionsRowError.h"

// Edits one client's row of additional W-3c data in a modal dialog. The constructor only creates
// the table and binds the controls to it through dsW3c; PrepareShowing opens it for ClientId,
// which must be set by then, and adds the row if there is none. Execute runs the dialog and
// settles an edit still pending at its end. The Cancel button, done and Execute share cancelled_,
// which decides whether that edit is dropped or posted. The state list is not part of the row:
// SetReportingStates fills it, and ReportingStateID looks up the matching ID.
TfmW3COptions::TfmW3COptions(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmW3COptions"));
  setWindowTitle(QStringLiteral("W-3c Additional Information"));
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  txFormW3c = std::make_unique<fvdb::Table>(FVDM->ZADOVeroDoreBase);
  txFormW3c->setTableName(QStringLiteral("TW3C"));
  auto onError = [this](fvdb::Dataset& ds, fvdb::DbError& e, fvdb::ErrorAction& a) {
    EditError(ds, e, a);
  };
  // Edit and post failures go to the same handler, EditError.
  txFormW3c->onEditError = onError;
  txFormW3c->onPostError = onError;
  dsW3c = new fvui::DataSource(this);
  dsW3c->setDataSet(txFormW3c.get());

  auto* layout = new QVBoxLayout(this);
  auto group = [this, layout](const char* title) {
    auto* g = new QGroupBox(QString::fromLatin1(title), this);
    auto* form = new QFormLayout(g);
    layout->addWidget(g);
    return form;
  };
  // Makes a text field bound to a column of the row. The binding goes through dsW3c, so it can be
  // made while the table is still closed.
  auto edit = [this](const char* name, const char* field, int length, bool upper) {
    auto* e = new fvui::DbEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    if (upper) e->setCharCase(fvui::CharCase::Upper);
    e->setMaxLength(length);
    e->bind(dsW3c, QString::fromLatin1(field));
    return e;
  };
  QFormLayout* printed = group(" The following information will be printed on Form W-3c ");
  lbEIN = new QLabel(this);
  lbEIN->setObjectName(QStringLiteral("lbEIN"));
  lbEstablishment = new QLabel(this);
  lbEstablishment->setObjectName(QStringLiteral("lbEstablishment"));
  coReportingStates = new QComboBox(this);
  coReportingStates->setObjectName(QStringLiteral("coReportingStates"));
  printed->addRow(QStringLiteral("Employer's EIN:"), lbEIN);
  printed->addRow(QStringLiteral("Establishment:"), lbEstablishment);
  printed->addRow(QStringLiteral("Reporting State:"), coReportingStates);
  // The handler writes to lbStateID, which is created further down, so the list has to stay empty
  // until the constructor is done.
  connect(coReportingStates, &QComboBox::currentIndexChanged, this, [this] { UpdateStateIDLabel(); });

  QFormLayout* incorrect =
      group(" Complete only those items incorrectly reported on the last form you filed ");
  edIncorrectEIN = edit("edIncorrectEIN", "IncorrectEIN", 11, true);
  edEstablishment = edit("edEstablishment", "IncorrectEstablishment", 4, true);
  incorrect->addRow(QStringLiteral("Employer's incorrect EIN:"), edIncorrectEIN);
  incorrect->addRow(QStringLiteral("Establishment number:"), edEstablishment);

  QFormLayout* sick =
      group(" Income tax W/H by 3rd party sick pay payer (no commas or $ signs) ");
  edPSickPay = new fvui::DbMoneyEdit(this);
  edPSickPay->setObjectName(QStringLiteral("edPSickPay"));
  edPSickPay->bind(dsW3c, QStringLiteral("PSickPay"));
  edCSickPay = new fvui::DbMoneyEdit(this);
  edCSickPay->setObjectName(QStringLiteral("edCSickPay"));
  edCSickPay->bind(dsW3c, QStringLiteral("CSickPay"));
  sick->addRow(QStringLiteral("Previously reported:"), edPSickPay);
  sick->addRow(QStringLiteral("Corrected amount:"), edCSickPay);

  QFormLayout* decreases = group(" Explain decreases here ");
  edDecreases1 = edit("edDecreases1", "DecreasesLine1", 60, true);
  edDecreases2 = edit("edDecreases2", "DecreasesLine2", 60, true);
  decreases->addRow(edDecreases1);
  decreases->addRow(edDecreases2);

  chAdjustment = new fvui::DbCheckBox(
      QStringLiteral("Check here if an adjustment was made on an employment tax return filed "
                     "with the IRS: "),
      this);
  chAdjustment->setObjectName(QStringLiteral("chAdjustment"));
  chAdjustment->bind(dsW3c, QStringLiteral("Adjustment"));
  layout->addWidget(chAdjustment);
  auto* dateRow = new QFormLayout;
  // The date filed: "MM/DD/YYYY" (a two-digit year typed is read from 1950 on), with the
  // picker's ellipsis button beside it; its year list starts at the first year a W-2c
  // corrects (1990).
  edDateFiled = new fvui::DbDateEdit(this);
  edDateFiled->setObjectName(QStringLiteral("edDateFiled"));
  edDateFiled->setDisplayFormat(QStringLiteral("MM/DD/YYYY"));
  edDateFiled->bind(dsW3c, QStringLiteral("DateFiled"));
  auto* dateCell = new QHBoxLayout;
  dateCell->setContentsMargins(0, 0, 0, 0);
  dateCell->addWidget(edDateFiled);
  auto* datePicker = new fvui::DbDatePickerButton(edDateFiled, this);
  datePicker->setObjectName(QStringLiteral("edDateFiledPicker"));
  datePicker->setFirstYear(1990);
  dateCell->addWidget(datePicker);
  dateRow->addRow(
      QStringLiteral("If an adjustment was made, enter the date that the return was filed: "),
      dateCell);
  layout->addLayout(dateRow);

  auto* bottom = new QHBoxLayout;
  gsClientOnLine = new QLabel(this);
  gsClientOnLine->setObjectName(QStringLiteral("gsClientOnLine"));
  lbStateID = new QLabel(QStringLiteral("ST / STATE ID"), this);
  lbStateID->setObjectName(QStringLiteral("lbStateID"));
  bottom->addWidget(gsClientOnLine);
  bottom->addWidget(lbStateID);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  // The flag has to be set before reject(), because reject() leads to done(), which reads it.
  // Closing by the title bar does not come through here: the result is then Rejected, but the edit
  // is kept.
  connect(buttons, &QDialogButtonBox::rejected, this, [this] {
    cancelled_ = true;
    reject();
  });
  bottom->addWidget(buttons);
  layout->addLayout(bottom);
  // Comes after the rows and buttons are in the layout, since the size is taken from them.
  setFixedSize(sizeHint());
  InstallUserEntryKeys(this);  // Enter moves to the next field, as the user's settings say
}

// Drops a pending edit before closing, so that destroying the dialog posts nothing. Errors are
// swallowed because an exception leaving a destructor would end the program.
TfmW3COptions::~TfmW3COptions() {
  try {
    if (txFormW3c->active()) {
      if (txFormW3c->state() != fvdb::DatasetState::Browse) txFormW3c->cancel();
      txFormW3c->close();
    }
  } catch (const std::exception&) {
  }
  // The table is destroyed with the members, but dsW3c lives on until the base class deletes its
  // children. Without this it would hold a pointer to a destroyed table for that time.
  dsW3c->setDataSet(nullptr);
}

// Closes the table first, so that the index and the filter for the current ClientId are set before
// it opens. It can be called again for another client.
void TfmW3COptions::PrepareShowing() {
  fvdb::Table& t = *txFormW3c;
  if (t.active()) t.close();
  t.setIndexName(QStringLiteral("IX_ID"));
  // The client's own row only (the filter language binds the quoted value; a quote in it is
  // doubled).
  QString quoted = ClientId;
  quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
  t.setFilterOptions(fvdb::Table::FilterCaseInsensitive | fvdb::Table::FilterNoPartialCompare);
  t.setFilter(QStringLiteral("Id = '") + quoted + QLatin1Char('\''));
  t.setFiltered(true);
  t.open();
  // A new row is posted at once with blank texts, no adjustment and zero amounts. Cancel therefore
  // discards only what the user types later; the row itself stays. DateFiled is left unset.
  if (!t.findKey({ClientId})) {
    t.insert();
    t.fieldByName(QStringLiteral("Id")).setAsString(ClientId);
    for (const char* f : {"IncorrectEIN", "IncorrectEstablishment", "DecreasesLine1",
                          "DecreasesLine2"})
      t.fieldByName(QString::fromLatin1(f)).setAsString(QString());
    t.fieldByName(QStringLiteral("Adjustment")).setAsBoolean(false);
    t.fieldByName(QStringLiteral("PSickPay")).setAsCurrency(fvdb::Currency());
    t.fieldByName(QStringLiteral("CSickPay")).setAsCurrency(fvdb::Currency());
    t.post();
  }
  gsClientOnLine->setText(ClientId);
  const bool suppress = fvMain && fvMain->Settings().SuppressDashes;
  // The shared client table is opened if needed and left open. The values are fetched by lookup on
  // the Id.
  fvdb::Table& client = FVDM->Client;
  if (!client.active()) client.open();
  auto value = [&](const char* column) {
    return client.lookup(QStringLiteral("Id"), {ClientId}, QString::fromLatin1(column)).toString();
  };
  lbEIN->setText(Vexmo::FormatTIN(value("TINType"), value("TIN"), suppress));
  lbEstablishment->setText(value("W2EstablishmentNumber"));
  coReportingStates->setFocus();
  // The ID depends on the client as well as the state, so the label is renewed even though the
  // chosen state has not changed.
  UpdateStateIDLabel();
}

int TfmW3COptions::Execute() {
  // The same dialog can be shown again, so a Cancel from an earlier showing must not carry over.
  cancelled_ = false;
  PrepareShowing();
  raise();
  const int result = fvui::prompter().execDialog(*this);
  // However it closed, a row still being edited is kept, unless Cancel discarded it.
  fvdb::Table& t = *txFormW3c;
  if (t.active() && t.state() != fvdb::DatasetState::Browse) {
    if (cancelled_)
      t.cancel();
    else
      t.post();
  }
  // Cancel is reported as Rejected whatever the modal loop returned. The table stays open, which
  // lets the sick pay getters read the row after the dialog has closed.
  return cancelled_ ? QDialog::Rejected : result;
}

// Discards the edit before the dialog ends, so a cancelled edit is dropped even when the dialog
// was not started through Execute.
void TfmW3COptions::done(int result) {
  if (cancelled_ && txFormW3c->active() && txFormW3c->state() != fvdb::DatasetState::Browse)
    txFormW3c->cancel();
  QDialog::done(result);
}

// Cleans the given states before listing them: " ny", "NY" and an empty string leave the blank
// entry and one "NY".
void TfmW3COptions::SetReportingStates(const QStringList& states) {
  QStringList sorted;
  for (const QString& s : states) {
    const QString st = s.trimmed().toUpper().left(2);
    if (!st.isEmpty() && !sorted.contains(st)) sorted << st;
  }
  sorted.sort();
  // Keeps clearing and filling the list from triggering the label update, with its database
  // lookup, at each change; the label is updated once at the end.
  const QSignalBlocker block(coReportingStates);
  coReportingStates->clear();
  // The blank entry stands for no chosen state, and W3cTotalsRun then applies no state filter.
  coReportingStates->addItem(QString());
  coReportingStates->addItems(sorted);
  coReportingStates->setCurrentIndex(0);
  UpdateStateIDLabel();
}

QString TfmW3COptions::ReportingState() const { return coReportingStates->currentText().trimmed(); }

// Looks the ID up by client and state together, so ClientId must be set. With no state chosen it
// returns an empty string without touching the database.
QString TfmW3COptions::ReportingStateID() const {
  const QString state = ReportingState();
  if (state.isEmpty()) return QString();
  fvdb::Table& csid = FVDM->Csid;
  if (!csid.active()) csid.open();
  return csid.lookup(QStringLiteral("ClientID;State"), {ClientId, state}, QStringLiteral("StateID"))
      .toString();
}

// Shows the state and its ID joined by a slash, such as "NY/123", or nothing when the blank entry
// is chosen.
void TfmW3COptions::UpdateStateIDLabel() {
  const QString state = ReportingState();
  lbStateID->setText(state.isEmpty() ? QString()
                                     : state + QLatin1Char('/') + ReportingStateID().trimmed());
}

// Gives zero while the table is closed, as it is before the first showing.
fvdb::Currency TfmW3COptions::PreviousSickPayWithheld() const {
  return txFormW3c->active() ? txFormW3c->fieldByName(QStringLiteral("PSickPay")).asCurrency()
                             : fvdb::Currency();
}

fvdb::Currency TfmW3COptions::CorrectedSickPayWithheld() const {
  return txFormW3c->active() ? txFormW3c->fieldByName(QStringLiteral("CSickPay")).asCurrency()
                             : fvdb::Currency();
}

// Leaves the choice to OptionsRowError and hands it two ways to recover: closing and reopening the
// table, or refreshing it. The action is passed by reference, so the outcome can go back to the
// table.
void TfmW3COptions::EditError(fvdb::Dataset&, fvdb::DbError& e, fvdb::ErrorAction& action) {
  fvform::OptionsRowError(
      QStringLiteral("W3C Options"), windowTitle(), e, action,
      [this] {
        txFormW3c->close();
        txFormW3c->open();
      },
      [this] { txFormW3c->refresh(); });
}
