// The moves of a whole installation between the engines, as a user makes them from the Module
// menu: "Move to a Database Server..." copies every client, return and setting row of the
// embedded file into an empty server database and switches ADS.INI and the data module to it;
// "Move to the Embedded Database..." brings everything back into the installation's file (the
// old file kept beside it, with the user's consent) and switches back. A server database that
// already holds tables is refused, and the installation stays where it was.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "core/fvdm/ServerSetting.h"
#include "shell/ServerFields.h"
#include "shell/uDatabaseServer.h"
#include "tests/engine/engine_fixture.h"

namespace enginetest {
namespace server_move_detail {

using fvui::DialogResult;

class ServerMoveTest : public apptest::AssembledProgramTest {
 protected:
  void ScriptServer(const QString& connection) {
    script.answerDialog(
        QDialog::Accepted,
        [=](QDialog& d) {
          ASSERT_TRUE(qobject_cast<TfmDatabaseServer*>(&d));
          TypeConnectionString(d, connection);
          apptest::ButtonByCaption(&d, "OK")->click();
        },
        "Move to a Database Server");
  }
  // Types `connection` into the window's connection string, under "Advanced" as a user finds it.
  static void TypeConnectionString(QDialog& d, const QString& connection) {
    QAbstractButton* advanced = apptest::ButtonByCaption(&d, "Advanced");
    ASSERT_TRUE(advanced);
    if (!advanced->isChecked()) advanced->click();
    auto* string =
        apptest::ControlByCaption<QLineEdit>(&d, "Connection string (libpq; never a password)");
    ASSERT_TRUE(string);
    string->setText(connection);
  }
  static qint64 Rows(const QString& table) {
    return FVDM->ZADOVeroDoreBase.selectValue("SELECT COUNT(*) FROM {" + table + "}").toLongLong();
  }
  QStringList Errors() const {
    QStringList out;
    for (const auto& p : script.prompts())
      if (p.kind == fvui::MessageKind::Error) out << p.text;
    return out;
  }
};

TEST_F(ServerMoveTest, TheWholeDatabaseGoesToTheServerAndBack) {
  ServerDatabase database;
  ASSERT_TRUE(database.Create());
  SelectPayer();
  ASSERT_FALSE(HasFatalFailure());
  formtest::AddReturnsTo("T00A", {{{"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "ONE"},
                                   {"Rents", "10.00"}},
                                  {{"TINType", "SSN"}, {"TIN", "223456789"}, {"Name1", "TWO"},
                                   {"Rents", "20.00"}}});
  formtest::AddReturnsTo("T0W2", {{{"FirstName", "Ann"}, {"LastName", "Smith"},
                                   {"TIN", "323456789"}, {"Wages", "500"}}});
  const QString file = FVDM->ZADOVeroDoreBase.fileName();
  const qint64 clients = Rows("Client"), states = Rows("States");

  script.clear();
  script.setAcceptNotices(true);
  ScriptServer(database.Connection());
  script.answer(DialogResult::Yes, "Okay to proceed?");
  Click("Module", "Move to a Database Server...");
  script.verify();
  EXPECT_TRUE(Errors().isEmpty()) << Errors().join(" | ").toStdString();
  // The move let go of the client, as the backup does: it is selected again.
  fvLocateClient->SelectClient("ABC");
  ASSERT_EQ(::ActiveClientId, "ABC");
  // The installation and the data module are on the server, with every row.
  const fvdm::TServerSetting now = fvdm::ReadServerSetting(fvMain->AdsIniPath());
  EXPECT_TRUE(now.OnServer());
  EXPECT_EQ(now.Server, database.Connection());
  ASSERT_EQ(FVDM->ZADOVeroDoreBase.engine(), fvdb::Engine::Server);
  ASSERT_TRUE(FVDM->ZADOVeroDoreBase.isConnected());
  EXPECT_EQ(Rows("Client"), clients);
  EXPECT_EQ(Rows("States"), states);
  EXPECT_EQ(formtest::ReturnCountOf("T00A"), 2);
  EXPECT_EQ(formtest::ReturnCountOf("T0W2"), 1);
  EXPECT_FALSE(MenuItem("Module", "Move to a Database Server...")->isEnabled());
  // Work on the server: one more return.
  formtest::AddReturnsTo("T00A", {{{"TINType", "SSN"}, {"TIN", "423456789"}, {"Name1", "THREE"},
                                   {"Rents", "30.00"}}});

  // Back into the installation's file, which holds the old data: kept beside it on consent.
  script.clear();
  script.answer(DialogResult::Yes, "holds data");
  script.answer(DialogResult::Yes, "Okay to proceed?");
  Click("Module", "Move to the Embedded Database...");
  script.verify();
  EXPECT_TRUE(Errors().isEmpty()) << Errors().join(" | ").toStdString();
  fvLocateClient->SelectClient("ABC");
  ASSERT_EQ(::ActiveClientId, "ABC");
  EXPECT_FALSE(fvdm::ReadServerSetting(fvMain->AdsIniPath()).OnServer());
  ASSERT_EQ(FVDM->ZADOVeroDoreBase.engine(), fvdb::Engine::Embedded);
  EXPECT_EQ(FVDM->ZADOVeroDoreBase.fileName(), file);
  EXPECT_EQ(formtest::ReturnCountOf("T00A"), 3);
  EXPECT_EQ(formtest::ReturnCountOf("T0W2"), 1);
  const QStringList kept = QDir(QFileInfo(file).absolutePath())
                               .entryList({QFileInfo(file).fileName() + ".old-*"}, QDir::Files);
  EXPECT_EQ(kept.size(), 1);
}

TEST_F(ServerMoveTest, TheWindowsFieldsNameTheServerAndTestListsWhatItChecked) {
  ServerDatabase database;
  ASSERT_TRUE(database.Create());
  TServerFields made;
  ASSERT_TRUE(ParseServer(database.Connection(), made));
  QString checked, typed;
  script.clear();
  script.setAcceptNotices(true);
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        auto* w = qobject_cast<TfmDatabaseServer*>(&d);
        ASSERT_TRUE(w);
        // The cluster's own string, then the database changed in its field.
        TypeConnectionString(d, ClusterConnection());
        auto* name = apptest::ControlByCaption<QLineEdit>(&d, "Database");
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), "postgres");
        name->setText(made.Database);
        typed = w->Server();
        apptest::ButtonByCaption(&d, "Test")->click();
        checked = w->lbChecked->text();
        apptest::ButtonByCaption(&d, "OK")->click();
      },
      "fmDatabaseServer");
  Click("Module", "Database Server...");
  script.verify();
  EXPECT_TRUE(Errors().isEmpty()) << Errors().join(" | ").toStdString();
  const QString socket = made.Host;
  EXPECT_EQ(typed, "host=" + socket + " dbname=" + made.Database + " user=fvadmin");
  const QStringList lines = checked.split('\n');
  ASSERT_EQ(lines.size(), 6) << checked.toStdString();
  EXPECT_EQ(lines[0], "Reached the local server (socket folder " + socket + "), port 5432, database " +
                          made.Database + ".");
  EXPECT_EQ(lines[1], "Local socket: no network encryption needed.");
  EXPECT_TRUE(lines[2].startsWith("Server version: PostgreSQL 1")) << lines[2].toStdString();
  EXPECT_EQ(lines[3], "Database encoding: UTF8.");
  EXPECT_EQ(lines[4], "Signed in as the role fvadmin.");
  // A database just made holds none of the program's tables yet.
  EXPECT_EQ(lines[5], "The database is empty: the program sets it up when first used.");
  // The box said the same; the string was stored as the fields wrote it.
  bool told = false;
  for (const auto& p : script.prompts())
    told = told || p.text == "Successful connection to the database server\r\n\r\n" +
                                 lines.join("\r\n");
  EXPECT_TRUE(told) << script.texts().join(" | ").toStdString();
  EXPECT_EQ(fvdm::ReadServerSetting(fvMain->AdsIniPath()).Server, typed);
  EXPECT_FALSE(fvdm::ReadServerSetting(fvMain->AdsIniPath()).OnServer());
  fvdm::InstallationServer() = {};
}

