// The installation's SSA software vendor code: reading, checking, storing and entering it. See
// VendorInfo.h.
#include "efile/VendorInfo.h"

#include "core/vexmo/Messages.h"
#include "core/vexmo/PrivateFiles.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/SettingsError.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"

namespace fvvendor {

namespace {
// Reads and writes the vendor settings kept in one section of ADS.INI, and turns a missing or
// malformed code into a message or a stopped run. Nothing is cached: each read or write opens the
// file anew. A path passed in wins, then the main window's, and with neither the path is empty,
// which readers report as nothing set and the writer as not stored. Settings errors are caught
// here and end the same way, so callers see blank values or false, not an exception.
QString AdsIni(const QString& adsIniPath) {
  return !adsIniPath.isEmpty() ? adsIniPath : fvMain ? fvMain->AdsIniPath() : QString();
}
const QString kCaption = QStringLiteral("SSA Software Vendor Code");
}  // namespace

// Gives the stored text trimmed but not checked, so a hand-edited entry of the wrong form comes
// back as it is. Code that is about to use it passes it through IsSsaSoftwareVendorCode, as
// RequireSsaSoftwareVendorCode does.
QString SsaSoftwareVendorCode(const QString& adsIniPath) {
  const QString path = AdsIni(adsIniPath);
  if (path.isEmpty()) return {};
  try {
    const fvsettings::IniFile ads(path);
    return ads
        .readString(QLatin1String(kInstallationSection), QLatin1String(kSsaSoftwareVendorCodeValue))
        .trimmed();
  } catch (const fvsettings::SettingsError&) {
    return {};  // an unreadable ADS.INI stops the start long before a filing run
  }
}

// A value of blanks only counts as missing, even in a block that was filled in by other code than
// FireVendor.
QStringList TFireVendor::Missing() const {
  const std::pair<const QString*, const char*> values[] = {{&Name, "vendor name"},
                                                           {&Address, "mailing address"},
                                                           {&City, "city"},
                                                           {&State, "state"},
                                                           {&Zip, "ZIP code"},
                                                           {&Contact, "contact name"},
                                                           {&Phone, "telephone number"}};
  QStringList missing;
  for (const auto& [value, caption] : values)
    if (value->trimmed().isEmpty()) missing << QLatin1String(caption);
  return missing;
}

TFireVendor FireVendor(const QString& adsIniPath) {
  TFireVendor v;
  const QString path = AdsIni(adsIniPath);
  if (path.isEmpty()) return v;
  try {
    const fvsettings::IniFile ads(path);
    // Filled by position: the pointers must keep the order and number of kFireVendorValues. A name
    // added there without a pointer here would make the loop write past the end of this array.
    QString* values[] = {&v.Name, &v.Address, &v.City, &v.State, &v.Zip, &v.Contact, &v.Phone};
    int i = 0;
    for (const char* name : kFireVendorValues)
      *values[i++] =
          ads.readString(QLatin1String(kInstallationSection), QLatin1String(name)).trimmed();
  } catch (const fvsettings::SettingsError&) {
    // A new blank block rather than v, which may already hold some values when the error comes:
    // the vendor is read whole or not at all.
    return TFireVendor();
  }
  return v;
}

QString FireVendorMissingText(const TFireVendor& vendor) {
  QStringList names;
  // The text lists all the setting names, while the captions in brackets come from Missing() and
  // cover just the blank ones.
  for (const char* name : kFireVendorValues) names << QLatin1String(name);
  return QStringLiteral("The software vendor of this installation is not set (missing: ") +
         vendor.Missing().join(QStringLiteral(", ")) +
         QStringLiteral(
             ").\r\n\r\nThe transmitter record of this file says the software was produced "
             "in-house (vendor indicator \"I\"), with the vendor fields blank, as IRS Publication "
             "1220 asks then. The vendor's name, mailing address, city, state, ZIP code, contact "
             "name and telephone number come from the maker of this program; the installation "
             "enters them in ADS.INI of the program folder, section \"") +
         QLatin1String(kInstallationSection) + QStringLiteral("\" (") +
         names.join(QStringLiteral(", ")) +
         QStringLiteral("), and the next file then names the vendor (indicator \"V\").");
}

// Expects trimmed text: "AB12" and "ab12" pass, " AB12" fails on its length of five. The ranges
// are spelled out because QChar's own letter and digit tests also accept accented letters and
// digits of other scripts.
bool IsSsaSoftwareVendorCode(const QString& code) {
  if (code.size() != 4) return false;
  for (QChar c : code)
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
      return false;
  return true;
}

// The form of the code is the caller's to check beforehand; EnterSsaSoftwareVendorCode does so.
// False covers both an unknown path and a settings error.
bool SetSsaSoftwareVendorCode(const QString& code, const QString& adsIniPath) {
  const QString path = AdsIni(adsIniPath);
  if (path.isEmpty()) return false;
  try {
    fvsettings::IniFile ads(path);
    const QString section = QLatin1String(kInstallationSection);
    const QString value = QLatin1String(kSsaSoftwareVendorCodeValue);
    // Blank text removes the value instead of storing an empty one. Otherwise " ab12 " is stored
    // as "AB12".
    if (code.trimmed().isEmpty())
      ads.deleteValue(section, value);
    else
      ads.writeString(section, value, code.trimmed().toUpper());
  } catch (const fvsettings::SettingsError&) {
    return false;
  }
  // Every user of the installation reads it alike.
  Vexmo::MakePrivatePath(path);
  return true;
}

void RequireSsaSoftwareVendorCode(const QString& fileKind) {
  // Looks at the running program's ADS.INI, since no path is passed. A normal return means the
  // code is present and well formed, so call this before any output is started.
  if (IsSsaSoftwareVendorCode(SsaSoftwareVendorCode())) return;
  Vexmo::ErrorAbort(
      QStringLiteral("The SSA software vendor code of this installation is not set.\r\r"
                     "The submitter record of every ") +
      fileKind +
      QStringLiteral(" carries the four-character code the SSA assigned to the maker of this "
                     "program. Enter it with \"") +
      QLatin1String(kSsaVendorCodeItem) +
      QStringLiteral("\" on the \"Module\" menu, then run Electronic Reporting again.\r\r"
                     "Nothing was written"));
}

void EnterSsaSoftwareVendorCode() {
  const std::optional<QString> typed = fvui::prompter().inputBox(
      kCaption,
      QStringLiteral("The four-character software vendor code the SSA assigned to the maker of "
                     "this program (written to every W-2 and W-2c file of this installation):"),
      SsaSoftwareVendorCode());
  // No value means the box was cancelled and the stored code stays. An empty text is an answer of
  // its own: it passes the check below and clears the code.
  if (!typed) return;
  const QString code = typed->trimmed();
  if (!code.isEmpty() && !IsSsaSoftwareVendorCode(code))
    Vexmo::ErrorAbort(QStringLiteral("\"") + code +
                      QStringLiteral("\" is not a software vendor code: the code has four "
                                     "letters or digits.\r\rThe code was not changed"));
  // Reached with a valid code or an empty one, because ErrorAbort above does not come back.
  if (!SetSsaSoftwareVendorCode(code))
    Vexmo::ErrorAbort(QStringLiteral("Unable to write ") +
                      (fvMain ? fvMain->AdsIniPath() : QStringLiteral("ADS.INI")) +
                      QStringLiteral(".\r\rThe code was not changed"));
  // Shows the code upper-cased because that is how it was stored, whatever case was typed.
  fvui::prompter().information(
      kCaption, code.isEmpty() ? QStringLiteral("No SSA software vendor code is set now.\r\r"
                                                "W-2 and W-2c files cannot be written without one.")
                               : QStringLiteral("SSA software vendor code: ") + code.toUpper());
}

}  // namespace fvvendor
