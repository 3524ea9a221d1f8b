// Tests of the 1098-T window: opened from the Forms menu on its own table, a new return's
// defaults and the three carried marks, the save cases with their exact messages (box 1 and
// box 2 never both), the yellow payment boxes of a refusal and the form's verify lines.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1098t/fmT98T.h"
#include "tests/forms/common/form_window_fixture.h"

namespace t98twindowtest {
namespace {

using formtest::Values;
using formtest::SetClient;
using formtest::With;

// A complete domestic student.
const Values kGood = {{"TINType", "SSN"},     {"TIN", "123456789"},    {"Name1", "JANE STUDENT"},
                      {"Street", "1 ELM ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},       {"Summary", true},       {"Account", "S-1"}};

using T98TWindowTest = formtest::FormWindowTest<TfvT98T, &fvT98T, fi1098T>;

// Boxes are found by panel name. Panels pnBox8 and pnBox9 carry the box numbers, while the fields
// behind them are named Halftime and Graduate.
TEST_F(T98TWindowTest, FormsMenuOpensTheWindowOnItsTable) {
  TfvT98T* w = OpenFromFormsMenu();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->txForm->tableName(), "T008ABC");
  EXPECT_EQ(w->FormName, "1098-T");
  EXPECT_EQ(w->TypeOfReturn, "8");
  EXPECT_EQ(w->RecipientNoun, "student");
  EXPECT_EQ(w->windowTitle(), "1098-T - ABC");
  EXPECT_EQ(w->Box("pnTIN")->Caption(), "STUDENT'S ID Number");
  EXPECT_EQ(w->Box("pnAccount")->Caption(), "Service Provider / Acct. No. (see instr.)");
  EXPECT_EQ(w->Box("pnBox8")->Caption(), "8 Half-time student");
  EXPECT_EQ(w->Box("pnBox9")->Caption(), "9 Graduate student");
  EXPECT_EQ(w->Box("pnBox10")->Caption(), "10 Reimbursements/Refunds");
  QStringList order;
  for (QAction* a : w->muMainOrderBy->actions()) order << a->text();
  EXPECT_TRUE(order.contains("Student Name"));
  EXPECT_TRUE(w->MenuItem("Student Instructions..."));
}

TEST_F(T98TWindowTest, ANewReturnStartsEmptyWithSsn) {
  TfvT98T* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  for (const char* f : {"Box1", "Box2", "Box4", "Box5", "Box6", "Box10"}) {
    // Null is checked apart from the value, so that an amount that was never set cannot pass for a
    // zero.
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
  }
  for (const char* f : {"Box3", "Box7", "Halftime", "Graduate", "Void", "CorrectedG", "Printed"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"Summary", "Mag"}) EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  // Leaves the Insert state without saving the return.
  t.cancel();
}

// Box 3 and the two marks come from the return loaded last (the highest ID at opening, the
// return saved since); box 7 and the amounts never do, whatever RepeatCSZ says.
TEST_F(T98TWindowTest, BoxThreeAndTheStudentMarksAreCarried) {
  // The whole scenario runs once with each setting and expects the same results, which shows that
  // the setting has no influence on these fields.
  for (bool repeat : {true, false}) {
    SCOPED_TRACE(repeat ? "RepeatCSZ on" : "RepeatCSZ off");
    // Each pass starts from scratch. The table is emptied and refilled while the window is closed,
    // because the marks to carry are taken from the table when the window opens.
    CloseWindow();
    ASSERT_TRUE(FVDM->EnsureFormTable("T008", ::ActiveClientId));
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {T008ABC}");
    // The two returns differ on purpose: the first has box 3 and Graduate, the second only
    // Halftime of the three. The second is added last, so a new return must start with Halftime
    // alone; a Graduate mark would mean that the wrong return was used. Box 7 is set in both and
    // must still not carry.
    AddReturns(
        {With(kGood, {{"Box3", true}, {"Graduate", true}, {"Box7", true}}),
         With(kGood,
              {{"TIN", "222334444"}, {"Halftime", true}, {"Box7", true}, {"Box5", "10.00"}})});
    fvMain->Settings().RepeatCSZ = repeat;
    fvMain->Settings().AutoInsert = false;
    TfvT98T* w = OpenWindow();
    ASSERT_TRUE(w);
    w->muMainFileNewClick();
    fvdb::Table& t = *w->txForm;
    EXPECT_TRUE(t.fieldByName("Halftime").asBoolean());
    EXPECT_FALSE(t.fieldByName("Graduate").asBoolean());
    EXPECT_FALSE(t.fieldByName("Box3").asBoolean());
    EXPECT_FALSE(t.fieldByName("Box7").asBoolean());
    EXPECT_EQ(t.fieldByName("Box5").asCurrency().stored(), 0);
    // Save one with box 3 and both marks: the next new return starts with the three.
    formtest::SetFields(t, With(kGood, {{"TIN", "333445555"},
                                        {"Box3", true},
                                        {"Halftime", true},
                                        {"Graduate", true},
                                        {"Box7", true},
                                        {"Box1", "100.00"}}));
    w->muMainFileSaveChangesClick();
    // Browse shows that the save went through, as a refused one stays in Insert. The prompts shown
    // are printed to give the reason for a failure.
    ASSERT_EQ(t.state(), fvdb::DatasetState::Browse) << script.texts().join("|").toStdString();
    w->muMainFileNewClick();
    for (const char* f : {"Box3", "Halftime", "Graduate"})
      EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
    EXPECT_FALSE(t.fieldByName("Box7").asBoolean());
    EXPECT_EQ(t.fieldByName("Box1").asCurrency().stored(), 0);
    t.cancel();
  }
}

// Expected by the save cases in which the two-box check refuses. The line breaks are CRLF pairs
// and belong to the text.
const QString kBoth =
    "Enter either payments received OR amounts billed.\r\n\r\nDo NOT report both!";

// Joins the window fixture with a SaveCase parameter, so that each row of the table below runs as
// a test of its own with a new fixture.
class T98TSaveTest : public T98TWindowTest,
                     public ::testing::WithParamInterface<formtest::SaveCase> {};

TEST_P(T98TSaveTest, SaveCases) { RunSaveCase(GetParam(), kGood); }

using formtest::SaveCase;
using Ins = fvdb::DatasetState;
// Used in the rows that expect no question; the two duplicate rows give Yes or No instead.
constexpr auto kNone = fvui::DialogResult::None;
// Works on its own copy of the case and returns it, so a row can name the control expected to have
// the focus without a further constructor argument. Rows not wrapped in it leave the focus member
// as the constructor set it.
SaveCase Focused(SaveCase c, const char* focus) {
  c.focus = focus;
  return c;
}
// Differs from kGood in its TIN, which is also not the 111223333 of the duplicate rows, so these
// cases meet no duplicate question. It must stay below kGood and above the table: objects like
// these are initialized in the order they stand in the file.
const Values kNew = With(kGood, {{"TIN", "987654321"}});

// A row without a message expects 2 and Browse at its end, a refused one 1 and Insert, so the
// refused return stays open for correction. The rows also fix the order of the checks: a missing
// name and a duplicate TIN are both reported ahead of the two boxes. A box counts as filled when
// it is not zero, so -50.00 in box 1 with 20.00 in box 2 is refused like two positive amounts.
INSTANTIATE_TEST_SUITE_P(
    Cases, T98TSaveTest,
    ::testing::Values(
        SaveCase("BoxOneOnly", With(kNew, {{"Box1", "1000.00"}}), false, false, kNone, "", 2,
                 Ins::Browse),
        SaveCase("BoxTwoOnly", With(kNew, {{"Box2", "1000.00"}}), false, false, kNone, "", 2,
                 Ins::Browse),
        SaveCase("NeitherBox", kNew, false, false, kNone, "", 2, Ins::Browse),
        Focused(SaveCase("BothBoxes", With(kNew, {{"Box1", "1000.00"}, {"Box2", "1000.00"}}), false,
                         false, kNone, kBoth, 1, Ins::Insert),
                "edBox1"),
        SaveCase("NegativeBoxOneCounts", With(kNew, {{"Box1", "-50.00"}, {"Box2", "20.00"}}), false,
                 false, kNone, kBoth, 1, Ins::Insert),
        SaveCase("BothForACorrectionsClient",
                 With(kNew, {{"Box1", "1.00"}, {"Box2", "2.00"}, {"CorrectedG", true}}), true,
                 false, kNone, kBoth, 1, Ins::Insert),
        // A duplicate TIN is asked about before the two boxes are looked at.
        SaveCase("DuplicateTinAskedBeforeBothBoxes",
                 With(kGood, {{"TIN", "111223333"}, {"Box1", "1.00"}, {"Box2", "2.00"}}), false, true,
                 fvui::DialogResult::Yes, kBoth, 1, Ins::Insert),
        SaveCase("DuplicateTinRefusedBeforeBothBoxes",
                 With(kGood, {{"TIN", "111223333"}, {"Box1", "1.00"}, {"Box2", "2.00"}}), false, true,
                 fvui::DialogResult::No,
                 "Correct the taxpayer id or cancel your changes by depressing the ESC key.", 1,
                 Ins::Insert),
        SaveCase("NameRequiredFirst",
                 With(kNew, {{"Name1", ""}, {"Box1", "1.00"}, {"Box2", "2.00"}}), false, false,
                 kNone, "Field \"Name Line 1\" requires input.", 1, Ins::Insert),
        SaveCase("StreetRequired", With(kNew, {{"Street", ""}}), false, false, kNone,
                 "Field \"Street Address\" requires input.", 1, Ins::Insert),
        SaveCase("StateRequired", With(kNew, {{"State", ""}}), false, false, kNone,
                 "Field \"State\" requires input.", 1, Ins::Insert),
        SaveCase("ForeignNeedsNoState", With(kNew, {{"State", ""}, {"Foreign", true}}), false,
                 false, kNone, "", 2, Ins::Browse)),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// The lines counted are those of the payer's name and address: name, street, and city with state
// and zip make three; Name2 adds a fourth and Street2 a fifth. Only the fifth brings the font down
// from 10 to 8 points.
TEST_F(T98TWindowTest, ThePayerBlockIsTenPointsWithThreeOrFourLinesAndEightWithFive) {
  // Name2 and Street2 are given as empty strings rather than left out, so that each case states
  // all the values that decide the number of lines.
  const Values three = {{"Name1", "STATE COLLEGE"}, {"Street1", "1 CAMPUS RD"},
                        {"City", "SPRINGFIELD"},    {"State", "IL"},
                        {"Zip", "62701"},           {"Name2", ""},
                        {"Street2", ""}};
  const struct {
    const char* what;
    Values client;
    int points;
  } cases[] = {
      {"three lines", three, 10},
      {"four lines", With(three, {{"Name2", "BURSAR"}}), 10},
      {"five lines", With(three, {{"Name2", "BURSAR"}, {"Street2", "SUITE 9"}}), 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The client is set before the window opens and the window is closed at the end of the pass,
    // so each case is shown by a window opened on its own client.
    SetClient(c.client);
    TfvT98T* w = OpenWindow();
    ASSERT_TRUE(w);
    w->RefreshPayerHeader();
    EXPECT_EQ(w->memoClientInformation->font().pointSize(), c.points);
    // The telephone label must change size together with the address block.
    EXPECT_EQ(w->lbTelephone->font().pointSize(), c.points);
    CloseWindow();
  }
}

// The colors are a leftover of the refused save and must go when another return is shown. The good
// return added first gives the table a record to move to.
TEST_F(T98TWindowTest, ARefusalPaintsBothPaymentBoxesUntilTheNextReturn) {
  AddReturns({kGood});
  fvMain->Settings().AutoInsert = false;
  TfvT98T* w = OpenWindow();
  ASSERT_TRUE(w);
  TTaxPanel* box1 = w->Box("pnBox1");
  TTaxPanel* box2 = w->Box("pnBox2");
  ASSERT_TRUE(box1 && box2);
  NewAndSave(w, With(kGood, {{"TIN", "987654321"}, {"Box1", "1.00"}, {"Box2", "2.00"}}));
  // Makes sure that the save was refused; the yellow checked next would otherwise have no cause.
  ASSERT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(box1->Color(), QColor(Qt::yellow));
  EXPECT_EQ(box2->Color(), QColor(Qt::yellow));
  // The refused return is dropped first, then first() moves to the stored one, after which both
  // boxes must be white again.
  w->txForm->cancel();
  w->txForm->first();
  EXPECT_EQ(box1->Color(), QColor(Qt::white));
  EXPECT_EQ(box2->Color(), QColor(Qt::white));
}

TEST_F(T98TWindowTest, VerifyListsTheFormsOwnLinesInOrder) {
  // The IDs in the expected lines follow the order of adding. Return 1 has a mark, an account and
  // no amounts, so it must draw no line. Return 2 has both payment boxes and a negative box 4, but
  // its Graduate mark spares it the indicator line. Return 3 lacks an account and both marks and
  // has a negative box 6.
  AddReturns({With(kGood, {{"Halftime", true}}),
              With(kGood, {{"TIN", "222334444"},
                           {"Graduate", true},
                           {"Box1", "100.00"},
                           {"Box2", "50.00"},
                           {"Box4", "-10.00"}}),
              With(kGood, {{"TIN", "333445555"}, {"Account", ""}, {"Box6", "-1.00"}})});
  TfvT98T* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  // The command may end by throwing SilentAbort, which is no failure here; the lines are read from
  // the window afterwards either way.
  try {
    w->muMainToolsVerifyClick();
  } catch (const fvui::SilentAbort&) {
  }
  const QStringList lines = w->VerifyLines();
  const QStringList expected = {
      "ID # 2: Report either Box 1 or Box 2, not both",
      "ID # 2: IRS assumes adjustments to be negative",
      "ID # 2: Field \"Box4\" must not be negative",
      "ID # 3: IRS may require an account number (see the 'Tools' menu)",
      "ID # 3: IRS assumes adjustments to be negative",
      "ID # 3: A Half-time/Graduate student indicator has not been specified",
      "ID # 3: Field \"Box6\" must not be negative"};
  // Presence is checked before order, because indexOf gives -1 for a missing line, and that would
  // compare as coming first.
  for (const QString& e : expected) EXPECT_TRUE(lines.contains(e)) << e.toStdString();
  // Guards against false alarms: the complete first return must not be mentioned at all.
  for (const QString& l : lines) EXPECT_FALSE(l.startsWith("ID # 1:")) << l.toStdString();
  // Within one return the lines come in the order of the checks.
  EXPECT_LT(lines.indexOf(expected[0]), lines.indexOf(expected[1]));
  EXPECT_LT(lines.indexOf(expected[1]), lines.indexOf(expected[2]));
  EXPECT_LT(lines.indexOf(expected[3]), lines.indexOf(expected[5]));
  EXPECT_LT(lines.indexOf(expected[5]), lines.indexOf(expected[6]));
}

// A click on a box's caption moves the focus to the box's control (amount or check box).
TEST_F(T98TWindowTest, ACaptionClickFocusesItsBox) {
  TfvT98T* w = OpenWindow();
  ASSERT_TRUE(w);
  // The window is shown and activated first, so that the clicks act on a visible window that can
  // take the focus.
  w->show();
  w->activateWindow();
  // Pairs each panel with the control that must get the focus. The names do not always match:
  // boxes 8 and 9 lead to chHalftime and chGraduate.
  const std::pair<const char*, const char*> boxes[] = {
      {"pnBox1", "edBox1"},     {"pnBox3", "chBox3"},  {"pnBox4", "edBox4"},
      {"pnBox6", "edBox6"},     {"pnBox7", "chBox7"},  {"pnBox8", "chHalftime"},
      {"pnBox9", "chGraduate"}, {"pnBox10", "edBox10"}};
  for (const auto& [box, control] : boxes) {
    QWidget* panel = w->Box(box);
    ASSERT_TRUE(panel) << box;
    // A point just inside the top left corner of the panel, given in the panel's own coordinates;
    // mapToGlobal supplies the screen position that the event also needs.
    const QPointF at(3, 3);
    QMouseEvent press(QEvent::MouseButtonPress, at, panel->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // On a release the left button is the one that changed, but it is no longer held down, hence
    // NoButton for the held buttons.
    QMouseEvent release(QEvent::MouseButtonRelease, at, panel->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers straight to the panel and returns once the event is handled, so the focus
    // can be checked right after the release.
    QCoreApplication::sendEvent(panel, &press);
    QCoreApplication::sendEvent(panel, &release);
    // Asks the window, not the application, for its focus widget, and stops on null because the
    // name is read from it next.
    ASSERT_TRUE(w->focusWidget()) << box;
    EXPECT_EQ(w->focusWidget()->objectName(), control) << box;
  }
}

TEST_F(T98TWindowTest, TheW9ButtonSpeaksOfFormW9S) {
  // The date has a month and a day that differ, so 02/09/2015 also proves that the month comes
  // first. The empty QVariant stands for a return without a date.
  const std::pair<QVariant, QString> cases[] = {
      {QDate(2015, 2, 9), "Form W-9S was printed on 02/09/2015"},
      {QVariant(), "Date W-9S was printed is unknown"}};
  for (const auto& [date, text] : cases) {
    SCOPED_TRACE(text.toStdString());
    CloseWindow();
    ASSERT_TRUE(FVDM->EnsureFormTable("T008", ::ActiveClientId));
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {T008ABC}");
    Values row = kGood;
    // An invalid QVariant adds no W9Date to the row, which leads to the "unknown" text.
    if (date.isValid()) row["W9Date"] = date;
    AddReturns({row});
    TfvT98T* w = OpenWindow();
    ASSERT_TRUE(w && w->sbW9);
    w->sbW9->click();
    // The same sentence must appear in two places: the main window's message panel and the current
    // notice.
    EXPECT_EQ(fvMain->pnMessages->text(), text);
    EXPECT_EQ(fvMain->CurrentNotice().Title, "W-9S Status");
    EXPECT_EQ(fvMain->CurrentNotice().Text, text);
  }
}

// The totals sum every amount box of the returns that are not void; the 1096 reports no total
// amount for this form, whatever the boxes hold.
TEST_F(T98TWindowTest, TotalsSumTheBoxesButThe1096AmountIsZero) {
  // The third return is void and holds 999.00 in box 1, so a box 1 sum of 1099.00 instead of
  // 100.00 would show that it was counted.
  AddReturns({With(kGood, {{"Box1", "100.00"}, {"Box4", "4.00"}, {"Box10", "1.50"}}),
              With(kGood, {{"TIN", "222334444"}, {"Box2", "250.25"}, {"Box5", "50.00"}}),
              With(kGood, {{"TIN", "333445555"}, {"Void", true}, {"Box1", "999.00"}})});
  TfvT98T* w = OpenWindow();
  ASSERT_TRUE(w);
  w->QuietTotals = true;
  try {
    w->muMainFileTotalsClick();
  } catch (const fvui::SilentAbort&) {
  }
  // No return sets box 6, yet its sum must read 0.00. For a column absent from TotalsByColumn,
  // value() would give a default-constructed entry.
  const std::pair<const char*, const char*> sums[] = {{"Box1", "100.00"}, {"Box2", "250.25"},
                                                      {"Box4", "4.00"},   {"Box5", "50.00"},
                                                      {"Box6", "0.00"},   {"Box10", "1.50"}};
  for (const auto& [column, sum] : sums)
    EXPECT_EQ(w->TotalsByColumn.value(column).toFixed(2), sum) << column;
  // Two of the three returns count; the void one is left out here as it is from the sums.
  EXPECT_EQ(w->SummaryFormCount, 2);
  EXPECT_EQ(w->SummaryTotalAmount.stored(), 0);
  EXPECT_EQ(w->SummaryTaxWithheld.stored(), 0);
}

// The student instructions print only on form images: the item shows with that printer kind.
TEST_F(T98TWindowTest, StudentInstructionsShowOnlyForFormImages) {
  TfvT98T* w = OpenWindow();
  ASSERT_TRUE(w);
  QAction* item = w->MenuItem("Student Instructions...");
  ASSERT_TRUE(item);
  // The loop begins with the kind that shows the item and goes on to two that hide it, so a change
  // from visible to hidden is covered as well.
  for (const auto& [kind, shown] :
       std::vector<std::pair<QString, bool>>{{"G", true}, {"L", false}, {"D", false}}) {
    fvMain->Settings().ConfigLGD = kind;
    // Stands in for the user opening the File menu, so that the item's visibility is checked after
    // the menu's own preparation for the new setting.
    emit w->muMainFile->aboutToShow();
    EXPECT_EQ(item->isVisible(), shown) << kind.toStdString();
  }
}

// One student in five without a TIN is already too many; a void return does not count.
TEST_F(T98TWindowTest, VerifyWarnsOfMissingTinsFromOneInFive) {
  struct Case {
    int withTin, withoutTin;
    bool tooMany;
    const char* percentage;
  };
  // The two cases lie on either side of the limit: 1 missing of 5 is 20.00 percent and draws the
  // warning, 1 of 6 is 16.67 and does not. The limit itself therefore counts as too many.
  for (const Case& c : {Case{4, 1, true, "20.00"}, Case{5, 1, false, "16.67"}}) {
    SCOPED_TRACE(c.percentage);
    CloseWindow();
    ASSERT_TRUE(FVDM->EnsureFormTable("T008", ::ActiveClientId));
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {T008ABC}");
    std::vector<Values> rows;
    // The index becomes the ninth digit, giving 123456780, 123456781 and so on: distinct TINs for
    // up to ten rows.
    for (int i = 0; i < c.withTin; ++i)
      rows.push_back(With(kGood, {{"TIN", QString("12345678%1").arg(i)}, {"Halftime", true}}));
    for (int i = 0; i < c.withoutTin; ++i)
      rows.push_back(With(kGood, {{"TIN", ""}, {"TINType", "N/A"}, {"Halftime", true}}));
    // This void return has no TIN either. If it counted, the first case would have 2 missing of 6,
    // or 33.33 percent, and the second 2 of 7, or 28.57.
    rows.push_back(With(kGood, {{"TIN", ""}, {"Void", true}}));
    AddReturns(rows);
    TfvT98T* w = OpenWindow();
    ASSERT_TRUE(w);
    script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
    try {
      w->muMainToolsVerifyClick();
    } catch (const fvui::SilentAbort&) {
    }
    const QStringList lines = w->VerifyLines();
    EXPECT_EQ(lines.contains("Too many TINS are missing!"), c.tooMany);
    // The percentage is expected in both cases; only the warning depends on the limit. In the
    // pattern %1 is replaced, and the last percent sign stays as text.
    EXPECT_TRUE(lines.contains(QString("Percentage of TINS missing = %1%").arg(c.percentage)))
        << lines.join("|").toStdString();
  }
}

}  // namespace
}  // namespace t98twindowtest
