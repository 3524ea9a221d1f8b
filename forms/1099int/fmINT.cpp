// The Form 1099-INT window: its description and its registration with the form openers.
#include "forms/1099int/fmINT.h"

#include <QColor>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099int/IntEFile.h"
#include "forms/1099int/IntFiles.h"
#include "forms/1099int/IntPrint.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

QPointer<TfvINT> fvINT;

namespace int_window_detail {

using fvform::Box;
using fvform::Ctl;
using fvform::Money;
using fvform::PayerStateCombo;
using fvform::TBoxControl;
using fvform::TBoxDescription;
using fvform::TControlKind;
using fvform::TFormDescription;

// Box 12, which the window shows but does not keep, and the two blank places of the right column
// are filled; the boxes that show the payer's own numbers (read-only, taken from the client) are
// cream.
const QColor kFillerColour(0xFF, 0x80, 0x80);
const QColor kClientBoxColour(0xFF, 0xFB, 0xF0);

TBoxDescription IntCheckBox(const char* name, const QString& caption, const char* control,
                            const char* field, int row, int column) {
  return Box(name, caption, {Ctl(control, field, TControlKind::CheckBox)}, row, column, 1, true);
}

TFormDescription BuildDescription() {
  TFormDescription d;
  fvform::SetIdentity(d, fvform::FormIdentity(fi1099INT));
  d.RecipientNoun = QStringLiteral("recipient");
  d.Title1 = QStringLiteral("Interest");
  d.Title2 = QStringLiteral("Income");
  d.OMBNumber = QStringLiteral("OMB No. 1545-0112");
  d.ClientSize = QSize(769, 458);  // the window's client area at 96 dpi
  // The Filtering dialog lists the state taxes before boxes 10 to 13.
  d.FilterColumns = {
      "InterestIncome", "Early",       "InterestOnBonds",        "Federal",   "Investment",
      "ForeignTax",     "TaxExempt",   "PrivateActivity",        "State1Tax", "State2Tax",
      "MarketDiscount", "BondPremium", "BondPremiumOnExemptBond"};

  TBoxDescription fatca = IntCheckBox("pnFATCA", QStringLiteral("FATCA"), "chFATCA", "FATCA", 7, 3);
  fatca.Hint = QStringLiteral("FATCA filing requirement indicator|");
  fatca.HighlightOnFocus = true;
  TBoxDescription foreign =
      IntCheckBox("pnForeign", QStringLiteral("Foreign"), "chForeign", "Foreign", 8, 1);
  foreign.HighlightOnFocus = true;

  TBoxDescription secondTin = IntCheckBox("pnSecondTIN", QStringLiteral("2nd TIN"),
                                          "chSecondTINNotice", "SecondTINNotice", 8, 3);
  secondTin.HighlightOnFocus = true;

  TBoxControl rtn = Ctl("dbtextClientRTN", "", TControlKind::ClientLabel);
  rtn.ClientColumn = QStringLiteral("RTN");
  rtn.ClientAtRTN = true;
  TBoxDescription rtnBox = Box("pnRTN", QStringLiteral("Payer's RTN (optional)"), {rtn}, 0, 4);
  rtnBox.ClickFocuses = false;

  TBoxControl cusip = Ctl("edCUSIP", "CUSIP", TControlKind::UpperEdit, 13);
  TBoxControl country = Ctl("edForeignCountry", "ForeignCountry", TControlKind::UpperEdit, 10);
  TBoxDescription payerState1 = Box(
      "pnPayerState1", QStringLiteral("State #1 ID number"),
      {Ctl("lbPayerState1Number", "PayerState1Number", TControlKind::PayerStateLabel)}, 9, 1, 2);
  payerState1.ClickFocuses = false;
  TBoxDescription payerState2 = Box(
      "pnPayerState2", QStringLiteral("State #2 ID number"),
      {Ctl("lbPayerState2Number", "PayerState2Number", TControlKind::PayerStateLabel)}, 10, 1, 2);
  payerState2.ClickFocuses = false;
  TBoxDescription bondExempt = Money("pnBondExempt", QStringLiteral("13 Bond premium on tax..."),
                                     "edBondExempt", "BondPremiumOnExemptBond", 7, 5);
  bondExempt.Hint = QStringLiteral("Bond premium on tax-exempt bond|");
  TBoxDescription box12 = Box("pnBox12", QStringLiteral("12"), {}, 7, 4);
  box12.ClickFocuses = false;
  // The two fillers of the right column: beside boxes 2 and 3, and beside the state lines.
  TBoxDescription filler1 = Box("pnFiller1", QString(), {}, 1, 5);
  TBoxDescription filler2 = Box("pnFiller2", QString(), {}, 9, 5);
  for (TBoxDescription* f : {&filler1, &filler2}) {
    f->RowSpan = 2;
    f->ClickFocuses = false;
  }

  // Tab order: the recipient block (FATCA before the account number), the program boxes, the
  // interest boxes and the two state lines.
  d.Boxes = {fvform::TinTypeBox()};
  QVector<TBoxDescription> recipient = fvform::RecipientBoxes(QStringLiteral("RECIPIENT'S"));
  for (const TBoxDescription& b : recipient) {
    if (b.Name == QLatin1String("pnAccount")) d.Boxes << fatca;
    d.Boxes << b;
  }
  d.Boxes += QVector<TBoxDescription>{
      Box("pnCFSP", QStringLiteral("CFSP"), {Ctl("coCFSP", "CFSP", TControlKind::CFSPCombo)}, 8, 0),
      foreign,
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 2, 1, true),
      secondTin,
      Money("pnInterestIncome", QStringLiteral("1 Interest income"), "edInterestIncome",
            "InterestIncome", 0, 5),
      Money("pnEarly", QStringLiteral("2 Early withdrawal penalty "), "edEarly", "Early", 1, 4),
      Money("pnInterestOnBonds",
            QStringLiteral("3 Interest on U.S. Savings Bonds and Treas. obligations"),
            "edInterestOnBonds", "InterestOnBonds", 2, 4),
      Money("pnFederal", QStringLiteral("4 Federal income tax withheld"), "edFederal", "Federal", 3,
            4),
      Money("pnInvestment", QStringLiteral("5 Investment expenses"), "edInvestment", "Investment",
            3, 5),
      Money("pnForeignTax", QStringLiteral("6 Foreign tax paid"), "edForeignTax", "ForeignTax", 4,
            4),
      Box("pnForeignCountry", QStringLiteral("7 Foreign country or US poss"), {country}, 4, 5, 1,
          true),
      Money("pnTaxExempt", QStringLiteral("8 Tax-exempt interest"), "edTaxExempt", "TaxExempt", 5,
            4),
      Money("pnPrivateActivity", QStringLiteral("9 Private activity bond interest"),
            "edPrivateActivity", "PrivateActivity", 5, 5),
      Money("pnMarket", QStringLiteral("10 Market discount"), "edMarket", "MarketDiscount", 6, 4),
      Money("pnBond", QStringLiteral("11 Bond premium"), "edBond", "BondPremium", 6, 5),
      bondExempt,
      Box("pnCUSIP", QStringLiteral("14 Tax-exempt bond CUSIP"), {cusip}, 8, 4, 2, true),
      Box("pnState1", QStringLiteral("State1"),
          {PayerStateCombo("coPayerState1", "State1", "PayerState1Number")}, 9, 0, 1, true),
      payerState1,
      Money("pnState1Tax", QStringLiteral("State #1 tax withheld"), "edState1Tax", "State1Tax", 9,
            4),
      Box("pnState2", QStringLiteral("State2"),
          {PayerStateCombo("coPayerState2", "State2", "PayerState2Number")}, 10, 0, 1, true),
      payerState2,
      Money("pnState2Tax", QStringLiteral("State #2 tax withheld"), "edState2Tax", "State2Tax", 10,
            4),
      rtnBox,
      box12,
      filler1,
      filler2,
  };

