// The Form 1099-SA window: its description and its registration with the form openers.
#include "forms/1099sa/fmMSA.h"

#include <QEvent>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "forms/1099sa/MSAEFile.h"
#include "forms/1099sa/MSAFiles.h"
#include "forms/1099sa/MSAPrint.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "shell/Main.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

QPointer<TfvMSA> fvMSA;

namespace msa_window_detail {

using fvform::Box;
using fvform::Check;
using fvform::Ctl;
using fvform::Money;
using fvform::TBoxControl;
using fvform::TBoxDescription;
using fvform::TControlKind;
using fvform::TFormDescription;
using fvform::TSaveCheck;
using fvform::TSaveCheckContext;
using fvform::TVerifyCheck;
using fvform::TVerifyContext;

// Help topic of the distribution codes (box 3).
constexpr int kDistributionCodeHelp = 470;

bool Flag(const fvdb::Dataset& t, const char* field) {
  return t.fieldByName(QString::fromLatin1(field)).asBoolean();
}

// How many of the three distribution sources of box 5 a return marks.
int SourceCount(const fvdb::Dataset& t) {
  return int(Flag(t, "Box5HSA")) + int(Flag(t, "Box5Archer")) + int(Flag(t, "Box5MSA"));
}

TFormDescription BuildDescription() {
  TFormDescription d;
  fvform::SetIdentity(d, fvform::FormIdentity(fi1099SA));
  d.RecipientNoun = QStringLiteral("recipient");
  d.Title1 = QStringLiteral("Distributions From an HSA,");
  d.Title2 = QStringLiteral("Archer MSA, or Medicare Advantage MSA");
  d.OMBNumber = QStringLiteral("OMB No. 1545-1517");

  TBoxControl distCode = Ctl("edDistributionCode", "DistributionCode", TControlKind::Edit, 1);
  distCode.Picture = QStringLiteral("1,2,3,4,5,6");
  distCode.HelpContext = kDistributionCodeHelp;
  distCode.Hint = QStringLiteral("|Double-click for distribution codes");  // the long part only
  TBoxDescription foreign = Box("pnForeign", QStringLiteral("Foreign"),
                                {Check("chForeign", "Foreign", QString())}, 8, 1, 1, true);
  foreign.HighlightOnFocus = true;

  // While box 3 holds the focus its caption tells where the codes are listed.
  TBoxDescription box3 =
      fvform::CodeBox(Box("pnBox3", QStringLiteral("3 Distribution Code"), {distCode}, 1, 4));
  box3.FocusCaption = QStringLiteral("3 F1 for Distribution Codes");
  d.Boxes = {fvform::TinTypeBox()};
  d.Boxes += fvform::RecipientBoxes(QStringLiteral("RECIPIENT'S"));
  d.Boxes += QVector<TBoxDescription>{
      foreign,
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 2, 1, true),
      Money("pnBox1", QStringLiteral("1 Gross distribution"), "edBox1", "Box1", 0, 4),
      Money("pnBox2", QStringLiteral("2 Earnings on excess contributions"), "edBox2", "Box2", 0, 5),
      box3,
      Money("pnBox4", QStringLiteral("4 FMV on date of death"), "edBox4", "Box4", 1, 5),
      Box("pnBox5", QStringLiteral("5"),
          {Check("chBox5HSA", "Box5HSA", QStringLiteral("HSA")),
           Check("chBox5Archer", "Box5Archer", QStringLiteral("Archer MSA")),
           Check("chBox5MSA", "Box5MSA", QStringLiteral("MA MSA"))},
          2, 4, 2),
  };

  d.DefaultTINType = QStringLiteral("SSN");
  d.PayerHeader.FontPoints = 10;
  d.PayerHeader.FontPointsMany = 9;
  d.PayerHeader.FontMinLines = 3;
  d.PayerHeader.Telephone = fvform::TPayerTelephone::None;

