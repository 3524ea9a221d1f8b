// W-2c printing and reports in the assembled program: the W-2c window prints through its own
// print layout (form images only, whatever printer kind of the three; any other kind prints
// nothing), File > Control Report, Register Listing and State & Local Wage Report open their
// previews with the wording typed here from the written report layouts, the register follows
// Order By, the W-3c asks its options dialog and totals the returns marked for it under its own
// status lines (a file of two years prints nothing), copy A carries the returns' previously
// reported and corrected amounts, and a foreign employee's country is named everywhere.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "core/fvdm/FVDMod.h"
#include "forms/w2c/W2CPrint.h"
#include "forms/w2c/fmW2C.h"
#include "platform/db/Table.h"
#include "platform/report/TrptPreview.h"
#include "platform/ui/DbDatePicker.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/PdfOutput.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "dialogs/ExportOptions.h"
#include "tests/app/menu_run_fixture.h"
#include "tests/forms/common/pdf_words.h"

namespace apptest {
namespace {

const Values kW2CReturn = {{"Year", 2014},          {"FirstName", "JANE"},
                           {"LastName", "DOE"},     {"Street", "5 ELM ST"},
                           {"City", "SPRINGFIELD"}, {"State", "IL"},
                           {"Zip", "62704"},        {"Summary", true},
                           {"PWages", "1000.00"},   {"CWages", "1200.00"},
                           {"PFederal", "0"},       {"CFederal", "50.00"},
                           {"PState1", "IL"},       {"CState1", "IL"},
                           {"PState1Wages", "1000.00"}, {"CState1Wages", "1200.00"}};

QString WordsOf(const QString& pdf) {
  QStringList words;
  for (const formtest::PdfWord& w : formtest::PdfWords(pdf)) words << w.Text;
  return words.join(' ');
}

QStringList ReportTexts(fvreport::Report& r) {
  QStringList texts;
  for (const fvreport::ReportPage& p : r.pages()) texts << p.texts();
  return texts;
}

class W2CPrintTest : public MenuRunTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    table_ = "TW2CABC";
    SelectPayer({{"W2TypeOfEmployer", "R"}, {"W2KindOfEmployer", "N"}});
    if (HasFatalFailure()) return;
    formtest::AddReturnsTo(
        "TW2C", {formtest::With(kW2CReturn, {{"SSN", "323456789"}, {"PLastName", "SMITH"},
                                            {"PFirstName", "JANE"}, {"IncorrectSSN", "123456780"}}),
                 formtest::With(kW2CReturn, {{"SSN", "234567891"}, {"FirstName", "ANN"},
                                            {"LastName", "ADAMS"}}),
                 formtest::With(kW2CReturn, {{"SSN", "111111111"}, {"FirstName", "VIC"},
                                            {"LastName", "VOID"}, {"Void", true}})});
    fvMain->Settings().ConfigLGD = "G";
    window = OpenForm("W-2C");
    ASSERT_TRUE(window);
  }
  void TearDown() override {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<TrptPreview*>(top)) p->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MenuRunTest::TearDown();
  }
  static TrptPreview* OpenPreview() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<TrptPreview*>(top); p && p->isVisible()) return p;
    return nullptr;
  }
  const fvform::TFormPrintLayout* Layout() const {
    return fvform::FormPrintLayout(window->Description().ClassName);
  }
  fvform::TPrintRunResult RunPdf(fvprint::TCopySelection& copies, const QString& pdf,
                                 bool summary, QStringList* shown = nullptr) {
    fvprint::TBuiltInTemplateStore store;
    auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
    };
    fvform::TPrintRequest q;
    if (shown) q.Status = [shown](const QString& text) { *shown << text; };
    if (summary) {
      q.Summary = true;
      q.SummaryTemplates =
          fvprint::CopiesForForm("W-2C").Boxes.value(fvprint::CopyKey::Summary).Templates;
    }
    return fvform::RunGdi(*window, *Layout(), copies, store, open, q, {});
  }
  QTemporaryDir dir;
};

