// The Form 1098 window: its description, the cooperative rules it applies and its registration
// with the form openers.
#include "forms/1098/fmT98.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QToolButton>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Delphi.h"
#include "core/vexmo/Messages.h"
#include "forms/1098/T98Coop.h"
#include "forms/1098/T98EFile.h"
#include "forms/1098/T98Files.h"
#include "forms/1098/T98Print.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbDatePicker.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Guard.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "shell/MenuImages.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

// Defines the Form 1098 window as one static description, a window class that adds the cooperative
// behaviour, and the registration that hands both to the form openers. The description's callbacks
// read the return from the dataset passed in and the cooperative's yearly totals from the shared
// client record, then leave the arithmetic to the pure rules in t98. RefreshPayerHeader enables
// the occupancy, share and percentage boxes only for a cooperative, and the save checks and the
// Apportion command go by that enabled state. Adding an owner copies the selected return into
// WorkList and raises a pending flag, which the description's AfterInsert consumes on the new row.
// Apportioning walks the open returns inside one transaction and overwrites four amounts in each.
QPointer<TfvT98> fvT98;

namespace fmt98_detail {

using namespace fvform;

// Reads false when there is no client module or the client table lacks the column, so callers need
// no test of their own.
bool ClientFlag(const char* column) {
  const fvdb::Field* f = FVDM ? FVDM->Client.findField(QString::fromLatin1(column)) : nullptr;
  return f && f->asBoolean();
}

// Gives 0 for a missing module, a missing column or a null value. Cooperative() relies on this: a
// client whose total shares were never entered counts as no cooperative.
double ClientFloat(const char* column) {
  const fvdb::Field* f = FVDM ? FVDM->Client.findField(QString::fromLatin1(column)) : nullptr;
  return f && !f->isNull() ? f->asFloat() : 0.0;
}

// Same fallbacks as ClientFloat, in Currency, so the totals stay in the money type that
// Apportioned takes instead of passing through a double.
fvdb::Currency ClientMoney(const char* column) {
  const fvdb::Field* f = FVDM ? FVDM->Client.findField(QString::fromLatin1(column)) : nullptr;
  return f && !f->isNull() ? f->asCurrency() : fvdb::Currency();
}

// The test is strictly above zero, so a client with 0 total shares gets the plain form with its
// cooperative boxes disabled.
bool Cooperative() { return ClientFloat("T98TotalShares") > 0; }

// A null date becomes an invalid QDate, which the save check on the occupancy period refuses
// through isValid(). Unlike the client readers above, this one uses fieldByName, so the column is
// expected to exist.
QDate DateOf(const fvdb::Dataset& t, const char* column) {
  const fvdb::Field& f = t.fieldByName(QString::fromLatin1(column));
  return f.isNull() ? QDate() : f.asDate();
}

// Null shares or a null percentage count as 0, which makes the share ratio 0 as well.
double FloatOf(const fvdb::Dataset& t, const char* column) {
  const fvdb::Field& f = t.fieldByName(QString::fromLatin1(column));
  return f.isNull() ? 0.0 : f.asFloat();
}

// Null amounts count as zero, and Box5Lines gives a zero amount no line, so an untouched column
// takes no room in box 5.
fvdb::Currency MoneyOf(const fvdb::Dataset& t, const char* column) {
  const fvdb::Field& f = t.fieldByName(QString::fromLatin1(column));
  return f.isNull() ? fvdb::Currency() : f.asCurrency();
}

// Passes the void flag on, so a void return has 0 days. Apportioning uses this count, and such a
// return therefore gets a ratio of 0 and zero amounts.
int Days(const fvdb::Dataset& t) {
  return t98::DaysOccupied(DateOf(t, "OwnedFrom"), DateOf(t, "OwnedTo"),
                           t.fieldByName(QStringLiteral("Void")).asBoolean());
}

// Mixes client settings with values of the return, so the line changes when either does. With 100
// shares and 50 percent of the maintenance paid it ends in 50, because the shares are multiplied
// by the percentage.
QString Ownership(const fvdb::Dataset& t) {
  return t98::OwnershipLine(ClientFlag("T98PrintOwnership"), ClientFloat("T98TotalShares"),
                            FloatOf(t, "TotalShares"),
                            t.fieldByName(QStringLiteral("Apartment")).asString(),
                            DateOf(t, "OwnedFrom"), DateOf(t, "OwnedTo"), FloatOf(t, "MntPaidPct"));
}

// Composes the lines afresh on each call and stores nothing, so the calculated fields and the
// verify check cannot disagree about the content of box 5.
QStringList Box5(const fvdb::Dataset& t) {
  QStringList typed;
  for (const char* d : {"Desc1", "Desc2", "Desc3", "Desc4"})
    typed << t.fieldByName(QString::fromLatin1(d)).asString();
  // The argument order is the print order after the typed lines: taxes, amortization, capital
  // fund, ownership. Because the ownership line comes last, it is the first to be crowded out when
  // the box is full.
  return t98::Box5Lines(typed, MoneyOf(t, "RETax"), MoneyOf(t, "Amortization"),
                        MoneyOf(t, "CapitalReserve"), Ownership(t));
}

// The box 5 lines of the return that some printed copy leaves out.
QStringList Box5Unprinted(const fvdb::Dataset& t) {
  // The mortgage insurance line takes one of the two lines on the shorter copies, so its presence
  // is passed along. Example: with taxes, capital fund and ownership lines and no insurance, the
  // ownership line is returned; with insurance above zero, the capital fund line is returned too.
  return t98::Box5Overflow(Box5(t), !t98::MIPText(MoneyOf(t, "Insurance")).isEmpty());
}

// Turns the 0-based index into the 1-based names Description1 to Description4, which the print
// layout and the print-and-mail field list use; renaming them here would break both.
// QStringList::value gives an empty string for an index past the end.
TCalcField Box5Field(int line) {
  return {QStringLiteral("Description%1").arg(line + 1), fvdb::FieldType::String, 26,
          [line](const fvdb::Dataset& t) { return QVariant(Box5(t).value(line)); }};
}

// The cooperative check of a save, made only while the cooperative boxes are enabled.
bool CoopBoxesOn(const TSaveCheckContext& c) {
  // The enabled state of edFrom stands for "this client is a cooperative", as RefreshPayerHeader
  // sets it. Without a window or without that control the answer is false and the cooperative
  // checks are passed over.
  const QWidget* from = c.Window ? c.Window->Control(QStringLiteral("edFrom")) : nullptr;
  return from && from->isEnabled();
}

// Builds one save check that fails only when the cooperative boxes are on and the given test finds
// the return bad. Without the first condition a client with 0 total shares could not save a return
// holding shares, since any amount would be above the client's total.
TSaveCheck CoopCheck(const char* control, const char* field, const QString& message,
                     std::function<bool(const fvdb::Dataset&)> bad) {
  TSaveCheck c;
  c.Control = QString::fromLatin1(control);
  c.Field = QString::fromLatin1(field);
  c.Message = message;
  c.Place = TSaveCheckPlace::BeforeTinChecks;
  // The test is captured by value, because the check lives in the static description long after
  // the caller's temporary lambda is gone.
  c.Fails = [bad](const TSaveCheckContext& x) { return CoopBoxesOn(x) && bad(*x.Return); };
  return c;
}

// Takes the box by value and returns the changed copy, so it can wrap a Money(...) call in the
// middle of the box list.
TBoxDescription OnLines(TBoxDescription b) {
  b.CaptionOnLines = true;
  return b;
}

TBoxControl MoneyCtl(const char* name, const char* field) {
  return Ctl(name, field, TControlKind::Money);
}

// Fills the whole description in one pass, with the derived lists last. Since the result is kept
// for the life of the program, anything that depends on the current client or return has to be a
// callback here, not a value computed during the build.
TFormDescription BuildDescription() {
  TFormDescription d;
  SetIdentity(d, FormIdentity(fi1098));
  d.RecipientNoun = QStringLiteral("payer");
  d.Title1 = QStringLiteral("Mortgage");
  d.Title2 = QStringLiteral("Interest\nStatement");
  d.OMBNumber = QStringLiteral("OMB No. 1545-0901");
  // The filer is the lender, the recipient of the mortgage interest.
  d.PayerCaption = QStringLiteral(
      "RECIPIENT'S/LENDER'S name, street address, city, state, ZIP code, and telephone no.");
  d.PayerTinCaption = QStringLiteral("RECIPIENT'S Federal ID Number");

  // These four controls are the ones a cooperative alone can fill in. Their names are looked up
  // again as text in the constructor, RefreshPayerHeader and the save checks, so a rename must be
  // made in each of those places.
  TBoxControl from = Ctl("edFrom", "OwnedFrom", TControlKind::Date);
  TBoxControl to = Ctl("edTo", "OwnedTo", TControlKind::Date);
  TBoxControl shares = Ctl("edShares", "TotalShares", TControlKind::Edit, 12);
  TBoxControl mnt = Ctl("edMnt", "MntPaidPct", TControlKind::Edit, 3);
  mnt.Picture = QStringLiteral("#[#][#]");
  TBoxDescription period =
      Box("pnPeriodOccupied", QStringLiteral("Period Occupied"), {from, to}, 9, 0, 2, false);
  // Each label is built by a lambda called on the spot, because ClientColumn has to be set after
  // Ctl returns. The empty field name goes with that: the figure comes from a column of the
  // client, not of the return.
  TBoxDescription coop =
      Box("pnCoopInformation", QStringLiteral("Cooperative Information"),
          {[] {
             TBoxControl c = Ctl("lbCoopShares", "", TControlKind::ClientLabel);
             c.ClientColumn = QStringLiteral("T98TotalShares");
             return c;
           }(),
           [] {
             TBoxControl c = Ctl("lbCoopInterest", "", TControlKind::ClientLabel);
             c.ClientColumn = QStringLiteral("T98MortgageInterest");
             return c;
           }(),
           [] {
             TBoxControl c = Ctl("lbCoopTaxes", "", TControlKind::ClientLabel);
             c.ClientColumn = QStringLiteral("T98RealEstateTaxes");
             return c;
           }(),
           [] {
             TBoxControl c = Ctl("lbCoopAmortization", "", TControlKind::ClientLabel);
             c.ClientColumn = QStringLiteral("T98Amortization");
             return c;
           }(),
           [] {
             TBoxControl c = Ctl("lbCoopReserve", "", TControlKind::ClientLabel);
             c.ClientColumn = QStringLiteral("T98CapitalReserve");
             return c;
           }()},
          11, 0, 4);
  coop.Hint = QStringLiteral("Annual cooperative information~(click to edit)|");
  coop.ClickFocuses = false;

  d.Boxes = {TinTypeBox()};
  d.Boxes += RecipientBoxes(QStringLiteral("PAYER'S"));
  // Runs after RecipientBoxes has filled the list, because it replaces a caption that call set.
  // The box is found by name, so if the name no longer matched, the general caption would stay
  // without any error.
  for (TBoxDescription& b : d.Boxes)
    if (b.Name == QLatin1String("pnRecipientName"))
      b.Caption = QStringLiteral("PAYER'S/BORROWER'S name");
  d.Boxes += QVector<TBoxDescription>{
      Box("pnForeign", QStringLiteral("Foreign"), {Check("chForeign", "Foreign", QString())}, 8, 0,
          1, true),
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 1, 1, true),
      period,
      Box("pnSharesOwned", QStringLiteral("Shares"), {shares}, 9, 2),
      Box("pnMaintenancePercent", QStringLiteral("%Mnt"), {mnt}, 9, 3),
      // Boxes 1 and 2 keep their captions on the paper form's two lines; a click on the second
      // line puts the cursor in the box.
      OnLines(Money("pnInterest",
                    QStringLiteral("1 Mortgage interest received\nfrom payer(s) / borrower(s)"),
                    "edInterest", "Interest", 0, 4)),
      OnLines(Money("pnPoints", QStringLiteral("2 Points paid on purchase\nof principal residence"),
                    "edPoints", "PointsPaid", 1, 4)),
      Money("pnRefund", QStringLiteral("3 Refund of overpaid interest"), "edRefund", "Refund", 2,
            4),
      Money("pnInsurance", QStringLiteral("4 Mortgage insurance premiums"), "edInsurance",
            "Insurance", 3, 4),
      Money("pnRETax", QStringLiteral("RE Taxes (Apportioned)"), "edRETax", "RETax", 4, 4),
      Money("pnAmortization", QStringLiteral("Amortization (Apportioned)"), "edAmortization",
            "Amortization", 5, 4),
      Money("pnCapitalReserve", QStringLiteral("Capital Reserve (Apportioned)"), "edCapitalReserve",
            "CapitalReserve", 6, 4),
      Box("pnDescription", QStringLiteral("5 Description"),
          {Ctl("edDesc1", "Desc1", TControlKind::UpperEdit, 26),
           Ctl("edDesc2", "Desc2", TControlKind::UpperEdit, 26),
           Ctl("edDesc3", "Desc3", TControlKind::UpperEdit, 26),
           Ctl("edDesc4", "Desc4", TControlKind::UpperEdit, 26)},
          7, 4, 1),
      coop,
  };
  (void)MoneyCtl;

