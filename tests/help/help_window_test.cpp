// The help window in the assembled program, on the fixture guide (tests/help/fixture-guide):
// F1 in a form window, a dialog's Help button and Help > "Help Topics" open the one help window
// at the right topic; F1 elsewhere replaces the page and Back returns to the previous one; the
// contents, the keyword index and the full-text search find topics; a missing guide or IRS
// document is reported with what is missing and where it belongs.
#include <QApplication>
#include <QScrollBar>
#include <QHelpContentWidget>
#include <QTextBlock>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpLink>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "shell/HelpMenu.h"
#include "controls/FocusColor.h"
#include "shell/HelpWindow.h"
#include "tests/app/app_fixture.h"

namespace helptest {
namespace {

using fvshell::TfvHelpWindow;

class HelpWindowTest : public apptest::AssembledProgramTest {
 protected:
  void SetUp() override {
    apptest::AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    TfvHelpWindow::SetCacheFolder(cache.path());
    // An installed program: no bad-installation box before the help.
    recognised = ::InstallationRecognised;
    ::InstallationRecognised = true;
    // The program's own opener: the help window on the fixture guide.
    ResetHelpMapper(FV_FIXTURE_USERGUIDE);
    fvMain->show();
  }
  void TearDown() override {
    if (TfvHelpWindow* w = TfvHelpWindow::Instance(false)) delete w;
    ::InstallationRecognised = recognised;
    apptest::AssembledProgramTest::TearDown();
  }

  // The page the help window shows ("fixture-tin-type.html#fixture-tin-type"); empty when
  // there is no help window or it is hidden.
  static QString Shown() {
    TfvHelpWindow* w = TfvHelpWindow::Instance(false);
    if (!w || !w->isVisible()) return QString();
    const QUrl url = w->CurrentUrl();
    return url.fileName() + (url.hasFragment() ? "#" + url.fragment() : QString());
  }

  void PressF1On(QWidget* control) {
    QApplication::setActiveWindow(fvMain);
    control->setFocus();
    QCoreApplication::processEvents();
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : control;
    QTest::keyClick(target, Qt::Key_F1);
    QCoreApplication::processEvents();
  }

