// The client list window: the active-client protocol, restoration at start, order, filter,
// search and the display refresh. Deletion lives in LocCliDelete.cpp.
#include "clients/LocCli.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "clients/ClientReports.h"
#include "core/FormCatalog.h"
#include "core/Vexmo.h"
#include "core/fvdm/FVDMod.h"
#include "platform/db/Values.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbSearchBox.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/MenuKeysFirst.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/StandardIcons.h"
#include "platform/ui/WaitCursor.h"
#include "shell/Main.h"
#include "shell/MenuImages.h"
#include "shell/ModuleMenu.h"
#include "dialogs/ErrorLog.h"
#include "dialogs/MemoDlg.h"

// Holds either an empty text for the complete list or "A" for active clients only; ApplyFilter
// clears other values before use. It is global rather than a window member, and it is saved and
// restored under the settings key "Filter".
QString ClientListFilter;
// Set by the constructor and cleared by the destructor. The list hooks look the window up through
// this pointer on each call, so they do nothing once it is null.
TfvLocateClient* fvLocateClient = nullptr;

namespace {

const QString kSection = QStringLiteral("LocateClient");
const QString kLastFormSection = QStringLiteral("LocateClient\\LastForm");
constexpr int kMinWidth = 635;
constexpr int kMinHeight = 291;
constexpr int kReportingYear = 2015;  // the last four characters of the program's name
// The same year as kReportingYear, as text: the grid compares the TaxYear column with it, and
// captions and hints are built from it. The two year texts and the number have to change together.
const QString kListYear = QStringLiteral("2015");
const QString kListPriorYear = QStringLiteral("2014");
// The help topics of the client list (F1 and Help) and of the global notes.
constexpr int kClientListHelp = 1130;
constexpr int kGlobalNotesHelp = 5201;

// The hourglass for the life of the scope.
bool ListEditing(const fvdb::Dataset& ds) {
  // Both states mean the row has changes that are neither posted nor cancelled. Callers use this
  // to decide whether a post or cancel is due.
  return ds.state() == fvdb::DatasetState::Edit || ds.state() == fvdb::DatasetState::Insert;
}

// The class library's comma text: an item holding a blank, comma or double quote is quoted.
QString CommaText(const QStringList& items) { return Vexmo::GetCommaText(items); }

}  // namespace

namespace loccli_images_detail {

// The task images drawn once per run: a padlock (a protected client's Edit and Delete) and a
// note page, plain or marked (a client with notes). Disabled actions show them greyed.
QPixmap Blank() {
  // A new QPixmap has undefined contents, so it is made transparent before anything is drawn on
  // it.
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  return p;
}

const QIcon& Padlock() {
  // Built on the first call and kept for the run. A pixmap needs a running GUI application, so the
  // icon cannot be an ordinary global constructed before main.
  static const QIcon icon = [] {
    QPixmap p = Blank();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(90, 90, 90), 2));
    // Qt counts arc angles in sixteenths of a degree: start 0 and span 180 * 16 = 2880 give the
    // upper half circle, which is the bow of the lock. The two lines below lengthen its ends down
    // into the body.
    g.drawArc(QRectF(4, 1, 8, 9), 0, 180 * 16);
    g.drawLine(QPointF(4, 5.5), QPointF(4, 8));
    g.drawLine(QPointF(12, 5.5), QPointF(12, 8));
    g.setPen(QPen(QColor(120, 80, 0), 1));
    g.setBrush(QColor(230, 180, 40));
    g.drawRect(QRectF(2.5, 7.5, 11, 7.5));
    g.setBrush(Qt::black);
    g.drawEllipse(QPointF(8, 11), 1.2, 1.2);
    return QIcon(p);
  }();
  return icon;
}

const QIcon& NotePage(bool marked) {
  // Both variants are drawn on the first call, whichever is asked for; index 0 is the plain page
  // and index 1 the marked one.
  static const QIcon icons[2] = {[] {
                                   QPixmap p = Blank();
                                   QPainter g(&p);
                                   g.setPen(QColor(80, 80, 80));
                                   g.setBrush(QColor(255, 255, 220));
                                   g.drawRect(3, 1, 10, 14);
                                   return QIcon(p);
                                 }(),
                                 [] {
                                   QPixmap p = Blank();
                                   QPainter g(&p);
                                   g.setPen(QColor(80, 80, 80));
                                   g.setBrush(QColor(255, 255, 160));
                                   g.drawRect(3, 1, 10, 14);
                                   g.setPen(QColor(0, 0, 160));
                                   // Draws three lines of writing, at y = 4, 7 and 10; the next
                                   // value, 13, is past the limit of 12.
                                   for (int y = 4; y <= 12; y += 3) g.drawLine(5, y, 11, y);
                                   g.setPen(Qt::NoPen);
                                   g.setBrush(Qt::red);
                                   g.drawEllipse(QPointF(12.5, 3.5), 3, 3);
                                   return QIcon(p);
                                 }()};
  return icons[marked ? 1 : 0];
}

}  // namespace loccli_images_detail

// Message texts are looked up by these numbers, so the constructor registers them before any code
// here loads or raises one. The placeholders are filled in order: 1032 takes the wanted client,
// the number of open forms and then the active client.
void RegisterClientResStrings() {
  Vexmo::RegisterResStrings({
      {505, QStringLiteral("Access denied!")},
      {1006, QStringLiteral("Field \"%s\" requires input")},
      {1009, QStringLiteral("Client \"%s\" is currently active on %s station")},
      {1016, QStringLiteral("Cannot open client \"%s\" with this version of Formvale")},
      {1032, QStringLiteral("To select client \"%s\" you must close the %d tax forms that are "
                            "open for client \"%s\"")},
      {1033, QStringLiteral("To select client \"%s\" you must close the tax form that is "
                            "currently open for client \"%s\"")},
      {1053, QStringLiteral("Client \"%s\" is currently active on the following stations:\r\r%s")},
      {4101, QStringLiteral("\"%s\" has been marked INACTIVE")},
      {4102, QStringLiteral("Select client \"%s\"")},
      {4103, QStringLiteral("Roll Forward %s from %s to %s")},
      {4104, QStringLiteral("Do you want to roll forward to %s?")},
      {4105, QStringLiteral("Total %s Found = %s")},
  });
}

