// The Form 1099-DIV window: its description and its registration with the form openers.
#include "forms/1099div/fmDIVI.h"

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099div/DIVIEFile.h"
#include "forms/1099div/DIVIFiles.h"
#include "forms/1099div/DIVIPrint.h"
#include "platform/db/Dataset.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

QPointer<TfvDIVI> fvDIVI;

namespace fmdivi_detail {

using namespace fvform;

// A part of a box that may not exceed the box itself: box 1b of box 1a, boxes 2b, 2c and 2d of
// box 2a. Equal amounts pass; a negative total is exceeded by a zero part.
struct TPartOfTotal {
  const char* Part;     // column of the part
  const char* Total;    // column of the total
  const char* Control;  // the part's edit
  const char* Text;     // the message, quotation marks included
};

const TPartOfTotal kPartsOfTotals[] = {
    {"QualifiedDividends", "Ordinary", "edQualifiedDividends",
     "\"Qualified dividends\" must not exceed \"Total ordinary dividends\""},
    {"S1250", "Capital", "edS1250",
     "\"Unrecaptured section 1250 gain\" must not exceed \"Total capital gain distribution\""},
    {"S1202", "Capital", "edS1202",
     "\"Section 1202 gain\" must not exceed \"Total capital gain distribution\""},
    {"Collectibles", "Capital", "edCollectibles",
     "\"28% rate gain\" must not exceed \"Total capital gain distribution\""},
};

bool Exceeds(const fvdb::Dataset& t, const TPartOfTotal& p) {
  const fvdb::Field& part = t.fieldByName(QString::fromLatin1(p.Part));
  const fvdb::Field& total = t.fieldByName(QString::fromLatin1(p.Total));
  return part.asCurrency().stored() > total.asCurrency().stored();
}

TBoxDescription CheckBox(const char* name, const QString& caption, const char* control,
                         const char* field, int row, int column) {
  return Box(name, caption, {Ctl(control, field, TControlKind::CheckBox)}, row, column, 1, true);
}

TFormDescription BuildDescription() {
  TFormDescription d;
  SetIdentity(d, FormIdentity(fi1099DIV));
  d.RecipientNoun = QStringLiteral("recipient");
  d.Title1 = QStringLiteral("Dividends and");
  d.Title2 = QStringLiteral("Distributions");
  d.OMBNumber = QStringLiteral("OMB No. 1545-0110");

  TBoxDescription fatca = CheckBox("pnFATCA", QStringLiteral("FATCA"), "chFATCA", "FATCA", 7, 3);
  fatca.Hint = QStringLiteral("FATCA filing requirement indicator|");
  TBoxDescription country =
      Box("pnForeignCountry", QStringLiteral("7 Foreign country or US poss."),
          {Ctl("edForeignCountry", "ForeignCountry", TControlKind::UpperEdit, 10)}, 5, 4, 1, true);
  country.Hint = QStringLiteral(
      "Leave this box blank if a regulated investment company reported the foreign tax in box "
      "6.|");
  TBoxDescription payer1 =
      Box("pnPayerState1", QStringLiteral("13 State #1 ID number"),
          {Ctl("lbPayerState1Number", "PayerState1Number", TControlKind::PayerStateLabel)}, 9, 1);
  TBoxDescription payer2 =
      Box("pnPayerState2", QStringLiteral("13 State #2 ID number"),
          {Ctl("lbPayerState2Number", "PayerState2Number", TControlKind::PayerStateLabel)}, 10, 1);
  payer1.ClickFocuses = payer2.ClickFocuses = false;
  // The two fillers beside and under box 11, where the paper form has no box.
  TBoxDescription filler1 = Box("pnFiller1", QString(), {}, 7, 5);
  filler1.RowSpan = 2;
  TBoxDescription filler2 = Box("pnFiller2", QString(), {}, 8, 4);
  filler1.ClickFocuses = filler2.ClickFocuses = false;

  // Tab order: the recipient block with FATCA before the account number, then the CFSP code,
  // the foreign flag, the delivery point and the second TIN notice.
  d.Boxes = {TinTypeBox()};
  for (const TBoxDescription& b : RecipientBoxes(QStringLiteral("RECIPIENT'S"))) {
    if (b.Name == QLatin1String("pnAccount")) d.Boxes.push_back(fatca);
    d.Boxes.push_back(b);
  }
  d.Boxes += QVector<TBoxDescription>{
      Box("pnCFSP", QStringLiteral("CFSP"), {Ctl("coCFSP", "CFSP", TControlKind::CFSPCombo)}, 8, 1),
      CheckBox("pnForeign", QStringLiteral("Foreign"), "chForeign", "Foreign", 8, 0),
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 2, 1, true),
      CheckBox("pnSecondTIN", QStringLiteral("2nd TIN"), "chSecondTINNotice", "SecondTINNotice", 8,
               3),
      Money("pnOrdinary", QStringLiteral("1a Total ordinary dividends"), "edOrdinary", "Ordinary",
            0, 4),
      Money("pnQualifiedDividends", QStringLiteral("1b Qualified dividends"),
            "edQualifiedDividends", "QualifiedDividends", 0, 5),
      Money("pnCapital", QStringLiteral("2a Total capital gain distr."), "edCapital", "Capital", 1,
            4),
      Money("pnS1250", QStringLiteral("2b Unrecap. Sec. 1250 gain"), "edS1250", "S1250", 1, 5),
      Money("pnS1202", QStringLiteral("2c Section 1202 gain"), "edS1202", "S1202", 2, 4),
      Money("pnCollectibles", QStringLiteral("2d Collectibles (28%) gain"), "edCollectibles",
            "Collectibles", 2, 5),
      Money("pnNondividend", QStringLiteral("3 Nondividend distributions"), "edNondividend",
            "Nondividend", 3, 4),
      Money("pnFederal", QStringLiteral("4 Federal income tax withheld"), "edFederal", "Federal", 3,
            5),
      Money("pnInvestment", QStringLiteral("5 Investment expenses"), "edInvestment", "Investment",
            4, 4),
      Money("pnForeignTax", QStringLiteral("6 Foreign tax paid"), "edForeignTax", "ForeignTax", 4,
            5),
      country,
      Money("pnCash", QStringLiteral("8 Cash liquidation distr."), "edCash", "Cash", 5, 5),
      Money("pnNonCash", QStringLiteral("9 Noncash liquidation distr."), "edNonCash", "NonCash", 6,
            4),
      Money("pnExempt", QStringLiteral("10 Exempt-interest dividends"), "edExempt", "Exempt", 6, 5),
      Money("pnPrivate", QStringLiteral("11 Specified private activity..."), "edPrivate", "Private",
            7, 4),
      Box("pnState1", QStringLiteral("12 ST #1"),
          {PayerStateCombo("coPayerState1", "State1", "PayerState1Number")}, 9, 0, 1, true),
      payer1,
      Money("pnState1Tax", QStringLiteral("14 State #1 tax withheld"), "edState1Tax", "State1Tax",
            9, 4),
      Box("pnState2", QStringLiteral("12 ST #2"),
          {PayerStateCombo("coPayerState2", "State2", "PayerState2Number")}, 10, 0, 1, true),
      payer2,
      Money("pnState2Tax", QStringLiteral("14 State #2 tax withheld"), "edState2Tax", "State2Tax",
            10, 4),
      filler1,
      filler2,
  };
  // The single-check-box boxes show where the focus is.
  for (TBoxDescription& b : d.Boxes)
    b.HighlightOnFocus = b.Name == QLatin1String("pnForeign") ||
                         b.Name == QLatin1String("pnFATCA") || b.Name == QLatin1String("pnSecondTIN");

