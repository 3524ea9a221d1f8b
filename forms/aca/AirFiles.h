// The small file and naming helpers of the health-coverage (AIR) filing: the byte size and MD5
// of a transmittal, the lower-case GUID and the unique transmission id of a manifest, the IRS
// request file name, the receipt-id check, the text rules every AIR document shares (cleaning,
// digits, padding) and the mailing-address record the writers take.
//
// What it must never do: read the database, or give a size or checksum of a file it could not
// read whole (it raises instead).
#pragma once

#include <QDateTime>
#include <QString>
#include <stdexcept>

#include "core/fvdm/TransmittalNames.h"

namespace aca {

// A mailing address as the AIR documents take it.
struct TMailingAddressGrp {
  QString Address1, Address2, City, State, Zip, ZipExt;
  bool Foreign = false;
  QString FCity, FState, PCode, CCode;
};

// A file that cannot be measured or read.
class EAirFileError : public std::runtime_error {
 public:
  explicit EAirFileError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// Size in bytes; raises EAirFileError for a missing or unreadable file.
qint64 FileByteSize(const QString& path);
// MD5 of the file's bytes as 32 lower-case hexadecimal digits; raises EAirFileError.
QString FileMD5(const QString& path);
// A new GUID, 36 lower-case characters with hyphens, no braces; empty when none can be made.
QString NewLowerCaseGUID();
// guid + ":SYS12:" + tcc + "::T".
QString MakeUniqueTransmissionId(const QString& guid, const QString& tcc);
// "1094" + last character of formType + "_Request_" + tcc + "_" + yyyyMMdd + "T" + HHmmsszzz +
// "Z.xml", the time in UTC.
QString MakeRequestFileName(const QString& formType, const QString& tcc,
                            const QDateTime& when = QDateTime::currentDateTimeUtc());
// prefix + "-YY-XXXXXXXX" (17 characters, both number parts digits).
bool IsValidReceiptId(const QString& prefix, const QString& id);

// The text rules of the AIR documents. The documents carry plain letters only: an accented
// letter is written as its plain form ("JOSÉ" as "JOSE"), by the rule of the IRS and SSA files
// (efile/FireText); a character without one is kept for the writer to refuse.
QString AirPlain(const QString& text);
QString AirClean(const QString& text);   // plain, trimmed, without . ' , # and doubled - or blanks
// A city as the IRS takes it (letters and single blanks): AirClean, then, when anything else is
// left, a hyphen or slash becomes a blank ("WINSTON-SALEM" is "WINSTON SALEM"), any other mark
// goes, and blanks are not doubled; letters and digits stay as they are.
QString AirCity(const QString& text);
// The SHOP marketplace identifier keeps its periods: "12.ILA.A1B.123.456" (two digits, three
// letters (the last may be "*"), three letters or digits, three digits, three digits).
QString AirShopId(const QString& text);
bool IsValidShopId(const QString& text);
// What the window and the e-file run say of an identifier in another form.
QString ShopIdFormMessage();
QString AirDigits(const QString& text);  // the digits alone
QString AirPad9(const QString& text);    // right-justified to 9 with zeros, the last 9 kept

// The transmittal size the IRS accepts (100 MiB; exactly this passes).
constexpr qint64 kAirMaxFileSize = 104857600;

}  // namespace aca
