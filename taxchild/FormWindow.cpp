// The one window implementation of the information-return forms (see FormWindow.h): its
// construction, the menus it merges into the main window, and its lifecycle (the return table
// opened and bound, the index and locate settings kept, the toolbar bound).
//
// What it must never do: open the return table of another client than the active one, or
// leave controls bound to a closed table when the window goes.
#include "taxchild/FormWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "platform/db/Table.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/FontFaces.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ProgressThrottle.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "shell/MenuImages.h"
#include "taxchild/FormWindowDetail.h"
#include "dialogs/ErrorLog.h"

namespace fvform {

using form_window_detail::kDefaultIndex;
using form_window_detail::kSettingsSection;

// --- helpers of every form -----------------------------------------------------------------

QRandomGenerator& BulkTinRandom() {
  static QRandomGenerator generator(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
  return generator;
}

int NewBulkTinId(fvdb::Table& table) {
  fvdb::Table cursor(table.database());
  cursor.setTableName(table.tableName());
  cursor.setIndexName(QStringLiteral("IX_BULKTINID"));
  cursor.open();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const int id = static_cast<int>(BulkTinRandom().bounded(9999999)) + 1;
    if (!cursor.findKey({id})) return id;
  }
  // Practically unreachable: a table with millions of returns. Take the first free number.
  for (int id = 1; id <= 9999999; ++id)
    if (!cursor.findKey({id})) return id;
  return 0;
}

QString StripTinSpaces(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text)
    if (!c.isSpace()) out += c;
  return out;
}

// --- construction ----------------------------------------------------------------------------

TFormWindow::TFormWindow(const TFormDescription& description, QWidget* parent)
    : TTaxChild(parent), desc_(description) {
  setObjectName(desc_.ClassName.mid(1));
  SetTag(desc_.CatalogRow);
  // F1 on the window, and in a box without a topic of its own: the form's topic, else the one
  // every form window shares.
  constexpr int kFormWindowsHelp = 2010;
  setProperty("HelpContext",
              desc_.WindowHelpContext > 0 ? desc_.WindowHelpContext : kFormWindowsHelp);
  txForm = std::make_unique<fvdb::Table>(FVDM->ZADOVeroDoreBase);
  DataSource = new fvui::DataSource(this);
  // The boxes' own font, small as on the paper form (the base's is the larger fixed-pitch one),
  // of the face the set-up installs for it.
  QFont boxes(fvui::FontFace(QStringLiteral("MS Sans Serif")));
  boxes.setStyleHint(QFont::SansSerif);
  boxes.setPixelSize(11);
  setFont(boxes);
  BuildLayout();
  BuildMenus();
  FormCreate();
}

QSize TFormWindow::sizeHint() const {
  // Without a known client area the window is as low as its boxes allow, as compact as the
  // paper form: every box at the least height that shows its caption over its entries.
  if (desc_.ClientSize.isEmpty())
    return QSize(TTaxChild::sizeHint().width(), minimumSizeHint().height());
  return desc_.ClientSize.expandedTo(minimumSizeHint());
}

void TFormWindow::showEvent(QShowEvent* event) {
  TTaxChild::showEvent(event);
  if (clientSized_ || desc_.ClientSize.isEmpty()) return;
  clientSized_ = true;
  // The frame was sized before the window was polished and its first state shown; the client
  // area is set once that is done.
  QMetaObject::invokeMethod(
      this,
      [this] {
        const QSize want = sizeHint();
        if (size() == want) return;
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
          if (frame->isMaximized() || frame->isMinimized()) return;
          frame->resize(frame->size() + (want - size()));
        } else if (!isWindow() || !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
          resize(want);
      },
      Qt::QueuedConnection);
}

TFormWindow::~TFormWindow() {
  FormDestroy();
  // The B-Notices pane's and TIN edit's event filter reaches this window's members; child
  // widgets still send it events while they are torn down after this body.
  delete findChild<QObject*>(kRecipientIdEventsName, Qt::FindDirectChildrenOnly);
}

