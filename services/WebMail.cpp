// The web-mail request window; see WebMail.h.
#include "services/WebMail.h"

#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

#include "core/vexmo/Files.h"
#include "core/vexmo/Keyboard.h"
#include "core/vexmo/Messages.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"
#include "shell/MainSettings.h"
#include "shell/Services.h"

// Collects the details for one of four service requests and turns them into a web address for the
// main window. RunWebMailRequest picks the page through the setters and runs the window modally;
// showing it makes FormShow fill the edits from the remembered settings. bSubmitClick checks the
// visible page's edits, builds the address with the helpers below, hands it over through
// SetPendingURL, stores the values for next time and accepts. The remembered values live in
// members shared by all pages, so an e-mail address entered on one page is offered on the others.
TfmWebMail* fmWebMail = nullptr;

namespace webmail_detail {

// The e-mail address, name, telephone and fax are values of this section itself. Each order number
// has a subsection of its own, such as "WebMailDefault\EfileOrder", and is stored there under
// kValueName.
const QString kSection = QStringLiteral("WebMailDefault");
const QString kValueName = QStringLiteral("FV2015");
const char* const kDefaultPrimaryHost = "www.formvale.com";
const char* const kDefaultAlternateHost = "secure.formvale.com";

// An edit of the window: its name, maximum length and the hint its messages name; upper-case
// edits turn what is typed into capitals as it is typed.
QLineEdit* MakeEdit(QWidget* parent, const char* name, int maxLength, const char* hint,
                    bool upper) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setMaxLength(maxLength);
  e->setToolTip(QLatin1String(hint));
  // Required reads this property back to name the field in its message, so an edit without it
  // would give a message with no name.
  e->setProperty("fvHint", QLatin1String(hint));
  // textEdited fires for typing but not for setText, so the setText below does not call the
  // handler again. For the same reason FormShow's remembered values are shown as stored, not put
  // into capitals.
  if (upper)
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
      const QString up = text.toUpper();
      if (up == text) return;
      // setText moves the cursor to the end; without putting it back, typing in the middle of a
      // word would jump there after each small letter.
      const int at = e->cursorPosition();
      e->setText(up);
      e->setCursorPosition(at);
    });
  return e;
}

QLabel* MakeCaption(QWidget* parent, const char* caption, QWidget* buddy) {
  auto* l = new QLabel(QLatin1String(caption), parent);
  // The buddy makes the letter after "&" in the caption move the focus to the field.
  l->setBuddy(buddy);
  return l;
}

// The trimmed text of a required edit: focused first, then a message when empty.
QString Required(QLineEdit* e) {
  e->setFocus();
  const QString text = e->text().trimmed();
  // For an empty order number the message reads "Order Number" is a required field, with the name
  // taken from the edit's hint.
  if (text.isEmpty())
    Vexmo::ErrorAbortFmt(QStringLiteral("\"%s\" is a required field"),
                         {e->property("fvHint").toString()});
  return text;
}

// The same for an e-mail address, which must also be valid.
QString RequiredEmail(QLineEdit* e) {
  const QString text = Required(e);
  if (!Vexmo::IsValidEmail(text))
    Vexmo::ErrorAbortFmt(QStringLiteral("\"%s\" in not a valid email address"), {text});
  return text;
}

// The address of the service host: "https://host" for either server, since every request
// carries a name, an e-mail address or a telephone number (a host setting with its own scheme
// keeps it).
QString HostAddress(const QString& host) {
  QString h = host.trimmed();
  while (h.endsWith(QLatin1Char('/'))) h.chop(1);
  if (h.contains(QStringLiteral("://"))) return h;
  return QStringLiteral("https://") + h;
}

// The page's address with its query, each value percent-encoded as a query value.
QString RequestUrl(const QString& hostAddress, const QString& page,
                   const std::vector<std::pair<const char*, QString>>& query) {
  QString url = hostAddress + QLatin1Char('/') + page;
  // The first pair follows "?" and the later ones "&", as in
  // "efileservice.php?OrderNo=12&Transmittal=%2Ftmp%2Fa.txt". Because the values are encoded, an
  // "&" inside one cannot start a new pair; the keys are fixed words and go in as they are.
  QChar sep = QLatin1Char('?');
  for (const auto& [key, value] : query) {
    url += sep + QLatin1String(key) + QLatin1Char('=') +
           QString::fromLatin1(QUrl::toPercentEncoding(value));
    sep = QLatin1Char('&');
  }
  return url;
}

}  // namespace webmail_detail

