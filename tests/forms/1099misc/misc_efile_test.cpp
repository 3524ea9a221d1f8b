// Tests of the 1099-MISC window's e-file run: the transmittal written for a fixture client
// (originals, a CORR(G), a void, a foreign payee, Combined Federal/State states), checked with
// the independent FIRE reader; appending a second client and deleting its payer group again;
// state-only files and their record endings; runs that are cancelled or fail leave the previous
// file byte for byte; the options dialog's checks of OK.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>

#include "efile/AppendDialog.h"
#include "efile/FireImport.h"
#include "efile/MagBase.h"
#include "efile/SelDrive.h"
#include "forms/1099k/fmK.h"
#include "forms/1099ltc/fmLTC.h"
#include "shell/HelpMap.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/1099misc/misc_fixture.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace misccmd {
namespace {

using firetest::Field;
using firetest::Num;
using firetest::OfKind;

QByteArray EfileReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sum of one 12-position B amount over records, in cents.
qint64 SumB(const QList<QByteArray>& bs, int slot) {
  qint64 sum = 0;
  for (const QByteArray& b : bs) sum += Num(b, 55 + 12 * slot, 66 + 12 * slot);
  return sum;
}

class MiscEFileTest : public MiscCommandTest {
 protected:
  void SetUp() override {
    MiscCommandTest::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    SetTransmitter(formtest::SampleTransmitterRow());
    SetPayer("ACME CORP", "111111111", true);
  }

  static void SetTransmitter(const Values& values) { formtest::SetTransmitterRow(values); }
  static void SetPayer(const QString& name, const QString& tin, bool cfsp) {
    SetClient({{"Name1", name},
               {"TIN", tin},
               {"TINType", "EIN"},
               {"NameControl", "ACME"},
               {"TaxYear", "2015"},
               {"Street1", "1 Factory Rd"},
               {"City", "Springfield"},
               {"State", "IL"},
               {"Zip", "62701"},
               {"TelephoneForQuestions", "(217) 555-0101"},
               {"CFSP", cfsp}});
  }

