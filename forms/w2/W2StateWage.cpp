// The State and Local Wage Report and the reporting filter's rule (see W2StateWage.h).
#include "forms/w2/W2StateWage.h"

#include <QApplication>
#include <algorithm>

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "forms/w2/RW2.h"
#include "forms/w2/fmW2.h"
#include "platform/db/Table.h"
#include "platform/report/TrptPreview.h"
#include "shell/Main.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/PrinterSetup.h"
#include "taxchild/ReportPrompts.h"

namespace {

// Turns the state lines of the W-2 returns into a grouped wage report and decides which returns
// pass the state and locality filter. The command collects the rows first and stops when there are
// none; otherwise the report object copies them into an in-memory source and prints or previews
// from that. Money travels as the stored integer of fvdb::Currency and becomes text only when a
// line is built. The suppress choice must be set before Generate, which rebuilds the definition
// and copies the choice into the detail callback. The filter rule stands apart; the report does
// not call it.
const QString kStateWageCaption = QStringLiteral("State and Local Wage Report");

// A zero amount leaves its detail cell blank. The footers and grand totals do not go through here,
// so they format a zero in their own way.
QString W2StateWageMoney(qint64 stored) { return stored == 0 ? QString() : W2ReportMoney(stored); }

}  // namespace

// Walks its own read-only table opened on the same database and table name, so the caller's
// cursor, and the record the window stands on, stays put. One return gives no row, one or two,
// depending on how many of its two state lines name a state.
QVector<TW2StateWageRow> W2StateWageRows(fvdb::Table& table) {
  QVector<TW2StateWageRow> rows;
  fvdb::Table t(table.database());
  t.setTableName(table.tableName());
  t.setIndexName(QStringLiteral("IX_DEFAULT"));
  t.setReadOnly(true);
  t.open();
  auto text = [&t](const QString& f) { return t.fieldByName(f).asString(); };
  auto money = [&t](const QString& f) { return t.fieldByName(f).asCurrency(); };
  for (t.first(); !t.eof(); t.next()) {
    if (t.fieldByName(QStringLiteral("Void")).asBoolean()) continue;
    for (const QString& n : {QStringLiteral("1"), QStringLiteral("2")}) {
      // The line number is spliced into the field names: for "1" the loop reads State1,
      // State1Wages, State1Tax, Local1Type, Local1, Local1Wages and Local1Tax.
      const QString state = text(QStringLiteral("State") + n).trimmed();
      if (state.isEmpty()) continue;
      TW2StateWageRow r;
      r.State = state.toUpper();
      r.LastName = text(QStringLiteral("LastName")).left(18);
      r.FirstName = text(QStringLiteral("FirstName"));
      r.MiddleInitial = text(QStringLiteral("MiddleInitial"));
      r.TIN = text(QStringLiteral("TIN"));
      r.StateWages = money(QStringLiteral("State") + n + QStringLiteral("Wages"));
      r.StateTax = money(QStringLiteral("State") + n + QStringLiteral("Tax"));
      // Type code, colon and name, cut to nine characters: type C with PHOENIX CITY becomes
      // C:PHOENIX. Sorting and grouping both use this cut text, and the leading code keeps
      // localities of one type together within a state.
      r.Local = (text(QStringLiteral("Local") + n + QStringLiteral("Type")) + QLatin1Char(':') +
                 text(QStringLiteral("Local") + n))
                    .left(9);
      r.LocalWages = money(QStringLiteral("Local") + n + QStringLiteral("Wages"));
      r.LocalTax = money(QStringLiteral("Local") + n + QStringLiteral("Tax"));
      rows << r;
    }
  }
  // The group footers need rows of one state, and within it one locality, to stand together. The
  // sort is stable, so rows equal in all five parts keep the order in which the table was read.
  std::stable_sort(rows.begin(), rows.end(), [](const TW2StateWageRow& a, const TW2StateWageRow& b) {
    auto key = [](const TW2StateWageRow& r) {
      return QStringList{r.State, r.Local, r.LastName, r.FirstName, r.MiddleInitial};
    };
    const QStringList ka = key(a), kb = key(b);
    // The first part that differs decides. AZ, C:MESA, SMITH comes before AZ, C:TEMPE, ADAMS,
    // because the locality is compared before the name.
    for (int i = 0; i < ka.size(); ++i)
      if (const int c = ka[i].compare(kb[i], Qt::CaseInsensitive); c != 0) return c < 0;
    // Rows equal in every part must answer false both ways round; the sort requires a strict
    // ordering.
    return false;
  });
  return rows;
}

