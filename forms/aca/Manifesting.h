// The manifest tool of the health-coverage filing (Module > "Manifest Management and
// Testing..."): TfmManifesting, the modal window "Manifest Management and Testing" over table
// `Transmissions` (one row per logged transmittal), whose commands create a transmittal's
// manifest (through TfmManifestDetail, the "Manifest Options " dialog over the installation's
// `ACATransmitter` row), enter the IRS receipt id and the status of a transmission, and upload
// a transmittal written elsewhere into the list, and write the receipt-id cross-reference file.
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
  QLineEdit *edFCity = nullptr, *edFState = nullptr, *edPostal = nullptr, *edCountry = nullptr;
  QLineEdit *edEIN = nullptr, *edTCC = nullptr;
  QLineEdit *edACAFirstName = nullptr, *edACAMiddleInitial = nullptr, *edACALastName = nullptr,
            *edACASuffix = nullptr, *edACATelephone = nullptr;
  QGroupBox* gbTransmittal = nullptr;
  QRadioButton *rbOriginals = nullptr, *rbCorrections = nullptr, *rbReplacement = nullptr;
  QComboBox* cbOriginalID = nullptr;
  QLabel* pnSoftwareID = nullptr;
  QPushButton* btCreateManifest = nullptr;

 private:
  void LoadTransmitter();
  void SaveTransmitter();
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
  TfmManifestDetail* Detail = nullptr;

  // The rows in client-id order, the newest transmittal current.
  void RefreshList();
  // The Counter of the current row (0: none).
  int CurrentCounter() const;
  void SelectCounter(int counter);
  void btManifestClick();
  void btReceiptIDClick();
  void btStatusClick();
  // "Upload Transmittal": a transmittal written elsewhere is logged for manifesting.
  QPushButton* btUpload = nullptr;
  void popMenuUploadOtherClick();
  void UploadTransmittal(const QString& path);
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
};

extern TfmManifesting* fmManifesting;

namespace aca {
// Gives the main window the work of Module > "Manifest Management and Testing...".
void RegisterAirCommands();
}  // namespace aca
