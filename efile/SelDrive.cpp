// The e-file options dialog of the IRS forms: transmitter and correspondence data, destination
// folder with the year and test flag of the folder's transmittal, states and foreign payees to
// leave out, the type of file, and the checks of OK.
#include "efile/SelDrive.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "controls/TopMostDialogs.h"
#include "core/fvdm/FVDMod.h"
#include "core/fvdm/SeedData.h"
#include "core/vexmo/Keyboard.h"
#include "core/vexmo/Messages.h"
#include "efile/FilingFolders.h"
#include "shell/MainSettings.h"
#include "platform/db/Table.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/HelpMap.h"
#include "shell/Main.h"

// Collects the options of an e-file run and closes with OK only when they can be used. Showing the
// dialog resets its choices and loads the folder, and RefreshFromFolder then derives the rest:
// whether this is a single state's file, the reporting year, the test flag and whether OK is
// enabled. Changes to the state list and the folder lead back to that same method. The state code
// is shared through the global EFileStateCode, which UpdateStateFile rebuilds from the check
// marks, so it must run before anything reads the code.
TfmSelectDrive* fmSelectDrive = nullptr;
QString EFileStateCode;
QString EFileFormName;

namespace {

const char* const kDriveProgramYear = "2015";
const char* const kFolderSection = efile::kFilingFolderSection;
const char* const kFolderValue = efile::kIrsFolderValue;

// The forms whose windows carry state data for the Combined Federal/State Filing Program.
bool IsCfspForm(const QString& form) {
  // The match is exact and case-sensitive, so FormName has to be spelled as in this list. The list
  // is built once, at the first call.
  static const QStringList forms = {"1099-B",    "1099-DIV", "1099-G",    "1099-INT", "1099-K",
                                    "1099-MISC", "1099-OID", "1099-PATR", "1099-R",   "5498"};
  return forms.contains(form);
}

// One text column of the active client's row (empty without a data module or client).
QVariant ClientValue(const QString& column) {
  // Empty results read as false through toBool, so without a client the CFSP and CorrectedReturns
  // flags both count as not set.
  if (!FVDM || ::ActiveClientId.isEmpty()) return {};
  try {
    // A column name cannot be a bound parameter, so it is joined into the statement and must be a
    // fixed name, as both callers pass. The client id is bound.
    return FVDM->ZADOVeroDoreBase.selectValue(
        QStringLiteral("SELECT ") + column + QStringLiteral(" FROM {Client} WHERE Id = :Id"),
        {{QStringLiteral("Id"), ::ActiveClientId}});
  } catch (const std::exception&) {
    return {};
  }
}


// The first record of the folder's "IRSTAX": its year and test flag, when 750 bytes are there.
bool ReadTransmittalHead(const QString& folder, QString& year, bool& test) {
  // On failure year and test stay as the caller set them, so callers give them starting values and
  // use them only after a true result.
  QFile f(QDir(folder).filePath(QStringLiteral("IRSTAX")));
  if (!f.open(QIODevice::ReadOnly)) return false;
  // A shorter file, an empty one included, counts as no transmittal at all.
  const QByteArray head = f.read(750);
  if (head.size() != 750) return false;
  // Offsets count from zero: a record that begins with "T2015" gives the year "2015", and the test
  // flag is the 28th character.
  year = QString::fromLatin1(head.mid(1, 4));
  test = head.at(27) == 'T';
  return true;
}

}  // namespace

void RefreshDriveTransmitter() {
  if (!FVDM) return;
  try {
    fvdb::Table& t = FVDM->Transmitter;
    if (!t.active()) t.open();
    // Only a table in Browse state is refreshed, so a record being edited or inserted is left
    // alone. Errors are swallowed here, and the labels and the checks of OK then work with
    // whatever DriveTransmitterText can still read.
    if (t.state() == fvdb::DatasetState::Browse) t.refresh();
  } catch (const std::exception&) {
  }
}

// Gives empty text for no data module, no record and a failed read alike. The OK checks therefore
// report any of these as missing information.
QString DriveTransmitterText(const QString& column) {
  if (!FVDM) return {};
  try {
    fvdb::Table& t = FVDM->Transmitter;
    if (!t.active()) t.open();
    if (t.recordCount() == 0) return {};
    return t.fieldByName(column).asString();
  } catch (const std::exception&) {
    return {};
  }
}

