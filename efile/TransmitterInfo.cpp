// The transmitter / submitter window (see TransmitterInfo.h).
#include "efile/TransmitterInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "efile/Form4419Options.h"
#include "efile/MagBase.h"
#include "platform/db/Table.h"
#include "platform/report/Prompts.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ContextHelp.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"

namespace {

const QString kPhoneHint = QStringLiteral("Telephone + extension (unformatted)");
const QString kUserIdHint = QStringLiteral("Must be the same as that used on the IRS FIRE System|");
const QString kTestNotice = QStringLiteral("Enter the values to use when testing with IRS FIRE");
const QString kFireCaption = QStringLiteral(" &IRS FIRE Login Information ");
// The window's help topics: its transmitter and submitter pages, the integrated browser's page.
constexpr int kTransmitterPageHelp = 772;
constexpr int kSubmitterPageHelp = 774;
constexpr int kBrowserPageHelp = 3360;

// Null until the data module exists. The result may also be a closed table, so callers test for
// null first and then active() before they read or edit the row.
fvdb::Table* TransmitterTable() { return FVDM ? &FVDM->Transmitter : nullptr; }

// Insert counts as well as Edit: an empty table gets its first row through append(), and that row
// has to be posted or cancelled like one being changed.
bool Editing(const fvdb::Table& t) {
  return t.state() == fvdb::DatasetState::Edit || t.state() == fvdb::DatasetState::Insert;
}

// A field the table lacks reads as an empty text, so a caller cannot tell a missing column from a
// blank value.
QString FieldText(const fvdb::Table& t, const QString& field) {
  const fvdb::Field* f = t.findField(field);
  return f ? f->asString() : QString();
}

// The row in edit state (an empty table gets its row).
void EditRow(fvdb::Table& t) {
  // A row already being edited is left as it is, so callers may use this without knowing whether
  // the user has begun typing. Nothing is posted here; the caller or a later Apply does that.
  if (Editing(t)) return;
  if (t.isEmpty())
    t.append();
  else
    t.edit();
}

// Closes the prior-year table first, then whatever else is open on its database, then the
// connection. Errors are swallowed because this also runs on the failure paths of the roll
// forward, where a second exception would hide the one being reported. Calling it with nothing
// open does nothing.
void DisconnectPriorYear(TFVDM& dm) {
  try {
    if (dm.RollForwardTable.active()) dm.RollForwardTable.close();
    if (dm.ABSPYearDataBase.isConnected()) {
      fvdb::closeDatasets(dm.ABSPYearDataBase);
      dm.ABSPYearDataBase.disconnect();
    }
  } catch (const std::exception&) {
  }
}

// A caption whose click (or mnemonic) puts the focus in its edit.
class TCaptionLabel : public QLabel {
 public:
  // The buddy gives the caption its mnemonic: QLabel moves the focus there for the letter after
  // the ampersand. A mouse click does not do that by itself, hence the handler below.
  TCaptionLabel(const QString& text, QWidget* buddy, QWidget* parent) : QLabel(text, parent) {
    setBuddy(buddy);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    QLabel::mousePressEvent(event);
    // A disabled edit is passed over, as with the fill-in password edits while the default browser
    // is chosen.
    if (buddy() && buddy()->isEnabled()) buddy()->setFocus(Qt::MouseFocusReason);
  }
};

QLabel* Caption(const QString& text, QWidget* buddy, QWidget* parent) {
  return new TCaptionLabel(text, buddy, parent);
}

// An edit sized for `chars` characters (a state, a ZIP code): it keeps that width.
void FitChars(QLineEdit* e, int chars) {
  // Measured with the letter W, a wide one, plus 16 pixels of room around the text. For a state
  // this is the width of "WW" plus 16. Setting the minimum and the maximum to the same value fixes
  // the width in the layout.
  const int width = e->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('W'))) + 16;
  e->setMinimumWidth(width);
  e->setMaximumWidth(width);
}

// The lines of an address group, each led by its label: the name and street lines one to a
// row across the group, then the city, the state and the ZIP code on one row.
void AddressRows(QGridLayout* g, QWidget* group,
                 std::initializer_list<std::pair<const char*, QLineEdit*>> lines, QLineEdit* city,
                 QLineEdit* state, QLineEdit* zip) {
  // The grid has six columns: three pairs of caption and edit. A name or street edit spans columns
  // 1 to 5, and the last row uses all three pairs. With three lines, as every caller here passes,
  // they take rows 0 to 2 and the city row is row 3; a caller adding more widgets to the grid must
  // start at row 4.
  int row = 0;
  for (auto [caption, edit] : lines) {
    g->addWidget(Caption(QString::fromLatin1(caption), edit, group), row, 0);
    g->addWidget(edit, row++, 1, 1, 5);
  }
  FitChars(state, 2);
  FitChars(zip, 10);
  g->addWidget(Caption(QStringLiteral("City:"), city, group), row, 0);
  g->addWidget(city, row, 1);
  g->addWidget(Caption(QStringLiteral("State:"), state, group), row, 2);
  g->addWidget(state, row, 3);
  g->addWidget(Caption(QStringLiteral("ZIP code:"), zip, group), row, 4);
  g->addWidget(zip, row, 5);
  // Column 1 takes the spare width, so the city grows with the window while the state and ZIP code
  // keep theirs.
  g->setColumnStretch(1, 1);
}

}  // namespace

// The row's columns that hold site logins. The move out of the row, LoadSecrets and StoreSecrets
// all walk this list, so a login column missing here would stay in the row and never be loaded or
// stored. The test names must be the production names with a "T" in front, since FireField builds
// them that way. The fill-in password FPSWD is not listed: it stays in the row, as a digest.
const QStringList& TransmitterSecretFields() {
  static const QStringList fields = {QStringLiteral("TPSWD"), QStringLiteral("TPIN"),
                                     QStringLiteral("TTPSWD"), QStringLiteral("TTPIN"),
                                     QStringLiteral("SPSWD")};
  return fields;
}

// Returns true when the row was changed, false when the table is closed or empty or there is
// nothing to move. Values are collected first, then stored, then blanked in the row; if a store
// throws, the row has not been touched yet.
bool MoveTransmitterSecretsOut(TCredentialStore& store) {
  fvdb::Table* t = TransmitterTable();
  if (!t || !t->active() || t->isEmpty()) return false;
  // A fill-in password found in the clear is kept as its digest from now on.
  const QString fillIn = FieldText(*t, QStringLiteral("FPSWD")).trimmed();
  // A value that already is a digest must be left alone: digesting it again would make the
  // recorded password impossible to match.
  const bool clearFillIn = !fillIn.isEmpty() && !IsFillInDigest(fillIn);
  QMap<QString, QString> found;
  for (const QString& name : TransmitterSecretFields())
    if (!FieldText(*t, name).trimmed().isEmpty()) found.insert(name, FieldText(*t, name).trimmed());
  if (found.isEmpty() && !clearFillIn) return false;
  // The file first: a value leaves the row only once it is kept elsewhere.
  for (auto it = found.cbegin(); it != found.cend(); ++it) store.Store(it.key(), it.value());
  // A row the caller was already editing stays in edit, and the caller must post it. Otherwise the
  // edit is opened and posted here, so the blanked logins are saved at once.
  const bool wasEditing = Editing(*t);
  if (!wasEditing) t->edit();
  for (auto it = found.cbegin(); it != found.cend(); ++it)
    t->fieldByName(it.key()).setAsString(QString());
  // Upper case before the digest, because the submit button upper-cases what is typed before it
  // compares. Without it a stored "abc" would no longer match once converted.
  if (clearFillIn)
    t->fieldByName(QStringLiteral("FPSWD")).setAsString(FillInDigest(fillIn.toUpper()));
  if (!wasEditing) t->post();
  return true;
}