// FVDM must exist already, because the list's table is bound to its database here. The order of
// the build matters: the actions come first since the side bar shows them, the window next, then
// the hooks, and FormCreate last because it uses all of these.
TfvLocateClient::TfvLocateClient(TLocateClientEnvironment environment, QWidget* parent)
    : QDialog(parent), Client(FVDM->ZADOVeroDoreBase), env_(std::move(environment)) {
  fvLocateClient = this;
  setProperty("HelpContext", kClientListHelp);
  RegisterClientResStrings();
  Client.setTableName(QStringLiteral("Client"));
  Client.setIndexName(QStringLiteral("CLIENT"));
  // This column is not stored in the table. It is worked out from TINType and TIN when the row's
  // calculated fields are filled, so it can be shown but the order has to go through TIN.
  Client.addCalculatedField(QStringLiteral("TaxPayerID"), fvdb::FieldType::String, 11);
  Client.onCalcFields = [](fvdb::Dataset& ds) {
    ds.fieldByName(QStringLiteral("TaxPayerID"))
        .setAsString(Vexmo::FormatTIN(ds.fieldByName(QStringLiteral("TINType")).asString(),
                                      ds.fieldByName(QStringLiteral("TIN")).asString(),
                                      FVDM && FVDM->Main().SuppressDashes()));
  };
  BuildActions();
  BuildWindow();
  ConnectClientTasks();
  // The hooks read the global pointer when they are called instead of capturing this window. A
  // caller holding a copy of a hook after the window has gone gets an empty answer or no action,
  // not a dangling pointer.
  ClientListHooks.Window = [] { return static_cast<QWidget*>(fvLocateClient); };
  ClientListHooks.ReleaseClient = [] {
    if (fvLocateClient) fvLocateClient->ReleaseClient();
  };
  ClientListHooks.SetAbortReport = [](bool v) {
    if (fvLocateClient) fvLocateClient->SetAbortReport(v);
  };
  ClientListHooks.IndexName = [] {
    return fvLocateClient ? fvLocateClient->Client.indexName() : QString();
  };
  ClientListHooks.FilterText = [] { return ClientListFilter; };
  ClientListHooks.SetReleaseButton = [](bool enabled, const QString& hint) {
    if (!fvLocateClient) return;
    fvLocateClient->bRelease->setEnabled(enabled);
    fvLocateClient->bRelease->setToolTip(hint);
  };
  // The Module menu's "Notes..." (Global Notes): the notes dialog on the transmitter row.
  TModuleMenu::SetNotesRunner([](const QString& caption, bool readOnly) {
    // This runner uses FVDM and the main window but not the client list, which is why the
    // destructor can leave it registered. Without FVDM it reports false and shows no dialog.
    if (!FVDM) return false;
    TMemoDialog notes;
    notes.DataSet = &FVDM->Transmitter;
    notes.NoteField = QStringLiteral("Notes");
    notes.Caption = caption;
    notes.HelpContext = kGlobalNotesHelp;
    notes.ReadOnly = readOnly;
    notes.Settings = fvMain ? &fvMain->SettingsKey() : nullptr;
    return notes.Execute();
  });
  ClientListHooks.ActiveFormsAction = []() -> QAction* {
    return fvLocateClient ? fvLocateClient->ActionClientActiveForms : nullptr;
  };
  ClientListHooks.UpdateActions = [] {
    if (fvLocateClient) fvLocateClient->UpdateActions();
  };
  // CloseTable and OpenTable form a pair for code that needs the client table shut for a while.
  // Each does nothing if the table is already in the wanted state, and opening also requires a
  // connected database.
  ClientListHooks.CloseTable = [] {
    if (fvLocateClient && fvLocateClient->Client.active()) fvLocateClient->Client.close();
  };
  ClientListHooks.OpenTable = [] {
    if (fvLocateClient && !fvLocateClient->Client.active() && FVDM &&
        FVDM->ZADOVeroDoreBase.isConnected())
      fvLocateClient->Client.open();
  };
  // Brings the list back to a given client: the table is opened if needed, refreshed, and the
  // client selected through the usual protocol. A blank id only opens and refreshes.
  ClientListHooks.SelectClientAgain = [](const QString& id) {
    if (!fvLocateClient || !FVDM || !FVDM->ZADOVeroDoreBase.isConnected()) return;
    fvui::runGuarded([&id] {
      TfvLocateClient& list = *fvLocateClient;
      if (!list.Client.active()) list.Client.open();
      list.Client.refresh();
      if (!id.trimmed().isEmpty()) list.SelectClient(id);
    });
  };
  // FormCreate can end in a silent abort when the client table fails to open. The guard keeps that
  // from leaving the constructor, so the window object is still completed.
  fvui::runGuarded([this] { FormCreate(); });
}

TfvLocateClient::~TfvLocateClient() {
  // Child widgets report changes while they are torn down after this body; none may reach a
  // handler of this window any more.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
  // FormDestroy.
  WorkList.clear();
  // A destructor must not let an exception out, so a failing close is dropped.
  try {
    if (Client.active()) Client.close();
  } catch (const std::exception&) {
  }
  // Pointer and hooks are cleared only if they still belong to this window. Had a second window
  // been created meanwhile, it would have taken both over, and they must survive this one's end.
  if (fvLocateClient == this) {
    fvLocateClient = nullptr;
    ClientListHooks = TClientListHooks{};
  }
}

// ---------------------------------------------------------------- the window

void TfvLocateClient::BuildActions() {
  // Adding the action to the window is what makes its key work: the chosen shortcut context reacts
  // only while the window that holds the action, or one of its children, has the focus.
  auto make = [this](const QString& caption, const QKeySequence& key = {}) {
    auto* a = new QAction(caption, this);
    if (!key.isEmpty()) a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
    return a;
  };
  ActionNewClient = make(QStringLiteral("New..."), QKeySequence(Qt::Key_Insert));
  ActionEditClient = make(QStringLiteral("Edit..."), QKeySequence(Qt::CTRL | Qt::Key_E));
  ActionDeleteClient = make(QStringLiteral("Delete..."), QKeySequence(Qt::CTRL | Qt::Key_Delete));
  ActionCopyClient = make(QStringLiteral("Copy..."), QKeySequence(Qt::CTRL | Qt::Key_C));
  ActionClientNotes = make(QStringLiteral("Notes..."), QKeySequence(Qt::CTRL | Qt::Key_N));
  ActionClientActiveForms =
      make(QStringLiteral("Active Forms..."), QKeySequence(Qt::CTRL | Qt::Key_A));
  ActionActiveUsers = make(QStringLiteral("Active Users..."));
  ActionRollForward = make(QStringLiteral("Roll Forward..."));
  ActionImportTextFile = make(QStringLiteral("Import Text File..."));
  ActionClientExport = make(QStringLiteral("Export..."), QKeySequence(Qt::CTRL | Qt::Key_X));
  ActionReportClientMaster = make(QStringLiteral("Client Master"));
  ActionReportRecipientMaster = make(QStringLiteral("Recipient Master"));
  ActionReportEmployeeMaster = make(QStringLiteral("Employee Master"));
  ActionActivityReport = make(QStringLiteral("Activity Report"));
  ActionExtensionOfTime = make(QStringLiteral("Extension of Time to File"));

  // Connects an action to a method through the guard, so that a failure or silent abort raised in
  // the method is handled there and does not travel into Qt's event loop.
  auto on = [this](QAction* a, void (TfvLocateClient::*fn)()) {
    connect(a, &QAction::triggered, this, fvui::guardSlot(this, fn));
  };
  on(ActionNewClient, &TfvLocateClient::ActionNewClientExecute);
  on(ActionEditClient, &TfvLocateClient::ActionEditClientExecute);
  on(ActionDeleteClient, &TfvLocateClient::ActionDeleteClientExecute);
  on(ActionCopyClient, &TfvLocateClient::ActionCopyClientExecute);
  on(ActionClientNotes, &TfvLocateClient::ActionClientNotesExecute);
  on(ActionClientActiveForms, &TfvLocateClient::ActionClientActiveFormsExecute);
  on(ActionActiveUsers, &TfvLocateClient::popupActiveUsersClick);
}

// The side bar shows its group captions and every item of its largest group whole, with no
// scroll bar, at the window's default size: it is made as wide as the widest caption (the task
// header with a five-digit count among them) or item, and the window as tall as the open
// group needs.
void TfvLocateClient::FitSideBar() {
  const QFontMetrics fm(SideBar->font());
  int width = 0, tallest = 0;
  for (int i = 0; i < SideBar->count(); ++i) {
    QWidget* w = SideBar->widget(i);
    if (!w) continue;
    // Each page's layout is brought up to date before its size hint is read, because only one page
    // of the tool box is open and the others have not been laid out on screen.
    w->adjustSize();
    width = std::max(width, w->sizeHint().width());
    tallest = std::max(tallest, w->sizeHint().height());
    width = std::max(width, fm.horizontalAdvance(SideBar->itemText(i)));
  }
  for (const char* header : {"Active Clients (99999)", "Total Clients (99999)"})
    width = std::max(width, fm.horizontalAdvance(QString::fromLatin1(header)));
  // The group buttons: their icon, frame and margins; the pages: the scroll area's frame.
  int buttons = 0;
  // Only direct children of the tool box are its group buttons. The task buttons also turn up in
  // the search but belong to the pages, whose heights are already in "tallest".
  for (QAbstractButton* b : SideBar->findChildren<QAbstractButton*>())
    if (b->parentWidget() == SideBar) buttons += b->sizeHint().height();
  // Example: a widest text of 150 pixels and an average letter of 7 give 150 + 14 + 24 = 188.
  // BuildWindow later lets the layout turn these minimums into the minimum of the whole window.
  SideBar->setMinimumWidth(width + 2 * fm.averageCharWidth() + 24);
  SideBar->setMinimumHeight(buttons + tallest + 8);
}

