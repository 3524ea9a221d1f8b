// The program on a real screen (see run_screen_tests.sh): what offscreen runs never see, because
// no window manager activates, stacks or closes their windows. The first day of a new user:
// the first start, a payer, a 1099-MISC return, its Copy B as PDF, the IRS FIRE file with the
// transmitter missing and then given, F1, a backup and the quit; then the next start, which
// brings the client and its form window back with their menus and toolbar; then the desktop
// around the main window: its status bar's pictures, Num Lock, a calculator already open, and
// coming back to the program while its open dialog shows.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QTextBlock>
#include <QTextBrowser>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QRegularExpression>
#include <memory>
#include <QToolButton>

#include "app/Assemble.h"
#include "clients/LocCli.h"
#include "core/fvdm/FVDMod.h"
#include "services/BackupFile.h"
#include "shell/About.h"
#include "shell/HelpWindow.h"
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

// The visible button of a type in the window captioned `caption` (without its "&").
template <class T>
T* Captioned(QWidget* window, const QString& caption) {
  if (!window) return nullptr;
  for (T* b : window->findChildren<T*>()) {
    QString text = b->text();
    text.remove(QLatin1Char('&'));
    if (b->isVisible() && text.trimmed() == caption) return b;
  }
  return nullptr;
}

QPushButton* Button(QWidget* window, const QString& caption) {
  return Captioned<QPushButton>(window, caption);
}

// Types into the edit after a click in it.
void TypeInto(QWidget* edit, const QString& text) {
  Click(edit);
  Type(text);
}

QAbstractButton* CheckBox(QWidget* window, const QString& caption) {
  return Captioned<QCheckBox>(window, caption);
}

// The windows the program offers once after its start: the forms shop (told not to come again at
// the next start) and the tip of the day, each closed with Esc; then the main window has the
// keyboard.
void StartWindows(Script& s) {
  s.Step(
      "the forms shop and the tip of the day offered, then the main window",
      [] {
        if (!fvMain) return false;
        QWidget* modal = QApplication::activeModalWidget();
        static QPointer<QWidget> closing, cleared;
        if (modal && modal != closing && Active(modal) && Settled(modal)) {
          if (QString(modal->metaObject()->className()) == "TfmFormsDivision") {
            QAbstractButton* again = CheckBox(modal, "Show this window at startup");
            if (again && again->isChecked()) {
              if (cleared != modal) {
                Shot("01-forms-shop");
                cleared = modal;
                Click(again, QPoint(8, again->height() / 2));  // on its box
              }
              return false;  // Esc once the click has cleared the box
            }
          } else {
            Shot("01-tip-of-the-day");
          }
          closing = modal;
          Key("Escape");
          return false;
        }
        return fvMain->FormsShopShown && fvMain->TipShown && !modal && Active(fvMain);
      },
      {}, 30000);
}