// Builds all four pages at once, one below the other, and leaves it to ShowPage to hide all but
// one. The small lambdas keep the pages alike; a star in a caption marks a field that bSubmitClick
// insists on, or the transmittal file.
TfmWebMail::TfmWebMail(QWidget* parent) : QDialog(parent) {
  namespace d = webmail_detail;
  setObjectName(QStringLiteral("fmWebMail"));
  setProperty("HelpContext", 5215);  // F1 anywhere in the window
  setWindowTitle(QStringLiteral("Web Mail Interface"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);

  auto page = [this, layout](const char* name, const char* caption) {
    auto* g = new QGroupBox(QLatin1String(caption), this);
    g->setObjectName(QLatin1String(name));
    // The row, fileLabel and servicePane helpers cast the group's layout to QFormLayout without a
    // check, so a page must get this kind of layout.
    g->setLayout(new QFormLayout());
    layout->addWidget(g);
    return g;
  };
  auto row = [](QGroupBox* g, const char* caption, QWidget* field) {
    static_cast<QFormLayout*>(g->layout())->addRow(d::MakeCaption(g, caption, field), field);
  };
  auto fileLabel = [](QGroupBox* g, const char* name) {
    auto* l = new QLabel(g);
    l->setObjectName(QLatin1String(name));
    // The same 320 pixels to which SetTransmittal shortens the path; change both together.
    l->setMinimumWidth(320);
    static_cast<QFormLayout*>(g->layout())->addRow(new QLabel(QStringLiteral("Transmittal *"), g),
                                                   l);
    return l;
  };
  auto servicePane = [](QGroupBox* g, const char* name, const QString& text) {
    auto* l = new QLabel(text, g);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setToolTip(QStringLiteral("Outsourcing Service"));
    static_cast<QFormLayout*>(g->layout())->addRow(l);
    return l;
  };

  pnTechSupport = page("pnTechSupport", "Technical Support Request");
  // Names, telephone and fax numbers and order numbers are put into capitals; e-mail addresses
  // stay as typed.
  edTSName = d::MakeEdit(pnTechSupport, "edTSName", 50, "Your Name", true);
  edTSEmail = d::MakeEdit(pnTechSupport, "edTSEmail", 50, "Email", false);
  edTSPhone = d::MakeEdit(pnTechSupport, "edTSPhone", 50, "Telephone", true);
  row(pnTechSupport, "Your &Name *", edTSName);
  row(pnTechSupport, "&Email *", edTSEmail);
  row(pnTechSupport, "&Telephone *", edTSPhone);

  pnEFile = page("pnEFile", "EFILE Service");
  edEFOrderNo = d::MakeEdit(pnEFile, "edEFOrderNo", 10, "Order Number", true);
  edEFEmail = d::MakeEdit(pnEFile, "edEFEmail", 50, "Email", false);
  row(pnEFile, "&Order No. *", edEFOrderNo);
  row(pnEFile, "&Email *", edEFEmail);
  lbEFTransmittal = fileLabel(pnEFile, "lbEFTransmittal");
  lbEFService = servicePane(pnEFile, "lbEFService", QStringLiteral("IRS FIRE SYSTEM"));

  pnBulkTin = page("pnBulkTin", "Bulk TIN Matching Service");
  edBTOrderNo = d::MakeEdit(pnBulkTin, "edBTOrderNo", 10, "Order Number", true);
  edBTEmail = d::MakeEdit(pnBulkTin, "edBTEmail", 50, "Email", false);
  row(pnBulkTin, "&Order No. *", edBTOrderNo);
  row(pnBulkTin, "&Email *", edBTEmail);
  lbBTTransmittal = fileLabel(pnBulkTin, "lbBTTransmittal");
  lbBTService = servicePane(pnBulkTin, "lbBTService", QStringLiteral("IRS e-Services"));

  pnPrintMail = page("pnPrintMail", "Print and Mail Service");
  edPMOrderNo = d::MakeEdit(pnPrintMail, "edPMOrderNo", 10, "Order Number", true);
  edPMEmail = d::MakeEdit(pnPrintMail, "edPMEmail", 50, "Email", false);
  edPMFax = d::MakeEdit(pnPrintMail, "edPMFax", 50, "Fax Number", true);
  row(pnPrintMail, "&Order No. *", edPMOrderNo);
  row(pnPrintMail, "&Email *", edPMEmail);
  row(pnPrintMail, "&Fax No. *", edPMFax);
  lbPMTransmittal = fileLabel(pnPrintMail, "lbPMTransmittal");

  // The service hosts.
  PrimaryHost = QLatin1String(d::kDefaultPrimaryHost);
  AlternateHost = QLatin1String(d::kDefaultAlternateHost);
  if (fvMain) {
    const auto& key = fvMain->SettingsKey();
    // The built-in host is passed as the default, so it holds when the setting does not exist.
    PrimaryHost = key.readString(QStringLiteral("Web"), QStringLiteral("WebMailHost"), PrimaryHost)
                      .trimmed();
    AlternateHost =
        key.readString(QStringLiteral("Web"), QStringLiteral("WebMailAltHost"), AlternateHost)
            .trimmed();
  }
  rbPrimary = new QRadioButton(QStringLiteral("Use %1").arg(PrimaryHost), this);
  rbPrimary->setObjectName(QStringLiteral("rbPrimary"));
  rbPrimary->setChecked(true);
  // Radio buttons with the same parent exclude each other, so testing this one in bSubmitClick is
  // enough to know the choice.
  rbAlternate = new QRadioButton(QStringLiteral("Use &Alternate SSL Server"), this);
  rbAlternate->setObjectName(QStringLiteral("rbAlternate"));
  layout->addWidget(rbPrimary);
  layout->addWidget(rbAlternate);

  auto* buttons = new QHBoxLayout();
  bSubmit = new QPushButton(QStringLiteral("&Submit"), this);
  bSubmit->setObjectName(QStringLiteral("bSubmit"));
  bSubmit->setDefault(true);
  bCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  bCancel->setObjectName(QStringLiteral("bCancel"));
  buttons->addStretch();
  buttons->addWidget(bSubmit);
  buttons->addWidget(bCancel);
  layout->addLayout(buttons);
  connect(bSubmit, &QPushButton::clicked, this, fvui::guarded([this] { bSubmitClick(); }));
  // Cancelling goes straight to reject, so nothing is remembered and no address is handed over.
  connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);

  // Both settings are passed as functions, so they can be looked up at the time of a key press
  // instead of being fixed here.
  Vexmo::InstallEnterAsTab(
      this, [] { return fvMain && fvMain->Settings().EnterIsTab; },
      [] { return fvMain && fvMain->Settings().AutoMaticReturn; });
  fmWebMail = this;
  ShowPage(Page::TechSupport);
}

