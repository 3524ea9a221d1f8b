// Tests of the engine's portable statement language: the texts each engine is given for the
// statements the program writes, the statements refused on both engines alike, and the same
// statements run on a file and on a server database (of another locale than "C") over the same
// rows, whose answers must agree.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVariant>
#include <cmath>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/sql/Portable.h"
#include "tests/platform/db/db_engines.h"
#include "tests/platform/db/db_portable_corpus.h"

namespace portable_test {

using fvdb::DbError;
namespace ErrorCode = fvdb::ErrorCode;
using fvdb::portable::compileForFile;
using fvdb::portable::compileForServer;

// Maps each name's lower-case form to the spelling the server must quote, which is how
// compileForServer turns an unquoted name1 into "Name1" when the list holds Name1. The names are
// split at the commas without trimming, so a list is written with no blanks. Of two names that
// differ only by case the later one stays.
QHash<QString, QString> knownOf(const char* names) {
  QHash<QString, QString> k;
  for (const QString& n : QString::fromUtf8(names).split(u',', Qt::SkipEmptyParts))
    k.insert(n.toLower(), n);
  return k;
}

// --- the texts given to each engine

struct TextCase {
  // The statement as the program would write it. Both compilers get this same text, so one entry
  // pins both translations.
  const char* sql;
  const char* known;   // the names the server quotes as spelled
  // Null where the file's compiler has to throw, as for nextval or RETURNING. Otherwise it is
  // compared character for character, blanks and brackets included.
  const char* file;    // the file's text
  const char* server;  // the server's text
  // One entry for each parameter number, left blank for a ? and for a number that is skipped. With
  // ?, :x, ?5, ? and :x again the numbers run to 6 and only 2 has a name, so the six entries join
  // to ",x,,,,". A single ? joins to the same text as no parameter at all; the $1 in the server's
  // text tells the two apart.
  const char* names;   // the server's parameter names, joined by ','
};

// Two rewrites for the file rest on how NULL behaves. "x IS NOT FALSE" becomes CASE WHEN NOT x
// THEN 0 ELSE 1 END: for a null x, NOT x is null too, so the ELSE branch gives 1, as IS NOT FALSE
// would. "First NULLS LAST" becomes the two keys First IS NULL, First: the first key is 0 for a
// value and 1 for a null, which puts the nulls at the end. DESC on that key puts them in front.
const TextCase kTexts[] = {
    // a table's cursor: case-insensitive key, nulls lowest on the server as on the file
    {R"(SELECT "_rid", "Name" FROM "_fvp_AB12" WHERE "_part" = ? ORDER BY "Name" COLLATE NOCASE, "_rid" LIMIT ?)",
     "",
     R"(SELECT "_rid", "Name" FROM "_fvp_AB12" WHERE "_part" = ?1 ORDER BY "Name" COLLATE NOCASE, "_rid" LIMIT ?2)",
     R"(SELECT "_rid", "Name" FROM "_fvp_AB12" WHERE "_part" = $1 ORDER BY pg_catalog.lower(("Name") COLLATE "C") NULLS FIRST, "_rid" NULLS FIRST LIMIT $2)",
     ","},
    // the next page of a cursor going down, as the table writes it for the server
    {R"(SELECT "_rid" FROM "T" WHERE "N" COLLATE NOCASE <= ? AND (("N" COLLATE NOCASE, "_rid") < (lower(?), ?)) IS NOT FALSE ORDER BY "N" COLLATE NOCASE DESC NULLS LAST)",
     "",
     R"(SELECT "_rid" FROM "T" WHERE "N" COLLATE NOCASE <= ?1 AND CASE WHEN NOT ("N" COLLATE NOCASE, "_rid") < (lower(?2), ?3) THEN 0 ELSE 1 END ORDER BY "N" COLLATE NOCASE DESC)",
     R"(SELECT "_rid" FROM "T" WHERE pg_catalog.lower(("N") COLLATE "C") <= pg_catalog.lower(($1) COLLATE "C") AND ((pg_catalog.lower(("N") COLLATE "C"), "_rid") < (pg_catalog.lower(($2) COLLATE "C"), $3)) IS NOT FALSE ORDER BY pg_catalog.lower(("N") COLLATE "C") DESC NULLS LAST)",
     ",,"},
    // the catalogue, by a name without regard to case
    {"SELECT seq FROM _fv_catalog WHERE lower(name) = lower(?)", "",
     "SELECT seq FROM _fv_catalog WHERE lower(name) = lower(?1)",
     R"(SELECT seq FROM _fv_catalog WHERE pg_catalog.lower((name) COLLATE "C") = pg_catalog.lower(($1) COLLATE "C"))",
     ""},
    // an application statement: client partition, named values, a column spelled as defined
    {R"(DELETE FROM "_fvp_T00A" WHERE "_part" = :__p0 AND ( name1 = :n))", "Name1",
     R"(DELETE FROM "_fvp_T00A" WHERE "_part" = :__p0 AND name1 = :n)",
     R"(DELETE FROM "_fvp_T00A" WHERE "_part" = $1 AND "Name1" = $2)", "__p0,n"},
    {R"(INSERT INTO "_fvp_T00A" ("_part", Counter, Name1, Void) VALUES (:__p0, :c, :n, 0))",
     "Counter,Name1,Void",
     R"(INSERT INTO "_fvp_T00A" ("_part", Counter, Name1, Void) VALUES (:__p0, :c, :n, 0))",
     R"(INSERT INTO "_fvp_T00A" ("_part", "Counter", "Name1", "Void") VALUES ($1, $2, $3, 0))",
     "__p0,c,n"},
    {R"(INSERT INTO "States" ("Id", "Name") VALUES (?, ?) RETURNING "_rid")", "", nullptr,
     R"(INSERT INTO "States" ("Id", "Name") VALUES ($1, $2) RETURNING "_rid")", ","},
    // parameters numbered as the file numbers them: ?, ?N and :name (one number a name)
    {"SELECT a FROM t WHERE a = ? AND b = :x AND c = ?5 AND d = ? AND e = :x", "",
     "SELECT a FROM t WHERE a = ?1 AND b = :x AND c = ?5 AND d = ?6 AND e = :x",
     "SELECT a FROM t WHERE a = $1 AND b = $2 AND c = $5 AND d = $6 AND e = $2", ",x,,,,"},
    // Booleans standing alone, qualified or not; truth values where a value is read
    {"SELECT a = b, t.Flag FROM t WHERE t.Flag AND NOT Void OR (Flag)", "Flag,Void",
     "SELECT a = b, t.Flag FROM t WHERE t.Flag AND NOT Void OR Flag",
     R"(SELECT CAST(a = b AS INTEGER), t."Flag" FROM t WHERE (t."Flag" <> 0) AND NOT ("Void" <> 0) OR ("Flag" <> 0))",
     ""},
    {"SELECT a FROM t WHERE Flag IS TRUE AND Void IS NOT FALSE AND (a AND b) IS FALSE", "Flag,Void",
     "SELECT a FROM t WHERE CASE WHEN Flag THEN 1 ELSE 0 END AND CASE WHEN NOT Void THEN 0 ELSE 1 "
     "END AND CASE WHEN NOT (a AND b) THEN 1 ELSE 0 END",
     R"(SELECT a FROM t WHERE ("Flag" <> 0) IS TRUE AND ("Void" <> 0) IS NOT FALSE AND ((a <> 0) AND (b <> 0)) IS FALSE)",
     ""},
    // null-safe comparisons with a value
    {"SELECT a FROM t WHERE a IS ? AND b IS NOT ?", "",
     "SELECT a FROM t WHERE a IS ?1 AND b IS NOT ?2",
     "SELECT a FROM t WHERE a IS NOT DISTINCT FROM $1 AND b IS DISTINCT FROM $2", ","},
    // LIKE without regard to ASCII case, and no escape character unless one is given
    {"SELECT a FROM t WHERE Name LIKE ? AND b NOT LIKE 'x!%' ESCAPE '!'", "Name",
     "SELECT a FROM t WHERE Name LIKE ?1 AND b NOT LIKE 'x!%' ESCAPE '!'",
     R"(SELECT a FROM t WHERE pg_catalog.lower(CAST("Name" AS TEXT) COLLATE "C") LIKE pg_catalog.lower(CAST($1 AS TEXT) COLLATE "C") ESCAPE '' AND pg_catalog.lower(CAST(b AS TEXT) COLLATE "C") NOT LIKE pg_catalog.lower(CAST('x!%' AS TEXT) COLLATE "C") ESCAPE pg_catalog.lower(CAST('!' AS TEXT) COLLATE "C"))",
     ""},
    // CAST: the server's wide types; a whole number drops the fraction as on the file
    // (AS TEXT only of a value written alike on both: a text, a whole number)
    {"SELECT CAST(a AS INTEGER), CAST(3 AS INTEGER), CAST(b AS REAL), CAST(lower(c) AS TEXT), "
     "CAST(d AS BLOB), CAST(CAST(e AS INTEGER) AS TEXT) FROM t",
     "",
     "SELECT CAST(a AS INTEGER), CAST(3 AS INTEGER), CAST(b AS REAL), CAST(lower(c) AS TEXT), "
     "CAST(d AS BLOB), CAST(CAST(e AS INTEGER) AS TEXT) FROM t",
     "SELECT CAST(pg_catalog.trunc(CAST(a AS NUMERIC)) AS BIGINT), CAST(3 AS BIGINT), CAST(b AS "
     "DOUBLE PRECISION), CAST(pg_catalog.lower((c) COLLATE \"C\") AS TEXT), CAST(d AS BYTEA), "
     "CAST(CAST(pg_catalog.trunc(CAST(e AS NUMERIC)) AS BIGINT) AS TEXT) FROM t",
     ""},
    // comments are dropped: a ? in one is no parameter, a -- ends at its line
    {"SELECT a -- the first ?\nFROM t /* ? */ WHERE b = ?", "", "SELECT a FROM t WHERE b = ?1",
     "SELECT a FROM t WHERE b = $1", ""},
    // [name] and `name` are quoted names
    {"SELECT [a b], `c` FROM [t]", "", R"(SELECT "a b", "c" FROM "t")",
     R"(SELECT "a b", "c" FROM "t")", ""},
    // NULLS FIRST/LAST beside a column named First; the file (before NULLS) takes a key
    {"SELECT First FROM t ORDER BY First NULLS LAST, Last DESC NULLS FIRST, First", "First",
     "SELECT First FROM t ORDER BY First IS NULL, First, Last IS NULL DESC, Last DESC, First",
     R"(SELECT "First" FROM t ORDER BY "First" NULLS LAST, Last DESC NULLS FIRST, "First" NULLS FIRST)",
     ""},
    // COLLATE NOCASE in IN and BETWEEN: every value folded
    {"SELECT a FROM t WHERE a COLLATE NOCASE IN ('X', ?) AND b COLLATE NOCASE NOT BETWEEN ? AND "
     "'m'",
     "",
     "SELECT a FROM t WHERE a COLLATE NOCASE IN ('X', ?1) AND b COLLATE NOCASE NOT BETWEEN ?2 AND "
     "'m'",
     R"(SELECT a FROM t WHERE pg_catalog.lower((a) COLLATE "C") IN (pg_catalog.lower(('X') COLLATE "C"), pg_catalog.lower(($1) COLLATE "C")) AND pg_catalog.lower((b) COLLATE "C") NOT BETWEEN pg_catalog.lower(($2) COLLATE "C") AND pg_catalog.lower(('m') COLLATE "C"))",
     ","},
    {"SELECT count(DISTINCT a COLLATE NOCASE), count(*) FROM t", "",
     "SELECT count(DISTINCT a COLLATE NOCASE), count(*) FROM t",
     R"(SELECT pg_catalog.count(DISTINCT pg_catalog.lower((a) COLLATE "C")), pg_catalog.count(*) FROM t)",
     ""},
    // operators whose places differ between the engines are bracketed
    {"SELECT 'a' || b + 1, a - (b - c), a - b - c, -(-a), a & b | c FROM t", "",
     "SELECT ('a' || b) + 1, a - (b - c), a - b - c, -(-a), (a & b) | c FROM t",
     "SELECT ('a' || b) + 1, a - (b - c), a - b - c, -(-a), (a & b) | c FROM t", ""},
    // a division by zero answers NULL on the file
    {"SELECT a / b, a % (b + 1) FROM t", "", "SELECT a / b, a % (b + 1) FROM t",
     "SELECT a / NULLIF(b, 0), a % NULLIF(b + 1, 0) FROM t", ""},
    // functions the server spells or computes otherwise
    {"SELECT ifnull(a, 0), round(a, 2), total(a), avg(a), group_concat(a, ';'), upper(b), instr(b, "
     "'x'), trim(b) FROM t",
     "",
     "SELECT ifnull(a, 0), round(a, 2), total(a), avg(a), group_concat(a, ';'), upper(b), instr(b, "
     "'x'), trim(b) FROM t",
     R"(SELECT COALESCE(a, 0), CAST(pg_catalog.round(CAST(a AS NUMERIC), CAST(2 AS INTEGER)) AS DOUBLE PRECISION), COALESCE(CAST(pg_catalog.sum(a) AS DOUBLE PRECISION), 0.0), CAST(pg_catalog.avg(a) AS DOUBLE PRECISION), pg_catalog.string_agg(CAST(a AS TEXT), CAST(';' AS TEXT)), pg_catalog.upper((b) COLLATE "C"), pg_catalog.strpos(b, 'x'), pg_catalog.btrim(b) FROM t)",
     ""},
    // LIMIT offset, count; bytes; a subquery the server names
    {"SELECT a FROM (SELECT a FROM t) WHERE a = X'0aFF' LIMIT 5, ?", "",
     "SELECT a FROM (SELECT a FROM t) WHERE a = X'0aFF' LIMIT ?1 OFFSET 5",
     R"(SELECT a FROM (SELECT a FROM t) AS "_fvs1" WHERE a = pg_catalog.decode('0aFF', 'hex') LIMIT $1 OFFSET 5)",
     ""},
    // the server's own statements: its numbering, sequences and catalogue
    {"SELECT setval(CAST(seq AS regclass), ?, TRUE) FROM _fv_catalog WHERE lower(name) = lower(?)",
     "", nullptr,
     R"(SELECT pg_catalog.setval(CAST(seq AS regclass), $1, TRUE) FROM _fv_catalog WHERE pg_catalog.lower((name) COLLATE "C") = pg_catalog.lower(($2) COLLATE "C"))",
     ","},
    {R"(SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM "_fvseq_1")", "",
     R"(SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM "_fvseq_1")",
     R"(SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM "_fvseq_1")", ""},
    {"SELECT nextval(CAST(? AS regclass)), 0 FROM generate_series(1, ?)", "", nullptr,
     "SELECT pg_catalog.nextval(CAST($1 AS regclass)), 0 FROM pg_catalog.generate_series(1, $2)",
     ","},
    // every function the server is given named with its schema: its own, the program's
    // fv_digits; positions narrowed to the server's substr (a start not written as a whole
    // number counted from the end when below 0, as the file counts it); COALESCE and NULLIF
    // are syntax
    {"SELECT substr(a, 2), substr(a, b, 3), fv_digits(c), coalesce(a, nullif(b, 0)), length(a), "
     "abs(b), replace(a, 'x', 'y'), ltrim(a), rtrim(a, 'z'), min(a), max(b) FROM t",
     "",
     "SELECT substr(a, 2), substr(a, b, 3), fv_digits(c), coalesce(a, nullif(b, 0)), length(a), "
     "abs(b), replace(a, 'x', 'y'), ltrim(a), rtrim(a, 'z'), min(a), max(b) FROM t",
     "SELECT pg_catalog.substr(a, CAST(2 AS INTEGER)), pg_catalog.substr(a, CASE WHEN CAST(b AS "
     "INTEGER) < 0 THEN CAST(b AS INTEGER) + pg_catalog.length(a) + 1 ELSE CAST(b AS INTEGER) "
     "END, CAST(3 AS INTEGER)), fv2015.fv_digits(c), coalesce(a, nullif(b, 0)), "
     "pg_catalog.length(a), "
     "pg_catalog.abs(b), pg_catalog.replace(a, 'x', 'y'), pg_catalog.ltrim(a), "
     "pg_catalog.rtrim(a, 'z'), pg_catalog.min(a), pg_catalog.max(b) FROM t",
     ""},
    {"SELECT pg_try_advisory_lock_shared(?, ?), pg_backend_pid(), current_setting('x')", "",
     nullptr,
     "SELECT pg_catalog.pg_try_advisory_lock_shared($1, $2), pg_catalog.pg_backend_pid(), "
     "pg_catalog.current_setting('x')",
     ","},
    {"PRAGMA data_version", "", "PRAGMA data_version", nullptr, ""},
};

// Holds each translation to its exact text. The known names go to the server's compiler alone: the
// file's text keeps an unquoted name as it was written.
TEST(PortableTexts, EachEngineGetsItsForm) {
  for (const TextCase& c : kTexts) {
    const QString sql = QString::fromUtf8(c.sql);
    // Adds the statement to the message of a failure in this round. The checks are EXPECT ones, so
    // one wrong text does not hide the cases after it.
    SCOPED_TRACE(c.sql);
    if (c.file) {
      // The conversion to std::string makes this a comparison of contents; two char pointers would
      // be compared by address.
      EXPECT_EQ(compileForFile(sql).text.toStdString(), c.file);
    } else {
      EXPECT_THROW(compileForFile(sql), DbError);  // the server's own
    }
    if (c.server) {
      // Text and names are taken from one compilation, since the position of a name in the list is
      // the number of its $n in the text.
      const fvdb::portable::Compiled s = compileForServer(sql, knownOf(c.known));
      EXPECT_EQ(s.text.toStdString(), c.server);
      // The join shows order and gaps in one string: "__p0,n" says that $1 is __p0 and $2 is n. A
      // caller binding by name depends on that order.
      EXPECT_EQ(s.names.join(u',').toStdString(), c.names);
    } else {
      EXPECT_THROW(compileForServer(sql, knownOf(c.known)), DbError);  // the file's own
    }
  }
}

// --- statements refused on both engines

struct RefusedCase {
  // The statement is compiled and never run, so the tables it names need not exist.
  const char* sql;
  const char* reason;  // a part of the message
};

// Many of these would run on one engine or even on both, but with answers that differ. A sum of
// whole numbers is a whole number in SQLite and a NUMERIC in PostgreSQL, so sums of 7 and 2
// divided give 3 on the file and 3.5 on the server. The refusal therefore has to come from the
// compilers, as the engines would not object.
const RefusedCase kRefused[] = {
    {"SELECT CAST(a AS NUMERIC) FROM t", "CAST AS NUMERIC"},
    {"SELECT CAST(a AS VARCHAR(10)) FROM t", "CAST AS VARCHAR"},
    {"SELECT sum(a) / sum(b) FROM t", "a sum divided"},
    {"SELECT sum(a) % 7 FROM t", "a sum divided"},
    {"SELECT DISTINCT a COLLATE NOCASE FROM t", "SELECT DISTINCT"},
    {"SELECT a FROM t GROUP BY a COLLATE NOCASE", "GROUP BY"},
    {"SELECT DISTINCT a FROM t ORDER BY a COLLATE NOCASE", "of a SELECT DISTINCT or a compound"},
    {"SELECT a FROM t UNION SELECT b FROM u ORDER BY 1 COLLATE NOCASE", "of a SELECT DISTINCT"},
    {"SELECT a FROM t WHERE a COLLATE NOCASE IN (SELECT b FROM u)", "IN a SELECT"},
    {"SELECT a FROM t WHERE a IN ('x' COLLATE NOCASE)", "IN list"},
    {"SELECT a FROM t WHERE a BETWEEN 'a' COLLATE NOCASE AND 'b'", "BETWEEN"},
    {"SELECT max(a COLLATE NOCASE) FROM t", "COLLATE NOCASE in an argument"},
    {"SELECT min(a, b) FROM t", "min of several values"},
    {"SELECT a FROM t WHERE a GLOB 'x*'", "GLOB"},
    {"SELECT a FROM t WHERE a IN ()", "empty IN list"},
    {"SELECT a FROM t WHERE a REGEXP 'x'", "REGEXP"},
    {"SELECT a COLLATE RTRIM FROM t", "collation RTRIM"},
    {"SELECT a FROM t WHERE a IS DISTINCT FROM b", "IS DISTINCT FROM"},
    {"SELECT printf('%d', a) FROM t", "function printf"},
    {"SELECT a FROM t RIGHT JOIN u ON t.a = u.a", "RIGHT JOIN"},
    {"SELECT a FROM t JOIN u", "without ON"},
    {"SELECT row_number() OVER (ORDER BY a) FROM t", "window"},
    {"WITH x AS (SELECT 1) SELECT * FROM x", "WITH"},
    {"SELECT 1; SELECT 2", "unexpected"},
    {"SELECT a FROM t /* open", "comment that does not end"},
    {"SELECT 'open FROM t", "quote that does not end"},
    {"SELECT 0x10", "hex"},
    {"SELECT a FROM t WHERE a = $", "parameter without a name"},
    {"SELECT a FROM t WHERE a = ?0", "parameter number"},
    {"SELECT a 'alias' FROM t", "alias written as a string"},
    {"SELECT a FROM t WHERE", "expression expected"},
    {"INSERT OR REPLACE INTO t (a) VALUES (1)", "INSERT OR"},
    {"INSERT INTO t (a) VALUES (1) ON CONFLICT DO NOTHING", "ON CONFLICT"},
    {"UPDATE t SET a = 1 FROM u", "UPDATE ... FROM"},
    {"DELETE FROM t WHERE a = 1 RETURNING a", "RETURNING"},
    {"CREATE TABLE x (a INTEGER)", "\"CREATE\" statements"},
    {"PRAGMA table_info(t)", "\"PRAGMA\" statements"},
    {"", "empty statement"},
    {"SELECT a FROM t WHERE a = 'x' # 1", "character"},
    // what the engines would answer apart: a fraction written as text (7.0 and 7), a text
    // read as a number (its leading digits on the file, refused or read whole on the server)
    {"SELECT CAST(a AS TEXT) FROM t", "CAST AS TEXT of a value that may hold a fraction"},
    {"SELECT CAST(7.0 AS TEXT) FROM t", "CAST AS TEXT of a value that may hold a fraction"},
    {"SELECT CAST(? AS TEXT) FROM t", "CAST AS TEXT of a value that may hold a fraction"},
    {"SELECT CAST(sum(a) AS TEXT) FROM t", "CAST AS TEXT of a value that may hold a fraction"},
    {"SELECT CAST(a * 2 AS TEXT) FROM t", "CAST AS TEXT of a value that may hold a fraction"},
    {"SELECT CAST('12abc' AS INTEGER)", "CAST AS INTEGER of a text that is not a number"},
    {"SELECT CAST('' AS INTEGER)", "CAST AS INTEGER of a text that is not a number"},
    {"SELECT CAST('1e3' AS INTEGER)", "CAST AS INTEGER of a text that is not a number"},
    {"SELECT CAST('1.5x' AS REAL)", "CAST AS REAL of a text that is not a number"},
    {"SELECT a FROM t WHERE a + '1' > 2", "arithmetic on a text"},
    {"SELECT 'x' * 3", "arithmetic on a text"},
    {"SELECT -'12'", "arithmetic on a text"},
    {"SELECT '4' & 1", "arithmetic on a text"},
};

// A statement has to be refused by both compilers, with the same reason. If only one refused it, a
// statement tried on a file could still fail, or answer otherwise, on a server.
TEST(PortableRefused, OnBothEnginesWithTheStatementAndTheReason) {
  for (const RefusedCase& c : kRefused) {
    const QString sql = QString::fromUtf8(c.sql);
    SCOPED_TRACE(c.sql);
    // Round 0 compiles for the file and round 1 for the server.
    for (int server = 0; server < 2; ++server) {
      // Only DbError is caught. An exception of another type leaves the test body, and the test
      // framework reports it as a failure.
      try {
        if (server)
          compileForServer(sql);
        else
          compileForFile(sql);
        // Reached only when the compiler returned instead of throwing. The failure is recorded
        // without ending the loop, so the other engine and the remaining statements are still
        // tried.
        ADD_FAILURE() << (server ? "the server" : "the file") << " took it";
      } catch (const DbError& e) {
        // A refusal carries the general error code, so callers can tell it from other refusals
        // only by its message.
        EXPECT_EQ(e.code(), int(ErrorCode::General));
        // The fragment is matched with regard to case and must stand in both engines' messages, so
        // a reworded reason in either compiler has to be followed in the table.
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason))) << e.message().toStdString();
        // The message must also quote the statement, with runs of white space reduced to one
        // blank. Only the first 40 characters are looked for, which leaves a message free to cut a
        // long statement after that.
        EXPECT_TRUE(e.message().contains(sql.simplified().left(40))) << e.message().toStdString();
      }
    }
  }
}

