// Outsourcing services, e-mail delivery and the agency web sites; see Services.h.
#include "shell/Services.h"

#include <zip.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

#include "controls/TopMostDialogs.h"
#include "core/Vexmo.h"
#include "core/vexmo/PrivateFiles.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/WaitCursor.h"
#include "shell/HelpMenu.h"
#include "shell/Main.h"
#include "shell/MainSettings.h"
#include "shell/ModuleMenu.h"
#include "shell/OutsidePrograms.h"

namespace {

const QString kServicesSection = QStringLiteral("Services\\FV2015");
const QString kServicesDesktop = QStringLiteral("Desktop");

TWebMailRunner& WebMailRunner() {
  static TWebMailRunner runner;
  return runner;
}

TBrowserRunner& BrowserRunner() {
  static TBrowserRunner runner;
  return runner;
}

TMailClient& MailClient() {
  static TMailClient client;
  return client;
}

QStringList LinesOf(const QByteArray& bytes) {
  QString text = QString::fromLatin1(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// Guards the wait cursor over a block that may unwind.
}  // namespace

QString MailBody(TMailSender sender, const QString& serviceEmail, const QString& faqPage) {
  QStringList lines;
  auto order = [&](const QString& what) {
    lines << QStringLiteral("Enter your %1 order number below,").arg(what) << QString()
          << QStringLiteral("ORDER NUMBER (Required): ") << QString();
  };
  auto closing = [&](const QString& service) {
    lines << QStringLiteral("You should receive a return receipt for this email shortly.")
          << QString() << QStringLiteral("Vexmo Formvale") << service << serviceEmail;
  };
  switch (sender) {
    case TMailSender::Support:
      lines << QString() << QString()
            << QStringLiteral("Describe above the problem you are experiencing.")
            << QStringLiteral(
                   "Be sure to include your name and telephone number in this correspondence.")
            << QString() << QStringLiteral("Have you tried our FAQ website?") << QString()
            << faqPage << QString() << QStringLiteral("Formvale Technical Support");
      break;
    case TMailSender::EFile:
      order(QStringLiteral("EFILE"));
      closing(QStringLiteral("EFILE Service"));
      break;
    case TMailSender::PrintMail:
      order(QStringLiteral("PRINT AND MAIL"));
      lines << QStringLiteral("Enter a fax number where CONTROL TOTALS can be faxed:") << QString()
            << QStringLiteral("FAX NUMBER (Required): ") << QString()
            << QStringLiteral(
                   "If you ordered a 1 or 2 page letter insert, attach it to this email in Word "
                   "format.")
            << QString();
      closing(QStringLiteral("Print and Mail Service"));
      break;
    case TMailSender::TinMatching:
      order(QStringLiteral("TIN MATCHING"));
      closing(QStringLiteral("TIN Matching Service"));
      break;
  }
  return lines.join(QStringLiteral("\r\n"));
}

QString MakeServiceSubject(const QString& kind, const QString& yearName) {
  QString text;
  if (kind == QLatin1String("I")) text = QStringLiteral(" IRS EFILE Service");
  if (kind == QLatin1String("W2")) text = QStringLiteral(" SSA (W2) EFILE Service");
  if (kind == QLatin1String("W2C")) text = QStringLiteral(" SSA (W2C) EFILE Service");
  if (kind == QLatin1String("T")) text = QStringLiteral(" TIN MATCHING Service");
  if (kind == QLatin1String("P")) text = QStringLiteral(" PMAIL Service");
  return yearName.right(4) + text;
}

QString ServiceArchivePath(const QString& transmittal, const QString& extension) {
  const QFileInfo info(transmittal);
  QString name = info.fileName();
  const int dot = int(name.lastIndexOf(QLatin1Char('.')));
  if (dot > 0) name.truncate(dot);
  const QString folder =
      transmittal.contains(QLatin1Char('/')) ? info.path() + QLatin1Char('/') : QString();
  return folder + name + extension;
}

bool CreateServiceArchive(const QString& sourceFile, const QString& archivePath,
                          const QString& password, QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (password.isEmpty()) return fail(QStringLiteral("No service-archive password is set."));
  if (!QFileInfo(sourceFile).isFile()) return fail(QStringLiteral("Unable to open ") + sourceFile);
  if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1)) {
    return fail(QStringLiteral("AES-256 encryption is not available."));
  }
  QFile::remove(archivePath);
  int code = 0;
  const QByteArray archiveName = QFile::encodeName(archivePath);
  zip_t* archive = zip_open(archiveName.constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString why = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return fail(QStringLiteral("Unable to create ") + archivePath + QStringLiteral(": ") + why);
  }
  auto discard = [&](const QString& what) {
    const QString why = QString::fromUtf8(zip_strerror(archive));
    zip_discard(archive);
    QFile::remove(archivePath);
    return fail(what + QStringLiteral(": ") + why);
  };
  const QByteArray sourceName = QFile::encodeName(sourceFile);
  zip_source_t* source = zip_source_file(archive, sourceName.constData(), 0, -1);
  if (!source) return discard(QStringLiteral("Unable to read ") + sourceFile);
  const QByteArray entry = QFileInfo(sourceFile).fileName().toUtf8();
  const zip_int64_t index =
      zip_file_add(archive, entry.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) {
    zip_source_free(source);
    return discard(QStringLiteral("Unable to add ") + sourceFile);
  }
  const QByteArray key = password.toUtf8();
  if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1) < 0 ||
      zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, key.constData()) < 0) {
    return discard(QStringLiteral("Unable to encrypt ") + sourceFile);
  }
  if (zip_close(archive) < 0) return discard(QStringLiteral("Unable to write ") + archivePath);
  Vexmo::MakePrivatePath(archivePath);  // it holds the transmittal (encrypted)
  return true;
}

