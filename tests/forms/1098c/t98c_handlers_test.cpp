// Tests of the 1098-C window's handlers as a user meets them: the TIN type a new return starts
// with, the caption lines of the check-box boxes and what a click on them does, the colours of
// the check-box panels (box 7 keeping its yellow), the hover over the TIN type and the box 6c
// description, the notes, lock, W-9 and status-pane buttons, the Locate dialog over the
// vehicle ID and the calculated vehicle column.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include "platform/ui/HintText.h"
#include "controls/DrawHelpers.h"
#include "controls/TaxPanel.h"
#include "forms/1098c/fmT98C.h"
#include "platform/db/Table.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/DbSearchBox.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/FormLocate.h"
#include "tests/forms/common/form_window_fixture.h"

namespace t98chandlerstest {
namespace {

using formtest::Values;
using formtest::With;
using fvdb::DatasetState;
using fvui::DialogResult;

// The base return that the tests vary by laying their own fields over it with With. Several
// expectations are spelled out from it: the notes dialog's title uses DAN DONOR, and the
// calculated fields are expected as 123-45-6789 and HONDA ACCORD 2009, so a change here has to be
// carried into those tests. Box7 is left out on purpose of the colour checks, which expect a white
// panel at rest.
const Values kVehicleDonor = {
    {"TINType", "SSN"},     {"TIN", "123456789"},        {"Name1", "DAN DONOR"},
    {"Street", "2 ELM ST"}, {"City", "SPRINGFIELD"},     {"State", "IL"},
    {"Zip", "62701"},       {"Box1", QDate(2015, 3, 1)}, {"Box2b", "2009"},
    {"Box2c", "HONDA"},     {"Box2d", "ACCORD"},         {"Box3", "1HGCM82633A004352"}};

class T98CHandlersTest : public formtest::FormWindowTest<TfvT98C, &fvT98C, fi1098C> {
 protected:
  // Delivers the event through sendEvent, so the handlers have finished when it returns and the
  // caller can check the result at once. A hand-sent FocusIn or FocusOut runs the focus handlers
  // but does not move the real focus, which is why tests of focusWidget() call setFocus or click
  // instead.
  static void Send(QObject* to, QEvent::Type type) {
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
      QFocusEvent e(type, Qt::TabFocusReason);
      QCoreApplication::sendEvent(to, &e);
    } else {
      // A move carries no button, as in a plain hover; the other mouse events carry the left one.
      // With no button held, Qt passes a move only to a widget that has mouse tracking on, so the
      // hover tests also depend on that property.
      QMouseEvent e(type, QPointF(2, 2), QPointF(2, 2),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
      QCoreApplication::sendEvent(to, &e);
    }
  }
  // Reads the colour straight from the panel without a null check, so the name has to be that of a
  // panel on the form.
  static QColor ColorOf(TfvT98C* w, const char* panel) { return w->Box(panel)->Color(); }
};

// --- the TIN type of a new return ------------------------------------------------------------

struct TinTypeCase {
  // Becomes the suffix of the generated test's name, so it has to be unique in the suite and may
  // hold no blanks or punctuation.
  const char* name;
  std::vector<Values> onFile;  // returns in the table when the window opens
  const char* savedFirst;      // a return of this TIN type saved in the window first ("": none)
  const char* expected;        // TIN type of the next new return
};

class T98CTinTypeTest : public T98CHandlersTest,
                        public ::testing::WithParamInterface<TinTypeCase> {};

// Sets up the two possible sources of the type, returns on file and a return saved in this window,
// then starts a new return and reads the type it begins with.
TEST_P(T98CTinTypeTest, NewReturnStartsWithTheCarriedTinType) {
  const TinTypeCase& c = GetParam();
  if (!c.onFile.empty()) AddReturns(c.onFile);
  // Set before the window opens, so that opening already runs under this setting and the Insert
  // state checked below can be put down to the New command.
  fvMain->Settings().AutoInsert = false;
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  if (*c.savedFirst) {
    const QString type = QString::fromLatin1(c.savedFirst);
    // A return of type N/A is saved with an empty TIN; the other types get 555667777, which
    // differs from the 123456789 of the returns on file.
    NewAndSave(w,
               With(kVehicleDonor, {{"TINType", type}, {"TIN", type == "N/A" ? "" : "555667777"}}));
    // No message and a table back in Browse show that the save went through. Without these two
    // checks a refused save would surface only as a puzzling wrong type further down.
    ASSERT_TRUE(script.texts().isEmpty()) << script.texts().join("|").toStdString();
    ASSERT_EQ(w->txForm->state(), DatasetState::Browse);
  }
  w->muMainFileNewClick();
  ASSERT_EQ(w->txForm->state(), DatasetState::Insert);
  EXPECT_EQ(w->txForm->fieldByName("TINType").asString(), c.expected);
  w->txForm->cancel();
}

// The cases rank the sources. A type saved in the window wins over the file: N/A is expected
// although the one return on file is EIN. Without a save the file decides: EIN is expected from
// ABE, added after ZED, although ABE comes first by name. A type of two blanks counts as none and
// gives SSN, as an empty table does.
INSTANTIATE_TEST_SUITE_P(
    Cases, T98CTinTypeTest,
    ::testing::Values(
        TinTypeCase{"EmptyTable", {}, "", "SSN"}, TinTypeCase{"AfterSavingAnEin", {}, "EIN", "EIN"},
        TinTypeCase{
            "AfterSavingNotAvailable", {With(kVehicleDonor, {{"TINType", "EIN"}})}, "N/A", "N/A"},
        // The return with the highest counter hands its type on, whatever the order.
        TinTypeCase{"LastReturnOnFile",
                    {With(kVehicleDonor, {{"TINType", "SSN"}, {"Name1", "ZED"}}),
                     With(kVehicleDonor, {{"TINType", "EIN"}, {"Name1", "ABE"}})},
                    "",
                    "EIN"},
        TinTypeCase{"BlankOnFile", {With(kVehicleDonor, {{"TINType", "  "}})}, "", "SSN"}),
    [](const ::testing::TestParamInfo<TinTypeCase>& info) { return std::string(info.param.name); });

TEST_F(T98CHandlersTest, NewReturnLeavesTheVehicleTextsEmptyAndTheDatesUnset) {
  // The return on file has its vehicle and description texts filled, so a value wrongly carried
  // over into the new return would show up below.
  AddReturns({With(kVehicleDonor, {{"Box5c", "NEW ENGINE"}, {"Box6cDesc", "A MEAL"}})});
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.state(), DatasetState::Insert);
  for (const char* f : {"Box2a", "Box2b", "Box2c", "Box2d", "Box3", "Box5c", "Box6cDesc"})
    EXPECT_TRUE(t.fieldByName(f).asString().isEmpty()) << f;
  // Dates are asked through T98CDateGiven, the form's own test for a date being present, and not
  // by comparing their text.
  for (const char* f : {"Box1", "Box4b", "B1Date", "B2Date"})
    EXPECT_FALSE(T98CDateGiven(t, f)) << f;
  EXPECT_EQ(t.fieldByName("Box4c").asCurrency().toFixed(2), "0.00");
  EXPECT_EQ(t.fieldByName("Box6b").asCurrency().toFixed(2), "0.00");
  t.cancel();
}

// --- caption lines, clicks and panel colours -------------------------------------------------

struct CaptionCase {
  // One panel with its check box: the panel paints the first caption line itself, and the further
  // lines are labels that must be its children, since the test looks them up with findChild on the
  // panel.
  const char* panel;
  const char* check;
  const char* panelCaption;
  std::vector<std::pair<const char*, const char*>> labels;  // name, text
};

// Typed from the form's captions.
const CaptionCase kCaptions[] = {
    {"pnBox4a",
     "chBox4a",
     "4a Donee certifies that vehicle was sold in",
     {{"Label1", "arm's length transaction to unrelated party"}}},
    {"pnBox5a",
     "chBox5a",
     "5a     Donee certifies that vehicle will not be transferred for",
     {{"Label4", "money, other property, or services before completion"},
      {"Label5", "of material improvements or significant intervening use"}}},
    {"pnBox5b",
     "chBox5b",
     "5b     Donee certifies that vehicle is to be transferred to a",
     {{"Label7", "needy individual for significantly below fair market"},
      {"Label8", "value in furtherance of donee's charitable purpose"}}},
    {"pnBox6a",
     "chBox6a",
     "6a Check this box if you provided goods",
     {{"Label3", "or services in exchange for the vehicle"}}},
    {"pnBox6c",
     "chBox6c",
     "6c Check this box if the donee certifies",
     {{"Label9", "that the goods and services consisted"},
      {"Label2", "solely of intangible religious benefits "}}},
    {"pnBox7",
     "chBox7",
     "7 Donor may not claim a ",
     {{"Label6", "deduction of more than"}, {"Label10", "$500 for this vehicle"}}},
};

// Repeats the same click for each label of each panel, so the state has to be put back before
// every round: the focus away from the check box, the panel white and the table in Browse.
TEST_F(T98CHandlersTest, CaptionClicksFocusTheBoxWithoutTickingIt) {
  AddReturns({kVehicleDonor});
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const CaptionCase& c : kCaptions) {
    SCOPED_TRACE(c.panel);
    TTaxPanel* panel = w->Box(c.panel);
    auto* check = qobject_cast<QCheckBox*>(w->Control(c.check));
    ASSERT_TRUE(panel && check);
    EXPECT_EQ(panel->Caption(), c.panelCaption);
    for (const auto& [name, text] : c.labels) {
      SCOPED_TRACE(name);
      auto* label = panel->findChild<QLabel*>(name);
      ASSERT_TRUE(label);
      EXPECT_EQ(label->text(), text);
      // Moves the focus elsewhere first; otherwise the check box would still hold it from the
      // previous label and the focus check after the click would prove nothing.
      w->Control("edBox3")->setFocus();
      // Sent by hand because Qt delivers focus events only in an active window, which a test run
      // may not have. It turns the panel, left in the button colour by the previous label's click,
      // back to white.
      Send(check, QEvent::FocusOut);
      ASSERT_EQ(ColorOf(w, c.panel), QColor(Qt::white));
      Send(label, QEvent::MouseButtonPress);
      Send(label, QEvent::MouseButtonRelease);
      EXPECT_EQ(w->focusWidget(), check);
      EXPECT_EQ(ColorOf(w, c.panel), clBtnFace());
      // Focusing must not change the data: the box stays clear and the table stays in Browse, so
      // no edit is begun by clicking on a caption.
      EXPECT_FALSE(check->isChecked());
      EXPECT_EQ(w->txForm->state(), DatasetState::Browse);
    }
  }
}

