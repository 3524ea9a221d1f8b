// The B-record description table of the 26 IRS writers and the table-driven builder.
#include "efile/MagWriters.h"

#include <cmath>
#include <cstring>

#include "platform/db/Values.h"

namespace fire {

namespace {
using K = FieldKind;
// The helpers build a BField from name, position and width and leave `when` at Always. A row whose
// field depends on the payee's country, or whose kind has no helper (Donee, Noncovered, Percent,
// RoundShares), is spelled out in braces in the table instead.
BField F(const char* n, int p, char c = '1') { return {n, p, 1, K::Flag, c}; }
BField T(const char* n, int p, int w) { return {n, p, w, K::Text}; }
// The width is fixed at 8 because BuildBRecord formats dates as yyyyMMdd.
BField D(const char* n, int p) { return {n, p, 8, K::Date}; }
BField Z(const char* n, int p, int w) { return {n, p, w, K::ZeroInt}; }
BField R(const char* n, int p, int w) { return {n, p, w, K::RightBlank}; }
// Every amount code: the forms that report gains and losses keep the sign of each amount.
constexpr const char* kEveryCode = "123456789ABCDEFG";
}  // namespace
}  // namespace fire

namespace {
// The name of the special data among a writer's values.
const QString kSpecialData = QStringLiteral("SpecialDataEntries");
}  // namespace

