// The Form 1099-MISC window: its description and its registration with the form openers.
#include "forms/1099misc/fmMISC.h"

#include "core/FormCatalog.h"
#include "forms/1099misc/MiscEFile.h"
#include "forms/1099misc/MiscFiles.h"
#include "forms/1099misc/MiscPrint.h"
#include "shell/Main.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

using namespace fvform;

// Points to the open window, or is null when there is none. Create in Register sets it, Instance
// reads it and the destructor clears it. As a QPointer it also drops to null by itself once the
// object is destroyed.
QPointer<TfvMISC> fvMISC;

namespace {

// Builds a box that holds a single check box. The caption is the heading of the box, while the
// text goes to the control itself; most callers pass an empty text because the heading says
// enough.
TBoxDescription CheckBox(const char* name, const QString& caption, const char* control,
                         const char* field, const QString& text, int row, int column) {
  TBoxControl c = Ctl(control, field, TControlKind::CheckBox);
  c.Caption = text;
  return Box(name, caption, {c}, row, column, 1, true);
}

// The order of the steps matters: identity and boxes come first, then the derived lists, then the
// changes made to those lists. MiscDescription calls this once and keeps the result.
TFormDescription BuildDescription() {
  TFormDescription d;
  // Uses the same catalog row that Register gives the module, so that window and registration
  // speak of the same form.
  SetIdentity(d, FormIdentity(fi1099MISC));
  d.RecipientNoun = QStringLiteral("recipient");
  d.Title1 = QStringLiteral("Miscellaneous");
  d.Title2 = QStringLiteral("Income");
  d.OMBNumber = QStringLiteral("OMB No. 1545-0115");
  d.ClientSize = QSize(748, 487);  // the window's client area at 96 dpi

  // Built ahead of the list because CheckBox takes no hint; the hint has to be set on the finished
  // box before it is copied into Boxes.
  TBoxDescription fatca =
      CheckBox("pnFATCA", QStringLiteral("FATCA"), "chFATCA", "FATCA", QString(), 7, 3);
  fatca.Hint = QStringLiteral("FATCA filing requirement indicator|");
  // The payer's state number is a calculated field, listed in CalcFields below, and is shown as a
  // label next to the state combo that names the same field.
  TBoxControl payer1 =
      Ctl("lbPayerState1Number", "PayerState1Number", TControlKind::PayerStateLabel);
  TBoxControl payer2 =
      Ctl("lbPayerState2Number", "PayerState2Number", TControlKind::PayerStateLabel);

  // The boxes every return needs keep their Tab stop: no right-click choice on them.
  d.RequiredBoxesOfferTabStop = false;
  // The sequence of this list is the tab order, while the row and column numbers place each box on
  // the window. The two are independent: FATCA sits in row 7 but comes before the amounts that
  // start in row 0.
  d.Boxes = {TinTypeBox()};
  d.Boxes += RecipientBoxes(QStringLiteral("RECIPIENT'S"));
  d.Boxes += QVector<TBoxDescription>{
      fatca,
      CheckBox("pnForeign", QStringLiteral("Foreign"), "chForeign", "Foreign", QString(), 8, 0),
      Box("pnCFSP", QStringLiteral("CFSP"), {Ctl("coCFSP", "CFSP", TControlKind::CFSPCombo)}, 8, 1),
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 2, 1, true),
      CheckBox("pnSecondTIN", QStringLiteral("2nd TIN"), "chSecondTINNotice", "SecondTINNotice",
               QString(), 8, 3),
      Money("pnRents", QStringLiteral("1 Rents"), "edRents", "Rents", 0, 4),
      Money("pnRoyalties", QStringLiteral("2 Royalties"), "edRoyalties", "Royalties", 1, 4),
      Money("pnOther", QStringLiteral("3 Other income"), "edOther", "Other", 2, 4),
      Money("pnFederal", QStringLiteral("4 Federal income tax withheld"), "edFederal", "Federal", 2,
            5),
      Money("pnFishing", QStringLiteral("5 Fishing boat proceeds"), "edFishing", "Fishing", 3, 4),
      Money("pnMedical", QStringLiteral("6 Medical and health care"), "edMedical", "Medical", 3, 5),
      Money("pnNonemployee", QStringLiteral("7 Nonemployee compensation"), "edNonemployee",
            "Nonemployee", 4, 4),
      Money("pnSubstitute", QStringLiteral("8 Substitute payments..."), "edSubstitute",
            "Substitute", 4, 5),
      CheckBox("pnDirectSales", QStringLiteral("9 Payer made direct sales of"),
               "chDirectSalesIndicator", "DirectSalesIndicator",
               QStringLiteral("$5000 or more of consumer\nproducts to a buyer\n(recipient) for "
                              "resale =>"),
               5, 4),
      Money("pnCropInsurance", QStringLiteral("10 Crop insurance proceeds "), "edCropInsurance",
            "CropInsurance", 5, 5),
      Box("pnBox11", QStringLiteral("11 "), {}, 6, 4),
      Box("pnBox12", QStringLiteral("12"), {}, 6, 5),
      Money("pnExcessGoldenParachute", QStringLiteral("13 Excess golden pararchute"),
            "edExcessGoldenParachute", "ExcessGoldenParachute", 7, 4),
      Money("pnAttorneyFees", QStringLiteral("14 Gross proceeds to attorney"), "edAttorneyFees",
            "AttorneyFees", 7, 5),
      Money("pnBox15a", QStringLiteral("15a Section 409A deferrals"), "edBox15a", "Box15a", 8, 4),
      Money("pnBox15b", QStringLiteral("15b Section 409A income"), "edBox15b", "Box15b", 8, 5),
      Box("pnState1", QStringLiteral("State 1"),
          {PayerStateCombo("coPayerState1", "State1", "PayerState1Number")}, 9, 0, 1, true),
      Box("pnPayerState1", QStringLiteral("17 State #1 ID number"), {payer1}, 9, 1),
      Money("pnState1IncomeTax", QStringLiteral("16 State 1 tax withheld"), "edState1IncomeTax",
            "State1IncomeTax", 9, 4, QStringLiteral("State #1 withholding|")),
      Money("pnState1Income", QStringLiteral("18 State 1 income"), "edState1Income", "State1Income",
            9, 5, QStringLiteral("State #1 income|")),
      Box("pnState2", QStringLiteral("State 2"),
          {PayerStateCombo("coPayerState2", "State2", "PayerState2Number")}, 10, 0, 1, true),
      Box("pnPayerState2", QStringLiteral("17 State #2 ID number"), {payer2}, 10, 1),
      Money("pnState2IncomeTax", QStringLiteral("16 State 2 tax withheld"), "edState2IncomeTax",
            "State2IncomeTax", 10, 4, QStringLiteral("State #2 withholding|")),
      Money("pnState2Income", QStringLiteral("18 State 2 income"), "edState2Income", "State2Income",
            10, 5, QStringLiteral("State #2 income|")),
  };
  d.Boxes[d.Boxes.size() - 4].ClickFocuses = false;  // pnPayerState2
  // This assigns the flag on every box, so it also switches off whatever the builder functions may
  // have set. A new box that should highlight has to be named here.
  for (TBoxDescription& b : d.Boxes)
    b.HighlightOnFocus =
        b.Name == QLatin1String("pnForeign") || b.Name == QLatin1String("pnDirectSales") ||
        b.Name == QLatin1String("pnSecondTIN") || b.Name == QLatin1String("pnFATCA");
  // Only the two named boxes are touched: pnTIN gets true and pnPayerState1 gets false. All others
  // keep the value they already have.
  for (TBoxDescription& b : d.Boxes)
    if (b.Name == QLatin1String("pnPayerState1") || b.Name == QLatin1String("pnTIN"))
      b.ClickFocuses = b.Name == QLatin1String("pnTIN");

