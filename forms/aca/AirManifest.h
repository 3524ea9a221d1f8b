// TXMLManifest: the manifest of a health-coverage transmittal for the IRS AIR UI channel (the
// ACA UI business header: the unique transmission id and time stamp, then the transmitter,
// the counts, the software id, the form type, the MD5 checksum, the byte size and the request
// file name of the transmittal), streamed to a private file in the order of the IRS schema,
// CR LF line ends, no empty namespace declarations.
//
// What it must never do: write a manifest whose required transmitter data is missing.
#pragma once

#include "forms/aca/AirXmlWriter.h"

namespace aca {

// The reporting year of the program; another payment year marks prior-year data.
constexpr const char* kAirReportingYear = "2015";

struct TManifestData {
  QString UniqueTransmissionId, Timestamp;
  QString PaymentYear, EIN;
  QString TransmissionType;  // "O", "C" or "R"
  QString TestFileCd;        // "T" or "P"
  QString OriginalReceiptId;
  bool Foreign = false;
  QString Name1, Name2;
  TMailingAddressGrp Address;
  QString ContactFirst, ContactMiddle, ContactLast, ContactSuffix, Telephone;
  QString VendorTelephone;
  int TotalPayees = 0, TotalPayers = 0;
  QString SoftwareId, FormType;  // "1094/1095B" or "1094/1095C"
  QString Checksum;
  qint64 Size = 0;
  QString RequestFileName;
};

class TXMLManifest : public TAirXmlWriter {
 public:
  explicit TXMLManifest(const QString& path) : TAirXmlWriter(path) {}
  // The whole document; stops (EAirStop, required data) before anything is committed.
  void Write(const TManifestData& d);
};

// The software id of a form type's family from the settings ("B" or "C" by its last letter);
// empty for another letter or when not set. The IRS issues the ids to the software's maker and
// the program ships none: the user enters them in the "Manifest Options " dialog.
QString AirSoftwareId(const QString& formType);
QString AirVendorTelephone();
void SetAirSoftwareId(QChar family, const QString& id);  // family 'B' or 'C'
void SetAirVendorTelephone(const QString& digits);
// A software id as the IRS issues it: ten letters and digits.
bool IsValidAirSoftwareId(const QString& id);
// A telephone number of the manifest: 10 to 15 digits.
bool IsValidAirTelephone(const QString& digits);

}  // namespace aca
