// Unit FVPref: the preferences window TfvPreferences. It edits the user's settings as the main
// window holds them (TfvSettings): desktop behaviour, balloon hints, focus colours, printer kind
// and printers, print-position offsets per form, and the postal indicia of the Indicia table.
// Where a setting has a visible effect the change is previewed at once on the running program;
// only Apply (or OK with a pending change) stores the settings, and the main window reloads
// every setting when the window closes, which undoes an unapplied preview. The window never
// writes the settings key itself: its host does.
#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

#include "shell/MainSettings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TBalloonHint;
class TFocusColor;
class TLEDCheckBox;
class TLblComboBox;
class TfvMain;

namespace fvdb {
class Dataset;
}
namespace fvui {
class DataSource;
class DbEdit;
class DbCheckBox;
}  // namespace fvui

// What the window works on: the main window's settings and the components the live preview
// reaches. Empty functions and null components are skipped.
struct TPreferencesHost {
  TfvSettings* Settings = nullptr;                   // edited in place
  std::function<void(const QString&)> SaveSettings;  // Apply stores "*"
  std::function<void()> LoadSettings;                // run by ShowPreferences after closing
  TBalloonHint* Balloon = nullptr;                   // hint look
  TFocusColor* FocusColor = nullptr;                 // focus colouring
  std::function<void(bool)> ShowBackground;          // the main window's background picture
  std::function<void(int, int)> SetHintDelays;       // show and hide delay in milliseconds
  std::function<void(const QString&)> OpenWebPage;   // "&Forms", the RIBBS link
  std::function<void(int)> ShowHelp;                 // help by context number
  std::function<QStringList()> PrinterNames;         // the system's printers
  bool TrueColorDisplay = true;                      // more than 256 colours
  int ActiveFormIndex = -1;                          // the active form window's Tag, or -1
  fvdb::Dataset* Indicia = nullptr;                  // the Indicia table (USPS page)
  QString FormsShopAddress;                          // forms-shop site
  QString RibbsAddress;                              // the postal service's barcode page
};

// The 16 colours of the focus-colour grid, in grid order.
const std::array<QColor, 16>& FocusGridColors();
// The grid position of a colour: the first grid colour equal to it, else 0.
int FocusGridIndex(const QColor& colour);

// The 16-colour grid: the left button or F picks the foreground, the right button or B the
// background; the arrow keys move the cell the keys act on.
class TColorGrid : public QWidget {
  Q_OBJECT

 public:
  explicit TColorGrid(QWidget* parent = nullptr);
  int ForegroundIndex() const { return fg_; }
  int BackgroundIndex() const { return bg_; }
  void SetForegroundIndex(int index);
  void SetBackgroundIndex(int index);
  QColor ForegroundColor() const { return FocusGridColors()[fg_]; }
  QColor BackgroundColor() const { return FocusGridColors()[bg_]; }
  int CellAt(const QPoint& p) const;
  QRect CellRect(int index) const;
  QSize sizeHint() const override { return {132, 132}; }

 signals:
  void Changed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int fg_ = 0, bg_ = 0, cursor_ = 0;
};

class TfvPreferences : public QDialog {
  Q_OBJECT

 public:
  enum Page { pgDesktop = 0, pgFocusColors, pgPrinters, pgOffsets, pgUSPS };

  explicit TfvPreferences(const TPreferencesHost& host, QWidget* parent = nullptr);
  ~TfvPreferences() override;  // empties fvPreferences

  void SetPage(int page);
  bool Loading() const { return loading_; }
  bool ApplyOk() const { return applyOk_; }

  // Buttons.
  void bApplyClick();  // raises the silent abort after its error box
  void bOKClick();
  void bCancelClick();
  void bHelpClick();
  void bPrintClipRectangleClick();
  void bVexmoFormsClick();
  void pnConfigurationHelpClick();
  void lbRibbsClick();

  // Change handlers the tests reach as a user would.
  void rgConfigureForClick();
  void chHintsDisabledClick();
  void chFocusDisabledClick();
  void ColorGridChange();
  void HintColorComboChange();
  void TrackbarShowTimeChange();
  void TrackbarHideTimeChange();
  void HintShapeChange();
  void CornerClick();
  void chNewJobPerPageClick();
  void ReportPrinterChange();
  void FormPrinterChange();
  void listSupportedFormsClick();
  void rgPrinterTypeClick();
  bool OffsetEditExit(QLineEdit* edit);  // false when the text is not a number
  void SomethingChanged();
  // The font dialog's choice assigned to the balloon (the "&Font" button's second half); an
  // invalid colour keeps the font colour.
  void AssignHintFont(const QFont& font, const QColor& colour = QColor());
  // The sample label's hint.
  QString TestHintText() const;

  // --- components ---------------------------------------------------------------------------
  QTabWidget* PageControl = nullptr;
  QPushButton* bOK = nullptr;
  QPushButton* bCancel = nullptr;
  QPushButton* bApply = nullptr;
  QPushButton* bHelp = nullptr;

