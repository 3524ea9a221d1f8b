// The manifest management window and the manifest options dialog.
#include "forms/aca/Manifesting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QFormLayout>
#include <memory>
#include <vector>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextStream>
#include <QVBoxLayout>
#include <QEvent>
#include <QFocusEvent>
#include <QTimer>
#include <QCursor>
#include <QDateTime>
#include <cerrno>
#include <cstring>
#include <QMenu>
#include <QToolButton>
#include <QActionGroup>
#include <QClipboard>
#include <QStyle>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Keyboard.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/PrivateFiles.h"
#include "core/vexmo/Tin.h"
#include "forms/aca/AirManifest.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/HintText.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/WaitCursor.h"
#include "shell/HelpMenu.h"
#include "shell/Main.h"
#include "shell/Services.h"
#include "dialogs/MemoDlg.h"

// Shows the list of transmissions and the dialog that writes a manifest for one of them. Commands
// find their row by the Counter kept in the grid's cells and read its values again from
// `Transmissions`, and RefreshList rebuilds the grid after a change. A row passes through upload,
// manifest, receipt ID and status, and the TCC, ReceiptID and TStatus columns tell how far it has
// come. btManifestClick checks the transmittal and prepares the dialog, whose
// btCreateManifestClick writes the manifest, renames the transmittal and updates the row.
// AckRecordIds and AckErrorCodes run in parallel: ReadAcknowledgement fills them and WriteXref
// uses them up. Refusals leave through Vexmo::ErrorAbort, and the code after such a call counts on
// it not returning.
TfmManifesting* fmManifesting = nullptr;

namespace {

// The contact's telephone: ten digits and an extension of up to five.
const QString kContactPhonePicture = QStringLiteral("*10#[#[#[#[#[#]]]]]");

// One row of `Transmissions`, read by its Counter.
struct MfRow {
  // Stays 0 when no row was found, and callers test it for that.
  int Counter = 0;
  QString Id, TaxYear, FormType, FilePath, FileSpec, FType, TType, TCC, ReceiptID, OReceiptID,
      TStatus, TimeStamp;
  int TotalPayees = 0, TotalPayers = 0;
  // Folder and name are joined as they are, so FilePath must end with its separator.
  QString Transmittal() const { return FilePath + FileSpec; }
  // The manifest's name is not stored but derived from FileSpec. When FileSpec takes the request
  // name, the manifest is looked for under the matching new name.
  QString Manifest() const { return FilePath + fvdm::MakeManifestFileName(FileSpec); }
};

// MfFromRow reads these columns by position: 0 is Counter, 1 to 12 are the texts and 13 and 14 the
// totals. A column added or moved here needs the same change there.
const char* const kMfColumns =
    "Counter, Id, TaxYear, FormType, FilePath, FileSpec, FType, TType, TCC, ReceiptID, "
    "OReceiptID, TStatus, TimeStamp, TotalPayees, TotalPayers";

MfRow MfFromRow(const fvdb::Row& r) {
  MfRow m;
  m.Counter = r.value(0).toInt();
  // The order must be that of kMfColumns after Counter, because texts[i] takes column i + 1;
  // texts[0], the Id, comes from column 1.
  QString* texts[] = {&m.Id,   &m.TaxYear,   &m.FormType,   &m.FilePath, &m.FileSpec, &m.FType,
                      &m.TType, &m.TCC,      &m.ReceiptID, &m.OReceiptID, &m.TStatus, &m.TimeStamp};
  for (int i = 0; i < 12; ++i) *texts[i] = r.value(i + 1).toString();
  m.TotalPayees = r.value(13).toInt();
  m.TotalPayers = r.value(14).toInt();
  return m;
}

MfRow MfRead(int counter) {
  const auto rows = FVDM->ZADOVeroDoreBase.select(
      QStringLiteral("SELECT %1 FROM {Transmissions} WHERE Counter = :c").arg(QLatin1String(kMfColumns)),
      {{QStringLiteral("c"), counter}});
  // A counter that is not found gives an empty MfRow with Counter 0 instead of an error.
  return rows.isEmpty() ? MfRow() : MfFromRow(rows.first());
}

void MfUpdate(int counter, const QVariantMap& values) {
  QStringList sets;
  QVariantMap params = values;
  // Each key serves both as column name and as parameter name, so {TStatus: "A"} becomes "TStatus
  // = :TStatus". Keys go into the SQL text itself and must be column names set by the code; only
  // the values are bound.
  for (auto it = values.begin(); it != values.end(); ++it) sets << it.key() + " = :" + it.key();
  // The trailing underscore keeps this parameter apart from a value whose key is Counter.
  params.insert(QStringLiteral("counter_"), counter);
  FVDM->ZADOVeroDoreBase.execSql(
      QStringLiteral("UPDATE {Transmissions} SET %1 WHERE Counter = :counter_").arg(sets.join(", ")),
      params);
}

// btPropertiesClick compares the result with "UNKNOWN." to leave that word out, so the two texts
// must stay the same.
QString MfStatusWord(const QString& status) {
  if (status == QLatin1String("A")) return QStringLiteral("ACCEPTED!");
  if (status == QLatin1String("E")) return QStringLiteral("ACCEPTED WITH ERRORS!");
  if (status == QLatin1String("R")) return QStringLiteral("REJECTED!");
  return QStringLiteral("UNKNOWN.");
}

int MfBox(const QString& text, const QString& caption, int buttons, int def, int icon) {
  return Vexmo::MessageBoxTopMost(text, caption, buttons, def, icon);
}

}  // namespace

// ------------------------------------------------------------------------------------------
// The manifest options dialog

