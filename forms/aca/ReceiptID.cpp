// The "Receipt ID" dialog.
#include "forms/aca/ReceiptID.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "forms/aca/AirXmlWriter.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "shell/Main.h"

// Turns the receipt id a user picks into the employer named in the transmittal logged under it.
// SetFormType comes first, since it sets the form code that LoadReceiptIds queries by; the query
// fills the combo box and, beside it, entries_, where id and file path are joined in one string.
// Select splits the matching entry into ReceiptId and TransmittalFile, and
// GetCorrectedSubmissionInfo then reads that file; Cancel leaves both empty.
// CheckCorrectedRecordId is static and uses none of this state.
TfmReceiptID* fmReceiptID = nullptr;

TfmReceiptID::TfmReceiptID(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmReceiptID"));
  setProperty("HelpContext", 5232);  // F1 anywhere in the window
  setWindowTitle(QStringLiteral("Receipt ID"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Select Receipt ID to Correct:"), this));
  auto* row = new QHBoxLayout;
  cbReceiptIds = new QComboBox(this);
  cbReceiptIds->setObjectName(QStringLiteral("cbReceiptIds"));
  cbReceiptIds->setMaxVisibleItems(10);
  cbReceiptIds->setMinimumContentsLength(20);
  row->addWidget(cbReceiptIds, 1);
  auto tool = [this, row](const char* name, const QString& hint, void (TfmReceiptID::*slot)()) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(hint);
    b->setToolTip(hint);
    connect(b, &QToolButton::clicked, this, fvui::guarded([this, slot] { (this->*slot)(); }));
    row->addWidget(b);
    return b;
  };
  sbRefresh = tool("sbRefresh", QStringLiteral("Refresh"), &TfmReceiptID::sbRefreshClick);
  sbSelect = tool("sbSelect", QStringLiteral("Select"), &TfmReceiptID::sbSelectClick);
  sbCancel = tool("sbCancel", QStringLiteral("Cancel"), &TfmReceiptID::sbCancelClick);
  layout->addLayout(row);
}

TfmReceiptID::~TfmReceiptID() {
  // Only the instance the global points to clears it; destroying another one leaves the pointer
  // alone.
  if (fmReceiptID == this) fmReceiptID = nullptr;
}

void TfmReceiptID::SetFormType(const QString& formType) {
  FormType = formType;
  setWindowTitle(formType);
  LoadReceiptIds();
}

void TfmReceiptID::LoadReceiptIds() {
  // The choice is remembered by its text because clearing the box drops it. It is selected again
  // at the end if the id is still listed; otherwise findText gives -1 and nothing is selected.
  const QString shown = cbReceiptIds->currentText();
  cbReceiptIds->clear();
  entries_.clear();
  if (!FVDM) return;
  const QString year =
      FVDM->Client.active() ? FVDM->Client.fieldByName(QStringLiteral("TaxYear")).asString() : QString();
  QStringList ids;
  // The "E" rows are read before the "A" rows and entries_ keeps that order, while ids is sorted
  // afterwards, so the two lists cannot be matched by index.
  for (const char* status : {"E", "A"}) {
    const auto rows = FVDM->ZADOVeroDoreBase.select(
        QStringLiteral("SELECT ReceiptID, FilePath, FileSpec FROM {Transmissions} WHERE Id = :id "
                       "AND FormType = :form AND TaxYear = :year AND FType = 'P' AND TStatus = "
                       ":status"),
        {{QStringLiteral("id"), ::ActiveClientId.toUpper()},
         {QStringLiteral("form"), FormType},
         {QStringLiteral("year"), year},
         {QStringLiteral("status"), QString::fromLatin1(status)}});
    for (const auto& r : rows) {
      const QString id = r.value(0).toString().trimmed();
      if (id.isEmpty()) continue;
      ids << id;
      // Nothing separates the three parts: sbSelectClick cuts the id off by its length, and
      // FilePath has to end with its own separator for the rest to be a usable path.
      entries_ << id + r.value(1).toString() + r.value(2).toString();
    }
  }
  ids.sort();
  cbReceiptIds->addItems(ids);
  const int again = cbReceiptIds->findText(shown);
  cbReceiptIds->setCurrentIndex(again);
}

void TfmReceiptID::sbRefreshClick() {
  // With the selection dropped first, LoadReceiptIds remembers an empty text, which matches no
  // item because blank ids are skipped, so a refresh ends with nothing chosen.
  cbReceiptIds->setCurrentIndex(-1);
  LoadReceiptIds();
  if (cbReceiptIds->count() > 0 && cbReceiptIds->currentIndex() < 0 && isVisible())
    cbReceiptIds->showPopup();
}

void TfmReceiptID::sbSelectClick() {
  ReceiptId = cbReceiptIds->currentText().trimmed();
  TransmittalFile.clear();
  if (ReceiptId.isEmpty()) Vexmo::ErrorAbort(QStringLiteral("A Receipt ID is required!"));
  // The loop does not stop at a match, so when an id was logged more than once the last entry
  // wins, an "A" row over an "E" row.
  for (const QString& e : entries_)
    if (e.startsWith(ReceiptId)) TransmittalFile = e.mid(ReceiptId.size());
  done(QDialog::Accepted);
}

void TfmReceiptID::sbCancelClick() {
  ReceiptId.clear();
  TransmittalFile.clear();
  done(QDialog::Rejected);
}

TCorrectedSubmissionInfoGrp TfmReceiptID::GetCorrectedSubmissionInfo() const {
  TCorrectedSubmissionInfoGrp info;
  if (TransmittalFile.isEmpty()) return info;
  QFile f(TransmittalFile);
  if (!f.open(QIODevice::ReadOnly)) return info;
  // The root, its first child the 1094-C detail, in it the employer group.
  QXmlStreamReader r(&f);
  // The names of the elements now open, outermost first; its size is the depth, so the employer's
  // EIN is looked for at size 4 and the name lines at size 5.
  QStringList path;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      path << r.qualifiedName().toString();
      if (path.size() == 1 && path[0] != QLatin1String("n1:Form109495CTransmittalUpstream"))
        return info;
      if (path.size() == 2 && path[1] != QLatin1String("Form1094CUpstreamDetail")) return info;
      if (path.size() == 4 && path[2] == QLatin1String("EmployerInformationGrp")) {
        if (path[3] == QLatin1String("irs:EmployerEIN")) info.EIN = r.readElementText().trimmed();
      }
      if (path.size() == 5 && path[2] == QLatin1String("EmployerInformationGrp") &&
          path[3] == QLatin1String("BusinessName")) {
        if (path[4] == QLatin1String("BusinessNameLine1Txt"))
          info.BusinessNameLine1 = r.readElementText().trimmed();
        else if (path[4] == QLatin1String("BusinessNameLine2Txt"))
          info.BusinessNameLine2 = r.readElementText().trimmed();
      }
      // The end tag consumed by readElementText never reaches the branch below, so its name is
      // removed here; otherwise every later depth would be one too high.
      if (r.isEndElement()) path.removeLast();  // readElementText ended the element
    } else if (r.isEndElement()) {
      // Nothing after the employer group is needed, so the remainder of the transmittal is not
      // read.
      if (path.size() == 3 && path[2] == QLatin1String("EmployerInformationGrp")) return info;
      if (!path.isEmpty()) path.removeLast();
    }
  }
  return info;
}

void TfmReceiptID::CheckCorrectedRecordId(const QString& formLetter,
                                          const aca::TCorrectedRecordInfoGrp& record) {
  if (!record.Corrected) return;
  const QString id = record.UniqueRecordId;
  auto stop = [](const QString& text) {
    throw aca::EAirStop(aca::EAirStop::Kind::Conflict, text);
  };
  if (id.trimmed().isEmpty()) stop(QStringLiteral("A Unique Record ID is required"));
  const QString invalid = id + QStringLiteral("\r\rInvalid Record Id");
  // The shortest id that passes has 21 characters: 17 of receipt id, a bar, one character, a bar,
  // one character.
  if (id.size() <= 20) stop(invalid);
  if (!aca::IsValidReceiptId(fvdm::MakeFormTypeCode(formLetter).right(5), id.left(17)))
    stop(invalid);
  if (id.count(QLatin1Char('|')) != 2) stop(invalid);
}
