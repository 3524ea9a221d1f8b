// The register listings of the 1095 windows. See AcaRegister.h.
#include "forms/aca/AcaRegister.h"

#include <QDate>
#include <QHash>
#include <QPointer>

#include "core/vexmo/Lines.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormReports.h"
#include "taxchild/FormWindow.h"
#include "taxchild/PrinterSetup.h"
#include "taxchild/ReportPrompts.h"

namespace aca {

// The table, the client and the dash setting go to the base register. What is kept here is only
// which of the two forms is listed; that choice governs the captions, the second cell, the birth
// date and the wording of the totals.
TrptAcaRegister::TrptAcaRegister(bool employee, fvdb::Table& table, const TRegisterClient& client,
                                 bool suppressDashes, QObject* parent)
    : Trpt1099Register(table, client, suppressDashes, parent), employee_(employee) {
  Caption = employee ? QStringLiteral("1095-C Register Listing")
                     : QStringLiteral("1095-B Register Listing");
  SetTitle(Caption);
}

QVector<fvreport::ReportColumn> TrptAcaRegister::Columns() const {
  // Both lists must keep five entries, because DetailLines fills cells 0 to 4 by number. The
  // captions' padding blanks belong to the text; no width is set beside them.
  const QStringList captions =
      employee_ ? QStringList{QStringLiteral("Control No"), QStringLiteral("Employee ID"),
                              QStringLiteral("              Employee              "),
                              QStringLiteral("    SSN    "),
                              QStringLiteral("                 Address                 ")}
                : QStringList{QStringLiteral("Control No"), QStringLiteral("Origin of Policy"),
                              QStringLiteral("       Responsible Individual       "),
                              QStringLiteral(" SSN / DOB "),
                              QStringLiteral("                 Address                 ")};
  QVector<fvreport::ReportColumn> out;
  for (const QString& c : captions) {
    fvreport::ReportColumn col;
    col.caption = c;
    out << col;
  }
  return out;
}

void TrptAcaRegister::DetailLines(fvreport::DetailContext& d) {
  const bool isVoid = Flag("Void");
  // A void return is still listed, with VOID on its second line, but its TIN stays out of the hash
  // total.
  if (!isVoid) AddToHash(Text("TIN"));
  QStringList name;
  for (const char* f : {"FirstName", "MiddleInitial", "LastName", "Suffix"})
    if (!Text(f).trimmed().isEmpty()) name << Text(f).trimmed();
  // Each return takes two lines that share the columns: the second street line stands under the
  // name, and the city under the street.
  fvreport::ReportLine first;
  first.set(0, Text("Control").trimmed())
      .set(1, Text(employee_ ? "EmployeeId" : "OriginOfPolicy").trimmed())
      .set(2, name.join(QLatin1Char(' ')))
      .set(3, FormattedTIN(Text("TINType"), Text("TIN")))
      .set(4, Text("Street").trimmed());
  QString city;
  // A foreign address ends with its country code in brackets, a domestic one with the delivery
  // point after "DP: ". Both labels are printed even when the value is empty.
  if (Flag("Foreign")) {
    city = Vexmo::FitCityLine40(Text("ForeignCity"), Text("ForeignState"),
                                Text("ForeignPostalCode"), QString()) +
           QStringLiteral(" (") + Text("CountryCode").trimmed() + QLatin1Char(')');
  } else {
    city = Vexmo::FormatCityLine40(Text("City"), Text("State"), Text("Zip"), Text("ZipExt")) +
           QStringLiteral(" DP: ") + Text("DeliveryPoint").trimmed();
  }
  fvreport::ReportLine second;
  second.set(0, isVoid ? QStringLiteral("VOID") : QString()).set(2, Text("Street2").trimmed());
  if (!employee_) {
    // The birth date goes under the SSN, on the 1095-B only. December 30, 1899 is day zero of the
    // Delphi and OLE date count, so it is taken as no date and the cell stays empty.
    const fvdb::Field* born = table_.findField(QStringLiteral("BirthDate"));
    const QDate date = born && !born->isNull() ? born->asDate() : QDate();
    if (date.isValid() && date != QDate(1899, 12, 30))
      second.set(3, date.toString(QStringLiteral("MM/dd/yyyy")));
  }
  second.set(4, city);
  d.lines = {first, second};
}

QString TrptAcaRegister::MissingTINFilterText() const { return QStringLiteral("TIN = ''"); }

QString TrptAcaRegister::SortSubtitle() const {
  // The index name is compared in capitals, so "ix_name" matches too. An index not listed here
  // gives an empty subtitle.
  const QString ix = table_.indexName().toUpper();
  if (ix == QLatin1String("IX_DEFAULT")) return QStringLiteral("Sorted by Natural Order");
  if (ix == QLatin1String("IX_TIN")) return QStringLiteral("Sorted by Taxpayer ID");
  if (ix == QLatin1String("IX_NAME"))
    return employee_ ? QStringLiteral("Sorted by Employee")
                     : QStringLiteral("Sorted by Responsible Individual");
  if (ix == QLatin1String("IX_STATE")) return QStringLiteral("Sorted by State");
  if (ix == QLatin1String("IX_ZIP")) return QStringLiteral("Sorted by ZIP Code");
  if (ix == QLatin1String("IX_CONTROL")) return QStringLiteral("Sorted by Employee Control Number");
  return QString();
}

void TrptAcaRegister::SummaryLines(fvreport::SummaryContext& s) {
  fvreport::ReportLine count;
  // The count is the table's own record count, so void returns are not taken off here. The hash is
  // complete only once the detail lines have run, as they add to it.
  count
      .set(0,
           employee_ ? QStringLiteral("Total employees recorded:")
                     : QStringLiteral("Total responsible individuals recorded:"),
           {true}, 2)
      .set(2, QString::number(table_.recordCount()));
  fvreport::ReportLine hash;
  hash.set(0, QStringLiteral("Hash of social security:"), {true}, 2).set(2, QString::number(hash_));
  s.lines = {fvreport::ReportLine::spacer(), count, hash};
}

namespace {

// The register of each window class (1095-B, 1095-C) while it runs or is previewed.
QHash<QString, QPointer<TrptRegister>> AcaRunningRegisters;

}  // namespace

void RunAcaRegister(fvform::TFormWindow& w, bool missingTin) {
  // The first call for a window class adds an empty entry. A QPointer becomes null when its report
  // is deleted, so an old entry never points to a report that is gone. A second request during a
  // run is ignored.
  QPointer<TrptRegister>& running = AcaRunningRegisters[w.Description().ClassName];
  if (running && running->IsRunning()) return;
  fvdb::Table& t = *w.txForm;
  if (!t.active()) return;
  fvform::SetupReportPrinter(w);
  const bool printNow = missingTin ? PromptMissingTINRegister() : PromptRegisterListing();
  // Changes still being typed are posted first, so that the register lists them. If the table is
  // still not in Browse afterwards, the command stops silently.
  if (t.state() == fvdb::DatasetState::Edit || t.state() == fvdb::DatasetState::Insert) {
    t.post();
    if (t.state() != fvdb::DatasetState::Browse) throw fvui::SilentAbort();
  }
  const fvdb::Bookmark mark = t.bookmark();  // the user's return, before the mode filters
  const bool dashes = fvMain && fvMain->Settings().SuppressDashes;
  // The report reads the window's own table, not a copy, and so moves its cursor; hence the
  // bookmark above. The recipient noun decides the form: "employee" means 1095-C, anything else
  // 1095-B.
  auto* report = new TrptAcaRegister(w.Description().RecipientNoun == QLatin1String("employee"),
                                     t, RegisterClientFrom(ActiveClientRow()), dashes);
  report->SetMissingTINMode(missingTin);
  // Afterwards the cursor stands in the control-number box.
  fvform::RunWindowReport(w, report, printNow, running, mark, QStringLiteral("edControl"));
}

}  // namespace aca
