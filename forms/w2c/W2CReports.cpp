// The W-2c control report and register listing (see W2CReports.h).
#include "forms/w2c/W2CReports.h"

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace {

// A column the table does not have reads as empty text, so the report prints a blank there instead
// of failing.
QString W2CReportField(const fvdb::Dataset& t, const QString& f) {
  const fvdb::Field* field = t.findField(f);
  return field ? field->asString() : QString();
}

// A missing column counts as not set.
bool W2CReportFlag(const fvdb::Dataset& t, const QString& f) {
  const fvdb::Field* field = t.findField(f);
  return field && field->asBoolean();
}

// Text that is not entirely a whole number counts as 0, so an empty SSN or one with dashes adds
// nothing to the hash: "123456789" gives 123456789, "123-45-6789" gives 0.
qint64 W2CReportWhole(const QString& text) {
  bool ok = false;
  const qint64 v = text.trimmed().toLongLong(&ok);
  return ok ? v : 0;
}

// The amount columns of the control report, in the order of its lines and totals.
const char* const W2CReportBoxes[] = {"Wages", "Federal", "SSWages", "SSTax",  "MDWages",
                                      "MDTax", "SSTips",  "AllTips", "DepCare", "Nonqual",
                                      "B12Amt1", "B12Amt2", "B12Amt3", "B12Amt4"};
// Runs in step with W2CReportBoxes: the same index must mean the same box in both, and the first
// ten entries must stay the plain boxes with the four box 12 entries after them, since DetailLines
// prints the two groups separately.
const char* const W2CReportLabels[] = {"Wages",    "Federal",        "SS Wages",       "SS Withheld",
                                       "MD Wages", "MD Withheld",    "SS Tips",        "Allocated Tips",
                                       "Dependent Care", "Nonqual Plans", "12a)", "12b)", "12c)", "12d)"};

}  // namespace

// The stored value is in ten-thousandths, so 12345000 is formatted as 1234.5.
QString W2CReportTotal(qint64 stored) {
  return Vexmo::Format(QStringLiteral("%m"), {fvdb::Currency::fromStored(stored).toDouble()});
}

// Blanking the sign leaves a space in its place. The trim removes it from a positive amount, but
// inside the parenthesis of a negative one it stays.
QString W2CReportMoney(qint64 stored) {
  QString text = W2CReportTotal(stored);
  Vexmo::BlankDollarSign(text);
  return text.trimmed();
}

// The name is compared without regard to case. Any other index, or no name at all, gets the
// general wording at the end.
QString W2CSortSubtitle(const QString& index) {
  const QString i = index.toUpper();
  if (i == QLatin1String("IX_DEFAULT")) return QStringLiteral("Sorted by Natural Order");
  if (i == QLatin1String("IX_TIN")) return QStringLiteral("Sorted by Taxpayer ID");
  if (i == QLatin1String("IX_STATE")) return QStringLiteral("Sorted by State");
  if (i == QLatin1String("IX_ZIP")) return QStringLiteral("Sorted by ZIP Code");
  if (i == QLatin1String("IX_NAME")) return QStringLiteral("Sorted by Employee Name");
  return QStringLiteral("Sorting Preference");
}

// --- control report --------------------------------------------------------------------------

TrptW2c::TrptW2c(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                 QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("W-2c Control Report");
  ClientTINCaption = QStringLiteral("TIN ");
  SetTitle(QStringLiteral("W-2c Control Report"));
}

// The positions here are the column numbers that DetailLines and SummaryLines pass to set(). The
// column without a heading holds the corrected side of the check boxes and of the other lines,
// under a small heading that each return prints for itself.
QVector<fvreport::ReportColumn> TrptW2c::Columns() const {
  return {ReportColumnOf(QStringLiteral("Employee Name and Address"), 150),
          ReportColumnOf(QStringLiteral("SS Number"), 95),
          ReportColumnOf(QString(), 75),
          ReportColumnOf(QStringLiteral("Form W-2 Box  "), 75),
          ReportColumnOf(QStringLiteral("Previous"), 70, Qt::AlignRight),
          ReportColumnOf(QStringLiteral("Corrected"), 75, Qt::AlignRight)};
}