// --- every statement the program runs compiles

TEST(PortableCorpus, EveryStatementTheProgramRunsCompiles) {
  // The corpus holds one statement a line, so a statement in it cannot contain a line break of its
  // own.
  const QStringList lines = QString::fromUtf8(kPortableCorpus).split(u'\n', Qt::SkipEmptyParts);
  // With no lines the loop would run no round and the test would pass having checked nothing.
  ASSERT_FALSE(lines.isEmpty());
  for (const QString& line : lines) {
    // <engine> <tab> <statement>: F the file (and the server: the same statement runs on
    // both), S the server only
    const QChar engine = line[0];
    // Skips the engine letter and the tab: "F", tab, "SELECT 1" leaves "SELECT 1".
    const QString sql = line.mid(2);
    SCOPED_TRACE(sql.toStdString());
    // Any letter other than F is taken as a statement for the server only.
    if (engine == u'F') {
      // Only acceptance is checked here; the texts themselves are pinned by kTexts, and the
      // answers by kRuns.
      EXPECT_NO_THROW(compileForFile(sql));
      if (!sql.startsWith(QLatin1StringView("PRAGMA"))) {
        EXPECT_NO_THROW(compileForServer(sql));
      }
    } else {
      EXPECT_NO_THROW(compileForServer(sql));
    }
  }
}