  QTemporaryDir cache;
  bool recognised = false;
};

TEST_F(HelpWindowTest, F1InAFormWindowOpensTheBoxTopicAndTheNextF1ReplacesIt) {
  SelectPayer();
  fvform::TFormWindow* w = OpenForm("1099-INT");
  ASSERT_TRUE(w);
  PressF1On(w->Control("coTINType"));
  EXPECT_EQ(Shown(), "fixture-tin-type.html#fixture-tin-type");
  EXPECT_TRUE(script.prompts().isEmpty()) << script.texts().join('\n').toStdString();
  TfvHelpWindow* help = TfvHelpWindow::Instance(false);
  ASSERT_TRUE(help);
  // The page holds the topic's text, read from the compressed help.
  EXPECT_TRUE(help->Browser()->toPlainText().contains("Choose \"SSN\" or \"EIN\""));

  // Help > "Help Topics" with a form window open: the form windows' topic, in the same window.
  Click("Help", "Help Topics");
  EXPECT_EQ(TfvHelpWindow::Instance(false), help);
  EXPECT_EQ(Shown(), "fixture-forms.html#fixture-forms");
  // Back returns to the box's topic, Forward to the form windows'.
  ASSERT_TRUE(help->BackAction()->isEnabled());
  help->BackAction()->trigger();
  EXPECT_EQ(help->CurrentUrl().fileName(), "fixture-tin-type.html");
  help->ForwardAction()->trigger();
  EXPECT_EQ(help->CurrentUrl().fileName(), "fixture-forms.html");
  // A link between topics opens the linked page.
  help->Browser()->setSource(help->Browser()->source().resolved(QUrl("fixture-tin-type.html")));
  EXPECT_TRUE(help->Browser()->toPlainText().contains("TIN type"));
}

// Where a link of the page shown stands (the middle of its first character), in the view's
// viewport; an invalid point when the page has no link to that address.
QPoint LinkPoint(QTextBrowser* view, const QString& href) {
  for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next()) {
    for (auto f = b.begin(); !f.atEnd(); ++f) {
      const QTextFragment part = f.fragment();
      if (!part.charFormat().isAnchor() || !part.charFormat().anchorHref().contains(href))
        continue;
      QTextCursor at(view->document());
      at.setPosition(part.position() + 1);
      view->setTextCursor(at);
      view->ensureCursorVisible();
      const QRect r = view->cursorRect(at);
      return QPoint(r.left() - 2, r.center().y());
    }
  }
  return QPoint(-1, -1);
}

TEST_F(HelpWindowTest, TheGuidesLinksOpenInTheHelpWindowAndOnlyWebAddressesGoOut) {
  Click("Help", "Help Topics");
  TfvHelpWindow* help = TfvHelpWindow::Instance(false);
  ASSERT_TRUE(help);
  QList<QUrl> outside;
  help->Browser()->SetOutsideOpener([&](const QUrl& url) { outside << url; });
  ASSERT_TRUE(help->ShowPage("html/fixture-tin-type.html", "fixture-tin-type"));
  QTextBrowser* view = help->Browser();
  view->setTextCursor(QTextCursor(view->document()));
  struct Case {
    const char* how;
    const char* href;    // the link, as the page holds it
    const char* opened;  // the page the help window then shows; empty: it stays
    const char* out;     // the address handed to the desktop; empty: none
  };
  const Case cases[] = {
      {"click", "fixture-forms.html", "fixture-forms.html", ""},
      {"click", "https://www.irs.gov/tin", "fixture-tin-type.html", "https://www.irs.gov/tin"},
      {"enter", "fixture-forms.html", "fixture-forms.html", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + " " + c.href);
    ASSERT_TRUE(help->ShowPage("html/fixture-tin-type.html", "fixture-tin-type"));
    outside.clear();
    const QPoint at = LinkPoint(view, c.href);
    ASSERT_GE(at.x(), 0) << "no link";
    if (QString(c.how) == "click") {
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    } else {
      // Tab from the top of the page goes from link to link; Enter follows the one reached.
      view->setFocus();
      view->setTextCursor(QTextCursor(view->document()));
      auto reached = [&] {
        QTextCursor at(view->document());
        at.setPosition(view->textCursor().selectionStart() + 1);
        return view->textCursor().hasSelection() && at.charFormat().anchorHref().contains(c.href);
      };
      for (int tab = 0; tab < 20 && !reached(); ++tab) QTest::keyClick(view, Qt::Key_Tab);
      ASSERT_TRUE(reached());
      QTest::keyClick(view, Qt::Key_Return);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(help->CurrentUrl().fileName(), c.opened);
    EXPECT_EQ(help->CurrentUrl().scheme(), "qthelp");
    if (*c.out) {
      ASSERT_EQ(outside.size(), 1);
      EXPECT_EQ(outside.first().toString(), c.out);
    } else {
      EXPECT_TRUE(outside.isEmpty()) << outside.value(0).toString().toStdString();
      // The page came from the guide: its text is there, Back goes to the topic left.
      EXPECT_TRUE(view->toPlainText().contains("What every form window has in common"));
      EXPECT_TRUE(help->BackAction()->isEnabled());
    }
  }
}

TEST_F(HelpWindowTest, APageTakesNoFocusColourAndOneClickOnTheContentsOpensTheTopic) {
  ASSERT_TRUE(fvMain->FocusColor1);
  fvMain->FocusColor1->setActive(true);
  Click("Help", "Help Topics");
  TfvHelpWindow* help = TfvHelpWindow::Instance(false);
  ASSERT_TRUE(help);
  QTextBrowser* view = help->Browser();
  const QColor before = view->palette().color(QPalette::Base);
  QApplication::setActiveWindow(help);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
  view->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(view->palette().color(QPalette::Base), before);
  EXPECT_NE(view->palette().color(QPalette::Base), fvMain->FocusColor1->BackgroundColor());

  // The contents: one click on a topic's entry shows its page.
  auto* contents = help->findChild<QHelpContentWidget*>("HelpContents");
  ASSERT_TRUE(contents);
  QHelpContentModel* model = help->Engine()->contentModel();
  shelltest::SpinUntil([&] { return !model->isCreatingContents() && model->rowCount() > 0; },
                       10000);
  help->Tabs()->setCurrentIndex(0);
  contents->expandAll();
  QModelIndex tin;
  std::function<void(const QModelIndex&)> find = [&](const QModelIndex& parent) {
    for (int r = 0; r < model->rowCount(parent); ++r) {
      const QModelIndex i = model->index(r, 0, parent);
      if (model->data(i, Qt::DisplayRole).toString() == "TIN type") tin = i;
      find(i);
    }
  };
  find(QModelIndex());
  ASSERT_TRUE(tin.isValid());
  contents->scrollTo(tin);
  QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualRect(tin).center());
  QCoreApplication::processEvents();
  EXPECT_EQ(help->CurrentUrl().fileName(), "fixture-tin-type.html");
  EXPECT_EQ(contents->currentIndex(), tin);
}

TEST_F(HelpWindowTest, EveryPictureOfTheBuiltGuideFitsTheWindowAtItsOpeningSize) {
  ResetHelpMapper(FV_BUILT_USERGUIDE);
  Click("Help", "Help Topics");
  TfvHelpWindow* help = TfvHelpWindow::Instance(false);
  ASSERT_TRUE(help);
  QCoreApplication::processEvents();
  QTextBrowser* view = help->Browser();
  int pages = 0;
  for (const QString& page :
       QDir(QString(FV_BUILT_USERGUIDE) + "/html").entryList({"*.html"}, QDir::Files)) {
    QFile f(QString(FV_BUILT_USERGUIDE) + "/html/" + page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    if (!f.readAll().contains("<img src=\"pictures/")) continue;
    ++pages;
    ASSERT_TRUE(help->ShowPage("html/" + page));
    QCoreApplication::processEvents();
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0)
        << page.toStdString() << ": " << view->document()->idealWidth() << " in "
        << view->viewport()->width();
  }
  EXPECT_GT(pages, 0);
}

TEST_F(HelpWindowTest, ADialogsHelpButtonAndHelpTopicsWithoutAFormWindowOpenTheirPages) {
  Click("Help", "Help Topics");
  EXPECT_EQ(Shown(), "index.html");
  TfvHelpWindow* help = TfvHelpWindow::Instance(false);
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->Browser()->toPlainText().contains("Form windows"));
  help->hide();

