// The Form 5498-SA window: its description and its registration with the form openers.
#include "forms/5498sa/fm5498SA.h"

#include <QPlainTextEdit>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/5498sa/T5498SAEFile.h"
#include "forms/5498sa/T5498SAFiles.h"
#include "forms/5498sa/T5498SAPrint.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

QPointer<Tfv5498MSA> fv5498MSA;

namespace fm5498sa_detail {

fvform::TFormDescription BuildDescription() {
  using namespace fvform;
  TFormDescription d;
  SetIdentity(d, FormIdentity(fi5498SA));
  d.RecipientNoun = QStringLiteral("participant");
  d.Title1 = QStringLiteral("HSA,\nArcher MSA, or\nMA MSA");
  d.Title2 = QStringLiteral("Information");
  d.OMBNumber = QStringLiteral("OMB No. 1545-1518");
  d.ClientSize = QSize(741, 375);  // the window's client area at 96 dpi

  // Two shaded boxes of the printed form without a field: a click on them focuses nothing.
  TBoxDescription shadeBeside = Box("pnShade6", QString(), {}, 4, 5);
  shadeBeside.ClickFocuses = false;
  shadeBeside.RowSpan = 2;
  TBoxDescription shadeBelow = Box("pnShadeBelow6", QString(), {}, 6, 4, 2);
  shadeBelow.RowSpan = 2;
  shadeBelow.ClickFocuses = false;

  // The boxes every return needs keep their Tab stop: no right-click choice on them.
  d.RequiredBoxesOfferTabStop = false;
  d.Boxes = {TinTypeBox()};
  d.Boxes += RecipientBoxes(QStringLiteral("PARTICIPANT'S"));
  // The Foreign box shows where the focus is.
  TBoxDescription foreign = Box("pnForeign", QStringLiteral("Foreign"),
                                {Check("chForeign", "Foreign", QString())}, 8, 1, 1, true);
  foreign.HighlightOnFocus = true;
  d.Boxes += QVector<TBoxDescription>{
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 0, 1, true),
      foreign,
      Money("pnBox1",
            QStringLiteral("1 Employee or self-employed\nperson's Archer MSA contrib.\nmade in "
                           "2015, 2016 for 2015"),
            "edBox1", "Box1", 0, 4),
      Money("pnBox2", QStringLiteral("2 Total contributions made in\n2015"), "edBox2", "Box2", 1,
            4),
      Money("pnBox3", QStringLiteral("3 Total HSA or Archer MSA contrib. made in 2016 for 2015"),
            "edBox3", "Box3", 2, 4),
      Money("pnBox4", QStringLiteral("4 Rollover contributions"), "edBox4", "Box4", 3, 4),
      Money("pnBox5", QStringLiteral("5 Fair market value of HSA,\nArcher MSA, or MA MSA"),
            "edBox5", "Box5", 3, 5),
      Box("pnBox6", QStringLiteral("6"),
          {Check("chHSA", "Box6HSA", QStringLiteral("HSA . . . . . . . . ")),
           Check("chArcher", "Box6Archer", QStringLiteral("Archer MSA . . .")),
           Check("chMSA", "Box6MSA", QStringLiteral("MA MSA  . . . . ."))},
          4, 4, 1, true),
      shadeBeside,
      shadeBelow,
  };
  // Box 3 spans both columns of the boxes, and so do boxes 1 and 2 (the OMB block, right of them
  // on the paper form, is in the window's title block); the captions of boxes 1 and 5 stand on
  // their lines, as the form prints them. Box 6 has its three kinds one above the other.
  for (TBoxDescription& b : d.Boxes) {
    if (b.Name == QLatin1String("pnBox1") || b.Name == QLatin1String("pnBox2") ||
        b.Name == QLatin1String("pnBox3"))
      b.ColumnSpan = 2;
    if (b.Name == QLatin1String("pnBox6")) {
      b.Lines = 3;
      b.RowSpan = 2;  // beside the name and street rows
    }
    if (b.Name == QLatin1String("pnBox1") || b.Name == QLatin1String("pnBox5"))
      b.CaptionOnLines = true;
  }