// The expected colours of one panel after its check box gains the focus and after it loses it.
struct ColourCase {
  const char* name;
  const char* panel;
  const char* check;
  // The value stored in Box7 of the return, whichever panel is being tested. The Box4a case sets
  // it to true to show that the yellow belongs to the panel of box 7 and does not spread to
  // others.
  bool box7;
  QColor focused, left;
};

class T98CPanelColourTest : public T98CHandlersTest,
                            public ::testing::WithParamInterface<ColourCase> {};

TEST_P(T98CPanelColourTest, FocusColours) {
  const ColourCase& c = GetParam();
  // The value is stored before the window opens, so the colours follow from the return's data and
  // not from a click on the box.
  AddReturns({With(kVehicleDonor, {{"Box7", c.box7}})});
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  QWidget* check = w->Control(c.check);
  ASSERT_TRUE(check);
  Send(check, QEvent::FocusIn);
  EXPECT_EQ(ColorOf(w, c.panel), c.focused);
  Send(check, QEvent::FocusOut);
  EXPECT_EQ(ColorOf(w, c.panel), c.left);
}

// Only a ticked box 7 overrides the usual pair of colours: yellow with the focus and yellow
// without. With box 7 clear its panel goes to the button colour and back to white like the others.
INSTANTIATE_TEST_SUITE_P(
    Cases, T98CPanelColourTest,
    ::testing::Values(
        ColourCase{"Box7Ticked", "pnBox7", "chBox7", true, QColor(Qt::yellow), QColor(Qt::yellow)},
        ColourCase{"Box7Clear", "pnBox7", "chBox7", false, clBtnFace(), QColor(Qt::white)},
        ColourCase{"Box4a", "pnBox4a", "chBox4a", true, clBtnFace(), QColor(Qt::white)},
        ColourCase{"Box6c", "pnBox6c", "chBox6c", false, clBtnFace(), QColor(Qt::white)},
        ColourCase{"Foreign", "pnForeign", "chForeign", false, clBtnFace(), QColor(Qt::white)}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST_F(T98CHandlersTest, ACaptionClickKeepsATickedBox7Yellow) {
  AddReturns({With(kVehicleDonor, {{"Box7", true}})});
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  auto* label = w->Box("pnBox7")->findChild<QLabel*>("Label10");
  ASSERT_TRUE(label);
  // The release alone is enough to move the focus; no press is sent. A clear box 7 would now show
  // the button colour, so yellow proves that the tick is looked at on this path too.
  Send(label, QEvent::MouseButtonRelease);
  EXPECT_EQ(w->focusWidget(), w->Control("chBox7"));
  EXPECT_EQ(ColorOf(w, "pnBox7"), QColor(Qt::yellow));
}

// --- hovers ------------------------------------------------------------------------------------

struct DescHintCase {
  const char* name;
  // Stored in Box6cDesc; the hint below is the tool tip expected for it, with an empty text
  // meaning none.
  QString description;
  QString hint;
};

// The limit is 52 characters after trimming. The third case is 2 + 52 + 3 = 57 characters long and
// still gets no hint, because only the 52 between the blanks count, while 53 letters bring up the
// whole text.
TEST_F(T98CHandlersTest, TheBox6cDescriptionHintShowsOnlyALongDescription) {
  const QString fits(52, 'A');
  const QString longer = QString(52, 'B') + "C";
  const DescHintCase cases[] = {{"Empty", "", ""},
                                {"FiftyTwo", fits, ""},
                                {"FiftyTwoAndBlanks", "  " + fits + "   ", ""},
                                {"FiftyThree", longer, longer}};
  std::vector<Values> rows;
  for (const DescHintCase& c : cases)
    rows.push_back(With(kVehicleDonor, {{"Box6cDesc", c.description}}));
  AddReturns(rows);
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  // The loop pairs record positions with entries of cases, so the window has to show the returns
  // in the order they were added.
  w->SetOrderBy("IX_DEFAULT");
  QWidget* edit = w->Control("edBox6cDesc");
  ASSERT_TRUE(edit);
  EXPECT_TRUE(edit->hasMouseTracking());
  // From the long one back to the short ones: the hint goes again.
  for (int pass = 0; pass < 2; ++pass) {
    // Pass 0 starts at the last return and walks back, pass 1 starts at the first and walks
    // forward. Both directions are needed to see the hint appear after a short text and vanish
    // after the long one.
    pass == 0 ? w->txForm->last() : w->txForm->first();
    for (int i = 0; i < int(std::size(cases)); ++i) {
      // With four cases, pass 0 picks the entries 3, 2, 1, 0 and pass 1 picks 0, 1, 2, 3, in step
      // with prior() and next() at the end of the loop.
      const DescHintCase& c = cases[pass == 0 ? std::size(cases) - 1 - i : i];
      SCOPED_TRACE(c.name);
      Send(edit, QEvent::MouseMove);
      EXPECT_EQ(edit->toolTip(), c.hint);
      // Through the program's two-part hints: the description is the short part.
      EXPECT_EQ(fvui::hintOf(edit), c.hint.isEmpty() ? QString() : c.hint + "|");
      pass == 0 ? w->txForm->prior() : w->txForm->next();
    }
  }
}

TEST_F(T98CHandlersTest, TheMouseOverTheTinTypeFocusesItsCombo) {
  AddReturns({kVehicleDonor});
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  w->Control("edBox3")->setFocus();
  ASSERT_NE(w->focusWidget(), w->Control("coTINType"));
  // The move goes to the panel around the combo and not to the combo itself, so the focus change
  // is the work of the panel's hover handler.
  Send(w->Box("pnTINType"), QEvent::MouseMove);
  EXPECT_EQ(w->focusWidget(), w->Control("coTINType"));
  // A click on the box does not move the focus elsewhere.
  w->Control("edBox3")->setFocus();
  Send(w->Box("pnTINType"), QEvent::MouseButtonRelease);
  EXPECT_EQ(w->focusWidget(), w->Control("edBox3"));
}

TEST_F(T98CHandlersTest, ADoubleClickOnTheStateDropsItsListDown) {
  AddReturns({kVehicleDonor});
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  auto* combo = qobject_cast<QComboBox*>(w->Control("coState"));
  ASSERT_TRUE(combo);
  ASSERT_FALSE(combo->view()->isVisible());
  // In an editable combo the inner line edit lies under the mouse and receives the double click;
  // otherwise the combo itself does.
  QWidget* target = combo->lineEdit() ? static_cast<QWidget*>(combo->lineEdit()) : combo;
  Send(target, QEvent::MouseButtonDblClick);
  EXPECT_TRUE(combo->view()->isVisible());
  // Closes the list again so that no open popup is left holding the mouse when the window is torn
  // down.
  combo->hidePopup();
  EXPECT_EQ(w->txForm->state(), DatasetState::Browse);
}

TEST_F(T98CHandlersTest, AStateNotInTheListIsRefusedUnlessImporting) {
  AddReturns({kVehicleDonor});
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  auto* combo = qobject_cast<QComboBox*>(w->Control("coState"));
  ASSERT_TRUE(combo && combo->lineEdit());
  struct Case {
    const char* typed;
    bool importing;
    const char* shown;
  };
  // ZZ is wiped when typed by hand and kept when importing; IL, which is in the list, stays in
  // either case's way of checking and shows that the handler does not clear every entry.
  const Case cases[] = {{"ZZ", false, ""}, {"IL", false, "IL"}, {"ZZ", true, "ZZ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    w->Importing = c.importing;
    combo->lineEdit()->setText(c.typed);
    // setText does not emit editingFinished, so the signal is raised by hand to run the check that
    // normally follows Enter or leaving the field.
    emit combo->lineEdit()->editingFinished();
    EXPECT_EQ(combo->currentText(), c.shown);
    w->Importing = false;
  }
  // The typed states may have put the table into an edit, which is dropped here so that the window
  // does not close with a change pending.
  if (w->txForm->state() != DatasetState::Browse) w->txForm->cancel();
}

// --- buttons of the header ----------------------------------------------------------------------

TEST_F(T98CHandlersTest, W9ButtonNamesTheDateOfTheW9) {
  struct Case {
    QVariant w9Date;
    const char* text;
  };
  // The null QVariant stores no date at all and must lead to the second wording, not to an empty
  // or zero date in the first.
  const Case cases[] = {{QDate(2015, 4, 7), "Form W-9 was printed on 04/07/2015"},
                        {QVariant(), "Date W-9 was printed is unknown"}};
  std::vector<Values> rows;
  for (const Case& c : cases) rows.push_back(With(kVehicleDonor, {{"W9Date", c.w9Date}}));
  AddReturns(rows);
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->sbW9);
  w->SetOrderBy("IX_DEFAULT");
  w->txForm->first();
  for (const Case& c : cases) {
    w->sbW9->click();
    EXPECT_EQ(fvMain->CurrentNotice().Title, "W-9 Status");
    // The answer is a notice kept by the main window, not a dialog, so it is read from there and
    // nothing has to be scripted before the click.
    EXPECT_EQ(fvMain->CurrentNotice().Text, c.text);
    EXPECT_EQ(w->txForm->state(), DatasetState::Browse);
    w->txForm->next();
  }
}

TEST_F(T98CHandlersTest, LockNeedsBrowseMode) {
  AddReturns({kVehicleDonor});
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  ASSERT_EQ(w->txForm->state(), DatasetState::Insert);
  // The handler is called directly, so an exception reaches this catch without passing through
  // Qt's signal delivery. The test accepts the refusal with or without a SilentAbort; what counts
  // is the message and the unchanged state.
  try {
    w->sbLockClick();
  } catch (const fvui::SilentAbort&) {
  }
  // Has to stop the test when no message came, since last() on an empty list is not allowed.
  ASSERT_FALSE(script.texts().isEmpty());
  EXPECT_EQ(script.texts().last().toStdString(),
            "You must be in \"Browse\" mode to set/reset lock status.");
  EXPECT_EQ(w->txForm->state(), DatasetState::Insert);
  EXPECT_FALSE(w->txForm->readOnly());
  w->txForm->cancel();
}

TEST_F(T98CHandlersTest, NotesAreEditedThroughTheNotesButton) {
  AddReturns({kVehicleDonor});
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->sbNotesHint(), "Notes...|");
  // Prepared before the click, because the click opens the dialog and comes back only when it has
  // been answered. The function plays the user's part while the dialog is open.
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Notes for DAN DONOR");
    w->txForm->edit();
    w->txForm->fieldByName("Notes").setAsString("Title signed over");
  });
  w->sbNotes->click();
  script.verify();
  // The scripted part leaves the table in Edit, so Browse here means that the button's handler
  // finished the edit after the dialog was accepted.
  EXPECT_EQ(w->txForm->state(), DatasetState::Browse);
  EXPECT_EQ(w->sbNotesHint(), "See Notes...|");
}

