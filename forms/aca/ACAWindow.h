// TAcaWindow: what the 1095-B and 1095-C windows share on the form-window mechanism: the
// person boxes (name, SSN, domestic and foreign address boxes on one place), the switch between
// the domestic and foreign boxes, the indicator row ("&CORRECTED", "&1094"), the common save
// checks and the corrected return's unique-record-id question, and the File commands that open
// the client window on one of its pages.
//
// What it must never do: name a form; each window passes its own description.
#pragma once

#include "taxchild/FormWindow.h"

class QPushButton;

namespace aca {

// The boxes of the individual (employee or responsible individual), placed on the columns right
// of the filer block: control number, SSN, name, street, the domestic and the foreign city line.
// extra: boxes the form places in the same rows (EmployeeId, PlanStart ...).
QVector<fvform::TBoxDescription> PersonBoxes(bool withBirthDate);
// The indicator row of both windows.
QVector<fvform::TIndicator> AcaIndicators();
// The foreign address boxes' columns (city or town, state or province, postal code, country
// code): what a foreign return hands on to a new one.
QStringList ForeignAddressColumns();
// The required entries of a save (first name, last name, street, and when not foreign city,
// state and ZIP), made for every client.
QVector<fvform::TSaveCheck> AcaRequiredEntries();
// The corrected return's question for its unique record id ("Correction Record
// Identification"); OK stores the text, Cancel keeps the stored one; the save goes on.
fvform::TSaveCheck UniqueRecordIdQuestion();
// A File command that opens the client window on a page (setPage: the main window's setter).
fvform::TFileCommand ClientPageCommand(const QString& caption, const QString& after,
                                       void (*setPage)(bool));
// The common parts of a 1095 description (identity set by the caller first).
void SetAcaCommon(fvform::TFormDescription& d);

class TAcaWindow : public fvform::TFormWindow {
  Q_OBJECT
 public:
  explicit TAcaWindow(const fvform::TFormDescription& description, QWidget* parent = nullptr);
  // The domestic boxes give way to the foreign ones on the same place (and back); when the
  // switch moves during an edit the cursor follows it (see the .cpp).
  void chForeignClick() override;
  // "Control Report": no report of its own; a box sends the user to the form's copy for the
  // filer among the printed copies.
  void muAcaControlReportClick();
  void BindToolbarActions() override;
  // "Print Forms for Selected Record...": the return chosen, then Print Forms for it alone.
  void muAcaPrintSelectedClick();
  // "Totals" (the common run, by the description's totals hooks): the non-void returns and
  // their covered individuals counted, each with the hash of their SSNs, shown beside the e-mail
  // box over a blank return whose covered-individual indicator shows the count; a screen print
  // of the window on request, without the covered individuals' grid and the months.
  int TotalReturns = 0, TotalCovered = 0;
  qint64 ReturnHash = 0, CoveredHash = 0;
  void CountCoveredIndividuals();
  QString ReturnsNoun() const;  // "Employees", "Responsible Individuals"
  void ShowTotalsOnWindow(bool on);
  QList<QWidget*> LeftOutOfTotalsPrint();
  // The noun of the returns' import and export items ("Employees..", "Responsible
  // Individuals...").
  bool IsEmployeeForm() const;
  // "View/Edit Unique Record Id": shown only while a corrected return is browsed; a click puts
  // the return into edit and saves it at once, so that the save asks for the unique record id
  // of the earlier return (the id the corrected e-file run writes).
  QPushButton* btURID = nullptr;
  void btURIDClick();
  void UpdateURIDButton();
  // The text import of the returns erased every return before it wrote its own (called once
  // the import has been committed); the window drops what it kept of the returns erased.
  virtual void RecordsErased() {}

 protected:
  // Puts a button into the record line above the boxes, right after `after` (the record label,
  // a button of the line).
  void InsertRecordLineButton(QWidget* button, QWidget* after);

 private:
  // Import > ASCII Text File... and Export become submenus of the returns' and the covered
  // individuals' items.
  void BuildAcaFileItems();
  // The kind of address the boxes show (the foreign ones or the domestic ones).
  bool shownForeign_ = false;
};

}  // namespace aca