QString PrintMailFilter() {
  struct Kind {
    const char* Name;
    const char* Prefix;
  };
  static const Kind kinds[] = {
      {"1095-B MASTER", "5BM_"}, {"1095-B DETAIL", "5BD_"}, {"1095-C MASTER", "5CM_"},
      {"1095-C DETAIL", "5CD_"}, {"1098", "003_"},          {"1098-C", "00X_"},
      {"1098-E", "002_"},        {"1098-T", "008_"},        {"1099-A", "004_"},
      {"1099-B", "00B_"},        {"1099-C", "005_"},        {"1099-CAP", "00P_"},
      {"1099-DIV", "001_"},      {"1099-G", "00F_"},        {"1099-INT", "006_"},
      {"1099-K", "0MC_"},        {"1099-LTC", "00T_"},      {"1099-MISC", "00A_"},
      {"1099-OID", "00D_"},      {"1099-PATR", "007_"},     {"1099-Q", "00Q_"},
      {"1099-R", "009_"},        {"1099-S", "00S_"},        {"1099-SA", "00M_"},
      {"3921", "00N_"},          {"3922", "00Z_"},          {"5498", "00L_"},
      {"5498-ESA", "00V_"},      {"5498-SA", "00K_"},       {"W-2G", "00W_"},
      {"W-2", "0W2_"},
  };
  QStringList parts{QStringLiteral("Click to select file(s) for processing..."),
                    QStringLiteral("~~~.~~~")};
  for (const Kind& k : kinds) {
    const QString prefix = QLatin1String(k.Prefix);
    parts << QLatin1String(k.Name) + QStringLiteral(" (") + prefix + QStringLiteral(" files)")
          << prefix + QStringLiteral("*.txt");
  }
  return parts.join(QLatin1Char('|'));
}

TPrintMailCollection BuildPrintMailCollection(const QStringList& files) {
  TPrintMailCollection c;
  if (files.isEmpty()) return c;
  // 1. One form kind only.
  const QString kind = QFileInfo(files.first()).fileName().left(3);
  for (const QString& f : files) {
    if (QFileInfo(f).fileName().left(3) != kind) {
      Vexmo::ErrorAbort(
          QStringLiteral("Do not combine multiple file types in the same transmittal"));
    }
  }
  // 2. The first file whole, the others without their header.
  for (int i = 0; i < files.size(); ++i) {
    QFile file(files[i]);
    if (!file.open(QIODevice::ReadOnly)) {
      Vexmo::ErrorAbort(QStringLiteral("Unable to open ") + files[i]);
    }
    QStringList lines = LinesOf(file.readAll());
    if (i > 0 && !lines.isEmpty()) lines.removeFirst();
    c.Lines += lines;
  }
  c.Files = int(files.size());
  // 3. Named by the first file's name up to and including its second "_".
  const QFileInfo first(files.first());
  const QString name = first.fileName();
  const int firstBar = int(name.indexOf(QLatin1Char('_')));
  const int secondBar = firstBar < 0 ? -1 : int(name.indexOf(QLatin1Char('_'), firstBar + 1));
  const QString stem = secondBar >= 0 ? name.left(secondBar + 1) : first.completeBaseName() + '_';
  c.FileName = first.absolutePath() + QLatin1Char('/') + stem + QStringLiteral("COLLECTION.tx~");
  return c;
}