// --- the same statements on both engines

// The answer of a statement, a row a line, a cell written the same way on both engines.
using Answer = QStringList;

// Brings a value to one spelling, because the engines print equal numbers differently: a REAL of 4
// is "4.0" in SQLite and "4" in PostgreSQL, and a NUMERIC may carry a row of zeros. Read as a
// double and written with at most 15 significant digits, they all become "4". Longer whole numbers
// are thus compared to 15 digits only.
QString cell(bool null, const QString& text, bool number) {
  // A null gets a mark of its own, so that it does not pass for an empty text when the answers are
  // compared.
  if (null) return QStringLiteral("<null>");
  if (number) {
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (ok) return QString::number(d, 'g', 15);
  }
  // A text column is left as it is even if it looks like a number, so "7" and "7.0" produced as
  // texts still count as different answers.
  return text;
}

// The file engine's half of the comparison: a private database in memory that lives as long as the
// object. It uses SQLite directly, so the compiled text runs just as the compiler wrote it and no
// functions of the program are registered.
class FileSide {
 public:
  FileSide() { sqlite3_open(":memory:", &db_); }
  // run() finalizes each statement it prepared before it returns, so none is open when the
  // connection closes.
  ~FileSide() { sqlite3_close(db_); }
  // Runs a statement whose rows are not wanted, for the table and its rows. An error is recorded
  // as a test failure and the caller goes on.
  void exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      ADD_FAILURE() << err;
      // SQLite allocates the message and leaves it to the caller to release with its own function.
      sqlite3_free(err);
    }
  }
  // Runs a compiled text and returns its rows as lines of cells joined by '|'. The values are
  // given in the order of the parameter numbers, the same list that ServerSide::run takes.
  Answer run(const QByteArray& text, const QVariantList& params) {
    sqlite3_stmt* st = nullptr;
    // A failed prepare leaves no statement behind, so the early return has nothing to finalize.
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "file: " << sqlite3_errmsg(db_) << " in " << text.toStdString();
      return {};
    }
    // SQLite numbers parameters from 1, hence i + 1. Each value keeps its type, since SQLite does
    // not hold the integer 3 equal to the text '3' unless a column's affinity converts one of
    // them. The null test comes first because an empty QVariant has no useful type.
    // SQLITE_TRANSIENT makes SQLite copy the text: the temporary UTF-8 array is gone at the end of
    // that line, before the first step reads it.
    for (int i = 0; i < params.size(); ++i) {
      const QVariant& v = params[i];
      if (v.isNull())
        sqlite3_bind_null(st, i + 1);
      else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        sqlite3_bind_int64(st, i + 1, v.toLongLong());
      else if (v.typeId() == QMetaType::Double)
        sqlite3_bind_double(st, i + 1, v.toDouble());
      else
        sqlite3_bind_text(st, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    Answer out;
    while (sqlite3_step(st) == SQLITE_ROW) {
      QStringList row;
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        // Has to be read before the text. Asking for a number as text converts the value, and
        // after that SQLite no longer promises what the column's type reports.
        const int type = sqlite3_column_type(st, c);
        // For a null the pointer is null and gives a null QString; cell() then goes by the type
        // and does not look at the text.
        const QString text =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
        row << cell(type == SQLITE_NULL, text, type == SQLITE_INTEGER || type == SQLITE_FLOAT);
      }
      out << row.join(u'|');
    }
    // Releases the statement. The cells are QString copies by now, so nothing still points into
    // it.
    sqlite3_finalize(st);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

// A server database of the C.UTF-8 locale, where the database's own lower() folds Ñ.
class ServerSide {
 public:
  // Only chooses the name; open() creates the database. The process number keeps test programs
  // running at once apart, and the counter keeps objects within one process apart: process 4321
  // gives fvt_portable_4321_0, then fvt_portable_4321_1. The name is all lower case, digits and
  // underscores, so it needs no quotes in SQL.
  ServerSide() {
    static QAtomicInt counter;
    name_ = QStringLiteral("fvt_portable_%1_%2").arg(::getpid()).arg(counter.fetchAndAddRelaxed(1));
  }
  // The order matters: PostgreSQL does not drop a database that still has sessions, so this
  // object's own connection is closed first. FORCE ends any session still left.
  ~ServerSide() {
    if (c_) PQfinish(c_);
    // Drops only a database that this object created. If CREATE DATABASE failed, nothing under
    // that name is touched.
    if (created_)
      dbengines::adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
  }
  // Must return true before exec() or run() is called, as both use the connection without asking
  // whether there is one. Each way of returning false has recorded a failure already, so a test
  // may simply return and is still reported as failed, not as skipped.
  bool open() {
    if (qEnvironmentVariableIsEmpty("FV_TEST_PG")) {
      ADD_FAILURE() << "FV_TEST_PG is not set: the server tests need the test cluster "
                       "(scripts/pg-cluster.sh, started by test.sh)";
      return false;
    }
    std::string error;
    // template0 is needed because PostgreSQL takes a locale other than the template's only when
    // copying from it.
    if (!dbengines::adminExec(
            QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                           "LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'")
                .arg(name_),
            &error)) {
      ADD_FAILURE() << "cannot create the test database: " << error;
      return false;
    }
    // Set before the connection is tried, so that a database that was created but could not be
    // opened is still dropped.
    created_ = true;
    // The database name is appended as one more keyword, so FV_TEST_PG has to be in libpq's
    // "keyword=value" form.
    const QByteArray info = qgetenv("FV_TEST_PG") + " dbname=" + name_.toUtf8();
    // libpq returns an object even when the connection fails. It holds the error text read below,
    // and the destructor releases it in either case.
    c_ = PQconnectdb(info.constData());
    if (PQstatus(c_) != CONNECTION_OK) {
      ADD_FAILURE() << PQerrorMessage(c_);
      return false;
    }
    return true;
  }
  // Accepts a result with rows as well as one without, so any setup statement may go through here.
  // An error is recorded and the test goes on.
  void exec(const char* sql) {
    PGresult* r = PQexec(c_, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
      ADD_FAILURE() << PQresultErrorMessage(r) << " in " << sql;
    PQclear(r);
  }
  // The counterpart of FileSide::run, for statements that answer with rows. A command without rows
  // counts as a failure here and belongs in exec().
  Answer run(const QByteArray& text, const QVariantList& params) {
    // values owns the bytes and ptrs only points into them, so values has to stay alive and
    // unchanged until PQexecParams returns. The pointers are therefore taken in a second pass,
    // once every value has been added.
    std::vector<QByteArray> values;
    std::vector<const char*> ptrs;
    for (const QVariant& v : params)
      values.push_back(v.isNull() ? QByteArray() : v.toString().toUtf8());
    // A null pointer is how libpq is told of an SQL NULL. An empty text gets a pointer to an empty
    // string and so stays a text.
    for (size_t i = 0; i < values.size(); ++i)
      ptrs.push_back(params[int(i)].isNull() ? nullptr : values[i].constData());
    // No parameter types are given, so the server infers each from its place in the statement: the
    // text "3" compared with "Amount" is read as a BIGINT. This puts the casts written by the
    // compiler to the test as well. The final 0 asks for the results as text, which cell()
    // expects.
    PGresult* r = PQexecParams(c_, text.constData(), int(ptrs.size()), nullptr, ptrs.data(),
                               nullptr, nullptr, 0);
    Answer out;
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
      ADD_FAILURE() << "server: " << PQresultErrorMessage(r) << " in " << text.toStdString();
      PQclear(r);
      return out;
    }
    for (int i = 0; i < PQntuples(r); ++i) {
      QStringList row;
      for (int c = 0; c < PQnfields(r); ++c) {
        const Oid type = PQftype(r, c);
        // The column types whose text cell() reads as a number. A numeric type not listed here
        // would be compared by its spelling, and equal values could then count as different.
        const bool number =
            type == 20 || type == 21 || type == 23 || type == 700 || type == 701 || type == 1700;
        // PQgetvalue returns an empty string for a null, so the null has to be asked for
        // separately.
        row << cell(PQgetisnull(r, i, c), QString::fromUtf8(PQgetvalue(r, i, c)), number);
      }
      out << row.join(u'|');
    }
    // Comes after the loop because PQgetvalue points into the result; the cells have been copied
    // by then.
    PQclear(r);
    return out;
  }

 private:
  QString name_;
  // True once CREATE DATABASE has succeeded; it decides whether the destructor drops anything.
  bool created_ = false;
  // Null until open() has tried to connect.
  PGconn* c_ = nullptr;
};

