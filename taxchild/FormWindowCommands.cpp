// The commands of a form window that act on the window as a whole: the enabling of the File,
// Import, Tools, Order By and Security menus when they open (by the table's state, the number
// of returns, the busy flags, the file lock and the client's corrections flag), the customise
// item, the search for the return to be corrected, the filers of a recipient, the file lock,
// the notes of a return, the click on the database status pane and the roll-forward notice;
// and the buttons and menu items these commands, the reports and the tools hang on.
//
// What it must never do: let a menu item act on a locked file or while a long operation runs
// (the enabling rules below are the guard), or put a return in edit without the user's click.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "controls/TaxPanel.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "dialogs/MemoDlg.h"
#include "platform/db/Table.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ScopeCleanup.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "shell/MenuImages.h"
#include "taxchild/FormWindow.h"
#include "taxchild/ReturnImport.h"
#include "taxchild/TaxChildServices.h"

namespace fvform {

namespace {

// Calls a function on the events of one object: a click (mouse release), the mouse entering it,
// or a change of a dynamic property.
class EventHook : public QObject {
 public:
  EventHook(QObject* parent, QEvent::Type type, std::function<void(QEvent*)> run)
      : QObject(parent), type_(type), run_(std::move(run)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == type_) fvui::runGuarded([&] { run_(event); });
    return QObject::eventFilter(watched, event);
  }

 private:
  QEvent::Type type_;
  std::function<void(QEvent*)> run_;
};

void Hook(QObject* target, QEvent::Type type, std::function<void(QEvent*)> run) {
  target->installEventFilter(new EventHook(target, type, std::move(run)));
}

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

}  // namespace

