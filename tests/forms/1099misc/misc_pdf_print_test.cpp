// Tests of PDF output of the 1099-MISC window's Print Forms on the form-image path, driven as a
// user does: File > Print Forms... opens "GDI Print Options" on the PDF printer, the copy and
// its instructions are checked, Print asks the PDF options and the folder, and the run writes
// what those choices promise - one file per recipient named by the chosen field in the chosen
// folder, combined or not, encrypted with the open password (checked with the qpdf tool), the
// delivery index of encrypted files, unique names for recipients whose field is the same, one
// file for the whole run, a failure reported as a failure, and letter paper again after a
// cancelled legal run.
#include <sys/stat.h>

#include <QCheckBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

#include "core/vexmo/Printers.h"
#include "forms/1099ltc/fmLTC.h"
#include "forms/1099misc/MiscPrint.h"
#include "forms/1099misc/fmMISC.h"
#include "platform/ui/SilentAbort.h"
#include "printing/FormsDbTemplates.h"
#include "printing/GDIDlg.h"
#include "printing/LTCOption.h"
#include "printing/PDFOptions.h"
#include "printing/PageTargets.h"
#include "taxchild/FormPrint.h"
#include "taxchild/FormPrintRun.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace printtest {
namespace {

const Values kPdfSmith = {{"TINType", "SSN"},      {"TIN", "123456789"},
                          {"Name1", "JOHN SMITH"}, {"Street", "1 MAIN ST"},
                          {"City", "SPRINGFIELD"}, {"State", "IL"},
                          {"Zip", "62701"},        {"Rents", "1234.56"},
                          {"Account", "AC-1"},     {"Email", "john@example.com"},
                          {"RGuid", "G-SMITH-1"}};
// The same recipient (same TIN) with a second return.
const Values kSmithAgain = {{"TINType", "SSN"},      {"TIN", "123456789"},
                            {"Name1", "JOHN SMITH"}, {"Street", "1 MAIN ST"},
                            {"City", "SPRINGFIELD"}, {"State", "IL"},
                            {"Zip", "62701"},        {"Royalties", "777.77"},
                            {"Account", "AC-1"},     {"RGuid", "G-SMITH-2"}};
// Another recipient with the same account number as JOHN SMITH.
const Values kPdfJones = {{"TINType", "EIN"},      {"TIN", "987654321"},    {"Name1", "MARY JONES"},
                          {"Street", "22 OAK RD"}, {"City", "AKRON"},       {"State", "OH"},
                          {"Zip", "44308"},        {"Nonemployee", "5000"}, {"Account", "AC-1"},
                          {"RGuid", "G-JONES-1"}};
// A recipient with no account number.
const Values kLee = {{"TINType", "SSN"},  {"TIN", "333224444"}, {"Name1", "LEE FOO"},
                     {"Street", "9 ELM"}, {"City", "AKRON"},    {"State", "OH"},
                     {"Zip", "44308"},    {"Other", "750"},     {"RGuid", "G-LEE-1"}};

int RunTool(const QString& tool, const QStringList& args, QString* out = nullptr) {
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(30000)) return -1;
  if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
QString Text(const QString& pdf, const QString& password = QString()) {
  QString out;
  QStringList args;
  if (!password.isEmpty()) args << "-upw" << password;
  RunTool("pdftotext", args << pdf << "-", &out);
  return out;
}
int Pages(const QString& pdf, const QString& password = QString()) {
  QString out;
  QStringList args;
  if (!password.isEmpty()) args << "--password=" + password;
  if (RunTool("qpdf", args << "--show-npages" << pdf, &out) != 0) return -1;
  return out.trimmed().toInt();
}
QStringList FilesIn(const QString& folder) {
  QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
  return names;
}

class MiscPdfPrintTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    TfvMISC::Register();
    RegisterMiscPrint();
    // The templates go into the forms database as the program's start-up puts them there.
    const fvdm::TFVDMSettings s = fvMain->DataModuleSettings();
    fvprint::InstallShippedFormsData(s.ProgramFolder, s.DatabasePassword);
    fvMain->Settings().ConfigLGD = "G";
    fvMain->Settings().Printers[pkGDIForm] = fvprint::kPdfPrinterName;
    fvMain->Settings().PdfOutputFolder = dir.file("pdf");
    QDir().mkpath(dir.file("pdf"));
    QDir().mkpath(Out());
    savedFont_ = TGDIDlg::TaxFontFamily;
    TGDIDlg::TaxFontFamily.clear();
  }
  void TearDown() override {
    TGDIDlg::TaxFontFamily = savedFont_;
    PrintTest::TearDown();
  }
  QString Out() { return dir.file("out"); }

  // The choices of one Print click on the PDF printer.
  struct Choice {
    QRadioButton* TfmPDFOptions::*naming = &TfmPDFOptions::rbTIN;
    bool combine = true;
    bool singleFile = false;
    bool fullTin = false;  // "Use the full number in file names"
    QString password;
    QString folder;  // empty: the folder proposed
  };

  // File > Print Forms...; inside "GDI Print Options" `inDialog` checks the copies, then Print
  // is clicked with the PDF choices `c` (asked only when the copy is split by recipient).
  // Returns the dialog's message after the click.
  // `more` adds the script entries of prompts that follow those of the dialog.
  QString PrintForms(const std::function<void(TGDIDlg&)>& inDialog, const Choice* c,
                     bool markPrinted = true, const std::function<void()>& more = {}) {
    QString message;
    script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          auto& dlg = static_cast<TGDIDlg&>(d);
          dlg.SelectWaitMs = 0;
          inDialog(dlg);
          if (markPrinted) dlg.chMarkPrinted->setChecked(true);
          ASSERT_TRUE(dlg.bPrint->isEnabled());
          dlg.bPrint->click();
          message = dlg.lbMessage->text();
        },
        "GDIDlg");
    if (c) {
      script.answerDialog(
          QDialog::Accepted,
          [c](QDialog& d) {
            auto& o = static_cast<TfmPDFOptions&>(d);
            if (c->singleFile) {
              o.chSingleFile->click();
              return;
            }
            (o.*(c->naming))->click();
            EXPECT_EQ(o.chFullTIN->isEnabled(), o.rbTIN->isChecked());
            if (c->fullTin) o.chFullTIN->click();
            if (!c->password.isEmpty()) o.edPassword->setText(c->password);
            if (o.chCombine->isChecked() != c->combine) o.chCombine->click();
          },
          "TfmPDFOptions");
      if (!c->singleFile)
        script.answerDialog(
            QDialog::Accepted,
            [this, c](QDialog& d) {
              auto& f = static_cast<QFileDialog&>(d);
              const QString folder = c->folder.isEmpty() ? Out() : c->folder;
              f.setDirectory(folder);
              f.selectFile(folder);
            },
            "SelectPDFFolderDialog");
    }
    if (more) more();
    QAction* item = window->MenuItem("Print Forms...");
    EXPECT_TRUE(item);
    if (item) item->trigger();
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    return message;
  }
  static void CopyBWithInstructions(TGDIDlg& dlg) {
    dlg.chB->click();
    dlg.chBInstructions->click();
  }

  QString savedFont_;
};

