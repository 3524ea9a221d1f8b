// The program's own SQL is written once for both database engines: outside the engine layer
// (platform/db) and the benchmarks, no SQL text may use a construct only the embedded engine
// knows (collations, its row ids, its upserts, pragmas, globbing, its type and date functions),
// and no code may reach the engines' client libraries. The scan reads every C++ source of the
// program, drops comments, joins adjacent string literals, and looks for the markers in them.
// Inside the engine layer, only the drivers (platform/db/file, platform/db/server) and the
// statement language (platform/db/sql) know an engine: the rest branches on none, reaches no
// client library or driver's own code, and its public headers name no engine.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace dialect_scan_detail {

struct Literal {
  int line = 0;
  QString text;
};

// The string literals of a C++ source (adjacent ones joined, as the compiler does) and the code
// without comments and literals.
void Lex(const QString& src, QVector<Literal>* literals, QString* code) {
  const int n = src.size();
  int line = 1;
  Literal current;
  bool open = false;  // a literal is being joined
  auto flush = [&] {
    if (open) literals->push_back(current);
    open = false;
    current = Literal();
  };
  for (int i = 0; i < n;) {
    const QChar c = src[i];
    if (c == QLatin1Char('\n')) ++line;
    if (c == QLatin1Char('/') && i + 1 < n && src[i + 1] == QLatin1Char('/')) {
      while (i < n && src[i] != QLatin1Char('\n')) ++i;
      continue;
    }
    if (c == QLatin1Char('/') && i + 1 < n && src[i + 1] == QLatin1Char('*')) {
      const int end = src.indexOf(QLatin1String("*/"), i + 2);
      const int stop = end < 0 ? n : end + 2;
      line += src.mid(i, stop - i).count(QLatin1Char('\n'));
      i = stop;
      continue;
    }
    if (c == QLatin1Char('R') && i + 1 < n && src[i + 1] == QLatin1Char('"') &&
        (i == 0 || !(src[i - 1].isLetterOrNumber() || src[i - 1] == QLatin1Char('_')))) {
      const int paren = src.indexOf(QLatin1Char('('), i + 2);
      const QString delim = src.mid(i + 2, paren - i - 2);
      const QString closing = QLatin1Char(')') + delim + QLatin1Char('"');
      const int end = src.indexOf(closing, paren + 1);
      const QString body = src.mid(paren + 1, (end < 0 ? n : end) - paren - 1);
      if (!open) current.line = line;
      current.text += body;
      open = true;
      line += body.count(QLatin1Char('\n'));
      i = end < 0 ? n : end + closing.size();
      continue;
    }
    if (c == QLatin1Char('"')) {
      if (!open) current.line = line;
      open = true;
      ++i;
      while (i < n && src[i] != QLatin1Char('"')) {
        if (src[i] == QLatin1Char('\\') && i + 1 < n) {
          current.text += src[i + 1];
          i += 2;
          continue;
        }
        if (src[i] == QLatin1Char('\n')) ++line;
        current.text += src[i++];
      }
      ++i;
      continue;
    }
    if (c == QLatin1Char('\'')) {
      // A character literal (or a digit separator: 1'000).
      if (i > 0 && src[i - 1].isDigit()) {
        ++i;
        continue;
      }
      ++i;
      while (i < n && src[i] != QLatin1Char('\'') && src[i] != QLatin1Char('\n'))
        i += src[i] == QLatin1Char('\\') ? 2 : 1;
      ++i;
      continue;
    }
    // Literals are joined only across blanks, as the compiler joins them.
    if (!c.isSpace()) flush();
    code->append(c);
    ++i;
  }
  flush();
}

struct Marker {
  const char* name;
  QRegularExpression pattern;
};

// Each marker: its pattern in capitals (found in any literal) and without regard to case (found
// in literals that read as SQL).
struct MarkerSet {
  const char* name;
  QString pattern;
};

