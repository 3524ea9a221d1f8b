// The lists the 1099-INT, DIV, G, A, R, S and SA windows will derive from the roles of
// their tables, against a second copy typed here from those forms' rules: totals and 1096
// figures, the name order and Locate grid, roll forward, export and print and mail. These
// forms have no window yet; the test shows their tables' roles already give their lists.
#include <gtest/gtest.h>

#include "taxchild/SchemaLists.h"

namespace schema_lists_family_test {

// Derives the column lists of seven 1099 forms from their tables and compares them with lists
// typed out by hand. Cases() holds the expected lists, and the test feeds each form's table prefix
// and noun to the two Derive functions. L, T and S turn both sides into plain text: T where order
// counts, S where only the contents do. Empty parts are dropped when a list is split, so the stray
// commas left by joining the shared pieces do no harm.
QStringList L(const QString& commaList) { return commaList.split(',', Qt::SkipEmptyParts); }
// A list as readable text: T in its order, S as a set (sorted, duplicates kept).
std::string T(const QStringList& l) { return l.join(',').toStdString(); }
// For single names and captions; as a standard string a mismatch is printed readably by the test
// framework.
std::string T(const QString& s) { return s.toStdString(); }
// Takes its list by value, so sorting does not disturb the caller's order. Because duplicates
// stay, a column derived twice fails the comparison.
std::string S(QStringList l) {
  l.sort();
  return T(l);
}
// Brings a typed list into the same sorted form as a derived one, so both sides can be compared
// directly.
std::string S(const QString& commaList) { return S(L(commaList)); }

// Ends with a comma so that a form's further columns can be joined straight on. It opens each
// form's rollAlways list.
const QString kIdentity = QStringLiteral(
    "TINType,TIN,Name1,Name2,NameControl,Street,Street2,Street3,Foreign,Apartment,City,State,Zip,"
    "ZipExt,DeliveryPoint,Account,");
const QString kFlags = QStringLiteral("CorrectedG,CorrectedC,Printed,");
// The opening of each print and mail list. That list is compared in order, so these names must
// stay in this sequence and come first.
const QString kMailHead = QStringLiteral(
    "CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,"
    "ZipExt,Account,");
// Has a comma at both ends because it is placed between a form's amounts and its last columns.
const QString kStamps = QStringLiteral(
    ",CreateDate,CreateUser,UpdateDate,UpdateUser,W9Date,"
    "Printed,Summary,Mag,");

// The entries in Cases() are filled by position, so a field added or moved here must be added or
// moved in each of them too.
struct FamilyCase {
  const char* form;
  // Selects the table whose roles are read; apart from the noun it is all the description is
  // given.
  const char* prefix;
  const char* noun;
  // Set for the 1099-INT and 1099-DIV, whose export lists are the ones that contain B1Date and
  // B2Date.
  bool offerBNoticeDates;
  // Columns that print and mail knows by another name: for the 1099-G, BlankBox is expected as
  // PMailBlankBox in the same place.
  QMap<QString, QString> mailAs;
  // Serves two checks, the columns that are totalled and the amounts that are zeroed, which must
  // be the same set.
  QString totals;
  // A single column, or empty for forms that name none, such as the 1099-A and 1099-S.
  QString taxWithheld;
  // The part of the totals that makes up the total amount; it may be empty, as for the 1099-G and
  // 1099-A.
  QString totalAmount;
  // Follows from the noun: borrower gives Borrower Name, transferor gives Transferor Name.
  QString nameOrder;
  // Decides two things in the test: whether CFSP is among the Locate columns, and whether the form
  // has two return checks or one.
  bool cfspColumn;
  // The forms differ in small ways that must be kept: State1 and State2 belong here for the
  // 1099-INT, but to rollNewYear for the 1099-DIV, 1099-G and 1099-R.
  QString rollAlways;
  QString rollNewYear;
  QString exportOffered;
  // The one column list whose order is checked, so its names must be typed in the sequence the
  // derivation gives.
  QString printAndMail;
};

// Builds the vector anew on each call; the loop in the test keeps the returned one alive until it
// ends.
QVector<FamilyCase> Cases() {
  return {
      {"1099-INT",
       "T006",
       "recipient",
       true,
       {},
       "InterestIncome,Early,InterestOnBonds,Federal,Investment,ForeignTax,TaxExempt,"
       "PrivateActivity,MarketDiscount,BondPremium,BondPremiumOnExemptBond,State1Tax,State2Tax",
       "Federal",
       "InterestIncome,InterestOnBonds,TaxExempt,MarketDiscount,BondPremium,"
       "BondPremiumOnExemptBond",
       "Recipient Name",
       true,
       kIdentity + "CFSP,SecondTINNotice,BulkTinResult,BulkTinId,Email,W9Date,B1Date,B2Date,"
                   "State1,State2",
       kFlags + "CUSIP,InterestIncome,Early,InterestOnBonds,Federal,Investment,ForeignTax,"
                "ForeignCountry,TaxExempt,PrivateActivity,MarketDiscount,BondPremium,State1Tax,"
                "State2Tax",
       "Email,BulkTinResult,NameControl,CFSP,FATCA,CUSIP,Account,ForeignCountry,InterestIncome,"
       "Early,InterestOnBonds,Federal,Investment,ForeignTax,TaxExempt,PrivateActivity,"
       "MarketDiscount,BondPremium,BondPremiumOnExemptBond,State1,State2,State1Tax,State2Tax,"
       "Printed,Summary,Mag,W9Date,CreateDate,CreateUser,UpdateDate,UpdateUser,TaxpayerID,B1Date,"
       "B2Date",
       kMailHead + "SecondTINNotice,FATCA,InterestIncome,Early,InterestOnBonds,Federal,Investment,"
                   "ForeignTax,ForeignCountry,TaxExempt,PrivateActivity,MarketDiscount,"
                   "BondPremium,BondPremiumOnExemptBond,CUSIP,State1,PayerState1Number,State1Tax,"
                   "State2,PayerState2Number,State2Tax"},
      {"1099-DIV",
       "T001",
       "recipient",
       true,
       {},
       "Ordinary,QualifiedDividends,Capital,Collectibles,S1250,S1202,Nondividend,Federal,"
       "Investment,ForeignTax,Cash,NonCash,Exempt,Private,State1Tax,State2Tax",
       "Federal",
       "Ordinary,Capital,Nondividend,Cash,NonCash,Exempt",
       "Recipient Name",
       true,
       kIdentity + "CFSP,SecondTINNotice,BulkTinResult,BulkTinId,Email,W9Date,B1Date,B2Date",
       kFlags + "Ordinary,QualifiedDividends,Capital,S1250,S1202,Collectibles,Nondividend,"
                "Federal,Investment,ForeignTax,ForeignCountry,Cash,NonCash,Exempt,Private,State1,"
                "State1Tax,State2,State2Tax",
       "Email,BulkTinResult,NameControl,CFSP,FATCA,Account,ForeignCountry,Ordinary,"
       "QualifiedDividends,Capital,S1250,S1202,Collectibles,Nondividend,Federal,Investment,"
       "ForeignTax,Cash,NonCash,Exempt,Private,State1,State1Tax,State2,State2Tax" +
           kStamps + "B1Date,B2Date,TaxpayerID",
       kMailHead + "SecondTINNotice,FATCA,Ordinary,QualifiedDividends,Capital,S1250,S1202,"
                   "Collectibles,Nondividend,Federal,Investment,ForeignTax,ForeignCountry,Cash,"
                   "NonCash,Exempt,Private,State1,PayerState1Number,State1Tax,State2,"
                   "PayerState2Number,State2Tax"},
      {"1099-G",
       "T00F",
       "recipient",
       false,
       {{QStringLiteral("BlankBox"), QStringLiteral("PMailBlankBox")}},
       "Box1,Box2,Box4,Box5,Box6,Box7,Box9,BlankBox,State1Tax,State2Tax",
       "Box4",
       "",
       "Recipient Name",
       true,
       kIdentity + "CFSP,BulkTinResult,BulkTinId,Email,W9Date,B1Date,B2Date",
       kFlags + "Box1,Box2,Box3,Box4,Box5,Box6,Box7,Box8,Box9,BlankBox,State1,State1Tax,State2,"
                "State2Tax",
       "Email,BulkTinResult,NameControl,CFSP,Account,Box1,Box2,Box3,Box4,Box5,Box6,Box7,Box8,"
       "Box9,BlankBox,State1,State1Tax,State2,State2Tax" +
           kStamps + "TaxpayerID",
       kMailHead + "Box1,Box2,Box3,Box4,Box5,Box6,Box7,Box8,Box9,PMailBlankBox,State1,"
                   "PayerState1Number,State1Tax,State2,PayerState2Number,State2Tax"},
      {"1099-A",
       "T004",
       "borrower",
       false,
       {},
       "Balance,FairMarket",
       "",
       "",
       "Borrower Name",
       false,
       kIdentity + "BulkTinResult,BulkTinId,Email,W9Date,B1Date,B2Date",
       kFlags + "Acquired,Responsible,Balance,FairMarket,Description1,Description2",
       "Email,BulkTinResult,NameControl,Account,Acquired,Responsible,Balance,FairMarket,"
       "Description1,Description2" +
           kStamps + "TaxpayerID",
       kMailHead + "Acquired,Responsible,Balance,FairMarket,Description1,Description2"},
      {"1099-R",
       "T009",
       "recipient",
       false,
       {},
       "Gross,Taxable,Capital,Federal,Employee,NetUnreal,Other,TotalEmployee,State1Tax,"
       "State1Dist,Local1Tax,Local1Dist,State2Tax,State2Dist,Local2Tax,Local2Dist,InRothRollover",
       "Federal",
       "Gross",
       "Recipient Name",
       true,
       kIdentity + "CFSP,BulkTinResult,BulkTinId,Email,W9Date,B1Date,B2Date",
       kFlags + "RothDate,DistCode,TaxableNotDetermined,TotalDist,IRASEP,OtherPct,YourPct,Gross,"
                "Taxable,Capital,Federal,Employee,NetUnreal,Other,TotalEmployee,InRothRollover,"
                "State1,State1Tax,State1Dist,Local1,Local1Tax,Local1Dist,State2,State2Tax,"
                "State2Dist,Local2,Local2Tax,Local2Dist",
       "Printed,Summary,Mag,CFSP,NameControl,Account,RothDate,Gross,Taxable,TaxableNotDetermined,"
       "TotalDist,Capital,Federal,Employee,NetUnreal,DistCode,IRASEP,Other,OtherPct,YourPct,"
       "TotalEmployee,State1,State1Tax,State1Dist,Local1,Local1Tax,Local1Dist,State2,State2Tax,"
       "State2Dist,Local2,Local2Tax,Local2Dist,CreateDate,CreateUser,UpdateDate,UpdateUser,"
       "TaxpayerID,BulkTinResult,InRothRollover,Email,W9Date",
       kMailHead + "RothDate,Gross,Taxable,TaxableNotDetermined,TotalDist,Capital,Federal,"
                   "Employee,NetUnreal,DistCode,IRASEP,Other,OtherPct,YourPct,TotalEmployee,"
                   "InRothRollover,State1,PayerState1Number,State1Tax,State1Dist,Local1,"
                   "Local1Tax,Local1Dist,State2,PayerState2Number,State2Tax,State2Dist,Local2,"
                   "Local2Tax,Local2Dist"},
      {"1099-S",
       "T00S",
       "transferor",
       false,
       {},
       "Gross,Tax",
       "",
       "Gross",
       "Transferor Name",
       false,
       kIdentity + "BulkTinResult,BulkTinId,Email,W9Date,B1Date,B2Date",
       kFlags + "Closing,Receive,Gross,Tax,Description1,Description2,Description3,Description4",
       "Printed,Summary,Mag,NameControl,Account,Closing,Gross,Description1,Description2,"
       "Description3,Description4,Receive,Tax,CreateDate,CreateUser,UpdateDate,UpdateUser,"
       "TaxpayerID,BulkTinResult,Email,W9Date",
       kMailHead + "Closing,Gross,Description1,Description2,Description3,Description4,Receive,"
                   "Tax"},
      {"1099-SA",
       "T00M",
       "recipient",
       false,
       {},
       "Box1,Box2,Box4",
       "",
       "Box1",
       "Recipient Name",
       false,
       kIdentity + "BulkTinResult,BulkTinId,Email,W9Date,B1Date,B2Date",
       kFlags + "Box1,Box2,DistributionCode,Box4,Box5HSA,Box5Archer,Box5MSA",
       "Printed,Summary,Mag,NameControl,Account,Box1,Box2,DistributionCode,Box4,Box5HSA,"
       "Box5Archer,Box5MSA,CreateDate,CreateUser,UpdateDate,UpdateUser,TaxpayerID,BulkTinResult,"
       "Email,W9Date",
       kMailHead + "Box1,Box2,DistributionCode,Box4,Box5HSA,Box5Archer,Box5MSA"},
  };
}

TEST(SchemaListsFamily, TheTablesRolesGiveEachFormsLists) {
  for (const FamilyCase& c : Cases()) {
    // Adds the form's name to any failure inside the loop, since the same checks run for all
    // forms.
    SCOPED_TRACE(c.form);
    fvform::TFormDescription d;
    // Prefix and noun must be set before the derivation, which has nothing else about the form to
    // go by.
    d.TablePrefix = QString::fromLatin1(c.prefix);
    d.RecipientNoun = QString::fromLatin1(c.noun);
    fvform::DeriveDescriptionLists(d);
    EXPECT_EQ(S(d.Totals.Columns), S(c.totals));
    // Compared with the same typed list as the totals, so a column that is totalled but not
    // zeroed, or the reverse, fails here.
    EXPECT_EQ(S(d.ZeroAmounts), S(c.totals));
    EXPECT_EQ(T(d.Totals.TaxWithheldColumn), T(c.taxWithheld));
    EXPECT_EQ(S(d.Totals.TotalAmountColumns), S(c.totalAmount));
    // Ends the test on a wrong size, because the next line reads the fifth entry by index.
    ASSERT_EQ(d.OrderBy.size(), 7);
    EXPECT_EQ(T(d.OrderBy[4].Caption), T(c.nameOrder));
    // Stays true once a CFSP column has been met, wherever it stands in the grid.
    bool cfspColumn = false;
    for (const fvform::TLocateColumn& l : d.LocateColumns)
      cfspColumn = cfspColumn || l.Field == QLatin1String("CFSP");
    EXPECT_EQ(cfspColumn, c.cfspColumn);
    // For example, the 1099-INT has the CFSP column and needs 2 checks; the 1099-A lacks it and
    // needs 1.
    EXPECT_EQ(d.ReturnChecks.size(), c.cfspColumn ? 2 : 1);

    fvfiles::TFormFileTables t;
    // Reuses the prefix of the description, so both derivations read the same table.
    t.TablePrefix = d.TablePrefix;
    fvfiles::TFileListOptions o;
    o.OfferBNoticeDates = c.offerBNoticeDates;
    // Options are filled in before the lists are derived, because they change the result: the
    // dates offered for export and the names used in print and mail.
    o.PrintAndMailAs = c.mailAs;
    fvfiles::DeriveFileLists(t, o);
    EXPECT_EQ(S(t.RollAlways), S(c.rollAlways));
    EXPECT_EQ(S(t.RollNewYear), S(c.rollNewYear));
    EXPECT_EQ(S(t.ExportOffered), S(c.exportOffered));
    // Compared without sorting. For the 1099-G this also proves that the replacement name keeps
    // its position, after Box9 and before State1.
    EXPECT_EQ(T(t.PrintAndMailFields), T(c.printAndMail));
  }
}

}  // namespace schema_lists_family_test
