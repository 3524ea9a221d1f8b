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

QString ShortDate(const fvdb::Field& f) {
  return f.isNull() ? QString() : f.asDate().toString(QStringLiteral("MM/dd/yy"));
}

const char* const kAmounts[] = {"Interest",     "PointsPaid", "Refund",        "Insurance",
                                "Amortization", "RETax",      "CapitalReserve"};

}  // namespace rt98_detail

TrptT98::TrptT98(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                 QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("1098 Control Report");
  SetTitle(QStringLiteral("1098 Control Report"));
}

QVector<fvreport::ReportColumn> TrptT98::Columns() const {
  return {ReportColumnOf("Name", 32),
          ReportColumnOf("Name and Address", 120),
          ReportColumnOf("Taxpayer ID", 58),
          ReportColumnOf("Shares", 96),
          ReportColumnOf("From", 36),
          ReportColumnOf("To", 36),
          ReportColumnOf("Interest", 54, Qt::AlignRight),
          ReportColumnOf("Points", 54, Qt::AlignRight),
          ReportColumnOf("Refund", 54, Qt::AlignRight)};
}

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
    const auto num = [this](const char* f) {
      const fvdb::Field& x = table_.fieldByName(QLatin1String(f));
      return x.isNull() ? 0.0 : x.asFloat();
    };
    const fvdb::Field& from = table_.fieldByName(QStringLiteral("OwnedFrom"));
    const fvdb::Field& to = table_.fieldByName(QStringLiteral("OwnedTo"));
    const int days = t98::DaysOccupied(from.isNull() ? QDate() : from.asDate(),
                                       to.isNull() ? QDate() : to.asDate(), false);
    d.addReal(QStringLiteral("Shares"),
              t98::EquivalentShares(days, num("TotalShares"), num("MntPaidPct")));
    AddToHash(Text("TIN"));
  }
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  const fvdb::Field& w9f = table_.fieldByName(QStringLiteral("W9Date"));
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  const auto nonEmpty = [](const QString& prefix, const QString& v) {
    return v.trimmed().isEmpty() ? QString() : prefix + v.trimmed();
  };
  const auto amount = [this](const char* f) { return DetailAmount(ReturnAmount(table_, f)); };
  using L = fvreport::ReportLine;
  QVector<L> rows(6);
  const QString col0[] = {Text("NameControl"),
                          isVoid ? "VOID" : "",
                          corr,
                          Flag("Foreign") ? "Foreign" : "",
                          nonEmpty("DP ", Text("DeliveryPoint")),
                          ""};
  const QString col2[] = {tin,
                          w9,
                          "Apt. " + Text("Apartment").trimmed(),
                          Text("MntPaidPct") + "% Mnt",
                          "",
                          nonEmpty("EMAIL: ", Text("Email"))};
  for (int i = 0; i < 6; ++i) {
    rows[i].set(0, col0[i]).set(2, col2[i]);
    if (i < 5) rows[i].set(1, a.value(i));
    if (i >= 1 && i <= 4) rows[i].set(3, Text(QStringLiteral("Desc%1").arg(i).toLatin1()));
  }
  rows[0].set(3, Vexmo::FloatToStr(table_.fieldByName(QStringLiteral("TotalShares")).asFloat()));
  rows[0].set(4, ShortDate(table_.fieldByName(QStringLiteral("OwnedFrom"))));
  rows[0].set(5, ShortDate(table_.fieldByName(QStringLiteral("OwnedTo"))));
  rows[0].set(6, amount("Interest")).set(7, amount("PointsPaid")).set(8, amount("Refund"));
  rows[5].set(1, nonEmpty("ACCT: ", Text("Account")));
  const struct {
    int row;
    const char* label;
    const char* field;
  } charges[] = {{2, "MIP =", "Insurance"},
                 {3, "Amortization =", "Amortization"},
                 {4, "R/E Taxes =", "RETax"},
                 {5, "Capital Fund =", "CapitalReserve"}};
  for (const auto& c : charges) rows[c.row].set(7, c.label).set(8, amount(c.field));
  d.lines = rows;
  d.lines << L::spacer(0.5);
}

QString TrptT98::SortSubtitle() const {
  const QString ix = table_.indexName().toUpper();
  QString s = ControlReportSubtitle(ix, QStringLiteral("Sorted by Payer Name"));
  if (s.isEmpty() && ix == QLatin1String("IX_ACCOUNT"))
    s = QStringLiteral("Sorted by Account Number");
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptT98::SummaryLines(fvreport::SummaryContext& s) {
  using namespace rt98_detail;
  using L = fvreport::ReportLine;
  const fvreport::Totals& t = s.totals;
  L count, hash;
  count.set(1, QStringLiteral("Total payers recorded:"))
      .set(2, QString::number(table_.recordCount()))
      .set(3, Vexmo::FloatToStr(Vexmo::RoundToDigits(2, t.real(QStringLiteral("Shares")))))
      .set(6, TotalAmount(t.value(QStringLiteral("Interest"))))
      .set(8, TotalAmount(t.value(QStringLiteral("Refund"))));
  hash.set(1, QStringLiteral("Hash of Taxpayer ID:"))
      .set(2, QString::number(hash_))
      .set(7, TotalAmount(t.value(QStringLiteral("PointsPaid"))));
  s.lines = {L::spacer(), count, hash};
  const struct {
    const char* label;
    const char* field;
  } rest[] = {{"Total MIP:", "Insurance"},
              {"Total Amortization:", "Amortization"},
              {"Total R/E Taxes:", "RETax"},
              {"Total Capital Fund:", "CapitalReserve"}};
  for (const auto& r : rest)
    s.lines << L().set(1, QString::fromLatin1(r.label))
                   .set(2, TotalAmount(t.value(QString::fromLatin1(r.field))));
}

TrptT98Register::TrptT98Register(fvdb::Table& table, const TRegisterClient& client,
                                 bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  AccountHeading = QStringLiteral("    Account Number    ");
  Caption = QStringLiteral("1098 Register Listing");
  SetTitle(QStringLiteral("1098 Register Listing"));
}

QVector<fvreport::ReportColumn> TrptT98Register::Columns() const {
  QVector<fvreport::ReportColumn> c = Trpt1099Register::Columns();
  c[1].caption = QStringLiteral("             Payer's Name            ");
  c[3].caption = QStringLiteral("            Street Address            ");
  return c;
}

QString TrptT98Register::SortSubtitle() const {
  const QString ix = table_.indexName().toUpper();
  if (ix == "IX_DEFAULT") return QStringLiteral("Sorted by Natural Order");
  if (ix == "IX_NAME1") return QStringLiteral("Sorted by Payer Name");
  return Trpt1099Register::SortSubtitle();
}

void TrptT98Register::SummaryLines(fvreport::SummaryContext& s) {
  Trpt1099Register::SummaryLines(s);
  for (fvreport::ReportLine& l : s.lines)
    if (fvreport::Cell* c = l.cell(0); c && c->text == QLatin1String("Total recipients recorded:"))
      c->text = QStringLiteral("Total payers recorded:");
}
