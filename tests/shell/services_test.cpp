// Outsourcing services: the service subject and archive names, the print-and-mail collection
// (one form kind, the header once, the collection named by the first file), the AES-256
// archive checked with an independent reader (7z), the delivery by mail client, web mail or
// neither, the e-mail preference, and the agency sites' addresses and clipboard folders.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include "platform/ui/SilentAbort.h"
#include "shell/MainSettings.h"
#include "shell/ModuleMenu.h"
#include "shell/Services.h"
#include "shell/umsgwindow.h"
#include "tests/shell/module_fixture.h"

namespace {

using moduletest::ModuleTest;

// Plain TEST cases call the name, mail-text and address helpers directly, while the TEST_F cases
// drive the TServiceRequests that belongs to the fixture's main window. Such a case sets the
// delivery flags or other settings, writes transmittals where it needs more than the fixture's
// two, and starts the work inside Run. Dialog answers, mail clients and web mail runners have to
// be in place before Run, because the request uses them while it runs. Results are then read back
// from the disk, LastArchive, the message boxes, the clipboard or the captured messages.
TEST(ServiceNames, SubjectsAndArchiveNames) {
  const std::pair<QString, QString> subjects[] = {
      {"I", "2015 IRS EFILE Service"},
      {"W2", "2015 SSA (W2) EFILE Service"},
      {"W2C", "2015 SSA (W2C) EFILE Service"},
      {"T", "2015 TIN MATCHING Service"},
      {"P", "2015 PMAIL Service"},
      {"X", "2015"},
  };
  for (const auto& [kind, subject] : subjects) {
    EXPECT_EQ(MakeServiceSubject(kind, "FV2015"), subject) << kind.toStdString();
  }
  // Only a dot in the last path component starts an extension. The new one replaces it
  // (00A_ACME_2015.txt becomes 00A_ACME_2015.PM) or is appended when there is none (IRSTAX becomes
  // IRSTAX.IRS).
  const std::tuple<QString, QString, QString> archives[] = {
      {"/t/IRS/IRSTAX", ".IRS", "/t/IRS/IRSTAX.IRS"},
      {"/t/SSA_W2/W2REPORT", ".SSA", "/t/SSA_W2/W2REPORT.SSA"},
      {"/t/PMAIL/00A_ACME_2015.txt", ".PM", "/t/PMAIL/00A_ACME_2015.PM"},
      {"/t/PMAIL/00A_ACME_COLLECTION.tx~", ".PM", "/t/PMAIL/00A_ACME_COLLECTION.PM"},
      // A dot in a folder name is no extension.
      {"/t/v1.2/IRSTAX", ".IRS", "/t/v1.2/IRSTAX.IRS"},
  };
  for (const auto& [file, ext, archive] : archives) {
    EXPECT_EQ(ServiceArchivePath(file, ext), archive) << file.toStdString();
  }
}

TEST(ServiceNames, MailBodiesEndWithTheServiceAndItsAddress) {
  const QStringList pm =
      MailBody(TMailSender::PrintMail, "pm@example.com").split(QStringLiteral("\r\n"));
  // Stops the test here on a short body, since first() on an empty list is not allowed and the
  // last three lines are read below.
  ASSERT_GE(pm.size(), 3);
  EXPECT_EQ(pm.first(), "Enter your PRINT AND MAIL order number below,");
  EXPECT_TRUE(pm.contains("FAX NUMBER (Required): "));
  // The address has to be the very last line with no line break after it; a closing CRLF would add
  // an empty element to the split list and shift these three.
  EXPECT_EQ(pm.mid(pm.size() - 3),
            (QStringList{"Vexmo Formvale", "Print and Mail Service", "pm@example.com"}));
  const QStringList support =
      MailBody(TMailSender::Support, "s@example.com", "https://faq.example.com")
          .split(QStringLiteral("\r\n"));
  // The two empty lines leave room above the prompt for the user's own text.
  EXPECT_EQ(support.mid(0, 3),
            (QStringList{"", "", "Describe above the problem you are experiencing."}));
  EXPECT_TRUE(support.contains("https://faq.example.com"));
  EXPECT_EQ(support.last(), "Formvale Technical Support");
}

TEST(ServiceNames, MailCommandIsAnArgumentListAndTakesOnlyAnAddress) {
  TMailMessage m{"pm@example.com", "2015 PMAIL Service", "body; rm -rf ~", {"/t/a b.PM"}};
  // Each value stays one list element, so the semicolon in the body and the space in "/t/a b.PM"
  // need no quoting. The recipient comes last, after the options and their values.
  EXPECT_EQ(MailCommand(m),
            (QStringList{"xdg-email", "--utf8", "--subject", "2015 PMAIL Service", "--body",
                         "body; rm -rf ~", "--attach", "/t/a b.PM", "pm@example.com"}));
  // Something that is not an address (an option, a mailto text with its own parameters) is
  // left out; the user fills the recipient in.
  for (const QString bad : {"--help", "a@example.com?attach=/etc/passwd", "x y@example.com"}) {
    m.Recipient = bad;
    // QStringList::contains compares whole elements, so this fails only if the text is passed on
    // unchanged as an argument of its own.
    EXPECT_FALSE(MailCommand(m).contains(bad)) << bad.toStdString();
  }
}

TEST(ServiceNames, PrintMailFilterOffersEveryFormKind) {
  const QStringList parts = PrintMailFilter().split('|');
  // The filter is a chain of caption|pattern pairs, so splitting it at the bars must give an even
  // number of parts. A caption holding a bar of its own would shift every pair after it.
  ASSERT_EQ(parts.size() % 2, 0);
  EXPECT_EQ(parts[0], "Click to select file(s) for processing...");
  EXPECT_EQ(parts[1], "~~~.~~~");
  // The bars at both ends pin the full caption and pattern, so a longer caption or a second
  // pattern in the same entry would not match.
  EXPECT_TRUE(PrintMailFilter().contains("|1099-MISC (00A_ files)|00A_*.txt|"));
  EXPECT_TRUE(PrintMailFilter().contains("|1095-C DETAIL (5CD_ files)|5CD_*.txt|"));
  EXPECT_TRUE(PrintMailFilter().endsWith("|W-2 (0W2_ files)|0W2_*.txt"));
}

// Starts every test with an archive password, two service addresses and two transmittals of the
// same kind. Both files open with the same HEADER line, which lets the collection tests see
// whether it is kept once; together they hold three returns, A1, A2 and B1.
class ServiceRequestsTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    // The value must be the one later handed to 7z, so both sides use the password member. Its
    // initializer runs at construction, before SetUp.
    main->SettingsKey().writeString("Services\\FV2015", "ArchivePassword", password);
    main->SettingsKey().writeString("Services\\FV2015", "PrintMailEmail", "pm@example.com");
    main->SettingsKey().writeString("Services\\FV2015", "EFileEmail", "efile@example.com");
    misc1 = PMailFolder + "/00A_ACME_2015.txt";
    misc2 = PMailFolder + "/00A_ACME_2015b.txt";
    Write(misc1, "HEADER\r\nA1\r\nA2\r\n");
    Write(misc2, "HEADER\r\nB1\r\n");
  }
  // Sets the two flags directly rather than through the menu items, so no question about a missing
  // mail client can come up here.
  void UseMail(bool mapi, bool web) {
    main->Settings().MAPIMail = mapi;
    main->Settings().WEBMail = web;
  }
  bool HaveSevenZip() const { return !QStandardPaths::findExecutable("7z").isEmpty(); }
  // Runs 7z with the arguments; its exit code (-1 when it did not end in time).
  static int SevenZip(const QStringList& args, QByteArray* out = nullptr) {
    QProcess p;
    p.start("7z", args);
    p.closeWriteChannel();  // a password question reads end of input
    if (!p.waitForFinished(20000)) {
      // The second wait lets the killed process end before the QProcess is destroyed at return.
      // The caller's out buffer is left untouched on this path.
      p.kill();
      p.waitForFinished();
      return -1;
    }
    if (out) *out = p.readAllStandardOutput();
    // A crash also gives -1, so 0 means that 7z ended normally and reported success.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }

  const QString password = "s3rvice-Archive!";
  QString misc1, misc2;
  TServiceRequests& services() { return main->ServiceRequests(); }
};

