// The select range dialog: key fields by form, the value list, the marks, the description and
// the range condition with bound values.
#include "taxchild/uSelectRangeDlg.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <map>
#include <vector>

#include "core/fvdm/FVDMod.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Sql.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"

// Lets the user pick one key field of a form, lists that field's distinct values, and turns the
// one or two rows marked in the list into an SQL fragment with bound parameters. LoadKeyFields and
// SetTableName come first, then Retrieve opens the list in FVDM's ABSWorkQuery, which the grid,
// the search box and the marks share. RangeStart and RangeEnd are record numbers within that list,
// with 0 for no mark, so they lose their meaning once the list is closed or reopened. BeginClick
// confirms, fills RangeCondition and RangeParams and accepts; the caller reads both after the
// dialog has closed.
TfmSelectRangeDlg* fmSelectRangeDlg = nullptr;

namespace {

// The entries after "ID Number", by form name.
const std::vector<std::pair<const char*, std::vector<const char*>>> kFormKeys = {
    {"1098",
     {"Account Number", "Payer/Borrower Name", "Taxpayer ID", "Name Control", "Apartment Number",
      "City", "State", "Zip Code", "Email Address", "Date Created", "Date Updated",
      "TIN Response Code"}},
    {"1098-C",
     {"Donor's Name", "Taxpayer ID", "Name Control", "Apartment Number", "City", "State",
      "Zip Code", "Date of Contribution", "Vehicle ID", "Date Created", "Date Updated",
      "TIN Response Code"}},
    {"1098-E",
     {"Account Number", "Borrower's Name", "Taxpayer ID", "Name Control", "Apartment Number",
      "City", "State", "Zip Code", "Email Address", "Date Created", "Date Updated",
      "TIN Response Code"}},
    {"1098-T",
     {"Account Number", "Student's Name", "Taxpayer ID", "Name Control", "Apartment Number", "City",
      "State", "Zip Code", "Email Address", "Date Created", "Date Updated", "TIN Response Code"}},
    {"1099-A",
     {"Account Number", "Borrower's Name", "Taxpayer ID", "Name Control", "Apartment Number",
      "City", "State", "Zip Code", "Email Address", "Acquisition Date", "Date Created",
      "Date Updated", "TIN Response Code"}},
    {"1099-B",
     {"Account Number", "CUSIP Number", "Recipient's Name", "Taxpayer ID", "Name Control",
      "Apartment Number", "City", "State", "CFSP Reporting State", "Zip Code", "Reporting State #1",
      "Reporting State #2", "Email Address", "Date Created", "Date Updated", "TIN Response Code"}},
    {"1099-C",
     {"Account Number", "Debtor's Name", "Taxpayer ID", "Name Control", "Apartment Number", "City",
      "State", "Zip Code", "Email Address", "Date of Identifiable Event", "Event Code",
      "Date Created", "Date Updated", "TIN Response Code"}},
    {"1099-CAP",
     {"Account Number", "Shareholder's Name", "Taxpayer ID", "Name Control", "Apartment Number",
      "City", "State", "Zip Code", "Email Address", "Transaction Date", "Date Created",
      "Date Updated", "TIN Response Code"}},
    {"1099-DIV",
     {"Account Number", "Recipient's Name", "Taxpayer ID", "Name Control", "Apartment Number",
      "City", "State", "CFSP Reporting State", "Zip Code", "Reporting State #1",
      "Reporting State #2", "Email Address", "Date Created", "Date Updated", "TIN Response Code"}},
    {"1099-G",
     {"Account Number", "Recipient's Name", "Taxpayer ID", "Name Control", "Apartment Number",
      "City", "State", "CFSP Reporting State", "Zip Code", "Reporting State #1",
      "Reporting State #2", "Email Address", "Date Created", "Date Updated", "TIN Response Code"}},
    {"1099-INT",
     {"Account Number", "CUSIP Number", "Recipient's Name", "Taxpayer ID", "Name Control",
      "Apartment Number", "City", "State", "CFSP Reporting State", "Zip Code", "Reporting State #1",
      "Reporting State #2", "Email Address", "Date Created", "Date Updated", "TIN Response Code"}},
    {"1099-K",
     {"Account Number", "Payee's Name", "Taxpayer ID", "Name Control", "Apartment Number", "City",
      "State", "CFSP Reporting State", "Zip Code", "Reporting State #1", "Reporting State #2",
      "Email Address", "Date Created", "Date Updated", "TIN Response Code"}},
    {"1099-LTC",
     {"Account Number", "Policyholder's Name", "Taxpayer ID", "Name Control", "Apartment Number",
      "City", "State", "Zip Code", "Email Address", "Date Created", "Date Updated",
      "TIN Response Code"}},
    {"1099-MISC",
     {"Account Number", "Recipient's Name", "Taxpayer ID", "Name Control", "Apartment Number",
      "City", "State", "Zip Code", "CFSP Reporting State", "Reporting State #1",
      "Reporting State #2", "Email Address", "Date Created", "Date Updated", "TIN Response Code"}},
    {"1099-OID",
     {"Account Number", "Recipient's Name", "Taxpayer ID", "Name Control", "Apartment Number",
      "City", "State", "CFSP Reporting State", "Zip Code", "Reporting State #1",
      "Reporting State #2", "Email Address", "Date Created", "Date Updated", "TIN Response Code"}},
    {"1099-PATR",
     {"Account Number", "Recipient's Name", "Taxpayer ID", "Name Control", "Apartment Number",
      "City", "State", "CFSP Reporting State", "Zip Code", "Email Address", "Date Created",
      "Date Updated", "TIN Response Code"}},
    {"1099-Q",
     {"Account Number", "Recipient's Name", "Taxpayer ID", "Name Control", "Apartment Number",
      "City", "State", "Zip Code", "Email Address", "Date Created", "Date Updated",
      "TIN Response Code"}},
    {"1099-R",
     {"Account Number", "Recipient's Name", "Taxpayer ID", "Name Control", "Apartment Number",
      "City", "State", "CFSP Reporting State", "Zip Code", "Distribution Code",
      "Reporting State #1", "Reporting State #2", "Email Address", "Date Created", "Date Updated",
      "TIN Response Code"}},
    {"1099-S",
     {"Account Number", "Date of Closing", "Transferor's Name", "Taxpayer ID", "Name Control",
      "Apartment Number", "City", "State", "Zip Code", "Email Address", "Date Created",
      "Date Updated", "TIN Response Code"}},
    {"1099-SA",
     {"Account Number", "Recipient's Name", "Taxpayer ID", "Name Control", "Apartment Number",
      "City", "State", "Zip Code", "Distribution Code", "Email Address", "Date Created",
      "Date Updated", "TIN Response Code"}},
    {"3921",
     {"Account Number", "Employee's Name", "Taxpayer ID", "Name Control", "Apartment Number",
      "City", "State", "Zip Code", "Email Address", "Date Created", "Date Updated"}},
    {"3922",
     {"Account Number", "Employee's Name", "Taxpayer ID", "Name Control", "Apartment Number",
      "City", "State", "Zip Code", "Email Address", "Date Created", "Date Updated"}},
    {"5498",
     {"Account Number", "Participant's Name", "Taxpayer ID", "Name Control", "Apartment Number",
      "City", "State", "CFSP Reporting State", "Zip Code", "TIN Response Code", "Email Address",
      "Date Created", "Date Updated"}},
    {"5498-ESA",
     {"Account Number", "Beneficary's Name", "Taxpayer ID", "Name Control", "Apartment Number",
      "City", "State", "Zip Code", "Email Address", "Date Created", "Date Updated",
      "TIN Response Code"}},
    {"5498-SA",
     {"Account Number", "Participant's Name", "Taxpayer ID", "Name Control", "Apartment Number",
      "City", "State", "Zip Code", "Email Address", "Date Created", "Date Updated",
      "TIN Response Code"}},
    {"W-2G",
     {"Transaction", "Winner's Name", "Date Won", "Taxpayer ID", "Name Control", "Apartment Number",
      "City", "State", "Zip Code", "Reporting State", "Date Created", "Date Updated",
      "TIN Response Code"}},
    {"W-2",
     {"Control Number", "Employee ID", "Payment Entity", "Last Name", "SSN", "City", "State",
      "Zip Code", "Reporting State #1", "Reporting State #2", "Reporting Local #1",
      "Reporting Local #2", "Email Address", "Date Created", "Date Updated"}},
    {"W-2C",
     {"Last Name", "SSN", "City", "State", "Zip Code", "Email Address", "Date Created",
      "Date Updated"}},
    {"1095-B",
     {"Control Number", "Origin of Policy Code", "Last Name", "City", "State", "Zip Code",
      "Email Address", "Date Created", "Date Updated", "Unique Record ID"}},
    {"1095-C",
     {"Control Number", "Employee ID", "Last Name", "City", "State", "Zip Code", "Email Address",
      "Date Created", "Date Updated", "Unique Record ID"}},
};

// The common column of a display name: the taxpayer id ("Taxpayer ID", "SSN"), the name
// line (every recipient's name entry), the distribution code and the rest by their common
// names; the form's window turns each into its own column (LoadKeyFields).
QString RangeFieldOf(const QString& name) {
  // Keys are compared in full, so "Reporting State" and "Reporting State #1" lead to different
  // columns, while "Taxpayer ID" and "SSN" share TIN. A label in the form lists must match its key
  // here letter for letter, unless the name rule below catches it.
  static const std::map<QString, QString> fields = {
      {"Account Number", "Account"},
      {"Taxpayer ID", "TIN"},
      {"SSN", "TIN"},
      {"Name Control", "NameControl"},
      {"Apartment Number", "Apartment"},
      {"City", "City"},
      {"State", "State"},
      {"Zip Code", "Zip"},
      {"CFSP Reporting State", "CFSP"},
      {"Reporting State #1", "State1"},
      {"Reporting State #2", "State2"},
      {"Email Address", "Email"},
      {"Date Created", "CreateDay"},
      {"Date Updated", "UpdateDay"},
      {"TIN Response Code", "BulkTinResult"},
      {"CUSIP Number", "CUSIP"},
      {"Acquisition Date", "Acquired"},
      {"Date of Identifiable Event", "Canceled"},
      {"Event Code", "ECode"},
      {"Transaction Date", "TransactionDate"},
      {"Date of Contribution", "Box1"},
      {"Vehicle ID", "Box3"},
      {"Date of Closing", "Closing"},
      {"Distribution Code", "DistCode"},
      {"Transaction", "Box5"},
      {"Date Won", "Box2"},
      {"Reporting State", "Box13"},
      {"Control Number", "Control"},
      {"Employee ID", "EmployeeID"},
      {"Payment Entity", "PaymentEntity"},
      {"Last Name", "LastName"},
      {"Reporting Local #1", "Local1"},
      {"Reporting Local #2", "Local2"},
      {"Origin of Policy Code", "OriginOfPolicy"},
      {"Unique Record ID", "CorrectedRecordID"},
  };
  // Runs before the lookup, so "Donor's Name" and "Payer/Borrower Name" need no map entry and both
  // give Name1. "Last Name" has the same ending but its own column, hence the exception.
  if (name.endsWith(QLatin1String("Name")) && name != QLatin1String("Last Name")) return "Name1";
  const auto it = fields.find(name);
  // An unknown label gives an empty string, not an error. Retrieve does nothing for a key field
  // that is empty.
  return it == fields.end() ? QString() : it->second;
}

}  // namespace

