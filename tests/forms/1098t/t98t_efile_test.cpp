// Tests of the 1098-T e-file run and its IRSTAX import: the transmittal written by the window
// for a fixture client (a student with every amount code and every mark, one billed with no
// mark, a void and one not marked for e-filing), the amount slots and B positions 544-748 read
// with the independent FIRE reader; then Kill This File and the IRSTAX import give back the
// same returns.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "forms/1098t/fmT98T.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/common/form_files_fixture.h"

namespace t98tefiletest {
namespace {

using firetest::Field;
using firetest::OfKind;
using formtest::SetClient;
using formtest::Values;
using formtest::With;

const Values kStudent = {
    {"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JANE STUDENT"},
    {"Street", "1 ELM ST"},  {"City", "SPRINGFIELD"}, {"State", "IL"},
    {"Zip", "62701"},        {"ZipExt", "1234"},      {"Account", "S-1"},
    {"NameControl", "STUD"}, {"Summary", true},       {"Mag", true}};

// The amount codes of Form 1098-T with the box each reports, typed from the record layout:
// code, column (empty: not used by the form), the first fixture return's amount and the twelve
// positions written.
struct Slot {
  char code;
  const char* column;
  const char* amount;
  const char* cents;
};
const Slot kSlots[] = {
    {'1', "Box1", "1500.25", "000000150025"}, {'2', "Box2", "0", "000000000000"},
    {'3', "Box4", "40.00", "000000004000"},   {'4', "Box5", "300.30", "000000030030"},
    {'5', "Box6", "6.06", "000000000606"},    {'6', "", "", "000000000000"},
    {'7', "Box10", "10.10", "000000001010"},  {'8', "", "", "000000000000"},
};

class T98TEFileTest : public formtest::FormFilesTest<TfvT98T, &fvT98T, fi1098T> {
 protected:
  void SetUp() override {
    FormFilesTest::SetUp();
    out = dir.path() + "/out";
    QDir().mkpath(out);
    formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
    SetClient({{"Name1", "STATE COLLEGE"},
               {"TIN", "111111111"},
               {"TINType", "EIN"},
               {"NameControl", "STAT"},
               {"TaxYear", "2015"},
               {"Street1", "1 Campus Rd"},
               {"City", "Springfield"},
               {"State", "IL"},
               {"Zip", "62701"},
               {"TelephoneForQuestions", "(217) 555-0101"},
               {"CFSP", true}});
  }

  static void AddFixtureReturns() {
    Values first =
        With(kStudent, {{"Box3", true}, {"Box7", true}, {"Halftime", true}, {"Graduate", true}});
    for (const Slot& s : kSlots)
      if (*s.column) first[s.column] = s.amount;
    AddReturns({first,
                With(kStudent, {{"TIN", "222334444"},
                                {"Name1", "JOHN BILLED"},
                                {"NameControl", "BILL"},
                                {"Account", "S-2"},
                                {"Box2", "2000.00"}}),
                With(kStudent, {{"TIN", "333445555"}, {"Void", true}, {"Box1", "9.00"}}),
                With(kStudent, {{"TIN", "444556666"}, {"Mag", false}, {"Box1", "8.00"}})});
  }

