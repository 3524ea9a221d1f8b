// The drivers' registry: the one place that knows which driver serves which engine. A third
// engine adds its driver's folder and one case here.
#include "platform/db/driver/Driver.h"
#include "platform/db/file/FileConnection.h"
#include "platform/db/server/ServerConnection.h"

namespace fvdb::driver {

std::unique_ptr<Connection> open(Engine engine, Settings& settings, bool createIfMissing) {
  switch (engine) {
    case Engine::Server: {
      auto c = std::make_unique<server::ServerConnection>();
      c->open(settings);
      return c;
    }
    case Engine::Embedded:
      break;
  }
  auto c = std::make_unique<file::FileConnection>();
  c->open(settings, createIfMissing);
  return c;
}

ServerCheck checkServer(const QString& connectionString,
                        const std::function<bool(QString&)>& passwordRequest) {
  return server::ServerConnection::check(connectionString, passwordRequest);
}

}  // namespace fvdb::driver