TfmSelectRangeDlg::TfmSelectRangeDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmSelectRangeDlg"));
  setProperty("HelpContext", 5222);  // F1 anywhere in the dialog
  pnSelectFilter = new QLabel(QStringLiteral("Select Filter"), this);
  fvui::setHint(pnSelectFilter, QStringLiteral("|Available filters"));
  // A pane, not a button: the button-shadow colour, the highlight colour under the mouse, and a
  // click drops the key-field list down.
  pnSelectFilter->setAutoFillBackground(true);
  pnSelectFilter->setAlignment(Qt::AlignCenter);
  pnSelectFilter->setCursor(Qt::PointingHandCursor);
  // Sets the resting colours at once; later repaints come from the mouse entering or leaving the
  // label.
  PaintSelectFilter(false);
  // A QLabel has no clicked signal, so eventFilter supplies both the hover effect and the click.
  pnSelectFilter->installEventFilter(this);
  cbKeyField = new QComboBox(this);
  fvui::setHint(cbKeyField, QStringLiteral("List of available filters|"));
  btRetrieve = new QPushButton(QStringLiteral("Retrie&ve"), this);
  fvui::setHint(btRetrieve, QStringLiteral("Retrieve filtered records from database|"));
  // The grid and the navigator hang on this one source. Attaching or detaching the query here
  // therefore switches both together, and its data set also tells ValuesListed whether this dialog
  // has a list.
  source_ = new fvui::DataSource(this);
  grid = new fvui::DbGrid(this);
  grid->setReadOnly(true);
  grid->setRowSelect(true);
  grid->setDataSource(source_);
  grid->horizontalHeader()->setStretchLastSection(true);
  navigator = new fvui::DbNavigator(this);
  navigator->setDataSource(source_);
  navigator->setVisibleButtons({fvui::DbNavigator::First, fvui::DbNavigator::PriorPage,
                                fvui::DbNavigator::Prior, fvui::DbNavigator::Next,
                                fvui::DbNavigator::NextPage, fvui::DbNavigator::Last});
  navigator->setHints({"|Move to first record", "|Move back 20 records", "|Move to prior record",
                       "|Move to next record", "|Move forward 20 records", "|Move to last record"});
  btFrom = new QPushButton(QStringLiteral("&From"), this);
  fvui::setHint(btFrom, QStringLiteral("Set (Reset) the start of the range|"));
  btTo = new QPushButton(QStringLiteral("&To"), this);
  fvui::setHint(btTo, QStringLiteral("Set (Reset) the end of the range|"));
  btReset = new QPushButton(QStringLiteral("&Reset"), this);
  fvui::setHint(btReset, QStringLiteral("Resets the selected range|"));
  btDisplay = new QPushButton(QStringLiteral("&Display"), this);
  fvui::setHint(btDisplay, QStringLiteral("Displays the selected range|"));
  btBegin = new QPushButton(QStringLiteral("Begin"), this);
  btCancel = new QPushButton(QStringLiteral("Cancel"), this);
  fvui::setHint(btCancel, QStringLiteral("Cancel this session|"));
  btShowCodes = new QPushButton(QStringLiteral("Show Codes"), this);
  // Stays hidden until KeyFieldChange finds "TIN Response Code" selected.
  btShowCodes->hide();
  edSearch = new QLineEdit(this);
  edSearch->setObjectName(QStringLiteral("edSearch"));
  fvui::setHint(edSearch, QStringLiteral("Locate a record|"));
  // There is nothing to search before a list exists. Retrieve enables the box and ResetRange
  // disables it again.
  edSearch->setEnabled(false);
  // The line edit would otherwise consume Home and End itself, before keyPressEvent of the dialog
  // could use them to move through the list.
  edSearch->installEventFilter(this);
  imSearch = new QToolButton(this);
  imSearch->setObjectName(QStringLiteral("imSearch"));
  imSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  imSearch->setAutoRaise(true);
  imSearch->setFocusPolicy(Qt::NoFocus);
  fvui::setHint(imSearch, QStringLiteral("Incremental Search Utility|"));
  pmGrid = new QMenu(this);
  miStart = pmGrid->addAction(QStringLiteral("Start "));
  miEnd = pmGrid->addAction(QStringLiteral("End "));
  miStart->setCheckable(true);
  miEnd->setCheckable(true);
  // Makes the grid emit customContextMenuRequested, on which the handler below opens pmGrid.
  grid->setContextMenuPolicy(Qt::CustomContextMenu);

  auto* top = new QHBoxLayout;
  top->addWidget(pnSelectFilter);
  top->addWidget(cbKeyField, 1);
  top->addWidget(btRetrieve);
  auto* search = new QHBoxLayout;
  search->addWidget(imSearch);
  search->addWidget(edSearch, 1);
  auto* marks = new QHBoxLayout;
  for (QPushButton* b : {btFrom, btTo, btReset, btDisplay}) marks->addWidget(b);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(btShowCodes);
  bottom->addStretch();
  bottom->addWidget(btBegin);
  bottom->addWidget(btCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(grid, 1);
  layout->addWidget(navigator);
  layout->addLayout(search);
  layout->addLayout(marks);
  layout->addLayout(bottom);

  // Fires for changes made in code as well as by the user, which is why LoadKeyFields raises
  // loading_ while it rebuilds the entries.
  connect(cbKeyField, &QComboBox::currentIndexChanged, this,
          fvui::guarded([this](int) { KeyFieldChange(); }));
  connect(btRetrieve, &QPushButton::clicked, this,
          fvui::guardSlot(this, &TfmSelectRangeDlg::Retrieve));
  connect(btFrom, &QPushButton::clicked, this,
          fvui::guardSlot(this, &TfmSelectRangeDlg::FromClick));
  connect(btTo, &QPushButton::clicked, this, fvui::guardSlot(this, &TfmSelectRangeDlg::ToClick));
  connect(btReset, &QPushButton::clicked, this,
          fvui::guardSlot(this, &TfmSelectRangeDlg::ResetClick));
  connect(btDisplay, &QPushButton::clicked, this,
          fvui::guardSlot(this, &TfmSelectRangeDlg::DisplayClick));
  connect(btBegin, &QPushButton::clicked, this,
          fvui::guardSlot(this, &TfmSelectRangeDlg::BeginClick));
  // Cancel needs no handler of its own: reject ends in done, which closes the list and clears the
  // marks.
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btShowCodes, &QPushButton::clicked, this,
          fvui::guardSlot(this, &TfmSelectRangeDlg::ShowCodesClick));
  // What is typed is upper-cased and searched for at once.
  connect(edSearch, &QLineEdit::textEdited, this, fvui::guarded([this](const QString& text) {
            // textEdited reports typing but not setText or clear. The correction below therefore
            // does not call this handler again, and clearing the box in ResetRange starts no
            // search.
            const QString upper = text.toUpper();
            if (upper != text) {
              // setText moves the cursor to the end of the line. Saving and restoring the position
              // lets the user type a lower-case letter in the middle of the text and go on from
              // there.
              const int at = edSearch->cursorPosition();
              edSearch->setText(upper);
              edSearch->setCursorPosition(at);
            }
            SearchValue(upper);
          }));
  connect(imSearch, &QToolButton::clicked, this, [this] {
    if (edSearch->isEnabled()) edSearch->setFocus();
  });
  // The marked range is painted in the highlight colour with bold text.
  grid->onCalcCellColors = [this](const fvui::DbGridCell& cell, fvui::DbGridCellStyle& style) {
    // Grid rows count from 0 and record numbers from 1, so row 0 is tested as record 1.
    if (!InRange(cell.row + 1)) return;
    style.background = palette().color(QPalette::Highlight);
    style.foreground = palette().color(QPalette::HighlightedText);
    style.bold = true;
  };
  connect(miStart, &QAction::triggered, this, fvui::guarded([this] { FromClick(); }));
  connect(miEnd, &QAction::triggered, this, fvui::guarded([this] { ToClick(); }));
  connect(grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // Evaluated each time the menu opens, since the list or the current record may have changed.
    // The check marks are set afresh too, because triggering a checkable action toggles it by
    // itself.
    const bool listed = ValuesListed();
    miStart->setEnabled(listed);
    miEnd->setEnabled(listed);
    const int r = listed ? ValueList().recNo() : 0;
    // The listed test matters: without a list r is 0, and so is an unset mark, so a bare
    // comparison would show both entries as checked.
    miStart->setChecked(listed && r == RangeStart);
    miEnd->setChecked(listed && r == RangeEnd);
    pmGrid->popup(grid->viewport()->mapToGlobal(at));
  });
  // No list is open yet, so this starts the dialog with the mark buttons disabled and the grid out
  // of the tab order.
  UpdateButtons();
  // The first instance becomes the shared one. SelectRangeDlg relies on this registration, and a
  // further instance leaves the pointer alone.
  if (!fmSelectRangeDlg) fmSelectRangeDlg = this;
}

