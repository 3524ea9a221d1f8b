// The 1099-MISC control report and register listing (see Rmisc.h).
#include "forms/1099misc/Rmisc.h"

#include "core/vexmo/Lines.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

namespace {

// These names are both table fields and keys of the report totals. SummaryLines pairs them by
// index with its left captions, so entry 3, Federal, prints beside "Box 4". Changing the order
// here without changing the captions would put totals under the wrong box.
const char* const kBoxesLeft[] = {"Rents",   "Royalties", "Other", "Federal",
                                  "Fishing", "Medical",   "Box15a"};
// The same pairing for the right half of the summary: entry 2, CropInsurance, belongs to "Box 10".
// The list holds six names because the seventh right-hand line is computed from the two state
// taxes.
const char* const kBoxesRight[] = {"Nonemployee",           "Substitute",   "CropInsurance",
                                   "ExcessGoldenParachute", "AttorneyFees", "Box15b"};
// DetailLines adds exactly these fields to the totals. A box named in either list above has to
// appear here too, or nothing is ever accumulated for it. The four state fields are here because
// SummaryLines adds them in pairs.
const char* const kAllBoxes[] = {
    "Rents",           "Royalties",      "Other",      "Federal",       "Fishing",
    "Medical",         "Nonemployee",    "Substitute", "CropInsurance", "ExcessGoldenParachute",
    "AttorneyFees",    "Box15a",         "Box15b",     "State1Income",  "State2Income",
    "State1IncomeTax", "State2IncomeTax"};

QString AmountText(qint64 stored) { return fvreport::formatMoney(stored); }
// The sign is taken off before formatting and shown as parentheses around the dollar sign. A
// stored -125000 is formatted as 125000 and comes out in the form ($...).
QString DollarText(qint64 stored) {
  const QString m = fvreport::formatMoney(stored < 0 ? -stored : stored);
  return stored < 0 ? "($" + m + ")" : "$" + m;
}

}  // namespace

// --- control report ------------------------------------------------------------------------

TrptMISC::TrptMISC(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("1099-MISC Control Report");
  SetTitle(QStringLiteral("1099-MISC Control Report"));
}

// Reads what DetailLines has added through d.add, so void returns have no part in it.
qint64 TrptMISC::Total(const QString& field) const { return Report()->totals().value(field); }

// The positions of this list are the indexes 0 to 6 that DetailLines and SummaryLines pass to
// set(). Inserting or moving a column means renumbering both. In the detail rows, 3 and 5 hold box
// labels and 4 and 6 the amounts.
QVector<fvreport::ReportColumn> TrptMISC::Columns() const {
  return {ReportColumnOf("Name", 34),
          ReportColumnOf("Name and Address", 150),
          ReportColumnOf("Taxpayer ID", 64),
          ReportColumnOf("Boxes 1-10, 13-15, State Income and Withholding", 58),
          ReportColumnOf("", 62, Qt::AlignRight),
          ReportColumnOf("", 62),
          ReportColumnOf("", 62, Qt::AlignRight)};
}

