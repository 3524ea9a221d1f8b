// A dialog's lifetime through the two prompters, on a real screen: the program's own (Qt's modal
// run) and the one the tests script. Each runs the same dialogs, closed the ways a user closes
// them (Esc, Cancel, the close box, OK) through the X server, and each leaves the dialog to its
// caller: alive after its run, also when it would delete itself on close; one on the caller's
// stack is freed once, by its scope.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Prompter.h"
#include "platform/ui/ScriptedPrompter.h"
#include "tests/screen/screen_driver.h"

namespace {

using namespace screentest;

class LifetimeDialog : public QDialog {
 public:
  LifetimeDialog() {
    setWindowTitle(QStringLiteral("Lifetime"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(320, 120);
  }
  QDialogButtonBox* buttons;
};

// Spins the event loop until `done` (at most `ms`).
bool WaitUntil(const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

struct Way {
  const char* name;
  std::function<void(LifetimeDialog&)> close;
  int result;
};

const Way kWays[] = {
    {"Esc", [](LifetimeDialog&) { Key("Escape"); }, QDialog::Rejected},
    {"Cancel", [](LifetimeDialog& d) { Click(d.buttons->button(QDialogButtonBox::Cancel)); },
     QDialog::Rejected},
    {"the close box", [](LifetimeDialog& d) { ClickCloseBox(&d); }, QDialog::Rejected},
    {"OK", [](LifetimeDialog& d) { Click(d.buttons->button(QDialogButtonBox::Ok)); },
     QDialog::Accepted},
};

// Closes the dialog the way a user does once the window manager shows it and gave it the
// keyboard; false when it never came or never went.
bool CloseAsAUser(LifetimeDialog& d, const Way& way) {
  if (!WaitUntil([&d] { return Active(&d) && Settled(&d); })) return false;
  way.close(d);
  return WaitUntil([&d] { return !d.isVisible(); });
}

enum class Kind { Real, Scripted };

// Runs the dialog through the prompter of the kind, closed the way; its result (-1 when the
// closing failed).
int RunThrough(Kind kind, LifetimeDialog& d, const Way& way) {
  bool closed = false;
  if (kind == Kind::Real) {
    fvui::QtPrompter real;
    fvui::ScopedPrompter use(real);
    // The user acts inside the modal run.
    QTimer::singleShot(0, &d, [&] { closed = CloseAsAUser(d, way); });
    const int result = fvui::prompter().execDialog(d);
    return closed ? result : -1;
  }
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  script.answerDialog(QDialog::Accepted, [&](QDialog&) { closed = CloseAsAUser(d, way); });
  const int result = fvui::prompter().execDialog(d);
  return closed ? result : -1;
}

TEST(RealScreen, DialogLifetime) {
  for (Kind kind : {Kind::Real, Kind::Scripted}) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(std::string(kind == Kind::Real ? "the real prompter" : "the scripted prompter") +
                   ", closed with " + way.name);
      // Made with new: alive after the run, whatever the close; its caller frees it.
      QPointer<LifetimeDialog> d = new LifetimeDialog;
      EXPECT_EQ(RunThrough(kind, *d, way), way.result);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      ASSERT_FALSE(d.isNull()) << "the dialog was freed by its closing";
      EXPECT_FALSE(d->isVisible());
      delete d.data();
      // On the stack: freed by its scope only (a second free ends the process).
      {
        LifetimeDialog onStack;
        EXPECT_EQ(RunThrough(kind, onStack, way), way.result);
      }
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

}  // namespace
