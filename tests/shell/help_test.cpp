// The help mapper and the Help menu's commands: a known context opens its document at its
// place, an unknown one or a missing document is reported, map entries stay inside the
// user-guide folder; per-form documents, the IRS page keys, the searches and the forms shop.
#include <functional>
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrlQuery>

#include "core/FormCatalog.h"
#include "tests/common/QtPrinters.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/HintText.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/HelpMap.h"
#include "shell/HelpMenu.h"
#include "shell/Main.h"
#include "tests/common/TestDir.h"


namespace {

void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
}

class HelpMapperTest : public ::testing::Test {
 protected:
  HelpMapperTest()
      : mapper(dir.path(), [this](const QUrl& url) {
          opened << url;
          return true;
        }) {}

  fvtest::TestDir dir;
  QList<QUrl> opened;
  THelpMapper mapper;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
};

TEST_F(HelpMapperTest, KnownContextOpensItsDocumentAtItsAnchor) {
  Touch(dir.file("topics/forms.html"));
  Touch(dir.file("index.html"));
  {
    QFile map(dir.file("HELPMAP.INI"));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write(
        "[Topics]\n2010=topics/forms.html#window\n1000=topics/forms.html\n"
        "[Contents]\nDocument=index.html\n");
  }
  ASSERT_TRUE(mapper.Load());
  EXPECT_TRUE(mapper.ShowContext(2010));
  EXPECT_TRUE(mapper.ShowContext(1000));
  EXPECT_TRUE(mapper.ShowContents());
  ASSERT_EQ(opened.size(), 3);
  EXPECT_EQ(opened[0].toLocalFile(), QDir(dir.path()).absoluteFilePath("topics/forms.html"));
  EXPECT_EQ(opened[0].fragment(), "window");
  EXPECT_FALSE(opened[1].hasFragment());
  EXPECT_EQ(opened[2].fileName(), "index.html");
  EXPECT_TRUE(script.prompts().isEmpty());
}

TEST_F(HelpMapperTest, UnknownContextOrMissingDocumentSaysSoAndOpensNothing) {
  struct Case {
    int context;
    QString entry;  // empty: no entry
    QString says;
  };
  const Case cases[] = {
      {895, "", "No help is available for help topic 895."},
      {1020, "printers.html#kinds", "printers.html"},
      {1030, "../outside.html", "../outside.html"},
      {1040, "/etc/passwd", "/etc/passwd"},
  };
  Touch(dir.path() + "/../outside.html");
  for (const Case& c : cases) {
    if (!c.entry.isEmpty()) mapper.Add(c.context, c.entry);
    script.clear();
    script.answer(fvui::DialogResult::Ok);
    EXPECT_FALSE(mapper.ShowContext(c.context)) << c.context;
    ASSERT_EQ(script.prompts().size(), 1);
    EXPECT_TRUE(script.prompts()[0].text.contains(c.says))
        << script.prompts()[0].text.toStdString();
    if (!c.entry.isEmpty()) {
      EXPECT_TRUE(script.prompts()[0].text.contains("was not found"));
    }
  }
  EXPECT_TRUE(opened.isEmpty());
  // No contents named in the map.
  script.clear();
  script.answer(fvui::DialogResult::Ok, "the help contents");
  EXPECT_FALSE(mapper.ShowContents());
}

TEST_F(HelpMapperTest, EntriesOutsideTheFolderHaveNoAddress) {
  Touch(dir.file("a.html"));
  mapper.Add(1, "a.html#top");
  mapper.Add(2, "sub/../../x.html");
  mapper.Add(3, "C:/x.html");
  EXPECT_EQ(mapper.TopicUrl(1).fragment(), "top");
  EXPECT_TRUE(mapper.TopicUrl(2).isEmpty());
  EXPECT_TRUE(mapper.TopicUrl(3).isEmpty());
  EXPECT_TRUE(mapper.TopicUrl(4).isEmpty());
}

TEST(SearchAddressTest, QueryValuesArePercentEncodedAndBlanksAddNothing) {
  const QString base = "https://x.test/ListFaqs.php";
  EXPECT_EQ(SearchAddress(base, "   "), base);
  EXPECT_EQ(SearchAddress(base, " W-2 envelopes "), base + "?FilterText=W-2%20envelopes");
  EXPECT_EQ(SearchAddress(base, "a&b=c#d"), base + "?FilterText=a%26b%3Dc%23d");
}