// --- construction ---------------------------------------------------------------------------

TfmTransmitterInformation::TfmTransmitterInformation(QWidget* parent,
                                                     const QString& credentialFolder)
    : QDialog(parent), credentials_(credentialFolder) {
  setObjectName(QStringLiteral("fmTransmitterInformation"));
  setWindowTitle(QStringLiteral("Transmitter / Submitter Information"));
  // The window reads its row afresh: an edit left open elsewhere is cancelled and the table closed
  // and opened again. A failure is swallowed so that the window still appears, and the table state
  // label then shows what state the table is in.
  if (FVDM) {
    source_ = FVDM->TransmitterDS;
    fvdb::Table& t = FVDM->Transmitter;
    try {
      if (t.active()) {
        if (Editing(t)) t.cancel();
        t.close();
      }
      t.open();
      t.first();
    } catch (const std::exception&) {
    }
  }

  auto* layout = new QVBoxLayout(this);
  pcPages = new QTabWidget(this);
  auto* transmitterPage = new QWidget(pcPages);
  auto* submitterPage = new QWidget(pcPages);
  auto* browserPage = new QWidget(pcPages);
  BuildTransmitterPage(transmitterPage);
  BuildSubmitterPage(submitterPage);
  BuildBrowserPage(browserPage);
  // The order of the tabs is relied on elsewhere by index: 0 transmitter, 1 submitter, 2 browser.
  // Help, the start page in showEvent and the hint handler below all have to change if a tab is
  // added or moved.
  pcPages->addTab(transmitterPage, QStringLiteral("Transmitter (IRS)"));
  pcPages->addTab(submitterPage, QStringLiteral("Submitter (SSA)"));
  pcPages->addTab(browserPage, QStringLiteral("Integrated Browser"));
  layout->addWidget(pcPages);
  // The topics of F1 and Help: the page's, the integrated browser's on its page.
  setProperty("HelpContext", kBrowserPageHelp);
  transmitterPage->setProperty("HelpContext", kTransmitterPageHelp);
  submitterPage->setProperty("HelpContext", kSubmitterPageHelp);
  fvui::FollowPageTopics(this, pcPages);

  auto* buttons = new QHBoxLayout;
  lbTableState = new QLabel(this);
  lbTableState->setObjectName(QStringLiteral("lbTableState"));
  bPrior = new QPushButton(QStringLiteral("<"), this);
  bNext = new QPushButton(QStringLiteral(">"), this);
  bRollForward = new QPushButton(QStringLiteral("&Roll Forward"), this);
  fvui::setHint(bRollForward,
                QStringLiteral("Roll forward prior year transmitter and submitter information|"));
  bOK = new QPushButton(QStringLiteral("OK"), this);
  bCancel = new QPushButton(QStringLiteral("Cancel"), this);
  bApply = new QPushButton(QStringLiteral("&Apply"), this);
  bHelp = new QPushButton(QStringLiteral("&Help"), this);
  buttons->addWidget(lbTableState);
  buttons->addWidget(bPrior);
  buttons->addWidget(bNext);
  buttons->addWidget(bRollForward);
  buttons->addStretch(1);
  for (QPushButton* b : {bOK, bCancel, bApply, bHelp}) buttons->addWidget(b);
  layout->addLayout(buttons);
  // With auto-default off, Enter on the dialog goes to OK even when one of these buttons was the
  // last to have the focus.
  for (QPushButton* b : {bPrior, bNext, bRollForward, bCancel, bApply, bHelp})
    b->setAutoDefault(false);
  bOK->setDefault(true);

  connect(bOK, &QPushButton::clicked, this, fvui::guarded([this] { bOKClick(); }));
  connect(bCancel, &QPushButton::clicked, this, [this] { close(); });
  connect(bApply, &QPushButton::clicked, this, fvui::guarded([this] { bApplyClick(); }));
  connect(bRollForward, &QPushButton::clicked, this,
          fvui::guarded([this] { bRollForwardClick(); }));
  connect(bHelp, &QPushButton::clicked, this, fvui::guarded([this] { HelpClick(); }));
  // The index is held within the tabs, so neither button can step outside them: on page 0 "<"
  // gives max(0, -1) = 0, and on the last page ">" gives min(2, 3) = 2.
  connect(bPrior, &QPushButton::clicked, this,
          [this] { pcPages->setCurrentIndex(qMax(0, pcPages->currentIndex() - 1)); });
  connect(bNext, &QPushButton::clicked, this, [this] {
    pcPages->setCurrentIndex(qMin(pcPages->count() - 1, pcPages->currentIndex() + 1));
  });
  connect(pcPages, &QTabWidget::currentChanged, this, [this](int index) {
    bPrior->setEnabled(index > 0);
    bNext->setEnabled(index < pcPages->count() - 1);
    if (index == 2) {
      // The browser page: the password and PIN edits carry the user id's hint.
      for (QWidget* w : {static_cast<QWidget*>(edFirePassword), static_cast<QWidget*>(edFirePin)})
        fvui::setHint(w, kUserIdHint);
    }
  });
  // The tabs were added before the handler above was connected, so no change of page has been
  // signalled for the first one; its "<" is disabled by hand.
  bPrior->setEnabled(false);

  // The table's state changes enable "&Apply"; the previous handler is kept and put back.
  if (source_) {
    // The data source has a single handler slot, so the new handler calls the old one first and
    // then refreshes the buttons. Dropping that call would silence whoever installed the earlier
    // one for as long as this window lives.
    previousStateHandler_ = source_->onStateChange;
    source_->onStateChange = [this](fvui::DataSource& s) {
      if (previousStateHandler_) previousStateHandler_(s);
      UpdateButtons();
    };
    connect(source_, &fvui::DataSource::dataChanged, this, [this] { UpdateButtons(); });
  }
  // The copy button lies inside the company group, so clicking it keeps it visible: the focus
  // moves to a child of the same group. When the application loses the focus `now` is null and the
  // button hides.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    bCopyAddress->setVisible(now && gbCompany->isAncestorOf(now));
  });

  // A login left in the row (a row rolled forward or restored) moves into the credential file.
  try {
    // This has to come before LoadSecrets, which reads from the credential file alone: a login
    // still in the row would otherwise show as blank. A failure does not stop the window from
    // opening, and the value is then left for a later attempt.
    MoveTransmitterSecretsOut(credentials_);
  } catch (const std::exception&) {
  }
  LoadSecrets();
  // Starts on the production login and fills the password and PIN edits from the logins just
  // loaded.
  SetIrsTest(false);
  UpdateBrowserChoice();
  UpdateSubmitTabStop();
  UpdateButtons();
}

// The child widgets are deleted later, by the base class destructor, when this class's members are
// already gone. Connections and filters that lead back into this window are therefore taken off
// here, while the members still exist.
TfmTransmitterInformation::~TfmTransmitterInformation() {
  disconnect(qApp, nullptr, this, nullptr);
  // The data source belongs to the data module, not to the window. Without this its handler would
  // go on calling a lambda that holds a pointer to a destroyed window.
  if (source_) source_->onStateChange = previousStateHandler_;
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->removeEventFilter(this);
}