  d.DefaultTINType = QStringLiteral("SSN");
  // A cooperative's shareholders share the building's street.
  d.RepeatedFields = {QStringLiteral("Street")};
  // Asked through a callback, since the answer changes with the client while the description is
  // built only once.
  d.RepeatedFieldsWhen = [] { return Cooperative(); };
  // Zero shares and 100 percent are also what the text import gives a new return with those
  // columns empty, so both ways of adding a return start alike.
  d.NewRowValues = {{QStringLiteral("TotalShares"), 0.0}, {QStringLiteral("MntPaidPct"), 100.0}};
  // Sets the defaults of every new return first, then lets a pending additional owner overwrite
  // them from WorkList. The order matters: run the other way round, the copied period and
  // percentage would be lost to the full year and 100 percent.
  d.AfterInsert = [](fvdb::Dataset& t) {
    t.fieldByName(QStringLiteral("OwnedFrom")).setAsDate(t98::YearStart());
    t.fieldByName(QStringLiteral("OwnedTo")).setAsDate(t98::YearEnd());
    t.fieldByName(QStringLiteral("MntPaidPct")).setAsFloat(100.0);
    TfvT98* w = fvT98.data();
    if (!w) return;
    // The highest index read below is 17, so a shorter list is ignored as a whole and the row
    // keeps its defaults.
    if (w->AdditionalOwnerPending && w->WorkList.size() >= 18) {
      const QStringList& k = w->WorkList;
      // sbNewOwnerClick writes this flag as "-1" or "0", and any number but zero counts as true.
      t.fieldByName(QStringLiteral("Foreign")).setAsBoolean(k.at(0).toDouble() != 0);
      const char* texts[] = {"Street", "Street2", "Street3", "Apartment",    "City",
                             "State",  "Zip",     "ZipExt",  "DeliveryPoint"};
      // The nine texts sit at positions 1 to 9, after the foreign flag: Street at 1, Apartment at
      // 4, DeliveryPoint at 9. The array must keep the order in which sbNewOwnerClick fills
      // WorkList.
      for (int i = 0; i < 9; ++i)
        t.fieldByName(QString::fromLatin1(texts[i])).setAsString(k.at(1 + i));
      t.fieldByName(QStringLiteral("TotalShares")).setAsFloat(k.at(10).toDouble());
      t.fieldByName(QStringLiteral("OwnedFrom"))
          .setAsDate(QDate::fromString(k.at(11), Qt::ISODate));
      t.fieldByName(QStringLiteral("OwnedTo")).setAsDate(QDate::fromString(k.at(12), Qt::ISODate));
      t.fieldByName(QStringLiteral("MntPaidPct")).setAsFloat(k.at(13).toDouble());
      // Positions 14 to 17 go to Desc1 to Desc4, which uses up the list of 18.
      for (int i = 0; i < 4; ++i)
        t.fieldByName(QStringLiteral("Desc%1").arg(i + 1)).setAsString(k.at(14 + i));
    }
    // Hands the state from "requested" to "being entered" and clears the request. Because the
    // assignment is made on every insert, the next ordinary new return turns AdditionalOwnerEntry
    // off again.
    w->AdditionalOwnerEntry = w->AdditionalOwnerPending;
    w->AdditionalOwnerPending = false;
  };
  // Read at save time: while the return being saved was started as an additional owner, the
  // callback reports true. The qobject_cast gives null for another kind of window, and the answer
  // is then false.
  d.SaveWithoutAutoInsert = [](const TFormWindow& w) {
    const auto* t98w = qobject_cast<const TfvT98*>(&w);
    return t98w && t98w->AdditionalOwnerEntry;
  };

