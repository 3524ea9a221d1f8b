// Child program of the guard tests: runs FvApplication's event loop with event handlers that
// throw, answers the error boxes from a script and prints what was shown, one line per box,
// then "handled <n>" for the events that ran after the failures. A prompt the script does not
// answer escapes the guard and ends the program abnormally.
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <cstdio>
#include <stdexcept>

#include "platform/ui/FvApplication.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/SilentAbort.h"

namespace {

constexpr QEvent::Type kThrowError = QEvent::Type(QEvent::User + 1);
constexpr QEvent::Type kThrowAbort = QEvent::Type(QEvent::User + 2);
constexpr QEvent::Type kCount = QEvent::Type(QEvent::User + 3);
constexpr QEvent::Type kThrowInt = QEvent::Type(QEvent::User + 4);
constexpr QEvent::Type kQuit = QEvent::Type(QEvent::User + 5);

class Thrower : public QWidget {
 public:
  int handled = 0;

 protected:
  bool event(QEvent* e) override {
    switch (static_cast<int>(e->type())) {
      case kThrowError:
        throw std::runtime_error("Boom in a handler");
      case kThrowAbort:
        fvui::abortSilently();
      case kThrowInt:
        throw 42;
      case kCount:
        ++handled;
        return true;
      case kQuit:
        QCoreApplication::quit();
        return true;
      default:
        return QWidget::event(e);
    }
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_F2) throw std::runtime_error("Key handler failed!");
    QWidget::keyPressEvent(e);
  }
};

}  // namespace

int main(int argc, char** argv) {
  fvui::FvApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("FV2015"));
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  script.answer(fvui::DialogResult::Ok, QStringLiteral("Boom"))
      .answer(fvui::DialogResult::Ok, QStringLiteral("Key handler"))
      .answer(fvui::DialogResult::Ok, QStringLiteral("Unknown"));

  Thrower w;
  QCoreApplication::postEvent(&w, new QEvent(kThrowError));
  QCoreApplication::postEvent(&w, new QEvent(kThrowAbort));
  QCoreApplication::postEvent(&w, new QEvent(kCount));
  QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier));
  QCoreApplication::postEvent(&w, new QEvent(kThrowInt));
  QCoreApplication::postEvent(&w, new QEvent(kCount));
  QCoreApplication::postEvent(&w, new QEvent(kQuit));
  app.exec();

  for (const fvui::PromptRecord& r : script.prompts())
    std::printf("%s|%s|%s\n", fvui::messageKindName(r.kind).toUtf8().constData(),
                r.caption.toUtf8().constData(), r.text.toUtf8().constData());
  std::printf("handled %d\n", w.handled);
  script.verify();
  return 0;
}
