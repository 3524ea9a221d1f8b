// The e-file runs of the 1095-C and 1095-B windows (File > "Electronic Reporting..."): fixture
// clients with originals, a self-insured employer with covered individuals (one with an SSN, one
// with a birth date), a corrected 1094-C naming its earlier transmission; the transmittal
// validates against the IRS schema, is logged in `Transmissions` for manifesting and is the one
// file in the chosen folder; returns with missing required data stop the run with the element
// and the return named, the part written kept for review and nothing logged.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

#include "forms/1095b/fm1095B.h"
#include "forms/1095c/Options1094C.h"
#include "forms/1095c/fm1095C.h"
#include "efile/CredentialStore.h"
#include "forms/aca/AirFiles.h"
#include "forms/aca/AirRun.h"
#include "forms/aca/ReceiptID.h"
#include "forms/aca/XMLOptions.h"
#include "tests/forms/1095c/air_reader.h"
#include "shell/Main.h"
#include "tests/forms/common/form_window_fixture.h"

namespace {

using formtest::Values;
using formtest::With;

const Values kAirClient = {{"Name1", "Acme Inc"},          {"TIN", "123456789"},
                           {"TINType", "EIN"},             {"Street1", "1 Main St"},
                           {"City", "Peoria"},             {"State", "IL"},
                           {"Zip", "61602"},               {"TaxYear", "2015"},
                           {"ACAFirstName", "Jo"},         {"ACALastName", "Ray"},
                           {"ACATelephone", "3095551212"}, {"TelephoneForQuestions", "3095550000"}};

const Values kAirEmployee = {{"TIN", "111223333"}, {"FirstName", "Ann"}, {"LastName", "Lee"},
                             {"Street", "2 Oak St"}, {"City", "Peoria"},   {"State", "IL"},
                             {"Zip", "61602"},       {"JTDC", "1E"},       {"JTDP", "95.12"},
                             {"Mag", true}};

void AddRows(const QString& prefix, const QString& rguid, const std::vector<Values>& rows) {
  ASSERT_TRUE(FVDM->EnsureFormTable(prefix, ::ActiveClientId));
  fvdb::Table t(FVDM->ZADOVeroDoreBase);
  t.setTableName(prefix + ::ActiveClientId);
  t.open();
  for (const Values& r : rows) {
    t.append();
    formtest::SetFields(t, r);
    t.fieldByName("RGuid").setAsString(rguid);
    t.post();
  }
}

int LoggedRows() {
  return FVDM->ZADOVeroDoreBase.selectValue("SELECT COUNT(*) FROM {Transmissions}").toInt();
}

// Every caption and text the prompter was shown.
QString Shown(const fvui::ScriptedPrompter& script) {
  QStringList out;
  for (const fvui::PromptRecord& r : script.prompts()) out << r.caption + ": " + r.text;
  return out.join("|");
}

void ClearTable(const QString& name) {
  if (FVDM->ZADOVeroDoreBase.tableExists(name))
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {" + name + "}");
}

QStringList XmlFiles(const QString& folder) {
  return QDir(folder).entryList({"*.xml"}, QDir::Files);
}

class C95AirRun : public formtest::FormWindowTest<Tfv1095C, &fv1095C, fi1095C> {
 protected:
  fvtest::TestDir out;
  // Runs the command; the 1094-C options and the XML options are answered OK, the
  // destination being `out`.
  void Run(Tfv1095C* w, bool sign = false, std::function<void()> between = {}) {
    script.answerDialog(QDialog::Accepted, {}, "1094-C Options");
    if (between) between();
    script.answerDialog(QDialog::Accepted, [this, sign](QDialog& d) {
      auto& o = static_cast<TfmXMLOptionsDlg&>(d);
      EXPECT_EQ(o.windowTitle(), "XML Output Options ");
      o.SetDestination(out.path());
      o.edPIN->setText("12345");
      o.edTitle->setText("Owner");
      o.chSign->setChecked(sign);
    });
    try {
      w->muMainFileMagMediaClick();
    } catch (const fvui::SilentAbort&) {
    }
  }
};

TEST_F(C95AirRun, SelfInsuredEmployerFileValidatesAndIsLogged) {
  formtest::SetClient(kAirClient);
  AddReturns({With(kAirEmployee, {{"RGuid", "G1"}, {"SelfInsured", true}}),
              With(kAirEmployee, {{"RGuid", "G2"}, {"FirstName", "Bob"}}),
              With(kAirEmployee, {{"RGuid", "G3"}, {"FirstName", "Vic"}, {"Void", true}}),
              With(kAirEmployee, {{"RGuid", "G4"}, {"FirstName", "Nia"}, {"Mag", false}})});
  AddRows(
      "T5CD", "G1",
      {{{"FirstName", "Cy"}, {"LastName", "Lee"}, {"TIN", "222334444"}, {"JTD", true}},
       {{"FirstName", "Di"}, {"LastName", "Lee"}, {"BirthDate", QDate(2010, 2, 3)}, {"Mar", true}},
       // entered last, listed first: the detail table's order is by name
       {{"FirstName", "Al"}, {"LastName", "lee"}, {"TIN", "222335555"}, {"JTD", true}}});
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  Run(w, true);
  script.verify();
  const QStringList files = XmlFiles(out.path());
  ASSERT_EQ(files.size(), 1) << Shown(script).toStdString();
  const QString file = out.file(files[0]);
  EXPECT_TRUE(files[0].startsWith("ABC_1095-C_2015_"));
  EXPECT_EQ(airtest::SchemaErrors(file, airtest::kCSchema), "");
  auto root = airtest::ReadXml(file);
  const airtest::Node* c94 = root->child("Form1094CUpstreamDetail");
  EXPECT_EQ(c94->textAt("Form1095CAttachedCnt"), "2");
  EXPECT_EQ(c94->textAt("JuratSignaturePIN"), "12345");
  EXPECT_EQ(c94->count("Form1095CUpstreamDetail"), 2);
  const airtest::Node* ann = c94->child("Form1095CUpstreamDetail", 0);
  EXPECT_EQ(ann->textAt("EmployeeInfoGrp/OtherCompletePersonName/PersonFirstNm"), "Ann");
  EXPECT_EQ(ann->textAt("CoveredIndividualInd"), "1");
  ASSERT_EQ(ann->count("CoveredIndividualGrp"), 3);
  QStringList order;
  for (int i = 0; i < 3; ++i)
    order << ann->child("CoveredIndividualGrp", i)->textAt("CoveredIndividualName/PersonFirstNm");
  EXPECT_EQ(order, QStringList({"Al", "Cy", "Di"}));
  EXPECT_EQ(ann->child("CoveredIndividualGrp", 2)->textAt("irs:BirthDt"), "2010-02-03");
  EXPECT_EQ(ann->textAt("ALEContactPhoneNum"), "3095550000");
  EXPECT_EQ(c94->child("Form1095CUpstreamDetail", 1)->textAt("CoveredIndividualInd"), "0");
  // Logged for manifesting; the PIN is not left in the client row.
  const auto rows = FVDM->ZADOVeroDoreBase.select(
      "SELECT Id, TaxYear, FormType, FilePath, FileSpec, TotalPayees, TotalPayers, FileSize, "
      "FType, Notes FROM {Transmissions}");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0][0].toString(), "ABC");
  EXPECT_EQ(rows[0][1].toString(), "2015");
  EXPECT_EQ(rows[0][2].toString(), "1094/1095C");
  EXPECT_EQ(QDir(rows[0][3].toString()).canonicalPath(), QDir(out.path()).canonicalPath());
  EXPECT_EQ(rows[0][4].toString(), files[0]);
  EXPECT_EQ(rows[0][5].toInt(), 2);
  EXPECT_EQ(rows[0][6].toInt(), 1);
  EXPECT_EQ(rows[0][7].toLongLong(), QFileInfo(file).size());
  EXPECT_EQ(rows[0][8].toString(), "P");
  EXPECT_TRUE(rows[0][9].toString().startsWith("FILER = Acme Inc"));
  EXPECT_TRUE(Shown(script).contains("Transmittal is ready for manifesting!"));
  // The PIN stays with the client, protected: never in the clear in the row, and in no file of
  // the user's own (every user of the installation signs with it).
  const QString kept =
      FVDM->ZADOVeroDoreBase.selectValue("SELECT A94CJuratPIN FROM {Client} WHERE Id='ABC'")
          .toString();
  EXPECT_EQ(kept.size(), 5);
  EXPECT_NE(kept, "12345");
  EXPECT_TRUE(QRegularExpression("^[A-J]{5}$").match(kept).hasMatch()) << kept.toStdString();
  EXPECT_EQ(TfmXMLOptionsDlg::StoredJuratPIN("ABC", "C"), "12345");
  const TCredentialStore userFile(QFileInfo(fvMain->SettingsKey().path()).absolutePath());
  EXPECT_EQ(userFile.Retrieve("A94CJuratPINABC"), "");
}

