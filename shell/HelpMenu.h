// The Help menu's own commands and the information panes: help topics by context number (after
// the installation explanation), the PDF documents of the user-guide folder, the per-form IRS
// instructions and due dates, the web pages of the maker, the forms shop, the IRS and other
// sites (their addresses are settings), the searches, and the small items. The handlers keep
// the system's names; the main window's Help actions are connected to them by
// TfvMain::ConnectShellWindowActions. Query values are always percent-encoded, and documents
// are opened only from the program's own folders.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class TfvMain;
class QWidget;

namespace fvsettings {
class IniFile;
}

// The web addresses the program uses: section "Web" of the settings key, one value per site.
struct TWebSites {
  QString Home;        // "Home": the maker's home site
  QString FormsShop;   // "FormsShop": the forms-shop site
  QString Irs;         // "IRS": the IRS web site
  QString PdfReader;   // "PdfReader": the PDF reader's download page
  QString ZipLookup;   // "ZipLookup": the postal service's ZIP+4 lookup page
  QString Social;      // "Social": the maker's social-media page
  QString Ribbs;       // "RIBBS": the postal service's barcode page
  QString Support;     // "SupportEmail": the support address shown as a hint
  QString UpdateHost;  // "UpdateHost": the server of the version page and downloads
  QString TaxFonts;    // "TaxFonts": where the tax fonts are downloaded (default: Home)
  // "SupportTelephone": the maker's support telephone number, given in the boxes that ask the
  // user to call support. No default: empty until the installation sets it.
  QString SupportTelephone;
  static TWebSites Read(const fvsettings::IniFile& settings);
};

// Opens a local file or folder with the desktop (a document in its viewer, a folder in the
// file manager); false when nothing could be started. Tests replace it.
using TDocumentOpener = std::function<bool(const QString& path)>;
void SetDocumentOpener(TDocumentOpener opener);  // empty: the desktop's
bool OpenDocument(const QString& path);
// The box of a form's IRS instructions (dueDates: its important dates) missing from the
// instructions folder: "File not found:" and the path, then where to get it and where to save it.
QString MissingFormDocumentText(const QString& form, bool dueDates, const QString& path);
// The box of a document no program took: the file named, and what to do.
QString DocumentNotOpenedText(const QString& path);
// Opens the document, or stops with that box (ErrorAbort).
void OpenDocumentOrStop(const QString& path);
// Whether the desktop has a program for the file's type: false only when it is known to have
// none (its list of default programs names none for the type).
bool DesktopHasProgramFor(const QString& path);

// Address + path + "?FilterText=" + the percent-encoded search text (nothing added when the
// trimmed text is empty).
QString SearchAddress(const QString& address, const QString& search);

// The program's help launcher: the main window's Help commands' ShowHelpContext (nothing
// without a main window).
void ShowProgramHelp(int context);
// The text of the box that explains a bad installation (TfvMain::ShowBadInstallation).
QString BadInstallationText();
// The message for a document of the user-guide folder that is not there: what it is, and for
// the IRS's documents the IRS page to download it from and the folder to save it in.
QString MissingGuideDocumentText(const QString& fileName, const QString& folder);

class TfvHelpCommands : public QObject {
  Q_OBJECT

 public:
  explicit TfvHelpCommands(TfvMain& main);

  TWebSites Sites() const;

  // The active form window and its form name (empty when none is open).
  QWidget* ActiveFormWindow() const;
  QString ActiveFormName() const;

  // Help by context number: the installation explanation, then the help mapper; where no
  // help is installed, the explanation box alone (captioned "Unable to load HTML Help!").
  void ShowHelpContext(int context);
  void muMainHelpTopicsClick();  // 2010 with a form window open, else the contents
  void muMainHelpClick();        // opening the menu: captions, checks, enabling

  // Documents of the user-guide folder.
  void OpenUserGuideDocument(const QString& fileName);
  void muMainHelpManualClick() { OpenUserGuideDocument(QStringLiteral("FVHELP.PDF")); }
  void muMainHelpImportManualClick() { OpenUserGuideDocument(QStringLiteral("IMPORTMAP.PDF")); }
  void muMainHelpGeneralInstructionsClick() { OpenUserGuideDocument(QStringLiteral("1099GI.PDF")); }
  void muMainHelpFireOverviewClick() { OpenUserGuideDocument(QStringLiteral("P3609.PDF")); }
  void muMainHelpForm8809Click();
  void muMainHelpFormW9Click() { OpenUserGuideDocument(QStringLiteral("W9.PDF")); }
  void muMainHelpFormW9SClick() { OpenUserGuideDocument(QStringLiteral("W9S.PDF")); }
  void muMainHelpFormSS4Click() { OpenUserGuideDocument(QStringLiteral("SS4.PDF")); }

  // Per-form documents (need a form window).
  QString InstructionsFolder() const;  // ProgramFolder + "/INSTRUCTIONS/2015"
  void pnInformationClick();           // the IRS instructions (also the button and the menu)
  void sbDueDatesClick();
  QString InformationHint() const;  // empty without a form window
  QString DueDatesHint() const;
  QString IrsInformationHint() const;
  void sbIRSInformationClick();

  // Web pages.
  void OpenMakerPage(const QString& path);
  void muMainHelpQuickStartClick() { OpenMakerPage(QStringLiteral("/QuickStart.pdf")); }
  void muMainHelpACATCCClick() {
    OpenMakerPage(QStringLiteral("/ACA%20Application%20for%20TCC.pdf"));
  }
  void muMainHelpACATestClick() {
    OpenMakerPage(QStringLiteral("/ACA%20Upload%20Test%20Scenario.pdf"));
  }
  void ACAEFileInstructions() { OpenMakerPage(QStringLiteral("/ACA%20EFILE%20Instructions.pdf")); }
  void ACACorrectionInstructions() {
    OpenMakerPage(QStringLiteral("/ACA%20Correction%20Instructions.pdf"));
  }
  void muMainHelpHomePageClick();
  void muMainHelpSupportClick() { OpenMakerPage(QStringLiteral("/Support.php")); }
  void muMainHelpFAQClick();
  void muMainHelpOEMSuppliesClick();
  void muMainHelpVexmoFormsClick(
      const QString& caption = QStringLiteral("Formvale Forms Division"));
  void muMainHelpFacebookClick();
  void muMainHelpAcrobatClick();
  void muMainHelpUSPSClick();

  // Other items.
  void muMainHelpForm4419Click();
  void muMainHelpStateCodesClick(bool checked);    // "CF/SF, FIPS Codes"
  void muMainHelpCountryCodesClick(bool checked);  // "Country Codes"
  void muMainHelpSampleFilesClick();
  bool SampleFilesNoticeShown = false;

 private:
  // The installation check of a help call: false (after the explanation box) where no help
  // is installed.
  bool HelpAvailable();
  TfvMain& main_;
};

// The Help commands of the main window (created by ConnectShellWindowActions).
TfvHelpCommands* HelpCommandsOf(TfvMain& main);
