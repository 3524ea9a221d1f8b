// The Form W-2 window: its description, the W-2's own dataset rules and field handlers, FICA
// for one return or all, control numbers, the W-3 figures and the registration with the Forms
// menu.
#include "forms/w2/fmW2.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolButton>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Files.h"
#include "core/vexmo/KeyExists.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "forms/w2/StateLocal.h"
#include "forms/w2/W2EFile.h"
#include "forms/w2/W2Fica.h"
#include "forms/w2/W2Files.h"
#include "forms/w2/W2Import.h"
#include "forms/w2/W2Print.h"
#include "forms/w2/W2ReportImport.h"
#include "forms/w2/W2StateWage.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/ProgressThrottle.h"
#include "platform/ui/SilentAbort.h"
#include "printing/ScreenPrint.h"
#include "shell/Main.h"
#include "taxchild/FormModule.h"
#include "taxchild/ReturnIdentity.h"
#include "dialogs/ErrorLog.h"

using namespace fvform;
using fvdb::Currency;
using fvdb::DatasetState;

// Create in Register puts the newly made window here and Instance hands the same pointer back.
// QPointer turns null by itself when the widget goes; the destructor also clears it, but just when
// it still points to the window being destroyed, so the end of an earlier window cannot drop a
// later one.
QPointer<TfvW2> fvW2;