// "Print and Mail Service...": while its open dialog shows, the floating message window (not the
// Messages pane) says how to choose several transmittals; it closes with the dialog.
TEST_F(ServiceRequestsTest, PrintMailDialogHasTheMultipleSelectionNoteBesideIt) {
  QString beside, pane;
  // The lambda runs while the dialog is open, which is the only time the note can be seen; the
  // texts are copied out and compared after Run.
  script.answerDialog(QDialog::Rejected, [&](QDialog&) {
    beside = fmMsgWindow && fmMsgWindow->isVisible() ? fmMsgWindow->Text() : QString();
    pane = main->pnMessages->text();
  });
  // Cancelling the dialog counts as a normal end, so Run still returns true, unlike the refusals
  // tested below.
  EXPECT_TRUE(Run([&] { services().ServiceRequest(TServiceRequests::PrintAndMail); }));
  EXPECT_EQ(beside,
            "To select multiple transmittals, depress the Shift (Ctrl) key while making your "
            "selection.");
  EXPECT_NE(pane, beside);
  // The window may be either gone or just hidden once the dialog has closed.
  EXPECT_TRUE(!fmMsgWindow || !fmMsgWindow->isVisible());
}

TEST_F(ServiceRequestsTest, CollectionRefusesMixedFormKindsBeforeWritingAnything) {
  // The prefix 006_ differs from the 00A_ of misc1, which makes the pair a mixed selection.
  const QString intFile = PMailFolder + "/006_ACME_2015.txt";
  Write(intFile, "HEADER\r\nI1\r\n");
  UseMail(false, true);
  EXPECT_FALSE(Run([&] {
    services().ProcessServiceFiles(TServiceRequests::PrintAndMail, {misc1, intFile});
  }));
  EXPECT_TRUE(
      Boxes().last().startsWith("Do not combine multiple file types in the same transmittal"));
  // The three files are misc1 and misc2 from SetUp and intFile, so a collection or an archive
  // would raise the count.
  EXPECT_EQ(QDir(PMailFolder).entryList(QDir::Files).size(), 3);  // nothing new
  EXPECT_TRUE(services().LastArchive.isEmpty());
}

