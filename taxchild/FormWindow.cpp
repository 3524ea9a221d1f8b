// The one window implementation of the information-return forms (see FormWindow.h).
#include "taxchild/FormWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Files.h"
#include "core/vexmo/KeyExists.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Table.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "shell/fvProg.h"
#include "taxchild/ReturnIdentity.h"
#include "taxchild/common/ErrorLog.h"

namespace fvform {

namespace {

const QString kDefaultIndex = QStringLiteral("IX_DEFAULT");
const QString kSettingsSection = QStringLiteral("Forms\\FV2015");

QString WindowTrimmed(const fvdb::Dataset& ds, const char* field) {
  const fvdb::Field* f = ds.findField(QString::fromLatin1(field));
  return f ? f->asString().trimmed() : QString();
}

bool WindowFlag(const fvdb::Dataset& ds, const char* field) {
  const fvdb::Field* f = ds.findField(QString::fromLatin1(field));
  return f && f->asBoolean();
}

// "ID # %d: ..." with the return's Counter.
QString IdLine(int counter, const QString& text) {
  return QStringLiteral("ID # %1: ").arg(counter) + text;
}

}  // namespace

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

TBoxControl Ctl(const char* name, const char* field, TControlKind kind, int maxLength) {
  TBoxControl c;
  c.Name = QString::fromLatin1(name);
  c.Field = QString::fromLatin1(field);
  c.Kind = kind;
  c.MaxLength = maxLength;
  return c;
}

TBoxControl Check(const char* name, const char* field, const QString& text) {
  TBoxControl c = Ctl(name, field, TControlKind::CheckBox);
  c.Caption = text;
  return c;
}

TBoxDescription Box(const char* name, const QString& caption, QVector<TBoxControl> controls,
                    int row, int column, int columnSpan, bool optional) {
  TBoxDescription b;
  b.Name = QString::fromLatin1(name);
  b.Caption = caption;
  b.Controls = std::move(controls);
  b.Row = row;
  b.Column = column;
  b.ColumnSpan = columnSpan;
  b.Optional = optional;
  return b;
}

TBoxDescription Money(const char* name, const QString& caption, const char* edit, const char* field,
                      int row, int column, const QString& hint) {
  TBoxDescription b = MoneyBox(QString::fromLatin1(name), caption, QString::fromLatin1(edit),
                               QString::fromLatin1(field), hint);
  b.Row = row;
  b.Column = column;
  return b;
}

TBoxControl ZipControl() {
  TBoxControl zip = Ctl("edZip", "Zip", TControlKind::UpperEdit, 5);
  zip.AutoAdvance = true;
  return zip;
}

TBoxControl ZipExtControl() {
  TBoxControl zipExt = Ctl("edZipExt", "ZipExt", TControlKind::UpperEdit, 4);
  zipExt.AutoAdvance = true;
  return zipExt;
}

TBoxDescription TinTypeBox() {
  TBoxControl tinType = Ctl("coTINType", "TINType", TControlKind::ComboList, 3);
  tinType.Items = {QStringLiteral("SSN"), QStringLiteral("EIN"), QStringLiteral("N/A")};
  tinType.HelpContext = 199;
  TBoxDescription box = Box("pnTINType", QStringLiteral("TIN Type"), {tinType}, 3, 2);
  box.Hint = QStringLiteral("SSN=Social Security~EIN=Employer ID~N/A=Not Available|");
  box.ClickFocuses = false;
  return box;
}

QVector<TBoxDescription> RecipientBoxes(const QString& noun, const TBoxControl& zip,
                                        const TBoxControl& zipExt) {
  return {
      Box("pnTIN", noun + QStringLiteral(" ID Number"),
          {Ctl("edTIN", "TIN", TControlKind::Digits, 9)}, 3, 3),
      Box("pnRecipientName", noun + QStringLiteral(" name"),
          {Ctl("edName1", "Name1", TControlKind::CapEdit, 40),
           Ctl("edName2", "Name2", TControlKind::CapEdit, 40)},
          4, 0, 3),
      Box("pnNameControl", QStringLiteral("NAME CTRL"),
          {Ctl("edNameControl", "NameControl", TControlKind::UpperEdit, 4)}, 4, 3, 1, true),
      Box("pnStreet", QStringLiteral("Street address"),
          {Ctl("edStreet", "Street", TControlKind::CapEdit, 40),
           Ctl("edStreet2", "Street2", TControlKind::CapEdit, 40)},
          5, 0, 3),
      Box("pnApartment", QStringLiteral("APT."),
          {Ctl("edApartment", "Apartment", TControlKind::UpperEdit, 4)}, 5, 3, 1, true),
      Box("pnCity", QStringLiteral("City"), {Ctl("edCity", "City", TControlKind::CapEdit, 40)}, 6,
          0, 2),
      Box("pnState", QStringLiteral("State"), {Ctl("coState", "State", TControlKind::StateCombo)},
          6, 2),
      Box("pnZip", QStringLiteral("Zip Code"), {zip}, 6, 3),
      Box("pnZipExt", QStringLiteral("Zip Ext."), {zipExt}, 7, 0, 1, true),
      Box("pnAccount", QStringLiteral("Account number"),
          {Ctl("edAccount", "Account", TControlKind::UpperEdit, 20)}, 7, 1, 2, true),
  };
}

TBoxDescription MoneyBox(const QString& name, const QString& caption, const QString& edit,
                         const QString& field, const QString& hint) {
  TBoxDescription b;
  b.Name = name;
  b.Caption = caption;
  b.Optional = true;
  TBoxControl c;
  c.Name = edit;
  c.Field = field;
  c.Kind = TControlKind::Money;
  c.Hint = hint;
  b.Controls << c;
  return b;
}

// --- construction ----------------------------------------------------------------------------

TFormWindow::TFormWindow(const TFormDescription& description, QWidget* parent)
    : TTaxChild(parent), desc_(description) {
  setObjectName(desc_.ClassName.mid(1));
  SetTag(desc_.CatalogRow);
  txForm = std::make_unique<fvdb::Table>(FVDM->ZADOVeroDoreBase);
  DataSource = new fvui::DataSource(this);
  BuildLayout();
  BuildMenus();
  FormCreate();
}

TFormWindow::~TFormWindow() {
  FormDestroy();
  // The B-Notices pane's and TIN edit's event filter reaches this window's members; child
  // widgets still send it events while they are torn down after this body.
  delete findChild<QObject*>(kRecipientIdEventsName, Qt::FindDirectChildrenOnly);
}

QWidget* TFormWindow::MakeControl(const TBoxControl& c, QWidget* parent) {
  QWidget* w = nullptr;
  switch (c.Kind) {
    case TControlKind::Edit:
    case TControlKind::UpperEdit:
    case TControlKind::Digits: {
      auto* e = new fvui::DbEdit(parent);
      if (c.Kind == TControlKind::UpperEdit) e->setCharCase(fvui::CharCase::Upper);
      if (c.Kind == TControlKind::Digits) {
        // Blanks may be typed between the digits; they are dropped when the value is stored.
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), e));
        if (c.MaxLength > 0) e->setMaxLength(c.MaxLength + 2);
      } else if (c.MaxLength > 0) {
        e->setMaxLength(c.MaxLength);
      }
      if (!c.Picture.isEmpty()) e->setPicture(c.Picture);
      e->setAutoAdvance(c.AutoAdvance);
      if (c.AutoAdvance) e->setTag(65535);
      w = e;
      break;
    }
    case TControlKind::CapEdit: {
      auto* e = new fvui::DbCapEdit(parent);
      if (c.MaxLength > 0) e->setMaxLength(c.MaxLength);
      w = e;
      break;
    }
    case TControlKind::Money:
      w = new fvui::DbMoneyEdit(parent);
      break;
    case TControlKind::Date:
      w = new fvui::DbDateEdit(parent);
      break;
    case TControlKind::CheckBox:
      w = new fvui::DbCheckBox(c.Caption, parent);
      break;
    case TControlKind::ComboList: {
      auto* cb = new fvui::DbComboBox(parent);
      cb->addItems(c.Items);
      cb->setListOnly(true);
      cb->setCharCase(fvui::CharCase::Upper);
      w = cb;
      break;
    }
    case TControlKind::StateCombo:
    case TControlKind::CFSPCombo: {
      auto* cb = new fvui::DbLookupCombo(parent);
      cb->setCharCase(fvui::CharCase::Upper);
      if (c.Kind == TControlKind::StateCombo)
        cb->setLookup(&FVDM->States, QStringLiteral("Id"), QStringLiteral("Id;Name"));
      else
        cb->setLookup(&FVDM->CFSPPS, QStringLiteral("Id"), QStringLiteral("Id;Name;CFSP"));
      if (cb->lineEdit()) cb->lineEdit()->setMaxLength(2);
      w = cb;
      break;
    }
    case TControlKind::PayerStateLabel: {
      auto* l = new QLabel(parent);
      l->setCursor(Qt::PointingHandCursor);
      l->installEventFilter(this);
      w = l;
      break;
    }
    case TControlKind::Empty:
      return nullptr;
  }
  w->setObjectName(c.Name);
  if (!c.Hint.isEmpty()) w->setToolTip(c.Hint.section(QLatin1Char('|'), 0, 0));
  if (c.HelpContext) w->setProperty("HelpContext", c.HelpContext);
  controls_.insert(c.Name, w);
  return w;
}

