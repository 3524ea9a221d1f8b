// Tests of the W-2G window as a user reaches it: Forms > W-2G opens it, every item of its menus
// (typed from the form's menu table) exists with its shortcut and runs once, the defaults of a
// new return (the carried type of wager), the save checks with their exact messages, the type of
// wager list that shows names and stores codes, the account number taken from box 11, the box 3
// text, the payer's state id of box 13, the B-notice commands and the verify lines; a new return
// starts as "SSN" whatever the last one was, a click on box 9 puts the cursor in the TIN, the
// wager is taken as typed under the implied-decimal setting, and the totals message stands left
// of the payer's federal id box.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

#include "controls/TaxPanel.h"
#include "core/fvdm/FVDMod.h"
#include "forms/w2g/W2GWager.h"
#include "forms/w2g/fmW2G.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "tests/forms/common/form_window_fixture.h"

namespace w2gwindowtest {
namespace {

using formtest::SaveCase;
using formtest::Values;
using formtest::With;
using fvdb::DatasetState;
using fvui::DialogResult;

// A return that passes the save checks as it stands. The cases below change one or a few fields of
// it through With, so a refusal can be traced to the changed field. Box3Type "7" is Slots,
// Box3Amount is left out, and Box11 is the value expected later in Account. Changing a value here
// changes what many tests expect.
const Values kGood = {{"TINType", "SSN"},      {"TIN", "123456789"},   {"Name1", "WIN NER"},
                      {"Street", "2 ELM ST"},  {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},        {"Box1", "1500.00"},     {"Box2", QDate(2015, 7, 4)},
                      {"Box3Type", "7"},       {"Box11", "DL123"}};

// Ties the shared form-window fixture to this form by its window class, its global window pointer
// and its form id. The tests below take OpenWindow, AddReturns, NewAndSave and the dialog script
// from that base.
class W2GWindowTest : public formtest::FormWindowTest<TfvW2G, &fvW2G, fiW2G> {};

// The menu table of the window, typed by hand from the form's own menu list: caption and shortcut.
struct MenuRow {
  const char* caption;
  // Compared with QKeySequence::toString(), whose default is the portable text, so it must be
  // spelled that way: "Ins", "Ctrl+Del". An item without a shortcut gives an empty text, so ""
  // also proves that none was assigned.
  const char* shortcut;  // "" for none
};
// Items are looked up by caption, so the order of the rows does not matter. An item added to the
// window is covered only once it has a row here.
const MenuRow kFileMenu[] = {{"User Information", "Ctrl+U"},
                             {"New", "Ins"},
                             {"Locate...", "F5"},
                             {"Delete...", "Ctrl+Del"},
                             {"Totals", "F9"},
                             {"Save", "F8"},
                             {"Cancel", "Ctrl+F8"},
                             {"ASCII Text File...", "Ctrl+A"},
                             {"Roll Forward Prior Year...", ""},
                             {"Another Client's Returns...", ""},
                             {"IRSTAX File...", "Ctrl+I"},
                             {"Export...", "Ctrl+X"},
                             {"Backup...", ""},
                             {"Restore...", ""},
                             {"Electronic Reporting...", "Ctrl+E"},
                             {"Simple EFile Instructions", ""},
                             {"Print Forms...", "Ctrl+F"},
                             {"Print Forms for Selected Record...", "Ctrl+Alt+F"},
                             {"Print and Mail...", ""},
                             {"Control Report", "Ctrl+P"},
                             {"Register Listing", "Ctrl+R"},
                             {"Missing TIN Register", "Ctrl+T"},
                             {"TIN Matching Error Register", "Ctrl+Alt+T"},
                             {"Exit this Form", "F10"},
                             {"Set Password...", ""},
                             {"Clear Password...", ""},
                             {"Clear Print Indicators...", ""},
                             {"Set Print Indicators...", ""},
                             {"Clear VOID Indicators...", ""},
                             {"Set VOID Indicators...", ""},
                             {"Clear 1096 Indicators...", ""},
                             {"Set 1096 Indicators...", ""},
                             {"Clear Efile Indicators...", ""},
                             {"Set Efile Indicators...", ""},
                             {"Clear Corrected Indicators...", ""},
                             {"Set Corrected (G) Indicators...", ""},
                             {"Set Corrected (C) Indicators...", ""},
                             {"Print Window...", ""},
                             {"Kill This File...", ""},
                             {"Filtering...", ""},
                             {"Verify...", "Ctrl+V"},
                             {"Address Verification", "Ctrl+Alt+V"},
                             {"Update Taxpayer Database...", ""}};

// Checks the form's identity first, then each menu row, then the Order By menu, whose items are
// run one after the other in the same window.
TEST_F(W2GWindowTest, FormsMenuOpensTheWindowWithEveryMenuItem) {
  TfvW2G* w = OpenFromFormsMenu();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->txForm->tableName(), "T00WABC");
  EXPECT_EQ(w->FormName, "W-2G");
  EXPECT_EQ(w->RecipientNoun, "winner");
  EXPECT_TRUE(w->TINMatchingApplies);
  EXPECT_EQ(w->Control("edAccount"), nullptr);  // box 11 is the account
  // The winner's e-mail address has no edit: only the taxpayer database fills it.
  EXPECT_EQ(w->Control("edEmail"), nullptr);
  EXPECT_EQ(w->findChild<QLabel*>("lbEmail"), nullptr);
  for (const MenuRow& r : kFileMenu) {
    QAction* a = w->MenuItem(QString::fromLatin1(r.caption));
    // Stops the test here, because the next check reads the shortcut through this pointer.
    ASSERT_TRUE(a) << r.caption;
    EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(r.shortcut)) << r.caption;
  }
  // Separators are skipped and the whole list is compared at once, so a missing, added or moved
  // Order By item fails.
  QStringList order;
  for (QAction* a : w->muMainOrderBy->actions())
    if (!a->isSeparator()) order << a->text();
  EXPECT_EQ(order, QStringList({"Apartment", "Date Won", "Name Control", "Natural Order",
                                "Taxpayer ID", "Transaction", "Winner Name"}));
  const struct {
    const char* caption;
    const char* index;
  } orders[] = {{"Apartment", "IX_APARTMENT"}, {"Date Won", "IX_DATEWON"},
                {"Name Control", "IX_NAMECONTROL"}, {"Natural Order", "IX_DEFAULT"},
                {"Taxpayer ID", "IX_TIN"}, {"Transaction", "IX_TRX"}, {"Winner Name", "IX_NAME1"}};
  // Each item is triggered as a menu choice would be, and the table must name the matching index
  // straight after. The caption and index need not look alike: "Natural Order" selects IX_DEFAULT.
  for (const auto& o : orders) {
    w->MenuItem(o.caption)->trigger();
    EXPECT_EQ(w->txForm->indexName(), o.index) << o.caption;
  }
}

