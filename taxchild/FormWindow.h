// TFormWindow: the one window implementation of the information-return forms. It builds a
// form window out of a form description (taxchild/FormDescription.h): the return table of the
// active client, the tax-form boxes and their data-aware controls in tab order, the payer
// header, the record label and state display, the menus merged into the main window, the keys,
// New/Save/Cancel/Delete, the foreign-address switch, the correction boxes and state combos,
// the dataset rules (new-return defaults and carry-over, save checks and stamps, calculated
// fields), Totals and Verify. A form class (TfvMISC ...) passes its description and adds only
// the hooks truly its own.
//
// What it must never do: save a return that failed a check, build SQL from typed text (lookups
// go through the engine with bound values), or leave the totals record behind.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QRandomGenerator>
#include <memory>
#include <optional>

#include "taxchild/FormDescription.h"
#include "taxchild/TaxChild.h"
#include "dialogs/LogLines.h"

class QAction;
class QGridLayout;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QBoxLayout;
class QToolButton;
class TLine;
class TTaxPanel;
struct TPayeeContext;
namespace fvform {
class TFormStatusIcon;
}

namespace fvdb {
class Table;
}
namespace fvui {
class DataSource;
class DbGrid;
class DbLookupCombo;
class DbLookupDialog;
class DbRecordViewDialog;
}  // namespace fvui
struct TFormServiceContext;
namespace fvfiles {
struct TFormFileTables;
}

namespace fvform {

// One random source for the Bulk TIN control numbers of every window, seeded once.
QRandomGenerator& BulkTinRandom();
// A Bulk TIN id from 1 to 9,999,999 that no return of `table` holds yet (checked against the
// IX_BULKTINID index through a second cursor).
int NewBulkTinId(fvdb::Table& table);
// The local date-time now, for the create and update stamps of a return (cheap enough for an
// import that stamps thousands of returns a second).
QDateTime FormStampNow();
// The digits of a typed TIN: spaces (and other blanks) removed.
QString StripTinSpaces(const QString& text);
// Object name of the window's child that filters the B-Notices pane's and TIN edit's events.
inline const QString kRecipientIdEventsName = QStringLiteral("RecipientIdEvents");

class TFormWindow : public TTaxChild {
  Q_OBJECT

 public:
  TFormWindow(const TFormDescription& description, QWidget* parent = nullptr);
  ~TFormWindow() override;

  const TFormDescription& Description() const { return desc_; }

  // --- components --------------------------------------------------------------------------
  std::unique_ptr<fvdb::Table> txForm;  // the return table of the active client
  fvui::DataSource* DataSource = nullptr;
  QLabel* lbRecNo = nullptr;
  TLine* Line1 = nullptr;  // the red rule under the form's title
  QLabel* lbCorrectionStatus = nullptr;
  QLabel* lbTaxYear = nullptr;
  QLabel* lbFormType = nullptr;
  QLabel* lbPayerFederalId = nullptr;
  QLabel* lbTelephone = nullptr;
  QLabel* RzDBStateStatus1 = nullptr;  // database status pane
  TFormStatusIcon* PaintBox = nullptr;  // the status icon (taxchild/FormStatusIcon.h)
  QWidget* pnOMBInformation = nullptr;
  QPlainTextEdit* memoClientInformation = nullptr;
  QMenu* muMainFile = nullptr;
  QMenu* muMainOrderBy = nullptr;
  QMenu* muMainSecurity = nullptr;
  QMenu* muMainTools = nullptr;

  // A box or control of the description by object name (null when there is none).
  TTaxPanel* Box(const QString& name) const { return boxes_.value(name); }
  QWidget* Control(const QString& name) const { return controls_.value(name); }
  // A menu item by its caption (without "&"), in any of the window's menus.
  QAction* MenuItem(const QString& caption) const;
  // The text a control shows (an edit's or a combo's; empty for any other control).
  QString ControlText(const QString& name) const;

