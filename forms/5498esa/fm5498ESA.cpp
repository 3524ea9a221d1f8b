// The Form 5498-ESA window: its description and its registration with the form openers.
#include "forms/5498esa/fm5498ESA.h"

#include <QPlainTextEdit>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/5498esa/ESAEFile.h"
#include "forms/5498esa/ESAFiles.h"
#include "forms/5498esa/ESAPrint.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

QPointer<Tfv5498ESA> fv5498ESA;

namespace fm5498esa_detail {

fvform::TFormDescription BuildDescription() {
  using namespace fvform;
  TFormDescription d;
  SetIdentity(d, FormIdentity(fi5498ESA));
  d.RecipientNoun = QStringLiteral("beneficiary");
  d.Title1 = QStringLiteral("Coverdell ESA\nContribution");
  d.Title2 = QStringLiteral("Information");
  d.OMBNumber = QStringLiteral("OMB No. 1545-1815");
  d.ClientSize = QSize(730, 377);  // the window's client area at 96 dpi

  // The boxes every return needs keep their Tab stop: no right-click choice on them.
  d.RequiredBoxesOfferTabStop = false;
  d.Boxes = {TinTypeBox()};
  for (TBoxDescription b : RecipientBoxes(QStringLiteral("BENEFICIARY'S"))) {
    if (b.Name == QLatin1String("pnTIN")) b.Caption = QStringLiteral("BENEFICIARY'S SS No.");
    d.Boxes << b;
  }
  // The Foreign box shows where the focus is.
  TBoxDescription foreign = Box("pnForeign", QStringLiteral("Foreign"),
                                {Check("chForeign", "Foreign", QString())}, 8, 1, 1, true);
  foreign.HighlightOnFocus = true;
  d.Boxes += QVector<TBoxDescription>{
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 0, 1, true),
      foreign,
      Money("pnBox1", QStringLiteral("1 Coverdell ESA contributions"), "edBox1", "Box1", 0, 4),
      Money("pnBox2", QStringLiteral("2 Rollover contributions"), "edBox2", "Box2", 1, 4),
  };
  // Boxes 1 and 2 stand over both columns of the box area (the OMB block, right of them on the
  // paper form, is in the window's title block). The rest of the printed form's box area: four
  // empty boxes below them, two by two, and a large shaded one at the bottom right. None has a
  // field: a click on them focuses nothing.
  for (TBoxDescription& b : d.Boxes)
    if (b.Name == QLatin1String("pnBox1") || b.Name == QLatin1String("pnBox2")) b.ColumnSpan = 2;
  const struct {
    const char* name;
    int row, column, rowSpan, columnSpan;
  } kEmpty[] = {{"pnBlank1", 2, 4, 1, 1},
                {"pnBlank2", 2, 5, 1, 1},
                {"pnBlank3", 3, 4, 1, 1},
                {"pnBlank4", 3, 5, 1, 1},
                {"pnShade", 4, 4, 3, 2}};
  for (const auto& e : kEmpty) {
    TBoxDescription b = Box(e.name, QString(), {}, e.row, e.column, e.columnSpan);
    b.RowSpan = e.rowSpan;
    b.ClickFocuses = false;
    d.Boxes << b;
  }

