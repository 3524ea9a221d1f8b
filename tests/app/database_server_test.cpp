// The installation's database engine as the assembled program offers it: the Module menu's
// "Database Server...", "Move to a Database Server..." and "Move to the Embedded Database..."
// items, the ADS.INI section "Database" they read and write (never a password), a start on a
// server that cannot be reached, and the Backup window's note on a server installation. The
// servers here are never reachable: every path shown is one a user meets when the server fails,
// and each must leave the embedded database in use and ADS.INI as it was.
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "core/fvdm/ServerSetting.h"
#include "platform/db/Database.h"
#include "platform/db/ServerCheck.h"
#include "platform/settings/IniFile.h"
#include "services/fvBack.h"
#include "shell/uDatabaseServer.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace database_server_detail {

using fvui::DialogResult;

// A server no test machine has: a socket folder that does not exist.
const QString kUnreachable = QStringLiteral("host=/nonexistent/fv-socket port=5432 dbname=fv2015 "
                                            "user=clerk sslmode=disable");

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DatabaseServerTest : public AssembledProgramTest {
 protected:
  QString AdsIni() const { return fvMain->AdsIniPath(); }
  // Types `server` into the window's connection string, under "Advanced" as a user finds it.
  static void TypeConnectionString(QDialog& d, const QString& server) {
    QAbstractButton* advanced = ButtonByCaption(&d, "Advanced");
    ASSERT_TRUE(advanced);
    if (!advanced->isChecked()) advanced->click();
    auto* string = ControlByCaption<QLineEdit>(&d, "Connection string (libpq; never a password)");
    ASSERT_TRUE(string);
    ASSERT_TRUE(string->isVisibleTo(&d));
    string->setText(server);
  }
  // The Database Server window of the next prompt: `server` typed, then `button` clicked (OK,
  // Cancel or Test); the engine sentence it showed goes to `engineText`, the list of what Test
  // checked to `checked`.
  void ScriptServerWindow(const QString& server, const QString& button,
                          QString* engineText = nullptr, const QString& match = "fmDatabaseServer",
                          QString* checked = nullptr) {
    script.answerDialog(
        QDialog::Rejected,
        [=](QDialog& d) {
          auto* w = qobject_cast<TfmDatabaseServer*>(&d);
          ASSERT_TRUE(w);
          if (engineText) *engineText = w->lbEngine->text();
          TypeConnectionString(d, server);
          ASSERT_TRUE(ButtonByCaption(&d, button));
          ButtonByCaption(&d, button)->click();
          if (button == "Test") {
            if (checked) *checked = w->lbChecked->text();
            ButtonByCaption(&d, "Cancel")->click();
          }
        },
        match);
  }
  QStringList ErrorTexts() const {
    QStringList out;
    for (const auto& p : script.prompts())
      if (p.type == fvui::PromptType::Message && p.kind == fvui::MessageKind::Error) out << p.text;
    return out;
  }
};

TEST_F(DatabaseServerTest, TheModuleItemsSayWhichEngineIsInUseAndOfferTheMoveThatApplies) {
  QAction* server = MenuItem("Module", "Database Server...");
  QAction* toServer = MenuItem("Module", "Move to a Database Server...");
  QAction* toFile = MenuItem("Module", "Move to the Embedded Database...");
  ASSERT_TRUE(server && toServer && toFile);
  EXPECT_TRUE(server->isEnabled());
  EXPECT_TRUE(toServer->isEnabled());
  EXPECT_FALSE(toFile->isEnabled());
  QString engineText;
  ScriptServerWindow(QString(), "Cancel", &engineText);
  Click("Module", "Database Server...");
  script.verify();
  EXPECT_EQ(engineText, "This installation uses the embedded database file.");
  // Nothing was written: the installation has no "Database" section.
  EXPECT_FALSE(fvsettings::IniFile(AdsIni()).sectionExists("Database"));
}

