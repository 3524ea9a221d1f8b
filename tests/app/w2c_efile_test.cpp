// The SSA wage correction file through the assembled program: File > Electronic Reporting... of
// the W-2c window writes "W2REPORT" into the folder chosen in the W-2c e-file options dialog,
// for three employers (domestic, Puerto Rico, Northern Mariana Islands) appended one after the
// other; the file is read back record by record with the EFW2C reader written from the SSA's
// layout: the state exclusion (only corrections whose own states are all excluded are left out,
// and the run says how many), the territory factors, the box-12 slot rules, code CC only from a
// household employer of 2010, the FIPS codes of the state records and the RCT/RCU/RCF counts. A
// failed run leaves the old file as it was.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "efile/AppendDialog.h"
#include "efile/SelDriveW2c.h"
#include "tests/app/app_fixture.h"
#include "tests/efile/Efw2cReader.h"

namespace apptest {
namespace w2c_efile_detail {

const char* const kW2cCaption = "W-2C";

class W2cEFileTest : public AssembledProgramTest {
 protected:
  void UseClient(const QString& id, const Values& values) {
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    formtest::EnsureClient(id);
    ::ActiveClientId = id;
    formtest::SetClient(formtest::With({{"Name1", "ACME SUPPLY"},
                                        {"Street1", "1 MAIN ST"},
                                        {"City", "SPRINGFIELD"},
                                        {"State", "IL"},
                                        {"Zip", "62701"},
                                        {"TINType", "EIN"},
                                        {"TaxYear", "2015"},
                                        {"W2TypeOfEmployer", "R"},
                                        {"W2KindOfEmployer", "N"},
                                        {"Contact", "LEE ROE"},
                                        {"Telephone", "217-555-0100"},
                                        {"EMail", "lee@acme.example"}},
                                       values));
    ::ActiveClientId.clear();
    ASSERT_TRUE(fvLocateClient);
    fvLocateClient->SelectClient(id);
    ASSERT_EQ(::ActiveClientId, id);
  }
  // The transmitter row, and the installation's SSA software vendor code.
  static void Transmitter(bool email = true) {
    SetSsaVendorCode();
    formtest::SetTransmitterRow(formtest::With(
        formtest::SampleTransmitterRow(),
        {{"EIN", "111222333"}, {"PIN", "AB12CD34"}, {"SubmitterName", "Payroll Bureau Inc"},
         {"SubmitterDeliveryAddress", "10 Oak St"}, {"SubmitterCity", "Peoria"},
         {"SubmitterState", "IL"}, {"SubmitterZip", "61602"}, {"SubmitterContact", "Pat Doe"},
         {"SubmitterTelephone", "3095550100"},
         {"SubmitterEmail", email ? "pat@example.com" : ""}, {"PreparerCode", "S"}}));
  }
  void AddCorrections(const std::vector<Values>& rows) {
    formtest::AddReturnsTo("TW2C", rows);
  }
  // Runs File > Electronic Reporting... with the options the script sets.
  void RunEFile(const std::function<void(TfmSelectDriveW2c&)>& options, bool existing,
                bool accepted = true) {
    fvform::TFormWindow* w = OpenForm(kW2cCaption);
    ASSERT_TRUE(w);
    script.clear();
    script.setAcceptNotices(true);
    script.answerDialog(
        accepted ? QDialog::Accepted : QDialog::Rejected,
        [options](QDialog& d) {
          auto& o = static_cast<TfmSelectDriveW2c&>(d);
          options(o);
          o.bOkay->click();
        },
        "fmSelectDriveW2c");
    if (existing) script.answerDialog(TfrmAppend::AppendResult, {}, "frmAppend");
    w->muMainFileClick();
    QAction* command = w->MenuItem("Electronic Reporting...");
    ASSERT_TRUE(command);
    command->trigger();
    QCoreApplication::processEvents();
    script.verify();
  }
  QString Info() const {
    for (const auto& p : script.prompts())
      if (p.caption == "Information") return p.text;
    return {};
  }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(W2cEFileTest, ThreeEmployersWrittenAndReadBack) {
  Transmitter();
  UseClient("ABC", {{"TIN", "361234567"}});
  AddCorrections(
      {// Smith: two states, code D moves from 12b to 12a, two DD slots (the later wins).
       {{"FirstName", "Ann"}, {"LastName", "Smith"}, {"SSN", "123456789"},
        {"IncorrectSSN", "123456780"}, {"PLastName", "Smyth"}, {"Street", "5 Elm St"},
        {"City", "Peoria"}, {"State", "IL"}, {"Zip", "61602"}, {"Mag", true}, {"Void", false},
        {"Year", 2014}, {"PWages", "1000"}, {"CWages", "1200.50"}, {"PSSWages", "1000"},
        {"CSSWages", "1100"}, {"PB12Code2", "D"}, {"PB12Amt2", "25"}, {"CB12Code1", "D"},
        {"CB12Amt1", "30"}, {"PB12Code1", "DD"}, {"PB12Amt1", "100"}, {"PB12Code3", "DD"},
        {"PB12Amt3", "200"}, {"CB12Code3", "DD"}, {"CB12Amt3", "250"}, {"PB12Code4", "CC"},
        {"PB12Amt4", "9"}, {"CSTA", true}, {"PState1", "IL"}, {"PState1Wages", "100"},
        {"CState1Wages", "200"}, {"PState2", "NJ"}},
       // Tex: his only state is excluded.
       {{"FirstName", "Tex"}, {"LastName", "Left"}, {"SSN", "333445555"}, {"Mag", true},
        {"Void", false}, {"PWages", "10"}, {"CWages", "20"}, {"PState1", "TX"},
        {"PState1Wages", "10"}},
       // Blank: a state of blanks is no state: kept.
       {{"FirstName", "Bea"}, {"LastName", "Blank"}, {"SSN", "444556666"}, {"Mag", true},
        {"Void", false}, {"PFederal", "1"}, {"CFederal", "2"}, {"PState1", "  "}},
       // Not reported: void, e-file indicator off.
       {{"FirstName", "Vic"}, {"LastName", "Void"}, {"SSN", "555667777"}, {"Mag", true},
        {"Void", true}, {"PWages", "10"}},
       {{"FirstName", "Max"}, {"LastName", "Nomag"}, {"SSN", "666778888"}, {"Mag", false},
        {"Void", false}, {"PWages", "10"}},
       // A state not in the table: no state record, the correction stays.
       {{"FirstName", "Xia"}, {"LastName", "Nowhere"}, {"SSN", "777889999"}, {"Mag", true},
        {"Void", false}, {"PAllTips", "5"}, {"CAllTips", "7"}, {"PState1", "XX"},
        {"PState1Wages", "5"}}});
  const QString folder = QDir(::SsaW2cFolder).filePath("run");
  QDir().mkpath(folder);
  RunEFile(
      [&](TfmSelectDriveW2c& o) {
        o.SetFolder(folder);
        o.SetStateExcluded("TX", true);
      },
      false);
  const QString path = folder + "/W2REPORT";
  ASSERT_TRUE(QFile::exists(path)) << script.texts().join(" | ").toStdString();
  EXPECT_TRUE(Info().contains("You can continue appending W2Cs to this file.")) << Info().toStdString();
  EXPECT_TRUE(Info().contains("1 correction(s) whose states were all excluded were left out"))
      << Info().toStdString();

  // Puerto Rico, appended.
  UseClient("PRC", {{"TIN", "660000001"}, {"MMREFTaxCode", "P"}});
  AddCorrections({{{"FirstName", "Rosa"}, {"LastName", "Rivera"}, {"SSN", "580001111"},
                   {"Mag", true}, {"Void", false}, {"PWages", "900"}, {"CWages", "950"},
                   {"PFederal", "90"}, {"CFederal", "95"}, {"PSSTax", "55.80"},
                   {"CSSTax", "58.90"}, {"PB12Code1", "D"}, {"PB12Amt1", "50"},
                   {"CB12Code1", "A"}, {"CB12Amt1", "6"}, {"PB12Code2", "C"},
                   {"PB12Amt2", "3"}}});
  RunEFile([&](TfmSelectDriveW2c& o) { o.SetFolder(folder); }, true);
  // The Northern Mariana Islands, appended: a regular employer of 2010.
  UseClient("NMI", {{"TIN", "660000002"},
                    {"MMREFTaxCode", "N"},
                    {"TaxYear", "2010"},
                    {"W2TypeOfEmployer", "R"}});
  AddCorrections({{{"FirstName", "Tomas"}, {"LastName", "Cruz"}, {"SSN", "586002222"},
                   {"Mag", true}, {"Void", false}, {"PWages", "800"}, {"CWages", "0"},
                   {"PB12Code1", "D"}, {"PB12Amt1", "40"}, {"PB12Code2", "W"},
                   {"PB12Amt2", "30"}, {"CB12Code1", "C"}, {"CB12Amt1", "12"},
                   {"PNonqual", "5"}, {"CB12Code2", "CC"}, {"CB12Amt2", "70"},
                   {"PB12Code3", "Y"}, {"PB12Amt3", "8"}}});
  RunEFile([&](TfmSelectDriveW2c& o) { o.SetFolder(folder); }, true);

  const auto file = efw2ctest::Read(Bytes(path));
  EXPECT_EQ(efw2ctest::SsaProblems(file), QStringList());
  EXPECT_EQ(file.Kinds(),
            "RCA RCE RCW RCS RCW RCW RCO RCT RCU "  // Smith (IL only; his CC not handed over), Blank, Nowhere
            "RCE RCW RCO RCT RCU "                        // Puerto Rico
            "RCE RCW RCO RCT RCU RCF");                   // Northern Mariana Islands
  const auto rca = file.Of("RCA").value(0);
  EXPECT_EQ(rca.Field("SubmitterEIN"), "111222333");
  EXPECT_EQ(rca.Field("UserID"), "AB12CD34");
  EXPECT_EQ(rca.Field("ResubIndicator"), "0");
  const auto rce = file.Of("RCE");
  ASSERT_EQ(rce.size(), 3);
  EXPECT_EQ(rce[0].Field("EIN"), "361234567");
  EXPECT_EQ(rce[0].Field("TaxYear"), "2015");
  EXPECT_EQ(rce[0].Field("EmploymentCode"), "R");
  EXPECT_EQ(rce[0].Field("KindOfEmployer"), "N");
  EXPECT_EQ(rce[0].Trimmed("EmployerName"), "ACME SUPPLY");
  EXPECT_EQ(rce[0].Field("ContactPhone"), "2175550100     ");
  EXPECT_EQ(rce[1].Field("EIN"), "660000001");
  EXPECT_EQ(rce[2].Field("TaxYear"), "2010");

  const auto rcw = file.Of("RCW");
  ASSERT_EQ(rcw.size(), 5);
  EXPECT_EQ(rcw[0].Trimmed("LastName"), "SMITH");
  EXPECT_EQ(rcw[0].Field("OrigSSN"), "123456780");
  EXPECT_EQ(rcw[0].Trimmed("OrigLastName"), "SMYTH");
  EXPECT_EQ(rcw[0].Cents("OrigWages"), 100000);
  EXPECT_EQ(rcw[0].Cents("CorrWages"), 120050);
  EXPECT_EQ(rcw[0].Cents("OrigSSWages"), 100000);
  EXPECT_EQ(rcw[0].Cents("CorrSSWages"), 110000);
  EXPECT_TRUE(rcw[0].Blank("OrigFederalTax"));
  EXPECT_EQ(rcw[0].Cents("OrigCode401k"), 2500);  // code D: 12b before, 12a now
  EXPECT_EQ(rcw[0].Cents("CorrCode401k"), 3000);
  EXPECT_EQ(rcw[0].Cents("OrigHealthCoverage"), 20000);  // the later DD slot wins
  EXPECT_EQ(rcw[0].Cents("CorrHealthCoverage"), 25000);
  EXPECT_EQ(rcw[0].Field("OrigStatutory") + rcw[0].Field("CorrStatutory"), "01");
  EXPECT_EQ(rcw[1].Trimmed("LastName"), "BLANK");
  EXPECT_EQ(rcw[1].Cents("CorrFederalTax"), 200);
  EXPECT_EQ(rcw[2].Trimmed("LastName"), "NOWHERE");
  // Smith's code CC of a 2015 client is not handed over, so he has no RCO record.
  const auto rco = file.Of("RCO");
  ASSERT_EQ(rco.size(), 3);
  EXPECT_EQ(rco[0].Cents("OrigAllocatedTips"), 500);
  EXPECT_EQ(rco[0].Cents("CorrAllocatedTips"), 700);
  const auto rcs = file.Of("RCS");
  ASSERT_EQ(rcs.size(), 1);
  EXPECT_EQ(rcs[0].Field("StateCode"), "17");  // Illinois
  EXPECT_EQ(rcs[0].Field("StateCode2"), "17");
  EXPECT_EQ(rcs[0].Cents("OrigStateWages"), 10000);
  EXPECT_EQ(rcs[0].Cents("CorrStateWages"), 20000);
  EXPECT_EQ(rcs[0].Field("SSN"), "123456789");
  const auto rct = file.Of("RCT");
  ASSERT_EQ(rct.size(), 3);
  EXPECT_EQ(rct[0].Field("RCWCount"), "0000003");
  EXPECT_EQ(rct[0].Cents("CorrWages"), 120050);
  EXPECT_EQ(rct[0].Cents("OrigFederalTax"), 100);
  const auto rcu = file.Of("RCU");
  ASSERT_EQ(rcu.size(), 3);
  EXPECT_EQ(rcu[0].Field("RCOCount"), "0000001");
  EXPECT_EQ(file.Of("RCF").value(0).Field("RCWCount"), "000000005");

  // Puerto Rico: box 1, box 2 and box 12 but A and B are no federal amounts.
  EXPECT_EQ(rcw[3].Trimmed("LastName"), "RIVERA");
  EXPECT_EQ(rcw[3].Cents("OrigWages"), 0);
  EXPECT_EQ(rcw[3].Cents("CorrWages"), 0);
  EXPECT_EQ(rcw[3].Cents("CorrFederalTax"), 0);
  EXPECT_EQ(rcw[3].Cents("OrigCode401k"), 0);
  EXPECT_EQ(rcw[3].Cents("OrigGroupTermLife"), 0);
  EXPECT_EQ(rcw[3].Cents("OrigSSTax"), 5580);
  EXPECT_EQ(rcw[3].Cents("CorrSSTax"), 5890);
  EXPECT_EQ(rco[1].Cents("CorrUncollectedTipsTax"), 600);
  // Northern Mariana Islands: wages are not, codes D, C and box 11 are, W and Y are not.
  EXPECT_EQ(rcw[4].Cents("OrigWages"), 0);
  EXPECT_EQ(rcw[4].Cents("OrigCode401k"), 4000);
  EXPECT_EQ(rcw[4].Cents("CorrGroupTermLife"), 1200);
  EXPECT_EQ(rcw[4].Cents("OrigNonqual"), 500);
  EXPECT_TRUE(rcw[4].Blank("OrigHSA"));
  EXPECT_TRUE(rcw[4].Blank("OrigDeferrals409A"));
  // Code CC of a household employer of 2010.
  EXPECT_EQ(rco[2].Cents("CorrHIRE"), 7000);
}

// Code CC goes into the RCO record only for tax year 2010 and an employer that is not a household
// one ("H"); a household employer or another year hands over neither amount (and a return with no
// other optional amount gets no RCO record).
TEST_F(W2cEFileTest, CodeCCOnlyFor2010FromAnEmployerThatIsNotAHousehold) {
  Transmitter();
  const struct {
    const char* id;
    const char* type;
    const char* year;
    bool handedOver;
  } cases[] = {{"H10", "H", "2010", false},
               {"R10", "R", "2010", true},
               {"R15", "R", "2015", false},
               {"A10", "A", "2010", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    UseClient(c.id, {{"TIN", "361234567"}, {"TaxYear", c.year}, {"W2TypeOfEmployer", c.type}});
    AddCorrections({{{"FirstName", "Ann"},
                     {"LastName", "Smith"},
                     {"SSN", "123456789"},
                     {"Mag", true},
                     {"Void", false},
                     {"PWages", "1"},
                     {"CWages", "2"},
                     {"PB12Code1", "CC"},
                     {"PB12Amt1", "40"},
                     {"CB12Code1", "CC"},
                     {"CB12Amt1", "70"}}});
    const QString folder = QDir(::SsaW2cFolder).filePath(QString("cc-") + c.id);
    QDir().mkpath(folder);
    RunEFile([&](TfmSelectDriveW2c& o) { o.SetFolder(folder); }, false);
    const auto file = efw2ctest::Read(Bytes(folder + "/W2REPORT"));
    const auto rco = file.Of("RCO");
    if (!c.handedOver) {
      EXPECT_TRUE(rco.isEmpty()) << file.Kinds().toStdString();
      continue;
    }
    ASSERT_EQ(rco.size(), 1) << file.Kinds().toStdString();
    EXPECT_EQ(rco[0].Cents("OrigHIRE"), 4000);
    EXPECT_EQ(rco[0].Cents("CorrHIRE"), 7000);
  }
}

// Records the titles of the windows shown while it lives.
class ShownWindows : public QObject {
 public:
  ShownWindows() { qApp->installEventFilter(this); }
  ~ShownWindows() override { qApp->removeEventFilter(this); }
  QStringList titles;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow()) titles << w->windowTitle();
    return false;
  }
};
bool LoadingWindowShowing() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TfrmFVWait*>(w) && w->isVisible()) return true;
  return false;
}

