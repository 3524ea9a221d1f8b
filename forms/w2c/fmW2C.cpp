// The Form W-2c window: its description (the employee block, the previously reported and
// corrected pairs of every box in a federal and a state container), the W-2c's own dataset
// rules, the state-ID lists, the container swap, the commands the printing and e-file modules
// fill, and the registration with the Forms menu.
#include "forms/w2c/fmW2C.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Files.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Tin.h"
#include "forms/w2c/W2CCommands.h"
#include "forms/w2c/W2CEFile.h"
#include "forms/w2c/W2CFiles.h"
#include "forms/w2c/W2CImport.h"
#include "forms/w2c/W2CStateWage.h"
#include "forms/w2c/W3COptions.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Guard.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/FormModule.h"
#include "taxchild/ReturnIdentity.h"
#include "dialogs/ErrorLog.h"

using namespace fvform;
using fvdb::Currency;
using fvdb::DatasetState;

// Register's Create sets this when the module opens a window and Instance hands it out. A QPointer
// does not own the window: it turns null by itself when the window is deleted, so test it before
// use.
QPointer<TfvW2C> fvW2C;

// The first choice is a single space, the blank entry that lets the user take a code back out;
// code that reads the stored value therefore has to trim it. The list is built once and shared by
// the four box 12 panels.
const QStringList& W2CBox12Codes() {
  static const QStringList codes = {" ", "A", "B", "C", "D",  "E",  "F",  "G",  "H",  "J",
                                    "K", "L", "M", "N", "P",  "Q",  "R",  "S",  "T",  "V",
                                    "W", "Y", "Z", "AA", "BB", "CC", "DD", "EE"};
  return codes;
}

// Turns a pair index into the column stem that gets a P or C in front: pair 0 gives Wages, hence
// PWages and CWages. Slot 14 has no stem and yields an empty string, as does an index outside the
// range, so callers must skip empty results. The order has to stay in step with the indexes of
// TW3cTotals.
QString W3cPairColumn(int pair) {
  static const char* const stems[TW3cTotals::PairCount] = {
      "Wages",       "Federal",    "SSWages",     "SSTax",      "MDWages",     "MDTax",
      "SSTips",      "AllTips",    "DepCare",     "Nonqual",    "B12Amt1",     "B12Amt2",
      "B12Amt3",     "B12Amt4",    "",            "State1Wages", "State1Tax",  "Local1Wages",
      "Local1Tax",   "State2Wages", "State2Tax",  "Local2Wages", "Local2Tax"};
  return pair >= 0 && pair < TW3cTotals::PairCount ? QString::fromLatin1(stems[pair]) : QString();
}

// Passes the amount through for a listed code and returns a zero amount for another one, so a
// caller can add up the results without testing. The code is trimmed but compared by case: "D "
// counts, "d" and "C" do not.
Currency DeferredCompensationAmount(const QString& code, Currency amount) {
  static const QStringList codes = {"D", "E", "F", "G", "H", "S", "Y", "AA", "BB", "EE"};
  return codes.contains(code.trimmed()) ? amount : Currency();
}

