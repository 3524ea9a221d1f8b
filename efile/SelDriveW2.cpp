// The W-2 e-file options dialog. See SelDriveW2.h.
#include "efile/SelDriveW2.h"

#include "efile/SelDrive.h"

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
#include <QUrl>
#include <QVBoxLayout>

#include "controls/TopMostDialogs.h"
#include "core/fvdm/FVDMod.h"
#include "core/fvdm/SeedData.h"
#include "core/vexmo/Keyboard.h"
#include "core/vexmo/Messages.h"
#include "efile/MagW2.h"
#include "platform/db/Table.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/HelpMap.h"
#include "shell/Main.h"
#include "shell/MainSettings.h"
#include "shell/Services.h"

TfmSelectDriveW2* fmSelectDriveW2 = nullptr;

namespace {
const char* const kW2FolderSection = "Efile\\FV2015";
const char* const kW2FolderValue = "W2REPORTDIR";

QString W2DriveTransmitterText(const QString& column) {
  if (!FVDM) return {};
  try {
    fvdb::Table& t = FVDM->Transmitter;
    if (!t.active()) t.open();
    if (t.recordCount() == 0) return {};
    if (t.state() == fvdb::DatasetState::Browse) t.refresh();
    return t.fieldByName(column).asString();
  } catch (const std::exception&) {
    return {};
  }
}
}  // namespace