TEST_F(ServiceRequestsTest, CollectionKeepsTheHeaderOnceAndIsNamedByTheFirstFile) {
  const TPrintMailCollection c = BuildPrintMailCollection({misc1, misc2});
  EXPECT_EQ(c.Lines, (QStringList{"HEADER", "A1", "A2", "B1"}));
  EXPECT_EQ(c.Files, 2);
  // Returns leaves out the header: four lines less one gives 3.
  EXPECT_EQ(c.Returns(), 3);
  EXPECT_EQ(c.FileName, QFileInfo(PMailFolder).absoluteFilePath() + "/00A_ACME_COLLECTION.tx~");
  ASSERT_TRUE(SavePrintMailCollection(c));
  // Every line ends in CRLF, the last one included.
  EXPECT_EQ(Read(c.FileName), QByteArray("HEADER\r\nA1\r\nA2\r\nB1\r\n"));
}

TEST_F(ServiceRequestsTest, DeclinedCollectionLeavesNoCollectionAndNoArchive) {
  UseMail(false, true);
  // The prompt must show the totals of the collection: two files, and three returns from A1, A2
  // and B1.
  script.answer(fvui::DialogResult::No, "Total Clients = 2\r\nTotal Returns = 3");
  EXPECT_FALSE(Run([&] {
    services().ProcessServiceFiles(TServiceRequests::PrintAndMail, {misc1, misc2});
  }));
  script.verify();
  EXPECT_FALSE(QFileInfo::exists(PMailFolder + "/00A_ACME_COLLECTION.tx~"));
  EXPECT_FALSE(QFileInfo::exists(PMailFolder + "/00A_ACME_COLLECTION.PM"));
}

