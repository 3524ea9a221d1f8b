// The 5498 control report and register listing (see R5498.h).
#include "forms/5498/R5498.h"

#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/report/ReportPage.h"
#include "taxchild/FormReports.h"

namespace r5498_detail {

// The boxes of the control report in the order of its totals.
const char* const kBoxes[] = {
    "IRA",   "Rollover", "RothIRAConversion", "Rechar", "FairMarket", "LifeInsurance",
    "SEP",   "SIMPLE",   "RothIRA",           "Box12b", "Box13a",     "Box14a",
    "Box15a"};

// The report's columns, placed in inches from the left margin.
enum Column {
  // The values count from 0 and serve as indexes into the list that Trpt5498::Columns returns. The
  // two must keep the same order: a new entry needs its column at the same place in that list.
  kMark,          // marks and name control, 0.00
  kAddress,       // the address block, 0.60
  kTIN,           // TIN, W-9 date, CFSP, 3.09
  kLeftCaption,   // "Box 1" ..., 3.91
  kLeftAmount,    // left-group amounts, ending at 5.56
  kRightCaption,  // "Box 2" ..., 5.73
  kRightAmount,   // right-group amounts, ending at 7.41
  // Separate from kRightAmount because the totals end 0.02 inch further left; only SummaryLines
  // fills it.
  kRightTotal,    // right-group totals, ending at 7.39
  // Lies over the right end of the address column, from 2.21 to 3.05 inches, so a row that sets it
  // must keep its address text short. Detail rows do not use it.
  kCount,         // the number of returns and the hash, 2.21
  // Exists for its heading alone; neither the detail rows nor the summary rows put a value in it.
  kNameHeading    // the heading "Name", 0.01
};

fvreport::ReportColumn At(const QString& caption, qreal leftInch, qreal widthInch,
                          Qt::Alignment align = Qt::AlignLeft) {
  return StackedCaption(ReportColumnAt(caption, leftInch, widthInch, align));
}

}  // namespace r5498_detail

// Builds the text shown for box 7 in the control report. The tests run in order and a later kind
// replaces an earlier one, so SEP and SIMPLE together give "[SIMPLE IRA]".
QString KindOfIra5498(bool ira, bool sep, bool simple, bool roth) {
  QString kind;
  if (ira) kind = QStringLiteral("[TRADITIONAL");
  if (sep) kind = QStringLiteral("[SEP");
  if (simple) kind = QStringLiteral("[SIMPLE");
  if (roth) kind = QStringLiteral("[ROTH");
  // The closing " IRA]" is added only if a kind was found, so a return with no mark gives an empty
  // text and not a stray bracket.
  return kind.isEmpty() ? kind : kind + QStringLiteral(" IRA]");
}

Trpt5498::Trpt5498(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  // The captions are set after the base class is built, since they are members it owns.
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("5498 Control Report");
  SetTitle(QStringLiteral("5498 Control Report"));
  Report()->setHeadingFont(fvreport::reportFont(10));
}

QVector<fvreport::ReportColumn> Trpt5498::Columns() const {
  using r5498_detail::At;
  // The order follows the Column enum entry by entry, and left plus width gives the edges noted
  // there: 4.61 + 0.95 = 5.56 for the left amounts. Columns with an empty caption still have to be
  // listed, or later indexes would shift.
  return {At({}, 0.00, 0.58),
          At(QStringLiteral("Name and Address"), 0.60, 2.45),
          At(QStringLiteral("Taxpayer ID"), 3.09, 0.80),
          At(QStringLiteral("Boxes 1 - 10, 12 - 15"), 3.91, 0.66),
          At({}, 4.61, 0.95, Qt::AlignRight),
          At({}, 5.73, 0.66),
          At({}, 6.46, 0.95, Qt::AlignRight),
          At({}, 6.44, 0.95, Qt::AlignRight),
          At({}, 2.21, 0.84),
          At(QStringLiteral("Name"), 0.01, 0.50)};
}

