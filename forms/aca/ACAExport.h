// The covered-individual export of the 1095 windows: the rows of the selected return or of every
// return written to "FV2015_<client>_<form>[_<last name>_<counter>]_CI.CSV" in a folder the user
// picks, after the options dialog "Covered Individuals Export Options". The file holds names and
// SSNs, so it is written through the private-file rule.
//
// What it must never do: write a file when there is nothing to export or the user cancelled.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QRadioButton;
class QPushButton;

namespace fvform {
class TFormWindow;
}

namespace aca {

class TfmExportCoveredIndividuals : public QDialog {
  Q_OBJECT
 public:
  explicit TfmExportCoveredIndividuals(QWidget* parent = nullptr);
  void SetFormName(const QString& name);
  void SetSelectedName(const QString& name);
  void SetSelectedCount(int count);
  void SetTotalCount(int count);
  bool SelectedOnly() const;
  QRadioButton* rbSelected = nullptr;
  QRadioButton* rbAll = nullptr;
  QPushButton* btnOK = nullptr;
  QLabel* lbSelectedName = nullptr;
  QLabel* lbSelectedCaption = nullptr;
  QLabel* lbAllCaption = nullptr;
  QLabel* lbSelectedCount = nullptr;
  QLabel* lbTotalCount = nullptr;
  QString Folder;  // chosen by OK
 private:
  void btnOKClick();
};

// The file name of an export: folder + "FV2015_" + client + "_" + form [+ "_" + last name + "_"
// + counter in 6 digits] + "_CI.CSV".
QString CoveredExportFileName(const QString& folder, const QString& clientId,
                              const QString& formName, bool selectedOnly,
                              const QString& lastName, int counter);
// Writes the rows (all of the client's, or the current return's) to the file; the rows written.
int WriteCoveredExport(fvform::TFormWindow& w, const QString& fileName, bool selectedOnly);
// Export > "Covered Individuals...".
void RunCoveredExport(fvform::TFormWindow& w);

}  // namespace aca
