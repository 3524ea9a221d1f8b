// What a stay-on-top window opens or says comes above it: a window shown while one of the
// program's stay-on-top windows shows is lifted for that showing (its own flags untouched), and
// nothing is lifted when none shows; menus and tooltips are left alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QWindow>

#include "platform/ui/StayOnTopOpeners.h"

namespace {

bool Lifted(const QWidget& w) {
  return w.windowHandle() && w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

TEST(StayOnTopOpeners, WhatOpensWhileAStayOnTopWindowShowsComesAboveIt) {
  fvui::installStayOnTopOpeners();
  fvui::installStayOnTopOpeners();  // once is enough; twice changes nothing

  QDialog plain;
  plain.show();
  EXPECT_FALSE(Lifted(plain)) << "no stay-on-top window shows";
  plain.hide();

  QDialog onTop;
  onTop.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  onTop.show();
  EXPECT_TRUE(fvui::stayOnTopWindowShowing());
  EXPECT_FALSE(fvui::stayOnTopWindowShowing(&onTop));

  QDialog box;  // a box or a dialog it opens
  box.show();
  EXPECT_TRUE(Lifted(box));
  EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "its own flags stay";
  // What the lifted box opens in turn comes above it too.
  onTop.hide();
  QDialog next;
  next.show();
  EXPECT_TRUE(Lifted(next));
  next.hide();
  box.hide();
  EXPECT_FALSE(Lifted(box)) << "lifted for one showing only";

  // Pop-ups are never lifted.
  onTop.show();
  QMenu menu;
  menu.addAction(QStringLiteral("item"));
  menu.popup(QPoint(0, 0));
  EXPECT_FALSE(Lifted(menu));
  menu.hide();
  // A window shown after the stay-on-top one went is not lifted.
  onTop.hide();
  box.show();
  EXPECT_FALSE(Lifted(box));
}

// A window opened from the active stay-on-top window is owned by it while it shows (the window
// manager keeps an owned window above its owner), and goes back to its own owner afterwards.
TEST(StayOnTopOpeners, WhatTheActiveStayOnTopWindowOpensIsOwnedByIt) {
  fvui::installStayOnTopOpeners();
  QWidget main;
  main.show();
  QDialog onTop(&main);
  onTop.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  onTop.show();
  QApplication::setActiveWindow(&onTop);
  ASSERT_EQ(QApplication::activeWindow(), &onTop);

  QDialog opened(&main);  // made with the main window as its parent
  opened.show();
  ASSERT_TRUE(opened.windowHandle());
  EXPECT_EQ(opened.windowHandle()->transientParent(), onTop.windowHandle());
  opened.hide();
  EXPECT_EQ(opened.windowHandle()->transientParent(), main.windowHandle());

  // Opened while an ordinary window is active: its owner is left alone.
  onTop.hide();
  QApplication::setActiveWindow(&main);
  opened.show();
  EXPECT_EQ(opened.windowHandle()->transientParent(), main.windowHandle());
  opened.hide();
}

// A window already showing that the program raises from the active stay-on-top window (the help
// window asked for again) is lifted and owned by it like one just opened; raised while an
// ordinary window is active, it keeps its place.
TEST(StayOnTopOpeners, AWindowRaisedFromTheActiveStayOnTopWindowComesAboveIt) {
  fvui::installStayOnTopOpeners();
  QWidget main;
  main.show();
  QWidget help(nullptr, Qt::Window);
  help.show();
  QDialog onTop(&main);
  onTop.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  onTop.show();
  ASSERT_FALSE(Lifted(help)) << "it was showing before";

  QApplication::setActiveWindow(&main);
  help.raise();
  EXPECT_FALSE(Lifted(help)) << "raised from an ordinary window";

  QApplication::setActiveWindow(&onTop);
  ASSERT_EQ(QApplication::activeWindow(), &onTop);
  help.raise();
  EXPECT_TRUE(Lifted(help));
  EXPECT_EQ(help.windowHandle()->transientParent(), onTop.windowHandle());
  help.hide();
  EXPECT_FALSE(Lifted(help));
  EXPECT_EQ(help.windowHandle()->transientParent(), nullptr);
  onTop.hide();
}

}  // namespace