const QVector<MarkerSet>& SqlMarkers() {
  static const QVector<MarkerSet> markers = {
      // COLLATE NOCASE belongs to the portable statement form (each engine compiles it to its
      // own case-insensitive compare); any other collation is the embedded engine's own.
      {"COLLATE", QStringLiteral("\\bCOLLATE\\s+(?!NOCASE\\b)\\w+")},
      {"_rid", QStringLiteral("\\b_rid\\b")},
      {"rowid", QStringLiteral("\\b(rowid|_rowid_)\\b")},
      {"IFNULL", QStringLiteral("\\bIFNULL\\s*\\(")},
      {"INSERT OR", QStringLiteral("\\bINSERT\\s+OR\\b")},
      {"PRAGMA", QStringLiteral("\\bPRAGMA\\b")},
      {"GLOB", QStringLiteral("\\bGLOB\\b")},
      {"sqlite3", QStringLiteral("\\bsqlite(3|_)")},
      {"typeof", QStringLiteral("\\bTYPEOF\\s*\\(")},
      {"strftime", QStringLiteral("\\bSTRFTIME\\s*\\(")},
      {"LIMIT -1", QStringLiteral("\\bLIMIT\\s+-")},
  };
  return markers;
}

// A literal that reads as SQL: one of a statement's key words.
bool LooksLikeSql(const QString& text) {
  static const QRegularExpression sql(
      QStringLiteral("\\b(SELECT|UPDATE|DELETE|INSERT|WHERE|ORDER BY|GROUP BY|FROM|JOIN|VALUES|"
                     "LIMIT|CREATE|DROP|ALTER|ATTACH|COALESCE)\\b"),
      QRegularExpression::CaseInsensitiveOption);
  return sql.match(text).hasMatch();
}

bool HasMarker(const QString& text, const MarkerSet& m) {
  const QRegularExpression upper(m.pattern);
  if (upper.match(text).hasMatch()) return true;
  if (!LooksLikeSql(text)) return false;
  const QRegularExpression any(m.pattern, QRegularExpression::CaseInsensitiveOption);
  return any.match(text).hasMatch();
}

// The program's sources: every folder of the tree but the engine layer, the benchmarks, the
// tests and build folders.
QStringList ProgramSources() {
  const QDir root(QStringLiteral(FV_SOURCE_DIR));
  QStringList files;
  for (const QString& top : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (top == QLatin1String("tests") || top == QLatin1String("bench") ||
        top.startsWith(QLatin1String("build")) || top.startsWith(QLatin1Char('.')) ||
        top == QLatin1String("cmake") || top == QLatin1String("scripts") ||
        top == QLatin1String("docs"))
      continue;
    QDirIterator it(root.filePath(top), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QString rel = root.relativeFilePath(path);
      if (rel.startsWith(QLatin1String("platform/db/"))) continue;
      files << rel;
    }
  }
  files.sort();
  return files;
}

QStringList Findings(const QString& name, const QString& source) {
  QVector<Literal> literals;
  QString code;
  Lex(source, &literals, &code);
  QStringList found;
  for (const Literal& l : literals) {
    for (const MarkerSet& m : SqlMarkers()) {
      if (HasMarker(l.text, m))
        found << QStringLiteral("%1:%2: %3 in \"%4\"")
                     .arg(name)
                     .arg(l.line)
                     .arg(QLatin1String(m.name), l.text.left(120));
    }
  }
  // The engines' client libraries are the engine layer's alone.
  static const QRegularExpression client(
      QStringLiteral("(#\\s*include\\s*[<\"](sqlite3|sqlcipher/sqlite3|libpq-fe|postgresql/)|"
                     "\\bsqlite3_\\w+\\s*\\(|\\bPQ(connectdb|exec|prepare|getResult)\\w*\\s*\\()"));
  const QStringList lines = source.split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.startsWith(QLatin1String("//"))) continue;
    if (client.match(line).hasMatch())
      found << QStringLiteral("%1:%2: engine client library: %3").arg(name).arg(i + 1).arg(line);
  }
  return found;
}

