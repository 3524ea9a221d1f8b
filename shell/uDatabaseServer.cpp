// The "Database Server" window; see uDatabaseServer.h.
#include "shell/uDatabaseServer.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/TopMostDialogs.h"
#include "core/fvdm/ServerSetting.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"

namespace {
const QString kServerWindowCaption = QStringLiteral("Database Server");
const QString kWarningStyle = QStringLiteral("color: #b00020;");

QLabel* Caption(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}
}  // namespace

fvdb::ServerCheck RunServerCheck(const QString& server) {
  fvdb::ServerCheck check;
  if (server.trimmed().isEmpty()) {
    check.message = QStringLiteral("No database server is named.");
    return check;
  }
  if (fvdm::ConnectionHasPassword(server)) {
    check.message = QString::fromUtf8(kPasswordInConnection);
    return check;
  }
  fvdm::TServerPasswords::BeginAttempt(server.trimmed());
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  check = fvdb::Database::checkServer(
      server.trimmed(),
      [server](QString& password) { return fvdm::TServerPasswords::Ask(server.trimmed(), password); });
  QGuiApplication::restoreOverrideCursor();
  if (!check.ok && check.message.isEmpty())
    check.message = QStringLiteral("The database server did not answer.");
  return check;
}

QString CheckDatabaseServer(const QString& server) {
  const fvdb::ServerCheck check = RunServerCheck(server);
  return check.ok ? QString() : check.message;
}

QStringList ServerCheckLines(const QString& server, const fvdb::ServerCheck& check) {
  if (!check.ok) return {QStringLiteral("Not reached: ") + check.message};
  TServerFields f;
  if (!ParseServer(server, f)) return {QStringLiteral("Reached the server.")};
  QStringList lines;
  const QStringList hosts = f.Hosts();
  QString where;
  // The server as the connection reached it (a service file or the environment may name
  // another than the fields): the one that answered, of a server and its standby.
  if (check.socket)
    where = check.host.isEmpty()
                ? QStringLiteral("the local server")
                : QStringLiteral("the local server (socket folder %1)").arg(check.host);
  else if (!check.host.isEmpty())
    where = check.host;
  else
    where = hosts.isEmpty() ? f.Other(QStringLiteral("hostaddr")) : hosts.first();
  const QString port = !check.port.isEmpty() ? check.port
                       : f.Port.isEmpty()    ? QStringLiteral("5432")
                                             : f.Port;
  lines << QStringLiteral("Reached %1, port %2, %3.")
               .arg(where, port,
                    f.Database.isEmpty() ? QStringLiteral("the database named after your login name")
                                         : QStringLiteral("database ") + f.Database);
  if (check.encrypted)
    lines << QStringLiteral("Encrypted, the server's certificate verified (sslmode=%1).")
                 .arg(check.sslMode.isEmpty() ? f.SslMode : check.sslMode);
  else
    lines << QStringLiteral("Local socket: no network encryption needed.");
  if (!check.version.isEmpty()) lines << QStringLiteral("Server version: PostgreSQL %1.").arg(check.version);
  if (!check.encoding.isEmpty()) lines << QStringLiteral("Database encoding: %1.").arg(check.encoding);
  if (!check.role.isEmpty()) lines << QStringLiteral("Signed in as the role %1.").arg(check.role);
  lines << (check.programTables > 0
                ? QStringLiteral("The program's tables are present (%1).").arg(check.programTables)
                : QStringLiteral("The database is empty: the program sets it up when first used."));
  return lines;
}

