// Dialogs over tables made of the data-aware widgets:
//   DbLookupDialog - pick a row of a table: a grid with title buttons, a "search by"
//     choice of index, an incremental search box, OK (renamable, e.g. "&Select"), Cancel
//     and user buttons, hooks for set-up, custom search and closing, and a confirmed
//     delete (Ctrl+Del). The lookup and search dialogs of the windows are this dialog.
//   DbRecordViewDialog - one record of a data source as a column of labelled controls
//     with a navigator (prior, next, +, -, ^, post, cancel); OK posts a pending edit,
//     Cancel cancels it.
// Both are shown through the prompter, so tests answer them from a script.
#pragma once

#include <QDialog>
#include <QPair>
#include <QStringList>
#include <QVector>
#include <functional>

#include "platform/ui/DataSource.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"

class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QPushButton;

namespace fvdb {
class Table;
}

namespace fvui {

class DbNavigator;
class DbSearchBox;

class DbLookupDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DbLookupDialog(QWidget* parent = nullptr);
  ~DbLookupDialog() override;

  void setTable(fvdb::Table* table);
  fvdb::Table* table() const { return table_; }
  DataSource* dataSource() { return &source_; }
  DbGrid* grid() const { return grid_; }
  DbSearchBox* searchBox() const { return search_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

  void setColumns(const QVector<DbGridColumn>& columns);
  // The "search by" choice: display name and index name, in order; empty hides it.
  void setSearchIndexes(const QVector<QPair<QString, QString>>& indexes);
  QComboBox* searchByBox() const { return searchBy_; }
  // Buttons after OK and Cancel; onUserButton gets their position.
  void setUserButtons(const QStringList& captions);
  QPushButton* userButton(int i) const { return userButtons_.value(i); }
  void setMaxGridHeight(int pixels);
  // A double-click on the grid confirms the choice (on by default).
  void setDoubleClickSelects(bool on) { doubleClickSelects_ = on; }
  // Ctrl+Del in the grid deletes the row after "Delete record?" (off by default).
  void setConfirmDelete(bool on) { confirmDelete_ = on; }
  void setUpperCaseSearch(bool on);

  std::function<void(DbLookupDialog&)> onInitDialog;  // when shown
  // Replaces the standard search (nearest row of the current index) for typed text.
  std::function<void(DbLookupDialog&, const QString& text)> onPerformCustomSearch;
  std::function<void(DbLookupDialog&, int button)> onUserButton;
  std::function<void(DbLookupDialog&, bool accepted)> onCloseDialog;

  // Shows the dialog modally through the prompter; true when the choice was confirmed.
  bool execute();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void syncSearchBy();
  void fitWidthToColumns();
  DataSource source_;
  fvdb::Table* table_ = nullptr;
  DbGrid* grid_;
  DbSearchBox* search_;
  QGroupBox* searchGroup_;
  QComboBox* searchBy_;
  QLabel* searchByLabel_;
  QVector<QPair<QString, QString>> indexes_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QVector<QPushButton*> userButtons_;
  QDialogButtonBox* buttons_;
  bool doubleClickSelects_ = true;
  bool confirmDelete_ = false;
};

// One field of a record-view dialog.
struct RecordViewField {
  QString field{};
  QString label{};
  QString picture{};  // for edits; "" none
  CharCase charCase = CharCase::Normal;
  bool capitalize = false;  // a capitalising edit with CapitalizeFirst on
  QString dateFormat{};     // a date field's display format ("MM/DD/YYYY"); "" the edit's own
};

class DbRecordViewDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DbRecordViewDialog(QWidget* parent = nullptr);
  void setDataSource(DataSource* source);
  DataSource* dataSource() const { return source_; }
  // Builds one labelled control per field: a check box for Boolean fields, a date edit
  // for dates, a money edit for Currency, else an edit (capitalising when asked).
  void setFields(const QVector<RecordViewField>& fields);
  QWidget* control(const QString& field) const;
  DbNavigator* navigator() const { return navigator_; }
  // Enter moves to the next control (on by default).
  void setEnterMovesOn(bool on) { enterMovesOn_ = on; }

  bool execute();  // through the prompter; true on OK

 protected:
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  DataSource* source_ = nullptr;
  QFormLayout* form_;
  DbNavigator* navigator_;
  QVector<QPair<QString, QWidget*>> controls_;
  bool enterMovesOn_ = true;
};

}  // namespace fvui
