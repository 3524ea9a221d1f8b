// Tests of the filter compiler: the SQL and bound values of every filter form the program
// sets, the rows those conditions select in a real SQLite table (collation, prefix match,
// blank and NULL columns, money, dates), and the errors with their positions.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/db/Database.h"
#include "platform/db/Filter.h"

using namespace fvdb;

namespace {

TableDef returnsTable() {
  TableDef t;
  t.add(QStringLiteral("Counter"), FieldType::AutoInc)
      .add(QStringLiteral("Id"), FieldType::String, 8)
      .add(QStringLiteral("ClientID"), FieldType::String, 8)
      .add(QStringLiteral("Name1"), FieldType::String, 40)
      .add(QStringLiteral("TIN"), FieldType::String, 11)
      .add(QStringLiteral("Void"), FieldType::Boolean)
      .add(QStringLiteral("InActive"), FieldType::Boolean)
      .add(QStringLiteral("CFSP"), FieldType::String, 2)
      .add(QStringLiteral("BulkTinResult"), FieldType::String, 1)
      .add(QStringLiteral("Box1"), FieldType::Currency)
      .add(QStringLiteral("Box2"), FieldType::Currency)
      .add(QStringLiteral("Box3Type"), FieldType::String, 1)
      .add(QStringLiteral("B1Date"), FieldType::Date)
      .add(QStringLiteral("CreateDay"), FieldType::DateTime)
      .add(QStringLiteral("Rate"), FieldType::Float)
      .add(QStringLiteral("Copies"), FieldType::SmallInt)
      .add(QStringLiteral("Notes"), FieldType::Memo)
      .add(QStringLiteral("Picture"), FieldType::Blob);
  return t;
}

FilterOptions opts(bool caseInsensitive = false, bool noPartial = false) {
  FilterOptions o;
  o.caseInsensitive = caseInsensitive;
  o.noPartialCompare = noPartial;
  return o;
}

std::string show(const QVariantList& values) {
  QStringList parts;
  for (const QVariant& v : values)
    parts << QStringLiteral("%1:%2").arg(QString::fromLatin1(v.typeName()), v.toString());
  return parts.join(QStringLiteral(", ")).toStdString();
}

// --- the SQL and values of each form

struct SqlCase {
  const char* filter;
  FilterOptions options;
  const char* sql;
  QVariantList values;
};

class FilterSqlTest : public ::testing::TestWithParam<SqlCase> {};

TEST_P(FilterSqlTest, CompilesToBoundSql) {
  const SqlCase& c = GetParam();
  const CompiledFilter f = compileFilter(QString::fromUtf8(c.filter), returnsTable(), c.options);
  EXPECT_EQ(f.sql.toStdString(), c.sql);
  EXPECT_EQ(show(f.values), show(c.values));
  EXPECT_EQ(f.values, c.values);
}

const qlonglong kFalse = 0, kTrue = 1;

INSTANTIATE_TEST_SUITE_P(
    Forms, FilterSqlTest,
    ::testing::Values(
        // The client's state ids: case-insensitive, quote doubled in the text.
        SqlCase{"ClientID = 'ABC'",
                opts(true, true),
                R"("ClientID" = ? COLLATE NOCASE)",
                {QStringLiteral("ABC")}},
        SqlCase{"ClientID = 'O''BRIEN'",
                opts(true, true),
                R"("ClientID" = ? COLLATE NOCASE)",
                {QStringLiteral("O'BRIEN")}},
        // The duplicate check: field name in another case, no blanks around "=".
        SqlCase{"ID='ABC'", opts(), R"("Id" = ? COLLATE BINARY)", {QStringLiteral("ABC")}},
        // Other clients: a blank id is another client too.
        SqlCase{"Id <> 'ABC'",
                opts(),
                R"(("Id" <> ? COLLATE BINARY OR "Id" IS NULL))",
                {QStringLiteral("ABC")}},
        SqlCase{"InActive = FALSE", opts(), R"(("InActive" = ? OR "InActive" IS NULL))", {kFalse}},
        SqlCase{"Void=False", opts(), R"(("Void" = ? OR "Void" IS NULL))", {kFalse}},
        SqlCase{"void = true", opts(), R"("Void" = ?)", {kTrue}},
        SqlCase{
            "CFSP = ''", opts(), R"(("CFSP" = ? COLLATE BINARY OR "CFSP" IS NULL))", {QString()}},
        SqlCase{
            "BulkTinResult > '0' AND BulkTinResult <> '5'",
            opts(),
            R"(("BulkTinResult" > ? COLLATE BINARY AND ("BulkTinResult" <> ? COLLATE BINARY OR "BulkTinResult" IS NULL)))",
            {QStringLiteral("0"), QStringLiteral("5")}},
        // The record filter dialog: money amounts, a double-quoted type, or nothing at all.
        SqlCase{"Box1 > 1234.5 AND Box2 <= 100 AND Box3Type = \"v\"",
                opts(),
                R"(("Box1" > ? AND "Box2" <= ? AND "Box3Type" = ? COLLATE BINARY))",
                {qlonglong(12345000), qlonglong(1000000), QStringLiteral("v")}},
        SqlCase{"1 = 0", opts(), "? = ?", {qlonglong(1), qlonglong(0)}},
        SqlCase{"Box1 >= -0.00005", opts(), R"("Box1" >= ?)", {qlonglong(-1)}},
        // Negation is pushed down to the comparisons (De Morgan).
        SqlCase{"NOT (Void = TRUE OR Box1 < 5)",
                opts(),
                R"((("Void" <> ? OR "Void" IS NULL) AND "Box1" >= ?))",
                {kTrue, qlonglong(50000)}},
        SqlCase{"NOT NOT Void", opts(), R"("Void" <> ?)", {kFalse}},
        SqlCase{"not Void", opts(), R"(("Void" = ? OR "Void" IS NULL))", {kFalse}},
        SqlCase{"Void AND (InActive OR FALSE)",
                opts(),
                R"(("Void" <> ? AND ("InActive" <> ? OR 0)))",
                {kFalse, kFalse}},
        // Prefix match, and "*" taken literally when partial compares are off.
        SqlCase{"Name1 = 'SMI*'",
                opts(true),
                R"(substr("Name1", 1, ?) = ? COLLATE NOCASE)",
                {qlonglong(3), QStringLiteral("SMI")}},
        SqlCase{"Name1 = 'SMI*'",
                opts(true, true),
                R"("Name1" = ? COLLATE NOCASE)",
                {QStringLiteral("SMI*")}},
        SqlCase{
            "Name1 > 'SMI*'", opts(), R"("Name1" > ? COLLATE BINARY)", {QStringLiteral("SMI*")}},
        // Values on the left, fields in brackets, NULL.
        SqlCase{"5 < Counter", opts(), R"("Counter" > ?)", {qlonglong(5)}},
        SqlCase{"[name1] <> NULL", opts(), R"("Name1" <> '')", {}},
        SqlCase{"TIN = null", opts(), R"(("TIN" IS NULL OR "TIN" = ''))", {}},
        SqlCase{"Box1 = NULL", opts(), R"("Box1" IS NULL)", {}},
        // Conversions to the stored form.
        SqlCase{"B1Date >= '01/15/2015'", opts(), R"("B1Date" >= ?)", {42019.0}},
        SqlCase{"CreateDay < '2015-01-15 12:00'", opts(), R"("CreateDay" < ?)", {42019.5}},
        SqlCase{"B1Date = 0", opts(), R"("B1Date" = ?)", {0.0}},
        SqlCase{"Rate <= 2", opts(), R"("Rate" <= ?)", {2.0}},
        SqlCase{"Copies = '3'", opts(), R"("Copies" = ?)", {qlonglong(3)}},
        SqlCase{"Counter < 7.5", opts(), R"("Counter" < ?)", {7.5}},
        SqlCase{"TIN = 123456789",
                opts(),
                R"("TIN" = ? COLLATE BINARY)",
                {QStringLiteral("123456789")}},
        SqlCase{"Void = 'True'", opts(), R"("Void" = ?)", {kTrue}},
        SqlCase{"Notes <> 'x'",
                opts(true),
                R"(("Notes" <> ? COLLATE NOCASE OR "Notes" IS NULL))",
                {QStringLiteral("x")}},
        SqlCase{"Box1 > Box2", opts(), R"("Box1" > "Box2")", {}},
        SqlCase{"Name1 = ClientID", opts(true), R"("Name1" = "ClientID" COLLATE NOCASE)", {}},
        SqlCase{"TRUE", opts(), "1", {}}, SqlCase{"NOT TRUE", opts(), "0", {}},
        SqlCase{"", opts(), "", {}}, SqlCase{"   ", opts(), "", {}}));

TEST(FilterSql, MissingTinChain) {
  const QStringList placeholders = {QString(),
                                    QStringLiteral("000000000"),
                                    QStringLiteral("123456789"),
                                    QStringLiteral("987654321"),
                                    QStringLiteral("111111111"),
                                    QStringLiteral("222222222"),
                                    QStringLiteral("333333333"),
                                    QStringLiteral("444444444"),
                                    QStringLiteral("555555555"),
                                    QStringLiteral("666666666"),
                                    QStringLiteral("777777777"),
                                    QStringLiteral("888888888"),
                                    QStringLiteral("999999999")};
  QStringList terms;
  for (const QString& p : placeholders) terms << QStringLiteral("TIN = '%1'").arg(p);
  const CompiledFilter f = compileFilter(terms.join(QStringLiteral(" OR ")), returnsTable());
  QStringList expected{QStringLiteral(R"(("TIN" = ? COLLATE BINARY OR "TIN" IS NULL))")};
  for (int i = 1; i < placeholders.size(); ++i)
    expected << QStringLiteral(R"("TIN" = ? COLLATE BINARY)");
  EXPECT_EQ(f.sql, u'(' + expected.join(QStringLiteral(" OR ")) + u')');
  QVariantList values;
  for (const QString& p : placeholders) values << p;
  EXPECT_EQ(f.values, values);
}

TEST(FilterSql, NamedParametersAndQualifier) {
  FilterOptions o;
  o.paramPrefix = QStringLiteral("flt");
  o.columnQualifier = QStringLiteral("t");
  const CompiledFilter f =
      compileFilter(QStringLiteral("Void = False AND Name1 = 'A*'"), returnsTable(), o);
  EXPECT_EQ(f.sql, QStringLiteral(R"((("t"."Void" = :flt1 OR "t"."Void" IS NULL) AND )"
                                  R"(substr("t"."Name1", 1, :flt2) = :flt3 COLLATE BINARY))"));
  EXPECT_EQ(f.params, (QVariantMap{{QStringLiteral("flt1"), kFalse},
                                   {QStringLiteral("flt2"), qlonglong(1)},
                                   {QStringLiteral("flt3"), QStringLiteral("A")}}));
  o.paramPrefix = QStringLiteral("x; DROP");
  EXPECT_THROW(compileFilter(QStringLiteral("Void"), returnsTable(), o), DbError);
  o.paramPrefix.clear();
  o.columnQualifier = QStringLiteral("t\"");
  EXPECT_THROW(compileFilter(QStringLiteral("Void"), returnsTable(), o), DbError);
}

// A column name comes from the resolver as it is spelled; a quote in it is doubled.
TEST(FilterSql, ResolverSpellingIsQuoted) {
  const FilterFieldResolver resolve = [](const QString& name) -> std::optional<FilterColumn> {
    if (name.compare(QLatin1String("odd"), Qt::CaseInsensitive) == 0)
      return FilterColumn{QStringLiteral("O\"dd"), FieldType::Integer};
    return std::nullopt;
  };
  EXPECT_EQ(compileFilter(QStringLiteral("ODD = 1"), resolve).sql,
            QStringLiteral(R"("O""dd" = ?)"));
}

// Text that tries to leave its quotes ends up whole inside one bound value.
TEST(FilterSql, InjectionStaysInsideABoundValue) {
  const CompiledFilter f =
      compileFilter(QStringLiteral("ClientID = 'x'' OR 1=1 --'"), returnsTable(), opts(true, true));
  EXPECT_EQ(f.sql, QStringLiteral(R"("ClientID" = ? COLLATE NOCASE)"));
  EXPECT_EQ(f.values, QVariantList{QStringLiteral("x' OR 1=1 --")});
  // The same text pasted without doubling its quote is refused, not run.
  EXPECT_THROW(compileFilter(QStringLiteral("ID='x' OR 1=1 --'"), returnsTable()), DbError);
  EXPECT_THROW(compileFilter(QStringLiteral("ID='x'; DELETE FROM Client"), returnsTable()),
               DbError);
  EXPECT_THROW(compileFilter(QStringLiteral("[Name1\"; DROP TABLE x; --] = 1"), returnsTable()),
               DbError);
}

// --- errors name what is wrong and where

struct ErrorCase {
  const char* filter;
  const char* message;  // a part of the message
  int position;
};

class FilterErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FilterErrorTest, RaisesGeneralErrorWithPosition) {
  const ErrorCase& c = GetParam();
  try {
    compileFilter(QString::fromUtf8(c.filter), returnsTable());
    FAIL() << "no error for " << c.filter;
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), ErrorCode::General);
    EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(QStringLiteral("position %1 ").arg(c.position)))
        << e.message().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FilterErrorTest,
    ::testing::Values(ErrorCase{"ClientID = 'abc", "Unterminated text", 12},
                      ErrorCase{"Box3Type = \"v", "Unterminated text", 12},
                      ErrorCase{"Void = False AND Foo = 1", "Field 'Foo' not found", 18},
                      ErrorCase{"Void =", "Field or value expected", 7},
                      ErrorCase{"Void = False AND", "Field or value expected", 17},
                      ErrorCase{"Void = False OR OR Void", "Field or value expected", 17},
                      ErrorCase{"(Void = False", "')' expected", 14},
                      ErrorCase{"Void = False)", "Unexpected ')'", 13},
                      ErrorCase{"Name1 'x'", "Comparison operator expected", 7},
                      ErrorCase{"Name1", "Comparison operator expected", 6},
                      ErrorCase{"Name1 ! 'x'", "Unexpected character '!'", 7},
                      ErrorCase{"Name1 == 'x'", "Field or value expected", 8},
                      ErrorCase{"Box1 > 'abc'", "'abc' is not a valid value for field 'Box1'", 8},
                      ErrorCase{"Box1 > 1,5", "Unexpected character ','", 9},
                      ErrorCase{"B1Date = '02/30/2015'", "not a valid value", 10},
                      ErrorCase{"Counter > TRUE", "not a valid value", 11},
                      ErrorCase{"Name1 = FALSE", "not a valid value", 9},
                      ErrorCase{"Void = 'maybe'", "not a valid value", 8},
                      ErrorCase{"Picture = 'x'", "cannot be compared", 1},
                      ErrorCase{"Name1 = Box1", "cannot be compared", 9},
                      ErrorCase{"Name1 < NULL", "NULL can only be compared with = or <>", 9},
                      ErrorCase{"NULL = 1", "NULL can only be compared with a field", 1},
                      ErrorCase{"12abc = 1", "Invalid number", 1},
                      ErrorCase{"Box1 > - 'x'", "Number expected after '-'", 8},
                      ErrorCase{"[Name1 = 'x'", "Unterminated field name", 1}));