bool W2StateLocalAccepts(const QString& s, const QString& l, const QString& state1,
                         const QString& state2, const QString& local1, const QString& local2) {
  auto norm = [](const QString& v) { return v.trimmed().toUpper(); };
  const QString S = norm(s), L = norm(l), s1 = norm(state1), s2 = norm(state2),
                l1 = norm(local1), l2 = norm(local2);
  // With no filter at all even a return without a state passes. With one part given, either of the
  // two lines may match it.
  if (S.isEmpty() && L.isEmpty()) return true;
  if (L.isEmpty()) return s1 == S || s2 == S;
  if (S.isEmpty()) return l1 == L || l2 == L;
  // State and locality must match on the same line. A filter of AZ and MESA refuses a return whose
  // first line is AZ with TEMPE and whose second is NM with MESA, although both values occur in
  // it.
  return (s1 == S && l1 == L) || (s2 == S && l2 == L);
}

// --- the report --------------------------------------------------------------------------------

TrptW2StateWage::TrptW2StateWage(const QVector<TW2StateWageRow>& rows,
                                 const TRegisterClient& client, bool suppressDashes,
                                 QObject* parent)
    : QObject(parent), report_(new fvreport::Report(this)), client_(client),
      dashes_(suppressDashes) {
  // The values given to addRow below follow this list position by position, so a field added or
  // moved here must be added or moved there too.
  source_.setFields({"State", "TIN", "LastName", "FirstName", "MiddleInitial", "Local",
                     "StateWages", "StateTax", "LocalWages", "LocalTax"});
  for (const TW2StateWageRow& r : rows)
    source_.addRow({r.State, r.TIN, r.LastName, r.FirstName, r.MiddleInitial, r.Local,
                    r.StateWages.stored(), r.StateTax.stored(), r.LocalWages.stored(),
                    r.LocalTax.stored()});
  source_.setIndexName(QStringLiteral("IX_STATE"));
}