  // The three cooperative checks come first and apply to cooperatives alone; the required entries
  // after them apply to every client.
  d.SaveChecks = {
      CoopCheck("edFrom", "OwnedFrom", QStringLiteral("Period of occupancy is not acceptable"),
                [](const fvdb::Dataset& t) {
                  const QDate f = DateOf(t, "OwnedFrom");
                  const QDate e = DateOf(t, "OwnedTo");
                  // Both ends must be present and within the reporting year. Equal dates pass, as
                  // a stay of one day; December 31 of the year before, or an end earlier than the
                  // start, fails.
                  return !f.isValid() || !e.isValid() || f < t98::YearStart() || e < f ||
                         e > t98::YearEnd();
                }),
      CoopCheck("edShares", "TotalShares", QStringLiteral("Total shares is not acceptable"),
                [](const fvdb::Dataset& t) {
                  const double s = FloatOf(t, "TotalShares");
                  // Both limits are allowed, so a single shareholder may hold all the shares. Each
                  // return is compared with the client's total by itself; the shares of the other
                  // returns are not added up here.
                  return s < 0 || s > ClientFloat("T98TotalShares");
                }),
      CoopCheck("edMnt", "MntPaidPct",
                QStringLiteral("Percentage of maintenance paid is not acceptable"),
                [](const fvdb::Dataset& t) {
                  const double p = FloatOf(t, "MntPaidPct");
                  // Accepts 0 and 100 themselves. A null percentage is read as 0 and so passes.
                  return p < 0 || p > 100;
                }),
      RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
      RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
      RequiredEntry("coState", "State", QStringLiteral("State"), true)};

