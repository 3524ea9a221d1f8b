// The "~" token values of the form-image templates of 1099-MISC, 1099-K and 1099-LTC, as each
// window's registered print layout gives them for varied returns (amounts zero and not, the
// zero rule on and off, the corrected flag, a foreign recipient, truncated TINs). One text file
// a form of sorted "token=value" lines, a block a return and run setting: the known good values
// of this program; any change to a form's tokens shows here.
#include <algorithm>

#include "forms/1099k/fmK.h"
#include "forms/1099ltc/fmLTC.h"
#include "forms/1099misc/fmMISC.h"
#include "taxchild/FormPrint.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace golden_tokens_test {

using printtest::Values;

// The run settings each return's tokens are taken under.
struct Setting {
  // Printed in each block's header, so renaming a setting changes all the golden files.
  const char* name;
  // The first two are arguments of TokenValues; the last two are set on the print context.
  bool suppressZero, correctedFlag, truncateTIN, suppressDashes;
};
// The order here is the order of the blocks under each return. Truncated TINs and suppressed
// dashes are tried in separate settings, and each changes together with suppressZero, so a
// difference from the plain block can come from more than one flag.
const Setting kSettings[] = {
    {"plain", false, false, false, false},
    {"suppress-zero truncated", true, false, true, false},
    {"suppress-zero corrected no-dashes", true, true, false, true},
};

// Every return of the window's table under every setting, as sorted lines with a header a block.
// Control characters of a value are written as \xNN so the file stays text.
QByteArray TokenText(fvform::TFormWindow& w, const QString& className) {
  // A class without a registered layout gives empty text. The test asserts the layout first, so
  // that a missing one is reported as such and not as a golden mismatch.
  const fvform::TFormPrintLayout* layout = fvform::FormPrintLayout(className);
  if (!layout) return {};
  const QStringList payer = fvform::PayerLinesFor(layout->LaserPayerLines);
  QByteArray out;
  // This is the window's own table, not a copy: the loop moves its cursor and leaves it at the
  // end.
  fvdb::Table& t = *w.txForm;
  for (t.first(); !t.eof(); t.next()) {
    for (const Setting& s : kSettings) {
      // Built anew for each setting, so that flags set for one block don't carry over to the next.
      fvform::TPrintContext ctx = fvform::MakePrintContext(t, *layout, payer);
      ctx.TruncateTIN = s.truncateTIN;
      ctx.SuppressDashes = s.suppressDashes;
      const QHash<QString, QString> m =
          fvform::TokenValues(*layout, ctx, s.suppressZero, s.correctedFlag);
      QStringList lines;
      for (auto it = m.cbegin(); it != m.cend(); ++it) {
        QString v;
        // A line feed (10) becomes \x0a and a tab (9) becomes \x09, which keeps each token on one
        // line. Other characters, a backslash included, pass through unchanged.
        for (QChar ch : it.value())
          v += ch.unicode() < 32 ? QString("\\x%1").arg(ch.unicode(), 2, 16, QChar('0')) : ch;
        lines << it.key() + "=" + v;
      }
      // QHash has no fixed iteration order, so without the sort the same tokens could come out as
      // different bytes from one run to the next.
      std::sort(lines.begin(), lines.end());
      // The first header for kMiscFull reads "# JOHN SMITH / plain".
      out += "# " + t.fieldByName("Name1").asString().toUtf8() + " / " + s.name + "\n";
      out += lines.join("\n").toUtf8() + "\n";
    }
  }
  return out;
}

// The payer's state ID numbers, which the windows show and print beside each state.
void AddStateIds() {
  // The table is shared through the data module and may already be open; it is left open for the
  // windows.
  fvdb::Table& t = FVDM->Csid;
  if (!t.active()) t.open();
  // OH, IN and IL are states of the returns below. AZ and CA occur in none of them, so they add
  // rows that no return's own state calls for.
  for (const auto& [state, id] :
       {std::pair{"AZ", "AZ-1234567"}, std::pair{"CA", "CA-7654321"}, std::pair{"OH", "OH-5550001"},
        std::pair{"IN", "IN-5550002"}, std::pair{"IL", "IL-5550003"}}) {
    t.append();
    t.fieldByName("ClientID").setAsString(::ActiveClientId);
    t.fieldByName("State").setAsString(state);
    t.fieldByName("StateID").setAsString(id);
    t.post();
  }
}