TfmSelectRangeDlg::~TfmSelectRangeDlg() {
  // The query belongs to FVDM, not to this dialog, so the source lets go of it before the child
  // objects are destroyed.
  source_->setDataSet(nullptr);
  // Clears the pointer just for the registered instance; destroying another one must not lose it.
  // The next SelectRangeDlg call then creates a new dialog.
  if (fmSelectRangeDlg == this) fmSelectRangeDlg = nullptr;
}

TfmSelectRangeDlg& SelectRangeDlg() {
  // The result of new is not stored because the constructor has already put it in
  // fmSelectRangeDlg. The dialog has no parent, so no parent widget will delete it.
  if (!fmSelectRangeDlg) new TfmSelectRangeDlg();
  return *fmSelectRangeDlg;
}

// Dereferences FVDM without a test, so callers check ValuesListed first or, as ValueAt does, rely
// on their own caller having done so.
fvdb::Query& TfmSelectRangeDlg::ValueList() const { return FVDM->ABSWorkQuery; }

bool TfmSelectRangeDlg::ValuesListed() const {
  // An active query is not enough, since ABSWorkQuery lives in FVDM and can be open without this
  // dialog. The list counts as present when the query is also the one attached to source_.
  return FVDM && source_->dataSet() == &FVDM->ABSWorkQuery && FVDM->ABSWorkQuery.active();
}