  d.DefaultTINType = QStringLiteral("SSN");
  // The first name line, the street and the state are the entries demanded on saving. City and Zip
  // are not in this list.
  d.SaveChecks = {RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  RequiredEntry("coState", "State", QStringLiteral("State"), true)};
  // The names of the two payer numbers must match those bound to the payer labels and state combos
  // above, and the control report reads the same names.
  d.CalcFields = {{"TaxpayerID", fvdb::FieldType::String, 11, {}},
                  {"ZipCode", fvdb::FieldType::String, 9, {}},
                  {"PayerState1Number", fvdb::FieldType::String, 15, {}},
                  {"PayerState2Number", fvdb::FieldType::String, 15, {}},
                  {"EDelivers", fvdb::FieldType::String, 150, {}}};
  // New-return defaults (amounts, counts, flags, B-notice dates), totals and 1096 figures, the
  // Account and CFSP verify lines, Order By and Locate: from the roles of the table's columns.
  d.CustomizeItem = true;
  // Called only after the identity is set, since the lists come from the form's table.
  DeriveDescriptionLists(d);
  // Entry 0 exists only once the lists have been derived; moved above that call, this would index
  // an empty list.
  d.LocateColumns[0].Width = 22;  // the name column of this window's Locate grid is narrower
  // Runs when all boxes are in place. The window's own topic is assigned afterwards, so it holds
  // whatever this call sets.
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5101;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace

// The description is built on the first call and lives until the program ends. Everyone shares the
// one object, so references to it stay valid, and it must not be changed.
const TFormDescription& MiscDescription() {
  static const TFormDescription description = BuildDescription();
  return description;
}

// The window receives a reference to the shared description, which outlives it.
TfvMISC::TfvMISC(QWidget* parent) : TFormWindow(MiscDescription(), parent) {}

// FormDestroy is called here, while the object is still a whole TfvMISC, and not after the derived
// part is gone.
TfvMISC::~TfvMISC() {
  FormDestroy();
  // The test protects a newer window: if the pointer has already moved on to another instance,
  // closing this one leaves it alone. Clearing it here also makes Instance answer null before the
  // base class is torn down.
  if (fvMISC == this) fvMISC = nullptr;
}

// Hands over functions rather than finished objects, so registering creates no window and builds
// neither description nor layout.
void TfvMISC::Register() {
  TFormModule module;
  module.CatalogRow = fi1099MISC;
  module.Description = &MiscDescription;
  // Each call makes a new window without a parent and repoints fvMISC. To keep to one window, a
  // caller has to ask Instance first and call this only when the answer is null.
  module.Create = []() -> QWidget* {
    fvMISC = new TfvMISC();
    return fvMISC.data();
  };
  module.Instance = []() -> QWidget* { return fvMISC.data(); };
  // The lambda returns by value, so its caller gets a copy and cannot alter the shared layout.
  module.Print = [] { return MiscPrintLayout(); };  // print layouts (MiscPrint.cpp)
  module.Files = [] {
    return MiscFileTables();
  };  // import, export and backup tables (MiscFiles.cpp)
  module.EFile = [] { return MiscEFileMap(); };  // e-file map
  // Comes last because the module has to be complete when it is handed over.
  RegisterFormModule(module);
}