// Prints one return as a block of rows, with the address on the left and the boxes in two groups
// on the right. It also feeds the totals and the hash that SummaryLines prints at the end.
void Trpt5498::DetailLines(fvreport::DetailContext& d) {
  using namespace r5498_detail;
  // The rows below read entries 0 to 4, so this list must hold at least five lines even for a
  // short address.
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  auto money = [this](const char* f) { return ReportMoneyTextNoDollar(ReturnAmount(table_, f)); };
  // A voided return is still listed, with VOID beside it and its amounts, but adds nothing to the
  // totals or the hash.
  if (!isVoid) {
    // The field name is the key of the total; SummaryLines looks it up by the same name.
    for (const char* f : kBoxes) d.add(f, ReturnAmount(table_, f));
    // The hash takes the number as stored, so hiding digits on the printed report does not change
    // it.
    AddToHash(Text("TIN"));
  }
  // With truncation on, the number is masked; otherwise it is formatted by its type.
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  // A date value of 0 means the field is not set, and the text is then left empty instead of
  // showing a meaningless day. Box 12a is treated the same way below.
  const fvdb::Field& w9f = table_.fieldByName("W9Date");
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  const fvdb::Field& rmd = table_.fieldByName("Box12a");
  const QString rmdDate = rmd.asDateTime() != 0 ? rmd.asDate().toString("MM/dd/yyyy") : "";
  // CorrectedC is tested first, so a return with both marks shows CORR-C.
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  const QString dp = Text("DeliveryPoint").trimmed();
  const QString cfsp = Text("CFSP").trimmed();
  const QString year = Text("Box13b").trimmed();
  using L = fvreport::ReportLine;
  L r1, r2, r3, r4, r5, r6, r7, r14, rRmd, r15;
  r1.set(kMark, Text("NameControl")).set(kAddress, a[0]).set(kTIN, tin);
  r1.set(kLeftCaption, "Box 1").set(kLeftAmount, money("IRA"));
  r1.set(kRightCaption, "Box 2").set(kRightAmount, money("Rollover"));
  r2.set(kMark, isVoid ? "VOID" : "").set(kAddress, a[1]).set(kTIN, w9);
  r2.set(kLeftCaption, "Box 3").set(kLeftAmount, money("RothIRAConversion"));
  r2.set(kRightCaption, "Box 4").set(kRightAmount, money("Rechar"));
  r3.set(kMark, corr).set(kAddress, a[2]);
  r3.set(kLeftCaption, "Box 5").set(kLeftAmount, money("FairMarket"));
  r3.set(kRightCaption, "Box 6").set(kRightAmount, money("LifeInsurance"));
  r4.set(kMark, Flag("Foreign") ? "Foreign" : "").set(kAddress, a[3]);
  // Box 7 has no amount, so this row carries the kind of IRA in place of a caption and sets no
  // left amount.
  r4.set(kLeftCaption,
         KindOfIra5498(Flag("IRAInd"), Flag("SEPInd"), Flag("SIMPLEInd"), Flag("RothIRAInd")), {},
         2);
  r4.set(kRightCaption, "Box 8").set(kRightAmount, money("SEP"));
  r5.set(kMark, dp.isEmpty() ? "" : "DP " + dp).set(kAddress, a[4]);
  r5.set(kLeftCaption, "Box 9").set(kLeftAmount, money("SIMPLE"));
  r5.set(kRightCaption, "Box 10").set(kRightAmount, money("RothIRA"));
  const QString account = Text("Account").trimmed();
  r6.set(kAddress, account.isEmpty() ? "" : "ACCT: " + account)
      .set(kTIN, cfsp.isEmpty() ? "" : "CFSP: " + cfsp);
  // Box 12a is a date, so it goes into the amount column as text and takes no part in the totals.
  r6.set(kLeftCaption, "Box 12a").set(kLeftAmount, rmdDate);
  r6.set(kRightCaption, "Box 12b").set(kRightAmount, money("Box12b"));
  const QString email = Text("Email").trimmed();
  r7.set(kAddress, email.isEmpty() ? "" : "EMAIL: " + email);
  r7.set(kLeftCaption, "Box 13a").set(kLeftAmount, money("Box13a"));
  // The year and code of the postponed contribution share this half row: a year of 2015 shows as
  // "YEAR: 2015" in the caption's place, with the code in the amount's place.
  r7.set(kRightCaption, year.isEmpty() ? "" : "YEAR: " + year).set(kRightAmount, Text("Box13c"));
  // The band of boxes 14 and 15 is two lines high, the RMD text half a line down in it.
  r14.set(kLeftCaption, "Box 14a").set(kLeftAmount, money("Box14a"));
  r14.set(kRightCaption, "Box 14b").set(kRightAmount, Text("Box14b"));
  // Half a line here and half for the RMD row put box 15a one full line below box 14a, with the
  // RMD text between them.
  r14.heightFactor = 0.5;
  rRmd.set(kAddress, Flag("RMDInd") ? "*** RMD FOR 2016 ***" : "");
  rRmd.heightFactor = 0.5;
  r15.set(kLeftCaption, "Box 15a").set(kLeftAmount, money("Box15a"));
  r15.set(kRightCaption, "Box 15b").set(kRightAmount, Text("Box15b"));
  // Converts a gap of 0.08 inch into lines: 0.08 * 72 is 5.76 points, so with a line height of 12
  // points it would be 0.48 of a line. The gap keeps its size when the body font changes.
  const qreal spacer = 0.08 * 72 / fvreport::TextMeasure::lineHeight(Report()->bodyFont());
  // The order of this list is the order on paper; the RMD row has to stay between boxes 14 and 15
  // for the half-line heights to work.
  d.lines = {r1, r2, r3, r4, r5, r6, r7, r14, rRmd, r15, L::spacer(spacer)};
}