  QString out;
};

TEST_F(T98TEFileTest, TheFileCarriesTheAmountCodesAndMarksAndReadsBack) {
  AddFixtureReturns();
  TfvT98T* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answerDialog(
      QDialog::Accepted,
      [this](QDialog& d) {
        auto& o = static_cast<TfmSelectDrive&>(d);
        o.SetFolder(out);
        o.SetItemIndex(0);
        o.bOkay->click();
      },
      "fmSelectDrive");
  Run([w] { w->muMainFileMagMediaClick(); });
  script.verify();
  const auto file = firetest::ReadFire(out + "/IRSTAX");
  ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
  const QByteArray a = OfKind(file, 'A').first();
  EXPECT_EQ(Field(a, 6, 6), " ");  // never a combined federal/state filer
  EXPECT_EQ(Field(a, 12, 20), "111111111");
  EXPECT_EQ(Field(a, 26, 27), "8 ");
  EXPECT_EQ(Field(a, 28, 43).trimmed(), "123457");

  const auto bs = OfKind(file, 'B');
  ASSERT_EQ(bs.size(), 2);  // not the void, not the one left out of e-filing
  const QByteArray& b = bs[0];
  EXPECT_EQ(Field(b, 12, 20), "123456789");
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(Field(b, 55 + 12 * i, 66 + 12 * i), kSlots[i].cents)
        << "amount code " << kSlots[i].code;
  EXPECT_EQ(Field(b, 544, 546), "   ");
  EXPECT_EQ(Field(b, 547, 550), "1111");  // half-time, graduate, next year's period, method
  // No special data, no state or local tax and no combined federal/state code on this form.
  EXPECT_EQ(Field(b, 551, 748), QByteArray(198, ' '));
  const QByteArray& billed = bs[1];
  EXPECT_EQ(Field(billed, 55, 66), "000000000000");
  EXPECT_EQ(Field(billed, 67, 78), "000000200000");
  EXPECT_EQ(Field(billed, 547, 550), "    ");

  // Kill This File, then the IRSTAX import with the payment amounts: the same two returns.
  script.clear();
  script.answer(fvui::DialogResult::Yes, "DELETE all of the selected client's returns");
  Run([w] { w->muMainToolsKillThisFileClick(); });
  ASSERT_EQ(ReturnCount(), 0) << script.texts().join("|").toStdString();
  const QString path = out + "/IRSTAX";
  script.clear();
  script.setAcceptNotices(true);
  script.answerDialog(
      QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
      "QFileDialog");
  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmIRSTAX&>(d).cbAmounts->setChecked(true); },
      "TfmIRSTAX");
  Run([w] { w->muMainFileImportIRSTAXClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  t.refresh();
  ASSERT_EQ(t.recordCount(), 2) << script.texts().join("|").toStdString();
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  const Values same = {{"TINType", "SSN"},     {"Name1", "JANE STUDENT"}, {"NameControl", "STUD"},
                       {"Street", "1 ELM ST"}, {"City", "SPRINGFIELD"},   {"State", "IL"},
                       {"Zip", "62701"},       {"ZipExt", "1234"},        {"Account", "S-1"}};
  for (const auto& [column, value] : same)
    EXPECT_EQ(t.fieldByName(column).asString(), value.toString()) << column.toStdString();
  for (const Slot& s : kSlots)
    if (*s.column) {
      EXPECT_EQ(t.fieldByName(s.column).asCurrency(), *fvdb::Currency::parse(s.amount)) << s.column;
    }
  for (const char* f : {"Box3", "Box7", "Halftime", "Graduate"})
    EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
  ASSERT_TRUE(t.locate("TIN", {"222334444"}));
  EXPECT_EQ(t.fieldByName("Box2").asCurrency().toFixed(2), "2000.00");
  for (const char* f : {"Box3", "Box7", "Halftime", "Graduate"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
}

// The four marks are read even when the payment amounts are not asked for.
TEST_F(T98TEFileTest, TheMarksComeBackWithoutThePaymentAmounts) {
  AddFixtureReturns();
  TfvT98T* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answerDialog(
      QDialog::Accepted,
      [this](QDialog& d) {
        auto& o = static_cast<TfmSelectDrive&>(d);
        o.SetFolder(out);
        o.SetItemIndex(0);
        o.bOkay->click();
      },
      "fmSelectDrive");
  Run([w] { w->muMainFileMagMediaClick(); });
  script.verify();
  FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {T008ABC}");
  w->txForm->refresh();
  const QString path = out + "/IRSTAX";
  script.clear();
  script.setAcceptNotices(true);
  script.answerDialog(
      QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
      "QFileDialog");
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) { static_cast<TfmIRSTAX&>(d).cbAmounts->setChecked(false); }, "TfmIRSTAX");
  Run([w] { w->muMainFileImportIRSTAXClick(); });
  script.verify();
  fvdb::Table& t = *w->txForm;
  t.refresh();
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  EXPECT_EQ(t.fieldByName("Box1").asCurrency().stored(), 0);
  for (const char* f : {"Box3", "Box7", "Halftime", "Graduate"})
    EXPECT_TRUE(t.fieldByName(f).asBoolean()) << f;
}

}  // namespace
}  // namespace t98tefiletest
