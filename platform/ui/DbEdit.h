// Data-aware line edits: the plain edit (with character case, a picture mask and the
// validity query), the capitalising edit, the money edit and the date edit. Each shows
// one field of its data source's current record, starts an edit when the user types
// (AutoEdit), and writes the text back when it loses the focus or when the dataset asks
// before a post. They never write a field the dataset does not let them modify.
#pragma once

#include <QLineEdit>
#include <functional>

#include "platform/ui/DataSource.h"
#include "platform/ui/MaskPicture.h"

namespace fvui {

enum class CharCase { Normal, Upper, Lower };

class DbEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit DbEdit(QWidget* parent = nullptr);
  ~DbEdit() override;

  DataSource* dataSource() const { return link_.dataSource(); }
  void setDataSource(DataSource* source) { link_.setDataSource(source); }
  QString dataField() const { return link_.fieldName(); }
  void setDataField(const QString& name) { link_.setFieldName(name); }
  void bind(DataSource* source, const QString& field);
  FieldLink& link() { return link_; }
  fvdb::Field* field() const { return link_.field(); }

  CharCase charCase() const { return charCase_; }
  void setCharCase(CharCase c);
  // The picture mask ("" for none): typing is held to it and reshaped by it.
  QString picture() const;
  void setPicture(const QString& picture);
  // A rule of the edit's own on what may be typed (digits only, one of some codes): it judges
  // the text once the character case, the edit's reshaping and the picture have shaped it, so
  // that those stay in force beside it (a validator given to the line edit as such would take
  // their place). The edit does not take ownership; nullptr removes it.
  void setValidator(const QValidator* rule);
  // The validity query: the text is blank or a complete value of the picture.
  bool isValidPictureValue() const;
  // Select the whole text when the edit takes the focus.
  bool autoSelect() const { return autoSelect_; }
  void setAutoSelect(bool on) { autoSelect_ = on; }
  // The windows' marker for fields that move on by themselves when full (65535).
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  static constexpr int kAutoAdvanceTag = 65535;
  // Move to the next control once a typed character fills the edit to its maximum
  // length (the key-press routine of the windows switches this on for the edits tagged
  // kAutoAdvanceTag when the user wants it). Deleting never moves the focus.
  bool autoAdvance() const { return autoAdvance_; }
  void setAutoAdvance(bool on) { autoAdvance_ = on; }
  // Read-only on top of what the field and the dataset allow.
  bool dataReadOnly() const { return userReadOnly_; }
  void setDataReadOnly(bool on);

  // Writes a pending change into the field now (as on leaving the edit).
  void commit() { link_.commit(); }

  class EditValidator;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  // The text the field shows: its edit text while the edit has the focus, else its
  // display text.
  virtual QString textOf(const fvdb::Field& field, bool focused) const;
  // Writes the text into the field.
  virtual void storeText(fvdb::Field& field, const QString& text);
  // The field's size limit for this edit (0: none).
  virtual int maxLengthOf(const fvdb::Field& field) const;
  // Extra reshaping of typed text before the picture judges it (same length).
  virtual QString reshape(const QString& text) const { return text; }
  void revalidate();
  void loadField();

 private:
  bool beginChange();
  void updateReadOnly();

  FieldLink link_;
  EditValidator* validator_;
  CharCase charCase_ = CharCase::Normal;
  bool autoSelect_ = true;
  bool userReadOnly_ = false;
  int tag_ = 0;
  bool autoAdvance_ = false;
};

// The capitalising edit: with CapitalizeFirst on (and normal character case) every word
// is capitalised as it is typed, by the system's ProperCase rule.
class DbCapEdit : public DbEdit {
  Q_OBJECT
 public:
  explicit DbCapEdit(QWidget* parent = nullptr);
  bool capitalizeFirst() const { return capitalize_; }
  void setCapitalizeFirst(bool on);

  // The rule used (the helper unit installs its own; the built-in one follows the same
  // description: first letter and every letter after a blank or "." upper-cased, then
  // the small words An, And, For, In, Of, Or, The, To, With between blanks lower-cased).
  using ProperCaseFn = std::function<QString(const QString&)>;
  static void setProperCase(ProperCaseFn fn);
  static QString properCase(const QString& text);

 protected:
  QString reshape(const QString& text) const override;

 private:
  bool capitalize_ = false;
};

// The money edit over a Currency (or Float) field: right-aligned, takes a signed
// decimal amount; shows the field's edit text while focused and its display text
// ("$1,234.50") otherwise. The field's own text hook does the conversion (implied
// decimals and the like).
class DbMoneyEdit : public DbEdit {
  Q_OBJECT
 public:
  explicit DbMoneyEdit(QWidget* parent = nullptr);

 protected:
  int maxLengthOf(const fvdb::Field&) const override { return 0; }
};

// The date edit: "MM/DD/YY" (or "MM/DD/YYYY"), typed with the slashes filled in; the
// blank text clears the field; a text that is no date is refused on writing.
class DbDateEdit : public DbEdit {
  Q_OBJECT
 public:
  explicit DbDateEdit(QWidget* parent = nullptr);
  QString displayFormat() const { return format_; }
  void setDisplayFormat(const QString& format);  // "MM/DD/YY" or "MM/DD/YYYY"

  static QString formatDate(const QDate& date, const QString& format);
  // Reads a typed date "MM/DD/YYYY" or "MM/DD/YY" (either, whatever the display format);
  // an invalid QDate when it is none. A two-digit year is read in the hundred years from
  // 1950 on.
  static QDate parseDate(const QString& text, const QString& format);
  // Past dates only (a date of birth): a two-digit year that would put the date after today is
  // read in the hundred years before ("01/15/40" is 1940). Off by default.
  bool pastTwoDigitYears() const { return pastTwoDigitYears_; }
  void setPastTwoDigitYears(bool on) { pastTwoDigitYears_ = on; }

 protected:
  QString textOf(const fvdb::Field& field, bool focused) const override;
  void storeText(fvdb::Field& field, const QString& text) override;
  int maxLengthOf(const fvdb::Field&) const override { return 0; }

 private:
  QString format_ = QStringLiteral("MM/DD/YY");
  bool pastTwoDigitYears_ = false;
};

}  // namespace fvui