// The engine layer's own files outside the drivers' folders and the statement language; the
// drivers' registry is the one place that names the drivers.
QStringList LayerSources() {
  const QDir root(QStringLiteral(FV_SOURCE_DIR));
  QStringList files;
  QDirIterator it(root.filePath(QStringLiteral("platform/db")),
                  {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString rel = root.relativeFilePath(it.next());
    if (rel.startsWith(QLatin1String("platform/db/file/")) ||
        rel.startsWith(QLatin1String("platform/db/server/")) ||
        rel.startsWith(QLatin1String("platform/db/sql/")) ||
        rel == QLatin1String("platform/db/driver/Drivers.cpp"))
      continue;
    files << rel;
  }
  files.sort();
  return files;
}

// A public header of the layer: what the program includes (not the layer's internal ones).
bool IsPublicHeader(const QString& rel) {
  return rel.endsWith(QLatin1String(".h")) && rel.count(QLatin1Char('/')) == 2 &&
         rel != QLatin1String("platform/db/DatabaseImpl.h") &&
         rel != QLatin1String("platform/db/Sql.h");
}

// An engine branch, an engine's client library or a driver's own code in a file of the layer
// outside the drivers; any engine named in a public header (comments too).
QStringList LayerFindings(const QString& name, const QString& source, bool publicHeader) {
  QVector<Literal> literals;
  QString code;
  Lex(source, &literals, &code);
  QStringList found;
  static const QRegularExpression branch(QStringLiteral(
      "(\\b(isServer|serverSnapshot|takeServerNumbers)\\b|->pg\\b|\\.pg\\b|\\.lite\\b|"
      "\\bif\\s*\\(\\s*!?\\s*(pg|lite|server)\\b|(==|!=)\\s*Engine::|Engine::\\w+\\s*(==|!=)|"
      "\\bcase\\s+Engine::|\\b(pg|file|server)::|\\bsqlite3\\w*|\\bPQ\\w+\\s*\\(|\\bPG\\w*conn\\b|"
      "\\bpg_conn\\b)"));
  const QStringList codeLines = code.split(QLatin1Char('\n'));
  for (int i = 0; i < codeLines.size(); ++i) {
    const QRegularExpressionMatch m = branch.match(codeLines[i]);
    if (m.hasMatch())
      found << QStringLiteral("%1:%2: engine branch or engine code: %3")
                   .arg(name)
                   .arg(i + 1)
                   .arg(m.captured(0));
  }
  static const QRegularExpression include(QStringLiteral(
      "#\\s*include\\s*[<\"](sqlite3|sqlcipher/|libpq|postgresql/|platform/db/(file|server)/)"));
  static const QRegularExpression engineWord(
      QStringLiteral("\\b(sqlite\\w*|sqlcipher|postgres\\w*|libpq|pg::\\w+)"),
      QRegularExpression::CaseInsensitiveOption);
  const QStringList lines = source.split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    if (include.match(lines[i]).hasMatch())
      found << QStringLiteral("%1:%2: a driver's own header: %3").arg(name).arg(i + 1).arg(lines[i]);
    const QRegularExpressionMatch m = engineWord.match(lines[i]);
    if (publicHeader && m.hasMatch())
      found << QStringLiteral("%1:%2: public header names an engine: %3")
                   .arg(name)
                   .arg(i + 1)
                   .arg(m.captured(0));
  }
  return found;
}

