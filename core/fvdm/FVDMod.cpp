// The data module: components, opening of the databases, and the services every subsystem
// calls (transactions, form tables, form images, the engine-error handler of the shared
// tables, the session row, closing and the prior-year connection).
#include "core/fvdm/FVDMod.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QPointer>

#include "core/fvdm/DatabaseKey.h"
#include "core/fvdm/FvdmBoxes.h"
#include "core/fvdm/ImbIds.h"
#include "core/fvdm/SeedData.h"
#include "core/fvdm/ServerSetting.h"
#include "core/fvdm/uGetPasswordDlg.h"
#include "core/schema/Schema.h"
#include "core/vexmo/Files.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Values.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ScopeCleanup.h"

TClientAddressRecord ClientAddress;
TIndiciaRecord IndiciaLines;
TImbIds ImbIds;
TFVDM* FVDM = nullptr;

namespace {

// The hourglass while the data module works; the default cursor again on every way out.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~BusyCursor() { restore(); }
  void restore() {
    if (active_) QApplication::restoreOverrideCursor();
    active_ = false;
  }

 private:
  bool active_ = true;
};

// "Restore the default cursor": drop every override the program has set.
void RestoreDefaultCursor() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

const QString kSupportSentenceStart = QStringLiteral("Contact Vexmo technical support at ");

// The columns of a text type whose declared size is more than one character: a row whose
// values in these are all blank counts as blank.
bool IsBlankRow(fvdb::Dataset& table) {
  for (fvdb::Field* f : table.fields()) {
    if (f->fieldKind() != fvdb::FieldKind::Data) continue;
    if (f->dataType() != fvdb::FieldType::String || f->size() <= 1) continue;
    if (!f->asString().trimmed().isEmpty()) return false;
  }
  return true;
}

struct FieldLook {
  const char* field;
  const char* label;  // nullptr: the field's name
  int width;          // 0: as it is
  bool visible;
  bool centred;
};

// The labels, widths, visibility and alignment of the fields of CSID, ActiveUsers, ALEGroup
// and Transmissions.
void ApplyDisplaySettings(fvdb::Dataset& ds) {
  static const QHash<QString, QVector<FieldLook>> looks = {
      {QStringLiteral("CSID"),
       {{"StateIndicator", "Tax", 3, true, false},
        {"State", "ST", 3, true, false},
        {"Description", "Name", 16, true, false},
        {"StateID", "State ID", 18, true, false},
        {"ClientID", nullptr, 0, false, false}}},
      {QStringLiteral("ACTIVEUSERS"),
       {{"UserID", "Logged User", 24, true, false},
        {"ClientID", "Active Client", 15, true, false},
        {"LogonDate", "Logon Date", 19, true, false},
        {"MyGuid", "Session ID", 46, true, false},
        {"LogOff", nullptr, 0, true, false},
        {"MsgFrom", nullptr, 0, true, false}}},
      {QStringLiteral("ALEGROUP"),
       {{"Name1", "Member Name", 28, true, false},
        {"EIN", nullptr, 11, true, false},
        {"Name2", "Member Name Line 2", 20, true, false},
        {"NameControl", "NAME", 4, true, false},
        {"MFTE", "Ave Emp", 8, true, false},
        {"TIN", "EIN", 0, false, false},
        {"ClientID", nullptr, 0, false, false},
        {"Counter", nullptr, 0, false, false}}},
      {QStringLiteral("TRANSMISSIONS"),
       {{"Id", "Client ID", 10, true, false},
        {"TaxYear", "Year", 6, true, true},
        {"FormType", "Form", 12, true, true},
        {"FileSpec", "Transmittal", 48, true, true},
        {"TotalPayees", "Records", 8, true, true},
        {"FType", "Mode", 1, true, true},
        {"TType", "Type", 1, true, true},
        {"ReceiptID", "Receipt ID", 20, true, true},
        {"TStatus", "Status", 1, true, true},
        {"OReceiptID", nullptr, 0, true, true},
        {"TimeStamp", "Time Stamp", 0, false, false},
        {"TCC", nullptr, 0, false, false},
        {"TotalPayers", nullptr, 0, false, false},
        {"FileSize", nullptr, 0, false, false},
        {"UUID", nullptr, 0, false, false},
        {"MD5CheckSum", nullptr, 0, false, false},
        {"Notes", nullptr, 0, false, false},
        {"Counter", nullptr, 0, false, false},
        {"FilePath", nullptr, 0, false, false}}}};
  const auto* table = dynamic_cast<fvdb::Table*>(&ds);
  if (!table) return;
  const auto it = looks.constFind(table->tableName().toUpper());
  if (it == looks.constEnd()) return;
  for (const FieldLook& look : *it) {
    fvdb::Field* f = ds.findField(QString::fromLatin1(look.field));
    if (!f) continue;
    if (look.label) f->setDisplayLabel(QString::fromLatin1(look.label));
    if (look.width > 0) f->setDisplayWidth(look.width);
    f->setVisible(look.visible);
    if (look.centred) f->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  }
}

}  // namespace

// ------------------------------------------------------------------------------------------
// Creation and destruction

