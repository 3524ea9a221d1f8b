// Tests of the payer's state numbers shown in the returns around a pass over every return
// (Totals, quiet Totals, Verify): the pass reads each state's number once, and a number changed
// after the pass shows at once, never the one the pass had read.
#include <gtest/gtest.h>

#include <functional>

#include "tests/forms/1099misc/misc_fixture.h"

namespace miscstateid {
namespace {

using misccmd::kGood;
using misccmd::With;

class MiscStateIdRunTest : public misccmd::MiscCommandTest {
 protected:
  static void SetStateNumber(const QString& state, const QString& number) {
    fvdb::Table& csid = FVDM->Csid;
    if (!csid.active()) csid.open();
    csid.setIndexName("CSID");
    if (csid.findKey({"ABC", state})) {
      csid.edit();
    } else {
      csid.append();
      csid.fieldByName("ClientID").setAsString("ABC");
      csid.fieldByName("State").setAsString(state);
    }
    csid.fieldByName("StateID").setAsString(number);
    csid.post();
  }
  // The state numbers of the returns as the window shows them, in Counter order.
  static QStringList Shown(TfvMISC* w) {
    QStringList out;
    fvdb::Table& t = *w->txForm;
    t.refresh();
    for (t.first(); !t.eof(); t.next())
      out << t.fieldByName("PayerState1Number").asString() + "|" +
                 t.fieldByName("PayerState2Number").asString();
    return out;
  }
};

TEST_F(MiscStateIdRunTest, NumbersChangedAfterAPassShowAtOnce) {
  SetStateNumber("IL", "IL-0");
  AddReturns({With(kGood, {{"State1", "IL"}}),
              With(kGood, {{"TIN", "222334444"}, {"State1", "AZ"}, {"State2", "IL"}}),
              With(kGood, {{"TIN", "333445555"}, {"State1", "il"}})});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  EXPECT_EQ(Shown(w), QStringList({"IL-0|", "|IL-0", "IL-0|"}));
  struct Pass {
    const char* name;
    std::function<void()> run;
  };
  const Pass passes[] = {
      {"quiet Totals",
       [&] {
         w->QuietTotals = true;
         Run([&] { w->muMainFileTotalsClick(); });
       }},
      {"Totals",
       [&] {
         script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
         Run([&] { w->muMainFileTotalsClick(); });
       }},
      {"Verify",
       [&] {
         script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
         script.answerDialog(QDialog::Accepted);  // nothing found: the window waits for OK
         Run([&] { w->muMainToolsVerifyClick(); });
       }},
  };
  int round = 0;
  for (const Pass& p : passes) {
    SCOPED_TRACE(p.name);
    ++round;
    SetStateNumber("IL", QString("IL-%1").arg(round));
    SetStateNumber("AZ", QString("AZ-%1").arg(round));
    p.run();
    script.clear();
    script.setAcceptNotices(true);
    SetStateNumber("IL", QString("IL-%1-after").arg(round));
    const QString il = QString("IL-%1-after").arg(round);
    const QString az = QString("AZ-%1").arg(round);
    EXPECT_EQ(Shown(w), QStringList({il + "|", az + "|" + il, il + "|"}));
  }
}

}  // namespace
}  // namespace miscstateid
