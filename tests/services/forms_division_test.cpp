// The forms-shop window: the shop's list-page addresses, the nine links with their search texts
// (typed from the shop's list), the caption with the shop's name and telephone, the link hints,
// the picture that closes it, the Messages pane while it shows, the start-up switch it hands
// back to the main window, and its global.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>

#include "platform/settings/SettingsStore.h"
#include "platform/ui/HintText.h"
#include "platform/ui/ScriptedPrompter.h"
#include "services/FormsDivision.h"
#include "shell/Main.h"
#include "tests/common/TestDir.h"

namespace {

TEST(FormsDivision, ListPageAddressesUseTheShopHostAndEncodeTheSearch) {
  const struct {
    const char* host;
    const char* filter;
    const char* address;  // empty: refused
  } cases[] = {
      {"forms.example.com", "1099", "https://forms.example.com/FormsListItems.php?FilterText=1099"},
      {"https://forms.example.com/", "W-2",
       "https://forms.example.com/FormsListItems.php?FilterText=W-2"},
      {"forms.example.com", "a&b=c d",
       "https://forms.example.com/FormsListItems.php?FilterText="
       "a%26b%3Dc%20d"},
      {"http://forms.example.com", "1099", ""},
      {"https://u:p@forms.example.com", "1099", ""},
      {"forms.example.com?x=1", "1099", ""},
      {"", "1099", ""},
  };
  for (const auto& c : cases) {
    // The failure text names only the host, which the first and third rows share; the compared
    // addresses tell those two apart.
    EXPECT_EQ(TfmFormsDivision::ListPageAddress(c.host, c.filter), c.address) << c.host;
  }
}

// Each test gets its own main window over a settings file in a temporary folder. Members are
// destroyed in reverse order, so the folder outlasts the main window, and script must stay
// declared before use, which refers to it.
class FormsDivisionWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    TfvMainEnvironment env;
    env.SettingsPath = dir.file("FORMVALE.ini");
    env.TrayCanShowBalloons = [] { return false; };
    // Addresses are collected in a list instead of reaching a browser, so a test can count them
    // and compare their order.
    env.OpenUrl = [this](const QString& url) { opened << url; };
    // The shop's host, name and telephone are written before the main window is made from the same
    // path, so they are in place whenever it reads them.
    fvsettings::SettingsStore settings(env.SettingsPath);
    settings.writeString("Web", "FormsShop", "shop.example.com");
    settings.writeString("Web", "FormsShopName", "FormsShop.example");
    settings.writeString("Web", "FormsShopPhone", "1-800-555-0100");
    main = std::make_unique<TfvMain>(env);
  }
  fvtest::TestDir dir;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
  std::unique_ptr<TfvMain> main;
  QStringList opened;
};

TEST_F(FormsDivisionWindow, ShowingItGuidesClosingItClearsAndHandsBackTheSwitch) {
  const struct {
    bool keepShowing;
    bool settingAfter;
  } cases[] = {{true, true}, {false, false}};
  for (const auto& c : cases) {
    // Both rounds start with the switch on, so a false afterwards can only come from the box
    // unticked while the window was up.
    main->Settings().FormsDivision2015 = true;
    // QPointer turns null if the window deletes itself, and deleting a null pointer is harmless,
    // so the delete at the end of the round holds either way.
    QPointer<TfmFormsDivision> window = new TfmFormsDivision();
    // The global and the main window's flag are set by construction alone, before anything is
    // shown; deleting the window resets both.
    EXPECT_EQ(fmFormsDivision, window.data());
    EXPECT_TRUE(main->FormsShopWindowExists);
    EXPECT_TRUE(window->cbShowAtStart->isChecked());
    QString shown;
    // Queued now, run by execDialog below. The pane has to be read in here, because closing the
    // window empties it again.
    script.answerDialog(QDialog::Accepted, [&](QDialog&) {
      shown = main->pnMessages->text();
      window->LinkClick("1099");
      window->cbShowAtStart->setChecked(c.keepShowing);
    });
    script.execDialog(*window);
    EXPECT_EQ(shown, "Click on a link to search our Forms Division");
    EXPECT_EQ(main->pnMessages->text(), "");
    EXPECT_EQ(main->Settings().FormsDivision2015, c.settingAfter);
    delete window.data();
    EXPECT_EQ(fmFormsDivision, nullptr);
    EXPECT_FALSE(main->FormsShopWindowExists);
  }
  // One click in each of the two rounds gives two equal entries.
  EXPECT_EQ(opened, QStringList(2, "https://shop.example.com/FormsListItems.php?FilterText=1099"));
  script.verify();
}