// The jurat PIN of the client row: a PIN of up to ten digits is kept as letters and read back
// whole; a PIN found in the clear (digits) is taken as it stands and kept protected at the
// dialog's next OK; a value of neither form gives no PIN.
TEST_F(C95AirRun, TheJuratPinIsKeptProtectedInTheClientRow) {
  for (const char* pin : {"0", "12345", "9876543210", "00000"}) {
    SCOPED_TRACE(pin);
    const QString kept = ProtectJuratPin(pin);
    EXPECT_EQ(kept.size(), QString(pin).size());
    EXPECT_TRUE(QRegularExpression("^[A-J]+$").match(kept).hasMatch()) << kept.toStdString();
    EXPECT_EQ(RecoverJuratPin(kept), pin);
  }
  EXPECT_EQ(RecoverJuratPin("54321"), "54321");
  EXPECT_EQ(RecoverJuratPin("12X45"), "");
  EXPECT_EQ(ProtectJuratPin(""), "");

  formtest::SetClient(With(kAirClient, {{"A94CJuratPIN", "54321"}, {"A94CJuratTitle", "CEO"}}));
  if (!fmXMLOptionsDlg) fmXMLOptionsDlg = new TfmXMLOptionsDlg(fvMain);
  fmXMLOptionsDlg->Prepare("1095-C", 1);
  EXPECT_EQ(fmXMLOptionsDlg->JuratPIN(), "54321");
  script.answerDialog(QDialog::Accepted, [](QDialog& d) {
    static_cast<TfmXMLOptionsDlg&>(d).SetDestination(QDir::tempPath());
  });
  fvui::prompter().execDialog(*fmXMLOptionsDlg);
  const QString kept =
      FVDM->ZADOVeroDoreBase.selectValue("SELECT A94CJuratPIN FROM {Client} WHERE Id='ABC'")
          .toString();
  EXPECT_EQ(kept, ProtectJuratPin("54321"));
  EXPECT_EQ(TfmXMLOptionsDlg::StoredJuratPIN("ABC", "C"), "54321");
}