TFVDM::TFVDM(const fvdm::TFVDMSettings& settings, fvdm::IMainServices* services, QObject* parent)
    : QObject(parent),
      Country(ZADOVeroDoreBase),
      States(ZADOVeroDoreBase),
      CFSPPS(ZADOVeroDoreBase),
      Client(ZADOVeroDoreBase),
      Csid(ZADOVeroDoreBase),
      ALEGroup(ZADOVeroDoreBase),
      ActiveUsers(ZADOVeroDoreBase),
      Indicia(ZADOVeroDoreBase),
      Transmitter(ZADOVeroDoreBase),
      ACATransmitter(ZADOVeroDoreBase),
      Transmissions(ZADOVeroDoreBase),
      Recipient(ZADOVeroDoreBase),
      Employee(ZADOVeroDoreBase),
      GDIFORMS(ABSCYearFormsConnection),
      WorkTable(ZADOVeroDoreBase),
      RollForwardTable(ABSPYearDataBase),
      RollForwardTable1(ABSPYearDataBase),
      ABSWorkQuery(ZADOVeroDoreBase),
      Encrypt1(this),
      settings_(settings) {
  setObjectName(QStringLiteral("FVDM"));
  SetMainServices(services);
  if (settings_.WindowsUserName.trimmed().isEmpty())
    settings_.WindowsUserName = Vexmo::GetWindowsUserName();
  SetUpComponents();
  if (!FVDM) FVDM = this;
}

TFVDM::~TFVDM() {
  // FVDMDestroy. Nothing may escape a destructor: a failure here leaves the row behind,
  // and the next run of the same user reuses it once this session's lock is gone.
  CfspStates.clear();
  try {
    if (ActiveUsers.active()) {
      ActiveUsers.first();
      while (!ActiveUsers.eof()) {
        if (ActiveUsers.fieldByName("UserID").asString().trimmed() == settings_.WindowsUserName &&
            ActiveUsers.fieldByName("MyGuid").asString().trimmed() == settings_.SessionId) {
          ActiveUsers.deleteRecord();
          break;
        }
        ActiveUsers.next();
      }
    }
  } catch (const std::exception&) {
  }
  try {
    DisconnectPriorYear();
    DisconnectDatabase(ZADOVeroDoreBase);
    DisconnectDatabase(ABSCYearFormsConnection);
  } catch (const std::exception&) {
  }
  if (FVDM == this) FVDM = nullptr;
}

void TFVDM::SetMainServices(fvdm::IMainServices* services) {
  services_ = services ? services : &nullServices_;
}

QString TFVDM::SessionLockName(const QString& sessionId) {
  return QStringLiteral("ActiveUsers:") + sessionId.trimmed().toUpper();
}

QString TFVDM::FormsDatabaseFile() const {
  return QDir(settings_.ProgramFolder).filePath(QStringLiteral("FORMS/2015/GDIFORMS.ABS"));
}

void TFVDM::NoteConnectionRestored(const QString& report) {
  const bool waiting = !restoredNotice_.isEmpty();
  if (!waiting) {
    restoredNotice_ = report;
  } else {  // once more before the box came up: what this time could not keep is added
    const QString more = report.section(QStringLiteral("\n\n"), 1);
    if (!more.isEmpty()) restoredNotice_ += u'\n' + more;
  }
  if (waiting) return;
  fvui::afterCommand([self = QPointer<TFVDM>(this)] {
    if (!self) return;
    const QString text = std::exchange(self->restoredNotice_, QString());
    if (!text.isEmpty())
      fvui::prompter().message(fvui::MessageKind::Information, fvui::applicationTitle(), text);
  });
}

