// The manifest management window's own commands in the assembled program (Module > "Manifest
// Management and Testing..."): the pop-up menu as the user reads it, the enabling of every
// command by the state of the current transmission, the viewers (only files of the row's own
// folder, handed to the desktop as paths), Properties, Notes, Delete, Purge Rejects, Hide/Show
// "Accepted", Copy Receipt ID / Check Status, the incremental search, the row colours, and the
// buttons the "Manifest Options " and "XML Output Options " dialogs add.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QApplication>
#include <QFocusEvent>
#include <QToolButton>
#include <QRegularExpression>
#include <QDate>

#include "core/fvdm/FVDMod.h"
#include "forms/aca/Manifesting.h"
#include "forms/aca/XMLOptions.h"
#include "shell/HelpMenu.h"
#include "shell/OutsidePrograms.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/HintText.h"
#include "dialogs/MemoDlg.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

class ManifestWindowTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    SetDocumentOpener([this](const QString& path) {
      opened << path;
      return true;
    });
    fvoutside::SetProgramStarter([this](const fvoutside::TLaunchRequest& r) {
      started << r.Program + " " + r.Arguments.join(' ');
      return true;
    });
  }
  void TearDown() override {
    SetDocumentOpener({});
    fvoutside::SetProgramStarter({});
    AssembledProgramTest::TearDown();
  }

  fvtest::TestDir out;
  QStringList opened, started;

  QString Shown() const {
    QStringList all;
    for (const fvui::PromptRecord& r : script.prompts()) all << r.caption + ": " + r.text;
    return all.join("|");
  }

  // Logs a transmittal file of `out` (written when `write`) as the e-file run does, then sets
  // the row's other columns; the row's Counter.
  int AddRow(const QString& id, const QString& fileSpec, const QVariantMap& values, bool write = true,
             const QString& mode = "P") {
    const QString path = out.file(fileSpec);
    if (write) {
      QFile f(path);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("<?xml version=\"1.0\"?>\r\n<x/>\r\n");
    }
    EXPECT_TRUE(FVDM->LogTransmission(id, "2015", "1095-C", path, mode, "", 1, 1, 30));
    const int counter =
        FVDM->ZADOVeroDoreBase.selectValue("SELECT MAX(Counter) FROM {Transmissions}").toInt();
    for (auto it = values.begin(); it != values.end(); ++it)
      FVDM->ZADOVeroDoreBase.execSql(
          QString("UPDATE {Transmissions} SET %1 = :v WHERE Counter = :c").arg(it.key()),
          {{"v", it.value()}, {"c", counter}});
    return counter;
  }

  // Opens the window, runs `work` in it, closes it.
  // `answers` queues what the commands run in the window will ask.
  void InWindow(const std::function<void(TfmManifesting&)>& work,
                const std::function<void()>& answers = {}) {
    script.answerDialog(
        QDialog::Accepted, [&](QDialog& d) { work(static_cast<TfmManifesting&>(d)); },
        "fmManifesting");
    if (answers) answers();
    Click("Module", "Manifest Management and Testing...");
  }

  static int Rows() {
    return FVDM->ZADOVeroDoreBase.selectValue("SELECT COUNT(*) FROM {Transmissions}").toInt();
  }
};

// The pop-up menu, typed from the window's description: captions in order, groups separated.
TEST_F(ManifestWindowTest, PopUpMenuHoldsTheItemsInOrder) {
  const QStringList expected = {
      "ACA EFILE Instructions", "-", "Properties...", "Notes...", "-", "View XML",
      "View Acknowledgement...", "-", "Create Manifest...", "View Manifest", "-",
      "Enter Receipt ID...", "Create XREF file...", "View XREF File...", "-", "Check Status",
      "Enter Status...", "-", "Hide \"Accepted\"", "Show \"Accepted\"", "Refresh", "-", "Delete...",
      "Purge Rejects...", "-", "Copy Receipt ID"};
  // The buttons' hints ("short|long").
  const std::pair<const char*, const char*> hints[] = {
      {"btUpload", "Upload Transmittal|Upload a Transmittal for Manifesting"},
      {"btProperties", "Properties|Transmittal's Properties"},
      {"btViewXML", "View XML|Display Transmittal's XML"},
      {"btNotes", "Notes|Enter Notes for the selected Transmittal"},
      {"btManifest", "Create Manifest|Manifest the selected Transmittal"},
      {"btViewManifest", "View Manifest|Display Transmittal's Manifest"},
      {"btReceiptID", "Enter Receipt ID"},
      {"btCreateXREF", "|Create a Receipt ID cross reference file"},
      {"btCheckStatus", "Check Status|Check Transmission Status"},
      {"btStatus", "Enter Status|Enter Transmission Status"},
      {"sbSearch", "Search for ID|Incremental Search Utility"}};
  QStringList seen, upload;
  bool showChecked = false;
  InWindow([&](TfmManifesting& m) {
    for (const auto& [name, hint] : hints) {
      auto* b = m.findChild<QAbstractButton*>(name);
      ASSERT_TRUE(b) << name;
      // Through the program's two-part hints: no tooltip for an empty short part, and a hint
      // without "|" both.
      const QString text(hint);
      EXPECT_EQ(fvui::hintOf(b), text) << name;
      EXPECT_EQ(b->toolTip(), text.section('|', 0, 0)) << name;
      EXPECT_EQ(b->statusTip(), text.contains('|') ? text.section('|', 1) : text) << name;
    }
    EXPECT_TRUE(m.findChild<QAbstractButton*>("btIRSAIR"));
    EXPECT_EQ(m.btIRSAIR->text(), "IRS AIR");
    EXPECT_EQ(m.btClose->text(), "Close");
    for (QAction* a : m.popMenu->actions()) seen << (a->isSeparator() ? "-" : a->text());
    showChecked = m.muShowAccepted->isChecked() && !m.muHideAccepted->isChecked();
    for (QAction* a : m.popUpload->actions()) upload << a->text();
  });
  script.verify();
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(showChecked);
  EXPECT_EQ(upload, (QStringList{"Upload Transmittal", "Upload Test"}));
}

