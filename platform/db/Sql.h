// Identifier quoting for the statements the engine layer and its drivers write themselves.
// An application's statement is read by the parser and its resolution pass
// (platform/db/sql/Resolve.h), not here. Nothing here ever pastes a value into SQL; callers
// pass checked names only.
#pragma once

#include <QString>

namespace fvdb::sql {

// "name" with any double quote doubled. Callers pass checked names only.
QString quoteIdent(const QString& name);

}  // namespace fvdb::sql