// The rows: names alike but for case, ASCII or not; Booleans, whole numbers, fractions and
// nulls; a column named First.
const char* kFileTable =
    "CREATE TABLE t(_rid INTEGER PRIMARY KEY, Name TEXT, Flag INTEGER, Amount INTEGER, "
    "Price REAL, First TEXT)";
// The columns stand in the order of the file's table, since kRows is inserted without a column
// list. The names are quoted because the server folds unquoted ones to lower case, and known names
// are quoted in the compiled text too. COLLATE "C" orders texts by their bytes, like SQLite's
// default, so 'Bob' comes before 'ann' on both.
const char* kServerTable =
    R"(CREATE TABLE t("_rid" BIGINT PRIMARY KEY, "Name" TEXT COLLATE "C", "Flag" BIGINT, )"
    R"("Amount" BIGINT, "Price" DOUBLE PRECISION, "First" TEXT COLLATE "C"))";
// Each row is an SQL value list that both engines read alike. Rows 1 to 3 differ in the case of
// ASCII letters and of Ñ, which shows which letters a fold touches; rows 4 and 5 differ in ASCII
// letters only. Row 7 holds a single backslash and an underscore, so that LIKE 'a_b\%' finds it
// only if the backslash is an ordinary character, which it is not in the server's LIKE by default.
const char* kRows[] = {
    "(1, 'Nuñez', 1, 10, 1.5, 'ann')",     "(2, 'NUÑEZ', 0, 20, 2.25, NULL)",
    "(3, 'nuñez', NULL, 7, 3.7, 'Bob')",   "(4, 'Nunez', 1, NULL, -2.5, 'bob')",
    "(5, 'NUNEZ', 0, 3, NULL, 'Ann')",     "(6, NULL, 1, 5, 0.5, 'carl')",
    "(7, 'a_b\\c', NULL, -7, 2.5, '50%')",
};
// The table and its columns as the server's table spells them. A column added to the tables has to
// be added here as well, or the server would look for it in lower case.
const char* kKnown = "t,_rid,Name,Flag,Amount,Price,First";