// --- the commands on a main window -----------------------------------------------------------

class HelpCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedProgram = ::ProgramFolder;
    savedGuide = ::UserGuideFolder;
    ::ProgramFolder = dir.path();
    ::UserGuideFolder = dir.file("USERGUIDE");
    ::InstallationRecognised = true;
    TfvMainEnvironment env;
    env.SettingsPath = dir.file("FORMVALE.ini");
    env.TrayCanShowBalloons = [] { return false; };
    env.CapsLockOn = [] { return false; };
    // The address as the browser gets it (fully encoded).
    env.OpenUrl = [this](const QString& url) { pages << QUrl(url).toString(QUrl::FullyEncoded); };
    main = std::make_unique<TfvMain>(env);
    main->SettingsKey().writeString("Web", "Home", "https://maker.test");
    main->SettingsKey().writeString("Web", "FormsShop", "https://shop.test");
    main->SettingsKey().writeString("Web", "IRS", "https://irs.test");
    help = HelpCommandsOf(*main);
    if (!help) help = new TfvHelpCommands(*main);
    SetDocumentOpener([this](const QString& path) {
      documents << path;
      return openerWorks;
    });
    ResetHelpMapper(::UserGuideFolder, [this](const QUrl& url) {
      documents << url.toString();
      return true;
    });
  }
  void TearDown() override {
    SetDocumentOpener({});
    ResetHelpMapper(QString());
    main.reset();
    ::ProgramFolder = savedProgram;
    ::UserGuideFolder = savedGuide;
  }
  void OpenForm(int row) {
    auto* w = new QWidget();
    w->setProperty("Tag", row);
    QMdiSubWindow* sub = main->MdiArea()->addSubWindow(w);
    sub->show();
    main->MdiArea()->setActiveSubWindow(sub);
  }
  template <typename F>
  void ExpectAbort(F f) {
    EXPECT_THROW(f(), fvui::SilentAbort);
  }

  fvtest::TestDir dir;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
  QString savedProgram, savedGuide;
  QStringList pages, documents;
  bool openerWorks = true;
  std::unique_ptr<TfvMain> main;
  TfvHelpCommands* help = nullptr;
};

TEST_F(HelpCommandsTest, IrsPageKeysOfTheActiveForm) {
  struct Case {
    int row;
    QString page;
  };
  const Case cases[] = {{fi1099MISC, "https://irs.test/form1099misc"},
                        {fiW2, "https://irs.test/w2"},
                        {fiW2C, "https://irs.test/w2"},
                        {fiW2G, "https://irs.test/w2g"}};
  for (const Case& c : cases) {
    OpenForm(c.row);
    pages.clear();
    help->sbIRSInformationClick();
    EXPECT_EQ(pages, QStringList{c.page}) << c.row;
    EXPECT_EQ(help->IrsInformationHint(),
              "Latest information related to Form " + FormCatalogText(c.row, fcName));
  }
}

TEST_F(HelpCommandsTest, PerFormDocumentsAndTheirHints) {
  EXPECT_EQ(help->InformationHint(), "");  // no form window: no hint
  OpenForm(fi1099MISC);
  EXPECT_EQ(help->InformationHint(),
            "1099-MISC Instructions~(Acrobat reader required)|IRS Instructions for Form "
            "1099-MISC (Alt + F1)");
  EXPECT_EQ(help->DueDatesHint(),
            "1099-MISC Instructions for the filer ~(Acrobat reader required)|Important dates for "
            "Form 1099-MISC");
  const QString pdf = dir.file("INSTRUCTIONS/2015/1099-MISC.PDF");
  script.answer(fvui::DialogResult::Ok, "File not found: \r\n" + QDir::toNativeSeparators(pdf));
  ExpectAbort([&] { help->pnInformationClick(); });
  Touch(pdf);
  help->pnInformationClick();
  EXPECT_EQ(documents, QStringList{pdf});
  Touch(dir.file("INSTRUCTIONS/2015/1099-MISCD.PDF"));
  openerWorks = false;
  script.answer(fvui::DialogResult::Ok, "Failed to open Acrobat Reader for file");
  ExpectAbort([&] { help->sbDueDatesClick(); });
  script.verify();
}

