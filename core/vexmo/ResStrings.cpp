// The string table. Texts are exact: "\r" and "\n" are real line breaks, a double quote is
// one character.
#include "core/vexmo/ResStrings.h"

#include <QHash>

namespace Vexmo {

namespace {

QHash<int, QString>& Table() {
  static QHash<int, QString> table = {
      {100, QStringLiteral("FORMVALE - Tax Form Preparation for 2015")},
      {113, QStringLiteral("Prior year reporting is active")},
      {143, QStringLiteral("ID # %d")},
      {144, QStringLiteral("Total Records = %d")},
      {506, QStringLiteral("Add mode|")},
      {507, QStringLiteral("Browse mode|")},
      {508, QStringLiteral("Edit mode|")},
      {509,
       QStringLiteral("City or town, province or state, country, ZIP or foreign postal code|")},
      {510, QStringLiteral("City, province or state, country, ZIP or foreign postal code")},
      {515, QStringLiteral("File is empty")},
      {519, QStringLiteral("recipient")},
      {520, QStringLiteral("payer")},
      {524, QStringLiteral("transferor")},
      {525, QStringLiteral("employee")},
      {527, QStringLiteral("Electronic Reporting Options")},
      {533, QStringLiteral("Edit client information...")},
      {534, QStringLiteral("Double-click for Zip Code lookup")},
      {557, QStringLiteral("You must first indicate the type of correction: CORR (G) or CORR (C)")},
      {559, QStringLiteral("Total forms tallied = %d\r\rHash of TIN: %s\r\rReview totals in each "
                           "box before clicking OK.")},
      {568, QStringLiteral("Preparing Transmittal 1096")},
      {569, QStringLiteral("Transmittal 1096 is complete and is now printing")},
      {584, QStringLiteral("donor")},
      {585, QStringLiteral("Double-click for \"Taxpayer Lookup\" dialog")},
      {587, QStringLiteral("All returns have been successfully deleted")},
      {590, QStringLiteral("New...")},
      {1006, QStringLiteral("Field \"%s\" requires input")},
      {1038, QStringLiteral("Nothing to print?")},
      {1039, QStringLiteral("Total returns printed for each designated form: %u")},
      {1042, QStringLiteral("US Postal Service Delivery Point~(see \"Address Verification\" on the "
                            "Tools menu)|")},
      {1046, QStringLiteral("You must specify either a type \"G\" or type \"C\" correction")},
      {1047, QStringLiteral("Locate the return to be corrected...")},
      {1052, QStringLiteral("Date of closing required")},
      {1055,
       QStringLiteral("Correct the taxpayer id or cancel your changes by depressing the ESC key")},
      {1056, QStringLiteral("Insert aborted at the user's request")},
      {1058,
       QStringLiteral("Unable to erase existing records. Table may be in use by another user")},
      {1067, QStringLiteral("Account numbers can be automatically assigned using the selection~"
                            "\"Assign Account Numbers\" on the Tools menu|")},
  };
  return table;
}

}  // namespace

QString LoadResString(int id) { return Table().value(id); }

void RegisterResStrings(std::initializer_list<std::pair<int, QString>> entries) {
  for (const auto& [id, text] : entries) Table().insert(id, text);
}

}  // namespace Vexmo
