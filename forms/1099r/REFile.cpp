// The e-file map of Form 1099-R. See REFile.h.
#include "forms/1099r/REFile.h"

namespace r_efile_detail {

fvdb::Currency Money(const QVariant& v) {
  if (v.metaType() == QMetaType::fromType<fvdb::Currency>()) return v.value<fvdb::Currency>();
  return fvdb::Currency::fromDouble(v.toDouble()).value_or(fvdb::Currency());
}

}  // namespace r_efile_detail

fvdb::Currency RFiledGross(const QVariant& gross) {
  const fvdb::Currency g = r_efile_detail::Money(gross);
  return g < fvdb::Currency() ? fvdb::Currency() : g;
}

fvefile::TEFileMap REFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1099-R");
  // Codes 1-6 boxes 1 to 6, 8 box 8, 9 box 9b, A the IRA/SEP distribution, B box 10.
  m.Slots = fvefile::ColumnSlots({"Gross", "Taxable", "Capital", "Federal", "Employee", "NetUnreal",
                                  "", "Other", "TotalEmployee", "", "InRothRollover"});
  m.Slots[0].Derived = [](const TColumnGetter& row, const fvefile::TEFilePayer&) {
    return RFiledGross(row(QStringLiteral("Gross")));
  };
  // Code A repeats the gross distribution sent as code 1 when it came from an IRA, SEP or
  // SIMPLE plan.
  m.Slots[9].Column = QStringLiteral("Gross");
  m.Slots[9].Derived = [](const TColumnGetter& row, const fvefile::TEFilePayer&) {
    return row(QStringLiteral("IRASEP")).toBool() ? RFiledGross(row(QStringLiteral("Gross")))
                                                  : fvdb::Currency();
  };
  m.Values = {{"DistributionCode",
               {},
               false,
               [](const TColumnGetter& row, const fvefile::TEFilePayer&) -> QVariant {
                 return row(QStringLiteral("DistCode")).toString().trimmed();
               }},
              {"TaxableAmountNotDetermined", "TaxableNotDetermined"},
              {"IRASEPSimple", "IRASEP"},
              {"TotalDistribution", "TotalDist"},
              {"DistributionPercent", "YourPct"},
              {"RothFirstYear", "RothDate"}};
  m.StateTaxColumns = {"State1Tax", "State2Tax"};
  m.LocalTaxColumns = {"Local1Tax", "Local2Tax"};
  m.StateColumns = {"State1", "State2"};
  m.Cfsp = fvefile::TCfspRule::ProgramState;
  m.PayerCombinedFiler = true;
  m.SpecialData = [](const TColumnGetter& row, const fvefile::TEFilePayer& payer) {
    return fvefile::TwoStateTrailer(row, payer);
  };
  return m;
}
