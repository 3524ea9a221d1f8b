// Data-aware line edits: binding, edit-on-typing, write-back on leaving, and the
// reshaping of typed text (character case, capitalisation, picture masks).
#include "platform/ui/DbEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <QTimer>

#include "platform/db/Values.h"

namespace fvui {

using fvdb::Field;
using fvdb::FieldType;

// Character case, then the edit's own reshaping, then the picture, then the edit's own rule.
class DbEdit::EditValidator : public QValidator {
 public:
  // Created once in the DbEdit constructor and owned by the edit, so edit_ outlives it. It is the
  // only validator QLineEdit knows; the picture and the edit's own rule are plugged in here.
  explicit EditValidator(DbEdit* edit) : QValidator(edit), edit_(edit) {}

  const PictureMask& mask() const { return pictures_.mask(); }
  void setPicture(const QString& picture) { pictures_.setPicture(picture); }
  const QValidator* rule() const { return rule_; }
  void setRule(const QValidator* rule) { rule_ = rule; }

  State validate(QString& input, int& pos) const override {
    switch (edit_->charCase_) {
      case CharCase::Upper:
        input = input.toUpper();
        break;
      case CharCase::Lower:
        input = input.toLower();
        break;
      case CharCase::Normal:
        break;
    }
    const QString shaped = edit_->reshape(input);
    // A reshaped text of another length is ignored, since pos would no longer point at the same
    // character. A reshape() override can thus change characters but not add or remove them.
    if (shaped.size() == input.size()) input = shaped;
    const State pictured = pictures_.validate(input, pos);
    if (pictured == Invalid || !rule_) return pictured;
    // QValidator orders its states Invalid, Intermediate, Acceptable, so the smaller one is the
    // stricter. A text that fills the picture but is only Intermediate for the rule stays
    // Intermediate. The rule sees the text as the picture has left it.
    return std::min(pictured, rule_->validate(input, pos));
  }

  void fixup(QString& input) const override {
    if (rule_) rule_->fixup(input);
  }

