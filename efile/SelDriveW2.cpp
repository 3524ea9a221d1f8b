// The W-2 e-file options dialog. See SelDriveW2.h.
#include "efile/SelDriveW2.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QCheckBox>
#include <QVBoxLayout>

#include "efile/FilingFolders.h"
#include "core/vexmo/Messages.h"
#include "efile/MagW2.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "shell/Services.h"

TfmSelectDriveW2* fmSelectDriveW2 = nullptr;

namespace {
TSsaOptionsSetup W2OptionsSetup() {
  TSsaOptionsSetup s;
  s.objectName = QStringLiteral("fmSelectDriveW2");
  s.caption = QStringLiteral("Electronic Reporting Options");
  s.folderCaption = QStringLiteral(" &Destination Folder ");
  s.resubCaption = QStringLiteral(" &Resubmittal Info. ");
  s.stateListHint =
      QStringLiteral("Right-click for more options\nor \"specific state\" reporting");
  s.helpContext = 2690;
  s.folderValue = efile::kW2FolderValue;
  s.defaultFolder = [] { return ::SsaW2Folder; };
  return s;
}
}  // namespace

TfmSelectDriveW2::TfmSelectDriveW2(QWidget* parent) : TfmSelectDriveSsa(W2OptionsSetup(), parent) {
  specificState_ = StateListPopup->addAction(QStringLiteral("Specific State"));
  connect(specificState_, &QAction::triggered, this, fvui::guarded([this] {
            if (QListWidgetItem* item = StateList->currentItem())
              ChooseSpecificState(item->text().left(2));
          }));
  Image2 = new QLabel(QStringLiteral("SSA BSO"), this);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setToolTip(QStringLiteral("Visit the SSA Business Services Online (BSO) website"));
  Image2->setCursor(Qt::PointingHandCursor);
  Image2->setFrameShape(QFrame::Box);
  Image2->setAlignment(Qt::AlignCenter);
  Image2->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f3f7f; padding: 4px;"));
  Image2->installEventFilter(this);
  rightColumn_->insertWidget(rightColumn_->indexOf(pnOriginals), Image2);
}

TfmSelectDriveW2::~TfmSelectDriveW2() {
  if (fmSelectDriveW2 == this) fmSelectDriveW2 = nullptr;
}

void TfmSelectDriveW2::PopupStateMenu(const QPoint& pos) {
  QListWidgetItem* item = StateList->currentItem();
  specificState_->setVisible(item != nullptr);
  if (item)
    specificState_->setText('"' + item->text().left(2) + QStringLiteral("\" State Reporting"));
  TfmSelectDriveSsa::PopupStateMenu(pos);
}

bool TfmSelectDriveW2::IsExcluded(const QString& state1, const QString& state2,
                                  bool foreign) const {
  if (foreign && chExcludeForeign->isChecked()) return true;
  QString unchecked;
  const int checked = CheckedStates(&unchecked);
  if (checked == 0) return false;
  // A state wage file holds the employees of its state only.
  if (checked == StateList->count() - 1)
    return state1.trimmed().toUpper() != unchecked && state2.trimmed().toUpper() != unchecked;
  // The SSA file leaves out only an employee whose own states are all excluded.
  return AllOwnStatesChecked(state1, state2);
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

bool TfmSelectDriveW2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image2 && event->type() == QEvent::MouseButtonRelease) {
    fvui::runGuarded([] {
      if (fvMain) fvMain->ServiceRequests().OpenAgencySite(TServiceRequests::SsaBso);
    });
    return true;
  }
  return TfmSelectDriveSsa::eventFilter(watched, event);
}

void TfmSelectDriveW2::bOkayClick() {
  SpecificState.clear();
  QString unchecked;
  if (CheckedStates(&unchecked) == StateList->count() - 1) SpecificState = unchecked;
  LoadSubmitterLabels();
  RequireSubmitter({{"EIN", "Submitter Information", ": EIN"},
                    {"PIN", "Submitter Information", ": User Id"},
                    {"SubmitterName", "Submitter Information", ": Name"},
                    {"SubmitterDeliveryAddress", "Submitter Information", ": Street address"},
                    {"SubmitterContact", "Correspondence Information", ": Contact name"},
                    {"SubmitterEmail", "Correspondence Information", ": Contact E-Mail"},
                    {"SubmitterTelephone", "Correspondence Information", ": Telephone"}});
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
