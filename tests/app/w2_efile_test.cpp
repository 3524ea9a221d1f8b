// The SSA wage file through the assembled program: File > Electronic Reporting... of the W-2
// window writes "W2REPORT" into the folder chosen in the W-2 e-file options dialog, for three
// employers (domestic, Puerto Rico, Northern Mariana Islands) appended one after the other; the
// file is read back record by record with the EFW2 reader written from the SSA's layout and its
// amounts compared with the returns; then File > Import > "W2REPORT (EFW2) File..." of another
// client with the same EIN reads it back to the same returns. Damaged files are refused.
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include "efile/AppendDialog.h"
#include "efile/IDW2.h"
#include "efile/SelDriveW2.h"
#include "forms/w2/W2REPORTOpt.h"
#include "platform/settings/IniFile.h"
#include "shell/MainSettings.h"
#include "tests/app/app_fixture.h"
#include "tests/efile/Efw2Reader.h"

namespace apptest {
namespace w2_efile_detail {

class W2EFileTest : public AssembledProgramTest {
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
  static void SetClientMoney(const char* column, const char* value) {
    fvdb::Table& c = FVDM->Client;
    c.setIndexName("CLIENT");
    ASSERT_TRUE(c.findKey({::ActiveClientId}));
    c.edit();
    c.fieldByName(column).setAsCurrency(*fvdb::Currency::parse(value));
    c.post();
  }
  void AddStateId(const char* state, const char* id) {
    fvdb::Table& ids = FVDM->Csid;
    if (!ids.active()) ids.open();
    ids.append();
    ids.fieldByName("ClientID").setAsString(::ActiveClientId);
    ids.fieldByName("State").setAsString(state);
    ids.fieldByName("StateID").setAsString(id);
    ids.post();
  }
  // The transmitter row, and the installation's SSA software vendor code (a test value).
  static void Transmitter() {
    SetSsaVendorCode();
    formtest::SetTransmitterRow(formtest::With(
        formtest::SampleTransmitterRow(),
        {{"EIN", "111222333"}, {"PIN", "AB12CD34"}, {"SubmitterName", "Payroll Bureau Inc"},
         {"SubmitterDeliveryAddress", "10 Oak St"}, {"SubmitterCity", "Peoria"},
         {"SubmitterState", "IL"}, {"SubmitterZip", "61602"}, {"SubmitterContact", "Pat Doe"},
         {"SubmitterTelephone", "3095550100"}, {"SubmitterEmail", "pat@example.com"},
         {"PreparerCode", "S"}}));
  }
  // The W-2 window, with a fresh script whose first answer is the options dialog closed by its
  // OK button after `options` set it.
  fvform::TFormWindow* ScriptOptions(const std::function<void(TfmSelectDriveW2&)>& options) {
    fvform::TFormWindow* w = OpenForm("W-2");
    script.clear();
    script.setAcceptNotices(true);
    script.answerDialog(
        QDialog::Accepted,
        [options](QDialog& d) {
          auto& o = static_cast<TfmSelectDriveW2&>(d);
          options(o);
          o.bOkay->click();
        },
        "fmSelectDriveW2");
    return w;
  }
  // File > Electronic Reporting... of the window.
  static void Trigger(fvform::TFormWindow* w) {
    w->muMainFileClick();
    QAction* command = w->MenuItem("Electronic Reporting...");
    ASSERT_TRUE(command);
    command->trigger();
    QCoreApplication::processEvents();
  }
  // Runs File > Electronic Reporting... with the options the script sets.
  void RunEFile(const std::function<void(TfmSelectDriveW2&)>& options, bool existing) {
    fvform::TFormWindow* w = ScriptOptions(options);
    ASSERT_TRUE(w);
    if (existing) script.answerDialog(TfrmAppend::AppendResult, {}, "frmAppend");
    Trigger(w);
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
  static std::unique_ptr<fvdb::Table> W2Table() {
    auto t = std::make_unique<fvdb::Table>(FVDM->ZADOVeroDoreBase);
    t->setTableName("T0W2" + ::ActiveClientId);
    t->open();
    return t;
  }
};

TEST_F(W2EFileTest, ThreeEmployersWrittenReadBackAndImported) {
  Transmitter();
  UseClient("ABC", {{"TIN", "361234567"}});
  SetClientMoney("W3ThirdPartySickPayWH", "12.34");
  AddStateId("IL", "IL-1234567");
  AddStateId("NJ", "NJ-222");
  formtest::AddReturnsTo(
      "T0W2",
      {{{"FirstName", "Ann"}, {"LastName", "Smith"}, {"TIN", "123456789"}, {"Street", "5 Elm St"},
        {"City", "Peoria"}, {"State", "IL"}, {"Zip", "61602"}, {"Mag", true}, {"Void", false},
        {"Wages", "50000"}, {"Federal", "6000.45"}, {"SSWages", "50000"}, {"SSTax", "3100"},
        {"MDWages", "50000"}, {"MDTax", "725"}, {"B12Code1", "D"}, {"B12Amt1", "2500.50"},
        {"B12Code2", "DD"}, {"B12Amt2", "4000"}, {"RetirementPlan", true}, {"State1", "IL"},
        {"State1Wages", "50000"}, {"State1Tax", "1875.25"}, {"State2", "NJ"},
        {"State2Wages", "100"}, {"State2Tax", "3"}},
       {{"FirstName", "Jose"}, {"LastName", "Nunez"}, {"TIN", "222334444"},
        {"Street", "9 King St"}, {"City", "Toronto"}, {"Foreign", true},
        {"ForeignState", "Ontario"}, {"ForeignPostalCode", "M5V 2T6"}, {"CountryCode", "CA"},
        {"Mag", true}, {"Void", false}, {"Wages", "20000"}, {"SSWages", "19200"},
        {"SSTips", "800"}, {"AllTips", "150.75"}, {"B12Code1", "A"}, {"B12Amt1", "6.20"},
        {"B12Code2", "B"}, {"B12Amt2", "1.45"}, {"State1", ""}},
       {{"FirstName", "Tex"}, {"LastName", "Left"}, {"TIN", "333445555"}, {"State", "TX"},
        {"Mag", true}, {"Void", false}, {"Wages", "10"}, {"State1", "TX"},
        {"State1Wages", "10"}},
       {{"FirstName", "Vic"}, {"LastName", "Void"}, {"TIN", "444556666"}, {"Mag", true},
        {"Void", true}, {"Wages", "10"}},
       {{"FirstName", "Nora"}, {"LastName", "Nostate"}, {"TIN", "555667777"}, {"Mag", true},
        {"Void", false}, {"Wages", "700"}, {"State1", ""}}});
  const QString folder = QDir(::SsaW2Folder).filePath("run");
  QDir().mkpath(folder);
  RunEFile(
      [&](TfmSelectDriveW2& o) {
        o.SetFolder(folder);
        o.SetStateExcluded("TX", true);
      },
      false);
  const QString path = folder + "/W2REPORT";
  ASSERT_TRUE(QFile::exists(path)) << script.texts().join(" | ").toStdString();
  EXPECT_TRUE(Info().contains("You can continue appending W2s to this file.")) << Info().toStdString();
  EXPECT_TRUE(Info().contains("1 employee(s) whose states were all excluded were left out"));

  // Puerto Rico, then the Northern Mariana Islands, appended.
  UseClient("PRC", {{"TIN", "660000001"}, {"MMREFTaxCode", "P"}});
  SetClientMoney("W3ThirdPartySickPayWH", "5");
  formtest::AddReturnsTo(
      "T0W2", {{{"FirstName", "Rosa"}, {"LastName", "Rivera"}, {"TIN", "580001111"},
                {"Mag", true}, {"Void", false}, {"Wages", "900"}, {"Federal", "90"},
                {"SSWages", "900"}, {"SSTax", "55.80"}, {"DepCare", "100"}, {"B12Code1", "D"},
                {"B12Amt1", "50"}}});
  RunEFile([&](TfmSelectDriveW2& o) { o.SetFolder(folder); }, true);
  UseClient("NMI", {{"TIN", "660000002"}, {"MMREFTaxCode", "N"}});
  formtest::AddReturnsTo(
      "T0W2", {{{"FirstName", "Tomas"}, {"LastName", "Cruz"}, {"TIN", "586002222"},
                {"Mag", true}, {"Void", false}, {"Wages", "800"}, {"Federal", "80"},
                {"B12Code1", "D"}, {"B12Amt1", "40"}, {"B12Code2", "W"}, {"B12Amt2", "30"}}});
  RunEFile([&](TfmSelectDriveW2& o) { o.SetFolder(folder); }, true);

  const auto file = efw2test::Read(Bytes(path));
  EXPECT_EQ(efw2test::SsaProblems(file), QStringList());
  EXPECT_EQ(file.Kinds(),
            "RA RE RW RS RS RW RO RW RT RU "  // domestic: Smith (IL, NJ), Nunez (tips), Nostate
            "RE RW RO RT RU "                 // Puerto Rico
            "RE RW RO RT RU RF");             // Northern Mariana Islands
  const auto re = file.Of("RE");
  ASSERT_EQ(re.size(), 3);
  EXPECT_EQ(re[0].Field("EIN"), "361234567");
  EXPECT_EQ(re[1].Field("TaxJurisdiction"), "P");
  EXPECT_EQ(re[1].Field("KindOfEmployer"), " ");
  EXPECT_EQ(re[2].Field("TaxJurisdiction"), "N");
  const auto rw = file.Of("RW");
  ASSERT_EQ(rw.size(), 5);
  EXPECT_EQ(rw[0].Trimmed("LastName"), "SMITH");
  EXPECT_EQ(rw[0].Cents("Wages"), 5000000);
  EXPECT_EQ(rw[0].Cents("FederalTax"), 600045);
  EXPECT_EQ(rw[0].Cents("Code401k"), 250050);
  EXPECT_EQ(rw[0].Cents("HealthCoverage"), 400000);
  EXPECT_EQ(rw[0].Field("RetirementPlan"), "1");
  EXPECT_EQ(rw[1].Trimmed("ForeignState"), "ONTARIO");
  EXPECT_EQ(rw[1].Field("Country"), "CA");
  EXPECT_EQ(rw[1].Trimmed("State"), "");
  EXPECT_EQ(rw[1].Cents("SSTips"), 80000);
  EXPECT_EQ(rw[2].Trimmed("LastName"), "NOSTATE");  // no state: kept although TX is excluded
  // Puerto Rico: box 1, box 2, dependent care and box 12 are not federal amounts.
  EXPECT_EQ(rw[3].Cents("Wages"), 0);
  EXPECT_EQ(rw[3].Cents("FederalTax"), 0);
  EXPECT_EQ(rw[3].Cents("DependentCare"), 0);
  EXPECT_EQ(rw[3].Cents("Code401k"), 0);
  EXPECT_EQ(rw[3].Cents("SSTax"), 5580);  // never zeroed
  // Northern Mariana Islands: box 1 and 2 moved to RO, code D kept, code W dropped.
  EXPECT_EQ(rw[4].Cents("Wages"), 0);
  EXPECT_EQ(rw[4].Cents("Code401k"), 4000);
  EXPECT_EQ(rw[4].Cents("HSA"), 0);
  const auto ro = file.Of("RO");
  ASSERT_EQ(ro.size(), 3);
  EXPECT_EQ(ro[0].Cents("AllocatedTips"), 15075);
  EXPECT_EQ(ro[0].Cents("UncollectedTipsTax"), 765);
  EXPECT_EQ(ro[1].Cents("PRWages"), 90000);
  EXPECT_EQ(ro[1].Cents("PRTotal"), 90000);
  EXPECT_EQ(ro[1].Cents("PRTax"), 9000);
  EXPECT_EQ(ro[2].Cents("TerritoryWages"), 80000);
  EXPECT_EQ(ro[2].Cents("TerritoryTax"), 8000);
  const auto rs = file.Of("RS");
  ASSERT_EQ(rs.size(), 2);
  EXPECT_EQ(rs[0].Field("StateCode"), "17");
  EXPECT_EQ(rs[0].Trimmed("StateAccountNumber"), "IL-1234567");
  EXPECT_EQ(rs[0].Cents("StateTax"), 187525);
  EXPECT_EQ(rs[1].Field("StateCode"), "34");
  const auto rt = file.Of("RT");
  EXPECT_EQ(rt[0].Cents("ThirdPartySickPayTax"), 1234);
  EXPECT_EQ(rt[1].Cents("ThirdPartySickPayTax"), 0);  // Puerto Rico
  EXPECT_EQ(file.Of("RF")[0].Field("RWCount"), "000000005");
  EXPECT_EQ(file.records[0].Trimmed("SubmitterName"), "PAYROLL BUREAU INC");
  EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);