void TFormWindow::BuildCommandItems() {
  // An item of the menu table; none for an item the form does not have.
  auto add = [this](QMenu* menu, QAction* before, const QString& text, const QString& name,
                    const QKeySequence& key, std::function<void()> run) -> QAction* {
    if (desc_.OmittedMenuItems.contains(QString(text).remove(QLatin1Char('&')).trimmed()))
      return nullptr;
    auto* a = new QAction(text, menu);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    menu->insertAction(before, a);
    connect(a, &QAction::triggered, this, fvui::guarded([run] { run(); }));
    return a;
  };
  auto find = [](QMenu* menu, const QString& caption) -> QAction* {
    for (QAction* a : menu->actions())
      if (a->text().remove(QLatin1Char('&')).trimmed() == caption) return a;
    return nullptr;
  };

  // File.
  if (QAction* client = find(muMainFile, QStringLiteral("Client ID + Form"))) {
    client->setObjectName(QStringLiteral("muMainFileClient"));
    const QList<QAction*> items = muMainFile->actions();
    const int at = items.indexOf(client);
    add(muMainFile, items.value(at + 1), QStringLiteral("User Information"),
        QStringLiteral("muMainFileUserInformation"), QKeySequence(Qt::CTRL | Qt::Key_U),
        [this] { muMainFileUserInformationClick(); });
  }
  if (desc_.CustomizeItem)
    add(muMainFile, find(muMainFile, QStringLiteral("Exit this Form")),
        QStringLiteral("Customize..."), QStringLiteral("muMainFileCustomize"), {},
        [this] { muMainFileCustomizeClick(); });

  // File: the e-file instructions after Electronic Reporting, the three registers after the
  // register listing.
  if (QAction* efile = find(muMainFile, QStringLiteral("Electronic Reporting..."))) {
    const QList<QAction*> items = muMainFile->actions();
    add(muMainFile, items.value(items.indexOf(efile) + 1),
        QStringLiteral("Simple EFile Instructions"),
        QStringLiteral("muMainFileSimpleEFileInstructions"), {},
        [this] { muMainFileSimpleEFileInstructionsClick(); });
  }
  if (QAction* listing = find(muMainFile, QStringLiteral("Register Listing"))) {
    const QList<QAction*> items = muMainFile->actions();
    QAction* next = items.value(items.indexOf(listing) + 1);
    add(muMainFile, next, QStringLiteral("CFSP Exception Report"),
        QStringLiteral("muMainFileCFSPExceptionReport"), {},
        [this] { muMainFileCFSPExceptionReportClick(); });
    add(muMainFile, next, QStringLiteral("Missing TIN Register"),
        QStringLiteral("muMainFileMissingTINReport"), QKeySequence(Qt::CTRL | Qt::Key_T),
        [this] { muMainFileMissingTINReportClick(); });
    add(muMainFile, next, QStringLiteral("TIN Matching Error Register"),
        QStringLiteral("muMainFileTINErrorReport"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T),
        [this] { muMainFileTINErrorReportClick(); });
  }

  // Tools: the indicators over a range first, a group of each kind, then the tools around
  // Verify; a separator closes each group (Qt shows two together as one).
  QAction* first = muMainTools->actions().value(0);
  QList<QAction*> groupStarts;  // the first item of each group after the first
  auto indicator = [&](const char* text, const char* name, std::function<void()> run,
                       bool opensGroup = false) {
    QAction* a = add(muMainTools, first, QString::fromLatin1(text), QString::fromLatin1(name), {},
                     std::move(run));
    if (opensGroup && a) groupStarts << a;
  };
  indicator("Clear Print Indicators...", "muMainToolsReprintAll",
            [this] { muMainToolsReprintAllClick(false); });
  indicator("Set Print Indicators...", "muMainToolsReprintNone",
            [this] { muMainToolsReprintNoneClick(false); });
  indicator(
      "Clear 1096 Indicators...", "muMainToolsClear1096Indicators",
      [this] { muMainToolsClear1096IndicatorsClick(); }, true);
  indicator("Set 1096 Indicators...", "muMainToolsSet1096Indicators",
            [this] { muMainToolsSet1096IndicatorsClick(); });
  indicator(
      "Clear Efile Indicators...", "muMainToolsClearMagIndicators",
      [this] { muMainToolsClearMagIndicatorsClick(); }, true);
  indicator("Set Efile Indicators...", "muMainToolsSetMagIndicators",
            [this] { muMainToolsSetMagIndicatorsClick(); });
  indicator(
      "Clear Corrected Indicators...", "muMainToolsClearCorrectedIndicators",
      [this] { muMainToolsClearCorrectedIndicatorsClick(); }, true);
  indicator("Set Corrected (G) Indicators...", "muMainToolsSetCorrectedGIndicator",
            [this] { muMainToolsSetCorrectedGIndicatorClick(); });
  indicator("Set Corrected (C) Indicators...", "muMainToolsSetCorrectedCIndicator",
            [this] { muMainToolsSetCorrectedCIndicatorClick(); });
  indicator(
      "Clear VOID Indicators...", "muMainToolsClearVOIDIndicators",
      [this] { muMainToolsReprintAllClick(true); }, true);
  indicator("Set VOID Indicators...", "muMainToolsSetVOIDIndicators",
            [this] { muMainToolsReprintNoneClick(true); });
  for (QAction* a : groupStarts) muMainTools->insertSeparator(a);
  if (first) muMainTools->insertSeparator(first);
  QAction* verify = find(muMainTools, QStringLiteral("Verify..."));
  add(muMainTools, verify, QStringLiteral("Kill This File..."),
      QStringLiteral("muMainToolsKillThisFile"), {}, [this] { muMainToolsKillThisFileClick(); });
  add(muMainTools, verify, QStringLiteral("&Filtering..."),
      QStringLiteral("muMainToolsFilterRecords"), {}, [this] { muMainToolsFilterRecordsClick(); });
  add(muMainTools, nullptr, QStringLiteral("Address Verification"),
      QStringLiteral("muMainToolsAddressVerification"),
      QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V),
      [this] { muMainToolsAddressVerificationClick(); });
  if (verify) muMainTools->insertSeparator(verify);
  muMainTools->addSeparator();
  add(muMainTools, nullptr, QStringLiteral("Assign Account Numbers..."),
      QStringLiteral("muMainToolsAssign"), {}, [this] { muMainToolsAssignClick(); });
  add(muMainTools, nullptr, QStringLiteral("Update Taxpayer Database..."),
      QStringLiteral("muMainToolsUpdateTaxpayerDatabase"), {},
      [this] { muMainToolsUpdateTaxpayerDatabaseClick(); });

  // The enabling when a menu opens.
  connect(muMainFile, &QMenu::aboutToShow, this, fvui::guarded([this] { muMainFileClick(); }));
  connect(muMainTools, &QMenu::aboutToShow, this, fvui::guarded([this] { muMainToolsClick(); }));
  connect(muMainOrderBy, &QMenu::aboutToShow, this,
          fvui::guarded([this] { muMainOrderByClick(); }));
  connect(muMainSecurity, &QMenu::aboutToShow, this,
          fvui::guarded([this] { muMainSecurityClick(); }));

  // The buttons above the boxes: filers of the recipient, file lock, notes, correction locate.
  QHBoxLayout* row = nullptr;
  for (QHBoxLayout* l : findChildren<QHBoxLayout*>())
    if (l->indexOf(lbRecNo) >= 0) {
      row = l;
      break;
    }
  auto button = [this, row](const QString& name, const QString& text, const QString& hint,
                            std::function<void()> run) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, fvui::guarded([run] { run(); }));
    if (row) row->insertWidget(row->indexOf(lbRecNo) + 1, b);
    return b;
  };
  Locator =
      button(QStringLiteral("Locator"), QStringLiteral("\u261B"),
             QStringLiteral("Locate the return to be corrected..."), [this] { LocatorClick(); });
  Locator->setCursor(Qt::PointingHandCursor);
  Locator->hide();
  sbNotes = button(QStringLiteral("sbNotes"), QStringLiteral("Notes"), QStringLiteral("Notes"),
                   [this] { sbNotesClick(); });
  sbNotes->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  UpdateNotesGlyph();
  sbLock = button(QStringLiteral("sbLock"), QStringLiteral("Lock"),
                  QStringLiteral("File is unlocked~(click to lock)"), [this] { sbLockClick(); });
  bLocateFilers = button(QStringLiteral("bLocateFilers"), QStringLiteral("Filers"),
                         desc_.FilersHint, [this] { bLocateFilersClick(); });
  fvshell::SetMenuImage(bLocateFilers, fvshell::miFilers);
  fvshell::SetMenuImage(sbLock, fvshell::miUnlocked);
  for (QToolButton* b : {bLocateFilers, sbLock})
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  if (desc_.NotesHintFollowsNotes)
    Hook(sbNotes, QEvent::Enter,
         [this](QEvent*) { sbNotes->setToolTip(sbNotesHint().section(QLatin1Char('|'), 0, 0)); });
  Hook(RzDBStateStatus1, QEvent::MouseButtonRelease, [this](QEvent*) { RzDBStateStatus1Click(); });
  // A double-click on the ZIP box or its edit looks the address up.
  for (QWidget* zip :
       {static_cast<QWidget*>(Box(QStringLiteral("pnZip"))), Control(QStringLiteral("edZip"))})
    if (zip) {
      zip->setToolTip(QStringLiteral("Double-click for Zip Code lookup"));
      Hook(zip, QEvent::MouseButtonDblClick,
           [this](QEvent*) { muMainToolsAddressVerificationClick(); });
    }
  // The window's own properties: the correction locator and the lock button follow them.
  Hook(this, QEvent::DynamicPropertyChange, [this](QEvent* e) {
    const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName();
    if (name == "LocatorVisible" && Locator)
      Locator->setVisible(property("LocatorVisible").toBool());
    if (name == "LockHint" && sbLock) {
      const QString hint = property("LockHint").toString();
      const bool locked = hint.startsWith(QLatin1String("File is locked"));
      fvui::setHint(sbLock, hint);
      sbLock->setText(locked ? QStringLiteral("Locked") : QStringLiteral("Lock"));
      fvshell::SetMenuImage(sbLock, locked ? fvshell::miLocked : fvshell::miUnlocked);
    }
  });
}

