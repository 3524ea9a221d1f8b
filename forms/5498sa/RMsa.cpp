// The 5498-SA control report and register listing (see RMsa.h).
#include "forms/5498sa/RMsa.h"

#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/report/ReportPage.h"
#include "taxchild/FormReports.h"

namespace rmsa_detail {

// These names are also the keys of the totals: DetailLines adds under them and SummaryLines reads
// under them. Entry i is the box numbered i + 1, so their order fixes the captions.
const char* const kBoxes[] = {"Box1", "Box2", "Box3", "Box4", "Box5"};

// The report's columns, placed in inches from the left margin.
enum Column {
  // The values are indexes into the list that Columns() returns, so a new entry must go in at the
  // same place in both.
  kMark,         // marks and name control, 0.00
  kAddress,      // the address block, 0.57
  kTIN,          // TIN and W-9 date, 3.42
  kBoxCaption,   // "Box 1" ... of a return, 4.23
  kAmount,       // amounts, ending at 5.86
  kKind,         // the kinds of account, 5.95
  // This column overlaps the TIN column, so one row cannot hold both: DetailLines puts the TIN and
  // W-9 date on rows 0 and 1 and the e-mail on row 5.
  kEmail,        // the e-mail, 3.39
  // Lies inside the address column, which runs from 0.57 to 3.40, so it only suits rows with a
  // short text there, as in SummaryLines.
  kCount,        // the number of returns and the hash, 2.16
  kNameHeading,  // the heading "Name", 0.01
  kTotalCaption  // the heading "Boxes 1 - 5" and the totals' captions, 4.22
};

fvreport::ReportColumn At(const QString& caption, qreal leftInch, qreal widthInch,
                          Qt::Alignment align = Qt::AlignLeft) {
  return StackedCaption(ReportColumnAt(caption, leftInch, widthInch, align));
}

}  // namespace rmsa_detail

TrptMsa::TrptMsa(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                 QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("5498-SA Control Report");
  SetTitle(QStringLiteral("5498-SA Control Report"));
  Report()->setHeadingFont(fvreport::reportFont(10));
}

QVector<fvreport::ReportColumn> TrptMsa::Columns() const {
  using rmsa_detail::At;
  // The order is that of the Column enum. The amounts are right-aligned, so their edge is left
  // plus width: 4.96 + 0.90 = 5.86.
  return {At({}, 0.00, 0.55),
          At(QStringLiteral("Name and Address"), 0.57, 2.83),
          At(QStringLiteral("Taxpayer ID"), 3.42, 0.78),
          At({}, 4.23, 0.60),
          At({}, 4.96, 0.90, Qt::AlignRight),
          At(QStringLiteral("Type of Account"), 5.95, 1.50),
          At({}, 3.39, 2.50),
          At({}, 2.16, 0.80),
          At(QStringLiteral("Name"), 0.01, 0.50),
          At(QStringLiteral("Boxes 1 - 5"), 4.22, 0.60)};
}

// Lays out one return as six rows: rows 0 to 4 pair an address line with a box, and row 5 holds
// the account and e-mail. Totals and hash grow here as a side effect, for SummaryLines to print.
void TrptMsa::DetailLines(fvreport::DetailContext& d) {
  using namespace rmsa_detail;
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  // A void return is still listed with its amounts, but it adds nothing to the totals or the hash.
  if (!isVoid) {
    for (const char* f : kBoxes) d.add(QLatin1String(f), ReturnAmount(table_, f));
    AddToHash(Text("TIN"));
  }
  // Masking touches the printed text only; the hash above takes the TIN column as stored.
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  const fvdb::Field& w9f = table_.fieldByName(QStringLiteral("W9Date"));
  // A date value of zero means no W-9 date, and the cell stays blank.
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  // With both correction flags set, CORR-C is the one printed.
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  const auto nonEmpty = [](const QString& prefix, const QString& v) {
    return v.trimmed().isEmpty() ? QString() : prefix + v.trimmed();
  };
  using L = fvreport::ReportLine;
  QVector<L> rows(6);
  const QString col0[] = {Text("NameControl"),
                          isVoid ? "VOID" : "",
                          corr,
                          Flag("Foreign") ? "Foreign" : "",
                          nonEmpty("DP ", Text("DeliveryPoint")),
                          ""};
  const QString kinds[] = {Flag("Box6HSA") ? "HEALTH SAVINGS (HSA)" : "",
                           Flag("Box6Archer") ? "ARCHER MSA" : "", Flag("Box6MSA") ? "MA MSA" : ""};
  for (int i = 0; i < 6; ++i) {
    rows[i].set(kMark, col0[i]);
    if (i < 5) {
      // value() gives an empty string past the end of the list, so a short address leaves blank
      // cells.
      rows[i].set(kAddress, a.value(i));
      rows[i].set(kBoxCaption, QStringLiteral("Box %1").arg(i + 1));
      rows[i].set(kAmount, ReportMoneyTextNoDollar(ReturnAmount(table_, kBoxes[i])));
    }
    // kinds has three entries, so the bound keeps the index inside the array; each kind keeps its
    // own row even when the others are off.
    if (i < 3) rows[i].set(kKind, kinds[i]);
  }
  rows[0].set(kTIN, tin);
  rows[1].set(kTIN, w9);
  rows[5].set(kAddress, nonEmpty("ACCT: ", Text("Account")));
  rows[5].set(kEmail, nonEmpty("EMAIL: ", Text("Email")));
  d.lines = rows;
}

