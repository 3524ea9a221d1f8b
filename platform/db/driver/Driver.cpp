// What every driver shares: the identities of sessions, the parse of their own statements,
// the scratch database beside a connection whose engine does not keep the "MEMORY" tables
// itself, the binding of a caller's values by the parameters' names, and the reads in place.
#include "platform/db/driver/Driver.h"

#include <atomic>

#include "platform/db/sql/Syntax.h"

namespace fvdb::driver {

namespace {
// Numbers the sessions across all threads and supplies the defaults and helpers the engines build
// on. A driver's own statement goes from text to tree to the engine's prepare, and bindAll then
// fills its parameters by name. The send-ahead functions only throw here, so an engine that
// reports sendsAhead must override them.
std::atomic<quint64> lastIdentity{0};
}

// Incrementing first makes the first session number 1.
Connection::Connection() : identity_(++lastIdentity) {}

std::unique_ptr<Cursor> Connection::prepareOwn(const QString& portable) {
  portable::syntax::Tree tree;
  // The tree lives only until this function returns, so a cursor must not keep a reference to it.
  portable::syntax::parse(portable, &tree, portable::syntax::Origin::Driver);
  return prepare(tree);
}

Connection& Connection::scratch() {
  // After closeScratch the next call opens a fresh, separate database.
  if (!scratch_) scratch_ = openScratch();
  return *scratch_;
}

void Cursor::sendAhead(qint64) {
  throw DbError(ErrorCode::General, QStringLiteral("This engine does not send rows ahead"));
}

std::pair<qint64, qint64> Connection::takeNumbers(const QString&, const QString&, bool) {
  throw DbError(ErrorCode::General, QStringLiteral("This engine does not send rows ahead"));
}

void bindAll(Cursor& cursor, const QVariantMap& params, const QVariantMap& internal,
             bool requireAll) {
  const int count = cursor.paramCount();
  for (int i = 1; i <= count; ++i) {
    const QString name = cursor.paramName(i);
    if (name.startsWith(QLatin1String("__p"))) {
      // A missing internal value binds an invalid QVariant and raises no error, even with
      // requireAll.
      cursor.bind(i, internal.value(name));
      continue;
    }
    // "__q3" looks up the key "3", and a nameless second parameter the key "2".
    const QString key = name.startsWith(QLatin1String("__q")) ? name.mid(3)
                        : name.isEmpty()                      ? QString::number(i)
                                                              : name;
    auto it = params.constFind(key);
    if (it == params.constEnd()) {
      // An exact match wins; otherwise the first key in map order that differs only in case is
      // taken, so "ID" comes before "Id" for a parameter "id".
      for (auto j = params.constBegin(); j != params.constEnd(); ++j) {
        if (j.key().compare(key, Qt::CaseInsensitive) == 0) {
          it = j;
          break;
        }
      }
    }
    if (it == params.constEnd()) {
      // Skipping leaves whatever the cursor already had bound there.
      if (!requireAll) continue;
      const QString shown = name.startsWith(QLatin1String("__q")) || name.isEmpty()
                                ? u'?' + key
                                : u':' + key;
      throw DbError(ErrorCode::General,
                    QStringLiteral("No value given for parameter %1").arg(shown));
    }
    cursor.bind(i, it.value());
  }
}

bool textInPlace(const unsigned char* p, int n, QVariant& v) {
  const QVariant::DataPtr& d = std::as_const(v).data_ptr();
  if (d.type() != QMetaType::fromType<QString>()) return false;
  const QString& old = d.get<QString>();
  if (!old.isDetached() || old.data_ptr().freeSpaceAtBegin() != 0) return false;
  if (n == 0 || old.capacity() < n) return false;
  // The whole text is checked before the first write, so a refusal leaves v unchanged. Bytes from
  // 0x80 up belong to longer UTF-8 sequences, which do not map one byte to one QChar.
  for (int k = 0; k < n; ++k)
    if (p[k] >= 0x80) return false;
  QString& s = *static_cast<QString*>(v.data());
  s.resize(n);
  QChar* out = s.data();
  for (int k = 0; k < n; ++k) out[k] = QLatin1Char(char(p[k]));
  return true;
}

}  // namespace fvdb::driver
