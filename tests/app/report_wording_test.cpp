// The page header of every form window's control report and register listing in the assembled
// program: the client's TIN line says it as the form's report does ("Taxpayer ID ", "TIN ",
// "Filer's TIN ", the 1099-K filer types after it), and the sort line under the natural order
// reads "Sorted by Natural Order". The wording is typed here from the written report layouts.
#include "platform/db/Table.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

struct WordingCase {
  const char* form;               // the Forms menu item
  const char* clientLine;         // the control report's TIN line for the payer "36-1234567"
  const char* account = nullptr;  // the register's account column, where the layout names it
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
    {"1099-R", "Filer's TIN 36-1234567"},
    {"1099-S", "Filer's TIN 36-1234567"},
    {"1099-SA", "TIN 36-1234567"},
    {"1098", "TIN 36-1234567"},
    {"1098-E", "TIN 36-1234567"},
    {"1098-T", "TIN 36-1234567"},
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
    EXPECT_EQ(heads.value(1), c.clientLine);
    EXPECT_EQ(heads.value(2), "Sorted by Natural Order");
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

}  // namespace
}  // namespace apptest
