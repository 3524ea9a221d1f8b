// F1 everywhere in the assembled program, on the build's real user guide: every window, dialog
// and control a user can reach is pressed F1 on - every form window as it opens and each
// control of its focus chain, every dialog and window the main menus open, every dialog and
// window the form windows' menus open - and every press must open a topic of the guide (not its
// contents, not the topic shared by every form window where the window has one of its own, and
// never a "No help is available" box). A window with a Help button opens the same topic by F1
// on that button as by clicking it. F1 on a form window as it opens, and in a box without a
// topic of its own, opens the form's own topic (the table of topics is typed from the guide).
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <set>

#include "platform/settings/IniFile.h"
#include "shell/HelpMap.h"
#include "taxchild/FormModule.h"
#include "tests/app/menu_run_fixture.h"

namespace helptest {
namespace {

// The page a press opened, or what it showed instead.
struct Press {
  QString where;   // "window title > control"
  QString opened;  // "page.html#anchor"; empty when nothing opened
  QString said;    // the help's box, when one came up
};

class HelpWalkTest : public apptest::AssembledProgramTest {
 protected:
  void SetUp() override {
    apptest::AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    // The build's real guide, its pages recorded as they open.
    ASSERT_TRUE(QFile::exists(QString(FV_BUILT_USERGUIDE) + "/HELPMAP.INI"));
    ResetHelpMapper(FV_BUILT_USERGUIDE, [this](const QUrl& url) {
      helpDocuments << url.fileName() + "#" + url.fragment();
      return true;
    });
    recognised = ::InstallationRecognised;
    ::InstallationRecognised = true;
    fvsettings::IniFile map(QString(FV_BUILT_USERGUIDE) + "/HELPMAP.INI");
    const QString contents = map.readString("Contents", "Document");
    contentsPage = contents.section('/', -1);
    if (!contentsPage.contains('#')) contentsPage += "#";
    sharedFormPage = map.readString("Topics", "2010").section('/', -1);
    SelectPayer();
    if (HasFatalFailure()) return;
    // Web pages go to the recorder, not to the integrated browser.
    fvMain->Settings().IntegratedBrowser = false;
    fvMain->Settings().IntegratedBrowserDlg = false;
    fvMain->SaveSettings("Desktop");
    fvMain->show();
    QApplication::setActiveWindow(fvMain);
    walking.onShown = [this](QDialog& d) { Walk(&d); };
    walking.confirmed = {QStringLiteral("fvreport::TPrinterSetupDialog")};
  }
  void TearDown() override {
    ::InstallationRecognised = recognised;
    apptest::AssembledProgramTest::TearDown();
  }

  static QString Name(const QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = apptest::ReadCaption(b->text());
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                             : w->objectName();
    return text.isEmpty() ? name : name + " \"" + text + "\"";
  }
  static QString Title(const QWidget* window) {
    const QString t = window->windowTitle();
    return t.isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : t;
  }

  // F1 at `control`, as the key reaches the focused control.
  Press PressF1(QWidget* control, const QString& where) {
    Press p;
    p.where = where;
    const qsizetype docs = helpDocuments.size(), boxes = walking.asked.size();
    // The help opens at once: the key's answer needs no turn of the event loop.
    QTest::keyClick(control, Qt::Key_F1);
    if (helpDocuments.size() > docs) p.opened = helpDocuments.last();
    for (qsizetype i = boxes; i < walking.asked.size(); ++i)
      if (walking.asked[i].contains("help")) p.said = walking.asked[i];
    walking.asked.resize(boxes);
    return p;
  }

