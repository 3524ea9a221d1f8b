// Verify and the Totals walk read the returns in one pass over the table when the window is
// browsing, and through the cursor when a return is being edited. Both ways must give the same
// lines in the same order and the same figures, whatever the order, filter, blank keys and
// calculated fields, and leave the window on the return it was on. Totals paints the window
// again when it is done, whatever way it ends.
#include <gtest/gtest.h>

#include "tests/forms/common/form_window_fixture.h"
#include "tests/taxchild/TestFormWindow.h"

namespace verifypasstest {
namespace {

using formtest::SetClient;
using formtest::Values;
using formtest::With;

const Values kPlainReturn = {
    {"TINType", "SSN"},      {"TIN", "123456789"}, {"Name1", "JOHN SMITH"}, {"Street", "1 MAIN ST"},
    {"City", "SPRINGFIELD"}, {"State", "IL"},      {"Zip", "62701"},        {"Rents", "100"},
    {"Royalties", "50"},     {"Summary", true}};

class VerifyPassTest : public formtest::FormWindowTest<TfvDESC, &fvDESC, fi1099MISC> {
 protected:
  void SetUp() override {
    TfvDESC::Reset();
    formtest::FormWindowTest<TfvDESC, &fvDESC, fi1099MISC>::SetUp();
    SetClient({{"TIN", "123456789"},
               {"TINType", "EIN"},
               {"Name1", "PAYER"},
               {"Street1", "1 PAYER RD"},
               {"City", "TOWN"},
               {"State", "NY"},
               {"Zip", "10001"}});
    // A calculated field worked out from each return, and a check and a figure that read it:
    // a value left over from another return would show in the lines and the sums.
    fvform::TFormDescription& d = TfvDESC::NextDescription();
    d.CalcFields = {{"NameAndRents", fvdb::FieldType::String, 60,
                     [](const fvdb::Dataset& t) {
                       return QVariant(t.fieldByName("Name1").asString() + "/" +
                                       t.fieldByName("Rents").asString());
                     }},
                    {"RentsTwice", fvdb::FieldType::Currency, 0, [](const fvdb::Dataset& t) {
                       const fvdb::Currency rents = t.fieldByName("Rents").asCurrency();
                       return QVariant::fromValue(rents + rents);
                     }}};
    fvform::TVerifyCheck calculated;
    calculated.Fails = [](const fvform::TVerifyContext& x) {
      return x.Return->fieldByName("NameAndRents").asString().startsWith("JO");
    };
    calculated.Text = [](const fvform::TVerifyContext& x, int counter) {
      return QStringLiteral("ID # %1: calculated %2")
          .arg(counter)
          .arg(x.Return->fieldByName("NameAndRents").asString());
    };
    d.ReturnChecks = {calculated};
    // A calculated sum: the returns are walked one by one.
    d.Totals.Columns << "RentsTwice";
    d.Totals.FloatOf = [](const fvdb::Dataset& t) {
      return t.fieldByName("NameAndRents").asString().size() * 1.0;
    };
    AddReturns({
        With(kPlainReturn, {{"Name1", "JOAN"}, {"Rents", "10"}}),
        With(kPlainReturn,
             {{"TIN", ""}, {"Name1", QVariant()}}),  // a blank key under the name order
        With(kPlainReturn, {{"TIN", "12345"}, {"Street", "   "}, {"State", "NY"}}),
        With(kPlainReturn, {{"Void", true}, {"TIN", ""}}),
        With(kPlainReturn,
             {{"Name1", "ANN"}, {"Foreign", true}, {"City", ""}, {"Royalties", "-2"}}),
        With(kPlainReturn, {{"Name1", "JOHN"}, {"TIN", "111111111"}, {"Zip", ""}, {"State", "NY"}}),
        With(kPlainReturn, {{"Name1", ""}, {"Rents", "7.5"}}),
    });
  }
  void TearDown() override {
    formtest::FormWindowTest<TfvDESC, &fvDESC, fi1099MISC>::TearDown();
    TfvDESC::Reset();
  }