namespace {

// The state boxes (15-20) of both sides: the state container.
const QStringList& W2CStateBoxes() {
  // ShowContainer hides and shows by these names, and the description uses them to lay out pair
  // boxes on two lines. A state box added to the description but not here would stay visible
  // behind both containers.
  static const QStringList boxes = {"pnState1", "pnState2", "pnState1Wages", "pnState2Wages",
                                    "pnState1Tax", "pnState2Tax", "pnLocal1Wages", "pnLocal2Wages",
                                    "pnLocal1Tax", "pnLocal2Tax", "pnLocal1", "pnLocal2",
                                    "pnStateHeading"};
  return boxes;
}
// The counterpart of the state list, with the same two uses. pnContainerSwap is in neither list on
// purpose of layout: it sits below both containers and has to stay reachable from each.
const QStringList& W2CFederalBoxes() {
  static const QStringList boxes = {"pnWages", "pnFederal", "pnSSWages", "pnSSTax", "pnMDWages",
                                    "pnMDTax", "pnSSTips", "pnAllTips", "pnDepCare", "pnNonqual",
                                    "pn12a", "pn12b", "pn12c", "pn12d", "pnBox13", "pnBox14",
                                    "pnFederalHeading"};
  return boxes;
}

// Works on a copy of the control and returns it, so it can wrap a Ctl or Check call inside an
// initializer list. It overwrites the help topic too: called without one, it sets the topic to 0.
TBoxControl W2CHinted(TBoxControl c, const QString& hint, int help = 0) {
  c.Hint = hint;
  c.HelpContext = help;
  return c;
}

// Expands a name pattern: @ becomes the side and # the number. "@State#ID" with side P and number
// 1 gives PState1ID; a pattern lacking one of the marks ignores that argument.
QByteArray W2CName(const char* pattern, const char* side, int n = 0) {
  QString s = QString::fromLatin1(pattern);
  s.replace(QLatin1Char('@'), QString::fromLatin1(side));
  s.replace(QLatin1Char('#'), QString::number(n));
  return s.toLatin1();
}

// A pair box: the previously reported control above the corrected one.
TBoxDescription W2CPairMoney(const char* box, const QString& caption, const char* stem, int row,
                             int column) {
  // The stem gives both the column and the control name: Wages yields the fields PWages and CWages
  // and the edits edPWages and edCWages. ShowContainer looks up edPWages by that name. The
  // previously reported control must go first, because the order in the box decides which line it
  // lands on.
  const QByteArray p = QByteArray("P") + stem, c = QByteArray("C") + stem;
  const QByteArray ep = "ed" + p, ec = "ed" + c;
  TBoxControl prev = Ctl(ep.constData(), p.constData(), TControlKind::Money);
  prev.Hint = QStringLiteral("Previously reported|");
  TBoxControl corr = Ctl(ec.constData(), c.constData(), TControlKind::Money);
  corr.Hint = QStringLiteral("Correct information|");
  return Box(box, caption, {prev, corr}, row, column);
}

// Letter and slot name the same line in two ways: the controls carry the letter, the columns the
// number. Box 12a with slot 1 gets the controls co12ap and ed12ap over PB12Code1 and PB12Amt1,
// then co12ac and ed12ac over CB12Code1 and CB12Amt1. A letter paired with the wrong slot would
// bind the box to another line's columns.
TBoxDescription W2CBox12(const char* box, const char* letter, int slot, int row, int column) {
  QVector<TBoxControl> controls;
  for (const char* side : {"p", "c"}) {
    const char* s = side[0] == 'p' ? "P" : "C";
    // W2CName writes a 0 for the #, giving "co120", and that 0 is then replaced by the letter and
    // followed by the side: "co12a" and "p" make co12ap. This works because the pattern has no
    // other 0 in it.
    const QByteArray co = W2CName("co12#", "", 0).replace('0', letter) + side;
    const QByteArray cf = W2CName("@B12Code#", s, slot);
    const QByteArray ed = W2CName("ed12#", "", 0).replace('0', letter) + side;
    const QByteArray af = W2CName("@B12Amt#", s, slot);
    TBoxControl code = Ctl(co.constData(), cf.constData(), TControlKind::ComboList, 2);
    code.Items = W2CBox12Codes();
    code.HelpContext = 282;
    controls << code << Ctl(ed.constData(), af.constData(), TControlKind::Money);
  }
  return Box(box, QStringLiteral("12") + QString::fromLatin1(letter) +
                      QStringLiteral(" See instructions for box 12"),
             controls, row, column);
}

// Builds six boxes for each of the two state lines: state with ID, four money pairs and the
// locality. They use rows 0 to 5 of columns 4 and 5, the same cells as federal boxes, so the two
// sets must not be visible together.
QVector<TBoxDescription> W2CStateBoxesDescription() {
  QVector<TBoxDescription> out;
  for (int line : {1, 2}) {
    const int column = 3 + line;  // state 1 left, state 2 right
    QVector<TBoxControl> state;
    for (const char* side : {"P", "C"}) {
      const char* lower = side[0] == 'P' ? "p" : "c";
      const QByteArray co = W2CName("coState#", "", line) + lower;
      const QByteArray sf = W2CName("@State#", side, line);
      const QByteArray ci = W2CName("coState#ID", "", line) + lower;
      const QByteArray fi = W2CName("@State#ID", side, line);
      state << Ctl(co.constData(), sf.constData(), TControlKind::StateCombo)
            << Ctl(ci.constData(), fi.constData(), TControlKind::ComboList, 15);
    }
    const QByteArray pn = W2CName("pnState#", "", line);
    out << Box(pn.constData(),
               QStringLiteral("15 State / Employer's state ID number (%1)").arg(line), state, 0,
               column);
    struct Money {
      const char* box;
      const char* caption;
      const char* stem;
      int row;
    };
    for (const Money& m : {Money{"pnState#Wages", "16 State wages, tips, etc.", "State#Wages", 1},
                           Money{"pnState#Tax", "17 State income tax", "State#Tax", 2},
                           Money{"pnLocal#Wages", "18 Local wages, tips, etc.", "Local#Wages", 3},
                           Money{"pnLocal#Tax", "19 Local income tax", "Local#Tax", 4}}) {
      const QByteArray b = W2CName(m.box, "", line), s = W2CName(m.stem, "", line);
      out << W2CPairMoney(b.constData(), QString::fromLatin1(m.caption), s.constData(), m.row,
                          column);
    }
    QVector<TBoxControl> locality;
    for (const char* side : {"P", "C"}) {
      const QByteArray ed = W2CName("edLocal#", "", line) + (side[0] == 'P' ? "p" : "c");
      const QByteArray f = W2CName("@Local#", side, line);
      locality << Ctl(ed.constData(), f.constData(), TControlKind::UpperEdit, 10);
    }
    const QByteArray pl = W2CName("pnLocal#", "", line);
    out << Box(pl.constData(), QStringLiteral("20 Locality name"), locality, 5, column);
  }
  return out;
}

// Assembles the whole description once, for W2CDescription to keep. The steps at the end depend on
// earlier ones: the loop over the boxes needs the complete list, and the totals copy the zero
// amounts after these have been collected.
TFormDescription BuildW2CDescription() {
  TFormDescription d;
  SetIdentity(d, FormIdentity(fiW2C));
  d.RecipientNoun = QStringLiteral("employee");
  d.Title1 = QStringLiteral("Corrected Wage and");
  d.Title2 = QStringLiteral("Tax Statement");
  d.OMBNumber = QStringLiteral("OMB No. 1545-0008");
  d.DefaultTINType = QStringLiteral("SSN");
  d.CarryTINType = false;
  d.TinTypeChecks = false;
  d.PayerCaption = QStringLiteral("c Employer's name, address, and ZIP code");
  d.PayerTinCaption = QStringLiteral("b Employer's Federal EIN");
  // The indicators and their topics (W-3C is the 1096 indicator's topic).
  d.Indicators = {
      {QStringLiteral("chVoid"), QStringLiteral("&VOID"), QStringLiteral("Void"), 189},
      {QStringLiteral("chMag"), QStringLiteral("&Efile"), QStringLiteral("Mag"), 618},
      {QStringLiteral("chSummary"), QStringLiteral("&W-3C"), QStringLiteral("Summary"), 619},
      {QStringLiteral("chPrinted"), QStringLiteral("&Printed"), QStringLiteral("Printed"), 191}};

  TBoxControl year = Ctl("edYear", "Year", TControlKind::Edit, 4);
  // The picture accepts 199x, 200x and 2010 to 2015, the same range the hint announces. Both have
  // to change together, along with the fallback year 2015 in RefreshPayerHeader and
  // W2CAfterInsert.
  year.Picture = QStringLiteral("199[#],20{0[#],1[0,1,2,3,4,5]}");
  year.Hint = QStringLiteral("Reporting years supported: 1990 - 2015|");
  // The combo starts without items; the constructor fills it from the Country table.
  TBoxControl country = Ctl("coCountryCode", "CountryCode", TControlKind::ComboList, 2);
  TBoxControl zip = ZipControl();
  TBoxControl zipExt = ZipExtControl();
  // The text before the bar in these hints is what eventFilter shows as the panel's caption while
  // the edit has the focus, so it must make sense on its own.
  auto name = [](const char* ctl, const char* field, TControlKind kind, int len, const char* hint) {
    return W2CHinted(Ctl(ctl, field, kind, len), QString::fromLatin1(hint));
  };
  TBoxDescription flags =
      Box("pnAddressFlags", QString(),
          {W2CHinted(Check("chForeign", "Foreign", QStringLiteral("Foreign")), QString(), 390)},
          9, 0, 1);
  // Both headings occupy the same cells, row 8 from column 4, and ShowContainer shows the one that
  // belongs to the current container. They hold no controls, so a click on them has nothing to
  // focus.
  TBoxDescription federalHeading = Box("pnFederalHeading",
                                       QStringLiteral("Previously reported / Correct information"),
                                       {}, 8, 4, 2);
  federalHeading.ClickFocuses = false;
  TBoxDescription stateHeading =
      Box("pnStateHeading",
          QStringLiteral("State Correction Information / Locality Correction Information"), {}, 8,
          4, 2);
  stateHeading.ClickFocuses = false;
  // An empty panel that reserves the place of the swap button; the constructor puts the button in
  // once the window exists.
  TBoxDescription swap = Box("pnContainerSwap", QString(), {}, 9, 4, 2);
  swap.ClickFocuses = false;

  // All three previously reported flags come before the three corrected ones, which puts each side
  // on its own line when the box is later split into two.
  QVector<TBoxControl> box13;
  for (const char* side : {"P", "C"}) {
    const char* lower = side[0] == 'P' ? "p" : "c";
    const QString prefix = side[0] == 'P' ? QStringLiteral("Previously reported: ")
                                          : QStringLiteral("Correct information: ");
    struct Flag {
      const char* stem;
      const char* text;
      const char* hint;
    };
    for (const Flag& f : {Flag{"STA", "Statutory employee", "Statutory employee"},
                          Flag{"RET", "Retirement plan", "Retirement plan"},
                          Flag{"TPS", "Third-party sick pay", "Third-party sick pay"}}) {
      // Side and stem give chPSTA over the field PSTA, and so on to chCTPS. eventFilter lists
      // these six control names for its red label, and FalseFlags lists the six fields.
      const QByteArray ch = QByteArray("ch") + side + f.stem;
      const QByteArray fl = QByteArray(side) + f.stem;
      box13 << W2CHinted(Check(ch.constData(), fl.constData(), QString::fromLatin1(f.text)),
                         prefix + QString::fromLatin1(f.hint) + QLatin1Char('|'), 286);
      (void)lower;
    }
  }
  QVector<TBoxControl> box14;
  for (const char* side : {"P", "C"})
    for (int line = 1; line <= 3; ++line) {
      // Gives edPB14Line1 over PB14Line1 up to edCB14Line3 over CB14Line3, three lines for each
      // side with the previously reported ones first.
      const QByteArray ed = W2CName("ed@B14Line#", side, line);
      const QByteArray f = W2CName("@B14Line#", side, line);
      box14 << W2CHinted(Ctl(ed.constData(), f.constData(), TControlKind::UpperEdit, 15),
                         QString(), 284);
    }

  // The numbers after the controls are row, column and, where given, the column span. The domestic
  // and the foreign address boxes share the four cells of row 8, and chForeignClick shows one set
  // at a time. pnCity and pnForeignCity edit the same City column, so a city survives a change of
  // the Foreign flag.
  d.Boxes = {
      Box("pnYear", QStringLiteral("Tax year/Form corrected"), {year}, 3, 2, 2),
      Box("pnSSN", QStringLiteral("d Employee's correct SSN"),
          {Ctl("edSSN", "SSN", TControlKind::Digits, 9)}, 4, 0, 2),
      Box("pnIncorrectSSN", QStringLiteral("f Employee's previously reported SSN"),
          {Ctl("edIncorrectSSN", "IncorrectSSN", TControlKind::Digits, 9)}, 4, 2, 2),
      Box("pnPFirstName", QStringLiteral("g Employee's previously reported (incorrect) name"),
          {name("edPFirstName", "PFirstName", TControlKind::CapEdit, 15,
                "Employee's previously reported first name|"),
           name("edPMiddle", "PMiddleInitial", TControlKind::UpperEdit, 1,
                "Employee's previously reported middle initial|"),
           name("edPLastName", "PLastName", TControlKind::CapEdit, 20,
                "Employee's previously reported last name|")},
          5, 0, 4),
      Box("pnFirstName", QStringLiteral("h Employee's first name and initial"),
          {name("edFirstName", "FirstName", TControlKind::CapEdit, 15, "Employee's first name|"),
           name("edMiddle", "MiddleInitial", TControlKind::UpperEdit, 1,
                "Employee's middle initial|")},
          6, 0, 2),
      Box("pnLastName", QStringLiteral("Last name"),
          {name("edLastName", "LastName", TControlKind::CapEdit, 16, "Employee's last name|")}, 6,
          2),
      Box("pnSuffix", QStringLiteral("Suff."),
          {name("edSuffix", "Suffix", TControlKind::CapEdit, 3,
                "Employee's suffix (JR, SR, III, etc.)|")},
          6, 3),
      Box("pnStreet", QStringLiteral("i Employee's address and ZIP code"),
          {name("edStreet", "Street", TControlKind::CapEdit, 34,
                "Employee's street address line 1|"),
           name("edStreet2", "Street2", TControlKind::CapEdit, 34,
                "Employee's street address line 2|")},
          7, 0, 4),
      Box("pnCity", QStringLiteral("City"),
          {name("edCity", "City", TControlKind::CapEdit, 17, "Employee's city|")}, 8, 0),
      Box("pnState", QStringLiteral("State"), {Ctl("coState", "State", TControlKind::StateCombo)},
          8, 1),
      Box("pnZip", QStringLiteral("Zip Code"), {zip}, 8, 2),
      Box("pnZipExt", QStringLiteral("Zip Ext."), {zipExt}, 8, 3),
      Box("pnForeignCity", QStringLiteral("City"),
          {name("edForeignCity", "City", TControlKind::CapEdit, 17, "Employee's city|")}, 8, 0),
      Box("pnForeignState", QStringLiteral("State/Province"),
          {Ctl("edForeignState", "ForeignState", TControlKind::CapEdit, 18)}, 8, 1),
      Box("pnForeignPostal", QStringLiteral("Postal Code"),
          {Ctl("edForeignPostal", "ForeignPostalCode", TControlKind::UpperEdit, 10)}, 8, 2),
      Box("pnCountryCode", QStringLiteral("CC"), {country}, 8, 3),
      flags,
      // The federal container (boxes 1-14).
      W2CPairMoney("pnWages", QStringLiteral("1 Wages, tips, other compensation"), "Wages", 0, 4),
      W2CPairMoney("pnFederal", QStringLiteral("2 Federal income tax withheld"), "Federal", 0, 5),
      W2CPairMoney("pnSSWages", QStringLiteral("3 Social security wages"), "SSWages", 1, 4),
      W2CPairMoney("pnSSTax", QStringLiteral("4 Social security tax withheld"), "SSTax", 1, 5),
      W2CPairMoney("pnMDWages", QStringLiteral("5 Medicare wages and tips"), "MDWages", 2, 4),
      W2CPairMoney("pnMDTax", QStringLiteral("6 Medicare tax withheld"), "MDTax", 2, 5),
      W2CPairMoney("pnSSTips", QStringLiteral("7 Social security tips"), "SSTips", 3, 4),
      W2CPairMoney("pnAllTips", QStringLiteral("8 Allocated tips"), "AllTips", 3, 5),
      W2CPairMoney("pnDepCare", QStringLiteral("10 Dependent care benefits"), "DepCare", 4, 4),
      W2CPairMoney("pnNonqual", QStringLiteral("11 Nonqualified plans"), "Nonqual", 4, 5),
      W2CBox12("pn12a", "a", 1, 5, 4),
      W2CBox12("pn12b", "b", 2, 5, 5),
      W2CBox12("pn12c", "c", 3, 6, 4),
      W2CBox12("pn12d", "d", 4, 6, 5),
      Box("pnBox13", QStringLiteral("13 Previously reported / Correct information"), box13, 7, 4),
      Box("pnBox14", QStringLiteral("14 Other (previously reported / correct information)"),
          box14, 7, 5),
      federalHeading,
  };
  // The state boxes are added before the loop below, which has to see the boxes of both containers
  // to set their line count.
  d.Boxes += W2CStateBoxesDescription();
  d.Boxes << stateHeading << swap;
  for (TBoxDescription& b : d.Boxes) {
    if (b.Name == QLatin1String("pnBox13")) b.HighlightOnFocus = true;
    // Every pair box of both containers: the previously reported line over the correct one.
    const bool pairs = W2CFederalBoxes().contains(b.Name) || W2CStateBoxes().contains(b.Name);
    // Two lines split the controls in half: a money pair has one on each line, box 12 a code and
    // an amount, box 13 three flags. The headings have no controls and keep their default.
    if (pairs && b.Controls.size() > 1) b.Lines = 2;
  }

  using FT = fvdb::FieldType;
  // W2CCalcFields fills these. The name lengths have to hold the parts and the spaces between
  // them: the previous name needs 15 + 1 + 20 and two spaces, which is exactly 38; the current one
  // needs 15 + 1 + 16 + 3 and three spaces, 38 of its 40.
  d.CalcFields = {{"TaxpayerID", FT::String, 11, {}},
                  {"EmployeeFullName", FT::String, 40, {}},
                  {"EmployeePFullName", FT::String, 38, {}},
                  {"CorrectedSSNorName", FT::Boolean, 0, {}},
                  {"ForeignStatePostalCC", FT::String, 40, {}},
                  {"ForeignCountry", FT::String, 35, {}},
                  {"EDelivers", FT::String, 150, {}}};
  // Collects the 22 named pairs for each side, 44 columns in all, first the P columns and then the
  // C columns. The empty test drops slot 14, which would otherwise leave a bare "P" or "C" as a
  // column name and fail when a new return is zeroed.
  for (const char* side : {"P", "C"})
    for (int pair = 0; pair < TW3cTotals::PairCount; ++pair)
      if (!W3cPairColumn(pair).isEmpty())
        d.ZeroAmounts << QString::fromLatin1(side) + W3cPairColumn(pair);
  // W2CAfterInsert sets these to false. Summary and Mag are left out because a new return starts
  // with both of them on.
  d.FalseFlags = {"Void", "Printed", "PSTA", "PRET", "PTPS", "CSTA", "CRET", "CTPS"};
  // The totals cover the same money columns that a new return starts at zero, so a column added to
  // W3cPairColumn reaches both.
  d.Totals.Columns = d.ZeroAmounts;
  d.Totals.MessageBox = QStringLiteral("pnYear");
  d.OrderBy = {{QStringLiteral("Employee Name"), QStringLiteral("IX_NAME")},
               {QStringLiteral("Natural Order"), QStringLiteral("IX_DEFAULT")},
               {QStringLiteral("Social Security"), QStringLiteral("IX_TIN")},
               {QStringLiteral("State"), QStringLiteral("IX_STATE")},
               {QStringLiteral("Zip Code"), QStringLiteral("IX_ZIP")}};
  d.LocateColumns = {{"SSN", QStringLiteral("SSN"), 9, false},
                     {"LastName", QStringLiteral("Last Name"), 15, false},
                     {"FirstName", QStringLiteral("First Name"), 14, false},
                     {"MiddleInitial", QStringLiteral("MI"), 2, false},
                     {"State", QStringLiteral("ST"), 3, false},
                     {"Zip", QStringLiteral("Zip"), 6, false},
                     {"Year", QStringLiteral("Year"), 4, false},
                     {"Counter", QStringLiteral("ID #"), 6, false},
                     {"Void", QStringLiteral("Void"), 4, true},
                     {"Mag", QStringLiteral("Efile"), 4, true},
                     {"Summary", QStringLiteral("W-3c"), 4, true},
                     {"Printed", QStringLiteral("Printed"), 4, true}};
  d.LocateEditControl = QStringLiteral("edFirstName");
  d.IdEdit = QStringLiteral("edSSN");  // also the taxpayer-id column (SSN) of Filers and warnings
  d.TinChangeWarnsCorrections = true;  // a W-2c warns for every client
  d.NameColumns = {QStringLiteral("EmployeeFullName")};
  // No W-9 requests for these returns: no W-9 status button.
  d.W9Button = false;
  d.OmittedMenuItems = {QStringLiteral("Verify..."),
                        QStringLiteral("Customize..."),
                        QStringLiteral("Simple EFile Instructions"),
                        QStringLiteral("Print and Mail..."),
                        QStringLiteral("CFSP Exception Report"),
                        QStringLiteral("Missing TIN Register"),
                        QStringLiteral("TIN Matching Error Register"),
                        QStringLiteral("IRSTAX File..."),
                        QStringLiteral("Roll Forward Prior Year..."),
                        QStringLiteral("Filtering..."),
                        QStringLiteral("Assign Account Numbers..."),
                        QStringLiteral("Update Taxpayer Database..."),
                        QStringLiteral("Clear Corrected Indicators..."),
                        QStringLiteral("Set Corrected (G) Indicators..."),
                        QStringLiteral("Set Corrected (C) Indicators..."),
                        QStringLiteral("Locate the return to be corrected...")};
  // Each pair holds the common menu caption and the wording this form shows in its place.
  d.MenuCaptions = {{QStringLiteral("Another Client's Returns..."),
                     QStringLiteral("Another Client's W-2c Returns...")},
                    {QStringLiteral("Clear 1096 Indicators..."),
                     QStringLiteral("Clear W-3C Indicators...")},
                    {QStringLiteral("Set 1096 Indicators..."),
                     QStringLiteral("Set W-3C Indicators...")}};
  d.PayerHeader.Telephone = TPayerTelephone::None;
  d.PayerHeader.FontPoints = 8;
  d.NotesHintFollowsNotes = true;

  // The commands receive the common window type and cast it down without a check. That holds as
  // long as this description belongs to a TfvW2C, which is the class that passes it to its base.
  TFileCommand swapCommand;
  swapCommand.Caption = QStringLiteral("Swap Containers");
  swapCommand.After = QStringLiteral("Totals");
  swapCommand.Shortcut = QKeySequence(Qt::Key_F6);
  swapCommand.Run = [](TFormWindow& w) { static_cast<TfvW2C&>(w).bContainerSwapClick(); };
  TFileCommand wageReport;
  // The doubled ampersand shows as one in a menu; a single one would mark a shortcut letter
  // instead.
  wageReport.Caption = QStringLiteral("State && Local Wage Report");
  wageReport.After = QStringLiteral("Register Listing");
  wageReport.Shortcut = QKeySequence(Qt::CTRL | Qt::Key_S);
  wageReport.Run = [](TFormWindow& w) { static_cast<TfvW2C&>(w).W2cStateWageReport(); };
  d.FileCommands = {swapCommand, wageReport};

  auto w2c = [](TFormWindow& w) -> TfvW2C& { return static_cast<TfvW2C&>(w); };
  d.TotalsRun = [w2c](TFormWindow& w) { w2c(w).W3cTotalsRun(); };
  d.EFileRun = [w2c](TFormWindow& w) { w2c(w).W2cEFileRun(); };
  d.TextImport = [w2c](TFormWindow& w) { W2CImportTextFile(w2c(w)); };
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5128;  // the form's own topic (F1 on the window)
  return d;
}

// Fields may be written in these two states. FillStateID tests it before it stores anything, and
// chForeignClick uses it to tell a user's change from a record that is merely being shown.
bool W2CEditing(const fvdb::Dataset& t) {
  return t.state() == DatasetState::Edit || t.state() == DatasetState::Insert;
}

QString W2CText(const fvdb::Dataset& t, const char* f) {
  return t.fieldByName(QString::fromLatin1(f)).asString();
}

// The name in one line: first name, middle initial, last name and suffix, each when not blank.
QString W2CJoinName(const QString& first, const QString& middle, const QString& last,
                    const QString& suffix) {
  // Trimming and skipping blanks keeps double spaces out of the result: "Ann", "", "Lee" and "JR"
  // give "Ann Lee JR". When all four are blank the result is empty.
  QStringList parts;
  for (const QString& p : {first, middle, last, suffix})
    if (!p.trimmed().isEmpty()) parts << p.trimmed();
  return parts.join(QLatin1Char(' '));
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid for the
// windows, the form module and the import schema that use it.
const TFormDescription& W2CDescription() {
  static const TFormDescription description = BuildW2CDescription();
  return description;
}

// --- the window ------------------------------------------------------------------------------

TfvW2C::TfvW2C(QWidget* parent) : TFormWindow(W2CDescription(), parent) {
  W3COptions = new TfmW3COptions(this);
  // Falls back to the active client when the window has no client of its own yet.
  W3COptions->ClientId = ClientId.isEmpty() ? ActiveClientId : ClientId;
  // The edit the window comes back to after New, Save, Cancel and its bulk work.
  TINEdit = Control(QStringLiteral("edFirstName"));
  if (lbCorrectionStatus) lbCorrectionStatus->hide();
  if (lbFormType) lbFormType->setText(QStringLiteral("Form W-2c"));
  if (TTaxPanel* p = Box(QStringLiteral("pnZip")))
    p->setToolTip(QStringLiteral("Double-click for Zip Code lookup"));
  // The normal captions are kept here because eventFilter replaces them with a hint while an edit
  // has the focus and needs the originals to put back. They must be read before any of those edits
  // can be entered.
  if (TTaxPanel* p = Box(QStringLiteral("pnFirstName"))) employeeCaption_ = p->Caption();
  if (TTaxPanel* p = Box(QStringLiteral("pnPFirstName"))) previousNameCaption_ = p->Caption();
  if (WarningLog)
    WarningLog->setWindowTitle(QStringLiteral("W-2C - ") + ActiveClientId +
                               QStringLiteral(" Warning Log"));
  if (QAction* a = MenuItem(QStringLiteral("Address Verification")))
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));

