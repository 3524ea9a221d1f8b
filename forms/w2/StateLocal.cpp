// The "State/Local Reporting Filter" dialog. See StateLocal.h.
#include "forms/w2/StateLocal.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "core/fvdm/FVDMod.h"
#include "forms/w2/W2StateWage.h"
#include "forms/w2/fmW2.h"
#include "platform/db/Table.h"
#include "platform/ui/Guard.h"

// Holds one state and one locality as a print filter and answers whether a return's lines pass it.
// The two editable boxes are the only store of the filter: the getters normalise their text at
// each call, and AcceptsReturn hands the result to W2StateLocalAccepts, so an edit takes effect at
// once. Load gathers the choices from the W-2 window's table, Clear empties boxes and lists, and
// the key and focus handlers steer the keyboard between the boxes and buttons. The pointer below
// is reset by the destructor of the instance it refers to.
TfmStateLocalDialog* fmStateLocalDialog = nullptr;

namespace {

// Typed text is upper-cased as it is entered. The handler listens to textEdited, which Qt emits
// for user edits but not for setText, so its own correction does not call it again.
QComboBox* StateLocalCombo(QWidget* parent, const char* name, int maxLength) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(true);
  // Enter must not add typed text to the list, which is meant for values found in the returns.
  c->setInsertPolicy(QComboBox::NoInsert);
  c->lineEdit()->setMaxLength(maxLength);
  QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [c](const QString& text) {
    const QString upper = text.toUpper();
    if (upper != text) {
      // setText moves the cursor to the end, so the position is put back. Typing "n" before "Y"
      // gives "nY" with the cursor at 1; without this the next letter would land after the "Y".
      const int at = c->lineEdit()->cursorPosition();
      c->lineEdit()->setText(upper);
      c->lineEdit()->setCursorPosition(at);
    }
  });
  return c;
}

// Keeps the list sorted and without blanks or repeats. The scan relies on the entries already
// being in order: adding "NJ" to "CA", "NY" passes "CA", stops at "NY" and inserts at index 1.
void StateLocalAddSorted(QComboBox* c, const QString& value) {
  const QString v = value.trimmed().toUpper();
  if (v.isEmpty() || c->findText(v, Qt::MatchFixedString) >= 0) return;
  int at = 0;
  while (at < c->count() && c->itemText(at) < v) ++at;
  c->insertItem(at, v);
}

}  // namespace

TfmStateLocalDialog::TfmStateLocalDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmStateLocalDialog"));
  setWindowTitle(QStringLiteral("State/Local Reporting Filter"));
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  auto* grid = new QGridLayout(this);
  edState = StateLocalCombo(this, "edState", 2);
  edLocal = StateLocalCombo(this, "edLocal", 7);
  auto* lbState = new QLabel(QStringLiteral("Reporting &State:"), this);
  lbState->setBuddy(edState);
  auto* lbLocal = new QLabel(QStringLiteral("&Locality:"), this);
  lbLocal->setBuddy(edLocal);
  grid->addWidget(lbState, 0, 0);
  grid->addWidget(edState, 0, 1);
  grid->addWidget(lbLocal, 1, 0);
  grid->addWidget(edLocal, 1, 1);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setPlainText(QStringLiteral(
      "Enter a reporting state and/or locality to restrict this print session to the employees "
      "reported there; leave both blank to print every employee. The Load button fetches an "
      "up-to-date list of this employer's reporting states and localities."));
  Memo1->setMaximumHeight(90);
  // Needed for eventFilter to see the memo's focus events.
  Memo1->installEventFilter(this);
  grid->addWidget(Memo1, 2, 0, 1, 2);
  auto* row = new QHBoxLayout;
  bOkay = new QPushButton(QStringLiteral("OK"), this);
  bOkay->setObjectName(QStringLiteral("bOkay"));
  bOkay->setDefault(true);
  bClear = new QPushButton(QStringLiteral("Clear"), this);
  bClear->setObjectName(QStringLiteral("bClear"));
  bClear->setToolTip(QStringLiteral("Clears reporting states and localities"));
  bAbort = new QPushButton(QStringLiteral("Cancel"), this);
  bAbort->setObjectName(QStringLiteral("bAbort"));
  bAbort->setToolTip(QStringLiteral("Cancels this print session"));
  bLoad = new QPushButton(QStringLiteral("Load"), this);
  bLoad->setObjectName(QStringLiteral("bLoad"));
  for (QPushButton* b : {bOkay, bClear, bAbort, bLoad}) row->addWidget(b);
  grid->addLayout(row, 3, 0, 1, 2);
  connect(bOkay, &QPushButton::clicked, this, &QDialog::accept);
  // A result of its own (3) lets the caller tell an ended print session from QDialog's Accepted
  // (1) and Rejected (0).
  connect(bAbort, &QPushButton::clicked, this, [this] { done(AbortResult); });
  connect(bClear, &QPushButton::clicked, this, fvui::guarded([this] { bClearClick(); }));
  connect(bLoad, &QPushButton::clicked, this, fvui::guarded([this] { bLoadClick(); }));
  ClearFilter();
}

