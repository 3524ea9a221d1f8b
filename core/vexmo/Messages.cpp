// Message boxes, questions and the ErrorAbort family, all through the prompter.
#include "core/vexmo/Messages.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

#include "core/vexmo/Delphi.h"
#include "core/vexmo/ResStrings.h"
#include "core/vexmo/Text.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"

namespace Vexmo {

namespace {

constexpr unsigned kIconFlags[] = {16, 16, 64, 48, 32, 48};
constexpr unsigned kButtonFlags[] = {2, 0, 1, 5, 4, 3};
constexpr unsigned kDefaultFlags[] = {0, 0, 256, 512, 768};
constexpr unsigned kSetForeground = 65536;
constexpr unsigned kTopMost = 262144;

template <size_t N>
unsigned Pick(const unsigned (&table)[N], int index) {
  return index >= 0 && index < static_cast<int>(N) ? table[index] : 0;
}

fvui::MessageKind KindOfIcon(int icon) {
  switch (icon) {
    case miStop:
    case miError:
      return fvui::MessageKind::Error;
    case miInformation:
      return fvui::MessageKind::Information;
    case miExclamation:
    case miWarning:
      return fvui::MessageKind::Warning;
    case miQuestion:
      return fvui::MessageKind::Confirmation;
    default:
      return fvui::MessageKind::Plain;
  }
}

fvui::ButtonSet SetOfButtons(int buttons) {
  switch (buttons) {
    case mbsAbortRetryIgnore:
      return fvui::ButtonSet::AbortRetryIgnore;
    case mbsOKCancel:
      return fvui::ButtonSet::OkCancel;
    case mbsRetryCancel:
      return fvui::ButtonSet::RetryCancel;
    case mbsYesNo:
      return fvui::ButtonSet::YesNo;
    case mbsYesNoCancel:
      return fvui::ButtonSet::YesNoCancel;
    default:
      return fvui::ButtonSet::Ok;
  }
}

// Shows one box of the message-box variants (the beep comes first) and returns the button.
int ShowBox(const QString& text, const QString& caption, int buttons, int defaultButton, int icon,
            bool topMost) {
  fvui::prompter().beep(fvui::BeepKind::Default);
  fvui::MessageRequest request;
  request.kind = KindOfIcon(icon);
  request.caption = caption;
  request.text = text;
  request.buttons = fvui::buttonsOf(SetOfButtons(buttons));
  int index = defaultButton <= mdbFirst ? 0 : defaultButton - 1;
  request.defaultButton = index < request.buttons.size() ? index : 0;
  request.topMost = topMost;
  return static_cast<int>(fvui::prompter().message(request));
}

// The class library's message dialog: captions by kind, centred.
fvui::DialogResult Dialog(fvui::MessageKind kind, const QString& text,
                          QVector<fvui::DialogResult> buttons, bool beep) {
  if (beep) fvui::prompter().beep(fvui::BeepKind::Default);
  fvui::MessageRequest request;
  request.kind = kind;
  switch (kind) {
    case fvui::MessageKind::Confirmation:
      request.caption = QStringLiteral("Confirm");
      break;
    case fvui::MessageKind::Information:
      request.caption = QStringLiteral("Information");
      break;
    case fvui::MessageKind::Warning:
      request.caption = QStringLiteral("Warning");
      break;
    case fvui::MessageKind::Error:
      request.caption = QStringLiteral("Error");
      break;
    case fvui::MessageKind::Plain:
      request.caption = fvui::applicationTitle();
      break;
  }
  request.text = text;
  request.buttons = std::move(buttons);
  request.defaultButton = 0;
  return fvui::prompter().message(request);
}

const QVector<fvui::DialogResult> kYesNo{fvui::DialogResult::Yes, fvui::DialogResult::No};

bool YesNo(const QString& text, bool beep) {
  return Dialog(fvui::MessageKind::Confirmation, text, kYesNo, beep) == fvui::DialogResult::Yes;
}

int YesNoButton(const QString& text, bool beep) {
  return static_cast<int>(Dialog(fvui::MessageKind::Confirmation, text, kYesNo, beep));
}

}  // namespace

unsigned MessageBoxFlags(int buttons, int defaultButton, int icon, bool topMost) {
  return Pick(kIconFlags, icon) | Pick(kButtonFlags, buttons) | Pick(kDefaultFlags, defaultButton) |
         (topMost ? kTopMost : kSetForeground);
}

// ---------------------------------------------------------------- message boxes

int MessageBoxRes(int textId, int captionId, int buttons, int defaultButton, int icon) {
  return ShowBox(LoadResString(textId), LoadResString(captionId), buttons, defaultButton, icon,
                 false);
}

int MessageBoxResCaption(int textId, const QString& caption, int buttons, int defaultButton,
                         int icon) {
  return ShowBox(LoadResString(textId), caption, buttons, defaultButton, icon, false);
}

int MessageBoxTopMost(const QString& text, const QString& caption, int buttons, int defaultButton,
                      int icon) {
  return ShowBox(text, caption, buttons, defaultButton, icon, true);
}

int MessageBoxResFmt(int textId, int captionId, int buttons, int defaultButton, int icon,
                     const QVariantList& textArgs, const QVariantList& captionArgs) {
  const QString text = Format(LoadResString(textId), textArgs);
  const QString caption = Format(LoadResString(captionId), captionArgs);
  return ShowBox(text, caption, buttons, defaultButton, icon, false);
}

int MessageBoxFmt(const QString& textFormat, const QString& captionFormat, int buttons,
                  int defaultButton, int icon, const QVariantList& textArgs,
                  const QVariantList& captionArgs) {
  const QString text = Format(textFormat, textArgs);
  const QString caption = Format(captionFormat, captionArgs);
  return ShowBox(text, caption, buttons, defaultButton, icon, false);
}

// ---------------------------------------------------------------- ErrorAbort

void ErrorAbort(const QString& text) {
  fvui::prompter().beep(fvui::BeepKind::Error);
  const QString shown = text.endsWith('!') ? text : AddPeriod(text);
  Dialog(fvui::MessageKind::Error, shown, {fvui::DialogResult::Ok}, false);
  fvui::abortSilently();
}

void ErrorAbortRes(int id) { ErrorAbort(LoadResString(id)); }

void ErrorAbortResFmt(int id, const QVariantList& args) {
  ErrorAbort(Format(LoadResString(id), args));
}

void ErrorAbortFmt(const QString& format, const QVariantList& args) {
  ErrorAbort(Format(format, args));
}

// ---------------------------------------------------------------- other boxes

void ShowInfoAt(const QString& text, int x, int y) {
  fvui::prompter().beep(fvui::BeepKind::Default);
  fvui::MessageRequest request;
  request.kind = fvui::MessageKind::Information;
  request.caption = QStringLiteral("Information");
  request.text = text;
  request.buttons = {fvui::DialogResult::Ok};
  // A negative coordinate is left to the default placement; both negative centre the box.
  if (x >= 0 || y >= 0) request.position = QPoint(x, y);
  fvui::prompter().message(request);
}

QIcon GetSystemIcon(int kind) {
  QStyle* style = QApplication::style();
  switch (kind) {
    case siApplication:
      if (!QApplication::windowIcon().isNull()) return QApplication::windowIcon();
      return style->standardIcon(QStyle::SP_DesktopIcon);
    case siAsterisk:
      return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case siExclamation:
      return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case siHand:
      return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case siQuestion:
      return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case siWinLogo:
      return style->standardIcon(QStyle::SP_ComputerIcon);
    default:
      return QIcon();
  }
}

QIcon LoadIconForSize(const QString& smallIcon, const QString& largeIcon) {
  const int smallWidth = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
  return QIcon(QPixmap(smallWidth > 22 ? largeIcon : smallIcon));
}

int DockedDialogLeft() { return 100; }

int DockedDialogTop(int dialogHeight, int screenHeight) {
  return screenHeight - dialogHeight - 100;
}

int DockedDialogTop(int dialogHeight) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return DockedDialogTop(dialogHeight, screen ? screen->geometry().height() : 0);
}