namespace fire {

// One row per form, in the member order of BWriterSpec. The three booleans must agree with the
// fields, since the tail blocks are written after them at fixed positions. 1098-C has its own date
// at 723-730 and text at 731-746, so its tailAmounts is false; 1099-LTC has fields up to 697, so
// its specialData is false. A row that ends without negativeCodes gets the empty default, and
// NegativeAllowed then refuses every slot.
const QList<BWriterSpec>& BRecordTable() {
  // Built once, on the first call, and kept until the program ends. SpecOfForm and TMagForm hold
  // pointers into this list, so it must stay static and unchanged.
  static const QList<BWriterSpec> table = {
      {"1098", "TMag1098", "3", false, false, true, {}},
      {"1098-C",
       "TMag1098C",
       "X",
       false,
       false,
       true,
       {F("TransactionIndicator", 546),
        F("TransferAfterImprovements", 547),
        F("TransferBelowFairMarketValue", 548),
        T("VehicleYear", 549, 4),
        T("VehicleMake", 553, 13),
        T("VehicleModel", 566, 22),
        T("VehicleId", 588, 25),
        T("VehicleDescription", 613, 39),
        D("ContributionDate", 652),
        {"GoodsOrServicesProvided", 660, 1, K::Donee},
        F("IntangibleReligiousBenefits", 661),
        F("DeductionLimited", 662),
        D("DateOfSale", 723),
        T("GoodsAndServices", 731, 16)}},
      {"1098-E", "TMag1098E", "2", false, false, true, {F("OriginationFeesIndicator", 547)}},
      {"1098-T",
       "TMag1098T",
       "8",
       false,
       false,
       true,
       {F("HalfTimeStudent", 547), F("GraduateStudent", 548), F("AcademicPeriod", 549),
        F("ReportingMethodChanged", 550)}},
      {"1099-A",
       "TMag1099A",
       "4",
       false,
       false,
       true,
       {F("PersonalLiability", 547), D("AcquisitionDate", 548), T("PropertyDescription", 556, 39)}},
      {"1099-B",
       "TMag1099B",
       "B",
       true,
       true,
       true,
       {F("SecondTINNotice", 544, '2'),
        {"Noncovered", 545, 1, K::Noncovered},
        F("ShortTerm", 546, '1'),
        F("LongTerm", 546, '2'),
        F("GrossProceeds", 547, '1'),
        F("NetProceeds", 547, '2'),
        D("DateSold", 548),
        R("CUSIPNumber", 556, 13),
        T("PropertyDescription", 569, 39),
        D("DateAcquired", 608),
        F("LossNotAllowed", 616),
        T("Form8949CheckBox", 617, 1),
        T("AdjustmentCode", 618, 1)},
       kEveryCode},
      {"1099-C",
       "TMag1099C",
       "5",
       false,
       false,
       true,
       {T("IdentifiableEventCode", 547, 1), D("EventDate", 548), T("DebtDescription", 556, 39),
        F("PersonalLiability", 595)}},
      {"1099-CAP",
       "TMag1099CAP",
       "P",
       false,
       false,
       true,
       {D("SaleDate", 548), Z("SharesExchanged", 608, 8), T("StockClasses", 616, 10)}},
      {"1099-DIV",
       "TMag1099DIV",
       "1",
       true,
       true,
       true,
       {F("SecondTINNotice", 544, '2'), T("ForeignCountry", 547, 40),
        F("FATCAFilingRequirement", 587)}},
      {"1099-G",
       "TMag1099G",
       "F",
       true,
       true,
       true,
       {F("TradeOrBusiness", 547), T("RefundTaxYear", 548, 4)}},
      {"1099-INT",
       "TMag1099INT",
       "6",
       true,
       true,
       true,
       {F("SecondTINNotice", 544, '2'), T("ForeignCountry", 547, 40), R("CUSIPNumber", 587, 13),
        F("FATCAFilingRequirement", 600)}},
      {"1099-K",
       "TMag1099K",
       "MC",
       true,
       true,
       true,
       {F("SecondTINNotice", 544, '2'), T("FilerType", 547, 1), T("PaymentType", 548, 1),
        Z("TransactionCount", 549, 13), T("PSENameAndPhone", 565, 40),
        Z("MerchantCategoryCode", 605, 4)}},
      {"1099-LTC",
       "TMag1099LTC",
       "T",
       true,
       false,
       false,
       {F("PerDiem", 547, '1'),
        F("Reimbursed", 547, '2'),
        T("InsuredSSN", 548, 9),
        T("InsuredName", 557, 40),
        T("InsuredStreetAddress", 597, 40),
        {"InsuredForeignAddress", 637, 51, K::Text, '1', When::ForeignPayee},
        {"InsuredCity", 637, 40, K::Text, '1', When::DomesticPayee},
        {"InsuredState", 677, 2, K::Text, '1', When::DomesticPayee},
        {"InsuredZip", 679, 9, K::Text, '1', When::DomesticPayee},
        F("ChronicallyIll", 688, '1'),
        F("TerminallyIll", 688, '2'),
        D("DateCertified", 689),
        F("QualifiedContract", 697)}},
      {"1099-MISC",
       "TMag1099MISC",
       "A",
       true,
       true,
       true,
       {F("SecondTINNotice", 544, '2'), F("DirectSales", 547), F("FATCAFilingRequirement", 548)}},
      {"1099-OID",
       "TMag1099OID",
       "D",
       true,
       true,
       true,
       {F("SecondTINNotice", 544, '2'), T("Description", 547, 39),
        F("FATCAFilingRequirement", 586)}},
      {"1099-PATR", "TMag1099PATR", "7", true, true, true, {F("SecondTINNotice", 544, '2')}},
      {"1099-Q",
       "TMag1099Q",
       "Q",
       false,
       false,
       true,
       {F("TrusteeToTrusteeTransfer", 547), F("PrivateProgram", 548, '1'),
        F("StateProgram", 548, '2'), F("CoverdellESA", 548, '3'), F("DesignatedBeneficiary", 549)},
       kEveryCode},
      {"1099-R",
       "TMag1099R",
       "9",
       true,
       true,
       true,
       {T("DistributionCode", 545, 2),
        F("TaxableAmountNotDetermined", 547),
        F("IRASEPSimple", 548),
        F("TotalDistribution", 549),
        {"DistributionPercent", 550, 2, K::Percent},
        T("RothFirstYear", 552, 4)}},
      {"1099-S",
       "TMag1099S",
       "S",
       true,
       false,
       true,
       {F("PropertyOrServices", 547), D("ClosingDate", 548), T("LegalDescription", 556, 39)}},
      {"1099-SA",
       "TMag1099SA",
       "M",
       true,
       false,
       true,
       {T("DistributionCode", 545, 1), F("MedicareAdvantageMSA", 547), F("HSA", 548),
        F("ArcherMSA", 549)}},
      {"3921",
       "TMag3921",
       "N",
       false,
       false,
       true,
       {D("GrantDate", 547),
        D("ExerciseDate", 555),
        {"SharesTransferred", 563, 8, K::RoundShares},
        T("OtherTransferorInfo", 575, 40)}},
      {"3922",
       "TMag3922",
       "Z",
       false,
       false,
       true,
       {D("GrantDate", 547),
        D("ExerciseDate", 555),
        {"SharesTransferred", 563, 8, K::RoundShares},
        D("TitleTransferDate", 571)}},
      {"5498",
       "TMag5498",
       "L",
       false,
       true,
       true,
       {F("IRAIndicator", 547), F("SEPIndicator", 548), F("SIMPLEIndicator", 549),
        F("RothIRAIndicator", 550), F("RMDIndicator", 551), T("PostponedYear", 552, 4),
        T("PostponedCode", 556, 8), T("RepaymentCode", 564, 2), D("RMDDate", 566),
        T("Codes", 574, 2)}},
      {"5498-ESA", "TMag5498ESA", "V", false, false, true, {}},
      {"5498-SA",
       "TMag5498SA",
       "K",
       false,
       false,
       true,
       {F("MedicareAdvantageMSA", 547), F("HSA", 548), F("ArcherMSA", 549)}},
      {"W-2G",
       "TMagW2G",
       "W",
       true,
       true,
       true,
       {T("WagerType", 547, 1), D("DateWon", 548), T("Transaction", 556, 15), T("Race", 571, 5),
        T("Cashier", 576, 5), T("Window", 581, 5), T("FirstId", 586, 15), T("SecondId", 601, 15)}},
  };
  return table;
}

// Slots count from 0, so slot 0 is code "1", slot 9 is code "A" and slot 15 is code "G". For
// 1099-B and 1099-Q all sixteen give true.
bool NegativeAllowed(const BWriterSpec& spec, int slot) {
  // The range test comes first so that AmountCodeOfSlot is asked only about the sixteen real
  // slots.
  if (slot < 0 || slot > 15 || !spec.negativeCodes) return false;
  return std::strchr(spec.negativeCodes, AmountCodeOfSlot(slot)) != nullptr;
}

// Gathers every mismatch instead of stopping at the first, so one call shows all that must be
// corrected in a map. Only an unknown form returns early, because there is no row to compare with.
// A field of the row that the map does not name is not reported; BuildBRecord then works from an
// empty value.
QStringList MapProblems(const fvefile::TEFileMap& map) {
  const BWriterSpec* spec = SpecOfForm(map.FormName);
  if (!spec) return {QStringLiteral("No electronic filing writer for ") + map.FormName};
  QStringList problems;
  const QString codes = AmountCodesOfType(QString::fromLatin1(spec->type));
  for (int slot = 0; slot < 16; ++slot) {
    const QChar code = QLatin1Char(AmountCodeOfSlot(slot));
    // Slots and codes must match both ways: a used slot needs a declared code, and a declared code
    // needs a used slot.
    if (map.Slots[slot].Used() && !codes.contains(code))
      problems << QStringLiteral("Amount code %1 is not one of the form's").arg(code);
    else if (!map.Slots[slot].Used() && codes.contains(code))
      problems << QStringLiteral("Amount code %1 has no column").arg(code);
  }
  QStringList fields;
  for (const BField& f : spec->fields) fields << QString::fromLatin1(f.name);
  for (const fvefile::TEFileValue& v : map.Values) {
    // Field names are compared exactly, including case, unlike the form name in SpecOfForm. A
    // value with a Derived rule may leave Column empty, because FillValues then never reads the
    // column.
    if (!fields.contains(v.Field))
      problems << QStringLiteral("Field \"%1\" is not in the form's record").arg(v.Field);
    else if (v.Column.isEmpty() && !v.Derived)
      problems << QStringLiteral("Field \"%1\" has no value").arg(v.Field);
  }
  if (map.SpecialData && !spec->specialData)
    problems << QStringLiteral("The form's record has no special data");
  if ((!map.StateTaxColumns.isEmpty() || !map.LocalTaxColumns.isEmpty()) && !spec->tailAmounts)
    problems << QStringLiteral("The form's record has no tax withheld");
  if (map.Cfsp != fvefile::TCfspRule::None && !spec->tailStateCode)
    problems << QStringLiteral("The form's record has no combined federal/state code");
  return problems;
}

// Ignores case, so "1099-misc" finds the 1099-MISC row. Returns null for an unknown form, which
// callers must test; otherwise the pointer stays valid for the whole run, since it points into the
// static table.
const BWriterSpec* SpecOfForm(const QString& formName) {
  for (const BWriterSpec& s : BRecordTable())
    if (formName.compare(QLatin1String(s.form), Qt::CaseInsensitive) == 0) return &s;
  return nullptr;
}

}  // namespace fire

