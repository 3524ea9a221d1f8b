// The save checks of the 1095-C and 1095-B windows: a table of returns each saved from a new
// return, with the exact message that stops the save (typed from the forms' written rules), the
// returns on file afterwards and the window's state; and the corrected return's question for the
// unique record id.
#include <QDialog>

#include "forms/1095b/fm1095B.h"
#include "forms/1095c/fm1095C.h"
#include "tests/forms/common/form_window_fixture.h"

namespace {

using formtest::SaveCase;
using formtest::Values;
using formtest::With;

// A save that goes through leaves the table in Browse. A stopped save leaves it in Insert, with
// the entries still open to correct. The one row that breaks this pairing is "DuplicateTinAbort",
// which ends in Browse with nothing added.
const fvdb::DatasetState kSaveBrowse = fvdb::DatasetState::Browse;
const fvdb::DatasetState kSaveInsert = fvdb::DatasetState::Insert;
// Fills the answer column of rows in which the save asks nothing; the duplicate rows put Yes, No
// or Abort there instead.
const fvui::DialogResult kNoQuestion = fvui::DialogResult::None;

// A return that posts as it stands. Each row changes just the fields it tests, so a single check
// can be held responsible for the stop. If the form gains another required field, it must be given
// a value here too, or the rows that expect a post will fail. Offer, share and safe harbor codes
// are left out on purpose: rows about them bring every value they need.
const Values kGood95C = {{"Control", "C1"},     {"TIN", "123456789"}, {"FirstName", "Ann"},
                         {"LastName", "Lee"},   {"Street", "1 Oak St"}, {"City", "Peoria"},
                         {"State", "IL"},       {"Zip", "61602"},      {"RGuid", "G-GOOD"}};

// GoogleTest builds a new fixture object for each row, so a row can't lean on what an earlier one
// saved.
class C95SaveTest : public formtest::FormWindowTest<Tfv1095C, &fv1095C, fi1095C>,
                    public ::testing::WithParamInterface<SaveCase> {};

// Runs once for each row of the table below; a further save rule is covered by adding a row, not
// another test body.
TEST_P(C95SaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood95C, true); }

// Adds the name of the control expected to hold the focus after a stopped save. The row is taken
// by value, so the change is made to a copy that is then returned into the table. Rows that aren't
// wrapped name no control.
SaveCase FocusCase(SaveCase c, const char* focus) {
  c.focus = focus;
  return c;
}