// Makes two new returns in one window. The first has no earlier return to copy from, so its wager
// type is empty; the second must take over the "8" saved by the first.
TEST_F(W2GWindowTest, ANewReturnTakesTheDefaultsAndTheLastWagerType) {
  fvMain->Settings().AutoInsert = false;
  TfvW2G* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.state(), DatasetState::Insert);
  for (const char* f : {"Box1", "Box3Amount", "Box4", "Box7", "Box14", "Box15", "Box16", "Box17"})
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
  for (const char* f : {"CorrectedG", "CorrectedC", "Void", "Printed", "Foreign"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"Summary", "Mag"}) EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  EXPECT_TRUE(t.fieldByName("Box3Type").asString().isEmpty());
  // An empty B-notice date may be held as null or as day zero, and either one passes.
  for (const char* f : {"B1Date", "B2Date"}) {
    const fvdb::Field& d = t.fieldByName(f);
    EXPECT_TRUE(d.isNull() || d.asDate() == fvdb::dayZero()) << f;
  }
  formtest::SetFields(t, With(kGood, {{"Box3Type", "8"}}));
  w->muMainFileSaveChangesClick();
  // The rest depends on a completed save: Account is read from the posted row, and the wager type
  // is carried on from it.
  ASSERT_EQ(t.state(), DatasetState::Browse);
  // The account number of the IRS file is box 11.
  EXPECT_EQ(t.fieldByName("Account").asString(), "DL123");
  w->muMainFileNewClick();
  EXPECT_EQ(t.fieldByName("Box3Type").asString(), "8");  // Poker carried on
  // Drops the unsaved second return, so the test does not end with the table still in Insert.
  t.cancel();
}

