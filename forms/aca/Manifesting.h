// The manifest tool of the health-coverage filing (Module > "Manifest Management and
// Testing..."): TfmManifesting, the modal window "Manifest Management and Testing" over table
// `Transmissions` (one row per logged transmittal), whose commands create a transmittal's
// manifest (through TfmManifestDetail, the "Manifest Options " dialog over the installation's
// `ACATransmitter` row), enter the IRS receipt id and the status of a transmission, upload a
// transmittal written elsewhere or one of the IRS test scenarios into the list, and write the
// receipt-id cross-reference file.
//
// The IRS test scenarios (SCEN01.xml .. SCEN08.xml) are IRS material the program does not carry:
// the user puts them in the resources folder; "Upload Test" copies the chosen one into the
// scenarios folder under a time-stamped name and logs the copy, and names the file it looked
// for when it is not there.
//
// Creating a manifest writes the manifest beside the transmittal, renames the transmittal to
// its IRS request file name, and only after that rename succeeded records the manifest's values
// in the row; a failed rename removes the manifest and leaves the row as it was.
//
// What it must never do: manifest an accepted, rejected or receipted transmission, or leave a
// row naming a file that is not there.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QGroupBox;
class QMenu;
class QAction;
class QToolButton;
namespace fvui {
class DbLookupCombo;
}

class TfmManifestDetail : public QDialog {
  Q_OBJECT

 public:
  explicit TfmManifestDetail(QWidget* parent = nullptr);

  void SetCorrections(bool corrections) { Corrections = corrections; }
  void SetTransmissionCounter(int counter) { TransmissionCounter = counter; }
  // Fills the dialog for the row (its form type, mode and file).
  void Prepare();
  void btCreateManifestClick();

  bool Corrections = false;
  int TransmissionCounter = 0;
  QLineEdit *edName1 = nullptr, *edName2 = nullptr, *edStreet1 = nullptr, *edStreet2 = nullptr;
  QCheckBox* chForeignEntity = nullptr;
  QLineEdit *edCity = nullptr, *edState = nullptr, *edZip = nullptr, *edZipExt = nullptr;
  QLineEdit *edFCity = nullptr, *edFState = nullptr, *edPostal = nullptr;
  // The country: picked from the `Country` table (its code and name shown, sorted by name); the
  // edit shows and stores the two-letter code. A stored code the table lacks is shown as it is.
  fvui::DbLookupCombo* coCountry = nullptr;
  QLineEdit *edEIN = nullptr, *edTCC = nullptr;
  QLineEdit *edACAFirstName = nullptr, *edACAMiddleInitial = nullptr, *edACALastName = nullptr,
            *edACASuffix = nullptr, *edACATelephone = nullptr;
  // The installation's AIR software ids (one per form family, issued by the IRS) and the
  // vendor's telephone: settings, kept with the transmitter data.
  QLineEdit *edSoftwareIdB = nullptr, *edSoftwareIdC = nullptr, *edVendorTelephone = nullptr;
  QGroupBox* gbTransmittal = nullptr;
  QRadioButton *rbOriginals = nullptr, *rbCorrections = nullptr, *rbReplacement = nullptr;
  QComboBox* cbOriginalID = nullptr;
  QLabel* pnSoftwareID = nullptr;
  QLabel* pnStatus = nullptr;  // the status pane: the hint of the address or contact edit in use
  QPushButton* btCreateManifest = nullptr;
  QPushButton* btSave = nullptr;    // "Accept": enabled only while the transmitter is edited
  QPushButton* btCancel = nullptr;
  QToolButton* Image1 = nullptr;    // the AIR logo: the IRS ACA AIR page
  // True while the transmitter data differ from the stored row (the row "in edit").
  bool Editing() const { return editing_; }
  void btSaveClick();

 protected:
  void reject() override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The contact telephone: empty, or its ten to fifteen digits; the check when the user leaves
  // it and the refusal (the focus back in the edit, then the error box).
  bool ContactTelephoneComplete() const;
  void CheckContactTelephone();
  [[noreturn]] void RefuseContactTelephone();

 private:
  void LoadTransmitter();
  void SaveTransmitter();
  void ShowSoftwareId();
  void SetEditing(bool on);
  bool editing_ = false;
  bool loading_ = false;
  QString countryLoaded_;  // the country code as last loaded or accepted
  QString formType_, fType_, filePath_, fileSpec_, taxYear_;
  int payees_ = 0, payers_ = 0;
};

class TfmManifesting : public QDialog {
  Q_OBJECT

 public:
  explicit TfmManifesting(QWidget* parent = nullptr);
  ~TfmManifesting() override;

