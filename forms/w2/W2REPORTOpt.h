// TfmW2REPORT: the "W2REPORT (EFW2) Import Options" dialog, the options of the W-2 window's EFW2
// import. One instance is created at start-up (owner: the application), kept in fmW2REPORT and
// shown modally by the import once the file has been read: it shows the file and the numbers
// of the client's employer (RE) and employee (RW) records, and asks whether wages and
// withholding are imported too ("&Begin" starts the import).
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;

class TfmW2REPORT : public QDialog {
  Q_OBJECT

 public:
  explicit TfmW2REPORT(QWidget* parent = nullptr);
  ~TfmW2REPORT() override;  // empties fmW2REPORT

  void SetFileName(const QString& fileName);
  void SetPayerCount(int count);
  void SetPayeeCount(int count);

  QLabel *lbFileName = nullptr, *lbPayerCount = nullptr, *lbPayeeCount = nullptr;
  QCheckBox* chIncludePaymentInfo = nullptr;
  QPushButton* bBegin = nullptr;
  QDialogButtonBox* Buttons = nullptr;
};

extern TfmW2REPORT* fmW2REPORT;
