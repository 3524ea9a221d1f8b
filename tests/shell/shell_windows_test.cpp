// The small shell windows: the logged-users list (its legend and colouring, Verify refused
// while another session has the table and clearing only stale rows otherwise), the country
// codes (letter keys, caption, column widths), the message window's height and the exit
// confirmation's answers and check box.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUuid>

#include "core/fvdm/DatabaseKey.h"
#include "platform/ui/DbGrid.h"
#include "shell/uCountryCodes.h"
#include "shell/uLoggedUsers.h"
#include "shell/uOkayToExit.h"
#include "shell/umsgwindow.h"
#include "tests/shell/main_fixture.h"

namespace shelltest {
namespace {

// Each test runs against a program the fixture has started: it builds a shell window or opens it
// through the program, drives it with clicks, key events or direct calls, then compares table
// rows, cell styles and recorded prompts. Answers are queued in script before the call that raises
// the question, because the window asks while that call is still running. The session helpers work
// through FVDM->ActiveUsers, the table whose state the Verify tests also check, so they move its
// cursor. TearDown deletes the windows through their global pointers before the program itself is
// taken down.
class ShellWindowsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    // Drops what the start left in the script, so that tests counting prompts count only their
    // own.
    script.clear();
  }
  void TearDown() override {
    // Several tests put this window on the stack, so the pointer must be null again once such a
    // window is gone. Deleting a null pointer does nothing.
    delete fmLoggedUsers;
    delete fvCountryCodes;
    delete fmMsgWindow;
    ShellTest::TearDown();
  }
  // A row another run left behind (its program ended without removing it).
  QString AddStaleSession(const QString& user = "OTHER") {
    // A fresh identifier for each row keeps the stale rows distinct from one another and from this
    // run's SessionId.
    const QString guid = QUuid::createUuid().toString().toUpper();
    fvdb::Table& users = FVDM->ActiveUsers;
    // The table is left open afterwards, which SessionIds needs, since it refreshes the table
    // without opening it.
    if (!users.active()) users.open();
    users.append();
    users.fieldByName("UserID").setAsString(user);
    users.fieldByName("MyGuid").setAsString(guid);
    users.post();
    return guid;
  }
  // Returns the identifiers of all rows now in the table. The refresh comes first so that rows
  // removed or added elsewhere are seen, and the sort makes whole-list comparisons independent of
  // row order. The cursor ends past the last row.
  QStringList SessionIds() {
    QStringList ids;
    fvdb::Table& users = FVDM->ActiveUsers;
    users.refresh();
    for (users.first(); !users.eof(); users.next())
      ids << users.fieldByName("MyGuid").asString().trimmed();
    ids.sort();
    return ids;
  }
};

// --- logged users ------------------------------------------------------------------------------