namespace {

// The 27 entries begin with a single blank, which lets the user pick no code. That blank is why
// co12Exit and W2BeforePost trim the stored code before they test it for empty. The list is built
// on the first call and shared by the four code combos.
const QStringList& W2Box12Codes() {
  static const QStringList codes = {" ", "A", "B", "C", "D",  "E",  "F",  "G",  "H",
                                    "J", "K", "L", "M", "N",  "P",  "Q",  "R",  "S",
                                    "T", "V", "W", "Y", "Z",  "AA", "BB", "DD", "EE"};
  return codes;
}

// Takes the control by value and returns the changed copy, so a call can stand inside the braces
// of a box's control list. A help number left out stays 0.
TBoxControl W2Hinted(TBoxControl c, const char* hint, int help = 0) {
  c.Hint = QString::fromLatin1(hint);
  c.HelpContext = help;
  return c;
}

// The check box itself gets an empty text, because the panel's caption already names it; the panel
// is highlighted while the box holds the focus. Applied and NSF are built this way, while the
// boxes in pnAddressFlags and pnBox13 carry their own texts.
TBoxDescription W2CheckBox(const char* name, const QString& caption, const char* control,
                           const char* field, int row, int column, const char* hint, int help) {
  TBoxControl c = Check(control, field, QString());
  c.Hint = QString::fromLatin1(hint);
  c.HelpContext = help;
  TBoxDescription b = Box(name, caption, {c}, row, column);
  b.HighlightOnFocus = true;
  return b;
}

// Both state lines come from one pattern, so their controls and fields differ just in the digit.
// The window's handlers rely on this: they take the line number from the last character of a name
// such as coState2 and build field names such as State2Wages from it. The boxes stand on rows 11
// and 12, in columns 0 to 7.
QVector<TBoxDescription> W2StateLines() {
  QVector<TBoxDescription> out;
  for (int line : {1, 2}) {
    const int row = 10 + line;
    const QString l = QString::number(line);
    auto nm = [&l](const char* stem) {
      return QString::fromLatin1(stem).replace(QLatin1Char('#'), l).toLatin1();
    };
    // The names are held in variables because the box builders below take plain character
    // pointers. Those pointers lead into these arrays, which must therefore live until the calls
    // of this pass are done.
    const QByteArray coState = nm("coState#"), state = nm("State#"), pnState = nm("pnState#");
    const QByteArray lbId = nm("dbState#ID"), idField = nm("PayerState#Number"),
                     pnId = nm("pnPayerState#");
    const QByteArray edSW = nm("edState#Wages"), fSW = nm("State#Wages"), pnSW = nm("pnState#Wages");
    const QByteArray edST = nm("edState#Tax"), fST = nm("State#Tax"), pnST = nm("pnState#Tax");
    const QByteArray edLW = nm("edLocal#Wages"), fLW = nm("Local#Wages"), pnLW = nm("pnLocal#Wages");
    const QByteArray edLT = nm("edLocal#Tax"), fLT = nm("Local#Tax"), pnLT = nm("pnLocal#Tax");
    const QByteArray edL = nm("edLocal#"), fL = nm("Local#"), pnL = nm("pnLocal#");
    const QByteArray coT = nm("coLocal#Type"), fT = nm("Local#Type"), pnT = nm("pnLocal#Type");
    // The type combo is made apart because its four choices and its help topic are set before it
    // goes into its box. W2AfterInsert starts both lines with "D", which must stay among these
    // choices.
    TBoxControl type = Ctl(coT.constData(), fT.constData(), TControlKind::ComboList, 1);
    type.Items = {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"),
                  QStringLiteral("F")};
    type.HelpContext = 288;
    out << Box(pnState.constData(), QStringLiteral("ST #") + l,
               {Ctl(coState.constData(), state.constData(), TControlKind::StateCombo)}, row, 0)
        << Box(pnId.constData(), QStringLiteral("Employer's State ID"),
               {Ctl(lbId.constData(), idField.constData(), TControlKind::PayerStateLabel)}, row, 1)
        << Money(pnSW.constData(), QStringLiteral("16 State wages, tips, etc."), edSW.constData(),
                 fSW.constData(), row, 2)
        << Money(pnST.constData(), QStringLiteral("17 State income tax"), edST.constData(),
                 fST.constData(), row, 3)
        << Money(pnLW.constData(), QStringLiteral("18 Local wages, tips, etc."), edLW.constData(),
                 fLW.constData(), row, 4)
        << Money(pnLT.constData(), QStringLiteral("19 Local income tax"), edLT.constData(),
                 fLT.constData(), row, 5)
        << Box(pnL.constData(), QStringLiteral("20 Locality"),
               {Ctl(edL.constData(), fL.constData(), TControlKind::UpperEdit, 7)}, row, 6)
        << Box(pnT.constData(), QStringLiteral("Type"), {type}, row, 7);
  }
  return out;
}

// The common window is steered by this data and these callbacks. The control and panel names are
// keys: the constructor, the event filter and the field handlers look them up as text and skip a
// rule when the lookup gives null, so a name changed here has to be changed there too. The field
// names must likewise match the table's columns.
TFormDescription BuildW2Description() {
  TFormDescription d;
  SetIdentity(d, FormIdentity(fiW2));
  d.RecipientNoun = QStringLiteral("employee");
  d.Title1 = QStringLiteral("Wage and Tax");
  d.Title2 = QStringLiteral("Statement");
  d.OMBNumber = QStringLiteral("OMB No. 1545-0008");
  d.DefaultTINType = QStringLiteral("SSN");
  d.FilersHint = QStringLiteral("Find all filers who issued a return to this employee");

  TBoxControl tin = Ctl("edTIN", "TIN", TControlKind::Digits, 9);
  // No choices are given here: the constructor fills this combo from the country table when a
  // window is made.
  TBoxControl country = Ctl("coCountryCode", "CountryCode", TControlKind::ComboList, 2);
  // Each of the four box 12 lines gets its own copy of this combo, with the shared code list and
  // the help topic that explains the codes.
  auto code = [](const char* name, const char* field) {
    TBoxControl c = Ctl(name, field, TControlKind::ComboList, 2);
    c.Items = W2Box12Codes();
    c.HelpContext = 282;
    return c;
  };
  // One panel carries two controls, the code and then its amount. Controls are lettered a to d
  // while fields are numbered 1 to 4, so co12c goes with B12Code3 and ed12c with B12Amt3; the
  // event filter does the same conversion when one of them is left.
  auto box12 = [&code](const char* pn, const char* caption, const char* co, const char* cf,
                       const char* ed, const char* af, int row, int column) {
    TBoxControl amount = Ctl(ed, af, TControlKind::Money);
    return Box(pn, QString::fromLatin1(caption), {code(co, cf), amount}, row, column);
  };
  TBoxDescription flags =
      Box("pnAddressFlags", QString(),
          {W2Hinted(Check("chReissue", "Reissue", QStringLiteral("Reissue")), "", 901),
           W2Hinted(Check("chForeign", "Foreign", QStringLiteral("Foreign")), "", 390),
           W2Hinted(Check("chCorrected", "Corrected", QStringLiteral("Corrected")), "", 2920)},
          2, 4, 3);
  // The panel is empty here because its button is no data control: the constructor adds the
  // Compute FICA button to its layout. Clicking the panel beside the button moves no focus.
  TBoxDescription fica = Box("pnFICA", QString(), {}, 13, 5, 2);
  fica.ClickFocuses = false;

  // The home and the foreign address have separate panels on rows 6 and 7, and chForeignClick
  // shows one set at a time. edCity and edForeignCity are both bound to the City field, so the
  // city stays when the Foreign mark changes, while state and postal code have fields of their own
  // for each kind.
  d.Boxes = {
      Box("pnTIN", QStringLiteral("a Employee's SSN"), {tin}, 0, 4),
      W2CheckBox("pnAppliedFor", QStringLiteral("Applied"), "chAppliedFor", "AppliedFor", 0, 5,
                 "Applied for social security card indicator|", 3120),
      Box("pnControl", QStringLiteral("d Control number"),
          {Ctl("edControl", "Control", TControlKind::UpperEdit, 10)}, 0, 6),
      Box("pnEmployeeID", QStringLiteral("Employee ID"),
          {W2Hinted(Ctl("edEmployeeID", "EmployeeId", TControlKind::UpperEdit, 9), "", 4070)}, 1,
          4),
      Box("pnEntity", QStringLiteral("Payment Entity"),
          {W2Hinted(Ctl("edEntity", "PaymentEntity", TControlKind::UpperEdit, 5), "", 3640)}, 1,
          5),
      W2CheckBox("pnNSF", QStringLiteral("NSF"), "chNSF", "NSF", 1, 6,
                 "Not Subject to FICA (NSF) Indicator:~If checked, wages are exempt from Social "
                 "Security and Medicare|",
                 3790),
      flags,
      Box("pnFirstName", QStringLiteral("e Employee's first name"),
          {Ctl("edFirstName", "FirstName", TControlKind::CapEdit, 15)}, 4, 0),
      Box("pnMiddle", QStringLiteral("MI"),
          {Ctl("edMiddle", "MiddleInitial", TControlKind::UpperEdit, 1)}, 4, 1),
      Box("pnLastName", QStringLiteral("Last name"),
          {Ctl("edLastName", "LastName", TControlKind::CapEdit, 20)}, 4, 2),
      Box("pnSuffix", QStringLiteral("Suffix"),
          {Ctl("edSuffix", "Suffix", TControlKind::CapEdit, 3)}, 4, 3),
      Box("pnStreet", QStringLiteral("f Employee's street address"),
          {W2Hinted(Ctl("edStreet", "Street", TControlKind::CapEdit, 37),
                    "Street address line 1 (Delivery)|"),
           W2Hinted(Ctl("edStreet2", "Street2", TControlKind::CapEdit, 37),
                    "Street address line 2 (Location)|")},
          5, 0, 4),
      Box("pnCity", QStringLiteral("City"), {Ctl("edCity", "City", TControlKind::CapEdit, 19)}, 6,
          0),
      Box("pnState", QStringLiteral("State"), {Ctl("coState", "State", TControlKind::StateCombo)},
          6, 1),
      Box("pnZip", QStringLiteral("Zip Code"), {ZipControl()}, 6, 2),
      Box("pnZipExt", QStringLiteral("Zip Ext."), {ZipExtControl()}, 6, 3),
      Box("pnDeliveryPoint", QStringLiteral("DP"),
          {W2Hinted(Ctl("edDP", "DeliveryPoint", TControlKind::Digits, 2), "", 893)}, 6, 4),
      Box("pnForeignCity", QStringLiteral("City"),
          {Ctl("edForeignCity", "City", TControlKind::CapEdit, 19)}, 7, 0),
      Box("pnForeignState", QStringLiteral("State/Province"),
          {Ctl("edForeignState", "ForeignState", TControlKind::CapEdit, 18)}, 7, 1),
      Box("pnForeignPostal", QStringLiteral("Postal Code"),
          {Ctl("edForeignPostal", "ForeignPostalCode", TControlKind::UpperEdit, 10)}, 7, 2),
      Box("pnCountryCode", QStringLiteral("CC"), {country}, 7, 3),
      Money("pnWages", QStringLiteral("1 Wages, tips, other comp"), "edWages", "Wages", 3, 5),
      Money("pnFederal", QStringLiteral("2 Federal income tax withheld"), "edFederal", "Federal",
            3, 6),
      Money("pnSSWages", QStringLiteral("3 Social security wages"), "edSSWages", "SSWages", 4, 5),
      Money("pnSSTax", QStringLiteral("4 Social security tax withheld"), "edSSTax", "SSTax", 4, 6),
      Money("pnMDWages", QStringLiteral("5 Medicare wages and tips"), "edMDWages", "MDWages", 5,
            5),
      Money("pnMDTax", QStringLiteral("6 Medicare tax withheld"), "edMDTax", "MDTax", 5, 6),
      Money("pnSSTips", QStringLiteral("7 Social security tips"), "edSSTips", "SSTips", 6, 5),
      Money("pnAllTips", QStringLiteral("8 Allocated tips"), "edAllTips", "AllTips", 6, 6),
      Box("pnBox9", QStringLiteral("9 "), {}, 7, 5),
      Money("pnDepCare", QStringLiteral("10 Dependent care benefits"), "edDepCare", "DepCare", 7,
            6),
      Money("pnNonqual", QStringLiteral("11 Nonqualified (Sec 457)"), "edNonqual", "Nonqual", 8, 5),
      Money("pnNonqualNot457", QStringLiteral("11 Nonqualified (Not Sec 457)"), "edNonqualNot457",
            "NonqualNot457", 8, 6),
      box12("pn12a", "12a - Depress F1 for codes", "co12a", "B12Code1", "ed12a", "B12Amt1", 9, 5),
      box12("pn12b", "12b - Depress F1 for codes", "co12b", "B12Code2", "ed12b", "B12Amt2", 9, 6),
      box12("pn12c", "12c - Depress F1 for codes", "co12c", "B12Code3", "ed12c", "B12Amt3", 10, 5),
      box12("pn12d", "12d - Depress F1 for codes", "co12d", "B12Code4", "ed12d", "B12Amt4", 10, 6),
      Box("pnBox13", QStringLiteral("13"),
          {W2Hinted(Check("chSTA", "StatutoryEmployee", QStringLiteral("(STA)")),
                    "Statutory employee|", 286),
           W2Hinted(Check("chRET", "RetirementPlan", QStringLiteral("(RET)")), "Retirement plan|",
                    286),
           W2Hinted(Check("ch3rd", "ThirdPartySickPay", QStringLiteral("(3rd-Party)")),
                    "Third-party sick pay|", 286)},
          8, 0, 2),
      Box("pnBox14", QStringLiteral("14 Other"),
          {W2Hinted(Ctl("edB14Line1", "B14Line1", TControlKind::UpperEdit, 15), "", 284),
           W2Hinted(Ctl("edB14Line2", "B14Line2", TControlKind::UpperEdit, 15), "", 284),
           W2Hinted(Ctl("edB14Line3", "B14Line3", TControlKind::UpperEdit, 15), "", 284)},
          8, 2, 2),
  };
  d.Boxes += W2StateLines();
  d.Boxes << fica;
  for (TBoxDescription& b : d.Boxes) {
    if (b.Name == QLatin1String("pnBox13")) b.HighlightOnFocus = true;
    // The two kinds of box 11 share one place; a button beside each switches to the other.
    if (b.Name == QLatin1String("pnNonqual") || b.Name == QLatin1String("pnNonqualNot457")) {
      // They were declared on row 8 in columns 5 and 6. With the same column and a span of two
      // they lie on top of each other, so one of them has to be hidden at any time; the
      // constructor and ShowNonqualBox see to that.
      b.Column = 5;
      b.ColumnSpan = 2;
    }
  }

  using FT = fvdb::FieldType;
  // These columns are not stored: W2CalcFields fills them. It passes over a name that is not
  // declared here as calculated, so a new figure needs both an entry here and its assignment
  // there. The sizes bound the text, for instance 40 characters for the full name and for the
  // foreign address line.
  d.CalcFields = {{"TaxpayerID", FT::String, 11, {}},
                  {"EmployeeFullName", FT::String, 40, {}},
                  {"NQPlans", FT::Currency, 0, {}},
                  {"ForeignStatePostalCC", FT::String, 40, {}},
                  {"ForeignCountry", FT::String, 35, {}},
                  {"PayerState1Number", FT::String, 30, {}},
                  {"PayerState2Number", FT::String, 30, {}},
                  {"State1Taxable", FT::Boolean, 0, {}},
                  {"State2Taxable", FT::Boolean, 0, {}},
                  {"State1ToPrint", FT::String, 2, {}},
                  {"State2ToPrint", FT::String, 2, {}},
                  {"EDelivers", FT::String, 150, {}},
                  {"KIOSK", FT::String, 50, {}},
                  {"EmployeeYearFileName", FT::String, 32, {}}};

  // W2AfterInsert sets each of these to 0.00 in a new return. The totals below sum the same 23
  // columns, so a new money column normally belongs in both lists.
  d.ZeroAmounts = {"Wages",       "Federal",     "SSWages",   "SSTax",         "MDWages",
                   "MDTax",       "SSTips",      "AllTips",   "DepCare",       "Nonqual",
                   "NonqualNot457", "B12Amt1",   "B12Amt2",   "B12Amt3",       "B12Amt4",
                   "State1Wages", "State1Tax",   "Local1Wages", "Local1Tax",   "State2Wages",
                   "State2Tax",   "Local2Wages", "Local2Tax"};
  // Some indicators are left out on purpose of the method that uses the list: W2AfterInsert sets
  // Summary and Mag to true, takes ThirdPartySickPay from the client's defaults, and may carry
  // Foreign over from the previous return. Naming Foreign here would wipe the carried value, since
  // the list is applied after it.
  d.FalseFlags = {"Void", "AppliedFor", "Reissue", "Corrected", "Printed", "NSF",
                  "StatutoryEmployee", "RetirementPlan"};
  d.Totals.Columns = {"Wages",   "Federal", "SSWages", "SSTax",         "MDWages",
                      "MDTax",   "SSTips",  "AllTips", "DepCare",       "Nonqual",
                      "NonqualNot457", "B12Amt1", "B12Amt2", "B12Amt3", "B12Amt4",
                      "State1Wages", "State1Tax", "Local1Wages", "Local1Tax", "State2Wages",
                      "State2Tax", "Local2Wages", "Local2Tax"};
  // The totals row: state 1 blank, box 14 the sums of its lines; the W-3 figures of the run
  // are kept by the window for the W-3.
  d.Totals.RecordValues = {{QStringLiteral("State1"), QString()}};
  d.Totals.MessageBox = QStringLiteral("pnControl");
  // The figures come from a pass of their own over the table and not from the sums of the totals
  // run. The cast holds because TfvW2 is the window that is built from this description.
  d.Totals.AfterSums = [](TFormWindow& w, bool summaryOnly) {
    auto& w2 = static_cast<TfvW2&>(w);
    w2.W3 = w2.W3Totals(summaryOnly);
  };
  // Reads the figures that AfterSums left in W3, so it depends on that callback having run first.
  // Each sum is written with two decimals and cut to 15 characters, the width of a box 14 line: a
  // sum of 401500 shows as "401500.00".
  d.Totals.FillRow = [](TFormWindow& w, fvdb::Dataset& row) {
    const TW3Totals& w3 = static_cast<TfvW2&>(w).W3;
    for (int i = 0; i < 3; ++i)
      row.fieldByName(QStringLiteral("B14Line%1").arg(i + 1))
          .setAsString(w3.Box14Lines[i].toFixed(2).left(15));
  };
  d.Totals.TaxWithheldColumn = QStringLiteral("Federal");
  d.Totals.TotalAmountColumns = {QStringLiteral("Wages")};
  d.OrderBy = {{QStringLiteral("Control Number"), QStringLiteral("IX_CONTROL")},
               {QStringLiteral("Employee Name"), QStringLiteral("IX_NAME")},
               {QStringLiteral("Natural Order"), QStringLiteral("IX_DEFAULT")},
               {QStringLiteral("State"), QStringLiteral("IX_STATE")},
               {QStringLiteral("Taxpayer ID (SSN)"), QStringLiteral("IX_TIN")},
               {QStringLiteral("Zip Code"), QStringLiteral("IX_ZIP")}};
  d.LocateColumns = {{"Control", QStringLiteral("Control No."), 10, false},
                     {"LastName", QStringLiteral("Last Name"), 20, false},
                     {"FirstName", QStringLiteral("First Name"), 15, false},
                     {"MiddleInitial", QStringLiteral("MI"), 2, false},
                     {"TIN", QStringLiteral("SSN"), 9, false},
                     {"State", QStringLiteral("ST"), 2, false},
                     {"Zip", QStringLiteral("Zip"), 5, false},
                     {"Counter", QStringLiteral("ID #"), 6, false},
                     {"Void", QStringLiteral("Void"), 4, true},
                     {"Mag", QStringLiteral("Efile"), 4, true},
                     {"Summary", QStringLiteral("W3"), 4, true},
                     {"Printed", QStringLiteral("Printed"), 4, true}};
  d.LocateEditControl = QStringLiteral("edWages");
  d.OmittedMenuItems = {QStringLiteral("Verify..."),
                        QStringLiteral("Customize..."),
                        QStringLiteral("CFSP Exception Report"),
                        QStringLiteral("TIN Matching Error Register"),
                        QStringLiteral("IRSTAX File..."),
                        QStringLiteral("Assign Account Numbers..."),
                        QStringLiteral("Clear Corrected Indicators..."),
                        QStringLiteral("Set Corrected (G) Indicators..."),
                        QStringLiteral("Set Corrected (C) Indicators..."),
                        QStringLiteral("Locate the return to be corrected...")};
  // Each pair gives a common menu caption and the wording that takes its place in this window; the
  // commands behind them stay the same.
  d.MenuCaptions = {{QStringLiteral("Another Client's Returns..."),
                     QStringLiteral("Another Client's W-2s...")},
                    {QStringLiteral("Clear 1096 Indicators..."),
                     QStringLiteral("Clear W-3 Indicators...")},
                    {QStringLiteral("Set 1096 Indicators..."),
                     QStringLiteral("Set W-3 Indicators...")}};
  d.PayerHeader.Telephone = TPayerTelephone::None;
  // A browsing table is read again and a return being edited has its state ids worked out
  // again for the client as it now is.
  d.PayerHeader.RefreshReturns = true;
  d.EmployeeLookup = true;
  // The print-and-mail file carries the SSNs whole: no truncation is offered.
  d.PrintAndMailAsksTruncation = false;
  d.NameColumns = {QStringLiteral("EmployeeFullName")};
  d.SimpleEFileHelp = 3810;
  // No W-9 requests for these returns: no W-9 status button.
  d.W9Button = false;
  // The topics of the indicator row: VOID, Efile, W-3 and Printed.
  SetHelpContexts(d, {{QStringLiteral("chVoid"), 189},
                      {QStringLiteral("chMag"), 618},
                      {QStringLiteral("chSummary"), 621},
                      {QStringLiteral("chPrinted"), 191}});

  // F6 and the button on the window lead to the same method. That method asks FicaAllowed again,
  // so the rule holds whichever way it is started.
  TFileCommand ficaOne;
  ficaOne.Caption = QStringLiteral("Compute FICA");
  ficaOne.After = QStringLiteral("Totals");
  ficaOne.Shortcut = QKeySequence(Qt::Key_F6);
  ficaOne.Run = [](TFormWindow& w) { static_cast<TfvW2&>(w).bUpdateFICAClick(); };
  ficaOne.Enabled = [](const TFormWindow&) { return TfvW2::FicaAllowed(); };
  TFileCommand wageReport;
  wageReport.Caption = QStringLiteral("State && Local Wage Report");
  wageReport.After = QStringLiteral("Missing TIN Register");
  wageReport.Shortcut = QKeySequence(Qt::CTRL | Qt::Key_S);
  wageReport.Run = [](TFormWindow& w) { W2StateWageReport(static_cast<TfvW2&>(w)); };
  wageReport.Enabled = [](const TFormWindow& w) { return w.txForm->active(); };
  d.FileCommands = {ficaOne, wageReport};
  d.TextImport = [](TFormWindow& w) { W2ImportTextFile(static_cast<TfvW2&>(w)); };
  d.EFileRun = [](TFormWindow& w) { W2EFileRun(static_cast<TfvW2&>(w)); };
  d.PdfCustomerNamingField = QStringLiteral("EmployeeYearFileName");
  TFileCommand w2report;
  w2report.Caption = QStringLiteral("W2REPORT (EFW2) File...");
  w2report.Shortcut = QKeySequence(Qt::CTRL | Qt::Key_W);
  w2report.Run = [](TFormWindow& w) { W2ReportImportFile(static_cast<TfvW2&>(w)); };
  d.ImportCommands = {w2report};

  // The bulk commands walk the table and edit row after row, so they must not start while the user
  // has an edit open, while another run is going, or on a table that is locked or empty. The
  // lambda is captured by value below because the commands outlive this function.
  auto toolsReady = [](const TFormWindow& w) {
    return w.txForm->active() && w.txForm->state() == DatasetState::Browse && !w.Busy() &&
           w.txForm->canModify() && w.txForm->recordCount() > 0;
  };
  TFileCommand control;
  control.Caption = QStringLiteral("Assign Control Numbers...");
  control.Run = [](TFormWindow& w) { static_cast<TfvW2&>(w).muMainToolsAssignControlNumbersClick(); };
  // Besides the common conditions the client must have control numbers switched on. A client that
  // is not found gives a null value, which counts as false and leaves the command disabled.
  control.Enabled = [toolsReady](const TFormWindow& w) {
    const QVariant set = FVDM->Client.lookup(QStringLiteral("Id"), {ActiveClientId},
                                             QStringLiteral("W2SetControl"));
    return toolsReady(w) && set.toBool();
  };
  TFileCommand ficaAll;
  ficaAll.Caption = QStringLiteral("Compute FICA for All Employees...");
  ficaAll.Run = [](TFormWindow& w) { static_cast<TfvW2&>(w).muMainToolsComputeFICAClick(); };
  ficaAll.Enabled = [toolsReady](const TFormWindow& w) {
    return toolsReady(w) && TfvW2::FicaAllowed();
  };
  d.ToolsCommands = {control, ficaAll};
  // Every Tools item, Print Window and Address Verification too, wants a browsing, modifiable
  // table with returns and no run going; a client marked for corrected returns changes none.
  d.ToolsLookupsAlwaysEnabled = false;
  d.CorrectionsLimitTools = false;
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5127;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace

// Built once, on the first call, and kept for the life of the program. The windows and the
// registration can therefore hold references to it without owning it.
const TFormDescription& W2Description() {
  static const TFormDescription description = BuildW2Description();
  return description;
}

// --- pure helpers ----------------------------------------------------------------------------

QString W2KindOfPayerText(const QString& employerType) {
  // The code is trimmed and compared in capitals, so " r " gives "( 941 )". An unknown or blank
  // code gives an empty text. RefreshPayerHeader sets the result behind the employer's federal id.
  static const QHash<QString, QString> kinds = {
      {QStringLiteral("R"), QStringLiteral("( 941 )")}, {QStringLiteral("A"), QStringLiteral("( 943 )")},
      {QStringLiteral("F"), QStringLiteral("( 944 )")}, {QStringLiteral("H"), QStringLiteral("(Sch H)")},
      {QStringLiteral("M"), QStringLiteral("(Milit)")}, {QStringLiteral("Q"), QStringLiteral("( MQGE )")},
      {QStringLiteral("X"), QStringLiteral("( CT-1 )")}};
  return kinds.value(employerType.trimmed().toUpper());
}

// The result has ten characters for a named employee: "Smith" with 42 gives "S000000042". With a
// blank last name just the nine digits are left. The remainder keeps the number within nine
// digits, so 1000000042 would give the same digits as 42. Nothing here makes the number unique;
// the caller has to compare it with those in use.
QString W2ControlNumber(const QString& lastName, quint32 number) {
  const QString last = lastName.trimmed();
  return (last.isEmpty() ? QString() : last.left(1).toUpper()) +
         QStringLiteral("%1").arg(number % 1000000000u, 9, 10, QLatin1Char('0'));
}

std::optional<Currency> W2Box14Amount(const QString& line) {
  // Every digit and point of the line make the number ("401K 500.00" is 401500.00); a line
  // with no digit, or with two points, gives none.
  const QString text = Vexmo::NormalizeAmountText(line);
  // A line reading plain 0 is also taken as having no amount. The caller sums the amounts, so
  // leaving it out changes no total.
  if (text == QLatin1String("0")) return std::nullopt;
  return Currency::parse(text);
}

// --- the window ------------------------------------------------------------------------------

namespace {

// Inserting counts as editing. The handlers that write to fields ask this first, so that merely
// walking through the boxes of a browsed return does not change it.
bool W2Editing(const fvdb::Dataset& t) {
  return t.state() == DatasetState::Edit || t.state() == DatasetState::Insert;
}

// Returns the text as stored, blanks included. Callers that compare it or test it for empty trim
// it themselves.
QString W2Text(const fvdb::Dataset& t, const char* f) {
  return t.fieldByName(QString::fromLatin1(f)).asString();
}

}  // namespace

// The base class builds the boxes and controls from the description first, so all that follows can
// look them up by name. After that come captions and extra widgets, then the dataset handlers,
// then the event filters. The header refresh stands near the end because it also enables or
// disables the FICA button made on the way.
TfvW2::TfvW2(QWidget* parent) : TFormWindow(W2Description(), parent) {
  // The employer's boxes b and c, the W-3 indicator, and no correction boxes.
  if (TTaxPanel* p = Box(QStringLiteral("pnPayer")))
    p->setCaption(QStringLiteral("c Employer's name, address, and ZIP code"));
  if (TTaxPanel* p = Box(QStringLiteral("pnPayerTIN"))) {
    p->setCaption(QStringLiteral("b Employer identification number"));
    p->installEventFilter(this);  // its hint follows the employer's id label
  }
  if (TTaxPanel* p = Box(QStringLiteral("pnTIN")))
    p->setToolTip(QStringLiteral(
        "Control numbers can be automatically assigned using the selection~\"Assign Control "
        "Numbers\" on the Tools menu"));
  if (TTaxPanel* p = Box(QStringLiteral("pnZip")))
    p->setToolTip(QStringLiteral("Double-click for Zip Code lookup"));
  for (const char* n : {"chCorrectedG", "chCorrectedC"})
    if (QWidget* w = Control(QString::fromLatin1(n))) w->hide();
  if (auto* b = qobject_cast<QAbstractButton*>(Control(QStringLiteral("chSummary"))))
    b->setText(QStringLiteral("&W-3"));
  if (lbCorrectionStatus) lbCorrectionStatus->hide();
  if (lbFormType) lbFormType->setText(QStringLiteral("Form W-2"));
  if (WarningLog)
    WarningLog->setWindowTitle(QStringLiteral("W-2 - ") + ActiveClientId +
                               QStringLiteral(" Warning Log"));

  // The country codes of the foreign address.
  if (auto* cc = qobject_cast<QComboBox*>(Control(QStringLiteral("coCountryCode")))) {
    // The blank entry comes first so that an address can be left without a country code.
    QStringList codes{QString()};
    fvdb::Table& country = FVDM->Country;
    // An error while reading the countries does not stop the window from opening: the combo then
    // has just what was gathered so far, at the least the blank entry.
    try {
      if (!country.active()) country.open();
      for (const fvdb::Row& row : FVDM->ZADOVeroDoreBase.select(
               QStringLiteral("SELECT Code FROM {Country} ORDER BY Code")))
        if (!row.value(0).toString().trimmed().isEmpty()) codes << row.value(0).toString();
    } catch (const std::exception&) {
    }
    cc->addItems(codes);
    cc->setMaxVisibleItems(15);
  }
  // The list has 27 entries, so the last four are reached by scrolling.
  for (const char* n : {"co12a", "co12b", "co12c", "co12d"})
    if (auto* c = qobject_cast<QComboBox*>(Control(QString::fromLatin1(n))))
      c->setMaxVisibleItems(23);
  // Box 14's lines A to C, each led by its label ("&A)": Alt+A or a click on it reaches it).
  if (TTaxPanel* p = Box(QStringLiteral("pnBox14")))
    if (auto* row = qobject_cast<QBoxLayout*>(p->layout()))
      for (int n = 1; n <= 3; ++n) {
        // The position is looked up afresh on each pass because each inserted label pushes the
        // later edits along. With the edits at 0, 1 and 2, putting the first label in front moves
        // the second edit to 2, and its label has to go in there.
        QWidget* edit = Control(QStringLiteral("edB14Line%1").arg(n));
        const int at = edit ? row->indexOf(edit) : -1;
        if (at < 0) continue;
        auto* label = new QLabel(QStringLiteral("&%1)").arg(QLatin1Char(char('A' + n - 1))), p);
        label->setObjectName(QStringLiteral("lbB14Line%1").arg(n));
        label->setBuddy(edit);
        // The buddy link serves the Alt key alone. Clicks are handled in eventFilter, which knows
        // these labels by the beginning of their object name and uses the buddy to find the edit.
        label->installEventFilter(this);
        row->insertWidget(at, label);
      }

  // The FICA button.
  if (TTaxPanel* p = Box(QStringLiteral("pnFICA"))) {
    // The button is a child of the panel, which owns it. RefreshPayerHeader enables it according
    // to the client's settings, and the click runs through the guard like the other commands of
    // the window.
    bUpdateFICA = new QPushButton(QStringLiteral("(F6) Compute FICA"), p);
    bUpdateFICA->setObjectName(QStringLiteral("bUpdateFICA"));
    bUpdateFICA->setToolTip(
        QStringLiteral("Computes FICA wages and withholding~(The F6 key can be used alternatively)"));
    bUpdateFICA->setProperty("HelpContext", 292);
    bUpdateFICA->setProperty(kLeftOutOfWindowPrints, true);  // no part of a window print
    if (p->layout()) p->layout()->addWidget(bUpdateFICA);
    connect(bUpdateFICA, &QPushButton::clicked, this, fvui::guarded([this] { bUpdateFICAClick(); }));
  }

  // Box 11: "Sec 457" in front; each panel's button brings the other one forward.
  auto switchButton = [this](const char* panel, const char* name, const char* hint,
                             void (TfvW2::*click)()) -> QToolButton* {
    // When the panel is missing no button is made and the member stays null.
    TTaxPanel* p = Box(QString::fromLatin1(panel));
    if (!p) return nullptr;
    auto* b = new QToolButton(p);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QString::fromLatin1(hint));
    // The button takes no focus when clicked. ShowNonqualBox decides where the cursor goes, namely
    // into the amount of the box brought forward.
    b->setFocusPolicy(Qt::NoFocus);
    if (p->layout()) p->layout()->addWidget(b);
    // The member pointer is captured by value, because the parameter is gone by the time the
    // button is clicked.
    connect(b, &QToolButton::clicked, this, fvui::guarded([this, click] { (this->*click)(); }));
    return b;
  };
  sbNonqual = switchButton("pnNonqual", "sbNonqual",
                           "Click here for distributions which are NOT Section 457",
                           &TfvW2::sbNonqualClick);
  sbNonqualNot457 = switchButton("pnNonqualNot457", "sbNonqualNot457",
                                 "Click here for Section 457 distributions",
                                 &TfvW2::sbNonqualNot457Click);
  // The hidden amount is taken out of the Tab order as well as out of sight. ShowNonqualBox
  // exchanges both settings between the two boxes when one of the buttons is used.
  if (QWidget* e = Control(QStringLiteral("edNonqualNot457"))) e->setFocusPolicy(Qt::ClickFocus);
  if (TTaxPanel* p = Box(QStringLiteral("pnNonqualNot457"))) p->hide();

  // The W-2's own dataset rules take the place of the common ones.
  fvdb::Table& t = *txForm;
  // Each assignment replaces the handler that the table had. What is still wanted of the common
  // behaviour has to be called from here, as the two handlers further down do with txFormAfterOpen
  // and DataSourceStateChange.
  t.afterInsert = [this](fvdb::Dataset&) { W2AfterInsert(); };
  t.beforePost = [this](fvdb::Dataset&) { W2BeforePost(); };
  t.afterPost = [this](fvdb::Dataset&) { W2AfterPost(); };
  t.onCalcFields = [this](fvdb::Dataset&) { W2CalcFields(); };
  // Hangs the wages rule on the field itself, so it also fires when a value is set by code and not
  // just by typing; edWagesChange therefore tests the run flags before it acts. A table without
  // the field is passed over.
  auto hookFields = [this] {
    if (fvdb::Field* f = txForm->findField(QStringLiteral("Wages")))
      f->onChange = [this](fvdb::Field&) { edWagesChange(); };
  };
  // The field hook is set again after each opening, so it is in place for the fields of the newly
  // opened table. The call below covers a table that is already open.
  t.afterOpen = [this, hookFields](fvdb::Dataset&) {
    txFormAfterOpen();
    hookFields();
  };
  hookFields();
  DataSource->onStateChange = [this](fvui::DataSource&) {
    DataSourceStateChange();
    // The yellow marking of copied state wages lasts as long as the edit. Once the return is
    // posted or cancelled both panels go back to their normal look, whichever of them was marked.
    // The flag saves resetting the styles at each change of state.
    if (!W2Editing(*txForm) && yellowWages_) {
      yellowWages_ = false;
      for (const char* n : {"pnState1Wages", "pnState2Wages"})
        if (TTaxPanel* p = Box(QString::fromLatin1(n))) p->setStyleSheet(QString());
    }
  };
  // Repeating the city, state and zip needs an earlier address even before anything has been
  // posted in this window. It is taken from the last return in the default order, and the bookmark
  // then brings the cursor back to where it stood. An empty table leaves nothing to carry.
  if (t.active() && t.recordCount() > 0) {
    const fvdb::Bookmark mark = t.bookmark();
    t.setIndexName(QStringLiteral("IX_DEFAULT"));
    t.last();
    W2LoadRecipientAddress();
    t.returnTo(mark);
  }

  // Controls whose leaving has a rule.
  for (const char* n : {"coState", "coState1", "coState2", "co12a", "co12b", "co12c", "co12d",
                        "ed12a", "ed12b", "ed12c", "ed12d", "edLocal1", "edLocal2",
                        "coLocal1Type", "coLocal2Type"})
    if (QWidget* w = Control(QString::fromLatin1(n))) w->installEventFilter(this);
  // The state boxes of the two lines hint the employer's state ID as the mouse moves over them,
  // the foreign-address controls the foreign address.
  for (const char* n : {"coState1", "coState2", "edForeignCity", "edForeignState",
                        "edForeignPostal", "coCountryCode"})
    if (QWidget* w = Control(QString::fromLatin1(n))) {
      // Without tracking, Qt reports mouse moves just while a button is held down, and the hints
      // that follow the mouse would not be refreshed.
      w->setMouseTracking(true);
      w->installEventFilter(this);
    }
  // Names and cities scroll back to their start when left.
  for (const char* n : {"edCity", "edForeignCity", "edForeignState", "edFirstName", "edLastName",
                        "edSuffix"})
    if (QWidget* w = Control(QString::fromLatin1(n))) w->installEventFilter(this);
  // Box 13's check boxes: their focus underlines their text, a click on the text only focuses.
  for (const char* n : {"chSTA", "chRET", "ch3rd"})
    if (QWidget* w = Control(QString::fromLatin1(n))) w->installEventFilter(this);
  // A click on RET: the retirement-plan reminder has done its work.
  if (auto* ret = qobject_cast<QAbstractButton*>(Control(QStringLiteral("chRET"))))
    connect(ret, &QAbstractButton::clicked, this, [] {
      if (fvMain) fvMain->ShowNotification(QString(), QString());
    });
  // Both bring the fresh window in line with the client and the current return: the header texts
  // and the FICA button first, then the address panels that fit the Foreign mark.
  RefreshPayerHeader();
  chForeignClick();
}

TfvW2::~TfvW2() {
  // The state and local dialog may be there without this window, so its filter is lifted first,
  // while the window and its table still exist. The general clean-up of the form follows.
  if (fmStateLocalDialog) fmStateLocalDialog->ClearFilter();
  FormDestroy();
  if (fvW2 == this) fvW2 = nullptr;
}

// Each call looks the value up again for the active client, so a change in the client's record
// shows at the next use. A client that is not found gives an empty text. The table is opened when
// needed, which lets FicaAllowed and the menu ask at any time.
QString TfvW2::ClientValue(const char* column) {
  fvdb::Table& client = FVDM->Client;
  if (!client.active()) client.open();
  return client.lookup(QStringLiteral("Id"), {ActiveClientId}, QString::fromLatin1(column))
      .toString();
}

// Same lookup as ClientValue; a missing client or an empty column reads as false.
bool TfvW2::ClientBool(const char* column) {
  fvdb::Table& client = FVDM->Client;
  if (!client.active()) client.open();
  return client.lookup(QStringLiteral("Id"), {ActiveClientId}, QString::fromLatin1(column))
      .toBool();
}

// The common refresh runs first and this method then writes over the parts that differ for a W-2.
// It runs from the constructor and again whenever the header is refreshed, so the hidden
// correction boxes are hidden once more here. The result is the one the common refresh gave.
bool TfvW2::RefreshPayerHeader() {
  const bool found = TFormWindow::RefreshPayerHeader();
  const bool suppress = fvMain && fvMain->Settings().SuppressDashes;
  const QString kind = W2KindOfPayerText(ClientValue("W2TypeOfEmployer"));
  // The shown text is the formatted id, a space and the kind of payer, for example an id followed
  // by "( 941 )". The placeholder rules get the client's third-party sick pay mark; the
  // applied-for mark is passed as false, because it belongs to employees.
  lbPayerFederalId->setText(Vexmo::FormatTINOrPlaceholder(
                                ClientValue("TINType"), ClientValue("TIN"),
                                ClientBool("W3ThirdPartySickPayPayer"), false, suppress) +
                            QLatin1Char(' ') + kind);
  const QString year = ClientValue("TaxYear").trimmed();
  // A client without a tax year is shown with 2015.
  if (lbTaxYear)
    lbTaxYear->setText((year.isEmpty() ? QStringLiteral("2015") : year) +
                       QStringLiteral(" - Form W-2"));
  for (const char* n : {"chCorrectedG", "chCorrectedC"})
    if (QWidget* w = Control(QString::fromLatin1(n))) w->hide();
  if (lbCorrectionStatus) lbCorrectionStatus->hide();
  if (bUpdateFICA) bUpdateFICA->setEnabled(FicaAllowed());
  // The hint depends on the label's text, so it is worked out after the label has been set.
  ShowPayerTinHint();
  return found;
}

// Two conditions must hold: the client has FICA computing switched on, and its kind of employer is
// neither X nor Q. The code is trimmed and put in capitals, so "q " is refused too. The button,
// the F6 command and the command for all employees ask here, so the rule has one place.
bool TfvW2::FicaAllowed() {
  const QString type = ClientValue("W2TypeOfEmployer").trimmed().toUpper();
  return ClientBool("W2ComputeFICA") && type != QLatin1String("X") && type != QLatin1String("Q");
}

void TfvW2::chForeignClick() {
  // With no open table the home address is shown.
  const bool foreign =
      txForm && txForm->active() && txForm->fieldByName(QStringLiteral("Foreign")).asBoolean();
  for (const char* n : {"pnCity", "pnState", "pnZip", "pnZipExt", "pnDeliveryPoint"})
    if (TTaxPanel* p = Box(QString::fromLatin1(n))) p->setVisible(!foreign);
  for (const char* n : {"pnForeignCity", "pnForeignState", "pnForeignPostal", "pnCountryCode"})
    if (TTaxPanel* p = Box(QString::fromLatin1(n))) p->setVisible(foreign);
  // Hidden boxes are also taken out of the Tab order: the group in use can be reached with Tab and
  // by clicking, the other by clicking alone.
  for (const char* n : {"edCity", "coState", "edZip", "edZipExt", "edDP"})
    if (QWidget* w = Control(QString::fromLatin1(n)))
      w->setFocusPolicy(foreign ? Qt::ClickFocus : Qt::StrongFocus);
  for (const char* n : {"edForeignCity", "edForeignState", "edForeignPostal", "coCountryCode"})
    if (QWidget* w = Control(QString::fromLatin1(n)))
      w->setFocusPolicy(foreign ? Qt::StrongFocus : Qt::ClickFocus);
}

// --- dataset rules ---------------------------------------------------------------------------

void TfvW2::W2LoadRecipientAddress() {
  // Remembers the current return's address for the next new one. The fields of the other kind of
  // address are emptied, so a foreign return does not pass on an old zip code and a home return
  // passes on no country. W2AfterInsert uses the values when repeating is switched on; the
  // constructor and W2AfterPost fill them.
  const fvdb::Dataset& t = *txForm;
  CarryCity = W2Text(t, "City");
  if (t.fieldByName(QStringLiteral("Foreign")).asBoolean()) {
    CarryState.clear();
    CarryZip.clear();
    CarryZipExt.clear();
    CarryForeignState = W2Text(t, "ForeignState");
    CarryForeignPostalCode = W2Text(t, "ForeignPostalCode");
    CarryCountryCode = W2Text(t, "CountryCode");
    CarryForeign = true;
  } else {
    CarryState = W2Text(t, "State");
    CarryZip = W2Text(t, "Zip");
    CarryZipExt = W2Text(t, "ZipExt");
    CarryForeignState.clear();
    CarryForeignPostalCode.clear();
    CarryCountryCode.clear();
    CarryForeign = false;
  }
}

// Asks the client's record and its state ids for the values of a new return. State 1 is filled
// just when the client has a state and its entry for that state carries the indicator. A client in
// CA with the mark gives "CA"; without the mark, or without an entry, the line stays blank.
TW2InsertDefaults TfvW2::ClientInsertDefaults() const {
  TW2InsertDefaults d;
  d.ThirdPartySickPay = ClientBool("W3ThirdPartySickPayPayer");
  // State 1 is the client's own state when the client is taxable there.
  const QString state = ClientValue("State").trimmed().toUpper();
  bool taxable = false;
  if (!state.isEmpty()) {
    fvdb::Table& csid = FVDM->Csid;
    if (!csid.active()) csid.open();
    taxable = csid.lookup(QStringLiteral("ClientID;State"), {ActiveClientId, state},
                          QStringLiteral("StateIndicator"))
                  .toBool();
  }
  d.State1 = taxable ? state : QString();
  return d;
}

// Fills a new return in a fixed order: identity, address, flags, amounts, and last the client's
// defaults. Later steps may overwrite earlier ones, so the order matters when a field is added. An
// import goes through here as well, with defaults handed to it.
void TfvW2::W2AfterInsert() {
  fvdb::Table& t = *txForm;
  auto set = [&t](const char* f, const QVariant& v) {
    t.fieldByName(QString::fromLatin1(f)).setValue(v);
  };
  set("Id", ClientId);
  set("BulkTinResult", QString());
  AssignNewReturnIdentity(t);  // RGuid and Bulk TIN id
  if (TinMatchPane) TinMatchPane(false, QString(), -1);
  // The totals run also inserts a row, which must not get an employee's address; while Totaling is
  // set the address is left alone and Foreign is false.
  if (fvMain && fvMain->Settings().RepeatCSZ && !Totaling) {
    set("City", CarryCity);
    set("State", CarryState);
    set("Zip", CarryZip);
    set("ZipExt", CarryZipExt);
    set("ForeignState", CarryForeignState);
    set("ForeignPostalCode", CarryForeignPostalCode);
    set("CountryCode", CarryCountryCode);
    set("Foreign", CarryForeign);
  } else {
    set("Foreign", false);
  }
  for (const QString& f : Description().FalseFlags) t.fieldByName(f).setAsBoolean(false);
  set("Summary", true);
  set("Mag", true);
  set("TINType", QStringLiteral("SSN"));
  for (const QString& f : Description().ZeroAmounts) t.fieldByName(f).setAsCurrency(Currency());
  // An import sets ImportDefaults, so the client need not be looked up again for each row read.
  // The local copy exists so that the reference below has something to refer to in the other case;
  // it lives to the end of the method.
  const TW2InsertDefaults asked = ImportDefaults ? TW2InsertDefaults() : ClientInsertDefaults();
  const TW2InsertDefaults& defaults = ImportDefaults ? *ImportDefaults : asked;
  set("ThirdPartySickPay", defaults.ThirdPartySickPay);
  set("State1", defaults.State1);
  // New lines get the type "D" unless the caller has asked for blank types through
  // BlankLocalTypes.
  const QString type = BlankLocalTypes ? QString() : QStringLiteral("D");
  set("Local1Type", type);
  set("Local2Type", type);
}

// Works in three depths. While locating or in a bulk run nothing happens at all, so those runs
// leave the date and user of the last change as they were. While importing or printing, the stamps
// are set and the SSN loses its blanks. The entry checks after that are for returns the user
// posts.
void TfvW2::W2BeforePost() {
  if (Locating || BulkUpdating) return;
  fvdb::Table& t = *txForm;
  const QDateTime now = fvform::FormStampNow();
  // Read once for the life of the program and cut to 15 characters.
  static const QString user = Vexmo::GetWindowsUserName().left(15);
  // The creation stamps are set while the row is being inserted; a later edit leaves them and
  // renews the update stamps below.
  if (t.state() == DatasetState::Insert) {
    t.fieldByName(QStringLiteral("CreateDate")).setValue(now);
    t.fieldByName(QStringLiteral("CreateUser")).setAsString(user);
    t.fieldByName(QStringLiteral("CreateDay")).setAsDate(now.date());
  }
  t.fieldByName(QStringLiteral("UpdateDate")).setValue(now);
  t.fieldByName(QStringLiteral("UpdateUser")).setAsString(user);
  t.fieldByName(QStringLiteral("UpdateDay")).setAsDate(now.date());
  fvdb::Field& tinField = t.fieldByName(QStringLiteral("TIN"));
  const QString tin = StripTinSpaces(tinField.asString());
  // Written back just when blanks were removed, so an unchanged SSN does not count as a change of
  // the field.
  if (tin != tinField.asString()) tinField.setAsString(tin);
  if (Importing || Printing) return;

  // 1. The delivery point in two digits.
  fvdb::Field& dp = t.fieldByName(QStringLiteral("DeliveryPoint"));
  // A single digit gets a leading zero, so "7" becomes "07"; a blank delivery point stays blank.
  if (!dp.asString().trimmed().isEmpty())
    dp.setAsString(Vexmo::PadZeroLeft(2, dp.asString().trimmed()));
  // 2. One code once in box 12.
  QStringList codes;
  // Blank codes are left out, so several lines without a code do not count as duplicates. Codes
  // are compared trimmed and in capitals: D, E and "d" are collected as D, E, D and clash.
  for (const char* f : {"B12Code1", "B12Code2", "B12Code3", "B12Code4"}) {
    const QString c = W2Text(t, f).trimmed().toUpper();
    if (!c.isEmpty()) codes << c;
  }
  // Sorting brings equal codes next to each other, so comparing neighbours is enough. From D, E, D
  // it makes D, D, E, and the first pair stops the post with the cursor in box 12a.
  codes.sort();
  for (int i = 1; i < codes.size(); ++i)
    if (codes.at(i) == codes.at(i - 1)) {
      if (QWidget* w = Control(QStringLiteral("co12a"))) w->setFocus();
      Vexmo::ErrorAbort(QStringLiteral("Duplicate amount codes in box 12 are unacceptable"));
    }
  // 3. The name and street, unless the client pays third-party sick pay.
  if (!ClientBool("W3ThirdPartySickPayPayer")) {
    // Ties the box that gets the cursor to the field that is tested and the name used in the
    // message. The three are tried in the order listed, so the first one missing is the one
    // reported.
    struct Required {
      const char* control;
      const char* field;
      const char* caption;
    };
    for (const Required& r : {Required{"edFirstName", "FirstName", "First name"},
                              Required{"edLastName", "LastName", "Last name"},
                              Required{"edStreet", "Street", "Street Address"}}) {
      // A name counts as given when it stands either on the screen or in the field. The two can
      // differ while a typed value has not been stored yet, or when the field was set by code.
      const QString shown = ControlText(QString::fromLatin1(r.control)).trimmed();
      if (!shown.isEmpty() || !W2Text(t, r.field).trimmed().isEmpty()) continue;
      QApplication::beep();
      if (QWidget* w = Control(QString::fromLatin1(r.control))) w->setFocus();
      Vexmo::ErrorAbortFmt(QStringLiteral("Field \"%s\" requires input"),
                           {QString::fromLatin1(r.caption)});
    }
  }
  // 4. The same SSN on another return of this client.
  const bool dupAlert = fvMain && fvMain->Settings().DupTINAlert;
  // What the SSN box shows is used when the field is still empty. The question is asked for new
  // returns alone, so editing an existing return with a shared SSN does not raise it again; with
  // the alert switched off or no SSN at all it is left out.
  const QString shownTin = StripTinSpaces(ControlText(QStringLiteral("edTIN")));
  const QString key = tin.isEmpty() ? shownTin : tin;
  if (dupAlert && !key.isEmpty() && t.state() == DatasetState::Insert) ConfirmDuplicateTin(key);
}

void TfvW2::W2AfterPost() {
  if (Importing || Printing || BulkUpdating || Locating) return;
  // The return just posted is the one whose city, state and zip the next new return repeats.
  W2LoadRecipientAddress();
  // A state box that holds the focus shows what was posted: the focus goes to the SSN and
  // back, and the box shows its field afresh.
  if (txForm->state() == DatasetState::Browse) {
    // At most one of the three combos can hold the focus, so the loop ends at the first match. The
    // focus may also sit in a child of the combo, which is why the ancestor test is needed beside
    // the direct comparison.
    QWidget* focus = QApplication::focusWidget();
    for (const char* n : {"coState", "coState1", "coState2"}) {
      auto* combo = qobject_cast<fvui::DbComboBox*>(Control(QString::fromLatin1(n)));
      if (!combo || !focus || (focus != combo && !combo->isAncestorOf(focus))) continue;
      if (TINEdit && TINEdit->isEnabled()) TINEdit->setFocus();
      combo->setFocus();
      if (combo->link().load) combo->link().load();
      break;
    }
  }
  try {
    // The shared employee list is brought up to date with the posted return, found by its Counter.
    FVDM->SyncEmployeeLookup(*txForm, txForm->fieldByName(QStringLiteral("Counter")).asInteger());
  } catch (const std::exception&) {
    // The return is saved; the shared employee list catches up at the next post.
  }
}

// Works out the columns that are not stored, for whichever row is current. The name and the
// file-name stems are set in any case; the rest, which asks the client's state ids and the country
// table, is skipped for imports and searches, where many rows pass through and the display is not
// needed.
void TfvW2::W2CalcFields() {
  fvdb::Table& t = *txForm;
  // A column that is absent or not calculated is passed over, so a stored value cannot be
  // overwritten from here.
  auto setCalc = [&t](const char* name, const QVariant& v) {
    if (fvdb::Field* f = t.findField(QString::fromLatin1(name)); f && f->isCalculated())
      f->setValue(v);
  };
  // 1. The name as one line.
  QString name = W2Text(t, "FirstName").trimmed();
  if (!W2Text(t, "MiddleInitial").trimmed().isEmpty())
    name += QLatin1Char(' ') + W2Text(t, "MiddleInitial").trimmed();
  name += QLatin1Char(' ') + W2Text(t, "LastName").trimmed();
  if (!W2Text(t, "Suffix").trimmed().isEmpty())
    name += QLatin1Char(' ') + W2Text(t, "Suffix").trimmed();
  if (!W2Text(t, "PaymentEntity").trimmed().isEmpty())
    name += QStringLiteral(" / ") + W2Text(t, "PaymentEntity").trimmed();
  setCalc("EmployeeFullName", name);
  // 2-3. The PDF file-name stems.
  const QString employee = Vexmo::PadZeroLeft(9, W2Text(t, "EmployeeId").trimmed());
  // The cleaning works on the text in place, so the lambda takes its own copy and leaves the
  // field's value alone.
  auto cleaned = [](QString s) {
    Vexmo::CleanNameChars(s);
    return s.trimmed();
  };
  // The employee id is filled with zeros to nine characters. Id 1234, last name Lee and control
  // number S000000042 give "W2_000001234_LEE_S000000042", and the stem set below becomes
  // "W2_2015_000001234". Both are in capitals throughout.
  setCalc("KIOSK", (QStringLiteral("W2_") + employee + QLatin1Char('_') +
                    cleaned(W2Text(t, "LastName")) + QLatin1Char('_') +
                    cleaned(W2Text(t, "Control")))
                       .toUpper());
  setCalc("EmployeeYearFileName", (QStringLiteral("W2_2015_") + employee).toUpper());
  if (Importing || Locating) return;
  // 4. What the window shows.
  setCalc("EDelivers", GetEDeliveryText());
  const bool suppress = fvMain && fvMain->Settings().SuppressDashes;
  setCalc("TaxpayerID",
          Vexmo::FormatTINOrPlaceholder(W2Text(t, "TINType"), W2Text(t, "TIN"),
                                        t.fieldByName(QStringLiteral("ThirdPartySickPay")).asBoolean(),
                                        t.fieldByName(QStringLiteral("AppliedFor")).asBoolean(),
                                        suppress));
  // Box 11 is held in two fields, one for each kind of plan; this is their sum.
  if (fvdb::Field* f = t.findField(QStringLiteral("NQPlans")); f && f->isCalculated())
    f->setAsCurrency(t.fieldByName(QStringLiteral("Nonqual")).asCurrency() +
                     t.fieldByName(QStringLiteral("NonqualNot457")).asCurrency());
  if (t.fieldByName(QStringLiteral("Foreign")).asBoolean()) {
    // City and province together may reach 19 + 2 + 18 = 39 characters and are cut to 27. With a
    // blank and a postal code of up to 10 the line has at most 38 and fits the 40 of its column.
    // The postal code is therefore kept whole when the front part is long.
    const QString line = (W2Text(t, "City").trimmed() + QStringLiteral(", ") +
                          W2Text(t, "ForeignState").trimmed())
                             .left(27) +
                         QLatin1Char(' ') + W2Text(t, "ForeignPostalCode").trimmed();
    setCalc("ForeignStatePostalCC", line);
    const QString code = W2Text(t, "CountryCode").trimmed();
    // The code itself stands in for the name when the country table is closed or does not know the
    // code, so the hint still shows something.
    QString country = W2Text(t, "CountryCode");
    if (!code.isEmpty() && FVDM->Country.active()) {
      const QVariant v = FVDM->Country.lookup(QStringLiteral("Code"), {code}, QStringLiteral("Country"));
      if (!v.isNull()) country = v.toString().trimmed().toUpper();
    }
    setCalc("ForeignCountry", country);
  }
  // 7. The employer's state ids (FLI private plan of "99" as New Jersey).
  FLIPlanNumber.clear();
  // Both lines are worked out alike from the client's state ids. With state "99" and the id 12345,
  // the shown number is "FLI PP# 12345", the plan number kept is 12345 and the state to print is
  // "NJ". A blank state, or one without an entry for the client, gives an empty id and is not
  // taxable.
  for (int line : {1, 2}) {
    const QString state = W2Text(t, line == 1 ? "State1" : "State2").trimmed().toUpper();
    const QString prefix = state == QLatin1String("99") ? QStringLiteral("FLI PP# ") : QString();
    QString id;
    bool taxable = false;
    if (!state.isEmpty()) {
      fvdb::Table& csid = FVDM->Csid;
      if (!csid.active()) csid.open();
      // Two columns are asked for at once, so the answer is a list: first the id, then the
      // indicator. No matching entry gives a null value.
      const QVariant v = csid.lookup(QStringLiteral("ClientID;State"), {ActiveClientId, state},
                                     QStringLiteral("StateID;StateIndicator"));
      if (!v.isNull()) {
        const QVariantList row = v.toList();
        id = prefix + row.value(0).toString().trimmed();
        taxable = row.value(1).toBool();
        if (state == QLatin1String("99")) FLIPlanNumber = row.value(0).toString().trimmed();
      }
    }
    setCalc(line == 1 ? "PayerState1Number" : "PayerState2Number", id);
    setCalc(line == 1 ? "State1Taxable" : "State2Taxable", taxable);
    setCalc(line == 1 ? "State1ToPrint" : "State2ToPrint",
            state == QLatin1String("99") ? QStringLiteral("NJ") : state);
  }
}

// --- field handlers --------------------------------------------------------------------------

void TfvW2::ShowNonqualBox(bool not457) {
  // Exchanges the two halves of box 11. The box that goes is taken out of the Tab order and hidden
  // before the other is shown, raised and made reachable again; the focus is set last, when its
  // new owner is visible. Neither amount is changed, so both fields can hold a value.
  TTaxPanel* shown = Box(not457 ? QStringLiteral("pnNonqualNot457") : QStringLiteral("pnNonqual"));
  TTaxPanel* hidden = Box(not457 ? QStringLiteral("pnNonqual") : QStringLiteral("pnNonqualNot457"));
  QWidget* edShown = Control(not457 ? QStringLiteral("edNonqualNot457") : QStringLiteral("edNonqual"));
  QWidget* edHidden =
      Control(not457 ? QStringLiteral("edNonqual") : QStringLiteral("edNonqualNot457"));
  if (edHidden) edHidden->setFocusPolicy(Qt::ClickFocus);
  if (hidden) hidden->hide();
  if (shown) {
    shown->show();
    shown->raise();
  }
  if (edShown) {
    edShown->setFocusPolicy(Qt::StrongFocus);
    edShown->setFocus();
  }
}

// The button on the Section 457 panel brings the other box forward, hence true; the button on that
// other panel leads back.
void TfvW2::sbNonqualClick() { ShowNonqualBox(true); }
void TfvW2::sbNonqualNot457Click() { ShowNonqualBox(false); }

void TfvW2::edWagesChange() {
  if (Importing || Printing || BulkUpdating || Locating || !txForm->active()) return;
  fvdb::Table& t = *txForm;
  if (!W2Editing(t)) return;
  const bool inserting = t.state() == DatasetState::Insert;
  const Currency wages = t.fieldByName(QStringLiteral("Wages")).asCurrency();
  for (int line : {1, 2}) {
    const QString self = W2Text(t, line == 1 ? "State1" : "State2").trimmed();
    const QString other = W2Text(t, line == 1 ? "State2" : "State1").trimmed();
    // The mark comes from W2CalcFields. On an existing return the wages follow just for a state
    // where the client has the indicator; on a new return any state will do.
    const bool taxable =
        t.fieldByName(line == 1 ? QStringLiteral("State1Taxable") : QStringLiteral("State2Taxable"))
            .asBoolean();
    if (self.isEmpty() || !other.isEmpty() || !(inserting || taxable)) continue;
    fvdb::Field& sw =
        t.fieldByName(line == 1 ? QStringLiteral("State1Wages") : QStringLiteral("State2Wages"));
    // Equal amounts are left alone, so a panel turns yellow just when its figure was in fact
    // changed by this rule.
    if (sw.asCurrency() == wages) continue;
    sw.setAsCurrency(wages);
    yellowWages_ = true;
    if (TTaxPanel* p = Box(line == 1 ? QStringLiteral("pnState1Wages") : QStringLiteral("pnState2Wages")))
      p->setStyleSheet(QStringLiteral("background-color: yellow;"));
  }
}

// The State tested is that of the employee's address, not one of the two state lines. For NJ each
// blank line of box 14 gets its label, and lines that already have text are kept. The labels end
// in a blank, ready for the amount to be typed behind them.
void TfvW2::coStateExit() {
  if (Busy() || !txForm->active() || !W2Editing(*txForm)) return;
  fvdb::Table& t = *txForm;
  if (W2Text(t, "State").trimmed().toUpper() != QLatin1String("NJ")) return;
  const char* lines[] = {"B14Line1", "B14Line2", "B14Line3"};
  const char* texts[] = {"UI/HC/WF ", "DI ", "PP# "};
  for (int i = 0; i < 3; ++i)
    if (W2Text(t, lines[i]).trimmed().isEmpty())
      t.fieldByName(QString::fromLatin1(lines[i])).setAsString(QString::fromLatin1(texts[i]));
}

void TfvW2::coStateLineExit(int line) {
  if (!txForm->active() || !W2Editing(*txForm)) return;
  fvdb::Table& t = *txForm;
  const QString n = QString::number(line);
  if (!t.fieldByName(QStringLiteral("State") + n).asString().trimmed().isEmpty()) return;
  for (const QString& f : {QStringLiteral("State%1Wages"), QStringLiteral("State%1Tax"),
                           QStringLiteral("Local%1Wages"), QStringLiteral("Local%1Tax")})
    t.fieldByName(f.arg(n)).setAsCurrency(Currency());
  t.fieldByName(QStringLiteral("Local") + n).setAsString(QString());
  if (line == 2 && TINEdit) TINEdit->setFocus();
}

// A box 12 line has both a code and an amount, or neither. Here a blank code clears the amount;
// ed12Exit does the reverse and clears the code when the amount is zero.
void TfvW2::co12Exit(int line) {
  if (!txForm->active() || !W2Editing(*txForm)) return;
  fvdb::Table& t = *txForm;
  const QString n = QString::number(line);
  if (t.fieldByName(QStringLiteral("B12Code") + n).asString().trimmed().isEmpty())
    t.fieldByName(QStringLiteral("B12Amt") + n).setAsCurrency(Currency());
}

// The earlier notice is taken away first, so that the reminder stands just as long as it applies
// to the line left last. It appears for a retirement deferral code with an amount above zero while
// the RET box is not ticked, also when the return is merely browsed.
void TfvW2::ed12Exit(int line) {
  if (!txForm->active()) return;
  fvdb::Table& t = *txForm;
  const QString n = QString::number(line);
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  const QString code = t.fieldByName(QStringLiteral("B12Code") + n).asString();
  const Currency amount = t.fieldByName(QStringLiteral("B12Amt") + n).asCurrency();
  if (!t.fieldByName(QStringLiteral("RetirementPlan")).asBoolean() &&
      w2fica::IsRetirementDeferralCode(code) && amount > Currency() && fvMain)
    fvMain->ShowNotification(QStringLiteral("Employer Maintained Retirement Plan"),
                             QStringLiteral("Remember to check the \"Retirement Plan (RET)\" box"));
  // Just this part writes to the return, so it alone needs the edit state.
  if (W2Editing(t) && amount == Currency())
    t.fieldByName(QStringLiteral("B12Code") + n).setAsString(QString());
}

// The reminder is for state lines with IN. The event filter clears the notice again when the
// locality is left.
void TfvW2::edLocalEnter(int line) {
  if (!fvMain || !txForm->active()) return;
  const QString state = W2Text(*txForm, line == 1 ? "State1" : "State2").trimmed().toUpper();
  if (state == QLatin1String("IN"))
    fvMain->ShowNotification(QStringLiteral("Indiana Locality"),
                             QStringLiteral("Must end with a 2-digit county code, e.g. C-XX, CXX, etc."));
}

void TfvW2::coStateLineMouseMove(int line) {
  TTaxPanel* panel = Box(line == 1 ? QStringLiteral("pnState1") : QStringLiteral("pnState2"));
  if (!panel) return;
  const QString id =
      txForm->active() ? W2Text(*txForm, line == 1 ? "PayerState1Number" : "PayerState2Number")
                             .trimmed()
                       : QString();
  const QString hint = id.isEmpty() ? QString() : QStringLiteral("|State ID: ") + id;
  // Mouse moves come in quick succession; an unchanged hint ends here, so the status line is not
  // drawn again for each of them.
  if (fvui::hintOf(panel) == hint) return;
  fvui::setHint(panel, hint);
  // The box's status line was shown when the mouse came in: it follows the new hint.
  fvui::HintManager::instance().showStatus(fvui::longHint(hint));
}

void TfvW2::ShowForeignAddressHint(QWidget* control) {
  // The hint to fall back on belongs to the enclosing panel, which may be several levels up, so
  // the parents are climbed until a TTaxPanel is found.
  QWidget* panel = control->parentWidget();
  while (panel && !qobject_cast<TTaxPanel*>(panel)) panel = panel->parentWidget();
  const fvdb::Table& t = *txForm;
  // A browsed foreign return shows the address line and the country, both from W2CalcFields.
  // During an edit, on an empty table or for a home address the control takes over the panel's own
  // hint.
  const QString hint =
      t.active() && t.state() == DatasetState::Browse && !t.isEmpty() &&
              t.fieldByName(QStringLiteral("Foreign")).asBoolean()
          ? W2Text(t, "ForeignStatePostalCC") + QLatin1Char('~') + W2Text(t, "ForeignCountry") +
                QLatin1Char('|')
          : (panel ? fvui::hintOf(panel) : QString());
  if (fvui::hintOf(control) != hint) fvui::setHint(control, hint);
}

void TfvW2::ShowPayerTinHint() {
  TTaxPanel* panel = Box(QStringLiteral("pnPayerTIN"));
  if (!panel) return;
  // A blank label gets no hint. The hint is set just when it differs from the present one, as this
  // runs at each mouse move over the panel.
  const bool blank = !lbPayerFederalId || lbPayerFederalId->text().trimmed().isEmpty();
  const QString hint = blank ? QString() : QStringLiteral("Employer's federal id ( Kind of Payer )");
  if (fvui::hintOf(panel) != hint) fvui::setHint(panel, hint);
}

// Serves all controls that were given this filter, telling them apart by object name. A branch
// that returns true keeps the event from its control; the others do their part and let the event
// go on to the common filter at the end. Moving, clicking and focus changes are treated in that
// order.
bool TfvW2::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const QString name = watched->objectName();
  const auto named = [&name](std::initializer_list<const char*> names) {
    for (const char* n : names)
      if (name == QLatin1String(n)) return true;
    return false;
  };
  // The hints that follow the mouse: box b, the foreign address, a line's state ID.
  if (type == QEvent::MouseMove || type == QEvent::Enter || type == QEvent::ToolTip) {
    if (named({"pnPayerTIN"}))
      ShowPayerTinHint();
    else if (named({"edForeignCity", "edForeignState", "edForeignPostal", "coCountryCode"}))
      ShowForeignAddressHint(static_cast<QWidget*>(watched));
    else if (type != QEvent::ToolTip && named({"coState1", "coState2"}))
      coStateLineMouseMove(name.right(1).toInt());
  }
  // A click on an employer's state ID opens the client's edit window on its State ID page.
  if (type == QEvent::MouseButtonRelease && named({"dbState1ID", "dbState2ID"})) {
    // A cancelled client window ends in a SilentAbort, which must not travel on through Qt's event
    // handling. The click counts as dealt with either way.
    try {
      muMainFileClientClick(true);
    } catch (const fvui::SilentAbort&) {
    }
    return true;
  }
  // A click on a box 14 line's label puts the cursor in its line.
  if (type == QEvent::MouseButtonRelease && name.startsWith(QLatin1String("lbB14Line")))
    if (auto* label = qobject_cast<QLabel*>(watched); label && label->buddy()) {
      label->buddy()->setFocus();
      return true;
    }
  // Box 13: a click on the text beside a check box ("(STA)", "(RET)", "(3rd-Party)") puts the
  // cursor on the box without changing it; only its square ticks it.
  if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
       type == QEvent::MouseButtonDblClick) &&
      named({"chSTA", "chRET", "ch3rd"}))
    if (auto* box = qobject_cast<QAbstractButton*>(watched)) {
      // The cast is sound because the condition above lets just the three mouse button events
      // through.
      const auto* mouse = static_cast<QMouseEvent*>(event);
      QStyleOptionButton option;
      option.initFrom(box);
      // The style is asked where the tick square lies, since its size and place depend on the
      // style in use.
      const QRect square = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
      // Outside the square a left click is swallowed in all its parts, press, release and double
      // click, so the button never sees a complete click and does not toggle. Just the press moves
      // the focus. A click within the square passes on and ticks the box as usual.
      if (mouse->button() == Qt::LeftButton && !square.contains(mouse->position().toPoint())) {
        if (type == QEvent::MouseButtonPress && box->isEnabled())
          box->setFocus(Qt::MouseFocusReason);
        return true;
      }
    }
  // Box 13's check boxes underline their label while they hold the focus.
  if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && named({"chSTA", "chRET", "ch3rd"}))
    if (auto* box = qobject_cast<QAbstractButton*>(watched)) {
      // The font is copied, changed and set again, because a widget's own font cannot be altered
      // in place.
      QFont f = box->font();
      f.setUnderline(type == QEvent::FocusIn);
      box->setFont(f);
    }
  if (type == QEvent::FocusIn) {
    if (named({"edLocal1", "edLocal2"}))
      edLocalEnter(name.right(1).toInt());
    else if (fvMain && name.startsWith(QLatin1String("coLocal")))
      // After the focus change: the status pane runs waiting events, which must not happen
      // while the focus is moving.
      QTimer::singleShot(0, this, [] {
        if (fvMain) fvMain->ShowStatusText(QStringLiteral("Depress F1 for codes"));
      });
  }
  if (type == QEvent::FocusOut) {
    if (fvMain && named({"edLocal1", "edLocal2"}))
      fvMain->ShowNotification(QString(), QString());
    else if (fvMain && name.startsWith(QLatin1String("coLocal")))
      fvMain->ClearStatusText();
    // After the control has stored its value.
    auto later = [this](std::function<void()> fn) {
      // A zero timer runs when the current event is finished, and by then the control left has
      // written its text to the field. Run at once, the rules would judge the old value. The timer
      // belongs to this window, so it does not fire once the window is gone.
      QTimer::singleShot(0, this, fvui::guarded([fn] { fn(); }));
    };
    // Names and cities scroll back to their start, as a Home key press does.
    if (auto* edit = qobject_cast<QLineEdit*>(watched);
        edit && W2Editing(*txForm) &&
        named({"edCity", "edForeignCity", "edForeignState", "edFirstName", "edLastName",
               "edSuffix"}))
      later([edit = QPointer<QLineEdit>(edit)] {
        if (edit) edit->home(false);
      });
    // The line is taken from the name while it is at hand: coState2 gives 2 from its last digit,
    // and co12c gives 3, since 'c' lies two after 'a' and 1 is added. The fifth character is used
    // there because the box 12 names end in a letter.
    if (named({"coState"}))
      later([this] { coStateExit(); });
    else if (named({"coState1", "coState2"}))
      later([this, line = name.right(1).toInt()] { coStateLineExit(line); });
    else if (name.startsWith(QLatin1String("co12")))
      later([this, line = name.at(4).unicode() - 'a' + 1] { co12Exit(line); });
    else if (name.startsWith(QLatin1String("ed12")))
      later([this, line = name.at(4).unicode() - 'a' + 1] { ed12Exit(line); });
  }
  return TFormWindow::eventFilter(watched, event);
}