TEST_F(T98CHandlersTest, TheStatusPaneStartsANewReturnOnAnEmptyFileAndAnEditOtherwise) {
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  Send(w->RzDBStateStatus1, QEvent::MouseButtonRelease);
  EXPECT_EQ(w->txForm->state(), DatasetState::Insert);
  EXPECT_EQ(w->txForm->fieldByName("TINType").asString(), "SSN");
  w->txForm->cancel();
  // The window is closed before returns are added, and w is then set anew, as the old pointer must
  // not be used past this call.
  CloseWindow();
  AddReturns({kVehicleDonor});
  w = OpenWindow();
  ASSERT_TRUE(w);
  Send(w->RzDBStateStatus1, QEvent::MouseButtonRelease);
  EXPECT_EQ(w->txForm->state(), DatasetState::Edit);
  w->txForm->cancel();
}

// --- Locate and calculated fields ----------------------------------------------------------------

TEST_F(T98CHandlersTest, LocateByVehicleIdEditsTheChosenReturnFromBox1) {
  AddReturns({With(kVehicleDonor, {{"Box3", "AAA111"}}),
              With(kVehicleDonor, {{"TIN", "222334444"}, {"Box3", "MMM222"}}),
              With(kVehicleDonor, {{"TIN", "333445555"}, {"Box3", "ZZZ333"}})});
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  // Starts on AAA111, so that ending on MMM222 shows that Locate moved the table.
  w->txForm->first();
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) {
        auto& dialog = static_cast<fvui::DbLookupDialog&>(d);
        QComboBox* by = dialog.searchByBox();
        // Finds the entry by its index name instead of a fixed position, so that reordering the
        // search list does not break the test.
        for (int i = 0; i < by->count(); ++i)
          if (fvform::LocateSearchIndexes(T98CDescription()).value(i).second == "IX_VIN") {
            by->setCurrentIndex(i);
            // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by
            // the user, so the signal is raised by hand.
            emit by->activated(i);
          }
        // Two lower-case letters are expected to lead to MMM222, so the search must ignore case
        // and accept the beginning of an ID.
        dialog.searchBox()->setText("mm");
        dialog.searchBox()->search();
        dialog.userButton(0)->click();
      },
      "LocateDialog");
  w->muMainFileLocateClick();
  script.verify();
  EXPECT_EQ(w->txForm->fieldByName("Box3").asString(), "MMM222");
  EXPECT_EQ(w->txForm->state(), DatasetState::Edit);
  EXPECT_EQ(w->focusWidget(), w->Control("edBox1"));
  EXPECT_EQ(w->LocateIndexName, "IX_VIN");
  EXPECT_FALSE(w->Locating);
  w->txForm->cancel();
}