TEST_F(ShellWindowsTest, TheLegendShowsOnlyWithOtherSessionsAndThisRunsRowIsAqua) {
  TfmLoggedUsers window(*FVDM);
  EXPECT_EQ(fmLoggedUsers, &window);
  EXPECT_EQ(window.windowTitle(), "Users Currently Working in Formvale");
  window.show();
  EXPECT_TRUE(window.Timer1->isActive());
  EXPECT_FALSE(window.Legend->isVisibleTo(&window));

  const QString other = AddStaleSession();
  // The timer's handler is called directly, so the test need not wait for an interval to pass.
  window.Timer1Timer();
  EXPECT_TRUE(window.Legend->isVisibleTo(&window));

  // Every cell of this run's row black on aqua; the other row as the grid draws it.
  fvui::DbGridModel* model = window.UsersGrid->gridModel();
  // Two rows: the one this run added at its start and the stale one.
  ASSERT_EQ(model->rowCount(), 2);
  int ownRows = 0;
  for (int row = 0; row < model->rowCount(); ++row) {
    const fvui::DbGridRow* values = model->rowValues(row);
    ASSERT_TRUE(values);
    const bool own = values->asString("MyGuid").trimmed() == SessionId;
    // The bool adds 0 or 1. The final total of 1 proves that both the coloured and the uncoloured
    // expectations were exercised.
    ownRows += own;
    for (int column = 0; column < model->columnCount(); ++column) {
      fvui::DbGridCell cell;
      cell.row = row;
      cell.column = column;
      cell.values = values;
      // A new style holds invalid colours, equal to QColor(), so the other row passes only if the
      // handler leaves both untouched.
      fvui::DbGridCellStyle style;
      window.UsersGrid->onCalcCellColors(cell, style);
      EXPECT_EQ(style.background, own ? QColor(Qt::cyan) : QColor());
      EXPECT_EQ(style.foreground, own ? QColor(Qt::black) : QColor());
    }
  }
  EXPECT_EQ(ownRows, 1);
  EXPECT_EQ(model->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Session ID");
}

TEST_F(ShellWindowsTest, VerifyRemovesTheStaleSessionsAndKeepsThisRunsRow) {
  const QString stale1 = AddStaleSession("GONE1");
  AddStaleSession("GONE2");
  // This run's own row plus the two stale ones.
  ASSERT_EQ(SessionIds().size(), 3);
  TfmLoggedUsers window(*FVDM);
  window.show();
  script.answer(fvui::DialogResult::Yes, "Verification requires exclusive access to Formvale!");
  window.bVerify->click();
  // Comparing the whole list shows both that the stale rows went and that this run's row stayed.
  EXPECT_EQ(SessionIds(), QStringList{SessionId});
  EXPECT_TRUE(script.texts().contains("Completed successfully!"));
  // Shared again, and the window goes on following the table.
  EXPECT_TRUE(FVDM->ActiveUsers.active());
  EXPECT_FALSE(FVDM->ActiveUsers.exclusive());
  EXPECT_TRUE(window.Timer1->isActive());
  EXPECT_FALSE(window.Legend->isVisibleTo(&window));
  script.verify();
}

TEST_F(ShellWindowsTest, VerifyIsRefusedWhileAnotherSessionHasTheTableOpen) {
  AddStaleSession();
  // Another workstation's program: its own connection with the table open.
  fvdb::Database other;
  other.setFileName(DatabasePath);
  // The second connection opens the same file, so it needs the same installation key, taken from
  // the program's folder.
  other.setPassword(fvdm::LoadOrCreateInstallationKey(ProgramFolder));
  other.connect(false);
  fvdb::Table theirs(other);
  theirs.setTableName("ActiveUsers");
  // This open table is what denies Verify its exclusive access; the stale row alone would not.
  theirs.open();

  TfmLoggedUsers window(*FVDM);
  window.show();
  script.answer(fvui::DialogResult::Yes, "Verification requires exclusive access");
  window.bVerify->click();
  // Stops the test here if nothing was shown, because last() must not be called on an empty list.
  ASSERT_FALSE(script.prompts().isEmpty());
  EXPECT_EQ(script.prompts().last().kind, fvui::MessageKind::Error);
  EXPECT_TRUE(script.prompts().last().text.startsWith(
      "Exclusive access denied!\r\n\r\nMake sure all users are logged off and try again"));
  EXPECT_EQ(SessionIds().size(), 2);  // nothing deleted
  EXPECT_TRUE(FVDM->ActiveUsers.active());
  EXPECT_FALSE(FVDM->ActiveUsers.exclusive());

  // Once it has gone, the same Verify goes through.
  theirs.close();
  other.disconnect();
  // The first Yes was used up by the refused attempt, so the second click needs its own answer.
  script.answer(fvui::DialogResult::Yes, "Verification requires exclusive access");
  window.bVerify->click();
  EXPECT_EQ(SessionIds(), QStringList{SessionId});
  script.verify();
}

TEST_F(ShellWindowsTest, VerifyAnsweredNoChangesNothing) {
  AddStaleSession();
  TfmLoggedUsers window(*FVDM);
  window.show();
  script.answer(fvui::DialogResult::No, "Verification requires exclusive access");
  window.bVerify->click();
  EXPECT_EQ(SessionIds().size(), 2);
  // The question is the only prompt: after No there is neither a success message nor an error.
  EXPECT_EQ(script.prompts().size(), 1);
  script.verify();
}

TEST_F(ShellWindowsTest, TheModalListIsFreedWhenItCloses) {
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) {
        // Confirms that the dialog is the global window before the unchecked cast below relies on
        // its type.
        EXPECT_EQ(&d, fmLoggedUsers);
        static_cast<TfmLoggedUsers&>(d).bClose->click();
      },
      "fmLoggedUsers");
  ShowLoggedUsers();
  EXPECT_EQ(fmLoggedUsers, nullptr);
  script.verify();
}

