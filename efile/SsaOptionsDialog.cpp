// The form and the handling both SSA e-file options dialogs share. See SsaOptionsDialog.h.
#include "efile/SsaOptionsDialog.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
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
#include <QUrl>
#include <QVBoxLayout>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Keyboard.h"
#include "core/vexmo/Messages.h"
#include "efile/SelDrive.h"
#include "platform/db/Table.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Guard.h"
#include "shell/HelpMap.h"
#include "shell/Main.h"

namespace {
const char* const kSsaFolderSection = "Efile\\FV2015";
}  // namespace

TfmSelectDriveSsa::TfmSelectDriveSsa(const TSsaOptionsSetup& setup, QWidget* parent)
    : QDialog(parent), setup_(setup) {
  setObjectName(setup_.objectName);
  setProperty("HelpContext", setup_.helpContext);  // F1 anywhere in the window, as its Help button
  setWindowTitle(setup_.caption);
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  layout->addLayout(top);
  auto* left = new QVBoxLayout;
  top->addLayout(left);

  auto* submitter = new QGroupBox(QStringLiteral(" Submitter Information "), this);
  submitter->setObjectName(QStringLiteral("gbSubmitterInformation"));
  auto* sl = new QVBoxLayout(submitter);
  for (QLabel** l : {&lbSubmitterName, &lbSubmitterLocation, &lbSubmitterDelivery,
                     &lbSubmitterCityLine, &lbSubmitterEIN, &lbPIN}) {
    *l = new QLabel(submitter);
    sl->addWidget(*l);
  }
  bEditSubmitter = new QPushButton(QStringLiteral("Edit"), submitter);
  sl->addWidget(bEditSubmitter);
  left->addWidget(submitter);
  auto* contact = new QGroupBox(QStringLiteral(" Correspondence Information "), this);
  contact->setObjectName(QStringLiteral("gbContactInformation"));
  auto* cl = new QVBoxLayout(contact);
  for (QLabel** l : {&lbContact, &lbTelephone, &lbEmail, &lbFax}) {
    *l = new QLabel(contact);
    cl->addWidget(*l);
  }
  bEditSubmitterContact = new QPushButton(QStringLiteral("Edit"), contact);
  cl->addWidget(bEditSubmitterContact);
  left->addWidget(contact);

  auto* folderBox = new QGroupBox(setup_.folderCaption, this);
  folderBox->setObjectName(QStringLiteral("gbDriveInfo"));
  gbDriveInfo = folderBox;
  folderBox->installEventFilter(this);
  auto* fl = new QGridLayout(folderBox);
  edDestinationFolder = new QLineEdit(folderBox);
  edDestinationFolder->setObjectName(QStringLiteral("edDestinationFolder"));
  edDestinationFolder->setReadOnly(true);
  bFolder = new QPushButton(QStringLiteral("..."), folderBox);
  bFolder->setObjectName(QStringLiteral("bFolder"));
  bExplore = new QPushButton(QStringLiteral("Explore"), folderBox);
  bExplore->setToolTip(QStringLiteral("Explore the selected folder"));
  bFetchSubmitterRecord = new QPushButton(QStringLiteral("Refresh"), folderBox);
  bFetchSubmitterRecord->setObjectName(QStringLiteral("bFetchSubmitterRecord"));
  bFormat = new QPushButton(QStringLiteral("Format"), folderBox);
  bFormat->setToolTip(QStringLiteral("Format floppy diskette"));
  bFormat->setEnabled(false);  // no diskette drive "A:" on this platform
  fl->addWidget(edDestinationFolder, 0, 0, 1, 3);
  fl->addWidget(bFolder, 0, 3);
  fl->addWidget(bExplore, 0, 4);
  fl->addWidget(bFetchSubmitterRecord, 1, 3);
  fl->addWidget(bFormat, 1, 4);
  left->addWidget(folderBox);

  auto* resub = new QGroupBox(setup_.resubCaption, this);
  resub->setObjectName(QStringLiteral("gbResub"));
  auto* rl = new QHBoxLayout(resub);
  chWFID = new QCheckBox(QStringLiteral("Resubmission"), resub);
  chWFID->setObjectName(QStringLiteral("chWFID"));
  chWFID->setToolTip(QStringLiteral("Indicates a resubmittal, when checked"));
  lbWFID = new QLabel(QStringLiteral("WFID: "), resub);
  edWFID = new QLineEdit(resub);
  edWFID->setObjectName(QStringLiteral("edWFID"));
  edWFID->setMaxLength(6);
  edWFID->setToolTip(QStringLiteral("Wage File Identifier\n(WFID)"));
  rl->addWidget(chWFID);
  rl->addWidget(lbWFID);
  rl->addWidget(edWFID);
  lbWFID->setEnabled(false);
  edWFID->setEnabled(false);
  connect(edWFID, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int at = edWFID->cursorPosition();
    edWFID->setText(t.toUpper());
    edWFID->setCursorPosition(at);
  });
  connect(chWFID, &QCheckBox::toggled, this, [this](bool on) {
    lbWFID->setEnabled(on);
    edWFID->setEnabled(on);
    if (on) edWFID->setFocus();
  });
  // Checked by the user (not read from a file), the pointer goes to the WFID edit too.
  connect(chWFID, &QCheckBox::clicked, this, [this](bool on) {
    if (on) Vexmo::CenterCursorOn(edWFID);
  });
  left->addWidget(resub);

  rightColumn_ = new QVBoxLayout;
  top->addLayout(rightColumn_);
  RzLabel1 = new QLabel(QStringLiteral("(Check each state to exclude)"), this);
  RzLabel1->setObjectName(QStringLiteral("RzLabel1"));
  RzLabel1->installEventFilter(this);
  rightColumn_->addWidget(RzLabel1);
  StateList = new QListWidget(this);
  StateList->setObjectName(QStringLiteral("StateList"));
  StateList->setToolTip(setup_.stateListHint);
  StateList->setContextMenuPolicy(Qt::CustomContextMenu);
  FillExcludableStates(StateList);
  rightColumn_->addWidget(StateList);
  StateListPopup = new QMenu(this);
  QAction* excludeAll = StateListPopup->addAction(QStringLiteral("Exclude ALL States"));
  QAction* includeAll = StateListPopup->addAction(QStringLiteral("Include ALL States"));
  connect(excludeAll, &QAction::triggered, this, fvui::guarded([this] { ExcludeAllStates(); }));
  connect(includeAll, &QAction::triggered, this, fvui::guarded([this] { IncludeAllStates(); }));
  connect(StateList, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupStateMenu(p); });
  connect(StateList, &QListWidget::itemChanged, this, [this] { UpdateOkButton(); });
  chExcludeForeign = new QCheckBox(QStringLiteral("Exclude f&oreign entities"), this);
  chExcludeForeign->setObjectName(QStringLiteral("chExcludeForeign"));
  connect(chExcludeForeign, &QCheckBox::toggled, this, [this] { UpdateOkButton(); });
  rightColumn_->addWidget(chExcludeForeign);
  pnOriginals = new QLabel(this);
  pnOriginals->setObjectName(QStringLiteral("pnOriginals"));
  pnOriginals->setToolTip(QStringLiteral("Returns to report this session"));
  rightColumn_->addWidget(pnOriginals);

  Buttons = new QDialogButtonBox(this);
  bOkay = Buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  bOkay->setObjectName(QStringLiteral("bOkay"));
  Buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  QPushButton* help = Buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  connect(bOkay, &QPushButton::clicked, this, fvui::guarded([this] { OkClicked(); }));
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  const int helpContext = setup_.helpContext;
  connect(help, &QPushButton::clicked, this, fvui::guarded([helpContext] {
            if (fvMain) fvMain->ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
            HelpMapper().ShowContext(helpContext);
          }));
  layout->addWidget(Buttons);
  statbarDestinationFolder = new QLabel(this);
  statbarDestinationFolder->setToolTip(QStringLiteral("Destination folder for W2REPORT"));
  layout->addWidget(statbarDestinationFolder);

  // Enter moves to the next control as the preferences ask, and the pointer follows to the end
  // of the active edit.
  InstallEFileDialogKeys(this);

  connect(bFetchSubmitterRecord, &QPushButton::clicked, this, fvui::guarded([this] {
            LoadSubmitterLabels();
            ReloadResubmission();
          }));
  connect(bFolder, &QPushButton::clicked, this, fvui::guarded([this] {
            const QString chosen =
                BrowseForFolder(this, QStringLiteral("Select a folder for W2REPORT"), folder_);
            if (chosen.isEmpty()) return;
            SaveFolderSetting(chosen);
            SetFolder(chosen);
          }));
  connect(bExplore, &QPushButton::clicked, this, fvui::guarded([this] {
            const QUrl url = QUrl::fromLocalFile(folder_);
            if (fvMain && fvMain->Environment().OpenUrl)
              fvMain->Environment().OpenUrl(url.toString());
            else
              QDesktopServices::openUrl(url);
          }));
  const auto edit = [this](const QString& sender) {
    if (fvMain) fvMain->muMainModuleTransmitterClick(sender);
    LoadSubmitterLabels();
  };
  connect(bEditSubmitter, &QPushButton::clicked, this,
          fvui::guarded([edit] { edit(QStringLiteral("bEditSubmitter")); }));
  connect(bEditSubmitterContact, &QPushButton::clicked, this,
          fvui::guarded([edit] { edit(QStringLiteral("bEditSubmitterContact")); }));
}

