// The drivers' registry: the one place that knows which driver serves which engine. A third
// engine adds its driver's folder, its header's include and one line of kDrivers: embeddedDriver<>
// for an engine that keeps the data in a file of its own (the first such line serves
// Engine::Embedded and gives the others their scratch database), serverDriver<> for one reached by
// a connection string (asked in order whether it takes the string; PostgreSQL, last, takes every
// string libpq reads).
#include "platform/db/ServerCheck.h"
#include "platform/db/driver/Driver.h"
#include "platform/db/file/FileConnection.h"
#include "platform/db/server/ServerConnection.h"

namespace fvdb::driver {

namespace {

// The statics a driver's connection class gives: an embedded one connect(settings,
// createIfMissing) and connectScratch(); a server one takes(connectionString),
// connect(settings, createIfMissing) and check(connectionString, passwordRequest).
template <class C>
constexpr Entry embeddedDriver() {
  return {Engine::Embedded, nullptr, &C::connect, nullptr, &C::connectScratch};
}
template <class C>
constexpr Entry serverDriver() {
  return {Engine::Server, &C::takes, &C::connect, &C::check, nullptr};
}

const Entry kDrivers[] = {
    embeddedDriver<file::FileConnection>(),
    serverDriver<server::ServerConnection>(),
};

const Entry* find(Engine engine, const QString& connectionString) {
  for (const Entry& e : kDrivers) {
    if (e.engine != engine) continue;
    if (engine == Engine::Embedded || e.takes(connectionString)) return &e;
  }
  return nullptr;
}

[[noreturn]] void noDriver() {
  throw DbError(ErrorCode::General,
                QStringLiteral("No database engine of this program takes the connection string"));
}

}  // namespace

std::unique_ptr<Connection> open(Engine engine, Settings& settings, bool createIfMissing) {
  const Entry* e = find(engine, settings.server);
  if (!e) noDriver();
  return e->open(settings, createIfMissing);
}

std::unique_ptr<Connection> openScratch() {
  const Entry* e = find(Engine::Embedded, QString());
  if (!e) noDriver();
  return e->openScratch();
}

ServerCheck checkServer(const QString& connectionString,
                        const std::function<bool(QString&)>& passwordRequest) {
  const Entry* e = find(Engine::Server, connectionString);
  if (!e) {
    ServerCheck none;
    none.message = QStringLiteral("No database engine of this program takes the connection string");
    return none;
  }
  return e->check(connectionString, passwordRequest);
}

}  // namespace fvdb::driver