  // An address block of the active client as the payer header shows one: an empty line, the
  // name and street lines that are not blank, the city line (the foreign one when the client's
  // Foreign column is set); the empty first line goes when there are more than four lines.
  struct TClientBlock {
    QStringList Lines;            // name and street columns, in order
    QString Foreign;              // the Boolean column of a foreign address
    QStringList ForeignCityLine;  // city, province and postal code columns
    QStringList CityLine;         // city, state, ZIP and extension columns
  };
  QStringList ClientBlockLines(const TClientBlock& block) const;

  // --- lifecycle -----------------------------------------------------------------------------
  void FormCreate();
  void FormShow() override;
  void FormActivate() override;
  void FormDestroy() override;
  void BindToolbarActions() override;
  bool FormCloseQuery();

  // --- window operations ---------------------------------------------------------------------
  // The key of the form's own taxpayer-id and name columns (see TFormDescription).
  QString TinMatchKeyOf(const fvdb::Dataset& ds) const override {
    return fvform::TinMatchKeyOf(desc_, ds);
  }
  QString RangeKeyColumn(const QString& entry, const QString& common) const override {
    return fvform::RangeKeyColumnOf(desc_, entry, common);
  }
  virtual bool RefreshPayerHeader();
  void LoadRecipientAddress();
  void UpdateRecordLabel();
  void UpdateLocator();
  void CheckRequiredEdit(const QString& controlName, const QString& caption);
  void DataSourceStateChange();
  void DataSourceDataChange();
  // A field of the current return written (a box left or picked from, a default set): the
  // payer's state-id labels follow, and a new return's CFSP follows its state.
  void DataSourceFieldChange(const fvdb::Field& field);
  void RefreshPayerStateLabels();

  // --- commands ------------------------------------------------------------------------------
  void muMainFileNewClick();
  void muMainFileSaveChangesClick();
  void CancelIfEmpty();
  void muMainFileDeleteClick();
  void muMainFileExitClick();
  // The active client's window, on its State ID page or at its RTN when the click came from
  // one of the payer's state-id labels or from the RTN.
  void muMainFileClientClick(bool stateIdPage = false, bool rtn = false);
  void muMainFileTotalsClick();
  void muMainToolsVerifyClick();
  void muMainFileLocateClick();
  void muMainFilePrintFormsClick();
  // "Print Forms for Selected Record...": the current return alone, after its question.
  void muMainFilePrintSelectedRecordClick();
  // "Print Window...": an image of the window on the report printer of the printer kind.
  void muMainToolsPrintWindowClick();
  void muMainFileMagMediaClick();
  void muMainFilePrintControlClick();
  // The register listing: 0 the listing, 1 Missing TIN, 2 TIN Matching Error, 3 CFSP Exception.
  void muMainFileRegisterListingClick(int mode = 0);
  void muMainFileMissingTINReportClick() { muMainFileRegisterListingClick(1); }
  void muMainFileTINErrorReportClick() { muMainFileRegisterListingClick(2); }
  void muMainFileCFSPExceptionReportClick() { muMainFileRegisterListingClick(3); }
  // "Simple EFile Instructions": the help topic of the simple e-file steps.
  void muMainFileSimpleEFileInstructionsClick();
  void muMainSecuritySetPasswordClick();
  void muMainSecurityClearPasswordClick();
  void sbLockClick();
  void SetOrderBy(const QString& indexName);
  virtual void chForeignClick();
  // The city box on a foreign return stands as wide as the box the description names
  // (ForeignCityWidthOf), its edit filling it; on a domestic one it is back in its designed
  // place (FormWindow.cpp).
  void FollowForeignWidths(bool foreign);
  void chCorrectedClick(bool g);
  void coStateChange();
  // A state or CFSP value typed that is not in the list: refused unless a busy flag is set.
  bool StateValueAccepted(const QString& controlName);

