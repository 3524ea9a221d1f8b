// Tests of several sessions on one database file: a second process (fv_db_child) holds a
// row lock, an "in use" lock, a write transaction or a read, and this process sees the
// engine errors the system handles; once the other side lets go (or is killed) the retry
// succeeds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include "platform/db/Database.h"
#include "platform/db/file/RowLocks.h"
#include "tests/common/TestDir.h"

using namespace fvdb;

namespace {

// Each test plays one session in this process against a second one in a child process, which
// carries out one command on the same database file and prints a one-line answer. The answer is
// read before the test goes on, so whatever the child holds is already in place when this side
// tries its own call. The fixture makes the shared file with two tables and one row, 'ann' with
// '{1}', which later checks read back. The last two tests need no database or child and drive the
// lock file class directly.
const char* kPassword = "XY5678XY5678";

TableDef usersDef() {
  TableDef d;
  d.add("UserID", FieldType::String, 32)
      .add("MyGuid", FieldType::String, 38)
      .index("IX_USERID", "UserID", IndexOption::CaseInsensitive);
  return d;
}

// The other session: started with one command, holds it until released or killed.
class Child {
 public:
  Child(const QString& file, const QStringList& command) {
    proc_.setProgram(QStringLiteral(FV_DB_CHILD));
    proc_.setArguments(QStringList{file, kPassword} + command);
    proc_.start();
    // A child that fails to start leaves the answer empty, so the test stops at its check for
    // READY instead of hanging.
    if (!proc_.waitForStarted(5000)) return;
    QElapsedTimer t;
    t.start();
    while (!proc_.canReadLine() && t.elapsed() < 10000) proc_.waitForReadyRead(100);
    answer_ = QString::fromUtf8(proc_.readLine()).trimmed();
  }
  // Tests rely on this at the end of a block: a child still holding its lock is killed there, and
  // the next child or lock attempt finds it gone.
  ~Child() {
    if (proc_.state() != QProcess::NotRunning) {
      proc_.kill();
      proc_.waitForFinished(5000);
    }
  }
  QString answer() const { return answer_; }
  // The newline and the closed input let the child finish in its own way. Waiting for its exit
  // matters, since callers try the lock right afterwards without a retry loop.
  void release() {
    proc_.write("\n");
    proc_.closeWriteChannel();
    proc_.waitForFinished(5000);
  }
  void kill() {  // SIGKILL: no clean-up of any kind
    proc_.kill();
    proc_.waitForFinished(5000);
  }
  int exitCode() const { return proc_.exitCode(); }

 private:
  QProcess proc_;
  QString answer_;
};

class DbSessions : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.file("shared.db");
    open(db);
    db.createTable("ActiveUsers", usersDef());
    db.createClientTable("T00A", "ABC", usersDef());
    db.execSql("INSERT INTO {ActiveUsers} (UserID, MyGuid) VALUES ('ann', '{1}')");
  }
  void open(Database& d) {
    d.setFileName(path);
    d.setPassword(kPassword);
    // Kept short because several tests run into a lock on purpose and wait out this time, in
    // milliseconds.
    d.setBusyTimeout(150);
    d.connect();
  }
  // Gives 0 when nothing is thrown; an exception other than DbError passes through and fails the
  // test.
  int errorCode(const std::function<void()>& f) {
    try {
      f();
    } catch (const DbError& e) {
      return e.code();
    }
    return 0;
  }
  // Members are destroyed in reverse order, so db goes before the directory that holds its file.
  fvtest::TestDir dir;
  QString path;
  Database db;
};

TEST_F(DbSessions, RowLockedByAnotherSessionUntilReleasedOrKilled) {
  for (bool kill : {false, true}) {
    Child child(path, {"row", "T00AABC", "7"});
    ASSERT_EQ(child.answer(), "READY");
    EXPECT_FALSE(db.tryLockRow("T00AABC", 7));
    EXPECT_FALSE(db.tryLockRow("t00aabc", 7));  // logical names ignore case
    EXPECT_TRUE(db.tryLockRow("T00AABC", 8));
    // A lock is told apart by table and row together. T00AXYZ is never created here, so a row lock
    // does not need the table to exist.
    EXPECT_TRUE(db.tryLockRow("T00AXYZ", 7));
    db.unlockRow("T00AABC", 8);
    db.unlockRow("T00AXYZ", 7);
    if (kill)
      child.kill();
    else
      child.release();
    EXPECT_TRUE(db.tryLockRow("T00AABC", 7)) << (kill ? "after kill" : "after release");
    // Given back so that the child of the second round can take row 7 again.
    db.unlockRow("T00AABC", 7);
  }
}