// --- menu enabling -----------------------------------------------------------------------------

void TFormWindow::muMainFileClick() {
  // The client item is captioned when the menu opens (its caption names the client).
  if (QAction* a = findChild<QAction*>(QStringLiteral("muMainFileClient"))) {
    a->setText(QStringLiteral("Edit Filer \"") + ActiveClientId + QLatin1Char('"'));
    a->setToolTip(QStringLiteral("Edit client information..."));
    a->setStatusTip(a->toolTip());
  }
  EnableFileMenuItems();
  // Last year's table has returns and this one is empty: the roll forward starts at once.
  if (txForm->active() && txForm->state() == fvdb::DatasetState::Browse && RollForwardNotice)
    if (QAction* a = MenuItem(QStringLiteral("Roll Forward Prior Year...")))
      QTimer::singleShot(0, a, &QAction::trigger);
}

void TFormWindow::EnableFileMenuItems() {
  const bool open = txForm->active();
  const fvdb::DatasetState s = txForm->state();
  const bool browse = open && s == fvdb::DatasetState::Browse;
  const bool editing = s == fvdb::DatasetState::Edit || s == fvdb::DatasetState::Insert;
  const bool busy = Busy();
  const bool modifiable = open && txForm->canModify();
  const bool any = open && EnablingHasRecords();
  auto enable = [this](const char* caption, bool on) {
    if (QAction* a = MenuItem(QString::fromLatin1(caption))) a->setEnabled(on);
  };
  const QString printerKind = fvMain ? fvMain->Settings().ConfigLGD : QStringLiteral("G");
  if (QAction* a = findChild<QAction*>(QStringLiteral("muMainFileCustomize")))
    a->setVisible(printerKind == QLatin1String("G"));
  if (QAction* a = findChild<QAction*>(QStringLiteral("muMainFileUserInformation")))
    a->setVisible(any);
  const bool canNew = browse && !busy && modifiable;
  enable("New", canNew);
  enable("Delete...", canNew && any && modifiable);
  enable("Save", editing && !busy);
  enable("Cancel", editing && !busy);
  for (const char* c :
       {"Locate...", "Export...", "Print Forms...", "Print Forms for Selected Record...", "Totals",
        "Electronic Reporting...", "Print and Mail...", "Backup..."})
    enable(c, browse && any);
  enable("Import", browse && modifiable);
  enable("Restore...", browse && modifiable);
  enable("Control Report", open);
  enable("Register Listing", open);
  UpdateNewDeleteImages();
  const bool autoInsert = fvMain && fvMain->Settings().AutoInsert;
  if (QAction* a = MenuItem(QStringLiteral("New")))
    a->setToolTip(autoInsert ? QStringLiteral("(automatic insert)") : QString());
  const bool confirmDeletes = !fvMain || fvMain->Settings().ConfirmDeletes;
  if (QAction* a = MenuItem(QStringLiteral("Delete..."))) {
    a->setToolTip(confirmDeletes ? QStringLiteral("(with confirmation)")
                                 : QStringLiteral("(without confirmation)"));
    a->setStatusTip(a->toolTip());
  }
  enable("CFSP Exception Report",
         !desc_.CFSPReportNeedsCFSPClient || (browse && ClientFlag(QStringLiteral("CFSP")) && any));
  // The items this form does not have.
  for (const QString& caption : desc_.OmittedMenuItems)
    if (QAction* a = MenuItem(caption)) a->setVisible(false);
  EnableFileCommands();
  muMainFileImportClick();
}

