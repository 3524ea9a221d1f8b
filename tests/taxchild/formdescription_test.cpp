// The fields of a form description that the one form window honours, each tried alone on the
// test window TfvDESC: the save checks (order, place, focus, corrections clients, foreign
// addresses), a label of a client column, the payer header's font, telephone and refresh rules,
// a box highlighted while its control has the focus, and a form's own File-menu commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "controls/DrawHelpers.h"
#include "controls/TaxPanel.h"
#include "tests/forms/common/form_window_fixture.h"
#include "tests/taxchild/TestFormWindow.h"

namespace formdescriptiontest {
namespace {

using formtest::SetClient;
using formtest::SetFields;
using formtest::Values;
using formtest::With;
using fvform::TCorrectionsRule;
using fvform::TFormDescription;
using fvform::TSaveCheck;
using fvform::TSaveCheckContext;
using fvform::TSaveCheckPlace;

// These values pass every check for a client without corrections: the address is domestic and
// royalties of 50 stay below rents of 100. Account is left out on purpose, so the same values fail
// the check made only for corrections clients.
const Values kGood = {{"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
                      {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},        {"Rents", "100"},        {"Royalties", "50"}};

class DescriptionTest : public formtest::FormWindowTest<TfvDESC, &fvDESC, fi1099MISC> {
 protected:
  void SetUp() override {
    // The description is static and outlives a window, so it is reset before the base class sets
    // up and again after it tears down; one test's changes then never reach the next.
    TfvDESC::Reset();
    formtest::FormWindowTest<TfvDESC, &fvDESC, fi1099MISC>::SetUp();
    // The save cases expect the table in Browse state after a save and no message except those of
    // the checks, so both settings are turned off.
    fvMain->Settings().AutoInsert = false;
    fvMain->Settings().DupTINAlert = false;
  }
  void TearDown() override {
    formtest::FormWindowTest<TfvDESC, &fvDESC, fi1099MISC>::TearDown();
    TfvDESC::Reset();
  }
  // Changes made through this reference count for the window opened next, so tests make them
  // before OpenWindow.
  static TFormDescription& Next() { return TfvDESC::NextDescription(); }

  // Opens the window shown and active, so that the focus can be followed.
  TfvDESC* OpenShown() {
    TfvDESC* w = OpenWindow();
    if (!w) return nullptr;
    // Qt gives the keyboard focus only within an active window, so the main window is shown and
    // activated first, and the pending events are processed before a test asks for the focus.
    fvMain->show();
    fvMain->activateWindow();
    w->show();
    QCoreApplication::processEvents();
    return w;
  }
  static QWidget* Focused() { return QApplication::focusWidget(); }
};

// --- save checks -------------------------------------------------------------------------------

TSaveCheck Check(const char* control, const QString& message, TCorrectionsRule rule,
                 std::function<bool(const TSaveCheckContext&)> fails,
                 TSaveCheckPlace place = TSaveCheckPlace::AfterTinChecks) {
  TSaveCheck c;
  c.Control = QString::fromLatin1(control);
  c.Message = message;
  c.Corrections = rule;
  c.Fails = std::move(fails);
  c.Place = place;
  return c;
}

bool Blank(const TSaveCheckContext& x, const char* field) {
  // Trimming makes an entry of blanks alone count as empty.
  return x.Return->fieldByName(QString::fromLatin1(field)).asString().trimmed().isEmpty();
}

// The checks of the cases below, in this order: two required entries (the first made only for
// a domestic address), a comparison of two amounts made for every client, one made only for a
// corrections client, and one placed before the TIN checks.
QVector<TSaveCheck> CaseChecks() {
  return {
      fvform::RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
      fvform::RequiredEntry("coState", "State", QStringLiteral("State"), true),
      Check("edRoyalties", QStringLiteral("\"2 Royalties\" must not exceed \"1 Rents\""),
            TCorrectionsRule::AlsoForCorrections,
            [](const TSaveCheckContext& x) {
              // The comparison is strict: with rents of 100, royalties of 100 pass and 100.01
              // fail.
              return x.Return->fieldByName("Royalties").asCurrency() >
                     x.Return->fieldByName("Rents").asCurrency();
            }),
      Check("edAccount", QStringLiteral("A corrected return needs its account number"),
            TCorrectionsRule::OnlyForCorrections,
            [](const TSaveCheckContext& x) { return Blank(x, "Account"); }),
      Check(
          "edNameControl", QStringLiteral("Name control required!"),
          TCorrectionsRule::AlsoForCorrections,
          [](const TSaveCheckContext& x) {
            // Only the case BeforeTheTinChecks enters this value, so the check stays silent in all
            // the others.
            return x.Return->fieldByName("NameControl").asString() == QLatin1String("????");
          },
          TSaveCheckPlace::BeforeTinChecks),
  };
}

// One set of entries and its outcome. With an empty message the return must be saved and `focus`
// is not read; otherwise `focus` names the control that must hold the focus afterwards.
struct SaveCase {
  const char* name;
  Values values;
  bool corrections;
  QString message;  // empty: saved without a message
  const char* focus;
};

class SaveCheckTest : public DescriptionTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveCheckTest, TheFirstFailingCheckStopsTheSaveAndFocusesItsControl) {
  const SaveCase& c = GetParam();
  // The checks and the client's corrections flag are both set before the window opens.
  Next().SaveChecks = CaseChecks();
  if (c.corrections) SetClient({{"CorrectedReturns", true}});
  TfvDESC* w = OpenShown();
  ASSERT_TRUE(w);
  NewAndSave(w, c.values);
  const QStringList texts = script.texts();
  if (c.message.isEmpty()) {
    // Each stray message is reported with its text, so a failing case tells which check spoke up.
    for (const QString& t : texts) ADD_FAILURE() << "unexpected message: " << t.toStdString();
    // Browse state and one stored return together show that the save was completed.
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
    EXPECT_EQ(ReturnCount(), 1);
  } else {
    ASSERT_FALSE(texts.isEmpty());
    // Only the last message is compared. The assertion before it keeps last() from being called on
    // an empty list.
    EXPECT_EQ(texts.last(), c.message);
    // A stopped save must leave the entry open for correction: the table is still in Insert state
    // and nothing has been stored.
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
    EXPECT_EQ(ReturnCount(), 0);
    ASSERT_TRUE(w->Control(QString::fromLatin1(c.focus)));
    EXPECT_EQ(Focused(), w->Control(QString::fromLatin1(c.focus)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveCheckTest,
    ::testing::Values(
        SaveCase{"AllPass", kGood, false, "", ""},
        SaveCase{"RequiredEntry", With(kGood, {{"Name1", ""}}), false,
                 "Field \"Name Line 1\" requires input.", "edName1"},
        SaveCase{"TheFirstInOrderWins", With(kGood, {{"Name1", ""}, {"Royalties", "500"}}), false,
                 "Field \"Name Line 1\" requires input.", "edName1"},
        SaveCase{"AmountComparison", With(kGood, {{"Royalties", "100.01"}}), false,
                 "\"2 Royalties\" must not exceed \"1 Rents\".", "edRoyalties"},
        SaveCase{"EqualAmountsPass", With(kGood, {{"Royalties", "100"}}), false, "", ""},
        SaveCase{"ForeignSkipsTheStateEntry",
                 With(kGood, {{"State", ""}, {"Foreign", true}, {"Street3", "PARIS"}}), false, "",
                 ""},
        SaveCase{"DomesticNeedsTheState", With(kGood, {{"State", ""}}), false,
                 "Field \"State\" requires input.", "coState"},
        SaveCase{
            "CorrectionsSkipRequiredEntriesOnly",
            With(kGood,
                 {{"CorrectedG", true}, {"Name1", ""}, {"Royalties", "500"}, {"Account", "A1"}}),
            true, "\"2 Royalties\" must not exceed \"1 Rents\".", "edRoyalties"},
        SaveCase{"OnlyForCorrectionsMadeForOne", With(kGood, {{"CorrectedC", true}}), true,
                 "A corrected return needs its account number.", "edAccount"},
        SaveCase{"OnlyForCorrectionsNotMadeForOthers", kGood, false, "", ""},
        SaveCase{"BeforeTheTinChecks", With(kGood, {{"TIN", ""}, {"NameControl", "????"}}), false,
                 "Name control required!", "edNameControl"},
        SaveCase{"TinChecksComeBeforeTheOthers", With(kGood, {{"TIN", ""}, {"Name1", ""}}), false,
                 "If the taxpayer id is not available, select a TIN Type of N/A.", "edTIN"}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(DescriptionTest, ImportingSkipsTheSaveChecks) {
  bool asked = false;
  // The assignment both records the call and returns true, so the check would also fail and stop
  // the save if it were made.
  Next().SaveChecks = {Check("edName1", QStringLiteral("never"),
                             TCorrectionsRule::AlsoForCorrections,
                             [&asked](const TSaveCheckContext&) { return asked = true; })};
  TfvDESC* w = OpenWindow();
  ASSERT_TRUE(w);
  // The flag is set only around the save; the unset `asked` and the one stored return then show
  // that the check was skipped, not passed.
  w->Importing = true;
  NewAndSave(w, kGood);
  w->Importing = false;
  EXPECT_FALSE(asked);
  EXPECT_EQ(ReturnCount(), 1);
}

// --- a label of a client column ------------------------------------------------------------------

TEST_F(DescriptionTest, AClientLabelShowsTheColumnRefreshesWithTheHeaderAndOpensTheClient) {
  fvform::TBoxControl rtn = fvform::Ctl("dbtextClientRTN", "", fvform::TControlKind::ClientLabel);
  rtn.ClientColumn = QStringLiteral("RTN");
  // The box is appended to the description before the window opens, since the window builds its
  // controls from it.
  Next().Boxes << fvform::Box("pnRTN", QStringLiteral("Payer's RTN (optional)"), {rtn}, 3, 2);
  SetClient({{"RTN", "021000021"}});
  TfvDESC* w = OpenWindow();
  ASSERT_TRUE(w);
  auto* label = qobject_cast<QLabel*>(w->Control("dbtextClientRTN"));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "021000021");
  SetClient({{"RTN", "111000025"}});
  EXPECT_EQ(label->text(), "021000021");  // until the header is refreshed
  w->RefreshPayerHeader();
  EXPECT_EQ(label->text(), "111000025");

  int opened = 0;
  const auto saved = TTaxChild::OpenClientEditor;
  // The handler is static and this one refers to a local counter, so the saved one is put back
  // right after the event, before any expectation.
  TTaxChild::OpenClientEditor = [&opened] { ++opened; };
  // Only the release is sent, with no press before it: the label must open the client on the
  // release alone.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(label, &release);
  TTaxChild::OpenClientEditor = saved;
  EXPECT_EQ(opened, 1);
}

// --- the payer header ----------------------------------------------------------------------------

// A client of 1 to 4 lines before the city line (the memo holds an empty first line while it
// has 3 lines or fewer).
Values ClientLines(int lines) {
  const char* names[] = {"Name1", "Name2", "Street1", "Street2"};
  // All four lines are set, the blank ones too, so that ClientLines(1) after ClientLines(4) leaves
  // nothing of the longer client behind.
  Values v{{"City", "SPRINGFIELD"}, {"State", "IL"}, {"Zip", "62701"},
           {"Foreign", false},      {"Name2", ""},   {"Street1", ""},
           {"Street2", ""},         {"Name1", ""},   {"TelephoneForQuestions", "555-1234"},
           {"PrintContact", false}};
  for (int i = 0; i < lines; ++i) v[names[i]] = QStringLiteral("LINE %1").arg(i + 1);
  return v;
}

// `before` matters because a block with fewer than minLines lines keeps the size it already had,
// so the outcome can depend on the earlier client. A `many` of 0 means one size for any number of
// lines.
struct FontCase {
  const char* name;
  int points, many, minLines;
  int before;    // client lines when the window opens
  int after;     // client lines at the refresh
  int expected;  // the memo's point size after the refresh
};

class PayerFontTest : public DescriptionTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(PayerFontTest, TheBlocksFontFollowsItsLineCountAndTheTelephoneFollowsTheBlock) {
  const FontCase& c = GetParam();
  Next().PayerHeader.FontPoints = c.points;
  Next().PayerHeader.FontPointsMany = c.many;
  Next().PayerHeader.FontMinLines = c.minLines;
  // The window opens with the first client and takes its size; the second client is set afterwards
  // and reaches the memo only through the refresh.
  SetClient(ClientLines(c.before));
  TfvDESC* w = OpenWindow();
  ASSERT_TRUE(w);
  SetClient(ClientLines(c.after));
  w->RefreshPayerHeader();
  EXPECT_EQ(w->memoClientInformation->font().pointSize(), c.expected);
  EXPECT_EQ(w->lbTelephone->font().pointSize(), c.expected);
}

// The line counts in the case names are those of the memo. One client line gives three: the empty
// first line, the name and the city. Two give four, and four give five, as the empty line then
// falls away. No client line gives two, below the minimum of 3, so the memo stays at 8 after a
// five-line client and at 10 after a three-line one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PayerFontTest,
    ::testing::Values(
        // One size whatever the lines (1099-INT, 1099-R).
        FontCase{"TenAlwaysShort", 10, 0, 0, 4, 1, 10},
        FontCase{"TenAlwaysLong", 10, 0, 0, 1, 4, 10},
        // 10 with three or four lines, 8 with more, fewer keep their size (1099-G, 1099-S).
        FontCase{"ThreeLines", 10, 8, 3, 4, 1, 10}, FontCase{"FourLines", 10, 8, 3, 4, 2, 10},
        FontCase{"FiveLines", 10, 8, 3, 1, 4, 8},
        FontCase{"TwoLinesKeepTheSmallSize", 10, 8, 3, 4, 0, 8},
        FontCase{"TwoLinesKeepTheLargeSize", 10, 8, 3, 1, 0, 10},
        // 9 with more than four lines (1099-SA).
        FontCase{"NineWhenMany", 10, 9, 3, 1, 4, 9}),
    [](const ::testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

TEST_F(DescriptionTest, TheTelephoneLineFollowsItsRule) {
  // An empty text and a hidden label are different outcomes: with the client's flag off the label
  // stays but is blank, while the rule None hides it even though the flag is on.
  struct Case {
    const char* what;
    fvform::TPayerTelephone rule;
    bool printTelephone;
    QString text;
    bool visible;
  } cases[] = {
      {"always, flag off", fvform::TPayerTelephone::Always, false, "Telephone: 555-1234", true},
      {"with the flag, flag on", fvform::TPayerTelephone::WhenClientFlag, true,
       "Telephone: 555-1234", true},
      {"with the flag, flag off", fvform::TPayerTelephone::WhenClientFlag, false, "", true},
      {"none", fvform::TPayerTelephone::None, true, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Next().PayerHeader.Telephone = c.rule;
    Values client = ClientLines(2);
    client["PrintTelephone"] = c.printTelephone;
    SetClient(client);
    TfvDESC* w = OpenWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lbTelephone->text(), c.text);
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false merely
    // because its window has not been shown.
    EXPECT_EQ(!w->lbTelephone->isHidden(), c.visible);
    // The window is closed in each pass so that the next one is built with the next rule.
    CloseWindow();
  }
}

TEST_F(DescriptionTest, TheRefreshRuleRecalculatesAReturnBeingEntered) {
  // A calculated field of the payer, read when the return's fields change.
  Next().CalcFields << fvform::TCalcField{
      QStringLiteral("PayerShown"), fvdb::FieldType::String, 40,
      [](const fvdb::Dataset&) { return QVariant(FVDM->Client.fieldByName("Name1").asString()); }};
  for (bool refresh : {true, false}) {
    SCOPED_TRACE(refresh ? "with the rule" : "without it");
    Next().PayerHeader.RefreshReturns = refresh;
    SetClient({{"Name1", "OLD NAME"}});
    TfvDESC* w = OpenWindow();
    ASSERT_TRUE(w);
    w->muMainFileNewClick();
    // Changing the return's fields calculates PayerShown, which fixes the old name in it before
    // the client changes.
    SetFields(*w->txForm, With(kGood, {{"State1", "IL"}}));
    EXPECT_EQ(w->txForm->fieldByName("PayerShown").asString(), "OLD NAME");
    // The client changes but no field of the return does, so PayerShown can take the new name only
    // if the refresh itself recalculates the return.
    SetClient({{"Name1", "NEW NAME"}});
    w->RefreshPayerHeader();
    // Recalculating must not post or drop the entry: the table stays in Insert state and State1
    // keeps its typed value under either rule.
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
    EXPECT_EQ(w->txForm->fieldByName("State1").asString(), "IL");
    EXPECT_EQ(w->txForm->fieldByName("PayerShown").asString(), refresh ? "NEW NAME" : "OLD NAME");
    // The unfinished return is abandoned so that the second pass does not close the window on an
    // open entry or start with a leftover one.
    w->txForm->cancel();
    CloseWindow();
  }
}

TEST_F(DescriptionTest, LeavingThePayerBlockShowsThePayerAnew) {
  SetClient(ClientLines(1));
  TfvDESC* w = OpenWindow();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->memoClientInformation->toPlainText().contains("LINE 1"));
  SetClient({{"Name1", "EDITED PAYER"}});
  QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
  // The event goes straight to the memo, so the window need not be shown. RefreshPayerHeader is
  // not called here; leaving the block has to bring in the new name by itself.
  QCoreApplication::sendEvent(w->memoClientInformation, &out);
  EXPECT_TRUE(w->memoClientInformation->toPlainText().contains("EDITED PAYER"));
}

// --- highlight while focused
// ----------------------------------------------------------------------

TEST_F(DescriptionTest, AHighlightedBoxIsGreyOnlyWhileItsControlHasTheFocus) {
  // The loop takes each box by reference, as a copy would leave the description unchanged. Only
  // pnForeign gets the rule, and pnRents serves as the comparison.
  for (fvform::TBoxDescription& b : Next().Boxes)
    if (b.Name == QLatin1String("pnForeign")) b.HighlightOnFocus = true;
  TfvDESC* w = OpenWindow();
  ASSERT_TRUE(w);
  TTaxPanel* foreign = w->Box("pnForeign");
  TTaxPanel* rents = w->Box("pnRents");
  ASSERT_TRUE(foreign && rents);
  const QColor rentsBefore = rents->Color();
  auto focus = [](QWidget* control, QEvent::Type type) {
    QFocusEvent e(type, Qt::TabFocusReason);
    // Sending the focus events directly tests the colour rule without depending on a window that
    // is active on the screen.
    QCoreApplication::sendEvent(control, &e);
  };
  focus(w->Control("chForeign"), QEvent::FocusIn);
  EXPECT_EQ(foreign->Color(), clBtnFace());
  focus(w->Control("chForeign"), QEvent::FocusOut);
  EXPECT_EQ(foreign->Color(), QColor(Qt::white));
  // A box without the rule keeps its colour.
  focus(w->Control("edRents"), QEvent::FocusIn);
  EXPECT_EQ(rents->Color(), rentsBefore);
}

// --- File-menu commands of the form
// ----------------------------------------------------------------

TEST_F(DescriptionTest, AFormsFileCommandStandsInPlaceAndFollowsItsRule) {
  int runs = 0;
  bool allowed = true;
  fvform::TFileCommand notices;
  notices.Caption = QStringLiteral("Print Notices...");
  notices.After = QStringLiteral("Register Listing");
  notices.Shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
  notices.Run = [&runs](fvform::TFormWindow&) { ++runs; };
  notices.Enabled = [&allowed](const fvform::TFormWindow&) { return allowed; };
  fvform::TFileCommand last;
  last.Caption = QStringLiteral("Last Command");
  // Adding 10 instead of 1 lets the single counter tell the two commands apart: 1 after the first,
  // 11 after both.
  last.Run = [&runs](fvform::TFormWindow&) { runs += 10; };
  Next().FileCommands = {notices, last};
  TfvDESC* w = OpenWindow();
  ASSERT_TRUE(w);
  auto captionAt = [w](int i) {
    // value() gives a null action for an index outside the list, so a command at either end of the
    // menu yields an empty caption and not a crash. The ampersands that mark shortcut letters are
    // removed before comparing.
    return w->muMainFile->actions().value(i)
               ? w->muMainFile->actions().value(i)->text().remove('&').trimmed()
               : QString();
  };
  QAction* a = w->MenuItem("Print Notices...");
  ASSERT_TRUE(a);
  const int at = int(w->muMainFile->actions().indexOf(a));
  EXPECT_EQ(captionAt(at - 1), "Register Listing");
  EXPECT_EQ(a->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
  QAction* l = w->MenuItem("Last Command");
  ASSERT_TRUE(l);
  // The second command names no `After`, and its place is then directly before "Exit this Form".
  EXPECT_EQ(captionAt(int(w->muMainFile->actions().indexOf(l)) + 1), "Exit this Form");

  emit w->muMainFile->aboutToShow();  // the File menu opens
  EXPECT_TRUE(a->isEnabled());
  a->trigger();
  EXPECT_EQ(runs, 1);
  l->trigger();
  EXPECT_EQ(runs, 11);
  // The rule is asked again when the shortcut comes after the menu was last opened.
  allowed = false;
  // The menu has not been opened since the rule changed, so the action is still enabled and the
  // trigger gets through. The rule has to be asked again at that moment for the count to stay at
  // 11.
  a->trigger();
  EXPECT_EQ(runs, 11);
  // Opening the menu is what brings the enabled state up to date, so the command shows as disabled
  // only from here on.
  emit w->muMainFile->aboutToShow();
  EXPECT_FALSE(a->isEnabled());
}

}  // namespace
}  // namespace formdescriptiontest
