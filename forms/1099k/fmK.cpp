// The Form 1099-K window: its description and its registration with the form openers.
#include "forms/1099k/fmK.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Delphi.h"
#include "core/vexmo/Messages.h"
#include "forms/1099k/KEFile.h"
#include "forms/1099k/KFiles.h"
#include "forms/1099k/KMonths.h"
#include "forms/1099k/KPrint.h"
#include "platform/db/Table.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/HintText.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

using namespace fvform;

// Points to the window that Register's Create callback made last. As a QPointer it turns null when
// that window is destroyed, so it has to be tested before use.
QPointer<TfvK> fvK;

namespace {

// Reads the client's row at each call, so a change to the filer takes effect at the next check. A
// missing column counts as not set.
bool KClientFlag(const char* column) {
  const fvdb::Field* f = FVDM->Client.findField(QString::fromLatin1(column));
  return f && f->asBoolean();
}

QString KClientText(const char* column) {
  const fvdb::Field* f = FVDM->Client.findField(QString::fromLatin1(column));
  return f ? f->asString() : QString();
}

// The table holds a return: not inserting, the table stands on a row whenever it has one, so
// that the check computed for every row read or saved does not count the table.
bool KHasReturns(const fvdb::Dataset& t) {
  return t.state() == fvdb::DatasetState::Insert ? t.recordCount() > 0 : !t.isEmpty();
}

// Builds the window's description once, for KDescription. The order matters near the end:
// DeriveDescriptionLists fills the lists from the columns, and the later steps adjust what it
// left.
TFormDescription BuildDescription() {
  TFormDescription d;
  SetIdentity(d, FormIdentity(fi1099K));
  d.RecipientNoun = QStringLiteral("payee");
  d.Title1 = QStringLiteral("Payment Card\nand Third Party");
  d.Title2 = QStringLiteral("Network\nTransactions");
  d.OMBNumber = QStringLiteral("OMB No. 1545-2205");

  TBoxControl pseName = Ctl("edPSEName", "PSEName", TControlKind::CapEdit, 40);
  TBoxControl psePhone = Ctl("edPSEPhone", "PSEPhone", TControlKind::UpperEdit, 12);
  // The picture is 12 characters long, the same as the edit's limit.
  psePhone.Picture = QStringLiteral("###-###-####");
  TBoxControl mcc = Ctl("edMCC", "MCC", TControlKind::Edit, 4);
  // One required digit and three optional ones, which agrees with the one to four digits that the
  // text import accepts for this column.
  mcc.Picture = QStringLiteral("#[#][#][#]");
  mcc.HelpContext = 3540;
  TBoxDescription mccBox = Box("pnMCC", QStringLiteral("2 Merchant category code"), {mcc}, 1, 4);
  // The double-click the hint promises is handled by eventFilter, which the constructor installs
  // on both the box and its edit.
  mccBox.Hint = QStringLiteral(
      "Merchant Category Codes are defined in IRS Rev. Proc. 2004-43|Double-click to display IRS "
      "Rev. Proc. 2004-43");
  TBoxControl numTrx = Ctl("edNumTrx", "NumTrx", TControlKind::Edit, 10);
  numTrx.Picture = QStringLiteral("*#");
  TBoxControl payer1 =
      Ctl("lbPayerState1Number", "PayerState1Number", TControlKind::PayerStateLabel);
  TBoxControl payer2 =
      Ctl("lbPayerState2Number", "PayerState2Number", TControlKind::PayerStateLabel);
  TBoxDescription payerState1 =
      Box("pnPayerState1", QStringLiteral("7 State ID #1 number"), {payer1}, 11, 1, 2);
  // The box holds a label and no edit, so there is nothing in it for a click to focus.
  payerState1.ClickFocuses = false;
  TBoxDescription payerState2 =
      Box("pnPayerState2", QStringLiteral("7 State ID #2 number"), {payer2}, 12, 1, 2);
  payerState2.ClickFocuses = false;
  // The box is described without controls; the constructor puts the label with the sum of the
  // months into it and finds it by this name.
  TBoxDescription checkSum =
      Box("pnJanuaryDecember", QStringLiteral("January - December:"), {}, 9, 4, 2);
  checkSum.ClickFocuses = false;

  // The boxes every return needs keep their Tab stop: no right-click choice on them.
  d.RequiredBoxesOfferTabStop = false;
  d.Boxes = {TinTypeBox()};
  d.Boxes += RecipientBoxes(QStringLiteral("PAYEE'S"));
  d.Boxes += QVector<TBoxDescription>{
      Box("pnCFSP", QStringLiteral("CFSP"), {Ctl("coCFSP", "CFSP", TControlKind::CFSPCombo)}, 7, 3),
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 0, 1, true),
      Box("pnForeign", QStringLiteral("Foreign"), {Check("chForeign", "Foreign", QString())}, 8, 1,
          1, true),
      Box("pnPSEName", QStringLiteral("PSE Name"), {pseName}, 9, 0, 3, true),
      Box("pnSecondTIN", QStringLiteral("2nd TIN"),
          {Check("chSecondTINNotice", "SecondTINNotice", QString())}, 8, 2, 1, true),
      Box("pnPSEPhone", QStringLiteral("PSE Telephone"), {psePhone}, 9, 3, 1, true),
      Box("pnTransactionType", QStringLiteral("Transactions reported on this form are:"),
          {Check("chPC", "TypePC", QStringLiteral("Payment card")),
           Check("chTP", "TypeTP", QStringLiteral("Third party network"))},
          10, 0, 4),
      // The e-mail edit stands in a box of its own, before box 1a.
      Box("pnEmail", QStringLiteral("E-Mail"), {Ctl("edEmail", "Email", TControlKind::Edit, 40)},
          10, 4, 2),
      Money("pnGross", QStringLiteral("1a Gross amount of payments"), "edGross", "Gross", 0, 4),
      Money("pnCardNotPresent", QStringLiteral("1b Card Not Present transactions"),
            "edCardNotPresent", "CardNotPresent", 0, 5),
      mccBox,
      Box("pnNumTrx", QStringLiteral("3 No. of payment transactions"), {numTrx}, 1, 5, 1, true),
      Money("pnFederal", QStringLiteral("4 Federal income tax withheld"), "edFederal", "Federal", 2,
            4),
      Money("pnJan", QStringLiteral("5a January"), "edJan", "Jan", 3, 4),
      Money("pnFeb", QStringLiteral("5b February"), "edFeb", "Feb", 3, 5),
      Money("pnMar", QStringLiteral("5c March"), "edMar", "Mar", 4, 4),
      Money("pnApr", QStringLiteral("5d April"), "edApr", "Apr", 4, 5),
      Money("pnMay", QStringLiteral("5e May"), "edMay", "May", 5, 4),
      Money("pnJun", QStringLiteral("5f June"), "edJun", "Jun", 5, 5),
      Money("pnJul", QStringLiteral("5g July"), "edJul", "Jul", 6, 4),
      Money("pnAug", QStringLiteral("5h August"), "edAug", "Aug", 6, 5),
      Money("pnSep", QStringLiteral("5i September"), "edSep", "Sep", 7, 4),
      Money("pnOct", QStringLiteral("5j October"), "edOct", "Oct", 7, 5),
      Money("pnNov", QStringLiteral("5k November"), "edNov", "Nov", 8, 4),
      Money("pnDec", QStringLiteral("5l December"), "edDec", "Dec", 8, 5),
      checkSum,
      Box("pnState1", QStringLiteral("6 ST #1"),
          {PayerStateCombo("coPayerState1", "State1", "PayerState1Number")}, 11, 0, 1, true),
      payerState1,
      Money("pnState1Tax", QStringLiteral("8 State #1 tax withheld"), "edState1Tax", "State1Tax",
            11, 4),
      Box("pnState2", QStringLiteral("6 ST #2"),
          {PayerStateCombo("coPayerState2", "State2", "PayerState2Number")}, 12, 0, 1, true),
      payerState2,
      Money("pnState2Tax", QStringLiteral("8 State #2 tax withheld"), "edState2Tax", "State2Tax",
            12, 4),
  };