// The steps from the program's start to its main window, shown and given the keyboard.
void Welcome(Script& s) {
  s.Step(
      "the welcome box, shown by the window manager",
      [] {
        QMessageBox* box = BoxSaying("Welcome to");
        return box && Stacking().contains(XWindowOf(box)) && Active(box) && Settled(box);
      },
      [&s] {
        QMessageBox* box = BoxSaying("Welcome to");
        Shot("01-welcome");
        // The splash (which stays on top) shows while the program starts: the box comes
        // above it.
        s.Check(OnTopOfTheProgram(box), "the welcome box is covered by another window");
        Key("Return");
      });
  StartWindows(s);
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

// The item of a menu of the main window's menu bar: the bar's caption clicked, then the item.
// Where the menu went again before the click (a click on the bar of a window that was not the
// active one: the window manager's activation that follows closes the menu), the user clicks the
// caption again.
void MenuCommand(Script& s, const QString& bar, const QString& item) {
  s.Step(bar + " > " + item, [bar] {
    return fvMain && fvMain->isVisible() && !QApplication::activeModalWidget() &&
           QApplication::activeWindow() && ClickBarItem(fvMain->menuBar(), bar);
  });
  s.Step("the " + bar + " menu: " + item, [bar, item] {
    static QElapsedTimer noMenu;
    if (ClickMenuItem(item)) {
      noMenu.invalidate();
      return true;
    }
    if (OpenMenu() || QApplication::activeModalWidget()) {
      noMenu.invalidate();
    } else if (!noMenu.isValid()) {
      noMenu.start();
    } else if (noMenu.elapsed() > 1000) {
      std::fprintf(stderr, "  (the %s menu went again: clicked once more)\n", qPrintable(bar));
      noMenu.invalidate();
      ClickBarItem(fvMain->menuBar(), bar);
    }
    return false;
  });
}

// The steps of the quit: Module > "Exit Formvale", "Okay to exit?" Yes, the backup reminder No
// (asked also after a backup of this run: work may have been entered since).
void Quit(Script& s, bool reminder = true) {
  MenuCommand(s, "Module", "Exit Formvale");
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
  if (reminder)
    s.Step(
        "the backup reminder", [] { return Active(BoxSaying("BACKUP REMINDER")); },
        [] { Key("alt+n"); });
}

// A click in a box (or on its label), then (once the box has the cursor, and has selected what
// it holds) the typing, then the wait for the typing to arrive.
void Fill(Script& s, const QString& what, std::function<QWidget*()> click, const QString& text,
          std::function<QWidget*()> box = {}) {
  if (!box) box = click;
  s.Step(
      "a click in " + what,
      [click] { return click() && click()->isVisible() && click()->isEnabled(); },
      [click] { Click(click()); });
  s.Step(
      what + " has the cursor",
      [box] {
        QWidget* f = QApplication::focusWidget();
        return f && (f == box() || box()->isAncestorOf(f));
      },
      [text] {
        if (!text.isEmpty()) Type(text);
      });
  s.Step(what + " shows what was typed", [box, text] {
    QWidget* b = box();
    QString shown = b->property("text").toString();
    if (auto* combo = qobject_cast<QComboBox*>(b)) shown = combo->currentText();
    // A picture may show the digits with its own marks.
    return shown.startsWith(text, Qt::CaseInsensitive) ||
           shown.remove(QRegularExpression("[^0-9A-Za-z ]")).startsWith(text, Qt::CaseInsensitive);
  });
}

QGroupBox* GroupTitled(QWidget* window, const QString& title) {
  if (!window) return nullptr;
  for (QGroupBox* g : window->findChildren<QGroupBox*>())
    if (g->isVisible() && g->title().remove(QLatin1Char('&')).trimmed() == title) return g;
  return nullptr;
}

QLabel* LabelIn(QWidget* parent, const QString& text) {
  if (!parent) return nullptr;
  for (QLabel* l : parent->findChildren<QLabel*>())
    if (l->isVisible() && QString(l->text()).remove(QLatin1Char('&')) == text) return l;
  return nullptr;
}

// The IRS FIRE file of the IRS folder.
QByteArray IrsTaxFile() {
  QFile f(QDir(::IrsFolder).filePath("IRSTAX"));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The whole PDF files of the PDF folder (a file still being written has no end mark yet).
// The topic the help window's link names, clicked on the real screen.
QString linkTarget;

QStringList Pdfs() {
  QStringList whole;
  for (const QFileInfo& f : QDir(::PdfFolder).entryInfoList({"*.pdf", "*.PDF"}, QDir::Files)) {
    QFile file(f.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QByteArray data = file.readAll();
    if (data.startsWith("%PDF-") && data.trimmed().endsWith("%%EOF")) whole << f.fileName();
  }
  return whole;
}

// The item of a list box (a combo box that takes no typing) chosen with the mouse.
void Choose(Script& s, const QString& what, std::function<QComboBox*()> combo,
            const QString& item) {
  s.Step(
      "the list of " + what, [combo] { return combo() && combo()->isVisible(); },
      [combo, item] {
        if (combo()->currentText() != item) Click(combo());
      });
  s.Step(what + " chosen", [combo, item] {
    QComboBox* c = combo();
    if (c->currentText() == item) return true;
    QAbstractItemView* view = c->view();
    if (!view || !view->isVisible()) return false;
    const int row = c->findText(item);
    if (row < 0) return false;
    const QModelIndex index = view->model()->index(row, c->modelColumn(), view->rootIndex());
    view->scrollTo(index);
    Click(view->viewport(), view->visualRect(index).center());
    return false;  // checked again at the next tick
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

// Print Forms (Ctrl+F) on the program's PDF output: the printer set-up, the print dialog, the PDF.
void PrintToPdf(Script& s) {
  s.Do("Print Forms (Ctrl+F)", [] { Key("ctrl+f"); });
  s.Step(
      "the printer set-up",
      [] {
        return Active(WindowTitled("Printer Setup")) && Settled(WindowTitled("Printer Setup"));
      },
      [] { Shot("09-printer-setup"); });
  Choose(
      s, "the PDF output",
      [] { return Named<QComboBox>(WindowTitled("Printer Setup"), "cbPrinterName"); }, "VexmoPDF");
  s.Do("OK", [] { Click(Button(WindowTitled("Printer Setup"), "OK")); });
  s.Step(
      "the print dialog",
      [] {
        QWidget* d = WindowTitled("GDI Print Options");
        return Active(d) && Settled(d);
      },
      [] {
        Shot("10-print-dialog");
        QAbstractButton* copyB =
            CheckBox(WindowTitled("GDI Print Options"), "Copy B for Recipient");
        if (copyB) Click(copyB, QPoint(8, copyB->height() / 2));  // on its box
      });
  s.Step(
      "Copy B checked, Print",
      [] {
        QWidget* d = WindowTitled("GDI Print Options");
        QAbstractButton* b = CheckBox(d, "Copy B for Recipient");
        QPushButton* print = Button(d, "Print");
        return b && b->isChecked() && print && print->isEnabled();
      },
      [] { Click(Button(WindowTitled("GDI Print Options"), "Print")); });
  s.Step(
      "the PDF of Copy B, the message naming it and its folder",
      [] {
        if (Pdfs().isEmpty()) return false;
        QWidget* d = WindowTitled("GDI Print Options");
        for (QLabel* l : d ? d->findChildren<QLabel*>() : QList<QLabel*>())
          if (l->isVisible() && l->text().contains("PDF file \"" + Pdfs().first() + "\"") &&
              l->text().contains(" in the folder"))
            return true;
        return false;
      },
      [] {
        Shot("11-printed");
        ShotOf(WindowTitled("Nudge"), "11-nudge");
        Click(Button(WindowTitled("GDI Print Options"), "Close"));
      },
      30000);
  s.Step("the print dialog and its nudge window closed, the form window back", [] {
    return !WindowTitled("GDI Print Options") && !WindowTitled("Nudge") && Active(fvMain);
  });
}

// The IRS FIRE file (Ctrl+E): the options, the transmitter missing, then given.
void FireFile(Script& s) {
  // Ctrl+E with the cursor in a box (an X11 line edit would keep Ctrl+E for itself).
  s.Step(
      "Electronic Reporting (Ctrl+E), the cursor in a box",
      [] { return Active(fvMain) && qobject_cast<QLineEdit*>(QApplication::focusWidget()); },
      [] { Key("ctrl+e"); });
  s.Step(
      "the e-file options",
      [] {
        QWidget* d = WindowTitled("Electronic Reporting Options");
        return Active(d) && Settled(d);
      },
      [] {
        Shot("12-efile-options");
        Click(Button(WindowTitled("Electronic Reporting Options"), "OK"));
      });
  s.Step(
      "the missing transmitter, said above the options",
      [] { return Active(BoxSaying("The following required information is missing")); },
      [&s] {
        QMessageBox* box = BoxSaying("The following required information is missing");
        Shot("13-transmitter-missing");
        s.Check(StackedAbove(box, WindowTitled("Electronic Reporting Options")),
                "the box is behind the e-file options");
        s.Check(OnTopOfTheProgram(box), "the box is covered");
        Key("Return");
      });
  s.Step(
      "the options again: Edit the transmitter",
      [] {
        QWidget* d = WindowTitled("Electronic Reporting Options");
        return Active(d) && !BoxSaying("The following required information is missing");
      },
      [] {
        QWidget* d = WindowTitled("Electronic Reporting Options");
        for (QPushButton* b : d->findChildren<QPushButton*>())
          if (b->text() == "Edit" && b->toolTip() == "Edit transmitter information") Click(b);
      });
  s.Step(
      "the transmitter window, above the options",
      [] {
        QWidget* t = WindowTitled("Transmitter / Submitter Information");
        return Active(t) && Settled(t);
      },
      [&s] {
        QWidget* t = WindowTitled("Transmitter / Submitter Information");
        Shot("14-transmitter");
        ShotOf(t, "14-transmitter-window");
        s.Check(StackedAbove(t, WindowTitled("Electronic Reporting Options")),
                "the transmitter window is behind the e-file options");
        // The cursor stands in the transmitter's name: typed at once, nothing of it is lost.
        Type("ACME PAYROLL SERVICES");
      });
  const auto transmitter = [] { return WindowTitled("Transmitter / Submitter Information"); };
  const auto nameGroup = [transmitter] {
    return GroupTitled(transmitter(), "Name, street address, city, state, and ZIP code");
  };

  s.Step("the name arrived", [transmitter] {
    auto* name = Named<QLineEdit>(transmitter(), "edName1");
    return name && name->text() == "ACME PAYROLL SERVICES";
  });
  // Each line by its label (a click on the label puts the cursor in its line).
  for (auto [label, edit, text] : {std::tuple{"Street address:", "edAddress", "9 ELM ST"},
                                   {"City:", "edCity", "DAYTON"},
                                   {"State:", "edState", "OH"},
                                   {"ZIP code:", "edZip", "45402"}}) {
    const QString name = QLatin1String(edit);
    Fill(
        s, QLatin1String(label),
        [nameGroup, label = QString::fromLatin1(label)] {
          return static_cast<QWidget*>(LabelIn(nameGroup(), label));
        },
        QLatin1String(text),
        [transmitter, name] { return Named<QLineEdit>(transmitter(), qPrintable(name)); });
  }
  Fill(
      s, "TIN:", [transmitter] { return static_cast<QWidget*>(LabelIn(transmitter(), "TIN:")); },
      "311234567", [transmitter] { return Named<QLineEdit>(transmitter(), "edTIN"); });
  Fill(
      s, "TCC:", [transmitter] { return static_cast<QWidget*>(LabelIn(transmitter(), "TCC:")); },
      "12ABC", [transmitter] { return Named<QLineEdit>(transmitter(), "edTCC"); });
  // The copy button shows while the company group has the cursor, and nothing moves for it.
  static QRect contactBefore;
  s.Do("the contact group's place", [transmitter] {
    contactBefore = Named<QLineEdit>(transmitter(), "edContactName")->geometry();
    contactBefore.moveTopLeft(
        Named<QLineEdit>(transmitter(), "edContactName")->mapTo(transmitter(), QPoint()));
  });
  Fill(s, "the company's name",
       [transmitter] { return Named<QLineEdit>(transmitter(), "edCompanyName1"); }, "", {});
  s.Step(
      "\"Copy name and address above\"",
      [transmitter] { return Button(transmitter(), "Copy name and address above"); },
      [&s, transmitter] {
        ShotOf(transmitter(), "15-transmitter-company");
        QWidget* contact = Named<QLineEdit>(transmitter(), "edContactName");
        s.Check(contact->mapTo(transmitter(), QPoint()) == contactBefore.topLeft(),
                "the page moved when the copy button showed");
        Click(Button(transmitter(), "Copy name and address above"));
      });
  s.Step("the company's name and address copied", [transmitter] {
    return Named<QLineEdit>(transmitter(), "edCompanyName1")->text() == "ACME PAYROLL SERVICES" &&
           Named<QLineEdit>(transmitter(), "edCompanyAddress")->text() == "9 ELM ST";
  });
  Fill(s, "the contact", [transmitter] { return Named<QLineEdit>(transmitter(), "edContactName"); },
       "MARY JONES", {});
  Fill(s, "the contact's telephone",
       [transmitter] { return Named<QLineEdit>(transmitter(), "edContactTelephone"); },
       "9375550123", {});
  s.Do("OK", [transmitter] {
    ShotOf(transmitter(), "16-transmitter-given");
    Click(Button(transmitter(), "OK"));
  });
  s.Step(
      "the options again, with the transmitter: OK",
      [] {
        QWidget* d = WindowTitled("Electronic Reporting Options");
        return !WindowTitled("Transmitter / Submitter Information") && Active(d);
      },
      [] {
        Shot("17-efile-options-again");
        Click(Button(WindowTitled("Electronic Reporting Options"), "OK"));
      });
  // No software vendor is shipped: the run says what is missing and files as in-house.
  s.Step(
      "the vendor settings missing: OK",
      [] { return Active(BoxSaying("The software vendor of this installation is not set")); },
      [] {
        Shot("17b-vendor-not-set");
        Key("Return");
      });
  s.Step(
      "the FIRE file written", [] { return Active(BoxSaying("has been successfully written to")); },
      [&s] {
        Shot("18-fire-file");
        const QByteArray file = IrsTaxFile();
        s.Check(!file.isEmpty(), "no IRSTAX in " + ::IrsFolder);
        // The transmitter record as the public layout places it.
        s.Check(file.startsWith("T2015"), "the file does not begin with a T record of 2015");
        s.Check(file.mid(6, 9) == "311234567" && file.mid(15, 5) == "12ABC",
                "the T record's TIN and TCC: " + QString::fromLatin1(file.mid(6, 14)));
        s.Check(file.mid(29, 40).trimmed() == "ACME PAYROLL SERVICES",
                "the T record's transmitter name: " + QString::fromLatin1(file.mid(29, 40)));
        s.Check(file.mid(69, 40).trimmed().isEmpty(),
                "the T record's second name line: " + QString::fromLatin1(file.mid(69, 40)));
        s.Check(file.mid(189, 40).trimmed() == "9 ELM ST",
                "the T record's company address: " + QString::fromLatin1(file.mid(189, 40)));
        s.Check(file.mid(517, 1) == "I",
                "the T record's vendor indicator: " + QString::fromLatin1(file.mid(517, 1)));
        Key("Return");
      });
  s.Step("the form window again",
         [] { return Active(fvMain) && !BoxSaying("successfully written"); });
}

// F1 in a box of the form window: its topic in the help window.
void HelpTopic(Script& s) {
  s.Do("a click in the recipient's TIN", [] { Click(FormControl("edTIN")); });
  s.Step(
      "back to the TIN type (Shift+Tab)",
      [] { return QApplication::focusWidget() == FormControl("edTIN"); }, [] { Key("shift+Tab"); });
  s.Step(
      "F1 in the TIN type",
      [] {
        QWidget* f = QApplication::focusWidget();
        QWidget* box = FormControl("coTINType");
        return f && box && (f == box || box->isAncestorOf(f));
      },
      [] { Key("F1"); });
  s.Step(
      "the help window on a topic",
      [] {
        fvshell::TfvHelpWindow* help = fvshell::TfvHelpWindow::Instance(false);
        return help && Active(help) && help->CurrentUrl().isValid() && Settled(help);
      },
      [] {
        Shot("19-help");
        // A link of the page to another topic of the guide, clicked as a user does.
        fvshell::TfvHelpWindow* help = fvshell::TfvHelpWindow::Instance(false);
        QTextBrowser* view = help->Browser();
        const QUrl shown = help->CurrentUrl();
        for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
          for (auto f = b.begin(); !f.atEnd(); ++f) {
            const QTextCharFormat c = f.fragment().charFormat();
            const QUrl to = shown.resolved(QUrl(c.anchorHref()));
            if (!c.isAnchor() || to.scheme() != "qthelp" || to.fileName() == shown.fileName() ||
                to.fileName() == "index.html")
              continue;
            QTextCursor at(view->document());
            at.setPosition(f.fragment().position() + 1);
            view->setTextCursor(at);
            view->ensureCursorVisible();
            const QRect r = view->cursorRect(at);
            linkTarget = to.fileName();
            Click(view->viewport(), QPoint(r.left() + 2, r.center().y()));
            return;
          }
      });
  s.Step(
      "the link's topic in the help window itself",
      [] {
        fvshell::TfvHelpWindow* help = fvshell::TfvHelpWindow::Instance(false);
        return !linkTarget.isEmpty() && help && help->isVisible() &&
               help->CurrentUrl().fileName() == linkTarget && Settled(help);
      },
      [] {
        Shot("19-help-link-followed");
        Key("alt+F4");
      });
  s.Step("the help window closed, the form window again", [] {
    fvshell::TfvHelpWindow* help = fvshell::TfvHelpWindow::Instance(false);
    return (!help || !help->isVisible()) && Active(fvMain);
  });
}

// Module > Backup/Restore: the backup window in place of the main window, the archive, its own
// message, the main window back; no quit is offered on the way.
void Backup(Script& s) {
  const auto backup = [] { return WindowTitled("Formvale Backup/Restore Utility"); };
  const auto noQuit = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && QString(w->metaObject()->className()) == "TfmOkayToExit") return false;
    return true;
  };
  // Backup/Restore is offered while no form window is open.
  s.Do("F10 closes the form window", [] { Key("F10"); });
  s.Step("the form window closed",
         [] { return fvMain->MdiArea()->subWindowList().isEmpty() && Active(fvMain); });
  MenuCommand(s, "Module", "Backup/Restore...");
  s.Step(
      "the backup window, shown and given the keyboard",
      [backup] { return Active(backup()) && Settled(backup()); },
      [&s, backup] {
        Shot("20-backup-window");
        s.Check(!fvMain->isVisible(), "the main window shows beside the backup window");
        s.Check(!QGuiApplication::overrideCursor(), "the hourglass stays over the backup window");
        Click(Button(backup(), "Backup"));
      });
  s.Step(
      "the archive's name", [] { return Active(WindowTitled("Enter a name for this archive")); },
      [] {
        Shot("21-archive-name");
        Key("Return");
      });
  s.Step(
      "\"This backup will be saved in\"",
      [] { return Active(BoxSaying("This backup will be saved in")); }, [] { Key("Return"); });
  s.Step(
      "\"Backup successful.\"",
      [noQuit] { return noQuit() && Active(BoxSaying("Backup successful.")); },
      [&s, noQuit] {
        Shot("22-backup-done");
        s.Check(noQuit(), "a quit was offered during the backup");
        QStringList archives, partial;
        for (const QFileInfo& f :
             QDir(fvMain->Settings().DatabaseBackupFolder).entryInfoList(QDir::Files)) {
          if (f.fileName().contains(".fvtmp"))
            partial << f.fileName();
          else if (f.suffix().compare("BCK", Qt::CaseInsensitive) == 0)
            archives << f.absoluteFilePath();
        }
        s.Check(partial.isEmpty(), "a part-written archive is left: " + partial.join(", "));
        s.Check(archives.size() == 1, "archives: " + archives.join(", "));
        TBackupFile reader;
        QStringList contents;
        QString title;
        reader.GetArchiveInfo(archives.value(0), &contents, title);
        s.Check(!title.isEmpty() && reader.FileCount > 0 && contents.size() == reader.FileCount,
                QStringLiteral("the archive is not whole: %1 files, %2 listed")
                    .arg(reader.FileCount)
                    .arg(contents.size()));
        Key("Return");
      });
  s.Step(
      "the backup window again: Close",
      [backup, noQuit] { return noQuit() && Active(backup()) && !BoxSaying("Backup successful."); },
      [backup] { Click(Button(backup(), "Close")); });
  s.Step(
      "the main window back as it was, the client chosen again, the client list",
      [backup, noQuit] {
        return noQuit() && !backup() && fvMain->isVisible() && fvLocateClient &&
               Active(fvLocateClient) && Settled(fvMain) && Settled(fvLocateClient);
      },
      [&s] {
        Shot("23-after-backup");
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        s.Check(fvMain->frameGeometry().width() >= screen.width() - 8,
                "the main window came back smaller than it was");
        s.Check(::ActiveClientId == "ACME01", "the client is not chosen again");
      });
  // The form window again, for the next start to bring back.
  MenuCommand(s, "Forms", "1099-MISC");
  s.Step("the 1099-MISC window again", [] { return FormWindow() != nullptr; });
  s.Expect("its menus and toolbar", FormWindowFault);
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
  // (Where the pop-up went again before the click, the user takes the Forms menu.)
  s.Step("1099-MISC of the Forms pop-up", [] {
    static QElapsedTimer noMenu;
    if (ClickMenuItem("1099-MISC")) return true;
    if (OpenMenu() || !Active(fvMain)) {
      noMenu.invalidate();
    } else if (!noMenu.isValid()) {
      noMenu.start();
    } else if (noMenu.elapsed() > 1000) {
      std::fprintf(stderr, "  (the Forms pop-up went: the Forms menu instead)\n");
      noMenu.invalidate();
      ClickBarItem(fvMain->menuBar(), "Forms");
    }
    return false;
  });
  s.Step("the 1099-MISC window", [] {
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList())
      if (sub->isVisible() && sub->windowTitle().startsWith("1099-MISC")) return true;
    return false;
  });
  s.Expect("its menus and toolbar", FormWindowFault);
  s.Do("a screenshot", [] { Shot("04-form-window"); });
  AReturn(s);
  PrintToPdf(s);
  FireFile(s);
  HelpTopic(s);
  Backup(s);
  Quit(s);
  RunWith(s);
}

// The next start: the client and its 1099-MISC window come back, with the window's menus and
// the toolbar on it, though nobody activated it.
TEST(RealScreen, NextDay) {
  Script s(QStringLiteral("next-start"));
  s.Step("the client and its form window brought back", [] {
    if (!fvMain || !Active(fvMain) || ::ActiveClientId != "ACME01") return false;
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList())
      if (sub->isVisible() && sub->windowTitle().startsWith("1099-MISC")) return true;
    return false;
  });
  StartWindows(s);
  s.Step(
      "the main window drawn", [] { return Active(fvMain) && Settled(fvMain); },
      [] { Shot("05-next-start"); });
  s.Expect("the form window's menus and toolbar", FormWindowFault);
  s.Step(
      "F10 closes it (its File menu's Exit)", [] { return Active(fvMain); }, [] { Key("F10"); });
  s.Step("the form window gone", [] { return fvMain->MdiArea()->subWindowList().isEmpty(); });
  // The about box: the reporting year and the links below the version the picture shows.
  MenuCommand(s, "Help", "About Formvale (Check for Updates)");
  s.Step(
      "the about box", [] { return fvAbout && Active(fvAbout) && Settled(fvAbout); },
      [&s] {
        ShotOf(fvAbout, "24-about");
        s.Check(fvAbout->AboutMode, "the splash of the start shows again instead of an about box");
        const QRect version = TfvAbout::VersionArea(fvAbout->Image1->size());
        const QRect year(fvAbout->lbTaxYear->mapTo(fvAbout->Image1, QPoint()),
                         fvAbout->lbTaxYear->size());
        s.Check(!year.intersects(version), "the reporting year stands over the version");
        Key("Escape");  // any key closes it
      });
  s.Step("the about box closed by a key", [] { return !fvAbout && Active(fvMain); });
  Quit(s);
  RunWith(s);
}

// The window of another program (an X client of its own), titled as asked; gone with the object.
class OtherProgram {
 public:
  explicit OtherProgram(const QString& title) {
    process_.start(QStringLiteral("xmessage"),
                   {QStringLiteral("-title"), title, QStringLiteral("-name"), title,
                    QStringLiteral("another program's window")});
    process_.waitForStarted(5000);
  }
  ~OtherProgram() {
    process_.kill();
    process_.waitForFinished(3000);
  }
  // Its X window, once the window manager lists it (0 before).
  static quint64 Window(const QString& title) {
    const QString out = RunX(QStringLiteral("xdotool"),
                             {QStringLiteral("search"), QStringLiteral("--name"),
                              QStringLiteral("^") + title + QStringLiteral("$")});
    return out.section(QLatin1Char('\n'), 0, 0).trimmed().toULongLong();
  }
  static bool Minimised(quint64 w) {
    return RunX(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w),
                                          QStringLiteral("_NET_WM_STATE")})
        .contains(QLatin1String("_NET_WM_STATE_HIDDEN"));
  }

 private:
  QProcess process_;
};

