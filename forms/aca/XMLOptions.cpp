// The "XML Output Options " dialog.
#include "forms/aca/XMLOptions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Encrypt.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Keyboard.h"
#include "core/vexmo/Tin.h"
#include "efile/CredentialStore.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Guard.h"
#include "shell/Main.h"
#include "shell/ModuleMenu.h"

// Collects what a transmittal needs before it is written: the destination folder, the jurat
// signer's PIN and title, and whether to sign. Prepare must run before each showing, because it
// sets family_, which decides whether the B or the C columns of the client row are read and
// written. The signer travels from that row through RecoverJuratPin into the edits, and back
// through ProtectJuratPin in StoreSigner, on Save or on OK. The folder takes a separate way,
// through the user's settings, and is stored as soon as it is chosen. After the dialog closes, the
// caller reads the results from the edits through the getters at the end.
TfmXMLOptionsDlg* fmXMLOptionsDlg = nullptr;

namespace {

// SaveDestination writes under these two names and LoadDestination reads them back; a change to
// either name loses the folders users have already chosen.
const QString kXoSection = QStringLiteral("Efile\\FV2015");
const QString kXoFolderValue = QStringLiteral("AIRTAXDIR");

// A closed client table and a column the table lacks both give an empty text, so callers can fill
// labels without testing for either.
QString XoClientText(const char* column) {
  if (!FVDM || !FVDM->Client.active()) return QString();
  const fvdb::Field* f = FVDM->Client.findField(QString::fromLatin1(column));
  return f ? f->asString().trimmed() : QString();
}

// The credential file beside the user's settings.
TCredentialStore XoStore() {
  // Without a main window there is no settings path, and the store is given an empty folder name.
  return TCredentialStore(fvMain ? QFileInfo(fvMain->SettingsKey().path()).absolutePath()
                                 : QString());
}

QString XoPinKey(const QString& clientId, const QString& family) {
  // Letters and digits only: the family, then the client id (client ids are letters and digits).
  QString id;
  // Client "ab-12" with family "C" gives "A94CJuratPINAB12". Changing this form would cut off the
  // PINs already stored under it.
  for (QChar c : clientId.toUpper())
    if (c.isLetterOrNumber()) id += c;
  return QStringLiteral("A94%1JuratPIN%2").arg(family, id);
}

// The keystream of the PIN's protected form: the scrambler's stream over as many places.
QByteArray XoPinStream(qsizetype places) {
  // The result depends only on the number of places asked for. Protecting and recovering rely on
  // that: a PIN and its protected form have the same length, so both get the same stream.
  return TEncrypt::ScrambleBytes(QByteArray(places, '\0'), TEncrypt::FormKey);
}

}  // namespace

QString ProtectJuratPin(const QString& pin) {
  // Each digit becomes one of the letters A to J, moved on by the stream: the column keeps a
  // PIN of its full ten digits, and a PIN in the clear (digits) is never taken for one kept
  // protected (letters).
  const QString digits = pin.trimmed();
  const QByteArray stream = XoPinStream(digits.size());
  QString out;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    const int d = digits.at(i).unicode() - '0';
    // One character that is not a digit gives up the whole PIN, so a partly converted one is never
    // returned.
    if (d < 0 || d > 9) return QString();  // the dialog takes digits only
    // With digit 7 and stream byte 25, (7 + 25) % 10 is 2, which gives "C". The cast to quint8
    // matters: where char is signed, a byte above 127 would be negative and could lead to a
    // character before "A".
    out += QChar('A' + (d + quint8(stream.at(i))) % 10);
  }
  return out;
}

QString RecoverJuratPin(const QString& stored) {
  const QString text = stored.trimmed();
  // Both flags start true, so an empty text counts as digits and comes back empty. A text that
  // mixes digits and letters, or holds other characters, clears both and yields an empty PIN.
  bool digits = true, letters = true;
  for (const QChar c : text) {
    digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    letters = letters && c >= QLatin1Char('A') && c <= QLatin1Char('J');
  }
  if (digits) return text;  // found in the clear: taken as it stands
  if (!letters) return QString();
  const QByteArray stream = XoPinStream(text.size());
  QString out;
  // Undoes the shift of ProtectJuratPin: "C" is 2, stream byte 25 leaves 5, and (2 - 5 + 10) % 10
  // is 7 again. The added 10 keeps the difference from going negative before the last remainder.
  for (qsizetype i = 0; i < text.size(); ++i)
    out += QChar('0' + ((text.at(i).unicode() - 'A') - quint8(stream.at(i)) % 10 + 10) % 10);
  return out;
}