void TFVDM::SetUpComponents() {
  using fvdb::FieldType;
  ZADOVeroDoreBase.onPasswordRequest = [this](QString& password) {
    return ZADOVeroDoreBasePassword(password);
  };
  // A server that asks for a password gets the one typed earlier in the run, else the user is
  // asked; it stays in memory only.
  ZADOVeroDoreBase.onServerPasswordRequest = [this](QString& password) {
    return fvdm::TServerPasswords::Ask(ZADOVeroDoreBase.server(), password);
  };
  ZADOVeroDoreBase.onConnectionRestored = [this](const QString& report) {
    NoteConnectionRestored(report);
  };
  // A damaged current-year file: the user is asked whether it is repaired, and told when it is.
  ZADOVeroDoreBase.onNeedRepair = [this] { return ZADOVeroDoreBaseNeedRepair(); };
  ZADOVeroDoreBase.onAfterRepair = [this] { ZADOVeroDoreBaseAfterRepair(); };
  ABSCYearFormsConnection.setReadOnly(true);
  // Last year's data is only ever read.
  ABSPYearDataBase.setReadOnly(true);

  Country.setTableName(QStringLiteral("Country"));
  Country.setIndexName(QStringLiteral("IX_COUNTRY"));
  States.setTableName(QStringLiteral("States"));
  States.setIndexName(QStringLiteral("STATES"));
  CFSPPS.setTableName(QStringLiteral("CFSPPS"));
  CFSPPS.setIndexName(QStringLiteral("CFSPPS"));
  Client.setTableName(QStringLiteral("Client"));
  Client.setIndexName(QStringLiteral("CLIENT"));
  Csid.setTableName(QStringLiteral("CSID"));
  Csid.setIndexName(QStringLiteral("CSID"));
  ALEGroup.setTableName(QStringLiteral("ALEGroup"));
  ALEGroup.setIndexName(QStringLiteral("ALEGROUP"));
  ActiveUsers.setTableName(QStringLiteral("ActiveUsers"));
  ActiveUsers.setIndexName(QStringLiteral("IX_USERID"));
  Indicia.setTableName(QStringLiteral("Indicia"));
  Indicia.setIndexName(QStringLiteral("IX_DEFAULT"));
  Transmitter.setTableName(QStringLiteral("Transmitter"));
  Transmitter.setIndexName(QStringLiteral("TRANSMITTER"));
  ACATransmitter.setTableName(QStringLiteral("ACATransmitter"));
  ACATransmitter.setIndexName(QStringLiteral("IX_DEFAULT"));
  Transmissions.setTableName(QStringLiteral("Transmissions"));
  Transmissions.setIndexName(QStringLiteral("IX_CLIENT"));
  Recipient.setTableName(QStringLiteral("Recipient"));
  Recipient.setIndexName(QStringLiteral("RECIPIENT"));
  Employee.setTableName(QStringLiteral("Employee"));
  Employee.setIndexName(QStringLiteral("EMPLOYEE"));
  GDIFORMS.setTableName(QStringLiteral("Forms"));
  GDIFORMS.setIndexName(QStringLiteral("IX_FORMID"));
  GDIFORMS.setReadOnly(true);
  WorkTable.setTableName(QStringLiteral("WORKTABLE"));
  RollForwardTable.beforeOpen = [this](fvdb::Dataset& ds) { RollForwardTableBeforeOpen(ds); };

  // Per-client side tables: filtered from the start, without case and partial matches.
  for (fvdb::Table* t : {&Csid, &ALEGroup}) {
    t->setFilterOptions(fvdb::Table::FilterCaseInsensitive | fvdb::Table::FilterNoPartialCompare);
    t->setFiltered(true);
  }

  // Fields the data module adds (never stored).
  Client.addCalculatedField(QStringLiteral("ACAContact"), FieldType::String, 50);
  Client.addCalculatedField(QStringLiteral("DGEContact"), FieldType::String, 50);
  Client.addCalculatedField(QStringLiteral("TaxPayerID"), FieldType::String, 11);
  for (const char* name : {"ZipCode", "CompanyZipCode", "SubmitterZipCode"})
    Transmitter.addCalculatedField(QString::fromLatin1(name), FieldType::String, 10);
  for (const char* name : {"ZipExt", "CompanyZipExt", "SubmitterZipExt"})
    Transmitter.addCalculatedField(QString::fromLatin1(name), FieldType::String, 4);
  Transmitter.addCalculatedField(QStringLiteral("SubmitterEIN"), FieldType::String, 10);
  ALEGroup.addCalculatedField(QStringLiteral("EIN"), FieldType::String, 10);
  Csid.addLookupField(QStringLiteral("Description"), FieldType::String, 20, QStringLiteral("State"),
                      States, QStringLiteral("Id"), QStringLiteral("Name"));

  // Rules of the shared tables.
  Client.afterInsert = [this](fvdb::Dataset& ds) { ClientAfterInsert(ds); };
  Client.onCalcFields = [this](fvdb::Dataset& ds) { ClientCalcFields(ds); };
  Transmitter.afterInsert = [this](fvdb::Dataset& ds) { TransmitterAfterInsert(ds); };
  Transmitter.onCalcFields = [this](fvdb::Dataset& ds) { TransmitterCalcFields(ds); };
  ALEGroup.beforeInsert = [this](fvdb::Dataset& ds) { ALEGroupBeforeInsert(ds); };
  ALEGroup.afterInsert = [this](fvdb::Dataset& ds) { ALEGroupAfterInsert(ds); };
  ALEGroup.beforePost = [this](fvdb::Dataset& ds) { ALEGroupBeforePost(ds); };
  ALEGroup.onCalcFields = [this](fvdb::Dataset& ds) { ALEGroupCalcFields(ds); };
  Transmissions.beforeDelete = [this](fvdb::Dataset& ds) { TransmissionsBeforeDelete(ds); };
  Transmissions.afterDelete = [this](fvdb::Dataset& ds) { TransmissionsAfterDelete(ds); };

  // The engine-error handler: edit and post errors of the one-row tables and the lists;
  // edit, post and delete errors of the client tables.
  const fvdb::Dataset::ErrorEvent handler = [this](fvdb::Dataset& ds, fvdb::DbError& e,
                                                   fvdb::ErrorAction& action) {
    DataSetErrorHandler(ds, e, action);
  };
  for (fvdb::Table* t : {&Transmitter, &Recipient, &Employee, &Indicia, &Transmissions,
                         &ACATransmitter, &Client, &Csid, &ALEGroup}) {
    t->onEditError = handler;
    t->onPostError = handler;
  }
  for (fvdb::Table* t : {&Client, &Csid, &ALEGroup}) t->onDeleteError = handler;

  // Display settings of the field objects that other windows' grids show.
  Csid.afterOpen = [](fvdb::Dataset& ds) { ApplyDisplaySettings(ds); };
  ActiveUsers.afterOpen = [](fvdb::Dataset& ds) { ApplyDisplaySettings(ds); };
  ALEGroup.afterOpen = [](fvdb::Dataset& ds) { ApplyDisplaySettings(ds); };
  Transmissions.afterOpen = [](fvdb::Dataset& ds) { ApplyDisplaySettings(ds); };

  auto makeSource = [this](fvdb::Dataset& ds, bool autoEdit) {
    auto* source = new fvui::DataSource(&ds, this);
    source->setAutoEdit(autoEdit);
    return source;
  };
  StatesDS = makeSource(States, false);
  ClientDS = makeSource(Client, false);
  CsidDS = makeSource(Csid, false);
  ALEGroupDS = makeSource(ALEGroup, false);
  TransmitterDS = makeSource(Transmitter, true);
  IndiciaDS = makeSource(Indicia, true);
  TransmissionsDS = makeSource(Transmissions, true);
  ACATransmitterDS = makeSource(ACATransmitter, true);
  RecipientDS = makeSource(Recipient, true);
  EmployeeDS = makeSource(Employee, true);
}

void TFVDM::FVDMCreate() {
  ABSCYearFormsConnection.setFileName(FormsDatabaseFile());
  ABSCYearFormsConnection.setPassword(settings_.DatabasePassword);
  CfspStates.clear();
  OpenDatabase();
  services_->EnableMainTimer();
}

// ------------------------------------------------------------------------------------------
// OpenDatabase