void TFormWindow::BuildLayout() {
  auto* outer = new QVBoxLayout(this);
  // The indicator row.
  auto* top = new QHBoxLayout;
  lbRecNo = new QLabel(QStringLiteral("Record"), this);
  lbRecNo->setObjectName(QStringLiteral("lbRecNo"));
  top->addWidget(lbRecNo);
  struct Indicator {
    const char* name;
    const char* caption;
    const char* field;
  };
  static const Indicator kIndicators[] = {{"chVoid", "&VOID", "Void"},
                                          {"chCorrectedG", "CORR (&G)", "CorrectedG"},
                                          {"chCorrectedC", "CORR (&C)", "CorrectedC"},
                                          {"chMag", "&Efile", "Mag"},
                                          {"chSummary", "&1096", "Summary"},
                                          {"chPrinted", "&Printed", "Printed"}};
  for (const Indicator& i : kIndicators) {
    auto* box = new fvui::DbCheckBox(QString::fromLatin1(i.caption), this);
    box->setObjectName(QString::fromLatin1(i.name));
    box->setProperty("BoundField", QString::fromLatin1(i.field));
    box->setFocusPolicy(Qt::ClickFocus);
    controls_.insert(box->objectName(), box);
    top->addWidget(box);
  }
  lbCorrectionStatus = new QLabel(QStringLiteral("CORRECTIONS"), this);
  top->addWidget(lbCorrectionStatus);
  top->addStretch();
  pnOMBInformation = new QWidget(this);
  pnOMBInformation->setObjectName(QStringLiteral("pnOMBInformation"));
  pnOMBInformation->setAutoFillBackground(true);
  auto* omb = new QVBoxLayout(pnOMBInformation);
  omb->addWidget(new QLabel(desc_.OMBNumber, pnOMBInformation));
  lbTaxYear = new QLabel(QStringLiteral("2015"), pnOMBInformation);
  lbFormType = new QLabel(desc_.FormName, pnOMBInformation);
  omb->addWidget(lbTaxYear);
  omb->addWidget(lbFormType);
  top->addWidget(new QLabel(desc_.Title1 + QLatin1Char('\n') + desc_.Title2, this));
  top->addWidget(pnOMBInformation);
  RzDBStateStatus1 = new QLabel(QStringLiteral("Inactive"), this);
  RzDBStateStatus1->setObjectName(QStringLiteral("RzDBStateStatus1"));
  RzDBStateStatus1->setAutoFillBackground(true);
  RzDBStateStatus1->installEventFilter(this);
  top->addWidget(RzDBStateStatus1);
  outer->addLayout(top);

  // The payer boxes and the form's boxes.
  auto* grid = new QGridLayout;
  auto* payer = new TTaxPanel(this);
  payer->setObjectName(QStringLiteral("pnPayer"));
  payer->setCaption(
      QStringLiteral("PAYER'S name, street address, city, state, ZIP code, and telephone number"));
  auto* payerLayout = new QVBoxLayout(payer);
  memoClientInformation = new QPlainTextEdit(payer);
  memoClientInformation->setObjectName(QStringLiteral("memoClientInformation"));
  memoClientInformation->setReadOnly(true);
  memoClientInformation->setToolTip(QStringLiteral("Click here to edit PAYER information"));
  memoClientInformation->viewport()->installEventFilter(this);
  payer->installEventFilter(this);  // a click on the payer box opens the client
  lbTelephone = new QLabel(payer);
  lbTelephone->setObjectName(QStringLiteral("lbTelephone"));
  lbTelephone->setCursor(Qt::PointingHandCursor);
  lbTelephone->installEventFilter(this);
  payerLayout->addWidget(memoClientInformation);
  payerLayout->addWidget(lbTelephone);
  boxes_.insert(payer->objectName(), payer);
  auto* payerTin = new TTaxPanel(this);
  payerTin->setObjectName(QStringLiteral("pnPayerTIN"));
  payerTin->setCaption(QStringLiteral("PAYER'S Federal ID Number"));
  auto* payerTinLayout = new QVBoxLayout(payerTin);
  lbPayerFederalId = new QLabel(payerTin);
  lbPayerFederalId->setObjectName(QStringLiteral("lbPayerFederalId"));
  payerTinLayout->addWidget(lbPayerFederalId);
  boxes_.insert(payerTin->objectName(), payerTin);
  grid->addWidget(payer, 0, 0, 3, 4);
  grid->addWidget(payerTin, 3, 0, 1, 2);

  for (const TBoxDescription& b : desc_.Boxes) {
    auto* panel = new TTaxPanel(this);
    panel->setObjectName(b.Name);
    panel->setCaption(b.Caption);
    if (!b.Hint.isEmpty()) panel->setToolTip(b.Hint.section(QLatin1Char('|'), 0, 0));
    auto* l = new QHBoxLayout(panel);
    l->setContentsMargins(2, 14, 2, 2);
    for (const TBoxControl& c : b.Controls)
      if (QWidget* w = MakeControl(c, panel)) {
        l->addWidget(w);
        if (b.Optional) WatchTabStop(w);
      }
    if (b.Optional) WatchTabStop(panel);
    if (b.ClickFocuses) panel->installEventFilter(this);
    boxes_.insert(b.Name, panel);
    grid->addWidget(panel, b.Row, b.Column, b.RowSpan, b.ColumnSpan);
  }
  outer->addLayout(grid);

  auto* email = new QHBoxLayout;
  auto* lbEmail = new QLabel(QStringLiteral("E-&Mail:"), this);
  lbEmail->setObjectName(QStringLiteral("lbEmail"));
  email->addWidget(lbEmail);
  auto* edEmail = new fvui::DbEdit(this);
  lbEmail->setBuddy(edEmail);  // the access key, not a literal "&"
  edEmail->setObjectName(QStringLiteral("edEmail"));
  controls_.insert(edEmail->objectName(), edEmail);
  email->addWidget(edEmail);
  outer->addLayout(email);

  TINEdit = Control(QStringLiteral("edTIN"));
  setFocusProxy(TINEdit);
  BuildRecipientIdControls(top);
}