TfmManifestDetail::TfmManifestDetail(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmManifestDetail"));
  setProperty("HelpContext", 5231);  // F1 anywhere in the window
  setWindowTitle(QStringLiteral("Manifest Options "));
  auto* layout = new QVBoxLayout(this);
  // The transmitter's and the contact's name edits capitalise their words as they are typed when
  // the user wants it.
  const bool capitalize = !fvMain || fvMain->Settings().CapitalizeFirst;
  // Builds one edit with the dialog as its parent, which is how findChildren below finds it for
  // change tracking. The hint matters beyond the tooltip: the status pane and the refusal messages
  // show it as the field's name.
  auto edit = [this, capitalize](const char* name, const QString& hint, int max,
                                 bool capitalizeWords = false) {
    QLineEdit* e = nullptr;
    if (capitalizeWords) {
      auto* cap = new fvui::DbCapEdit(this);
      cap->setCapitalizeFirst(capitalize);
      cap->setAutoSelect(false);
      e = cap;
    } else {
      e = new QLineEdit(this);
    }
    e->setObjectName(QString::fromLatin1(name));
    e->setToolTip(hint);
    if (max > 0) e->setMaxLength(max);
    return e;
  };
  auto* form = new QFormLayout;
  edName1 = edit("edName1", QStringLiteral("Transmitter's name"), 40, true);
  edName2 = edit("edName2", QStringLiteral("DBA"), 40, true);
  edStreet1 = edit("edStreet1", QStringLiteral("Transmitter's street address"), 40);
  edStreet2 = edit("edStreet2", QStringLiteral("Line 2"), 40);
  chForeignEntity = new QCheckBox(QStringLiteral("&Foreign address indicator "), this);
  chForeignEntity->setObjectName(QStringLiteral("chForeignEntity"));
  edCity = edit("edCity", QStringLiteral("City"), 30);
  edState = edit("edState", QStringLiteral("State"), 2);
  edZip = edit("edZip", QStringLiteral("ZIP Code"), 5);
  edZipExt = edit("edZipExt", QStringLiteral("ZIP Extension"), 4);
  edFCity = edit("edFCity", QStringLiteral("City or Town"), 17);
  edFState = edit("edFState", QStringLiteral("State or Province"), 18);
  edPostal = edit("edPostal", QStringLiteral("Postal Code"), 10);
  coCountry = new fvui::DbLookupCombo(this);
  coCountry->setObjectName(QStringLiteral("coCountry"));
  coCountry->setToolTip(QStringLiteral("Country Code"));
  coCountry->setCharCase(fvui::CharCase::Upper);
  coCountry->setLookup(&FVDM->Country, QStringLiteral("Code"), QStringLiteral("Code;Country"));
  coCountry->setDropDownCount(15);
  // The list shows code and country, but the edit part holds the code alone, hence two characters.
  coCountry->lineEdit()->setMaxLength(2);
  edEIN = edit("edEIN", QStringLiteral("EIN"), 9);
  edTCC = edit("edTCC", QStringLiteral("ACA TCC"), 5);
  edACAFirstName = edit("edACAFirstName", QStringLiteral("Contact First Name"), 15, true);
  edACAMiddleInitial = edit("edACAMiddleInitial", QStringLiteral("Middle Initial"), 1, true);
  edACALastName = edit("edACALastName", QStringLiteral("Contact Last Name"), 20, true);
  edACASuffix = edit("edACASuffix", QStringLiteral("Suffix"), 3, true);
  // Fifteen characters are the ten digits of the number and the five an extension may have.
  edACATelephone = edit("edACATelephone", QStringLiteral("Telephone + Extension (digits only)"), 15);
  // Digits only, ten of them and up to five more; fewer are refused on leaving the edit.
  edACATelephone->setValidator(new fvui::PictureValidator(kContactPhonePicture, edACATelephone));
  form->addRow(QStringLiteral("Legal:"), edName1);
  form->addRow(QStringLiteral("DBA:"), edName2);
  form->addRow(QStringLiteral("Line 1:"), edStreet1);
  form->addRow(QStringLiteral("Line 2:"), edStreet2);
  form->addRow(chForeignEntity);
  auto row = [this](std::initializer_list<QWidget*> edits) {
    auto* h = new QHBoxLayout;
    for (QWidget* e : edits) h->addWidget(e);
    return h;
  };
  form->addRow(QStringLiteral(" City, State, ZIP Code, ZIP Extension "),
               row({edCity, edState, edZip, edZipExt}));
  form->addRow(QStringLiteral(" City or Town, State or Province, Postal Code, Country Code "),
               row({edFCity, edFState, edPostal, coCountry}));
  form->addRow(QStringLiteral("&EIN:"), edEIN);
  form->addRow(QStringLiteral("&TCC:"), edTCC);
  form->addRow(QStringLiteral(" &Contact (First, MI, Last, Suffix)  // Telephone + Extension "),
               row({edACAFirstName, edACAMiddleInitial, edACALastName, edACASuffix, edACATelephone}));
  // btCreateManifestClick cuts the first 12 characters, "Software ID ", from this hint to name the
  // forms in its message. A new wording here needs a new cut there.
  edSoftwareIdB = edit("edSoftwareIdB", QStringLiteral("Software ID 1094-B/1095-B"), 10);
  edSoftwareIdC = edit("edSoftwareIdC", QStringLiteral("Software ID 1094-C/1095-C"), 10);
  edVendorTelephone = edit("edVendorTelephone", QStringLiteral("Vendor Telephone (digits only)"), 15);
  form->addRow(QStringLiteral("Software ID 1094-&B/1095-B:"), edSoftwareIdB);
  form->addRow(QStringLiteral("Software ID 1094-C/1095-&C:"), edSoftwareIdC);
  form->addRow(QStringLiteral("&Vendor Telephone:"), edVendorTelephone);
  layout->addLayout(form);
  gbTransmittal = new QGroupBox(this);
  auto* g = new QHBoxLayout(gbTransmittal);
  rbOriginals = new QRadioButton(QStringLiteral("Originals"), gbTransmittal);
  rbCorrections = new QRadioButton(QStringLiteral("Corrections "), gbTransmittal);
  rbReplacement = new QRadioButton(QStringLiteral("Replacement "), gbTransmittal);
  cbOriginalID = new QComboBox(gbTransmittal);
  cbOriginalID->setObjectName(QStringLiteral("cbOriginalID"));
  g->addWidget(rbOriginals);
  g->addWidget(rbCorrections);
  g->addWidget(rbReplacement);
  g->addWidget(new QLabel(QStringLiteral("Original Receipt ID:"), gbTransmittal));
  g->addWidget(cbOriginalID);
  layout->addWidget(gbTransmittal);
  auto replacement = [this] {
    // The original receipt ID belongs to a replacement alone. Leaving that choice clears the box,
    // because btCreateManifestClick copies whatever is selected into the manifest data.
    cbOriginalID->setEnabled(rbReplacement->isChecked());
    if (!rbReplacement->isChecked()) cbOriginalID->setCurrentIndex(-1);
  };
  // A change of choice toggles two buttons, so the handler can run twice. It reads the state of
  // rbReplacement each time, and the second run ends with the same result.
  for (QRadioButton* r : {rbOriginals, rbCorrections, rbReplacement})
    connect(r, &QRadioButton::toggled, this, replacement);
  connect(chForeignEntity, &QCheckBox::toggled, this, [this](bool foreign) {
    // The fields of the other kind of address are disabled but keep their text, and
    // SaveTransmitter stores both sets.
    for (QLineEdit* e : {edCity, edState, edZip, edZipExt}) e->setEnabled(!foreign);
    for (QWidget* e : std::initializer_list<QWidget*>{edFCity, edFState, edPostal, coCountry})
      e->setEnabled(foreign);
  });
  auto* info = new QHBoxLayout;
  pnSoftwareID = new QLabel(this);
  pnSoftwareID->setObjectName(QStringLiteral("pnSoftwareID"));
  pnSoftwareID->setToolTip(QStringLiteral("Software ID (T=Test, P=Production)"));
  info->addWidget(pnSoftwareID, 1);
  Image1 = new QToolButton(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setText(QStringLiteral("IRS AIR"));
  Image1->setCursor(Qt::PointingHandCursor);
  connect(Image1, &QToolButton::clicked, this, fvui::guarded([] {
            if (fvMain) fvMain->ServiceRequests().OpenAgencySite(TServiceRequests::AcaAirProgram);
          }));
  info->addWidget(Image1);
  layout->addLayout(info);
  pnStatus = new QLabel(this);
  pnStatus->setObjectName(QStringLiteral("pnStatus"));
  pnStatus->setAlignment(Qt::AlignCenter);
  pnStatus->setAutoFillBackground(true);
  QFont bold = pnStatus->font();
  bold.setBold(true);
  pnStatus->setFont(bold);
  layout->addWidget(pnStatus);
  // The status pane shows the hint of the contact or address edit that has the focus.
  for (QWidget* e : std::initializer_list<QWidget*>{
           edACAFirstName, edACAMiddleInitial, edACALastName, edACASuffix, edACATelephone, edCity,
           edState, edZip, edZipExt, edFCity, edFState, edPostal, coCountry})
    e->installEventFilter(this);
  // Any change of the transmitter data puts the row "in edit" until it is accepted.
  for (QLineEdit* e : findChildren<QLineEdit*>())
    if (e->parent() != coCountry)
      connect(e, &QLineEdit::textChanged, this, [this] { if (!loading_) SetEditing(true); });
  // The country list is refilled from its table behind the user's back: only a code the user
  // types or picks that differs from the stored one is a change.
  auto countryChanged = [this] {
    if (!loading_ && coCountry->currentText().trimmed().toUpper() != countryLoaded_)
      SetEditing(true);
  };
  // textEdited is sent for typing and not for setEditText, so filling the box from code does not
  // count as a change.
  connect(coCountry->lineEdit(), &QLineEdit::textEdited, this, countryChanged);
  connect(coCountry, &QComboBox::activated, this, countryChanged);
  // LoadTransmitter sends this signal itself, and the test of loading_ keeps that from marking the
  // row as changed.
  connect(chForeignEntity, &QCheckBox::toggled, this, [this] { if (!loading_) SetEditing(true); });
  auto* buttons = new QHBoxLayout;
  btCreateManifest = new QPushButton(QStringLiteral("Create Manifest"), this);
  btCreateManifest->setObjectName(QStringLiteral("btCreateManifest"));
  btSave = new QPushButton(QStringLiteral("Accept"), this);
  btSave->setObjectName(QStringLiteral("btSave"));
  // SetEditing enables the button with the first change and disables it again after loading,
  // saving or cancelling.
  btSave->setEnabled(false);
  btCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  connect(btCreateManifest, &QPushButton::clicked, this,
          fvui::guarded([this] { btCreateManifestClick(); }));
  connect(btSave, &QPushButton::clicked, this, fvui::guarded([this] { btSaveClick(); }));
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  Vexmo::InstallEnterAsTab(
      this, [] { return !fvMain || fvMain->Settings().EnterIsTab; },
      [] { return fvMain && fvMain->Settings().AutoMaticReturn; });
  buttons->addWidget(btCreateManifest);
  buttons->addWidget(btSave);
  buttons->addWidget(btCancel);
  layout->addLayout(buttons);
}

void TfmManifestDetail::SetEditing(bool on) {
  editing_ = on;
  // The change handlers are connected before the button is created, so the pointer is tested.
  if (btSave) btSave->setEnabled(on);
}

void TfmManifestDetail::btSaveClick() {
  // Accept saves only when something changed; btCreateManifestClick calls SaveTransmitter without
  // this test.
  if (editing_) SaveTransmitter();
}

void TfmManifestDetail::reject() {
  // Closing with changes not accepted asks first; the changes are then dropped.
  if (editing_ && !Vexmo::ConfirmCancelChanges()) return;
  // The edits keep the dropped texts, but the dialog is shown again only after Prepare, which
  // loads the stored row.
  SetEditing(false);
  QDialog::reject();
}

// Watches the edits named in the constructor and passes the event on in every case, so the edit
// itself still handles its focus.
bool TfmManifestDetail::eventFilter(QObject* watched, QEvent* event) {
  if (auto* e = qobject_cast<QWidget*>(watched)) {
    QPalette palette = pnStatus->palette();
    if (event->type() == QEvent::FocusIn) {
      palette.setColor(QPalette::Window, Qt::yellow);
      pnStatus->setPalette(palette);
      pnStatus->setText(QStringLiteral("<< ") + e->toolTip() + QStringLiteral(" >>"));
    } else if (event->type() == QEvent::FocusOut) {
      pnStatus->setPalette(QPalette());
      pnStatus->setText(QString());
      // The telephone is checked when the user moves on from it (not when the dialog loses
      // the focus to another window or a box).
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (e == edACATelephone &&
          (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason))
        QTimer::singleShot(0, this, fvui::guarded([this] { CheckContactTelephone(); }));
    }
  }
  return QDialog::eventFilter(watched, event);
}

// An empty number passes, since only btCreateManifestClick requires one. Otherwise the digits
// alone are matched: 10 to 15 of them pass, while 9 or 16 do not.
bool TfmManifestDetail::ContactTelephoneComplete() const {
  // The digits count (the row keeps only them): a number set in another form still passes.
  const QString text = edACATelephone->text().trimmed();
  return text.isEmpty() || fvui::PictureMask(kContactPhonePicture).isValidValue(aca::AirDigits(text));
}

void TfmManifestDetail::CheckContactTelephone() {
  // Nothing when the focus came back meanwhile (a refusal of Accept or Create Manifest put it
  // there), or went to Cancel or out of the dialog.
  if (!isVisible() || edACATelephone->hasFocus() || ContactTelephoneComplete()) return;
  // No widget has the focus when the user has left for another program, and the check is then
  // dropped.
  QWidget* now = QApplication::focusWidget();
  if (!now || now == btCancel || !isAncestorOf(now)) return;
  RefuseContactTelephone();
}

void TfmManifestDetail::RefuseContactTelephone() {
  fvui::prompter().beep();
  // The focus and the selection are set before ErrorAbort, since nothing after that call runs.
  edACATelephone->setFocus();
  edACATelephone->selectAll();
  Vexmo::ErrorAbort(QStringLiteral("\"%1\" must have 10 to 15 digits").arg(edACATelephone->toolTip()));
}

void TfmManifestDetail::LoadTransmitter() {
  // While this is set, the handlers of the edits leave the row unmarked, so that filling them does
  // not look like a change by the user.
  loading_ = true;
  // The destructor ends the loading on each way out, an exception from the table included. Without
  // it the dialog would go on ignoring the user's changes.
  struct MfLoaded {
    TfmManifestDetail* d;
    ~MfLoaded() {
      d->loading_ = false;
      d->SetEditing(false);
    }
  } loaded{this};
  fvdb::Table& t = FVDM->ACATransmitter;
  // Closing and opening again reads the row afresh instead of using what an earlier opening had
  // loaded.
  if (t.active()) t.close();
  t.open();
  // With no transmitter stored yet the table is empty and every field comes out blank.
  auto text = [&t](const char* c) { return t.isEmpty() ? QString() : t.fieldByName(QString::fromLatin1(c)).asString().trimmed(); };
  // SaveTransmitter holds the same list of edits and columns; a field added to one must be added
  // to the other, or it is shown but not kept.
  const std::pair<QLineEdit*, const char*> pairs[] = {
      {edName1, "Name1"},   {edName2, "Name2"},   {edStreet1, "Address1"}, {edStreet2, "Address2"},
      {edCity, "City"},     {edState, "State"},   {edZip, "Zip"},          {edZipExt, "ZipExt"},
      {edFCity, "FCity"},   {edFState, "FState"}, {edPostal, "PCode"},
      {edEIN, "EIN"},       {edTCC, "TCC"},       {edACAFirstName, "FName"}, {edACAMiddleInitial, "MName"},
      {edACALastName, "LName"}, {edACASuffix, "SName"}, {edACATelephone, "Telephone"}};
  for (const auto& [e, c] : pairs) e->setText(text(c));
  edSoftwareIdB->setText(aca::AirSoftwareId(QStringLiteral("B")));
  edSoftwareIdC->setText(aca::AirSoftwareId(QStringLiteral("C")));
  edVendorTelephone->setText(aca::AirVendorTelephone());
  // Set before the box is filled, because countryChanged compares the box with this value.
  countryLoaded_ = text("CCode").toUpper();
  coCountry->fillList();
  // A stored code missing from the list gives index -1, and setEditText on the next line still
  // shows it, so it is not lost on the next save.
  coCountry->setCurrentIndex(coCountry->findText(countryLoaded_));
  coCountry->setEditText(countryLoaded_);
  chForeignEntity->setChecked(!t.isEmpty() && t.fieldByName(QStringLiteral("Foreign")).asBoolean());
  // setChecked sends the signal only when the state changes. Sending it here sets the enabled
  // state of the address fields on the first load too, when the box stays unchecked.
  emit chForeignEntity->toggled(chForeignEntity->isChecked());
}

// Runs for Accept and at the start of btCreateManifestClick. A refusal leaves through ErrorAbort
// before a setting or the row is touched.
void TfmManifestDetail::SaveTransmitter() {
  // The settings are checked before anything is kept.
  auto refuse = [](QLineEdit* e, const QString& text) {
    fvui::prompter().beep();
    e->setFocus();
    Vexmo::ErrorAbort(text);
  };
  for (QLineEdit* e : {edSoftwareIdB, edSoftwareIdC}) {
    const QString id = e->text().trimmed();
    // An empty ID is accepted here, so the rest can be saved before the IRS has issued one;
    // creating a manifest is what requires it.
    if (!id.isEmpty() && !aca::IsValidAirSoftwareId(id))
      refuse(e, QStringLiteral("\"%1\" must be the ten letters and digits the IRS issued").arg(e->toolTip()));
  }
  // Tested here as well, since the check on leaving the edit skips some reasons for losing the
  // focus and a move to Cancel.
  if (!ContactTelephoneComplete()) RefuseContactTelephone();
  const QString vendor = edVendorTelephone->text().trimmed();
  if (!vendor.isEmpty() && !aca::IsValidAirTelephone(vendor))
    refuse(edVendorTelephone, QStringLiteral("\"Vendor Telephone\" must have 10 to 15 digits"));
  aca::SetAirSoftwareId(QLatin1Char('B'), edSoftwareIdB->text());
  aca::SetAirSoftwareId(QLatin1Char('C'), edSoftwareIdC->text());
  aca::SetAirVendorTelephone(vendor);
  // The pane takes its ID from the stored settings, so it is refreshed once they have changed.
  ShowSoftwareId();
  fvdb::Table& t = FVDM->ACATransmitter;
  if (!t.active()) t.open();
  // The table is used as a single row: the first save appends it and later ones edit it.
  if (t.isEmpty())
    t.append();
  else
    t.edit();
  const std::pair<QLineEdit*, const char*> pairs[] = {
      {edName1, "Name1"},   {edName2, "Name2"},   {edStreet1, "Address1"}, {edStreet2, "Address2"},
      {edCity, "City"},     {edState, "State"},   {edZip, "Zip"},          {edZipExt, "ZipExt"},
      {edFCity, "FCity"},   {edFState, "FState"}, {edPostal, "PCode"},
      {edEIN, "EIN"},       {edTCC, "TCC"},       {edACAFirstName, "FName"}, {edACAMiddleInitial, "MName"},
      {edACALastName, "LName"}, {edACASuffix, "SName"}, {edACATelephone, "Telephone"}};
  for (const auto& [e, c] : pairs) {
    QString v = e->text().trimmed();
    // These codes are stored in upper case whatever the user typed; names, streets and cities keep
    // their case.
    if (e == edState || e == edZip || e == edZipExt || e == edPostal || e == edTCC)
      v = v.toUpper();
    // Punctuation is dropped from the EIN and the telephone, so the row holds digits alone.
    if (e == edEIN || e == edACATelephone) v = aca::AirDigits(v);
    t.fieldByName(QString::fromLatin1(c)).setAsString(v);
  }
  const QString country = coCountry->currentText().trimmed().toUpper();
  t.fieldByName(QStringLiteral("CCode")).setAsString(country);
  t.fieldByName(QStringLiteral("Foreign")).setAsBoolean(chForeignEntity->isChecked());
  t.post();
  // The saved code becomes the one to compare with, so picking it again does not mark the row as
  // changed.
  countryLoaded_ = country;
  // Comes after post, so that an exception from it leaves the dialog marked as changed and the
  // entries still count as unsaved.
  SetEditing(false);
}

// Relies on formType_, which Prepare sets from the row. A form type that ends in neither B nor C
// shows as UNKNOWN.
void TfmManifestDetail::ShowSoftwareId() {
  const QString id = aca::AirSoftwareId(formType_);
  pnSoftwareID->setText(formType_.endsWith(QLatin1Char('B')) || formType_.endsWith(QLatin1Char('C'))
                            ? id + QStringLiteral(" (P)")
                            : QStringLiteral("UNKNOWN"));
}

// The caller must have set Corrections and TransmissionCounter, since both are read here. The one
// dialog serves all rows, so every choice left from an earlier use is set again.
void TfmManifestDetail::Prepare() {
  LoadTransmitter();
  const MfRow r = MfRead(TransmissionCounter);
  formType_ = r.FormType.trimmed();
  fType_ = r.FType.trimmed();
  filePath_ = r.FilePath;
  fileSpec_ = r.FileSpec;
  taxYear_ = r.TaxYear.trimmed();
  payees_ = r.TotalPayees;
  payers_ = r.TotalPayers;
  gbTransmittal->setTitle(QStringLiteral(" Transmittal:  %1 ").arg(r.FileSpec));
  ShowSoftwareId();
  // btManifestClick found out from the file whether it holds corrections, so of Originals and
  // Corrections only the fitting button can be chosen, and it starts checked.
  rbOriginals->setEnabled(!Corrections);
  rbCorrections->setEnabled(Corrections);
  rbOriginals->setChecked(!Corrections);
  rbCorrections->setChecked(Corrections);
  rbReplacement->setChecked(false);
  // A replacement names a production receipt, so the choice is open to a production row only.
  rbReplacement->setEnabled(fType_ == QLatin1String("P"));
  // Rejected production originals of the form type that no live replacement names yet.
  cbOriginalID->clear();
  // An empty OReceiptID limits the list to transmissions that are not replacements themselves, so
  // a rejected replacement is not offered; the next try names the first original again.
  const auto rejected = FVDM->ZADOVeroDoreBase.select(
      QStringLiteral("SELECT ReceiptID FROM {Transmissions} WHERE FormType = :f AND TStatus = 'R' "
                     "AND FType = 'P' AND TRIM(COALESCE(OReceiptID, '')) = '' ORDER BY ReceiptID"),
      {{QStringLiteral("f"), formType_}});
  // Collects the originals that a production row not rejected already names. If Y replaces
  // rejected X, X is left out while Y is pending or accepted; once Y is rejected as well, X is
  // offered again. COALESCE keeps the rows whose status is null.
  const auto live = FVDM->ZADOVeroDoreBase.select(QStringLiteral(
      "SELECT OReceiptID FROM {Transmissions} WHERE FType = 'P' AND COALESCE(TStatus, '') <> 'R'"));
  QStringList named;
  for (const auto& l : live) named << l.value(0).toString().trimmed();
  for (const auto& r2 : rejected) {
    const QString id2 = r2.value(0).toString().trimmed();
    if (!id2.isEmpty() && !named.contains(id2)) cbOriginalID->addItem(id2);
  }
  // No original is chosen in advance, so a replacement cannot go out with one the user did not
  // pick.
  cbOriginalID->setCurrentIndex(-1);
  // The toggled handler enables the box when Replacement is checked.
  cbOriginalID->setEnabled(false);
}

void TfmManifestDetail::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The cursor on "Originals" when the transmitter has its TCC, else in the TCC box.
  if (!edTCC->text().trimmed().isEmpty() && rbOriginals->isEnabled())
    rbOriginals->setFocus();
  else if (edTCC->text().trimmed().isEmpty())
    edTCC->setFocus();
}