// "Upload Test": the eight IRS test scenarios, each taken from the resources folder, copied into
// the scenarios folder under the scenario's name and the local time, and logged (a test, by the
// scenario id inside); a scenario the user has not put there is named, and nothing is logged.
TEST_F(ManifestWindowTest, UploadTestCopiesTheScenarioFromTheResourcesFolder) {
  const QStringList captions = {"SCENARIO 1 (1095-B)", "SCENARIO 2 (1095-B)", "SCENARIO 3 (1095-C)",
                                "SCENARIO 4 (1095-C)", "SCENARIO 5 (1095-C)", "SCENARIO 6 (1095-B)",
                                "SCENARIO 7 (1095-C)", "SCENARIO 8 (1095-B)"};
  QStringList seen;
  const QString source = ::ResourcesFolder + "/SCEN03.xml";
  QFile::remove(source);
  InWindow([&](TfmManifesting& m) {
    for (QAction* a : m.muUploadTest->actions()) seen << a->text();
    m.btUpload->click();
    m.popUpload->hide();
    m.muScenarios[2]->trigger();
  });
  script.verify();
  EXPECT_EQ(seen, captions);
  EXPECT_TRUE(Shown().contains("File not found: \r\n\r\n" + source)) << Shown().toStdString();
  // The program carries no IRS scenario: the user is told where the IRS gives it and the name
  // and folder to save it under.
  EXPECT_TRUE(Shown().contains(
      "The IRS test scenarios are not delivered with this program. Scenario 3 (1094-C/1095-C) "
      "is one of the IRS's ACA Assurance Testing System (AATS) scenarios of tax year 2015, given "
      "in IRS Publication 5164, \"Test Package for Electronic Filers of Affordable Care Act (ACA) "
      "Information Returns (AIR)\", on IRS.gov."))
      << Shown().toStdString();
  EXPECT_TRUE(Shown().contains("under the name\r\n\r\nSCEN03.xml\r\n\r\nin the folder\r\n\r\n" +
                               QDir::toNativeSeparators(QFileInfo(source).absolutePath()) +
                               "\r\n\r\nthen choose \"SCENARIO 3 (1095-C)\" again."))
      << Shown().toStdString();
  EXPECT_EQ(Rows(), 0);

  // A test transmittal of this test's own making stands in for the IRS scenario file.
  QDir().mkpath(::ResourcesFolder);
  const QByteArray content =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<n1:Form109495CTransmittalUpstream xmlns=\"urn:us:gov:treasury:irs:ext:aca:air:7.0\" "
      "xmlns:irs=\"urn:us:gov:treasury:irs:common\" "
      "xmlns:n1=\"urn:us:gov:treasury:irs:msg:form1094-1095Ctransmitterupstreammessage\">\r\n"
      "<Form1094CUpstreamDetail><TestScenarioId>3-0</TestScenarioId><irs:TaxYr>2015</irs:TaxYr>"
      "<EmployerInformationGrp><BusinessName><BusinessNameLine1Txt>Test Employer"
      "</BusinessNameLine1Txt></BusinessName></EmployerInformationGrp>"
      "<Form1095CAttachedCnt>2</Form1095CAttachedCnt></Form1094CUpstreamDetail>\r\n"
      "</n1:Form109495CTransmittalUpstream>\r\n";
  QFile f(source);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(content);
  f.close();
  script.clear();
  InWindow([&](TfmManifesting& m) {
    m.muScenarios[2]->trigger();
    m.muScenarios[2]->trigger();  // twice: two rows, two copies
  });
  script.verify();
  EXPECT_FALSE(Shown().contains("Transmittal ID")) << Shown().toStdString();  // no id is asked
  EXPECT_TRUE(Shown().contains("SCEN03.xml: Transmittal successfully uploaded!"))
      << Shown().toStdString();
  const auto rows = FVDM->ZADOVeroDoreBase.select(
      "SELECT Id, TaxYear, FormType, TotalPayees, FType, Notes, FilePath, FileSpec FROM "
      "{Transmissions} ORDER BY Counter");
  ASSERT_EQ(rows.size(), 2);
  QStringList copies;
  for (const auto& r : rows) {
    EXPECT_EQ(r[0].toString(), "SCEN03");
    EXPECT_EQ(r[1].toString(), "2015");
    EXPECT_EQ(r[2].toString(), "1094/1095C");
    EXPECT_EQ(r[3].toInt(), 2);
    EXPECT_EQ(r[4].toString(), "T");
    EXPECT_TRUE(r[5].toString().startsWith("SOURCE: " + source +
                                           "\r\nFILER: TEST EMPLOYER\r\nSCENARIO: 3-0"))
        << r[5].toString().toStdString();
    EXPECT_EQ(QDir(r[6].toString()).canonicalPath(), QDir(::ScenariosFolder).canonicalPath());
    const QString spec = r[7].toString();
    EXPECT_TRUE(QRegularExpression("^SCEN03_\\d{14}\\.xml$").match(spec).hasMatch()) << spec.toStdString();
    QFile copy(QDir(::ScenariosFolder).filePath(spec));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << spec.toStdString();
    EXPECT_EQ(copy.readAll(), content);
    EXPECT_FALSE(copy.permissions() & QFile::ReadOther);
    copies << spec;
  }
  EXPECT_NE(copies[0], copies[1]);
  // The month comes first in the copy's name: the local date as mmddyyyy.
  EXPECT_EQ(copies[0].mid(7, 8), QDate::currentDate().toString("MMddyyyy"));
  EXPECT_TRUE(QFile::exists(source));  // the scenario file stays for the next test

  // A scenario row deleted takes its copy with it, without the question asked for other files.
  script.clear();
  InWindow([](TfmManifesting& m) { m.nvDelete->click(); },
           [this] { script.answer(fvui::DialogResult::Ok, "Delete record?"); });
  script.verify();
  EXPECT_EQ(Rows(), 1);
  EXPECT_FALSE(Shown().contains("Remove the associated transmittal")) << Shown().toStdString();
  EXPECT_EQ(QDir(::ScenariosFolder).entryList({"SCEN03_*.xml"}, QDir::Files).size(), 1);
}