TEST_F(W2CPrintTest, TheW2cPrintsThroughItsOwnLayoutOnEveryPrinterKind) {
  const fvform::TFormPrintLayout* layout = Layout();
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->FormName, "W-2C");
  EXPECT_TRUE(layout->FormImagesOnly);
  EXPECT_TRUE(layout->ControlReport && layout->RegisterListing && layout->GdiTransmittal);
  // Every printer kind opens the GDI print options after the printer set-up.
  for (const char* kind : {"G", "L", "D"}) {
    SCOPED_TRACE(kind);
    fvMain->Settings().ConfigLGD = kind;
    Run("File", "Print Forms...", [&] {
      script.answerDialog(QDialog::Rejected, {}, "GDI Print Options");
    });
  }
  // Any other kind prints nothing: no printer set-up, no print options, nothing said.
  for (const char* kind : {"X", "", "GL"}) {
    SCOPED_TRACE(kind);
    fvMain->Settings().ConfigLGD = kind;
    script.clear();
    Click("File", "Print Forms...");
    QCoreApplication::processEvents();
    EXPECT_TRUE(script.prompts().isEmpty()) << script.texts().join(" | ").toStdString();
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(" | ").toStdString();
  }
  fvMain->Settings().ConfigLGD = "G";
  // The W-3c copy box of the dialog names the W-3c template.
  EXPECT_EQ(fvprint::CopiesForForm("W-2C").Boxes.value(fvprint::CopyKey::Summary).Templates,
            QStringList{"W3C"});
}

TEST_F(W2CPrintTest, ControlReportAndRegisterListingSayWhatTheW2cReportsSay) {
  const TRegisterClient client = RegisterClientFrom(ActiveClientRow());
  window->txForm->setIndexName("IX_DEFAULT");
  std::unique_ptr<TrptRegister> control(Layout()->ControlReport(*window->txForm, client, false, false));
  control->Generate();
  EXPECT_EQ(control->Report()->title(), "W-2c Control Report (2015)");
  EXPECT_EQ(control->Report()->subtitles().value(0), "ACME SUPPLY (ABC)");
  EXPECT_EQ(control->Report()->subtitles().value(1), "TIN 36-1234567");
  EXPECT_EQ(control->Report()->subtitles().value(2), "Sorted by Natural Order");
  const QStringList texts = ReportTexts(*control->Report());
  for (const char* s : {"Employee Name and Address", "SS Number", "Form W-2 Box  ", "Previous",
                        "Corrected", "323-45-6789 (C)", "123-45-6780 (X)", "(JANE SMITH)",
                        "[CORRECTED SSN OR NAME]", "*** V O I D ***", "Wages 2014",
                        "Total employees:", "3", "Hash of (C) SSN:", "558024680", "$2,000.00",
                        "$2,400.00", "12d)"})
    EXPECT_TRUE(texts.contains(s)) << s;
  control.reset();

  // Order By > Social Security: the register is sorted by taxpayer id.
  Run("Order By", "Social Security");
  EXPECT_EQ(window->txForm->indexName().toUpper(), "IX_TIN");
  std::unique_ptr<Trpt1099Register> listing(Layout()->RegisterListing(*window->txForm, client, false));
  listing->Generate();
  EXPECT_EQ(listing->Report()->title(), "W-2c Register Listing (2015)");
  EXPECT_EQ(listing->Report()->subtitles().value(2), "Sorted by Taxpayer ID");
  QStringList captions;
  for (const fvreport::ReportColumn& c : listing->Report()->columns()) captions << c.caption;
  EXPECT_EQ(captions, (QStringList{"              Employee's Name              ", "SS Number",
                                   "Year", "             Street Address             "}));
  const QStringList lines = ReportTexts(*listing->Report());
  for (const char* s : {"( JANE SMITH )", "(123-45-6780)", "VOID",
                        "Total employees recorded:  3", "Hash of social security:  558024680"})
    EXPECT_TRUE(lines.contains(s)) << s << "\n" << lines.join(" | ").toStdString();
  EXPECT_LT(lines.indexOf("111-11-1111"), lines.indexOf("234-56-7891"));
  EXPECT_LT(lines.indexOf("234-56-7891"), lines.indexOf("323-45-6789"));
}

TEST_F(W2CPrintTest, TheFileMenuOpensThePreviewsOfTheReports) {
  const std::pair<const char*, const char*> items[] = {
      {"Control Report", "Preview - W-2c Control Report (2015)"},
      {"Register Listing", "Preview - W-2c Register Listing (2015)"},
      {"State & Local Wage Report", "Preview - Corrected State and Local Wage Report (2015)"}};
  for (const auto& [item, title] : items) {
    SCOPED_TRACE(item);
    const QString options = QString(item) == "State & Local Wage Report"
                                ? "State and Local Wage Report"
                                : item;
    Run("File", item, [&] { script.answerDialog(QDialog::Accepted, {}, options); });
    TrptPreview* preview = OpenPreview();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->windowTitle(), title);
    preview->close();  // it deletes itself, and its report with it
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // Without a state on any return: the notice and no report.
  FVDM->ZADOVeroDoreBase.execSql(
      "UPDATE {TW2CABC} SET PState1 = '', CState1 = '', PState2 = '', CState2 = ''");
  window->txForm->refresh();
  Run("File", "State & Local Wage Report",
      [&] { script.answerDialog(QDialog::Accepted, {}, "State and Local Wage Report"); },
      "No State or Local wages to report.");
  EXPECT_FALSE(OpenPreview());
}

