// Payee inputs of a return row through the form's e-file map.
#include "efile/PayeeInputs.h"

namespace payee_inputs_detail {
// (Column names are passed as QStringLiteral: no text is made for every column of every return.)
QString ColumnText(const TColumnGetter& row, const QString& column) {
  return row(column).toString();
}
bool ColumnFlag(const TColumnGetter& row, const QString& column) { return row(column).toBool(); }
// An invalid variant is a null column and gives a default Currency. A value already held as
// Currency is taken as it is, with no detour through double. Any other type goes through double,
// and where fromDouble yields nothing the amount falls back to the default Currency, so a bad
// column never stops the run.
Currency ColumnMoney(const TColumnGetter& row, const QString& column) {
  const QVariant v = row(column);
  if (!v.isValid()) return Currency();  // a null amount
  if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>();
  return Currency::fromDouble(v.toDouble()).value_or(Currency());
}
// An empty column list gives the starting Currency, so a map without state or local tax columns
// needs no test by the caller. A column listed twice is added twice.
Currency SumOf(const TColumnGetter& row, const QStringList& columns) {
  Currency sum;
  for (const QString& c : columns) sum += ColumnMoney(row, c);
  return sum;
}
}  // namespace payee_inputs_detail

// Mag and Void are tested before the file kind, so an unmarked or void return stays out of all
// three kinds of run. An original must carry neither correction flag.
bool ReturnIsReported(const TColumnGetter& row, TEFileKind kind) {
  using payee_inputs_detail::ColumnFlag;
  if (!ColumnFlag(row, QStringLiteral("Mag")) || ColumnFlag(row, QStringLiteral("Void"))) return false;
  const bool g = ColumnFlag(row, QStringLiteral("CorrectedG")), c = ColumnFlag(row, QStringLiteral("CorrectedC"));
  switch (kind) {
    case TEFileKind::CorrectionG:
      return g;
    case TEFileKind::CorrectionC:
      return c;
    case TEFileKind::Originals:
      return !g && !c;
  }
  return false;
}

// One state that is not excluded keeps the whole return: with NY excluded and NJ not, a return
// naming both stays in.
bool ReturnStateExcluded(
    const fvefile::TEFileMap& map, const TColumnGetter& row,
    const std::function<bool(const QString& state, bool foreign)>& isExcluded) {
  const bool foreign = payee_inputs_detail::ColumnFlag(row, QStringLiteral("Foreign"));
  const QStringList columns =
      map.StateColumns.isEmpty() ? QStringList{QStringLiteral("State")} : map.StateColumns;
  for (const QString& c : columns)
    if (!isExcluded(row(c).toString(), foreign)) return false;
  return true;
}

bool FederalReturnStateExcluded(
    const fvefile::TEFileMap& map, const TColumnGetter& row,
    const std::function<bool(const QString& state, bool foreign)>& isExcluded) {
  // A blank state may count as excluded in the options' answer, as it does in IsStateExcluded once
  // a state is checked. So this test has to come before the general one. Foreign returns skip it.
  if (map.FederalKeepsStateless && !payee_inputs_detail::ColumnFlag(row, QStringLiteral("Foreign"))) {
    bool any = false;
    for (const QString& c : map.StateColumns) any = any || !row(c).toString().trimmed().isEmpty();
    if (!any) return false;
  }
  return ReturnStateExcluded(map, row, isExcluded);
}

void FillPayee(TMagForm& w, const fvefile::TEFileMap& map, const TColumnGetter& row,
               const TPayeeContext& ctx) {
  using namespace payee_inputs_detail;
  w.BReturnId = row(QStringLiteral("Counter")).toInt();
  w.BPaymentYear = ctx.TaxYear;
  // CorrectedG is tested first, so a row with both flags set is written as "G".
  w.BCorrectedReturn = ColumnFlag(row, QStringLiteral("CorrectedG"))   ? "G"
                       : ColumnFlag(row, QStringLiteral("CorrectedC")) ? "C"
                                                       : "";
  w.BNameControl = ColumnText(row, QStringLiteral("NameControl")).toUpper();
  w.BTINType = ColumnText(row, QStringLiteral("TINType"));
  w.BPayeeTIN = ColumnText(row, QStringLiteral("TIN"));
  w.BAccountNumber = map.PayeeAccount ? map.PayeeAccount(row, ctx.Payer).toUpper()
                                      : ColumnText(row, QStringLiteral("Account")).toUpper();
  w.BOfficeCode = ctx.OfficeCode;
  for (int slot = 0; slot < 16; ++slot) {
    const fvefile::TEFileSlot& s = map.Slots[slot];
    // The slot's Derived function wins over its column; a slot with neither gets a default
    // Currency.
    w.BAmount[slot] = s.Derived            ? s.Derived(row, ctx.Payer)
                      : s.Column.isEmpty() ? Currency()
                                           : ColumnMoney(row, s.Column);
    w.BAmountField[slot] = s.Column;
  }
  // Set before the state code below, which reads it back from w.
  w.BForeignCountry = ColumnFlag(row, QStringLiteral("Foreign"));
  w.BPayeeName = ColumnText(row, QStringLiteral("Name1")).toUpper();
  w.BPayeeName2 = ColumnText(row, QStringLiteral("Name2")).toUpper();
  if (map.PayeeAddress) {
    w.BMailingAddress = map.PayeeAddress(row, ctx.Payer).toUpper();
  } else {
    // Street "12 Main St" with apartment "4b" becomes "12 MAIN ST 4B"; a blank apartment adds no
    // trailing space.
    QString street = ColumnText(row, QStringLiteral("Street")).toUpper();
    if (!ColumnText(row, QStringLiteral("Apartment")).isEmpty())
      street += " " + ColumnText(row, QStringLiteral("Apartment")).toUpper();
    w.BMailingAddress = street;
  }
  w.BForeignAddress = ColumnText(row, QStringLiteral("Street3")).toUpper();
  w.BCity = ColumnText(row, QStringLiteral("City")).toUpper();
  w.BState = ColumnText(row, QStringLiteral("State")).toUpper();
  // Joined without a hyphen: "12345" and "6789" give "123456789".
  w.BZip = ColumnText(row, QStringLiteral("Zip")) + ColumnText(row, QStringLiteral("ZipExt"));
  w.BStateTaxWithheld = SumOf(row, map.StateTaxColumns);
  w.BLocalTaxWithheld = SumOf(row, map.LocalTaxColumns);
  // The program states' code is a domestic return's; a state file's code follows its state.
  w.BStateCode = map.Cfsp == fvefile::TCfspRule::None ||
                         (map.Cfsp == fvefile::TCfspRule::ProgramState && w.BForeignCountry)
                     ? 0
                     : ctx.StateCode;
  // Called last, when the common inputs of w are already filled.
  w.FillValues(map, row, ctx.Payer);
}