// Makes an edit bound to one column of the transmitter row and watched by eventFilter.
// `capitalise` picks the capitalising kind and `upper` forces upper case. The object name is "ed"
// plus the column, "edTIN" for TIN. The edit is created on the dialog and moves to its page or
// group when a layout there takes it.
fvui::DbEdit* TfmTransmitterInformation::Edit(const QString& field, bool capitalise, bool upper) {
  fvui::DbEdit* e = nullptr;
  if (capitalise) {
    auto* cap = new fvui::DbCapEdit(this);
    cap->setCapitalizeFirst(fvMain ? fvMain->Settings().CapitalizeFirst : true);
    e = cap;
  } else {
    e = new fvui::DbEdit(this);
  }
  e->setObjectName(QStringLiteral("ed") + field);
  if (upper) e->setCharCase(fvui::CharCase::Upper);
  e->setAutoSelect(fvMain ? fvMain->Settings().AutoSelect : true);
  e->bind(source_, field);
  e->installEventFilter(this);
  return e;
}

void TfmTransmitterInformation::BuildTransmitterPage(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  edTIN = Edit(QStringLiteral("TIN"));
  edTIN->setPicture(QStringLiteral("*9{#}"));
  edTCC = Edit(QStringLiteral("TCC"), false, true);
  cbForeign = new fvui::DbCheckBox(QStringLiteral("&Foreign"), page);
  cbForeign->setObjectName(QStringLiteral("cbForeign"));
  cbForeign->bind(source_, QStringLiteral("ForeignEntity"));
  bPrint4419 = new QToolButton(page);
  bPrint4419->setObjectName(QStringLiteral("bPrint4419"));
  bPrint4419->setText(QStringLiteral("4419"));
  bPrint4419->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
  fvui::setHint(bPrint4419, QStringLiteral("Need a TCC?~Click here to complete Form 4419|"));
  top->addWidget(Caption(QStringLiteral("T&IN:"), edTIN, page));
  top->addWidget(edTIN);
  top->addWidget(Caption(QStringLiteral("&TCC:"), edTCC, page));
  top->addWidget(edTCC);
  top->addWidget(bPrint4419);
  top->addWidget(cbForeign);
  auto* irsSite = new QToolButton(page);
  irsSite->setObjectName(QStringLiteral("bIrsSite"));
  irsSite->setText(QStringLiteral("IRS.gov"));
  auto* efileSite = new QToolButton(page);
  efileSite->setObjectName(QStringLiteral("bIrsEfile"));
  efileSite->setText(QStringLiteral("e-file"));
  fvui::setHint(efileSite,
                QStringLiteral("Vexmo is an approved IRS e-file for business provider|"));
  top->addStretch(1);
  top->addWidget(irsSite);
  top->addWidget(efileSite);
  v->addLayout(top);
  auto* hints = new QHBoxLayout;
  lbTccHint1 = new QLabel(QStringLiteral("Do you need a TCC?"), page);
  lbTccHint2 = new QLabel(QStringLiteral("Click on the printer to"), page);
  lbTccHint3 = new QLabel(QStringLiteral("apply for one today!"), page);
  for (QLabel* l : {lbTccHint1, lbTccHint2, lbTccHint3}) {
    // Shown while the TCC has the cursor; their room is kept, so the page does not move.
    QSizePolicy keep = l->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    l->setSizePolicy(keep);
    l->hide();
    hints->addWidget(l);
  }
  hints->addStretch(1);
  v->addLayout(hints);

  auto* gbName =
      new QGroupBox(QStringLiteral(" &Name, street address, city, state, and ZIP code "), page);
  auto* ng = new QGridLayout(gbName);
  edName1 = Edit(QStringLiteral("Name1"), true);
  edName2 = Edit(QStringLiteral("Name2"), true);
  edAddress = Edit(QStringLiteral("Address"), true);
  edCity = Edit(QStringLiteral("City"), true);
  edState = Edit(QStringLiteral("State"), false, true);
  edZip = Edit(QStringLiteral("Zip"));
  // Five digits and optionally four more, with no dash: 12345 or 123456789. The same picture
  // serves the company and submitter ZIP codes.
  edZip->setPicture(QStringLiteral("*5{#}[*4{#}]"));
  AddressRows(ng, gbName,
              {{"Name:", edName1}, {"Name (line 2):", edName2}, {"Street address:", edAddress}},
              edCity, edState, edZip);
  v->addWidget(gbName);

  gbCompany = new QGroupBox(
      QStringLiteral(" &Company associated with problem media or electronic files "), page);
  gbCompany->setObjectName(QStringLiteral("gbCompany"));
  auto* cg = new QGridLayout(gbCompany);
  edCompanyName1 = Edit(QStringLiteral("CompanyName1"), true);
  edCompanyName2 = Edit(QStringLiteral("CompanyName2"), true);
  edCompanyAddress = Edit(QStringLiteral("CompanyAddress"), true);
  edCompanyCity = Edit(QStringLiteral("CompanyCity"), true);
  edCompanyState = Edit(QStringLiteral("CompanyState"), false, true);
  edCompanyZip = Edit(QStringLiteral("CompanyZip"));
  edCompanyZip->setPicture(QStringLiteral("*5{#}[*4{#}]"));
  bCopyAddress = new QPushButton(QStringLiteral("Co&py name and address above"), gbCompany);
  bCopyAddress->setObjectName(QStringLiteral("bCopyAddress"));
  bCopyAddress->setAutoDefault(false);
  bCopyAddress->hide();
  AddressRows(cg, gbCompany,
              {{"Name:", edCompanyName1},
               {"Name (line 2):", edCompanyName2},
               {"Street address:", edCompanyAddress}},
              edCompanyCity, edCompanyState, edCompanyZip);
  // Shown only while the group has the focus; its room is kept, so nothing moves when it shows.
  QSizePolicy keep = bCopyAddress->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  bCopyAddress->setSizePolicy(keep);
  // Row 4 is the first free one: the three lines above used rows 0 to 2 and the city line row 3.
  // Another address line in the call would push the city line into this row.
  cg->addWidget(bCopyAddress, 4, 1, 1, 5, Qt::AlignLeft);
  v->addWidget(gbCompany);

  auto* gbContact = new QGroupBox(
      QStringLiteral(" C&ontact name, 10-digit telephone with extension, and e-mail "), page);
  auto* kg = new QGridLayout(gbContact);
  edContactName = Edit(QStringLiteral("ContactName"), true);
  edContactTelephone = Edit(QStringLiteral("ContactTelephone"));
  // Ten digits for the number and optionally five for the extension, with nothing between them,
  // which is what the status bar hint asks for.
  edContactTelephone->setPicture(QStringLiteral("*10{#}[*5{#}]"));
  edContactEmail = Edit(QStringLiteral("ContactEmail"));
  kg->addWidget(Caption(QStringLiteral("Name:"), edContactName, gbContact), 0, 0);
  kg->addWidget(edContactName, 0, 1);
  kg->addWidget(Caption(QStringLiteral("Telephone:"), edContactTelephone, gbContact), 0, 2);
  kg->addWidget(edContactTelephone, 0, 3);
  kg->addWidget(Caption(QStringLiteral("E-mail:"), edContactEmail, gbContact), 1, 0);
  kg->addWidget(edContactEmail, 1, 1, 1, 3);
  kg->setColumnStretch(1, 1);
  v->addWidget(gbContact);
  v->addStretch(1);

  // The group captions' mnemonics focus their first edit.
  connect(bCopyAddress, &QPushButton::clicked, this,
          fvui::guarded([this] { bCopyAddressClick(); }));
  connect(bPrint4419, &QToolButton::clicked, this, fvui::guarded([this] { bPrint4419Click(); }));
  connect(irsSite, &QToolButton::clicked, this, fvui::guarded([this] {
            OpenSetting(QStringLiteral("IRSWebSite"), QStringLiteral("https://www.irs.gov"));
          }));
  connect(efileSite, &QToolButton::clicked, this, fvui::guarded([this] {
            OpenSetting(QStringLiteral("IRSEfileWebSite"),
                        QStringLiteral("https://www.irs.gov/e-file-providers"));
          }));
}

