// The 1098 control report and register listing (see RT98.h).
#include "forms/1098/RT98.h"

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "forms/1098/T98Coop.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

namespace rt98_detail {

// A detail amount: the money text with its "$" as a blank and no thousands separators
// (" 2040.10", "( 25.50)").
QString DetailAmount(qint64 stored) {
  return ReportMoneyTextNoDollar(stored).remove(QLatin1Char(','));
}

// A total: the money format without thousands separators ("$2040.10", "($25.50)").
QString TotalAmount(qint64 stored) { return ReportMoneyText(stored).remove(QLatin1Char(',')); }

// A null date gives an empty string, so an open ownership period leaves its cell blank instead of
// printing a placeholder date.
QString ShortDate(const fvdb::Field& f) {
  return f.isNull() ? QString() : f.asDate().toString(QStringLiteral("MM/dd/yy"));
}

// These strings are both the table's field names and the keys the totals are summed under.
// SummaryLines reads the totals back by the same spelling, so a name changed here has to change
// there too.
const char* const kAmounts[] = {"Interest",     "PointsPaid", "Refund",        "Insurance",
                                "Amortization", "RETax",      "CapitalReserve"};

}  // namespace rt98_detail

TrptT98::TrptT98(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                 QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("1098 Control Report");
  SetTitle(QStringLiteral("1098 Control Report"));
  UseInchLayout(*Report());
}

// Columns in inches from the left margin. The headings: "Name" at 0.01, "Name and Address" at
// 0.52, "Taxpayer ID" at 2.58, "Shares" ending at 3.89, "From", "To", "Interest", "Points" and
// "Refund" centred on 4.26, 4.86, 5.52, 6.37 and 7.20. A return's texts: the marks at 0.00, the
// address at 0.55, the TIN and its lines at 2.58 (the apartment at 2.86), the cooperative's
// descriptions at 3.45; the shares, dates and amounts end at 3.90, 4.52, 5.12, 5.83, 6.64 and
// 7.44; the charges' labels end at 6.46 and their amounts at 7.46. The summary's count and hash
// stand at 1.93, its shares end at 3.88, its refund at 7.45 and the charges' totals at 2.83.
enum T98Column {
  kHeadName,
  kHeadAddress,
  kHeadTin,
  kHeadShares,
  kHeadFrom,
  kHeadTo,
  kHeadInterest,
  kHeadPoints,
  kHeadRefund,
  kMarks,
  kAddress,
  kTin,
  kApartment,
  kDescription,
  kShares,
  kFrom,
  kTo,
  kInterest,
  kPoints,
  kRefund,
  kChargeLabel,
  kChargeAmount,
  kCount,
  kSharesTotal,
  kRefundTotal,
  kChargeTotal
};

// The order must match T98Column entry for entry, because the rows address their cells by those
// enumerators. The nine captioned columns come first and carry just the headings; the uncaptioned
// ones hold the texts and may overlap them, as kHeadTin and kTin both start at 2.58. A column
// inserted here without its enumerator would shift the cells after it.
QVector<fvreport::ReportColumn> TrptT98::Columns() const {
  return {ReportColumnAt("Name", 0.01, 0.48),
          ReportColumnAt("Name and Address", 0.52, 2.0),
          ReportColumnAt("Taxpayer ID", 2.58, 0.8),
          ReportColumnEndingAt("Shares", 3.89, 0.5),
          ReportColumnCentredOn("From", 4.26, 0.5),
          ReportColumnCentredOn("To", 4.86, 0.5),
          ReportColumnCentredOn("Interest", 5.52, 0.6),
          ReportColumnCentredOn("Points", 6.37, 0.6),
          ReportColumnCentredOn("Refund", 7.20, 0.6),
          ReportColumnAt("", 0, 0.53),
          ReportColumnAt("", 0.55, 2.0),
          ReportColumnAt("", 2.58, 0.85),
          ReportColumnAt("", 2.86, 0.57),
          ReportColumnAt("", 3.45, 1.95),
          ReportColumnEndingAt("", 3.90, 0.8),
          ReportColumnEndingAt("", 4.52, 0.6),
          ReportColumnEndingAt("", 5.12, 0.6),
          ReportColumnEndingAt("", 5.83, 0.7),
          ReportColumnEndingAt("", 6.64, 0.8),
          ReportColumnEndingAt("", 7.44, 0.8),
          ReportColumnEndingAt("", 6.46, 1.0),
          ReportColumnEndingAt("", 7.46, 0.95),
          ReportColumnAt("", 1.93, 1.3),
          ReportColumnEndingAt("", 3.88, 0.9),
          ReportColumnEndingAt("", 7.45, 0.8),
          ReportColumnEndingAt("", 2.83, 0.9)};
}

