// The W-2c's corrected state and local wage report (see W2CStateWage.h).
#include "forms/w2c/W2CStateWage.h"

#include <QApplication>
#include <QPointer>
#include <algorithm>

#include "core/vexmo/Messages.h"
#include "core/vexmo/Tin.h"
#include "forms/w2c/W2CReports.h"
#include "platform/db/Table.h"
#include "platform/report/TrptPreview.h"
#include "shell/Main.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormWindow.h"
#include "taxchild/PrinterSetup.h"
#include "taxchild/ReportPrompts.h"

namespace {

// Turns the state and local amounts of W-2c returns into a previewed or printed list.
// W2CStateWageReport asks for the options and has W2CStateWageRows copy the table into plain rows,
// one for a filled state slot. TrptW2CStateWage loads those rows into its own memory source, and
// Define gives the report that source, the columns and the two callbacks that build the detail and
// total lines. Amounts travel as stored integers and become text only in those callbacks. Define
// has to run before the report generates, which Generate sees to.
const QString kW2CStateWageCaption = QStringLiteral("State and Local Wage Report");

}  // namespace

// Zero leaves the cell blank, so a side with no amount prints nothing; the grand totals go through
// W2CStateWageTotal, where a zero still shows.
QString W2CStateWageAmount(qint64 stored) {
  return stored == 0 ? QString() : W2CReportMoney(stored);
}