void TfmManifestDetail::btCreateManifestClick() {
  // Saves first, so the manifest and the stored transmitter agree. The entries stay saved even
  // when one of the checks below refuses the manifest.
  SaveTransmitter();
  // A blank field ends the command here with the cursor placed in it, so the user is told of one
  // missing field at a time, in the order of the calls below.
  auto require = [](QLineEdit* e) {
    if (!e->text().trimmed().isEmpty()) return;
    fvui::prompter().beep();
    e->setFocus();
    Vexmo::ErrorAbort(QStringLiteral("Field \"%1\" requires input").arg(e->toolTip()));
  };
  for (QLineEdit* e : {edEIN, edTCC, edName1, edStreet1}) require(e);
  // Only the fields of the address in use are required, the others being disabled and possibly
  // empty.
  if (chForeignEntity->isChecked()) {
    for (QLineEdit* e : {edFCity, edFState, edPostal}) require(e);
  } else {
    for (QLineEdit* e : {edCity, edState, edZip}) require(e);
  }
  for (QLineEdit* e : {edACAFirstName, edACALastName, edACATelephone}) require(e);
  // The ids the IRS issues for the program: the program ships none, so the user is told which
  // one is missing and where it goes.
  const MfRow family = MfRead(TransmissionCounter);
  // Stays null for a form type that ends in neither letter, and the test for a missing ID is then
  // skipped.
  QLineEdit* idEdit = family.FormType.trimmed().endsWith(QLatin1Char('B')) ? edSoftwareIdB
                      : family.FormType.trimmed().endsWith(QLatin1Char('C')) ? edSoftwareIdC
                                                                             : nullptr;
  auto missing = [](QLineEdit* e, const QString& what) {
    fvui::prompter().beep();
    e->setFocus();
    Vexmo::ErrorAbort(QStringLiteral("No manifest can be created without the ") + what +
                      QStringLiteral(".\r\n\r\nEnter it in \"") + e->toolTip() +
                      QStringLiteral("\" of this window."));
  };
  if (idEdit && idEdit->text().trimmed().isEmpty())
    missing(idEdit, QStringLiteral("AIR Software ID the IRS issued for the ") +
                        idEdit->toolTip().mid(12) + QStringLiteral(" forms"));
  // The three buttons exclude one another, so at most one of these lines sets the type. It stays
  // empty when none is checked, which is refused next.
  QString type;
  if (rbOriginals->isChecked()) type = QStringLiteral("O");
  if (rbCorrections->isChecked()) type = QStringLiteral("C");
  if (rbReplacement->isChecked()) type = QStringLiteral("R");
  if (type.isEmpty()) Vexmo::ErrorAbort(QStringLiteral("\"Type of Records\" is required"));
  const QString original = cbOriginalID->currentText().trimmed();
  if (type == QLatin1String("R") && original.isEmpty())
    Vexmo::ErrorAbort(QStringLiteral("\"Original Receipt ID\" is required"));
  // The row is read again just before the work. If it no longer exists, MfRead gives Counter 0 and
  // the command stops before a file is touched.
  const MfRow row = MfRead(TransmissionCounter);
  if (TransmissionCounter == 0 || row.Counter != TransmissionCounter)
    Vexmo::ErrorAbort(QStringLiteral("Failed to Manifest"));

  const QString tcc = edTCC->text().trimmed().toUpper();
  // The transmittal gets a new name built from form type and TCC, and the manifest's name follows
  // from it. Both files stay in the row's folder.
  const QString request = aca::MakeRequestFileName(row.FormType.trimmed(), tcc);
  const QString manifestName = fvdm::MakeManifestFileName(request);
  const QString transmittal = row.Transmittal();
  aca::TManifestData d;
  qint64 size = 0;
  // Size and checksum are taken under the old name. The later rename leaves the bytes alone, so
  // they still hold for the request file.
  try {
    size = aca::FileByteSize(transmittal);
    d.Checksum = aca::FileMD5(transmittal);
  } catch (const aca::EAirFileError& e) {
    Vexmo::ErrorAbort(QString::fromStdString(e.what()));
  }
  // The manifest carries the GUID combined with the TCC, while the row keeps the bare GUID in
  // UUID.
  const QString guid = aca::NewLowerCaseGUID();
  d.UniqueTransmissionId = aca::MakeUniqueTransmissionId(guid, tcc);
  // Taken once, so the manifest and the row carry the same time.
  d.Timestamp = fvdm::MakeIrsTimestamp();
  d.PaymentYear = row.TaxYear.trimmed();
  d.EIN = edEIN->text().trimmed();
  d.TransmissionType = type;
  d.TestFileCd = row.FType.trimmed();
  d.OriginalReceiptId = original;
  d.Foreign = chForeignEntity->isChecked();
  d.Name1 = edName1->text();
  d.Name2 = edName2->text();
  d.Address.Address1 = edStreet1->text();
  d.Address.Address2 = edStreet2->text();
  d.Address.City = edCity->text();
  d.Address.State = edState->text().toUpper();
  d.Address.Zip = edZip->text();
  d.Address.ZipExt = edZipExt->text();
  d.Address.FCity = edFCity->text();
  d.Address.FState = edFState->text();
  d.Address.PCode = edPostal->text().toUpper();
  d.Address.CCode = coCountry->currentText().trimmed().toUpper();
  d.ContactFirst = edACAFirstName->text();
  d.ContactMiddle = edACAMiddleInitial->text();
  d.ContactLast = edACALastName->text();
  d.ContactSuffix = edACASuffix->text();
  d.Telephone = edACATelephone->text();
  // The vendor's telephone: the installation's, else (none is shipped) the transmitter's own.
  d.VendorTelephone = aca::AirVendorTelephone().isEmpty() ? d.Telephone : aca::AirVendorTelephone();
  d.TotalPayees = row.TotalPayees;
  d.TotalPayers = row.TotalPayers;
  d.SoftwareId = aca::AirSoftwareId(row.FormType.trimmed());
  d.FormType = row.FormType.trimmed();
  d.Size = size;
  d.RequestFileName = request;
  {
    // The writer lives in its own block and is gone, with its file, before the transmittal is
    // renamed.
    aca::TXMLManifest writer(row.FilePath + manifestName);
    try {
      // The software ID and the telephone are tested before Write, so a stop for them comes before
      // any element is written.
      writer.Required(d.SoftwareId, QStringLiteral("SoftwareId"));
      writer.Required(aca::AirDigits(d.VendorTelephone), QStringLiteral("ContactPhoneNum"));
      writer.Write(d);
    } catch (const aca::EAirStop& e) {
      writer.Abandon();
      Vexmo::ErrorAbort(e.text());
    }
    QString error;
    // The manifest is in place before the transmittal is renamed, so a failure to write it leaves
    // the transmittal and the row as they were.
    if (!writer.Commit(&error))
      Vexmo::ErrorAbort(QStringLiteral("Unable to write the manifest\r\n\r\n") + writer.FileName() +
                        QStringLiteral("\r\n\r\n") + error);
  }
  // The transmittal takes its request name first; the row follows only when it did.
  if (!QFile::rename(transmittal, row.FilePath + request)) {
    // Takes the manifest back, since it names a request file that does not exist after the failed
    // rename.
    QFile::remove(row.FilePath + manifestName);
    Vexmo::ErrorAbort(QStringLiteral("Unable to rename the transmittal\r\n\r\n") + transmittal +
                      QStringLiteral("\r\n\r\nNo manifest was created"));
  }
  // Receipt ID and status are cleared because they would belong to an earlier sending. FileSpec
  // takes the request name, or the row would point at a file that has been renamed.
  QVariantMap values{{QStringLiteral("FileSize"), size},
                     {QStringLiteral("TType"), type},
                     {QStringLiteral("TCC"), tcc},
                     {QStringLiteral("UUID"), guid},
                     {QStringLiteral("MD5CheckSum"), d.Checksum},
                     {QStringLiteral("TimeStamp"), d.Timestamp},
                     {QStringLiteral("ReceiptID"), QString()},
                     {QStringLiteral("TStatus"), QString()},
                     {QStringLiteral("FileSpec"), request}};
  // For the other types the column is left as it is; btManifestClick clears it when an old
  // manifest is replaced.
  if (type == QLatin1String("R")) values.insert(QStringLiteral("OReceiptID"), original);
  MfUpdate(TransmissionCounter, values);
  // The full path is put on the clipboard, ready to be pasted where the upload asks for a file.
  if (fvMain) fvMain->CopyToClipboard(row.FilePath + manifestName);
  MfBox(QStringLiteral("Manifest File:\r\n%1\r\n\r\nForm File:\r\n%2\r\n\r\nIn Folder:\r\n%3\r\n\r\n"
                       "are ready for uploading to IRS AIR UI Channel %4.")
            .arg(manifestName, request, row.FilePath,
                 row.FType.trimmed() == QLatin1String("T") ? QStringLiteral("(AATS)")
                                                           : QStringLiteral("(Production)")),
        QStringLiteral("Manifest Created"), Vexmo::mbsOK, 0, Vexmo::miInformation);
  // Closes without the question about changes, which only reject asks.
  accept();
}