  // New returns: the payer of these forms is mostly a business, so the TIN type is an EIN.
  d.DefaultTINType = QStringLiteral("EIN");
  d.CarriedFields = {"TypePC", "TypeTP", "MCC"};
  // The same rule as in the text import, where a line with both types marked is refused.
  d.ExclusiveFlags = {{QStringLiteral("TypePC"), QStringLiteral("TypeTP")}};
  d.PayerHeader.FontMinLines = 3;  // fewer lines keep their size
  d.SaveChecks = {RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  RequiredEntry("coState", "State", QStringLiteral("State"), true)};

  // The fields with a function are worked out here from the row and the client; an empty pair of
  // braces means that this description gives no function for the field. PSENameToUse and
  // PSEPhoneToUse are also the columns that the print layouts and exports read, so their names
  // must agree there.
  d.CalcFields = {
      {"eDelivers", fvdb::FieldType::String, 150, {}},
      {"TaxpayerID", fvdb::FieldType::String, 11, {}},
      {"ZipCode", fvdb::FieldType::String, 9, {}},
      {"CheckSum", fvdb::FieldType::Currency, 0,
       [](const fvdb::Dataset& t) {
         return QVariant::fromValue(KHasReturns(t) ? KMonthsSum(t) : fvdb::Currency());
       }},
      {"PSENameToUse", fvdb::FieldType::String, 40,
       [](const fvdb::Dataset& t) { return QVariant(KPSEToUse(t, false)); }},
      {"PSEPhoneToUse", fvdb::FieldType::String, 15,
       [](const fvdb::Dataset& t) { return QVariant(KPSEToUse(t, true)); }},
      {"PayerState1Number", fvdb::FieldType::String, 15, {}},
      {"PayerState2Number", fvdb::FieldType::String, 15, {}}};