void TfmTransmitterInformation::BuildSubmitterPage(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  edEIN = Edit(QStringLiteral("EIN"));
  edEIN->setPicture(QStringLiteral("*9{#}"));
  edPIN = Edit(QStringLiteral("PIN"), false, true);
  top->addWidget(Caption(QStringLiteral("E&IN:"), edEIN, page));
  top->addWidget(edEIN);
  top->addWidget(Caption(QStringLiteral("&User Id:"), edPIN, page));
  top->addWidget(edPIN);
  top->addStretch(1);
  lbFilingInstructions = new QLabel(QStringLiteral("Filing Instructions"), page);
  lbFilingInstructions->setObjectName(QStringLiteral("lbFilingInstructions"));
  lbFilingInstructions->setCursor(Qt::PointingHandCursor);
  lbFilingInstructions->installEventFilter(this);
  lbApply = new QLabel(QStringLiteral("Apply"), page);
  lbApply->setObjectName(QStringLiteral("lbApply"));
  lbApply->setCursor(Qt::PointingHandCursor);
  fvui::setHint(lbApply, QStringLiteral("Need a User Id?~Click here to register online|"));
  lbApply->installEventFilter(this);
  top->addWidget(lbFilingInstructions);
  top->addWidget(lbApply);
  v->addLayout(top);

  auto* gbName = new QGroupBox(
      QStringLiteral(" Submitter's &name, street address, city, state, and ZIP code "), page);
  auto* ng = new QGridLayout(gbName);
  edSubmitterName = Edit(QStringLiteral("SubmitterName"), true);
  edSubmitterName->setMaxLength(51);
  edSubmitterDeliveryAddress = Edit(QStringLiteral("SubmitterDeliveryAddress"), true);
  edSubmitterLocationAddress = Edit(QStringLiteral("SubmitterLocationAddress"), true);
  edSubmitterLocationAddress->setMaxLength(21);
  edSubmitterCity = Edit(QStringLiteral("SubmitterCity"), true);
  edSubmitterState = Edit(QStringLiteral("SubmitterState"), false, true);
  edSubmitterZip = Edit(QStringLiteral("SubmitterZip"));
  edSubmitterZip->setPicture(QStringLiteral("*5{#}[*4{#}]"));
  AddressRows(ng, gbName,
              {{"Name:", edSubmitterName},
               {"Delivery address:", edSubmitterDeliveryAddress},
               {"Location address:", edSubmitterLocationAddress}},
              edSubmitterCity, edSubmitterState, edSubmitterZip);
  v->addWidget(gbName);

  auto* gbContact = new QGroupBox(
      QStringLiteral(" P&erson associated with problem media or electronic files "), page);
  auto* kg = new QGridLayout(gbContact);
  edSubmitterContact = Edit(QStringLiteral("SubmitterContact"), true);
  edSubmitterTelephone = Edit(QStringLiteral("SubmitterTelephone"));
  edSubmitterTelephone->setPicture(QStringLiteral("*10{#}[*5{#}]"));
  edSubmitterFax = Edit(QStringLiteral("SubmitterFax"));
  edSubmitterFax->setPicture(QStringLiteral("*10{#}"));
  edSubmitterEmail = Edit(QStringLiteral("SubmitterEmail"));
  kg->addWidget(Caption(QStringLiteral("Name:"), edSubmitterContact, gbContact), 0, 0);
  kg->addWidget(edSubmitterContact, 0, 1);
  kg->addWidget(Caption(QStringLiteral("Telephone:"), edSubmitterTelephone, gbContact), 0, 2);
  kg->addWidget(edSubmitterTelephone, 0, 3);
  kg->addWidget(Caption(QStringLiteral("E-mail:"), edSubmitterEmail, gbContact), 1, 0);
  kg->addWidget(edSubmitterEmail, 1, 1);
  kg->addWidget(Caption(QStringLiteral("Fax:"), edSubmitterFax, gbContact), 1, 2);
  kg->addWidget(edSubmitterFax, 1, 3);
  kg->setColumnStretch(1, 1);
  v->addWidget(gbContact);

  auto* codes = new QHBoxLayout;
  rgPreparerCode = new fvui::DbRadioGroup(QStringLiteral(" Preparer &code "), page);
  rgPreparerCode->setObjectName(QStringLiteral("rgPreparerCode"));
  // The two lists go together by position: the first holds the captions, the second the codes, so
  // "Self-Prepared" stands for "L". Reordering one without the other would give existing rows the
  // wrong caption.
  rgPreparerCode->setItems(
      {QStringLiteral("Accounting Firm"), QStringLiteral("Self-Prepared"),
       QStringLiteral("Service Bureau"), QStringLiteral("Parent Company"), QStringLiteral("Other")},
      {QStringLiteral("A"), QStringLiteral("L"), QStringLiteral("S"), QStringLiteral("P"),
       QStringLiteral("O")});
  rgPreparerCode->bind(source_, QStringLiteral("PreparerCode"));
  rgPreparerCode->setEnabled(false);  // shown, not edited here
  rgPreferredMethod =
      new fvui::DbRadioGroup(QStringLiteral(" Preferred &method of notification "), page);
  rgPreferredMethod->setObjectName(QStringLiteral("rgPreferredMethod"));
  rgPreferredMethod->setItems({QStringLiteral("Internet E-Mail"), QStringLiteral("Postal Service")},
                              {QStringLiteral("1"), QStringLiteral("2")});
  rgPreferredMethod->bind(source_, QStringLiteral("PreferredMethod"));
  rgPreferredMethod->setEnabled(false);
  codes->addWidget(rgPreparerCode);
  codes->addWidget(rgPreferredMethod);
  v->addLayout(codes);
  v->addStretch(1);
}

