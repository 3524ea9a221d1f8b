// The file's dialect (see FileDialect.h) and the file's entry point of the statement language.
#include "platform/db/file/FileDialect.h"

#include "platform/db/sql/Portable.h"

namespace fvdb::file {

using portable::Writer;
using portable::syntax::Node;

bool FileDialect::has(portable::OwnForm form) const { return form == portable::OwnForm::Pragma; }

void FileDialect::truthLiteral(Writer& w, bool value) const { w.put(value ? "1" : "0"); }

// Before IS TRUE: the value read as a condition.
void FileDialect::isTruth(Writer& w, int i) const {
  const Node& e = w.n(i);
  w.put(e.flag2 ? "CASE WHEN " : "CASE WHEN NOT ");
  w.operand(w.kid(i, 0), e.flag2 ? 0 : Writer::LNot, false, Writer::Ctx::Cond);
  w.put(e.flag ? " THEN 0 ELSE 1 END" : " THEN 1 ELSE 0 END");
}

// Before NULLS FIRST/LAST the file places nulls lowest: the other place takes a key of its own
// ahead of the term.
void FileDialect::orderTerm(Writer& w, int i) const {
  const Node& tm = w.n(i);
  const int e = w.kid(i, 0);
  const bool desc = tm.flag;
  const bool moveNulls = (tm.num == 1 && desc) || (tm.num == 2 && !desc);
  if (moveNulls) {
    w.expr(e, Writer::LCompare, false);
    w.put(desc ? " IS NULL DESC, " : " IS NULL, ");
  }
  w.value(e);
  if (desc) w.put(" DESC");
}

// The unary plus keeps the partition term off the indexes, so the row-id range leads.
QString FileDialect::rowIdSpanTerm() const {
  return QStringLiteral("\"_rid\" BETWEEN ? AND ? AND +\"_part\" = ?");
}

const FileDialect& fileDialect() {
  static const FileDialect dialect;
  return dialect;
}

}  // namespace fvdb::file

namespace fvdb::portable {

Compiled compileForFile(const QString& sql) {
  Compiled c = compile(sql, file::fileDialect());
  c.names.clear();  // the file binds by position
  return c;
}

}  // namespace fvdb::portable
