// Tests of the e-file map registry and of the check that a form's map fits its row of the
// B-record table (every declared amount code has a slot and no other slot is used, every
// value names a field of the row, special data, tax withheld and the combined code only where
// the row has positions for them).
#include <gtest/gtest.h>

#include "efile/EFileMap.h"
#include "efile/MagWriters.h"

namespace {

// 1099-LTC declares codes 1 and 2 and has no special data and no combined code; 1099-A
// declares codes 2 and 4 and has no tax withheld.
fvefile::TEFileMap Ltc() {
  fvefile::TEFileMap m;
  m.FormName = "1099-LTC";
  m.Slots = fvefile::ColumnSlots({"Box1", "Box2"});
  m.Values = {{"PerDiem", "PerDiem"}, {"InsuredName", "InsName1", true}};
  return m;
}
fvefile::TEFileMap FormA() {
  fvefile::TEFileMap m;
  m.FormName = "1099-A";
  m.Slots[1].Column = "Balance";
  m.Slots[3].Derived = [](const TColumnGetter&, const fvefile::TEFilePayer&) { return Currency(); };
  return m;
}

}  // namespace

TEST(EFileMap, MapsThatDoNotFitTheirWriterAreNamed) {
  struct Case {
    const char* name;
    std::function<fvefile::TEFileMap()> map;
    QStringList problems;
  };
  const Case cases[] = {
      {"fitting LTC", Ltc, {}},
      {"fitting 1099-A with a derived slot", FormA, {}},
      {"no writer",
       [] {
         fvefile::TEFileMap m = Ltc();
         m.FormName = "1042-S";
         return m;
       },
       {"No electronic filing writer for 1042-S"}},
      {"slot of an undeclared code and a declared code left out",
       [] {
         fvefile::TEFileMap m = Ltc();
         m.Slots[1] = {};
         m.Slots[2].Column = "Box3";
         return m;
       },
       {"Amount code 2 has no column", "Amount code 3 is not one of the form's"}},
      {"field the record does not hold and one without a value",
       [] {
         fvefile::TEFileMap m = Ltc();
         m.Values << fvefile::TEFileValue{"DirectSales", "Direct"}
                  << fvefile::TEFileValue{"Reimbursed", ""};
         return m;
       },
       {"Field \"DirectSales\" is not in the form's record", "Field \"Reimbursed\" has no value"}},
      {"special data and combined code without positions",
       [] {
         fvefile::TEFileMap m = Ltc();
         m.SpecialData = [](const TColumnGetter&, const fvefile::TEFilePayer&) { return "x"; };
         m.Cfsp = fvefile::TCfspRule::ProgramState;
         return m;
       },
       {"The form's record has no special data",
        "The form's record has no combined federal/state code"}},
      {"local tax without positions",
       [] {
         fvefile::TEFileMap m = FormA();
         m.LocalTaxColumns = {"Local"};
         return m;
       },
       {"The form's record has no tax withheld"}},
  };
  for (const Case& c : cases) EXPECT_EQ(fire::MapProblems(c.map()), c.problems) << c.name;
}

TEST(EFileMap, RegistryFindsAFormByItsNameAndTheLastRegistrationWins) {
  fvefile::TEFileMap first = Ltc();
  first.FormName = "1099-REGTEST";
  fvefile::RegisterEFileMap(first);
  ASSERT_TRUE(fvefile::EFileMapOf("1099-regtest"));
  EXPECT_EQ(fvefile::EFileMapOf("1099-REGTEST")->Slots[1].Column, "Box2");
  fvefile::TEFileMap second = first;
  second.Slots[1].Column = "Other";
  fvefile::RegisterEFileMap(second);
  EXPECT_EQ(fvefile::EFileMapOf("1099-REGTEST")->Slots[1].Column, "Other");
  EXPECT_EQ(fvefile::EFileMapOf("1099-NEVER"), nullptr);
}