void TFVDM::DisconnectDatabase(fvdb::Database& db) {
  for (fvdb::Table* t : {&Country, &States, &CFSPPS, &Client, &Csid, &ALEGroup, &ActiveUsers,
                         &Indicia, &Transmitter, &ACATransmitter, &Transmissions, &Recipient,
                         &Employee, &GDIFORMS, &WorkTable, &RollForwardTable, &RollForwardTable1}) {
    if (&t->database() == &db && t->active()) {
      if (t->state() == fvdb::DatasetState::Edit || t->state() == fvdb::DatasetState::Insert)
        t->cancel();
      t->close();
    }
  }
  if (&db == &ZADOVeroDoreBase) {
    if (ABSWorkQuery.active()) ABSWorkQuery.close();
    sessionLockHeld_ = false;
  }
  if (db.isConnected()) db.disconnect();
}

void TFVDM::DisconnectPriorYear() { DisconnectDatabase(ABSPYearDataBase); }

void TFVDM::EnsureTable(const QString& name) {
  if (ZADOVeroDoreBase.tableExists(name)) return;
  const SharedTableEntry* entry = FindSharedTable(name);
  if (!entry) throw fvdb::DbError(fvdb::ErrorCode::General, "Unknown table " + name);
  entry->create(ZADOVeroDoreBase);
}

void TFVDM::OpenDatabase() {
  BusyCursor busy;
  ConnectFailed = false;
  fvdb::Database& db = ZADOVeroDoreBase;
  DisconnectDatabase(db);
  const fvdm::TServerSetting installation = fvdm::InstallationServer();
  const bool onServer = installation.OnServer();
  db.setEngine(installation.Engine);
  if (onServer) {
    db.setServer(installation.Server);
    fvdm::TServerPasswords::BeginAttempt(installation.Server);
  } else {
    db.setFileName(settings_.DatabasePath);
    db.setPassword(settings_.DatabasePassword);
  }
  db.setSessionId(settings_.SessionId);
  // What a user reads as the database's place: the file, or the server without any password.
  const QString place =
      onServer ? fvdm::ServerDisplay(installation.Server) : settings_.DatabasePath;

  try {
    db.connect(/*createIfMissing=*/false);
  } catch (const fvdb::DbError& e) {
    ConnectFailed = true;
    busy.restore();
    fvdm::TopMostBox(QStringLiteral("Failed to connect to ") + place + QStringLiteral("\r\n\r\n") +
                         e.message() + QStringLiteral("\r\n\r\n") + kSupportSentenceStart +
                         settings_.SupportTelephone + QStringLiteral(" for further assistance."),
                     QStringLiteral("FV2015 Database Connection Error"), fvui::ButtonSet::Ok, 0,
                     fvui::MessageKind::Error);
    return;
  }

  if (db.isReadOnly()) {
    busy.restore();
    fvdm::TopMostBox(
        QStringLiteral("You must have administrative rights to database\r\n\r\n") + place,
        QStringLiteral("DATABASE IS READ ONLY"), fvui::ButtonSet::Ok, 0, fvui::MessageKind::Error);
    services_->TerminateProgram(1);
    throw fvdm::ProgramTerminated(1);
  }

  // Every missing shared table is created, in the fixed order, and the lookup tables are
  // filled while they are empty, inside one transaction: two workstations opening a new
  // database at once never fill it twice, and a new database costs one commit, not thirteen.
  StartTransaction();
  try {
    for (const SharedTableEntry& entry : SharedTables())
      EnsureTable(QString::fromLatin1(entry.name));
    auto isEmpty = [&db](const char* table) {
      return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM {%1}").arg(QLatin1String(table)))
                 .toLongLong() == 0;
    };
    if (isEmpty("Country")) SeedCountry();
    if (isEmpty("States")) SeedStates(QStringLiteral("States"), false);
    if (isEmpty("CFSPPS")) SeedStates(QStringLiteral("CFSPPS"), true);
    Commit();
  } catch (...) {
    Rollback();
    throw;
  }
  Country.open();
  Country.first();
  States.open();
  States.first();
  CFSPPS.open();
  CFSPPS.first();
  RebuildCfspStates();

  EnsureTable(QStringLiteral("Client"));
  Client.setIndexName(QStringLiteral("CLIENT"));
  Client.open();
  EnsureTable(QStringLiteral("CSID"));
  Csid.open();
  EnsureTable(QStringLiteral("ALEGroup"));
  ALEGroup.open();

  EnsureTable(QStringLiteral("ActiveUsers"));
  ActiveUsers.open();
  if (!sessionLockHeld_)
    sessionLockHeld_ = db.tryLockExclusive(SessionLockName(settings_.SessionId));
  if (!SessionRegistered) RegisterSession();

  InsertOneRowTable(Indicia, QStringLiteral("Indicia"), [this] {
    Indicia.fieldByName("Active").setAsBoolean(fvdm::IndiciaSeed::Active);
    Indicia.fieldByName("Line1").setAsString(fvdm::IndiciaSeed::Line1);
    Indicia.fieldByName("Line2").setAsString(fvdm::IndiciaSeed::Line2);
    Indicia.fieldByName("Line3").setAsString(fvdm::IndiciaSeed::Line3);
    Indicia.fieldByName("Line4").setAsString(fvdm::IndiciaSeed::Line4);
    Indicia.fieldByName("Line5").setAsString(fvdm::IndiciaSeed::Line5);
    Indicia.fieldByName("IMBBID").setAsString(fvdm::IndiciaSeed::IMBBID);
    Indicia.fieldByName("IMBSID").setAsString(fvdm::IndiciaSeed::IMBSID);
    Indicia.fieldByName("SerialNumber").setAsInteger(fvdm::IndiciaSeed::SerialNumber);
  });

  EnsureTable(QStringLiteral("Transmissions"));

  // The insert sets the Transmitter defaults (TransmitterAfterInsert).
  InsertOneRowTable(Transmitter, QStringLiteral("Transmitter"), nullptr);
  InsertOneRowTable(ACATransmitter, QStringLiteral("ACATransmitter"),
                    [this] { ACATransmitter.fieldByName("Foreign").setAsBoolean(false); });

  EnsureTable(QStringLiteral("Recipient"));
  Recipient.open();
  if (Recipient.isEmpty())
    BulkCopyPriorYear(Recipient, QStringLiteral("Recipient"),
                      QStringLiteral("Importing prior year recipient lookup table..."));
  EnsureTable(QStringLiteral("Employee"));
  Employee.open();
  if (Employee.isEmpty())
    BulkCopyPriorYear(Employee, QStringLiteral("Employee"),
                      QStringLiteral("Importing prior year employee lookup table..."));
}

