// Connection strings read by the client library's own parser (see ConnectionOptions.h).
#include "platform/db/ConnectionOptions.h"

#include <libpq-fe.h>

namespace fvdb {

// Splits a connection string into the keyword and value pairs it sets, using libpq's own parser;
// text the parser rejects returns false, with its message in `error` if given, and leaves
// `options` untouched.
bool ParseConnectionOptions(const QString& text, QVector<ConnectionOption>* options,
                            QString* error) {
  char* err = nullptr;
  const QByteArray info = text.trimmed().toUtf8();
  PQconninfoOption* opts = PQconninfoParse(info.constData(), &err);
  if (!opts) {
    if (error) *error = err ? QString::fromUtf8(err).trimmed() : QStringLiteral("Not a connection string.");
    if (err) PQfreemem(err);
    return false;
  }
  options->clear();
  for (const PQconninfoOption* o = opts; o->keyword; ++o) {
    // Keywords the string does not set come back with a null value and are skipped.
    if (o->val) options->push_back({QString::fromUtf8(o->keyword), QString::fromUtf8(o->val)});
  }
  PQconninfoFree(opts);
  return true;
}

}  // namespace fvdb
