// The Form 1098-C window: its description and its registration with the form openers.
#include "forms/1098c/fmT98C.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/ui/HintText.h"
#include "platform/ui/DatePicker.h"
#include "controls/DrawHelpers.h"
#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1098c/T98CEFile.h"
#include "forms/1098c/T98CFiles.h"
#include "forms/1098c/T98CPrint.h"
#include "forms/1098c/uT98CDateRange.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbDatePicker.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Guard.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

// A QPointer, so it turns null by itself when the window is deleted elsewhere, and the module's
// Instance function then reports no window.
QPointer<TfvT98C> fvT98C;

// A date counts as given only when it is not null, is valid and is not the zero date. Leaving out
// the last test would let a stored zero date pass as a real one in the verify lines.
bool T98CDateGiven(const fvdb::Dataset& t, const char* column) {
  const fvdb::Field& f = t.fieldByName(QString::fromLatin1(column));
  return !f.isNull() && f.asDate().isValid() && f.asDate() != fvdb::dayZero();
}

namespace fmt98c_detail {

using namespace fvform;

// The box caption is the first line of the printed wording and the control's text the lines after
// it, separated by line breaks. BuildCaptionLabels later cuts that text at the breaks, so their
// number must agree with the label table.
TBoxDescription CheckBox(const char* name, const QString& caption, const char* control,
                         const char* field, const QString& text, int row, int column) {
  TBoxControl c = Ctl(control, field, TControlKind::CheckBox);
  c.Caption = text;
  TBoxDescription b = Box(name, caption, {c}, row, column, 2);
  b.HighlightOnFocus = true;
  return b;
}

// Turns a test on the return alone into a verify check. The test says when the line fails, not
// when it passes, and it needs a return in the context because the pointer is dereferenced
// unchecked.
TVerifyCheck Line(std::function<bool(const fvdb::Dataset&)> fails, const QString& text) {
  TVerifyCheck c;
  c.Fails = [fails](const TVerifyContext& x) { return fails(*x.Return); };
  c.Line = text;
  return c;
}

// Describes the window as data: captions, boxes, checks, calculated fields, totals, orders and
// menus. Several settings near the end depend on DeriveDescriptionLists having run, so their order
// must be kept.
TFormDescription BuildDescription() {
  TFormDescription d;
  SetIdentity(d, FormIdentity(fi1098C));
  d.RecipientNoun = QStringLiteral("donor");
  d.Title1 = QStringLiteral("Contributions of\nMotor Vehicles,");
  d.Title2 = QStringLiteral("Boats, and\nAirplanes");
  d.OMBNumber = QStringLiteral("OMB No. 1545-1959");
  // The filer is the donee organisation.
  d.PayerCaption =
      QStringLiteral("DONEE'S name, street address, city, state, ZIP code, and telephone number");
  d.PayerTinCaption = QStringLiteral("DONEE'S Federal ID Number");

  // The TIN type comes first, then the common recipient boxes under the DONOR'S caption. The
  // account box is dropped because this form has no account number.
  d.Boxes = {TinTypeBox()};
  for (const TBoxDescription& b : RecipientBoxes(QStringLiteral("DONOR'S")))
    if (b.Name != QLatin1String("pnAccount")) d.Boxes << b;
  // Built apart from the others because its focus highlight is switched off before it joins the
  // list.
  TBoxDescription box7 =
      CheckBox("pnBox7", QStringLiteral("7 Donor may not claim a "), "chBox7", "Box7",
               QStringLiteral("deduction of more than\n$500 for this vehicle"), 12, 4);
  box7.HighlightOnFocus = false;  // the window colours it: yellow while box 7 is ticked
  TBoxDescription foreign = Box("pnForeign", QStringLiteral("Foreign"),
                                {Check("chForeign", "Foreign", QString())}, 8, 0, 1, true);
  foreign.HighlightOnFocus = true;
  d.Boxes += QVector<TBoxDescription>{
      foreign,
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 1, 1, true),
      Box("pnBox1", QStringLiteral("1 Date of contribution"),
          {Ctl("edBox1", "Box1", TControlKind::Date)}, 0, 4),
      Box("pnBox2a", QStringLiteral("2a Odometer mileage"),
          {Ctl("edBox2a", "Box2a", TControlKind::UpperEdit, 10)}, 1, 4),
      Box("pnBox2b", QStringLiteral("2b Year"), {Ctl("edBox2b", "Box2b", TControlKind::Edit, 4)}, 1,
          5),
      Box("pnBox2c", QStringLiteral("2c Make"), {Ctl("edBox2c", "Box2c", TControlKind::Edit, 11)},
          2, 4),
      Box("pnBox2d", QStringLiteral("2d Model"), {Ctl("edBox2d", "Box2d", TControlKind::Edit, 11)},
          2, 5),
      Box("pnBox3", QStringLiteral("3 Vehicle or other identification number"),
          {Ctl("edBox3", "Box3", TControlKind::UpperEdit, 25)}, 3, 4, 2),
      CheckBox("pnBox4a", QStringLiteral("4a Donee certifies that vehicle was sold in"), "chBox4a",
               "Box4a", QStringLiteral("arm's length transaction to unrelated party"), 4, 4),
      Box("pnBox4b", QStringLiteral("4b Date of sale"),
          {Ctl("edBox4b", "Box4b", TControlKind::Date)}, 5, 4),
      Money("pnBox4c", QStringLiteral("4c Gross proceeds from sale"), "edBox4c", "Box4c", 5, 5),
      CheckBox("pnBox5a",
               QStringLiteral("5a     Donee certifies that vehicle will not be transferred for"),
               "chBox5a", "Box5a",
               QStringLiteral("money, other property, or services before completion\nof material "
                              "improvements or significant intervening use"),
               6, 4),
      CheckBox("pnBox5b",
               QStringLiteral("5b     Donee certifies that vehicle is to be transferred to a"),
               "chBox5b", "Box5b",
               QStringLiteral("needy individual for significantly below fair market\nvalue in "
                              "furtherance of donee's charitable purpose"),
               7, 4),
      Box("pnBox5c",
          QStringLiteral("5c Donee certifies the following description of material improvements "
                         "or significant intervening use and duration of use"),
          {Ctl("edBox5c", "Box5c", TControlKind::UpperEdit, 58)}, 8, 4, 2),
      CheckBox("pnBox6a", QStringLiteral("6a Check this box if you provided goods"), "chBox6a",
               "Box6a", QStringLiteral("or services in exchange for the vehicle"), 9, 4),
      Money("pnBox6b", QStringLiteral("6b Value of goods and services provided"), "edBox6b",
            "Box6b", 10, 4),
      CheckBox("pnBox6c", QStringLiteral("6c Check this box if the donee certifies"), "chBox6c",
               "Box6c",
               QStringLiteral("that the goods and services consisted\nsolely of intangible "
                              "religious benefits "),
               10, 5),
      Box("pn6cContinued",
          QStringLiteral("6c (continued) Describe the goods and services, if any, that were "
                         "provided"),
          {Ctl("edBox6cDesc", "Box6cDesc", TControlKind::UpperEdit, 58)}, 11, 4, 2),
      box7,
  };

