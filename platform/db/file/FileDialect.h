// The file's dialect of the portable form: SQLite as SQLCipher embeds it (3.15), which has no
// TRUE/FALSE, no IS TRUE and no NULLS FIRST/LAST, and has PRAGMA of its own. Only the writing;
// the refusals are the shared walk's (platform/db/sql/Emit.cpp).
#pragma once

#include "platform/db/sql/Dialect.h"

namespace fvdb::file {

class FileDialect final : public portable::Dialect {
 public:
  char traceMark() const override { return 'F'; }
  bool has(portable::OwnForm form) const override;
  void truthLiteral(portable::Writer& w, bool value) const override;
  void isTruth(portable::Writer& w, int i) const override;
  void orderTerm(portable::Writer& w, int i) const override;
  QString rowIdSpanTerm() const override;
};

// The one instance the file's connections write through.
const FileDialect& fileDialect();

}  // namespace fvdb::file
