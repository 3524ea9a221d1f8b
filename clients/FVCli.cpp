// The client edit window: modes, copy, id checks, saving, closing, master password and the
// state identification numbers.
#include "clients/FVCli.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "clients/LocCli.h"
#include "clients/MasterPassword.h"
#include "controls/Custbtn.h"
#include "core/FormCatalog.h"
#include "core/Vexmo.h"
#include "core/fvdm/FVDMod.h"
#include "core/fvdm/uGetPasswordDlg.h"
#include "core/fvdm/uPasswordDlg.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ContextHelp.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/StandardIcons.h"
#include "platform/ui/WaitCursor.h"
#include "shell/Main.h"
#include "shell/MenuImages.h"

// Edits one client in the data module's shared cursor, through controls bound to it on a set of
// tab pages. The constructor builds the pages and hooks the cursor's edit events; SetMode then
// prepares the row for new, edit or copy, and Execute sets the controls up and runs the dialog.
// SaveClient checks and posts the row, while reject and closeEvent let FormCloseQuery decide about
// unsaved changes. State ids go to their own table as soon as they are entered, so a cancelled new
// or copied client has to have them removed again. Failed checks leave by exception.
QVector<TCopiedStateId> CopiedStateIds;
// Both buffers stand outside the window object. CopyFromListRow empties and fills them,
// WriteCopyBuffers writes them under the new id and empties them again, so rows left by an
// abandoned copy do not reach the next one.
QVector<TCopiedAleMember> CopiedAleMembers;

namespace {

const QString kPhonePicture = QStringLiteral("{(*3{#}) ,*3{#}-, }*3{#}-*4{#}");
// BuildRequestPages uses this for fields whose name ends in "EIN". The TIN edit and the EIN edits
// of the W-2 page spell out the same mask themselves, so a change here does not reach them.
const QString kEinPicture = QStringLiteral("{*9#}");

// A city edit with its label centred under it; the box is as wide as the edit is allowed to be.
QWidget* CityBox(QLineEdit* edit, QLabel* label) {
  // The box becomes the parent of both widgets. SetCityWidth depends on that: it finds the box
  // again through the edit's parentWidget().
  auto* box = new QWidget(edit->parentWidget());
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  edit->setParent(box);
  label->setParent(box);
  v->addWidget(edit);
  v->addWidget(label);
  return box;
}

// A domestic city line is 188 pixels wide; a foreign one (the municipality in Street3) as wide
// as the street lines.
void SetCityWidth(QLineEdit* edit, bool foreign) {
  // Limits the box made by CityBox, not the edit, so the centred label keeps to the same width.
  // For an edit outside such a box this would narrow the whole page.
  edit->parentWidget()->setMaximumWidth(foreign ? QWIDGETSIZE_MAX : 188);
}

// True in both states that can hold unposted values; callers test it before they write a field or
// cancel. A row just inserted counts even when nothing has been typed, which is why FormCloseQuery
// also looks at modified().
bool ClientEditing(const fvdb::Dataset& ds) {
  return ds.state() == fvdb::DatasetState::Edit || ds.state() == fvdb::DatasetState::Insert;
}

// The notice of the state-id edit for the states that have a rule of their own.
struct StateNotice {
  const char* state;
  const char* title;
  const char* text;
};
// The first member is compared with the text chosen in the state combo when the state-id edit gets
// the focus. A state without an entry shows no notice. "99" is matched like the others, so it can
// appear only if the States table has a row with that id.
const StateNotice kStateNotices[] = {
    {"AL", "Alabama Employer Account Number", "Numbers 700,000 and above - R followed by 9 digits"},
    {"AR", "State of Arkansas ID Number", "Enter your 11 digit state registration number"},
    {"IN", "Indiana Taxpayer ID", "Enter your TID# (10 digits) followed by the LOC# (3 digits)"},
    {"MD", "Maryland Central Registration Number",
     "Enter your tax withholding account number (8 digits)"},
    {"ME", "Maine Withholding Account Number", "Enter your 9 digit FEIN plus 2 digit suffix"},
    {"NJ", "New Jersey Taxpayer ID", "Enter your 9 digit FEIN plus 3 digit suffix"},
    {"OR", "Oregon Taxpayer ID (BIN)", "Enter your 8 digit business id number"},
    {"99", "New Jersey Family Leave Insurance", "Enter your Family Leave Insurance Plan ID Number"},
    {"UT", "Utah Withholding Tax License Number",
     "This number is located on the employer's TC-96 form"},
    {"GA", "Georgia State Control Number", "Include digits, alpha characters, NO hyphens"},
    {"VT", "Vermont Account Number", "Use the 15 character format 123456789012F01"},
};

// Asks for a master password with the shared prompt; nullopt on Cancel.
std::optional<QString> AskMasterPassword() {
  // Holds a dialog made just for this call when the program has no shared one. It is declared out
  // here because the dialog must still exist when the typed password is read after Execute.
  std::unique_ptr<TfmGetPasswordDlg> own;
  TfmGetPasswordDlg* dialog = fmGetPasswordDlg;
  if (!dialog) {
    own = std::make_unique<TfmGetPasswordDlg>();
    dialog = own.get();
  }
  dialog->setProperty("HelpContext", 5228);  // passwords
  if (dialog->Execute() != QDialog::Accepted) return std::nullopt;
  return dialog->EnteredPassword();
}

}  // namespace

// ---------------------------------------------------------------- creation

TfvClient::TfvClient(QWidget* parent) : QDialog(parent) {
  RegisterClientResStrings();
  BuildWindow();
  // FormCreate.
  fvdb::Table& row = FVDM->Client;
  // The cursor belongs to the data module and may have been open for some time, so it is opened
  // only if needed and then refreshed to show the current values.
  if (!row.active()) row.open();
  row.refresh();
  if (FVDM->Csid.active()) FVDM->Csid.refresh();
  if (FVDM->ALEGroup.active()) FVDM->ALEGroup.refresh();
  Pages->setCurrentWidget(pgGeneral);
  lbName->setVisible(false);
  // This cursor is the window's own and is deleted in the destructor. If the table cannot be
  // opened or read, the combo stays empty or short and the window opens all the same; without a
  // chosen state the Save button of the State ID page stays disabled.
  states_ = new fvdb::Table(FVDM->ZADOVeroDoreBase);
  states_->setTableName(QStringLiteral("States"));
  states_->setIndexName(QStringLiteral("IX_NAME"));
  try {
    states_->open();
    for (states_->first(); !states_->eof(); states_->next())
      cbState->addItem(states_->fieldByName(QStringLiteral("Id")).asString());
  } catch (const std::exception&) {
  }
  // Adding items to an empty combo selects the first one. Going back to -1 means no state is
  // chosen until the user picks one.
  cbState->setCurrentIndex(-1);
  // Going into edit asks for the master password of a protected client first.
  savedBeforeEdit_ = row.beforeEdit;
  savedAfterEdit_ = row.afterEdit;
  // Runs when the shared cursor is about to go into edit. AuthorizeEdit leaves by exception when
  // the password is refused or the prompt cancelled, so the edit does not begin. bPasswordClick
  // sets inAuthorize_ around its own edits, because it has already asked and a second prompt would
  // follow otherwise.
  row.beforeEdit = [this](fvdb::Dataset&) {
    if (!inAuthorize_) Authorized = AuthorizeEdit(Authorized);
  };
  // AuthorizeEdit cannot write a field while the row is only being browsed, so it leaves the
  // replacement in upgradeTo_ and this handler stores it once the row accepts values. The value
  // reaches the table when that edit is posted; clearing the flag keeps later edits from writing
  // it again.
  row.afterEdit = [this](fvdb::Dataset& ds) {
    if (pendingUpgrade_) {
      ds.fieldByName(QStringLiteral("Password")).setAsString(upgradeTo_);
      pendingUpgrade_ = false;
    }
  };
  Authorized = false;
  ApplyUserSettings();
  // A failure in SetMode only sets CloseRequested. This tick acts on it, within about a second of
  // the dialog's event loop starting.
  Timer = new QTimer(this);
  Timer->setInterval(1000);
  connect(Timer, &QTimer::timeout, this, fvui::guarded([this] { CheckCloseRequest(); }));
  Timer->start();
}

TfvClient::~TfvClient() {
  // Child widgets report changes while they are torn down after this body; none may reach a
  // handler of this window any more.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
  // The context object of this connection is the button, not the window, so the loop above does
  // not cut it. Left in place, a focus change during the teardown would still run the lambda,
  // which uses the group box.
  QObject::disconnect(qApp, &QApplication::focusChanged, bCopyW3Contact, nullptr);
  Timer->stop();
  // The shared cursor outlives the window, and the handlers set by the constructor hold `this`.
  // Putting the former ones back keeps a later edit from calling into a deleted window.
  if (FVDM) {
    FVDM->Client.beforeEdit = savedBeforeEdit_;
    FVDM->Client.afterEdit = savedAfterEdit_;
  }
  delete states_;
}

// Returns the data module's cursor itself, not a copy: moving, editing or cancelling it here is
// seen by everything else that uses FVDM->Client.
fvdb::Table& TfvClient::Row() const { return FVDM->Client; }

fvdb::Field& TfvClient::F(const char* name) const {
  return FVDM->Client.fieldByName(QString::fromLatin1(name));
}

// Reads the edit, not the row, so typing that has not been committed yet is included. F("Id")
// gives the row's value; SaveClient brings the two together before it posts.
QString TfvClient::IdText() const { return edID->text().trimmed(); }