TEST_F(FormsDivisionWindow, TheGuideLineGoesWithTheWindowHoweverItGoes) {
  // Hidden without an answer (taken down with the program, or by the window manager).
  auto* window = new TfmFormsDivision();
  // A plain show, without a modal run, is enough to put the guide line up, and hide alone takes it
  // away.
  window->show();
  EXPECT_EQ(main->pnMessages->text(), "Click on a link to search our Forms Division");
  window->hide();
  EXPECT_EQ(main->pnMessages->text(), "");
  // A text another window showed since stays.
  window->show();
  main->ShowStatusText("Printing...");
  // The window is still visible when it is deleted. It may clear only its own line, so the newer
  // text has to survive.
  delete window;
  EXPECT_EQ(main->pnMessages->text(), "Printing...");
}

TEST_F(FormsDivisionWindow, NineLinksWithTheirSearchTextsCaptionHintsAndThePicture) {
  // Caption and search text of each link, in the bar's order.
  const std::pair<const char*, const char*> links[] = {
      {"Laser Forms", "Laser Cut Sheet"},
      {"Laser Kits", "Laser Kit"},
      {"Envelopes", "Window Envelopes"},
      {"Continuous Forms", "Continuous Forms"},
      {"Pressure Seal", "Pressure Seal Forms"},
      {"Presentation Envelopes", "Presentation Envelopes"},
      {"Income Tax Folders", "Folders"},
      {"Labor Law", "Labor Law Posters"},
      {"ACA Tax Forms", "ACA"},
  };
  QPointer<TfmFormsDivision> window = new TfmFormsDivision();
  window->show();
  EXPECT_EQ(window->windowTitle(), "Need Forms? Visit FormsShop.example * 1-800-555-0100");
  EXPECT_EQ(window->cbShowAtStart->text(), "&Show this window at startup");
  EXPECT_TRUE(window->cbShowAtStart->isChecked());
  // The loop indexes the labels by the table's size, so a different count has to stop the test
  // here.
  ASSERT_EQ(window->LinkLabels.size(), int(std::size(links)));
  for (size_t i = 0; i < std::size(links); ++i) {
    QLabel* link = window->LinkLabels[int(i)];
    EXPECT_EQ(link->text(), links[i].first);
    // The hint carries the link's caption, not its search text: "Laser Forms" searches for "Laser
    // Cut Sheet" but its hint says "Search for Laser Forms".
    EXPECT_EQ(fvui::hintOf(link),
              QString("Search for ") + links[i].first + " at~FormsShop.example|");
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(link, &enter);
    EXPECT_TRUE(link->styleSheet().contains("underline"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->styleSheet().contains("underline"));
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(link, &click);
    // Each link adds one address, so entry i belongs to link i; value() gives an empty string
    // instead of failing when a click opened nothing. "Laser Kit" is expected as
    // FilterText=Laser%20Kit.
    EXPECT_EQ(QUrl(opened.value(int(i))),
              QUrl("https://shop.example.com/FormsListItems.php?FilterText=" +
                   QString::fromLatin1(QUrl::toPercentEncoding(links[i].second))))
        << links[i].first;
  }
  // A click on the picture closes the window.
  QMouseEvent click(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                    Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window->Image1, &click);
  // The window is deleted through a posted event. No event loop runs here, so it is delivered by
  // hand before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_TRUE(main->Settings().FormsDivision2015);
}

}  // namespace