// --- the rows the conditions select, in a real table

class FilterRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    exec(
        "CREATE TABLE t (_rid INTEGER PRIMARY KEY, Name1 TEXT, TIN TEXT, Void INTEGER, "
        "InActive INTEGER, Box1 INTEGER, BulkTinResult TEXT, B1Date REAL)");
    exec(
        "INSERT INTO t VALUES "
        "(1, 'Smith',    '',          0,    0,    12345000, NULL, 42019),"
        "(2, 'SMITHSON', NULL,        1,    NULL, 12345001, '0',  42020),"
        "(3, 'jones',    '123456789', NULL, 1,    0,        '5',  0),"
        "(4, 'O''Brien', '111111111', 0,    0,    -52500,   '6',  NULL),"
        "(5, NULL,       '987654321', 1,    0,    1000000,  '1',  42019.5),"
        "(6, 'Smith*',   '012345678', 0,    1,    NULL,     '',   1)");
  }
  void TearDown() override { sqlite3_close(db_); }

  void exec(const char* sql) {
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  }

  std::vector<int> rows(const QString& filter, const FilterOptions& o) {
    const CompiledFilter f = compileFilter(filter, returnsTable(), o);
    const QByteArray sql =
        ("SELECT _rid FROM t" + (f.isEmpty() ? QString() : QStringLiteral(" WHERE ") + f.sql) +
         QStringLiteral(" ORDER BY _rid"))
            .toUtf8();
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db_) << " in " << sql.constData();
    for (int i = 0; i < f.values.size(); ++i) {
      const QVariant& v = f.values[i];
      if (v.typeId() == QMetaType::QString) {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
      } else if (v.typeId() == QMetaType::Double) {
        sqlite3_bind_double(st, i + 1, v.toDouble());
      } else {
        sqlite3_bind_int64(st, i + 1, v.toLongLong());
      }
    }
    std::vector<int> out;
    while (sqlite3_step(st) == SQLITE_ROW) out.push_back(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    return out;
  }

  sqlite3* db_ = nullptr;
};

