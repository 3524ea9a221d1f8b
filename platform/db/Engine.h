// The kind of engine an installation's data lives in: the one engine setting above the layer.
// A new server engine adds no value here: the drivers' registry (driver/Drivers.cpp) picks the
// server's driver by its connection string.
#pragma once

namespace fvdb {

// Which engine holds an installation's data. Embedded: the encrypted single file
// (setFileName). Server: a database on a database server named by a connection string
// without a password (setServer). Nothing above this layer branches on it.
enum class Engine { Embedded, Server };

}  // namespace fvdb
