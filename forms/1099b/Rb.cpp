// The 1099-B control report (see Rb.h).
#include "forms/1099b/Rb.h"

#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

namespace rb_detail {

// The amount boxes in the order of their totals.
const char* const kTotalled[] = {"Proceeds",  "Cost",           "Adjustments",    "Federal",
                                 "Profit",    "UnrealLastYear", "UnrealThisYear", "Aggregate",
                                 "Bartering", "State1Tax",      "State2Tax"};

QString AmountText(qint64 stored) { return fvreport::formatMoney(stored); }
// Formats the size of the amount and adds the sign itself, so a loss of 500.00 reads ($500.00) in
// the summary. The boxes of a return use AmountText, which leaves the sign to formatMoney.
QString DollarText(qint64 stored) {
  const QString m = fvreport::formatMoney(stored < 0 ? -stored : stored);
  return stored < 0 ? "($" + m + ")" : "$" + m;
}

}  // namespace rb_detail

// The comparison is exact: a lower-case w is printed as it is, and an empty code gives an empty
// cell. The three letters are those offered by the window's box 1f list.
QString BCodeText(const QString& code) {
  if (code == QLatin1String("W")) return QStringLiteral("W: Wash Sales");
  if (code == QLatin1String("C")) return QStringLiteral("C: Collectibles");
  if (code == QLatin1String("D")) return QStringLiteral("D: Market Discount");
  return code;
}

// The inch layout is switched on here because Columns gives its positions in inches; the two
// belong together.
TrptB::TrptB(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
             QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("1099-B Control Report");
  SetTitle(QStringLiteral("1099-B Control Report"));
  UseInchLayout(*Report());
}

// DetailLines and SummaryLines address these columns by number: 0 marks, 1 name and address, 2
// TIN, 3 and 4 the left box's label and amount, 5 and 6 the right one's. A column added or moved
// here shifts the cells of both.
QVector<fvreport::ReportColumn> TrptB::Columns() const {
  // Inches from the left margin: the marks, the name and address at 0.60, the TIN at 3.16, the
  // box labels at 3.91 and 5.68 with their amounts right-aligned to 5.59 and 7.45; the box
  // heading centred over both box columns.
  return TwoBoxColumnLayout(0.72, {3.91, 0.67, 5.59}, {5.68, 0.75, 7.45},
                            QStringLiteral("Boxes 1a - 1g, 2 - 16"));
}

