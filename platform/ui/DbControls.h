// Data-aware choice and text controls: check box, radio group with item values, combo
// box, lookup combo (the choices read from a small lookup dataset such as the states or
// the country codes) and memo. Like the edits, each shows one field of its data
// source's current record, starts an edit when the user changes it, and never writes a
// field the dataset does not let it modify.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QStringList>

#include "platform/ui/DataSource.h"
#include "platform/ui/DbEdit.h"

class QButtonGroup;
class QGridLayout;
class QStandardItemModel;

namespace fvui {

// A Boolean field, or a text field holding valueChecked / valueUnchecked ("True" and
// "False" unless set). A click or Space writes the field at once.
class DbCheckBox : public QCheckBox {
  Q_OBJECT
 public:
  explicit DbCheckBox(QWidget* parent = nullptr);
  explicit DbCheckBox(const QString& caption, QWidget* parent = nullptr);
  void bind(DataSource* source, const QString& field);
  FieldLink& link() { return link_; }
  QString valueChecked() const { return valueChecked_; }
  void setValueChecked(const QString& v) { valueChecked_ = v; }
  QString valueUnchecked() const { return valueUnchecked_; }
  void setValueUnchecked(const QString& v) { valueUnchecked_ = v; }

 protected:
  void nextCheckState() override;

 private:
  void load();
  void store();
  FieldLink link_;
  QString valueChecked_ = QStringLiteral("True");
  QString valueUnchecked_ = QStringLiteral("False");
};

// Radio buttons, one per item caption; choosing one writes its value (the item's value
// when values are given, else its caption) into the field. A field value that is no
// item's value leaves every button unchecked.
class DbRadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit DbRadioGroup(QWidget* parent = nullptr);
  explicit DbRadioGroup(const QString& caption, QWidget* parent = nullptr);
  void bind(DataSource* source, const QString& field);
  FieldLink& link() { return link_; }

  void setItems(const QStringList& captions, const QStringList& values = {});
  QStringList items() const { return captions_; }
  QStringList values() const { return values_; }
  void setColumns(int columns);
  int itemIndex() const;  // -1 when none is checked
  // Checks an item as the user would (an edit starts and the field is written).
  void chooseItem(int index);
  QString valueAt(int index) const;

 private:
  void rebuild();
  void load();
  void store();
  FieldLink link_;
  QStringList captions_;
  QStringList values_;
  int columns_ = 1;
  int pending_ = -1;
  QButtonGroup* group_;
  QGridLayout* grid_;
};

// A combo box over a text field: a fixed list of items, either only to pick from
// (listOnly) or also to type into.
class DbComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit DbComboBox(QWidget* parent = nullptr);
  void bind(DataSource* source, const QString& field);
  FieldLink& link() { return link_; }
  void setListOnly(bool listOnly);
  bool listOnly() const { return !isEditable(); }
  void setCharCase(CharCase c);
  // On: the Delete key (or the keypad's Clear key) empties the field, as the blank item would.
  void setClearKey(bool on) { clearKey_ = on; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void load();
  void pick(int index);
  void clearValue();
  FieldLink link_;
  CharCase charCase_ = CharCase::Normal;
  bool loading_ = false;
  bool clearKey_ = false;
};

// A combo whose choices are rows of a lookup dataset: the drop-down shows the display
// fields (a grid of columns), the edit holds the lookup field's value (the key stored
// in the bound field, e.g. a state's two letters). The rows are read when the list
// drops down (lookup datasets are small code tables), and again after they change.
class DbLookupCombo : public DbComboBox {
  Q_OBJECT
 public:
  explicit DbLookupCombo(QWidget* parent = nullptr);
  ~DbLookupCombo() override;
  // lookupField: the key in the lookup dataset; displayFields: "Name;Id" (the key
  // column is added when missing).
  void setLookup(fvdb::Dataset* lookup, const QString& lookupField,
                 const QString& displayFields = {});
  void setDropDownCount(int rows) { setMaxVisibleItems(rows); }
  // Titles over the list's columns, in the order of displayFields (none: the list has no header).
  void setColumnTitles(const QStringList& titles);
  // Reads the lookup rows now (also done on dropping down).
  void fillList();
  int listRowCount() const;
  // Whether the list holds `value` in its key column (case ignored); reads the rows first when
  // they are not read yet (true when they cannot be read now).
  bool IsListed(const QString& value);

  void showPopup() override;

 private:
  DataSource lookupSource_;
  QString lookupField_;
  QStringList displayFields_;
  QStringList titles_;
  QStandardItemModel* model_;
  bool stale_ = true;
};

// A multi-line text over a Memo or String field.
class DbMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit DbMemo(QWidget* parent = nullptr);
  void bind(DataSource* source, const QString& field);
  FieldLink& link() { return link_; }
  void commit() { link_.commit(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void load();
  bool beginChange();
  FieldLink link_;
  bool loading_ = false;
};

}  // namespace fvui
