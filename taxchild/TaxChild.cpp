// The form-window base: components, lifecycle, toolbar binding and enabling, navigation, tab
// stops per user and form, the shared engine-error handler and the two queued messages.
#include "taxchild/TaxChild.h"

#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "controls/TaxPanel.h"
#include "core/Encrypt.h"
#include "core/FormCatalog.h"
#include "core/GuidGen.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Text.h"
#include "platform/db/Table.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/FontFaces.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/ProgressThrottle.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "shell/MainSettings.h"
#include "taxchild/ImportErrors.h"
#include "dialogs/ErrorLog.h"
#include "dialogs/TabStops.h"

// The pointer turns null by itself when its window is deleted. FormDestroy clears it earlier, but
// only if it still points at the window going away, so closing one window does not clear another's
// entry.
QPointer<TTaxChild> TaxChild;

namespace {

// The window whose handlers the toolbar holds now.
const TTaxChild* boundWindowRaw = nullptr;

// The hourglass for the life of the scope.
const QColor kRed(Qt::red);
const QColor kMaroon(0x80, 0, 0);
const QColor kBlack(Qt::black);
const QColor kGray(0x80, 0x80, 0x80);

// A control that takes part in the Tab order (a windowed control, not a label).
bool IsWindowed(const QObject* object) {
  // Takes a QObject because children() also lists objects that are not widgets; the cast rules
  // those out. A QLabel is a widget in Qt and has to be excluded by name.
  const auto* widget = qobject_cast<const QWidget*>(object);
  return widget && !qobject_cast<const QLabel*>(widget);
}

// Reads the TabFocus bit, which StrongFocus contains and ClickFocus does not, so it agrees with
// what SetTabStop writes.
bool HasTabStop(const QWidget* widget) { return widget->focusPolicy() & Qt::TabFocus; }

void SetTabStop(QWidget* widget, bool on) {
  // A released control keeps ClickFocus: the Tab key passes it by, but the user can still click
  // into it.
  widget->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace

TTaxChild::TTaxChild(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  QFont f(fvui::FontFace(QStringLiteral("Courier New")));
  f.setPixelSize(16);
  setFont(f);
  // Minus one stands for no form. Tag() gives the same answer when the property does not hold a
  // number.
  setProperty("Tag", -1);

  Navigator = new fvui::DbNavigator(this);
  Navigator->setObjectName(QStringLiteral("Navigator"));
  Navigator->hide();
  Navigator->onClick = [this](fvui::DbNavigator::Button) { NavigatorClick(); };
  DetailNavigator = new fvui::DbNavigator(this);
  DetailNavigator->setObjectName(QStringLiteral("DetailNavigator"));
  DetailNavigator->hide();
  Encrypt = new TEncrypt(this);

  // The unique_ptr members own these tables. tbFetch, tbFetchClient and txShadow are plain
  // pointers to the same objects and must not be deleted through.
  if (FVDM) {
    fetch_ = std::make_unique<fvdb::Table>(FVDM->ZADOVeroDoreBase);
    fetchClient_ = std::make_unique<fvdb::Table>(FVDM->ZADOVeroDoreBase);
    fetchClient_->setTableName(QStringLiteral("Client"));
    shadow_ = std::make_unique<fvdb::Table>(FVDM->ZADOVeroDoreBase);
    tbFetch = fetch_.get();
    tbFetchClient = fetchClient_.get();
    txShadow = shadow_.get();
  }

  dlgFetch = new fvui::DbLookupDialog(this);
  dlgFetch->setObjectName(QStringLiteral("dlgFetch"));
  dlgFetch->setWindowTitle(QStringLiteral("Locate"));
  dlgFetch->setMaxGridHeight(209);
  if (tbFetch) dlgFetch->setTable(tbFetch);
  dlgFetch->onInitDialog = [this](fvui::DbLookupDialog& d) { dlgFetchInitDialog(d); };
  dlgFetch->onPerformCustomSearch = [this](fvui::DbLookupDialog& d, const QString& text) {
    dlgFetchPerformCustomSearch(d, text);
  };
  dlgFetch->onUserButton = [this](fvui::DbLookupDialog&, int button) {
    if (button == 0) dlgFetchUserButton1Click();
    if (button == 1) dlgFetchUserButton2Click();
  };

  dlgFetchClient = new fvui::DbLookupDialog(this);
  dlgFetchClient->setObjectName(QStringLiteral("dlgFetchClient"));
  dlgFetchClient->setWindowTitle(QStringLiteral("Select the client"));
  dlgFetchClient->setUpperCaseSearch(true);
  // "Corrected" is a Boolean column: the grid shows it as a check box.
  dlgFetchClient->setColumns(
      {{QStringLiteral("Id"), QStringLiteral("Client ID"), 12},
       {QStringLiteral("Name1"), QStringLiteral("Name"), 32},
       {QStringLiteral("TIN"), QStringLiteral("Taxpayer ID"), 9},
       {QStringLiteral("TINType"), QStringLiteral("TIN"), 4},
       {QStringLiteral("TaxYear"), QStringLiteral("Year"), 5},
       {QStringLiteral("CorrectedReturns"), QStringLiteral("Corrected"), 5}});
  if (tbFetchClient) dlgFetchClient->setTable(tbFetchClient);
  dlgFetchClient->onInitDialog = [this](fvui::DbLookupDialog& d) { dlgFetchClientInitDialog(d); };
}

TTaxChild::~TTaxChild() {
  // The qualified name runs this class's own tear-down, since the derived part is already gone in
  // a base destructor. The flag prevents a second run when FormDestroy was called earlier.
  if (!baseDestroyed_) TTaxChild::FormDestroy();
  // The toolbar is released only if it is still bound to this window. If another has taken it
  // over, its handlers must stay.
  if (boundWindowRaw == this) UnbindToolbarActions();
}

int TTaxChild::Tag() const {
  // A property that is missing or cannot be read as a number leaves ok false, and the result is -1
  // rather than the 0 that toInt returns, which could be taken for a form index.
  bool ok = false;
  const int tag = property("Tag").toInt(&ok);
  return ok ? tag : -1;
}

void TTaxChild::SetTag(int formIndex) { setProperty("Tag", formIndex); }

// --- lifecycle ---------------------------------------------------------------------------------

void TTaxChild::FormCreate() {
  baseCreated_ = true;
  TemplateMetafile.clear();
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  // Stays set until FormShow clears it. UpdateToolbarButtons does nothing in the meantime, so a
  // half-built window cannot switch buttons.
  Creating = true;
  Encrypt->SetKey(TEncrypt::FormKey);
  if (!WarningLog) WarningLog = new TfmErrorLog(this);
}

void TTaxChild::FormShow() {
  ApplyEditCapitalization();
  // Typed amounts follow the implied-decimal setting.
  if (fvdb::Dataset* ds = MainDataSet()) {
    for (fvdb::Field* field : ds->fields()) {
      if (field->dataType() == fvdb::FieldType::Currency) {
        // The handler asks for the ImpliedDecimal setting each time text is entered, so a changed
        // setting applies at once and the handlers need not be installed again.
        field->onSetText = [this](fvdb::Field& f, const QString& text) {
          CurrencyFieldSetText(f, text);
        };
      }
    }
  }
  // Tab stops of this user and form.
  if (fvMain) {
    // The names of all named children go to ReleasedTabStops, which answers with those whose stop
    // is off for this form. The loop below then compares without regard to case and passes over
    // labels.
    QStringList controls;
    for (QWidget* control : findChildren<QWidget*>())
      if (!control->objectName().isEmpty()) controls << control->objectName();
    const QStringList names =
        fvtabstops::ReleasedTabStops(fvMain->SettingsKey(), FormName, controls);
    const QList<QWidget*> widgets = findChildren<QWidget*>();
    for (auto it = widgets.crbegin(); it != widgets.crend(); ++it) {
      QWidget* control = *it;
      if (control->objectName().isEmpty() || !IsWindowed(control)) continue;
      if (!names.contains(control->objectName(), Qt::CaseInsensitive)) continue;
      SetTabStop(control, false);
      ApplyTabStopColour(control, false);
    }
  }
  // Must come before UpdateToolbarButtons, which returns at once while Creating is set.
  Creating = false;
  // An activation while the window was being made bound the toolbar without setting its
  // buttons (they wait for the creation): they follow the window now.
  UpdateToolbarButtons();
  // The backup-folder dialog names the form.
  const QString caption = windowTitle();
  // Takes the caption's first word: "1099-MISC Returns" would give "Backup Folder for Form
  // 1099-MISC". A caption with no blank, or with one at the very start, leaves the title as it
  // was.
  const int blank = caption.indexOf(QLatin1Char(' '));
  if (blank > 0) {
    SelectBackupFolderTitle = QStringLiteral("Backup Folder for Form ") + caption.left(blank);
  }
}

void TTaxChild::FormActivate() {
  ApplyEditCapitalization();
  if (FVDM) {
    // The filters sit on FVDM, which the form windows share, so each activation sets them again
    // for this window's client. Otherwise they could still be those of the window used before.
    FVDM->FilterCsid(ActiveClientId);
    FVDM->FilterALEGroup(ActiveClientId);
  }
  ShowTINMatchStatus();
}

void TTaxChild::FormDestroy() {
  // Set first, so that the destructor does not repeat the tear-down after this call.
  baseDestroyed_ = true;
  TemplateMetafile.clear();
  if (fvMain) {
    const fvui::TNoEventsRun quiet;  // no event loop inside the tear-down
    fvMain->ShowNotification(QString(), QString());
    fvMain->ClearStatusText();
  }
  if (tbFetch && tbFetch->active()) tbFetch->close();
  if (tbFetchClient && tbFetchClient->active()) tbFetchClient->close();
  if (FVDM) {
    try {
      FVDM->FilterALEGroup(QString());
    } catch (const std::exception&) {
      // the shared table may already be closed at the end of the run
    }
  }
  // The log is also a child of this window. Deleting it here takes it off Qt's list of children,
  // so it is not deleted twice, and the null lets FormCreate make a new one.
  delete WarningLog;
  WarningLog = nullptr;
  if (TaxChild == this) TaxChild = nullptr;
}

void TTaxChild::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event every time the window is shown again. The flag limits the connection and
  // FormShow to the first one, so activations are not handled twice.
  if (shown_) return;
  shown_ = true;
  // Activation of the MDI child runs FormActivate.
  for (QWidget* p = parentWidget(); p; p = p->parentWidget()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) {
      // The search climbs the parents to the nearest MDI subwindow. With this window as the
      // context object, the connection ends when the window is destroyed.
      connect(sub, &QMdiSubWindow::windowStateChanged, this,
              fvui::guarded([this](Qt::WindowStates before, Qt::WindowStates now) {
                // No event loop inside (the status panes' updates would run one): the state
                // changes while the main window shows its children, and an object freed by
                // that loop would still be in the list being shown.
                const fvui::TNoEventsRun quiet;
                // Only the change from inactive to active counts. Maximizing a window that is
                // already active also changes the state, but has the active bit on both sides and
                // is passed over.
                if ((now & Qt::WindowActive) && !(before & Qt::WindowActive)) FormActivate();
              }));
      break;
    }
  }
  fvui::runGuarded([this] { FormShow(); });
}