// Builds the controls and their connections only; the values come from FormShow each time the
// window is shown. The order matters where a signal could reach a control that does not exist yet,
// as noted at the state list.
TfmSelectDrive::TfmSelectDrive(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmSelectDrive"));
  setProperty("HelpContext", 2680);  // F1 anywhere in the window, as its Help button
  setWindowTitle(QStringLiteral("Electronic Reporting Options"));
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  layout->addLayout(top);

  // Transmitter and correspondence data (what the T record will carry).
  auto* left = new QVBoxLayout;
  top->addLayout(left);
  auto* transmitter = new QGroupBox(QStringLiteral(" Transmitter Information "), this);
  auto* tl = new QVBoxLayout(transmitter);
  // The loop runs over the addresses of the label members, so each new label is stored in its
  // member as well as added to the layout. LoadTransmitterLabels sets their texts later.
  for (QLabel** l : {&lbTName1, &lbTName2, &lbTAddress, &lbTCityLine, &lbTIN, &lbTCC}) {
    *l = new QLabel(transmitter);
    tl->addWidget(*l);
  }
  bEditTransmitter = new QPushButton(QStringLiteral("Edit"), transmitter);
  bEditTransmitter->setToolTip(QStringLiteral("Edit transmitter information"));
  tl->addWidget(bEditTransmitter);
  left->addWidget(transmitter);
  auto* company = new QGroupBox(QStringLiteral(" Correspondence Information "), this);
  auto* cl = new QVBoxLayout(company);
  for (QLabel** l : {&lbCName1, &lbCName2, &lbCAddress, &lbCCityLine, &lbContact, &lbTelephone}) {
    *l = new QLabel(company);
    cl->addWidget(*l);
  }
  bEditCompany = new QPushButton(QStringLiteral("Edit"), company);
  bEditCompany->setToolTip(QStringLiteral("Edit correspondence information"));
  cl->addWidget(bEditCompany);
  left->addWidget(company);

  // Destination folder, year and test flag.
  auto* folderBox = new QGroupBox(QStringLiteral(" &Destination Folder "), this);
  folderBox->setObjectName(QStringLiteral("gbDriveInfo"));
  folderBox->installEventFilter(this);  // a click on the group goes to the folder edit
  auto* fl = new QGridLayout(folderBox);
  edFolder = new QLineEdit(folderBox);
  edFolder->setObjectName(QStringLiteral("edFolder"));
  // The folder changes only through the browse button and SetFolder, which keep folder_, the
  // stored setting and the shown text together. Typed text would bypass them.
  edFolder->setReadOnly(true);
  bFolder = new QPushButton(QStringLiteral("..."), folderBox);
  bExplore = new QPushButton(QStringLiteral("Explore"), folderBox);
  bExplore->setToolTip(QStringLiteral("Explore the selected folder"));
  fl->addWidget(edFolder, 0, 0, 1, 3);
  fl->addWidget(bFolder, 0, 3);
  fl->addWidget(bExplore, 0, 4);
  fl->addWidget(new QLabel(QStringLiteral("Year:"), folderBox), 1, 0);
  edReportingYear = new QLineEdit(folderBox);
  edReportingYear->setObjectName(QStringLiteral("edReportingYear"));
  // The year follows from the folder's transmittal or the tax year, so it is shown but not typed.
  edReportingYear->setReadOnly(true);
  edReportingYear->setMaxLength(4);
  fl->addWidget(edReportingYear, 1, 1);
  cbTestFile = new QCheckBox(QStringLiteral("&Test File"), folderBox);
  cbTestFile->setToolTip(QStringLiteral("Indicates a test file, when checked"));
  fl->addWidget(cbTestFile, 1, 2);
  bRefresh = new QPushButton(QStringLiteral("Refresh"), folderBox);
  bFormat = new QPushButton(QStringLiteral("Format"), folderBox);
  bFormat->setToolTip(QStringLiteral("Format floppy diskette"));
  bFormat->setEnabled(false);  // no diskette drive "A:" on this platform
  fl->addWidget(bRefresh, 1, 3);
  fl->addWidget(bFormat, 1, 4);
  lbCombinedFiler = new QLabel(QStringLiteral("[ COMBINED FED/STATE FILER ]"), folderBox);
  lbCombinedFiler->hide();
  fl->addWidget(lbCombinedFiler, 2, 0, 1, 5);
  left->addWidget(folderBox);

  // States to leave out.
  auto* right = new QVBoxLayout;
  top->addLayout(right);
  auto* statesCaption = new QLabel(QStringLiteral("(Check each state to exclude)"), this);
  statesCaption->setObjectName(QStringLiteral("lbExcludeStates"));
  statesCaption->installEventFilter(this);  // a click on it goes to the list
  right->addWidget(statesCaption);
  clStates = new QListWidget(this);
  clStates->setObjectName(QStringLiteral("clStates"));
  clStates->setToolTip(QStringLiteral("Right click for more options"));
  clStates->setContextMenuPolicy(Qt::CustomContextMenu);
  // Filled before itemChanged is connected below. Setting the check marks would otherwise call
  // UpdateOkButton while bOkay has not been created.
  FillExcludableStates(clStates);
  right->addWidget(clStates);
  pmStates = new QMenu(this);
  QAction* excludeAll = pmStates->addAction(QStringLiteral("Exclude ALL States"));
  QAction* includeAll = pmStates->addAction(QStringLiteral("Include ALL States"));
  QAction* specific = pmStates->addAction(QStringLiteral("Specific State"));
  specific->setObjectName(QStringLiteral("miSpecificState"));
  connect(excludeAll, &QAction::triggered, this, fvui::guarded([this] { ExcludeAllStates(); }));
  connect(includeAll, &QAction::triggered, this, fvui::guarded([this] { IncludeAllStates(); }));
  connect(specific, &QAction::triggered, this, fvui::guarded([this] {
            // The menu entry acts on the current item, which may be absent; the first two
            // characters of its text are the state code.
            if (QListWidgetItem* item = clStates->currentItem())
              SpecificState(item->text().left(2));
          }));
  connect(clStates, &QWidget::customContextMenuRequested, this, [this, specific](const QPoint& p) {
    QListWidgetItem* item = clStates->currentItem();
    // The entry is hidden when there is no current item and otherwise named after it, for example
    // "NY" State Reporting, just before the menu opens.
    specific->setVisible(item != nullptr);
    if (item) specific->setText('"' + item->text().left(2) + QStringLiteral("\" State Reporting"));
    pmStates->popup(clStates->viewport()->mapToGlobal(p));
  });
  // Runs when the user ticks a single state. The methods that set many marks block this signal and
  // refresh once at the end, so the folder is not read again for every item.
  connect(clStates, &QListWidget::itemChanged, this, fvui::guarded([this] {
            UpdateOkButton();
            RefreshFromFolder();
          }));
  cbExcludeForeign = new QCheckBox(QStringLiteral("Exclude f&oreign entities"), this);
  cbExcludeForeign->setToolTip(QStringLiteral("Foreign entities will be excluded, if checked"));
  // Only OK depends on this box. It has no part in the state code or the year, so the folder is
  // not read again, and a test flag set by the user survives.
  connect(cbExcludeForeign, &QCheckBox::toggled, this, [this] { UpdateOkButton(); });
  right->addWidget(cbExcludeForeign);

  // Counts and type of file.
  auto* counts = new QGroupBox(QStringLiteral(" Number of Returns "), this);
  auto* nl = new QGridLayout(counts);
  lbOriginals = new QLabel(counts);
  lbCorrectedG = new QLabel(counts);
  lbCorrectedC = new QLabel(counts);
  lbOriginals->setObjectName(QStringLiteral("lbOriginals"));
  lbCorrectedG->setObjectName(QStringLiteral("lbCorrectedG"));
  lbCorrectedC->setObjectName(QStringLiteral("lbCorrectedC"));
  nl->addWidget(new QLabel(QStringLiteral("Originals"), counts), 0, 0);
  nl->addWidget(lbOriginals, 0, 1);
  nl->addWidget(new QLabel(QStringLiteral("Correction (G)"), counts), 1, 0);
  nl->addWidget(lbCorrectedG, 1, 1);
  nl->addWidget(new QLabel(QStringLiteral("Correction (C)"), counts), 2, 0);
  nl->addWidget(lbCorrectedC, 2, 1);
  right->addWidget(counts);
  rgPayerFileIndicator = new QGroupBox(QStringLiteral(" T&ype of File "), this);
  rgPayerFileIndicator->setObjectName(QStringLiteral("rgPayerFileIndicator"));
  PayerFileIndicator = new QButtonGroup(this);
  auto* radio = new QVBoxLayout(rgPayerFileIndicator);
  // The ids 0, 1 and 2 are what ItemIndex returns and what SetItemIndex and TypeOfFileLeft expect,
  // with 0 for originals. Changing the order of the texts changes their meaning.
  int id = 0;
  for (const char* text : {"Originals", "Correction (G)", "Correction (C)"}) {
    auto* button = new QRadioButton(QLatin1String(text), rgPayerFileIndicator);
    PayerFileIndicator->addButton(button, id++);
    radio->addWidget(button);
  }
  // The choice is weighed when the focus leaves the group (a suggestion, nothing changed).
  for (QAbstractButton* b : PayerFileIndicator->buttons()) b->installEventFilter(this);
  right->addWidget(rgPayerFileIndicator);

  Buttons = new QDialogButtonBox(this);
  bOkay = Buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  Buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  QPushButton* help = Buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  // OK is connected to bOkayClick and not to accept, so the window closes with success only after
  // its checks have passed. Cancel goes straight to reject.
  connect(bOkay, &QPushButton::clicked, this, fvui::guarded([this] { bOkayClick(); }));
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, fvui::guarded([] {
            if (fvMain) fvMain->ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
            HelpMapper().ShowContext(2680);
          }));
  layout->addWidget(Buttons);
  StatusBar = new QLabel(this);
  StatusBar->setToolTip(QStringLiteral("Destination folder for IRSTAX"));
  layout->addWidget(StatusBar);

  connect(bRefresh, &QPushButton::clicked, this, fvui::guarded([this] { RefreshFromFolder(); }));
  connect(bFolder, &QPushButton::clicked, this, fvui::guarded([this] {
            const QString chosen =
                BrowseForFolder(this, QStringLiteral("Select a folder for IRSTAX"), folder_);
            // An empty answer from the folder dialog leaves the present folder and the stored
            // setting unchanged.
            if (!chosen.isEmpty()) SetFolder(chosen);
          }));
  connect(bExplore, &QPushButton::clicked, this, fvui::guarded([this] {
            const QUrl url = QUrl::fromLocalFile(folder_);
            if (fvMain && fvMain->Environment().OpenUrl)
              fvMain->Environment().OpenUrl(url.toString());
            else
              QDesktopServices::openUrl(url);
          }));
  // Both Edit buttons open the same transmitter form and differ only in the sender name. The
  // labels are loaded again afterwards to show what was edited. The connections hold copies of
  // this lambda, as the local one ends with the constructor.
  const auto editTransmitter = [this](const QString& sender) {
    if (fvMain) fvMain->muMainModuleTransmitterClick(sender);
    LoadTransmitterLabels();
  };
  connect(bEditTransmitter, &QPushButton::clicked, this, fvui::guarded([editTransmitter] {
            editTransmitter(QStringLiteral("bEditTransmitterInformation"));
          }));
  connect(bEditCompany, &QPushButton::clicked, this, fvui::guarded([editTransmitter] {
            editTransmitter(QStringLiteral("bEditCorrespondenceInformation"));
          }));
  // Enter moves to the next control as the preferences ask, and the pointer follows.
  InstallEFileDialogKeys(this);
  blink_ = new QTimer(this);
  // Each tick flips the label, so it is shown for half a second and hidden for half a second. The
  // timer is started only by FormShow, for a combined filer.
  blink_->setInterval(500);
  connect(blink_, &QTimer::timeout, this,
          [this] { lbCombinedFiler->setVisible(!lbCombinedFiler->isVisible()); });
}