// --- country codes -----------------------------------------------------------------------------

TEST_F(ShellWindowsTest, ALetterMovesToTheFirstCountryAtOrAfterIt) {
  ShowCountryCodes();
  ASSERT_TRUE(fvCountryCodes);
  EXPECT_EQ(fvCountryCodes->windowTitle(), "FIPS Country Codes (2015)");
  EXPECT_EQ(fvCountryCodes->pos(), QPoint(75, 75));
  fvdb::Table& country = FVDM->Country;
  // The expected row, found by walking the table in its own order.
  auto firstAtOrAfter = [&country](const QString& letter) {
    for (country.first(); !country.eof(); country.next()) {
      const QString name = country.fieldByName("Country").asString();
      if (name.compare(letter, Qt::CaseInsensitive) >= 0) return name;
    }
    return QString();
  };
  for (const char* letter : {"b", "Q", "z"}) {
    SCOPED_TRACE(letter);
    const QString expected = firstAtOrAfter(QString::fromLatin1(letter).toUpper());
    ASSERT_FALSE(expected.isEmpty());
    // The search left the cursor on the expected row. Without going back to the first row, the
    // check would pass even if the grid ignored the key.
    country.first();
    // The key code is counted from Key_A, so b becomes B, offset 1, Key_B. The event's text keeps
    // the letter's own case, so small and capital letters are both tried.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A + (QChar(letter[0]).toUpper().unicode() - 'A'),
                  Qt::NoModifier, QString::fromLatin1(letter));
    QApplication::sendEvent(fvCountryCodes->CountryGrid, &key);
    EXPECT_EQ(country.fieldByName("Country").asString(), expected);
  }
}

TEST_F(ShellWindowsTest, ExtraWidthGoesAlternatelyToTheSecondColumnThenTheFirst) {
  struct Case {
    int extra;
    QVector<int> widths;
  };
  // An odd pixel goes to the second column. With 5 extra, the second gets three (60 to 63) and the
  // first two (200 to 202).
  const Case cases[] = {{0, {200, 60}}, {1, {200, 61}}, {2, {201, 61}}, {5, {202, 63}}};
  for (const Case& c : cases) {
    EXPECT_EQ(TfvCountryCodes::SpreadExtraWidth({200, 60}, c.extra), c.widths) << c.extra;
  }
}

// --- message window ----------------------------------------------------------------------------