TEST_F(FilterRowsTest, SelectsTheRowsTheProgramMeans) {
  const QString missingTin = QStringLiteral(
      "TIN = '' OR TIN = '000000000' OR TIN = '123456789' OR TIN = '987654321' OR "
      "TIN = '111111111' OR TIN = '999999999'");
  struct Case {
    QString filter;
    FilterOptions options;
    std::vector<int> expected;
  } cases[] = {
      // A Boolean never written counts as False.
      {QStringLiteral("Void = False"), opts(), {1, 3, 4, 6}},
      {QStringLiteral("Void"), opts(), {2, 5}},
      {QStringLiteral("NOT Void"), opts(), {1, 3, 4, 6}},
      {QStringLiteral("InActive = FALSE"), opts(), {1, 2, 4, 5}},
      {QStringLiteral("NOT (Void = TRUE OR InActive = TRUE)"), opts(), {1, 4}},
      // A text never written counts as blank.
      {missingTin, opts(), {1, 2, 3, 4, 5}},
      {QStringLiteral("NOT (TIN = '')"), opts(), {3, 4, 5, 6}},
      {QStringLiteral("TIN <> ''"), opts(), {3, 4, 5, 6}},
      {QStringLiteral("TIN = NULL"), opts(), {1, 2}},
      {QStringLiteral("BulkTinResult > '0' AND BulkTinResult <> '5'"), opts(), {4, 5}},
      // Case and prefix.
      {QStringLiteral("Name1 = 'smith'"), opts(true), {1}},
      {QStringLiteral("Name1 = 'smith'"), opts(false), {}},
      {QStringLiteral("Name1 = 'smith*'"), opts(true), {1, 2, 6}},
      {QStringLiteral("Name1 = 'smith*'"), opts(true, true), {6}},
      {QStringLiteral("Name1 = 'Smith*'"), opts(false), {1, 6}},
      {QStringLiteral("Name1 <> 'Smith*'"), opts(false), {2, 3, 4, 5}},
      {QStringLiteral("Name1 = '*'"), opts(false), {1, 2, 3, 4, 5, 6}},
      {QStringLiteral("Name1 = 'O''Brien'"), opts(), {4}},
      {QStringLiteral("Name1 = 'x'' OR 1=1 --'"), opts(), {}},
      // Money and dates.
      {QStringLiteral("Box1 > 1234.5"), opts(), {2}},
      {QStringLiteral("Box1 >= 1234.5"), opts(), {1, 2}},
      {QStringLiteral("Box1 < 0"), opts(), {4}},
      {QStringLiteral("Box1 = -5.25"), opts(), {4}},
      {QStringLiteral("Box1 = NULL"), opts(), {6}},
      {QStringLiteral("B1Date = '01/15/2015'"), opts(), {1}},
      {QStringLiteral("B1Date > '2015-01-15'"), opts(), {2, 5}},
      {QStringLiteral("B1Date = '12/30/1899'"), opts(), {3}},
      {QStringLiteral("B1Date = 0"), opts(), {3}},
      // Constants.
      {QStringLiteral("1 = 0"), opts(), {}},
      {QStringLiteral("1 = 1"), opts(), {1, 2, 3, 4, 5, 6}},
      {QStringLiteral("FALSE"), opts(), {}},
      {QString(), opts(), {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rows(c.filter, c.options), c.expected)
        << c.filter.toStdString() << (c.options.caseInsensitive ? " [case-insensitive]" : "")
        << (c.options.noPartialCompare ? " [no partial]" : "");
}

}  // namespace
