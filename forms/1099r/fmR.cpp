// The Form 1099-R window: its description and its registration with the form openers.
#include "forms/1099r/fmR.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "forms/1099r/REFile.h"
#include "forms/1099r/RFiles.h"
#include "forms/1099r/RPrint.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Guard.h"
#include "shell/HelpMenu.h"
#include "shell/Main.h"
#include "shell/MenuImages.h"
#include "shell/ModuleMenu.h"
#include "shell/Services.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

// Describes the 1099-R window as data, adds the behaviour that needs code, and joins both to the
// print, file and e-file parts in one form module. BuildDescription runs once, behind
// RDescription, and windows are built from that shared result. Its functions outlive a window, so
// they reach one through their arguments or through this pointer. The Create function in Register
// sets the pointer, the calculation hook reads it and the destructor clears it. RPrintZeroTaxable
// holds the box 2a rule that this window and the print layout share.
QPointer<TfvR> fvR;

namespace r_window_detail {

using fvform::Box;
using fvform::Check;
using fvform::Ctl;
using fvform::Money;
using fvform::PayerStateCombo;
using fvform::TBoxControl;
using fvform::TBoxDescription;
using fvform::TControlKind;
using fvform::TFileCommand;
using fvform::TFormDescription;
using fvform::TSaveCheck;
using fvform::TSaveCheckContext;
using fvform::TVerifyCheck;
using fvform::TVerifyContext;

// The distribution codes box 7 accepts: one code alone, or a first code followed by one of
// the second codes it may be combined with.
const char* const kDistCodePicture =
    "{5,9,E,F,N,Q,R,S,T},1[8,B,D,K,L,P],2[8,B,D,K,P],3[D],4[8,A,B,D,G,H,K,L,P],6[W],7[A,B,D,K],"
    "8[1,2,4,B,J,K],A[4,7],B[1,2,4,7,8,G,L,P,U],D[1,2,3,4,7],G[4,B,K],H[4],J[8,P],"
    "K[1,2,4,7,8,G],L[1,4,B],P[1,2,4,B,J],U[B],W[6]";
// A whole percentage from 0 to 100.
const char* const kPercentPicture =
    "0,1[0[0],1,2,3,4,5,6,7,8,9],[2,3,4,5,6,7,8,9][0,1,2,3,4,5,6,7,8,9]";

// Used by the save checks and the verify check, so both compare the same column values in the same
// type.
fvdb::Currency Amount(const fvdb::Dataset& t, const char* field) {
  return t.fieldByName(QString::fromLatin1(field)).asCurrency();
}

// A plain control with an entry picture added. In a picture commas separate alternatives, square
// brackets enclose an optional part and # stands for a digit.
TBoxControl Pictured(const char* name, const char* field, TControlKind kind, int maxLength,
                     const char* picture) {
  TBoxControl c = Ctl(name, field, kind, maxLength);
  c.Picture = QString::fromLatin1(picture);
  return c;
}

// The order matters near the end: DeriveDescriptionLists works on what is filled in by then, and
// the lists assigned after it replace derived ones. Control and box names given here are used
// again in the save checks, in LocateEditControl, in the TfvR constructor and in eventFilter, so
// rename them together.
TFormDescription BuildDescription() {
  TFormDescription d;
  fvform::SetIdentity(d, fvform::FormIdentity(fi1099R));
  d.RecipientNoun = QStringLiteral("recipient");
  d.Title1 = QStringLiteral("Distributions From Pensions, Annuities,");
  d.Title2 = QStringLiteral("Retirement or Profit-Sharing Plans, IRAs, Insurance Contracts, etc.");
  d.OMBNumber = QStringLiteral("OMB No. 1545-0119");

  // Two characters fit the longest entry the picture allows, a first code with one second code:
  // "7" and "7A" pass, "7G" does not. The picture lists its letters as capitals, which the
  // upper-case edit supplies.
  TBoxControl distCode =
      Pictured("edDistCode", "DistCode", TControlKind::UpperEdit, 2, kDistCodePicture);
  distCode.Hint = QStringLiteral("Double-click for distribution codes");
  // The same topic number is used in eventFilter for the double-click that the hint promises;
  // change both together.
  distCode.HelpContext = 264;
  // The constructor looks this box up by "pn2b" to add the arrow label, and eventFilter knows the
  // two check boxes by their names.
  TBoxDescription box2b =
      Box("pn2b", QStringLiteral("2b"),
          {Check("chTaxableAmount", "TaxableNotDetermined",
                 QStringLiteral("Taxable amount not determined")),
           Check("chTotalDistribution", "TotalDist", QStringLiteral("Total distribution"))},
          1, 4, 2);
  box2b.HighlightOnFocus = true;
  TBoxDescription iraSep = Box("pnIRASEP", QStringLiteral("IRA/SEP/SIMPLE"),
                               {Check("chIRASEP", "IRASEP", QString())}, 4, 5);
  iraSep.HighlightOnFocus = true;
  // Tracing the percentage picture: the branch that starts with 1 takes 1, 10, 100 and 11 to 19,
  // the last branch takes 2 to 9 alone or with one more digit, and 0 stands alone. So 100 is the
  // highest entry, and "05" or "101" does not fit.
  TBoxDescription box8pct =
      Box("pnOtherPct", QStringLiteral("8 %"),
          {Pictured("edOtherPct", "OtherPct", TControlKind::Edit, 3, kPercentPicture)}, 5, 5);
  TBoxDescription box9a =
      Box("pnYourPct", QStringLiteral("9a Your percentage of total distribution"),
          {Pictured("edYourPct", "YourPct", TControlKind::Edit, 3, kPercentPicture)}, 6, 4);
  // Four digits, matching the length of four. The picture checks the shape only, not whether the
  // year is a sensible one.
  TBoxDescription box11 =
      Box("pnRothDate", QStringLiteral("11 1st year of desig. Roth contrib."),
          {Pictured("edRothDate", "RothDate", TControlKind::Edit, 4, "####")}, 7, 5);
  // Shows the payer's number for the chosen state as a label; it is a calculated column, not an
  // entry. Row 9 reads across: state at column 0, this box over columns 1 and 2, tax at 3,
  // distribution at 4.
  TBoxDescription payerState1 = Box(
      "pnPayerState1", QStringLiteral("13 State/Payer's state no. #1"),
      {Ctl("lbPayerState1Number", "PayerState1Number", TControlKind::PayerStateLabel)}, 9, 1, 2);
  // The box holds nothing but a label, so there is no entry for a click to go to.
  payerState1.ClickFocuses = false;
  // The second state repeats the pattern one row lower, on row 10.
  TBoxDescription payerState2 = Box(
      "pnPayerState2", QStringLiteral("13 State/Payer's state no. #2"),
      {Ctl("lbPayerState2Number", "PayerState2Number", TControlKind::PayerStateLabel)}, 10, 1, 2);
  payerState2.ClickFocuses = false;
  TBoxDescription foreign = Box("pnForeign", QStringLiteral("Foreign"),
                                {Check("chForeign", "Foreign", QString())}, 8, 1, 1, true);
  foreign.HighlightOnFocus = true;

  d.Boxes = {fvform::TinTypeBox()};
  d.Boxes += fvform::RecipientBoxes(QStringLiteral("RECIPIENT'S"));
  // The list goes state by state, the first state and its locality on rows 9 and 11, then the
  // second on rows 10 and 12, so its order differs from the order of the rows.
  d.Boxes += QVector<TBoxDescription>{
      Box("pnCFSP", QStringLiteral("CFSP"), {Ctl("coCFSP", "CFSP", TControlKind::CFSPCombo)}, 8, 0),
      foreign,
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 2, 1, true),
      Money("pnGross", QStringLiteral("1 Gross distribution"), "edGross", "Gross", 0, 4),
      Money("pnTaxable", QStringLiteral("2a Taxable amount"), "edTaxable", "Taxable", 0, 5),
      box2b,
      Money("pnCapital", QStringLiteral("3 Capital gain (included in box 2a)"), "edCapital",
            "Capital", 2, 4),
      Money("pnFederal", QStringLiteral("4 Federal income tax withheld"), "edFederal", "Federal", 2,
            5),
      Money("pnEmployee", QStringLiteral("5 Employee contributions"), "edEmployee", "Employee", 3,
            4,
            QStringLiteral("Employee contributions/Designated Roth contributions or insurance "
                           "premiums|")),
      Money("pnNetUnreal", QStringLiteral("6 Net unrealized appreciation"), "edNetUnreal",
            "NetUnreal", 3, 5,
            QStringLiteral("Net unrealized appreciation in employer's securities|")),
      fvform::CodeBox(Box("pnDistCode", QStringLiteral("7 Distribution code(s)"), {distCode}, 4, 4)),
      iraSep,
      Money("pnOther", QStringLiteral("8 Other"), "edOther", "Other", 5, 4),
      box8pct,
      box9a,
      Money("pnTotalEmployee", QStringLiteral("9b Total employee contributions"), "edTotalEmployee",
            "TotalEmployee", 6, 5),
      Money("pnInRothRollover", QStringLiteral("10 Amount allocable to IRR"), "edInRothRollover",
            "InRothRollover", 7, 4, QStringLiteral("Amount allocable to IRR within 5 years|")),
      box11,
      Box("pnState1", QStringLiteral("State #1"),
          {PayerStateCombo("coState1", "State1", "PayerState1Number")}, 9, 0, 1, true),
      payerState1,
      Money("pnState1Tax", QStringLiteral("12 State tax withheld #1"), "edState1Tax", "State1Tax",
            9, 3),
      Money("pnState1Dist", QStringLiteral("14 State distribution #1"), "edState1Dist",
            "State1Dist", 9, 4),
      Money("pnLocal1Tax", QStringLiteral("15 Local tax withheld #1"), "edLocal1Tax", "Local1Tax",
            11, 3),
      Box("pnLocal1", QStringLiteral("16 Name of locality #1"),
          {Ctl("edLocal1", "Local1", TControlKind::UpperEdit, 12)}, 11, 0, 2),
      Money("pnLocal1Dist", QStringLiteral("17 Local distribution #1"), "edLocal1Dist",
            "Local1Dist", 11, 4),
      Box("pnState2", QStringLiteral("State #2"),
          {PayerStateCombo("coState2", "State2", "PayerState2Number")}, 10, 0, 1, true),
      payerState2,
      Money("pnState2Tax", QStringLiteral("12 State tax withheld #2"), "edState2Tax", "State2Tax",
            10, 3),
      Money("pnState2Dist", QStringLiteral("14 State distribution #2"), "edState2Dist",
            "State2Dist", 10, 4),
      Money("pnLocal2Tax", QStringLiteral("15 Local tax withheld #2"), "edLocal2Tax", "Local2Tax",
            12, 3),
      Box("pnLocal2", QStringLiteral("16 Name of locality #2"),
          {Ctl("edLocal2", "Local2", TControlKind::UpperEdit, 12)}, 12, 0, 2),
      Money("pnLocal2Dist", QStringLiteral("17 Local distribution #2"), "edLocal2Dist",
            "Local2Dist", 12, 4),
  };