// --- FICA ------------------------------------------------------------------------------------

namespace {

// Copies what the FICA rules need from the current row into a plain structure, so that the
// arithmetic works without the table. Nothing is written back here. W3Totals uses it too, on its
// own table.
w2fica::TFicaReturn W2ReadFica(const fvdb::Dataset& t) {
  w2fica::TFicaReturn r;
  auto cur = [&t](const QString& f) { return t.fieldByName(f).asCurrency(); };
  r.Wages = cur(QStringLiteral("Wages"));
  r.SSTips = cur(QStringLiteral("SSTips"));
  r.NSF = t.fieldByName(QStringLiteral("NSF")).asBoolean();
  for (int i = 0; i < 4; ++i) {
    r.Codes[i] = t.fieldByName(QStringLiteral("B12Code%1").arg(i + 1)).asString();
    r.Amounts[i] = cur(QStringLiteral("B12Amt%1").arg(i + 1));
  }
  r.SSWages = cur(QStringLiteral("SSWages"));
  r.MDWages = cur(QStringLiteral("MDWages"));
  r.SSTax = cur(QStringLiteral("SSTax"));
  r.MDTax = cur(QStringLiteral("MDTax"));
  return r;
}

// The stored tax rounded to the cent as a tax is.
Currency W2StoredTax(Currency stored) {
  // The stored value is turned from its scaled whole number into an amount and rounded the way a
  // computed tax is. Comparing the two then tells whether they differ in cents, and fractions
  // below a cent in the stored value do not set off an edit.
  return w2fica::RoundTax(static_cast<long double>(stored.stored()) / Currency::kScale);
}

}  // namespace

