// The numbered texts of the client list's batches and reports, added to the program's string
// table once (the message boxes and ErrorAbort variants read them by number).
#pragma once

namespace ClientTexts {

constexpr int ImportFailedCaption = 502;
constexpr int NotAnImportFile = 1010;
constexpr int BadImportData = 1011;
constexpr int BadSchema = 1022;
constexpr int UnknownTinType = 1024;
constexpr int TinTypeMismatch = 1025;
constexpr int RequiredInformationMissing = 1028;
constexpr int ClientIdRequired = 1043;
constexpr int ClientIdTooLong = 1044;
constexpr int ClientIdBadCharacters = 1045;

// Adds the texts above to the string table (once per run; later calls do nothing).
void Register();

}  // namespace ClientTexts