void TfmSelectRangeDlg::LoadKeyFields(const QString& FormName, const TKeyColumnOf& ColumnOf) {
  // Clearing and refilling the combo box changes its current index several times. With loading_
  // set those signals are ignored, and one KeyFieldChange at the end does the work when KeyFields
  // is complete.
  loading_ = true;
  CloseValueList();
  cbKeyField->clear();
  KeyFields.clear();
  cbKeyField->addItem(QStringLiteral("ID Number"));
  // KeyFields runs parallel to the combo entries: index 0 is "ID Number" with Counter, index 1 the
  // form's first key, and so on. Whatever adds an entry to one must add it to the other, or the
  // wrong column is selected.
  KeyFields << QStringLiteral("Counter");
  for (const auto& [form, names] : kFormKeys) {
    // Compares the whole name, so "1098" does not pick up the keys of "1098-C". A form that is not
    // in the table is left with "ID Number" alone.
    if (FormName != QLatin1String(form)) continue;
    for (const char* name : names) {
      cbKeyField->addItem(QString::fromUtf8(name));
      const QString entry = QString::fromUtf8(name);
      const QString common = RangeFieldOf(entry);
      // ColumnOf receives the label as well as the common name, so it can tell apart labels that
      // share one, such as the various "... Name" entries. Without a callback the common name is
      // the column. An empty result is still appended, to keep the indexes in step.
      KeyFields << (ColumnOf ? ColumnOf(entry, common) : common);
    }
  }
  cbKeyField->setCurrentIndex(0);
  loading_ = false;
  KeyFieldChange();
}

