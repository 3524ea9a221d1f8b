// The data module TFVDM: the one place where the program connects to its three databases
// (the current-year database with every client, return and shared table; the forms database
// "GDIFORMS.ABS" with the form images, read only and connected only while an image is read;
// the prior-year database, connected only while it is read) and keeps the shared tables open.
// Every subsystem reaches the shared tables, the transactions, the per-client form tables and
// the engine-error handler of the shared tables through the global instance `FVDM`.
//
// It never builds SQL from outside text (filters and statements bind their values), never logs
// or shows a database key, and never touches another session's row of `ActiveUsers`: a row is
// reused only when its session is proven gone (its session lock is free).
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/Encrypt.h"
#include "core/fvdm/MainServices.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace fvui {
class DataSource;
}
class TfmGetPasswordDlg;

// The payer's address lines, filled by the data module's builders and read by the print and
// e-file code of every form module.
struct TClientAddressRecord {
  QString Line1, Line2, Line3, Line4, Line5;
};

// The postal indicia lines of the first `Indicia` row (empty while the indicia is inactive).
struct TIndiciaRecord {
  QString Line1, Line2, Line3, Line4, Line5;
};

extern TClientAddressRecord ClientAddress;
extern TIndiciaRecord IndiciaLines;

// Copies every stored column of the source's current row into the column of the same name of
// the target's row (in edit or insert): columns the target lacks, its AutoInc columns and values
// it refuses are skipped. Rolls last year's rows forward.
void CopyMatchingFields(const fvdb::Dataset& source, fvdb::Dataset& target);

class TFVDM;
// The one data module of the run (set by its constructor, emptied by its destructor).
extern TFVDM* FVDM;

class TFVDM : public QObject {
  Q_OBJECT

 public:
  // Builds the components; connects nothing. FVDMCreate() then opens the databases.
  explicit TFVDM(const fvdm::TFVDMSettings& settings, fvdm::IMainServices* services = nullptr,
                 QObject* parent = nullptr);
  // FVDMDestroy: removes this session's `ActiveUsers` row and disconnects the databases.
  ~TFVDM() override;
  TFVDM(const TFVDM&) = delete;
  TFVDM& operator=(const TFVDM&) = delete;

  // The values the main window handed over, and its services (never null).
  fvdm::TFVDMSettings& Settings() { return settings_; }
  const fvdm::TFVDMSettings& Settings() const { return settings_; }
  fvdm::IMainServices& Main() const { return *services_; }
  void SetMainServices(fvdm::IMainServices* services);

  // --- components -------------------------------------------------------------------------
  fvdb::Database ZADOVeroDoreBase;         // current year ("ZADOVeroDore")
  fvdb::Database ABSCYearFormsConnection;  // forms database ("GDIFORMS"), read only
  fvdb::Database ABSPYearDataBase;         // prior year ("ABSPYearData")

  fvdb::Table Country;            // index IX_COUNTRY
  fvdb::Table States;             // index STATES
  fvdb::Table CFSPPS;             // index CFSPPS
  fvdb::Table Client;             // index CLIENT; calculated ACAContact, DGEContact, TaxPayerID
  fvdb::Table Csid;               // table CSID, index CSID, filtered per client; lookup Description
  fvdb::Table ALEGroup;           // index ALEGROUP, filtered per client; calculated EIN
  fvdb::Table ActiveUsers;        // index IX_USERID
  fvdb::Table Indicia;            // index IX_DEFAULT
  fvdb::Table Transmitter;        // index TRANSMITTER; calculated ZIP parts and SubmitterEIN
  fvdb::Table ACATransmitter;     // index IX_DEFAULT
  fvdb::Table Transmissions;      // index IX_CLIENT; opened only while used
  fvdb::Table Recipient;          // index RECIPIENT
  fvdb::Table Employee;           // index EMPLOYEE
  fvdb::Table GDIFORMS;           // table "Forms" of the forms database, index IX_FORMID
  fvdb::Table WorkTable;          // "WORKTABLE" of the in-memory database "MEMORY"
  fvdb::Table RollForwardTable;   // a prior-year table named at run time
  fvdb::Table RollForwardTable1;  // a second prior-year table (client roll-forward)
  fvdb::Query ABSWorkQuery;       // the work query every subsystem uses for SQL statements

