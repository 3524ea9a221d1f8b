// The record filter dialog: conditions on money fields and the filter they make.
#include "taxchild/uFilterDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QValidator>
#include <QVBoxLayout>

#include "core/vexmo/Delphi.h"
#include "platform/db/Values.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "shell/Main.h"

// Lets the user put conditions on money fields and turns them into a filter expression. Three
// parallel lists hold the field, operator code and value of each condition, at most one per field;
// lbDisplay only shows them. Selecting a field loads its condition into the controls, AcceptClick
// writes it back, and BuildFilter joins the lists. The dialog is reused: Reset empties it, then
// AddField and AddType fill it before it is shown. This pointer holds the shared dialog, which
// registers and unregisters itself.
TfmFilterDialog* fmFilterDialog = nullptr;

namespace {

// The position here, the position in kOperatorTexts, the radio button's id and the stored operator
// code are the same number, so the two arrays must keep the same order.
const char* const kOperatorCaptions[] = {"Strictly less than", "Less than or equal to", "Equals",
                                         "Greater than or equal to", "Strictly greater than"};
const char* const kOperatorTexts[] = {" < ", " <= ", " = ", " >= ", " > "};

const QString kAmountPattern = QStringLiteral(",0.00;(,0.00)");
constexpr int kAmountLength = 11;  // characters typed

// The amount a text holds: typed ("-1234.5"), or shown (",0.00;(,0.00)": "1,234.50",
// "(5.00)"); a text without digits ("", "-", ".") is 0. nullopt when it is no amount.
std::optional<fvdb::Currency> AmountOf(const QString& text) {
  // "(1,234.50)" loses its brackets and comma and becomes 1234.50, negated at the end to -1234.50.
  QString t = text.trimmed();
  bool negative = false;
  if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
    negative = true;
    t = t.mid(1, t.size() - 2);
  }
  t.remove(QLatin1Char(',')).remove(QLatin1Char('$'));
  // What the box lets a user leave half typed: "-", ".", "12.", "-.5".
  if (t.startsWith(QLatin1Char('-'))) {
    // Flipped rather than set, so a minus inside brackets cancels out: "(-5)" is 5.
    negative = !negative;
    t.remove(0, 1);
  }
  // "-.5" arrives here as ".5" and becomes "0.5"; a lone "." becomes "0." and then "0".
  if (t.startsWith(QLatin1Char('.'))) t.prepend(QLatin1Char('0'));
  if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  if (t.isEmpty()) t = QStringLiteral("0");
  auto value = fvdb::Currency::parse(t);
  if (value && negative) value = -*value;
  return value;
}

// The amount box: a numeric edit. It takes a signed amount of at most 11 characters with up to
// two decimals (no letters, no second point); while it has the focus it shows the amount as
// typed ("1000.00", "-5.00"), otherwise in the pattern ",0.00;(,0.00)" ("1,000.00", "(5.00)").
class TFilterAmountEdit : public QLineEdit {
  class Validator : public QValidator {
   public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
      static const QRegularExpression amount(QStringLiteral("^-?[0-9]*(\\.[0-9]{0,2})?$"));
      // There is no Intermediate state, so a keystroke that breaks the pattern is refused at once;
      // that is why the pattern itself must accept an empty text, a lone "-" and "12.". Text set
      // by the program is not refused, which lets the box show commas and brackets.
      return input.size() <= kAmountLength && amount.match(input).hasMatch() ? Acceptable : Invalid;
    }
  };

 public:
  explicit TFilterAmountEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new Validator(this));
  }
  void setAmount(fvdb::Currency amount) {
    // Follows the focus, so an amount set while the user is in the box appears in the form that
    // can be edited.
    setText(hasFocus() ? amount.toFixed(2) : Vexmo::FormatCurr(kAmountPattern, amount));
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    // "(1,000.00)" has to become "-1000.00" before typing starts, as the validator takes neither
    // brackets nor commas.
    if (const auto amount = AmountOf(text())) setText(amount->toFixed(2));
    QLineEdit::focusInEvent(event);
    // Comes last because setText drops the selection; the first key typed then replaces the whole
    // amount.
    selectAll();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    // A text that is no amount is left as it stands, for AcceptClick to reject.
    if (const auto amount = AmountOf(text())) setText(Vexmo::FormatCurr(kAmountPattern, *amount));
  }
};