// A counter of 0 means a row that has no number yet and is called a new return; 12 gives a line
// beginning "ID # 12: ". Without a log window nothing is noted. The run for all employees shows
// the log at its end.
void TfvW2::WarnTipsOverBase(int counter) {
  if (!WarningLog) return;
  WarningLog->AddLine(
      (counter ? QStringLiteral("ID # %1: ").arg(counter) : QStringLiteral("New return: ")) +
      QStringLiteral("social security tips exceed the wage base; social security wages set to "
                     "0.00"));
}

// Needs the row to be in edit already and does nothing otherwise, unlike the two tax methods,
// which start an edit themselves. It must run before them, because they read the wages it stores.
void TfvW2::ComputeFICAWages() {
  fvdb::Table& t = *txForm;
  if (!ClientBool("W2ComputeFICA") || !W2Editing(t)) return;
  w2fica::TFicaReturn r = W2ReadFica(t);
  // The structure is changed in place: wages and possibly tips come back in r. The result tells
  // whether the tips went over the wage base and the social security wages were set to zero, which
  // leads to the warning below.
  const bool floored = w2fica::ComputeFICAWages(r, ClientValue("W2TypeOfEmployer"));
  t.fieldByName(QStringLiteral("SSWages")).setAsCurrency(r.SSWages);
  t.fieldByName(QStringLiteral("MDWages")).setAsCurrency(r.MDWages);
  if (t.fieldByName(QStringLiteral("SSTips")).asCurrency() != r.SSTips)
    t.fieldByName(QStringLiteral("SSTips")).setAsCurrency(r.SSTips);
  if (floored) WarnTipsOverBase(t.fieldByName(QStringLiteral("Counter")).asInteger());
}

