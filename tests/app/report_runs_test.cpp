// The control report and the registers of a form window in the assembled program, started while
// the user stands on the third of five returns: the preview holds every return of the run (and
// the printout the same returns, totals and hash), and the window is back on the user's return,
// unfiltered, after each run. The program's own PDF output is a printer of every printer set-up
// on a machine without a queue of that name, and a report sent there becomes a PDF file.
#include <QApplication>
#include <QMap>
#include <algorithm>
#include <variant>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>

#include "platform/db/Table.h"
#include "platform/report/ApplicationPrinter.h"
#include "platform/report/PrinterSetupDialog.h"
#include "platform/report/TrptPreview.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "shell/Main.h"
#include "dialogs/CtrlRptDlg.h"
#include "tests/app/app_fixture.h"
#include "tests/common/QtPrinters.h"
#include "tests/forms/common/pdf_words.h"

namespace apptest {
namespace {

// Five returns in natural order; the second and the fourth have a TIN the Missing TIN Register
// lists (empty, and the ascending run of the digits).
struct Recipient {
  const char* first;  // the first word of the name, unique on the page
  const char* name;
  const char* tin;
};
const Recipient kRecipients[] = {{"ALPHA", "ALPHA ONE", "111111112"},
                                 {"BRAVO", "BRAVO TWO", ""},
                                 {"CHARLIE", "CHARLIE THREE", "333333334"},
                                 {"DELTA", "DELTA FOUR", "123456789"},
                                 {"ECHO", "ECHO FIVE", "555555556"}};

struct RunCase {
  const char* item;     // File menu item, and the options dialog's title
  QStringList listed;   // first words of the names the report holds
  const char* hash;     // the register's "Hash of Taxpayer ID:" (empty: a control report)
  const char* count;    // the count of returns the report gives
};

class ReportRunsTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer();
    if (HasFatalFailure()) return;
    std::vector<Values> rows;
    for (const Recipient& r : kRecipients)
      rows.push_back({{"TINType", "SSN"},
                      {"TIN", r.tin},
                      {"Name1", r.name},
                      {"Street", "5 ELM ST"},
                      {"City", "SPRINGFIELD"},
                      {"State", "IL"},
                      {"Zip", "62704"},
                      {"Rents", "100"}});
    formtest::AddReturnsTo("T00A", rows);
    fvMain->Settings().ConfigLGD = "G";
    fvMain->Settings().PdfOutputFolder = dir.file("pdf");
    window = OpenForm("1099-MISC");
    ASSERT_TRUE(window);
    window->txForm->setIndexName("IX_DEFAULT");
  }

  void TearDown() override {
    ClosePreviews();
    fvreport::setApplicationPrinterName(QString());
    AssembledProgramTest::TearDown();
  }

  static void ClosePreviews() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<TrptPreview*>(top)) p->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  static TrptPreview* OpenPreview() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<TrptPreview*>(top); p && p->isVisible()) return p;
    return nullptr;
  }

  // The user stands on the third return.
  void StandOnThird() {
    fvdb::Table& t = *window->txForm;
    t.first();
    t.next();
    t.next();
    ASSERT_EQ(t.fieldByName("Name1").asString(), "CHARLIE THREE");
  }

  void ExpectBackOnThird() {
    fvdb::Table& t = *window->txForm;
    EXPECT_FALSE(t.filtered());
    EXPECT_EQ(t.recordCount(), 5);
    EXPECT_EQ(t.fieldByName("Name1").asString(), "CHARLIE THREE");
    // The window stays held (busy) while the report's preview is open, and only then.
    EXPECT_EQ(window->Printing, OpenPreview() != nullptr);
  }

  // The options dialog of the run answered with preview or print now.
  void AnswerOptions(const char* title, bool printNow) {
    script.answerDialog(
        QDialog::Accepted,
        [printNow](QDialog& d) {
          auto* dlg = qobject_cast<TfmControlReportDlg*>(&d);
          ASSERT_TRUE(dlg);
          (printNow ? dlg->rbPrintNow : dlg->rbPreview)->setChecked(true);
        },
        title);
  }

  // The printer set-up answered with the program's PDF output chosen.
  void ChoosePdfPrinter() {
    script.answerDialog(
        QDialog::Accepted,
        [](QDialog& d) {
          auto* setup = qobject_cast<fvreport::TPrinterSetupDialog*>(&d);
          ASSERT_TRUE(setup);
          const int at = setup->cbPrinterName->findText("VexmoPDF");
          ASSERT_GE(at, 0);
          setup->cbPrinterName->setCurrentIndex(at);
        },
        "Printer Setup");
  }

  // Whether the texts hold the first word of each name listed and of no other.
  static void ExpectListed(const QString& all, const QStringList& listed) {
    for (const Recipient& r : kRecipients) {
      SCOPED_TRACE(r.first);
      EXPECT_EQ(all.contains(r.first), listed.contains(r.first)) << all.toStdString();
    }
  }

  fvform::TFormWindow* window = nullptr;
};