// Builds the widgets, the layout and the menus without reading any data, since the table is still
// closed. BuildActions and the Client table must be set up before, as the side bar and the data
// source take them over.
void TfvLocateClient::BuildWindow() {
  setWindowTitle(QStringLiteral("Client (Filer, Entity) Management"));
  setObjectName(QStringLiteral("fvLocateClient"));
  // A provisional size; once the layout exists, it is replaced by one that takes the fonts and the
  // side bar into account.
  setMinimumSize(kMinWidth, kMinHeight);
  resize(kMinWidth, kMinHeight);
  designedHeight_ = kMinHeight;

  ClientDS = new fvui::DataSource(&Client, this);
  // Browsing the grid must not put a row into edit state. Edits start explicitly, in SelectClient
  // for the lock or through a dialog.
  ClientDS->setAutoEdit(false);
  ClientGrid = new fvui::DbGrid(this);
  ClientGrid->setDataSource(ClientDS);
  // The taxpayer id and the year are digits, wider than the average letter: their columns
  // hold the longest value (and their title) whole; the name takes the width the others leave.
  const QFontMetrics text = ClientGrid->fontMetrics();
  const QFontMetrics titles(ClientGrid->horizontalHeader()->font());
  const int cell = 2 * ClientGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 10;
  const int title = 2 * ClientGrid->style()->pixelMetric(QStyle::PM_HeaderMargin) + 4;
  // Gives the pixel width of a column as the larger of its widest value and its title, each with
  // its own margins. A title in a wider font can therefore not be cut off by short values such as
  // a year.
  auto digits = [&](const QString& widest, const QString& caption) {
    return std::max(text.horizontalAdvance(widest) + cell,
                    titles.horizontalAdvance(caption) + title);
  };
  ClientGrid->setColumns(
      {{QStringLiteral("Id"), QStringLiteral("Client ID"), 10},
       {QStringLiteral("Name1"), QStringLiteral("Name"), 40},
       // The taxpayer id shows the TIN formatted: the TIN's order is the column's order.
       {.field = QStringLiteral("TaxPayerID"),
        .title = QStringLiteral("Taxpayer ID"),
        .width = 11,
        .widthPixels = digits(QStringLiteral("00-0000000"), QStringLiteral("Taxpayer ID")),
        .orderField = QStringLiteral("TIN")},
       {QStringLiteral("TaxYear"), QStringLiteral("Year"), 4,
        digits(QStringLiteral("0000"), QStringLiteral("Year"))}});
  // Column 1 is the name; it absorbs any change in the window's width.
  ClientGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  ClientGrid->setReadOnly(true);
  ClientGrid->setRowSelect(true);
  ClientGrid->onTitleButtonClick = [this](int, const QString& field) {
    fvui::runGuarded([&] { ClientGridTitleButtonClick(field); });
  };
  ClientGrid->onCalcCellColors = [this](const fvui::DbGridCell& cell,
                                        fvui::DbGridCellStyle& style) {
    CalcCellColors(cell, style);
  };
  connect(ClientGrid, &QAbstractItemView::doubleClicked, this,
          fvui::guarded([this] { ClientGridDblClick(); }));
  // Buttons, icons and hints depend on the current row's notes, password and id, so both refreshes
  // have to run whenever the selection moves.
  connect(ClientGrid->gridModel(), &fvui::DbGridModel::currentRowChanged, this,
          fvui::guarded([this] {
            UpdateActions();
            UpdateHints();
          }));
  // Needed for the customContextMenuRequested signal that opens Popup at the end of this method.
  ClientGrid->setContextMenuPolicy(Qt::CustomContextMenu);

  SideBar = new QToolBox(this);
  // Makes one page of the side bar. A tool button takes its text, icon, tooltip and enabled state
  // from its default action, so UpdateActions and UpdateHints change only the actions and the
  // buttons follow. The stretch keeps the buttons at the top.
  auto page = [this](const QString& title, std::initializer_list<QAction*> actions) {
    auto* w = new QWidget(SideBar);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(2, 2, 2, 2);  // compact: the largest group shows whole
    l->setSpacing(0);
    for (QAction* a : actions) {
      auto* b = new QToolButton(w);
      b->setDefaultAction(a);
      b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      b->setAutoRaise(true);
      l->addWidget(b);
    }
    l->addStretch();
    SideBar->addItem(w, title);
  };
  page(QStringLiteral("Client Tasks"),
       {ActionNewClient, ActionEditClient, ActionDeleteClient, ActionCopyClient, ActionClientNotes,
        ActionClientActiveForms, ActionActiveUsers, ActionRollForward});
  page(QStringLiteral("Reports"),
       {ActionReportClientMaster, ActionReportRecipientMaster, ActionReportEmployeeMaster,
        ActionActivityReport, ActionExtensionOfTime});
  page(QStringLiteral("Import/Export"), {ActionImportTextFile, ActionClientExport});
  FitSideBar();

  // The search picture and the "Locate:" label: a left click on either pops the index menu up.
  imSearch = new QLabel(this);
  imSearch->setObjectName(QStringLiteral("imSearch"));
  fvshell::SetMenuImage(imSearch, fvshell::miLocate);
  // A QLabel has no click signal, so the picture and the label send their mouse events through
  // eventFilter.
  imSearch->installEventFilter(this);
  lbLocate = new QLabel(QStringLiteral("Client ID:"), this);
  lbLocate->installEventFilter(this);
  edSearch = new fvui::DbSearchBox(this);
  edSearch->setGrid(ClientGrid);
  edSearch->setTable(&Client);
  edSearch->setUpperCase(true);
  // Ctrl+C, Ctrl+A, Ctrl+X ... run the window's commands also from the search box.
  fvui::giveActionKeysFirst(edSearch, this);
  bSelect = new QPushButton(QStringLiteral("&Select"), this);
  bRelease = new QPushButton(QStringLiteral("&Release"), this);
  bHelp = new QPushButton(QStringLiteral("&Help"), this);
  connect(bSelect, &QPushButton::clicked, this, fvui::guarded([this] { bSelectClick(); }));
  connect(bRelease, &QPushButton::clicked, this, fvui::guarded([this] {
            ReleaseClient();
            UpdateActions();
          }));
  connect(bHelp, &QPushButton::clicked, this, fvui::guarded([this] { bHelpClick(); }));
  pnFirstClient = new QLabel(QStringLiteral("<= Click New... to add your first client."), this);
  pnFirstClient->setVisible(false);

  auto* right = new QVBoxLayout;
  right->addWidget(ClientGrid, 1);
  right->addWidget(pnFirstClient);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(imSearch);
  bottom->addWidget(lbLocate);
  bottom->addWidget(edSearch, 1);
  bottom->addWidget(bSelect);
  bottom->addWidget(bRelease);
  bottom->addWidget(bHelp);
  right->addLayout(bottom);
  auto* main = new QHBoxLayout(this);
  main->addWidget(SideBar);
  main->addLayout(right, 1);
  // The layout's own minimum includes the side bar measured by FitSideBar. The larger value counts
  // in each direction: a need of 700 x 280 gives 700 x 291. FormCreate uses fittedSize_ as the
  // lower bound for restored sizes.
  const QSize need = main->minimumSize();
  fittedSize_ = QSize(std::max(kMinWidth, need.width()), std::max(kMinHeight, need.height()));
  setMinimumSize(fittedSize_);
  resize(fittedSize_);
  designedHeight_ = fittedSize_.height();

  // Popup and index menus.
  Popup = new QMenu(this);
  IndexMenu = new QMenu(this);
  popupSelectClient = Popup->addAction(QStringLiteral("Select Client"));
  connect(popupSelectClient, &QAction::triggered, this, fvui::guarded([this] { bSelectClick(); }));
  popupActiveUsers = Popup->addAction(QStringLiteral("Active Users..."));
  connect(popupActiveUsers, &QAction::triggered, this,
          fvui::guarded([this] { popupActiveUsersClick(); }));
  Popup->addSeparator();
  // Adds a checkable order entry. The click goes through the same method as a column title, which
  // compares in upper case, so "TaxpayerId" here and "TaxPayerID" in the grid mean the same field.
  // Clicking toggles the check mark, and PopupPopup sets it right before the menu is shown again.
  auto order = [this](QMenu* menu, const QString& caption, const QString& field) {
    QAction* a = menu->addAction(caption);
    a->setCheckable(true);
    connect(a, &QAction::triggered, this,
            fvui::guarded([this, field] { ClientGridTitleButtonClick(field); }));
    return a;
  };
  popupOrderId = order(Popup, QStringLiteral("Order by Client ID"), QStringLiteral("ID"));
  popupOrderName = order(Popup, QStringLiteral("Order by Name"), QStringLiteral("Name1"));
  popupOrderTin =
      order(Popup, QStringLiteral("Order by Taxpayer ID"), QStringLiteral("TaxpayerId"));
  // The actions of this menu are not kept in members. PopupPopup finds them by their captions, so
  // a changed caption has to be changed there too.
  order(IndexMenu, QStringLiteral("Client ID"), QStringLiteral("ID"));
  order(IndexMenu, QStringLiteral("Client Name"), QStringLiteral("Name1"));
  order(IndexMenu, QStringLiteral("Taxpayer ID"), QStringLiteral("TaxpayerId"));
  IndexMenu->addSeparator();
  // Has no handler: choosing it just closes the menu.
  IndexMenu->addAction(QStringLiteral("Cancel"));
  Popup->addSeparator();
  popupCompleteList = Popup->addAction(QStringLiteral("Complete List"));
  popupCompleteList->setCheckable(true);
  // The filter text is set first, then applied to the table, and the actions are updated last
  // because the task header shows the filter's name and the client count.
  connect(popupCompleteList, &QAction::triggered, this, fvui::guarded([this] {
            ClientListFilter.clear();
            ApplyFilter();
            UpdateActions();
          }));
  popupActiveOnly = Popup->addAction(QStringLiteral("Active Clients Only"));
  popupActiveOnly->setCheckable(true);
  connect(popupActiveOnly, &QAction::triggered, this, fvui::guarded([this] {
            ClientListFilter = QStringLiteral("A");
            ApplyFilter();
            UpdateActions();
          }));
  Popup->addSeparator();
  popupStayOnTop = Popup->addAction(QStringLiteral("Stay on Top"));
  popupStayOnTop->setCheckable(true);
  connect(popupStayOnTop, &QAction::triggered, this, fvui::guarded([this](bool on) {
            // Changing a window flag hides a visible window in Qt, so it has to be shown again.
            // That show also runs FormShow, which clears the search box.
            setWindowFlag(Qt::WindowStaysOnTopHint, on);
            show();
          }));
  Popup->addSeparator();
  Popup->addAction(QStringLiteral("Cancel"));
  connect(ClientGrid, &QWidget::customContextMenuRequested, this, fvui::guarded([this](QPoint p) {
            PopupPopup();
            Popup->popup(ClientGrid->viewport()->mapToGlobal(p));
          }));
}

