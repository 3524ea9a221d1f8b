// The logged-users window.
#include "shell/uLoggedUsers.h"
#include "platform/ui/WaitCursor.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"

TfmLoggedUsers* fmLoggedUsers = nullptr;

namespace {

// The hourglass until the scope ends.
// Opens the table for shared use again, whatever state the failed step left it in.
void ReopenShared(fvdb::Table& users) {
  try {
    if (users.active()) users.close();
    users.setExclusive(false);
    users.open();
  } catch (const std::exception&) {
  }
}

}  // namespace

TfmLoggedUsers::TfmLoggedUsers(TFVDM& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
  setObjectName(QStringLiteral("fmLoggedUsers"));
  setProperty("HelpContext", 5204);  // F1 anywhere in the window
  setWindowTitle(QStringLiteral("Users Currently Working in Formvale"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  resize(660, 270);

  UsersDS = new fvui::DataSource(&dm_.ActiveUsers, this);
  UsersDS->setObjectName(QStringLiteral("UsersDS"));
  UsersDS->setAutoEdit(false);
  UsersGrid = new fvui::DbGrid(this);
  UsersGrid->setObjectName(QStringLiteral("UsersGrid"));
  UsersGrid->setDataSource(UsersDS);
  UsersGrid->setReadOnly(true);
  UsersGrid->setRowSelect(true);
  UsersGrid->setShowIndicator(false);
  UsersGrid->setIndexOnTitleClick(false);
  UsersGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  UsersGrid->setColumns({{QStringLiteral("UserID"), QStringLiteral("Logged User"), 24},
                         {QStringLiteral("ClientID"), QStringLiteral("Active Client"), 15},
                         {QStringLiteral("LogonDate"), QStringLiteral("Logon Date"), 19},
                         {QStringLiteral("MyGuid"), QStringLiteral("Session ID"), 45}});
  // This run's row: black on aqua.
  UsersGrid->onCalcCellColors = [](const fvui::DbGridCell& cell, fvui::DbGridCellStyle& style) {
    if (cell.values && cell.values->asString(QStringLiteral("MyGuid")).trimmed() == SessionId) {
      style.background = Qt::cyan;
      style.foreground = Qt::black;
    }
  };

  Legend = new QLabel(QStringLiteral(" INDICATES YOUR SESSION "), this);
  Legend->setObjectName(QStringLiteral("Legend"));
  QPalette aqua = Legend->palette();
  aqua.setColor(QPalette::Window, Qt::cyan);
  aqua.setColor(QPalette::WindowText, Qt::black);
  Legend->setPalette(aqua);
  Legend->setAutoFillBackground(true);
  Legend->adjustSize();
  bVerify = new QPushButton(QStringLiteral("&Verify"), this);
  bVerify->setObjectName(QStringLiteral("bVerify"));
  fvui::setHint(bVerify,
                QStringLiteral("Verifies the integrity of all logged users and active sessions|"));
  bClose = new QPushButton(QStringLiteral("&Close"), this);
  bClose->setObjectName(QStringLiteral("bClose"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bVerify);
  buttons->addWidget(bClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(UsersGrid, 1);
  layout->addWidget(Legend, 0, Qt::AlignHCenter);
  layout->addLayout(buttons);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, fvui::guardSlot(this, &TfmLoggedUsers::Timer1Timer));
  connect(bVerify, &QPushButton::clicked, this,
          fvui::guardSlot(this, &TfmLoggedUsers::bVerifyClick));
  connect(bClose, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });

  fmLoggedUsers = this;
  FormCreate();
}

TfmLoggedUsers::~TfmLoggedUsers() {
  Timer1->stop();
  if (fmLoggedUsers == this) fmLoggedUsers = nullptr;
}

void TfmLoggedUsers::FormCreate() {
  // 1. The legend is centred in the window by the layout.
  if (!dm_.ActiveUsers.active() && !dm_.ActiveUsers.exclusive()) dm_.ActiveUsers.open();
}

void TfmLoggedUsers::UpdateLegend() {
  Legend->setVisible(dm_.ActiveUsers.active() && dm_.ActiveUsers.recordCount() > 1);
}

void TfmLoggedUsers::FormShow() {
  // 2.
  raise();
  UpdateLegend();
  Timer1->start();
}

void TfmLoggedUsers::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  fvui::runGuarded([this] { FormShow(); });
}

void TfmLoggedUsers::Timer1Timer() {
  fvdb::Table& users = dm_.ActiveUsers;
  if (users.exclusive() || !users.active()) return;
  users.refresh();
  UsersGrid->gridModel()->invalidate();
  UpdateLegend();
}

void TfmLoggedUsers::bVerifyClick() {
  // 1.
  fvui::prompter().beep(fvui::BeepKind::Question);
  if (!Vexmo::ConfirmProceed(QStringLiteral("Verification requires exclusive access to Formvale!")))
    return;

  // 2. The table for this session alone.
  fvdb::Table& users = dm_.ActiveUsers;
  Timer1->stop();
  {
    fvui::WaitCursor wait;
    users.close();
    users.setExclusive(true);
    try {
      users.open();
    } catch (const std::exception&) {
      ReopenShared(users);
      Timer1->start();
      Vexmo::ErrorAbort(QStringLiteral(
          "Exclusive access denied!\r\n\r\nMake sure all users are logged off and try again"));
    }
    // 3-5. The other sessions' rows go; the table is shared again whatever happens.
    try {
      fvdb::Query& query = dm_.ABSWorkQuery;
      if (query.active()) query.close();
      query.setSql(QStringLiteral("DELETE FROM {ActiveUsers} WHERE MyGuid <> :guid"));
      query.clearParams();
      query.setParam(QStringLiteral("guid"), SessionId);
      query.execSql();
    } catch (...) {
      ReopenShared(users);
      Timer1->start();
      throw;
    }
    users.close();
    users.setExclusive(false);
    users.open();
  }
  UsersGrid->gridModel()->invalidate();
  UpdateLegend();
  Timer1->start();
  fvui::prompter().message(fvui::MessageKind::Information, QStringLiteral("Session Verification"),
                           QStringLiteral("Completed successfully!"));
}

void ShowLoggedUsers() {
  if (!FVDM) return;
  QPointer<TfmLoggedUsers> window = new TfmLoggedUsers(*FVDM);
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  fvui::prompter().execDialog(*window);
  delete window.data();
}