TEST(DialectScanTest, TheLayerScannerFindsEngineBranchesAndEnginesInPublicHeaders) {
  const QString probe = QStringLiteral(
      "// if (d->pg) in a comment is no branch\n"
      "auto t = \"if (pg) in a text is none either\";\n"
      "if (d->pg) return d->pg->query(x);\n"
      "if (src.lite) step(src.lite);\n"
      "if (d->engine == Engine::Server) open();\n"
      "sqlite3_stmt* st = nullptr;\n"
      "#include \"platform/db/server/Session.h\"\n"
      "const bool server = !res_.memory && database().impl()->isServer();\n"
      "auto c = conn.orderTerm(col, noCase, desc);\n");
  const QStringList found = LayerFindings(QStringLiteral("probe.cpp"), probe, false);
  for (int line : {3, 4, 5, 6, 7, 8})
    EXPECT_FALSE(found.filter(QStringLiteral("probe.cpp:%1:").arg(line)).isEmpty())
        << line << "\n" << found.join("\n").toStdString();
  for (int line : {1, 2, 9})
    EXPECT_TRUE(found.filter(QStringLiteral("probe.cpp:%1:").arg(line)).isEmpty())
        << line << "\n" << found.join("\n").toStdString();
  // A header: the engine's name in a comment counts there.
  const QString header = QStringLiteral(
      "// One connection to the SQLCipher file.\n"
      "struct sqlite3;\n"
      "// One connection to the database file.\n");
  const QStringList inHeader = LayerFindings(QStringLiteral("probe.h"), header, true);
  EXPECT_FALSE(inHeader.filter(QStringLiteral("probe.h:1: public header")).isEmpty())
      << inHeader.join("\n").toStdString();
  EXPECT_FALSE(inHeader.filter(QStringLiteral("probe.h:2:")).isEmpty());
  EXPECT_TRUE(inHeader.filter(QStringLiteral("probe.h:3:")).isEmpty());
}

TEST(DialectScanTest, TheEngineLayerKnowsNoEngineOutsideItsDrivers) {
  const QStringList files = LayerSources();
  for (const char* must : {"platform/db/Database.cpp", "platform/db/Database.h",
                           "platform/db/Table.cpp", "platform/db/Table.h", "platform/db/Query.cpp",
                           "platform/db/Dataset.cpp", "platform/db/driver/Driver.h"})
    ASSERT_TRUE(files.contains(QLatin1String(must))) << must;
  QStringList found;
  for (const QString& rel : files) {
    QFile f(QDir(QStringLiteral(FV_SOURCE_DIR)).filePath(rel));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << rel.toStdString();
    found << LayerFindings(rel, QString::fromUtf8(f.readAll()), IsPublicHeader(rel));
  }
  EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
}

// The statement language's walk knows no engine: each engine's spelling is its dialect's, in
// the driver's own folder (a new engine adds a dialect there and changes nothing here).
TEST(DialectScanTest, TheStatementLanguageNamesNoEngine) {
  const QDir root(QStringLiteral(FV_SOURCE_DIR));
  QDirIterator it(root.filePath(QStringLiteral("platform/db/sql")),
                  {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
  static const QRegularExpression engine(QStringLiteral(
      "(\\bserver_\\b|\\b(file|server|pg)::|\\b(File|Server)(Dialect|Connection)\\b|\\bsqlite3\\w*|"
      "\\bPQ\\w+\\s*\\()"));
  static const QRegularExpression include(QStringLiteral(
      "#\\s*include\\s*[<\"](sqlite3|sqlcipher/|libpq|postgresql/|platform/db/(file|server)/)"));
  QStringList found;
  int files = 0;
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    ++files;
    const QString source = QString::fromUtf8(f.readAll());
    QVector<Literal> literals;
    QString code;
    Lex(source, &literals, &code);
    const QStringList lines = code.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
      const QRegularExpressionMatch m = engine.match(lines[i]);
      if (m.hasMatch())
        found << QStringLiteral("%1:%2: %3")
                     .arg(root.relativeFilePath(path))
                     .arg(i + 1)
                     .arg(m.captured(0));
    }
    for (const QString& line : source.split(QLatin1Char('\n')))
      if (include.match(line).hasMatch()) found << root.relativeFilePath(path) + u' ' + line;
  }
  EXPECT_GE(files, 5);
  EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
}

