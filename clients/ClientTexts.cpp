// The numbered texts of the client list's batches and reports.
#include "clients/ClientTexts.h"

#include "core/vexmo/ResStrings.h"

namespace ClientTexts {

// Adds the message texts to the program's string table, keyed by the numbers declared in the
// header. The static flag is set before the texts are handed over, so a later call returns at
// once. The %s and %u places are filled by whoever raises the message, so their order and number
// in a text must keep matching the arguments passed for it.
void Register() {
  static bool done = false;
  if (done) return;
  done = true;
  Vexmo::RegisterResStrings({
      {ImportFailedCaption, QStringLiteral("Import failed!")},
      {NotAnImportFile,
       QStringLiteral("File specification\r\r%s\r\ris not a valid %s import file!")},
      {BadImportData, QStringLiteral("Bad or missing import data!\r\rFile specification %s\r"
                                     "Error: %s\rRecord: %s")},
      {BadSchema, QStringLiteral("Bad schema")},
      {UnknownTinType, QStringLiteral("Unknown TIN Type \"%s\"\r(SSN, EIN, or N/A required)")},
      {TinTypeMismatch, QStringLiteral("TIN Type \"%s\" cannot be used with TIN \"%s\"")},
      {RequiredInformationMissing,
       QStringLiteral("The following required information is missing:\r\r%s\r\rPlease correct "
                      "and try again")},
      {ClientIdRequired, QStringLiteral("A client id is required on record %u")},
      {ClientIdTooLong, QStringLiteral("Client id \"%s\" on record %u exceeds 8 characters")},
      {ClientIdBadCharacters,
       QStringLiteral("Client id \"%s\" on record %u contains unacceptable characters")},
  });
}

}  // namespace ClientTexts