  // The preferences window's Help button on its "Desktop" page.
  QString shownFromDialog;
  script.answerDialog(0, [&](QDialog& d) {
    // Shown modal, as the program shows it.
    d.hide();
    d.setModal(true);
    d.show();
    QPushButton* button = nullptr;
    for (QPushButton* b : d.findChildren<QPushButton*>())
      if (b->text().remove('&') == "Help") button = b;
    ASSERT_TRUE(button);
    button->click();
    QCoreApplication::processEvents();
    shownFromDialog = Shown();
    // It stands on the modal dialog, so it takes input while the dialog is up.
    EXPECT_EQ(QApplication::activeModalWidget(), &d);
    EXPECT_EQ(TfvHelpWindow::Instance(false)->parentWidget(), &d);
  });
  Click("Preferences", "Desktop...");
  EXPECT_EQ(shownFromDialog, "fixture-preferences.html#fixture-preferences");
  // The help opened on the dialog stays open, on its own, when the dialog closes.
  EXPECT_EQ(Shown(), "fixture-preferences.html#fixture-preferences");
  EXPECT_EQ(TfvHelpWindow::Instance(false)->parentWidget(), nullptr);
}

// Opened for the first time from a modal dialog, the help window is left to the window manager
// to place (it has no place of its own yet: the place it had before it was ever shown would put
// its frame's title bar, with the close box, above the screen); shown again from a dialog, it
// keeps the place it had.
TEST_F(HelpWindowTest, TheHelpFirstOpenedFromAModalDialogIsPlacedByTheWindowManager) {
  ASSERT_EQ(TfvHelpWindow::Instance(false), nullptr);
  auto helpFromTheDialog = [&](const std::function<void(TfvHelpWindow*)>& check) {
    script.answerDialog(0, [&](QDialog& d) {
      d.hide();
      d.setModal(true);
      d.show();
      for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text().remove('&') == "Help") b->click();
      QCoreApplication::processEvents();
      TfvHelpWindow* help = TfvHelpWindow::Instance(false);
      ASSERT_TRUE(help);
      ASSERT_EQ(help->parentWidget(), &d);
      check(help);
      help->hide();
    });
    Click("Preferences", "Desktop...");
  };
  helpFromTheDialog([](TfvHelpWindow* help) {
    EXPECT_FALSE(help->testAttribute(Qt::WA_Moved)) << "placed at " << help->x() << ","
                                                    << help->y();
    help->move(140, 90);
  });
  helpFromTheDialog([](TfvHelpWindow* help) { EXPECT_EQ(help->pos(), QPoint(140, 90)); });
}

