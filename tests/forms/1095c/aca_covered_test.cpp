// The covered individuals of the 1095 windows: added through the "&Manage" button's record
// dialog with the defaults of a new row (the months of the row entered last, the employee as the
// first covered individual of a self-insured return, the responsible individual's months on the
// 1095-B), the checks of a row with their exact messages, the months kept in one form, the count
// on the window, and the rows deleted with their return and with Kill This File.
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "forms/1095b/fm1095B.h"
#include "forms/1095c/fm1095C.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/DbNavigator.h"
#include "tests/forms/common/form_window_fixture.h"

namespace {

using formtest::Values;
using formtest::With;

const Values kCoveredEmployee = {{"Control", "C1"},   {"TIN", "123456789"},  {"FirstName", "Ann"},
                                 {"MiddleInitial", "Q"}, {"LastName", "Lee"}, {"Suffix", "JR"},
                                 {"Street", "1 Oak St"}, {"City", "Peoria"},  {"State", "IL"},
                                 {"Zip", "61602"},      {"RGuid", "GUID-ANN"}};

// The rows of the detail table of the active client (every return's).
int CoveredRowsOf(const QString& prefix, const QString& rguid = QString()) {
  QString sql = "SELECT COUNT(*) FROM {" + prefix + ::ActiveClientId + "}";
  QVariantMap params;
  if (!rguid.isEmpty()) {
    sql += " WHERE RGuid = :rguid";
    params["rguid"] = rguid;
  }
  const auto rows = FVDM->ZADOVeroDoreBase.select(sql, params);
  return rows.isEmpty() ? -1 : rows.first().value(0).toInt();
}

// Adds one covered individual through the window's "&Manage" button: the dialog's insert button,
// the values, then OK (which posts). Returns the message texts the post brought up.
template <class W>
QStringList AddThroughDialog(W* w, fvui::ScriptedPrompter& script, const Values& values,
                             Values* defaults = nullptr) {
  const int before = script.texts().size();
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
    auto& dialog = static_cast<fvui::DbRecordViewDialog&>(d);
    EXPECT_EQ(dialog.windowTitle(), "Covered Individuals");
    dialog.navigator()->click(fvui::DbNavigator::Insert);
    fvdb::Table& rows = *w->txFormD;
    if (defaults)
      for (auto& [k, v] : *defaults) v = rows.fieldByName(k).value();
    formtest::SetFields(rows, values);
    try {
      rows.post();
    } catch (const fvui::SilentAbort&) {
      rows.cancel();  // a refused row: Cancel of the dialog
    }
  });
  EXPECT_TRUE(w->bDetailManage->isEnabled());
  w->bDetailManage->click();
  return script.texts().mid(before);
}

using C95Covered = formtest::FormWindowTest<Tfv1095C, &fv1095C, fi1095C>;
using B95Covered = formtest::FormWindowTest<Tfv1095B, &fv1095B, fi1095B>;

TEST_F(C95Covered, RowsAreAddedCountedAndGoWithTheirReturn) {
  AddReturns({kCoveredEmployee, With(kCoveredEmployee, {{"TIN", "987654321"},
                                                        {"RGuid", "GUID-BOB"},
                                                        {"FirstName", "Bob"}})});
  fvMain->Settings().ConfirmDeletes = false;
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->HasDetail());
  w->txForm->first();
  ASSERT_EQ(w->txForm->fieldByName("RGuid").asString(), "GUID-ANN");
  EXPECT_EQ(w->lbDetailCount->text(), "0");
  EXPECT_TRUE(AddThroughDialog(w, script, {{"FirstName", "Cy"}, {"TIN", "111111111"},
                                           {"Mar", true}})
                  .isEmpty());
  EXPECT_TRUE(AddThroughDialog(w, script, {{"FirstName", "Di"}, {"TIN", "222222222"},
                                           {"JTD", true}})
                  .isEmpty());
  EXPECT_EQ(w->lbDetailCount->text(), "2");
  EXPECT_EQ(CoveredRowsOf("T5CD", "GUID-ANN"), 2);
  // The other return has none of them.
  w->txForm->next();
  EXPECT_EQ(w->txFormD->recordCount(), 0);
  EXPECT_EQ(w->lbDetailCount->text(), "0");
  EXPECT_TRUE(AddThroughDialog(w, script, {{"FirstName", "Ed"}, {"TIN", "333333333"},
                                           {"JTD", true}})
                  .isEmpty());
  // Delete (no confirmation asked): the return and only its rows go.
  w->txForm->first();
  w->muMainFileDeleteClick();
  EXPECT_EQ(ReturnCount(), 1);
  EXPECT_EQ(CoveredRowsOf("T5CD", "GUID-ANN"), 0);
  EXPECT_EQ(CoveredRowsOf("T5CD", "GUID-BOB"), 1);
  // Kill This File: every row of both tables.
  script.answer(fvui::DialogResult::Yes, "DELETE all of the selected client's returns");
  w->muMainToolsKillThisFileClick();
  EXPECT_EQ(ReturnCount(), 0);
  EXPECT_EQ(CoveredRowsOf("T5CD"), 0);
  EXPECT_TRUE(w->txFormD->active());
  script.verify();
}

