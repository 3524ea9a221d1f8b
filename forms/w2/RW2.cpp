// The W-2 control report and register listing (see RW2.h).
#include "forms/w2/RW2.h"

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Delphi.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace {

// A column the table lacks reads as empty text, the same as a blank one, so a misspelt field name
// shows up as a gap in the report and not as an error.
QString W2ReportField(const fvdb::Dataset& t, const char* f) {
  const fvdb::Field* field = t.findField(QString::fromLatin1(f));
  return field ? field->asString() : QString();
}

// A missing column counts as false, so the mark or special case that depends on it is simply not
// applied.
bool W2ReportFlag(const fvdb::Dataset& t, const char* f) {
  const fvdb::Field* field = t.findField(QString::fromLatin1(f));
  return field && field->asBoolean();
}

// A stored amount as the reports print it (no dollar sign); zero box 12 amounts print nothing.
QString W2ReportAmount(qint64 stored) { return W2ReportMoney(stored); }

// Shared by both reports. The index name is compared without regard to case; an empty or unlisted
// name falls through to the general wording.
QString W2SortSubtitle(const QString& index) {
  const QString i = index.toUpper();
  if (i == QLatin1String("IX_DEFAULT")) return QStringLiteral("Sorted by Natural Order");
  if (i == QLatin1String("IX_TIN")) return QStringLiteral("Sorted by Taxpayer ID");
  if (i == QLatin1String("IX_CONTROL")) return QStringLiteral("Sorted by Employee Control Number");
  if (i == QLatin1String("IX_STATE")) return QStringLiteral("Sorted by State");
  if (i == QLatin1String("IX_ZIP")) return QStringLiteral("Sorted by ZIP Code");
  if (i == QLatin1String("IX_NAME")) return QStringLiteral("Sorted by Employee Name");
  return QStringLiteral("Sorting Preference");
}

// Gives a TIN's contribution to the hash total. Only a plain number counts: " 100000001 " gives
// 100000001, while empty text or text with dashes fails to convert and adds 0.
qint64 W2ReportTinValue(const QString& tin) {
  bool ok = false;
  const qint64 v = tin.trimmed().toLongLong(&ok);
  return ok ? v : 0;
}

}  // namespace

// Stored amounts are in ten-thousandths, so 12345000 becomes 1234.5 and prints as "1,234.50".
// Blanking the dollar sign leaves a space in its place; the trim removes it at the front, but
// inside the parenthesis of a negative amount it stays.
QString W2ReportMoney(qint64 stored) {
  QString text =
      Vexmo::Format(QStringLiteral("%m"), {fvdb::Currency::fromStored(stored).toDouble()});
  Vexmo::BlankDollarSign(text);
  return text.trimmed();
}

// The fallback is tried last, so it does not replace a placeholder chosen by
// FormatTINOrPlaceholder. The control report asks for it; the register does not and leaves the
// cell blank.
QString W2ReportSsn(const fvdb::Dataset& t, bool suppressDashes, bool fallback) {
  QString s = Vexmo::FormatTINOrPlaceholder(
      W2ReportField(t, "TINType"), W2ReportField(t, "TIN"), W2ReportFlag(t, "ThirdPartySickPay"),
      W2ReportFlag(t, "AppliedFor"), suppressDashes);
  if (s.isEmpty() && fallback) s = QStringLiteral("000-00-0000");
  return s;
}

// A foreign address gives the state and postal text followed by the country code in parentheses.
// The country's name is not part of this line; the control report adds it separately where a line
// is free.
QString W2ReportCityLine(const fvdb::Dataset& t) {
  if (W2ReportFlag(t, "Foreign"))
    return W2ReportField(t, "ForeignStatePostalCC") + QStringLiteral(" (") +
           W2ReportField(t, "CountryCode") + QLatin1Char(')');
  return Vexmo::FormatCityLine40(W2ReportField(t, "City"), W2ReportField(t, "State"),
                                 W2ReportField(t, "Zip"), W2ReportField(t, "ZipExt"));
}