TEST_F(HelpWindowTest, ContentsIndexAndSearchFindTopics) {
  Click("Help", "Help Topics");
  TfvHelpWindow* help = TfvHelpWindow::Instance(false);
  ASSERT_TRUE(help);
  QHelpEngine* engine = help->Engine();
  // Contents: the guide, its chapters, their topics.
  QHelpContentModel* contents = engine->contentModel();
  shelltest::SpinUntil([&] { return !contents->isCreatingContents() && contents->rowCount() > 0; },
                       10000);
  ASSERT_EQ(contents->rowCount(), 1);
  const QModelIndex guide = contents->index(0, 0);
  ASSERT_EQ(contents->rowCount(guide), 2);
  EXPECT_EQ(contents->data(contents->index(1, 0, guide), Qt::DisplayRole).toString(),
            "Form windows");
  // The index: a keyword leads to its topic.
  const QList<QHelpLink> ssn = engine->documentsForKeyword("SSN");
  ASSERT_EQ(ssn.size(), 1);
  EXPECT_EQ(ssn.first().url.fileName(), "fixture-tin-type.html");
  // Full-text search: a word only one topic's text holds, typed into the "Search" tab; the
  // result opens its topic. Words must all be there; the navigation lines are not text.
  help->Tabs()->setCurrentIndex(2);
  QTest::keyClicks(help->SearchInput(), "zeppelin");
  QTest::keyClick(help->SearchInput(), Qt::Key_Return);
  ASSERT_EQ(help->SearchResults()->count(), 1);
  QListWidgetItem* hit = help->SearchResults()->item(0);
  EXPECT_EQ(hit->text(), "Preferences, the desktop page");
  EXPECT_TRUE(hit->toolTip().contains("zeppelinbox"));
  emit help->SearchResults()->itemActivated(hit);
  EXPECT_EQ(help->CurrentUrl().fileName(), "fixture-preferences.html");
  EXPECT_EQ(help->windowTitle(), "Formvale Help - Preferences, the desktop page");
  // No topic holds every word: the nearest come instead, each with the words it lacks.
  const fvshell::THelpSearchResult nearest = help->Find("zeppelinbox windows nowhere");
  EXPECT_FALSE(nearest.AllWords);
  ASSERT_FALSE(nearest.Hits.isEmpty());
  EXPECT_TRUE(nearest.Hits.first().Missing.contains("nowhere"));
  const QList<fvshell::THelpHit> tin = help->Search("TIN type");
  ASSERT_FALSE(tin.isEmpty());
  EXPECT_EQ(tin.first().Title, "TIN type");  // the title's own page first
  // "The main window" is only named in the preferences topic's navigation line.
  for (const fvshell::THelpHit& h : help->Search("zeppelinbox"))
    EXPECT_NE(h.Url.fileName(), "fixture-main-window.html");
}

TEST_F(HelpWindowTest, ASearchListsTopicsWithALineOfTextAndMarksTheWordsOnThePageItOpens) {
  Click("Help", "Help Topics");
  TfvHelpWindow* help = TfvHelpWindow::Instance(false);
  ASSERT_TRUE(help);
  help->Tabs()->setCurrentIndex(2);
  QListWidget* results = help->SearchResults();
  auto search = [&](const QString& words) {
    help->SearchInput()->setText(words);
    QTest::keyClick(help->SearchInput(), Qt::Key_Return);
  };
  // The hit: its title, and under it the words where they stand.
  search("zeppelinbox desktop");
  ASSERT_EQ(results->count(), 1);
  QListWidgetItem* hit = results->item(0);
  EXPECT_EQ(hit->text(), "Preferences, the desktop page");
  EXPECT_TRUE(hit->data(Qt::UserRole + 1).toString().contains("The word zeppelinbox appears"));
  // Opened, the page has the words marked, and shows the first.
  emit results->itemClicked(hit);
  EXPECT_EQ(help->CurrentUrl().fileName(), "fixture-preferences.html");
  const QString page = help->Browser()->document()->toRawText();
  const auto marks = help->MarkedWords();
  ASSERT_GE(marks.size(), 3);
  for (const auto& [start, length] : marks) {
    const QString word = page.mid(start, length).toLower();
    EXPECT_TRUE(word == "zeppelinbox" || word == "desktop") << word.toStdString();
  }
  // Another page: no marks of the search there.
  ASSERT_TRUE(help->ShowPage("html/fixture-tin-type.html", "fixture-tin-type"));
  EXPECT_TRUE(help->MarkedWords().isEmpty());

  // No topic of every word: a notice, then the nearest topics with the words they lack.
  search("zeppelinbox nowhere");
  ASSERT_GE(results->count(), 2);
  EXPECT_EQ(results->item(0)->flags(), Qt::NoItemFlags);
  EXPECT_EQ(results->item(0)->text(),
            "No topic holds all of these words. The topics nearest to them:");
  EXPECT_EQ(results->item(1)->data(Qt::UserRole + 2).toString(), "without: nowhere");
  search("quixotic");
  ASSERT_EQ(results->count(), 1);
  EXPECT_EQ(results->item(0)->text(), "No topic holds any of these words.");

  // The index: a keyword of two topics lists both to choose from on the "Search" tab.
  QHelpIndexModel* keywords = help->Engine()->indexModel();
  shelltest::SpinUntil([&] { return !keywords->isCreatingIndex() && keywords->rowCount() > 0; },
                       10000);
  help->Tabs()->setCurrentIndex(1);
  help->IndexFilter()->setText("desktop");
  QTest::keyClick(help->IndexFilter(), Qt::Key_Return);
  EXPECT_EQ(help->Tabs()->currentIndex(), 2);
  QStringList listed;
  for (int i = 0; i < results->count(); ++i) listed << results->item(i)->text();
  EXPECT_TRUE(listed.contains("The main window")) << listed.join(" | ").toStdString();
  EXPECT_TRUE(listed.contains("Preferences, the desktop page"));
}