// Nearly every amount differs from the others, so a token wired to the wrong box shows in the
// file. Rents and State1Income are the exception, both being 1234.56, and a mix-up of those two
// would not show.
const Values kMiscFull = {{"TINType", "SSN"},
                          {"TIN", "123456789"},
                          {"Name1", "JOHN SMITH"},
                          {"Street", "1 MAIN ST"},
                          {"Apartment", "4B"},
                          {"City", "SPRINGFIELD"},
                          {"State", "IL"},
                          {"Zip", "62701"},
                          {"ZipExt", "1234"},
                          {"Account", "AC-1"},
                          {"Rents", "1234.56"},
                          {"Royalties", "2"},
                          {"Other", "3.01"},
                          {"Federal", "100"},
                          {"Fishing", "5"},
                          {"Medical", "6"},
                          {"Nonemployee", "7000"},
                          {"Substitute", "8"},
                          {"DirectSalesIndicator", true},
                          {"CropInsurance", "10"},
                          {"ExcessGoldenParachute", "13"},
                          {"AttorneyFees", "14"},
                          {"Box15a", "15.1"},
                          {"Box15b", "15.2"},
                          {"SecondTINNotice", true},
                          {"FATCA", true},
                          {"State1", "IL"},
                          {"State1IncomeTax", "12.50"},
                          {"State1Income", "1234.56"},
                          {"State2", "IN"},
                          {"State2IncomeTax", "1"},
                          {"State2Income", "99"}};
// Rents is an explicit zero and the other amounts are absent, so the zero rule meets both.
// CorrectedG marks the return itself as corrected, apart from the correctedFlag of the run, which
// is on in one setting only.
const Values kMiscZero = {{"TINType", "EIN"},      {"TIN", "987654321"},
                          {"Name1", "MARY JONES"}, {"Name2", "JONES CONSULTING"},
                          {"Street", "22 OAK RD"}, {"Street2", "SUITE 9"},
                          {"City", "AKRON"},       {"State", "OH"},
                          {"Zip", "44308"},        {"CorrectedG", true},
                          {"Rents", "0"}};
