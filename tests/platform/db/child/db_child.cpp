// Second session for the multi-session tests: connects to a database, takes one lock or
// opens one transaction, prints "READY" (or "REFUSED"), then holds it until a line arrives
// on standard input (or until it is killed), releases it and exits.
//   fv_db_child <file> <password> <command> [argument] [argument]
// (<file> "server:<connection string>" connects to the database server instead.)
//   commands: row <table> <rid> | shared <name> | exclusive <name> | write <sql>
//             | read <sql> | connect
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/db/Database.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: fv_db_child <file> <password> <command> [args]\n");
    return 2;
  }
  const QString command = QString::fromLocal8Bit(argv[3]);
  const QString a = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
  const QString b = argc > 5 ? QString::fromLocal8Bit(argv[5]) : QString();
  try {
    fvdb::Database db;
    const QString where = QString::fromLocal8Bit(argv[1]);
    if (where.startsWith(QLatin1String("server:"))) {
      db.setEngine(fvdb::Engine::Server);
      db.setServer(where.mid(7));
    }
    db.setFileName(where);
    db.setPassword(QString::fromLocal8Bit(argv[2]));
    db.setBusyTimeout(2000);
    db.connect(false);
    bool ok = true;
    fvdb::Statement reading;
    if (command == QLatin1String("row")) {
      ok = db.tryLockRow(a, b.toLongLong());
    } else if (command == QLatin1String("shared")) {
      ok = db.tryLockShared(a);
    } else if (command == QLatin1String("exclusive")) {
      ok = db.tryLockExclusive(a);
    } else if (command == QLatin1String("write")) {
      db.startTransaction();
      db.execSql(a);
    } else if (command == QLatin1String("read")) {
      reading = db.prepare(a);
      ok = reading.step();  // the read lock stays while the statement is not reset
    } else if (command != QLatin1String("connect")) {
      std::fprintf(stderr, "unknown command\n");
      return 2;
    }
    std::printf("%s\n", ok ? "READY" : "REFUSED");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    if (command == QLatin1String("write")) db.commit();
    return 0;
  } catch (const fvdb::DbError& e) {
    std::printf("ERROR %d %s\n", e.code(), e.what());
    std::fflush(stdout);
    return 1;
  }
}