bool TTaxChild::event(QEvent* event) {
  // WindowActivate counts only for a window standing alone, because inside the MDI area the
  // subwindow's state signal does this work. It is also passed on to QWidget, while the chosen
  // event ends here.
  if ((event->type() == QEvent::WindowActivate && isWindow()) ||
      event->type() == kFormWindowChosenEvent) {
    fvui::runGuarded([this] { FormActivate(); });
    if (event->type() == kFormWindowChosenEvent) return true;
  }
  // The main window asks the active form window to refresh its hints after the settings were
  // loaded or saved.
  if (event->type() == kRefreshHintsEvent) {
    fvui::runGuarded([this] { WMRefreshHints(); });
    return true;
  }
  return QWidget::event(event);
}

void TTaxChild::NavigatorClick() { UpdateNavigationButtons(); }

void TTaxChild::DataSetEditError(fvdb::Dataset& DataSet, fvdb::DbError& E,
                                 fvdb::ErrorAction& Action) {
  // Takes off a wait cursor before a box is shown. With no override cursor set, Qt ignores the
  // call.
  QGuiApplication::restoreOverrideCursor();
  // Abort is the answer unless a branch below changes it: Retry after a lock, Fail after a lost
  // connection. The branches for deleted and modified records leave it and do their work later.
  Action = fvdb::ErrorAction::Abort;
  const QString caption = windowTitle();
  auto ask = [&](const QString& text, fvui::ButtonSet buttons) {
    return fvui::prompter().message(fvui::MessageKind::Warning, caption, text, buttons, 0, true);
  };
  QPointer<TTaxChild> self(this);
  fvdb::Dataset* ds = &DataSet;
  switch (E.code()) {
    case fvdb::ErrorCode::TableLocked:
    case fvdb::ErrorCode::RecordLocked: {
      const QString text = E.code() == fvdb::ErrorCode::TableLocked
                               ? QStringLiteral("Table is locked!")
                               : QStringLiteral("Record is locked by another user!");
      if (ask(text, fvui::ButtonSet::RetryCancel) == fvui::DialogResult::Retry) {
        // The wait cursor comes back for the retried operation. The zero timer takes it off again
        // once control returns to the event loop, so each Retry adds and removes exactly one.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QTimer::singleShot(0, [] { QGuiApplication::restoreOverrideCursor(); });
        Action = fvdb::ErrorAction::Retry;
      }
      return;
    }
    case fvdb::ErrorCode::DeletedByOther:
    case fvdb::ErrorCode::DeletedByOther2:
      ask(QStringLiteral("Record was deleted by another user.\r\nForm ") + FormName +
              QStringLiteral(" will now be refreshed!"),
          fvui::ButtonSet::Ok);
      // Reopened once the failed operation has unwound.
      QTimer::singleShot(0, this, fvui::guarded([self, ds] {
                           // By the time this runs, the window may be gone or may show another
                           // dataset. The saved pointer is therefore only compared with the
                           // current one, and used only when they match.
                           if (!self || self->MainDataSet() != ds) return;
                           ds->close();
                           ds->open();
                         }));
      return;
    case fvdb::ErrorCode::ModifiedByOther:
    case fvdb::ErrorCode::ModifiedByOther2:
      ask(QStringLiteral("This ") + FormName +
              QStringLiteral(" was modified by another user and will be refreshed!"),
          fvui::ButtonSet::Ok);
      QTimer::singleShot(0, this, fvui::guarded([self, ds] {
                           if (!self || self->MainDataSet() != ds) return;
                           // The refresh needs browse state, so a pending edit is cancelled first
                           // and what the user typed in it is lost.
                           if (ds->state() != fvdb::DatasetState::Browse) ds->cancel();
                           ds->refresh();
                         }));
      return;
    default:
      // A lost server connection ends the whole command, not only this post: it goes on as the
      // command's failure, for the guard's one box once the command has unwound.
      if (ServerConnectionLost(E)) {
        // The handler's error is replaced in place, so what the caller goes on to raise is the
        // connection message. No box is shown here, or the user would see two.
        E = ConnectionLostError(E);
        Action = fvdb::ErrorAction::Fail;
        return;
      }
      fvui::prompter().error(caption, E.message());
      return;
  }
}