  // Entries with an empty function give only a name, type and size here. MIP and the four box 5
  // fields are fetched by name in the print layout, where a MIP text that is not empty takes the
  // first of the two short box 5 lines.
  d.CalcFields = {
      {"TaxpayerID", fvdb::FieldType::String, 11, {}},
      {"ZipCode", fvdb::FieldType::String, 9, {}},
      {"EDelivers", fvdb::FieldType::String, 150, {}},
      {"DaysOccupied", fvdb::FieldType::Float, 0,
       [](const fvdb::Dataset& t) { return QVariant(double(Days(t))); }},
      {"Ownership", fvdb::FieldType::String, 32,
       [](const fvdb::Dataset& t) { return QVariant(Ownership(t)); }},
      {"MIP", fvdb::FieldType::String, 26,
       [](const fvdb::Dataset& t) { return QVariant(t98::MIPText(MoneyOf(t, "Insurance"))); }},
      Box5Field(0),
      Box5Field(1),
      Box5Field(2),
      Box5Field(3)};

  // Verify: the account line (no CFSP on this form), then the box 5 lines some copy cannot
  // hold: without this warning the capital fund or the ownership line would silently not print.
  TVerifyCheck box5;
  // Fails as soon as one line would be missing from some copy, even if the other copies have room
  // for it. Text below calls the same helper, so the warning names exactly the lines that caused
  // it.
  box5.Fails = [](const TVerifyContext& c) { return !Box5Unprinted(*c.Return).isEmpty(); };
  box5.Text = [](const TVerifyContext& c, int counter) {
    return QStringLiteral(
               "ID # %1: Box 5 has more lines than the printed form holds; "
               "not printed: %2")
        .arg(counter)
        .arg(Box5Unprinted(*c.Return).join(QStringLiteral("; ")));
  };
  // DeriveDescriptionLists gets the description only after this, so the two checks are already in
  // place when it runs.
  d.ReturnChecks = {AccountVerifyCheck(), box5};
  // This one list also feeds the totals and the filter below. A new amount column added here is
  // therefore refused when negative, summed and offered for filtering, all at once.
  d.NotNegativeColumns = {"Interest",     "PointsPaid",     "Refund",   "RETax",
                          "Amortization", "CapitalReserve", "Insurance"};
  d.Totals.Columns = d.NotNegativeColumns;
  d.FilterColumns = d.NotNegativeColumns;  // the Filtering list in the same order
  d.Totals.TotalAmountColumns = {"Interest", "PointsPaid"};
  // The shares box of the totals row: the equivalent shares of the counted returns.
  d.Totals.FloatColumn = QStringLiteral("TotalShares");
  // Here the void flag is passed as false, unlike in Days(), so a void return is not reduced to 0
  // days by this function. Example: 100 shares held for 73 of 365 days at 100 percent count as 20
  // equivalent shares.
  d.Totals.FloatOf = [](const fvdb::Dataset& t) {
    return t98::EquivalentShares(
        t98::DaysOccupied(DateOf(t, "OwnedFrom"), DateOf(t, "OwnedTo"), false),
        FloatOf(t, "TotalShares"), FloatOf(t, "MntPaidPct"));
  };

  d.LocateColumns = {{QStringLiteral("Counter"), QStringLiteral("ID #"), 6, false},
                     {QStringLiteral("Name1"), QStringLiteral("Payer's Name"), 25, false},
                     {QStringLiteral("Apartment"), QStringLiteral("Apt."), 6, false},
                     {QStringLiteral("OwnedFrom"), QStringLiteral("From"), 8, false},
                     {QStringLiteral("OwnedTo"), QStringLiteral("To"), 8, false},
                     {QStringLiteral("TIN"), QStringLiteral("Taxpayer ID"), 9, false},
                     {QStringLiteral("Account"), QStringLiteral("Account"), 15, false},
                     {QStringLiteral("Void"), QStringLiteral("Void"), 5, true},
                     {QStringLiteral("Mag"), QStringLiteral("EFile"), 5, true},
                     {QStringLiteral("Summary"), QStringLiteral("1096"), 5, true},
                     {QStringLiteral("Printed"), QStringLiteral("Print"), 5, true}};
  d.LocateEditControl = QStringLiteral("edInterest");
  d.OmittedMenuItems = {"CFSP Exception Report"};
  // The Import items carry access keys in this window.
  d.MenuCaptions = {
      {QStringLiteral("ASCII Text File..."), QStringLiteral("&ASCII Text File...")},
      {QStringLiteral("Roll Forward Prior Year..."), QStringLiteral("&Roll Forward Prior Year...")},
      {QStringLiteral("Another Client's Returns..."), QStringLiteral("Another &Client's Returns...")},
      {QStringLiteral("IRSTAX File..."), QStringLiteral("&IRSTAX File...")}};
  d.PayerHeader.FontPoints = 10;
  d.PayerHeader.FontPointsMany = 9;
  d.PayerHeader.Telephone = TPayerTelephone::None;

