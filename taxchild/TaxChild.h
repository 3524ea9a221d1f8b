// TTaxChild: the base of every form window (the information returns, W-2, W-2c, 1095-B and
// 1095-C). It is an MDI child of the main window and holds what those windows share: the
// binding and enabling of the main toolbar, navigation, the main and detail datasets, the
// per-user tab stops of the fields, the shared engine-error handler of the return table, the
// state the printing, indicator, correction, import, export and e-file operations keep between
// calls, and the two messages other windows post to it (hints refresh, data refresh), which
// arrive here as queued calls.
//
// A form window derives from it, builds its controls, binds `Navigator` to its data source and
// overrides BindToolbarActions (nine SetToolbarAction calls, then the base). Its constructor
// ends with its own FormCreate (which calls the base FormCreate first); showing, activation and
// destruction call FormShow, FormActivate and FormDestroy of the window, each of which calls the
// base first. The destructor of a form window calls its FormDestroy; the base destructor runs
// the base FormDestroy when nobody did.
//
// What it must never do: build SQL from typed or stored text (statements name their table
// through the engine's {Table} syntax and bind every value), leave a bulk update half-done
// (one transaction, rolled back on failure), or keep a typed password (only verifiers).
#pragma once

#include <QByteArray>
#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "platform/db/Dataset.h"
#include "platform/db/Values.h"
#include "taxchild/ToolbarBinding.h"

class QDialog;
class QMouseEvent;
class TEncrypt;
class TfmErrorLog;
class TfmFilterDialog;

namespace fvdb {
class Table;
}  // namespace fvdb

namespace fvui {
class DataSource;
class DbLookupDialog;
class DbNavigator;
}  // namespace fvui

// The nine actions a form window registers (index into ToolbarHandlers).
enum TToolbarAction {
  taNew = 0,
  taLocate = 1,
  taDelete = 2,
  taTotals = 3,
  taControlReport = 4,
  taPrintForms = 5,
  taEFile = 6,
  taSave = 7,
  taCancel = 8
};
constexpr int ToolbarActionCount = 9;

// EditState values.
constexpr quint8 esBrowse = 1, esEdit = 2, esInsert = 3;

class TTaxChild : public QWidget {
  Q_OBJECT

 public:
  explicit TTaxChild(QWidget* parent = nullptr);
  ~TTaxChild() override;

  // The form's row of FormCatalog (set by the opener as the property "Tag" right after
  // creation); -1 until set.
  int Tag() const;
  void SetTag(int formIndex);

  // --- owned components ------------------------------------------------------------------
  fvui::DbNavigator* Navigator = nullptr;          // bound by the window to its data source
  fvui::DbNavigator* DetailNavigator = nullptr;    // 1095 detail rows
  TEncrypt* Encrypt = nullptr;                     // scrambles the settings copy of a password
  fvui::DbLookupDialog* dlgFetch = nullptr;        // "Locate" over tbFetch
  fvui::DbLookupDialog* dlgFetchClient = nullptr;  // "Select the client" over tbFetchClient
  // Tables on the current-year database (null when no data module exists).
  fvdb::Table* tbFetch = nullptr;        // corrections' source, other client's returns
  fvdb::Table* tbFetchClient = nullptr;  // "Client"
  fvdb::Table* txShadow = nullptr;       // second cursor on the return table (Locate)
  // Title of the backup-folder dialog (retitled by FormShow).
  QString SelectBackupFolderTitle = QStringLiteral("Select the folder for this backup");
  TfmErrorLog* WarningLog = nullptr;  // the window's warning log (FormCreate .. FormDestroy)
  QWidget* TINEdit = nullptr;  // the window's TIN edit; optional
  // The box New, Save, Cancel and the bulk tools leave the focus in (the TIN edit unless the
  // form names another); optional.
  QWidget* RecordFocus = nullptr;

