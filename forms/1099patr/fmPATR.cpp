// The Form 1099-PATR window: its description and its registration with the form openers.
#include "forms/1099patr/fmPATR.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099patr/PatrEFile.h"
#include "forms/1099patr/PatrFiles.h"
#include "forms/1099patr/PatrPrint.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

QPointer<TfvPATR> fvPATR;

namespace patr_window_detail {

using fvform::Box;
using fvform::Ctl;
using fvform::Money;
using fvform::TBoxControl;
using fvform::TBoxDescription;
using fvform::TControlKind;
using fvform::TFormDescription;

TFormDescription BuildDescription() {
  TFormDescription d;
  fvform::SetIdentity(d, fvform::FormIdentity(fi1099PATR));
  d.RecipientNoun = QStringLiteral("recipient");
  d.Title1 = QStringLiteral("Taxable\nDistributions");
  d.Title2 = QStringLiteral("Received From\nCooperatives");
  d.OMBNumber = QStringLiteral("OMB No. 1545-0118");
  d.ClientSize = QSize(749, 384);  // the window's client area at 96 dpi

  TBoxDescription foreign =
      Box("pnForeign", QStringLiteral("Foreign"),
          {Ctl("chForeign", "Foreign", TControlKind::CheckBox)}, 8, 1, 1, true);
  foreign.HighlightOnFocus = true;
  TBoxControl creditType = Ctl("edBox10Type", "Box10Type", TControlKind::UpperEdit, 15);
  creditType.HelpContext = 653;
  TBoxDescription box10 = Box("pnSpecialInstructions", QStringLiteral("10 Other credits"),
                              {creditType, Ctl("edBox10", "Box10", TControlKind::Money)}, 5, 4, 2);

  // Tab order: the recipient block, CFSP, foreign, delivery point, second TIN notice, then the
  // ten boxes of the form.
  d.Boxes = {fvform::TinTypeBox()};
  d.Boxes += fvform::RecipientBoxes(QStringLiteral("RECIPIENT'S"));
  d.Boxes += QVector<TBoxDescription>{
      Box("pnCFSP", QStringLiteral("CFSP"), {Ctl("coCFSP", "CFSP", TControlKind::CFSPCombo)}, 8, 0),
      foreign,
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 2, 1, true),
      Box("pnSecondTIN", QStringLiteral("2nd TIN"),
          {Ctl("chSecondTINNotice", "SecondTINNotice", TControlKind::CheckBox)}, 8, 3, 1, true),
      Money("pnPatronage", QStringLiteral("1 Patronage dividends"), "edPatronage", "Patronage", 0,
            4),
      Money("pnNonpatronage", QStringLiteral("2 Nonpatronage distributions"), "edNonPatronage",
            "NonPatronage", 0, 5),
      Money("pnPerUnitRetain", QStringLiteral("3 Per-unit retain allocations "), "edPerUnitRetain",
            "PerUnitRetain", 1, 4),
      Money("pnFederal", QStringLiteral("4 Federal income tax withheld"), "edFederal", "Federal", 1,
            5),
      Money("pnRedemption",
            QStringLiteral("5 Redemption of nonqualified\nnotices and retain allocation"),
            "edRedemption", "Redemption", 2, 4),
      Money("pnDomestic", QStringLiteral("6 Domestic production\nactivities deduction"),
            "edDomestic", "DomesticDeduction", 2, 5),
      Money("pnInvestmentCredit", QStringLiteral("7 Investment credit"), "edInvestmentCredit",
            "InvestmentCredit", 3, 4),
      Money("pnWorkOpportunityCredit", QStringLiteral("8 Work opportunity credit"),
            "edWorkOpportunity", "WorkOpportunityCredit", 3, 5),
      Money("pnPatronAMTAdjustment", QStringLiteral("9 Patron's AMT adjustment"),
            "edPatronAMTAdjustment", "PatronAMTAdjustment", 4, 4),
      box10,
  };

  // The captions of boxes 5 and 6 stand on their two lines, as the form prints them.
  for (TBoxDescription& b : d.Boxes)
    if (b.Name == QLatin1String("pnRedemption") || b.Name == QLatin1String("pnDomestic"))
      b.CaptionOnLines = true;
  d.DefaultTINType = QStringLiteral("SSN");
  d.IrstaxMenuCaption = QStringLiteral("IRSTAX file...");
  d.LocateEditControl = QStringLiteral("edPatronage");
  // Size 10 with three or four lines, 8 with more; fewer lines keep their size.
  d.PayerHeader.FontPoints = 10;
  d.PayerHeader.FontPointsMany = 8;
  d.PayerHeader.FontMinLines = 3;
  d.SaveChecks = {fvform::RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  fvform::RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  fvform::RequiredEntry("coState", "State", QStringLiteral("State"), true)};
  d.CalcFields = {{"TaxpayerID", fvdb::FieldType::String, 11, {}},
                  {"ZipCode", fvdb::FieldType::String, 9, {}},
                  {"EDelivers", fvdb::FieldType::String, 150, {}}};
  // The totals record names its sums in the box 10 type of credit.
  d.Totals.RecordValues = {{QStringLiteral("Box10Type"), QStringLiteral("= TOTAL CREDITS")}};
  // New-return defaults (the ten amounts, the flags, no B-notice dates), totals with the 1096
  // figures (box 4 withheld; boxes 1, 2, 3 and 5 reported), the Account and CFSP verify lines,
  // every amount held to 0 or more, Order By and Locate: from the roles of the table's columns.
  fvform::DeriveDescriptionLists(d);
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5112;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace patr_window_detail

const fvform::TFormDescription& PatrDescription() {
  static const fvform::TFormDescription description = patr_window_detail::BuildDescription();
  return description;
}

TfvPATR::TfvPATR(QWidget* parent) : TFormWindow(PatrDescription(), parent) {
  if (TTaxPanel* p = Box(QStringLiteral("pnSpecialInstructions"))) {
    Label3 = new QLabel(QStringLiteral("Type of credit (F1 for Help)"), p);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->installEventFilter(this);
    if (QLayout* l = p->layout()) l->addWidget(Label3);
  }
}

TfvPATR::~TfvPATR() {
  FormDestroy();
  if (fvPATR == this) fvPATR = nullptr;
}

void TfvPATR::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi1099PATR;
  module.Description = &PatrDescription;
  module.Create = []() -> QWidget* {
    fvPATR = new TfvPATR();
    return fvPATR.data();
  };
  module.Instance = []() -> QWidget* { return fvPATR.data(); };
  module.Print = [] { return PatrPrintLayout(); };  // print layouts (PatrPrint.cpp)
  module.Files = [] { return PatrFileTables(); };   // imports, exports, backup (PatrFiles.cpp)
  module.EFile = [] { return PatrEFileMap(); };     // e-file map (PatrEFile.cpp)
  fvform::RegisterFormModule(module);
}

void TfvPATR::Label3Click() {
  if (QWidget* e = Control(QStringLiteral("edBox10Type"))) e->setFocus();
}

bool TfvPATR::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label3 && event->type() == QEvent::MouseButtonRelease) {
    Label3Click();
    return true;
  }
  return TFormWindow::eventFilter(watched, event);
}