// The filer's taxpayer id shows as the program shows one, by its type.
TEST_F(C95AirRun, TheOptionsShowTheFilersTaxpayerIdFormatted) {
  formtest::SetClient(kAirClient);
  if (!fmXMLOptionsDlg) fmXMLOptionsDlg = new TfmXMLOptionsDlg(fvMain);
  fvMain->Settings().SuppressDashes = false;
  fmXMLOptionsDlg->Prepare("1095-C", 1);
  EXPECT_EQ(fmXMLOptionsDlg->lbTIN->text(), "12-3456789");
}

// A value the IRS schema refuses (a ZIP code with a letter) or a character without a plain
// form stops the run naming the return, and what was written stays for review as any other
// stop inside the run: its path on the clipboard and in "Error Creating ACA Transmittal",
// nothing logged.
TEST_F(C95AirRun, ASchemaFaultOrAnUnplainCharacterKeepsTheFileForReview) {
  struct Case {
    const char* name;
    Values change;
    const char* said;
  } cases[] = {
      {"schema", {{"Zip", "6160A"}}, "The file does not meet the IRS schema"},
      {"character", {{"LastName", QString::fromUtf8("Lee\u2603")}}, "cannot be written to an IRS XML file"},
  };
  formtest::SetClient(kAirClient);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseWindow();
    ClearTable("T5CMABC");
    for (const QString& f : XmlFiles(out.path())) QFile::remove(out.file(f));
    AddReturns({With(kAirEmployee, {{"RGuid", "OK1"}}),
                With(With(kAirEmployee, {{"RGuid", "BAD"}, {"FirstName", "Zed"}}), c.change)});
    Tfv1095C* w = OpenWindow();
    ASSERT_TRUE(w);
    script.clear();
    script.setAcceptNotices(true);
    Run(w);
    const QString texts = Shown(script);
    EXPECT_TRUE(texts.contains(c.said)) << texts.toStdString();
    EXPECT_TRUE(texts.contains("Return 2: Zed")) << texts.toStdString();
    const QStringList kept = XmlFiles(out.path());
    ASSERT_EQ(kept.size(), 1);
    const QString path = QDir(out.path()).filePath(kept.first());
    ASSERT_FALSE(script.prompts().isEmpty());
    EXPECT_EQ(script.prompts().last().caption, "Error Creating ACA Transmittal");
    EXPECT_TRUE(script.prompts().last().text.contains(path));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), path);
    EXPECT_EQ(LoggedRows(), 0);
  }
}