QString TfmSelectDriveSsa::GetDestinationFolder() const {
  if (folder_.isEmpty()) return {};
  return folder_.endsWith('/') ? folder_ : folder_ + '/';
}

bool TfmSelectDriveSsa::IsResubmission() const { return chWFID->isChecked(); }

QString TfmSelectDriveSsa::GetResubmissionWFID() const {
  return chWFID->isChecked() ? edWFID->text() : QString();
}

bool TfmSelectDriveSsa::IsStateChecked(const QString& state) const {
  const QString code = state.trimmed().toUpper();
  if (code.isEmpty()) return true;
  for (int i = 0; i < StateList->count(); ++i)
    if (StateList->item(i)->text().left(2) == code)
      return StateList->item(i)->checkState() == Qt::Checked;
  return false;
}

int TfmSelectDriveSsa::CheckedStates(QString* unchecked) const {
  int checked = 0;
  for (int i = 0; i < StateList->count(); ++i) {
    if (StateList->item(i)->checkState() == Qt::Checked)
      ++checked;
    else if (unchecked)
      *unchecked = StateList->item(i)->text().left(2);
  }
  return checked;
}

bool TfmSelectDriveSsa::AllOwnStatesChecked(const QString& state1, const QString& state2) const {
  const QString s1 = state1.trimmed(), s2 = state2.trimmed();
  if (s1.isEmpty() && s2.isEmpty()) return false;
  if (!s1.isEmpty() && !IsStateChecked(s1)) return false;
  if (!s2.isEmpty() && !IsStateChecked(s2)) return false;
  return true;
}

