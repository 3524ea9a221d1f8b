// The "Database Server" window; see uDatabaseServer.h.
#include "shell/uDatabaseServer.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/fvdm/ServerSetting.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"

namespace {
const QString kCaption = QStringLiteral("Database Server");
}

QString CheckDatabaseServer(const QString& server) {
  if (server.trimmed().isEmpty()) return QStringLiteral("No database server is named.");
  if (fvdm::ConnectionHasPassword(server)) {
    return QStringLiteral(
        "A password does not belong in the connection string: it would be stored in ADS.INI. "
        "Use a .pgpass file (readable by you alone) or let Formvale ask for it.");
  }
  fvdm::TServerPasswords::BeginAttempt(server.trimmed());
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const fvdb::ServerCheck check = fvdb::Database::checkServer(
      server.trimmed(),
      [server](QString& password) { return fvdm::TServerPasswords::Ask(server.trimmed(), password); });
  QGuiApplication::restoreOverrideCursor();
  if (check.ok) return QString();
  return check.message.isEmpty() ? QStringLiteral("The database server did not answer.")
                                 : check.message;
}

TfmDatabaseServer::TfmDatabaseServer(const QString& title, const QString& engineText,
                                     const QString& server, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("fmDatabaseServer"));
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  lbEngine = new QLabel(engineText, this);
  lbEngine->setObjectName(QStringLiteral("lbEngine"));
  lbEngine->setWordWrap(true);
  layout->addWidget(lbEngine);
  auto* hint = new QLabel(
      QStringLiteral("Connection string (host, port, dbname, user, sslmode; no password):"), this);
  hint->setWordWrap(true);
  layout->addWidget(hint);
  auto* row = new QHBoxLayout();
  edServer = new QLineEdit(fvdm::ServerDisplay(server), this);
  edServer->setObjectName(QStringLiteral("edServer"));
  edServer->setMinimumWidth(420);
  row->addWidget(edServer, 1);
  bTest = new QPushButton(QStringLiteral("&Test"), this);
  bTest->setObjectName(QStringLiteral("bTest"));
  bTest->setAutoDefault(false);
  row->addWidget(bTest);
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(this);
  bOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  bOK->setObjectName(QStringLiteral("bOK"));
  bCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  bCancel->setObjectName(QStringLiteral("bCancel"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(bTest, &QPushButton::clicked, this, fvui::guarded([this] { bTestClick(); }));
}

QString TfmDatabaseServer::Server() const { return edServer->text().trimmed(); }

bool TfmDatabaseServer::bTestClick() {
  const QString reason = CheckDatabaseServer(Server());
  if (reason.isEmpty()) {
    fvui::prompter().message(fvui::MessageKind::Information, kCaption,
                             QStringLiteral("Successful connection to the database server\r\n\r\n") +
                                 fvdm::ServerDisplay(Server()));
    return true;
  }
  fvui::prompter().message(fvui::MessageKind::Error, kCaption,
                           QStringLiteral("Connection to the database server failed:\r\n\r\n") +
                               reason);
  return false;
}