void TFormWindow::muMainFileImportClick() {
  const bool browse = txForm->active() && txForm->state() == fvdb::DatasetState::Browse;
  const bool on = browse && !CorrectionsClient();
  for (const QString& c : {QStringLiteral("ASCII Text File..."),
                           QStringLiteral("Another Client's Returns..."), desc_.IrstaxMenuCaption})
    if (QAction* a = MenuItem(c)) a->setEnabled(on);
  if (QAction* a = MenuItem(QStringLiteral("Roll Forward Prior Year..."))) a->setEnabled(true);
}

void TFormWindow::muMainToolsClick() {
  const bool open = txForm->active();
  const bool ok = open && txForm->state() == fvdb::DatasetState::Browse && !Busy() &&
                  txForm->canModify() && EnablingHasRecords();
  const bool corrections = CorrectionsClient();
  auto enable = [this](const char* caption, bool on) {
    if (QAction* a = MenuItem(QString::fromLatin1(caption))) a->setEnabled(on);
  };
  for (const char* c :
       {"Clear Print Indicators...", "Set Print Indicators...", "Clear VOID Indicators...",
        "Set VOID Indicators...", "Kill This File...", "Verify...", "Update Taxpayer Database...",
        "Clear Efile Indicators...", "Set Efile Indicators...", "Clear 1096 Indicators...",
        "Set 1096 Indicators..."})
    enable(c, ok);
  for (const char* c :
       {"Filtering...", "Clear Corrected Indicators...", "Assign Account Numbers..."})
    enable(c, ok && (!corrections || !desc_.CorrectionsLimitTools));
  for (const char* c : {"Set Corrected (G) Indicators...", "Set Corrected (C) Indicators..."})
    enable(c, ok && corrections);
  const bool lookups = desc_.ToolsLookupsAlwaysEnabled || ok;
  enable("Print Window...", lookups);
  enable("Address Verification", lookups);
  EnableToolsCommands();
}