  // The CFSP line comes before the account line in this window.
  d.ReturnChecks = {CfspVerifyCheck(), AccountVerifyCheck()};
  // Uses the same test as the colour of the sum in the window, so a return shown in red is also
  // one this check reports.
  TVerifyCheck balance;
  balance.Fails = [](const TVerifyContext& c) { return KOutOfBalance(*c.Return); };
  balance.Line = QStringLiteral("Out of balance");
  d.ReturnChecks << balance;

  d.OmittedMenuItems = {"Customize..."};
  d.CFSPReportNeedsCFSPClient = true;
  // The same gate as BeforePrint in the print layout: without a filer type CheckFilerType shows
  // its message and returns false. A window of another class passes.
  d.OutputAllowed = [](TFormWindow& w) {
    auto* k = qobject_cast<TfvK*>(&w);
    return !k || k->CheckFilerType();
  };
  // New-return defaults (amounts, counts, flags, B-notice dates), totals and 1096 figures, Order By
  // and Locate: from the roles of the table's columns.
  DeriveDescriptionLists(d);
  // This window's Locate grid has no CFSP column.
  d.LocateColumns.removeIf([](const TLocateColumn& c) { return c.Field == QLatin1String("CFSP"); });
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5102;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace

// Adds the twelve amounts as Currency, not as floating point, so no rounding error builds up. It
// reads the row the dataset stands on and needs all twelve columns to be there.
fvdb::Currency KMonthsSum(const fvdb::Dataset& t) {
  fvdb::Currency sum;
  for (const char* m : kMonths) sum = sum + t.fieldByName(QString::fromLatin1(m)).asCurrency();
  return sum;
}

// With a gross of 1,200.00 and months adding up to 1,199.99 the difference is 100 stored units,
// which is out of balance; a difference of exactly 50 still passes. UpdateCheckSum repeats these
// limits, so change both together.
bool KOutOfBalance(const fvdb::Dataset& t) {
  const qint64 diff =
      (t.fieldByName(QStringLiteral("Gross")).asCurrency() - KMonthsSum(t)).stored();
  // More than half a cent apart (the stored unit is a ten-thousandth).
  return diff > 50 || diff < -50;
}

// Returns nothing when the filer is itself the PSE. Otherwise the return's own entry comes first
// and the client's default is used when that entry is blank. Each call settles one value, so a
// return's own name can go with the client's default phone. The name comes back trimmed, the phone
// as stored.
QString KPSEToUse(const fvdb::Dataset& t, bool phone) {
  if (KClientFlag("T99KPSE")) return QString();
  const QString own = t.fieldByName(phone ? QStringLiteral("PSEPhone") : QStringLiteral("PSEName"))
                          .asString()
                          .trimmed();
  if (!own.isEmpty()) return phone ? t.fieldByName(QStringLiteral("PSEPhone")).asString() : own;
  return phone ? KClientText("T99KPSEPhone") : KClientText("T99KPSEName").trimmed();
}

// Gives at most one suffix: each test replaces the earlier result, so with several flags set TPP
// wins over EPF, and EPF over PSE. The control report lists them all instead.
QString KFilerTypeSuffix() {
  QString suffix;
  if (KClientFlag("T99KPSE")) suffix = QStringLiteral(" (PSE)");
  if (KClientFlag("T99KEPF")) suffix = QStringLiteral(" (EPF)");
  if (KClientFlag("T99KTPP")) suffix = QStringLiteral(" (TPP)");
  return suffix;
}

// Built at the first call and kept for the rest of the run, so the reference given to each window
// stays valid.
const TFormDescription& KDescription() {
  static const TFormDescription description = BuildDescription();
  return description;
}

// The IRS page of Rev. Proc. 2004-43 (the merchant category codes), without its scheme.
const char* const kMccPage = "www.irs.gov/irb/2004-31_IRB/ar15.html";

// The base class builds the boxes and controls from the description; the body then finds them by
// name to change captions, add the sum label and hook events. The names here must match those in
// BuildDescription.
TfvK::TfvK(QWidget* parent) : TFormWindow(KDescription(), parent) {
  if (TTaxPanel* p = Box(QStringLiteral("pnPayer")))
    p->setCaption(
        QStringLiteral("FILER'S name, address, city, state, ZIP code, and telephone number"));
  if (TTaxPanel* p = Box(QStringLiteral("pnPayerTIN")))
    p->setCaption(QStringLiteral("FILER'S Federal ID Number"));
  memoClientInformation->setToolTip(QStringLiteral("Click here to edit FILER information"));

  // The box is the label's parent, so Qt deletes the label together with it.
  pnCheckSum = new QLabel(QStringLiteral("0.00"), Box(QStringLiteral("pnJanuaryDecember")));
  pnCheckSum->setObjectName(QStringLiteral("pnCheckSum"));
  pnCheckSum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  fvui::setHint(pnCheckSum, QStringLiteral("|January - December Totals"));
  if (auto* l = Box(QStringLiteral("pnJanuaryDecember"))->layout()) l->addWidget(pnCheckSum);

  // One name is a box and the other a control, so each is looked up as a box first and then as a
  // control. Both need the filter because a double-click goes to the widget under the mouse.
  for (const char* n : {"pnMCC", "edMCC"}) {
    QWidget* w = Box(QString::fromLatin1(n));
    if (!w) w = Control(QString::fromLatin1(n));
    if (w) w->installEventFilter(this);
  }
  for (const char* n : {"chPC", "chTP"})
    if (QWidget* w = Control(QString::fromLatin1(n))) w->installEventFilter(this);

  // The monthly check follows every change of the record and the dataset's state.
  auto dataChange = DataSource->onDataChange;
  // The handler already in place is kept and called first, so the base window's own reaction still
  // happens and the sum is then taken from the updated state.
  DataSource->onDataChange = [this, dataChange](fvui::DataSource& s, fvdb::Field* f) {
    if (dataChange) dataChange(s, f);
    UpdateCheckSum();
  };
  auto stateChange = DataSource->onStateChange;
  DataSource->onStateChange = [this, stateChange](fvui::DataSource& s) {
    if (stateChange) stateChange(s);
    UpdateCheckSum();
  };
  // These calls come last because they need the label and the controls set up above. The part of
  // RefreshPayerHeader that belongs to this class cannot run from the base constructor, so it is
  // called here.
  RefreshPayerHeader();
  UpdateCheckSum();
}

TfvK::~TfvK() {
  FormDestroy();
  // Cleared here so that the pointer is already null while the base destructors run. The
  // comparison keeps a window from clearing the pointer to a newer one.
  if (fvK == this) fvK = nullptr;
}

// Hands the form's functions to the module registry. The description, layout and tables are passed
// as functions, so registering does not build them; each is made when first asked for.
void TfvK::Register() {
  TFormModule module;
  module.CatalogRow = fi1099K;
  module.Description = &KDescription;
  // The new window is stored in fvK, which is how Instance finds it afterwards; Instance gives
  // null while there is none.
  module.Create = []() -> QWidget* {
    fvK = new TfvK();
    return fvK.data();
  };
  module.Instance = []() -> QWidget* { return fvK.data(); };
  module.Print = [] { return KPrintLayout(); };  // print layouts (KPrint.cpp)
  module.Files = [] { return KFileTables(); };   // import, export and backup tables (KFiles.cpp)
  module.EFile = [] { return KEFileMap(); };  // e-file map
  RegisterFormModule(module);
}

// One flag of the three is enough. Otherwise the message is shown and the SilentAbort that ends it
// is caught here, so callers get a plain false and can stop without handling an exception.
bool TfvK::CheckFilerType() {
  if (KClientFlag("T99KPSE") || KClientFlag("T99KEPF") || KClientFlag("T99KTPP")) return true;
  try {
    Vexmo::ErrorAbort(
        QStringLiteral("You must identify the Filer as either a PSE, EPF, or TPP.\r\n\r\nSee "
                       "Edit Filer \"") +
        ActiveClientId + QStringLiteral("\" on the 'File' menu"));
  } catch (const fvui::SilentAbort&) {
  }
  return false;
}

// The base class refreshes the header first, and its result is what the caller gets back. The rest
// adapts the PSE boxes, the filer's TIN line and the computed fields to the client's current
// flags.
bool TfvK::RefreshPayerHeader() {
  const bool found = TFormWindow::RefreshPayerHeader();
  TTaxPanel* nameBox = Box(QStringLiteral("pnPSEName"));
  TTaxPanel* phoneBox = Box(QStringLiteral("pnPSEPhone"));
  QWidget* nameEdit = Control(QStringLiteral("edPSEName"));
  QWidget* phoneEdit = Control(QStringLiteral("edPSEPhone"));
  const bool pse = KClientFlag("T99KPSE");
  // When the filer is the PSE, the return's own PSE entries are not used by KPSEToUse, so their
  // boxes and edits are disabled. The casts give the list a single element type, which the loop
  // needs.
  for (QWidget* w :
       {static_cast<QWidget*>(nameBox), static_cast<QWidget*>(phoneBox), nameEdit, phoneEdit})
    if (w) w->setEnabled(!pse);
  if (nameBox && phoneBox) {
    nameBox->setCaption(pse ? QStringLiteral("PSE Name [ THE FILER IS THE PSE ]")
                            : QStringLiteral("PSE Name"));
    phoneBox->setCaption(pse ? QStringLiteral("PSE Telephone [ FILER ]")
                             : QStringLiteral("PSE Telephone"));
    const QColor colour = pse ? QColor(0x80, 0, 0) : QColor(Qt::red);
    nameBox->setFontColor(colour);
    phoneBox->setFontColor(colour);
  }
  // The suffix is added to whatever the label holds, so this relies on the base call having set
  // the text anew; otherwise each refresh would add another one.
  lbPayerFederalId->setText(lbPayerFederalId->text() + KFilerTypeSuffix());
  QFont f = memoClientInformation->font();
  if (memoClientInformation->document()->blockCount() >= 3) f.setPointSize(10);
  memoClientInformation->setFont(f);
  if (txForm->active()) {
    const fvdb::DatasetState s = txForm->state();
    // Computed fields such as PSENameToUse depend on the client as well as the return. A browsing
    // table is simply refreshed; one being edited or inserted is left in that state so that the
    // user's entries are kept.
    if (s == fvdb::DatasetState::Browse) {
      txForm->refresh();
    } else if (s == fvdb::DatasetState::Edit || s == fvdb::DatasetState::Insert) {
      // The state is given its own value again so that the state ids are computed anew.
      fvdb::Field& state = txForm->fieldByName(QStringLiteral("State1"));
      // The value is saved before the field is blanked, because clearing it first would lose the
      // state.
      const QString v = state.asString();
      state.setAsString(QString());
      state.setAsString(v);
    }
  }
  return found;
}

// Shows the sum of the months and turns it red when it does not match the gross amount. It runs on
// every data or state change, so it returns early when there is no label or no active table.
void TfvK::UpdateCheckSum() {
  // While a run writes returns with the controls off, the check waits for the data change that
  // turning them on again brings (no count of the table for every return written).
  if (!pnCheckSum || !txForm || !txForm->active() || txForm->controlsDisabled()) return;
  QPalette pal = pnCheckSum->palette();
  // With no return to stand on, the label is reset without reading any fields.
  if (txForm->state() == fvdb::DatasetState::Browse && txForm->isEmpty()) {
    pnCheckSum->setText(QStringLiteral("0.00"));
    pal.setColor(QPalette::WindowText, Qt::black);
  } else {
    const fvdb::Currency sum = KHasReturns(*txForm) ? KMonthsSum(*txForm) : fvdb::Currency();
    pnCheckSum->setText(Vexmo::Format(QStringLiteral("%m"), {QVariant::fromValue(sum)}));
    // The test of KOutOfBalance, written out so that the sum just shown is used again. A gross of
    // 500.00 against 499.99 differs by 100 stored units and shows red; equal amounts show black.
    const qint64 diff = (txForm->fieldByName(QStringLiteral("Gross")).asCurrency() - sum).stored();
    pal.setColor(QPalette::WindowText, diff > 50 || diff < -50 ? Qt::red : Qt::black);
  }
  pnCheckSum->setPalette(pal);
}

// Qt keeps override cursors on a stack, so the wait cursor set here needs its one restore at the
// end, also when there is no main window and no page is opened.
void TfvK::edMCCDblClick() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (fvMain) {
    // The page is a setting (section "Web", "MccPage", without its scheme); the IRS page of
    // the revenue procedure when none is set.
    QString page = fvMain->SettingsKey()
                       .readString(QStringLiteral("Web"), QStringLiteral("MccPage"))
                       .trimmed();
    if (page.isEmpty()) page = QString::fromLatin1(kMccPage);
    // The scheme is added here, so the setting has to hold the address without it.
    fvMain->OpenWebPage(QStringLiteral("https://") + page);
  }
  QApplication::restoreOverrideCursor();
}

// Widgets are told apart by object name, so renaming a control in BuildDescription without
// changing it here would silently switch its handling off.
bool TfvK::eventFilter(QObject* watched, QEvent* event) {
  const QString name = watched->objectName();
  if (event->type() == QEvent::MouseButtonDblClick &&
      (name == QLatin1String("pnMCC") || name == QLatin1String("edMCC"))) {
    edMCCDblClick();
    // Returning true ends the double-click here, so the edit does not also act on it, for example
    // by selecting a word.
    return true;
  }
  if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
      (name == QLatin1String("chPC") || name == QLatin1String("chTP"))) {
    // The transaction-type box is painted button-face while one of its boxes has the focus.
    if (TTaxPanel* p = Box(QStringLiteral("pnTransactionType"))) {
      // Moving from one check box to the other sends the focus-out first and the focus-in second,
      // so the box ends in the button colour. The event itself still goes on to the base class.
      p->setColor(event->type() == QEvent::FocusIn ? QApplication::palette().color(QPalette::Button)
                                                   : QColor(Qt::white));
    }
  }
  return TFormWindow::eventFilter(watched, event);
}