  d.DefaultTINType = QStringLiteral("SSN");
  d.ZeroDates = {"Box1", "Box4b", "B1Date", "B2Date"};
  // Only name, street and state are required to save. A missing contribution date does not stop a
  // save here; it shows up as a verify line instead.
  d.SaveChecks = {RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  RequiredEntry("coState", "State", QStringLiteral("State"), true)};
  // The first three have no function of their own here, only a name, type and size; Box2 brings
  // the function that computes it.
  d.CalcFields = {{"TaxpayerID", fvdb::FieldType::String, 11, {}},
                  {"ZipCode", fvdb::FieldType::String, 9, {}},
                  {"EDelivers", fvdb::FieldType::String, 150, {}},
                  // The vehicle as the Locate grid shows it: make, model and year.
                  {"Box2", fvdb::FieldType::String, 30, [](const fvdb::Dataset& t) {
                     // Empty parts are skipped so no stray spaces remain: make FORD, no model and
                     // year 2012 give "FORD 2012". With the edit lengths of 11, 11 and 4 and two
                     // spaces the text is at most 28 characters, within the field's 30.
                     QStringList parts;
                     for (const char* c : {"Box2c", "Box2d", "Box2b"}) {
                       const QString v = t.fieldByName(QString::fromLatin1(c)).asString().trimmed();
                       if (!v.isEmpty()) parts << v;
                     }
                     return QVariant(parts.join(QLatin1Char(' ')));
                   }}};

