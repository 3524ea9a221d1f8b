// The 1099-S control report and register listing (see SReports.h).
#include "forms/1099s/SReports.h"

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/report/ReportPage.h"
#include "taxchild/FormReports.h"

namespace {
constexpr qreal kLinePitchInches = 0.20;  // a return's lines
constexpr qreal kReturnGapInches = 0.08;  // after each return
}  // namespace

namespace s_reports_detail {

QString DollarText(qint64 stored) { return ReportMoneyText(stored); }

QString NonEmpty(const QString& prefix, const QString& v) {
  return v.trimmed().isEmpty() ? QString() : prefix + v;
}

}  // namespace s_reports_detail

TrptS::TrptS(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
             QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("1099-S Control Report");
  SetTitle(QStringLiteral("1099-S Control Report"));
  SubtitlesInHeader = false;  // the order and the filer's TIN close the report
  UseInchLayout(*Report());
  Report()->setBodyLinePitch(kLinePitchInches * 72);
}

// Columns in inches from the left margin. Headed (the headings on two lines, the upper one not
// underlined): the marks, the name and address at 0.60, the TIN at 3.27, the closing date at
// 4.23, the gross proceeds from 5.09 right-aligned to 5.67 (the descriptions from 5.09), the
// buyer's part from 6.00 right-aligned to 6.79, "Box 4" at 7.06. Without heading: the box 4 mark
// at 7.15, the account number at 1.67 after its caption, the summary's count at 2.16 and its
// totals to 5.68 and 6.78.
enum SColumn {
  kMarks,
  kAddress,
  kTin,
  kClosing,
  kGross,
  kTax,
  kBox4,
  kBox4Mark,
  kAccount,
  kCount,
  kGrossTotal,
  kTaxTotal
};

QVector<fvreport::ReportColumn> TrptS::Columns() const {
  return {StackedCaption(ReportColumnAt("Name", 0, 0.58)),
          StackedCaption(ReportColumnAt("Name and Address", 0.60, 2.65)),
          StackedCaption(ReportColumnAt("Taxpayer ID", 3.27, 0.94)),
          StackedCaption(ReportColumnAt("Date of\nClosing", 4.23, 0.84)),
          StackedCaption(ReportColumnAt("Gross\nProceeds", 5.09, 0.58, Qt::AlignRight)),
          StackedCaption(ReportColumnAt("Buyer's Part\nof R/E Taxes", 6.00, 0.79, Qt::AlignRight)),
          StackedCaption(ReportColumnAt("Box 4", 7.06, 0.44)),
          ReportColumnAt("", 7.15, 0.35),
          ReportColumnAt("", 1.67, 1.58),
          ReportColumnAt("", 2.16, 1.00),
          ReportColumnAt("", 4.40, 1.28, Qt::AlignRight),
          ReportColumnAt("", 5.80, 0.98, Qt::AlignRight)};
}

void TrptS::DetailLines(fvreport::DetailContext& d) {
  using s_reports_detail::NonEmpty;
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  if (!isVoid) {
    d.add("Gross", ReturnAmount(table_, "Gross"));
    d.add("Tax", ReturnAmount(table_, "Tax"));
    AddToHash(Text("TIN"));
  }
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  const fvdb::Field& w9f = table_.fieldByName("W9Date");
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  const fvdb::Field& closing = table_.fieldByName("Closing");
  const QString date = !closing.isNull() && closing.asDateTime() != 0 && closing.asDate().isValid()
                           ? closing.asDate().toString("MM/dd/yy")
                           : QString();
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  using L = fvreport::ReportLine;
  QVector<L> rows(7);
  const QString col0[] = {Text("NameControl"), isVoid ? "VOID" : "", corr,
                          Flag("Foreign") ? "Foreign" : "", NonEmpty("DP ", Text("DeliveryPoint"))};
  for (int i = 0; i < 5; ++i) rows[i].set(kMarks, col0[i]).set(kAddress, a[i]);
  rows[5].set(kAddress, QStringLiteral("Account/Escrow # ")).set(kAccount, Text("Account"));
  rows[6].set(kAddress, NonEmpty("EMAIL: ", Text("Email")));
  rows[0].set(kTin, tin).set(kClosing, date);
  // The amounts in their money text, the dollar sign blanked.
  rows[0].set(kGross, ReportMoneyTextNoDollar(ReturnAmount(table_, "Gross")));
  rows[0].set(kTax, ReportMoneyTextNoDollar(ReturnAmount(table_, "Tax")));
  rows[0].set(kBox4Mark, Flag("Receive") ? QStringLiteral("[ X ]") : QString());
  rows[1].set(kTin, w9);
  // The description from the gross proceeds' left edge, across the columns after it.
  for (int n = 1; n <= 4; ++n) {
    rows[1 + n].set(kGross, Text(QStringLiteral("Description%1").arg(n).toLatin1().constData()), {},
                    4);
    rows[1 + n].cell(kGross)->align = Qt::AlignLeft;
  }
  d.lines = rows;
  d.lines << L::spacer(kReturnGapInches / kLinePitchInches);
}

QString TrptS::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Transferor Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

QString TrptS::ClientTINSubtitle() const {
  return Vexmo::Trim(QStringLiteral("Filer's TIN ") + FormattedTIN(client_.TINType, client_.TIN));
}

void TrptS::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  using s_reports_detail::DollarText;
  // The captions in the body font, so that they end before the count and the hash at 2.16.
  L count, hash;
  count.set(kAddress, QStringLiteral("Total transferors recorded:"))
      .set(kCount, QString::number(table_.recordCount()))
      .set(kGrossTotal, DollarText(s.totals.value("Gross")));
  hash.set(kAddress, QStringLiteral("Hash of Taxpayer ID:"))
      .set(kCount, QString::number(hash_))
      .set(kTaxTotal, DollarText(s.totals.value("Tax")));
  L order, filer;
  order.set(kAddress, SortSubtitle(), {}, 4);
  filer.set(kAddress, ClientTINSubtitle(), {}, 4);
  s.lines = {L::spacer(), count, hash, order, filer};
}

TrptSRegister::TrptSRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                             QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("1099-S Register Listing");
  SetTitle(QStringLiteral("1099-S Register Listing"));
  // Inches from the left margin: the name at 0.46, the TIN at 2.73, the street at 3.50, the
  // apartment at 5.81, the account at 6.16 with the delivery point under it.
  ColumnInches = {0, 0.46, 2.73, 3.50, 5.81, 6.16};
  DeliveryPointColumn = 5;
  Report()->setBodyFont(fvreport::reportFont(8));  // under 9-point headings
}

QVector<fvreport::ReportColumn> TrptSRegister::Columns() const {
  QVector<fvreport::ReportColumn> c = Trpt1099Register::Columns();
  c[1].caption = QStringLiteral("            Transferor's Name            ");
  c[5].caption = QStringLiteral("  Account/Escrow No.  ");
  return c;
}

QString TrptSRegister::SortSubtitle() const {
  const QString ix = table_.indexName().toUpper();
  if (ix == "IX_DEFAULT") return QStringLiteral("Sorted by Natural Order");
  if (ix == "IX_NAME1") return QStringLiteral("Sorted by Transferor Name");
  return Trpt1099Register::SortSubtitle();
}

void TrptSRegister::SummaryLines(fvreport::SummaryContext& s) {
  Trpt1099Register::SummaryLines(s);
  for (fvreport::ReportLine& l : s.lines)
    if (fvreport::Cell* c = l.cell(0); c && c->text == QLatin1String("Total recipients recorded:"))
      c->text = QStringLiteral("Total transferors recorded:");
}