  // The window and each control of its focus chain a user can reach, pressed F1 on; a Help
  // button is clicked too and must open what F1 on it opens.
  void Walk(QWidget* window) {
    if (!window || !window->isVisible()) return;
    // A dialog met again (the same class and caption) is pressed once.
    if (window != formWindow &&
        !seen.insert(QString::fromLatin1(window->metaObject()->className()) + " " +
                     window->windowTitle() + " " + QString::number(window->children().size()))
             .second)
      return;
    const QString title = Title(window);
    QList<QPointer<QWidget>> chain{window};
    int guard = 0;
    for (QWidget* w = window->nextInFocusChain(); w && w != window && guard < 2000;
         w = w->nextInFocusChain(), ++guard)
      if (window->isAncestorOf(w) && w->isVisibleTo(window) && w->isEnabled() &&
          (w->focusPolicy() & Qt::ClickFocus) && !chain.contains(w))
        chain << w;
    // A Help button the window shows must answer.
    for (QPushButton* b : window->findChildren<QPushButton*>())
      if (b->isVisibleTo(window) && !b->isEnabled() && apptest::ReadCaption(b->text()) == "Help")
        helpButtons << title + ": the Help button is disabled";
    for (const QPointer<QWidget>& c : chain) {
      if (!c || !c->isVisible()) continue;
      const Press p = PressF1(c, title + " > " + (c == window ? "(window)" : Name(c)));
      presses << p;
      auto* button = qobject_cast<QPushButton*>(c.data());
      if (button && apptest::ReadCaption(button->text()) == "Help" && button->isEnabled()) {
        const qsizetype docs = helpDocuments.size(), boxes = walking.asked.size();
        button->click();
        QCoreApplication::processEvents();
        const QString clicked = helpDocuments.size() > docs ? helpDocuments.last() : QString();
        walking.asked.resize(boxes);
        if (clicked != p.opened)
          helpButtons << p.where + ": F1 opens \"" + p.opened + "\", the button \"" + clicked +
                             "\"";
      }
    }
  }

  // The windows shown now that were not before `before`, walked and closed.
  void WalkNewWindows(const QSet<QWidget*>& before) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !before.contains(w) && w != fvMain && !w->inherits("QMenu")) {
        Walk(w);
        w->close();
      }
    QCoreApplication::processEvents();
  }
  static QSet<QWidget*> Shown() {
    QSet<QWidget*> s;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) s.insert(w);
    return s;
  }

  // Runs every item of the menu bar's menus under `menus` (all when empty), but `skip`; each
  // dialog it runs and each window it leaves open is walked.
  void WalkMenuItems(const QStringList& menus, const QSet<QString>& skip) {
    fvui::ScopedPrompter use(walking);
    for (QAction* bar : fvMain->menuBar()->actions()) {
      if (!bar->menu() || !bar->isVisible()) continue;
      const QString menu = apptest::Caption(bar);
      if (!menus.isEmpty() && !menus.contains(menu)) continue;
      std::function<void(QMenu*)> run = [&](QMenu* m) {
        emit m->aboutToShow();
        QCoreApplication::processEvents();
        const QList<QAction*> items = m->actions();
        for (QAction* a : items) {
          if (a->isSeparator() || !a->isVisible()) continue;
          const QString caption = apptest::Caption(a);
          if (a->menu()) {
            run(a->menu());
            continue;
          }
          if (!a->isEnabled() || skip.contains(caption)) continue;
          SCOPED_TRACE((menu + " > " + caption).toStdString());
          const QSet<QWidget*> before = Shown();
          a->trigger();
          QCoreApplication::processEvents();
          WalkNewWindows(before);
          if (formWindow && formWindow->txForm && formWindow->txForm->active() &&
              formWindow->txForm->state() != fvdb::DatasetState::Browse)
            formWindow->txForm->cancel();
        }
      };
      run(bar->menu());
    }
  }

  // The presses that did not open a topic of their own.
  QStringList Unanswered(bool inFormWindow) const {
    QStringList out;
    for (const Press& p : presses) {
      if (!p.said.isEmpty())
        out << p.where + ": " + p.said.simplified();
      else if (p.opened.isEmpty())
        out << p.where + ": nothing opened";
      else if (p.opened == contentsPage && !p.where.startsWith(Title(fvMain) + " >"))
        out << p.where + ": only the contents";
      else if (inFormWindow && p.opened == sharedFormPage)
        out << p.where + ": only the topic every form window shares";
    }
    return out;
  }

  // The windows among `titles` (part of their captions) no press was made in, joined.
  std::string NotWalked(const QStringList& titles) const {
    QStringList out;
    for (const QString& t : titles) {
      bool found = false;
      for (const Press& p : presses) found = found || p.where.section(" > ", 0, 0).contains(t);
      if (!found) out << t;
    }
    return out.join(", ").toStdString();
  }

  void CloseAll() {
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    formWindow = nullptr;
  }

  void Report(const char* what) {
    if (const QString out = qEnvironmentVariable("FV_HELP_WALK_OUT"); !out.isEmpty()) {
      QFile list(out + "." + what);
      if (list.open(QIODevice::WriteOnly | QIODevice::Text))
        for (const Press& p : presses)
          list.write(
              (p.where + "  ->  " + (p.said.isEmpty() ? p.opened : p.said.simplified()) + "\n")
                  .toUtf8());
    }
  }

  // What the commands ask is declined, each dialog walked while it is shown; the printer set-up
  // is confirmed so that the print dialog after it comes up too.
  apptest::DecliningPrompter walking;
  QVector<Press> presses;
  QStringList helpButtons;
  std::set<QString> seen;
  QString contentsPage, sharedFormPage;
  fvform::TFormWindow* formWindow = nullptr;
  bool recognised = false;
};

