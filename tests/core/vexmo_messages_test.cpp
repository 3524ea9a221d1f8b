// Message boxes, questions and the ErrorAbort family, answered by a scripted prompter.
#include <gtest/gtest.h>

#include "core/Vexmo.h"
#include "core/vexmo/Messages.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/SilentAbort.h"
#include "tests/core/vexmo_support.h"

namespace {

using fvui::BeepKind;
using fvui::DialogResult;
using fvui::MessageKind;

class VexmoMessages : public ::testing::Test {
 protected:
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
  void TearDown() override { script.verify(); }
  const fvui::PromptRecord& last() const { return script.prompts().back(); }
};

TEST_F(VexmoMessages, ErrorAbortShowsThenAbortsSilently) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"Printer not ready", "Printer not ready."},
      {"Printer not ready!", "Printer not ready!"},
      {"Printer not ready.", "Printer not ready."},
      {"", "."},
  };
  for (const auto& c : cases) {
    script.answer(DialogResult::Ok);
    bool nextStatementRan = false;
    EXPECT_THROW(
        {
          ErrorAbort(c.text);
          nextStatementRan = true;
        },
        fvui::SilentAbort);
    EXPECT_FALSE(nextStatementRan);
    EXPECT_EQ(last().text, QString(c.shown));
    EXPECT_EQ(last().kind, MessageKind::Error);
    EXPECT_EQ(last().caption, "Error");
    EXPECT_EQ(last().buttons, QVector<DialogResult>{DialogResult::Ok});
    EXPECT_EQ(script.beeps().back(), BeepKind::Error);
  }
}

TEST_F(VexmoMessages, ErrorAbortVariantsFormatAndLoad) {
  script.answer(DialogResult::Ok).answer(DialogResult::Ok).answer(DialogResult::Ok);
  EXPECT_THROW(ErrorAbortRes(1052), fvui::SilentAbort);
  EXPECT_EQ(last().text, "Date of closing required.");
  EXPECT_THROW(ErrorAbortResFmt(1006, {QString("Name Line 1")}), fvui::SilentAbort);
  EXPECT_EQ(last().text, "Field \"Name Line 1\" requires input.");
  EXPECT_THROW(ErrorAbortFmt("Form %s: %d errors!", {QString("1099-MISC"), 3}), fvui::SilentAbort);
  EXPECT_EQ(last().text, "Form 1099-MISC: 3 errors!");
  // A bad format raises its own error before any box.
  const int before = script.prompts().size();
  EXPECT_THROW(ErrorAbortFmt("%d", {QString("x")}), EConvertError);
  EXPECT_EQ(script.prompts().size(), before);
}

TEST_F(VexmoMessages, MessageBoxVariantsMapTheirTables) {
  // Set 5, default 3, icon 4: Yes/No/Cancel, Cancel the default, question icon.
  script.answer(DialogResult::Cancel);  // closed with Escape
  EXPECT_EQ(MessageBoxRes(1038, 527, mbsYesNoCancel, mdbThird, miQuestion), IDCANCEL);
  EXPECT_EQ(last().text, "Nothing to print?");
  EXPECT_EQ(last().caption, "Electronic Reporting Options");
  EXPECT_EQ(last().kind, MessageKind::Confirmation);
  EXPECT_EQ(last().buttons,
            (QVector<DialogResult>{DialogResult::Yes, DialogResult::No, DialogResult::Cancel}));
  EXPECT_EQ(last().defaultButton, 2);
  EXPECT_FALSE(last().topMost);
  EXPECT_EQ(script.beeps().size(), 1);

  // Icons 0 and 1 are the same stop icon; defaults 0 and 1 both the first button.
  for (int icon : {miStop, miError}) {
    for (int def : {mdbNone, mdbFirst}) {
      script.answer(DialogResult::Ok);
      EXPECT_EQ(MessageBoxTopMost("t", "c", mbsOKCancel, def, icon), IDOK);
      EXPECT_EQ(last().kind, MessageKind::Error);
      EXPECT_EQ(last().defaultButton, 0);
      EXPECT_TRUE(last().topMost);
    }
  }
  const struct {
    int icon;
    MessageKind kind;
  } icons[] = {{miInformation, MessageKind::Information},
               {miExclamation, MessageKind::Warning},
               {miWarning, MessageKind::Warning}};
  for (const auto& i : icons) {
    script.answer(DialogResult::Retry);
    EXPECT_EQ(MessageBoxResCaption(9999, "Cap", mbsAbortRetryIgnore, mdbSecond, i.icon), IDRETRY);
    EXPECT_EQ(last().kind, i.kind);
    EXPECT_EQ(last().text, "");  // unknown resource: empty text, box still shown
    EXPECT_EQ(last().defaultButton, 1);
  }
  script.answer(DialogResult::Ok);
  EXPECT_EQ(MessageBoxResFmt(144, 1006, mbsOK, mdbFourth, miInformation, {42}, {QString("X")}),
            IDOK);
  EXPECT_EQ(last().text, "Total Records = 42");
  EXPECT_EQ(last().caption, "Field \"X\" requires input");
  EXPECT_EQ(last().defaultButton, 0);  // no fourth button: the first
  script.answer(DialogResult::No);
  EXPECT_EQ(MessageBoxFmt("%d file(s)", "Import %s", mbsYesNo, mdbSecond, miQuestion, {2},
                          {QString("failed!")}),
            IDNO);
  EXPECT_EQ(last().text, "2 file(s)");
  EXPECT_EQ(last().caption, "Import failed!");
  EXPECT_THROW(MessageBoxFmt("%s", "c", mbsOK, 0, 0, {}, {}), EConvertError);
}