  // --- commands on the window as a whole (FormWindowCommands.cpp, FormLocate.cpp) ------------
  // Menu enabling when a menu opens.
  void muMainFileClick();
  void muMainFileImportClick();
  void muMainToolsClick();
  void muMainOrderByClick();
  void muMainSecurityClick();
  // The enabling rules of every menu worked out now (the table's state, the busy flags, the
  // returns counted), as when each menu opens; run at each change of state, so that a
  // shortcut or toolbar button finds its item's state current (FormWindowEnabling.cpp).
  void UpdateCommandStates(bool countKnown = false);
  // Whether a command may run now: its menu's rules are worked out first, then the item (and
  // the submenu holding it) must be enabled and offered. A null item: no rule holds it.
  bool CommandAllowed(QAction* item);
  // The user's entry settings in the boxes, as in the client window: Enter moves to the next
  // box ("EnterIsTab"), a full fixed-length box moves on by itself ("AutoMaticReturn"), both
  // read at each key; an edit selects its text on entry ("AutoSelect"), applied at each
  // activation (FormWindowEnabling.cpp).
  void ApplyEntrySettings();
  // The status icon after a change of state, of the totals run or of the form's password.
  void UpdateStatusIcon();
  void muMainFileCustomizeClick();
  void LocatorClick();  // the search for the return to be corrected
  void bLocateFilersClick();
  void sbNotesClick();
  QString sbNotesHint() const;  // the notes button's hint on mouse-over
  // Whether the current return has notes, and the notes button's glyph that shows it (its
  // "HasNotes" property tells which glyph is up); kept at every move and change of the return.
  bool HasNotes() const;
  void UpdateNotesGlyph();
  // The name of the current return's recipient, as the description's name columns give it
  // (empty without a return or a name).
  QString RecipientName() const;
  void RzDBStateStatus1Click();
  // The roll-forward notice: once per window, after the table opened, the blinking invitation
  // in the main window's Messages pane when last year's table has returns and this one is
  // empty (RollForwardNotice); cleared by the roll forward and when the window goes.
  void CheckRollForwardNotice();
  void SetRollForwardNotice(bool show);
  QToolButton* sbLock = nullptr;
  QToolButton* sbNotes = nullptr;
  QToolButton* bLocateFilers = nullptr;
  QToolButton* Locator = nullptr;
  // The Locate dialog over the shadow table (made on first use).
  fvui::DbLookupDialog* LocateDialog = nullptr;
  void LocateDialogPerformCustomSearch(const QString& text);
  void LocateDialogSyncDataSets();
  void LocateDialogUserButton1Click();

  // --- tools (FormWindowTools.cpp) -----------------------------------------------------------
  void muMainToolsFilterRecordsClick();
  void muMainToolsAssignClick();
  void muMainToolsClearCorrectedIndicatorsClick();
  void muMainToolsSetCorrectedGIndicatorClick();
  void muMainToolsSetCorrectedCIndicatorClick();
  void muMainToolsUpdateTaxpayerDatabaseClick();
  void muMainToolsAddressVerificationClick();
  void muMainToolsKillThisFileClick();
  void muMainFileUserInformationClick();
  // Print and VOID indicators over a range: Clear (ReprintAll) or Set (ReprintNone), the item
  // clicked deciding the column (voidIndicator: "Clear/Set VOID Indicators...").
  void muMainToolsReprintAllClick(bool voidIndicator);
  void muMainToolsReprintNoneClick(bool voidIndicator);
  void muMainToolsClear1096IndicatorsClick();
  void muMainToolsSet1096IndicatorsClick();
  void muMainToolsClearMagIndicatorsClick();
  void muMainToolsSetMagIndicatorsClick();
  // The update of the returns in the range chosen just before, in one transaction.
  void SetPrintIndicators(bool value, bool voidIndicator);
  void Set1096Indicators(bool value);
  void SetEFileIndicators(bool value);

  // --- files in and out (FormWindowFiles.cpp) -------------------------------------------------
  void BuildFileTransferItems();  // File > Import items, Export, Print and Mail, Backup, Restore
  void muMainFileImportTextClick();
  void muMainFileImportIRSTAXClick();
  void muMainFileImportAnotherClientsReturnsClick();
  void muMainFileImportRollForwardClick();
  void muMainFileExportClick();
  void muMainFilePrintandMailClick();
  void muMainFileBackupClick();
  void muMainFileRestoreClick();
  // The window as the file services see it, and the tables its form registered (null: none).
  TFormServiceContext FileServiceContext() const;
  const fvfiles::TFormFileTables* FileTables() const;