TfmSelectDrive::~TfmSelectDrive() {
  // The global is cleared only if it still points here, so destroying an older dialog does not
  // drop a newer one.
  if (fmSelectDrive == this) fmSelectDrive = nullptr;
}

QString TfmSelectDrive::StoredFolder() {
  if (!fvMain) return {};
  return fvMain->SettingsKey().readString(QLatin1String(kFolderSection),
                                          QLatin1String(kFolderValue));
}

void TfmSelectDrive::StoreFolder(const QString& folder) {
  if (fvMain)
    fvMain->SettingsKey().writeString(QLatin1String(kFolderSection), QLatin1String(kFolderValue),
                                      folder);
}

QString TfmSelectDrive::GetDestinationFolder() const {
  // An empty folder stays empty; adding a slash would turn it into the root folder.
  if (folder_.isEmpty()) return {};
  // cleanPath drops a trailing slash except at a root, so "/" is returned as it is and "/data/irs"
  // becomes "/data/irs/".
  return folder_.endsWith('/') ? folder_ : folder_ + '/';
}

bool TfmSelectDrive::IsTestFile() const { return cbTestFile->isChecked(); }

bool TfmSelectDrive::IsPriorYear() const { return ReportingYear != QLatin1String(kDriveProgramYear); }

bool TfmSelectDrive::IsStateExcluded(const QString& state, bool foreign) const {
  // A foreign return is decided by its own box alone; its state is not looked at.
  if (foreign) return cbExcludeForeign->isChecked();
  // With no state checked nothing is being left out, so even a return with a blank state stays in.
  // This has to be known before the blank test below.
  bool any = false;
  for (int i = 0; i < clStates->count() && !any; ++i)
    any = clStates->item(i)->checkState() == Qt::Checked;
  if (!any) return false;
  const QString code = state.trimmed().toUpper();
  // Once at least one state is checked, a domestic return without a state is left out.
  // FederalReturnStateExcluded makes the exception for maps that keep such returns.
  if (code.isEmpty()) return true;
  for (int i = 0; i < clStates->count(); ++i) {
    const QListWidgetItem* item = clStates->item(i);
    if (item->text().left(2) == code) return item->checkState() == Qt::Checked;
  }
  // A code that is not in the list has no check mark and so is never excluded.
  return false;
}

