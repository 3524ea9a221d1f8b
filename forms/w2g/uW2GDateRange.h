// TfmW2GDateRange: the "W-2G Date of Winnings Filter" dialog of the W-2G control report. It
// holds a range of dates won (each end open while its box is unticked), a type of wager ("All
// Wager Types" or one of the nine) and the choice to list only the winner of the current return,
// and turns them into the filter of the returns to report and the report's period line. One
// dialog lives with the W-2G window and keeps its dates, ticks and type while the window stays
// open; the winner box is unticked each time the window prepares it.
//
// What it must never do: put anything into the filter but its own field names, operators, the
// dates it formats, a code of its own type list and the current return's TIN (quoted).
#pragma once

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QStringList>

class QCheckBox;
class QComboBox;
namespace fvui {
class DatePicker;
}
class QLabel;
class QPushButton;

class TfmW2GDateRange : public QDialog {
  Q_OBJECT

 public:
  explicit TfmW2GDateRange(QWidget* parent = nullptr);
  ~TfmW2GDateRange() override;

  void SetDateField(const QString& field) { DateField = field; }
  // The current return's TIN: the winner box is enabled only when it is not blank.
  void SetTIN(const QString& tin);
  // The current return's name: the winner box's caption; the box is unticked.
  void SetRecipientName(const QString& name);
  // The type list: "All Wager Types" and one item per name and code; the item chosen before is
  // chosen again (the first when it is gone).
  void SetWagerTypes(const QVector<QPair<QString, QString>>& types);
  // Both ends: date and tick.
  void SetRange(const QDate& from, bool fromOn, const QDate& to, bool toOn);

  // The filter of the choices (empty: every return) and, as a side effect, PeriodTitle.
  QString BuildFilter();
  // "*** SINGLE WINNER DETAIL ***" while the winner box is ticked, else empty.
  QString WinnerMark() const;

  QString DateField, TIN, RecipientName, PeriodTitle;
  QStringList TypeValues;  // parallel to cbType's items ("" for all types)

  QCheckBox* cbWinnerName = nullptr;
  fvui::DatePicker *dowFrom = nullptr, *dowTo = nullptr;
  QCheckBox *chFrom = nullptr, *chTo = nullptr;
  QLabel* Label3 = nullptr;
  QComboBox* cbType = nullptr;
  QPushButton *btOK = nullptr, *btCancel = nullptr, *bHelp = nullptr;

  // Checks the range and closes with OK; a reversed range stays open with "Invalid date range".
  void btOKClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The dialog of the open W-2G window (null when none).
extern QPointer<TfmW2GDateRange> fmW2GDateRange;
