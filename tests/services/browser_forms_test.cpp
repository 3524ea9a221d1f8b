// The integrated browser's Fill-in values and capture rules, checked against tables typed from
// the field lists of the IRS FIRE and SSA BSO pages: which field gets which transmitter value in
// each mode, the telephone parts, and which typed value is kept.
#include "services/browser/BrowserForms.h"

#include <gtest/gtest.h>

namespace {

using fvbrowser::TBrowserModes;
using fvbrowser::TFieldValue;

// Each member gets a text of its own, so a value landing in the wrong field or taken from the
// wrong mode shows up in the comparison. Name1 ends in a blank on purpose, and ContactTelephone
// runs ten digits and a five-digit extension together.
fvbrowser::TTransmitterValues Sample() {
  fvbrowser::TTransmitterValues t;
  t.TIN = "361234567";
  t.TCC = "12ABC";
  t.TUID = "PRODUSER";
  t.TPSWD = "ProdPass1!";
  t.TPIN = "1111111111";
  t.TTUID = "TESTUSER";
  t.TTPSWD = "TestPass1!";
  t.TTPIN = "2222222222";
  t.Name1 = "ACME PAYROLL ";
  t.Address = "1 MAIN ST";
  t.City = "SPRINGFIELD";
  t.State = "IL";
  t.Zip = "62701";
  t.ContactName = "PAT DOE";
  t.ContactTelephone = "217555010112345";
  t.ContactEmail = "pat@example.com";
  t.PIN = "BSOUSER";
  t.SPSWD = "BsoPass1!";
  return t;
}

TEST(BrowserFillIn, FieldsAndValuesByMode) {
  // Whole lists are compared, so the order of the fields counts as well as their values. The
  // password and the PIN each appear twice, once for the current field and once for its OLD twin,
  // and the company name has lost its trailing blank.
  const QList<TFieldValue> production{
      {"txtUserid", "PRODUSER"},     {"txtPassword", "ProdPass1!"}, {"txtOLDPassword", "ProdPass1!"},
      {"txtCompany", "ACME PAYROLL"}, {"txtAddress", "1 MAIN ST"},   {"txtCity", "SPRINGFIELD"},
      {"txtState", "IL"},            {"txtZip", "62701"},           {"txtPhone", "217"},
      {"txtPhone2", "555"},          {"txtPhone3", "0101"},         {"txTextension", "12345"},
      {"txtContact", "PAT DOE"},     {"txtEmail", "pat@example.com"}, {"txtTCC", "12ABC"},
      {"txtEIN", "361234567"},       {"txtPIN", "1111111111"},      {"txtOLDPIN", "1111111111"}};
  EXPECT_EQ(fvbrowser::FillInValues(Sample(), TBrowserModes{true, false, false}), production);

  // Test mode differs from production in five entries only: index 0 is the user id, 1 and 2 the
  // passwords, 16 and 17 the PINs. Inserting a field into the production list shifts these
  // indexes.
  QList<TFieldValue> test = production;
  test[0].Value = "TESTUSER";
  test[1].Value = test[2].Value = "TestPass1!";
  test[16].Value = test[17].Value = "2222222222";
  EXPECT_EQ(fvbrowser::FillInValues(Sample(), TBrowserModes{true, true, false}), test);

  // Accept takes a fixed CHECKED that comes from no transmitter value; the other two are PIN and
  // SPSWD.
  const QList<TFieldValue> bso{{"userID", "BSOUSER"}, {"Password", "BsoPass1!"},
                               {"Accept", "CHECKED"}};
  EXPECT_EQ(fvbrowser::FillInValues(Sample(), TBrowserModes{false, false, true}), bso);
  EXPECT_TRUE(fvbrowser::FillInValues(Sample(), TBrowserModes{}).isEmpty());
}

TEST(BrowserFillIn, ShortTelephoneFillsFromTheBlankPaddedText) {
  struct Case {
    const char* phone;
    const char* p1;
    const char* p2;
    const char* p3;
    const char* ext;
  };
  // The number is cut by position into 3, 3 and 4 characters, with the rest as extension. So 21755
  // gives 217, then 55, then two empty parts, with no padding blanks left in the results.
  const Case cases[] = {
      {"2175550101", "217", "555", "0101", ""},
      {"21755501", "217", "555", "01", ""},
      {"21755", "217", "55", "", ""},
      {"2175550101123", "217", "555", "0101", "123"},
  };
  for (const Case& c : cases) {
    fvbrowser::TTransmitterValues t = Sample();
    t.ContactTelephone = c.phone;
    // Keyed by name, so this test does not depend on the field order; a name that was not filled
    // in reads as an empty string.
    QMap<QString, QString> got;
    for (const TFieldValue& v : fvbrowser::FillInValues(t, TBrowserModes{true, false, false})) {
      got[v.Name] = v.Value;
    }
    EXPECT_EQ(got["txtPhone"], c.p1) << c.phone;
    EXPECT_EQ(got["txtPhone2"], c.p2) << c.phone;
    EXPECT_EQ(got["txtPhone3"], c.p3) << c.phone;
    EXPECT_EQ(got["txTextension"], c.ext) << c.phone;
  }
}

TEST(BrowserCapture, PickCapturedValue) {
  struct Case {
    const char* current;
    const char* typed;
    const char* kept;
  };
  // The typed text is trimmed first and replaces the current value only if something is left.
  // Three blanks therefore keep OldPass, and a cleared box never wipes a stored value.
  const Case cases[] = {
      {"", "  NewPass ", "NewPass"}, {"OldPass", "NewPass", "NewPass"},
      {"OldPass", " OldPass ", "OldPass"}, {"OldPass", "   ", "OldPass"},
      {"OldPass", "", "OldPass"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fvbrowser::PickCapturedValue(c.current, c.typed), c.kept) << c.typed;
  }
}

TEST(BrowserCapture, TheNewValueOfAChangePageWinsAndModesChooseTheFields) {
  // A FIRE change-password page: the old and the new password, the old and the new PIN.
  const QList<fvbrowser::TFormFields> change{
      {{"txtUserid", "PRODUSER"}, {"txtPassword", "OldPass"}, {"txtNewPassword", "NewPass"},
       {"txtPin", "1111"}, {"txtNewPin", "9999"}}};
  fvbrowser::TCapturedValues c;
  // Both the old and the new field are present on the page, so the result shows which one has
  // precedence: NewPass over OldPass, 9999 over 1111.
  fvbrowser::CaptureValues(c, change, TBrowserModes{true, false, false});
  EXPECT_EQ(c.FireUserId, "PRODUSER");
  EXPECT_EQ(c.FirePassword, "NewPass");
  EXPECT_EQ(c.FirePin, "9999");
  EXPECT_TRUE(c.BsoPassword.isEmpty());

  // The full name of a registration form comes before the user id field.
  fvbrowser::TCapturedValues r;
  // The two fields sit in separate forms of one page, and the empty txtUserid in the second form
  // must not erase the name found in the first.
  fvbrowser::CaptureValues(r, {{{"txtFullName", "NEWUSER"}}, {{"txtUserid", ""}}},
                           TBrowserModes{true, false, false});
  EXPECT_EQ(r.FireUserId, "NEWUSER");

  // BSO: password, then the new ones; FIRE fields are not read.
  fvbrowser::TCapturedValues b;
  // The txtPassword entry is a decoy: in BSO mode it must leave FirePassword empty.
  fvbrowser::CaptureValues(
      b, {{{"password", "Old1"}, {"passwordNew", "New1"}, {"passwordNew2", "New1"},
           {"txtPassword", "x"}}},
      TBrowserModes{false, false, true});
  EXPECT_EQ(b.BsoPassword, "New1");
  EXPECT_TRUE(b.FirePassword.isEmpty());

  // No mode (after the FIRE error page): nothing is taken.
  fvbrowser::TCapturedValues none;
  // The same page that gave values above is used again, so only the modes can account for the
  // empty result.
  fvbrowser::CaptureValues(none, change, TBrowserModes{});
  EXPECT_TRUE(none.FirePassword.isEmpty());
}

TEST(BrowserScripts, ValuesGoInAsDataNotAsScript) {
  // Quotes and brackets in a value could end the string and run as code if pasted in raw. Each
  // pair must appear as a quoted array whose inner quotes are escaped.
  const QString script =
      fvbrowser::FillInScript({{"txtCompany", "A\"); alert('x'); (\""}, {"txtCity", "</script>"}});
  EXPECT_TRUE(script.contains(R"(["txtCompany","A\"); alert('x'); (\""])"));
  EXPECT_TRUE(script.contains(R"(["txtCity","</script>"])"));
}

}  // namespace