void TfmSelectRangeDlg::SetTableName(const QString& Name) { TableName = Name; }

void TfmSelectRangeDlg::SelectKeyField(const QString& FieldName) {
  // A column that is not among the keys leaves the selection as it was. Selecting a different
  // entry runs KeyFieldChange and drops an open list; selecting the current one emits no signal
  // and keeps it.
  const int i = KeyFields.indexOf(FieldName);
  if (i >= 0) cbKeyField->setCurrentIndex(i);
}

QStringList TfmSelectRangeDlg::KeyFieldNames() const {
  QStringList names;
  for (int i = 0; i < cbKeyField->count(); ++i) names << cbKeyField->itemText(i);
  return names;
}

QString TfmSelectRangeDlg::SelectedKeyField() const {
  // With nothing selected the index is -1, and QStringList::value then returns an empty string
  // instead of failing.
  return KeyFields.value(cbKeyField->currentIndex());
}

QString TfmSelectRangeDlg::SelectedKeyName() const { return cbKeyField->currentText(); }

void TfmSelectRangeDlg::KeyFieldChange() {
  if (loading_) return;
  // Must precede ResetRange, whose UpdateButtons asks ValuesListed: in the other order the buttons
  // would stay enabled for a list about to close.
  CloseValueList();
  ResetRange();
  btShowCodes->setVisible(SelectedKeyName() == QLatin1String("TIN Response Code"));
}

void TfmSelectRangeDlg::CloseValueList() {
  if (!FVDM) return;
  // The controls are detached before the query closes, so they are not left showing a closed data
  // set. The close below does not depend on this attachment, so nothing else may count on
  // ABSWorkQuery staying open across a call.
  if (source_->dataSet()) source_->setDataSet(nullptr);
  if (FVDM->ABSWorkQuery.active()) FVDM->ABSWorkQuery.close();
}

