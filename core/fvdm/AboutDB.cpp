// The database-information window.
#include "core/fvdm/AboutDB.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/fvdm/FVDMod.h"
#include "core/fvdm/ServerSetting.h"
#include "core/vexmo/Delphi.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/HintText.h"

TAboutFormvaleDB* AboutFormvaleDB = nullptr;

namespace {

const QString kProgramAlias = QStringLiteral("FV2015");

}  // namespace

QIcon TAboutFormvaleDB::ConnectionIcon(int id) {
  // A database drum: green connected, amber limited, red and grey blinking when not.
  QColor body = id == 37   ? QColor(40, 160, 60)
                : id == 36 ? QColor(230, 170, 20)
                : id == 35 ? QColor(200, 40, 40)
                           : QColor(150, 150, 150);
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(body.darker(160), 1));
  p.setBrush(body);
  p.drawRect(QRectF(6, 8, 20, 18));
  p.drawEllipse(QRectF(6, 22, 20, 8));
  p.setBrush(body.lighter(140));
  p.drawEllipse(QRectF(6, 4, 20, 8));
  return QIcon(pm);
}

TAboutFormvaleDB::TAboutFormvaleDB(TFVDM& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
  setObjectName(QStringLiteral("AboutFormvaleDB"));
  setProperty("HelpContext", 5208);  // F1 anywhere in the window
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(451, 151);

  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->addWidget(panel);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(8, 6, 8, 6);
  grid->setVerticalSpacing(2);

  auto label = [panel](const char* name, const QString& text = QString()) {
    auto* l = new QLabel(text, panel);
    l->setObjectName(QString::fromLatin1(name));
    return l;
  };
  Image2 = label("Image2");
  Image2->setPixmap(ConnectionIcon(37).pixmap(32, 32));
  Image1 = label("Image1");
  Image1->setFixedSize(32, 32);
  ProductName = label("ProductName", QStringLiteral("SQLCipher"));
  QFont bold = ProductName->font();
  bold.setBold(true);
  ProductName->setFont(bold);
  Version = label("Version", QStringLiteral("Version: "));
  Label2 = label("Label2");
  Label8 = label("Label8", QStringLiteral("Folder:"));
  Label9 = label("Label9");
  Label10 = label("Label10", QStringLiteral("File:"));
  Label11 = label("Label11");
  Label5 = label("Label5", QStringLiteral("Alias: "));
  Label3 = label("Label3");
  Label4 = label("Label4", QStringLiteral("Tables:"));
  Label6 = label("Label6");
  Label7 = label("Label7");
  Label1 = label("Label1");
  Label1->setFont(bold);
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  RzButton1 = new QPushButton(QStringLiteral("OK"), panel);
  RzButton1->setObjectName(QStringLiteral("RzButton1"));
  RzButton1->setDefault(true);
  connect(RzButton1, &QPushButton::clicked, this, &QDialog::accept);

  grid->addWidget(Image2, 0, 0, 2, 1);
  grid->addWidget(ProductName, 0, 1, 1, 2);
  grid->addWidget(Label1, 0, 3);
  grid->addWidget(Version, 1, 1);
  grid->addWidget(Label2, 1, 2, 1, 2);
  grid->addWidget(Label8, 2, 1);
  grid->addWidget(Label9, 2, 2, 1, 2);
  grid->addWidget(Label10, 3, 1);
  grid->addWidget(Label11, 3, 2, 1, 2);
  grid->addWidget(Label5, 4, 1);
  grid->addWidget(Label3, 4, 2, 1, 2);
  grid->addWidget(Label4, 5, 1);
  auto* counts = new QHBoxLayout;
  counts->setSpacing(8);  // the table count and the size stand apart
  counts->addWidget(Label6);
  counts->addWidget(Label7);
  counts->addStretch();
  grid->addLayout(counts, 5, 2);
  grid->addWidget(Image1, 4, 0, 2, 1);
  grid->addWidget(RzButton1, 5, 3, Qt::AlignRight);
  grid->setColumnStretch(2, 1);

  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

  AboutFormvaleDB = this;
  FormCreate();
}