// Every command's enabling, by the state of the current transmission (D: a row is current).
TEST_F(ManifestWindowTest, CommandsAreEnabledByTheRowsState) {
  struct Case {
    const char* name;
    QVariantMap values;
    QStringList enabled;  // of the items whose enabling depends on the row
  };
  const QStringList always = {"Properties...", "Notes...", "View XML", "Create Manifest...",
                              "View Manifest", "Refresh", "Delete..."};
  const Case cases[] = {
      {"logged", {}, always},
      {"manifested", {{"TCC", "BBC0D"}, {"TType", "O"}}, always + QStringList{"Enter Receipt ID..."}},
      {"receipted",
       {{"TCC", "BBC0D"}, {"ReceiptID", "1095C-16-00000001"}},
       always + QStringList{"Enter Receipt ID...", "Create XREF file...", "View XREF File...",
                            "Check Status", "Enter Status...", "Copy Receipt ID"}},
      {"rejected",
       {{"TCC", "BBC0D"}, {"ReceiptID", "1095C-16-00000002"}, {"TStatus", "R"}},
       always + QStringList{"Enter Receipt ID...", "View Acknowledgement...", "Create XREF file...",
                            "View XREF File...", "Enter Status...", "Copy Receipt ID"}},
      {"errors",
       {{"TCC", "BBC0D"}, {"ReceiptID", "1095C-16-00000003"}, {"TStatus", "E"}},
       always + QStringList{"Enter Receipt ID...", "View Acknowledgement...", "Create XREF file...",
                            "View XREF File...", "Enter Status...", "Copy Receipt ID"}},
      {"accepted replacement",
       {{"TCC", "BBC0D"}, {"ReceiptID", "1095C-16-00000004"}, {"TStatus", "A"},
        {"OReceiptID", "1095C-16-00000002"}},
       always + QStringList{"Enter Receipt ID...", "Create XREF file...", "View XREF File...",
                            "Enter Status...", "Copy Receipt ID", "Purge Rejects..."}},
  };
  const QStringList dependent = {"Properties...", "Notes...", "View XML", "View Acknowledgement...",
                                 "Create Manifest...", "View Manifest", "Enter Receipt ID...",
                                 "Create XREF file...", "View XREF File...", "Check Status",
                                 "Enter Status...", "Refresh", "Delete...", "Purge Rejects...",
                                 "Copy Receipt ID"};
  // No row: only the commands that need none.
  InWindow([&](TfmManifesting& m) {
    for (QAction* a : m.popMenu->actions()) {
      if (!a->isSeparator()) {
        EXPECT_EQ(a->isEnabled(), !dependent.contains(a->text())) << a->text().toStdString();
      }
    }
    EXPECT_FALSE(m.nvDelete->isEnabled());
    EXPECT_TRUE(m.btUpload->isEnabled());
    EXPECT_TRUE(m.btIRSAIR->isEnabled());
    EXPECT_TRUE(m.btInstructions->isEnabled());
  });
  for (const Case& c : cases) {
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {Transmissions}");
    AddRow("ABC", QString("c_%1.xml").arg(QString(c.name).replace(' ', '_')), c.values);
    InWindow([&](TfmManifesting& m) {
      for (QAction* a : m.popMenu->actions()) {
        if (a->isSeparator() || !dependent.contains(a->text())) continue;
        EXPECT_EQ(a->isEnabled(), c.enabled.contains(a->text()))
            << c.name << ": " << a->text().toStdString();
      }
      // The buttons follow their items.
      EXPECT_EQ(m.btReceiptID->isEnabled(), m.muReceiptID->isEnabled()) << c.name;
      EXPECT_EQ(m.btStatus->isEnabled(), m.muStatus->isEnabled()) << c.name;
      EXPECT_EQ(m.btCheckStatus->isEnabled(), m.muCheckStatus->isEnabled()) << c.name;
      EXPECT_EQ(m.btCreateXREF->isEnabled(), m.muCreateXREF->isEnabled()) << c.name;
      EXPECT_TRUE(m.btProperties->isEnabled() && m.btViewXML->isEnabled() && m.btNotes->isEnabled() &&
                  m.btViewManifest->isEnabled() && m.nvDelete->isEnabled())
          << c.name;
    });
    script.verify();
  }
}

// The viewers open files of the row's folder by path; a missing file, or a name that would
// lead out of the folder, is refused and nothing is opened.
TEST_F(ManifestWindowTest, ViewersOpenOnlyFilesOfTheRowsFolder) {
  const QString receipt = "1095C-16-00000009";
  AddRow("ABC", "1094C_Request_BBC0D_20160101T000000000Z.xml",
         {{"TCC", "BBC0D"}, {"ReceiptID", receipt}, {"TStatus", "E"}});
  QFile manifest(out.file("1094C_Request_BBC0D_20160101T000000000Z_Manifest.xml"));
  ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
  manifest.close();
  QFile xref(out.file(receipt + ".csv"));
  ASSERT_TRUE(xref.open(QIODevice::WriteOnly));
  xref.close();
  const QString ack = out.file("Ack_" + receipt + "_1.xml");
  QFile a(ack);
  ASSERT_TRUE(a.open(QIODevice::WriteOnly));
  a.close();
  InWindow(
      [&](TfmManifesting& m) {
        m.btViewXML->click();
        m.muViewAck->trigger();
        m.btViewManifest->click();
        m.muViewXREF->trigger();
      },
      [&] {
        script.answerDialog(
            QDialog::Accepted, [&](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(ack); },
            "Select Acknowledgement File");
      });
  script.verify();
  EXPECT_EQ(opened, QStringList({out.file("1094C_Request_BBC0D_20160101T000000000Z.xml"), ack,
                                 manifest.fileName(), xref.fileName()}));

  // The files gone: each view says which file it missed.
  opened.clear();
  script.clear();
  for (const QString& f : QDir(out.path()).entryList(QDir::Files)) QFile::remove(out.file(f));
  InWindow([&](TfmManifesting& m) {
    m.muViewXML->trigger();
    m.muViewManifest->trigger();
    m.muViewXREF->trigger();
  });
  script.verify();
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_TRUE(Shown().contains("File not found: \r\n\r\n" +
                               out.file("1094C_Request_BBC0D_20160101T000000000Z.xml")));
  EXPECT_TRUE(Shown().contains("Manifest not found: \r\n\r\n" +
                               out.file("1094C_Request_BBC0D_20160101T000000000Z_Manifest.xml")));
  EXPECT_TRUE(Shown().contains("File not found: \r\n\r\n" + out.file(receipt + ".csv")));

  // A row whose file name climbs out of its folder opens nothing, though the file exists.
  FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {Transmissions}");
  fvtest::TestDir inner;
  QFile outside(out.file("outside.xml"));
  ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
  outside.close();
  const QString relative = QDir(inner.path()).relativeFilePath(outside.fileName());
  ASSERT_TRUE(FVDM->LogTransmission("ABC", "2015", "1095-C", inner.file("x.xml"), "P", "", 1, 1, 1));
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {Transmissions} SET FileSpec = :f", {{"f", relative}});
  script.clear();
  InWindow([](TfmManifesting& m) { m.btViewXML->click(); });
  script.verify();
  EXPECT_TRUE(opened.isEmpty()) << opened.join(",").toStdString();
  EXPECT_TRUE(Shown().contains("File not found: ")) << Shown().toStdString();
}