// Each activation refreshes the list, so changes made from another window or station appear when
// the user comes back. The event still goes on to QDialog.
bool TfvLocateClient::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) fvui::runGuarded([this] { FormActivate(); });
  return QDialog::event(e);
}

void TfvLocateClient::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  fvui::runGuarded([this] { FormShow(); });
}

// ---------------------------------------------------------------- surroundings

fvsettings::IniFile* TfvLocateClient::Settings() const {
  // The environment given to the constructor goes before the main window; the methods below follow
  // the same rule. The result can be null, in which case callers use defaults or save nothing.
  if (env_.Settings) return env_.Settings;
  return fvMain ? &fvMain->SettingsKey() : nullptr;
}

// Number of open tax form windows. Selecting another client is allowed only at zero, which is also
// the answer when neither source exists.
int TfvLocateClient::FormWindows() const {
  if (env_.FormWindowCount) return env_.FormWindowCount();
  return fvMain ? fvMain->FormWindowCount() : 0;
}

// Zero or a negative factor counts as not set, and the last resort is 1.0, so the sizes multiplied
// by it never collapse.
double TfvLocateClient::Scale() const {
  if (env_.ScaleFactor > 0) return env_.ScaleFactor;
  return DpiFactorX > 0 ? DpiFactorX : 1.0;
}

// Used to reject saved sizes that do not fit. The fixed size stands in when no screen is reported.
QSize TfvLocateClient::Screen() const {
  if (env_.ScreenSize) return env_.ScreenSize();
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->size() : QSize(1280, 1024);
}

// Reads the list's current row, not the row of FVDM->Client, which is a separate table object with
// its own position. Callers first make sure that there is a row.
QString TfvLocateClient::RowText(const char* field) const {
  return Client.fieldByName(QString::fromLatin1(field)).asString();
}

bool TfvLocateClient::RowBool(const char* field) const {
  return Client.fieldByName(QString::fromLatin1(field)).asBoolean();
}

// ---------------------------------------------------------------- the active-client protocol

bool TfvLocateClient::FindOwnRow() {
  // Looks for the row of this run in the table of active users. Name and session must both match,
  // because one user may have several sessions. On success the table stays on the row found, and
  // WriteOwnRow and IsClientSelectedHere depend on that position.
  fvdb::Table& users = FVDM->ActiveUsers;
  const QString user = FVDM->Settings().WindowsUserName.trimmed();
  const QString session = FVDM->Settings().SessionId.trimmed();
  users.first();
  while (!users.eof()) {
    if (users.fieldByName(QStringLiteral("UserID")).asString().trimmed() == user &&
        users.fieldByName(QStringLiteral("MyGuid")).asString().trimmed() == session)
      return true;
    users.next();
  }
  return false;
}

// Keeps one row for this run: it is edited if found and appended otherwise. User, logon time and
// session are written only on appending, so the logon time stays that of the first entry. An empty
// client id means that the run is present but works on no client.
void TfvLocateClient::WriteOwnRow(const QString& clientId) {
  fvdb::Table& users = FVDM->ActiveUsers;
  if (!users.active()) users.open();
  const bool found = FindOwnRow();
  if (found) {
    users.edit();
  } else {
    users.append();
  }
  try {
    users.fieldByName(QStringLiteral("ClientID")).setAsString(clientId);
    if (!found) {
      users.fieldByName(QStringLiteral("UserID")).setAsString(FVDM->Settings().WindowsUserName);
      users.fieldByName(QStringLiteral("LogonDate"))
          .setAsDateTime(fvdb::daysFromDateTime(QDateTime::currentDateTime()));
      users.fieldByName(QStringLiteral("MyGuid")).setAsString(FVDM->Settings().SessionId);
    }
    users.post();
  } catch (...) {
    // Leaves the shared table out of edit state before passing the failure on; otherwise the next
    // use would meet a half-finished row.
    if (ListEditing(users)) users.cancel();
    throw;
  }
}