void TrptMISC::DetailLines(fvreport::DetailContext& d) {
  // The rows below read a[0] to a[4] without testing the size, so at least five entries are needed
  // even for a short address.
  const QStringList a = ControlReportAddressLines(table_, false);
  const bool isVoid = Flag("Void");
  // A void return still gets its full block of rows, marked VOID, but adds nothing to the totals
  // or the TIN hash.
  if (!isVoid) {
    for (const char* f : kAllBoxes) d.add(QLatin1String(f), ReturnAmount(table_, f));
    AddToHash(Text("TIN"));
  }
  auto amt = [&](const char* f) { return AmountText(ReturnAmount(table_, f)); };
  // Truncation changes only the printed TIN. The hash above takes the stored TIN, so it is the
  // same with masking on or off.
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  // The first test wins: a return with both correction flags set shows CORR-C.
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  // A stored value of zero means that no date was entered. It becomes an invalid QDate, which the
  // isValid() test in the second row turns into an empty cell.
  const QDate w9 = table_.fieldByName("W9Date").asDateTime() != 0
                       ? table_.fieldByName("W9Date").asDate()
                       : QDate();
  // Keeps a prefix such as "CFSP: " from standing alone when the value is empty or only blanks. A
  // value that does print is not trimmed.
  auto nonEmpty = [](const QString& prefix, const QString& v) {
    return v.trimmed().isEmpty() ? QString() : prefix + v;
  };
  using L = fvreport::ReportLine;
  auto row = [&](const QString& c0, const QString& c1, const QString& c2, const QString& l1,
                 const QString& v1, const QString& l2, const QString& v2) {
    L line;
    line.set(0, c0).set(1, c1).set(2, c2).set(3, l1).set(4, v1).set(5, l2).set(6, v2);
    return line;
  };
  // The payer's number is set in brackets, so 123 gives "[ 123 ]". Both halves test the trimmed
  // number, so a blank one leaves no stray bracket. Without a state the labels vanish, but the two
  // amounts are still passed to the row.
  auto stateRow = [&](const char* number, const char* state, const char* income, const char* tax) {
    const QString s = Text(state).trimmed();
    return row(QString(),
               nonEmpty("[ ", Text(number)) + (Text(number).trimmed().isEmpty() ? "" : " ]"),
               QString(), s.isEmpty() ? QString() : s + " Income", amt(income),
               s.isEmpty() ? QString() : s + " Tax", amt(tax));
  };
  // Nine rows and a half-height spacer make up each return. The third row has no amount on its
  // right side: box 9 is a mark, so its text takes the place of the label.
  d.lines = {
      row(Text("NameControl"), a[0], tin, "Box 1", amt("Rents"), "Box 7", amt("Nonemployee")),
      row(isVoid ? "VOID" : "", a[1], w9.isValid() ? "W-9 " + w9.toString("MM/dd/yy") : "", "Box 2",
          amt("Royalties"), "Box 8", amt("Substitute")),
      row(corr, a[2], Flag("SecondTINNotice") ? "2nd Notice" : "", "Box 3", amt("Other"),
          Flag("DirectSalesIndicator") ? "DIRECT SALES INDICATOR" : "", ""),
      row(Flag("Foreign") ? "Foreign" : "", a[3], nonEmpty("CFSP: ", Text("CFSP")), "Box 4",
          amt("Federal"), "Box 10", amt("CropInsurance")),
      row(nonEmpty("DP ", Text("DeliveryPoint")), a[4], "", "Box 5", amt("Fishing"), "Box 13",
          amt("ExcessGoldenParachute")),
      row(Flag("FATCA") ? "FATCA" : "", nonEmpty("ACCT: ", Text("Account")), "", "Box 6",
          amt("Medical"), "Box 14", amt("AttorneyFees")),
      row("", nonEmpty("EMAIL: ", Text("Email")), "", "Box 15a", amt("Box15a"), "Box 15b",
          amt("Box15b")),
      stateRow("PayerState1Number", "State1", "State1Income", "State1IncomeTax"),
      stateRow("PayerState2Number", "State2", "State2Income", "State2IncomeTax"),
      L::spacer(0.5),
  };
}

QString TrptMISC::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Recipient Name"));
  // An empty answer from the subtitle helper is replaced, so the heading line is never blank.
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptMISC::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  const fvreport::Totals& t = s.totals;
  L count;
  // This counts the records of the table, unlike the totals, which DetailLines builds from
  // non-void returns only.
  count.set(0, QStringLiteral("Total recipients recorded:"), {true}, 2)
      .set(2, QString::number(table_.recordCount()));
  L hash;
  hash.set(0, QStringLiteral("Hash of Taxpayer ID:"), {true}, 2).set(2, QString::number(hash_));
  s.lines = {L::spacer(), count, hash, L::spacer()};
  const QStringList leftCaptions = {"Box 1", "Box 2", "Box 3",   "Box 4",
                                    "Box 5", "Box 6", "Box 15a", "ST Income"};
  const QStringList rightCaptions = {"Box 7",  "Box 8",   "Box 10", "Box 13",
                                     "Box 14", "Box 15b", "ST Tax"};
  // The left side has eight lines and the right side seven, so the last pass fills only the left.
  // Index 7 on the left and index 6 on the right lie past the name arrays and are the sums of both
  // states: incomes of 100 and 50 show as 150 on the "ST Income" line.
  for (int i = 0; i < leftCaptions.size(); ++i) {
    L line;
    const qint64 left =
        i < 7 ? t.value(kBoxesLeft[i]) : t.value("State1Income") + t.value("State2Income");
    // Column 2 carries the TIN in the detail rows and is not defined as right-aligned, so the
    // amount asks for its alignment cell by cell.
    line.set(1, leftCaptions[i]).setAligned(2, DollarText(left), Qt::AlignRight);
    if (i < rightCaptions.size()) {
      const qint64 right =
          i < 6 ? t.value(kBoxesRight[i]) : t.value("State1IncomeTax") + t.value("State2IncomeTax");
      line.set(3, rightCaptions[i]).setAligned(4, DollarText(right), Qt::AlignRight);
    }
    s.lines << line;
  }
}

// --- register listing ----------------------------------------------------------------------

TrptMiscRegister::TrptMiscRegister(fvdb::Table& table, const TRegisterClient& client,
                                   bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  AccountHeading = QStringLiteral("    Account Number    ");
  Caption = QStringLiteral("1099-MISC Register Listing");
  SetTitle(QStringLiteral("1099-MISC Register Listing"));
}

QString TrptMiscRegister::SortSubtitle() const {
  // The index name is compared in upper case, so its spelling in the table does not matter. Every
  // other index gets its subtitle from the base class.
  if (table_.indexName().toUpper() == "IX_DEFAULT")
    return QStringLiteral("Sorted by Natural Order");
  return Trpt1099Register::SortSubtitle();
}

QString TrptMiscRegister::SecondTINNoticeText() const {
  return Flag("SecondTINNotice") ? QStringLiteral("2nd Notice") : QString();
}