QAction* TFormWindow::MenuItem(const QString& caption) const {
  for (QMenu* m : menus_)
    for (QAction* a : m->findChildren<QAction*>())
      if (a->text().remove(QLatin1Char('&')).trimmed() == caption ||
          a->property("CommonCaption").toString() == caption)
        return a;
  return nullptr;
}

void TFormWindow::BuildMenus() {
  auto item = [this](QMenu* menu, const QString& text, const QKeySequence& key,
                     std::function<void()> run) {
    QAction* a = menu->addAction(text);
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, [this, run] {
      try {
        run();
      } catch (const fvui::SilentAbort&) {
      }
      (void)this;
    });
    return a;
  };
  muMainFile = new QMenu(QStringLiteral("&File"), this);
  item(muMainFile, QStringLiteral("Client ID + Form"), {}, [this] { muMainFileClientClick(); });
  muMainFile->addSeparator();
  item(muMainFile, QStringLiteral("&New"), QKeySequence(Qt::Key_Insert),
       [this] { muMainFileNewClick(); });
  item(muMainFile, QStringLiteral("&Locate..."), QKeySequence(Qt::Key_F5),
       [this] { muMainFileLocateClick(); });
  item(muMainFile, QStringLiteral("&Delete... "), QKeySequence(Qt::CTRL | Qt::Key_Delete),
       [this] { muMainFileDeleteClick(); });
  item(muMainFile, QStringLiteral("&Totals"), QKeySequence(Qt::Key_F9),
       [this] { muMainFileTotalsClick(); });
  item(muMainFile, QStringLiteral("&Save"), QKeySequence(Qt::Key_F8),
       [this] { muMainFileSaveChangesClick(); });
  item(muMainFile, QStringLiteral("&Cancel "), QKeySequence(Qt::CTRL | Qt::Key_F8),
       [this] { CancelIfEmpty(); });
  muMainFile->addSeparator();
  item(muMainFile, QStringLiteral("Electronic &Reporting..."), QKeySequence(Qt::CTRL | Qt::Key_E),
       [this] { muMainFileMagMediaClick(); });
  item(muMainFile, QStringLiteral("Print &Forms..."), QKeySequence(Qt::CTRL | Qt::Key_F),
       [this] { muMainFilePrintFormsClick(); });
  item(muMainFile, QStringLiteral("Print Forms for Selected Record..."),
       QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F),
       [this] { muMainFilePrintSelectedRecordClick(); });
  item(muMainFile, QStringLiteral("Control Report"), QKeySequence(Qt::CTRL | Qt::Key_P),
       [this] { muMainFilePrintControlClick(); });
  item(muMainFile, QStringLiteral("Register Listing"), QKeySequence(Qt::CTRL | Qt::Key_R),
       [this] { muMainFileRegisterListingClick(0); });
  muMainFile->addSeparator();
  item(muMainFile, QStringLiteral("E&xit this Form"), QKeySequence(Qt::Key_F10),
       [this] { muMainFileExitClick(); });

  muMainOrderBy = new QMenu(QStringLiteral("&Order By"), this);
  for (const TOrderByItem& o : desc_.OrderBy) {
    QAction* a = item(muMainOrderBy, o.Caption, {}, [this, o] { SetOrderBy(o.IndexName); });
    a->setCheckable(true);
    a->setData(o.IndexName);
  }
  muMainSecurity = new QMenu(QStringLiteral("&Security"), this);
  item(muMainSecurity, QStringLiteral("Set Password..."), {},
       [this] { muMainSecuritySetPasswordClick(); });
  item(muMainSecurity, QStringLiteral("Clear Password..."), {},
       [this] { muMainSecurityClearPasswordClick(); });
  muMainTools = new QMenu(QStringLiteral("&Tools"), this);
  item(muMainTools, QStringLiteral("Print Window..."), {},
       [this] { muMainToolsPrintWindowClick(); });
  item(muMainTools, QStringLiteral("&Verify..."), QKeySequence(Qt::CTRL | Qt::Key_V),
       [this] { muMainToolsVerifyClick(); });
  BuildFileTransferItems();  // FormWindowFiles.cpp
  menus_ = {muMainFile, muMainOrderBy, muMainSecurity, muMainTools};
  BuildCommandItems();  // their enabling when they open: FormWindowCommands.cpp
  BuildFileCommands();
  // The items the form captions its own way keep their common caption for MenuItem.
  for (auto it = desc_.MenuCaptions.cbegin(); it != desc_.MenuCaptions.cend(); ++it)
    if (QAction* a = MenuItem(it.key())) {
      a->setProperty("CommonCaption", it.key());
      a->setText(it.value());
    }
  ArrangeFileMenu();
}

