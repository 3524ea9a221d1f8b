// The 1094-C/1095-C transmittal document.
#include "forms/aca/AirXml1095C.h"

namespace aca {

namespace {
// Writes the 1094-C transmittal and its 1095-C returns as one stream of elements. NewTransmittal
// opens the document, Add1094C writes the whole employer part including the signature, and
// AddReturn then adds one employee at a time. Arrays of kMonthSlots hold the whole year in slot 0
// and January to December in slots 1 to 12, and much of the logic decides whether the year or the
// months are written. Stops are thrown as EAirStop, some before a return's first element and some
// inside it.
const char* const kC95MsgNs = "urn:us:gov:treasury:irs:msg:form1094-1095Ctransmitterupstreammessage";
// Indexed directly by period, with the whole year at 0. The names are schema element names and
// must stay exactly as spelled: September is "Sept" here but "Sep" in the offer and safe harbor
// tables.
const char* const kC95PeriodGroups[kMonthSlots] = {
    "YearlyALEMemberDetail", "JanALEMonthlyInfoGrp",  "FebALEMonthlyInfoGrp",
    "MarALEMonthlyInfoGrp",  "AprALEMonthlyInfoGrp",  "MayALEMonthlyInfoGrp",
    "JunALEMonthlyInfoGrp",  "JulALEMonthlyInfoGrp",  "AugALEMonthlyInfoGrp",
    "SeptALEMonthlyInfoGrp", "OctALEMonthlyInfoGrp",  "NovALEMonthlyInfoGrp",
    "DecALEMonthlyInfoGrp"};
// This table and the two after it have no whole-year entry, so month m is found at index m - 1:
// January, slot 1, is entry 0.
const char* const kC95OfferMonths[12] = {"JanOfferCd", "FebOfferCd", "MarOfferCd", "AprOfferCd",
                                         "MayOfferCd", "JunOfferCd", "JulOfferCd", "AugOfferCd",
                                         "SepOfferCd", "OctOfferCd", "NovOfferCd", "DecOfferCd"};
const char* const kC95ShareMonths[12] = {"JanuaryAmt", "FebruaryAmt", "MarchAmt",
                                         "AprilAmt",   "MayAmt",      "JuneAmt",
                                         "JulyAmt",    "AugustAmt",   "SeptemberAmt",
                                         "OctoberAmt", "NovemberAmt", "DecemberAmt"};
const char* const kC95HarborMonths[12] = {
    "JanSafeHarborCd", "FebSafeHarborCd", "MarSafeHarborCd", "AprSafeHarborCd",
    "MaySafeHarborCd", "JunSafeHarborCd", "JulSafeHarborCd", "AugSafeHarborCd",
    "SepSafeHarborCd", "OctSafeHarborCd", "NovSafeHarborCd", "DecSafeHarborCd"};
}  // namespace

// Combines two "1" marks into one code: yes alone gives "1", no alone "2", both "3". Neither gives
// "0", which AddALEMonthInfo takes as nothing to report.
QString MECOfferCode(const QString& yes, const QString& no) {
  const bool y = yes.trimmed() == QLatin1String("1"), n = no.trimmed() == QLatin1String("1");
  if (y && n) return QStringLiteral("3");
  if (n) return QStringLiteral("2");
  if (y) return QStringLiteral("1");
  return QStringLiteral("0");
}

// Lets a blank count and a typed "0" be treated alike. The comparisons on the result are on text,
// not on numbers.
QString CountOrZero(const QString& count) {
  const QString t = count.trimmed();
  return t.isEmpty() ? QStringLiteral("0") : t;
}

// Form1094CUpstreamDetail stays open, so what Add1094C and AddReturn write falls inside it.
void TXML1095C::NewTransmittal() {
  BeginDocument(QStringLiteral("n1:Form109495CTransmittalUpstream"), QString::fromLatin1(kC95MsgNs),
                QStringLiteral("IRS-Form1094-1095CTransmitterUpstreamMessage.xsd"));
  Start(QStringLiteral("Form1094CUpstreamDetail"));
  xml_.writeAttribute(QStringLiteral("recordType"), QStringLiteral("String"));
  xml_.writeAttribute(QStringLiteral("lineNum"), QStringLiteral("0"));
}

void TXML1095C::Add1094C(const T1094CData& d) {
  BeginReturn(QString());
  // AddReturn numbers the returns from this counter, so the first one after the header gets
  // RecordId 1.
  records_ = 0;
  Element(QStringLiteral("SubmissionId"), QStringLiteral("1"));
  Element(QStringLiteral("irs:TaxYr"), d.TaxYear.trimmed());
  Flag(QStringLiteral("CorrectedInd"), d.Corrected);
  // The group is left out when the earlier submission's id is blank, even if a corrected name or
  // EIN was given.
  if (d.Corrected && !d.CorrectedSubmissionId.trimmed().isEmpty()) {
    Start(QStringLiteral("CorrectedSubmissionInfoGrp"));
    Element(QStringLiteral("CorrectedUniqueSubmissionId"), d.CorrectedSubmissionId.trimmed());
    const QString l1 = AirClean(d.CorrectedName1), l2 = AirClean(d.CorrectedName2);
    // A second name line without a first is dropped along with the element.
    if (!l1.isEmpty()) {
      Start(QStringLiteral("CorrectedSubmissionPayerName"));
      Element(QStringLiteral("BusinessNameLine1Txt"), l1);
      if (!l2.isEmpty()) Element(QStringLiteral("BusinessNameLine2Txt"), l2);
      End();
    }
    if (!d.CorrectedEIN.trimmed().isEmpty())
      Element(QStringLiteral("CorrectedSubmissionPayerTIN"), d.CorrectedEIN.trimmed());
    End();
  }
  // Shared by the employer and the government entity, so both groups keep the same order of
  // children.
  auto employer = [this](const QString& group, const TAirParty& p) {
    Start(group);
    AddBusinessName(p.Name1, p.Name2);
    AddBusinessNameControl(p.NameControl);
    AddTINRequestType(p.TINType);
    Element(QStringLiteral("irs:EmployerEIN"), AirPad9(p.EIN));
    AddMailingAddress(p.Address);
    AddContactName(p);
    AddContactPhone(p.Telephone);
    End();
  };
  employer(QStringLiteral("EmployerInformationGrp"), d.Employer);
  if (d.DGE) {
    // A copy is changed, leaving the caller's record alone. Whatever was entered, the entity goes
    // out with TIN type "EIN" and a domestic address.
    TAirParty govt = d.Govt;
    govt.TINType = QStringLiteral("EIN");
    govt.Address.Foreign = false;
    employer(QStringLiteral("GovtEntityEmployerInfoGrp"), govt);
  }
  Element(QStringLiteral("Form1095CAttachedCnt"), QString::number(d.AttachedCount));
  Flag(QStringLiteral("AuthoritativeTransmittalInd"), d.ATran);
  // A transmittal that is not authoritative carries no totals, method indicators, monthly details
  // or other members; the second test of ATran further down leaves out the last two.
  if (d.ATran) {
    Element(QStringLiteral("TotalForm1095CALEMemberCnt"), QString::number(d.TotalALE));
    Element(QStringLiteral("AggregatedGroupMemberCd"),
            d.MGroup ? QStringLiteral("1") : QStringLiteral("2"));
    Flag(QStringLiteral("QualifyingOfferMethodInd"), d.QOM);
    Flag(QStringLiteral("QlfyOfferMethodTrnstReliefInd"), d.QOMT);
    Flag(QStringLiteral("Section4980HReliefInd"), d.S4980);
    Flag(QStringLiteral("NinetyEightPctOfferMethodInd"), d.OM98);
  }
  // The signature belongs between the indicators and the monthly details, which is why this block
  // separates the two parts that depend on ATran. As the date is always written when signing,
  // SignatureDate must be valid.
  if (d.Sign) {
    const QString pin = AirClean(d.JuratPIN), title = AirClean(d.JuratTitle);
    if (!pin.isEmpty()) Element(QStringLiteral("JuratSignaturePIN"), pin);
    if (!title.isEmpty()) Element(QStringLiteral("PersonTitleTxt"), title);
    Element(QStringLiteral("irs:SignatureDt"), d.SignatureDate.toString(QStringLiteral("yyyy-MM-dd")));
  }
  if (d.ATran) {
    Start(QStringLiteral("ALEMemberInformationGrp"));
    // Each period also receives slot 0, because what a month writes depends on what was given for
    // the whole year. For p = 0 both arguments are the same record.
    for (int p = 0; p < kMonthSlots; ++p)
      AddALEMonthInfo(p, d.Monthly[0], d.Monthly[p], d.MGroup);
    End();
    if (d.MGroup) {
      for (const TALEMember& m : d.Members) {
        // Unused rows of the member list are recognized by a blank first name line, so a member
        // with only an EIN is skipped.
        if (m.Name1.trimmed().isEmpty()) continue;
        Start(QStringLiteral("OtherALEMembersGrp"));
        AddBusinessName(m.Name1, m.Name2);
        AddBusinessNameControl(m.NameControl);
        Element(QStringLiteral("irs:TINRequestTypeCd"), m.EIN.trimmed().isEmpty()
                                                            ? QStringLiteral("UNKNOWN")
                                                            : QStringLiteral("BUSINESS_TIN"));
        Element(QStringLiteral("irs:EIN"), AirPad9(m.EIN));
        End();
      }
    }
  }
}

// Collects a period's elements as name and value pairs and opens the group only if there are some.
// The order of the push_back calls is the order in the document.
void TXML1095C::AddALEMonthInfo(int period, const T1094CMonthlyInformation& all,
                                const T1094CMonthlyInformation& month, bool aggregatedMember) {
  // The children first: a period with nothing to say leaves no element.
  QVector<QPair<QString, QString>> children;
  const QString mec = MECOfferCode(month.MECY, month.MECN);
  if (mec != QLatin1String("0")) children.push_back({QStringLiteral("MinEssentialCvrOffrCd"), mec});
  if (period == 0) {
    // The two counts go together for the year: a blank full-time count with a total of 50 writes 0
    // and 50. If both are blank or "0", neither is written and the months carry them instead.
    if (CountOrZero(month.FTC) != QLatin1String("0") || CountOrZero(month.TEC) != QLatin1String("0")) {
      children.push_back({QStringLiteral("ALEMemberFTECnt"), CountOrZero(month.FTC)});
      children.push_back({QStringLiteral("TotalEmployeeCnt"), CountOrZero(month.TEC)});
    }
    if (all.AGI.trimmed() == QLatin1String("1"))
      children.push_back({QStringLiteral("AggregatedGroupInd"), month.AGI.trimmed()});
  } else {
    // Each count is decided separately. With a yearly full-time count of 40 and no yearly total,
    // the months write only TotalEmployeeCnt, and a blank month is written as 0.
    if (CountOrZero(all.FTC) == QLatin1String("0"))
      children.push_back({QStringLiteral("ALEMemberFTECnt"), CountOrZero(month.FTC)});
    if (CountOrZero(all.TEC) == QLatin1String("0"))
      children.push_back({QStringLiteral("TotalEmployeeCnt"), CountOrZero(month.TEC)});
    // Members of a group that did not mark the whole year state every month explicitly, "0"
    // included. A yearly mark makes the monthly ones unnecessary.
    if (aggregatedMember && all.AGI.trimmed() != QLatin1String("1"))
      children.push_back({QStringLiteral("AggregatedGroupInd"),
                          month.AGI.trimmed() == QLatin1String("1") ? QStringLiteral("1")
                                                                    : QStringLiteral("0")});
  }
  if (!month.TRI.trimmed().isEmpty())
    children.push_back({QStringLiteral("ALESect4980HTrnstReliefCd"), month.TRI.trimmed()});
  // For example, if both yearly counts are filled and March has no coverage marks, no relief code
  // and no group flag to state, the March group is absent.
  if (children.isEmpty()) return;
  Start(QString::fromLatin1(kC95PeriodGroups[period]));
  for (const auto& [name, value] : children) Element(name, value);
  End();
}

// Decides between the yearly code, which AddReturn has already written, and the twelve monthly
// ones. No code at all is a stop, and a yearly code with no monthly ones needs nothing more.
void TXML1095C::AddMonthlyOfferCodes(const TOfferAndCoverageArray& offer) {
  const bool annual = !offer[0].OfferCode.trimmed().isEmpty();
  int months = 0;
  for (int m = 1; m < kMonthSlots; ++m)
    if (!offer[m].OfferCode.trimmed().isEmpty()) ++months;
  if (months == 0) {
    if (!annual) RequiredStop(QStringLiteral("Offer of Coverage Code"));
    return;
  }
  // Without a yearly code every month must be filled: 11 codes stop the run, 12 pass.
  if (!annual && months < 12) RequiredStop(QStringLiteral("Offer of Coverage Code is required for ALL months"));
  Start(QStringLiteral("MonthlyOfferCoverageGrp"));
  for (int m = 1; m < kMonthSlots; ++m)
    Element(QString::fromLatin1(kC95OfferMonths[m - 1]), offer[m].OfferCode.trimmed());
  End();
}

// Writes one employee's form and returns its record number. The employer's details are not
// repeated here apart from the contact telephone, so the tax year is the only header value passed
// in.
int TXML1095C::AddReturn(const T1095CData& r, const QString& taxYear) {
  // Checks that write nothing of the return when they stop it.
  if (r.Covered.size() > kMaxCoveredIndividuals)
    throw EAirStop(EAirStop::Kind::TooMany,
                   QStringLiteral("Too many Covered Individuals (%1); at most %2 are allowed per return.")
                           .arg(r.Covered.size())
                           .arg(kMaxCoveredIndividuals) +
                       QStringLiteral("\r\n\r\n") + CurrentReturn);
  Required(AirDigits(r.SSN), QStringLiteral("irs:SSN"));
  Start(QStringLiteral("Form1095CUpstreamDetail"));
  xml_.writeAttribute(QStringLiteral("recordType"), QStringLiteral("String"));
  xml_.writeAttribute(QStringLiteral("lineNum"), QStringLiteral("0"));
  // Raised only after the limit and SSN checks, so a return they stop takes no number.
  Element(QStringLiteral("RecordId"), QString::number(++records_));
  Flag(QStringLiteral("CorrectedInd"), r.Corrected);
  // The indicator above is written for every corrected return, but the group needs the earlier
  // record's id.
  if (r.Corrected && !r.CorrectedRecordId.trimmed().isEmpty()) {
    Start(QStringLiteral("CorrectedRecordInfoGrp"));
    Element(QStringLiteral("CorrectedUniqueRecordId"), r.CorrectedRecordId.trimmed());
    End();
  }
  Element(QStringLiteral("irs:TaxYr"), taxYear.trimmed());
  Start(QStringLiteral("EmployeeInfoGrp"));
  AddPersonName(QStringLiteral("OtherCompletePersonName"), r.FirstName, r.MiddleInitial,
                r.LastName, r.Suffix);
  const QString control = AirClean(r.NameControl);
  if (!control.isEmpty()) Element(QStringLiteral("PersonNameControlTxt"), control);
  Element(QStringLiteral("irs:TINRequestTypeCd"), QStringLiteral("INDIVIDUAL_TIN"));
  Element(QStringLiteral("irs:SSN"), AirDigits(r.SSN));
  AddMailingAddress(r.Address);
  End();
  AddContactPhone(r.ALEPhone, QStringLiteral("ALEContactPhoneNum"));
  const QString start = AirDigits(r.PlanStart);
  // Months are written with two digits: "7" becomes "07" and "12" stays as it is. A blank start
  // month leaves the element out.
  if (!start.isEmpty())
    Element(QStringLiteral("StartMonthNumberCd"), start.rightJustified(2, QLatin1Char('0')));
  Start(QStringLiteral("EmployeeOfferAndCoverageGrp"));
  if (!r.Offer[0].OfferCode.trimmed().isEmpty())
    Element(QStringLiteral("AnnualOfferOfCoverageCd"), r.Offer[0].OfferCode.trimmed());
  // Can stop the run with the return partly written, since the employee group is complete by now
  // and the coverage group is open.
  AddMonthlyOfferCodes(r.Offer);
  if (!r.Offer[0].EmployeeShare.trimmed().isEmpty())
    Element(QStringLiteral("AnnlShrLowestCostMthlyPremAmt"), r.Offer[0].EmployeeShare.trimmed());
  // Writes one monthly group from the field chosen by the member pointer. Blank months are
  // skipped, so shares for March and April only give a group with MarchAmt and AprilAmt, and
  // twelve blank months give no group.
  auto monthly = [this, &r](const char* group, const char* const* names,
                            QString TOfferAndCoverage::*value) {
    bool any = false;
    for (int m = 1; m < kMonthSlots; ++m) any = any || !(r.Offer[m].*value).trimmed().isEmpty();
    if (!any) return;
    Start(QString::fromLatin1(group));
    for (int m = 1; m < kMonthSlots; ++m)
      if (!(r.Offer[m].*value).trimmed().isEmpty())
        Element(QString::fromLatin1(names[m - 1]), (r.Offer[m].*value).trimmed());
    End();
  };
  monthly("MonthlyShareOfLowestCostMonthlyPremGrp", kC95ShareMonths,
          &TOfferAndCoverage::EmployeeShare);
  if (!r.Offer[0].SafeHarbor.trimmed().isEmpty())
    Element(QStringLiteral("AnnualSafeHarborCd"), r.Offer[0].SafeHarbor.trimmed());
  monthly("MonthlySafeHarborGrp", kC95HarborMonths, &TOfferAndCoverage::SafeHarbor);
  End();
  // These two checks come after the employee and offer data, so unlike the checks at the top they
  // leave a partly written return behind.
  if (r.SelfInsured && r.Covered.isEmpty())
    throw EAirStop(EAirStop::Kind::Conflict,
                   QStringLiteral("Self-Insured Coverage Conflict!\r\n\r\n"
                                  "At least one Covered Individual is required\r\n\r\n") +
                       CurrentReturn);
  if (!r.SelfInsured && !r.Covered.isEmpty())
    throw EAirStop(EAirStop::Kind::Conflict,
                   QStringLiteral("Self-Insured Coverage Conflict!\r\n\r\n"
                                  "Covered Individuals are not allowed\r\n\r\n") +
                       CurrentReturn);
  Flag(QStringLiteral("CoveredIndividualInd"), r.SelfInsured);
  // After the two checks above, there are rows here exactly when SelfInsured is set, so the list
  // agrees with the indicator.
  for (const TCoveredIndividual& p : r.Covered) AddCoveredIndividual(p);
  End();
  return records_;
}

}  // namespace aca
