// Printing Forms W-2c and W-3c from the form images: the values of every token of both
// templates (typed here from the form's rules, not read from the code), the pair rule (both
// amounts of a pair when either is not zero, "0.00" beside a non-zero one, nothing for two
// zeros), the W-3c totals, the places of the copies (copy A fixed, the other copies moved by
// the nudge) and PDFs of copy A and the W-3c read back with their word boxes.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "forms/w2c/W2CForms.h"
#include "forms/w2c/W2CPrint.h"
#include "printing/BuiltInTemplates.h"
#include "printing/FormTemplate.h"
#include "printing/PageComposition.h"
#include "printing/PdfOutput.h"
#include "printing/PrintGrid.h"
#include "tests/forms/common/pdf_words.h"

namespace w2cprinttest {
namespace {

// A return built so that each rule of the tokens has a case. Texts are in mixed case because the
// tokens come out in capitals ("dd" becomes "DD"). Fields left out, such as PB12Amt2 and
// CLocal1Tax, stand for blank or zero ones. Several tests share it, and changing a value here
// moves the expected texts and totals of all of them.
TW2CRecord Jane() {
  TW2CRecord r;
  r.Texts = {{"Year", "2014"},          {"SSN", "123456789"},       {"IncorrectSSN", "123456780"},
             {"FirstName", "Jane"},      {"MiddleInitial", "Q"},     {"LastName", "Doe"},
             {"Suffix", "Jr"},           {"Street", "1 Main St"},    {"Street2", ""},
             {"City", "Dayton"},         {"State", "OH"},            {"Zip", "45402"},
             {"ZipExt", "1234"},         {"EmployeeFullName", "Jane Q Doe Jr"},
             {"EmployeePFullName", "Jane Smith"},                    {"PB12Code1", "D"},
             {"CB12Code1", "D"},         {"CB12Code2", "dd"},        {"PB14Line1", "sdi 12.00"},
             {"CB14Line1", "sdi 15.00"}, {"PState1", "OH"},          {"CState1", "OH"},
             {"PState1ID", "OH-1"},      {"CState1ID", "OH-2"},      {"PLocal1", "Dayton"},
             {"CLocal1", "Kettering"}};
  // The pairs cover the cases of the pair rule: zero beside an amount (wages 0 and 1234.56), two
  // amounts (500 and 450), two zeros (social security wages), a negative corrected side (-25.5),
  // and pairs with one side not set at all (300 in CB12Amt2, 7.25 in PLocal1Tax).
  r.Amounts = {{"PWages", 0},        {"CWages", 1234.56},   {"PFederal", 500},  {"CFederal", 450},
               {"PSSWages", 0},      {"CSSWages", 0},       {"PMDTax", 10},     {"CMDTax", -25.5},
               {"PB12Amt1", 100},    {"CB12Amt1", 200},     {"CB12Amt2", 300},
               {"PState1Wages", 0},  {"CState1Wages", 900}, {"PLocal1Tax", 7.25}};
  // One box is marked on the previous side and another on the corrected side, so a mix-up of the
  // two sides shows: only ~13RP and ~13SC may hold an X.
  r.Flags = {{"CorrectedSSNorName", true}, {"PRET", true}, {"CSTA", true}};
  return r;
}

// The tax code "G" is what makes the form name W-2GU in the tests below. The contact and the
// e-mail address are both longer than 25 characters on purpose, for the cut on the W-3c.
TW2CEmployer Acme() {
  TW2CEmployer e;
  e.Lines = {"ACME SUPPLY CO", "100 FIRST AVE", "DAYTON OH 45402", "", ""};
  e.TIN = "311234567";
  e.TINType = "EIN";
  e.EstablishmentNumber = "0007";
  e.TypeOfEmployer = "R";
  e.KindOfEmployer = "T";
  e.MMREFTaxCode = "G";
  e.Contact = "Pat Roe of the payroll department";
  e.Telephone = "9375551212";
  e.EMail = "payroll.department@acme-supply.test";
  e.Fax = "9375551313";
  return e;
}

// An amount as the W-2c prints it: fourteen characters, the digits at the right.
::testing::AssertionResult Amount(const QString& v, const char* digits) {
  // The padding is dropped before comparing, so the tables of expected amounts can hold plain
  // digits such as "500.00".
  if (v.trimmed() != QLatin1String(digits))
    return ::testing::AssertionFailure() << "'" << v.toStdString() << "' is not " << digits;
  // "500.00" has six characters and so needs eight blanks to fill its fourteen. A text that opens
  // with a parenthesis is let off, since the closing one makes it a place longer; the test of ~6C
  // checks that width by itself.
  if (!v.startsWith(QLatin1Char('(')) && v.size() != 14)
    return ::testing::AssertionFailure() << "'" << v.toStdString() << "' is not 14 wide";
  return ::testing::AssertionSuccess();
}

// Both switches are off here, which gives the SSNs and the EIN with their dashes and shows the
// correct SSN. The test after this one turns both on.
TEST(W2CTokens, EveryValueOfAReturn) {
  const QHash<QString, QString> t = W2CTokens(Jane(), Acme(), false, false);
  // Some values are put together from several fields: ~C from the year and the employer's tax
  // code, ~H1 from first name and initial, ~I2 from city, state, ZIP and extension. The second
  // street line is empty, so the city line moves up to ~I2 and leaves ~I3 empty; the ~HI lines
  // close up in the same way below the full name.
  const QHash<QString, QString> texts = {
      {"~A1", "ACME SUPPLY CO"}, {"~A2", "100 FIRST AVE"}, {"~A4", ""},
      {"~B", "31-1234567"},      {"~C", "2014 / W-2GU"},   {"~D", "123-45-6789"},
      {"~E", "X"},               {"~F", "123-45-6780"},    {"~G", "JANE SMITH"},
      {"~H1", "JANE Q"},         {"~H2", "DOE"},           {"~H3", "JR"},
      {"~I1", "1 MAIN ST"},      {"~I2", "DAYTON OH 45402-1234"}, {"~I3", ""},
      {"~HI.1", "JANE Q DOE JR"}, {"~HI.2", "1 MAIN ST"},  {"~HI.3", "DAYTON OH 45402-1234"},
      {"~HI.4", ""},             {"~HI.5", ""},            {"~12ACP", "D"},
      {"~12ACC", "D"},           {"~12BCP", ""},           {"~12BCC", "DD"},
      {"~13SP", ""},             {"~13RP", "X"},           {"~13TP", ""},
      {"~13SC", "X"},            {"~13RC", ""},            {"~14.1P", "SDI 12.00"},
      {"~14.1C", "SDI 15.00"},   {"~14.4P", ""},           {"~14.4C", ""},
      {"~15.1P", "OH"},          {"~15.1IDP", "OH-1"},     {"~15.1IDC", "OH-2"},
      {"~15.2P", ""},            {"~20.1P", "DAYTON"},     {"~20.1C", "KETTERING"}};
  // value() gives an empty text for a key that is not in the hash, so an expected "" cannot tell
  // an empty token from an absent one. That every token of the template is present is checked with
  // contains() in SizesAndTokens.
  for (auto it = texts.begin(); it != texts.end(); ++it)
    EXPECT_EQ(t.value(it.key()), it.value()) << it.key().toStdString();
  // Pairs: a zero beside a non-zero amount prints 0.00, two zeros print nothing.
  const std::pair<const char*, const char*> amounts[] = {
      {"~1P", "0.00"},      {"~1C", "1234.56"},  {"~2P", "500.00"},   {"~2C", "450.00"},
      {"~12AAP", "100.00"}, {"~12AAC", "200.00"}, {"~12BAP", "0.00"}, {"~12BAC", "300.00"},
      {"~16.1P", "0.00"},   {"~16.1C", "900.00"}, {"~19.1P", "7.25"}, {"~19.1C", "0.00"}};
  // ~12BAP shows that an amount never set counts as zero: PB12Amt2 is not in the return, yet it
  // prints 0.00 because 300 stands beside it. ~19.1C is the same case on the corrected side.
  for (const auto& [token, digits] : amounts) EXPECT_TRUE(Amount(t.value(token), digits)) << token;
  for (const char* empty : {"~3P", "~3C", "~4P", "~12CAP", "~12CAC", "~16.2P", "~18.1C"})
    EXPECT_EQ(t.value(empty), "") << empty;
  // A negative corrected amount in parentheses, blanks before the digits.
  EXPECT_EQ(t.value("~6C").size(), 15);
  // Of the fifteen characters the parentheses take two and "25.50" five, which leaves eight blanks
  // between. The last digit thus stays in the fourteenth place, where a positive amount has it,
  // and the columns line up.
  EXPECT_TRUE(t.value("~6C").startsWith("(  ")) << t.value("~6C").toStdString();
  EXPECT_TRUE(t.value("~6C").endsWith("25.50)"));
  EXPECT_TRUE(Amount(t.value("~6P"), "10.00"));
  // Amounts on the form have no thousands separator, unlike those of the printed reports.
  EXPECT_FALSE(t.value("~1C").contains(','));
}

// One return is changed step by step and its tokens are built anew after each change, because the
// hash holds finished texts and does not follow later edits of the record.
TEST(W2CTokens, ConcealedSsnAndForeignAddresses) {
  TW2CRecord r = Jane();
  // Only the correct SSN is concealed; the previously reported one always prints.
  QHash<QString, QString> t = W2CTokens(r, Acme(), true, true);
  // With both switches on, the correct SSN is empty, while the previous SSN and the EIN remain as
  // bare digits without dashes.
  EXPECT_EQ(t.value("~D"), "");
  EXPECT_EQ(t.value("~F"), "123456780");
  EXPECT_EQ(t.value("~B"), "311234567");
  r.Flags["Foreign"] = true;
  r.Texts["ForeignStatePostalCC"] = "Toronto, ON M5V 2T6";
  r.Texts["ForeignCountry"] = "CANADA";
  r.Texts["Street2"] = "Suite 4";
  t = W2CTokens(r, Acme(), false, false);
  EXPECT_EQ(t.value("~I2"), "SUITE 4");
  EXPECT_EQ(t.value("~I3"), "TORONTO, ON M5V 2T6");
  EXPECT_EQ(t.value("~HI.4"), "TORONTO, ON M5V 2T6");
  EXPECT_EQ(t.value("~HI.5"), "CANADA");
  // A second street line of blanks alone counts as empty. The lines after it move up by one in
  // both blocks, and now the country fits in ~I3.
  r.Texts["Street2"] = "  ";
  t = W2CTokens(r, Acme(), false, false);
  EXPECT_EQ(t.value("~I2"), "TORONTO, ON M5V 2T6");
  EXPECT_EQ(t.value("~I3"), "CANADA");
  EXPECT_EQ(t.value("~HI.4"), "CANADA");
  EXPECT_EQ(t.value("~HI.5"), "");
}

// Four letters have a form name of their own; "P" and an empty code both give the plain W-2. The
// year is taken as passed in, with no tie to a return.
TEST(W2CTokens, TaxYearAndFormByTerritory) {
  const std::pair<const char*, const char*> cases[] = {
      {"V", "2015 / W-2VI"}, {"G", "2015 / W-2GU"}, {"S", "2015 / W-2AS"},
      {"N", "2015 / W-2CM"}, {"P", "2015 / W-2"},   {"", "2015 / W-2"}};
  for (const auto& [code, text] : cases) EXPECT_EQ(W2CTaxYearForm(2015, code), text) << code;
}

// Four returns, each there for one filter of the totals: two marked ones that count, a void one
// and one without the Summary mark. The last two carry the year 2013, so letting either through a
// W-3c pass would not just raise the sums but get the whole total refused for mixed years.
QVector<TW2CRecord> Returns() {
  TW2CRecord a = Jane();
  a.Flags["Summary"] = true;
  TW2CRecord b;
  // The letter in the SSN makes it no number for the hash. The two states differ so that the state
  // filter has to choose between the sides of one slot, and "aa" beside "AA" tests whether the
  // case of a box 12 code matters.
  b.Texts = {{"Year", "2014"}, {"SSN", "12A456789"}, {"PState1", "NJ"}, {"CState1", "NY"},
             {"PB12Code1", "DD"}, {"CB12Code1", "aa"}, {"CB12Code2", "AA"}};
  b.Amounts = {{"PWages", 1000}, {"CWages", 2000}, {"PState1Wages", 11}, {"CState1Wages", 22},
               {"PB12Amt1", 40}, {"CB12Amt1", 50}, {"CB12Amt2", 60}};
  b.Flags = {{"Summary", true}};
  // The two copies are taken after b is complete, so they share its amounts, and changing their
  // year and flags leaves b as it was.
  TW2CRecord voided = b;
  voided.Flags["Void"] = true;
  voided.Texts["Year"] = "2013";
  TW2CRecord unmarked = b;
  unmarked.Flags["Summary"] = false;
  unmarked.Texts["Year"] = "2013";
  return {a, b, voided, unmarked};
}

// Wages add up over the two counted returns: previous 0 + 1000, corrected 1234.56 + 2000 =
// 3234.56.
TEST(W3CTotals, PairsCountAndFilters) {
  const std::optional<TW3CTotals> t = W3CTotalsOf(Returns(), true, QString());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->FormCount, 2);
  EXPECT_EQ(W3CPairNames().size(), 23);
  EXPECT_DOUBLE_EQ(t->Pair("Wages").P, 1000);
  EXPECT_DOUBLE_EQ(t->Pair("Wages").C, 3234.56);
  // D counts as deferred compensation; DD and the lower-case aa do not, AA does.
  EXPECT_DOUBLE_EQ(t->Pair("DeferredComp").P, 100);
  // The corrected side is 200 under D plus 60 under AA. The 300 under "dd" and the 50 under "aa"
  // stay out.
  EXPECT_DOUBLE_EQ(t->Pair("DeferredComp").C, 260);
  // The plain box 12 total takes the first amount whatever its code: 100 under D plus 40 under DD.
  EXPECT_DOUBLE_EQ(t->Pair("B12Amt1").P, 140);
  EXPECT_EQ(t->SsnHash, 123456789);  // a non-number adds nothing
  // Reporting state NY: the second return counts, only its corrected slot adds.
  const std::optional<TW3CTotals> ny = W3CTotalsOf(Returns(), true, "NY");
  // The first return names only OH and drops out. The second one names NY on its corrected side,
  // which is enough to count the return: its federal wages come in whole, while the state slot is
  // taken side by side, so the 11 reported under NJ adds nothing.
  ASSERT_TRUE(ny);
  EXPECT_EQ(ny->FormCount, 1);
  EXPECT_DOUBLE_EQ(ny->Pair("Wages").C, 2000);
  EXPECT_DOUBLE_EQ(ny->Pair("State1Wages").P, 0);
  EXPECT_DOUBLE_EQ(ny->Pair("State1Wages").C, 22);
  // Outside a W-3c pass the unmarked 2013 return is counted: two years are refused.
  QString why;
  // On a refusal the result is empty and the reason goes to the last argument, which a caller may
  // leave out as the calls above do. The optional has to be tested before its totals are read.
  EXPECT_FALSE(W3CTotalsOf(Returns(), false, QString(), &why));
  EXPECT_EQ(why,
            "File contains corrections for multiple reporting years and cannot be accurately "
            "totaled");
}

// The totals are filled in by hand, so this test depends only on how the page's values are made
// from them and not on how returns are added up.
TEST(W3CTokens, EveryValueOfTheTransmittal) {
  TW3CTotals t;
  t.FormCount = 3;
  t.Pairs["Wages"] = {0, 1234.56};
  t.Pairs["DeferredComp"] = {10, 0};
  // The form has one line for the state wages, so both slots are added: 100 + 1 previous and 200 +
  // 2 corrected give 101.00 and 202.00 in ~16P and ~16C.
  t.Pairs["State1Wages"] = {100, 200};
  t.Pairs["State2Wages"] = {1, 2};
  TW3COptionsValues o;
  o.StateLabel = "OH/OH-778899";
  o.IncorrectEIN = "31-7654321";
  o.Establishment = "0009";
  // The two lines of the explanation are joined into one text. The blanks at the ends of the first
  // are there to be trimmed, and the 90 letters of the second make the result too long for its
  // line.
  o.Decreases1 = "  wages were overstated ";
  o.Decreases2 = QString(90, 'x');
  o.Adjustment = true;
  o.CSickPay = 12.5;
  TW2CEmployer e = Acme();
  e.ThirdPartySickPayPayer = true;
  QHash<QString, QString> m = W3CTokens(2014, e, t, o, false);
  // The ~C marks hold a character either way, "+" or ",", so an unmarked one is compared with ","
  // and not with empty text. Contact and e-mail address are cut to 25 characters. With no filing
  // date given, ~DATE is empty.
  const QHash<QString, QString> texts = {
      {"~A", "2014 / W-2GU"}, {"~B1", "ACME SUPPLY CO"}, {"~C1", "+"}, {"~C2", ","},
      {"~C6", ","},  {"~C7", "+"},  {"~C8", ","},  {"~C9", ","}, {"~C10", "+"},
      {"~C13", ","}, {"~D", "3"},   {"~E", "31-1234567"}, {"~F", "0007"},
      {"~G", "OH/OH-778899"}, {"~H", "31-7654321"}, {"~I", "0009"}, {"~J", ""},
      {"~Y", "X"},   {"~N", ""},    {"~DATE", ""},
      {"~CONTACT", "PAT ROE OF THE PAYROLL DE"}, {"~EMAIL", "PAYROLL.DEPARTMENT@ACME-S"},
      {"~PHONE", "9375551212"}, {"~FAX", "9375551313"}, {"~3P", ""}, {"~3C", ""}};
  for (auto it = texts.begin(); it != texts.end(); ++it)
    EXPECT_EQ(m.value(it.key()), it.value()) << it.key().toStdString();
  // The trimmed first line has 21 characters and one blank follows it, so 63 of the 90 letters fit
  // before the cut at 85.
  EXPECT_EQ(m.value("~EX.1").size(), 85);
  EXPECT_TRUE(m.value("~EX.1").startsWith("WAGES WERE OVERSTATED XXX"));
  // The pair rule holds here too, also for a value that comes from the options and not from the
  // totals: the sick pay of 12.5 has no previous amount and gets 0.00 in ~14P.
  const std::pair<const char*, const char*> amounts[] = {
      {"~1P", "0.00"},    {"~1C", "1234.56"}, {"~12AP", "10.00"}, {"~12AC", "0.00"},
      {"~14P", "0.00"},   {"~14C", "12.50"},  {"~16P", "101.00"}, {"~16C", "202.00"}};
  for (const auto& [token, digits] : amounts) EXPECT_TRUE(Amount(m.value(token), digits)) << token;
  // ~Y and ~N exclude each other: the one answer moves the X from the first to the second.
  o.Adjustment = false;
  o.DateFiled = QDate(2015, 3, 2);
  m = W3CTokens(2014, e, t, o, false);
  EXPECT_EQ(m.value("~Y"), "");
  EXPECT_EQ(m.value("~N"), "X");
  EXPECT_EQ(m.value("~DATE"), "03/02/2015");
}

TEST(W2CPrintPlaces, CopiesAndTheW3cSitWhereTheFormSays) {
  const fvform::TFormPrintLayout layout = W2CPrintLayout();
  EXPECT_EQ(layout.FormName, "W-2C");
  EXPECT_TRUE(layout.FormImagesOnly);
  EXPECT_EQ(layout.Slots, 1);
  // The two nudges differ from zero and from each other, so a nudge that is lost, applied to copy
  // A or swapped between across and down gives a wrong place.
  const double nh = 0.25, nv = 0.125;
  struct Place {
    const char* copy;  // a copy name, or the number of templates
    int piece;
    double left, top, width, height;
  };
  // The three pieces stack without a gap: 0.25 + 0.25 = 0.5, then 0.5 + 9.3333333 = 9.8333333.
  // Only the foot differs in height, and with it copy A ends at 10.5 inches and the others at
  // 10.25 before the nudge.
  const Place places[] = {
      {"3", 0, 0.5 + nh, 0.25 + nv, 7.5, 0.25},
      {"3", 1, 0.5 + nh, 0.5 + nv, 7.5, 9.3333333},
      {"3", 2, 0.5 + nh, 9.8333333 + nv, 7.5, 0.416666},
      {"A", 0, 0.5, 0.25, 7.5, 0.25},
      {"A", 1, 0.5, 0.5, 7.5, 9.3333333},
      {"A", 2, 0.5, 9.8333333, 7.5, 0.666666},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(std::string(p.copy) + " piece " + std::to_string(p.piece));
    bool number = false;
    // "3" reads as a number and looks up the composition for three templates; "A" does not and
    // looks up the copy by its name.
    const int count = QString(p.copy).toInt(&number);
    const fvprint::TemplateComposition c =
        number ? layout.Compositions.value(count) : layout.CopyCompositions.value(p.copy);
    // A key that is not found gives a default composition, so the count is asserted before a piece
    // is taken by its index.
    ASSERT_EQ(c.Pieces.size(), 3);
    EXPECT_TRUE(c.FillsSheet);
    // The same nudge is passed for both compositions; whether it takes effect depends on the
    // piece.
    const QRectF at = fvprint::PlacePiece(c.Pieces[p.piece], 0, 1, nh, nv).Inches;
    EXPECT_NEAR(at.left(), p.left, 1e-6);
    EXPECT_NEAR(at.top(), p.top, 1e-6);
    EXPECT_NEAR(at.width(), p.width, 1e-6);
    EXPECT_NEAR(at.height(), p.height, 1e-6);
  }
}

// Every template of the W-2c copies and the W-3c exists with its size.
TEST(W2CTemplates, SizesAndTokens) {
  fvprint::TBuiltInTemplateStore store;
  const std::tuple<const char*, double, double> sizes[] = {
      {"W3C", 7.5, 10.0},       {"W2CATOPM", 7.5, 0.25},  {"W2CA", 7.5, 9.3333333},
      {"W2CABOTM", 7.5, 0.666666}, {"W2CTOP", 7.5, 0.25}, {"W2CBODY", 7.5, 9.3333333},
      {"W2CBBOTM", 7.5, 0.416666}, {"W2CCBOTM", 7.5, 0.416666}, {"W2CDBOTM", 7.5, 0.416666},
      {"W2C1BOTM", 7.5, 0.416666}, {"W2C2BOTM", 7.5, 0.416666}};
  for (const auto& [id, w, h] : sizes) {
    SCOPED_TRACE(id);
    const fvprint::FormTemplate t = fvprint::LoadTemplate(store, id);
    EXPECT_NEAR(t.WidthIn, w, 1e-4);
    EXPECT_NEAR(t.HeightIn, h, 1e-4);
  }
  // Every token of the body has a value for a return, and every W-3c token one for the page.
  const QHash<QString, QString> w2c = W2CTokens(Jane(), Acme(), false, false);
  // ~PDFGLIMMER is let through because the print driver supplies it and not W2CTokens.
  for (const QString& code : fvprint::LoadTemplate(store, "W2CA").Tokens())
    EXPECT_TRUE(w2c.contains(code) || code == "~PDFGLIMMER") << code.toStdString();
  // Even empty totals must yield a key for each token, with an empty text where there is nothing
  // to print.
  const QHash<QString, QString> w3c = W3CTokens(2015, Acme(), TW3CTotals{}, {}, false);
  const QStringList w3cCodes = fvprint::LoadTemplate(store, "W3C").Tokens();
  for (const QString& code : w3cCodes)
    EXPECT_TRUE(w3c.contains(code) || code == "~PDFGLIMMER") << code.toStdString();
  // These codes must be on the template itself; otherwise the loop above would also pass with a
  // template that has no tokens.
  for (const char* code : {"~1P", "~12AC", "~14P", "~19C", "~EX.1", "~DATE", "~C13"})
    EXPECT_TRUE(w3cCodes.contains(code)) << code;
}

class W2CPdfTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // The words of a page composed like the print run does: the copy's templates by its
  // composition, with the nudge.
  std::vector<formtest::PdfWord> Copy(const char* copyName, const QStringList& ids, double nh,
                                      double nv, const QString& name) {
    // Copy A has a composition under its own name. Copy B has none, so it is placed by the number
    // of its templates, here three.
    const fvform::TFormPrintLayout layout = W2CPrintLayout();
    const fvprint::TemplateComposition c = layout.CopyCompositions.contains(copyName)
                                               ? layout.CopyCompositions.value(copyName)
                                               : layout.Compositions.value(ids.size());
    const QString pdf = dir.path() + "/" + name + ".pdf";
    {
      // The document lives in a block of its own, so it is finished and gone before the file is
      // read back.
      fvprint::TPdfDocument doc(pdf, false, 300);
      fvprint::TBuiltInTemplateStore store;
      QHash<QString, QString> values = W2CTokens(Jane(), Acme(), false, false);
      values.insert("~PDFGLIMMER", "");  // the driver's common token
      const auto tokens = fvprint::TokenTable(values);
      for (int i = 0; i < ids.size(); ++i) {
        // The same index picks the template and its piece, so the ids must come in the order top,
        // body, foot and may not outnumber the pieces.
        const fvprint::PlacedPiece placed = fvprint::PlacePiece(c.Pieces[i], 0, 1, nh, nv);
        const QRect dest = fvprint::PiecePixels(doc.Grid(), c.Pieces[i], placed, doc.Clip());
        fvprint::ReplayTemplate(doc.Painter(), fvprint::LoadTemplate(store, ids[i]), dest, tokens);
      }
      // An EXPECT and not an ASSERT, because the ASSERT macros of GoogleTest cannot be used in a
      // function that returns a value.
      EXPECT_TRUE(doc.Finish());
    }
    return formtest::PdfWords(pdf);
  }
  // Only a whole word matches. The count in nth goes down on matches alone, since the text is
  // compared first. The result points into the vector passed in, which must outlive it.
  static const formtest::PdfWord* Find(const std::vector<formtest::PdfWord>& words,
                                       const QString& text, int nth = 0) {
    for (const auto& w : words)
      if (w.Text == text && nth-- == 0) return &w;
    return nullptr;
  }
};