const Values kMiscForeign = {{"TINType", "SSN"},        {"TIN", "333224444"},
                             {"Name1", "LEE FOO"},      {"Foreign", true},
                             {"Street", "9 KING ST W"}, {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                             {"Other", "750"},          {"Medical", "20.01"}};

// January to November hold 1 to 11, which add to 66, and December's 11934 brings the year to the
// 12000 of Gross. As no two months are equal, a shift by one month shows at once.
const Values kKFull = {{"TINType", "EIN"},
                       {"TIN", "456789012"},
                       {"Name1", "SHOP LLC"},
                       {"Street", "7 MARKET ST"},
                       {"City", "AKRON"},
                       {"State", "OH"},
                       {"Zip", "44308"},
                       {"Account", "K-1"},
                       {"Gross", "12000"},
                       {"CardNotPresent", "3000"},
                       {"MCC", "5411"},
                       {"NumTrx", 250},
                       {"TypePC", true},
                       {"Federal", "24"},
                       {"PSEName", "OWN PSE LLC"},
                       {"PSEPhone", "6145550123"},
                       {"Jan", "1"},
                       {"Feb", "2"},
                       {"Mar", "3"},
                       {"Apr", "4"},
                       {"May", "5"},
                       {"Jun", "6"},
                       {"Jul", "7"},
                       {"Aug", "8"},
                       {"Sep", "9"},
                       {"Oct", "10"},
                       {"Nov", "11"},
                       {"Dec", "11934"},
                       {"SecondTINNotice", true},
                       {"State1", "OH"},
                       {"State1Tax", "40"},
                       {"State2", "IN"},
                       {"State2Tax", "1.5"}};
// No amount and no transaction count is given at all, unlike kMiscZero with its explicit zero, so
// the tokens come from unset fields.
const Values kKZero = {{"TINType", "SSN"},   {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
                       {"Street", "1 MAIN"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                       {"Zip", "62701"},     {"TypeTP", true},        {"CorrectedG", true}};
const Values kKForeign = {{"TINType", "SSN"},
                          {"TIN", "333224444"},
                          {"Name1", "LEE FOO"},
                          {"Foreign", true},
                          {"Street", "9 KING ST W"},
                          {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                          {"Gross", "50"},
                          {"NumTrx", 1},
                          {"Dec", "50"}};

// InsZip holds all nine digits in one field without a dash, whereas kMiscFull has its recipient's
// extension in ZipExt.
const Values kLtcFull = {{"TINType", "SSN"},
                         {"TIN", "100000001"},
                         {"Name1", "PAT ONE"},
                         {"Street", "5 ELM ST"},
                         {"City", "TOLEDO"},
                         {"State", "OH"},
                         {"Zip", "43604"},
                         {"Account", "L-1"},
                         {"Box1", "1500"},
                         {"Box2", "250.75"},
                         {"PerDiem", true},
                         {"InsTIN", "555667777"},
                         {"InsName1", "ANN INSURED"},
                         {"InsName2", "BY GUARDIAN"},
                         {"InsStreet", "8 PINE RD"},
                         {"InsStreet2", "APT 4"},
                         {"InsCity", "LIMA"},
                         {"InsState", "OH"},
                         {"InsZip", "458011234"},
                         {"Chronic", true},
                         {"Certified", QDate(2015, 3, 4)},
                         {"Qualified", true}};
// Takes the other side of both check box pairs than kLtcFull does: Reimbursed for PerDiem and
// Terminal for Chronic.
const Values kLtcZero = {
    {"TINType", "EIN"},     {"TIN", "100000004"},    {"Name1", "CARE TRUST"},
    {"Street", "4 ELM"},    {"City", "TOLEDO"},      {"State", "OH"},
    {"Zip", "43604"},       {"Box1", "0"},           {"Reimbursed", true},
    {"CorrectedG", true},   {"InsTIN", "555667779"}, {"InsName1", "CY INSURED"},
    {"InsStreet", "3 OAK"}, {"InsCity", "LIMA"},     {"InsState", "OH"},
    {"InsZip", "45801"},    {"Terminal", true}};
// Both the recipient and the insured have a foreign last line in Street3 and InsStreet3, while the
// one Foreign flag is set for the return. No payment type or illness status is given.
const Values kLtcForeign = {{"TINType", "SSN"},
                            {"TIN", "100000002"},
                            {"Name1", "PIERRE DUPONT"},
                            {"Foreign", true},
                            {"Street", "9 RUE NOIRE"},
                            {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                            {"Box1", "300"},
                            {"InsTIN", "876543210"},
                            {"InsName1", "JEAN ASSURE"},
                            {"InsStreet", "3 RUE BLANCHE"},
                            {"InsStreet3", "MONTREAL QC H2X 1Y4 CANADA"}};

class GoldenTokensTest : public printtest::PrintTest {};

// The token map of each form's layout for a full return, one of zero amounts marked corrected,
// and a foreign recipient, each under three run settings.
TEST_F(GoldenTokensTest, FormImageTokensOfMiscKAndLtcAreTheKnownValues) {
  TfvMISC::Register();
  TfvK::Register();
  TfvLTC::Register();
  // Reads ActiveClientId before SetClient runs, so the fixture must have set the active client by
  // then.
  AddStateIds();
  // The client's settlement entity name and phone differ from those of kKFull (OWN PSE LLC,
  // 6145550123), so the file shows which of the two a token took. The other two 1099-K returns
  // name no entity of their own.
  SetClient({{"T99KPSE", false},
             {"T99KEPF", false},
             {"T99KTPP", true},
             {"T99KPSEName", "CLIENT PSE INC"},
             {"T99KPSEPhone", "8005550199"},
             {"Name2", "PAYMENTS DIVISION"}});
  // The class name is the key the layout is looked up by, so it must match the name the window
  // registers under.
  struct Case {
    int form;
    const char* prefix;
    const char* className;
    std::vector<Values> returns;
    const char* golden;
  };
  // Three returns under three settings make nine blocks in each golden file.
  const Case cases[] = {
      {fi1099MISC, "T00A", "TfvMISC", {kMiscFull, kMiscZero, kMiscForeign}, "misc_tokens.txt"},
      {fi1099K, "T0MC", "TfvK", {kKFull, kKZero, kKForeign}, "k_tokens.txt"},
      {fi1099LTC, "T00T", "TfvLTC", {kLtcFull, kLtcZero, kLtcForeign}, "ltc_tokens.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    AddReturns(c.prefix, c.returns);
    fvform::TFormWindow* w = Open(c.form);
    ASSERT_TRUE(w);
    ASSERT_TRUE(fvform::FormPrintLayout(c.className));
    // Must come before the window is deleted, as it walks the window's table. The text is a value
    // of its own and doesn't depend on the window afterwards.
    const QByteArray text = TokenText(*w, c.className);
    printtest::ExpectGolden(text, c.golden);
    delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

}  // namespace golden_tokens_test