TAboutFormvaleDB::~TAboutFormvaleDB() {
  if (AboutFormvaleDB == this) AboutFormvaleDB = nullptr;
}

void TAboutFormvaleDB::SetIcon(int id) {
  iconId_ = id;
  Image1->setPixmap(ConnectionIcon(id).pixmap(32, 32));
}

void TAboutFormvaleDB::FormCreate() {
  fvdb::Database& db = dm_.ZADOVeroDoreBase;
  setWindowTitle(QStringLiteral("About Formvale's ") + kProgramAlias.mid(2, 4) +
                 QStringLiteral(" Database"));
  Label1->clear();
  Label6->clear();
  Label7->clear();

  // The alias as ADS.INI names it.
  const QString adsIni =
      dm_.Settings().AdsIniPath.isEmpty()
          ? QDir(dm_.Settings().ProgramFolder).filePath(QStringLiteral("ADS.INI"))
          : dm_.Settings().AdsIniPath;
  QString alias = QStringLiteral("Cannot read alias from ADS.INI");
  try {
    fvsettings::IniFile ini(adsIni);
    alias = ini.readString(QStringLiteral("databases"), kProgramAlias, alias);
  } catch (const std::exception&) {
  }
  Label3->setText(alias);
  // The engine the current-year database lives in.
  const bool onServer = db.engine() == fvdb::Engine::Server;
  ProductName->setText(onServer ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLCipher"));

  QString version;
  if (db.isConnected()) version = db.engineVersion();
  Label2->setText(version + QStringLiteral(" (Network Ready)"));

  const QFileInfo file(db.fileName().isEmpty() ? dm_.Settings().DatabasePath : db.fileName());
  // On the server the place is the server (without any password), and there is no file name.
  const QString folder =
      onServer ? fvdm::ServerDisplay(db.server()) : QDir::toNativeSeparators(file.absolutePath());
  Label9->setText(folder);
  fvui::setHint(Label9, folder + QLatin1Char('|'));
  if (2 * QFontMetrics(Label9->font()).horizontalAdvance(folder) > Label9->width()) {
    QFont small = Label9->font();
    small.setPointSize(8);
    Label9->setFont(small);
  }
  Label11->setText((onServer ? QString() : file.fileName()) +
                   (db.isConnected() && db.inTransaction()
                        ? QStringLiteral("  [ In Transaction ]")
                        : QStringLiteral(" [ No Transactions Pending ]")));

  // The file size, read without touching the connection; a server database has no file of
  // ours, so the server tells its size.
  const auto showSize = [this](double bytes) {
    Label7->setText(Vexmo::Format(QStringLiteral("(%g Bytes, %.1f KB)"), {bytes, bytes / 1024.0}));
  };
  if (onServer) {
    if (db.isConnected()) showSize(double(db.fileSize()));
  } else {
    QFile f(file.absoluteFilePath());
    if (f.open(QIODevice::ReadOnly)) showSize(double(f.size()));
  }

  if (!db.isConnected()) {
    SetIcon(35);
    fvui::setHint(Image1, QStringLiteral("You are not connected|"));
    if (db.password().isEmpty()) Label1->setText(QStringLiteral("(NOT AUTHORIZED)"));
    Timer1->start();
  } else {
    SetIcon(37);
    fvui::setHint(Image1, QStringLiteral("You are connected|"));
    if (db.isReadOnly()) {
      Label1->setText(QStringLiteral("(READ ONLY)"));
      SetIcon(36);
    }
    Label6->setText(QString::number(db.tableNames().size()));
  }
}

void TAboutFormvaleDB::Timer1Timer() {
  SetIcon(blinkTag_ == 1 ? 35 : 34);
  blinkTag_ = blinkTag_ == 1 ? 0 : 1;
}

void TAboutFormvaleDB::FormShow() {
  lower();
  raise();
}

void TAboutFormvaleDB::FormClose() { Timer1->stop(); }

void TAboutFormvaleDB::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TAboutFormvaleDB::closeEvent(QCloseEvent* event) {
  FormClose();
  QDialog::closeEvent(event);
}

void TAboutFormvaleDB::done(int result) {
  FormClose();
  QDialog::done(result);
}