  // The fixture client's returns: three to report as originals (one foreign), one CORR(G),
  // one void, one not marked for e-filing.
  static void AddFixtureReturns() {
    AddReturns({
        With(kGood, {{"Mag", true},
                     {"Rents", "100.00"},
                     {"Nonemployee", "2500.50"},
                     {"State1", "AZ"},
                     {"CFSP", "AZ"},
                     {"State1IncomeTax", "12.00"}}),
        With(kGood, {{"Mag", true},
                     {"TIN", "222333444"},
                     {"Name1", "MARY JONES"},
                     {"Royalties", "50.00"},
                     {"State1", "CA"},
                     {"CFSP", "CA"},
                     {"State1IncomeTax", "5.00"},
                     {"State2IncomeTax", "1.25"}}),
        With(kGood, {{"Mag", true},
                     {"Foreign", true},
                     {"Name1", "PIERRE DUPONT"},
                     {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                     {"CFSP", "AZ"},
                     {"Other", "75.00"}}),
        With(kGood, {{"Mag", true}, {"CorrectedG", true}, {"Medical", "10.00"}}),
        With(kGood, {{"Mag", true}, {"Void", true}, {"Rents", "999.00"}}),
        With(kGood, {{"Mag", false}, {"Rents", "888.00"}}),
    });
  }

  // Scripts the options dialog: folder, type of file, then `more`, then OK.
  void AnswerOptions(const QString& folder, int typeOfFile,
                     std::function<void(TfmSelectDrive&)> more = {}) {
    script.answerDialog(
        QDialog::Accepted,
        [=](QDialog& d) {
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(folder);
          if (typeOfFile >= 0) o.SetItemIndex(typeOfFile);
          if (more) more(o);
          o.bOkay->click();
          EXPECT_TRUE(o.isHidden()) << "OK did not close the options dialog";
        },
        "fmSelectDrive");
  }

  void RunEFile(TfvMISC* w) {
    Run([&] { w->muMainFileMagMediaClick(); });
  }

  QString out;
};

TEST_F(MiscEFileTest, OriginalsRunWritesOnePayerGroupWithCountsTotalsAndStateRecords) {
  AddFixtureReturns();
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(out, 0);
  RunEFile(w);
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  // T, A, three B, C, K 04, K 06, F.
  ASSERT_EQ(file.records.size(), 9);
  QByteArray kinds;
  for (const QByteArray& r : file.records) kinds += r.at(0);
  EXPECT_EQ(kinds, "TABBBCKKF");
  for (int i = 0; i < file.records.size(); ++i) {
    EXPECT_EQ(file.endings[i], "\r\n");
    EXPECT_EQ(Num(file.records[i], 500, 507), i + 1);
  }
  const QByteArray t = file.records.first();
  EXPECT_EQ(Field(t, 2, 5), "2015");
  EXPECT_EQ(Field(t, 6, 6), " ");
  EXPECT_EQ(Field(t, 7, 20), "99988877712ABC");
  EXPECT_EQ(Field(t, 30, 45), "TRANSMITTING CO ");
  EXPECT_EQ(Num(t, 296, 303), 3);
  const QByteArray a = file.records[1];
  EXPECT_EQ(Field(a, 6, 6), "1");  // combined federal/state filer
  EXPECT_EQ(Field(a, 12, 20), "111111111");
  EXPECT_EQ(Field(a, 26, 27), "A ");
  EXPECT_EQ(Field(a, 53, 61), "ACME CORP");
  EXPECT_EQ(Field(a, 225, 239), "2175550101     ");
  const auto bs = OfKind(file, 'B');
  EXPECT_EQ(Field(bs[0], 12, 20), "123456789");
  EXPECT_EQ(Field(bs[0], 55, 66), "000000010000");    // rents
  EXPECT_EQ(Field(bs[0], 127, 138), "000000250050");  // nonemployee compensation
  EXPECT_EQ(Field(bs[0], 723, 734), "000000001200");
  EXPECT_EQ(Field(bs[0], 747, 748), "04");
  EXPECT_EQ(Field(bs[1], 723, 734), "000000000625");  // both states' tax withheld
  EXPECT_EQ(Field(bs[1], 747, 748), "06");
  // The foreign payee: its one address line, its amount, and no program state.
  EXPECT_EQ(Field(bs[2], 247, 247), "1");
  EXPECT_EQ(Field(bs[2], 448, 472), "TORONTO ON M5V 2T6 CANADA");
  EXPECT_EQ(Field(bs[2], 79, 90), "000000007500");
  EXPECT_EQ(Field(bs[2], 747, 748), "  ");
  for (const QByteArray& b : bs) EXPECT_EQ(Field(b, 6, 6), " ");
  // C totals are the sums of the B amounts; K records per program state, ascending.
  const QByteArray c = OfKind(file, 'C').first();
  EXPECT_EQ(Num(c, 2, 9), 3);
  for (int slot = 0; slot < 16; ++slot)
    EXPECT_EQ(Num(c, 16 + 18 * slot, 33 + 18 * slot), SumB(bs, slot)) << "slot " << slot;
  const auto ks = OfKind(file, 'K');
  EXPECT_EQ(Field(ks[0], 747, 748), "04");
  EXPECT_EQ(Num(ks[0], 2, 9), 1);
  EXPECT_EQ(Num(ks[0], 16, 33), 10000);
  EXPECT_EQ(Num(ks[0], 707, 724), 1200);
  EXPECT_EQ(Field(ks[1], 747, 748), "06");
  EXPECT_EQ(Num(ks[1], 34, 51), 5000);
  const QByteArray f = file.records.last();
  EXPECT_EQ(Num(f, 2, 9), 1);
  EXPECT_EQ(Field(f, 10, 30), QByteArray(21, '0'));
  EXPECT_EQ(Num(f, 50, 57), 3);
  // Names, TINs and amounts read back.
  const QList<TFirePayer> payers = ReadFireFile(out + "/IRSTAX");
  ASSERT_EQ(payers.size(), 1);
  EXPECT_EQ(payers[0].Form, "1099-MISC");
  ASSERT_EQ(payers[0].Payees.size(), 3);
  EXPECT_EQ(payers[0].Payees[1].Name1, "MARY JONES");
  EXPECT_EQ(payers[0].Payees[1].TIN, "222333444");
  EXPECT_EQ(payers[0].Payees[1].Amounts[1], *fvdb::Currency::parse("50.00"));
  // The window is usable again: nothing left in edit state, no busy cursor.
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  EXPECT_FALSE(QApplication::overrideCursor());
  EXPECT_TRUE(script.texts().join("|").contains("You can continue appending"));
}

TEST_F(MiscEFileTest, CorrectionRunTakesOnlyTheReturnsOfItsKind) {
  SetClient({{"CorrectedReturns", true}});
  AddFixtureReturns();
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(out, 1);
  RunEFile(w);
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(bs[0], 6, 6), "G");
  EXPECT_EQ(Field(bs[0], 115, 126), "000000001000");  // medical
}

TEST_F(MiscEFileTest, AppendingASecondClientKeepsOneTransmitterAndDeletingItRestoresTheFile) {
  AddFixtureReturns();
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(out, 0);
  RunEFile(w);
  const QByteArray first = EfileReadAll(out + "/IRSTAX");
  ASSERT_EQ(first.size(), 9 * 750);
  CloseWindow();

  EnsureClient("XYZ");
  ::ActiveClientId = "XYZ";
  SetPayer("ZENITH LLC", "555666777", false);
  AddReturns({With(kGood, {{"Mag", true}, {"Rents", "1.00"}}),
              With(kGood, {{"Mag", true}, {"Royalties", "2.00"}})});
  w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(out, 0);
  QStringList listed;
  script.answerDialog(
      TfrmAppend::AppendResult,
      [&](QDialog& d) {
        auto& append = static_cast<TfrmAppend&>(d);
        for (int i = 0; i < append.List->topLevelItemCount(); ++i)
          listed << append.List->topLevelItem(i)->text(0);
      },
      "frmAppend");
  RunEFile(w);
  script.verify();
  EXPECT_EQ(listed, QStringList{"ACME CORP"});
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty());
  EXPECT_EQ(OfKind(file, 'T').size(), 1);
  EXPECT_EQ(OfKind(file, 'A').size(), 2);
  ASSERT_EQ(file.records.size(), 9 + 4);  // the old F replaced by A, B, B, C, F
  for (int i = 0; i < file.records.size(); ++i) EXPECT_EQ(Num(file.records[i], 500, 507), i + 1);
  EXPECT_EQ(Num(file.records.first(), 296, 303), 5);
  EXPECT_EQ(Num(file.records.last(), 2, 9), 2);
  EXPECT_EQ(Num(file.records.last(), 50, 57), 5);
  EXPECT_EQ(Field(OfKind(file, 'A')[1], 12, 20), "555666777");