TMagForm::TMagForm(const QString& formName) : spec_(fire::SpecOfForm(formName)) {
  // Nothing may use spec_ before this test. Once the constructor has succeeded spec_ is never
  // null, which is why the other methods dereference it without asking.
  if (!spec_) throw TMagError("No electronic filing writer for " + formName);
  ATypeOfReturn = QString::fromLatin1(spec_->type);
  // Kept in the same order as spec_->fields, because BuildBRecord reads both lists with one index.
  for (const fire::BField& f : spec_->fields) fieldNames_ << QString::fromLatin1(f.name);
}

// Runs the base builder first, then puts the form's own fields in table order, and last the tail
// blocks that the row allows. The caller must have set Values for this return before. A name
// missing from Values gives an empty variant, which reads as false, 0 or an empty text: a flag
// stays unwritten, while a Donee field still gets "2".
void TMagForm::BuildBRecord() {
  TMagBase::BuildBRecord();
  using fire::FieldKind;
  for (qsizetype i = 0; i < spec_->fields.size(); ++i) {
    const fire::BField& f = spec_->fields[i];
    // The two conditions keep overlapping layouts apart. On 1099-LTC the foreign address takes
    // 637-687, the same positions as the domestic city (637-676), state (677-678) and zip
    // (679-687), so just one of the two sets may be written.
    if (f.when == fire::When::ForeignPayee && !BForeignCountry) continue;
    if (f.when == fire::When::DomesticPayee && BForeignCountry) continue;
    const QVariant v = Values.value(fieldNames_[i]);
    switch (f.kind) {
      case FieldKind::Flag:
        // A false flag writes nothing, not even a blank. That lets two flags share a position:
        // with ShortTerm true and LongTerm false, the "1" at 546 stays.
        if (v.toBool()) PutField(f.position, QString(QChar(f.flagChar)));
        break;
      case FieldKind::Text:
        // The cut keeps a long text out of the next field: VehicleMake starts at 553 with width 13
        // and so ends at 565, just before VehicleModel at 566.
        PutField(f.position, v.toString().left(f.width));
        break;
      case FieldKind::Date: {
        if (CheckOnly) break;  // a date is never refused
        // Day 0 of the date scale (12/30/1899) stands for no date: nothing is written.
        const QDate d = v.toDate();
        if (d.isValid() && d != fvdb::dayZero()) PutField(f.position, d.toString("yyyyMMdd"));
        break;
      }
      case FieldKind::ZeroInt:
        // A missing value converts to 0 and is still written. The field's name goes along for the
        // error text when the number is refused.
        PutCheckedNumber(f.position, v.toLongLong(), f.width,
                         QStringLiteral("Field \"") + QLatin1String(f.name) + '"');
        break;
      case FieldKind::RightBlank:
        // Keeps the last characters of a value that is too long, where Text keeps the first. With
        // width 13 at position 556, a nine-character value gets four blanks at 556-559 and stands
        // at 560-568.
        PutField(f.position, CheckOnly ? v.toString().right(f.width)
                                       : v.toString().right(f.width).rightJustified(f.width));
        break;
      case FieldKind::Percent: {
        const int p = v.toInt();
        // 7 is written as "07". 0, which is also what a missing value gives, and 100, which does
        // not fit two digits, leave the positions untouched.
        if (p >= 1 && p <= 99) PutDigits(f.position, p, 2);
        break;
      }
      case FieldKind::RoundShares:
        // Adding 0.5 before floor rounds halves up: 12.5 becomes 13 and 12.49 becomes 12.
        PutCheckedNumber(f.position, static_cast<qint64>(std::floor(v.toDouble() + 0.5)), f.width,
                         QStringLiteral("Field \"") + QLatin1String(f.name) + '"');
        break;
      case FieldKind::Donee:
        PutField(f.position, v.toBool() ? "1" : "2");
        break;
      case FieldKind::Noncovered:
        // The number 2 also converts to true, so it passes this test and gives "2" without
        // BasisReported; a plain true or 1 without BasisReported gives "1".
        if (v.toBool())
          PutField(
              f.position,
              Values.value(QStringLiteral("BasisReported")).toBool() || v.toInt() == 2 ? "2" : "1");
        break;
    }
  }
  // Cut to 60 characters so that it ends at 722, right before the tax amounts at 723.
  if (spec_->specialData) PutField(663, Values.value(kSpecialData).toString().left(60));
  if (spec_->tailAmounts) {
    // A negative tax withheld keeps its "-", as it always has.
    PutCheckedCents(723, BStateTaxWithheld, 12, QStringLiteral("State tax withheld"), true);
    // The two amounts take 12 positions each, 723-734 and 735-746, and so stop just before the
    // state code at 747.
    PutCheckedCents(735, BLocalTaxWithheld, 12, QStringLiteral("Local tax withheld"), true);
  }
  // Two digits hold 1 to 99 (6 becomes "06"); a code outside that range writes nothing.
  if (spec_->tailStateCode && BStateCode > 0 && BStateCode < 100)
    PutDigits(747, BStateCode, 2);
}