TEST_F(DatabaseServerTest, TheFieldsAndTheConnectionStringStayInStep) {
  fvtest::TestDir dir;
  const QString ca = dir.file("bureau ca.crt");
  {
    QFile f(ca);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("-----BEGIN CERTIFICATE-----\n");
  }
  QStringList seen;  // what the window said, step by step
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto* w = qobject_cast<TfmDatabaseServer*>(&d);
        ASSERT_TRUE(w);
        auto field = [&](const char* caption) {
          auto* e = ControlByCaption<QLineEdit>(&d, caption);
          EXPECT_TRUE(e) << caption;
          return e;
        };
        QLineEdit* host = field("Server");
        QLineEdit* standby = field("Standby server (optional)");
        QLineEdit* port = field("Port");
        QLineEdit* database = field("Database");
        QLineEdit* caFile = field("CA certificate file");
        auto* verifyCa = qobject_cast<QCheckBox*>(ButtonByCaption(
            &d, "Accept a certificate without checking the server's name (verify-ca)"));
        ASSERT_TRUE(host && standby && port && database && caFile && verifyCa);
        // The string is an advanced view, folded away at first.
        QAbstractButton* advanced = ButtonByCaption(&d, "Advanced");
        ASSERT_TRUE(advanced);
        auto* string = ControlByCaption<QLineEdit>(&d, "Connection string (libpq; never a password)");
        ASSERT_TRUE(string);
        EXPECT_FALSE(string->isVisibleTo(&d));
        seen << w->lbEncryption->text();

        // Fields filled in: the string insists on an encrypted, verified connection.
        host->setText("db1.example.org");
        standby->setText("db2.example.org");
        port->setText("5432");
        database->setText("fv2015");
        script.answerDialog(
            QDialog::Accepted, [&](QDialog& f) { static_cast<QFileDialog&>(f).selectFile(ca); },
            "CA Certificate File");
        ButtonByCaption(&d, "Browse...")->click();
        EXPECT_EQ(caFile->text(), ca);
        advanced->click();
        EXPECT_TRUE(string->isVisibleTo(&d));
        seen << string->text() << w->lbEncryption->text();
        verifyCa->click();
        seen << string->text() << w->lbEncryption->text();

        // The string edited: the fields follow; options they do not show are kept.
        string->setText("host=/run/postgresql dbname=other application_name='fv desk'");
        seen << host->text() + "|" + standby->text() + "|" + port->text() + "|" + database->text() +
                    "|" + caFile->text() + "|" + (caFile->isEnabled() ? "enabled" : "disabled");
        seen << w->lbEncryption->text();
        database->setText("fv2015");
        seen << string->text();

        // A password is refused there, and the fields stay as they were.
        string->setText("host=db dbname=fv password=s3cret");
        seen << w->lbStringNote->text() << database->text();
        ButtonByCaption(&d, "Cancel")->click();
      },
      "fmDatabaseServer");
  Click("Module", "Database Server...");
  script.verify();
  const QStringList expected = {
      "Local connection through a Unix socket: no network encryption needed.",
      "host=db1.example.org,db2.example.org port=5432,5432 dbname=fv2015 sslmode=verify-full "
      "sslrootcert='" + ca + "' target_session_attrs=read-write",
      "Encrypted and verified against " + ca + ".",
      "host=db1.example.org,db2.example.org port=5432,5432 dbname=fv2015 sslmode=verify-ca "
      "sslrootcert='" + ca + "' target_session_attrs=read-write",
      "Encrypted and verified against " + ca + ", without checking the server's name.",
      "/run/postgresql|||other||disabled",
      "Local connection through a Unix socket: no network encryption needed.",
      "host=/run/postgresql dbname=fv2015 application_name='fv desk'",
      "A password does not belong in the connection string: it would be stored in ADS.INI. Use a "
      ".pgpass file (readable by you alone) or let Formvale ask for it.",
      "fv2015",
  };
  EXPECT_EQ(seen, expected) << seen.join("\n").toStdString();
  EXPECT_FALSE(fvsettings::IniFile(AdsIni()).sectionExists("Database"));
}