TEST_F(DbSessions, ChildIsRefusedARowThisSessionHolds) {
  ASSERT_TRUE(db.tryLockRow("ActiveUsers", 1));
  ASSERT_TRUE(db.tryLockRow("ActiveUsers", 1));  // counted
  // Two locks less one unlock still leaves one, so the child below is refused; the second unlock
  // frees the row.
  db.unlockRow("ActiveUsers", 1);
  {
    Child child(path, {"row", "ActiveUsers", "1"});
    EXPECT_EQ(child.answer(), "REFUSED");
  }
  db.unlockRow("ActiveUsers", 1);
  Child child(path, {"row", "ActiveUsers", "1"});
  EXPECT_EQ(child.answer(), "READY");
}

TEST_F(DbSessions, ClosingAnotherDescriptorKeepsTheLock) {
  ASSERT_TRUE(db.tryLockRow("Client", 42));
  // Another connection of this process opens and closes the lock file, and so does a
  // plain descriptor: with process-wide locks either would drop ours.
  {
    Database other;
    open(other);
    // The lock belongs to one connection, not to the process: a second Database in this process is
    // refused like a stranger.
    EXPECT_FALSE(other.tryLockRow("Client", 42));
    other.disconnect();
  }
  const int fd = ::open((path + ".lck").toLocal8Bit().constData(), O_RDWR);
  ASSERT_GE(fd, 0);
  ::close(fd);
  Database third;
  open(third);
  EXPECT_FALSE(third.tryLockRow("Client", 42));
  Child child(path, {"row", "Client", "42"});
  EXPECT_EQ(child.answer(), "REFUSED");
  db.disconnect();  // disconnecting releases every lock
  EXPECT_TRUE(third.tryLockRow("Client", 42));
}

TEST_F(DbSessions, ExclusiveUseFailsWhileAnotherSessionHasTheTableOpen) {
  {
    Child child(path, {"shared", "ActiveUsers"});
    ASSERT_EQ(child.answer(), "READY");
    EXPECT_FALSE(db.tryLockExclusive("ActiveUsers"));
    EXPECT_TRUE(db.tryLockShared("ActiveUsers"));
    EXPECT_TRUE(db.tryLockExclusive("Client"));
    db.unlockExclusive("Client");
    db.unlockShared("ActiveUsers");
    child.release();
  }
  // This session's own shared use does not stand in its way.
  ASSERT_TRUE(db.tryLockShared("ActiveUsers"));
  ASSERT_TRUE(db.tryLockExclusive("ActiveUsers"));
  {
    Child child(path, {"shared", "ActiveUsers"});
    EXPECT_EQ(child.answer(), "REFUSED");
  }
  db.unlockExclusive("ActiveUsers");  // back to shared: others may share again
  {
    Child child(path, {"shared", "ActiveUsers"});
    EXPECT_EQ(child.answer(), "READY");
  }
  {
    // The shared lock taken before the exclusive one is still held, and it alone keeps the child
    // out.
    Child child(path, {"exclusive", "ActiveUsers"});
    EXPECT_EQ(child.answer(), "REFUSED");
  }
  db.unlockShared("ActiveUsers");
  Child child(path, {"exclusive", "ActiveUsers"});
  EXPECT_EQ(child.answer(), "READY");
}

TEST_F(DbSessions, ExclusiveDatabaseNeedsEveryOtherSessionGone) {
  Child child(path, {"connect"});
  ASSERT_EQ(child.answer(), "READY");
  // An empty name stands for the whole database instead of one table.
  EXPECT_FALSE(db.tryLockExclusive(QString()));
  child.kill();
  ASSERT_TRUE(db.tryLockExclusive(QString()));
  Child late(path, {"connect"});
  EXPECT_TRUE(late.answer().startsWith("ERROR -13")) << late.answer().toStdString();
  db.unlockExclusive(QString());
}