  // --- the detail table, when the form has one (FormWindowDetailRows.cpp) ---------------------
  // Its rows of the current return (txFormD follows txForm by the description's link field),
  // the grid, the count and the button that shows the record dialog; all null without one.
  std::unique_ptr<fvdb::Table> txFormD;
  fvui::DataSource* DataSourceD = nullptr;
  fvui::DbGrid* DetailGrid = nullptr;
  QLabel* lbDetailCount = nullptr;
  QPushButton* bDetailManage = nullptr;
  bool HasDetail() const { return txFormD != nullptr; }
  // The record dialog over the current return's rows (the "&Manage" button, and the form's
  // menu item); nothing without a return or while the window is busy. inAnyState: also while
  // the return is edited (a form whose menu item is offered then).
  void ShowDetailDialog(bool inAnyState = false);
  // The dialog the last ShowDetailDialog made (kept while it shows; tests reach its controls).
  fvui::DbRecordViewDialog* DetailDialog() const { return detailDialog_; }
  void UpdateDetailCount();
  // Whether "&Manage" may be used now: a return on file and the return table browsing.
  bool DetailManageAllowed() const;
  // Deletes the current return's detail rows one by one (before the return itself).
  void DeleteDetailRows();
  // The number of detail rows a return holds, read by its link value (0 without a detail).
  int DetailRowsOf(const QString& linkValue) const;
  // Opens and closes the detail table with the return table.
  void OpenDetail();
  void CloseDetail();

  // --- dataset events ------------------------------------------------------------------------
  void txFormBeforeOpen();
  void txFormAfterOpen();
  void txFormBeforeInsert();
  void txFormAfterInsert();
  void txFormBeforePost();
  void txFormAfterPost();
  void txFormCalcFields();
  // While one lives, the payer's state ids shown in the returns' calculated fields are read
  // once per state instead of once per return (a pass over every return).
  class StateIdRunCache {
   public:
    explicit StateIdRunCache(TFormWindow& w);
    ~StateIdRunCache();
    StateIdRunCache(const StateIdRunCache&) = delete;
    StateIdRunCache& operator=(const StateIdRunCache&) = delete;

   private:
    TFormWindow& w_;
    bool outer_;
  };

  // Busy: an import, bulk update or print run is going on.
  bool Busy() const { return Importing || BulkUpdating || Printing; }
  bool CorrectionsClient() const;
  // The description's output guard (see TFormDescription::OutputAllowed).
  bool OutputAllowed() { return !desc_.OutputAllowed || desc_.OutputAllowed(*this); }

  // The last Verify counts (tests and reports).
  int VerifyNonVoidCount = 0, VerifyMissingTINCount = 0;
  // The last Totals run: sums by column, the TIN hash and the integer column's sum.
  QHash<QString, fvdb::Currency> TotalsByColumn;
  qint64 TinHash = 0;
  qint64 IntegerTotal = 0;
  double FloatTotal = 0;  // the description's Totals.FloatOf summed
  // The lines the last Verify added to the warning log.
  QStringList VerifyLines() const;

  // --- B-notices, W-9 status and recipient lookup (FormWindowBNotice.cpp) --------------------
  QLabel* pnBNotices = nullptr;  // the B-Notices pane; null on a form without B-notices
  QToolButton* sbW9 = nullptr;   // W-9 status
  void pnBNoticesClick();
  void pnBNoticesMouseEnter();
  void pnBNoticesMouseLeave();
  // The OnClick of the B-notice dialog's print button while this window shows it.
  void PrintSecondBNotice();
  void sbW9Click();
  void edTINDblClick();

  // The description's client area when it has one (never less than the boxes need), else
  // what the box layout asks for: the MDI frame opens the window at this size.
  QSize sizeHint() const override;

 protected:
  // A new return whose TIN another return of the client already has: the duplicate-TIN
  // question. No keeps the edit for a correction, Abort cancels the insert; both end the save.
  void ConfirmDuplicateTin(const QString& tin);
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The first show sets the description's client area (the MDI frame sized around it).
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void RefuseUnlistedState(fvui::DbLookupCombo* combo);
  // The mouse over a payer state combo: its hint names the client's state id (the calculated
  // field `stateIdField`), or is empty while that id is blank.
  void ShowStateIdHint(QWidget* combo, const QString& stateIdField);
  // The focus entered (or left) a box with a focus caption.
  void FollowFocusCaption(const QString& boxName, bool focused);

