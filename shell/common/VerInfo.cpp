// The version block and its reader.
//
// Layout of a block: a 16-byte marker, then pairs of zero-terminated UTF-8 texts (value path,
// value), ended by an empty path. Paths are those of a Windows version resource:
// "\VarFileInfo\Translation" holds the first translation as eight hexadecimal digits (language
// id, code page) and "\StringFileInfo\<language><codepage>\<name>" a string value. The marker
// never appears as one literal anywhere else in the program (the reader rebuilds it at run time),
// so a scan of the file finds the block itself and nothing else; the running program reads its
// own block from memory instead (TVerInfoRes::Own).
#include "shell/common/VerInfo.h"

#include <QFile>

namespace {

// The marker, each byte XOR 0x5A so that the text is not in the file twice.
constexpr unsigned char kMarkerMasked[16] = {0x25, 0x1C, 0x0C, 0x1F, 0x08, 0x13, 0x14, 0x1C,
                                             0x15, 0x05, 0x18, 0x16, 0x15, 0x19, 0x11, 0x25};

QByteArray Marker() {
  QByteArray m(16, '\0');
  for (int i = 0; i < 16; ++i) m[i] = static_cast<char>(kMarkerMasked[i] ^ 0x5A);
  return m;
}

constexpr int kMaxBlock = 64 * 1024;

// The block FV2015 carries: English (United States), code page 1252, file version 24.0.0.0.
// Kept in the executable even though nothing refers to it directly.
// clang-format off
[[gnu::used]] const char kFvVersionBlock[] =
    "\x7f" "FVERINFO" "_BLOCK\x7f"
    "\\VarFileInfo\\Translation\0" "040904E4\0"
    "\\StringFileInfo\\040904E4\\CompanyName\0" "Formvale Software, Inc.\0"
    "\\StringFileInfo\\040904E4\\FileDescription\0" "Tax Form Preparation for 2015\0"
    "\\StringFileInfo\\040904E4\\ProductName\0" "Formvale 2015\0"
    "\\StringFileInfo\\040904E4\\FileVersion\0" "24.00\0"
    "\\StringFileInfo\\040904E4\\InternalName\0" "FV2015\0"
    "\\StringFileInfo\\040904E4\\OriginalFileName\0" "FV2015.EXE\0"
    "\\StringFileInfo\\040904E4\\LegalCopyright\0" "Copyright \xc2\xa9 2015 Formvale Software, Inc.\0"
    "\\StringFileInfo\\040904E4\\ProductVersion\0" "24.00\0"
    "\\StringFileInfo\\040904E4\\ServicePack\0" ".6\0"
    "\0";

const char* const kKeyNames[] = {"CompanyName",     "FileDescription", "ProductName",
                                 "FileVersion",     "InternalName",    "OriginalFileName",
                                 "LegalCopyright",  "LegalTrademarks", "ProductVersion",
                                 "ServicePack"};
// clang-format on

// Parses the pairs after the marker; false when the block is not terminated within the limit.
bool ParseBlock(const QByteArray& data, qsizetype from, QList<QPair<QString, QString>>& out) {
  const qsizetype end = std::min<qsizetype>(data.size(), from + kMaxBlock);
  qsizetype pos = from;
  auto readText = [&](QByteArray& text) {
    const qsizetype zero = data.indexOf('\0', pos);
    if (zero < 0 || zero >= end) return false;
    text = data.mid(pos, zero - pos);
    pos = zero + 1;
    return true;
  };
  for (;;) {
    QByteArray path, value;
    if (!readText(path)) return false;
    if (path.isEmpty()) return true;
    if (!readText(value)) return false;
    out.append({QString::fromUtf8(path), QString::fromUtf8(value)});
  }
}

}  // namespace

namespace verinfo_detail {

QByteArray ReadFromMarker(QIODevice& file, const QByteArray& marker, bool* readFailed,
                          qint64 chunkSize) {
  *readFailed = false;
  QByteArray window;
  for (;;) {
    const QByteArray chunk = file.read(chunkSize);
    if (chunk.isEmpty()) {
      *readFailed = !file.atEnd();
      return {};
    }
    window += chunk;
    const qsizetype at = window.indexOf(marker);
    if (at >= 0) {
      QByteArray block = window.mid(at);
      const qsizetype wanted = marker.size() + kMaxBlock;
      while (block.size() < wanted) {
        const QByteArray more = file.read(wanted - block.size());
        if (more.isEmpty()) break;
        block += more;
      }
      block.truncate(wanted);
      return block;
    }
    // A marker may straddle two chunks: keep what could be its start.
    window = window.right(marker.size() - 1);
  }
}

}  // namespace verinfo_detail

TVerInfoRes::TVerInfoRes(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EVerInfoError(QStringLiteral("Unable to obtain version info for ") + fileName);
  bool readFailed = false;
  const QByteArray block = verinfo_detail::ReadFromMarker(file, Marker(), &readFailed);
  if (readFailed)
    throw EVerInfoError(QStringLiteral("Unable to obtain version info for ") + fileName);
  if (block.isEmpty())
    throw ENoVerInfoError(QStringLiteral("No version information for ") + fileName);
  Load(block, fileName);
}

const TVerInfoRes& TVerInfoRes::Own() {
  static const TVerInfoRes own = [] {
    TVerInfoRes info;
    info.Load(OwnBlock(), QStringLiteral("this program"));
    return info;
  }();
  return own;
}

void TVerInfoRes::Load(const QByteArray& data, const QString& name) {
  if (!data.startsWith(Marker()))
    throw ENoVerInfoError(QStringLiteral("No version information for ") + name);
  if (!ParseBlock(data, 16, entries_))
    throw EVerInfoError(QStringLiteral("Unable to obtain version info for ") + name);
  const QString translation = Value(QStringLiteral("\\VarFileInfo\\Translation"));
  bool okLang = false, okCp = false;
  if (translation.size() == 8) {
    language_ = static_cast<quint16>(translation.left(4).toUShort(&okLang, 16));
    codePage_ = static_cast<quint16>(translation.mid(4).toUShort(&okCp, 16));
  }
  if (!okLang || !okCp)
    throw EVerInfoError(QStringLiteral("No language information available for ") + name);
}

QString TVerInfoRes::Value(const QString& path) const {
  for (const auto& e : entries_)
    if (e.first == path) return e.second;
  return {};
}

QString TVerInfoRes::GetString(int key) const {
  if (key < 0 || key > viServicePack) return {};
  const QString path = QStringLiteral("\\StringFileInfo\\%1%2\\%3")
                           .arg(language_, 4, 16, QLatin1Char('0'))
                           .arg(codePage_, 4, 16, QLatin1Char('0'))
                           .arg(QLatin1String(kKeyNames[key]))
                           .toUpper();
  // Value names compare without regard to case, as on the original platform.
  for (const auto& e : entries_)
    if (e.first.toUpper() == path) return e.second;
  return {};
}

QByteArray TVerInfoRes::OwnBlock() { return QByteArray(kFvVersionBlock, sizeof kFvVersionBlock); }

QByteArray TVerInfoRes::BuildBlock(const QList<QPair<QString, QString>>& entries) {
  QByteArray block = Marker();
  for (const auto& e : entries) {
    block += e.first.toUtf8() + '\0';
    block += e.second.toUtf8() + '\0';
  }
  block += '\0';
  return block;
}

QString FvVersionText(const TVerInfoRes& info) {
  return info.GetString(TVerInfoRes::viProductVersion) + info.GetString(TVerInfoRes::viServicePack);
}
