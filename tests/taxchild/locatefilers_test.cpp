// TIN search across filers: the hits of every client and form, void returns left out, the
// W-2c table searched on its SSN column, and a quote in the TIN being only a value.
#include "taxchild/LocateFilers.h"

#include <gtest/gtest.h>

#include "platform/ui/ScriptedPrompter.h"
#include "tests/taxchild/misc_fixture.h"

using fvtest::MiscFixture;

namespace {

// Five kinds of row are set against one number, 123456789: a live SSN return of ABC, a void twin
// of it, 36 returns of XYZ to another number, an EIN return of XYZ and a W-2c of QRS. A search
// must therefore give three hits.
class LocateFilers : public MiscFixture {
 protected:
  void SetUp() override {
    MiscFixture::SetUp();
    fvdb::Table& abc = table("ABC");
    addReturn(abc, "ABC", {{"TINType", "SSN"}, {"TIN", "123456789"}});
    addReturn(abc, "ABC", {{"TINType", "SSN"}, {"TIN", "123456789"}, {"Void", true}});
    fvdb::Table& xyz = table("XYZ");
    // These rows push the matching one to counter 37, so a hit that reported its place among the
    // matches instead of the row's own counter would show.
    for (int i = 0; i < 36; ++i) addReturn(xyz, "XYZ", {{"TIN", "999999999"}});
    addReturn(xyz, "XYZ", {{"TINType", "EIN"}, {"TIN", "123456789"}});  // counter 37
    for (const SharedTableEntry& e : FormSharedTables())
      if (!db.tableExists(e.name)) e.create(db);
    ASSERT_TRUE(CreateFormTable(db, "TW2C", "QRS"));
    ASSERT_TRUE(CreateFormTable(db, "T00A", ""));  // the bare prefix is no client's table
    fvdb::Table w2c(db);
    w2c.setTableName("TW2CQRS");
    w2c.open();
    w2c.append();
    w2c.fieldByName("Id").setAsString("QRS");
    w2c.fieldByName("SSN").setAsString("123456789");
    w2c.post();
  }
};

TEST_F(LocateFilers, FindsTheNonVoidReturnsOfEveryClientAndForm) {
  const QVector<TFilerHit> hits = FindFilersByTIN(db, "123456789");
  // An assertion that stops the test here, because the lines below index the first three hits and
  // would read past the end of a shorter list.
  ASSERT_EQ(hits.size(), 3);
  EXPECT_EQ(hits[0].ClientId, "ABC");
  EXPECT_EQ(hits[0].TableName, "T00AABC");
  EXPECT_EQ(hits[0].Counter, 1);
  EXPECT_EQ(hits[0].FormattedTIN, "123-45-6789");
  EXPECT_EQ(hits[1].ClientId, "XYZ");
  EXPECT_EQ(hits[1].Counter, 37);
  // The same nine digits as hit 0, dashed as 12-3456789 because this row's TINType is EIN.
  EXPECT_EQ(hits[1].FormattedTIN, "12-3456789");
  EXPECT_EQ(hits[2].ClientId, "QRS");
  EXPECT_EQ(hits[2].TableName, "TW2CQRS");
  EXPECT_EQ(hits[2].FormattedTIN, "123-45-6789");
  EXPECT_FALSE(FilerCandidateTables(db).contains("T00A"));
  EXPECT_FALSE(FilerCandidateTables(db).contains("TW3C"));
}

TEST_F(LocateFilers, AQuoteInTheTINIsOnlyAValue) {
  // Spliced into a query as text, the first string would make its condition true for each row, and
  // the last two could act as wildcards.
  for (const QString tin : {"1' OR '1'='1", "123456789' --", "\"; DROP TABLE x; --", "%", "*"}) {
    EXPECT_TRUE(FindFilersByTIN(db, tin).isEmpty()) << tin.toStdString();
  }
  EXPECT_EQ(table("XYZ").recordCount(), 37);
  EXPECT_EQ(FindFilersByTIN(db, "123456789").size(), 3);
}

TEST_F(LocateFilers, TheDialogListsTheFilers) {
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  QVector<QStringList> rows;
  QString caption;
  // The answer is scripted before the call because the dialog opens inside LocateFilersByTIN. Rows
  // and caption are copied out here, while the dialog is still up.
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        auto& dlg = static_cast<TfmLocateFilers&>(d);
        rows = dlg.Rows();
        caption = dlg.windowTitle();
      },
      "LocateFilers");
  LocateFilersByTIN(db, "123456789", "recipient");
  script.verify();
  EXPECT_EQ(caption, "Filers Who Issued a (Non-Void) Return to TIN = 123456789");
  EXPECT_EQ(rows, (QVector<QStringList>{{"ABC", "1099-MISC", "123-45-6789", "0000000001"},
                                        {"XYZ", "1099-MISC", "12-3456789", "0000000037"},
                                        {"QRS", "W-2C", "123-45-6789", "0000000001"}}));
  // An empty TIN shows no dialog.
  LocateFilersByTIN(db, "   ", "recipient");
  // No second answer was scripted, so this holds when the blank TIN opened nothing.
  script.verify();
  // The dialog is held in a global pointer. Clearing it after the delete keeps later code from
  // using a dangling address.
  delete fmLocateFilers;
  fmLocateFilers = nullptr;
}

}  // namespace