TEST_F(DbSessions, WriteTransactionOfAnotherSessionLocksTheTable) {
  for (bool kill : {false, true}) {
    Child child(path, {"write", "UPDATE {ActiveUsers} SET MyGuid = '{child}'"});
    ASSERT_EQ(child.answer(), "READY");
    // The write lock is taken when the transaction starts, not at the first change, so a refused
    // start leaves no transaction open.
    EXPECT_EQ(errorCode([&] { db.startTransaction(); }), ErrorCode::TableLocked);
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(errorCode([&] { db.execSql("UPDATE {ActiveUsers} SET UserID = 'bob'"); }),
              ErrorCode::TableLocked);
    EXPECT_EQ(errorCode([&] { db.nextAutoInc("ActiveUsers"); }), ErrorCode::TableLocked);
    // Reading goes on while the other session only prepares its change.
    EXPECT_EQ(db.selectValue("SELECT MyGuid FROM {ActiveUsers}").toString(), "{1}");
    if (kill)
      child.kill();
    else
      child.release();
    // Retry.
    db.startTransaction();
    db.execSql("UPDATE {ActiveUsers} SET UserID = 'bob'");
    db.commit();
    // A released child commits, giving '{child}'; a killed one loses its change, so the value is
    // still '{1}'.
    EXPECT_EQ(db.selectValue("SELECT MyGuid FROM {ActiveUsers}").toString(),
              kill ? "{1}" : "{child}");
    // Puts back the value that the read in the next round expects.
    db.execSql("UPDATE {ActiveUsers} SET MyGuid = '{1}'");
  }
}

TEST_F(DbSessions, OpenReadOfAnotherSessionHoldsBackACommit) {
  Child child(path, {"read", "SELECT * FROM {ActiveUsers}"});
  ASSERT_EQ(child.answer(), "READY");
  db.startTransaction();
  db.execSql("UPDATE {ActiveUsers} SET UserID = 'carl'");
  // Starting and updating succeed beside an open read; only the commit has to wait for the reader
  // to finish.
  EXPECT_EQ(errorCode([&] { db.commit(); }), ErrorCode::TableLocked);
  EXPECT_TRUE(db.inTransaction());  // still open: Retry commits, Cancel rolls back
  child.release();
  // The same transaction commits without repeating the UPDATE, so the refused commit kept its
  // work.
  db.commit();
  EXPECT_FALSE(db.inTransaction());
  EXPECT_EQ(db.selectValue("SELECT UserID FROM {ActiveUsers}").toString(), "carl");
}

TEST(DbRowLocks, LockFileTakesThePermissionsOfTheDatabase) {
  fvtest::TestDir dir;
  const QString dbPath = dir.file("group.db");
  {
    QFile f(dbPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ::chmod(dbPath.toLocal8Bit().constData(), 0664);
  LockFile locks;
  ASSERT_TRUE(locks.open(dbPath + ".lck", dbPath));
  struct stat st = {};
  ASSERT_EQ(::stat((dbPath + ".lck").toLocal8Bit().constData(), &st), 0);
  // The mask drops the file type bits, so that only the permissions are compared: 0100664 & 0777
  // is 0664.
  EXPECT_EQ(st.st_mode & 0777, 0664u);
  LockFile again;  // an existing lock file opens as it is
  EXPECT_TRUE(again.open(dbPath + ".lck", dbPath));
  EXPECT_TRUE(locks.tryLockRow("T", 1));
  EXPECT_FALSE(again.tryLockRow("T", 1));
}

TEST(DbRowLocks, LockBytesAreSpreadAndNamesApartFromRows) {
  QSet<qint64> offsets;
  for (int rid = 1; rid <= 20000; ++rid) offsets.insert(LockFile::rowOffset("T00AABC", rid));
  for (int rid = 1; rid <= 20000; ++rid) offsets.insert(LockFile::rowOffset("T00AXYZ", rid));
  // Two tables of 20000 rows give 40000 offsets only if none coincide; a shared offset would let a
  // lock on one row block an unrelated one.
  EXPECT_EQ(offsets.size(), 40000);
  EXPECT_EQ(LockFile::rowOffset("Client", 5), LockFile::rowOffset("CLIENT", 5));
  const qint64 name = LockFile::nameOffset("Client");
  EXPECT_GT(name, 0);
  // Table name locks lie below the row locks, here checked against row 1 of the same table, so
  // locking a table's name does not collide with that row.
  EXPECT_LT(name, LockFile::rowOffset("Client", 1));
  EXPECT_LT(name, qint64(1) << 31);
}

}  // namespace
