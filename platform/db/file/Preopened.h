// The file driver's side of opening a file ahead of its connect (see Preopen.h).
#pragma once

#include <QString>

struct sqlite3;

namespace fvdb {

// The connect's side: waits for the worker and hands over its handle when it opened exactly
// this file (absolute path) with this key; nullptr otherwise (the handle, if any, stays
// pending for a later connect or discardPreopened).
sqlite3* takePreopened(const QString& absoluteFile, const QString& key);

}  // namespace fvdb
