// The lists of a form window derived from the roles of its table's columns. See SchemaLists.h.
#include "taxchild/SchemaLists.h"

#include <algorithm>
#include <stdexcept>

#include "core/schema/Schema.h"
#include "platform/db/Dataset.h"

namespace schema_lists_detail {

using fvdb::ColumnRole;

// DeriveDescriptionLists uses this one test both for the amounts a new return starts at zero and
// for the columns it totals, so a role added here changes both. TotalAmountColumns tests for
// Amount alone and stays narrower.
bool IsAmountRole(ColumnRole r) {
  return r == ColumnRole::Amount || r == ColumnRole::InfoAmount || r == ColumnRole::TaxWithheld ||
         r == ColumnRole::StateAmount || r == ColumnRole::LocalAmount;
}

// Columns with these roles start cleared on a new return. DeriveFileLists still treats NoticeFlag
// apart from the other two and keeps it out of the columns the export takes by role.
bool IsFlagRole(ColumnRole r) {
  return r == ColumnRole::Flag || r == ColumnRole::NoticeFlag || r == ColumnRole::Fatca;
}

// The columns of def whose role passes the test, in table order.
template <typename Test>
QStringList Columns(const fvdb::TableDef& def, Test test) {
  // A column without a role is dropped before the test is asked, so even a test on the roll rule,
  // which does not look at the role, cannot bring one in.
  QStringList out;
  for (const fvdb::FieldDef& f : def.fields)
    if (f.role != ColumnRole::None && test(f)) out << f.name;
  return out;
}

// The names of the list that the table holds, in the list's order.
QStringList Present(const fvdb::TableDef& def, std::initializer_list<const char*> names) {
  // A name the table lacks is skipped without an error. That lets one fixed list serve tables with
  // and without columns such as CFSP or Street3.
  QStringList out;
  for (const char* n : names) {
    const QString name = QString::fromLatin1(n);
    if (def.fieldIndex(name) >= 0) out << name;
  }
  return out;
}

const fvdb::TableDef& TableOf(const QString& prefix) {
  const FormTableEntry* e = FindFormTable(prefix);
  // Both overloads that start from a prefix call this before they fill anything, so an unknown
  // prefix leaves the description or file tables as they were.
  if (!e) throw std::logic_error("no return table for the form's prefix");
  return e->def();
}

// Empty after trimming (asked of every return by a verify run: no copies made).
bool Blank(const fvdb::Dataset& t, const QString& field) { return t.fieldByName(field).isBlank(); }

}  // namespace schema_lists_detail