bool SavePrintMailCollection(const TPrintMailCollection& collection) {
  QFile file(collection.FileName);
  if (!Vexmo::OpenPrivateFile(file)) return false;  // print-and-mail lines carry TINs
  QByteArray bytes;
  for (const QString& line : collection.Lines) bytes += line.toLatin1() + "\r\n";
  return file.write(bytes) == bytes.size() && file.flush();
}

QStringList MailCommand(const TMailMessage& message) {
  QStringList command{QStringLiteral("xdg-email"), QStringLiteral("--utf8")};
  if (!message.Subject.isEmpty()) command << QStringLiteral("--subject") << message.Subject;
  if (!message.Body.isEmpty()) command << QStringLiteral("--body") << message.Body;
  for (const QString& a : message.Attachments) command << QStringLiteral("--attach") << a;
  // An address only (never an option or a mailto: text with parameters of its own).
  if (Vexmo::IsValidEmail(message.Recipient)) command << message.Recipient;
  return command;
}

void SetMailClient(TMailClient client) { MailClient() = std::move(client); }

bool MailClientInstalled() {
  if (MailClient().Installed) return MailClient().Installed();
  return !QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty();
}

bool ComposeMail(const TMailMessage& message) {
  if (MailClient().Compose) return MailClient().Compose(message);
  const QStringList command = MailCommand(message);
  fvoutside::TLaunchRequest request;
  request.Program = command.first();
  request.Arguments = command.mid(1);
  return fvoutside::StartProgram(request);
}

void TServiceRequests::SetBrowserRunner(TBrowserRunner runner) {
  BrowserRunner() = std::move(runner);
}

void TServiceRequests::SetWebMailRunner(TWebMailRunner runner) {
  WebMailRunner() = std::move(runner);
}

bool TServiceRequests::RunWebMail(const TWebMailRequest& request) {
  if (!WebMailRunner()) return false;
  WebMailRunner()(request);
  return true;
}

TServiceSettings TServiceRequests::Settings() const {
  const auto& store = main_.SettingsKey();
  TServiceSettings s;
  auto read = [&](const char* name, QString& value) {
    value = store.readString(kServicesSection, QLatin1String(name), value).trimmed();
  };
  // The support address is the one the Help menu's item shows as its hint (one setting).
  s.SupportEmail = TWebSites::Read(store).Support;
  read("EFileEmail", s.EFileEmail);
  read("PrintMailEmail", s.PrintMailEmail);
  read("TinMatchingEmail", s.TinMatchingEmail);
  read("FaqPage", s.FaqPage);
  read("FireHost", s.FireHost);
  read("FireTestHost", s.FireTestHost);
  read("BsoHost", s.BsoHost);
  read("AirUiHost", s.AirUiHost);
  read("IrsHost", s.IrsHost);
  s.ArchivePassword = store.readString(kServicesSection, QStringLiteral("ArchivePassword"));
  return s;
}

bool TServiceRequests::MapiMail() const { return main_.Settings().MAPIMail; }

bool TServiceRequests::WebMail() const { return main_.Settings().WEBMail; }

void TServiceRequests::MapiMailItem() {
  bool mapi = MailClientInstalled();
  if (!mapi) {
    mapi = Vexmo::MessageBoxTopMost(QStringLiteral("Do you still want to use MAPI?"),
                                    QStringLiteral("MAPI may not be installed."), Vexmo::mbsYesNo,
                                    Vexmo::mdbSecond, Vexmo::miWarning) == Vexmo::IDYES;
  }
  main_.Settings().MAPIMail = mapi;
  main_.Settings().WEBMail = !mapi;
  main_.SaveSettings(kServicesDesktop);
}

void TServiceRequests::WebMailItem() {
  main_.Settings().MAPIMail = false;
  main_.Settings().WEBMail = true;
  main_.SaveSettings(kServicesDesktop);
}

void TServiceRequests::SendByMail(const TMailMessage& message) {
  if (!MailClientInstalled() || !ComposeMail(message)) {
    // No mail program: the archive stays where it is for the user to send.
    QString text = QStringLiteral("No e-mail program could be started.");
    if (!message.Attachments.isEmpty()) {
      text += QStringLiteral("\r\n\r\nThe file to send is\r\n") +
              message.Attachments.join(QStringLiteral("\r\n"));
    }
    if (!message.Recipient.isEmpty())
      text += QStringLiteral("\r\n\r\nSend it to ") + message.Recipient;
    Vexmo::MessageBoxTopMost(text, message.Subject, Vexmo::mbsOK, Vexmo::mdbFirst,
                             Vexmo::miInformation);
  }
}