// Works from the social security wages and tips now in the row and so relies on ComputeFICAWages
// having stored them. An equal tax ends the method before any edit begins, so a row that is
// already right is not touched by it.
void TfvW2::ComputeSocialSecurityTax() {
  fvdb::Table& t = *txForm;
  if (!ClientBool("W2ComputeFICA")) return;
  const w2fica::TFicaReturn r = W2ReadFica(t);
  const Currency tax = w2fica::SocialSecurityTax(r.SSWages, r.SSTips);
  if (tax == W2StoredTax(r.SSTax)) return;
  if (!W2Editing(t)) t.edit();
  t.fieldByName(QStringLiteral("SSTax")).setAsCurrency(tax);
}

// The counterpart for Medicare, based on the Medicare wages alone; it too starts an edit just when
// the tax changes.
void TfvW2::ComputeMedicareTax() {
  fvdb::Table& t = *txForm;
  if (!ClientBool("W2ComputeFICA")) return;
  const w2fica::TFicaReturn r = W2ReadFica(t);
  const Currency tax = w2fica::MedicareTax(r.MDWages);
  if (tax == W2StoredTax(r.MDTax)) return;
  if (!W2Editing(t)) t.edit();
  t.fieldByName(QStringLiteral("MDTax")).setAsCurrency(tax);
}

