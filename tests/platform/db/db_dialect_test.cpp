// Tests of the statement language's one walk and the engines' dialects: a form one engine has of
// its own is the drivers' alone (an application's statement using one is refused alike on every
// engine, a driver's is taken where its engine has it), and the walk writes through whatever
// dialect it is given, so a third engine is one more subclass.
#include <gtest/gtest.h>

#include <QString>

#include "platform/db/Database.h"
#include "platform/db/file/FileDialect.h"
#include "platform/db/server/ServerDialect.h"
#include "platform/db/sql/Dialect.h"
#include "platform/db/sql/Syntax.h"

namespace dialect_test {

using fvdb::DbError;
using fvdb::portable::Dialect;
namespace syntax = fvdb::portable::syntax;

// The statement written for the dialect, or the refusal's message prefixed "refused: ".
QString written(const char* sql, syntax::Origin origin, const Dialect& dialect) {
  try {
    syntax::Tree tree;
    syntax::parse(QString::fromUtf8(sql), &tree, origin);
    return syntax::write(tree, dialect);
  } catch (const DbError& e) {
    return QStringLiteral("refused: ") + e.message();
  }
}

bool refused(const QString& text) { return text.startsWith(QLatin1String("refused: ")); }

struct OwnCase {
  const char* sql;
  bool file, server;  // whether the engine takes it in a driver's statement
};

const OwnCase kOwnForms[] = {
    {"PRAGMA data_version", true, false},
    {"INSERT INTO t (a) VALUES (?) RETURNING _rid", false, true},
    {"SELECT CAST(? AS regclass)", false, true},
    {"SELECT CAST(CAST(? AS regclass) AS oid)", false, true},
    {"SELECT nextval(?)", false, true},
    {"SELECT setval(?, 5, TRUE)", false, true},
    {"SELECT pg_advisory_unlock(1, 2)", false, true},
    {"SELECT a FROM t WHERE pg_try_advisory_lock(a)", false, true},
    {"SELECT CAST(pg_backend_pid() AS TEXT)", false, true},
    {"SELECT count(*) FROM t WHERE a = current_setting('x')", false, true},
};

TEST(DialectTest, AnEngineOwnFormIsTheDriversAloneAndRefusedAlikeInTheApplications) {
  const Dialect& file = fvdb::file::fileDialect();
  const Dialect& server = fvdb::server::serverDialect();
  for (const OwnCase& c : kOwnForms) {
    SCOPED_TRACE(c.sql);
    const QString appFile = written(c.sql, syntax::Origin::Application, file);
    const QString appServer = written(c.sql, syntax::Origin::Application, server);
    EXPECT_TRUE(refused(appFile)) << appFile.toStdString();
    EXPECT_EQ(appFile.toStdString(), appServer.toStdString());
    // The refusal names the statement, unless the application may not run its kind at all.
    const bool kindRefused =
        appFile.contains(QLatin1String("Only SELECT, INSERT, UPDATE and DELETE"));
    EXPECT_TRUE(kindRefused || appFile.contains(QString::fromUtf8(c.sql))) << appFile.toStdString();

    const QString drvFile = written(c.sql, syntax::Origin::Driver, file);
    const QString drvServer = written(c.sql, syntax::Origin::Driver, server);
    EXPECT_EQ(refused(drvFile), !c.file) << drvFile.toStdString();
    EXPECT_EQ(refused(drvServer), !c.server) << drvServer.toStdString();
  }
}

TEST(DialectTest, TheApplicationsPortableStatementsAreWrittenAsTheDriversAre) {
  // The origin changes nothing for a statement of the portable form (an application's ? are
  // its own numbered parameters, so the statements name theirs).
  const char* const statements[] = {
      "SELECT a, count(*) FROM t WHERE b COLLATE NOCASE = :b AND c IS TRUE GROUP BY a",
      "UPDATE t SET a = a / 2 WHERE b LIKE 'x%' AND d NOT IN (1, 2)",
      "SELECT a FROM t ORDER BY a DESC NULLS FIRST, b COLLATE NOCASE LIMIT -1",
  };
  for (const Dialect* d : {static_cast<const Dialect*>(&fvdb::file::fileDialect()),
                           static_cast<const Dialect*>(&fvdb::server::serverDialect())}) {
    for (const char* sql : statements) {
      SCOPED_TRACE(sql);
      const QString app = written(sql, syntax::Origin::Application, *d);
      EXPECT_FALSE(refused(app)) << app.toStdString();
      EXPECT_EQ(app.toStdString(), written(sql, syntax::Origin::Driver, *d).toStdString());
    }
  }
}

// A third engine: its parameters are written @pN and its names in brackets; it has no forms of
// its own. Everything else is the portable form as written.
class BracketDialect final : public Dialect {
 public:
  char traceMark() const override { return 'B'; }
  void name(fvdb::portable::Writer& w, QStringView s, bool) const override {
    w.put('[');
    w.put(s);
    w.put(']');
  }
  void parameter(fvdb::portable::Writer& w, const syntax::Node& p) const override {
    w.put("@p");
    w.number(p.num);
  }
};

TEST(DialectTest, AThirdEngineIsOneDialectAndTheWalkKeepsItsRefusals) {
  const BracketDialect third;
  struct Case {
    const char* sql;
    const char* text;  // nullptr: refused, with the file's and the server's reason
  };
  const Case cases[] = {
      {"SELECT a, b FROM t WHERE a = ? AND b = :x AND c = ?",
       "SELECT [a], [b] FROM [t] WHERE [a] = @p1 AND [b] = @p2 AND [c] = @p3"},
      {"SELECT \"Odd Name\" FROM t ORDER BY a COLLATE NOCASE DESC",
       "SELECT [Odd Name] FROM [t] ORDER BY [a] COLLATE NOCASE DESC"},
      {"SELECT a FROM t WHERE b IS NOT FALSE AND c = TRUE",
       "SELECT [a] FROM [t] WHERE [b] IS NOT FALSE AND [c] = TRUE"},
      {"SELECT DISTINCT a COLLATE NOCASE FROM t", nullptr},
      {"SELECT sum(a) / 2 FROM t", nullptr},
      {"SELECT CAST(avg(a) AS TEXT) FROM t", nullptr},
      {"SELECT nextval(?)", nullptr},
      {"PRAGMA data_version", nullptr},
      {"SELECT a FROM t ORDER BY 1 NULLS LAST", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    const QString got = written(c.sql, syntax::Origin::Driver, third);
    if (c.text) {
      EXPECT_EQ(got.toStdString(), c.text);
      continue;
    }
    EXPECT_TRUE(refused(got)) << got.toStdString();
    // A form of the portable language's own is refused for the same reason everywhere.
    const QString onFile = written(c.sql, syntax::Origin::Application, fvdb::file::fileDialect());
    const QString onServer =
        written(c.sql, syntax::Origin::Application, fvdb::server::serverDialect());
    EXPECT_EQ(written(c.sql, syntax::Origin::Application, third).toStdString(),
              onFile.toStdString());
    EXPECT_EQ(onFile.toStdString(), onServer.toStdString());
  }
}

}  // namespace dialect_test