  // Read back by another client of the same EIN, with wages and withholding.
  UseClient("ABD", {{"TIN", "361234567"}});
  fvform::TFormWindow* w = OpenForm("W-2");
  ASSERT_TRUE(w);
  script.clear();
  script.setAcceptNotices(true);
  script.answerDialog(
      QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
      "QFileDialog");
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) {
        auto& o = static_cast<TfmW2REPORT&>(d);
        EXPECT_EQ(o.lbPayerCount->text(), "1");
        EXPECT_EQ(o.lbPayeeCount->text(), "3");
        o.chIncludePaymentInfo->setChecked(true);
      },
      "fmW2REPORT");
  w->muMainFileClick();
  QAction* import = w->MenuItem("W2REPORT (EFW2) File...");
  ASSERT_TRUE(import);
  EXPECT_EQ(import->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
  import->trigger();
  QCoreApplication::processEvents();
  script.verify();
  const auto table = W2Table();
  fvdb::Table& t = *table;
  ASSERT_EQ(t.recordCount(), 3);
  struct Expect {
    const char* last;
    const char* tin;
    const char* wages;
    const char* federal;
    const char* state1;
    const char* state1Tax;
    const char* state2;
    bool foreign;
  };
  const Expect expected[] = {{"SMITH", "123456789", "50000", "6000.45", "IL", "1875.25", "NJ", false},
                             {"NUNEZ", "222334444", "20000", "0", "", "0", "", true},
                             {"NOSTATE", "555667777", "700", "0", "", "0", "", false}};
  int i = 0;
  for (t.first(); !t.eof(); t.next(), ++i) {
    const Expect& e = expected[i];
    SCOPED_TRACE(e.last);
    EXPECT_EQ(t.fieldByName("LastName").asString(), e.last);
    EXPECT_EQ(t.fieldByName("TIN").asString(), e.tin);
    EXPECT_EQ(t.fieldByName("Wages").asCurrency(), *fvdb::Currency::parse(e.wages));
    EXPECT_EQ(t.fieldByName("Federal").asCurrency(), *fvdb::Currency::parse(e.federal));
    EXPECT_EQ(t.fieldByName("State1").asString(), e.state1);
    EXPECT_EQ(t.fieldByName("State1Tax").asCurrency(), *fvdb::Currency::parse(e.state1Tax));
    EXPECT_EQ(t.fieldByName("State2").asString(), e.state2);
    EXPECT_EQ(t.fieldByName("Foreign").asBoolean(), e.foreign);
  }
  t.first();
  EXPECT_EQ(t.fieldByName("B12Code1").asString(), "D");
  EXPECT_EQ(t.fieldByName("B12Amt1").asCurrency(), *fvdb::Currency::parse("2500.50"));
  EXPECT_EQ(t.fieldByName("B12Code2").asString(), "DD");
  EXPECT_TRUE(t.fieldByName("RetirementPlan").asBoolean());
  t.next();
  EXPECT_EQ(t.fieldByName("AllTips").asCurrency(), *fvdb::Currency::parse("150.75"));
  EXPECT_EQ(t.fieldByName("B12Code1").asString(), "A");
  EXPECT_EQ(t.fieldByName("B12Amt1").asCurrency(), *fvdb::Currency::parse("6.20"));
  EXPECT_EQ(t.fieldByName("B12Code2").asString(), "B");
  EXPECT_EQ(t.fieldByName("B12Amt2").asCurrency(), *fvdb::Currency::parse("1.45"));
  EXPECT_EQ(t.fieldByName("CountryCode").asString(), "CA");
}

TEST_F(W2EFileTest, OneStatesWageFileReplacedOnlyWhenTheUserAgrees) {
  Transmitter();
  UseClient("ABC", {{"TIN", "361234567"}});
  AddStateId("IL", "IL-1234567");
  formtest::AddReturnsTo(
      "T0W2",
      {{{"FirstName", "Ann"}, {"LastName", "Smith"}, {"TIN", "123456789"}, {"Mag", true},
        {"Void", false}, {"Wages", "500"}, {"State1", "IL"}, {"State1Wages", "500"},
        {"State1Tax", "20"}},
       {{"FirstName", "Bo"}, {"LastName", "Other"}, {"TIN", "223456789"}, {"Mag", true},
        {"Void", false}, {"Wages", "300"}, {"State1", "WI"}, {"State1Wages", "300"},
        {"State1Tax", "9"}},
       {{"FirstName", "Cy"}, {"LastName", "Nostate"}, {"TIN", "323456789"}, {"Mag", true},
        {"Void", false}, {"Wages", "100"}, {"State1", ""}}});
  const QString folder = QDir(::SsaW2Folder).filePath("states");
  QDir().mkpath(folder);
  const QString path = folder + "/W2REPORT_ABC_IL.TXT";
  RunEFile(
      [&](TfmSelectDriveW2& o) {
        o.SetFolder(folder);
        o.ChooseSpecificState("IL");
      },
      false);
  EXPECT_TRUE(Info().contains("Submit this file to the filer's state (\"IL\")")) << Info().toStdString();
  auto file = efw2test::Read(Bytes(path), true, false, false);
  EXPECT_EQ(file.problems, QStringList());
  EXPECT_EQ(file.Kinds(), "RA RE RW RS RT RV RF");  // Illinois keeps RW and adds its RV
  ASSERT_EQ(file.Of("RW").size(), 1);
  EXPECT_EQ(file.Of("RW")[0].Trimmed("LastName"), "SMITH");
  EXPECT_FALSE(QFile::exists(folder + "/W2REPORT"));
  // A second run asks before it replaces the file; No keeps it as it is.
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("old");
  f.close();
  fvform::TFormWindow* w = OpenForm("W-2");
  ASSERT_TRUE(w);
  script.clear();
  script.setAcceptNotices(true);
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& o = static_cast<TfmSelectDriveW2&>(d);
        o.SetFolder(folder);
        o.ChooseSpecificState("IL");
        o.bOkay->click();
      },
      "fmSelectDriveW2");
  script.answer(fvui::DialogResult::No, "W2REPORT_ABC_IL.TXT already exists in folder");
  w->muMainFileClick();
  w->MenuItem("Electronic Reporting...")->trigger();
  QCoreApplication::processEvents();
  script.verify();
  EXPECT_EQ(Bytes(path), "old");
}

