// The 1094-C/1095-C and 1094-B/1095-B transmittal writers on records filled here: the files
// validate against the IRS AIR schemas of 2015 (xmllint), hold the elements the layouts call for
// in their order, end their lines with CR LF and carry no empty namespace declaration; the
// checks of required data, offer codes, self-insured coverage and the covered-individual limit
// stop the writer with their messages.
#include <gtest/gtest.h>

#include <QDir>

#include "forms/aca/AirXml1095B.h"
#include "forms/aca/AirXml1095C.h"
#include "tests/forms/1095c/air_reader.h"

namespace {

using namespace aca;
using airtest::Node;

// A fixed time, because the writers put it in the file name with the month first: 3 February 2016,
// 14:05:06 becomes 02032016140506 in the names the tests expect.
const QDateTime kWhen(QDate(2016, 2, 3), QTime(14, 5, 6));

TMailingAddressGrp UsAddress(const QString& line1 = "12 Main St.") {
  TMailingAddressGrp a;
  a.Address1 = line1;
  a.City = "Peoria";
  a.State = "IL";
  a.Zip = "61602";
  return a;
}

// The punctuation lets the transmittal tests see the cleaning at work: "Acme, Inc." must come out
// as "Acme Inc", "Plant #2" as "Plant 2", "J.R." as "JR" and the telephone as 3095551212. Changing
// a value here means changing those expectations too.
TAirParty Employer() {
  TAirParty p;
  p.Name1 = "Acme, Inc.";
  p.Name2 = "Plant #2";
  p.NameControl = "ACME";
  p.TINType = "EIN";
  p.EIN = "12345678";  // eight digits: one leading zero
  p.Telephone = "(309) 555-1212";
  p.ContactFirst = "J.R.";
  p.ContactLast = "O'Neil, Jr";
  p.Address = UsAddress();
  p.Address.ZipExt = "1234";
  return p;
}

// Months has the whole year at index 0 and January to December at 1 to 12, so the partial case
// marks March and April. An empty tin makes the writer fall back on the birth date; if both are
// empty, it must stop.
TCoveredIndividual Person(const QString& first, const QString& tin, const QString& birth,
                          bool wholeYear) {
  TCoveredIndividual c;
  c.FirstName = first;
  c.LastName = "Lee";
  c.TIN = tin;
  c.BirthDate = birth;
  // Uncovered months need a "0" rather than an empty text: the first test reads "0" back for
  // January of a person covered from March.
  c.Months.fill("0");
  if (wholeYear)
    c.Months[0] = "1";
  else
    c.Months[3] = c.Months[4] = "1";
  return c;
}

// A 1094-C with the optional parts switched on: government entity, group members, monthly details
// and signature. AttachedCount is 2 to agree with the first test's two returns; the writer is not
// expected to compare them, since the test with 99 individuals adds one return and still commits.
T1094CData Full1094C() {
  T1094CData d;
  d.TaxYear = "2015";
  d.Employer = Employer();
  d.DGE = true;
  d.Govt = Employer();
  d.Govt.Name1 = "County Board";
  d.AttachedCount = 2;
  d.ATran = true;
  d.TotalALE = 40;
  d.MGroup = true;
  d.QOM = true;
  d.Sign = true;
  d.JuratPIN = "12345";
  d.JuratTitle = "President";
  d.SignatureDate = QDate(2016, 2, 1);
  // Every slot gets the same start values by position, so inserting or reordering fields in the
  // struct would silently move them. The lines below then change the whole-year slot, index 0, and
  // July, index 7.
  for (auto& m : d.Monthly) m = {"0", "0", "", "", "0", ""};
  d.Monthly[0].MECY = "1";
  d.Monthly[0].FTC = "40";
  d.Monthly[7].AGI = "1";  // July
  d.Members[0] = {"Beta Co.", "", "BETA", "987654321"};
  // A member with a name but no EIN: its group must still be written, with the type code UNKNOWN
  // and nine zeros as the number.
  d.Members[1] = {"Gamma LLC", "", "", ""};
  return d;
}

// A return that passes every check as it stands, so a stop case needs to spoil just one thing.
// Offer index 0 holds the annual offer code, premium amount and safe harbor code; indexes 1 to 12
// are the months.
T1095CData Employee(const QString& first) {
  T1095CData r;
  r.FirstName = first;
  r.LastName = "Smith";
  r.SSN = "123456789";
  r.Address = UsAddress("1 Oak St");
  r.ALEPhone = "309-555-0000";
  r.PlanStart = "7";
  r.Offer[0] = {"1E", "95.12", "2C"};
  return r;
}

// Googletest builds a new fixture object for each test, so each one starts with its own TestDir.
class AirWriterTest : public ::testing::Test {
 protected:
  fvtest::TestDir dir;
};

// Runs the whole sequence of calls: NewTransmittal, Add1094C, AddReturn per employee, Finish and
// Commit. The result is then checked three ways: against the schema, as raw bytes for what a
// parser would hide, and as a tree for order and values.
TEST_F(AirWriterTest, FullTransmittalOf1094CValidatesAndKeepsTheLayoutOrder) {
  TXML1095C w(dir.path(), "ABC", "2015", kWhen);
  EXPECT_EQ(QFileInfo(w.FileName()).fileName(), "ABC_1095-C_2015_02032016140506.xml");
  w.NewTransmittal();
  const T1094CData d = Full1094C();
  w.Add1094C(d);
  T1095CData a = Employee("Ann");
  // The flag and the rows must agree; either one without the other is a Conflict stop.
  a.SelfInsured = true;
  // One person for each way of identification and coverage: Cy with an SSN and the whole year, Di
  // with a birth date and two single months.
  a.Covered = {Person("Cy", "11111111", "", true), Person("Di", "", "2001-02-03", false)};
  w.AddReturn(a, "2015");
  T1095CData b = Employee("Bob");
  b.Corrected = true;
  // The id must come back unchanged, hyphens and bars included. It is separate from RecordId,
  // which the writer numbers itself.
  b.CorrectedRecordId = "1095C-15-00012345|1|7";
  b.Offer[0] = {"1E", "", ""};
  b.Offer[3] = {"1A", "", "2A"};  // a code in March only beside the annual one
  // The US city, state and ZIP from UsAddress stay filled; the flag alone must make the writer
  // choose the foreign group and leave state and ZIP out.
  b.Address.Foreign = true;
  b.Address.FCity = "Toronto";
  b.Address.CCode = "CA";
  w.AddReturn(b, "2015");
  w.Finish();
  ASSERT_TRUE(w.Commit());
  const QString file = w.FileName();
  EXPECT_EQ(airtest::SchemaErrors(file, airtest::kCSchema), "");

  const QByteArray bytes = airtest::ReadBytes(file);
  EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
  // Each CR LF contains one LF, so equal counts prove that no line ends with a bare LF.
  EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
  EXPECT_FALSE(bytes.contains("xmlns=\"\""));
  // Compared as raw text because XML gives no meaning to the order of attributes or the blanks
  // between them, so a check on the parsed tree could not hold them fixed.
  EXPECT_TRUE(bytes.contains(
      "<n1:Form109495CTransmittalUpstream xmlns=\"urn:us:gov:treasury:irs:ext:aca:air:7.0\" "
      "xmlns:irs=\"urn:us:gov:treasury:irs:common\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:n1=\"urn:us:gov:treasury:irs:msg:form1094-1095Ctransmitterupstreammessage\" "
      "xsi:schemaLocation=\"urn:us:gov:treasury:irs:msg:form1094-1095Ctransmitterupstreammessage "
      "IRS-Form1094-1095CTransmitterUpstreamMessage.xsd\">"));
  EXPECT_TRUE(bytes.contains("\r\n  <Form1094CUpstreamDetail recordType=\"String\" lineNum=\"0\">"
                             "\r\n    <SubmissionId>1</SubmissionId>"));

  auto root = airtest::ReadXml(file);
  // An ASSERT, since root is dereferenced next: a failed read has to end the test here instead of
  // crashing it.
  ASSERT_TRUE(root);
  const Node* c94 = root->child("Form1094CUpstreamDetail");
  ASSERT_TRUE(c94);
  // The list is in document order and repeats a name for each repeated element. Here the signature
  // elements come before the member groups and the returns; in the 1094-B they follow the returns.
  EXPECT_EQ(c94->names(),
            QStringList({"SubmissionId", "irs:TaxYr", "CorrectedInd", "EmployerInformationGrp",
                         "GovtEntityEmployerInfoGrp", "Form1095CAttachedCnt",
                         "AuthoritativeTransmittalInd", "TotalForm1095CALEMemberCnt",
                         "AggregatedGroupMemberCd", "QualifyingOfferMethodInd",
                         "QlfyOfferMethodTrnstReliefInd", "Section4980HReliefInd",
                         "NinetyEightPctOfferMethodInd", "JuratSignaturePIN", "PersonTitleTxt",
                         "irs:SignatureDt", "ALEMemberInformationGrp", "OtherALEMembersGrp",
                         "OtherALEMembersGrp", "Form1095CUpstreamDetail",
                         "Form1095CUpstreamDetail"}));
  EXPECT_EQ(c94->textAt("EmployerInformationGrp/BusinessName/BusinessNameLine1Txt"), "Acme Inc");
  EXPECT_EQ(c94->textAt("EmployerInformationGrp/BusinessName/BusinessNameLine2Txt"), "Plant 2");
  EXPECT_EQ(c94->textAt("EmployerInformationGrp/irs:TINRequestTypeCd"), "BUSINESS_TIN");
  // Employer's eight digits 12345678 are padded on the left to nine.
  EXPECT_EQ(c94->textAt("EmployerInformationGrp/irs:EmployerEIN"), "012345678");
  EXPECT_EQ(c94->textAt("EmployerInformationGrp/ContactNameGrp/PersonFirstNm"), "JR");
  EXPECT_EQ(c94->textAt("EmployerInformationGrp/ContactNameGrp/PersonLastNm"), "ONeil Jr");
  EXPECT_EQ(c94->textAt("EmployerInformationGrp/ContactPhoneNum"), "3095551212");
  EXPECT_EQ(c94->textAt("EmployerInformationGrp/MailingAddressGrp/USAddressGrp/irs:USZIPExtensionCd"),
            "1234");
  EXPECT_EQ(c94->textAt("AggregatedGroupMemberCd"), "1");
  EXPECT_EQ(c94->textAt("irs:SignatureDt"), "2016-02-01");
  // The period groups: the whole year first, then the months in calendar order.
  const Node* ale = c94->child("ALEMemberInformationGrp");
  ASSERT_TRUE(ale);
  // All twelve months are expected although only July was changed after the common start values.
  // September is abbreviated with four letters, unlike the other months.
  EXPECT_EQ(ale->names(), QStringList({"YearlyALEMemberDetail", "JanALEMonthlyInfoGrp",
                                       "FebALEMonthlyInfoGrp", "MarALEMonthlyInfoGrp",
                                       "AprALEMonthlyInfoGrp", "MayALEMonthlyInfoGrp",
                                       "JunALEMonthlyInfoGrp", "JulALEMonthlyInfoGrp",
                                       "AugALEMonthlyInfoGrp", "SeptALEMonthlyInfoGrp",
                                       "OctALEMonthlyInfoGrp", "NovALEMonthlyInfoGrp",
                                       "DecALEMonthlyInfoGrp"}));
  EXPECT_EQ(ale->at("YearlyALEMemberDetail")->names(),
            QStringList({"MinEssentialCvrOffrCd", "ALEMemberFTECnt", "TotalEmployeeCnt"}));
  EXPECT_EQ(ale->textAt("YearlyALEMemberDetail/ALEMemberFTECnt"), "40");
  EXPECT_EQ(ale->textAt("YearlyALEMemberDetail/TotalEmployeeCnt"), "0");
  // Months: no full-time count (the year has one), the total count, the group mark.
  EXPECT_EQ(ale->at("JulALEMonthlyInfoGrp")->names(),
            QStringList({"TotalEmployeeCnt", "AggregatedGroupInd"}));
  EXPECT_EQ(ale->textAt("JulALEMonthlyInfoGrp/AggregatedGroupInd"), "1");
  // June keeps the start value from Full1094C, and the mark is still written, as 0, rather than
  // left out.
  EXPECT_EQ(ale->textAt("JunALEMonthlyInfoGrp/AggregatedGroupInd"), "0");
  // The index counts from 0, so this is Gamma LLC, the member without an EIN.
  EXPECT_EQ(c94->child("OtherALEMembersGrp", 1)->textAt("irs:TINRequestTypeCd"), "UNKNOWN");
  EXPECT_EQ(c94->child("OtherALEMembersGrp", 1)->textAt("irs:EIN"), "000000000");

  const Node* r1 = c94->child("Form1095CUpstreamDetail", 0);
  // Ann is not corrected, so CorrectedInd is there but no CorrectedRecordInfoGrp follows it.
  EXPECT_EQ(r1->names(), QStringList({"RecordId", "CorrectedInd", "irs:TaxYr", "EmployeeInfoGrp",
                                      "ALEContactPhoneNum", "StartMonthNumberCd",
                                      "EmployeeOfferAndCoverageGrp", "CoveredIndividualInd",
                                      "CoveredIndividualGrp", "CoveredIndividualGrp"}));
  // PlanStart was "7"; the code is written with two digits.
  EXPECT_EQ(r1->textAt("StartMonthNumberCd"), "07");
  EXPECT_EQ(r1->textAt("EmployeeOfferAndCoverageGrp/AnnlShrLowestCostMthlyPremAmt"), "95.12");
  // With nothing but the annual slot filled, the three annual elements stand alone and no monthly
  // group appears.
  EXPECT_EQ(r1->at("EmployeeOfferAndCoverageGrp")->names(),
            QStringList({"AnnualOfferOfCoverageCd", "AnnlShrLowestCostMthlyPremAmt",
                         "AnnualSafeHarborCd"}));
  EXPECT_EQ(r1->textAt("CoveredIndividualInd"), "1");
  // An SSN of eight digits gets its leading zero; without one, the birth date and the months.
  EXPECT_EQ(r1->child("CoveredIndividualGrp", 0)->textAt("irs:SSN"), "011111111");
  EXPECT_EQ(r1->child("CoveredIndividualGrp", 0)->textAt("CoveredIndividualAnnualInd"), "1");
  const Node* di = r1->child("CoveredIndividualGrp", 1);
  EXPECT_EQ(di->textAt("irs:BirthDt"), "2001-02-03");
  EXPECT_FALSE(di->child("irs:SSN"));
  // Partial coverage lists all twelve months, with 1 or 0, not just the two that are covered.
  EXPECT_EQ(di->at("CoveredIndividualMonthlyIndGrp")->children.size(), 12u);
  EXPECT_EQ(di->textAt("CoveredIndividualMonthlyIndGrp/MarchInd"), "1");
  EXPECT_EQ(di->textAt("CoveredIndividualMonthlyIndGrp/JanuaryInd"), "0");

  const Node* r2 = c94->child("Form1095CUpstreamDetail", 1);
  // Records are numbered from 1 in the order of the AddReturn calls, so Bob is 2.
  EXPECT_EQ(r2->textAt("RecordId"), "2");
  EXPECT_EQ(r2->textAt("CorrectedRecordInfoGrp/CorrectedUniqueRecordId"), "1095C-15-00012345|1|7");
  const Node* monthly = r2->at("EmployeeOfferAndCoverageGrp/MonthlyOfferCoverageGrp");
  ASSERT_TRUE(monthly);
  // One monthly code is enough to bring out all twelve offer elements. The months without a code
  // are written empty, as January shows.
  EXPECT_EQ(monthly->children.size(), 12u);
  EXPECT_EQ(monthly->textAt("MarOfferCd"), "1A");
  EXPECT_EQ(monthly->textAt("JanOfferCd"), "");
  // The safe harbor group behaves differently from the offer group: months without a code are left
  // out, so March is its sole child.
  EXPECT_EQ(r2->at("EmployeeOfferAndCoverageGrp/MonthlySafeHarborGrp")->names(),
            QStringList({"MarSafeHarborCd"}));
  EXPECT_EQ(r2->at("EmployeeInfoGrp/MailingAddressGrp/ForeignAddressGrp")->names(),
            QStringList({"AddressLine1Txt", "irs:CityNm", "CountryCd"}));
}

// A correction of the transmittal itself, with no AddReturn between Add1094C and Finish. The
// writer must accept that sequence, and the result must still satisfy the schema.
TEST_F(AirWriterTest, CorrectedTransmittalAloneValidates) {
  TXML1095C w(dir.path(), "ABC", "2015", kWhen);
  w.NewTransmittal();
  T1094CData d;
  d.TaxYear = "2015";
  d.Employer = Employer();
  d.Corrected = true;
  d.CorrectedSubmissionId = "1095C-16-00000042|1";
  d.CorrectedName1 = "Acme, Inc.";
  d.CorrectedEIN = "012345678";
  w.Add1094C(d);
  w.Finish();
  ASSERT_TRUE(w.Commit());
  EXPECT_EQ(airtest::SchemaErrors(w.FileName(), airtest::kCSchema), "");
  auto root = airtest::ReadXml(w.FileName());
  const Node* c94 = root->child("Form1094CUpstreamDetail");
  EXPECT_EQ(c94->textAt("CorrectedInd"), "1");
  EXPECT_EQ(c94->textAt("CorrectedSubmissionInfoGrp/CorrectedUniqueSubmissionId"),
            "1095C-16-00000042|1");
  EXPECT_EQ(c94->textAt("CorrectedSubmissionInfoGrp/CorrectedSubmissionPayerName/BusinessNameLine1Txt"),
            "Acme Inc");
  // AttachedCount was never set, so its default has to reach the file as 0 and not as an empty
  // element.
  EXPECT_EQ(c94->textAt("Form1095CAttachedCnt"), "0");
  // ATran and Sign keep their defaults here, unlike in Full1094C, and neither the member details
  // nor the signature may appear.
  EXPECT_FALSE(c94->child("ALEMemberInformationGrp"));
  EXPECT_FALSE(c94->child("JuratSignaturePIN"));
}

// Each stop of a return: its kind and message, the return named.
struct StopCase {
  const char* name;
  // Receives a valid return from Employee and spoils it in place.
  std::function<void(T1095CData&)> change;
  EAirStop::Kind kind;
  // The start of the expected message only, because the writer adds the name of the return at its
  // end.
  const char* text;
};

TEST_F(AirWriterTest, ReturnStopsNameTheElementAndTheReturn) {
  const StopCase cases[] = {
      {"no SSN", [](T1095CData& r) { r.SSN = " "; }, EAirStop::Kind::RequiredData,
       "Required data not found: \r\n\r\nirs:SSN"},
      {"no last name", [](T1095CData& r) { r.LastName = ".."; }, EAirStop::Kind::RequiredData,
       "Required data not found: \r\n\r\nPersonLastNm"},
      {"no city", [](T1095CData& r) { r.Address.City = ""; }, EAirStop::Kind::RequiredData,
       "Required data not found: \r\n\r\nirs:CityNm"},
      {"foreign without country",
       [](T1095CData& r) {
         r.Address.Foreign = true;
         // FCity is empty as well, yet the message must name CountryCd, so this case also depends
         // on which of the two the writer looks at first.
         r.Address.CCode = "";
       },
       EAirStop::Kind::RequiredData, "Required data not found: \r\n\r\nCountryCd"},
      {"covered without SSN or birth date",
       [](T1095CData& r) {
         r.SelfInsured = true;
         // With neither number nor date the message names the birth date, the last alternative
         // tried, and not the SSN.
         r.Covered = {Person("Cy", "", "", true)};
       },
       EAirStop::Kind::RequiredData, "Required data not found: \r\n\r\nirs:BirthDt"},
      {"no offer code", [](T1095CData& r) { r.Offer[0] = {}; }, EAirStop::Kind::RequiredData,
       "Required data not found: \r\n\r\nOffer of Coverage Code"},
      {"eleven monthly codes",
       [](T1095CData& r) {
         // The annual code has to go first: beside an annual code a gap in the months is allowed,
         // as Bob's return in the first test shows. Without it, filling 1 to 11 leaves December
         // open and causes the stop.
         r.Offer[0] = {};
         for (int m = 1; m <= 11; ++m) r.Offer[m].OfferCode = "1E";
       },
       EAirStop::Kind::RequiredData,
       "Required data not found: \r\n\r\nOffer of Coverage Code is required for ALL months"},
      {"self-insured without rows", [](T1095CData& r) { r.SelfInsured = true; },
       EAirStop::Kind::Conflict,
       "Self-Insured Coverage Conflict!\r\n\r\nAt least one Covered Individual is required"},
      {"rows without self-insured",
       [](T1095CData& r) { r.Covered = {Person("Cy", "111111111", "", true)}; },
       EAirStop::Kind::Conflict,
       "Self-Insured Coverage Conflict!\r\n\r\nCovered Individuals are not allowed"},
      {"100 covered",
       [](T1095CData& r) {
         r.SelfInsured = true;
         // fill with a size also resizes the list, giving 100 equal rows, one above the limit.
         r.Covered.fill(Person("Cy", "111111111", "", true), 100);
       },
       EAirStop::Kind::TooMany, "Too many Covered Individuals (100); at most 99"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new writer, since a stop leaves the previous one partway through a
    // transmittal. All of them use the same file name, because prefix, year and time are the same.
    TXML1095C w(dir.path(), "ABC", "2015", kWhen);
    w.NewTransmittal();
    w.Add1094C(Full1094C());
    T1095CData r = Employee("Ann");
    c.change(r);
    // The caller sets this before AddReturn; the writer only appends it to the message, which is
    // checked below.
    w.CurrentReturn = "Return 1: Ann Smith";
    try {
      w.AddReturn(r, "2015");
      // Reached only if AddReturn came back without throwing, which would otherwise pass
      // unnoticed.
      ADD_FAILURE() << "no stop";
    } catch (const EAirStop& e) {
      EXPECT_EQ(e.kind(), c.kind);
      EXPECT_TRUE(e.text().startsWith(c.text)) << e.text().toStdString();
      EXPECT_TRUE(e.text().endsWith("Return 1: Ann Smith")) << e.text().toStdString();
    }
    // Runs after the catch, so the writer is given up whether or not the stop came; the check
    // after the loop relies on this to find no files.
    w.Abandon();
  }
  // Nothing was put in place by the abandoned writers.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// The upper edge of the limit: 99 rows must be written in full, while 100 stop the writer in the
// test above.
TEST_F(AirWriterTest, NinetyNineCoveredIndividualsPass) {
  TXML1095C w(dir.path(), "ABC", "2015", kWhen);
  w.NewTransmittal();
  w.Add1094C(Full1094C());
  T1095CData r = Employee("Ann");
  r.SelfInsured = true;
  r.Covered.fill(Person("Cy", "111111111", "", true), 99);
  w.AddReturn(r, "2015");
  w.Finish();
  ASSERT_TRUE(w.Commit());
  auto root = airtest::ReadXml(w.FileName());
  EXPECT_EQ(root->at("Form1094CUpstreamDetail/Form1095CUpstreamDetail")->count("CoveredIndividualGrp"),
            99);
}

// The sponsor has a name and an address but no EIN, which leads to the UNKNOWN type and the zero
// number in the returns. IssuerTelephone differs from the employer's Telephone so that the test
// can tell which one goes where.
T1094BData Filer() {
  T1094BData d;
  d.TaxYear = "2015";
  d.Filer = Employer();
  d.IssuerTelephone = "309 555 9999";
  d.AttachedCount = 2;
  d.SponsorName1 = "Sponsor Co.";
  d.SponsorAddress = UsAddress("9 Elm");
  return d;
}

// The responsible individual appears twice: as the person the return is about, and as a covered
// row that is written only while ResponsibleCovered is set. origin decides on the sponsor group:
// "A" has one, "C" has none.
T1095BData Responsible(const QString& first, const QString& origin) {
  T1095BData r;
  r.FirstName = first;
  r.LastName = "Diaz";
  r.TIN = "123456789";
  r.Address = UsAddress("5 Pine");
  r.OriginOfPolicy = origin;
  r.ResponsibleCovered = true;
  r.Responsible = Person(first, "123456789", "", true);
  // Person gives everyone the last name Lee, so the row has to be brought in line with the return.
  r.Responsible.LastName = "Diaz";
  return r;
}

TEST_F(AirWriterTest, Transmittal1094BValidatesWithTheSignatureAfterTheReturns) {
  TXML1095B w(dir.path(), "XYZ", "2015", kWhen);
  EXPECT_EQ(QFileInfo(w.FileName()).fileName(), "XYZ_1095-B_2015_02032016140506.xml");
  w.NewTransmittal();
  T1094BData d = Filer();
  d.Sign = true;
  d.JuratPIN = "4321";
  d.JuratTitle = "Owner";
  d.SignatureDate = QDate(2016, 1, 30);
  w.Add1094B(d);
  T1095BData a = Responsible("Eva", "A");
  a.Covered = {Person("Kid", "", "2010-05-06", false), Person("Pat", "222222222", "", true)};
  // The transmittal data goes in with each return because the sponsor and issuer groups inside the
  // return are filled from it.
  w.AddReturn(a, d);
  T1095BData b = Responsible("Gus", "C");  // no sponsor for origin C
  // Without a TIN the responsible individual is identified by the birth date; the SSN element must
  // then be missing.
  b.TIN = "";
  b.BirthDate = "1980-02-03";
  // Responsible is still filled from the helper, but with the flag off it must not be written,
  // which leaves Hal as the single covered row.
  b.ResponsibleCovered = false;
  b.Covered = {Person("Hal", "333333333", "", true)};
  w.AddReturn(b, d);
  // A call of its own, because these elements close the 1094-B detail: it has to come after the
  // last AddReturn and before Finish.
  w.AddSignature(d);
  w.Finish();
  ASSERT_TRUE(w.Commit());
  EXPECT_EQ(airtest::SchemaErrors(w.FileName(), airtest::kBSchema), "");
  auto root = airtest::ReadXml(w.FileName());
  ASSERT_EQ(root->name, "n1:Form109495BTransmittalUpstream");
  const Node* b94 = root->child("Form1094BUpstreamDetail");
  EXPECT_EQ(b94->names(),
            QStringList({"SubmissionId", "irs:TaxYr", "BusinessName", "BusinessNameControlTxt",
                         "irs:TINRequestTypeCd", "irs:EmployerEIN", "ContactNameGrp",
                         "ContactPhoneNum", "MailingAddressGrp", "Form1095BAttachedCnt",
                         "Form1095BUpstreamDetail", "Form1095BUpstreamDetail",
                         "JuratSignaturePIN", "PersonTitleTxt", "irs:SignatureDt"}));
  const Node* r1 = b94->child("Form1095BUpstreamDetail", 0);
  // Three covered groups come from two rows in Covered plus Eva herself, who is placed first.
  EXPECT_EQ(r1->names(), QStringList({"RecordId", "CorrectedInd", "irs:TaxYr",
                                      "ResponsibleIndividualGrp", "SponsoringEmployerInfoGrp",
                                      "IssuerInfoGrp", "CoveredIndividualGrp",
                                      "CoveredIndividualGrp", "CoveredIndividualGrp"}));
  EXPECT_EQ(r1->child("CoveredIndividualGrp", 0)->textAt("CoveredIndividualName/PersonFirstNm"),
            "Eva");
  EXPECT_EQ(r1->textAt("SponsoringEmployerInfoGrp/irs:EIN"), "000000000");
  EXPECT_EQ(r1->textAt("SponsoringEmployerInfoGrp/irs:TINRequestTypeCd"), "UNKNOWN");
  // The EIN stands before its type code here, the reverse of the order in the transmittal's own
  // employer data.
  EXPECT_EQ(r1->at("SponsoringEmployerInfoGrp")->names(),
            QStringList({"BusinessName", "irs:EIN", "irs:TINRequestTypeCd", "MailingAddressGrp"}));
  EXPECT_EQ(r1->textAt("IssuerInfoGrp/ContactPhoneNum"), "3095559999");
  EXPECT_EQ(r1->textAt("ResponsibleIndividualGrp/PolicyOriginCd"), "A");
  const Node* r2 = b94->child("Form1095BUpstreamDetail", 1);
  EXPECT_FALSE(r2->child("SponsoringEmployerInfoGrp"));
  EXPECT_EQ(r2->textAt("ResponsibleIndividualGrp/irs:BirthDt"), "1980-02-03");
  // at gives null when a step of the path is missing, so this shows the element is absent and not
  // merely empty.
  EXPECT_FALSE(r2->at("ResponsibleIndividualGrp/irs:SSN"));
  EXPECT_EQ(r2->count("CoveredIndividualGrp"), 1);
}

TEST_F(AirWriterTest, B95LimitCountsTheResponsibleIndividual) {
  // Rows, whether the responsible individual is covered, and whether a stop is due: 98 + 1 = 99
  // passes, 99 + 1 = 100 stops, and 99 + 0 = 99 passes again.
  for (const auto& [rows, covered, stops] :
       std::vector<std::tuple<int, bool, bool>>{{98, true, false}, {99, true, true}, {99, false, false}}) {
    SCOPED_TRACE(rows);
    TXML1095B w(dir.path(), "XYZ", "2015", kWhen);
    w.NewTransmittal();
    const T1094BData d = Filer();
    w.Add1094B(d);
    T1095BData r = Responsible("Eva", "B");
    r.ResponsibleCovered = covered;
    r.Covered.fill(Person("Kid", "222222222", "", true), rows);
    bool stopped = false;
    try {
      w.AddReturn(r, d);
    } catch (const EAirStop& e) {
      stopped = e.kind() == EAirStop::Kind::TooMany;
    }
    EXPECT_EQ(stopped, stops);
    w.Abandon();
  }
}

// The form prefix "1094/1095C" is shortened to "1094C" in the request name, and the time keeps its
// milliseconds padded to three digits: 5:06:07 and 89 ms gives 050607089.
TEST(AirFiles, HelpersFollowTheirLayouts) {
  EXPECT_EQ(MakeRequestFileName("1094/1095C", "BB0AB",
                                QDateTime(QDate(2016, 3, 4), QTime(5, 6, 7, 89), Qt::UTC)),
            "1094C_Request_BB0AB_20160304T050607089Z.xml");
  EXPECT_EQ(MakeUniqueTransmissionId("abc", "BB0AB"), "abc:SYS12:BB0AB::T");
  const QString guid = NewLowerCaseGUID();
  // The anchors at both ends also rule out the braces that Qt puts around a UUID by default.
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                  .match(guid)
                  .hasMatch())
      << guid.toStdString();
  // A receipt id is the form, a hyphen, two digits, a hyphen and eight digits. Each false row
  // breaks one rule: seven or nine digits at the end, another form, a blank for either hyphen, or
  // a letter among the digits.
  struct {
    const char* id;
    bool ok;
  } receipts[] = {{"1095C-16-00012345", true}, {"1095C-16-0001234", false},
                  {"1095C-16-000123456", false}, {"1095B-16-00012345", false},
                  {"1095C 16-00012345", false},  {"1095C-16 00012345", false},
                  {"1095C-1X-00012345", false},  {"1095C-16-0001234X", false}};
  for (const auto& r : receipts) EXPECT_EQ(IsValidReceiptId("1095C", r.id), r.ok) << r.id;
  fvtest::TestDir dir;
  QFile f(dir.file("a.xml"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("abc");
  // Closed before the helpers open the file by name, so that the buffered bytes are on disk and
  // the size is 3.
  f.close();
  EXPECT_EQ(FileByteSize(dir.file("a.xml")), 3);
  // MD5 of "abc" (RFC 1321 test suite).
  EXPECT_EQ(FileMD5(dir.file("a.xml")), "900150983cd24fb0d6963f7d28e17f72");
  // A missing file must throw; a size of 0 or an empty hash could be taken for a real result.
  EXPECT_THROW(FileByteSize(dir.file("gone.xml")), EAirFileError);
  EXPECT_THROW(FileMD5(dir.file("gone.xml")), EAirFileError);
  EXPECT_EQ(AirPad9("12345678"), "012345678");
  // Cleaning: trim, drop ".", "'", "," and "#", one blank or hyphen of a run; plain letters.
  const std::pair<const char*, const char*> cleaned[] = {{"  O'Neil,  Jr.  ", "ONeil Jr"},
                                                         {"Smith--Jones", "Smith-Jones"},
                                                         {"Ann  Marie", "Ann Marie"},
                                                         {"Apt #5", "Apt 5"},
                                                         {"Plain Name", "Plain Name"},
                                                         {"-A- -B-", "-A- -B-"},
                                                         {"", ""},
                                                         {"\tTabbed", "Tabbed"}};
  // In the first row the outer blanks, the apostrophe, the comma and the period go, and the two
  // inner blanks become one. Only runs of the same character shrink, so the hyphen and blank in
  // "-A- -B-" both stay.
  for (const auto& [in, want] : cleaned) EXPECT_EQ(AirClean(QString::fromUtf8(in)), want) << in;
  // The two escaped bytes are one accented letter in UTF-8, which must become a plain e rather
  // than disappear.
  EXPECT_EQ(AirClean(QString::fromUtf8("Jos\xc3\xa9")), "Jose");
  const std::pair<const char*, const char*> digits[] = {{"3095551212", "3095551212"},
                                                        {"(309) 555-1212 x7",
                                                         "3095551212"
                                                         "7"},
                                                        {"", ""},
                                                        {"none", ""}};
  // Every digit is kept, even that of an extension: "(309) 555-1212 x7" gives eleven digits, with
  // the 7 at the end.
  for (const auto& [in, want] : digits) EXPECT_EQ(AirDigits(in), want) << in;
}

// The document's text: each element on its own line two blanks deeper than its parent, a text
// element on one line, an element without content closed in its start tag, CR LF line ends,
// and "&", "<", ">" and the double quote escaped in texts and attributes.
TEST(AirXmlText, LinesIndentationAndEscapes) {
  QByteArray got;
  TAirXmlText x;
  // The sink is a plain function with an untyped pointer, so the lambda captures nothing and gets
  // the target array through its first argument.
  x.setSink([](void* to, const char* data,
               qsizetype size) { static_cast<QByteArray*>(to)->append(data, size); },
            &got);
  x.writeStartDocument();
  x.writeStartElement("n1:Root");
  // The apostrophe must stay as it is, since attribute values are enclosed in double quotes.
  x.writeAttribute("a", "x\"<&>'y");
  x.writeStartElement("Group");
  x.writeTextElement("Name", "Smith & Sons <\"Co\">");
  // An empty text still gets a start and an end tag; the short form is for an element opened by
  // writeStartElement and closed with nothing inside, like Nothing below.
  x.writeTextElement("Empty", "");
  x.writeStartElement("Nothing");
  x.writeEndElement();
  x.writeEndElement();
  // The two end calls closed Nothing and Group; the root is still open, and this call has to close
  // it.
  x.writeEndDocument();
  // Hands over what the writer still holds; got may be incomplete before this.
  x.Flush();
  EXPECT_EQ(got.toStdString(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<n1:Root a=\"x&quot;&lt;&amp;&gt;'y\">\r\n"
            "  <Group>\r\n"
            "    <Name>Smith &amp; Sons &lt;&quot;Co&quot;&gt;</Name>\r\n"
            "    <Empty></Empty>\r\n"
            "    <Nothing/>\r\n"
            "  </Group>\r\n"
            "</n1:Root>\r\n");
}

}  // namespace
