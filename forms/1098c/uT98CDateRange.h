// TfmT98cDateRange: the "1098-C Date Range Options" dialog of the 1098-C control report. It
// holds a range of contribution dates and one of sale dates, each end open while its box is
// unticked, and turns them into the filter of the returns to report and into the captions of
// the report's date-range line. One dialog lives with the 1098-C window and keeps the last
// choices while the window stays open. Its Help button and F1 on a date open their help topics;
// Enter moves to the next field as the user's settings say.
//
// What it must never do: put anything but its own fixed field names, operators and dates
// (written "MM/dd/yyyy") into the filter.
#pragma once

#include <QDate>
#include <QDialog>
#include <QPointer>

class QCheckBox;
namespace fvui {
class DatePicker;
}
class QPushButton;

class TfmT98cDateRange : public QDialog {
  Q_OBJECT

 public:
  explicit TfmT98cDateRange(QWidget* parent = nullptr);
  ~TfmT98cDateRange() override;

  void SetContributionDateField(const QString& field) { ContributionDateField = field; }
  void SetSaleDateField(const QString& field) { SaleDateField = field; }
  // The filter of the checked ends (empty: every return) and, as a side effect, the captions
  // of the two ranges.
  QString BuildDateFilter();
  // Sets an end of a range: its date and whether it is checked (the tests and the window).
  void SetRangeEnd(fvui::DatePicker* edit, const QDate& date, bool checked);
  bool Checked(const fvui::DatePicker* edit) const;

  QString ContributionDateField, SaleDateField;
  QString ContributionRangeText, SaleRangeText;
  fvui::DatePicker *docFrom, *docTo, *dosFrom, *dosTo;
  QCheckBox *chDocFrom, *chDocTo, *chDosFrom, *chDosTo;
  QPushButton *btOK, *btCancel, *bHelp;

  // Checks the ranges and closes with OK; a reversed range stays open with its message.
  void btOKClick();

 protected:
  void showEvent(QShowEvent* event) override;
};

// The dialog of the open 1098-C window (null when none).
extern QPointer<TfmT98cDateRange> fmT98cDateRange;

// The date-range line of the 1098-C control report: "Complete Listing", or the sale range and
// the contribution range with their words.
QString T98CDateRangeLine(const QString& contributionRange, const QString& saleRange);
