// The tip of the day: where each showing starts, the "show at start" choice, the state kept in
// the settings key, and the window's behaviour with no tips or one.
#include "shell/Tips.h"
#include "tests/common/QtPrinters.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <optional>

#include "platform/settings/SettingsStore.h"
#include "platform/ui/ScriptedPrompter.h"
#include "shell/Main.h"
#include "tests/common/TestDir.h"


namespace {

// Runs the tip window against a settings file in a temporary folder, with a scripted prompter
// standing in for the user. Show queues a callback, executes the component and returns the text
// that was up before the callback did anything. The section "Tips" carries state from one showing
// to the next: LastTip is the zero-based index of the tip last seen, and ShowAtStart is the check
// box. Tests therefore write these values to set a starting point and read them back after the
// window closes.
class TipsTest : public ::testing::Test {
 protected:
  TipsTest() : store(dir.file("FORMVALE.ini")), tips(&store) { SetUpMainWindowTips(tips); }

  // Shows the window; `act` runs on it while it is up; returns the tip shown first.
  QString Show(const std::function<void(TTipForm&)>& act = {}) {
    QString first;
    // The callback captures locals by reference, which works because Execute runs it before
    // returning. The text is read ahead of act, so clicks on Next do not change the result.
    script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
      auto& form = static_cast<TTipForm&>(d);
      first = form.TipText->text();
      // Calling an empty std::function would throw, so a showing without an action skips it.
      if (act) act(form);
    });
    EXPECT_TRUE(tips.Execute());
    script.verify();
    return first;
  }

  // Members are built in this order and destroyed in reverse: store needs the folder's path, tips
  // keeps a pointer to store, and use refers to script.
  fvtest::TestDir dir;
  fvsettings::SettingsStore store;
  TTips tips;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
};

TEST_F(TipsTest, MainWindowComponentHoldsTheThirtyOneTipsUnderItsOwnKey) {
  // The indexes run from 0 to 30; the wrapping cases below depend on this count.
  EXPECT_EQ(tips.Tips.size(), 31);
  EXPECT_EQ(tips.Title, "Formvale's Tip of the Day");
  EXPECT_EQ(tips.Header, "Tax Form Preparation for 2015");
  script.answerDialog(QDialog::Accepted, [](QDialog& d) {
    auto& form = static_cast<TTipForm&>(d);
    EXPECT_EQ(form.windowTitle(), "Formvale's Tip of the Day");
    EXPECT_EQ(form.Header->text(), "Tax Form Preparation for 2015");
    EXPECT_TRUE(form.ShowAtStart->isChecked());
  });
  tips.Execute();
  // Written with the integer type into the section "Tips" of the settings key.
  EXPECT_EQ(store.readDword("Tips", "ShowAtStart", 7), 1u);
  // The default 7 differs from the expected value, so a missing entry cannot pass for a stored
  // one.
  EXPECT_EQ(store.readDword("Tips", "LastTip", 7), 0u);
}

TEST_F(TipsTest, EachShowingStartsAfterTheLastTipSeenAndWraps) {
  struct Case {
    std::optional<quint32> lastTip;
    int expectedFirst;
  };
  // The first tip is (LastTip + 1) modulo 31: 30 gives 31, which wraps to 0, and the out-of-range
  // 62 gives 63, which wraps to 1. A missing value starts at 0.
  const Case cases[] = {{std::nullopt, 0}, {0, 1}, {5, 6}, {29, 30}, {30, 0}, {62, 1}};
  for (const Case& c : cases) {
    if (c.lastTip) {
      store.writeDword("Tips", "LastTip", *c.lastTip);
    } else {
      store.deleteValue("Tips", "LastTip");
    }
    const QString first = Show();
    EXPECT_EQ(first, tips.Tips[c.expectedFirst]) << (c.lastTip ? int(*c.lastTip) : -1);
    // Showing a tip is enough to record it; Next need not be clicked.
    EXPECT_EQ(store.readDword("Tips", "LastTip", 99), quint32(c.expectedFirst));
  }
}

TEST_F(TipsTest, NextTipCyclesAndTheNextShowingContinuesAfterTheLastSeen) {
  store.writeDword("Tips", "LastTip", 28);  // starts at 29 (the 30th tip)
  QStringList seen;
  Show([&](TTipForm& form) {
    for (int i = 0; i < 3; ++i) {
      form.Next->click();
      seen << form.TipText->text();
    }
  });
  // From index 29 the three clicks reach 30, wrap to 0 and go on to 1, which is then stored as the
  // last tip seen.
  EXPECT_EQ(seen, QStringList({tips.Tips[30], tips.Tips[0], tips.Tips[1]}));
  EXPECT_EQ(store.readDword("Tips", "LastTip", 99), 1u);
  EXPECT_EQ(Show(), tips.Tips[2]);
}