// A new row takes the months of the row entered last (highest Counter, not the last one in
// name order); the first row of a self-insured employee is the employee.
TEST_F(C95Covered, NewRowDefaults) {
  AddReturns({With(kCoveredEmployee, {{"SelfInsured", true}})});
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  Values first = {{"FirstName", QVariant()}, {"MiddleInitial", QVariant()}, {"TIN", QVariant()},
                  {"LastName", QVariant()},  {"Suffix", QVariant()},        {"RGuid", QVariant()},
                  {"JTD", QVariant()}};
  AddThroughDialog(w, script, {{"Suffix", ""}, {"Apr", true}, {"May", true}, {"LastName", "Zed"}},
                   &first);
  EXPECT_EQ(first["FirstName"].toString(), "Ann");
  EXPECT_EQ(first["MiddleInitial"].toString(), "Q");
  EXPECT_EQ(first["TIN"].toString(), "123456789");
  EXPECT_EQ(first["LastName"].toString(), "Lee");
  EXPECT_EQ(first["Suffix"].toString(), "");
  EXPECT_EQ(first["RGuid"].toString(), "GUID-ANN");
  EXPECT_FALSE(first["JTD"].toBool());
  // Second row: "Abe" sorts first by name, but the row entered last ("Zed") gives the months.
  Values second = {{"FirstName", QVariant()}, {"TIN", QVariant()}, {"LastName", QVariant()},
                   {"Apr", QVariant()},       {"May", QVariant()}, {"Jan", QVariant()}};
  AddThroughDialog(w, script, {{"FirstName", "Abe"}, {"TIN", "555555555"}, {"Apr", false},
                               {"Jan", true}, {"LastName", "Able"}},
                   &second);
  EXPECT_EQ(second["FirstName"].toString(), "");
  EXPECT_EQ(second["TIN"].toString(), "");
  EXPECT_EQ(second["LastName"].toString(), "Lee");
  EXPECT_TRUE(second["Apr"].toBool());
  EXPECT_TRUE(second["May"].toBool());
  EXPECT_FALSE(second["Jan"].toBool());
  Values third = {{"Jan", QVariant()}, {"Apr", QVariant()}, {"May", QVariant()}};
  AddThroughDialog(w, script, {{"FirstName", "Cal"}, {"TIN", "666666666"}}, &third);
  EXPECT_TRUE(third["Jan"].toBool());
  EXPECT_FALSE(third["Apr"].toBool());
  EXPECT_TRUE(third["May"].toBool());
  script.verify();
}

TEST_F(B95Covered, NewRowTakesTheResponsibleIndividualsMonths) {
  AddReturns({With(kCoveredEmployee, {{"OriginOfPolicy", "B"}, {"JTD", true}})});
  Tfv1095B* w = OpenWindow();
  ASSERT_TRUE(w);
  Values row = {{"JTD", QVariant()}, {"FirstName", QVariant()}, {"LastName", QVariant()}};
  EXPECT_TRUE(AddThroughDialog(w, script, {{"FirstName", "Kid"}, {"BirthDate", QDate(2010, 1, 2)}},
                               &row)
                  .isEmpty());
  EXPECT_TRUE(row["JTD"].toBool());
  EXPECT_EQ(row["FirstName"].toString(), "");  // no self-insured copy on the 1095-B
  EXPECT_EQ(row["LastName"].toString(), "Lee");
  EXPECT_EQ(CoveredRowsOf("T5BD", "GUID-ANN"), 1);
  script.verify();
}

// The checks of a row typed by hand, in their order, and the months kept in one form.
struct CoveredCase {
  const char* name;
  Values values;
  const char* message;  // empty: posted
  const char* focus;    // the dialog's field focused by a refusal
};

class C95CoveredChecks : public C95Covered, public ::testing::WithParamInterface<CoveredCase> {};

