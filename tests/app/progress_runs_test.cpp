// The main window's meter on the W-2 window's long runs, in the assembled program: Tools >
// Compute FICA for All Employees... and Tools > Assign Control Numbers... run the meter from 0 to
// the number of returns (void ones included), end with it full and hide it; the work is stored
// whole.
#include <QProgressBar>

#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "shell/Main.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

class ProgressRunsTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer({{"W2ComputeFICA", true}, {"W2SetControl", true}, {"W2TypeOfEmployer", "R"}});
    if (HasFatalFailure()) return;
    std::vector<Values> rows;
    for (const char* last : {"ADAMS", "BAKER", "CRUZ"})
      rows.push_back({{"FirstName", "ANN"},
                      {"LastName", last},
                      {"TIN", "123456789"},
                      {"Wages", "1000"},
                      {"Void", QString(last) == "CRUZ"}});
    formtest::AddReturnsTo("T0W2", rows);
    window = OpenForm("W-2");
    ASSERT_TRUE(window);
    ASSERT_TRUE(fvMain->Meter);
    QObject::connect(fvMain->Meter, &QProgressBar::valueChanged,
                     [this](int v) { positions << v; });
  }

  static int Count(const QString& where) {
    const auto rows = FVDM->ZADOVeroDoreBase.select("SELECT COUNT(*) FROM {T0W2ABC} WHERE " + where);
    return rows.isEmpty() ? -1 : rows.first().value(0).toInt();
  }

  void ExpectMeterRanOverThree() {
    EXPECT_EQ(fvMain->Meter->maximum(), 3);
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_EQ(positions.last(), 3);
    EXPECT_FALSE(fvMain->Meter->isVisible());
  }

  fvform::TFormWindow* window = nullptr;
  QList<int> positions;
};

TEST_F(ProgressRunsTest, ComputeFicaForAllEmployeesRunsTheMeter) {
  script.clear();
  script.answer(fvui::DialogResult::Yes, "compute FICA");
  Click("Tools", "Compute FICA for All Employees...");
  EXPECT_EQ(script.pending(), 0);
  EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(" | ").toStdString();
  ExpectMeterRanOverThree();
  // The two returns that are not void got their social security wages.
  EXPECT_EQ(Count("SSWages > 0"), 2);
}

TEST_F(ProgressRunsTest, AssignControlNumbersRunsTheMeter) {
  script.clear();
  script.answer(fvui::DialogResult::Yes, "control number");
  Click("Tools", "Assign Control Numbers...");
  EXPECT_EQ(script.pending(), 0);
  EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(" | ").toStdString();
  ExpectMeterRanOverThree();
  EXPECT_EQ(Count("TRIM(COALESCE(Control, '')) <> ''"), 2);
}

}  // namespace
}  // namespace apptest