void TfmTransmitterInformation::BuildBrowserPage(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  gbFire = new QGroupBox(kFireCaption, page);
  gbFire->setObjectName(QStringLiteral("gbFire"));
  auto* fg = new QGridLayout(gbFire);
  edFireUserId = Edit(QStringLiteral("TUID"));
  // Edit named it after the column, but this edit changes column with the test switch, TUID or
  // TTUID, so it gets a name that fits both.
  edFireUserId->setObjectName(QStringLiteral("edFireUserId"));
  fvui::setHint(edFireUserId, kUserIdHint);
  // A plain edit rather than one from Edit, as are the PIN and the BSO password. Code that commits
  // the focused DbEdit passes over them; their text travels through secrets_ and StoreSecrets
  // instead.
  edFirePassword = new QLineEdit(gbFire);
  edFirePassword->setObjectName(QStringLiteral("edFirePassword"));
  edFirePin = new QLineEdit(gbFire);
  edFirePin->setObjectName(QStringLiteral("edFirePin"));
  cbIrsTest = new QCheckBox(QStringLiteral("IRS TEST"), gbFire);
  cbIrsTest->setObjectName(QStringLiteral("cbIrsTest"));
  lbIrsTestNotice = new QLabel(gbFire);
  lbIrsTestNotice->setObjectName(QStringLiteral("lbIrsTestNotice"));
  lbCaseSensitive = new QLabel(gbFire);
  fg->addWidget(lbIrsTestNotice, 0, 0, 1, 3);
  fg->addWidget(Caption(QStringLiteral("User Id:"), edFireUserId, gbFire), 1, 0);
  fg->addWidget(edFireUserId, 1, 1);
  fg->addWidget(cbIrsTest, 1, 2);
  fg->addWidget(Caption(QStringLiteral("Password:"), edFirePassword, gbFire), 2, 0);
  fg->addWidget(edFirePassword, 2, 1);
  fg->addWidget(lbCaseSensitive, 2, 2);
  fg->addWidget(Caption(QStringLiteral("PIN: "), edFirePin, gbFire), 3, 0);
  fg->addWidget(edFirePin, 3, 1);
  v->addWidget(gbFire);

  auto* gbBso = new QGroupBox(QStringLiteral(" &SSA BSO Login Information "), page);
  auto* bg = new QGridLayout(gbBso);
  lbBsoUserId = new QLabel(gbBso);
  lbBsoUserId->setObjectName(QStringLiteral("lbBsoUserId"));
  edBsoPassword = new QLineEdit(gbBso);
  edBsoPassword->setObjectName(QStringLiteral("edBsoPassword"));
  bg->addWidget(new QLabel(QStringLiteral("User Id:"), gbBso), 0, 0);
  bg->addWidget(lbBsoUserId, 0, 1);
  bg->addWidget(Caption(QStringLiteral("Password:"), edBsoPassword, gbBso), 1, 0);
  bg->addWidget(edBsoPassword, 1, 1);
  v->addWidget(gbBso);

  auto* gbBrowser = new QGroupBox(
      QStringLiteral(" &When connecting to IRS FIRE or SSA Business Services Online (BSO) "), page);
  auto* rg = new QVBoxLayout(gbBrowser);
  rbIntegrated = new QRadioButton(QStringLiteral("Use Formvale's integrated browser"), gbBrowser);
  rbIntegrated->setObjectName(QStringLiteral("rbIntegrated"));
  rbDefaultBrowser =
      new QRadioButton(QStringLiteral("Use my computer's default web browser"), gbBrowser);
  rbDefaultBrowser->setObjectName(QStringLiteral("rbDefaultBrowser"));
  rg->addWidget(rbIntegrated);
  rg->addWidget(rbDefaultBrowser);
  v->addWidget(gbBrowser);

  gbFillIn = new QGroupBox(QStringLiteral(" &Fill-in Security "), page);
  gbFillIn->setObjectName(QStringLiteral("gbFillIn"));
  auto* sg = new QGridLayout(gbFillIn);
  edCurrentPassword = new QLineEdit(gbFillIn);
  edCurrentPassword->setObjectName(QStringLiteral("edCurrentPassword"));
  edNewPassword = new QLineEdit(gbFillIn);
  edNewPassword->setObjectName(QStringLiteral("edNewPassword"));
  edVerifyPassword = new QLineEdit(gbFillIn);
  edVerifyPassword->setObjectName(QStringLiteral("edVerifyPassword"));
  bSubmitPassword = new QPushButton(QStringLiteral("Submit Password"), gbFillIn);
  bSubmitPassword->setObjectName(QStringLiteral("bSubmitPassword"));
  bSubmitPassword->setAutoDefault(false);
  int row = 0;
  for (auto [caption, edit] : {std::pair{"Current Password:", edCurrentPassword},
                               {"New Password:", edNewPassword},
                               {"Verify Password:", edVerifyPassword}}) {
    edit->setMaxLength(20);
    edit->setEchoMode(QLineEdit::Password);
    sg->addWidget(Caption(QString::fromLatin1(caption), edit, gbFillIn), row, 0);
    sg->addWidget(edit, row++, 1);
    // Typing here does not count as a change of the window: Apply and OK ignore these three edits,
    // and closing drops their text without asking. Nothing is recorded until the submit button is
    // pressed.
    connect(edit, &QLineEdit::textChanged, this, [this] { UpdateSubmitTabStop(); });
  }
  sg->addWidget(bSubmitPassword, row++, 1);
  auto* note = new QLabel(
      QStringLiteral("If a password is specified, it will be required by the Fill-in feature of "
                     "the integrated browser."),
      gbFillIn);
  note->setWordWrap(true);
  sg->addWidget(note, row, 0, 1, 2);
  v->addWidget(gbFillIn);
  v->addStretch(1);

  // The site logins: masked, never bound to the row.
  const std::pair<QLineEdit*, int> secrets[] = {
      {edFirePassword, 20}, {edFirePin, 20}, {edBsoPassword, 20}};
  for (auto [edit, length] : secrets) {
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(length);
    edit->installEventFilter(this);
  }
  connect(edFirePassword, &QLineEdit::textChanged, this, [this](const QString& text) {
    // setText from code raises this signal too. Without the flag, loading a login or switching to
    // the test login would mark it as typed by the user, and closing the window would ask about
    // changes nobody made.
    if (loadingSecrets_) return;
    // The field is picked at the time of typing: TPSWD normally, TTPSWD while the test box is
    // checked. Each keystroke is recorded, so switching between the two logins loses neither.
    // Emptying the edit is a change as well, and stores an empty value.
    secrets_[FireField(QStringLiteral("TPSWD"))] = text;
    secretsChanged_[FireField(QStringLiteral("TPSWD"))] = true;
    UpdateButtons();
  });
  connect(edFirePin, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (loadingSecrets_) return;
    secrets_[FireField(QStringLiteral("TPIN"))] = text;
    secretsChanged_[FireField(QStringLiteral("TPIN"))] = true;
    UpdateButtons();
  });
  connect(edBsoPassword, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (loadingSecrets_) return;
    // The BSO password has no test counterpart, so its name is fixed and the test switch does not
    // touch it.
    secrets_[QStringLiteral("SPSWD")] = text;
    secretsChanged_[QStringLiteral("SPSWD")] = true;
    UpdateButtons();
  });
  connect(cbIrsTest, &QCheckBox::toggled, this, fvui::guarded([this](bool on) { SetIrsTest(on); }));
  // One connection covers both buttons: they share a parent and exclude each other, so choosing
  // either one toggles rbIntegrated.
  connect(rbIntegrated, &QRadioButton::toggled, this, [this] {
    UpdateBrowserChoice();
    UpdateButtons();
  });
  connect(bSubmitPassword, &QPushButton::clicked, this,
          fvui::guarded([this] { bSubmitPasswordClick(); }));
  gbFire->installEventFilter(this);
}

// --- showing and closing --------------------------------------------------------------------

void TfmTransmitterInformation::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The settings are read again on showing, so the radio buttons start from the stored choice and
  // HasChanges has the same value to compare them with.
  if (fvMain) fvMain->LoadSettings();
  const bool integrated = StoredBrowserChoice();
  rbIntegrated->setChecked(integrated);
  rbDefaultBrowser->setChecked(!integrated);
  // Called outright because toggled is not raised when the button already had the right state, and
  // the fill-in group must match the choice either way.
  UpdateBrowserChoice();
  QWidget* focus = edName1;
  // The first flag that is set wins, in the order TCC, company, submitter, submitter contact; with
  // none set the window opens on the first name line. The page is switched before the focus is
  // given, since an edit on a hidden page cannot take it yet.
  if (startAtTCC_) {
    pcPages->setCurrentIndex(0);
    focus = edTCC;
  } else if (startAtCompany_) {
    pcPages->setCurrentIndex(0);
    focus = edCompanyName1;
  } else if (startAtSubmitter_) {
    pcPages->setCurrentIndex(1);
    focus = edSubmitterName;
  } else if (startAtSubmitterContact_) {
    pcPages->setCurrentIndex(1);
    focus = edSubmitterContact;
  } else {
    pcPages->setCurrentIndex(0);
  }
  focus->setFocus();
  UpdateButtons();
}

// Without a main window there are no settings to read, and the integrated browser is taken as the
// choice.
bool TfmTransmitterInformation::StoredBrowserChoice() const {
  return fvMain ? fvMain->Settings().IntegratedBrowser : true;
}