// --- control report --------------------------------------------------------------------------

TrptW2::TrptW2(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
               QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("W-2 Control Report");
  SetTitle(QStringLiteral("W-2 Control Report"));
  ClientTINCaption = QStringLiteral("TIN ");
}

// Builds the client line from the TIN in the header copy plus one flag looked up in the client
// table. The flag matters because it is passed to the formatter that picks the placeholder for a
// missing TIN.
QString TrptW2::ClientTINSubtitle() const {
  // The sick-pay mark is read from the client's own row (the report's client is a copy of the
  // header fields only).
  bool sickPayPayer = false;
  // Without the data module or a client id there is nothing to look up and the flag stays false.
  // The same holds when the lookup throws: the exception is swallowed so that the report can still
  // be produced.
  if (FVDM && !client_.Id.isEmpty()) {
    try {
      fvdb::Table& c = FVDM->Client;
      // A table opened here is left open afterwards.
      if (!c.active()) c.open();
      sickPayPayer = c.lookup(QStringLiteral("Id"), {client_.Id},
                              QStringLiteral("W3ThirdPartySickPayPayer"))
                         .toBool();
    } catch (const std::exception&) {
    }
  }
  const QString tin = Vexmo::FormatTINOrPlaceholder(client_.TINType, client_.TIN, sickPayPayer,
                                                    false, suppressDashes_);
  return tin.isEmpty() ? QStringLiteral("Client Information") : ClientTINCaption + tin;
}

// The two-letter codes must be tested first, since the last step looks at the first letter alone
// and would put "DD" in slot 4 with "D". For a single letter the slot is its distance from A plus
// one: "D" gives 3 + 1 = 4. The test is case-sensitive, so "d" gives 0.
int TrptW2::Box12Slot(const QString& code) {
  const QString c = code.trimmed();
  if (c == QLatin1String("AA")) return 27;
  if (c == QLatin1String("BB")) return 28;
  if (c == QLatin1String("DD")) return 29;
  if (c == QLatin1String("EE")) return 30;
  if (c.isEmpty() || c < QLatin1String("A") || c > QLatin1String("Z")) return 0;
  const QChar first = c.at(0);
  if (first < QLatin1Char('A') || first > QLatin1Char('Z')) return 0;
  return first.unicode() - 'A' + 1;
}

// Slot 0 means no known code, and such an amount is left out of the totals, although DetailLines
// still prints it on the employee's lines.
void TrptW2::AddBox12Total(const QString& code, qint64 amount) {
  if (amount == 0) return;
  if (const int slot = Box12Slot(code)) slots_[slot] += amount;
}

// DetailLines and SummaryLines address these columns by position, 0 to 8, so inserting or moving
// one means renumbering their set calls. A two-part heading names the values of the first and
// second detail line, such as Wages above Federal WH.
QVector<fvreport::ReportColumn> TrptW2::Columns() const {
  return {ReportColumnOf(QStringLiteral("Employee Name and Address"), 170),
          ReportColumnOf(QStringLiteral("Wages\nFederal WH"), 60, Qt::AlignRight),
          ReportColumnOf(QStringLiteral("SS Wages\nMD Wages"), 60, Qt::AlignRight),
          ReportColumnOf(QStringLiteral("SS Tax\nMD Tax"), 55, Qt::AlignRight),
          ReportColumnOf(QStringLiteral("SS Tips\nAll Tips"), 55, Qt::AlignRight),
          ReportColumnOf(QStringLiteral("Nonqual\nDep Care"), 55, Qt::AlignRight),
          ReportColumnOf(QString(), 60),  // box 14 lines, no heading of their own
          ReportColumnOf(QStringLiteral("---- Box 12 ----\nCode"), 30),
          ReportColumnOf(QStringLiteral("Amount"), 55, Qt::AlignRight)};
}

