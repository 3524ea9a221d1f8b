// The form openers of the main window: the Forms menu and the Forms pop-up open one window per
// form type for the active client, created on first use and shown again afterwards, at most
// five at a time. An opener asks the client's password of the form once per run and never
// keeps the typed text: only the stored verifier is remembered as accepted.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <map>

#include "core/fvdm/FVDMod.h"
#include "core/fvdm/uGetPasswordDlg.h"
#include "core/vexmo/Messages.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/WaitCursor.h"
#include "shell/FormPasswords.h"
#include "shell/Main.h"

namespace {

// Opens, for the active client, the window that belongs to a form's row number. A fixed table ties
// rows to captions and click handlers, while a second map, filled through RegisterFormWindowClass,
// holds the functions that create or find a window. CreateFormActions has to run before the menus
// are filled, because the Forms menu and the pop-up show the same action objects and have their
// states recomputed as they open. A click passes through a thin handler into OpenFormWindow, which
// refuses what cannot open, positions the client table, checks passwords and then creates, frames
// and shows the window.
constexpr int kMaxFormWindows = 5;

// The row serves as index into formActions_ and as key of the window classes; the member pointer
// lets one loop over the table connect every entry to its own handler.
struct FormItem {
  int row;
  const char* caption;
  void (TfvMain::*handler)();
};

// The Forms menu in its order.
const FormItem kFormItems[] = {
    {fi1095B, "1095-B", &TfvMain::muMainForms1095BClick},
    {fi1095C, "1095-C", &TfvMain::muMainForms1095CClick},
    {fi1098, "1098", &TfvMain::muMainForms1098Click},
    {fi1098C, "1098-C", &TfvMain::muMainForms1098CClick},
    {fi1098E, "1098-E", &TfvMain::muMainForms1098EClick},
    {fi1098T, "1098-T", &TfvMain::muMainForms1098TClick},
    {fi1099A, "1099-A", &TfvMain::muMainForms1099AClick},
    {fi1099B, "1099-B", &TfvMain::muMainForms1099BClick},
    {fi1099C, "1099-C", &TfvMain::muMainForms1099CClick},
    {fi1099CAP, "1099-CAP", &TfvMain::muMainForms1099CAPClick},
    {fi1099DIV, "1099-DIV", &TfvMain::muMainForms1099DIVClick},
    {fi1099G, "1099-G", &TfvMain::muMainForms1099GClick},
    {fi1099INT, "1099-INT", &TfvMain::muMainForms1099INTClick},
    {fi1099K, "1099-K", &TfvMain::muMainForms1099KClick},
    {fi1099LTC, "1099-LTC", &TfvMain::muMainForms1099LTCClick},
    {fi1099MISC, "1099-MISC", &TfvMain::muMainForms1099MISCClick},
    {fi1099OID, "1099-OID", &TfvMain::muMainForms1099OIDClick},
    {fi1099PATR, "1099-PATR", &TfvMain::muMainForms1099PATRClick},
    {fi1099Q, "1099-Q", &TfvMain::muMainForms1099QClick},
    {fi1099R, "1099-R", &TfvMain::muMainForms1099RClick},
    {fi1099S, "1099-S", &TfvMain::muMainForms1099SClick},
    {fi1099SA, "1099-SA", &TfvMain::muMainForms1099SAClick},
    {fi3921, "3921", &TfvMain::muMainForms3921Click},
    {fi3922, "3922", &TfvMain::muMainForms3922Click},
    {fi5498, "5498", &TfvMain::muMainForms5498Click},
    {fi5498ESA, "5498-ESA", &TfvMain::muMainForms5498ESAClick},
    {fi5498SA, "5498-SA", &TfvMain::muMainForms5498SAClick},
    {fiW2, "W-2", &TfvMain::muMainFormsW2Click},
    {fiW2C, "W-2C", &TfvMain::muMainFormsW2CClick},
    {fiW2G, "W-2G", &TfvMain::muMainFormsW2GClick},
};

// Gives null for a row without a menu entry, which OpenFormWindow takes as nothing to open.
const FormItem* ItemOf(int row) {
  for (const FormItem& item : kFormItems) {
    if (item.row == row) return &item;
  }
  return nullptr;
}

// The map is a function-local static, so it is built at the first call and is ready even for a
// registration made during static initialisation.
std::map<int, TFormWindowClass>& WindowClasses() {
  static std::map<int, TFormWindowClass> classes;
  return classes;
}

// Null covers three cases: no registered class, a class without an Instance function, and Instance
// reporting no window.
QWidget* ExistingWindow(int row) {
  const auto it = WindowClasses().find(row);
  if (it == WindowClasses().end() || !it->second.Instance) return nullptr;
  return it->second.Instance();
}

// The hourglass for the life of the scope.
}  // namespace