// The seed rows are written by statement inside the opening's transaction (one row each, in
// list order, with the numbers the table's counter hands out): the same rows as appending
// them one by one through the table, a hundred times quicker.
void TFVDM::SeedCountry() {
  fvdb::Database& db = ZADOVeroDoreBase;
  for (const QString& entry : fvdm::CountryList()) {
    db.execSql(QStringLiteral("INSERT INTO {Country} (Counter, Country, Code) "
                              "VALUES (:counter, :country, :code)"),
               {{QStringLiteral("counter"), db.nextAutoInc(QStringLiteral("Country"))},
                {QStringLiteral("country"), entry.mid(3)},
                {QStringLiteral("code"), entry.left(2)}});
  }
}

void TFVDM::SeedStates(const QString& table, bool cfspOnly) {
  const QString sql =
      QStringLiteral("INSERT INTO {") + table +
      QStringLiteral("} (Id, Name, CFSP, FIPSCode) VALUES (:id, :name, :cfsp, :fips)");
  for (const fvdm::StateSeed& s : fvdm::StateList()) {
    if (cfspOnly && !*s.cfsp) continue;
    ZADOVeroDoreBase.execSql(sql, {{QStringLiteral("id"), QString::fromLatin1(s.id)},
                                   {QStringLiteral("name"), QString::fromLatin1(s.name)},
                                   {QStringLiteral("cfsp"), QString::fromLatin1(s.cfsp)},
                                   {QStringLiteral("fips"), QString::fromLatin1(s.fipsCode)}});
  }
}

void TFVDM::RebuildCfspStates() {
  // Built from the built-in records, not from the table.
  CfspStates.clear();
  CfspStates.append(QString());
  for (const fvdm::StateSeed& s : fvdm::StateList())
    if (*s.cfsp) CfspStates.append(QString::fromLatin1(s.id));
  CfspStates.sort(Qt::CaseInsensitive);
}

bool TFVDM::SessionIsGone(const QString& guid) {
  const QString name = SessionLockName(guid);
  if (!ZADOVeroDoreBase.tryLockExclusive(name)) return false;  // still running
  ZADOVeroDoreBase.unlockExclusive(name);
  return true;
}

void TFVDM::RegisterSession() {
  const QString user = settings_.WindowsUserName;
  ActiveUsers.first();
  if (settings_.PreviousSessionId.isEmpty()) settings_.PreviousSessionId = settings_.SessionId;
  const QString previous = settings_.PreviousSessionId.trimmed();
  bool editing = false;
  while (!ActiveUsers.eof()) {
    if (ActiveUsers.fieldByName("UserID").asString().trimmed() == user &&
        ActiveUsers.fieldByName("MyGuid").asString().trimmed() == previous) {
      // The previous run's row is reused only when that run is over: its session lock is
      // free. A run of the same user that is still going keeps its row.
      if (previous == settings_.SessionId.trimmed() || SessionIsGone(previous)) {
        ActiveUsers.edit();
        editing = true;
      }
      break;
    }
    ActiveUsers.next();
  }
  if (!editing) ActiveUsers.append();
  ActiveUsers.fieldByName("UserID").setAsString(user);
  ActiveUsers.fieldByName("ClientID").setAsString(QString());
  ActiveUsers.fieldByName("LogonDate")
      .setAsDateTime(fvdb::daysFromDateTime(QDateTime::currentDateTime()));
  ActiveUsers.fieldByName("MyGuid").setAsString(settings_.SessionId);
  ActiveUsers.fieldByName("LogOff").setAsBoolean(false);
  ActiveUsers.fieldByName("MsgFrom").setAsString(QString());
  ActiveUsers.post();
  services_->SaveSettings(QStringLiteral("LastSession"));
  SessionRegistered = true;
}

void TFVDM::InsertOneRowTable(fvdb::Table& table, const QString& name,
                              const std::function<void()>& defaults) {
  EnsureTable(name);
  table.open();
  if (table.isEmpty()) {
    table.insert();
    if (defaults) defaults();
    CopyPriorYearRow(table, name);
    table.post();
    DisconnectPriorYear();
  }
  BlankCheck(table, name);
}

void CopyMatchingFields(const fvdb::Dataset& source, fvdb::Dataset& target) {
  for (fvdb::Field* from : source.fields()) {
    if (from->fieldKind() != fvdb::FieldKind::Data) continue;
    fvdb::Field* field = target.findField(from->fieldName());
    // A column this year does not have, and a value it refuses, are skipped. AutoInc
    // values belong to the table they were handed out by.
    if (!field || field->fieldKind() != fvdb::FieldKind::Data ||
        field->dataType() == fvdb::FieldType::AutoInc)
      continue;
    try {
      field->setValue(from->value());
    } catch (const std::exception&) {
    }
  }
}

