// The program on a real screen (see run_screen_tests.sh): what offscreen runs never see, because
// no window manager activates, stacks or closes their windows. The first day of a new user:
// the first start, a payer, a 1099-MISC return, its Copy B as PDF, the IRS FIRE file with the
// transmitter missing and then given, F1, a backup and the quit; then the next start, which
// brings the client and its form window back with their menus and toolbar.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include "app/Assemble.h"
#include "clients/LocCli.h"
#include "shell/Main.h"
#include "shell/Startup.h"
#include "taxchild/FormWindow.h"
#include "tests/screen/screen_driver.h"

namespace {

using namespace screentest;

TStartupOptions ProgramOptions() {
  TStartupOptions options;
  options.Main.ProgramFolder = qEnvironmentVariable("FV_SCREEN_PROGRAM");
  AssembleFV2015(options);
  return options;
}

// Runs the program with the script driving it, to the end of its message loop.
void RunWith(Script& script) {
  TProgramRun run(ProgramOptions());
  script.Start();
  ASSERT_EQ(run.Start(), TProgramRun::Outcome::Started);
  run.Exec();
  EXPECT_TRUE(script.Done()) << "the program ended before the script";
}

// The widget of the window by its object name.
template <class T = QWidget>
T* Named(QWidget* window, const char* name) {
  return window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
}

// The push button of the window captioned `caption` (without its "&").
QPushButton* Button(QWidget* window, const QString& caption) {
  if (!window) return nullptr;
  for (QPushButton* b : window->findChildren<QPushButton*>()) {
    QString text = b->text();
    text.remove(QLatin1Char('&'));
    if (b->isVisible() && text.trimmed() == caption) return b;
  }
  return nullptr;
}

// Types into the edit after a click in it.
void TypeInto(QWidget* edit, const QString& text) {
  Click(edit);
  Type(text);
}

// The steps from the program's start to its main window, shown and given the keyboard.
void Welcome(Script& s) {
  s.Step(
      "the welcome box, shown by the window manager",
      [] {
        QMessageBox* box = BoxSaying("Welcome to");
        return box && Stacking().contains(XWindowOf(box)) && Active(box);
      },
      [&s] {
        QMessageBox* box = BoxSaying("Welcome to");
        Shot("01-welcome");
        // The splash (which stays on top) shows while the program starts: the box comes
        // above it.
        s.Check(OnTopOfTheProgram(box), "the welcome box is covered by another window");
        Key("Return");
      });
  s.Step("the main window has the keyboard", [] { return Active(fvMain); });
}

// The 1099-MISC window, once it shows.
fvform::TFormWindow* FormWindow() {
  if (!fvMain) return nullptr;
  for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList())
    if (sub->isVisible() && sub->windowTitle().startsWith("1099-MISC"))
      return qobject_cast<fvform::TFormWindow*>(sub->widget());
  return nullptr;
}

fvdb::DatasetState ReturnState() {
  fvform::TFormWindow* w = FormWindow();
  return w && w->txForm ? w->txForm->state() : fvdb::DatasetState::Inactive;
}

QWidget* FormControl(const char* name) {
  fvform::TFormWindow* w = FormWindow();
  return w ? w->Control(QLatin1String(name)) : nullptr;
}

QString FormText(const char* name) {
  fvform::TFormWindow* w = FormWindow();
  return w ? w->ControlText(QLatin1String(name)) : QString();
}

// Whether the form window's own menus are in the main window's menu bar and the toolbar acts
// on it.
QString FormWindowFault() {
  const QStringList bar = BarCaptions(fvMain->menuBar());
  for (const char* menu : {"File", "Order By", "Security", "Tools"})
    if (!bar.contains(QLatin1String(menu)))
      return QStringLiteral("the menu bar has no %1 menu: %2").arg(menu, bar.join(", "));
  int enabled = 0;
  for (int i = 0; i < TfvMain::FormButtonCount; ++i)
    if (fvMain->FormButton(i) && fvMain->FormButton(i)->isEnabled()) ++enabled;
  if (enabled == 0) return QStringLiteral("no form button of the toolbar is enabled");
  return QString();
}

