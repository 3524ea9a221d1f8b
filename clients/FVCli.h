// Unit FVCli: the client edit window TfvClient ("Client Management"), the modal window in which
// one client (payer, filer) is created, edited or copied. It edits the data module's cursor on
// table Client directly, keeps the client's state identification numbers (CSID), shows its ALE
// group members, and sets, erases and checks the master password, which is stored as a salted
// slow-hash verifier (MasterPassword.h). A protected client is changed only after its master
// password was entered in this window. A new or copied client that is cancelled leaves nothing
// behind: the state ids and ALE members written under its id go with it.
#pragma once

#include <QDialog>
#include <QHash>
#include <QString>
#include <QVector>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;

namespace fvdb {
class Dataset;
class Field;
class Table;
}  // namespace fvdb
namespace fvui {
class DataSource;
class DbCheckBox;
class DbComboBox;
class DbEdit;
class DbGrid;
class DbLookupCombo;
class DbMemo;
class DbMoneyEdit;
}  // namespace fvui

// The copy buffers, filled from the source client in copy mode and written once for the new id.
struct TCopiedStateId {
  QString State, StateId;
  bool StateIndicator = false;
};
struct TCopiedAleMember {
  int MFTE = 0;
  QString Name1, Name2, NameControl, TIN;
};
extern QVector<TCopiedStateId> CopiedStateIds;
extern QVector<TCopiedAleMember> CopiedAleMembers;

class TfvClient : public QDialog {
  Q_OBJECT

 public:
  enum { ModeNew = 0, ModeEdit = 3, ModeCopy = 5 };

  explicit TfvClient(QWidget* parent = nullptr);
  ~TfvClient() override;

  // Called once before the modal showing: 0 new, 3 edit, 5 copy. Edit and copy use the client
  // list's current row (fvLocateClient).
  void SetMode(int mode);
  // Shows the window modally through the prompter (FormShow first).
  int Execute();

  // --- handlers --------------------------------------------------------------------------------
  void FormShow();
  // Checks a protected client's master password (once per window); flag in, flag out.
  bool AuthorizeEdit(bool flag);
  void bPasswordClick();
  void edIDExit();
  void SaveClient(bool applyOnly);
  void bOKClick() { SaveClient(false); }
  void bApplyClick() { SaveClient(true); }
  bool FormCloseQuery();
  void UpdateButtons();
  void UpdateCsidButtons();
  void bSaveStateClick();
  void bDeleteStateClick();
  void StateChosen();
  void ForeignChanged();
  void CorporateForeignChanged();
  void TinTypeChanged();
  void FilerTypeClicked(const QString& field);
  void CorporatePageShow();
  // The rules that follow the row's values: the agent EINs, both transfer-agent boxes, the
  // corporate TIN label, the copied-from text and the name label's hint.
  void UpdateFieldRules();
  // Leaving a name line 2 (or an address edit sharing its handler) with that line blank clears
  // its transfer-agent flag while the row is edited.
  void ClearTransferAgentIfNoName2(const fvui::DbEdit* name2, const char* agentField);
  // Edit mode from a form window: the page a set page flag asks for (the flag is cleared).
  void ShowRequestedPage();
  void ShowPage(QWidget* page, QWidget* focus);
  void bAllClientsClick();
  void CheckCloseRequest();  // the once-a-second timer
  // The sponsor's "&Foreign Address": the domestic or the foreign parts of its address.
  void SponsorForeignChanged();
  // "&Manage" (fromDoubleClick false) and a double-click on the member grid (true): the
  // record dialog "ALE Group Management" over the data module's ALEGroup.
  void bManageClick(bool fromDoubleClick);
  void UpdateMemberCount();
  // The layout pictures' captions and stock numbers by "Suppress Instructions".
  void SuppressInstructionsChanged();
  // The forms shop's list page of a stock number (a click on a picture or its number).
  void OpenFormsShop(const QString& stockNumber);
  // The W-3 contact group's "&Copy": the information-return contact into the W-3 contact.
  void bCopyW3ContactClick();
  // "&Help": the help topic of the current page.
  void bHelpClick();
  // Page Down / Page Up and the arrow buttons: the next or prior visible page.
  void MovePage(int step);
  // A double-click on a state-id row: its state, number and flag into the edit controls.
  void CsidGridDblClick();

  // --- state -----------------------------------------------------------------------------------
  int Mode = ModeNew;
  bool CloseRequested = false;
  bool Authorized = false;
  bool ApplyOnly = false;
  QString CopiedPassword;  // the stored form the copy gets (a verifier), or empty
  QString SourceIdText;    // copy mode: the source client's id

