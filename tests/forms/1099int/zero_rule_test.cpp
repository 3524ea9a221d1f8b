// Zero amounts on the printed forms of 1099-INT, 1099-DIV, 1099-B, 1099-C, 1099-CAP, 1099-OID,
// 1099-PATR and 1099-Q for a corrections client:
// a return prints its zero boxes as "0.00" by its own CORR (G) mark, on the dot-matrix, laser
// and form-image paths alike, while its CORR (C) sibling leaves them blank as any return does
// under zero suppression (the client's corrections flag does not decide it).
#include "core/FormCatalog.h"
#include "forms/1099b/BPrint.h"
#include "forms/1099b/fmB.h"
#include "forms/1099c/CPrint.h"
#include "forms/1099c/fmC.h"
#include "forms/1099cap/CAPPrint.h"
#include "forms/1099cap/fmCAP.h"
#include "forms/1099div/DIVIPrint.h"
#include "forms/1099div/fmDIVI.h"
#include "forms/1099int/IntPrint.h"
#include "forms/1099int/fmINT.h"
#include "forms/1099oid/OIDPrint.h"
#include "forms/1099oid/fmOID.h"
#include "forms/1099patr/PatrPrint.h"
#include "forms/1099patr/fmPATR.h"
#include "forms/1099q/QPrint.h"
#include "forms/1099q/fmQ.h"
#include "printing/CopyTable.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "taxchild/FormPrint.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/form_image_checks.h"

namespace zero_rule_test {
namespace {

using printtest::TMemorySink;
using printtest::Values;
using Job = TMemorySink::Job;

// Runs one scenario over eight forms: a client with the corrections flag on gets two returns
// without amounts, one marked CorrectedG and one CorrectedC. Each return is then printed alone
// through the dot-matrix, laser and form-image paths, and the output is searched for "0.00". A
// FormCase supplies what differs between forms: the catalogue row that opens the window, the table
// prefix used to add and find the returns, the registration function and the print layout. The row
// and the prefix must belong to the same form.
struct FormCase {
  const char* name;
  int row;
  const char* prefix;
  void (*registerForm)();
  const fvform::TFormPrintLayout& (*layout)();
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// FormCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class ZeroRuleTest : public printtest::PrintTest, public ::testing::WithParamInterface<FormCase> {
 protected:
  // Finds a return's Counter by its first name line, as the print request selects a return by that
  // number. Gives 0 when no row matches, which the test refuses before printing.
  qint64 CounterOf(const QString& name) {
    const auto rows =
        FVDM->ZADOVeroDoreBase.select("SELECT Counter FROM {" + QString(GetParam().prefix) +
                                          ::ActiveClientId + "} WHERE Name1 = :name",
                                      {{"name", name}});
    return rows.isEmpty() ? 0 : rows.first().value(0).toLongLong();
  }
};

TEST_P(ZeroRuleTest, ACorrGReturnPrintsItsZerosAndACorrCReturnLeavesThemBlank) {
  const FormCase& f = GetParam();
  f.registerForm();
  // The flag is the same for both returns, so any difference in their output must come from their
  // own marks.
  SetClient({{"CorrectedReturns", true}});
  AddReturns(f.prefix,
             {{{"TINType", "SSN"}, {"TIN", "100000001"}, {"Name1", "GEE"}, {"CorrectedG", true}},
              {{"TINType", "SSN"}, {"TIN", "100000002"}, {"Name1", "CEE"}, {"CorrectedC", true}}});
  fvform::TFormWindow* w = Open(f.row);
  ASSERT_TRUE(w);
  const fvform::TFormPrintLayout& layout = f.layout();
  struct Case {
    const char* name;
    bool zeros;
  };
  for (const Case& c : {Case{"GEE", true}, Case{"CEE", false}}) {
    SCOPED_TRACE(c.name);
    fvform::TPrintRequest q;
    // Restricts the run to one return, so the other's zeros can't get into the searched output;
    // r.Printed is then expected to be 1.
    q.SingleCounter = static_cast<int>(CounterOf(c.name));
    ASSERT_GT(q.SingleCounter, 0);
    // Dot matrix.
    {
      // The sink keeps a pointer to this list, so the list is declared before the printer and
      // outlives it.
      QList<Job> jobs;
      fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
      // Zero suppression is on for both returns. GEE must show "0.00" in spite of it, and CEE must
      // not.
      printer.SuppressZero = true;
      const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, layout, printer, q);
      ASSERT_EQ(r.Printed, 1) << r.Error.toStdString();
      ASSERT_EQ(jobs.size(), 1);
      // Shows that the return really was printed; otherwise an empty page would pass as a form
      // with blank zeros for CEE.
      EXPECT_TRUE(jobs[0].Bytes.contains(c.name));
      EXPECT_EQ(jobs[0].Bytes.contains("0.00"), c.zeros) << "dot matrix";
    }
    // Laser, on the pre-printed copy A.
    {
      QList<Job> jobs;
      fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
      printer.SuppressZero = true;
      const fvform::TPrintRunResult r =
          fvform::RunLaser(*w, layout, printer, {{"Copy A", QString(), false, true}}, q, true);
      ASSERT_EQ(r.Printed, 1) << r.Error.toStdString();
      ASSERT_EQ(jobs.size(), 1);
      EXPECT_EQ(jobs[0].Bytes.contains("0.00"), c.zeros) << "laser";
    }
    // Form images: copy B's template tokens.
    {
      fvprint::TCopySelection copies(fvprint::CopiesForForm(w->Description().FormName));
      copies.Check(fvprint::CopyKey::B, true);
      // The file is named after the return, so the text read back can't be that of the other one.
      const QString path = dir.path() + "/" + c.name + ".pdf";
      const QString error = formtest::PrintFormImagesToPdf(*w, layout, copies, path, q);
      ASSERT_TRUE(error.isEmpty()) << error.toStdString();
      const QString text = printtest::PdfText(path);
      // The skip leaves the whole test, not just this block; the dot-matrix and laser checks of
      // the current return have already run by then.
      if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
      EXPECT_TRUE(text.contains(c.name));
      EXPECT_EQ(text.contains("0.00"), c.zeros) << "form image";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ZeroRuleTest,
    ::testing::Values(FormCase{"Int", fi1099INT, "T006", &TfvINT::Register, &IntPrintLayout},
                      FormCase{"Div", fi1099DIV, "T001", &TfvDIVI::Register, &DIVIPrintLayout},
                      FormCase{"B", fi1099B, "T00B", &TfvB::Register, &BPrintLayout},
                      FormCase{"C", fi1099C, "T005", &TfvC::Register, &CPrintLayout},
                      FormCase{"Cap", fi1099CAP, "T00P", &TfvCAP::Register, &CAPPrintLayout},
                      FormCase{"Oid", fi1099OID, "T00D", &TfvOID::Register, &OidPrintLayout},
                      FormCase{"Patr", fi1099PATR, "T007", &TfvPATR::Register, &PatrPrintLayout},
                      FormCase{"Q", fi1099Q, "T00Q", &TfvQ::Register, &QPrintLayout}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zero_rule_test