// Adds the current return to the totals and the hash first, then lays out its block in rows filled
// by index. A void return skips the first part but is still printed, marked VOID.
void TrptB::DetailLines(fvreport::DetailContext& d) {
  namespace r = rb_detail;
  QStringList a = ControlReportAddressLines(table_, true);
  for (QString& line : a) line = line.trimmed();  // a foreign address's Street3 too
  const bool isVoid = Flag("Void");
  if (!isVoid) {
    // SummaryLines looks the sums up under these same names, which is why both go through
    // kTotalled.
    for (const char* f : r::kTotalled) d.add(QLatin1String(f), ReturnAmount(table_, f));
    // Hashes the stored TIN, not the printed one, so truncating TINs on the report leaves the hash
    // total as it was.
    AddToHash(Text("TIN"));
  }
  auto amount = [&](const char* f) { return r::AmountText(ReturnAmount(table_, f)); };
  // A date that is null or zero leaves its cell empty instead of printing a meaningless day.
  auto date = [&](const char* f) {
    const fvdb::Field& field = table_.fieldByName(QLatin1String(f));
    return field.isNull() || field.asDateTime() == 0 ? QString()
                                                     : field.asDate().toString("MM/dd/yy");
  };
  auto when = [&](const char* f, const char* text) {
    return Flag(f) ? QString::fromLatin1(text) : QString();
  };
  // A value of blanks only counts as empty, so no prefix such as "ACCT: " is left standing alone.
  auto nonEmpty = [](const QString& prefix, const QString& v) {
    return v.trimmed().isEmpty() ? QString() : prefix + v;
  };
  // Gives "CA Tax " when the state is CA and "ST #1 Tax " when the first state is blank, so the
  // amount beside it is never without a label.
  auto stateLabel = [&](const char* state, const char* blank) {
    const QString s = Text(state).trimmed();
    return (s.isEmpty() ? QString::fromLatin1(blank) : s) + " Tax ";
  };
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  const fvdb::Field& w9f = table_.fieldByName("W9Date");
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  // If both flags are set, CORR-C wins; in the same way long-term goes before short-term and net
  // before gross proceeds below. The window keeps those last two pairs exclusive, so their order
  // matters only for returns stored some other way.
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  const QString term = Flag("LongTerm")    ? QStringLiteral("Long-term gain (loss)")
                       : Flag("ShortTerm") ? QStringLiteral("Short-term gain (loss)")
                                           : QString();
  const QString reported = Flag("Gplc") ? QStringLiteral("Reported: Net Proceeds")
                           : Flag("Gp") ? QStringLiteral("Reported: Gross Proceeds")
                                        : QString();
  using L = fvreport::ReportLine;
  const fvreport::CellStyle bold{true};
  // The number of rows is fixed, indexes 0 to 10, so an empty value leaves a gap and the boxes
  // keep their places from one return to the next. A new row needs a larger count here.
  QVector<L> rows(11);
  const QString marks[] = {Text("NameControl"), isVoid ? "VOID" : "", corr,
                           Flag("Foreign") ? "(Foreign)" : "",
                           nonEmpty("DP ", Text("DeliveryPoint"))};
  const QString tins[] = {tin, w9, nonEmpty("CFSP: ", Text("CFSP")),
                          Flag("SecondTINNotice") ? "2nd Notice" : ""};
  // value(i) gives an empty text past the end of the list, so an address of three lines simply
  // leaves rows 3 and 4 blank.
  for (int i = 0; i < 5; ++i) rows[i].set(0, marks[i]).set(1, a.value(i));
  for (int i = 0; i < 4; ++i) rows[i].set(2, tins[i]);
  // Must follow the loop, which has already put the same text into this cell without the 10-point
  // style.
  rows[3].set(2, tins[3], {false, false, false, false, 10});  // the second-notice mark
  rows[0].set(3, "Date Acquired").set(4, date("Acquisition"));
  rows[0].set(5, "Date Sold").set(6, date("Disposition"));
  rows[1].set(3, "Proceeds").set(4, amount("Proceeds")).set(5, "Cost").set(6, amount("Cost"));
  // The closing 2 lets the text run across the label and amount columns, so no amount may be set
  // in column 4 of this row.
  rows[2].set(3, BCodeText(Text("Code")), {}, 2);
  rows[2].set(5, "Adjustments").set(6, amount("Adjustments"));
  rows[3].set(3, term, {}, 2).set(5, when("BasisReported", "Basis Reported to IRS"), {}, 2);
  rows[4].set(3, "Federal").set(4, amount("Federal"));
  rows[4].set(5, when("Noncovered", "Noncovered security"), {}, 2);
  rows[5].set(1, nonEmpty("EMAIL: ", Text("Email"))).set(3, reported, {}, 2);
  rows[5].set(5, when("LossNotAllowed", "Loss not allowed on Proceeds"), {}, 2);
  rows[6].set(1, nonEmpty("ACCT: ", Text("Account")));
  rows[6].set(3, "Box 8").set(4, amount("Profit"));
  rows[6].set(5, "Box 9").set(6, amount("UnrealLastYear"));
  rows[7].set(1, "CUSIP No. " + Text("Cusip"));
  rows[7].set(3, "Box 10").set(4, amount("UnrealThisYear"));
  rows[7].set(5, "Box 11").set(6, amount("Aggregate"));
  rows[8].set(1, Text("Description"), bold, 2);  // up to the box columns
  rows[8].set(5, "Bartering").set(6, amount("Bartering"));
  rows[9].set(3, nonEmpty("ID # ", Text("PayerState1Number")), {}, 2);
  rows[9].set(5, stateLabel("State1", "ST #1")).set(6, amount("State1Tax"));
  rows[10].set(1, "Applicable check box on Form 8949: " + Text("CB8949"), bold, 2);
  rows[10].set(3, nonEmpty("ID # ", Text("PayerState2Number")), {}, 2);
  rows[10].set(5, stateLabel("State2", "ST #2")).set(6, amount("State2Tax"));
  d.lines = rows;
  d.lines << SpacerInches(0.13);
}

// An index that ControlReportSubtitle has no text for still gets a subtitle, the general one.
QString TrptB::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Recipient Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

// Relies on the totals and hash_ gathered by DetailLines, so it is right only after the last
// return has been laid out.
void TrptB::SummaryLines(fvreport::SummaryContext& s) {
  namespace r = rb_detail;
  using L = fvreport::ReportLine;
  // Matched to kTotalled by position: entry 3 captions "Federal". Reordering one list alone would
  // print sums under the wrong captions. The years are plain text, not taken from the window's
  // reporting year.
  const QString captions[] = {"1d - Proceeds",
                              "1e - Cost or Other Basis",
                              "1g - Adjustments",
                              "4 - Federal Income Tax WH",
                              "8 - P/L in 2015",
                              "9 - Unrealized P/L - 12/31/14",
                              "10 - Unrealized P/L - 12/31/15",
                              "11 - Aggregate P/L",
                              "13 - Bartering",
                              "Total State #1 Tax WH",
                              "Total State #2 Tax WH"};
  s.lines = {L::spacer()};
  // The 11 is the length of both captions and kTotalled; a box added to them has to raise it.
  for (int i = 0; i < 11; ++i) {
    L line;
    // The count shares the line of the second total. It is the table's own record count with no
    // test for void: with three returns, one of them void, it shows 3 while the sums cover two.
    if (i == 1)
      line.set(0, QStringLiteral("Total recipients recorded:"), {true}, 2)
          .set(2, QString::number(table_.recordCount()));
    if (i == 2)
      line.set(0, QStringLiteral("Hash of Taxpayer ID:"), {true}, 2).set(2, QString::number(hash_));
    // The caption spans columns 3 to 5, which leaves column 6 for the amount.
    line.set(3, captions[i], {}, 3).set(6, r::DollarText(s.totals.value(r::kTotalled[i])));
    s.lines << line;
  }
}