void TServiceRequests::TechnicalSupport() {
  const TServiceSettings s = Settings();
  const TMailMessage message{s.SupportEmail,
                             QStringLiteral("FV2015 Technical Support"),
                             MailBody(TMailSender::Support, s.SupportEmail, s.FaqPage),
                             {}};
  if (MapiMail()) {
    SendByMail(message);
  } else if (WebMail()) {
    if (!WebMailRunner()) {
      // Without the web-mail window the ticket goes through the mail program (or the user is
      // told where to write), never silently nowhere.
      SendByMail(message);
      return;
    }
    TWebMailRequest request;
    request.TechSupport = true;
    WebMailRunner()(request);
  }
}

void TServiceRequests::ServiceRequest(TService service) {
  TTopMostOpenDialog dialog;
  dialog.HelpContext = 5215;  // the outsourcing services
  dialog.FileName.clear();
  dialog.FilterIndex = 1;
  QString titleArgument;
  switch (service) {
    case IrsEFile: {
      const QString folder = TransmittalFolder(main_, QStringLiteral("IRSTAXDIR"));
      dialog.InitialDir = QFileInfo(folder).isDir() ? folder : IrsFolder;
      titleArgument = QStringLiteral("IRSTAX");
      dialog.Filter = QStringLiteral("IRSTAX (Pub. 1220 compliant)|IRSTAX");
      break;
    }
    case SsaW2EFile:
    case SsaW2cEFile: {
      const bool c = service == SsaW2cEFile;
      const QString folder = TransmittalFolder(
          main_, c ? QStringLiteral("W2CREPORTDIR") : QStringLiteral("W2REPORTDIR"));
      dialog.InitialDir = QFileInfo(folder).isDir() ? folder : (c ? SsaW2cFolder : SsaW2Folder);
      titleArgument = QStringLiteral("W2REPORT");
      dialog.Filter = QStringLiteral("W2REPORT (%1 compliant)|W2REPORT")
                          .arg(c ? QStringLiteral("EFW2C") : QStringLiteral("EFW2"));
      break;
    }
    case PrintAndMail:
      dialog.InitialDir = PMailFolder;
      titleArgument = QStringLiteral("PRINT AND MAIL");
      dialog.Filter = PrintMailFilter();
      dialog.AllowMultiSelect = true;
      // In the floating message window beside the dialog, closed again with the dialog.
      main_.ShowMessageWindow(QStringLiteral(
          "To select multiple transmittals, depress the Shift (Ctrl) key while making your "
          "selection."));
      break;
  }
  dialog.Title = QStringLiteral("Locate the %1 transmittal to be processed...").arg(titleArgument);
  const bool chosen = dialog.Execute(&main_);
  if (service == PrintAndMail) main_.ShowMessageWindow(QString());
  main_.ClearStatusText();
  if (!chosen) return;
  ProcessServiceFiles(service,
                      dialog.AllowMultiSelect ? dialog.Files : QStringList{dialog.FileName});
}

