// The Form 1099-G window: its description and its registration with the form openers.
#include "forms/1099g/fmG.h"

#include <QAction>
#include <QEvent>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099g/GEFile.h"
#include "forms/1099g/GFiles.h"
#include "forms/1099g/GPrint.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

QPointer<TfvG> fvG;

namespace g_window_detail {

using namespace fvform;

// The program's year alias; the reporting year is its last four characters.
const char* const kProgramAlias = "FV2015";

const char* const kFilerUseCaption = "For filer's use";
const char* const kFilerUseFocusedCaption = "For filer's use (F1 for Help)";

int ReportingYear() { return QString::fromLatin1(kProgramAlias).right(4).toInt(); }

fvdb::Currency Amount(const fvdb::Dataset& t, const char* field) {
  return t.fieldByName(QString::fromLatin1(field)).asCurrency();
}

bool Box3Blank(const fvdb::Dataset& t) {
  return t.fieldByName(QStringLiteral("Box3")).asString().trimmed().isEmpty();
}

TBoxDescription CheckBoxBox(const char* name, const QString& caption, const char* control,
                            const char* field, const QString& text, int row, int column) {
  TBoxDescription b = Box(name, caption, {Check(control, field, text)}, row, column, 1, true);
  b.HighlightOnFocus = true;
  return b;
}

// The box-3 picture: "20" and one of the two-digit years the box accepts.
QString Box3Picture() {
  QStringList years;
  for (int y = GBox3FirstYear(); y <= GBox3LastYear(); ++y)
    years << QStringLiteral("%1").arg(y % 100, 2, 10, QLatin1Char('0'));
  return QStringLiteral("20{") + years.join(QLatin1Char(',')) + QLatin1Char('}');
}

TFormDescription BuildDescription() {
  TFormDescription d;
  SetIdentity(d, FormIdentity(fi1099G));
  d.RecipientNoun = QStringLiteral("recipient");
  d.Title1 = QStringLiteral("Certain\nGovernment");
  d.Title2 = QStringLiteral("Payments");
  d.OMBNumber = QStringLiteral("OMB No. 1545-0120");

  TBoxControl box3 = Ctl("edBox3", "Box3", TControlKind::Edit, 4);
  box3.Picture = Box3Picture();
  box3.Hint = GBox3Hint();
  TBoxControl payer1 = Ctl("rzPayerState1ID", "PayerState1Number", TControlKind::PayerStateLabel);
  TBoxControl payer2 = Ctl("rzPayerState2ID", "PayerState2Number", TControlKind::PayerStateLabel);
  TBoxDescription payerState1 =
      Box("pnPayerState1", QStringLiteral("10b State #1 ID number"), {payer1}, 9, 1, 2);
  payerState1.ClickFocuses = false;
  TBoxDescription payerState2 =
      Box("pnPayerState2", QStringLiteral("10b State #2 ID number"), {payer2}, 10, 1, 2);
  payerState2.ClickFocuses = false;
  // The filer's-use box names its help key while its edit has the focus.
  TBoxDescription filerUse =
      Money("pnForFilerUse", QString::fromLatin1(kFilerUseCaption), "edBlankBox", "BlankBox", 5, 5);
  filerUse.FocusCaption = QString::fromLatin1(kFilerUseFocusedCaption);

  d.Boxes = {TinTypeBox()};
  d.Boxes += RecipientBoxes(QStringLiteral("RECIPIENT'S"));
  d.Boxes += QVector<TBoxDescription>{
      Box("pnCFSP", QStringLiteral("CFSP"), {Ctl("coCFSP", "CFSP", TControlKind::CFSPCombo)}, 8, 0),
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 1, 1, true),
      CheckBoxBox("pnForeign", QStringLiteral("Foreign"), "chForeign", "Foreign", QString(), 8, 2),
      Money("pnBox1", QStringLiteral("1 Unemployment\ncompensation"), "edBox1", "Box1", 0, 4),
      Money("pnBox2", QStringLiteral("2 State or local income tax\nrefunds, credits, or offsets"),
            "edBox2", "Box2", 1, 4),
      Box("pnBox3", QStringLiteral("3 Box 2 is for tax year"), {box3}, 2, 4, 1, true),
      Money("pnBox4", QStringLiteral("4 Federal income tax withheld"), "edBox4", "Box4", 2, 5),
      Money("pnBox5", QStringLiteral("5 RTAA payments"), "edBox5", "Box5", 3, 4),
      Money("pnBox6", QStringLiteral("6 Taxable grants"), "edBox6", "Box6", 3, 5),
      Money("pnBox7", QStringLiteral("7 Agriculture payments"), "edBox7", "Box7", 4, 4),
      CheckBoxBox("pnBox8", QStringLiteral("8 Check if box 2 is"), "chBox8", "Box8",
                  QStringLiteral("trade or business\nincome .  .  .  .  .  .  ."), 4, 5),
      Money("pnBox9", QStringLiteral("9 Market gain"), "edBox9", "Box9", 5, 4),
      filerUse,
      Box("pnState1", QStringLiteral("10a ST #1"),
          {PayerStateCombo("coPayerState1", "State1", "PayerState1Number")}, 9, 0, 1, true),
      payerState1,
      Money("pnState1Tax", QStringLiteral("11 State #1 tax withheld"), "edState1Tax", "State1Tax",
            9, 4),
      Box("pnState2", QStringLiteral("10a ST #2"),
          {PayerStateCombo("coPayerState2", "State2", "PayerState2Number")}, 10, 0, 1, true),
      payerState2,
      Money("pnState2Tax", QStringLiteral("11 State #2 tax withheld"), "edState2Tax", "State2Tax",
            10, 4),
  };