  // The country codes of the foreign address.
  if (auto* cc = qobject_cast<QComboBox*>(Control(QStringLiteral("coCountryCode")))) {
    // The leading empty entry lets the user clear the country again.
    QStringList codes{QString()};
    // A Country table that cannot be read must not keep the window from opening; the combo then
    // offers the blank entry and whatever was read up to that point. Opening the table here also
    // matters later: W2CCalcFields looks up the country's name when the table is open and shows
    // the bare code when it is not.
    try {
      if (!FVDM->Country.active()) FVDM->Country.open();
      for (const fvdb::Row& row : FVDM->ZADOVeroDoreBase.select(
               QStringLiteral("SELECT Code FROM {Country} ORDER BY Code")))
        if (!row.value(0).toString().trimmed().isEmpty()) codes << row.value(0).toString();
    } catch (const std::exception&) {
    }
    cc->addItems(codes);
    cc->setMaxVisibleItems(15);
  }
  // The employer's state ids are offered, and any other may be typed. Choosing one from the
  // list (a click on it, or the arrow keys) stores it and opens the client's edit window on
  // its State ID page, where the employer's ids are kept.
  for (const char* n : {"coState1IDp", "coState1IDc", "coState2IDp", "coState2IDc"})
    if (auto* c = qobject_cast<fvui::DbComboBox*>(Control(QString::fromLatin1(n)))) {
      // The limit of 15 repeats the length given to these controls in the description, since typed
      // text goes through the combo's line edit.
      c->setListOnly(false);
      if (c->lineEdit()) c->lineEdit()->setMaxLength(15);
      // The activated signal comes from a choice by the user and not from changes made in code, so
      // refilling the lists or loading a record does not open the client window.
      connect(c, &QComboBox::activated, this,
              fvui::guarded([this](int) { muMainFileClientClick(true); }));
    }