// A city the IRS takes only in letters and single blanks is written so: a hyphen becomes a
// blank ("WINSTON-SALEM"), a slash too, other marks go; the file validates and is logged.
TEST_F(C95AirRun, AHyphenatedCityIsWrittenAsTheIrsTakesIt) {
  struct Case {
    const char* city;
    const char* written;
  } cases[] = {{"WINSTON-SALEM", "WINSTON SALEM"},
               {"Wilkes-Barre", "Wilkes Barre"},
               {"ST. LOUIS", "ST LOUIS"},
               {"O'FALLON", "OFALLON"},
               {"SEDRO - WOOLLEY", "SEDRO WOOLLEY"},
               {"Peoria", "Peoria"}};
  for (const Case& c : cases) EXPECT_EQ(aca::AirCity(c.city), c.written) << c.city;
  formtest::SetClient(kAirClient);
  AddReturns({With(kAirEmployee, {{"RGuid", "G1"}, {"City", "WINSTON-SALEM"}, {"State", "NC"},
                                  {"Zip", "27101"}})});
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  Run(w);
  const QStringList files = XmlFiles(out.path());
  ASSERT_EQ(files.size(), 1) << Shown(script).toStdString();
  const QString file = out.file(files[0]);
  EXPECT_EQ(airtest::SchemaErrors(file, airtest::kCSchema), "");
  auto root = airtest::ReadXml(file);
  EXPECT_EQ(root->child("Form1094CUpstreamDetail")
                ->child("Form1095CUpstreamDetail", 0)
                ->textAt("EmployeeInfoGrp/MailingAddressGrp/USAddressGrp/irs:CityNm"),
            "WINSTON SALEM");
  EXPECT_EQ(LoggedRows(), 1);
}

// Returns with missing required data: the run stops naming the element and the return; what
// it wrote up to there stays in the folder for review, its path on the clipboard and named in
// "Error Creating ACA Transmittal", and nothing is logged.
TEST_F(C95AirRun, MissingRequiredDataKeepsWhatWasWrittenForReview) {
  struct Case {
    const char* name;
    Values change;
    std::vector<Values> covered;
    const char* element;
  } cases[] = {
      {"no SSN", {{"TIN", ""}}, {}, "irs:SSN"},
      {"no last name", {{"LastName", ""}}, {}, "PersonLastNm"},
      {"no street", {{"Street", ""}}, {}, "AddressLine1Txt"},
      {"no offer code", {{"JTDC", ""}, {"JTDP", "0"}}, {}, "Offer of Coverage Code"},
      {"covered without SSN or birth date",
       {{"SelfInsured", true}},
       {{{"FirstName", "Kid"}, {"LastName", "Lee"}, {"JTD", true}}},
       "irs:BirthDt"},
  };
  formtest::SetClient(kAirClient);
  Tfv1095C* w = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseWindow();
    ClearTable("T5CMABC");
    ClearTable("T5CDABC");
    AddReturns({With(kAirEmployee, {{"RGuid", "OK1"}}),
                With(With(kAirEmployee, {{"RGuid", "BAD"}, {"FirstName", "Zed"}}), c.change)});
    if (!c.covered.empty()) AddRows("T5CD", "BAD", c.covered);
    w = OpenWindow();
    ASSERT_TRUE(w);
    script.clear();
    script.setAcceptNotices(true);
    Run(w);
    const QString texts = Shown(script);
    EXPECT_TRUE(texts.contains(QString("Required data not found: \r\n\r\n") + c.element))
        << texts.toStdString();
    EXPECT_TRUE(texts.contains("Return 2: Zed")) << texts.toStdString();
    EXPECT_FALSE(texts.contains("ready for manifesting"));
    const QStringList kept = XmlFiles(out.path());
    ASSERT_EQ(kept.size(), 1) << QDir(out.path()).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString();
    const QString path = QDir(out.path()).filePath(kept.first());
    const fvui::PromptRecord& last = script.prompts().last();
    EXPECT_EQ(last.caption, "Error Creating ACA Transmittal");
    EXPECT_EQ(last.text, "To review what was written up to the last error, select\r\n'XML Notepad "
                         "2007' on the 'Module' menu and open file:\r\n\r\n" + path +
                         "\r\n\r\n(Tip: File name has been copied to the clipboard)");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), path);
    // The first return was written before the stop.
    EXPECT_TRUE(airtest::ReadBytes(path).toUpper().contains("ANN")) << path.toStdString();
    EXPECT_EQ(LoggedRows(), 0);
    QFile::remove(path);
  }
}