 private:
  // Puts the e-mail edit in the Tab order before the form's first numbered box.
  void PlaceEmailInTabOrder(QWidget* email);
  // The menu items' images (FormShow) and the two that follow the preferences: New (automatic
  // insert) and Delete (confirmation).
  void ApplyMenuImages();
  void UpdateNewDeleteImages();
  void BuildLayout();
  void BuildMenus();
  void BuildRecipientIdControls(QBoxLayout* row);
  void BuildDetailPane(QBoxLayout* outer);
  QWidget* MakeControl(const TBoxControl& c, QWidget* parent);
  void BindControls(bool bind);
  void ConnectControls();
  void FocusControl(const QString& name);
  void Post();
  QString ClientText(const QString& column) const;
  bool ClientFlag(const QString& column) const;
  // What the FIRE writer reads of the payer (FormWindowEFile.cpp).
  TPayeeContext FirePayeeContext() const;
  // The calculated columns of the payer's state id of a return's state, and every state id the
  // payer holds (one of them, or none, is each return's): FormWindowRecords.cpp.
  static QStringList PayerStateIdColumns();
  QStringList PayerStateIds() const;
  // The e-file run's warning, before its options dialog, of the returns it would report that
  // the IRS file cannot carry; false when the user stops there (FormWindowEFile.cpp).
  bool WarnFireRefusals();
  void AddVerifyLine(const QString& line);
  void AddVerifyIdLine(int counter, const QString& text);
  void AddVerifyCheckLine(const TVerifyCheck& c, const TVerifyContext& ctx, int counter);
  // The description's save checks of one place, in order; the first that fails stops the save.
  void RunSaveChecks(TSaveCheckPlace place);
  // The payer header's font, telephone and refresh rules (after the payer lines are set).
  void ApplyPayerHeaderRules(int payerLines);
  // The form's own File-menu commands (end of BuildMenus) and their enabling.
  void BuildFileCommands();
  void EnableFileCommands();
  void EnableToolsCommands();
  // The boxes that turn grey while one of their controls has the focus.
  void WatchHighlightedBoxes();
  // The command items, buttons and menu events of FormWindowCommands.cpp (end of BuildMenus).
  void BuildCommandItems();
  // The enabling of the File menu's items (without the roll-forward start of its opening).
  void EnableFileMenuItems();
  // Whether there are returns, as the enabling rules ask it: the window's known count while the
  // rules follow a change of state (no count query at every move), else the table's rows.
  bool EnablingHasRecords() const;
  // The guard that holds every item's shortcut to its enabling rule (FormWindowEnabling.cpp).
  void GuardShortcuts();
  // The File menu and its Import submenu in the common order, with the File menu's separators
  // (FormWindowMenuOrder.cpp; end of BuildMenus).
  void ArrangeFileMenu();
  bool countKnown_ = false;

  TFormDescription desc_;
  bool clientSized_ = false;  // the first show has set the description's client area
  QHash<QString, TTaxPanel*> boxes_;
  QHash<QString, QWidget*> controls_;
  QList<QMenu*> menus_;
  std::unique_ptr<fvdb::Table> dupCursor_;
  bool destroyed_ = false;
  TLogLines verifyLines_;
  std::optional<QHash<QString, QString>> runStateIds_;  // see StateIdRunCache
  bool calcFieldsOff_ = false;        // a pass that reads only stored fields (Totals)
  QHash<QString, QVariant> carried_;  // the description's CarriedFields of the last return
  QHash<QString, QVariant> repeated_;  // the description's RepeatedFields of the last return
  // The description's ForeignCarryColumns of the last return (empty after a domestic one) and
  // whether it was foreign.
  QHash<QString, QVariant> foreignCarried_;
  bool carriedForeign_ = false;
  // Whether the table showed a return when the insert began (read in beforeInsert, so that
  // an import does not count the table for every line it adds).
  bool rowsBeforeInsert_ = false;
  fvui::DbRecordViewDialog* detailDialog_ = nullptr;  // while ShowDetailDialog shows it
};

}  // namespace fvform