QStringList TfmSelectDrive::StateCodes() const {
  QStringList out;
  for (int i = 0; i < clStates->count(); ++i) out << clStates->item(i)->text().left(2);
  return out;
}

void TfmSelectDrive::SetItemEnabled(int item, bool enabled) {
  // An id without a button is ignored.
  if (QAbstractButton* b = PayerFileIndicator->button(item)) b->setEnabled(enabled);
}

void TfmSelectDrive::SetItemIndex(int item) {
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while all are cleared. An id without a button, such as -1, then leaves no choice made, which
  // OK rejects.
  PayerFileIndicator->setExclusive(false);
  for (QAbstractButton* b : PayerFileIndicator->buttons()) b->setChecked(false);
  PayerFileIndicator->setExclusive(true);
  if (QAbstractButton* b = PayerFileIndicator->button(item)) b->setChecked(true);
}

int TfmSelectDrive::ItemIndex() const { return PayerFileIndicator->checkedId(); }

void TfmSelectDrive::SetFolder(const QString& folder) {
  // The cleaned path is what gets stored and shown. ShowFolder comes last because it reads the
  // transmittal in folder_.
  folder_ = QDir::cleanPath(folder);
  StoreFolder(folder_);
  ShowFolder();
}

void TfmSelectDrive::ShowFolder() {
  edFolder->setText(folder_);
  edFolder->setToolTip(folder_);
  StatusBar->setText(folder_);
  RefreshFromFolder();
}

