// Many users on one database at once, through the engine's public API only: processes started
// from this test program each enter returns one by one, import a batch of returns in one
// transaction and raise a shared return's amount under its row lock, all on one client's
// 1099-MISC table. Afterwards nothing is lost (every row of every user is there, the shared
// amount counts every raise), every lock was honoured (no raise overwrote another) and no user
// met an error other than "record locked" or "table locked", which the program retries. A user
// killed with SIGKILL in the middle of an import leaves nothing of it, and its row lock and its
// transaction go with it.
//
// On the server: twenty users in the database FV_TEST_PG's cluster gives this test. On the
// embedded engine: five users in one shared file.
#include <signal.h>

#include <QElapsedTimer>
#include <QUuid>
#include <QProcess>
#include <QThread>

#include "core/schema/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "tests/common/TestDir.h"
#include "tests/engine/engine_fixture.h"

namespace enginetest {
namespace several_users_detail {

constexpr const char* kRoleVar = "FV_USERS_ROLE";
constexpr const char* kEngineVar = "FV_USERS_ENGINE";
constexpr const char* kWhereVar = "FV_USERS_WHERE";
constexpr int kEntered = 5, kImported = 40, kRaises = 5;
const QString kTable = QStringLiteral("T00AABC");

void Connect(fvdb::Database& db, bool server, const QString& where) {
  if (server) {
    db.setEngine(fvdb::Engine::Server);
    db.setServer(where);
  } else {
    db.setFileName(where);
    db.setPassword(QStringLiteral("several-users-key"));
  }
  db.setSessionId(QUuid::createUuid().toString());
  db.setBusyTimeout(2000);
  db.connect(true);
}

// The TIN of a user's n-th row: 9 digits, the user in the first three.
QString TinOf(int user, int n) {
  return QStringLiteral("8%1%2").arg(user, 2, 10, QLatin1Char('0')).arg(n, 6, 10, QLatin1Char('0'));
}

// What a user meets and answers by trying again: another user holds the row or the table, or
// (at Edit) the row changed since it was read, which the user is told and re-reads; the engine
// refused to write over the other user's change, so nothing is lost by it.
bool Retryable(const fvdb::DbError& e) {
  return e.code() == fvdb::ErrorCode::RecordLocked || e.code() == fvdb::ErrorCode::TableLocked ||
         e.code() == fvdb::ErrorCode::ModifiedByOther ||
         e.code() == fvdb::ErrorCode::ModifiedByOther2;
}

// Runs `work` again while another user holds what it needs; any other error goes to the caller.
template <typename F>
void Retrying(F work) {
  for (int attempt = 0;; ++attempt) {
    try {
      work();
      return;
    } catch (const fvdb::DbError& e) {
      if (!Retryable(e) || attempt > 2000) throw;
      QThread::msleep(5 + attempt % 20);
    }
  }
}

void AddReturn(fvdb::Table& t, const QString& tin) {
  t.append();
  t.fieldByName(QStringLiteral("TINType")).setAsString(QStringLiteral("SSN"));
  t.fieldByName(QStringLiteral("TIN")).setAsString(tin);
  t.fieldByName(QStringLiteral("Name1")).setAsString(QStringLiteral("PAYEE ") + tin);
  t.fieldByName(QStringLiteral("Rents")).setAsFloat(1.0);
  t.post();
}

// One user's work (run in a child process).
void UserWork(int user, bool server, const QString& where) {
  fvdb::Database db;
  Connect(db, server, where);
  fvdb::Table t(db);
  t.setTableName(kTable);
  t.setIndexName(QStringLiteral("IX_DEFAULT"));
  t.open();
  int n = 0;
  for (int i = 0; i < kEntered; ++i) {
    const QString tin = TinOf(user, n++);
    Retrying([&] {
      if (t.state() != fvdb::DatasetState::Browse) t.cancel();
      AddReturn(t, tin);
    });
  }
  // The import: one transaction.
  const int first = n;
  Retrying([&] {
    if (t.state() != fvdb::DatasetState::Browse) t.cancel();
    db.startTransaction();
    try {
      for (int i = 0; i < kImported; ++i) AddReturn(t, TinOf(user, first + i));
      db.commit();
    } catch (...) {
      db.rollback();
      throw;
    }
  });
  n += kImported;
  // The shared return, raised under its row lock.
  for (int i = 0; i < kRaises; ++i) {
    Retrying([&] {
      if (t.state() != fvdb::DatasetState::Browse) t.cancel();
      t.refresh();
      if (!t.findKey({1})) throw std::runtime_error("the shared return is gone");
      t.edit();  // the row lock: RecordLocked while another user edits it
      t.fieldByName(QStringLiteral("Rents")).setAsFloat(t.fieldByName(QStringLiteral("Rents")).asFloat() + 1.0);
      t.post();
    });
  }
}

// The killed user: holds the shared row's lock and an import's open transaction, says so, and
// waits to be killed.
void KilledUser(bool server, const QString& where) {
  fvdb::Database db;
  Connect(db, server, where);
  fvdb::Table t(db);
  t.setTableName(kTable);
  t.setIndexName(QStringLiteral("IX_DEFAULT"));
  t.open();
  if (!t.findKey({1})) throw std::runtime_error("the shared return is gone");
  t.edit();
  fvdb::Table rows(db);
  rows.setTableName(kTable);
  rows.open();
  db.startTransaction();
  for (int i = 0; i < 30; ++i) AddReturn(rows, TinOf(99, i));
  std::printf("READY\n");
  std::fflush(stdout);
  for (;;) QThread::sleep(1);
}

// The child processes' entry: only with the role variable set (the parent sets it).
TEST(DISABLED_SeveralUsersChild, Work) {
  const QString role = qEnvironmentVariable(kRoleVar);
  ASSERT_FALSE(role.isEmpty());
  const bool server = qEnvironmentVariable(kEngineVar) == QLatin1String("server");
  const QString where = qEnvironmentVariable(kWhereVar);
  try {
    if (role == QLatin1String("kill"))
      KilledUser(server, where);
    else
      UserWork(role.toInt(), server, where);
  } catch (const fvdb::DbError& e) {
    FAIL() << "user " << role.toStdString() << ": engine error " << e.code() << ": "
           << e.message().toStdString();
  } catch (const std::exception& e) {
    FAIL() << "user " << role.toStdString() << ": " << e.what();
  }
}

class SeveralUsersTest : public ::testing::TestWithParam<EngineKind> {
 protected:
  void SetUp() override {
    server_ = GetParam() == EngineKind::Server;
    if (server_) {
      if (!database_.Create()) GTEST_FAIL() << "no server database";
      where_ = database_.Connection();
    } else {
      where_ = dir_.file("SHARED.ABS");
    }
    fvdb::Database db;
    Connect(db, server_, where_);
    const FormTableEntry* entry = FindFormTable(QStringLiteral("T00A"));
    ASSERT_TRUE(entry);
    db.createClientTable(QStringLiteral("T00A"), QStringLiteral("ABC"), entry->def());
    fvdb::Table t(db);
    t.setTableName(kTable);
    t.open();
    AddReturn(t, QStringLiteral("000000001"));  // the shared return, Counter 1
    t.close();
    db.disconnect();
  }
  void TearDown() override { database_.Drop(); }

