// Tests of the 1099-G e-file run and its IRSTAX import: the transmittal of a fixture client
// (originals, a CORR (G), a void, a return not marked for e-filing, a foreign payee, Combined
// Federal/State states) checked slot by slot and position by position from 544 to 748 with the
// independent FIRE reader, then read back by the window's IRSTAX import to the same returns.
#include <QCheckBox>
#include <QDir>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/1099g/g_fixture.h"

namespace gefiletest {
namespace {

using firetest::Field;
using firetest::OfKind;
using formtest::SetClient;
using formtest::SetFields;
using formtest::Values;
using formtest::With;
using gtest_fixture::kGood;

class GEFileTest : public gtest_fixture::GTest {
 protected:
  void SetUp() override {
    GTest::SetUp();
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetClient({{"Name1", "STATE OF ILLINOIS"},
               {"TIN", "111111111"},
               {"TINType", "EIN"},
               {"NameControl", "STAT"},
               {"TaxYear", "2015"},
               {"Street1", "1 Capitol Sq"},
               {"City", "Springfield"},
               {"State", "IL"},
               {"Zip", "62701"},
               {"TelephoneForQuestions", "(217) 555-0101"},
               {"CFSP", true}});
    fvdb::Table& csid = FVDM->Csid;
    if (!csid.active()) csid.open();
    for (const auto& [state, id] : {std::pair{"CA", "CA-7654321"}, std::pair{"AZ", "AZ-1234567"}}) {
      csid.append();
      csid.fieldByName("ClientID").setAsString("ABC");
      csid.fieldByName("State").setAsString(state);
      csid.fieldByName("StateID").setAsString(id);
      csid.post();
    }
    AddReturns({
        // 1: every box of the form, two state lines, a program state.
        With(kGood, {{"Mag", true},
                     {"Account", "ACC-1"},
                     {"Box1", "1000.00"},
                     {"Box2", "250.50"},
                     {"Box3", "2013"},
                     {"Box4", "100.00"},
                     {"Box5", "5.00"},
                     {"Box6", "6.00"},
                     {"Box7", "7.00"},
                     {"Box8", true},
                     {"Box9", "9.00"},
                     {"BlankBox", "12.00"},
                     {"State1", "CA"},
                     {"State1Tax", "11.00"},
                     {"State2", "AZ"},
                     {"State2Tax", "2.50"},
                     {"CFSP", "CA"}}),
        // 2: only the second state line, whose payer number makes the special data.
        With(kGood, {{"Mag", true},
                     {"TIN", "222333444"},
                     {"TINType", "EIN"},
                     {"Name1", "MARY JONES"},
                     {"ZipExt", "1234"},
                     {"Account", "ACC-2"},
                     {"Box1", "50.00"},
                     {"State2", "AZ"},
                     {"State2Tax", "1.00"},
                     {"CFSP", "AZ"}}),
        // 3: a foreign payee: its one address line, no program state.
        With(kGood, {{"Mag", true},
                     {"TIN", "333444555"},
                     {"Name1", "PIERRE DUPONT"},
                     {"Foreign", true},
                     {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                     {"City", ""},
                     {"State", ""},
                     {"Zip", ""},
                     {"Account", "ACC-3"},
                     {"Box6", "75.00"},
                     {"CFSP", "CA"}}),
        // 4: a correction; 5: void; 6: not marked for e-filing.
        With(kGood, {{"Mag", true}, {"TIN", "444555666"}, {"CorrectedG", true}, {"Box7", "10.00"}}),
        With(kGood, {{"Mag", true}, {"TIN", "555666777"}, {"Void", true}, {"Box1", "999.00"}}),
        With(kGood, {{"Mag", false}, {"TIN", "666777888"}, {"Box1", "888.00"}}),
    });
  }

  // Scripts the options dialog: the folder and the type of file (0 originals, 1 CORR (G)).
  void AnswerOptions(const QString& folder, int typeOfFile) {
    script.answerDialog(
        QDialog::Accepted,
        [=](QDialog& d) {
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(folder);
          o.SetItemIndex(typeOfFile);
          o.bOkay->click();
        },
        "fmSelectDrive");
  }

  QString RunEFile(const QString& name, int typeOfFile) {
    const QString out = dir.file(name);
    QDir().mkpath(out);
    TfvG* w = fvG ? fvG.data() : OpenWindow();
    EXPECT_TRUE(w);
    if (!w) return {};
    AnswerOptions(out, typeOfFile);
    Run([&] { w->muMainFileMagMediaClick(); });
    script.verify();
    return out + "/IRSTAX";
  }
};

// What one B record must hold, by form field.
struct PayeeCase {
  const char* tin;
  const char* corrected;        // position 6
  QMap<int, qint64> cents;      // amount slot (1 = code 1) -> cents; every other slot 0
  const char* tradeOrBusiness;  // 547
  const char* taxYear;          // 548-551
  QByteArray specialData;       // 663-722 (state trailer), padded
  qint64 stateTax;              // 723-734
  const char* cfspCode;         // 747-748
  const char* foreign;          // 247
};

void CheckPayee(const QByteArray& b, const PayeeCase& c) {
  SCOPED_TRACE(c.tin);
  EXPECT_EQ(Field(b, 12, 20), c.tin);
  EXPECT_EQ(Field(b, 6, 6), c.corrected);
  EXPECT_EQ(Field(b, 247, 247), c.foreign);
  for (int slot = 1; slot <= 16; ++slot) {
    const int from = 55 + 12 * (slot - 1);
    EXPECT_EQ(Field(b, from, from + 11),
              QByteArray::number(c.cents.value(slot)).rightJustified(12, '0'))
        << "slot " << slot;
  }
  EXPECT_EQ(Field(b, 544, 546), "   ");
  EXPECT_EQ(Field(b, 547, 547), c.tradeOrBusiness);
  EXPECT_EQ(Field(b, 548, 551), c.taxYear);
  EXPECT_EQ(Field(b, 552, 662), QByteArray(111, ' '));
  EXPECT_EQ(Field(b, 663, 722), c.specialData.leftJustified(60, ' '));
  EXPECT_EQ(Field(b, 723, 734), QByteArray::number(c.stateTax).rightJustified(12, '0'));
  EXPECT_EQ(Field(b, 735, 746), QByteArray(12, '0'));
  EXPECT_EQ(Field(b, 747, 748), c.cfspCode);
}

TEST_F(GEFileTest, OriginalsAndCorrectionFilesCarryEverySlotAndPosition) {
  const auto file = firetest::ReadFire(RunEFile("orig", 0));
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  const QByteArray a = OfKind(file, 'A').value(0);
  EXPECT_EQ(Field(a, 26, 27), "F ");
  EXPECT_EQ(Field(a, 6, 6), "1");  // combined federal/state filer
  // The amount codes the A record declares: boxes 1, 2, 4 to 7 and 9.
  EXPECT_EQ(Field(a, 28, 43).trimmed(), "1245679");
  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 3);
  const PayeeCase originals[] = {
      {"123456789",
       " ",
       {{1, 100000}, {2, 25050}, {4, 10000}, {5, 500}, {6, 600}, {7, 700}, {9, 900}},
       "1",
       "2013",
       "CA-7654321",
       1350,
       "06",
       " "},
      {"222333444", " ", {{1, 5000}}, " ", "    ", "AZ-1234567", 100, "04", " "},
      {"333444555", " ", {{6, 7500}}, " ", "    ", "", 0, "  ", "1"},
  };
  for (int i = 0; i < 3; ++i) CheckPayee(bs[i], originals[i]);
  EXPECT_EQ(Field(bs[2], 448, 472), "TORONTO ON M5V 2T6 CANADA");
  // The C record sums the B amounts of the payer's codes.
  const QByteArray c = OfKind(file, 'C').value(0);
  EXPECT_EQ(Field(c, 2, 9), "00000003");
  EXPECT_EQ(firetest::Num(c, 16, 33), 105000);  // code 1
  EXPECT_EQ(firetest::Num(c, 106, 123), 8100);  // code 6