// An acknowledgement read for the cross-reference reports a submission-level error.
TEST_F(ManifestWindowTest, AcknowledgementShowsTheSubmissionError) {
  const QString receipt = "1095C-16-00000077";
  AddRow("ABC", "s.xml", {{"TCC", "BBC0D"}, {"ReceiptID", receipt}, {"TStatus", "E"}});
  const QString ack = out.file("Ack_" + receipt + "_1.xml");
  QFile f(ack);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<?xml version=\"1.0\"?>\n<Ack xmlns:irs=\"urn:us:gov:treasury:irs:common\"><Body>"
          "<Sub><UniqueSubmissionId>1095C-16-00000077|1</UniqueSubmissionId><irs:ErrorMessageDetail>"
          "<irs:ErrorMessageCd>AIRSH1</irs:ErrorMessageCd><irs:ErrorMessageTxt>Bad header"
          "</irs:ErrorMessageTxt></irs:ErrorMessageDetail></Sub></Body></Ack>\n");
  f.close();
  InWindow([](TfmManifesting& m) { m.btCreateXREF->click(); },
           [&] {
             script.answer(fvui::DialogResult::Yes, "Did you download an Acknowledgement?");
             script.answerDialog(
                 QDialog::Accepted, [ack](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(ack); },
                 "Select Acknowledgement File");
           });
  script.verify();
  // The box, then the transmittal (not an upstream file here) stops the cross-reference.
  EXPECT_TRUE(Shown().contains("1094-C Error Reported by IRS: Bad header.\r\n\r\n(Correction Required)"))
      << Shown().toStdString();
  EXPECT_TRUE(Shown().contains("1094/1095 upstream information not found"));
}

// Properties: the row's folder, manifest, time stamp, mode, type, status and original receipt.
TEST_F(ManifestWindowTest, PropertiesBoxDescribesTheTransmission) {
  AddRow("ABC", "t1.xml",
         {{"TCC", "BBC0D"}, {"TType", "R"}, {"ReceiptID", "1095C-16-00000011"}, {"TStatus", "A"},
          {"OReceiptID", "1095C-16-00000010"}, {"TimeStamp", "2016-03-01T10:00:00Z"}});
  QFile manifest(out.file("t1_Manifest.xml"));
  ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
  manifest.close();
  InWindow([](TfmManifesting& m) { m.btProperties->click(); });
  script.verify();
  ASSERT_FALSE(script.prompts().isEmpty());
  const fvui::PromptRecord& box = script.prompts().last();
  const QString folder = QFileInfo(out.file("t1.xml")).absolutePath() + "/";
  EXPECT_EQ(box.caption, "t1.xml");
  EXPECT_EQ(box.kind, fvui::MessageKind::Information);
  EXPECT_EQ(box.text.toStdString(),
            ("File Folder: \r\n" + folder + "\r\n\r\nManifest: \r\nt1_Manifest.xml\r\n\r\n"
             "Time Stamp: 2016-03-01T10:00:00Z\r\n\r\nPRODUCTION\r\n\r\nREPLACEMENT\r\n\r\n"
             "ACCEPTED!\r\n\r\nORIGINAL RECEIPT ID: 1095C-16-00000010")
                .toStdString());

  // A test transmittal whose file is gone: a warning that says so.
  FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {Transmissions}");
  AddRow("ABC", "t2.xml", {{"TType", "C"}, {"TStatus", "R"}}, false, "T");
  script.clear();
  InWindow([](TfmManifesting& m) { m.muProperties->trigger(); });
  script.verify();
  const fvui::PromptRecord& warn = script.prompts().last();
  EXPECT_EQ(warn.kind, fvui::MessageKind::Warning);
  EXPECT_TRUE(warn.text.contains("Manifest not found\r\n\r\nTime Stamp: "));
  EXPECT_TRUE(warn.text.endsWith("TEST\r\n\r\nCORRECTIONS\r\n\r\nREJECTED!\r\n\r\nTransmittal not found?"))
      << warn.text.toStdString();
}

// Notes: the row's memo in the notes window, captioned with the file and its time stamp.
TEST_F(ManifestWindowTest, NotesAreKeptInTheRow) {
  AddRow("ABC", "n1.xml", {{"TimeStamp", "2016-01-02T03:04:05Z"}});
  QString caption;
  bool marked = false;
  InWindow(
      [&](TfmManifesting& m) {
        EXPECT_FALSE(m.btNotes->property("hasNotes").toBool());
        m.btNotes->click();
        marked = m.btNotes->property("hasNotes").toBool();
      },
      [&] {
        script.answerDialog(
            QDialog::Accepted,
            [&](QDialog& d) {
              caption = d.windowTitle();
              auto& memo = static_cast<TMemodg&>(d);
              QTest::keyClicks(memo.Memo, "called the help desk");
              memo.OKBtn->click();
            },
            "Memodg");
      });
  script.verify();
  EXPECT_EQ(caption, "n1.xml < 2016-01-02T03:04:05Z >");
  EXPECT_TRUE(marked);
  EXPECT_EQ(FVDM->ZADOVeroDoreBase.selectValue("SELECT Notes FROM {Transmissions}").toString(),
            "called the help desk");
}