  // A click on the employer's EIN opens the client's edit window (as box c does).
  if (lbPayerFederalId) {
    lbPayerFederalId->setCursor(Qt::PointingHandCursor);
    // A label has no click signal, so the event filter watches for the mouse release on it.
    lbPayerFederalId->installEventFilter(this);
  }

  // The swap button of the containers.
  if (TTaxPanel* p = Box(QStringLiteral("pnContainerSwap"))) {
    bContainerSwap = new QPushButton(QStringLiteral("State / Local Information (F6)"), p);
    bContainerSwap->setObjectName(QStringLiteral("bContainerSwap"));
    // Without focus of its own the button does not pull the focus away when clicked; ShowContainer
    // decides where the focus goes.
    bContainerSwap->setFocusPolicy(Qt::NoFocus);
    if (p->layout()) p->layout()->addWidget(bContainerSwap);
    connect(bContainerSwap, &QPushButton::clicked, this,
            fvui::guarded([this] { bContainerSwapClick(); }));
  }

  // The W-2c's own dataset rules take the place of the common ones.
  fvdb::Table& t = *txForm;
  // Assigning a handler replaces the one that was there, so these methods have to do the complete
  // job themselves. The two handlers further down, afterOpen and onStateChange, call the common
  // method first and then add the W-2c's part.
  t.afterInsert = [this](fvdb::Dataset&) { W2CAfterInsert(); };
  t.beforePost = [this](fvdb::Dataset&) { W2CBeforePost(); };
  t.afterPost = [this](fvdb::Dataset&) { W2CAfterPost(); };
  t.onCalcFields = [this](fvdb::Dataset&) { W2CCalcFields(); };
  // Box 15: a state entered or cleared on either side fills or clears its employer's state id.
  auto hookFields = [this] {
    for (const char* side : {"P", "C"})
      for (int line : {1, 2}) {
        const QString state = QString::fromLatin1(side) + QStringLiteral("State%1").arg(line);
        // The handler captures the field name by value because it outlives the loop. For PState1
        // the matching ID column is PState1ID.
        if (fvdb::Field* f = txForm->findField(state))
          f->onChange = [this, state](fvdb::Field&) {
            // Runs that write many returns supply their own values; without this test each state
            // they store could trigger a lookup and fill in an ID they did not set.
            if (Importing || Totaling || BulkUpdating) return;
            FillStateID(state, state + QStringLiteral("ID"));
          };
      }
  };
  // Hooks the fields again after every open, while the call below the handler covers a table that
  // is open already. The lambda is captured by copy, since the local one is gone once the
  // constructor ends.
  t.afterOpen = [this, hookFields](fvdb::Dataset&) {
    txFormAfterOpen();
    hookFields();
    W2CRecordFocus();
  };
  hookFields();
  DataSource->onStateChange = [this](fvui::DataSource&) {
    DataSourceStateChange();
    W2CRecordFocus();
  };
  W2CRecordFocus();
  // Seeds the carried address and year from the last return in natural order, so that the first
  // insert in this session repeats it. The bookmark brings the window back to the return it stood
  // on. With an empty file nothing is loaded, the carried year stays unset and W2CAfterInsert
  // takes the client's.
  if (t.active() && t.recordCount() > 0) {
    const fvdb::Bookmark mark = t.bookmark();
    t.setIndexName(QStringLiteral("IX_DEFAULT"));
    t.last();
    W2CLoadRecipientAddress();
    t.returnTo(mark);
  }

