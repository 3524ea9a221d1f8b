// Tests of the 5498-SA window as a user reaches it: the Forms menu opens it with the trustee and
// participant captions and its boxes, a new return's defaults (amounts 0, no kind of account,
// the carried TIN type), the save checks with their exact messages, the verify lines and the
// totals that give the 1096 box 1 alone.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

#include "controls/TaxPanel.h"
#include "forms/5498sa/fm5498SA.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "tests/forms/common/form_window_fixture.h"

namespace msawindowtest {
namespace {

using formtest::SaveCase;
using formtest::Values;
using formtest::With;
using fvdb::DatasetState;
using fvui::DialogResult;

// A return that passes the save checks. The cases below change as little of it as they can, so a
// refusal can be put down to the changed field.
const Values kGood = {{"TINType", "SSN"},     {"TIN", "123456789"},    {"Name1", "PAT PARTICIPANT"},
                      {"Street", "2 ELM ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},       {"Summary", true},       {"Box1", "100.00"}};

// Binds the shared window fixture to this form by its window class, the global pointer to the open
// window and its row in the Forms menu.
class MSAWindowTest : public formtest::FormWindowTest<Tfv5498MSA, &fv5498MSA, fi5498SA> {};

// Opens the window by way of the menu and compares the captions exactly, so line breaks, trailing
// blanks and dot leaders count as part of the text.
TEST_F(MSAWindowTest, FormsMenuOpensTheWindowWithTheTrusteeAndParticipantCaptions) {
  Tfv5498MSA* w = OpenFromFormsMenu();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->txForm->tableName(), "T00KABC");
  EXPECT_EQ(w->FormName, "5498-SA");
  EXPECT_EQ(w->TypeOfReturn, "K");
  EXPECT_EQ(w->RecipientNoun, "participant");
  EXPECT_EQ(w->windowTitle(), "5498-SA - ABC");
  EXPECT_EQ(w->FormPasswordColumn(), "PasswordK");
  // Captions typed from the form.
  const std::pair<const char*, QString> captions[] = {
      {"pnTIN", "PARTICIPANT'S ID Number"},
      {"pnPayerTIN", "TRUSTEE'S Federal ID Number"},
      {"pnPayer", "TRUSTEE'S name, street address, city, state, and ZIP code "},
      {"pnBox1",
       "1 Employee or self-employed\nperson's Archer MSA contrib.\nmade in 2015, 2016 for 2015"},
      {"pnBox2", "2 Total contributions made in\n2015"},
      {"pnBox3", "3 Total HSA or Archer MSA contrib. made in 2016 for 2015"},
      {"pnBox4", "4 Rollover contributions"},
      {"pnBox5", "5 Fair market value of HSA,\nArcher MSA, or MA MSA"},
      {"pnBox6", "6"}};
  // The ASSERT stops at a box that does not exist, before its caption is read through a null
  // pointer.
  for (const auto& [box, caption] : captions) {
    ASSERT_TRUE(w->Box(box)) << box;
    EXPECT_EQ(w->Box(box)->Caption(), caption) << box;
  }
  const std::pair<const char*, QString> kinds[] = {{"chHSA", "HSA . . . . . . . . "},
                                                   {"chArcher", "Archer MSA . . ."},
                                                   {"chMSA", "MA MSA  . . . . ."}};
  for (const auto& [name, text] : kinds) {
    // The cast gives null both for a missing control and for one that is not a button, so the
    // ASSERT covers the two cases.
    auto* b = qobject_cast<QAbstractButton*>(w->Control(name));
    ASSERT_TRUE(b) << name;
    EXPECT_EQ(b->text(), text) << name;
  }
  // No CFSP box on this form, and no CFSP Exception Report.
  EXPECT_EQ(w->Control("coCFSP"), nullptr);
  // The File menu's own handler runs first, as when a user opens the menu, so the item is judged
  // in the state the user would see. It may be absent or merely hidden; both pass.
  w->muMainFileClick();
  const QAction* cfsp = w->MenuItem("CFSP Exception Report");
  EXPECT_TRUE(!cfsp || !cfsp->isVisible());
  // Separators are left out, and QStringList::contains compares whole entries, so a longer caption
  // that merely includes "Participant Name" would not do.
  QStringList order;
  for (QAction* a : w->muMainOrderBy->actions())
    if (!a->isSeparator()) order << a->text();
  EXPECT_TRUE(order.contains("Participant Name")) << order.join('|').toStdString();
}

// Checks the defaults twice: on an empty file, and after a return whose values could leak into the
// new one.
TEST_F(MSAWindowTest, ANewReturnHasNoAmountsNoKindOfAccountAndTheCarriedTinType) {
  // Nothing loaded: SSN.
  {
    Tfv5498MSA* w = OpenWindow();
    ASSERT_TRUE(w);
    w->muMainFileNewClick();
    fvdb::Table& t = *w->txForm;
    // The field checks below make sense just for a record being inserted, so any other state ends
    // the test.
    ASSERT_EQ(t.state(), DatasetState::Insert);
    EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
    for (const char* f : {"Box1", "Box2", "Box3", "Box4", "Box5"}) {
      // The amounts must be stored as zero, not left null; a null could pass the comparison with 0
      // on the next line, so it is ruled out first.
      EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
      EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
    }
    for (const char* f : {"Box6HSA", "Box6Archer", "Box6MSA", "Void", "Printed", "CorrectedG",
                          "CorrectedC", "Foreign"})
      EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
    for (const char* f : {"Summary", "Mag"}) EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
    // The id is checked against its range, 1 to 9999999, and not against a fixed value.
    const int bulkId = t.fieldByName("BulkTinId").asInteger();
    EXPECT_GE(bulkId, 1);
    EXPECT_LE(bulkId, 9999999);
    // Drops the unsaved return before the window closes, so the second half finds no blank record
    // on file.
    t.cancel();
    CloseWindow();
  }
  // The last return on file has an EIN: the next new return starts with EIN.
  AddReturns({With(kGood, {{"TINType", "EIN"}, {"Box6HSA", true}, {"Box2", "5.00"}})});
  Tfv5498MSA* w = OpenWindow();
  ASSERT_TRUE(w);
  // Makes the EIN return the current one before the new return is begun, since its TIN type is the
  // one to be carried.
  w->txForm->last();
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  EXPECT_EQ(t.fieldByName("TINType").asString(), "EIN");
  // The loaded return has HSA ticked and 5.00 in box 2. Neither may come along; the TIN type is
  // carried, the tax data is not.
  EXPECT_FALSE(t.fieldByName("Box6HSA").asBoolean());
  EXPECT_EQ(t.fieldByName("Box2").asCurrency().stored(), 0);
  t.cancel();
}

// The client is changed before each opening and the window is closed after each round, so the
// second round cannot show a label left from the first. The number is looked for as ten bare
// digits, so the label must hold it without separators.
TEST_F(MSAWindowTest, TheTelephoneLineFollowsTheClientsPrintTelephone) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    formtest::SetClient({{"TelephoneForQuestions", "9375551212"}, {"PrintTelephone", on}});
    Tfv5498MSA* w = OpenWindow();
    ASSERT_TRUE(w);
    w->RefreshPayerHeader();
    EXPECT_EQ(w->lbTelephone->text().contains("9375551212"), on)
        << w->lbTelephone->text().toStdString();
    CloseWindow();
  }
}

// Joins the window fixture to gtest's parameters, so each save case runs as a test of its own with
// a fresh fixture.
class MSASaveTest : public MSAWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(MSASaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

// Each case ends with the number of returns expected on file and the state of the table. 2 with
// Browse means the new return was posted beside the one already there; 1 with Insert means it was
// refused and is still being entered, so the user can mend it. The two TIN cases mirror each
// other: SSN without a number is refused, and so is N/A with one. A missing state is refused for a
// domestic address but accepted when Foreign is set.
INSTANTIATE_TEST_SUITE_P(
    Cases, MSASaveTest,
    ::testing::Values(
        SaveCase{"Complete", kGood, false, false, DialogResult::None, "", 2, DatasetState::Browse},
        // Box 6 is not judged: every kind, or none, posts.
        SaveCase{"EveryKindOfAccount",
                 With(kGood, {{"Box6HSA", true}, {"Box6Archer", true}, {"Box6MSA", true}}), false,
                 false, DialogResult::None, "", 2, DatasetState::Browse},
        SaveCase{"NoAmounts", With(kGood, {{"Box1", "0"}}), false, false, DialogResult::None, "", 2,
                 DatasetState::Browse},
        SaveCase{"NoName", With(kGood, {{"Name1", ""}}), false, false, DialogResult::None,
                 "Field \"Name Line 1\" requires input.", 1, DatasetState::Insert},
        SaveCase{"NoStreet", With(kGood, {{"Street", ""}}), false, false, DialogResult::None,
                 "Field \"Street Address\" requires input.", 1, DatasetState::Insert},
        SaveCase{"NoState", With(kGood, {{"State", ""}}), false, false, DialogResult::None,
                 "Field \"State\" requires input.", 1, DatasetState::Insert},
        SaveCase{"ForeignWithoutState", With(kGood, {{"State", ""}, {"Foreign", true}}), false,
                 false, DialogResult::None, "", 2, DatasetState::Browse},
        SaveCase{"NoTinButSsn", With(kGood, {{"TIN", ""}}), false, false, DialogResult::None,
                 "If the taxpayer id is not available, select a TIN Type of N/A.",
                 "Taxpayer ID Error!", 1, DatasetState::Insert},
        SaveCase{"TinWithNA", With(kGood, {{"TINType", "N/A"}}), false, false, DialogResult::None,
                 "A TIN Type of SSN or EIN is required when the taxpayer id is known.",
                 "Taxpayer ID Error!", 1, DatasetState::Insert},
        SaveCase{"CorrectionsClientNeedsAType", kGood, true, false, DialogResult::None,
                 "You must specify either a type \"G\" or type \"C\" correction.", 1,
                 DatasetState::Insert},
        SaveCase{"DuplicateTinDeclined", With(kGood, {{"TIN", "111223333"}}), false, true,
                 DialogResult::No,
                 "Correct the taxpayer id or cancel your changes by depressing the ESC key.", 1,
                 DatasetState::Insert}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// The client has CFSP switched on, so the absence of any CFSP line shows that the form leaves the
// subject out, not that the client does. The second return has an account number and no negative
// box, so it must not appear in the log at all.
TEST_F(MSAWindowTest, VerifyNamesNegativeBoxesAndNeverAsksForACfspCode) {
  formtest::SetClient({{"CFSP", true}});
  AddReturns({With(kGood, {{"Account", ""}, {"Box3", "-1.00"}, {"Box5", "-2.00"}}),
              With(kGood, {{"TIN", "222334444"}, {"Account", "A-2"}})});
  Tfv5498MSA* w = OpenWindow();
  ASSERT_TRUE(w);
  // The answer is scripted ahead of the click, because the question comes up while the command is
  // still running.
  script.answer(DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  const QString log = w->VerifyLines().join('\n');
  EXPECT_TRUE(log.contains("ID # 1: IRS may require an account number (see the 'Tools' menu)"))
      << log.toStdString();
  EXPECT_TRUE(log.contains("ID # 1: Field \"Box3\" must not be negative")) << log.toStdString();
  EXPECT_TRUE(log.contains("ID # 1: Field \"Box5\" must not be negative")) << log.toStdString();
  // Compares the places of the two messages to hold them to box order. indexOf gives -1 for a
  // missing text, which would pass here for Box3, so the presence checks above are needed too.
  EXPECT_LT(log.indexOf("\"Box3\""), log.indexOf("\"Box5\""));
  EXPECT_FALSE(log.contains("CFSP")) << log.toStdString();
  EXPECT_FALSE(log.contains("ID # 2:")) << log.toStdString();
}

// Adds up two valid returns and a void one. The amount for the 1096 is 100.00 + 0.50 = 100.50; the
// void return's 900.00 is left out, and so is the return itself, which makes the count 2.
TEST_F(MSAWindowTest, The1096AmountIsBoxOneAlone) {
  AddReturns({With(kGood, {{"Box1", "100.00"},
                           {"Box2", "2000.00"},
                           {"Box3", "30.00"},
                           {"Box4", "400.00"},
                           {"Box5", "5000.00"}}),
              With(kGood, {{"TIN", "222334444"}, {"Box1", "0.50"}, {"Box5", "7.00"}}),
              With(kGood, {{"TIN", "333445555"}, {"Box1", "900.00"}, {"Void", true}})});
  Tfv5498MSA* w = OpenWindow();
  ASSERT_TRUE(w);
  // Declines the offered screen print, so the command goes on to its end with the totals left in
  // the window's fields.
  script.answer(DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->SummaryFormCount, 2);
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "100.50");
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "0.00");
  const std::pair<const char*, const char*> boxes[] = {
      {"Box2", "2000.00"}, {"Box3", "30.00"}, {"Box4", "400.00"}, {"Box5", "5007.00"}};
  // Boxes 2 to 5 are totalled by column, apart from the 1096 amount. Box 5 is 5000.00 + 7.00 =
  // 5007.00; the second return sets none of boxes 2 to 4, so those totals equal the first return's
  // amounts.
  for (const auto& [box, total] : boxes)
    EXPECT_EQ(w->TotalsByColumn.value(box).toFixed(2), total) << box;
}

}  // namespace
}  // namespace msawindowtest
