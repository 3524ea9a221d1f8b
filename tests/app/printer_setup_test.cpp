// The printer set-up before a form window prints, tried in the assembled program: Print Forms on
// the form-image printer, the control report and the register listings first ask the printer
// set-up ("Printer Setup"); Cancel there ends the request before its own dialog, prints nothing
// and marks nothing; OK goes on to the request's dialog.
#include <QApplication>
#include <QGroupBox>
#include <QTest>

#include "platform/db/Table.h"
#include "printing/DotMatrixDlg.h"
#include "printing/PrintPreferences.h"
#include "shell/Main.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

const Values kSetupReturn = {{"TINType", "SSN"},     {"TIN", "123456789"},    {"Name1", "JOHN DOE"},
                             {"Street", "5 ELM ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                             {"Zip", "62704"},       {"Rents", "1200"}};

class PrinterSetupTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer();
    formtest::AddReturnsTo("T00A", {kSetupReturn});
    fvMain->Settings().ConfigLGD = "G";
  }

  // The dialogs the program showed since the last clear, by title, in order.
  QStringList DialogTitles() const {
    QStringList titles;
    for (const fvui::PromptRecord& p : script.prompts())
      if (p.type == fvui::PromptType::Dialog) titles << p.caption;
    return titles;
  }

  static int PrintedCount() {
    return static_cast<int>(
        FVDM->ZADOVeroDoreBase.select("SELECT Counter FROM {T00AABC} WHERE Printed = 1").size());
  }
};

TEST_F(PrinterSetupTest, CancelInThePrinterSetupEndsTheRequestBeforeItsDialog) {
  fvform::TFormWindow* w = OpenForm("1099-MISC");
  ASSERT_TRUE(w);
  ASSERT_EQ(w->txForm->recordCount(), 1);
  const char* items[] = {"Print Forms...", "Control Report", "Register Listing",
                         "Missing TIN Register", "TIN Matching Error Register"};
  for (const char* item : items) {
    SCOPED_TRACE(item);
    script.clear();
    script.answerDialog(QDialog::Rejected, {}, "Printer Setup");
    Click("File", item);
    // The set-up was asked and answered; nothing came after it.
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(" | ").toStdString();
    EXPECT_EQ(DialogTitles(), QStringList{"Printer Setup"});
    EXPECT_EQ(PrintedCount(), 0);
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
    EXPECT_FALSE(w->Printing);
  }
}

TEST_F(PrinterSetupTest, OkInThePrinterSetupGoesOnToTheRequestsOwnDialog) {
  fvform::TFormWindow* w = OpenForm("1099-MISC");
  ASSERT_TRUE(w);
  const struct {
    const char* item;
    const char* next;  // the title of the dialog that follows the set-up
  } cases[] = {{"Print Forms...", "GDI Print Options"},
               {"Control Report", "Control Report"},
               {"Register Listing", "Register Listing"},
               {"Missing TIN Register", "Missing TIN Register"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    script.clear();
    script.answerDialog(QDialog::Accepted, {}, "Printer Setup");
    script.answerDialog(QDialog::Rejected, {}, c.next);
    Click("File", c.item);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(" | ").toStdString();
    const QStringList titles = DialogTitles();
    ASSERT_EQ(titles.size(), 2) << titles.join(" | ").toStdString();
    EXPECT_EQ(titles.at(0), "Printer Setup");
    EXPECT_TRUE(titles.at(1).contains(c.next)) << titles.at(1).toStdString();
    EXPECT_EQ(PrintedCount(), 0);
  }
}

// The dot-matrix path prints on its raw printer without the set-up (its dialog comes first).
TEST_F(PrinterSetupTest, TheDotMatrixPathAsksNoPrinterSetup) {
  fvMain->Settings().ConfigLGD = "D";
  fvMain->Settings().Printers[pkDotForm] = "file:" + dir.file("dot.txt");
  fvform::TFormWindow* w = OpenForm("1099-MISC");
  ASSERT_TRUE(w);
  script.clear();
  script.answerDialog(QDialog::Rejected, {}, "TDotMatrixDlg");
  Click("File", "Print Forms...");
  EXPECT_EQ(script.pending(), 0);
  EXPECT_FALSE(DialogTitles().contains("Printer Setup"));
}

// The "Dot Matrix Print Options" dialog names the printer the jobs go to and the client whose
// forms they print, as the other print dialogs do.
TEST_F(PrinterSetupTest, TheDotMatrixDialogShowsItsPrinterAndClient) {
  formtest::EnsureClient("ABC");
  const QString keep = ::ActiveClientId;
  ::ActiveClientId = "ABC";
  formtest::SetClient(
      {{"ContactForQuestions", "PAT DOE"}, {"TelephoneForQuestions", "3095550100"}});
  ::ActiveClientId = keep;
  fvMain->Settings().ConfigLGD = "D";
  const QString printer = "file:" + dir.file("dot.txt");
  fvMain->Settings().Printers[pkDotForm] = printer;
  fvform::TFormWindow* w = OpenForm("1099-MISC");
  ASSERT_TRUE(w);
  script.clear();
  QStringList groups, printerLabels, clientLabels;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& dlg = static_cast<TDotMatrixDlg&>(d);
        for (QGroupBox* g : dlg.findChildren<QGroupBox*>()) groups << g->title();
        printerLabels << dlg.lbPrinter->text();
        clientLabels << dlg.lbClientID->text() << dlg.lbClientName->text() << dlg.lbContact->text()
                     << dlg.lbTelephone->text();
      },
      "TDotMatrixDlg");
  Click("File", "Print Forms...");
  EXPECT_EQ(script.pending(), 0);
  EXPECT_TRUE(groups.contains(" Target Printer ")) << groups.join("|").toStdString();
  EXPECT_TRUE(groups.contains(" Client Information ")) << groups.join("|").toStdString();
  EXPECT_EQ(printerLabels, QStringList{printer});
  EXPECT_EQ(clientLabels, (QStringList{"ABC", "ACME SUPPLY", "PAT DOE", "3095550100"}));
}

// The printer a run starts on: the form or report printer of the configured kind; an unknown kind
// reads as the form-image kind.
TEST_F(PrinterSetupTest, EachKindNamesItsOwnFormAndReportPrinter) {
  TfvSettings& s = fvMain->Settings();
  s.Printers[pkLaserForm] = "LASER FORMS";
  s.Printers[pkLaserReport] = "LASER REPORTS";
  s.Printers[pkDotForm] = "DOT FORMS";
  s.Printers[pkDotReport] = "DOT REPORTS";
  s.Printers[pkGDIForm] = "IMAGE FORMS";
  s.Printers[pkGDIReport] = "IMAGE REPORTS";
  struct Case {
    const char* kind;
    const char* form;
    const char* report;
  };
  for (const Case& c :
       {Case{"L", "LASER FORMS", "LASER REPORTS"}, Case{"D", "DOT FORMS", "DOT REPORTS"},
        Case{"G", "IMAGE FORMS", "IMAGE REPORTS"}, Case{"Q", "IMAGE FORMS", "IMAGE REPORTS"}}) {
    SCOPED_TRACE(c.kind);
    s.ConfigLGD = c.kind;
    EXPECT_EQ(fvprint::ConfiguredPrinterName(fvprint::TPrinterRole::Form), c.form);
    EXPECT_EQ(fvprint::ConfiguredPrinterName(fvprint::TPrinterRole::Report), c.report);
  }
}

}  // namespace
}  // namespace apptest