  // --- fields ------------------------------------------------------------------------------
  QString FormName;
  QString RecipientNoun;
  quint8 EditState = 0;
  qint32 KnownRecordCount = 0;
  bool Importing = false;
  bool BulkUpdating = false;
  bool Printing = false;
  bool Totaling = false;
  bool Saving = false;
  bool Creating = false;
  bool QuietTotals = false;
  qint32 SummaryFormCount = 0;
  fvdb::Currency SummaryTaxWithheld;
  fvdb::Currency SummaryTotalAmount;
  int CityEditWidth = 0, CityPanelWidth = 0;
  QString CarryCity, CarryState, CarryZip, CarryZipExt, CarryStreet3, CarryTINType;
  std::array<TToolbarHandler, ToolbarActionCount> ToolbarHandlers{};
  bool PasswordProtected = false;
  bool Locating = false;
  // Placement state of the form printer (owned by the printing services).
  int PrinterPixelsPerInchY = 0, PrinterPixelsPerInchX = 0;
  int PrinterOffsetX = 0, PrinterOffsetY = 0;
  int RowOffset = 0, ColumnOffset = 0, FormIndexOnSheet = 0, FormHeight = 0;
  QString LocateIndexName;
  qint32 PrintOnlyCounter = 0;
  QString ClientId;
  // The statement built by the indicator and e-file builders, and its bound values. The text
  // names the table as {Table} and holds only column names, fixed operators and :parameters.
  QString WorkSQL;
  QVariantMap WorkParams;
  qint32 CorrectedGCount = 0, OriginalCount = 0, CorrectedCCount = 0;
  QString PrintOnlyBookmark;
  QByteArray TemplateMetafile;  // the template bytes the window replays
  QString TypeOfReturn;
  QDate CarryClosingDate;
  QString TINMatchKey;
  bool TINMatchingApplies = false;
  QDate CarryExerciseDate, CarryGrantDate, CarryTransferDate;
  bool ReportTruncateTINs = false;
  bool EditAfterLocate = false;
  bool QuietEdit = false;
  bool MailTruncateTINs = false;
  bool RollForwardChecked = false, RollForwardNotice = false;
  QString CarryForeignCity, CarryForeignState, CarryForeignPostalCode, CarryCountryCode;
  bool CarryForeign = false;
  qint32 TransmittalCount = 0;
  qint32 CoveredCount = 0;

  // --- lifecycle (each descendant calls the base first) ------------------------------------
  void FormCreate();
  virtual void FormShow();
  virtual void FormActivate();
  virtual void FormDestroy();
  void NavigatorClick();
  // The shared edit, post and delete error handler of the return tables.
  void DataSetEditError(fvdb::Dataset& DataSet, fvdb::DbError& E, fvdb::ErrorAction& Action);
  // Mouse-down handler of the fields and panels: a right click asks for the tab stop.
  void SetReleaseTabStop(QWidget* Sender, Qt::MouseButton Button);
  // Makes SetReleaseTabStop the right-click handler of a field or panel.
  void WatchTabStop(QWidget* control);

  // --- toolbar and navigation ----------------------------------------------------------------
  void SetToolbarAction(int Index, TToolbarHandler Handler);
  virtual void BindToolbarActions();
  void UnbindToolbarActions();
  void UpdateToolbarButtons();
  void SetRecordCount(qint32 Count);
  void SetEditState(quint8 State);
  void GoFirst();
  void GoPrior();
  void GoNext();
  void GoLast();
  void UpdateNavigationButtons();
  void UpdateDeleteHint();
  void UpdateNewHint();
  // The two messages, delivered as queued calls (PostRefreshHints / PostRefreshData post them).
  void WMRefreshHints();
  void WMRefreshData();
  void PostRefreshHints();
  void PostRefreshData();
  virtual void EditCurrentClient();
  // What EditCurrentClient opens, filled in by the client list when it exists: the client edit
  // window on the active client, and the client list itself.
  static std::function<void()> OpenClientEditor;
  static std::function<void()> ShowClientList;
  // The main window's TIN-matching pane: applies, the return's result and id (-1: none).
  static std::function<void(bool Applies, const QString& Result, int Id)> TinMatchPane;