void TfmSelectRangeDlg::ResetRange() {
  // Unlike ResetClick, which removes just the marks from a list that stays in use, this also
  // empties and disables the search box. It is meant for moments when the list itself goes or is
  // replaced.
  RangeStart = 0;
  RangeEnd = 0;
  edSearch->clear();
  edSearch->setEnabled(false);
  UpdateButtons();
}

bool TfmSelectRangeDlg::InRange(int recNo) const {
  // Needed because an unset mark is 0: record 0 would otherwise equal it and count as marked.
  if (recNo <= 0) return false;
  if (recNo == RangeStart || recNo == RangeEnd) return true;
  // Rows between the marks count when both are set. With marks at 3 and 7, records 3 to 7 are in
  // range; with just 3 set, record 3 alone is, which agrees with the single-value condition that
  // BuildRangeCondition makes.
  return RangeStart > 0 && RangeEnd > 0 && recNo > RangeStart && recNo < RangeEnd;
}

void TfmSelectRangeDlg::SearchValue(const QString& text) {
  if (!ValuesListed() || text.isEmpty()) return;
  fvdb::Query& query = ValueList();
  // The field object reads the current record, so the one pointer yields a new value after each
  // next().
  const fvdb::Field* field = query.fields().value(0);
  if (!field) return;
  const int was = query.recNo();
  int starts = 0, after = 0;
  // The scan walks the cursor through the list; with the controls disabled the grid does not
  // follow each step. Both the normal path and the catch block enable them again.
  query.disableControls();
  try {
    query.first();
    // Stops at the first prefix match but not at the first greater value, since list order need
    // not be text order. In a numeric list 9, 10 with "1" typed, "9" is greater as text and sets
    // after to 1, yet "10" is the match and gives record 2.
    for (int r = 1; !query.eof() && !starts; ++r, query.next()) {
      const QString value = field->asString().toUpper();
      if (value.startsWith(text))
        starts = r;
      else if (!after && value > text)
        after = r;
    }
  } catch (...) {
    query.enableControls();
    throw;
  }
  // Prefix match first, then the first greater value, then the old position. For ADAMS, BAKER,
  // CLARK, typing "B" goes to record 2, "BE" to record 3, and "Z" returns to where the cursor was.
  // The move comes before enableControls, so the controls resume at the final record.
  query.setRecNo(starts ? starts : after ? after : was);
  query.enableControls();
}

void TfmSelectRangeDlg::UpdateButtons() {
  const bool listed = ValuesListed();
  btFrom->setEnabled(listed);
  btTo->setEnabled(listed);
  btReset->setEnabled(listed);
  // Without a list the grid takes no focus. NavigateByKey depends on where the focus is, as a
  // focused grid handles the list keys itself.
  grid->setFocusPolicy(listed ? Qt::StrongFocus : Qt::NoFocus);
  grid->viewport()->update();
}

void TfmSelectRangeDlg::Retrieve() {
  if (!FVDM) return;
  const QString field = SelectedKeyField();
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  // Names come from the program's own tables; they are checked before they reach SQL.
  if (field.isEmpty() || !fvdb::Database::isValidTableName(TableName) || !db.tableExists(TableName))
    return;
  const fvdb::TableDef def = db.tableDef(TableName);
  const fvdb::FieldDef* column = nullptr;
  // column points into def, so def has to outlive its use. The match ignores case, but the SQL
  // below uses the spelling from the table definition. A key that this table lacks ends the method
  // with the old list still open.
  for (const fvdb::FieldDef& f : def.fields) {
    if (f.name.compare(field, Qt::CaseInsensitive) == 0) column = &f;
  }
  if (!column) return;
  const QString quoted = fvdb::sql::quoteIdent(column->name);
  CloseValueList();
  // Runs on every exit from here on, including an exception from open(). If opening fails the
  // source is still detached, so UpdateButtons finds no list and disables the mark buttons.
  struct Restore {
    TfmSelectRangeDlg* self;
    ~Restore() {
      QGuiApplication::restoreOverrideCursor();
      self->UpdateButtons();
    }
  };
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  Restore restore{this};
  fvdb::Query& query = FVDM->ABSWorkQuery;
  // DISTINCT gives one row per value and ORDER BY sorts them. Both matter beyond display: a pair
  // of row numbers can stand for a range of values just because the rows ascend without repeats.
  query.setSql(QStringLiteral("SELECT DISTINCT ") + quoted + QStringLiteral(" FROM {") + TableName +
               QStringLiteral("} ORDER BY ") + quoted);
  query.clearParams();
  // Passes on the column's declared type and size, since the values read from this list are later
  // bound against the same column.
  query.setFieldType(column->name, column->type, column->size);
  // Old marks would point at unrelated rows of the new list. This also disables the search box, so
  // enabling it has to wait until after the open.
  ResetRange();
  query.open();
  source_->setDataSet(&query);
  grid->setColumns({fvui::DbGridColumn{column->name, SelectedKeyName()}});
  edSearch->setEnabled(true);
  edSearch->setFocus();
}