QAction* TFormWindow::MenuItem(const QString& caption) const {
  for (QMenu* m : menus_)
    for (QAction* a : m->findChildren<QAction*>())
      if (a->text().remove(QLatin1Char('&')).trimmed() == caption) return a;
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
  if (TTaxPanel* p = Box(QStringLiteral("pnDeliveryPoint")))
    p->setToolTip(
        QStringLiteral("US Postal Service Delivery Point~(see \"Address "
                       "Verification\" on the Tools menu)"));
  if (TINEdit) TINEdit->setToolTip(QStringLiteral("Double-click for \"Taxpayer Lookup\" dialog"));
  if (WarningLog)
    WarningLog->setWindowTitle(desc_.FormName + QStringLiteral(" - ") + ActiveClientId +
                               QStringLiteral(" Warning Log"));
  move(0, 0);
  Navigator->setDataSource(DataSource);
  if (TTaxPanel* p = Box(QStringLiteral("pnCity"))) CityPanelWidth = p->width();
  if (QWidget* e = Control(QStringLiteral("edCity"))) CityEditWidth = e->width();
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
    if (!f) DataSourceDataChange();
  };

  t.open();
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
              if (box && box->hasFocus() &&
                  (s == fvdb::DatasetState::Edit || s == fvdb::DatasetState::Insert))
                FocusControl(QStringLiteral("edCity"));
            }));
  for (bool g : {true, false})
    if (auto* c = qobject_cast<QAbstractButton*>(
            Control(g ? QStringLiteral("chCorrectedG") : QStringLiteral("chCorrectedC"))))
      connect(c, &QAbstractButton::clicked, this, guarded([this, g] { chCorrectedClick(g); }));
  if (auto* c = qobject_cast<QComboBox*>(Control(QStringLiteral("coState"))))
    connect(c, &QComboBox::currentTextChanged, this, guarded([this] { coStateChange(); }));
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

void TFormWindow::FormShow() { TTaxChild::FormShow(); }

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
}

void TFormWindow::FormDestroy() {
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
  auto guarded = [this](void (TFormWindow::*fn)()) {
    return [this, fn] {
      try {
        (this->*fn)();
      } catch (const fvui::SilentAbort&) {
      }
    };
  };
  SetToolbarAction(taNew, guarded(&TFormWindow::muMainFileNewClick));
  SetToolbarAction(taLocate, guarded(&TFormWindow::muMainFileLocateClick));
  SetToolbarAction(taDelete, guarded(&TFormWindow::muMainFileDeleteClick));
  SetToolbarAction(taTotals, guarded(&TFormWindow::muMainFileTotalsClick));
  SetToolbarAction(taControlReport, guarded(&TFormWindow::muMainFilePrintControlClick));
  SetToolbarAction(taPrintForms, guarded(&TFormWindow::muMainFilePrintFormsClick));
  SetToolbarAction(taEFile, guarded(&TFormWindow::muMainFileMagMediaClick));
  SetToolbarAction(taSave, guarded(&TFormWindow::muMainFileSaveChangesClick));
  SetToolbarAction(taCancel, guarded(&TFormWindow::CancelIfEmpty));
  TTaxChild::BindToolbarActions();
}

// --- payer header, record label, state ------------------------------------------------------

QString TFormWindow::ClientText(const QString& column) const {
  const fvdb::Field* f = FVDM->Client.findField(column);
  return f ? f->asString() : QString();
}

bool TFormWindow::ClientFlag(const QString& column) const {
  const fvdb::Field* f = FVDM->Client.findField(column);
  return f && f->asBoolean();
}

bool TFormWindow::CorrectionsClient() const {
  return ClientFlag(QStringLiteral("CorrectedReturns"));
}

bool TFormWindow::RefreshPayerHeader() {
  fvdb::Table& client = FVDM->Client;
  if (!client.active()) client.open();
  client.setIndexName(QStringLiteral("CLIENT"));
  const bool found = client.findKey({ActiveClientId});
  setWindowTitle(desc_.FormName + QStringLiteral(" - ") + ActiveClientId);
  const bool suppress = fvMain && fvMain->Settings().SuppressDashes;
  lbPayerFederalId->setText(Vexmo::FormatTIN(ClientText(QStringLiteral("TINType")),
                                             ClientText(QStringLiteral("TIN")), suppress));
  const QString year = ClientText(QStringLiteral("TaxYear")).trimmed();
  QPalette pal = pnOMBInformation->palette();
  if (!year.isEmpty() && year != QLatin1String("2015")) {
    lbTaxYear->setText(year);
    pal.setColor(QPalette::Window, Qt::yellow);
    pnOMBInformation->setToolTip(QStringLiteral("Prior year reporting is active"));
  } else {
    lbTaxYear->setText(QStringLiteral("2015"));
    pal.setColor(QPalette::Window, Qt::white);
    pnOMBInformation->setToolTip(QString());
  }
  pnOMBInformation->setPalette(pal);
  QStringList lines{QString()};
  for (const char* c : {"Name1", "Name2", "Street1", "Street2"}) {
    const QString v = ClientText(QString::fromLatin1(c)).trimmed();
    if (!v.isEmpty()) lines << v;
  }
  if (ClientFlag(QStringLiteral("Foreign")))
    lines << Vexmo::FitCityLine40(ClientText(QStringLiteral("Street3")),
                                  ClientText(QStringLiteral("MMREFForeignState")),
                                  ClientText(QStringLiteral("MMREFPostalCode")), QString());
  else
    lines << Vexmo::FormatCityLine40(
        ClientText(QStringLiteral("City")), ClientText(QStringLiteral("State")),
        ClientText(QStringLiteral("Zip")), ClientText(QStringLiteral("ZipExt")));
  if (lines.size() > 4) lines.removeFirst();
  memoClientInformation->setPlainText(lines.join(QLatin1Char('\n')));
  QString phone;
  FVDM->GetTelephoneLine(true, phone);
  lbTelephone->setText(phone);
  const bool corrections = CorrectionsClient();
  lbCorrectionStatus->setVisible(corrections);
  for (const char* n : {"chCorrectedG", "chCorrectedC"})
    if (QWidget* w = Control(QString::fromLatin1(n))) {
      w->setEnabled(corrections);
      w->setFocusPolicy(corrections ? Qt::StrongFocus : Qt::ClickFocus);
    }
  if (QWidget* w = Control(QStringLiteral("coCFSP")))
    w->setFocusPolicy(ClientFlag(QStringLiteral("CFSP")) ? Qt::StrongFocus : Qt::ClickFocus);
  QFont f = lbPayerFederalId->font();
  if (ClientFlag(QStringLiteral("CorporateApplies"))) {
    f.setBold(true);
    lbPayerFederalId->setStyleSheet(QStringLiteral("color: red"));
    lbPayerFederalId->setToolTip(QStringLiteral("PAYER'S Federal ID Number is owned by \r\n") +
                                 ClientText(QStringLiteral("CorporateName1")));
  } else {
    f.setBold(false);
    lbPayerFederalId->setStyleSheet(QString());
    lbPayerFederalId->setToolTip(QString());
  }
  lbPayerFederalId->setFont(f);
  UpdateLocator();
  return found;
}

