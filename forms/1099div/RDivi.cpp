// The 1099-DIV control report (see RDivi.h).
#include "forms/1099div/RDivi.h"

#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/FormReports.h"

namespace divi_report_detail {

// The amount boxes in the order of the report's totals.
const char* const kDiviBoxes[] = {"Ordinary",    "QualifiedDividends",
                                  "Capital",     "Collectibles",
                                  "S1250",       "S1202",
                                  "Nondividend", "Federal",
                                  "Investment",  "ForeignTax",
                                  "Cash",        "NonCash",
                                  "Exempt",      "Private",
                                  "State1Tax",   "State2Tax"};

// The sign is left to formatMoney here. DetailLines uses this form for the box amounts of a
// return, while the totals go through DiviDollarText.
QString DiviAmountText(qint64 stored) { return fvreport::formatMoney(stored); }
// Gives a total with a dollar sign, and with parentheses when it is negative. The sign is dropped
// before formatting so that it cannot show twice: an amount that formats as 12.50 gives "$12.50",
// and its negative gives "($12.50)". Zero counts as not negative.
QString DiviDollarText(qint64 stored) {
  const QString m = fvreport::formatMoney(stored < 0 ? -stored : stored);
  return stored < 0 ? "($" + m + ")" : "$" + m;
}

}  // namespace divi_report_detail

TrptDIVI::TrptDIVI(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("1099-DIV Control Report");
  SetTitle(QStringLiteral("1099-DIV Control Report"));
  UseInchLayout(*Report());
}

QVector<fvreport::ReportColumn> TrptDIVI::Columns() const {
  // Inches from the left margin: the marks, the name and address at 0.60, the TIN at 3.16, the
  // box labels at 3.91 and 5.70 with their amounts right-aligned to 5.56 and 7.45; the box
  // heading centred over both box columns.
  return TwoBoxColumnLayout(0.72, {3.91, 0.55, 5.56}, {5.70, 0.60, 7.45},
                            QStringLiteral("Boxes 1a-1b, 2a-2d, 3-11, 14"));
}

// Feeds one return into the totals and the hash, then lays it out as nine text rows and a spacer.
// SummaryLines prints what is gathered here, so a box added to the rows also needs its column in
// kDiviBoxes and in the summary arrays.
void TrptDIVI::DetailLines(fvreport::DetailContext& d) {
  namespace x = divi_report_detail;
  // The rows below read a[0] to a[4], so the helper has to return at least five entries.
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  // A void return still prints its amounts and gets the VOID mark, but adds nothing to the totals
  // or the hash.
  if (!isVoid) {
    // The column name is the key of each total. SummaryLines looks the totals up by the same
    // sixteen names, so a name changed on one side must change on the other.
    for (const char* f : x::kDiviBoxes) d.add(QLatin1String(f), ReturnAmount(table_, f));
    // The hash takes the TIN column itself, not the masked or formatted text, so truncating TINs
    // leaves it unchanged.
    AddToHash(Text("TIN"));
  }
  auto amt = [&](const char* f) { return x::DiviAmountText(ReturnAmount(table_, f)); };
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  // CorrectedC is tested first and wins when both flags are set.
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  const fvdb::Field& w9f = table_.fieldByName("W9Date");
  // A date value of zero means no W-9 date and leaves the cell blank; 5 March 2024 prints as "W-9
  // 03/05/24".
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  // Drops the prefix together with a blank value, so no lone "CFSP: " or "DP " is printed. Only
  // the test trims; the value is joined as it stands.
  auto nonEmpty = [](const QString& prefix, const QString& v) {
    return v.trimmed().isEmpty() ? QString() : prefix + v;
  };
  // A state's label: its code and " Tax ", or "St #n Tax" without a code.
  auto stateLabel = [&](const char* code, int n) {
    // "CA" gives "CA Tax ", and a blank State1 gives "St #1 Tax".
    const QString s = Text(code).trimmed();
    return s.isEmpty() ? QStringLiteral("St #%1 Tax").arg(n) : s + " Tax ";
  };
  using L = fvreport::ReportLine;
  auto row = [](const QString& c0, const QString& c1, const QString& c2, const QString& l1,
                const QString& v1, const QString& l2, const QString& v2) {
    L line;
    line.set(0, c0).set(1, c1).set(2, c2).set(3, l1).set(4, v1).set(5, l2).set(6, v2);
    return line;
  };
  d.lines = {
      row(Text("NameControl"), a[0], tin, "Box 1a", amt("Ordinary"), "Box 5", amt("Investment")),
      row(isVoid ? "VOID" : "", a[1], w9, "Box 1b", amt("QualifiedDividends"), "Box 6",
          amt("ForeignTax")),
      row(corr, a[2], Flag("SecondTINNotice") ? "2nd Notice" : "", "Box 2a", amt("Capital"),
          "Box 7", Text("ForeignCountry")),
      row(Flag("Foreign") ? "Foreign" : "", a[3], nonEmpty("CFSP: ", Text("CFSP")), "Box 2b",
          amt("S1250"), "Box 8", amt("Cash")),
      row(nonEmpty("DP ", Text("DeliveryPoint")), a[4], "", "Box 2c", amt("S1202"), "Box 9",
          amt("NonCash")),
      row(Flag("FATCA") ? "FATCA" : "", "ACCT: " + Text("Account"), "", "Box 2d",
          amt("Collectibles"), "Box 10", amt("Exempt")),
      row("", "EMAIL: " + Text("Email"), "", "Box 3", amt("Nondividend"), "Box 11", amt("Private")),
      row("", "", "", "Box 4", amt("Federal"), stateLabel("State1", 1), amt("State1Tax")),
      row("", "", "", "", "", stateLabel("State2", 2), amt("State2Tax")),
      SpacerInches(0.05),
  };
  // The FATCA and second-notice marks in 10 points.
  const fvreport::CellStyle mark{false, false, false, false, 10};
  // The indexes count the rows above from 0: row 5 carries FATCA and row 2 the second notice.
  // Inserting or moving a row means changing these numbers. Each cell gets its own text back, so
  // an empty mark stays empty.
  d.lines[5].set(0, d.lines[5].text(0), mark);
  d.lines[2].set(2, d.lines[2].text(2), mark);
}

