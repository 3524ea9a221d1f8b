// The "W-2c Electronic Filing" dialog. See SelDriveW2c.h.
#include "efile/SelDriveW2c.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include "efile/FilingFolders.h"
#include "core/vexmo/Messages.h"
#include "efile/MagW2c.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"

TfmSelectDriveW2c* fmSelectDriveW2c = nullptr;

namespace {
TSsaOptionsSetup W2cOptionsSetup() {
  TSsaOptionsSetup s;
  s.objectName = QStringLiteral("fmSelectDriveW2c");
  s.caption = QStringLiteral("W-2c Electronic Filing");
  s.folderCaption = QStringLiteral(" Destination Folder ");
  s.resubCaption = QStringLiteral(" &Resubmittal Info.");
  s.stateListHint = QStringLiteral("Right-click for more options");
  s.helpContext = 2700;
  s.folderValue = efile::kW2cFolderValue;
  s.defaultFolder = [] { return ::SsaW2cFolder; };
  return s;
}

QString W2cNoSubmitterText(const QString& folder) {
  return QStringLiteral("Existing file\r\n\r\n") + QDir::toNativeSeparators(folder) +
         QStringLiteral("W2REPORT\r\n\r\ndoes not contain a valid submitter (RCA) record");
}
}  // namespace

TfmSelectDriveW2c::TfmSelectDriveW2c(QWidget* parent)
    : TfmSelectDriveSsa(W2cOptionsSetup(), parent) {}

TfmSelectDriveW2c::~TfmSelectDriveW2c() {
  if (fmSelectDriveW2c == this) fmSelectDriveW2c = nullptr;
}

bool TfmSelectDriveW2c::IsExcluded(const QString& state1, const QString& state2,
                                   bool foreign) const {
  if (foreign && chExcludeForeign->isChecked()) return true;
  if (CheckedStates() == 0) return false;
  // Only an employee whose own states are all excluded is left out: a blank state (empty, or
  // only blanks) is no state of the employee's and excludes nobody.
  return AllOwnStatesChecked(state1, state2);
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

void TfmSelectDriveW2c::bOkayClick() {
  LoadSubmitterLabels();
  // An EFW2 wage file (or anything else) of the same name is never appended to.
  const QByteArray head = ReadFirstRecord();
  if (!head.isEmpty() && !head.startsWith("RCA"))
    Vexmo::ErrorAbort(QStringLiteral("ACCESS DENIED: ") + W2cNoSubmitterText(GetDestinationFolder()));
  RequireSubmitter({{"EIN", "Submitter Information", ": EIN"},
                    {"PIN", "Submitter Information", ": User Id"},
                    {"SubmitterName", "Submitter Information", ": Name"},
                    {"SubmitterDeliveryAddress", "Submitter Information", ": Street address"},
                    {"SubmitterContact", "Correspondence Information", ": Contact name"},
                    {"SubmitterTelephone", "Correspondence Information", ": Telephone"}});
  accept();
}