namespace {

// A right-button press on a watched control asks for its box's tab stop.
class TabStopChoiceFilter : public QObject {
 public:
  explicit TabStopChoiceFilter(TTaxChild* window) : QObject(window), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The event type is tested before the cast to QMouseEvent further down, which is valid only
    // for mouse events.
    if (event->type() != QEvent::MouseButtonPress ||
        !watched->property("OffersTabStopChoice").toBool())
      return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    const auto button = static_cast<QMouseEvent*>(event)->button();
    if (!widget || button != Qt::RightButton) return false;
    // The dialog's Cancel ends in a silent abort, an exception. It must be stopped here, since
    // exceptions may not pass through Qt's event delivery.
    fvui::runGuarded([&] { window_->SetReleaseTabStop(widget, button); });
    // True consumes the right-button press, so the control itself does not receive it. Other
    // presses return false and go through as usual.
    return true;
  }

 private:
  TTaxChild* window_;
};

}  // namespace

void TTaxChild::WatchTabStop(QWidget* control) {
  if (!control) return;
  // Only the controls watched for it offer the choice.
  control->setProperty("OffersTabStopChoice", true);
  // One filter serves all watched controls of the window and is deleted with it as its child.
  // Watching the same control twice is harmless, since Qt keeps a filter installed only once per
  // object.
  if (!tabStopFilter_) tabStopFilter_ = new TabStopChoiceFilter(this);
  control->installEventFilter(tabStopFilter_);
}