// More than 99 covered individuals stop the run with a message; nothing is dropped silently.
TEST_F(C95AirRun, TooManyCoveredIndividualsStopTheRun) {
  formtest::SetClient(kAirClient);
  AddReturns({With(kAirEmployee, {{"RGuid", "G1"}, {"SelfInsured", true}})});
  std::vector<Values> rows(100, Values{{"FirstName", "Kid"}, {"LastName", "Lee"},
                                      {"TIN", "222334444"}, {"JTD", true}});
  AddRows("T5CD", "G1", rows);
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  Run(w);
  EXPECT_TRUE(Shown(script).contains("Too many Covered Individuals (100)"));
  EXPECT_TRUE(XmlFiles(out.path()).isEmpty());
  EXPECT_EQ(LoggedRows(), 0);
}

// A self-insured conflict keeps the file for review, unlogged, its path on the clipboard.
TEST_F(C95AirRun, ConflictKeepsTheFileForReview) {
  formtest::SetClient(kAirClient);
  AddReturns({With(kAirEmployee, {{"RGuid", "G1"}, {"SelfInsured", true}})});
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  Run(w);
  const QString texts = Shown(script);
  EXPECT_TRUE(texts.contains("At least one Covered Individual is required"));
  EXPECT_TRUE(texts.contains("To review what was written up to the last error"));
  ASSERT_EQ(XmlFiles(out.path()).size(), 1);
  EXPECT_EQ(LoggedRows(), 0);
}