TEST_F(W2CPrintTest, TheW3cAsksItsOptionsAndTotalsTheReturnsMarkedForIt) {
  fvprint::TCopySelection none{fvprint::FormCopies{}};
  const QString pdf = dir.filePath("w3c.pdf");
  script.clear();
  // The options dialog comes before "Preparing W-3c": only the cleared line shows while it is
  // open.
  // The date filed is typed with a two-digit year (read from 1950 on) beside its date picker.
  QStringList shown, shownAtDialog;
  bool picker = false;
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        shownAtDialog = shown;
        picker = d.findChild<fvui::DbDatePickerButton*>("edDateFiledPicker") != nullptr;
        auto* date = d.findChild<QLineEdit*>("edDateFiled");
        ASSERT_TRUE(date);
        date->setFocus();
        QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(date, "03/15/12");
      },
      "W-3c Additional Information");
  const fvform::TPrintRunResult r = RunPdf(none, pdf, true, &shown);
  EXPECT_EQ(script.pending(), 0);
  EXPECT_EQ(shownAtDialog, QStringList{""});
  EXPECT_TRUE(picker);
  EXPECT_EQ(W3COptionsOfActiveClient(QString()).DateFiled, QDate(2012, 3, 15));
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Passes, 1);
  // The dialog's status lines of the W-3c run.
  EXPECT_EQ(r.Statuses, (QStringList{"", "Preparing W-3c", "W-3c complete"}));
  const QString words = WordsOf(pdf);
  if (words.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // Two returns (the void one left out): wages 2,000.00 before and 2,400.00 after, the
  // federal tax 0.00 beside 100.00, the employer's EIN, the year and the kind of employer.
  for (const char* v : {"2000.00", "2400.00", "0.00", "100.00", "36-1234567", "2014",
                        "ACME SUPPLY", "55555"})
    EXPECT_TRUE(words.contains(v)) << v << "\n" << words.toStdString();
  EXPECT_FALSE(words.contains("3600.00"));
  EXPECT_FALSE(words.contains("~"));

  // Cancel in the options prints nothing; two years print nothing and say why.
  const QString cancelled = dir.filePath("cancelled.pdf");
  script.clear();
  script.answerDialog(QDialog::Rejected, {}, "W-3c Additional Information");
  const fvform::TPrintRunResult dropped = RunPdf(none, cancelled, true);
  EXPECT_TRUE(dropped.Error.isEmpty());
  EXPECT_EQ(dropped.Statuses, QStringList{""});  // "Preparing W-3c" never shows
  EXPECT_FALSE(QFile::exists(cancelled));
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {TW2CABC} SET Year = 2013 WHERE SSN = '234567891'");
  window->txForm->refresh();
  const QString twoYears = dir.filePath("twoyears.pdf");
  script.clear();
  script.answerDialog(QDialog::Accepted, {}, "W-3c Additional Information");
  const fvform::TPrintRunResult failed = RunPdf(none, twoYears, true);
  EXPECT_EQ(failed.Error, "Form W-3c has not been printed");
  EXPECT_EQ(failed.Statuses,
            (QStringList{"", "Preparing W-3c", "Form W-3c has not been printed"}));
  EXPECT_FALSE(script.texts().filter("multiple reporting years").isEmpty());
  EXPECT_FALSE(QFile::exists(twoYears));
}

TEST_F(W2CPrintTest, CopyAPrintsEachReturnOnAPageOfItsOwn) {
  fvprint::TCopySelection copies(fvprint::CopiesForForm("W-2C"));
  copies.Check(fvprint::CopyKey::A, true);
  const QString pdf = dir.filePath("copyA.pdf");
  const fvform::TPrintRunResult r = RunPdf(copies, pdf, false);
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 2);  // the void return is not printed
  QList<QSizeF> pages;
  const std::vector<formtest::PdfWord> words = formtest::PdfWords(pdf, &pages);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_EQ(pages.size(), 2);
  const QString text = WordsOf(pdf);
  for (const char* v : {"323-45-6789", "123-45-6780", "JANE", "SMITH", "234-56-7891", "ADAMS",
                        "1000.00", "1200.00", "50.00", "36-1234567", "44444"})
    EXPECT_TRUE(text.contains(v)) << v;
  EXPECT_FALSE(text.contains("111-11-1111"));
  EXPECT_FALSE(text.contains("~"));
}