// Builds six text rows and a spacer for one return. A void return still prints with its amounts,
// but it adds nothing to the totals or to the hash.
void TrptT98::DetailLines(fvreport::DetailContext& d) {
  using namespace rt98_detail;
  // The address block with the street alone: the apartment has a line of its own.
  QStringList a = {Text("Name1").trimmed(), Text("Name2").trimmed(), Text("Street").trimmed(),
                   Text("Street2").trimmed(),
                   Flag("Foreign") ? Text("Street3").trimmed() : CityLine()};
  CompactAddressLines(a);
  const bool isVoid = Flag("Void");
  if (!isVoid) {
    for (const char* f : kAmounts) d.add(QLatin1String(f), ReturnAmount(table_, f));
    // A null share count or percentage counts as 0, which makes the return's equivalent shares 0
    // as well.
    const auto num = [this](const char* f) {
      const fvdb::Field& x = table_.fieldByName(QLatin1String(f));
      return x.isNull() ? 0.0 : x.asFloat();
    };
    const fvdb::Field& from = table_.fieldByName(QStringLiteral("OwnedFrom"));
    const fvdb::Field& to = table_.fieldByName(QStringLiteral("OwnedTo"));
    // Void is passed as false because the enclosing test has already excluded void returns.
    const int days = t98::DaysOccupied(from.isNull() ? QDate() : from.asDate(),
                                       to.isNull() ? QDate() : to.asDate(), false);
    // The shares are weighted by the part of the year and the percentage before they are summed:
    // 200 shares held for 73 of 365 days at 50 percent add 20.
    d.addReal(QStringLiteral("Shares"),
              t98::EquivalentShares(days, num("TotalShares"), num("MntPaidPct")));
    // The hash takes the TIN as stored, before the masking below, so it is the same whether or not
    // TINs are truncated.
    AddToHash(Text("TIN"));
  }
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  const fvdb::Field& w9f = table_.fieldByName(QStringLiteral("W9Date"));
  // A W-9 date whose value is zero counts as not given and leaves the cell empty.
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  // CorrectedC is tested first, so it wins when both flags are set.
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  // Drops the prefix together with a blank value, so no bare "DP ", "EMAIL: " or "ACCT: " is
  // printed.
  const auto nonEmpty = [](const QString& prefix, const QString& v) {
    return v.trimmed().isEmpty() ? QString() : prefix + v.trimmed();
  };
  const auto amount = [this](const char* f) { return DetailAmount(ReturnAmount(table_, f)); };
  using L = fvreport::ReportLine;
  // The row count is tied to the six entries of marks and tinLines, and to the charges, which
  // reach row 5.
  QVector<L> rows(6);
  const QString marks[] = {Text("NameControl"),
                           isVoid ? "VOID" : "",
                           corr,
                           Flag("Foreign") ? "Foreign" : "",
                           nonEmpty("DP ", Text("DeliveryPoint")),
                           ""};
  // The index is the row, as in marks. Row 2 holds just the label "Apt. "; the apartment itself
  // goes into kApartment, 0.28 inch further right.
  const QString tinLines[] = {tin,
                              w9,
                              QStringLiteral("Apt. "),
                              Text("MntPaidPct") + "% Mnt",
                              "",
                              nonEmpty("EMAIL: ", Text("Email"))};
  for (int i = 0; i < 6; ++i) {
    rows[i].set(kMarks, marks[i]).set(kTin, tinLines[i]);
    // The last row is left out because its address cell takes the account number below. value()
    // returns an empty string past the end, so a shorter address list is fine.
    if (i < 5) rows[i].set(kAddress, a.value(i));
    // Desc1 to Desc4 stand on rows 1 to 4, beneath the shares and dates of row 0.
    if (i >= 1 && i <= 4)
      rows[i].set(kDescription, Text(QStringLiteral("Desc%1").arg(i).toLatin1()));
  }
  rows[2].set(kApartment, Text("Apartment").trimmed());
  // This is the share count as entered, while the summary adds up the equivalent shares. The
  // printed column therefore need not add up to its total.
  rows[0].set(kShares,
              Vexmo::FloatToStr(table_.fieldByName(QStringLiteral("TotalShares")).asFloat()));
  rows[0].set(kFrom, ShortDate(table_.fieldByName(QStringLiteral("OwnedFrom"))));
  rows[0].set(kTo, ShortDate(table_.fieldByName(QStringLiteral("OwnedTo"))));
  rows[0]
      .set(kInterest, amount("Interest"))
      .set(kPoints, amount("PointsPaid"))
      .set(kRefund, amount("Refund"));
  rows[5].set(kAddress, nonEmpty("ACCT: ", Text("Account")));
  // The charges sit on rows 2 to 5, under the interest, points and refund of row 0, so their
  // right-hand cells do not collide.
  const struct {
    int row;
    const char* label;
    const char* field;
  } charges[] = {{2, "MIP =", "Insurance"},
                 {3, "Amortization =", "Amortization"},
                 {4, "R/E Taxes =", "RETax"},
                 {5, "Capital Fund =", "CapitalReserve"}};
  for (const auto& c : charges)
    rows[c.row].set(kChargeLabel, c.label).set(kChargeAmount, amount(c.field));
  rows[0].heightFactor = InchLines(0.21);  // the first line 0.21 inch, the others 0.18
  d.lines = rows;
  d.lines << SpacerInches(0.12);
}