// Records the windows shown while it lives: the "Loading..." window of a wage file's scan.
class ShownWindows : public QObject {
 public:
  ShownWindows() { qApp->installEventFilter(this); }
  ~ShownWindows() override { qApp->removeEventFilter(this); }
  QStringList titles;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow())
        titles << w->windowTitle();
    return false;
  }
};
bool LoadingWindowShowing() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<TfrmFVWait*>(w) && w->isVisible()) return true;
  return false;
}

// The options dialog's BSO picture opens the SSA's Business Services Online site; Enter moves to
// the next control as the preferences ask. The file carries the installation's vendor code, and
// a copy left in the folder by a run that died is removed. The second run scans the file under
// the "Loading..." window, which is gone before the existing-file dialog shows. The import
// moves the main window's meter over the file's records, then hides it.
TEST_F(W2EFileTest, OptionsLinksEnterVendorCodeLoadingWindowAndImportMeter) {
  Transmitter();
  UseClient("ABC", {{"TIN", "361234567"}});
  formtest::AddReturnsTo(
      "T0W2", {{{"FirstName", "Ann"}, {"LastName", "Smith"}, {"TIN", "123456789"},
                {"Mag", true}, {"Void", false}, {"Wages", "500"}},
               {{"FirstName", "Bo"}, {"LastName", "Other"}, {"TIN", "223456789"},
                {"Mag", true}, {"Void", false}, {"Wages", "300"}}});
  fvsettings::IniFile(fvMain->AdsIniPath())
      .writeString("Efile", "SsaSoftwareVendorCode", "7Q2Z");
  const QString folder = QDir(::SsaW2Folder).filePath("links");
  QDir().mkpath(folder);
  fvMain->Settings().IntegratedBrowser = false;  // the BSO link opens the system browser
  {
    QFile stale(folder + "/W2REPORT.fvtmp");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("half a wage file");
  }
  fvMain->Settings().EnterIsTab = true;
  RunEFile(
      [&](TfmSelectDriveW2& o) {
        o.SetFolder(folder);
        ASSERT_TRUE(o.Image2);
        EXPECT_EQ(o.Image2->toolTip(), "Visit the SSA Business Services Online (BSO) website");
        webPages.clear();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(o.Image2, &press);
        QCoreApplication::sendEvent(o.Image2, &release);
        ASSERT_EQ(webPages.size(), 1);
        EXPECT_EQ(webPages[0], "https://www.ssa.gov/bso/bsowelcome.htm");
        // Enter in the WFID edit moves on instead of closing the dialog.
        o.chWFID->setChecked(true);
        ASSERT_EQ(o.focusWidget(), o.edWFID);
        QTest::keyClick(o.edWFID, Qt::Key_Return);
        EXPECT_NE(o.focusWidget(), o.edWFID);
        EXPECT_EQ(o.result(), 0);  // still open
        // Enter on "Resubmission" moves to the WFID edit, and a pointer resting over the edit's
        // left part follows to its right end at mid height.
        o.chWFID->setFocus();
        QCursor::setPos(o.edWFID->mapToGlobal(QPoint(3, o.edWFID->height() / 2)));
        QTest::keyClick(o.chWFID, Qt::Key_Return);
        EXPECT_EQ(o.focusWidget(), o.edWFID);
        const QPoint origin = o.edWFID->mapToGlobal(QPoint(0, 0));
        EXPECT_EQ(QCursor::pos(), QPoint(origin.x() + o.edWFID->width() - 1,
                                         origin.y() + o.edWFID->height() / 2));
        EXPECT_EQ(o.result(), 0);
        o.chWFID->setChecked(false);
      },
      false);
  const QString path = folder + "/W2REPORT";
  ASSERT_TRUE(QFile::exists(path)) << script.texts().join(" | ").toStdString();
  EXPECT_FALSE(QFile::exists(folder + "/W2REPORT.fvtmp"));
  auto file = efw2test::Read(Bytes(path));
  EXPECT_EQ(file.records[0].Field("SoftwareVendorCode"), "7Q2Z");

  // Appending: the scan under "Loading...", closed before the employer list.
  UseClient("ABD", {{"TIN", "361234568"}});
  formtest::AddReturnsTo("T0W2", {{{"FirstName", "Cy"}, {"LastName", "Third"},
                                   {"TIN", "323456789"}, {"Mag", true}, {"Void", false},
                                   {"Wages", "100"}}});
  fvform::TFormWindow* w = OpenForm("W-2");
  ASSERT_TRUE(w);
  ShownWindows shown;
  bool loadingAtList = true;
  script.clear();
  script.setAcceptNotices(true);
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        auto& o = static_cast<TfmSelectDriveW2&>(d);
        o.SetFolder(folder);
        o.bOkay->click();
      },
      "fmSelectDriveW2");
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
  file = efw2test::Read(Bytes(path));
  EXPECT_EQ(file.Of("RW").size(), 3);

  // The import: the meter counts the file's records while the options are asked.
  UseClient("ABE", {{"TIN", "361234567"}});
  w = OpenForm("W-2");
  ASSERT_TRUE(w);
  QProgressBar* meter = fvMain->Meter;
  ASSERT_TRUE(meter);
  const int records = file.records.size();
  int shownMax = -1, shownValue = -1;
  bool meterShown = false;
  script.clear();
  script.setAcceptNotices(true);
  script.answerDialog(
      QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
      "QFileDialog");
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog&) {
        meterShown = !meter->isHidden();
        shownMax = meter->maximum();
        shownValue = meter->value();
      },
      "fmW2REPORT");
  w->muMainFileClick();
  w->MenuItem("W2REPORT (EFW2) File...")->trigger();
  QCoreApplication::processEvents();
  script.verify();
  EXPECT_TRUE(meterShown);
  EXPECT_EQ(shownMax, records);
  EXPECT_EQ(shownValue, records);
  EXPECT_TRUE(meter->isHidden());
  EXPECT_EQ(W2Table()->recordCount(), 2);
}