void TfmSelectDrive::SetStateExcluded(const QString& code, bool excluded) {
  // Signals are blocked so that the change does not trigger a refresh of its own; the two calls at
  // the end do that work once.
  const QSignalBlocker block(clStates);
  for (int i = 0; i < clStates->count(); ++i)
    if (clStates->item(i)->text().left(2) == code.toUpper())
      clStates->item(i)->setCheckState(excluded ? Qt::Checked : Qt::Unchecked);
  UpdateOkButton();
  RefreshFromFolder();
}

void TfmSelectDrive::ExcludeAllStates() {
  {
    const QSignalBlocker block(clStates);
    for (int i = 0; i < clStates->count(); ++i) clStates->item(i)->setCheckState(Qt::Checked);
  }
  UpdateOkButton();
  RefreshFromFolder();
}

void TfmSelectDrive::IncludeAllStates() {
  {
    const QSignalBlocker block(clStates);
    for (int i = 0; i < clStates->count(); ++i) clStates->item(i)->setCheckState(Qt::Unchecked);
  }
  UpdateOkButton();
  RefreshFromFolder();
}

// Makes a file for one state by checking all the others: "NY" leaves only NY unchecked, which
// UpdateStateFile then turns into the state code. A code that is not in the list leaves every
// state checked.
void TfmSelectDrive::SpecificState(const QString& code) {
  {
    const QSignalBlocker block(clStates);
    for (int i = 0; i < clStates->count(); ++i) {
      QListWidgetItem* item = clStates->item(i);
      item->setCheckState(item->text().left(2) == code.toUpper() ? Qt::Unchecked : Qt::Checked);
    }
  }
  UpdateOkButton();
  RefreshFromFolder();
}

