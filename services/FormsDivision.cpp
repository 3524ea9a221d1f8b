// The forms-shop window: its links, the Messages pane while it shows, and the start-up switch.
#include "services/FormsDivision.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "platform/settings/SettingsStore.h"
#include "platform/ui/HintText.h"
#include "shell/Main.h"

// Shows a picture above a bar of search links and turns a click on a link into a shop page in the
// browser. The constructor makes one label for each pair from Links() and stores the search text
// on the label; eventFilter reads it back and passes it through LinkClick and ListPageAddress to
// the main window. This pointer and the main window's FormsShopWindowExists are set together at
// the end of the constructor and cleared together in the destructor. done() saves the start-up
// choice when the dialog ends.
TfmFormsDivision* fmFormsDivision = nullptr;

namespace {

const QString kDefaultShop = QStringLiteral("https://forms.formvale.com");

// Gives an empty string when there is no main window; callers take empty as "not set" and use
// their own default.
QString WebSetting(const char* name) {
  if (!fvMain) return QString();
  return fvMain->SettingsKey().readString(QStringLiteral("Web"), QLatin1String(name)).trimmed();
}

QString ShopHost() {
  const QString host = WebSetting("FormsShop");
  return host.isEmpty() ? kDefaultShop : host;
}

// The shop's site name: its setting, else the host's name.
QString ShopName() {
  const QString name = WebSetting("FormsShopName");
  if (!name.isEmpty()) return name;
  QString host = ShopHost();
  // Without a scheme QUrl would read "forms.formvale.com" as a path and host() would be empty.
  if (!host.contains(QLatin1String("://"))) host.prepend(QLatin1String("https://"));
  return QUrl(host).host();
}

const char* const kLinkStyle = "color: %1; text-decoration: %2;";

}  // namespace

TfmFormsDivision::TfmFormsDivision(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmFormsDivision"));
  setProperty("HelpContext", 5234);  // F1 anywhere in the window
  // The window deletes itself once closed, so it must be created with new and not be used after a
  // close.
  setAttribute(Qt::WA_DeleteOnClose);
  const QString phone = WebSetting("FormsShopPhone");
  setWindowTitle(QStringLiteral("Need Forms? Visit ") + ShopName() +
                 (phone.isEmpty() ? QString() : QStringLiteral(" * ") + phone));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The picture fills the window; the check box and the links lie over its foot.
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setCursor(Qt::PointingHandCursor);
  const QPixmap picture(ResourcesFolder + QStringLiteral("/FormsDivision.png"));
  if (!picture.isNull()) {
    Image1->setPixmap(picture);
  } else {
    Image1->setText(QStringLiteral("Forms Division"));
    Image1->setMinimumSize(560, 300);
    QFont big = Image1->font();
    big.setPointSize(big.pointSize() * 3);
    big.setBold(true);
    Image1->setFont(big);
  }
  // A label paints no background of its own by default; without this the navy palette colour would
  // not show behind the picture or the text.
  Image1->setAutoFillBackground(true);
  QPalette navy = Image1->palette();
  navy.setColor(QPalette::Window, QColor(0, 32, 96));
  navy.setColor(QPalette::WindowText, Qt::white);
  Image1->setPalette(navy);
  Image1->installEventFilter(this);
  layout->addWidget(Image1, 1);

  auto* foot = new QWidget(this);
  foot->setAutoFillBackground(true);
  foot->setPalette(navy);
  auto* footLayout = new QVBoxLayout(foot);
  cbShowAtStart = new QCheckBox(QStringLiteral("&Show this window at startup"), foot);
  cbShowAtStart->setObjectName(QStringLiteral("cbShowAtStart"));
  // Starts ticked without reading the setting; only taking the tick away has an effect, in done().
  cbShowAtStart->setChecked(true);
  cbShowAtStart->setPalette(navy);
  footLayout->addWidget(cbShowAtStart);
  auto* bar = new QHBoxLayout();
  const QString site = ShopName();
  const auto links = Links();
  for (int i = 0; i < links.size(); ++i) {
    const auto& [caption, filter] = links[i];
    // A bullet goes before each link but the first, so none stands at either end of the bar.
    if (i > 0) {
      auto* bullet = new QLabel(QStringLiteral("\u2022"), foot);
      bullet->setPalette(navy);
      bar->addWidget(bullet);
    }
    auto* link = new QLabel(caption, foot);
    // The name is the caption without blanks: "Laser Forms" becomes "lnkLaserForms".
    link->setObjectName(QStringLiteral("lnk") + QString(caption).remove(QLatin1Char(' ')));
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QString::fromLatin1(kLinkStyle).arg(QStringLiteral("white"),
                                                              QStringLiteral("none")));
    // Kept apart from the caption because the two can differ: "Income Tax Folders" searches for
    // "Folders".
    link->setProperty("FilterText", filter);
    link->setProperty("Visited", false);
    fvui::setHint(link, LinkHint(caption, site));
    link->installEventFilter(this);
    LinkLabels << link;
    bar->addWidget(link);
  }
  bar->addStretch();
  footLayout->addLayout(bar);
  layout->addWidget(foot);
  fmFormsDivision = this;
  if (fvMain) fvMain->FormsShopWindowExists = true;
}