TEST(DialectScanTest, TheScannerFindsEveryMarkerInSqlAndNothingInCommentsOrOtherText) {
  // A file typed for the scanner: every marker once in SQL text, and harmless look-alikes.
  const QString probe = QStringLiteral(
      "// SELECT a FROM {T} ORDER BY a COLLATE NOCASE  (a comment)\n"
      "/* SELECT _rid FROM {T} */\n"
      "auto a = QStringLiteral(\"SELECT x FROM {T} ORDER BY x COLLATE RTRIM\");\n"
      "auto b = QStringLiteral(\"SELECT x FROM {T} \"\n"
      "                        \"ORDER BY _rid\");\n"
      "auto c = \"SELECT rowid FROM {T}\";\n"
      "auto d = \"SELECT IFNULL(x, 0) FROM {T}\";\n"
      "auto e = \"INSERT OR REPLACE INTO {T} (a) VALUES (1)\";\n"
      "auto f = \"PRAGMA cache_size = 10\";\n"
      "auto g = \"SELECT a FROM {T} WHERE a GLOB 'x*'\";\n"
      "auto h = \"SELECT typeof(a) FROM {T}\";\n"
      "auto i = \"SELECT strftime('%Y', d) FROM {T}\";\n"
      "auto j = \"SELECT a FROM {T} LIMIT -1 OFFSET 2\";\n"
      "auto k = \"SELECT name FROM sqlite_master\";\n"
      "#include <sqlite3.h>\n"
      "int r = sqlite3_exec(db, \"x\", 0, 0, 0);\n"
      "auto ok1 = \"Collate the pages before printing\";\n"
      "auto ok2 = QStringLiteral(\"SELECT UPPER(Id) FROM {T} ORDER BY UPPER(Id), Counter\");\n"
      "auto ok3 = \"The grid's rows\";\n"
      "auto ok4 = \"SELECT a FROM {T} WHERE a COLLATE NOCASE = :k\";\n"
      "char q = '\"';\n");
  const QStringList found = Findings(QStringLiteral("probe.cpp"), probe);
  const QStringList expected = {"COLLATE", "_rid",  "rowid",  "IFNULL",   "INSERT OR",
                                "PRAGMA",  "GLOB",  "typeof", "strftime", "LIMIT -1",
                                "sqlite3", "engine client library"};
  for (const QString& marker : expected) {
    EXPECT_FALSE(found.filter(QStringLiteral(": ") + marker).isEmpty())
        << marker.toStdString() << "\n"
        << found.join("\n").toStdString();
  }
  // The comments' markers, the plain texts and the neutral statement give nothing: lines 1, 2,
  // 17 to 21 are not reported.
  for (const QString& f : found) {
    const int line = f.section(QLatin1Char(':'), 1, 1).toInt();
    EXPECT_TRUE(line >= 3 && line <= 16) << f.toStdString();
  }
  // The joined literal is reported at the line it starts on.
  EXPECT_FALSE(found.filter(QStringLiteral("probe.cpp:4: _rid")).isEmpty())
      << found.join("\n").toStdString();
}

TEST(DialectScanTest, TheProgramsSqlUsesNoEngineOwnConstruct) {
  const QStringList files = ProgramSources();
  // The tree is there: the scan read the folders that run statements of their own.
  ASSERT_GT(files.size(), 200);
  for (const char* must : {"forms/aca/Manifesting.cpp", "forms/aca/ACAImport.cpp",
                           "forms/aca/AirRun.cpp", "core/fvdm/FVDMod.cpp", "services/BulkTin.cpp"})
    ASSERT_TRUE(files.contains(QLatin1String(must))) << must;
  QStringList found;
  for (const QString& rel : files) {
    QFile f(QDir(QStringLiteral(FV_SOURCE_DIR)).filePath(rel));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << rel.toStdString();
    found << Findings(rel, QString::fromUtf8(f.readAll()));
  }
  EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
}

}  // namespace dialect_scan_detail
