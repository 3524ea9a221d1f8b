// Where the control reports and register listings of 1098, 1098-C, 1098-E and 1098-T put their
// columns, headings and summary, read back from the PDF with each word's box: the places typed
// below from the reports' layouts (inches from the left margin, which is half an inch), every
// word inside the page's margins, the height of a return's lines and of the gap after it, and
// the type sizes of the headings and lines (read from the laid-out pages).
#include <functional>

#include "core/FormCatalog.h"
#include "forms/1098/T98Print.h"
#include "forms/1098/fmT98.h"
#include "forms/1098c/T98CPrint.h"
#include "forms/1098c/fmT98C.h"
#include "forms/1098e/T98EPrint.h"
#include "forms/1098e/fmT98E.h"
#include "forms/1098t/T98TPrint.h"
#include "forms/1098t/fmT98T.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/pdf_words.h"

namespace t98_report_places_test {
namespace {

using formtest::Edge;
using formtest::PdfWord;
using printtest::Values;
using Place = formtest::WordPlace;

struct ReportCase {
  const char* name;
  int row;
  const char* prefix;
  void (*registerForm)();
  std::function<fvform::TFormPrintLayout()> layout;
  Values values;
  std::vector<Place> places;
  double firstLine;  // inches from a return's first line to its second
  double block;      // inches from a return's first line to the next return's
};
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

const Values kCommon = {{"TINType", "SSN"},      {"TIN", "123456789"}, {"Name1", "ZED ZULU"},
                        {"NameControl", "ZULU"}, {"Street", "1 MAIN"}, {"City", "DAYTON"},
                        {"State", "OH"},         {"Zip", "45402"},     {"Account", "ACC-9"},
                        {"Email", "Z@X.COM"},    {"Apartment", "4B"}};

std::vector<ReportCase> Cases() {
  return {
      {"T98",
       fi1098,
       "T003",
       &TfvT98::Register,
       [] { return T98PrintLayout(); },
       {{"TotalShares", 150.0},
        {"OwnedFrom", QDate(2015, 1, 1)},
        {"OwnedTo", QDate(2015, 12, 31)},
        {"MntPaidPct", 50.0},
        {"Interest", "101.01"},
        {"PointsPaid", "202.02"},
        {"Refund", "303.03"},
        {"Insurance", "404.04"},
        {"Amortization", "505.05"},
        {"RETax", "606.06"},
        {"CapitalReserve", "707.07"},
        {"Desc1", "COOPDESC"}},
       {// headings
        {"Name", 0.01, Edge::Left},
        {"Name", 0.52, Edge::Left, 1},
        {"Taxpayer", 2.58, Edge::Left},
        {"Shares", 3.89, Edge::Right},
        {"From", 4.26, Edge::Middle},
        {"To", 4.86, Edge::Middle},
        {"Interest", 5.52, Edge::Middle},
        {"Points", 6.37, Edge::Middle},
        {"Refund", 7.20, Edge::Middle},
        // a return
        {"ZULU", 0.00, Edge::Left},
        {"ZED", 0.55, Edge::Left},
        {"123-45-6789", 2.58, Edge::Left},
        {"150", 3.90, Edge::Right},
        {"01/01/15", 4.52, Edge::Right},
        {"12/31/15", 5.12, Edge::Right},
        {"101.01", 5.83, Edge::Right},
        {"202.02", 6.64, Edge::Right},
        {"303.03", 7.44, Edge::Right},
        {"COOPDESC", 3.45, Edge::Left},
        {"Apt.", 2.58, Edge::Left},
        {"4B", 2.86, Edge::Left},
        {"50%", 2.58, Edge::Left},
        {"=", 6.46, Edge::Right},  // "MIP ="
        {"404.04", 7.46, Edge::Right},
        {"ACCT:", 0.55, Edge::Left},
        {"EMAIL:", 2.58, Edge::Left},
        // the summary
        {"Total", 0.55, Edge::Left},
        {"2|Total", 1.93, Edge::Left},
        {"123456790", 1.93, Edge::Left},
        {"$202.02", 5.83, Edge::Right},
        {"$404.04", 6.64, Edge::Right},
        {"$606.06", 7.45, Edge::Right},
        {"$808.08", 2.83, Edge::Right}},  // total MIP
       0.21,
       0.21 + 5 * 0.18 + 0.12},
      {"T98C",
       fi1098C,
       "T00X",
       &TfvT98C::Register,
       [] { return T98CPrintLayout(); },
       {{"Box1", QDate(2015, 3, 14)},
        {"Box4b", QDate(2015, 6, 30)},
        {"Box2a", "1234"},
        {"Box2b", "2009"},
        {"Box2c", "HONDA"},
        {"Box2d", "ACCORD"},
        {"Box3", "VINVIN123"},
        {"Box4c", "2500"},
        {"Box6b", "300"},
        {"Box5a", true},
        {"Box5b", true},
        {"Box6a", true},
        {"Box5c", "PAINT"},
        {"Box6cDesc", "MEALS"}},
       {// the headings: the upper line, then the lower one
        {"Cont", 3.68, Edge::Left},
        {"Year,", 4.43, Edge::Left},
        {"Gross", 6.43, Edge::Left},
        {"Name", 0.01, Edge::Left},
        {"Donor's", 0.56, Edge::Left},
        {"Taxpayer", 2.86, Edge::Left},
        {"Sale", 3.68, Edge::Left},
        {"Vehicle", 4.43, Edge::Left},
        {"Goods/Services", 6.43, Edge::Left},
        // a return
        {"ZULU", 0.00, Edge::Left},
        {"ZED", 0.56, Edge::Left},
        {"123-45-6789", 2.86, Edge::Left},
        {"03/14/2015", 3.68, Edge::Left},
        {"06/30/2015", 3.68, Edge::Left},
        {"2009", 4.43, Edge::Left},
        {"ODOMETER:", 4.43, Edge::Left},
        {"VINVIN123", 4.43, Edge::Left},
        {"$2,500.00", 7.43, Edge::Right},
        {"$300.00", 7.43, Edge::Right},
        {"5a:", 0.56, Edge::Left},
        {"[X]", 0.77, Edge::Left},
        {"5b:", 1.11, Edge::Left},
        {"[X]", 1.32, Edge::Left, 1},
        {"Improvements:", 1.58, Edge::Left},
        {"PAINT", 2.57, Edge::Left},
        {"6a:", 0.56, Edge::Left},
        {"[X]", 0.77, Edge::Left, 2},
        {"6c:", 1.11, Edge::Left},
        {"Goods/Services:", 1.58, Edge::Left},
        {"MEALS", 2.57, Edge::Left},
        // the summary
        {"Total", 0.56, Edge::Left},
        {"2|Total", 1.91, Edge::Left},
        {"123456790", 1.91, Edge::Left},
        {"$5,000.00", 7.43, Edge::Right},
        {"$600.00", 7.43, Edge::Right}},
       0.21,
       0.21 + 4 * 0.18 + 0.40 + 0.07},
      {"T98E",
       fi1098E,
       "T002",
       &TfvT98E::Register,
       [] { return T98EPrintLayout(); },
       {{"Box1", "101.01"}, {"Box2", true}},
       {// headings
        {"Name", 0.01, Edge::Left},
        {"Name", 0.60, Edge::Left, 1},
        {"Taxpayer", 3.16, Edge::Left},
        {"Student", 4.24, Edge::Left},
        {"Does", 5.94, Edge::Left},
        // a return
        {"ZULU", 0.00, Edge::Left},
        {"ZED", 0.60, Edge::Left},
        {"123-45-6789", 3.16, Edge::Left},
        {"$101.01", 5.32, Edge::Right},
        {"[", 6.61, Edge::Left},  // "[ X ]"
        {"ACCT:", 0.60, Edge::Left},
        {"EMAIL:", 3.16, Edge::Left},
        // the summary
        {"Total", 0.60, Edge::Left},
        {"2|Total", 2.12, Edge::Left},
        {"123456790", 2.12, Edge::Left},
        {"$202.02", 5.32, Edge::Right}},
       0.18,
       6 * 0.18 + 0.12},
      {"T98T",
       fi1098T,
       "T008",
       &TfvT98T::Register,
       [] { return T98TPrintLayout(); },
       {{"Box1", "101.01"},
        {"Box2", "202.02"},
        {"Box4", "404.04"},
        {"Box5", "505.05"},
        {"Box6", "606.06"},
        {"Box10", "1010.10"},
        {"Halftime", true},
        {"Graduate", true},
        {"Box3", true},
        {"Box7", true}},
       {// the headings: "Box 1", "Box 4", "Box 6" over "Box 2", "Box 5", "Box 10"
        {"Box|4", 5.17, Edge::Left},
        {"Box|4", 5.95, Edge::Left, 1},
        {"Box|4", 6.73, Edge::Left, 2},
        {"Name|Half-Time", 0.01, Edge::Left},
        {"Name|Half-Time", 0.60, Edge::Left, 1},
        {"Taxpayer|Half-Time", 3.01, Edge::Left},
        {"Half-Time", 3.82, Edge::Left},
        {"Graduate", 4.49, Edge::Left},
        {"Box|Half-Time", 5.17, Edge::Left},
        {"Box|Half-Time", 5.95, Edge::Left, 1},
        {"Box|Half-Time", 6.73, Edge::Left, 2},
        // a return
        {"ZULU", 0.00, Edge::Left},
        {"ZED", 0.60, Edge::Left},
        {"123-45-6789", 3.01, Edge::Left},
        {"X", (3.85 + 4.34) / 2, Edge::Middle},  // half-time "[ X ]"
        {"X", (4.51 + 5.06) / 2, Edge::Middle, 1},
        {"101.01", 5.86, Edge::Right},
        {"404.04", 6.64, Edge::Right},
        {"606.06", 7.46, Edge::Right},
        {"202.02", 5.86, Edge::Right},
        {"505.05", 6.64, Edge::Right},
        {"1,010.10", 7.46, Edge::Right},
        {"Box|includes", 3.85, Edge::Left},  // box 7's text
        {"Institution", 3.85, Edge::Left},
        {"ACCT:", 0.60, Edge::Left},
        {"EMAIL:", 3.01, Edge::Left},
        // the summary
        {"Total", 0.60, Edge::Left},
        {"2|Total", 2.03, Edge::Left},
        {"123456790", 2.03, Edge::Left},
        {"$202.02", 5.86, Edge::Right},
        {"$808.08", 6.64, Edge::Right},
        {"$1,212.12", 7.46, Edge::Right},
        {"$404.04", 5.86, Edge::Right},
        {"$1,010.10", 6.64, Edge::Right},
        {"$2,020.20", 7.46, Edge::Right}},
       0.18,
       6 * 0.18 + 0.10},
  };
}

// The nth word reading `text` (the reader writes an apostrophe as "&apos;"); a check mark "[ X ]"
// may come as one word or as three. "2|Total" is the nth word "2" on the line of the first
// "Total".
const PdfWord* WordAt(const std::vector<PdfWord>& words, const QString& text, int nth = 0) {
  const PdfWord* line = nullptr;
  QString wanted = text;
  if (const qsizetype bar = text.indexOf('|'); bar > 0) {
    line = WordAt(words, text.mid(bar + 1));
    if (!line) return nullptr;
    wanted = text.left(bar);
  }
  std::vector<const PdfWord*> found;
  for (const PdfWord& w : words) {
    QString t = QString(w.Text).replace("&apos;", "'");
    if (wanted == "[" && t.startsWith('[')) t = "[";
    if (wanted == "X" && (t == "[X]" || t == "[ X ]")) t = "X";
    if (line && std::abs(w.YMin - line->YMin) > 2) continue;
    if (t == wanted) found.push_back(&w);
  }
  // On a given line, from the left.
  if (line)
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->XMin < b->XMin; });
  return nth < int(found.size()) ? found[nth] : nullptr;
}