TEST_F(W2CPdfTest, CopyAPrintsTheReturnAndIsNeverNudged) {
  const QStringList a = {"W2CATOPM", "W2CA", "W2CABOTM"};
  const auto plain = Copy("A", a, 0, 0, "a0");
  if (plain.empty()) GTEST_SKIP() << "pdftotext is not available";
  // Besides the return's values the list has fixed words of the template, "44444" and "61437D", so
  // both layers of the page are shown to print.
  for (const char* v : {"123-45-6789", "123-45-6780", "31-1234567", "ACME", "JANE", "KETTERING",
                        "1234.56", "0.00", "2014", "W-2GU", "44444", "61437D"})
    EXPECT_TRUE(Find(plain, v)) << v;
  for (const auto& w : plain) EXPECT_FALSE(w.Text.startsWith('~')) << w.Text.toStdString();
  // The body starts half an inch down and in: every word lies within 0.5 .. 8 inches across
  // and 0.25 .. 10.5 inches down (72 points an inch).
  for (const auto& w : plain) {
    EXPECT_GE(w.XMin, 0.5 * 72 - 1) << w.Text.toStdString();
    EXPECT_LE(w.XMax, 8.0 * 72 + 1) << w.Text.toStdString();
    EXPECT_GE(w.YMin, 0.25 * 72 - 1) << w.Text.toStdString();
    EXPECT_LE(w.YMax, 10.5 * 72 + 1) << w.Text.toStdString();
  }
  // The previously reported wages (0.00) stand left of the corrected 1234.56 on one line.
  const formtest::PdfWord* p = Find(plain, "0.00");
  // Several pairs of this return print 0.00, and the first one in reading order is taken, which is
  // the one on the wages line.
  const formtest::PdfWord* c = Find(plain, "1234.56");
  ASSERT_TRUE(p && c);
  EXPECT_LT(p->XMax, c->XMin);
  EXPECT_NEAR(p->YMax, c->YMax, 1.0);
  // The nudge moves copy B but never copy A.
  const auto nudgedA = Copy("A", a, 0.25, 0.125, "a1");
  // Each call writes under a name of its own and the words stay in separate vectors, because the
  // pointers taken below refer to them until the end of the test.
  const auto nudgedB = Copy("B", {"W2CTOP", "W2CBODY", "W2CBBOTM"}, 0.25, 0.125, "b1");
  const auto plainB = Copy("B", {"W2CTOP", "W2CBODY", "W2CBBOTM"}, 0, 0, "b0");
  const formtest::PdfWord* ssnA = Find(plain, "123-45-6789");
  const formtest::PdfWord* ssnA1 = Find(nudgedA, "123-45-6789");
  const formtest::PdfWord* ssnB = Find(plainB, "123-45-6789");
  const formtest::PdfWord* ssnB1 = Find(nudgedB, "123-45-6789");
  ASSERT_TRUE(ssnA && ssnA1 && ssnB && ssnB1);
  EXPECT_NEAR(ssnA1->XMin, ssnA->XMin, 0.5);
  EXPECT_NEAR(ssnA1->YMin, ssnA->YMin, 0.5);
  // A quarter inch is 18 points across and an eighth is 9 points down.
  EXPECT_NEAR(ssnB1->XMin - ssnB->XMin, 0.25 * 72, 0.5);
  EXPECT_NEAR(ssnB1->YMin - ssnB->YMin, 0.125 * 72, 0.5);
  // Copy A and copy B place the body alike when not nudged.
  EXPECT_NEAR(ssnA->XMin, ssnB->XMin, 0.5);
  EXPECT_TRUE(Find(plainB, "Copy") && !Find(plainB, "61437D"));
}