TEST_F(W2EFileTest, DamagedWageFilesAreRefusedAndNothingIsImported) {
  UseClient("ABC", {{"TIN", "361234567"}});
  const QByteArray re = QByteArray("RE2015 361234567").leftJustified(512, ' ');
  const QByteArray rw = QByteArray("RW123456789ANN").leftJustified(512, ' ');
  struct Case {
    const char* name;
    QByteArray content;
    const char* message;
  };
  const Case cases[] = {
      {"short file", QByteArray("RA123\r\n"), "record 1 is 5 characters long, not 512"},
      {"short file without line ends", QByteArray(300, 'R'),
       "no whole number of 512-character records"},
      {"wrong record length", re + "\r\n" + rw.left(500) + "\r\n",
       "record 2 is 500 characters long, not 512"},
      {"unknown record", re + "\r\n" + QByteArray("XX").leftJustified(512, ' ') + "\r\n" + rw,
       "record 2 begins \"XX\", which no EFW2 record does"},
      {"no employer of this client", QByteArray("RE2015 999999999").leftJustified(512, ' ') + rw,
       "does not contain any W-2 returns for this filer"},
  };
  QTemporaryDir dir;
  fvform::TFormWindow* w = OpenForm("W-2");
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath("W2REPORT");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.content);
    f.close();
    script.clear();
    script.setAcceptNotices(false);  // the refusal must be the box answered below
    script.answerDialog(
        QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
        "QFileDialog");
    script.answer(fvui::DialogResult::Ok, c.message);
    w->muMainFileClick();
    w->MenuItem("W2REPORT (EFW2) File...")->trigger();
    QCoreApplication::processEvents();
    script.verify();
    EXPECT_EQ(W2Table()->recordCount(), 0);
  }
}