// Registering an index a second time replaces the earlier class.
void TfvMain::RegisterFormWindowClass(int formIndex, TFormWindowClass windowClass) {
  WindowClasses()[formIndex] = std::move(windowClass);
}

void TfvMain::ClearFormWindowClasses() { WindowClasses().clear(); }

// An entry without a Create function counts as unknown, because OpenFormWindow calls Create with
// no further test of its own.
bool TfvMain::FormWindowClassKnown(int formIndex) {
  const auto it = WindowClasses().find(formIndex);
  return it != WindowClasses().end() && it->second.Create;
}

QString TfvMain::FormPasswordColumn(int formIndex) {
  return FormCatalogIdentityText(formIndex, fxPasswordColumn);
}

// Makes one action per table entry and stores it by row. As both menus share these objects, a tick
// or a disabled state set in muMainFormsClick shows in either of them.
void TfvMain::CreateFormActions() {
  for (const FormItem& item : kFormItems) {
    auto* action = new QAction(QString::fromLatin1(item.caption), this);
    // The object name is the caption without its hyphens: "1099-MISC" gives muMainForms1099MISC.
    action->setObjectName(QStringLiteral("muMainForms") +
                          QString::fromLatin1(item.caption).remove(QLatin1Char('-')));
    action->setData(item.row);
    // Qt flips the tick on a click before the handler runs; muMainFormsClick sets it from the
    // existing windows again at the next opening of a menu.
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, fvui::guardSlot(this, item.handler));
    formActions_[item.row] = action;
  }
}

QList<QAction*> TfvMain::FormActions() const {
  QList<QAction*> list;
  for (const FormItem& item : kFormItems) list << formActions_[item.row];
  return list;
}

// The range test guards the array index, so a row outside the catalogue gives null.
QAction* TfvMain::FormAction(int formIndex) const {
  if (formIndex < 0 || formIndex >= FormCatalogRows) return nullptr;
  return formActions_[formIndex];
}

void TfvMain::FillFormsMenu(QMenu* menu) const { menu->addActions(FormActions()); }

// Hidden and minimised children count too, as the MDI area's list does not filter by visibility.
int TfvMain::FormWindowCount() const { return int(mdiArea_->subWindowList().size()); }

void TfvMain::muMainFormsClick() {
  CloseAboutAndNotice();
  const bool room = FormWindowCount() < kMaxFormWindows;
  for (const FormItem& item : kFormItems) {
    QAction* action = formActions_[item.row];
    const bool exists = ExistingWindow(item.row) != nullptr;
    action->setVisible(true);
    action->setChecked(exists);
    // A form whose window is not part of this version is offered disabled, with the hint.
    const bool built = FormWindowClassKnown(item.row);
    // At the limit a form that is already open stays enabled so that it can be brought forward:
    // with 5 windows open, room is false and the item depends on exists alone.
    action->setEnabled(built && (exists || room));
    fvui::setHint(action, built ? QString() : NotBuiltHint());
  }
}

void TfvMain::popupFormsPopup() {
  muMainFormsClick();
  // Above a separator: the client list's "Active Forms..." (enabled as the list enables it).
  QAction* activeForms = ClientListHooks.ActiveFormsAction ? ClientListHooks.ActiveFormsAction()
                                                           : nullptr;
  // The menu keeps the action between openings, so the test prevents inserting it again. Inserting
  // before the separator puts it above the forms.
  if (activeForms && !popupForms->actions().contains(activeForms))
    popupForms->insertAction(popupFormsSeparator, activeForms);
  popupFormsSeparator->setVisible(activeForms != nullptr);
}

// Accepts the MDI frame or the widget inside it, so callers need not know which of the two they
// hold. Null means that the window has no frame in this area.
QMdiSubWindow* TfvMain::SubWindowOf(QWidget* window) const {
  for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
    if (sub == window || sub->widget() == window) return sub;
  }
  return nullptr;
}