void TFormWindow::LoadRecipientAddress() {
  const fvdb::Dataset& t = *txForm;
  CarryTINType = t.fieldByName(QStringLiteral("TINType")).asString();
  for (const QString& f : desc_.CarriedFields) carried_.insert(f, t.fieldByName(f).value());
  if (WindowFlag(t, "Foreign")) {
    CarryStreet3 = t.fieldByName(QStringLiteral("Street3")).asString();
  } else {
    CarryCity = t.fieldByName(QStringLiteral("City")).asString();
    CarryState = t.fieldByName(QStringLiteral("State")).asString();
    CarryZip = t.fieldByName(QStringLiteral("Zip")).asString();
    CarryZipExt = t.fieldByName(QStringLiteral("ZipExt")).asString();
  }
}

void TFormWindow::UpdateRecordLabel() {
  if (!txForm->active()) return;
  const int count = txForm->recordCount();
  SetRecordCount(count);
  lbRecNo->setToolTip(QString());
  const bool inserting = txForm->state() == fvdb::DatasetState::Insert;
  if (count > 0) {
    const int counter = txForm->fieldByName(QStringLiteral("Counter")).asInteger();
    if (counter != 0)
      lbRecNo->setText(QStringLiteral("ID # %1").arg(counter));
    else
      lbRecNo->setText(Totaling ? QString() : QStringLiteral("New..."));
    lbRecNo->setToolTip(QStringLiteral("System assigned ID~(Natural Order)"));
    if (!inserting && !txForm->controlsDisabled() && fvMain) fvMain->ShowReturnCount(count);
  } else {
    lbRecNo->setText(inserting ? QStringLiteral("New...") : QStringLiteral("File is empty"));
    if (fvMain) fvMain->ShowReturnCount(0);
  }
}

void TFormWindow::UpdateLocator() {
  // The locator image is a later addition; its rule is kept here for the correction locate.
  const bool show = txForm && txForm->active() && txForm->state() == fvdb::DatasetState::Insert &&
                    CorrectionsClient() &&
                    !ClientText(QStringLiteral("SourceId")).trimmed().isEmpty();
  setProperty("LocatorVisible", show);
}

void TFormWindow::DataSourceStateChange() {
  const fvdb::DatasetState s = txForm->state();
  SetEditState(s == fvdb::DatasetState::Edit     ? esEdit
               : s == fvdb::DatasetState::Insert ? esInsert
                                                 : esBrowse);
  if (!CorrectionsClient() && s == fvdb::DatasetState::Edit && !Importing && !QuietEdit &&
      !WindowTrimmed(*txForm, "TIN").isEmpty()) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == TINEdit || focus == Control(QStringLiteral("coTINType")))) {
      Vexmo::MessageBoxFmt(QStringLiteral("You are requesting to change this %s's taxpayer id "
                                          "number!\r\n\r\nIf this is not your intention, select "
                                          "\"Cancel\" from the 'File' menu."),
                           QStringLiteral("WARNING"), Vexmo::mbsOK, Vexmo::mdbFirst,
                           Vexmo::miWarning, {RecipientNoun});
    }
  }
  SetQuietEdit(false);
  UpdateLocator();
  QPalette pal = RzDBStateStatus1->palette();
  switch (s) {
    case fvdb::DatasetState::Edit:
      RzDBStateStatus1->setText(QStringLiteral("Editing"));
      pal.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));
      RzDBStateStatus1->setToolTip(QString());
      break;
    case fvdb::DatasetState::Insert:
      RzDBStateStatus1->setText(QStringLiteral("Adding"));
      pal.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));
      RzDBStateStatus1->setToolTip(QString());
      break;
    case fvdb::DatasetState::Inactive:
      RzDBStateStatus1->setText(QStringLiteral("Inactive"));
      break;
    default:
      RzDBStateStatus1->setText(QStringLiteral("Browsing"));
      if (fvMain) fvMain->ShowNotification(QString(), QString());
      if (txForm->readOnly()) {
        pal.setColor(QPalette::Window, Qt::yellow);
        RzDBStateStatus1->setToolTip(QStringLiteral("File is locked and cannot be altered"));
      } else {
        pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        RzDBStateStatus1->setToolTip(QStringLiteral("Click to Edit"));
      }
  }
  RzDBStateStatus1->setPalette(pal);
  if (txForm->active()) {
    if (QWidget* v = Control(QStringLiteral("chVoid")))
      v->setEnabled(s != fvdb::DatasetState::Insert && txForm->recordCount() > 0);
    SetTINMatchKey(WindowTrimmed(*txForm, "TINType") + WindowTrimmed(*txForm, "TIN") +
                   WindowTrimmed(*txForm, "Name1"));
    if (QWidget* e = Control(QStringLiteral("edEmail")))
      e->setFocusPolicy(s == fvdb::DatasetState::Insert ? Qt::StrongFocus : Qt::ClickFocus);
    UpdateRecordLabel();
  }
}

void TFormWindow::DataSourceDataChange() {
  UpdateRecordLabel();
  if (txForm->active()) {
    for (const TBoxDescription& b : desc_.Boxes)
      for (const TBoxControl& c : b.Controls)
        if (c.Kind == TControlKind::PayerStateLabel)
          if (auto* l = qobject_cast<QLabel*>(Control(c.Name)))
            if (const fvdb::Field* f = txForm->findField(c.Field)) l->setText(f->asString());
    if (!txForm->isEmpty() || txForm->state() == fvdb::DatasetState::Insert) chForeignClick();
  }
  ShowTINMatchStatus();
}

// --- commands --------------------------------------------------------------------------------

void TFormWindow::FocusControl(const QString& name) {
  if (QWidget* w = Control(name)) w->setFocus();
}

QString TFormWindow::ControlText(const QString& name) const {
  QWidget* w = Control(name);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return QString();
}

void TFormWindow::Post() { txForm->post(); }