TEST_F(ShellWindowsTest, TheMessageWindowIsHighEnoughForAllItsLinesAndHidesOnEmptyText) {
  fvMain->ShowMessageWindow("  one\ntwo\nthree\nfour\nfive  ");
  ASSERT_TRUE(fmMsgWindow);
  EXPECT_TRUE(fmMsgWindow->isVisible());
  // Blanks at both ends are dropped while the inner line breaks stay.
  EXPECT_EQ(fmMsgWindow->Text(), "one\ntwo\nthree\nfour\nfive");
  EXPECT_EQ(fmMsgWindow->LineCount(), 5);
  const int fiveLines = fmMsgWindow->height();
  EXPECT_GE(fiveLines, 5 * fmMsgWindow->LineHeight());
  // The upper bound keeps the window from being a full line too high, borders aside.
  EXPECT_LT(fiveLines, 6 * fmMsgWindow->LineHeight() + 2 * TfmMsgWindow::kBorder);

  // A long line wraps: the window grows with the wrapped lines.
  fvMain->ShowMessageWindow(QString(40, 'x').append(' ').repeated(8));
  EXPECT_GT(fmMsgWindow->LineCount(), 1);
  EXPECT_GE(fmMsgWindow->height(), fmMsgWindow->LineCount() * fmMsgWindow->LineHeight());

  fvMain->ShowMessageWindow("   ");
  EXPECT_FALSE(fmMsgWindow->isVisible());
}

// --- exit confirmation -------------------------------------------------------------------------

TEST_F(ShellWindowsTest, TheExitConfirmationsAnswerAndCheckBoxDecideTheExitAndTheNextOne) {
  struct Case {
    fvui::DialogResult answer;
    bool keepAsking;
    bool closes;
  };
  // All four combinations, showing that closing depends on the answer alone and the next question
  // on the check box alone.
  const Case cases[] = {{fvui::DialogResult::Yes, true, true},
                        {fvui::DialogResult::No, true, false},
                        {fvui::DialogResult::Yes, false, true},
                        {fvui::DialogResult::No, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.answer) << " keep " << c.keepAsking);
    // An earlier case may have turned the question off, and then the dialog would not appear in
    // this one.
    fvMain->Settings().OkayToExit = true;
    script.clear();
    // Starts false, so the check below also fails if the dialog is never shown.
    bool shownChecked = false;
    script.answerDialog(
        int(c.answer),
        [&](QDialog& d) {
          auto& dialog = static_cast<TfmOkayToExit&>(d);
          shownChecked = dialog.cbShowWindow->isChecked();
          dialog.cbShowWindow->setChecked(c.keepAsking);
        },
        "fmOkayToExit");
    if (c.closes) {
      // Past the question the program ends its run: decline the reminder.
      script.answer(fvui::DialogResult::No, "BACKUP REMINDER!");
    }
    bool canClose = false;
    fvMain->FormCloseQuery(canClose);
    EXPECT_EQ(canClose, c.closes);
    EXPECT_TRUE(shownChecked);  // every showing starts checked
    EXPECT_EQ(fvMain->Settings().OkayToExit, c.keepAsking);
    // The notice on how to turn the question back on appears exactly when the box was cleared,
    // whether the answer was Yes or No.
    EXPECT_EQ(script.texts().contains(
                  "Select\r\n\r\nConfirm \"Okay to Exit\"\r\n\r\non the 'Preferences' menu."),
              !c.keepAsking);
    script.verify();
  }
}

TEST_F(ShellWindowsTest, NoWithTheCheckBoxClearedStillEndsTheQuestionForTheNextExit) {
  script.answerDialog(
      int(fvui::DialogResult::No),
      [](QDialog& d) { static_cast<TfmOkayToExit&>(d).cbShowWindow->setChecked(false); },
      "fmOkayToExit");
  // Starts true, so the false below must have been written by FormCloseQuery.
  bool canClose = true;
  fvMain->FormCloseQuery(canClose);
  EXPECT_FALSE(canClose);
  // Only the reminder is queued for the second exit, since the cleared box has removed the
  // question.
  script.answer(fvui::DialogResult::No, "BACKUP REMINDER!");
  fvMain->FormCloseQuery(canClose);
  EXPECT_TRUE(canClose);
  EXPECT_EQ(script.prompts().size(), 3);  // the dialog, the notice, the reminder: no question
  script.verify();
}

}  // namespace
}  // namespace shelltest
