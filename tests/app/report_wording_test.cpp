// The page header of every form window's control report and register listing in the assembled
// program: the client's TIN line says it as the form's report does ("Taxpayer ID ", "TIN ",
// "Filer's TIN ", the 1099-K filer types after it), and the sort line under the natural order
// reads "Sorted by Natural Order". The wording is typed here from the written report layouts.
// The windows of the later forms (W-2G, 3921, 3922, W-2, 1095-B and 1095-C) are checked further:
// the report titles, the line under the client, the sort line in natural and in name order, and
// the register's column captions. Every control report's heading, as it prints, stands on the
// lines its layout gives, its captions apart and inside the margins.
#include "forms/aca/AcaRegister.h"
#include "platform/db/Table.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "tests/app/app_fixture.h"
#include "tests/common/QtPrinters.h"
#include "tests/forms/common/pdf_words.h"

namespace apptest {
namespace {

struct WordingCase {
  const char* form;               // the Forms menu item
  const char* clientLine;         // the control report's TIN line for the payer "36-1234567"
  const char* account = nullptr;  // the register's account column, where the layout names it
  bool inSummary = false;  // the TIN line and the order close the report, not head its pages
};

const WordingCase kCases[] = {
    {"1099-MISC", "Taxpayer ID 36-1234567"},
    {"1099-K", "TIN 36-1234567 (PSE) (TPP)"},
    {"1099-LTC", "TIN 36-1234567"},
    {"1099-INT", "TIN 36-1234567", "Account Number"},
    {"1099-DIV", "TIN 36-1234567"},
    {"1099-G", "TIN 36-1234567"},
    {"1099-A", "TIN 36-1234567"},
    {"1099-B", "TIN 36-1234567"},
    {"1099-C", "TIN 36-1234567"},
    {"1099-CAP", "TIN 36-1234567"},
    {"1099-OID", "TIN 36-1234567", "Account Number"},
    {"1099-PATR", "TIN 36-1234567", "Account Number"},
    {"1099-Q", "TIN 36-1234567", "Account Number"},
    {"1099-R", "Filer's TIN 36-1234567", "Account Number", true},
    {"1099-S", "Filer's TIN 36-1234567", "Account/Escrow No.", true},
    {"1099-SA", "TIN 36-1234567", "Account Number"},
    {"1098", "TIN 36-1234567", "Account Number"},
    {"1098-C", "Complete Listing", "Vehicle ID"},
    {"1098-E", "TIN 36-1234567", "Account Number"},
    {"1098-T", "TIN 36-1234567", "Service Provider/Acct No"},
    {"5498", "TIN 36-1234567"},
    {"5498-ESA", "TIN 36-1234567"},
    {"5498-SA", "TIN 36-1234567"},
};

class ReportWordingTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer({{"T99KPSE", true}, {"T99KTPP", true}});
  }
  // The control report of the window's layout over its table, its pages made; null (and a
  // failure) when the form has none.
  static std::unique_ptr<TrptRegister> GeneratedControlReport(fvform::TFormWindow& w) {
    const fvform::TFormPrintLayout* layout = fvform::FormPrintLayout(w.Description().ClassName);
    EXPECT_TRUE(layout && layout->ControlReport);
    if (!layout || !layout->ControlReport) return nullptr;
    std::unique_ptr<TrptRegister> control(layout->ControlReport(
        *w.txForm, RegisterClientFrom(ActiveClientRow()), false, false));
    control->Generate();
    return control;
  }
  // Every window closed with its frame (the program keeps a few open at a time).
  static void CloseWindowsAndFrames() {
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(ReportWordingTest, ControlReportAndRegisterHeadersSayWhatTheFormsReportsSay) {
  for (const WordingCase& c : kCases) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = OpenForm(c.form);
    ASSERT_TRUE(w);
    const fvform::TFormPrintLayout* layout = fvform::FormPrintLayout(w->Description().ClassName);
    ASSERT_TRUE(layout && layout->ControlReport && layout->RegisterListing);
    w->txForm->setIndexName("IX_DEFAULT");
    const TRegisterClient client = RegisterClientFrom(ActiveClientRow());
    std::unique_ptr<TrptRegister> control(layout->ControlReport(*w->txForm, client, false, false));
    control->Generate();
    const QStringList heads = control->Report()->subtitles();
    if (c.inSummary) {
      EXPECT_EQ(heads.size(), 1);  // the client's name (the form's own tests read the summary)
    } else {
      EXPECT_EQ(heads.value(1), c.clientLine);
      EXPECT_EQ(heads.value(2), "Sorted by Natural Order");
    }
    std::unique_ptr<Trpt1099Register> listing(layout->RegisterListing(*w->txForm, client, false));
    listing->Generate();
    EXPECT_EQ(listing->Report()->subtitles().value(1), "Taxpayer ID 36-1234567");
    EXPECT_EQ(listing->Report()->subtitles().value(2), "Sorted by Natural Order");
    if (c.account) {
      EXPECT_EQ(listing->Report()->columns().value(5).caption.trimmed(), c.account);
    }
    control.reset();
    listing.reset();
    // Every window closed with its frame (the program keeps a few open at a time).
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

TEST_F(ReportWordingTest, ControlReportColumnHeadingsAreTheLayoutsOwn) {
  const struct {
    const char* form;
    const char* heading;  // the heading as the layout writes it, line breaks as "\n"
  } cases[] = {{"1099-OID", "Boxes 1-9 / State Withholding"},
               {"1099-K", "Gross Amount\nFederal Tax W/H\nNo. Payment Trx"},
               {"1098-C", "Cont Date\nSale Date"},
               {"1098-C", "Year, Make, Model, Odometer\nVehicle Identification Number"},
               {"1098-C", "Gross Proceeds\nGoods/Services"},
               {"1099-G", "Box 1\nBox 2\nState 1/2"},
               {"1099-G", "Tax Year\nBox 4\nState 1/2 WH"},
               {"1099-G", "Box 5\nBox 6"},
               {"1099-G", "Box 7\nBox 9\n* Filer's Use"},
               {"1099-S", "Date of\nClosing"},
               {"1099-S", "Gross\nProceeds"},
               {"1099-S", "Buyer's Part\nof R/E Taxes"},
               {"1099-SA", "Gross\nDistribution"},
               {"1099-SA", "Earnings on\nExcess\nContributions"},
               {"1099-SA", "Dist.\nCode"},
               {"1099-SA", "Fair Market\nValue on\nDate of Death"},
               {"1099-SA", "Type of\nAccount"},
               {"1098-T", "Box 1\nBox 2"},
               {"1098-T", "Box 4\nBox 5"},
               {"1098-T", "Box 6\nBox 10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = OpenForm(c.form);
    ASSERT_TRUE(w);
    std::unique_ptr<TrptRegister> control = GeneratedControlReport(*w);
    ASSERT_TRUE(control);
    QStringList headings;
    for (const fvreport::ReportColumn& col : control->Report()->columns())
      headings << col.caption.trimmed();
    EXPECT_TRUE(headings.contains(c.heading)) << headings.join(" | ").toStdString();
    control.reset();
    CloseWindowsAndFrames();
  }
}

// A negative amount on the 1098 control reports: a return's in the money text as its field
// shows it, in parentheses ("($25.50)"; the 1098 and 1098-T detail lines blank the dollar
// sign: "( 25.50)"), the total the same way with its dollar sign; never "-25.50".
TEST_F(ReportWordingTest, The1098ControlReportsPrintANegativeAmountInParentheses) {
  const struct {
    const char* form;
    const char* prefix;
    const char* column;
    const char* detail;
  } cases[] = {{"1098", "T003", "RETax", "( 25.50)"},
               {"1098-C", "T00X", "Box4c", "($25.50)"},
               {"1098-E", "T002", "Box1", "($25.50)"},
               {"1098-T", "T008", "Box4", "( 25.50)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    formtest::AddReturnsTo(c.prefix, {{{"TINType", "SSN"},
                                       {"TIN", "123456789"},
                                       {"Name1", "PAT NEGATIVE"},
                                       {"Street", "5 ELM ST"},
                                       {c.column, "-25.50"}}});
    fvform::TFormWindow* w = OpenForm(c.form);
    ASSERT_TRUE(w);
    std::unique_ptr<TrptRegister> control = GeneratedControlReport(*w);
    ASSERT_TRUE(control);
    QStringList texts;
    for (const fvreport::ReportPage& page : control->Report()->pages())
      for (const QString& t : page.texts()) texts << t.trimmed();
    EXPECT_EQ(texts.count(c.detail), QString(c.detail) == "($25.50)" ? 2 : 1)
        << texts.join(" | ").toStdString();
    EXPECT_EQ(texts.count("($25.50)"), QString(c.detail) == "($25.50)" ? 2 : 1)
        << texts.join(" | ").toStdString();
    EXPECT_FALSE(texts.join(" ").contains("-25.50")) << texts.join(" | ").toStdString();
    control.reset();
    CloseWindowsAndFrames();
  }
}

struct LaterFormCase {
  const char* form;
  const char* controlTitle;  // nullptr: the window has no control report of its own
  const char* controlLine;   // the line under the client's name on the control report
  const char* nameIndex;     // the window's index in name order
  const char* controlByName;
  const char* registerTitle;
  const char* registerByName;
  QStringList registerCaptions;  // trimmed, in column order
};

const LaterFormCase kLaterCases[] = {
    {"W-2G", "W-2G Control Report", "Complete Listing", "IX_NAME1", "Sorted by Winner Name",
     "W-2G Register Listing", "Sorted by Winner Name",
     {"Name", "Winner's Name", "Taxpayer ID", "Street Address", "Apt.", "Transaction"}},
    {"3921", "3921 Control Report", "TIN 36-1234567", "IX_NAME1", "Sorted by Employee Name",
     "3921 Register Listing", "Sorted by Employee Name",
     {"Name", "Employee's Name", "Taxpayer ID", "Street Address", "Apt.", "Account Number"}},
    {"3922", "3922 Control Report", "TIN 36-1234567", "IX_NAME1", "Sorted by Employee Name",
     "3922 Register Listing", "Sorted by Employee Name",
     {"Name", "Employee's Name", "Taxpayer ID", "Street Address", "Apt.", "Account Number"}},
    {"W-2", "W-2 Control Report", "TIN 36-1234567", "IX_NAME", "Sorted by Employee Name",
     "W-2 Register Listing", "Sorted by Employee Name",
     {"Control No", "Employee's Name & Location", "SS Number", "Address", "ST", "Locality"}},
    {"1095-B", nullptr, nullptr, "IX_NAME", nullptr, "1095-B Register Listing",
     "Sorted by Responsible Individual",
     {"Control No", "Origin of Policy", "Responsible Individual", "SSN / DOB", "Address"}},
    {"1095-C", nullptr, nullptr, "IX_NAME", nullptr, "1095-C Register Listing",
     "Sorted by Employee", {"Control No", "Employee ID", "Employee", "SSN", "Address"}},
};

TEST_F(ReportWordingTest, TheLaterFormsReportsSayWhatTheirLayoutsSay) {
  for (const LaterFormCase& c : kLaterCases) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = OpenForm(c.form);
    ASSERT_TRUE(w);
    const TRegisterClient client = RegisterClientFrom(ActiveClientRow());
    const fvform::TFormPrintLayout* layout = fvform::FormPrintLayout(w->Description().ClassName);
    const auto makeRegister = [&]() -> std::unique_ptr<Trpt1099Register> {
      if (!c.controlTitle)  // the 1095 windows run their register of their own
        return std::make_unique<aca::TrptAcaRegister>(QString(c.form) == "1095-C", *w->txForm,
                                                      client, false);
      return std::unique_ptr<Trpt1099Register>(layout->RegisterListing(*w->txForm, client, false));
    };
    for (const bool byName : {false, true}) {
      SCOPED_TRACE(byName ? "name order" : "natural order");
      w->txForm->setIndexName(byName ? c.nameIndex : "IX_DEFAULT");
      if (c.controlTitle) {
        ASSERT_TRUE(layout && layout->ControlReport);
        std::unique_ptr<TrptRegister> control(
            layout->ControlReport(*w->txForm, client, false, false));
        control->Generate();
        EXPECT_EQ(control->Caption, c.controlTitle);
        EXPECT_EQ(control->Report()->title(), QString(c.controlTitle) + " (2015)");
        const QStringList heads = control->Report()->subtitles();
        EXPECT_EQ(heads.value(1), c.controlLine);
        EXPECT_EQ(heads.value(2), byName ? c.controlByName : "Sorted by Natural Order");
      }
      std::unique_ptr<Trpt1099Register> listing = makeRegister();
      ASSERT_TRUE(listing);
      listing->Generate();
      EXPECT_EQ(listing->Caption, c.registerTitle);
      EXPECT_EQ(listing->Report()->title(), QString(c.registerTitle) + " (2015)");
      EXPECT_EQ(listing->Report()->subtitles().value(1), "Taxpayer ID 36-1234567");
      EXPECT_EQ(listing->Report()->subtitles().value(2),
                byName ? c.registerByName : "Sorted by Natural Order");
      QStringList captions;
      for (const fvreport::ReportColumn& col : listing->Report()->columns())
        captions << col.caption.trimmed();
      EXPECT_EQ(captions, c.registerCaptions);
    }
    w->txForm->setIndexName("IX_DEFAULT");
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

// Every control report of the program as it prints: its heading on the number of lines its layout
// gives, no two heading captions running into each other, and every word of the page inside
// the margins (half an inch on each side), read back from the PDF with each word's box.
TEST_F(ReportWordingTest, EveryControlReportsHeadingStandsApartInsideTheMargins) {
  const struct {
    const char* form;
    int headingLines;
  } cases[] = {
      {"1099-MISC", 1}, {"1099-K", 3},    {"1099-LTC", 1}, {"1099-INT", 1}, {"1099-DIV", 1},
      {"1099-G", 3},    {"1099-A", 1},    {"1099-B", 1},   {"1099-C", 1},   {"1099-CAP", 1},
      {"1099-OID", 1},  {"1099-PATR", 1}, {"1099-Q", 1},   {"1099-R", 1},   {"1099-S", 2},
      {"1099-SA", 3},   {"1098", 1},      {"1098-C", 2},   {"1098-E", 1},   {"1098-T", 2},
      {"5498", 1},      {"5498-ESA", 1},  {"5498-SA", 1},  {"W-2", 2},      {"W-2C", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = OpenForm(c.form);
    ASSERT_TRUE(w);
    // One return: its name (or its formatted TIN) marks the first line under the heading.
    {
      const QString table = w->Description().TablePrefix + "ABC";
      fvdb::Table t(FVDM->ZADOVeroDoreBase);
      t.setTableName(table);
      t.open();
      t.append();
      for (const auto& [name, value] : Values{{"Id", "ABC"},
                                              {"TINType", "SSN"},
                                              {"TIN", "123456789"},
                                              {"SSN", "123456789"},
                                              {"Name1", "JOHN Q SAMPLE"},
                                              {"FirstName", "JOHN"},
                                              {"LastName", "SAMPLE"},
                                              {"Street", "1 MAIN ST"},
                                              {"City", "SPRINGFIELD"},
                                              {"State", "IL"},
                                              {"Zip", "62701"}})
        if (fvdb::Field* f = t.findField(name)) f->setValue(value);
      t.post();
      w->txForm->refresh();
    }
    const fvform::TFormPrintLayout* layout = fvform::FormPrintLayout(w->Description().ClassName);
    ASSERT_TRUE(layout && layout->ControlReport);
    std::unique_ptr<TrptRegister> control(
        layout->ControlReport(*w->txForm, RegisterClientFrom(ActiveClientRow()), false, false));
    const QString path = dir.path() + "/" + QString(c.form) + ".pdf";
    ASSERT_TRUE(control->WritePdf(path));
    control.reset();
    const std::vector<formtest::PdfWord> words = formtest::PdfWords(path);
    if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
    double subtitleBottom = 0, firstLineTop = 1e9;
    for (const formtest::PdfWord& word : words) {
      if (word.Page != 0) continue;
      if (word.Text.startsWith("123-45-6789") || word.Text == "JOHN")
        firstLineTop = std::min(firstLineTop, word.YMin);
      EXPECT_GE(word.XMin, 36 - 1) << word.Text.toStdString();
      EXPECT_LE(word.XMax, 612 - 36 + 1) << word.Text.toStdString();
    }
    // The page header ends with the order, or with the client's name where the report prints
    // the order in its summary.
    for (const formtest::PdfWord& word : words)
      if (word.Page == 0 && word.YMax < firstLineTop &&
          (word.Text == "Sorted" || word.Text == "Sorting" || word.Text == "Complete" ||
           word.Text.endsWith("(ABC)")))
        subtitleBottom = std::max(subtitleBottom, word.YMax);
    ASSERT_GT(subtitleBottom, 0);
    ASSERT_LT(firstLineTop, 1e9);
    std::vector<formtest::PdfWord> heading;
    for (const formtest::PdfWord& word : words)
      if (word.Page == 0 && word.YMin > subtitleBottom && word.YMax < firstLineTop)
        heading.push_back(word);
    QList<double> lines;
    for (const formtest::PdfWord& word : heading) {
      bool known = false;
      for (double y : lines) known = known || std::abs(y - word.YMin) < 2;
      if (!known) lines << word.YMin;
      for (const formtest::PdfWord& other : heading) {
        if (&other != &word && std::abs(other.YMin - word.YMin) < 2) {
          EXPECT_TRUE(other.XMin >= word.XMax - 0.5 || other.XMax <= word.XMin + 0.5)
              << word.Text.toStdString() << " runs into " << other.Text.toStdString();
        }
      }
    }
    EXPECT_EQ(lines.size(), c.headingLines);
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

}  // namespace
}  // namespace apptest
