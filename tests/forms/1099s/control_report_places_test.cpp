// Where the control reports of 1099-S and 1099-SA put their columns, headings and summary, read
// back from the PDF with each word's box: the places typed below from the reports' layouts
// (inches from the left margin, which is half an inch), every word inside the page's margins,
// and the height of a return's lines and of the gap after it.
#include "core/FormCatalog.h"
#include "forms/1099s/SPrint.h"
#include "forms/1099s/fmS.h"
#include "forms/1099sa/MSAPrint.h"
#include "forms/1099sa/fmMSA.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/pdf_words.h"

namespace s_control_report_places_test {
namespace {

using formtest::PdfWord;
using printtest::Values;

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
  double firstLine;  // inches from a return's first line to its second
  double block;      // inches from a return's first line to the next return's
};
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

const Values kCommon = {{"TINType", "SSN"},    {"TIN", "123456789"},      {"Name1", "ZED ZULU"},
                        {"Street", "MAIN ST"}, {"City", "DAYTON"},        {"State", "OH"},
                        {"Zip", "45402"},      {"Email", "Z@EXAMPLE.COM"}};

std::vector<ReportCase> Cases() {
  return {
      {"S",
       fi1099S,
       "T00S",
       &TfvS::Register,
       &SPrintLayout,
       {{"Gross", "101.01"},
        {"Tax", "202.02"},
        {"Closing", QDate(2015, 3, 14)},
        {"Receive", true},
        {"Description1", "LOT"},
        {"Account", "ESC-7"}},
       {// headings
        {"Date", 4.23, Edge::Left},
        {"Gross", 5.09, Edge::Left},
        {"Buyer's", 6.00, Edge::Left},
        {"Name", 0.01, Edge::Left},
        {"Name", 0.60, Edge::Left, 1},
        {"Taxpayer", 3.27, Edge::Left},
        {"Closing", 4.23, Edge::Left},
        {"Proceeds", 5.09, Edge::Left},
        {"of", 6.00, Edge::Left, 1},
        {"Box", 7.06, Edge::Left},
        // the return
        {"ZED", 0.60, Edge::Left},
        {"123-45-6789", 3.27, Edge::Left},
        {"03/14/15", 4.23, Edge::Left},
        {"101.01", 5.67, Edge::Right},
        {"202.02", 6.79, Edge::Right},
        {"[", 7.15, Edge::Left},
        {"LOT", 5.09, Edge::Left},
        {"Account/Escrow", 0.60, Edge::Left},
        {"ESC-7", 1.67, Edge::Left},
        {"EMAIL:", 0.60, Edge::Left},
        // the summary
        {"Total", 0.60, Edge::Left},
        {"123456790", 2.16, Edge::Left},  // the hash of the two TINs
        {"$202.02", 5.68, Edge::Right},   // the totals of the two returns
        {"$404.04", 6.78, Edge::Right},
        {"Sorted", 0.60, Edge::Left},
        {"Filer's", 0.60, Edge::Left}},
       0.20,
       7 * 0.20 + 0.08},
      {"SA",
       fi1099SA,
       "T00M",
       &TfvMSA::Register,
       &MSAPrintLayout,
       {{"Box1", "101.01"},
        {"Box2", "202.02"},
        {"Box4", "404.04"},
        {"DistributionCode", "3"},
        {"Box5HSA", true},
        {"Box5Archer", true},
        {"Box5MSA", true},
        {"Account", "HSA-9"}},
       {// headings
        {"Earnings", 4.61, Edge::Left},
        {"Fair", 5.96, Edge::Left},
        {"Gross", 3.82, Edge::Left},
        {"Excess", 4.61, Edge::Left},
        {"Dist.", 5.52, Edge::Left},
        {"Value", 5.96, Edge::Left},
        {"Type", 6.89, Edge::Left},
        {"Name", 0.01, Edge::Left},
        {"Taxpayer", 2.92, Edge::Left},
        {"Distribution", 3.82, Edge::Left},
        {"Contributions", 4.61, Edge::Left},
        {"Code", 5.52, Edge::Left},
        {"Date", 5.96, Edge::Left},
        {"Account", 6.89, Edge::Left},
        // the return
        {"ZED", 0.60, Edge::Left},
        {"123-45-6789", 2.92, Edge::Left},
        {"101.01", 4.48, Edge::Right},
        {"202.02", 5.39, Edge::Right},
        {"3", 5.69, Edge::Middle},
        {"404.04", 6.75, Edge::Right},
        {"HSA", 7.03, Edge::Left},
        {"Archer", 6.98, Edge::Left},
        {"MA", 7.07, Edge::Left},
        {"ACCT:", 0.60, Edge::Left},
        {"EMAIL:", 2.92, Edge::Left},
        // the summary
        {"123456790", 2.30, Edge::Left},
        {"$202.02", 4.48, Edge::Right},  // the totals of the two returns
        {"$404.04", 5.39, Edge::Right},
        {"$808.08", 6.74, Edge::Right}},
       0.21,
       0.21 + 5 * 0.18 + 0.07},
  };
}

class SControlReportPlacesTest : public printtest::PrintTest,
                                 public ::testing::WithParamInterface<ReportCase> {};

// The nth word reading `text` (the reader writes an apostrophe as "&apos;").
const PdfWord* WordAt(const std::vector<PdfWord>& words, const QString& text, int nth = 0) {
  for (const PdfWord& w : words)
    if (QString(w.Text).replace("&apos;", "'") == text && nth-- == 0) return &w;
  return nullptr;
}

TEST_P(SControlReportPlacesTest, ColumnsAndSummaryStandWhereTheLayoutPutsThem) {
  const ReportCase& c = GetParam();
  c.registerForm();
  Values first = kCommon;
  for (const auto& [k, v] : c.values) first[k] = v;
  Values second = first;
  second["Name1"] = QString("YAK YOUNG");
  second["TIN"] = QString("000000001");
  AddReturns(c.prefix, {first, second});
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
  formtest::ExpectWordPlaces(words, c.places, WordAt);
  // A return's first line to its street, and to the next return's first line.
  const PdfWord* name = WordAt(words, "ZED");
  const PdfWord* street = WordAt(words, "MAIN");
  const PdfWord* next = WordAt(words, "YAK");
  ASSERT_TRUE(name && street && next);
  EXPECT_NEAR(street->YMin - name->YMin, c.firstLine * 72, 0.5);
  EXPECT_NEAR(std::abs(next->YMin - name->YMin), c.block * 72, 0.5);
  // The count's caption ends before the count and the hash beside it.
  const PdfWord* recorded = WordAt(words, "recorded:");
  const PdfWord* hash = WordAt(words, "123456790");
  ASSERT_TRUE(recorded && hash);
  EXPECT_LT(recorded->XMax, hash->XMin);
}

INSTANTIATE_TEST_SUITE_P(Reports, SControlReportPlacesTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace s_control_report_places_test