// A corrected 1094-C: the receipt-id dialog offers the client's accepted production
// transmission; the file holds the 1094-C alone and names the earlier submission and employer.
TEST_F(C95AirRun, CorrectedTransmittalNamesTheEarlierSubmission) {
  formtest::SetClient(kAirClient);
  AddReturns({With(kAirEmployee, {{"RGuid", "G1"}})});
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  Run(w);  // the original
  const QStringList first = XmlFiles(out.path());
  ASSERT_EQ(first.size(), 1);
  // Accepted by the IRS; another, rejected and a test one are not offered.
  FVDM->ZADOVeroDoreBase.execSql(
      "UPDATE {Transmissions} SET ReceiptID = '1095C-16-00000042', TStatus = 'A'");
  FVDM->LogTransmission("ABC", "2015", "1095-C", out.file("old_r.xml"), "P", "", 1, 1, 10);
  FVDM->LogTransmission("ABC", "2015", "1095-C", out.file("old_t.xml"), "T", "", 1, 1, 10);
  FVDM->ZADOVeroDoreBase.execSql(
      "UPDATE {Transmissions} SET ReceiptID = '1095C-16-00000050', TStatus = 'R' WHERE FileSpec = "
      "'old_r.xml'");
  FVDM->ZADOVeroDoreBase.execSql(
      "UPDATE {Transmissions} SET ReceiptID = '1095C-16-00000051', TStatus = 'A' WHERE FileSpec = "
      "'old_t.xml'");
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {T94C} SET Corrected = 1, ATran = 1 WHERE Id = 'ABC'");
  // The options keep the corrected flag; the receipt-id dialog lists the accepted original.
  Run(w, false, [this] {
    script.answerDialog(QDialog::Accepted, [](QDialog& d) {
      auto& r = static_cast<TfmReceiptID&>(d);
      EXPECT_EQ(r.windowTitle(), "1094/1095C");
      ASSERT_EQ(r.cbReceiptIds->count(), 1)
          << FVDM->ZADOVeroDoreBase
                 .select("SELECT Id, FormType, TaxYear, FType, TStatus, ReceiptID FROM {Transmissions}")
                 .size();
      EXPECT_EQ(r.cbReceiptIds->itemText(0), "1095C-16-00000042");
      r.cbReceiptIds->setCurrentIndex(0);
      r.sbSelectClick();
    });
  });
  script.verify();
  QStringList now = XmlFiles(out.path());
  now.removeAll(first[0]);
  ASSERT_EQ(now.size(), 1);
  const QString file = out.file(now[0]);
  EXPECT_EQ(airtest::SchemaErrors(file, airtest::kCSchema), "");
  auto root = airtest::ReadXml(file);
  const airtest::Node* c94 = root->child("Form1094CUpstreamDetail");
  EXPECT_EQ(c94->textAt("CorrectedInd"), "1");
  EXPECT_EQ(c94->textAt("CorrectedSubmissionInfoGrp/CorrectedUniqueSubmissionId"),
            "1095C-16-00000042|1");
  EXPECT_EQ(c94->textAt("CorrectedSubmissionInfoGrp/CorrectedSubmissionPayerName/BusinessNameLine1Txt"),
            "Acme Inc");
  EXPECT_EQ(c94->textAt("CorrectedSubmissionInfoGrp/CorrectedSubmissionPayerTIN"), "123456789");
  EXPECT_EQ(c94->textAt("Form1095CAttachedCnt"), "0");
  EXPECT_EQ(c94->count("Form1095CUpstreamDetail"), 0);
  EXPECT_EQ(FVDM->ZADOVeroDoreBase
                .selectValue("SELECT TotalPayees FROM {Transmissions} WHERE FileSpec = :f",
                             {{"f", now[0]}})
                .toInt(),
            0);
}