  // Manage mode: delete the second payer group; the file is the first run's again.
  TMagBase manage;
  manage.SetManageMode(true);
  manage.SetFileName(out);
  manage.OnExisting = ExistingTransmittalHandler();
  script.answerDialog(
      TfrmAppend::CancelResult,
      [](QDialog& d) {
        auto& append = static_cast<TfrmAppend&>(d);
        EXPECT_TRUE(append.DeleteButton->isVisibleTo(&append));
        append.List->setCurrentItem(append.List->topLevelItem(1));
        append.List->topLevelItem(1)->setSelected(true);
        append.DeleteButton->click();
      },
      "frmAppend");
  script.answer(fvui::DialogResult::Yes, "from this transmittal");
  // The list is shown again on the rewritten file, the first client's group alone.
  script.answerDialog(
      TfrmAppend::CancelResult,
      [](QDialog& d) {
        auto& append = static_cast<TfrmAppend&>(d);
        EXPECT_EQ(append.List->topLevelItemCount(), 1);
        append.CancelButton->click();
      },
      "frmAppend");
  EXPECT_FALSE(manage.Open());
  script.verify();
  EXPECT_EQ(EfileReadAll(out + "/IRSTAX"), first);
}

TEST_F(MiscEFileTest, CancelledOrFailedRunsLeaveThePreviousFileAndTheReturnsAsTheyWere) {
  AddFixtureReturns();
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(out, 0);
  RunEFile(w);
  const QByteArray before = EfileReadAll(out + "/IRSTAX");
  ASSERT_FALSE(before.isEmpty());
  const auto marks = Flags("Mag");

  // Cancel in the options dialog: nothing happens, no notice.
  script.answerDialog(QDialog::Rejected, {}, "fmSelectDrive");
  RunEFile(w);
  // Cancel in the existing-transmittal dialog.
  AnswerOptions(out, 0);
  script.answerDialog(TfrmAppend::CancelResult, {}, "frmAppend");
  RunEFile(w);
  // Every return left out by the state choice: the run fails with nothing to report.
  AnswerOptions(out, 0, [](TfmSelectDrive& o) {
    o.SetStateExcluded("AZ", true);
    o.SetStateExcluded("CA", true);
    o.cbExcludeForeign->setChecked(true);
  });
  script.answerDialog(TfrmAppend::AppendResult, {}, "frmAppend");
  RunEFile(w);
  script.verify();
  EXPECT_TRUE(script.texts().join("|").contains("There are no records to report"));
  EXPECT_EQ(EfileReadAll(out + "/IRSTAX"), before);
  EXPECT_EQ(Flags("Mag"), marks);
  EXPECT_FALSE(QApplication::overrideCursor());
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
}