// Three things can be unsaved: the row, typed logins, which never touch the row, and the browser
// choice, which is compared with the setting. A row in edit state counts even when its values are
// the same as before.
bool TfmTransmitterInformation::HasChanges() const {
  if (source_ && source_->editing()) return true;
  for (bool changed : secretsChanged_)
    if (changed) return true;
  return rbIntegrated->isChecked() != StoredBrowserChoice();
}

// True when nothing is unsaved or the user agrees to drop it. In the second case every pending
// change is undone here, so calling it again finds nothing and does not ask twice. That matters
// because QDialog's close handling calls reject() while the window is visible, which leads back
// here.
bool TfmTransmitterInformation::CanClose() {
  // Pending typing of the focused edit counts as a change.
  if (auto* e = qobject_cast<fvui::DbEdit*>(focusWidget())) {
    try {
      if (e->link().modified()) e->commit();
    } catch (const std::exception&) {
    }
  }
  if (!HasChanges()) return true;
  if (!Vexmo::ConfirmCancelChanges()) return false;
  if (fvdb::Table* t = TransmitterTable()) {
    try {
      if (Editing(*t)) t->cancel();
    } catch (const std::exception&) {
    }
  }
  // The marks go first: LoadSecrets skips logins marked as changed, so with the marks in place the
  // discarded typing would stay in the edits.
  secretsChanged_.clear();
  LoadSecrets();
  const bool integrated = StoredBrowserChoice();
  rbIntegrated->setChecked(integrated);
  rbDefaultBrowser->setChecked(!integrated);
  return true;
}

// closingAllowed_ lets one close through without a question and is used up by it. The result is
// set to Rejected unless the window was accepted, so whoever ran the dialog never reads a stale
// value.
void TfmTransmitterInformation::closeEvent(QCloseEvent* event) {
  if (closingAllowed_ || CanClose()) {
    closingAllowed_ = false;
    QDialog::closeEvent(event);
    if (result() != QDialog::Accepted) setResult(QDialog::Rejected);
    return;
  }
  event->ignore();
}

// Escape arrives here rather than in closeEvent, so it has to ask the same question.
void TfmTransmitterInformation::reject() {
  if (!CanClose()) return;
  QDialog::reject();
}

void TfmTransmitterInformation::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_F8:
      // Key events do not pass through a guarded slot, and an exception must not escape into Qt's
      // event handling. A disabled OK ignores the key, just as click() on a disabled page button
      // does nothing below.
      if (bOK->isEnabled()) fvui::runGuarded([this] { bOKClick(); });
      return;
    case Qt::Key_PageDown:
      bNext->click();
      return;
    case Qt::Key_PageUp:
      bPrior->click();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // When the user has set Enter to act as Tab it moves to the next control. A focused button
      // is left out, so Enter still presses it. Otherwise QDialog handles the key and presses the
      // default button, OK.
      if (fvMain && fvMain->Settings().EnterIsTab && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
      }
      break;
    default:
      break;
  }
  QDialog::keyPressEvent(event);
}

// --- the hints and the edits' focus ---------------------------------------------------------

bool TfmTransmitterInformation::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
    const bool in = type == QEvent::FocusIn;
    if (watched == edTCC) {
      for (QLabel* l : {lbTccHint1, lbTccHint2, lbTccHint3}) l->setVisible(in);
    } else if (watched == edContactTelephone || watched == edSubmitterTelephone) {
      if (fvMain) in ? fvMain->ShowStatusText(kPhoneHint) : fvMain->ClearStatusText();
    } else if (watched == edFirePassword) {
      if (in && fvMain) fvMain->WarnCapsLock();
      lbCaseSensitive->setText(in ? QStringLiteral("Password is case sensitive") : QString());
    } else if (!in && (watched == edTIN || watched == edPIN)) {
      // An empty EIN takes the transmitter's TIN.
      fvui::runGuarded([this] {
        fvdb::Table* t = TransmitterTable();
        // Merely passing through the edit must not open the row, so the TIN is copied only into a
        // row that is already being edited.
        if (!t || !Editing(*t)) return;
        // This filter runs before the edit handles its own loss of focus, so the typed text may
        // not be in the row yet. The commits put it there before the row is read: with TIN
        // 123456789 and a blank EIN, the EIN becomes 123456789.
        edTIN->commit();
        edPIN->commit();
        if (FieldText(*t, QStringLiteral("EIN")).trimmed().isEmpty())
          t->fieldByName(QStringLiteral("EIN")).setAsString(FieldText(*t, QStringLiteral("TIN")));
      });
    }
    // Entering the FIRE group shows the login the test switch names; leaving clears the notice.
    if (auto* w = qobject_cast<QWidget*>(watched); w && gbFire->isAncestorOf(w)) {
      // By the time a focus-out event is delivered, Qt already reports the widget that gains the
      // focus. Moving from the password to the PIN stays within the group and keeps the notice.
      QWidget* next = QApplication::focusWidget();
      if (in)
        SetIrsTest(cbIrsTest->isChecked());
      else if (!next || !gbFire->isAncestorOf(next))
        lbIrsTestNotice->clear();
    }
  } else if (type == QEvent::MouseButtonRelease) {
    // A label has no click signal, so the mouse release stands in for one. Returning true ends the
    // event here; the focus cases above fall through instead, because the edits still need those
    // events.
    if (watched == lbFilingInstructions) {
      fvui::runGuarded([this] {
        OpenSetting(QStringLiteral("SSAFilingInstructions"),
                    QStringLiteral("https://www.ssa.gov/employer/"));
      });
      return true;
    }
    if (watched == lbApply) {
      fvui::runGuarded([this] {
        OpenSetting(QStringLiteral("SSABSORegistration"),
                    QStringLiteral("https://www.ssa.gov/bso/bsowelcome.htm"));
      });
      return true;
    }
  } else if ((type == QEvent::Enter || type == QEvent::Leave) && watched == lbFilingInstructions) {
    QFont f = lbFilingInstructions->font();
    f.setUnderline(type == QEvent::Enter);
    lbFilingInstructions->setFont(f);
  }
  return QDialog::eventFilter(watched, event);
}

// Opens the address kept under "Web" in the settings, or the fallback when there is none, so an
// installation can point a link elsewhere. Without a main window it does nothing.
void TfmTransmitterInformation::OpenSetting(const QString& name, const QString& fallback) {
  if (!fvMain) return;
  fvMain->OpenWebPage(fvMain->SettingsKey().readString(QStringLiteral("Web"), name, fallback));
}

void TfmTransmitterInformation::HelpClick() {
  if (!fvMain) return;
  const int index = pcPages->currentIndex();
  const int context = index == 0   ? kTransmitterPageHelp
                      : index == 1 ? kSubmitterPageHelp
                                   : kBrowserPageHelp;
  fvMain->ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
  if (FVDM) FVDM->Main().ShowHelpContext(context);
}

// --- the site logins ------------------------------------------------------------------------

QString TfmTransmitterInformation::FireField(const QString& production) const {
  // With the test box checked TPSWD becomes TTPSWD and TPIN becomes TTPIN. Both results must be in
  // TransmitterSecretFields, or the login would be neither loaded nor stored.
  return irsTest_ ? QStringLiteral("T") + production : production;
}

void TfmTransmitterInformation::LoadSecrets() {
  // Logins typed and not yet stored are kept.
  for (const QString& name : TransmitterSecretFields()) {
    if (secretsChanged_.value(name)) continue;
    secrets_[name] = credentials_.Retrieve(name);
  }
  // Set around the three setText calls so that the textChanged handlers take them for loading, not
  // typing. It is cleared at the end; left set, typing would no longer be recorded.
  loadingSecrets_ = true;
  edFirePassword->setText(secrets_.value(FireField(QStringLiteral("TPSWD"))));
  edFirePin->setText(secrets_.value(FireField(QStringLiteral("TPIN"))));
  edBsoPassword->setText(secrets_.value(QStringLiteral("SPSWD")));
  loadingSecrets_ = false;
}