// A corrected return's unique record id is checked before it is written.
TEST_F(C95AirRun, CorrectedRecordIdIsChecked) {
  formtest::SetClient(kAirClient);
  struct {
    const char* id;
    bool ok;
  } cases[] = {{"1095C-16-00000042|1|7", true},
               {"1095C-16-00000042|17", false},
               {"1095C-16-000042|1|7", false},
               {"1095B-16-00000042|1|7", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    CloseWindow();
    ClearTable("T5CMABC");
    AddReturns({With(kAirEmployee, {{"RGuid", "G1"}, {"Corrected", true},
                                    {"CorrectedRecordID", c.id}})});
    Tfv1095C* w = OpenWindow();
    ASSERT_TRUE(w);
    script.clear();
    script.setAcceptNotices(true);
    const int before = LoggedRows();
    Run(w);
    EXPECT_EQ(Shown(script).contains("Invalid Record Id"), !c.ok);
    EXPECT_EQ(LoggedRows(), before + (c.ok ? 1 : 0));
  }
}

class B95AirRun : public formtest::FormWindowTest<Tfv1095B, &fv1095B, fi1095B> {
 protected:
  fvtest::TestDir out;
};

// "ACA Contact: " in the options names the whole contact: first name, middle initial, last
// name and suffix, each part when given, one blank between.
TEST_F(B95AirRun, TheOptionsNameTheWholeAcaContact) {
  struct Case {
    const char* middle;
    const char* suffix;
    const char* shown;
  } cases[] = {{"Q", "Jr", "Jo Q Ray Jr"}, {"", "III", "Jo Ray III"}, {"", "", "Jo Ray"}};
  AddReturns({{{"FirstName", "Eva"}, {"LastName", "Diaz"}, {"TIN", "111223333"}, {"Mag", true},
               {"RGuid", "B1"}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    formtest::SetClient(With(kAirClient, {{"ACAMiddleInitial", c.middle}, {"ACASuffix", c.suffix}}));
    Tfv1095B* w = OpenWindow();
    ASSERT_TRUE(w);
    QString contact;
    script.answerDialog(QDialog::Rejected, [&contact](QDialog& d) {
      contact = static_cast<TfmXMLOptionsDlg&>(d).lbContact->text();
    });
    try {
      w->muMainFileMagMediaClick();
    } catch (const fvui::SilentAbort&) {
    }
    script.verify();
    EXPECT_EQ(contact, c.shown);
    CloseWindow();
  }
}

TEST_F(B95AirRun, ResponsibleIndividualsFileValidatesAndIsLogged) {
  formtest::SetClient(With(kAirClient, {{"A95BSponsorName1", "Sponsor Co"},
                                        {"A95BSponsorEIN", "555666777"},
                                        {"A95BSponsorStreet1", "9 Elm"},
                                        {"A95BSponsorCity", "Peoria"},
                                        {"A95BSponsorState", "IL"},
                                        {"A95BSponsorZip", "61602"}}));
  const Values ri = {{"FirstName", "Eva"}, {"LastName", "Diaz"}, {"Street", "5 Pine"},
                     {"City", "Peoria"},   {"State", "IL"},      {"Zip", "61602"},
                     {"OriginOfPolicy", "A"}, {"JTD", true},     {"Mag", true}};
  AddReturns({With(ri, {{"RGuid", "B1"}, {"TIN", "111223333"}}),
              With(ri, {{"RGuid", "B2"}, {"FirstName", "Gus"}, {"BirthDate", QDate(1980, 2, 3)},
                        {"OriginOfPolicy", "C"}, {"JTD", false}})});
  AddRows("T5BD", "B1",
          {{{"FirstName", "Kid"}, {"LastName", "Diaz"}, {"BirthDate", QDate(2012, 1, 2)},
            {"Jun", true}}});
  Tfv1095B* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answerDialog(QDialog::Accepted, [this](QDialog& d) {
    static_cast<TfmXMLOptionsDlg&>(d).SetDestination(out.path());
    static_cast<TfmXMLOptionsDlg&>(d).chSign->setChecked(true);
  });
  try {
    w->muMainFileMagMediaClick();
  } catch (const fvui::SilentAbort&) {
  }
  script.verify();
  const QStringList files = XmlFiles(out.path());
  ASSERT_EQ(files.size(), 1) << Shown(script).toStdString();
  EXPECT_TRUE(files[0].startsWith("ABC_1095-B_2015_"));
  const QString file = out.file(files[0]);
  EXPECT_EQ(airtest::SchemaErrors(file, airtest::kBSchema), "");
  auto root = airtest::ReadXml(file);
  const airtest::Node* b94 = root->child("Form1094BUpstreamDetail");
  ASSERT_EQ(b94->count("Form1095BUpstreamDetail"), 2);
  const airtest::Node* eva = b94->child("Form1095BUpstreamDetail", 0);
  EXPECT_EQ(eva->count("CoveredIndividualGrp"), 2);  // Eva herself, then Kid
  EXPECT_EQ(eva->textAt("SponsoringEmployerInfoGrp/irs:EIN"), "555666777");
  const airtest::Node* gus = b94->child("Form1095BUpstreamDetail", 1);
  EXPECT_EQ(gus->textAt("ResponsibleIndividualGrp/irs:BirthDt"), "1980-02-03");
  EXPECT_EQ(gus->count("CoveredIndividualGrp"), 0);  // not covered himself
  EXPECT_FALSE(gus->child("SponsoringEmployerInfoGrp"));
  EXPECT_EQ(b94->names().last(), "irs:SignatureDt");
  EXPECT_EQ(FVDM->ZADOVeroDoreBase
                .selectValue("SELECT FormType FROM {Transmissions}")
                .toString(),
            "1094/1095B");
}

}  // namespace

namespace {

// The box of a transmittal past the IRS limit of 104,857,600 bytes gives the support telephone
// number of the settings, or says that none is set.
TEST(AirSizeLimit, TextGivesTheSupportNumber) {
  const struct {
    const char* phone;
    const char* last;
  } cases[] = {
      {"800-555-0199", "Please contact Vexmo technical support at 800-555-0199 for assistance."},
      {"  ", "Please contact Vexmo technical support for assistance (no support telephone number "
             "is set: setting \"SupportTelephone\" of section \"Web\")."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(aca::AirSizeLimitText(104857601, c.phone).toStdString(),
              std::string("Size (104857601) exceeds maximum allowed (104857600).\r\n\r\nTry to "
                          "split your file into multiple transmittals.\r\n\r\n") +
                  c.last);
}

}  // namespace