  TFileCommand owner;
  owner.Caption = QStringLiteral("Add An Additional Owner");
  owner.After = QStringLiteral("New");
  owner.Shortcut = QKeySequence(Qt::CTRL | Qt::Key_Insert);
  owner.Hint = QStringLiteral("Add an additional owner to the selected apartment");
  owner.Image = fvshell::miAddOwner;
  owner.Run = [](TFormWindow& w) {
    if (auto* t = qobject_cast<TfvT98*>(&w)) t->sbNewOwnerClick();
  };
  // Covers the table's state only. Missing shares or a void return do not disable the item;
  // sbNewOwnerClick refuses those with a message that gives the reason.
  owner.Enabled = [](const TFormWindow& w) {
    return !w.Busy() && w.txForm && w.txForm->active() &&
           w.txForm->state() == fvdb::DatasetState::Browse && w.txForm->recordCount() > 0 &&
           !w.txForm->readOnly();
  };
  TFileCommand apportion;
  apportion.Caption = QStringLiteral("Apportion...");
  apportion.After = QStringLiteral("Delete...");
  apportion.Shortcut = QKeySequence(Qt::Key_F7);
  apportion.Image = fvshell::miApportion;
  apportion.Run = [](TFormWindow& w) {
    if (auto* t = qobject_cast<TfvT98*>(&w)) t->muMainFileApportionClick();
  };
  // The rule lives in the window class because it needs controls and menu items; for any other
  // window type the cast fails and the command stays disabled.
  apportion.Enabled = [](const TFormWindow& w) {
    const auto* t = qobject_cast<const TfvT98*>(&w);
    return t && t->ApportionEnabled();
  };
  d.FileCommands = {owner, apportion};
  // The owner item closes the group of New; Apportion opens a group of its own before Totals.
  d.FileSeparatorsAfter = {owner.Caption, QStringLiteral("Delete...")};

  // Zeroed amounts, cleared flags, B-notice dates, Order By ("Payer Name") from the roles of
  // the table's columns.
  DeriveDescriptionLists(d);
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5117;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace fmt98_detail

namespace fmt98_detail {

// A double-click on a date of the period occupied drops its calendar down.
// The calendar of a period date offers the reporting year's days only.
void LimitCalendarToYear(fvui::DbDatePickerButton* picker) {
  // calendar() may return null, in which case there is nothing to limit yet. This is why the
  // callers run it after the drop-down and repeat it each time.
  if (QCalendarWidget* c = picker->calendar()) c->setDateRange(t98::YearStart(), t98::YearEnd());
}

// A period date typed outside the reporting year is refused as the box writes it: the text
// stays in the box for correcting and the focus comes back to it.
void RefuseDatesOutsideYear(fvui::DbDateEdit* edit) {
  // link is a reference to the edit's own link, so the assignment below changes the live control.
  // The previous store handler is copied into the new lambda before it is replaced, which keeps it
  // callable.
  fvui::FieldLink& link = edit->link();
  link.store = [edit, store = link.store] {
    const QString text = edit->text().trimmed();
    if (!text.isEmpty()) {
      const QDate date = fvui::DbDateEdit::parseDate(text, edit->displayFormat());
      // Only a readable date outside the year is refused here. Empty or unreadable text goes on to
      // the earlier handler, which deals with it as it did before. January 1 and December 31 are
      // both accepted.
      if (date.isValid() && (date < t98::YearStart() || date > t98::YearEnd()))
        throw fvdb::DbError(
            fvdb::ErrorCode::General,
            QStringLiteral("%1 - Date must be between %2 and %3")
                .arg(text, t98::YearStart().toString(QStringLiteral("MM/dd/yyyy")),
                     t98::YearEnd().toString(QStringLiteral("MM/dd/yyyy"))));
    }
    // Reached only when nothing was thrown, so a refused date never gets as far as the handler
    // that writes it.
    if (store) store();
  };
}

// The shares and the maintenance percentage: a text that is no number stands for 0, without a
// word (the box then shows "0").
void ZeroWhenNotANumber(fvui::DbEdit* edit) {
  // Wraps the store handler in the same way as RefuseDatesOutsideYear, but corrects the text
  // instead of throwing. The earlier handler then stores the corrected "0".
  fvui::FieldLink& link = edit->link();
  link.store = [edit, store = link.store] {
    double value = 0;
    if (!Vexmo::TryStrToFloat(edit->text().trimmed(), value)) {
      // Signals are held back so that replacing the text in the middle of a store does not look
      // like a new edit to listeners. The former blocking state is put back, not simply switched
      // off, in case a caller had already blocked them.
      const bool blocked = edit->blockSignals(true);
      edit->setText(QStringLiteral("0"));
      edit->blockSignals(blocked);
    }
    if (store) store();
  };
}

// An event filter owned by the date edit it watches, so it is deleted with that edit. It installs
// itself in the constructor, which is why the caller can create it without keeping the pointer.
class T98DateDoubleClick : public QObject {
 public:
  T98DateDoubleClick(QWidget* edit, fvui::DbDatePickerButton* picker)
      : QObject(edit), picker_(picker) {
    edit->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonDblClick) return QObject::eventFilter(watched, event);
    if (picker_->isEnabled()) {
      // The range is set after the drop-down, in the same order as the handler on the picker's
      // clicked signal, so both ways of opening the calendar offer the same days.
      picker_->dropDown();
      LimitCalendarToYear(picker_);
    }
    // The double-click is consumed even when the picker is disabled, so the edit never applies its
    // own double-click behaviour, such as selecting text.
    return true;
  }

