// The Form W-2G window: its description and its registration with the form openers.
#include "forms/w2g/fmW2G.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "forms/w2g/W2GEFile.h"
#include "forms/w2g/W2GFiles.h"
#include "forms/w2g/W2GPrint.h"
#include "forms/w2g/W2GWager.h"
#include "forms/w2g/uW2GDateRange.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbDatePicker.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Guard.h"
#include "shell/Main.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

// Runs the W-2G window on top of the generic form window. One description, built on first use,
// supplies the boxes, checks, totals and lists; the constructor then adds what it cannot express:
// the wager codes behind the combo's names, the date picker and the copying of box 11 into the
// account. Register gives the form openers a factory and the print, e-file and file tables. The
// pointer below is shared state: the factory sets it, and the destructor clears it if it still
// refers to the window being destroyed.
QPointer<TfvW2G> fvW2G;

// One limit for three places: the save check, the date picker and the text import. The save
// check's message spells the date out as text and must be changed together with it.
QDate W2GLatestDateWon() { return QDate(2016, 12, 31); }

// Finds the payer's identification number for the state in box 13, and feeds the calculated
// PayerStateID field. The state is trimmed and put in upper case first, so "nj " looks up "NJ".
QString W2GPayerStateID(const fvdb::Dataset& t) {
  const QString state = t.fieldByName(QStringLiteral("Box13")).asString().trimmed().toUpper();
  // The calculated field may be asked for while no client data is open. No state, no data module
  // or a closed table then gives an empty text instead of a failed lookup.
  if (state.isEmpty() || !FVDM || !FVDM->Csid.active()) return QString();
  // The key is client and state together, since several clients can have a number in the same
  // state.
  const QVariant v = FVDM->Csid.lookup(QStringLiteral("ClientID;State"), {::ActiveClientId, state},
                                       QStringLiteral("StateID"));
  return v.isNull() ? QString() : v.toString();
}