  // The telephone line follows the client's PrintTelephone flag; 10 points for a payer block of
  // three or four lines, 8 for more.
  d.PayerHeader.Telephone = TPayerTelephone::WhenClientFlag;
  d.PayerHeader.FontPoints = 10;
  d.PayerHeader.FontPointsMany = 8;
  d.PayerHeader.FontMinLines = 3;
  d.SaveChecks = {RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  RequiredEntry("coState", "State", QStringLiteral("State"), true)};
  d.CalcFields = {{"TaxpayerID", fvdb::FieldType::String, 11, {}},
                  {"ZipCode", fvdb::FieldType::String, 9, {}},
                  {"EDelivers", fvdb::FieldType::String, 150, {}}};
  d.LocateEditControl = QStringLiteral("edBox1");
  d.OmittedMenuItems = {"Customize...", "CFSP Exception Report"};
  // New-return defaults (amounts 0, the three kinds of account off, B-notice dates at the zero
  // date), totals and the 1096 amount (box 1 alone), the Account verify line, Order By and
  // Locate: from the roles of the table's columns.
  // The participant's name stands after the apartment in this window's Order By menu.
  d.OrderBy = {{QStringLiteral("Account"), QStringLiteral("IX_ACCOUNT")},
               {QStringLiteral("Apartment"), QStringLiteral("IX_APARTMENT")},
               {QStringLiteral("Participant Name"), QStringLiteral("IX_NAME1")},
               {QStringLiteral("Name Control"), QStringLiteral("IX_NAMECONTROL")},
               {QStringLiteral("Natural Order"), QStringLiteral("IX_DEFAULT")},
               {QStringLiteral("Taxpayer ID"), QStringLiteral("IX_TIN")},
               {QStringLiteral("Zip Code"), QStringLiteral("IX_ZIP")}};
  DeriveDescriptionLists(d);
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5123;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace fm5498sa_detail

const fvform::TFormDescription& T5498SADescription() {
  static const fvform::TFormDescription description = fm5498sa_detail::BuildDescription();
  return description;
}

Tfv5498MSA::Tfv5498MSA(QWidget* parent) : TFormWindow(T5498SADescription(), parent) {
  if (TTaxPanel* p = Box(QStringLiteral("pnPayer")))
    p->setCaption(QStringLiteral("TRUSTEE'S name, street address, city, state, and ZIP code "));
  if (TTaxPanel* p = Box(QStringLiteral("pnPayerTIN")))
    p->setCaption(QStringLiteral("TRUSTEE'S Federal ID Number"));
  memoClientInformation->setToolTip(QStringLiteral("Click here to edit TRUSTEE information"));
  for (const char* shade : {"pnShade6", "pnShadeBelow6"})
    if (TTaxPanel* p = Box(QString::fromLatin1(shade))) p->setColor(QColor(0xFF, 0x80, 0x80));
}

Tfv5498MSA::~Tfv5498MSA() {
  FormDestroy();
  if (fv5498MSA == this) fv5498MSA = nullptr;
}

void Tfv5498MSA::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi5498SA;
  module.Description = &T5498SADescription;
  module.Create = []() -> QWidget* {
    fv5498MSA = new Tfv5498MSA();
    return fv5498MSA.data();
  };
  module.Instance = []() -> QWidget* { return fv5498MSA.data(); };
  module.Print = [] { return T5498SAPrintLayout(); };  // print layouts (MSAPrint.cpp)
  module.Files = [] { return T5498SAFileTables(); };   // import, export and backup tables
  module.EFile = [] { return T5498SAEFileMap(); };     // e-file map
  fvform::RegisterFormModule(module);
}