struct RunCase {
  const char* sql;
  // Bound by parameter number, the first value to number 1. A QVariant without a value stands for
  // NULL.
  QVariantList params;
};

// A statement added here must return at least one row for the rows above. If it returns several,
// its ORDER BY must leave no ties, because the answers are compared line by line. The results show
// the shared arithmetic: the amounts add up to 38, so as a whole number divided by 4 they give 9
// and as a REAL 9.5, while -7 / 2 is -3 and -7 % 3 is -1 on both.
const RunCase kRuns[] = {
    {"SELECT _rid FROM t WHERE Name COLLATE NOCASE = ? ORDER BY _rid", {"NUÑEZ"}},
    {"SELECT _rid FROM t WHERE Name = ? COLLATE NOCASE ORDER BY _rid", {"nunez"}},
    {"SELECT _rid FROM t WHERE lower(Name) = lower(?) ORDER BY _rid", {"NUÑEZ"}},
    {"SELECT _rid, lower(Name), upper(Name) FROM t ORDER BY _rid", {}},
    {"SELECT _rid FROM t WHERE Name LIKE ? ORDER BY _rid", {"NUÑ%"}},
    {"SELECT _rid FROM t WHERE Name LIKE 'nu%Z' ORDER BY _rid", {}},
    {"SELECT _rid FROM t WHERE Name LIKE 'a_b\\%' ORDER BY _rid", {}},
    {"SELECT _rid FROM t WHERE First LIKE '50!%' ESCAPE '!' ORDER BY _rid", {}},
    {"SELECT _rid FROM t WHERE t.Flag ORDER BY _rid", {}},
    {"SELECT _rid FROM t WHERE NOT Flag OR (Amount) ORDER BY _rid", {}},
    {"SELECT _rid, Flag IS TRUE, Flag IS NOT TRUE, Flag IS FALSE, Flag IS NOT FALSE FROM t ORDER "
     "BY _rid",
     {}},
    {"SELECT _rid FROM t WHERE Amount > 5 IS NOT FALSE ORDER BY _rid", {}},
    {"SELECT _rid, (Flag AND Amount > 5) IS FALSE, NOT Flag AND Amount IS NOT NULL FROM t ORDER BY "
     "_rid",
     {}},
    {"SELECT _rid, CAST(Price AS INTEGER), CAST(3.7 AS INTEGER), CAST(-3.7 AS INTEGER), "
     "CAST(Amount AS REAL) FROM t ORDER BY _rid",
     {}},
    {"SELECT _rid, First FROM t ORDER BY First NULLS LAST, _rid", {}},
    {"SELECT _rid, First FROM t ORDER BY First DESC NULLS FIRST, _rid", {}},
    {"SELECT _rid FROM t ORDER BY Price, _rid", {}},
    {"SELECT _rid FROM t ORDER BY Price DESC, _rid", {}},
    {"SELECT _rid FROM t ORDER BY First COLLATE NOCASE, _rid DESC", {}},
    {"SELECT [Name], `First` FROM [t] WHERE [_rid] = 1", {}},
    {"SELECT _rid FROM t WHERE Name COLLATE NOCASE IN ('nunez', ?) ORDER BY _rid", {"NUÑEZ"}},
    {"SELECT _rid FROM t WHERE First COLLATE NOCASE BETWEEN 'a' AND 'B' ORDER BY _rid", {}},
    {"SELECT count(DISTINCT First COLLATE NOCASE), count(DISTINCT First) FROM t", {}},
    {"SELECT _rid FROM t WHERE Amount IS ? ORDER BY _rid", {QVariant()}},
    {"SELECT _rid FROM t WHERE Amount IS NOT ? ORDER BY _rid", {3}},
    {"SELECT _rid FROM t WHERE Name IS ? ORDER BY _rid", {"Nunez"}},
    {"SELECT TRUE, FALSE, 5 / 2, 5.0 / 2, -7 / 2, -7 % 3, 7 % -3 FROM t WHERE TRUE AND _rid = 1",
     {}},
    {"SELECT sum(Amount), count(*), count(Amount), CAST(sum(Amount) AS INTEGER) / 4, "
     "CAST(sum(Amount) AS REAL) / 4 FROM t",
     {}},
    {"SELECT total(Amount), avg(Amount), min(Price), max(First) FROM t", {}},
    {"SELECT _rid, Amount / 2, Amount % 3, -Amount, Amount * Price, Amount / 0, Amount % (Flag - "
     "Flag), "
     "Price / 0 FROM t ORDER BY _rid",
     {}},
    {"SELECT _rid -- the row, ?\n FROM t WHERE _rid = ? /* ? */", {3}},
    {"SELECT round(2.5), round(-2.5), round(Price, 1), abs(Amount) FROM t WHERE _rid = 2", {}},
    {"SELECT Flag, count(*), sum(Amount) FROM t GROUP BY Flag HAVING count(*) > 1 ORDER BY Flag",
     {}},
    {"SELECT _rid FROM t WHERE (Name COLLATE NOCASE, _rid) > (?, ?) ORDER BY Name COLLATE NOCASE, "
     "_rid",
     {"nunez", 4}},
    {"SELECT _rid, CASE WHEN Flag THEN 'y' WHEN Amount > 5 THEN 'z' ELSE 'n' END, CASE Flag WHEN 1 "
     "THEN 'one' END FROM t ORDER BY _rid",
     {}},
    {"SELECT _rid FROM t WHERE Name IS NULL OR Amount IS NULL ORDER BY _rid", {}},
    {"SELECT _rid FROM t ORDER BY _rid LIMIT 2, 3", {}},
    {"SELECT _rid FROM t ORDER BY _rid LIMIT ? OFFSET ?", {2, 1}},
    {"SELECT a._rid, b._rid FROM t a JOIN t b ON a.Name COLLATE NOCASE = b.Name AND a._rid < "
     "b._rid ORDER BY 1, 2",
     {}},
    {"SELECT a._rid, b._rid FROM t a LEFT JOIN t b ON b._rid = a._rid + 10 ORDER BY a._rid", {}},
    {"SELECT _rid FROM t WHERE EXISTS (SELECT 1 FROM t u WHERE u.Amount = t.Amount * 2) ORDER BY "
     "_rid",
     {}},
    {"SELECT _rid FROM t WHERE Amount NOT IN (SELECT Amount FROM t WHERE Flag AND Amount IS NOT "
     "NULL) ORDER BY _rid",
     {}},
    {"SELECT Name FROM t WHERE _rid < 3 UNION SELECT First FROM t WHERE _rid > 5 ORDER BY 1", {}},
    {"SELECT ifnull(First, '-') || ':' || _rid, length(Name), substr(Name, 2, 3), instr(Name, "
     "'e'), "
     "replace(Name, 'u', 'U'), trim(' ' || First || ' '), coalesce(Amount, Price, 0), nullif(Flag, "
     "0) "
     "FROM t ORDER BY _rid",
     {}},
    {"SELECT _rid FROM t WHERE Name COLLATE NOCASE > 'nunez' AND Name < ? ORDER BY _rid", {"zz"}},
    // positions and lengths read from whole-number columns (BIGINT on the server)
    {"SELECT _rid, substr(Name, _rid, 2), substr(First, _rid), substr(Name, 2, _rid) FROM t "
     "ORDER BY _rid",
     {}},
    // a start below 0 counts from the end, a length below 0 takes what is before the start,
    // a start of 0 is before the first character: written, read from a column or bound
    {"SELECT _rid, substr(Name, -2), substr(Name, -3, 2), substr(Name, 4, -2), substr(Name, 0, "
     "2), substr(Name, -10, 8), substr(Name, 2, -5), substr(Name, 0, -1), substr(Name, -2, 0) "
     "FROM t ORDER BY _rid",
     {}},
    {"SELECT _rid, substr(Name, 3 - _rid), substr(First, _rid - 5, 2), substr(Name, 4, 2 - "
     "_rid), substr(Name, Amount, Amount - 6), substr(Name, ?, ?), substr(First, ?) FROM t ORDER "
     "BY _rid",
     {-2, -1, -3}},
    {"SELECT CAST(' 12 ' AS INTEGER), CAST('-3.9' AS INTEGER), CAST('2.5' AS REAL), CAST('1e3' "
     "AS REAL), CAST(7 AS TEXT), CAST(Amount AS INTEGER) || '', CAST(lower(Name) AS TEXT) FROM t "
     "WHERE _rid = 1",
     {}},
};

