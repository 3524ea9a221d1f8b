// The 1099-INT control report (see RInt.h).
#include "forms/1099int/RInt.h"

#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormReports.h"

namespace int_report_detail {

// The amount boxes in the order of the report's totals.
const char* const kIntBoxes[] = {"InterestIncome",
                                 "Early",
                                 "InterestOnBonds",
                                 "Federal",
                                 "Investment",
                                 "ForeignTax",
                                 "TaxExempt",
                                 "PrivateActivity",
                                 "MarketDiscount",
                                 "BondPremium",
                                 "BondPremiumOnExemptBond",
                                 "State1Tax",
                                 "State2Tax"};

QString IntAmountText(qint64 stored) { return fvreport::formatMoney(stored); }
// Formats the magnitude and adds the sign by hand, so that the dollar sign falls inside the
// parentheses: -50000, five dollars in ten-thousandths, becomes "($", the text of 50000, then ")".
// Zero takes the plain "$" form.
QString IntDollarText(qint64 stored) {
  const QString m = fvreport::formatMoney(stored < 0 ? -stored : stored);
  return stored < 0 ? "($" + m + ")" : "$" + m;
}

}  // namespace int_report_detail

TrptINT::TrptINT(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                 QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("1099-INT Control Report");
  SetTitle(QStringLiteral("1099-INT Control Report"));
  // Columns() and the spacer in DetailLines give their measures in inches, so the report is set to
  // that layout here.
  UseInchLayout(*Report());
}

// Looks the total up under the table's column name, the same key DetailLines adds it with.
qint64 TrptINT::Total(const QString& field) const { return Report()->totals().value(field); }

QVector<fvreport::ReportColumn> TrptINT::Columns() const {
  // Inches from the left margin: the marks, the name and address at 0.60, the TIN at 3.16 (the
  // foreign country right-aligned to 3.95), the box labels at 4.02 and 5.85 with their amounts
  // right-aligned to 5.74 and 7.46; the box heading centred over both box columns.
  return TwoBoxColumnLayout(0.79, {4.02, 0.55, 5.74}, {5.85, 0.55, 7.46},
                            QStringLiteral("Boxes 1 - 17"));
}

// Builds one return's block of seven text lines and a spacer, and adds its amounts to the running
// totals and the TIN hash that SummaryLines prints after the last return.
void TrptINT::DetailLines(fvreport::DetailContext& d) {
  namespace x = int_report_detail;
  // The rows below read a[0] to a[4], so this list must hold at least five entries, blank ones
  // included.
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  // A void return still prints its amounts, marked VOID, but stays out of the totals and the hash.
  // The recipient count in SummaryLines is the table's record count, which this test does not
  // change.
  if (!isVoid) {
    for (const char* f : x::kIntBoxes) d.add(QLatin1String(f), ReturnAmount(table_, f));
    // The hash takes the TIN as stored, not the printed text, so masking the TINs leaves it
    // unchanged.
    AddToHash(Text("TIN"));
  }
  auto amt = [&](const char* f) { return x::IntAmountText(ReturnAmount(table_, f)); };
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  // A return with both flags set shows CORR-C, because that flag is tested first.
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  const fvdb::Field& w9f = table_.fieldByName("W9Date");
  // A zero date means none was entered, and the cell is left blank.
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  auto nonEmpty = [](const QString& prefix, const QString& v) {
    return v.trimmed().isEmpty() ? QString() : prefix + v;
  };
  // A state's label and amount: nothing for a zero amount without a state code.
  auto state = [&](const char* code, const char* tax) {
    const QString s = Text(code).trimmed();
    const qint64 v = ReturnAmount(table_, tax);
    // Label and amount are decided separately. Code "CA" with 0 gives "CA Tax " and a zero amount;
    // no code with 50000 gives the amount without a label; no code with 0 leaves both cells blank.
    return std::make_pair(s.isEmpty() ? QString() : s + " Tax ",
                          s.isEmpty() && v == 0 ? QString() : x::IntAmountText(v));
  };
  using L = fvreport::ReportLine;
  auto row = [](const QString& c0, const QString& c1, const QString& c2, const QString& l1,
                const QString& v1, const QString& l2, const QString& v2) {
    L line;
    line.set(0, c0).set(1, c1).set(2, c2).set(3, l1).set(4, v1).set(5, l2).set(6, v2);
    return line;
  };
  const auto s1 = state("State1", "State1Tax");
  const auto s2 = state("State2", "State2Tax");
  // Built apart from row() because its third cell must be right-aligned, which row() cannot do.
  L country;
  country.set(0, Flag("FATCA") ? "FATCA" : "")
      .set(1, "ACCT: " + Text("Account"))
      .setAligned(2, Text("ForeignCountry"), Qt::AlignRight)
      .set(3, "Box 6")
      .set(4, amt("ForeignTax"))
      .set(5, "CUSIP")
      .set(6, Text("CUSIP"));
  d.lines = {
      row(Text("NameControl"), a[0], tin, "Box 1", amt("InterestIncome"), "Box 8",
          amt("TaxExempt")),
      row(isVoid ? "VOID" : "", a[1], w9, "Box 2", amt("Early"), "Box 9", amt("PrivateActivity")),
      row(corr, a[2], Flag("SecondTINNotice") ? "2nd Notice" : "", "Box 3", amt("InterestOnBonds"),
          "Box 10", amt("MarketDiscount")),
      row(Flag("Foreign") ? "Foreign" : "", a[3], nonEmpty("CFSP: ", Text("CFSP")), "Box 4",
          amt("Federal"), "Box 11", amt("BondPremium")),
      row(nonEmpty("DP ", Text("DeliveryPoint")), a[4], "", "Box 5", amt("Investment"), "Box 13",
          amt("BondPremiumOnExemptBond")),
      country,
      row("EMAIL:", Text("Email"), "", s1.first, s1.second, s2.first, s2.second),
      SpacerInches(0.04),
  };
  // The FATCA and second-notice marks in 10 points.
  const fvreport::CellStyle mark{false, false, false, false, 10};
  // Sets the same text again with a style. The indexes 5 and 2 are positions in the list above, so
  // they must move with any line added or removed before them.
  d.lines[5].set(0, d.lines[5].text(0), mark);
  d.lines[2].set(2, d.lines[2].text(2), mark);
}