void TrptW2StateWage::Define() {
  fvreport::Report& r = *report_;
  r.setTitle(kStateWageCaption + QStringLiteral(" (") + client_.TaxYear + QLatin1Char(')'));
  r.setSubtitles({client_.Name1.trimmed() + QStringLiteral(" (") + client_.Id + QLatin1Char(')'),
                  QStringLiteral("Taxpayer ID ") +
                      Vexmo::FormatTIN(client_.TINType, client_.TIN, false) +
                      (suppress_ ? QStringLiteral(" -- Details Suppressed") : QString())});
  auto col = [](const QString& caption, qreal width, Qt::Alignment a = Qt::AlignLeft) {
    fvreport::ReportColumn c;
    c.caption = caption;
    c.width = width;
    c.align = a;
    return c;
  };
  r.setColumns({col(QStringLiteral("ST"), 18), col(QStringLiteral("      SSN      "), 62),
                col(QStringLiteral("Last Name"), 80), col(QStringLiteral("First Name"), 60),
                col(QStringLiteral("M"), 10), col(QString::fromUtf8("\xC2\xB9 Locality"), 50),
                col(QStringLiteral("State Wages"), 62, Qt::AlignRight),
                col(QStringLiteral("State Tax"), 55, Qt::AlignRight),
                col(QStringLiteral("Local Wages"), 62, Qt::AlignRight),
                col(QStringLiteral("Local Tax"), 55, Qt::AlignRight)});
  // The report gets a pointer to a member of this object, so this object has to live as long as
  // the report is in use.
  r.setSource(&source_);
  // Each sum is kept under the name of its own field; the footers and the grand totals look it up
  // by that name.
  for (const char* f : {"StateWages", "StateTax", "LocalWages", "LocalTax"})
    r.sumField(QString::fromLatin1(f), QString::fromLatin1(f));
  const bool dashes = dashes_;
  const bool suppress = suppress_;
  // Both flags are captured by value, so a change made after Define has no effect on the lines
  // until Define runs again.
  r.onDetail = [dashes, suppress](fvreport::DetailContext& d) {
    const fvreport::RecordSource& s = d.record;
    auto v = [&s](const char* f) { return s.fieldValue(QString::fromLatin1(f)); };
    fvreport::ReportLine line;
    line.set(0, v("State").toString())
        .set(1, Vexmo::FormatTIN(QStringLiteral("SSN"), v("TIN").toString(), dashes))
        .set(2, v("LastName").toString())
        .set(3, v("FirstName").toString())
        .set(4, v("MiddleInitial").toString())
        .set(5, v("Local").toString())
        .set(6, W2StateWageMoney(v("StateWages").toLongLong()))
        .set(7, W2StateWageMoney(v("StateTax").toLongLong()))
        .set(8, W2StateWageMoney(v("LocalWages").toLongLong()))
        .set(9, W2StateWageMoney(v("LocalTax").toLongLong()));
    // A suppressed row is still handed over as a line and only marked invisible. The totals come
    // from the summed fields, not from these lines.
    line.visible = !suppress;
    d.lines = {line};
  };
  auto sum = [](const fvreport::Totals& t, const char* f) {
    return fvreport::formatMoney(t.value(QString::fromLatin1(f)));
  };
  fvreport::ReportGroup state;
  state.keyField = QStringLiteral("State");
  // Neither group prints a heading; its footer names the state or locality instead.
  state.header = [](fvreport::GroupContext& g) { g.lines.clear(); };
  state.footer = [sum](fvreport::GroupContext& g) {
    fvreport::ReportLine line;
    line.set(0, g.key + QStringLiteral(" TOTALS"), {true}, 3)
        .set(6, sum(g.totals, "StateWages"))
        .set(7, sum(g.totals, "StateTax"))
        .set(8, sum(g.totals, "LocalWages"))
        .set(9, sum(g.totals, "LocalTax"));
    g.lines = {line, fvreport::ReportLine::spacer()};
  };
  fvreport::ReportGroup local;
  // The state is part of the key, so the same locality text at the end of one state and the start
  // of the next still makes two groups.
  local.key = [](const fvreport::RecordSource& s) {
    return s.fieldValue(QStringLiteral("State")).toString() + QLatin1Char('|') +
           s.fieldValue(QStringLiteral("Local")).toString();
  };
  local.header = [](fvreport::GroupContext& g) { g.lines.clear(); };
  // The locality's sums in the footer's own picture ("###,###,###.00": a zero reads ".00").
  auto localSum = [](const fvreport::Totals& t, const char* f) {
    return Vexmo::FormatCurr(QStringLiteral("###,###,###.00"),
                             fvdb::Currency::fromStored(t.value(QString::fromLatin1(f))));
  };
  local.footer = [localSum](fvreport::GroupContext& g) {
    const QString state = g.key.section(QLatin1Char('|'), 0, 0);
    // Everything after the first bar is taken, so a bar inside the locality text is kept.
    const QString place = g.key.section(QLatin1Char('|'), 1).trimmed();
    const int n = g.totals.records;
    fvreport::ReportLine line;
    // Three records for C:MESA in AZ read "3 AZ / C:MESA EMPLOYEES". The count is of records, so a
    // return with both of its lines in this group counts twice. Only the local amounts are printed
    // here; the state amounts wait for the state footer.
    line.set(0,
             QString::number(n) + QLatin1Char(' ') + state + QStringLiteral(" / ") +
                 (place.isEmpty() ? QStringLiteral("LOCAL") : place) +
                 (n <= 1 ? QStringLiteral(" EMPLOYEE") : QStringLiteral(" EMPLOYEES")),
             {}, 6)
        .set(8, localSum(g.totals, "LocalWages"))
        .set(9, localSum(g.totals, "LocalTax"));
    g.lines = {line};
  };
  // Outer group first: a state's localities close before its own footer prints.
  r.groups = {state, local};
  r.onSummary = [sum](fvreport::SummaryContext& s) {
    fvreport::ReportLine line;
    line.set(0, QStringLiteral("GRAND TOTALS"), {true}, 3)
        .set(6, sum(s.totals, "StateWages"))
        .set(7, sum(s.totals, "StateTax"))
        .set(8, sum(s.totals, "LocalWages"))
        .set(9, sum(s.totals, "LocalTax"));
    fvreport::ReportLine note;
    note.set(0, QString::fromUtf8(
                    "\xC2\xB9 Locality Codes: C = City, D = County, E = School, F = Other"),
             {}, 0);
    s.lines = {fvreport::ReportLine::spacer(), line, fvreport::ReportLine::spacer(), note};
  };
}