  // Box 3 is required of every return, a corrections client's included; it is checked after
  // the name and street and before the state.
  TSaveCheck distRequired;
  distRequired.Control = QStringLiteral("edDistributionCode");
  distRequired.Field = QStringLiteral("DistributionCode");
  distRequired.Fails = [](const TSaveCheckContext& c) {
    return c.Return->fieldByName(QStringLiteral("DistributionCode")).asString().trimmed().isEmpty();
  };
  distRequired.Message = QStringLiteral("Distribution code required");
  distRequired.Corrections = fvform::TCorrectionsRule::AlsoForCorrections;
  d.SaveChecks = {fvform::RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  fvform::RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  distRequired,
                  fvform::RequiredEntry("coState", "State", QStringLiteral("State"), true)};
  // The range dialog's "Distribution Code" is this form's own column.
  d.RangeKeyColumns = {{QStringLiteral("Distribution Code"), QStringLiteral("DistributionCode")}};

  d.CalcFields = {{"TaxpayerID", fvdb::FieldType::String, 11, {}},
                  {"ZipCode", fvdb::FieldType::String, 9, {}},
                  {"EDelivers", fvdb::FieldType::String, 150, {}}};

  TVerifyCheck noCode;
  noCode.Fails = [](const TVerifyContext& c) {
    return c.Return->fieldByName(QStringLiteral("DistributionCode")).asString().trimmed().isEmpty();
  };
  noCode.Line = QStringLiteral("Distribution code required");
  TVerifyCheck manySources;
  manySources.Fails = [](const TVerifyContext& c) { return SourceCount(*c.Return) > 1; };
  manySources.Line = QStringLiteral("More than one distribution source is specified");
  TVerifyCheck noSource;
  noSource.Fails = [](const TVerifyContext& c) { return SourceCount(*c.Return) == 0; };
  noSource.Line = QStringLiteral("A distribution source has not been specified");
  d.ReturnChecksLast = {noCode, manySources, noSource};

  d.OmittedMenuItems = {"Customize...", "CFSP Exception Report"};
  d.LocateEditControl = QStringLiteral("edBox1");

  // New-return defaults (box 1, 2 and 4 zero, the three sources clear), totals (the 1096 total
  // is box 1, no tax withheld), the account verify line, Order By and Locate: from the roles of
  // the table's columns.
  fvform::DeriveDescriptionLists(d);
  for (fvform::TLocateColumn& c : d.LocateColumns)
    if (c.Field == QLatin1String("Account")) c.Width = 20;
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5116;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace msa_window_detail

const fvform::TFormDescription& MSADescription() {
  static const fvform::TFormDescription description = msa_window_detail::BuildDescription();
  return description;
}

TfvMSA::TfvMSA(QWidget* parent) : TFormWindow(MSADescription(), parent) {
  if (QWidget* w = Control(QStringLiteral("edDistributionCode"))) w->installEventFilter(this);
}

TfvMSA::~TfvMSA() {
  FormDestroy();
  if (fvMSA == this) fvMSA = nullptr;
}

void TfvMSA::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi1099SA;
  module.Description = &MSADescription;
  module.Create = []() -> QWidget* {
    fvMSA = new TfvMSA();
    return fvMSA.data();
  };
  module.Instance = []() -> QWidget* { return fvMSA.data(); };
  module.Print = [] { return MSAPrintLayout(); };  // print layouts
  module.Files = [] { return MSAFileTables(); };   // import, export and backup tables
  module.EFile = [] { return MSAEFileMap(); };     // e-file map
  fvform::RegisterFormModule(module);
}

bool TfvMSA::eventFilter(QObject* watched, QEvent* event) {
  if (watched->objectName() == QLatin1String("edDistributionCode")) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      // The distribution codes' help topic.
      if (auto* w = qobject_cast<QWidget*>(watched)) w->setFocus();
      if (FVDM) FVDM->Main().ShowHelpContext(msa_window_detail::kDistributionCodeHelp);
      return true;
    }
  }
  return TFormWindow::eventFilter(watched, event);
}