void TFormWindow::BuildFileCommands() {
  // The File commands go before "Exit this Form" unless they name the item they follow; the
  // Tools commands go to the end of the Tools menu unless they name one.
  struct Place {
    QMenu* menu;
    const QVector<TFileCommand>* commands;
    const char* prefix;
  };
  for (const Place& p : {Place{muMainFile, &desc_.FileCommands, "muMainFileCommand"},
                         Place{muMainTools, &desc_.ToolsCommands, "muMainToolsCommand"}}) {
    const bool file = p.menu == muMainFile;
    for (int i = 0; i < p.commands->size(); ++i) {
      const TFileCommand& command = p.commands->at(i);
      QAction* before = nullptr;
      const QList<QAction*> items = p.menu->actions();
      const QString& after = command.After;
      for (int at = 0; at < items.size(); ++at) {
        const QString caption = QString(items.at(at)->text()).remove(QLatin1Char('&')).trimmed();
        if (after.isEmpty() ? file && caption == QLatin1String("Exit this Form")
                            : caption == after) {
          before = after.isEmpty() ? items.at(at) : items.value(at + 1);
          break;
        }
      }
      auto* a = new QAction(command.Caption, p.menu);
      a->setObjectName(QString::fromLatin1(p.prefix) + QString::number(i));
      if (!command.Shortcut.isEmpty()) a->setShortcut(command.Shortcut);
      if (!command.Hint.isEmpty()) {
        a->setToolTip(command.Hint);
        a->setStatusTip(command.Hint);
      }
      p.menu->insertAction(before, a);
      if (command.Image >= 0) fvshell::SetMenuImage(a, command.Image);
      // A shortcut is held to the same rule as the menu item.
      connect(a, &QAction::triggered, this, fvui::guarded([this, commands = p.commands, i] {
                const TFileCommand& c = commands->at(i);
                if (c.Enabled && !c.Enabled(*this)) return;
                if (c.Run) c.Run(*this);
              }));
    }
  }
}

void TFormWindow::EnableFileCommands() {
  for (int i = 0; i < desc_.FileCommands.size(); ++i)
    if (auto* a = findChild<QAction*>(QStringLiteral("muMainFileCommand%1").arg(i)))
      a->setEnabled(!desc_.FileCommands.at(i).Enabled || desc_.FileCommands.at(i).Enabled(*this));
}

void TFormWindow::EnableToolsCommands() {
  for (int i = 0; i < desc_.ToolsCommands.size(); ++i)
    if (auto* a = findChild<QAction*>(QStringLiteral("muMainToolsCommand%1").arg(i)))
      a->setEnabled(!desc_.ToolsCommands.at(i).Enabled ||
                    desc_.ToolsCommands.at(i).Enabled(*this));
}

// --- lifecycle -------------------------------------------------------------------------------