bool TFVDM::CopyPriorYearRow(fvdb::Table& target, const QString& name) {
  // A missing prior-year database or table leaves the row as it is.
  try {
    if (RollForwardTable.active()) RollForwardTable.close();
    RollForwardTable.setTableName(name);
    RollForwardTable.setIndexName(QString());
    RollForwardTable.open();
  } catch (const std::exception&) {
    return false;
  }
  bool copied = false;
  try {
    RollForwardTable.first();
    if (!RollForwardTable.isEmpty()) {
      CopyMatchingFields(RollForwardTable, target);
      copied = true;
    }
  } catch (const std::exception&) {
  }
  RollForwardTable.close();
  return copied;
}

void TFVDM::BlankCheck(fvdb::Table& table, const QString& name) {
  table.first();
  if (table.isEmpty() || !IsBlankRow(table)) return;
  // An earlier run created the row while last year's database was out of reach: try again.
  try {
    if (table.state() != fvdb::DatasetState::Browse) table.cancel();
    table.first();
    table.edit();
    // Nothing to copy (no prior-year database yet): the row stays as it was.
    if (CopyPriorYearRow(table, name))
      table.post();
    else
      table.cancel();
  } catch (const std::exception&) {
    if (table.state() == fvdb::DatasetState::Edit || table.state() == fvdb::DatasetState::Insert)
      table.cancel();
  }
  DisconnectPriorYear();
}

void TFVDM::BulkCopyPriorYear(fvdb::Table& target, const QString& name, const QString& notice) {
  // A refused row is skipped without a box: detach the error handler of the list meanwhile.
  const auto postError = target.onPostError;
  target.onPostError = nullptr;
  bool started = false;
  try {
    if (RollForwardTable.active()) RollForwardTable.close();
    RollForwardTable.setTableName(name);
    RollForwardTable.setIndexName(QString());
    RollForwardTable.open();
    if (RollForwardTable.recordCount() > 500)
      services_->ShowNotification(QStringLiteral("Initializing"), notice);
    RollForwardTable.first();
    StartTransaction();
    started = true;
    const QVector<fvdb::Field*>& sources = RollForwardTable.fields();
    QVector<fvdb::Field*> targets;
    for (fvdb::Field* source : sources) {
      fvdb::Field* field = target.findField(source->fieldName());
      if (source->fieldKind() != fvdb::FieldKind::Data || !field ||
          field->fieldKind() != fvdb::FieldKind::Data ||
          field->dataType() == fvdb::FieldType::AutoInc)
        field = nullptr;
      targets.append(field);
    }
    target.disableControls();
    while (!RollForwardTable.eof()) {
      target.append();
      for (int i = 0; i < sources.size(); ++i) {
        if (!targets[i]) continue;
        try {
          targets[i]->setValue(sources[i]->value());
        } catch (const std::exception&) {
        }
      }
      try {
        target.post();
      } catch (const std::exception&) {
        if (target.state() == fvdb::DatasetState::Insert) target.cancel();
      }
      RollForwardTable.next();
    }
    target.enableControls();
    Commit();
  } catch (const std::exception&) {
    if (target.controlsDisabled()) target.enableControls();
    if (target.state() == fvdb::DatasetState::Insert) target.cancel();
    if (started) Rollback();
  }
  target.onPostError = postError;
  if (target.state() == fvdb::DatasetState::Insert) target.cancel();
  if (target.active()) target.refresh();
  services_->ShowNotification(QString(), QString());
  if (RollForwardTable.active()) RollForwardTable.close();
  DisconnectPriorYear();
}

// The program's password dialog, or one of the caller's own (kept in `own`) before it is made.
TfmGetPasswordDlg* TFVDM::PasswordDialog(std::unique_ptr<TfmGetPasswordDlg>& own) {
  if (fmGetPasswordDlg) return fmGetPasswordDlg;
  own = std::make_unique<TfmGetPasswordDlg>();
  return own.get();
}

bool TFVDM::ZADOVeroDoreBasePassword(QString& password) {
  std::unique_ptr<TfmGetPasswordDlg> own;
  TfmGetPasswordDlg* dlg = PasswordDialog(own);
  dlg->SetTitle(QStringLiteral("Authentication"));
  dlg->setProperty("HelpContext", 5229);  // the database messages
  if (dlg->Execute() != QDialog::Accepted) {
    services_->TerminateProgram(1);
    throw fvdm::ProgramTerminated(1);
  }
  password = dlg->EnteredPassword();
  dlg->Password->clear();
  return true;
}

bool TFVDM::ZADOVeroDoreBaseNeedRepair() {
  return fvdm::ConfirmProceedBox(QStringLiteral("Database needs to be repaired."));
}

void TFVDM::ZADOVeroDoreBaseAfterRepair() {
  fvdm::InfoBoxAt(QStringLiteral("Database has been repaired."), -1, -1);
}

// ------------------------------------------------------------------------------------------
// Services

void TFVDM::StartTransaction() { ZADOVeroDoreBase.startTransaction(); }

void TFVDM::Commit() { ZADOVeroDoreBase.commit(); }

void TFVDM::Rollback() { ZADOVeroDoreBase.rollback(); }