  // Verify: no account line; after the negative amounts the vehicle's own lines.
  d.ReturnChecksLast = {
      Line([](const fvdb::Dataset& t) { return !T98CDateGiven(t, "Box1"); },
           QStringLiteral("\"Date of Contribution\" required")),
      Line(
          [](const fvdb::Dataset& t) {
            // A sale date is asked for only when box 4a certifies a sale; with 4a clear an empty
            // date is fine.
            return t.fieldByName(QStringLiteral("Box4a")).asBoolean() && !T98CDateGiven(t, "Box4b");
          },
          QStringLiteral("\"Date of Sale\" not specified")),
      Line(
          [](const fvdb::Dataset& t) {
            // A default Currency is zero, so this fires on proceeds of exactly zero, and again
            // only with box 4a ticked.
            return t.fieldByName(QStringLiteral("Box4a")).asBoolean() &&
                   t.fieldByName(QStringLiteral("Box4c")).asCurrency() == fvdb::Currency();
          },
          QStringLiteral("\"Gross proceeds\" not specified"))};
  // Both amounts are totalled, but only the gross proceeds go into the total amount; the value of
  // goods and services in Box6b does not.
  d.Totals.Columns = {"Box4c", "Box6b"};
  d.Totals.TotalAmountColumns = {"Box4c"};

  // Each caption is paired with the name of a table index. IX_VIN also backs the unique vehicle
  // check of the text import.
  d.OrderBy = {{QStringLiteral("Apartment"), QStringLiteral("IX_APARTMENT")},
               {QStringLiteral("Donor Name"), QStringLiteral("IX_NAME1")},
               {QStringLiteral("Name Control"), QStringLiteral("IX_NAMECONTROL")},
               {QStringLiteral("Natural Order"), QStringLiteral("IX_DEFAULT")},
               {QStringLiteral("Taxpayer ID"), QStringLiteral("IX_TIN")},
               {QStringLiteral("Vehicle ID"), QStringLiteral("IX_VIN")},
               {QStringLiteral("Zip Code"), QStringLiteral("IX_ZIP")}};
  // Box2 is the calculated make, model and year from above, not a stored column.
  d.LocateColumns = {{QStringLiteral("Counter"), QStringLiteral("ID #"), 6, false},
                     {QStringLiteral("Name1"), QStringLiteral("Donor's Name"), 30, false},
                     {QStringLiteral("TIN"), QStringLiteral("Taxpayer ID"), 9, false},
                     {QStringLiteral("Box2"), QStringLiteral("Make, Model, Year"), 20, false},
                     {QStringLiteral("Box3"), QStringLiteral("Vehicle ID"), 20, false},
                     {QStringLiteral("Void"), QStringLiteral("Void"), 4, true},
                     {QStringLiteral("Mag"), QStringLiteral("Efile"), 3, true},
                     {QStringLiteral("Summary"), QStringLiteral("1096"), 4, true},
                     {QStringLiteral("Printed"), QStringLiteral("Printed"), 5, true}};
  d.LocateEditControl = QStringLiteral("edBox1");
  // These texts must match the menu captions exactly, dots included. Both entries concern things
  // this form lacks: account numbers and combined federal/state filing.
  d.OmittedMenuItems = {"Assign Account Numbers...", "CFSP Exception Report"};
  d.MenuCaptions = {
      {QStringLiteral("Another Client's Returns..."), QStringLiteral("Another Client's Returns")},
      {QStringLiteral("Backup..."), QStringLiteral("Backup..")}};
  d.PayerHeader.FontPoints = 10;
  d.PayerHeader.Telephone = TPayerTelephone::Always;
  d.EmailTabStopWhileAdding = false;  // the e-mail edit takes a click, never the Tab key
  // Works on the description as filled so far, so the boxes and checks must be in place before it.
  DeriveDescriptionLists(d);
  // Has to follow the derivation, which would otherwise fill the list again. The vehicle lines are
  // kept in ReturnChecksLast and are not affected.
  d.ReturnChecks.clear();  // no account line: the form has no account number
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5118;  // the form's own topic (F1 on the window)
  return d;
}

