// The "W-2c Electronic Filing" dialog. See SelDriveW2c.h.
#include "efile/SelDriveW2c.h"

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

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "efile/MagW2c.h"
#include "efile/SelDrive.h"
#include "platform/db/Table.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/HelpMap.h"
#include "shell/Main.h"

TfmSelectDriveW2c* fmSelectDriveW2c = nullptr;

namespace {
const char* const kW2cFolderSection = "Efile\\FV2015";
const char* const kW2cFolderValue = "W2CREPORTDIR";

QString W2cDriveTransmitterText(const QString& column) {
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

QString W2cNoSubmitterText(const QString& folder) {
  return QStringLiteral("Existing file\r\n\r\n") + QDir::toNativeSeparators(folder) +
         QStringLiteral("W2REPORT\r\n\r\ndoes not contain a valid submitter (RCA) record");
}
}  // namespace

TfmSelectDriveW2c::TfmSelectDriveW2c(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmSelectDriveW2c"));
  setWindowTitle(QStringLiteral("W-2c Electronic Filing"));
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

  auto* folderBox = new QGroupBox(QStringLiteral(" Destination Folder "), this);
  folderBox->setObjectName(QStringLiteral("gbDriveInfo"));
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

  auto* resub = new QGroupBox(QStringLiteral(" &Resubmittal Info."), this);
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
  StateList->setToolTip(QStringLiteral("Right-click for more options"));
  StateList->setContextMenuPolicy(Qt::CustomContextMenu);
  FillExcludableStates(StateList);
  right->addWidget(StateList);
  StateListPopup = new QMenu(this);
  QAction* excludeAll = StateListPopup->addAction(QStringLiteral("Exclude ALL States"));
  QAction* includeAll = StateListPopup->addAction(QStringLiteral("Include ALL States"));
  connect(excludeAll, &QAction::triggered, this, fvui::guarded([this] { ExcludeAllStates(); }));
  connect(includeAll, &QAction::triggered, this, fvui::guarded([this] { IncludeAllStates(); }));
  connect(StateList, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    StateListPopup->popup(StateList->viewport()->mapToGlobal(p));
  });
  connect(StateList, &QListWidget::itemChanged, this, [this] { UpdateOkButton(); });
  chExcludeForeign = new QCheckBox(QStringLiteral("Exclude f&oreign entities"), this);
  chExcludeForeign->setObjectName(QStringLiteral("chExcludeForeign"));
  connect(chExcludeForeign, &QCheckBox::toggled, this, [this] { UpdateOkButton(); });
  right->addWidget(chExcludeForeign);
  pnOriginals = new QLabel(this);
  pnOriginals->setObjectName(QStringLiteral("pnOriginals"));
  pnOriginals->setToolTip(QStringLiteral("Returns to report this session"));
  right->addWidget(pnOriginals);