void TfmSelectDrive::UpdateStateFile() {
  // Cleared first, so a code from an earlier selection or an earlier showing does not linger.
  EFileStateCode.clear();
  int checked = 0;
  QString unchecked;
  for (int i = 0; i < clStates->count(); ++i) {
    if (clStates->item(i)->checkState() == Qt::Checked)
      ++checked;
    else
      unchecked = clStates->item(i)->text().left(2);
  }
  // Exactly one unchecked state means a file for that state. Of AK, AL and AZ with AK and AL
  // checked, the code becomes AZ; with only AK checked, two are left and the code stays empty.
  if (checked == clStates->count() - 1) EFileStateCode = unchecked;
}

void TfmSelectDrive::RefreshFromFolder() {
  // Must come first, as the test below depends on the state code it sets.
  UpdateStateFile();
  QString year;
  bool test = false;
  // A state file does not take its year and test flag from the IRSTAX in the folder. It uses the
  // tax year, as does a folder without a readable transmittal.
  if (EFileStateCode.isEmpty() && ReadTransmittalHead(folder_, year, test)) {
    ReportingYear = year;
    // Every refresh sets this box again, so a mark made by hand lasts only until the next change
    // of folder or states, or F5.
    cbTestFile->setChecked(test);
  } else {
    ReportingYear = TaxYear;
    cbTestFile->setChecked(false);
  }
  edReportingYear->setText(ReportingYear);
  QPalette p = edReportingYear->palette();
  // A year other than the program's own is shown on red; otherwise the field has the button
  // colour, which marks it as read-only.
  p.setColor(QPalette::Base, ReportingYear != QLatin1String(kDriveProgramYear)
                                 ? QColor(Qt::red)
                                 : palette().color(QPalette::Button));
  edReportingYear->setPalette(p);
  UpdateOkButton();
}

void TfmSelectDrive::UpdateOkButton() {
  // Starts false for an empty list, so a list without states does not count as everything
  // excluded.
  bool allStates = clStates->count() > 0;
  for (int i = 0; i < clStates->count() && allStates; ++i)
    allStates = clStates->item(i)->checkState() == Qt::Checked;
  // With every state and the foreign entities excluded no return could be left, so OK is disabled.
  // The length test also keeps it disabled while the year is still empty during FormShow.
  bOkay->setEnabled(ReportingYear.size() == 4 && !(allStates && cbExcludeForeign->isChecked()));
}

void TfmSelectDrive::LoadTransmitterLabels() {
  // Refreshed once, before the labels are read one by one from the current record.
  RefreshDriveTransmitter();
  const auto t = [](const char* c) { return DriveTransmitterText(QLatin1String(c)); };
  lbTName1->setText(t("Name1"));
  lbTName2->setText(t("Name2"));
  lbTAddress->setText(t("Address"));
  lbTCityLine->setText(t("City") + ' ' + t("State") + ' ' + t("Zip"));
  lbTIN->setText(QStringLiteral("TIN: ") + t("TIN"));
  lbTCC->setText(QStringLiteral("TCC: ") + t("TCC"));
  lbCName1->setText(t("CompanyName1"));
  lbCName2->setText(t("CompanyName2"));
  lbCAddress->setText(t("CompanyAddress"));
  lbCCityLine->setText(t("CompanyCity") + ' ' + t("CompanyState") + ' ' + t("CompanyZip"));
  lbContact->setText(QStringLiteral("Contact: ") + t("ContactName"));
  lbTelephone->setText(QStringLiteral("Telephone: ") + t("ContactTelephone"));
}