// Checks meaning where the text tests check wording: each statement is compiled once for each
// engine, run over the same rows with the same values, and the two answers must be equal.
TEST(PortableEngines, TheSameStatementAnswersAlikeOnTheFileAndTheServer) {
  FileSide file;
  ServerSide server;
  // open() has already recorded why it failed.
  if (!server.open()) return;
  file.exec(kFileTable);
  server.exec(kServerTable);
  for (const char* row : kRows) {
    file.exec((QByteArray("INSERT INTO t VALUES ") + row).constData());
    server.exec((QByteArray("INSERT INTO t VALUES ") + row).constData());
  }
  const QHash<QString, QString> known = knownOf(kKnown);
  for (const RunCase& c : kRuns) {
    SCOPED_TRACE(c.sql);
    const QString sql = QString::fromUtf8(c.sql);
    // The file's compiler needs no known names because SQLite finds columns without regard to
    // case.
    const Answer onFile = file.run(compileForFile(sql).text, c.params);
    const Answer onServer = server.run(compileForServer(sql, known).text, c.params);
    // Two empty answers would be equal too, so a statement that matches no row, or that failed on
    // both sides, has to fail here.
    EXPECT_FALSE(onFile.isEmpty());
    EXPECT_EQ(onFile.join(u'\n').toStdString(), onServer.join(u'\n').toStdString());
  }
  // The file's NOCASE folds ASCII letters only: NUÑEZ is not Nuñez, whatever the locale.
  const QString eq =
      QStringLiteral("SELECT _rid FROM t WHERE Name COLLATE NOCASE = ? ORDER BY _rid");
  EXPECT_EQ(file.run(compileForFile(eq).text, {"NUÑEZ"}), Answer{"2"});
  // The value folds to 'nuÑez', and only row 2 folds to the same text. If the server folded by the
  // locale of its database, Ñ would become ñ as well and rows 1, 2 and 3 would all match.
  EXPECT_EQ(server.run(compileForServer(eq, known).text, {"NUÑEZ"}), Answer{"2"});
  // Here the letters are all ASCII: the value folds to 'nunez', as do 'Nunez' in row 4 and 'NUNEZ'
  // in row 5.
  EXPECT_EQ(server.run(compileForServer(eq, known).text, {"nUnEz"}), (Answer{"4", "5"}));
}

