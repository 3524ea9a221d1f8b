// The database server replaced under a running program: a primary with TLS on 127.0.0.1 and a
// synchronous streaming standby of it, both clusters of the test's own, named in ADS.INI by one
// connection string listing both hosts with target_session_attrs=read-write. When the primary
// goes and the standby is promoted, or when the one server is restarted, the user's next command
// finds the connection gone: outside a transaction the program connects again by itself (to
// whichever server takes writes), takes its session's settings and locks again and goes on,
// saying so in one notice; inside one, the command fails with one error box, nothing of it kept,
// and the next command connects again. A commit the promoted standby never received is told not
// saved, even once another user's transaction there has drawn the same transaction id.
#include <libpq-fe.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include "platform/db/Database.h"
#include "platform/db/ServerCheck.h"
#include "platform/db/Table.h"
#include "platform/ui/Guard.h"
#include "shell/Main.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/own_cluster.h"

namespace enginetest {
namespace server_failover_detail {

using fvui::DialogResult;
using fvui::MessageKind;

const QString kDatabase = QStringLiteral("fvfail");

// The connection string of the installation: the hosts and ports listed in turn, the one that
// takes writes chosen.
QString ListedHosts(const QList<const OwnCluster*>& servers, const TestCa& ca) {
  QStringList hosts, ports;
  for (const OwnCluster* s : servers) {
    hosts << QStringLiteral("localhost");
    ports << QString::number(s->Port());
  }
  return QStringLiteral(
             "host=%1 port=%2 dbname=%3 sslmode=verify-full sslrootcert=%4 "
             "target_session_attrs=read-write user=fvadmin")
      .arg(hosts.join(u','), ports.join(u','), kDatabase, ca.Ca());
}

std::string Joined(const QStringList& lines) { return lines.join(" | ").toStdString(); }

// Two free ports, not the same.
bool TwoPorts(int& first, int& second) {
  first = FreePort();
  second = FreePort();
  for (int i = 0; i < 10 && second == first; ++i) second = FreePort();
  return first > 0 && second > 0 && first != second;
}

// A CA made, a primary with TLS and its synchronous standby on two free ports, and the test's
// database on the primary; the error when any of it failed.
QString StartPrimaryAndStandby(TestCa& ca, OwnCluster& primary, OwnCluster& standby) {
  QString error = ca.Make();
  int p1 = 0, p2 = 0;
  if (error.isEmpty() && !TwoPorts(p1, p2)) error = QStringLiteral("no two free ports");
  if (error.isEmpty()) error = primary.StartWithTls(ca, p1);
  if (error.isEmpty()) error = standby.StartAsStandbyOf(primary, p2);
  if (error.isEmpty())
    error = RunOnCluster(primary.Admin(), QStringLiteral("CREATE DATABASE ") + kDatabase);
  return error;
}

// --- the harness: where a connection with that string lands ----------------------------------

TEST(ServerFailoverConnectionTest, TheListedHostsReachWhicheverServerTakesWrites) {
  TestCa ca;
  OwnCluster primary, standby;
  QString error = StartPrimaryAndStandby(ca, primary, standby);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const int p1 = primary.Port(), p2 = standby.Port();
  const QString connection = ListedHosts({&primary, &standby}, ca);
  const auto noPassword = [](QString&) { return false; };

  // Both up: the primary answers, encrypted and verified.
  fvdb::ServerCheck check = fvdb::Database::checkServer(connection, noPassword);
  ASSERT_TRUE(check.ok) << check.message.toStdString();
  EXPECT_EQ(check.port, QString::number(p1));
  EXPECT_TRUE(check.encrypted);
  fvdb::TableDef def;
  def.add("Counter", fvdb::FieldType::AutoInc)
      .add("Name", fvdb::FieldType::String, 20)
      .index("IX_DEFAULT", "Counter", fvdb::IndexOption::Primary);
  {
    fvdb::Database db;
    db.setEngine(fvdb::Engine::Server);
    db.setServer(connection);
    db.connect(true);
    db.createTable(QStringLiteral("FAILOVER"), def);
    fvdb::Table t(db);
    t.setTableName(QStringLiteral("FAILOVER"));
    t.open();
    for (const char* name : {"ONE", "TWO", "THREE"}) {
      t.append();
      t.fieldByName("Name").setAsString(QLatin1String(name));
      t.post();
    }
  }

  // Only the standby up, not promoted: it does not take writes, so nothing is connected to.
  error = primary.StopNow();
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  check = fvdb::Database::checkServer(connection, noPassword);
  EXPECT_FALSE(check.ok);
  EXPECT_TRUE(check.message.contains(QStringLiteral("cannot be reached")))
      << check.message.toStdString();
  {
    fvdb::Database db;
    db.setEngine(fvdb::Engine::Server);
    db.setServer(connection);
    try {
      db.connect(false);
      ADD_FAILURE() << "connected while no server takes writes";
    } catch (const fvdb::DbError& e) {
      EXPECT_TRUE(e.message().contains(QStringLiteral("cannot be reached")))
          << e.message().toStdString();
    }
  }

  // Promoted: the same string lands on it, with every row committed on the primary, and it
  // takes writes.
  error = standby.Promote();
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  check = fvdb::Database::checkServer(connection, noPassword);
  ASSERT_TRUE(check.ok) << check.message.toStdString();
  EXPECT_EQ(check.port, QString::number(p2));
  EXPECT_TRUE(check.encrypted);
  fvdb::Database db;
  db.setEngine(fvdb::Engine::Server);
  db.setServer(connection);
  db.connect(false);
  EXPECT_EQ(db.select(QStringLiteral("SELECT Name FROM {FAILOVER} ORDER BY Counter")),
            (QVector<fvdb::Row>{
                {QStringLiteral("ONE")}, {QStringLiteral("TWO")}, {QStringLiteral("THREE")}}));
  EXPECT_EQ(db.execSql(QStringLiteral("INSERT INTO {FAILOVER} (Name) VALUES ('FOUR')")), 1);
  EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM {FAILOVER}")).toInt(), 4);
}

// A save on the primary while its standby receives nothing (its link to the primary cut, so the
// primary's commit waits for it), the primary gone with the commit's answer on its way and the
// standby promoted without it; there another user's transaction draws the same transaction id
// and commits. The program, connected again to the new primary, says the changes were not
// saved, and they are not there.
TEST(ServerFailoverConnectionTest, ACommitThePromotedStandbyNeverReceivedIsToldNotSaved) {
  TestCa ca;
  OwnCluster primary, standby;
  QString error = StartPrimaryAndStandby(ca, primary, standby);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  QStringList notices;
  fvdb::Database db;
  db.setEngine(fvdb::Engine::Server);
  db.setServer(ListedHosts({&primary, &standby}, ca));
  db.onConnectionRestored = [&notices](const QString& text) { notices << text; };
  db.connect(true);
  fvdb::TableDef def;
  def.add("Counter", fvdb::FieldType::AutoInc)
      .add("Name", fvdb::FieldType::String, 20)
      .index("IX_DEFAULT", "Counter", fvdb::IndexOption::Primary);
  db.createTable(QStringLiteral("FAILOVER"), def);
  db.execSql(QStringLiteral("INSERT INTO {FAILOVER} (Name) VALUES ('ONE'), ('TWO')"));

  // The standby stops receiving (it streams from nowhere).
  const QString onStandby = WithDatabase(standby.Admin(), kDatabase);
  for (const char* sql : {"ALTER SYSTEM SET primary_conninfo = ''", "SELECT pg_reload_conf()"}) {
    error = RunOnCluster(standby.Admin(), QLatin1String(sql));
    ASSERT_TRUE(error.isEmpty()) << sql << ": " << error.toStdString();
  }
  bool cut = false;
  for (int i = 0; i < 300 && !cut; ++i) {
    cut =
        RunOnCluster(primary.Admin(),
                     QStringLiteral("SELECT 1 / (1 - LEAST(COUNT(*), 1)) FROM pg_stat_replication"))
            .isEmpty();
    if (!cut) QThread::msleep(50);
  }
  ASSERT_TRUE(cut) << "the standby still streams";

  // The save: the primary goes while its commit waits for the standby.
  db.startTransaction();
  db.execSql(QStringLiteral("INSERT INTO {FAILOVER} (Name) VALUES ('LOST')"));
  QString xid;
  {
    CommitWaiter waiter(primary.Admin(), true, &primary);
    try {
      db.commit();
      ADD_FAILURE() << "the commit was answered";
    } catch (const fvdb::DbError& e) {
      EXPECT_TRUE(e.connectionLost() && e.outcomeUnknown()) << e.message().toStdString();
      EXPECT_TRUE(e.message().contains(
          QStringLiteral("Whether they were saved is told once the connection is back")))
          << e.message().toStdString();
    }
    waiter.Join();
    ASSERT_TRUE(waiter.ended() && waiter.error().isEmpty()) << waiter.error().toStdString();
    xid = waiter.xid();
  }
  ASSERT_FALSE(xid.isEmpty());

  // Promoted without it; another user's transactions draw ids until one draws the same, and
  // the server's record of that id says committed.
  error = standby.Promote();
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  PGconn* other = PQconnectdb(onStandby.toUtf8().constData());
  ASSERT_EQ(PQstatus(other), CONNECTION_OK) << PQerrorMessage(other);
  bool drawn = false;
  for (int i = 0; i < 10000 && !drawn; ++i) {
    PGresult* r = PQexec(other, "SELECT CAST(pg_current_xact_id() AS TEXT)");
    const qulonglong now = PQntuples(r) ? QByteArray(PQgetvalue(r, 0, 0)).toULongLong() : 0;
    PQclear(r);
    ASSERT_LE(now, xid.toULongLong()) << "the id was passed without being drawn";
    drawn = now == xid.toULongLong();
  }
  ASSERT_TRUE(drawn);
  PGresult* status =
      PQexec(other, ("SELECT pg_xact_status(CAST('" + xid.toLatin1() + "' AS xid8))").constData());
  EXPECT_EQ(QByteArray(PQntuples(status) ? PQgetvalue(status, 0, 0) : ""), "committed");
  PQclear(status);
  PQfinish(other);

  // The next command: on the new primary, the save told not saved, and not there.
  EXPECT_EQ(db.select(QStringLiteral("SELECT Name FROM {FAILOVER} ORDER BY Counter")),
            (QVector<fvdb::Row>{{QStringLiteral("ONE")}, {QStringLiteral("TWO")}}));
  ASSERT_EQ(notices.size(), 1);
  EXPECT_TRUE(notices[0].contains(
      QStringLiteral("The changes that were being saved when it was lost were not saved.")))
      << notices[0].toStdString();
  EXPECT_TRUE(notices[0].contains(
      QStringLiteral("now works with the database server at localhost:%1.").arg(standby.Port())))
      << notices[0].toStdString();
  db.disconnect();
}

// --- the program ------------------------------------------------------------------------------

// The assembled program on the test's own servers: the primary alone, or with its standby.
class FailoverProgramTest : public ServerProgramTest {
 protected:
  virtual bool WithStandby() const = 0;

