// Tests of the W-2 e-file options dialog that need no database: which employees the state list
// and the foreign box leave out (only those whose own states are all excluded; a state wage file
// holds its state's employees only), which states get no state record, the state wage file of
// one state left unchecked, the resubmission values read from the folder's wage file and OK's
// state.
#include "efile/SelDriveW2.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/SilentAbort.h"
#include "tests/common/TestDir.h"

namespace {

// "99" is expected in first place, so the order of the list matters here and not just its length.
TEST(SelectDriveW2, StateListHoldsTheSixtyTwoEntries) {
  TfmSelectDriveW2 d;
  const QStringList codes = d.StateCodes();
  EXPECT_EQ(codes.size(), 62);
  EXPECT_EQ(codes.first(), "99");
  EXPECT_TRUE(codes.contains("OR"));
}

// One dialog serves all rows, so each row first sets the state checks and the foreign box afresh.
// Without that, a state checked by an earlier row would change the result of a later one.
TEST(SelectDriveW2, WhoIsLeftOut) {
  TfmSelectDriveW2 d;
  struct Case {
    const char* name;
    QStringList checked;
    bool excludeForeign;
    const char* state1;
    const char* state2;
    bool foreign;
    bool excluded;
  };
  // With CA checked, CA/NY stays in because NY is still included, and goes only once NY is checked
  // too. A blank state is not counted as an included one, so blank/ca goes out; the lower-case
  // code matches CA.
  const Case cases[] = {
      {"nothing checked: everyone", {}, false, "", "", false, false},
      {"nothing checked: any state", {}, false, "CA", "", false, false},
      {"one state of two included", {"CA"}, false, "CA", "NY", false, false},
      {"the only state checked", {"CA"}, false, "CA", "", false, true},
      {"the only state checked, as state 2", {"CA"}, false, "", "ca", false, true},
      {"both states checked", {"CA", "NY"}, false, "CA", "NY", false, true},
      {"no state at all stays in", {"CA"}, false, "", "", false, false},
      {"a state not in the list stays in", {"CA"}, false, "ZZ", "", false, false},
      {"foreign box leaves a foreign employee out", {}, true, "", "", true, true},
      {"foreign box keeps a domestic one", {}, true, "CA", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.IncludeAllStates();
    for (const QString& s : c.checked) d.SetStateExcluded(s, true);
    d.chExcludeForeign->setChecked(c.excludeForeign);
    EXPECT_EQ(d.IsExcluded(c.state1, c.state2, c.foreign), c.excluded);
  }
  d.IncludeAllStates();
  d.SetStateExcluded("CA", true);
  EXPECT_TRUE(d.IsStateChecked("CA"));
  // A blank state counts as checked once CA is, although an employee with two blank states stays
  // in above. The two methods treat blanks differently.
  EXPECT_TRUE(d.IsStateChecked(" "));
  EXPECT_FALSE(d.IsStateChecked("NY"));
}

TEST(SelectDriveW2, OneStateLeftMakesItsStateFile) {
  fvtest::TestDir dir;
  TfmSelectDriveW2 d;
  d.ClientId = "ABC";
  d.SetFolder(dir.path());
  d.ChooseSpecificState("OR");
  // Only the employees of the state go into its file.
  EXPECT_FALSE(d.IsExcluded("OR", "", false));
  EXPECT_FALSE(d.IsExcluded("CA", "OR", false));
  // With one state chosen, a blank state no longer keeps the employee in: the file takes those
  // with OR as either state.
  EXPECT_TRUE(d.IsExcluded("", "", false));
  EXPECT_TRUE(d.IsExcluded("CA", "", false));
  EXPECT_TRUE(d.IsStateChecked("CA"));
  EXPECT_FALSE(d.IsStateChecked("OR"));
}

TEST(SelectDriveW2, OkNeedsTheSubmitterData) {
  TfmSelectDriveW2 d;
  fvui::ScriptedPrompter script;
  // The answer is queued before the click because the message is asked inside bOkayClick, which
  // then throws instead of accepting the dialog.
  fvui::ScopedPrompter scope(script);
  script.answer(fvui::DialogResult::Ok,
                "The following required information is missing:\r\n\r\nSubmitter Information: EIN");
  EXPECT_THROW(d.bOkayClick(), fvui::SilentAbort);
  script.verify();
  EXPECT_NE(d.result(), QDialog::Accepted);
}

TEST(SelectDriveW2, ResubmissionValuesComeFromTheFoldersWageFile) {
  struct Case {
    const char* name;
    QByteArray head;
    bool resubmission;
    const char* wfid;
  };
  // A full record of 512 bytes, with the resubmission flag at offset 28 and the six characters of
  // the WFID at offsets 29 to 34. Cut to 511 bytes it still holds both, yet must be ignored.
  QByteArray ra = QByteArray("RA").leftJustified(512, ' ');
  ra[28] = '1';
  ra.replace(29, 6, "AB12CD");
  const Case cases[] = {
      {"no file", QByteArray(), false, ""},
      {"shorter than a record", ra.left(511), false, ""},
      {"a resubmission", ra + "\r\n", true, "AB12CD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fvtest::TestDir dir;
    if (!c.head.isEmpty()) {
      QFile f(dir.file("W2REPORT"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.head);
    }
    TfmSelectDriveW2 d;
    // Values set beforehand show that SetFolder clears them when the folder gives none.
    d.chWFID->setChecked(true);
    d.edWFID->setText("XXXXXX");
    d.SetFolder(dir.path());
    EXPECT_EQ(d.IsResubmission(), c.resubmission);
    EXPECT_EQ(d.GetResubmissionWFID(), c.wfid);
    EXPECT_EQ(d.GetDestinationFolder(), dir.path() + "/");
  }
}

TEST(SelectDriveW2, OkIsRefusedWhenNothingCouldBeReported) {
  TfmSelectDriveW2 d;
  // Checking all states is not enough to disable OK; the foreign box must be checked as well, and
  // one state left unchecked enables it again.
  d.ExcludeAllStates();
  EXPECT_TRUE(d.bOkay->isEnabled());
  d.chExcludeForeign->setChecked(true);
  EXPECT_FALSE(d.bOkay->isEnabled());
  d.SetStateExcluded("TX", false);
  EXPECT_TRUE(d.bOkay->isEnabled());
}

}  // namespace