TEST_F(HelpCommandsTest, AMissingFormDocumentSaysWhereToGetItAndUnderWhichNameToSaveIt) {
  OpenForm(fi1099MISC);
  const QString folder = QDir::toNativeSeparators(dir.file("INSTRUCTIONS/2015"));
  struct Case {
    void (TfvHelpCommands::*click)();
    const char* file;
    const char* says;
  };
  const Case cases[] = {
      {&TfvHelpCommands::pnInformationClick, "1099-MISC.PDF",
       "The IRS instructions for Form 1099-MISC are an IRS document"},
      {&TfvHelpCommands::sbDueDatesClick, "1099-MISCD.PDF",
       "The important dates of Form 1099-MISC are an IRS document"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    script.clear();
    script.answer(fvui::DialogResult::Ok, "File not found: ");
    ExpectAbort([&] { std::invoke(c.click, help); });
    ASSERT_FALSE(script.prompts().isEmpty());
    const QString text = script.prompts().last().text;
    EXPECT_TRUE(text.startsWith("File not found: \r\n" + folder + QDir::separator() + c.file));
    EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
    EXPECT_TRUE(text.contains("https://www.irs.gov/prior-year-forms-and-instructions"));
    EXPECT_TRUE(text.contains(QString("as \"") + c.file + "\" in the folder\r\n" + folder))
        << text.toStdString();
  }
  // The import-mapping utility's manual comes with that program: nothing is said of installing
  // Formvale again.
  script.clear();
  script.setAcceptNotices(true);
  help->muMainHelpImportManualClick();
  ASSERT_FALSE(script.prompts().isEmpty());
  const QString manual = script.prompts().last().text;
  EXPECT_TRUE(manual.contains("its manual comes with it, not with Formvale")) << manual.toStdString();
  EXPECT_TRUE(manual.contains("save it as \"IMPORTMAP.PDF\" in the folder\r\n" +
                              QDir::toNativeSeparators(::UserGuideFolder)));
  EXPECT_FALSE(manual.contains("again"));
}

TEST_F(HelpCommandsTest, ADocumentNoProgramTakesIsNamedWithOneAmpersandInTheMenuCaption) {
  Touch(::UserGuideFolder + "/FVHELP.PDF");
  openerWorks = false;
  script.answer(fvui::DialogResult::Ok, "Failed to open Acrobat Reader for file");
  ExpectAbort([&] { help->muMainHelpManualClick(); });
  ASSERT_FALSE(script.prompts().isEmpty());
  const QString text = script.prompts().last().text;
  EXPECT_TRUE(text.contains(QDir::toNativeSeparators(::UserGuideFolder + "/FVHELP.PDF")));
  EXPECT_TRUE(text.contains("\"User Manuals & IRS Instructions\" on the 'Help' menu"));
  EXPECT_FALSE(text.contains("&&"));
  EXPECT_TRUE(text.contains("No program on this computer is set up to open this kind of file"));
  // A folder (the sample import files) is named as a folder, without a reader's advice.
  QDir().mkpath(dir.path() + "/SCHEMA/2015");
  script.answer(fvui::DialogResult::Ok, "Click OK to display a list of sample ASCII Import Files");
  script.answer(fvui::DialogResult::Ok, "Failed to open the folder");
  ExpectAbort([&] { help->muMainHelpSampleFilesClick(); });
  const QString folder = script.prompts().last().text;
  EXPECT_TRUE(folder.contains(QDir::toNativeSeparators(dir.path() + "/SCHEMA/2015/")));
  EXPECT_TRUE(folder.contains("open the folder above in your file manager"));
  EXPECT_FALSE(folder.contains("Acrobat")) << folder.toStdString();
  // A desktop whose list of default programs names none for PDF files: the desktop is not
  // asked (it would start, open nothing and say nothing).
  SetDocumentOpener({});
  QTemporaryDir bin;
  QFile query(bin.filePath("xdg-mime"));
  ASSERT_TRUE(query.open(QIODevice::WriteOnly));
  query.write("#!/bin/sh\nexit 0\n");
  query.close();
  query.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", bin.path().toLocal8Bit() + ":" + path);
  EXPECT_FALSE(DesktopHasProgramFor(::UserGuideFolder + "/FVHELP.PDF"));
  EXPECT_FALSE(OpenDocument(::UserGuideFolder + "/FVHELP.PDF"));
  ASSERT_TRUE(query.open(QIODevice::WriteOnly));
  query.write("#!/bin/sh\necho viewer.desktop\n");
  query.close();
  EXPECT_TRUE(DesktopHasProgramFor(::UserGuideFolder + "/FVHELP.PDF"));
  qputenv("PATH", path);
  script.verify();
}

TEST_F(HelpCommandsTest, SearchesOpenThePageWithOrWithoutTheText) {
  script.answerInput(QString("   "), "Enter keyword(s) to search for:");
  help->muMainHelpFAQClick();
  script.answerInput(QString("1099 envelopes"));
  help->muMainHelpFAQClick();
  script.answerInput(std::nullopt);
  help->muMainHelpOEMSuppliesClick();
  script.answerInput(QString("C4127X"), "Which item");
  help->muMainHelpOEMSuppliesClick();
  script.answerInput(QString("toner&Page=2"));  // stays one value
  help->muMainHelpOEMSuppliesClick();
  EXPECT_EQ(pages, QStringList({"https://maker.test/ListFaqs.php",
                                "https://maker.test/ListFaqs.php?FilterText=1099%20envelopes",
                                "https://maker.test/ListItems.php?FilterText=C4127X",
                                "https://maker.test/ListItems.php?FilterText=toner%26Page%3D2"}));
  script.verify();
}

TEST_F(HelpCommandsTest, FormsShopStartsWithTheActiveFormAndPresetEnvelopeSkipsTheQuestion) {
  script.answerInput(QString(""), "Search for (e.g. 1099 Envelopes)?");
  help->muMainHelpVexmoFormsClick();
  OpenForm(fiW2);
  script.answerInput(QString("W-2"), "Click OK to list forms and envelopes for:");
  help->muMainHelpVexmoFormsClick();
  EXPECT_EQ(script.prompts().last().defaultText, "W-2");
  main->SetFormsShopSearch("DW19W");
  help->muMainHelpVexmoFormsClick();  // no question
  // The preset is used once: the next use asks again with the active form.
  script.answerInput(std::nullopt, "Click OK");
  help->muMainHelpVexmoFormsClick();
  EXPECT_EQ(pages, QStringList({"https://shop.test/FormsListItems.php",
                                "https://shop.test/FormsListItems.php?FilterText=W-2",
                                "https://shop.test/FormsListItems.php?FilterText=DW19W"}));
  script.verify();
}

TEST_F(HelpCommandsTest, HelpTopicsUseTheFormContextOrTheContents) {
  QDir().mkpath(::UserGuideFolder);
  Touch(::UserGuideFolder + "/toc.html");
  Touch(::UserGuideFolder + "/window.html");
  {
    QFile map(::UserGuideFolder + "/HELPMAP.INI");
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write("[Contents]\nDocument=toc.html\n[Topics]\n2010=window.html#form\n");
  }
  ResetHelpMapper(::UserGuideFolder, [this](const QUrl& url) {
    documents << url.fileName() + "#" + url.fragment();
    return true;
  });
  help->muMainHelpTopicsClick();
  OpenForm(fi1099INT);
  help->muMainHelpTopicsClick();
  script.answer(fvui::DialogResult::Ok, "help topic 3800");
  help->ShowHelpContext(3800);
  EXPECT_EQ(documents, QStringList({"toc.html#", "window.html#form"}));
  script.verify();
}

TEST_F(HelpCommandsTest, UserGuideDocumentsAndTheSampleFilesNoticeOnce) {
  const QString manual = ::UserGuideFolder + "/FVHELP.PDF";
  // Missing: the box says which document and where it belongs.
  script.answer(fvui::DialogResult::Ok, "\"User Manual: Formvale\" (FVHELP.PDF) was not found");
  help->muMainHelpManualClick();
  EXPECT_TRUE(script.prompts().last().text.contains(QDir::toNativeSeparators(::UserGuideFolder)));
  EXPECT_TRUE(documents.isEmpty());
  Touch(manual);
  help->muMainHelpManualClick();
  EXPECT_EQ(documents.last(), manual);
  // Without the folder of the sample files: the box names the folder, nothing is opened.
  script.answer(fvui::DialogResult::Ok, "Click OK to display a list of sample ASCII Import Files");
  script.answer(fvui::DialogResult::Ok, "The sample import files are not installed: the folder");
  ExpectAbort([&] { help->muMainHelpSampleFilesClick(); });
  EXPECT_TRUE(script.prompts().last().text.contains(
      QDir::toNativeSeparators(dir.path() + "/SCHEMA/2015/")));
  QDir().mkpath(dir.path() + "/SCHEMA/2015");
  help->muMainHelpSampleFilesClick();  // the notice only once
  help->muMainHelpSampleFilesClick();
  EXPECT_EQ(documents.mid(1), QStringList(2, dir.path() + "/SCHEMA/2015/"));
  script.verify();
}

TEST_F(HelpCommandsTest, MissingIrsDocumentsSayWhereToGetThemAndWhereToPutThem) {
  struct Case {
    void (TfvHelpCommands::*click)();
    const char* caption;
    const char* file;
    const char* page;
  };
  const Case cases[] = {
      {&TfvHelpCommands::muMainHelpGeneralInstructionsClick, "IRS General Instructions",
       "1099GI.PDF", "https://www.irs.gov/instructions/i1099gi"},
      {&TfvHelpCommands::muMainHelpFireOverviewClick, "IRS FIRE System - An Overview", "P3609.PDF",
       "https://www.irs.gov/e-file-providers/filing-information-returns-electronically-fire"},
      {&TfvHelpCommands::muMainHelpFormW9Click, "Form W-9 - Request for Taxpayer Id", "W9.PDF",
       "https://www.irs.gov/forms-pubs/about-form-w-9"},
      {&TfvHelpCommands::muMainHelpFormW9SClick, "Form W-9S - Request for Student's Taxpayer Id",
       "W9S.PDF", "https://www.irs.gov/forms-pubs/about-form-w-9s"},
      {&TfvHelpCommands::muMainHelpFormSS4Click, "Form SS-4 - Application for Employer Id",
       "SS4.PDF", "https://www.irs.gov/forms-pubs/about-form-ss-4"},
      {&TfvHelpCommands::muMainHelpForm8809Click, "Form 8809 - Extension of Time to File",
       "8809.PDF", "https://www.irs.gov/forms-pubs/about-form-8809"},
  };
  script.setAcceptNotices(true);  // the boxes of this test are information and warnings
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    script.clear();
    std::invoke(c.click, help);
    ASSERT_FALSE(script.prompts().isEmpty());
    const QString text = script.prompts().last().text;
    EXPECT_TRUE(text.startsWith(QString("\"") + c.caption + "\" is an IRS document")) << text.toStdString();
    EXPECT_TRUE(text.contains(c.page));
    EXPECT_TRUE(text.contains(QString("Save it as \"") + c.file + "\" in the folder\r\n" +
                              QDir::toNativeSeparators(::UserGuideFolder)));
    // Once the file is there, it opens.
    Touch(::UserGuideFolder + "/" + c.file);
    std::invoke(c.click, help);
    EXPECT_EQ(documents.last(), ::UserGuideFolder + "/" + c.file);
  }
}

