// Where the control reports of 1099-C, 1099-CAP, 1099-OID, 1099-PATR and 1099-Q put their
// columns, headings and summary, read back from the PDF with each word's box: the places typed
// below from the reports' layouts (inches from the left margin, which is half an inch), every
// word inside the page's margins, the lines of a return 0.18 inch apart, the correction marks
// ("CORR-C" before "CORR-G"), the account caption only beside an account number and the
// silver rule after each return, as high as the layout gives.
#include <algorithm>

#include "core/FormCatalog.h"
#include "forms/1099c/CPrint.h"
#include "forms/1099c/fmC.h"
#include "forms/1099cap/CAPPrint.h"
#include "forms/1099cap/fmCAP.h"
#include "forms/1099oid/OIDPrint.h"
#include "forms/1099oid/fmOID.h"
#include "forms/1099patr/PatrPrint.h"
#include "forms/1099patr/fmPATR.h"
#include "forms/1099q/QPrint.h"
#include "forms/1099q/fmQ.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/pdf_words.h"

namespace c_control_report_places_test {
namespace {

using formtest::PdfWord;
using printtest::Values;

// Points from the page's left edge of a place given in inches from the left margin.
double X(double inches) { return formtest::ReportX(inches); }

using formtest::Edge;
using Place = formtest::WordPlace;

struct ReportCase {
  const char* name;
  int row;
  const char* prefix;
  void (*registerForm)();
  const fvform::TFormPrintLayout& (*layout)();
  // The first return (both correction types, an account); the second return (CORR (G) only,
  // no account) takes the common values and the second TIN.
  Values first;
  Values second;
  std::vector<Place> places;
  // The height in inches of the silver rule after each return.
  double rule;
  // The box heading over the box columns and the middle of the columns it centres over.
  std::vector<const char*> heading = {};
  double headingMiddle = 0;
};
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

const Values kCommon = {{"TINType", "SSN"}, {"Name1", "ZED ZULU"}, {"Street", "1 MAIN"},
                        {"City", "DAYTON"}, {"State", "OH"},       {"Zip", "45402"}};
const Values kFirst = {
    {"TIN", "123456789"}, {"CorrectedG", true}, {"CorrectedC", true}, {"Account", "ACC-1"}};
const Values kSecond = {{"TIN", "222333444"}, {"CorrectedG", true}, {"Name1", "YAN YORK"}};
// The hash of the two TINs.
const char* const kHash = "345790233";

std::vector<ReportCase> Cases() {
  return {
      {"C",
       fi1099C,
       "T005",
       &TfvC::Register,
       &CPrintLayout,
       {{"Amount", "101.01"},
        {"Interest", "202.02"},
        {"FairMarket", "303.03"},
        {"Canceled", QDate(2015, 3, 14)},
        {"ECode", "F"}},
       {{"Amount", "1.00"}, {"FairMarket", "1.00"}, {"Canceled", QDate(2015, 3, 14)}},
       {{"Name", 0.01, Edge::Left},
        {"Taxpayer", 2.98, Edge::Left},
        {"Date", 3.92, Edge::Left},
        {"Amount", 4.75, Edge::Left},
        {"Interest", 5.51, Edge::Left},
        {"Fair", 6.30, Edge::Left},
        {"ECode", 7.08, Edge::Left},
        {"ZED", 0.60, Edge::Left},
        {"123-45-6789", 2.98, Edge::Left},
        {"03/14/2015", 3.92, Edge::Left},
        {"101.01", 5.37, Edge::Right},
        {"202.02", 6.17, Edge::Right},
        {"303.03", 6.99, Edge::Right},
        {"F", 7.17, Edge::Middle},
        {"Total", 0.60, Edge::Left},
        {kHash, 2.06, Edge::Left},
        {"$102.01", 5.38, Edge::Right},
        {"$202.02", 6.17, Edge::Right},
        {"$304.03", 6.99, Edge::Right}},
       0.12},
      {"CAP",
       fi1099CAP,
       "T00P",
       &TfvCAP::Register,
       &CAPPrintLayout,
       {{"Receipts", "101.01"},
        {"Shares", 250},
        {"Classes", "COMMON"},
        {"TransactionDate", QDate(2015, 3, 14)}},
       {{"Receipts", "1.00"}, {"TransactionDate", QDate(2015, 3, 14)}},
       {{"Name", 0.01, Edge::Left},
        {"Taxpayer", 3.16, Edge::Left},
        {"Date", 4.06, Edge::Left},
        {"Receipts", 4.74, Edge::Left},
        {"Shares", 5.78, Edge::Left},
        {"Class", 6.46, Edge::Left},
        {"ZED", 0.60, Edge::Left},
        {"123-45-6789", 3.16, Edge::Left},
        {"03/14/15", 4.08, Edge::Left},
        {"$101.01", 5.61, Edge::Right},
        {"250", 6.30, Edge::Right},
        {"COMMON", 6.46, Edge::Left},
        {"Total", 0.60, Edge::Left},
        {kHash, 2.30, Edge::Left},
        {"$102.01", 5.61, Edge::Right}},
       0.12},
      {"OID",
       fi1099OID,
       "T00D",
       &TfvOID::Register,
       &OidPrintLayout,
       {{"Original", "101.01"}, {"Investment", "909.09"}, {"Description1", "BOND"}},
       {{"Original", "1.00"}, {"Other", "-25.50"}},
       {{"Taxpayer", 3.16, Edge::Left},
        {"ZED", 0.60, Edge::Left},
        {"123-45-6789", 3.16, Edge::Left},
        {"Box", 4.02, Edge::Left},
        {"101.01", 5.51, Edge::Right},
        {"BOND", 5.60, Edge::Left},
        {"909.09", 7.44, Edge::Right},
        {"Total", 0.60, Edge::Left},
        {kHash, 2.08, Edge::Left},
        {"$102.01", 5.52, Edge::Right},
        {"$909.09", 7.43, Edge::Right},
        // A negative amount in parentheses, its dollar sign blanked on the return's line.
        {"25.50)", 5.51, Edge::Right},
        {"($25.50)", 5.52, Edge::Right}},
       0.04,
       {"Boxes", "1-9", "/", "State", "Withholding"},
       (4.01 + 7.50) / 2},
      {"PATR",
       fi1099PATR,
       "T007",
       &TfvPATR::Register,
       &PatrPrintLayout,
       {{"Patronage", "101.01"}, {"DomesticDeduction", "606.06"}},
       {{"Patronage", "1.00"}},
       {{"Taxpayer", 3.12, Edge::Left},
        {"ZED", 0.60, Edge::Left},
        {"123-45-6789", 3.12, Edge::Left},
        {"Box", 4.00, Edge::Left},
        {"101.01", 5.73, Edge::Right},
        {"606.06", 7.45, Edge::Right},
        {"Total", 0.73, Edge::Left},
        {kHash, 2.34, Edge::Left},
        {"$102.01", 5.73, Edge::Right},
        {"$606.06", 7.47, Edge::Right}},
       0.13,
       {"Boxes", "1-10"},
       (4.00 + 7.45) / 2},
      {"Q",
       fi1099Q,
       "T00Q",
       &TfvQ::Register,
       &QPrintLayout,
       {{"Box1", "101.01"},
        {"Box2", "202.02"},
        {"Box3", "303.03"},
        {"FMV", "404.04"},
        {"Box4", true}},
       {{"Box1", "1.00"}},
       {{"Name", 0.01, Edge::Left},
        {"Taxpayer", 3.06, Edge::Left},
        {"Box", 4.11, Edge::Left},
        {"Box", 4.91, Edge::Left, 1},
        {"Box", 5.70, Edge::Left, 2},
        {"FMV", 6.51, Edge::Left},
        {"ZED", 0.57, Edge::Left},
        {"123-45-6789", 3.06, Edge::Left},
        {"101.01", 4.65, Edge::Right},
        {"202.02", 5.45, Edge::Right},
        {"303.03", 6.24, Edge::Right},
        {"404.04", 6.97, Edge::Right},
        {"TT", 7.48, Edge::Right},
        {"Total", 0.57, Edge::Left},
        {kHash, 2.08, Edge::Left},
        {"$102.01", 4.65, Edge::Right},
        {"$202.02", 5.44, Edge::Right},
        {"$404.04", 6.96, Edge::Right}},
       0.12},
  };
}

class CapControlReportPlacesTest : public printtest::PrintTest,
                                   public ::testing::WithParamInterface<ReportCase> {};

int CountWords(const std::vector<PdfWord>& words, const QString& text) {
  int n = 0;
  for (const PdfWord& w : words) n += w.Text == text;
  return n;
}

TEST_P(CapControlReportPlacesTest, ColumnsMarksAndSummaryStandWhereTheLayoutPutsThem) {
  const ReportCase& c = GetParam();
  c.registerForm();
  Values first = kCommon, second = kCommon;
  for (const Values* v : {&kFirst, &c.first})
    for (const auto& [k, value] : *v) first[k] = value;
  for (const Values* v : {&kSecond, &c.second})
    for (const auto& [k, value] : *v) second[k] = value;
  AddReturns(c.prefix, {first, second});
  fvform::TFormWindow* w = Open(c.row);
  ASSERT_TRUE(w);
  TrptRegister* r =
      c.layout().ControlReport(*w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  ASSERT_TRUE(r);
  const QString path = dir.path() + "/control.pdf";
  ASSERT_TRUE(r->WritePdf(path));
  // A silver rule across the page after each return.
  int rules = 0;
  for (const fvreport::ReportPage& page : r->Report()->pages())
    for (const fvreport::PageItem& item : page.items)
      if (const auto* rect = std::get_if<fvreport::RectItem>(&item);
          rect && rect->brush == QColor(0xC0, 0xC0, 0xC0)) {
        ++rules;
        EXPECT_NEAR(rect->rect.height(), c.rule * 72, 0.01);
        EXPECT_NEAR(rect->rect.left(), X(0), 0.5);
        EXPECT_NEAR(rect->rect.width(), 7.5 * 72, 0.5);
      }
  EXPECT_EQ(rules, 2);
  delete r;
  const std::vector<PdfWord> words = formtest::PdfWords(path);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  formtest::ExpectWordPlaces(words, c.places, &formtest::NthWord);
  // Both correction types mark "CORR-C", CORR (G) alone "CORR-G"; the account caption stands
  // only beside the first return's number.
  EXPECT_EQ(CountWords(words, "CORR-C"), 1);
  EXPECT_EQ(CountWords(words, "CORR-G"), 1);
  EXPECT_EQ(CountWords(words, "COR-C") + CountWords(words, "COR-G"), 0);
  EXPECT_EQ(CountWords(words, "ACCT:"), 1);
  EXPECT_TRUE(NthWord(words, "ACC-1"));
  // The count's caption ends before the count beside it.
  const PdfWord* recorded = NthWord(words, "recorded:");
  ASSERT_TRUE(recorded);
  const PdfWord* count = nullptr;
  for (const PdfWord& word : words)
    if (word.Text == "2" && std::abs(word.YMin - recorded->YMin) < 1 && word.XMin < X(3))
      count = &word;
  ASSERT_TRUE(count);
  EXPECT_LT(recorded->XMax, count->XMin - 1);
  // The lines of a return 0.18 inch apart: the name, then the street (no second name line).
  const PdfWord* name = NthWord(words, "ZED");
  const PdfWord* street = NthWord(words, "MAIN");
  ASSERT_TRUE(name && street);
  EXPECT_NEAR(street->YMin - name->YMin, 0.18 * 72, 0.5);
  // The heading's words on one line, its middle over the middle of the box columns.
  if (!c.heading.empty()) {
    EXPECT_NEAR(HeadingMiddle(words, c.heading), X(c.headingMiddle), 3);
  }
}

// The 1099-PATR summary: "Total recipients recorded:" with the count a quarter inch below the
// summary's top (the end of the last return's silver rule), "Hash of Taxpayer ID:" with the
// hash 0.44 inch below it.
TEST_F(CapControlReportPlacesTest, ThePatrSummaryCountAndHashStandAtTheirHeights) {
  const std::vector<ReportCase> cases = Cases();
  const auto patr = std::find_if(cases.begin(), cases.end(),
                                 [](const ReportCase& c) { return QString(c.name) == "PATR"; });
  ASSERT_NE(patr, cases.end());
  const ReportCase& c = *patr;
  c.registerForm();
  Values first = kCommon, second = kCommon;
  for (const Values* v : {&kFirst, &c.first})
    for (const auto& [k, value] : *v) first[k] = value;
  for (const Values* v : {&kSecond, &c.second})
    for (const auto& [k, value] : *v) second[k] = value;
  AddReturns(c.prefix, {first, second});
  fvform::TFormWindow* w = Open(c.row);
  ASSERT_TRUE(w);
  TrptRegister* r =
      c.layout().ControlReport(*w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  ASSERT_TRUE(r);
  const QString path = dir.path() + "/control.pdf";
  ASSERT_TRUE(r->WritePdf(path));
  std::vector<QRectF> rules;
  for (const fvreport::ReportPage& page : r->Report()->pages())
    for (const fvreport::PageItem& item : page.items)
      if (const auto* rect = std::get_if<fvreport::RectItem>(&item);
          rect && rect->brush == QColor(0xC0, 0xC0, 0xC0))
        rules.push_back(rect->rect);
  delete r;
  ASSERT_EQ(rules.size(), 2u);
  const std::vector<PdfWord> words = formtest::PdfWords(path);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  // A line's words stand this far below the line's top: the second return's name line begins
  // where the first return's rule ends.
  const PdfWord* name = NthWord(words, "YAN");
  ASSERT_TRUE(name);
  const double inset = name->YMin - rules[0].bottom();
  const double top = rules[1].bottom();
  const struct {
    const char* word;
    double inches;
  } heights[] = {{"recorded:", 0.25}, {"Hash", 0.44}, {kHash, 0.44}};
  for (const auto& h : heights) {
    SCOPED_TRACE(h.word);
    const PdfWord* word = NthWord(words, h.word);
    ASSERT_TRUE(word);
    EXPECT_NEAR(word->YMin - inset - top, h.inches * 72, 0.75);
  }
}

INSTANTIATE_TEST_SUITE_P(Reports, CapControlReportPlacesTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ReportCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace c_control_report_places_test
