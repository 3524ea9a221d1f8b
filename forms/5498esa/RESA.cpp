// The 5498-ESA control report (see RESA.h).
#include "forms/5498esa/RESA.h"

#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

// TINs print in full unless SetTruncateTINs is called before the detail lines are made.
TrptESA::TrptESA(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                 QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("5498-ESA Control Report");
  SetTitle(QStringLiteral("5498-ESA Control Report"));
}

// The order here is a contract: DetailLines fills columns 0 to 4 by index and SummaryLines also
// uses 5 and 6. Inserting a column in the middle would shift values under the wrong headings.
QVector<fvreport::ReportColumn> TrptESA::Columns() const {
  // Name control, the address block from 0.59 inch, the TIN from 3.48 and the two amounts
  // ending at 5.47 and 7.26 inches; the headings of the amounts at 4.30 and 6.12.
  auto at = [](fvreport::ReportColumn c, qreal inches) {
    // Positions are given in inches and stored in points, as the widths are: 4.30 * 72 = 309.6,
    // and a width of 84 ends at 393.6, or 5.47 inches.
    c.left = inches * 72;
    c.captionAlign = Qt::AlignLeft;
    return c;
  };
  return {at(ReportColumnOf("Name", 42), 0), at(ReportColumnOf("Name and Address", 206), 0.59),
          at(ReportColumnOf("Taxpayer ID", 59), 3.48),
          at(ReportColumnOf("Coverdell ESA Contributions", 84, Qt::AlignRight), 4.30),
          at(ReportColumnOf("Rollover Contributions", 82, Qt::AlignRight), 6.12),
          // The summary's number of returns and TIN hash, and its box 2 total ending at 7.25
          // (no headings).
          at(ReportColumnOf("", 84), 2.27),
          at(ReportColumnOf("", (7.25 - 6.12) * 72, Qt::AlignRight), 6.12)};
}

void TrptESA::DetailLines(fvreport::DetailContext& d) {
  // The indexes 0 to 4 are read below without a check, so this list must hold at least five
  // entries.
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  // A void return is still listed with its amounts, but adds nothing to the totals or the hash.
  // The hash takes the stored TIN, so truncation does not change it.
  if (!isVoid) {
    d.add("Box1", ReturnAmount(table_, "Box1"));
    d.add("Box2", ReturnAmount(table_, "Box2"));
    AddToHash(Text("TIN"));
  }
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  // A zero date means that no W-9 date is recorded, and the cell stays empty.
  const fvdb::Field& w9f = table_.fieldByName("W9Date");
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  // CORR-C wins when both correction flags are set.
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  const QString dp = Text("DeliveryPoint").trimmed();
  const QString email = Text("Email").trimmed();
  const QString account = Text("Account").trimmed();
  using L = fvreport::ReportLine;
  // Marks run down column 0 beside the address in column 1, so a return takes six lines even when
  // some cells are empty.
  L r1, r2, r3, r4, r5, r6;
  r1.set(0, Text("NameControl")).set(1, a[0]).set(2, tin);
  r1.set(3, ReportMoneyTextNoDollar(ReturnAmount(table_, "Box1")))
      .set(4, ReportMoneyTextNoDollar(ReturnAmount(table_, "Box2")));
  r2.set(0, isVoid ? "VOID" : "").set(1, a[1]).set(2, w9);
  r3.set(0, corr).set(1, a[2]);
  r4.set(0, Flag("Foreign") ? "Foreign" : "").set(1, a[3]);
  r5.set(0, dp.isEmpty() ? "" : "DP " + dp).set(1, a[4]);
  r5.set(2, email.isEmpty() ? "" : "EMAIL: " + email, {}, 3);
  r6.set(1, account.isEmpty() ? "" : "ACCT: " + account);
  d.lines = {r1, r2, r3, r4, r5, r6};
}

QString TrptESA::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Beneficiary Name"));
  // An index for which no subtitle is found gets this general text instead.
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptESA::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  L count, hash;
  // The count is the table's record count, void returns included, while the totals beside it leave
  // them out.
  count.set(0, QStringLiteral("Total beneficiaries recorded:"), {true}, 2)
      .set(5, QString::number(table_.recordCount()));
  // The keys must match those given to add() in DetailLines. The box 2 total goes to column 6, not
  // to the detail column 4.
  count.set(3, ReportMoneyText(s.totals.value("Box1")))
      .set(6, ReportMoneyText(s.totals.value("Box2")));
  hash.set(0, QStringLiteral("Hash of Taxpayer ID:"), {true}, 2).set(5, QString::number(hash_));
  s.lines = {L::spacer(), count, hash};
}
