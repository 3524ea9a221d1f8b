// The country-codes list.
#include "shell/uCountryCodes.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "core/fvdm/FVDMod.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbGrid.h"
#include "shell/Main.h"

TfvCountryCodes* fvCountryCodes = nullptr;

TfvCountryCodes::TfvCountryCodes(TFVDM& dm, QWidget* parent) : QDialog(parent), dm_(dm) {
  setObjectName(QStringLiteral("fvCountryCodes"));
  setProperty("HelpContext", 5205);  // F1 anywhere in the window
  setWindowTitle(QStringLiteral("FIPS Country Codes"));
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setMinimumWidth(kMinimumWidth);
  resize(kMinimumWidth, 300);

  CountryDS = new fvui::DataSource(&dm_.Country, this);
  CountryDS->setObjectName(QStringLiteral("CountryDS"));
  CountryDS->setAutoEdit(false);
  CountryGrid = new fvui::DbGrid(this);
  CountryGrid->setObjectName(QStringLiteral("CountryGrid"));
  CountryGrid->setDataSource(CountryDS);
  CountryGrid->setReadOnly(true);
  CountryGrid->setRowSelect(true);
  CountryGrid->setShowIndicator(false);
  CountryGrid->setLetterKeyLocates(true);
  CountryGrid->setIndexOnTitleClick(false);
  designWidths_ = {200, 60};
  fvui::DbGridColumn country{QStringLiteral("Country"), QStringLiteral("Country")};
  country.widthPixels = designWidths_[0];
  fvui::DbGridColumn code{QStringLiteral("Code"), QStringLiteral("Code")};
  code.widthPixels = designWidths_[1];
  code.alignment = Qt::AlignCenter;
  CountryGrid->setColumns({country, code});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CountryGrid);

  fvCountryCodes = this;
  FormCreate();
}

TfvCountryCodes::~TfvCountryCodes() {
  if (fvCountryCodes == this) fvCountryCodes = nullptr;
}

void TfvCountryCodes::FormCreate() {
  move(75, 75);
  setWindowTitle(windowTitle() + QStringLiteral(" (") + QStringLiteral("2015") + QLatin1Char(')'));
}

QVector<int> TfvCountryCodes::SpreadExtraWidth(const QVector<int>& widths, int extra) {
  QVector<int> result = widths;
  if (result.size() < 2) return result;
  for (int i = 0; i < extra; ++i) result[(i % 2 == 0) ? 1 : 0] += 1;
  return result;
}

void TfvCountryCodes::FormShow() {
  if (width() <= kMinimumWidth) return;
  const QVector<int> widths = SpreadExtraWidth(designWidths_, width() - kMinimumWidth);
  for (int c = 0; c < widths.size(); ++c) CountryGrid->setColumnWidth(c, widths[c]);
}

void TfvCountryCodes::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void ShowCountryCodes() {
  if (!FVDM) return;
  if (!fvCountryCodes) new TfvCountryCodes(*FVDM, fvMain);  // sets fvCountryCodes
  if (!FVDM->Country.active()) FVDM->Country.open();
  fvCountryCodes->show();
  fvCountryCodes->raise();
  fvCountryCodes->activateWindow();
}
