// The fixture of the assembled program: FV2015 put together by the same function main() calls
// (AssembleFV2015), started in this process on a temp program folder with a scripted prompter,
// and driven the way a user drives it: by the captions of the menu bar's menus and their items,
// by buttons and by keys. Nothing the program fills in itself (hooks, runners, window classes)
// is replaced; only the outside world is (web pages, help documents, sounds).
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include "app/Assemble.h"
#include "clients/LocCli.h"
#include "platform/settings/IniFile.h"
#include "shell/HelpMap.h"
#include "taxchild/FormWindow.h"
#include "tests/forms/common/form_window_fixture.h"
#include "tests/shell/main_fixture.h"

namespace apptest {

using formtest::Values;

// A left click on the widget, as the mouse gives it (press and release near its top left).
inline void ClickOn(QWidget* w) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
  QCoreApplication::processEvents();
}

// An item's caption as the user reads it: without the access-key "&" and outer blanks.
inline QString Caption(const QAction* a) {
  QString text = a->text();
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text.trimmed();
}

// A caption as the user reads it on a label or a button: without the access-key "&", outer
// blanks and a closing colon.
inline QString ReadCaption(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  text = text.trimmed();
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text;
}

// The control of `window` a label captioned `caption` leads to (its buddy); null when none.
template <class T = QWidget>
T* ControlByCaption(QWidget* window, const QString& caption) {
  for (QLabel* l : window->findChildren<QLabel*>())
    if (l->buddy() && ReadCaption(l->text()) == caption) return qobject_cast<T*>(l->buddy());
  return nullptr;
}

// The button (push button, tool button, check box) of `window` captioned `caption`.
inline QAbstractButton* ButtonByCaption(QWidget* window, const QString& caption) {
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (ReadCaption(b->text()) == caption) return b;
  return nullptr;
}

class AssembledProgramTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    shelltest::ShellTest::SetUp();
    options.Main.OpenUrl = [this](const QString& url) { webPages << url; };
    AssembleFV2015(options);
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    if (fvMain->Timer1) fvMain->Timer1->stop();
    fvMain->PlaySoundFile = [this](const QString& file) { sounds << file; };
    // The help documents: a map of the topics the tests open, and an opener that records.
    QDir().mkpath(::UserGuideFolder);
    QFile map(::UserGuideFolder + "/HELPMAP.INI");
    if (map.open(QIODevice::WriteOnly))
      map.write(
          "[Topics]\n1810=export.html#options\n2960=tin.html#codes\n3800=efile.html#simple\n");
    map.close();
    for (const char* doc : {"export.html", "tin.html", "efile.html"}) {
      QFile f(::UserGuideFolder + "/" + doc);
      if (f.open(QIODevice::WriteOnly)) f.write("<html></html>");
    }
    ResetHelpMapper(::UserGuideFolder, [this](const QUrl& url) {
      helpDocuments << url.fileName() + "#" + url.fragment();
      return true;
    });
    script.clear();
    script.setAcceptNotices(true);
  }

  void TearDown() override {
    CloseFormWindows();
    ResetHelpMapper(QString());
    shelltest::ShellTest::TearDown();
  }

  // A payer "ABC" with what the forms need, made the active client as the client list's
  // Select does it.
  void SelectPayer(const Values& extra = {}) {
    formtest::EnsureClient("ABC");
    ::ActiveClientId = "ABC";
    formtest::SetClient(formtest::With({{"Name1", "ACME SUPPLY"},
                                        {"Street1", "1 MAIN ST"},
                                        {"City", "SPRINGFIELD"},
                                        {"State", "IL"},
                                        {"Zip", "62701"},
                                        {"TIN", "361234567"},
                                        {"TINType", "EIN"},
                                        {"TaxYear", "2015"}},
                                       extra));
    ::ActiveClientId.clear();
    ASSERT_TRUE(fvLocateClient);
    fvLocateClient->SelectClient("ABC");
    ASSERT_EQ(::ActiveClientId, "ABC");
  }

  // The installation's SSA software vendor code (a test value): the W-2 and W-2c e-file runs
  // stop without one.
  static void SetSsaVendorCode(const QString& code = QStringLiteral("9T9T")) {
    fvsettings::IniFile(fvMain->AdsIniPath()).writeString("Efile", "SsaSoftwareVendorCode", code);
  }

  // The next open-file dialog chooses `path`.
  void ScriptOpenFile(const QString& path) {
    script.answerDialog(
        QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
        "QFileDialog");
  }

  // A menu of the menu bar by its caption ("File", "Forms" ...); null when the bar has none.
  static QMenu* BarMenu(const QString& title) {
    for (QAction* a : fvMain->menuBar()->actions())
      if (a->menu() && a->isVisible() && Caption(a) == title) return a->menu();
    return nullptr;
  }

  // Opens a menu as a click on it does (its items are enabled and captioned then) and finds
  // the item by caption, in the menu or its submenus; null when there is none.
  static QAction* OpenItem(QMenu* menu, const QString& caption) {
    if (!menu) return nullptr;
    emit menu->aboutToShow();
    QCoreApplication::processEvents();
    for (QAction* a : menu->actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      if (Caption(a) == caption) return a;
      if (a->menu())
        if (QAction* inner = OpenItem(a->menu(), caption)) return inner;
    }
    return nullptr;
  }
  QAction* MenuItem(const QString& menu, const QString& caption) {
    return OpenItem(BarMenu(menu), caption);
  }

  // Clicks a menu item: it must be there and enabled.
  void Click(const QString& menu, const QString& caption) {
    QAction* a = MenuItem(menu, caption);
    ASSERT_TRUE(a) << menu.toStdString() << " > " << caption.toStdString();
    ASSERT_TRUE(a->isEnabled()) << menu.toStdString() << " > " << caption.toStdString();
    a->trigger();
    QCoreApplication::processEvents();
  }

  // Opens a form window from the Forms menu; the active form window.
  fvform::TFormWindow* OpenForm(const QString& caption) {
    Click("Forms", caption);
    QMdiSubWindow* sub = fvMain->MdiArea()->activeSubWindow();
    auto* w = sub ? qobject_cast<fvform::TFormWindow*>(sub->widget()) : nullptr;
    if (w) {
      w->FormActivate();
      QCoreApplication::processEvents();
    }
    return w;
  }

  static void CloseFormWindows() {
    if (!fvMain) return;
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) {
      if (auto* w = qobject_cast<fvform::TFormWindow*>(sub->widget());
          w && w->txForm && w->txForm->active() && w->txForm->state() != fvdb::DatasetState::Browse)
        w->txForm->cancel();
      delete sub->widget();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  QStringList webPages, sounds, helpDocuments;
};

}  // namespace apptest