TEST_F(ServiceRequestsTest, PrintMailArchiveOpensWithThePasswordOnlyAndHoldsTheCollection) {
  if (!HaveSevenZip()) GTEST_SKIP() << "7z is not installed";
  UseMail(false, true);  // web mail without its window: the archive stays and its path shows
  script.answer(fvui::DialogResult::Yes, "Okay to proceed?");
  ASSERT_TRUE(Run([&] {
    services().ProcessServiceFiles(TServiceRequests::PrintAndMail, {misc1, misc2});
  }));
  const QString archive = PMailFolder + "/00A_ACME_COLLECTION.PM";
  // Both sides are made absolute, so a different spelling of the same folder does not fail the
  // comparison.
  EXPECT_EQ(QFileInfo(services().LastArchive).absoluteFilePath(),
            QFileInfo(archive).absoluteFilePath());
  ASSERT_TRUE(QFileInfo::exists(archive));
  // The collection file is gone before the archive is handed on.
  EXPECT_FALSE(QFileInfo::exists(PMailFolder + "/00A_ACME_COLLECTION.tx~"));
  EXPECT_TRUE(Boxes().last().contains(QFileInfo(archive).fileName()));

  // 7z takes the password joined to -p without a space; "t" tests the archive without extracting
  // it.
  EXPECT_EQ(SevenZip({"t", "-p" + password, archive}), 0);
  EXPECT_NE(SevenZip({"t", "-pwrong", archive}), 0);
  // Without -p, 7z asks for the password and meets the closed input, so it fails at once instead
  // of waiting for the timeout.
  EXPECT_NE(SevenZip({"t", archive}), 0);
  QByteArray listing;
  ASSERT_EQ(SevenZip({"l", "-slt", "-p" + password, archive}, &listing), 0);
  // The entry carries the bare file name without its folder. The archive's own Path line ends in
  // .PM and so cannot satisfy this check.
  EXPECT_TRUE(listing.contains("Path = 00A_ACME_COLLECTION.tx~"));
  EXPECT_TRUE(listing.contains("AES-256"));
  QByteArray content;
  // "-so" sends the extracted data to standard output, so the bytes are compared without writing a
  // file to the folder.
  ASSERT_EQ(SevenZip({"x", "-so", "-p" + password, archive}, &content), 0);
  EXPECT_EQ(content, QByteArray("HEADER\r\nA1\r\nA2\r\nB1\r\n"));
}

TEST_F(ServiceRequestsTest, OneFileNeedsNoCollectionAndArchiveReplacesItsExtension) {
  UseMail(false, false);  // neither channel: written, nothing sent
  bool composed = false;
  // The client reports itself available, so only the cleared flags can keep the message from being
  // composed. The assignment in the second function both records the call and returns true.
  SetMailClient({[] { return true; }, [&](const TMailMessage&) { return composed = true; }});
  ASSERT_TRUE(
      Run([&] { services().ProcessServiceFiles(TServiceRequests::PrintAndMail, {misc1}); }));
  EXPECT_TRUE(QFileInfo::exists(PMailFolder + "/00A_ACME_2015.PM"));
  // The user's own transmittal stays, in contrast to the collection file, which is removed once
  // archived.
  EXPECT_TRUE(QFileInfo::exists(misc1));
  EXPECT_FALSE(composed);
  // A single file brings up no "Okay to proceed?" question.
  EXPECT_TRUE(script.prompts().isEmpty());
}