  d.DefaultTINType = QStringLiteral("SSN");
  // The two percentages start at 0 like the amounts.
  d.NewRowValues = {{QStringLiteral("OtherPct"), 0}, {QStringLiteral("YourPct"), 0}};
  d.PayerHeader.FontPoints = 10;
  d.PayerHeader.Telephone = fvform::TPayerTelephone::WhenClientFlag;
  d.PayerHeader.RefreshReturns = true;

  // Box 2a may not exceed box 1; the "not determined" mark of box 2b goes with a taxable amount
  // only for a traditional, SEP or SIMPLE IRA.
  TSaveCheck taxableAboveGross;
  taxableAboveGross.Control = QStringLiteral("edTaxable");
  taxableAboveGross.Field = QStringLiteral("Taxable");
  // Equal amounts pass: with 500.00 in box 1, a taxable 500.00 is accepted and 500.01 is refused.
  // The verify check `exceeds` makes the same comparison and has to change with this one.
  taxableAboveGross.Fails = [](const TSaveCheckContext& c) {
    return Amount(*c.Return, "Taxable") > Amount(*c.Return, "Gross");
  };
  taxableAboveGross.Message =
      QStringLiteral("The taxable amount cannot exceed the gross distribution");
  TSaveCheck notDetermined;
  notDetermined.Control = QStringLiteral("chTaxableAmount");
  notDetermined.Field = QStringLiteral("TaxableNotDetermined");
  // Fails when three things hold together: an amount of at least one cent in box 2a, the mark set,
  // and the IRA/SEP/SIMPLE mark clear. A taxable amount of 0.00 with the mark set passes, since no
  // amount was then specified.
  notDetermined.Fails = [](const TSaveCheckContext& c) {
    const fvdb::Dataset& t = *c.Return;
    return Amount(t, "Taxable") >= *fvdb::Currency::parse(QStringLiteral("0.01")) &&
           t.fieldByName(QStringLiteral("TaxableNotDetermined")).asBoolean() &&
           !t.fieldByName(QStringLiteral("IRASEP")).asBoolean();
  };
  notDetermined.Message = QStringLiteral(
      "The \"Taxable amount not determined\" indicator cannot be checked\r\nif the taxable "
      "amount of the gross distribution is specified, unless\r\nthe distribution is from a "
      "traditional IRA, SEP IRA, or SIMPLE IRA");
  // A blank distribution code is refused here on saving and looked for again by `noCode` when
  // returns are verified.
  d.SaveChecks = {
      fvform::RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
      fvform::RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
      fvform::RequiredEntry("coState", "State", QStringLiteral("State"), true),
      fvform::RequiredEntry("edDistCode", "DistCode", QStringLiteral("Distribution Code")),
      taxableAboveGross,
      notDetermined};

