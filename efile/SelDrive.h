// TfmSelectDrive: the e-file options dialog of the IRS information-return forms. One instance
// is created at start-up and kept in fmSelectDrive; a form window shows it modally before it
// writes its transmittal (the window sets the caption, the form name and tax year, the three
// return counts, which types of file may be chosen and which one is preselected) and then
// reads its getters: the destination folder, the reporting year and test flag, the type of
// file, the states and foreign payees to leave out. It keeps EFileStateCode, the state of a
// state-only file, and refuses OK until the transmitter data that the T record needs exist.
//
// What it must never do: change a transmittal (it only reads the head of an existing
// "IRSTAX"), or let a run start for a reporting year other than the one the folder's file
// already holds.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;

// The two-letter state of a state-only IRS file, empty for a federal file (kept by the dialog).
extern QString EFileStateCode;
// The display name of the form being e-filed ("1099-MISC"), set by the form window's run.
extern QString EFileFormName;

class TfmSelectDrive : public QDialog {
  Q_OBJECT

 public:
  explicit TfmSelectDrive(QWidget* parent = nullptr);
  ~TfmSelectDrive() override;  // empties fmSelectDrive

  // --- set by the caller ----------------------------------------------------------------------
  QString FormName;  // "1099-MISC"
  QString TaxYear;   // the client's reporting year (the expected year)
  // The year shown in "Year:" and written to the T record.
  QString ReportingYear;

  // --- getters of the drivers -----------------------------------------------------------------
  QString GetDestinationFolder() const;  // with a trailing "/"
  bool IsTestFile() const;
  bool IsPriorYear() const;  // ReportingYear differs from the program's year
  bool IsOriginals() const { return ItemIndex() == 0; }
  bool IsCorrectionG() const { return ItemIndex() == 1; }
  bool IsCorrectionC() const { return ItemIndex() == 2; }
  bool IsStateExcluded(const QString& state, bool foreign) const;

  // --- parts ----------------------------------------------------------------------------------
  QLabel* lbTName1 = nullptr;
  QLabel* lbTName2 = nullptr;
  QLabel* lbTAddress = nullptr;
  QLabel* lbTCityLine = nullptr;
  QLabel* lbTIN = nullptr;
  QLabel* lbTCC = nullptr;
  QLabel* lbCName1 = nullptr;
  QLabel* lbCName2 = nullptr;
  QLabel* lbCAddress = nullptr;
  QLabel* lbCCityLine = nullptr;
  QLabel* lbContact = nullptr;
  QLabel* lbTelephone = nullptr;
  QPushButton* bEditTransmitter = nullptr;
  QPushButton* bEditCompany = nullptr;
  QLineEdit* edFolder = nullptr;
  QPushButton* bFolder = nullptr;
  QPushButton* bExplore = nullptr;
  QLineEdit* edReportingYear = nullptr;
  QCheckBox* cbTestFile = nullptr;
  QPushButton* bRefresh = nullptr;
  QPushButton* bFormat = nullptr;
  QLabel* lbCombinedFiler = nullptr;
  QListWidget* clStates = nullptr;
  QMenu* pmStates = nullptr;
  QCheckBox* cbExcludeForeign = nullptr;
  QLabel* lbOriginals = nullptr;
  QLabel* lbCorrectedG = nullptr;
  QLabel* lbCorrectedC = nullptr;
  // Type of file: 0 originals, 1 CORR(G), 2 CORR(C).
  QGroupBox* rgPayerFileIndicator = nullptr;
  QButtonGroup* PayerFileIndicator = nullptr;
  QDialogButtonBox* Buttons = nullptr;
  QPushButton* bOkay = nullptr;
  QLabel* StatusBar = nullptr;

  void SetItemEnabled(int item, bool enabled);
  // Preselects item 0..2, or none (-1).
  void SetItemIndex(int item);
  int ItemIndex() const;

  // --- operations -----------------------------------------------------------------------------
  // A chosen folder: stored in the setting, shown, and the year re-read.
  void SetFolder(const QString& folder);
  // Checks (true) or unchecks the state's item; "Specific State" is SpecificState(code).
  void SetStateExcluded(const QString& code, bool excluded);
  void ExcludeAllStates();
  void IncludeAllStates();
  void SpecificState(const QString& code);
  void UpdateStateFile();
  void RefreshFromFolder();
  void UpdateOkButton();
  // The OK button: checks, then accept(). A failed check shows its box and keeps the dialog open.
  void bOkayClick();
  // The codes of the state list, in the list's (sorted) order.
  QStringList StateCodes() const;

  // The settings of the destination folder (section "Efile\FV2015", value "IRSTAXDIR").
  static QString StoredFolder();
  static void StoreFolder(const QString& folder);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void ShowFolder();
  void LoadTransmitterLabels();
  void TypeOfFileLeft();
  QString folder_;
  QTimer* blink_ = nullptr;
};

extern TfmSelectDrive* fmSelectDrive;

// The transmitter's record read afresh (another user may have changed it), once for the texts
// an e-file dialog reads after it.
void RefreshDriveTransmitter();
// A column of the transmitter's record as last read; empty without one.
QString DriveTransmitterText(const QString& column);

class QListWidget;
// Fills an e-file options dialog's list of states to leave out: "XX  (Name)" for every state,
// sorted, each unchecked with a check box.
void FillExcludableStates(QListWidget* list);

// The keys of an e-file dialog, as in the data-entry windows: Enter moves to the next control
// when the preferences ask for it ("EnterIsTab", with "AutoMaticReturn"), and after each key a
// mouse pointer resting over the active edit (a line edit or a number box) moves to the
// edit's right end at its vertical middle.
void InstallEFileDialogKeys(QWidget* dialog);