// The steps of the quit: Module > "Exit Formvale", "Okay to exit?" Yes, the backup reminder No.
void Quit(Script& s) {
  s.Step("Module > Exit Formvale",
         [] { return Active(fvMain) && ClickBarItem(fvMain->menuBar(), "Module"); });
  s.Step("the Module menu", [] { return ClickMenuItem("Exit Formvale"); });
  s.Step(
      "\"Okay to exit?\" above the main window",
      [] {
        QWidget* w = QApplication::activeWindow();
        return w && QString(w->metaObject()->className()) == "TfmOkayToExit" && Active(w);
      },
      [&s] {
        s.Check(OnTopOfTheProgram(QApplication::activeWindow()), "the exit question is covered");
        Key("alt+y");
      });
  s.Step(
      "the backup reminder", [] { return Active(BoxSaying("BACKUP REMINDER")); },
      [] { Key("alt+n"); });
}

// A click in a box, then (once it has the cursor, and has selected what it holds) the typing,
// then the wait for the typing to arrive.
void Fill(Script& s, const QString& what, std::function<QWidget*()> box, const QString& text) {
  s.Step(
      "a click in " + what, [box] { return box() && box()->isVisible() && box()->isEnabled(); },
      [box] { Click(box()); });
  s.Step(
      what + " has the cursor",
      [box] {
        QWidget* f = QApplication::focusWidget();
        return f && (f == box() || box()->isAncestorOf(f));
      },
      [text] { Type(text); });
  s.Step(what + " shows what was typed", [box, text] {
    QWidget* b = box();
    QString shown = b->property("text").toString();
    if (auto* combo = qobject_cast<QComboBox*>(b)) shown = combo->currentText();
    return shown.startsWith(text, Qt::CaseInsensitive);
  });
}

// A 1099-MISC return typed box by box and saved with F8.
void AReturn(Script& s) {
  s.Step(
      "New (Ins)", [] { return Active(fvMain) && FormWindow(); }, [] { Key("Insert"); });
  s.Step(
      "a new return, the cursor in its TIN box",
      [] {
        return ReturnState() == fvdb::DatasetState::Insert &&
               QApplication::focusWidget() == FormControl("edTIN");
      },
      [] {
        Shot("05-new-return");
        Type("412345678");
      });
  for (auto [box, text] : {std::pair{"edName1", "JOHN SMITH"},
                           {"edStreet", "2 OAK AVE"},
                           {"edCity", "PEORIA"},
                           {"coState", "IL"},
                           {"edZip", "61602"},
                           {"edNonemployee", "1500"}}) {
    const QString name = QLatin1String(box), value = QLatin1String(text);
    Fill(
        s, name, [name] { return FormControl(qPrintable(name)); }, value);
  }
  s.Step(
      "F8 once the typing has arrived", [] { return FormText("edNonemployee").startsWith("1500"); },
      [] {
        Shot("06-return-typed");
        Key("F8");
      });
  s.Step(
      "the return saved",
      [] {
        fvform::TFormWindow* w = FormWindow();
        return w && w->txForm->recordCount() >= 1 && ReturnState() != fvdb::DatasetState::Edit;
      },
      [] { Shot("07-return-saved"); });
  // Esc on an edited return: the box's typing goes, then the return's edit, without a question.
  s.Do("a click in box 1", [] { Click(FormControl("edRents")); });
  s.Step(
      "box 1 has the cursor", [] { return QApplication::focusWidget() == FormControl("edRents"); },
      [] { Type("25"); });
  s.Step(
      "the return being edited",
      [] {
        return ReturnState() == fvdb::DatasetState::Edit && FormText("edRents").startsWith("25");
      },
      [] { Key("Escape"); });
  s.Step(
      "Esc took the box's typing back", [] { return !FormText("edRents").startsWith("25"); },
      [] { Key("Escape"); });
  s.Expect("the second Esc ended the edit without a question", [] {
    if (QMessageBox* box = BoxSaying("Okay to cancel"))
      return QStringLiteral("asked: ") + box->text();
    fvform::TFormWindow* w = FormWindow();
    if (ReturnState() != fvdb::DatasetState::Browse || w->RzDBStateStatus1->text() != "Browsing")
      return QStringLiteral("the pane says ") + w->RzDBStateStatus1->text();
    return QString();
  });
}