  // The two payer state numbers are calculated here rather than entered. The box 13 labels, the
  // state combos, the state items of the print layouts and the control report find them by these
  // exact names.
  d.CalcFields = {{"TaxpayerID", fvdb::FieldType::String, 11, {}},
                  {"ZipCode", fvdb::FieldType::String, 9, {}},
                  {"EDelivers", fvdb::FieldType::String, 150, {}},
                  {"PayerState1Number", fvdb::FieldType::String, 15, {}},
                  {"PayerState2Number", fvdb::FieldType::String, 15, {}}};
  // The description is shared, so the hook may be handed a dataset that is not the window's own.
  // It acts only when a window exists, its table is set and that table is the one being
  // calculated; without the last test another dataset's row could change the window's flag. On a
  // row with code "G" the flag becomes true, with "7" false.
  d.CalcHook = [](fvdb::Dataset& t) {
    if (fvR && fvR->txForm && fvR->txForm.get() == &t)
      fvR->PrintZeroTaxable =
          RPrintZeroTaxable(t.fieldByName(QStringLiteral("DistCode")).asString());
  };

  TVerifyCheck noCode;
  // Trimmed first, so a code made up of blanks counts as missing.
  noCode.Fails = [](const TVerifyContext& c) {
    return c.Return->fieldByName(QStringLiteral("DistCode")).asString().trimmed().isEmpty();
  };
  noCode.Line = QStringLiteral("Distribution code required");
  TVerifyCheck exceeds;
  // The same strict comparison as on saving: a taxable amount equal to the gross one raises no
  // line.
  exceeds.Fails = [](const TVerifyContext& c) {
    return Amount(*c.Return, "Taxable") > Amount(*c.Return, "Gross");
  };
  exceeds.Line = QStringLiteral("Taxable amount exceeds gross");
  d.ReturnChecksLast = {noCode, exceeds};

