// The prompter's shorthands, the global accessor and the standard Qt prompter.
#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace fvui {

QVector<DialogResult> buttonsOf(ButtonSet set) {
  using R = DialogResult;
  switch (set) {
    case ButtonSet::AbortRetryIgnore:
      return {R::Abort, R::Retry, R::Ignore};
    case ButtonSet::Ok:
      return {R::Ok};
    case ButtonSet::OkCancel:
      return {R::Ok, R::Cancel};
    case ButtonSet::RetryCancel:
      return {R::Retry, R::Cancel};
    case ButtonSet::YesNo:
      return {R::Yes, R::No};
    case ButtonSet::YesNoCancel:
      return {R::Yes, R::No, R::Cancel};
  }
  return {R::Ok};
}

QString messageKindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::Plain:
      return QStringLiteral("Plain");
    case MessageKind::Information:
      return QStringLiteral("Information");
    case MessageKind::Warning:
      return QStringLiteral("Warning");
    case MessageKind::Error:
      return QStringLiteral("Error");
    case MessageKind::Confirmation:
      return QStringLiteral("Confirmation");
  }
  return QString();
}

QString dialogResultName(DialogResult result) {
  switch (result) {
    case DialogResult::None:
      return QStringLiteral("None");
    case DialogResult::Ok:
      return QStringLiteral("OK");
    case DialogResult::Cancel:
      return QStringLiteral("Cancel");
    case DialogResult::Abort:
      return QStringLiteral("Abort");
    case DialogResult::Retry:
      return QStringLiteral("Retry");
    case DialogResult::Ignore:
      return QStringLiteral("Ignore");
    case DialogResult::Yes:
      return QStringLiteral("Yes");
    case DialogResult::No:
      return QStringLiteral("No");
  }
  return QString();
}

DialogResult Prompter::message(MessageKind kind, const QString& caption, const QString& text,
                               ButtonSet buttons, int defaultButton, bool topMost) {
  MessageRequest r;
  r.kind = kind;
  r.caption = caption;
  r.text = text;
  r.buttons = buttonsOf(buttons);
  r.defaultButton = defaultButton;
  r.topMost = topMost;
  return doMessage(r);
}

void Prompter::information(const QString& caption, const QString& text) {
  message(MessageKind::Information, caption, text);
}

void Prompter::warning(const QString& caption, const QString& text) {
  message(MessageKind::Warning, caption, text);
}

void Prompter::error(const QString& caption, const QString& text) {
  message(MessageKind::Error, caption, text);
}

int Prompter::execDialog(QDialog& dialog) {
  // QDialog::exec() deletes a dialog that deletes itself on close once its loop ends, which
  // frees a dialog on the caller's stack a second time.
  dialog.setAttribute(Qt::WA_DeleteOnClose, false);
  return doExecDialog(dialog);
}

bool Prompter::confirm(const QString& caption, const QString& text) {
  return message(MessageKind::Confirmation, caption, text, ButtonSet::YesNo) == DialogResult::Yes;
}

