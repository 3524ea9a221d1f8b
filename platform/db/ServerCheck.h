// What the program learns of a database server before and while it connects: the report of
// Database::checkServer (reached or why not, and what the connection that answered was, its
// TLS and sslmode among them), and the server asking for a password while the request runs.
// Kept out of Database.h, which knows no engine's settings: only the server's set-up windows,
// the password request and their tests include this. The check itself stays
// Database::checkServer, beside setServer and onServerPasswordRequest, since it takes the same
// connection string and password request and goes through the same drivers' registry as a
// connect; it is declared there with this struct forward-declared.
#pragma once

#include <QString>

namespace fvdb {

// What Database::checkServer found: ok, or the reason in a sentence a user can act on
// (host unreachable, no such database, authentication refused, server too old).
struct ServerCheck {
  bool ok = false;
  QString message;
  QString version;  // the server's version text when reached
  // What the connection that answered was (filled when reached):
  bool encrypted = false;  // TLS in use
  bool socket = false;     // over a Unix socket (a local server)
  QString sslMode;         // the sslmode in effect
  QString host, port;      // the host (or socket folder) and port that answered
  QString role;            // the role signed in as
  QString encoding;        // the database's encoding
  int programTables = 0;   // how many of the program's catalogue tables exist (0: empty database)
};

// While a server's password request runs (Database::onServerPasswordRequest, or the one given
// to checkServer): the server that asks, as the connection reached it (after a service file and
// the environment had their say); null at any other time.
struct ServerAsking {
  QString host, port, database, role;
  bool socket = false;  // a local server, over a Unix socket
};
const ServerAsking* serverAsking();

}  // namespace fvdb