// The caption lines under the check box of each check-box box, by label name, and the box a
// click on them focuses.
struct CaptionLabels {
  // Panel and CheckBox are the names used in the description. Labels holds one name for each line
  // of the check box's text, from top to bottom.
  const char* Panel;
  const char* CheckBox;
  QVector<const char*> Labels;
};
// The names need not run in order, but each must be unique and begin with "Label": eventFilter
// recognises a caption by that prefix, and LabelClick finds the box by the full name.
const QVector<CaptionLabels>& CheckBoxCaptionLabels() {
  static const QVector<CaptionLabels> labels = {
      {"pnBox4a", "chBox4a", {"Label1"}},           {"pnBox5a", "chBox5a", {"Label4", "Label5"}},
      {"pnBox5b", "chBox5b", {"Label7", "Label8"}}, {"pnBox6a", "chBox6a", {"Label3"}},
      {"pnBox6c", "chBox6c", {"Label9", "Label2"}}, {"pnBox7", "chBox7", {"Label6", "Label10"}}};
  return labels;
}

// A box 6c description longer than this many characters does not show whole in its box.
constexpr int kBox6cDescShown = 52;

}  // namespace fmt98c_detail

const fvform::TFormDescription& T98CDescription() {
  // Built once on first use. The window's constructor passes this shared object to its base class.
  static const fvform::TFormDescription description = fmt98c_detail::BuildDescription();
  return description;
}

// The base constructor builds the boxes and controls from the description, so the lookups by name
// below work only after it. Most of them test for null, so a control that is absent is passed
// over.
TfvT98C::TfvT98C(QWidget* parent) : TFormWindow(T98CDescription(), parent) {
  // The control report's date ranges: the whole reporting year, every end open.
  auto* range = new TfmT98cDateRange(this);
  range->SetContributionDateField(QStringLiteral("Box1"));
  range->SetSaleDateField(QStringLiteral("Box4b"));
  for (fvui::DatePicker* e : {range->docFrom, range->dosFrom})
    range->SetRangeEnd(e, QDate(2015, 1, 1), false);
  for (fvui::DatePicker* e : {range->docTo, range->dosTo})
    range->SetRangeEnd(e, QDate(2015, 12, 31), false);
  memoClientInformation->setToolTip(QStringLiteral("Click here to edit DONEE information"));
  // The two dates show the whole year and have their calendar, its years from the reporting
  // year on.
  for (const char* name : {"edBox1", "edBox4b"})
    if (auto* e = qobject_cast<fvui::DbDateEdit*>(Control(QString::fromLatin1(name)))) {
      e->setDisplayFormat(QStringLiteral("MM/DD/YYYY"));
      QWidget* box = e->parentWidget();
      // The button is made a child of the box that holds the edit, and joins the box's layout only
      // when there is one.
      auto* picker = new fvui::DbDatePickerButton(e, box);
      picker->setObjectName(QString::fromLatin1(name) + QStringLiteral("Picker"));
      picker->setFirstYear(2015);
      if (box && box->layout()) box->layout()->addWidget(picker);
    }
  // The handler already in place is saved and called first, because the assignment below replaces
  // it. Dropping that call would cut off whatever the base window does on a data change.
  auto dataChange = DataSource->onDataChange;
  DataSource->onDataChange = [this, dataChange](fvui::DataSource& s, fvdb::Field* f) {
    if (dataChange) dataChange(s, f);
    UpdateBox7Panel();
  };
  // Sets the colour once for the state at opening, without waiting for the first data change.
  UpdateBox7Panel();
  // To be run once only: it empties the check boxes' texts, so a second run would add blank
  // labels.
  BuildCaptionLabels();
  if (QWidget* c = Control(QStringLiteral("chBox7"))) c->installEventFilter(this);
  // An editable combo box has a line edit inside that receives the mouse events itself, so the
  // filter goes on both. Otherwise a double-click in the text would be missed.
  if (auto* state = qobject_cast<QComboBox*>(Control(QStringLiteral("coState")))) {
    state->installEventFilter(this);
    if (state->lineEdit()) state->lineEdit()->installEventFilter(this);
  }
  // Qt sends mouse-move events without a pressed button only to widgets with mouse tracking on,
  // and the hover handling depends on them.
  for (QWidget* w : {static_cast<QWidget*>(Box(QStringLiteral("pnTINType"))),
                     Control(QStringLiteral("coTINType")), Control(QStringLiteral("edBox6cDesc"))})
    if (w) {
      w->setMouseTracking(true);
      w->installEventFilter(this);
    }
}