// Does two jobs for each return: adds it to the running totals and lays out its six printed lines.
// SummaryLines later prints what has been added up here, so the totals depend on each return
// passing through once per generation.
void TrptW2::DetailLines(fvreport::DetailContext& d) {
  // Clears the totals at the start of a generation. The record number catches a restart after a
  // run that did not reach its summary; started_ catches the first call after a finished one.
  if (!started_ || d.recordNo == 1) {
    slots_.fill(0);
    started_ = true;
  }
  const fvdb::Dataset& t = table_;
  const QString name = W2ReportField(t, "EmployeeFullName").trimmed();
  QString line1 = W2ReportField(t, "Street").trimmed();
  QString line2 = W2ReportField(t, "Street2").trimmed();
  QString city = W2ReportCityLine(t);
  // With no second street line the city moves up to close the gap, and the freed line takes the
  // country name of a foreign address. When Street2 is filled, the three lines are street, second
  // street and city, with no room for the country.
  if (line2.isEmpty()) {
    line2 = city;
    city = W2ReportFlag(t, "Foreign") ? W2ReportField(t, "ForeignCountry") : QString();
  }
  const char* amountFields[] = {"Wages", "Federal", "SSWages", "SSTax", "MDWages",
                                "MDTax", "SSTips",  "AllTips", "NQPlans", "DepCare"};
  // Paired by position with amountFields: Wages goes to slot 31, Federal to 32, and so on to
  // DepCare in 40. SummaryLines picks its amounts by these numbers, so both lists and the summary
  // must change together.
  const int amountSlots[] = {31, 32, 33, 34, 35, 36, 37, 38, 39, 40};
  // A void return is still printed, with its amounts and a [VOID] mark, but adds nothing to the
  // totals or to the hash.
  if (!W2ReportFlag(t, "Void")) {
    for (int i = 0; i < 10; ++i) slots_[amountSlots[i]] += ReturnAmount(t, amountFields[i]);
    for (int i = 1; i <= 4; ++i)
      AddBox12Total(W2ReportField(t, QStringLiteral("B12Code%1").arg(i).toLatin1().constData()),
                    ReturnAmount(t, QStringLiteral("B12Amt%1").arg(i).toLatin1().constData()));
    // The hash is a plain sum of the numbers, not an amount: 100000001 and 200000002 give
    // 300000003. The summary of this report prints this slot; AddToHash is fed separately with the
    // same TIN.
    slots_[41] += W2ReportTinValue(W2ReportField(t, "TIN"));
    AddToHash(W2ReportField(t, "TIN"));
  }
  auto amt = [&t](const char* f) { return W2ReportAmount(ReturnAmount(t, f)); };
  // An unused box 12 entry gives an empty cell, unlike the other boxes, whose zero amounts go
  // through the money format.
  auto b12 = [&t](int i) {
    const qint64 v = ReturnAmount(t, QStringLiteral("B12Amt%1").arg(i).toLatin1().constData());
    return v == 0 ? QString() : W2ReportAmount(v);
  };
  auto code = [&t](int i) {
    return W2ReportField(t, QStringLiteral("B12Code%1").arg(i).toLatin1().constData()).trimmed();
  };
  // Each mark but the last brings its own trailing space, so the marks can be joined in any
  // combination. The trim drops a leftover space: a void return with only that mark gives
  // "[VOID]". The e-mail address then gets a separator only if a mark precedes it.
  QString marks;
  if (W2ReportFlag(t, "Void")) marks += QStringLiteral("[VOID] ");
  if (W2ReportFlag(t, "StatutoryEmployee")) marks += QStringLiteral("[STAT EMP] ");
  if (W2ReportFlag(t, "RetirementPlan")) marks += QStringLiteral("[RET PLAN] ");
  if (W2ReportFlag(t, "ThirdPartySickPay")) marks += QStringLiteral("[3RD PARTY]");
  marks = marks.trimmed();
  const QString email = W2ReportField(t, "Email").trimmed();
  if (!email.isEmpty()) marks += (marks.isEmpty() ? QString() : QStringLiteral(" ")) + email;
  QString idLine = W2ReportSsn(t, suppressDashes_, true);
  if (!W2ReportField(t, "Control").trimmed().isEmpty())
    idLine += QStringLiteral("  FILE # ") + W2ReportField(t, "Control").trimmed();
  if (!W2ReportField(t, "EmployeeId").trimmed().isEmpty())
    idLine += QStringLiteral("  ID # ") + W2ReportField(t, "EmployeeId").trimmed();
  if (W2ReportFlag(t, "NSF")) idLine += QStringLiteral("  << NOT SUBJECT TO FICA >>");
  using L = fvreport::ReportLine;
  L l1, l2, l3, l4, l5, l6;
  // The first two lines carry the box amounts in pairs, matching the two-part headings. Box 12
  // runs down all of the first four lines, one entry each, beside the name and address.
  l1.set(0, name).set(1, amt("Wages")).set(2, amt("SSWages")).set(3, amt("SSTax"))
      .set(4, amt("SSTips")).set(5, amt("NQPlans")).set(7, code(1)).set(8, b12(1));
  l2.set(0, line1).set(1, amt("Federal")).set(2, amt("MDWages")).set(3, amt("MDTax"))
      .set(4, amt("AllTips")).set(5, amt("DepCare")).set(7, code(2)).set(8, b12(2));
  // Box 14 begins on the third line because column 6 has no amounts above it; its three texts end
  // beside the marks.
  l3.set(0, line2).set(6, W2ReportField(t, "B14Line1")).set(7, code(3)).set(8, b12(3));
  l4.set(0, city).set(6, W2ReportField(t, "B14Line2")).set(7, code(4)).set(8, b12(4));
  l5.set(0, marks).set(6, W2ReportField(t, "B14Line3"));
  l6.set(0, idLine, {}, 6);
  d.lines = {l1, l2, l3, l4, l5, l6, L::spacer(0.5)};
}

