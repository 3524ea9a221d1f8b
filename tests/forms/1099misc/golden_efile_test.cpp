// Byte-exact transmittals of the e-file command of the 1099-K, 1099-LTC and 1099-MISC windows,
// run as a user runs it (the options dialog answered, the window's File command clicked), for
// returns that between them carry every value each form writes to the file. The files are the
// known good output of this program: any change to what a form writes shows up here.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "efile/VendorInfo.h"
#include "forms/1099k/fmK.h"
#include "forms/1099ltc/fmLTC.h"
#include "forms/1099misc/fmMISC.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/SilentAbort.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/form_window_fixture.h"

namespace golden_efile_test {

using formtest::SetClient;
using formtest::SetFields;
using formtest::Values;
using formtest::With;

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The transmitter and a combined federal/state payer every run shares.
void SetTransmitterAndPayer() {
  formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
  SetClient({{"Name1", "ACME CORP"},
             {"Name2", "PAYMENTS DIVISION"},
             {"TIN", "111111111"},
             {"TINType", "EIN"},
             {"NameControl", "ACME"},
             {"TaxYear", "2015"},
             {"Street1", "1 Factory Rd"},
             {"City", "Springfield"},
             {"State", "IL"},
             {"Zip", "62701"},
             {"TelephoneForQuestions", "(217) 555-0101"},
             {"CFSP", true}});
}

// The payer's state ID numbers, which the windows show and print beside each state.
void AddStateIds() {
  fvdb::Table& t = FVDM->Csid;
  if (!t.active()) t.open();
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

// A complete domestic recipient marked for e-filing.
const Values kPayee = {{"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
                       {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                       {"Zip", "62701"},        {"Account", "ACC-1"},    {"Mag", true}};
// A foreign recipient.
const Values kForeignPayee = {{"TINType", "SSN"},
                              {"TIN", "222333444"},
                              {"Name1", "PIERRE DUPONT"},
                              {"Name2", "C/O AGENT"},
                              {"Street", "9 RUE NOIRE"},
                              {"Foreign", true},
                              {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                              {"Account", "ACC-F"},
                              {"Mag", true}};

template <class W, QPointer<W>* ptr, int row>
class GoldenEFileTest : public formtest::FormWindowTest<W, ptr, row> {
 protected:
  void SetUp() override {
    formtest::FormWindowTest<W, ptr, row>::SetUp();
    out = this->dir.path() + "/out";
    QDir().mkpath(out);
    SetTransmitterAndPayer();
    AddStateIds();
  }

  // Answers the options dialog (folder, type of file, state exclusions) and clicks the window's
  // e-file command; the transmittal written.
  QByteArray RunEFile(int typeOfFile, const QStringList& excluded = {}) {
    W* w = this->OpenWindow();
    EXPECT_TRUE(w);
    if (!w) return {};
    const QString folder = out;
    this->script.answerDialog(
        QDialog::Accepted,
        [=](QDialog& d) {
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(folder);
          o.SetItemIndex(typeOfFile);
          for (const QString& s : excluded) o.SetStateExcluded(s, true);
          o.bOkay->click();
        },
        "fmSelectDrive");
    try {
      w->muMainFileMagMediaClick();
    } catch (const fvui::SilentAbort&) {
    }
    this->script.verify();
    return ReadFile(out + "/IRSTAX");
  }

  QString out;
};

using GoldenKEFileTest = GoldenEFileTest<TfvK, &fvK, fi1099K>;
using GoldenLtcEFileTest = GoldenEFileTest<TfvLTC, &fvLTC, fi1099LTC>;
using GoldenMiscEFileTest = GoldenEFileTest<TfvMISC, &fvMISC, fi1099MISC>;

// 1099-K originals of a third party network filer: both payment types, transactions, MCC,
// every month, the PSE of the return and the client's, two states with tax, CFSP codes, a
// second TIN notice, federal withholding and a foreign payee.
TEST_F(GoldenKEFileTest, OriginalsOfEveryKValueWriteTheKnownFile) {
  SetClient({{"T99KPSE", false},
             {"T99KEPF", false},
             {"T99KTPP", true},
             {"T99KPSEName", "CLIENT PSE INC"},
             {"T99KPSEPhone", "8005550199"}});
  AddReturns({
      With(kPayee, {{"TypePC", true},
                    {"Gross", "12000.00"},
                    {"CardNotPresent", "3000.00"},
                    {"MCC", "5411"},
                    {"NumTrx", 250},
                    {"Federal", "240.00"},
                    {"PSEName", "OWN PSE LLC"},
                    {"PSEPhone", "6145550123"},
                    {"Jan", "1000.00"},
                    {"Feb", "1001.00"},
                    {"Mar", "1002.00"},
                    {"Apr", "1003.00"},
                    {"May", "1004.00"},
                    {"Jun", "1005.00"},
                    {"Jul", "994.00"},
                    {"Aug", "995.00"},
                    {"Sep", "996.00"},
                    {"Oct", "997.00"},
                    {"Nov", "998.00"},
                    {"Dec", "1007.00"},
                    {"SecondTINNotice", true},
                    {"State1", "OH"},
                    {"State1Tax", "40.00"},
                    {"State2", "IN"},
                    {"State2Tax", "12.34"},
                    {"CFSP", "OH"}}),
      With(kPayee, {{"TINType", "EIN"},
                    {"TIN", "456789012"},
                    {"Name1", "SHOP LLC"},
                    {"TypeTP", true},
                    {"Gross", "500.25"},
                    {"NumTrx", 7},
                    {"MCC", "0742"},
                    {"Mar", "500.25"},
                    {"State1", "IN"},
                    {"State1Tax", "3.00"},
                    {"CFSP", "IN"}}),
      With(kForeignPayee, {{"TypePC", true}, {"Gross", "75.00"}, {"NumTrx", 1}, {"Dec", "75.00"}}),
  });
  printtest::ExpectGolden(RunEFile(0), "k_efile.irstax");
}

// The type of payment (position 548): payment card "1" and third party network "2" are tested
// in that order and the last that holds wins, so a return with both files "2"; with neither,
// a blank.
TEST_F(GoldenKEFileTest, TypeOfPaymentIsTheLastOfPaymentCardAndThirdPartyNetwork) {
  struct Case {
    bool pc, tp;
    char type;
  } const cases[] = {
      {true, false, '1'}, {false, true, '2'}, {true, true, '2'}, {false, false, ' '}};
  std::vector<Values> rows;
  int n = 0;
  for (const Case& c : cases)
    rows.push_back(With(kPayee, {{"TIN", QString("12345678%1").arg(n++)},
                                 {"TypePC", c.pc},
                                 {"TypeTP", c.tp},
                                 {"Gross", "10.00"},
                                 {"NumTrx", 1}}));
  AddReturns(rows);
  const QByteArray file = RunEFile(0);
  QList<QByteArray> b;
  for (qsizetype at = 0; at + 750 <= file.size();) {
    const QByteArray record = file.mid(at, 750);
    if (record.startsWith('B')) b << record;
    at += 750;
    while (at < file.size() && (file[at] == '\r' || file[at] == '\n')) ++at;
  }
  ASSERT_EQ(b.size(), 4);
  for (const QByteArray& record : b) {
    // Each B record carries its payee's TIN at 12-20; the case is the TIN's last digit.
    const int k = record.mid(19, 1).toInt();
    SCOPED_TRACE(k);
    EXPECT_EQ(record[547], cases[k].type);
  }
}

// An installation that does not name its software vendor (no shipped values): the transmitter
// record says in-house software ("I" at 518) with the vendor fields 519-704 blank, and the run
// tells the user what is missing and where it is entered. A partly named vendor is not named.
TEST_F(GoldenKEFileTest, WithoutTheInstallationsVendorTheFileSaysInHouseAndTheRunSaysWhy) {
  AddReturns({With(kPayee, {{"TypePC", true}, {"Gross", "10.00"}, {"NumTrx", 1}})});
  fvsettings::IniFile ads(fvMain->AdsIniPath());
  for (const char* name : fvvendor::kFireVendorValues)
    if (QByteArray(name) != "VendorName") ads.deleteValue("Efile", name);
  script.clear();
  script.setAcceptNotices(true);
  const QByteArray file = RunEFile(0);
  ASSERT_GE(file.size(), 750);
  const QByteArray t = file.left(750);
  ASSERT_EQ(t.at(0), 'T');
  EXPECT_EQ(t.mid(517, 1), "I");
  EXPECT_EQ(t.mid(518, 704 - 518), QByteArray(704 - 518, ' '));
  const QString said = script.texts().join('|');
  EXPECT_TRUE(
      said.contains("The software vendor of this installation is not set (missing: "
                    "mailing address, city, state, ZIP code, contact name, telephone "
                    "number)"))
      << said.toStdString();
  EXPECT_TRUE(
      said.contains("section \"Efile\" (VendorName, VendorAddress, VendorCity, "
                    "VendorState, VendorZip, VendorContact, VendorPhone)"))
      << said.toStdString();
}

// 1099-LTC originals: per diem and reimbursed, both insured states of health, the certified
// date, a qualified contract, a foreign payee whose insured lives abroad, and a state excluded
// by the options dialog.
TEST_F(GoldenLtcEFileTest, OriginalsOfEveryLtcValueWriteTheKnownFile) {
  AddReturns({
      With(kPayee, {{"Box1", "1500.00"},
                    {"Box2", "1200.50"},
                    {"PerDiem", true},
                    {"InsTIN", "987654321"},
                    {"InsName1", "ANN INSURED"},
                    {"InsName2", "BY GUARDIAN"},
                    {"InsStreet", "8 PINE RD"},
                    {"InsStreet2", "APT 4"},
                    {"InsCity", "PEORIA"},
                    {"InsState", "IL"},
                    {"InsZip", "616021234"},
                    {"Chronic", true},
                    {"Certified", QDate(2015, 3, 4)},
                    {"Qualified", true}}),
      With(kForeignPayee, {{"Box1", "300.00"},
                           {"Reimbursed", true},
                           {"InsTIN", "876543210"},
                           {"InsName1", "JEAN ASSURE"},
                           {"InsStreet", "3 RUE BLANCHE"},
                           {"InsStreet3", "MONTREAL QC H2X 1Y4 CANADA"},
                           {"Terminal", true}}),
      With(kPayee, {{"TIN", "333444555"}, {"Box1", "9.00"}, {"State", "TX"}}),
  });
  printtest::ExpectGolden(RunEFile(0, {"TX"}), "ltc_efile.irstax");
}

// 1099-MISC returns with both state boxes (tax, payer number, income), run once as originals
// and once as a CORR(G) file, which takes only the corrected returns.
TEST_F(GoldenMiscEFileTest, TwoStateOriginalsAndCorrectedFilesWriteTheKnownFiles) {
  const Values twoStates = {
      {"State1", "AZ"}, {"State1Income", "2500.50"}, {"State1IncomeTax", "12.00"},
      {"State2", "CA"}, {"State2Income", "99.50"},   {"State2IncomeTax", "1.25"},
      {"CFSP", "AZ"}};
  AddReturns({
      With(With(kPayee, twoStates), {{"Rents", "100.00"},
                                     {"Royalties", "50.00"},
                                     {"Nonemployee", "2500.50"},
                                     {"Federal", "10.00"},
                                     {"DirectSalesIndicator", true},
                                     {"FATCA", true}}),
      With(With(kPayee, twoStates), {{"TIN", "555666777"},
                                     {"Name1", "MARY JONES"},
                                     {"CorrectedG", true},
                                     {"Medical", "10.00"},
                                     {"Box15a", "20.00"},
                                     {"Box15b", "30.00"}}),
      With(kForeignPayee, {{"Other", "75.00"}, {"CorrectedG", true}}),
  });
  struct Case {
    const char* what;
    int typeOfFile;
    const char* golden;
  };
  const Case cases[] = {
      {"originals", 0, "misc_efile_two_states.irstax"},
      {"CORR(G)", 1, "misc_efile_corrected.irstax"},
  };
  SetClient({{"CorrectedReturns", true}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CloseWindow();
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    script.clear();
    script.setAcceptNotices(true);
    const QByteArray bytes = RunEFile(c.typeOfFile);
    EXPECT_FALSE(bytes.isEmpty());
    printtest::ExpectGolden(bytes, c.golden);
  }
}

}  // namespace golden_efile_test