// The type size of the first laid-out text of the report that reads `text`; 0 when none does.
qreal PointsOf(fvreport::Report& r, const QString& text) {
  for (int p = 0; p < r.pageCount(); ++p)
    for (const fvreport::PageItem& item : r.page(p).items)
      if (const auto* t = std::get_if<fvreport::TextItem>(&item); t && t->text.trimmed() == text)
        return t->font.pointSizeF();
  return 0;
}

class T98ReportPlacesTest : public printtest::PrintTest,
                            public ::testing::WithParamInterface<ReportCase> {
 protected:
  fvform::TFormWindow* OpenWithTwoReturns(const ReportCase& c) {
    c.registerForm();
    Values first = kCommon;
    for (const auto& [k, v] : c.values) first[k] = v;
    Values second = first;
    second["Name1"] = QString("YAK YOUNG");
    second["NameControl"] = QString("YOUN");
    second["TIN"] = QString("000000001");
    second["DeliveryPoint"] = QString("07");
    AddReturns(c.prefix, {first, second});
    return Open(c.row);
  }
};

TEST_P(T98ReportPlacesTest, ControlReportColumnsAndSummaryStandAtTheirInches) {
  const ReportCase& c = GetParam();
  fvform::TFormWindow* w = OpenWithTwoReturns(c);
  ASSERT_TRUE(w);
  TrptRegister* r =
      c.layout().ControlReport(*w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  ASSERT_TRUE(r);
  const QString path = dir.path() + "/control.pdf";
  ASSERT_TRUE(r->WritePdf(path));
  // Headings in 10 points, the returns' lines in 9.
  EXPECT_EQ(PointsOf(*r->Report(), "Taxpayer ID"), 10);
  EXPECT_EQ(PointsOf(*r->Report(), "ZED ZULU"), 9);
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
}

// The register listings: the name at 0.46, the TIN at 2.73, the street at 3.50, the apartment
// and the account (the 1098-C's vehicle id) at 5.81 and 6.16 (1098-T: 5.79 and 6.09), the
// delivery point under the account; lines in 8 points under 9-point headings and page line.
TEST_P(T98ReportPlacesTest, RegisterColumnsStandAtTheirInchesInEightPoints) {
  const ReportCase& c = GetParam();
  fvform::TFormWindow* w = OpenWithTwoReturns(c);
  ASSERT_TRUE(w);
  Trpt1099Register* r =
      c.layout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
  ASSERT_TRUE(r);
  const QString path = dir.path() + "/register.pdf";
  ASSERT_TRUE(r->WritePdf(path));
  EXPECT_EQ(PointsOf(*r->Report(), "ZED ZULU"), 8);
  EXPECT_EQ(PointsOf(*r->Report(), "Taxpayer ID"), 9);
  EXPECT_EQ(PointsOf(*r->Report(), "Page 1"), 9);
  delete r;
  const std::vector<PdfWord> words = formtest::PdfWords(path);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  const bool t98t = QString(c.name) == "T98T";
  const char* account = QString(c.name) == "T98C" ? "VINVIN123" : "ACC-9";
  // (The 1098-T's account heading, at 6.09 as the layout puts it, passes the right margin: the
  // margins are not checked here.)
  const std::vector<Place> places = {{"ZED", 0.46, Edge::Left},
                                     {"123-45-6789", 2.73, Edge::Left},
                                     {"1|ZED", 3.50, Edge::Left},  // the street "1 MAIN"
                                     {"4B", t98t ? 5.79 : 5.81, Edge::Left},
                                     {account, t98t ? 6.09 : 6.16, Edge::Left},
                                     {"DP", t98t ? 6.09 : 6.16, Edge::Left}};
  for (const Place& p : places) {
    SCOPED_TRACE(p.word);
    const PdfWord* word = WordAt(words, p.word);
    ASSERT_TRUE(word);
    EXPECT_NEAR(word->XMin, formtest::ReportX(p.inches), 2.5);
  }
  // The delivery point stands under the account, on the return's second line.
  const PdfWord* dp = WordAt(words, "DP");
  const PdfWord* acct = WordAt(words, account, 1);  // the second return's, which has one
  ASSERT_TRUE(dp && acct);
  EXPECT_GT(dp->YMin, acct->YMin + 2);
  EXPECT_LT(dp->YMin, acct->YMin + 14);
}

INSTANTIATE_TEST_SUITE_P(Reports, T98ReportPlacesTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace t98_report_places_test