  d.OmittedMenuItems = {"Customize..."};
  d.LocateEditControl = QStringLiteral("edGross");
  TFileCommand instructions;
  instructions.Image = fvshell::miInstructions;
  instructions.Caption = QStringLiteral("Print Recipient Instructions...");
  // The new item is placed by the caption of the item it follows, so this text has to match that
  // caption exactly.
  instructions.After = QStringLiteral("Print Forms for Selected Record...");
  instructions.Shortcut = QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I);
  // The command receives the general window type. The cast gives null for a window of another
  // form, and the command then does nothing.
  instructions.Run = [](fvform::TFormWindow& w) {
    if (auto* r = qobject_cast<TfvR*>(&w)) r->muMainFilePrintInstructionsClick();
  };
  d.FileCommands = {instructions};

  // New-return defaults (amounts, counts, flags, B-notice dates), totals and 1096 figures, the
  // Account and CFSP verify lines, Order By and Locate: from the roles of the table's columns.
  fvform::DeriveDescriptionLists(d);
  // Totals and the negative-amount lines list box 10 last, after the states and localities.
  const QStringList amounts = {
      "Gross",     "Taxable",       "Capital",   "Federal",    "Employee",      "NetUnreal",
      "Other",     "TotalEmployee", "State1Tax", "State1Dist", "Local1Tax",     "Local1Dist",
      "State2Tax", "State2Dist",    "Local2Tax", "Local2Dist", "InRothRollover"};
  // This assignment and the two after it replace whole lists, so they must stay below
  // DeriveDescriptionLists. A new amount column has to be added to `amounts` by hand, or the
  // totals, the negative-amount check and the filter list would lack it. The two percentages are
  // not amounts and stay out.
  d.Totals.Columns = amounts;
  d.NotNegativeColumns = amounts;
  d.FilterColumns = amounts;  // the Filtering list in the same order
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5114;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace r_window_detail