TfmSelectDriveW2::TfmSelectDriveW2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmSelectDriveW2"));
  setWindowTitle(QStringLiteral("Electronic Reporting Options"));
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

  auto* folderBox = new QGroupBox(QStringLiteral(" &Destination Folder "), this);
  folderBox->setObjectName(QStringLiteral("gbDriveInfo"));
  auto* fl = new QGridLayout(folderBox);
  edDestinationFolder = new QLineEdit(folderBox);
  edDestinationFolder->setObjectName(QStringLiteral("edDestinationFolder"));
  edDestinationFolder->setReadOnly(true);
  bFolder = new QPushButton(QStringLiteral("..."), folderBox);
  bExplore = new QPushButton(QStringLiteral("Explore"), folderBox);
  bExplore->setToolTip(QStringLiteral("Explore the selected folder"));
  bFetchSubmitterRecord = new QPushButton(QStringLiteral("Refresh"), folderBox);
  bFormat = new QPushButton(QStringLiteral("Format"), folderBox);
  bFormat->setToolTip(QStringLiteral("Format floppy diskette"));
  bFormat->setEnabled(false);  // no diskette drive "A:" on this platform
  fl->addWidget(edDestinationFolder, 0, 0, 1, 3);
  fl->addWidget(bFolder, 0, 3);
  fl->addWidget(bExplore, 0, 4);
  fl->addWidget(bFetchSubmitterRecord, 1, 3);
  fl->addWidget(bFormat, 1, 4);
  left->addWidget(folderBox);

  auto* resub = new QGroupBox(QStringLiteral(" &Resubmittal Info. "), this);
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
  left->addWidget(resub);

  auto* right = new QVBoxLayout;
  top->addLayout(right);
  right->addWidget(new QLabel(QStringLiteral("(Check each state to exclude)"), this));
  StateList = new QListWidget(this);
  StateList->setObjectName(QStringLiteral("StateList"));
  StateList->setToolTip(QStringLiteral("Right-click for more options\nor \"specific state\" reporting"));
  StateList->setContextMenuPolicy(Qt::CustomContextMenu);
  FillExcludableStates(StateList);
  right->addWidget(StateList);
  StateListPopup = new QMenu(this);
  QAction* excludeAll = StateListPopup->addAction(QStringLiteral("Exclude ALL States"));
  QAction* includeAll = StateListPopup->addAction(QStringLiteral("Include ALL States"));
  QAction* specific = StateListPopup->addAction(QStringLiteral("Specific State"));
  connect(excludeAll, &QAction::triggered, this, fvui::guarded([this] { ExcludeAllStates(); }));
  connect(includeAll, &QAction::triggered, this, fvui::guarded([this] { IncludeAllStates(); }));
  connect(specific, &QAction::triggered, this, fvui::guarded([this] {
            if (QListWidgetItem* item = StateList->currentItem())
              ChooseSpecificState(item->text().left(2));
          }));
  connect(StateList, &QWidget::customContextMenuRequested, this, [this, specific](const QPoint& p) {
    QListWidgetItem* item = StateList->currentItem();
    specific->setVisible(item != nullptr);
    if (item) specific->setText('"' + item->text().left(2) + QStringLiteral("\" State Reporting"));
    StateListPopup->popup(StateList->viewport()->mapToGlobal(p));
  });
  connect(StateList, &QListWidget::itemChanged, this, [this] { UpdateOkButton(); });
  chExcludeForeign = new QCheckBox(QStringLiteral("Exclude f&oreign entities"), this);
  chExcludeForeign->setObjectName(QStringLiteral("chExcludeForeign"));
  connect(chExcludeForeign, &QCheckBox::toggled, this, [this] { UpdateOkButton(); });
  right->addWidget(chExcludeForeign);
  Image2 = new QLabel(QStringLiteral("SSA BSO"), this);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setToolTip(QStringLiteral("Visit the SSA Business Services Online (BSO) website"));
  Image2->setCursor(Qt::PointingHandCursor);
  Image2->setFrameShape(QFrame::Box);
  Image2->setAlignment(Qt::AlignCenter);
  Image2->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f3f7f; padding: 4px;"));
  Image2->installEventFilter(this);
  right->addWidget(Image2);
  pnOriginals = new QLabel(this);
  pnOriginals->setObjectName(QStringLiteral("pnOriginals"));
  pnOriginals->setToolTip(QStringLiteral("Returns to report this session"));
  right->addWidget(pnOriginals);

  Buttons = new QDialogButtonBox(this);
  bOkay = Buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  Buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  QPushButton* help = Buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  connect(bOkay, &QPushButton::clicked, this, fvui::guarded([this] { bOkayClick(); }));
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, fvui::guarded([] {
            if (fvMain) fvMain->ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
            HelpMapper().ShowContext(2690);
          }));
  layout->addWidget(Buttons);
  statbarDestinationFolder = new QLabel(this);
  statbarDestinationFolder->setToolTip(QStringLiteral("Destination folder for W2REPORT"));
  layout->addWidget(statbarDestinationFolder);

  // Enter moves to the next control when the preferences ask for it, as in the form windows.
  Vexmo::InstallEnterAsTab(
      this, [] { return fvMain && fvMain->Settings().EnterIsTab; },
      [] { return fvMain && fvMain->Settings().AutoMaticReturn; });

  connect(bFetchSubmitterRecord, &QPushButton::clicked, this, fvui::guarded([this] {
            LoadSubmitterLabels();
            LoadResubmissionFromFile();
          }));
  connect(bFolder, &QPushButton::clicked, this, fvui::guarded([this] {
            const QString chosen =
                BrowseForFolder(this, QStringLiteral("Select a folder for W2REPORT"), folder_);
            if (chosen.isEmpty()) return;
            if (fvMain)
              fvMain->SettingsKey().writeString(QLatin1String(kW2FolderSection),
                                                QLatin1String(kW2FolderValue), chosen);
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

TfmSelectDriveW2::~TfmSelectDriveW2() {
  if (fmSelectDriveW2 == this) fmSelectDriveW2 = nullptr;
}

QString TfmSelectDriveW2::GetDestinationFolder() const {
  if (folder_.isEmpty()) return {};
  return folder_.endsWith('/') ? folder_ : folder_ + '/';
}

bool TfmSelectDriveW2::IsResubmission() const { return chWFID->isChecked(); }

QString TfmSelectDriveW2::GetResubmissionWFID() const {
  return chWFID->isChecked() ? edWFID->text() : QString();
}

bool TfmSelectDriveW2::IsStateChecked(const QString& state) const {
  const QString code = state.trimmed().toUpper();
  if (code.isEmpty()) return true;
  for (int i = 0; i < StateList->count(); ++i)
    if (StateList->item(i)->text().left(2) == code)
      return StateList->item(i)->checkState() == Qt::Checked;
  return false;
}

bool TfmSelectDriveW2::IsExcluded(const QString& state1, const QString& state2,
                                  bool foreign) const {
  if (foreign && chExcludeForeign->isChecked()) return true;
  int checked = 0;
  QString unchecked;
  for (int i = 0; i < StateList->count(); ++i) {
    if (StateList->item(i)->checkState() == Qt::Checked)
      ++checked;
    else
      unchecked = StateList->item(i)->text().left(2);
  }
  if (checked == 0) return false;
  // A state wage file holds the employees of its state only.
  if (checked == StateList->count() - 1)
    return state1.trimmed().toUpper() != unchecked && state2.trimmed().toUpper() != unchecked;
  // The SSA file leaves out only an employee whose own states are all excluded.
  const QString s1 = state1.trimmed(), s2 = state2.trimmed();
  if (s1.isEmpty() && s2.isEmpty()) return false;
  if (!s1.isEmpty() && !IsStateChecked(s1)) return false;
  if (!s2.isEmpty() && !IsStateChecked(s2)) return false;
  return true;
}

QStringList TfmSelectDriveW2::StateCodes() const {
  QStringList out;
  for (int i = 0; i < StateList->count(); ++i) out << StateList->item(i)->text().left(2);
  return out;
}

void TfmSelectDriveW2::SetStateExcluded(const QString& code, bool excluded) {
  const QSignalBlocker block(StateList);
  for (int i = 0; i < StateList->count(); ++i)
    if (StateList->item(i)->text().left(2) == code.toUpper())
      StateList->item(i)->setCheckState(excluded ? Qt::Checked : Qt::Unchecked);
  UpdateOkButton();
}

void TfmSelectDriveW2::ExcludeAllStates() {
  {
    const QSignalBlocker block(StateList);
    for (int i = 0; i < StateList->count(); ++i) StateList->item(i)->setCheckState(Qt::Checked);
  }
  UpdateOkButton();
}

void TfmSelectDriveW2::IncludeAllStates() {
  {
    const QSignalBlocker block(StateList);
    for (int i = 0; i < StateList->count(); ++i) StateList->item(i)->setCheckState(Qt::Unchecked);
  }
  UpdateOkButton();
}

void TfmSelectDriveW2::ChooseSpecificState(const QString& code) {
  {
    const QSignalBlocker block(StateList);
    for (int i = 0; i < StateList->count(); ++i) {
      QListWidgetItem* item = StateList->item(i);
      item->setCheckState(item->text().left(2) == code.toUpper() ? Qt::Unchecked : Qt::Checked);
    }
  }
  UpdateOkButton();
}

void TfmSelectDriveW2::UpdateOkButton() {
  bool all = StateList->count() > 0;
  for (int i = 0; i < StateList->count() && all; ++i)
    all = StateList->item(i)->checkState() == Qt::Checked;
  bOkay->setEnabled(!(all && chExcludeForeign->isChecked()));
}

void TfmSelectDriveW2::SetFolder(const QString& folder) {
  folder_ = QDir::cleanPath(folder);
  edDestinationFolder->setText(QDir::toNativeSeparators(folder_));
  edDestinationFolder->setToolTip(edDestinationFolder->text());
  statbarDestinationFolder->setText(edDestinationFolder->text());
  LoadResubmissionFromFile();
}

void TfmSelectDriveW2::LoadResubmissionFromFile() {
  QFile f(QDir(folder_).filePath(QStringLiteral("W2REPORT")));
  QByteArray head;
  if (!folder_.isEmpty() && f.open(QIODevice::ReadOnly)) head = f.read(efw2::kRecordLength);
  if (head.size() == efw2::kRecordLength) {
    chWFID->setChecked(head.at(28) == '1');
    edWFID->setText(QString::fromLatin1(head.mid(29, 6)).trimmed());
  } else {
    chWFID->setChecked(false);
    edWFID->clear();
  }
}

void TfmSelectDriveW2::LoadSubmitterLabels() {
  const auto t = [](const char* c) { return W2DriveTransmitterText(QLatin1String(c)); };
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

void TfmSelectDriveW2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  fvui::runGuarded([this] { FormShow(); });
}

void TfmSelectDriveW2::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    fvui::runGuarded([this] { LoadResubmissionFromFile(); });
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TfmSelectDriveW2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image2 && event->type() == QEvent::MouseButtonRelease) {
    fvui::runGuarded([] {
      if (fvMain) fvMain->ServiceRequests().OpenAgencySite(TServiceRequests::SsaBso);
    });
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TfmSelectDriveW2::FormShow() {
  raise();
  QString folder = fvMain ? fvMain->SettingsKey().readString(QLatin1String(kW2FolderSection),
                                                            QLatin1String(kW2FolderValue))
                          : QString();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    folder = ::SsaW2Folder;
    if (!folder.isEmpty()) QDir().mkpath(folder);
  }
  IncludeAllStates();
  chExcludeForeign->setChecked(false);
  LoadSubmitterLabels();
  edDestinationFolder->setFocus();
  SetFolder(folder);
  UpdateOkButton();
}

void TfmSelectDriveW2::bOkayClick() {
  SpecificState.clear();
  int checked = 0;
  QString unchecked;
  for (int i = 0; i < StateList->count(); ++i) {
    if (StateList->item(i)->checkState() == Qt::Checked)
      ++checked;
    else
      unchecked = StateList->item(i)->text().left(2);
  }
  if (checked == StateList->count() - 1) SpecificState = unchecked;
  LoadSubmitterLabels();
  struct Required {
    const char* column;
    const char* group;
    const char* text;
  };
  static const Required required[] = {
      {"EIN", "Submitter Information", ": EIN"},
      {"PIN", "Submitter Information", ": User Id"},
      {"SubmitterName", "Submitter Information", ": Name"},
      {"SubmitterDeliveryAddress", "Submitter Information", ": Street address"},
      {"SubmitterContact", "Correspondence Information", ": Contact name"},
      {"SubmitterEmail", "Correspondence Information", ": Contact E-Mail"},
      {"SubmitterTelephone", "Correspondence Information", ": Telephone"},
  };
  for (const Required& r : required)
    if (W2DriveTransmitterText(QLatin1String(r.column)).trimmed().isEmpty())
      Vexmo::ErrorAbort(QStringLiteral("The following required information is missing:\r\n\r\n") +
                        QLatin1String(r.group) + QLatin1String(r.text) +
                        QStringLiteral("\r\n\r\nPlease correct and try again"));
  if (!SpecificState.isEmpty()) {
    const QString client = ClientId.isEmpty() ? ::ActiveClientId : ClientId;
    const QString name = efw2::WageFileName(client, SpecificState);
    const QString path = QDir(folder_).filePath(name);
    if (QFileInfo::exists(path)) {
      setEnabled(false);
      const bool yes =
          fvui::prompter().message(
              fvui::MessageKind::Confirmation, QStringLiteral("Confirm..."),
              QStringLiteral("Transmittal ") + name +
                  QStringLiteral(" already exists in folder \r\n\r\n") +
                  QDir::toNativeSeparators(GetDestinationFolder()) +
                  QStringLiteral("\r\n\r\nand will be replaced.\r\n\r\nDo you want to continue?"),
              fvui::ButtonSet::YesNo, 1, true) == fvui::DialogResult::Yes;
      setEnabled(true);
      if (!yes) fvui::abortSilently();
      QFile::remove(path);
    }
  }
  accept();
}