 private:
  DbEdit* edit_;
  PictureValidator pictures_{QString()};
  // The rule belongs to the caller. If it is deleted first, this turns null and the edit goes on
  // with case and picture alone.
  QPointer<const QValidator> rule_;
};

DbEdit::DbEdit(QWidget* parent) : QLineEdit(parent), validator_(new EditValidator(this)) {
  // The base class version is named on purpose: DbEdit::setValidator() would put this validator in
  // as its own rule.
  QLineEdit::setValidator(validator_);
  link_.load = [this] { loadField(); };
  link_.store = [this] {
    if (Field* f = link_.field()) storeText(*f, text());
  };
  // textEdited comes from the user's changes and not from setText(), so showing a record in
  // loadField() does not mark the link as modified.
  connect(this, &QLineEdit::textEdited, this, [this] {
    if (link_.field()) link_.setModified();
  });
  connect(&link_, &FieldLink::editingChanged, this, [this] { updateReadOnly(); });
}

DbEdit::~DbEdit() {
  // Both callbacks capture this and reach virtual methods, so they are taken away before the link
  // itself is destroyed and can no longer call into a half-destroyed edit.
  link_.load = nullptr;
  link_.store = nullptr;
}

void DbEdit::bind(DataSource* source, const QString& field) {
  // The name goes in first, so the link already knows its field when the source is attached.
  link_.setFieldName(field);
  link_.setDataSource(source);
}

void DbEdit::setCharCase(CharCase c) {
  charCase_ = c;
  revalidate();
}

void DbEdit::setPicture(const QString& picture) {
  validator_->setPicture(picture);
  revalidate();
}

QString DbEdit::picture() const { return validator_->mask().picture(); }

void DbEdit::setValidator(const QValidator* rule) {
  validator_->setRule(rule);
  revalidate();
}

// Judges the picture only, not the rule from setValidator(). An empty edit passes, whatever the
// picture.
bool DbEdit::isValidPictureValue() const {
  return text().isEmpty() || validator_->mask().isValidValue(text());
}

void DbEdit::setDataReadOnly(bool on) {
  userReadOnly_ = on;
  updateReadOnly();
}

void DbEdit::revalidate() {
  // Let the validator reshape what stands in the edit, keeping it when it does not fit.
  QString t = text();
  int pos = cursorPosition();
  if (validator_->validate(t, pos) != QValidator::Invalid && t != text()) {
    // Signals are blocked because this is a change of form, not an entry: listeners to textChanged
    // are not told, and the link is not marked as modified.
    const bool blocked = blockSignals(true);
    setText(t);
    blockSignals(blocked);
  }
}

// Two conditions are joined: the flag set by the program and what the link allows. A bound edit on
// a field that cannot be modified stays read-only even after setDataReadOnly(false), while an
// unbound edit follows the flag alone.
void DbEdit::updateReadOnly() {
  setReadOnly(userReadOnly_ || (link_.dataSource() && !link_.canModify()));
}

QString DbEdit::textOf(const Field& field, bool focused) const {
  return focused ? field.text() : field.displayText();
}

void DbEdit::storeText(Field& field, const QString& text) { field.setText(text); }

// Zero means no limit of its own; loadField() then falls back to 32767, the default of QLineEdit.
int DbEdit::maxLengthOf(const Field& field) const {
  return field.dataType() == FieldType::String ? field.size() : 0;
}

void DbEdit::loadField() {
  Field* f = link_.field();
  if (!f) {
    // Only a bound edit is emptied when its field is missing. An unbound one is an ordinary edit,
    // and its text belongs to the user.
    if (link_.dataSource() && !text().isEmpty()) clear();
    if (maxLength() != 32767) setMaxLength(32767);
    updateReadOnly();
    return;
  }
  // Setting the same limit or alignment again would still reset the caret.
  const int limit = maxLengthOf(*f) > 0 ? maxLengthOf(*f) : 32767;
  if (maxLength() != limit) setMaxLength(limit);
  const Qt::Alignment align = f->alignment() | Qt::AlignVCenter;
  if (alignment() != align) setAlignment(align);
  // The same text again leaves the caret and the selection alone (starting an edit shows
  // the record again just before the typed key is applied).
  const QString t = textOf(*f, hasFocus());
  if (t != text()) setText(t);
  updateReadOnly();
}

bool DbEdit::beginChange() {
  if (!link_.dataSource()) return true;  // not bound: an ordinary edit
  return link_.edit();
}

void DbEdit::keyPressEvent(QKeyEvent* event) {
  // The first Escape takes back the typed text and is consumed here. With nothing modified the key
  // goes on to the base class, so a dialog around the edit can still be closed with it.
  if (event->key() == Qt::Key_Escape && link_.modified()) {
    link_.reset();
    selectAll();
    event->accept();
    return;
  }
  // Keys that may alter the text, as opposed to moving the caret or copying. They are sorted out
  // beforehand because the dataset must be in edit before the text changes; keys that only move
  // must not start an edit.
  const bool changes = (!event->text().isEmpty() && event->text().front().isPrint() &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) ||
                       event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                       event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
                       event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
                       event->matches(QKeySequence::DeleteEndOfWord) ||
                       event->matches(QKeySequence::DeleteStartOfWord) ||
                       event->matches(QKeySequence::DeleteEndOfLine) ||
                       event->matches(QKeySequence::DeleteCompleteLine);
  // When the edit cannot be started, the key is swallowed and the text stays equal to the field.
  if (changes && !isReadOnly() && !beginChange()) {
    event->accept();
    return;
  }
  const bool typed = !event->text().isEmpty() && event->text().front().isPrint() &&
                     !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  // Measured before the key is applied. With a limit of 5, the jump comes when 4 characers become
  // 5; typing over a character in a full edit starts from 5 and does not move on.
  const int before = text().trimmed().size();
  QLineEdit::keyPressEvent(event);
  // The key that fills the edit moves the focus on, after it has been typed.
  if (autoAdvance_ && typed && maxLength() < 32767 && before == maxLength() - 1 &&
      text().size() >= maxLength())
    QTimer::singleShot(0, this, [this] {
      if (hasFocus()) focusNextChild();
    });
}

void DbEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (!isReadOnly() && !beginChange()) {
    event->accept();
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

void DbEdit::dropEvent(QDropEvent* event) {
  if (!isReadOnly() && !beginChange()) return;
  QLineEdit::dropEvent(event);
}

void DbEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Swaps the display form for the form to edit, as textOf() now sees the focus. Text not yet
  // written, such as a refused entry the focus has come back to, is left alone.
  if (!link_.modified() && link_.field()) loadField();
  if (autoSelect_)
    QTimer::singleShot(0, this, [this] {
      if (hasFocus()) selectAll();
    });
}

void DbEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  try {
    // Writes the text through link_.store, which calls storeText(). An exception there, such as
    // the invalid date in DbDateEdit, skips the reload below, so the wrong text is not replaced by
    // the field's value.
    link_.commit();
  } catch (...) {
    // The value stays on screen for correcting; the focus comes back.
    QTimer::singleShot(0, this, [this] {
      setFocus();
      selectAll();
    });
    throw;
  }
  // After a successful write the field is shown again, now in its display form because the focus
  // is gone.
  if (!link_.modified() && link_.field()) loadField();
}

// ---------------------------------------------------------------- DbCapEdit