// Leaves the shared client table on the active client's row. The password columns are read from
// that row later, so this has to come before the checks.
void TfvMain::PrepareActiveClient() {
  // 1. The client list steps aside.
  if (ClientListHooks.Window) {
    // A failure while closing the list is swallowed, so it does not stop the form from opening.
    try {
      if (QWidget* list = ClientListHooks.Window(); list && list->isVisible()) list->close();
    } catch (...) {
    }
  }
  // 2. The active client's row.
  if (!FVDM)
    Vexmo::ErrorAbort(QStringLiteral("Unexpected error locating client ") + ActiveClientId +
                      QStringLiteral("\r\nPlease try again"));
  // ErrorAbort above must not return, since FVDM is dereferenced from here on.
  fvdb::Table& client = FVDM->Client;
  // Selected before the search, because findKey receives a value and no column name.
  client.setIndexName(QStringLiteral("CLIENT"));
  if (!client.active()) client.open();
  if (!client.findKey({ActiveClientId})) {
    Vexmo::ErrorAbort(QStringLiteral("Unexpected error locating client ") + ActiveClientId +
                      QStringLiteral("\r\nPlease try again"));
  }
  // 3, 4. File-name stems of the client's files (no print-and-mail customer code is known).
  ClientFilePrefix = QStringLiteral("FV2015_") + ActiveClientId + QLatin1Char('_');
  // For client ABC the prefix above is FV2015_ABC_; this stem is emptied so that no earlier value
  // stays behind.
  PMailFileStem.clear();
}

// Returning normally means access is granted; a cancel or a wrong password leaves through an
// abort, so the caller has no result to test. Acceptance is remembered by the stored text and not
// by the form, so two forms with the same stored text ask once. RefreshFormsMenuAndToolbar empties
// the list when no form window is open, after which the prompt comes again.
void TfvMain::CheckClientPassword(int FormIndex, const QString& StoredPassword,
                                  const QString& ClientId) {
  // 1. No password, or one accepted already in this run.
  if (StoredPassword.trimmed().isEmpty() || AcceptedPasswords.contains(StoredPassword)) return;
  // 2, 3. The prompt.
  WarnCapsLock();
  // A dialog that already exists is reused; otherwise own holds a temporary one and destroys it on
  // every way out, exceptions included.
  std::unique_ptr<TfmGetPasswordDlg> own;
  TfmGetPasswordDlg* dialog = fmGetPasswordDlg;
  if (!dialog) {
    own = std::make_unique<TfmGetPasswordDlg>();
    dialog = own.get();
  }
  dialog->SetTitle(QStringLiteral("Client ") + ClientId + QStringLiteral(": ") +
                   FormCatalogText(FormIndex, fcName));
  dialog->setProperty("HelpContext", 5228);  // passwords
  const int result = dialog->Execute();
  // Done before the result is examined, so the notification and the caps-lock flag are reset even
  // when a cancel or a wrong password leaves the function below.
  ShowNotification(QString(), QString());
  CapsLockWarningShown = false;
  QCoreApplication::processEvents();
  // 4. Cancel.
  if (result != QDialog::Accepted) fvui::abortSilently();
  // 5. The comparison with the stored verifier (or an earlier release's plain text).
  if (!FormPasswordMatches(dialog->EnteredPassword(), StoredPassword)) Vexmo::ErrorAbortRes(505);
  // 6.
  AcceptedPasswords << StoredPassword;
}

void TfvMain::ShowTaxChild(QWidget* Window) {
  QWidget* frame = SubWindowOf(Window);
  if (!frame) frame = Window;
  const QSize area = mdiArea_->viewport()->size();
  // A frame as large as the area or larger stays at 0, which keeps its top left corner in view: an
  // area 1000 wide and a frame 600 wide give left 200, while a frame 1200 wide gives 0 and not
  // -100.
  int left = 0, top = 0;
  if (frame->width() < area.width()) left = (area.width() - frame->width()) / 2;
  if (frame->height() < area.height()) top = (area.height() - frame->height()) / 2;
  frame->move(left, top);
  frame->show();
  // Shown separately, because a widget that was hidden explicitly does not appear along with its
  // frame.
  Window->show();
  // Its menus and toolbar come with it, activated or not.
  FormWindowShown(qobject_cast<QMdiSubWindow*>(frame));
}

