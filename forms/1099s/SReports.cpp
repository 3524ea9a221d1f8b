// The 1099-S control report and register listing (see SReports.h).
#include "forms/1099s/SReports.h"

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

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
}

QVector<fvreport::ReportColumn> TrptS::Columns() const {
  // The headings stand on two lines, the upper one not underlined.
  return {StackedCaption(ReportColumnOf("Name", 34)),
          StackedCaption(ReportColumnOf("Name and Address", 140)),
          StackedCaption(ReportColumnOf("Taxpayer ID", 62)),
          StackedCaption(ReportColumnOf("Date of\nClosing", 52)),
          StackedCaption(ReportColumnOf("Gross\nProceeds", 64, Qt::AlignRight)),
          StackedCaption(ReportColumnOf("Buyer's Part\nof R/E Taxes", 64, Qt::AlignRight)),
          StackedCaption(ReportColumnOf("Box 4", 30))};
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
  for (int i = 0; i < 5; ++i) rows[i].set(0, col0[i]).set(1, a[i]);
  rows[5].set(1, "Account/Escrow # " + Text("Account"));
  rows[6].set(1, NonEmpty("EMAIL: ", Text("Email")));
  rows[0].set(2, tin).set(3, date);
  // The amounts in their money text, the dollar sign blanked.
  rows[0].set(4, ReportMoneyTextNoDollar(ReturnAmount(table_, "Gross")));
  rows[0].set(5, ReportMoneyTextNoDollar(ReturnAmount(table_, "Tax")));
  rows[0].set(6, Flag("Receive") ? QStringLiteral("[ X ]") : QString());
  rows[1].set(2, w9);
  for (int n = 1; n <= 4; ++n)
    rows[1 + n].set(4, Text(QStringLiteral("Description%1").arg(n).toLatin1().constData()), {}, 3);
  d.lines = rows;
  d.lines << L::spacer(0.4);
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
  L count, hash;
  count.set(1, QStringLiteral("Total transferors recorded:"), {true})
      .set(2, QString::number(table_.recordCount()))
      .set(4, DollarText(s.totals.value("Gross")));
  hash.set(1, QStringLiteral("Hash of Taxpayer ID:"), {true})
      .set(2, QString::number(hash_))
      .set(5, DollarText(s.totals.value("Tax")));
  L order, filer;
  order.set(1, SortSubtitle());
  filer.set(1, ClientTINSubtitle());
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
