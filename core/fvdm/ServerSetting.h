// The installation's choice of database engine, kept in ADS.INI section "Database": `Engine`
// ("embedded", the default, or "server") and `Server` (a connection string naming host, port,
// database, user and sslmode). Also the run's memory of a server password the user typed, so
// that the program asks for it once per run.
//
// A password never goes into ADS.INI, a log or a message: a connection string holding one is
// refused on writing, and every text shown to a user passes through ServerDisplay first.
#pragma once

#include <QString>

#include "platform/db/Database.h"

namespace fvdm {

extern const char* const kDatabaseSection;  // "Database"
extern const char* const kEngineValue;      // "Engine"
extern const char* const kServerValue;      // "Server"

struct TServerSetting {
  fvdb::Engine Engine = fvdb::Engine::Embedded;
  QString Server;  // the connection string, without a password
  bool OnServer() const { return Engine == fvdb::Engine::Server; }
};

// Reads the section (a missing file, section or unknown engine name: the embedded engine).
TServerSetting ReadServerSetting(const QString& adsIniPath);
// Writes both values in one change of the file. Throws std::invalid_argument when the
// connection string holds a password, fvsettings::SettingsError when the file cannot be written.
void WriteServerSetting(const QString& adsIniPath, const TServerSetting& setting);

// True when the connection string carries a password (a "password" keyword, or a password in
// the user part of a URI).
bool ConnectionHasPassword(const QString& connection);
// The connection string as it may be shown: every password value replaced by "********".
QString ServerDisplay(const QString& connection);
// The running installation's choice: set by the main window from ADS.INI at start-up, changed
// by the moves between the engines, read by the data module whenever it connects.
TServerSetting& InstallationServer();

// Which engine is in use, in a sentence for the Database Server window.
QString EngineDescription(const TServerSetting& setting);

// The passwords of database servers typed in this run, in memory only, by connection string.
// Ask() is what every connection's password request runs: the first request of a connection
// attempt hands out the password already given this run; a further request means it was
// refused (or none is known), so the user is asked (the password dialog titled
// "Database Server Password"). Cancel: false. A password to keep between runs belongs in the
// user's own .pgpass file (0600), which the engine reads by itself.
// What the password dialog says asks for a password: the host, port, database and role the
// connection string names (the client library's defaults where it names none).
QString ServerPasswordPrompt(const QString& connection);

class TServerPasswords {
 public:
  // Call before each connection attempt: the next request may hand out what is known.
  static void BeginAttempt(const QString& connection);
  static bool Ask(const QString& connection, QString& password);
  static void Forget();  // every password of the run (tests)
};

}  // namespace fvdm