// ------------------------------------------------------------------------------------------
// The management window

TfmManifesting::TfmManifesting(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmManifesting"));
  setProperty("HelpContext", 5202);  // F1 anywhere in the window
  setWindowTitle(QStringLiteral("Manifest Management and Testing"));
  auto* layout = new QVBoxLayout(this);
  MGrid = new QTableWidget(0, 9, this);
  MGrid->setObjectName(QStringLiteral("MGrid"));
  MGrid->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Year"), QStringLiteral("Form"),
                                    QStringLiteral("Transmittal"), QStringLiteral("Payees"),
                                    QStringLiteral("M"), QStringLiteral("T"),
                                    QStringLiteral("Receipt ID"), QStringLiteral("S")});
  MGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  MGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  MGrid->verticalHeader()->hide();
  const int widths[] = {10, 6, 12, 48, 7, 2, 2, 20, 2};
  // The widths count characters at 8 pixels each, plus 8 for the margin: 48 characters give 392
  // pixels.
  for (int i = 0; i < 9; ++i) MGrid->setColumnWidth(i, widths[i] * 8 + 8);
  layout->addWidget(MGrid);

  // The commands, each reached by its button, its pop-up item, or both.
  auto run = [this](void (TfmManifesting::*slot)()) {
    // Handlers leave by ErrorAbort or abortSilently, so each one is wrapped in fvui::guarded
    // before it is connected.
    return fvui::guarded([this, slot] { (this->*slot)(); });
  };
  auto* buttons = new QHBoxLayout;
  auto nav = [this, buttons, run](const char* name, const QString& text, const QString& hint,
                                  void (TfmManifesting::*slot)()) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    // A null slot leaves the button unconnected; the four buttons that move through the rows get
    // their own handlers below.
    if (slot) connect(b, &QToolButton::clicked, this, run(slot));
    buttons->addWidget(b);
    return b;
  };
  nvFirst = nav("nvFirst", QStringLiteral("|<"), QStringLiteral("First record"), nullptr);
  nvPrior = nav("nvPrior", QStringLiteral("<"), QStringLiteral("Prior record"), nullptr);
  nvNext = nav("nvNext", QStringLiteral(">"), QStringLiteral("Next record"), nullptr);
  nvLast = nav("nvLast", QStringLiteral(">|"), QStringLiteral("Last record"), nullptr);
  nvDelete = nav("nvDelete", QStringLiteral("-"), QStringLiteral("Delete record"),
                 &TfmManifesting::DeleteClick);
  connect(nvFirst, &QToolButton::clicked, this, [this] { MoveTo(0); });
  // With the first row selected this asks for row -1, and MoveTo brings it back to 0.
  connect(nvPrior, &QToolButton::clicked, this, [this] { MoveTo(MGrid->currentRow() - 1); });
  connect(nvNext, &QToolButton::clicked, this, [this] { MoveTo(MGrid->currentRow() + 1); });
  connect(nvLast, &QToolButton::clicked, this, [this] { MoveTo(MGrid->rowCount() - 1); });
  buttons->addSpacing(8);
  // A button's hint is "short|long": the tooltip is the short part, the long one goes to the
  // status line.
  auto button = [this, buttons, run](const char* name, const QString& caption, const QString& hint,
                                     void (TfmManifesting::*slot)()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    fvui::setHint(b, hint);
    if (slot) connect(b, &QPushButton::clicked, this, run(slot));
    buttons->addWidget(b);
    return b;
  };
  // Has no slot, because the button opens the upload menu, which is built further down.
  btUpload = button("btUpload", QStringLiteral("Upload Transmittal"),
                    QStringLiteral("Upload Transmittal|Upload a Transmittal for Manifesting"), nullptr);
  btProperties = button("btProperties", QStringLiteral("Properties"),
                        QStringLiteral("Properties|Transmittal's Properties"),
                        &TfmManifesting::btPropertiesClick);
  btViewXML = button("btViewXML", QStringLiteral("View XML"),
                     QStringLiteral("View XML|Display Transmittal's XML"), &TfmManifesting::btViewXMLClick);
  btNotes = button("btNotes", QStringLiteral("Notes"),
                   QStringLiteral("Notes|Enter Notes for the selected Transmittal"),
                   &TfmManifesting::btNotesClick);
  btManifest = button("btManifest", QStringLiteral("Create Manifest..."),
                      QStringLiteral("Create Manifest|Manifest the selected Transmittal"),
                      &TfmManifesting::btManifestClick);
  btViewManifest = button("btViewManifest", QStringLiteral("View Manifest"),
                          QStringLiteral("View Manifest|Display Transmittal's Manifest"),
                          &TfmManifesting::btViewManifestClick);
  btReceiptID = button("btReceiptID", QStringLiteral("Enter Receipt ID..."), QStringLiteral("Enter Receipt ID"),
                       &TfmManifesting::btReceiptIDClick);
  // The short part before the bar is empty, so this hint has text for the status line but none for
  // the tooltip.
  btCreateXREF = button("btCreateXREF", QStringLiteral("Create XREF file..."),
                        QStringLiteral("|Create a Receipt ID cross reference file"),
                        &TfmManifesting::btCreateXREFClick);
  btCheckStatus = button("btCheckStatus", QStringLiteral("Check Status"),
                         QStringLiteral("Check Status|Check Transmission Status"),
                         &TfmManifesting::btCheckStatusClick);
  btStatus = button("btStatus", QStringLiteral("Enter Status..."),
                    QStringLiteral("Enter Status|Enter Transmission Status"), &TfmManifesting::btStatusClick);
  btInstructions = button("btInstructions", QStringLiteral("Instructions"), QStringLiteral("Instructions"),
                          &TfmManifesting::btInstructionsClick);
  buttons->addSpacing(8);
  sbSearch = new QToolButton(this);
  sbSearch->setObjectName(QStringLiteral("sbSearch"));
  sbSearch->setText(QStringLiteral("Search"));
  fvui::setHint(sbSearch, QStringLiteral("Search for ID|Incremental Search Utility"));
  buttons->addWidget(sbSearch);
  edSearch = new QLineEdit(this);
  edSearch->setObjectName(QStringLiteral("edSearch"));
  // Eight characters are also the longest ID that Upload accepts.
  edSearch->setMaxLength(8);
  edSearch->setMaximumWidth(90);
  buttons->addWidget(edSearch);
  connect(sbSearch, &QToolButton::clicked, this, [this] { edSearch->setFocus(); });
  connect(edSearch, &QLineEdit::textEdited, this, [this](const QString& text) {
    // The box takes upper case only.
    if (text != text.toUpper()) {
      // setText moves the cursor to the end, so its place is kept and restored for typing in the
      // middle. It does not send textEdited, so this handler is not entered again.
      const int at = edSearch->cursorPosition();
      edSearch->setText(text.toUpper());
      edSearch->setCursorPosition(at);
    }
  });
  // Unlike textEdited, this signal also follows the change to upper case, so the search sees the
  // final text.
  connect(edSearch, &QLineEdit::textChanged, this,
          fvui::guarded([this](const QString& text) { edSearchChange(text); }));
  buttons->addStretch();
  btIRSAIR = button("btIRSAIR", QStringLiteral("IRS AIR"), QString(), &TfmManifesting::btIRSAIRClick);
  btClose = button("btClose", QStringLiteral("Close"), QString(), nullptr);
  connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
  layout->addLayout(buttons);

  // The upload menu: a transmittal file, or one of the IRS test scenarios (which the user puts
  // in the resources folder).
  popUpload = new QMenu(this);
  popUpload->setObjectName(QStringLiteral("popUpload"));
  muUploadOther = popUpload->addAction(QStringLiteral("Upload Transmittal"));
  connect(muUploadOther, &QAction::triggered, this, run(&TfmManifesting::popMenuUploadOtherClick));
  muUploadTest = popUpload->addMenu(QStringLiteral("Upload Test"));
  muUploadTest->setObjectName(QStringLiteral("muUploadTest"));
  for (int n = 1; n <= 8; ++n) {
    QAction* a = muUploadTest->addAction(
        QStringLiteral("SCENARIO %1 (%2)").arg(n).arg(ScenarioForm(n)));
    a->setObjectName(QStringLiteral("muScenario%1").arg(n));
    // The number is captured by value, so each action keeps its own scenario after the loop has
    // moved on.
    connect(a, &QAction::triggered, this, fvui::guarded([this, n] { UploadScenario(n); }));
    muScenarios[n - 1] = a;
  }
  connect(btUpload, &QPushButton::clicked, this,
          [this] { popUpload->popup(QCursor::pos()); });

  // The grid's pop-up menu.
  popMenu = new QMenu(this);
  popMenu->setObjectName(QStringLiteral("popMenu"));
  auto item = [this, run](const QString& caption, void (TfmManifesting::*slot)()) {
    QAction* a = popMenu->addAction(caption);
    if (slot) connect(a, &QAction::triggered, this, run(slot));
    return a;
  };
  muInstructions = item(QStringLiteral("ACA EFILE Instructions"), &TfmManifesting::btInstructionsClick);
  popMenu->addSeparator();
  muProperties = item(QStringLiteral("Properties..."), &TfmManifesting::btPropertiesClick);
  muNotes = item(QStringLiteral("Notes..."), &TfmManifesting::btNotesClick);
  popMenu->addSeparator();
  muViewXML = item(QStringLiteral("View XML"), &TfmManifesting::btViewXMLClick);
  muViewAck = item(QStringLiteral("View Acknowledgement..."), &TfmManifesting::popMenuViewAckClick);
  popMenu->addSeparator();
  muManifest = item(QStringLiteral("Create Manifest..."), &TfmManifesting::btManifestClick);
  muViewManifest = item(QStringLiteral("View Manifest"), &TfmManifesting::btViewManifestClick);
  popMenu->addSeparator();
  muReceiptID = item(QStringLiteral("Enter Receipt ID..."), &TfmManifesting::btReceiptIDClick);
  muCreateXREF = item(QStringLiteral("Create XREF file..."), &TfmManifesting::btCreateXREFClick);
  muViewXREF = item(QStringLiteral("View XREF File..."), &TfmManifesting::popMenuViewXrefClick);
  popMenu->addSeparator();
  muCheckStatus = item(QStringLiteral("Check Status"), &TfmManifesting::btCheckStatusClick);
  muStatus = item(QStringLiteral("Enter Status..."), &TfmManifesting::btStatusClick);
  popMenu->addSeparator();
  muHideAccepted = item(QStringLiteral("Hide \"Accepted\""), nullptr);
  muShowAccepted = item(QStringLiteral("Show \"Accepted\""), nullptr);
  // The group makes the two items exclude each other, so one of them carries the mark at a time.
  auto* group = new QActionGroup(this);
  for (QAction* a : {muHideAccepted, muShowAccepted}) {
    a->setCheckable(true);
    group->addAction(a);
  }
  muShowAccepted->setChecked(true);
  // triggered is used because setChecked does not send it. SetHideAccepted checks the item itself
  // and would otherwise start over.
  connect(muHideAccepted, &QAction::triggered, this,
          fvui::guarded([this] { SetHideAccepted(true); }));
  connect(muShowAccepted, &QAction::triggered, this,
          fvui::guarded([this] { SetHideAccepted(false); }));
  muRefresh = item(QStringLiteral("Refresh"), &TfmManifesting::RefreshList);
  popMenu->addSeparator();
  muDelete = item(QStringLiteral("Delete..."), &TfmManifesting::DeleteClick);
  muPurge = item(QStringLiteral("Purge Rejects..."), &TfmManifesting::popMenuPurgeClick);
  popMenu->addSeparator();
  muCopyReceiptID = item(QStringLiteral("Copy Receipt ID"), &TfmManifesting::popMenuCopyReceiptIDClick);
  MGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(MGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The enabled state is worked out again from the database just before the menu opens, in case
    // the row changed since it was selected.
    UpdateButtons();
    // The position is relative to the grid's viewport and not to the grid with its header, so the
    // viewport does the mapping.
    popMenu->popup(MGrid->viewport()->mapToGlobal(at));
  });

  connect(MGrid, &QTableWidget::itemSelectionChanged, this, [this] { MGridRowChanged(); });
  // A double click does the same as the Create Manifest button. btManifestClick repeats the checks
  // itself, so it does not depend on the button's state.
  connect(MGrid, &QTableWidget::cellDoubleClicked, this,
          fvui::guarded([this](int, int) { btManifestClick(); }));
  // One dialog is made for the life of this window and filled by Prepare before each use.
  Detail = new TfmManifestDetail(this);
  resize(1200, 420);
  // Must come last, because it ends in MGridRowChanged, which sets the buttons and menu items made
  // above.
  RefreshList();
}

TfmManifesting::~TfmManifesting() {
  // Cleared only when it still points here, so the end of one window does not wipe out the pointer
  // to another.
  if (fmManifesting == this) fmManifesting = nullptr;
}

