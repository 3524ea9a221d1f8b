// The 1098-C control report and register listing (see RT98C.h).
#include "forms/1098c/RT98C.h"

#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "forms/1098c/uT98CDateRange.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

namespace rt98c_detail {

QString DateText(const fvdb::Field& f) {
  if (f.isNull()) return QString();
  const QDate d = f.asDate();
  return d.isValid() && d != fvdb::dayZero() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// An amount as the field shows it, "$" included, a negative one in parentheses.
QString DollarText(qint64 stored) { return ReportMoneyText(stored); }

}  // namespace rt98c_detail

void T98CRemoveDateFilter(fvdb::Table& table) {
  if (!table.filtered() && table.filter().isEmpty()) return;
  table.setFiltered(false);
  table.setFilter(QString());
}

TrptT98C::TrptT98C(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("1098-C Control Report");
  SetTitle(QStringLiteral("1098-C Control Report"));
}

TrptT98C::~TrptT98C() { T98CRemoveDateFilter(table_); }

QVector<fvreport::ReportColumn> TrptT98C::Columns() const {
  // Two heading lines: the upper one over the first line of a return, the lower one over the
  // second.
  return {ReportColumnOf("\nName", 34),
          ReportColumnOf("\nDonor's Name and Address", 130),
          ReportColumnOf("\nTaxpayer ID", 60),
          ReportColumnOf("Cont Date\nSale Date", 56),
          ReportColumnOf("Year, Make, Model, Odometer\nVehicle Identification Number", 170),
          ReportColumnOf("Gross Proceeds\nGoods/Services", 90, Qt::AlignRight)};
}

void TrptT98C::DetailLines(fvreport::DetailContext& d) {
  using namespace rt98c_detail;
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  if (!isVoid) {
    for (const char* f : {"Box4c", "Box6b"}) d.add(QLatin1String(f), ReturnAmount(table_, f));
    AddToHash(Text("TIN"));
  }
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  const fvdb::Field& w9f = table_.fieldByName(QStringLiteral("W9Date"));
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  const auto box = [this](const char* f) {
    return Flag(f) ? QStringLiteral("[X]") : QStringLiteral("[ ]");
  };
  using L = fvreport::ReportLine;
  QVector<L> rows(7);
  const QString dp = Text("DeliveryPoint").trimmed();
  const QString col0[] = {Text("NameControl"), isVoid ? "VOID" : "", corr,
                          Flag("Foreign") ? "Foreign" : "", dp.isEmpty() ? "" : "DP " + dp};
  for (int i = 0; i < 5; ++i) rows[i].set(0, col0[i]).set(1, a.value(i));
  rows[0].set(2, tin).set(3, DateText(table_.fieldByName(QStringLiteral("Box1"))));
  rows[0].set(
      4, Text("Box2b").trimmed() + " " + Text("Box2c").trimmed() + " " + Text("Box2d").trimmed());
  rows[1].set(2, w9).set(3, DateText(table_.fieldByName(QStringLiteral("Box4b"))));
  rows[1]
      .set(4, "ODOMETER: " + Text("Box2a").trimmed())
      .set(5, DollarText(ReturnAmount(table_, "Box4c")));
  rows[2].set(4, Text("Box3")).set(5, DollarText(ReturnAmount(table_, "Box6b")));
  rows[3].set(4, Flag("Box4a") ? "** ARM'S LENGTH TRANSACTION" : "");
  rows[4].set(4, Flag("Box7") ? "** DO NOT FILE COPY A OR FURNISH COPY B" : "");
  rows[5].set(1, "5a: " + box("Box5a") + "  5b: " + box("Box5b") +
                     "  Improvements: " + Text("Box5c").trimmed());
  rows[6].set(1, "6a: " + box("Box6a") + "  6c: " + box("Box6c") +
                     "  Goods/Services: " + Text("Box6cDesc").trimmed());
  d.lines = rows;
  d.lines << L::spacer(0.3);
}

QString TrptT98C::SortSubtitle() const {
  const QString ix = table_.indexName().toUpper();
  QString s = ControlReportSubtitle(ix, QStringLiteral("Sorted by Donor Name"));
  if (s.isEmpty() && ix == QLatin1String("IX_VIN"))
    s = QStringLiteral("Sorted by Vehicle Identification Number");
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

QString TrptT98C::ClientTINSubtitle() const {
  return T98CDateRangeLine(contributionRange_, saleRange_);
}

void TrptT98C::SummaryLines(fvreport::SummaryContext& s) {
  using namespace rt98c_detail;
  using L = fvreport::ReportLine;
  L count, hash;
  count.set(1, QStringLiteral("Total donors recorded:"))
      .set(2, QString::number(table_.recordCount()))
      .set(5, DollarText(s.totals.value(QStringLiteral("Box4c"))));
  hash.set(1, QStringLiteral("Hash of Taxpayer ID:"))
      .set(2, QString::number(hash_))
      .set(5, DollarText(s.totals.value(QStringLiteral("Box6b"))));
  s.lines = {L::spacer(), count, hash};
}

TrptT98CRegister::TrptT98CRegister(fvdb::Table& table, const TRegisterClient& client,
                                   bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("1098-C Register Listing");
  SetTitle(QStringLiteral("1098-C Register Listing"));
}

QVector<fvreport::ReportColumn> TrptT98CRegister::Columns() const {
  QVector<fvreport::ReportColumn> c = Trpt1099Register::Columns();
  c[1].caption = QStringLiteral("             Donor's Name            ");
  c[3].caption = QStringLiteral("            Street Address            ");
  c[5].caption = QStringLiteral("      Vehicle ID      ");
  return c;
}

void TrptT98CRegister::DetailLines(fvreport::DetailContext& d) {
  Trpt1099Register::DetailLines(d);
  if (d.lines.isEmpty()) return;
  if (fvreport::Cell* c = d.lines[0].cell(5)) c->text = Text("Box3");
}

QString TrptT98CRegister::SortSubtitle() const {
  const QString ix = table_.indexName().toUpper();
  if (ix == "IX_DEFAULT") return QStringLiteral("Sorted by Natural Order");
  if (ix == "IX_NAME1") return QStringLiteral("Sorted by Donor Name");
  if (ix == "IX_VIN") return QStringLiteral("Sorted by Vehicle Identification Number");
  return Trpt1099Register::SortSubtitle();
}

void TrptT98CRegister::SummaryLines(fvreport::SummaryContext& s) {
  Trpt1099Register::SummaryLines(s);
  for (fvreport::ReportLine& l : s.lines)
    if (fvreport::Cell* c = l.cell(0); c && c->text == QLatin1String("Total recipients recorded:"))
      c->text = QStringLiteral("Total donors recorded:");
}