TEST_F(HelpWindowTest, AMissingGuideOrIrsDocumentSaysWhatIsMissingAndWhereItBelongs) {
  // A map without its compressed help: the message names the file and the folder.
  QTemporaryDir broken;
  QDir().mkpath(broken.filePath("html"));
  {
    QFile map(broken.filePath("HELPMAP.INI"));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write("[Topics]\n1000=html/a.html#a\n");
    QFile page(broken.filePath("html/a.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<a name=\"a\"></a>");
  }
  ResetHelpMapper(broken.path());
  script.clear();
  ShowProgramHelp(1000);
  ASSERT_FALSE(script.prompts().isEmpty());
  const QString text = script.prompts().last().text;
  EXPECT_TRUE(text.contains("fvhelp.qch")) << text.toStdString();
  EXPECT_TRUE(text.contains(QDir::toNativeSeparators(QDir(broken.path()).absolutePath())));

  // An IRS document we do not ship: where to get it and where to put it.
  script.clear();
  Click("Help", "Form W-9 - Request for Taxpayer Id");
  ASSERT_EQ(script.prompts().size(), 1);
  const QString w9 = script.prompts().first().text;
  EXPECT_TRUE(w9.contains("https://www.irs.gov/forms-pubs/about-form-w-9")) << w9.toStdString();
  EXPECT_TRUE(w9.contains("\"W9.PDF\""));
  EXPECT_TRUE(w9.contains(QDir::toNativeSeparators(::UserGuideFolder)));
}

}  // namespace
}  // namespace helptest

namespace helptest {
namespace {

// Pictures of the help window on the build's own guide, for a person to look at: written when
// FV_HELP_PICTURES names a folder (not part of a normal run).
TEST_F(HelpWindowTest, PicturesOfTheBuiltGuide) {
  const QString folder = qEnvironmentVariable("FV_HELP_PICTURES");
  if (folder.isEmpty()) GTEST_SKIP() << "FV_HELP_PICTURES is not set";
  // Another built guide may be pictured instead (FV_HELP_PICTURE_GUIDE).
  const QString guide = qEnvironmentVariable("FV_HELP_PICTURE_GUIDE", FV_BUILT_USERGUIDE);
  ResetHelpMapper(guide);
  fvMain->resize(1100, 760);
  Click("Help", "Help Topics");
  TfvHelpWindow* help = TfvHelpWindow::Instance(false);
  ASSERT_TRUE(help);
  help->resize(1100, 760);
  QHelpContentModel* contents = help->Engine()->contentModel();
  shelltest::SpinUntil([&] { return !contents->isCreatingContents() && contents->rowCount() > 0; },
                       10000);
  QTest::qWait(200);
  auto save = [&](const QString& name) {
    QCoreApplication::processEvents();
    help->grab().save(folder + "/help-" + name + ".png");
  };
  save("contents");
  const QStringList pages =
      qEnvironmentVariable("FV_HELP_PICTURE_PAGES").split(',', Qt::SkipEmptyParts);
  int n = 0;
  for (const QString& page : pages) {
    help->ShowPage("html/" + page + ".html", page);
    save(QString::number(++n) + "-" + page);
  }
  help->Tabs()->setCurrentIndex(1);
  help->IndexFilter()->setText("IRS");
  save("index");
  help->Tabs()->setCurrentIndex(2);
  help->SearchInput()->setText("folder");
  QTest::keyClick(help->SearchInput(), Qt::Key_Return);
  save("search");
}

}  // namespace
}  // namespace helptest
