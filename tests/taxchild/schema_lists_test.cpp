// Tests of the lists a form window derives from the roles of its table's columns: a small
// table with one column of each role gives the new-return defaults, totals and 1096 figures,
// the Order By and Locate tables with the form's noun, the verify lines, and the roll-forward,
// export and print-and-mail lists; a list the form set itself is kept.
#include <gtest/gtest.h>

#include "core/schema/ReturnLayout.h"
#include "misc_fixture.h"
#include "taxchild/SchemaLists.h"

namespace schema_lists_test {

using fvdb::ColumnRole;
using fvdb::FieldType;
using fvdb::RollRule;

// The common layout around one own column of each role (two state lines, one local line).
fvdb::TableDef Fixture(bool withCfsp) {
  fvdb::TableDef d;
  // The derived lists follow column order, so the order of these calls is part of what the tests
  // expect: Box2, added after Other, stands after Info in the amounts and after OtherFormatted in
  // print-and-mail.
  AddReturnHead(d, withCfsp);
  d.add("Notice", FieldType::Boolean).role(ColumnRole::NoticeFlag);
  d.add("Fat", FieldType::Boolean).role(ColumnRole::Fatca);
  d.add("Box1", FieldType::Currency).role(ColumnRole::Amount);
  d.add("Withheld", FieldType::Currency).role(ColumnRole::TaxWithheld);
  d.add("Info", FieldType::Currency).role(ColumnRole::InfoAmount);
  d.add("Kind", FieldType::String, 4).role(ColumnRole::Text, RollRule::Always);
  d.add("Tick", FieldType::Boolean).role(ColumnRole::Flag);
  d.add("Trx", FieldType::Integer).role(ColumnRole::Count);
  d.add("Other", FieldType::String, 9).role(ColumnRole::SecondTin);
  // Same role as Box1 but marked never to roll: it still counts in the totals and in the 1096
  // amount, yet is missing from both roll-forward lists, so the rule touches rolling alone.
  d.add("Box2", FieldType::Currency).role(ColumnRole::Amount, RollRule::Never);
  d.add("St1", FieldType::String, 2).role(ColumnRole::StateBox);
  d.add("St1Tax", FieldType::Currency).role(ColumnRole::StateAmount);
  d.add("Loc1", FieldType::String, 12).role(ColumnRole::LocalBox);
  d.add("Loc1Tax", FieldType::Currency).role(ColumnRole::LocalAmount);
  d.add("St2", FieldType::String, 2).role(ColumnRole::StateBox);
  d.add("St2Tax", FieldType::Currency).role(ColumnRole::StateAmount);
  AddReturnTail(d);
  AddReturnIndexes(d);
  return d;
}

// QStringList compares element by element, so an expectation built with this checks order and
// duplicates as well as content.
QStringList L(std::initializer_list<const char*> items) {
  QStringList out;
  for (const char* i : items) out << QString::fromLatin1(i);
  return out;
}

fvform::TFormDescription Derived(bool withCfsp, const QString& noun = QStringLiteral("payee")) {
  fvform::TFormDescription d;
  // The noun has to be set before the derivation, which builds the name captions from it.
  d.RecipientNoun = noun;
  fvform::DeriveDescriptionLists(d, Fixture(withCfsp));
  return d;
}

TEST(SchemaLists, NewReturnDefaultsAndTotalsFollowTheRoles) {
  const fvform::TFormDescription d = Derived(true);
  // The money columns of five roles in table order: Amount, TaxWithheld, InfoAmount, StateAmount
  // and LocalAmount. Kind, Tick, Trx and Other lie between Info and Box2 and drop out, as do the
  // state and local boxes, none of them being currency.
  const QStringList amounts =
      L({"Box1", "Withheld", "Info", "Box2", "St1Tax", "Loc1Tax", "St2Tax"});
  EXPECT_EQ(d.ZeroAmounts, amounts);
  EXPECT_EQ(d.FalseFlags, L({"Notice", "Fat", "Tick"}));
  EXPECT_EQ(d.Totals.Columns, amounts);
  EXPECT_EQ(d.Totals.TaxWithheldColumn, QStringLiteral("Withheld"));
  // Withheld is summed with the others and also named as the tax column, but the 1096 total takes
  // just the two Amount columns; the info, state and local figures stay out of it.
  EXPECT_EQ(d.Totals.TotalAmountColumns, L({"Box1", "Box2"}));
  EXPECT_EQ(d.Totals.IntegerColumn, QStringLiteral("Trx"));
  // Fixture adds no date of its own, so these two come from the common layout. W9Date, which the
  // roll-forward test expects from the same layout, is not among the dates to be zeroed.
  EXPECT_EQ(d.ZeroDates, L({"B1Date", "B2Date"}));
  ASSERT_EQ(d.NewRowValues.size(), 1);
  EXPECT_EQ(d.NewRowValues[0].Field, QStringLiteral("Trx"));
  EXPECT_EQ(d.NewRowValues[0].Value, QVariant(0));
}

TEST(SchemaLists, ACountTheFormStartsElsewhereIsNotZeroedAgain) {
  fvform::TFormDescription d;
  d.NewRowValues = {{QStringLiteral("Trx"), 7}, {QStringLiteral("Kind"), QStringLiteral("A")}};
  fvform::DeriveDescriptionLists(d, Fixture(true));
  // Two entries in, two out: a derived start of 0 for Trx would show up as a third entry or
  // replace the 7.
  ASSERT_EQ(d.NewRowValues.size(), 2);
  EXPECT_EQ(d.NewRowValues[0].Value, QVariant(7));
}

TEST(SchemaLists, WithoutTaxWithheldOrCountTheTotalsLeaveThemEmpty) {
  fvdb::TableDef def;
  AddReturnHead(def, false);
  def.add("Box1", FieldType::Currency).role(ColumnRole::InfoAmount);
  AddReturnTail(def);
  fvform::TFormDescription d;
  fvform::DeriveDescriptionLists(d, def);
  EXPECT_TRUE(d.Totals.TaxWithheldColumn.isEmpty());
  EXPECT_TRUE(d.Totals.IntegerColumn.isEmpty());
  EXPECT_TRUE(d.Totals.TotalAmountColumns.isEmpty());  // the 1096 total amount stays zero
  EXPECT_EQ(d.Totals.Columns, L({"Box1"}));
}

TEST(SchemaLists, AListTheFormSetIsKeptAndTheOthersAreDerived) {
  fvform::TFormDescription d;
  d.RecipientNoun = QStringLiteral("recipient");
  d.ZeroAmounts = L({"Box1"});
  // Keeping works member by member, even inside Totals: TotalAmountColumns is set here and stays
  // Info, while TaxWithheldColumn beside it was left empty and is derived.
  d.Totals.TotalAmountColumns = L({"Info"});
  d.OrderBy = {{QStringLiteral("Own"), QStringLiteral("IX_TIN")}};
  fvform::TVerifyCheck own;
  own.Line = QStringLiteral("own line");
  d.ReturnChecks = {own};
  fvform::DeriveDescriptionLists(d, Fixture(true));
  EXPECT_EQ(d.ZeroAmounts, L({"Box1"}));
  EXPECT_EQ(d.Totals.TotalAmountColumns, L({"Info"}));
  ASSERT_EQ(d.OrderBy.size(), 1);
  EXPECT_EQ(d.OrderBy[0].Caption, QStringLiteral("Own"));
  ASSERT_EQ(d.ReturnChecks.size(), 1);
  EXPECT_EQ(d.ReturnChecks[0].Line, QStringLiteral("own line"));
  // not set by the form: derived
  EXPECT_EQ(d.FalseFlags, L({"Notice", "Fat", "Tick"}));
  EXPECT_EQ(d.Totals.TaxWithheldColumn, QStringLiteral("Withheld"));
  // Seven data columns with CFSP among them, plus the four check boxes Void, Mag, Summary and
  // Printed.
  EXPECT_EQ(d.LocateColumns.size(), 11);
}

TEST(SchemaLists, TheNounCaptionsTheNameOrderAndTheLocateNameColumn) {
  struct Case {
    const char* noun;
    const char* orderBy;
    const char* locate;
  };
  // The noun is given in lower case and gets a capital; Order By uses it plainly and Locate in the
  // possessive, so payee gives Payee Name and Payee's Name.
  const Case cases[] = {{"recipient", "Recipient Name", "Recipient's Name"},
                        {"payee", "Payee Name", "Payee's Name"},
                        {"policyholder", "Policyholder Name", "Policyholder's Name"},
                        {"borrower", "Borrower Name", "Borrower's Name"}};
  for (const Case& c : cases) {
    const fvform::TFormDescription d = Derived(true, QString::fromLatin1(c.noun));
    QStringList captions, indexes;
    for (const fvform::TOrderByItem& o : d.OrderBy) {
      captions << o.Caption;
      indexes << o.IndexName;
    }
    // The noun's entry keeps the fifth place whatever its first letter: Borrower Name is not
    // sorted ahead of Name Control. Captions and indexes are collected in one loop, so equal
    // positions in the two lists belong together and the name order is tied to IX_NAME1.
    EXPECT_EQ(captions, L({"Account", "Apartment", "Name Control", "Natural Order", c.orderBy,
                           "Taxpayer ID", "Zip Code"}))
        << c.noun;
    EXPECT_EQ(indexes, L({"IX_ACCOUNT", "IX_APARTMENT", "IX_NAMECONTROL", "IX_DEFAULT", "IX_NAME1",
                          "IX_TIN", "IX_ZIP"}));
    ASSERT_FALSE(d.LocateColumns.isEmpty());
    EXPECT_EQ(d.LocateColumns[0].Field, QStringLiteral("Name1"));
    EXPECT_EQ(d.LocateColumns[0].Title, QString::fromLatin1(c.locate)) << c.noun;
  }
}

TEST(SchemaLists, TheCfspColumnAndVerifyLineComeOnlyWithACfspColumn) {
  struct Case {
    bool cfsp;
    const char* columns;
    int checks;
  };
  // A column is written as field, width and a star for a check box, so Void 4* is the Void column,
  // 4 wide, shown as a check box. The two rows differ by CFSP 4 and by one verify line.
  const Case cases[] = {
      {true,
       "Name1 25,TIN 9,Counter 6,Account 15,Zip 5,ZipExt 4,CFSP 4,Void 4*,Mag 3*,Summary 4*,"
       "Printed 5*",
       2},
      {false,
       "Name1 25,TIN 9,Counter 6,Account 15,Zip 5,ZipExt 4,Void 4*,Mag 3*,Summary 4*,"
       "Printed 5*",
       1}};
  for (const Case& c : cases) {
    const fvform::TFormDescription d = Derived(c.cfsp);
    QStringList columns;
    for (const fvform::TLocateColumn& l : d.LocateColumns)
      columns << l.Field + ' ' + QString::number(l.Width) + (l.CheckBox ? "*" : "");
    EXPECT_EQ(columns.join(','), QString::fromLatin1(c.columns));
    ASSERT_EQ(d.ReturnChecks.size(), c.checks);
    EXPECT_EQ(d.ReturnChecks[0].Line,
              QStringLiteral("IRS may require an account number (see the 'Tools' menu)"));
    if (c.cfsp) {
      EXPECT_EQ(d.ReturnChecks[1].Line,
                QStringLiteral("A Combined Federal State Code (CFSP) may be required"));
    }
  }
}

class SchemaListsVerify : public fvtest::MiscFixture {};

TEST_F(SchemaListsVerify, TheAccountAndCfspLinesFailOnBlankValues) {
  struct Case {
    const char* account;
    const char* cfsp;
    bool clientCfsp;
    bool accountFails;
    bool cfspFails;
  };
  // Blank means empty or spaces: two spaces as the account fail just like no text. The CFSP line
  // needs both a blank code and a client with CFSP switched on, so a blank code passes in the
  // first and last rows, while the account line ignores the client's setting.
  const Case cases[] = {{"", "", false, true, false},
                        {"  ", "", true, true, true},
                        {"A1", "", true, false, true},
                        {"A1", "IL", true, false, false},
                        {"A1", " ", false, false, false}};
  fvdb::Table& t = table(QStringLiteral("ABC"));
  for (const Case& c : cases) {
    addReturn(t, "ABC", {{"Name1", "X"}, {"Account", c.account}, {"CFSP", c.cfsp}});
    // Returns pile up from case to case in the same table, and the context points at the table,
    // not at a copied row. The cursor must therefore stand on the return just added.
    t.last();
    fvform::TVerifyContext ctx;
    ctx.Return = &t;
    ctx.ClientCFSP = c.clientCfsp;
    EXPECT_EQ(fvform::AccountVerifyCheck().Fails(ctx), c.accountFails) << c.account;
    EXPECT_EQ(fvform::CfspVerifyCheck().Fails(ctx), c.cfspFails) << c.cfsp << c.clientCfsp;
  }
}

fvfiles::TFormFileTables DerivedFiles(bool withCfsp, const fvfiles::TFileListOptions& o = {}) {
  fvfiles::TFormFileTables t;
  fvfiles::DeriveFileLists(t, Fixture(withCfsp), o);
  return t;
}

TEST(SchemaLists, RollForwardCarriesByRoleAndByTheColumnsOwnRule) {
  const fvfiles::TFormFileTables t = DerivedFiles(true);
  EXPECT_EQ(t.RollAlways, L({"TINType",   "TIN",     "Name1",   "Name2",   "NameControl",
                             "Street",    "Street2", "Street3", "Foreign", "Apartment",
                             "City",      "State",   "Zip",     "ZipExt",  "DeliveryPoint",
                             "Account",   "CFSP",    "Notice",  "Kind",    "BulkTinResult",
                             "BulkTinId", "Email",   "W9Date",  "B1Date",  "B2Date"}));
  // No name is in both this list and RollAlways. The state and local boxes go with their amounts,
  // and Other belongs here although the main TIN is in RollAlways.
  EXPECT_EQ(t.RollNewYear,
            L({"CorrectedG", "CorrectedC", "Printed", "Box1", "Withheld", "Info", "Tick", "Trx",
               "Other", "St1", "St1Tax", "Loc1", "Loc1Tax", "St2", "St2Tax"}));
  // FATCA, the column marked never, the GUID, the stamps and the notes (the roll forward's own
  // option) are not carried.
  for (const char* never : {"Fat", "Box2", "RGuid", "CreateDate", "Notes", "Void", "Counter"}) {
    EXPECT_FALSE(t.RollAlways.contains(QString::fromLatin1(never))) << never;
    EXPECT_FALSE(t.RollNewYear.contains(QString::fromLatin1(never))) << never;
  }
  EXPECT_FALSE(DerivedFiles(false).RollAlways.contains(QStringLiteral("CFSP")));
}

TEST(SchemaLists, ExportOffersTheOwnColumnsButNeverATin) {
  struct Case {
    bool cfsp;
    bool bDates;
    const char* offered;
  };
  // The two switches change together: the first row has the CFSP column and the B notice dates,
  // the second has neither. The ExportExtra names go at the very end, so OtherFormatted closes
  // both lists.
  const Case cases[] = {
      {true, true,
       "Email,BulkTinResult,NameControl,CFSP,Account,Fat,Box1,Withheld,Info,Kind,Tick,Trx,Box2,"
       "St1,St1Tax,Loc1,Loc1Tax,St2,St2Tax,CreateDate,CreateUser,UpdateDate,UpdateUser,W9Date,"
       "Printed,Summary,Mag,B1Date,B2Date,TaxpayerID,OtherFormatted"},
      {false, false,
       "Email,BulkTinResult,NameControl,Account,Fat,Box1,Withheld,Info,Kind,Tick,Trx,Box2,St1,"
       "St1Tax,Loc1,Loc1Tax,St2,St2Tax,CreateDate,CreateUser,UpdateDate,UpdateUser,W9Date,"
       "Printed,Summary,Mag,TaxpayerID,OtherFormatted"}};
  for (const Case& c : cases) {
    fvfiles::TFileListOptions o;
    o.OfferBNoticeDates = c.bDates;
    o.ExportExtra = L({"OtherFormatted"});
    const fvfiles::TFormFileTables t = DerivedFiles(c.cfsp, o);
    EXPECT_EQ(t.ExportOffered.join(','), QString::fromLatin1(c.offered));
    EXPECT_EQ(t.ExportChosen, fvfiles::CommonExportChosen());
    // The lookup compares whole names, so Other counts as absent although OtherFormatted is
    // offered, and TIN is not confused with BulkTinResult.
    for (const char* never : {"TIN", "TINType", "Other", "Notice"})
      EXPECT_FALSE(t.ExportOffered.contains(QString::fromLatin1(never))) << never;
  }
}

TEST(SchemaLists, PrintAndMailListsTheOwnColumnsWithThePayerStateNumbers) {
  fvfiles::TFileListOptions o;
  // The pair swaps a column for another name in the same place: OtherFormatted stands between Trx
  // and Box2, where Other is in the table.
  o.PrintAndMailAs = {{QStringLiteral("Other"), QStringLiteral("OtherFormatted")}};
  const fvfiles::TFormFileTables t = DerivedFiles(true, o);
  // The payer's number follows the state box and precedes the state amount, numbered 1 for St1 and
  // 2 for St2; the local line gets no such number.
  EXPECT_EQ(t.PrintAndMailFields, L({"CorrectedG",
                                     "TaxpayerID",
                                     "Name1",
                                     "Name2",
                                     "Street",
                                     "Street2",
                                     "Apartment",
                                     "Foreign",
                                     "Street3",
                                     "City",
                                     "State",
                                     "Zip",
                                     "ZipExt",
                                     "Account",
                                     "Notice",
                                     "Fat",
                                     "Box1",
                                     "Withheld",
                                     "Info",
                                     "Kind",
                                     "Tick",
                                     "Trx",
                                     "OtherFormatted",
                                     "Box2",
                                     "St1",
                                     "PayerState1Number",
                                     "St1Tax",
                                     "Loc1",
                                     "Loc1Tax",
                                     "St2",
                                     "PayerState2Number",
                                     "St2Tax"}));
}

TEST(SchemaLists, FileListsTheFormSetAreKept) {
  fvfiles::TFormFileTables t;
  t.RollNewYear = L({"Box1"});
  t.PrintAndMailFields = L({"TaxpayerID", "Box1"});
  fvfiles::DeriveFileLists(t, Fixture(true));
  EXPECT_EQ(t.RollNewYear, L({"Box1"}));
  EXPECT_EQ(t.PrintAndMailFields, L({"TaxpayerID", "Box1"}));
  EXPECT_TRUE(t.RollAlways.contains(QStringLiteral("Kind")));
}

TEST(SchemaLists, AnUnknownTablePrefixIsRefused) {
  fvform::TFormDescription d;
  d.TablePrefix = QStringLiteral("TZZZ");
  // Without a table definition in the call, the derivation has to find the layout by TablePrefix.
  // A prefix it does not know raises an error instead of leaving the lists empty, which would look
  // like a form without columns.
  EXPECT_THROW(fvform::DeriveDescriptionLists(d), std::logic_error);
  fvfiles::TFormFileTables t;
  t.TablePrefix = QStringLiteral("TZZZ");
  EXPECT_THROW(fvfiles::DeriveFileLists(t), std::logic_error);
}

}  // namespace schema_lists_test