// The wording shared by the control reports is tried first, then the account index, and an index
// known to neither gets the general text. The name is upper-cased so that its case in the table
// does not matter.
QString TrptT98::SortSubtitle() const {
  const QString ix = table_.indexName().toUpper();
  QString s = ControlReportSubtitle(ix, QStringLiteral("Sorted by Payer Name"));
  if (s.isEmpty() && ix == QLatin1String("IX_ACCOUNT"))
    s = QStringLiteral("Sorted by Account Number");
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

// The count is the table's own record count with no test for void, whereas the sums come from what
// DetailLines added for the non-void returns.
void TrptT98::SummaryLines(fvreport::SummaryContext& s) {
  using namespace rt98_detail;
  using L = fvreport::ReportLine;
  const fvreport::Totals& t = s.totals;
  L count, hash;
  // The shares are rounded to two digits after summing, so the rounding of single returns does not
  // build up in the total.
  count.set(kAddress, QStringLiteral("Total payers recorded:"))
      .set(kCount, QString::number(table_.recordCount()))
      .set(kSharesTotal,
           Vexmo::FloatToStr(Vexmo::RoundToDigits(2, t.real(QStringLiteral("Shares")))))
      .set(kInterest, TotalAmount(t.value(QStringLiteral("Interest"))))
      .set(kRefundTotal, TotalAmount(t.value(QStringLiteral("Refund"))));
  // The points total stands one line below the interest and refund totals, beside the hash.
  hash.set(kAddress, QStringLiteral("Hash of Taxpayer ID:"))
      .set(kCount, QString::number(hash_))
      .set(kPoints, TotalAmount(t.value(QStringLiteral("PointsPaid"))));
  s.lines = {count, hash};
  const struct {
    const char* label;
    const char* field;
  } rest[] = {{"Total MIP:", "Insurance"},
              {"Total Amortization:", "Amortization"},
              {"Total R/E Taxes:", "RETax"},
              {"Total Capital Fund:", "CapitalReserve"}};
  // Each charge total gets a line of its own, looked up by the key that DetailLines summed it
  // under.
  for (const auto& r : rest)
    s.lines << L().set(kAddress, QString::fromLatin1(r.label))
                   .set(kChargeTotal, TotalAmount(t.value(QString::fromLatin1(r.field))));
}

TrptT98Register::TrptT98Register(fvdb::Table& table, const TRegisterClient& client,
                                 bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  AccountHeading = QStringLiteral("    Account Number    ");
  Caption = QStringLiteral("1098 Register Listing");
  SetTitle(QStringLiteral("1098 Register Listing"));
  // Inches from the left margin: the name at 0.46, the TIN at 2.73, the street at 3.50, the
  // apartment at 5.81, the account at 6.16 with the delivery point under it; lines in 8 point.
  ColumnInches = {0, 0.46, 2.73, 3.50, 5.81, 6.16};
  // The zero-based index of the account column, the one at 6.16 in ColumnInches. It has to move if
  // a column is added before it.
  DeliveryPointColumn = 5;
  Report()->setBodyFont(fvreport::reportFont(8));
}

// Keeps the base listing's columns and rewords two headings by position. This relies on the base
// class having the name at index 1 and the street at index 3, the same order as ColumnInches.
QVector<fvreport::ReportColumn> TrptT98Register::Columns() const {
  QVector<fvreport::ReportColumn> c = Trpt1099Register::Columns();
  c[1].caption = QStringLiteral("             Payer's Name            ");
  c[3].caption = QStringLiteral("            Street Address            ");
  return c;
}

// Handles the two indexes whose wording differs here and leaves the others to the base listing.
// The constants must be in upper case to match the converted name.
QString TrptT98Register::SortSubtitle() const {
  const QString ix = table_.indexName().toUpper();
  if (ix == "IX_DEFAULT") return QStringLiteral("Sorted by Natural Order");
  if (ix == "IX_NAME1") return QStringLiteral("Sorted by Payer Name");
  return Trpt1099Register::SortSubtitle();
}

// The base class builds the summary, and the count's label is then reworded in place. The label is
// found by its exact text, so if the base wording changes, the line keeps saying whatever the base
// wrote. cell(0) can be null, hence the test before reading it.
void TrptT98Register::SummaryLines(fvreport::SummaryContext& s) {
  Trpt1099Register::SummaryLines(s);
  for (fvreport::ReportLine& l : s.lines)
    if (fvreport::Cell* c = l.cell(0); c && c->text == QLatin1String("Total recipients recorded:"))
      c->text = QStringLiteral("Total payers recorded:");
}
