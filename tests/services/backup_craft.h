// Backup archives written by the tests themselves from the archive layout, in the format
// before blocks carried a check ("EC2"): what an earlier version wrote, and what a crafted
// archive can hold (any entry name).
#pragma once

#include <zlib.h>

#include <QByteArray>
#include <QString>
#include <QDateTime>
#include <vector>

#include "services/BackupFile.h"

namespace backuptest {

inline void PutInt(QByteArray& b, qint32 v) {
  for (int i = 0; i < 4; ++i) b.append(char((quint32(v) >> (8 * i)) & 0xFF));
}

struct CraftEntry {
  QByteArray name;
  QByteArray data;
};

// An archive written from the layout in the format before blocks carried a check
// ("EC2"): no table of contents, every entry one block, stored (negative length) or zlib.
inline QByteArray CraftArchive(const std::vector<CraftEntry>& entries, bool stored = true) {
  QByteArray a;
  PutInt(a, 5);
  a += "Craft";
  qint32 total = 0;
  for (const CraftEntry& e : entries) total += qint32(e.data.size());
  PutInt(a, total);
  PutInt(a, qint32(entries.size()));
  for (const CraftEntry& e : entries) {
    PutInt(a, qint32(e.name.size()));
    a += e.name;
    PutInt(a, TBackupFile::ToDosDateTime(QDateTime::currentDateTime()));
    a += QByteArray("EC2\0", 4);
    if (!e.data.isEmpty()) {
      if (stored) {
        PutInt(a, -qint32(e.data.size()));
        a += e.data;
      } else {
        QByteArray packed(int(compressBound(uLong(e.data.size()))), '\0');
        uLongf size = uLongf(packed.size());
        compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                 reinterpret_cast<const Bytef*>(e.data.constData()), uLong(e.data.size()));
        PutInt(a, qint32(size));
        a += packed.left(int(size));
      }
    }
    PutInt(a, 0);
  }
  PutInt(a, 0);
  return a;
}

// An entry a restore must refuse without writing anything. `toOther`: restored below another
// folder (the stored path kept under it), else to the original places (the data folder).
struct CraftedCase {
  const char* name;
  bool toOther;
  QByteArray entry;
};

// The crafted entries, for a data folder `d` holding the planted links "linkdir" (to the folder
// `outside`) and "link.txt" (to a file there), and another folder holding its own "linkdir".
inline std::vector<CraftedCase> CraftedCases(const QByteArray& d, const QByteArray& outside) {
  return {
      {"dot-dot below the data folder", false, d + "/../../outside/evil.txt"},
      {"nested dot-dot", false, d + "/sub/../../../outside/evil.txt"},
      {"slash dot-dot", false, "/../" + outside + "/evil.txt"},
      {"absolute elsewhere", false, outside + "/evil.txt"},
      {"relative name", false, "evil.txt"},
      {"backslash dot-dot", false, d + "\\..\\..\\evil.txt"},
      {"through a linked folder", false, d + "/linkdir/evil.txt"},
      {"over a link to a file", false, d + "/link.txt"},
      {"nested link", false, d + "/linkdir/sub/evil.txt"},
      {"dot-dot below another folder", true, "../outside/evil.txt"},
      {"slash dot-dot below another folder", true, "/../outside/evil.txt"},
      {"nested dot-dot below another folder", true, "sub/../../outside/evil.txt"},
      {"a link below another folder", true, "/linkdir/evil.txt"},
  };
}

}  // namespace backuptest