TfmStateLocalDialog::~TfmStateLocalDialog() {
  // The comparison keeps the destruction of another instance from clearing the pointer to the one
  // in use.
  if (fmStateLocalDialog == this) fmStateLocalDialog = nullptr;
}

// Normalises again because the upper-casing handler does not see text set by code, and spaces can
// be typed.
QString TfmStateLocalDialog::GetStateFilter() const {
  return edState->currentText().trimmed().toUpper();
}

QString TfmStateLocalDialog::GetLocalFilter() const {
  return edLocal->currentText().trimmed().toUpper();
}

bool TfmStateLocalDialog::AcceptsReturn(const QString& state1, const QString& state2,
                                        const QString& local1, const QString& local2) const {
  return W2StateLocalAccepts(GetStateFilter(), GetLocalFilter(), state1, state2, local1, local2);
}

// Clear follows the lists, not the text: one entry in either is enough to enable it.
void TfmStateLocalDialog::UpdateClear() {
  bClear->setEnabled(edState->count() > 0 || edLocal->count() > 0);
}

void TfmStateLocalDialog::ClearFilter() {
  for (QComboBox* c : {edState, edLocal}) {
    c->clear();
    c->setEditText(QString());
  }
  bClear->setEnabled(false);
}

void TfmStateLocalDialog::bClearClick() {
  ClearFilter();
  edState->setFocus();
}

void TfmStateLocalDialog::bLoadClick() {
  for (QComboBox* c : {edState, edLocal}) {
    const QString text = c->currentText();
    c->clear();
    c->setEditText(text);
  }
  if (fvW2 && fvW2->txForm && FVDM) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on leaving the block, also when the query throws.
    struct Restore {
      ~Restore() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    // The W-2 window's own table, named through the engine.
    const auto rows = FVDM->ZADOVeroDoreBase.select(
        QStringLiteral("SELECT DISTINCT State1, Local1, State2, Local2 FROM {") +
        fvW2->txForm->tableName() + QStringLiteral("}"));
    // DISTINCT applies to the four columns together, so one state can come back in many rows;
    // StateLocalAddSorted drops the repeats. Values 0 and 2 are states, 1 and 3 localities.
    for (const fvdb::Row& r : rows) {
      StateLocalAddSorted(edState, r.value(0).toString());
      StateLocalAddSorted(edState, r.value(2).toString());
      StateLocalAddSorted(edLocal, r.value(1).toString());
      StateLocalAddSorted(edLocal, r.value(3).toString());
    }
  }
  edState->setFocus();
  UpdateClear();
  // A list can only drop down from a dialog on screen; a call while it is hidden just fills the
  // lists.
  if (!isVisible()) return;
  if (edState->count() > 0)
    edState->showPopup();
  else if (edLocal->count() > 0)
    edLocal->showPopup();
}

void TfmStateLocalDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect g = s->availableGeometry();
    move(g.left() + g.width() / 4, g.top() + g.height() / 3);
  }
  raise();
  const QString client = fvW2 ? fvW2->ClientId : QString();
  // Set at each showing, since the same instance serves whichever client is active.
  bLoad->setToolTip(QStringLiteral("Loads reporting states and localities for client \"") +
                    client + QStringLiteral("\""));
  edState->setFocus();
  QApplication::beep();
}

// QDialog itself would press the default button on Enter and reject on Esc, so both keys return
// before the base call.
void TfmStateLocalDialog::keyPressEvent(QKeyEvent* event) {
  // Enter moves on like Tab, except on a button.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !qobject_cast<QPushButton*>(focusWidget())) {
    focusNextChild();
    return;
  }
  // Esc clears, as the Clear button is the dialog's cancel key.
  if (event->key() == Qt::Key_Escape) {
    // With Clear disabled, Esc is still consumed and the dialog stays open.
    if (bClear->isEnabled()) bClearClick();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Focus entering the read-only memo is passed on to the state box, so the user cannot get stuck in
// it.
bool TfmStateLocalDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Memo1 && event->type() == QEvent::FocusIn) edState->setFocus();
  return QDialog::eventFilter(watched, event);
}