  // Controls whose entering, leaving or double-click has a rule.
  for (const char* n : {"edFirstName",
                        "edMiddle", "edLastName", "edSuffix", "edStreet", "edStreet2", "edZip",
                        "edPFirstName", "edPMiddle", "edPLastName", "edCity"})
    if (QWidget* w = Control(QString::fromLatin1(n))) {
      w->installEventFilter(this);
      // In an editable combo the mouse and focus events reach the inner line edit and not the
      // combo, so both need the filter.
      if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
    }
  if (TTaxPanel* p = Box(QStringLiteral("pnZip"))) p->installEventFilter(this);
  RefreshPayerHeader();
  chForeignClick();
  // The window is not visible yet, so this sets the panels and captions and leaves the focus
  // alone; FormShow chooses the focus later.
  ShowContainer(TContainer::Federal);
}

// FormDestroy runs here, while the object is still a complete TfvW2C. The global pointer is
// cleared if it refers to this window, so that closing an older window does not lose a newer one
// that has taken its place.
TfvW2C::~TfvW2C() {
  FormDestroy();
  if (fvW2C == this) fvW2C = nullptr;
}

// Looks up one column of the active client, opening the client table if necessary. Callers treat
// an empty text as a missing value, and every call is a lookup of its own.
QString TfvW2C::ClientValue(const char* column) const {
  fvdb::Table& client = FVDM->Client;
  if (!client.active()) client.open();
  return client.lookup(QStringLiteral("Id"), {ActiveClientId}, QString::fromLatin1(column))
      .toString();
}

// The year takes the focus last, because ShowContainer moves it to the first federal amount when
// the window is already visible.
void TfvW2C::FormShow() {
  TFormWindow::FormShow();
  ShowContainer(TContainer::Federal);
  if (QWidget* year = Control(QStringLiteral("edYear")); year && year->isEnabled()) year->setFocus();
}

// The common version goes first, since the title, the address memo and the labels set here
// override what it leaves. Its result is passed on unchanged. This is also where the state ID
// lists are rebuilt, as they depend on the active client.
bool TfvW2C::RefreshPayerHeader() {
  const bool found = TFormWindow::RefreshPayerHeader();
  setWindowTitle(QStringLiteral("W-2C - ") + ActiveClientId);
  // Box c as the W-2c prints it: the name, the street lines (the second when not blank), each
  // cut to 34 characters, and the city line of 32.
  if (memoClientInformation) {
    // With a blank second street line the memo has three lines, otherwise four; the last is the
    // city line added below.
    QStringList lines{ClientValue("Name1").left(34), ClientValue("Street1").left(34)};
    if (!ClientValue("Street2").trimmed().isEmpty()) lines << ClientValue("Street2").left(34);
    const bool foreign =
        FVDM->Client.lookup(QStringLiteral("Id"), {ActiveClientId}, QStringLiteral("Foreign"))
            .toBool();
    // A foreign client keeps its city in Street3 and has its own columns for province and postal
    // code; the last part is empty because there is no ZIP extension.
    lines << (foreign ? Vexmo::FormatCityLine32(ClientValue("Street3"),
                                                ClientValue("MMREFForeignState"),
                                                ClientValue("MMREFPostalCode"), QString())
                      : Vexmo::FormatCityLine32(ClientValue("City"), ClientValue("State"),
                                                ClientValue("Zip"), ClientValue("ZipExt")));
    memoClientInformation->setPlainText(lines.join(QLatin1Char('\n')));
  }
  const QString year = ClientValue("TaxYear").trimmed();
  if (lbTaxYear)
    lbTaxYear->setText((year.isEmpty() ? QStringLiteral("2015") : year) +
                       QStringLiteral(" - Form W-2c"));
  if (lbCorrectionStatus) lbCorrectionStatus->hide();
  FillStateIDLists();
  return found;
}

