// The W-2G tables of the files in and out of the window. See W2GFiles.h.
#include "forms/w2g/W2GFiles.h"

#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "forms/w2g/W2GWager.h"
#include "forms/w2g/fmW2G.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormImports.h"
#include "taxchild/FormModule.h"
#include "taxchild/ImportErrors.h"

namespace w2g_files_detail {

using fvfiles::TFireColumn;
using fvfiles::TTextColumn;
using fvfiles::TTextRule;

// Positions of a payee record, 1-based; blanks beyond its end.
QString Positions(const QString& rec, int start, int count) {
  return rec.mid(start - 1, count).leftJustified(count, QLatin1Char(' '));
}

void SetTrimmed(fvdb::Dataset& ds, const char* field, const QString& text) {
  if (fvdb::Field* f = ds.findField(QString::fromLatin1(field))) {
    const QString v = text.trimmed();
    f->setAsString(f->size() > 0 ? v.left(f->size()) : v);
  }
}

fvfiles::TFormFileTables BuildFileTables() {
  fvfiles::TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fiW2G));

  // Text import: 32 columns, the client id last. The TIN type is stored as read; only its
  // combination with the TIN is tested.
  fvfiles::TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 32;
  ti.CheckTinType = false;
  ti.TinTypeColumn = 9;
  ti.TinColumn = 10;
  ti.Columns = {{0, QStringLiteral("Name1")},
                {1, QStringLiteral("Name2")},
                {2, QStringLiteral("Street")},
                {3, QStringLiteral("Street2")},
                {4, QStringLiteral("City")},
                {5, QStringLiteral("State")},
                {6, QStringLiteral("Zip"), TTextRule::Zip, QStringLiteral("ZipExt")},
                {7, QStringLiteral("Foreign"), TTextRule::Flag},
                {8, QStringLiteral("Street3")},
                {9, QStringLiteral("TINType")},
                {10, QStringLiteral("TIN")},
                {11, QStringLiteral("NameControl")},
                {12, QStringLiteral("Box5")},
                {13, QStringLiteral("Box1"), TTextRule::Added},
                {14, QStringLiteral("Box4"), TTextRule::Added},
                {15, QStringLiteral("Box3Type")},
                {16, QStringLiteral("Box3Amount"), TTextRule::Added},
                {17, QStringLiteral("Box2"), TTextRule::Date},
                {18, QStringLiteral("Box6")},
                {19, QStringLiteral("Box7"), TTextRule::Added},
                {20, QStringLiteral("Box8")},
                {21, QStringLiteral("Box10")},
                {22, QStringLiteral("Box11")},
                {23, QStringLiteral("Box12")},
                {24, QStringLiteral("Box13")},
                {25, QStringLiteral("Box14"), TTextRule::Added},
                {26, QStringLiteral("Box15"), TTextRule::Added},
                {27, QStringLiteral("Box16"), TTextRule::Added},
                {28, QStringLiteral("Box17"), TTextRule::Added},
                {29, QStringLiteral("Box18")},
                {30, QStringLiteral("Printed"), TTextRule::Flag}};
  // The wager amount is set by the line that makes the return, not added up: a roll-up keeps
  // the first line's wager (Added would sum it), so it is written on insert only.
  for (TTextColumn& c : ti.Columns)
    if (c.Field == QLatin1String("Box3Amount")) c.Rule = TTextRule::Insert;
  ti.RequiredDates = {17};
  ti.LatestDate = W2GLatestDateWon();
  // A date won past the latest date stops the import in a box of its own, naming the line.
  ti.LatestDateErrorBox = true;
  ti.ExtraCheck = [](const QStringList& values) {
    const QString code = values.value(15);
    if (code.isEmpty())
      throw EBadImportData(QStringLiteral("You must specify a Type of Wager Code!"));
    if (!WagerCodes().contains(code))
      throw EBadImportData(QStringLiteral("Invalid Type of Wager Code = ") + code);
    // The wager amount is written as a number like every amount of the line.
    if (!fvdb::Currency::parse(values.value(16)))
      throw EBadImportData(
          QStringLiteral("'%1' is not a valid floating point value").arg(values.value(16).trimmed()));
  };

  // IRSTAX import: the W-2G record's own cuts of the names and addresses, and with payment
  // information of the prior or current year the boxes.
  using R = fvfiles::TFireRule;
  using W = fvfiles::TFireWhen;
  fvfiles::TFireImportTable& fi = t.FireImport;
  fi.Columns = {TFireColumn(QStringLiteral("Name1"), 248, 32),
                TFireColumn(QStringLiteral("Name2"), 288, 32),
                TFireColumn(QStringLiteral("Street"), 368, 32),
                TFireColumn(QStringLiteral("Street3"), 448, 32, R::Trim, {}, W::Foreign),
                TFireColumn(QStringLiteral("City"), 448, 19, R::Trim, {}, W::Domestic),
                TFireColumn(QStringLiteral("Box1"), 55, 12, R::Amount, {}, W::PaymentYear),
                TFireColumn(QStringLiteral("Box4"), 67, 12, R::Amount, {}, W::PaymentYear),
                TFireColumn(QStringLiteral("Box7"), 127, 12, R::Amount, {}, W::PaymentYear),
                TFireColumn(QStringLiteral("Box2"), 548, 8, R::Date8, {}, W::PaymentYear),
                TFireColumn(QStringLiteral("Box3Type"), 547, 1, R::Trim, {}, W::PaymentYear),
                TFireColumn(QStringLiteral("Box5"), 556, 15, R::Trim, {}, W::PaymentYear),
                TFireColumn(QStringLiteral("Box6"), 571, 5, R::Trim, {}, W::PaymentYear),
                TFireColumn(QStringLiteral("Box8"), 576, 5, R::Trim, {}, W::PaymentYear),
                TFireColumn(QStringLiteral("Box10"), 581, 5, R::Trim, {}, W::PaymentYear),
                TFireColumn(QStringLiteral("Box11"), 586, 15, R::Trim, {}, W::PaymentYear),
                TFireColumn(QStringLiteral("Box12"), 601, 15, R::Trim, {}, W::PaymentYear),
                TFireColumn(QStringLiteral("Box15"), 723, 12, R::Amount, {}, W::PaymentYear),
                TFireColumn(QStringLiteral("Box17"), 735, 12, R::Amount, {}, W::PaymentYear)};
  // Box 13 is the state of the state tax: the return's address state, else the payer's. The
  // account number of a W-2G return is box 11, not the record's account field.
  fi.AfterFill = [](fvdb::Dataset& ds, const QString&, bool) {
    SetTrimmed(ds, "Account", ds.fieldByName(QStringLiteral("Box11")).asString());
    const fvdb::Field& tax = ds.fieldByName(QStringLiteral("Box15"));
    if (tax.isNull() || tax.asCurrency() == fvdb::Currency()) return;
    QString state = ds.fieldByName(QStringLiteral("State")).asString().trimmed();
    if (state.isEmpty() && FVDM && FVDM->Client.active())
      state = FVDM->Client.fieldByName(QStringLiteral("State")).asString().trimmed();
    SetTrimmed(ds, "Box13", state);
  };

  t.RollAlways = {"TINType", "TIN",       "Name1", "Name2",         "NameControl", "Street",
                  "Street2", "Street3",   "Foreign", "Apartment",   "City",        "State",
                  "Zip",     "ZipExt",    "BulkTinResult", "BulkTinId", "W9Date",   "B1Date",
                  "B2Date"};
  t.RollNewYear = {"CorrectedG", "CorrectedC", "Printed", "Box1",  "Box2",  "Box3Type",
                   "Box3Amount", "Box4",       "Box5",    "Box6",  "Box7",  "Box8",
                   "Box10",      "Box11",      "Box12",   "Box13", "Box14", "Box15",
                   "Box16",      "Box17",      "Box18"};
  // An initialised return is dated January 1 of the reporting year.
  t.RollDefaults = [](fvdb::Dataset& r) {
    r.fieldByName(QStringLiteral("Box2")).setAsDate(QDate(2015, 1, 1));
  };
  t.ExportChosen = {"Name1", "Name2", "Street", "Street2", "Foreign", "Street3",
                    "Apartment", "City", "State", "Zip", "ZipExt"};
  t.ExportOffered = {"BulkTinResult", "Box1",       "Box2",       "Box3Type",   "Box3Amount",
                     "Box4",          "Box5",       "Box6",       "Box7",       "Box8",
                     "Box10",         "Box11",      "Box12",      "Box13",      "Box14",
                     "Box15",         "Box16",      "Box17",      "Box18",      "CreateDate",
                     "CreateUser",    "UpdateDate", "UpdateUser", "WagerDescription",
                     "PayerStateID",  "Printed",    "Summary",    "Mag",        "W9Date",
                     "B1Date",        "B2Date",     "TaxpayerID"};
  t.PrintAndMailFields = {"CorrectedG", "TaxpayerID", "Name1",  "Name2",  "Street",
                          "Street2",    "Apartment",  "Foreign", "Street3", "City",
                          "State",      "Zip",        "ZipExt", "Box1",   "Box2",
                          "WagerDescription",         "Box4",   "Box5",   "Box6",
                          "Box7",       "Box8",       "Box10",  "Box11",  "Box12",
                          "Box13",      "PayerStateID",         "Box14",  "Box15",
                          "Box16",      "Box17",      "Box18"};
  return t;
}

}  // namespace w2g_files_detail

const fvfiles::TFormFileTables& W2GFileTables() {
  static const fvfiles::TFormFileTables tables = w2g_files_detail::BuildFileTables();
  return tables;
}
