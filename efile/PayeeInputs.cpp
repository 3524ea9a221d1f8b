// Payee inputs of the three first forms from a return row.
#include "efile/PayeeInputs.h"

namespace {
QString ColumnText(const TColumnGetter& row, const char* column) {
  return row(QString::fromLatin1(column)).toString();
}
bool Flag(const TColumnGetter& row, const char* column) {
  return row(QString::fromLatin1(column)).toBool();
}
Currency Money(const TColumnGetter& row, const QString& column) {
  const QVariant v = row(column);
  if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>();
  return Currency::fromDouble(v.toDouble()).value_or(Currency());
}
}  // namespace

bool ReturnIsReported(const TColumnGetter& row, TEFileKind kind) {
  if (!Flag(row, "Mag") || Flag(row, "Void")) return false;
  const bool g = Flag(row, "CorrectedG"), c = Flag(row, "CorrectedC");
  switch (kind) {
    case TEFileKind::CorrectionG:
      return g;
    case TEFileKind::CorrectionC:
      return c;
    case TEFileKind::Originals:
      return !g && !c;
  }
  return false;
}

QString AmountColumn(const QString& formName, int slot) {
  static const char* misc[16] = {"Rents",
                                 "Royalties",
                                 "Other",
                                 "Federal",
                                 "Fishing",
                                 "Medical",
                                 "Nonemployee",
                                 "Substitute",
                                 "",
                                 "CropInsurance",
                                 "ExcessGoldenParachute",
                                 "AttorneyFees",
                                 "Box15a",
                                 "Box15b",
                                 "",
                                 ""};
  static const char* k[16] = {"Gross", "CardNotPresent",
                              "",      "Federal",
                              "Jan",   "Feb",
                              "Mar",   "Apr",
                              "May",   "Jun",
                              "Jul",   "Aug",
                              "Sep",   "Oct",
                              "Nov",   "Dec"};
  static const char* ltc[16] = {"Box1", "Box2", "", "", "", "", "", "",
                                "",     "",     "", "", "", "", "", ""};
  if (slot < 0 || slot > 15) return {};
  if (formName == "1099-MISC") return QString::fromLatin1(misc[slot]);
  if (formName == "1099-K") return QString::fromLatin1(k[slot]);
  if (formName == "1099-LTC") return QString::fromLatin1(ltc[slot]);
  return {};
}

void FillPayee(TMagForm& w, const TColumnGetter& row, const TPayeeContext& ctx) {
  const QString form = QString::fromLatin1(w.Spec().form);
  w.BReturnId = row(QStringLiteral("Counter")).toInt();
  w.BPaymentYear = ctx.TaxYear;
  w.BCorrectedReturn = Flag(row, "CorrectedG") ? "G" : Flag(row, "CorrectedC") ? "C" : "";
  w.BNameControl = ColumnText(row, "NameControl").toUpper();
  w.BTINType = ColumnText(row, "TINType");
  w.BPayeeTIN = ColumnText(row, "TIN");
  w.BAccountNumber = ColumnText(row, "Account").toUpper();
  w.BOfficeCode = ctx.OfficeCode;
  for (int slot = 0; slot < 16; ++slot) {
    const QString column = AmountColumn(form, slot);
    w.BAmount[slot] = column.isEmpty() ? Currency() : Money(row, column);
    w.BAmountField[slot] = column;
  }
  w.BForeignCountry = Flag(row, "Foreign");
  w.BPayeeName = ColumnText(row, "Name1").toUpper();
  w.BPayeeName2 = ColumnText(row, "Name2").toUpper();
  QString street = ColumnText(row, "Street").toUpper();
  if (!ColumnText(row, "Apartment").isEmpty())
    street += " " + ColumnText(row, "Apartment").toUpper();
  w.BMailingAddress = street;
  w.BForeignAddress = ColumnText(row, "Street3").toUpper();
  w.BCity = ColumnText(row, "City").toUpper();
  w.BState = ColumnText(row, "State").toUpper();
  w.BZip = ColumnText(row, "Zip") + ColumnText(row, "ZipExt");
  w.BLocalTaxWithheld = Currency();
  w.BStateCode = form == "1099-LTC" || w.BForeignCountry ? 0 : ctx.StateCode;
  if (form == "1099-MISC") {
    w.BStateTaxWithheld = Money(row, "State1IncomeTax") + Money(row, "State2IncomeTax");
  } else if (form == "1099-K") {
    w.BStateTaxWithheld = Money(row, "State1Tax") + Money(row, "State2Tax");
  } else {
    w.BStateTaxWithheld = Currency();
  }
  if (auto* misc = dynamic_cast<TMag1099MISC*>(&w)) {
    misc->SecondTINNotice = Flag(row, "SecondTINNotice");
    misc->DirectSales = Flag(row, "DirectSalesIndicator");
    misc->FATCAFilingRequirement = Flag(row, "FATCA");
  } else if (auto* k = dynamic_cast<TMag1099K*>(&w)) {
    k->SecondTINNotice = Flag(row, "SecondTINNotice");
    k->PaymentType = Flag(row, "TypePC") ? "1" : Flag(row, "TypeTP") ? "2" : "";
    k->TransactionCount = row("NumTrx").toLongLong();
  }
}