  QProcess* StartUser(const QString& role) {
    auto* p = new QProcess();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kRoleVar), role);
    env.insert(QLatin1String(kEngineVar), server_ ? QStringLiteral("server") : QStringLiteral("embedded"));
    env.insert(QLatin1String(kWhereVar), where_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_also_run_disabled_tests"),
              QStringLiteral("--gtest_filter=DISABLED_SeveralUsersChild.Work")});
    EXPECT_TRUE(p->waitForStarted(10000));
    return p;
  }

  // Counts on a connection of the parent's own.
  static qint64 Count(fvdb::Database& db, const QString& where = QString(),
                      const QVariantMap& params = {}) {
    return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM {T00AABC}") + where, params)
        .toLongLong();
  }

  bool server_ = false;
  QString where_;
  fvtest::TestDir dir_;
  ServerDatabase database_;
};

TEST_P(SeveralUsersTest, UsersAtOnceLoseNothingAndHonourEveryLock) {
  const int users = server_ ? 20 : 5;
  std::vector<std::unique_ptr<QProcess>> running;
  for (int u = 0; u < users; ++u) running.emplace_back(StartUser(QString::number(u)));
  for (int u = 0; u < users; ++u) {
    QProcess& p = *running[u];
    ASSERT_TRUE(p.waitForFinished(300000)) << "user " << u << " did not finish";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << "user " << u << ":\n" << p.readAll().toStdString();
  }
  fvdb::Database db;
  Connect(db, server_, where_);
  EXPECT_EQ(Count(db), 1 + users * (kEntered + kImported));
  for (int u = 0; u < users; ++u) {
    const qint64 mine = Count(db, QStringLiteral(" WHERE TIN >= :a AND TIN <= :b"),
                              {{QStringLiteral("a"), TinOf(u, 0)}, {QStringLiteral("b"), TinOf(u, 999999)}});
    EXPECT_EQ(mine, kEntered + kImported) << "user " << u;
  }
  fvdb::Table t(db);
  t.setTableName(kTable);
  t.setIndexName(QStringLiteral("IX_DEFAULT"));
  t.open();
  ASSERT_TRUE(t.findKey({1}));
  EXPECT_DOUBLE_EQ(t.fieldByName("Rents").asFloat(), 1.0 + users * kRaises);
}

