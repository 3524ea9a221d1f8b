// Tests of the Maryland MW508 and Idaho reconciliation dialogs: what they compute from the file's
// figures and the user's entries, which fields they enable, and the answers they hand back.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "efile/IDW2.h"
#include "efile/MW508.h"

namespace {

using fvdb::Currency;
// The parse result is dereferenced without a check, so the text must be a valid amount such as
// "100".
Currency M(const char* text) { return *Currency::parse(QLatin1String(text)); }

TEST(Reconciliation, MarylandAmountDueOrOverpayment) {
  struct Case {
    const char* name;
    double paid, credit, applied;
    const char* due;
    const char* over;
    const char* refund;
    // Expected enabled state of mw5086, true only when paid plus credit exceeds the withholding.
    bool overpaymentFields;
  };
  // Each case is measured against withholding of 1000. Paid 800 plus credit 100 leaves 100 due;
  // 1000 plus 50 is 50 over, and applying 40 of that leaves a refund of 10.
  const Case cases[] = {
      {"tax still due", 800, 100, 0, "100", "0", "0", false},
      {"paid exactly", 900, 100, 0, "0", "0", "0", false},
      {"overpaid: part applied as credit", 1000, 50, 40, "0", "50", "10", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tmw508 d;
    TMW508Figures f;
    f.TaxYear = "2015";
    f.FormCount = 3;
    f.StateLocalWithholding = M("1000");
    f.RepTelephone = "410-555-0100";
    d.SetFigures(f);
    EXPECT_EQ(d.mw5081->text(), "3");
    // The dashes of the telephone number are dropped, leaving ten digits.
    EXPECT_EQ(d.mw508RepTelephone->text(), "4105550100");
    EXPECT_TRUE(d.mw508ReportCompleteYes->isChecked());
    d.mw5083A->setValue(c.paid);
    d.mw5083B->setValue(c.credit);
    d.mw5086->setValue(c.applied);
    EXPECT_EQ(d.mw5086->isEnabled(), c.overpaymentFields);
    TMW508Figures answers = f;
    d.GetAnswers(answers);
    EXPECT_EQ(answers.AmountDue, M(c.due));
    EXPECT_EQ(answers.Overpayment, M(c.over));
    EXPECT_EQ(answers.Refund, M(c.refund));
    EXPECT_EQ(answers.TaxPaid, Currency::fromDouble(c.paid));
  }
}

TEST(Reconciliation, IdahoNeedsACycleAndUsesItsPayments) {
  TIDW2 d;
  TIdahoFigures f;
  f.TaxYear = "2015";
  f.FormCount = 2;
  f.Withheld = M("500");
  d.SetFigures(f);
  // Until a cycle is chosen the dialog cannot be accepted.
  EXPECT_FALSE(d.bOk->isEnabled());
  EXPECT_FALSE(d.idTotalPayments->isEnabled());
  EXPECT_EQ(d.lbSplit->text(), "Payments 1/1/2015 - 1/15/2015");
  struct Case {
    const char* name;
    int cycle;
    char code;
    const char* remaining;
    bool splitFields;
  };
  // Withheld is 500 in both cases. The yearly cycle subtracts the 400 of total payments and leaves
  // 100; the split cycle ignores them, subtracts the calendar-year 150 and leaves 350.
  const Case cases[] = {
      {"yearly: the total payments", 3, 'Y', "100", false},
      {"split monthly: the calendar-year payments", 1, 'B', "350", true},
  };
  // One dialog serves both cases, so the second also proves that changing the cycle switches the
  // fields and the formula.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.SelectCycle(c.cycle);
    EXPECT_TRUE(d.bOk->isEnabled());
    EXPECT_EQ(d.idSplitPayments->isEnabled(), c.splitFields);
    d.idTotalPayments->setValue(400);
    d.idCalendarYearPayments->setValue(150);
    d.idPenaltyOnTaxDue->setValue(10);
    d.idInterestOnTaxDue->setValue(5);
    d.idPenaltyForLateFiling->setValue(20);
    TIdahoFigures answers = f;
    d.GetAnswers(answers);
    EXPECT_EQ(answers.Cycle, QChar(c.code));
    EXPECT_EQ(answers.RemainingTaxDue, M(c.remaining));
    // Penalty 10 and interest 5 make the 15; the late filing penalty of 20 enters only TotalDue,
    // making 35.
    EXPECT_EQ(answers.TotalAmountDue, M(c.remaining) + M("15"));
    EXPECT_EQ(answers.TotalDue, M(c.remaining) + M("35"));
  }
}

}  // namespace