// Makes a client the active one: find it, refuse an inactive or later-year client, probe the row's
// lock, publish the choice in the active users table and only then remember it here. A refusal or
// failure in these steps leaves by exception with ActiveClientId unchanged. A blank id is ignored.
void TfvLocateClient::SelectClient(const QString& id) {
  // 1.
  if (id.trimmed().isEmpty()) return;
  // 2.
  fvui::WaitCursor wait;
  fvdb::Table& dm = FVDM->Client;
  // Both orders are remembered because the key search below needs the id index, while the user may
  // be viewing the list by name or taxpayer id.
  const QString listIndex = Client.indexName();
  const QString dmIndex = dm.indexName();
  const auto cleanUp = [&] {
    // 11. Runs also after a failure; its own failures must not hide the first one.
    try {
      // The edit on this table serves only to test the lock and is never posted; cancelling ends
      // it. It has a try block of its own so that a failure here does not keep the indexes from
      // being restored.
      if (ListEditing(dm)) dm.cancel();
    } catch (const std::exception&) {
    }
    try {
      if (ListEditing(Client)) Client.cancel();
      Client.setIndexName(listIndex);
      dm.setIndexName(dmIndex);
      if (FVDM->ActiveUsers.active()) FVDM->ActiveUsers.refresh();
    } catch (const std::exception&) {
    }
  };
  if (!dm.active()) dm.open();
  // findKey searches the current index. Under IX_NAME the id would be compared with names, so both
  // tables are switched to the id order first.
  Client.setIndexName(QStringLiteral("CLIENT"));
  dm.setIndexName(QStringLiteral("CLIENT"));
  Client.refresh();
  dm.refresh();
  try {
    // 3, 4.
    if (!Client.findKey({id})) fvui::abortSilently();
    // Ends without a message. bSelectClick tests the same flag beforehand and tells the user; the
    // restoration at start simply goes on without a client.
    if (RowBool("InActive")) fvui::abortSilently();
    // 5. A year that cannot be read cannot be later than ours.
    bool yearOk = false;
    // Example: 2016 gives 1 January 2016, which is after 31 December 2015, and ends with message
    // 1016. 2015 and earlier years pass, and so does a text that is no number.
    const int year = RowText("TaxYear").trimmed().toInt(&yearOk);
    if (yearOk && QDate(year, 1, 1) > QDate(kReportingYear, 12, 31))
      Vexmo::ErrorAbortResFmt(1016, {RowText("Id")});
    // 6, 7: the edit takes the row's lock; another run's lock ends the selection here.
    if (!dm.findKey({id})) fvui::abortSilently();
    // The lock must be held before the active users table is written. If the edit fails, that
    // table and ActiveClientId keep their former values.
    dm.edit();
    // 8, 9.
    WriteOwnRow(RowText("Id"));
    // 10.
    ActiveClientId = RowText("Id");
  } catch (...) {
    cleanUp();
    throw;
  }
  cleanUp();
}

// Empties the client in this run's row but keeps the row itself. ActiveClientId is cleared last,
// so a failed write leaves it matching what the table still says.
void TfvLocateClient::ReleaseClient() {
  WriteOwnRow(QString());
  FVDM->ActiveUsers.refresh();
  ActiveClientId.clear();
}

// Counts the rows, including this run's own, that name the client. Rows without a user are skipped
// and ids are compared without surrounding blanks. The scan moves the table's position, so a row
// found earlier with FindOwnRow is no longer current.
int TfvLocateClient::CountClientStations(const QString& id) {
  fvdb::Table& users = FVDM->ActiveUsers;
  if (!users.active()) return 0;
  int n = 0;
  users.first();
  while (!users.eof()) {
    if (!users.fieldByName(QStringLiteral("UserID")).asString().trimmed().isEmpty() &&
        users.fieldByName(QStringLiteral("ClientID")).asString().trimmed() == id.trimmed())
      ++n;
    users.next();
  }
  return n;
}

// The same scan as CountClientStations, collecting user names. A user with two sessions on the
// client appears twice. No match or a closed table gives an empty text, which callers can test.
QString TfvLocateClient::ListClientStations(const QString& id) {
  fvdb::Table& users = FVDM->ActiveUsers;
  if (!users.active()) return QString();
  QStringList names;
  users.first();
  while (!users.eof()) {
    const QString user = users.fieldByName(QStringLiteral("UserID")).asString();
    if (!user.trimmed().isEmpty() &&
        users.fieldByName(QStringLiteral("ClientID")).asString().trimmed() == id.trimmed())
      names << user;
    users.next();
  }
  return names.isEmpty() ? QString() : CommaText(names);
}

// Answers from the database row and not from ActiveClientId, so the two can differ;
// ClientGridDblClick checks both.
bool TfvLocateClient::IsClientSelectedHere(const QString& id) {
  if (!FVDM->ActiveUsers.active()) return false;
  if (!FindOwnRow()) return false;
  return FVDM->ActiveUsers.fieldByName(QStringLiteral("ClientID")).asString().trimmed() ==
         id.trimmed();
}

// Opens a tax form and hides the list. An index out of range, such as the -1 for "no form",
// returns before the hide, so the list stays visible. For fiW3 and fi1096 nothing is opened, yet
// the list is hidden.
void TfvLocateClient::OpenFormByIndex(QObject* sender, int formIndex) {
  Q_UNUSED(sender);
  if (formIndex < 0 || formIndex >= FormCatalogRows) return;
  if (formIndex != fiW3 && formIndex != fi1096) {
    if (env_.OpenForm) {
      env_.OpenForm(formIndex);
    } else if (fvMain) {
      if (QAction* a = fvMain->FormAction(formIndex)) a->trigger();
    }
  }
  hide();
}

// ---------------------------------------------------------------- start-up restoration

void TfvLocateClient::FormCreate() {
  // Restores the last session in numbered steps. restoring_ stays set until the window is in its
  // final state, and the early exit after a failed open has to clear it as well.
  restoring_ = true;
  // 1.
  BaseCaption = windowTitle();
  SideBar->setCurrentIndex(0);
  ErrorLog = new TfmErrorLog(this);
  // 2.
  ActionActivityReport->setToolTip(kListYear + QStringLiteral("/") + kListPriorYear +
                                   QStringLiteral(" Client Activity Report"));
  // 3.
  if (!FVDM->Settings().DatabasePassword.isEmpty() || FVDM->ZADOVeroDoreBase.isConnected()) {
    try {
      // Tried only with a database password set or a connection already open. Otherwise the table
      // stays closed and the later steps that need it are skipped.
      Client.open();
    } catch (const std::exception& e) {
      fvui::MessageRequest box;
      box.kind = fvui::MessageKind::Error;
      box.caption = fvui::failureClassName(e);  // the failure's class
      box.text = QStringLiteral("Error opening the \"Client\" table!");
      box.topMost = true;
      fvui::prompter().message(box);
      restoring_ = false;
      // The abort below skips the end of this method, so the buttons are set for a closed table
      // here.
      UpdateActions();
      fvui::abortSilently();
    }
  }
  // 4.
  const int minWidth =
      std::max(static_cast<int>(std::lround(kMinWidth * Scale())), fittedSize_.width());
  // Example: a scale of 1.25 gives 635 * 1.25 = 793.75, rounded to 794. With a fitted width of 700
  // the minimum becomes 794; at scale 1.0 it is 700.
  setMinimumWidth(minWidth);
  // 5.
  fvsettings::IniFile* s = Settings();
  const QString me = FVDM->Settings().WindowsUserName;
  bool stayOnTop = false;
  int width = kMinWidth, height = kMinHeight;
  QString clientOnLine, userName = me;
  if (s) {
    stayOnTop = s->readBool(kSection, QStringLiteral("StayOnTop"), false);
    width = s->readInteger(kSection, QStringLiteral("Width"), kMinWidth);
    height = s->readInteger(kSection, QStringLiteral("Height"), kMinHeight);
    clientOnLine = s->readString(kSection, QStringLiteral("ClientOnLine"));
    // The current user is the default, so a store without a saved name passes the user test below.
    // The client id is then normally blank too, and SelectClient returns at once.
    userName = s->readString(kSection, QStringLiteral("UserName"), me);
    ClientListFilter = s->readString(kSection, QStringLiteral("Filter")).trimmed().toUpper();
  }
  setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTop);
  // The restoration searches by client id, so the id order is set now. The saved order is applied
  // only after the searches, in step 9.
  if (Client.active()) Client.setIndexName(QStringLiteral("CLIENT"));
  bool restored = false;
  // A client that is gone, inactive or locked ends SelectClient by exception. The guard stops it
  // here, so the window still comes up, only without its client and with "restored" left false.
  const bool ok = fvui::runGuarded([&] {
    // 6.
    if (Client.active() && userName == me) SelectClient(clientOnLine);
    // 7.
    if (!ActiveClientId.isEmpty() && Client.active() && !Client.findKey({ActiveClientId}))
      ActiveClientId.clear();
    // 8.
    const int lastForm = s ? s->readInteger(kLastFormSection, QStringLiteral("FV2015"), -1) : -1;
    // A valid saved form also hides the list, so the user continues in the form.
    if (!ActiveClientId.isEmpty()) OpenFormByIndex(this, lastForm);
    restored = true;
  });
  Q_UNUSED(ok);
  // 9.
  if (Client.active()) {
    try {
      // A saved name that is no known order falls back to CLIENT inside SetIndex. The filter
      // follows, and a failure in either is dropped because the list is usable without them.
      SetIndex(
          s ? s->readString(kSection, QStringLiteral("Index"), QStringLiteral("CLIENT")).toUpper()
            : QStringLiteral("CLIENT"));
      ApplyFilter();
    } catch (const std::exception&) {
    }
  }
  // 10. Only after a restoration that went through; a failed one keeps the designed size.
  if (restored) {
    const QSize screen = Screen();
    // Example with a minimum of 635 and a screen 1280 wide: a saved 600 or 1300 becomes 635, while
    // 900 passes this test and is then cut to 800 by the next one.
    if (width < minWidth || width >= screen.width()) width = minWidth;
    const int widest = std::max(static_cast<int>(std::lround(800 * Scale())), minWidth);
    if (width >= widest) width = widest;
    if (height < fittedSize_.height() || height >= screen.height())
      height = fittedSize_.height();
    const bool hasRows = Client.active() && !Client.isEmpty();
    // An empty list opens at the designed height, since there are no rows to fill a taller window.
    resize(width, hasRows ? height : designedHeight_);
  }
  restoring_ = false;
  UpdateActions();
  UpdateHints();
}

