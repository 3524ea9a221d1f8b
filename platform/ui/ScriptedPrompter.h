// The prompter of tests: it answers every box, input box and modal dialog from a script of
// expected answers, in order, records every prompt and beep, and fails loudly - throws
// PromptScriptError - when it is asked something the script does not answer, answered with a
// button the box does not have, or asked a different kind of prompt than the script expects.
// A test never waits for a person. Part of the library so that every test folder can use it:
//
//   fvui::ScriptedPrompter script;
//   fvui::ScopedPrompter use(script);
//   script.answer(fvui::DialogResult::Yes, "Okay to delete");
//   ... run the code ...
//   script.verify();  // every answer used, nothing unexpected asked
#pragma once

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>

#include "platform/ui/Prompter.h"

namespace fvui {

enum class PromptType { Message, Input, Dialog };

// One prompt as the program asked it.
struct PromptRecord {
  PromptType type = PromptType::Message;
  MessageKind kind = MessageKind::Information;  // messages
  QString caption;                              // messages and input boxes; a dialog's window title
  QString text;                                 // a message's text, an input box's prompt
  QVector<DialogResult> buttons;
  int defaultButton = 0;
  bool topMost = false;
  std::optional<QPoint> position;
  QString defaultText;  // input boxes
  QString dialogClass;  // dialogs: class name
  QString objectName;   // dialogs: object name
};

class ScriptedPrompter : public Prompter {
 public:
  using DialogScript = std::function<void(QDialog&)>;

  // The next message box is answered with `result`. When `textContains` is not empty the
  // box's text or caption must contain it.
  ScriptedPrompter& answer(DialogResult result, const QString& textContains = QString());
  // The next input box gets `text` (nullopt: cancelled).
  ScriptedPrompter& answerInput(std::optional<QString> text,
                                const QString& promptContains = QString());
  // The next modal dialog: it is shown (its show handlers run), `fill` runs with it (set its
  // fields, or click one of its buttons), and when it is still open it ends with `result`
  // through accept(), reject() or done(). A dialog that refuses to close fails the script.
  // When `match` is not empty the dialog's class name, object name or title must contain it.
  ScriptedPrompter& answerDialog(int result, DialogScript fill = {},
                                 const QString& match = QString());
  // Boxes of the kinds Information, Warning and Error with only an OK button are answered
  // OK without a script entry (still recorded). Off by default.
  void setAcceptNotices(bool on) { acceptNotices_ = on; }
  // The printer set-up dialog (title "Printer Setup") is confirmed as it stands (still
  // recorded) unless the next script entry is a dialog whose match names it. On by default:
  // every print request asks it first, and most tests are about what follows.
  void setAcceptPrinterSetup(bool on) { acceptPrinterSetup_ = on; }

  const QVector<PromptRecord>& prompts() const { return prompts_; }
  const QVector<BeepKind>& beeps() const { return beeps_; }
  // The texts of the message boxes asked so far (input prompts for input boxes).
  QStringList texts() const;
  int pending() const { return static_cast<int>(script_.size()); }
  // Failures so far (also those a caller may have swallowed).
  QStringList failures() const { return failures_; }
  // Throws PromptScriptError when answers are left over or a prompt failed.
  void verify() const;
  void clear();

 protected:
  DialogResult doMessage(const MessageRequest& request) override;
  std::optional<QString> doInputBox(const InputRequest& request) override;
  int doExecDialog(QDialog& dialog) override;
  void doBeep(BeepKind kind) override;

 private:
  struct Entry {
    PromptType type = PromptType::Message;
    DialogResult result = DialogResult::None;
    std::optional<QString> input;
    int dialogResult = 0;
    DialogScript fill;
    QString match;
  };
  Entry take(PromptType type, const PromptRecord& record);
  [[noreturn]] void fail(const QString& message);
  static QString describe(const PromptRecord& record);

  std::deque<Entry> script_;
  QVector<PromptRecord> prompts_;
  QVector<BeepKind> beeps_;
  QStringList failures_;
  bool acceptNotices_ = false;
  bool acceptPrinterSetup_ = true;
};

}  // namespace fvui