TEST_F(MiscEFileTest, StateOnlyFilesAreNamedForTheStateWithItsRecordEndings) {
  AddReturns({With(kGood, {{"Mag", true}, {"Rents", "10.00"}, {"State1", "OR"}}),
              With(kGood, {{"Mag", true}, {"Rents", "20.00"}, {"State2", "IN"}}),
              With(kGood, {{"Mag", true}, {"Rents", "30.00"}, {"State1", "MS"}}),
              With(kGood, {{"Mag", true}, {"Rents", "40.00"}, {"State1", "TX"}})});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  struct Case {
    const char* state;
    int recordLength;
    QByteArray ending;
  };
  const Case cases[] = {{"OR", 750, "  "}, {"IN", 752, "  \r\n"}, {"MS", 752, "  \r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    AnswerOptions(out, 0, [&](TfmSelectDrive& o) { o.SpecificState(c.state); });
    RunEFile(w);
    script.verify();
    EXPECT_EQ(EFileStateCode, c.state);
    const QString name = out + "/IRSTAX_ABC_1099-MISC_" + c.state + ".TXT";
    const auto file = firetest::ReadFire(name, c.recordLength);
    ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    ASSERT_EQ(file.records.size(), 5);  // T, A, one B, C, F
    for (const QByteArray& e : file.endings) EXPECT_EQ(e, c.ending);
    EXPECT_EQ(EfileReadAll(name).size(), 5 * c.recordLength);
    EXPECT_TRUE(script.texts().join("|").contains(QString("filer's state (\"") + c.state));
    script.clear();
    script.setAcceptNotices(true);
  }
  EXPECT_FALSE(QFile::exists(out + "/IRSTAX"));
  // The Oregon file carries the Oregon trailer of the payer's state id.
  const QByteArray oregon = EfileReadAll(out + "/IRSTAX_ABC_1099-MISC_OR.TXT");
  EXPECT_FALSE(oregon.contains('\n'));
  EXPECT_EQ(oregon.mid(2 * 750 + 679, 2), "OR");
}

TEST_F(MiscEFileTest, AccentsAreWrittenPlainAndACharacterWithoutPlainFormStopsTheRun) {
  AddReturns({With(
      kGood, {{"Mag", true}, {"Name1", QString::fromUtf8("JOSÉ NUÑEZ")}, {"Rents", "10.00"}})});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(out, 0);
  RunEFile(w);
  script.verify();
  const QByteArray before = EfileReadAll(out + "/IRSTAX");
  ASSERT_FALSE(before.isEmpty());
  for (const char ch : before)
    EXPECT_TRUE((ch >= 0x20 && ch < 0x7F) || ch == '\r' || ch == '\n') << int(ch);
  EXPECT_EQ(Field(OfKind(firetest::ReadFire(out + "/IRSTAX"), 'B').first(), 248, 257),
            "JOSE NUNEZ");

  // A return whose name has no plain form: the run stops naming it, the file stays as it was.
  AddReturns(
      {With(kGood, {{"Mag", true}, {"Name1", QString::fromUtf8("ЖУК IVAN")}, {"Rents", "20.00"}})});
  int counter = 0;
  for (const auto& [id, name] : Column("Name1"))
    if (name.toString().startsWith(QString::fromUtf8("Ж"))) counter = id;
  ASSERT_GT(counter, 0);
  w->txForm->refresh();
  script.clear();
  script.setAcceptNotices(true);
  // The count step names the return before the options; going on, the writer stops the run.
  script.answer(fvui::DialogResult::Yes, "holds values the IRS electronic file cannot carry");
  AnswerOptions(out, 0);
  script.answerDialog(TfrmAppend::AppendResult, {}, "frmAppend");
  RunEFile(w);
  script.verify();
  EXPECT_EQ(script.texts().join("|").count(
                QString::fromUtf8("ID # %1: The character \"Ж\"").arg(counter)),
            2);
  EXPECT_TRUE(script.texts().join("|").contains(
      QString::fromUtf8("ID # %1: The character \"Ж\" in \"ЖУК IVAN\" cannot be written to an "
                        "IRS electronic file")
          .arg(counter)))
      << script.texts().join("|").toStdString();
  EXPECT_FALSE(script.texts().join("|").contains("successfully written"));
  EXPECT_EQ(EfileReadAll(out + "/IRSTAX"), before);
  EXPECT_FALSE(QApplication::overrideCursor());
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
}

TEST_F(MiscEFileTest, CombinedFilerWhoseReturnsCarryNoProgramStateGetsNoStateRecord) {
  // State tax withheld, but no return names a program state.
  AddReturns(
      {With(kGood,
            {{"Mag", true}, {"Rents", "100.00"}, {"State1", "AZ"}, {"State1IncomeTax", "12.00"}}),
       With(kGood,
            {{"Mag", true}, {"Rents", "50.00"}, {"State1", "CA"}, {"State1IncomeTax", "5.00"}})});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(out, 0);
  RunEFile(w);
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  QByteArray kinds;
  for (const QByteArray& r : file.records) kinds += r.at(0);
  EXPECT_EQ(kinds, "TABBCF");
  for (const QByteArray& b : OfKind(file, 'B')) EXPECT_EQ(Field(b, 747, 748), "  ");
}

TEST_F(MiscEFileTest, OptionsHelpButtonOpensItsTopicThroughTheHelpMapper) {
  AddFixtureReturns();
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  QDir().mkpath(::UserGuideFolder);
  for (const char* name : {"HELPMAP.INI", "efile.html"}) {
    QFile f(::UserGuideFolder + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    if (QByteArray(name) == "HELPMAP.INI") f.write("[Topics]\n2680=efile.html#options\n");
  }
  QStringList opened;
  ResetHelpMapper(::UserGuideFolder, [&opened](const QUrl& url) {
    opened << url.fileName() + "#" + url.fragment();
    return true;
  });
  script.answerDialog(
      QDialog::Rejected,
      [](QDialog& d) {
        QPushButton* help = nullptr;
        for (QPushButton* b : d.findChildren<QPushButton*>())
          if (b->text() == "&Help") help = b;
        ASSERT_TRUE(help);
        help->click();
      },
      "fmSelectDrive");
  RunEFile(w);
  script.verify();
  EXPECT_EQ(opened, QStringList{"efile.html#options"});
  ResetHelpMapper(::UserGuideFolder);
}

TEST_F(MiscEFileTest, ThePayerNeedsATinAndTheOptionsNeedTheTransmitterAndTheYear) {
  AddFixtureReturns();
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  SetClient({{"TIN", ""}});
  RunEFile(w);
  EXPECT_TRUE(script.texts().join("|").contains(
      "A Taxpayed ID is required for\r\n\r\nACME CORP\r\n\r\nSee Edit Filer \"ABC\""));
  SetClient({{"TIN", "111111111"}});

  // A folder whose IRSTAX is of another year; then a missing TCC; then no type of file.
  QFile old(out + "/IRSTAX");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  QByteArray t(748, ' ');
  t.replace(0, 5, "T2014");
  old.write(t + "\r\n");
  old.close();
  QStringList errors;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& o = static_cast<TfmSelectDrive&>(d);
        o.SetFolder(out);
        EXPECT_EQ(o.ReportingYear, "2014");
        EXPECT_TRUE(o.IsPriorYear());
        o.SetItemIndex(0);
        o.bOkay->click();
        QFile::remove(out + "/IRSTAX");
        SetTransmitter({{"TCC", ""}});
        o.bOkay->click();
        SetTransmitter({{"TCC", "12ABC"}});
        o.SetItemIndex(-1);
        o.bOkay->click();
        EXPECT_FALSE(o.isHidden());
      },
      "fmSelectDrive");
  RunEFile(w);
  const QString all = script.texts().join("|");
  EXPECT_TRUE(all.contains("already contains an IRSTAX file for reporting year 2014"));
  EXPECT_TRUE(all.contains("Transmitter Information: TCC Number"));
  EXPECT_TRUE(all.contains("You must specify the \"Type of File\" being reported"));
}

