// Where the register listings of 1099-C, 1099-CAP, 1099-OID, 1099-PATR, 1099-Q, 1099-R, 1099-S
// and 1099-SA put their columns: the places typed below from the listings' layouts (inches from
// the left margin), the delivery point under the account, the account column's heading, and the
// return's lines in 8 points under 9-point headings.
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
#include "forms/1099r/RPrint.h"
#include "forms/1099r/fmR.h"
#include "forms/1099s/SPrint.h"
#include "forms/1099s/fmS.h"
#include "forms/1099sa/MSAPrint.h"
#include "forms/1099sa/fmMSA.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/report_items.h"

namespace c_register_places_test {
namespace {

using printtest::Values;

// One listing to check. Only the two headings and the place of the "Apt." column differ from
// listing to listing; the other places are typed once, in the test itself. prefix goes to
// AddReturns with the return to store, and row goes to Open to get that form's window.
struct RegisterCase {
  const char* name;
  int row;
  const char* prefix;
  void (*registerForm)();
  const fvform::TFormPrintLayout& (*layout)();
  const char* nameHeading;
  const char* accountHeading;
  double apartment;  // inches from the left margin of the "Apt." column
};
// GoogleTest finds this overload by argument lookup, so it has to stay in the namespace of
// RegisterCase. Without it a failure would show the parameter as raw bytes instead of the case's
// name.
void PrintTo(const RegisterCase& c, std::ostream* os) { *os << c.name; }

// The "Apt." column stands at 5.81 inches in each listing but SA, which has it at 5.85, and S
// alone heads its account column "Account/Escrow No.".
std::vector<RegisterCase> Cases() {
  return {
      {"C", fi1099C, "T005", &TfvC::Register, &CPrintLayout, "Debtor's Name", "Account Number",
       5.81},
      {"CAP", fi1099CAP, "T00P", &TfvCAP::Register, &CAPPrintLayout, "Shareholder's Name",
       "Account Number", 5.81},
      {"OID", fi1099OID, "T00D", &TfvOID::Register, &OidPrintLayout, "Recipient's Name",
       "Account Number", 5.81},
      {"PATR", fi1099PATR, "T007", &TfvPATR::Register, &PatrPrintLayout, "Recipient's Name",
       "Account Number", 5.81},
      {"Q", fi1099Q, "T00Q", &TfvQ::Register, &QPrintLayout, "Recipient's Name", "Account Number",
       5.81},
      {"R", fi1099R, "T009", &TfvR::Register, &RPrintLayout, "Recipient's Name", "Account Number",
       5.81},
      {"S", fi1099S, "T00S", &TfvS::Register, &SPrintLayout, "Transferor's Name",
       "Account/Escrow No.", 5.81},
      {"SA", fi1099SA, "T00M", &TfvMSA::Register, &MSAPrintLayout, "Recipient's Name",
       "Account Number", 5.85},
  };
}

class RegisterPlacesTest : public printtest::PrintTest,
                           public ::testing::WithParamInterface<RegisterCase> {};

// Stores one return, opens its window, generates the listing from the window's table and compares
// the places and font sizes of the texts in the finished report.
TEST_P(RegisterPlacesTest, ColumnsStandWhereTheLayoutPutsThem) {
  const RegisterCase& c = GetParam();
  c.registerForm();
  // The values differ from one another so that each text found on the page points to one column.
  // CorrectedC is set to bring out the "(C)" mark, and Name2 and DeliveryPoint to fill the second
  // line of the return.
  AddReturns(c.prefix, {{{"TINType", "SSN"},
                         {"TIN", "123456789"},
                         {"NameControl", "NCZZ"},
                         {"Name1", "ZED ZULU"},
                         {"Name2", "CO TRUSTEE"},
                         {"Street", "1 MAIN"},
                         {"Apartment", "4B"},
                         {"City", "DAYTON"},
                         {"State", "OH"},
                         {"Zip", "45402"},
                         {"Account", "ACC-1"},
                         {"DeliveryPoint", "07"},
                         {"CorrectedC", true}}});
  fvform::TFormWindow* w = Open(c.row);
  ASSERT_TRUE(w);
  std::unique_ptr<Trpt1099Register> r(
      c.layout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false));
  ASSERT_TRUE(r);
  ASSERT_GT(r->Generate(), 0);
  const std::vector<formtest::PlacedText> t = formtest::ReportTexts(*r->Report());
  // The second line shares the columns of the first: "(C)" stands under the name control at 0.00,
  // "CO TRUSTEE" under the name at 0.46 and "DP 07" under the account at 6.16. The TIN is stored
  // as bare digits and expected with its dashes.
  formtest::ExpectPlaces(t, {{"Name", 0.00},
                             {c.nameHeading, 0.46},
                             {"Taxpayer ID", 2.73},
                             {"Street Address", 3.50},
                             {"Apt.", c.apartment},
                             {c.accountHeading, 6.16},
                             {"NCZZ", 0.00},
                             {"ZED ZULU", 0.46},
                             {"123-45-6789", 2.73},
                             {"1 MAIN", 3.50},
                             {"4B", c.apartment},
                             {"ACC-1", 6.16},
                             {"(C)", 0.00},
                             {"CO TRUSTEE", 0.46},
                             {"DP 07", 6.16}});
  // 8-point lines under 9-point headings.
  const auto size = [&](const char* text) {
    // Page items are a variant, so anything but text is passed over. The first text that matches
    // after trimming gives the size; a text that is not on page 0 gives 0.0, which fails the
    // comparisons below.
    for (const fvreport::PageItem& item : r->Report()->page(0).items)
      if (const auto* i = std::get_if<fvreport::TextItem>(&item); i && i->text.trimmed() == text)
        return i->font.pointSizeF();
    return 0.0;
  };
  EXPECT_DOUBLE_EQ(size("ZED ZULU"), 8);
  EXPECT_DOUBLE_EQ(size("DP 07"), 8);
  EXPECT_DOUBLE_EQ(size("Taxpayer ID"), 9);
}

// The case's name ends the test's name, as in
// Registers/RegisterPlacesTest.ColumnsStandWhereTheLayoutPutsThem/SA. GoogleTest wants these names
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Registers, RegisterPlacesTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace c_register_places_test