TEST_F(TipsTest, ClearingShowAtStartStopsTheOfferButTheWindowStillShows) {
  EXPECT_TRUE(tips.ReadShowAtStart());  // first run: missing counts as on
  Show([](TTipForm& form) { form.ShowAtStart->setChecked(false); });
  EXPECT_FALSE(tips.ReadShowAtStart());
  EXPECT_EQ(store.readDword("Tips", "ShowAtStart", 7), 0u);
  // The Help menu's showing starts after the last tip seen, the box still cleared.
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
    auto& form = static_cast<TTipForm&>(d);
    EXPECT_FALSE(form.ShowAtStart->isChecked());
    // The showing above recorded index 0, so this one starts at 1.
    EXPECT_EQ(form.TipText->text(), tips.Tips[1]);
    form.ShowAtStart->setChecked(true);
  });
  tips.Execute();
  EXPECT_TRUE(tips.ReadShowAtStart());
}

TEST_F(TipsTest, EscapeClosesWithTheOkResultAndKeepsTheState) {
  // The script asks for Rejected and the form is rejected as well, yet its result is Accepted and
  // Execute returns true.
  script.answerDialog(QDialog::Rejected, [](QDialog& d) {
    auto& form = static_cast<TTipForm&>(d);
    form.Next->click();
    form.reject();
    EXPECT_EQ(form.result(), QDialog::Accepted);
  });
  EXPECT_TRUE(tips.Execute());
  // The window opened at 0 and Next moved to 1, which is kept although the window was left by
  // rejecting it.
  EXPECT_EQ(store.readDword("Tips", "LastTip", 99), 1u);
}

TEST_F(TipsTest, ValueOfAnotherTypeThanIntegerReachesTheCaller) {
  // Text is not converted to a number, even when it looks like one.
  store.writeString("Tips", "ShowAtStart", "1");
  EXPECT_THROW(tips.ReadShowAtStart(), fvsettings::SettingsError);
  store.writeDword("Tips", "ShowAtStart", 1);
  store.writeString("Tips", "LastTip", "3");
  // ShowAtStart is valid again here, so the error comes from LastTip: this call reads that value
  // too.
  EXPECT_THROW(tips.ReadShowAtStart(), fvsettings::SettingsError);
}

TEST_F(TipsTest, NoTipsOrOneTipDisablesNextTip) {
  struct Case {
    QStringList list;
    QString shown;
  };
  const Case cases[] = {{{}, "Sorry, there are no tips?"}, {{"Only one"}, "Only one"}};
  for (const Case& c : cases) {
    tips.Tips = c.list;
    Show([&](TTipForm& form) {
      EXPECT_EQ(form.TipText->text(), c.shown);
      EXPECT_FALSE(form.Next->isEnabled());
    });
  }
  // Two tips are the smallest list for which Next has somewhere to go.
  tips.Tips = {"A", "B"};
  Show([](TTipForm& form) { EXPECT_TRUE(form.Next->isEnabled()); });
}

TEST_F(TipsTest, DoubledAmpersandShowsAsOne) {
  tips.Tips = {"User Manuals && IRS Instructions", "x"};
  // The doubling escapes Qt's shortcut mark; the label's text itself already holds a single
  // ampersand.
  EXPECT_EQ(Show(), "User Manuals & IRS Instructions");
}

// The main window's tips component and its Help item.
TEST(TipsMainWindowTest, HelpItemShowsTheTipsWhateverShowAtStart) {
  fvtest::TestDir dir;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
  TfvMainEnvironment env;
  env.SettingsPath = dir.file("FORMVALE.ini");
  // Fixed answers keep the main window from depending on the desktop's tray and keyboard state.
  env.TrayCanShowBalloons = [] { return false; };
  env.CapsLockOn = [] { return false; };
  TfvMain main(env);
  ASSERT_NE(main.Tips1, nullptr);  // where the main timer finds it
  // With the start-up showing turned off, the window can only come from the menu item.
  main.SettingsKey().writeDword("Tips", "ShowAtStart", 0);
  main.SettingsKey().writeDword("Tips", "LastTip", 4);
  QString shown;
  script.answerDialog(QDialog::Accepted,
                      [&](QDialog& d) { shown = static_cast<TTipForm&>(d).TipText->text(); });
  ASSERT_NE(main.muMainHelpTipoftheDay, nullptr);
  main.muMainHelpTipoftheDay->trigger();
  script.verify();
  // LastTip 4 makes the next tip index 5.
  EXPECT_EQ(shown, FormvaleTips()[5]);
}

}  // namespace