// Guards the speed of comparisons without regard to case. The compiled key spells out COLLATE "C"
// while the index is on plain lower("Name"); the planner can match the two because the column
// itself has that collation. Another form of the key could give the same rows and still scan the
// whole table.
TEST(PortableEngines, AFoldedKeyStillReadsTheServersIndex) {
  ServerSide server;
  if (!server.open()) return;
  server.exec(kServerTable);
  server.exec(R"(CREATE INDEX t_name ON t (lower("Name")))");
  // 2000 different names, N1 to N2000, make one match rare enough for the index to be cheaper than
  // reading the whole table. With a handful of rows the planner would choose a scan whatever the
  // key looked like.
  server.exec(
      R"(INSERT INTO t("_rid", "Name") SELECT g, 'N' || g FROM generate_series(1, 2000) g)");
  // Gives the planner the table's real size and the spread of its values, so that its choice does
  // not hang on default estimates.
  server.exec("ANALYZE t");
  const QHash<QString, QString> known = knownOf(kKnown);
  // The three ways to write the comparison: the collation to the left of the sign, to the right of
  // it, and lower() on both sides. Each has to lead to the same indexed expression.
  for (const char* sql : {"SELECT _rid FROM t WHERE Name COLLATE NOCASE = ?",
                          "SELECT _rid FROM t WHERE ? = Name COLLATE NOCASE",
                          "SELECT _rid FROM t WHERE lower(Name) = lower(?)"}) {
    SCOPED_TRACE(sql);
    // EXPLAIN is put before the compiled text and so does not pass through the compiler, whose
    // language is limited to the portable statements.
    const QByteArray text = "EXPLAIN " + compileForServer(QString::fromUtf8(sql), known).text;
    // These are the lines of the plan; the statement itself is not carried out.
    const Answer plan = server.run(text, {"n17"});
    // Looks for the index's name only, so a plain index scan and a bitmap scan both pass.
    EXPECT_TRUE(plan.join(u'\n').contains(QLatin1StringView("t_name")))
        << plan.join(u'\n').toStdString();
  }
}