// Reloads the employer's IDs for the active client into the four ID combos, leaving out blanks and
// duplicates. If the table cannot be read the lists end up empty or partial, but the combos can
// still be typed in and keep their current text.
void TfvW2C::FillStateIDLists() {
  QStringList ids;
  try {
    for (const fvdb::Row& row : FVDM->ZADOVeroDoreBase.select(
             QStringLiteral("SELECT StateID FROM {CSID} WHERE TRIM(ClientID) = :c"),
             {{QStringLiteral("c"), ActiveClientId.trimmed()}})) {
      const QString id = row.value(0).toString().trimmed();
      if (!id.isEmpty() && !ids.contains(id)) ids << id;
    }
  } catch (const std::exception&) {
  }
  for (const char* n : {"coState1IDp", "coState1IDc", "coState2IDp", "coState2IDc"})
    if (auto* c = qobject_cast<QComboBox*>(Control(QString::fromLatin1(n)))) {
      // Clearing the combo also wipes its edit text, so the text is saved and put back. Signals
      // are blocked meanwhile; otherwise the passing empty text could be taken for a change to the
      // record.
      const QString text = c->currentText();
      const QSignalBlocker block(c);
      c->clear();
      c->addItems(ids);
      c->setEditText(text);
    }
}

// Keeps the ID in step with its state: an emptied state clears the ID, and an entered one looks up
// the client's ID for it. An ID that is already filled is left as it is, so a typed value is not
// overwritten. Outside Edit and Insert nothing happens, which keeps mere browsing from changing a
// return.
void TfvW2C::FillStateID(const QString& stateField, const QString& idField) {
  fvdb::Table& t = *txForm;
  if (!t.active() || !W2CEditing(t)) return;
  // The state is trimmed and put in upper case to match the lookup key, so "ny " finds the row for
  // NY.
  const QString state = t.fieldByName(stateField).asString().trimmed().toUpper();
  fvdb::Field& id = t.fieldByName(idField);
  if (state.isEmpty()) {
    // Writes only when there is something to clear, to avoid a needless change to the field.
    if (!id.asString().isEmpty()) id.setAsString(QString());
    return;
  }
  if (!id.asString().trimmed().isEmpty()) return;
  fvdb::Table& csid = FVDM->Csid;
  if (!csid.active()) csid.open();
  const QString found =
      csid.lookup(QStringLiteral("ClientID;State"), {ActiveClientId, state}, QStringLiteral("StateID"))
          .toString()
          .trimmed();
  // Without a row for this client and state the ID simply stays blank for the user to type.
  if (!found.isEmpty()) id.setAsString(found);
}

// Shows the address boxes that fit the record's Foreign flag, reading the field and not the check
// box. A closed table counts as domestic, so the constructor can call it safely in that state.
void TfvW2C::chForeignClick() {
  const bool foreign =
      txForm && txForm->active() && txForm->fieldByName(QStringLiteral("Foreign")).asBoolean();
  for (const char* n : {"pnCity", "pnState", "pnZip", "pnZipExt"})
    if (TTaxPanel* p = Box(QString::fromLatin1(n))) p->setVisible(!foreign);
  for (const char* n : {"pnForeignCity", "pnForeignState", "pnForeignPostal", "pnCountryCode"})
    if (TTaxPanel* p = Box(QString::fromLatin1(n))) p->setVisible(foreign);
  // The unused set accepts focus by click alone, which takes it out of the Tab order; the visible
  // set accepts both.
  for (const char* n : {"edCity", "coState", "edZip", "edZipExt"})
    if (QWidget* w = Control(QString::fromLatin1(n)))
      w->setFocusPolicy(foreign ? Qt::ClickFocus : Qt::StrongFocus);
  for (const char* n : {"edForeignCity", "edForeignState", "edForeignPostal", "coCountryCode"})
    if (QWidget* w = Control(QString::fromLatin1(n)))
      w->setFocusPolicy(foreign ? Qt::StrongFocus : Qt::ClickFocus);
  QWidget* box = Control(QStringLiteral("chForeign"));
  // The focus moves on to the city when the user has just changed the check box during an edit. At
  // other times, as when the constructor calls this, it stays put.
  if (box && box->hasFocus() && txForm && W2CEditing(*txForm))
    if (QWidget* w = Control(foreign ? QStringLiteral("edForeignCity") : QStringLiteral("edCity")))
      w->setFocus();
}

// Shows and enables one set of boxes and hides and disables the other, which is necessary because
// they share cells. The employee boxes are not touched. The caption of the button and of the File
// item names the container that comes next, not the current one.
void TfvW2C::ShowContainer(TContainer container) {
  Container = container;
  const bool federal = container == TContainer::Federal;
  for (const QString& n : W2CFederalBoxes())
    if (TTaxPanel* p = Box(n)) {
      p->setVisible(federal);
      p->setEnabled(federal);
    }
  for (const QString& n : W2CStateBoxes())
    if (TTaxPanel* p = Box(n)) {
      p->setVisible(!federal);
      p->setEnabled(!federal);
    }
  if (bContainerSwap)
    bContainerSwap->setText(federal ? QStringLiteral("State / Local Information (F6)")
                                    : QStringLiteral("Federal Information (F6)"));
  // The File item names the container it brings forward (it keeps its common caption for
  // the lookups by caption).
  if (QAction* a = MenuItem(QStringLiteral("Swap Containers"))) {
    a->setProperty("CommonCaption", QStringLiteral("Swap Containers"));
    a->setText(federal ? QStringLiteral("State / Local Information")
                       : QStringLiteral("Federal Information"));
  }
  // A hidden window cannot take the focus usefully, and the constructor calls this before the
  // window is shown.
  if (!isVisible()) return;
  if (QWidget* w = Control(federal ? QStringLiteral("edPWages") : QStringLiteral("coState1p")))
    if (w->isEnabled()) w->setFocus();
}

// The button and the F6 command both end up here, so they share the one state held in Container.
void TfvW2C::bContainerSwapClick() {
  ShowContainer(Container == TContainer::Federal ? TContainer::State : TContainer::Federal);
}

void TfvW2C::BindToolbarActions() {
  TFormWindow::BindToolbarActions();  // the common buttons run the form's own runs through them
}

// --- dataset rules ---------------------------------------------------------------------------

void TfvW2C::W2CRecordFocus() {
  // Browsing (as after every save) the window stands on a row whenever the table has one, and
  // while a run writes returns with the controls off the choice waits for the run's next save:
  // the table is not counted for each return an import or a run writes.
  bool returns = false;
  // A table that is missing or closed counts as empty and sends the focus to the year. In Browse
  // the cheap isEmpty is enough; in other states the rows are counted, unless controls are
  // disabled, in which case the previous choice stands.
  if (txForm && txForm->active()) {
    if (txForm->state() == fvdb::DatasetState::Browse)
      returns = !txForm->isEmpty();
    else if (txForm->controlsDisabled())
      return;
    else
      returns = txForm->recordCount() > 0;
  }
  // With returns present the window comes back to the first name; in an empty file it starts at
  // the year.
  if (QWidget* w = Control(returns ? QStringLiteral("edFirstName") : QStringLiteral("edYear")))
    RecordFocus = w;
}

