// The W-2c window's own rules: the defaults of a new return (the fetch hint on the first return
// of an empty file when the client has W-2s, the carried year and address), the employer's state
// id filled from box 15's state, the calculated name and correction flag, box c's employer
// lines, box 13's label in red while in focus, where New, Save, Cancel and Kill This File leave
// the cursor, Cancel of an insert without an SSN, and Kill This File.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>

#include "forms/w2c/fmW2C.h"
#include "platform/db/Table.h"
#include "shell/Main.h"
#include "tests/forms/common/form_window_fixture.h"

namespace w2cwindowtest {
namespace {

using formtest::Values;
using fvdb::DatasetState;

class W2CWindowTest : public formtest::FormWindowTest<TfvW2C, &fvW2C, fiW2C> {
 protected:
  bool Hinted() const {
    for (const fvui::PromptRecord& p : script.prompts())
      if (p.caption == "Did you know?" &&
          p.text == "You can retrieve an employee's W-2 by double clicking in the name or address area!")
        return true;
    return false;
  }
};

TEST_F(W2CWindowTest, TheFetchHintShowsOnTheFirstReturnOfAnEmptyFileWhenTheClientHasW2s) {
  struct Case {
    const char* name;
    bool w2s;
    bool w2cs;
    bool hint;
  } cases[] = {{"W-2s, no W-2c", true, false, true},
               {"no W-2", false, false, false},
               {"W-2s and W-2cs", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FVDM->EnsureFormTable("T0W2", "ABC");
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {T0W2ABC}");
    FVDM->EnsureFormTable("TW2C", "ABC");
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {TW2CABC}");
    if (c.w2s) formtest::AddReturnsTo("T0W2", {{{"TIN", "123456789"}}});
    if (c.w2cs) AddReturns({{{"SSN", "123456789"}}});
    TfvW2C* w = fvW2C ? fvW2C.data() : OpenWindow();
    ASSERT_TRUE(w);
    w->txForm->refresh();
    script.clear();
    if (c.hint) script.answer(fvui::DialogResult::Ok, "retrieve an employee's W-2");
    w->muMainFileNewClick();
    EXPECT_EQ(w->txForm->state(), DatasetState::Insert);
    EXPECT_EQ(Hinted(), c.hint);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(script.failures().isEmpty());
    w->txForm->cancel();
  }
}

TEST_F(W2CWindowTest, ANewReturnTakesTheLastYearAndWithRepeatCszItsAddress) {
  formtest::SetClient({{"TaxYear", "2015"}});
  for (bool repeat : {false, true}) {
    SCOPED_TRACE(repeat ? "RepeatCSZ on" : "RepeatCSZ off");
    CloseWindow();
    FVDM->EnsureFormTable("TW2C", "ABC");
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {TW2CABC}");
    fvMain->Settings().RepeatCSZ = repeat;
    fvMain->Settings().AutoInsert = false;
    TfvW2C* w = OpenWindow();
    ASSERT_TRUE(w);
    fvdb::Table& t = *w->txForm;
    // No return loaded yet: the client's tax year.
    w->muMainFileNewClick();
    EXPECT_EQ(t.fieldByName("Year").asInteger(), 2015);
    EXPECT_FALSE(t.fieldByName("Foreign").asBoolean());
    formtest::SetFields(t, {{"SSN", "123456789"}, {"Year", 2012}, {"City", "TORONTO"},
                            {"Foreign", true}, {"ForeignState", "ONTARIO"},
                            {"CountryCode", "CA"}});
    w->muMainFileSaveChangesClick();
    ASSERT_EQ(t.state(), DatasetState::Browse);
    w->muMainFileNewClick();
    EXPECT_EQ(t.fieldByName("Year").asInteger(), 2012);  // always the last return's year
    EXPECT_EQ(t.fieldByName("Foreign").asBoolean(), repeat);
    EXPECT_EQ(t.fieldByName("City").asString(), repeat ? "TORONTO" : "");
    EXPECT_EQ(t.fieldByName("ForeignState").asString(), repeat ? "ONTARIO" : "");
    t.cancel();
  }
  fvMain->Settings().RepeatCSZ = false;
}

TEST_F(W2CWindowTest, AStateInBox15FillsItsBlankEmployerIdAndClearingItClearsTheId) {
  fvdb::Table& csid = FVDM->Csid;
  if (!csid.active()) csid.open();
  csid.append();
  formtest::SetFields(csid, {{"ClientID", "ABC"}, {"State", "NY"}, {"StateID", "NY-1"}});
  csid.post();
  TfvW2C* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  w->muMainFileNewClick();
  t.fieldByName("PState1").setAsString("NY");
  EXPECT_EQ(t.fieldByName("PState1ID").asString(), "NY-1");
  t.fieldByName("CState2").setAsString("NJ");  // no id for NJ
  EXPECT_EQ(t.fieldByName("CState2ID").asString(), "");
  t.fieldByName("CState1ID").setAsString("TYPED");
  t.fieldByName("CState1").setAsString("NY");
  EXPECT_EQ(t.fieldByName("CState1ID").asString(), "TYPED");  // only a blank id is filled
  t.fieldByName("PState1").setAsString("");
  EXPECT_EQ(t.fieldByName("PState1ID").asString(), "");
  // The state ids of the client are offered in the four id boxes.
  auto* combo = qobject_cast<QComboBox*>(w->Control("coState1IDp"));
  ASSERT_TRUE(combo);
  EXPECT_NE(combo->findText("NY-1"), -1);
  t.cancel();
}

TEST_F(W2CWindowTest, TheNamesAndTheCorrectionFlagAreWorkedOut) {
  struct Case {
    Values values;
    const char* full;
    const char* previous;
    bool corrected;
  } cases[] = {
      {{{"FirstName", " ANN "}, {"MiddleInitial", "B"}, {"LastName", "LEE"}, {"Suffix", "JR"}},
       "ANN B LEE JR", "", false},
      {{{"FirstName", "ANN"}, {"LastName", "LEE"}, {"PMiddleInitial", "C"}}, "ANN LEE", "C", true},
      {{{"LastName", "LEE"}, {"IncorrectSSN", "111223333"}}, "LEE", "", true},
      {{{"PFirstName", "AN"}, {"PLastName", "LEA"}}, "", "AN LEA", true},
  };
  TfvW2C* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  fvMain->Settings().AutoInsert = false;
  for (const Case& c : cases) {
    w->muMainFileNewClick();
    formtest::SetFields(t, formtest::With(c.values, {{"SSN", "123456789"}}));
    w->muMainFileSaveChangesClick();
    ASSERT_EQ(t.state(), DatasetState::Browse);
    EXPECT_EQ(t.fieldByName("EmployeeFullName").asString(), c.full);
    EXPECT_EQ(t.fieldByName("EmployeePFullName").asString(), c.previous);
    EXPECT_EQ(t.fieldByName("CorrectedSSNorName").asBoolean(), c.corrected);
  }
}

TEST_F(W2CWindowTest, CancelDropsAnInsertWithoutSsnAndAsksOtherwise) {
  TfvW2C* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  w->muMainFileNewClick();
  formtest::SetFields(t, {{"LastName", "LEE"}});
  script.clear();
  w->CancelIfEmpty();
  EXPECT_EQ(t.state(), DatasetState::Browse);
  EXPECT_TRUE(script.prompts().isEmpty());
  w->muMainFileNewClick();
  formtest::SetFields(t, {{"SSN", "123456789"}});
  script.answer(fvui::DialogResult::No, "Okay to cancel?");
  w->CancelIfEmpty();
  EXPECT_EQ(t.state(), DatasetState::Insert);
  script.verify();
  t.cancel();
}

// Box c of the W-2c: the employer's name and street lines (the second only when not blank),
// each cut to 34 characters, then the 32-character city line; no second name line.
TEST_F(W2CWindowTest, BoxCHoldsTheEmployersNameStreetsAndCityLine) {
  struct Case {
    const char* name;
    Values client;
    QStringList lines;
  } cases[] = {
      {"domestic, long name, no second street",
       {{"Name1", "ACME SUPPLY AND MANUFACTURING COMPANY"},
        {"Name2", "DBA ACME"},
        {"Street1", "100 FIRST AVE"},
        {"Street2", ""},
        {"Foreign", false},
        {"City", "SPRINGFIELD"},
        {"State", "IL"},
        {"Zip", "62704"},
        {"ZipExt", "1234"}},
       {"ACME SUPPLY AND MANUFACTURING COMP", "100 FIRST AVE", "SPRINGFIELD IL 62704-1234"}},
      {"foreign, second street",
       {{"Name1", "MAPLE LEAF LTD"},
        {"Name2", ""},
        {"Street1", "1 KING ST W"},
        {"Street2", "SUITE 5"},
        {"Foreign", true},
        {"Street3", "TORONTO"},
        {"MMREFForeignState", "ON"},
        {"MMREFPostalCode", "M5V 2T6"}},
       {"MAPLE LEAF LTD", "1 KING ST W", "SUITE 5", "TORONTO ON M5V 2T6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseWindow();
    formtest::SetClient(c.client);
    TfvW2C* w = OpenWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->memoClientInformation->toPlainText().split('\n'), c.lines);
  }
}

// Box 13: a check box holding the focus paints its label red, and black again when left.
TEST_F(W2CWindowTest, Box13PaintsTheLabelOfTheCheckBoxInFocusRed) {
  TfvW2C* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const char* name : {"chPSTA", "chPRET", "chPTPS", "chCSTA", "chCRET", "chCTPS"}) {
    SCOPED_TRACE(name);
    QWidget* box = w->Control(name);
    ASSERT_TRUE(box);
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &in);
    EXPECT_TRUE(box->styleSheet().contains("red"));
    QCoreApplication::sendEvent(box, &out);
    EXPECT_FALSE(box->styleSheet().contains("red"));
  }
}

TEST_F(W2CWindowTest, KillThisFileEmptiesTheTable) {
  AddReturns({{{"SSN", "123456789"}}, {{"SSN", "234567891"}}});
  TfvW2C* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::No);
  w->muMainToolsKillThisFileClick();
  EXPECT_EQ(ReturnCount(), 2);
  script.answer(fvui::DialogResult::Yes);
  w->muMainToolsKillThisFileClick();
  EXPECT_EQ(ReturnCount(), 0);
  EXPECT_TRUE(w->txForm->active());
  script.verify();
  // The emptied file leaves the cursor in the year.
  ASSERT_TRUE(w->focusWidget());
  EXPECT_EQ(w->focusWidget()->objectName(), "edYear");
}

// New starts on the federal boxes and puts the cursor in the first name, or in the year while
// the file is empty; Save and Cancel do the same.
TEST_F(W2CWindowTest, NewSaveAndCancelLeaveTheCursorInTheFirstNameOrTheYear) {
  fvMain->Settings().AutoInsert = false;
  TfvW2C* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  auto focused = [w] { return w->focusWidget() ? w->focusWidget()->objectName() : QString(); };
  w->ShowContainer(TfvW2C::TContainer::State);
  w->muMainFileNewClick();
  EXPECT_EQ(w->Container, TfvW2C::TContainer::Federal);
  EXPECT_EQ(focused(), "edYear");
  w->CancelIfEmpty();
  EXPECT_EQ(focused(), "edYear");
  w->muMainFileNewClick();
  formtest::SetFields(t, {{"SSN", "123456789"}});
  w->muMainFileSaveChangesClick();
  ASSERT_EQ(t.state(), DatasetState::Browse);
  EXPECT_EQ(focused(), "edFirstName");
  w->ShowContainer(TfvW2C::TContainer::State);
  w->muMainFileNewClick();
  EXPECT_EQ(w->Container, TfvW2C::TContainer::Federal);
  EXPECT_EQ(focused(), "edFirstName");
  w->CancelIfEmpty();
  EXPECT_EQ(focused(), "edFirstName");
}

}  // namespace
}  // namespace w2cwindowtest