void TfmSelectRangeDlg::FromClick() {
  if (!ValuesListed()) return;
  const int r = ValueList().recNo();
  // Clicking again on the marked row takes the mark off, so the same button sets and resets.
  if (r == RangeStart) {
    RangeStart = 0;
  } else {
    RangeStart = r;
    // Keeps the start at or before the end when both are set. With the end at 5, marking a start
    // at 8 drops the end, and the user marks a new one. Equal rows are allowed and mean a single
    // value.
    if (RangeEnd < RangeStart) RangeEnd = 0;
  }
  grid->viewport()->update();
}

void TfmSelectRangeDlg::ToClick() {
  if (!ValuesListed()) return;
  const int r = ValueList().recNo();
  if (r == RangeEnd) {
    RangeEnd = 0;
  } else {
    RangeEnd = r;
    // The mirror of the rule in FromClick: with the start at 8, an end at 5 clears the start. If
    // no start is set it is already 0, and nothing changes.
    if (RangeEnd < RangeStart) RangeStart = 0;
  }
  grid->viewport()->update();
}

void TfmSelectRangeDlg::ResetClick() {
  RangeStart = 0;
  RangeEnd = 0;
  grid->viewport()->update();
}

QVariant TfmSelectRangeDlg::ValueAt(int recNo, bool stored) {
  fvdb::Query& query = ValueList();
  // The value can be read just at the cursor, so the cursor is moved there and put back
  // afterwards. The caller must have an open list and pass a record number from it.
  const int here = query.recNo();
  query.setRecNo(recNo);
  fvdb::Field* field = query.fields().value(0);
  // stored selects the raw value for binding as a parameter; otherwise the result is the text as
  // the user sees it, for messages. A missing field gives an invalid QVariant, which
  // BuildRangeCondition treats as null.
  const QVariant value = !field   ? QVariant()
                         : stored ? field->storedValue()
                                  : QVariant(field->displayText());
  if (here > 0) query.setRecNo(here);
  return value;
}

QString TfmSelectRangeDlg::RangeDescription() {
  const QString name = SelectedKeyName();
  const bool listed = ValuesListed();
  // Marks count for nothing without a list, so the text then describes the whole file, as the
  // empty condition does.
  const int start = listed ? RangeStart : 0;
  const int end = listed ? RangeEnd : 0;
  QString text;
  if (!start && !end) {
    text = QStringLiteral("FROM:  BEGINNING OF FILE\r\nTO:  END OF FILE");
  } else if (!start) {
    // One mark alone, whichever it is, means that single value and not an open-ended range. Two
    // marks on the same row read the same way.
    text = name + QStringLiteral(" = ") + ValueAt(end, false).toString();
  } else if (!end || start == end) {
    text = name + QStringLiteral(" = ") + ValueAt(start, false).toString();
  } else {
    text = QStringLiteral("FILTER = ") + name + QStringLiteral("\r\n\r\nFROM:  ") +
           ValueAt(start, false).toString() + QStringLiteral("\r\nTO:  ") +
           ValueAt(end, false).toString();
  }
  text.replace(QStringLiteral(" & "), QStringLiteral(" && "));
  if (start || end)
    text = QStringLiteral("The following range has been specified: \r\n\r\n") + text;
  return text;
}

void TfmSelectRangeDlg::DisplayClick() {
  fvui::prompter().message(fvui::MessageKind::Information, windowTitle(), RangeDescription());
}

void TfmSelectRangeDlg::BuildRangeCondition() {
  // Cleared first, so a run without marks leaves an empty condition, which means no restriction,
  // and not the range of an earlier run.
  RangeCondition.clear();
  RangeParams.clear();
  const bool listed = ValuesListed();
  const int start = listed ? RangeStart : 0;
  const int end = listed ? RangeEnd : 0;
  if (!start && !end) return;
  const QString f = fvdb::sql::quoteIdent(SelectedKeyField());
  auto isNull = [](const QVariant& v) { return !v.isValid() || v.isNull(); };
  // Matches the single-value case of RangeDescription, so what the user confirmed is what gets
  // selected. The two methods have to change together.
  if (!start || !end || start == end) {
    const QVariant value = ValueAt(start ? start : end, true);
    if (isNull(value)) {
      // In SQL a comparison with NULL is not true for any row, so the empty value needs IS NULL
      // and has no parameter.
      RangeCondition = QStringLiteral(" AND (") + f + QStringLiteral(" IS NULL)");
    } else {
      RangeCondition = QStringLiteral(" AND (") + f + QStringLiteral("=:RangeFrom)");
      RangeParams.insert(QStringLiteral("RangeFrom"), value);
    }
    return;
  }
  const QVariant from = ValueAt(start, true);
  const QVariant to = ValueAt(end, true);
  // The list is in ascending order with the empty (null) value first.
  if (isNull(from)) {
    // A range that starts at the empty value has no lower bound to bind. The test for IS NULL
    // keeps the empty records, which "<=" alone would leave out. The end value cannot be null
    // here, because DISTINCT lists null once and the end lies after the start.
    RangeCondition = QStringLiteral(" AND (") + f + QStringLiteral(" IS NULL OR ") + f +
                     QStringLiteral("<=:RangeTo)");
    RangeParams.insert(QStringLiteral("RangeTo"), to);
  } else {
    // Both ends are included. With CA and NY marked in State, the result is State>=:RangeFrom AND
    // State<=:RangeTo, with CA and NY in RangeParams. The leading AND means the fragment must be
    // appended to an existing WHERE clause.
    RangeCondition = QStringLiteral(" AND (") + f + QStringLiteral(">=:RangeFrom AND ") + f +
                     QStringLiteral("<=:RangeTo)");
    RangeParams.insert(QStringLiteral("RangeFrom"), from);
    RangeParams.insert(QStringLiteral("RangeTo"), to);
  }
}