  void SetUp() override {
    const QString made = ca.Make();
    ASSERT_TRUE(made.isEmpty()) << made.toStdString();
    int p1 = 0, p2 = 0;
    ASSERT_TRUE(TwoPorts(p1, p2));
    QString error = primary.StartWithTls(ca, p1);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    if (WithStandby()) {
      error = standby.StartAsStandbyOf(primary, p2);
      ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    } else {
      // What was committed must still be there after an immediate stop: the test clusters'
      // script turns synchronous commits off for speed.
      for (const char* sql :
           {"ALTER SYSTEM SET synchronous_commit = on", "SELECT pg_reload_conf()"}) {
        error = RunOnCluster(primary.Admin(), QLatin1String(sql));
        ASSERT_TRUE(error.isEmpty()) << sql << ": " << error.toStdString();
      }
    }
    error = RunOnCluster(primary.Admin(), QStringLiteral("CREATE DATABASE ") + kDatabase);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    connection =
        WithStandby() ? ListedHosts({&primary, &standby}, ca) : ListedHosts({&primary}, ca);
    StartOnServer(connection);
    ASSERT_FALSE(HasFatalFailure());
    SelectPayer();
    ASSERT_FALSE(HasFatalFailure());
    fvMain->show();
    QApplication::setActiveWindow(fvMain);
    fvMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fvMain));
  }
  void TearDown() override {
    // A return still being edited on a connection that is gone: cancelled as the event loop
    // runs a command (its error box no longer looked at), so that the windows close.
    if (fvMain)
      for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList())
        if (auto* w = qobject_cast<fvform::TFormWindow*>(sub->widget());
            w && w->txForm && w->txForm->active() &&
            w->txForm->state() != fvdb::DatasetState::Browse)
          fvui::runGuarded([w] { w->txForm->cancel(); });
    apptest::AssembledProgramTest::TearDown();
    standby.Remove();
    primary.Remove();
  }

  // Every box the user saw since the script was cleared, as "<kind>: <text>".
  QStringList Boxes() const {
    QStringList out;
    for (const auto& p : script.prompts()) {
      if (p.type != fvui::PromptType::Message) continue;
      const char* kind = p.kind == MessageKind::Information    ? "information"
                         : p.kind == MessageKind::Error        ? "error"
                         : p.kind == MessageKind::Warning      ? "warning"
                         : p.kind == MessageKind::Confirmation ? "question"
                                                               : "box";
      out << QLatin1String(kind) + QStringLiteral(": ") + p.text;
    }
    return out;
  }
  // The user was told once, in a notice, that the connection was restored, and saw no other box.
  void ExpectOneRestoredNotice() const {
    const QStringList boxes = Boxes();
    EXPECT_EQ(boxes.size(), 1) << Joined(boxes);
    const QStringList notices = BoxTexts(script, MessageKind::Information);
    ASSERT_EQ(notices.size(), 1) << Joined(boxes);
    EXPECT_TRUE(notices.first().startsWith(kRestored)) << notices.first().toStdString();
    EXPECT_TRUE(BoxTexts(script, MessageKind::Error).isEmpty()) << Joined(boxes);
  }

  // The window's command by its menu item, under the guard of the program's own event loop as
  // a click on the item runs it (an error shows its one box there).
  void Command(const QString& menu, const QString& caption) {
    SCOPED_TRACE((menu + " > " + caption).toStdString());
    fvui::runGuarded([&] { Click(menu, caption); });
    QCoreApplication::processEvents();
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  }
  // A toolbar button of the form window, clicked.
  static void Button(int button) {
    QToolButton* b = fvMain->FormButton(button);
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled());
    b->click();
    QCoreApplication::processEvents();
  }
  // Types `text` over what the window's box holds, leaving the focus in it. The keys run under
  // the guard of the program's own event loop, which shows the one box for an error.
  static void TypeOver(fvform::TFormWindow* w, const char* box, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(w->Control(QLatin1String(box)));
    ASSERT_TRUE(edit) << box;
    for (int i = 0; i < 3 && QApplication::focusWidget() != edit; ++i) {
      edit->setFocus(Qt::MouseFocusReason);
      QCoreApplication::processEvents();
    }
    ASSERT_EQ(QApplication::focusWidget(), edit) << box;
    fvui::runGuarded([&] {
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(edit, Qt::Key_Delete);
      QTest::keyClicks(edit, text);
    });
  }
  // A return entered in the window: New, its boxes, Save.
  void EnterReturn(fvdb::Table& t, const QString& tin, const QString& name, const QString& rents) {
    Command("File", "New");
    ASSERT_EQ(t.state(), fvdb::DatasetState::Insert) << script.texts().join(" | ").toStdString();
    formtest::SetFields(t, {{"TINType", "SSN"},
                            {"TIN", tin},
                            {"Name1", name},
                            {"Street", "5 ELM ST"},
                            {"City", "SPRINGFIELD"},
                            {"State", "IL"},
                            {"Zip", "62704"},
                            {"Rents", rents}});
    Command("File", "Save");
    ASSERT_EQ(t.state(), fvdb::DatasetState::Browse) << script.texts().join(" | ").toStdString();
  }

  // The client's 1099-MISC returns as the server that takes writes has them, through a
  // connection of the test's own with the installation's string: "TIN NAME RENTS" in TIN order.
  QStringList ReturnsOnServer() const {
    QStringList out;
    try {
      fvdb::Database db;
      db.setEngine(fvdb::Engine::Server);
      db.setServer(connection);
      db.connect(false);
      for (const fvdb::Row& r :
           db.select(QStringLiteral("SELECT TIN, Name1, Rents FROM {T00AABC} ORDER BY TIN")))
        out << QStringLiteral("%1 %2 %3")
                   .arg(r.value(0).toString().trimmed(), r.value(1).toString().trimmed(),
                        QString::number(fvdb::currencyFromStored(r.value(2).toLongLong()), 'f', 2));
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the returns cannot be read: " << e.what();
    }
    return out;
  }
  // What another user meets on the server that takes writes: the database and the client's
  // 1099-MISC table in use by the program, and (when given) the return with this Counter under
  // the program's row lock.
  void ExpectProgramsLocksHeld(int editedCounter = 0) const {
    try {
      fvdb::Database other;
      other.setEngine(fvdb::Engine::Server);
      other.setServer(connection);
      other.setBusyTimeout(200);
      other.connect(false);
      for (const QString& what : {QString(), QStringLiteral("T00AABC")}) {
        const bool taken = other.tryLockExclusive(what);
        EXPECT_FALSE(taken) << "nothing holds the \"in use\" lock of "
                            << (what.isEmpty() ? "the database" : what.toStdString());
        if (taken) other.unlockExclusive(what);
      }
      if (editedCounter == 0) return;
      fvdb::Table t(other);
      t.setTableName(QStringLiteral("T00AABC"));
      t.setIndexName(QStringLiteral("IX_DEFAULT"));
      t.open();
      ASSERT_TRUE(t.findKey({editedCounter}));
      try {
        t.edit();
        ADD_FAILURE() << "another user could edit the return being edited";
        t.cancel();
      } catch (const fvdb::DbError& e) {
        EXPECT_EQ(e.code(), fvdb::ErrorCode::RecordLocked) << e.message().toStdString();
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << "another user cannot connect: " << e.what();
    }
  }

  TestCa ca;
  OwnCluster primary, standby;
  QString connection;
};