TEST_F(MiscPdfPrintTest, OneFilePerRecipientNamedByTheChosenFieldInTheChosenFolder) {
  struct Case {
    const char* name;
    QRadioButton* TfmPDFOptions::*naming;
    bool combine;
    bool fullTin;
    // File -> its pages and the recipients it shows.
    std::map<QString, std::pair<int, QStringList>> files;
  } cases[] = {
      {"full TIN, combined",
       &TfmPDFOptions::rbTIN,
       true,
       true,
       {{"123456789.pdf", {2, {"JOHN SMITH", "1234.56", "777.77"}}},
        {"987654321.pdf", {1, {"MARY JONES"}}},
        {"333224444.pdf", {1, {"LEE FOO"}}}}},
      // By default a TIN names a file by its last four digits only.
      {"TIN, a file per return",
       &TfmPDFOptions::rbTIN,
       false,
       false,
       {{"XXXXX6789.pdf", {1, {"JOHN SMITH", "1234.56"}}},
        {"XXXXX6789_2.pdf", {1, {"JOHN SMITH", "777.77"}}},
        {"XXXXX4321.pdf", {1, {"MARY JONES"}}},
        {"XXXXX4444.pdf", {1, {"LEE FOO"}}}}},
      // Two recipients share the account number: each keeps a file of its own; a blank
      // account falls back to "UNKNOWN".
      {"account, combined",
       &TfmPDFOptions::rbAccount,
       true,
       false,
       {{"AC-1.pdf", {2, {"JOHN SMITH", "1234.56", "777.77"}}},
        {"AC-1_2.pdf", {1, {"MARY JONES"}}},
        {"UNKNOWN.pdf", {1, {"LEE FOO"}}}}},
  };
  AddReturns("T00A", {kPdfSmith, kPdfJones, kSmithAgain, kLee});
  ASSERT_TRUE(Open(fi1099MISC));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(Out()).removeRecursively();
    QDir().mkpath(Out());
    Choice choice;
    choice.naming = c.naming;
    choice.combine = c.combine;
    choice.fullTin = c.fullTin;
    const QString message = PrintForms(CopyBWithInstructions, &choice, /*markPrinted=*/false);
    // The message names the files written and their folder (a few by name, more by number).
    QStringList names;
    for (const auto& [file, _] : c.files) names << "\"" + file + "\"";
    EXPECT_EQ(message, "Total returns printed for each designated form: 4\r\n" +
                           (names.size() > 3 ? QString::number(names.size()) + " PDF files"
                                             : "PDF files " + names.join(", ")) +
                           " in the folder\r\n" + QDir::toNativeSeparators(Out()));
    QStringList expected;
    for (const auto& [file, _] : c.files) expected << file;
    expected.sort();
    EXPECT_EQ(FilesIn(Out()), expected);
    for (const auto& [file, want] : c.files) {
      const QString path = Out() + "/" + file;
      EXPECT_EQ(Pages(path), want.first) << file.toStdString();
      struct stat st {};
      ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u) << "private: " << file.toStdString();
      const QString text = Text(path);
      for (const QString& v : want.second) EXPECT_TRUE(text.contains(v)) << file.toStdString();
      // Never another recipient's return in a file.
      for (const char* other : {"JOHN SMITH", "MARY JONES", "LEE FOO"})
        if (!want.second.contains(other)) {
          EXPECT_FALSE(text.contains(other)) << file.toStdString();
        }
    }
    EXPECT_EQ(PrintedCount("T00A"), 0);
  }
}