QStringList TfmSelectDriveSsa::StateCodes() const {
  QStringList out;
  for (int i = 0; i < StateList->count(); ++i) out << StateList->item(i)->text().left(2);
  return out;
}

void TfmSelectDriveSsa::SetStateExcluded(const QString& code, bool excluded) {
  const QSignalBlocker block(StateList);
  for (int i = 0; i < StateList->count(); ++i)
    if (StateList->item(i)->text().left(2) == code.toUpper())
      StateList->item(i)->setCheckState(excluded ? Qt::Checked : Qt::Unchecked);
  UpdateOkButton();
}

void TfmSelectDriveSsa::ExcludeAllStates() {
  {
    const QSignalBlocker block(StateList);
    for (int i = 0; i < StateList->count(); ++i) StateList->item(i)->setCheckState(Qt::Checked);
  }
  UpdateOkButton();
}

void TfmSelectDriveSsa::IncludeAllStates() {
  {
    const QSignalBlocker block(StateList);
    for (int i = 0; i < StateList->count(); ++i) StateList->item(i)->setCheckState(Qt::Unchecked);
  }
  UpdateOkButton();
}

void TfmSelectDriveSsa::UpdateOkButton() {
  const bool all = StateList->count() > 0 && CheckedStates() == StateList->count();
  bOkay->setEnabled(!(all && chExcludeForeign->isChecked()));
}