TEST_F(DatabaseServerTest, ATestNamesWhatFailedAndAPasswordInTheStringIsNeverStored) {
  const QByteArray before = Bytes(AdsIni());
  // Test: the engine's own reason, as the server check gives it.
  const fvdb::ServerCheck check = fvdb::Database::checkServer(kUnreachable, {});
  ASSERT_FALSE(check.ok);
  ASSERT_FALSE(check.message.isEmpty());
  QString checked;
  ScriptServerWindow(kUnreachable, "Test", nullptr, "fmDatabaseServer", &checked);
  Click("Module", "Database Server...");
  script.verify();
  ASSERT_EQ(ErrorTexts().size(), 1) << script.texts().join(" | ").toStdString();
  EXPECT_EQ(ErrorTexts().first(),
            "Connection to the database server failed:\r\n\r\n" + check.message);
  EXPECT_EQ(checked, "Not reached: " + check.message);

  // OK on a server that does not answer: refused with the reason, nothing stored.
  script.clear();
  ScriptServerWindow(kUnreachable, "OK");
  Click("Module", "Database Server...");
  ASSERT_EQ(ErrorTexts().size(), 1) << script.texts().join(" | ").toStdString();
  EXPECT_TRUE(ErrorTexts().first().contains(check.message));
  EXPECT_TRUE(ErrorTexts().first().contains("Nothing was changed"));
  EXPECT_EQ(Bytes(AdsIni()), before);

  // A password, in either form of connection string, is refused before any connection.
  for (const QString& withPassword :
       {QString("host=db.example dbname=fv2015 user=clerk password=s3cret-pw sslmode=verify-full"),
        QString("host=db.example dbname=fv2015 user=clerk password = 's3cret pw'"),
        QString("postgresql://clerk:s3cret-pw@db.example/fv2015?sslmode=verify-full")}) {
    SCOPED_TRACE(withPassword.toStdString());
    script.clear();
    ScriptServerWindow(withPassword, "OK");
    Click("Module", "Database Server...");
    ASSERT_EQ(ErrorTexts().size(), 1) << script.texts().join(" | ").toStdString();
    EXPECT_TRUE(ErrorTexts().first().contains("A password does not belong in the connection string"));
    for (const QString& said : script.texts()) EXPECT_FALSE(said.contains("s3cret")) << said.toStdString();
    EXPECT_EQ(Bytes(AdsIni()), before);
    EXPECT_FALSE(Bytes(AdsIni()).contains("s3cret"));
  }
}

TEST_F(DatabaseServerTest, ATestOverTheNetworkInsistsOnVerifiedEncryptionAndListsWhatItFound) {
  // A weaker mode is refused before the host is even looked up (nothing is sent, no password
  // asked), with what to do.
  QString checked;
  ScriptServerWindow("host=db.example port=5432 dbname=fv2015 user=clerk sslmode=require", "Test",
                     nullptr, "fmDatabaseServer", &checked);
  Click("Module", "Database Server...");
  script.verify();
  EXPECT_TRUE(checked.startsWith("Not reached: ")) << checked.toStdString();
  EXPECT_TRUE(checked.contains(
      "Choose the server's CA certificate file in Module > Database Server...; connections over "
      "the network must be encrypted and verified (sslmode=verify-full)"))
      << checked.toStdString();
  EXPECT_FALSE(checked.contains("cannot be reached")) << checked.toStdString();

  // What a verified connection to a set-up database found, line by line.
  fvdb::ServerCheck found;
  found.ok = true;
  found.version = "16.2";
  found.encrypted = true;
  found.sslMode = "verify-full";
  found.host = "db2.example";
  found.port = "6432";
  found.role = "clerk";
  found.encoding = "UTF8";
  found.programTables = 7;
  EXPECT_EQ(ServerCheckLines("host=db.example,db2.example port=6432 dbname=fv2015 user=clerk "
                             "sslmode=verify-full",
                             found),
            QStringList({"Reached db2.example, port 6432, database fv2015.",
                         "Encrypted, the server's certificate verified (sslmode=verify-full).",
                         "Server version: PostgreSQL 16.2.", "Database encoding: UTF8.",
                         "Signed in as the role clerk.", "The program's tables are present (7)."}));
}