bool TTaxChild::eventFilter(QObject* watched, QEvent* event) {
  return QWidget::eventFilter(watched, event);
}

// Red pairs with maroon and black with gray; the darker or fainter one marks a released stop. Any
// other colour is left alone, and a repeated call changes nothing, so several controls in one
// panel can each call this.
void TTaxChild::ApplyTabStopColour(QWidget* Control, bool TabStop) {
  auto* panel = qobject_cast<TTaxPanel*>(Control->parentWidget());
  if (!panel) return;
  const QColor colour = panel->FontColor();
  if (TabStop) {
    if (colour == kMaroon) panel->setFontColor(kRed);
    if (colour == kGray) panel->setFontColor(kBlack);
  } else {
    if (colour == kRed) panel->setFontColor(kMaroon);
    if (colour == kBlack) panel->setFontColor(kGray);
  }
}

void TTaxChild::SetReleaseTabStop(QWidget* Sender, Qt::MouseButton Button) {
  if (Button != Qt::RightButton || !Sender) return;
  // A label has no tab stop of its own, so a click on one is taken for its parent. The children of
  // the container found here are the controls that get changed.
  QWidget* container = IsWindowed(Sender) ? Sender : Sender->parentWidget();
  if (!container) return;
  // Holds a dialog made for this call only when the shared one does not exist, and deletes it on
  // every way out, including the silent abort.
  std::unique_ptr<TfmCustomizeTabStops> own;
  TfmCustomizeTabStops* dialog = fmCustomizeTabStops;
  if (!dialog) dialog = (own = std::make_unique<TfmCustomizeTabStops>()).get();
  QString caption;
  if (auto* panel = qobject_cast<TTaxPanel*>(container)) caption = panel->Caption();
  if (auto* group = qobject_cast<QGroupBox*>(container)) caption = group->title();
  dialog->SetFieldCaption(caption);
  dialog->PlaceAt(container->mapToGlobal(QPoint(0, 0)));
  QList<QWidget*> children;
  QStringList names;
  for (QObject* child : container->children()) {
    if (!IsWindowed(child)) continue;
    auto* widget = static_cast<QWidget*>(child);
    children << widget;
    if (!widget->objectName().isEmpty()) names << widget->objectName();
    // With no caption from a panel or group box, the first child with a hint supplies it. A
    // closing bar is cut off, so "Name|" becomes "Name".
    if (caption.isEmpty()) {
      caption = fvui::hintOf(widget);
      if (caption.endsWith(QLatin1Char('|'))) caption.chop(1);
      dialog->SetFieldCaption(caption);
    }
    // Each child overwrites the one before, so the dialog opens with the state of the last. The
    // answer is then applied to all of them.
    dialog->SetCurrentTabStop(HasTabStop(widget));
  }
  // Nothing has been changed up to this point, so leaving here keeps the focus policies, colours
  // and stored settings as they were.
  if (dialog->Execute() != QDialog::Accepted) fvui::abortSilently();
  const bool tabStop = dialog->IsTabStop();
  for (QWidget* child : children) {
    SetTabStop(child, tabStop);
    // Puts the mouse pointer 5 pixels left of the control at half its height: for one 20 pixels
    // high, the point (-5, 10) in its own coordinates. With several children it ends up beside the
    // last.
    QCursor::setPos(child->mapToGlobal(QPoint(-5, child->height() / 2)));
    ApplyTabStopColour(child, tabStop);
  }
  // Only named children can be stored and found again by FormShow. A change to an unnamed one
  // lasts as long as the window.
  if (fvMain) fvtabstops::StoreTabStop(fvMain->SettingsKey(), FormName, names, tabStop);
}