// Copies the current return's address and year into the carried values for the next insert, so the
// table must be open and on a row. One set of state and postal values is filled and the other
// emptied; otherwise a domestic return after a foreign one would inherit both. City is shared by
// the two.
void TfvW2C::W2CLoadRecipientAddress() {
  const fvdb::Dataset& t = *txForm;
  CarryCity = W2CText(t, "City");
  if (t.fieldByName(QStringLiteral("Foreign")).asBoolean()) {
    CarryState.clear();
    CarryZip.clear();
    CarryZipExt.clear();
    CarryForeignState = W2CText(t, "ForeignState");
    CarryForeignPostalCode = W2CText(t, "ForeignPostalCode");
    CarryCountryCode = W2CText(t, "CountryCode");
    CarryForeign = true;
  } else {
    CarryState = W2CText(t, "State");
    CarryZip = W2CText(t, "Zip");
    CarryZipExt = W2CText(t, "ZipExt");
    CarryForeignState.clear();
    CarryForeignPostalCode.clear();
    CarryCountryCode.clear();
    CarryForeign = false;
  }
  CarryYear = t.fieldByName(QStringLiteral("Year")).asInteger();
}

// Fills a fresh return while it is still unsaved. Imports pass through here as well, so the
// container change and the hint are held back for them, while identity, year, flags and zero
// amounts are set in every case.
void TfvW2C::W2CAfterInsert() {
  fvdb::Table& t = *txForm;
  auto set = [&t](const char* f, const QVariant& v) {
    t.fieldByName(QString::fromLatin1(f)).setValue(v);
  };
  // A new return starts on the federal boxes.
  if (!Importing && !Totaling && Container != TContainer::Federal)
    ShowContainer(TContainer::Federal);
  // 1. The hint of the W-2 fetch, on the first return of an empty file.
  if (!Importing && !Totaling && t.recordCount() == 0) {
    try {
      fvdb::Database& db = FVDM->ZADOVeroDoreBase;
      if (db.tableExists(FetchTableName())) {
        fvdb::Table fetch(db);
        fetch.setTableName(FetchTableName());
        fetch.open();
        const bool any = fetch.recordCount() > 0;
        // The table is closed before the message opens, so it is not held while the user reads.
        fetch.close();
        if (any)
          Vexmo::MessageBoxTopMost(QStringLiteral("You can retrieve an employee's W-2 by double "
                                                  "clicking in the name or address area!"),
                                   QStringLiteral("Did you know?"), Vexmo::mbsOK, Vexmo::mdbFirst,
                                   Vexmo::miQuestion);
      }
    } catch (const std::exception&) {
      // The hint is only a hint: a W-2 table that cannot be read shows none.
    }
  }
  // 2-3. The return's identity.
  set("Id", ClientId);
  set("BulkTinResult", QString());
  AssignNewReturnIdentity(t);
  if (TinMatchPane) TinMatchPane(false, QString(), -1);
  // 4. The carried address.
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
  // 5. The year: the last return's, else the client's tax year.
  if (CarryYear == 0) {
    // A blank or non-numeric tax year fails the conversion and gives 2015. The result is kept as
    // the carried year, so later inserts skip the lookup until a saved return replaces it.
    bool ok = false;
    const int year = ClientValue("TaxYear").trimmed().toInt(&ok);
    CarryYear = ok ? year : 2015;
  }
  set("Year", CarryYear);
  // 6. Indicators, flags and amounts (box 9 stays empty).
  for (const QString& f : Description().FalseFlags) t.fieldByName(f).setAsBoolean(false);
  set("Summary", true);
  set("Mag", true);
  // Starts the 44 money columns at zero and not at null, so a box the user never visits still has
  // an amount to total.
  for (const QString& f : Description().ZeroAmounts) t.fieldByName(f).setAsCurrency(Currency());
}

// Stamps the return, tidies both numbers and then makes the one check. Locating and bulk updates
// leave a return entirely alone; imports and printing get the stamps and the tidying but no check,
// since there is no user at the edit to correct the number.
void TfvW2C::W2CBeforePost() {
  if (Locating || BulkUpdating) return;
  fvdb::Table& t = *txForm;
  const QDateTime now = fvform::FormStampNow();
  // The user name is read once for the life of the program and cut to 15 characters.
  static const QString user = Vexmo::GetWindowsUserName().left(15);
  // The creation stamp is set on the first save and never again. It uses the same moment as the
  // update stamp, so the two agree on a new return.
  if (t.state() == DatasetState::Insert) {
    t.fieldByName(QStringLiteral("CreateDate")).setValue(now);
    t.fieldByName(QStringLiteral("CreateUser")).setAsString(user);
    t.fieldByName(QStringLiteral("CreateDay")).setAsDate(now.date());
  }
  t.fieldByName(QStringLiteral("UpdateDate")).setValue(now);
  t.fieldByName(QStringLiteral("UpdateUser")).setAsString(user);
  t.fieldByName(QStringLiteral("UpdateDay")).setAsDate(now.date());
  for (const char* f : {"SSN", "IncorrectSSN"}) {
    fvdb::Field& field = t.fieldByName(QString::fromLatin1(f));
    // The field is written back only when removing the spaces changed it.
    const QString digits = StripTinSpaces(field.asString());
    if (digits != field.asString()) field.setAsString(digits);
  }
  if (Importing || Printing) return;
  // The one check: the correct SSN (for every client, corrections clients too).
  const QString shown = StripTinSpaces(ControlText(QStringLiteral("edSSN")));
  // The edit and the field must both be empty. A number that is typed but not yet stored, or
  // stored but not shown, passes.
  if (shown.isEmpty() && t.fieldByName(QStringLiteral("SSN")).asString().trimmed().isEmpty()) {
    QApplication::beep();
    if (QWidget* w = Control(QStringLiteral("edSSN"))) {
      // Brings the window to the federal container first if the SSN edit cannot be seen; a hidden
      // edit would not take the focus. The message comes after the focus is set, so the user
      // returns to the right box.
      if (Container != TContainer::Federal && !w->isVisible()) ShowContainer(TContainer::Federal);
      w->setFocus();
    }
    Vexmo::ErrorAbortResFmt(1006, {QStringLiteral("Correct SSN")});
  }
}

// The focus choice is updated even for runs, before the early return. The posted return then
// becomes the source for the next insert's address and year, except in a run, whose returns must
// not replace what the user last entered.
void TfvW2C::W2CAfterPost() {
  W2CRecordFocus();
  if (Importing || Printing || BulkUpdating || Locating) return;
  W2CLoadRecipientAddress();
  // A state box that holds the focus shows what was posted: the focus goes to the year and
  // back, and the box shows its field afresh.
  if (!txForm || txForm->state() != fvdb::DatasetState::Browse) return;
  // The focus may be on the combo itself or on the line edit inside it, so both are tested. At
  // most one of the five can match, hence the break.
  QWidget* focus = QApplication::focusWidget();
  for (const char* n : {"coState", "coState1p", "coState1c", "coState2p", "coState2c"}) {
    auto* combo = qobject_cast<fvui::DbComboBox*>(Control(QString::fromLatin1(n)));
    if (!combo || !focus || (focus != combo && !combo->isAncestorOf(focus))) continue;
    if (QWidget* year = Control(QStringLiteral("edYear")); year && year->isEnabled())
      year->setFocus();
    combo->setFocus();
    // Reloads the field into the box, as the change of focus alone would leave the typed text
    // standing.
    if (combo->link().load) combo->link().load();
    break;
  }
}