TEST_F(ServiceRequestsTest, MailClientGetsSubjectRecipientAndArchive) {
  UseMail(true, false);
  const QString irstax = IrsFolder + "/IRSTAX";
  Write(irstax, "T record\r\n");
  std::vector<TMailMessage> sent;
  // The first function answers whether a client is there, the second receives the finished
  // message. The messages are copied into sent so that they can be checked after Run.
  SetMailClient({[] { return true; },
                 [&](const TMailMessage& m) {
                   sent.push_back(m);
                   return true;
                 }});
  ASSERT_TRUE(Run([&] { services().ProcessServiceFiles(TServiceRequests::IrsEFile, {irstax}); }));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Subject, "2015 IRS EFILE Service");
  EXPECT_EQ(sent[0].Recipient, "efile@example.com");
  EXPECT_EQ(sent[0].Attachments, QStringList{IrsFolder + "/IRSTAX.IRS"});
  EXPECT_TRUE(sent[0].Body.endsWith("EFILE Service\r\nefile@example.com"));
}

TEST_F(ServiceRequestsTest, WithoutMailClientTheArchiveStaysAndItsPathIsShown) {
  UseMail(true, false);
  // The second function would report success, so it is the missing client alone that must lead to
  // the path being shown.
  SetMailClient({[] { return false; }, [](const TMailMessage&) { return true; }});
  const QString w2 = SsaW2Folder + "/W2REPORT";
  Write(w2, "RA\r\n");
  ASSERT_TRUE(Run([&] { services().ProcessServiceFiles(TServiceRequests::SsaW2EFile, {w2}); }));
  EXPECT_TRUE(QFileInfo::exists(SsaW2Folder + "/W2REPORT.SSA"));
  // last() must not be called on an empty list, hence the fatal check first.
  ASSERT_FALSE(Boxes().isEmpty());
  EXPECT_TRUE(Boxes().last().contains(SsaW2Folder + "/W2REPORT.SSA"));
}

TEST_F(ServiceRequestsTest, WebMailWindowGetsTheArchiveAndItsService) {
  UseMail(false, true);
  std::vector<TWebMailRequest> requests;
  // Takes the place of the web mail window and keeps a copy of each request.
  TServiceRequests::SetWebMailRunner([&](const TWebMailRequest& r) { requests.push_back(r); });
  const QString w2c = SsaW2cFolder + "/W2REPORT";
  Write(w2c, "RA\r\n");
  ASSERT_TRUE(Run([&] { services().ProcessServiceFiles(TServiceRequests::SsaW2cEFile, {w2c}); }));
  ASSERT_EQ(requests.size(), 1u);
  // W-2 and W-2c share the file name W2REPORT and the extension .SSA, so these flags and the
  // folder are what tell the two services apart.
  EXPECT_TRUE(requests[0].EFileService && requests[0].SsaW2c);
  EXPECT_FALSE(requests[0].SsaW2 || requests[0].IrsFire || requests[0].PrintMailService);
  EXPECT_EQ(requests[0].EFileTransmittal, SsaW2cFolder + "/W2REPORT.SSA");
}

TEST_F(ServiceRequestsTest, ArchiveWithoutPasswordIsRefused) {
  main->SettingsKey().writeString("Services\\FV2015", "ArchivePassword", "");
  // With no delivery channel chosen, the failure cannot come from sending.
  UseMail(false, false);
  EXPECT_FALSE(
      Run([&] { services().ProcessServiceFiles(TServiceRequests::PrintAndMail, {misc1}); }));
  EXPECT_FALSE(QFileInfo::exists(PMailFolder + "/00A_ACME_2015.PM"));
}

