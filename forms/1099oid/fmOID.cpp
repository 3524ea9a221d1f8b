// The Form 1099-OID window: its description and its registration with the form openers.
#include "forms/1099oid/fmOID.h"

#include "core/FormCatalog.h"
#include "forms/1099oid/OIDEFile.h"
#include "forms/1099oid/OIDFiles.h"
#include "forms/1099oid/OIDPrint.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

QPointer<TfvOID> fvOID;

namespace oid_window_detail {

using fvform::Box;
using fvform::Ctl;
using fvform::Money;
using fvform::PayerStateCombo;
using fvform::TBoxControl;
using fvform::TBoxDescription;
using fvform::TControlKind;
using fvform::TFormDescription;

TBoxDescription OidCheckBox(const char* name, const QString& caption, const char* control,
                            const char* field, int row, int column) {
  TBoxDescription b =
      Box(name, caption, {Ctl(control, field, TControlKind::CheckBox)}, row, column, 1, true);
  b.HighlightOnFocus = true;
  return b;
}

TFormDescription BuildDescription() {
  TFormDescription d;
  fvform::SetIdentity(d, fvform::FormIdentity(fi1099OID));
  d.RecipientNoun = QStringLiteral("recipient");
  d.Title1 = QStringLiteral("Original Issue");
  d.Title2 = QStringLiteral("Discount");
  d.OMBNumber = QStringLiteral("OMB No. 1545-0117");
  d.ClientSize = QSize(762, 426);  // the window's client area at 96 dpi

  TBoxDescription fatca = OidCheckBox("pnFATCA", QStringLiteral("FATCA"), "chFATCA", "FATCA", 7, 3);
  fatca.Hint = QStringLiteral("FATCA filing requirement indicator|");
  TBoxDescription foreign =
      OidCheckBox("pnForeign", QStringLiteral("Foreign"), "chForeign", "Foreign", 8, 0);
  TBoxDescription secondTin = OidCheckBox("pnSecondTINNotice", QStringLiteral("2nd TIN"),
                                          "chSecondTINNotice", "SecondTINNotice", 8, 3);
  TBoxDescription payerState1 =
      Box("pnBox11a", QStringLiteral("11 State ID #1 number"),
          {Ctl("dblbPayerState1ID", "PayerState1Number", TControlKind::PayerStateLabel)}, 10, 1, 2);
  payerState1.ClickFocuses = false;
  TBoxDescription payerState2 =
      Box("pnBox11b", QStringLiteral("11 State ID #2 number"),
          {Ctl("dblbPayerState2ID", "PayerState2Number", TControlKind::PayerStateLabel)}, 11, 1, 2);
  payerState2.ClickFocuses = false;

  // Box 7: three lines of description, upper case.
  TBoxDescription description =
      Box("pnBox7", QStringLiteral("7 Description"),
          {Ctl("edDescription1", "Description1", TControlKind::UpperEdit, 26),
           Ctl("edDescription2", "Description2", TControlKind::UpperEdit, 26),
           Ctl("edDescription3", "Description3", TControlKind::UpperEdit, 26)},
          3, 4, 2);
  description.RowSpan = 2;

  // Tab order: the recipient block (FATCA after the account number), the program boxes, the
  // e-mail, boxes 1 to 9 and the two state lines.
  // Box 1's caption stands on its two lines, as the form prints it.
  TBoxDescription box1 = Money("pnBox1", QStringLiteral("1 Original issue discount\nfor 2015"),
                               "edOriginal", "Original", 0, 4);
  box1.CaptionOnLines = true;
  d.Boxes = {fvform::TinTypeBox()};
  d.Boxes += fvform::RecipientBoxes(QStringLiteral("RECIPIENT'S"));
  d.Boxes += QVector<TBoxDescription>{
      fatca,
      foreign,
      Box("pnCFSP", QStringLiteral("CFSP"), {Ctl("coCFSP", "CFSP", TControlKind::CFSPCombo)}, 8, 1),
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 2, 1, true),
      secondTin,
      Box("pnEmail", QStringLiteral("E-Mail"), {Ctl("edEmail", "Email", TControlKind::Edit, 40)}, 9,
          0, 3, true),
      box1,
      Money("pnBox2", QStringLiteral("2 Other periodic interest"), "edOther", "Other", 0, 5),
      Money("pnBox3", QStringLiteral("3 Early withdrawal penalty "), "edEarly", "Early", 1, 4),
      Money("pnBox4", QStringLiteral("4 Federal income tax withheld"), "edFederal", "Federal", 1,
            5),
      Money("pnBox5", QStringLiteral("5 Market discount"), "edMarketDiscount", "MarketDiscount", 2,
            4),
      Money("pnBox6", QStringLiteral("6 Acquisition premium"), "edAcquisition",
            "AcquisitionPremium", 2, 5),
      description,
      Money("pnBox8", QStringLiteral("8 Original issue discount on U.S. Treasury obligations"),
            "edOriginalUS", "OriginalUS", 5, 4),
      Money("pnBox9", QStringLiteral("9 Investment expenses"), "edInvestment", "Investment", 5, 5),
      Box("pnBox10a", QStringLiteral("10 ST#1"),
          {PayerStateCombo("coPayerState1", "State1", "PayerState1Number")}, 10, 0, 1, true),
      payerState1,
      Money("pnBox12a", QStringLiteral("12 State #1 tax withheld"), "edState1Tax", "State1Tax", 10,
            4),
      Box("pnBox10b", QStringLiteral("10 ST#2"),
          {PayerStateCombo("coPayerState2", "State2", "PayerState2Number")}, 11, 0, 1, true),
      payerState2,
      Money("pnBox12b", QStringLiteral("12 State #2 tax withheld"), "edState2Tax", "State2Tax", 11,
            4),
  };

  d.DefaultTINType = QStringLiteral("SSN");
  // The File menu of this window has no "Customize..." item.
  d.OmittedMenuItems = {QStringLiteral("Customize...")};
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
  // New-return defaults (the ten amounts, the two flags, no B-notice dates), totals with the
  // 1096 figures (box 4 withheld; boxes 1, 2, 5, 6 and 8 reported), the Account and CFSP verify
  // lines before the negative amounts, Order By and Locate: from the roles of the table's
  // columns.
  fvform::DeriveDescriptionLists(d);
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5111;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace oid_window_detail

const fvform::TFormDescription& OidDescription() {
  static const fvform::TFormDescription description = oid_window_detail::BuildDescription();
  return description;
}

TfvOID::TfvOID(QWidget* parent) : TFormWindow(OidDescription(), parent) {}

TfvOID::~TfvOID() {
  FormDestroy();
  if (fvOID == this) fvOID = nullptr;
}

void TfvOID::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi1099OID;
  module.Description = &OidDescription;
  module.Create = []() -> QWidget* {
    fvOID = new TfvOID();
    return fvOID.data();
  };
  module.Instance = []() -> QWidget* { return fvOID.data(); };
  module.Print = [] { return OidPrintLayout(); };  // print layouts (OIDPrint.cpp)
  module.Files = [] { return OidFileTables(); };   // imports, exports, backup (OIDFiles.cpp)
  module.EFile = [] { return OidEFileMap(); };     // e-file map (OIDEFile.cpp)
  fvform::RegisterFormModule(module);
}