// Computes the current return and leaves it in edit: nothing is posted, so the user can look at
// the figures and still cancel.
void TfvW2::bUpdateFICAClick() {
  fvdb::Table& t = *txForm;
  if (!t.active()) return;
  if (t.readOnly()) {
    if (fvMain)
      fvMain->ShowNotification(QStringLiteral("Compute FICA"),
                               QStringLiteral("File is locked and cannot be altered"));
    return;
  }
  if (!FicaAllowed()) return;
  // A new return is already being inserted and goes on as it is. A browsed one is put in edit
  // here, and an empty table has no row for that.
  if (t.state() == DatasetState::Browse) {
    if (t.isEmpty()) return;
    // The command's own edit, wherever the cursor stands (the SSN box, the window's first):
    // nothing warns of a changed taxpayer id.
    SetQuietEdit(true);
    t.edit();
    SetQuietEdit(false);
  }
  // Moving the focus makes the box the user was typing in store its value before the figures are
  // read.
  if (bUpdateFICA && bUpdateFICA->isVisible()) bUpdateFICA->setFocus();
  // Wages come first because both taxes are worked out from them; the order of the two taxes
  // between themselves does not matter.
  ComputeFICAWages();
  ComputeMedicareTax();
  ComputeSocialSecurityTax();
  if (QWidget* w = Control(QStringLiteral("edSSWages"))) w->setFocus();
}