// "TIN " and the client's TIN, then " RTN # " and the payer's routing number when it has one.
QString TrptINT::ClientTINSubtitle() const {
  const fvdb::Field* rtn = ActiveClientRow().findField(QStringLiteral("RTN"));
  // A client row without an RTN column gives a null field, treated like a blank number: the " RTN
  // # " label is dropped too.
  const QString r = rtn ? rtn->asString().trimmed() : QString();
  return "TIN " + FormattedTIN(client_.TINType, client_.TIN) +
         (r.isEmpty() ? QString() : " RTN # " + r);
}

QString TrptINT::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Recipient Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

// Pairs left and right boxes row by row. The four arrays run in parallel, and each name must also
// be in kIntBoxes, or DetailLines never adds to its total.
void TrptINT::SummaryLines(fvreport::SummaryContext& s) {
  namespace x = int_report_detail;
  using L = fvreport::ReportLine;
  const fvreport::Totals& t = s.totals;
  const char* const left[] = {"InterestIncome", "Early",      "InterestOnBonds", "Federal",
                              "Investment",     "ForeignTax", "State1Tax"};
  const char* const leftCaptions[] = {"Box 1", "Box 2", "Box 3",  "Box 4",
                                      "Box 5", "Box 6", "State 1"};
  const char* const right[] = {"TaxExempt",   "PrivateActivity",         "MarketDiscount",
                               "BondPremium", "BondPremiumOnExemptBond", "",
                               "State2Tax"};
  const char* const rightCaptions[] = {"Box 8",  "Box 9", "Box 10", "Box 11",
                                       "Box 13", "",      "State 2"};
  s.lines = {L::spacer()};
  for (int i = 0; i < 7; ++i) {
    L line;
    if (i == 0)
      line.set(0, QStringLiteral("Total recipients recorded:"), {true}, 2)
          .set(2, QString::number(table_.recordCount()));
    if (i == 1)
      line.set(0, QStringLiteral("Hash of Taxpayer ID:"), {true}, 2).set(2, QString::number(hash_));
    line.set(3, QLatin1String(leftCaptions[i]))
        .setAligned(4, x::IntDollarText(t.value(QLatin1String(left[i]))), Qt::AlignRight);
    // The empty name at index 5 leaves the right side blank beside Box 6, which keeps State 1 and
    // State 2 together on the last row.
    if (*right[i])
      line.set(5, QLatin1String(rightCaptions[i]))
          .setAligned(6, x::IntDollarText(t.value(QLatin1String(right[i]))), Qt::AlignRight);
    s.lines << line;
  }
}