// WithParamInterface is used instead of TestWithParam because the fixture already brings in the
// test base class, and TestWithParam would add a second one.
class W2GSaveTest : public W2GWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(W2GSaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

// A case gives its name, the field values, two switches, a dialog answer, the expected message, in
// some cases the message's title, a number and the table state afterwards. The first switch is on
// for the correction cases, the second for the duplicate TIN. Cases that save expect no message, 2
// and Browse; refused ones expect 1 and stay in Insert, so the typed data is kept. The date limit
// is inclusive: 12/31/2016 saves and 1/1/2017 is refused. The names become test names, so they
// must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, W2GSaveTest,
    ::testing::Values(
        SaveCase{"Complete", kGood, false, false, DialogResult::None, "", 2, DatasetState::Browse},
        SaveCase{"NoWagerType", With(kGood, {{"Box3Type", ""}}), false, false, DialogResult::None,
                 "Type of wager required.", 1, DatasetState::Insert},
        SaveCase{"NoDateWon", With(kGood, {{"Box2", QVariant()}}), false, false,
                 DialogResult::None, "Date won required.", 1, DatasetState::Insert},
        SaveCase{"ZeroDateWon", With(kGood, {{"Box2", fvdb::dayZero()}}), false, false,
                 DialogResult::None, "Date won required.", 1, DatasetState::Insert},
        SaveCase{"DateWonAfterTheLatest", With(kGood, {{"Box2", QDate(2017, 1, 1)}}), false, false,
                 DialogResult::None, "Date won must not be later than 12/31/2016.", 1,
                 DatasetState::Insert},
        SaveCase{"DateWonOnTheLatest", With(kGood, {{"Box2", QDate(2016, 12, 31)}}), false, false,
                 DialogResult::None, "", 2, DatasetState::Browse},
        SaveCase{"NoName", With(kGood, {{"Name1", ""}}), false, false, DialogResult::None,
                 "Field \"Name Line 1\" requires input.", 1, DatasetState::Insert},
        SaveCase{"NoStreet", With(kGood, {{"Street", ""}}), false, false, DialogResult::None,
                 "Field \"Street Address\" requires input.", 1, DatasetState::Insert},
        SaveCase{"NoState", With(kGood, {{"State", ""}}), false, false, DialogResult::None,
                 "Field \"State\" requires input.", 1, DatasetState::Insert},
        SaveCase{"ForeignWithoutState",
                 With(kGood, {{"State", ""}, {"Foreign", true}, {"Street3", "TORONTO ON"}}), false,
                 false, DialogResult::None, "", 2, DatasetState::Browse},
        SaveCase{"NoTinButSsn", With(kGood, {{"TIN", ""}}), false, false, DialogResult::None,
                 "If the taxpayer id is not available, select a TIN Type of N/A.",
                 "Taxpayer ID Error!", 1, DatasetState::Insert},
        SaveCase{"TinButNotAvailable", With(kGood, {{"TINType", "N/A"}}), false, false,
                 DialogResult::None,
                 "A TIN Type of SSN or EIN is required when the taxpayer id is known.",
                 "Taxpayer ID Error!", 1, DatasetState::Insert},
        SaveCase{"DuplicateTinDeclined", With(kGood, {{"TIN", "111223333"}}), false, true,
                 DialogResult::No,
                 "Correct the taxpayer id or cancel your changes by depressing the ESC key.", 1,
                 DatasetState::Insert},
        SaveCase{"CorrectionWithoutType", kGood, true, false, DialogResult::None,
                 "You must specify either a type \"G\" or type \"C\" correction.", 1,
                 DatasetState::Insert},
        // A corrections client needs no name or street, but still a wager type and a date.
        SaveCase{"CorrectionWithoutName",
                 With(kGood, {{"CorrectedG", true}, {"Name1", ""}, {"Street", ""}}), true, false,
                 DialogResult::None, "", 2, DatasetState::Browse},
        SaveCase{"CorrectionWithoutWager", With(kGood, {{"CorrectedG", true}, {"Box3Type", ""}}),
                 true, false, DialogResult::None, "Type of wager required.", 1,
                 DatasetState::Insert}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// Tests both directions: a code written to the field must show its name, and a name picked in the
// list must store its code.
TEST_F(W2GWindowTest, TheWagerListShowsNamesAndStoresCodes) {
  TfvW2G* w = OpenWindow();
  ASSERT_TRUE(w);
  // The codes and the names below run in parallel, so the position in the list links them: index 5
  // is "6" and Bingo.
  EXPECT_EQ(w->WagerCodes, QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  auto* combo = qobject_cast<QComboBox*>(w->Control("coBox3Type"));
  ASSERT_TRUE(combo);
  QStringList names;
  for (int i = 0; i < combo->count(); ++i) names << combo->itemText(i);
  EXPECT_EQ(names, QStringList({"Horses", "Dogs", "Jai-alai", "Lottery", "Keno", "Bingo",
                                "Slots", "Poker", "Other"}));
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  t.fieldByName("Box3Type").setAsString("3");
  EXPECT_EQ(combo->currentText(), "Jai-alai");
  combo->setFocus();
  combo->setCurrentIndex(5);  // Bingo
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
  // emits it to stand for the pick.
  emit combo->activated(5);
  EXPECT_EQ(t.fieldByName("Box3Type").asString(), "6");
  t.cancel();
}

// The box 3 text: the type's name, a blank and the wager, in the 15 characters of the field.
TEST(W2GWager, DescriptionOfTheWindowAndOfThePrintedForm) {
  struct Case {
    const char* code;
    const char* amount;
    // Cut off at 15 characters wherever that falls: "Jai-alai 1,234.50" has 17, so the window
    // shows "Jai-alai 1,234.".
    const char* shown;    // the window's calculated field
    // Here the name gives way. "1,234.50" and the blank take 9 of the 15 characters, which leaves
    // 6 for "Jai-al". 123,456,789.90 with its commas and the blank would fill all 15, so the
    // commas go and "Lo" fits in front.
    const char* printed;  // the form (never cut inside the amount)
  };
  // The edges: a zero or negative wager prints no amount but keeps the blank after the name, while
  // an empty or unknown code gives an empty text even when there is an amount.
  const Case cases[] = {
      {"8", "0", "Poker ", "Poker "},
      {"1", "1234.50", "Horses 1,234.50", "Horses 1,234.50"},
      {"3", "1234.50", "Jai-alai 1,234.", "Jai-al 1,234.50"},
      {"9", "5", "Other 5.00", "Other 5.00"},
      {"4", "12345678.90", "Lottery 12,345,", "L 12,345,678.90"},
      {"4", "123456789.90", "Lottery 123,456", "Lo 123456789.90"},
      {"", "100", "", ""},
      {"X", "100", "", ""},
      {"7", "-5", "Slots ", "Slots "},
  };
  for (const Case& c : cases) {
    const fvdb::Currency amount = *fvdb::Currency::parse(QString::fromLatin1(c.amount));
    EXPECT_EQ(WagerDescription(c.code, amount), QString::fromLatin1(c.shown)) << c.code << c.amount;
    EXPECT_EQ(PrintedWagerDescription(c.code, amount), QString::fromLatin1(c.printed))
        << c.code << c.amount;
  }
  // A narrow box (the dot-matrix form's twelve) keeps the amount whole as well.
  EXPECT_EQ(PrintedWagerDescription("1", *fvdb::Currency::parse("1234.50"), 12), "Hor 1,234.50");
}

// One state id is stored for client ABC, in NJ only. The NJ return must find it and the NY return
// must show nothing, which also proves that the value is not kept from the row before.
TEST_F(W2GWindowTest, BoxThirteenShowsThePayersStateId) {
  fvdb::Table& csid = FVDM->Csid;
  // The table belongs to the shared data module and may already be open, so it is opened only when
  // it is not.
  if (!csid.active()) csid.open();
  csid.append();
  csid.fieldByName("ClientID").setAsString("ABC");
  csid.fieldByName("State").setAsString("NJ");
  csid.fieldByName("StateID").setAsString("NJ-4455");
  csid.post();
  AddReturns({With(kGood, {{"Box13", "NJ"}}), With(kGood, {{"TIN", "222333444"}, {"Box13", "NY"}})});
  TfvW2G* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  t.first();
  EXPECT_EQ(t.fieldByName("PayerStateID").asString(), "NJ-4455");
  // kGood has no Box3Amount, so the description is the name and its trailing blank.
  EXPECT_EQ(t.fieldByName("WagerDescription").asString(), "Slots ");
  t.next();
  EXPECT_EQ(t.fieldByName("PayerStateID").asString(), "");  // no CSID row for NY
}

// Each return has its own fault. The first lacks the wager type, the date and both
// identifications, the second has only the second identification, and the third has a negative
// Box15. The numbers in the expected lines follow the order in which the returns are added.
TEST_F(W2GWindowTest, VerifyListsTheWagerDateAndIdentificationLines) {
  AddReturns({With(kGood, {{"Box3Type", ""}, {"Box2", QVariant()}, {"Box11", ""}}),
              With(kGood, {{"TIN", "222333444"}, {"Box12", "PASSPORT"}, {"Box11", ""}}),
              With(kGood, {{"TIN", "333444555"}, {"Box15", "-1.00"}})});
  TfvW2G* w = OpenWindow();
  ASSERT_TRUE(w);
  // The answer is queued first because the prompt comes up inside the call below.
  script.answer(DialogResult::Yes, "");
  try {
    // The command may end by throwing SilentAbort, which is no failure here: the lines are read
    // from the window afterwards.
    w->muMainToolsVerifyClick();
  } catch (const fvui::SilentAbort&) {
  }
  const QStringList lines = w->VerifyLines();
  // Matches a whole line, not a part of it, so the number, wording and punctuation must be exact.
  auto has = [&lines](const QString& l) { return lines.contains(l); };
  EXPECT_TRUE(has("ID # 1: Type of wager required")) << lines.join("\n").toStdString();
  EXPECT_TRUE(has("ID # 1: Date is required"));
  EXPECT_TRUE(has("ID # 1: IRS may require either a First or Second I.D."));
  // Box 12 alone is enough: this return has an empty box 11 and still gets no line.
  EXPECT_FALSE(has("ID # 2: IRS may require either a First or Second I.D."));
  EXPECT_TRUE(has("ID # 3: Field \"Box15\" must not be negative"));
  // Two of the returns have an empty box 11, which is this form's account number, yet no line may
  // complain about an account number.
  for (const QString& l : lines) EXPECT_FALSE(l.contains("account number")) << l.toStdString();
}

TEST_F(W2GWindowTest, TheBNoticePaneReachesTheSecondNoticeLetter) {
  AddReturns({With(kGood, {{"BulkTinResult", "0"}})});
  TfvW2G* w = OpenWindow();
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->pnBNotices);
  // A matched TIN needs no second notice: the letter is refused with its message.
  try {
    w->PrintSecondBNotice();
  } catch (const fvui::SilentAbort&) {
  }
  // Guards the call to last() below, which must not be made on an empty list.
  ASSERT_FALSE(script.texts().isEmpty());
  EXPECT_EQ(script.texts().last(),
            QString("NOTE: A Second B-Notice is not required.\r\nThis recipient's TIN matches IRS "
                    "Records."));
}

// The counterpart of the carried wager type: the TIN type must not be carried on. The last return
// is saved as EIN, so a copied value would show.
TEST_F(W2GWindowTest, ANewReturnStartsAsSsnWhateverTheLastReturnWas) {
  fvMain->Settings().AutoInsert = false;
  TfvW2G* w = OpenWindow();
  ASSERT_TRUE(w);
  NewAndSave(w, With(kGood, {{"TINType", "EIN"}, {"TIN", "987654321"}}));
  // Without a saved return the check on the next one would prove nothing, so a refused save stops
  // the test and prints the messages that were shown.
  ASSERT_EQ(ReturnCount(), 1) << script.texts().join(" | ").toStdString();
  ASSERT_EQ(w->txForm->fieldByName("TINType").asString(), "EIN");
  w->muMainFileNewClick();
  EXPECT_EQ(w->txForm->fieldByName("TINType").asString(), "SSN");
  w->txForm->cancel();
}

TEST_F(W2GWindowTest, AClickOnBoxNineOrItsTextPutsTheCursorInTheTin) {
  AddReturns({kGood});
  TfvW2G* w = OpenWindow();
  ASSERT_TRUE(w);
  for (QWidget* target : {static_cast<QWidget*>(w->Box("pnBox9")), w->Control("dbtTaxpayerID")}) {
    ASSERT_TRUE(target);
    // The cursor goes back to box 1 before each click, so the second target cannot pass on the
    // focus left by the first.
    w->Control("edBox1")->setFocus();
    // Only the release is sent, straight to the widget. The list of held buttons is empty because
    // the left button is already up at that moment.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2),
                        target->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
    // focusWidget() gives the window's own focus child, which does not need the window to be the
    // active one.
    EXPECT_EQ(w->focusWidget(), w->Control("edTIN")) << target->objectName().toStdString();
  }
  // No client window was opened (it would have been a dialog the script does not expect).
  script.verify();
  // The click only moves the cursor; it must not start an edit of the return.
  EXPECT_EQ(w->txForm->state(), DatasetState::Browse);
}

TEST_F(W2GWindowTest, TheWagerIsTakenAsTypedUnderTheImpliedDecimalSetting) {
  // Written before the window opens, so the setting is in place when the window's fields are set
  // up.
  fvMain->SettingsKey().writeBool("Desktop", "ImpliedDecimal", true);
  TfvW2G* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  // setText takes the text as typed input. The same digits go into Box1 and Box3Amount to show the
  // difference between the two, and Box4 shows that the wager is the exception: 2500 becomes
  // 25.00.
  t.fieldByName("Box1").setText("150000");        // implied decimals: 1,500.00
  t.fieldByName("Box3Amount").setText("150000");  // as typed: 150,000.00
  t.fieldByName("Box4").setText("2500");
  EXPECT_EQ(t.fieldByName("Box1").asCurrency().toFixed(2), "1500.00");
  EXPECT_EQ(t.fieldByName("Box3Amount").asCurrency().toFixed(2), "150000.00");
  EXPECT_EQ(t.fieldByName("Box4").asCurrency().toFixed(2), "25.00");
  t.cancel();
}

TEST_F(W2GWindowTest, TheTotalsMessageStandsFivePixelsLeftOfThePayersFederalIdBox) {
  AddReturns({kGood});
  TfvW2G* w = OpenWindow();
  ASSERT_TRUE(w);
  // Away from the screen's corner, so that the box's place is used and not (1, 1).
  if (QWidget* frame = w->parentWidget()) frame->move(150, 120);
  // Lets the move take effect before the box's screen position is read.
  QCoreApplication::processEvents();
  const QPoint box = w->Box("pnPayerTIN")->mapToGlobal(QPoint(0, 0));
  // With no room left of or above the box, the message would not stand at the box's place, and the
  // comparison at the end would not test the rule.
  ASSERT_GT(box.x() - 5, 0);
  ASSERT_GT(box.y(), 0);
  // Totals goes on to offer a screen print, which is declined so that the command can finish.
  script.answer(DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  // Stays empty when no totals message was shown, so a missing message is told apart from one at
  // the wrong place. The text searched for counts the single return added above.
  std::optional<QPoint> shownAt;
  for (const fvui::PromptRecord& p : script.prompts())
    if (p.text.startsWith("Total forms tallied = 1")) shownAt = p.position;
  ASSERT_TRUE(shownAt.has_value());
  EXPECT_EQ(*shownAt, QPoint(box.x() - 5, box.y()));
}

}  // namespace
}  // namespace w2gwindowtest
