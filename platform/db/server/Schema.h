// The schema of the program's own on the server: every object the server driver creates (the
// catalogue, the tables and their indexes, the sequences, fv_digits) lives there and is created
// named with it; each session's search path puts it after pg_catalog and leaves out every
// schema the users could write into (see pg::Conn::open).
#pragma once

#include <QString>

namespace fvdb::server {

inline constexpr char kSchema[] = "fv2015";

// A name (bare or quoted) in the program's schema.
inline QString inSchema(const QString& name) { return QString::fromLatin1(kSchema) + u'.' + name; }

// The table of the outcomes of saves (see pg::Conn::Told): a token per save, with the rows a
// statement changed and the row it inserted.
inline constexpr char kOutcomes[] = "fv2015._fv_outcomes";

}  // namespace fvdb::server
