// The 1099-Q control report (see RQ.h).
#include "forms/1099q/RQ.h"

#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

// Lays out one block of six lines and a closing rule for a return, and a summary for the end of
// the report. Columns fixes nine cell positions, and DetailLines and SummaryLines fill cells by
// those index numbers. DetailLines also feeds the running totals and the TIN hash, so SummaryLines
// has its figures only after the returns have gone through DetailLines. The totals travel under
// the keys Box1, Box2, Box3 and FMV, which both methods must spell alike.
TrptQ::TrptQ(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
             QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("1099-Q Control Report");
  SetTitle(QStringLiteral("1099-Q Control Report"));
  UseInchLayout(*Report());
}

// The order of this list is a contract: index 0 is the first entry and 8 the last, and a column
// inserted in the middle shifts the cells that the other two methods set by number.
QVector<fvreport::ReportColumn> TrptQ::Columns() const {
  // Inches from the left margin: the marks, the name and address at 0.57, the TIN at 3.06, the
  // four amounts right-aligned to 4.65, 5.45, 6.24 and 6.97 under their headings at 4.11, 4.91,
  // 5.70 and 6.51, the check-box marks right-aligned to 7.48; last, the summary's count and hash
  // at 2.08.
  auto amount = [](const char* caption, qreal left, qreal right) {
    // Turns a right edge into a width: Box 1 from 4.11 to 4.65 becomes 0.54 wide.
    return ReportColumnAt(QString::fromLatin1(caption), left, right - left, Qt::AlignRight,
                          Qt::AlignLeft);
  };
  return {ReportColumnAt("Name", 0, 0.55),
          ReportColumnAt("Name and Address", 0.57, 2.47),
          ReportColumnAt("Taxpayer ID", 3.06, 1.00),
          amount("Box 1", 4.11, 4.65),
          amount("Box 2", 4.91, 5.45),
          amount("Box 3", 5.70, 6.24),
          amount("FMV", 6.51, 6.97),
          ReportColumnAt(QString(), 7.10, 0.38, Qt::AlignRight),
          ReportColumnAt(QString(), 2.08, 0.90)};
}

void TrptQ::DetailLines(fvreport::DetailContext& d) {
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  // A void return still prints its amounts below; it is only kept out of the totals and the hash
  // here.
  if (!isVoid) {
    for (const char* box : {"Box1", "Box2", "Box3", "FMV"}) d.add(box, ReturnAmount(table_, box));
    AddToHash(Text("TIN"));
  }
  // Masking touches the printed text only. The hash above takes the stored TIN, so it comes out
  // the same with truncation on or off.
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  const fvdb::Field& w9f = table_.fieldByName("W9Date");
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  // One correction mark at most: with both flags set, CORR-C wins.
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  const QString code = Text("DistCode").trimmed();
  const QString dp = Text("DeliveryPoint").trimmed();
  const QString account = Text("Account").trimmed();
  const QString email = Text("Email").trimmed();
  const qint64 fmv = ReturnAmount(table_, "FMV");
  const QString left[] = {Text("NameControl"), isVoid ? QStringLiteral("VOID") : QString(), corr,
                          Flag("Foreign") ? QStringLiteral("Foreign") : QString(),
                          dp.isEmpty() ? QString() : "DP " + dp};
  const QString notes[] = {tin, w9, code.isEmpty() ? QString() : "DIST CODE " + code};
  const std::pair<const char*, const char*> marks[] = {
      {"Box4", "TT"}, {"Box5P", "PP"}, {"Box5S", "SP"}, {"Box5C", "CE"}, {"Box6", "DB"}};
  using L = fvreport::ReportLine;
  const fvreport::CellStyle markStyle{false, false, false, false, 8};  // the marks in 8 points
  QVector<L> lines(6);
  // The five left notes, the five marks and the first five address lines run in parallel, one per
  // line. There are only three notes, hence the test on i, and a.value(i) gives an empty string
  // when the address is shorter.
  for (int i = 0; i < 5; ++i) {
    lines[i].set(0, left[i]).set(1, a.value(i));
    lines[i].set(7, Flag(marks[i].first) ? marks[i].second : "", markStyle);
    if (i < 3) lines[i].set(2, notes[i]);
  }
  lines[0]
      .set(3, ReportMoneyTextNoDollar(ReturnAmount(table_, "Box1")))
      .set(5, ReportMoneyTextNoDollar(ReturnAmount(table_, "Box3")));
  // Box 2 and FMV sit one line below Box 1 and Box 3, so neighbouring amount columns never share a
  // line. SummaryLines staggers its totals the same way.
  lines[1]
      .set(4, ReportMoneyTextNoDollar(ReturnAmount(table_, "Box2")))
      .set(6, fmv == 0 ? QString() : ReportMoneyTextNoDollar(fmv));
  lines[5]
      .set(1, account.isEmpty() ? QString() : "ACCT: " + account)
      .set(2, email.isEmpty() ? QString() : "EMAIL: " + email, {}, 3);
  d.lines = {lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], SilverRuleInches(0.12)};
}

QString TrptQ::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Participant Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptQ::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  L first, second;
  // The count is the table's record count, not a tally kept by DetailLines, so the void test there
  // does not lower it.
  first.set(1, QStringLiteral("Total recipients recorded:"))
      .set(8, QString::number(table_.recordCount()))
      .set(3, ReportMoneyText(s.totals.value("Box1")))
      .set(5, ReportMoneyText(s.totals.value("Box3")));
  const qint64 fmv = s.totals.value("FMV");
  second.set(1, QStringLiteral("Hash of Taxpayer ID:"))
      .set(8, QString::number(hash_))
      .set(4, ReportMoneyText(s.totals.value("Box2")))
      .set(6, fmv == 0 ? QString() : ReportMoneyText(fmv));
  s.lines = {L::spacer(), first, second};
  // These two-letter codes must match the marks array in DetailLines.
  for (const char* legend :
       {"TT = Trustee-to-Trustee Transfer", "PP = Gross Distribution was from a Private Program",
        "SP = Gross Distribution was from a State Program",
        "CE = Gross Distribution is a Coverdell ESA distribution",
        "DB = Recipient is not the Designated Beneficiary"}) {
    L l;
    l.set(1, QString::fromLatin1(legend), {}, 3);
    s.lines << l;
  }
}