void TFormWindow::FormCreate() {
  TTaxChild::FormCreate();
  FormName = desc_.FormName;
  SetTypeOfReturn(desc_.TypeOfReturn);
  fvdb::Table& t = *txForm;
  t.setTableName(desc_.TablePrefix + FVDM->Client.fieldByName(QStringLiteral("Id")).asString());
  SetTINMatchingApplies(FormCatalogText(Tag(), fcTinMatching) == QLatin1String("1"));
  RecipientNoun = desc_.RecipientNoun;
  if (TTaxPanel* p = Box(QStringLiteral("pnAccount")))
    p->setToolTip(
        QStringLiteral("Account numbers can be automatically assigned using the "
                       "selection~\"Assign Account Numbers\" on the Tools menu"));
  if (TTaxPanel* p = Box(ControlOfColumn(desc_, desc_.DeliveryPointColumn).Box))
    p->setToolTip(
        QStringLiteral("US Postal Service Delivery Point~(see \"Address "
                       "Verification\" on the Tools menu)"));
  if (TINEdit) TINEdit->setToolTip(QStringLiteral("Double-click for \"Taxpayer Lookup\" dialog"));
  if (WarningLog)
    WarningLog->setWindowTitle(desc_.FormName + QStringLiteral(" - ") + ActiveClientId +
                               QStringLiteral(" Warning Log"));
  move(0, 0);
  Navigator->setDataSource(DataSource);
  // The city box's designed place is its description's; the Foreign switch widens it
  // (FollowForeignWidths).
  lbRecNo->setText(QStringLiteral("(FILE IS CLOSED)"));

  // Dataset events.
  auto onError = [this](fvdb::Dataset& ds, fvdb::DbError& e, fvdb::ErrorAction& a) {
    DataSetEditError(ds, e, a);
  };
  t.onEditError = onError;
  t.onPostError = onError;
  t.onDeleteError = onError;
  t.beforeOpen = [this](fvdb::Dataset&) { txFormBeforeOpen(); };
  t.afterOpen = [this](fvdb::Dataset&) { txFormAfterOpen(); };
  t.beforeInsert = [this](fvdb::Dataset&) { txFormBeforeInsert(); };
  t.afterInsert = [this](fvdb::Dataset&) { txFormAfterInsert(); };
  t.beforePost = [this](fvdb::Dataset&) { txFormBeforePost(); };
  t.afterPost = [this](fvdb::Dataset&) { txFormAfterPost(); };
  t.onCalcFields = [this](fvdb::Dataset&) { txFormCalcFields(); };
  for (const TCalcField& c : desc_.CalcFields)
    if (!t.findField(c.Name)) t.addCalculatedField(c.Name, c.Type, c.Size);
  DataSource->setDataSet(&t);
  DataSource->onStateChange = [this](fvui::DataSource&) { DataSourceStateChange(); };
  DataSource->onDataChange = [this](fvui::DataSource&, fvdb::Field* f) {
    if (f)
      DataSourceFieldChange(*f);
    else
      DataSourceDataChange();
  };

  t.open();
  OpenDetail();  // the detail rows of the returns, when the form has them
  BindControls(true);
  ConnectControls();
  const QString column = FormPasswordColumn();
  SetPasswordProtected(!column.isEmpty() &&
                       !FVDM->Client.fieldByName(column).asString().trimmed().isEmpty());
  if (t.recordCount() > 0) {
    t.setIndexName(kDefaultIndex);
    t.last();
    LoadRecipientAddress();
  }
  QString index = kDefaultIndex;
  if (fvMain) {
    index = fvMain->SettingsKey()
                .readString(kSettingsSection, desc_.ClassName, kDefaultIndex)
                .toUpper();
    SetLocateIndexName(fvMain->SettingsKey().readString(
        kSettingsSection, desc_.ClassName + QStringLiteral("Locate"), QString()));
  }
  try {
    t.setIndexName(index);
  } catch (const std::exception&) {
    t.setIndexName(kDefaultIndex);  // an index the table does not have
  }
  RefreshPayerHeader();
  t.first();
  UpdateRecordLabel();
  GuardShortcuts();
  ApplyEntrySettings();
  UpdateStatusIcon();
}

