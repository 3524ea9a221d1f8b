// Context help of the form windows in the assembled program: F1 opens the help topic of the
// focused box, and the box's pop-up menu "What's this?" opens the same topic; a box without a
// topic of its own opens the window's. Checked on a few boxes whose topics are typed from the
// windows' own descriptions, then over every control with a topic in every registered form
// window.
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include "taxchild/FormModule.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

// The box and its topic, as the windows' descriptions give them.
struct TopicCase {
  const char* form;
  const char* control;
  int topic;
};
const TopicCase kTopics[] = {
    {"1099-INT", "coTINType", 199},   {"1099-C", "coBox6", 3620},
    {"1098-E", "chVoid", 189},        {"1098-E", "edNameControl", 193},
    {"5498", "chRMDIndicator", 887},  {"5498", "coCFSP", 806},
};

class FormHelpTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer();
    if (HasFatalFailure()) return;
    fvMain->show();
    QApplication::setActiveWindow(fvMain);
  }

  // The topic a help request opened: the number of the help box that says it has no page
  // for it (the test's help map names none of these topics); 0 when nothing was opened.
  int Opened() const {
    for (const QString& text : script.texts()) {
      const QRegularExpression topic(QStringLiteral("help topic (\\d+)"));
      const auto m = topic.match(text);
      if (m.hasMatch()) return m.captured(1).toInt();
    }
    return 0;
  }

  int PressF1On(QWidget* control) {
    script.clear();
    QApplication::setActiveWindow(fvMain);
    // The focus is given again until it stays: what leaving the previous box runs (its rules,
    // the status pane) may still be waiting.
    for (int i = 0; i < 3; ++i) {
      control->setFocus();
      QCoreApplication::processEvents();
      QWidget* now = QApplication::focusWidget();
      if (now == control || (now && control->isAncestorOf(now))) break;
    }
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : control;
    QTest::keyClick(target, Qt::Key_F1);
    QCoreApplication::processEvents();
    return Opened();
  }

  int WhatsThisOn(QWidget* control) {
    script.clear();
    if (control->contextMenuPolicy() != Qt::ActionsContextMenu) return -1;
    for (QAction* a : control->actions())
      if (a->text() == "What's this?") {
        a->trigger();
        QCoreApplication::processEvents();
        return Opened();
      }
    return -1;
  }

  // Opens a form's window on two returns (the boxes of an empty file are not all enabled).
  fvform::TFormWindow* OpenOnReturns(const QString& form) {
    for (int row : fvform::RegisteredFormRows())
      if (fvform::FormIdentity(row).FormName == form) {
        const QString prefix = fvform::FormIdentity(row).TablePrefix;
        try {
          formtest::AddReturnsTo(prefix, {{{"TINType", "SSN"}, {"TIN", "123456789"},
                                           {"Name1", "JANE DOE"}},
                                          {{"TINType", "SSN"}, {"TIN", "234567891"},
                                           {"Name1", "JOHN DOE"}}});
        } catch (const std::exception&) {
          // A form whose returns are made otherwise (the wage and coverage forms) opens empty.
        }
      }
    return OpenForm(form);
  }

  void CloseAll() {
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
};

TEST_F(FormHelpTest, F1AndWhatsThisOpenTheTopicOfTheBoxesTypedFromTheirWindows) {
  for (const TopicCase& c : kTopics) {
    SCOPED_TRACE(std::string(c.form) + " " + c.control);
    fvform::TFormWindow* w = OpenOnReturns(c.form);
    ASSERT_TRUE(w);
    QWidget* control = w->Control(c.control);
    ASSERT_TRUE(control);
    EXPECT_EQ(PressF1On(control), c.topic);
    EXPECT_EQ(WhatsThisOn(control), c.topic);
    // "What's this?" leaves the focus in the box it explained.
    EXPECT_TRUE(QApplication::focusWidget() == control ||
                control->isAncestorOf(QApplication::focusWidget()));
    CloseAll();
  }
}

TEST_F(FormHelpTest, EveryBoxWithATopicOpensItInEveryFormWindowAndOthersOpenTheWindowsTopic) {
  for (int row : fvform::RegisteredFormRows()) {
    const QString name = fvform::FormIdentity(row).FormName;
    SCOPED_TRACE(name.toStdString());
    fvform::TFormWindow* w = OpenOnReturns(name);
    ASSERT_TRUE(w);
    int withTopic = 0;
    // Pressing keys runs the program, which may free controls of its own (a box rebuilt, an
    // edit Qt discards): the walk holds guarded pointers and skips those gone meanwhile.
    QList<QPointer<QWidget>> controls;
    for (QWidget* c : w->findChildren<QWidget*>()) controls << c;
    for (const QPointer<QWidget>& c : controls) {
      if (!c) continue;
      const int topic = c->property("HelpContext").toInt();
      if (topic <= 0 || c->focusPolicy() == Qt::NoFocus || !c->isVisibleTo(w) || !c->isEnabled())
        continue;
      SCOPED_TRACE(c->objectName().toStdString());
      ++withTopic;
      EXPECT_EQ(PressF1On(c), topic);
      EXPECT_EQ(WhatsThisOn(c), topic);
    }
    // Every window has topics on its indicator and recipient boxes; the TIN box has none of
    // its own and opens the window's topic, which is the form's and not the one every form
    // window shares.
    EXPECT_GT(withTopic, 0);
    if (QWidget* tin = w->Control("edTIN"); tin && tin->property("HelpContext").toInt() == 0 &&
                                            !tin->parentWidget()->property("HelpContext").isValid()) {
      script.clear();
      QTest::keyClick(w, Qt::Key_F1);
      QCoreApplication::processEvents();
      const int windowTopic = Opened();
      EXPECT_GT(windowTopic, 0);
      EXPECT_NE(windowTopic, 2010);
      EXPECT_EQ(PressF1On(tin), windowTopic);
    }
    CloseAll();
  }
}

}  // namespace
}  // namespace apptest