TEST_F(ServerMoveTest, AServerDatabaseHoldingTablesIsRefusedAndNothingChanges) {
  ServerDatabase database;
  ASSERT_TRUE(database.Create());
  ASSERT_EQ(RunOnCluster(database.Connection(), "CREATE TABLE somebody_elses (a integer)"), "");
  SelectPayer();
  const QByteArray before = [&] {
    QFile f(fvMain->AdsIniPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  script.clear();
  script.setAcceptNotices(true);
  ScriptServer(database.Connection());
  script.answer(DialogResult::Yes, "Okay to proceed?");
  Click("Module", "Move to a Database Server...");
  ASSERT_EQ(Errors().size(), 1) << script.texts().join(" | ").toStdString();
  EXPECT_TRUE(Errors().first().contains("The move to the database server failed"));
  QFile f(fvMain->AdsIniPath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
  EXPECT_EQ(FVDM->ZADOVeroDoreBase.engine(), fvdb::Engine::Embedded);
  EXPECT_TRUE(FVDM->ZADOVeroDoreBase.isConnected());
  EXPECT_EQ(RunOnCluster(database.Connection(), "SELECT 1/(CASE WHEN (SELECT COUNT(*) FROM "
                                                "pg_tables WHERE schemaname = 'public') = 1 "
                                                "THEN 1 ELSE 0 END)"),
            "");
}

}  // namespace server_move_detail
}  // namespace enginetest