 private:
  fvui::DbDatePickerButton* picker_;
};

// A click anywhere on the cooperative block opens the client window on its 1098 set-up page
// (the cooperative's totals), then shows the totals as the user left them.
class T98CoopBlockClick : public QObject {
 public:
  explicit T98CoopBlockClick(TfvT98* window) : QObject(window), window_(window) {}

 protected:
  // Acts on the release and consumes it; all other events take their normal course. The page is
  // chosen before the client window is opened, and the header is refreshed afterwards so that the
  // block shows edited totals and the boxes follow a changed share total. Qt does not support
  // exceptions leaving an event handler, so further calls belong inside runGuarded.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonRelease) return QObject::eventFilter(watched, event);
    fvui::runGuarded([this] {
      if (fvMain) fvMain->SetClientPage1098Setup(true);
      window_->EditCurrentClient();
      window_->RefreshPayerHeader();
    });
    return true;
  }

 private:
  TfvT98* window_;
};

}  // namespace fmt98_detail

// Built on the first call and shared from then on. The window's constructor and the registered
// module both use this one object, so it must never hold the state of a single window or client.
const fvform::TFormDescription& T98Description() {
  static const fvform::TFormDescription description = fmt98_detail::BuildDescription();
  return description;
}

// The base class builds the boxes and controls from the description; the rest of the constructor
// looks them up by name and adds to them. Most lookups are tested for null, so a box dropped from
// the description loses its extras without stopping the window.
TfvT98::TfvT98(QWidget* parent) : TFormWindow(T98Description(), parent) {
  memoClientInformation->setToolTip(QStringLiteral("Click here to edit LENDER information"));
  if (TTaxPanel* apt = Box(QStringLiteral("pnApartment"))) {
    sbNewOwner = new QToolButton(apt);
    sbNewOwner->setObjectName(QStringLiteral("sbNewOwner"));
    sbNewOwner->setText(QStringLiteral("+"));
    sbNewOwner->setToolTip(QStringLiteral("Add an additional owner to this apartment"));
    if (QLayout* l = apt->layout()) l->addWidget(sbNewOwner);
    connect(sbNewOwner, &QToolButton::clicked, this, [this] { sbNewOwnerClick(); });
  }
  if (TTaxPanel* coop = Box(QStringLiteral("pnCoopInformation"))) {
    auto* click = new fmt98_detail::T98CoopBlockClick(this);
    coop->installEventFilter(click);
    // The filter goes on the children too, because Qt sends a click first to the widget under the
    // mouse. Widgets added to the block later would not be covered.
    for (QWidget* w : coop->findChildren<QWidget*>()) {
      w->setProperty("ClientColumn", QVariant());  // not the general client click
      w->installEventFilter(click);
    }
    coop->setToolTip(QStringLiteral("Annual cooperative information~(click to edit)"));
  }
  // "From" and "To" before the two dates of the period occupied; a click on one puts the cursor
  // in its date when the date takes entries.
  if (TTaxPanel* period = Box(QStringLiteral("pnPeriodOccupied")))
    if (auto* row = qobject_cast<QBoxLayout*>(period->layout())) {
      const struct {
        const char* label;
        const char* caption;
        const char* edit;
      } labels[] = {{"Label3", "From", "edFrom"}, {"Label2", "To", "edTo"}};
      for (const auto& l : labels) {
        QWidget* edit = Control(QString::fromLatin1(l.edit));
        if (!edit) continue;
        auto* label = new QLabel(QString::fromLatin1(l.caption), period);
        label->setObjectName(QString::fromLatin1(l.label));
        label->setBuddy(edit);
        label->installEventFilter(this);
        // The position is looked up afresh for each insertion, since every added widget shifts
        // those after it. A row of edFrom, edTo becomes Label3, edFrom, picker, Label2, edTo,
        // picker.
        row->insertWidget(row->indexOf(edit), label);
        // The date's calendar (its years from the first the box takes), also on a double-click.
        if (auto* date = qobject_cast<fvui::DbDateEdit*>(edit)) {
          auto* picker = new fvui::DbDatePickerButton(date, period);
          picker->setObjectName(QString::fromLatin1(l.edit) + QStringLiteral("Picker"));
          picker->setFirstYear(t98::YearStart().year());
          // After the button's own drop-down: the calendar holds the reporting year only.
          connect(picker, &QToolButton::clicked, picker,
                  [picker] { fmt98_detail::LimitCalendarToYear(picker); });
          row->insertWidget(row->indexOf(edit) + 1, picker);
          new fmt98_detail::T98DateDoubleClick(edit, picker);
          fmt98_detail::RefuseDatesOutsideYear(date);
        }
      }
    }
  for (const char* n : {"edShares", "edMnt"})
    if (auto* e = qobject_cast<fvui::DbEdit*>(Control(QString::fromLatin1(n))))
      fmt98_detail::ZeroWhenNotANumber(e);
  // The add-owner button shows while the table can be changed and takes clicks while browsing.
  auto stateChange = DataSource->onStateChange;
  // Wraps the handler the base class may have set and calls it first, so its updates still happen.
  // The window pointer is captured, so the handler must not be called once the window is gone.
  DataSource->onStateChange = [this, stateChange](fvui::DataSource& s) {
    if (stateChange) stateChange(s);
    if (sbNewOwner && txForm) {
      const bool modifiable = txForm->active() && !txForm->readOnly();
      sbNewOwner->setVisible(modifiable);
      sbNewOwner->setEnabled(modifiable && txForm->state() == fvdb::DatasetState::Browse);
    }
  };
  // Comes last, when the controls exist and are wired up. It has to be called from this
  // constructor: during the base constructor a virtual call would reach only the base version, and
  // the cooperative boxes would not be set.
  RefreshPayerHeader();
}

