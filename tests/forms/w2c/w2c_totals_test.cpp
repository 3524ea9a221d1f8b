// The W-3c totals on a fixture: the pairs added box by box (deferred compensation only from its
// ten codes, exactly as stored), void returns and, in a W-3c pass, returns without the W-3c
// indicator left out, the reporting state's filter slot by slot, the SSN hash, the refusal of
// mixed years, and the totals return of File > Totals never stored.
#include <gtest/gtest.h>

#include "forms/w2c/W3COptions.h"
#include "forms/w2c/fmW2C.h"
#include "tests/forms/common/form_window_fixture.h"

namespace w2ctotalstest {
namespace {

using formtest::Values;

class W2CTotalsTest : public formtest::FormWindowTest<TfvW2C, &fvW2C, fiW2C> {
 protected:
  static QString Money(const fvdb::Currency& c) { return c.toFixed(2); }
  // A quiet W-3c pass with the reporting state given.
  TfvW2C* Pass(const QString& state) {
    TfvW2C* w = fvW2C ? fvW2C.data() : OpenWindow();
    if (!w) return nullptr;
    w->W3COptions->ClientId = "ABC";
    w->W3COptions->SetReportingStates(w->LoadReportingStates());
    const int at = w->W3COptions->coReportingStates->findText(state);
    w->W3COptions->coReportingStates->setCurrentIndex(at < 0 ? 0 : at);
    w->W3cPass = true;
    w->W3cTotalsRun();
    return w;
  }
};

// Three returns of 2014 in NY and NJ, a void one and one without the W-3c indicator.
const std::vector<Values> kFixture = {
    {{"Year", 2014}, {"SSN", "100000001"}, {"Summary", true}, {"PWages", "1000.00"},
     {"CWages", "1500.00"}, {"PB12Code1", "D"}, {"PB12Amt1", "100.00"}, {"CB12Code1", "DD"},
     {"CB12Amt1", "50.00"}, {"CB12Code2", "aa"}, {"CB12Amt2", "7.00"}, {"PState1", "NJ"},
     {"PState1Wages", "1000.00"}, {"CState1", "NY"}, {"CState1Wages", "1500.00"}},
    {{"Year", 2014}, {"SSN", "100000002"}, {"Summary", true}, {"PWages", "200.00"},
     {"CWages", "250.00"}, {"PB12Code4", "EE"}, {"PB12Amt4", "20.00"}, {"CB12Code4", "AA"},
     {"CB12Amt4", "30.00"}, {"PState2", "NY"}, {"PState2Tax", "9.00"}, {"CState2", "NY"},
     {"CState2Tax", "11.00"}},
    {{"Year", 2014}, {"SSN", "10000000X"}, {"Summary", false}, {"PWages", "5.00"},
     {"CWages", "6.00"}, {"PState1", "NJ"}, {"PState1Wages", "5.00"}},
    {{"Year", 2013}, {"SSN", "100000004"}, {"Void", true}, {"PWages", "99.00"}},
};

TEST_F(W2CTotalsTest, TheTotalsCommandAddsEveryNonVoidReturnAndStoresNothing) {
  AddReturns(kFixture);
  TfvW2C* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileClick();
  w->MenuItem("Totals")->trigger();
  script.verify();
  bool tallied = false;
  for (const fvui::PromptRecord& p : script.prompts())
    tallied = tallied || p.text.startsWith("Total forms tallied = 3\r\rHash of TIN: 200000003\r\r");
  EXPECT_TRUE(tallied);  // the SSN with a letter adds 0 to the hash
  EXPECT_EQ(w->W3cFormCount, 3);
  EXPECT_EQ(w->W3cFirstYear, 2014);
  const TW3cTotals& t = w->W3cTotals;
  EXPECT_EQ(Money(t.P[TW3cTotals::Wages]), "1205.00");
  EXPECT_EQ(Money(t.C[TW3cTotals::Wages]), "1756.00");
  EXPECT_EQ(Money(t.P[TW3cTotals::B12Amt1]), "100.00");
  EXPECT_EQ(Money(t.C[TW3cTotals::B12Amt1]), "50.00");
  EXPECT_EQ(Money(t.C[TW3cTotals::B12Amt2]), "7.00");
  // D and EE count as deferred compensation; DD and the lower-case "aa" do not; AA does.
  EXPECT_EQ(Money(t.P[TW3cTotals::DeferredComp]), "120.00");
  EXPECT_EQ(Money(t.C[TW3cTotals::DeferredComp]), "30.00");
  EXPECT_EQ(Money(t.P[TW3cTotals::State1Wages]), "1005.00");
  EXPECT_EQ(Money(t.C[TW3cTotals::State1Wages]), "1500.00");
  EXPECT_EQ(Money(t.P[TW3cTotals::State2Tax]), "9.00");
  EXPECT_EQ(Money(t.C[TW3cTotals::State2Tax]), "11.00");
  // The totals return is dropped: the table is as it was.
  EXPECT_EQ(ReturnCount(), 4);
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  EXPECT_FALSE(w->Totaling);
}

TEST_F(W2CTotalsTest, AW3cPassCountsTheMarkedReturnsOfTheReportingStateSlotBySlot) {
  AddReturns(kFixture);
  TfvW2C* w = Pass("NY");
  ASSERT_TRUE(w);
  EXPECT_TRUE(script.prompts().isEmpty());  // a pass shows nothing
  EXPECT_FALSE(w->W3cPass);
  EXPECT_EQ(w->W3cFormCount, 2);
  const TW3cTotals& t = w->W3cTotals;
  EXPECT_EQ(Money(t.P[TW3cTotals::Wages]), "1200.00");  // every federal amount of both
  EXPECT_EQ(Money(t.P[TW3cTotals::State1Wages]), "0.00");  // NJ's slot left out
  EXPECT_EQ(Money(t.C[TW3cTotals::State1Wages]), "1500.00");
  EXPECT_EQ(Money(t.P[TW3cTotals::State2Tax]), "9.00");
  // No state: every marked return.
  Pass(QString());
  EXPECT_EQ(w->W3cFormCount, 2);
  EXPECT_EQ(Money(w->W3cTotals.P[TW3cTotals::State1Wages]), "1000.00");
}

TEST_F(W2CTotalsTest, MixedYearsAreRefusedOnlyWhenBothPassTheFilters) {
  struct Case {
    const char* name;
    std::vector<Values> rows;
    bool refused;
  } cases[] = {
      {"2013 and 2014", {{{"Year", 2013}, {"SSN", "1"}}, {{"Year", 2014}, {"SSN", "2"}}}, true},
      {"a void 2013", {{{"Year", 2013}, {"Void", true}}, {{"Year", 2014}}}, false},
      {"an empty year first", {{{"Year", 0}}, {{"Year", 2014}}}, false},
      {"an empty year after", {{{"Year", 2014}}, {{"Year", 0}}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (fvW2C) fvW2C->txForm->emptyTable();
    std::vector<Values> rows;
    for (Values v : c.rows) rows.push_back(formtest::With(v, {{"Summary", true}}));
    AddReturns(rows);
    script.clear();
    bool aborted = false;
    try {
      Pass(QString());
    } catch (const fvui::SilentAbort&) {
      aborted = true;
    }
    EXPECT_EQ(aborted, c.refused);
    if (c.refused) {
      ASSERT_FALSE(script.prompts().isEmpty());
      EXPECT_EQ(script.prompts().last().text,
                "File contains corrections for multiple reporting years and cannot be "
                "accurately totaled.");
    }
    EXPECT_FALSE(fvW2C->Totaling);
    EXPECT_FALSE(fvW2C->W3cPass);
  }
}

TEST(W2CDeferredCompensation, OnlyTheTenCodesAsStored) {
  const fvdb::Currency amount = *fvdb::Currency::parse("12.34");
  for (const char* code : {"D", "E", "F", "G", "H", "S", "Y", "AA", "BB", "EE", " D "})
    EXPECT_EQ(DeferredCompensationAmount(code, amount), amount) << code;
  for (const char* code : {"", "A", "C", "DD", "aa", "CC", "W", "Z"})
    EXPECT_EQ(DeferredCompensationAmount(code, amount), fvdb::Currency()) << code;
}

}  // namespace
}  // namespace w2ctotalstest