  struct Run {
    QStringList lines;
    int nonVoid = 0, missingTin = 0;
    int counterAfter = 0;
    fvdb::DatasetState stateAfter = fvdb::DatasetState::Inactive;
  };

  // Verify with the cursor on the third return of the order; `editing` puts that return in
  // Edit (unchanged) first, so the run walks with the cursor.
  Run Verify(TfvDESC* w, bool editing) {
    fvdb::Table& t = *w->txForm;
    t.first();
    t.next();
    t.next();
    if (editing) t.edit();
    script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
    w->muMainToolsVerifyClick();
    Run r;
    r.lines = w->VerifyLines();
    r.nonVoid = w->VerifyNonVoidCount;
    r.missingTin = w->VerifyMissingTINCount;
    r.counterAfter = t.fieldByName("Counter").asInteger();
    r.stateAfter = t.state();
    return r;
  }
};

struct Order {
  const char* name;
  const char* index;
  const char* filter;  // empty: none
};

const Order kOrders[] = {
    {"the window's order", "IX_DEFAULT", ""},
    {"by name, blank names first", "IX_NAME1", ""},
    {"by TIN", "IX_TIN", ""},
    {"filtered", "IX_DEFAULT", "State = 'NY' OR Rents < 20"},
    {"filtered by name", "IX_NAME1", "Void = FALSE AND Rents >= 20"},
};

TEST_F(VerifyPassTest, VerifyGivesTheCursorsLinesInItsOrderAndStaysOnTheReturn) {
  TfvDESC* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  for (const Order& o : kOrders) {
    SCOPED_TRACE(o.name);
    t.setIndexName(o.index);
    t.setFilter(o.filter);
    t.setFiltered(*o.filter != 0);
    t.first();
    t.next();
    t.next();
    const int counter = t.fieldByName("Counter").asInteger();
    const Run pass = Verify(w, false);
    const Run cursor = Verify(w, true);
    EXPECT_EQ(pass.lines, cursor.lines);
    EXPECT_EQ(pass.nonVoid, cursor.nonVoid);
    EXPECT_EQ(pass.missingTin, cursor.missingTin);
    for (const Run* r : {&pass, &cursor}) {
      EXPECT_EQ(r->counterAfter, counter);
      EXPECT_EQ(r->stateAfter, fvdb::DatasetState::Browse);
    }
    // The calculated field of each return, not of the one before.
    if (*o.filter == 0) {
      EXPECT_TRUE(pass.lines.contains("ID # 1: calculated JOAN/10"));
      EXPECT_TRUE(pass.lines.contains("ID # 6: calculated JOHN/100"));
      EXPECT_TRUE(pass.lines.contains("ID # 3: Taxpayer ID (TIN) \"12345\" is not valid"));
      EXPECT_EQ(pass.nonVoid, 6);
      EXPECT_EQ(pass.missingTin, 1);
    }
  }
  t.setFiltered(false);
}

TEST_F(VerifyPassTest, TheTotalsWalkAddsUpTheSameWhileBrowsingOrEditing) {
  TfvDESC* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  // (The quiet run: every return here has the 1096 indicator.)
  struct Figures {
    qint32 count = 0;
    qint64 tinHash = 0;
    double floatTotal = 0;
    QString rents, royalties, rentsTwice;
    int counterAfter = 0;
  };
  auto totals = [&](bool editing) {
    t.first();
    t.next();
    if (editing) t.edit();
    w->QuietTotals = true;
    w->muMainFileTotalsClick();
    Figures f;
    f.count = w->SummaryFormCount;
    f.tinHash = w->TinHash;
    f.floatTotal = w->FloatTotal;
    f.rents = w->TotalsByColumn.value("Rents").toFixed(2);
    f.royalties = w->TotalsByColumn.value("Royalties").toFixed(2);
    f.rentsTwice = w->TotalsByColumn.value("RentsTwice").toFixed(2);
    f.counterAfter = t.fieldByName("Counter").asInteger();
    return f;
  };
  for (const Order& o : kOrders) {
    SCOPED_TRACE(o.name);
    t.setIndexName(o.index);
    t.setFilter(o.filter);
    t.setFiltered(*o.filter != 0);
    t.first();
    t.next();
    const int counter = t.fieldByName("Counter").asInteger();
    const Figures pass = totals(false);
    const Figures cursor = totals(true);
    EXPECT_EQ(pass.count, cursor.count);
    EXPECT_EQ(pass.tinHash, cursor.tinHash);
    EXPECT_EQ(pass.floatTotal, cursor.floatTotal);
    EXPECT_EQ(pass.rents, cursor.rents);
    EXPECT_EQ(pass.royalties, cursor.royalties);
    EXPECT_EQ(pass.rentsTwice, cursor.rentsTwice);
    EXPECT_EQ(pass.counterAfter, counter);
    if (*o.filter == 0) {
      EXPECT_EQ(pass.count, 6);
      EXPECT_EQ(pass.tinHash, 123456789LL * 3 + 12345 + 111111111);
      EXPECT_EQ(pass.rents, "417.50");
      EXPECT_EQ(pass.rentsTwice, "835.00");
      // "JOAN/10" "/100" "JOHN SMITH/100" "ANN/100" "JOHN/100" "/7.5": each return's own
      EXPECT_EQ(pass.floatTotal, 7 + 4 + 14 + 7 + 8 + 4);
    }
  }
  t.setFiltered(false);
}

// The closing of Totals holds off painting the window until its last step: the window paints
// again afterwards, also when the run ends on an error.
TEST_F(VerifyPassTest, TheWindowPaintsAgainAfterTotals) {
  TfvDESC::Reset();  // stored sums only: the totals record takes them
  TfvDESC* w = OpenWindow();
  ASSERT_TRUE(w);
  QWidget* top = w->window();
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  EXPECT_TRUE(top->updatesEnabled());
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  // The question reads as written, with one question mark.
  EXPECT_TRUE(script.texts().contains(QStringLiteral("Would you like a screen print of these totals?")))
      << script.texts().join(QLatin1Char('|')).toStdString();
  // The question unanswered: the scripted prompter refuses it, the command ends on that error.
  script.clear();
  script.setAcceptNotices(true);
  EXPECT_ANY_THROW(w->muMainFileTotalsClick());
  EXPECT_TRUE(top->updatesEnabled());
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  EXPECT_FALSE(w->Totaling);
}

// Totals with its totals record (the screen print declined) leaves the window as it was: on
// the same return of the same order, browsing, no return added, the file still locked when it
// was, the record label naming the return again.
TEST_F(VerifyPassTest, TotalsLeaveTheWindowOnTheSameReturn) {
  for (const bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "locked file" : "unlocked file");
    TfvDESC::Reset();  // stored sums only: the totals record takes them
    SetClient({{"LockedForms", QString(locked ? "1" : "0") + QString(63, '0')}});
    TfvDESC* w = OpenWindow();
    ASSERT_TRUE(w);
    fvdb::Table& t = *w->txForm;
    ASSERT_EQ(t.readOnly(), locked);
    const int count = t.recordCount();
    for (const Order& o : kOrders) {
      SCOPED_TRACE(o.name);
      t.setIndexName(o.index);
      t.setFilter(o.filter);
      t.setFiltered(*o.filter != 0);
      t.first();
      t.next();
      const int counter = t.fieldByName("Counter").asInteger();
      script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
      w->muMainFileTotalsClick();
      EXPECT_EQ(t.fieldByName("Counter").asInteger(), counter);
      EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
      EXPECT_EQ(t.readOnly(), locked);
      EXPECT_EQ(t.indexName(), QString(o.index));
      EXPECT_FALSE(w->Totaling);
      EXPECT_EQ(w->lbRecNo->text(), QStringLiteral("ID # %1").arg(counter));
      t.setFiltered(false);
      EXPECT_EQ(t.recordCount(), count);
    }
    CloseWindow();
  }
}

}  // namespace
}  // namespace verifypasstest