// Loads one return's values under the names that BuildBRecord looks up, so it must run before each
// record is built.
void TMagForm::FillValues(const fvefile::TEFileMap& map, const TColumnGetter& row,
                          const fvefile::TEFilePayer& payer) {
  // The names are the same for every return of a run: each value is set in its entry of the
  // return before (no entry made and freed for every return).
  const qsizetype filled = map.Values.size() + (map.SpecialData ? 1 : 0);
  // Only the number of entries is compared, not their names. Reusing the entries therefore relies
  // on one writer being filled from the same map throughout; with other names and an equal count,
  // old values would remain.
  if (Values.size() != filled) Values.clear();
  for (const fvefile::TEFileValue& v : map.Values) {
    // A Derived rule goes before the column, and Upper has no effect on its result. Upper turns
    // the column's value into text, while a plain column keeps its own type, which the date and
    // number kinds then convert.
    if (v.Derived)
      Values[v.Field] = v.Derived(row, payer);
    else if (v.Upper)
      Values[v.Field] = row(v.Column).toString().toUpper();
    else
      Values[v.Field] = row(v.Column);
  }
  // Stored under the key that BuildBRecord reads for positions 663-722, and counted in `filled`
  // above as the one extra entry.
  if (map.SpecialData) Values[kSpecialData] = map.SpecialData(row, payer);
}