  // --- datasets and small services ---------------------------------------------------------
  fvdb::Dataset* MainDataSet() const;
  fvdb::Dataset* DetailDataSet() const;
  fvdb::Table* MainTable() const;  // the main dataset when it is a table
  int RecordCount() const;
  bool CanModifyData() const;
  void SetClientId(const QString& Id) { ClientId = Id; }
  void SetTypeOfReturn(const QString& Code) { TypeOfReturn = Code; }
  void SetTINMatchingApplies(bool Flag) { TINMatchingApplies = Flag; }
  void SetPasswordProtected(bool Flag) { PasswordProtected = Flag; }
  void SetLocating(bool Flag) { Locating = Flag; }
  void SetLocateIndexName(const QString& Name) { LocateIndexName = Name; }
  void SetQuietEdit(bool Flag) { QuietEdit = Flag; }
  void SetEditAfterLocate(bool Flag) { EditAfterLocate = Flag; }
  void SetTINMatchKey(const QString& Text) { TINMatchKey = Text; }
  // The TIN-matching key of a return: its TIN type, taxpayer id and name, each trimmed, joined
  // (TINMatchKey keeps it as the return was loaded; a save that finds it changed clears the
  // return's TIN-matching result). Here the common columns; a form window reads its own.
  virtual QString TinMatchKeyOf(const fvdb::Dataset& DataSet) const;
  // The column of the form's returns an entry of the range dialog stands for, given the
  // entry's common column; here the common column itself.
  virtual QString RangeKeyColumn(const QString& Entry, const QString& Common) const {
    (void)Entry;
    return Common;
  }
  void SetCarryClosingDate(const QDate& Date) { CarryClosingDate = Date; }
  void SetCarryExerciseDate(const QDate& Date) { CarryExerciseDate = Date; }
  void SetCarryGrantDate(const QDate& Date) { CarryGrantDate = Date; }
  void SetCarryTransferDate(const QDate& Date) { CarryTransferDate = Date; }
  void SetCarryForeignCity(const QString& Text) { CarryForeignCity = Text; }
  void SetCarryForeignState(const QString& Text) { CarryForeignState = Text; }
  void SetCarryForeignPostalCode(const QString& Text) { CarryForeignPostalCode = Text; }
  void SetCarryCountryCode(const QString& Text) { CarryCountryCode = Text; }
  void SetCarryForeign(bool Flag) { CarryForeign = Flag; }
  void SetCoveredCount(qint32 Count) { CoveredCount = Count; }
  void IncSummaryCount() { ++SummaryFormCount; }
  void CurrencyFieldSetText(fvdb::Field& Field, const QString& Text);
  void ApplyEditCapitalization();
  void ShowTINMatchStatus();
  void NewCompactGUID(QString& Text);
  void ReportProgress(int Step, int Count);
  QString GetEDeliveryText() const { return QString(); }
  // The window's return table: the form's prefix (FormCatalog column 2 of Tag) + ClientId;
  // empty when either is missing.
  QString ReturnTableName() const;
  // The settings section of the window's tab stops: "Forms\FV2015\" + FormName.
  QString TabStopSection() const;
  // The settings section read when the current-year one does not exist yet.
  QString PriorYearTabStopSection() const;

  // --- form passwords and locks --------------------------------------------------------------
  void SetFormPassword();
  void ClearFormPassword();
  bool CheckMasterPassword(const QString& Mode);
  bool IsFormLocked(const QString& AFormName);
  void ChangeFormLock(bool Unlock);
  // The Client column of this window's form password ("PasswordA" ...); empty for no form.
  QString FormPasswordColumn() const;