void TfmSelectDrive::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  fvui::runGuarded([this] { FormShow(); });
}

void TfmSelectDrive::hideEvent(QHideEvent* event) {
  // The timer is stopped before the label is hidden, so no later tick shows it again. A next
  // showing for a client outside the program then starts without it.
  blink_->stop();
  lbCombinedFiler->hide();
  QDialog::hideEvent(event);
}

bool TfmSelectDrive::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && watched->parent() == rgPayerFileIndicator) {
    // Moving from one radio button to another also raises FocusOut, so the new focus widget is
    // checked. Only a move outside the group, or to no widget at all, counts as leaving it.
    const QWidget* next = QApplication::focusWidget();
    if (!next || !rgPayerFileIndicator->isAncestorOf(next))
      fvui::runGuarded([this] { TypeOfFileLeft(); });
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched->objectName() == QLatin1String("gbDriveInfo")) edFolder->setFocus();
    if (watched->objectName() == QLatin1String("lbExcludeStates")) clStates->setFocus();
  }
  // The events are only observed here and passed on, so the radio buttons and the group box still
  // handle them as usual.
  return QDialog::eventFilter(watched, event);
}

void TfmSelectDrive::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    fvui::runGuarded([this] { RefreshFromFolder(); });
    // F5 does the same as the Refresh button and is not passed on to the dialog.
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfmSelectDrive::FormShow() {
  raise();
  QString folder = StoredFolder();
  // A stored folder that no longer exists, such as one on a removed drive, gives way to IrsFolder,
  // which is created if needed.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    folder = ::IrsFolder;
    if (!folder.isEmpty()) QDir().mkpath(folder);
  }
  // folder_ is set directly and not through SetFolder, so the fallback folder does not overwrite
  // the user's stored one.
  folder_ = QDir::cleanPath(folder);
  {
    // The marks of the last showing are cleared without signals, as ShowFolder does the one
    // refresh needed, once all the fields are reset.
    const QSignalBlocker block(clStates);
    for (int i = 0; i < clStates->count(); ++i) clStates->item(i)->setCheckState(Qt::Unchecked);
  }
  ReportingYear.clear();
  edReportingYear->clear();
  cbTestFile->setChecked(false);
  // Removes the highlight that a failed OK may have left on the group.
  rgPayerFileIndicator->setPalette(palette());
  cbExcludeForeign->setChecked(false);
  LoadTransmitterLabels();
  edFolder->setFocus();
  // Comes after all the resets, because it works out the state code, year, test flag and OK button
  // from them.
  ShowFolder();
  // The form is tested first, so the client is looked up only for forms that can be in the
  // combined program.
  if (IsCfspForm(FormName) && ClientValue(QStringLiteral("CFSP")).toBool()) {
    lbCombinedFiler->setToolTip(QStringLiteral("Client \"") + ::ActiveClientId +
                                QStringLiteral("\" is a combined federal/state filer"));
    lbCombinedFiler->show();
    blink_->start();
  }
}

void TfmSelectDrive::TypeOfFileLeft() {
  const int item = ItemIndex();
  // Nothing has been chosen yet, so there is nothing to weigh; bOkayClick insists on a choice
  // later.
  if (item < 0) return;
  const bool correctionsOnly = ClientValue(QStringLiteral("CorrectedReturns")).toBool();
  // True when choice and client disagree. Item 0 (originals) for a client marked for corrected
  // returns gives true == true, and item 1 for an unmarked client gives false == false. Item 1 for
  // a marked client gives false == true, and no message appears.
  if ((item == 0) == correctionsOnly) {
    fvui::prompter().message(
        fvui::MessageKind::Information, QStringLiteral("Suggestion..."),
        QStringLiteral(
            "Confirm your choice for \"Type of File\"\r\n\r\nFiler has been marked for ") +
            (correctionsOnly ? QStringLiteral("CORRECTED") : QStringLiteral("ORIGINAL")) +
            QStringLiteral(" returns only!"));
  }
}