void TFormWindow::muMainFileNewClick() {
  if (!txForm->active()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    txForm->append();
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  QWidget* g = Control(QStringLiteral("chCorrectedG"));
  if (g && g->isEnabled())
    g->setFocus();
  else if (TINEdit)
    TINEdit->setFocus();
}

void TFormWindow::muMainFileSaveChangesClick() {
  const bool autoInsert = fvMain && fvMain->Settings().AutoInsert;
  const fvdb::DatasetState s = txForm->state();
  if (!autoInsert && s == fvdb::DatasetState::Insert) {
    Post();
    if (TINEdit) TINEdit->setFocus();
  } else if (s == fvdb::DatasetState::Edit) {
    Post();
  } else if (s == fvdb::DatasetState::Insert) {
    Saving = true;
    try {
      Post();
      txForm->append();
    } catch (...) {
      Saving = false;
      throw;
    }
    Saving = false;
    QWidget* g = Control(QStringLiteral("chCorrectedG"));
    if (g && g->isEnabled())
      g->setFocus();
    else if (TINEdit)
      TINEdit->setFocus();
  }
}

void TFormWindow::CancelIfEmpty() {
  const fvdb::DatasetState s = txForm->state();
  if (s == fvdb::DatasetState::Insert && ControlText(QStringLiteral("edTIN")).trimmed().isEmpty() &&
      ControlText(QStringLiteral("coTINType")) != QLatin1String("N/A")) {
    txForm->cancel();
  } else if (s != fvdb::DatasetState::Edit && s != fvdb::DatasetState::Insert) {
    if (txForm->active()) txForm->cancel();
  } else {
    if (!Vexmo::ConfirmCancelChanges()) return;
    txForm->cancel();
  }
  if (TINEdit) TINEdit->setFocus();
}

void TFormWindow::muMainFileDeleteClick() {
  const bool ask = !fvMain || fvMain->Settings().ConfirmDeletes;
  if (Vexmo::ConfirmDelete(QStringLiteral("this ") + RecipientNoun, ask)) {
    txForm->deleteRecord();
    UpdateRecordLabel();
  }
}

void TFormWindow::muMainFileExitClick() {
  if (fvMain && fvMain->MdiArea()) {
    fvMain->MdiArea()->closeActiveSubWindow();
  } else {
    close();
  }
}

void TFormWindow::muMainFileClientClick(bool stateIdPage) {
  if (fvMain) fvMain->SetClientPageStateID(stateIdPage);
  EditCurrentClient();
  if (txForm->active()) {
    if (txForm->state() == fvdb::DatasetState::Browse)
      txForm->refresh();
    else
      txFormCalcFields();
  }
  RefreshPayerHeader();
}

void TFormWindow::muMainSecuritySetPasswordClick() {
  RefreshPayerHeader();
  SetFormPassword();
  if (txForm->active()) SetPasswordProtected(!ClientText(FormPasswordColumn()).trimmed().isEmpty());
}

void TFormWindow::muMainSecurityClearPasswordClick() {
  RefreshPayerHeader();
  ClearFormPassword();
  if (txForm->active()) SetPasswordProtected(!ClientText(FormPasswordColumn()).trimmed().isEmpty());
}

void TFormWindow::SetOrderBy(const QString& indexName) {
  if (Busy()) return;
  txForm->checkBrowseMode();
  txForm->setIndexName(indexName);
  txForm->first();
}

void TFormWindow::chForeignClick() {
  const bool foreign = txForm->active() && WindowFlag(*txForm, "Foreign");
  auto* city = qobject_cast<fvui::DbEdit*>(Control(QStringLiteral("edCity")));
  TTaxPanel* cityBox = Box(QStringLiteral("pnCity"));
  if (!city || !cityBox) return;
  for (const char* n : {"pnState", "pnZip", "pnZipExt"})
    if (TTaxPanel* p = Box(QString::fromLatin1(n))) p->setVisible(!foreign);
  if (QWidget* dp = Control(QStringLiteral("edDeliveryPoint"))) dp->setVisible(!foreign);
  if (TTaxPanel* p = Box(QStringLiteral("pnDeliveryPoint"))) p->setEnabled(!foreign);
  if (foreign) {
    city->setDataField(QStringLiteral("Street3"));
    city->setToolTip(
        QStringLiteral("City or town, province or state, country, ZIP or foreign postal code"));
    cityBox->setCaption(
        QStringLiteral("City, province or state, country, ZIP or foreign postal code"));
  } else {
    city->setDataField(QStringLiteral("City"));
    city->setToolTip(QString());
    cityBox->setCaption(QStringLiteral("City"));
  }
}

void TFormWindow::chCorrectedClick(bool g) {
  const fvdb::DatasetState s = txForm->state();
  if (s != fvdb::DatasetState::Edit && s != fvdb::DatasetState::Insert) return;
  const QString self = g ? QStringLiteral("CorrectedG") : QStringLiteral("CorrectedC");
  const QString other = g ? QStringLiteral("CorrectedC") : QStringLiteral("CorrectedG");
  if (txForm->fieldByName(self).asBoolean()) txForm->fieldByName(other).setAsBoolean(false);
}

void TFormWindow::coStateChange() {
  if (CorrectionsClient() || Importing || txForm->state() != fvdb::DatasetState::Insert) return;
  const QString state = WindowTrimmed(*txForm, "State");
  if (state.size() != 2 || !txForm->findField(QStringLiteral("CFSP"))) return;
  txForm->fieldByName(QStringLiteral("CFSP"))
      .setAsString(FVDM->IsCFSPState(state) ? state.toUpper() : QString());
}

bool TFormWindow::StateValueAccepted(const QString& controlName) {
  if (Importing || Printing || Locating || BulkUpdating) return true;
  auto* combo = qobject_cast<fvui::DbLookupCombo*>(Control(controlName));
  if (!combo) return true;
  const QString text = combo->currentText().trimmed().toUpper();
  if (text.isEmpty()) return true;
  fvdb::Table& list = combo->objectName() == QLatin1String("coCFSP") ? FVDM->CFSPPS : FVDM->States;
  if (!list.active()) list.open();
  if (!list.lookup(QStringLiteral("Id"), {text}, QStringLiteral("Id")).isNull()) return true;
  QApplication::beep();
  combo->setFocus();
  combo->setEditText(QString());
  fvui::abortSilently();
}

// --- dataset events --------------------------------------------------------------------------

void TFormWindow::txFormBeforeOpen() {
  if (txForm->indexName().isEmpty()) txForm->setIndexName(kDefaultIndex);
  txForm->setReadOnly(IsFormLocked(desc_.FormName));
}

void TFormWindow::txFormAfterOpen() {
  SetClientId(FVDM->Client.fieldByName(QStringLiteral("Id")).asString());
  if (fvdb::Field* tin = txForm->findField(QStringLiteral("TIN")))
    tin->onSetText = [](fvdb::Field& f, const QString& text) {
      f.setAsString(StripTinSpaces(text));
    };
  setProperty("LockHint", txForm->readOnly() ? QStringLiteral("File is locked~(click to unlock)")
                                             : QStringLiteral("File is unlocked~(click to lock)"));
  CheckRollForwardNotice();  // once per window
}

void TFormWindow::txFormBeforeInsert() {
  if (Locating) fvui::abortSilently();
}

void TFormWindow::txFormAfterInsert() {
  fvdb::Table& t = *txForm;
  t.fieldByName(QStringLiteral("Id")).setAsString(ClientId);
  t.fieldByName(QStringLiteral("BulkTinResult")).setAsString(QString());
  AssignNewReturnIdentity(t);
  if (TinMatchPane) TinMatchPane(TINMatchingApplies, QString(), -1);
  if (fvMain && fvMain->Settings().RepeatCSZ && !Totaling) {
    t.fieldByName(QStringLiteral("City")).setAsString(CarryCity);
    t.fieldByName(QStringLiteral("State")).setAsString(CarryState);
    t.fieldByName(QStringLiteral("Zip")).setAsString(CarryZip);
    t.fieldByName(QStringLiteral("ZipExt")).setAsString(CarryZipExt);
    t.fieldByName(QStringLiteral("Street3")).setAsString(CarryStreet3);
  }
  for (const char* f : {"CorrectedG", "CorrectedC", "Void", "Printed"})
    t.fieldByName(QString::fromLatin1(f)).setAsBoolean(false);
  t.fieldByName(QStringLiteral("Summary")).setAsBoolean(true);
  t.fieldByName(QStringLiteral("Mag")).setAsBoolean(true);
  t.fieldByName(QStringLiteral("Foreign")).setAsBoolean(false);
  const QString carried = CarryTINType.trimmed();
  t.fieldByName(QStringLiteral("TINType"))
      .setAsString(carried.isEmpty() ? desc_.DefaultTINType : carried);
  for (const QString& f : desc_.FalseFlags) t.fieldByName(f).setAsBoolean(false);
  for (const QString& f : desc_.ZeroAmounts) t.fieldByName(f).setAsCurrency(fvdb::Currency());
  for (const QString& f : desc_.ZeroDates) t.fieldByName(f).clear();
  for (const TFieldValue& v : desc_.NewRowValues) t.fieldByName(v.Field).setValue(v.Value);
  if (!Totaling && t.recordCount() > 0)
    for (auto it = carried_.cbegin(); it != carried_.cend(); ++it)
      t.fieldByName(it.key()).setValue(it.value());
  if (desc_.AfterInsert) desc_.AfterInsert(t);
}

void TFormWindow::CheckRequiredEdit(const QString& controlName, const QString& caption) {
  if (CorrectionsClient()) return;
  if (!ControlText(controlName).trimmed().isEmpty()) return;
  QApplication::beep();
  FocusControl(controlName);
  Vexmo::ErrorAbortFmt(QStringLiteral("Field \"%s\" requires input"), {caption});
}

void TFormWindow::txFormBeforePost() {
  if (Locating || BulkUpdating) return;
  fvdb::Table& t = *txForm;
  const QDateTime now = QDateTime::currentDateTime();
  const QString user = Vexmo::GetWindowsUserName().left(15);
  if (t.state() == fvdb::DatasetState::Insert) {
    t.fieldByName(QStringLiteral("CreateDate")).setValue(now);
    t.fieldByName(QStringLiteral("CreateUser")).setAsString(user);
    t.fieldByName(QStringLiteral("CreateDay")).setAsDate(now.date());
  }
  t.fieldByName(QStringLiteral("UpdateDate")).setValue(now);
  t.fieldByName(QStringLiteral("UpdateUser")).setAsString(user);
  t.fieldByName(QStringLiteral("UpdateDay")).setAsDate(now.date());
  // A TIN is stored without the blanks it may have been typed with (imports included).
  fvdb::Field& tinField = t.fieldByName(QStringLiteral("TIN"));
  const QString tin = StripTinSpaces(tinField.asString());
  if (tin != tinField.asString()) tinField.setAsString(tin);
  if (Importing || Printing) return;

  if (fvdb::Field* dp = t.findField(QStringLiteral("DeliveryPoint"))) {
    const QString v = dp->asString().trimmed();
    if (!v.isEmpty()) dp->setAsString(Vexmo::PadZeroLeft(2, v));
  }
  if (CorrectionsClient() && !WindowFlag(t, "CorrectedG") && !WindowFlag(t, "CorrectedC")) {
    FocusControl(QStringLiteral("chCorrectedG"));
    Vexmo::ErrorAbort(
        QStringLiteral("You must specify either a type \"G\" or type \"C\" correction"));
  }
  const QString tinText = StripTinSpaces(ControlText(QStringLiteral("edTIN")));
  const bool na = ControlText(QStringLiteral("coTINType")) == QLatin1String("N/A") ||
                  WindowTrimmed(t, "TINType") == QLatin1String("N/A");
  const bool tinEmpty = tinText.isEmpty() && tin.isEmpty();
  if (tinEmpty && !na) {
    Vexmo::MessageBoxFmt(
        QStringLiteral("If the taxpayer id is not available, select a TIN Type of N/A."),
        QStringLiteral("Taxpayer ID Error!"), Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miError, {});
    if (TINEdit) TINEdit->setFocus();
    fvui::abortSilently();
  }
  if (!tinEmpty && na) {
    Vexmo::MessageBoxFmt(
        QStringLiteral("A TIN Type of SSN or EIN is required when the taxpayer id is known."),
        QStringLiteral("Taxpayer ID Error!"), Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miError, {});
    if (auto* c = qobject_cast<QComboBox*>(Control(QStringLiteral("coTINType")))) {
      c->setFocus();
      if (isVisible()) c->showPopup();
    }
    fvui::abortSilently();
  }
  for (const TRequiredField& r : desc_.RequiredFields) {
    if (r.SkipWhenForeign && WindowFlag(t, "Foreign")) continue;
    if (CorrectionsClient()) break;
    const QString shown = r.Control.isEmpty() ? QString() : ControlText(r.Control);
    const QString stored =
        r.Field.isEmpty() ? QString() : WindowTrimmed(t, r.Field.toLatin1().constData());
    if (shown.trimmed().isEmpty() && stored.isEmpty()) {
      QApplication::beep();
      FocusControl(r.Control);
      Vexmo::ErrorAbortFmt(QStringLiteral("Field \"%s\" requires input"), {r.Caption});
    }
  }
  if (WindowTrimmed(t, "TINType") + WindowTrimmed(t, "TIN") + WindowTrimmed(t, "Name1") != TINMatchKey)
    t.fieldByName(QStringLiteral("BulkTinResult")).setAsString(QString());

  const bool dupAlert = fvMain && fvMain->Settings().DupTINAlert;
  if (dupAlert && !WindowFlag(t, "CorrectedC") && !tin.isEmpty() &&
      t.state() == fvdb::DatasetState::Insert) {
    if (!dupCursor_) {
      dupCursor_ = std::make_unique<fvdb::Table>(t.database());
      dupCursor_->setTableName(t.tableName());
      dupCursor_->setIndexName(QStringLiteral("IX_TIN"));
    }
    if (!dupCursor_->active()) dupCursor_->open();
    dupCursor_->refresh();
    if (Vexmo::KeyExists({tin}, *dupCursor_, QStringLiteral("IX_TIN"), ClientId)) {
      const int answer = Vexmo::ConfirmPostDuplicateTIN(tin);
      if (answer == Vexmo::IDNO) {
        if (TINEdit) TINEdit->setFocus();
        Vexmo::ErrorAbort(QStringLiteral(
            "Correct the taxpayer id or cancel your changes by depressing the ESC key"));
      }
      if (answer == Vexmo::IDABORT) {
        if (TINEdit) TINEdit->setFocus();
        Saving = false;
        t.cancel();
        Vexmo::ErrorAbort(QStringLiteral("Insert aborted at the user's request"));
      }
    }
  }
}

void TFormWindow::txFormAfterPost() {
  if (Importing || Printing || BulkUpdating || Locating) return;
  LoadRecipientAddress();
  try {
    FVDM->SyncRecipientLookup(*txForm, txForm->fieldByName(QStringLiteral("Counter")).asInteger());
  } catch (const std::exception&) {
    // The return itself is saved; the shared recipient list catches up at the next post.
  }
}

void TFormWindow::txFormCalcFields() {
  if (Importing || Locating) return;
  fvdb::Table& t = *txForm;
  const bool suppress = fvMain && fvMain->Settings().SuppressDashes;
  auto set = [&t](const char* name, const QString& v) {
    if (fvdb::Field* f = t.findField(QString::fromLatin1(name)); f && f->isCalculated())
      f->setAsString(v);
  };
  set("EDelivers", GetEDeliveryText());
  const QString tinType = t.fieldByName(QStringLiteral("TINType")).asString();
  const QString tin = t.fieldByName(QStringLiteral("TIN")).asString();
  set("TaxpayerID",
      MailTruncateTINs ? Vexmo::MaskTIN(tinType, tin) : Vexmo::FormatTIN(tinType, tin, suppress));
  set("ZipCode", t.fieldByName(QStringLiteral("Zip")).asString() +
                     t.fieldByName(QStringLiteral("ZipExt")).asString());
  for (const char* pair : {"1", "2"}) {
    const QString stateField = QStringLiteral("State") + QLatin1String(pair);
    const QString target = QStringLiteral("PayerState%1Number").arg(QLatin1String(pair));
    fvdb::Field* f = t.findField(target);
    if (!f || !f->isCalculated() || !t.findField(stateField)) continue;
    const QString state = t.fieldByName(stateField).asString().trimmed().toUpper();
    QString id;
    if (!state.isEmpty() && FVDM->Csid.active()) {
      const QVariant v = FVDM->Csid.lookup(QStringLiteral("ClientID;State"),
                                           {ActiveClientId, state}, QStringLiteral("StateID"));
      if (!v.isNull()) id = v.toString();
    }
    f->setAsString(id);
  }
  for (const TCalcField& c : desc_.CalcFields)
    if (c.Compute)
      if (fvdb::Field* f = t.findField(c.Name)) f->setValue(c.Compute(t));
  if (desc_.CalcHook) desc_.CalcHook(t);
}

// --- totals and verify -----------------------------------------------------------------------

void TFormWindow::muMainFileTotalsClick() {
  fvdb::Table& t = *txForm;
  SummaryFormCount = 0;
  const fvdb::Bookmark mark = t.bookmark();
  Totaling = true;
  if (TINEdit) TINEdit->setFocus();
  TotalsByColumn.clear();
  for (const QString& c : desc_.Totals.Columns) TotalsByColumn.insert(c, fvdb::Currency());
  TinHash = 0;
  IntegerTotal = 0;
  const bool quiet = QuietTotals;
  auto finish = [&] {
    try {
      if (t.state() == fvdb::DatasetState::Insert || t.state() == fvdb::DatasetState::Edit)
        t.cancel();
      t.close();
      t.open();
    } catch (const std::exception&) {
    }
    if (fvMain) fvMain->ShowNotification(QString(), QString());
    RzDBStateStatus1->show();
    while (t.controlsDisabled()) t.enableControls();
    Totaling = false;
    QuietTotals = false;
    if (t.active() && !mark.isEmpty()) t.returnTo(mark);
    if (fvMain && fvMain->Meter) fvMain->Meter->hide();
    if (TINEdit) TINEdit->setFocus();
    UpdateRecordLabel();
  };
  try {
    const int count = RecordCount();
    if (fvMain) {
      if (fvMain->Meter) {
        fvMain->Meter->setRange(0, count);
        fvMain->Meter->setValue(0);
        fvMain->Meter->show();
      }
      fvMain->ShowProgressNotice(QStringLiteral("Computing totals..."), windowTitle(), count, 500);
    }
    t.disableControls();
    t.first();
    while (!t.eof()) {
      if (fvMain && fvMain->Meter) fvMain->Meter->setValue(fvMain->Meter->value() + 1);
      if (!WindowFlag(t, "Void") && (!quiet || WindowFlag(t, "Summary"))) {
        bool ok = false;
        const qint64 tin = WindowTrimmed(t, "TIN").toLongLong(&ok);
        if (ok) TinHash += tin;
        for (const QString& c : desc_.Totals.Columns)
          TotalsByColumn[c] = TotalsByColumn[c] + t.fieldByName(c).asCurrency();
        if (!desc_.Totals.IntegerColumn.isEmpty())
          IntegerTotal += t.fieldByName(desc_.Totals.IntegerColumn).asInteger();
        IncSummaryCount();
      }
      t.next();
    }
    SummaryTaxWithheld = desc_.Totals.TaxWithheldColumn.isEmpty()
                             ? fvdb::Currency()
                             : TotalsByColumn.value(desc_.Totals.TaxWithheldColumn);
    SummaryTotalAmount = fvdb::Currency();
    for (const QString& c : desc_.Totals.TotalAmountColumns)
      SummaryTotalAmount = SummaryTotalAmount + TotalsByColumn.value(c);
    if (!quiet) {
      RzDBStateStatus1->hide();
      if (t.readOnly()) {
        t.close();
        t.setReadOnly(false);
        t.beforeOpen = nullptr;
        t.open();
        t.beforeOpen = [this](fvdb::Dataset&) { txFormBeforeOpen(); };
      }
      while (t.controlsDisabled()) t.enableControls();
      t.append();
      for (const QString& c : desc_.Totals.Columns)
        t.fieldByName(c).setAsCurrency(TotalsByColumn.value(c));
      if (!desc_.Totals.IntegerColumn.isEmpty())
        t.fieldByName(desc_.Totals.IntegerColumn).setAsInteger(IntegerTotal);
      QPoint at(-1, -1);
      if (TTaxPanel* p = Box(QStringLiteral("pnRecipientName"))) at = p->mapToGlobal(QPoint(5, 0));
      const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry()
                                                         : QRect(0, 0, 1024, 768);
      if (at.x() <= 0 || at.y() <= 0 || at.x() >= screen.width() - 100 ||
          at.y() >= screen.height() - 100)
        at = QPoint(1, 1);
      if (fvMain) fvMain->ShowNotification(QString(), QString());
      Vexmo::ShowInfoAt(QStringLiteral("Total forms tallied = %1\r\rHash of TIN: %2\r\rReview "
                                       "totals in each box before clicking OK.")
                            .arg(SummaryFormCount)
                            .arg(TinHash),
                        at.x(), at.y());
      if (Vexmo::ConfirmQuestion(
              QStringLiteral("Would you like a screen print of these totals?"))) {
        lbRecNo->setText(QStringLiteral("Total Records = %1").arg(SummaryFormCount));
        muMainToolsPrintWindowClick();  // an image of the window with the totals in its boxes
      }
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TFormWindow::AddVerifyLine(const QString& line) {
  verifyLines_ << line;
  if (WarningLog) WarningLog->AddLine(line);
}

void TFormWindow::muMainToolsVerifyClick() {
  verifyLines_.clear();
  if (WarningLog) WarningLog->ClearLog();
  if (Vexmo::ConfirmVerifyFile(windowTitle()) != Vexmo::IDYES) return;
  VerifyNonVoidCount = 0;
  VerifyMissingTINCount = 0;
  fvdb::Table& t = *txForm;
  const fvdb::Bookmark mark = t.bookmark();
  t.disableControls();
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // The progress window of the run: "Verifying", a bar over the returns, the total.
  const int total = RecordCount();
  QPointer<TfvProgress> progress = new TfvProgress(QApplication::activeWindow());
  fvProgress = progress;
  progress->setWindowTitle(QStringLiteral("Verifying"));
  progress->ProgressBar->setRange(0, std::max(total, 1));
  progress->SetPosition(0);
  progress->Description->setText(QStringLiteral("Total Records = %1").arg(total));
  progress->show();
  QCoreApplication::processEvents();
  auto finish = [&] {
    QGuiApplication::restoreOverrideCursor();
    if (progress) {
      if (verifyLines_.isEmpty()) {
        // Nothing found: the window says so and stays until the user closes it with OK.
        progress->Complete();
        fvui::prompter().execDialog(*progress);
      }
      if (progress) {
        progress->MayClose = true;
        progress->close();
      }
    }
    if (!verifyLines_.isEmpty() && WarningLog && isVisible()) WarningLog->show();
    while (t.controlsDisabled()) t.enableControls();
    if (!mark.isEmpty() && !t.returnTo(mark)) t.refresh();
  };
  try {
    // The payer.
    const QString id = QLatin1Char('"') + ClientText(QStringLiteral("Id")) + QLatin1Char('"');
    auto blank = [this](const char* c) {
      return ClientText(QString::fromLatin1(c)).trimmed().isEmpty();
    };
    const QString clientTin = ClientText(QStringLiteral("TIN")).trimmed();
    if (Vexmo::IsInvalidTIN(clientTin))
      AddVerifyLine(QStringLiteral("Taxpayer ID (TIN) for client ") + id +
                    QStringLiteral(" is not valid"));
    if (clientTin.isEmpty())
      AddVerifyLine(QStringLiteral("Taxpayer ID (TIN) for client ") + id +
                    QStringLiteral(" is not valid"));
    if (blank("Name1"))
      AddVerifyLine(QStringLiteral("Name line 1 for client ") + id +
                    QStringLiteral(" not specified"));
    if (blank("Street1"))
      AddVerifyLine(QStringLiteral("Address line 1 for client ") + id +
                    QStringLiteral(" not specified"));
    if (!ClientFlag(QStringLiteral("Foreign"))) {
      if (blank("City"))
        AddVerifyLine(QStringLiteral("City for client ") + id + QStringLiteral(" not specified"));
      if (blank("State"))
        AddVerifyLine(QStringLiteral("State for client ") + id + QStringLiteral(" not specified"));
      if (blank("Zip"))
        AddVerifyLine(QStringLiteral("Zip code for client ") + id +
                      QStringLiteral(" not specified"));
    }
    if (ClientFlag(QStringLiteral("CorporateApplies"))) {
      if (blank("CorporateName1"))
        AddVerifyLine(QStringLiteral("Corporate name line 1 for client ") + id +
                      QStringLiteral(" not specified"));
      if (blank("CorporateStreet1"))
        AddVerifyLine(QStringLiteral("Corporate address line 1 for client ") + id +
                      QStringLiteral(" not specified"));
      if (!ClientFlag(QStringLiteral("CorporateForeign"))) {
        if (blank("CorporateCity"))
          AddVerifyLine(QStringLiteral("Corporate city for client ") + id +
                        QStringLiteral(" not specified"));
        if (blank("CorporateState"))
          AddVerifyLine(QStringLiteral("Corporate state for client ") + id +
                        QStringLiteral(" not specified"));
        if (blank("CorporateZip"))
          AddVerifyLine(QStringLiteral("Corporate Zip code for client ") + id +
                        QStringLiteral(" not specified"));
      }
    }
    // The returns.
    TVerifyContext ctx;
    ctx.Return = &t;
    ctx.ClientCorrections = CorrectionsClient();
    ctx.ClientCFSP = ClientFlag(QStringLiteral("CFSP"));
    t.first();
    int reached = 0;
    while (!t.eof()) {
      if (progress) progress->SetPosition(++reached);
      if (WindowFlag(t, "Void")) {
        t.next();
        continue;
      }
      ++VerifyNonVoidCount;
      const int n = t.fieldByName(QStringLiteral("Counter")).asInteger();
      const bool corrected = WindowFlag(t, "CorrectedG") || WindowFlag(t, "CorrectedC");
      if (corrected && !ctx.ClientCorrections)
        AddVerifyLine(IdLine(
            n, QStringLiteral("Return is marked CORRECTED but client is not a correction client")));
      if (!corrected && ctx.ClientCorrections)
        AddVerifyLine(
            IdLine(n, QStringLiteral("Client is marked for corrections but return is not")));
      const QString tin = WindowTrimmed(t, "TIN");
      if (Vexmo::IsInvalidTIN(tin))
        AddVerifyLine(IdLine(
            n, QStringLiteral("Taxpayer ID (TIN) \"") + tin + QStringLiteral("\" is not valid")));
      if (tin.isEmpty()) {
        ++VerifyMissingTINCount;
        AddVerifyLine(IdLine(n, QStringLiteral("Taxpayer ID (TIN) not specified")));
      }
      if (WindowTrimmed(t, "Name1").isEmpty())
        AddVerifyLine(IdLine(n, QStringLiteral("Name line 1 required")));
      if (WindowTrimmed(t, "Street").isEmpty())
        AddVerifyLine(IdLine(n, QStringLiteral("Street address line 1 required")));
      if (!WindowFlag(t, "Foreign")) {
        if (WindowTrimmed(t, "City").isEmpty()) AddVerifyLine(IdLine(n, QStringLiteral("City required")));
        if (WindowTrimmed(t, "State").isEmpty())
          AddVerifyLine(IdLine(n, QStringLiteral("State required")));
        if (WindowTrimmed(t, "Zip").isEmpty())
          AddVerifyLine(IdLine(n, QStringLiteral("Zip code required")));
      }
      for (const TVerifyCheck& c : desc_.ReturnChecks)
        if (c.Fails && c.Fails(ctx)) AddVerifyLine(c.Text ? c.Text(ctx, n) : IdLine(n, c.Line));
      for (const fvdb::Field* f : t.fields())
        if (!f->isCalculated() && f->dataType() == fvdb::FieldType::Currency &&
            f->asCurrency().stored() < 0)
          AddVerifyLine(IdLine(n, QStringLiteral("Field \"") + f->fieldName() +
                                      QStringLiteral("\" must not be negative")));
      for (const TVerifyCheck& c : desc_.ReturnChecksLast)
        if (c.Fails && c.Fails(ctx)) AddVerifyLine(c.Text ? c.Text(ctx, n) : IdLine(n, c.Line));
      t.next();
    }
    if (VerifyMissingTINCount > 0) {
      AddVerifyLine(QString());
      const double pct = 100.0 * VerifyMissingTINCount / VerifyNonVoidCount;
      if (pct >= 20.0) AddVerifyLine(QStringLiteral("Too many TINS are missing!"));
      AddVerifyLine(QStringLiteral("Percentage of TINS missing = %1%").arg(pct, 0, 'f', 2));
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

QStringList TFormWindow::VerifyLines() const { return verifyLines_; }

// --- keys and clicks -------------------------------------------------------------------------

void TFormWindow::keyPressEvent(QKeyEvent* event) {
  const fvdb::DatasetState s = txForm->state();
  const bool browsing = s == fvdb::DatasetState::Browse;
  const bool editing = s == fvdb::DatasetState::Edit;
  const bool inserting = s == fvdb::DatasetState::Insert;
  try {
    switch (event->key()) {
      case Qt::Key_Escape:
        if (browsing)
          muMainFileExitClick();
        else
          CancelIfEmpty();
        return;
      case Qt::Key_PageUp:
        if (editing) Post();
        if (!inserting) txForm->prior();
        return;
      case Qt::Key_PageDown:
        if (editing) Post();
        if (!inserting) txForm->next();
        return;
      case Qt::Key_End:
        if (browsing) txForm->last();
        return;
      case Qt::Key_Home:
        if (browsing) txForm->first();
        return;
      case Qt::Key_F8:
        if (editing || inserting) Post();
        return;
      case Qt::Key_F6: {
        QWidget* city = Control(QStringLiteral("edCity"));
        if (city && city->hasFocus() && txForm->canModify()) {
          if (browsing) txForm->edit();
          fvdb::Field& f = txForm->fieldByName(QStringLiteral("Foreign"));
          f.setAsBoolean(!f.asBoolean());
          chForeignClick();
          if (auto* e = qobject_cast<QLineEdit*>(city)) e->selectAll();
        }
        return;
      }
      default:
        break;
    }
  } catch (const fvui::SilentAbort&) {
    return;
  }
  TTaxChild::keyPressEvent(event);
}

bool TFormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    // The click is handled here: it does not go on to the box around the label.
    if (watched == memoClientInformation->viewport() || watched == lbTelephone ||
        watched == Box(QStringLiteral("pnPayer"))) {
      muMainFileClientClick(false);
      return true;
    }
    if (auto* l = qobject_cast<QLabel*>(watched);
        l && l->objectName().startsWith(QLatin1String("lbPayerState"))) {
      muMainFileClientClick(true);
      return true;
    }
    if (auto* p = qobject_cast<TTaxPanel*>(watched)) {
      for (QWidget* w : p->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus && w->isEnabled()) {
          w->setFocus();
          break;
        }
    }
  }
  return TTaxChild::eventFilter(watched, event);
}

}  // namespace fvform