namespace fmw2g_detail {

using namespace fvform;

// A date box of the return holds a date (neither empty nor the zero date).
bool DateGiven(const fvdb::Dataset& t, const char* column) {
  const fvdb::Field& f = t.fieldByName(QString::fromLatin1(column));
  return !f.isNull() && f.asDate().isValid() && f.asDate() != fvdb::dayZero();
}

QString Trimmed(const fvdb::Dataset& t, const char* column) {
  return t.fieldByName(QString::fromLatin1(column)).asString().trimmed();
}

// Adapts a test on a return to the check type of the verification list. The test is copied into
// the check and gets the context's return by reference, so the context must hold one when the
// check runs.
TVerifyCheck Line(std::function<bool(const fvdb::Dataset&)> fails, const QString& text) {
  TVerifyCheck c;
  c.Fails = [fails](const TVerifyContext& x) { return fails(*x.Return); };
  c.Line = text;
  return c;
}

// Builds a save check that also applies to corrections and is placed before the TIN checks. The
// control names the edit concerned and the field its column, so both must match names used in the
// box list.
TSaveCheck WagerCheck(const char* control, const char* field,
                 std::function<bool(const fvdb::Dataset&)> fails, const QString& message) {
  TSaveCheck c;
  c.Control = QString::fromLatin1(control);
  c.Field = QString::fromLatin1(field);
  c.Fails = [fails](const TSaveCheckContext& x) { return fails(*x.Return); };
  c.Message = message;
  c.Corrections = TCorrectionsRule::AlsoForCorrections;
  c.Place = TSaveCheckPlace::BeforeTinChecks;
  return c;
}

// Shortens the declaration of a one-line text box with an upper-case edit. The width limits what
// can be typed and agrees with the e-file map: 15 for boxes 5, 11 and 12, and 5 for boxes 6, 8 and
// 10.
TBoxDescription Text(const char* name, const QString& caption, const char* control,
                     const char* field, int width, int row, int column) {
  return Box(name, caption, {Ctl(control, field, TControlKind::UpperEdit, width)}, row, column);
}

// Fills the description from top to bottom, and the order matters in places: boxes are appended in
// turn, and the lists derived near the end need the finished entries. W2GDescription calls it
// once.
TFormDescription BuildDescription() {
  TFormDescription d;
  SetIdentity(d, FormIdentity(fiW2G));
  d.RecipientNoun = QStringLiteral("winner");
  d.Title1 = QStringLiteral("Certain");
  d.Title2 = QStringLiteral("Gambling Winnings");
  d.OMBNumber = QStringLiteral("OMB No. 1545-0238");
  // The corporate owner's hint names this caption ("PAYER'S Federal ID is owned by ...").
  d.PayerTinCaption = QStringLiteral("PAYER'S Federal ID");
  // The winner's e-mail address comes from the taxpayer database only: no edit of its own.
  d.EmailRow = false;
  // Address Verification: the apartment, never the second street line, completes the street.
  d.ZipLookupStreet2 = false;

  d.Boxes = {TinTypeBox()};
  // Each box is taken as a copy, because it is altered below before it joins the description.
  for (TBoxDescription b : RecipientBoxes(QStringLiteral("WINNER'S"))) {
    // The account gets no edit of its own, as the beforePost handler overwrites that column from
    // box 11 and anything typed here would be lost.
    if (b.Name == QLatin1String("pnAccount")) continue;  // the account is box 11's
    // Controls limited to 40 characters are cut to 38 and other lengths stay as they are. The loop
    // works by reference so that the change lands in the copy appended next.
    for (TBoxControl& c : b.Controls)
      if (c.MaxLength == 40) c.MaxLength = 38;  // the W-2G's name and street lines
    d.Boxes << b;
  }
  TBoxDescription foreign = Box("pnForeign", QStringLiteral("Foreign"),
                                {fvform::Check("chForeign", "Foreign", QStringLiteral("Foreign"))}, 8, 0,
                                1, true);
  foreign.HighlightOnFocus = true;
  // The combo's items are names only. SetUpWagerList later attaches the codes by position, so the
  // items must keep the order of WagerTypes.
  TBoxControl wager = Ctl("coBox3Type", "Box3Type", TControlKind::ComboList, 1);
  for (const TWagerType& t : WagerTypes()) wager.Items << t.Name;
  TBoxControl tin9 = Ctl("dbtTaxpayerID", "TaxpayerID", TControlKind::PayerStateLabel);
  TBoxDescription box9 = Box("pnBox9", QStringLiteral("9 Winner's taxpayer ID No."), {tin9}, 4, 5);
  box9.ClickFocuses = false;
  box9.FocusOnClick = QStringLiteral("edTIN");  // a click on box 9 or its text: the TIN edit
  TBoxDescription stateId =
      Box("pnBox13ID", QStringLiteral("Payer's state identification no."),
          {Ctl("DBStateID", "PayerStateID", TControlKind::PayerStateLabel)}, 6, 5);
  // This box shows a calculated value that follows the state in box 13, so a click has nothing to
  // edit here and no other control is named to take the focus.
  stateId.ClickFocuses = false;
  // Appended to the TIN type and recipient boxes collected above; a plain assignment here would
  // drop them.
  d.Boxes += QVector<TBoxDescription>{
      foreign,
      Money("pnBox1", QStringLiteral("1 Gross winnings"), "edBox1", "Box1", 0, 4),
      Box("pnBox2", QStringLiteral("2 Date won"), {Ctl("edBox2", "Box2", TControlKind::Date)}, 0,
          5),
      Box("pnBox3", QStringLiteral("3 Type of wager"), {wager}, 1, 4),
      Money("pnWager", QStringLiteral("Wager"), "edBox3", "Box3Amount", 1, 5),
      Money("pnBox4", QStringLiteral("4 Federal income tax withheld"), "edBox4", "Box4", 2, 4),
      Text("pnBox5", QStringLiteral("5 Transaction"), "edBox5", "Box5", 15, 2, 5),
      Text("pnBox6", QStringLiteral("6 Race"), "edBox6", "Box6", 5, 3, 4),
      Money("pnBox7", QStringLiteral("7 Winnings from ident. wagers"), "edBox7", "Box7", 3, 5),
      Text("pnBox8", QStringLiteral("8 Cashier"), "edBox8", "Box8", 5, 4, 4),
      box9,
      Text("pnBox10", QStringLiteral("10 Window"), "edBox10", "Box10", 5, 5, 4),
      Text("pnBox11", QStringLiteral("11 First I.D."), "edBox11", "Box11", 15, 5, 5),
      Text("pnBox12", QStringLiteral("12 Second I.D."), "edBox12", "Box12", 15, 6, 4),
      Box("pnBox13", QStringLiteral("13 State"),
          {Ctl("coBox13", "Box13", TControlKind::StateCombo)}, 7, 4),
      stateId,
      Money("pnBox14", QStringLiteral("14 State winnings"), "edBox14", "Box14", 7, 5),
      Money("pnBox15", QStringLiteral("15 State income tax withheld"), "edBox15", "Box15", 8, 4),
      Money("pnBox16", QStringLiteral("16 Local winnings"), "edBox16", "Box16", 8, 5),
      Money("pnBox17", QStringLiteral("17 Local income tax withheld"), "edBox17", "Box17", 9, 4),
      Text("pnBox18", QStringLiteral("18 Name of locality"), "edBox18", "Box18", 15, 9, 5),
  };

  d.DefaultTINType = QStringLiteral("SSN");
  d.CarryTINType = false;  // every new return starts as "SSN"
  // The wager is taken as typed, whatever the implied-decimal setting says.
  d.AmountsAsTyped = {QStringLiteral("Box3Amount")};
  d.CarriedFields = {QStringLiteral("Box3Type")};  // the type of wager of the last return
  d.ExclusiveFlags = {{QStringLiteral("CorrectedG"), QStringLiteral("CorrectedC")}};
  // The three wager checks test that a type is given, that a date is given, and that the date is
  // within the limit. The last one tests DateGiven again, so an empty date produces the "required"
  // message and not a second one about the limit.
  d.SaveChecks = {
      WagerCheck("coBox3Type", "Box3Type",
            [](const fvdb::Dataset& t) { return Trimmed(t, "Box3Type").isEmpty(); },
            QStringLiteral("Type of wager required")),
      WagerCheck("edBox2", "Box2", [](const fvdb::Dataset& t) { return !DateGiven(t, "Box2"); },
            QStringLiteral("Date won required")),
      // The date picker of the form takes no date after December 31 of the following year; a
      // date typed into the edit is held to the same limit.
      WagerCheck("edBox2", "Box2",
                 [](const fvdb::Dataset& t) {
                   return DateGiven(t, "Box2") &&
                          t.fieldByName(QStringLiteral("Box2")).asDate() > W2GLatestDateWon();
                 },
                 QStringLiteral("Date won must not be later than 12/31/2016")),
      RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
      RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
      RequiredEntry("coState", "State", QStringLiteral("State"), true)};
  // WagerDescription and PayerStateID bring their own functions; the entries with empty braces
  // only declare a name, type and size. The 15 characters of WagerDescription equal the cut made
  // in the function of that name, so the two sizes must change together.
  d.CalcFields = {
      {"TaxpayerID", fvdb::FieldType::String, 11, {}},
      {"ZipCode", fvdb::FieldType::String, 9, {}},
      {"EDelivers", fvdb::FieldType::String, 150, {}},
      {"WagerDescription", fvdb::FieldType::String, 15,
       [](const fvdb::Dataset& t) {
         return QVariant(WagerDescription(
             t.fieldByName(QStringLiteral("Box3Type")).asString(),
             t.fieldByName(QStringLiteral("Box3Amount")).asCurrency()));
       }},
      {"PayerStateID", fvdb::FieldType::String, 20,
       [](const fvdb::Dataset& t) { return QVariant(W2GPayerStateID(t)); }}};

  // Box3Amount is not among the summed columns: the wager is not added to the totals. Box 4 is
  // both a column of the list and the tax withheld.
  d.Totals.Columns = {"Box1", "Box4", "Box7", "Box14", "Box15", "Box16", "Box17"};
  d.Totals.TaxWithheldColumn = QStringLiteral("Box4");
  d.Totals.TotalAmountColumns = {"Box1"};
  d.Totals.RecordValues = {{QStringLiteral("Box3Type"), QString()}};
  // The tally message stands 5 pixels left of the payer's federal id box.
  d.Totals.MessageBox = QStringLiteral("pnPayerTIN");
  d.Totals.MessageOffset = -5;

  // These repeat the save checks for type and date, because a return can be stored without them:
  // the IRSTAX import fills boxes 2 and 3 only under its payment-year condition. The last check
  // fails only when both identifications are blank; either one satisfies it.
  d.ReturnChecksLast = {
      Line([](const fvdb::Dataset& t) { return Trimmed(t, "Box3Type").isEmpty(); },
           QStringLiteral("Type of wager required")),
      Line([](const fvdb::Dataset& t) { return !DateGiven(t, "Box2"); },
           QStringLiteral("Date is required")),
      Line(
          [](const fvdb::Dataset& t) {
            return Trimmed(t, "Box11").isEmpty() && Trimmed(t, "Box12").isEmpty();
          },
          QStringLiteral("IRS may require either a First or Second I.D."))};

  // Each entry pairs the caption the user sees with the name of a table index, so the index names
  // must agree with the table's schema.
  d.OrderBy = {{QStringLiteral("Apartment"), QStringLiteral("IX_APARTMENT")},
               {QStringLiteral("Date Won"), QStringLiteral("IX_DATEWON")},
               {QStringLiteral("Name Control"), QStringLiteral("IX_NAMECONTROL")},
               {QStringLiteral("Natural Order"), QStringLiteral("IX_DEFAULT")},
               {QStringLiteral("Taxpayer ID"), QStringLiteral("IX_TIN")},
               {QStringLiteral("Transaction"), QStringLiteral("IX_TRX")},
               {QStringLiteral("Winner Name"), QStringLiteral("IX_NAME1")}};
  d.LocateColumns = {{QStringLiteral("Box2"), QStringLiteral("Date Won"), 8, false},
                     {QStringLiteral("Name1"), QStringLiteral("Winner's Name"), 25, false},
                     {QStringLiteral("TIN"), QStringLiteral("Taxpayer ID"), 9, false},
                     {QStringLiteral("Box5"), QStringLiteral("Transaction ID"), 18, false},
                     {QStringLiteral("Counter"), QStringLiteral("ID #"), 6, false},
                     {QStringLiteral("Void"), QStringLiteral("Void"), 4, true},
                     {QStringLiteral("Mag"), QStringLiteral("Efile"), 3, true},
                     {QStringLiteral("Summary"), QStringLiteral("1096"), 4, true},
                     {QStringLiteral("Printed"), QStringLiteral("Printed"), 5, true}};
  d.LocateEditControl = QStringLiteral("edBox1");
  d.OmittedMenuItems = {"Assign Account Numbers...", "CFSP Exception Report", "Customize..."};
  d.PayerHeader.FontPoints = 10;
  d.PayerHeader.FontPointsMany = 8;
  d.PayerHeader.Telephone = TPayerTelephone::Always;
  d.PayerHeader.RefreshReturns = true;
  for (const TWagerType& t : WagerTypes()) d.FilterTypes << TFilterType{t.Name, t.Code};
  // Put in front after the loop so that it is the first choice. Its empty code stands for no
  // particular type, while the nine others carry their digit.
  d.FilterTypes.prepend(TFilterType{QStringLiteral("All Wagers"), QString()});
  d.FilterTypeHint = QStringLiteral("Select the type of wager to be filtered|");
  DeriveDescriptionLists(d);
  // The clearing must come after the deriving step, so that nothing that step puts in the list
  // remains. The form's own lines are in ReturnChecksLast and are not touched.
  d.ReturnChecks.clear();  // no account line: box 11 is the account number
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5126;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace fmw2g_detail

// The description is built on the first call and lives until the program ends, so windows and the
// registered module can refer to it without owning it.
const fvform::TFormDescription& W2GDescription() {
  static const fvform::TFormDescription description = fmw2g_detail::BuildDescription();
  return description;
}

TfvW2G::TfvW2G(QWidget* parent) : TFormWindow(W2GDescription(), parent) {
  // The member has the same name as the free function and hides it in this class, so the "::" is
  // needed to reach the function.
  WagerCodes = ::WagerCodes();
  // The control report's date-range dialog: the reporting year, both ends unticked.
  auto* range = new TfmW2GDateRange(this);
  // The dialog's period applies to the date won, so its filter has to name Box2.
  range->SetDateField(QStringLiteral("Box2"));
  range->SetRange(QDate(2015, 1, 1), false, QDate(2015, 12, 31), false);
  if (TTaxPanel* p = Box(QStringLiteral("pnRecipientName")))
    p->setCaption(QStringLiteral("WINNER'S name"));
  // The date won: "MM/DD/YYYY" with the picker's ellipsis button beside it, its year list
  // starting 17 years before the prior year (2014) and its days ending with the latest date
  // a return may carry.
  if (auto* date = qobject_cast<fvui::DbDateEdit*>(Control(QStringLiteral("edBox2")))) {
    date->setDisplayFormat(QStringLiteral("MM/DD/YYYY"));
    QWidget* box = date->parentWidget();
    auto* picker = new fvui::DbDatePickerButton(date, box);
    picker->setObjectName(QStringLiteral("edBox2Picker"));
    picker->setFirstYear(2014 - 17);
    picker->setLastDate(W2GLatestDateWon());
    if (box && box->layout()) box->layout()->addWidget(picker);
  }
  // Every store (imports included) takes the account number of the IRS file from box 11.
  fvdb::Table& t = *txForm;
  // The handler already on the table is kept before it is replaced, because the new one has to
  // call it.
  auto beforePost = t.beforePost;
  t.beforePost = [this, beforePost](fvdb::Dataset& ds) {
    // While the window is locating or updating in bulk, the account is left as it is. In other
    // stores box 11 wins, and an empty box 11 empties the account.
    if (!Locating && !BulkUpdating)
      ds.fieldByName(QStringLiteral("Account"))
          .setAsString(ds.fieldByName(QStringLiteral("Box11")).asString());
    // The earlier handler runs last and so sees the account already filled in. Leaving out this
    // call would silently drop whatever it does before a store.
    if (beforePost) beforePost(ds);
  };
  SetUpWagerList();
}

// Makes the combo show names while the field holds codes. It pairs items with codes first, then
// replaces the link's load and store, and finally loads once.
void TfvW2G::SetUpWagerList() {
  auto* combo = qobject_cast<fvui::DbComboBox*>(Control(QStringLiteral("coBox3Type")));
  if (!combo) return;
  // Items and types are matched by index, which holds because the description filled the combo
  // from the same list. The double bound protects against either one being shorter.
  for (int i = 0; i < combo->count() && i < ::WagerTypes().size(); ++i)
    combo->setItemData(i, ::WagerTypes().at(i).Code);
  // These replace the link's own transfer between field and combo, so that the one-digit code is
  // written to the table and not the name on display.
  combo->link().load = [this] { LoadWagerType(); };
  combo->link().store = [this] { StoreWagerType(); };
  combo->installEventFilter(this);
  // The current record has to be shown again here, since the new load function was not yet in
  // place for any earlier display.
  LoadWagerType();
}

void TfvW2G::LoadWagerType() {
  auto* combo = qobject_cast<fvui::DbComboBox*>(Control(QStringLiteral("coBox3Type")));
  if (!combo) return;
  const fvdb::Field* f = combo->link().field();
  // Selecting an item in code would otherwise emit the combo's change signals, and showing a
  // record could then pass for an edit by the user.
  const QSignalBlocker quiet(combo);
  // The code is searched in the item data: "7" selects the seventh item, Slots. An empty or
  // unknown code finds nothing, and the resulting -1 leaves the combo blank without an error.
  combo->setCurrentIndex(f ? combo->findData(f->asString().trimmed()) : -1);
}

// The reverse of LoadWagerType: the selected item's code goes to the field. No selection stores an
// empty text, which the "Type of wager required" check then catches.
void TfvW2G::StoreWagerType() {
  auto* combo = qobject_cast<fvui::DbComboBox*>(Control(QStringLiteral("coBox3Type")));
  if (!combo) return;
  if (fvdb::Field* f = combo->link().field())
    f->setAsString(combo->currentIndex() < 0 ? QString() : combo->currentData().toString());
}

// Adds two gestures to the wager combo: a double click opens the list, and Delete clears the type.
// Both return true, which stops the combo from handling the event as well.
bool TfvW2G::eventFilter(QObject* watched, QEvent* event) {
  auto* combo = qobject_cast<fvui::DbComboBox*>(Control(QStringLiteral("coBox3Type")));
  if (combo && watched == combo) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      combo->showPopup();
      return true;
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
      fvui::runGuarded([combo] {
        // If the record cannot be put into edit mode nothing changes, though the key press still
        // counts as handled.
        if (!combo->link().edit()) return;
        // The selection is cleared before the link is marked modified and committed, so that
        // StoreWagerType finds index -1 and writes an empty code.
        combo->setCurrentIndex(-1);
        combo->link().setModified();
        combo->link().commit();
      });
      return true;
    }
  }
  // Events of other objects, and other events of the combo, go to the base window, which may have
  // filters of its own.
  return TFormWindow::eventFilter(watched, event);
}