namespace fvform {

TVerifyCheck AccountVerifyCheck() {
  TVerifyCheck c;
  // True means the line is to be shown. The context's Return is dereferenced without a test, so it
  // must be set before a check is run.
  c.Fails = [](const TVerifyContext& x) {
    return schema_lists_detail::Blank(*x.Return, QStringLiteral("Account"));
  };
  c.Line = QStringLiteral("IRS may require an account number (see the 'Tools' menu)");
  return c;
}

TVerifyCheck CfspVerifyCheck() {
  TVerifyCheck c;
  // The client's CFSP setting is tested first, so the field is looked up only for a client that
  // has it. DeriveDescriptionLists adds this check only for a table with a CFSP column.
  c.Fails = [](const TVerifyContext& x) {
    return x.ClientCFSP && schema_lists_detail::Blank(*x.Return, QStringLiteral("CFSP"));
  };
  c.Line = QStringLiteral("A Combined Federal State Code (CFSP) may be required");
  return c;
}

QString CapitalNoun(const QString& noun) {
  // An empty noun stays empty. Otherwise only the first letter changes: "payee" becomes "Payee",
  // and capitals further on are kept.
  if (noun.isEmpty()) return noun;
  return noun.left(1).toUpper() + noun.mid(1);
}

QVector<TOrderByItem> NounOrderBy(const QString& noun) {
  // Each item pairs a caption with an index name. The noun's item stays in fifth place whatever
  // the noun is, so "payee" gives "Payee Name" between "Natural Order" and "Taxpayer ID".
  return {{QStringLiteral("Account"), QStringLiteral("IX_ACCOUNT")},
          {QStringLiteral("Apartment"), QStringLiteral("IX_APARTMENT")},
          {QStringLiteral("Name Control"), QStringLiteral("IX_NAMECONTROL")},
          {QStringLiteral("Natural Order"), QStringLiteral("IX_DEFAULT")},
          {CapitalNoun(noun) + QStringLiteral(" Name"), QStringLiteral("IX_NAME1")},
          {QStringLiteral("Taxpayer ID"), QStringLiteral("IX_TIN")},
          {QStringLiteral("Zip Code"), QStringLiteral("IX_ZIP")}};
}

QVector<TLocateColumn> NounLocateColumns(const QString& noun, bool withCfsp) {
  QVector<TLocateColumn> c = {
      {QStringLiteral("Name1"), CapitalNoun(noun) + QStringLiteral("'s Name"), 25, false},
      {QStringLiteral("TIN"), QStringLiteral("Taxpayer ID"), 9, false},
      {QStringLiteral("Counter"), QStringLiteral("ID #"), 6, false},
      {QStringLiteral("Account"), QStringLiteral("Account"), 15, false},
      {QStringLiteral("Zip"), QStringLiteral("Zip"), 5, false},
      {QStringLiteral("ZipExt"), QStringLiteral("Ext"), 4, false}};
  // CFSP has to be added here to stand between the address columns and the indicators. The grid
  // then has 11 columns, and 10 without it.
  if (withCfsp) c.push_back({QStringLiteral("CFSP"), QStringLiteral("CFSP"), 4, false});
  c += QVector<TLocateColumn>{{QStringLiteral("Void"), QStringLiteral("Void"), 4, true},
                              {QStringLiteral("Mag"), QStringLiteral("Efile"), 3, true},
                              {QStringLiteral("Summary"), QStringLiteral("1096"), 4, true},
                              {QStringLiteral("Printed"), QStringLiteral("Printed"), 5, true}};
  return c;
}

void DeriveDescriptionLists(TFormDescription& d) {
  DeriveDescriptionLists(d, schema_lists_detail::TableOf(d.TablePrefix));
}

void DeriveDescriptionLists(TFormDescription& d, const fvdb::TableDef& def) {
  using namespace schema_lists_detail;
  // One look at the table decides both the CFSP verify line and the CFSP Locate column, so the two
  // appear or stay away together.
  const bool cfsp = def.fieldIndex(QStringLiteral("CFSP")) >= 0;
  const auto amount = [](const fvdb::FieldDef& f) { return IsAmountRole(f.role); };
  const auto isRole = [](ColumnRole r) {
    return [r](const fvdb::FieldDef& f) { return f.role == r; };
  };

  // Empty is the only sign of "not set" here and below. A form that really wants an empty list
  // must clear it after this call, or the derived one takes its place.
  if (d.ZeroAmounts.isEmpty()) d.ZeroAmounts = Columns(def, amount);
  if (d.FalseFlags.isEmpty())
    d.FalseFlags = Columns(def, [](const fvdb::FieldDef& f) { return IsFlagRole(f.role); });
  if (d.ZeroDates.isEmpty()) d.ZeroDates = Present(def, {"B1Date", "B2Date"});
  // A count starts at zero, unless the form gives it another first value.
  for (const QString& count : Columns(def, isRole(ColumnRole::Count))) {
    // The form's own first value wins: the count's name is looked for among the values already
    // given, and zero is added only when it is missing. A second call therefore adds no
    // duplicates.
    bool given = false;
    for (const TFieldValue& v : d.NewRowValues) given = given || v.Field == count;
    if (!given) d.NewRowValues.push_back({count, 0});
  }

  TTotalsRule& totals = d.Totals;
  if (totals.Columns.isEmpty()) totals.Columns = Columns(def, amount);
  // value(0) takes the first such column in table order, and gives an empty string when the table
  // has none. IntegerColumn below is chosen the same way.
  if (totals.TaxWithheldColumn.isEmpty())
    totals.TaxWithheldColumn = Columns(def, isRole(ColumnRole::TaxWithheld)).value(0);
  if (totals.TotalAmountColumns.isEmpty())
    totals.TotalAmountColumns = Columns(def, isRole(ColumnRole::Amount));
  if (totals.IntegerColumn.isEmpty())
    totals.IntegerColumn = Columns(def, isRole(ColumnRole::Count)).value(0);

  if (d.ReturnChecks.isEmpty()) {
    d.ReturnChecks = {AccountVerifyCheck()};
    if (cfsp) d.ReturnChecks.push_back(CfspVerifyCheck());
  }
  if (d.OrderBy.isEmpty()) d.OrderBy = NounOrderBy(d.RecipientNoun);
  if (d.LocateColumns.isEmpty()) d.LocateColumns = NounLocateColumns(d.RecipientNoun, cfsp);
}

}  // namespace fvform