namespace {

const QColor kMfMoneyGreen(192, 220, 192);

// The colours of one cell (background, text), by the column and the row's values.
void MfColour(QTableWidgetItem* item, int column, const MfRow& r, bool evenId) {
  // A colour left unset is invalid, and the cell then keeps the grid's own.
  QColor back, text;
  const QString t = r.TType.trimmed(), s = r.TStatus.trimmed();
  // The numbers are positions in the cells array of RefreshList; moving a column there means
  // moving its case here.
  switch (column) {
    case 0:
      if (evenId) back = QColor(192, 192, 192), text = Qt::black;
      break;
    case 1:
      if (r.TaxYear.trimmed() != QLatin1String("2015")) back = Qt::yellow, text = Qt::black;
      break;
    case 3:
      // A red transmittal name marks a row that names an original receipt ID, thus a replacement.
      if (!r.OReceiptID.trimmed().isEmpty()) back = Qt::red, text = Qt::black;
      // A rejected test is struck out. A rejected production row keeps its plain name, as it may
      // still need a replacement.
      if (s == QLatin1String("R") && r.FType.trimmed() == QLatin1String("T")) {
        QFont f = item->font();
        f.setStrikeOut(true);
        item->setFont(f);
      }
      break;
    case 4:
      if (r.TotalPayees == 0) back = kMfMoneyGreen, text = Qt::black;
      break;
    case 6:
      if (t == QLatin1String("C")) back = kMfMoneyGreen, text = Qt::black;
      if (t == QLatin1String("R")) back = Qt::black, text = Qt::red;
      break;
    case 8:
      if (s == QLatin1String("R")) back = Qt::red, text = Qt::black;
      if (s == QLatin1String("A")) back = QColor(0, 128, 0), text = Qt::white;
      if (s == QLatin1String("E")) back = kMfMoneyGreen, text = Qt::black;
      break;
    default:
      break;
  }
  if (back.isValid()) item->setBackground(back);
  if (text.isValid()) item->setForeground(text);
}

}  // namespace

void TfmManifesting::RefreshList() {
  // Read before the grid is emptied, since it comes from the selected cell.
  const int current = CurrentCounter();
  // The banding of the ID column follows the sorted distinct ids of all rows.
  QStringList ids;
  // Taken from all rows, hidden ones included, so an ID keeps its band when accepted rows are
  // hidden. With the IDs A, B and C, the rows of A and C are grey.
  for (const auto& raw : FVDM->ZADOVeroDoreBase.select(
           QStringLiteral("SELECT DISTINCT Id FROM {Transmissions} ORDER BY Id")))
    ids << raw.value(0).toString();
  // In SQL a null status compared with 'A' is not true, so without COALESCE the rows still waiting
  // for a status would vanish too. Rows accepted with errors stay in view.
  const QString where = hideAccepted_ ? QStringLiteral(" WHERE COALESCE(TStatus, '') <> 'A'") : QString();
  const auto rows = FVDM->ZADOVeroDoreBase.select(
      QStringLiteral("SELECT %1 FROM {Transmissions}%2 ORDER BY UPPER(Id), UPPER(ReceiptID), "
                     "UPPER(FileSpec), Counter")
          .arg(QLatin1String(kMfColumns), where));
  // Without this, emptying and filling the grid could run MGridRowChanged, with its database
  // reads, in the middle of the rebuild.
  MGrid->blockSignals(true);
  MGrid->setRowCount(0);
  int newest = 0;
  bool currentShown = false;
  for (const auto& raw : rows) {
    const MfRow r = MfFromRow(raw);
    const int i = MGrid->rowCount();
    MGrid->insertRow(i);
    // The order is that of the header labels, and MfColour relies on it as well.
    const QString cells[] = {r.Id,
                             r.TaxYear,
                             r.FormType,
                             r.FileSpec,
                             QString::number(r.TotalPayees),
                             r.FType,
                             r.TType,
                             r.ReceiptID,
                             r.TStatus};
    const bool evenId = ids.indexOf(r.Id) % 2 == 0;
    for (int c = 0; c < 9; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      // The counter is stored in every cell, but CurrentCounter and SelectCounter read it from
      // column 0.
      item->setData(Qt::UserRole, r.Counter);
      MfColour(item, c, r, evenId);
      MGrid->setItem(i, c, item);
    }
    // The highest counter marks the row added last, which is selected when the former row has been
    // deleted or hidden, and on the first load.
    newest = std::max(newest, r.Counter);
    currentShown = currentShown || r.Counter == current;
  }
  MGrid->blockSignals(false);
  SelectCounter(currentShown ? current : newest);
  // Called directly because an empty list or an unchanged selection sends no signal, and the
  // buttons must still be brought up to date.
  MGridRowChanged();
}

// Gives 0 when no row is selected. MfRead then finds nothing, and the handlers return at their
// test of Counter.
int TfmManifesting::CurrentCounter() const {
  const int row = MGrid->currentRow();
  if (row < 0 || !MGrid->item(row, 0)) return 0;
  return MGrid->item(row, 0)->data(Qt::UserRole).toInt();
}

// A counter that is not in the grid leaves the selection where it is.
void TfmManifesting::SelectCounter(int counter) {
  for (int i = 0; i < MGrid->rowCount(); ++i)
    if (MGrid->item(i, 0)->data(Qt::UserRole).toInt() == counter) {
      MGrid->setCurrentCell(i, 0);
      return;
    }
}

void TfmManifesting::MoveTo(int row) {
  // Needed before clamp, whose upper bound would be -1 and so below the lower one. With five rows,
  // a request for row 7 ends on row 4.
  if (MGrid->rowCount() == 0) return;
  MGrid->setCurrentCell(std::clamp(row, 0, MGrid->rowCount() - 1), 0);
}

void TfmManifesting::MGridRowChanged() {
  const MfRow r = MfRead(CurrentCounter());
  QString notes;
  if (r.Counter)
    notes = FVDM->ZADOVeroDoreBase
                .selectValue(QStringLiteral("SELECT Notes FROM {Transmissions} WHERE Counter = :c"),
                             {{QStringLiteral("c"), r.Counter}})
                .toString();
  // The notes button shows a second picture when the row has notes.
  btNotes->setIcon(style()->standardIcon(notes.trimmed().isEmpty() ? QStyle::SP_FileIcon
                                                                     : QStyle::SP_FileDialogContentsView));
  // Keeps the state as a plain property, since the icon itself cannot be asked which picture it
  // shows.
  btNotes->setProperty("hasNotes", !notes.trimmed().isEmpty());
  MGrid->setStatusTip(r.OReceiptID.trimmed().isEmpty()
                          ? QString()
                          : QStringLiteral("ORIGINAL RECEIPT ID = ") + r.OReceiptID.trimmed());
  UpdateButtons();
}

// Enables the commands that the selected row's stage allows. With no row selected each condition
// is false and everything listed goes off.
void TfmManifesting::UpdateButtons() {
  const MfRow r = MfRead(CurrentCounter());
  const bool d = r.Counter != 0;
  const QString status = r.TStatus.trimmed();
  const bool receipt = !r.ReceiptID.trimmed().isEmpty();
  const bool accepted = status == QLatin1String("A") || status == QLatin1String("E");
  // Each rule joins one condition to its controls. A row with a TCC and a receipt ID but no status
  // has receipt, status, cross-reference and Check Status on, and acknowledgement and purge off.
  const struct {
    bool on;
    std::vector<QObject*> controls;
  } rules[] = {
      {d, {btProperties, muProperties, btViewXML, muViewXML, btNotes, muNotes, btManifest, muManifest,
           btViewManifest, muViewManifest, muRefresh, muDelete, nvDelete}},
      {d && !r.TCC.trimmed().isEmpty(), {btReceiptID, muReceiptID}},
      {d && receipt, {btStatus, muStatus, btCreateXREF, muCreateXREF, muViewXREF, muCopyReceiptID}},
      {d && receipt && status.isEmpty(), {btCheckStatus, muCheckStatus}},
      {d && (status == QLatin1String("E") || status == QLatin1String("R")), {muViewAck}},
      {d && accepted && !r.OReceiptID.trimmed().isEmpty(), {muPurge}},
  };
  for (const auto& rule : rules)
    for (QObject* c : rule.controls) {
      // Widgets and actions share only QObject as a base, which has no setEnabled, so each kind is
      // tried in turn.
      if (auto* w = qobject_cast<QWidget*>(c)) w->setEnabled(rule.on);
      if (auto* a = qobject_cast<QAction*>(c)) a->setEnabled(rule.on);
    }
  const int row = MGrid->currentRow();
  nvFirst->setEnabled(d && row > 0);
  nvPrior->setEnabled(d && row > 0);
  // The row count less one is the last row: of five rows, row 4 can move back but not on.
  nvNext->setEnabled(d && row < MGrid->rowCount() - 1);
  nvLast->setEnabled(d && row < MGrid->rowCount() - 1);
}

// Goes to the first row whose ID begins with the typed text, whatever its case. An empty text or
// no match leaves the selection alone.
void TfmManifesting::edSearchChange(const QString& text) {
  const QString key = text.trimmed().toUpper();
  if (key.isEmpty()) return;
  for (int i = 0; i < MGrid->rowCount(); ++i)
    if (MGrid->item(i, 0)->text().toUpper().startsWith(key)) {
      MGrid->setCurrentCell(i, 0);
      return;
    }
}

void TfmManifesting::OpenInViewer(const QString& path) {
  const MfRow r = MfRead(CurrentCounter());
  // Only a file that lies in the transmission's own folder is handed to the desktop, as a path.
  const QString file = fvdm::TransmissionFileInFolder(r.FilePath, path);
  // An empty result means the path was not accepted; the message still shows the path that was
  // asked for.
  if (file.isEmpty()) Vexmo::ErrorAbort(QStringLiteral("File not found: \r\n\r\n") + path);
  lower();
  raise();
  if (!OpenDocument(file))
    Vexmo::ErrorAbort(QStringLiteral("Failed to open XML Notepad for file\r\n\r\n") + path +
                      QStringLiteral("\r\n\r\nSee \"XML Notepad ...\" on the 'Module' menu"));
}

void TfmManifesting::btPropertiesClick() {
  const MfRow r = MfRead(CurrentCounter());
  if (!r.Counter) return;
  btProperties->setEnabled(false);
  // Enables the button again on every way out, an exception included.
  struct MfEnableAgain {
    QPushButton* b;
    ~MfEnableAgain() { b->setEnabled(true); }
  } again{btProperties};
  QStringList parts;
  const bool folderFound = QFileInfo(r.FilePath).isDir();
  parts << QStringLiteral("File Folder: \r\n") + r.FilePath + (folderFound ? QString() : QStringLiteral("Not Found?"));
  parts << (QFileInfo::exists(r.Manifest())
                ? QStringLiteral("Manifest: \r\n") + fvdm::MakeManifestFileName(r.FileSpec)
                : QStringLiteral("Manifest not found"));
  parts << QStringLiteral("Time Stamp: ") + r.TimeStamp;
  const QString mode = r.FType.trimmed(), type = r.TType.trimmed(), status = r.TStatus.trimmed();
  if (mode == QLatin1String("T")) parts << QStringLiteral("TEST");
  if (mode == QLatin1String("P")) parts << QStringLiteral("PRODUCTION");
  if (type == QLatin1String("O")) parts << QStringLiteral("ORIGINALS");
  if (type == QLatin1String("C")) parts << QStringLiteral("CORRECTIONS");
  if (type == QLatin1String("R")) parts << QStringLiteral("REPLACEMENT");
  // A status outside A, E and R is left out of the list instead of being shown as unknown.
  if (!status.isEmpty() && MfStatusWord(status) != QLatin1String("UNKNOWN.")) parts << MfStatusWord(status);
  if (!r.OReceiptID.trimmed().isEmpty())
    parts << QStringLiteral("ORIGINAL RECEIPT ID: ") + r.OReceiptID.trimmed();
  const bool transmittalFound = QFileInfo::exists(r.Transmittal());
  if (!transmittalFound) parts << QStringLiteral("Transmittal not found?");
  // A missing folder or transmittal turns the box into a warning. A missing manifest does not,
  // because a row not yet manifested has none.
  MfBox(parts.join(QStringLiteral("\r\n\r\n")), r.FileSpec, Vexmo::mbsOK, 0,
        folderFound && transmittalFound ? Vexmo::miInformation : Vexmo::miWarning);
}

void TfmManifesting::btViewXMLClick() {
  const MfRow r = MfRead(CurrentCounter());
  if (!r.Counter) return;
  if (!QFileInfo::exists(r.Transmittal()))
    Vexmo::ErrorAbort(QStringLiteral("File not found: \r\n\r\n") + r.Transmittal());
  OpenInViewer(r.Transmittal());
}