  // Data sources for data-aware controls (auto-edit off for the first four).
  fvui::DataSource* StatesDS = nullptr;
  fvui::DataSource* ClientDS = nullptr;
  fvui::DataSource* CsidDS = nullptr;
  fvui::DataSource* ALEGroupDS = nullptr;
  fvui::DataSource* TransmitterDS = nullptr;
  fvui::DataSource* IndiciaDS = nullptr;
  fvui::DataSource* TransmissionsDS = nullptr;
  fvui::DataSource* ACATransmitterDS = nullptr;
  fvui::DataSource* RecipientDS = nullptr;
  fvui::DataSource* EmployeeDS = nullptr;

  TEncrypt Encrypt1;  // scrambles and unscrambles stored passwords for its callers

  // --- state ------------------------------------------------------------------------------
  bool ConnectFailed = false;      // the last connection attempt of OpenDatabase failed
  bool SessionRegistered = false;  // this session's ActiveUsers row is written
  QStringList CfspStates;          // sorted; "" and the CFSP state ids
  QString CsidClientId, AleGroupClientId;
  bool RecipientLookupBuilt = false, EmployeeLookupBuilt = false;

  // --- opening the databases ----------------------------------------------------------------
  // The creation handler: forms database file, then OpenDatabase, then the main timer.
  void FVDMCreate();
  // Connects and prepares the current-year database: every missing shared table, the seed
  // rows, this session's ActiveUsers row, last year's one-row tables and lookup lists.
  void OpenDatabase();
  // The engine asks for the current-year password: the prompt "Authentication"; Cancel ends
  // the program. Returns true with the new password.
  bool ZADOVeroDoreBasePassword(QString& password);
  // The engine found the database damaged: whether to repair it; and the notice after.
  bool ZADOVeroDoreBaseNeedRepair();
  void ZADOVeroDoreBaseAfterRepair();

  // --- services -----------------------------------------------------------------------------
  void StartTransaction();
  void Commit();    // nothing when none is open
  void Rollback();  // nothing when none is open
  // Creates the table Prefix + Suffix (and its companions) when missing; true when it exists
  // afterwards. A table that still does not exist stops the operation ("Unable to create
  // table ..."); an unknown prefix creates nothing.
  bool EnsureFormTable(const QString& Prefix, const QString& Suffix);
  // Loads the form image stored under FormId into Metafile (the template bytes). An
  // unreadable forms database ends the program after a box; a missing image asks whether
  // to end it (No returns with Metafile unchanged).
  void LoadFormImage(const QString& FormId, QByteArray& Metafile);
  // The edit, post and delete error handler of the shared tables.
  void DataSetErrorHandler(fvdb::Dataset& DataSet, fvdb::DbError& E, fvdb::ErrorAction& Action);
  // Stores Active; false also deletes this session's ActiveUsers row.
  void SetSessionActive(bool Active);
  int CountLoggedUsers();
  // Disconnects the current-year database, then the prior-year one (tables close with them).
  void CloseDatabases();
  // Before RollForwardTable opens: reconnects the prior-year database (errors ignored).
  void RollForwardTableBeforeOpen(fvdb::Dataset& DataSet);
  // The key the prior-year database is opened with: the setting (PriorYearPassword), else the
  // installation's own key.
  QString PriorYearKey() const;
  // Connects ABSPYearDataBase to the file at `path` (never made when missing). When the file
  // refuses the key, the user is asked for the prior year's key through the password prompt,
  // again until it opens or the prompt is cancelled; after a cancel the run asks no more unless
  // `askAgain` (a command the user chose). A typed key that opens it becomes the setting (kept
  // in the program folder's prior-year key file). Returns whether it is connected; never throws.
  bool ConnectPriorYear(const QString& path, bool askAgain = false);
  void FilterCsid(const QString& ClientId);
  void FilterALEGroup(const QString& ClientId);
  // Removes / puts back the error handler on the post errors of Client, CSID or ALEGroup.
  void DetachPostErrorHandler(const QString& TableName);
  void AttachPostErrorHandler(const QString& TableName);

