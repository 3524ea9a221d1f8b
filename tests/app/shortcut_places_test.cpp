// Preferences > "Create Shortcut on the..." and "Delete Shortcut from the...": the desktop, the
// start menu and the programs menu are three places of the user's (the desktop folder, the
// applications folder the desktop's menu lists, and its "Programs" folder); each item writes or
// removes its own shortcut and leaves the others.
#include <QFileInfo>

#include "tests/app/app_fixture.h"
#include "tests/common/TestDir.h"

namespace apptest {
namespace {

class ShortcutPlacesTest : public AssembledProgramTest {
 protected:
  // The item of Preferences > `submenu` > `place`.
  QAction* PlaceItem(const QString& submenu, const QString& place) {
    QAction* sub = MenuItem("Preferences", submenu);
    return sub ? OpenItem(sub->menu(), place) : nullptr;
  }
  void Use(const QString& submenu, const QString& place, const QString& box) {
    script.clear();
    QAction* item = PlaceItem(submenu, place);
    ASSERT_TRUE(item) << place.toStdString();
    item->trigger();
    QCoreApplication::processEvents();
    ASSERT_FALSE(script.texts().isEmpty());
    EXPECT_EQ(script.texts().last(), box);
  }
};

TEST_F(ShortcutPlacesTest, EachPlaceHasItsOwnShortcut) {
  const QString home = dir.file("second-home");
  fvtest::ScopedEnv homeEnv("HOME", home);
  fvtest::ScopedEnv dataHome("XDG_DATA_HOME", home + "/.local/share");
  QDir().mkpath(home + "/.local/share/applications");
  QDir().mkpath(home + "/Desktop");
  struct Place {
    const char* item;
    const char* text;
    QString file;
  } places[] = {
      {"Desktop", "your desktop", home + "/Desktop/Formvale 2015.desktop"},
      {"Start Menu", "your start menu", home + "/.local/share/applications/Formvale 2015.desktop"},
      {"Programs Menu", "your programs menu",
       home + "/.local/share/applications/Programs/Formvale 2015.desktop"},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.item);
    Use("Create Shortcut on the...", p.item,
        QString("Shortcut successfully created on ") + p.text + ".");
    EXPECT_TRUE(QFileInfo::exists(p.file));
  }
  // Each deletion takes its own place's shortcut only.
  for (int gone = 0; gone < 3; ++gone) {
    const Place& p = places[2 - gone];
    SCOPED_TRACE(p.item);
    Use("Delete Shortcut from the...", p.item,
        QString("Shortcut successfully deleted from ") + p.text + ".");
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(QFileInfo::exists(places[i].file), i < 2 - gone) << places[i].item;
    // Deleting again finds none there.
    Use("Delete Shortcut from the...", p.item,
        QString("Unable to delete the shortcut from ") + p.text + ".");
  }
}

}  // namespace
}  // namespace apptest