// The number near the end of a row counts the returns on file: 2 means the new one joined the one
// already there, 1 that it did not. A 12 month value excludes values for single months: "1A" for
// the year posts alone but conflicts with "1B" in March. "ShareConflict" also gives a yearly offer
// code, so that the missing code isn't what stops it. For a share without a code the focus goes to
// the empty code box (edMarC), not to the share typed (MarP). Names become part of the test names,
// so they must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, C95SaveTest,
    ::testing::Values(
        SaveCase{"Complete", kGood95C, false, false, kNoQuestion, "", 2, kSaveBrowse},
        FocusCase(SaveCase{"SsnRequired", With(kGood95C, {{"TIN", ""}}), false, false,
                           kNoQuestion, "SSN is required.", 1, kSaveInsert},
                  "edTIN"),
        SaveCase{"FirstName", With(kGood95C, {{"FirstName", ""}}), false, false, kNoQuestion,
                 "Field \"First name\" requires input.", 1, kSaveInsert},
        SaveCase{"LastName", With(kGood95C, {{"LastName", ""}}), false, false, kNoQuestion,
                 "Field \"Last name\" requires input.", 1, kSaveInsert},
        SaveCase{"Street", With(kGood95C, {{"Street", ""}}), false, false, kNoQuestion,
                 "Field \"Street Address\" requires input.", 1, kSaveInsert},
        SaveCase{"City", With(kGood95C, {{"City", ""}}), false, false, kNoQuestion,
                 "Field \"City\" requires input.", 1, kSaveInsert},
        SaveCase{"State", With(kGood95C, {{"State", ""}}), false, false, kNoQuestion,
                 "Field \"State\" requires input.", 1, kSaveInsert},
        SaveCase{"Zip", With(kGood95C, {{"Zip", ""}}), false, false, kNoQuestion,
                 "Field \"Zip code\" requires input.", 1, kSaveInsert},
        SaveCase{"ForeignNeedsNoCityStateZip",
                 With(kGood95C, {{"City", ""}, {"State", ""}, {"Zip", ""}, {"Foreign", true},
                                 {"ForeignCity", "Paris"}, {"CountryCode", "FR"}}),
                 false, false, kNoQuestion, "", 2, kSaveBrowse},
        // A corrections client has no correction-type boxes on this form; the entries are
        // still required.
        SaveCase{"CorrectionsClientStillNeedsNames", With(kGood95C, {{"FirstName", ""}}), true,
                 false, kNoQuestion, "Field \"First name\" requires input.", 1, kSaveInsert},
        SaveCase{"CorrectionsClientPosts", kGood95C, true, false, kNoQuestion, "", 2,
                 kSaveBrowse},
        FocusCase(SaveCase{"OfferConflict", With(kGood95C, {{"JTDC", "1A"}, {"MarC", "1B"}}),
                           false, false, kNoQuestion,
                           "Offer of Coverage Code:\r\n12 month distribution conflict.", 1,
                           kSaveInsert},
                  "edJTDC"),
        SaveCase{"OfferAllMonthsAlone", With(kGood95C, {{"JTDC", "1A"}}), false, false,
                 kNoQuestion, "", 2, kSaveBrowse},
        FocusCase(SaveCase{"ShareConflict",
                           With(kGood95C, {{"JTDC", "1E"}, {"JTDP", "10"}, {"JanP", "5"}}), false,
                           false, kNoQuestion, "Employee Share:\r\n12 month distribution conflict.",
                           1, kSaveInsert},
                  "edJTDP"),
        FocusCase(SaveCase{"SafeHarborConflict", With(kGood95C, {{"JTDH", "2A"}, {"DecH", "2B"}}),
                           false, false, kNoQuestion,
                           "Safe Harbor Code:\r\n12 month distribution conflict.", 1, kSaveInsert},
                  "edJTDH"),
        FocusCase(SaveCase{"ShareNeedsOfferCode", With(kGood95C, {{"MarP", "95.12"}}), false,
                           false, kNoQuestion, "An Offer of Coverage Code is required.", 1,
                           kSaveInsert},
                  "edMarC"),
        FocusCase(SaveCase{"NegativeShareNeedsOfferCode", With(kGood95C, {{"JunP", "-3"}}), false,
                           false, kNoQuestion, "An Offer of Coverage Code is required.", 1,
                           kSaveInsert},
                  "edJunC"),
        SaveCase{"ShareWithItsCode", With(kGood95C, {{"MarP", "95.12"}, {"MarC", "1E"}}), false,
                 false, kNoQuestion, "", 2, kSaveBrowse},
        SaveCase{"DuplicateTinYes", With(kGood95C, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::Yes,
                 "Taxpayer ID \"111223333\" is already on file!\r\n\r\nOkay to post?", 2,
                 kSaveBrowse},
        SaveCase{"DuplicateTinNo", With(kGood95C, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::No,
                 "Correct the taxpayer id or cancel your changes by depressing the ESC key.", 1,
                 kSaveInsert},
        SaveCase{"DuplicateTinAbort", With(kGood95C, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::Abort, "Insert aborted at the user's request.", 1,
                 kSaveBrowse}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// Has a TIN but no birth date, so blanking the TIN alone leaves the return with neither. No month
// is ticked either, and it still has to post.
const Values kGood95B = {{"TIN", "123456789"}, {"OriginOfPolicy", "B"}, {"FirstName", "Ann"},
                         {"LastName", "Lee"},  {"Street", "1 Oak St"},   {"City", "Peoria"},
                         {"State", "IL"},      {"Zip", "61602"},         {"RGuid", "G-GOOD"}};

class B95SaveTest : public formtest::FormWindowTest<Tfv1095B, &fv1095B, fi1095B>,
                    public ::testing::WithParamInterface<SaveCase> {};

TEST_P(B95SaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood95B, true); }

// The two rows with a blank TIN belong together: with the birth date 1970-05-04 the save posts,
// without it the save stops at edTIN. The prefix "Cases" can be used again because the suite name
// differs.
INSTANTIATE_TEST_SUITE_P(
    Cases, B95SaveTest,
    ::testing::Values(
        SaveCase{"Complete", kGood95B, false, false, kNoQuestion, "", 2, kSaveBrowse},
        SaveCase{"BirthDateStandsInForSsn",
                 With(kGood95B, {{"TIN", ""}, {"BirthDate", QDate(1970, 5, 4)}}), false, false,
                 kNoQuestion, "", 2, kSaveBrowse},
        FocusCase(SaveCase{"SsnOrBirthDate", With(kGood95B, {{"TIN", ""}}), false, false,
                           kNoQuestion, "SSN or Date of Birth required.", 1, kSaveInsert},
                  "edTIN"),
        SaveCase{"OriginRequired", With(kGood95B, {{"OriginOfPolicy", ""}}), false, false,
                 kNoQuestion, "Field \"Origin of Policy\" requires input.", 1, kSaveInsert},
        SaveCase{"FirstName", With(kGood95B, {{"FirstName", ""}}), false, false, kNoQuestion,
                 "Field \"First name\" requires input.", 1, kSaveInsert},
        SaveCase{"StateUnlessForeign", With(kGood95B, {{"State", ""}}), false, false, kNoQuestion,
                 "Field \"State\" requires input.", 1, kSaveInsert},
        SaveCase{"NoMonthIsAllowed", With(kGood95B, {{"JTD", false}}), false, false, kNoQuestion,
                 "", 2, kSaveBrowse},
        SaveCase{"DuplicateTinNo", With(kGood95B, {{"TIN", "111223333"}}), false, true,
                 fvui::DialogResult::No,
                 "Correct the taxpayer id or cancel your changes by depressing the ESC key.", 1,
                 kSaveInsert}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

using C95Window = formtest::FormWindowTest<Tfv1095C, &fv1095C, fi1095C>;

// A corrected return asks for the unique record id on every save: OK stores the text, Cancel
// keeps the stored one, and the save goes on in both cases.
TEST_F(C95Window, CorrectedReturnAsksForTheUniqueRecordId) {
  // Set before the window opens: the checks read the saved return right after the save, so the
  // table has to stay on it in Browse.
  fvMain->Settings().AutoInsert = false;
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  // Queued before the save, because the question comes up while the save is running.
  script.answerInput(QStringLiteral("1095C-15-00012345|1|7"), "Unique Record ID (see XREF file)");
  NewAndSave(w, With(kGood95C, {{"Corrected", true}}));
  ASSERT_EQ(w->txForm->state(), kSaveBrowse);
  EXPECT_EQ(w->txForm->fieldByName("CorrectedRecordID").asString(), "1095C-15-00012345|1|7");
  // Being the last prompt, the question was also not followed by any other message.
  EXPECT_EQ(script.prompts().last().caption, "Correction Record Identification");
  // An empty optional plays Cancel. It is needed even though an id is already stored, since the
  // second save asks again.
  script.answerInput(std::nullopt);
  w->txForm->edit();
  // Browse alone could also mean that the edit was dropped; finding "Anne" afterwards proves that
  // the save went on after Cancel.
  w->txForm->fieldByName("FirstName").setAsString("Anne");
  w->muMainFileSaveChangesClick();
  EXPECT_EQ(w->txForm->state(), kSaveBrowse);
  EXPECT_EQ(w->txForm->fieldByName("CorrectedRecordID").asString(), "1095C-15-00012345|1|7");
  EXPECT_EQ(w->txForm->fieldByName("FirstName").asString(), "Anne");
  script.verify();
}

using B95Window = formtest::FormWindowTest<Tfv1095B, &fv1095B, fi1095B>;

// The responsible individual's months are kept in one form; the origin of policy and the SHOP
// identifier of the return saved last start the next new return.
TEST_F(B95Window, MonthsNormaliseAndOriginCarries) {
  fvMain->Settings().AutoInsert = false;
  Tfv1095B* w = OpenWindow();
  ASSERT_TRUE(w);
  Values all = With(kGood95B, {{"SHOPID", "77.ILA.A1B.123.456"}});
  // Ticks all twelve months but not JTD, so JTD can only come out true if the save folds the
  // months into it.
  for (const char* m : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
                        "Nov", "Dec"})
    all[m] = true;
  NewAndSave(w, all);
  ASSERT_EQ(w->txForm->state(), kSaveBrowse);
  EXPECT_TRUE(w->txForm->fieldByName("JTD").asBoolean());
  // The first, a middle and the last month stand for the twelve, which must be cleared once JTD
  // takes their place.
  for (const char* m : {"Jan", "Jun", "Dec"}) EXPECT_FALSE(w->txForm->fieldByName(m).asBoolean());
  EXPECT_FALSE(w->txForm->fieldByName("NotCovered").asBoolean());

  // Origin and SHOPID come over from the saved return, the months do not: JTD starts false, and
  // with no month ticked NotCovered starts true.
  w->muMainFileNewClick();
  EXPECT_EQ(w->txForm->fieldByName("OriginOfPolicy").asString(), "B");
  EXPECT_EQ(w->txForm->fieldByName("SHOPID").asString(), "77.ILA.A1B.123.456");
  EXPECT_FALSE(w->txForm->fieldByName("JTD").asBoolean());
  EXPECT_TRUE(w->txForm->fieldByName("NotCovered").asBoolean());
  // The opposite start: JTD and March are both ticked, and JTD must win, with March cleared. The
  // TIN differs from that of the first return, and origin "C" replaces the carried "B".
  formtest::SetFields(*w->txForm, With(kGood95B, {{"TIN", "222334444"}, {"JTD", true},
                                                  {"Mar", true}, {"OriginOfPolicy", "C"}}));
  w->muMainFileSaveChangesClick();
  ASSERT_EQ(w->txForm->state(), kSaveBrowse);
  EXPECT_TRUE(w->txForm->fieldByName("JTD").asBoolean());
  EXPECT_FALSE(w->txForm->fieldByName("Mar").asBoolean());
  script.verify();
}

// The sponsor fields show the client's sponsor only for an origin of policy "A" or "B".
TEST_F(B95Window, SponsorFieldsFollowTheOriginOfPolicy) {
  // The EIN and the ZIP parts are stored without dashes; the return must show 123456789 as
  // "12-3456789", and 60601 with 1234 as "60601-1234".
  formtest::SetClient({{"A95BSponsorName1", "Big Employer Inc"},
                       {"A95BSponsorEIN", "123456789"},
                       {"A95BSponsorCity", "Chicago"},
                       {"A95BSponsorState", "IL"},
                       {"A95BSponsorZip", "60601"},
                       {"A95BSponsorZipExt", "1234"}});
  AddReturns({With(kGood95B, {{"OriginOfPolicy", "C"}})});
  Tfv1095B* w = OpenWindow();
  ASSERT_TRUE(w);
  struct Row {
    const char* origin;
    const char* name;
    const char* ein;
    const char* zip;
  };
  // The order matters: the fields go from empty to filled, stay filled from "B" to "A", and must
  // be emptied again at "F", which a table starting with "F" would not show.
  const Row rows[] = {{"C", "", "", ""},
                      {"B", "Big Employer Inc", "12-3456789", "60601-1234"},
                      {"A", "Big Employer Inc", "12-3456789", "60601-1234"},
                      {"F", "", "", ""}};
  for (const Row& r : rows) {
    // One return is edited again and again, and the sponsor fields are read after each post, so a
    // value left over from the row before would be caught.
    w->txForm->edit();
    w->txForm->fieldByName("OriginOfPolicy").setAsString(r.origin);
    w->txForm->post();
    // The origin is added to the failure text because all rows fail on the same lines.
    EXPECT_EQ(w->txForm->fieldByName("SponsorName").asString(), r.name) << r.origin;
    EXPECT_EQ(w->txForm->fieldByName("SponsorEIN").asString(), r.ein) << r.origin;
    EXPECT_EQ(w->txForm->fieldByName("SponsorZip").asString(), r.zip) << r.origin;
  }
}

}  // namespace