// The main window's own parts with a window manager and the X server's keyboard: the status
// bar's pictures, the NUM pane following the Num Lock key, the calculator button bringing up a
// calculator already on the screen (minimised behind), and coming back to the program while its
// open dialog shows: the dialog, not the window clicked, comes to the top.
TEST(RealScreen, Desktop) {
  Script s(QStringLiteral("desktop"));
  static std::unique_ptr<OtherProgram> calculator, other;
  s.Step("the main window", [] { return fvMain && fvMain->isVisible(); });
  StartWindows(s);
  s.Step(
      "the status bar drawn", [] { return Active(fvMain) && Settled(fvMain); },
      [&s] {
        ShotOf(fvMain->statusBar(), "30-status-bar");
        ShotOf(fvMain->pnCurrentUser, "30-user-pane");
        s.Check(fvMain->pnFVInstalled->property("ImageIndex").toInt() == 72 &&
                    !fvMain->pnFVInstalled->pixmap().isNull(),
                "the installation pane shows no server picture");
        s.Check(fvMain->pnCurrentUser->findChild<QLabel*>("pnCurrentUserGlyph") &&
                    !fvMain->pnCurrentUser->findChild<QLabel*>("pnCurrentUserGlyph")
                         ->pixmap()
                         .isNull(),
                "the user pane shows no picture");
      });
  // Num Lock, as the keyboard has it.
  static bool numBefore = false;
  s.Do("Num Lock pressed", [] {
    numBefore = fvMain->NumLock->isEnabled();
    Key("Num_Lock");
  });
  s.Step(
      "the NUM pane follows the key", [] { return fvMain->NumLock->isEnabled() != numBefore; },
      [] {
        ShotOf(fvMain->statusBar(), "31-num-lock");
        Key("Num_Lock");
      },
      3000);
  s.Step("and back", [] { return fvMain->NumLock->isEnabled() == numBefore; }, {}, 3000);
  // A calculator the user opened, minimised: the button brings it up, no second one starts.
  s.Do("a calculator of the user's", [] { calculator = std::make_unique<OtherProgram>("Calculator"); });
  s.Step(
      "its window listed", [] { return OtherProgram::Window("Calculator") != 0; },
      [] {
        RunX(QStringLiteral("xdotool"),
             {QStringLiteral("windowminimize"), QString::number(OtherProgram::Window("Calculator"))});
        RunX(QStringLiteral("xdotool"),
             {QStringLiteral("windowactivate"), QString::number(XWindowOf(fvMain))});
      });
  s.Step(
      "minimised; the calculator button",
      [] { return OtherProgram::Minimised(OtherProgram::Window("Calculator")) && Active(fvMain); },
      [] { Click(fvMain->sbCalculator); }, 5000);
  s.Step(
      "the calculator up and active",
      [] {
        const quint64 w = OtherProgram::Window("Calculator");
        return w && !OtherProgram::Minimised(w) && ActiveXWindow() == w;
      },
      [&s] {
        Shot("32-calculator-up");
        s.Check(!BoxSaying("Calculator not found"), "a second calculator was started");
        calculator.reset();
      });
  // Coming back to the program while its open dialog shows.
  s.Step("the main window again", [] { return Active(fvMain); },
         [] { RunX(QStringLiteral("xdotool"),
                   {QStringLiteral("windowactivate"), QString::number(XWindowOf(fvMain))}); });
  MenuCommand(s, "Module", "Outsourcing Services");
  s.Step("Outsourcing Services > Print and Mail Service...", [] {
    // The submenu, whichever of the open menus it is.
    for (QMenu* menu : Visible<QMenu>())
      if (QAction* a = MenuItem(menu, "Print and Mail Service..."); a && a->isEnabled()) {
        Click(menu, menu->actionGeometry(a).center());
        return true;
      }
    return false;
  });
  static QPointer<QWidget> dialog;
  s.Step(
      "the open dialog, active",
      [] {
        QWidget* w = QApplication::activeModalWidget();
        return w && qobject_cast<QDialog*>(w) && Active(w) && Settled(w);
      },
      [] {
        dialog = QApplication::activeModalWidget();
        other = std::make_unique<OtherProgram>("Another Program");
      });
  s.Step(
      "another program's window comes up",
      [] {
        const quint64 w = OtherProgram::Window("Another Program");
        return w && ActiveXWindow() == w;
      },
      [] {
        // The user comes back by the main window (its task entry, a click on it).
        RunX(QStringLiteral("xdotool"),
             {QStringLiteral("windowactivate"), QString::number(XWindowOf(fvMain))});
      },
      5000);
  s.Step(
      "the dialog on top of the program and active, not the main window",
      [] { return dialog && Active(dialog) && OnTopOfTheProgram(dialog); },
      [] {
        Shot("33-coming-back");
        other.reset();
        Key("Escape");
      },
      5000);
  s.Step("the dialog closed", [] { return !dialog && Active(fvMain); });
  Quit(s);
  RunWith(s);
}

}  // namespace