// Moves each check box's wording into separate labels beside it, one per line. The labels carry
// the names from the table and send their events to this window's filter, which hands clicks to
// LabelClick.
void TfvT98C::BuildCaptionLabels() {
  // The check box keeps no text: its lines are labels of their own, so that a click on them
  // focuses the box without ticking it.
  for (const fmt98c_detail::CaptionLabels& c : fmt98c_detail::CheckBoxCaptionLabels()) {
    TTaxPanel* panel = Box(QString::fromLatin1(c.Panel));
    auto* check = qobject_cast<QCheckBox*>(Control(QString::fromLatin1(c.CheckBox)));
    auto* row = panel ? qobject_cast<QBoxLayout*>(panel->layout()) : nullptr;
    // A box whose check box or box layout is not found keeps its text as it was, since the text is
    // cleared only after this test.
    if (!check || !row) continue;
    const QStringList lines = check->text().split(QLatin1Char('\n'));
    check->setText(QString());
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    // The table sets the number of labels. A missing line gives an empty label, because
    // QStringList::value returns an empty string past the end, while text lines beyond the table
    // would not be shown.
    for (int i = 0; i < c.Labels.size(); ++i) {
      auto* label = new QLabel(lines.value(i), panel);
      // This name is the key by which a click is traced back to its box.
      label->setObjectName(QString::fromLatin1(c.Labels[i]));
      label->installEventFilter(this);
      column->addWidget(label);
    }
    row->addLayout(column, 1);
  }
}

// Finds the box a caption belongs to, focuses its check box and colours its panel without changing
// the tick. A click on "Label10", for instance, leads to pnBox7 and chBox7. An unknown name does
// nothing.
void TfvT98C::LabelClick(const QString& labelName) {
  for (const fmt98c_detail::CaptionLabels& c : fmt98c_detail::CheckBoxCaptionLabels()) {
    bool mine = false;
    // Whole names are compared, so "Label1" does not also match "Label10".
    for (const char* l : c.Labels) mine = mine || labelName == QLatin1String(l);
    if (!mine) continue;
    if (QWidget* check = Control(QString::fromLatin1(c.CheckBox))) check->setFocus();
    // For box 7 the focus event may already have coloured the panel through the event filter; a
    // second call gives the same result.
    chPanelEnter(Box(QString::fromLatin1(c.Panel)));
    return;
  }
}

// Gives a panel its focus colour. Box 7 is the exception, as its yellow carries a meaning that the
// focus colour must not hide.
void TfvT98C::chPanelEnter(TTaxPanel* panel) {
  if (!panel) return;
  if (panel == Box(QStringLiteral("pnBox7"))) {
    // The colour is brought up to date first, because the next test reads the tick from the
    // panel's colour and not from the field.
    UpdateBox7Panel();
    if (panel->Color() == QColor(Qt::yellow)) return;  // box 7 ticked: it stays yellow
  }
  panel->setColor(clBtnFace());
}

void TfvT98C::chPanelExit(TTaxPanel* panel) {
  if (!panel) return;
  if (panel == Box(QStringLiteral("pnBox7"))) {
    UpdateBox7Panel();  // yellow while box 7 is ticked, else white
    return;
  }
  panel->setColor(QColor(Qt::white));
}

// Moves the focus to the TIN type list as the mouse passes over it. A disabled or hidden list is
// left alone.
void TfvT98C::pnTINTypeMouseMove() {
  QWidget* combo = Control(QStringLiteral("coTINType"));
  if (combo && combo->isEnabled() && combo->isVisible()) combo->setFocus();
}

void TfvT98C::coStateDblClick() {
  auto* combo = qobject_cast<QComboBox*>(Control(QStringLiteral("coState")));
  if (combo && combo->isEnabled() && combo->isVisible()) combo->showPopup();
}

// Runs on each mouse move over the box 6c description, so the hint follows the current text.
void TfvT98C::edBox6cDescMouseMove() {
  QWidget* edit = Control(QStringLiteral("edBox6cDesc"));
  if (!edit) return;
  // Cleared before any early return, so a description that has become short loses the hint of the
  // longer one.
  fvui::setHint(edit, QString());
  if (!txForm || !txForm->active()) return;
  // Surrounding spaces do not count. A text of 52 characters gets no hint, one of 53 does.
  if (ControlText(QStringLiteral("edBox6cDesc")).trimmed().size() <= fmt98c_detail::kBox6cDescShown)
    return;
  // The hint is "short|long": its short part is the whole description.
  const QString hint =
      txForm->fieldByName(QStringLiteral("Box6cDesc")).asString().trimmed() + QLatin1Char('|');
  fvui::setHint(edit, hint);
}

