// The scripted prompter of tests (see ScriptedPrompter.h).
#include "platform/ui/ScriptedPrompter.h"

#include <QMetaObject>

namespace fvui {

namespace {

// Answers prompts from a queue. The answer methods append entries; each prompt handler builds a
// record of what was asked and passes it to take(), which logs it, pops the front entry and checks
// its type and text. A mismatch goes through fail(), which stores the message before it throws, so
// verify() reports it even when the tested code swallowed the exception. Script first, run the
// code, then call verify(); clear() empties queue and records but keeps the two accept switches.
QString typeName(PromptType t) {
  switch (t) {
    case PromptType::Message:
      return QStringLiteral("message box");
    case PromptType::Input:
      return QStringLiteral("input box");
    case PromptType::Dialog:
      return QStringLiteral("dialog");
  }
  return QString();
}

}  // namespace

ScriptedPrompter& ScriptedPrompter::answer(DialogResult result, const QString& textContains) {
  Entry e;
  e.type = PromptType::Message;
  e.result = result;
  e.match = textContains;
  script_.push_back(std::move(e));
  return *this;
}

ScriptedPrompter& ScriptedPrompter::answerInput(std::optional<QString> text,
                                                const QString& promptContains) {
  Entry e;
  e.type = PromptType::Input;
  // nullopt travels unchanged to the return value of doInputBox(); an empty string is a different
  // answer from a cancel.
  e.input = std::move(text);
  e.match = promptContains;
  script_.push_back(std::move(e));
  return *this;
}

ScriptedPrompter& ScriptedPrompter::answerDialog(int result, DialogScript fill,
                                                 const QString& match) {
  Entry e;
  e.type = PromptType::Dialog;
  // A QDialog result code, such as QDialog::Accepted, not a DialogResult.
  e.dialogResult = result;
  e.fill = std::move(fill);
  e.match = match;
  script_.push_back(std::move(e));
  return *this;
}

QStringList ScriptedPrompter::texts() const {
  QStringList out;
  for (const PromptRecord& r : prompts_)
    if (r.type != PromptType::Dialog) out << r.text;
  return out;
}

// Joins stored failures and leftovers into one exception. Two unused entries with an input box in
// front give "2 scripted answer(s) never asked for, the next one for a input box". Nothing is
// reset, so a second call throws again.
void ScriptedPrompter::verify() const {
  QStringList problems = failures_;
  if (!script_.empty())
    problems << QStringLiteral("%1 scripted answer(s) never asked for, the next one for a %2")
                    .arg(script_.size())
                    .arg(typeName(script_.front().type));
  if (!problems.isEmpty()) throw PromptScriptError(problems.join(QStringLiteral("; ")));
}

void ScriptedPrompter::clear() {
  script_.clear();
  prompts_.clear();
  beeps_.clear();
  failures_.clear();
}

void ScriptedPrompter::fail(const QString& message) {
  failures_ << message;
  throw PromptScriptError(message);
}

QString ScriptedPrompter::describe(const PromptRecord& r) {
  switch (r.type) {
    case PromptType::Message: {
      QStringList buttons;
      for (DialogResult b : r.buttons) buttons << dialogResultName(b);
      // The multi-argument arg() fills all places in one pass, so a "%2" inside a caption or text
      // stays as it is.
      return QStringLiteral("%1 box \"%2\": \"%3\" [%4]")
          .arg(messageKindName(r.kind), r.caption, r.text, buttons.join(u'/'));
    }
    case PromptType::Input:
      return QStringLiteral("input box \"%1\": \"%2\"").arg(r.caption, r.text);
    case PromptType::Dialog:
      return QStringLiteral("dialog %1 \"%2\"").arg(r.dialogClass, r.caption);
  }
  return QString();
}

ScriptedPrompter::Entry ScriptedPrompter::take(PromptType type, const PromptRecord& record) {
  // Recorded before any check, so a prompt that fails is still in prompts().
  prompts_.push_back(record);
  if (script_.empty()) fail(QStringLiteral("Unscripted %1").arg(describe(record)));
  Entry e = std::move(script_.front());
  // Removed before the checks: a mismatched entry is used up, and the next prompt meets the one
  // after it.
  script_.pop_front();
  if (e.type != type)
    fail(QStringLiteral("A %1 was scripted, but the program asked: %2")
             .arg(typeName(e.type), describe(record)));
  if (!e.match.isEmpty()) {
    // Fields the prompt type does not fill are empty and cannot contain a non-empty match, so one
    // test serves all three types. Case matters.
    const bool matches = record.text.contains(e.match) || record.caption.contains(e.match) ||
                         record.dialogClass.contains(e.match) ||
                         record.objectName.contains(e.match);
    if (!matches)
      fail(QStringLiteral("Expected a %1 with \"%2\", but the program asked: %3")
               .arg(typeName(type), e.match, describe(record)));
  }
  return e;
}

DialogResult ScriptedPrompter::doMessage(const MessageRequest& request) {
  PromptRecord r;
  r.type = PromptType::Message;
  r.kind = request.kind;
  r.caption = request.caption;
  r.text = request.text;
  r.buttons = request.buttons;
  r.defaultButton = request.defaultButton;
  r.topMost = request.topMost;
  r.position = request.position;
  const bool notice = request.buttons == QVector<DialogResult>{DialogResult::Ok} &&
                      (request.kind == MessageKind::Information ||
                       request.kind == MessageKind::Warning || request.kind == MessageKind::Error);
  // Comes before take(), so the queue is untouched; an entry scripted for such a notice would be
  // left over in verify().
  if (acceptNotices_ && notice) {
    prompts_.push_back(r);
    return DialogResult::Ok;
  }
  const Entry e = take(PromptType::Message, r);
  if (!request.buttons.contains(e.result))
    fail(QStringLiteral("The scripted answer %1 is not a button of the %2")
             .arg(dialogResultName(e.result), describe(r)));
  return e.result;
}

std::optional<QString> ScriptedPrompter::doInputBox(const InputRequest& request) {
  PromptRecord r;
  r.type = PromptType::Input;
  r.caption = request.caption;
  r.text = request.prompt;
  r.defaultText = request.defaultText;
  return take(PromptType::Input, r).input;
}

int ScriptedPrompter::doExecDialog(QDialog& dialog) {
  PromptRecord r;
  r.type = PromptType::Dialog;
  r.caption = dialog.windowTitle();
  r.dialogClass = QString::fromLatin1(dialog.metaObject()->className());
  r.objectName = dialog.objectName();
  if (acceptPrinterSetup_ && r.caption == QLatin1String("Printer Setup")) {
    // Confirmed as it stands, unless the next entry is a dialog scripted for it by name.
    const bool named = !script_.empty() && script_.front().type == PromptType::Dialog &&
                       !script_.front().match.isEmpty() &&
                       (r.caption.contains(script_.front().match) ||
                        r.dialogClass.contains(script_.front().match) ||
                        r.objectName.contains(script_.front().match));
    // A dialog entry without a match stays queued for the dialog that follows the set-up.
    if (!named) {
      prompts_.push_back(r);
      return QDialog::Accepted;
    }
  }
  const Entry e = take(PromptType::Dialog, r);
  // Clears the result of an earlier run of the same dialog object.
  dialog.setResult(0);
  // show() returns at once, where exec() would wait in its own event loop.
  dialog.show();
  if (e.fill) {
    try {
      e.fill(dialog);
    } catch (...) {
      dialog.hide();
      throw;
    }
  }
  // When `fill` already closed the dialog, the result it produced stands and the scripted one is
  // not used.
  if (dialog.isVisible()) {
    if (e.dialogResult == QDialog::Accepted)
      dialog.accept();
    else if (e.dialogResult == QDialog::Rejected)
      dialog.reject();
    else
      dialog.done(e.dialogResult);
  }
  if (dialog.isVisible()) {
    dialog.hide();
    fail(QStringLiteral("The %1 did not close with the scripted result %2")
             .arg(describe(r))
             .arg(e.dialogResult));
  }
  return dialog.result();
}

void ScriptedPrompter::doBeep(BeepKind kind) { beeps_.push_back(kind); }

}  // namespace fvui
