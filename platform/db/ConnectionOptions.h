// The options of a database server's connection string, read exactly as the server's client
// library reads them (keywords, quoting, URIs), so that a window can show a string as fields and
// write it back without a parser of its own.
#pragma once

#include <QString>
#include <QVector>

namespace fvdb {

struct ConnectionOption {
  QString keyword;
  QString value;
};

// The options the string sets, in the client library's order of keywords. False, with the
// reason in `error`, when the string cannot be read (an unknown keyword, an unclosed quote).
bool ParseConnectionOptions(const QString& text, QVector<ConnectionOption>* options,
                            QString* error);

}  // namespace fvdb
