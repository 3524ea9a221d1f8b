// fv_fonts: the private fonts of the program, made at build time into the build folder's
// RESOURCES (installed beside the program by `cmake --install`).
//
//   fv_fonts <Liberation font folder> <licence file> <RESOURCES folder>
//
// - VexmoTax.ttf, family "VexmoTaxFont": the program's tax-form face, Liberation Sans renamed as
//   its licence (SIL Open Font License 1.1, Reserved Font Name "Liberation") requires of a
//   derivative; its copyright and licence records are kept, its description says what it is.
// - The Liberation faces the forms name in place of Arial, Courier New and Times New Roman,
//   copied as they are, under their own names.
// - FONTS-LICENSE.txt: the licence of all of them.
//
// What it must never do: ship a face under a name its licence reserves, or drop a copyright or
// licence record.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

namespace {

quint32 Checksum(const QByteArray& data) {
  QByteArray padded = data;
  while (padded.size() % 4) padded.append('\0');
  quint32 sum = 0;
  for (int i = 0; i < padded.size(); i += 4)
    sum += qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(padded.constData() + i));
  return sum;
}

void Put16(QByteArray& out, quint16 v) {
  uchar b[2];
  qToBigEndian(v, b);
  out.append(reinterpret_cast<const char*>(b), 2);
}
void Put32(QByteArray& out, quint32 v) {
  uchar b[4];
  qToBigEndian(v, b);
  out.append(reinterpret_cast<const char*>(b), 4);
}
quint16 Get16(const QByteArray& d, int at) {
  return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(d.constData() + at));
}
quint32 Get32(const QByteArray& d, int at) {
  return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(d.constData() + at));
}

struct NameRecord {
  quint16 platform, encoding, language, id;
  QByteArray text;
};

QByteArray Encoded(quint16 platform, const QString& text) {
  if (platform == 1) return text.toLatin1();  // Macintosh Roman: these names are ASCII
  QByteArray out;
  for (QChar c : text) Put16(out, c.unicode());
  return out;
}

// The name table with the family renamed: the names that carry the family (family, unique id,
// full name, PostScript name, typographic family and the variations) are replaced; copyright,
// trademark, maker, designer, licence and the rest are kept; the description says whose
// derivative this is.
QByteArray RenamedNameTable(const QByteArray& table, const QString& family, const QString& note) {
  const quint16 count = Get16(table, 2), storage = Get16(table, 4);
  std::vector<NameRecord> records;
  for (int i = 0; i < count; ++i) {
    const int at = 6 + i * 12;
    NameRecord r{Get16(table, at), Get16(table, at + 2), Get16(table, at + 4), Get16(table, at + 6),
                 table.mid(storage + Get16(table, at + 10), Get16(table, at + 8))};
    static const quint16 renamed[] = {1, 3, 4, 6, 10, 16, 17, 18, 21, 22, 25};
    if (std::find(std::begin(renamed), std::end(renamed), r.id) != std::end(renamed)) continue;
    records.push_back(r);
  }
  const QString postscript = QString(family).remove(QLatin1Char(' '));
  const std::map<quint16, QString> names = {{1, family},
                                            {3, family + QStringLiteral(" Regular")},
                                            {4, family},
                                            {6, postscript},
                                            {10, note}};
  for (quint16 platform : {quint16(1), quint16(3)}) {
    for (const auto& [id, text] : names) {
      if (platform == 1 && id == 10) continue;  // the description only in Unicode
      records.push_back({platform, quint16(platform == 3 ? 1 : 0),
                         quint16(platform == 3 ? 0x409 : 0), id, Encoded(platform, text)});
    }
  }
  std::sort(records.begin(), records.end(), [](const NameRecord& a, const NameRecord& b) {
    return std::tie(a.platform, a.encoding, a.language, a.id) <
           std::tie(b.platform, b.encoding, b.language, b.id);
  });
  QByteArray out, strings;
  Put16(out, 0);
  Put16(out, quint16(records.size()));
  Put16(out, quint16(6 + records.size() * 12));
  for (const NameRecord& r : records) {
    Put16(out, r.platform);
    Put16(out, r.encoding);
    Put16(out, r.language);
    Put16(out, r.id);
    Put16(out, quint16(r.text.size()));
    Put16(out, quint16(strings.size()));
    strings += r.text;
  }
  return out + strings;
}

// The font with its name table replaced: tables in their order, 4-byte aligned, each checksum
// and the head table's whole-font adjustment made again.
QByteArray Renamed(const QByteArray& font, const QString& family, const QString& note) {
  const quint16 tables = Get16(font, 4);
  struct Table {
    quint32 tag;
    QByteArray data;
  };
  std::vector<Table> list;
  for (int i = 0; i < tables; ++i) {
    const int at = 12 + i * 16;
    Table t{Get32(font, at), font.mid(Get32(font, at + 8), Get32(font, at + 12))};
    if (t.tag == 0x6E616D65) t.data = RenamedNameTable(t.data, family, note);  // 'name'
    if (t.tag == 0x68656164) {  // 'head': the adjustment is made below
      uchar zero[4] = {0, 0, 0, 0};
      t.data.replace(8, 4, reinterpret_cast<const char*>(zero), 4);
    }
    list.push_back(t);
  }
  QByteArray out = font.left(12);
  int offset = 12 + tables * 16;
  QByteArray body;
  int headAt = -1;
  for (const Table& t : list) {
    Put32(out, t.tag);
    Put32(out, Checksum(t.data));
    Put32(out, quint32(offset + body.size()));
    Put32(out, quint32(t.data.size()));
    if (t.tag == 0x68656164) headAt = offset + body.size();
    body += t.data;
    while (body.size() % 4) body.append('\0');
  }
  out += body;
  if (headAt >= 0) {
    uchar b[4];
    qToBigEndian(quint32(0xB1B0AFBA - Checksum(out)), b);
    out.replace(headAt + 8, 4, reinterpret_cast<const char*>(b), 4);
  }
  return out;
}

bool Write(const QString& path, const QByteArray& data) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fv_fonts <Liberation folder> <licence file> <RESOURCES folder>\n");
    return 2;
  }
  const QDir source(QString::fromLocal8Bit(argv[1]));
  const QString licence = QString::fromLocal8Bit(argv[2]);
  const QDir out(QString::fromLocal8Bit(argv[3]));
  QDir().mkpath(out.path());
  QFile sans(source.filePath(QStringLiteral("LiberationSans-Regular.ttf")));
  if (!sans.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "fv_fonts: %s not found\n", qPrintable(sans.fileName()));
    return 1;
  }
  const QByteArray tax = Renamed(
      sans.readAll(), QStringLiteral("VexmoTaxFont"),
      QStringLiteral("VexmoTaxFont: the tax-form face of Formvale 2015, a derivative of Liberation "
                     "Sans renamed as the SIL Open Font License 1.1 requires (Reserved Font Name "
                     "Liberation); licensed under that licence."));
  if (!Write(out.filePath(QStringLiteral("VexmoTax.ttf")), tax)) return 1;
  for (const QFileInfo& face :
       source.entryInfoList({QStringLiteral("Liberation*.ttf")}, QDir::Files)) {
    const QString to = out.filePath(face.fileName());
    QFile::remove(to);
    if (!QFile::copy(face.absoluteFilePath(), to)) return 1;
  }
  QFile::remove(out.filePath(QStringLiteral("FONTS-LICENSE.txt")));
  if (!QFile::copy(licence, out.filePath(QStringLiteral("FONTS-LICENSE.txt")))) return 1;
  return 0;
}