// Most branches act and then let the event run on to the base class, so normal handling still
// happens. Two stop it: events of the TIN type panel, and a mouse release on a caption label.
bool TfvT98C::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Box 7 has its focus highlight turned off in the description, so its colour on gaining and
  // losing focus is handled here.
  if (watched == Control(QStringLiteral("chBox7"))) {
    if (type == QEvent::FocusIn) chPanelEnter(Box(QStringLiteral("pnBox7")));
    if (type == QEvent::FocusOut) chPanelExit(Box(QStringLiteral("pnBox7")));
  }
  if (watched == Box(QStringLiteral("pnTINType")) ||
      watched == Control(QStringLiteral("coTINType"))) {
    if (type == QEvent::MouseMove) fvui::runGuarded([this] { pnTINTypeMouseMove(); });
    // Returning false lets the panel handle the event itself but skips the base window's filter.
    // The list inside the panel does go on to the base filter.
    if (watched == Box(QStringLiteral("pnTINType"))) return false;  // no click-to-focus here
  }
  if (type == QEvent::MouseButtonDblClick)
    if (auto* combo = qobject_cast<QComboBox*>(Control(QStringLiteral("coState")));
        combo && (watched == combo || watched == combo->lineEdit()))
      coStateDblClick();
  if (watched == Control(QStringLiteral("edBox6cDesc")) && type == QEvent::MouseMove)
    edBox6cDescMouseMove();
  // Acts on the release, not the press. Returning true consumes the event, so neither the label
  // nor the base filter sees it.
  if (type == QEvent::MouseButtonRelease)
    if (auto* label = qobject_cast<QLabel*>(watched);
        label && label->objectName().startsWith(QLatin1String("Label"))) {
      LabelClick(label->objectName());
      return true;
    }
  return TFormWindow::eventFilter(watched, event);
}

TfvT98C::~TfvT98C() {
  // Called from this destructor, while the members of this class still exist.
  FormDestroy();
  // The test matters when a newer window has taken over the pointer: the older one must not clear
  // it on its way out.
  if (fvT98C == this) fvT98C = nullptr;
}

// Shows box 7 as a warning: yellow with a filing hint while it is ticked, white without a hint
// otherwise. It is called on data changes and on focus changes, so it must be cheap to repeat.
// With no open table the panel is left as it is.
void TfvT98C::UpdateBox7Panel() {
  TTaxPanel* p = Box(QStringLiteral("pnBox7"));
  if (!p || !txForm || !txForm->active()) return;
  // An empty table in Browse state has no return to read, so it counts as not ticked. While a
  // first return is being added the table may still be empty, but the state is no longer Browse
  // and the field can be read.
  const bool set = !txForm->isEmpty() || txForm->state() != fvdb::DatasetState::Browse
                       ? txForm->fieldByName(QStringLiteral("Box7")).asBoolean()
                       : false;
  p->setColor(set ? QColor(Qt::yellow) : QColor(Qt::white));
  p->setToolTip(set ? QStringLiteral("Do not file Copy A with the IRS\nDo not furnish Copy B with "
                                     "the Donor")
                    : QString());
}

// Fills in the module record through which the program opens this form. It creates no window and
// builds no tables; the functions stored here do so when they are called.
void TfvT98C::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi1098C;
  // The function's address is stored, not its result, so the description is built when first asked
  // for.
  module.Description = &T98CDescription;
  module.Create = []() -> QWidget* {
    // The window is created without a parent and remembered in the global pointer, which Instance
    // below reads.
    fvT98C = new TfvT98C();
    return fvT98C.data();
  };
  module.Instance = []() -> QWidget* { return fvT98C.data(); };
  // These lambdas return by value, so the caller gets a copy and cannot alter the shared layout or
  // file tables.
  module.Print = [] { return T98CPrintLayout(); };  // print layouts (T98CPrint.cpp)
  module.Files = [] { return T98CFileTables(); };   // import, export and file tables
  module.EFile = [] { return T98CEFileMap(); };     // e-file map
  fvform::RegisterFormModule(module);
}