// Runs the same three steps as the single command over each return that is not void, in one
// transaction. The menu item is enabled by the conditions in the description, so they are not
// tested again here.
void TfvW2::muMainToolsComputeFICAClick() {
  QApplication::beep();
  if (!Vexmo::ConfirmProceed(QStringLiteral(
          "IMPORTANT:\r\n\r\nYou are requesting Formvale to compute FICA Wages and Withholding "
          "for each employee in this employer's file (process cannot be reversed).")))
    return;
  fvdb::Table& t = *txForm;
  // While this is set, W2BeforePost, W2AfterPost and edWagesChange stand aside: the posts are
  // neither checked nor stamped, and the employee list is not brought up to date row by row.
  BulkUpdating = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  t.disableControls();
  // Cursor place and sort order are noted before the walk and put back on both ways out.
  const fvdb::Bookmark mark = t.bookmark();
  const QString index = t.indexName();
  // The main window's meter: one step per return, void ones included; hidden at the end.
  fvui::TProgressThrottle meter(fvMain ? fvMain->Meter : nullptr);
  // Ends the meter when the method is left, whether normally or by an exception, so neither path
  // needs a call of its own.
  struct MeterEnd {
    fvui::TProgressThrottle& m;
    ~MeterEnd() { m.end(); }
  } meterEnd{meter};
  meter.begin(t.recordCount());
  bool done = false;
  try {
    t.setIndexName(QStringLiteral("IX_DEFAULT"));
    // All returns are changed together or not at all: an error in one of them takes back those
    // already posted.
    FVDM->StartTransaction();
    for (t.first(); !t.eof(); t.next()) {
      meter.advance();
      if (t.fieldByName(QStringLiteral("Void")).asBoolean()) continue;
      // The edit has to be open before the first step, because ComputeFICAWages does nothing on a
      // browsed row.
      t.edit();
      ComputeFICAWages();
      ComputeMedicareTax();
      ComputeSocialSecurityTax();
      t.post();
    }
    FVDM->Commit();
    done = true;
  } catch (...) {
    // The table's changes are taken back first. Then the flag, the open edit, the controls, the
    // cursor shape and the place in the table are restored, so the window can be used again before
    // the error goes on to the caller.
    FVDM->Rollback();
    BulkUpdating = false;
    if (W2Editing(t)) t.cancel();
    t.enableControls();
    QApplication::restoreOverrideCursor();
    t.setIndexName(index);
    t.returnTo(mark);
    throw;
  }
  FVDM->Rollback();
  BulkUpdating = false;
  t.enableControls();
  QApplication::restoreOverrideCursor();
  t.setIndexName(index);
  t.returnTo(mark);
  if (done && fvMain)
    fvMain->ShowNotification(windowTitle(),
                             QStringLiteral("FICA wages and withholding successfully computed"));
  // Shown just when the log has lines, such as those about tips over the wage base.
  if (WarningLog && WarningLog->LineCount() > 0) WarningLog->ShowLog();
  if (TINEdit) TINEdit->setFocus();
}