TfmDatabaseServer::TfmDatabaseServer(const QString& title, const QString& engineText,
                                     const QString& server, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("fmDatabaseServer"));
  setProperty("HelpContext", 5203);  // F1 anywhere in the window
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  lbEngine = new QLabel(engineText, this);
  lbEngine->setObjectName(QStringLiteral("lbEngine"));
  lbEngine->setWordWrap(true);
  layout->addWidget(lbEngine);

  auto* form = new QFormLayout();
  auto field = [this](const char* name, const QString& placeholder) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    e->setPlaceholderText(placeholder);
    return e;
  };
  edHost = field("edHost", QStringLiteral("host name, IP address, or socket folder"));
  edHost->setMinimumWidth(360);
  form->addRow(Caption(QStringLiteral("&Server:"), edHost, this), edHost);
  edStandby = field("edStandby", QStringLiteral("the standby server's host name, if there is one"));
  form->addRow(Caption(QStringLiteral("Stand&by server (optional):"), edStandby, this), edStandby);
  edPort = field("edPort", QStringLiteral("5432"));
  form->addRow(Caption(QStringLiteral("&Port:"), edPort, this), edPort);
  edDatabase = field("edDatabase", QStringLiteral("blank: the database named after your login name"));
  form->addRow(Caption(QStringLiteral("&Database:"), edDatabase, this), edDatabase);
  edCaFile = field("edCaFile", QStringLiteral("blank: ~/.postgresql/root.crt"));
  bBrowseCa = new QPushButton(QStringLiteral("Br&owse..."), this);
  bBrowseCa->setObjectName(QStringLiteral("bBrowseCa"));
  bBrowseCa->setAutoDefault(false);
  auto* caRow = new QHBoxLayout();
  caRow->addWidget(edCaFile, 1);
  caRow->addWidget(bBrowseCa);
  form->addRow(Caption(QStringLiteral("&CA certificate file:"), edCaFile, this), caRow);
  cbVerifyCa = new QCheckBox(
      QStringLiteral("&Accept a certificate without checking the server's name (verify-ca)"), this);
  cbVerifyCa->setObjectName(QStringLiteral("cbVerifyCa"));
  form->addRow(QString(), cbVerifyCa);
  layout->addLayout(form);

  lbEncryption = new QLabel(this);
  lbEncryption->setObjectName(QStringLiteral("lbEncryption"));
  lbEncryption->setWordWrap(true);
  layout->addWidget(lbEncryption);

  bAdvanced = new QToolButton(this);
  bAdvanced->setObjectName(QStringLiteral("bAdvanced"));
  bAdvanced->setText(QStringLiteral("Ad&vanced"));
  bAdvanced->setCheckable(true);
  bAdvanced->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  bAdvanced->setArrowType(Qt::RightArrow);
  bAdvanced->setAutoRaise(true);
  layout->addWidget(bAdvanced);
  pnAdvanced = new QWidget(this);
  pnAdvanced->setObjectName(QStringLiteral("pnAdvanced"));
  auto* advanced = new QVBoxLayout(pnAdvanced);
  advanced->setContentsMargins(0, 0, 0, 0);
  edServer = new QLineEdit(fvdm::ServerDisplay(server), pnAdvanced);
  edServer->setObjectName(QStringLiteral("edServer"));
  advanced->addWidget(
      Caption(QStringLiteral("Co&nnection string (libpq; never a password):"), edServer, pnAdvanced));
  advanced->addWidget(edServer);
  lbStringNote = new QLabel(pnAdvanced);
  lbStringNote->setObjectName(QStringLiteral("lbStringNote"));
  lbStringNote->setWordWrap(true);
  lbStringNote->setStyleSheet(kWarningStyle);
  advanced->addWidget(lbStringNote);
  layout->addWidget(pnAdvanced);

  auto* testRow = new QHBoxLayout();
  bTest = new QPushButton(QStringLiteral("&Test"), this);
  bTest->setObjectName(QStringLiteral("bTest"));
  bTest->setAutoDefault(false);
  testRow->addWidget(bTest, 0, Qt::AlignTop);
  lbChecked = new QLabel(this);
  lbChecked->setObjectName(QStringLiteral("lbChecked"));
  lbChecked->setWordWrap(true);
  lbChecked->setTextInteractionFlags(Qt::TextSelectableByMouse);
  testRow->addWidget(lbChecked, 1);
  layout->addLayout(testRow);

  auto* buttons = new QDialogButtonBox(this);
  bOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  bOK->setObjectName(QStringLiteral("bOK"));
  bCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  bCancel->setObjectName(QStringLiteral("bCancel"));
  layout->addWidget(buttons);

  // The string as stored shows in the fields; the string itself is left as it was until a field
  // is edited.
  StringEdited();
  // A string the fields cannot show is shown at once.
  bAdvanced->setChecked(!stringReadable_);
  pnAdvanced->setVisible(bAdvanced->isChecked());
  bAdvanced->setArrowType(bAdvanced->isChecked() ? Qt::DownArrow : Qt::RightArrow);

  connect(bAdvanced, &QToolButton::toggled, this, [this](bool on) {
    pnAdvanced->setVisible(on);
    bAdvanced->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
    adjustSize();
  });
  for (QLineEdit* e : {edHost, edStandby, edPort, edDatabase, edCaFile})
    connect(e, &QLineEdit::textChanged, this, [this] { FieldsEdited(); });
  connect(cbVerifyCa, &QCheckBox::toggled, this, [this] { FieldsEdited(); });
  connect(edServer, &QLineEdit::textChanged, this, [this] { StringEdited(); });
  connect(bBrowseCa, &QPushButton::clicked, this, fvui::guarded([this] { BrowseCa(); }));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(bTest, &QPushButton::clicked, this, fvui::guarded([this] { bTestClick(); }));
}