bool TFVDM::EnsureFormTable(const QString& Prefix, const QString& Suffix) {
  fvdb::Database& db = ZADOVeroDoreBase;
  const QString name = Prefix + Suffix;
  if (db.tableExists(name)) return true;
  auto ensureShared = [&db](const char* table, void (*create)(fvdb::Database&)) {
    if (!db.tableExists(QString::fromLatin1(table))) create(db);
  };
  auto ensureDetail = [&db, &Suffix](const char* prefix,
                                     void (*create)(fvdb::Database&, const QString&)) {
    if (!db.tableExists(QString::fromLatin1(prefix) + Suffix)) create(db, Suffix);
  };
  if (Prefix == QLatin1String("TW2C")) {
    ensureShared("TW3C", &CreateTW3CTable);
    CreateTW2CTable(db, Suffix);
  } else if (Prefix == QLatin1String("T5BM")) {
    ensureDetail("T5BD", &CreateT5BDTable);
    CreateT5BMTable(db, Suffix);
  } else if (Prefix == QLatin1String("T5CM")) {
    ensureShared("T94C", &CreateT94CTable);
    ensureDetail("T5CD", &CreateT5CDTable);
    CreateT5CMTable(db, Suffix);
  } else if (const FormTableEntry* entry = FindFormTable(Prefix);
             entry && Prefix == QLatin1String(entry->prefix) && Prefix != QLatin1String("T5BD") &&
             Prefix != QLatin1String("T5CD")) {
    // Prefixes compare exactly; the detail tables come only with their masters.
    entry->create(db, Suffix);
  }
  if (db.tableExists(name)) return true;
  fvdm::ErrorAbortBox(QStringLiteral("Unable to create table ") + Prefix + Suffix);
}

void TFVDM::LoadFormImage(const QString& FormId, QByteArray& Metafile) {
  if (!GDIFORMS.active()) {
    try {
      if (!ABSCYearFormsConnection.isConnected()) {
        ABSCYearFormsConnection.setFileName(FormsDatabaseFile());
        ABSCYearFormsConnection.setPassword(settings_.DatabasePassword);
        ABSCYearFormsConnection.connect(/*createIfMissing=*/false);
      }
      GDIFORMS.open();
    } catch (const std::exception& e) {
      const QString message = dynamic_cast<const fvdb::DbError*>(&e)
                                  ? static_cast<const fvdb::DbError&>(e).message()
                                  : QString::fromLocal8Bit(e.what());
      fvdm::TopMostBox(
          QStringLiteral("The following error occured while attempting to open \r\n\r\n") +
              ABSCYearFormsConnection.fileName() + QStringLiteral("\r\n\r\n") + message +
              QStringLiteral("\r\n\r\n") + kSupportSentenceStart + settings_.SupportTelephone +
              QStringLiteral(" for further assistance.") + QStringLiteral("\r\n\r\n") +
              settings_.ApplicationTitle + QStringLiteral(" will now terminate."),
          settings_.ApplicationTitle, fvui::ButtonSet::Ok, 0, fvui::MessageKind::Error);
      try {
        if (GDIFORMS.active()) GDIFORMS.close();
        DisconnectDatabase(ZADOVeroDoreBase);
      } catch (const std::exception&) {
      }
      services_->TerminateProgram(1);
      throw fvdm::ProgramTerminated(1);
    }
  }
  GDIFORMS.setIndexName(QStringLiteral("IX_FORMID"));
  if (GDIFORMS.findKey({FormId})) {
    // The forms database is held only while one image is read.
    try {
      Metafile = GDIFORMS.fieldByName("EMF").asBytes();
    } catch (...) {
      DisconnectDatabase(ABSCYearFormsConnection);
      throw;
    }
    DisconnectDatabase(ABSCYearFormsConnection);
    return;
  }
  fvdm::Beep();
  if (fvdm::ConfirmYesNo(
          QStringLiteral("An error has occurred while attempting to load Enhanced Metafile ") +
          FormId + QStringLiteral(". It is suggested you cancel this ") +
          QStringLiteral("application immediately and contact Vexmo technical support at ") +
          settings_.SupportTelephone + QStringLiteral(" for assistance.") +
          QStringLiteral("\r\n\r\n") + QStringLiteral("Do you want to cancel this application?"))) {
    services_->TerminateProgram(1);
    throw fvdm::ProgramTerminated(1);
  }
}

void TFVDM::DataSetErrorHandler(fvdb::Dataset& DataSet, fvdb::DbError& E,
                                fvdb::ErrorAction& Action) {
  RestoreDefaultCursor();
  Action = fvdb::ErrorAction::Abort;
  auto refresh = [&DataSet] {
    // The row changed under the user: drop the pending change and show the stored one.
    try {
      if (DataSet.state() == fvdb::DatasetState::Edit ||
          DataSet.state() == fvdb::DatasetState::Insert)
        DataSet.cancel();
      DataSet.refresh();
    } catch (const std::exception&) {
    }
  };
  switch (E.code()) {
    case fvdb::ErrorCode::TableLocked:
    case fvdb::ErrorCode::RecordLocked: {
      const QString text = E.code() == fvdb::ErrorCode::TableLocked
                               ? QStringLiteral("Table is locked!")
                               : QStringLiteral("Record is locked by another user!");
      if (fvdm::TopMostBox(text, QStringLiteral("Information"), fvui::ButtonSet::RetryCancel, 0,
                           fvui::MessageKind::Information) == fvui::DialogResult::Retry) {
        Action = fvdb::ErrorAction::Retry;
        QCoreApplication::processEvents();
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
      }
      break;
    }
    case fvdb::ErrorCode::ValueRefused:
      fvdm::ErrorDialog(E.message() + QStringLiteral(". Modify the record and try again."));
      break;
    case fvdb::ErrorCode::DeletedByOther:
    case fvdb::ErrorCode::DeletedByOther2:
      fvdm::TopMostBox(
          QStringLiteral("Record was deleted by another user.\r\nTable will now be refreshed!"),
          QStringLiteral("Information"), fvui::ButtonSet::Ok, 0, fvui::MessageKind::Information);
      refresh();
      break;
    case fvdb::ErrorCode::ModifiedByOther:
    case fvdb::ErrorCode::ModifiedByOther2:
      fvdm::TopMostBox(
          QStringLiteral("This record was modified by another user and will be refreshed!"),
          QStringLiteral("Information"), fvui::ButtonSet::Ok, 0, fvui::MessageKind::Information);
      refresh();
      break;
    default:
      fvdm::ErrorDialog(E.message());
      break;
  }
}