const RunCase kRuns[] = {
    {"Control Report", {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"}, "", "5"},
    {"Register Listing", {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"}, "1123456791", "5"},
    {"Missing TIN Register", {"BRAVO", "DELTA"}, "123456789", "2"},
};

TEST_F(ReportRunsTest, ThePreviewAndThePrintoutHoldTheSameReturnsWhereverTheUserStood) {
  for (const RunCase& c : kRuns) {
    SCOPED_TRACE(c.item);
    // The preview, from the third return.
    StandOnThird();
    script.clear();
    AnswerOptions(c.item, false);
    Click("File", c.item);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(" | ").toStdString();
    ExpectBackOnThird();
    TrptPreview* preview = OpenPreview();
    ASSERT_TRUE(preview);
    ASSERT_TRUE(preview->report());
    // The user moves on while the preview is open: the preview's pages stay as they were.
    window->txForm->last();
    QCoreApplication::processEvents();
    QStringList texts;
    for (const fvreport::ReportPage& p : preview->report()->pages()) texts << p.texts();
    const QString shown = texts.join(" | ");
    ExpectListed(shown, c.listed);
    if (*c.hash) {
      EXPECT_TRUE(texts.contains(c.hash)) << shown.toStdString();
      EXPECT_TRUE(texts.contains(c.count)) << shown.toStdString();
    }
    const QString title = preview->report()->title();
    ClosePreviews();

    // The same report printed at once on the PDF output, from the third return again.
    StandOnThird();
    script.clear();
    ChoosePdfPrinter();
    AnswerOptions(c.item, true);
    Click("File", c.item);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(" | ").toStdString();
    ExpectBackOnThird();
    EXPECT_FALSE(OpenPreview());
    const QString pdf = fvreport::pdfOutputFile(title);
    EXPECT_TRUE(pdf.startsWith(dir.file("pdf"))) << pdf.toStdString();
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    QStringList words;
    for (const formtest::PdfWord& w : formtest::PdfWords(pdf)) words << w.Text;
    if (words.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    const QString printed = words.join(' ');
    ExpectListed(printed, c.listed);
    if (*c.hash) {
      EXPECT_TRUE(words.contains(c.hash)) << printed.toStdString();
      EXPECT_TRUE(words.contains(c.count)) << printed.toStdString();
    }
    QFile::remove(pdf);
  }
}

// One preview of each report per form: while the 1099-MISC control report's preview is open,
// asking for it again in that window does nothing, while the 1099-INT window's control report
// and the 1099-MISC register listing still come up in previews of their own.
TEST_F(ReportRunsTest, EachFormsReportHasItsOwnPreview) {
  auto previews = [] {
    int n = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<TrptPreview*>(top); p && p->isVisible()) ++n;
    return n;
  };
  script.clear();
  AnswerOptions("Control Report", false);
  Click("File", "Control Report");
  EXPECT_EQ(script.pending(), 0);
  ASSERT_EQ(previews(), 1);
  // The same report of the same form again: nothing is asked, nothing opens.
  script.clear();
  Click("File", "Control Report");
  EXPECT_TRUE(script.prompts().isEmpty()) << script.texts().join(" | ").toStdString();
  EXPECT_EQ(previews(), 1);
  // Another report of the same form.
  script.clear();
  AnswerOptions("Register Listing", false);
  Click("File", "Register Listing");
  EXPECT_EQ(script.pending(), 0);
  EXPECT_EQ(previews(), 2);
  // The control report of another form.
  formtest::AddReturnsTo("T006", {{{"TINType", "SSN"}, {"TIN", "111111112"}, {"Name1", "INT ONE"},
                                   {"InterestIncome", "10"}}});
  fvform::TFormWindow* other = OpenForm("1099-INT");
  ASSERT_TRUE(other);
  script.clear();
  AnswerOptions("Control Report", false);
  Click("File", "Control Report");
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  EXPECT_EQ(previews(), 3);
  ClosePreviews();
}

// Every print and report run's printer set-up lists the program's PDF output, though the system
// has no queue of that name; Cancel there prints and marks nothing.
TEST_F(ReportRunsTest, EveryPrinterSetupOffersThePdfOutputAndItsCancelPrintsNothing) {
  ASSERT_FALSE(fvreport::printerNames().contains("VexmoPDF"));
  const char* items[] = {"Print Forms...", "Control Report", "Register Listing",
                         "Missing TIN Register"};
  for (const char* item : items) {
    SCOPED_TRACE(item);
    script.clear();
    QStringList offered;
    script.answerDialog(
        QDialog::Rejected,
        [&offered](QDialog& d) {
          auto* setup = qobject_cast<fvreport::TPrinterSetupDialog*>(&d);
          ASSERT_TRUE(setup);
          for (int i = 0; i < setup->cbPrinterName->count(); ++i)
            offered << setup->cbPrinterName->itemText(i);
        },
        "Printer Setup");
    Click("File", item);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(offered.contains("VexmoPDF")) << offered.join(" | ").toStdString();
    EXPECT_FALSE(OpenPreview());
    const auto printed =
        FVDM->ZADOVeroDoreBase.select("SELECT Counter FROM {T00AABC} WHERE Printed = 1");
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(QDir(dir.file("pdf")).entryList(QDir::Files).isEmpty());
  }
}

// The control reports' column headings as the written layouts draw them: two caption rows in
// the 3921 report, three in the 3922's, five in the W-2G's; a caption of fewer lines stands on
// the last rows. Each case: a caption line and the heading row (1-based) it stands on; every
// caption line underlined (3921, 3922) or only those of the last row (W-2G).
struct HeadingCase {
  const char* form;
  const char* prefix;
  bool everyLineUnderlined;
  std::vector<std::pair<const char*, int>> rows;
};

const HeadingCase kHeadings[] = {
    {"3921",
     "T00N",
     true,
     {{"Name", 1}, {"CTRL", 2}, {"Name and Address", 2}, {"Taxpayer ID", 2}, {"Granted", 2},
      {"Exercised", 2}, {"Price / Share", 2}, {"FMV / Share", 2}, {"Shares", 1},
      {"Transferred", 2}}},
    {"3922",
     "T00Z",
     true,
     {{"Name", 2}, {"CTRL", 3}, {"Name and Address", 3}, {"Taxpayer ID", 3}, {"Granted", 2},
      {"FMV/Sh", 1}, {"on Grant", 2}, {"Shares", 2}, {"Transferred", 3}, {"Legal", 1},
      {"Title", 2}, {"Transfer", 3}, {"Determined", 3}}},
    {"W-2G",
     "T00W",
     false,
     {{"Name and Address", 4}, {"Taxpayer Identification Number", 5}, {"Date Won", 1},
      {"Transaction No.", 2}, {"Wager Information", 3}, {"First ID Number", 4},
      {"Second ID Number", 5}, {"Gross Winnings", 3}, {"Fed. Income Tax", 4},
      {"Identical Wagers", 5}, {"Race", 1}, {"Cashier", 2}, {"Window", 3}, {"Locality", 4},
      {"State / ID", 5}, {"State Winnings", 2}, {"State Income Tax", 3}, {"Local Winnings", 4},
      {"Local Income Tax", 5}}},
};

class ReportHeadingsTest : public AssembledProgramTest {
 protected:
  // The control report of the form's window with its pages made (null when the window or its
  // report is missing).
  std::unique_ptr<TrptRegister> GeneratedControlReport(const QString& form) {
    fvform::TFormWindow* w = OpenForm(form);
    if (!w) return nullptr;
    const fvform::TFormPrintLayout* layout = fvform::FormPrintLayout(w->Description().ClassName);
    if (!layout || !layout->ControlReport) return nullptr;
    std::unique_ptr<TrptRegister> report(
        layout->ControlReport(*w->txForm, RegisterClientFrom(ActiveClientRow()), false, false));
    report->Generate();
    return report;
  }
  // The register of the form's window with its pages made (null when it is missing).
  std::unique_ptr<TrptRegister> GeneratedRegister(const QString& form) {
    fvform::TFormWindow* w = OpenForm(form);
    if (!w) return nullptr;
    const fvform::TFormPrintLayout* layout = fvform::FormPrintLayout(w->Description().ClassName);
    if (!layout || !layout->RegisterListing) return nullptr;
    std::unique_ptr<TrptRegister> report(
        layout->RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false));
    report->Generate();
    return report;
  }
  // The texts of the report's first page (trimmed; the first item of each text), and the
  // content's left edge in points.
  static QMap<QString, const fvreport::TextItem*> FirstPageTexts(const TrptRegister& report) {
    QMap<QString, const fvreport::TextItem*> shown;
    for (const fvreport::PageItem& item : report.Report()->page(0).items)
      if (const auto* t = std::get_if<fvreport::TextItem>(&item))
        if (!shown.contains(t->text.trimmed())) shown[t->text.trimmed()] = t;
    return shown;
  }
  static qreal ContentLeft(const TrptRegister& report) {
    return report.Report()->pageSetup().contentRectPt().left();
  }
};

TEST_F(ReportHeadingsTest, TheControlReportsHeadingsStandOnTheirRows) {
  SelectPayer();
  for (const HeadingCase& c : kHeadings) {
    SCOPED_TRACE(c.form);
    formtest::AddReturnsTo(c.prefix, {{{"TINType", "SSN"},
                                       {"TIN", "123456789"},
                                       {"Name1", "JOHN DOE"},
                                       {"Street", "5 ELM ST"},
                                       {"City", "SPRINGFIELD"},
                                       {"State", "IL"},
                                       {"Zip", "62704"}}});
    std::unique_ptr<TrptRegister> report = GeneratedControlReport(c.form);
    ASSERT_TRUE(report);
    ASSERT_GE(report->Report()->pageCount(), 1);
    // The heading texts by their top, rows counted from the topmost heading text down.
    QMap<QString, qreal> tops;
    QMap<QString, bool> underlined;
    QList<qreal> rowTops;
    for (const fvreport::PageItem& item : report->Report()->page(0).items) {
      const auto* t = std::get_if<fvreport::TextItem>(&item);
      if (!t) continue;
      const QString text = t->text.trimmed();
      for (const auto& [caption, row] : c.rows)
        if (text == QLatin1String(caption) && !tops.contains(text)) {
          tops[text] = t->box.top();
          underlined[text] = t->font.underline();
        }
    }
    for (const auto& [caption, row] : c.rows) {
      ASSERT_TRUE(tops.contains(caption)) << caption;
      if (!rowTops.contains(tops[caption])) rowTops << tops[caption];
    }
    std::sort(rowTops.begin(), rowTops.end());
    for (const auto& [caption, row] : c.rows) {
      EXPECT_EQ(rowTops.indexOf(tops[caption]) + 1, row) << caption;
      EXPECT_EQ(underlined[caption], c.everyLineUnderlined || row == rowTops.size()) << caption;
    }
    report.reset();
    CloseFormWindows();
  }
}

// The W-2G control report's captions where its written layout puts them (1/96 inch from the
// band's left edge), in Arial 10, underlined on the last of the five rows only; the money of
// the second and fifth columns ends at the layout's right edges.
struct W2GCaptionPlace {
  const char* caption;
  int x;  // 1/96 inch
  bool underlined;
};
const W2GCaptionPlace kW2GCaptions[] = {
    {"Name and Address", 0, false},      {"Taxpayer Identification Number", 0, true},
    {"Date Won", 208, false},            {"Transaction No.", 208, false},
    {"Wager Information", 208, false},   {"First ID Number", 208, false},
    {"Second ID Number", 208, true},     {"Gross Winnings", 316, false},
    {"Fed. Income Tax", 316, false},     {"Identical Wagers", 316, true},
    {"Race", 415, false},                {"Cashier", 415, false},
    {"Window", 415, false},              {"Locality", 415, false},
    {"State / ID", 415, true},           {"State Winnings", 488, false},
    {"State Income Tax", 488, false},    {"Local Winnings", 488, false},
    {"Local Income Tax", 488, true},
};

TEST_F(ReportHeadingsTest, TheW2GCaptionsStandAtTheirPlacesUnderlinedOnTheLastRow) {
  SelectPayer();
  formtest::AddReturnsTo("T00W", {{{"TINType", "SSN"},
                                   {"TIN", "123456789"},
                                   {"Name1", "JOHN DOE"},
                                   {"Zip", "62704"},
                                   {"Box1", "1234.00"},
                                   {"Box14", "55.00"}}});
  std::unique_ptr<TrptRegister> report = GeneratedControlReport("W-2G");
  ASSERT_TRUE(report);
  ASSERT_GE(report->Report()->pageCount(), 1);
  const qreal left = ContentLeft(*report);
  const QMap<QString, const fvreport::TextItem*> shown = FirstPageTexts(*report);
  for (const W2GCaptionPlace& c : kW2GCaptions) {
    SCOPED_TRACE(c.caption);
    const fvreport::TextItem* t = shown.value(c.caption);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->box.left() - left, c.x * 0.75, 0.01);
    EXPECT_TRUE(t->align & Qt::AlignLeft);
    EXPECT_EQ(t->font.underline(), c.underlined);
    EXPECT_EQ(t->font.pointSizeF(), 10.0);
  }
  // Gross winnings and state winnings: right edges 394 and 569.
  for (const auto& [amount, right] : {std::pair{"1,234.00", 394}, std::pair{"55.00", 569}}) {
    SCOPED_TRACE(amount);
    const fvreport::TextItem* t = shown.value(amount);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->align & Qt::AlignRight);
    EXPECT_NEAR(t->box.right() - left, right * 0.75, 0.01);
  }
}

// The 3921 and 3922 control reports' captions and values where their written layouts put them
// (1/96 inch from the band's left edge): a caption or a left-aligned value by its left edge, an
// amount by its right edge; amounts in the currency display, a negative one in parentheses.
struct StockPlace {
  const char* text;
  int x;  // 1/96 inch
  bool rightEdge;
};
struct StockPlacesCase {
  const char* form;
  const char* prefix;
  formtest::Values boxes;
  std::vector<StockPlace> places;
};

TEST_F(ReportHeadingsTest, TheStockFormsColumnsStandAtTheirPlaces) {
  SelectPayer();
  const StockPlacesCase cases[] = {
      {"3921",
       "T00N",
       {{"OptionGranted", QDate(2012, 3, 15)},
        {"OptionExercised", QDate(2015, 6, 30)},
        {"SharePrice", "-1.25"},
        {"FMV", "10.00"},
        {"SharesTransferred", 12.5}},
       {{"Name and Address", 45, false},
        {"Taxpayer ID", 198, false},
        {"Price / Share", 375, false},
        {"FMV / Share", 448, false},
        {"Shares", 520, false},
        {"123-45-6789", 198, false},
        {"03/15/12", 264, false},
        {"06/30/15", 319, false},
        {"($1.25)", 432, true},
        {"$10.00", 505, true},
        {"12.500", 571, true}}},
      {"3922",
       "T00Z",
       {{"OptionGranted", QDate(2012, 3, 15)},
        {"OptionExercised", QDate(2015, 6, 30)},
        {"FMVG", "2.00"},
        {"FMVE", "3.00"},
        {"SharePrice", "4.00"},
        {"SharesTransferred", 100.0},
        {"TransferDate", QDate(2015, 7, 1)},
        {"SharePriceDetermined", "-5.00"}},
       {{"Name and Address", 45, false},
        {"Taxpayer ID", 198, false},
        {"FMV/Sh", 312, false},
        {"Shares", 411, false},
        {"Determined", 521, false},
        {"03/15/12", 264, false},
        {"06/30/15", 264, false},
        {"$2.00", 351, true},
        {"$3.00", 351, true},
        {"$4.00", 402, true},
        {"100.000", 460, true},
        {"07/01/15", 473, false},
        {"($5.00)", 570, true}}},
  };
  for (const StockPlacesCase& c : cases) {
    SCOPED_TRACE(c.form);
    formtest::Values row = {{"TINType", "SSN"},     {"TIN", "123456789"},    {"Name1", "JOHN DOE"},
                            {"Street", "5 ELM ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                            {"Zip", "62704"}};
    for (const auto& [k, v] : c.boxes) row[k] = v;
    formtest::AddReturnsTo(c.prefix, {row});
    std::unique_ptr<TrptRegister> report = GeneratedControlReport(c.form);
    ASSERT_TRUE(report);
    ASSERT_GE(report->Report()->pageCount(), 1);
    const qreal left = ContentLeft(*report);
    const QMap<QString, const fvreport::TextItem*> shown = FirstPageTexts(*report);
    for (const StockPlace& p : c.places) {
      SCOPED_TRACE(p.text);
      const fvreport::TextItem* t = shown.value(p.text);
      ASSERT_TRUE(t);
      if (p.rightEdge) {
        EXPECT_TRUE(t->align & Qt::AlignRight);
        EXPECT_NEAR(t->box.right() - left, p.x * 0.75, 0.01);
      } else {
        EXPECT_NEAR(t->box.left() - left, p.x * 0.75, 0.01);
      }
    }
    // Captions in Arial 10, the body in Arial 9.
    EXPECT_EQ(shown.value("Taxpayer ID")->font.pointSizeF(), 10.0);
    EXPECT_EQ(shown.value("JOHN DOE")->font.pointSizeF(), 9.0);
    report.reset();
    CloseFormWindows();
  }
}

// The registers of the 3921, 3922 and W-2G windows: their columns at the layout's places (1/96
// inch from the band's left edge), the body in 8 point; the stock forms' delivery point under
// the account, the W-2G's date won under the transaction.
TEST_F(ReportHeadingsTest, TheStockAndW2GRegistersStandAtTheirPlaces) {
  SelectPayer();
  const struct {
    const char* form;
    const char* prefix;
    formtest::Values extra;
    std::vector<std::pair<const char*, int>> places;
  } cases[] = {
      {"3921",
       "T00N",
       {{"DeliveryPoint", "07"}},
       {{"Employee's Name", 35},
        {"Street Address", 269},
        {"Apt.", 446},
        {"Account Number", 473},
        {"NCTL", 0},
        {"JOHN DOE", 35},
        {"123-45-6789", 210},
        {"5 ELM ST", 269},
        {"4B", 446},
        {"E-77", 473},
        {"SPRINGFIELD IL 62704", 269},
        {"DP 07", 473}}},
      {"3922",
       "T00Z",
       {{"DeliveryPoint", "07"}},
       {{"Employee's Name", 35},
        {"Street Address", 269},
        {"Apt.", 446},
        {"Account Number", 473},
        {"JOHN DOE", 35},
        {"123-45-6789", 210},
        {"DP 07", 473}}},
      {"W-2G",
       "T00W",
       {{"Box5", "TRX9"}, {"Box2", QDate(2015, 7, 4)}},
       {{"Winner's Name", 35},
        {"Street Address", 276},
        {"Apt.", 450},
        {"Transaction", 486},
        {"JOHN DOE", 35},
        {"5 ELM ST", 276},
        {"4B", 450},
        {"TRX9", 486},
        {"07/04/2015", 486}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    formtest::Values row = {{"TINType", "SSN"},      {"TIN", "123456789"},   {"Name1", "JOHN DOE"},
                            {"NameControl", "NCTL"}, {"Street", "5 ELM ST"}, {"Apartment", "4B"},
                            {"City", "SPRINGFIELD"}, {"State", "IL"},        {"Zip", "62704"},
                            {"Account", "E-77"}};
    for (const auto& [k, v] : c.extra) row[k] = v;
    formtest::AddReturnsTo(c.prefix, {row});
    std::unique_ptr<TrptRegister> report = GeneratedRegister(c.form);
    ASSERT_TRUE(report);
    ASSERT_GE(report->Report()->pageCount(), 1);
    const qreal left = ContentLeft(*report);
    const QMap<QString, const fvreport::TextItem*> shown = FirstPageTexts(*report);
    for (const auto& [text, x] : c.places) {
      SCOPED_TRACE(text);
      const fvreport::TextItem* t = shown.value(text);
      ASSERT_TRUE(t);
      EXPECT_NEAR(t->box.left() - left, x * 0.75, 0.01);
    }
    EXPECT_EQ(shown.value("JOHN DOE")->font.pointSizeF(), 8.0);
    report.reset();
    CloseFormWindows();
  }
}

}  // namespace
}  // namespace apptest