TfmXMLOptionsDlg::TfmXMLOptionsDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmXMLOptionsDlg"));
  setProperty("HelpContext", 4180);  // F1 anywhere in the window, as its Help button
  setWindowTitle(QStringLiteral("XML Output Options "));
  auto* layout = new QVBoxLayout(this);
  auto label = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  auto* filer = new QGroupBox(QStringLiteral(" Filer Name, TIN, and Contact Information "), this);
  auto* fl = new QFormLayout(filer);
  lbName = label("lbName");
  lbTIN = label("lbTIN");
  pnTaxYear = label("pnTaxYear");
  lbContact = label("lbContact");
  lbTelephone = label("lbTelephone");
  fl->addRow(lbName);
  fl->addRow(QStringLiteral("Taxpayer ID:"), lbTIN);
  fl->addRow(QStringLiteral("Tax Year: "), pnTaxYear);
  fl->addRow(QStringLiteral("ACA Contact: "), lbContact);
  fl->addRow(QStringLiteral("Telephone:"), lbTelephone);
  auto* panes = new QHBoxLayout;
  pnClient = label("pnClient");
  pnClient->setToolTip(QStringLiteral("Active Client"));
  pnForm = label("pnForm");
  pnReturns = label("pnReturns");
  panes->addWidget(pnClient);
  panes->addWidget(pnForm);
  panes->addWidget(pnReturns);
  fl->addRow(panes);
  layout->addWidget(filer);

  auto* dest = new QGroupBox(QStringLiteral(" &Destination Folder "), this);
  auto* dl = new QHBoxLayout(dest);
  edFolder = new QLineEdit(dest);
  edFolder->setObjectName(QStringLiteral("edFolder"));
  // The folder cannot be typed, so it changes only through SetDestination, with a folder picked in
  // the browser or one that LoadDestination has checked.
  edFolder->setReadOnly(true);
  btFolder = new QToolButton(dest);
  btFolder->setObjectName(QStringLiteral("btFolder"));
  btFolder->setText(QStringLiteral("..."));
  btFolder->setToolTip(QStringLiteral("Select a folder for this transmittal"));
  connect(btFolder, &QToolButton::clicked, this, fvui::guarded([this] { btFolderClick(); }));
  btExplore = new QToolButton(dest);
  btExplore->setObjectName(QStringLiteral("btExplore"));
  btExplore->setText(QStringLiteral("Explore"));
  btExplore->setToolTip(QStringLiteral("Explore the selected folder"));
  connect(btExplore, &QToolButton::clicked, this, fvui::guarded([this] { btExploreClick(); }));
  dl->addWidget(edFolder, 1);
  dl->addWidget(btFolder);
  dl->addWidget(btExplore);
  layout->addWidget(dest);

  auto* jurat = new QGroupBox(QStringLiteral(" &Jurat Signer Information "), this);
  auto* jl = new QFormLayout(jurat);
  edPIN = new QLineEdit(jurat);
  edPIN->setObjectName(QStringLiteral("edPIN"));
  edPIN->setEchoMode(QLineEdit::Password);
  // The length limit and the validator hold typing to at most ten digits, the only input
  // ProtectJuratPin converts.
  edPIN->setMaxLength(10);
  edPIN->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), edPIN));
  // The title capitalises its words as they are typed when the user wants it (the preference
  // as it stands at each showing).
  auto* title = new fvui::DbCapEdit(jurat);
  title->setAutoSelect(false);
  edTitle = title;
  edTitle->setObjectName(QStringLiteral("edTitle"));
  edTitle->setMaxLength(15);
  jl->addRow(QStringLiteral("PIN: "), edPIN);
  jl->addRow(QStringLiteral("Title: "), edTitle);
  btState = new QPushButton(QStringLiteral("Edit"), jurat);
  btState->setObjectName(QStringLiteral("btState"));
  // Keeps Enter in the signer's edits from pressing this button, which would switch the edit state
  // or store the signer.
  btState->setAutoDefault(false);
  connect(btState, &QPushButton::clicked, this, fvui::guarded([this] { btStateClick(); }));
  jl->addRow(btState);
  // Typing in the signer's edits puts it into edit as the state button does.
  for (QLineEdit* e : {edPIN, edTitle})
    connect(e, &QLineEdit::textEdited, this, [this] {
      if (!signerEditing_) {
        signerEditing_ = true;
        ShowState();
      }
    });
  layout->addWidget(jurat);

  chSign = new QCheckBox(QStringLiteral("&Sign/Date this Transmittal"), this);
  chSign->setObjectName(QStringLiteral("chSign"));
  layout->addWidget(chSign);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  btHelp = Buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  btHelp->setObjectName(QStringLiteral("btHelp"));
  connect(btHelp, &QPushButton::clicked, this, fvui::guarded([this] { btHelpClick(); }));
  // Both outcomes end in done(), where OK stores the signer and Cancel does not.
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  Vexmo::InstallEnterAsTab(
      this, [] { return !fvMain || fvMain->Settings().EnterIsTab; },
      [] { return fvMain && fvMain->Settings().AutoMaticReturn; });
  layout->addWidget(Buttons);
}