TfvW2G::~TfvW2G() {
  // Called here while the W-2G part of the object still exists; once the base destructor runs,
  // virtual calls no longer reach this class.
  FormDestroy();
  // Cleared only if it still refers to this window, so destroying an older window does not lose
  // track of a newer one. Doing it here also ends the reference before the base classes are torn
  // down.
  if (fvW2G == this) fvW2G = nullptr;
}

// Fills one module record and hands it over. The description is passed as a function, not a value,
// so registering does not build it.
void TfvW2G::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fiW2G;
  module.Description = &W2GDescription;
  // Each call makes a new window without a parent and points fvW2G at it, so Instance reports the
  // window created last.
  module.Create = []() -> QWidget* {
    fvW2G = new TfvW2G();
    return fvW2G.data();
  };
  // The pointer is a QPointer and turns null when its window is destroyed, so this yields null
  // instead of a dangling address.
  module.Instance = []() -> QWidget* { return fvW2G.data(); };
  module.Print = [] { return W2GPrintLayout(); };  // print layouts and reports (W2GPrint.cpp)
  module.EFile = [] { return W2GEFileMap(); };     // e-file map (W2GEFile.cpp)
  module.Files = [] { return W2GFileTables(); };   // imports, exports, backup (W2GFiles.cpp)
  fvform::RegisterFormModule(module);
}
