// The state list window.
#include "core/fvdm/StateInf.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>

#include "core/fvdm/FVDMod.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/DbGrid.h"

TfvStateInformation* fvStateInformation = nullptr;

TfvStateInformation::TfvStateInformation(TFVDM& dm, fvsettings::IniFile& settings, QWidget* parent)
    : QDialog(parent), dm_(dm), settings_(settings) {
  setObjectName(QStringLiteral("fvStateInformation"));
  setWindowTitle(QStringLiteral("CFSP/FIPS Codes"));
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowContextHelpButtonHint);
  setMinimumWidth(kMinimumWidth);
  resize(kMinimumWidth, 270);
  setProperty("HelpContext", 171);  // F1 anywhere in the window

  StateGrid = new fvui::DbGrid(this);
  StateGrid->setObjectName(QStringLiteral("StateGrid"));
  StateGrid->setDataSource(dm_.StatesDS);
  StateGrid->setReadOnly(true);
  StateGrid->setRowSelect(true);
  StateGrid->setShowIndicator(false);
  StateGrid->setShowGrid(true);
  StateGrid->setLetterKeyLocates(true);
  StateGrid->setIndexOnTitleClick(false);
  fvui::DbGridColumn id{QStringLiteral("Id"), QStringLiteral("State")};
  id.widthPixels = 41;
  id.alignment = Qt::AlignCenter;
  fvui::DbGridColumn name{QStringLiteral("Name"), QStringLiteral("Name")};
  name.widthPixels = 150;
  name.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  fvui::DbGridColumn cfsp{QStringLiteral("CFSP"), QStringLiteral("CF/SF")};
  cfsp.widthPixels = 41;
  cfsp.alignment = Qt::AlignCenter;
  fvui::DbGridColumn fips{QStringLiteral("FIPSCode"), QStringLiteral("FIPS")};
  fips.widthPixels = 41;
  fips.alignment = Qt::AlignCenter;
  StateGrid->setColumns({id, name, cfsp, fips});
  QFont titles = StateGrid->horizontalHeader()->font();
  titles.setBold(true);
  StateGrid->setTitleFont(titles);
  StateGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(StateGrid);

  fvStateInformation = this;
  FormCreate();
}

TfvStateInformation::~TfvStateInformation() {
  if (fvStateInformation == this) fvStateInformation = nullptr;
}

void TfvStateInformation::FormCreate() {
  designWidths_ = {41, 150, 41, 41};
  // The year: the last four characters of the alias "FV2015".
  setWindowTitle(windowTitle() + QStringLiteral(" (") + QStringLiteral("FV2015").right(4) +
                 QLatin1Char(')'));
  RestorePosition();
  if (dm_.States.active() || !dm_.States.tableName().isEmpty())
    dm_.States.setIndexName(QStringLiteral("IX_NAME"));
}

void TfvStateInformation::RestorePosition() {
  QRect screen(0, 0, 1024, 768);
  if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->geometry();
  const QString section = QStringLiteral("StateInfo");
  int left = settings_.readInteger(section, QStringLiteral("Left"), (screen.width() - width()) / 2);
  int top = settings_.readInteger(section, QStringLiteral("Top"), (screen.height() - height()) / 2);
  const bool visible = settings_.readBool(section, QStringLiteral("Visible"), false);
  if (left < 0 || left > screen.width() - width()) left = 10;
  if (top < 0 || top > screen.height() - height()) top = 10;
  move(left, top);
  if (visible) show();
}

QVector<int> TfvStateInformation::SpreadExtraWidth(const QVector<int>& widths, int extra) {
  QVector<int> result = widths;
  if (result.isEmpty()) return result;
  for (int i = 0; i < extra; ++i) result[(1 + i) % result.size()] += 1;
  return result;
}

void TfvStateInformation::FormShow() {
  if (width() <= kMinimumWidth) return;
  const QVector<int> widths = SpreadExtraWidth(designWidths_, width() - kMinimumWidth);
  for (int c = 0; c < widths.size(); ++c) StateGrid->setColumnWidth(c, widths[c]);
}

void TfvStateInformation::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}