  QTableWidget* MGrid = nullptr;
  QPushButton *btManifest = nullptr, *btReceiptID = nullptr, *btStatus = nullptr,
              *btClose = nullptr;
  QPushButton *btProperties = nullptr, *btViewXML = nullptr, *btNotes = nullptr,
              *btViewManifest = nullptr, *btCheckStatus = nullptr, *btInstructions = nullptr,
              *btIRSAIR = nullptr;
  // The navigator below the grid: first, prior, next, last, delete.
  QToolButton *nvFirst = nullptr, *nvPrior = nullptr, *nvNext = nullptr, *nvLast = nullptr,
              *nvDelete = nullptr;
  QToolButton* sbSearch = nullptr;  // focuses the incremental search box
  QLineEdit* edSearch = nullptr;    // incremental search of the ID column
  QMenu* popMenu = nullptr;         // the grid's pop-up menu
  QMenu* popUpload = nullptr;       // the upload button's menu
  QAction *muInstructions = nullptr, *muProperties = nullptr, *muNotes = nullptr,
          *muViewXML = nullptr, *muViewAck = nullptr, *muManifest = nullptr,
          *muViewManifest = nullptr, *muReceiptID = nullptr, *muCreateXREF = nullptr,
          *muViewXREF = nullptr, *muCheckStatus = nullptr, *muStatus = nullptr,
          *muHideAccepted = nullptr, *muShowAccepted = nullptr, *muRefresh = nullptr,
          *muDelete = nullptr, *muPurge = nullptr, *muCopyReceiptID = nullptr,
          *muUploadOther = nullptr;
  QMenu* muUploadTest = nullptr;             // "Upload Test": the eight scenarios
  QAction* muScenarios[8] = {};              // "SCENARIO 1 (1095-B)" ...
  TfmManifestDetail* Detail = nullptr;

  // The rows in client-id order, the newest transmittal current.
  void RefreshList();
  // The Counter of the current row (0: none).
  int CurrentCounter() const;
  void SelectCounter(int counter);
  void btManifestClick();
  void btReceiptIDClick();
  void btStatusClick();
  void btPropertiesClick();
  void btViewXMLClick();
  void btNotesClick();
  void btViewManifestClick();
  void btCheckStatusClick();
  void btInstructionsClick();
  void btIRSAIRClick();
  void popMenuViewAckClick();
  void popMenuViewXrefClick();
  void popMenuCopyReceiptIDClick();
  // Hide "Accepted" (true) / Show "Accepted" (false).
  void SetHideAccepted(bool hide);
  bool HideAccepted() const { return hideAccepted_; }
  // The navigator's delete: "Delete record?", then the data module's rules for the row.
  void DeleteClick();
  void popMenuPurgeClick();
  // Moves to the first row whose ID begins with the text.
  void edSearchChange(const QString& text);
  // Opens a file of the current row's folder with the program the desktop associates with it
  // (handed over as a path, never through a shell); a path outside that folder is refused.
  void OpenInViewer(const QString& path);
  // "Upload Transmittal": a transmittal written elsewhere is logged for manifesting.
  QPushButton* btUpload = nullptr;
  void popMenuUploadOtherClick();
  void UploadTransmittal(const QString& path);
  // "Upload Test" > "SCENARIO n": the scenario file n (1 to 8) of the resources folder, copied
  // into the scenarios folder, is logged for manifesting. The file names come from the number
  // alone, never from outside input.
  void UploadScenario(int number);
  static QString ScenarioName(int number);  // "SCEN01" .. "SCEN08"
  static QString ScenarioSource(int number);  // <resources>/SCEN0n.xml
  static QString ScenarioForm(int number);    // "1095-B" or "1095-C"
  // The refusal of a scenario whose file the user has not put in place: its path, then where
  // the IRS gives the scenario and the name and folder to save it under.
  static QString ScenarioMissingText(int number);
  // "Create XREF file...": the cross-reference of each unique record id of the current
  // transmission to its person, limited to the records an acknowledgement reports in error.
  QPushButton* btCreateXREF = nullptr;
  void btCreateXREFClick();
  void ReadAcknowledgement(const QString& path);
  // Writes <FilePath><receipt id>.csv; its path, or empty when nothing was written.
  QString WriteXref();
  QStringList AckRecordIds, AckErrorCodes;

 private:
  void UpdateButtons();
  void MGridRowChanged();
  void MoveTo(int row);
  // The upload: source read, logged under target (the same file for an outside transmittal).
  void Upload(const QString& source, const QString& target, bool isScenario);
  bool hideAccepted_ = false;
};

extern TfmManifesting* fmManifesting;

namespace aca {
// Gives the main window the work of Module > "Manifest Management and Testing...".
void RegisterAirCommands();
}  // namespace aca
