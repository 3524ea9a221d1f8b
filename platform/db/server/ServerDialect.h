// The server's dialect of the portable form (PostgreSQL): parameters as $N, names quoted as the
// statement's tables spell them, truth values apart from numbers, text without regard to case
// folded on both sides of a compare, nulls placed lowest as on the file, the server's casts and
// the spellings of its functions, each named with its schema; and the server's own functions,
// casts and RETURNING for the driver's statements. Only the writing; the refusals are the
// shared walk's (platform/db/sql/Emit.cpp).
#pragma once

#include "platform/db/sql/Dialect.h"

namespace fvdb::server {

class ServerDialect final : public portable::Dialect {
 public:
  char traceMark() const override { return 'S'; }
  bool has(portable::OwnForm form) const override;
  const portable::OwnFunction* ownFunction(QStringView name) const override;

  void name(portable::Writer& w, QStringView s, bool quoted) const override;
  void blob(portable::Writer& w, QStringView hex) const override;
  void parameter(portable::Writer& w, const portable::syntax::Node& p) const override;

  bool typedTruth() const override { return true; }
  bool truthColumn(QStringView name) const override;

  bool foldsCase() const override { return true; }
  void fold(portable::Writer& w, int i) const override;
  void isOperator(portable::Writer& w, bool negated) const override;
  void like(portable::Writer& w, int i) const override;

  bool divisor(portable::Writer& w, int i) const override;

  void orderTerm(portable::Writer& w, int i) const override;
  void limitCount(portable::Writer& w, int i) const override;
  bool namesSubqueries() const override { return true; }

  void cast(portable::Writer& w, int i, portable::syntax::CastType type) const override;
  void function(portable::Writer& w, int i, portable::Fn fn) const override;
  void ownCall(portable::Writer& w, int i) const override;

  QString insertStatement(const QString& physical, const QStringList& columns) const override;
};

// The one instance the server's connections write through.
const ServerDialect& serverDialect();

}  // namespace fvdb::server
