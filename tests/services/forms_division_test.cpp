// The forms-shop window: the shop's list-page addresses, the Messages pane while it shows, the
// start-up switch it hands back to the main window, and its global.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>

#include "platform/settings/SettingsStore.h"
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
    EXPECT_EQ(TfmFormsDivision::ListPageAddress(c.host, c.filter), c.address) << c.host;
  }
}

class FormsDivisionWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    TfvMainEnvironment env;
    env.SettingsPath = dir.file("FORMVALE.ini");
    env.TrayCanShowBalloons = [] { return false; };
    env.OpenUrl = [this](const QString& url) { opened << url; };
    fvsettings::SettingsStore(env.SettingsPath).writeString("Web", "FormsShop", "shop.example.com");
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
    main->Settings().FormsDivision2015 = true;
    QPointer<TfmFormsDivision> window = new TfmFormsDivision();
    EXPECT_EQ(fmFormsDivision, window.data());
    EXPECT_TRUE(main->FormsShopWindowExists);
    EXPECT_TRUE(window->cbShowAtStart->isChecked());
    QString shown;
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
  EXPECT_EQ(opened, QStringList(2, "https://shop.example.com/FormsListItems.php?FilterText=1099"));
  script.verify();
}

}  // namespace