void TfmSelectRangeDlg::BeginClick() {
  const QString question = windowTitle() + QStringLiteral("\r\n\r\n") + RangeDescription() +
                           QStringLiteral("\r\n\r\nOkay to proceed?");
  // Declining leaves the dialog open with its list and marks, so the range can be corrected.
  if (!fvui::prompter().confirm(windowTitle(), question)) return;
  // Has to come before accept, which runs done and so closes the list and zeroes the marks. Built
  // afterwards, the condition would be empty and would select every record.
  BuildRangeCondition();
  accept();
}

void TfmSelectRangeDlg::ShowCodesClick() {
  if (fvMain) fvMain->ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
  if (FVDM) FVDM->Main().ShowHelpContext(2960);  // the TIN matching response codes
}

void TfmSelectRangeDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  // Lets the drop-down show all keys without scrolling, where the screen allows it; the lower
  // bound of 1 covers an empty list.
  cbKeyField->setMaxVisibleItems(std::max(1, cbKeyField->count()));
  cbKeyField->setFocus();
  // Built at each show because the constructor sets no title; the hint takes whatever title the
  // dialog has by now.
  fvui::setHint(btBegin, windowTitle() + QStringLiteral("~for the selected Range.|"));
}

void TfmSelectRangeDlg::done(int result) {
  // Accept, reject and closing the window all pass through done, so ABSWorkQuery is released in
  // each case. RangeCondition and RangeParams are kept for the caller; after a cancel they still
  // hold the values of the last Begin, so the result code must be checked first.
  CloseValueList();
  ResetRange();
  QDialog::done(result);
}

bool TfmSelectRangeDlg::NavigateByKey(int key) {
  // Returning false hands the key back to normal handling. This happens without a list, and also
  // when the grid has the focus, since it moves through the rows by itself.
  if (!ValuesListed() || grid->hasFocus()) return false;
  static const std::map<int, fvui::DbNavigator::Button> keys = {
      {Qt::Key_PageUp, fvui::DbNavigator::PriorPage},
      {Qt::Key_PageDown, fvui::DbNavigator::NextPage},
      {Qt::Key_End, fvui::DbNavigator::Last},
      {Qt::Key_Home, fvui::DbNavigator::First},
      {Qt::Key_Up, fvui::DbNavigator::Prior},
      {Qt::Key_Down, fvui::DbNavigator::Next}};
  const auto it = keys.find(key);
  if (it == keys.end()) return false;
  navigator->click(it->second);
  return true;
}

void TfmSelectRangeDlg::PaintSelectFilter(bool hot) {
  QPalette palette = pnSelectFilter->palette();
  // Colours come from the application palette, not from the label's own, which the previous call
  // has already altered. Leaving the label thus restores the normal colours exactly.
  const QPalette app = QApplication::palette();
  palette.setColor(QPalette::Window, app.color(hot ? QPalette::Highlight : QPalette::Dark));
  palette.setColor(QPalette::WindowText,
                   app.color(hot ? QPalette::HighlightedText : QPalette::WindowText));
  pnSelectFilter->setPalette(palette);
}

void TfmSelectRangeDlg::keyPressEvent(QKeyEvent* event) {
  // Serves controls that pass the key on unhandled; the search box is covered by eventFilter
  // instead.
  if (NavigateByKey(event->key())) return;
  QDialog::keyPressEvent(event);
}

// The dialog sees the list keys before the search box does (the box would take Home and End).
bool TfmSelectRangeDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pnSelectFilter) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
      PaintSelectFilter(event->type() == QEvent::Enter);
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      // Acts on the release of the left button, so the press is over before the popup opens. The
      // event stops here, while enter and leave events go on to the label.
      cbKeyField->setFocus();
      cbKeyField->showPopup();
      return true;
    }
  }
  if (watched == edSearch && event->type() == QEvent::KeyPress &&
      NavigateByKey(static_cast<QKeyEvent*>(event)->key()))
    return true;
  // Everything not consumed above goes to the base class, so ordinary typing still reaches the
  // search box.
  return QDialog::eventFilter(watched, event);
}