  d.MenuCaptions = {
      {QStringLiteral("Another Client's Returns..."), QStringLiteral("Another Client's Returns")}};
  d.DefaultTINType = QStringLiteral("SSN");
  // The header refreshes the returns, and a return being edited recomputes its payer state
  // numbers for the client as it now is.
  d.PayerHeader.RefreshReturns = true;
  d.SaveChecks = {RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  RequiredEntry("coState", "State", QStringLiteral("State"), true)};
  // The parts of boxes 1a and 2a, checked for every client, corrections clients included.
  for (const TPartOfTotal& p : kPartsOfTotals) {
    TSaveCheck c;
    c.Control = QString::fromLatin1(p.Control);
    c.Field = QString::fromLatin1(p.Part);
    c.Fails = [&p](const TSaveCheckContext& x) { return Exceeds(*x.Return, p); };
    c.Message = QString::fromLatin1(p.Text);
    c.Corrections = TCorrectionsRule::AlsoForCorrections;
    c.Place = TSaveCheckPlace::AfterTinChecks;
    d.SaveChecks.push_back(c);
  }
  d.CalcFields = {{"TaxpayerID", fvdb::FieldType::String, 11, {}},
                  {"ZipCode", fvdb::FieldType::String, 9, {}},
                  {"EDelivers", fvdb::FieldType::String, 150, {}},
                  {"PayerState1Number", fvdb::FieldType::String, 15, {}},
                  {"PayerState2Number", fvdb::FieldType::String, 15, {}}};