// Builds the lines of one return and adds its amounts to the running totals in the same step, so
// the totals are right only if each return passes through here once per generation.
void TrptW2c::DetailLines(fvreport::DetailContext& d) {
  // Two conditions start a fresh generation: the flag SummaryLines clears at the end of a complete
  // run, and record 1, which also catches a run that stopped before its summary.
  if (!started_ || d.recordNo == 1) {
    totals_.fill(0);
    ssnHash_ = 0;
    hash_ = 0;
    started_ = true;
  }
  const fvdb::Dataset& t = table_;
  auto text = [&t](const char* f) { return W2CReportField(t, QLatin1String(f)); };
  auto flag = [&t](const QString& f) { return W2CReportFlag(t, f); };
  const bool foreign = flag(QStringLiteral("Foreign"));
  // The address block: the non-empty candidates moved up.
  QStringList lines;
  const QString pname = text("EmployeePFullName").trimmed();
  // The previous name is put in parentheses only when there is one, since an empty pair would
  // count as text and take up a line. A foreign address uses one ready-made field in place of the
  // city line.
  const QStringList candidates = {
      text("EmployeeFullName").trimmed(),
      pname.isEmpty() ? QString() : QLatin1Char('(') + text("EmployeePFullName") + QLatin1Char(')'),
      text("Street").trimmed(), text("Street2").trimmed(),
      foreign ? text("ForeignStatePostalCC")
              : Vexmo::FormatCityLine40(text("City"), text("State"), text("Zip"), text("ZipExt"))};
  // There are five candidates at most, and the list is then padded to five, so lines[0] to
  // lines[4] can be read below without a check.
  for (const QString& c : candidates)
    if (!c.trimmed().isEmpty()) lines << c;
  while (lines.size() < 5) lines << QString();
  const bool isVoid = flag(QStringLiteral("Void"));
  // A void return is still printed, but it adds nothing to the totals or to either hash.
  if (!isVoid) {
    for (int i = 0; i < 14; ++i) {
      // The previous amount goes to slot i and the corrected one to slot 14 + i: PWages to 0 and
      // CWages to 14, PB12Amt4 to 13 and CB12Amt4 to 27. SummaryLines and the callers of Totals()
      // rely on this split.
      totals_[i] += ReturnAmount(t, (QByteArray("P") + W2CReportBoxes[i]).constData());
      totals_[14 + i] += ReturnAmount(t, (QByteArray("C") + W2CReportBoxes[i]).constData());
    }
    // A plain sum of the SSNs read as numbers: 12 and 30 give 42. It is kept apart from the base
    // class's own hash, which AddToHash feeds.
    ssnHash_ += W2CReportWhole(text("SSN"));
    AddToHash(text("SSN"));
  }
  auto money = [&t](const QByteArray& f) { return W2CReportMoney(ReturnAmount(t, f.constData())); };
  // An empty number gives empty text, so its mark never stands alone on the line.
  auto ssn = [&](const char* f, const char* mark) {
    const QString v = text(f).trimmed();
    return v.isEmpty() ? QString()
                       : Vexmo::FormatTIN(QStringLiteral("SSN"), v, suppressDashes_) + mark;
  };
  auto x = [&](const QString& f) { return flag(f) ? QStringLiteral("X") : QString(); };
  using L = fvreport::ReportLine;
  QVector<L> out(16);
  out[0].set(0, lines[0]).set(1, ssn("SSN", " (C)"));
  out[1].set(0, lines[1]).set(1, ssn("IncorrectSSN", " (X)"));
  out[2].set(0, lines[2]);
  out[3].set(0, lines[3]);
  out[4].set(0, lines[4]);
  out[5].set(0, text("ForeignCountry"));
  if (flag(QStringLiteral("CorrectedSSNorName")))
    out[6].set(0, QStringLiteral("[CORRECTED SSN OR NAME]"));
  if (isVoid) out[7].set(0, QStringLiteral("*** V O I D ***"));
  out[7].set(1, QStringLiteral("Previous")).set(2, QStringLiteral("Corrected"));
  out[8].set(0, QStringLiteral("Statutory employee")).set(1, x("PSTA")).set(2, x("CSTA"));
  out[9].set(0, QStringLiteral("Retirement plan")).set(1, x("PRET")).set(2, x("CRET"));
  out[10].set(0, QStringLiteral("Third-party sick pay")).set(1, x("PTPS")).set(2, x("CTPS"));
  const QString email = text("Email").trimmed();
  if (!email.isEmpty()) out[11].set(0, QStringLiteral("EMAIL: ") + email);
  for (int i = 1; i <= 3; ++i)
    out[11 + i].set(0, QStringLiteral("Other line %1").arg(i))
        .set(1, W2CReportField(t, QStringLiteral("PB14Line%1").arg(i)))
        .set(2, W2CReportField(t, QStringLiteral("CB14Line%1").arg(i)));
  for (int i = 0; i < 10; ++i) {
    QString label = QLatin1String(W2CReportLabels[i]);
    // Only the first box carries the year, as in "Wages 2023"; it applies to the whole return.
    if (i == 0) label += QLatin1Char(' ') + text("Year");
    out[i].set(3, label)
        .set(4, money(QByteArray("P") + W2CReportBoxes[i]))
        .set(5, money(QByteArray("C") + W2CReportBoxes[i]));
  }
  for (int i = 1; i <= 4; ++i) {
    auto b12 = [&](const char* side) {
      const QString code = W2CReportField(t, QStringLiteral("%1B12Code%2").arg(QLatin1String(side)).arg(i)).trimmed();
      const QString amount = money(QStringLiteral("%1B12Amt%2").arg(QLatin1String(side)).arg(i).toLatin1());
      // With a code the cell reads like "[D] 1,234.50"; without one the amount stands alone.
      return code.isEmpty() ? amount : QLatin1Char('[') + code + QStringLiteral("] ") + amount;
    };
    out[10 + i].set(3, QLatin1String(W2CReportLabels[9 + i])).set(4, b12("P")).set(5, b12("C"));
  }
  d.lines = QList<L>(out.begin(), out.end());
}