// Names the sort order from the table's current index and falls back to a general text when that
// index has no subtitle of its own.
QString Trpt5498::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Participant Name"));
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void Trpt5498::SummaryLines(fvreport::SummaryContext& s) {
  using namespace r5498_detail;
  using L = fvreport::ReportLine;
  // A total is found by field name. A name that DetailLines never added, as when the returns are
  // all void, gives the default value and not an error.
  auto total = [&s](const char* f) {
    return ReportMoneyText(s.totals.value(QString::fromLatin1(f)));
  };
  // Seven rows cover the thirteen boxes of kBoxes, and a key not in kBoxes would have no total.
  // Each caption stands next to its own key because the rows do not follow box order: box 9 is on
  // the left with box 8 on the right.
  const struct {
    const char* left;
    const char* leftBox;
    const char* right;
    const char* rightBox;
  } pairs[] = {{"Box 1", "IRA", "Box 2", "Rollover"},
               {"Box 3", "RothIRAConversion", "Box 4", "Rechar"},
               {"Box 5", "FairMarket", "Box 6", "LifeInsurance"},
               {"Box 9", "SIMPLE", "Box 8", "SEP"},
               {"Box 13a", "Box13a", "Box 10", "RothIRA"},
               {"Box 14a", "Box14a", "Box 12b", "Box12b"},
               {"Box 15a", "Box15a", nullptr, nullptr}};
  QVector<L> lines;
  for (const auto& p : pairs) {
    L l;
    l.set(kLeftCaption, p.left).set(kLeftAmount, total(p.leftBox));
    // Thirteen boxes leave the last row without a right half, marked by a null caption that must
    // not reach set().
    if (p.right) l.set(kRightCaption, p.right).set(kRightTotal, total(p.rightBox));
    lines << l;
  }
  // The count goes into the second row and the hash into the third, in cells the loop left free,
  // so the list above needs at least three rows. The count is the table's record count and is not
  // reduced for voided returns.
  lines[1]
      .set(kAddress, QStringLiteral("Total participants recorded:"))
      .set(kCount, QString::number(table_.recordCount()));
  lines[2]
      .set(kAddress, QStringLiteral("Hash of Taxpayer ID:"))
      .set(kCount, QString::number(hash_));
  // The blank line is put in front only now, so the row numbers 1 and 2 used above still count
  // from the first row of totals.
  s.lines = {L::spacer()};
  s.lines += lines;
}

Trpt5498Register::Trpt5498Register(fvdb::Table& table, const TRegisterClient& client,
                                   bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("5498 Register Listing");
  SetTitle(QStringLiteral("5498 Register Listing"));
  AccountHeading = QStringLiteral("    Account Number    ");
  // The columns of the 1098-E register: lines in 8 point under 9-point headings.
  ColumnInches = {0.00, 0.46, 2.73, 3.50, 5.81, 6.16};
  DeliveryPointColumn = 5;
  Report()->setBodyFont(fvreport::reportFont(8));
}

// Takes the columns of the 1099 register and changes only the heading of the second one, so
// positions and widths stay with the base class. The spaces are part of the heading text.
QVector<fvreport::ReportColumn> Trpt5498Register::Columns() const {
  QVector<fvreport::ReportColumn> c = Trpt1099Register::Columns();
  c[1].caption = QStringLiteral("           Participant's Name           ");
  return c;
}

QString Trpt5498Register::SortSubtitle() const {
  // The index name is put in capitals so that the comparison does not depend on how it was
  // written.
  const QString ix = table_.indexName().toUpper();
  if (ix == "IX_DEFAULT") return QStringLiteral("Sorted by Natural Order");
  if (ix == "IX_NAME1") return QStringLiteral("Sorted by Participant Name");
  // Other indexes keep the wording of the base register; only the two above need their own text
  // here.
  return Trpt1099Register::SortSubtitle();
}

// Lets the base class write its summary first and then changes one label in place, so the counts
// and totals remain its work.
void Trpt5498Register::SummaryLines(fvreport::SummaryContext& s) {
  Trpt1099Register::SummaryLines(s);
  // The label is found by its exact text in the first cell. If the base class words it
  // differently, nothing matches and the old label stays, with no error. Rows without a first cell
  // are passed over by the null test.
  for (fvreport::ReportLine& l : s.lines)
    if (fvreport::Cell* c = l.cell(0); c && c->text == QLatin1String("Total recipients recorded:"))
      c->text = QStringLiteral("Total participants recorded:");
}
