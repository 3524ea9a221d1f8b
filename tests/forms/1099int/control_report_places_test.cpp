// Where the control reports of 1099-INT, 1099-DIV, 1099-G, 1099-A and 1099-B put their columns
// and headings, read back from the PDF with each word's box: the places typed below from the
// reports' layouts (inches from the left margin, which is half an inch), every word inside the
// page's margins, the lines of a return 0.18 inch apart, the FATCA and second-notice marks in 10
// points, the account caption of a return without an account number, and the 1099-G heading on
// its three lines.
#include "core/FormCatalog.h"
#include "forms/1099a/APrint.h"
#include "forms/1099a/fmA.h"
#include "forms/1099b/BPrint.h"
#include "forms/1099b/fmB.h"
#include "forms/1099div/DIVIPrint.h"
#include "forms/1099div/fmDIVI.h"
#include "forms/1099g/GPrint.h"
#include "forms/1099g/fmG.h"
#include "forms/1099int/IntPrint.h"
#include "forms/1099int/fmINT.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/pdf_words.h"

namespace control_report_places_test {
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
  Values values;
  std::vector<Place> places;
  // The box heading over the box columns: its words and the middle of the columns it centres
  // over (0: not centred).
  std::vector<const char*> heading;
  double headingMiddle;
  // "ACCT: " stands on a return without an account number (else only beside a number).
  bool accountCaptionAlways;
  // Marks printed in 10 points (the body is 9).
  std::vector<const char*> tenPointMarks = {};
};
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

const Values kCommon = {{"TINType", "SSN"},   {"TIN", "123456789"}, {"Name1", "ZED ZULU"},
                        {"Street", "1 MAIN"}, {"City", "DAYTON"},   {"State", "OH"},
                        {"Zip", "45402"}};

std::vector<ReportCase> Cases() {
  return {
      {"Int",
       fi1099INT,
       "T006",
       &TfvINT::Register,
       &IntPrintLayout,
       {{"InterestIncome", "101.01"},
        {"TaxExempt", "808.08"},
        {"ForeignCountry", "CANADA"},
        {"FATCA", true},
        {"SecondTINNotice", true}},
       {{"ZED", 0.60, Edge::Left},
        {"123-45-6789", 3.16, Edge::Left},
        {"CANADA", 3.95, Edge::Right},
        {"101.01", 5.74, Edge::Right},
        {"808.08", 7.46, Edge::Right}},
       {"Boxes", "1", "-", "17"},
       (4.02 + 7.46) / 2,
       true,
       {"FATCA", "Notice"}},
      {"Div",
       fi1099DIV,
       "T001",
       &TfvDIVI::Register,
       &DIVIPrintLayout,
       {{"Ordinary", "101.01"},
        {"Investment", "505.05"},
        {"FATCA", true},
        {"SecondTINNotice", true}},
       {{"ZED", 0.60, Edge::Left},
        {"123-45-6789", 3.16, Edge::Left},
        {"Box", 3.91, Edge::Left},  // the first of the box labels: "Box 1a"
        {"101.01", 5.56, Edge::Right},
        {"505.05", 7.45, Edge::Right}},
       {"Boxes", "1a-1b,", "2a-2d,", "3-11,", "14"},
       (3.91 + 7.45) / 2,
       true,
       {"FATCA", "Notice"}},
      {"G",
       fi1099G,
       "T00F",
       &TfvG::Register,
       &GPrintLayout,
       {{"Box1", "101.01"}, {"Box4", "404.04"}, {"Box5", "505.05"}, {"Box7", "707.07"}},
       {{"ZED", 0.60, Edge::Left},
        {"101.01", 4.77, Edge::Right},
        {"404.04", 5.65, Edge::Right},
        {"505.05", 6.56, Edge::Right},
        {"707.07", 7.45, Edge::Right},
        {"Year", 5.65, Edge::Right},
        {"WH", 5.65, Edge::Right},
        {"Use", 7.45, Edge::Right}},
       {},
       0,
       false},
      {"A",
       fi1099A,
       "T004",
       &TfvA::Register,
       &APrintLayout,
       {{"Balance", "101.01"},
        {"FairMarket", "202.02"},
        {"Acquired", QDate(2015, 1, 15)},
        {"Description1", "LOT"}},
       {{"ZED", 0.60, Edge::Left},
        {"01/15/15", 3.98, Edge::Left},
        {"LOT", 4.69, Edge::Left},
        {"$101.01", 5.70, Edge::Right},
        {"$202.02", 6.89, Edge::Right},
        {"Liable", 7.04, Edge::Left}},
       {},
       0,
       false},
      {"B",
       fi1099B,
       "T00B",
       &TfvB::Register,
       &BPrintLayout,
       {{"Proceeds", "101.01"}, {"Cost", "202.02"}, {"SecondTINNotice", true}},
       {{"ZED", 0.60, Edge::Left},
        {"Proceeds", 3.91, Edge::Left},
        {"101.01", 5.59, Edge::Right},
        {"Cost", 5.68, Edge::Left},
        {"202.02", 7.45, Edge::Right}},
       {"Boxes", "1a", "-", "1g,", "2", "-", "16"},
       (3.91 + 7.45) / 2,
       false,
       {"Notice"}},
  };
}

class ControlReportPlacesTest : public printtest::PrintTest,
                                public ::testing::WithParamInterface<ReportCase> {};