TfmWebMail::~TfmWebMail() {
  // Cleared only while it still points here, so that a window made later keeps its entry.
  if (fmWebMail == this) fmWebMail = nullptr;
}

// Keeps exactly one page visible and enabled, and records it in page_, which FormShow uses for the
// first focus and bSubmitClick for the choice of request. Hidden pages take no room in the layout,
// so adjustSize then fits the window to the page that is left.
void TfmWebMail::ShowPage(Page page) {
  page_ = page;
  pnTechSupport->setVisible(page == Page::TechSupport);
  pnEFile->setVisible(page == Page::EFile);
  pnBulkTin->setVisible(page == Page::BulkTin);
  pnPrintMail->setVisible(page == Page::PrintMail);
  pnTechSupport->setEnabled(page == Page::TechSupport);
  pnEFile->setEnabled(page == Page::EFile);
  pnBulkTin->setEnabled(page == Page::BulkTin);
  pnPrintMail->setEnabled(page == Page::PrintMail);
  adjustSize();
}

// As with the three setters after it, false changes nothing, so a page is left only by choosing
// another one.
void TfmWebMail::SetTechSupport(bool on) {
  if (on) ShowPage(Page::TechSupport);
}
void TfmWebMail::SetEFileService(bool on) {
  if (on) ShowPage(Page::EFile);
}
void TfmWebMail::SetBulkTinService(bool on) {
  if (on) ShowPage(Page::BulkTin);
}
void TfmWebMail::SetPrintMailService(bool on) {
  if (on) ShowPage(Page::PrintMail);
}

// This setter and the two below set the kind code for the subject line together with the text of
// the service pane, so the two agree. False leaves both alone; if several are switched on, the
// last call counts.
void TfmWebMail::SetIrsFire(bool on) {
  if (!on) return;
  kind_ = QStringLiteral("I");
  lbEFService->setText(QStringLiteral("IRS FIRE SYSTEM"));
}
void TfmWebMail::SetSsaW2(bool on) {
  if (!on) return;
  kind_ = QStringLiteral("W2");
  lbEFService->setText(QStringLiteral("SSA BSO (W-2)"));
}
void TfmWebMail::SetSsaW2c(bool on) {
  if (!on) return;
  kind_ = QStringLiteral("W2C");
  lbEFService->setText(QStringLiteral("SSA BSO (W-2C)"));
}

