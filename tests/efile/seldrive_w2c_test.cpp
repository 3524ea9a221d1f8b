// Tests of the W-2c e-file options dialog that need no database: which corrections the state
// list and the foreign box leave out (only those whose own previously reported states are all
// excluded; one without any state stays in), which states get no state record, the pop-up
// menu, the resubmission values read from the folder's correction file, and OK's refusals (an
// existing file that is no correction file, missing submitter data).
#include "efile/SelDriveW2c.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/SilentAbort.h"
#include "tests/common/TestDir.h"

namespace {

// The file is closed when f goes out of scope, so the bytes are on disk before a dialog reads the
// folder. A failed ASSERT_TRUE leaves only this helper; the calling test goes on.
void WriteHead(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Builds a blank RCA record of 1024 bytes plus the line end, with the flag at offset 316 and the
// WFID at 317 to 322. Padding the WFID to six keeps the record length: "XY" becomes "XY" and four
// blanks. A longer WFID would not be cut and would lengthen the record.
QByteArray CorrectionHead(char resubmission, const char* wfid) {
  QByteArray rca = QByteArray("RCA").leftJustified(1024, ' ');
  rca[316] = resubmission;
  rca.replace(317, 6, QByteArray(wfid).leftJustified(6, ' '));
  return rca + "\r\n";
}

// The menu texts are compared as a whole list, so an added or reordered action fails. The group
// titles are only looked up, but must match exactly, including their outer blanks and the & that
// marks the shortcut key.
TEST(SelectDriveW2c, FormDiffersFromTheW2DialogOnlyWhereItShould) {
  TfmSelectDriveW2c d;
  EXPECT_EQ(d.windowTitle(), "W-2c Electronic Filing");
  const QStringList codes = d.StateCodes();
  EXPECT_EQ(codes.size(), 62);
  EXPECT_TRUE(codes.contains("99"));
  EXPECT_TRUE(codes.contains("PR"));
  QStringList actions;
  for (QAction* a : d.StateListPopup->actions()) actions << a->text();
  EXPECT_EQ(actions, (QStringList{"Exclude ALL States", "Include ALL States"}));
  QStringList groups;
  for (QGroupBox* g : d.findChildren<QGroupBox*>()) groups << g->title();
  EXPECT_TRUE(groups.contains(" Destination Folder "));
  EXPECT_TRUE(groups.contains(" &Resubmittal Info."));
  EXPECT_TRUE(groups.contains(" Submitter Information "));
  EXPECT_TRUE(groups.contains(" Correspondence Information "));
}

TEST(SelectDriveW2c, WhoIsLeftOut) {
  TfmSelectDriveW2c d;
  struct Case {
    const char* name;
    QStringList checked;
    bool excludeForeign;
    const char* state1;
    const char* state2;
    bool foreign;
    bool excluded;
  };
  // Blanks of any length count as no state: with CA checked, CA with a blank second state goes
  // out, while two blank states stay in. A code outside the list, such as XX, can't be checked and
  // so keeps its correction in.
  const Case cases[] = {
      {"nothing checked: everyone", {}, false, "", "", false, false},
      {"nothing checked: any state", {}, false, "CA", "NY", false, false},
      {"no state at all stays in", {"CA"}, false, "", "", false, false},
      {"a state of blanks is no state", {"CA"}, false, "  ", " ", false, false},
      {"the only state checked", {"CA"}, false, "CA", "", false, true},
      {"the only state checked, state 2 blanks", {"CA"}, false, "CA", "  ", false, true},
      {"the only state checked, as state 2", {"CA"}, false, "", "ca", false, true},
      {"one state of two included", {"CA"}, false, "CA", "NY", false, false},
      {"both states checked", {"CA", "NY"}, false, "CA", "NY", false, true},
      {"a state not in the list stays in", {"CA"}, false, "XX", "", false, false},
      {"foreign box leaves a foreign employee out", {}, true, "", "", true, true},
      {"foreign box keeps a domestic one", {}, true, "CA", "", false, false},
      {"every state checked leaves out every stated one", {"*"}, false, "TX", "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.IncludeAllStates();
    for (const QString& s : c.checked) {
      // "*" is this table's own sign for all states and is never passed to SetStateExcluded.
      if (s == "*")
        d.ExcludeAllStates();
      else
        d.SetStateExcluded(s, true);
    }
    d.chExcludeForeign->setChecked(c.excludeForeign);
    EXPECT_EQ(d.IsExcluded(c.state1, c.state2, c.foreign), c.excluded);
  }
  d.chExcludeForeign->setChecked(false);
  d.IncludeAllStates();
  d.SetStateExcluded("CA", true);
  EXPECT_TRUE(d.IsStateChecked("CA"));
  EXPECT_TRUE(d.IsStateChecked("ca"));
  // Blank states count as checked here, although IsExcluded keeps a correction that has no state.
  // XX, which is not in the list, does not count as checked.
  EXPECT_TRUE(d.IsStateChecked(""));
  EXPECT_TRUE(d.IsStateChecked("  "));
  EXPECT_FALSE(d.IsStateChecked("NY"));
  EXPECT_FALSE(d.IsStateChecked("XX"));
}

TEST(SelectDriveW2c, OkIsRefusedOnlyWhenEverythingIsLeftOut) {
  TfmSelectDriveW2c d;
  // Foreign employees could still be reported at this point, so OK stays enabled until their box
  // is checked too.
  d.ExcludeAllStates();
  EXPECT_TRUE(d.bOkay->isEnabled());
  d.chExcludeForeign->setChecked(true);
  EXPECT_FALSE(d.bOkay->isEnabled());
  d.SetStateExcluded("OR", false);
  EXPECT_TRUE(d.bOkay->isEnabled());
}

TEST(SelectDriveW2c, ResubmissionValuesComeFromTheFoldersCorrectionFile) {
  struct Case {
    const char* name;
    QByteArray head;
    bool resubmission;
    const char* wfid;
  };
  // The last row keeps 330 of the 1026 bytes. That still covers the flag and the WFID, which end
  // at offset 322, so both are read even though the record is incomplete. The padded WFID comes
  // back without its blanks.
  const Case cases[] = {
      {"no file", QByteArray(), false, ""},
      {"a resubmission", CorrectionHead('1', "AB12CD"), true, "AB12CD"},
      {"not a resubmission", CorrectionHead('0', "      "), false, ""},
      {"a short correction file", CorrectionHead('1', "XY").left(330), true, "XY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fvtest::TestDir dir;
    // An empty head means that no file is written at all, not that an empty one is.
    if (!c.head.isEmpty()) WriteHead(dir.file("W2REPORT"), c.head);
    TfmSelectDriveW2c d;
    // The box and the edit start out filled, so the rows expecting false and "" prove that
    // SetFolder replaces old values.
    d.chWFID->setChecked(true);
    d.edWFID->setText("XXXXXX");
    d.SetFolder(dir.path());
    EXPECT_EQ(d.IsResubmission(), c.resubmission);
    EXPECT_EQ(d.GetResubmissionWFID(), c.wfid);
    EXPECT_EQ(d.GetDestinationFolder(), dir.path() + "/");
  }
}

TEST(SelectDriveW2c, AWageFileInTheFolderIsWarnedAboutAndRefused) {
  fvtest::TestDir dir;
  // Filling with '1' puts a '1' at offset 316, where a correction file has its resubmission flag,
  // and "111111" where it has its WFID. A dialog that read these without checking for RCA first
  // would report a resubmission.
  WriteHead(dir.file("W2REPORT"), QByteArray("RA").leftJustified(512, '1') + "\r\n");
  TfmSelectDriveW2c d;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter scope(script);
  // Both answers are queued before the dialog sees the folder, in the order the messages are
  // expected: first the warning, then the refusal.
  script.answer(fvui::DialogResult::Ok, "WARNING: Existing file\r\n\r\n");
  script.answer(fvui::DialogResult::Ok, "ACCESS DENIED: Existing file\r\n\r\n");
  d.chWFID->setChecked(true);
  d.SetFolder(dir.path());
  EXPECT_FALSE(d.IsResubmission());
  EXPECT_EQ(d.edWFID->text(), "");
  // The warning does not reject the folder: the edit still shows it, and only OK is refused.
  EXPECT_EQ(d.edDestinationFolder->text(), QDir::toNativeSeparators(dir.path()));
  EXPECT_THROW(d.bOkayClick(), fvui::SilentAbort);
  script.verify();
  const auto asked = script.prompts();
  // An ASSERT, because asked[0] below may be read only if the prompts were recorded.
  ASSERT_EQ(asked.size(), 2);
  EXPECT_TRUE(asked[0].text.contains("W2REPORT\r\n\r\ndoes not contain a valid submitter (RCA) record"));
  EXPECT_NE(d.result(), QDialog::Accepted);
  // The file itself is untouched.
  QFile f(dir.file("W2REPORT"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("RA1"));
}

TEST(SelectDriveW2c, OkNeedsTheSubmitterData) {
  fvtest::TestDir dir;
  TfmSelectDriveW2c d;
  // The folder is empty, so no message about an existing file comes first and the one queued
  // answer is enough.
  d.SetFolder(dir.path());
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter scope(script);
  script.answer(fvui::DialogResult::Ok,
                "The following required information is missing:\r\n\r\nSubmitter Information: EIN");
  EXPECT_THROW(d.bOkayClick(), fvui::SilentAbort);
  script.verify();
  EXPECT_NE(d.result(), QDialog::Accepted);
}

}  // namespace
