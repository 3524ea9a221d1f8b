// Tests of the event-loop guard: the silent abort ends quietly, other exceptions show one
// error box, script failures get through; guarded slots on real signals; and the guarded
// application object in a child process (a test already has its QApplication).
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <functional>
#include <stdexcept>

#include "platform/ui/Guard.h"
#include "platform/ui/ScopeCleanup.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/SilentAbort.h"

using namespace fvui;

namespace {

class GuardTest : public ::testing::Test {
 protected:
  void SetUp() override { QApplication::setApplicationDisplayName(QStringLiteral("FV2015")); }
  ScriptedPrompter script;
  ScopedPrompter use{script};
};

TEST_F(GuardTest, SilentAbortEndsQuietly) {
  bool after = false;
  EXPECT_FALSE(runGuarded([&] {
    abortSilently();
    after = true;
  }));
  EXPECT_FALSE(after);
  EXPECT_TRUE(script.prompts().isEmpty());
  EXPECT_TRUE(runGuarded([] {}));
}

TEST_F(GuardTest, OtherExceptionsShowOneErrorBox) {
  script.answer(DialogResult::Ok).answer(DialogResult::Ok);
  EXPECT_FALSE(runGuarded([] { throw std::runtime_error("Cannot open file"); }));
  EXPECT_FALSE(runGuarded([] { throw 42; }));
  ASSERT_EQ(script.prompts().size(), 2);
  const PromptRecord& box = script.prompts()[0];
  EXPECT_EQ(box.kind, MessageKind::Error);
  EXPECT_EQ(box.caption, QStringLiteral("FV2015"));
  EXPECT_EQ(box.text, QStringLiteral("Cannot open file."));
  EXPECT_EQ(box.buttons, buttonsOf(ButtonSet::Ok));
  EXPECT_EQ(script.prompts()[1].text, QStringLiteral("Unknown error."));
}

// A clean-up step that fails (a destructor on the way out of a command) never throws: the
// command's own failure is the one box; a command that ended normally or quietly shows the
// first failed step's; a command nested in another (a modal dialog's loop) keeps its own.
TEST_F(GuardTest, CleanupFailuresReachTheUserOnceAfterTheCommand) {
  struct Undo {
    const char* what;
    ~Undo() {
      cleanUp([this] { throw std::runtime_error(what); });
      cleanUp([] { throw std::runtime_error("Second clean-up step"); });
    }
  };
  const struct {
    const char* name;
    std::function<void()> command;
    bool ok;
    QStringList boxes;
  } cases[] = {
      {"own failure first",
       [] {
         Undo u{"Undo failed"};
         throw std::runtime_error("Run failed");
       },
       false,
       {"Run failed."}},
      {"normal end", [] { Undo u{"Undo failed"}; }, false, {"Undo failed."}},
      {"silent abort",
       [] {
         Undo u{"Undo failed"};
         abortSilently();
       },
       false,
       {"Undo failed."}},
      {"steps that succeed", [] { cleanUp([] {}); }, true, {}},
      {"nested command",
       [] {
         Undo outer{"Outer undo failed"};
         // The inner command reports its own failed step, and the outer one still has its own.
         EXPECT_FALSE(runGuarded([] { Undo inner{"Inner undo failed"}; }));
       },
       false,
       {"Inner undo failed.", "Outer undo failed."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    script.clear();
    for (qsizetype i = 0; i < c.boxes.size(); ++i) script.answer(DialogResult::Ok);
    EXPECT_EQ(runGuarded(c.command), c.ok);
    QStringList boxes;
    for (const PromptRecord& p : script.prompts()) boxes << p.text;
    EXPECT_EQ(boxes, c.boxes);
  }
  // Outside any guard a failed step is only logged.
  cleanUp([] { throw std::runtime_error("Nobody to tell"); });
  script.clear();
  EXPECT_TRUE(runGuarded([] {}));
  EXPECT_TRUE(script.prompts().isEmpty());
}

TEST(ExceptionBoxText, AddsAPeriodAfterCharactersThatSortAfterIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"Failed", "Failed."},   {"Failed.", "Failed."}, {"Done!", "Done!"},
      {"Really?", "Really?."}, {"(note)", "(note)"},   {"", ""},
      {"Error 5", "Error 5."}, {"Ends, ", "Ends, "},   {"x-", "x-"},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(exceptionBoxText(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

// A script failure is the test's failure: the guard never turns it into a box.
TEST_F(GuardTest, ScriptFailuresGetThrough) {
  EXPECT_THROW(runGuarded([] { throw PromptScriptError(QStringLiteral("bad script")); }),
               PromptScriptError);
  // An error box nobody scripted is such a failure too.
  try {
    runGuarded([] { throw std::runtime_error("Unexpected failure"); });
    ADD_FAILURE() << "no failure";
  } catch (const PromptScriptError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("Unexpected failure."))) << e.what();
  }
}

// A handler that fails again while the error box is up (a repaint behind the box) does not
// pile up boxes.
TEST_F(GuardTest, NoSecondBoxWhileOneIsUp) {
  struct Reentering : ScriptedPrompter {
    int nested = 0;
    DialogResult doMessage(const MessageRequest& r) override {
      ++nested;
      runGuarded([] { throw std::runtime_error("again"); });
      return ScriptedPrompter::doMessage(r);
    }
  } reentering;
  ScopedPrompter use2(reentering);
  reentering.answer(DialogResult::Ok);
  runGuarded([] { throw std::runtime_error("first"); });
  EXPECT_EQ(reentering.nested, 1);
  ASSERT_EQ(reentering.prompts().size(), 1);
  EXPECT_EQ(reentering.prompts()[0].text, QStringLiteral("first."));
  // Afterwards boxes show again.
  reentering.answer(DialogResult::Ok);
  runGuarded([] { throw std::runtime_error("second"); });
  EXPECT_EQ(reentering.prompts().size(), 2);
}

class Receiver : public QObject {
 public:
  int calls = 0;
  int lastValue = 0;
  void onValue(int v) {
    ++calls;
    lastValue = v;
    if (v == 13) throw std::runtime_error("Unlucky value");
    if (v == 0) abortSilently();
  }
};

TEST_F(GuardTest, GuardedSlotsOnRealSignals) {
  QPushButton button;
  int clicks = 0;
  // A functor taking fewer arguments than the signal gives (clicked(bool) -> no argument).
  QObject::connect(&button, &QPushButton::clicked, &button, guarded([&] {
    ++clicks;
    throw std::runtime_error("Save failed");
  }));
  QSpinBox spin;
  spin.setRange(-5, 20);
  Receiver receiver;
  QObject::connect(&spin, &QSpinBox::valueChanged, &receiver,
                   guardSlot(&receiver, &Receiver::onValue));
  int seen = -1;
  connectGuarded(&spin, &QSpinBox::valueChanged, &spin, [&](int v) { seen = v; });

  script.answer(DialogResult::Ok, QStringLiteral("Save failed"))
      .answer(DialogResult::Ok, QStringLiteral("Unlucky value"));
  button.click();
  EXPECT_EQ(clicks, 1);
  spin.setValue(13);
  spin.setValue(0);  // silent abort: no box
  spin.setValue(7);
  EXPECT_EQ(receiver.calls, 3);
  EXPECT_EQ(receiver.lastValue, 7);
  EXPECT_EQ(seen, 7);  // the other slot of the same signal still ran every time
  EXPECT_EQ(script.texts(),
            (QStringList{QStringLiteral("Save failed."), QStringLiteral("Unlucky value.")}));
  EXPECT_NO_THROW(script.verify());
}

// The application object: handlers that throw from inside the event loop.
TEST(FvApplicationGuard, EventHandlersThatThrowInsideTheLoop) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(env);
  child.start(QStringLiteral(FV_UI_GUARD_CHILD), {});
  ASSERT_TRUE(child.waitForFinished(30000));
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
  EXPECT_EQ(QString::fromUtf8(child.readAllStandardOutput()),
            QStringLiteral("Error|FV2015|Boom in a handler.\n"
                           "Error|FV2015|Key handler failed!\n"
                           "Error|FV2015|Unknown error.\n"
                           "handled 2\n"));
}

}  // namespace