void TServiceRequests::ProcessServiceFiles(TService service, const QStringList& files) {
  LastArchive.clear();
  if (files.isEmpty()) return;
  const TServiceSettings s = Settings();
  QString transmittal = files.first();
  QString collectionFile;
  // 3. Several print-and-mail files become one collection.
  if (service == PrintAndMail && files.size() > 1) {
    const TPrintMailCollection collection = BuildPrintMailCollection(files);
    const int answer = Vexmo::MessageBoxTopMost(
        QStringLiteral("Total Clients = %1\r\nTotal Returns = %2\r\n\r\nOkay to proceed?")
            .arg(collection.Files)
            .arg(collection.Returns()),
        QStringLiteral("Print and Mail Collection Selected"), Vexmo::mbsYesNo, Vexmo::mdbFirst,
        Vexmo::miInformation);
    if (answer != Vexmo::IDYES) throw fvui::SilentAbort();
    if (!SavePrintMailCollection(collection)) {
      QFile::remove(collection.FileName);
      Vexmo::ErrorAbort(QStringLiteral("Unable to write ") + collection.FileName);
    }
    collectionFile = transmittal = collection.FileName;
  }
  // 4. The archive.
  static const char* const extensions[] = {".IRS", ".SSA", ".SSA", ".PM"};
  const QString archive = ServiceArchivePath(transmittal, QLatin1String(extensions[service]));
  {
    fvui::WaitCursor wait;
    QString error;
    if (!CreateServiceArchive(transmittal, archive, s.ArchivePassword, &error)) {
      if (!collectionFile.isEmpty()) QFile::remove(collectionFile);
      Vexmo::ErrorAbort(error);
    }
  }
  LastArchive = archive;
  // 5. By the mail client.
  static const char* const kinds[] = {"I", "W2", "W2C", "P"};
  if (MapiMail()) {
    if (!collectionFile.isEmpty()) QFile::remove(collectionFile);
    const bool pm = service == PrintAndMail;
    const QString recipient = pm ? s.PrintMailEmail : s.EFileEmail;
    SendByMail(
        TMailMessage{recipient,
                     MakeServiceSubject(QLatin1String(kinds[service]), QStringLiteral("FV2015")),
                     MailBody(pm ? TMailSender::PrintMail : TMailSender::EFile, recipient),
                     {archive}});
    return;
  }
  // 6. By the web-mail request window.
  if (WebMail()) {
    if (!collectionFile.isEmpty()) QFile::remove(collectionFile);
    if (!WebMailRunner()) {
      Vexmo::MessageBoxTopMost(
          QStringLiteral("The service archive is ready to send:\r\n\r\n") + archive,
          MakeServiceSubject(QLatin1String(kinds[service]), QStringLiteral("FV2015")), Vexmo::mbsOK,
          Vexmo::mdbFirst, Vexmo::miInformation);
      return;
    }
    TWebMailRequest request;
    switch (service) {
      case IrsEFile:
        request.EFileService = request.IrsFire = true;
        break;
      case SsaW2EFile:
        request.EFileService = request.SsaW2 = true;
        break;
      case SsaW2cEFile:
        request.EFileService = request.SsaW2c = true;
        break;
      case PrintAndMail:
        request.PrintMailService = true;
        break;
    }
    (service == PrintAndMail ? request.PMailTransmittal : request.EFileTransmittal) = archive;
    WebMailRunner()(request);
  }
  // 7. Neither: the archive stays on disk.
}

void TServiceRequests::OpenAgencySite(TSite site) {
  const TServiceSettings s = Settings();
  auto withSlash = [](const QString& f) { return f.endsWith('/') ? f : f + QLatin1Char('/'); };
  // FIRE and BSO open in the integrated browser when it is the user's choice.
  auto open = [&](const QString& folder, const QUrl& url, TBrowserOpening::TMode mode) {
    main_.CopyToClipboard(folder);
    const QString address = url.toString(QUrl::FullyEncoded);
    if (main_.Settings().IntegratedBrowser && BrowserRunner()) {
      BrowserRunner()(TBrowserOpening{mode, address, folder});
    } else {
      main_.OpenWebPage(address);
    }
  };
  switch (site) {
    case IrsFire:
    case IrsFireTest: {
      open(withSlash(TransmittalFolder(main_, QStringLiteral("IRSTAXDIR"))),
           WebAddress(site == IrsFire ? s.FireHost : s.FireTestHost, QString()),
           site == IrsFire ? TBrowserOpening::FireProduction : TBrowserOpening::FireTest);
      break;
    }
    case SsaBso: {
      QString folder = withSlash(TransmittalFolder(main_, QStringLiteral("W2REPORTDIR")));
      const int at = int(folder.indexOf(QStringLiteral("SSA_W2/")));
      if (at >= 0) folder.remove(at, 7);
      open(folder, WebAddress(s.BsoHost, QStringLiteral("/bso/bsowelcome.htm")),
           TBrowserOpening::Bso);
      break;
    }
    case AcaAirProgram:
    case AcaAirUi: {
      if (!main_.KeepClipboard) {
        main_.CopyToClipboard(withSlash(TransmittalFolder(main_, QStringLiteral("AIRTAXDIR"))));
      }
      main_.SetKeepClipboard(false);
      const QUrl url =
          site == AcaAirProgram
              ? WebAddress(s.IrsHost,
                           QStringLiteral("/for-Tax-Pros/Software-Developers/Information-Returns/"
                                          "Affordable-Care-Act-Information-Return-AIR-Program"))
              : WebAddress(s.AirUiHost, QStringLiteral("/airp/aca/ui/"));
      main_.OpenWebPage(url.toString(QUrl::FullyEncoded));
      break;
    }
  }
}