  SetClient({{"CorrectedReturns", true}});
  const auto corr = firetest::ReadFire(RunEFile("corr", 1));
  const auto cs = OfKind(corr, 'B');
  ASSERT_EQ(cs.size(), 1);
  CheckPayee(cs[0], {"444555666", "G", {{7, 1000}}, " ", "    ", "", 0, "  ", " "});
}

TEST_F(GEFileTest, TheImportReadsTheFileBackToTheSameReturns) {
  const QString fire = RunEFile("orig", 0);
  const QStringList columns = {"TINType", "TIN",      "Name1",   "Street",   "City",    "State",
                               "Zip",     "ZipExt",   "Account", "Foreign",  "Street3", "CFSP",
                               "Box1",    "Box2",     "Box3",    "Box4",     "Box5",    "Box6",
                               "Box7",    "Box8",     "Box9",    "BlankBox", "State1",  "State1Tax",
                               "State2",  "State2Tax"};
  auto written = Rows(columns);
  written.resize(3);  // the originals: the correction, the void and the unmarked return follow
  CloseWindow();
  {
    fvdb::Table t(FVDM->ZADOVeroDoreBase);
    t.setTableName(Prefix() + ::ActiveClientId);
    t.open();
    t.emptyTable();
  }
  TfvG* w = OpenWindow();
  ASSERT_TRUE(w);
  ASSERT_EQ(ReturnCount(), 0);
  ChooseFile(fire);
  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmIRSTAX&>(d).cbAmounts->setChecked(true); },
      "TfmIRSTAX");
  Run([&] { w->muMainFileImportIRSTAXClick(); });
  script.verify();
  const auto read = Rows(columns);
  ASSERT_EQ(read.size(), 3u);
  // What the file cannot carry: the filer's-use box; the state taxes come back as one sum in
  // box 11 of the first state, whose state is the program state (or else the address state).
  for (auto& row : written) {
    row["BlankBox"] = "0.00";
    const double sum = row["State1Tax"].toDouble() + row["State2Tax"].toDouble();
    row["State1Tax"] = QString::number(sum, 'f', 2);
    row["State2Tax"] = "0.00";
    row["State2"] = QString();
    if (sum != 0) row["State1"] = row["CFSP"].toString().isEmpty() ? row["State"] : row["CFSP"];
  }
  // The foreign payee's program state is not written, so it does not come back.
  written[2]["CFSP"] = QString();
  for (size_t i = 0; i < read.size(); ++i)
    for (const QString& c : columns)
      EXPECT_EQ(read[i].at(c).toString(), written[i].at(c).toString())
          << "return " << i + 1 << " " << c.toStdString();
}

}  // namespace
}  // namespace gefiletest