class ServerFailoverTest : public FailoverProgramTest {
 protected:
  bool WithStandby() const override { return true; }
};

class ServerRestartedTest : public FailoverProgramTest {
 protected:
  bool WithStandby() const override { return false; }
};

TEST_F(ServerFailoverTest, ASaveAfterTheStandbyWasPromotedGoesOnAfterOneNotice) {
  fvform::TFormWindow* w = OpenForm("1099-MISC");
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  script.clear();
  EnterReturn(t, "111223333", "ADAMS", "100.00");
  EnterReturn(t, "222334444", "BAKER", "200.00");
  EnterReturn(t, "333445555", "CLARK", "300.00");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Boxes().isEmpty()) << Joined(Boxes());
  // The user goes to BAKER's return and types a new amount, not saved yet.
  Button(TfvMain::fbFirst);
  for (int i = 0; i < 3 && t.fieldByName("Name1").asString().trimmed() != "BAKER"; ++i)
    Button(TfvMain::fbNext);
  ASSERT_EQ(t.fieldByName("Name1").asString().trimmed(), "BAKER");
  const int edited = t.fieldByName("Counter").asInteger();
  TypeOver(w, "edRents", "4321.09");
  ASSERT_EQ(t.state(), fvdb::DatasetState::Edit) << Joined(Boxes());
  ExpectProgramsLocksHeld(edited);

  // The primary goes; its standby, which has every commit, takes over.
  QString error = primary.StopNow();
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  error = standby.Promote();
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();

  // The save goes on, on the new primary, after one notice.
  script.clear();
  Command("File", "Save");
  EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
  ExpectOneRestoredNotice();
  // It names the server the program now works with.
  const QStringList notices = BoxTexts(script, MessageKind::Information);
  EXPECT_TRUE(!notices.isEmpty() &&
              notices.first().contains(
                  QStringLiteral("now works with the database server at localhost:%1.")
                      .arg(standby.Port())))
      << Joined(notices);
  // The program holds its locks there again.
  ExpectProgramsLocksHeld();
  // The next return is saved without a word.
  script.clear();
  EnterReturn(t, "444556666", "DAVIS", "400.00");
  EXPECT_TRUE(Boxes().isEmpty()) << Joined(Boxes());

  // Every return is on the new primary, with the amount typed before it took over.
  EXPECT_EQ(fvdb::Database::checkServer(connection, {}).port, QString::number(standby.Port()));
  EXPECT_EQ(Joined(ReturnsOnServer()),
            "111223333 ADAMS 100.00 | 222334444 BAKER 4321.09 | 333445555 CLARK 300.00 | "
            "444556666 DAVIS 400.00");
}