void TFormWindow::ConnectControls() {
  auto guarded = [](std::function<void()> fn) {
    return [fn] {
      try {
        fn();
      } catch (const fvui::SilentAbort&) {
      }
    };
  };
  if (auto* c = qobject_cast<QAbstractButton*>(Control(QStringLiteral("chForeign"))))
    connect(c, &QAbstractButton::clicked, this, guarded([this] {
              chForeignClick();
              QWidget* box = Control(QStringLiteral("chForeign"));
              const auto s = txForm->state();
              // The cursor follows to the first box of the address now shown: the foreign
              // city where the window keeps one of its own, else the city line.
              const bool foreign = Control(QStringLiteral("edForeignCity")) &&
                                   txForm->active() &&
                                   form_window_detail::WindowFlag(*txForm, "Foreign");
              if (box && box->hasFocus() &&
                  (s == fvdb::DatasetState::Edit || s == fvdb::DatasetState::Insert))
                FocusControl(foreign ? QStringLiteral("edForeignCity") : QStringLiteral("edCity"));
            }));
  for (bool g : {true, false})
    if (auto* c = qobject_cast<QAbstractButton*>(
            Control(g ? QStringLiteral("chCorrectedG") : QStringLiteral("chCorrectedC"))))
      connect(c, &QAbstractButton::clicked, this, guarded([this, g] { chCorrectedClick(g); }));
  for (const TBoxDescription& b : desc_.Boxes)
    for (const TBoxControl& c : b.Controls)
      for (const TExclusiveFlags& x : desc_.ExclusiveFlags)
        if (c.Kind == TControlKind::CheckBox && (c.Field == x.First || c.Field == x.Second))
          if (auto* box = qobject_cast<QAbstractButton*>(Control(c.Name)))
            connect(box, &QAbstractButton::clicked, this, [this, self = c.Field, x] {
              const fvdb::DatasetState s = txForm->state();
              if (s != fvdb::DatasetState::Edit && s != fvdb::DatasetState::Insert) return;
              if (txForm->fieldByName(self).asBoolean())
                txForm->fieldByName(self == x.First ? x.Second : x.First).setAsBoolean(false);
            });
  for (const TBoxDescription& b : desc_.Boxes)
    for (const TBoxControl& c : b.Controls)
      if (c.Kind == TControlKind::StateCombo || c.Kind == TControlKind::CFSPCombo)
        if (auto* combo = qobject_cast<QComboBox*>(Control(c.Name)); combo && combo->lineEdit())
          connect(combo->lineEdit(), &QLineEdit::editingFinished, this,
                  guarded([this, name = c.Name] { StateValueAccepted(name); }));
}

void TFormWindow::BindControls(bool bind) {
  fvui::DataSource* source = bind ? DataSource : nullptr;
  auto bindOne = [source](QWidget* w, const QString& field) {
    if (auto* e = qobject_cast<fvui::DbEdit*>(w)) {
      e->setDataSource(source);
      e->setDataField(field);
    } else if (auto* cb = qobject_cast<fvui::DbCheckBox*>(w)) {
      cb->bind(source, field);
    } else if (auto* co = qobject_cast<fvui::DbComboBox*>(w)) {
      co->bind(source, field);
    }
  };
  for (const TBoxDescription& b : desc_.Boxes)
    for (const TBoxControl& c : b.Controls)
      if (QWidget* w = Control(c.Name); w && !c.Field.isEmpty()) bindOne(w, c.Field);
  for (QWidget* w : controls_)
    if (w->property("BoundField").isValid()) bindOne(w, w->property("BoundField").toString());
  bindOne(Control(QStringLiteral("edEmail")), QStringLiteral("Email"));
}