// Delete: the question, then the data module's rules: a receipted production row stays; any
// other row goes, with its files when the user says so.
TEST_F(ManifestWindowTest, DeleteFollowsTheDataModulesRules) {
  AddRow("ABC", "keep.xml", {{"ReceiptID", "1095C-16-00000021"}});
  InWindow([](TfmManifesting& m) { m.nvDelete->click(); },
           [this] { script.answer(fvui::DialogResult::Ok, "Delete record?"); });
  script.verify();
  EXPECT_EQ(Rows(), 1);
  EXPECT_TRUE(Shown().contains("Production File Not Deleted!: A Receipt ID exists on transmittal"));

  FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {Transmissions}");
  AddRow("ABC", "go.xml", {});
  QFile manifest(out.file("go_Manifest.xml"));
  ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
  manifest.close();
  script.clear();
  script.answerDialog(QDialog::Accepted, [](QDialog& d) {
    static_cast<TfmManifesting&>(d).muDelete->trigger();
  }, "fmManifesting");
  script.answer(fvui::DialogResult::Cancel, "Delete record?");
  Click("Module", "Manifest Management and Testing...");
  script.verify();
  EXPECT_EQ(Rows(), 1);

  int left = -1;
  script.clear();
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
    auto& m = static_cast<TfmManifesting&>(d);
    m.muDelete->trigger();
    left = m.MGrid->rowCount();
  }, "fmManifesting");
  script.answer(fvui::DialogResult::Ok, "Delete record?");
  script.answer(fvui::DialogResult::Yes, "Remove the associated transmittal (above) as well?");
  Click("Module", "Manifest Management and Testing...");
  script.verify();
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(left, 0);
  EXPECT_FALSE(QFileInfo::exists(out.file("go.xml")));
  EXPECT_FALSE(QFileInfo::exists(manifest.fileName()));
}

// Purge Rejects on an accepted replacement: the rejected original and every rejected
// replacement that names it go with their files; other rows stay.
TEST_F(ManifestWindowTest, PurgeRejectsRemovesTheRejectedChain) {
  const QString original = "1095C-16-00000100";
  AddRow("ABC", "orig.xml", {{"ReceiptID", original}, {"TStatus", "R"}});
  AddRow("ABC", "rep1.xml", {{"ReceiptID", "1095C-16-00000101"}, {"TStatus", "R"}, {"OReceiptID", original}});
  AddRow("ABC", "other.xml", {{"ReceiptID", "1095C-16-00000200"}, {"TStatus", "R"}});
  AddRow("ABC", "pending.xml", {{"OReceiptID", original}});
  const int accepted = AddRow("ABC", "rep2.xml",
                              {{"ReceiptID", "1095C-16-00000102"}, {"TStatus", "A"}, {"OReceiptID", original}});
  QFile m1(out.file("orig_Manifest.xml"));
  ASSERT_TRUE(m1.open(QIODevice::WriteOnly));
  m1.close();
  InWindow([&](TfmManifesting& m) {
    m.SelectCounter(accepted);
    ASSERT_TRUE(m.muPurge->isEnabled());
    m.muPurge->trigger();
  });
  script.verify();
  QStringList left;
  for (const auto& r : FVDM->ZADOVeroDoreBase.select("SELECT FileSpec FROM {Transmissions} ORDER BY Counter"))
    left << r.value(0).toString();
  EXPECT_EQ(left, QStringList({"other.xml", "pending.xml", "rep2.xml"}));
  for (const char* gone : {"orig.xml", "orig_Manifest.xml", "rep1.xml"})
    EXPECT_FALSE(QFileInfo::exists(out.file(gone))) << gone;
  for (const char* kept : {"other.xml", "pending.xml", "rep2.xml"})
    EXPECT_TRUE(QFileInfo::exists(out.file(kept))) << kept;
}

// Rows whose stored names lead out of their folder ("..", or a link planted in the folder):
// Delete and Purge Rejects remove the rows, and no file outside the row's folder.
TEST_F(ManifestWindowTest, DeleteAndPurgeRemoveNothingOutsideTheRowsFolder) {
  fvtest::TestDir rowFolder, elsewhere;
  const auto touch = [](const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep me");
  };
  const QStringList victims = {elsewhere.file("victim.xml"), elsewhere.file("victim_Manifest.xml"),
                               elsewhere.file("linked.xml"), elsewhere.file("purged.xml"),
                               elsewhere.file("purged_Manifest.xml")};
  for (const QString& v : victims) touch(v);
  // A link in the row's own folder that names a file elsewhere.
  ASSERT_TRUE(QFile::link(elsewhere.file("linked.xml"), rowFolder.file("linked.xml")));
  const QString up = QDir(rowFolder.path()).relativeFilePath(elsewhere.file("victim.xml"));
  const QString upPurged = QDir(rowFolder.path()).relativeFilePath(elsewhere.file("purged.xml"));
  ASSERT_TRUE(up.startsWith("../"));
  const auto logRow = [&](const QString& fileSpec, const QVariantMap& values) {
    EXPECT_TRUE(FVDM->LogTransmission("ABC", "2015", "1095-C", rowFolder.file("x.xml"), "T", "",
                                      1, 1, 1));
    const int counter =
        FVDM->ZADOVeroDoreBase.selectValue("SELECT MAX(Counter) FROM {Transmissions}").toInt();
    QVariantMap all = values;
    all["FileSpec"] = fileSpec;
    for (auto it = all.begin(); it != all.end(); ++it)
      FVDM->ZADOVeroDoreBase.execSql(
          QString("UPDATE {Transmissions} SET %1 = :v WHERE Counter = :c").arg(it.key()),
          {{"v", it.value()}, {"c", counter}});
    return counter;
  };
  for (const QString& spec : {up, QString("linked.xml")}) {
    SCOPED_TRACE(spec.toStdString());
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {Transmissions}");
    logRow(spec, {});
    script.clear();
    InWindow([](TfmManifesting& m) { m.muDelete->trigger(); },
             [this] {
               script.answer(fvui::DialogResult::Ok, "Delete record?");
               script.answer(fvui::DialogResult::Yes,
                             "Remove the associated transmittal (above) as well?");
             });
    script.verify();
    EXPECT_EQ(Rows(), 0);
  }
  // Purge Rejects: a rejected original whose name climbs out, replaced by an accepted one.
  const QString original = "1095C-16-00000300";
  logRow(upPurged, {{"ReceiptID", original}, {"TStatus", "R"}});
  const int accepted = logRow("rep.xml", {{"ReceiptID", "1095C-16-00000301"}, {"TStatus", "A"},
                                          {"OReceiptID", original}});
  script.clear();
  InWindow([&](TfmManifesting& m) {
    m.SelectCounter(accepted);
    ASSERT_TRUE(m.muPurge->isEnabled());
    m.muPurge->trigger();
  });
  script.verify();
  EXPECT_EQ(Rows(), 1);
  for (const QString& v : victims) EXPECT_TRUE(QFileInfo::exists(v)) << v.toStdString();
  EXPECT_TRUE(QFileInfo(rowFolder.file("linked.xml")).isSymLink());
}