// Creates and binds the controls but neither opens nor positions the row. The edits and check
// boxes made by the lambdas below are named "ed" or "cb" plus the field name, such as
// edACAFirstName. FormShow and ShowRequestedPage look some of them up by that name, so changing a
// field or prefix here also affects those lookups.
void TfvClient::BuildWindow() {
  setWindowTitle(QStringLiteral("Client Management"));
  setObjectName(QStringLiteral("fvClient"));
  auto* source = new fvui::DataSource(&FVDM->Client, this);
  source->setAutoEdit(true);
  // BuildW2Setup and Build1098Setup take no source argument and find it as a child of this name,
  // so the name has to be set before they are called.
  source->setObjectName(QStringLiteral("ClientSource"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  edID = new fvui::DbEdit(this);
  edID->bind(source, QStringLiteral("Id"));
  edID->setCharCase(fvui::CharCase::Upper);
  edID->setPicture(QStringLiteral("*{#,&}"));
  edTaxYear = new fvui::DbEdit(this);
  edTaxYear->bind(source, QStringLiteral("TaxYear"));
  edTaxYear->setPicture(QStringLiteral("19{##},20[0{#},1[0,1,2,3,4,5]]"));
  lbName = new QLabel(this);
  lbMode = new QLabel(this);
  lbMode->setObjectName(QStringLiteral("lbMode"));
  top->addWidget(new QLabel(QStringLiteral("Client ID"), this));
  top->addWidget(edID);
  auto* lbTaxYear = new QLabel(QStringLiteral("Reporting &Year"), this);
  lbTaxYear->setBuddy(edTaxYear);  // Alt+Y: the year, not a "&" shown
  top->addWidget(lbTaxYear);
  top->addWidget(edTaxYear);
  top->addWidget(lbName, 1);
  lbSourceId = new QLabel(this);
  lbSourceId->setObjectName(QStringLiteral("lbSourceId"));
  top->addWidget(lbSourceId);
  top->addWidget(lbMode);
  layout->addLayout(top);
  Pages = new QTabWidget(this);
  layout->addWidget(Pages, 1);
  auto edit = [source](QWidget* parent, const char* field, const QString& picture = {},
                       bool upper = false) {
    auto* e = new fvui::DbEdit(parent);
    e->bind(source, QString::fromLatin1(field));
    if (!picture.isEmpty()) e->setPicture(picture);
    if (upper) e->setCharCase(fvui::CharCase::Upper);
    e->setObjectName(QStringLiteral("ed") + QString::fromLatin1(field));
    return e;
  };
  // Name and address lines: capitalising edits (the user's CapitalizeFirst decides).
  auto capEdit = [source](QWidget* parent, const char* field) {
    auto* e = new fvui::DbCapEdit(parent);
    e->bind(source, QString::fromLatin1(field));
    e->setObjectName(QStringLiteral("ed") + QString::fromLatin1(field));
    return e;
  };
  // "ST", "Zip" and "Ext." with their upper-case edits, in one row shown or hidden together.
  auto stateZip = [&edit](QWidget* page, const char* state, const char* zip, const char* ext) {
    auto* row = new QWidget(page);
    auto* sz = new QHBoxLayout(row);
    for (const auto& [caption, field] :
         {std::pair{"ST", state}, std::pair{"Zip", zip}, std::pair{"Ext.", ext}}) {
      sz->addWidget(new QLabel(QString::fromLatin1(caption), row));
      sz->addWidget(edit(row, field, {}, true));
    }
    return row;
  };
  auto check = [source](QWidget* parent, const QString& caption, const char* field) {
    auto* c = new fvui::DbCheckBox(caption, parent);
    c->bind(source, QString::fromLatin1(field));
    c->setObjectName(QStringLiteral("cb") + QString::fromLatin1(field));
    return c;
  };

  // General.
  pgGeneral = new QWidget(Pages);
  {
    auto* g = new QFormLayout(pgGeneral);
    edName1 = capEdit(pgGeneral, "Name1");
    edName2 = capEdit(pgGeneral, "Name2");
    g->addRow(QStringLiteral(" Filer's &Name "), edName1);
    g->addRow(QString(), edName2);
    cbTransferAgent =
        check(pgGeneral, QStringLiteral("&Transfer Agent (line 2 above)"), "TransferAgent");
    g->addRow(QString(), cbTransferAgent);
    edNameControl = edit(pgGeneral, "NameControl", {}, true);
    g->addRow(QStringLiteral("Name Control:"), edNameControl);
    edTIN = edit(pgGeneral, "TIN", QStringLiteral("{*9#}"), true);
    g->addRow(QStringLiteral("Taxpayer ID"), edTIN);
    cbTINType = new fvui::DbComboBox(pgGeneral);
    cbTINType->addItems({QStringLiteral("SSN"), QStringLiteral("EIN"), QStringLiteral("N/A")});
    cbTINType->bind(source, QStringLiteral("TINType"));
    g->addRow(QStringLiteral("TIN Type"), cbTINType);
    edRTN = edit(pgGeneral, "RTN");
    g->addRow(QStringLiteral("Routing && Transit"), edRTN);
    g->addRow(QStringLiteral("Office"), edit(pgGeneral, "OfficeCode"));
    auto* types = new QHBoxLayout;
    for (const auto& [caption, field] :
         {std::pair{"PSE", "T99KPSE"}, std::pair{"EPF", "T99KEPF"}, std::pair{"TPP", "T99KTPP"}}) {
      auto* c = check(pgGeneral, QString::fromLatin1(caption), field);
      // Keyed by field name, so that FilerTypeClicked can clear the other boxes' fields without a
      // second list of them.
      FilerTypes.insert(QString::fromLatin1(field), c);
      const QString name = QString::fromLatin1(field);
      // Connected to clicked rather than toggled: clicked comes from the user alone, so a box that
      // changes because another row is shown does not start the clearing of the others.
      connect(c, &QCheckBox::clicked, this,
              fvui::guarded([this, name] { FilerTypeClicked(name); }));
      types->addWidget(c);
    }
    g->addRow(QString(), types);
    auto* flags = new QGridLayout;
    flags->addWidget(check(pgGeneral, QStringLiteral("Combined Fed/State Filer"), "CFSP"), 0, 0);
    flags->addWidget(check(pgGeneral, QStringLiteral("Final Return"), "FinalReturn"), 0, 1);
    flags->addWidget(check(pgGeneral, QStringLiteral("Corrected Returns Only"), "CorrectedReturns"),
                     1, 0);
    auto* term = check(pgGeneral, QStringLiteral("Terminating Business"), "MMREFTermBusiness");
    term->setToolTip(QStringLiteral("Indicates if this filer has terminated business in 2015|"));
    flags->addWidget(term, 1, 1);
    cbForeign = check(pgGeneral, QStringLiteral("Foreign Address"), "Foreign");
    flags->addWidget(cbForeign, 2, 0);
    cbInActive = check(pgGeneral, QStringLiteral("Filer Is Not Active"), "InActive");
    cbInActive->setToolTip(
        QStringLiteral("Indicates if this filer is inactive for reporting year 2015|"));
    flags->addWidget(cbInActive, 2, 1);
    g->addRow(QStringLiteral(" Indi&cators "), flags);
    // Alt+C leads to the first indicator (a label of a row of boxes has no control of its own).
    if (auto* lb = qobject_cast<QLabel*>(g->labelForField(flags)))
      if (QLayoutItem* first = flags->itemAt(0); first && first->widget())
        lb->setBuddy(first->widget());
    auto* street1 = capEdit(pgGeneral, "Street1");
    auto* street2 = capEdit(pgGeneral, "Street2");
    g->addRow(QStringLiteral(" Filer's A&ddress "), street1);
    g->addRow(QString(), street2);
    edCity = capEdit(pgGeneral, "City");
    // Name line 2 and the address edits share the handler that drops a transfer agent without
    // its name line.
    for (fvui::DbEdit* e : std::initializer_list<fvui::DbEdit*>{edName2, street1, street2, edCity})
      connect(e, &QLineEdit::editingFinished, this,
              fvui::guarded([this] { ClearTransferAgentIfNoName2(edName2, "TransferAgent"); }));
    // The city's label sits centred under its edit ("(Enter a municipality or city above)").
    lbCity = new QLabel(QStringLiteral("City"), pgGeneral);
    lbCity->setAlignment(Qt::AlignCenter);
    g->addRow(QString(), CityBox(edCity, lbCity));
    wStateZip = stateZip(pgGeneral, "State", "Zip", "ZipExt");
    g->addRow(QString(), wStateZip);
    wForeignParts = new QWidget(pgGeneral);
    auto* fp = new QHBoxLayout(wForeignParts);
    fp->addWidget(new QLabel(QStringLiteral("Foreign State or Province"), wForeignParts));
    fp->addWidget(edit(wForeignParts, "MMREFForeignState"));
    fp->addWidget(new QLabel(QStringLiteral("Postal Code"), wForeignParts));
    fp->addWidget(edit(wForeignParts, "MMREFPostalCode"));
    fp->addWidget(new QLabel(QStringLiteral("CC"), wForeignParts));
    cbCountryCode = new fvui::DbLookupCombo(wForeignParts);
    cbCountryCode->setObjectName(QStringLiteral("cbMMREFCountryCode"));
    cbCountryCode->setCharCase(fvui::CharCase::Upper);
    cbCountryCode->setLookup(&FVDM->Country, QStringLiteral("Code"),
                             QStringLiteral("Code;Country"));
    // lineEdit() is null for a combo that is not editable, hence the test before the length is
    // limited to the two characters of the code.
    if (cbCountryCode->lineEdit()) cbCountryCode->lineEdit()->setMaxLength(2);
    cbCountryCode->bind(source, QStringLiteral("MMREFCountryCode"));
    fp->addWidget(cbCountryCode);
    g->addRow(QString(), wForeignParts);
    // toggled also fires when the box changes without a click, so showing another row switches the
    // address layout as well. FormShow calls the handler once more for the case where the box does
    // not change at all.
    connect(cbForeign, &QCheckBox::toggled, this, fvui::guarded([this] { ForeignChanged(); }));
    connect(cbTINType, &QComboBox::currentTextChanged, this,
            fvui::guarded([this] { TinTypeChanged(); }));
    // Follows each keystroke. UpdateFieldRules sets the same box from the stored field, which does
    // not have the new text until the edit is committed.
    connect(edName2, &QLineEdit::textChanged, this,
            [this](const QString& t) { cbTransferAgent->setEnabled(!t.trimmed().isEmpty()); });
    Pages->addTab(pgGeneral, QStringLiteral("General"));
  }

  // Corporate.
  pgCorporate = new QWidget(Pages);
  {
    auto* g = new QFormLayout(pgCorporate);
    edCorporateName1 = capEdit(pgCorporate, "CorporateName1");
    g->addRow(QStringLiteral("Name"), edCorporateName1);
    edCorporateName2 = capEdit(pgCorporate, "CorporateName2");
    g->addRow(QString(), edCorporateName2);
    cbCorporateTransferAgent =
        check(pgCorporate, QStringLiteral("&Transfer Agent (applies to name on line 2 above)"),
              "CorporateTransferAgent");
    g->addRow(QString(), cbCorporateTransferAgent);
    auto* street1 = capEdit(pgCorporate, "CorporateStreet1");
    auto* street2 = capEdit(pgCorporate, "CorporateStreet2");
    g->addRow(QStringLiteral("Address"), street1);
    g->addRow(QString(), street2);
    edCorporateCity = capEdit(pgCorporate, "CorporateCity");
    lbCorporateCity = new QLabel(QStringLiteral("City"), pgCorporate);
    lbCorporateCity->setAlignment(Qt::AlignCenter);
    g->addRow(QString(), CityBox(edCorporateCity, lbCorporateCity));
    // ST, Zip and Ext. in one row, hidden together for a foreign address.
    wCorporateStateZip = stateZip(pgCorporate, "CorporateState", "CorporateZip", "CorporateZipExt");
    g->addRow(QString(), wCorporateStateZip);
    for (fvui::DbEdit* e :
         std::initializer_list<fvui::DbEdit*>{edCorporateName2, street1, street2, edCorporateCity})
      connect(e, &QLineEdit::editingFinished, this, fvui::guarded([this] {
                ClearTransferAgentIfNoName2(edCorporateName2, "CorporateTransferAgent");
              }));
    connect(edCorporateName2, &QLineEdit::textChanged, this, [this](const QString& t) {
      cbCorporateTransferAgent->setEnabled(!t.trimmed().isEmpty());
    });
    // A label because the corporate page has no TIN of its own: UpdateFieldRules fills it with the
    // TIN of the General page, formatted by its type.
    lbCorporateTIN = new QLabel(pgCorporate);
    lbCorporateTIN->setObjectName(QStringLiteral("lbCorporateTIN"));
    g->addRow(QStringLiteral("TIN"), lbCorporateTIN);
    cbCorporateForeign = check(pgCorporate, QStringLiteral("Foreign address"), "CorporateForeign");
    g->addRow(QString(), cbCorporateForeign);
    g->addRow(QString(), check(pgCorporate, QStringLiteral("Report to IRS"), "CorporateApplies"));
    connect(cbCorporateForeign, &QCheckBox::toggled, this,
            fvui::guarded([this] { CorporateForeignChanged(); }));
    Pages->addTab(pgCorporate, QStringLiteral("Corporate"));
  }

  // Contacts.
  pgContacts = new QWidget(Pages);
  {
    auto* g = new QFormLayout(pgContacts);
    edTelephoneForQuestions = edit(pgContacts, "TelephoneForQuestions", kPhonePicture);
    g->addRow(QStringLiteral("Telephone:"), edTelephoneForQuestions);
    g->addRow(QStringLiteral("Contact:"), capEdit(pgContacts, "ContactForQuestions"));
    g->addRow(QString(),
              check(pgContacts, QStringLiteral("Print contact after telephone"), "PrintContact"));
    g->addRow(QString(),
              check(pgContacts, QStringLiteral("Always print telephone number"), "PrintTelephone"));
    // The W-3 contact; "&Copy" is enabled while the group has the focus.
    gbW3Contact = new QGroupBox(QStringLiteral(" W-3 Contact "), pgContacts);
    gbW3Contact->setObjectName(QStringLiteral("gbW3Contact"));
    {
      auto* w3 = new QFormLayout(gbW3Contact);
      w3->addRow(QStringLiteral("Telephone:"), edit(gbW3Contact, "Telephone", kPhonePicture));
      w3->addRow(QStringLiteral("Contact:"), capEdit(gbW3Contact, "Contact"));
      bCopyW3Contact = new QPushButton(QStringLiteral("&Copy"), gbW3Contact);
      bCopyW3Contact->setObjectName(QStringLiteral("bCopyW3Contact"));
      bCopyW3Contact->setAutoDefault(false);
      bCopyW3Contact->setEnabled(false);
      fvui::setHint(bCopyW3Contact,
                    QStringLiteral("Copy the information return contact to the W-3 contact|"));
      w3->addRow(QString(), bCopyW3Contact);
      connect(bCopyW3Contact, &QPushButton::clicked, this,
              fvui::guarded([this] { bCopyW3ContactClick(); }));
      // Enabled while the focus is inside the group (the button itself included).
      connect(qApp, &QApplication::focusChanged, bCopyW3Contact, [this](QWidget*, QWidget* now) {
        bCopyW3Contact->setEnabled(now && gbW3Contact->isAncestorOf(now));
      });
    }
    g->addRow(gbW3Contact);
    g->addRow(QStringLiteral("Fax"), edit(pgContacts, "Fax", kPhonePicture));
    g->addRow(QStringLiteral("E-mail"), edit(pgContacts, "EMail"));
    g->addRow(QStringLiteral("PSE name"), capEdit(pgContacts, "T99KPSEName"));
    g->addRow(QStringLiteral("PSE telephone"), edit(pgContacts, "T99KPSEPhone", kPhonePicture));
    // The ACA contact: while an edit has the focus its hint shows in the message pane, navy.
    for (const auto& [caption, e, hint] :
         {std::tuple{"ACA first name",
                     static_cast<fvui::DbEdit*>(capEdit(pgContacts, "ACAFirstName")),
                     "First name of the ACA contact person|First name of the person to contact "
                     "about the 1094/1095 returns"},
          std::tuple{"ACA middle initial", edit(pgContacts, "ACAMiddleInitial"),
                     "Middle initial of the ACA contact person|Middle initial of the person to "
                     "contact about the 1094/1095 returns"},
          std::tuple{"ACA last name",
                     static_cast<fvui::DbEdit*>(capEdit(pgContacts, "ACALastName")),
                     "Last name of the ACA contact person|Last name of the person to contact "
                     "about the 1094/1095 returns"},
          std::tuple{"ACA suffix", edit(pgContacts, "ACASuffix"),
                     "Suffix of the ACA contact person's name (JR, SR, III ...)|Suffix of the name "
                     "of the person to contact about the 1094/1095 returns"},
          std::tuple{"ACA telephone", edit(pgContacts, "ACATelephone", kPhonePicture),
                     "Telephone of the ACA contact person|Telephone number of the person to "
                     "contact about the 1094/1095 returns"}}) {
      fvui::setHint(e, QString::fromLatin1(hint));
      e->installEventFilter(this);
      // eventFilter recognises these edits by this list, so an edit needs both the installed
      // filter and its entry here to show its hint while focused.
      AcaContactEdits.append(e);
      g->addRow(QString::fromLatin1(caption), e);
    }
    Pages->addTab(pgContacts, QStringLiteral("Contacts"));
  }

  // State ID.
  pgStateId = new QWidget(Pages);
  {
    auto* g = new QVBoxLayout(pgStateId);
    auto* row = new QHBoxLayout;
    cbState = new QComboBox(pgStateId);
    cbState->setMaxVisibleItems(13);
    edStateId = new QLineEdit(pgStateId);
    // The longest format among the state notices, Vermont's 123456789012F01, has exactly 15
    // characters; a lower limit would cut it.
    edStateId->setMaxLength(15);
    edStateId->installEventFilter(this);
    cbStateTax = new QCheckBox(QStringLiteral("Tax"), pgStateId);
    cbStateTax->setObjectName(QStringLiteral("cbStateTax"));
    cbStateTax->installEventFilter(this);  // its caption is red while it has the focus
    bSaveState = new QPushButton(QStringLiteral("Save"), pgStateId);
    bDeleteState = new QPushButton(QStringLiteral("Delete"), pgStateId);
    row->addWidget(cbState);
    row->addWidget(new QLabel(QStringLiteral("State ID Number"), pgStateId));
    row->addWidget(edStateId);
    row->addWidget(cbStateTax);
    row->addWidget(bSaveState);
    row->addWidget(bDeleteState);
    g->addLayout(row);
    CsidGrid = new fvui::DbGrid(pgStateId);
    CsidGrid->setDataSource(FVDM->CsidDS);
    CsidGrid->setColumns({{QStringLiteral("StateIndicator"), QStringLiteral("Tax"), 3},
                          {QStringLiteral("State"), QStringLiteral("ST"), 2},
                          {QStringLiteral("Description"), QStringLiteral("Name"), 20},
                          {QStringLiteral("StateID"), QStringLiteral("State ID"), 15}});
    // Cells cannot be typed into. Rows are changed by the Save and Delete commands, which ask for
    // the master password first.
    CsidGrid->setReadOnly(true);
    CsidGrid->setObjectName(QStringLiteral("CsidGrid"));
    CsidGrid->installEventFilter(this);
    connect(CsidGrid, &QAbstractItemView::doubleClicked, this,
            fvui::guarded([this] { CsidGridDblClick(); }));
    g->addWidget(CsidGrid, 1);
    // activated comes only from a choice the user makes, so resetting the combo in code does not
    // look up a state id. currentTextChanged, connected next, fires in both cases and keeps the
    // buttons and the hint in step.
    connect(cbState, &QComboBox::activated, this, fvui::guarded([this] { StateChosen(); }));
    connect(cbState, &QComboBox::currentTextChanged, this, [this](const QString& state) {
      UpdateCsidButtons();
      fvui::setHint(cbStateTax, QStringLiteral("Indicates whether or not wages are taxable in ") +
                                    state + QStringLiteral("|"));
    });
    connect(bSaveState, &QPushButton::clicked, this, fvui::guarded([this] { bSaveStateClick(); }));
    connect(bDeleteState, &QPushButton::clicked, this,
            fvui::guarded([this] { bDeleteStateClick(); }));
    Pages->addTab(pgStateId, QStringLiteral("State ID"));
  }
  pgW2Setup = BuildW2Setup();
  Pages->addTab(pgW2Setup, QStringLiteral("W-2 Setup"));
  pg1098Setup = Build1098Setup();
  Pages->addTab(pg1098Setup, QStringLiteral("1098 Setup"));
  BuildRequestPages(source);
  // The help topic of each page ("&Help" opens the current page's).
  for (const auto& [page, topic] :
       {std::pair{pgGeneral, 1400}, std::pair{pgCorporate, 1410}, std::pair{pgContacts, 1420},
        std::pair{pgStateId, 1430}, std::pair{pgW2Setup, 1440}, std::pair{pg1098Setup, 1450},
        std::pair{pg1098TInstructions, 1960}, std::pair{pgCustomize, 2320},
        std::pair{pgSponsor, 3970}, std::pair{pgALEGroup, 4010}, std::pair{pgDGE, 4100}})
    page->setProperty("HelpContext", topic);
  // F1 on the window's buttons opens the page's topic too, as "&Help" does.
  fvui::FollowPageTopics(this, Pages);
  // Connected after the pages have been added, because adding the first tab already reports a
  // change of page. lbName repeats the client's name on the pages where the name edit itself is
  // out of sight. Entering State ID starts with an empty number and freshly read rows; entering
  // Corporate fills in defaults for an inserted row.
  connect(Pages, &QTabWidget::currentChanged, this, fvui::guarded([this](int) {
            lbName->setVisible(Pages->currentWidget() != pgGeneral);
            if (Pages->currentWidget() == pgCorporate) CorporatePageShow();
            if (Pages->currentWidget() == pgStateId) {
              edStateId->clear();
              cbStateTax->setChecked(false);
              if (FVDM->Csid.active()) FVDM->Csid.refresh();
            }
          }));

  // Buttons.
  auto* buttons = new QHBoxLayout;
  bPassword = new QPushButton(QStringLiteral("Master Password"), this);
  bPassword->setToolTip(QStringLiteral("Change this client's \"Master\" password|"));
  bOK = new QPushButton(QStringLiteral("OK"), this);
  bApply = new QPushButton(QStringLiteral("&Apply"), this);
  bCancel = new QPushButton(QStringLiteral("Cancel"), this);
  bHelp = new QPushButton(QStringLiteral("&Help"), this);
  // The page arrows: flat shadow buttons whose face sinks when pressed.
  bPriorPage = NewArrowButton(this, false);
  bPriorPage->setObjectName(QStringLiteral("bPriorPage"));
  fvui::setHint(bPriorPage, QStringLiteral("Prior page (Page Up)|"));
  bNextPage = NewArrowButton(this, true);
  bNextPage->setObjectName(QStringLiteral("bNextPage"));
  fvui::setHint(bNextPage, QStringLiteral("Next page (Page Down)|"));
  fvui::setHint(bOK, QStringLiteral("Save and close (F8)|"));
  buttons->addWidget(bPassword);
  buttons->addWidget(bPriorPage);
  buttons->addWidget(bNextPage);
  buttons->addStretch();
  buttons->addWidget(bOK);
  buttons->addWidget(bApply);
  buttons->addWidget(bCancel);
  buttons->addWidget(bHelp);
  layout->addLayout(buttons);
  // Enter never presses a button by itself: it moves on (or not) as the settings say; OK is
  // pressed by its own click or F8.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  connect(bHelp, &QPushButton::clicked, this, fvui::guarded([this] { bHelpClick(); }));
  connect(bPriorPage, &QPushButton::clicked, this, fvui::guarded([this] { MovePage(-1); }));
  connect(bNextPage, &QPushButton::clicked, this, fvui::guarded([this] { MovePage(1); }));
  connect(bPassword, &QPushButton::clicked, this, fvui::guarded([this] { bPasswordClick(); }));
  connect(bOK, &QPushButton::clicked, this, fvui::guarded([this] { bOKClick(); }));
  connect(bApply, &QPushButton::clicked, this, fvui::guarded([this] { bApplyClick(); }));
  // Needs no guard of its own: reject() asks FormCloseQuery inside runGuarded, so Cancel gives the
  // same question as the other ways of closing.
  connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
  // Leaving the Id edit or the name-control edit runs the same id checks.
  for (QLineEdit* e : std::initializer_list<QLineEdit*>{edID, edNameControl})
    connect(e, &QLineEdit::editingFinished, this, fvui::guarded([this] { edIDExit(); }));
  // Connected last, because UpdateButtons and UpdateFieldRules use buttons, labels and edits
  // created all through this method; a signal arriving earlier would find some of them not yet
  // made.
  connect(source, &fvui::DataSource::stateChanged, this, [this] { UpdateButtons(); });
  connect(source, &fvui::DataSource::dataChanged, this, [this](fvdb::Field*) {
    UpdateButtons();
    UpdateFieldRules();
  });
}

// Each radio group pairs a list of captions with a list of stored codes by position: "Railroad
// (CT-1)" is the fifth caption, so it stores the fifth code, "X". The two lists must keep the same
// length and order; moving a caption alone would change what is saved for it.
QWidget* TfvClient::BuildW2Setup() {
  auto* page = new QWidget(Pages);
  auto* source = findChild<fvui::DataSource*>(QStringLiteral("ClientSource"));
  auto* g = new QGridLayout(page);
  auto radio = [&](const QString& caption, const char* field, const QStringList& items,
                   const QStringList& values) {
    auto* r = new fvui::DbRadioGroup(caption, page);
    r->setItems(items, values);
    r->bind(source, QString::fromLatin1(field));
    return r;
  };
  g->addWidget(radio(QStringLiteral(" Kind of &Payer "), "W2TypeOfEmployer",
                     {"Agriculture (943)", "Household", "Military", "MQGE", "Railroad (CT-1)",
                      "Regular (941)", "Regular (944)"},
                     {"A", "H", "M", "Q", "X", "R", "F"}),
               0, 0);
  g->addWidget(
      radio(QStringLiteral(" Kind of &Employer "), "W2KindOfEmployer",
            {"Federal govt.", "State/Local", "State/Local (501c)", "501c non-govt.", "None apply"},
            {"F", "S", "Y", "T", "N"}),
      0, 1);
  g->addWidget(radio(QStringLiteral(" Tax &Jurisdiction "), "MMREFTaxCode",
                     {"Virgin Islands", "Guam", "American Samoa", "N. Mariana Islands",
                      "Puerto Rico", "Other"},
                     {"V", "G", "S", "N", "P", "?"}),
               1, 0);
  g->addWidget(radio(QStringLiteral(" A&gent Information "), "MMREFAgentIndicator",
                     {"2678 Agent", "Common Paymaster", "3504 Agent", "Does not apply"},
                     {"1", "2", "3", "?"}),
               1, 1);
  auto* flags = new QVBoxLayout;
  for (const auto& [caption, field] :
       {std::pair{"Compute FICA", "W2ComputeFICA"},
        std::pair{"Assign employee \"Control\" numbers", "W2SetControl"},
        std::pair{"Suppress printing employee's full name", "W2SuppressFullName"},
        std::pair{"Third-party sick pay payer", "W3ThirdPartySickPayPayer"}}) {
    auto* c = new fvui::DbCheckBox(QString::fromLatin1(caption), page);
    c->bind(source, QString::fromLatin1(field));
    flags->addWidget(c);
  }
  g->addLayout(flags, 2, 0);
  auto* form = new QFormLayout;
  for (const auto& [caption, field, picture] :
       {std::tuple{"Est #", "W2EstablishmentNumber", ""},
        std::tuple{"Other EIN", "W3OtherEIN", "{*9#}"},
        std::tuple{"Agent EIN", "MMREFAgentEIN", "{*9#}"},
        std::tuple{"Agent for EIN", "MMREFAgentForEIN", "{*9#}"}}) {
    auto* e = new fvui::DbEdit(page);
    e->bind(source, QString::fromLatin1(field));
    e->setObjectName(QStringLiteral("ed") + QString::fromLatin1(field));
    // An empty mask means no restriction, as for the establishment number; setPicture is then not
    // called.
    if (*picture) e->setPicture(QString::fromLatin1(picture));
    form->addRow(QString::fromLatin1(caption), e);
    // The prefix picks out MMREFAgentEIN and MMREFAgentForEIN and leaves out W3OtherEIN.
    // UpdateFieldRules disables the collected edits when the agent information does not apply.
    if (QByteArray(field).startsWith("MMREFAgent")) AgentEINs.append(e);
  }
  edSickPayWH = new fvui::DbMoneyEdit(page);
  edSickPayWH->setObjectName(QStringLiteral("edW3ThirdPartySickPayWH"));
  edSickPayWH->bind(source, QStringLiteral("W3ThirdPartySickPayWH"));
  form->addRow(QStringLiteral("Third-party sick pay withheld"), edSickPayWH);
  g->addLayout(form, 2, 1);
  return page;
}

// Builds the pages that are opened on request. Those made here are added to the tabs and hidden
// straight away; ShowPage makes one visible when it is asked for.
void TfvClient::BuildRequestPages(fvui::DataSource* source) {
  auto form = [&](const QString& title, const QList<std::pair<const char*, const char*>>& fields,
                  int help) {
    auto* page = new QWidget(Pages);
    auto* g = new QFormLayout(page);
    for (const auto& [caption, field] : fields) {
      auto* e = new fvui::DbEdit(page);
      e->bind(source, QString::fromLatin1(field));
      e->setObjectName(QStringLiteral("ed") + QString::fromLatin1(field));
      // The mask follows from the end of the field name: DEIN gets the EIN picture and DTelephone
      // the telephone picture. A field added to the list with either ending is restricted without
      // more code.
      if (QString::fromLatin1(field).endsWith(QLatin1String("EIN"))) e->setPicture(kEinPicture);
      if (QString::fromLatin1(field).endsWith(QLatin1String("Telephone")))
        e->setPicture(kPhonePicture);
      g->addRow(QString::fromLatin1(caption), e);
    }
    page->setProperty("HelpContext", help);
    Pages->addTab(page, title);
    // Has to follow addTab, because indexOf gives -1 for a page that is not among the tabs yet.
    Pages->setTabVisible(Pages->indexOf(page), false);
    return page;
  };
  // 1098-T instructions.
  pg1098TInstructions = new QWidget(Pages);
  {
    auto* l = new QVBoxLayout(pg1098TInstructions);
    mm1098TInstructions = new fvui::DbMemo(pg1098TInstructions);
    mm1098TInstructions->bind(source, QStringLiteral("1098TInstructions"));
    l->addWidget(mm1098TInstructions);
    Pages->addTab(pg1098TInstructions, QStringLiteral("1098-T Instructions"));
    Pages->setTabVisible(Pages->indexOf(pg1098TInstructions), false);
  }
  pgCustomize = BuildCustomize(source);
  pgSponsor = BuildSponsor(source);
  pgDGE = form(QStringLiteral("DGE"),
               {{"Name", "DName1"},
                {"", "DName2"},
                {"Telephone", "DTelephone"},
                {"EIN", "DEIN"},
                {"Address", "DStreet1"},
                {"", "DStreet2"},
                {"City", "DCity"},
                {"ST", "DState"},
                {"Zip", "DZip"},
                {"Ext.", "DZipExt"},
                {"First name", "DFirstName"},
                {"Middle initial", "DMiddleInitial"},
                {"Last name", "DLastName"},
                {"Suffix", "DSuffix"},
                {"DGE Name Control:", "DNameControl"}},
               4100);
  pgALEGroup = BuildALEGroup();
}

// The tab is made visible before it is selected, and stays visible for as long as the window
// lives. `focus` may be null, as when a lookup by name finds nothing; the focus is then left where
// it is.
void TfvClient::ShowPage(QWidget* page, QWidget* focus) {
  Pages->setTabVisible(Pages->indexOf(page), true);
  Pages->setCurrentWidget(page);
  if (focus) focus->setFocus();
}

// Chooses the first page when an existing client is edited. The form index comes from
// ActiveFormIndex if set, otherwise from the "Tag" property of the active child window. A missing
// or non-numeric tag gives -1; General is then shown and the main window's request flags are left
// untouched.
void TfvClient::ShowRequestedPage() {
  int formIndex = -1;
  if (ActiveFormIndex) {
    formIndex = ActiveFormIndex();
  } else if (fvMain && fvMain->MdiArea()) {
    if (QMdiSubWindow* sub = fvMain->MdiArea()->activeSubWindow(); sub && sub->widget()) {
      bool ok = false;
      const int tag = sub->widget()->property("Tag").toInt(&ok);
      formIndex = ok ? tag : -1;
    }
  }
  if (formIndex < 0 || !fvMain) {
    ShowPage(pgGeneral, edName1);
    return;
  }
  // Reads a request and clears it, so it opens its page once. The chain below stops at the first
  // flag that is set: with both ClientPageRTN and ClientPageStateID set, General opens now and the
  // state-id request remains for the next time.
  auto take = [](bool& flag) {
    const bool set = flag;
    flag = false;
    return set;
  };
  TfvMain& m = *fvMain;
  if (take(m.ClientPageRTN)) {
    ShowPage(pgGeneral, edRTN);
  } else if (take(m.ClientPageStateID)) {
    ShowPage(pgStateId, cbState);
  } else if (take(m.ClientPageACAContact)) {
    ShowPage(pgContacts, pgContacts->findChild<QWidget*>(QStringLiteral("edACAFirstName")));
  } else if (take(m.ClientPageCustomize)) {
    ShowPage(pgCustomize, cbSuppressInstructions);
  } else if (take(m.ClientPageSponsor)) {
    ShowPage(pgSponsor, pgSponsor->findChild<QWidget*>(QStringLiteral("edA95BSponsorName1")));
  } else if (take(m.ClientPageALEGroup)) {
    UpdateMemberCount();
    ShowPage(pgALEGroup, bManage);
  } else if (take(m.ClientPageDGE)) {
    ShowPage(pgDGE, pgDGE->findChild<QWidget*>(QStringLiteral("edDName1")));
  } else if (formIndex == fi1098T && take(m.ClientPage1098TInstructions)) {
    // The form test stands before take() in the condition, so with another form active the request
    // is not used up and stays set. The 1098 setup request below works the same way.
    ShowPage(pg1098TInstructions, mm1098TInstructions);
  } else if (formIndex == fi1098 && take(m.ClientPage1098Setup)) {
    ShowPage(pg1098Setup, pg1098Setup->findChild<QWidget*>());
  } else {
    ShowPage(pgGeneral, edName1);
  }
}

void TfvClient::bAllClientsClick() {
  // The statement below writes to the client rows directly, so it must not run while the shared
  // cursor holds unposted values for one of them. UpdateButtons disables the button in that state
  // as well.
  if (ClientEditing(Row())) return;
  if (!Vexmo::ConfirmProceed(QStringLiteral("This setting will be used for all clients."))) return;
  fvui::WaitCursor wait;
  // Copies the value of the row now shown to every client in one statement. It goes past the
  // cursor, which is why the row is refreshed afterwards.
  FVDM->ZADOVeroDoreBase.execSql(QStringLiteral("UPDATE {Client} SET SuppressInstructionsA = :v"),
                                 {{QStringLiteral("v"), F("SuppressInstructionsA").asBoolean()}});
  Row().refresh();
}

QWidget* TfvClient::Build1098Setup() {
  auto* page = new QWidget(Pages);
  auto* source = findChild<fvui::DataSource*>(QStringLiteral("ClientSource"));
  auto* g = new QFormLayout(page);
  for (const char* field : {"T98TotalShares", "T98MortgageInterest", "T98RealEstateTaxes",
                            "T98Amortization", "T98CapitalReserve"}) {
    auto* e = new fvui::DbEdit(page);
    e->bind(source, QString::fromLatin1(field));
    g->addRow(QString::fromLatin1(field), e);
  }
  for (const auto& [caption, field] :
       {std::pair{"Suppress printing apartment number", "T98SuppressApartment"},
        std::pair{"Print apartment ownership information", "T98PrintOwnership"}}) {
    auto* c = new fvui::DbCheckBox(QString::fromLatin1(caption), page);
    c->bind(source, QString::fromLatin1(field));
    g->addRow(QString(), c);
  }
  return page;
}

// ---------------------------------------------------------------- modes

void TfvClient::SetMode(int mode) {
  // SetMode has to run before Execute, because FormShow works from the mode and the row prepared
  // here. Edit finds the client's row, copy inserts and fills a new one, and new leaves the insert
  // to FormShow. A failure is reported here and turned into CloseRequested.
  Mode = mode;
  fvdb::Table& row = Row();
  try {
    if (Mode == ModeNew) {
      setWindowTitle(QStringLiteral("New Filer"));
      // A new client has no id yet, so the state-id rows of the client shown before must not stay
      // in the grid.
      FVDM->FilterCsid(QString());
    } else if (Mode == ModeEdit) {
      fvui::WaitCursor wait;
      setWindowTitle(QStringLiteral("Edit Filer"));
      // The client selected in the list comes first; without a list window the program's active
      // client is edited.
      const QString id =
          fvLocateClient ? fvLocateClient->Client.fieldByName("Id").asString() : ::ActiveClientId;
      // findKey searches by the current index, so the one for client ids has to be chosen before
      // the lookup.
      row.setIndexName(QStringLiteral("CLIENT"));
      if (!row.findKey({id}))
        Vexmo::ErrorAbort(QStringLiteral("Client ID \"") + id +
                          QStringLiteral("\" no longer found"));
      if (ClientEditing(row)) row.cancel();
      FVDM->FilterCsid(id);
    } else if (Mode == ModeCopy) {
      SourceIdText =
          fvLocateClient ? fvLocateClient->Client.fieldByName("Id").asString() : QString();
      setWindowTitle(QStringLiteral("Copy Filer (") + SourceIdText.trimmed() + QStringLiteral(")"));
      row.insert();
      CopyFromListRow();
      // Asked only when the source is not a corrections client already; otherwise the copied flag
      // stands without a question.
      if (!F("CorrectedReturns").asBoolean())
        F("CorrectedReturns")
            .setAsBoolean(
                Vexmo::ConfirmQuestion(QStringLiteral("Are you creating a CORRECTION client")));
    }
  } catch (...) {
    // Shown in the application's error box (nothing for a silent abort); the window then
    // closes itself at the next tick.
    fvui::handleCurrentException();
    // The first error has been shown by now, so a second one while dropping the row is swallowed.
    // CheckCloseRequest tries the cancel again before it closes.
    try {
      if (ClientEditing(row)) row.cancel();
    } catch (const std::exception&) {
    }
    CloseRequested = true;
  }
}

// Fills the row that SetMode has just inserted from the list's current client, and reads that
// client's state ids and ALE members into the file's buffers. Nothing is written to the database
// yet: edIDExit writes the buffers once the copy has an id, and SaveClient posts the row.
void TfvClient::CopyFromListRow() {
  fvdb::Table& source = fvLocateClient->Client;
  fvdb::Table& row = Row();
  // 1.
  for (fvdb::Field* f : source.fields()) {
    // Calculated fields have no stored value to copy. The others are matched by name, so a field
    // that the target row lacks is passed over.
    if (f->isCalculated()) continue;
    if (fvdb::Field* target = row.findField(f->fieldName()); target && !target->isCalculated())
      target->setValue(f->value());
  }
  // 2. The stored form the copy gets: a verifier does not depend on the id.
  CopiedPassword = fvclients::CopiedMasterPassword(source.fieldByName("Id").asString(),
                                                   source.fieldByName("Password").asString());
  // 3.
  F("LockedForms").setAsString(QString(64, QLatin1Char('0')));
  // Must follow the field loop, which has already copied the source's own SourceId. If B was
  // copied from A, a copy of B therefore names B here, not A.
  F("SourceId").setAsString(source.fieldByName("Id").asString());
  // Takes back the value that the field loop copied. CopiedPassword holds the form meant for the
  // new client, and SaveClient puts it into the row just before posting if the field is still
  // empty.
  F("Password").setAsString(QString());
  // 4, 5. Read through statements: the data module's filtered cursors stay as they are.
  const QVariantMap key{{QStringLiteral("id"), source.fieldByName("Id").asString()}};
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  // Cleared before reading, because an earlier copy that never got an id leaves its rows here.
  CopiedStateIds.clear();
  for (const fvdb::Row& r :
       db.select(QStringLiteral("SELECT State, StateID, StateIndicator FROM {CSID} WHERE "
                                "ClientID = :id ORDER BY State"),
                 key))
    CopiedStateIds.append({r[0].toString(), r[1].toString(), r[2].toLongLong() != 0});
  CopiedAleMembers.clear();
  // A database without this table is accepted; the member buffer then stays empty.
  // WriteCopyBuffers and RemoveRowsOf make the same test.
  if (db.tableExists(QStringLiteral("ALEGroup"))) {
    for (const fvdb::Row& r :
         db.select(QStringLiteral("SELECT MFTE, Name1, Name2, NameControl, TIN FROM {ALEGroup} "
                                  "WHERE ClientID = :id ORDER BY Counter"),
                   key))
      CopiedAleMembers.append({static_cast<int>(r[0].toLongLong()), r[1].toString(),
                               r[2].toString(), r[3].toString(), r[4].toString()});
  }
  FVDM->FilterCsid(QString());
  // 6.
  F("Id").setAsString(QString());
}

// After a failed SetMode, FormShow returns at once and the dialog still opens; the timer then
// closes it with Rejected.
int TfvClient::Execute() {
  FormShow();
  return fvui::prompter().execDialog(*this);
}

// Brings the controls into line with the mode and the row before the dialog opens. In new mode the
// row is inserted here; in the other modes SetMode has prepared it. It does nothing once a close
// has been requested, since there may be no usable row.
void TfvClient::FormShow() {
  if (CloseRequested) return;
  raise();
  fvdb::Table& row = Row();
  // 2. The active client cannot be marked inactive.
  const QString id = row.isEmpty() && !ClientEditing(row) ? QString() : F("Id").asString();
  cbInActive->setEnabled(id.trimmed().isEmpty() || id.trimmed() != ::ActiveClientId.trimmed());
  // 3. "Print contact after telephone" only with a contact.
  Pages->setCurrentWidget(pgGeneral);
  if (auto* printContact = findChild<QWidget*>(QStringLiteral("cbPrintContact")))
    printContact->setEnabled((ClientEditing(row) || !row.isEmpty()) &&
                             !F("ContactForQuestions").asString().trimmed().isEmpty());
  // 4. The state-id "Delete" says whether it asks first.
  const bool confirmDeletes = fvMain ? fvMain->Settings().ConfirmDeletes : true;
  fvui::setHint(bDeleteState, confirmDeletes ? QStringLiteral("(with confirmation)|")
                                             : QStringLiteral("(without confirmation)|"));
  fvshell::SetMenuImage(bDeleteState,
                        confirmDeletes ? fvshell::miDeleteConfirmed : fvshell::miDeleteUnconfirmed);
  if (Mode == ModeNew) {
    edID->setEnabled(true);
    row.insert();
    edID->setFocus();
  } else if (Mode == ModeCopy) {
    edID->setEnabled(true);
    edID->setFocus();
  } else {
    // State ids and ALE members refer to the client by this id, so it cannot be changed for an
    // existing client.
    edID->setEnabled(false);
    ShowRequestedPage();
  }
  // The handlers otherwise run when a control changes, and a control whose value happens to stay
  // the same reports nothing. Calling each once makes the layout match the row from the start.
  ForeignChanged();
  CorporateForeignChanged();
  TinTypeChanged();
  UpdateFieldRules();
  SponsorForeignChanged();
  SuppressInstructionsChanged();
  UpdateMemberCount();
  UpdateButtons();
  UpdateCsidButtons();
}

void TfvClient::CheckCloseRequest() {
  if (!CloseRequested) return;
  // Stopped first, so that no further tick comes in while the window is closing.
  Timer->stop();
  try {
    // Both cursors are shared and outlive the window; cancelling keeps them from being left in
    // edit with values nobody will post. A failure here must not keep the window open, so it is
    // swallowed.
    if (ClientEditing(Row())) Row().cancel();
    if (ClientEditing(FVDM->Csid)) FVDM->Csid.cancel();
  } catch (const std::exception&) {
  }
  // Set before done(), so that a close event or a reject() on the way out passes straight through
  // without asking about changes.
  closing_ = true;
  done(QDialog::Rejected);
}

// Closes without a question: closing_ makes reject() and closeEvent() skip FormCloseQuery. The
// caller must therefore have posted or cancelled the row already, as SaveClient and edIDExit do.
void TfvClient::CloseWith(int result) {
  closing_ = true;
  done(result);
}

// ---------------------------------------------------------------- enabling

void TfvClient::UpdateButtons() {
  const fvdb::Table& row = Row();
  const bool editing = ClientEditing(row);
  // OK needs an open row and an id that is not blank. The other required values are left to
  // SaveClient, which names the missing one and leads to its page.
  const bool ok = editing && !IdText().isEmpty();
  bOK->setEnabled(ok);
  bApply->setEnabled(ok && Mode == ModeEdit);
  bApply->setVisible(Mode == ModeEdit);
  bCancel->setText(editing ? QStringLiteral("Cancel") : QStringLiteral("Close"));
  bPassword->setEnabled(Mode == ModeEdit);
  // The mode picture and its hint.
  QString mode;
  QStyle::StandardPixmap picture = QStyle::SP_FileDialogContentsView;
  if (Mode == ModeNew) {
    mode = QStringLiteral("Add mode|");
    picture = QStyle::SP_FileDialogNewFolder;
  } else if (Mode == ModeCopy) {
    mode = QStringLiteral("Copy filer ") + SourceIdText + QStringLiteral("|");
    picture = QStyle::SP_FileLinkIcon;
  } else if (editing) {
    mode = QStringLiteral("Edit mode|");
    picture = QStyle::SP_FileDialogDetailedView;
  } else {
    mode = QStringLiteral("Browse mode|");
  }
  // This method runs on every data change, so the hint and picture are set only when the mode text
  // differs from the one shown.
  if (fvui::hintOf(lbMode) != mode) {
    fvui::setHint(lbMode, mode);
    lbMode->setPixmap(fvui::standardIcon(picture, this).pixmap(16, 16));
  }
  if (bAllClients) bAllClients->setEnabled(row.state() == fvdb::DatasetState::Browse);
}

// Save needs both parts of a state-id row's key, the state and the client id. Delete works on the
// grid's current row, so it needs a row there and does not depend on the state chosen in the
// combo.
void TfvClient::UpdateCsidButtons() {
  bSaveState->setEnabled(!cbState->currentText().isEmpty() && !IdText().isEmpty());
  bDeleteState->setEnabled(FVDM->Csid.active() && !FVDM->Csid.isEmpty());
}

// ---------------------------------------------------------------- master password

bool TfvClient::AuthorizeEdit(bool flag) {
  // 1.
  if (Mode == ModeNew) return false;
  fvdb::Table& row = Row();
  const QString stored = F("Password").asString();
  // The result tells whether a password has been accepted, not whether the edit may go on: a
  // client without a password gives back false and the caller still proceeds, because a refusal
  // leaves by exception. Callers keep the result in Authorized, so after one accepted password
  // this window does not ask again.
  if (fvclients::MasterPasswordBlank(stored) || flag) return flag;
  // 2, 3.
  if (Mode == ModeEdit && fvMain)
    fvMain->ShowNotification(QStringLiteral("Edit Request"),
                             QStringLiteral("Requires authorization..."));
  const std::optional<QString> typed = AskMasterPassword();
  // Cleared before the answer is looked at, since both a cancelled prompt and a wrong password
  // leave by exception below and the notice would otherwise stay.
  if (Mode == ModeEdit && fvMain) fvMain->ShowNotification(QString(), QString());
  // 4.
  if (!typed) {
    // Cancelling the prompt ends the whole command without a message. A row already open for
    // editing is dropped first.
    if (ClientEditing(row)) row.cancel();
    fvui::abortSilently();
  }
  // 5.
  const QString id = F("Id").asString();
  switch (fvclients::CheckMasterPassword(id, *typed, stored)) {
    case fvclients::MasterCheck::Accepted:
      return true;
    case fvclients::MasterCheck::AcceptedOld:
      // An earlier release's scrambled value: replaced by a verifier now.
      upgradeTo_ = fvclients::MakeMasterPasswordVerifier(*typed);
      if (ClientEditing(row)) {
        F("Password").setAsString(upgradeTo_);
      } else if (row.state() == fvdb::DatasetState::Browse) {
        // Called from beforeEdit the edit follows at once; otherwise the value is written now.
        pendingUpgrade_ = true;
      }
      return true;
    case fvclients::MasterCheck::Denied:
      break;
  }
  // Reached for a denied password only. The row is dropped before the message, because
  // ErrorAbortRes does not return; the function counts on that and has no return value here.
  if (ClientEditing(row)) row.cancel();
  Vexmo::ErrorAbortRes(505);
}

// Sets, replaces or erases the master password. When one is stored it has to be given first; the
// user may then erase it, which ends the command, or go on to enter a new one.
void TfvClient::bPasswordClick() {
  fvdb::Table& row = Row();
  std::unique_ptr<TfmPasswordDlg> own;
  TfmPasswordDlg* dialog = fmPasswordDlg;
  if (!dialog) {
    own = std::make_unique<TfmPasswordDlg>();
    dialog = own.get();
  }
  // 1.
  dialog->setWindowTitle(QStringLiteral("Enter Master Password"));
  dialog->setProperty("HelpContext", 5228);  // passwords
  // Opens and posts the row itself only when it is being browsed. If the user is in the middle of
  // an edit, the value joins that edit and is saved or dropped with it; a post here would save the
  // other unfinished changes too.
  auto store = [&](const QString& value) {
    const bool put = !ClientEditing(row);
    if (put) row.edit();
    F("Password").setAsString(value);
    if (put) row.post();
  };
  // 2.
  if (!fvclients::MasterPasswordBlank(F("Password").asString())) {
    Authorized = AuthorizeEdit(Authorized);
    // Opening the row runs the afterEdit handler, which stores the new form of an older password.
    // The row then stays in edit, so the store() that follows adds to this edit instead of
    // posting.
    if (pendingUpgrade_ && !ClientEditing(row)) {
      inAuthorize_ = true;
      row.edit();
      inAuthorize_ = false;
    }
    if (fvui::prompter().confirm(QStringLiteral("Confirm"),
                                 QStringLiteral("Do you want to erase this filer's password?"))) {
      inAuthorize_ = true;
      store(QString());
      inAuthorize_ = false;
      // An upgrade still waiting would be written by the next edit's afterEdit handler and bring
      // the erased password back.
      pendingUpgrade_ = false;
      return;
    }
    dialog->setWindowTitle(QStringLiteral("Enter New Password"));
  }
  // 3.
  if (dialog->Execute() != QDialog::Accepted) return;
  // 4, 5. A verifier never holds a zero byte: every password can be used.
  inAuthorize_ = true;
  // Clears the flag on every way out, also when edit or post throws. If it stayed set, the
  // beforeEdit handler would stop asking for the password.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{inAuthorize_};
  store(fvclients::MakeMasterPasswordVerifier(dialog->Password->text()));
  // The new password replaces the old one, so a waiting upgrade of the old one must not overwrite
  // it at the next edit.
  pendingUpgrade_ = false;
}

// ---------------------------------------------------------------- id and save

void TfvClient::WriteCopyBuffers(const QString& id) {
  // Stores the copied client's rows under the new id before the client row itself is posted. If
  // the copy is cancelled later, RemoveRowsOf takes them out again.
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  for (int i = CopiedStateIds.size() - 1; i >= 0; --i) {
    const TCopiedStateId& s = CopiedStateIds[i];
    // Each row has its own statement and its own handler, so one that fails, for example because
    // it already exists, does not stop the rest.
    try {
      db.execSql(QStringLiteral("INSERT INTO {CSID} (ClientID, State, StateID, StateIndicator) "
                                "VALUES (:id, :state, :sid, :tax)"),
                 {{QStringLiteral("id"), id},
                  {QStringLiteral("state"), s.State},
                  {QStringLiteral("sid"), s.StateId},
                  {QStringLiteral("tax"), s.StateIndicator}});
    } catch (const std::exception&) {
      // A row that cannot be written is skipped.
    }
  }
  if (db.tableExists(QStringLiteral("ALEGroup"))) {
    for (int i = CopiedAleMembers.size() - 1; i >= 0; --i) {
      const TCopiedAleMember& m = CopiedAleMembers[i];
      try {
        db.execSql(QStringLiteral("INSERT INTO {ALEGroup} (ClientID, MFTE, Name1, Name2, "
                                  "NameControl, TIN) VALUES (:id, :mfte, :n1, :n2, :nc, :tin)"),
                   {{QStringLiteral("id"), id},
                    {QStringLiteral("mfte"), m.MFTE},
                    {QStringLiteral("n1"), m.Name1},
                    {QStringLiteral("n2"), m.Name2},
                    {QStringLiteral("nc"), m.NameControl},
                    {QStringLiteral("tin"), m.TIN}});
      } catch (const std::exception&) {
      }
    }
  }
  // edIDExit runs each time the Id or name-control edit is left, so this method can be called
  // again for the same copy. With the buffers empty, the second call inserts nothing.
  CopiedStateIds.clear();
  CopiedAleMembers.clear();
  if (FVDM->Csid.active()) FVDM->Csid.refresh();
}

void TfvClient::RemoveRowsOf(const QString& id) {
  // Only rows of an id that no client has: the state ids and members a new or copied client
  // wrote before it was saved.
  if (id.isEmpty()) return;
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  const QVariantMap key{{QStringLiteral("id"), id}};
  // Any match protects the rows: if "ABC" was typed for a new client and a client "ABC" exists,
  // the count is 1 and nothing is deleted. The row being entered is not counted because
  // FormCloseQuery has cancelled it by then.
  if (db.selectValue(QStringLiteral("SELECT COUNT(*) FROM {Client} WHERE Id = :id"), key)
          .toLongLong() > 0)
    return;
  // Both deletes belong to one write scope, finished by commit() below. The cursors are refreshed
  // after it, so that they read the final state.
  fvdb::WriteScope scope(db);
  db.execSql(QStringLiteral("DELETE FROM {CSID} WHERE ClientID = :id"), key);
  if (db.tableExists(QStringLiteral("ALEGroup")))
    db.execSql(QStringLiteral("DELETE FROM {ALEGroup} WHERE ClientID = :id"), key);
  scope.commit();
  if (FVDM->Csid.active()) FVDM->Csid.refresh();
  if (FVDM->ALEGroup.active()) FVDM->ALEGroup.refresh();
}

// Settles the typed id: commits it, shows its state ids and, for a new or copied client, refuses
// one already in use. For a copy it then writes the buffered rows and locks the id. It may run
// several times for the same id, so its steps must bear repeating.
void TfvClient::edIDExit() {
  fvdb::Table& row = Row();
  if (ClientEditing(row) && edID->isEnabled()) edID->commit();
  const QString id = IdText();
  // 1.
  FVDM->FilterCsid(id);
  UpdateCsidButtons();
  // 2.
  if (!id.isEmpty() && Mode != ModeEdit &&
      Vexmo::KeyExists({id}, row, QStringLiteral("CLIENT"), QString())) {
    if (Mode == ModeNew) {
      // The insert is dropped so that the cursor can move to the existing client, whose InActive
      // flag decides the wording of the question. On yes an empty row is inserted and the id is
      // typed again; on no the window closes. What was typed into the first row is gone either
      // way.
      row.cancel();
      row.setIndexName(QStringLiteral("CLIENT"));
      row.findKey({id});
      const QString kind =
          F("InActive").asBoolean() ? QStringLiteral("INACTIVE Client") : QStringLiteral("Client");
      if (!Vexmo::ConfirmAddDuplicate(kind, id)) {
        CloseWith(QDialog::Rejected);
        return;
      }
      Pages->setCurrentWidget(pgGeneral);
      edID->setEnabled(true);
      row.insert();
      edID->setFocus();
      return;
    }
    // A copy keeps its row with all the copied values: only the id is emptied and the focus goes
    // back to it. This has to happen before ErrorAbort, which does not return.
    edID->setEnabled(true);
    edID->setFocus();
    F("Id").setAsString(QString());
    Vexmo::ErrorAbort(QStringLiteral("Client ID \"") + id +
                      QStringLiteral("\" has already been assigned"));
  }
  // 3.
  if (Mode == ModeCopy && !id.isEmpty()) {
    WriteCopyBuffers(id);
    // The copied rows are now stored under this id. If it could still be changed, they would be
    // left behind under the old one.
    edID->setEnabled(false);
  }
}

// Leads the user to a missing value and stops the save. `page` must equal the tab's caption
// exactly; otherwise the current page stays. The last call leaves by exception, so SaveClient
// needs no return after it and reports one missing value at a time.
void TfvClient::Fail(const QString& page, QWidget* focus, const QString& fieldName) {
  for (int i = 0; i < Pages->count(); ++i)
    if (Pages->tabText(i) == page) Pages->setCurrentIndex(i);
  if (focus) focus->setFocus();
  Vexmo::ErrorAbortResFmt(1006, {fieldName});
}

// Checks the required values, posts the row and then goes on as the mode demands. All checks come
// before the post, so a failed one leaves the row open with the user's changes. `applyOnly` makes
// a difference in edit mode alone.
void TfvClient::SaveClient(bool applyOnly) {
  ApplyOnly = applyOnly;
  fvdb::Table& row = Row();
  // Pending typing goes into the row first.
  for (fvui::DbEdit* e : findChildren<fvui::DbEdit*>())
    if (ClientEditing(row) && e->isEnabled()) e->commit();
  // 1 - 4.
  if (F("Name1").asString().trimmed().isEmpty())
    Fail(QStringLiteral("General"), edName1, QStringLiteral("Filer's name line 1"));
  if (F("CorporateApplies").asBoolean() && F("CorporateName1").asString().trimmed().isEmpty())
    Fail(QStringLiteral("Corporate"), edCorporateName1, QStringLiteral("Corporate name line 1"));
  // The row takes the trimmed text: an edit showing " AB" is stored as "AB", the same form
  // edIDExit uses for the state-id rows.
  if (ClientEditing(row) && F("Id").asString() != IdText()) F("Id").setAsString(IdText());
  if (F("TelephoneForQuestions").asString().trimmed().isEmpty())
    Fail(QStringLiteral("Contacts"), edTelephoneForQuestions, QStringLiteral("Filer's Telephone"));
  const QString id = F("Id").asString();
  // 5.
  if (ClientEditing(row)) {
    if (Mode == ModeCopy && F("Password").asString().isEmpty() && !CopiedPassword.isEmpty())
      F("Password").setAsString(CopiedPassword);
    row.post();
  }
  // 6.
  auto moveList = [&] {
    if (!fvLocateClient || !fvLocateClient->Client.active()) return;
    fvdb::Table& list = fvLocateClient->Client;
    const QString index = list.indexName();
    // The lookup by id needs this index, and the list's own order is put back afterwards. The
    // refresh stands before the lookup so that a client just added through the other cursor can be
    // found.
    list.setIndexName(QStringLiteral("CLIENT"));
    list.refresh();
    list.findKey({id});
    list.setIndexName(index);
  };
  if (Mode == ModeEdit) {
    // The row has been posted and is back in browse, so Apply leaves the window open with nothing
    // pending. Authorized is kept, and a further edit does not ask for the password again.
    if (ApplyOnly) {
      if (fvLocateClient && fvLocateClient->Client.active()) fvLocateClient->Client.refresh();
      return;
    }
    CloseWith(QDialog::Accepted);
  } else if (Mode == ModeCopy) {
    if (!id.isEmpty()) moveList();
    CloseWith(QDialog::Accepted);
  } else {
    if (fvLocateClient && fvLocateClient->Client.active()) fvLocateClient->Client.refresh();
    if (Vexmo::ConfirmAddAnother(QStringLiteral("Client \"") + id + QStringLiteral("\""))) {
      // Starts the next client in the same window. The id edit may have been locked by a state id
      // of the client just saved, so it is enabled again, and the state-id filter is taken off
      // that client.
      Pages->setCurrentWidget(pgGeneral);
      edID->setEnabled(true);
      row.insert();
      edID->setFocus();
      FVDM->FilterCsid(QString());
    } else {
      moveList();
      CloseWith(QDialog::Accepted);
    }
  }
}

// Decides whether the window may close, and asks only when there are changes to lose. A row opened
// but not modified is cancelled without a question. On true the row is no longer in edit; on false
// it is left as it was, so the user can go on.
bool TfvClient::FormCloseQuery() {
  fvdb::Table& row = Row();
  if (ClientEditing(row) && !row.modified()) row.cancel();
  bool close = false;
  if (Mode == ModeNew || Mode == ModeCopy) {
    const QString id = IdText();
    // OK stays disabled without an id, so such a row could not have been saved; it is dropped
    // without asking, even if other fields were filled in.
    if (ClientEditing(row) && id.isEmpty()) row.cancel();
    if (!ClientEditing(row)) {
      close = true;
    } else if (Vexmo::ConfirmCancelChanges()) {
      row.cancel();
      // The state ids and (for a copy) the ALE members written under the typed id go too.
      RemoveRowsOf(id);
      close = true;
    }
    if (close) {
      try {
        // After a dropped insert the shared cursor is read again for its other users. A failure
        // here does not hold the window open.
        row.refresh();
      } catch (const std::exception&) {
      }
    }
  } else {
    if (!ClientEditing(row)) {
      close = true;
    } else if (Vexmo::ConfirmCancelChanges()) {
      row.cancel();
      close = true;
    }
  }
  return close;
}

// With closing_ set the decision has been made and the dialog just closes. Otherwise an exception
// in FormCloseQuery ends inside runGuarded, `close` stays false and the window remains open.
void TfvClient::reject() {
  if (closing_) {
    QDialog::reject();
    return;
  }
  bool close = false;
  fvui::runGuarded([&] { close = FormCloseQuery(); });
  if (close) {
    closing_ = true;
    QDialog::reject();
  }
}

void TfvClient::closeEvent(QCloseEvent* event) {
  if (closing_) {
    QDialog::closeEvent(event);
    return;
  }
  bool close = false;
  fvui::runGuarded([&] { close = FormCloseQuery(); });
  if (close) {
    // Set before the base handler, because QDialog::closeEvent calls reject(), which would
    // otherwise ask the same question a second time.
    closing_ = true;
    QDialog::closeEvent(event);
  } else {
    event->ignore();
  }
}

// ---------------------------------------------------------------- state ids

void TfvClient::StateChosen() {
  if (!bSaveState->isEnabled()) return;
  // Looked up by statement rather than by moving FVDM->Csid, so the grid keeps its current row
  // while the stored number is brought into the entry.
  const QVector<fvdb::Row> rows = FVDM->ZADOVeroDoreBase.select(
      QStringLiteral("SELECT StateID, StateIndicator FROM {CSID} WHERE ClientID = :id AND "
                     "State = :state"),
      {{QStringLiteral("id"), IdText()}, {QStringLiteral("state"), cbState->currentText()}});
  if (!rows.isEmpty()) {
    edStateId->setText(rows[0][0].toString());
    cbStateTax->setChecked(rows[0][1].toLongLong() != 0);
  }
}

// Adds or replaces one state id; client id and state form the key, so saving "NJ" twice changes a
// single row. The row is posted at once, even though a new client itself is not saved yet.
void TfvClient::bSaveStateClick() {
  const QString state = cbState->currentText();
  if (state.isEmpty()) Vexmo::ErrorAbortResFmt(1006, {QStringLiteral("State")});
  Authorized = AuthorizeEdit(Authorized);
  fvdb::Table& csid = FVDM->Csid;
  const QString id = IdText();
  // The destructor empties the combo and gives it the focus on every way out from here, exceptions
  // included. It is declared after AuthorizeEdit, so a refused password leaves the chosen state in
  // place.
  struct Empty {
    TfvClient* w;
    ~Empty() {
      w->cbState->setCurrentIndex(-1);
      w->cbState->setFocus();
    }
  } empty{this};
  try {
    if (!csid.active()) csid.open();
    const QString index = csid.indexName();
    csid.setIndexName(QStringLiteral("CSID"));
    // The values must stand in the order of the index's fields, client id first and then state.
    const bool found = csid.findKey({id, state});
    csid.setIndexName(index);  // the order changes only while browsing
    if (found) {
      csid.edit();
    } else {
      csid.insert();
    }
    csid.fieldByName("ClientID").setAsString(id);
    csid.fieldByName("State").setAsString(state);
    // Stored in capitals however it was typed: "123456789012f01" becomes "123456789012F01".
    csid.fieldByName("StateID").setAsString(edStateId->text().toUpper());
    csid.fieldByName("StateIndicator").setAsBoolean(cbStateTax->isChecked());
    csid.post();
    bSaveState->setEnabled(false);
    // A new client's id is fixed once it has a state id.
    if (Mode == ModeNew) edID->setEnabled(false);
  } catch (const fvui::SilentAbort&) {
    // A silent abort is passed on to the guarded slot without a message. Other errors are shown by
    // the next handler and end there, so the buttons are still updated after them.
    if (ClientEditing(csid)) csid.cancel();
    throw;
  } catch (const std::exception&) {
    if (ClientEditing(csid)) csid.cancel();
    fvui::handleCurrentException();
  }
  UpdateCsidButtons();
}

// Deletes the grid's current row, which need not be the state chosen in the combo. The Delete key
// reaches this through eventFilter without regard to the button, so the empty case is tested here
// as well.
void TfvClient::bDeleteStateClick() {
  fvdb::Table& csid = FVDM->Csid;
  if (!csid.active() || csid.isEmpty()) return;
  Authorized = AuthorizeEdit(Authorized);
  // "Confirm All Deletions" of the preferences, as the main window holds it.
  const bool ask = fvMain ? fvMain->Settings().ConfirmDeletes : true;
  if (!Vexmo::ConfirmDelete(csid.fieldByName("State").asString(), ask)) return;
  csid.deleteRecord();
  edStateId->clear();
  cbStateTax->setChecked(false);
  // The first state id of a new client locks its id; once the last one is deleted no row refers to
  // the id and it may be changed again.
  if (Mode == ModeNew) edID->setEnabled(csid.isEmpty());
  UpdateCsidButtons();
}

// Returns true for two events that it handles completely, a click on a forms picture or stock
// number and the Delete key in the grid. Focus events are only watched and passed on, so the
// controls still do their own focus handling.
bool TfvClient::eventFilter(QObject* watched, QEvent* event) {
  // The state-id edit explains the number of the states that have a form of their own.
  if (watched == edStateId && fvMain) {
    if (event->type() == QEvent::FocusIn) {
      for (const StateNotice& n : kStateNotices) {
        if (cbState->currentText() == QLatin1String(n.state))
          fvMain->ShowNotification(QString::fromLatin1(n.title), QString::fromLatin1(n.text));
      }
    } else if (event->type() == QEvent::FocusOut) {
      fvMain->ShowNotification(QString(), QString());
    }
  }
  // The ACA contact edits show their hint in the message pane on navy while focused.
  if (fvMain && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    if (auto* w = qobject_cast<QWidget*>(watched); w && AcaContactEdits.contains(w)) {
      if (event->type() == QEvent::FocusIn) {
        fvMain->ShowStatusText(fvui::longHint(fvui::hintOf(w)));
        fvMain->SetStatusColor(QColor(0, 0, 128));
      } else {
        fvMain->ClearStatusText();
      }
    }
  }
  // The state's "Tax" box: its caption red while it has the focus.
  if (watched == cbStateTax &&
      (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    QPalette p = cbStateTax->palette();
    p.setColor(QPalette::WindowText,
               event->type() == QEvent::FocusIn
                   ? QColor(Qt::red)
                   : QApplication::palette(cbStateTax).color(QPalette::WindowText));
    // Which of the two roles paints the caption depends on the style, so both get the same colour.
    // On leaving, that colour comes from the application's palette rather than a remembered value.
    p.setColor(QPalette::ButtonText, p.color(QPalette::WindowText));
    cbStateTax->setPalette(p);
  }
  // A layout picture or its stock number on the Customize page: the forms shop's page.
  if (event->type() == QEvent::MouseButtonRelease) {
    // Widgets are recognised by this property, not by pointer. The value 0 stands for the
    // pressure-seal stock, any other for the one-per-page stock; a widget without the property
    // gives an invalid value and is passed over.
    const QVariant layout = watched->property("fvStockOf");
    if (layout.isValid()) {
      const QLabel* stock = layout.toInt() == 0 ? lbPressureSealStock : lbOnePerPageStock;
      // An exception must not pass out of a Qt event handler, so the command runs guarded here, as
      // the slots do through fvui::guarded.
      fvui::runGuarded([this, stock] { OpenFormsShop(stock->text()); });
      return true;
    }
  }
  // The Delete key in the state-id grid deletes its row as "Delete" does.
  if (watched == CsidGrid && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
    // Reached without modifier keys only; Ctrl+Delete, for instance, goes on to the grid.
    fvui::runGuarded([this] { bDeleteStateClick(); });
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- field rules

void TfvClient::ForeignChanged() {
  // One edit serves two fields: for a foreign address it is bound to Street3, otherwise to City.
  // Neither field is cleared by the switch. The ST and Zip row is hidden when it does not apply,
  // while the foreign parts stay in view and are only disabled.
  const bool foreign = cbForeign->isChecked();
  wStateZip->setVisible(!foreign);
  wForeignParts->setEnabled(foreign);
  edCity->setDataField(foreign ? QStringLiteral("Street3") : QStringLiteral("City"));
  SetCityWidth(edCity, foreign);
  lbCity->setText(foreign ? QStringLiteral("(Enter a municipality or city above)")
                          : QStringLiteral("City"));
}

void TfvClient::CorporateForeignChanged() {
  // Works like ForeignChanged, but this page has no separate controls for province, postal code or
  // country. The whole foreign line goes into CorporateStreet3, as the label and tool tip say.
  const bool foreign = cbCorporateForeign->isChecked();
  wCorporateStateZip->setVisible(!foreign);
  SetCityWidth(edCorporateCity, foreign);
  edCorporateCity->setDataField(foreign ? QStringLiteral("CorporateStreet3")
                                        : QStringLiteral("CorporateCity"));
  edCorporateCity->setToolTip(
      foreign ? QStringLiteral("City or town, province or state, country, ZIP or foreign postal "
                               "code|")
              : QString());
  lbCorporateCity->setText(
      foreign ? QStringLiteral("City, province or state, country, ZIP or foreign postal code")
              : QStringLiteral("City"));
}

void TfvClient::TinTypeChanged() {
  // "N/A" means that there is no TIN, so one already entered is erased. This handler also runs
  // when the combo merely shows another row and from FormShow, so the field is written only while
  // the row is open; when browsing, only the edit is disabled.
  const bool none = cbTINType->currentText() == QStringLiteral("N/A");
  if (none && ClientEditing(Row()) && !F("TIN").asString().isEmpty())
    F("TIN").setAsString(QString());
  edTIN->setEnabled(!none);
}

// Keeps at most one filer type ticked. It reads the field, not the box, so the box must have
// written its value before this runs. Ticking T99KEPF sets T99KPSE and T99KTPP to false; removing
// a tick changes nothing else, so none at all is allowed.
void TfvClient::FilerTypeClicked(const QString& field) {
  if (!ClientEditing(Row()) || !F(field.toLatin1().constData()).asBoolean()) return;
  for (auto it = FilerTypes.cbegin(); it != FilerTypes.cend(); ++it)
    if (it.key() != field) F(it.key().toLatin1().constData()).setAsBoolean(false);
}

// Offers the general name and address as defaults for the corporate ones. It applies to inserted
// rows only, new or copied, so opening the page for an existing client changes nothing. Only blank
// fields are filled, which keeps what the user typed; a field emptied on purpose is filled again
// at the next visit.
void TfvClient::CorporatePageShow() {
  fvdb::Table& row = Row();
  if (row.state() != fvdb::DatasetState::Insert) return;
  auto take = [&](const char* corporate, const char* general) {
    if (F(corporate).asString().trimmed().isEmpty()) F(corporate).setValue(F(general).value());
  };
  // The two flags have no blank value to test, so they follow the name: they are copied only while
  // the corporate name is still blank. After that the user's own ticks stay.
  if (F("CorporateName1").asString().trimmed().isEmpty()) {
    F("CorporateName1").setValue(F("Name1").value());
    F("CorporateForeign").setValue(F("Foreign").value());
    F("CorporateTransferAgent").setValue(F("TransferAgent").value());
  }
  take("CorporateName2", "Name2");
  take("CorporateStreet1", "Street1");
  take("CorporateStreet2", "Street2");
  take("CorporateStreet3", "Street3");
  take("CorporateCity", "City");
  take("CorporateState", "State");
  take("CorporateZip", "Zip");
  take("CorporateZipExt", "ZipExt");
}

// Runs on every data change, so it reads fields and sets controls but writes no field, which would
// bring on further changes.
void TfvClient::UpdateFieldRules() {
  const fvdb::Table& row = Row();
  // An open but empty table has no row to read, unless one is being inserted. text() then gives
  // blanks, so the controls are emptied rather than filled from nothing.
  const bool shown = row.active() && (ClientEditing(row) || !row.isEmpty());
  auto text = [&](const char* field) { return shown ? F(field).asString() : QString(); };
  // " A&gent Information ": "Does not apply" leaves no agent EIN to enter.
  const bool agent = text("MMREFAgentIndicator") != QLatin1String("?");
  // Only the code "?" disables these edits; a blank indicator leaves them enabled.
  for (fvui::DbEdit* e : AgentEINs) e->setEnabled(agent);
  cbTransferAgent->setEnabled(!text("Name2").trimmed().isEmpty());
  cbCorporateTransferAgent->setEnabled(!text("CorporateName2").trimmed().isEmpty());
  const bool suppressDashes = fvMain && fvMain->Settings().SuppressDashes;
  lbCorporateTIN->setText(shown ? Vexmo::FormatTIN(text("TINType"), text("TIN"), suppressDashes)
                                : QString());
  const QString name = text("Name1");
  lbName->setText(name);
  fvui::setHint(lbName, name + QLatin1Char('|'));
  const QString sourceId = text("SourceId").trimmed();
  lbSourceId->setText(sourceId);
  fvui::setHint(lbSourceId, sourceId.isEmpty()
                                ? QString()
                                : QStringLiteral("Filer was copied from Client ID \"") + sourceId +
                                      QStringLiteral("\"|"));
}

void TfvClient::ClearTransferAgentIfNoName2(const fvui::DbEdit* name2, const char* agentField) {
  if (!ClientEditing(Row())) return;
  // The edit's text: leaving name line 2 itself runs this before the edit writes its field.
  if (name2->text().trimmed().isEmpty() && F(agentField).asBoolean())
    F(agentField).setAsBoolean(false);
}