// True when one of the listed characters occurs anywhere in the code, in either place and in
// either case: "G", "g4" and "4G" give true, "7", "J8" and a blank code give false. The item
// layouts, the template tokens and the window's flag take their answer from here, so a change
// reaches them together.
bool RPrintZeroTaxable(const QString& distCode) {
  const QString code = distCode.trimmed().toUpper();
  if (code.isEmpty()) return false;
  for (const QChar c : QStringLiteral("6GHNRW"))
    if (code.contains(c)) return true;
  return false;
}

// Builds the path without looking at the disk; the caller tests whether the file is there. The
// year is part of both the folder and the file name, and the message for a missing file names it
// once more.
QString RInstructionsPath() {
  return QDir(ProgramFolder).filePath(QStringLiteral("FORMS/2015/RI2015.PDF"));
}

// Built at the first call and kept for the life of the program, so windows and the form module can
// hold on to the reference.
const fvform::TFormDescription& RDescription() {
  static const fvform::TFormDescription description = r_window_detail::BuildDescription();
  return description;
}

// The base class receives the description first, so Box and Control can find the finished controls
// in this body. A name that is not found is skipped, which leaves out that extra behaviour instead
// of stopping the window.
TfvR::TfvR(QWidget* parent) : TFormWindow(RDescription(), parent) {
  // The pointer between the two check boxes of box 2b, empty until one of them has the focus.
  if (TTaxPanel* p = Box(QStringLiteral("pn2b"))) {
    // The panel is the label's parent and deletes it, so the window must not.
    lb2bDirection = new QLabel(p);
    lb2bDirection->setObjectName(QStringLiteral("lb2bDirection"));
    QFont f = lb2bDirection->font();
    f.setBold(true);
    f.setPixelSize(16);
    lb2bDirection->setFont(f);
    QPalette pal = lb2bDirection->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    lb2bDirection->setPalette(pal);
    // Goes after the check boxes already in the panel's layout.
    if (auto* l = p->layout()) l->addWidget(lb2bDirection);
  }
  // Sends the events of these three controls through eventFilter, which tells them apart by object
  // name.
  for (const char* n : {"chTaxableAmount", "chTotalDistribution", "edDistCode"})
    if (QWidget* w = Control(QString::fromLatin1(n))) w->installEventFilter(this);
  // A double-click on box 10 opens the IRS notice on amounts allocable to an IRR.
  if (TTaxPanel* p = Box(QStringLiteral("pnInRothRollover"))) p->installEventFilter(this);
}

// The address depends on the main window's service settings, so without a main window the
// double-click does nothing.
void TfvR::pn10DblClick() {
  if (!fvMain) return;
  // Qt keeps override cursors on a stack, so this call needs its matching restore, which comes
  // before the page is opened.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The notice's host is the IRS host of the service settings, reached over https.
  const QUrl url = WebAddress(TServiceRequests(*fvMain).Settings().IrsHost,
                              QStringLiteral("/pub/irs-drop/n-10-84.pdf"));
  QApplication::restoreOverrideCursor();
  // An address that could not be formed opens nothing. The encoded form keeps special characters
  // escaped in the text that is handed on.
  if (url.isValid()) fvMain->OpenWebPage(url.toString(QUrl::FullyEncoded));
}