// Hide "Accepted" hides the "A" rows only and keeps the current row when it stays visible.
TEST_F(ManifestWindowTest, HideAcceptedHidesOnlyAcceptedRows) {
  AddRow("AAA", "a.xml", {{"ReceiptID", "1095C-16-00000301"}, {"TStatus", "A"}});
  const int errors = AddRow("BBB", "e.xml", {{"ReceiptID", "1095C-16-00000302"}, {"TStatus", "E"}});
  AddRow("CCC", "n.xml", {});
  int shownAll = -1, hidden = -1, current = -1, again = -1;
  QStringList ids;
  InWindow([&](TfmManifesting& m) {
    shownAll = m.MGrid->rowCount();
    m.SelectCounter(errors);
    m.muHideAccepted->trigger();
    hidden = m.MGrid->rowCount();
    current = m.CurrentCounter();
    for (int i = 0; i < m.MGrid->rowCount(); ++i) ids << m.MGrid->item(i, 0)->text();
    EXPECT_TRUE(m.muHideAccepted->isChecked());
    m.muShowAccepted->trigger();
    again = m.MGrid->rowCount();
  });
  script.verify();
  EXPECT_EQ(shownAll, 3);
  EXPECT_EQ(hidden, 2);
  EXPECT_EQ(ids, QStringList({"BBB", "CCC"}));
  EXPECT_EQ(current, errors);
  EXPECT_EQ(again, 3);
}

// Copy Receipt ID puts the id on the clipboard with a notice; Check Status does the same and
// opens the IRS AIR page without putting the folder over it.
TEST_F(ManifestWindowTest, CopyReceiptIdAndCheckStatus) {
  AddRow("ABC", "r.xml", {{"TCC", "BBC0D"}, {"ReceiptID", "1095C-16-00000400"}});
  InWindow([](TfmManifesting& m) { m.muCopyReceiptID->trigger(); });
  script.verify();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "1095C-16-00000400");
  EXPECT_EQ(fvMain->CurrentNotice().Title, "1095C-16-00000400");
  EXPECT_EQ(fvMain->CurrentNotice().Text, "Copied to the clipboard.");
  EXPECT_TRUE(webPages.isEmpty());

  QGuiApplication::clipboard()->setText("other");
  InWindow([](TfmManifesting& m) { m.btCheckStatus->click(); });
  script.verify();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "1095C-16-00000400");
  ASSERT_EQ(webPages.size(), 1);
  EXPECT_TRUE(webPages[0].contains("Affordable-Care-Act-Information-Return-AIR-Program"))
      << webPages[0].toStdString();
  EXPECT_FALSE(fvMain->KeepClipboard);

  // "IRS AIR" alone copies the transmittal folder and opens the same page.
  webPages.clear();
  InWindow([](TfmManifesting& m) { m.btIRSAIR->click(); });
  script.verify();
  ASSERT_EQ(webPages.size(), 1);
  EXPECT_TRUE(webPages[0].contains("AIR-Program"));
  EXPECT_NE(QGuiApplication::clipboard()->text(), "1095C-16-00000400");

  // The instructions, from the button and from the pop-up menu.
  webPages.clear();
  InWindow([](TfmManifesting& m) {
    m.btInstructions->click();
    m.muInstructions->trigger();
  });
  script.verify();
  ASSERT_EQ(webPages.size(), 2);
  EXPECT_TRUE(webPages[0].endsWith("/ACA EFILE Instructions.pdf")) << webPages[0].toStdString();
  EXPECT_EQ(webPages[1], webPages[0]);
}

// The incremental search takes upper case and moves to the first ID that begins with it.
TEST_F(ManifestWindowTest, IncrementalSearchMovesToTheId) {
  AddRow("ALPHA", "1.xml", {});
  const int bravo = AddRow("BRAVO", "2.xml", {});
  AddRow("BRAVO2", "3.xml", {});
  AddRow("CHARLIE", "4.xml", {});
  int found = -1, nothing = -1;
  InWindow([&](TfmManifesting& m) {
    m.sbSearch->click();
    QTest::keyClicks(m.edSearch, "br");
    found = m.CurrentCounter();
    EXPECT_EQ(m.edSearch->text(), "BR");
    m.edSearch->setText("ZZ");
    nothing = m.CurrentCounter();
    EXPECT_EQ(m.edSearch->maxLength(), 8);
  });
  script.verify();
  EXPECT_EQ(found, bravo);
  EXPECT_EQ(nothing, bravo);  // no match: the row stays
}

