// The 1099-K control report (see RK.h).
#include "forms/1099k/RK.h"
#include "forms/1099k/KMonths.h"

#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormReports.h"

namespace {

QString AmountText(qint64 stored) { return fvreport::formatMoney(stored); }
// Used for the totals; the amounts of the single returns go through AmountText and carry no dollar
// sign.
QString DollarText(qint64 stored) { return "$" + fvreport::formatMoney(stored); }

// Reads the active client's row at the moment of the call. A column the row does not have gives an
// empty string, so callers cannot tell it from a blank one.
QString ClientText(const char* column) {
  const fvdb::Field* f = ActiveClientRow().findField(QLatin1String(column));
  return f ? f->asString() : QString();
}
bool ClientFlag(const char* column) {
  const fvdb::Field* f = ActiveClientRow().findField(QLatin1String(column));
  return f && f->asBoolean();
}

// The superscript that ties the MCC in each return's block to the note in SummaryLines.
const QString kSuperOne = QString(QChar(0x00B9));

}  // namespace

TrptK::TrptK(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
             QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  ClientTINCaption = QStringLiteral("TIN ");
  Caption = QStringLiteral("1099-K Control Report");
  SetTitle(QStringLiteral("1099-K Control Report"));
}

// Adds one suffix for each flag that is set, in the order of the list: a client with T99KPSE and
// T99KTPP gets " (PSE) (TPP)" after the base text.
QString TrptK::ClientTINSubtitle() const {
  QString line = TrptRegister::ClientTINSubtitle();
  const fvdb::Table& client = ActiveClientRow();
  for (const char* type : {"PSE", "EPF", "TPP"}) {
    const fvdb::Field* f = client.findField(QStringLiteral("T99K") + QLatin1String(type));
    if (f && f->asBoolean()) line += QStringLiteral(" (") + QLatin1String(type) + QLatin1Char(')');
  }
  return line;
}

// DetailLines and SummaryLines address these eight columns by index, 0 to 7, so a column added or
// moved here needs the same change there. The three stacked captions of column 3 match rows 0 to 2
// of a return.
QVector<fvreport::ReportColumn> TrptK::Columns() const {
  return {ReportColumnOf("Name", 34),
          ReportColumnOf("Name and Address", 140),
          ReportColumnOf("Taxpayer ID", 70),
          ReportColumnOf("Gross Amount\nFederal Tax W/H\nNo. Payment Trx", 62, Qt::AlignRight),
          ReportColumnOf("Monthly Distribution / State Tax", 22),
          ReportColumnOf("", 56, Qt::AlignRight),
          ReportColumnOf("", 22),
          ReportColumnOf("", 56, Qt::AlignRight)};
}