// The refusals that need no database come first, so a form that cannot open causes neither table
// access nor a password prompt.
void TfvMain::OpenFormWindow(int formIndex) {
  const FormItem* item = ItemOf(formIndex);
  // 1. No active client: nothing (the items are disabled then).
  if (!item || ActiveClientId.isEmpty()) return;
  const QString name = FormCatalogText(formIndex, fcName);
  if (!FormWindowClassKnown(formIndex)) {
    fvui::prompter().message(fvui::MessageKind::Information, windowTitle(),
                             QStringLiteral("The ") + name +
                                 QStringLiteral(" window is not available in this version."));
    return;
  }
  // Five form windows at most (the other items are disabled then).
  QWidget* existing = ExistingWindow(formIndex);
  // A form that is already open passes, since it adds no window; a sixth one is refused without a
  // message.
  if (!existing && FormWindowCount() >= kMaxFormWindows) return;

  // 2, 3. The client, its tables.
  PrepareActiveClient();
  const QString prefix = FormCatalogText(formIndex, fcPrefix);
  // Both table calls precede the branch for an open window, so they run on a return to an existing
  // form as well.
  FVDM->EnsureFormTable(prefix, QString());
  FVDM->EnsureFormTable(prefix, ActiveClientId);

  // 4. An open window comes to the front.
  if (existing) {
    // This branch ends before the password check, so going back to an open form brings no prompt.
    // A minimised frame is restored first, as activation alone leaves it minimised.
    if (QMdiSubWindow* sub = SubWindowOf(existing)) {
      if (sub->isMinimized()) sub->showNormal();
      mdiArea_->setActiveSubWindow(sub);
      FormWindowShown(sub);
    }
    existing->show();
    existing->raise();
    return;
  }

  // 5. The client's password of the form (W-2c: its own, then the W-2 one).
  auto stored = [](int row) {
    return FVDM->Client.fieldByName(FormPasswordColumn(row)).asString();
  };
  // When both columns hold the same text, the second call returns at once, because the first has
  // just added that text to AcceptedPasswords.
  if (formIndex == fiW2C) {
    CheckClientPassword(fiW2C, stored(fiW2C), ActiveClientId);
    CheckClientPassword(fiW2, stored(fiW2), ActiveClientId);
  } else {
    CheckClientPassword(formIndex, stored(formIndex), ActiveClientId);
  }

  // 6. The window, as an MDI child placed by ShowTaxChild.
  fvui::WaitCursor wait;
  QWidget* window = WindowClasses()[formIndex].Create();
  if (!window) return;
  window->setProperty("Tag", formIndex);
  // A window class may have put its window into the area itself; adding it again would give it a
  // second frame.
  if (!SubWindowOf(window)) {
    QMdiSubWindow* sub = mdiArea_->addSubWindow(window);
    // Closing the frame then destroys it together with its widget, which frees a place under the
    // limit.
    sub->setAttribute(Qt::WA_DeleteOnClose);
  }
  ShowTaxChild(window);
}

// These handlers exist so that the table can name one member function per entry; each passes just
// its row on.
void TfvMain::muMainForms1099MISCClick() { OpenFormWindow(fi1099MISC); }
void TfvMain::muMainForms1099DIVClick() { OpenFormWindow(fi1099DIV); }
void TfvMain::muMainForms1099INTClick() { OpenFormWindow(fi1099INT); }
void TfvMain::muMainForms1099KClick() { OpenFormWindow(fi1099K); }
void TfvMain::muMainForms1099OIDClick() { OpenFormWindow(fi1099OID); }
void TfvMain::muMainForms1099PATRClick() { OpenFormWindow(fi1099PATR); }
void TfvMain::muMainForms1099AClick() { OpenFormWindow(fi1099A); }
void TfvMain::muMainForms1099BClick() { OpenFormWindow(fi1099B); }
void TfvMain::muMainForms1099CClick() { OpenFormWindow(fi1099C); }
void TfvMain::muMainForms1099CAPClick() { OpenFormWindow(fi1099CAP); }
void TfvMain::muMainForms1099GClick() { OpenFormWindow(fi1099G); }
void TfvMain::muMainForms1099QClick() { OpenFormWindow(fi1099Q); }
void TfvMain::muMainForms1099RClick() { OpenFormWindow(fi1099R); }
void TfvMain::muMainForms1099SClick() { OpenFormWindow(fi1099S); }
void TfvMain::muMainForms1099LTCClick() { OpenFormWindow(fi1099LTC); }
void TfvMain::muMainForms1099SAClick() { OpenFormWindow(fi1099SA); }
void TfvMain::muMainForms1098Click() { OpenFormWindow(fi1098); }
void TfvMain::muMainForms1098CClick() { OpenFormWindow(fi1098C); }
void TfvMain::muMainForms1098EClick() { OpenFormWindow(fi1098E); }
void TfvMain::muMainForms1098TClick() { OpenFormWindow(fi1098T); }
void TfvMain::muMainForms3921Click() { OpenFormWindow(fi3921); }
void TfvMain::muMainForms3922Click() { OpenFormWindow(fi3922); }
void TfvMain::muMainForms5498Click() { OpenFormWindow(fi5498); }
void TfvMain::muMainForms5498ESAClick() { OpenFormWindow(fi5498ESA); }
void TfvMain::muMainForms5498SAClick() { OpenFormWindow(fi5498SA); }
void TfvMain::muMainFormsW2Click() { OpenFormWindow(fiW2); }
void TfvMain::muMainFormsW2CClick() { OpenFormWindow(fiW2C); }
void TfvMain::muMainFormsW2GClick() { OpenFormWindow(fiW2G); }
void TfvMain::muMainForms1095BClick() { OpenFormWindow(fi1095B); }
void TfvMain::muMainForms1095CClick() { OpenFormWindow(fi1095C); }
