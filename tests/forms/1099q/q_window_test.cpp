// Tests of the 1099-Q window: opening through the Forms menu, its boxes in tab order with their
// captions, the kinds of program of box 5 (at most one checked), the distribution-code box, a new
// return's defaults, the save checks with their messages, totals with the 1096 figures (nothing
// withheld) and verify (box 2, earnings, may be negative; no CFSP line).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QMenu>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099q/fmQ.h"
#include "platform/db/Table.h"
#include "tests/forms/common/form_window_fixture.h"

namespace qtest {
namespace {

using formtest::SetClient;
using formtest::Values;
using formtest::With;

// A return that passes the save checks, with no amounts and no kind of program. The tests below
// change single fields of it through With, so a refusal can be traced to the changed field.
const Values kGood = {{"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
                      {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},        {"Summary", true}};

using QWindowTest = formtest::FormWindowTest<TfvQ, &fvQ, fi1099Q>;

TEST_F(QWindowTest, FormsMenuOpensTheWindowOnItsOwnTable) {
  TfvQ* w = OpenFromFormsMenu();
  ASSERT_TRUE(w);
  // The table name is the form's prefix T00Q followed by the client's id, ABC, which also ends the
  // window title.
  EXPECT_EQ(w->txForm->tableName(), "T00QABC");
  EXPECT_EQ(w->FormName, "1099-Q");
  EXPECT_EQ(w->TypeOfReturn, "Q");
  EXPECT_EQ(w->windowTitle(), "1099-Q - ABC");
  EXPECT_EQ(w->FormPasswordColumn(), "PasswordQ");
  QStringList order;
  // Qt marks a menu item's shortcut letter with '&', which is removed so that only the visible
  // words are compared.
  for (QAction* a : w->muMainOrderBy->actions()) order << a->text().remove('&');
  EXPECT_EQ(order, QStringList({"Account", "Apartment", "Name Control", "Natural Order",
                                "Recipient Name", "Taxpayer ID", "Zip Code"}));
  w->muMainFileClick();
  EXPECT_TRUE(w->MenuItem("IRSTAX File..."));
  EXPECT_TRUE(w->MenuItem("ASCII Text File..."));
  // The form has no CFSP: no exception report, no CFSP column to locate by.
  EXPECT_FALSE(w->MenuItem("CFSP Exception Report"));
  // Goes through the whole column list, so a CFSP entry at any position is found.
  for (const fvform::TLocateColumn& c : QDescription().LocateColumns) EXPECT_NE(c.Field, "CFSP");
}

TEST_F(QWindowTest, BoxesStandInTabOrderWithTheirCaptions) {
  // The order of this list is part of the test. The last panel has an empty caption, and the three
  // kinds of program share the one panel "5 Check one:", so their own texts are checked separately
  // below.
  const QStringList expected = {"TIN Type",
                                "RECIPIENT'S ID Number",
                                "RECIPIENT'S name",
                                "NAME CTRL",
                                "Street address",
                                "APT.",
                                "City",
                                "State",
                                "Zip Code",
                                "Zip Ext.",
                                "Account number",
                                "USPS DP",
                                "Foreign",
                                "1 Gross distribution",
                                "2 Earnings",
                                "3 Basis",
                                "4 Trustee-to-trustee transfer",
                                "5 Check one:",
                                "6 Check if the recipient is not\nthe designated beneficiary",
                                "FMV of Coverdell ESA",
                                "Distribution Code",
                                ""};
  TfvQ* w = OpenWindow();
  ASSERT_TRUE(w);
  QStringList shown;
  for (const fvform::TBoxDescription& b : QDescription().Boxes) {
    // Boxes are looked up by the names in the description, so a described box without a panel in
    // the window stops the test before its caption is read.
    TTaxPanel* p = w->Box(b.Name);
    ASSERT_TRUE(p) << b.Name.toStdString();
    shown << p->Caption();
  }
  EXPECT_EQ(shown, expected);
  const struct {
    const char* control;
    const char* text;
  } checks[] = {
      {"chBox5p", "Private"}, {"chBox5s", "or State"}, {"chBox5c", "Coverdell ESA .  .  .  ."}};
  for (const auto& c : checks) {
    // qobject_cast gives null both for a missing control and for one that is not a button, so the
    // ASSERT below covers the two cases.
    auto* box = qobject_cast<QAbstractButton*>(w->Control(c.control));
    ASSERT_TRUE(box) << c.control;
    EXPECT_EQ(box->text(), c.text);
  }
  ASSERT_TRUE(w->lbPanelNotUsed);
  EXPECT_TRUE(w->lbPanelNotUsed->text().startsWith(
      "If earnings and basis are not reported for Coverdell ESA (CESA) distributions"));
  EXPECT_EQ(w->Box("pnDistCode")->toolTip(), "Double-click for distribution codes");
}

TEST_F(QWindowTest, CheckingOneKindOfProgramClearsTheOthers) {
  TfvQ* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  // ASSERT_TRUE needs a function that returns void, and it leaves only this lambda, not the test.
  // Events are processed after the click so that queued work is done before the table is read.
  auto click = [w](const char* name) {
    auto* box = qobject_cast<QAbstractButton*>(w->Control(name));
    ASSERT_TRUE(box) << name;
    box->click();
    QCoreApplication::processEvents();
  };
  // Turns the three fields into digits in the order Box5P, Box5S, Box5C: "010" means that only the
  // state program is checked.
  auto kinds = [&t] {
    return QString("%1%2%3")
        .arg(t.fieldByName("Box5P").asBoolean())
        .arg(t.fieldByName("Box5S").asBoolean())
        .arg(t.fieldByName("Box5C").asBoolean());
  };
  struct Step {
    const char* click;
    const char* after;  // Box5P, Box5S, Box5C
  };
  // Starting from a new return, each step builds on the one before: State gives 010, Private moves
  // the mark to 100, Coverdell to 001. A second click on Coverdell unchecks it and gives 000, so
  // having no kind checked is allowed, and State can then be checked again.
  const Step steps[] = {{"chBox5s", "010"},
                        {"chBox5p", "100"},
                        {"chBox5c", "001"},
                        {"chBox5c", "000"},  // unchecking clears nothing else
                        {"chBox5s", "010"}};
  for (const Step& s : steps) {
    click(s.click);
    EXPECT_EQ(kinds(), s.after) << s.click;
  }
  // The new return was never posted, and cancelling drops it before the window goes away.
  t.cancel();
}

TEST_F(QWindowTest, ANewReturnGetsEveryDefault) {
  TfvQ* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  // The table must still be in Insert state, so that the values read below are the new return's
  // defaults and not those of a stored return.
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
  for (const char* f : {"Box1", "Box2", "Box3", "FMV"}) {
    // Null and zero are tested separately: an amount must hold a real zero, not merely lack a
    // value.
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f;
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f;
  }
  for (const char* f : {"Box4", "Box5P", "Box5S", "Box5C", "Box6", "CorrectedG", "CorrectedC",
                        "Void", "Printed", "Foreign"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  for (const char* f : {"Summary", "Mag"}) EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  EXPECT_TRUE(t.fieldByName("DistCode").asString().isEmpty());
  // 1899-12-30 is day zero of the Delphi date count, so a date field passes either when it is null
  // or when it holds that empty date.
  for (const char* f : {"B1Date", "B2Date"})
    EXPECT_TRUE(t.fieldByName(f).isNull() || t.fieldByName(f).asDate() == QDate(1899, 12, 30)) << f;
  t.cancel();
}

using formtest::SaveCase;

// Combines the window fixture with GoogleTest's parameters, so every SaveCase runs as its own test
// with a fresh fixture.
class QSaveTest : public QWindowTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(QSaveTest, SaveChecks) { RunSaveCase(GetParam(), kGood); }

const fvdb::DatasetState kBrowse = fvdb::DatasetState::Browse;
const fvdb::DatasetState kInsert = fvdb::DatasetState::Insert;
const fvui::DialogResult kNone = fvui::DialogResult::None;

// The last two values of a case go together: a refused save expects 1 return and the Insert state,
// so the entry stays open for correction, while a posted one expects 2 returns and Browse. The
// duplicate TIN only asks, and Yes posts it. The lambda at the end names each test after its case,
// so case names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, QSaveTest,
    ::testing::Values(SaveCase{"Complete",
                               With(kGood, {{"Box1", "100"}, {"Box5S", true}, {"DistCode", "1"}}),
                               false, false, kNone, "", "", 2, kBrowse},
                      // No kind of program need be chosen.
                      SaveCase{"NoKindOfProgram", With(kGood, {{"Box1", "100"}}), false, false,
                               kNone, "", "", 2, kBrowse},
                      SaveCase{"EmptyTinNeedsNA", With(kGood, {{"TIN", ""}}), false, false, kNone,
                               "If the taxpayer id is not available, select a TIN Type of N/A.",
                               "Taxpayer ID Error!", 1, kInsert},
                      SaveCase{"NameRequired", With(kGood, {{"Name1", ""}}), false, false, kNone,
                               "Field \"Name Line 1\" requires input.", "", 1, kInsert},
                      SaveCase{"StreetRequired", With(kGood, {{"Street", ""}}), false, false, kNone,
                               "Field \"Street Address\" requires input.", "", 1, kInsert},
                      SaveCase{"StateRequired", With(kGood, {{"State", ""}}), false, false, kNone,
                               "Field \"State\" requires input.", "", 1, kInsert},
                      SaveCase{"CorrectionsNeedGOrC", kGood, true, false, kNone,
                               "You must specify either a type \"G\" or type \"C\" correction.", "",
                               1, kInsert},
                      SaveCase{"DuplicateTinYesPosts", With(kGood, {{"TIN", "111223333"}}), false,
                               true, fvui::DialogResult::Yes,
                               "Taxpayer ID \"111223333\" is already on file!\r\n\r\nOkay to post?",
                               "", 2, kBrowse}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

class QTotalsTest : public QWindowTest {
 protected:
  void SetUp() override {
    // The base fixture has to be set up first, because the client and the returns are written into
    // what it prepares.
    QWindowTest::SetUp();
    SetClient({{"TIN", "123456789"},
               {"TINType", "EIN"},
               {"Name1", "STATE 529 PLAN"},
               {"Street1", "1 COLLEGE RD"},
               {"City", "SPRINGFIELD"},
               {"State", "IL"},
               {"Zip", "62701"}});
    // Each return has its own purpose: the first has negative earnings, the second a negative
    // Box1, the third is void, and the fourth has no TIN, no account and Summary off. Both tests
    // below depend on these values and on this order, since verify reports returns by number.
    AddReturns({With(kGood, {{"TIN", "100000001"},
                             {"Account", "A1"},
                             {"Box1", "1000"},
                             {"Box2", "-25.50"},
                             {"Box3", "300"},
                             {"FMV", "50"}}),
                With(kGood, {{"TIN", "100000002"}, {"Account", "A2"}, {"Box1", "-1"}}),
                With(kGood, {{"TIN", "100000003"}, {"Void", true}, {"Box1", "999"}}),
                With(kGood, {{"TIN", ""}, {"TINType", "N/A"}, {"Summary", false}, {"Box1", "5"}})});
  }
};

// Box1 adds up to 1000 - 1 + 5 = 1004.00. The void return's 999 is left out, which also makes the
// form count 3, while the return with Summary off is counted and summed.
TEST_F(QTotalsTest, TotalsReportBoxOneAndWithholdNothing) {
  TfvQ* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->SummaryFormCount, 3);
  const std::map<QString, QString> sums = {
      {"Box1", "1004.00"}, {"Box2", "-25.50"}, {"Box3", "300.00"}, {"FMV", "50.00"}};
  for (const auto& [column, sum] : sums)
    EXPECT_EQ(w->TotalsByColumn.value(column).toFixed(2), sum) << column.toStdString();
  // The size check catches a fifth total, which the loop above would not notice.
  EXPECT_EQ(w->TotalsByColumn.size(), 4);
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "1004.00");
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "0.00");
  script.verify();
}

TEST_F(QTotalsTest, VerifyLetsEarningsBeNegativeAndHasNoCfspLine) {
  // The client takes part in CFSP here, so the absence of a CFSP line below is due to the form and
  // not to the client's setting.
  SetClient({{"CFSP", true}});
  TfvQ* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // Return 1 gives no line despite its Box2 of -25.50, and the void return 3 gives none although
  // it has no account. Return 4 gives two lines, for its TIN and its account. The percentage
  // counts only returns that are not void: 1 of 3 is 33.33%, where 1 of 4 would be 25%.
  const QStringList expected = {
      "ID # 2: Field \"Box1\" must not be negative",
      "ID # 4: Taxpayer ID (TIN) not specified",
      "ID # 4: IRS may require an account number (see the 'Tools' menu)",
      "",
      "Too many TINS are missing!",
      "Percentage of TINS missing = 33.33%",
  };
  // The list is compared whole and in order, blank line included, so one unexpected message is
  // enough to fail the test.
  EXPECT_EQ(w->VerifyLines(), expected);
  script.verify();
}

}  // namespace
}  // namespace qtest