  // --- payer lines, indicia and shared-table rules -----------------------------------------
  void GetClientAddress(TClientAddressRecord& Record, bool KeepName2);
  void GetClientAddressNarrow(TClientAddressRecord& Record, bool KeepName2);
  void GetClientAddress3(TClientAddressRecord& Record);
  void GetClientAddress3Narrow(TClientAddressRecord& Record);
  void GetTelephoneLine(bool Show, QString& Line);
  bool EffectiveForeign();
  QString EffectiveName1();
  QString EffectiveName2();
  bool EffectiveTransferAgent();
  QString EffectiveStreet1();
  QString EffectiveStreet3();
  QString EffectiveCity();
  QString EffectiveState();
  QString EffectiveZip();
  QString EffectiveZipExt();
  void LoadIndicia();
  QString CountryName(const QString& Code);
  bool IsCFSPState(const QString& StateId) const;
  bool LogTransmission(const QString& ClientId, const QString& TaxYear, const QString& FormName,
                       const QString& TransmittalFile, const QString& Mode, const QString& Notes,
                       int TotalPayees, int TotalPayers, qint64 FileSize);
  // Table event handlers.
  void ClientAfterInsert(fvdb::Dataset& DataSet);
  void ClientCalcFields(fvdb::Dataset& DataSet);
  void TransmitterAfterInsert(fvdb::Dataset& DataSet);
  void TransmitterCalcFields(fvdb::Dataset& DataSet);
  void ALEGroupBeforeInsert(fvdb::Dataset& DataSet);
  void ALEGroupAfterInsert(fvdb::Dataset& DataSet);
  void ALEGroupBeforePost(fvdb::Dataset& DataSet);
  void ALEGroupCalcFields(fvdb::Dataset& DataSet);
  void TransmissionsBeforeDelete(fvdb::Dataset& DataSet);
  void TransmissionsAfterDelete(fvdb::Dataset& DataSet);

  // --- recipient and employee lookups ---------------------------------------------------------
  void SyncRecipientLookup(fvdb::Dataset& FormTable, int Counter);
  void SyncEmployeeLookup(fvdb::Dataset& FormTable, int Counter);
  bool PickRecipient(fvdb::Table& FormTable);
  bool PickEmployee(fvdb::Table& FormTable);
  void SetRecipientLookupBuilt(bool Value) { RecipientLookupBuilt = Value; }
  void SetEmployeeLookupBuilt(bool Value) { EmployeeLookupBuilt = Value; }
  // The lookup dialogs' modal run: shows the list over `Recipient` / `Employee` and returns
  // true when the user chose a row (the table is then on it). Replaceable (tests).
  std::function<bool(fvdb::Table& list, bool employees)> RunLookupDialog;

  // The name of this session's lock ("in use" lock held for the life of the connection).
  static QString SessionLockName(const QString& sessionId);

 private:
  void SetUpComponents();
  // The engine made the lost link to the server again in the middle of a command: the user is
  // told once that command is done (one box however often it happened meanwhile).
  void NoteConnectionRestored(const QString& report);
  void EnsureTable(const QString& name);
  void SeedCountry();
  void SeedStates(const QString& table, bool cfspOnly);
  void RebuildCfspStates();
  void RegisterSession();
  bool SessionIsGone(const QString& guid);
  void InsertOneRowTable(fvdb::Table& table, const QString& name,
                         const std::function<void()>& defaults);
  void BlankCheck(fvdb::Table& table, const QString& name);
  bool CopyPriorYearRow(fvdb::Table& target, const QString& name);
  void BulkCopyPriorYear(fvdb::Table& target, const QString& name, const QString& notice);
  void DisconnectPriorYear();
  void DisconnectDatabase(fvdb::Database& db);
  void BuildClientAddress(TClientAddressRecord& Record, bool KeepName2, bool narrow);
  void BuildClientAddress3(TClientAddressRecord& Record, bool narrow);
  QString ClientText(const char* field) const;
  bool ClientBool(const char* field) const;
  bool SyncLookup(fvdb::Dataset& FormTable, fvdb::Table& list, const QStringList& fields,
                  const QStringList& required, const QString& index);
  bool PickLookup(fvdb::Table& FormTable, fvdb::Table& list, const QStringList& fields,
                  const QString& overwriteNoun, bool employees);
  QString FormsDatabaseFile() const;

  fvdm::TFVDMSettings settings_;
  fvdm::IMainServices nullServices_;
  fvdm::IMainServices* services_ = &nullServices_;
  bool sessionLockHeld_ = false;
  bool priorYearKeyDeclined_ = false;  // the prior-year key prompt was cancelled this run
  bool PriorYearPasswordRequest(const QString& path, QString& password);
  TfmGetPasswordDlg* PasswordDialog(std::unique_ptr<TfmGetPasswordDlg>& own);
  QString restoredNotice_;  // the box waiting to be shown (see NoteConnectionRestored)
};