// FormDestroy runs here while this class's own members still exist. The global pointer is then
// cleared at once, so that AfterInsert cannot reach a half-destroyed window through it, but only
// if it still refers to this window and not to a newer one.
TfvT98::~TfvT98() {
  FormDestroy();
  if (fvT98 == this) fvT98 = nullptr;
}

// Only callbacks are handed over, so registering builds no window and no tables. The description,
// print layout and file tables are each built at their first use and kept, while the e-file map is
// built anew on each call.
void TfvT98::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi1098;
  module.Description = &T98Description;
  module.Create = []() -> QWidget* {
    fvT98 = new TfvT98();
    return fvT98.data();
  };
  module.Instance = []() -> QWidget* { return fvT98.data(); };
  module.Print = [] { return T98PrintLayout(); };  // print layouts (T98Print.cpp)
  module.Files = [] { return T98FileTables(); };   // import, export and file tables
  module.EFile = [] { return T98EFileMap(); };     // e-file map
  fvform::RegisterFormModule(module);
}

// Runs the base refresh first and returns its result unchanged, then applies what depends on the
// cooperative. It has to run again whenever the client's 1098 settings change, because nothing
// else here updates the enabled boxes.
bool TfvT98::RefreshPayerHeader() {
  const bool found = TFormWindow::RefreshPayerHeader();
  // The cooperative's yearly money figures as a money field shows them ("$10,000.00").
  const std::pair<const char*, const char*> money[] = {{"lbCoopInterest", "T98MortgageInterest"},
                                                       {"lbCoopTaxes", "T98RealEstateTaxes"},
                                                       {"lbCoopAmortization", "T98Amortization"},
                                                       {"lbCoopReserve", "T98CapitalReserve"}};
  // The label and column pairs repeat those of BuildDescription. A figure missing from the client
  // is shown as zero, since ClientMoney returns zero for it.
  for (const auto& [label, column] : money)
    if (auto* l = qobject_cast<QLabel*>(Control(QString::fromLatin1(label))))
      l->setText(Vexmo::Format(QStringLiteral("%m"),
                               {QVariant::fromValue(fmt98_detail::ClientMoney(column))}));
  // The enabled state set here is more than appearance: CoopBoxesOn and ApportionEnabled both read
  // it from edFrom to decide whether the cooperative rules apply.
  const bool coop = fmt98_detail::Cooperative();
  for (const char* n : {"edFrom", "edTo", "edShares", "edMnt"})
    if (QWidget* w = Control(QString::fromLatin1(n))) w->setEnabled(coop);
  for (const char* n : {"pnPeriodOccupied", "pnSharesOwned", "pnMaintenancePercent"})
    if (QWidget* w = Box(QString::fromLatin1(n))) w->setEnabled(coop);
  // The same client column makes the print layout and the e-file map leave out the apartment. The
  // box is only greyed here, not disabled, so the apartment can still be recorded.
  const bool suppress = fmt98_detail::ClientFlag("T98SuppressApartment");
  const QColor colour = suppress ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white);
  if (TTaxPanel* p = Box(QStringLiteral("pnApartment"))) p->setColor(colour);
  if (QWidget* e = Control(QStringLiteral("edApartment"))) {
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, colour);
    e->setPalette(pal);
    e->setToolTip(suppress ? QStringLiteral("Apartment will not be printed or reported")
                           : QString());
  }
  return found;
}

// Requires an enabled New item, a client that is not a corrections client, the matching tax year,
// a cooperative (through edFrom) and at least one return. The year is compared as text, so it has
// to change together with the bounds and the day count in t98.
bool TfvT98::ApportionEnabled() const {
  const QAction* n = MenuItem(QStringLiteral("New"));
  const QWidget* from = Control(QStringLiteral("edFrom"));
  const fvdb::Field* year = FVDM ? FVDM->Client.findField(QStringLiteral("TaxYear")) : nullptr;
  return n && n->isEnabled() && !CorrectionsClient() && year &&
         year->asString().trimmed() == QLatin1String("2015") && from && from->isEnabled() &&
         txForm && txForm->active() && txForm->recordCount() > 0;
}

// Needs an existing txForm. The table's state and row count are tested before any field is read,
// and the first reason found is the one shown. A null share count reads as 0 and is refused like a
// real zero.
void TfvT98::sbNewOwnerClick() {
  QString refusal;
  fvdb::Table& t = *txForm;
  if (!t.active() || t.state() != fvdb::DatasetState::Browse)
    refusal = QStringLiteral("You must be in \"Browse\" mode!");
  else if (t.recordCount() == 0)
    refusal = QStringLiteral("There are no 1098s recorded.");
  else if (!(fmt98_detail::FloatOf(t, "TotalShares") != 0))
    refusal = QStringLiteral("No shares have been allocated to the selected 1098.");
  else if (t.fieldByName(QStringLiteral("Void")).asBoolean())
    refusal = QStringLiteral("The selected 1098 has been marked VOID!");
  if (!refusal.isEmpty()) {
    Vexmo::MessageBoxTopMost(refusal, QStringLiteral("Unable to add an additional owner..."),
                             Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miWarning);
    return;
  }
  if (fvMain)
    fvMain->ShowNotification(QStringLiteral("Additional Owner"),
                             QStringLiteral("Enter additional owner information"));
  const auto text = [&t](const char* c) {
    return t.fieldByName(QString::fromLatin1(c)).asString();
  };
  // A missing date is kept as empty text; a present one is written in ISO form, which AfterInsert
  // reads back with the same format.
  const auto date = [&t](const char* c) {
    const QDate d = fmt98_detail::DateOf(t, c);
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
  };
  // Taken before the insert, because afterwards the table stands on the new row and these values
  // could no longer be read from it. Name, TIN and account are left out, as they belong to the
  // other owner. AfterInsert reads the 18 entries by position, so both places must change
  // together.
  WorkList = {t.fieldByName(QStringLiteral("Foreign")).asBoolean() ? QStringLiteral("-1")
                                                                   : QStringLiteral("0"),
              text("Street"),
              text("Street2"),
              text("Street3"),
              text("Apartment"),
              text("City"),
              text("State"),
              text("Zip"),
              text("ZipExt"),
              text("DeliveryPoint"),
              Vexmo::FloatToStr(fmt98_detail::FloatOf(t, "TotalShares")),
              date("OwnedFrom"),
              date("OwnedTo"),
              Vexmo::FloatToStr(fmt98_detail::FloatOf(t, "MntPaidPct")),
              text("Desc1"),
              text("Desc2"),
              text("Desc3"),
              text("Desc4")};
  // The flag has to be up before the new row is inserted, since AfterInsert looks at it during the
  // insert and would otherwise fill in only the defaults.
  SetAdditionalOwnerPending(true);
  muMainFileNewClick();
}