// A wage-file run without the installation's SSA software vendor code writes nothing and says
// where to set it; Module > "SSA Software Vendor Code..." sets it (four letters or digits, kept
// in ADS.INI), and the next run writes it at RA 20-23 beside the software code "99" at 36-37.
TEST_F(W2EFileTest, WithoutTheSsaVendorCodeNothingIsWrittenUntilTheModuleMenuSetsIt) {
  Transmitter();
  fvsettings::IniFile(fvMain->AdsIniPath()).deleteValue("Efile", "SsaSoftwareVendorCode");
  UseClient("ABC", {{"TIN", "361234567"}});
  formtest::AddReturnsTo("T0W2", {{{"FirstName", "Ann"}, {"LastName", "Smith"},
                                   {"TIN", "123456789"}, {"Mag", true}, {"Void", false},
                                   {"Wages", "500"}}});
  const QString folder = QDir(::SsaW2Folder).filePath("vendor");
  QDir().mkpath(folder);
  fvform::TFormWindow* w = OpenForm("W-2");
  ASSERT_TRUE(w);
  script.clear();
  script.setAcceptNotices(false);
  script.answer(fvui::DialogResult::Ok, "SSA Software Vendor Code...");  // no options dialog
  Trigger(w);
  script.verify();
  ASSERT_EQ(script.prompts().size(), 1);
  EXPECT_EQ(script.prompts()[0].text,
            "The SSA software vendor code of this installation is not set.\r\rThe submitter "
            "record of every wage file carries the four-character code the SSA assigned to the "
            "maker of this program. Enter it with \"SSA Software Vendor Code...\" on the "
            "\"Module\" menu, then run Electronic Reporting again.\r\rNothing was written.");
  EXPECT_FALSE(QFile::exists(folder + "/W2REPORT"));

  // The Module menu's item: a code of another shape is refused, four letters or digits kept.
  const auto setCode = [&](const char* typed, const char* says) {
    script.clear();
    script.setAcceptNotices(false);
    script.answerInput(QString(typed), "software vendor code");
    script.answer(fvui::DialogResult::Ok, says);
    Click("Module", "SSA Software Vendor Code...");
    script.verify();
  };
  setCode("12", "\"12\" is not a software vendor code: the code has four letters or digits.");
  EXPECT_EQ(fvsettings::IniFile(fvMain->AdsIniPath()).readString("Efile", "SsaSoftwareVendorCode"),
            "");
  setCode("ab12", "SSA software vendor code: AB12");
  EXPECT_EQ(fvsettings::IniFile(fvMain->AdsIniPath()).readString("Efile", "SsaSoftwareVendorCode"),
            "AB12");
  EXPECT_EQ(script.prompts()[0].defaultText, "");

  RunEFile([&](TfmSelectDriveW2& o) { o.SetFolder(folder); }, false);
  const auto file = efw2test::Read(Bytes(folder + "/W2REPORT"));
  ASSERT_FALSE(file.records.isEmpty());
  EXPECT_EQ(file.records[0].At(20, 23), "AB12");
  EXPECT_EQ(file.records[0].At(36, 37), "99");
}