namespace {

// Capitalises the letters a to z at the start and after a space or a full stop, then lowers the
// small words that have a space on both sides. "the bank of the west" first becomes "The Bank Of
// The West" and then "The Bank of the West"; the leading "The" has no space before it and keeps
// its capital. Other capitals are left as typed, and the length never changes, as the validator
// requires.
QString builtInProperCase(const QString& text) {
  QString s = text;
  bool mark = true;
  for (QChar& c : s) {
    if (mark && c >= u'a' && c <= u'z') c = c.toUpper();
    mark = c == u' ' || c == u'.';
  }
  static const char* const kSmall[] = {"An", "And", "For", "In", "Of", "Or", "The", "To", "With"};
  for (const char* word : kSmall) {
    const QString padded = u' ' + QString::fromLatin1(word) + u' ';
    for (qsizetype at = s.indexOf(padded); at >= 0; at = s.indexOf(padded, at + 1))
      s[at + 1] = s[at + 1].toLower();
  }
  return s;
}

// One rule shared by all capitalising edits, created on first use.
DbCapEdit::ProperCaseFn& properCaseRule() {
  static DbCapEdit::ProperCaseFn fn = builtInProperCase;
  return fn;
}

}  // namespace

DbCapEdit::DbCapEdit(QWidget* parent) : DbEdit(parent) {}

void DbCapEdit::setCapitalizeFirst(bool on) {
  capitalize_ = on;
  revalidate();
}

// Replaces the rule for every DbCapEdit; an empty function brings back the built-in one. Text
// already standing in an edit is not reshaped until it is validated again.
void DbCapEdit::setProperCase(ProperCaseFn fn) {
  properCaseRule() = fn ? std::move(fn) : ProperCaseFn(builtInProperCase);
}

QString DbCapEdit::properCase(const QString& text) { return properCaseRule()(text); }

QString DbCapEdit::reshape(const QString& text) const {
  if (!capitalize_ || charCase() != CharCase::Normal) return text;
  return properCase(text);
}

// ---------------------------------------------------------------- DbMoneyEdit

DbMoneyEdit::DbMoneyEdit(QWidget* parent) : DbEdit(parent) {
  setPicture(QStringLiteral("[-]*#[.*#]"));
  // Holds while the edit has no field; once one is loaded, loadField() applies the field's own
  // alignment.
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// ---------------------------------------------------------------- DbDateEdit

DbDateEdit::DbDateEdit(QWidget* parent) : DbEdit(parent) { setDisplayFormat(format_); }

void DbDateEdit::setDisplayFormat(const QString& format) {
  // Just two formats exist, and anything but MM/DD/YYYY becomes MM/DD/YY. "YYYY-MM-DD" also has 10
  // characters but ends as the short form, so the length test below can rely on format_.
  format_ = format.compare(QLatin1String("MM/DD/YYYY"), Qt::CaseInsensitive) == 0
                ? QStringLiteral("MM/DD/YYYY")
                : QStringLiteral("MM/DD/YY");
  setPicture(format_.size() == 10 ? QStringLiteral("##/##/####") : QStringLiteral("##/##/##"));
  if (field()) loadField();
}

QString DbDateEdit::formatDate(const QDate& date, const QString& format) {
  if (!date.isValid()) return QString();
  return date.toString(format.size() == 10 ? QStringLiteral("MM/dd/yyyy")
                                           : QStringLiteral("MM/dd/yy"));
}

QDate DbDateEdit::parseDate(const QString& text, const QString&) {
  // Month and day of two digits; the year of two or four digits in either format, a year of
  // two digits read in the dates' century window ("03/15/12" is 2012, "03/15/50" 1950).
  static const QRegularExpression typed(QStringLiteral("^\\d{2}/\\d{2}/(\\d{2}|\\d{4})$"));
  const QString t = text.trimmed();
  // The shape is checked before the general parser sees the text: "3/15/12" lacks a digit and
  // gives an invalid date, as does an empty text.
  if (!typed.match(t).hasMatch()) return QDate();
  const std::optional<double> days = fvdb::parseDateTimeText(t);
  return days ? fvdb::dateFromDays(*days) : QDate();
}

// The focus makes no difference here: a date looks the same while it is edited, so it always fits
// the picture set with format_.
QString DbDateEdit::textOf(const Field& field, bool) const {
  // Day 0 of the date scale (12/30/1899) is the date that stands for none: shown empty.
  if (field.isNull() || field.asDateTime() == 0) return QString();
  return formatDate(field.asDate(), format_);
}

void DbDateEdit::storeText(Field& field, const QString& text) {
  if (text.trimmed().isEmpty()) {
    // An emptied edit stores null rather than a date.
    field.clear();
    return;
  }
  QDate date = parseDate(text, format_);
  if (!date.isValid())
    throw fvdb::DbError(fvdb::ErrorCode::General,
                        QStringLiteral("'%1' is not a valid date").arg(text));
  // Applies only to a year typed with two digits; one of four is taken literally. If today were in
  // 2010, "03/15/12" would be read as 2012, lie in the future and be stored as 1912, while
  // "03/15/2012" would stay 2012. Today's own date is not moved.
  if (pastTwoDigitYears_ && text.trimmed().section(QLatin1Char('/'), 2).size() == 2 &&
      date > QDate::currentDate())
    date = date.addYears(-100);
  field.setAsDate(date);
}

}  // namespace fvui