const PdfWord* FirstWord(const std::vector<PdfWord>& words, const QString& text) {
  return NthWord(words, text);
}

TEST_P(ControlReportPlacesTest, ColumnsAndHeadingsStandWhereTheLayoutPutsThem) {
  const ReportCase& c = GetParam();
  c.registerForm();
  Values values = kCommon;
  for (const auto& [k, v] : c.values) values[k] = v;
  AddReturns(c.prefix, {values});
  fvform::TFormWindow* w = Open(c.row);
  ASSERT_TRUE(w);
  TrptRegister* r =
      c.layout().ControlReport(*w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  ASSERT_TRUE(r);
  const QString path = dir.path() + "/control.pdf";
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const std::vector<PdfWord> words = formtest::PdfWords(path);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  formtest::ExpectWordPlaces(words, c.places, &formtest::NthWord);
  EXPECT_EQ(FirstWord(words, "ACCT:") != nullptr, c.accountCaptionAlways);
  // The lines of a return 0.18 inch apart: the name, then the street (no second name line).
  const PdfWord* name = FirstWord(words, "ZED");
  const PdfWord* street = FirstWord(words, "MAIN");
  ASSERT_TRUE(name && street);
  EXPECT_NEAR(street->YMin - name->YMin, 0.18 * 72, 0.5);
  for (const char* mark : c.tenPointMarks) {
    SCOPED_TRACE(mark);
    const PdfWord* word = FirstWord(words, mark);
    ASSERT_TRUE(word);
    EXPECT_NEAR(word->Height() / name->Height(), 10.0 / 9.0, 0.04);
  }
  // The heading's words on one line, its middle over the middle of the box columns.
  if (!c.heading.empty()) {
    EXPECT_NEAR(HeadingMiddle(words, c.heading), X(c.headingMiddle), 3);
  }
}

// The 1099-G heading stands on three lines: "Box 1", "Tax Year" and "Box 7" on the first;
// "Box 2", "Box 4", "Box 5" and "Box 9" on the second; "Name", "Name and Address", "Taxpayer
// ID", "State 1/2", "State 1/2 WH", "Box 6" and "* Filer's Use" on the third.
class GHeadingTest : public printtest::PrintTest {};

TEST_F(GHeadingTest, TheHeadingStandsOnItsThreeLines) {
  TfvG::Register();
  AddReturns("T00F", {kCommon});
  fvform::TFormWindow* w = Open(fi1099G);
  ASSERT_TRUE(w);
  TrptRegister* r =
      GPrintLayout().ControlReport(*w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  const QString path = dir.path() + "/g.pdf";
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const std::vector<PdfWord> words = formtest::PdfWords(path);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  const PdfWord* name = FirstWord(words, "Name");
  const PdfWord* year = FirstWord(words, "Year");
  ASSERT_TRUE(name && year);
  const double third = name->YMin;
  const double first = year->YMin;
  const double second = (first + third) / 2;
  ASSERT_GT(third - first, 10);
  // The words of each line by the column they stand in (the right edge of the box columns).
  struct Word {
    const char* text;
    double line;
    double rightEdge;
  };
  const Word expected[] = {{"1", first, 4.77},
                           {"Tax", first, 5.65},
                           {"Year", first, 5.65},
                           {"7", first, 7.45},
                           {"2", second, 4.77},
                           {"4", second, 5.65},
                           {"5", second, 6.56},
                           {"9", second, 7.45},
                           {"1/2", third, 4.77},
                           {"WH", third, 5.65},
                           {"6", third, 6.56},
                           {"Use", third, 7.45},
                           {"Taxpayer", third, 3.16 + 1.0}};
  for (const Word& e : expected) {
    SCOPED_TRACE(e.text);
    bool found = false;
    for (const PdfWord& word : words)
      if (word.Text == e.text && std::abs(word.YMin - e.line) < 2 &&
          word.XMax <= X(e.rightEdge) + 2.5 && word.XMax >= X(e.rightEdge) - 72)
        found = true;
    EXPECT_TRUE(found);
  }
}

// The register listings of the five forms print their lines and summary in 8 points, under
// headings and a page line of 9.
TEST_P(ControlReportPlacesTest, RegisterLinesAndSummaryInEightPoints) {
  const ReportCase& c = GetParam();
  c.registerForm();
  Values values = kCommon;
  for (const auto& [k, v] : c.values) values[k] = v;
  AddReturns(c.prefix, {values});
  fvform::TFormWindow* w = Open(c.row);
  ASSERT_TRUE(w);
  Trpt1099Register* r =
      c.layout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
  ASSERT_TRUE(r);
  ASSERT_GT(r->Generate(), 0);
  auto points = [&](const QString& text) -> qreal {
    for (int p = 0; p < r->Report()->pageCount(); ++p)
      for (const fvreport::PageItem& item : r->Report()->page(p).items)
        if (const auto* t = std::get_if<fvreport::TextItem>(&item); t && t->text.trimmed() == text)
          return t->font.pointSizeF();
    return 0;
  };
  EXPECT_EQ(points("ZED ZULU"), 8);
  EXPECT_EQ(points("123-45-6789"), 8);
  EXPECT_EQ(points("Hash of Taxpayer ID:"), 8);
  EXPECT_EQ(points("Taxpayer ID"), 9);
  EXPECT_EQ(points("Page 1"), 9);
  delete r;
}

INSTANTIATE_TEST_SUITE_P(Reports, ControlReportPlacesTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ReportCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace control_report_places_test