  d.DefaultTINType = QStringLiteral("SSN");
  d.IrstaxMenuCaption = QStringLiteral("IRSTAX file...");
  // The header refreshes the returns, and a return being edited recomputes its payer state
  // numbers for the client as it now is.
  d.PayerHeader.RefreshReturns = true;
  d.SaveChecks = {fvform::RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  fvform::RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  fvform::RequiredEntry("coState", "State", QStringLiteral("State"), true)};
  d.CalcFields = {{"TaxpayerID", fvdb::FieldType::String, 11, {}},
                  {"ZipCode", fvdb::FieldType::String, 9, {}},
                  {"EDelivers", fvdb::FieldType::String, 150, {}},
                  {"PayerState1Number", fvdb::FieldType::String, 15, {}},
                  {"PayerState2Number", fvdb::FieldType::String, 15, {}}};
  // New-return defaults (the thirteen amounts, the two flags, no B-notice dates), totals with
  // the 1096 figures (box 4 withheld; boxes 1, 3, 8, 10, 11 and 13 reported), the Account and
  // CFSP verify lines, Order By and Locate: from the roles of the table's columns.
  d.CFSPReportNeedsCFSPClient = true;
  fvform::DeriveDescriptionLists(d);
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5104;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace int_window_detail

const fvform::TFormDescription& IntDescription() {
  static const fvform::TFormDescription description = int_window_detail::BuildDescription();
  return description;
}

TfvINT::TfvINT(QWidget* parent) : TFormWindow(IntDescription(), parent) {
  for (const char* name : {"pnBox12", "pnFiller1", "pnFiller2"})
    if (TTaxPanel* p = Box(QString::fromLatin1(name)))
      p->setColor(int_window_detail::kFillerColour);
  for (const char* name : {"pnRTN", "pnPayerState1", "pnPayerState2"})
    if (TTaxPanel* p = Box(QString::fromLatin1(name)))
      p->setColor(int_window_detail::kClientBoxColour);
}

TfvINT::~TfvINT() {
  FormDestroy();
  if (fvINT == this) fvINT = nullptr;
}

void TfvINT::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi1099INT;
  module.Description = &IntDescription;
  module.Create = []() -> QWidget* {
    fvINT = new TfvINT();
    return fvINT.data();
  };
  module.Instance = []() -> QWidget* { return fvINT.data(); };
  module.Print = [] { return IntPrintLayout(); };  // print layouts and reports (IntPrint.cpp)
  module.Files = [] { return IntFileTables(); };   // imports, exports, backup (IntFiles.cpp)
  module.EFile = [] { return IntEFileMap(); };     // e-file map (IntEFile.cpp)
  fvform::RegisterFormModule(module);
}