// The form windows and their own topics, typed from the guide's headings.
const struct {
  const char* form;
  const char* page;
} kFormTopics[] = {
    {"1099-MISC", "form-1099misc-window"},
    {"1099-K", "form-1099k-window"},
    {"1099-LTC", "form-1099ltc-window"},
    {"1099-INT", "form-1099int-window"},
    {"1099-DIV", "form-1099div-window"},
    {"1099-G", "form-1099g-window"},
    {"1099-A", "form-1099a-window"},
    {"1099-B", "form-1099b-window"},
    {"1099-C", "form-1099c-window"},
    {"1099-CAP", "form-1099cap-window"},
    {"1099-OID", "form-1099oid-window"},
    {"1099-PATR", "form-1099patr-window"},
    {"1099-Q", "form-1099q-window"},
    {"1099-R", "form-1099r-window"},
    {"1099-S", "form-1099s-window"},
    {"1099-SA", "form-1099sa-window"},
    {"1098", "form-1098-window"},
    {"1098-C", "form-1098c-window"},
    {"1098-E", "form-1098e-window"},
    {"1098-T", "form-1098t-window"},
    {"5498", "form-5498-window"},
    {"5498-ESA", "form-5498esa-window"},
    {"5498-SA", "form-5498sa-window"},
    {"3921", "form-3921-window"},
    {"3922", "form-3922-window"},
    {"W-2G", "form-w2g-window"},
    {"W-2", "form-w2-window"},
    {"W-2C", "form-w2c-window"},
    {"1095-B", "form-1095b-window"},
    {"1095-C", "form-1095c-window"},
};

TEST_F(HelpWalkTest, EveryFormWindowAnswersF1AsItOpensAndInEveryControlOfItsFocusChain) {
  fvui::ScopedPrompter use(walking);
  QSet<QString> forms;
  for (int row : fvform::RegisteredFormRows()) forms << fvform::FormIdentity(row).FormName;
  EXPECT_EQ(forms.size(), int(std::size(kFormTopics)));
  for (const auto& f : kFormTopics) {
    SCOPED_TRACE(f.form);
    EXPECT_TRUE(forms.contains(f.form));
    formWindow = OpenForm(f.form);
    ASSERT_TRUE(formWindow);
    const QString page = QString(f.page) + ".html#" + f.page;
    // As it opens: the cursor where the window puts it, and the window itself.
    QWidget* first = QApplication::focusWidget();
    if (first && formWindow->isAncestorOf(first)) {
      const Press p = PressF1(first, QString(f.form) + " as it opens > " + Name(first));
      EXPECT_FALSE(p.opened.isEmpty()) << p.said.toStdString();
    }
    const Press own = PressF1(formWindow, f.form);
    EXPECT_EQ(own.opened.toStdString(), page.toStdString()) << own.said.toStdString();
    // A box without a topic of its own: the taxpayer id where the form has one, else the
    // record label.
    QWidget* plain = formWindow->Control(formWindow->Description().IdEdit);
    if (!plain || plain->property("HelpContext").toInt() > 0) plain = formWindow->lbRecNo;
    const Press inBox = PressF1(plain, Name(plain));
    EXPECT_EQ(inBox.opened.toStdString(), page.toStdString())
        << Name(plain).toStdString() << " " << inBox.said.toStdString();
    Walk(formWindow);
    CloseAll();
  }
  Report("forms");
  const QStringList bad = Unanswered(true);
  EXPECT_TRUE(bad.isEmpty()) << bad.size() << " presses:\n" << bad.join('\n').toStdString();
  EXPECT_TRUE(helpButtons.isEmpty()) << helpButtons.join('\n').toStdString();
}