QString TrptW2::SortSubtitle() const { return W2SortSubtitle(table_.indexName()); }

// Prints the totals gathered by DetailLines and ends the generation, so it has to run after the
// last return.
void TrptW2::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  auto money = [](qint64 v) { return W2ReportAmount(v); };
  L count;
  // The count comes from the table and so includes void returns, which the totals below leave out.
  count.set(0, QStringLiteral("Total employees:  ") + QString::number(table_.recordCount()));
  L hash;
  hash.set(0, QStringLiteral("Hash of SSN:  ") + QString::number(slots_[41]));
  // These two lines repeat the column layout of the detail lines, so each total stands under its
  // own amounts. That is why the slots are out of sequence: Social Security wages, tax and tips
  // are 33, 34 and 37, the Medicare pair below is 35 and 36.
  L first, second;
  first.set(0, QStringLiteral("Totals are below")).set(1, money(slots_[31]))
      .set(2, money(slots_[33])).set(3, money(slots_[34])).set(4, money(slots_[37]))
      .set(5, money(slots_[39]));
  second.set(1, money(slots_[32])).set(2, money(slots_[35])).set(3, money(slots_[36]))
      .set(4, money(slots_[38])).set(5, money(slots_[40]));
  s.lines = {L::spacer(), count, hash, L::spacer(), first, second, L::spacer()};
  L heading;
  heading.set(0, QStringLiteral("Box 12 Totals"));
  s.lines << heading;
  // The grid of codes: rows as the form groups them; I, O, U and X have no place.
  const QStringList rows[] = {{"A", "B", "C", "D", "E", "F"},
                              {"G", "H", "J", "K", "L", "M"},
                              {"N", "P", "Q", "R", "S"},
                              {"T", "V", "W", "Y", "Z"},
                              {"AA", "BB", "DD", "EE"}};
  // Each code is turned into its slot by the same function that filled it, so the grid can be
  // rearranged without touching the sums. A code with no total still prints its label, as "A)  ",
  // which keeps the grid in shape.
  for (const QStringList& row : rows) {
    L line;
    int column = 0;
    for (const QString& c : row) {
      const qint64 v = slots_[Box12Slot(c)];
      line.set(column, c + QStringLiteral(")  ") + (v == 0 ? QString() : money(v)));
      ++column;
    }
    s.lines << line;
  }
  L note;
  note.set(0,
           QStringLiteral("*** For state and local totals see the \"State & Local Wage Report\" "
                          "on the 'File' menu."),
           {}, 0);
  s.lines << L::spacer() << note;
  // Makes the next DetailLines call clear the slots. They are not cleared here because Slots()
  // gives out the totals after the report is done.
  started_ = false;
}