// The language's one description (docs/architecture.md) holds: every function it lists answers
// alike on both engines, and the words it says the application never writes are refused on
// both. A function listed without a call here, or a call here of a function not listed, fails.
TEST(PortableEngines, TheLanguagesDescriptionHoldsOnBothEngines) {
  // The path is built from this source file's own path, three folders up to the root of the tree.
  // The test therefore needs the source tree where it was compiled, and moving this file to
  // another depth breaks the path.
  QFile doc(QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
            QStringLiteral("/../../../docs/architecture.md"));
  ASSERT_TRUE(doc.open(QIODevice::ReadOnly)) << doc.fileName().toStdString();
  const QString text = QString::fromUtf8(doc.readAll());
  // Ties the test to the wording of the description: the list starts after "dropped. Functions: "
  // and ends at the next full stop, so no entry may contain one. The list may run over several
  // lines, but those leading words have to stay on one.
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("dropped. Functions: ([^.]*)\\.")).match(text);
  // Stops here if the sentence was reworded; without a match there would be no list to check.
  ASSERT_TRUE(m.hasMatch());
  QStringList listed;
  // Each entry is trimmed and cut at its first blank, so "min (one argument)" is listed as "min".
  // A remark in brackets must not contain a comma, as the split would make a second entry of its
  // tail.
  for (QString f : m.captured(1).split(u',')) {
    f = f.simplified();
    f = f.left(f.indexOf(u' ') < 0 ? f.size() : f.indexOf(u' '));  // "max (one argument)"
    listed << f;
  }
  // One call of each, typed from the description; null: the program's own (the engine tests
  // run it).
  const QHash<QString, const char*> calls{
      {"count", "SELECT count(Flag), count(*) FROM t"},
      {"sum", "SELECT sum(Amount) FROM t"},
      {"total", "SELECT total(Amount) FROM t WHERE _rid > 4"},
      {"avg", "SELECT avg(Amount) FROM t WHERE _rid < 3"},
      {"min", "SELECT min(Amount) FROM t"},
      {"max", "SELECT max(Name) FROM t"},
      {"group_concat", "SELECT group_concat(Name) FROM t WHERE _rid = 1"},
      {"lower", "SELECT lower(First) FROM t ORDER BY _rid"},
      {"upper", "SELECT upper(First) FROM t ORDER BY _rid"},
      {"length", "SELECT length(First) FROM t ORDER BY _rid"},
      {"substr", "SELECT substr(First, 2) FROM t ORDER BY _rid"},
      {"trim", "SELECT trim('  x ')"},
      {"ltrim", "SELECT ltrim('  x ') || '|'"},
      {"rtrim", "SELECT '|' || rtrim('  x ')"},
      {"replace", "SELECT replace(First, 'b', 'B') FROM t ORDER BY _rid"},
      {"coalesce", "SELECT coalesce(First, Name, '-') FROM t ORDER BY _rid"},
      {"ifnull", "SELECT ifnull(Flag, 9) FROM t ORDER BY _rid"},
      {"nullif", "SELECT nullif(Flag, 0) FROM t ORDER BY _rid"},
      {"abs", "SELECT abs(Amount) FROM t ORDER BY _rid"},
      {"round", "SELECT round(Price) FROM t ORDER BY _rid"},
      {"instr", "SELECT instr(First, 'b') FROM t ORDER BY _rid"},
      {"fv_digits", nullptr},
  };
  // Checked in both directions, here for a listed function without a call and next for a call
  // whose function is not listed, so the description and the table can only change together.
  for (const QString& f : listed) EXPECT_TRUE(calls.contains(f)) << f.toStdString();
  for (auto it = calls.cbegin(); it != calls.cend(); ++it)
    EXPECT_TRUE(listed.contains(it.key())) << it.key().toStdString();
  // fv_digits is only compiled. The plain databases opened in this test do not have the function,
  // so running it would fail on both.
  EXPECT_NO_THROW(compileForFile(QStringLiteral("SELECT fv_digits(First) FROM t")));
  EXPECT_NO_THROW(compileForServer(QStringLiteral("SELECT fv_digits(First) FROM t")));

  FileSide file;
  ServerSide server;
  // Unlike the other tests on a server, this one goes on without it: the answers of the file and
  // the refusals at the end are still checked, while the failure recorded by open() stands.
  const bool onServer = server.open();
  file.exec(kFileTable);
  if (onServer) server.exec(kServerTable);
  for (const char* row : kRows) {
    file.exec((QByteArray("INSERT INTO t VALUES ") + row).constData());
    if (onServer) server.exec((QByteArray("INSERT INTO t VALUES ") + row).constData());
  }
  const QHash<QString, QString> known = knownOf(kKnown);
  for (auto it = calls.cbegin(); it != calls.cend(); ++it) {
    // A null call marks a function that is not run here.
    if (!it.value()) continue;
    SCOPED_TRACE(it.value());
    const QString sql = QString::fromUtf8(it.value());
    // The calls only read, so the arbitrary order in which the hash gives them does not matter.
    const Answer a = file.run(compileForFile(sql).text, {});
    EXPECT_FALSE(a.isEmpty());
    if (onServer) {
      // Both answers have passed through cell(), which is what lets total(Amount) for rows 5 to 7
      // agree: 3 + 5 - 7 is "1.0" on the file and "1" on the server, and both become "1".
      EXPECT_EQ(a.join(u'\n').toStdString(),
                server.run(compileForServer(sql, known).text, {}).join(u'\n').toStdString());
    }
  }
  // What the description says is never written, refused alike.
  for (const char* sql : {"SELECT typeof(Name) FROM t", "SELECT strftime('%Y', 'now')",
                          "SELECT Name FROM t WHERE "
                          "Name GLOB 'N*'",
                          "INSERT OR REPLACE INTO t(_rid) VALUES (9)",
                          "REPLACE INTO t(_rid) "
                          "VALUES (9)",
                          "PRAGMA table_info(t)", "SELECT Name FROM t INDEXED BY x"}) {
    SCOPED_TRACE(sql);
    // Only the throw is checked here, not the reason. SQLite itself would accept several of these,
    // INSERT OR REPLACE among them, so the refusal has to come from the compiler, before an engine
    // sees the statement.
    EXPECT_THROW(compileForServer(QString::fromUtf8(sql), known), DbError);
    EXPECT_THROW(compileForFile(QString::fromUtf8(sql)), DbError);
  }
}

}  // namespace portable_test