  // --- indicator ranges and bulk updates -----------------------------------------------------
  bool PromptClearPrintRange();
  bool PromptSetPrintRange();
  bool PromptClearVoidRange();
  bool PromptSetVoidRange();
  bool PromptClearCorrectedRange();
  bool PromptSetCorrGRange();
  bool PromptSetCorrCRange();
  bool PromptClearEFileRange();
  bool PromptSetEFileRange();
  bool PromptClear1096Range();
  bool PromptSet1096Range();
  bool PromptClear1094Range();
  bool PromptSet1094Range();
  bool PromptClearW3Range();
  bool PromptSetW3Range();
  bool PromptClearW3CRange();
  bool PromptSetW3CRange();
  void BuildPrintedUpdate(bool Value);
  void BuildVoidUpdate(bool Value);
  void BuildEFileUpdate(bool Value);
  void Build1096Update(bool Value);
  void BuildClearCorrectedUpdate();
  void BuildSetCorrectedUpdate(const QString& Kind);
  void BuildVoidAllUpdate(bool Value);
  // Condition: the record filter's condition in the datasets' filter language (field names of
  // the return table, fixed operators, literals); it is compiled to bound values, never pasted.
  void BuildVoidWhereUpdate(const QString& Condition);
  // Runs the statements in one transaction of the current-year database: each builder fills
  // WorkSQL/WorkParams just before its statement runs (an empty WorkSQL runs nothing). Sets
  // BulkUpdating and disables the main dataset's controls meanwhile; a failure rolls every
  // statement back and reaches the caller. Afterwards (always) the flag is cleared, the
  // controls enabled, the cursor restored and the main table refreshed. Rows changed.
  int RunWorkStatements(const QList<std::function<void()>>& Builders);
  int RunWorkSQL();  // the one statement now in WorkSQL, the same way
  // The record filter command every form window shares: the filter dialog over the main
  // dataset's stored money fields, the warnings and "Okay to proceed?", then, in one
  // transaction, the voids cleared when asked and the returns that meet the conditions marked
  // VOID. AddTypes may fill the dialog's type choice. False when cancelled or declined.
  bool FilterRecords(const std::function<void(TfmFilterDialog&)>& AddTypes = {});

  // --- correction returns --------------------------------------------------------------------
  void PrepareCorrectionLocate(int Mode);
  void dlgFetchUserButton1Click();
  void dlgFetchUserButton2Click();
  void CopySourceReturn(int Mode);
  void CreateIdentifyingTransaction();
  void dlgFetchInitDialog(fvui::DbLookupDialog& Dialog);
  void ClearLookupHints(QDialog& Dialog);
  void dlgFetchClientInitDialog(fvui::DbLookupDialog& Dialog);
  void dlgFetchPerformCustomSearch(fvui::DbLookupDialog& Dialog, const QString& Text);
  // The source filer of a corrections client: the active client's SourceId.
  QString SourceFilerId() const;

  // --- e-file preparation ----------------------------------------------------------------------
  bool CheckReturnsToReport(bool ExcludeCorrections, bool CorrectionClient);
  int ShowEFileOptions(const QString& TaxYear);
  int CountEFileReturns();
  void CountTransmittalReturns(bool UseEFileIndicator);
  void SetOriginalCount(qint32 Count) { OriginalCount = Count; }
  void SetCorrectedGCount(qint32 Count) { CorrectedGCount = Count; }
  void SetCorrectedCCount(qint32 Count) { CorrectedCCount = Count; }
  void SetTransmittalCount(qint32 Count) { TransmittalCount = Count; }
  void SetWorkSQL(const QString& Text) { WorkSQL = Text; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool RangePrompt(const QString& Text);
  void BuildFlagUpdate(const QString& Column, bool Value, bool WithinRange);
  void SetTinMatchKeyFrom(fvdb::Dataset& DataSet);
  bool SettingOn(const QString& Name, bool Default) const;
  void ApplyTabStopColour(QWidget* Control, bool TabStop);

  std::unique_ptr<fvdb::Table> fetch_, fetchClient_, shadow_;
  bool baseCreated_ = false;
  bool baseDestroyed_ = false;
  bool shown_ = false;
  bool identifyingPosted_ = false;
  // The right-click tab-stop choice of the watched controls (WatchTabStop): a filter of its
  // own, so that a window's own event filter never keeps the choice from a box.
  QObject* tabStopFilter_ = nullptr;
};

// The window whose template is being replayed (set by the caller of the replay; cleared by
// FormDestroy of that window).
extern QPointer<TTaxChild> TaxChild;
