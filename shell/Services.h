// Outsourcing services, e-mail delivery and the agency web sites: the main window's handlers
// that prepare a service request (pick the transmittal, gather several print-and-mail files
// into one collection, pack it into a password-protected ZIP archive with AES-256, then hand it
// to the desktop's mail client or to the web-mail request window), the e-mail delivery
// preference, the technical-support request, and the items that open the agencies' sites.
//
// The archive password, the recipients and every web host are settings (nothing is built in).
// The mail client is started as a program with an argument list (xdg-email), never through a
// shell line; when there is none, the archive stays on disk and its path is shown.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TfvMain;

// Values of the services that are settings of this system's choosing (settings key, section
// "Services\FV2015"). Hosts may carry a scheme; plain host names are reached over https.
struct TServiceSettings {
  QString SupportEmail, EFileEmail, PrintMailEmail, TinMatchingEmail;
  QString ArchivePassword;  // the service-archive password (settings file is owner-only)
  QString FaqPage;          // quoted in the support message
  QString FireHost = QStringLiteral("fire.irs.gov");
  QString FireTestHost = QStringLiteral("fire.test.irs.gov");
  QString BsoHost = QStringLiteral("www.ssa.gov");
  QString AirUiHost = QStringLiteral("la.www4.irs.gov");
  QString IrsHost = QStringLiteral("www.irs.gov");
};

// The four prepared messages (the system's mail senders).
enum class TMailSender { Support, EFile, PrintMail, TinMatching };
// The message body of a sender, lines joined by "\r\n"; `serviceEmail` is the sender's address.
QString MailBody(TMailSender sender, const QString& serviceEmail, const QString& faqPage = {});

// "2015 IRS EFILE Service" ...: the last four characters of `yearName` and the kind's text
// ("I", "W2", "W2C", "T", "P"); an unknown kind adds nothing.
QString MakeServiceSubject(const QString& kind, const QString& yearName);

// The archive next to a transmittal: its extension replaced, or `extension` appended when it
// has none ("IRSTAX" -> "IRSTAX.IRS", "00A_X_Y.txt" -> "00A_X_Y.PM").
QString ServiceArchivePath(const QString& transmittal, const QString& extension);

// Writes a ZIP archive of one entry (the file's name), fastest compression, encrypted with
// AES-256 under `password`; replaces an archive already there. False with a reason when it
// could not (an empty password is refused: the archive must be protected).
bool CreateServiceArchive(const QString& sourceFile, const QString& archivePath,
                          const QString& password, QString* error = nullptr);

// The print-and-mail open dialog's filter: the first entry, then one per form file kind.
QString PrintMailFilter();

// Several print-and-mail files of one form kind gathered into one collection: the first
// file's lines (its first line is the header), then every other file's lines without its
// header. ErrorAbort "Do not combine multiple file types in the same transmittal" when the
// first three characters of the names differ. Nothing is written here.
struct TPrintMailCollection {
  QString FileName;  // first file's folder + name up to its second "_" + "COLLECTION.tx~"
  QStringList Lines;
  int Files = 0;
  int Returns() const { return Lines.isEmpty() ? 0 : int(Lines.size()) - 1; }
};
TPrintMailCollection BuildPrintMailCollection(const QStringList& files);
// Writes the collection (lines ended by "\r\n"); false when it cannot be written.
bool SavePrintMailCollection(const TPrintMailCollection& collection);

// --- the desktop's mail client -------------------------------------------------------------
struct TMailMessage {
  QString Recipient, Subject, Body;
  QStringList Attachments;
};
// How a message reaches the mail client: the real one runs xdg-email (the message opens in the
// user's mail program for review); tests install their own. An empty sender restores the real.
struct TMailClient {
  std::function<bool()> Installed;                   // is there a mail client?
  std::function<bool(const TMailMessage&)> Compose;  // false when it could not be handed over
};
void SetMailClient(TMailClient client);
bool MailClientInstalled();
bool ComposeMail(const TMailMessage& message);
// The command line handed to the mail client (program first), for the tests.
QStringList MailCommand(const TMailMessage& message);

// --- the web-mail request window (online services); registered by its subsystem ------------
struct TWebMailRequest {
  bool TechSupport = false, EFileService = false, PrintMailService = false;
  bool BulkTinService = false;
  bool IrsFire = false, SsaW2 = false, SsaW2c = false;
  QString EFileTransmittal, PMailTransmittal, BulkTinTransmittal;  // the archive to send
};
using TWebMailRunner = std::function<void(const TWebMailRequest&)>;

// --- the integrated browser (online services); registered by its subsystem ---------------
// An opening of an agency site in the integrated browser: the site's mode, its address and the
// transmittal folder the browser shows.
struct TBrowserOpening {
  enum TMode { FireProduction, FireTest, Bso };
  TMode Mode = FireProduction;
  QString StartURL;
  QString TransmittalPath;
};
using TBrowserRunner = std::function<void(const TBrowserOpening&)>;

class TServiceRequests {
 public:
  explicit TServiceRequests(TfvMain& main) : main_(main) {}

  static void SetWebMailRunner(TWebMailRunner runner);
  // Shows the request in the web-mail window; false when the program has none.
  static bool RunWebMail(const TWebMailRequest& request);

  TServiceSettings Settings() const;
  // The settings' MAPIMail / WEBMail (never both on after loading).
  bool MapiMail() const;
  bool WebMail() const;
  // "Preferences" > "E-Mail Delivery Interface" items.
  void MapiMailItem();
  void WebMailItem();

  // "E-Mail Technical Support (Create Ticket)".
  void TechnicalSupport();

  enum TService { IrsEFile, SsaW2EFile, SsaW2cEFile, PrintAndMail };
  // The service request items: dialog, collection, archive, then mail or web mail.
  void ServiceRequest(TService service);
  // The steps after the dialog, for the chosen files (the tests call it directly).
  void ProcessServiceFiles(TService service, const QStringList& files);
  // The archive the last request wrote (empty when none).
  QString LastArchive;

  // The integrated browser of the IRS FIRE and SSA BSO sites (used while the setting
  // IntegratedBrowser is on; the system's browser otherwise).
  static void SetBrowserRunner(TBrowserRunner runner);

  // Agency sites.
  enum TSite { IrsFire, IrsFireTest, SsaBso, AcaAirProgram, AcaAirUi };
  void OpenAgencySite(TSite site);

 private:
  void SendByMail(const TMailMessage& message);
  TfvMain& main_;
};
