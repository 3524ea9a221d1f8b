// A reader of IRS FIRE transmittals written for the tests, independent of the writer: it splits
// a file into records, checks their endings and reads fields by position.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace firetest {

struct FireFile {
  QList<QByteArray> records;  // each without its ending
  QList<QByteArray> endings;  // the bytes after position 748
  QString error;
};

inline FireFile ReadFire(const QString& path, int recordLength = 750) {
  FireFile out;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    out.error = "cannot open";
    return out;
  }
  const QByteArray all = f.readAll();
  if (all.size() % recordLength != 0) out.error = "size not a multiple of the record length";
  for (int at = 0; at + recordLength <= all.size(); at += recordLength) {
    out.records.append(all.mid(at, 748));
    out.endings.append(all.mid(at + 748, recordLength - 748));
  }
  return out;
}

// Positions are 1-based and inclusive, as in the record layout.
inline QByteArray Field(const QByteArray& rec, int from, int to) {
  return rec.mid(from - 1, to - from + 1);
}
inline qint64 Num(const QByteArray& rec, int from, int to) {
  return Field(rec, from, to).toLongLong();
}
inline QList<QByteArray> OfKind(const FireFile& f, char kind) {
  QList<QByteArray> out;
  for (const QByteArray& r : f.records)
    if (r.at(0) == kind) out.append(r);
  return out;
}

}  // namespace firetest