// The full path goes to the member that target points to, and the submit reads that member. The
// label holds only a shortened form and must not be used as the path.
void TfmWebMail::SetTransmittal(QLabel* label, const QString& path, QString* target) {
  *target = path;
  // Shortened inside the path to fit; the whole path is the hint.
  label->setText(QFontMetrics(label->font()).elidedText(path, Qt::ElideMiddle, 320));
  label->setToolTip(path + QLatin1Char('|') + path);
}
void TfmWebMail::SetEFileTransmittal(const QString& path) {
  SetTransmittal(lbEFTransmittal, path, &efileTransmittal_);
}
void TfmWebMail::SetBulkTinTransmittal(const QString& path) {
  SetTransmittal(lbBTTransmittal, path, &bulkTinTransmittal_);
}
void TfmWebMail::SetPMailTransmittal(const QString& path) {
  SetTransmittal(lbPMTransmittal, path, &pmailTransmittal_);
}

// Values are read one after the other, so a failure part-way keeps those already read and leaves
// the rest of the members as they were.
void TfmWebMail::ReadRemembered() {
  namespace d = webmail_detail;
  if (!fvMain) return;
  try {
    const auto& key = fvMain->SettingsKey();
    email_ = key.readString(d::kSection, QStringLiteral("EMail"));
    name_ = key.readString(d::kSection, QStringLiteral("Name"));
    phone_ = key.readString(d::kSection, QStringLiteral("Phone"));
    fax_ = key.readString(d::kSection, QStringLiteral("Fax"));
    efileOrder_ = key.readString(d::kSection + QStringLiteral("\\EfileOrder"), d::kValueName);
    bulkTinOrder_ = key.readString(d::kSection + QStringLiteral("\\BulkTinOrder"), d::kValueName);
    pmailOrder_ = key.readString(d::kSection + QStringLiteral("\\PMailOrder"), d::kValueName);
  } catch (const std::exception&) {
    // Unreadable settings leave the fields empty.
  }
}

// Writes all seven values whichever page was used. Those of the other pages still hold what
// ReadRemembered loaded, so they normally go back unchanged.
void TfmWebMail::WriteRemembered() const {
  namespace d = webmail_detail;
  if (!fvMain) return;
  try {
    auto& key = fvMain->SettingsKey();
    key.writeString(d::kSection, QStringLiteral("EMail"), email_);
    key.writeString(d::kSection, QStringLiteral("Name"), name_);
    key.writeString(d::kSection, QStringLiteral("Phone"), phone_);
    key.writeString(d::kSection, QStringLiteral("Fax"), fax_);
    key.writeString(d::kSection + QStringLiteral("\\EfileOrder"), d::kValueName, efileOrder_);
    key.writeString(d::kSection + QStringLiteral("\\BulkTinOrder"), d::kValueName, bulkTinOrder_);
    key.writeString(d::kSection + QStringLiteral("\\PMailOrder"), d::kValueName, pmailOrder_);
  } catch (const std::exception&) {
    // The request is handed over all the same.
  }
}

void TfmWebMail::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Comes after the base class has handled the event, and fills the edits from the settings,
  // replacing what they held.
  FormShow();
}

void TfmWebMail::FormShow() {
  raise();
  ReadRemembered();
  edTSName->setText(name_);
  // One remembered address fills the e-mail edit of all four pages; the order numbers are kept
  // apart for each service.
  edTSEmail->setText(email_);
  edTSPhone->setText(phone_);
  edEFOrderNo->setText(efileOrder_);
  edEFEmail->setText(email_);
  edBTOrderNo->setText(bulkTinOrder_);
  edBTEmail->setText(email_);
  edPMOrderNo->setText(pmailOrder_);
  edPMEmail->setText(email_);
  edPMFax->setText(fax_);
  // The focus goes to the first edit of the visible page; the other pages are hidden and disabled
  // and could not take it.
  switch (page_) {
    case Page::TechSupport:
      edTSName->setFocus();
      break;
    case Page::EFile:
      edEFOrderNo->setFocus();
      break;
    case Page::BulkTin:
      edBTOrderNo->setFocus();
      break;
    case Page::PrintMail:
      edPMOrderNo->setFocus();
      break;
  }
}

