// The copy table of the form-image path and the pass protocol over the chosen copies.
#include <gtest/gtest.h>

#include "printing/CopyTable.h"

using namespace fvprint;

// Checks what CopiesForForm returns for a form, then drives a TCopySelection built from that
// result. Check and CheckInstructions mark boxes, SelectNextCopy loads the next marked copy into
// CopyName, Templates and DistinctPDFs, and ClearCurrentCopy unmarks it so that the following call
// can move on. The selection runs without a dialog or a printer.
TEST(CopyTable, EveryFormOffersCopyAAndASummary) {
  for (const QString& form : FormsWithCopies()) {
    const FormCopies f = CopiesForForm(form);
    // Offered() is asked instead of a non-empty template list, because copy A of 1099-MISC is
    // offered as values on the preprinted form, with no templates.
    EXPECT_TRUE(f.Boxes.value(CopyKey::A).Offered()) << form.toStdString();
    EXPECT_TRUE(f.Boxes.value(CopyKey::Summary).Offered()) << form.toStdString();
    EXPECT_FALSE(f.Boxes.value(CopyKey::B).Templates.isEmpty()) << form.toStdString();
  }
  EXPECT_EQ(FormsWithCopies().size(), 30);
  EXPECT_TRUE(CopiesForForm("NOPE").Boxes.isEmpty());
}

TEST(CopyTable, VariantsByClientAndPreference) {
  struct Case {
    QString form;
    bool tag2, ssa, w2c;
    CopyKey key;
    QStringList templates;
    QStringList instr;
  } cases[] = {
      {"1099-MISC", false, true, false, CopyKey::PressureSeal, {"MISI", "MISB", "LEGPSEAL"}, {}},
      {"1099-MISC", true, true, false, CopyKey::PressureSeal, {"MISB", "MIS2", "LEGPSEALBL"}, {}},
      {"1099-MISC", true, true, false, CopyKey::B, {"MISB"}, {"MIS2"}},
      {"W-2", false, false, false, CopyKey::A, {}, {}},
      {"W-2", false, true, false, CopyKey::Summary, {"W3TOP", "W3MID", "W3BOT"}, {}},
      {"W-2", false, true, true, CopyKey::B, {"W2B", "W2BBOT"}, {"W2CTAG"}},
      {"1099-LTC", false, true, false, CopyKey::C, {"LTCC"}, {"LTCCI"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form.toStdString());
    const CopyBox b = CopiesForForm(c.form, c.tag2, c.ssa, c.w2c).Boxes.value(c.key);
    // QStringList equality compares position by position, so a reordered list fails here as well
    // as a wrong id.
    EXPECT_EQ(b.Templates, c.templates);
    EXPECT_EQ(b.InstrTemplates, c.instr);
  }
}

TEST(CopySelection, PassesInDialogOrderWithInstructions) {
  TCopySelection s(CopiesForForm("1099-MISC"));
  // Copy 2 is checked before B on purpose: the passes must still come out as B, then 2.
  s.Check(CopyKey::Two, true);
  s.Check(CopyKey::B, true);
  s.CheckInstructions(CopyKey::B, true);
  EXPECT_EQ(s.CheckedCopyCount(), 2);
  ASSERT_TRUE(s.SelectNextCopy());
  EXPECT_EQ(s.CopyName, "B");
  // The pass list is B's own templates followed by its instruction templates, {"MISB"} + {"MISI"}.
  EXPECT_EQ(s.Templates, (QStringList{"MISB", "MISI"}));
  EXPECT_TRUE(s.InstructionsInCopy);
  EXPECT_TRUE(s.DistinctPDFs);
  // Unchecks B, which takes the count from 2 to 1; without this step the next SelectNextCopy would
  // load B again.
  s.ClearCurrentCopy();
  EXPECT_EQ(s.CheckedCopyCount(), 1);
  ASSERT_TRUE(s.SelectNextCopy());
  EXPECT_EQ(s.CopyName, "2");
  EXPECT_EQ(s.Templates, QStringList{"MIS2"});
  EXPECT_FALSE(s.DistinctPDFs);
  s.ClearCurrentCopy();
  EXPECT_FALSE(s.SelectNextCopy());
}

TEST(CopySelection, CopyNames) {
  struct Case {
    QString form;
    CopyKey key;
    bool fedA;
    QString name;
    bool distinct;
  } cases[] = {
      {"1099-MISC", CopyKey::A, false, "Preprinted", false},
      {"1099-MISC", CopyKey::A, true, "A", false},
      {"1099-MISC", CopyKey::B, true, "B", false},  // B needs its instructions for one PDF each
      {"1099-R", CopyKey::FourUp, true, "4UP", true},
      {"W-2G", CopyKey::FourUp, true, "B-C-2-2 Universal Format", true},
      {"1095-C", CopyKey::B, true, "for Employee", false},
      {"1098-C", CopyKey::C, true, "C", false},  // C's instructions box is enabled, unchecked
      {"W-2C", CopyKey::C, true, "C", false},    // no W-2c copy is written one PDF per employee
      {"1099-MISC", CopyKey::PressureSeal, true, "Pressure Seal", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form.toStdString() + " " + c.name.toStdString());
    TCopySelection s(CopiesForForm(c.form));
    // For 1099-MISC copy A this flag alone turns the name from "Preprinted" into "A".
    s.SetFedCopyA(c.fedA);
    s.Check(c.key, true);
    ASSERT_TRUE(s.SelectNextCopy());
    EXPECT_EQ(s.CopyName, c.name);
    // No instructions box is checked here, so 1099-MISC B expects false, while the 4-up copies
    // expect true without one.
    EXPECT_EQ(s.DistinctPDFs, c.distinct);
  }
  TCopySelection w2c(CopiesForForm("W-2C"));
  w2c.Check(CopyKey::PressureSeal, true);
  // Checking Pressure Seal leaves nothing to print for W-2C, though the same check on 1099-MISC
  // above yields a pass.
  EXPECT_EQ(w2c.CheckedCopyCount(), 0);
}