QString TTaxChild::TabStopSection() const { return fvtabstops::TabStopSection(FormName); }

QString TTaxChild::PriorYearTabStopSection() const {
  return QStringLiteral("Forms\\VO2014\\") + FormName;
}

// --- toolbar and navigation ------------------------------------------------------------------

void TTaxChild::SetToolbarAction(int Index, TToolbarHandler Handler) {
  // An index outside the table is ignored. A handler stored here reaches the toolbar only with the
  // next BindToolbarActions.
  if (Index < 0 || Index >= ToolbarActionCount) return;
  ToolbarHandlers[Index] = std::move(Handler);
}

bool TTaxChild::SettingOn(const QString& Name, bool Default) const {
  return fvMain ? fvMain->SettingsKey().readBool(QStringLiteral("Desktop"), Name, Default)
                : Default;
}

void TTaxChild::BindToolbarActions() {
  IMainToolbar& bar = MainToolbar();
  const QString F = FormName;
  const QString N = RecipientNoun;
  const QString word = (F == QLatin1String("W-2") || F == QLatin1String("W-2C")) ? "SSA" : "IRS";
  // The empty noun is tested before its first letter is read. The vowels are lower case, as the
  // noun is expected to be: "employee" gives " an " and "payee" gives " a ".
  const QString article = (!N.isEmpty() && QStringLiteral("aeiou").contains(N.at(0)))
                              ? QStringLiteral(" an ")
                              : QStringLiteral(" a ");
  // Handler i goes to button i, so this order must agree with the indexes passed to
  // SetToolbarAction. Moving an entry would attach commands to the wrong buttons.
  static const TToolbarButton kActionButtons[ToolbarActionCount] = {
      tbNewRecipient, tbLocateRecipient, tbDeleteRecipient, tbTotals,
      tbPrint,        tbPrintForms,      tbMagMedia,        tbOK,
      tbCancel};
  for (int i = 0; i < ToolbarActionCount; ++i)
    bar.SetButtonHandler(kActionButtons[i], ToolbarHandlers[i], this);
  // The closures hold this guarded pointer, so a click that arrives after the window is gone does
  // nothing.
  QPointer<TTaxChild> self(this);
  bar.SetButtonHandler(
      tbFirst,
      [self] {
        if (self) self->GoFirst();
      },
      this);
  bar.SetButtonHandler(
      tbPrior,
      [self] {
        if (self) self->GoPrior();
      },
      this);
  bar.SetButtonHandler(
      tbNext,
      [self] {
        if (self) self->GoNext();
      },
      this);
  bar.SetButtonHandler(
      tbLast,
      [self] {
        if (self) self->GoLast();
      },
      this);
  // From here on this window owns the toolbar: UpdateToolbarButtons and UpdateNavigationButtons do
  // nothing for a window that is not recorded here.
  boundWindowRaw = this;

  const QString tag = QStringLiteral("[") + F + QStringLiteral("] ");
  UpdateNewHint();
  bar.SetButtonHint(tbOK, tag + QStringLiteral("Save changes (F8)|Save changes (F8)"));
  bar.SetButtonHint(tbCancel, tag + QStringLiteral("Cancel changes (Ctrl+F8, Esc)|Cancel changes "
                                                   "(Ctrl+F8, Esc)"));
  bar.SetButtonHint(tbLocateRecipient, tag + QStringLiteral("Locate") + article + N +
                                           QStringLiteral(" (F5)|Locate (F5)"));
  UpdateDeleteHint();
  bar.SetButtonHint(tbTotals, tag + QStringLiteral("Compute totals (F9)|Totals (F9)"));
  bar.SetButtonHint(tbPrint,
                    tag + QStringLiteral("Control report (Ctrl+P)|Control report (Ctrl+P)"));
  bar.SetButtonHint(tbPrintForms,
                    tag + QStringLiteral("Print forms (Ctrl+F)|Print forms (Ctrl+F)"));
  bar.SetButtonHint(tbMagMedia, QStringLiteral("Electronic Reporting [") + F +
                                    QStringLiteral("]~Create (or append) the ") + word +
                                    QStringLiteral(" transmittal file (Ctrl+E)|Electronic "
                                                   "reporting (Ctrl+E)"));
  bar.SetButtonHint(tbPrior, QStringLiteral("|Prior (Page Up)"));
  bar.SetButtonHint(tbNext, QStringLiteral("|Next (Page Down)"));
}