void TrptK::DetailLines(fvreport::DetailContext& d) {
  const QStringList a = ControlReportAddressLines(table_, true);
  const bool isVoid = Flag("Void");
  // A void return is printed with its amounts but stays out of the totals and the TIN hash. The
  // names passed to add() are the keys SummaryLines looks up, so they must agree.
  if (!isVoid) {
    for (const char* f : {"Gross", "Federal", "State1Tax", "State2Tax"})
      d.add(QLatin1String(f), ReturnAmount(table_, f));
    for (const char* m : kMonths) d.add(QLatin1String(m), ReturnAmount(table_, m));
    d.add("NumTrx", table_.fieldByName("NumTrx").asInteger());
    AddToHash(Text("TIN"));
  }
  // Masking affects the printed text alone; the hash above is fed the TIN as the table holds it.
  const QString tin = truncate_ ? Vexmo::MaskTIN(Text("TINType"), Text("TIN"))
                                : FormattedTIN(Text("TINType"), Text("TIN"));
  // A stored date of zero means no W-9 date, and the cell stays empty.
  const fvdb::Field& w9f = table_.fieldByName("W9Date");
  const QString w9 = w9f.asDateTime() != 0 ? "W-9 " + w9f.asDate().toString("MM/dd/yy") : "";
  // When both correction flags are set, CORR-C is the one printed.
  const QString corr = Flag("CorrectedC")   ? QStringLiteral("CORR-C")
                       : Flag("CorrectedG") ? QStringLiteral("CORR-G")
                                            : QString();
  // Keeps a label such as "ACC: " from standing alone when its value is blank.
  auto nonEmpty = [](const QString& prefix, const QString& v) {
    return v.trimmed().isEmpty() ? QString() : prefix + v;
  };
  const QString mcc = Text("MCC").trimmed();
  // The PSE to print: the client itself when it is the settlement entity; otherwise the return's
  // own PSE, each of its name and phone falling back to the client's default when blank.
  auto orDefault = [&](const char* own, const char* clientDefault) {
    const QString v = Text(own).trimmed();
    return v.isEmpty() ? ClientText(clientDefault).trimmed() : v;
  };
  // Name and phone fall back separately: a return with its own phone but no PSE name prints the
  // client's default name with that phone. When the client is the PSE, the return's own entries
  // are ignored.
  const QString pse = ClientFlag("T99KPSE")
                          ? ClientText("Name1") + " / " + ClientText("TelephoneForQuestions")
                          : orDefault("PSEName", "T99KPSEName") + " / " +
                                orDefault("PSEPhone", "T99KPSEPhone");
  // A state tax of zero prints as blank, unlike the monthly amounts, which go through AmountText
  // whatever their value.
  auto state = [&](const char* s, const char* tax) {
    const qint64 v = ReturnAmount(table_, tax);
    return std::make_pair(Text(s).trimmed(), v == 0 ? QString() : AmountText(v));
  };
  using L = fvreport::ReportLine;
  QVector<L> rows(7);
  const QString col0[] = {Text("NameControl"),
                          isVoid ? "VOID" : "",
                          corr,
                          Flag("Foreign") ? "Foreign" : "",
                          nonEmpty("DP ", Text("DeliveryPoint")),
                          "",
                          ""};
  const QString col2[] = {tin,
                          w9,
                          "MCC: " + Vexmo::PadZeroLeft(4, mcc) + kSuperOne,
                          nonEmpty("ACC: ", Text("Account")),
                          nonEmpty("CFSP: ", Text("CFSP")),
                          "",
                          Flag("SecondTINNotice") ? "2nd Notice" : ""};
  // Row i carries month i and month i + 6, so row 0 holds January and July and row 5 June and
  // December. The address takes rows 0 to 4 of column 1, which needs at least five address lines
  // and leaves rows 5 and 6 for the e-mail and the PSE.
  for (int i = 0; i < 7; ++i) {
    rows[i].set(0, col0[i]).set(2, col2[i]);
    if (i < 5) rows[i].set(1, a[i]);
    if (i < 6) {
      rows[i].set(4, kMonths[i]).set(5, AmountText(ReturnAmount(table_, kMonths[i])));
      rows[i].set(6, kMonths[i + 6]).set(7, AmountText(ReturnAmount(table_, kMonths[i + 6])));
    }
  }
  rows[0].set(3, AmountText(ReturnAmount(table_, "Gross")));
  rows[1].set(3, AmountText(ReturnAmount(table_, "Federal")));
  rows[2].set(3, QString::number(table_.fieldByName("NumTrx").asInteger()));
  // The third-party mark is tested first and wins if both types are set.
  rows[4].set(3, Flag("TypeTP") ? "(3RD PARTY)" : Flag("TypePC") ? "(PAY CARD)" : "");
  rows[5].set(1, nonEmpty("EMAIL: ", Text("Email")));
  rows[6].set(1, "PSE: " + pse);
  const auto s1 = state("State1", "State1Tax");
  const auto s2 = state("State2", "State2Tax");
  // Row 6 has no months, so its columns 4 to 7 are free for the two states.
  rows[6].set(4, s1.first).set(5, s1.second).set(6, s2.first).set(7, s2.second);
  d.lines = rows;
  d.lines << L::spacer(0.5);
}

QString TrptK::SortSubtitle() const {
  const QString s =
      ControlReportSubtitle(table_.indexName(), QStringLiteral("Sorted by Payee Name"));
  // An empty subtitle from the shared function is replaced, so the heading is not left blank.
  return s.isEmpty() ? QStringLiteral("Sorting Preference") : s;
}

// The totals and hash_ are gathered by DetailLines, so these lines are right only after the
// returns have been run through.
void TrptK::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  const fvreport::Totals& t = s.totals;
  L count, hash, trx, note;
  // This counts the table's records, void returns among them, while the totals below leave those
  // out.
  count.set(0, QStringLiteral("Total recipients recorded:"), {true}, 2)
      .set(2, QString::number(table_.recordCount()));
  hash.set(0, QStringLiteral("Hash of Taxpayer ID:"), {true}, 2).set(2, QString::number(hash_));
  trx.set(0, QStringLiteral("Payment Transactions:"), {true}, 2)
      .set(2, QString::number(t.value("NumTrx")));
  note.set(0, kSuperOne + QStringLiteral("MCC = Merchant Category Code"), {}, 3);
  s.lines = {L::spacer(), count, hash, trx, note};
  if (!ClientText("T99KPSEName").trimmed().isEmpty())
    s.lines << L().set(0, "Default PSE Name:  " + ClientText("T99KPSEName"), {}, 3);
  if (!ClientText("T99KPSEPhone").trimmed().isEmpty())
    s.lines << L().set(0, "Default PSE Phone:  " + ClientText("T99KPSEPhone"), {}, 3);
  // Six lines pair the months as in the detail block; the first two also carry the gross and
  // federal totals.
  for (int i = 0; i < 6; ++i) {
    L line;
    if (i == 0) line.set(2, "Gross").set(3, DollarText(t.value("Gross")));
    if (i == 1) line.set(2, "Federal").set(3, DollarText(t.value("Federal")));
    line.set(4, kMonths[i]).set(5, DollarText(t.value(kMonths[i])));
    line.set(6, kMonths[i + 6]).set(7, DollarText(t.value(kMonths[i + 6])));
    s.lines << line;
  }
  s.lines << L().set(4, "State 1")
                 .set(5, DollarText(t.value("State1Tax")))
                 .set(6, "State 2")
                 .set(7, DollarText(t.value("State2Tax")));
}
