// The forms-shop window: its links, the Messages pane while it shows, and the start-up switch.
#include "services/FormsDivision.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "platform/settings/SettingsStore.h"
#include "shell/Main.h"

TfmFormsDivision* fmFormsDivision = nullptr;

namespace {

const QString kDefaultShop = QStringLiteral("https://forms.formvale.com");

QString ShopHost() {
  if (!fvMain) return kDefaultShop;
  const QString host = fvMain->SettingsKey()
                           .readString(QStringLiteral("Web"), QStringLiteral("FormsShop"))
                           .trimmed();
  return host.isEmpty() ? kDefaultShop : host;
}

}  // namespace

TfmFormsDivision::TfmFormsDivision(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmFormsDivision"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Formvale Forms Division"));
  auto* layout = new QVBoxLayout(this);
  lbTitle = new QLabel(QStringLiteral("Laser forms, envelopes and supplies for the 2015 filing "
                                      "season"),
                       this);
  QFont bold = lbTitle->font();
  bold.setBold(true);
  lbTitle->setFont(bold);
  layout->addWidget(lbTitle);
  for (const QString& text : LinkTexts()) {
    auto* link = new QLabel(
        QStringLiteral("<a href=\"#\">") + text.toHtmlEscaped() + QStringLiteral("</a>"), this);
    link->setObjectName(QStringLiteral("lnk") + QString(text).remove(QLatin1Char(' ')));
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(link, &QLabel::linkActivated, this, [this, text] { LinkClick(text); });
    layout->addWidget(link);
  }
  cbShowAtStart = new QCheckBox(QStringLiteral("&Show this window at startup"), this);
  cbShowAtStart->setChecked(fvMain ? fvMain->Settings().FormsDivision2015 : true);
  layout->addWidget(cbShowAtStart);
  bClose = new QPushButton(QStringLiteral("&Close"), this);
  connect(bClose, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(bClose);
  fmFormsDivision = this;
  if (fvMain) fvMain->FormsShopWindowExists = true;
}

TfmFormsDivision::~TfmFormsDivision() {
  if (fmFormsDivision == this) {
    fmFormsDivision = nullptr;
    if (fvMain) fvMain->FormsShopWindowExists = false;
  }
}

QStringList TfmFormsDivision::LinkTexts() {
  return {QStringLiteral("1099"),     QStringLiteral("1098"), QStringLiteral("5498"),
          QStringLiteral("W-2"),      QStringLiteral("1095"), QStringLiteral("Envelopes"),
          QStringLiteral("Software"), QStringLiteral("Toner")};
}

QString TfmFormsDivision::ListPageAddress(const QString& host, const QString& filterText) {
  QString base = host.trimmed();
  if (!base.contains(QLatin1String("://"))) base.prepend(QLatin1String("https://"));
  QUrl url(base, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || url.scheme().toLower() != QLatin1String("https") ||
      !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()) {
    return QString();
  }
  url.setPath(QStringLiteral("/FormsListItems.php"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("FilterText"),
                     QString::fromLatin1(QUrl::toPercentEncoding(filterText)));
  url.setQuery(query);
  return url.toString(QUrl::FullyEncoded);
}

void TfmFormsDivision::LinkClick(const QString& filterText) {
  const QString address = ListPageAddress(ShopHost(), filterText);
  if (!address.isEmpty() && fvMain) fvMain->OpenWebPage(address);
}

void TfmFormsDivision::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (fvMain)
    fvMain->ShowStatusText(QStringLiteral("Click on a link to search our Forms Division"));
}

void TfmFormsDivision::done(int result) {
  if (fvMain) {
    fvMain->ClearStatusText();
    if (!cbShowAtStart->isChecked()) fvMain->Settings().FormsDivision2015 = false;
  }
  QDialog::done(result);
}