int TrptW2StateWage::Generate() {
  Define();
  return report_->generate();
}

bool TrptW2StateWage::WritePdf(const QString& path) {
  Generate();
  return report_->writePdf(path);
}

// --- the command -------------------------------------------------------------------------------

void W2StateWageReport(TfvW2& w) {
  // Lets one report exist at a time. The QPointer turns null by itself when the report object is
  // destroyed, which frees the command for the next run.
  static QPointer<TrptW2StateWage> running;
  if (running || !w.txForm->active()) return;
  // The window comes to the front again however the command ends.
  struct ShowAgain {
    TfvW2& w;
    ~ShowAgain() { w.show(); }
  } showAgain{w};
  fvform::SetupReportPrinter(w);                                 // Cancel: silent end
  const bool printNow = PromptReportOptions(kStateWageCaption);  // Cancel: silent end
  // Yes prints the totals alone, No prints the details too, and No is the default button.
  const int answer = Vexmo::MessageBoxTopMost(QStringLiteral("Do you want to suppress details?"),
                                              kStateWageCaption, Vexmo::mbsYesNoCancel,
                                              Vexmo::mdbSecond, Vexmo::miQuestion);
  if (answer == Vexmo::IDCANCEL) return;
  fvdb::Table& t = *w.txForm;
  if (fvMain) fvMain->ShowStatusText(QStringLiteral("Preparing report..."));
  // Override cursors stack, so this one needs exactly one restore on either way out: in the catch
  // before the error goes on, or after the rows are read and before any message box opens.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QVector<TW2StateWageRow> rows;
  try {
    rows = W2StateWageRows(t);
  } catch (...) {
    QApplication::restoreOverrideCursor();
    if (fvMain) fvMain->ClearStatusText();
    throw;
  }
  QApplication::restoreOverrideCursor();
  if (fvMain) fvMain->ClearStatusText();
  if (rows.isEmpty()) {
    Vexmo::MessageBoxTopMost(QStringLiteral("No State or Local wages to report."),
                             kStateWageCaption, Vexmo::mbsOK, Vexmo::mdbFirst,
                             Vexmo::miInformation);
    return;
  }
  const bool dashes = fvMain && fvMain->Settings().SuppressDashes;
  auto* report = new TrptW2StateWage(rows, RegisterClientFrom(ActiveClientRow()), dashes);
  // Must come before Generate, which is where the flag is read.
  report->SetSuppressDetails(answer == Vexmo::IDYES);
  running = report;
  if (printNow) {
    report->Generate();
    report->Report()->print();
    delete report;
  } else {
    report->Generate();
    TrptPreview* preview = TrptPreview::CreateForReport(QApplication::activeWindow(), report->Report());
    // The preview shows a report owned by this object, so the object is released only once the
    // preview is gone. Until then the running pointer blocks a second report.
    QObject::connect(preview, &QObject::destroyed, report, &QObject::deleteLater);
    preview->show();
  }
}