// An existing correction file is read under the "Loading..." window, which is gone before the
// employer list shows: when a run appends to it, and in Module > View/Delete Filers from a
// Transmittal > W2REPORT (W-2c).
TEST_F(W2cEFileTest, AnExistingFileIsScannedUnderTheLoadingWindow) {
  Transmitter();
  UseClient("ABC", {{"TIN", "361234567"}});
  AddCorrections({{{"FirstName", "Ann"},
                   {"LastName", "Smith"},
                   {"SSN", "123456789"},
                   {"Mag", true},
                   {"Void", false},
                   {"PWages", "1"},
                   {"CWages", "2"}}});
  const QString folder = QDir(::SsaW2cFolder).filePath("loading");
  QDir().mkpath(folder);
  RunEFile([&](TfmSelectDriveW2c& o) { o.SetFolder(folder); }, false);
  ASSERT_TRUE(QFile::exists(folder + "/W2REPORT"));

  UseClient("ABD", {{"TIN", "361234568"}});
  AddCorrections({{{"FirstName", "Bo"},
                   {"LastName", "Other"},
                   {"SSN", "223456789"},
                   {"Mag", true},
                   {"Void", false},
                   {"PWages", "1"},
                   {"CWages", "2"}}});
  fvform::TFormWindow* w = OpenForm(kW2cCaption);
  ASSERT_TRUE(w);
  {
    ShownWindows shown;
    bool loadingAtList = true;
    script.clear();
    script.setAcceptNotices(true);
    script.answerDialog(
        QDialog::Accepted,
        [&](QDialog& d) {
          auto& o = static_cast<TfmSelectDriveW2c&>(d);
          o.SetFolder(folder);
          o.bOkay->click();
        },
        "fmSelectDriveW2c");
    script.answerDialog(
        TfrmAppend::AppendResult, [&](QDialog&) { loadingAtList = LoadingWindowShowing(); },
        "frmAppend");
    w->muMainFileClick();
    w->MenuItem("Electronic Reporting...")->trigger();
    QCoreApplication::processEvents();
    script.verify();
    EXPECT_TRUE(shown.titles.contains("Loading...")) << shown.titles.join(" | ").toStdString();
    EXPECT_FALSE(loadingAtList);
    EXPECT_FALSE(LoadingWindowShowing());
  }
  EXPECT_EQ(efw2ctest::Read(Bytes(folder + "/W2REPORT")).Of("RCE").size(), 2);

  CloseFormWindows();
  ShownWindows shown;
  bool loadingAtList = true;
  int employers = 0;
  script.clear();
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(folder + "/W2REPORT"); },
      "QFileDialog");
  script.answerDialog(
      TfrmAppend::CancelResult,
      [&](QDialog& d) {
        loadingAtList = LoadingWindowShowing();
        employers = static_cast<TfrmAppend&>(d).List->topLevelItemCount();
      },
      "frmAppend");
  Click("Module", "W2REPORT (W-2c)");
  script.verify();
  EXPECT_TRUE(shown.titles.contains("Loading...")) << shown.titles.join(" | ").toStdString();
  EXPECT_FALSE(loadingAtList);
  EXPECT_EQ(employers, 2);
  EXPECT_FALSE(LoadingWindowShowing());
}