// --- control numbers -------------------------------------------------------------------------

void TfvW2::muMainToolsAssignControlNumbersClick() {
  if (!Vexmo::ConfirmProceed(QStringLiteral(
          "IMPORTANT:\r\n\r\nA unique 10 character control number will be assigned to each "
          "employee\r\nfor whom a control number has not already been assigned.")))
    return;
  fvdb::Table& t = *txForm;
  // Switches off the post handlers as in the FICA run, so a return lacking a street, for instance,
  // can still get its number.
  BulkUpdating = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  t.disableControls();
  const fvdb::Bookmark mark = t.bookmark();
  const QString index = t.indexName();
  // The main window's meter: one step per return; hidden at the end.
  fvui::TProgressThrottle meter(fvMain ? fvMain->Meter : nullptr);
  meter.begin(t.recordCount());
  // Both endings call this one lambda. It also cancels an edit left open by an error and puts back
  // the order and place noted above.
  auto cleanUp = [&] {
    meter.end();
    FVDM->Rollback();
    BulkUpdating = false;
    if (W2Editing(t)) t.cancel();
    t.enableControls();
    QApplication::restoreOverrideCursor();
    t.setIndexName(index);
    t.returnTo(mark);
    if (TINEdit) TINEdit->setFocus();
  };
  try {
    // The numbers on file, so that a number drawn twice is drawn again.
    QSet<QString> taken;
    // The whole table is read, void returns included, so their numbers are not given out again.
    // The entries are kept trimmed and in capitals; W2ControlNumber also puts its letter in
    // capitals, which makes the comparison hold.
    for (const fvdb::Row& row : t.database().select(
             QStringLiteral("SELECT Control FROM {") + t.tableName() + QStringLiteral("}")))
      taken.insert(row.value(0).toString().trimmed().toUpper());
    // The walk must not follow the control number order: writing the numbers would move rows
    // within that index while it is being read.
    t.setIndexName(QStringLiteral("IX_DEFAULT"));
    FVDM->StartTransaction();
    for (t.first(); !t.eof(); t.next()) {
      meter.advance();
      if (t.fieldByName(QStringLiteral("Void")).asBoolean()) continue;
      // A number already given is kept, so the command can be repeated after new employees have
      // been added.
      if (!W2Text(t, "Control").trimmed().isEmpty()) continue;
      QString control;
      // Draws from 0 to 999,999,999 until the result is free. The letter is part of the
      // comparison, so S000000042 and T000000042 are different numbers.
      do {
        control = W2ControlNumber(W2Text(t, "LastName"), BulkTinRandom().bounded(1000000000u));
      } while (taken.contains(control));
      // Noted at once, so that a later row of the same run cannot get the same number.
      taken.insert(control);
      t.edit();
      t.fieldByName(QStringLiteral("Control")).setAsString(control);
      t.post();
    }
    FVDM->Commit();
  } catch (...) {
    cleanUp();
    throw;
  }
  cleanUp();
  Vexmo::ShowInfoAt(QStringLiteral("Control number assignment complete."), -1, -1);
}

// --- W-3 figures -----------------------------------------------------------------------------

TW3Totals TfvW2::RunW3Totals() {
  // The figures come back by way of the window: the totals command reaches AfterSums, which stores
  // them in W3, and that member is returned here.
  QuietTotals = true;
  muMainFileTotalsClick();
  return W3;
}

// Adds up the returns that are not void and, when w3Only is set, just those marked for the W-3. It
// works on a second, read-only opening of the same table, so the window's cursor, order and open
// edit are not disturbed.
TW3Totals TfvW2::W3Totals(bool w3Only) {
  TW3Totals w;
  fvdb::Table t(txForm->database());
  t.setTableName(txForm->tableName());
  t.setIndexName(QStringLiteral("IX_DEFAULT"));
  t.setReadOnly(true);
  t.open();
  auto cur = [&t](const char* f) { return t.fieldByName(QString::fromLatin1(f)).asCurrency(); };
  for (t.first(); !t.eof(); t.next()) {
    if (t.fieldByName(QStringLiteral("Void")).asBoolean()) continue;
    if (w3Only && !t.fieldByName(QStringLiteral("Summary")).asBoolean()) continue;
    bool ok = false;
    // The SSNs are added as plain numbers for a control sum. One that is blank or holds anything
    // but a number adds nothing, while the return's amounts still count.
    const qint64 tin = t.fieldByName(QStringLiteral("TIN")).asString().trimmed().toLongLong(&ok);
    if (ok) w.TinHash += tin;
    w.TotalWages += cur("Wages");
    w.TotalFederal += cur("Federal");
    w.TotalSSWages += cur("SSWages");
    w.TotalSSTax += cur("SSTax");
    w.TotalMDWages += cur("MDWages");
    w.TotalMDTax += cur("MDTax");
    w.TotalSSTips += cur("SSTips");
    w.TotalAllTips += cur("AllTips");
    w.TotalDepCare += cur("DepCare");
    w.Nonqual += cur("Nonqual");
    w.NonqualNot457 += cur("NonqualNot457");
    w.TotalDeferredComp += w2fica::SumDeferredCompensation(W2ReadFica(t)).Sum;
    // Summed by line and not by code: the first figure is the total of all 12a amounts, whatever
    // their codes. Deferred compensation, which depends on the codes, is worked out just above.
    for (int i = 0; i < 4; ++i)
      w.Box12Lines[i] += t.fieldByName(QStringLiteral("B12Amt%1").arg(i + 1)).asCurrency();
    for (int i = 0; i < 3; ++i)
      if (const auto a = W2Box14Amount(W2Text(t, i == 0 ? "B14Line1" : i == 1 ? "B14Line2" : "B14Line3")))
        w.Box14Lines[i] += *a < Currency() ? -*a : *a;
    w.State1Wages += cur("State1Wages");
    w.State1Tax += cur("State1Tax");
    w.Local1Wages += cur("Local1Wages");
    w.Local1Tax += cur("Local1Tax");
    w.State2Wages += cur("State2Wages");
    w.State2Tax += cur("State2Tax");
    w.Local2Wages += cur("Local2Wages");
    w.Local2Tax += cur("Local2Tax");
    // Collects the different states of both lines in the order they are met; blank ones are left
    // out. State "99" is not changed to NJ here and counts as a state of its own.
    for (const char* f : {"State1", "State2"}) {
      const QString s = W2Text(t, f).trimmed().toUpper();
      if (!s.isEmpty() && !w.StateList.contains(s)) w.StateList << s;
    }
    ++w.TalliedCount;
  }
  // The combined figures are formed once, after the loop, from the sums of the single columns.
  w.TotalNonqualPlans = w.Nonqual + w.NonqualNot457;
  w.TotalStateWages = w.State1Wages + w.State2Wages;
  w.TotalStateTax = w.State1Tax + w.State2Tax;
  w.TotalLocalWages = w.Local1Wages + w.Local2Wages;
  w.TotalLocalTax = w.Local1Tax + w.Local2Tax;
  // More than one state gives "X" and no id. A single state gives its own code and the client's id
  // for it, when there is one. With CA and NV the result is "X"; with CA alone it is "CA" and its
  // id; with no state at all both stay empty.
  if (w.StateList.size() > 1) {
    w.W3State = QStringLiteral("X");
  } else if (w.StateList.size() == 1) {
    w.W3State = w.StateList.first();
    fvdb::Table& csid = FVDM->Csid;
    if (!csid.active()) csid.open();
    const QVariant v = csid.lookup(QStringLiteral("ClientID;State"), {ActiveClientId, w.W3State},
                                   QStringLiteral("StateID"));
    if (!v.isNull()) w.W3StateId = v.toString().trimmed();
  }
  return w;
}

// Looks through the four code fields of the current row for an exact match, without trimming. No
// match gives zero. The loop goes on after a match, so the last one would count; W2BeforePost
// refuses repeated codes in returns the user posts.
Currency TfvW2::Box12Amount(const QString& code) const {
  Currency amount;
  for (int i = 1; i <= 4; ++i)
    if (txForm->fieldByName(QStringLiteral("B12Code%1").arg(i)).asString() == code)
      amount = txForm->fieldByName(QStringLiteral("B12Amt%1").arg(i)).asCurrency();
  return amount;
}

// Counted by a query, so the state id table need not be open and its cursor is not moved. The
// client's id is passed as a parameter and not built into the text.
bool TfvW2::HasStateIds() const {
  const auto rows = FVDM->ZADOVeroDoreBase.select(
      QStringLiteral("SELECT COUNT(*) FROM {CSID} WHERE ClientID = :c"), {{QStringLiteral("c"), ActiveClientId}});
  return !rows.isEmpty() && rows.first().value(0).toInt() > 0;
}

// --- registration ----------------------------------------------------------------------------

void TfvW2::Register() {
  // Hands the shell a set of functions and creates no window: that happens when Create is called.
  // Instance gives null until then and again after the window has been closed and destroyed, which
  // is how the caller can tell whether one is open.
  TFormModule module;
  module.CatalogRow = fiW2;
  module.Description = &W2Description;
  module.Create = []() -> QWidget* {
    fvW2 = new TfvW2();
    return fvW2.data();
  };
  module.Instance = []() -> QWidget* { return fvW2.data(); };
  module.Print = [] { return W2PrintLayout(); };  // control report and register (W2Print.cpp)
  module.Files = [] { return W2FileTables(); };  // roll forward, export, backup (W2Files.cpp)
  RegisterFormModule(module);
  // The text import's layout (the sample file and the guide's table).
  fvfiles::RegisterImportSchemas(QStringLiteral("W-2"), [] {
    // The captions in the layout are taken from the window's own description, so the guide and the
    // boxes on the screen use the same words. The list is put together when it is asked for, not
    // at registration.
    return QList<fvfiles::TImportSchema>{W2ImportSchema([](const QString& field) {
      return fvform::CaptionOfField(W2Description(), field);
    })};
  });
}
