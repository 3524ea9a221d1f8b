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
  UseInchLayout(*Report());
}

TrptT98C::~TrptT98C() { T98CRemoveDateFilter(table_); }

// Columns in inches from the left margin. Two heading lines, the lower one underlined: "Cont
// Date" over "Sale Date" at 3.68, "Year, Make, Model, Odometer" over "Vehicle Identification
// Number" at 4.43, "Gross Proceeds" over "Goods/Services" at 6.43; "Name" at 0.01, "Donor's Name
// and Address" at 0.56 and "Taxpayer ID" at 2.86 on the lower line. A return's texts: the marks
// at 0.00, the address at 0.56, the TIN at 2.86, the dates at 3.68, the vehicle at 4.43, the
// amounts ending at 7.43; its boxes 5 and 6 under the address: the labels at 0.56 and 1.11, the
// marks at 0.77 and 1.32, the third label at 1.58 and its text at 2.57. The summary's count and
// hash stand at 1.91.
enum T98CColumn {
  kHeadName,
  kHeadAddress,
  kHeadTin,
  kHeadDates,
  kHeadVehicle,
  kHeadAmounts,
  kMarks,
  kAddress,
  kTin,
  kDates,
  kVehicle,
  kAmounts,
  kFirstMark,
  kSecondLabel,
  kSecondMark,
  kThirdLabel,
  kThirdText,
  kCount
};

QVector<fvreport::ReportColumn> TrptT98C::Columns() const {
  return {StackedCaption(ReportColumnAt("\nName", 0.01, 0.53)),
          StackedCaption(ReportColumnAt("\nDonor's Name and Address", 0.56, 2.25)),
          StackedCaption(ReportColumnAt("\nTaxpayer ID", 2.86, 0.8)),
          StackedCaption(ReportColumnAt("Cont Date\nSale Date", 3.68, 0.72)),
          StackedCaption(ReportColumnAt(
              "Year, Make, Model, Odometer\nVehicle Identification Number", 4.43, 1.98)),
          StackedCaption(ReportColumnAt("Gross Proceeds\nGoods/Services", 6.43, 1.0)),
          ReportColumnAt("", 0, 0.54),
          ReportColumnAt("", 0.56, 2.28),
          ReportColumnAt("", 2.86, 0.8),
          ReportColumnAt("", 3.68, 0.73),
          ReportColumnAt("", 4.43, 2.0),
          ReportColumnEndingAt("", 7.43, 1.0),
          ReportColumnAt("", 0.77, 0.32),
          ReportColumnAt("", 1.11, 0.2),
          ReportColumnAt("", 1.32, 0.25),
          ReportColumnAt("", 1.58, 0.97),
          ReportColumnAt("", 2.57, 4.9),
          ReportColumnAt("", 1.91, 1.3)};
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
  const QString marks[] = {Text("NameControl"), isVoid ? "VOID" : "", corr,
                           Flag("Foreign") ? "Foreign" : "", dp.isEmpty() ? "" : "DP " + dp};
  for (int i = 0; i < 5; ++i) rows[i].set(kMarks, marks[i]).set(kAddress, a.value(i));
  rows[0].set(kTin, tin).set(kDates, DateText(table_.fieldByName(QStringLiteral("Box1"))));
  rows[0].set(kVehicle, Text("Box2b").trimmed() + " " + Text("Box2c").trimmed() + " " +
                            Text("Box2d").trimmed());
  rows[1].set(kTin, w9).set(kDates, DateText(table_.fieldByName(QStringLiteral("Box4b"))));
  rows[1]
      .set(kVehicle, "ODOMETER: " + Text("Box2a").trimmed())
      .set(kAmounts, DollarText(ReturnAmount(table_, "Box4c")));
  rows[2].set(kVehicle, Text("Box3")).set(kAmounts, DollarText(ReturnAmount(table_, "Box6b")));
  rows[3].set(kVehicle, Flag("Box4a") ? "** ARM'S LENGTH TRANSACTION" : "");
  rows[4].set(kVehicle, Flag("Box7") ? "** DO NOT FILE COPY A OR FURNISH COPY B" : "");
  rows[5]
      .set(kAddress, QStringLiteral("5a:"))
      .set(kFirstMark, box("Box5a"))
      .set(kSecondLabel, QStringLiteral("5b:"))
      .set(kSecondMark, box("Box5b"))
      .set(kThirdLabel, QStringLiteral("Improvements:"))
      .set(kThirdText, Text("Box5c").trimmed());
  rows[6]
      .set(kAddress, QStringLiteral("6a:"))
      .set(kFirstMark, box("Box6a"))
      .set(kSecondLabel, QStringLiteral("6c:"))
      .set(kSecondMark, box("Box6c"))
      .set(kThirdLabel, QStringLiteral("Goods/Services:"))
      .set(kThirdText, Text("Box6cDesc").trimmed());
  // Five lines (the first 0.21 inch, the others 0.18), the band of boxes 5 and 6 of two lines in
  // 0.40 inch, then a gap of 0.07 inch.
  rows[0].heightFactor = InchLines(0.21);
  rows[5].heightFactor = rows[6].heightFactor = InchLines(0.20);
  d.lines = rows;
  d.lines << SpacerInches(0.07);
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
  count.set(kAddress, QStringLiteral("Total donors recorded:"))
      .set(kCount, QString::number(table_.recordCount()))
      .set(kAmounts, DollarText(s.totals.value(QStringLiteral("Box4c"))));
  hash.set(kAddress, QStringLiteral("Hash of Taxpayer ID:"))
      .set(kCount, QString::number(hash_))
      .set(kAmounts, DollarText(s.totals.value(QStringLiteral("Box6b"))));
  s.lines = {count, hash};
}

TrptT98CRegister::TrptT98CRegister(fvdb::Table& table, const TRegisterClient& client,
                                   bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("1098-C Register Listing");
  SetTitle(QStringLiteral("1098-C Register Listing"));
  // Inches from the left margin: the name at 0.46, the TIN at 2.73, the street at 3.50, the
  // apartment at 5.81, the vehicle id at 6.16 with the delivery point under it; lines in 8 point.
  ColumnInches = {0, 0.46, 2.73, 3.50, 5.81, 6.16};
  DeliveryPointColumn = 5;
  Report()->setBodyFont(fvreport::reportFont(8));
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