// ---------------------------------------------------------------- questions

bool ConfirmCancelChanges() { return YesNo("Changes have been made!\r\nOkay to cancel?", true); }

bool ConfirmCancelProcess() { return YesNo("Okay to cancel this process?", true); }

bool ConfirmDeleteAllReturns() {
  return YesNo(
      "You are requesting to DELETE all of the selected client's returns!\r\n\r\nAre you sure?",
      true);
}

bool ConfirmDelete(const QString& item, bool ask) {
  if (!ask) return true;
  return YesNo("Okay to delete\r\n" + item + "?", true);
}

bool ConfirmAddDuplicate(const QString& kind, const QString& value) {
  const QString text =
      kind + " \"" + value + "\" is already on file!\r\n\r\nDo you want to add another?";
  return Dialog(fvui::MessageKind::Information, text, kYesNo, true) == fvui::DialogResult::Yes;
}

int ConfirmPostDuplicateTIN(const QString& tin) {
  const QString text = "Taxpayer ID \"" + tin + "\" is already on file!\r\n\r\nOkay to post?";
  return static_cast<int>(
      Dialog(fvui::MessageKind::Confirmation, text,
             {fvui::DialogResult::Yes, fvui::DialogResult::No, fvui::DialogResult::Abort}, true));
}

int ConfirmAbortUnfinished(const QString& task) {
  return YesNoButton(task + "\r\nhas not finished!\r\n\r\nDo you want to abort?", false);
}

int ConfirmVerifyFile(const QString& name) {
  return YesNoButton(
      "You are requesting to verify file\r\n\r\n" + name.toUpper() + "\r\n\r\nOkay to proceed?",
      false);
}

int ConfirmImport(const QString& text) {
  return YesNoButton(text + "\r\n\r\nOkay to import?", false);
}

bool ConfirmProceed(const QString& text) { return YesNo(text + "\r\n\r\nOkay to proceed?", false); }

bool ConfirmRestore(const QString& text) { return YesNo(text + "\r\n\r\nOkay to restore?", false); }

bool ConfirmQuestion(const QString& text) { return YesNo(text + "?", true); }

bool ConfirmAddAnother(const QString& item) {
  return YesNo(item + " has been recorded.\r\nDo you want to add another?", false);
}

bool ConfirmOperatorAbort() {
  return YesNo("Operator interrupt acknowledged!\r\n\r\nOkay to abort?", true);
}

}  // namespace Vexmo