TEST_F(DatabaseServerTest, AFailedMoveLeavesTheEmbeddedDatabaseInUseAndAdsIniUnchanged) {
  SelectPayer();
  formtest::AddReturnsTo("T00A", {{{"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "JOHN DOE"},
                                   {"Rents", "100.00"}}});
  const QByteArray before = Bytes(AdsIni());
  const QString file = FVDM->ZADOVeroDoreBase.fileName();
  const fvdb::ServerCheck check = fvdb::Database::checkServer(kUnreachable, {});
  ASSERT_FALSE(check.ok);

  ScriptServerWindow(kUnreachable, "OK", nullptr, "Move to a Database Server");
  Click("Module", "Move to a Database Server...");
  ASSERT_EQ(script.pending(), 0);
  ASSERT_EQ(ErrorTexts().size(), 1) << script.texts().join(" | ").toStdString();
  EXPECT_TRUE(ErrorTexts().first().contains(check.message)) << ErrorTexts().first().toStdString();
  // Still the embedded file, connected, with the client and its return; ADS.INI as it was.
  EXPECT_EQ(Bytes(AdsIni()), before);
  EXPECT_FALSE(fvdm::InstallationServer().OnServer());
  EXPECT_FALSE(fvdm::ReadServerSetting(AdsIni()).OnServer());
  ASSERT_TRUE(FVDM->ZADOVeroDoreBase.isConnected());
  EXPECT_EQ(FVDM->ZADOVeroDoreBase.fileName(), file);
  EXPECT_EQ(formtest::ReturnCountOf("T00A"), 1);
  EXPECT_FALSE(fvMain->Meter->isVisible());
  // The move back is not offered while the embedded database is in use.
  EXPECT_FALSE(MenuItem("Module", "Move to the Embedded Database...")->isEnabled());
}

TEST_F(DatabaseServerTest, TheMovesAreRefusedUnderOpenFormWindows) {
  SelectPayer();
  ASSERT_TRUE(OpenForm("1099-MISC"));
  const QByteArray before = Bytes(AdsIni());
  Click("Module", "Move to a Database Server...");
  ASSERT_EQ(ErrorTexts().size(), 1);
  EXPECT_EQ(ErrorTexts().first(),
            "Moving the database is not possible while there are tax forms open.");
  EXPECT_EQ(Bytes(AdsIni()), before);
}

TEST_F(DatabaseServerTest, TheBackupWindowSaysWhatAServerInstallationsBackupHolds) {
  // The embedded installation: no note.
  bool noteShown = true;
  auto backupWindow = [&](QString* note) {
    script.answerDialog(
        QDialog::Rejected,
        [&, note](QDialog& d) {
          auto* w = qobject_cast<TfvBackup*>(&d);
          ASSERT_TRUE(w);
          noteShown = w->lbServerNote->isVisibleTo(w->tabBackup);
          if (note) *note = w->lbServerNote->text();
        },
        "Formvale Backup/Restore Utility");
  };
  backupWindow(nullptr);
  Click("Module", "Backup/Restore...");
  script.verify();
  EXPECT_FALSE(noteShown);

  // A server installation: the note names the server, never a password, and says the server's
  // data is backed up with the server's tools. (This server cannot be reached: the reopening
  // after the window says so, and the test puts the embedded file back.)
  fvdm::InstallationServer() = {fvdb::Engine::Server, kUnreachable + " password=s3cret-pw"};
  QString note;
  script.clear();
  backupWindow(&note);
  Click("Module", "Backup/Restore...");
  fvdm::InstallationServer() = {};
  EXPECT_TRUE(noteShown);
  EXPECT_TRUE(note.contains("host=/nonexistent/fv-socket")) << note.toStdString();
  EXPECT_FALSE(note.contains("s3cret")) << note.toStdString();
  EXPECT_TRUE(note.contains("holds the files of the data folder only")) << note.toStdString();
  EXPECT_TRUE(note.contains("pg_dump")) << note.toStdString();
  FVDM->OpenDatabase();
  EXPECT_TRUE(FVDM->ZADOVeroDoreBase.isConnected());
}

TEST_F(DatabaseServerTest, AStartOnAnUnreachableServerSaysSoAndShowsNoPassword) {
  Stop();
  fvsettings::IniFile ads(Prog("ADS.INI"));
  // Written by hand with a password the program would never store.
  ads.writeString("Database", "Engine", "server");
  ads.writeString("Database", "Server", kUnreachable + " password=s3cret-pw");
  script.clear();
  script.setAcceptNotices(true);
  const auto outcome = Start();
  (void)outcome;
  QStringList failures;
  for (const auto& p : script.prompts())
    if (p.text.startsWith("Failed to connect to ")) failures << p.text;
  ASSERT_EQ(failures.size(), 1) << script.texts().join(" | ").toStdString();
  EXPECT_TRUE(failures.first().contains("host=/nonexistent/fv-socket")) << failures.first().toStdString();
  for (const auto& p : script.prompts()) EXPECT_FALSE(p.text.contains("s3cret")) << p.text.toStdString();
  ASSERT_TRUE(FVDM);
  EXPECT_FALSE(FVDM->ZADOVeroDoreBase.isConnected());
  EXPECT_EQ(FVDM->ZADOVeroDoreBase.engine(), fvdb::Engine::Server);
  Stop();
  fvdm::InstallationServer() = {};
}

// The section as the program reads and writes it, and the display of connection strings.
TEST(ServerSettingTest, EngineAndServerKeysReadAndWrittenWithoutAPassword) {
  fvtest::TestDir dir;
  const QString ini = dir.file("ADS.INI");
  EXPECT_FALSE(fvdm::ReadServerSetting(ini).OnServer());  // no file: embedded
  {
    fvsettings::IniFile f(ini);
    f.writeString("Database", "Engine", "SERVER");
    f.writeString("Database", "Server", "  host=db dbname=fv  ");
  }
  fvdm::TServerSetting s = fvdm::ReadServerSetting(ini);
  EXPECT_TRUE(s.OnServer());
  EXPECT_EQ(s.Server, "host=db dbname=fv");
  fvsettings::IniFile(ini).writeString("Database", "Engine", "postgres?");
  EXPECT_FALSE(fvdm::ReadServerSetting(ini).OnServer());  // unknown: embedded

  fvdm::WriteServerSetting(ini, {fvdb::Engine::Server, "host=db2 dbname=fv user=ann"});
  fvsettings::IniFile back(ini);
  EXPECT_EQ(back.readString("Database", "Engine"), "server");
  EXPECT_EQ(back.readString("Database", "Server"), "host=db2 dbname=fv user=ann");
  const QByteArray kept = Bytes(ini);
  EXPECT_THROW(fvdm::WriteServerSetting(ini, {fvdb::Engine::Server, "host=db password=x"}),
               std::invalid_argument);
  EXPECT_EQ(Bytes(ini), kept);

  const struct {
    const char* connection;
    bool hasPassword;
    const char* shown;
  } cases[] = {
      {"host=db dbname=fv user=ann", false, "host=db dbname=fv user=ann"},
      {"host=db password=pw1 user=ann", true, "host=db password=******** user=ann"},
      {"host=db password = 'a b\\' c' user=ann", true, "host=db password = ******** user=ann"},
      {"host=db passfile=/home/ann/.pgpass", false, "host=db passfile=/home/ann/.pgpass"},
      {"postgresql://ann:pw2@db:5432/fv?sslmode=verify-full", true,
       "postgresql://ann:********@db:5432/fv?sslmode=verify-full"},
      {"postgresql://ann@db/fv?password=pw3&sslmode=require", true,
       "postgresql://ann@db/fv?password=********&sslmode=require"},
      {"postgresql://ann@db/fv", false, "postgresql://ann@db/fv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.connection);
    EXPECT_EQ(fvdm::ConnectionHasPassword(c.connection), c.hasPassword);
    EXPECT_EQ(fvdm::ServerDisplay(c.connection), c.shown);
  }
}

}  // namespace database_server_detail
}  // namespace apptest