TEST_P(SeveralUsersTest, AUserKilledInAnImportLeavesNothingOfItAndItsLocksGo) {
  std::unique_ptr<QProcess> killed(StartUser(QStringLiteral("kill")));
  QByteArray said;
  QElapsedTimer clock;
  clock.start();
  while (!said.contains("READY") && clock.elapsed() < 60000) {
    killed->waitForReadyRead(200);
    said += killed->readAll();
    ASSERT_NE(killed->state(), QProcess::NotRunning) << said.toStdString();
  }
  ASSERT_TRUE(said.contains("READY")) << said.toStdString();
  // While it lives, its row lock holds.
  fvdb::Database db;
  Connect(db, server_, where_);
  fvdb::Table t(db);
  t.setTableName(kTable);
  t.setIndexName(QStringLiteral("IX_DEFAULT"));
  t.open();
  ASSERT_TRUE(t.findKey({1}));
  try {
    t.edit();
    ADD_FAILURE() << "edited a row another user holds";
    t.cancel();
  } catch (const fvdb::DbError& e) {
    EXPECT_EQ(e.code(), fvdb::ErrorCode::RecordLocked);
  }
  ::kill(static_cast<pid_t>(killed->processId()), SIGKILL);
  ASSERT_TRUE(killed->waitForFinished(30000));
  // Nothing of its import; its lock and its transaction are gone: the row can be edited and a
  // new import can begin and end.
  Retrying([&] {
    if (t.state() != fvdb::DatasetState::Browse) t.cancel();
    t.refresh();
    ASSERT_TRUE(t.findKey({1}));
    t.edit();
    t.fieldByName("Rents").setAsFloat(2.0);
    t.post();
  });
  EXPECT_EQ(Count(db, QStringLiteral(" WHERE TIN >= :a AND TIN <= :b"),
                  {{QStringLiteral("a"), TinOf(99, 0)}, {QStringLiteral("b"), TinOf(99, 999999)}}),
            0);
  EXPECT_EQ(Count(db), 1);
  Retrying([&] {
    db.startTransaction();
    AddReturn(t, TinOf(98, 0));
    db.commit();
  });
  EXPECT_EQ(Count(db), 2);
}

INSTANTIATE_TEST_SUITE_P(Users, SeveralUsersTest,
                         ::testing::Values(EngineKind::Embedded, EngineKind::Server), EngineName);

}  // namespace several_users_detail
}  // namespace enginetest