TEST_F(ServerRestartedTest, TheNextCommandAfterARestartGoesOnAfterOneNotice) {
  // Whole returns (the window checks the address when one is saved).
  std::vector<formtest::Values> returns;
  for (const auto& [tin, name, rents] : {std::tuple{"111223333", "ADAMS", "100.00"},
                                         std::tuple{"222334444", "BAKER", "200.00"},
                                         std::tuple{"333445555", "CLARK", "300.00"}})
    returns.push_back({{"TINType", "SSN"}, {"TIN", tin}, {"Name1", name}, {"Street", "5 ELM ST"},
                       {"City", "SPRINGFIELD"}, {"State", "IL"}, {"Zip", "62704"}, {"Rents", rents}});
  formtest::AddReturnsTo("T00A", returns);
  fvform::TFormWindow* w = OpenForm("1099-MISC");
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  Button(TfvMain::fbFirst);
  ASSERT_EQ(t.fieldByName("Name1").asString().trimmed(), "ADAMS");

  // The server restarts while the window is idle.
  QString error = primary.StopNow();
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  error = primary.StartAgain();
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();

  // The user moves to the next return, types a new amount and saves it.
  script.clear();
  Button(TfvMain::fbNext);
  EXPECT_EQ(t.fieldByName("Name1").asString().trimmed(), "BAKER");
  const int edited = t.fieldByName("Counter").asInteger();
  TypeOver(w, "edRents", "4321.09");
  EXPECT_EQ(t.state(), fvdb::DatasetState::Edit) << Joined(Boxes());
  ExpectProgramsLocksHeld(edited);
  Command("File", "Save");
  EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
  ExpectOneRestoredNotice();
  EXPECT_EQ(Joined(ReturnsOnServer()),
            "111223333 ADAMS 100.00 | 222334444 BAKER 4321.09 | 333445555 CLARK 300.00");
}

