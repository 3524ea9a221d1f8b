// The Form 1095-B window: its description and its registration with the form openers.
#include "forms/1095b/fm1095B.h"

#include "core/FormCatalog.h"
#include "forms/1095b/AirRun1095B.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Tin.h"
#include "forms/aca/AcaFiles.h"
#include "forms/aca/AirFiles.h"
#include "forms/aca/ACAShared.h"
#include "platform/db/Table.h"
#include "shell/Main.h"
#include "taxchild/FormModule.h"

using namespace fvform;

QPointer<Tfv1095B> fv1095B;

namespace {

QString B95Text(const fvdb::Dataset& ds, const char* column) {
  const fvdb::Field* f = ds.findField(QString::fromLatin1(column));
  return f ? f->asString().trimmed() : QString();
}

// A column of the active client's row (the sponsor block).
QString B95Client(const char* column) {
  const fvdb::Field* f = FVDM ? FVDM->Client.findField(QString::fromLatin1(column)) : nullptr;
  return f && FVDM->Client.active() ? f->asString().trimmed() : QString();
}

bool B95ClientFlag(const char* column) {
  const fvdb::Field* f = FVDM ? FVDM->Client.findField(QString::fromLatin1(column)) : nullptr;
  return f && FVDM->Client.active() && f->asBoolean();
}

TCalcField B95Sponsor(const char* name, int width, std::function<QString()> value) {
  return {QString::fromLatin1(name), fvdb::FieldType::String, width,
          [value](const fvdb::Dataset& r) -> QVariant {
            return SponsorTextIfEmployerCoverage(B95Text(r, "OriginOfPolicy"), value());
          }};
}

TFormDescription Build1095BDescription() {
  TFormDescription d;
  SetIdentity(d, FormIdentity(fi1095B));
  aca::SetAcaCommon(d);
  d.RecipientNoun = QStringLiteral("responsible individual");
  d.Title1 = QStringLiteral("Health Coverage");
  d.Title2 = QString();
  d.OMBNumber = QStringLiteral("OMB No. 1545-2252");
  d.ClientSize = QSize(743, 511);  // the window's client area at 96 dpi
  d.PayerCaption = QStringLiteral("Issuer or Other Coverage Provider (Filer)");
  d.PayerTinCaption = QStringLiteral("Employer identification number (EIN)");

  d.Boxes = aca::PersonBoxes(true);
  TBoxControl origin = Ctl("coPolicyOrigin", "OriginOfPolicy", TControlKind::ComboList, 1);
  origin.Items = {"", "A", "B", "C", "D", "E", "F"};
  origin.Hint = QStringLiteral("Depress F1 for codes|");
  d.Boxes.push_back(Box("pnPolicyOrigin", QStringLiteral("Policy Origin"), {origin}, 0, 12, 2));
  d.Boxes.push_back(Box("pnSHOPID", QStringLiteral("SHOP marketplace identifier"),
                        {Ctl("edSHOPID", "SHOPID", TControlKind::UpperEdit, 20)}, 4, 0, 4, true));
  // Months of coverage of the responsible individual.
  for (int slot = 0; slot < aca::kMonthSlots; ++slot) {
    const QString column = aca::MonthColumn(slot);
    TBoxControl c;
    c.Name = QStringLiteral("ch") + column;
    c.Field = column;
    c.Kind = TControlKind::CheckBox;
    c.Caption = slot == 0 ? QStringLiteral("ALL") : aca::MonthCaption(slot);
    TBoxDescription b;
    b.Name = QStringLiteral("pnM") + column;
    b.Caption = slot == 0 ? QStringLiteral("Months of Coverage [ Responsible Individual ]")
                          : QString();
    b.Controls = {c};
    b.Row = 5;
    b.Column = slot + 1;
    b.HighlightOnFocus = true;
    d.Boxes.push_back(b);
  }

  d.NewRowValues.push_back({QStringLiteral("Corrected"), false});
  d.FalseFlags = {QStringLiteral("Void"), QStringLiteral("Printed"), QStringLiteral("Foreign")};
  d.FalseFlags += aca::CoverageColumns();
  d.CarriedFields = {QStringLiteral("OriginOfPolicy"), QStringLiteral("SHOPID")};
  d.NameColumns = {QStringLiteral("ResponsibleIndividual")};
  d.ForeignCarryColumns = aca::ForeignAddressColumns();

  // Save: the months kept in one form, then the checks in order.
  TSaveCheck months;
  months.Place = TSaveCheckPlace::BeforeTinChecks;
  months.Run = [](TFormWindow& w) { aca::NormalizeCoverageMonths(*w.txForm); };
  TSaveCheck id;
  id.Control = QStringLiteral("edTIN");
  id.Field = QStringLiteral("TIN");
  id.Place = TSaveCheckPlace::BeforeTinChecks;
  id.Fails = [](const TSaveCheckContext& x) {
    return x.ControlText(QStringLiteral("edTIN")).trimmed().isEmpty() &&
           B95Text(*x.Return, "TIN").isEmpty() &&
           x.Return->fieldByName(QStringLiteral("BirthDate")).isNull();
  };
  id.Message = QStringLiteral("SSN or Date of Birth required");
  TSaveCheck originRequired =
      RequiredEntry("coPolicyOrigin", "OriginOfPolicy", QStringLiteral("Origin of Policy"));
  originRequired.Corrections = TCorrectionsRule::AlsoForCorrections;
  originRequired.Place = TSaveCheckPlace::BeforeTinChecks;
  // The SHOP identifier in the form the IRS takes, periods and all.
  TSaveCheck shop;
  shop.Control = QStringLiteral("edSHOPID");
  shop.Field = QStringLiteral("SHOPID");
  shop.Place = TSaveCheckPlace::BeforeTinChecks;
  shop.Beep = true;
  shop.Fails = [](const TSaveCheckContext& x) {
    const QString typed = x.ControlText(QStringLiteral("edSHOPID")).trimmed();
    const QString value = typed.isEmpty() ? B95Text(*x.Return, "SHOPID") : typed;
    return !value.isEmpty() && !aca::IsValidShopId(value);
  };
  shop.Message = aca::ShopIdFormMessage();
  d.SaveChecks = {months, id, originRequired, shop};
  d.SaveChecks += aca::AcaRequiredEntries();
  d.SaveChecks.push_back(aca::UniqueRecordIdQuestion());

  d.CalcFields = {
      {"TaxpayerID", fvdb::FieldType::String, 11, {}},
      {"ZipCode", fvdb::FieldType::String, 10,
       [](const fvdb::Dataset& r) -> QVariant {
         return Vexmo::JoinWithDash(B95Text(r, "Zip"), B95Text(r, "ZipExt"));
       }},
      {"ResponsibleIndividual", fvdb::FieldType::String, 40,
       [](const fvdb::Dataset& r) -> QVariant {
         return Vexmo::JoinNameParts(B95Text(r, "FirstName"), B95Text(r, "MiddleInitial"),
                                     B95Text(r, "LastName"), B95Text(r, "Suffix"));
       }},
      {"NotCovered", fvdb::FieldType::Boolean, 0,
       [](const fvdb::Dataset& r) -> QVariant { return !aca::AnyCoverageMonth(r); }},
      B95Sponsor("SponsorName", 40, [] { return B95Client("A95BSponsorName1"); }),
      B95Sponsor("SponsorEIN", 11,
                 [] { return Vexmo::FormatTIN(QStringLiteral("EIN"), B95Client("A95BSponsorEIN"),
                                              false); }),
      B95Sponsor("SponsorStreet", 40, [] { return B95Client("A95BSponsorStreet1"); }),
      B95Sponsor("SponsorCity", 25, [] { return B95Client("A95BSponsorCity"); }),
      B95Sponsor("SponsorState", 25,
                 [] {
                   return B95ClientFlag("A95BSponsorForeign") ? B95Client("A95BSponsorForeignState")
                                                              : B95Client("A95BSponsorState");
                 }),
      B95Sponsor("SponsorZip", 20, [] {
        if (B95ClientFlag("A95BSponsorForeign"))
          return B95Client("A95BSponsorCountryCode") + QLatin1Char(' ') +
                 B95Client("A95BSponsorPostalCode");
        return Vexmo::JoinWithDash(B95Client("A95BSponsorZip"), B95Client("A95BSponsorZipExt"));
      })};

  d.Detail = aca::CoveredIndividualsDetail(false);
  d.EFileRun = &RunAir1095B;  // File > "Electronic Reporting...": the AIR transmittal
  d.FileCommands.push_back(aca::ClientPageCommand(QStringLiteral("Sponsor Information"),
                                                  QStringLiteral("Client ID + Form"), [](bool on) {
                                                    if (fvMain) fvMain->SetClientPageSponsor(on);
                                                  }));
  TFileCommand manage;
  manage.Caption = QStringLiteral("Manage Covered Individuals");
  manage.After = QStringLiteral("Sponsor Information");
  manage.Run = [](TFormWindow& w) { w.ShowDetailDialog(); };
  manage.Enabled = [](const TFormWindow& w) { return w.DetailManageAllowed(); };
  d.FileCommands.push_back(manage);
  return d;
}

}  // namespace

QString SponsorTextIfEmployerCoverage(const QString& originOfPolicy, const QString& text) {
  const QString origin = originOfPolicy.trimmed().toUpper();
  return origin == QLatin1String("A") || origin == QLatin1String("B") ? text : QString();
}

const TFormDescription& Form1095BDescription() {
  static const TFormDescription description = Build1095BDescription();
  return description;
}

Tfv1095B::Tfv1095B(QWidget* parent) : TAcaWindow(Form1095BDescription(), parent) {}

Tfv1095B::~Tfv1095B() {
  FormDestroy();
  if (fv1095B == this) fv1095B = nullptr;
}

void Tfv1095B::Register() {
  TFormModule module;
  module.CatalogRow = fi1095B;
  module.Description = &Form1095BDescription;
  module.Create = []() -> QWidget* {
    fv1095B = new Tfv1095B();
    return fv1095B.data();
  };
  module.Instance = []() -> QWidget* { return fv1095B.data(); };
  RegisterFormModule(module);
  aca::RegisterAcaFileTables(Form1095BDescription(), false);
}