  // Saving checks only the entries every return needs; the amounts are verification's.
  d.DefaultTINType = QStringLiteral("SSN");
  d.SaveChecks = {RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  RequiredEntry("coState", "State", QStringLiteral("State"), true)};
  d.CalcFields = {{"TaxpayerID", fvdb::FieldType::String, 11, {}},
                  {"ZipCode", fvdb::FieldType::String, 9, {}},
                  {"EDelivers", fvdb::FieldType::String, 150, {}}};
  d.LocateColumns = {{QStringLiteral("Name1"), QStringLiteral("Beneficiary's Name"), 25, false},
                     {QStringLiteral("TIN"), QStringLiteral("Taxpayer ID"), 9, false},
                     {QStringLiteral("Counter"), QStringLiteral("ID #"), 6, false},
                     {QStringLiteral("Account"), QStringLiteral("Account"), 20, false},
                     {QStringLiteral("Zip"), QStringLiteral("Zip"), 5, false},
                     {QStringLiteral("ZipExt"), QStringLiteral("Ext"), 4, false},
                     {QStringLiteral("Void"), QStringLiteral("Void"), 4, true},
                     {QStringLiteral("Mag"), QStringLiteral("Efile"), 3, true},
                     {QStringLiteral("Summary"), QStringLiteral("1096"), 4, true},
                     {QStringLiteral("Printed"), QStringLiteral("Printed"), 5, true}};
  d.LocateEditControl = QStringLiteral("edBox1");
  d.OmittedMenuItems = {"CFSP Exception Report"};
  // The payer block: 10 points for three or four lines, 8 for more; the telephone line only
  // when the client asks for it.
  d.PayerHeader.FontPoints = 10;
  d.PayerHeader.FontPointsMany = 8;
  d.PayerHeader.FontMinLines = 3;
  d.PayerHeader.Telephone = TPayerTelephone::WhenClientFlag;
  // Zeroed amounts (Box1, Box2), cleared flags, B-notice dates, totals and the 1096 amount
  // (both boxes), the Account verify line and Order By ("Beneficiary Name") from the roles of
  // the table's columns.
  // The beneficiary's name stands after the apartment in this window's Order By menu.
  d.OrderBy = {{QStringLiteral("Account"), QStringLiteral("IX_ACCOUNT")},
               {QStringLiteral("Apartment"), QStringLiteral("IX_APARTMENT")},
               {QStringLiteral("Beneficiary Name"), QStringLiteral("IX_NAME1")},
               {QStringLiteral("Name Control"), QStringLiteral("IX_NAMECONTROL")},
               {QStringLiteral("Natural Order"), QStringLiteral("IX_DEFAULT")},
               {QStringLiteral("Taxpayer ID"), QStringLiteral("IX_TIN")},
               {QStringLiteral("Zip Code"), QStringLiteral("IX_ZIP")}};
  DeriveDescriptionLists(d);
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5122;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace fm5498esa_detail

const fvform::TFormDescription& ESADescription() {
  static const fvform::TFormDescription description = fm5498esa_detail::BuildDescription();
  return description;
}

Tfv5498ESA::Tfv5498ESA(QWidget* parent) : TFormWindow(ESADescription(), parent) {
  if (TTaxPanel* p = Box(QStringLiteral("pnPayer")))
    p->setCaption(
        QStringLiteral("TRUSTEE'S or ISSUER'S name, street address, city, state, and ZIP code "));
  if (TTaxPanel* p = Box(QStringLiteral("pnPayerTIN")))
    p->setCaption(QStringLiteral("TRUSTEE'S/ISSUER'S ID No."));
  memoClientInformation->setToolTip(
      QStringLiteral("Click here to edit TRUSTEE/ISSUER information"));
  if (TTaxPanel* p = Box(QStringLiteral("pnShade"))) p->setColor(QColor(0xFF, 0x80, 0x80));
}

Tfv5498ESA::~Tfv5498ESA() {
  FormDestroy();
  if (fv5498ESA == this) fv5498ESA = nullptr;
}

void Tfv5498ESA::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi5498ESA;
  module.Description = &ESADescription;
  module.Create = []() -> QWidget* {
    fv5498ESA = new Tfv5498ESA();
    return fv5498ESA.data();
  };
  module.Instance = []() -> QWidget* { return fv5498ESA.data(); };
  module.Print = [] { return ESAPrintLayout(); };  // print layouts (ESAPrint.cpp)
  module.Files = [] { return ESAFileTables(); };   // import, export and file tables
  module.EFile = [] { return ESAEFileMap(); };     // e-file map
  fvform::RegisterFormModule(module);
}