// The client's own TIN is formatted in full whatever truncate_ says; that switch affects the
// recipients' TINs.
QString TrptDIVI::ClientTINSubtitle() const {
  return "TIN " + FormattedTIN(client_.TINType, client_.TIN);
}

QString TrptDIVI::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Recipient Name"));
  // An index for which the helper returns no text still gets a subtitle.
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

void TrptDIVI::SummaryLines(fvreport::SummaryContext& s) {
  namespace x = divi_report_detail;
  using L = fvreport::ReportLine;
  const fvreport::Totals& t = s.totals;
  // The four arrays run in parallel, one entry per printed line: index 3 pairs S1250 with "Box 2b"
  // and NonCash with "Box 9". Box 7 is absent because it holds a country, not an amount.
  const char* const left[] = {"Ordinary", "QualifiedDividends", "Capital",     "S1250",
                              "S1202",    "Collectibles",       "Nondividend", "Federal"};
  const char* const leftCaptions[] = {"Box 1a", "Box 1b", "Box 2a", "Box 2b",
                                      "Box 2c", "Box 2d", "Box 3",  "Box 4"};
  const char* const right[] = {"Investment", "ForeignTax", "Cash",      "NonCash",
                               "Exempt",     "Private",    "State1Tax", "State2Tax"};
  const char* const rightCaptions[] = {"Box 5",  "Box 6",  "Box 8",     "Box 9",
                                       "Box 10", "Box 11", "St #1 Tax", "St #2 Tax"};
  s.lines = {L::spacer()};
  for (int i = 0; i < 8; ++i) {
    L line;
    // The count comes from the table, so void returns in it are counted although the totals leave
    // them out.
    if (i == 2)
      line.set(0, QStringLiteral("Total recipients recorded:"), {true}, 2)
          .set(2, QString::number(table_.recordCount()));
    if (i == 3)
      line.set(0, QStringLiteral("Hash of Taxpayer ID:"), {true}, 2).set(2, QString::number(hash_));
    line.set(3, QLatin1String(leftCaptions[i]))
        .setAligned(4, x::DiviDollarText(t.value(QLatin1String(left[i]))), Qt::AlignRight)
        .set(5, QLatin1String(rightCaptions[i]))
        .setAligned(6, x::DiviDollarText(t.value(QLatin1String(right[i]))), Qt::AlignRight);
    s.lines << line;
  }
}