TEST_F(HelpCommandsTest, OpeningTheHelpMenuSetsCaptionsAndTheFormItem) {
  ASSERT_NE(main->muMainHelp, nullptr);
  emit main->muMainHelp->aboutToShow();
  EXPECT_EQ(main->muMainHelpAboutDB->text(), "About Formvale's Database (2015)");
  EXPECT_EQ(main->muMainHelpLocatePriorYear->text(), "Locate Prior Year Database (2014)");
  EXPECT_FALSE(main->muMainHelpIRSInstructions->isVisible());
  EXPECT_EQ(main->muMainHelpHomePage->toolTip(), "https://maker.test");
  // The address also reaches the "Messages" pane while the item is pointed at.
  EXPECT_EQ(main->muMainHelpHomePage->statusTip(), "https://maker.test");
  OpenForm(fi1099DIV);
  emit main->muMainHelp->aboutToShow();
  EXPECT_TRUE(main->muMainHelpIRSInstructions->isEnabled());
  EXPECT_EQ(main->muMainHelpIRSInstructions->text(), "IRS Instructions for Form 1099-DIV");
  // The menu's items and the information buttons reach their commands.
  main->muMainHelpHomePage->trigger();
  main->sbIRSInformation->setEnabled(true);
  main->sbIRSInformation->click();
  EXPECT_EQ(pages, QStringList({"https://maker.test", "https://irs.test/form1099div"}));
  // Their hints are set when the mouse enters them.
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(main->sbDueDates, &enter);
  EXPECT_EQ(fvui::hintOf(main->sbDueDates), help->DueDatesHint());
  EXPECT_TRUE(fvui::hintOf(main->sbDueDates).endsWith("|Important dates for Form 1099-DIV"));
}

}  // namespace
