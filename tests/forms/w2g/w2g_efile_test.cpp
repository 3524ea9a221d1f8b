// Tests of the W-2G e-file run: the transmittal the window writes for a fixture client (a CORR
// (G) file, a void return, a foreign winner, the state exclusion of box 13, the federal file that
// keeps returns without a state and says how many it left out, and the state files of Wisconsin
// and Indiana with their combined federal/state code) checked position by position - 547 to 748
// included - by the independent FIRE reader, then read back by the window's IRSTAX import.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QListWidget>

#include "core/fvdm/FVDMod.h"
#include "efile/SelDrive.h"
#include "forms/w2g/fmW2G.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_files_fixture.h"

namespace w2gefiletest {
namespace {

using firetest::Field;
using firetest::OfKind;
using formtest::SetClient;
using formtest::Values;
using formtest::With;

const Values kWinner = {{"TINType", "SSN"},        {"TIN", "123456789"},    {"Name1", "Win Ner"},
                        {"Street", "2 Elm St"},    {"Apartment", "4B"},     {"City", "Springfield"},
                        {"State", "IL"},           {"Zip", "62701"},        {"ZipExt", "1234"},
                        {"NameControl", "NER"},    {"Summary", true},       {"Mag", true},
                        {"Box1", "1200.00"},       {"Box2", QDate(2015, 7, 4)},
                        {"Box3Type", "7"},         {"Box3Amount", "5.00"},  {"Box4", "300.00"},
                        {"Box5", "T1"},            {"Box6", "R2"},          {"Box7", "25.50"},
                        {"Box8", "C9"},            {"Box10", "W3"},         {"Box11", "DL123"},
                        {"Account", "DL123"},      {"Box12", "PASS9"},      {"Box13", "WI"},
                        {"Box14", "1200.00"},      {"Box15", "60.00"},      {"Box16", "1200.00"},
                        {"Box17", "12.34"},        {"Box18", "MILWAUKEE"}};

class W2GEFileTest : public formtest::FormFilesTest<TfvW2G, &fvW2G, fiW2G> {
 protected:
  void SetUp() override {
    FormFilesTest::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetPayer();
    fvdb::Table& csid = FVDM->Csid;
    if (!csid.active()) csid.open();
    for (const auto& [state, id] : {std::pair{"WI", "036-1234567"}, std::pair{"IN", "0012345678"}}) {
      csid.append();
      csid.fieldByName("ClientID").setAsString("ABC");
      csid.fieldByName("State").setAsString(state);
      csid.fieldByName("StateID").setAsString(id);
      csid.post();
    }
  }
  static void SetPayer() {
    SetClient({{"Name1", "LUCKY CASINO"},
               {"TIN", "111111111"},
               {"TINType", "EIN"},
               {"NameControl", "LUCK"},
               {"TaxYear", "2015"},
               {"Street1", "1 Casino Rd"},
               {"City", "Madison"},
               {"State", "WI"},
               {"Zip", "53703"},
               {"TelephoneForQuestions", "(608) 555-0101"}});
  }
  // Runs Electronic Reporting: the file kind (0 originals, 1 CORR G, 2 CORR C) and the states
  // ticked for exclusion.
  void EFile(TfvW2G* w, int kind, const QStringList& excluded) {
    script.answerDialog(
        QDialog::Accepted,
        [this, kind, excluded](QDialog& d) {
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(out);
          o.SetItemIndex(kind);
          for (const QString& s : o.StateCodes()) o.SetStateExcluded(s, excluded.contains(s));
          o.bOkay->click();
        },
        "fmSelectDrive");
    Run([w] { w->muMainFileMagMediaClick(); });
    script.verify();
  }
  // Every state but `state` ticked: a state-only file of that state.
  static QStringList AllBut(const QString& state) {
    QStringList out;
    TfmSelectDrive probe;
    for (const QString& s : probe.StateCodes())
      if (s != state) out << s;
    return out;
  }
  QString out;
};

TEST_F(W2GEFileTest, TheWinningsGoToTheirPositionsAndReadBack) {
  AddReturns({kWinner,
              With(kWinner, {{"TIN", "222333444"},
                             {"Name1", "Far Away"},
                             {"Foreign", true},
                             {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                             {"State", ""},
                             {"Box2", QVariant()},
                             {"Box13", ""},
                             {"Box5", "AB"}}),
              With(kWinner, {{"TIN", "333444555"}, {"Void", true}}),
              With(kWinner, {{"TIN", "444555666"}, {"CorrectedG", true}})});
  TfvW2G* w = OpenWindow();
  ASSERT_TRUE(w);
  EFile(w, 0, {});
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  const QByteArray a = OfKind(file, 'A').first();
  EXPECT_EQ(Field(a, 6, 6), " ");  // a federal file is no combined federal/state file
  EXPECT_EQ(Field(a, 26, 27), "W ");
  EXPECT_EQ(Field(a, 28, 43).trimmed(), "127");
  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 2);  // the void and the corrected return are not originals
  const QByteArray& b = bs[0];
  struct Pos {
    int from, to;
    QByteArray value;
  };
  const Pos positions[] = {
      {6, 6, " "},
      {7, 10, "NER "},
      {11, 11, "2"},
      {12, 20, "123456789"},
      {21, 40, QByteArray("DL123").leftJustified(20, ' ')},
      {55, 66, "000000120000"},
      {67, 78, "000000030000"},
      {79, 126, QByteArray(48, '0')},
      {127, 138, "000000002550"},
      {247, 247, " "},
      {248, 287, QByteArray("WIN NER").leftJustified(40, ' ')},
      {368, 407, QByteArray("2 ELM ST 4B").leftJustified(40, ' ')},
      {448, 487, QByteArray("SPRINGFIELD").leftJustified(40, ' ')},
      {488, 489, "IL"},
      {490, 498, "627011234"},
      {544, 546, "   "},
      {547, 547, "7"},
      {548, 555, "20150704"},
      {556, 570, QByteArray("T1").leftJustified(15, ' ')},
      {571, 575, "R2   "},
      {576, 580, "C9   "},
      {581, 585, "W3   "},
      {586, 600, QByteArray("DL123").leftJustified(15, ' ')},
      {601, 615, QByteArray("PASS9").leftJustified(15, ' ')},
      {616, 662, QByteArray(47, ' ')},
      {663, 722, QByteArray("036-1234567").leftJustified(60, ' ')},  // WI: the state id
      {723, 734, "000000006000"},
      {735, 746, "000000001234"},
      {747, 748, "  "},  // no CFSP code in a federal file
  };
  for (const Pos& p : positions)
    EXPECT_EQ(Field(b, p.from, p.to), p.value) << "B " << p.from << "-" << p.to;
  // The foreign winner: "1" at 247, the foreign line at 448, no date, a two-character transaction.
  const QByteArray& f = bs[1];
  EXPECT_EQ(Field(f, 247, 247), "1");
  EXPECT_EQ(Field(f, 448, 487), QByteArray("TORONTO ON M5V 2T6 CANADA").leftJustified(40, ' '));
  EXPECT_EQ(Field(f, 548, 555), QByteArray(8, ' '));
  EXPECT_EQ(Field(f, 556, 570), QByteArray("AB").leftJustified(15, ' '));
  EXPECT_EQ(Field(f, 663, 722), QByteArray(60, ' '));  // no box 13 state, no trailer
  // The C record totals the two returns.
  const QByteArray c = OfKind(file, 'C').first();
  EXPECT_EQ(Field(c, 2, 9).toInt(), 2);
  EXPECT_EQ(Field(c, 16, 33).toLongLong(), 240000);  // amount code 1 total in cents

  // A CORR (G) file takes the corrected return alone, marked "G".
  QFile::remove(out + "/IRSTAX");
  EFile(w, 1, {});
  const auto corr = firetest::ReadFire(out + "/IRSTAX");
  const auto gs = OfKind(corr, 'B');
  ASSERT_EQ(gs.size(), 1);
  EXPECT_EQ(Field(gs[0], 6, 6), "G");
  EXPECT_EQ(Field(gs[0], 12, 20), "444555666");

  // Read back into another client with the payer's TIN, the payments taken.
  QFile::rename(out + "/IRSTAX", out + "/IRSTAX.G");
  EFile(w, 0, {});
  CloseWindow();
  formtest::EnsureClient("XYZ");
  ::ActiveClientId = "XYZ";
  SetPayer();
  TfvW2G* back = OpenWindow();
  ASSERT_TRUE(back);
  ReadIrstax(back, out + "/IRSTAX", true);
  fvdb::Table& t = *back->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  const Values texts = {{"Name1", "WIN NER"}, {"Street", "2 ELM ST 4B"}, {"City", "SPRINGFIELD"},
                        {"State", "IL"},      {"Zip", "62701"},        {"ZipExt", "1234"},
                        {"Box3Type", "7"},    {"Box5", "T1"},          {"Box6", "R2"},
                        {"Box8", "C9"},       {"Box10", "W3"},         {"Box11", "DL123"},
                        {"Box12", "PASS9"},   {"Account", "DL123"},    {"Box13", "IL"}};
  for (const auto& [column, value] : texts)
    EXPECT_EQ(t.fieldByName(column).asString(), value.toString()) << column.toStdString();
  EXPECT_EQ(t.fieldByName("Box2").asDate(), QDate(2015, 7, 4));
  const Values amounts = {{"Box1", "1200.00"}, {"Box4", "300.00"}, {"Box7", "25.50"},
                          {"Box15", "60.00"},  {"Box17", "12.34"}};
  for (const auto& [column, value] : amounts)
    EXPECT_EQ(t.fieldByName(column).asCurrency().toFixed(2), value.toString())
        << column.toStdString();
  ASSERT_TRUE(t.locate("TIN", {"222333444"}));
  EXPECT_TRUE(t.fieldByName("Foreign").asBoolean());
  EXPECT_EQ(t.fieldByName("Street3").asString(), "TORONTO ON M5V 2T6 CANADA");
}

// The state exclusion reads box 13, the state of the winnings; a federal file keeps a return
// without a box 13 state and says how many returns it left out.
TEST_F(W2GEFileTest, TheExclusionListReadsBoxThirteen) {
  AddReturns({With(kWinner, {{"State", "NY"}, {"Box13", "IL"}}),
              With(kWinner, {{"TIN", "222333444"}, {"State", "IL"}, {"Box13", "NY"}}),
              With(kWinner, {{"TIN", "333444555"}, {"Box13", ""}})});
  TfvW2G* w = OpenWindow();
  ASSERT_TRUE(w);
  EFile(w, 0, {"IL"});
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  QStringList tins;
  for (const QByteArray& b : OfKind(file, 'B')) tins << QString::fromLatin1(Field(b, 12, 20));
  EXPECT_EQ(tins, QStringList({"222333444", "333444555"}));
  EXPECT_FALSE(script.texts().filter("1 return(s) excluded for their state were left out.").isEmpty())
      << script.texts().join(" | ").toStdString();
}

// The state files of Wisconsin and Indiana are combined federal/state files: "1" at A 6 and the
// state's code at B 747-748 for the returns of that state; another state's file has neither.
TEST_F(W2GEFileTest, StateFilesOfWisconsinAndIndianaCarryTheirCode) {
  AddReturns({kWinner, With(kWinner, {{"TIN", "222333444"}, {"Box13", "IN"}}),
              With(kWinner, {{"TIN", "333444555"}, {"Box13", "IL"}})});
  TfvW2G* w = OpenWindow();
  ASSERT_TRUE(w);
  const struct {
    const char* state;
    int recordLength;
    const char* code;
    const char* tin;
  } cases[] = {{"WI", 750, "55", "123456789"}, {"IN", 752, "18", "222333444"},
               {"IL", 750, "  ", "333444555"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    EFile(w, 0, AllBut(c.state));
    const QString name = out + "/IRSTAX_ABC_W-2G_" + c.state + ".TXT";
    ASSERT_TRUE(QFile::exists(name));
    const auto file = firetest::ReadFire(name, c.recordLength);
    ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    const QByteArray a = OfKind(file, 'A').first();
    EXPECT_EQ(Field(a, 6, 6), QByteArray(c.code) == "  " ? " " : "1");
    const auto bs = OfKind(file, 'B');
    ASSERT_EQ(bs.size(), 1);
    EXPECT_EQ(Field(bs[0], 12, 20), c.tin);
    EXPECT_EQ(Field(bs[0], 747, 748), c.code);
    if (QByteArray(c.state) == "IN") {
      EXPECT_EQ(Field(bs[0], 663, 722), QByteArray("0012345678").leftJustified(60, ' '));
      EXPECT_EQ(file.endings[0], QByteArray("  \r\n"));
    }
    EXPECT_FALSE(script.texts().filter("Submit this file to the filer's state").isEmpty());
  }
}

}  // namespace
}  // namespace w2gefiletest
