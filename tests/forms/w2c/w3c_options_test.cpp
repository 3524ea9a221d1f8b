// The W-3c options dialog over TW3C: the client's row made on the first showing and found on
// the next, the reporting states of the client's non-void returns with the state id shown, and
// Cancel discarding what was typed while OK keeps it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "forms/w2c/W3COptions.h"
#include "forms/w2c/fmW2C.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "tests/forms/common/form_window_fixture.h"

namespace w3coptionstest {
namespace {

class W3COptionsTest : public formtest::FormWindowTest<TfvW2C, &fvW2C, fiW2C> {
 protected:
  // COUNT(*) yields a row even for an empty table, so -1 can only mean the select itself gave
  // nothing, and it matches neither expected count, 0 or 1.
  static int RowsOf(const QString& client) {
    const auto rows = FVDM->ZADOVeroDoreBase.select(
        "SELECT COUNT(*) FROM {TW3C} WHERE Id = :c", {{"c", client}});
    return rows.isEmpty() ? -1 : rows.first().value(0).toInt();
  }
};

TEST_F(W3COptionsTest, TheFirstShowingMakesTheClientsRowAndTheNextFindsIt) {
  TfvW2C* w = OpenWindow();
  ASSERT_TRUE(w && w->W3COptions);
  // Opening the window builds the options object but stores no row; the row appears only once
  // Execute has run.
  EXPECT_EQ(RowsOf("ABC"), 0);
  script.answerDialog(QDialog::Accepted, {}, "W-3c Additional Information");
  EXPECT_EQ(w->W3COptions->Execute(), QDialog::Accepted);
  EXPECT_EQ(RowsOf("ABC"), 1);
  // The select has no WHERE, so the size check below also proves that no row was made under
  // another Id.
  const auto rows = FVDM->ZADOVeroDoreBase.select(
      "SELECT IncorrectEIN, DecreasesLine1, Adjustment, PSickPay, CSickPay FROM {TW3C}");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0][0].toString(), "");
  EXPECT_EQ(rows[0][1].toString(), "");
  EXPECT_FALSE(rows[0][2].toBool());
  EXPECT_EQ(rows[0][3].toLongLong(), 0);
  EXPECT_EQ(rows[0][4].toLongLong(), 0);
  script.answerDialog(QDialog::Accepted, {}, "W-3c Additional Information");
  w->W3COptions->Execute();
  EXPECT_EQ(RowsOf("ABC"), 1);
  script.verify();
}

TEST_F(W3COptionsTest, TheReportingStatesAreThoseOfTheNonVoidReturnsWithTheirId) {
  // NY stands in both columns of one return yet is listed once, NJ is found in the second slot's
  // corrected column alone, and CA is dropped with its void return.
  AddReturns({{{"SSN", "1"}, {"PState1", "NY"}, {"CState1", "NY"}},
              {{"SSN", "2"}, {"CState2", "NJ"}},
              {{"SSN", "3"}, {"PState1", "CA"}, {"Void", true}}});
  fvdb::Table& csid = FVDM->Csid;
  if (!csid.active()) csid.open();
  csid.append();
  formtest::SetFields(csid, {{"ClientID", "ABC"}, {"State", "NY"}, {"StateID", "NY-77"}});
  csid.post();
  TfvW2C* w = OpenWindow();
  ASSERT_TRUE(w);
  TfmW3COptions& o = *w->W3COptions;
  o.SetReportingStates(w->LoadReportingStates());
  QStringList items;
  for (int i = 0; i < o.coReportingStates->count(); ++i) items << o.coReportingStates->itemText(i);
  // The blank entry comes first and the states are sorted: NJ precedes NY although NY's return was
  // added first.
  EXPECT_EQ(items, QStringList({"", "NJ", "NY"}));
  EXPECT_EQ(o.coReportingStates->currentIndex(), 0);
  EXPECT_EQ(o.lbStateID->text(), "");
  o.coReportingStates->setCurrentIndex(2);
  EXPECT_EQ(o.ReportingState(), "NY");
  EXPECT_EQ(o.lbStateID->text(), "NY/NY-77");
  o.coReportingStates->setCurrentIndex(1);
  // Only NY was given a Csid row, so NJ shows its code and slash with nothing after them.
  EXPECT_EQ(o.lbStateID->text(), "NJ/");
}

TEST_F(W3COptionsTest, CancelDiscardsTheTypingAndOkKeepsIt) {
  TfvW2C* w = OpenWindow();
  ASSERT_TRUE(w);
  TfmW3COptions& o = *w->W3COptions;
  // What typing in the edit does: the row goes into edit with the new text.
  auto type = [&o](const QString& text, bool ok) {
    // The inner lambda runs later, inside Execute, when type has already returned, so it copies
    // text and ok; o outlives both and stays a reference.
    return [&o, text, ok](QDialog& d) {
      ASSERT_TRUE(d.findChild<fvui::DbEdit*>("edIncorrectEIN"));
      o.txFormW3c->edit();
      o.txFormW3c->fieldByName("IncorrectEIN").setAsString(text);
      for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == (ok ? "OK" : "Cancel")) b->click();
    };
  };
  script.answerDialog(QDialog::Rejected, type("12-3456789", false), "W-3c Additional Information");
  EXPECT_EQ(o.Execute(), QDialog::Rejected);
  auto stored = [] {
    const auto rows = FVDM->ZADOVeroDoreBase.select("SELECT IncorrectEIN FROM {TW3C}");
    // "(none)" keeps a missing row apart from a blank field, which would otherwise both read as
    // "".
    return rows.isEmpty() ? QString("(none)") : rows[0][0].toString();
  };
  // Cancel drops the typed number but leaves the row made by the showing, hence "" and not
  // "(none)".
  EXPECT_EQ(stored(), "");
  script.answerDialog(QDialog::Accepted, type("98-7654321", true), "W-3c Additional Information");
  EXPECT_EQ(o.Execute(), QDialog::Accepted);
  EXPECT_EQ(stored(), "98-7654321");
  script.verify();
}

}  // namespace
}  // namespace w3coptionstest