// DrawW3CPage does the placing here, so this test, unlike those of the copies, goes through the
// code that draws the page.
TEST_F(W2CPdfTest, W3cPage) {
  TW3CPage page;
  page.Year = 2014;
  page.Totals.FormCount = 2;
  page.Totals.Pairs["Wages"] = {0, 1234.56};
  page.Options.StateLabel = "OH/OH-778899";
  const QString pdf = dir.path() + "/w3c.pdf";
  {
    fvprint::TPdfDocument doc(pdf, false, 300);
    fvprint::TBuiltInTemplateStore store;
    DrawW3CPage(doc, store, "W3C", page, Acme(), false);
    EXPECT_TRUE(doc.Finish());
  }
  QList<QSizeF> sizes;
  const auto words = formtest::PdfWords(pdf, &sizes);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* v : {"55555", "31-1234567", "OH/OH-778899", "ACME", "1234.56", "0.00",
                        "W-2GU", "W-3c"})
    EXPECT_TRUE(Find(words, v)) << v;
  for (const auto& w : words) {
    EXPECT_FALSE(w.Text.startsWith('~')) << w.Text.toStdString();
    EXPECT_GE(w.XMin, 0.5 * 72 - 1) << w.Text.toStdString();
    EXPECT_LE(w.XMax, 8.0 * 72 + 1) << w.Text.toStdString();
    // The W-3c is one piece of 10 inches that starts at 0.5 inch, so the upper limit is 35 points
    // here, against 17 for copy A with its strip above the body.
    EXPECT_GE(w.YMin, 0.5 * 72 - 1) << w.Text.toStdString();
    EXPECT_LE(w.YMax, 10.5 * 72 + 1) << w.Text.toStdString();
  }
  // The first thing on the form, its "55555", sits at the top left of the 7.5 by 10 area.
  const formtest::PdfWord* top = Find(words, "55555");
  ASSERT_TRUE(top);
  EXPECT_NEAR(top->XMin, 0.5 * 72, 2);
  EXPECT_LT(top->YMin, 0.75 * 72);
  // Previous left of corrected on the wages line.
  const formtest::PdfWord* p = Find(words, "0.00");
  // Wages are the only pair with an amount on this page, so by the pair rule there is just one
  // 0.00 to find.
  const formtest::PdfWord* c = Find(words, "1234.56");
  ASSERT_TRUE(p && c);
  EXPECT_LT(p->XMax, c->XMin);
  EXPECT_NEAR(p->YMax, c->YMax, 1.0);
}

}  // namespace
}  // namespace w2cprinttest
