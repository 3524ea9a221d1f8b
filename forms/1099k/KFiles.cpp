// The 1099-K tables of the files in and out of the window. See KFiles.h.
#include "forms/1099k/KFiles.h"

#include <QRegularExpression>

#include "core/FormCatalog.h"
#include "forms/1099k/KMonths.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/SchemaLists.h"

using namespace fvfiles;

namespace {

// The merchant category code (empty or one to four digits) and the one transaction type.
void CheckKLine(const QStringList& v) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
  const QString mcc = v.at(20).trimmed();
  if (!mcc.isEmpty() && !digits.match(mcc).hasMatch())
    throw EBadImportData(QStringLiteral("Unacceptable merchant category code: \"") + v.at(20) +
                         QLatin1Char('"'));
  if (v.at(18) == QLatin1String("X") && v.at(19) == QLatin1String("X"))
    throw EBadImportData(QStringLiteral("Payment card <-> Third party conflict"));
}

// "X" when one of the client's flags is set.
QString KClientMark(const fvdb::Dataset& client, std::initializer_list<const char*> flags) {
  for (const char* name : flags) {
    const fvdb::Field* f = client.findField(QLatin1String(name));
    if (f && f->asBoolean()) return QStringLiteral("X");
  }
  return {};
}

TFormFileTables BuildFileTables() {
  TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1099K));

  // Text import: 44 columns, the client id last; any TIN type text is taken.
  TTextImportTable& ti = t.TextImport;
  ti.ColumnCount = 44;
  ti.Columns = CommonTextColumns();
  ti.Columns << TTextColumn(14, QStringLiteral("CFSP"), TTextRule::Cfsp)
             << TTextColumn(15, QStringLiteral("SecondTINNotice"), TTextRule::Flag)
             << TTextColumn(16, QStringLiteral("PSEName"))
             << TTextColumn(17, QStringLiteral("PSEPhone"))
             << TTextColumn(18, QStringLiteral("TypePC"), TTextRule::Flag)
             << TTextColumn(19, QStringLiteral("TypeTP"), TTextRule::Flag)
             << TTextColumn(20, QStringLiteral("MCC"), TTextRule::Replace)
             << TTextColumn(21, QStringLiteral("NumTrx"), TTextRule::Integer)
             << TTextColumn(22, QStringLiteral("Gross"), TTextRule::Added)
             << TTextColumn(23, QStringLiteral("CardNotPresent"), TTextRule::Added);
  int col = 24;
  for (const char* month : kMonths)
    ti.Columns << TTextColumn(col++, QString::fromLatin1(month), TTextRule::Added);
  ti.Columns << TTextColumn(36, QStringLiteral("Federal"), TTextRule::Added)
             << TTextColumn(37, QStringLiteral("State1"))
             << TTextColumn(38, QStringLiteral("State1Tax"), TTextRule::Added)
             << TTextColumn(39, QStringLiteral("State2"))
             << TTextColumn(40, QStringLiteral("State2Tax"), TTextRule::Added)
             << TTextColumn(41, QStringLiteral("Printed"), TTextRule::Flag)
             << TTextColumn(42, QStringLiteral("Email"), TTextRule::Replace);
  ti.ExtraCheck = CheckKLine;

  // IRSTAX import.
  using R = TFireRule;
  using W = TFireWhen;
  TFireImportTable& fi = t.FireImport;
  fi.RawAccount = true;
  fi.Columns = {
      TFireColumn(QStringLiteral("MCC"), 605, 4, R::Raw),
      TFireColumn(QStringLiteral("PSEName"), 565, 40, R::Trim, {}, W::NotPSE),
      TFireColumn(QStringLiteral("SecondTINNotice"), 544, 1, R::Flag, "2"),
      TFireColumn(QStringLiteral("TypePC"), 548, 1, R::Flag, "1", W::Payment),
      TFireColumn(QStringLiteral("TypeTP"), 548, 1, R::Flag, "2", W::Payment),
      TFireColumn(QStringLiteral("NumTrx"), 549, 13, R::Integer, {}, W::Payment),
      TFireColumn(QStringLiteral("Gross"), 55, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("CardNotPresent"), 67, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Federal"), 91, 12, R::Amount, {}, W::PaymentYear)};
  int start = 103;
  for (const char* month : kMonths) {
    fi.Columns << TFireColumn(QString::fromLatin1(month), start, 12, R::Amount, {}, W::PaymentYear);
    start += 12;
  }
  fi.Columns << TFireColumn(QStringLiteral("State1Tax"), 723, 12, R::Amount, {}, W::PaymentYear);
  fi.CfspRule = true;
  fi.StateTaxField = QStringLiteral("State1Tax");

  // Roll forward and export: from the roles of the table's columns.
  TFileListOptions lists;
  lists.ExportExtra = {QStringLiteral("PSENameToUse"), QStringLiteral("PSEPhoneToUse")};
  DeriveFileLists(t, lists);
  // Print and mail departs from the table's order: the transaction type follows the TIN, the
  // entity's name and telephone to use the second TIN notice, and MCC and the number of
  // transactions stand between the card-not-present amount and the tax withheld.
  t.PrintAndMailFields = {
      "CorrectedG",    "TaxpayerID", "TypePC",         "TypeTP",  "Name1",           "Name2",
      "Street",        "Street2",    "Apartment",      "Foreign", "Street3",         "City",
      "State",         "Zip",        "ZipExt",         "Account", "SecondTINNotice", "PSENameToUse",
      "PSEPhoneToUse", "Gross",      "CardNotPresent", "MCC",     "NumTrx",          "Federal"};
  for (const char* month : kMonths) t.PrintAndMailFields << QString::fromLatin1(month);
  t.PrintAndMailFields << QStringList{"State1", "PayerState1Number", "State1Tax",
                                      "State2", "PayerState2Number", "State2Tax"};
  // The filer's own type: a payment settlement entity, or an electronic payment facilitator
  // (or other third party).
  t.PrintAndMailFilerColumns = {
      {QStringLiteral("PSEStatus"),
       [](const fvdb::Dataset& client) { return KClientMark(client, {"T99KPSE"}); }},
      {QStringLiteral("EPFStatus"), [](const fvdb::Dataset& client) {
         return KClientMark(client, {"T99KEPF", "T99KTPP"});
       }}};
  return t;
}

}  // namespace

const TFormFileTables& KFileTables() {
  static const TFormFileTables tables = BuildFileTables();
  return tables;
}

void RegisterKFileTables() { RegisterFormFileTables(KFileTables()); }
