// Opening a database file ahead of its connect. The key derivation of an encrypted file takes
// tens of milliseconds; the program's start begins it on a worker thread for the file it
// expects to use while it builds its windows, and the connect that follows takes the handle
// over when it names the same file and key for reading and writing. A handle is taken at most
// once and never shared; one nobody takes is closed by discardPreopened. A handle whose key
// does not fit (or any failure) is not kept: the connect then opens the file the usual way.
#pragma once

#include <QString>

namespace fvdb {

// Starts opening `fileName` with `key` on a worker thread (a pending one is discarded first).
// Does nothing for an empty key or a file that does not exist.
void beginPreopen(const QString& fileName, const QString& key);

// Closes a handle nobody took (waiting for the worker first).
void discardPreopened();

// Whether a handle is opening or waiting to be taken.
bool preopenPending();

}  // namespace fvdb