  Buttons = new QDialogButtonBox(this);
  bOkay = Buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  bOkay->setObjectName(QStringLiteral("bOkay"));
  Buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  QPushButton* help = Buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  connect(bOkay, &QPushButton::clicked, this, fvui::guarded([this] { bOkayClick(); }));
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, fvui::guarded([] {
            if (fvMain) fvMain->ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
            HelpMapper().ShowContext(2700);
          }));
  layout->addWidget(Buttons);
  statbarDestinationFolder = new QLabel(this);
  statbarDestinationFolder->setToolTip(QStringLiteral("Destination folder for W2REPORT"));
  layout->addWidget(statbarDestinationFolder);

  connect(bFetchSubmitterRecord, &QPushButton::clicked, this, fvui::guarded([this] {
            LoadSubmitterLabels();
            LoadResubmissionFromFile();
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

TfmSelectDriveW2c::~TfmSelectDriveW2c() {
  if (fmSelectDriveW2c == this) fmSelectDriveW2c = nullptr;
}

QString TfmSelectDriveW2c::GetDestinationFolder() const {
  if (folder_.isEmpty()) return {};
  return folder_.endsWith('/') ? folder_ : folder_ + '/';
}

bool TfmSelectDriveW2c::IsResubmission() const { return chWFID->isChecked(); }

QString TfmSelectDriveW2c::GetResubmissionWFID() const {
  return chWFID->isChecked() ? edWFID->text() : QString();
}

bool TfmSelectDriveW2c::IsStateChecked(const QString& state) const {
  const QString code = state.trimmed().toUpper();
  if (code.isEmpty()) return true;
  for (int i = 0; i < StateList->count(); ++i)
    if (StateList->item(i)->text().left(2) == code)
      return StateList->item(i)->checkState() == Qt::Checked;
  return false;
}

bool TfmSelectDriveW2c::IsExcluded(const QString& state1, const QString& state2,
                                   bool foreign) const {
  if (foreign && chExcludeForeign->isChecked()) return true;
  bool any = false;
  for (int i = 0; i < StateList->count() && !any; ++i)
    any = StateList->item(i)->checkState() == Qt::Checked;
  if (!any) return false;
  // Only an employee whose own states are all excluded is left out: a blank state (empty, or
  // only blanks) is no state of the employee's and excludes nobody.
  const QString s1 = state1.trimmed(), s2 = state2.trimmed();
  if (s1.isEmpty() && s2.isEmpty()) return false;
  if (!s1.isEmpty() && !IsStateChecked(s1)) return false;
  if (!s2.isEmpty() && !IsStateChecked(s2)) return false;
  return true;
}

QStringList TfmSelectDriveW2c::StateCodes() const {
  QStringList out;
  for (int i = 0; i < StateList->count(); ++i) out << StateList->item(i)->text().left(2);
  return out;
}

void TfmSelectDriveW2c::SetStateExcluded(const QString& code, bool excluded) {
  const QSignalBlocker block(StateList);
  for (int i = 0; i < StateList->count(); ++i)
    if (StateList->item(i)->text().left(2) == code.toUpper())
      StateList->item(i)->setCheckState(excluded ? Qt::Checked : Qt::Unchecked);
  UpdateOkButton();
}

void TfmSelectDriveW2c::ExcludeAllStates() {
  {
    const QSignalBlocker block(StateList);
    for (int i = 0; i < StateList->count(); ++i) StateList->item(i)->setCheckState(Qt::Checked);
  }
  UpdateOkButton();
}

void TfmSelectDriveW2c::IncludeAllStates() {
  {
    const QSignalBlocker block(StateList);
    for (int i = 0; i < StateList->count(); ++i) StateList->item(i)->setCheckState(Qt::Unchecked);
  }
  UpdateOkButton();
}

void TfmSelectDriveW2c::UpdateOkButton() {
  bool all = StateList->count() > 0;
  for (int i = 0; i < StateList->count() && all; ++i)
    all = StateList->item(i)->checkState() == Qt::Checked;
  bOkay->setEnabled(!(all && chExcludeForeign->isChecked()));
}

void TfmSelectDriveW2c::ShowFolder() {
  edDestinationFolder->setText(QDir::toNativeSeparators(folder_));
  edDestinationFolder->setToolTip(edDestinationFolder->text());
  statbarDestinationFolder->setText(edDestinationFolder->text());
}

void TfmSelectDriveW2c::SetFolder(const QString& folder) {
  folder_ = QDir::cleanPath(folder);
  ShowFolder();
  LoadResubmissionFromFile();
}

QByteArray TfmSelectDriveW2c::ReadFirstRecord() const {
  if (folder_.isEmpty()) return {};
  QFile f(QDir(folder_).filePath(efw2c::CorrectionFileName()));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.read(efw2c::kRecordLength);
}

bool TfmSelectDriveW2c::LoadResubmissionFromFile() {
  chWFID->setChecked(false);
  edWFID->clear();
  const QByteArray head = ReadFirstRecord();
  if (head.isEmpty()) return true;
  if (!head.startsWith("RCA")) {
    ShowFolder();
    fvui::prompter().message(fvui::MessageKind::Error, QStringLiteral("Error"),
                             QStringLiteral("WARNING: ") + W2cNoSubmitterText(GetDestinationFolder()));
    return false;
  }
  chWFID->setChecked(head.size() >= 317 && head.at(316) == '1');
  edWFID->setText(QString::fromLatin1(head.mid(317, 6)).trimmed());
  return true;
}

void TfmSelectDriveW2c::LoadSubmitterLabels() {
  const auto t = [](const char* c) { return W2cDriveTransmitterText(QLatin1String(c)); };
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

QString TfmSelectDriveW2c::LoadFolderSetting() const {
  QString folder = fvMain ? fvMain->SettingsKey().readString(QLatin1String(kW2cFolderSection),
                                                            QLatin1String(kW2cFolderValue))
                          : QString();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    folder = ::SsaW2cFolder;
    if (!folder.isEmpty()) QDir().mkpath(folder);
  }
  return folder;
}

void TfmSelectDriveW2c::SaveFolderSetting(const QString& folder) const {
  if (fvMain)
    fvMain->SettingsKey().writeString(QLatin1String(kW2cFolderSection),
                                      QLatin1String(kW2cFolderValue), folder);
}

void TfmSelectDriveW2c::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  fvui::runGuarded([this] { FormShow(); });
}

void TfmSelectDriveW2c::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    fvui::runGuarded([this] { LoadResubmissionFromFile(); });
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfmSelectDriveW2c::FormShow() {
  raise();
  IncludeAllStates();
  chExcludeForeign->setChecked(false);
  LoadSubmitterLabels();
  edDestinationFolder->setFocus();
  SetFolder(LoadFolderSetting());
  UpdateOkButton();
}

void TfmSelectDriveW2c::bOkayClick() {
  LoadSubmitterLabels();
  // An EFW2 wage file (or anything else) of the same name is never appended to.
  const QByteArray head = ReadFirstRecord();
  if (!head.isEmpty() && !head.startsWith("RCA"))
    Vexmo::ErrorAbort(QStringLiteral("ACCESS DENIED: ") + W2cNoSubmitterText(GetDestinationFolder()));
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
      {"SubmitterTelephone", "Correspondence Information", ": Telephone"},
  };
  for (const Required& r : required)
    if (W2cDriveTransmitterText(QLatin1String(r.column)).trimmed().isEmpty())
      Vexmo::ErrorAbort(QStringLiteral("The following required information is missing:\r\n\r\n") +
                        QLatin1String(r.group) + QLatin1String(r.text) +
                        QStringLiteral("\r\n\r\nPlease correct and try again"));
  accept();
}
