// The covered-individual export of the 1095 windows. See ACAExport.h.
#include "forms/aca/ACAExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/TopMostDialogs.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/PrivateFiles.h"
#include "forms/aca/ACAShared.h"
#include "platform/db/Table.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"
#include "taxchild/FormWindow.h"

namespace aca {

// Collects the user's choice of scope and folder, then writes the matching detail rows as
// comma-separated text. RunCoveredExport drives it all: it counts the rows, fills the dialog
// through its setters, runs it, and passes the choice to CoveredExportFileName and
// WriteCoveredExport. The dialog touches no table; it hands back only the radio choice and Folder,
// which are read after it closes. The current record of the window's txForm decides which return
// is the selected one, so it has to stay put from the counting to the writing.
TfmExportCoveredIndividuals::TfmExportCoveredIndividuals(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmExportCoveredIndividuals"));
  setWindowTitle(QStringLiteral("Covered Individuals Export Options"));
  auto* outer = new QVBoxLayout(this);
  auto* sel = new QHBoxLayout;
  lbSelectedCaption = new QLabel(QStringLiteral("Responsible Individual (Selected):"), this);
  lbSelectedName = new QLabel(this);
  lbSelectedCount = new QLabel(QStringLiteral("0"), this);
  lbSelectedCount->setToolTip(QStringLiteral("Covered individuals"));
  sel->addWidget(lbSelectedCaption);
  sel->addWidget(lbSelectedName);
  sel->addWidget(lbSelectedCount);
  outer->addLayout(sel);
  auto* all = new QHBoxLayout;
  lbAllCaption = new QLabel(QStringLiteral("ALL RESPONSIBLE INDIVIDUALS = "), this);
  lbTotalCount = new QLabel(QStringLiteral("0"), this);
  lbTotalCount->setToolTip(QStringLiteral("Covered individuals"));
  all->addWidget(lbAllCaption);
  all->addWidget(lbTotalCount);
  outer->addLayout(all);
  auto* group = new QGroupBox(QStringLiteral(" &Export Covered Individuals for  "), this);
  auto* g = new QVBoxLayout(group);
  rbSelected = new QRadioButton(QStringLiteral("The selected responsible individual"), group);
  rbAll = new QRadioButton(QStringLiteral("All responsible individuals"), group);
  g->addWidget(rbSelected);
  g->addWidget(rbAll);
  outer->addWidget(group);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setEnabled(false);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addWidget(btnOK);
  buttons->addWidget(cancel);
  outer->addLayout(buttons);
  // Neither button starts checked, so OK stays disabled until the user makes a choice.
  for (QRadioButton* r : {rbSelected, rbAll})
    connect(r, &QRadioButton::toggled, this, [this] { btnOK->setEnabled(true); });
  connect(btnOK, &QPushButton::clicked, this, fvui::guarded([this] { btnOKClick(); }));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The constructor's captions serve every other form name. The change goes one way: a later call
// with another name does not bring the first captions back.
void TfmExportCoveredIndividuals::SetFormName(const QString& name) {
  if (name != QLatin1String("1095-C")) return;
  lbSelectedCaption->setText(QStringLiteral("Selected Employee:"));
  lbAllCaption->setText(QStringLiteral("ALL EMPLOYEES = "));
  rbSelected->setText(QStringLiteral("The selected employee"));
  rbAll->setText(QStringLiteral("All employees"));
}

void TfmExportCoveredIndividuals::SetSelectedName(const QString& name) {
  lbSelectedName->setText(name);
}

// A count of 0 disables the choice and strikes out the name; a later count above 0 undoes both.
void TfmExportCoveredIndividuals::SetSelectedCount(int count) {
  lbSelectedCount->setText(QString::number(count));
  rbSelected->setEnabled(count > 0);
  QFont f = lbSelectedName->font();
  f.setStrikeOut(count == 0);
  lbSelectedName->setFont(f);
}

void TfmExportCoveredIndividuals::SetTotalCount(int count) {
  lbTotalCount->setText(QString::number(count));
  rbAll->setEnabled(count > 0);
}

// False also when nothing is checked, so it means "all returns" only once OK has been accepted.
bool TfmExportCoveredIndividuals::SelectedOnly() const { return rbSelected->isChecked(); }

void TfmExportCoveredIndividuals::btnOKClick() {
  const QString folder = BrowseForFolder(this, QStringLiteral("Select the folder for this export"),
                                         ::ExportFolder);
  if (folder.isEmpty()) return;  // the options stay open
  // Folder is set before accept(), so an accepted dialog carries a folder that is not empty.
  Folder = folder;
  accept();
}

// Client ABC, form 1095-B, last name Smith and counter 42 give
// FV2015_ABC_1095-B_Smith_000042_CI.CSV; for all returns the name is FV2015_ABC_1095-B_CI.CSV, and
// lastName and counter are ignored.
QString CoveredExportFileName(const QString& folder, const QString& clientId,
                              const QString& formName, bool selectedOnly,
                              const QString& lastName, int counter) {
  QString name = QStringLiteral("FV2015_") + clientId + QLatin1Char('_') + formName;
  if (selectedOnly)
    name += QLatin1Char('_') + lastName + QLatin1Char('_') +
            QStringLiteral("%1").arg(counter, 6, 10, QLatin1Char('0'));
  return QDir(folder).filePath(name + QStringLiteral("_CI.CSV"));
}

namespace {

// An empty value stays empty rather than becoming a pair of quotes. Inner quotes are doubled: Ann
// "Bo" Lee is written as "Ann ""Bo"" Lee".
QString AcaExportQuoted(const QString& v) {
  return v.isEmpty() ? QString() : QLatin1Char('"') + QString(v).replace('"', "\"\"") + QLatin1Char('"');
}

}  // namespace

// The whole text is built in memory and handed over in one call at the end. When no row matches,
// the file holds the heading line alone and the result is 0.
int WriteCoveredExport(fvform::TFormWindow& w, const QString& fileName, bool selectedOnly) {
  fvdb::Table& rows = *w.txFormD;
  QStringList lines;
  QStringList head = {QStringLiteral("\"#\""), QStringLiteral("\"Covered Individual\""),
                      QStringLiteral("\"SSN\""), QStringLiteral("\"DOB\"")};
  // The month headings run over the same slots, in the same order, as the marks written for each
  // row below; change both loops together.
  for (int i = 0; i < kMonthSlots; ++i) head << QLatin1Char('"') + MonthCaption(i) + QLatin1Char('"');
  lines << head.join(QLatin1Char(','));
  // Every row of the client by return, then name (the link released for all returns).
  fvdb::Table all(rows.database());
  // A second table object reads the rows, so the window's own detail table keeps its position and
  // its link to the current return.
  all.setTableName(rows.tableName());
  all.setIndexName(w.Description().Detail.IndexName);
  all.setReadOnly(true);
  // Calculated fields belong to the table object, so this one needs them declared again, before
  // open(), for look-ups by name to find them.
  for (const fvform::TCalcField& c : w.Description().Detail.CalcFields)
    all.addCalculatedField(c.Name, c.Type, c.Size);
  all.onCalcFields = [&w](fvdb::Dataset& ds) {
    for (const fvform::TCalcField& c : w.Description().Detail.CalcFields)
      if (c.Compute) ds.fieldByName(c.Name).setValue(c.Compute(ds));
  };
  all.open();
  const QString link = w.txForm->fieldByName(w.Description().Detail.LinkField).asString();
  int n = 0;
  for (all.first(); !all.eof(); all.next()) {
    // compare() gives 0 for equal text, so a non-zero result skips a row of another return. The
    // skip comes before ++n, which keeps the "#" column running from 1 without gaps.
    if (selectedOnly &&
        all.fieldByName(w.Description().Detail.LinkField).asString().compare(link,
                                                                             Qt::CaseInsensitive))
      continue;
    QStringList f;
    f << AcaExportQuoted(QString::number(++n))
      << AcaExportQuoted(all.fieldByName(QStringLiteral("CoveredIndividual")).asString().trimmed())
      << AcaExportQuoted(all.fieldByName(QStringLiteral("SSNumber")).asString().trimmed());
    const QDate born = all.fieldByName(QStringLiteral("BirthDate")).asDate();
    f << AcaExportQuoted(born.isValid() ? born.toString(QStringLiteral("MM/dd/yyyy")) : QString());
    // An unmarked month still adds an empty field, so later columns do not shift.
    for (int i = 0; i < kMonthSlots; ++i)
      f << (all.fieldByName(MonthColumn(i)).asBoolean() ? QStringLiteral("X") : QString());
    lines << f.join(QLatin1Char(','));
  }
  if (!Vexmo::ReplacePrivateFile(
          fileName, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()))
    Vexmo::ErrorAbort(QStringLiteral("Unable to create file ") + fileName);
  return n;
}

void RunCoveredExport(fvform::TFormWindow& w) {
  if (!w.HasDetail() || !w.txForm->active() || w.txForm->recordCount() == 0) return;
  // The detail table follows the current return, so its count covers that return alone; the total
  // needs a query over the whole table.
  const int selected = w.txFormD->recordCount();
  const int total = int(w.txForm->database()
                            .selectValue(QStringLiteral("SELECT COUNT(*) FROM {") +
                                         w.txFormD->tableName() + QLatin1Char('}'))
                            .toLongLong());
  // Past this check the total is above 0, so the "all" choice is enabled even when the selected
  // return has no rows.
  if (total == 0) Vexmo::ErrorAbort(QStringLiteral("There are no additional covered individuals recorded"));
  TfmExportCoveredIndividuals dlg(&w);
  dlg.SetFormName(w.Description().FormName);
  // The name field follows RecipientNoun while the dialog's captions follow FormName; the two must
  // agree for a form to show the right name under the right caption.
  const QString nameField = w.Description().RecipientNoun == QLatin1String("employee")
                                ? QStringLiteral("EmployeeName")
                                : QStringLiteral("ResponsibleIndividual");
  dlg.SetSelectedName(w.txForm->fieldByName(nameField).asString());
  dlg.SetSelectedCount(selected);
  dlg.SetTotalCount(total);
  if (fvui::prompter().execDialog(dlg) != QDialog::Accepted || dlg.Folder.isEmpty()) return;
  const bool only = dlg.SelectedOnly();
  const QString file = CoveredExportFileName(
      dlg.Folder, w.ClientId, w.Description().FormName, only,
      w.txForm->fieldByName(QStringLiteral("LastName")).asString().trimmed(),
      w.txForm->fieldByName(QStringLiteral("Counter")).asInteger());
  WriteCoveredExport(w, file, only);
  Vexmo::MessageBoxTopMost(QStringLiteral("File: ") + QFileInfo(file).fileName() +
                               QStringLiteral("\r\n\r\nPath: ") + dlg.Folder,
                           QStringLiteral("Export successful"), Vexmo::mbsOK, Vexmo::mdbFirst,
                           Vexmo::miInformation);
}

}  // namespace aca