void TfmManifesting::btViewManifestClick() {
  const MfRow r = MfRead(CurrentCounter());
  if (!r.Counter) return;
  if (!QFileInfo::exists(r.Manifest()))
    Vexmo::ErrorAbort(QStringLiteral("Manifest not found: \r\n\r\n") + r.Manifest());
  OpenInViewer(r.Manifest());
}

void TfmManifesting::popMenuViewXrefClick() {
  const MfRow r = MfRead(CurrentCounter());
  if (!r.Counter || r.ReceiptID.trimmed().isEmpty()) return;
  // The name must match the one WriteXref gives its output: the receipt ID with .csv, in the
  // transmittal's folder.
  const QString path = r.FilePath + r.ReceiptID.trimmed() + QStringLiteral(".csv");
  if (!QFileInfo::exists(path)) Vexmo::ErrorAbort(QStringLiteral("File not found: \r\n\r\n") + path);
  OpenInViewer(path);
}

void TfmManifesting::popMenuViewAckClick() {
  const MfRow r = MfRead(CurrentCounter());
  if (!r.Counter) return;
  const QString receipt = r.ReceiptID.trimmed();
  // The filter offers just the acknowledgements of this receipt. A file picked in another folder
  // is refused later by OpenInViewer.
  QFileDialog dialog(this, QStringLiteral("Select Acknowledgement File"), r.FilePath,
                     receipt + QStringLiteral(" [ Acknowledgement ] (Ack_") + receipt +
                         QStringLiteral("_*.xml)"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (fvui::prompter().execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  OpenInViewer(dialog.selectedFiles().first());
}

void TfmManifesting::btNotesClick() {
  const int counter = CurrentCounter();
  const MfRow r = MfRead(counter);
  if (!r.Counter) return;
  fvdb::Table& t = FVDM->Transmissions;
  if (!t.active()) t.open();
  // The notes dialog edits through the table, which must first stand on the selected row; if the
  // row is gone, nothing opens.
  if (!t.locate(QStringLiteral("Counter"), {counter})) return;
  TMemoDialog notes;
  notes.DataSet = &t;
  notes.NoteField = QStringLiteral("Notes");
  notes.Caption = r.FileSpec + QStringLiteral(" < ") + r.TimeStamp + QStringLiteral(" >");
  notes.Execute(this);
  // Posts a change the notes dialog left pending, since the table is closed right after.
  if (t.state() == fvdb::DatasetState::Edit || t.state() == fvdb::DatasetState::Insert) t.post();
  t.close();  // the table is open only while it is used
  // Reads the notes again, so the button's picture follows what was just entered or removed.
  MGridRowChanged();
}

void TfmManifesting::btCheckStatusClick() {
  // With KeepClipboard on, the copy command below opens the IRS site after copying the receipt ID,
  // which makes it a status check.
  if (fvMain) fvMain->SetKeepClipboard(true);
  popMenuCopyReceiptIDClick();
}

void TfmManifesting::popMenuCopyReceiptIDClick() {
  const MfRow r = MfRead(CurrentCounter());
  const QString receipt = r.ReceiptID.trimmed();
  if (fvMain) {
    fvMain->CopyToClipboard(receipt);
    if (!receipt.isEmpty()) fvMain->ShowNotification(receipt, QStringLiteral("Copied to the clipboard."));
    // Comes after the copy, so the receipt ID is on the clipboard when the site opens.
    if (fvMain->KeepClipboard) btIRSAIRClick();
  }
}

void TfmManifesting::btInstructionsClick() {
  if (!fvMain) return;
  if (TfvHelpCommands* help = HelpCommandsOf(*fvMain)) help->ACAEFileInstructions();
}

void TfmManifesting::btIRSAIRClick() {
  if (fvMain) fvMain->ServiceRequests().OpenAgencySite(TServiceRequests::AcaAirProgram);
}

void TfmManifesting::SetHideAccepted(bool hide) {
  hideAccepted_ = hide;
  (hide ? muHideAccepted : muShowAccepted)->setChecked(true);
  RefreshList();
}

void TfmManifesting::DeleteClick() {
  const int counter = CurrentCounter();
  if (!counter) return;
  if (fvui::prompter().message(fvui::MessageKind::Confirmation, QString(),
                               QStringLiteral("Delete record?"), fvui::ButtonSet::OkCancel) !=
      fvui::DialogResult::Ok)
    return;
  fvdb::Table& t = FVDM->Transmissions;
  if (!t.active()) t.open();
  // Closes the table and refreshes the list on each way out. deleteRecord can be refused, and an
  // exception from it must not leave the table open or the grid out of date.
  struct MfCloseAfter {
    fvdb::Table& t;
    TfmManifesting* w;
    ~MfCloseAfter() {
      if (t.active()) t.close();
      w->RefreshList();
    }
  } after{t, this};
  // The data module refuses a receipted production row, and offers to remove the files.
  if (t.locate(QStringLiteral("Counter"), {counter})) t.deleteRecord();
}

void TfmManifesting::popMenuPurgeClick() {
  const MfRow r = MfRead(CurrentCounter());
  // The receipt ID of the original that the selected, accepted replacement stands for.
  const QString key = r.OReceiptID.trimmed();
  const QString status = r.TStatus.trimmed();
  if (!r.Counter || key.isEmpty() || (status != QLatin1String("A") && status != QLatin1String("E")))
    return;
  // Finds the rejected original by its own receipt ID and the rejected replacements by the ID they
  // name. If original X and its first replacement were rejected and the second accepted, purging
  // from the second removes the other two. The status test keeps the accepted row itself. Both
  // statements use this text, so the files removed belong to the rows deleted.
  const QString match = QStringLiteral(
      "COALESCE(TStatus, '') = 'R' AND (TRIM(COALESCE(OReceiptID, '')) = :k OR "
      "TRIM(COALESCE(ReceiptID, '')) = :k)");
  const auto rejected = FVDM->ZADOVeroDoreBase.select(
      QStringLiteral("SELECT FilePath, FileSpec FROM {Transmissions} WHERE ") + match,
      {{QStringLiteral("k"), key}});
  // The files go first, because their names are known only from rows that the statement below
  // deletes.
  for (const auto& row : rejected) {
    const QString folder = row.value(0).toString(), name = row.value(1).toString();
    for (const QString& file : {folder + fvdm::MakeManifestFileName(name), folder + name}) {
      const QString own = fvdm::TransmissionFileInFolder(folder, file);
      // The result is not tested: a file that is already missing or cannot be removed does not
      // keep its row.
      if (!own.isEmpty()) QFile::remove(own);
    }
  }
  FVDM->ZADOVeroDoreBase.execSql(QStringLiteral("DELETE FROM {Transmissions} WHERE ") + match,
                                 {{QStringLiteral("k"), key}});
  RefreshList();
}

void TfmManifesting::btManifestClick() {
  const MfRow r = MfRead(CurrentCounter());
  if (!r.Counter) return;
  // The button rests while the transmittal is checked, and comes back before the dialog.
  btManifest->setEnabled(false);
  // Covers the refusals below, which leave by an exception. On the normal way the button is
  // already enabled before the dialog opens.
  struct MfManifestAgain {
    QPushButton* b;
    ~MfManifestAgain() { b->setEnabled(true); }
  } again{btManifest};
  const QString caption = r.FileSpec;
  // Shows the reason and then leaves through abortSilently, so the code after a refusal is not
  // reached.
  auto refuse = [&](const QString& reason, int icon) {
    MfBox(QStringLiteral("Unable to Manifest!\r\n\r\n") + reason, caption, Vexmo::mbsOK, 0, icon);
    fvui::abortSilently();
  };
  // The status is tested before the receipt ID, so a row that has both gets the message about its
  // status.
  const QString status = r.TStatus.trimmed();
  if (status == QLatin1String("A") || status == QLatin1String("E"))
    refuse(QStringLiteral("Transmission already accepted."), Vexmo::miInformation);
  if (status == QLatin1String("R"))
    refuse(r.FType.trimmed() == QLatin1String("P") ? QStringLiteral("A Replacement may be required.")
                                                   : QStringLiteral("A new TEST is required."),
           Vexmo::miWarning);
  if (!r.ReceiptID.trimmed().isEmpty())
    refuse(QStringLiteral("A Receipt ID has been assigned!"), Vexmo::miInformation);
  if (!QFileInfo::exists(r.Transmittal()))
    Vexmo::ErrorAbort(QStringLiteral("File not found: \r\n\r\n") + r.Transmittal());
  // Originals and corrections are not mixed within one level of the transmittal.
  QFile f(r.Transmittal());
  if (!f.open(QIODevice::ReadOnly))
    Vexmo::ErrorAbort(QStringLiteral("File not found: \r\n\r\n") + r.Transmittal());
  int level = 0;  // 0 the 1094, 1 the 1095 returns
  bool originals[2] = {false, false}, corrections[2] = {false, false};
  // The scan looks at one line at a time, as the writer puts each element on its own line. A
  // SubmissionId line switches to the 1094 and a RecordId line to the returns, so a CorrectedInd
  // of 1 after a RecordId sets corrections[1].
  while (!f.atEnd()) {
    const QByteArray line = f.readLine();
    if (line.contains("<SubmissionId>")) level = 0;
    if (line.contains("<RecordId>")) level = 1;
    if (line.contains("<CorrectedInd>")) {
      if (line.contains(">0<")) originals[level] = true;
      if (line.contains(">1<")) corrections[level] = true;
    }
  }
  f.close();
  // The two levels are judged apart: an original 1094 with corrected returns passes, but one
  // corrected and one original return in the same file do not.
  if ((originals[0] && corrections[0]) || (originals[1] && corrections[1]))
    refuse(QStringLiteral("Transmittal contains both Corrections and Originals."),
           Vexmo::miWarning);
  // A correction at either level makes the whole transmission one of corrections, which decides
  // the button Prepare leaves open.
  Detail->SetCorrections(corrections[0] || corrections[1]);
  if (QFileInfo::exists(r.Manifest())) {
    if (MfBox(QStringLiteral("Do you want to replace existing manifest:\r\n\r\n") +
                  fvdm::MakeManifestFileName(r.FileSpec),
              caption, Vexmo::mbsYesNo, Vexmo::mdbSecond, Vexmo::miQuestion) != Vexmo::IDYES)
      return;
    QFile::remove(r.Manifest());
    // The link to an original receipt goes with the old manifest. A new manifest writes this
    // column only for a replacement, so the old link would otherwise stay on an original.
    MfUpdate(r.Counter, {{QStringLiteral("OReceiptID"), QString()}});
  }
  // Must precede Prepare, which reads the row by this counter.
  Detail->SetTransmissionCounter(r.Counter);
  Detail->Prepare();
  btManifest->setEnabled(true);
  fvui::prompter().execDialog(*Detail);
  RefreshList();
}

void TfmManifesting::btReceiptIDClick() {
  const MfRow r = MfRead(CurrentCounter());
  if (!r.Counter) return;
  const QString caption = QStringLiteral("Unable to enter Receipt ID!");
  // The TCC is stored when a manifest is created, so an empty one means there is nothing the IRS
  // could have given a receipt for.
  if (r.TCC.trimmed().isEmpty()) {
    MfBox(caption + QStringLiteral("\r\n\r\nTransmittal was not manifested!"), r.FileSpec,
          Vexmo::mbsOK, 0, Vexmo::miError);
    return;
  }
  // Once a status is set the receipt ID is fixed; the status must be reset in btStatusClick first.
  if (!r.TStatus.trimmed().isEmpty()) {
    MfBox(caption + QStringLiteral("\r\n\r\nTransmittal was previously ") + MfStatusWord(r.TStatus.trimmed()),
          r.FileSpec, Vexmo::mbsOK, 0, Vexmo::miWarning);
    return;
  }
  const QString current = r.ReceiptID.trimmed();
  if (!current.isEmpty() &&
      MfBox(QStringLiteral("Receipt ID \"%1\" has already been assigned!\r\n\r\nDo you want to replace?")
                .arg(current),
            r.FileSpec, Vexmo::mbsYesNo, Vexmo::mdbSecond, Vexmo::miQuestion) != Vexmo::IDYES)
    return;
  // The last five characters of the form type open the expected format: "1095-C" gives "095-C".
  const QString prefix = r.FormType.trimmed().right(5);
  QString answer;
  // Asks until the answer is valid, unchanged, cancelled or, to remove the present ID, empty.
  for (;;) {
    fvui::prompter().beep();
    const auto typed = fvui::prompter().inputBox(QStringLiteral("Enter Receipt ID"),
                                                  QStringLiteral("Format = ") + prefix +
                                                      QStringLiteral("-YY-XXXXXXXX"),
                                                  current);
    // Clears the notice of an invalid format left on the main window by the round before.
    if (fvMain) {
      fvMain->ClearStatusText();
      fvMain->ShowNotification(QString(), QString());
    }
    if (!typed) return;
    answer = typed->trimmed().toUpper();
    // Also ends the case where there was no ID and none was typed, so the question about deleting
    // below comes up only for an ID that exists.
    if (answer == current) return;
    if (answer.isEmpty()) {
      if (!Vexmo::ConfirmDelete(QStringLiteral("Receipt ID ") + current)) return;
      break;
    }
    if (aca::IsValidReceiptId(prefix, answer)) break;
    // Told on the main window while the question is asked again (no box to click away).
    if (fvMain) {
      fvMain->ShowStatusText(QStringLiteral("Invalid Format"));
      fvMain->ShowNotification(QStringLiteral("Invalid Format"), answer);
    }
  }
  // An empty answer skips the search, since many rows may have no receipt ID. The row's own ID
  // cannot be hit either, because an unchanged answer has already returned.
  if (!answer.isEmpty() &&
      FVDM->ZADOVeroDoreBase
              .selectValue(QStringLiteral("SELECT COUNT(*) FROM {Transmissions} WHERE ReceiptID = :r"),
                           {{QStringLiteral("r"), answer}})
              .toInt() > 0) {
    MfBox(QStringLiteral("Receipt ID \"%1\" has already been assigned!").arg(answer), caption,
          Vexmo::mbsOK, 0, Vexmo::miWarning);
    return;
  }
  MfUpdate(r.Counter, {{QStringLiteral("ReceiptID"), answer}});
  RefreshList();
}

void TfmManifesting::btStatusClick() {
  const MfRow r = MfRead(CurrentCounter());
  if (!r.Counter) return;
  if (r.ReceiptID.trimmed().isEmpty()) {
    MfBox(QStringLiteral("Unable to update status!\r\n\r\nA Receipt ID is required!"), r.FileSpec,
          Vexmo::mbsOK, 0, Vexmo::miInformation);
    return;
  }
  const QString status = r.TStatus.trimmed();
  // A status already set can only be cleared here. A different one takes a second call of the
  // command, which then finds the field empty.
  if (!status.isEmpty()) {
    if (MfBox(QStringLiteral("Status previously set to ") + MfStatusWord(status) +
                  QStringLiteral("\r\n\r\nDo you want to reset?"),
              r.FileSpec, Vexmo::mbsYesNo, Vexmo::mdbSecond, Vexmo::miQuestion) == Vexmo::IDYES)
      MfUpdate(r.Counter, {{QStringLiteral("TStatus"), QString()}});
    RefreshList();
    return;
  }
  // No means rejected, and Yes leads to a second question that tells E from A. Cancel at either
  // one leaves the row unchanged, and it is the default button in both.
  const int accepted = MfBox(
      QStringLiteral("Was the status of this transmission either\r\n\r\n\"Accepted\" or \"Accepted with Errors\"."),
      r.FileSpec, Vexmo::mbsYesNoCancel, Vexmo::mdbThird, Vexmo::miQuestion);
  if (accepted == Vexmo::IDCANCEL) return;
  QString set;
  if (accepted == Vexmo::IDNO) {
    set = QStringLiteral("R");
  } else {
    const int errors = MfBox(
        QStringLiteral("If \"Accepted with Errors\" click 'Yes' for further instructions.\r\n\r\n"
                       "Otherwise, click 'No' to complete this transmission."),
        r.FileSpec, Vexmo::mbsYesNoCancel, Vexmo::mdbThird, Vexmo::miInformation);
    if (errors == Vexmo::IDCANCEL) return;
    set = errors == Vexmo::IDYES ? QStringLiteral("E") : QStringLiteral("A");
  }
  // Stored before the messages and instructions appear, so the status is kept whatever happens to
  // them.
  MfUpdate(r.Counter, {{QStringLiteral("TStatus"), set}});
  if (set == QLatin1String("R"))
    MfBox(QStringLiteral("IRS may require a Replacement!"),
          QStringLiteral("Transmission %1").arg(MfStatusWord(set)), Vexmo::mbsOK, 0, Vexmo::miWarning);
  if (set == QLatin1String("E"))
    MfBox(QStringLiteral("IRS expects you to correct all errors!\r\n\r\nSave the Acknowledgement "
                         "attached to your results in folder\r\n\r\n") +
              r.FilePath + QStringLiteral("\r\n\r\nRefer to the Instructions that follow."),
          QStringLiteral("Transmission %1").arg(MfStatusWord(set)), Vexmo::mbsOK, 0,
          Vexmo::miInformation);
  if (set == QLatin1String("E") && fvMain)
    if (TfvHelpCommands* help = HelpCommandsOf(*fvMain)) help->ACACorrectionInstructions();
  RefreshList();
}

void TfmManifesting::popMenuUploadOtherClick() {
  QFileDialog dialog(this, QStringLiteral("Locate the transmittal to be manifested..."), AirFolder,
                     QStringLiteral("Transmittal (*.xml)"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (fvui::prompter().execDialog(dialog) != QDialog::Accepted) return;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return;
  UploadTransmittal(chosen.first());
}

void TfmManifesting::UploadTransmittal(const QString& path) {
  if (QFileInfo(path).suffix().compare(QLatin1String("XML"), Qt::CaseInsensitive) != 0)
    Vexmo::ErrorAbort(QStringLiteral("Not an XML file"));
  // The file is both read and registered where it lies; no copy is made, unlike for a scenario.
  Upload(path, path, false);
}

QString TfmManifesting::ScenarioName(int number) {
  // Padded to two digits, so 3 gives SCEN03, the base name of the file looked for in the resources
  // folder.
  return QStringLiteral("SCEN%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString TfmManifesting::ScenarioForm(int number) {
  static const char* const kScenarioForms[8] = {"1095-B", "1095-B", "1095-C", "1095-C",
                                                "1095-C", "1095-B", "1095-C", "1095-B"};
  // Scenarios count from 1 and the array from 0. A number outside 1 to 8 gives an empty text.
  return number >= 1 && number <= 8 ? QString::fromLatin1(kScenarioForms[number - 1]) : QString();
}

QString TfmManifesting::ScenarioMissingText(int number) {
  const QString source = ScenarioSource(number);
  // arg works on the literal alone, so a percent sign in the source path put before it is not
  // taken for a placeholder. The number fills every %1, and the second call fills %2 to %5.
  return QStringLiteral("File not found: \r\n\r\n") + source +
         QStringLiteral(
             "\r\n\r\nThe IRS test scenarios are not delivered with this program. Scenario %1 "
             "(1094-%2/%3) is one of the IRS's ACA Assurance Testing System (AATS) scenarios "
             "of tax year 2015, given in IRS Publication 5164, \"Test Package for Electronic "
             "Filers of Affordable Care Act (ACA) Information Returns (AIR)\", on IRS.gov.\r\n\r\n"
             "Save the scenario's transmittal (its 1094/%3 upstream XML file with the "
             "scenario's TestScenarioId) under the name\r\n\r\n%4\r\n\r\nin the folder"
             "\r\n\r\n%5\r\n\r\nthen choose \"SCENARIO %1 (%3)\" again.")
             .arg(number)
             .arg(ScenarioForm(number).right(1), ScenarioForm(number),
                  QFileInfo(source).fileName(), QDir::toNativeSeparators(QFileInfo(source).absolutePath()));
}

QString TfmManifesting::ScenarioSource(int number) {
  return ResourcesFolder + QLatin1Char('/') + ScenarioName(number) + QStringLiteral(".xml");
}

void TfmManifesting::UploadScenario(int number) {
  if (number < 1 || number > 8) return;
  const QString source = ScenarioSource(number);
  // The copy's name: the scenario and the local time, month first. A second upload within the
  // same second takes the next free second, so that each row keeps a copy of its own.
  QDateTime at = QDateTime::currentDateTime();
  QString target;
  // The test comes after the step to the next second, but target still holds the name just built,
  // so the loop ends on a name that is free.
  do {
    target = ScenariosFolder + QLatin1Char('/') + ScenarioName(number) + QLatin1Char('_') +
             at.toString(QStringLiteral("MMddyyyyHHmmss")) + QStringLiteral(".xml");
    at = at.addSecs(1);
  } while (QFileInfo::exists(target));
  // Tested before the folder is made or anything is written, so a missing scenario leaves no trace
  // on the disk.
  if (!QFileInfo(source).isFile()) Vexmo::ErrorAbort(ScenarioMissingText(number));
  {
    // The block ends the wait cursor before Upload shows its message.
    fvui::WaitCursor hourglass;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
      Vexmo::ErrorAbort(QStringLiteral("File not found: \r\n\r\n") + source);
    // The bytes are copied as they are, so the size and the content read from the source below are
    // also those of the copy.
    const QByteArray content = in.readAll();
    in.close();
    // A transmittal names people by their TINs: the copy is a private file like the program's own.
    if (!Vexmo::MakePrivateFolder(ScenariosFolder) || !Vexmo::ReplacePrivateFile(target, content))
      Vexmo::ErrorAbort(QStringLiteral("Unable to write the file\r\n\r\n") + target +
                        QStringLiteral("\r\n\r\n") + QString::fromLocal8Bit(std::strerror(errno)));
  }
  // Reads the scenario from its source but registers the copy, because a later manifest renames
  // the registered file and the source must stay for the next use.
  Upload(source, target, true);
}

// Reads what the list needs from the 1094 part of path and logs a row that points at target.
// Nothing is stored until the file has proved to be a transmittal and the user has confirmed an
// ID.
void TfmManifesting::Upload(const QString& path, const QString& target, bool isScenario) {
  const QFileInfo info(path);
  if (!info.isFile()) Vexmo::ErrorAbort(QStringLiteral("File not found: \r\n\r\n") + path);
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) Vexmo::ErrorAbort(QStringLiteral("File not found: \r\n\r\n") + path);
  QXmlStreamReader r(&f);
  r.readNext();
  // The version is empty when the file has no XML declaration, and such a file is refused as well.
  if (r.tokenType() != QXmlStreamReader::StartDocument || r.documentVersion().isEmpty())
    Vexmo::ErrorAbort(path + QStringLiteral("\r\n\r\nRoot node is not XML"));
  while (!r.atEnd() && !r.isStartElement()) r.readNext();
  if (!r.isStartElement()) Vexmo::ErrorAbort(path + QStringLiteral("\r\n\r\nChild nodes not found"));
  const QString root = r.qualifiedName().toString();
  QString family;
  // The prefix of the root is not looked at here, while WriteXref asks for the exact name with n1.
  if (root.contains(QLatin1String("Form109495BTransmittalUpstream")))
    family = QStringLiteral("B");
  else if (root.contains(QLatin1String("Form109495CTransmittalUpstream")))
    family = QStringLiteral("C");
  else
    Vexmo::ErrorAbort(path + QStringLiteral("\r\n\r\n1094/1095 upstream information not found"));
  // The children of the 1094 detail (the root's first child).
  QString scenario, taxYear, filer;
  int returns = 0;
  QStringList at;  // names below the root
  const QString countName = QStringLiteral("Form1095%1AttachedCnt").arg(family);
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      at << r.qualifiedName().toString();
      const QString name = at.last();
      auto is = [&name](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
      // Two names mean a direct child of the 1094 detail, for example the detail and then
      // irs:TaxYr. The size test keeps elements of the same name inside a return from being taken.
      if (at.size() == 2) {
        if (is("TestScenarioId")) scenario = r.readElementText().trimmed().toUpper();
        else if (is("irs:TaxYr")) taxYear = r.readElementText().trimmed().toUpper();
        else if (name.compare(countName, Qt::CaseInsensitive) == 0) {
          bool ok = false;
          returns = r.readElementText().trimmed().toInt(&ok);
          // A count that is not a number is logged as 0, which the grid shows in green.
          if (!ok) returns = 0;
        }
        // readElementText has already moved to the end tag, so the loop will not see it. The name
        // must be taken off here, or the depth would be wrong for the rest of the file.
        if (r.isEndElement()) at.removeLast();
      } else if (filer.isEmpty() && is("BusinessNameLine1Txt") &&
                 ((family == QLatin1String("B") && at.size() == 3 &&
                   at[1].compare(QLatin1String("BusinessName"), Qt::CaseInsensitive) == 0) ||
                  (family == QLatin1String("C") && at.size() == 4 &&
                   at[1].compare(QLatin1String("EmployerInformationGrp"), Qt::CaseInsensitive) == 0 &&
                   at[2].compare(QLatin1String("BusinessName"), Qt::CaseInsensitive) == 0))) {
        // Only the first employer or issuer name is kept. The paths differ: three names deep for
        // B, and four for C, where EmployerInformationGrp lies between.
        filer = r.readElementText().trimmed().toUpper();
        at.removeLast();
      }
    } else if (r.isEndElement()) {
      if (at.isEmpty()) break;  // the root ended
      at.removeLast();
      if (at.isEmpty()) break;  // the 1094 detail ended: nothing more to read
    }
  }
  f.close();
  // A scenario ID in the file is what makes it a test; without one the row counts as production.
  const QString mode = scenario.isEmpty() ? QStringLiteral("P") : QStringLiteral("T");
  // Suggests the part before the first underscore, which is the client ID in a name built by
  // TAirXmlWriter: AB12_1095-C_2023 gives AB12. A scenario file such as SCEN03 takes its whole
  // base name and is not asked about.
  QString id = info.completeBaseName().section(QLatin1Char('_'), 0, 0);
  // Repeats until the ID has 1 to 8 characters. Cancel leaves before a row is logged.
  while (!isScenario) {
    fvui::prompter().beep();
    const auto typed = fvui::prompter().inputBox(QStringLiteral("Enter an ID for this Transmittal"),
                                                  QStringLiteral("Transmittal ID (8 character maximum)"), id);
    if (!typed) return;
    id = typed->trimmed();
    if (!id.isEmpty() && id.size() <= 8) break;
  }
  QString notes = QStringLiteral("SOURCE: ") + path + QStringLiteral("\r\nFILER: ") + filer;
  if (!scenario.isEmpty()) notes += QStringLiteral("\r\nSCENARIO: ") + scenario;
  bool logged = false;
  // An exception counts as a failed upload, so the list is still refreshed and the user gets the
  // same message as for a refusal.
  try {
    logged = FVDM->LogTransmission(id.toUpper(), taxYear, QStringLiteral("1095-") + family, target,
                                   mode, notes, returns, 1, aca::FileByteSize(path));
  } catch (const std::exception&) {
    logged = false;
  }
  RefreshList();
  if (logged)
    MfBox(QStringLiteral("Transmittal successfully uploaded!"), info.fileName(), Vexmo::mbsOK, 0,
          Vexmo::miInformation);
  else
    MfBox(QStringLiteral("Failed to upload transmittal!"), info.fileName(), Vexmo::mbsOK, 0,
          Vexmo::miWarning);
}

namespace {

// An element of an XML file as read for the cross-reference: name, text, children.
struct MfNode {
  QString name, text;
  // Each node owns its children, so releasing the root releases the whole tree; bare pointers to
  // nodes are good only as long as the root lives.
  std::vector<std::unique_ptr<MfNode>> children;
  // Looks at direct children only and gives the first match. The name is compared with its prefix,
  // as in irs:SSN.
  const MfNode* child(const QString& n) const {
    for (const auto& c : children)
      if (c->name == n) return c.get();
    return nullptr;
  }
  // A missing child and an empty one both give an empty text, so callers need not test for the
  // element.
  QString textOf(const QString& n) const {
    const MfNode* c = child(n);
    return c ? c->text.trimmed() : QString();
  }
};

// Loads the whole file into a tree, while Upload stops after the 1094 part. The stack holds the
// elements still open, with the innermost last.
std::unique_ptr<MfNode> MfReadXml(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) Vexmo::ErrorAbort(QStringLiteral("File not found: \r\n\r\n") + path);
  QXmlStreamReader r(&f);
  std::unique_ptr<MfNode> root;
  std::vector<MfNode*> stack;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      auto n = std::make_unique<MfNode>();
      n->name = r.qualifiedName().toString();
      // Taken before the move, after which n no longer points to the node.
      MfNode* raw = n.get();
      if (stack.empty())
        root = std::move(n);
      else
        stack.back()->children.push_back(std::move(n));
      stack.push_back(raw);
    } else if (r.isCharacters() && !stack.empty()) {
      // Added and not assigned, as the reader may deliver one text in several pieces. A group also
      // gathers the line breaks between its children, and textOf trims such blanks.
      stack.back()->text += r.text().toString();
    } else if (r.isEndElement() && !stack.empty()) {
      stack.pop_back();
    }
  }
  // The reader stops at the first error, so a damaged file is refused here instead of being used
  // in part.
  if (r.hasError() || !root)
    Vexmo::ErrorAbort(path + QStringLiteral("\r\n\r\n") + r.errorString());
  return root;
}

// A value of a comma-separated line: quoted when it holds a blank, a control character, a comma
// or a double quote (inner quotes doubled).
QString MfCsv(const QString& v) {
  bool quote = false;
  for (QChar c : v) quote = quote || c.unicode() <= 0x20 || c == QLatin1Char(',') || c == QLatin1Char('"');
  if (!quote) return v;
  // A "B", C becomes "A ""B"", C". An empty value stays empty, without quotes.
  return QLatin1Char('"') + QString(v).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

}  // namespace

// Adds to AckRecordIds and AckErrorCodes without clearing them; btCreateXREFClick does that first.
// Errors of the whole submission go to the user in a box and not into the lists.
void TfmManifesting::ReadAcknowledgement(const QString& path) {
  const auto root = MfReadXml(path);
  if (root->children.empty()) return;
  const MfNode& first = *root->children.front();
  QString ackFormLabel;
  for (const auto& c : first.children) {
    if (const MfNode* id = c->child(QStringLiteral("UniqueRecordId"))) {
      AckRecordIds << id->text.trimmed();
      QString code;
      for (const auto& d : c->children)
        if (d->name.endsWith(QLatin1String("ErrorMessageDetail")))
          for (const auto& e : d->children)
            if (e->name.endsWith(QLatin1String("ErrorMessageCd"))) code = e->text.trimmed();
      // Added even when no code was found, so that both lists keep the same length and index i
      // means the same error in each. Of several codes in one entry the last is kept.
      AckErrorCodes << code;
    }
    // A submission-level error: the whole 1094 needs correcting.
    if (const MfNode* sub = c->child(QStringLiteral("UniqueSubmissionId"))) {
      // The fifth character of the submission's ID is the form letter: an ID that begins with
      // 095-C gives 1094-C. The label is taken once and used for the messages that follow.
      if (ackFormLabel.isEmpty() && sub->children.empty())
        ackFormLabel = QStringLiteral("1094-") + sub->text.trimmed().mid(4, 1);
      for (const auto& d : c->children)
        if (d->name.endsWith(QLatin1String("ErrorMessageDetail")))
          for (const auto& e : d->children)
            if (e->name.endsWith(QLatin1String("ErrorMessageTxt"))) {
              QString text = e->text.trimmed();
              if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
              MfBox(text + QStringLiteral("\r\n\r\n(Correction Required)"),
                    ackFormLabel + QStringLiteral(" Error Reported by IRS"), Vexmo::mbsOK, 0,
                    Vexmo::miWarning);
            }
    }
  }
}

// Writes one line per return or, with an acknowledgement read, one line per reported error. An
// empty result means there was nothing to write, and the caller then stops quietly.
QString TfmManifesting::WriteXref() {
  const MfRow r = MfRead(CurrentCounter());
  const QString receipt = r.ReceiptID.trimmed();
  // Fixed before the loop, because the lists shrink as their entries are used and could be empty
  // before the last return.
  const bool errorsKnown = !AckRecordIds.isEmpty();
  const QString output = r.FilePath + receipt + QStringLiteral(".csv");
  if (!QFileInfo::exists(r.Transmittal()))
    Vexmo::ErrorAbort(QStringLiteral("File not found: \r\n\r\n") + r.Transmittal());
  const auto root = MfReadXml(r.Transmittal());
  QString family;
  if (root->name == QLatin1String("n1:Form109495BTransmittalUpstream")) family = QStringLiteral("B");
  if (root->name == QLatin1String("n1:Form109495CTransmittalUpstream")) family = QStringLiteral("C");
  if (family.isEmpty()) Vexmo::ErrorAbort(QStringLiteral("1094/1095 upstream information not found"));
  const bool b = family == QLatin1String("B");
  // The columns must follow the order in which values are added below: DOB for B only, and the two
  // error columns only with an acknowledgement.
  QStringList header{QStringLiteral("Unique Record ID"), QStringLiteral("SSN")};
  if (b) header << QStringLiteral("DOB");
  header << QStringLiteral("First") << QStringLiteral("M") << QStringLiteral("Last") << QStringLiteral("Suffix");
  if (errorsKnown) header << QStringLiteral("AIR Error") << QStringLiteral("Err No.");
  if (root->children.empty()) return QString();
  const MfNode& detail = *root->children.front();
  const QString recordName = QStringLiteral("Form1095%1UpstreamDetail").arg(family);
  if (!detail.child(recordName)) {
    if (!detail.children.empty())
      MfBox(QStringLiteral("Transmittal contains no 1095 forms."), QStringLiteral("Nothing to report!"),
            Vexmo::mbsOK, 0, Vexmo::miInformation);
    return QString();
  }
  QStringList lines{header.join(QLatin1Char(','))};
  for (const auto& rec : detail.children) {
    if (rec->name != recordName) continue;
    // Builds the same form as the acknowledgement's UniqueRecordId: receipt, the submission number
    // 1 and the record number, so record 7 ends in |1|7.
    const QString unique = receipt + QStringLiteral("|1|") + rec->textOf(QStringLiteral("RecordId"));
    // A record without its person or name group still gets its line, with empty values.
    const MfNode* person = rec->child(b ? QStringLiteral("ResponsibleIndividualGrp") : QStringLiteral("EmployeeInfoGrp"));
    const MfNode* name = person ? person->child(b ? QStringLiteral("ResponsibleIndividualName")
                                                  : QStringLiteral("OtherCompletePersonName"))
                                : nullptr;
    const QString ssn = person ? person->textOf(QStringLiteral("irs:SSN")) : QString();
    QStringList values{unique, ssn.isEmpty() ? QString() : Vexmo::FormatTIN(QStringLiteral("SSN"), ssn, false)};
    if (b) values << (person ? person->textOf(QStringLiteral("irs:BirthDt")) : QString());
    for (const char* n : {"PersonFirstNm", "PersonMiddleNm", "PersonLastNm", "SuffixNm"})
      values << (name ? name->textOf(QString::fromLatin1(n)) : QString());
    auto line = [](const QStringList& v) {
      QStringList q;
      for (const QString& x : v) q << MfCsv(x);
      return q.join(QLatin1Char(','));
    };
    // Without an acknowledgement each return gets a single line and no error columns.
    if (!errorsKnown) {
      lines << line(values);
      continue;
    }
    int number = 0;
    // i has no step in the loop head: after a match is removed the next entry moves into its
    // place, so only a mismatch goes on. A return with two entries gives two lines, numbered 1 and
    // 2, and one without an entry gives none.
    for (int i = 0; i < AckRecordIds.size();) {
      if (AckRecordIds[i] != unique) {
        ++i;
        continue;
      }
      lines << line(QStringList(values) << AckErrorCodes[i] << QString::number(++number));
      AckRecordIds.removeAt(i);
      // Must go together with the removal above, or the later codes would be set against the wrong
      // records.
      AckErrorCodes.removeAt(i);
    }
  }
  if (!Vexmo::ReplacePrivateFile(output, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()))
    Vexmo::ErrorAbort(QStringLiteral("Unable to write\r\n\r\n") + output);
  return output;
}

void TfmManifesting::btCreateXREFClick() {
  const MfRow r = MfRead(CurrentCounter());
  if (!r.Counter || r.ReceiptID.trimmed().isEmpty()) return;
  // Cleared for each run, so errors read for another transmission cannot turn on the error columns
  // here.
  AckRecordIds.clear();
  AckErrorCodes.clear();
  // Only a transmission accepted with errors is asked for an acknowledgement. Answering No still
  // writes the plain list, while Cancel or leaving the file dialog writes nothing.
  if (r.TStatus.trimmed() == QLatin1String("E")) {
    const int answer = MfBox(QStringLiteral("Did you download an Acknowledgement?"),
                             QStringLiteral("Create Cross Reference"), Vexmo::mbsYesNoCancel,
                             Vexmo::mdbThird, Vexmo::miQuestion);
    if (answer == Vexmo::IDCANCEL) return;
    if (answer == Vexmo::IDYES) {
      const QString receipt = r.ReceiptID.trimmed();
      QFileDialog dialog(this, QStringLiteral("Select Acknowledgement File"), r.FilePath,
                         receipt + QStringLiteral(" [ Acknowledgement ] (Ack_") + receipt +
                             QStringLiteral("_*.xml)"));
      dialog.setFileMode(QFileDialog::ExistingFile);
      if (fvui::prompter().execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
      ReadAcknowledgement(dialog.selectedFiles().first());
    }
  }
  const QString written = WriteXref();
  if (written.isEmpty()) return;
  const QFileInfo info(written);
  if (Vexmo::ConfirmQuestion(QStringLiteral("XREF successfully saved in\r\n\r\nFile: ") + info.fileName() +
                         QStringLiteral("\r\n\r\nFolder: ") + info.absolutePath() +
                         QStringLiteral("\r\n\r\nDisplay now"))) {
    OpenInViewer(written);
  }
}

namespace aca {

void RegisterAirCommands() {
  TfvMain::SetMenuCommand(QStringLiteral("muMainModuleManifest"), [] {
    // The window lives on the stack for as long as the dialog runs. Its destructor resets
    // fmManifesting, so the pointer does not outlast it.
    TfmManifesting window(fvMain);
    fmManifesting = &window;
    fvui::prompter().execDialog(window);
  });
}

}  // namespace aca
