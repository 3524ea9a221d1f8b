// The engine's statement language. Every statement above the drivers (the application's, the
// engine's own for tables and the catalogue) is written once in the portable form and parsed
// once (an application's through the resolution pass, Resolve.h); each driver compiles the
// parsed statement for its engine through its dialect (Dialect.h) before preparing it. A
// statement outside the portable form is refused when it is parsed or compiled (DbError), on
// every engine alike.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace fvdb::portable {

class Dialect;
namespace syntax {
struct Tree;
}

struct Compiled {
  QByteArray text;    // the statement for the engine
  QStringList names;  // the name of each parameter by number (empty for positional)
};

// A statement of a driver's own (the catalogue, the tables' statements, the sessions') for the
// engine of `dialect`: parsed, then written out through the dialect. `known` (lower-case ->
// spelling) names the engine quotes as spelled. Throws DbError(General) naming the statement
// and the reason when it is outside the portable form. FV_SQL_TRACE=<file> appends each
// statement compiled to the file.
Compiled compile(const QString& sql, const Dialect& dialect,
                 const QHash<QString, QString>* known = nullptr);
// A parsed statement (a driver's, or an application's as resolved) for the engine of
// `dialect`, the names in tree.known quoted as spelled. What a driver's prepare calls.
Compiled compile(const syntax::Tree& tree, const Dialect& dialect);

// The two drivers' entry points, each defined beside its dialect (file/FileDialect.cpp,
// server/ServerDialect.cpp); an engine added later needs none here.
//
// The file's form of a statement (SQLite as SQLCipher embeds it).
Compiled compileForFile(const QString& sql);

// The server form: parameters (?, ?N, :name) become $N numbered as the file numbers them, with
// `names` filled; "x COLLATE NOCASE op y" (and IN lists, BETWEEN, ORDER BY) compares
// lower((x) COLLATE "C") with lower((y) COLLATE "C"), ASCII letters only as on the file; LIKE
// matches without regard to ASCII case as it does on the file; CAST AS INTEGER/REAL/BLOB take
// the server's wide types (INTEGER dropping the fraction); "IS ?" compares null-safely. Words
// in `known` (lower-case -> spelling) are quoted as spelled, so that the columns and aliases
// keep their case on the server; any value standing alone as a condition (a Boolean column,
// qualified or not) reads as "<> 0", as the file reads it.
// See docs/architecture.md (the statement language) for the whole form.
Compiled compileForServer(const QString& sql, const QHash<QString, QString>& known = {});

}  // namespace fvdb::portable
