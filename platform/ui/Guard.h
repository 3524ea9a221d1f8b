// The event-loop guard. Qt does not carry exceptions through its event loop, so every entry
// from the loop into program code runs under this guard: the application's notify (every
// event handler) and, for functions connected to signals, guarded() at the slot's entry.
//   - SilentAbort ends the handler quietly, and so does ProgramEnding (the program is ending);
//   - any other exception shows ONE error box (the exception's text, through the prompter)
//     and the loop goes on; an exception raised while that box is up is only logged;
//   - PromptScriptError (a test's script went wrong) is let through so the test fails.
//
//   connect(button, &QPushButton::clicked, this, fvui::guarded([this] { save(); }));
//   connect(action, &QAction::triggered, this, fvui::guardSlot(this, &TfvMain::bSaveClick));
#pragma once

#include <QObject>
#include <QString>
#include <concepts>
#include <exception>
#include <functional>
#include <utility>

namespace fvui {

// Runs fn under the guard; true when it ended normally.
bool runGuarded(const std::function<void()>& fn);

// Deals with the exception being handled (call inside a catch block): nothing for the
// silent abort, the error box for others, rethrows PromptScriptError.
void handleCurrentException();

// The text the error box shows for an exception: its message, with a "." added when the
// message ends in a character that sorts after "." (so "Done!" stays, "Failed" gets one).
QString exceptionBoxText(const QString& message);
// Shows the standard error box (error icon, OK, the application's display name as caption).
void showExceptionBox(const QString& message);
// The class of a failure as a box may name it: the exception's own class, without its
// namespace ("DbError" for an fvdb::DbError).
QString failureClassName(const std::exception& e);

// A callable that runs f under the guard with whatever arguments the signal gives (only
// as many as f takes).
template <class F>
auto guarded(F f) {
  return [f = std::move(f)](auto&&... args) requires std::invocable<F&, decltype(args)...> {
    runGuarded([&] { std::invoke(f, std::forward<decltype(args)>(args)...); });
  };
}

// A member function as a guarded slot.
template <class Obj, class Ret, class... Args>
auto guardSlot(Obj* receiver, Ret (Obj::*method)(Args...)) {
  return [receiver, method](Args... args) {
    runGuarded([&] { (receiver->*method)(std::forward<Args>(args)...); });
  };
}

// connect() with the functor wrapped by guarded().
template <class Sender, class Signal, class F>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, const QObject* context,
                                       F f, Qt::ConnectionType type = Qt::AutoConnection) {
  return QObject::connect(sender, signal, context, guarded(std::move(f)), type);
}

}  // namespace fvui