// A click on the " &Destination Folder " group puts the cursor in the folder edit, one on
// "(Check each state to exclude)" in the state list.
TEST_F(W2cEFileTest, ClicksOnTheFolderGroupAndTheListLabelFocusTheirControls) {
  Transmitter();
  UseClient("ABC", {{"TIN", "361234567"}});
  AddCorrections({{{"FirstName", "Ann"},
                   {"LastName", "Smith"},
                   {"SSN", "123456789"},
                   {"Mag", true},
                   {"Void", false},
                   {"PWages", "1"},
                   {"CWages", "2"}}});
  const QString folder = QDir(::SsaW2cFolder).filePath("clicks");
  QDir().mkpath(folder);
  QStringList focused;
  RunEFile(
      [&](TfmSelectDriveW2c& o) {
        o.SetFolder(folder);
        auto click = [](QWidget* target) {
          ASSERT_TRUE(target);
          QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3),
                            target->mapToGlobal(QPointF(3, 3)), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
          QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3),
                              target->mapToGlobal(QPointF(3, 3)), Qt::LeftButton, Qt::NoButton,
                              Qt::NoModifier);
          QCoreApplication::sendEvent(target, &press);
          QCoreApplication::sendEvent(target, &release);
        };
        QLabel* label = nullptr;
        for (QLabel* l : o.findChildren<QLabel*>())
          if (l->text() == "(Check each state to exclude)") label = l;
        o.bOkay->setFocus();
        click(label);
        focused << (o.focusWidget() ? o.focusWidget()->objectName() : QString());
        click(o.findChild<QGroupBox*>("gbDriveInfo"));
        focused << (o.focusWidget() ? o.focusWidget()->objectName() : QString());
      },
      QFile::exists(folder + "/W2REPORT"));
  EXPECT_EQ(focused, (QStringList{"StateList", "edDestinationFolder"}));
}