TEST_F(MiscPdfPrintTest, EncryptedFilesNeedThePasswordAndAreListedInTheDeliveryIndex) {
  AddReturns("T00A", {kPdfSmith, kPdfJones});
  ASSERT_TRUE(Open(fi1099MISC));
  const QString password = QStringLiteral("Open-4u-only");
  Choice choice;
  choice.naming = &TfmPDFOptions::rbEncrypted;
  choice.password = password;
  const QString message = PrintForms(CopyBWithInstructions, &choice);
  EXPECT_EQ(message,
            "Total returns printed for each designated form: 2\r\nPDF files \"G-JONES-1.pdf\", "
            "\"G-SMITH-1.pdf\" in the folder\r\n" + QDir::toNativeSeparators(Out()));
  EXPECT_EQ(FilesIn(Out()), QStringList({"ABC_1099-MISC.csv", "ABC_1099-MISC.html", "G-JONES-1.pdf",
                                         "G-SMITH-1.pdf"}));
  for (const QString& file : {QString("G-JONES-1.pdf"), QString("G-SMITH-1.pdf")}) {
    const QString path = Out() + "/" + file;
    EXPECT_EQ(RunTool("qpdf", {"--requires-password", path}), 0) << file.toStdString();
    EXPECT_NE(RunTool("qpdf", {"--check", path}), 0);
    EXPECT_EQ(RunTool("qpdf", {"--password=" + password, "--check", path}), 0);
    EXPECT_NE(RunTool("qpdf", {"--password=wrong", "--check", path}), 0);
  }
  EXPECT_TRUE(Text(Out() + "/G-SMITH-1.pdf", password).contains("JOHN SMITH"));
  EXPECT_FALSE(Text(Out() + "/G-SMITH-1.pdf", password).contains("MARY JONES"));
  // The index lists every file with its recipient, account, e-mail, form and filer.
  QStringList rows =
      QString::fromLatin1(ReadAll(Out() + "/ABC_1099-MISC.csv")).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0], "OUTPUT,RECIPIENT,ACCOUNT,EMAIL,FORM,FILER");
  rows.removeFirst();
  rows.sort();
  EXPECT_EQ(rows[0], Out() + "/G-JONES-1.pdf,\"MARY JONES\",AC-1,,1099-MISC,\"ACME SUPPLY CO\"");
  EXPECT_EQ(rows[1], Out() +
                         "/G-SMITH-1.pdf,\"JOHN SMITH\",AC-1,john@example.com,1099-MISC,\"ACME "
                         "SUPPLY CO\"");
  EXPECT_TRUE(QString::fromLatin1(ReadAll(Out() + "/ABC_1099-MISC.html")).contains("JOHN SMITH"));
  // Marked only after the files were written.
  EXPECT_EQ(PrintedCount("T00A"), 2);
  // The password reached no file: not the PDFs' bytes, the index, the settings or the database.
  for (QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
       it.hasNext();) {
    const QByteArray bytes = ReadAll(it.next());
    EXPECT_FALSE(bytes.contains(password.toUtf8())) << it.filePath().toStdString();
  }
}

