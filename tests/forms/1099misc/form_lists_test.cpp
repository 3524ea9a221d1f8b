// The lists of the 1099-MISC, 1099-K and 1099-LTC windows that come from the roles of their
// tables' columns, against a second copy typed here from the forms' own rules: new-return
// defaults, totals and 1096 figures, verify lines, Order By, Locate, roll forward, export and
// print and mail. Order is compared where it shows (menus, grids, files); the sums, defaults,
// roll-forward copies and the offered export fields (listed in the table's order by the export
// dialog) are compared as sets.
#include <gtest/gtest.h>

#include "forms/1099k/KFiles.h"
#include "forms/1099k/fmK.h"
#include "forms/1099ltc/LTCFiles.h"
#include "forms/1099ltc/fmLTC.h"
#include "forms/1099misc/MiscFiles.h"
#include "forms/1099misc/fmMISC.h"

namespace form_lists_test {

// Cases() builds one row per form holding the expected lists as comma-joined text, and each test
// walks those rows, calls the row's function pointers and compares what they return with the text.
// L splits such text, T renders a list in its order and S renders it sorted, so the choice of T or
// S decides whether order counts in a check. Everything is compared as one string, so a failure
// prints both lists whole. The tests share no state and can run in any order.
QStringList L(const QString& commaList) { return commaList.split(',', Qt::SkipEmptyParts); }
QStringList L(const char* commaList) { return L(QString::fromLatin1(commaList)); }
// A list as readable text: T in its order, S as a set (sorted, duplicates kept).
std::string T(const QStringList& l) { return l.join(',').toStdString(); }
std::string T(const QString& s) { return s.toStdString(); }
// Takes the list by value, so sorting leaves the caller's list as it was. Duplicates survive, so
// "B,A,A" becomes "A,A,B" and a name listed twice does not match one listed once.
std::string S(QStringList l) {
  l.sort();
  return T(l);
}
std::string S(const QString& commaList) { return S(L(commaList)); }

const char* const kMonths = "Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec";

// Both commas are written even when an end is empty. Months("Gross", "") ends in "Dec,", which L
// and S drop but T of the raw text keeps, so an empty end suits only a field that is compared
// through L or S.
QString Months(const char* before, const char* after) {
  return QString::fromLatin1(before) + ',' + QString::fromLatin1(kMonths) + ',' +
         QString::fromLatin1(after);
}

// Filled by position in Cases(), and nearly every field is a QString, so a new field or a changed
// order must be matched in all the rows. Two swapped strings would still compile.
struct FormCase {
  const char* form;
  // Called inside the tests, not while the rows are built.
  const fvform::TFormDescription& (*description)();
  const fvfiles::TFormFileTables& (*files)();
  QString zeroAmounts;  // in the order the new return sets them
  QString falseFlags;
  QString totals;
  // Used twice: as the integer total column and as the only field expected to start at 0. Empty
  // where the form has no such column.
  QString integerTotal;
  QString taxWithheld;
  // May be narrower than totals: for 1099-MISC it leaves out Federal, Box15a, Box15b and the state
  // columns, and for 1099-K it is Gross alone.
  QString totalAmount;
  QString verifyLines;  // ';' between lines
  // Goes into the %1 of the Order By list, as the caption of IX_NAME1.
  QString nameOrder;
  QString locate;  // Field Title Width, '*' for a check box, ';' between columns
  QString rollAlways;
  QString rollNewYear;
  QString exportOffered;
  // Compared as raw text in its order, so it must have no doubled or trailing comma.
  QString printAndMail;
};

const QString kAccountLine =
    QStringLiteral("IRS may require an account number (see the 'Tools' menu)");
const QString kCfspLine = QStringLiteral("A Combined Federal State Code (CFSP) may be required");
// Start of the rollAlways list of all three forms. A column added here is expected of each of
// them.
const char* const kIdentity =
    "TINType,TIN,Name1,Name2,NameControl,Street,Street2,Street3,Foreign,Apartment,City,State,Zip,"
    "ZipExt,DeliveryPoint,Account";
// Start of the print and mail list of 1099-MISC and 1099-LTC. 1099-K has TypePC and TypeTP between
// TaxpayerID and Name1, and order counts in that list, so its row is typed in full.
const char* const kMailHead =
    "CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,"
    "ZipExt,Account";

// Each part may itself hold many names. Empty parts are skipped so that no doubled comma gets into
// text that is compared unsplit.
QString Join(std::initializer_list<QString> parts) {
  QStringList out;
  for (const QString& p : parts)
    if (!p.isEmpty()) out << p;
  return out.join(',');
}

// State1 and State2 sit in different roll lists by form: in rollNewYear for 1099-MISC, in
// rollAlways for 1099-K. The two verify lines that 1099-MISC and 1099-K share also come in
// opposite order. A row copied for another form needs both points looked at.
QVector<FormCase> Cases() {
  const QString identity = QString::fromLatin1(kIdentity);
  const QString mailHead = QString::fromLatin1(kMailHead);
  return {
      {"1099-MISC", MiscDescription, MiscFileTables,
       "Rents,Royalties,Other,Federal,Fishing,Medical,Nonemployee,Substitute,CropInsurance,"
       "ExcessGoldenParachute,AttorneyFees,Box15a,Box15b,State1Income,State1IncomeTax,"
       "State2Income,State2IncomeTax",
       "SecondTINNotice,FATCA,DirectSalesIndicator",
       "Rents,Royalties,Other,Federal,Fishing,Medical,Nonemployee,Substitute,CropInsurance,"
       "State1Income,State1IncomeTax,State2Income,State2IncomeTax,ExcessGoldenParachute,"
       "AttorneyFees,Box15a,Box15b",
       "", "Federal",
       "Rents,Royalties,Other,Fishing,Medical,Nonemployee,Substitute,CropInsurance,"
       "ExcessGoldenParachute,AttorneyFees",
       kAccountLine + ';' + kCfspLine, "Recipient Name",
       "Name1 Recipient's Name 22;TIN Taxpayer ID 9;Counter ID # 6;Account Account 15;Zip Zip 5;"
       "ZipExt Ext 4;CFSP CFSP 4;Void Void 4*;Mag Efile 3*;Summary 1096 4*;Printed Printed 5*",
       Join({identity, "CFSP,SecondTINNotice,BulkTinResult,BulkTinId,Email,W9Date,B1Date,B2Date"}),
       "CorrectedG,CorrectedC,Printed,Rents,Royalties,Other,Federal,Fishing,Medical,Nonemployee,"
       "Substitute,DirectSalesIndicator,CropInsurance,ExcessGoldenParachute,AttorneyFees,Box15a,"
       "Box15b,State1,State1Income,State1IncomeTax,State2,State2Income,State2IncomeTax",
       "Email,BulkTinResult,NameControl,CFSP,FATCA,Account,Rents,Royalties,Other,Federal,"
       "Fishing,Medical,Nonemployee,Substitute,DirectSalesIndicator,CropInsurance,"
       "ExcessGoldenParachute,AttorneyFees,State1,State1Income,State1IncomeTax,State2,"
       "State2Income,State2IncomeTax,Box15a,Box15b,CreateDate,CreateUser,UpdateDate,UpdateUser,"
       "W9Date,Printed,Summary,Mag,B1Date,B2Date,TaxpayerID",
       Join({mailHead,
             "FATCA,Rents,Royalties,Other,Federal,Fishing,Medical,Nonemployee,Substitute,"
             "DirectSalesIndicator,CropInsurance,ExcessGoldenParachute,AttorneyFees,Box15a,"
             "Box15b,State1IncomeTax,State1,PayerState1Number,State1Income,State2IncomeTax,"
             "State2,PayerState2Number,State2Income"})},
      {"1099-K", KDescription, KFileTables,
       Months("Gross,CardNotPresent,Federal", "State1Tax,State2Tax"),
       "TypePC,TypeTP,SecondTINNotice",
       Months("Gross,CardNotPresent,Federal,State1Tax,State2Tax", ""), "NumTrx", "Federal", "Gross",
       kCfspLine + ';' + kAccountLine + QStringLiteral(";Out of balance"), "Payee Name",
       "Name1 Payee's Name 25;TIN Taxpayer ID 9;Counter ID # 6;Account Account 15;Zip Zip 5;"
       "ZipExt Ext 4;Void Void 4*;Mag Efile 3*;Summary 1096 4*;Printed Printed 5*",
       Join({identity,
             "SecondTINNotice,MCC,PSEName,PSEPhone,BulkTinResult,BulkTinId,Email,State1,State2,"
             "CFSP,TypePC,TypeTP,W9Date,B1Date,B2Date"}),
       Months("CorrectedG,CorrectedC,Printed,NumTrx,CardNotPresent,Federal,Gross",
              "State1Tax,State2Tax"),
       Months("Email,BulkTinResult,PSEName,PSEPhone,PSENameToUse,PSEPhoneToUse,NameControl,CFSP,"
              "Account,MCC,NumTrx,TypePC,TypeTP,Gross,CardNotPresent,Federal",
              "State1,State2,State1Tax,State2Tax,CreateDate,CreateUser,UpdateDate,UpdateUser,"
              "W9Date,Printed,Summary,Mag,B1Date,B2Date,TaxpayerID"),
       Months("CorrectedG,TaxpayerID,TypePC,TypeTP,Name1,Name2,Street,Street2,Apartment,Foreign,"
              "Street3,City,State,Zip,ZipExt,Account,SecondTINNotice,PSENameToUse,PSEPhoneToUse,"
              "Gross,CardNotPresent,MCC,NumTrx,Federal",
              "State1,PayerState1Number,State1Tax,State2,PayerState2Number,State2Tax")},
      {"1099-LTC", LTCDescription, LTCFileTables, "Box1,Box2",
       "Qualified,PerDiem,Reimbursed,Chronic,Terminal", "Box1,Box2", "", "", "Box1,Box2",
       kAccountLine, "Policyholder Name",
       "Name1 Policyholder's Name 25;TIN Taxpayer ID 9;Counter ID # 6;Account Account 15;"
       "Zip Zip 5;ZipExt Ext 4;Void Void 4*;Mag Efile 3*;Summary 1096 4*;Printed Printed 5*",
       Join({identity,
             "Qualified,InsTIN,InsName1,InsName2,InsStreet,InsStreet2,InsStreet3,InsCity,InsState,"
             "InsZip,PerDiem,Reimbursed,Chronic,Terminal,Certified,BulkTinResult,BulkTinId,Email,"
             "W9Date,B1Date,B2Date"}),
       "CorrectedG,CorrectedC,Printed,Box1,Box2",
       "Email,BulkTinResult,NameControl,Account,InsName1,InsName2,InsStreet,InsStreet2,"
       "InsStreet3,InsCity,InsState,InsZip,PerDiem,Reimbursed,Chronic,Terminal,Certified,"
       "Qualified,Box1,Box2,CreateDate,CreateUser,UpdateDate,UpdateUser,Printed,Summary,Mag,"
       "W9Date,B1Date,B2Date,TaxpayerID,InsuredSSN",
       Join({mailHead,
             "Qualified,Box1,Box2,PerDiem,Reimbursed,InsuredSSN,InsName1,InsName2,InsStreet,"
             "InsStreet2,InsStreet3,InsCity,InsState,InsZip,Chronic,Terminal,Certified"})},
  };
}

TEST(FormLists, NewReturnDefaultsTotalsAndVerifyLinesFollowEachFormsRules) {
  // The vector Cases() returns is a temporary that the range loop keeps alive until it ends, so c
  // stays valid throughout the body.
  for (const FormCase& c : Cases()) {
    SCOPED_TRACE(c.form);
    const fvform::TFormDescription& d = c.description();
    EXPECT_EQ(T(d.ZeroAmounts), T(c.zeroAmounts));
    EXPECT_EQ(T(d.ZeroDates), "B1Date,B2Date");  // no B-notice yet
    // Gathers the fields whose new-row value equals 0. Only NumTrx of 1099-K is expected; for the
    // other two forms the list must be empty, so any further zero default fails here.
    QStringList zeroCounts;
    for (const fvform::TFieldValue& v : d.NewRowValues)
      if (v.Value == QVariant(0)) zeroCounts << v.Field;
    EXPECT_EQ(T(zeroCounts), T(c.integerTotal));  // the count of transactions starts at 0
    EXPECT_EQ(S(d.FalseFlags), S(c.falseFlags));
    EXPECT_EQ(S(d.Totals.Columns), S(c.totals));
    EXPECT_EQ(d.Totals.Columns.size(), L(c.totals).size());  // no column twice
    EXPECT_EQ(T(d.Totals.IntegerColumn), T(c.integerTotal));
    EXPECT_EQ(T(d.Totals.TaxWithheldColumn), T(c.taxWithheld));
    EXPECT_EQ(S(d.Totals.TotalAmountColumns), S(c.totalAmount));
    // Kept in the order of the checks: a change in their sequence fails even when the same lines
    // are present.
    QStringList lines;
    for (const fvform::TVerifyCheck& v : d.ReturnChecks) lines << v.Line;
    EXPECT_EQ(T(lines.join(';')), T(c.verifyLines));
  }
}

TEST(FormLists, OrderByAndLocateCarryTheFormsNoun) {
  for (const FormCase& c : Cases()) {
    SCOPED_TRACE(c.form);
    const fvform::TFormDescription& d = c.description();
    QStringList order;
    // Written as caption=index, so a right caption on the wrong index fails as well.
    for (const fvform::TOrderByItem& o : d.OrderBy) order << o.Caption + '=' + o.IndexName;
    // Only the fifth entry varies; for 1099-K it reads "Payee Name=IX_NAME1". The expected
    // captions run alphabetically, and the three nouns in use all fall between "Natural Order" and
    // "Taxpayer ID".
    EXPECT_EQ(T(order.join(',')),
              T(QStringLiteral("Account=IX_ACCOUNT,Apartment=IX_APARTMENT,"
                               "Name Control=IX_NAMECONTROL,Natural "
                               "Order=IX_DEFAULT,%1=IX_NAME1,Taxpayer ID=IX_TIN,"
                               "Zip Code=IX_ZIP")
                    .arg(c.nameOrder)));
    QStringList locate;
    // A title may hold spaces: "Counter ID # 6" is field Counter, title "ID #", width 6. The text
    // is therefore good for comparing but cannot be split back into its parts.
    for (const fvform::TLocateColumn& l : d.LocateColumns)
      locate << l.Field + ' ' + l.Title + ' ' + QString::number(l.Width) +
                    (l.CheckBox ? QStringLiteral("*") : QString());
    EXPECT_EQ(T(locate.join(';')), T(c.locate));
  }
}

TEST(FormLists, RollForwardExportAndPrintAndMailFollowEachFormsRules) {
  for (const FormCase& c : Cases()) {
    SCOPED_TRACE(c.form);
    const fvfiles::TFormFileTables& t = c.files();
    // No column stands in both roll lists of a form, so moving one from one list to the other
    // fails both checks.
    EXPECT_EQ(S(t.RollAlways), S(c.rollAlways));
    EXPECT_EQ(S(t.RollNewYear), S(c.rollNewYear));
    // The same twelve name and address columns, in this order, for all three forms. None of them
    // appears in a row's exportOffered, so a column that becomes chosen by default has to leave
    // that list.
    EXPECT_EQ(T(t.ExportChosen),
              T(L("Name1,Name2,Street,Street2,Foreign,Street3,Apartment,City,State,"
                  "Zip,ZipExt,DeliveryPoint")));
    EXPECT_EQ(S(t.ExportOffered), S(c.exportOffered));
    EXPECT_EQ(T(t.PrintAndMailFields), T(c.printAndMail));
  }
}

}  // namespace form_lists_test