  // Desktop
  QCheckBox* chEnterIsTab = nullptr;
  QCheckBox* chDuplicateTINAlert = nullptr;
  QCheckBox* chAutoSelect = nullptr;
  QCheckBox* chConfirmDeletes = nullptr;
  QCheckBox* chCapitalizeFirst = nullptr;
  QCheckBox* chRepeateCityStateZip = nullptr;
  QCheckBox* chSuppressZeroes = nullptr;
  QCheckBox* chAutomaticReturn = nullptr;
  QCheckBox* chImpliedDecimal = nullptr;
  QCheckBox* chAutomaticInsert = nullptr;
  QCheckBox* chWantBackground = nullptr;
  QCheckBox* chBackupReminder = nullptr;
  QGroupBox* gbHints = nullptr;
  TLblComboBox* coHintShape = nullptr;
  QLabel* lbPosition = nullptr;
  QToolButton* sbStyleUR = nullptr;  // image 3: above and right
  QToolButton* sbStyleUL = nullptr;  // image 2: above and left
  QToolButton* sbStyleLR = nullptr;  // image 1: below and right
  QToolButton* sbStyleLL = nullptr;  // image 0: below and left
  QButtonGroup* CornerGroup = nullptr;
  QSlider* trackbarShowTime = nullptr;
  QLabel* lbShowTime = nullptr;
  QSlider* trackbarHideTime = nullptr;
  QLabel* lbHideTime = nullptr;
  QPushButton* bHintFont = nullptr;
  QComboBox* HintColorCombo = nullptr;
  TLEDCheckBox* chHintsDisabled = nullptr;
  QLabel* lbTestHints = nullptr;

  // Focus Colors
  QLineEdit* edCurrentSetting = nullptr;
  TColorGrid* ColorGrid = nullptr;
  TLEDCheckBox* chFocusDisabled = nullptr;

  // Printers
  QGroupBox* rgConfigureFor = nullptr;
  QRadioButton* rbPCL = nullptr;
  QRadioButton* rbDotMatrix = nullptr;
  QRadioButton* rbGDI = nullptr;
  QComboBox* coReportPrinter = nullptr;
  QComboBox* coFormPrinter = nullptr;
  QCheckBox* chAdjustClipping = nullptr;
  QCheckBox* chNewJobPerPage = nullptr;
  QSpinBox* edBatchSize = nullptr;
  QLabel* lbBatchSize = nullptr;
  QSpinBox* edVReg = nullptr;
  QLabel* lbVReg = nullptr;
  QGroupBox* gbW2DotMatrix = nullptr;
  QRadioButton* rbW21Wide = nullptr;
  QRadioButton* rbW22Wide = nullptr;
  QSpinBox* edColumnOffset = nullptr;
  QLabel* lbColumnOffset = nullptr;
  QCheckBox* chAutomaticRelease = nullptr;
  QCheckBox* chAutomaticDownload = nullptr;
  QPushButton* bPrintClipRectangle = nullptr;
  QPushButton* bVexmoForms = nullptr;
  QLabel* pnConfigurationHelp = nullptr;

  // Offsets
  QListWidget* listSupportedForms = nullptr;
  QGroupBox* rgPrinterType = nullptr;
  QRadioButton* rbOffsetsPCL = nullptr;
  QRadioButton* rbOffsetsGDI = nullptr;
  QLineEdit* edLaserRowOffset = nullptr;
  QLineEdit* edLaserColumnOffset = nullptr;

  // USPS
  fvui::DataSource* dsIndicia = nullptr;
  fvui::DbEdit* edIMBMID = nullptr;
  fvui::DbEdit* edIMBSID = nullptr;
  fvui::DbEdit* edIMBBID = nullptr;
  std::array<fvui::DbEdit*, 5> edIndiciaLines{};
  fvui::DbCheckBox* cbPrintIndicia = nullptr;
  QLabel* lbIMBMID = nullptr;
  QLabel* lbIMBSID = nullptr;
  QLabel* lbIMBBID = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* BuildDesktopPage();
  QWidget* BuildFocusPage();
  QWidget* BuildPrintersPage();
  QWidget* BuildOffsetsPage();
  QWidget* BuildUSPSPage();
  void LoadControls();
  void SetControlHelpContexts();
  void FillPrinterLists();
  void PositionPrinterLists();
  void ShowOffsets();
  void UpdateHintsGroup();
  void UpdateFocusSample();
  void UpdateGdiControls();
  void ApplyAutoSelect();
  void CancelIndiciaEdit();
  void CheckIndiciaMasks();
  QString KindLetter() const;
  int ReportKind() const;  // print kind of the report list for the current kind
  int FormKind() const;
  std::array<double, FormCatalogRows>* OffsetArray(bool row);

  TPreferencesHost host_;
  TfvSettings& s_;
  bool loading_ = true;
  bool applyOk_ = false;
  QString lastOffsetText_[2];
};

// The preferences window while it is open (empty otherwise).
extern TfvPreferences* fvPreferences;

// The host of the running program's main window.
TPreferencesHost PreferencesHostOf(TfvMain& main);
// Creates the window on a page, shows it modally, then reloads every setting (also when the
// window ended with an error) and frees it.
void ShowPreferences(const TPreferencesHost& host, int page, QWidget* parent = nullptr);