void TFVDM::SetSessionActive(bool Active) {
  SessionRegistered = Active;
  if (!Active) {
    if (ABSWorkQuery.active()) ABSWorkQuery.close();
    ABSWorkQuery.setSql(QStringLiteral("DELETE FROM {ACTIVEUSERS} WHERE MYGUID = :guid"));
    ABSWorkQuery.clearParams();
    ABSWorkQuery.setParam(QStringLiteral("guid"), settings_.SessionId);
    ABSWorkQuery.execSql();
  }
}

int TFVDM::CountLoggedUsers() {
  if (!ActiveUsers.active()) return 0;
  int count = 0;
  ActiveUsers.first();
  while (!ActiveUsers.eof()) {
    if (!ActiveUsers.fieldByName("UserID").asString().trimmed().isEmpty()) ++count;
    ActiveUsers.next();
  }
  return count;
}

void TFVDM::CloseDatabases() {
  DisconnectDatabase(ZADOVeroDoreBase);
  DisconnectPriorYear();
}

void TFVDM::RollForwardTableBeforeOpen(fvdb::Dataset& DataSet) {
  (void)DataSet;
  // A failure leaves it disconnected: the opening table then fails, and its caller handles it.
  ConnectPriorYear(settings_.PriorYearDatabasePath);
}

QString TFVDM::PriorYearKey() const {
  return settings_.PriorYearPassword.isEmpty() ? settings_.DatabasePassword
                                               : settings_.PriorYearPassword;
}

bool TFVDM::PriorYearPasswordRequest(const QString& path, QString& password) {
  if (priorYearKeyDeclined_) return false;
  std::unique_ptr<TfmGetPasswordDlg> own;
  TfmGetPasswordDlg* dlg = PasswordDialog(own);
  dlg->SetTitle(QStringLiteral("Authentication"));
  dlg->SetPrompt(QStringLiteral("The prior year database\r\n") + QDir::toNativeSeparators(path) +
                 QStringLiteral("\r\ndoes not open with the key of this installation. "
                                "Enter the key of the installation that made it."));
  dlg->setProperty("HelpContext", 5229);  // the database messages
  if (dlg->Execute() != QDialog::Accepted) {
    priorYearKeyDeclined_ = true;
    return false;
  }
  password = dlg->EnteredPassword();
  dlg->Password->clear();
  return !password.isEmpty();
}

bool TFVDM::ConnectPriorYear(const QString& path, bool askAgain) {
  if (askAgain) priorYearKeyDeclined_ = false;
  try {
    DisconnectPriorYear();
  } catch (const std::exception&) {
  }
  ABSPYearDataBase.setFileName(path);
  const QString configured = PriorYearKey();
  ABSPYearDataBase.setPassword(configured);
  ABSPYearDataBase.onPasswordRequest = [this, path](QString& password) {
    return PriorYearPasswordRequest(path, password);
  };
  try {
    // Never create a prior-year file: a missing one makes the opening table fail.
    if (path.trimmed().isEmpty()) return false;
    ABSPYearDataBase.connect(/*createIfMissing=*/false);
  } catch (const std::exception&) {
    return false;
  }
  const QString used = ABSPYearDataBase.password();
  if (used != configured) {
    // The key typed opened it: from now on the prior year opens with it.
    settings_.PriorYearPassword = used;
    try {
      fvdm::StorePriorYearKey(settings_.ProgramFolder, used);
    } catch (const fvdm::DatabaseKeyError&) {
      // kept for this run only; the next run asks again
    }
  }
  return ABSPYearDataBase.isConnected();
}

namespace {

QString QuotedFilterText(const QString& value) {
  QString quoted = value;
  quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace

void TFVDM::FilterCsid(const QString& ClientId) {
  Csid.setFilter(QStringLiteral("ClientID = ") + QuotedFilterText(ClientId));
  CsidClientId = ClientId;
}

void TFVDM::FilterALEGroup(const QString& ClientId) {
  ALEGroup.setFilter(QStringLiteral("ClientID = ") + QuotedFilterText(ClientId));
  AleGroupClientId = ClientId;
}

void TFVDM::DetachPostErrorHandler(const QString& TableName) {
  if (TableName.compare(QLatin1String("Client"), Qt::CaseInsensitive) == 0)
    Client.onPostError = nullptr;
  else if (TableName.compare(QLatin1String("CSID"), Qt::CaseInsensitive) == 0)
    Csid.onPostError = nullptr;
  else if (TableName.compare(QLatin1String("ALEGroup"), Qt::CaseInsensitive) == 0)
    ALEGroup.onPostError = nullptr;
}

void TFVDM::AttachPostErrorHandler(const QString& TableName) {
  const fvdb::Dataset::ErrorEvent handler = [this](fvdb::Dataset& ds, fvdb::DbError& e,
                                                   fvdb::ErrorAction& action) {
    DataSetErrorHandler(ds, e, action);
  };
  if (TableName.compare(QLatin1String("Client"), Qt::CaseInsensitive) == 0)
    Client.onPostError = handler;
  else if (TableName.compare(QLatin1String("CSID"), Qt::CaseInsensitive) == 0)
    Csid.onPostError = handler;
  else if (TableName.compare(QLatin1String("ALEGroup"), Qt::CaseInsensitive) == 0)
    ALEGroup.onPostError = handler;
}