void TTaxChild::UnbindToolbarActions() {
  // The window's own handler table is emptied along with the toolbar. Binding this window again
  // needs its SetToolbarAction calls first.
  for (auto& handler : ToolbarHandlers) handler = nullptr;
  IMainToolbar& bar = MainToolbar();
  for (int b = 0; b < ToolbarButtonCount; ++b) {
    bar.SetButtonHandler(TToolbarButton(b), nullptr);
    bar.SetButtonHint(TToolbarButton(b), QString());
  }
  if (boundWindowRaw == this) {
    boundWindowRaw = nullptr;
  }
}

void TTaxChild::UpdateToolbarButtons() {
  // During these operations the buttons keep their last state. Whoever clears one of the flags
  // must call this again, as FormShow does after Creating.
  if (Importing || BulkUpdating || Printing || Totaling || Saving || Creating || Locating) return;
  // Only the window the toolbar is bound to sets its buttons.
  if (boundWindowRaw != this) return;
  IMainToolbar& bar = MainToolbar();
  const quint8 S = EditState;
  // Uses the count last given to SetRecordCount and does not ask the dataset, so that call is
  // needed whenever the number of returns changes.
  const bool hasRecords = KnownRecordCount > 0;
  const bool M = CanModifyData();
  const bool browse = S == esBrowse;
  const bool editing = S == esEdit || S == esInsert;
  bar.SetButtonEnabled(tbNewRecipient, browse && M);
  bar.SetButtonEnabled(tbOK, editing);
  bar.SetButtonEnabled(tbCancel, editing);
  bar.SetButtonEnabled(tbLocateRecipient, browse && hasRecords);
  bar.SetButtonEnabled(tbDeleteRecipient, browse && hasRecords && M);
  for (TToolbarButton b : {tbTotals, tbPrint, tbPrintForms, tbMagMedia})
    bar.SetButtonEnabled(b, browse && hasRecords);
  // Moving stays possible during an edit but not during an insert. With 3 returns in esEdit, Save,
  // Cancel and the four moves are on, while New, Locate, Delete and the reports are off.
  const bool moves = S != esInsert && hasRecords;
  for (TToolbarButton b : {tbFirst, tbPrior, tbNext, tbLast}) bar.SetButtonEnabled(b, moves);
  bar.SetButtonHint(tbFirst,
                    editing ? QStringLiteral("|First record") : QStringLiteral("|First (Home)"));
  bar.SetButtonHint(tbLast,
                    editing ? QStringLiteral("|Last record") : QStringLiteral("|Last (End)"));
}