// Replaces Interest, Amortization, CapitalReserve and RETax in every return of the open table,
// including amounts typed by hand; points, refund and insurance are not touched. Declining the
// question leaves before anything has changed.
void TfvT98::muMainFileApportionClick() {
  if (QWidget* tin = Control(QStringLiteral("edTIN"))) tin->setFocus();
  if (!Vexmo::ConfirmProceed(QStringLiteral(
          "You are requesting that\r\n\r\nMortgage Interest Received\r\nAmortization\r\nReal "
          "Estate Taxes, and\r\nCapital Reserve Fund\r\n\r\nbe apportioned among all shareholders "
          "in this cooperative.")))
    return;
  fvdb::Table& t = *txForm;
  // The totals are read once before the loop, so each return is apportioned from the same figures.
  const double coopShares = fmt98_detail::ClientFloat("T98TotalShares");
  const fvdb::Currency interest = fmt98_detail::ClientMoney("T98MortgageInterest");
  const fvdb::Currency amortization = fmt98_detail::ClientMoney("T98Amortization");
  const fvdb::Currency reserve = fmt98_detail::ClientMoney("T98CapitalReserve");
  const fvdb::Currency taxes = fmt98_detail::ClientMoney("T98RealEstateTaxes");
  const int count = t.recordCount();
  // The loop leaves the table at its end, so the row is remembered by its Counter value and found
  // again in CleanUp.
  const qint64 current = t.fieldByName(QStringLiteral("Counter")).asInteger();
  BulkUpdating = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (fvMain && fvMain->Meter) {
    fvMain->Meter->setRange(0, count);
    fvMain->Meter->setValue(0);
    fvMain->Meter->show();
  }
  t.disableControls();
  if (lbRecNo) lbRecNo->clear();
  if (fvMain)
    fvMain->ShowProgressNotice(QStringLiteral("Apportioning..."), windowTitle(), count, 200);
  // Undoes the busy state on every way out, exceptions included. If a return fails before the
  // Commit, the Rollback drops those already posted, so the shareholders are not left half
  // apportioned. A step added to the set-up above needs its counterpart here.
  struct CleanUp {
    TfvT98& w;
    fvdb::Table& t;
    qint64 current;
    ~CleanUp() {
      if (FVDM) FVDM->Rollback();
      if (fvMain) fvMain->ShowNotification(QString(), QString());
      w.BulkUpdating = false;
      if (t.state() != fvdb::DatasetState::Browse) t.cancel();
      t.enableControls();
      QApplication::restoreOverrideCursor();
      if (fvMain && fvMain->Meter) fvMain->Meter->hide();
      // A destructor is noexcept by default, so an exception from refresh or locate would end the
      // program. Failing to find the old row again is not worth that and is passed over.
      try {
        t.refresh();
        t.locate(QStringLiteral("Counter"), {current});
      } catch (const std::exception&) {
      }
      if (QWidget* tin = w.Control(QStringLiteral("edTIN"))) tin->setFocus();
    }
  } cleanUp{*this, t, current};
  // Started after cleanUp is declared, so that an error from here on already runs the clean-up.
  FVDM->StartTransaction();
  for (t.first(); !t.eof(); t.next()) {
    if (fvMain && fvMain->Meter) fvMain->Meter->setValue(fvMain->Meter->value() + 1);
    QCoreApplication::processEvents();
    t.edit();
    // Example: 100 of 1,000 shares for the full 365 days at 50 percent give 0.1 x 1 x 0.5 = 0.05,
    // so interest of 10,000.00 yields 500.00.
    const double r = t98::ShareRatio(fmt98_detail::FloatOf(t, "TotalShares"), coopShares,
                                     fmt98_detail::Days(t), fmt98_detail::FloatOf(t, "MntPaidPct"));
    // Each amount is rounded to the cent on its own, so the returns need not add up exactly to the
    // client's total: three equal shares of 100.00 come to 33.33 each, or 99.99 together.
    t.fieldByName(QStringLiteral("Interest")).setAsCurrency(t98::Apportioned(r, interest));
    t.fieldByName(QStringLiteral("Amortization")).setAsCurrency(t98::Apportioned(r, amortization));
    t.fieldByName(QStringLiteral("CapitalReserve")).setAsCurrency(t98::Apportioned(r, reserve));
    t.fieldByName(QStringLiteral("RETax")).setAsCurrency(t98::Apportioned(r, taxes));
    t.post();
  }
  FVDM->Commit();
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  Vexmo::ShowInfoAt(QStringLiteral("Apportionment complete."), -1, -1);
}
