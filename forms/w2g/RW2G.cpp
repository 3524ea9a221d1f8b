// The W-2G control report and register listing (see RW2G.h).
#include "forms/w2g/RW2G.h"

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "forms/w2g/W2GWager.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/report/ReportPage.h"
#include "taxchild/FormReports.h"

namespace rw2g_detail {

// Gives an empty string for a null field, an invalid date and the database's zero day, so an unset
// date prints as a blank cell. A real date keeps its leading zeros: January 2, 2020 becomes
// "01/02/2020".
QString DateText(const fvdb::Field& f) {
  if (f.isNull()) return QString();
  const QDate d = f.asDate();
  return d.isValid() && d != fvdb::dayZero() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// The program's currency display ("%m"): "$", thousands and two decimals, a negative amount in
// parentheses.
QString Dollars(qint64 stored) {
  return Vexmo::Format(QStringLiteral("%m"), {fvdb::Currency::fromStored(stored).toDouble()});
}

// A position or width of the report's layout (1/96 inch) in points.
constexpr qreal Px(int px) { return px * 0.75; }

// The boxes DetailLines adds up under their field names. SummaryLines reads the totals back by the
// same names, so the two must stay in step.
const char* const kMoney[] = {"Box1", "Box4", "Box7", "Box14", "Box15", "Box16", "Box17"};

}  // namespace rw2g_detail

// Returns early only when the filter is both off and without text, so text left behind by a
// switched-off filter is cleared too. A second call finds nothing to do, which lets ReleaseTable
// and the destructor both call it.
void W2GRemoveFilter(fvdb::Table& table) {
  if (!table.filtered() && table.filter().isEmpty()) return;
  table.setFiltered(false);
  table.setFilter(QString());
}

// Detail cells go through here, while the totals in SummaryLines call Dollars directly and so keep
// their "$".
QString W2GReportMoney(qint64 stored) {
  QString text = rw2g_detail::Dollars(stored);
  Vexmo::BlankDollarSign(text);
  return text;
}

// The name is upper-cased first, so "ix_trx" and "IX_TRX" both give "Sorted by Transaction
// Number". An unlisted index, or an empty name, falls through to the general wording.
QString W2GSortSubtitle(const QString& indexName) {
  const QString ix = indexName.toUpper();
  if (ix == QLatin1String("IX_DEFAULT")) return QStringLiteral("Sorted by Natural Order");
  if (ix == QLatin1String("IX_NAMECONTROL")) return QStringLiteral("Sorted by Name Control");
  if (ix == QLatin1String("IX_TIN")) return QStringLiteral("Sorted by Taxpayer ID");
  if (ix == QLatin1String("IX_APARTMENT")) return QStringLiteral("Sorted by Apartment");
  if (ix == QLatin1String("IX_NAME1")) return QStringLiteral("Sorted by Winner Name");
  if (ix == QLatin1String("IX_TRX")) return QStringLiteral("Sorted by Transaction Number");
  if (ix == QLatin1String("IX_DATEWON")) return QStringLiteral("Sorted by Date Won");
  return QStringLiteral("Sorting Preference");
}

TrptW2G::TrptW2G(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                 QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("W-2G Control Report");
  SetTitle(QStringLiteral("W-2G Control Report"));
  Report()->setHeadingFont(fvreport::reportFont(10));
}

// Covers a report destroyed without ReleaseTable having run. The table is touched here, so it must
// outlive the report.
TrptW2G::~TrptW2G() { W2GRemoveFilter(table_); }

void TrptW2G::ReleaseTable() { W2GRemoveFilter(table_); }

QVector<fvreport::ReportColumn> TrptW2G::Columns() const {
  using rw2g_detail::Px;
  // Five caption rows, a caption's last line on the last row and underlined; each caption
  // starts where its column does, the money columns ending at their right edges.
  const auto column = [](const QString& caption, int left, int width,
                         Qt::Alignment align = Qt::AlignLeft) {
    // Positions and widths are given in layout pixels and converted here: the second column, at
    // 208 and 108 wide, starts at 156 points and is 81 points wide.
    fvreport::ReportColumn c = ReportColumnOf(caption, Px(width), align);
    c.left = Px(left);
    c.captionAlign = Qt::AlignLeft;
    c.underline = fvreport::CaptionUnderline::LastLine;
    return c;
  };
  // The caption lines of the last four columns run top to bottom in the order in which DetailLines
  // stacks the values below them. Moving a box there means moving its caption line here.
  return {column(QStringLiteral("                Name and Address                \n"
                                "        Taxpayer Identification Number        "),
                 0, 207),
          column(QStringLiteral("Date Won\nTransaction No.\nWager Information\n"
                                "First ID Number\nSecond ID Number"),
                 208, 108),
          column(QStringLiteral("Gross Winnings\nFed. Income Tax\nIdentical Wagers"), 316, 78,
                 Qt::AlignRight),
          column(QStringLiteral("Race\nCashier\nWindow\nLocality\nState / ID"), 415, 73),
          column(QStringLiteral("State Winnings\nState Income Tax\nLocal Winnings\n"
                                "Local Income Tax"),
                 488, 81, Qt::AlignRight)};
}

QStringList TrptW2G::AddressLines() const {
  QStringList l = {Text("Name1").trimmed(), Text("Name2").trimmed(), Text("Street").trimmed(),
                   Text("Street2").trimmed()};
  const QString apt = Text("Apartment").trimmed();
  // Index 2 is the street only until the loop below moves lines up, so the apartment has to be
  // joined on first.
  if (!apt.isEmpty()) l[2] += QStringLiteral(" #") + apt;
  // A foreign return prints Street3 as it stands in place of the composed city, state and ZIP
  // line.
  l << (Flag("Foreign")
            ? Text("Street3")
            : Vexmo::FormatCityLine40(Text("City"), Text("State"), Text("Zip"), Text("ZipExt")));
  // Lines 2, 3 and 4 in turn: an empty one takes the lines below it up.
  for (int at = 1; at <= 3; ++at)
    if (l[at].isEmpty()) {
      // Removing one line and appending a blank keeps the list at five entries. With Name2 and
      // Street2 empty, the first step gives name, street, blank, city, blank and the second gives
      // name, street, city, blank, blank; the third only swaps one blank for another.
      l.removeAt(at);
      l << QString();
    }
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  // Put in front last, so the indexes used above do not shift; callers then find the TIN at 0 and
  // the address at 1 to 5.
  l.prepend(tin.trimmed().isEmpty() ? QStringLiteral("MISSING TIN") : tin);
  return l;
}

void TrptW2G::DetailLines(fvreport::DetailContext& d) {
  using namespace rw2g_detail;
  const QStringList a = AddressLines();
  const bool isVoid = Flag("Void");
  // A void return is still printed with its amounts, but adds nothing to the money totals or the
  // TIN hash.
  if (!isVoid) {
    for (const char* f : kMoney) d.add(QLatin1String(f), ReturnAmount(table_, f));
    AddToHash(Text("TIN"));
  }
  const auto money = [this](const char* f) { return W2GReportMoney(ReturnAmount(table_, f)); };
  const QString stateId = Text("PayerStateID").trimmed();
  // One mark at most is shown: void wins over CorrectedC, which wins over CorrectedG.
  const QString mark = isVoid                 ? QStringLiteral("[ VOID ]")
                       : Flag("CorrectedC")   ? QStringLiteral("[CORR-C]")
                       : Flag("CorrectedG")   ? QStringLiteral("[CORR-G]")
                                              : QString();
  using L = fvreport::ReportLine;
  // Six rows hold the five address lines and, at the bottom, the TIN. The cell numbers are the
  // column positions set in Columns.
  QVector<L> rows(6);
  rows[0].set(0, a.value(1)).set(1, DateText(table_.fieldByName(QStringLiteral("Box2"))));
  rows[0].set(2, money("Box1")).set(3, Text("Box6")).set(4, money("Box14"));
  rows[1].set(0, a.value(2)).set(1, Text("Box5")).set(2, money("Box4")).set(3, Text("Box8"));
  rows[1].set(4, money("Box15"));
  // A null wager amount is passed on as a zero amount, so the description is still made from the
  // wager type.
  const fvdb::Field& wager = table_.fieldByName(QStringLiteral("Box3Amount"));
  rows[2].set(0, a.value(3))
      .set(1, PrintedWagerDescription(Text("Box3Type"),
                                      wager.isNull() ? fvdb::Currency() : wager.asCurrency()))
      .set(2, money("Box7"));
  rows[2].set(3, Text("Box10")).set(4, money("Box16"));
  rows[3].set(0, a.value(4)).set(1, Text("Box11")).set(4, money("Box17"));
  rows[4].set(0, a.value(5)).set(1, Text("Box12")).set(3, Text("Box18"));
  fvreport::CellStyle bold;
  bold.bold = true;
  rows[5].set(0, a.value(0), bold).set(1, QStringLiteral("Name Ctrl: ") + Text("NameControl"));
  // The separator appears only with a state id: "NV" and "12-345" give "NV / 12-345", while a
  // blank id leaves "NV".
  rows[5].set(3, Text("Box13") + (stateId.isEmpty() ? QString() : QStringLiteral(" / ") + stateId));
  rows[5].set(4, mark);
  d.lines = rows;
  d.lines << L::spacer(0.3);
}

QString TrptW2G::SortSubtitle() const { return W2GSortSubtitle(table_.indexName()); }

// The line meant for the client's TIN carries the report period here. SetPeriodTitle must
// therefore be called before the report is made, or the listing is called complete.
QString TrptW2G::ClientTINSubtitle() const {
  return periodTitle_.isEmpty() ? QStringLiteral("Complete Listing") : periodTitle_;
}

// The totals and the hash are gathered by DetailLines, so they are complete only after the last
// return. They stand in columns 2 and 4 in the same downward order as in each detail block; the
// fourth line has only Box17, as column 2 has three amounts.
void TrptW2G::SummaryLines(fvreport::SummaryContext& s) {
  using namespace rw2g_detail;
  using L = fvreport::ReportLine;
  const auto total = [&s](const char* f) { return Dollars(s.totals.value(QLatin1String(f))); };
  L count, hash, mark, last;
  count.set(0, QStringLiteral("Total winners recorded: ") + QString::number(table_.recordCount()))
      .set(2, total("Box1"))
      .set(4, total("Box14"));
  hash.set(0, QStringLiteral("Hash of Taxpayer ID: ") + QString::number(hash_))
      .set(2, total("Box4"))
      .set(4, total("Box15"));
  mark.set(0, winnerMark_).set(2, total("Box7")).set(4, total("Box16"));
  last.set(4, total("Box17"));
  s.lines = {L::spacer(), count, hash, mark, last};
}

TrptW2GRegister::TrptW2GRegister(fvdb::Table& table, const TRegisterClient& client,
                                 bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("W-2G Register Listing");
  SetTitle(QStringLiteral("W-2G Register Listing"));
  Report()->setBodyFont(fvreport::reportFont(8));
}

QVector<fvreport::ReportColumn> TrptW2GRegister::Columns() const {
  using rw2g_detail::Px;
  // The street, apartment and transaction columns at their places of the layout (1/96 inch
  // from the band's left edge), the name control, name and TIN where the other registers
  // have them.
  QVector<fvreport::ReportColumn> c = Trpt1099Register::Columns();
  // Columns 0 and 2 keep the captions of the base register; the others are renamed. The code
  // relies on the base supplying at least six columns.
  c[1].caption = QStringLiteral("               Winner's Name                ");
  c[3].caption = QStringLiteral("                   Street Address                   ");
  c[4].caption = QStringLiteral("Apt.");
  c[5].caption = QStringLiteral("       Transaction       ");
  const int left[] = {0, 35, 210, 276, 450, 486};
  const int width[] = {29, 173, 62, 170, 32, 0};
  for (int i = 0; i < 6; ++i) {
    c[i].left = Px(left[i]);
    // The last column is given a width of 0 instead of a measured one. The others are converted:
    // the street column's 170 becomes 127.5 points.
    c[i].width = width[i] > 0 ? Px(width[i]) : 0;
  }
  return c;
}

void TrptW2GRegister::DetailLines(fvreport::DetailContext& d) {
  Trpt1099Register::DetailLines(d);
  // The base register builds the lines first; when it makes none for a return, there is nothing to
  // attach the transaction or date to.
  if (d.lines.isEmpty()) return;
  if (fvreport::Cell* c = d.lines[0].cell(5)) c->text = Text("Box5");
  // The date won under the transaction.
  const QString won = rw2g_detail::DateText(table_.fieldByName(QStringLiteral("Box2")));
  // The date shares the second line when the base made one, so no extra line is added; otherwise
  // it gets a line of its own.
  if (d.lines.size() > 1)
    d.lines[1].set(5, won);
  else
    d.lines << fvreport::ReportLine().set(5, won);
}

// Names only the indexes worded differently here and leaves the rest to the base register. The
// name is upper-cased for the comparison.
QString TrptW2GRegister::SortSubtitle() const {
  const QString ix = table_.indexName().toUpper();
  if (ix == "IX_DEFAULT") return QStringLiteral("Sorted by Natural Order");
  if (ix == "IX_NAME1") return QStringLiteral("Sorted by Winner Name");
  if (ix == "IX_TRX") return QStringLiteral("Sorted by Transaction Number");
  if (ix == "IX_DATEWON") return QStringLiteral("Sorted by Date Won");
  return Trpt1099Register::SortSubtitle();
}

void TrptW2GRegister::SummaryLines(fvreport::SummaryContext& s) {
  Trpt1099Register::SummaryLines(s);
  // The label is found by its exact text, so if the base register's wording changes, this
  // replacement must change with it.
  for (fvreport::ReportLine& l : s.lines)
    if (fvreport::Cell* c = l.cell(0); c && c->text == QLatin1String("Total recipients recorded:"))
      c->text = QStringLiteral("Total winners recorded:");
}