TfmXMLOptionsDlg::~TfmXMLOptionsDlg() {
  if (fmXMLOptionsDlg == this) fmXMLOptionsDlg = nullptr;
}

void TfmXMLOptionsDlg::Prepare(const QString& formName, int returns) {
  // The family is the last letter of the form name, so "1094/1095C" gives "C". It is set before
  // the PIN and the title are fetched, since both choose their column by it; anything other than
  // "B" uses the C columns.
  family_ = formName.right(1).toUpper();
  pnForm->setText(formName);
  pnReturns->setText(QString::number(returns) + QStringLiteral(" Return(s)"));
  lbName->setText(XoClientText("Name1"));
  // The filer's taxpayer id as the program shows one, by its type.
  lbTIN->setText(Vexmo::FormatTIN(XoClientText("TINType"), XoClientText("TIN"),
                                  fvMain && fvMain->Settings().SuppressDashes));
  pnTaxYear->setText(XoClientText("TaxYear"));
  lbContact->setText(XoClientText("ACAContact"));  // first name, middle initial, last name, suffix
  lbTelephone->setText(XoClientText("ACATelephone"));
  pnClient->setText(::ActiveClientId);
  edPIN->setText(StoredJuratPIN(::ActiveClientId, family_));
  if (auto* title = qobject_cast<fvui::DbCapEdit*>(edTitle))
    title->setCapitalizeFirst(!fvMain || fvMain->Settings().CapitalizeFirst);
  edTitle->setText(XoClientText(family_ == QLatin1String("B") ? "A94BJuratTitle" : "A94CJuratTitle"));
  // Signing has to be asked for anew for each transmittal; the tick of an earlier run is not
  // carried over.
  chSign->setChecked(false);
  signerEditing_ = false;
  ShowState();
  LoadDestination();
}

void TfmXMLOptionsDlg::ShowState() {
  btState->setText(signerEditing_ ? QStringLiteral("Save") : QStringLiteral("Edit"));
  btState->setStyleSheet(signerEditing_ ? QStringLiteral("background: yellow") : QString());
}

void TfmXMLOptionsDlg::btStateClick() {
  // The signer is stored before the flag is cleared, so if storing throws, the dialog stays in
  // edit and the button still reads "Save".
  if (signerEditing_) {
    StoreSigner();
    signerEditing_ = false;
  } else {
    signerEditing_ = true;
    edPIN->setFocus();
  }
  ShowState();
}

void TfmXMLOptionsDlg::btExploreClick() {
  if (!fvMain) return;
  // The folder has to be handed over first, since Explore() takes no argument.
  fvMain->SetExploreFolder(GetDestination());
  fvMain->ModuleMenu().Explore();
}

void TfmXMLOptionsDlg::btHelpClick() {
  if (fvMain) fvMain->ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
  if (FVDM) FVDM->Main().ShowHelpContext(4180);
}

// The client row is tried first and the credential file only when the row gives no PIN. The row
// read is that of the active client whatever clientId says, so callers must pass the active
// client's id; clientId itself serves only for the credential key.
QString TfmXMLOptionsDlg::StoredJuratPIN(const QString& clientId, const QString& family) {
  QString pin =
      RecoverJuratPin(XoClientText(family == QLatin1String("B") ? "A94BJuratPIN" : "A94CJuratPIN"));
  if (pin.isEmpty()) {
    // A PIN an earlier release kept in the user's credential file; it moves into the client
    // row at the next save.
    try {
      // A credential file that cannot be read counts as holding no PIN, and the dialog opens with
      // the edit empty.
      pin = XoStore().Retrieve(XoPinKey(clientId, family));
    } catch (const std::exception&) {
    }
  }
  return pin;
}

void TfmXMLOptionsDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  // Any year but 2015 is shown on yellow, the colour ShowState also uses to draw attention.
  pnTaxYear->setStyleSheet(pnTaxYear->text() == QLatin1String("2015")
                               ? QStringLiteral("background: #FFFBF0")
                               : QStringLiteral("background: yellow"));
  edFolder->setFocus();
}

void TfmXMLOptionsDlg::done(int result) {
  // Storing comes before the base class closes the window, so an exception here leaves it open
  // with the entries intact. Cancel does not undo what the Save button has already stored.
  if (result == QDialog::Accepted) StoreSigner();
  // A signer edit not saved is dropped by any other closing.
  signerEditing_ = false;
  ShowState();
  QDialog::done(result);
}

void TfmXMLOptionsDlg::StoreSigner() {
  if (FVDM && FVDM->Client.active()) {
    // The signer in the client row: the title, and the PIN in its protected form (every user
    // of the installation signs with it). A PIN an earlier release kept in the user's
    // credential file leaves it.
    const bool b = family_ == QLatin1String("B");
    const QString titleColumn = b ? QStringLiteral("A94BJuratTitle") : QStringLiteral("A94CJuratTitle");
    const QString pinColumn = b ? QStringLiteral("A94BJuratPIN") : QStringLiteral("A94CJuratPIN");
    const QString pin = ProtectJuratPin(edPIN->text());
    fvdb::Table& client = FVDM->Client;
    // The protected form of a PIN is the same each time, so comparing it with the column shows
    // whether the PIN changed. An unchanged signer leaves the client row untouched, which matters
    // because OK comes here even when nothing was edited.
    if (client.fieldByName(titleColumn).asString().trimmed() != edTitle->text().trimmed() ||
        client.fieldByName(pinColumn).asString().trimmed() != pin) {
      // A row that is already being edited is not put into edit a second time, but the post below
      // ends that edit too.
      if (client.state() == fvdb::DatasetState::Browse) client.edit();
      client.fieldByName(titleColumn).setAsString(edTitle->text().trimmed());
      client.fieldByName(pinColumn).setAsString(pin);
      client.post();
    }
    // The old copy is emptied only after the row has been posted: if the post throws, the PIN in
    // the credential file is still there. A failure here is swallowed, since the row already holds
    // the PIN and is read first.
    try {
      TCredentialStore store = XoStore();
      if (!store.Retrieve(XoPinKey(::ActiveClientId, family_)).isEmpty())
        store.Store(XoPinKey(::ActiveClientId, family_), QString());
    } catch (const std::exception&) {
    }
  }
}

QString TfmXMLOptionsDlg::GetDestination() const { return edFolder->text().trimmed(); }

// Changes only what is shown; SaveDestination is what makes a folder last.
void TfmXMLOptionsDlg::SetDestination(const QString& folder) { edFolder->setText(folder); }

void TfmXMLOptionsDlg::LoadDestination() {
  QString folder = fvMain ? fvMain->SettingsKey().readString(kXoSection, kXoFolderValue, AirFolder)
                          : AirFolder;
  folder = folder.trimmed();
  // A stored folder that no longer exists, such as one on a drive not connected now, is replaced
  // by AirFolder for this showing only. The setting is not rewritten, so the user's choice returns
  // once the folder is back.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    folder = AirFolder;
    QDir().mkpath(folder);
  }
  SetDestination(folder);
}

void TfmXMLOptionsDlg::SaveDestination(const QString& folder) {
  if (fvMain) fvMain->SettingsKey().writeString(kXoSection, kXoFolderValue, folder);
}

void TfmXMLOptionsDlg::btFolderClick() {
  const QString chosen =
      QFileDialog::getExistingDirectory(this, QStringLiteral("Browse for folder"), GetDestination());
  // An empty result means the browser was cancelled, and the earlier folder stays both shown and
  // stored.
  if (chosen.isEmpty()) return;
  SaveDestination(chosen);
  SetDestination(chosen);
}

// Gives the digits as they stand in the edit, not the protected form kept in the client row.
QString TfmXMLOptionsDlg::JuratPIN() const { return edPIN->text().trimmed(); }
QString TfmXMLOptionsDlg::JuratTitle() const { return edTitle->text().trimmed(); }
bool TfmXMLOptionsDlg::SignRequested() const { return chSign->isChecked(); }