  // Totals in the order the totals record shows them; the 1096 figures (tax withheld from box
  // 4, the total amount of boxes 1a, 2a, 3, 8, 9 and 10) follow from the columns' roles.
  d.Totals.Columns = {"Ordinary",    "QualifiedDividends",
                      "Capital",     "Collectibles",
                      "S1250",       "S1202",
                      "Nondividend", "Federal",
                      "Investment",  "ForeignTax",
                      "Cash",        "NonCash",
                      "Exempt",      "Private",
                      "State1Tax",   "State2Tax"};
  // Verify: the same four parts after the address checks, then the account and CFSP lines.
  for (const TPartOfTotal& p : kPartsOfTotals) {
    TVerifyCheck c;
    c.Fails = [&p](const TVerifyContext& x) { return Exceeds(*x.Return, p); };
    c.Line = QString::fromLatin1(p.Text);
    d.ReturnChecks.push_back(c);
  }
  d.ReturnChecks << AccountVerifyCheck() << CfspVerifyCheck();
  // New-return defaults (sixteen zero amounts, cleared flags, no B-notice dates), the rest of
  // the totals, Order By and Locate: from the roles of the table's columns.
  d.CFSPReportNeedsCFSPClient = true;
  DeriveDescriptionLists(d);
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5105;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace fmdivi_detail

const fvform::TFormDescription& DIVIDescription() {
  static const fvform::TFormDescription description = fmdivi_detail::BuildDescription();
  return description;
}

TfvDIVI::TfvDIVI(QWidget* parent) : TFormWindow(DIVIDescription(), parent) {
  // The fillers are filled; the boxes of the payer's state ids (read-only, from the client) are
  // cream.
  for (const char* name : {"pnFiller1", "pnFiller2"})
    if (TTaxPanel* p = Box(QString::fromLatin1(name))) p->setColor(QColor(0xFF, 0x80, 0x80));
  for (const char* name : {"pnPayerState1", "pnPayerState2"})
    if (TTaxPanel* p = Box(QString::fromLatin1(name))) p->setColor(QColor(0xFF, 0xFB, 0xF0));
}

TfvDIVI::~TfvDIVI() {
  FormDestroy();
  if (fvDIVI == this) fvDIVI = nullptr;
}

void TfvDIVI::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi1099DIV;
  module.Description = &DIVIDescription;
  module.Create = []() -> QWidget* {
    fvDIVI = new TfvDIVI();
    return fvDIVI.data();
  };
  module.Instance = []() -> QWidget* { return fvDIVI.data(); };
  module.Print = [] { return DIVIPrintLayout(); };  // print layouts and reports (DIVIPrint.cpp)
  module.Files = [] { return DIVIFileTables(); };   // import, export and backup tables
  module.EFile = [] { return DIVIEFileMap(); };     // e-file map
  fvform::RegisterFormModule(module);
}