// Recomputes the derived columns for the record at hand. It is skipped during imports and
// locating, where these columns would be worked out for row after row.
void TfvW2C::W2CCalcFields() {
  if (Importing || Locating) return;
  fvdb::Table& t = *txForm;
  // Ignores a name that the table does not have or that is not a calculated field, so a missing
  // column does not stop the others and stored data cannot be overwritten here.
  auto setCalc = [&t](const char* name, const QVariant& v) {
    if (fvdb::Field* f = t.findField(QString::fromLatin1(name)); f && f->isCalculated())
      f->setValue(v);
  };
  const bool suppress = fvMain && fvMain->Settings().SuppressDashes;
  setCalc("TaxpayerID", Vexmo::FormatTIN(QStringLiteral("SSN"), W2CText(t, "SSN"), suppress));
  setCalc("EmployeeFullName", W2CJoinName(W2CText(t, "FirstName"), W2CText(t, "MiddleInitial"),
                                          W2CText(t, "LastName"), W2CText(t, "Suffix")));
  setCalc("EmployeePFullName", W2CJoinName(W2CText(t, "PFirstName"), W2CText(t, "PMiddleInitial"),
                                           W2CText(t, "PLastName"), QString()));
  // One filled field among the previous SSN and the three parts of the previous name is enough to
  // make this true.
  bool corrected = false;
  for (const char* f : {"IncorrectSSN", "PFirstName", "PMiddleInitial", "PLastName"})
    corrected = corrected || !W2CText(t, f).trimmed().isEmpty();
  setCalc("CorrectedSSNorName", corrected);
  if (t.fieldByName(QStringLiteral("Foreign")).asBoolean()) {
    // City "Toronto", province "ON" and code "M5V 2T6" give "Toronto, ON M5V 2T6".
    setCalc("ForeignStatePostalCC", W2CText(t, "City").trimmed() + QStringLiteral(", ") +
                                        W2CText(t, "ForeignState").trimmed() + QLatin1Char(' ') +
                                        W2CText(t, "ForeignPostalCode").trimmed());
    // The country's name where the code has a row in Country; the code itself where it has
    // none. A failing look-up is the data module's error, not an unknown code.
    const QString code = W2CText(t, "CountryCode").trimmed();
    QString country = code;
    // The Country table is opened by the constructor; if that failed, the code itself stands in
    // for the name.
    if (!code.isEmpty() && FVDM->Country.active()) {
      const QString name = FVDM->CountryName(code).trimmed();
      if (!name.isEmpty()) country = name;
    }
    setCalc("ForeignCountry", country);
  } else {
    setCalc("ForeignStatePostalCC", QString());
    setCalc("ForeignCountry", QString());
  }
  setCalc("EDelivers", GetEDeliveryText());
}

// Handles the clicks and focus changes of the controls on which the constructor installed the
// filter. Clicks that have a rule end here with true. Focus events are passed on to the common
// window after the colors are set, because the control still has to receive them.
bool TfvW2C::eventFilter(QObject* watched, QEvent* event) {
  const QString name = watched->objectName();
  QObject* owner = watched;
  // A combo's line edit reports for its combo.
  if (qobject_cast<QLineEdit*>(watched) && qobject_cast<QComboBox*>(watched->parent()))
    owner = watched->parent();
  const QString ownerName = owner->objectName();
  try {
    // Reacting to the release and not the press makes the label behave like a button.
    if (event->type() == QEvent::MouseButtonRelease && watched == lbPayerFederalId) {
      muMainFileClientClick(false);
      return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
      static const QStringList fetchEdits = {"edFirstName", "edMiddle",  "edLastName",
                                             "edSuffix",    "edStreet",  "edStreet2"};
      if (fetchEdits.contains(ownerName)) {
        OpenFetchDialog();
        return true;
      }
      if (ownerName == QLatin1String("edZip") || ownerName == QLatin1String("pnZip")) {
        muMainToolsAddressVerificationClick();
        return true;
      }
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
      // Box 13's check boxes paint their label red while they hold the focus.
      static const QStringList box13 = {"chPSTA", "chPRET", "chPTPS", "chCSTA", "chCRET", "chCTPS"};
      if (box13.contains(name))
        if (auto* box = qobject_cast<QAbstractButton*>(watched))
          box->setStyleSheet(event->type() == QEvent::FocusIn ? QStringLiteral("color: red")
                                                              : QString());
      // The hint of the name and address edit in the caption of its panel, red while there.
      static const QStringList employee = {"edFirstName", "edMiddle", "edLastName", "edSuffix",
                                           "edStreet",    "edStreet2"};
      static const QStringList previous = {"edPFirstName", "edPMiddle", "edPLastName"};
      // The street edits count as employee fields too, so their hint also appears in the caption
      // of the first name panel.
      const bool isEmployee = employee.contains(name), isPrevious = previous.contains(name);
      if (isEmployee || isPrevious) {
        TTaxPanel* panel = Box(isEmployee ? QStringLiteral("pnFirstName")
                                          : QStringLiteral("pnPFirstName"));
        auto* w = qobject_cast<QWidget*>(watched);
        if (panel && w) {
          const bool in = event->type() == QEvent::FocusIn;
          // "Employee's first name|" is cut at the bar to "Employee's first name". An empty
          // tooltip leaves the normal caption in place.
          const QString hint = w->toolTip().section(QLatin1Char('|'), 0, 0);
          panel->setCaption(in && !hint.isEmpty()
                                ? hint
                                : (isEmployee ? employeeCaption_ : previousNameCaption_));
          panel->setStyleSheet(in ? QStringLiteral("color: red") : QString());
        }
      }
    }
  } catch (const fvui::SilentAbort&) {
    // An aborted action ends here: the exception must not leave an event filter and travel through
    // Qt's event loop. The event counts as handled.
    return true;
  }
  return TFormWindow::eventFilter(watched, event);
}

// --- commands the printing and e-file modules fill ----------------------------------------------

void TfvW2C::NotAvailable(const QString& command) {
  Vexmo::MessageBoxTopMost(command + QStringLiteral(" is not available for Form W-2c in this version."),
                           QStringLiteral("Information"), Vexmo::mbsOK, Vexmo::mdbFirst,
                           Vexmo::miInformation);
}

// The free function differs from this method in the case of a single letter. Written with a small
// c, the call would come back to this method without end; the same goes for the state wage report
// below.
void TfvW2C::W2cEFileRun() { ::W2CEFileRun(*this); }
// Print Forms, Print Forms for Selected Record, Control Report and Register Listing are the
// common window's runs over the W-2c print layout (W2CPrint.h, given to the module below).
void TfvW2C::W2cPrintForms() { muMainFilePrintFormsClick(); }
void TfvW2C::W2cPrintSelectedRecord() { muMainFilePrintSelectedRecordClick(); }
void TfvW2C::W2cControlReport() { muMainFilePrintControlClick(); }
void TfvW2C::W2cRegisterListing() { muMainFileRegisterListingClick(); }
void TfvW2C::W2cStateWageReport() { W2CStateWageReport(*this); }

// --- registration ----------------------------------------------------------------------------

void TfvW2C::Register() {
  // Registration stores functions and no window: the window is created when the module asks for
  // it, and the description is built when first needed.
  TFormModule module;
  module.CatalogRow = fiW2C;
  module.Description = &W2CDescription;
  module.Create = []() -> QWidget* {
    // The caller receives the window and the global pointer merely observes it. A second call
    // makes the pointer follow the newer window, which is why the destructor compares before
    // clearing it.
    fvW2C = new TfvW2C();
    return fvW2C.data();
  };
  module.Instance = []() -> QWidget* { return fvW2C.data(); };
  module.Files = [] { return W2CFileTables(); };
  // The printing part has to be added before the module is registered in the next line, so that it
  // is in what gets registered.
  AddW2CPrinting(module);  // the print layout and the W-3c's options and totals (W2CCommands)
  RegisterFormModule(module);
  // The text import's layout (the sample file and the guide's table).
  fvfiles::RegisterImportSchemas(QStringLiteral("W-2C"), [] {
    // The field captions come from the form's own description, so the import guide uses the same
    // wording as the window and follows any change to a box caption.
    return QList<fvfiles::TImportSchema>{W2CImportSchema([](const QString& field) {
      return fvform::CaptionOfField(W2CDescription(), field);
    })};
  });
}