// A foreign employee is known by the country's name, never by its code: the window's country
// line, copy A's address, both reports and the export all read "FRANCE" for "FR" (the name
// typed here from the country list), and a code the list does not hold stays the code.
TEST_F(W2CPrintTest, AForeignEmployeesCountryIsNamedOnTheFormTheReportsAndTheExport) {
  FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {TW2CABC}");
  const Values foreign = formtest::With(kW2CReturn, {{"Foreign", true},
                                                     {"Street", "5 RUE DE RIVOLI"},
                                                     {"City", "PARIS"},
                                                     {"State", ""},
                                                     {"Zip", ""},
                                                     {"ForeignState", "ILE DE FRANCE"},
                                                     {"ForeignPostalCode", "75001"}});
  formtest::AddReturnsTo("TW2C",
                         {formtest::With(foreign, {{"SSN", "323456789"}, {"CountryCode", "FR"}}),
                          formtest::With(foreign, {{"SSN", "234567891"},
                                                   {"FirstName", "ANN"},
                                                   {"LastName", "ADAMS"},
                                                   {"CountryCode", "QQ"}})});
  fvdb::Table& t = *window->txForm;
  t.setIndexName("IX_TIN");
  t.refresh();
  // The window's calculated country, for the known and the unknown code.
  t.first();
  ASSERT_EQ(t.fieldByName("SSN").asString(), "234567891");
  EXPECT_EQ(t.fieldByName("ForeignCountry").asString(), "QQ");
  t.next();
  EXPECT_EQ(t.fieldByName("ForeignCountry").asString(), "FRANCE");
  EXPECT_EQ(t.fieldByName("ForeignStatePostalCC").asString(), "PARIS, ILE DE FRANCE 75001");
  // The look-up leaves the country list in its name order.
  EXPECT_EQ(FVDM->Country.indexName().toUpper(), "IX_COUNTRY");

  // Both reports.
  const TRegisterClient client = RegisterClientFrom(ActiveClientRow());
  std::unique_ptr<TrptRegister> control(Layout()->ControlReport(t, client, false, false));
  control->Generate();
  const QStringList controlTexts = ReportTexts(*control->Report());
  EXPECT_TRUE(controlTexts.contains("FRANCE")) << controlTexts.join(" | ").toStdString();
  EXPECT_FALSE(controlTexts.contains("FR"));
  control.reset();
  std::unique_ptr<Trpt1099Register> listing(Layout()->RegisterListing(t, client, false));
  listing->Generate();
  const QString listed = ReportTexts(*listing->Report()).join(" | ");
  EXPECT_TRUE(listed.contains("FRANCE")) << listed.toStdString();
  EXPECT_FALSE(listed.contains(QRegularExpression("\\bFR\\b"))) << listed.toStdString();
  listing.reset();

  // Copy A: the country closes the employee's address.
  fvprint::TCopySelection copies(fvprint::CopiesForForm("W-2C"));
  copies.Check(fvprint::CopyKey::A, true);
  const QString pdf = dir.filePath("foreign.pdf");
  const fvform::TPrintRunResult r = RunPdf(copies, pdf, false);
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 2);
  const QString printed = WordsOf(pdf);
  if (!printed.isEmpty()) {
    EXPECT_TRUE(printed.contains("FRANCE")) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QRegularExpression("\\bFR\\b"))) << printed.toStdString();
  }

  // The export's chosen columns carry the name.
  const QString out = dir.filePath("export.csv");
  Run("File", "Export...", [&] {
    script.answerDialog(
        QDialog::Accepted, [](QDialog& d) { static_cast<TfmExportOptions&>(d).bBegin->click(); },
        "TfmExportOptions");
    ScriptOpenFile(out);
  });
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString exported = QString::fromLatin1(f.readAll());
  EXPECT_TRUE(exported.contains(",FRANCE,")) << exported.toStdString();
  EXPECT_TRUE(exported.contains(",QQ,")) << exported.toStdString();
  EXPECT_FALSE(exported.contains(",FR,")) << exported.toStdString();
}

}  // namespace
}  // namespace apptest