  d.DefaultTINType = QStringLiteral("SSN");
  // Memo font: 10 points for three or four lines, 8 points for more, unchanged for fewer; the
  // browsing table is refreshed so the payer's state numbers follow the client.
  d.PayerHeader.FontPoints = 10;
  d.PayerHeader.FontPointsMany = 8;
  d.PayerHeader.FontMinLines = 3;
  d.PayerHeader.RefreshReturns = true;

  TSaveCheck taxYear;
  taxYear.Control = QStringLiteral("edBox3");
  taxYear.Field = QStringLiteral("Box3");
  taxYear.Fails = [](const TSaveCheckContext& x) {
    return Amount(*x.Return, "Box2") > fvdb::Currency() && Box3Blank(*x.Return);
  };
  taxYear.Message = QStringLiteral("Enter the tax year for the amount in box 2");
  d.SaveChecks = {RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  RequiredEntry("coState", "State", QStringLiteral("State"), true), taxYear};

  d.CalcFields = {
      {"TaxpayerID", fvdb::FieldType::String, 11, {}},
      {"ZipCode", fvdb::FieldType::String, 9, {}},
      {"PayerState1Number", fvdb::FieldType::String, 15, {}},
      {"PMailBlankBox", fvdb::FieldType::String, 15,
       [](const fvdb::Dataset& t) { return QVariant(GInterestText(Amount(t, "BlankBox"))); }},
      {"EDelivers", fvdb::FieldType::String, 150, {}},
      {"PayerState2Number", fvdb::FieldType::String, 15, {}}};
  // The payer's state ID numbers are shown without the blanks around them.
  d.CalcHook = [](fvdb::Dataset& t) {
    for (const char* name : {"PayerState1Number", "PayerState2Number"}) {
      fvdb::Field& f = t.fieldByName(QString::fromLatin1(name));
      const QString id = f.asString();
      if (id != id.trimmed()) f.setAsString(id.trimmed());
    }
  };

  // Verify: the CFSP line, then the negative amounts, then the tax year and the account.
  TVerifyCheck yearCheck;
  yearCheck.Fails = [](const TVerifyContext& c) {
    return Amount(*c.Return, "Box2") != fvdb::Currency() && Box3Blank(*c.Return);
  };
  yearCheck.Line = QStringLiteral("Tax year is required");
  d.ReturnChecks = {CfspVerifyCheck()};
  d.ReturnChecksLast = {yearCheck, AccountVerifyCheck()};

  // New-return defaults (amounts, box 8), totals and 1096 figures, Order By and Locate: from the
  // roles of the table's columns.
  d.CFSPReportNeedsCFSPClient = true;
  DeriveDescriptionLists(d);
  // No box of this form is counted in the 1096 total amount: it stays 0.
  d.Totals.TotalAmountColumns.clear();
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  // F1 in "For filer's use" (its caption says so while it has the cursor).
  fvform::SetHelpContexts(d, {{QStringLiteral("edBlankBox"), 5301}});
  d.WindowHelpContext = 5106;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace g_window_detail

int GBox3FirstYear() { return g_window_detail::ReportingYear() - 11; }
int GBox3LastYear() { return g_window_detail::ReportingYear() - 1; }

QString GBox3Hint() {
  return QStringLiteral("Valid range: %1 through %2~(if applicable)|")
      .arg(GBox3FirstYear())
      .arg(GBox3LastYear());
}

QString GInterestText(fvdb::Currency blankBox) {
  const qint64 stored = blankBox.stored();  // ten-thousandths
  if (stored <= 0 || stored >= 1000 * 10000) return QString();
  const qint64 cents = (stored + 50) / 100;  // to the cent, halves up
  const qint64 whole = cents / 100;
  return QStringLiteral("INTEREST ") + (whole > 0 ? QString::number(whole) : QString()) +
         QLatin1Char('.') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

const fvform::TFormDescription& GDescription() {
  static const fvform::TFormDescription description = g_window_detail::BuildDescription();
  return description;
}

TfvG::TfvG(QWidget* parent) : TFormWindow(GDescription(), parent) {
  // Verify has no shortcut in this window.
  if (QAction* verify = MenuItem(QStringLiteral("Verify..."))) verify->setShortcut({});
}

TfvG::~TfvG() {
  FormDestroy();
  if (fvG == this) fvG = nullptr;
}

void TfvG::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi1099G;
  module.Description = &GDescription;
  module.Create = []() -> QWidget* {
    fvG = new TfvG();
    return fvG.data();
  };
  module.Instance = []() -> QWidget* { return fvG.data(); };
  module.Print = [] { return GPrintLayout(); };  // print layout and reports (GPrint.cpp)
  module.Files = [] { return GFileTables(); };   // import, export and backup tables (GFiles.cpp)
  module.EFile = [] { return GEFileMap(); };     // e-file map (GEFile.cpp)
  fvform::RegisterFormModule(module);
}