// The row colours, typed from the window's description.
TEST_F(ManifestWindowTest, RowColoursFollowTheRowsValues) {
  AddRow("AAA", "a.xml", {{"TType", "C"}, {"TStatus", "A"}, {"TaxYear", "2014"}});
  AddRow("BBB", "b.xml", {{"TType", "R"}, {"TStatus", "R"}, {"OReceiptID", "1095C-16-00000001"}, {"TotalPayees", 0}});
  AddRow("CCC", "c.xml", {{"TStatus", "E"}}, true, "T");
  AddRow("DDD", "d.xml", {{"TStatus", "R"}}, true, "T");
  struct Cell {
    int row, column;
    QColor back, text;
  };
  const QColor silver(192, 192, 192), money(192, 220, 192), green(0, 128, 0);
  const Cell cells[] = {
      {0, 0, silver, Qt::black},  {0, 1, Qt::yellow, Qt::black}, {0, 6, money, Qt::black},
      {0, 8, green, Qt::white},   {1, 6, Qt::black, Qt::red},    {1, 8, Qt::red, Qt::black},
      {1, 3, Qt::red, Qt::black}, {1, 4, money, Qt::black},      {2, 0, silver, Qt::black},
      {2, 8, money, Qt::black},
  };
  InWindow([&](TfmManifesting& m) {
    ASSERT_EQ(m.MGrid->rowCount(), 4);
    for (const Cell& c : cells) {
      QTableWidgetItem* item = m.MGrid->item(c.row, c.column);
      EXPECT_EQ(item->background().color(), c.back) << c.row << "," << c.column;
      EXPECT_EQ(item->foreground().color(), c.text) << c.row << "," << c.column;
    }
    // The second id is not banded; a rejected test transmittal is struck out.
    EXPECT_EQ(m.MGrid->item(1, 0)->background().style(), Qt::NoBrush);
    EXPECT_TRUE(m.MGrid->item(3, 3)->font().strikeOut());
    EXPECT_FALSE(m.MGrid->item(1, 3)->font().strikeOut());
    m.SelectCounter(m.MGrid->item(1, 0)->data(Qt::UserRole).toInt());
    EXPECT_EQ(m.MGrid->statusTip(), "ORIGINAL RECEIPT ID = 1095C-16-00000001");
  });
  script.verify();
}

// "Manifest Options ": "Accept" only while the transmitter is changed; closing with changes
// asks first; the group names the transmittal; the AIR logo opens the IRS AIR page.
TEST_F(ManifestWindowTest, ManifestOptionsAcceptAndCancel) {
  AddRow("ABC", "m.xml", {});
  bool acceptBefore = true, acceptAfter = false, acceptSaved = true;
  QString group, status;
  InWindow([](TfmManifesting& m) { m.btManifest->click(); }, [&] {
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& m = static_cast<TfmManifestDetail&>(d);
        acceptBefore = m.btSave->isEnabled();
        group = m.gbTransmittal->title();
        m.edName1->setText("Filing Services");
        acceptAfter = m.btSave->isEnabled();
        m.btSave->click();
        acceptSaved = m.btSave->isEnabled();
        m.edName2->setText("DBA");
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(m.edCity, &in);
        status = m.pnStatus->text();
        m.Image1->click();
        m.btCancel->click();  // asks; No keeps the dialog open
      },
      "fmManifestDetail");
  script.answer(fvui::DialogResult::No, "Changes have been made!");
  script.answer(fvui::DialogResult::Yes, "Changes have been made!");
  });
  script.verify();
  EXPECT_FALSE(acceptBefore);
  EXPECT_TRUE(acceptAfter);
  EXPECT_FALSE(acceptSaved);
  EXPECT_EQ(group, " Transmittal:  m.xml ");
  EXPECT_EQ(status, "<< City >>");
  ASSERT_EQ(webPages.size(), 1);
  EXPECT_TRUE(webPages[0].contains("AIR-Program"));
  FVDM->ACATransmitter.close();
  FVDM->ACATransmitter.open();
  EXPECT_EQ(FVDM->ACATransmitter.fieldByName("Name1").asString(), "Filing Services");
  EXPECT_EQ(FVDM->ACATransmitter.fieldByName("Name2").asString(), "");
}

// Chooses the row of the country list whose name column reads `name`, as the user does: the
// list drops down, the row becomes current, Enter picks it. False when no row reads so.
bool ChooseCountryByName(QComboBox* box, const QString& name) {
  box->showPopup();
  QAbstractItemModel* model = box->model();
  for (int r = 0; r < model->rowCount(); ++r) {
    if (model->index(r, 1).data().toString() != name) continue;
    box->view()->setCurrentIndex(model->index(r, box->modelColumn()));
    QTest::keyClick(box->view(), Qt::Key_Return);
    return true;
  }
  box->hidePopup();
  return false;
}