QString TfmDatabaseServer::Server() const { return edServer->text().trimmed(); }

void TfmDatabaseServer::FieldsEdited() {
  if (updating_) return;
  fields_.Host = edHost->text().trimmed();
  fields_.Standby = edStandby->text().trimmed();
  fields_.Port = edPort->text().trimmed();
  fields_.Database = edDatabase->text().trimmed();
  fields_.CaFile = edCaFile->text().trimmed();
  fields_.VerifyCa = cbVerifyCa->isChecked();
  const QString composed = ComposeServer(fields_);
  // What the string now asks for (the sslmode written, the session attributes).
  TServerFields read;
  stringReadable_ = ParseServer(composed, read);
  if (stringReadable_) {
    fields_.SslMode = read.SslMode;
    fields_.SessionAttrs = read.SessionAttrs;
  }
  updating_ = true;
  edServer->setText(composed);
  edServer->setCursorPosition(0);  // the start of the string in view: the server's name
  updating_ = false;
  lbStringNote->clear();
  ShowState();
}

void TfmDatabaseServer::StringEdited() {
  if (updating_) return;
  QString error;
  TServerFields read;
  stringReadable_ = ParseServer(Server(), read, &error);
  if (stringReadable_) {
    fields_ = read;
    lbStringNote->clear();
    ShowFields();
  } else {
    lbStringNote->setText(error);
  }
  ShowState();
}

void TfmDatabaseServer::ShowFields() {
  updating_ = true;
  edHost->setText(fields_.Host);
  edStandby->setText(fields_.Standby);
  edPort->setText(fields_.Port);
  edDatabase->setText(fields_.Database);
  edCaFile->setText(fields_.CaFile);
  cbVerifyCa->setChecked(fields_.VerifyCa);
  updating_ = false;
}

void TfmDatabaseServer::ShowState() {
  lbChecked->clear();  // a Test of another string
  const bool network = !fields_.Local();
  edCaFile->setEnabled(network);
  bBrowseCa->setEnabled(network);
  cbVerifyCa->setEnabled(network);
  if (!stringReadable_) {
    lbEncryption->setText(QStringLiteral("The connection string below cannot be read: ") +
                          lbStringNote->text());
    lbEncryption->setStyleSheet(kWarningStyle);
    return;
  }
  bool safe = true;
  lbEncryption->setText(EncryptionSentence(fields_, &safe));
  lbEncryption->setStyleSheet(safe ? QString() : kWarningStyle);
}

void TfmDatabaseServer::BrowseCa() {
  TTopMostOpenDialog dialog;
  dialog.Title = QStringLiteral("CA Certificate File");
  dialog.Filter = QStringLiteral("Certificates (*.crt;*.pem;*.cer)|*.crt;*.pem;*.cer|All files (*)|*");
  dialog.FileName = edCaFile->text().trimmed();
  if (!dialog.Execute(this)) return;
  edCaFile->setText(dialog.FileName);
}

bool TfmDatabaseServer::bTestClick() {
  const fvdb::ServerCheck check = RunServerCheck(Server());
  const QStringList lines = ServerCheckLines(Server(), check);
  lbChecked->setText(lines.join(QLatin1Char('\n')));
  if (check.ok) {
    fvui::prompter().message(fvui::MessageKind::Information, kServerWindowCaption,
                             QStringLiteral("Successful connection to the database server\r\n\r\n") +
                                 lines.join(QStringLiteral("\r\n")));
    return true;
  }
  fvui::prompter().message(fvui::MessageKind::Error, kServerWindowCaption,
                           QStringLiteral("Connection to the database server failed:\r\n\r\n") +
                               check.message);
  return false;
}