// The sign is taken off before formatting and shown by the parentheses instead: for -5 the
// formatter gets 5, and its text is put between the brackets.
QString W2CStateWageTotal(qint64 stored) {
  const QString text = fvreport::formatMoney(stored < 0 ? -stored : stored);
  return stored < 0 ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

// Opens a second, read-only table on the same database and table name, so the loop below does not
// move the caller's current record. The index has to be chosen before the open.
QVector<TW2CStateWageRow> W2CStateWageRows(fvdb::Table& table) {
  QVector<TW2CStateWageRow> rows;
  fvdb::Table t(table.database());
  t.setTableName(table.tableName());
  t.setIndexName(QStringLiteral("IX_DEFAULT"));
  t.setReadOnly(true);
  t.open();
  auto text = [&t](const QString& f) { return t.fieldByName(f).asString(); };
  auto money = [&t](const QString& f) { return t.fieldByName(f).asCurrency(); };
  for (t.first(); !t.eof(); t.next()) {
    if (t.fieldByName(QStringLiteral("Void")).asBoolean()) continue;
    // The slot number is spliced into the field names, so "1" gives PState1, PState1Wages and
    // PLocal1Tax. A return with both slots filled yields two rows. One state, previous or
    // corrected, is enough to keep a slot; with both blank it is skipped even if it holds amounts.
    for (const QString& n : {QStringLiteral("1"), QStringLiteral("2")}) {
      if (text("PState" + n).trimmed().isEmpty() && text("CState" + n).trimmed().isEmpty())
        continue;
      TW2CStateWageRow r;
      r.LastName = text(QStringLiteral("LastName")).left(16);
      r.FirstName = text(QStringLiteral("FirstName")).left(15);
      r.MiddleInitial = text(QStringLiteral("MiddleInitial")).left(1);
      r.TIN = text(QStringLiteral("SSN")).left(9);
      r.PState = text("PState" + n).left(2);
      r.PStateWages = money("PState" + n + "Wages");
      r.PStateTax = money("PState" + n + "Tax");
      r.PLocal = text("PLocal" + n).left(10);
      r.PLocalWages = money("PLocal" + n + "Wages");
      r.PLocalTax = money("PLocal" + n + "Tax");
      r.CState = text("CState" + n).left(2);
      r.CStateWages = money("CState" + n + "Wages");
      r.CStateTax = money("CState" + n + "Tax");
      r.CLocal = text("CLocal" + n).left(10);
      r.CLocalWages = money("CLocal" + n + "Wages");
      r.CLocalTax = money("CLocal" + n + "Tax");
      rows << r;
    }
  }
  // Compares name parts without regard to case and moves to the next key only on a tie, the TIN
  // last. Stability matters for a return with two slots: its rows tie on all four keys, and slot 1
  // stays ahead of slot 2.
  std::stable_sort(rows.begin(), rows.end(), [](const TW2CStateWageRow& a, const TW2CStateWageRow& b) {
    const QStringList ka{a.LastName, a.FirstName, a.MiddleInitial, a.TIN};
    const QStringList kb{b.LastName, b.FirstName, b.MiddleInitial, b.TIN};
    for (int i = 0; i < ka.size(); ++i)
      if (const int c = ka[i].compare(kb[i], Qt::CaseInsensitive); c != 0) return c < 0;
    return false;
  });
  return rows;
}

// The report is made a child of this object, so deleting this object deletes the report too.
TrptW2CStateWage::TrptW2CStateWage(const QVector<TW2CStateWageRow>& rows,
                                   const TRegisterClient& client, bool suppressDashes,
                                   QObject* parent)
    : QObject(parent), report_(new fvreport::Report(this)), client_(client),
      dashes_(suppressDashes) {
  // The order of these names must match the order of the values in addRow below, since values are
  // paired with fields by position. Define looks the fields up by these same names.
  source_.setFields({"LastName", "FirstName", "MiddleInitial", "TIN", "PState", "PStateWages",
                     "PStateTax", "PLocal", "PLocalWages", "PLocalTax", "CState", "CStateWages",
                     "CStateTax", "CLocal", "CLocalWages", "CLocalTax"});
  // Money goes in as its stored integer, which is what the detail callback reads back with
  // toLongLong.
  for (const TW2CStateWageRow& r : rows)
    source_.addRow({r.LastName, r.FirstName, r.MiddleInitial, r.TIN, r.PState,
                    r.PStateWages.stored(), r.PStateTax.stored(), r.PLocal,
                    r.PLocalWages.stored(), r.PLocalTax.stored(), r.CState,
                    r.CStateWages.stored(), r.CStateTax.stored(), r.CLocal,
                    r.CLocalWages.stored(), r.CLocalTax.stored()});
  source_.setIndexName(QStringLiteral("IX_EMPLOYEE"));
}

void TrptW2CStateWage::Define() {
  fvreport::Report& r = *report_;
  r.setTitle(QStringLiteral("Corrected State and Local Wage Report (") + client_.TaxYear +
             QLatin1Char(')'));
  r.setSubtitles({client_.Name1.trimmed() + QStringLiteral(" (") + client_.Id + QLatin1Char(')'),
                  QStringLiteral("Taxpayer ID ") +
                      Vexmo::FormatTIN(client_.TINType, client_.TIN, dashes_),
                  QStringLiteral("- - - - - - - - - - - - - - Previously Reported / Corrected "
                                 "Information - - - - - - - - - - - - -")});
  auto col = [](const QString& caption, qreal width, Qt::Alignment a = Qt::AlignLeft) {
    fvreport::ReportColumn c;
    c.caption = caption;
    c.width = width;
    c.align = a;
    return c;
  };
  r.setColumns({col(QStringLiteral("Employee (Last, First Initial)"), 150),
                col(QStringLiteral("ST"), 20),
                col(QStringLiteral("State Wages"), 70, Qt::AlignRight),
                col(QStringLiteral("State Tax"), 65, Qt::AlignRight),
                col(QStringLiteral("Locality"), 60),
                col(QStringLiteral("Local Wages"), 70, Qt::AlignRight),
                col(QStringLiteral("Local Tax"), 65, Qt::AlignRight)});
  // The report receives the address of a member, so this object has to stay alive as long as the
  // report is used.
  r.setSource(&source_);
  // Each total is registered under its own field's name; the summary callback asks for it by that
  // name.
  for (const char* f : {"PStateWages", "PStateTax", "PLocalWages", "PLocalTax", "CStateWages",
                        "CStateTax", "CLocalWages", "CLocalTax"})
    r.sumField(QString::fromLatin1(f), QString::fromLatin1(f));
  // A local copy lets the detail callback capture the flag by value instead of capturing this.
  const bool dashes = dashes_;
  r.onDetail = [dashes](fvreport::DetailContext& d) {
    const fvreport::RecordSource& s = d.record;
    auto v = [&s](const QString& f) { return s.fieldValue(f); };
    // Fills columns 1 to 6 for one side of the record. The prefix picks the side: "P" reads PState
    // and PStateWages, "C" reads CState and CStateWages. Column 0 is left to the caller, because
    // it differs between the two lines.
    auto side = [&](fvreport::ReportLine& line, const QString& p) {
      line.set(1, v(p + "State").toString())
          .set(2, W2CStateWageAmount(v(p + "StateWages").toLongLong()))
          .set(3, W2CStateWageAmount(v(p + "StateTax").toLongLong()))
          .set(4, v(p + "Local").toString())
          .set(5, W2CStateWageAmount(v(p + "LocalWages").toLongLong()))
          .set(6, W2CStateWageAmount(v(p + "LocalTax").toLongLong()));
    };
    fvreport::ReportLine first, second;
    first.set(0, v("LastName").toString().trimmed() + QStringLiteral(", ") +
                     v("FirstName").toString().trimmed() + QLatin1Char(' ') +
                     v("MiddleInitial").toString().trimmed());
    side(first, QStringLiteral("P"));
    // The corrected line has no name in column 0; it carries the formatted SSN under the name of
    // the line above.
    second.set(0, Vexmo::FormatTIN(QStringLiteral("SSN"), v("TIN").toString(), dashes));
    side(second, QStringLiteral("C"));
    d.lines = {first, second, fvreport::ReportLine::spacer()};
  };
  r.onSummary = [](fvreport::SummaryContext& s) {
    auto sum = [&s](const char* f) { return W2CStateWageTotal(s.totals.value(QString::fromLatin1(f))); };
    fvreport::ReportLine p, c;
    // Columns 1 and 4 stay empty here, as state and locality are text and have no total.
    p.set(0, QStringLiteral("Grand Totals:"), {true})
        .set(2, sum("PStateWages")).set(3, sum("PStateTax"))
        .set(5, sum("PLocalWages")).set(6, sum("PLocalTax"));
    c.set(2, sum("CStateWages")).set(3, sum("CStateTax"))
        .set(5, sum("CLocalWages")).set(6, sum("CLocalTax"));
    s.lines = {fvreport::ReportLine::spacer(), p, c};
  };
}

int TrptW2CStateWage::Generate() {
  Define();
  return report_->generate();
}

// Generates afresh first, so a caller need not call Generate before it.
bool TrptW2CStateWage::WritePdf(const QString& path) {
  Generate();
  return report_->writePdf(path);
}

void W2CStateWageReport(fvform::TFormWindow& w) {
  // QPointer turns null by itself when the report is destroyed, so the command is blocked while a
  // preview is open and free again once its report is gone.
  static QPointer<TrptW2CStateWage> running;
  if (running || !w.txForm->active()) return;
  fvform::SetupReportPrinter(w);                                    // Cancel: silent end
  const bool printNow = PromptReportOptions(kW2CStateWageCaption);  // Cancel: silent end
  if (fvMain) fvMain->ShowStatusText(QStringLiteral("Preparing report..."));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QVector<TW2CStateWageRow> rows;
  // The wait cursor and status text have to be undone on failure too; the error is then passed on
  // to the caller.
  try {
    rows = W2CStateWageRows(*w.txForm);
  } catch (...) {
    QApplication::restoreOverrideCursor();
    if (fvMain) fvMain->ClearStatusText();
    throw;
  }
  QApplication::restoreOverrideCursor();
  if (fvMain) fvMain->ClearStatusText();
  if (rows.isEmpty()) {
    Vexmo::MessageBoxTopMost(QStringLiteral("No State or Local wages to report."),
                             kW2CStateWageCaption, Vexmo::mbsOK, Vexmo::mdbFirst,
                             Vexmo::miInformation);
    w.show();
    return;
  }
  const bool dashes = fvMain && fvMain->Settings().SuppressDashes;
  auto* report = new TrptW2CStateWage(rows, RegisterClientFrom(ActiveClientRow()), dashes);
  running = report;
  report->Generate();
  // Printing needs the report only until print() returns, so it is deleted here, which also clears
  // the running guard.
  if (printNow) {
    report->Report()->print();
    delete report;
  } else {
    TrptPreview* preview =
        TrptPreview::CreateForReport(QApplication::activeWindow(), report->Report());
    // The preview outlives this function and works on the report, so the report is released only
    // after the preview is destroyed. Deleting it later, from the event loop, keeps that out of
    // the preview's own destruction.
    QObject::connect(preview, &QObject::destroyed, report, &QObject::deleteLater);
    preview->show();
  }
  w.show();
}
