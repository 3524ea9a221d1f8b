// Benchmark of the statement compiler (run by hand, never by the tests): the time to compile
// statements of the shapes the engine prepares (a table's cursor, a key's next page, an
// application statement, a row's insert) for the file and for the server. One line a shape:
//   <shape>: file=<us> us server=<us> us (per statement)
//
//   portable_bench [rounds]   (default 200000)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "platform/db/sql/Portable.h"

using namespace fvdb;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 200000;
  const QHash<QString, QString> known{{QStringLiteral("name1"), QStringLiteral("Name1")},
                                      {QStringLiteral("counter"), QStringLiteral("Counter")}};
  const struct {
    const char* shape;
    const char* sql;
  } shapes[] = {
      {"short select", R"(SELECT "_rid", "Name1" FROM "_fvp_T00A" WHERE "_rid" = ?)"},
      {"cursor",
       R"(SELECT "_rid", "Counter", "Name1", "TIN", "Void" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE, "_rid" LIMIT ?)"},
      {"next page",
       R"(SELECT "_rid", "Counter", "Name1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "_rid") > (?, ?) ORDER BY "Name1" COLLATE NOCASE, "_rid" LIMIT ?)"},
      {"application", R"(DELETE FROM "_fvp_T00A" WHERE "_part" = :__p0 AND ( Name1 = :n))"},
      {"insert",
       R"(INSERT INTO "_fvp_T00A" ("_part", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?))"},
  };
  for (const auto& s : shapes) {
    const QString sql = QString::fromUtf8(s.sql);
    QElapsedTimer t;
    t.start();
    qsizetype sink = 0;
    for (int i = 0; i < rounds; ++i) sink += portable::compileForFile(sql).text.size();
    const double file = double(t.nsecsElapsed()) / 1000.0 / rounds;
    t.restart();
    for (int i = 0; i < rounds; ++i) sink += portable::compileForServer(sql, known).text.size();
    const double server = double(t.nsecsElapsed()) / 1000.0 / rounds;
    std::printf("%s: file=%.2f us server=%.2f us (%d chars)%s\n", s.shape, file, server,
                int(sql.size()), sink < 0 ? "!" : "");
  }
  return 0;
}