namespace {

Prompter* installed = nullptr;

QtPrompter& standardPrompter() {
  static QtPrompter p;
  return p;
}

// A modal box on a platform without a person in front of it would wait for ever.
void refuseWhenHeadless(const QString& what) {
  const QString platform = QGuiApplication::platformName();
  if (platform.isEmpty() || platform == QLatin1String("offscreen") ||
      platform == QLatin1String("minimal"))
    throw PromptScriptError(
        QStringLiteral("No scripted answer (headless platform) for %1").arg(what));
}

// Runs a modal box or dialog; afterwards the keyboard goes back where the user was: to the modal
// window still running under it, else to the window that had the keyboard before. (The window
// manager chooses the window that gets it when a modal one closes, and often chooses another one
// of the program, so the user would type into a window he did not leave.)
template <class Run>
auto execGivingBackTheKeyboard(QWidget& dialog, Run run) {
  const QPointer<QWidget> before = QApplication::activeWindow();
  const auto result = run();
  QWidget* back = QApplication::activeModalWidget();
  if (!back) back = before.data();
  if (back && back != &dialog && back->isVisible() && back->isEnabled() &&
      QApplication::activeWindow() != back)
    back->activateWindow();
  return result;
}

QString displayText(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

QMessageBox::StandardButton standardButton(DialogResult r) {
  switch (r) {
    case DialogResult::Ok:
      return QMessageBox::Ok;
    case DialogResult::Cancel:
      return QMessageBox::Cancel;
    case DialogResult::Abort:
      return QMessageBox::Abort;
    case DialogResult::Retry:
      return QMessageBox::Retry;
    case DialogResult::Ignore:
      return QMessageBox::Ignore;
    case DialogResult::Yes:
      return QMessageBox::Yes;
    case DialogResult::No:
      return QMessageBox::No;
    case DialogResult::None:
      break;
  }
  return QMessageBox::NoButton;
}

}  // namespace

Prompter& prompter() { return installed ? *installed : standardPrompter(); }

namespace {
QString& titleText() {
  static QString title;
  return title;
}
}  // namespace

QString applicationTitle() {
  return titleText().isEmpty() ? QGuiApplication::applicationDisplayName() : titleText();
}

void setApplicationTitle(const QString& title) { titleText() = title; }

Prompter* setPrompter(Prompter* p) {
  Prompter* previous = installed;
  installed = p;
  return previous;
}

DialogResult QtPrompter::doMessage(const MessageRequest& r) {
  refuseWhenHeadless(QStringLiteral("the message \"%1\"").arg(r.text));
  QMessageBox box;
  switch (r.kind) {
    case MessageKind::Plain:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case MessageKind::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageKind::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageKind::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case MessageKind::Confirmation:
      box.setIcon(QMessageBox::Question);
      break;
  }
  box.setWindowTitle(r.caption);
  box.setText(displayText(r.text));
  QVector<QPair<QAbstractButton*, DialogResult>> buttons;
  for (DialogResult b : r.buttons) buttons.push_back({box.addButton(standardButton(b)), b});
  if (r.defaultButton >= 0 && r.defaultButton < buttons.size())
    box.setDefaultButton(static_cast<QPushButton*>(buttons[r.defaultButton].first));
  for (const auto& b : buttons)
    if (b.second == DialogResult::Cancel) box.setEscapeButton(b.first);
  if (r.topMost) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  if (r.position) {
    // A negative coordinate is left to the default placement: centred on the screen.
    QPoint at = *r.position;
    if (at.x() < 0 || at.y() < 0) {
      const QScreen* screen = QGuiApplication::primaryScreen();
      const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
      const QSize size = box.sizeHint();
      if (at.x() < 0) at.setX(area.center().x() - size.width() / 2);
      if (at.y() < 0) at.setY(area.center().y() - size.height() / 2);
    }
    box.move(at);
  }
  execGivingBackTheKeyboard(box, [&box] { return box.exec(); });
  for (const auto& b : buttons)
    if (box.clickedButton() == b.first) return b.second;
  return r.buttons.contains(DialogResult::Cancel) ? DialogResult::Cancel : DialogResult::None;
}

std::optional<QString> QtPrompter::doInputBox(const InputRequest& r) {
  refuseWhenHeadless(QStringLiteral("the input box \"%1\"").arg(r.prompt));
  QInputDialog dlg;
  dlg.setWindowTitle(r.caption);
  dlg.setLabelText(displayText(r.prompt));
  dlg.setTextValue(r.defaultText);
  if (execGivingBackTheKeyboard(dlg, [&dlg] { return dlg.exec(); }) != QDialog::Accepted)
    return std::nullopt;
  return dlg.textValue();
}

int QtPrompter::doExecDialog(QDialog& dialog) {
  refuseWhenHeadless(QStringLiteral("the dialog \"%1\"").arg(dialog.windowTitle()));
  return execGivingBackTheKeyboard(dialog, [&dialog] { return dialog.exec(); });
}

void QtPrompter::doBeep(BeepKind) { QApplication::beep(); }

}  // namespace fvui