TEST_F(VexmoMessages, StyleFlags) {
  EXPECT_EQ(MessageBoxFlags(mbsYesNoCancel, mdbThird, miQuestion), 3u + 512u + 32u + 65536u);
  EXPECT_EQ(MessageBoxFlags(mbsOK, mdbNone, miStop), 16u + 65536u);
  EXPECT_EQ(MessageBoxFlags(mbsOK, mdbFirst, miError, true), 16u + 262144u);
  EXPECT_EQ(MessageBoxFlags(mbsAbortRetryIgnore, mdbFourth, miWarning), 2u + 768u + 48u + 65536u);
  EXPECT_EQ(MessageBoxFlags(mbsRetryCancel, mdbSecond, miInformation), 5u + 256u + 64u + 65536u);
}

TEST_F(VexmoMessages, Questions) {
  const struct {
    std::function<bool()> ask;
    const char* text;
    bool beeps;
  } yesNo[] = {
      {[] { return ConfirmCancelChanges(); }, "Changes have been made!\r\nOkay to cancel?", true},
      {[] { return ConfirmCancelProcess(); }, "Okay to cancel this process?", true},
      {[] { return ConfirmDeleteAllReturns(); },
       "You are requesting to DELETE all of the selected client's returns!\r\n\r\nAre you sure?",
       true},
      {[] { return ConfirmDelete("client ABC"); }, "Okay to delete\r\nclient ABC?", true},
      {[] { return ConfirmProceed("Rebuild"); }, "Rebuild\r\n\r\nOkay to proceed?", false},
      {[] { return ConfirmRestore("Backup of X"); }, "Backup of X\r\n\r\nOkay to restore?", false},
      {[] { return ConfirmQuestion("Print now"); }, "Print now?", true},
      {[] { return ConfirmAddAnother("Recipient"); },
       "Recipient has been recorded.\r\nDo you want to add another?", false},
      {[] { return ConfirmOperatorAbort(); },
       "Operator interrupt acknowledged!\r\n\r\nOkay to abort?", true},
  };
  for (const auto& q : yesNo) {
    for (DialogResult answer : {DialogResult::Yes, DialogResult::No}) {
      const int beepsBefore = script.beeps().size();
      script.answer(answer);
      EXPECT_EQ(q.ask(), answer == DialogResult::Yes) << q.text;
      EXPECT_EQ(last().text, QString(q.text));
      EXPECT_EQ(last().caption, "Confirm");
      EXPECT_EQ(last().kind, MessageKind::Confirmation);
      EXPECT_EQ(last().buttons, (QVector<DialogResult>{DialogResult::Yes, DialogResult::No}));
      EXPECT_EQ(script.beeps().size() - beepsBefore, q.beeps ? 1 : 0) << q.text;
    }
  }
}

TEST_F(VexmoMessages, QuestionsReturningTheButton) {
  script.answer(DialogResult::Abort);
  EXPECT_EQ(ConfirmPostDuplicateTIN("123456789"), IDABORT);
  EXPECT_EQ(last().text, "Taxpayer ID \"123456789\" is already on file!\r\n\r\nOkay to post?");
  EXPECT_EQ(last().buttons,
            (QVector<DialogResult>{DialogResult::Yes, DialogResult::No, DialogResult::Abort}));
  script.answer(DialogResult::No);
  EXPECT_EQ(ConfirmAbortUnfinished("The import"), IDNO);
  EXPECT_EQ(last().text, "The import\r\nhas not finished!\r\n\r\nDo you want to abort?");
  script.answer(DialogResult::Yes);
  EXPECT_EQ(ConfirmVerifyFile("1099-Misc for Acme"), IDYES);
  EXPECT_EQ(last().text,
            "You are requesting to verify file\r\n\r\n1099-MISC FOR ACME\r\n\r\nOkay to proceed?");
  script.answer(DialogResult::No);
  EXPECT_EQ(ConfirmImport("12 records"), IDNO);
  EXPECT_EQ(last().text, "12 records\r\n\r\nOkay to import?");
  script.answer(DialogResult::Yes);
  EXPECT_TRUE(ConfirmAddDuplicate("Client", "ABC"));
  EXPECT_EQ(last().text, "Client \"ABC\" is already on file!\r\n\r\nDo you want to add another?");
  EXPECT_EQ(last().kind, MessageKind::Information);
}

TEST_F(VexmoMessages, ConfirmDeleteWithoutAskingIsSilent) {
  EXPECT_TRUE(ConfirmDelete("anything", false));
  EXPECT_TRUE(script.prompts().isEmpty());
  EXPECT_TRUE(script.beeps().isEmpty());
}

TEST_F(VexmoMessages, ShowInfoAtAndPlacement) {
  script.answer(DialogResult::Ok).answer(DialogResult::Ok).answer(DialogResult::Ok);
  ShowInfoAt("Totals", 120, 80);
  EXPECT_EQ(last().position, QPoint(120, 80));
  EXPECT_EQ(last().kind, MessageKind::Information);
  EXPECT_EQ(last().buttons, QVector<DialogResult>{DialogResult::Ok});
  ShowInfoAt("Totals", -1, -1);
  EXPECT_FALSE(last().position.has_value());
  // One negative coordinate leaves only that one to the default placement.
  ShowInfoAt("Totals", 5, -1);
  EXPECT_EQ(last().position, QPoint(5, -1));
  EXPECT_EQ(script.beeps().size(), 3);
  EXPECT_EQ(DockedDialogLeft(), 100);
  EXPECT_EQ(DockedDialogTop(200, 768), 468);
  EXPECT_FALSE(GetSystemIcon(siHand).isNull());
  EXPECT_TRUE(GetSystemIcon(42).isNull());
}

}  // namespace