void TFormWindow::muMainOrderByClick() {
  const bool on = txForm->active() && txForm->state() == fvdb::DatasetState::Browse && !Busy();
  for (QAction* a : muMainOrderBy->actions()) {
    if (a->isSeparator()) continue;
    a->setEnabled(on);
    a->setChecked(txForm->active() &&
                  a->data().toString().compare(txForm->indexName(), Qt::CaseInsensitive) == 0);
  }
}

void TFormWindow::muMainSecurityClick() {
  QAction* set = MenuItem(QStringLiteral("Set Password..."));
  QAction* clear = MenuItem(QStringLiteral("Clear Password..."));
  if (set) set->setEnabled(false);
  if (clear) clear->setEnabled(false);
  if (txForm->active() && txForm->canModify() && txForm->state() == fvdb::DatasetState::Browse) {
    const bool blank = IsBlank(ClientText(FormPasswordColumn()));
    if (set) set->setEnabled(blank);
    if (clear) clear->setEnabled(!blank);
  }
}

// --- commands ------------------------------------------------------------------------------------

void TFormWindow::muMainFileCustomizeClick() {
  if (fvMain) fvMain->SetClientPageCustomize(true);
  EditCurrentClient();
  RefreshPayerHeader();
}

void TFormWindow::LocatorClick() {
  auto focusTin = [this] {
    if (TINEdit && TINEdit->isEnabled()) TINEdit->setFocus();
  };
  const fvdb::Field* g = txForm->findField(QStringLiteral("CorrectedG"));
  const fvdb::Field* c = txForm->findField(QStringLiteral("CorrectedC"));
  if (g && g->asBoolean()) {
    PrepareCorrectionLocate(0);
    dlgFetch->execute();  // "Type 1" / "Type 2" make the correction
    focusTin();
  } else if (c && c->asBoolean()) {
    PrepareCorrectionLocate(1);
    if (dlgFetch->execute()) CopySourceReturn(1);
    focusTin();
  } else {
    Vexmo::ErrorAbortRes(557);
  }
}

void TFormWindow::bLocateFilersClick() {
  const QString column = TinColumnOf(desc_);
  const fvdb::Field* tin =
      txForm->active() && !column.isEmpty() ? txForm->findField(column) : nullptr;
  ::LocateFilersByTIN(*this, tin ? tin->asString() : QString());
}

QString TFormWindow::RecipientName() const {
  QStringList parts;
  if (txForm->active())
    for (const QString& column : NameColumnsOf(desc_))
      if (const fvdb::Field* f = txForm->findField(column)) {
        const QString part = f->asString().trimmed();
        if (!part.isEmpty()) parts << part;
      }
  return parts.join(QLatin1Char(' '));
}

void TFormWindow::sbLockClick() {
  RefreshPayerHeader();
  if (!txForm->active() || txForm->state() != fvdb::DatasetState::Browse)
    Vexmo::ErrorAbort(QStringLiteral("You must be in \"Browse\" mode to set/reset lock status"));
  ChangeFormLock(txForm->readOnly());
  const fvdb::Bookmark mark = txForm->bookmark();
  CloseDetail();
  txForm->close();
  txForm->open();  // read-only exactly when the form is now locked
  if (mark.isEmpty() || !txForm->returnTo(mark)) txForm->refresh();
  OpenDetail();
  UpdateRecordLabel();
  DataSourceStateChange();
}

void TFormWindow::sbNotesClick() {
  if (!txForm->active()) return;
  const bool wasBrowsing = txForm->state() == fvdb::DatasetState::Browse;
  SetQuietEdit(true);
  TMemoDialog dialog;
  dialog.DataSet = txForm.get();
  dialog.NoteField = QStringLiteral("Notes");
  const QString name = RecipientName();
  dialog.Caption = name.isEmpty() ? QString() : QStringLiteral("Notes for ") + name;
  dialog.HelpContext = 137;
  dialog.ReadOnly = txForm->readOnly();
  if (fvMain) dialog.Settings = &fvMain->SettingsKey();
  try {
    dialog.Execute(this);
  } catch (...) {
    SetQuietEdit(false);
    throw;
  }
  SetQuietEdit(false);
  // The glyph follows the note even when a check of the return refuses the save.
  struct Glyph {
    TFormWindow* w;
    ~Glyph() {
      fvui::cleanUp([this] { w->UpdateNotesGlyph(); });
    }
  } glyph{this};
  if (wasBrowsing && txForm->state() == fvdb::DatasetState::Edit) txForm->post();
}