TfmFormsDivision::~TfmFormsDivision() {
  // If a newer window has taken over the pointer, the late end of this one must not clear it or
  // the flag.
  if (fmFormsDivision == this) {
    fmFormsDivision = nullptr;
    if (fvMain) fvMain->FormsShopWindowExists = false;
  }
}

QList<std::pair<QString, QString>> TfmFormsDivision::Links() {
  return {{QStringLiteral("Laser Forms"), QStringLiteral("Laser Cut Sheet")},
          {QStringLiteral("Laser Kits"), QStringLiteral("Laser Kit")},
          {QStringLiteral("Envelopes"), QStringLiteral("Window Envelopes")},
          {QStringLiteral("Continuous Forms"), QStringLiteral("Continuous Forms")},
          {QStringLiteral("Pressure Seal"), QStringLiteral("Pressure Seal Forms")},
          {QStringLiteral("Presentation Envelopes"), QStringLiteral("Presentation Envelopes")},
          {QStringLiteral("Income Tax Folders"), QStringLiteral("Folders")},
          {QStringLiteral("Labor Law"), QStringLiteral("Labor Law Posters")},
          {QStringLiteral("ACA Tax Forms"), QStringLiteral("ACA")}};
}

QString TfmFormsDivision::LinkHint(const QString& caption, const QString& siteName) {
  return QStringLiteral("Search for ") + caption + QStringLiteral(" at~") + siteName +
         QStringLiteral("|");
}

bool TfmFormsDivision::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
    // With WA_DeleteOnClose the deletion is put off to the event loop, so returning through this
    // object is still allowed.
    close();  // Image1Click
    return true;
  }
  auto* link = qobject_cast<QLabel*>(watched);
  if (link && LinkLabels.contains(link)) {
    // The click sets this property, and later Enter and Leave events read it, so a visited link
    // keeps its light blue and only the underline changes.
    const bool visited = link->property("Visited").toBool();
    const QString color = visited ? QStringLiteral("#87ceeb") : QStringLiteral("white");
    switch (event->type()) {
      case QEvent::Enter:
        link->setStyleSheet(QString::fromLatin1(kLinkStyle).arg(color, QStringLiteral("underline")));
        break;
      case QEvent::Leave:
        link->setStyleSheet(QString::fromLatin1(kLinkStyle).arg(color, QStringLiteral("none")));
        break;
      case QEvent::MouseButtonRelease:
        link->setProperty("Visited", true);
        link->setStyleSheet(QString::fromLatin1(kLinkStyle).arg(QStringLiteral("#87ceeb"),
                                                                  QStringLiteral("underline")));
        LinkClick(link->property("FilterText").toString());
        return true;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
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
  // Encoded beforehand because QUrlQuery leaves a plus sign as it is, and web servers commonly
  // read that as a blank.
  query.addQueryItem(QStringLiteral("FilterText"),
                     QString::fromLatin1(QUrl::toPercentEncoding(filterText)));
  url.setQuery(query);
  return url.toString(QUrl::FullyEncoded);
}

void TfmFormsDivision::LinkClick(const QString& filterText) {
  const QString address = ListPageAddress(ShopHost(), filterText);
  if (!address.isEmpty() && fvMain) fvMain->OpenWebPage(address);
}

namespace {
// Also the mark by which hideEvent knows its own line, so showing and comparing must use this same
// constant.
const char* const kGuideText = "Click on a link to search our Forms Division";
}  // namespace

void TfmFormsDivision::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  if (fvMain) fvMain->ShowStatusText(QString::fromLatin1(kGuideText));
}

void TfmFormsDivision::hideEvent(QHideEvent* event) {
  // However the window goes (closed, hidden, taken down with the program), its guide line
  // goes with it; a text shown since by another window stays.
  if (fvMain && fvMain->pnMessages && fvMain->pnMessages->text() == QLatin1String(kGuideText))
    fvMain->ClearStatusText();
  QDialog::hideEvent(event);
}

// The close box and a click on the picture arrive here too, since QDialog turns closing a visible
// dialog into reject(). The setting is only ever switched off here; a ticked box leaves it as it
// was.
void TfmFormsDivision::done(int result) {
  if (fvMain) {
    fvMain->ClearStatusText();
    if (!cbShowAtStart->isChecked()) fvMain->Settings().FormsDivision2015 = false;
  }
  QDialog::done(result);
}