  // --- components ------------------------------------------------------------------------------
  QTabWidget* Pages = nullptr;
  QWidget* pgGeneral = nullptr;
  QWidget* pgCorporate = nullptr;
  QWidget* pgContacts = nullptr;
  QWidget* pgStateId = nullptr;
  QWidget* pgW2Setup = nullptr;
  QWidget* pg1098Setup = nullptr;
  // Pages shown only when a form window asks for them.
  QWidget* pg1098TInstructions = nullptr;
  QWidget* pgCustomize = nullptr;
  QWidget* pgSponsor = nullptr;
  QWidget* pgALEGroup = nullptr;
  QWidget* pgDGE = nullptr;
  fvui::DbCheckBox* cbSuppressInstructions = nullptr;
  // The two layout pictures of the Customize page: caption above, caption below, and the
  // stock number of the matching pre-printed form.
  QLabel* lbPressureSealTop = nullptr;
  QLabel* lbPressureSealBottom = nullptr;
  QLabel* lbPressureSealStock = nullptr;
  QLabel* lbOnePerPageTop = nullptr;
  QLabel* lbOnePerPageBottom = nullptr;
  QLabel* lbOnePerPageStock = nullptr;
  fvui::DbCheckBox* cbSponsorForeign = nullptr;  // "&Foreign Address" of the Sponsor page
  QList<QWidget*> SponsorDomestic;               // state, ZIP, extension and their labels
  QList<QWidget*> SponsorForeignParts;           // foreign state, postal code, country code
  QPushButton* bManage = nullptr;                // "&Manage" of the ALE Group page
  fvui::DbGrid* AleGrid = nullptr;
  QGroupBox* gbW3Contact = nullptr;
  QPushButton* bCopyW3Contact = nullptr;
  fvui::DbMoneyEdit* edSickPayWH = nullptr;      // W3ThirdPartySickPayWH
  fvui::DbLookupCombo* cbCountryCode = nullptr;  // "CC": a code of the Country table
  QPushButton* bHelp = nullptr;
  QPushButton* bPriorPage = nullptr;
  QPushButton* bNextPage = nullptr;
  QPushButton* bAllClients = nullptr;  // "Use this setting for all clients"
  QLabel* lbMembers = nullptr;         // ALE member count
  fvui::DbMemo* mm1098TInstructions = nullptr;
  // The Tag (form index) of the main window's active form window, -1 when none. Empty: the
  // main window's.
  std::function<int()> ActiveFormIndex;
  fvui::DbEdit* edID = nullptr;
  fvui::DbEdit* edTaxYear = nullptr;
  QLabel* lbName = nullptr;
  QLabel* lbMode = nullptr;  // the small picture of the mode, with its hint
  fvui::DbEdit* edName1 = nullptr;
  fvui::DbEdit* edName2 = nullptr;
  fvui::DbEdit* edNameControl = nullptr;
  fvui::DbEdit* edTIN = nullptr;
  fvui::DbComboBox* cbTINType = nullptr;
  fvui::DbEdit* edRTN = nullptr;
  fvui::DbCheckBox* cbTransferAgent = nullptr;
  fvui::DbCheckBox* cbInActive = nullptr;
  fvui::DbCheckBox* cbForeign = nullptr;
  fvui::DbEdit* edCity = nullptr;  // City, or Street3 for a foreign address
  QLabel* lbCity = nullptr;
  QWidget* wStateZip = nullptr;
  QWidget* wForeignParts = nullptr;
  fvui::DbCheckBox* cbCorporateForeign = nullptr;
  fvui::DbEdit* edCorporateCity = nullptr;
  QLabel* lbCorporateCity = nullptr;
  fvui::DbEdit* edCorporateName1 = nullptr;
  fvui::DbEdit* edCorporateName2 = nullptr;
  fvui::DbCheckBox* cbCorporateTransferAgent = nullptr;
  QWidget* wCorporateStateZip = nullptr;  // ST, Zip and Ext. of the corporate address
  QLabel* lbCorporateTIN = nullptr;       // the client's TIN formatted, read-only
  QLabel* lbSourceId = nullptr;           // the client a copy was made from
  QList<fvui::DbEdit*> AgentEINs;         // "Agent EIN" and "Agent for EIN" of W-2 Setup
  QList<QWidget*> AcaContactEdits;        // their hints go to the navy message pane
  fvui::DbEdit* edTelephoneForQuestions = nullptr;
  QHash<QString, fvui::DbCheckBox*> FilerTypes;  // T99KPSE, T99KEPF, T99KTPP
  // State ids.
  QComboBox* cbState = nullptr;
  QLineEdit* edStateId = nullptr;
  QCheckBox* cbStateTax = nullptr;
  QPushButton* bSaveState = nullptr;
  QPushButton* bDeleteState = nullptr;
  fvui::DbGrid* CsidGrid = nullptr;
  QPushButton* bPassword = nullptr;
  QPushButton* bOK = nullptr;
  QPushButton* bApply = nullptr;
  QPushButton* bCancel = nullptr;
  QTimer* Timer = nullptr;

  // The Id edit's text as typed (tests may set it through the edit).
  QString IdText() const;

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildWindow();
  QWidget* BuildGeneral();
  QWidget* BuildCorporate();
  QWidget* BuildContacts();
  QWidget* BuildStateIds();
  QWidget* BuildW2Setup();
  QWidget* Build1098Setup();
  void BuildRequestPages(fvui::DataSource* source);
  QWidget* BuildSponsor(fvui::DataSource* source);
  QWidget* BuildCustomize(fvui::DataSource* source);
  QWidget* BuildALEGroup();
  // The user's settings: capitalising name edits, Enter as Tab, edits selected on entry.
  void ApplyUserSettings();
  void CopyFromListRow();
  void WriteCopyBuffers(const QString& id);
  void RemoveRowsOf(const QString& id);
  void Fail(const QString& page, QWidget* focus, const QString& fieldName);
  void CloseWith(int result);
  fvdb::Table& Row() const;
  fvdb::Field& F(const char* name) const;

  fvdb::Table* states_ = nullptr;  // the window's own cursor on States (by name)
  std::function<void(fvdb::Dataset&)> savedBeforeEdit_;
  std::function<void(fvdb::Dataset&)> savedAfterEdit_;
  bool pendingUpgrade_ = false;
  QString upgradeTo_;
  bool closing_ = false;
  bool inAuthorize_ = false;
};