TEST_F(HelpWalkTest, EveryWindowAndDialogOfTheMainMenusAnswersF1) {
  // The main window itself: with no form window open, its topic is the contents.
  const Press own = PressF1(fvMain, "main window");
  EXPECT_EQ(own.opened.toStdString(), contentsPage.toStdString()) << own.said.toStdString();
  WalkMenuItems({"Module", "Preferences", "Help"},
                {"Exit Formvale", "Re-allocate", "Move to a Database Server...",
                 "Move to the Embedded Database...", "Help Topics"});
  Report("main");
  // The windows that answered nothing before (their captions), and the main windows of the
  // shell, are among those walked.
  EXPECT_EQ(NotWalked({"Global Notes", "Open Transmittal File", "Locate Transmittal IRSTAX",
                       "Select a response file...", "Database Server",
                       "Manifest Management and Testing", "Users Currently Working in Formvale",
                       "Transmitter / Submitter Information", "Formvale Backup/Restore Utility",
                       "Preferences", "Client (Filer, Entity) Management", "Web Mail Interface"}),
            "");
  const QStringList bad = Unanswered(false);
  EXPECT_TRUE(bad.isEmpty()) << bad.size() << " presses:\n" << bad.join('\n').toStdString();
  EXPECT_TRUE(helpButtons.isEmpty()) << helpButtons.join('\n').toStdString();
}

TEST_F(HelpWalkTest, EveryDialogOfTheFormWindowsMenusAnswersF1) {
  // A transmitter and the SSA vendor code, so that the e-file runs come to their dialogs.
  formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
  SetSsaVendorCode();
  for (const auto& f : kFormTopics) {
    SCOPED_TRACE(f.form);
    // Two returns, so that the print, e-file, report and range dialogs come up.
    for (int row : fvform::RegisteredFormRows())
      if (fvform::FormIdentity(row).FormName == f.form) {
        try {
          formtest::AddReturnsTo(
              fvform::FormIdentity(row).TablePrefix,
              {{{"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "JANE DOE"}},
               {{"TINType", "SSN"}, {"TIN", "234567891"}, {"Name1", "JOHN DOE"}}});
        } catch (const std::exception&) {
          // The wage and coverage forms keep their returns otherwise: they open empty.
        }
      }
    formWindow = OpenForm(f.form);
    ASSERT_TRUE(formWindow);
    WalkMenuItems({"File", "Tools", "Security", "Order By"},
                  {"Exit this Form", "Kill This File...", "New", "Delete...", "Save", "Cancel"});
    CloseAll();
  }
  Report("formmenus");
  EXPECT_EQ(
      NotWalked({"Edit Filer", "Printer Setup", "GDI Print Options", "Export Options", "LOCATE",
                 "Filtering Constraints", "Print Window (Screen Print)", "1094-C Options",
                 "1098-C Date Range Options", "W-2G Date of Winnings Filter"}),
      "");
  const QStringList bad = Unanswered(true);
  EXPECT_TRUE(bad.isEmpty()) << bad.size() << " presses:\n" << bad.join('\n').toStdString();
  EXPECT_TRUE(helpButtons.isEmpty()) << helpButtons.join('\n').toStdString();
}

}  // namespace
}  // namespace helptest