void TTaxChild::SetRecordCount(qint32 Count) {
  KnownRecordCount = Count;
  UpdateToolbarButtons();
}

void TTaxChild::SetEditState(quint8 State) {
  EditState = State;
  UpdateToolbarButtons();
}

// The four moves go through the hidden navigator and so act on the dataset MainDataSet returns,
// since both use the navigator's data source.
void TTaxChild::GoFirst() { Navigator->click(fvui::DbNavigator::First); }
void TTaxChild::GoPrior() { Navigator->click(fvui::DbNavigator::Prior); }
void TTaxChild::GoNext() { Navigator->click(fvui::DbNavigator::Next); }
void TTaxChild::GoLast() { Navigator->click(fvui::DbNavigator::Last); }

void TTaxChild::UpdateNavigationButtons() {
  fvdb::Dataset* ds = MainDataSet();
  if (!ds || !ds->active() || boundWindowRaw != this) return;
  IMainToolbar& bar = MainToolbar();
  // Finer than UpdateToolbarButtons, which switches all four moves together: at the first return
  // only the backward pair goes off. A later UpdateToolbarButtons overrides this.
  bar.SetButtonEnabled(tbFirst, !ds->bof());
  bar.SetButtonEnabled(tbPrior, !ds->bof());
  bar.SetButtonEnabled(tbNext, !ds->eof());
  bar.SetButtonEnabled(tbLast, !ds->eof());
}

void TTaxChild::UpdateNewHint() {
  QString hint = QStringLiteral("[") + FormName + QStringLiteral("] Add a new ") + RecipientNoun +
                 QStringLiteral(" (Ins)");
  // The setting is read each time the hint is built, which is why WMRefreshHints only has to build
  // the hints again after a settings change.
  if (SettingOn(QStringLiteral("AutoInsert"), false))
    hint += QStringLiteral("~(with automatic insert)");
  hint += QStringLiteral("|New ") + RecipientNoun + QStringLiteral(" (Ins)");
  MainToolbar().SetButtonHint(tbNewRecipient, hint);
}

void TTaxChild::UpdateDeleteHint() {
  const QString X = SettingOn(QStringLiteral("ConfirmDeletes"), true)
                        ? QStringLiteral("(with confirmation)")
                        : QStringLiteral("(without confirmation)");
  MainToolbar().SetButtonHint(tbDeleteRecipient, QStringLiteral("[") + FormName +
                                                     QStringLiteral("] Delete ") + RecipientNoun +
                                                     QStringLiteral(" (Ctrl+Del)~") + X +
                                                     QStringLiteral("|Delete ") + X);
}

void TTaxChild::WMRefreshHints() {
  UpdateDeleteHint();
  UpdateNewHint();
  ApplyEditCapitalization();
}

void TTaxChild::WMRefreshData() {
  fvdb::Dataset* ds = MainDataSet();
  // A return being edited or inserted is left alone; only a browsing dataset is refreshed.
  if (ds && ds->state() == fvdb::DatasetState::Browse) ds->refresh();
  // The active window's return may have a new TIN-matching result.
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  // The status pane is shared, so a window in the background must not write its own return's
  // result there.
  if (sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub) ShowTINMatchStatus();
}

void TTaxChild::PostRefreshHints() {
  // The call is queued, so the caller goes on before the refresh runs. If the window is destroyed
  // first, Qt drops the call because the window is its context object.
  QMetaObject::invokeMethod(this, fvui::guarded([this] { WMRefreshHints(); }),
                            Qt::QueuedConnection);
}