// "Manifest Options ": the country box lists the `Country` table by name, showing code and
// name; the edit shows and stores the code. Choosing a country is a change ("Accept" enabled,
// stored on Accept); the stored code shows again when the dialog opens, an unknown one as it
// is; closing after a change asks first and keeps the stored code.
TEST_F(ManifestWindowTest, ManifestOptionsCountryList) {
  AddRow("ABC", "m.xml", {});
  auto setStored = [](const QString& code) {
    FVDM->ZADOVeroDoreBase.execSql("UPDATE {ACATransmitter} SET CCode = :c, \"Foreign\" = 1",
                                   {{"c", code}});
  };
  // Opens the options dialog over the row and runs `work` in it; it is then cancelled.
  auto inOptions = [&](const std::function<void(TfmManifestDetail&)>& work,
                       const std::function<void()>& answers = {}) {
    InWindow([](TfmManifesting& m) { m.btManifest->click(); }, [&] {
      script.answerDialog(
          QDialog::Rejected,
          [&](QDialog& d) {
            work(static_cast<TfmManifestDetail&>(d));
            static_cast<TfmManifestDetail&>(d).btCancel->click();
          },
          "fmManifestDetail");
      if (answers) answers();
    });
    script.verify();
    script.clear();
  };
  auto stored = [] {
    return FVDM->ZADOVeroDoreBase.selectValue("SELECT CCode FROM {ACATransmitter}").toString();
  };

  // The list itself, with no country stored: empty, nothing chosen; disabled for a US address.
  QStringList codes, names;
  bool disabledForUS = false, enabledForeign = false;
  QString shownFirst, status;
  int chosenFirst = 0;
  setStored("");
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {ACATransmitter} SET \"Foreign\" = 0");
  inOptions([&](TfmManifestDetail& m) {
    disabledForUS = !m.coCountry->isEnabled();
    m.chForeignEntity->setChecked(true);
    enabledForeign = m.coCountry->isEnabled();
    shownFirst = m.coCountry->currentText();
    chosenFirst = m.coCountry->currentIndex();
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(m.coCountry, &in);
    status = m.pnStatus->text();
    m.coCountry->showPopup();
    m.coCountry->hidePopup();
    for (int r = 0; r < m.coCountry->model()->rowCount(); ++r) {
      codes << m.coCountry->model()->index(r, 0).data().toString();
      names << m.coCountry->model()->index(r, 1).data().toString();
    }
  }, [&] { script.answer(fvui::DialogResult::Yes, "Changes have been made!"); });
  EXPECT_TRUE(disabledForUS);
  EXPECT_TRUE(enabledForeign);
  EXPECT_EQ(shownFirst, "");
  EXPECT_EQ(chosenFirst, -1);
  EXPECT_EQ(status, "<< Country Code >>");  // the status pane names the box in use
  EXPECT_EQ(codes.size(), 265);
  QStringList sorted = names;
  std::sort(sorted.begin(), sorted.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  EXPECT_EQ(names, sorted);
  // FIPS codes, not ISO ones.
  const std::pair<const char*, const char*> known[] = {
      {"AA", "Aruba"}, {"CA", "Canada"}, {"GM", "Germany"}, {"UK", "United Kingdom"},
      {"ZI", "Zimbabwe"}};
  for (const auto& [code, name] : known) {
    const qsizetype at = names.indexOf(name);
    ASSERT_GE(at, 0) << name;
    EXPECT_EQ(codes[at], code) << name;
  }

  // Choosing by name; Accept stores the code.
  setStored("");
  bool acceptBefore = true, acceptAfterChoice = false, acceptAfterSave = true, sameIsChange = true;
  QString shown;
  inOptions([&](TfmManifestDetail& m) {
    acceptBefore = m.btSave->isEnabled();
    ASSERT_TRUE(ChooseCountryByName(m.coCountry, "Canada"));
    shown = m.coCountry->currentText();
    acceptAfterChoice = m.btSave->isEnabled();
    m.btSave->click();
    acceptAfterSave = m.btSave->isEnabled();
    // Choosing the stored country again changes nothing.
    ASSERT_TRUE(ChooseCountryByName(m.coCountry, "Canada"));
    sameIsChange = m.btSave->isEnabled();
  });
  EXPECT_FALSE(acceptBefore);
  EXPECT_EQ(shown, "CA");
  EXPECT_TRUE(acceptAfterChoice);
  EXPECT_FALSE(acceptAfterSave);
  EXPECT_FALSE(sameIsChange);
  EXPECT_EQ(stored(), "CA");

  // What a stored code shows when the dialog opens, and that it is kept without a change.
  struct Shown {
    const char* stored;
    const char* text;  // the edit
    const char* name;  // the chosen row's name; empty: no row chosen
  };
  const Shown cases[] = {{"GM", "GM", "Germany"}, {"ca", "CA", "Canada"}, {"XX", "XX", ""},
                         {"", "", ""}};
  for (const Shown& c : cases) {
    setStored(c.stored);
    QString text, name;
    bool accept = true;
    inOptions([&](TfmManifestDetail& m) {
      text = m.coCountry->currentText();
      const int at = m.coCountry->currentIndex();
      name = at < 0 ? QString() : m.coCountry->model()->index(at, 1).data().toString();
      accept = m.btSave->isEnabled();
    });
    EXPECT_EQ(text, c.text) << c.stored;
    EXPECT_EQ(name, c.name) << c.stored;
    EXPECT_FALSE(accept) << c.stored;
    EXPECT_EQ(stored(), c.stored);
  }

  // Typing a code is a change too; closing asks, No keeps the dialog, Yes drops the change.
  setStored("CA");
  QString typed;
  inOptions(
      [&](TfmManifestDetail& m) {
        m.coCountry->setFocus();
        QTest::keyClick(m.coCountry->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(m.coCountry->lineEdit(), "gmx");
        typed = m.coCountry->currentText();
        EXPECT_TRUE(m.btSave->isEnabled());
        m.btCancel->click();  // No: stays open
      },
      [&] {
        script.answer(fvui::DialogResult::No, "Changes have been made!");
        script.answer(fvui::DialogResult::Yes, "Changes have been made!");
      });
  EXPECT_EQ(typed, "GM");
  EXPECT_EQ(stored(), "CA");
}

// "XML Output Options ": Explore opens the folder in the file manager; the state button puts
// the signer into edit and saves it; Help opens its topic.
TEST_F(ManifestWindowTest, XmlOutputOptionsButtons) {
  SelectPayer();
  TfmXMLOptionsDlg dialog(fvMain);
  dialog.Prepare("1095-C", 3);
  dialog.SetDestination(out.path());
  dialog.btExplore->click();
  ASSERT_EQ(started.size(), 1);
  EXPECT_EQ(started[0], "xdg-open " + out.path());
  EXPECT_EQ(dialog.btState->text(), "Edit");
  dialog.btState->click();
  EXPECT_EQ(dialog.btState->text(), "Save");
  dialog.edTitle->setText("Treasurer");
  dialog.btState->click();
  EXPECT_EQ(dialog.btState->text(), "Edit");
  EXPECT_EQ(FVDM->Client.fieldByName("A94CJuratTitle").asString(), "Treasurer");
  // Typing starts an edit; closing without OK drops it.
  QTest::keyClicks(dialog.edTitle, "X");
  EXPECT_EQ(dialog.btState->text(), "Save");
  dialog.reject();
  EXPECT_EQ(dialog.btState->text(), "Edit");
  EXPECT_EQ(FVDM->Client.fieldByName("A94CJuratTitle").asString(), "Treasurer");
  // Help: the dialog's topic.
  QFile map(::UserGuideFolder + "/HELPMAP.INI");
  ASSERT_TRUE(map.open(QIODevice::WriteOnly));
  map.write("[Topics]\n4180=efile.html#xml\n");
  map.close();
  ResetHelpMapper(::UserGuideFolder, [this](const QUrl& url) {
    helpDocuments << url.fileName() + "#" + url.fragment();
    return true;
  });
  EXPECT_EQ(dialog.btHelp->text(), "&Help");
  dialog.btHelp->click();
  EXPECT_TRUE(helpDocuments.contains("efile.html#xml")) << helpDocuments.join(",").toStdString();
}

}  // namespace
}  // namespace apptest