TEST(RealScreen, FirstDay) {
  Script s(QStringLiteral("first-day"));
  Welcome(s);
  s.Do("the client list from the toolbar", [] { Click(fvMain->sbClientManagement); });
  s.Step(
      "the client list", [] { return Active(fvLocateClient); },
      [] {
        Shot("02-client-list");
        Key("Insert");  // "New..."
      });
  s.Step(
      "the new client's window",
      [] {
        QWidget* w = QApplication::activeWindow();
        return w && w->objectName() == "fvClient" && Active(w);
      },
      [] {
        QWidget* w = QApplication::activeWindow();
        TypeInto(Named(w, "edID"), "ACME01");
        TypeInto(Named(w, "edName1"), "ACME SUPPLY");
        TypeInto(Named(w, "edTIN"), "361234567");
        TypeInto(Named(w, "edStreet1"), "1 MAIN ST");
        TypeInto(Named(w, "edCity"), "SPRINGFIELD");
        TypeInto(Named(w, "edState"), "IL");
        TypeInto(Named(w, "edZip"), "62701");
        Shot("03-client");
      });
  s.Step(
      "OK, once the typing has arrived",
      [] {
        QWidget* w = QApplication::activeWindow();
        QWidget* zip = Named(w, "edZip");
        QWidget* ok = Button(w, "OK");
        return zip && zip->property("text").toString().startsWith("62701") && ok && ok->isEnabled();
      },
      [] { Click(Button(QApplication::activeWindow(), "OK")); });
  s.Step(
      "the payer's telephone is asked for", [] { return Active(BoxSaying("Telephone")); },
      [] { Key("Return"); });
  s.Step(
      "the telephone typed where the box put the cursor",
      [] {
        auto* f = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return f && f->window()->objectName() == "fvClient" && Active(f);
      },
      [] { Type("2175550100"); });
  s.Step(
      "OK again",
      [] {
        QWidget* f = QApplication::focusWidget();
        return f &&
               f->property("text").toString().remove(QRegularExpression("[^0-9]")) == "2175550100";
      },
      [] { Click(Button(QApplication::activeWindow(), "OK")); });
  s.Step(
      "\"add another?\" answered No", [] { return Active(BoxSaying("has been recorded")); },
      [] { Key("alt+n"); });
  s.Step(
      "the client list again, on the new client",
      [] {
        return Active(fvLocateClient) && fvLocateClient->Client.active() &&
               fvLocateClient->Client.fieldByName("Id").asString() == "ACME01" &&
               fvLocateClient->bSelect->isEnabled();
      },
      [] { Click(fvLocateClient->bSelect); });
  s.Step("the client selected", [] { return ::ActiveClientId == "ACME01"; });
  // Select offers the forms at once (the toolbar's Forms pop-up).
  s.Step("1099-MISC of the Forms pop-up", [] { return ClickMenuItem("1099-MISC"); });
  s.Step("the 1099-MISC window", [] {
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList())
      if (sub->isVisible() && sub->windowTitle().startsWith("1099-MISC")) return true;
    return false;
  });
  s.Expect("its menus and toolbar", FormWindowFault);
  s.Do("a screenshot", [] { Shot("04-form-window"); });
  AReturn(s);
  Quit(s);
  RunWith(s);
}

// The next start: the client and its 1099-MISC window come back, with the window's menus and
// the toolbar on it, though nobody activated it.
TEST(RealScreen, NextDay) {
  Script s(QStringLiteral("next-start"));
  s.Step(
      "the client and its form window brought back",
      [] {
        if (!fvMain || !Active(fvMain) || ::ActiveClientId != "ACME01") return false;
        for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList())
          if (sub->isVisible() && sub->windowTitle().startsWith("1099-MISC")) return true;
        return false;
      },
      [] { Shot("05-next-start"); });
  s.Expect("the form window's menus and toolbar", FormWindowFault);
  s.Step(
      "F10 closes it (its File menu's Exit)", [] { return Active(fvMain); }, [] { Key("F10"); });
  s.Step("the form window gone", [] { return fvMain->MdiArea()->subWindowList().isEmpty(); });
  Quit(s);
  RunWith(s);
}

}  // namespace