// Stores the logins marked as changed, trimmed. A mark is removed only after its store has
// succeeded, so if one throws, that login and the ones after it stay pending and HasChanges still
// reports them.
void TfmTransmitterInformation::StoreSecrets() {
  for (const QString& name : TransmitterSecretFields()) {
    if (!secretsChanged_.value(name)) continue;
    credentials_.Store(name, secrets_.value(name).trimmed());
    secretsChanged_[name] = false;
  }
}

// Switches the three edits between the production and the test login. It is also called with the
// state unchanged, on entering the group, and then just refreshes the texts and the notice. Typing
// is not lost by that, since secrets_ already holds it.
void TfmTransmitterInformation::SetIrsTest(bool on) {
  if (irsTest_ != on) {
    try {
      // A typed user id goes into the column the edit is still bound to. After the switch below,
      // the same commit would put a production id into the test column.
      if (edFireUserId->link().modified()) edFireUserId->commit();
    } catch (const std::exception&) {
    }
    irsTest_ = on;
    edFireUserId->setDataField(on ? QStringLiteral("TTUID") : QStringLiteral("TUID"));
  }
  if (cbIrsTest->isChecked() != on) {
    // Without the blocker, setChecked would raise toggled and call this method again from within
    // itself.
    const QSignalBlocker block(cbIrsTest);
    cbIrsTest->setChecked(on);
  }
  loadingSecrets_ = true;
  edFirePassword->setText(secrets_.value(FireField(QStringLiteral("TPSWD"))));
  edFirePin->setText(secrets_.value(FireField(QStringLiteral("TPIN"))));
  loadingSecrets_ = false;
  lbIrsTestNotice->setText(on ? kTestNotice : QString());
  // The tool tip reuses the group's caption without its ampersand and outer spaces: " &IRS FIRE
  // Login Information " becomes "IRS FIRE Login Information".
  lbIrsTestNotice->setToolTip(on ? QString(kFireCaption).remove(QLatin1Char('&')).trimmed()
                                 : QString());
}

// --- buttons --------------------------------------------------------------------------------

bool TfmTransmitterInformation::RollForwardAllowed() const {
  // Prior-year data may come in only while this year's row holds nothing of substance: no row at
  // all, or all its longer text fields blank.
  const fvdb::Table* t = TransmitterTable();
  if (!t || !t->active()) return false;
  if (t->isEmpty()) return true;
  for (const fvdb::Field* f : t->fields()) {
    // Passed over are calculated or lookup fields, non-text fields and one-character codes. Those
    // can hold a value without anyone having entered a name or address, and counting them would
    // keep the button disabled.
    if (f->fieldKind() != fvdb::FieldKind::Data || f->dataType() != fvdb::FieldType::String ||
        f->size() <= 1)
      continue;
    if (!f->asString().trimmed().isEmpty()) return false;
  }
  return true;
}

// Brings the buttons, the BSO user id and the state label in line with the table and the pending
// logins. It runs on state changes, data changes and typing, so it must stay cheap and must not
// edit the row.
void TfmTransmitterInformation::UpdateButtons() {
  // The pages are built before the buttons, so a signal raised in between must find nothing to do.
  if (!bApply) return;
  const fvdb::Table* t = TransmitterTable();
  const bool editing = source_ && source_->editing();
  bool secretsPending = false;
  for (bool changed : secretsChanged_) secretsPending = secretsPending || changed;
  bApply->setEnabled(editing || secretsPending ||
                     (rbIntegrated && rbIntegrated->isChecked() != StoredBrowserChoice()));
  bRollForward->setEnabled(RollForwardAllowed());
  bCopyAddress->setEnabled(t && t->active());
  // The BSO user id is not entered on this page: it repeats the User Id of the submitter page, the
  // PIN column of the row.
  lbBsoUserId->setText(t ? FieldText(*t, QStringLiteral("PIN")) : QString());
  QString state = QStringLiteral("Closed");
  if (t && t->active()) {
    switch (t->state()) {
      case fvdb::DatasetState::Edit:
        state = QStringLiteral("Edit");
        break;
      case fvdb::DatasetState::Insert:
        state = QStringLiteral("Insert");
        break;
      default:
        state = QStringLiteral("Browse");
        break;
    }
  }
  lbTableState->setText(state);
}

// The fill-in password applies to the integrated browser, so the group is enabled with that
// choice. The submit button follows through the group it sits in.
void TfmTransmitterInformation::UpdateBrowserChoice() {
  const bool integrated = rbIntegrated->isChecked();
  gbFillIn->setEnabled(integrated);
  for (QLineEdit* e : {edCurrentPassword, edNewPassword, edVerifyPassword})
    e->setEnabled(integrated);
}

void TfmTransmitterInformation::UpdateSubmitTabStop() {
  const bool any = !edCurrentPassword->text().isEmpty() || !edNewPassword->text().isEmpty() ||
                   !edVerifyPassword->text().isEmpty();
  // With all three edits empty, Tab passes over the button. It can still be clicked, because
  // submitting an empty new password is how a recorded one is erased.
  bSubmitPassword->setFocusPolicy(any ? Qt::StrongFocus : Qt::ClickFocus);
}

// Saves in order the focused edit, the row, the logins and the browser choice. A failed post or
// store is reported here and the rest still goes on, so returning does not mean all was saved:
// callers look at HasChanges or the table state afterwards.
void TfmTransmitterInformation::ApplyChanges() {
  fvdb::Table* t = TransmitterTable();
  // The focused edit may hold text that has not reached the row. A commit that throws leaves this
  // method before anything has been saved and is shown by the guard around the button's handler.
  if (auto* e = qobject_cast<fvui::DbEdit*>(focusWidget())) e->commit();
  if (t && Editing(*t)) {
    try {
      t->post();
    } catch (...) {
      // The row stays in edit; closing meets it and asks.
      fvui::handleCurrentException();
    }
  }
  try {
    StoreSecrets();
  } catch (const std::exception& e) {
    fvui::showExceptionBox(QString::fromStdString(e.what()));
  }
  if (fvMain) {
    fvMain->Settings().IntegratedBrowser = rbIntegrated->isChecked();
    fvMain->SaveSettings(QStringLiteral("Desktop"));
  }
  UpdateButtons();
}

// The window closes at once only when everything was saved. If the post or a store failed, changes
// remain and close() takes the ordinary way, where the user can stay and correct them or drop
// them.
void TfmTransmitterInformation::bOKClick() {
  ApplyChanges();
  closingAllowed_ = !HasChanges();
  if (closingAllowed_) {
    accept();
    closingAllowed_ = false;
    return;
  }
  close();  // the unsaved row asks before the window goes
}

void TfmTransmitterInformation::bApplyClick() {
  ApplyChanges();
  // Once all is saved UpdateButtons has disabled Apply, which then cannot keep the focus.
  bOK->setFocus();
  UpdateBrowserChoice();
}