// The success box counts apart the employees left out as foreign (their states are in the file)
// and those whose states were all excluded (a foreign one among them).
TEST_F(W2EFileTest, TheSuccessBoxCountsForeignEmployeesApart) {
  Transmitter();
  UseClient("ABC", {{"TIN", "361234567"}});
  const auto employee = [](const char* last, const char* tin, const char* state, bool foreign) {
    return Values{{"FirstName", "Pat"}, {"LastName", last}, {"TIN", tin}, {"Mag", true},
                  {"Void", false}, {"Wages", "100"}, {"State1", state}, {"State1Wages", "100"},
                  {"Foreign", foreign}, {"CountryCode", foreign ? "CA" : ""}};
  };
  formtest::AddReturnsTo("T0W2", {employee("KEPT", "111111111", "IL", false),
                                  employee("ABROAD", "222222222", "IL", true),
                                  employee("TEXAN", "333333333", "TX", false),
                                  employee("ABROADTX", "444444444", "TX", true)});
  const QString folder = QDir(::SsaW2Folder).filePath("leftout");
  QDir().mkpath(folder);
  RunEFile(
      [&](TfmSelectDriveW2& o) {
        o.SetFolder(folder);
        o.SetStateExcluded("TX", true);
        o.chExcludeForeign->setChecked(true);
      },
      false);
  EXPECT_TRUE(Info().endsWith("\r\r2 employee(s) whose states were all excluded were left out."
                              "\r\r1 foreign employee(s) were left out."))
      << Info().toStdString();
  const auto file = efw2test::Read(Bytes(folder + "/W2REPORT"));
  ASSERT_EQ(file.Of("RW").size(), 1);
  EXPECT_EQ(file.Of("RW")[0].Trimmed("LastName"), "KEPT");
}

