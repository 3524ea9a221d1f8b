// The GUID generator: random version-4 GUIDs (RFC 4122) from the operating system's
// cryptographic random source, for session ids and the RGuid of new form records.
// Never falls back to a weaker random source: when the system source fails it raises.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>

// The platform's 16-byte GUID record, in the Windows layout; as bytes it is stored
// little-endian, so byte 7 is the high byte of Data3 and byte 8 is Data4[0].
struct TGUID {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0;
  uint16_t Data3 = 0;
  uint8_t Data4[8] = {};

  bool operator==(const TGUID&) const = default;
};
static_assert(sizeof(TGUID) == 16, "TGUID must be 16 bytes");

// Raised when no random GUID can be made; what() is the message the user sees.
class EGuidError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The random source behind GenerateGuid. acquire() is false when the source cannot be
// used at all; fill() is false when it could not produce the bytes asked for.
struct GuidRandomSource {
  std::function<bool()> acquire;
  std::function<bool(unsigned char* buffer, size_t length)> fill;
};

// The system's source: getrandom(2).
GuidRandomSource SystemGuidRandomSource();

// Fills guid with a new random version-4 GUID. On failure guid is all zero and EGuidError
// is raised with "Failed to acquire cryptography handle" (no source) or "Failed to
// generate cryptography random bytes" (no bytes).
void GenerateGuid(TGUID& guid);
void GenerateGuid(TGUID& guid, const GuidRandomSource& source);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", 38 characters, upper-case hexadecimal.
QString GuidToString(const TGUID& guid);
// The same 32 hexadecimal digits without braces and dashes (the RGuid of a form record).
QString GuidToHex32(const TGUID& guid);
