// The W-2 window's Totals with what is the W-2's own (state 1 blank, box 14 as the sums of its
// lines, the W-3 figures kept for the W-3, the quiet run over the returns on the W-3 only), and
// the "State/Local Reporting Filter" dialog: its lists loaded from the window's returns, its
// filter, Clear and the reset when the window closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>

#include "forms/w2/StateLocal.h"
#include "forms/w2/fmW2.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "tests/forms/common/form_window_fixture.h"

namespace w2totalstest {
namespace {

using formtest::Values;
using formtest::With;
using fvui::DialogResult;

const Values kEmployee = {{"TINType", "SSN"}, {"Summary", true}, {"FirstName", "JANE"},
                          {"LastName", "DOE"}, {"Street", "1 MAIN ST"}, {"Local1Type", "D"}};

class W2TotalsTest : public formtest::FormWindowTest<TfvW2, &fvW2, fiW2> {
 protected:
  void SetUp() override {
    FormWindowTest::SetUp();
    if (!fmStateLocalDialog) fmStateLocalDialog = new TfmStateLocalDialog();
  }
  static QStringList Items(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  }
};

TEST_F(W2TotalsTest, TheTotalsRowAndTheW3Figures) {
  AddReturns({With(kEmployee, {{"TIN", "111223333"}, {"Wages", "100.00"}, {"State1", "CA"},
                               {"State1Wages", "100.00"}, {"B14Line1", "SDI 123.45"},
                               {"B12Code1", "D"}, {"B12Amt1", "10.00"}}),
              With(kEmployee, {{"TIN", "000000001"}, {"Wages", "50.00"}, {"State1", "CA"},
                               {"B14Line1", "SDI 1.55"}, {"B14Line2", "(10.00)"},
                               {"Summary", false}}),
              With(kEmployee, {{"TIN", "999999999"}, {"Wages", "900.00"}, {"Void", true}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  QString state1 = "unread", line1, line2, line3, wages, amt1;
  script.answer(DialogResult::Yes, "Would you like a screen print of these totals?");
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog&) {
        state1 = t.fieldByName("State1").asString();
        line1 = t.fieldByName("B14Line1").asString();
        line2 = t.fieldByName("B14Line2").asString();
        line3 = t.fieldByName("B14Line3").asString();
        wages = t.fieldByName("Wages").asCurrency().toFixed(2);
        amt1 = t.fieldByName("B12Amt1").asCurrency().toFixed(2);
      },
      "Print Window");
  w->muMainFileClick();
  QAction* totals = w->MenuItem("Totals");
  ASSERT_TRUE(totals && totals->isEnabled());
  totals->trigger();
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  EXPECT_TRUE(script.texts().filter("Total forms tallied = 2").size() == 1)
      << script.texts().join(" | ").toStdString();
  EXPECT_EQ(state1, "");
  EXPECT_EQ(line1, "125.00");
  EXPECT_EQ(line2, "10.00");
  EXPECT_EQ(line3, "0.00");
  EXPECT_EQ(wages, "150.00");
  EXPECT_EQ(amt1, "10.00");
  // The row is gone, the figures stay with the window.
  EXPECT_EQ(ReturnCount(), 3);
  EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
  EXPECT_EQ(w->W3.TalliedCount, 2);
  EXPECT_EQ(w->W3.TotalWages.toFixed(2), "150.00");
  EXPECT_EQ(w->W3.W3State, "CA");
  EXPECT_EQ(w->W3.TotalDeferredComp.toFixed(2), "10.00");
  // The W-3's quiet run: only the returns on the W-3, no question, no row.
  script.clear();
  const TW3Totals w3 = w->RunW3Totals();
  EXPECT_TRUE(script.prompts().isEmpty()) << script.texts().join(" | ").toStdString();
  EXPECT_EQ(w3.TalliedCount, 1);
  EXPECT_EQ(w3.TotalWages.toFixed(2), "100.00");
  EXPECT_EQ(w3.W3Box13Text, "");
  EXPECT_EQ(ReturnCount(), 3);
  EXPECT_FALSE(w->QuietTotals);
}

TEST_F(W2TotalsTest, TheFilterDialogLoadsFiltersAndClears) {
  TfmStateLocalDialog& d = *fmStateLocalDialog;
  EXPECT_EQ(d.windowTitle(), "State/Local Reporting Filter");
  AddReturns({With(kEmployee, {{"TIN", "1"}, {"State1", "NY"}, {"Local1", "NYC"}}),
              With(kEmployee, {{"TIN", "2"}, {"State1", "CA"}, {"State2", "NY"},
                               {"Local2", "YONKERS"}}),
              With(kEmployee, {{"TIN", "3"}, {"State1", "CA"}, {"Local1", "NYC"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  d.bLoad->click();
  EXPECT_EQ(Items(d.edState), QStringList({"CA", "NY"}));
  EXPECT_EQ(Items(d.edLocal), QStringList({"NYC", "YONKERS"}));
  EXPECT_TRUE(d.bClear->isEnabled());

  // The filter is the boxes' text, trimmed and upper-cased.
  d.edState->setEditText("ny");
  d.edLocal->setEditText("");
  EXPECT_EQ(d.GetStateFilter(), "NY");
  EXPECT_TRUE(d.AcceptsReturn("CA", "NY", "", "YONKERS"));
  EXPECT_FALSE(d.AcceptsReturn("CA", "", "NYC", ""));
  d.edLocal->setEditText("yonkers");
  EXPECT_TRUE(d.AcceptsReturn("CA", "NY", "", "YONKERS"));
  EXPECT_FALSE(d.AcceptsReturn("NY", "CA", "", "YONKERS"));  // state and locality in one slot

  d.bClear->click();
  EXPECT_EQ(d.GetStateFilter(), "");
  EXPECT_EQ(d.GetLocalFilter(), "");
  EXPECT_EQ(d.edState->count(), 0);
  EXPECT_FALSE(d.bClear->isEnabled());
  EXPECT_TRUE(d.AcceptsReturn("", "", "", ""));

  // Closing the window resets the filter.
  d.bLoad->click();
  d.edState->setEditText("CA");
  CloseWindow();
  EXPECT_EQ(d.GetStateFilter(), "");
  EXPECT_EQ(d.edState->count(), 0);
}

TEST_F(W2TotalsTest, LoadingReturnsWithoutStatesLeavesTheListsEmpty) {
  AddReturns({With(kEmployee, {{"TIN", "1"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  fmStateLocalDialog->bLoad->click();
  EXPECT_EQ(fmStateLocalDialog->edState->count(), 0);
  EXPECT_EQ(fmStateLocalDialog->edLocal->count(), 0);
  EXPECT_FALSE(fmStateLocalDialog->bClear->isEnabled());
}

// Entering the locality of an Indiana line shows the county-code notice, leaving clears it; a
// locality of another state shows none.
TEST_F(W2TotalsTest, IndianaLocalityNotice) {
  AddReturns({With(kEmployee, {{"TIN", "1"}, {"State1", "IN"}, {"State2", "OH"}})});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  auto focus = [](QWidget* c, QEvent::Type type) {
    QFocusEvent e(type, Qt::TabFocusReason);
    QCoreApplication::sendEvent(c, &e);
  };
  fvMain->ShowNotification(QString(), QString());
  focus(w->Control("edLocal1"), QEvent::FocusIn);
  EXPECT_TRUE(fvMain->CurrentNotice().Visible);
  EXPECT_EQ(fvMain->CurrentNotice().Title, "Indiana Locality");
  EXPECT_EQ(fvMain->CurrentNotice().Text, "Must end with a 2-digit county code, e.g. C-XX, CXX, etc.");
  focus(w->Control("edLocal1"), QEvent::FocusOut);
  EXPECT_FALSE(fvMain->CurrentNotice().Visible);
  focus(w->Control("edLocal2"), QEvent::FocusIn);
  EXPECT_FALSE(fvMain->CurrentNotice().Visible);
}

}  // namespace
}  // namespace w2totalstest