// The Idaho and Maryland state files ask their reconciliation dialogs while the main window's
// notice names them; Idaho's "Select a Filing Cycle" blinks until a cycle is chosen, and its
// three "( ? )" labels show their hints in a box captioned with the label's text, underlined
// while the mouse is over them.
TEST_F(W2EFileTest, IdahoAndMarylandReconciliationsAsTheUserMeetsThem) {
  Transmitter();
  UseClient("ABC", {{"TIN", "361234567"}});
  AddStateId("ID", "123456");
  AddStateId("MD", "7654321");
  formtest::AddReturnsTo(
      "T0W2", {{{"FirstName", "Ann"}, {"LastName", "Smith"}, {"TIN", "123456789"}, {"Mag", true},
                {"Void", false}, {"Wages", "500"}, {"State1", "ID"}, {"State1Wages", "500"},
                {"State1Tax", "20"}, {"State2", "MD"}, {"State2Wages", "500"},
                {"State2Tax", "10"}}});
  const QString folder = QDir(::SsaW2Folder).filePath("states");
  QDir().mkpath(folder);
  struct Case {
    const char* state;
    const char* dialog;
    const char* title;
    const char* text;
  };
  const Case cases[] = {
      {"ID", "IDW2", "State of Idaho", "Electronic Reporting Reconciliation"},
      {"MD", "mw508", "Maryland State Reporting", "Maryland Form MW508 Annual Reconciliation"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    fvform::TFormWindow* w = ScriptOptions([&](TfmSelectDriveW2& o) {
      o.SetFolder(folder);
      o.ChooseSpecificState(c.state);
    });
    ASSERT_TRUE(w);
    QString noticeTitle, noticeText;
    script.answerDialog(
        QDialog::Accepted,
        [&](QDialog& d) {
          noticeTitle = fvMain->CurrentNotice().Title;
          noticeText = fvMain->CurrentNotice().Text;
          auto* idaho = qobject_cast<TIDW2*>(&d);
          if (!idaho) return;
          // The notice blinks until a cycle is chosen.
          ASSERT_TRUE(idaho->lbNotice->isVisible());
          EXPECT_EQ(idaho->lbNotice->text(), "Select a Filing Cycle");
          bool blinked = false;
          for (int waited = 0; waited < 3000 && !blinked; waited += 50) {
            QTest::qWait(50);
            blinked = !idaho->lbNotice->isVisible();
          }
          EXPECT_TRUE(blinked);
          struct Hint {
            QLabel* label;
            const char* caption;
            const char* text;
          };
          const Hint hints[] = {
              {idaho->lbPenaltyHint, "Penalty on Tax Due",
               "The minimum penalty is $10.  The maximum penalty is 25% of the tax due."},
              {idaho->lbInterestHint, "Interest on Tax Due",
               "Multiply the tax due by the daily interest rate, then by the number of days "
               "late.\nThe daily interest rate of the year is published on the Idaho State Tax "
               "Commission's web site."},
              {idaho->lbLateFilingHint, "Penalty for Late Filing",
               "Late filing penalty of $2 per W-2 per month filed after March 31.\nThe minimum "
               "penalty is $10; the maximum penalty is $2,000."}};
          for (const Hint& h : hints) {
            SCOPED_TRACE(h.caption);
            ASSERT_TRUE(h.label);
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(h.label, &enter);
            EXPECT_TRUE(h.label->font().underline());
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(h.label, &leave);
            EXPECT_FALSE(h.label->font().underline());
            const int before = script.prompts().size();
            ClickOn(h.label);
            ASSERT_EQ(script.prompts().size(), before + 1);
            EXPECT_EQ(script.prompts().last().caption, h.caption);
            EXPECT_EQ(script.prompts().last().text, h.text);
          }
          idaho->SelectCycle(3);
          EXPECT_FALSE(idaho->NoticeBlink->isActive());
          EXPECT_FALSE(idaho->lbNotice->isVisible());
        },
        c.dialog);
    Trigger(w);
    script.verify();
    EXPECT_EQ(noticeTitle, c.title);
    EXPECT_EQ(noticeText, c.text);
    EXPECT_TRUE(QFile::exists(folder + "/W2REPORT_ABC_" + c.state + ".TXT"))
        << script.texts().join(" | ").toStdString();
  }
}

// A wage file that cannot be created asks "Cannot create" with Retry and Cancel: Retry tries
// again (and writes the file once it can), Cancel ends the run without a word more.
class RetryingPrompter : public fvui::ScriptedPrompter {
 public:
  std::function<void()> onCannotCreate;

 protected:
  fvui::DialogResult doMessage(const fvui::MessageRequest& r) override {
    if (r.text.startsWith("Cannot create") && onCannotCreate) onCannotCreate();
    return ScriptedPrompter::doMessage(r);
  }
};

TEST_F(W2EFileTest, CannotCreateAsksRetryOrCancel) {
  Transmitter();
  UseClient("ABC", {{"TIN", "361234567"}});
  formtest::AddReturnsTo("T0W2", {{{"FirstName", "Ann"}, {"LastName", "Smith"},
                                   {"TIN", "123456789"}, {"Mag", true}, {"Void", false},
                                   {"Wages", "500"}}});
  const QString folder = QDir(::SsaW2Folder).filePath("blocked");
  const QString path = QDir(folder).filePath("W2REPORT");
  // The run's new copy cannot be made: the folder is gone once the options are confirmed.
  ASSERT_TRUE(QDir().mkpath(folder));
  fvform::TFormWindow* w = OpenForm("W-2");
  ASSERT_TRUE(w);
  RetryingPrompter retrying;
  fvui::ScopedPrompter use(retrying);
  int asked = 0;
  for (bool freeAtLastRetry : {false, true}) {
    SCOPED_TRACE(freeAtLastRetry ? "Retry, then the folder is free" : "Retry, then Cancel");
    ASSERT_TRUE(QDir().mkpath(folder));
    retrying.clear();
    retrying.setAcceptNotices(true);
    asked = 0;
    retrying.onCannotCreate = [&] {
      if (++asked == 2 && freeAtLastRetry) QDir().mkpath(folder);
    };
    retrying.answerDialog(
        QDialog::Accepted,
        [folder](QDialog& d) {
          auto& o = static_cast<TfmSelectDriveW2&>(d);
          o.SetFolder(folder);
          o.bOkay->click();
          QDir(folder).removeRecursively();
        },
        "fmSelectDriveW2");
    retrying.answer(fvui::DialogResult::Retry, "Cannot create " + path);
    retrying.answer(freeAtLastRetry ? fvui::DialogResult::Retry : fvui::DialogResult::Cancel,
                    "Cannot create " + path);
    Trigger(w);
    retrying.verify();
    EXPECT_EQ(asked, 2);
    const auto& boxes = retrying.prompts();
    for (const auto& p : boxes) {
      if (!p.text.startsWith("Cannot create")) continue;
      EXPECT_EQ(p.caption, "Electronic Reporting");
      EXPECT_EQ(p.buttons, (QVector<fvui::DialogResult>{fvui::DialogResult::Retry,
                                                         fvui::DialogResult::Cancel}));
    }
    if (!freeAtLastRetry) {
      // Cancel: nothing written and nothing more said.
      EXPECT_FALSE(QFile::exists(path));
      EXPECT_FALSE(boxes.last().text.contains("successfully"));
      EXPECT_EQ(boxes.last().text, "Cannot create " + path);
    } else {
      ASSERT_TRUE(QFile::exists(path)) << retrying.texts().join(" | ").toStdString();
      EXPECT_EQ(efw2test::Read(Bytes(path)).Of("RW").size(), 1);
    }
  }
}

// A character the wage file cannot carry stops the run before anything is written; the box
// names the employee ("ID #", counter, last and first name) although the run names employees
// only when one is refused.
TEST_F(W2EFileTest, ARefusedCharacterNamesItsEmployeeAndWritesNothing) {
  Transmitter();
  UseClient("ABC", {{"TIN", "361234567"}});
  const QString euro = QString::fromUtf8("\xe2\x82\xac");
  formtest::AddReturnsTo(
      "T0W2", {{{"FirstName", "Ann"}, {"LastName", "Smith"}, {"TIN", "123456789"},
                {"Mag", true}, {"Void", false}, {"Wages", "100"}},
               {{"FirstName", "Bea"}, {"LastName", "Lee" + euro}, {"TIN", "223456789"},
                {"Mag", true}, {"Void", false}, {"Wages", "200"}}});
  const int counter = W2Table()->lookup("TIN", {"223456789"}, "Counter").toInt();
  const QString folder = QDir(::SsaW2Folder).filePath("refused");
  QDir().mkpath(folder);
  RunEFile([&](TfmSelectDriveW2& o) { o.SetFolder(folder); }, false);
  EXPECT_FALSE(QFile::exists(folder + "/W2REPORT"));
  QString refused;
  for (const auto& p : script.prompts())
    if (p.text.contains("cannot carry")) refused = p.text;
  EXPECT_TRUE(refused.startsWith(QStringLiteral("The W-2 of ID # %1 Lee%2, Bea holds \"%2\"")
                                     .arg(counter)
                                     .arg(euro)))
      << refused.toStdString();
}

// The run reads a return's texts straight from the row's bytes where they are plain ASCII and
// the ordinary way where not; both must give the file the texts as the writer's rules make them
// (upper case, accents folded, controls as blanks, blank SSN as zeros, a state or box 12 code
// trimmed and upper-cased). The cases come after 40 returns without states or box 12 codes, so
// that they are read after the run has narrowed its walk to the columns it met first.
TEST_F(W2EFileTest, TextsOfEveryKindReachTheFileAsTheWriterMakesThem) {
  Transmitter();
  UseClient("ABC", {{"TIN", "361234567"}});
  AddStateId("IL", "IL-1234567");
  std::vector<Values> rows;
  for (int i = 0; i < 40; ++i)
    rows.push_back({{"FirstName", "Plain"}, {"LastName", QStringLiteral("Row%1").arg(i, 2, 10, QChar('0'))},
                    {"TIN", QString::number(100000000 + i)}, {"Mag", true}, {"Void", false},
                    {"Wages", "1"}});
  struct Case {
    const char* tin;  // the SSN written, which finds the employee's records
    Values row;
    QList<std::pair<const char*, const char*>> rw;  // RW fields, trimmed
    qint64 pension, health;                          // RW codes D and DD, in cents
    const char* rsState;                             // RS state code; "" for no RS record
    const char* rsLocality;
  };
  const QString umlaut = QString::fromUtf8("M\xc3\xbcller"), acute = QString::fromUtf8("Jos\xc3\xa9");
  const QList<Case> cases = {
      {"200000001",
       {{"TIN", "200000001"}, {"FirstName", "ann"}, {"LastName", "o'neil"},
        {"Street", "5\tElm St"}, {"City", "peoria"}, {"State", "il"}, {"Zip", "61602"}},
       {{"FirstName", "ANN"}, {"MiddleName", ""}, {"LastName", "O'NEIL"},
        {"Delivery", "5 ELM ST"}, {"City", "PEORIA"}, {"State", "IL"}, {"ZIP", "61602"}},
       0, 0, "", ""},
      {"200000002",
       {{"TIN", "200000002"}, {"FirstName", acute}, {"LastName", umlaut}, {"Suffix", ""},
        {"City", QString::fromUtf8("Qu\xc3\xa9" "bec")}},
       {{"FirstName", "JOSE"}, {"LastName", "MULLER"}, {"Suffix", ""}, {"City", "QUEBEC"}},
       0, 0, "", ""},
      {"000000000",
       {{"TIN", "   "}, {"FirstName", "Blank"}, {"LastName", "Ssn"},
        {"MiddleInitial", QVariant()}},
       {{"FirstName", "BLANK"}, {"LastName", "SSN"}, {"MiddleName", ""}},
       0, 0, "", ""},
      {"200000004",
       {{"TIN", "200000004"}, {"FirstName", "Dee"}, {"LastName", "Statecase"},
        {"State1", "il"}, {"State1Wages", "100"}, {"State1Tax", "4"}, {"Local1", "chicago"},
        {"B12Code1", "dd"}, {"B12Amt1", "40"}, {"B12Code2", " d"}, {"B12Amt2", "12"},
        {"B12Code3", "D "}, {"B12Amt3", "15"}},
       {{"FirstName", "DEE"}, {"LastName", "STATECASE"}},
       1500, 4000, "17", "CHICAGO"},
      {"200000005",
       {{"TIN", "200000005"}, {"FirstName", "Long"},
        {"LastName", "Abcdefghijklmnopqrstuvwxyz"}},
       {{"LastName", "ABCDEFGHIJKLMNOPQRST"}},
       0, 0, "", ""}};
  for (const Case& c : cases) {
    Values row = c.row;
    row.insert({{"Mag", true}, {"Void", false}, {"Wages", "10"}});
    rows.push_back(row);
  }
  formtest::AddReturnsTo("T0W2", rows);
  const QString folder = QDir(::SsaW2Folder).filePath("texts");
  QDir().mkpath(folder);
  RunEFile([&](TfmSelectDriveW2& o) { o.SetFolder(folder); }, false);
  const auto file = efw2test::Read(Bytes(folder + "/W2REPORT"));
  EXPECT_EQ(efw2test::SsaProblems(file), QStringList());
  EXPECT_EQ(file.Of("RW").size(), 40 + cases.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tin);
    const efw2test::Record* rw = nullptr;
    for (const efw2test::Record& r : file.records)
      if (r.Id() == "RW" && r.Field("SSN") == QLatin1String(c.tin)) rw = &r;
    ASSERT_TRUE(rw);
    for (const auto& [name, text] : c.rw) EXPECT_EQ(rw->Trimmed(name), QLatin1String(text)) << name;
    EXPECT_EQ(rw->Cents("Code401k"), c.pension);
    EXPECT_EQ(rw->Cents("HealthCoverage"), c.health);
    QList<efw2test::Record> rs;
    for (const efw2test::Record& r : file.Of("RS"))
      if (r.Field("SSN") == QLatin1String(c.tin)) rs << r;
    ASSERT_EQ(rs.size(), *c.rsState ? 1 : 0);
    if (rs.isEmpty()) continue;
    EXPECT_EQ(rs[0].Field("StateCode"), QLatin1String(c.rsState));
    EXPECT_EQ(rs[0].Trimmed("OtherStateData"), QLatin1String(c.rsLocality));
    EXPECT_EQ(rs[0].Trimmed("StateAccountNumber"), "IL-1234567");
    EXPECT_EQ(rs[0].Cents("StateWages"), 10000);
  }
}

