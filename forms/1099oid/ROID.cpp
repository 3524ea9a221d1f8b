// The 1099-OID control report (see ROID.h).
#include "forms/1099oid/ROID.h"

#include <utility>

#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

namespace roid_detail {

// Every amount box of the form, summed over the non-void returns.
const char* const kOidBoxes[] = {
    "Original",           "Other",      "Early",      "Federal",   "MarketDiscount",
    "AcquisitionPremium", "OriginalUS", "Investment", "State1Tax", "State2Tax"};

}  // namespace roid_detail

// Prints a block of seven text rows for a return and a closing summary, through the overrides of
// the shared register report. The detail step adds a non-void return's amounts to the running
// totals and its TIN to the hash, and the summary step prints what has gathered there, so it has
// to come last. The totals are keyed by column name: the names in kOidBoxes, in the summary's
// table and in calls to Total must agree, or a box is looked up under a key that was not filled.
TrptOID::TrptOID(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                 QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("1099-OID Control Report");
  SetTitle(QStringLiteral("1099-OID Control Report"));
  UseInchLayout(*Report());
}

qint64 TrptOID::Total(const QString& field) const { return Report()->totals().value(field); }

QVector<fvreport::ReportColumn> TrptOID::Columns() const {
  // Inches from the left margin: the marks, the name and address at 0.60, the TIN at 3.16, the
  // box labels at 4.02 with their amounts right-aligned to 5.51, box 9, the descriptions and the
  // states at 5.60 with their amounts right-aligned to 7.44, the box heading centred over both;
  // last, the summary's count and hash at 2.08.
  QVector<fvreport::ReportColumn> c =
      TwoBoxColumnLayout(0.84, {4.02, 0.55, 5.51}, {5.60, 0.55, 7.44},
                         QStringLiteral("Boxes 1-9 / State Withholding"));
  // SummaryLines addresses this column by number, as 8, while the detail rows use 0 to 6. A column
  // inserted before it would move the count and the hash to the wrong place.
  c << ReportColumnAt(QString(), 2.08, 0.90);
  return c;
}

// Works on the table's current record. A void return still prints its whole block, amounts
// included, but adds nothing to the totals or the hash. The rows read a[0] to a[4], so the address
// helper must give at least five lines, blank ones included.
void TrptOID::DetailLines(fvreport::DetailContext& d) {
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  if (!isVoid) {
    for (const char* f : roid_detail::kOidBoxes) d.add(QLatin1String(f), ReturnAmount(table_, f));
    // The hash takes the TIN as stored, so masking the printed TIN does not change it.
    AddToHash(Text("TIN"));
  }
  auto amt = [&](const char* f) { return ReportMoneyTextNoDollar(ReturnAmount(table_, f)); };
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  // The column has room for one mark: a return with both flags set prints CORR-C.
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  // A stored value of zero means no date; the invalid QDate then leaves the W-9 cell blank.
  const QDate w9 = table_.fieldByName("W9Date").asDateTime() != 0
                       ? table_.fieldByName("W9Date").asDate()
                       : QDate();
  auto nonEmpty = [](const QString& prefix, const QString& v) {
    return v.trimmed().isEmpty() ? QString() : prefix + v;
  };
  // A state line: the code and " Tax", its amount; nothing when neither is there.
  auto state = [&](const char* code, const char* tax) {
    const QString s = Text(code).trimmed();
    // Code "NY" with no tax gives "NY Tax" and a zero amount; no code with a tax of 5.00 gives a
    // blank label beside the amount, so the money still shows.
    const bool none = s.isEmpty() && ReturnAmount(table_, tax) == 0;
    return std::make_pair(s.isEmpty() ? QString() : s + " Tax", none ? QString() : amt(tax));
  };
  const auto s1 = state("State1", "State1Tax");
  const auto s2 = state("State2", "State2Tax");
  using L = fvreport::ReportLine;
  auto row = [](const QString& c0, const QString& c1, const QString& c2, const QString& l1,
                const QString& v1, const QString& l2, const QString& v2) {
    L line;
    line.set(0, c0).set(1, c1).set(2, c2).set(3, l1).set(4, v1).set(5, l2).set(6, v2);
    return line;
  };
  d.lines = {
      row(Text("NameControl"), a[0], tin, "Box 1", amt("Original"), "Box 9", amt("Investment")),
      row(isVoid ? "VOID" : "", a[1], w9.isValid() ? "W-9 " + w9.toString("MM/dd/yy") : "", "Box 2",
          amt("Other"), "", ""),
      row(corr, a[2], Flag("SecondTINNotice") ? "2nd Notice" : "", "Box 3", amt("Early"),
          Text("Description1"), ""),
      row(Flag("Foreign") ? "Foreign" : "", a[3], nonEmpty("CFSP: ", Text("CFSP")), "Box 4",
          amt("Federal"), Text("Description2"), ""),
      row(nonEmpty("DP ", Text("DeliveryPoint")), a[4], "", "Box 5", amt("MarketDiscount"),
          Text("Description3"), ""),
      row(Flag("FATCA") ? "FATCA" : "", nonEmpty("ACCT: ", Text("Account")), "", "Box 6",
          amt("AcquisitionPremium"), s1.first, s1.second),
      row("", nonEmpty("EMAIL: ", Text("Email")), "", "Box 8", amt("OriginalUS"), s2.first,
          s2.second),
      SilverRuleInches(0.04),
  };
}

// An index for which the shared helper gives no subtitle falls back to the general wording.
QString TrptOID::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Recipient Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptOID::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  const fvreport::Totals& t = s.totals;
  // Each row pairs a left box with an optional right one; together they name the same ten columns
  // that DetailLines adds up.
  const struct {
    const char* caption;
    const char* box;
    const char* rightCaption;
    const char* right;
  } rows[] = {{"Box 1", "Original", "Box 9", "Investment"},
              {"Box 2", "Other", "", ""},
              {"Box 3", "Early", "", ""},
              {"Box 4", "Federal", "", ""},
              {"Box 5", "MarketDiscount", "", ""},
              {"Box 6", "AcquisitionPremium", "State 1", "State1Tax"},
              {"Box 8", "OriginalUS", "State 2", "State2Tax"}};
  s.lines = {L::spacer()};
  int n = 0;
  for (const auto& r : rows) {
    L line;
    // The row counter places the two captions beside Box 3 and Box 4, so reordering the table
    // leaves them on the third and fourth rows. The count is the table's record count and is not
    // reduced for void returns, unlike the totals and the hash.
    if (n == 2)
      line.set(1, QStringLiteral("Total recipients recorded:"))
          .set(8, QString::number(table_.recordCount()));
    if (n == 3) line.set(1, QStringLiteral("Hash of Taxpayer ID:")).set(8, QString::number(hash_));
    line.set(3, QString::fromLatin1(r.caption))
        .setAligned(4, ReportMoneyText(t.value(QLatin1String(r.box))), Qt::AlignRight);
    // An empty column name means the row has no right-hand box, so no zero amount is printed
    // there.
    if (*r.right)
      line.set(5, QString::fromLatin1(r.rightCaption))
          .setAligned(6, ReportMoneyText(t.value(QLatin1String(r.right))), Qt::AlignRight);
    s.lines << line;
    ++n;
  }
}