void TfmSelectDriveSsa::PopupStateMenu(const QPoint& pos) {
  StateListPopup->popup(StateList->viewport()->mapToGlobal(pos));
}

void TfmSelectDriveSsa::ShowFolder() {
  edDestinationFolder->setText(QDir::toNativeSeparators(folder_));
  edDestinationFolder->setToolTip(edDestinationFolder->text());
  statbarDestinationFolder->setText(edDestinationFolder->text());
}

void TfmSelectDriveSsa::SetFolder(const QString& folder) {
  folder_ = QDir::cleanPath(folder);
  ShowFolder();
  ReloadResubmission();
}

void TfmSelectDriveSsa::LoadSubmitterLabels() {
  RefreshDriveTransmitter();
  const auto t = [](const char* c) { return DriveTransmitterText(QLatin1String(c)); };
  lbSubmitterName->setText(t("SubmitterName"));
  lbSubmitterLocation->setText(t("SubmitterLocationAddress"));
  lbSubmitterDelivery->setText(t("SubmitterDeliveryAddress"));
  lbSubmitterCityLine->setText(t("SubmitterCity") + ' ' + t("SubmitterState") + ' ' +
                               t("SubmitterZip"));
  lbSubmitterEIN->setText(QStringLiteral("EIN: ") + t("EIN"));
  lbPIN->setText(QStringLiteral("UID: ") + t("PIN"));
  lbContact->setText(QStringLiteral("Contact name: ") + t("SubmitterContact"));
  lbTelephone->setText(QStringLiteral("Telephone: ") + t("SubmitterTelephone"));
  lbEmail->setText(QStringLiteral("E-Mail: ") + t("SubmitterEmail"));
  lbFax->setText(QStringLiteral("Fax: ") + t("SubmitterFax"));
}

void TfmSelectDriveSsa::RequireSubmitter(std::initializer_list<RequiredColumn> required) {
  RefreshDriveTransmitter();
  for (const RequiredColumn& r : required)
    if (DriveTransmitterText(QLatin1String(r.column)).trimmed().isEmpty())
      Vexmo::ErrorAbort(QStringLiteral("The following required information is missing:\r\n\r\n") +
                        QLatin1String(r.group) + QLatin1String(r.text) +
                        QStringLiteral("\r\n\r\nPlease correct and try again"));
}

QString TfmSelectDriveSsa::LoadFolderSetting() const {
  QString folder = fvMain ? fvMain->SettingsKey().readString(QLatin1String(kSsaFolderSection),
                                                            QLatin1String(setup_.folderValue))
                          : QString();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    folder = setup_.defaultFolder ? setup_.defaultFolder() : QString();
    if (!folder.isEmpty()) QDir().mkpath(folder);
  }
  return folder;
}

void TfmSelectDriveSsa::SaveFolderSetting(const QString& folder) const {
  if (fvMain)
    fvMain->SettingsKey().writeString(QLatin1String(kSsaFolderSection),
                                      QLatin1String(setup_.folderValue), folder);
}

void TfmSelectDriveSsa::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  fvui::runGuarded([this] { FormShow(); });
}

void TfmSelectDriveSsa::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    fvui::runGuarded([this] { ReloadResubmission(); });
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TfmSelectDriveSsa::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == gbDriveInfo && edDestinationFolder->isEnabled()) {
      edDestinationFolder->setFocus(Qt::MouseFocusReason);
      return true;
    }
    if (watched == RzLabel1 && StateList->isEnabled()) {
      StateList->setFocus(Qt::MouseFocusReason);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfmSelectDriveSsa::FormShow() {
  raise();
  const QString folder = LoadFolderSetting();
  IncludeAllStates();
  chExcludeForeign->setChecked(false);
  LoadSubmitterLabels();
  edDestinationFolder->setFocus();
  SetFolder(folder);
  UpdateOkButton();
}
