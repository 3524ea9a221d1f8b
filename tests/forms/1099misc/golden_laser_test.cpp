// Byte-exact PCL of the 1099-K and 1099-LTC laser runs: copy A on pre-printed stock and copy B
// over its overlay (recipient TINs masked), then the laser 1096 of the same returns. The files
// are the known good output of this program; any change to a form's laser layout shows here.
#include "forms/1099k/KPrint.h"
#include "forms/1099k/fmK.h"
#include "forms/1099ltc/LTCPrint.h"
#include "forms/1099ltc/fmLTC.h"
#include "printing/LaserPrinter.h"
#include "taxchild/FormPrint.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace golden_laser_test {

using printtest::TMemorySink;
using printtest::Values;
using Job = TMemorySink::Job;

// The months add to 2100 (1000 + 0 + 1100), not to the 12000 of Gross, so nothing here depends on
// the two agreeing. Jun is an explicit zero while other months are absent, which puts both kinds
// of empty amount before the zero rule.
const Values kKShop = {{"TINType", "EIN"},        {"TIN", "456789012"},
                       {"Name1", "SHOP LLC"},     {"Name2", "DBA CORNER MARKET"},
                       {"Street", "7 MARKET ST"}, {"City", "AKRON"},
                       {"State", "OH"},           {"Zip", "44308"},
                       {"Gross", "12000"},        {"CardNotPresent", "3000"},
                       {"MCC", "5411"},           {"NumTrx", 250},
                       {"TypePC", true},          {"Federal", "24"},
                       {"Jan", "1000"},           {"Jun", "0"},
                       {"Dec", "1100"},           {"State1", "OH"},
                       {"State1Tax", "40"},       {"State2", "IN"},
                       {"State2Tax", "1.5"},      {"Account", "K-1"},
                       {"SecondTINNotice", true}, {"Summary", true}};