// A normal run's file is what this program has always written for the fixture, byte for byte.
TEST_F(MiscEFileTest, NormalRunWritesTheKnownFileByteForByte) {
  AddFixtureReturns();
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(out, 0);
  RunEFile(w);
  script.verify();
  printtest::ExpectGolden(EfileReadAll(out + "/IRSTAX"), "misc_efile.irstax");
}

// What the IRS file cannot carry is named before a run: Verify names each return marked for
// e-filing that the writer would refuse, in the writer's words, and the e-file run's count step
// lists the same returns in a caution before its options dialog (No ends the run there). A
// return the file carries (accents are folded, a domestic payee's unused foreign address is not
// written) or one not marked for e-filing gets no such line; a negative amount Verify's own
// check names already is not named twice. The payer's state id of a return's state is carried
// by the special data, so a character of it the file cannot carry names that return.
TEST_F(MiscEFileTest, VerifyAndTheCountStepNameWhatTheFileCannotCarry) {
  {
    fvdb::Table& csid = FVDM->Csid;
    if (!csid.active()) csid.open();
    csid.append();
    csid.fieldByName("ClientID").setAsString(::ActiveClientId);
    csid.fieldByName("State").setAsString("OH");
    csid.fieldByName("StateID").setAsString(QString::fromUtf8("OH\u20AC55"));
    csid.post();
  }
  struct Case {
    const char* what;
    Values values;
    QStringList lines;  // the return's lines of the file, after its "ID # n: "
  };
  const Case cases[] = {
      {"accents", {{"Mag", true}, {"Name1", QString::fromUtf8("JOS\u00C9 NU\u00D1EZ")}}, {}},
      {"a letter of another script",
       {{"Mag", true}, {"Name1", QString::fromUtf8("\u0416\u0423\u041A IVAN")}},
       {QString::fromUtf8("The character \"\u0416\" in \"\u0416\u0423\u041A IVAN\" cannot be "
                          "written to an IRS electronic file")}},
      {"an amount wider than its field",
       {{"Mag", true}, {"Rents", "10000000000.00"}},
       {"Field \"Rents\" (10000000000.00) is larger than an IRS electronic file can hold "
        "(9999999999.99)"}},
      {"the widest amount that fits", {{"Mag", true}, {"Rents", "9999999999.99"}}, {}},
      {"a negative amount", {{"Mag", true}, {"Royalties", "-12.50"}}, {}},
      {"not marked for e-filing",
       {{"Mag", false}, {"Name1", QString::fromUtf8("\u0416\u0423\u041A IVAN")}},
       {}},
      {"a domestic payee's foreign address",
       {{"Mag", true}, {"Street3", QString::fromUtf8("10 \u20AC STREET")}},
       {}},
      {"the payer's state id of the return's state",
       {{"Mag", true}, {"State1", "OH"}},
       {QString::fromUtf8("The character \"\u20AC\" in \"OH\u20AC55\" cannot be written to an "
                          "IRS electronic file")}},
  };
  std::vector<Values> rows;
  for (const Case& c : cases) rows.push_back(With(kGood, c.values));
  AddReturns(rows);
  std::map<int, QVariant> ids = Column("Counter");
  QList<int> counters;
  for (const auto& [id, value] : ids) counters << id;
  ASSERT_EQ(counters.size(), int(std::size(cases)));
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  const QStringList verify = w->VerifyLines();
  QStringList fileLines;  // every line of the cases that names the file, as the count step lists
  for (int i = 0; i < counters.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const QString id = QString("ID # %1: ").arg(counters[i]);
    QStringList named;
    for (const QString& l : verify)
      if (l.startsWith(id) && l.contains("IRS electronic file")) named << l.mid(id.size());
    EXPECT_EQ(named, c.lines);
    for (const QString& l : c.lines) fileLines << id + l;
    if (QString(c.what) == "a negative amount") {
      EXPECT_EQ(verify.count(id + "Field \"Royalties\" must not be negative"), 1);
    }
  }

  // The count step: the same returns in its caution; No ends the run before the options.
  script.clear();
  script.answer(fvui::DialogResult::No, "holds values the IRS electronic file cannot carry");
  RunEFile(w);
  script.verify();
  ASSERT_FALSE(script.prompts().isEmpty());
  const QString caution = script.prompts().last().text;
  for (const QString& l : fileLines) EXPECT_TRUE(caution.contains(l)) << l.toStdString();
  EXPECT_TRUE(caution.contains("Royalties\" must not be negative")) << caution.toStdString();
  EXPECT_EQ(script.prompts().last().caption,
            "CAUTION: Form \"" + w->windowTitle() +
                "\" holds values the IRS electronic file cannot carry");
  EXPECT_FALSE(QFile::exists(out + "/IRSTAX"));
}