void TfmSelectDrive::bOkayClick() {
  // The state code is worked out again from the marks, as it decides whether the year check below
  // applies.
  UpdateStateFile();
  if (ItemIndex() < 0) {
    QPalette p = rgPayerFileIndicator->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::ToolTipBase));
    rgPayerFileIndicator->setPalette(p);
    rgPayerFileIndicator->setFocus();
    // No return follows the ErrorAbort calls in this method, so the checks count on it to leave
    // the method; otherwise control would run on to accept().
    Vexmo::ErrorAbort(QStringLiteral("You must specify the \"Type of File\" being reported"));
  }
  // Only a file that is not for a single state is tied to the folder's IRSTAX. The transmittal is
  // read again here because the file may have changed since the last refresh. With tax year 2015
  // and a 2014 file in the folder, OK stops; without a readable file the year stays the tax year
  // and passes.
  if (EFileStateCode.isEmpty()) {
    QString fileYear, year = TaxYear;
    bool test = false;
    if (ReadTransmittalHead(folder_, fileYear, test)) year = fileYear;
    if (year != TaxYear)
      Vexmo::ErrorAbort(QStringLiteral("Destination folder\r\r") +
                        QDir::toNativeSeparators(folder_) +
                        QStringLiteral("\r\ralready contains an IRSTAX file for reporting year ") +
                        year + QStringLiteral(".\r\rYou cannot report tax year ") + TaxYear +
                        QStringLiteral(" on a ") + year + QStringLiteral(" IRSTAX file"));
    // Reached only when the year equals TaxYear.
    ReportingYear = year;
    edReportingYear->setText(year);
  }
  {
    struct Required {
      const char* column;
      const char* group;
      const char* text;
    };
    // Checked in this order, and the first blank one stops OK, so the user is told of one missing
    // item at a time. Each column must be a field name of the Transmitter table.
    static const Required required[] = {
        {"TIN", "Transmitter Information", ": Taxpayer ID (TIN)"},
        {"TCC", "Transmitter Information", ": TCC Number"},
        {"Name1", "Transmitter Information", ": Name"},
        {"CompanyName1", "Correspondence Information", ": Name"},
        {"CompanyAddress", "Correspondence Information", ": Address"},
        {"CompanyCity", "Correspondence Information", ": City"},
        {"CompanyState", "Correspondence Information", ": State"},
        {"CompanyZip", "Correspondence Information", ": Zip Code"},
        {"ContactName", "Correspondence Information", ": Contact"},
        {"ContactTelephone", "Correspondence Information", ": Contact telephone"},
    };
    // One refresh before the loop lets the checks see the present record; a value of spaces only
    // counts as missing.
    RefreshDriveTransmitter();
    for (const Required& r : required)
      if (DriveTransmitterText(QLatin1String(r.column)).trimmed().isEmpty())
        Vexmo::ErrorAbort(QStringLiteral("The following required information is missing:\r\r") +
                          QLatin1String(r.group) + QLatin1String(r.text) +
                          QStringLiteral("\r\rPlease correct and try again"));
  }
  accept();
}

void FillExcludableStates(QListWidget* list) {
  QStringList items;
  // The item text is the only place the code is kept, for example "NY  (New York)". The dialog
  // reads it back with left(2), so each id must be two characters long and stand at the start.
  for (const fvdm::StateSeed& s : fvdm::StateList())
    items << QString::fromLatin1(s.id) + QStringLiteral("  (") + QString::fromLatin1(s.name) +
                 QStringLiteral(")");
  // As each text begins with the code, the list is ordered by code and not by state name.
  items.sort();
  for (const QString& text : items) {
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // A check state has to be set for the box to be drawn; the checkable flag alone does not show
    // one.
    item->setCheckState(Qt::Unchecked);
  }
}

void InstallEFileDialogKeys(QWidget* dialog) {
  if (!dialog) return;
  // The preferences are handed over as functions and not as values, so they can be read when a key
  // is handled. Without a main window both answer false.
  Vexmo::InstallEnterAsTab(
      dialog, [] { return fvMain && fvMain->Settings().EnterIsTab; },
      [] { return fvMain && fvMain->Settings().AutoMaticReturn; });
  Vexmo::InstallCursorFollow(dialog);
}