void TTaxChild::PostRefreshData() {
  QMetaObject::invokeMethod(this, fvui::guarded([this] { WMRefreshData(); }), Qt::QueuedConnection);
}

void TTaxChild::EditCurrentClient() {
  if (!FVDM) return;
  fvdb::Table& client = FVDM->Client;
  if (!client.active()) client.open();
  const QString saved = client.indexName();
  // The key search needs the index on the client id. The former index is put back before the
  // editor or the list opens, so the shared table keeps its order.
  client.setIndexName(QStringLiteral("CLIENT"));
  const bool found = client.findKey({ActiveClientId});
  client.setIndexName(saved);
  if (found) {
    if (OpenClientEditor) OpenClientEditor();
  } else if (ShowClientList) {
    ShowClientList();
  }
}

// These hooks are shared by all form windows and start empty, so each is tested before it is
// called.
std::function<void()> TTaxChild::OpenClientEditor;
std::function<void()> TTaxChild::ShowClientList;
std::function<void(bool, const QString&, int)> TTaxChild::TinMatchPane;

// --- datasets and small services ---------------------------------------------------------------

fvdb::Dataset* TTaxChild::MainDataSet() const {
  fvui::DataSource* source = Navigator ? Navigator->dataSource() : nullptr;
  return source ? source->dataSet() : nullptr;
}

fvdb::Dataset* TTaxChild::DetailDataSet() const {
  fvui::DataSource* source = DetailNavigator ? DetailNavigator->dataSource() : nullptr;
  return source ? source->dataSet() : nullptr;
}

// Null when there is no dataset, and also when the dataset is not a Table, so the result must be
// tested before use.
fvdb::Table* TTaxChild::MainTable() const { return dynamic_cast<fvdb::Table*>(MainDataSet()); }

int TTaxChild::RecordCount() const {
  fvdb::Dataset* ds = MainDataSet();
  return ds && ds->active() ? ds->recordCount() : 0;
}

bool TTaxChild::CanModifyData() const {
  fvdb::Dataset* ds = MainDataSet();
  return ds && ds->active() && ds->canModify();
}

void TTaxChild::CurrencyFieldSetText(fvdb::Field& Field, const QString& Text) {
  Field.setAsCurrency(Vexmo::ParseAmount(Text, SettingOn(QStringLiteral("ImpliedDecimal"), false)));
}

void TTaxChild::ApplyEditCapitalization() {
  const bool capitalize = SettingOn(QStringLiteral("CapitalizeFirst"), true);
  for (fvui::DbCapEdit* edit : findChildren<fvui::DbCapEdit*>()) {
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, Qt::white);
    edit->setPalette(pal);
    // Only edits with normal case follow the setting. One with a fixed case keeps its own rule.
    if (edit->charCase() == fvui::CharCase::Normal) edit->setCapitalizeFirst(capitalize);
  }
}

void TTaxChild::ShowTINMatchStatus() {
  bool applies = TINMatchingApplies;
  QString result;
  // With no current return, or without the fields, the pane is still called with an empty result
  // and -1, so the status of the return shown before does not remain.
  int id = -1;
  fvdb::Dataset* ds = MainDataSet();
  if (ds && ds->active() && !ds->isEmpty()) {
    if (fvdb::Field* f = ds->findField(QStringLiteral("BulkTinResult"))) result = f->asString();
    if (fvdb::Field* f = ds->findField(QStringLiteral("BulkTinId"))) id = f->asInteger();
  }
  if (TinMatchPane) TinMatchPane(applies, result, id);
}

void TTaxChild::NewCompactGUID(QString& Text) {
  TGUID guid;
  GenerateGuid(guid);
  Text = GuidToHex32(guid);
}

void TTaxChild::ReportProgress(int Step, int Count) {
  // The test for zero must come first, because a remainder by zero is undefined. With Step 100, a
  // count of 200 is shown and 250 is not.
  if (Step != 0 && Count % Step == 0 && fvMain) fvMain->ShowReturnCount(Count);
}

QString TTaxChild::ReturnTableName() const {
  const QString prefix = FormCatalogText(Tag(), fcPrefix);
  // Without a prefix or a client no name can be formed. An empty result means no table and must
  // not be opened as one.
  if (prefix.isEmpty() || ClientId.isEmpty()) return QString();
  return prefix + ClientId;
}
