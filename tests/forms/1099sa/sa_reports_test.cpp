// Tests of the 1099-SA control report and register listing: the totals of boxes 1, 2 and 4
// and the TIN hash over the non-void returns (a void one listed but left out), the marks of
// box 5 and the masked TINs of the control report, and the register listing with its Missing
// TIN variant.
#include "forms/1099sa/MSAPrint.h"
#include "forms/1099sa/fmMSA.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace sareportstest {
namespace {

using printtest::Values;

Values Return(const char* name, const char* tin, const char* box1, const char* source) {
  return {{"TINType", "SSN"},        {"TIN", tin},    {"Name1", name},      {"Street", "5 ELM ST"},
          {"City", "TOLEDO"},        {"State", "OH"}, {"Zip", "43604"},     {"Box1", box1},
          {"DistributionCode", "1"}, {source, true},  {"Account", "HSA-9"}, {"Summary", true}};
}

class SAReportsTest : public printtest::PrintTest {
 protected:
  fvform::TFormWindow* OpenWith() {
    TfvMSA::Register();
    Values first = Return("PAT ONE", "200000000", "100.00", "Box5HSA");
    first["Box2"] = QString("2.50");
    Values second = Return("PAT TWO", "000000001", "50.25", "Box5Archer");
    second["Box4"] = QString("7000");
    Values voided = Return("PAT VOID", "300000000", "999.00", "Box5MSA");
    voided["Void"] = true;
    Values missing = Return("PAT NOTIN", "", "1.00", "Box5MSA");
    missing["TINType"] = QString("N/A");
    AddReturns("T00M", {first, second, voided, missing});
    return Open(fi1099SA);
  }
};

TEST_F(SAReportsTest, ControlReportTotalsTheNonVoidReturns) {
  fvform::TFormWindow* w = OpenWith();
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/sa_control.pdf";
  TrptRegister* r = MSAPrintLayout().ControlReport(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false, true);
  ASSERT_TRUE(r->WritePdf(path));
  // 200000000 + 1: the void return and the missing TIN add nothing.
  EXPECT_EQ(r->HashTotal(), 200000001);
  delete r;
  const QString text = printtest::PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const QString& e :
       {QString("1099-SA Control Report"), QString("TIN 31-1234567"),
        QString("Total recipients recorded:"), QString("200000001"), QString("$151.25"),
        QString("$2.50"), QString("$7,000.00"), QString("HSA"), QString("Archer"), QString("MA"),
        QString("VOID"), QString("ACCT: HSA-9"), QString("XXX-XX-0001")})
    EXPECT_TRUE(text.contains(e)) << e.toStdString();
  EXPECT_FALSE(text.contains("$1,150.25"));  // the void return's box 1 is not in the total
  EXPECT_FALSE(text.contains("000-00-0001"));
  EXPECT_EQ(w->txForm->recordCount(), 4);
}

TEST_F(SAReportsTest, RegisterListingAndItsMissingTinVariant) {
  fvform::TFormWindow* w = OpenWith();
  ASSERT_TRUE(w);
  for (bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "missing TIN" : "all");
    const QString path = dir.path() + (missing ? "/missing.pdf" : "/reg.pdf");
    Trpt1099Register* r =
        MSAPrintLayout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
    if (missing) r->SetMissingTINMode(true);
    ASSERT_TRUE(r->WritePdf(path));
    delete r;
    const QString text = printtest::PdfText(path);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    EXPECT_TRUE(
        text.contains(missing ? "1099-SA Missing TIN Register" : "1099-SA Register Listing"));
    EXPECT_TRUE(text.contains("PAT NOTIN"));
    EXPECT_EQ(text.contains("PAT ONE"), !missing);
  }
  EXPECT_EQ(w->txForm->recordCount(), 4);  // the variant's filter is gone again
}

}  // namespace
}  // namespace sareportstest
