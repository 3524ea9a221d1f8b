// The prompter: the one door through which the program shows every message box, asks every
// question and input box, runs every modal dialog and sounds every beep. The standard
// prompter shows Qt boxes; tests install a ScriptedPrompter that answers from a script, so
// nothing in a test ever waits for a person. On a headless platform (offscreen, minimal) the
// standard prompter refuses to wait and throws PromptScriptError instead.
// It must never be bypassed: code that calls QMessageBox or QDialog::exec directly cannot be
// tested.
#pragma once

#include <QPoint>
#include <QString>
#include <QVector>
#include <optional>
#include <stdexcept>

class QDialog;

namespace fvui {

// Icon and purpose of a message box.
enum class MessageKind {
  Plain,         // no icon
  Information,   // information icon
  Warning,       // exclamation icon (also "warning")
  Error,         // stop icon (also "error")
  Confirmation,  // question icon
};

// The button that closed a box; the numbers are the system's button identifiers.
enum class DialogResult : int {
  None = 0,
  Ok = 1,
  Cancel = 2,
  Abort = 3,
  Retry = 4,
  Ignore = 5,
  Yes = 6,
  No = 7,
};

enum class ButtonSet { AbortRetryIgnore, Ok, OkCancel, RetryCancel, YesNo, YesNoCancel };
// The buttons of a set, in the order they are shown.
QVector<DialogResult> buttonsOf(ButtonSet set);

enum class BeepKind { Default, Information, Warning, Error, Question };

struct MessageRequest {
  MessageKind kind = MessageKind::Information;
  QString caption;
  QString text;  // line breaks as "\r\n", "\n" or "\r"
  QVector<DialogResult> buttons{DialogResult::Ok};
  int defaultButton = 0;           // index into buttons
  bool topMost = false;            // stays above every window (else it comes to the front)
  std::optional<QPoint> position;  // top-left corner on the screen; none = centred
};

struct InputRequest {
  QString caption;
  QString prompt;
  QString defaultText;
};

// A prompt the script did not expect, or one it expected differently. Derived from
// std::logic_error: the event-loop guard lets it through so that the test fails.
class PromptScriptError : public std::logic_error {
 public:
  explicit PromptScriptError(const QString& message)
      : std::logic_error(message.toStdString()), message_(message) {}
  QString message() const { return message_; }

 private:
  QString message_;
};

class Prompter {
 public:
  virtual ~Prompter() = default;

  DialogResult message(const MessageRequest& request) { return doMessage(request); }
  DialogResult message(MessageKind kind, const QString& caption, const QString& text,
                       ButtonSet buttons = ButtonSet::Ok, int defaultButton = 0,
                       bool topMost = false);
  void information(const QString& caption, const QString& text);
  void warning(const QString& caption, const QString& text);
  void error(const QString& caption, const QString& text);
  // A Yes/No question with the question icon; true on Yes.
  bool confirm(const QString& caption, const QString& text);

  // The typed text, or nullopt when cancelled.
  std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                  const QString& defaultText = QString()) {
    return doInputBox(InputRequest{caption, prompt, defaultText});
  }

  // Runs the dialog modally and gives its result code (QDialog::Accepted, Rejected or the
  // code the dialog ended with). The dialog stays its caller's: however it is closed (a button,
  // Esc, the close box), its closing never deletes it, on every prompter alike; one that would
  // delete itself on close has that turned off here for good. So a dialog on the stack is safe,
  // and one made with new is deleted by the code that made it.
  int execDialog(QDialog& dialog);

  void beep(BeepKind kind = BeepKind::Default) { doBeep(kind); }

 protected:
  virtual DialogResult doMessage(const MessageRequest& request) = 0;
  virtual std::optional<QString> doInputBox(const InputRequest& request) = 0;
  virtual int doExecDialog(QDialog& dialog) = 0;
  virtual void doBeep(BeepKind kind) = 0;
};

// The standard prompter: Qt message boxes, input dialogs and QDialog::exec.
class QtPrompter : public Prompter {
 protected:
  DialogResult doMessage(const MessageRequest& request) override;
  std::optional<QString> doInputBox(const InputRequest& request) override;
  int doExecDialog(QDialog& dialog) override;
  void doBeep(BeepKind kind) override;
};

// The prompter in use (the standard one unless another is installed). GUI thread only.
Prompter& prompter();
// Installs a prompter (not owned; nullptr restores the standard one); returns the previous.
Prompter* setPrompter(Prompter* p);

// Installs a prompter for the life of the scope.
class ScopedPrompter {
 public:
  explicit ScopedPrompter(Prompter& p) : previous_(setPrompter(&p)) {}
  ~ScopedPrompter() { setPrompter(previous_); }
  ScopedPrompter(const ScopedPrompter&) = delete;
  ScopedPrompter& operator=(const ScopedPrompter&) = delete;

 private:
  Prompter* previous_;
};

// The program's title: the caption of the boxes that name no other. Kept here rather than as
// Qt's application display name, which Qt on X11 appends to every window's caption (a box
// "Confirm" would read "Confirm — FORMVALE - Tax Form Preparation for 2015", cut in the middle
// by the window manager). Until set, Qt's display name (the application name).
QString applicationTitle();
void setApplicationTitle(const QString& title);

QString messageKindName(MessageKind kind);
QString dialogResultName(DialogResult result);

}  // namespace fvui