TEST_F(W2cEFileTest, AFailedRunLeavesTheOldFile) {
  Transmitter();
  UseClient("ABC", {{"TIN", "361234567"}});
  AddCorrections({{{"FirstName", "Ann"}, {"LastName", "Smith"}, {"SSN", "123456789"},
                   {"Mag", true}, {"Void", false}, {"PWages", "1"}, {"CWages", "2"}}});
  const QString folder = QDir(::SsaW2cFolder).filePath("fail");
  QDir().mkpath(folder);
  RunEFile([&](TfmSelectDriveW2c& o) { o.SetFolder(folder); }, false);
  const QString path = folder + "/W2REPORT";
  const QByteArray before = Bytes(path);
  ASSERT_FALSE(before.isEmpty());
  UseClient("BAD", {{"TIN", "369999999"}});
  AddCorrections({{{"FirstName", "Ann"}, {"LastName", "Smith"}, {"SSN", "123456789"},
                   {"Mag", true}, {"Void", false}, {"PWages", "1"}, {"CWages", "2"}},
                  {{"FirstName", "Bad"}, {"LastName", QString::fromUtf8("\xe2\x82\xac")},
                   {"SSN", "223456789"}, {"Mag", true}, {"Void", false}, {"PWages", "1"}}});
  RunEFile([&](TfmSelectDriveW2c& o) { o.SetFolder(folder); }, true);
  EXPECT_EQ(Bytes(path), before);
  bool refused = false;
  for (const auto& p : script.prompts())
    refused = refused || p.text.contains("a character the correction file cannot carry");
  EXPECT_TRUE(refused) << script.texts().join(" | ").toStdString();
  EXPECT_EQ(QDir(folder).entryList({"*fvtmp*"}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(W2cEFileTest, OptionsDialogOfTheProgram) {
  Transmitter(/*email=*/false);  // the contact e-mail is not needed
  UseClient("ABC", {{"TIN", "361234567"}});
  AddCorrections({{{"FirstName", "Ann"}, {"LastName", "Smith"}, {"SSN", "123456789"},
                   {"Mag", true}, {"Void", false}, {"PWages", "1"}, {"CWages", "2"}}});
  // A stored folder that no longer exists falls back to the program's SSA_W2C folder.
  fvMain->SettingsKey().writeString("Efile\\FV2015", "W2CREPORTDIR",
                                    QDir(::SsaW2cFolder).filePath("gone"));
  QString shownFolder, pane;
  RunEFile(
      [&](TfmSelectDriveW2c& o) {
        shownFolder = o.GetDestinationFolder();
        pane = o.pnOriginals->text();
      },
      QFile::exists(QDir(::SsaW2cFolder).filePath("W2REPORT")));
  EXPECT_EQ(QDir::cleanPath(shownFolder), QDir::cleanPath(::SsaW2cFolder));
  EXPECT_EQ(pane, "W-2Cs = 1");
  EXPECT_TRUE(QFile::exists(QDir(::SsaW2cFolder).filePath("W2REPORT")))
      << script.texts().join(" | ").toStdString();
}

// Without the installation's SSA software vendor code the correction run writes nothing and
// names the Module menu's item; with it, RCA 21-24 carries the code.
TEST_F(W2cEFileTest, TheSsaVendorCodeComesFromTheInstallation) {
  Transmitter();
  fvsettings::IniFile(fvMain->AdsIniPath()).deleteValue("Efile", "SsaSoftwareVendorCode");
  UseClient("ABC", {{"TIN", "361234567"}});
  AddCorrections({{{"FirstName", "Ann"}, {"LastName", "Smith"}, {"SSN", "123456789"},
                   {"Mag", true}, {"Void", false}, {"PWages", "1"}, {"CWages", "2"}}});
  const QString path = QDir(::SsaW2cFolder).filePath("W2REPORT");
  QFile::remove(path);
  fvform::TFormWindow* w = OpenForm(kW2cCaption);
  ASSERT_TRUE(w);
  script.clear();
  script.setAcceptNotices(false);
  script.answer(fvui::DialogResult::Ok,
                "The submitter record of every correction file carries the four-character code");
  w->muMainFileClick();
  w->MenuItem("Electronic Reporting...")->trigger();
  QCoreApplication::processEvents();
  script.verify();
  EXPECT_TRUE(script.texts().value(0).contains("\"SSA Software Vendor Code...\" on the \"Module\" menu"));
  EXPECT_FALSE(QFile::exists(path));
  SetSsaVendorCode("4321");
  QString folder;
  RunEFile([&](TfmSelectDriveW2c& o) { folder = o.GetDestinationFolder(); }, false);
  const QByteArray bytes = Bytes(QDir(folder).filePath("W2REPORT"));
  ASSERT_GE(bytes.size(), 1024);
  EXPECT_EQ(bytes.mid(0, 3), "RCA");
  EXPECT_EQ(bytes.mid(20, 4), "4321");  // RCA 21-24
}

// The run reads a correction's texts from the row's bytes; a foreign employee's foreign address
// is read and written, a domestic one's (which no record carries) is not, and the next foreign
// employee after a domestic one has its own. Lower case and accents as the writer makes them.
TEST_F(W2cEFileTest, ForeignAddressesAndTextsAsTheWriterMakesThem) {
  Transmitter();
  UseClient("ABC", {{"TIN", "361234567"}});
  const auto row = [](const char* ssn, bool foreign, const QString& last) {
    return Values{{"FirstName", "ann"}, {"LastName", last}, {"SSN", ssn}, {"Mag", true},
                  {"Void", false}, {"PWages", "1"}, {"CWages", "2"}, {"Foreign", foreign},
                  {"City", "toronto"}, {"ForeignState", "ontario"},
                  {"ForeignPostalCode", "m5v 2t6"}, {"CountryCode", "ca"}};
  };
  AddCorrections({row("100000001", true, "Abroad"),
                  row("100000002", false, QString::fromUtf8("D\xc3\xbcrer")),
                  row("100000003", true, "Again")});
  const QString folder = QDir(::SsaW2cFolder).filePath("foreign");
  QDir().mkpath(folder);
  RunEFile([&](TfmSelectDriveW2c& o) { o.SetFolder(folder); }, false);
  const auto rcw = efw2ctest::Read(Bytes(folder + "/W2REPORT")).Of("RCW");
  ASSERT_EQ(rcw.size(), 3);
  const struct {
    const char *ssn, *last, *foreignState, *postal, *country;
  } expected[] = {{"100000001", "ABROAD", "ONTARIO", "M5V 2T6", "CA"},
                  {"100000002", "DURER", "", "", ""},
                  {"100000003", "AGAIN", "ONTARIO", "M5V 2T6", "CA"}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.ssn);
    const efw2ctest::Record* r = nullptr;
    for (const efw2ctest::Record& x : rcw)
      if (x.Field("SSN") == QLatin1String(e.ssn)) r = &x;
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Trimmed("FirstName").toStdString(), "ANN");
    EXPECT_EQ(r->Trimmed("LastName").toStdString(), e.last);
    EXPECT_EQ(r->Trimmed("City").toStdString(), "TORONTO");
    EXPECT_EQ(r->Trimmed("ForeignState").toStdString(), e.foreignState);
    EXPECT_EQ(r->Trimmed("ForeignPostal").toStdString(), e.postal);
    EXPECT_EQ(r->Trimmed("Country").toStdString(), e.country);
  }
}

}  // namespace w2c_efile_detail
}  // namespace apptest