TEST_F(T98CHandlersTest, CalculatedFieldsOfAReturn) {
  AddReturns({kVehicleDonor, With(kVehicleDonor, {{"TIN", "987654321"},
                                                  {"TINType", "EIN"},
                                                  {"Box2b", ""},
                                                  {"Box2c", "CESSNA"},
                                                  {"Box2d", ""},
                                                  {"Zip", "62701"},
                                                  {"ZipExt", "1234"}})});
  TfvT98C* w = OpenWindow();
  ASSERT_TRUE(w);
  w->SetOrderBy("IX_DEFAULT");
  w->txForm->first();
  EXPECT_EQ(w->txForm->fieldByName("TaxpayerID").asString(), "123-45-6789");
  // The order is make, model, year, unlike the boxes, where the year (2b) comes first. The second
  // return, with year and model empty, must give CESSNA alone, without stray blanks.
  EXPECT_EQ(w->txForm->fieldByName("Box2").asString(), "HONDA ACCORD 2009");
  EXPECT_EQ(w->txForm->fieldByName("ZipCode").asString(), "62701");
  w->txForm->next();
  // The TIN type decides the grouping: an EIN is split 2-7, the SSN above 3-2-4. The ZIP extension
  // two lines on is joined without a dash, 62701 and 1234 becoming 627011234.
  EXPECT_EQ(w->txForm->fieldByName("TaxpayerID").asString(), "98-7654321");
  EXPECT_EQ(w->txForm->fieldByName("Box2").asString(), "CESSNA");
  EXPECT_EQ(w->txForm->fieldByName("ZipCode").asString(), "627011234");
  // Without dashes when the setting says so.
  fvMain->Settings().SuppressDashes = true;
  // Makes the table work out its calculated fields again, now under the changed setting.
  w->txForm->refresh();
  w->txForm->first();
  EXPECT_EQ(w->txForm->fieldByName("TaxpayerID").asString(), "123456789");
}

}  // namespace
}  // namespace t98chandlerstest
