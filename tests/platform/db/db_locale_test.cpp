// The server database's locale changes no answer of a table's case-insensitive indexes: the same
// rows, in a table on the embedded file and on server databases of the C, C.UTF-8 and en_US.UTF-8
// locales, give the same record for a key, the same order walked either way, the same nearest
// record and the same rows under a filter that compares without case. Only the ASCII letters
// fold, on the file as on the server, whatever the server's locale would fold or collate.
#include <libpq-fe.h>
#include <locale.h>

#include <QSet>

#include "tests/platform/db/db_dataset_test_support.h"

namespace db_locale_test {

using namespace fvdb;

TableDef namesDef() {
  TableDef d;
  d.add("Counter", FieldType::AutoInc)
      .add("Name", FieldType::String, 40)
      .add("Amount", FieldType::Integer)
      .index("IX_DEFAULT", "Counter", IndexOption::Primary)
      .index("IX_NAME", "Name", IndexOption::CaseInsensitive)
      .index("IX_DOWN", "Name", IndexOption::Descending);
  return d;
}

// Names alike but for case, accents, punctuation or spaces, which a locale's collation sorts
// together (en_US.UTF-8 ignores case, accents and punctuation at first) and its case folding
// folds beyond ASCII; empty and missing names; digits and signs.
const char* const kNames[] = {
    "Nuñez",    "NUÑEZ",      "nuñez",      "NuÑez",    "Nunez",     "NUNEZ",    "nunez",
    "Núñez",    "NÚÑEZ",      "Ñandú",      "ñandú",    "Nandu",     "Éclair",   "éclair",
    "ECLAIR",   "Eclair",     "Zoë",        "ZOË",      "Zoe",       "zoe",      "Ångström",
    "ÅNGSTRÖM", "Angstrom",   "Müller",     "MÜLLER",   "Mueller",   "muller",   "MULLER",
    "O'Brien",  "OBRIEN",     "o'brien",    "O BRIEN",  "Obrien",    "straße",   "STRASSE",
    "Strasse",  "de la Cruz", "De La Cruz", "DELACRUZ", "Dela Cruz", "İstanbul", "istanbul",
    "ISTANBUL", "ıstanbul",   "Σίσυφος",    "ΣΊΣΥΦΟΣ",  "",          "a",        "A",
    "b",        "Z",          "z",          "_x",       "-x",        "~x",       "1st",
    "10th",     "2nd",        nullptr,
};
constexpr int kRows = 320;  // each name five or six times, in turn

// What a session sees of the table: each answer as a line that names what was asked.
struct Seen {
  QStringList keys, walks, nearest, filters;
};

QString counterOf(Table& t) { return t.fieldByName("Counter").asString(); }

QString walked(Table& t, bool backward) {
  const QStringList counters = dstest::walk(t, QStringLiteral("Counter"), backward);
  return counters.join(u',');
}

// Fills the table and reads it back every way the test compares.
Seen observe(Database& db) {
  Seen seen;
  db.createTable(QStringLiteral("NAMES"), namesDef());
  Table t(db);
  t.setTableName(QStringLiteral("NAMES"));
  t.open();
  const int names = int(std::size(kNames));
  db.startTransaction();
  for (int i = 0; i < kRows; ++i) {
    t.append();
    if (const char* name = kNames[i % names])
      t.fieldByName("Name").setAsString(QString::fromUtf8(name));
    t.fieldByName("Amount").setAsInteger(i);
    t.post();
  }
  db.commit();

  t.setIndexName(QStringLiteral("IX_NAME"));
  for (const char* key : {"NUÑEZ", "nuñez", "NUNEZ", "ÉCLAIR", "o'brien", "zoë", "ISTANBUL",
                          "STRASSE", "", "Nunes"}) {
    t.first();
    const bool found = t.findKey({QString::fromUtf8(key)});
    seen.keys << QStringLiteral("findKey %1: %2")
                     .arg(QString::fromUtf8(key), found ? counterOf(t) : QStringLiteral("none"));
  }

  for (const char* index : {"IX_NAME", "IX_DOWN"}) {
    t.setIndexName(QString::fromLatin1(index));
    const QString forward = walked(t, false);
    const QString backward = walked(t, true);
    seen.walks << QStringLiteral("%1 forward: %2").arg(QLatin1String(index), forward)
               << QStringLiteral("%1 backward: %2").arg(QLatin1String(index), backward);
    // Every row once, and the walk back is the walk forth reversed.
    const QStringList rows = forward.split(u',');
    EXPECT_EQ(rows.size(), kRows) << index;
    EXPECT_EQ(QSet<QString>(rows.begin(), rows.end()).size(), kRows) << index;
    QStringList reversed = backward.split(u',');
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(reversed, rows) << index;
    for (const char* key :
         {"NUÑ", "nu", "Nuñez", "nuÑez", "o", "O'", "ñ", "É", "M", "Straße", "İ", "", "zz", "~"}) {
      t.first();
      const bool on = t.findNearest({QString::fromUtf8(key)});
      seen.nearest << QStringLiteral("%1 findNearest %2: %3")
                          .arg(QLatin1String(index), QString::fromUtf8(key),
                               on ? counterOf(t) : QStringLiteral("none"));
    }
  }

  t.setIndexName(QStringLiteral("IX_NAME"));
  t.setFilterOptions(Table::FilterCaseInsensitive);
  for (const char* filter : {"Name = 'NUÑEZ'", "Name = 'nunez'", "Name = 'nu*'", "Name = 'É*'",
                             "Name >= 'N' AND Name < 'O'", "Name <> 'ZOE' AND Name > 'y'",
                             "Name = 'o''brien'", "Name < 'a'", "Name > 'z'"}) {
    t.setFiltered(false);
    t.setFilter(QString::fromUtf8(filter));
    t.setFiltered(true);
    seen.filters << QStringLiteral("%1 (%2 rows): %3")
                        .arg(QString::fromUtf8(filter))
                        .arg(t.recordCount())
                        .arg(walked(t, false));
  }
  t.setFiltered(false);
  t.close();
  return seen;
}

// The file's answers, from the same rows: the reference every server locale must give.
Seen onTheFile() {
  fvtest::TestDir dir;
  Database db;
  db.setFileName(dir.file(QStringLiteral("LOCALE.ABS")));
  db.setPassword(QString());
  db.connect(true);
  Seen seen = observe(db);
  db.disconnect();
  return seen;
}

// One cell of the server database's answer, through a connection of the test's own.
QString serverValue(const QString& conninfo, const char* sql) {
  PGconn* c = PQconnectdb(conninfo.toUtf8().constData());
  QString value;
  if (PQstatus(c) == CONNECTION_OK) {
    PGresult* r = PQexec(c, sql);
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0)
      value = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
  }
  PQfinish(c);
  return value;
}

class ServerLocaleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ServerLocaleTest, CaseInsensitiveIndexesAnswerAsOnTheFile) {
  const QString locale = QString::fromLatin1(GetParam());
  dbengines::ServerDatabase server;
  std::string refusal;
  if (!server.create(QString(), locale, &refusal)) {
    // The one locale a plain Debian image lacks (scripts/setup.sh generates it). A server
    // started before it was generated does not see it until it starts again.
    if (locale == QLatin1String("en_US.UTF-8") &&
        refusal.find("invalid locale name") != std::string::npos) {
      const locale_t here = ::newlocale(LC_ALL_MASK, "en_US.UTF-8", locale_t(0));
      if (here) ::freelocale(here);
      GTEST_SKIP() << (here ? "this system has en_US.UTF-8 but the test server was started "
                              "before it was generated (start it again): "
                            : "this system lacks the en_US.UTF-8 locale (scripts/setup.sh "
                              "generates it): ")
                   << refusal;
    }
    FAIL() << "cannot create a database of " << GetParam() << ": " << refusal;
  }
  // The database is of the locale asked for.
  EXPECT_EQ(serverValue(server.conninfo(),
                        "SELECT datcollate || '/' || datctype FROM "
                        "pg_database WHERE datname = current_database()"),
            locale + u'/' + locale);

  const Seen file = onTheFile();
  // The file folds ASCII letters only: NUÑEZ is not Nuñez there, and the first of its ties (by
  // row) is the one found.
  ASSERT_FALSE(file.keys.isEmpty());
  EXPECT_EQ(file.keys.first(), QStringLiteral("findKey NUÑEZ: 2"));

  Database db;
  db.setEngine(Engine::Server);
  db.setServer(server.conninfo());
  db.connect(true);
  const Seen seen = observe(db);
  db.disconnect();
  const auto same = [](const QStringList& onServer, const QStringList& onFile, const char* what) {
    ASSERT_EQ(onServer.size(), onFile.size()) << what;
    for (qsizetype i = 0; i < onFile.size(); ++i)
      EXPECT_EQ(onServer[i].toStdString(), onFile[i].toStdString()) << what;
  };
  same(seen.keys, file.keys, "keys");
  same(seen.walks, file.walks, "walks");
  same(seen.nearest, file.nearest, "nearest");
  same(seen.filters, file.filters, "filters");
}

INSTANTIATE_TEST_SUITE_P(Locales, ServerLocaleTest,
                         ::testing::Values("C", "C.UTF-8", "en_US.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           for (const char* ch = info.param; *ch; ++ch)
                             if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
                           return name;
                         });

}  // namespace db_locale_test