// The type choice: tells when its list drops down and when it closes up.
class TFilterTypeCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;
  std::function<void(bool shown)> onDropDown;
  void showPopup() override {
    QComboBox::showPopup();
    if (onDropDown) fvui::runGuarded([this] { onDropDown(true); });
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    if (onDropDown) fvui::runGuarded([this] { onDropDown(false); });
  }
};

}  // namespace

TfmFilterDialog::TfmFilterDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmFilterDialog"));
  setProperty("HelpContext", 5223);  // F1 anywhere in the dialog
  gbFields = new QGroupBox(QStringLiteral("Currency Fields"), this);
  lbFields = new QListWidget(gbFields);
  (new QVBoxLayout(gbFields))->addWidget(lbFields);
  gbOperators = new QGroupBox(this);
  Operators = new QButtonGroup(this);
  auto* ops = new QVBoxLayout(gbOperators);
  for (int code = 0; code < 5; ++code) {
    auto* b = new QRadioButton(QString::fromLatin1(kOperatorCaptions[code]), gbOperators);
    // The id given here is what checkedId() returns and what the condition stores as its code.
    Operators->addButton(b, code);
    ops->addWidget(b);
  }
  auto* amount = new TFilterAmountEdit(this);
  edAmount = amount;
  lbDisplay = new QListWidget(this);
  cbClearVoids = new QCheckBox(QStringLiteral("Clear &VOID Indicators"), this);
  fvui::setHint(cbClearVoids,
                QStringLiteral("If checked, the VOID indicator is cleared on returns previously "
                               "marked VOID.|To clear VOIDS, check this box."));
  auto* types = new TFilterTypeCombo(this);
  types->onDropDown = [this](bool shown) { TypeDropDown(shown); };
  cbType = types;
  btAccept = new QPushButton(QStringLiteral("Accept"), this);
  btReject = new QPushButton(QStringLiteral("Reject"), this);
  btRefresh = new QPushButton(QStringLiteral("Refresh"), this);
  btBegin = new QPushButton(QStringLiteral("&Begin"), this);
  fvui::setHint(btBegin, QStringLiteral("Execute this session|"));
  btCancel = new QPushButton(QStringLiteral("Cancel"), this);
  fvui::setHint(btCancel, QStringLiteral("Cancel this session|"));

  auto* middle = new QVBoxLayout;
  middle->addWidget(gbOperators);
  middle->addWidget(edAmount);
  middle->addWidget(btAccept);
  middle->addWidget(btReject);
  auto* upper = new QHBoxLayout;
  upper->addWidget(gbFields);
  upper->addLayout(middle);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btRefresh);
  buttons->addStretch();
  buttons->addWidget(btBegin);
  buttons->addWidget(btCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(upper);
  layout->addWidget(lbDisplay);
  layout->addWidget(cbType);
  layout->addWidget(cbClearVoids);
  layout->addLayout(buttons);

  // After the list has moved: the selection changes once the current row has (a click), or
  // before it (a key), so the handler reads the selected row, not the current one.
  connect(lbFields, &QListWidget::itemSelectionChanged, this,
          fvui::guardSlot(this, &TfmFilterDialog::FieldListClick));
  // Clicking the row already selected changes no selection, so this connection is what reloads its
  // condition.
  connect(lbFields, &QListWidget::itemClicked, this,
          fvui::guarded([this](QListWidgetItem*) { FieldListClick(); }));
  connect(lbFields, &QListWidget::itemDoubleClicked, this, [this] { edAmount->setFocus(); });
  // idClicked comes from user clicks only, not from setChecked, so FieldListClick can check a
  // button without moving the focus to the amount.
  connect(Operators, &QButtonGroup::idClicked, this,
          fvui::guarded([this](int) { OperatorClick(); }));
  connect(btAccept, &QPushButton::clicked, this,
          fvui::guardSlot(this, &TfmFilterDialog::AcceptClick));
  connect(btReject, &QPushButton::clicked, this,
          fvui::guardSlot(this, &TfmFilterDialog::RejectClick));
  connect(btRefresh, &QPushButton::clicked, this,
          fvui::guardSlot(this, &TfmFilterDialog::RefreshClick));
  connect(cbClearVoids, &QCheckBox::toggled, this,
          fvui::guarded([this](bool) { ClearVoidsClick(); }));
  connect(btBegin, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  // These two filters give Enter its own meaning in the amount box and the field list; see
  // eventFilter.
  edAmount->installEventFilter(this);
  lbFields->installEventFilter(this);
  // Reset touches nearly all the controls, so it can run only once they exist.
  Reset();
  // The first dialog built becomes the shared one; a later one leaves the pointer alone.
  if (!fmFilterDialog) fmFilterDialog = this;
}

TfmFilterDialog::~TfmFilterDialog() {
  if (fmFilterDialog == this) fmFilterDialog = nullptr;
}

TfmFilterDialog& FilterDialog() {
  // The result of new is not stored because the constructor sets fmFilterDialog itself. The dialog
  // has no parent and stays until something deletes it.
  if (!fmFilterDialog) new TfmFilterDialog();
  return *fmFilterDialog;
}

QString TfmFilterDialog::OperatorText(const QString& Code) {
  const int code = Code.toInt();
  return code >= 0 && code < 5 ? QString::fromLatin1(kOperatorTexts[code]) : QString();
}

void TfmFilterDialog::Reset() {
  lbFields->clear();
  lbDisplay->clear();
  ConditionFields.clear();
  ConditionOperators.clear();
  ConditionValues.clear();
  cbType->clear();
  TypeValues.clear();
  static_cast<TFilterAmountEdit*>(edAmount)->setAmount(fvdb::Currency());
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while all are cleared.
  Operators->setExclusive(false);
  for (QAbstractButton* b : Operators->buttons()) b->setChecked(false);
  Operators->setExclusive(true);
  cbClearVoids->setChecked(false);
  cbType->hide();
  cbType->setFocusPolicy(Qt::NoFocus);
  fvui::setHint(cbType, QString());
  UpdateButtons();
}

void TfmFilterDialog::AddField(const QString& FieldName) { lbFields->addItem(FieldName); }

void TfmFilterDialog::AddType(const QString& Text, const QString& Value) {
  cbType->addItem(Text);
  // Kept in step with the combo's items: BuildFilter uses the item's index to find its value here.
  TypeValues << Value;
}

void TfmFilterDialog::SetTypeHint(const QString& Hint) { fvui::setHint(cbType, Hint); }

bool TfmFilterDialog::GetClearVoids() const { return cbClearVoids->isChecked(); }

// A field Box1 with code 3 and value 600 gives "Box1 >= 600"; further conditions are joined with
// AND.
QString TfmFilterDialog::BuildFilter() const {
  QStringList parts;
  for (int i = 0; i < ConditionFields.size(); ++i)
    parts << ConditionFields[i] + OperatorText(ConditionOperators[i]) + ConditionValues[i];
  // Without conditions the filter matches no record, whatever type is chosen. This is the result
  // when Begin was enabled by the VOID box alone.
  if (parts.isEmpty()) return QStringLiteral("1 = 0");
  QString filter = parts.join(QStringLiteral(" AND "));
  const int type = cbType->currentIndex();
  // The first entry of the type list, index 0, adds no restriction; only later ones do.
  if (cbType->count() > 0 && type > 0) {
    QString value = TypeValues.value(type).trimmed();
    // Doubling the quotes keeps the value inside its literal: A"B is written as "A""B".
    value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    filter += QStringLiteral(" AND Box3Type = \"") + value + QLatin1Char('"');
  }
  return filter;
}

QString TfmFilterDialog::SelectedField() const {
  const QList<QListWidgetItem*> selected = lbFields->selectedItems();
  return selected.isEmpty() ? QString() : selected.first()->text();
}

void TfmFilterDialog::SelectField(const QString& FieldName) {
  const auto items = lbFields->findItems(FieldName, Qt::MatchExactly);
  if (items.isEmpty()) return;
  lbFields->setCurrentItem(items.first());
  items.first()->setSelected(true);
  // Called directly so that the controls are loaded even when the field was already selected.
  FieldListClick();
}

void TfmFilterDialog::SetOperator(int Code) {
  if (QAbstractButton* b = Operators->button(Code)) {
    b->setChecked(true);
    // setChecked does not emit idClicked, so the click's work is done here. A code without a
    // button changes nothing.
    OperatorClick();
  }
}

void TfmFilterDialog::SetAmount(const QString& Text) { edAmount->setText(Text); }

int TfmFilterDialog::ConditionIndex(const QString& Field) const {
  return ConditionFields.indexOf(Field);
}

// The line shows the value as money, while ConditionValues keeps the plain text the filter needs.
// A value that cannot be parsed is shown as zero.
QString TfmFilterDialog::DisplayLine(int Index) const {
  const auto amount = fvdb::Currency::parse(ConditionValues[Index]);
  return ConditionFields[Index] + OperatorText(ConditionOperators[Index]) +
         Vexmo::Format(QStringLiteral("%m"), {(amount ? *amount : fvdb::Currency()).toDouble()});
}

QStringList TfmFilterDialog::DisplayLines() const {
  QStringList lines;
  for (int i = 0; i < lbDisplay->count(); ++i) lines << lbDisplay->item(i)->text();
  return lines;
}

void TfmFilterDialog::FieldListClick() {
  if (fvMain) fvMain->ShowStatusText(QString());
  const QString field = SelectedField();
  // With nothing selected the amount and operator stay as they are; only the buttons are brought
  // up to date.
  if (field.isEmpty()) {
    UpdateButtons();
    return;
  }
  if (fvMain) fvMain->ShowStatusText(QStringLiteral("Field Selected = ") + field);
  const int i = ConditionIndex(field);
  if (i >= 0) {
    if (QAbstractButton* b = Operators->button(ConditionOperators[i].toInt())) b->setChecked(true);
    const auto amount = fvdb::Currency::parse(ConditionValues[i]);
    static_cast<TFilterAmountEdit*>(edAmount)->setAmount(amount ? *amount : fvdb::Currency());
  } else {
    // A field without a condition starts from zero but keeps the operator last checked, so the
    // same comparison can be accepted for several fields in turn.
    static_cast<TFilterAmountEdit*>(edAmount)->setAmount(fvdb::Currency());
  }
  UpdateButtons();
}

void TfmFilterDialog::OperatorClick() {
  UpdateButtons();
  if (Operators->checkedButton()) edAmount->setFocus();
}

void TfmFilterDialog::AcceptClick() {
  const QString field = SelectedField();
  const int code = Operators->checkedId();
  // checkedId() is -1 when no operator is chosen.
  if (field.isEmpty() || code < 0) return;
  const auto amount = AmountOf(edAmount->text());
  if (!amount) {
    // Only a text put there by the program can be no amount: the box is given back to mend.
    QApplication::beep();
    edAmount->setFocus();
    edAmount->selectAll();
    return;
  }
  // The parsed amount is stored, not the text in the box, so the commas and brackets of the
  // display pattern stay out of the filter.
  const QString text = amount->toString();
  int i = ConditionIndex(field);
  if (i < 0) {
    ConditionFields << field;
    ConditionOperators << QString::number(code);
    ConditionValues << text;
    i = ConditionFields.size() - 1;
  } else {
    ConditionOperators[i] = QString::number(code);
    ConditionValues[i] = text;
  }
  // A second Accept for a field replaces its condition but still adds a line here; the earlier
  // line stays until RefreshClick rebuilds the list from the conditions.
  lbDisplay->addItem(DisplayLine(i));
  UpdateButtons();
  lbFields->setFocus();
}

void TfmFilterDialog::RejectClick() {
  const int i = ConditionIndex(SelectedField());
  if (i < 0) return;
  // The same index is removed from all three lists, as they are matched by position alone.
  // RefreshClick then rebuilds the display.
  ConditionFields.removeAt(i);
  ConditionOperators.removeAt(i);
  ConditionValues.removeAt(i);
  RefreshClick();
}

void TfmFilterDialog::RefreshClick() {
  lbDisplay->clear();
  for (int i = 0; i < ConditionFields.size(); ++i) lbDisplay->addItem(DisplayLine(i));
  UpdateButtons();
}

void TfmFilterDialog::ClearVoidsClick() { UpdateButtons(); }

void TfmFilterDialog::TypeDropDown(bool Shown) {
  if (!fvMain) return;
  const QString hint = fvui::hintOf(cbType);
  if (!Shown) {
    fvMain->ShowNotification(QString(), QString());
  } else if (!hint.trimmed().isEmpty()) {
    // The test for a blank hint also ensures that there is a character for chopped(1) to drop.
    fvMain->ShowNotification(windowTitle(), hint.chopped(1));
  }
}

// Derives the enabled states from the selection, the operator, the conditions and the VOID box. It
// must run after a change to any of these, since nothing else here enables or disables the
// buttons.
void TfmFilterDialog::UpdateButtons() {
  const QString field = SelectedField();
  const bool selected = !field.isEmpty();
  for (QAbstractButton* b : Operators->buttons()) b->setEnabled(selected);
  btAccept->setEnabled(selected && Operators->checkedButton());
  btReject->setEnabled(selected && ConditionIndex(field) >= 0);
  // Begin needs either a condition that is both held and displayed, or the VOID box on its own.
  btBegin->setEnabled((lbDisplay->count() > 0 && !ConditionFields.isEmpty()) ||
                      cbClearVoids->isChecked());
}

void TfmFilterDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  lbFields->setFocus();
  // The VOID choice never carries over from one showing to the next, while conditions remain until
  // Reset.
  cbClearVoids->setChecked(false);
  // Reset hides the combo before any types are added, so its visibility is settled here, once the
  // list is filled.
  const bool types = cbType->count() > 0;
  cbType->setVisible(types);
  cbType->setFocusPolicy(types ? Qt::StrongFocus : Qt::NoFocus);
}

// Makes Enter walk the dialog: from the field list to the amount, then through AcceptClick back to
// the list for the next field. Returning true swallows the key, which would otherwise reach the
// dialog and could press its default button.
bool TfmFilterDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == edAmount) {
        // When Accept is disabled, for lack of a field or an operator, Enter only returns to the
        // list.
        if (btAccept->isEnabled())
          fvui::runGuarded([this] { AcceptClick(); });
        else
          lbFields->setFocus();
        return true;
      }
      if (watched == lbFields) {
        edAmount->setFocus();
        return true;
      }
    }
  }
  // Focus changes only switch the group's title; the event still goes on to the list.
  if (watched == lbFields &&
      (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    gbFields->setTitle(event->type() == QEvent::FocusIn ? QStringLiteral("Select A Currency Field")
                                                        : QStringLiteral("Currency Fields"));
  }
  return QDialog::eventFilter(watched, event);
}
