// TfmFilterDialog: the modal dialog behind a form window's "Filtering..." command. The user
// states conditions on the money fields of the form's returns (one per field: <, <=, =, >=, >
// an amount), optionally a type, and may ask to clear the VOID indicators first; the window then
// marks VOID every return that satisfies all conditions.
//
// BuildFilter gives the condition in the datasets' filter language (field names, fixed
// operators, a numeric amount, a quoted type value); the window compiles it against its own
// table, so field names are checked and every value is bound: nothing typed here ever becomes
// part of SQL. One instance for the run (fmFilterDialog), made on first use when the start-up
// has not.
#pragma once

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class TfmFilterDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TfmFilterDialog(QWidget* parent = nullptr);
  ~TfmFilterDialog() override;

  // --- what the caller uses
  void Reset();
  void AddField(const QString& FieldName);
  // The type choice: display text and value (the first entry means "all").
  void AddType(const QString& Text, const QString& Value);
  void SetTypeHint(const QString& Hint);
  bool GetClearVoids() const;
  QString BuildFilter() const;

  // --- state
  QStringList ConditionFields;
  QStringList ConditionOperators;  // "0" <, "1" <=, "2" =, "3" >=, "4" >
  QStringList ConditionValues;     // shortest decimal text of the amount
  QStringList TypeValues;          // parallel to the entries of cbType

  // --- operations
  void FieldListClick();
  void OperatorClick();
  void AcceptClick();
  void RejectClick();
  void RefreshClick();
  void ClearVoidsClick();
  // The type choice's list dropped down (true) or closed up (false): the main window's notice.
  void TypeDropDown(bool Shown);
  // The selected field, or empty.
  QString SelectedField() const;
  void SelectField(const QString& FieldName);
  void SetOperator(int Code);
  void SetAmount(const QString& Text);
  QStringList DisplayLines() const;

  // --- controls
  QGroupBox* gbFields = nullptr;
  QListWidget* lbFields = nullptr;
  QGroupBox* gbOperators = nullptr;
  QButtonGroup* Operators = nullptr;
  QLineEdit* edAmount = nullptr;
  QListWidget* lbDisplay = nullptr;
  QCheckBox* cbClearVoids = nullptr;
  QComboBox* cbType = nullptr;
  QPushButton* btAccept = nullptr;
  QPushButton* btReject = nullptr;
  QPushButton* btRefresh = nullptr;
  QPushButton* btBegin = nullptr;
  QPushButton* btCancel = nullptr;

  static QString OperatorText(const QString& Code);  // " < " ...

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int ConditionIndex(const QString& Field) const;
  QString DisplayLine(int Index) const;
  void UpdateButtons();
};

extern TfmFilterDialog* fmFilterDialog;
TfmFilterDialog& FilterDialog();