// FormDestroy runs first, while the object is still a complete TfvR. The pointer is cleared only
// if it refers to this window, because a newer one may have taken its place. QPointer would clear
// itself too, but not until the QObject part is destroyed; clearing it here keeps the calculation
// hook away during the base destructors.
TfvR::~TfvR() {
  FormDestroy();
  if (fvR == this) fvR = nullptr;
}

// Hands over functions instead of finished parts, so registering builds neither the description
// nor the print layout; each is made when it is first asked for.
void TfvR::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi1099R;
  module.Description = &RDescription;
  module.Create = []() -> QWidget* {
    // The pointer is set after the constructor has returned. While the window is being built, the
    // calculation hook therefore does not see it and leaves its flag alone.
    fvR = new TfvR();
    return fvR.data();
  };
  module.Instance = []() -> QWidget* { return fvR.data(); };
  // The lambda names no return type, so it yields a copy of the layout although RPrintLayout
  // returns a reference.
  module.Print = [] { return RPrintLayout(); };  // print layouts (RPrint.cpp)
  module.Files = [] { return RFileTables(); };   // import, export and backup tables (RFiles.cpp)
  module.EFile = [] { return REFileMap(); };     // e-file map (REFile.cpp)
  fvform::RegisterFormModule(module);
}

// The file is looked for at each use, so one saved while the program runs is found without a
// restart. The opening is not in an else branch: for a missing file the method relies on
// ErrorAbort not returning.
void TfvR::muMainFilePrintInstructionsClick() {
  const QString path = RInstructionsPath();
  // The recipient instructions are an IRS document the installation cannot carry: the message
  // says where to get it and where to save it.
  if (!QFileInfo(path).isFile())
    Vexmo::ErrorAbort(
        QStringLiteral("1099-R instruction file\r\n\r\n") + QDir::toNativeSeparators(path) +
        QStringLiteral("\r\n\r\nnot found.\r\n\r\nThe instructions for the recipient are an IRS "
                       "document that is not installed with Formvale. Download Form 1099-R for "
                       "2015 from the IRS web site:\r\n%1\r\n\r\nSave its instructions for "
                       "the recipient as \"%2\" in the folder\r\n%3\r\n\r\nand choose the "
                       "menu item again")
            .arg(QStringLiteral("https://www.irs.gov/prior-year-forms-and-instructions"),
                 QFileInfo(path).fileName(),
                 QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
  OpenDocumentOrStop(path);
}

// Focus events are only observed and go on to the base class, while the two double-clicks are used
// up here and do not reach their controls.
bool TfvR::eventFilter(QObject* watched, QEvent* event) {
  const QString name = watched->objectName();
  if (lb2bDirection &&
      (name == QLatin1String("chTaxableAmount") || name == QLatin1String("chTotalDistribution"))) {
    // The arrow points left for the first check box and right for the second. When the focus moves
    // between them, Qt sends the FocusOut of the old one before the FocusIn of the new one, so the
    // text is cleared first and ends as the new arrow.
    if (event->type() == QEvent::FocusIn)
      lb2bDirection->setText(name == QLatin1String("chTaxableAmount") ? QStringLiteral("\u21D0")
                                                                      : QStringLiteral("\u21D2"));
    else if (event->type() == QEvent::FocusOut)
      lb2bDirection->setText(QString());
  }
  // Runs inside runGuarded because Qt does not support exceptions that pass out of an event
  // handler.
  if (event->type() == QEvent::MouseButtonDblClick && name == QLatin1String("pnInRothRollover")) {
    fvui::runGuarded([this] { pn10DblClick(); });
    return true;
  }
  // The event is used up even when there is no help to show, so the edit does not select a word on
  // the double-click.
  if (event->type() == QEvent::MouseButtonDblClick && name == QLatin1String("edDistCode")) {
    // The distribution codes' help topic.
    if (FVDM) FVDM->Main().ShowHelpContext(264);
    return true;
  }
  // Whatever was not used up above, focus events included, still gets the base window's own
  // filtering; returning false here would cut that off.
  return TFormWindow::eventFilter(watched, event);
}