void TFormWindow::ApplyMenuImages() {
  // The images of the common items, from the main window's image list.
  static const struct {
    const char* Caption;
    int Image;
  } kItemImages[] = {
      {"New", fvshell::miNew},
      {"Locate...", fvshell::miLocate},
      {"Totals", fvshell::miTotals},
      {"Save", fvshell::miSave},
      {"Cancel", fvshell::miCancel},
      {"Exit this Form", fvshell::miExitForm},
      {"Electronic Reporting...", fvshell::miEFile},
      {"Print Forms...", fvshell::miPrintForms},
      {"Print Forms for Selected Record...", fvshell::miPrintForms},
      {"Control Report", fvshell::miControlReport},
      {"Import", fvshell::miImport},
      {"Export...", fvshell::miExport},
      {"Kill This File...", fvshell::miKillFile},
      {"Verify...", fvshell::miVerify},
      {"Filtering...", fvshell::miFilter},
      {"User Information", fvshell::miUserInformation},
      {"Address Verification", fvshell::miAddressLookup},
      {"Print and Mail...", fvshell::miPrintAndMail},
      {"Simple EFile Instructions", fvshell::miHelp},
  };
  for (const auto& i : kItemImages)
    if (QAction* a = MenuItem(QString::fromLatin1(i.Caption))) fvshell::SetMenuImage(a, i.Image);
  fvshell::SetMenuImage(findChild<QAction*>(QStringLiteral("muMainFileClient")), fvshell::miClient);
  UpdateNewDeleteImages();
}

void TFormWindow::UpdateNewDeleteImages() {
  // New and Delete show whether a new return follows the saved one and whether a delete asks.
  const bool autoInsert = fvMain && fvMain->Settings().AutoInsert;
  const bool confirmDeletes = !fvMain || fvMain->Settings().ConfirmDeletes;
  fvshell::SetMenuImage(MenuItem(QStringLiteral("New")),
                        autoInsert ? fvshell::miNewAutoInsert : fvshell::miNew);
  fvshell::SetMenuImage(MenuItem(QStringLiteral("Delete...")),
                        confirmDeletes ? fvshell::miDeleteConfirmed : fvshell::miDeleteUnconfirmed);
}

void TFormWindow::FormShow() {
  TTaxChild::FormShow();
  ApplyMenuImages();
  // The amounts the form takes as typed keep the field's own text conversion.
  for (const QString& column : desc_.AmountsAsTyped)
    if (fvdb::Field* f = txForm->findField(column)) f->onSetText = nullptr;
  form_window_detail::AddWhatsThisMenus(this);
  // The window opens with the cursor in its first box (the recipient's taxpayer id unless the
  // form names another): the frame gives the focus back to it when it is activated.
  if (QWidget* first = focusProxy(); first && first->isVisible() && first->isEnabled())
    first->setFocus(Qt::OtherFocusReason);
}

void TFormWindow::FormActivate() {
  TTaxChild::FormActivate();
  BindToolbarActions();
  if (fvMain) {
    QList<TfvMain::TMergeMenu> merged;
    int group = 1;
    for (QMenu* m : menus_) merged << TfvMain::MergeMenu(group++, m);
    fvMain->SetChildMenus(this, merged);
  }
  DataSourceStateChange();
  RefreshPayerHeader();
  UpdateRecordLabel();
  if (txForm->active() && txForm->state() == fvdb::DatasetState::Browse) txForm->refresh();
  GuardShortcuts();
  ApplyEntrySettings();
  UpdateCommandStates();
}