bool TFormWindow::HasNotes() const {
  const fvdb::Field* notes =
      txForm->active() ? txForm->findField(QStringLiteral("Notes")) : nullptr;
  return notes && !IsBlank(notes->asString());
}

void TFormWindow::UpdateNotesGlyph() {
  if (!sbNotes) return;
  const bool has = txForm->active() && !txForm->isEmpty() && HasNotes();
  sbNotes->setProperty("HasNotes", has);
  const QVariant shown = sbNotes->property("NotesGlyph");
  if (shown.isValid() && shown.toBool() == has) return;
  sbNotes->setProperty("NotesGlyph", has);
  // The glyph of a return with notes (image 86) and the plain one (14).
  fvshell::SetMenuImage(sbNotes, has ? fvshell::miNotesWritten : fvshell::miNotes);
}

QString TFormWindow::sbNotesHint() const {
  return HasNotes() ? QStringLiteral("See Notes...|") : QStringLiteral("Notes...|");
}

void TFormWindow::RzDBStateStatus1Click() {
  if (!txForm->active() || txForm->state() != fvdb::DatasetState::Browse) return;
  SetQuietEdit(true);
  try {
    if (txForm->isEmpty())
      txForm->append();
    else
      txForm->edit();
  } catch (...) {
    SetQuietEdit(false);
    fvui::prompter().beep();
  }
}

}  // namespace fvform

namespace fvform {

// --- e-file instructions -------------------------------------------------------------------------

void TFormWindow::muMainFileSimpleEFileInstructionsClick() {
  if (FVDM) FVDM->Main().ShowHelpTopic(desc_.SimpleEFileHelp);
}

// --- the roll-forward notice ---------------------------------------------------------------------

namespace form_window_commands_detail {

const QColor kNoticeRed(Qt::red);
const QColor kNoticeCream(255, 251, 240);

// The Messages pane in the notice's look: a red (or, every other tick, cream) background and a
// bold yellow font.
void PaintNotice(QLabel* pane, const QColor& background) {
  QPalette p = pane->palette();
  p.setColor(QPalette::Window, background);
  p.setColor(QPalette::WindowText, Qt::yellow);
  pane->setPalette(p);
  pane->setAutoFillBackground(true);
  QFont font = pane->font();
  font.setBold(true);
  pane->setFont(font);
}

}  // namespace form_window_commands_detail

void TFormWindow::CheckRollForwardNotice() {
  if (RollForwardChecked || !FVDM || !txForm) return;
  // Last year's database as the settings name it, connected for the look only (never made).
  fvdb::Database& prior = FVDM->ABSPYearDataBase;
  const fvdm::TFVDMSettings& settings = FVDM->Settings();
  try {
    if (prior.isConnected()) {
      fvdb::closeDatasets(prior);
      prior.disconnect();
    }
    prior.setFileName(settings.PriorYearDatabasePath);
    prior.setPassword(FVDM->PriorYearKey());
    prior.onPasswordRequest = [](QString&) { return false; };  // a look: nobody is asked
  } catch (const std::exception&) {
    // the look below finds nothing then
  }
  const bool due =
      !settings.PriorYearDatabasePath.trimmed().isEmpty() &&
      ::CheckRollForwardNotice(RollForwardChecked, prior, txForm->tableName(), *txForm);
  RollForwardChecked = true;
  SetRollForwardNotice(due);
  if (due && fvMain && fvMain->PlaySoundFile) {
    const QString ding = ResourcesFolder + QStringLiteral("/ding.wav");
    if (QFileInfo::exists(ding)) fvMain->PlaySoundFile(ding);
  }
}

void TFormWindow::SetRollForwardNotice(bool show) {
  namespace detail = form_window_commands_detail;
  const bool wasShown = RollForwardNotice;
  RollForwardNotice = show;
  if (!show) {
    if (fvMain && wasShown) fvMain->ClearStatusText();
    return;
  }
  if (!fvMain || !fvMain->pnMessages) return;
  // The notice blinks in the Messages pane until the pane is cleared (by the next status text or
  // hint, or when the roll forward is done); a cleared pane does not get it back.
  fvMain->ShowStatusText(::RollForwardNoticeText(FormName, QStringLiteral("VO2014")));
  detail::PaintNotice(fvMain->pnMessages, detail::kNoticeRed);
  fvMain->StartStatusBlink(detail::kNoticeCream);
}

}  // namespace fvform