TEST_P(C95CoveredChecks, Row) {
  const CoveredCase& c = GetParam();
  AddReturns({kCoveredEmployee});
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  QString focused;
  script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
    auto& dialog = static_cast<fvui::DbRecordViewDialog&>(d);
    dialog.navigator()->click(fvui::DbNavigator::Insert);
    fvdb::Table& rows = *w->txFormD;
    formtest::SetFields(rows, c.values);
    try {
      rows.post();
    } catch (const fvui::SilentAbort&) {
      EXPECT_EQ(rows.state(), fvdb::DatasetState::Insert);
      if (QWidget* f = d.focusWidget()) focused = f == dialog.control(c.focus) ? c.focus : "other";
    }
  });
  const int before = script.texts().size();
  w->bDetailManage->click();
  const QStringList texts = script.texts().mid(before);
  if (QString(c.message).isEmpty()) {
    EXPECT_TRUE(texts.isEmpty()) << texts.join("|").toStdString();
    EXPECT_EQ(CoveredRowsOf("T5CD"), 1);
  } else {
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts.first(), c.message);
    EXPECT_EQ(CoveredRowsOf("T5CD"), 0);
    EXPECT_EQ(focused, c.focus);
  }
  script.verify();
}

const Values kRowGood = {{"FirstName", "Cy"}, {"LastName", "Lee"}, {"TIN", "111111111"},
                         {"Jul", true}};

INSTANTIATE_TEST_SUITE_P(
    Cases, C95CoveredChecks,
    ::testing::Values(
        CoveredCase{"Complete", kRowGood, "", ""},
        CoveredCase{"FirstName", With(kRowGood, {{"FirstName", ""}}), "First name is required.",
                    "FirstName"},
        CoveredCase{"LastName", With(kRowGood, {{"LastName", ""}}), "Last name is required.",
                    "LastName"},
        CoveredCase{"SsnOrBirthDate", With(kRowGood, {{"TIN", ""}}),
                    "SSN or Date of Birth required.", "TIN"},
        CoveredCase{"BirthDateStandsIn", With(kRowGood, {{"TIN", ""}, {"BirthDate", QDate(1990, 2, 3)}}),
                    "", ""},
        CoveredCase{"Months", With(kRowGood, {{"Jul", false}}), "Months of Coverage not specified.",
                    "JTD"}),
    [](const ::testing::TestParamInfo<CoveredCase>& info) { return std::string(info.param.name); });

// Twelve ticked months are stored as "All 12 Months" alone; "All 12 Months" with a month too.
TEST_F(C95Covered, MonthsAreKeptInOneForm) {
  AddReturns({kCoveredEmployee});
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  Values twelve = {{"FirstName", "Cy"}, {"TIN", "111111111"}};
  for (const char* m : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct",
                        "Nov", "Dec"})
    twelve[m] = true;
  AddThroughDialog(w, script, twelve);
  AddThroughDialog(w, script, {{"FirstName", "Di"}, {"TIN", "222222222"}, {"JTD", true},
                               {"Mar", true}});
  const auto rows = FVDM->ZADOVeroDoreBase.select(
      "SELECT JTD, Jan, Mar, Dec FROM {T5CD" + ::ActiveClientId + "} ORDER BY Counter");
  ASSERT_EQ(rows.size(), 2);
  for (const auto& r : rows) {
    EXPECT_EQ(r.value(0).toInt(), 1);
    EXPECT_EQ(r.value(1).toInt() + r.value(2).toInt() + r.value(3).toInt(), 0);
  }
  script.verify();
}

}  // namespace

namespace {

// Totals over the non-void returns and their covered individuals, with the two SSN hashes.
TEST_F(C95Covered, TotalsSkipVoidReturnsAndTheirRows) {
  AddReturns({With(kCoveredEmployee, {{"TIN", "100000001"}, {"RGuid", "T1"}}),
              With(kCoveredEmployee, {{"TIN", "100000002"}, {"RGuid", "T2"}}),
              With(kCoveredEmployee, {{"TIN", "900000000"}, {"RGuid", "TV"}, {"Void", true}})});
  fvdb::Table rows(FVDM->ZADOVeroDoreBase);
  rows.setTableName("T5CDABC");
  rows.open();
  const std::vector<std::pair<const char*, const char*>> covered = {
      {"T1", "000000010"}, {"T1", "000000020"}, {"T2", ""}, {"TV", "000000400"}};
  for (const auto& [guid, tin] : covered) {
    rows.append();
    rows.fieldByName("RGuid").setAsString(guid);
    rows.fieldByName("TIN").setAsString(tin);
    rows.fieldByName("JTD").setAsBoolean(true);
    rows.post();
  }
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->MenuItem("Totals")->trigger();
  EXPECT_EQ(w->TotalReturns, 2);
  EXPECT_EQ(w->ReturnHash, 200000003);
  EXPECT_EQ(w->TotalCovered, 3);
  EXPECT_EQ(w->CoveredHash, 30);
  EXPECT_TRUE(script.texts().contains(
      "Totals (Voids Excluded):\r\rEmployees = 2\rHash of SSN: 200000003\r\rCovered Individuals = "
      "3\rHash of SSN: 30"));
  script.verify();
}

}  // namespace