TEST_F(ServerRestartedTest, AnImportCutOffFailsKeepsNothingAndTheNextCommandGoesOn) {
  fvform::TFormWindow* w = OpenForm("1099-MISC");
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  // Enough returns that the import still writes, in its one transaction, when the server goes.
  constexpr int kImported = 6000;
  const QString file = dir.file("returns.txt");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(MiscLines(kImported, "ABC"));
  }
  script.clear();
  ScriptOpenFile(file);
  script.answerDialog(QDialog::Accepted, {}, "ASCImportDialog");
  script.answer(DialogResult::Yes, QStringLiteral("contains %1 record(s)").arg(kImported));
  script.answerDialog(QDialog::Accepted, {}, "TwoPass");
  // The server restarts while the import writes.
  {
    DuringImport restart(*w, [this] {
      const QString error = primary.StopNow();
      return error.isEmpty() ? primary.StartAgain() : error;
    });
    fvui::runGuarded([&] { Click("File", "ASCII Text File..."); });
    ASSERT_TRUE(restart.done()) << "the import ended before the server went: "
                                << script.texts().join(" | ").toStdString();
    ASSERT_TRUE(restart.error().isEmpty()) << restart.error().toStdString();
  }
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  // One error box, the engine's words for the lost connection; nothing of the import kept.
  const QStringList errors = BoxTexts(script, MessageKind::Error);
  EXPECT_EQ(Boxes().filter(QRegularExpression("^(information|warning|error|box):")).size(), 1)
      << Joined(Boxes());
  ASSERT_EQ(errors.size(), 1) << Joined(Boxes());
  EXPECT_TRUE(errors.first().startsWith(kLost)) << errors.first().toStdString();
  EXPECT_EQ(ReturnsOnServer().size(), 0) << "returns of the cut-off import kept";

  // The next command connects again and goes on.
  script.clear();
  EnterReturn(t, "111223333", "ADAMS", "100.00");
  ExpectOneRestoredNotice();
  ExpectProgramsLocksHeld();
  EXPECT_EQ(Joined(ReturnsOnServer()), "111223333 ADAMS 100.00");
}

}  // namespace server_failover_detail
}  // namespace enginetest