// Returns holding a value the file cannot carry: a negative amount (1099-MISC allows none) or
// a value wider than its field. The run lists every such return by its ID and writes nothing;
// the transmittal already in the folder stays as it was. The widest amount that fits is written.
TEST_F(MiscEFileTest, ValuesTheFileCannotCarryStopTheRunNamingEveryReturn) {
  AddFixtureReturns();
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  AnswerOptions(out, 0);
  RunEFile(w);
  script.verify();
  const QByteArray before = EfileReadAll(out + "/IRSTAX");
  ASSERT_EQ(before.size(), 9 * 750);

  struct Case {
    const char* what;
    std::vector<Values> returns;  // added to the fixture's
    QStringList lines;            // one per added return, after its "ID # n: "; none: written
    QByteArray rentsField;        // B 55-66 of the added return when written
  };
  const Case cases[] = {
      {"negative royalties",
       {With(kGood, {{"Mag", true}, {"Royalties", "-12.50"}})},
       {"Field \"Royalties\" must not be negative"},
       ""},
      {"two returns, each with a negative amount",
       {With(kGood, {{"Mag", true}, {"Rents", "-0.01"}}),
        With(kGood, {{"Mag", true}, {"Rents", "5.00"}, {"Federal", "-3.00"}})},
       {"Field \"Rents\" must not be negative", "Field \"Federal\" must not be negative"},
       ""},
      {"an amount wider than its 12 positions",
       {With(kGood, {{"Mag", true}, {"Rents", "10000000000.00"}})},
       {"Field \"Rents\" (10000000000.00) is larger than an IRS electronic file can hold "
        "(9999999999.99)"},
       ""},
      {"a negative amount that is also too wide",
       {With(kGood, {{"Mag", true}, {"Nonemployee", "-12345678901.00"}})},
       {"Field \"Nonemployee\" must not be negative"},
       ""},
      {"state tax withheld wider than its field",
       {With(kGood, {{"Mag", true},
                     {"Rents", "1.00"},
                     {"State1IncomeTax", "9000000000.00"},
                     {"State2IncomeTax", "1000000000.00"}})},
       {"State tax withheld (10000000000.00) is larger than an IRS electronic file can hold "
        "(9999999999.99)"},
       ""},
      {"the widest amount that fits",
       {With(kGood, {{"Mag", true}, {"Rents", "9999999999.99"}})},
       {},
       "999999999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString folder = out + "/" + QString::number(&c - cases);
    QDir().mkpath(folder);
    QFile::copy(out + "/IRSTAX", folder + "/IRSTAX");
    std::map<int, QVariant> known = Column("Counter");
    AddReturns(c.returns);
    QList<int> added;
    for (const auto& [id, value] : Column("Counter"))
      if (!known.count(id)) added << id;
    ASSERT_EQ(added.size(), int(c.returns.size()));
    w->txForm->refresh();
    script.clear();
    script.setAcceptNotices(true);
    // The count step names each such return before the options (Yes goes on to the run).
    if (!c.lines.isEmpty())
      script.answer(fvui::DialogResult::Yes, "holds values the IRS electronic file cannot carry");
    AnswerOptions(folder, 0);
    script.answerDialog(TfrmAppend::AppendResult, {}, "frmAppend");
    RunEFile(w);
    script.verify();
    const QString shown = script.texts().join("|");
    for (int i = 0; i < c.lines.size(); ++i) {
      const QString line = QString("ID # %1: ").arg(added[i]) + c.lines[i];
      EXPECT_EQ(shown.count(line), 2) << line.toStdString();  // the caution and the refusal
    }
    if (c.lines.isEmpty()) {
      EXPECT_TRUE(shown.contains("successfully written")) << shown.toStdString();
      // The previous group's three payees and this run's four.
      const auto bs = OfKind(firetest::ReadFire(folder + "/IRSTAX"), 'B');
      ASSERT_EQ(bs.size(), 7);
      int carrying = 0;
      for (const QByteArray& b : bs) carrying += Field(b, 55, 66) == c.rentsField ? 1 : 0;
      EXPECT_EQ(carrying, 1);
    } else {
      for (int i = 0; i < added.size(); ++i)
        EXPECT_TRUE(shown.contains(QString("ID # %1: ").arg(added[i]) + c.lines[i]))
            << shown.toStdString();
      EXPECT_FALSE(shown.contains("successfully written"));
      EXPECT_EQ(EfileReadAll(folder + "/IRSTAX"), before);
    }
    EXPECT_FALSE(QApplication::overrideCursor());
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
    // The case's returns are left out of the next case's run.
    fvdb::Table t(FVDM->ZADOVeroDoreBase);
    t.setTableName(TableName());
    t.open();
    for (t.first(); !t.eof(); t.next())
      if (added.contains(t.fieldByName("Counter").asInteger())) {
        t.edit();
        SetFields(t, {{"Mag", false}});
        t.post();
      }
  }
}

}  // namespace
}  // namespace misccmd

