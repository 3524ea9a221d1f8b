// The engine's statement language. Every statement above the drivers (the application's, the
// engine's own for tables and the catalogue) is written once in the portable form and parsed
// once (an application's through the resolution pass, Resolve.h); each driver compiles the
// parsed statement for its engine here before preparing it. A statement outside the portable
// form is refused when it is parsed or compiled (DbError), on both engines alike.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace fvdb::portable {

namespace syntax {
struct Tree;
}

struct Compiled {
  QByteArray text;    // the statement for the engine
  QStringList names;  // server form: the name of each $N parameter (empty for positional)
};

// The file's form of a statement (SQLite as SQLCipher embeds it). Throws DbError(General)
// naming the statement and the reason when it is outside the portable form.
Compiled compileForFile(const QString& sql);
// The file's form of a parsed statement.
Compiled compileForFile(const syntax::Tree& tree);

// The server form: parameters (?, ?N, :name) become $N numbered as the file numbers them, with
// `names` filled; "x COLLATE NOCASE op y" (and IN lists, BETWEEN, ORDER BY) compares
// lower((x) COLLATE "C") with lower((y) COLLATE "C"), ASCII letters only as on the file; LIKE
// matches without regard to ASCII case as it does on the file; CAST AS INTEGER/REAL/BLOB take
// the server's wide types (INTEGER dropping the fraction); "IS ?" compares null-safely. Words
// in `known` (lower-case -> spelling) are quoted as spelled, so that the columns and aliases
// keep their case on the server; any value standing alone as a condition (a Boolean column,
// qualified or not) reads as "<> 0", as the file reads it.
// Refuses what the file refuses, except the server's own functions and types, which only the
// server takes. See docs/architecture.md (the statement language) for the whole form.
Compiled compileForServer(const QString& sql, const QHash<QString, QString>& known = {});
// The server's form of a parsed statement, the names in tree.known quoted as spelled.
Compiled compileForServer(const syntax::Tree& tree);

}  // namespace fvdb::portable