// --- register listing ------------------------------------------------------------------------

TrptW2Register::TrptW2Register(fvdb::Table& table, const TRegisterClient& client,
                               bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("W-2 Register Listing");
  SetTitle(QStringLiteral("W-2 Register Listing"));
}

// Six columns, numbered 0 to 5, for two printed lines per return. The ST and Locality columns take
// the first state and locality on the upper line and the second pair on the lower.
QVector<fvreport::ReportColumn> TrptW2Register::Columns() const {
  return {ReportColumnOf(QStringLiteral("Control No"), 60),
          ReportColumnOf(QStringLiteral(" Employee's Name & Location "), 150),
          ReportColumnOf(QStringLiteral("SS Number"), 70),
          ReportColumnOf(QStringLiteral("            Address            "), 170),
          ReportColumnOf(QStringLiteral("ST"), 20),
          ReportColumnOf(QStringLiteral(" Locality "), 50)};
}

// Keeps no totals of its own: it passes the TIN of a non-void return to the inherited hash and
// lays out the lines.
void TrptW2Register::DetailLines(fvreport::DetailContext& d) {
  const fvdb::Dataset& t = table_;
  if (!W2ReportFlag(t, "Void")) AddToHash(W2ReportField(t, "TIN"));
  QString city = W2ReportCityLine(t);
  // The delivery point belongs to a domestic ZIP code, so it is added to domestic city lines only.
  if (!W2ReportFlag(t, "Foreign"))
    city += QStringLiteral(" DP: ") + W2ReportField(t, "DeliveryPoint");
  using L = fvreport::ReportLine;
  L l1, l2;
  l1.set(0, W2ReportField(t, "Control")).set(1, W2ReportField(t, "EmployeeFullName"))
      .set(2, W2ReportSsn(t, suppressDashes_, false)).set(3, W2ReportField(t, "Street"))
      .set(4, W2ReportField(t, "State1")).set(5, W2ReportField(t, "Local1"));
  // The void mark takes the control number's column on the second line, leaving the number itself
  // readable above it.
  l2.set(0, W2ReportFlag(t, "Void") ? QStringLiteral("VOID") : QString())
      .set(1, W2ReportField(t, "Street2")).set(3, city).set(4, W2ReportField(t, "State2"))
      .set(5, W2ReportField(t, "Local2"));
  // The title decides between the two forms of the listing. In the one-line form the whole second
  // line goes, and with it the city, the second state and locality and the VOID mark.
  d.lines = {l1, l2};
  // The Missing TIN variant prints one line a return.
  if (Title().contains(QLatin1String("Missing TIN"))) d.lines = {l1};
}

QString TrptW2Register::SortSubtitle() const { return W2SortSubtitle(table_.indexName()); }

// The hash printed here is the inherited one that DetailLines fed, so void returns are missing
// from it, while the count comes from the table and includes them.
void TrptW2Register::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  L count;
  count.set(0, QStringLiteral("Total employees recorded:  ") +
                   QString::number(table_.recordCount()), {}, 3);
  L hash;
  hash.set(0, QStringLiteral("Hash of social security:  ") + QString::number(hash_), {}, 3);
  s.lines = {L::spacer(), count, hash};
}
