// The GUID generator. See GuidGen.h.
#include "core/GuidGen.h"

#include <sys/random.h>

#include <cerrno>

namespace {

bool SystemAcquire() {
  // A zero-length request tells whether the call exists without taking any bytes; the answer
  // holds for the life of the process, so it is asked once.
  static const bool available = [] {
    unsigned char probe;
    return !(getrandom(&probe, 0, GRND_NONBLOCK) < 0 && errno == ENOSYS);
  }();
  return available;
}

bool SystemFill(unsigned char* buffer, size_t length) {
  size_t done = 0;
  while (done < length) {
    const ssize_t n = getrandom(buffer + done, length - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

GuidRandomSource SystemGuidRandomSource() { return {SystemAcquire, SystemFill}; }

void GenerateGuid(TGUID& guid) { GenerateGuid(guid, SystemGuidRandomSource()); }

void GenerateGuid(TGUID& guid, const GuidRandomSource& source) {
  guid = TGUID{};
  if (!source.acquire || !source.acquire())
    throw EGuidError("Failed to acquire cryptography handle");
  unsigned char b[16] = {};
  if (!source.fill || !source.fill(b, sizeof b))
    throw EGuidError("Failed to generate cryptography random bytes");
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  b[7] = static_cast<unsigned char>((b[7] & 0x0F) | 0x40);  // version 4
  // The bytes are the little-endian image of the record, whatever the host's order.
  guid.Data1 = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
               static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
  guid.Data2 = static_cast<uint16_t>(b[4] | b[5] << 8);
  guid.Data3 = static_cast<uint16_t>(b[6] | b[7] << 8);
  for (int i = 0; i < 8; ++i) guid.Data4[i] = b[8 + i];
}

QString GuidToHex32(const TGUID& guid) {
  // Written digit by digit: a new return takes one of these, and an import makes thousands.
  static constexpr char kDigits[] = "0123456789ABCDEF";
  QString s(32, Qt::Uninitialized);
  QChar* out = s.data();
  auto put = [&out](uint64_t value, int digits) {
    for (int i = digits - 1; i >= 0; --i) *out++ = QLatin1Char(kDigits[(value >> (4 * i)) & 0xF]);
  };
  put(guid.Data1, 8);
  put(guid.Data2, 4);
  put(guid.Data3, 4);
  for (uint8_t byte : guid.Data4) put(byte, 2);
  return s;
}

QString GuidToString(const TGUID& guid) {
  const QString h = GuidToHex32(guid);
  return QLatin1Char('{') + h.mid(0, 8) + QLatin1Char('-') + h.mid(8, 4) + QLatin1Char('-') +
         h.mid(12, 4) + QLatin1Char('-') + h.mid(16, 4) + QLatin1Char('-') + h.mid(20, 12) +
         QLatin1Char('}');
}