namespace fvfiles {

void DeriveFileLists(TFormFileTables& t, const TFileListOptions& options) {
  DeriveFileLists(t, schema_lists_detail::TableOf(t.TablePrefix), options);
}

void DeriveFileLists(TFormFileTables& t, const fvdb::TableDef& def,
                     const TFileListOptions& options) {
  using namespace schema_lists_detail;
  // The comparison uses effectiveRoll for the field, so the lists below follow that function's
  // answer and not the role directly.
  const auto rolled = [](fvdb::RollRule r) {
    return [r](const fvdb::FieldDef& f) { return fvdb::effectiveRoll(f) == r; };
  };

  // The fixed names come first, then the columns with the Always rule in table order, then the
  // matching results and dates. Nothing here removes duplicates, so a column named in a fixed list
  // should not also carry a role with that rule.
  if (t.RollAlways.isEmpty()) {
    t.RollAlways = Present(def, {"TINType", "TIN", "Name1", "Name2", "NameControl", "Street",
                                 "Street2", "Street3", "Foreign", "Apartment", "City", "State",
                                 "Zip", "ZipExt", "DeliveryPoint", "Account", "CFSP"});
    t.RollAlways += Columns(def, rolled(fvdb::RollRule::Always));
    t.RollAlways +=
        Present(def, {"BulkTinResult", "BulkTinId", "Email", "W9Date", "B1Date", "B2Date"});
  }
  if (t.RollNewYear.isEmpty()) {
    t.RollNewYear = Present(def, {"CorrectedG", "CorrectedC", "Printed"});
    t.RollNewYear += Columns(def, rolled(fvdb::RollRule::NewYear));
  }

  if (t.ExportChosen.isEmpty()) t.ExportChosen = CommonExportChosen();
  if (t.ExportOffered.isEmpty()) {
    t.ExportOffered = Present(def, {"Email", "BulkTinResult", "NameControl", "CFSP", "Account"});
    // Columns with any role but these two are offered, in table order, between the recipient's
    // fields and the audit fields.
    t.ExportOffered += Columns(def, [](const fvdb::FieldDef& f) {
      return f.role != ColumnRole::NoticeFlag && f.role != ColumnRole::SecondTin;
    });
    t.ExportOffered += Present(def, {"CreateDate", "CreateUser", "UpdateDate", "UpdateUser",
                                     "W9Date", "Printed", "Summary", "Mag"});
    if (options.OfferBNoticeDates) t.ExportOffered += Present(def, {"B1Date", "B2Date"});
    // This name and the ExportExtra names are appended without a look at the table, because they
    // need not be stored columns. Present would drop them.
    t.ExportOffered << QStringLiteral("TaxpayerID");
    t.ExportOffered += options.ExportExtra;
  }

  if (t.PrintAndMailFields.isEmpty()) {
    QStringList& p = t.PrintAndMailFields;
    p << QStringLiteral("CorrectedG") << QStringLiteral("TaxpayerID");
    p += Present(def, {"Name1", "Name2", "Street", "Street2", "Apartment", "Foreign", "Street3",
                       "City", "State", "Zip", "ZipExt", "Account"});
    // Counts the StateBox columns met so far. It is raised before use, so the first one is
    // followed by PayerState1Number and the second by PayerState2Number.
    int state = 0;
    for (const fvdb::FieldDef& f : def.fields) {
      if (f.role == ColumnRole::None) continue;
      // A column found in PrintAndMailAs goes out under the name given there, and any other under
      // its own name.
      p << options.PrintAndMailAs.value(f.name, f.name);
      // The payer's state ID number follows the state it belongs to.
      if (f.role == ColumnRole::StateBox) p << QStringLiteral("PayerState%1Number").arg(++state);
    }
  }
}

// The order is the file's layout, so it is fixed and not checked against a table. There are 23
// names before the boxes and 14 after: with 5 boxes the list has 42 names, the boxes at positions
// 23 to 27 counted from zero and CreateDate at 28.
QStringList BackupFieldsOlderTail(const QStringList& boxes) {
  QStringList fields = {"Id",      "CorrectedG",    "CorrectedC",  "Void",    "Printed",
                        "Summary", "Mag",           "Foreign",     "TINType", "TIN",
                        "Name1",   "Name2",         "NameControl", "Street",  "Street2",
                        "Street3", "Apartment",     "City",        "State",   "Zip",
                        "ZipExt",  "DeliveryPoint", "Account"};
  fields += boxes;
  fields += QStringList{"CreateDate", "CreateUser", "UpdateDate", "UpdateUser", "BulkTinResult",
                        "BulkTinId",  "Email",      "W9Date",     "Notes",      "CreateDay",
                        "UpdateDay",  "RGuid",      "B1Date",     "B2Date"};
  return fields;
}

}  // namespace fvfiles
