// The Help menu's commands, the information panes and the web pages of the shell.
#include "shell/HelpMenu.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUrl>

#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "core/fvdm/StateInf.h"
#include "core/vexmo/Messages.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/HintText.h"
#include "platform/ui/Prompter.h"
#include "shell/HelpMap.h"
#include "shell/Main.h"
#include "shell/MenuImages.h"
#include "shell/uCountryCodes.h"

namespace {

const char* const kHtmlHelpError = "Unable to load HTML Help!";

TDocumentOpener& Opener() {
  static TDocumentOpener opener;
  return opener;
}

// The application-starting cursor while something is started.
struct StartingCursor {
  StartingCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
  ~StartingCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

TWebSites TWebSites::Read(const fvsettings::IniFile& settings) {
  const QString s = QStringLiteral("Web");
  auto read = [&](const char* name, const char* fallback) {
    const QString value = settings.readString(s, QString::fromLatin1(name)).trimmed();
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
  };
  TWebSites w;
  w.Home = read("Home", "https://www.formvale.com");
  w.FormsShop = read("FormsShop", "https://forms.formvale.com");
  w.Irs = read("IRS", "https://www.irs.gov/");
  w.PdfReader = read("PdfReader", "https://get.adobe.com/reader/");
  w.ZipLookup = read("ZipLookup", "https://tools.usps.com/zip-code-lookup.htm");
  w.Social = read("Social", "https://www.facebook.com/formvale");
  w.Ribbs = read("RIBBS", "https://postalpro.usps.com/");
  w.Support = read("SupportEmail", "support@formvale.com");
  w.UpdateHost = read("UpdateHost", "https://www.formvale.com");
  w.TaxFonts = settings.readString(s, QStringLiteral("TaxFonts")).trimmed();
  if (w.TaxFonts.isEmpty()) w.TaxFonts = w.Home;
  w.SupportTelephone = settings.readString(s, QStringLiteral("SupportTelephone")).trimmed();
  return w;
}

void SetDocumentOpener(TDocumentOpener opener) { Opener() = std::move(opener); }

bool DesktopHasProgramFor(const QString& path) {
  const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (query.isEmpty()) return true;  // not known: the desktop is asked to open it
  const QString type = QFileInfo(path).isDir()
                           ? QStringLiteral("inode/directory")
                           : QMimeDatabase().mimeTypeForFile(path).name();
  QProcess p;
  p.start(query, {QStringLiteral("query"), QStringLiteral("default"), type});
  if (!p.waitForFinished(5000)) {
    p.kill();
    p.waitForFinished(1000);
    return true;
  }
  return !QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().isEmpty();
}

bool OpenDocument(const QString& path) {
  if (Opener()) return Opener()(path);
  // The desktop's opener starts even when no program takes the file, and says nothing.
  if (!DesktopHasProgramFor(path)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString DocumentNotOpenedText(const QString& path) {
  const QString file = QDir::toNativeSeparators(path);
  // A folder is not a document: the reader's advice does not apply to it.
  if (QFileInfo(path).isDir())
    return QStringLiteral(
               "Failed to open the folder\r\n\r\n%1\r\n\r\nNo program on this computer is set "
               "up to show folders: open the folder above in your file manager.")
        .arg(file);
  return QStringLiteral(
             "Failed to open Acrobat Reader for file\r\n\r\n%1\r\n\r\nIf you need to install "
             "Acrobat Reader, select\r\n\r\n\"User Manuals & IRS Instructions\" on the 'Help' "
             "menu\r\n\r\nNo program on this computer is set up to open this kind of file. On "
             "Debian, install a PDF viewer (for example with \"apt-get install mupdf\") and try "
             "again.")
      .arg(file);
}

void OpenDocumentOrStop(const QString& path) {
  if (!OpenDocument(path)) Vexmo::ErrorAbort(DocumentNotOpenedText(path));
}

QString SearchAddress(const QString& address, const QString& search) {
  const QString text = search.trimmed();
  if (text.isEmpty()) return address;
  return address + QStringLiteral("?FilterText=") +
         QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// --- the commands ------------------------------------------------------------------------------

TfvHelpCommands::TfvHelpCommands(TfvMain& main) : QObject(&main), main_(main) {
  setObjectName(QStringLiteral("HelpCommands"));
}

TfvHelpCommands* HelpCommandsOf(TfvMain& main) {
  return main.findChild<TfvHelpCommands*>(QStringLiteral("HelpCommands"),
                                          Qt::FindDirectChildrenOnly);
}

TWebSites TfvHelpCommands::Sites() const { return TWebSites::Read(main_.SettingsKey()); }

QWidget* TfvHelpCommands::ActiveFormWindow() const {
  if (!main_.MdiArea()) return nullptr;
  QMdiSubWindow* sub = main_.MdiArea()->activeSubWindow();
  if (!sub) {
    const auto list = main_.MdiArea()->subWindowList(QMdiArea::ActivationHistoryOrder);
    if (list.isEmpty()) return nullptr;
    sub = list.last();
  }
  return sub->widget();
}

QString TfvHelpCommands::ActiveFormName() const {
  QWidget* w = ActiveFormWindow();
  if (!w) return QString();
  const QVariant name = w->property("FormName");
  if (name.isValid() && !name.toString().isEmpty()) return name.toString();
  const QVariant tag = w->property("Tag");
  return tag.isValid() ? FormCatalogText(tag.toInt(), fcName) : QString();
}

void ShowProgramHelp(int context) {
  if (!fvMain) return;
  if (TfvHelpCommands* help = HelpCommandsOf(*fvMain)) {
    help->ShowHelpContext(context);
    return;
  }
  fvMain->ExplainBadInstallation(QString::fromLatin1(kHtmlHelpError));
  HelpMapper().ShowContext(context);
}

bool TfvHelpCommands::HelpAvailable() {
  if (!HelpMapper().Installed()) {
    // The standard explanation, and what exactly is missing where.
    Vexmo::MessageBoxTopMost(
        BadInstallationText() + QStringLiteral("\r\n\r\n") +
            QStringLiteral("The user guide's help map \"%1\" is missing from the folder\r\n%2")
                .arg(QString::fromLatin1(THelpMapper::MapFileName),
                     QDir::toNativeSeparators(HelpMapper().Folder())),
        QString::fromLatin1(kHtmlHelpError), Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miWarning);
    return false;
  }
  main_.ExplainBadInstallation(QString::fromLatin1(kHtmlHelpError));
  return true;
}

void TfvHelpCommands::ShowHelpContext(int context) {
  if (HelpAvailable()) HelpMapper().ShowContext(context);
}

void TfvHelpCommands::muMainHelpTopicsClick() {
  if (!HelpAvailable()) return;
  if (ActiveFormWindow()) {
    HelpMapper().ShowContext(2010);
  } else {
    HelpMapper().ShowContents();
  }
}

void TfvHelpCommands::muMainHelpClick() {
  main_.ClearStatusText();
  main_.CloseAboutAndNotice();
  // "Help Topics" shows the help image while the user guide's help is installed.
  fvshell::SetMenuImage(main_.muMainHelpTopics,
                        HelpMapper().Installed() ? fvshell::miHelpTopics : -1);
  if (QAction* a = main_.muMainHelpFIPSCodes) {
    a->setCheckable(true);
    a->setChecked(fvStateInformation && fvStateInformation->isVisible());
  }
  if (QAction* a = main_.muMainHelpCountryCodes) {
    a->setCheckable(true);
    a->setChecked(fvCountryCodes && fvCountryCodes->isVisible());
  }
  const QString form = ActiveFormName();
  if (QAction* a = main_.muMainHelpIRSInstructions) {
    a->setEnabled(!form.isEmpty());
    a->setVisible(!form.isEmpty());
    a->setText(form.isEmpty() ? QStringLiteral("IRS Instructions")
                              : QStringLiteral("IRS Instructions for Form ") + form);
  }
  const TWebSites sites = Sites();
  // The addresses are the items' hints (the "Messages" pane shows them while pointed at).
  if (QAction* a = main_.muMainHelpHomePage) fvui::setHint(a, sites.Home);
  if (QAction* a = main_.muMainHelpEMailTechnicalSupport) fvui::setHint(a, sites.Support);
  if (QAction* a = main_.muMainHelpACATCC) a->setEnabled(true);
  if (QAction* a = main_.muMainHelpACAUpload) a->setEnabled(true);
  // The years: characters 3 to 6 of the database names.
  if (QAction* a = main_.muMainHelpAboutDB) {
    a->setText(QStringLiteral("About Formvale's Database (") + QStringLiteral("FV2015").mid(2, 4) +
               QStringLiteral(")"));
  }
  if (QAction* a = main_.muMainHelpLocatePriorYear) {
    a->setText(QStringLiteral("Locate Prior Year Database (") + QStringLiteral("VO2014").mid(2, 4) +
               QStringLiteral(")"));
  }
}

namespace help_menu_detail {

// The documents of the user-guide folder that the Help menu opens, by file name: the menu's
// caption and, for the IRS's own documents (which we may not ship), the IRS page to get them.
struct TGuideDocument {
  const char* File;
  const char* Caption;
  const char* IrsPage;  // empty: the document comes with the program or another program
  const char* Origin = "";  // a document of another program: where it comes from
};
const TGuideDocument kGuideDocuments[] = {
    {"FVHELP.PDF", "User Manual: Formvale", ""},
    {"IMPORTMAP.PDF", "User Manual: Import Mapping Utility", "",
     "The Import Mapping Utility is a program of its own, installed apart from Formvale (Module "
     "menu, \"Import Mapping Utility\"); its manual comes with it, not with Formvale."},
    {"1099GI.PDF", "IRS General Instructions", "https://www.irs.gov/instructions/i1099gi"},
    {"P3609.PDF", "IRS FIRE System - An Overview",
     "https://www.irs.gov/e-file-providers/filing-information-returns-electronically-fire"},
    {"8809.PDF", "Form 8809 - Extension of Time to File",
     "https://www.irs.gov/forms-pubs/about-form-8809"},
    {"W9.PDF", "Form W-9 - Request for Taxpayer Id", "https://www.irs.gov/forms-pubs/about-form-w-9"},
    {"W9S.PDF", "Form W-9S - Request for Student's Taxpayer Id",
     "https://www.irs.gov/forms-pubs/about-form-w-9s"},
    {"SS4.PDF", "Form SS-4 - Application for Employer Id",
     "https://www.irs.gov/forms-pubs/about-form-ss-4"},
    {"W7.PDF", "Form W-7 - Application for Individual Taxpayer Id",
     "https://www.irs.gov/forms-pubs/about-form-w-7"},
};

}  // namespace help_menu_detail

QString MissingGuideDocumentText(const QString& fileName, const QString& folder) {
  using namespace help_menu_detail;
  const QString where = QDir::toNativeSeparators(folder);
  for (const TGuideDocument& d : kGuideDocuments) {
    if (fileName.compare(QLatin1String(d.File), Qt::CaseInsensitive) != 0) continue;
    if (*d.IrsPage) {
      return QStringLiteral(
                 "\"%1\" is an IRS document that is not installed with Formvale.\r\n\r\n"
                 "Download it from the IRS web site:\r\n%2\r\n\r\nSave it as \"%3\" in the "
                 "folder\r\n%4\r\n\r\nand choose the menu item again.")
          .arg(QString::fromLatin1(d.Caption), QString::fromLatin1(d.IrsPage),
               QString::fromLatin1(d.File), where);
    }
    if (*d.Origin) {
      return QStringLiteral("\"%1\" is not installed with Formvale.\r\n\r\n%2\r\n\r\nTo open it "
                            "from this menu, save it as \"%3\" in the folder\r\n%4")
          .arg(QString::fromLatin1(d.Caption), QString::fromLatin1(d.Origin),
               QString::fromLatin1(d.File), where);
    }
    return QStringLiteral("\"%1\" (%2) was not found in the user-guide folder\r\n%3\r\n\r\n"
                          "It is installed with the program: install Formvale again, or copy "
                          "the folder USERGUIDE from a working installation.")
        .arg(QString::fromLatin1(d.Caption), QString::fromLatin1(d.File), where);
  }
  return QStringLiteral("\"%1\" was not found in the user-guide folder\r\n%2")
      .arg(fileName, where);
}

void TfvHelpCommands::OpenUserGuideDocument(const QString& fileName) {
  const QString path = QDir(UserGuideFolder).filePath(fileName);
  if (!QFileInfo(path).isFile()) {
    Vexmo::MessageBoxTopMost(MissingGuideDocumentText(fileName, UserGuideFolder),
                             QStringLiteral("Document not found"), Vexmo::mbsOK, Vexmo::mdbFirst,
                             Vexmo::miWarning);
    return;
  }
  StartingCursor cursor;
  OpenDocumentOrStop(path);
}

void TfvHelpCommands::muMainHelpForm8809Click() {
  Vexmo::MessageBoxTopMost(
      QStringLiteral("The 'Reports' bar of 'Client (Filer) Management' includes a selection\r\n"
                     "for creating 'Extension of Time to File' electronic transmittals."),
      QStringLiteral("Did you know?"), Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miInformation);
  OpenUserGuideDocument(QStringLiteral("8809.PDF"));
}

QString TfvHelpCommands::InstructionsFolder() const {
  return ProgramFolder + QStringLiteral("/INSTRUCTIONS/2015");
}

QString MissingFormDocumentText(const QString& form, bool dueDates, const QString& path) {
  const QFileInfo file(path);
  const QString what =
      dueDates
          ? QStringLiteral("The important dates of Form %1 are an IRS document that is not "
                           "installed with Formvale: the IRS gives the due dates of each form in "
                           "its instructions (for the 1099, 1098, 5498, 3921, 3922 and W-2G "
                           "returns, in the General Instructions for Certain Information "
                           "Returns).")
                .arg(form)
          : QStringLiteral("The IRS instructions for Form %1 are an IRS document that is not "
                           "installed with Formvale.")
                .arg(form);
  return QStringLiteral("File not found: ") + QStringLiteral("\r\n") +
         QDir::toNativeSeparators(path) + QStringLiteral("\r\n\r\n") + what +
         QStringLiteral("\r\n\r\nDownload the 2015 instructions from the IRS web site:\r\n"
                        "https://www.irs.gov/prior-year-forms-and-instructions\r\n\r\nSave them "
                        "as \"%1\" in the folder\r\n%2\r\n\r\nand choose the command again.")
             .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
}

namespace {

void OpenFormDocument(const QString& form, bool dueDates, const QString& path) {
  if (!QFileInfo(path).isFile()) {
    // The IRS's documents are not shipped: where to get this one and where it belongs.
    Vexmo::ErrorAbort(MissingFormDocumentText(form, dueDates, path));
  }
  StartingCursor cursor;
  OpenDocumentOrStop(path);
}

}  // namespace

void TfvHelpCommands::pnInformationClick() {
  const QString form = ActiveFormName();
  if (form.isEmpty()) return;
  OpenFormDocument(form, false, QDir(InstructionsFolder()).filePath(form + QStringLiteral(".PDF")));
}

void TfvHelpCommands::sbDueDatesClick() {
  const QString form = ActiveFormName();
  if (form.isEmpty()) return;
  OpenFormDocument(form, true, QDir(InstructionsFolder()).filePath(form + QStringLiteral("D.PDF")));
}

QString TfvHelpCommands::InformationHint() const {
  const QString f = ActiveFormName();
  if (f.isEmpty()) return QString();
  return f + QStringLiteral(" Instructions~(Acrobat reader required)") +
         QStringLiteral("|IRS Instructions for Form ") + f + QStringLiteral(" (Alt + F1)");
}

QString TfvHelpCommands::DueDatesHint() const {
  const QString f = ActiveFormName();
  if (f.isEmpty()) return QString();
  return f + QStringLiteral(" Instructions for the filer ~(Acrobat reader required)") +
         QStringLiteral("|Important dates for Form ") + f;
}

QString TfvHelpCommands::IrsInformationHint() const {
  const QString f = ActiveFormName();
  if (f.isEmpty()) return QString();
  return QStringLiteral("Latest information related to Form ") + f;
}

void TfvHelpCommands::sbIRSInformationClick() {
  const QString form = ActiveFormName();
  int row = -1;
  for (int i = 0; i < FormCatalogRows; ++i) {
    if (!form.isEmpty() && FormCatalogText(i, fcName) == form) row = i;
  }
  if (row < 0) Vexmo::ErrorAbort(IrsInformationHint() + QStringLiteral(" is not available"));
  QString key = FormCatalogText(row, fcIrsPageKey);
  key = key.startsWith(QLatin1Char('^')) ? key.mid(1) : QStringLiteral("form") + key;
  QString site = Sites().Irs;
  if (!site.endsWith(QLatin1Char('/'))) site += QLatin1Char('/');
  main_.OpenWebPage(site + QString::fromLatin1(QUrl::toPercentEncoding(key)));
}

void TfvHelpCommands::OpenMakerPage(const QString& path) { main_.OpenWebPage(Sites().Home + path); }

void TfvHelpCommands::muMainHelpHomePageClick() { main_.OpenWebPage(Sites().Home); }

void TfvHelpCommands::muMainHelpFAQClick() {
  fvui::prompter().beep();
  const auto answer = fvui::prompter().inputBox(QStringLiteral("Search FAQ Knowledge Base"),
                                                QStringLiteral("Enter keyword(s) to search for:"));
  if (!answer) return;
  main_.OpenWebPage(SearchAddress(Sites().Home + QStringLiteral("/ListFaqs.php"), *answer));
}

void TfvHelpCommands::muMainHelpOEMSuppliesClick() {
  fvui::prompter().beep();
  const auto answer =
      fvui::prompter().inputBox(QStringLiteral("OEM Printer and Copier Supplies"),
                                QStringLiteral("Which item (e.g. C4127X) are you looking for?"));
  if (!answer) return;
  main_.OpenWebPage(SearchAddress(Sites().Home + QStringLiteral("/ListItems.php"), *answer));
}

void TfvHelpCommands::muMainHelpVexmoFormsClick(const QString& caption) {
  QString value;
  if (QWidget* w = ActiveFormWindow()) {
    const QVariant tag = w->property("Tag");
    if (tag.isValid()) value = FormCatalogText(tag.toInt(), fcName);
  }
  // A preset left by TfvMain::SetFormsShopSearch is used once.
  if (!main_.FormsShopSearch.isEmpty()) {
    value = main_.FormsShopSearch;
    main_.FormsShopSearch.clear();
  }
  if (value != QLatin1String("DW19W")) {
    const QString prompt = value.isEmpty()
                               ? QStringLiteral("Search for (e.g. 1099 Envelopes)? ")
                               : QStringLiteral("Click OK to list forms and envelopes for:");
    fvui::prompter().beep();
    const auto answer = fvui::prompter().inputBox(caption, prompt, value);
    if (!answer) return;
    value = *answer;
  }
  main_.OpenWebPage(
      SearchAddress(Sites().FormsShop + QStringLiteral("/FormsListItems.php"), value));
}

void TfvHelpCommands::muMainHelpFacebookClick() { main_.OpenWebPage(Sites().Social); }
void TfvHelpCommands::muMainHelpAcrobatClick() { main_.OpenWebPage(Sites().PdfReader); }
void TfvHelpCommands::muMainHelpUSPSClick() { main_.OpenWebPage(Sites().ZipLookup); }

void TfvHelpCommands::muMainHelpForm4419Click() {
  Vexmo::MessageBoxTopMost(
      QStringLiteral(
          "After clicking OK, the \"Transmitter / Submitter Information\" dialog will\r\n"
          "be displayed. From this dialog, click on the printer icon displayed after\r\n"
          "the \"Transmitter Control Code (TCC)\" in order to print form 4419."),
      QStringLiteral("Print Form 4419 \"Application for TCC\""), Vexmo::mbsOK, Vexmo::mdbFirst,
      Vexmo::miInformation);
  main_.TransmitterAtTCC = true;
  if (main_.muMainModuleTransmitter) main_.muMainModuleTransmitter->trigger();
}

void TfvHelpCommands::muMainHelpStateCodesClick(bool checked) {
  if (checked) {
    if (!fvStateInformation && FVDM) {
      new TfvStateInformation(*FVDM, main_.SettingsKey(), &main_);
    }
    if (fvStateInformation) {
      fvStateInformation->show();
      fvStateInformation->raise();
    }
  } else if (fvStateInformation) {
    fvStateInformation->hide();
  }
}

void TfvHelpCommands::muMainHelpCountryCodesClick(bool checked) {
  if (checked) {
    if (!fvCountryCodes && FVDM) {
      new TfvCountryCodes(*FVDM, &main_);
    }
    if (fvCountryCodes) {
      fvCountryCodes->show();
      fvCountryCodes->raise();
    }
  } else if (fvCountryCodes) {
    fvCountryCodes->hide();
  }
}

void TfvHelpCommands::muMainHelpSampleFilesClick() {
  if (!SampleFilesNoticeShown) {
    SampleFilesNoticeShown = true;
    fvui::prompter().beep();
    Vexmo::MessageBoxTopMost(
        QStringLiteral("Click OK to display a list of sample ASCII Import Files. For a description "
                       "of each field within a file, refer to the help topic \"Import File "
                       "Schema\" or open the file as the source in the \"Import Mapping "
                       "Utility\"."),
        QString(), Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miInformation);
  }
  const QString folder = ProgramFolder + QStringLiteral("/SCHEMA/2015/");
  if (!QFileInfo(folder).isDir())
    Vexmo::ErrorAbort(QStringLiteral("The sample import files are not installed: the folder\r\n") +
                      QDir::toNativeSeparators(folder) +
                      QStringLiteral("\r\nis missing. It is installed with the program: install "
                                     "Formvale again."));
  StartingCursor cursor;
  OpenDocumentOrStop(folder);
}