// Box 14 is read for a state's file (New Jersey's RS carries the UI/HC/WF and DI amounts of the
// box 14 lines at 353-357 and 358-362), though the SSA file, which carries no box 14, skips it.
TEST_F(W2EFileTest, BoxFourteenReachesNewJerseysFile) {
  Transmitter();
  UseClient("ABC", {{"TIN", "361234567"}});
  AddStateId("NJ", "NJ-222");
  formtest::AddReturnsTo(
      "T0W2", {{{"FirstName", "Ann"}, {"LastName", "Jersey"}, {"TIN", "123456789"},
                {"Mag", true}, {"Void", false}, {"Wages", "500"}, {"State1", "NJ"},
                {"State1Wages", "500"}, {"State1Tax", "20"}, {"B14Line1", "ui/hc/wf 23.45"},
                {"B14Line2", "DI 12.00"}}});
  const QString folder = QDir(::SsaW2Folder).filePath("nj");
  QDir().mkpath(folder);
  RunEFile(
      [&](TfmSelectDriveW2& o) {
        o.SetFolder(folder);
        o.ChooseSpecificState("NJ");
      },
      false);
  const auto file = efw2test::Read(Bytes(folder + "/W2REPORT_ABC_NJ.TXT"), true, false, false);
  const auto rs = file.Of("RS");
  ASSERT_EQ(rs.size(), 1) << file.Kinds().constData();
  EXPECT_EQ(rs[0].At(353, 357).toStdString(), "02345");
  EXPECT_EQ(rs[0].At(358, 362).toStdString(), "01200");
}

}  // namespace w2_efile_detail
}  // namespace apptest
