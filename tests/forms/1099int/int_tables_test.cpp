// The 1099-INT file tables against the lists of the form, typed here a second time: the export
// fields chosen at first and offered, and the roll forward's copy lists (always, or only without
// "Initialize for a new calendar year.").
#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include "forms/1099int/IntFiles.h"

namespace inttablestest {
namespace {

// Checks IntFileTables() against column lists typed out by hand, so a change to the export or roll
// forward tables fails here until both sides agree. The chosen export columns are compared as an
// ordered list. The offered and roll forward columns go through SetOf, which drops order and
// repeats, so only membership counts there. Each test ends with names that must appear in neither
// of the lists it covers.
QSet<QString> SetOf(const QStringList& l) { return QSet<QString>(l.begin(), l.end()); }

TEST(IntFileTables, ExportChoosesTheAddressAndOffersTheBoxesButNeverTheTin) {
  const fvfiles::TFormFileTables& t = IntFileTables();
  // Compared as a list, not through SetOf, so the order counts too: moving "Foreign" behind
  // "Street3" would fail although the same twelve columns are chosen.
  EXPECT_EQ(t.ExportChosen,
            QStringList({"Name1", "Name2", "Street", "Street2", "Foreign", "Street3", "Apartment",
                         "City", "State", "Zip", "ZipExt", "DeliveryPoint"}));
  const QStringList offered = {"Email",
                               "BulkTinResult",
                               "NameControl",
                               "CFSP",
                               "FATCA",
                               "CUSIP",
                               "Account",
                               "ForeignCountry",
                               "InterestIncome",
                               "Early",
                               "InterestOnBonds",
                               "Federal",
                               "Investment",
                               "ForeignTax",
                               "TaxExempt",
                               "PrivateActivity",
                               "MarketDiscount",
                               "BondPremium",
                               "BondPremiumOnExemptBond",
                               "State1",
                               "State2",
                               "State1Tax",
                               "State2Tax",
                               "Printed",
                               "Summary",
                               "Mag",
                               "W9Date",
                               "CreateDate",
                               "CreateUser",
                               "UpdateDate",
                               "UpdateUser",
                               "TaxpayerID",
                               "B1Date",
                               "B2Date"};
  EXPECT_EQ(SetOf(t.ExportOffered), SetOf(offered));
  // The set comparison above can't see a name listed twice, since both copies fall into one
  // element. With equal sets, an equal length of 34 proves that no column is repeated.
  EXPECT_EQ(t.ExportOffered.size(), offered.size());  // each once
  // Checked against both lists, because a column could leak in through either one. "TaxpayerID" is
  // a different name from "TIN" and is offered above; only the names in this loop are barred.
  for (const char* never : {"TIN", "TINType", "SecondTINNotice", "Counter", "Id", "RGuid"})
    EXPECT_FALSE(t.ExportOffered.contains(never) || t.ExportChosen.contains(never)) << never;
}

TEST(IntFileTables, RollForwardCopiesTheRecipientAlwaysAndTheValuesOnlyOnRequest) {
  const fvfiles::TFormFileTables& t = IntFileTables();
  const QStringList always = {
      "TINType",       "TIN",       "Name1",         "Name2",     "NameControl", "Street",
      "Street2",       "Street3",   "Foreign",       "Apartment", "City",        "State",
      "Zip",           "ZipExt",    "DeliveryPoint", "Account",   "CFSP",        "SecondTINNotice",
      "BulkTinResult", "BulkTinId", "Email",         "W9Date",    "B1Date",      "B2Date",
      "State1",        "State2"};
  const QStringList newYear = {"CorrectedG",      "CorrectedC",     "Printed",         "CUSIP",
                               "InterestIncome",  "Early",          "InterestOnBonds", "Federal",
                               "Investment",      "ForeignTax",     "ForeignCountry",  "TaxExempt",
                               "PrivateActivity", "MarketDiscount", "BondPremium",     "State1Tax",
                               "State2Tax"};
  // The state codes and the state amounts part ways here: "State1" and "State2" belong to the list
  // copied always, while "State1Tax" and "State2Tax" stand in the list for the new year option.
  // Moving a name from one list to the other fails both comparisons.
  EXPECT_EQ(SetOf(t.RollAlways), SetOf(always));
  EXPECT_EQ(SetOf(t.RollNewYear), SetOf(newYear));
  // Never copied: FATCA and box 13 start afresh each year.
  for (const char* never : {"FATCA", "BondPremiumOnExemptBond", "Void", "Summary", "Mag", "RGuid"})
    EXPECT_FALSE(t.RollAlways.contains(never) || t.RollNewYear.contains(never)) << never;
}

}  // namespace
}  // namespace inttablestest