QString TrptMsa::SortSubtitle() const {
  const QString ix = table_.indexName().toUpper();
  QString s = ControlReportSubtitle(ix, QStringLiteral("Sorted by Participant Name"));
  // The account index gets its own text only when the shared function returns none; an index
  // neither of them names ends as "Sorting Preference".
  if (s.isEmpty() && ix == QLatin1String("IX_ACCOUNT"))
    s = QStringLiteral("Sorted by Account Number");
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptMsa::SummaryLines(fvreport::SummaryContext& s) {
  using namespace rmsa_detail;
  using L = fvreport::ReportLine;
  // The totals and hash_ are complete only after DetailLines has run for the returns.
  const fvreport::Totals& t = s.totals;
  QVector<L> lines(5);
  for (int i = 0; i < 5; ++i)
    lines[i]
        .set(kTotalCaption, QStringLiteral("Box %1").arg(i + 1))
        .set(kAmount, ReportMoneyText(t.value(QString::fromLatin1(kBoxes[i]))));
  // The count and the hash share the rows of boxes 2 and 3. The count is the table's record count,
  // not a tally kept by DetailLines.
  lines[1]
      .set(kAddress, QStringLiteral("Total participants recorded:"))
      .set(kCount, QString::number(table_.recordCount()));
  lines[2]
      .set(kAddress, QStringLiteral("Hash of Taxpayer ID:"))
      .set(kCount, QString::number(hash_));
  // The assignment replaces whatever lines were there; the spacer sets the totals apart from the
  // last return.
  s.lines = {L::spacer()};
  s.lines += lines;
}

TrptMsaRegister::TrptMsaRegister(fvdb::Table& table, const TRegisterClient& client,
                                 bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("5498-SA Register Listing");
  SetTitle(QStringLiteral("5498-SA Register Listing"));
  AccountHeading = QStringLiteral("    Account Number    ");
  // The columns of the 1098-E register: lines in 8 point under 9-point headings.
  ColumnInches = {0.00, 0.46, 2.73, 3.50, 5.81, 6.16};
  DeliveryPointColumn = 5;
  Report()->setBodyFont(fvreport::reportFont(8));
}

QVector<fvreport::ReportColumn> TrptMsaRegister::Columns() const {
  QVector<fvreport::ReportColumn> c = Trpt1099Register::Columns();
  // Indexes 1 and 3 rely on the base's column order: name second, street address fourth.
  c[1].caption = QStringLiteral("          Participant's Name          ");
  c[3].caption = QStringLiteral("            Street Address            ");
  return c;
}

QString TrptMsaRegister::SortSubtitle() const {
  const QString ix = table_.indexName().toUpper();
  if (ix == "IX_DEFAULT") return QStringLiteral("Sorted by Natural Order");
  if (ix == "IX_NAME1") return QStringLiteral("Sorted by Participant Name");
  return Trpt1099Register::SortSubtitle();
}

void TrptMsaRegister::SummaryLines(fvreport::SummaryContext& s) {
  // The base writes the count line that the loop then rewords, so this call cannot move below it.
  Trpt1099Register::SummaryLines(s);
  for (fvreport::ReportLine& l : s.lines)
    if (fvreport::Cell* c = l.cell(0); c && c->text == QLatin1String("Total recipients recorded:"))
      c->text = QStringLiteral("Total participants recorded:");
}