namespace misccmd {
namespace {

// The same run from the 1099-LTC window: the address state decides the exclusion and the
// insured's fields fill the form's own positions.
TEST_F(MiscEFileTest, LtcRunWritesTheInsuredPositions) {
  TfvLTC::Register();
  ASSERT_TRUE(FVDM->EnsureFormTable("T00T", ::ActiveClientId));
  {
    fvdb::Table t(FVDM->ZADOVeroDoreBase);
    t.setTableName("T00T" + ::ActiveClientId);
    t.open();
    const std::vector<Values> rows = {
        With(kGood, {{"Mag", true},
                     {"Box1", "1500.00"},
                     {"PerDiem", true},
                     {"InsTIN", "987654321"},
                     {"InsName1", "Ann Insured"},
                     {"InsCity", "Peoria"},
                     {"InsState", "IL"},
                     {"Chronic", true},
                     {"Qualified", true}}),
        With(kGood, {{"Mag", true}, {"Box1", "9.00"}, {"State", "TX"}}),
    };
    for (const Values& row : rows) {
      t.append();
      t.fieldByName("Id").setAsString(::ActiveClientId);
      SetFields(t, row);
      t.post();
    }
  }
  fvMain->OpenFormWindow(fi1099LTC);
  ASSERT_TRUE(fvLTC);
  QCoreApplication::processEvents();
  fvLTC->FormActivate();
  AnswerOptions(out, 0, [](TfmSelectDrive& o) { o.SetStateExcluded("TX", true); });
  Run([&] { fvLTC->muMainFileMagMediaClick(); });
  script.verify();
  delete fvLTC.data();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 1);
  EXPECT_EQ(Field(file.records[1], 26, 27), "T ");
  EXPECT_EQ(Field(bs[0], 55, 66), "000000150000");
  EXPECT_EQ(Field(bs[0], 547, 547), "1");
  EXPECT_EQ(Field(bs[0], 548, 556), "987654321");
  EXPECT_EQ(Field(bs[0], 557, 567), "ANN INSURED");
  EXPECT_EQ(Field(bs[0], 637, 642), "PEORIA");
  EXPECT_EQ(Field(bs[0], 677, 678), "IL");
  EXPECT_EQ(Field(bs[0], 688, 688), "1");
  EXPECT_EQ(Field(bs[0], 697, 697), "1");
  EXPECT_EQ(Field(bs[0], 747, 748), "  ");  // no combined federal/state code for 1099-LTC
}

// The 1099-K window's run: the payer group declares every month's amount code, March
// (code 7) included, and the March amount sits in its slot.
TEST_F(MiscEFileTest, KRunDeclaresTheMonthlyAmountCodesItWrites) {
  TfvK::Register();
  SetClient({{"T99KPSE", true}});
  ASSERT_TRUE(FVDM->EnsureFormTable("T0MC", ::ActiveClientId));
  {
    fvdb::Table t(FVDM->ZADOVeroDoreBase);
    t.setTableName("T0MC" + ::ActiveClientId);
    t.open();
    t.append();
    t.fieldByName("Id").setAsString(::ActiveClientId);
    SetFields(t, With(kGood, {{"Mag", true},
                              {"Gross", "300.00"},
                              {"Jan", "100.00"},
                              {"Mar", "150.00"},
                              {"Dec", "50.00"}}));
    t.post();
  }
  fvMain->OpenFormWindow(fi1099K);
  ASSERT_TRUE(fvK);
  QCoreApplication::processEvents();
  fvK->FormActivate();
  AnswerOptions(out, 0);
  Run([&] { fvK->muMainFileMagMediaClick(); });
  script.verify();
  delete fvK.data();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_EQ(OfKind(file, 'B').size(), 1);
  const QByteArray b = OfKind(file, 'B').first();
  EXPECT_EQ(Field(file.records[1], 26, 43), "MC12456789ABCDEFG ");
  EXPECT_EQ(Field(b, 55, 66), "000000030000");    // code 1, gross
  EXPECT_EQ(Field(b, 103, 114), "000000010000");  // code 5, January
  EXPECT_EQ(Field(b, 127, 138), "000000015000");  // code 7, March
  EXPECT_EQ(Field(b, 235, 246), "000000005000");  // code G, December
}

}  // namespace
}  // namespace misccmd
