// TfmSelectRangeDlg: the modal dialog in which the user restricts a bulk indicator update of a
// form window to a range of returns. The user picks a key field of the form, retrieves the
// distinct values of that field from the form's table, marks a first and a last value, sees
// the range described in words and confirms with Begin. The dialog then holds the range
// condition that the caller adds to its UPDATE statement.
//
// The condition is built from the key field's own column name (taken from the form's key-field
// table, never from typed text), a fixed operator and values bound as parameters: RangeCondition
// holds placeholders (:RangeFrom, :RangeTo) and RangeParams their values, in the column's stored
// form, so that the range selects exactly the returns between the two values in the list's own
// order, whatever the column's type and whatever the values hold.
//
// One instance for the run (fmSelectRangeDlg), made on first use when the start-up has not.
#pragma once

#include <QDialog>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QMenu;
class QAction;
class QPushButton;

namespace fvdb {
class Query;
}
namespace fvui {
class DataSource;
class DbGrid;
class DbNavigator;
}  // namespace fvui

class TfmSelectRangeDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TfmSelectRangeDlg(QWidget* parent = nullptr);
  ~TfmSelectRangeDlg() override;

  // --- what the caller uses, in this order
  // The form's key entries; ColumnOf (entry, common column) gives the form's own column of an
  // entry (its taxpayer-id and name columns, say); empty: the common columns.
  using TKeyColumnOf = std::function<QString(const QString& entry, const QString& common)>;
  void LoadKeyFields(const QString& FormName, const TKeyColumnOf& ColumnOf = {});
  void SetTableName(const QString& Name);
  void SelectKeyField(const QString& FieldName);
  // (then the modal showing; on OK RangeCondition and RangeParams)

  // --- state
  QStringList KeyFields;  // field names, parallel to the entries of cbKeyField
  QString TableName;
  int RangeStart = 0;  // 1-based record numbers in the value list; 0 = not marked
  int RangeEnd = 0;
  QString RangeCondition;  // empty, or " AND (" ... ")" with :RangeFrom / :RangeTo
  QVariantMap RangeParams;

  // The display names of the keys, in list order (tests and callers).
  QStringList KeyFieldNames() const;
  QString SelectedKeyField() const;  // field name of the selected entry
  QString SelectedKeyName() const;   // its display name
  // The value list: the data module's work query.
  fvdb::Query& ValueList() const;
  bool ValuesListed() const;

  // --- operations (the buttons)
  void Retrieve();
  void FromClick();
  void ToClick();
  void ResetClick();
  void DisplayClick();
  void BeginClick();
  void ShowCodesClick();
  // The range in words, as Display and Begin show it.
  QString RangeDescription();
  // Builds RangeCondition and RangeParams from the marks.
  void BuildRangeCondition();
  // Whether a row of the value list (1-based) is painted as part of the range: the start and
  // end rows, and the rows between them when both are set.
  bool InRange(int recNo) const;
  // The incremental search: the first listed value that begins with the text (compared in
  // upper case), else the first that sorts after it; nothing when no value is listed.
  void SearchValue(const QString& text);

  // --- controls
  QLabel* pnSelectFilter = nullptr;
  QComboBox* cbKeyField = nullptr;
  QPushButton* btRetrieve = nullptr;
  fvui::DbGrid* grid = nullptr;
  fvui::DbNavigator* navigator = nullptr;
  QPushButton* btFrom = nullptr;
  QPushButton* btTo = nullptr;
  QPushButton* btReset = nullptr;
  QPushButton* btDisplay = nullptr;
  QPushButton* btBegin = nullptr;
  QPushButton* btCancel = nullptr;
  QPushButton* btShowCodes = nullptr;
  QLineEdit* edSearch = nullptr;    // the incremental search box
  QToolButton* imSearch = nullptr;  // its picture: a click puts the focus into it
  QMenu* pmGrid = nullptr;
  QAction* miStart = nullptr;
  QAction* miEnd = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The "Select Filter" pane's colours, hot while the mouse is over it.
  void PaintSelectFilter(bool hot);

 private:
  void KeyFieldChange();
  // The list keys (Page Up/Down, Home, End, Up, Down) pressed on the navigator while values
  // are listed and the grid has no focus; false when the key is not one of them.
  bool NavigateByKey(int key);
  void ResetRange();
  void UpdateButtons();
  void CloseValueList();
  QVariant ValueAt(int recNo, bool stored);
  fvui::DataSource* source_ = nullptr;
  bool loading_ = false;
};

extern TfmSelectRangeDlg* fmSelectRangeDlg;
// The instance, made on first use (owner: the application) when none exists.
TfmSelectRangeDlg& SelectRangeDlg();