const Values kKPerson = {{"TINType", "SSN"},   {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
                         {"Street", "1 MAIN"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                         {"Zip", "62701"},     {"Gross", "75.10"},      {"TypeTP", true},
                         {"NumTrx", 3},        {"Mar", "75.10"},        {"Summary", true}};
// A foreign return has no City, State or Zip; its whole last address line is in Street3. Neither
// transaction type nor a count is given, so those boxes are printed from unset fields.
const Values kKForeign = {{"TINType", "SSN"},        {"TIN", "333224444"},
                          {"Name1", "LEE FOO"},      {"Foreign", true},
                          {"Street", "9 KING ST W"}, {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                          {"Gross", "50"},           {"Summary", true}};

// This return and the next take opposite sides of both check box pairs: PerDiem and Chronic here,
// Reimbursed and Terminal there.
const Values kLtcDomestic = {
    {"TINType", "SSN"},         {"TIN", "100000001"},    {"Name1", "PAT ONE"},
    {"Street", "5 ELM ST"},     {"City", "TOLEDO"},      {"State", "OH"},
    {"Zip", "43604"},           {"Box1", "1500"},        {"Box2", "250.75"},
    {"PerDiem", true},          {"InsTIN", "555667777"}, {"InsName1", "ANN INSURED"},
    {"InsStreet", "8 PINE RD"}, {"InsCity", "LIMA"},     {"InsState", "OH"},
    {"InsZip", "45801"},        {"Chronic", true},       {"Certified", QDate(2015, 3, 4)},
    {"Qualified", true},        {"Account", "L-1"},      {"Summary", true}};
const Values kLtcForeign = {{"TINType", "SSN"},
                            {"TIN", "100000002"},
                            {"Name1", "PIERRE DUPONT"},
                            {"Foreign", true},
                            {"Street", "9 RUE NOIRE"},
                            {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                            {"Box1", "300"},
                            {"Reimbursed", true},
                            {"InsTIN", "876543210"},
                            {"InsName1", "JEAN ASSURE"},
                            {"InsStreet", "3 RUE BLANCHE"},
                            {"InsStreet3", "MONTREAL QC H2X 1Y4 CANADA"},
                            {"Terminal", true},
                            {"Summary", true}};
// Box1 is an explicit zero beside a Box2 of 9.99, and neither a payment type nor an illness status
// is set.
const Values kLtcThird = {{"TINType", "SSN"},         {"TIN", "100000003"},
                          {"Name1", "PAT THREE"},     {"Street", "1 OAK"},
                          {"City", "TOLEDO"},         {"State", "OH"},
                          {"Zip", "43604"},           {"Box1", "0"},
                          {"Box2", "9.99"},           {"InsTIN", "555667778"},
                          {"InsName1", "BO INSURED"}, {"InsStreet", "2 OAK"},
                          {"InsCity", "LIMA"},        {"InsState", "OH"},
                          {"InsZip", "45801"},        {"Summary", true}};
const Values kLtcFourth = {
    {"TINType", "EIN"},         {"TIN", "100000004"},   {"Name1", "CARE TRUST"},
    {"Street", "4 ELM"},        {"City", "TOLEDO"},     {"State", "OH"},
    {"Zip", "43604"},           {"Box1", "42"},         {"InsTIN", "555667779"},
    {"InsName1", "CY INSURED"}, {"InsStreet", "3 OAK"}, {"InsCity", "LIMA"},
    {"InsState", "OH"},         {"InsZip", "45801"},    {"Summary", true}};

// Adds only the overlay helper to the print fixture.
class GoldenLaserTest : public printtest::PrintTest {
 protected:
  // An overlay file of a copy, stored scrambled as the program ships them.
  QString Overlay(const QString& name) {
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // For "KB.OVR" the plain text is "<OVERLAY KB.OVR>", so the overlays of the two forms differ.
    // The local QFile closes as the function returns, which flushes the bytes before the path is
    // used.
    f.write(fvprint::ScrambleOverlay("<OVERLAY " + name.toLatin1() + ">"));
    return path;
  }
};

// Copies A and B of a page and a half of returns, and the 1096 of the same returns, for each
// of the two forms.
TEST_F(GoldenLaserTest, KAndLtcCopiesAnd1096WriteTheKnownPcl) {
  // Both windows are registered before the loop, since Open is given nothing but a form number.
  TfvK::Register();
  TfvLTC::Register();
  SetClient({{"T99KPSE", true}});
  // The prefix names the table that AddReturns fills and the form number picks the window that
  // prints it, so the two must belong to the same form. The layout is a reference and must live as
  // long as the cases do.
  struct Case {
    const char* what;
    int form;
    const char* prefix;
    const fvform::TFormPrintLayout& layout;
    std::vector<Values> returns;
    const char* overlay;
    const char* copiesGolden;
    const char* summaryGolden;
  };
  const Case cases[] = {
      {"1099-K",
       fi1099K,
       "T0MC",
       KPrintLayout(),
       {kKShop, kKPerson, kKForeign},
       "KB.OVR",
       "k_laser_ab.pcl",
       "k_laser_1096.pcl"},
      {"1099-LTC",
       fi1099LTC,
       "T00T",
       LTCPrintLayout(),
       {kLtcDomestic, kLtcForeign, kLtcThird, kLtcFourth},
       "LTCB.OVR",
       "ltc_laser_ab.pcl",
       "ltc_laser_1096.pcl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The returns go in before the window is opened, because RunLaser is handed the window and not
    // the returns.
    AddReturns(c.prefix, c.returns);
    fvform::TFormWindow* w = Open(c.form);
    ASSERT_TRUE(w);
    const QStringList payer = fvform::PayerLinesFor(c.layout.LaserPayerLines);
    // QStringList::value gives an empty string past the end, so a payer of three lines leaves
    // Line4 and Line5 blank. All five are assigned for each form, and no line of the form before
    // stays behind.
    ClientAddress.Line1 = payer.value(0);
    ClientAddress.Line2 = payer.value(1);
    ClientAddress.Line3 = payer.value(2);
    ClientAddress.Line4 = payer.value(3);
    ClientAddress.Line5 = payer.value(4);

    // Declared before the printer, whose sink keeps a pointer to the list, so that the list is
    // destroyed after it.
    QList<Job> jobs;
    fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
    printer.SuppressZero = true;
    fvform::TPrintRequest q;
    // Set on the request and so the same for both passes; the passes themselves differ in name,
    // overlay and last flag.
    q.TruncateTIN = true;
    const QList<fvform::TLaserPass> copies = {{"Copy A", QString(), false, true},
                                              {"Copy B", Overlay(c.overlay), false, false}};
    const fvform::TPrintRunResult r = fvform::RunLaser(*w, c.layout, printer, copies, q, true);
    EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    // Each pass gives one job. This check is fatal because both entries are indexed below.
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_TRUE(jobs[0].Ended && jobs[1].Ended);
    // The two copies share one golden file, copy A first, so swapping the passes would fail the
    // comparison.
    printtest::ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, c.copiesGolden);

    // A list and printer of its own keep the summary's job apart from the two above, so its count
    // starts from nothing.
    QList<Job> summary;
    fvprint::TLaserPrinter summaryPrinter(std::make_unique<TMemorySink>(&summary));
    summaryPrinter.SuppressZero = true;
    fvform::TPrintRequest s;
    s.Summary = true;
    // A summary run still needs a pass. Overlay writes the same file again, and as WriteOnly
    // truncates it, the content stays the same.
    const fvform::TPrintRunResult r1096 = fvform::RunLaser(
        *w, c.layout, summaryPrinter, {{"Copy B", Overlay(c.overlay), false, false}}, s, true);
    EXPECT_TRUE(r1096.Error.isEmpty()) << r1096.Error.toStdString();
    ASSERT_EQ(summary.size(), 1);
    printtest::ExpectGolden(summary[0].Bytes, c.summaryGolden);

    delete w;
    // Outside a running event loop, processEvents leaves deferred deletions queued, so they are
    // sent by name first. The null receiver means those of every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

}  // namespace golden_laser_test