// Every check comes before the hand-over: a failed one ends the handler with the focus in the edit
// concerned, the window still open, and neither a pending address nor settings written. The window
// opens no page itself; it only leaves the finished address with the main window.
void TfmWebMail::bSubmitClick() {
  namespace d = webmail_detail;
  // Chooses only between the two hosts; HostAddress puts https before either one when the setting
  // names no scheme.
  const bool secure = rbAlternate->isChecked();
  const QString host = d::HostAddress(secure ? AlternateHost : PrimaryHost);
  // The page's checks in its order, then the page's values remembered.
  QString address;
  // Used by the three file services after their edits have passed, so a rejected entry leaves the
  // clipboard alone. The clipboard gets the path as it is, while the query gets forward slashes:
  // "C:\out\a.txt" is sent as "C:/out/a.txt".
  auto service = [&](const QString& transmittal, const QString& kind) {
    if (fvMain) fvMain->CopyToClipboard(transmittal);
    return std::pair{QString(transmittal).replace(QLatin1Char('\\'), QLatin1Char('/')),
                     MakeServiceSubject(kind, QStringLiteral("FV2015"))};
  };
  switch (page_) {
    case Page::TechSupport: {
      // Each value goes into its member as soon as it passes, in the order in which the edits are
      // checked, so the first faulty one is the one reported.
      name_ = d::Required(edTSName);
      email_ = d::RequiredEmail(edTSEmail);
      phone_ = d::Required(edTSPhone);
      address = d::RequestUrl(host, QStringLiteral("technicalsupport.php"),
                              {{"Name", name_},
                               {"Email", email_},
                               {"Telephone", phone_},
                               {"Subject", QStringLiteral("FV2015 Technical Support")}});
      break;
    }
    case Page::EFile: {
      efileOrder_ = d::Required(edEFOrderNo);
      email_ = d::RequiredEmail(edEFEmail);
      // Only this page has a variable kind, set by SetIrsFire, SetSsaW2 or SetSsaW2c; the other
      // two services pass a fixed letter.
      const auto [file, subject] = service(efileTransmittal_, kind_);
      address = d::RequestUrl(
          host, QStringLiteral("efileservice.php"),
          {{"OrderNo", efileOrder_}, {"Email", email_}, {"Transmittal", file}, {"Subject", subject}});
      break;
    }
    case Page::BulkTin: {
      bulkTinOrder_ = d::Required(edBTOrderNo);
      email_ = d::RequiredEmail(edBTEmail);
      const auto [file, subject] = service(bulkTinTransmittal_, QStringLiteral("T"));
      address = d::RequestUrl(host, QStringLiteral("bulktinservice.php"),
                              {{"OrderNo", bulkTinOrder_},
                               {"Email", email_},
                               {"Transmittal", file},
                               {"Subject", subject}});
      break;
    }
    case Page::PrintMail: {
      pmailOrder_ = d::Required(edPMOrderNo);
      // The fax number is checked before the e-mail address, although its edit stands below it on
      // the page.
      fax_ = d::Required(edPMFax);
      email_ = d::RequiredEmail(edPMEmail);
      const auto [file, subject] = service(pmailTransmittal_, QStringLiteral("P"));
      address = d::RequestUrl(host, QStringLiteral("printmailservice.php"),
                              {{"OrderNo", pmailOrder_},
                               {"Email", email_},
                               {"Fax", fax_},
                               {"Transmittal", file},
                               {"Subject", subject}});
      break;
    }
  }
  submitted_ = address;
  if (fvMain) fvMain->SetPendingURL(address);
  // Comes after the hand-over; a failure to store is swallowed inside, so the window still closes
  // as accepted.
  WriteRemembered();
  accept();
}

// Runs one request from start to finish; the window is a local object and is gone on return. The
// flags are not exclusive: each block switches the page, so with both EFileService and
// PrintMailService set the print page shows. With no flag set the technical support page from the
// constructor stays.
void RunWebMailRequest(const TWebMailRequest& request) {
  QWidget* owner = fvMain;
  TfmWebMail window(owner);
  if (request.TechSupport) window.SetTechSupport(true);
  if (request.EFileService) {
    window.SetEFileService(true);
    // Called after the page is chosen and in this order, so if more than one of the three is set,
    // the W-2C kind wins over W-2, and W-2 over FIRE.
    window.SetIrsFire(request.IrsFire);
    window.SetSsaW2(request.SsaW2);
    window.SetSsaW2c(request.SsaW2c);
    window.SetEFileTransmittal(request.EFileTransmittal);
  }
  if (request.BulkTinService) {
    window.SetBulkTinService(true);
    window.SetBulkTinTransmittal(request.BulkTinTransmittal);
  }
  if (request.PrintMailService) {
    window.SetPrintMailService(true);
    window.SetPMailTransmittal(request.PMailTransmittal);
  }
  // All setters must have run by now, because showing the window puts the focus on the page chosen
  // so far.
  fvui::prompter().execDialog(window);
}