void TFormWindow::FormDestroy() {
  // No event loop inside the tear-down (the status panes' updates would run one): a click on
  // the main window would meet this window half destroyed.
  const fvui::TNoEventsRun quiet;
  if (destroyed_) return;
  destroyed_ = true;
  try {
    TTaxChild::FormDestroy();
    if (RollForwardNotice) SetRollForwardNotice(false);
    if (fvMain && txForm->active()) {
      fvMain->SettingsKey().writeString(kSettingsSection, desc_.ClassName, txForm->indexName());
      fvMain->SettingsKey().writeString(
          kSettingsSection, desc_.ClassName + QStringLiteral("Locate"), LocateIndexName);
    }
    BindControls(false);
    DataSource->setDataSet(nullptr);
    CloseDetail();
    if (txForm->active()) txForm->close();
    dupCursor_.reset();
  } catch (const std::exception&) {
  }
  UnbindToolbarActions();
  if (fvMain) fvMain->ShowReturnCount(0);
}

bool TFormWindow::FormCloseQuery() {
  if (Busy()) return false;
  if (txForm->active() && (txForm->state() == fvdb::DatasetState::Edit ||
                           txForm->state() == fvdb::DatasetState::Insert)) {
    raise();
    if (!Vexmo::ConfirmCancelChanges()) return false;
    txForm->cancel();
  }
  return true;
}

void TFormWindow::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  event->accept();
}

void TFormWindow::BindToolbarActions() {
  // A button runs its command only when the File menu's item would be enabled now.
  auto guarded = [this](const char* item, void (TFormWindow::*fn)()) {
    return [this, item, fn] {
      try {
        if (!CommandAllowed(MenuItem(QString::fromLatin1(item)))) return;
        (this->*fn)();
      } catch (const fvui::SilentAbort&) {
      }
    };
  };
  SetToolbarAction(taNew, guarded("New", &TFormWindow::muMainFileNewClick));
  SetToolbarAction(taLocate, guarded("Locate...", &TFormWindow::muMainFileLocateClick));
  SetToolbarAction(taDelete, guarded("Delete...", &TFormWindow::muMainFileDeleteClick));
  SetToolbarAction(taTotals, guarded("Totals", &TFormWindow::muMainFileTotalsClick));
  SetToolbarAction(taControlReport,
                   guarded("Control Report", &TFormWindow::muMainFilePrintControlClick));
  SetToolbarAction(taPrintForms, guarded("Print Forms...", &TFormWindow::muMainFilePrintFormsClick));
  SetToolbarAction(taEFile,
                   guarded("Electronic Reporting...", &TFormWindow::muMainFileMagMediaClick));
  SetToolbarAction(taSave, guarded("Save", &TFormWindow::muMainFileSaveChangesClick));
  SetToolbarAction(taCancel, guarded("Cancel", &TFormWindow::CancelIfEmpty));
  TTaxChild::BindToolbarActions();
}

void TFormWindow::FollowForeignWidths(bool foreign) {
  TTaxPanel* city = Box(QStringLiteral("pnCity"));
  auto* grid = findChild<QGridLayout*>(QStringLiteral("BoxGrid"));
  if (!city || !grid || grid->indexOf(city) < 0) return;
  const TBoxDescription* designed = nullptr;
  const TBoxDescription* wide = nullptr;
  for (const TBoxDescription& b : desc_.Boxes) {
    if (b.Name == QLatin1String("pnCity")) designed = &b;
    if (!desc_.ForeignCityWidthOf.isEmpty() && b.Name == desc_.ForeignCityWidthOf) wide = &b;
  }
  if (!designed) return;
  // The city box keeps its line; on a foreign return it spans the columns of the wide box (the
  // state and ZIP boxes beside it are hidden then).
  const TBoxDescription& place = foreign && wide ? *wide : *designed;
  int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
  grid->getItemPosition(grid->indexOf(city), &row, &column, &rowSpan, &columnSpan);
  if (column == place.Column && columnSpan == place.ColumnSpan) return;
  grid->removeWidget(city);
  grid->addWidget(city, row, place.Column, rowSpan, place.ColumnSpan);
  grid->activate();
}

}  // namespace fvform