// Writes what FormCreate reads back. The user name goes with the active client because only the
// same user gets it restored. Without a settings store nothing is saved.
void TfvLocateClient::SaveSettings() {
  fvsettings::IniFile* s = Settings();
  if (!s) return;
  s->writeInteger(kSection, QStringLiteral("Width"), width());
  s->writeInteger(kSection, QStringLiteral("Height"), height());
  s->writeString(kSection, QStringLiteral("Index"), Client.indexName());
  s->writeString(kSection, QStringLiteral("ClientOnLine"), ActiveClientId);
  s->writeString(kSection, QStringLiteral("UserName"), FVDM->Settings().WindowsUserName);
  s->writeString(kSection, QStringLiteral("Filter"), ClientListFilter);
  s->writeBool(kSection, QStringLiteral("StayOnTop"),
               windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // The last window in the main area's list supplies the form index through its "Tag" property.
  // With no window, or a tag that is no number, -1 is written, and the next start opens no form.
  int last = -1;
  if (fvMain && fvMain->MdiArea()) {
    const auto children = fvMain->MdiArea()->subWindowList();
    if (!children.isEmpty() && children.last()->widget()) {
      bool ok = false;
      const int tag = children.last()->widget()->property("Tag").toInt(&ok);
      if (ok) last = tag;
    }
  }
  s->writeInteger(kLastFormSection, QStringLiteral("FV2015"), last);
}

// ---------------------------------------------------------------- showing and activation

int TfvLocateClient::PriorYearClientCount() {
  // Counts last year's clients by opening the table of the same name through the roll-forward
  // table. It is closed and the connection dropped before and after, so no earlier use affects the
  // count and nothing stays open. A failure counts as zero, which means no roll-forward offer.
  int count = 0;
  fvdb::Table& prior = FVDM->RollForwardTable;
  try {
    if (prior.active()) prior.close();
    FVDM->ABSPYearDataBase.disconnect();
    prior.setTableName(Client.tableName());
    prior.open();
    count = prior.recordCount();
    prior.close();
    FVDM->ABSPYearDataBase.disconnect();
  } catch (const std::exception&) {
    count = 0;
    // The cleanup can fail for the same reason as the count, so it is guarded separately and the
    // method still returns.
    try {
      if (prior.active()) prior.close();
      FVDM->ABSPYearDataBase.disconnect();
    } catch (const std::exception&) {
    }
  }
  return count;
}

// The search box is reset on every show; the rest runs once, at the first show with an open table.
// That part decides whether the register is really empty and, if so, offers to roll last year's
// clients forward.
void TfvLocateClient::FormShow() {
  // 1.
  edSearch->clearSearch();
  edSearch->setFocus();
  if (FirstShowDone != 0 || !Client.active()) return;
  // Serves both as the "done" mark and as a record of the year column's width. The minimum of 1
  // keeps it from being zero for a column without width, which would repeat the first-show work.
  FirstShowDone = std::max(1, ClientGrid->columnWidth(3));
  // 2.
  QString kept = ClientListFilter;
  // The filter is lifted for the test below. With "A" in force, a register holding only inactive
  // clients would look empty and wrongly lead to the roll-forward offer.
  ClientListFilter.clear();
  ApplyFilter();
  // 3.
  int prior = 0;
  if (Client.isEmpty()) {
    // Index 2 is the Import/Export page, where a first user can bring clients in. The kept filter
    // is dropped too, as it would only hide clients added later as inactive.
    SideBar->setCurrentIndex(2);
    kept.clear();
    prior = PriorYearClientCount();
  }
  // 4.
  ClientListFilter = kept;
  ApplyFilter();
  UpdateActions();
  // 5 - 7.
  if (prior > 0) {
    const QString offer = Vexmo::Format(Vexmo::LoadResString(4103),
                                        {QStringLiteral("Clients"), kListPriorYear, kListYear});
    if (fvMain) fvMain->ShowMessageWindow(offer);  // beside the question
    fvui::MessageRequest q;
    q.kind = fvui::MessageKind::Confirmation;
    // With 12 clients in the prior year the caption reads "Total Clients Found = 12", and the
    // offer above reads "Roll Forward Clients from 2014 to 2015".
    q.caption = Vexmo::Format(Vexmo::LoadResString(4105),
                              {QStringLiteral("Clients"), QString::number(prior)});
    q.text = Vexmo::Format(Vexmo::LoadResString(4104), {kListYear});
    q.buttons = fvui::buttonsOf(fvui::ButtonSet::YesNo);
    const bool yes = fvui::prompter().message(q) == fvui::DialogResult::Yes;
    if (fvMain) fvMain->ShowMessageWindow(QString());
    if (yes) ActionRollForward->trigger();
  }
}

// Refreshes before UpdateActions, which counts the records and reads the current row. A closed
// table is left alone.
void TfvLocateClient::FormActivate() {
  if (!Client.active()) return;
  Client.refresh();
  UpdateActions();
}

// Carries ClientListFilter over to the table and the window title. The title is rebuilt from
// BaseCaption each time, so the suffix does not pile up, and it is set last, so a filter that
// fails leaves the old title.
void TfvLocateClient::ApplyFilter() {
  if (ClientListFilter != QStringLiteral("A")) ClientListFilter.clear();
  try {
    if (ClientListFilter.isEmpty()) {
      Client.setFiltered(false);
      Client.setFilter(QString());
      setWindowTitle(BaseCaption);
    } else {
      Client.setFilter(QStringLiteral("InActive = FALSE"));
      Client.setFiltered(true);
      setWindowTitle(BaseCaption + QStringLiteral(" :: ACTIVE CLIENT LIST"));
    }
  } catch (const std::exception&) {
  }
}

// ---------------------------------------------------------------- order and search

void TfvLocateClient::SetIndex(const QString& indexName) {
  // Accepts the two other known orders and turns anything else into CLIENT, so a damaged setting
  // cannot name a missing index. The label beside the search box is changed along with it, to tell
  // the user what to type.
  QString index = indexName;
  if (index != QStringLiteral("IX_NAME") && index != QStringLiteral("IX_TIN"))
    index = QStringLiteral("CLIENT");
  Client.setIndexName(index);
  lbLocate->setText(index == QStringLiteral("IX_NAME")  ? QStringLiteral("Client Name:")
                    : index == QStringLiteral("IX_TIN") ? QStringLiteral("Taxpayer ID:")
                                                        : QStringLiteral("Client ID:"));
  // The rows now come in another order, so what the grid model holds is discarded and the view
  // repainted.
  ClientGrid->gridModel()->invalidate();
  ClientGrid->viewport()->update();
}

// Translates a field into an index and starts a fresh search in it. A column without an order,
// such as TaxYear, leaves the text empty and returns with order and search untouched.
void TfvLocateClient::ClientGridTitleButtonClick(const QString& fieldName) {
  const QString f = fieldName.toUpper();
  QString index;
  if (f == QStringLiteral("ID")) index = QStringLiteral("CLIENT");
  if (f == QStringLiteral("NAME1")) index = QStringLiteral("IX_NAME");
  if (f == QStringLiteral("TAXPAYERID")) index = QStringLiteral("IX_TIN");
  if (index.isEmpty()) return;
  SetIndex(index);
  edSearch->clearSearch();
  edSearch->setFocus();
  edSearch->selectAll();
}

// ---------------------------------------------------------------- user actions

void TfvLocateClient::bSelectClick() {
  // Moves this run from its present client to the current row. Inactive clients are refused with a
  // message before anything is released, so the old client stays active in that case.
  if (!Client.active() || Client.isEmpty()) return;
  if (RowBool("InActive"))
    Vexmo::ErrorAbort(Vexmo::Format(Vexmo::LoadResString(4101), {RowText("Id")}));
  ClientGrid->setUpdatesEnabled(false);
  // The id is copied now because SelectClient refreshes the table and moves its position.
  const QString id = RowText("Id");
  // SelectClient switches the order back and forth and would make the grid flicker. The destructor
  // turns painting on again also when the selection ends by exception, where a plain call at the
  // end would leave the grid frozen.
  struct Unfreeze {
    QWidget* w;
    ~Unfreeze() { w->setUpdatesEnabled(true); }
  } unfreeze{ClientGrid};
  // The old client is given up before the new one is tried. If SelectClient then fails, no client
  // is active in this run.
  ReleaseClient();
  SelectClient(id);
  fvui::prompter().beep();
  PopupFormsMenu();
  UpdateActions();
}

void TfvLocateClient::PopupFormsMenu() {
  if (env_.PopupFormsMenu) {
    env_.PopupFormsMenu();
  } else if (fvMain) {
    fvMain->sbFormsClick();  // the main window's Forms pop-up, as its toolbar button opens it
  }
}

// Refreshes first so that the decision rests on current data. A row already selected here opens
// the Forms menu; another row is selected, provided no forms are open for a different client.
void TfvLocateClient::ClientGridDblClick() {
  // 1.
  Client.refresh();
  if (Client.isEmpty()) fvui::abortSilently();
  const QString rowId = RowText("Id").trimmed();
  // 2.
  const int open = FormWindows();
  if (open > 0 && rowId != ActiveClientId.trimmed()) {
    // These calls end the method by exception, so the plural message is reached only for two or
    // more forms. Double-clicking "B" with three forms open for "A" asks to close the 3 tax forms
    // open for "A".
    if (open == 1) Vexmo::ErrorAbortResFmt(1033, {rowId, ActiveClientId});
    Vexmo::ErrorAbortResFmt(1032, {rowId, open, ActiveClientId});
  }
  // 3, 4.
  if (IsClientSelectedHere(rowId)) {
    // The table already says that this run has the client, so it is not released and selected
    // again. The menu opens only if ActiveClientId agrees.
    if (rowId == ActiveClientId) {
      fvui::prompter().beep();
      PopupFormsMenu();
    }
  } else {
    bSelectClick();
  }
}

// Brings the check marks and enabled states of both menus in line with the actual order, filter
// and window flags. It has to run before either menu is shown, because a click has toggled the
// marks in the meantime.
void TfvLocateClient::PopupPopup() {
  if (Client.active()) Client.refresh();
  const QString index = Client.indexName();
  popupOrderId->setChecked(index == QStringLiteral("CLIENT"));
  popupOrderName->setChecked(index == QStringLiteral("IX_NAME"));
  popupOrderTin->setChecked(index == QStringLiteral("IX_TIN"));
  for (QAction* a : IndexMenu->actions()) {
    if (a->text() == QStringLiteral("Client ID")) a->setChecked(index == QStringLiteral("CLIENT"));
    if (a->text() == QStringLiteral("Client Name"))
      a->setChecked(index == QStringLiteral("IX_NAME"));
    if (a->text() == QStringLiteral("Taxpayer ID"))
      a->setChecked(index == QStringLiteral("IX_TIN"));
  }
  popupCompleteList->setChecked(ClientListFilter.isEmpty());
  popupActiveOnly->setChecked(ClientListFilter == QStringLiteral("A"));
  popupStayOnTop->setChecked(windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  const bool rows = Client.active() && !Client.isEmpty();
  popupActiveUsers->setEnabled(rows);
  // Selecting is closed off while tax forms are open, the same rule as for the Select button.
  popupSelectClient->setEnabled(rows && FormWindows() == 0);
  if (rows) {
    popupActiveUsers->setToolTip(QStringLiteral("Display users working on client \"") +
                                 RowText("Id") + QStringLiteral("\""));
    popupSelectClient->setToolTip(Vexmo::Format(Vexmo::LoadResString(4102), {RowText("Id")}));
  }
}

// Serves both the popup entry and the side bar action. The list covers stations known to the
// active users table, including this one.
void TfvLocateClient::popupActiveUsersClick() {
  if (!Client.active() || Client.isEmpty()) return;
  const QString id = RowText("Id");
  QString users = ListClientStations(id);
  if (users.isEmpty()) users = QStringLiteral("No activity!");
  fvui::MessageRequest box;
  box.kind = fvui::MessageKind::Information;
  box.caption = QStringLiteral("Users currently working on client \"") + id + QStringLiteral("\"");
  box.text = users;
  box.topMost = true;
  fvui::prompter().message(box);
}

// Runs when the task window returns and also when it fails, so the list shows whatever was changed
// until then. It may run during another exception, hence nothing may escape.
TfvLocateClient::TaskRefresh::~TaskRefresh() {
  try {
    if (w->Client.active()) w->Client.refresh();
    w->UpdateActions();
  } catch (const std::exception&) {
  }
}

// Common path for the client window, with mode 0 for new, 3 for edit and 5 for copy. Locals are
// destroyed in reverse order, so the list is refreshed while the wait cursor is still shown.
void TfvLocateClient::RunTaskWindow(int mode) {
  {
    fvui::WaitCursor wait;
    const TaskRefresh refresh{this};
    if (RunClientWindow) RunClientWindow(mode);
  }
}

void TfvLocateClient::ActionNewClientExecute() { RunTaskWindow(0); }
void TfvLocateClient::ActionEditClientExecute() { RunTaskWindow(3); }
void TfvLocateClient::ActionCopyClientExecute() {
  RunTaskWindow(5);
  FormActivate();
}

// The dialog works directly on the list's current row. If it leaves the row in edit state, the
// post afterwards stores the text; UpdateActions then switches between "Notes..." and "See
// Notes...".
void TfvLocateClient::ActionClientNotesExecute() {
  if (!Client.active() || Client.isEmpty()) return;
  TMemoDialog notes;
  notes.DataSet = &Client;
  notes.NoteField = QStringLiteral("Notes");
  notes.Caption = RowText("Name1");
  notes.ReadOnly = Client.readOnly();
  notes.Settings = Settings();
  notes.Execute();
  if (ListEditing(Client)) Client.post();
  UpdateActions();
}

void TfvLocateClient::ActionClientActiveFormsExecute() {
  if (!Client.active() || Client.isEmpty()) return;
  // Stays -1 when no runner is set, and OpenFormByIndex then does nothing and leaves the list
  // visible.
  int chosen = -1;
  if (RunActiveForms) chosen = RunActiveForms(RowText("Id"), RowText("Name1"));
  OpenFormByIndex(this, chosen);
}

void TfvLocateClient::bHelpClick() {
  if (fvMain) fvMain->ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
  if (FVDM) FVDM->Main().ShowHelpContext(kClientListHelp);
}

// ---------------------------------------------------------------- display refresh

void TfvLocateClient::UpdateActions() {
  // Derives captions, icons and enabled states from the table, the current row and the number of
  // open forms. It keeps no state of its own except the header text, so it can be called after any
  // change, also with the table closed.
  const bool open = Client.active();
  const int n = open ? Client.recordCount() : 0;
  const bool rows = n > 0;
  if (open) {
    TaskHeader = (ClientListFilter == QStringLiteral("A") ? QStringLiteral("Active ")
                                                          : QStringLiteral("Total ")) +
                 QStringLiteral("Clients (") + QString::number(n) + QStringLiteral(")");
    // Item 0 is the Client Tasks page. With 25 clients it reads "Total Clients (25)", or "Active
    // Clients (25)" under the filter; FitSideBar has reserved room for five digits.
    SideBar->setItemText(0, TaskHeader);
  }
  for (QAction* a :
       {ActionEditClient, ActionDeleteClient, ActionCopyClient, ActionClientActiveForms,
        ActionClientNotes, ActionClientExport, ActionActiveUsers})
    a->setEnabled(open && rows);
  ActionNewClient->setEnabled(open);
  ActionImportTextFile->setEnabled(open);
  // Guards the field reads below, which need a current row.
  const bool onRow = open && rows && !Client.isEmpty();
  const bool notes = onRow && !RowText("Notes").trimmed().isEmpty();
  ActionClientNotes->setText(notes ? QStringLiteral("See Notes...") : QStringLiteral("Notes..."));
  // Images: Edit and Delete show the padlock for a protected client; Notes is marked when the
  // client has notes.
  const bool locked = onRow && !RowText("Password").trimmed().isEmpty();
  ActionEditClient->setIcon(locked ? loccli_images_detail::Padlock()
                                   : fvui::standardIcon(QStyle::SP_FileDialogDetailedView, this));
  ActionDeleteClient->setIcon(locked ? loccli_images_detail::Padlock()
                                     : fvui::standardIcon(QStyle::SP_TrashIcon, this));
  ActionClientNotes->setIcon(loccli_images_detail::NotePage(notes));
  const bool canSelect = FormWindows() == 0 && rows;
  bSelect->setEnabled(canSelect);
  bSelect->setToolTip(canSelect && onRow
                          ? Vexmo::Format(Vexmo::LoadResString(4102), {RowText("Id")}) +
                                QStringLiteral("|")
                          : QString());
  pnFirstClient->setVisible(open && !rows);
  fvui::setHint(ClientGrid, GridHint());  // "|" + the text: the status line only
}

// Puts the current client's id into the action tooltips, so it has to run on each row change.
// Without a row these tooltips are emptied so that they do not name a client no longer shown.
void TfvLocateClient::UpdateHints() {
  ActionRollForward->setToolTip(QStringLiteral("Roll forward the ") + kListPriorYear +
                                QStringLiteral(" client register"));
  const bool rows = Client.active() && !Client.isEmpty();
  const QString id = rows ? RowText("Id") : QString();
  // The texts passed in end with an opening quote, and this adds the id and the closing one: "Edit
  // client " followed by "ABC" in quotes.
  auto hint = [&](QAction* a, const QString& text) {
    a->setToolTip(rows ? text + id + QStringLiteral("\"") : QString());
  };
  hint(ActionEditClient, QStringLiteral("Edit client \""));
  hint(ActionDeleteClient, QStringLiteral("Delete client \""));
  hint(ActionCopyClient, QStringLiteral("Copy client \""));
  hint(ActionClientNotes, QStringLiteral("Notes for client \""));
  hint(ActionActiveUsers, QStringLiteral("Users working on client \""));
  hint(ActionClientActiveForms,
       kListYear + QStringLiteral("/") + kListPriorYear + QStringLiteral(" activity for \""));
}

// An inactive client shows that fact alone. Otherwise the two marks are joined: a client ABC with
// both gives ABC is a "Correction Client" [ CF/SF ], while CFSP alone gives the long wording. No
// mark means no hint at all, not a lone bar.
QString TfvLocateClient::GridHint() const {
  if (!Client.active() || Client.isEmpty()) return QString();
  QString text;
  if (RowBool("InActive")) {
    text = Vexmo::Format(Vexmo::LoadResString(4101), {RowText("Id")});
  } else {
    if (RowBool("CorrectedReturns"))
      text = RowText("Id") + QStringLiteral(" is a \"Correction Client\" ");
    if (RowBool("CFSP"))
      text = text.isEmpty() ? QStringLiteral("Combined Federal/State Filer [ CF/SF ]")
                            : text + QStringLiteral("[ CF/SF ]");
  }
  return text.isEmpty() ? QString() : QStringLiteral("|") + text;
}

// Reads the values of the row being painted, not the table's current row, which is usually another
// one. Field names are compared in upper case.
void TfvLocateClient::CalcCellColors(const fvui::DbGridCell& cell, fvui::DbGridCellStyle& style) {
  if (!cell.values) return;
  const fvui::DbGridRow& row = *cell.values;
  const QString f = cell.field.toUpper();
  if (f == QStringLiteral("ID")) {
    if (!row.asString(QStringLiteral("Notes")).trimmed().isEmpty()) style.bold = true;
    if (row.asBoolean(QStringLiteral("CorrectedReturns"))) style.background = Qt::green;
    // Comes after the other two tests on purpose: an inactive client's colours replace the green
    // of a correction client, while the bold of existing notes remains.
    if (row.asBoolean(QStringLiteral("InActive"))) {
      const QPalette p = palette();
      style.background = p.color(QPalette::Inactive, QPalette::Highlight);
      style.foreground = p.color(QPalette::Inactive, QPalette::HighlightedText);
      style.strikeOut = true;
    }
  } else if (f == QStringLiteral("TAXYEAR")) {
    // Compared as text, so another year and an empty year are both marked yellow.
    if (row.asString(QStringLiteral("TaxYear")) != kListYear) {
      style.background = Qt::yellow;
      style.foreground = Qt::black;
    }
  } else if (f == QStringLiteral("TAXPAYERID")) {
    if (row.asBoolean(QStringLiteral("CFSP"))) {
      style.background = QColor(0xA6, 0xCA, 0xF0);  // sky blue
      style.foreground = Qt::black;
    }
  }
}

bool TfvLocateClient::eventFilter(QObject* watched, QEvent* e) {
  // A left click on the "Locate:" label or the search picture pops the index menu up at the
  // mouse.
  if ((watched == lbLocate || watched == imSearch) && e->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    // Sets the check marks before the menu appears. Returning true ends the handling of the click;
    // other events go on to QDialog.
    PopupPopup();
    IndexMenu->popup(QCursor::pos());
    return true;
  }
  return QDialog::eventFilter(watched, e);
}