TEST_F(MiscPdfPrintTest, TheWholeRunAsOneFileAsksNoFolder) {
  AddReturns("T00A", {kPdfSmith, kPdfJones});
  ASSERT_TRUE(Open(fi1099MISC));
  // A new job every page is a printer's pacing; the PDF file of the pass still holds them all.
  fvMain->Settings().NewJobPerPage = true;
  fvMain->Settings().BatchSize = 1;
  Choice choice;
  choice.singleFile = true;
  const QString message = PrintForms(CopyBWithInstructions, &choice);
  // The message names the file and its folder.
  EXPECT_EQ(message, "Total returns printed for each designated form: 2\r\nPDF file "
                     "\"1099-MISC - ABC (B).pdf\" in the folder\r\n" +
                         QDir::toNativeSeparators(dir.file("pdf")));
  EXPECT_TRUE(FilesIn(Out()).isEmpty());
  const QString file = dir.file("pdf/1099-MISC - ABC (B).pdf");
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_EQ(Pages(file), 2);
  const QString text = Text(file);
  EXPECT_TRUE(text.contains("JOHN SMITH"));
  EXPECT_TRUE(text.contains("MARY JONES"));
  EXPECT_EQ(PrintedCount("T00A"), 2);
}

// The failure is told in the error box (the Messages line does not carry it).
TEST_F(MiscPdfPrintTest, AFolderThatCannotBeWrittenIsAFailureAndMarksNothing) {
  AddReturns("T00A", {kPdfSmith, kPdfJones});
  ASSERT_TRUE(Open(fi1099MISC));
  struct Case {
    const char* name;
    QRadioButton* TfmPDFOptions::*naming;
    QString password;
  } cases[] = {{"plain", &TfmPDFOptions::rbTIN, {}},
               {"encrypted", &TfmPDFOptions::rbEncrypted, "pw-9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder chosen is gone by the time the files are written, and a file stands in its
    // place: nobody can write into it.
    const QString folder = dir.file(QString("gone-") + c.name);
    QDir().mkpath(folder);
    Choice choice;
    choice.naming = c.naming;
    choice.password = c.password;
    choice.folder = folder;
    const QString message = PrintForms(
        [&](TGDIDlg& dlg) {
          CopyBWithInstructions(dlg);
          auto* watch = new QTimer(&dlg);
          watch->setInterval(0);
          QObject::connect(watch, &QTimer::timeout, &dlg, [&dlg, watch, folder] {
            if (!dlg.lbMessage->text().startsWith("Printing copy")) return;
            watch->stop();
            QDir(folder).removeRecursively();
            QFile f(folder);
            if (f.open(QIODevice::WriteOnly)) f.write("x");
          });
          watch->start();
        },
        &choice);
    EXPECT_FALSE(message.startsWith("Total returns printed")) << message.toStdString();
    EXPECT_FALSE(message.contains(folder)) << message.toStdString();
    const QStringList said = script.texts();
    EXPECT_TRUE(std::any_of(said.cbegin(), said.cend(),
                            [&](const QString& t) { return t.contains(folder); }))
        << said.join('|').toStdString();
    EXPECT_EQ(PrintedCount("T00A"), 0);
    EXPECT_FALSE(QFileInfo(folder).isDir());
  }
}

TEST_F(MiscPdfPrintTest, ACancelledLegalRunLeavesTheNextDocumentOnLetterPaper) {
  AddReturns("T00A", {kPdfSmith, kPdfJones, kLee});
  ASSERT_TRUE(Open(fi1099MISC));
  const QPageSize before = Vexmo::Printer().pageLayout().pageSize();
  // The pressure-seal mailer (three templates) needs legal paper; Cancel while it prints.
  const QString cancelled = PrintForms(
      [](TGDIDlg& dlg) {
        dlg.chPressureSeal->click();
        auto* watch = new QTimer(&dlg);
        watch->setInterval(0);
        QObject::connect(watch, &QTimer::timeout, &dlg, [&dlg, watch] {
          if (!dlg.lbMessage->text().startsWith("Printing copy")) return;
          watch->stop();
          dlg.bCancel->click();
        });
        watch->start();
      },
      nullptr, true, [this] { script.answer(fvui::DialogResult::Yes); });  // abort the job
  EXPECT_EQ(cancelled, "Job aborted");
  EXPECT_FALSE(QFile::exists(dir.file("pdf/1099-MISC - ABC (Pressure Seal).pdf")));
  EXPECT_EQ(PrintedCount("T00A"), 0);
  EXPECT_TRUE(Vexmo::Printer().pageLayout().pageSize().isEquivalentTo(before));

  // The next click's copy is on letter paper again.
  const QString done = PrintForms([](TGDIDlg& dlg) { dlg.chC->click(); }, nullptr);
  EXPECT_EQ(done, "Total returns printed for each designated form: 3\r\nPDF file "
                  "\"1099-MISC - ABC (C).pdf\" in the folder\r\n" +
                      QDir::toNativeSeparators(dir.file("pdf")));
  QString info;
  ASSERT_EQ(RunTool("pdfinfo", {dir.file("pdf/1099-MISC - ABC (C).pdf")}, &info), 0);
  EXPECT_TRUE(info.contains("612 x 792")) << info.toStdString();
}

TEST_F(MiscPdfPrintTest, AReturnThatCannotBeMarkedIsNamedNotCountedAsMarked) {
  AddReturns("T00A", {kPdfSmith, kPdfJones});
  ASSERT_TRUE(Open(fi1099MISC));
  const auto flags = PrintedFlags("T00A");
  ASSERT_EQ(flags.size(), 2u);
  const qint64 first = flags.begin()->first;
  const qint64 missing = first + 1000;  // printed, but gone from the table before marking
  fvform::TPrintRunResult r;
  fvform::TPrintRequest q;
  QStringList statuses;
  q.Status = [&](const QString& t) { statuses << t; };
  fvform::MarkAndKeepUnmarked(*window, {first, missing}, r);
  fvform::NameUnmarkedReturns(r, q);
  EXPECT_EQ(r.Marked, QList<qint64>({first}));
  EXPECT_EQ(r.NotMarked, QList<qint64>({missing}));
  EXPECT_EQ(statuses,
            QStringList({QString("Printed but not marked as printed: ID # %1").arg(missing)}));
  EXPECT_TRUE(script.texts().join("|").contains(QString("ID # %1").arg(missing)));
  EXPECT_EQ(PrintedCount("T00A"), 1);
}

// The 1099-LTC layout asks the addressee of the pressure-seal mailer when its pass begins:
// cancelling the question cancels the run with nothing written or marked.
TEST_F(MiscPdfPrintTest, TheLtcPressureSealAsksTheAddresseeThroughTheFormsLayout) {
  TfvLTC::Register();
  AddReturns("T00T", {{{"TINType", "SSN"},
                       {"TIN", "100000001"},
                       {"Name1", "PAT ONE"},
                       {"Street", "5 ELM ST"},
                       {"City", "TOLEDO"},
                       {"State", "OH"},
                       {"Zip", "43604"},
                       {"Box1", "1500"},
                       {"InsTIN", "555667777"},
                       {"InsName1", "ANN INSURED"},
                       {"InsStreet", "8 PINE RD"},
                       {"InsCity", "LIMA"},
                       {"InsState", "OH"},
                       {"InsZip", "45801"}}});
  ASSERT_TRUE(Open(fi1099LTC));
  const QString pdf = dir.file("pdf/" + window->windowTitle() + " (Pressure Seal).pdf");
  const QString cancelled =
      PrintForms([](TGDIDlg& dlg) { dlg.chPressureSeal->click(); }, nullptr, true,
                 [this] { script.answerDialog(QDialog::Rejected, {}, "fmLTCOption"); });
  EXPECT_EQ(cancelled, "Job canceled");
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(PrintedCount("T00T"), 0);

  const QString done = PrintForms(
      [](TGDIDlg& dlg) { dlg.chPressureSeal->click(); }, nullptr, true,
      [this] {
        script.answerDialog(
            QDialog::Accepted, [](QDialog& d) { static_cast<TfmLTCOption&>(d).rbInsured->click(); },
            "fmLTCOption");
      });
  EXPECT_EQ(done, "Total returns printed for each designated form: 1\r\nPDF file \"" +
                      QFileInfo(pdf).fileName() + "\" in the folder\r\n" +
                      QDir::toNativeSeparators(dir.file("pdf")));
  EXPECT_TRUE(QFile::exists(pdf));
  EXPECT_EQ(PrintedCount("T00T"), 1);
}

// The 1099-MISC layout names the client's flag that puts "Tag on Copy 2" in place of copy B's
// instructions.
TEST_F(MiscPdfPrintTest, TheClientsTagOnCopy2FlagReachesTheDialog) {
  AddReturns("T00A", {kPdfSmith});
  for (bool tag : {false, true}) {
    SCOPED_TRACE(tag);
    SetClient({{"SuppressInstructionsA", tag}});
    if (!window) {
      ASSERT_TRUE(Open(fi1099MISC));
    }
    QString caption, hint;
    script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          auto& dlg = static_cast<TGDIDlg&>(d);
          caption = dlg.chBInstructions->text();
          hint = dlg.chPressureSeal->toolTip();
        },
        "GDIDlg");
    window->MenuItem("Print Forms...")->trigger();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(caption, tag ? "Tag on Copy 2" : "INSTRUCTIONS");
    EXPECT_EQ(hint, tag ? "MISB,MIS2,LEGPSEALBL|" : "MISI,MISB,LEGPSEAL|");
  }
}

}  // namespace
}  // namespace printtest