TEST_F(ServiceRequestsTest, MapiItemWithoutMailClientAnsweredNoSelectsWebMail) {
  SetMailClient({[] { return false; }, [](const TMailMessage&) { return true; }});
  script.answer(fvui::DialogResult::No, "Do you still want to use MAPI?");
  ASSERT_TRUE(Run([&] { services().MapiMailItem(); }));
  EXPECT_FALSE(main->Settings().MAPIMail);
  EXPECT_TRUE(main->Settings().WEBMail);
  EXPECT_EQ(script.prompts().last().defaultButton, 1);  // No is the default

  // A client is now there and no answer is queued, so the item has to switch without asking. Each
  // item sets its own flag and clears the other.
  SetMailClient({[] { return true; }, [](const TMailMessage&) { return true; }});
  ASSERT_TRUE(Run([&] { services().MapiMailItem(); }));
  EXPECT_TRUE(main->Settings().MAPIMail);
  EXPECT_FALSE(main->Settings().WEBMail);
  ASSERT_TRUE(Run([&] { services().WebMailItem(); }));
  EXPECT_FALSE(main->Settings().MAPIMail);
  EXPECT_TRUE(main->Settings().WEBMail);
}

TEST(WebAddresses, QueryValuesArePercentEncoded) {
  struct Case {
    QString host, path;
    std::vector<std::pair<QString, QString>> query;
    QString expected;
  };
  // A bare host gets https, while a given scheme and port are kept. In "a=b+c#d" the =, + and #
  // must be encoded, or they would be read as query or fragment marks. An empty host gives an
  // empty address, even with a path.
  const Case cases[] = {
      {"www.example.com", "/p", {}, "https://www.example.com/p"},
      {"https://h.example.com:8443", "/a b", {}, "https://h.example.com:8443/a%20b"},
      {"h.example.com",
       "/s",
       {{"q", "1099-MISC & W-2"}},
       "https://h.example.com/s?q=1099-MISC%20%26%20W-2"},
      {"h.example.com",
       "/s",
       {{"q", "a=b+c#d"}, {"n", "x/y?z"}},
       "https://h.example.com/s?q=a%3Db%2Bc%23d&n=x%2Fy%3Fz"},
      {"h.example.com",
       "/s",
       {{"Alias", "O'Brien \"Co\""}},
       "https://h.example.com/s?Alias=O%27Brien%20%22Co%22"},
      {"", "/p", {}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WebAddress(c.host, c.path, c.query).toString(QUrl::FullyEncoded), c.expected)
        << c.host.toStdString() << c.path.toStdString();
  }
}

TEST_F(ServiceRequestsTest, AgencySitesOpenTheirAddressAndPutTheFolderOnTheClipboard) {
  struct Case {
    TServiceRequests::TSite site;
    QString url;
    QString clipboard;
  };
  // The stored host applies to IrsFire alone; the test site is still expected at its own address.
  main->SettingsKey().writeString("Services\\FV2015", "FireHost", "fire.example.gov");
  const Case cases[] = {
      {TServiceRequests::IrsFire, "https://fire.example.gov", IrsFolder + "/"},
      {TServiceRequests::IrsFireTest, "https://fire.test.irs.gov", IrsFolder + "/"},
      // The default W-2 folder: the program folder goes to the clipboard.
      {TServiceRequests::SsaBso, "https://www.ssa.gov/bso/bsowelcome.htm", ProgramFolder + "/"},
      {TServiceRequests::AcaAirUi, "https://la.www4.irs.gov/airp/aca/ui/", AirFolder + "/"},
  };
  for (const Case& c : cases) {
    // Both are cleared in each round, since IrsFire and IrsFireTest expect the same folder and a
    // leftover from the first would let the second pass.
    opened.clear();
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(Run([&] { services().OpenAgencySite(c.site); }));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].startsWith(c.url)) << opened[0].toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.clipboard);
  }
  // The keep-clipboard request spares the clipboard once.
  QGuiApplication::clipboard()->setText("kept");
  // The request is used up by the first call below, so the second one puts the folder on the
  // clipboard again.
  main->SetKeepClipboard(true);
  ASSERT_TRUE(Run([&] { services().OpenAgencySite(TServiceRequests::AcaAirProgram); }));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
  ASSERT_TRUE(Run([&] { services().OpenAgencySite(TServiceRequests::AcaAirProgram); }));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), AirFolder + "/");
}

}  // namespace
