// The 1094-B/1095-B transmittal document.
#include "forms/aca/AirXml1095B.h"

namespace aca {

namespace {
// Writes the 1094-B transmittal and its 1095-B returns as one stream of elements. The calls must
// come in the order NewTransmittal, Add1094B, AddReturn for each return, then AddSignature,
// because each writes straight to the document and nothing can be inserted later. The filer record
// is passed again with each return, since its tax year, sponsor and issuer details are repeated
// there. Stops are thrown as EAirStop, some before a return's first element and some in the middle
// of it.
const char* const kB95MsgNs = "urn:us:gov:treasury:irs:msg:form1094-1095Btransmitterupstreammessage";
}

// Leaves Form1094BUpstreamDetail open, so that the header, the returns and the signature all
// become its children. The attributes have to be written before the first child element.
void TXML1095B::NewTransmittal() {
  BeginDocument(QStringLiteral("n1:Form109495BTransmittalUpstream"), QString::fromLatin1(kB95MsgNs),
                QStringLiteral("IRS-Form1094-1095BTransmitterUpstreamMessage.xsd"));
  Start(QStringLiteral("Form1094BUpstreamDetail"));
  xml_.writeAttribute(QStringLiteral("recordType"), QStringLiteral("String"));
  xml_.writeAttribute(QStringLiteral("lineNum"), QStringLiteral("0"));
}

void TXML1095B::Add1094B(const T1094BData& d) {
  BeginReturn(QString());
  // Record numbers start again with each transmittal, so the first AddReturn after this writes
  // RecordId 1.
  records_ = 0;
  Element(QStringLiteral("SubmissionId"), QStringLiteral("1"));
  Element(QStringLiteral("irs:TaxYr"), d.TaxYear.trimmed());
  AddBusinessName(d.Filer.Name1, d.Filer.Name2);
  AddBusinessNameControl(d.Filer.NameControl);
  AddTINRequestType(d.Filer.TINType);
  Element(QStringLiteral("irs:EmployerEIN"), AirPad9(d.Filer.EIN));
  AddContactName(d.Filer);
  AddContactPhone(d.Filer.Telephone);
  AddMailingAddress(d.Filer.Address);
  // Written before any return, so the caller must know the count in advance; nothing here compares
  // it with the number of AddReturn calls.
  Element(QStringLiteral("Form1095BAttachedCnt"), QString::number(d.AttachedCount));
}

void TXML1095B::AddSignature(const T1094BData& d) {
  BeginReturn(QString());
  if (!d.Sign) return;
  const QString pin = AirClean(d.JuratPIN), title = AirClean(d.JuratTitle);
  if (!pin.isEmpty()) Element(QStringLiteral("JuratSignaturePIN"), pin);
  if (!title.isEmpty()) Element(QStringLiteral("PersonTitleTxt"), title);
  // Written whenever Sign is set, even with no PIN or title. The caller must supply a valid date,
  // as an invalid QDate formats to an empty string.
  Element(QStringLiteral("irs:SignatureDt"), d.SignatureDate.toString(QStringLiteral("yyyy-MM-dd")));
}

int TXML1095B::AddReturn(const T1095BData& r, const T1094BData& filer) {
  // The responsible individual takes up one of the allowed places when covered: 5 rows in Covered
  // plus a covered responsible individual count as 6.
  const int groups = r.Covered.size() + (r.ResponsibleCovered ? 1 : 0);
  if (groups > kMaxCoveredIndividuals)
    throw EAirStop(EAirStop::Kind::TooMany,
                   QStringLiteral("Too many Covered Individuals (%1); at most %2 are allowed per return.")
                           .arg(groups)
                           .arg(kMaxCoveredIndividuals) +
                       QStringLiteral("\r\n\r\n") + CurrentReturn);
  const QString tin = AirDigits(r.TIN);
  // Without a TIN the birth date identifies the person. It is checked before the return's first
  // element, so a return lacking both leaves nothing in the document.
  if (tin.isEmpty()) Required(r.BirthDate, QStringLiteral("irs:BirthDt"));
  Start(QStringLiteral("Form1095BUpstreamDetail"));
  xml_.writeAttribute(QStringLiteral("recordType"), QStringLiteral("String"));
  xml_.writeAttribute(QStringLiteral("lineNum"), QStringLiteral("0"));
  // Counted only after the checks above, so a return they stop uses up no number.
  Element(QStringLiteral("RecordId"), QString::number(++records_));
  Flag(QStringLiteral("CorrectedInd"), r.Corrected);
  // A corrected return without the earlier record's id still carries the indicator, but no empty
  // group.
  if (r.Corrected && !r.CorrectedRecordId.trimmed().isEmpty()) {
    Start(QStringLiteral("CorrectedRecordInfoGrp"));
    Element(QStringLiteral("CorrectedUniqueRecordId"), r.CorrectedRecordId.trimmed());
    End();
  }
  Element(QStringLiteral("irs:TaxYr"), filer.TaxYear.trimmed());
  // The responsible individual.
  Start(QStringLiteral("ResponsibleIndividualGrp"));
  AddPersonName(QStringLiteral("ResponsibleIndividualName"), r.FirstName, r.MiddleInitial,
                r.LastName, r.Suffix);
  const QString control = AirClean(r.NameControl);
  if (!control.isEmpty()) Element(QStringLiteral("PersonNameControlTxt"), control);
  // One or the other is written, never both: a TIN with its type code, or the birth date alone.
  if (!tin.isEmpty()) {
    Element(QStringLiteral("irs:TINRequestTypeCd"), QStringLiteral("INDIVIDUAL_TIN"));
    Element(QStringLiteral("irs:SSN"), tin);
  } else {
    Element(QStringLiteral("irs:BirthDt"), r.BirthDate);
  }
  AddMailingAddress(r.Address);
  if (!r.OriginOfPolicy.trimmed().isEmpty())
    Element(QStringLiteral("PolicyOriginCd"), r.OriginOfPolicy.trimmed());
  const QString shop = AirShopId(r.SHOPId);
  if (!shop.isEmpty()) {
    // By this point the return is partly written, so a bad id stops the run with its elements
    // already in the document.
    if (!IsValidShopId(shop))
      throw EAirStop(EAirStop::Kind::Invalid,
                     ShopIdFormMessage() + QStringLiteral(": \"") + shop +
                         QStringLiteral("\"\r\n\r\n") + CurrentReturn);
    Element(QStringLiteral("irs:SHOPIdentificationNum"), shop);
  }
  End();
  // The employer sponsor, for coverage through an employer (origins A and B).
  const QString origin = r.OriginOfPolicy.trimmed();
  // The comparison is exact after trimming, so "a" in lower case gets no sponsor. Origin "A" with
  // a blank sponsor name gets none either.
  if ((origin == QLatin1String("A") || origin == QLatin1String("B")) &&
      !filer.SponsorName1.trimmed().isEmpty()) {
    Start(QStringLiteral("SponsoringEmployerInfoGrp"));
    AddBusinessName(filer.SponsorName1, filer.SponsorName2);
    Element(QStringLiteral("irs:EIN"), AirPad9(filer.SponsorEIN));
    Element(QStringLiteral("irs:TINRequestTypeCd"), filer.SponsorEIN.trimmed().isEmpty()
                                                        ? QStringLiteral("UNKNOWN")
                                                        : QStringLiteral("BUSINESS_TIN"));
    AddMailingAddress(filer.SponsorAddress);
    End();
  }
  // The issuer: the filer.
  Start(QStringLiteral("IssuerInfoGrp"));
  AddBusinessName(filer.Filer.Name1, filer.Filer.Name2);
  AddBusinessNameControl(filer.Filer.NameControl);
  AddTINRequestType(filer.Filer.TINType);
  Element(QStringLiteral("irs:EIN"), AirPad9(filer.Filer.EIN));
  // This is the telephone for questions, not Filer.Telephone, which Add1094B writes for the
  // contact.
  AddContactPhone(filer.IssuerTelephone);
  AddMailingAddress(filer.Filer.Address);
  End();
  // The responsible individual comes from this record only; the caller must not also list them in
  // Covered, or they would be counted and written twice.
  if (r.ResponsibleCovered) AddCoveredIndividual(r.Responsible);
  for (const TCoveredIndividual& p : r.Covered) AddCoveredIndividual(p);
  End();
  return records_;
}

}  // namespace aca