void TfmTransmitterInformation::bCopyAddressClick() {
  fvdb::Table* t = TransmitterTable();
  if (!t || !t->active()) return;
  // The copy reads from the row, so typing not yet committed has to be put there first; otherwise
  // the company would get the older values.
  for (fvui::DbEdit* e : {edName1, edName2, edAddress, edCity, edState, edZip})
    if (e->link().modified()) e->commit();
  EditRow(*t);
  const std::pair<const char*, const char*> pairs[] = {
      {"Name1", "CompanyName1"}, {"Name2", "CompanyName2"}, {"Address", "CompanyAddress"},
      {"City", "CompanyCity"},   {"State", "CompanyState"}, {"Zip", "CompanyZip"}};
  // Blank values are copied too: an empty second name line clears the company's second name line.
  // The row stays in edit, so Cancel can still undo the copy.
  for (auto [from, to] : pairs)
    t->fieldByName(QString::fromLatin1(to)).setAsString(FieldText(*t, QString::fromLatin1(from)));
  edCompanyName1->setFocus();
}

void TfmTransmitterInformation::bRollForwardClick() {
  if (!FVDM || !RollForwardAllowed()) return;
  TFVDM& dm = *FVDM;
  fvdb::Table& t = dm.Transmitter;
  fvdb::Table& prior = dm.RollForwardTable;
  // A connection left from earlier use may belong to another prior-year database, so the run
  // starts from a closed one. Each way out below disconnects again.
  DisconnectPriorYear(dm);
  try {
    prior.setTableName(QStringLiteral("Transmitter"));
    prior.setIndexName(QString());
    prior.open();
    prior.first();
  } catch (const std::exception&) {
    // Disconnects before the message, since the code after this block counts on ErrorAbort not
    // returning: it goes on to read the prior-year table as open.
    DisconnectPriorYear(dm);
    Vexmo::ErrorAbort(QStringLiteral("Failed to open prior year transmitter information.\r\n") +
                      QStringLiteral("See the \"Locate Prior Year Database\" selection on the "
                                     "\"Help\" menu"));
  }
  // The row can be in edit and still pass the test above, for instance with just a one-character
  // code changed. Such an edit would be lost, so the user is asked, and any answer but Yes leaves
  // everything as it was.
  if (Editing(t)) {
    fvreport::beep();
    if (Vexmo::ConfirmImport(QStringLiteral("Any changes you have already made will be lost!")) !=
        Vexmo::IDYES) {
      DisconnectPriorYear(dm);
      return;
    }
    t.cancel();
  }
  try {
    // An empty prior-year table is not an error: nothing is copied and the current row stays as it
    // is.
    if (!prior.isEmpty()) {
      EditRow(t);
      CopyMatchingFields(prior, t);
      // The post has to come before the logins are moved. On a row still in edit,
      // MoveTransmitterSecretsOut would blank the logins and leave the posting to its caller.
      t.post();
      // Last year's logins leave the row for the credential file.
      MoveTransmitterSecretsOut(credentials_);
    }
  } catch (...) {
    // Undoes a half-filled row when the copy or the post failed. If the post went through and a
    // later step failed, the row is no longer in edit and keeps the copied values. The exception
    // goes on to the guard, which reports it.
    if (Editing(t)) t.cancel();
    DisconnectPriorYear(dm);
    throw;
  }
  DisconnectPriorYear(dm);
  LoadSecrets();
  UpdateButtons();
}

void TfmTransmitterInformation::bSubmitPasswordClick() {
  fvdb::Table* t = TransmitterTable();
  if (!t || !t->active()) return;
  // All three entries are trimmed and upper-cased, so the fill-in password ignores case and outer
  // spaces: " abc" and "ABC" are the same. Whatever else checks it must treat the text alike
  // before comparing digests.
  const QString current = edCurrentPassword->text().trimmed().toUpper();
  const QString next = edNewPassword->text().trimmed().toUpper();
  const QString verify = edVerifyPassword->text().trimmed().toUpper();
  // The old password is checked before the new pair, and both checks rely on ErrorAbort not
  // returning; otherwise the new digest would be written in spite of a mismatch.
  if (!FillInMatches(FieldText(*t, QStringLiteral("FPSWD")).trimmed(), current)) {
    edCurrentPassword->setFocus();
    Vexmo::ErrorAbort(current.isEmpty()
                          ? QStringLiteral("You must specify the currently recorded password")
                          : QStringLiteral("Currently recorded password does not match"));
  }
  if (next != verify) {
    edNewPassword->setFocus();
    Vexmo::ErrorAbort(QStringLiteral("New password and verify password do not match"));
  }
  EditRow(*t);
  t->fieldByName(QStringLiteral("FPSWD")).setAsString(FillInDigest(next));
  // This saves everything pending in the window, not just the password: other edits of the row,
  // typed logins and the browser choice go with it.
  ApplyChanges();
  if (Editing(*t)) return;  // the post failed and said so
  bOK->setFocus();
  UpdateBrowserChoice();
  // Cleared only after a successful save, so a failed post leaves the typed passwords for another
  // try. Clearing also takes the submit button out of the tab order again.
  for (QLineEdit* e : {edCurrentPassword, edNewPassword, edVerifyPassword}) e->clear();
  if (fvMain)
    fvMain->ShowNotification(QStringLiteral("Integrated Browser"),
                             next.isEmpty() ? QStringLiteral("Password has been erased.")
                                            : QStringLiteral("New password has been recorded."));
}

void TfmTransmitterInformation::bPrint4419Click() {
  fvdb::Table* t = TransmitterTable();
  if (!t || !t->active()) return;
  if (auto* e = qobject_cast<fvui::DbEdit*>(focusWidget())) e->commit();
  const bool revision = AskForm4419Revision(FieldText(*t, QStringLiteral("TCC")));
  // When Run4419 is set it takes over the whole job, and neither the post nor the options window
  // below is reached.
  if (Run4419) {
    Run4419(revision);
    return;
  }
  T4419Transmitter values;
  auto post = [this, t] {
    if (Editing(*t)) t->post();
    UpdateButtons();
  };
  // The values are read after the post: what prints is what was saved.
  auto read = [t] {
    T4419Transmitter v;
    v.TIN = FieldText(*t, QStringLiteral("TIN")).trimmed();
    v.TCC = FieldText(*t, QStringLiteral("TCC")).trimmed();
    v.Name1 = FieldText(*t, QStringLiteral("Name1")).trimmed();
    v.Name2 = FieldText(*t, QStringLiteral("Name2")).trimmed();
    v.Address = FieldText(*t, QStringLiteral("Address")).trimmed();
    v.City = FieldText(*t, QStringLiteral("City")).trimmed();
    v.State = FieldText(*t, QStringLiteral("State")).trimmed();
    v.Zip = FieldText(*t, QStringLiteral("Zip")).trimmed();
    v.ContactName = FieldText(*t, QStringLiteral("ContactName")).trimmed();
    v.ContactTelephone = FieldText(*t, QStringLiteral("ContactTelephone")).trimmed();
    v.ContactEmail = FieldText(*t, QStringLiteral("ContactEmail")).trimmed();
    return v;
  };
  // The first reading fills the options window from the row as it stands, unsaved edits included.
  // The callback posts and reads again. It holds this function's locals by reference, so it must
  // not be kept and called after this function has returned.
  values = read();
  Run4419Options(this, values, revision, [&] {
    post();
    values = read();
  });
}

// --- the main window's runner ---------------------------------------------------------------

void RunTransmitterWindow(bool atTCC, bool atCompany, bool atSubmitter, bool atSubmitterContact) {
  // Lives on the stack for one showing. The start flags have to be set before execDialog, because
  // showEvent reads them to choose the page and the focus; set afterwards they would have no
  // effect on the window already shown.
  TfmTransmitterInformation window(fvMain);
  window.SetStartAtTCC(atTCC);
  window.SetStartAtCompany(atCompany);
  window.SetStartAtSubmitter(atSubmitter);
  window.SetStartAtSubmitterContact(atSubmitterContact);
  fvui::prompter().execDialog(window);
}
