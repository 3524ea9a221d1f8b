// The AIR manifest document.
#include "forms/aca/AirManifest.h"

#include "forms/aca/AirSchema.h"

#include "platform/settings/SettingsStore.h"
#include "shell/Main.h"

namespace aca {

namespace {
// Keeps the software ids and the vendor telephone in the program's settings, tests their form, and
// writes the manifest from a filled TManifestData. Write puts out the elements in one fixed
// sequence, so moving a call changes the document's order. It ends by finishing and checking the
// document; it does not commit the file itself.
const QString kMfSection = QStringLiteral("Efile\\FV2015");
// Without a main window there are no settings to read, and the result is empty, just as for a
// setting that holds only blanks.
QString MfSetting(const char* name) {
  return fvMain ? fvMain->SettingsKey().readString(kMfSection, QString::fromLatin1(name)).trimmed()
                : QString();
}
}  // namespace

QString AirSoftwareId(const QString& formType) {
  // Only the last letter decides, and its case matters: "1094/1095B" reads AIRSoftwareIdB.
  if (formType.endsWith(QLatin1Char('B'))) return MfSetting("AIRSoftwareIdB");
  if (formType.endsWith(QLatin1Char('C'))) return MfSetting("AIRSoftwareIdC");
  return QString();
}

QString AirVendorTelephone() { return MfSetting("AIRVendorTelephone"); }

void SetAirSoftwareId(QChar family, const QString& id) {
  // The letter becomes part of the setting's name, so any other family is dropped here rather than
  // stored under a name that AirSoftwareId never reads.
  if (!fvMain || (family != QLatin1Char('B') && family != QLatin1Char('C'))) return;
  fvMain->SettingsKey().writeString(kMfSection, QStringLiteral("AIRSoftwareId") + family,
                                    id.trimmed().toUpper());
}

void SetAirVendorTelephone(const QString& digits) {
  if (fvMain)
    fvMain->SettingsKey().writeString(kMfSection, QStringLiteral("AIRVendorTelephone"),
                                      AirDigits(digits));
}

bool IsValidAirSoftwareId(const QString& id) {
  if (id.size() != 10) return false;
  for (const QChar c : id)
    if (!(c.isDigit() || (c.unicode() < 0x80 && c.isLetter()))) return false;
  return true;
}

bool IsValidAirTelephone(const QString& digits) {
  const QString d = AirDigits(digits);
  // Comparing the two lengths refuses any mark between the digits: "5555550100" passes, while
  // "(555) 555-0100" also holds ten digits but is 14 characters long and fails.
  // SetAirVendorTelephone stores digits alone, so punctuation typed there does not come back to
  // fail this test.
  return d.size() >= 10 && d.size() <= 15 && d.size() == digits.trimmed().size();
}

void TXMLManifest::Write(const TManifestData& d) {
  // Every required value is checked first: nothing of a manifest that would lack one is kept.
  const QString name1 = AirClean(d.Name1);
  // The test is made on the cleaned name, so a name of punctuation alone, such as "#.", counts as
  // missing. The same cleaned text later serves as both the transmitter's name and the company
  // name.
  Required(name1, QStringLiteral("BusinessNameLine1Txt"));
  StartSchemaCheck(QString::fromLatin1(kAirSchemaManifest));
  xml_.writeStartDocument();
  Start(QStringLiteral("p:ACAUIBusinessHeader"));
  // Attributes belong to the start tag just opened, so all the namespace declarations must come
  // before the first child element.
  xml_.writeAttribute(QStringLiteral("xmlns:p"),
                      QStringLiteral("urn:us:gov:treasury:irs:msg:acauibusinessheader"));
  xml_.writeAttribute(QStringLiteral("xmlns:acaBusHeader"),
                      QStringLiteral("urn:us:gov:treasury:irs:msg:acabusinessheader"));
  // The default namespace covers the element names written without a prefix below; names with
  // "irs:" or "acaBusHeader:" depend on their own declarations.
  xml_.writeAttribute(QStringLiteral("xmlns"), QString::fromLatin1(kAirNs));
  xml_.writeAttribute(QStringLiteral("xmlns:irs"), QString::fromLatin1(kIrsNs));
  xml_.writeAttribute(QStringLiteral("xmlns:wsu"),
                      QStringLiteral("http://docs.oasis-open.org/wss/2004/01/"
                                     "oasis-200401-wss-wssecurity-utility-1.0.xsd"));
  xml_.writeAttribute(QStringLiteral("xmlns:xsi"), QString::fromLatin1(kXsiNs));
  xml_.writeAttribute(QStringLiteral("xsi:schemaLocation"),
                      QStringLiteral("urn:us:gov:treasury:irs:msg:acauibusinessheader "
                                     "IRS-ACAUserInterfaceHeaderMessage.xsd"));
  Start(QStringLiteral("acaBusHeader:ACABusinessHeader"));
  Element(QStringLiteral("UniqueTransmissionId"), d.UniqueTransmissionId);
  Element(QStringLiteral("irs:Timestamp"), d.Timestamp);
  End();
  Start(QStringLiteral("ACATransmitterManifestReqDtl"));
  Element(QStringLiteral("PaymentYr"), d.PaymentYear);
  // With the reporting year at "2015", payment year "2015" gives "0" and "2014" gives "1".
  Element(QStringLiteral("PriorYearDataInd"),
          d.PaymentYear.trimmed() == QLatin1String(kAirReportingYear) ? QStringLiteral("0")
                                                                      : QStringLiteral("1"));
  Element(QStringLiteral("irs:EIN"), AirPad9(d.EIN));
  Element(QStringLiteral("TransmissionTypeCd"), d.TransmissionType);
  Element(QStringLiteral("TestFileCd"), d.TestFileCd);
  // A receipt id is written only for type "R"; with "O" or "C" it is left out even when the data
  // holds one.
  if (d.TransmissionType == QLatin1String("R") && !d.OriginalReceiptId.trimmed().isEmpty())
    Element(QStringLiteral("OriginalReceiptId"), d.OriginalReceiptId.trimmed());
  if (d.Foreign) Element(QStringLiteral("TransmitterForeignEntityInd"), QStringLiteral("1"));
  Start(QStringLiteral("TransmitterNameGrp"));
  Element(QStringLiteral("BusinessNameLine1Txt"), name1);
  if (!AirClean(d.Name2).isEmpty()) Element(QStringLiteral("BusinessNameLine2Txt"), AirClean(d.Name2));
  End();
  Start(QStringLiteral("CompanyInformationGrp"));
  Element(QStringLiteral("CompanyNm"), name1);
  TMailingAddressGrp a = d.Address;
  // The transmitter's own flag replaces the one in the address, so the address group cannot
  // disagree with the foreign indicator written above. The copy is needed because the data is
  // const.
  a.Foreign = d.Foreign;
  AddMailingAddress(a);
  AddPersonName(QStringLiteral("ContactNameGrp"), d.ContactFirst, d.ContactMiddle, d.ContactLast,
                d.ContactSuffix);
  AddContactPhone(d.Telephone);
  End();
  Start(QStringLiteral("VendorInformationGrp"));
  Element(QStringLiteral("VendorCd"), QStringLiteral("V"));
  AddPersonName(QStringLiteral("ContactNameGrp"), QStringLiteral("EFILE"), QString(),
                QStringLiteral("DEPT"), QString());
  AddContactPhone(d.VendorTelephone);
  End();
  Element(QStringLiteral("TotalPayeeRecordCnt"), QString::number(d.TotalPayees));
  Element(QStringLiteral("TotalPayerRecordCnt"), QString::number(d.TotalPayers));
  Element(QStringLiteral("SoftwareId"), d.SoftwareId);
  Element(QStringLiteral("FormTypeCd"), d.FormType);
  Element(QStringLiteral("irs:BinaryFormatCd"), QStringLiteral("application/xml"));
  // The checksum and the size are copied from the data, not measured here. The caller must take
  // both from the transmittal after its last byte is written, since any later change to that file
  // makes them wrong.
  Element(QStringLiteral("irs:ChecksumAugmentationNum"), d.Checksum);
  Element(QStringLiteral("irs:AttachmentByteSizeNum"), QString::number(d.Size));
  Element(QStringLiteral("DocumentSystemFileNm"), d.RequestFileName);
  End();
  Finish();
  CheckWholeDocument();
}

}  // namespace aca