QString TrptW2c::SortSubtitle() const { return W2CSortSubtitle(table_.indexName()); }

// Prints what DetailLines has gathered, so it must run after the last return.
void TrptW2c::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  auto money = [](qint64 v) { return W2CReportTotal(v); };
  L count, hash;
  // The count comes from the table and includes void returns, unlike the hash and the totals below
  // it.
  count.set(0, QStringLiteral("Total employees:")).set(1, QString::number(table_.recordCount()));
  hash.set(0, QStringLiteral("Hash of (C) SSN:")).set(1, QString::number(ssnHash_));
  s.lines = {L::spacer(), count, hash, L::spacer()};
  for (int i = 0; i < 14; ++i) {
    L line;
    line.set(3, QLatin1String(W2CReportLabels[i])).set(4, money(totals_[i])).set(5, money(totals_[14 + i]));
    s.lines << line;
  }
  // Only the flag is cleared. The totals and the hash keep their values, so Totals() and SsnHash()
  // still answer for this run until the next one begins.
  started_ = false;
}

// --- register listing ------------------------------------------------------------------------

TrptW2CRegister::TrptW2CRegister(fvdb::Table& table, const TRegisterClient& client,
                                 bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("W-2c Register Listing");
  SetTitle(QStringLiteral("W-2c Register Listing"));
}

QVector<fvreport::ReportColumn> TrptW2CRegister::Columns() const {
  return {ReportColumnOf(QStringLiteral("              Employee's Name              "), 170),
          ReportColumnOf(QStringLiteral("SS Number"), 75),
          ReportColumnOf(QStringLiteral("Year"), 35),
          ReportColumnOf(QStringLiteral("             Street Address             "), 200)};
}

// Each return takes two lines: the current name, SSN, year and street, and under them the previous
// name and SSN in parentheses, the void mark and the city.
void TrptW2CRegister::DetailLines(fvreport::DetailContext& d) {
  const fvdb::Dataset& t = table_;
  auto text = [&t](const char* f) { return W2CReportField(t, QLatin1String(f)); };
  const bool isVoid = W2CReportFlag(t, QStringLiteral("Void"));
  if (!isVoid) AddToHash(text("SSN"));
  // A foreign address puts its own state and postal code through the same city formatter, with no
  // ZIP extension.
  const QString city =
      W2CReportFlag(t, QStringLiteral("Foreign"))
          ? Vexmo::FormatCityLine40(text("City"), text("ForeignState"), text("ForeignPostalCode"), QString())
          : Vexmo::FormatCityLine40(text("City"), text("State"), text("Zip"), text("ZipExt"));
  const QString pname = text("EmployeePFullName").trimmed();
  // Formatted before it is known whether there is a previous SSN, so the test below trims the
  // result and leaves out the parentheses when nothing but blanks is left.
  const QString pssn = Vexmo::FormatTIN(QStringLiteral("SSN"), text("IncorrectSSN"), suppressDashes_);
  using L = fvreport::ReportLine;
  L l1, l2;
  l1.set(0, text("EmployeeFullName"))
      .set(1, Vexmo::FormatTIN(QStringLiteral("SSN"), text("SSN"), suppressDashes_))
      .set(2, text("Year"))
      .set(3, text("Street"));
  l2.set(0, pname.isEmpty() ? QString() : QStringLiteral("( ") + text("EmployeePFullName") + QStringLiteral(" )"))
      .set(1, pssn.trimmed().isEmpty() ? QString() : QLatin1Char('(') + pssn + QLatin1Char(')'))
      .set(2, isVoid ? QStringLiteral("VOID") : QString())
      .set(3, city + (text("ForeignCountry").trimmed().isEmpty() ? QString() : QStringLiteral("   ") + text("ForeignCountry")));
  d.lines = {l1, l2};
}

QString TrptW2CRegister::SortSubtitle() const { return W2CSortSubtitle(table_.indexName()); }

void TrptW2CRegister::SummaryLines(fvreport::SummaryContext& s) {
  using L = fvreport::ReportLine;
  L count, hash;
  count.set(0, QStringLiteral("Total employees recorded:  ") + QString::number(table_.recordCount()), {}, 3);
  // This is the hash the base class keeps through AddToHash, without the void returns, while the
  // count above includes them.
  hash.set(0, QStringLiteral("Hash of social security:  ") + QString::number(hash_), {}, 3);
  s.lines = {L::spacer(), count, hash};
}
