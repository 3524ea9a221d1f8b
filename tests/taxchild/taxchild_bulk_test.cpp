// Indicator ranges and bulk updates on the test window: the select range dialog driven by a
// script, each update changing exactly its range in one transaction, a failure leaving the
// table as it was, and the record filter dialog marking voids by its conditions. A quote or
// SQL text stored as a value stays a value.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "platform/db/Filter.h"
#include "platform/db/Query.h"
#include "platform/ui/Prompter.h"
#include "taxchild/uFilterDialog.h"
#include "taxchild/uSelectRangeDlg.h"
#include "tests/taxchild/taxchild_fixture.h"

namespace taxchildtest {
namespace {

// A test starts with five returns whose Counter runs from 1 to 5, and a column's state is read
// through Flags as one digit per return in that order: 00010 means that the fourth return alone is
// marked.
class BulkTest : public SharedRunTest {
 protected:
  // Rents lies on both sides of 1000 with one return exactly at it, so > and >= give different
  // results, and one value is negative. CorrectedC, Void and Printed are set on different returns
  // (2, 4 and 5), which the reset statement of the range test restores by Counter.
  void SetUp() override {
    SharedRunTest::SetUp();
    // Five returns; the names sort in the Counter order except for the awkward ones.
    AddReturns({
        {{"Name1", "ADAMS"}, {"TIN", "111111111"}, {"Rents", "100"}, {"Nonemployee", "0"}},
        {{"Name1", "BAKER & SONS"},
         {"TIN", "222222222"},
         {"Rents", "1000"},
         {"Nonemployee", "0"},
         {"CorrectedC", true}},
        {{"Name1", "CLARK \"THE\" CO"},
         {"TIN", "333333333"},
         {"Rents", "1000.01"},
         {"Nonemployee", "0"}},
        {{"Name1", "DAVIS') OR 1=1 --"},
         {"TIN", "444444444"},
         {"Rents", "-5"},
         {"Nonemployee", "0"},
         {"Void", true}},
        {{"Name1", "EVANS"},
         {"TIN", "555555555"},
         {"Rents", "2500"},
         {"Nonemployee", "10"},
         {"Printed", true}},
    });
    window = OpenWindow();
    ASSERT_TRUE(window);
  }

  // Scripts the range dialog: key field by display name, the rows marked From and To (0: none),
  // Begin answered Yes. `described` receives the description Begin showed.
  void ScriptRange(const QString& keyName, int from, int to, QString* described = nullptr) {
    // The answer runs later, when the prompt under test opens the dialog, so the arguments are
    // captured by value; the string that described points at must still exist then. The key is
    // chosen before Retrieve because changing it clears the list and the marks.
    script.answerDialog(QDialog::Accepted, [=, this](QDialog& d) {
      auto& r = static_cast<TfmSelectRangeDlg&>(d);
      r.cbKeyField->setCurrentIndex(r.KeyFieldNames().indexOf(keyName));
      r.btRetrieve->click();
      // Record numbers start at 1, which leaves 0 free for no mark. From is clicked before To, and
      // a To on an earlier row would clear the start.
      if (from) {
        r.ValueList().setRecNo(from);
        r.btFrom->click();
      }
      if (to) {
        r.ValueList().setRecNo(to);
        r.btTo->click();
      }
      r.btBegin->click();
      if (described) *described = script.prompts().back().text;
    });
    // Queued now although Begin is clicked inside the dialog callback: the callback has not run
    // yet, so the Yes is waiting when Begin asks. The last prompt recorded after that click is
    // this question, with the range description in its text.
    script.answer(fvui::DialogResult::Yes, "Okay to proceed?");
  }

  TfvTEST* window = nullptr;
};

TEST_F(BulkTest, EachUpdateChangesExactlyItsRange) {
  struct Case {
    const char* name;
    const char* key;
    int from, to;
    bool (TTaxChild::*prompt)();
    std::function<void(TTaxChild&)> build;
    const char* column;
    const char* before;
    const char* after;
  };
  // The prompt stores the range and the build step turns it into a statement. Setting print on
  // 2..4 turns 00001 into 01111, the fifth being set already. One mark alone, From or To, means
  // that single record: From 3 gives 00100, and To 3 by name marks CLARK alone. No marks mean
  // every return. CORR(G) on 1..3 gives 10100 because the second return has CORR(C).
  const Case cases[] = {
      {"set print on ids 2..4", "ID Number", 2, 4, &TTaxChild::PromptSetPrintRange,
       [](TTaxChild& w) { w.BuildPrintedUpdate(true); }, "Printed", "00001", "01111"},
      {"clear print where none printed changes nothing", "ID Number", 1, 3,
       &TTaxChild::PromptClearPrintRange, [](TTaxChild& w) { w.BuildPrintedUpdate(false); },
       "Printed", "00001", "00001"},
      {"set e-file on one record", "ID Number", 3, 0, &TTaxChild::PromptSetEFileRange,
       [](TTaxChild& w) { w.BuildEFileUpdate(true); }, "Mag", "00000", "00100"},
      {"set 1096 with no range is every return", "ID Number", 0, 0, &TTaxChild::PromptSet1096Range,
       [](TTaxChild& w) { w.Build1096Update(true); }, "Summary", "00000", "11111"},
      {"set CORR(G) skips CORR(C) returns", "ID Number", 1, 3, &TTaxChild::PromptSetCorrGRange,
       [](TTaxChild& w) { w.BuildSetCorrectedUpdate(" G "); }, "CorrectedG", "00000", "10100"},
      {"set CORR(C) on the names from B to D", "Recipient's Name", 2, 4,
       &TTaxChild::PromptSetCorrCRange, [](TTaxChild& w) { w.BuildSetCorrectedUpdate("C"); },
       "CorrectedC", "01000", "01110"},
      {"clear void on the stored SQL text as a value", "Recipient's Name", 4, 4,
       &TTaxChild::PromptClearVoidRange, [](TTaxChild& w) { w.BuildVoidUpdate(false); }, "Void",
       "00010", "00000"},
      {"set void on a quoted name by its end mark only", "Recipient's Name", 0, 3,
       &TTaxChild::PromptSetVoidRange, [](TTaxChild& w) { w.BuildVoidUpdate(true); }, "Void",
       "00010", "00110"},
      {"clear corrected outside the range stays", "Taxpayer ID", 3, 5,
       &TTaxChild::PromptClearCorrectedRange, [](TTaxChild& w) { w.BuildClearCorrectedUpdate(); },
       "CorrectedC", "01000", "01000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A change left over from the case before stops the test here, before it can be mistaken for
    // an effect of this one.
    ASSERT_EQ(Flags(c.column), QString(c.before));
    ScriptRange(c.key, c.from, c.to);
    // std::invoke, not `(window->*c.prompt)()` inside the assertion: GCC 12's vptr check
    // evaluates that form against the fixture instead of the window and calls through garbage.
    ASSERT_TRUE(std::invoke(c.prompt, window));
    c.build(*window);
    window->RunWorkSQL();
    EXPECT_EQ(Flags(c.column), QString(c.after));
    EXPECT_FALSE(FVDM->ZADOVeroDoreBase.inTransaction());
    EXPECT_FALSE(window->BulkUpdating);
    script.verify();
    // Back to the starting values for the next case.
    FVDM->ZADOVeroDoreBase.execSql(
        "UPDATE {T00AABC} SET Printed = (Counter = 5), Void = (Counter = 4), Mag = 0, "
        "Summary = 0, CorrectedG = 0, CorrectedC = (Counter = 2)");
  }
}

TEST_F(BulkTest, RangeDialogDescribesTheMarksAndKeepsValuesOutOfTheStatement) {
  TfmSelectRangeDlg& r = SelectRangeDlg();
  r.LoadKeyFields("1099-MISC");
  r.SetTableName("T00AABC");
  r.SelectKeyField("Name1");
  EXPECT_EQ(r.SelectedKeyName(), "Recipient's Name");
  r.Retrieve();
  ASSERT_TRUE(r.ValuesListed());
  ASSERT_EQ(r.ValueList().recordCount(), 5);
  // Without marks the text speaks of the whole file and the condition stays empty, which is how an
  // unmarked range reaches all five returns in the update test.
  EXPECT_EQ(r.RangeDescription(), "FROM:  BEGINNING OF FILE\r\nTO:  END OF FILE");
  r.BuildRangeCondition();
  EXPECT_TRUE(r.RangeCondition.isEmpty());

  r.ValueList().setRecNo(2);
  r.FromClick();
  r.ValueList().setRecNo(4);
  r.ToClick();
  // The description doubles the ampersand for display, while the RangeFrom parameter below keeps
  // the name as stored.
  EXPECT_EQ(r.RangeDescription(),
            "The following range has been specified: \r\n\r\nFILTER = Recipient's Name\r\n\r\n"
            "FROM:  BAKER && SONS\r\nTO:  DAVIS') OR 1=1 --");
  r.BuildRangeCondition();
  // The names travel in the parameters RangeFrom and RangeTo, so the quote and dashes in the
  // fourth name are compared as data and not read as SQL.
  EXPECT_FALSE(r.RangeCondition.contains("BAKER"));
  EXPECT_FALSE(r.RangeCondition.contains("DAVIS"));
  EXPECT_EQ(r.RangeParams.value("RangeFrom").toString(), "BAKER & SONS");
  EXPECT_EQ(r.RangeParams.value("RangeTo").toString(), "DAVIS') OR 1=1 --");

  // From on the start row unmarks it; To before the start clears the start.
  r.ValueList().setRecNo(2);
  r.FromClick();
  EXPECT_EQ(r.RangeStart, 0);
  // The end mark is still on 4 here. From on 3 makes the range 3..4; To on 1 lies before it, so
  // the start falls to 0 and the end becomes 1. That is a single mark, and the description changes
  // to the form with an equals sign.
  r.ValueList().setRecNo(3);
  r.FromClick();
  r.ValueList().setRecNo(1);
  r.ToClick();
  EXPECT_EQ(r.RangeStart, 0);
  EXPECT_EQ(r.RangeEnd, 1);
  EXPECT_EQ(r.RangeDescription(),
            "The following range has been specified: \r\n\r\nRecipient's Name = ADAMS");
  // Changing the key field clears the marks and the list.
  r.cbKeyField->setCurrentIndex(r.KeyFieldNames().indexOf("Taxpayer ID"));
  // Marks are row numbers in the order of the old key, so they mean nothing under a new one.
  EXPECT_FALSE(r.ValuesListed());
  EXPECT_EQ(r.RangeEnd, 0);
  EXPECT_FALSE(r.btFrom->isEnabled());
}

TEST_F(BulkTest, KeyFieldListsByForm) {
  struct Case {
    const char* form;
    int count;
    const char* last;
    const char* second;
    const char* secondField;
  };
  // An unknown form is not refused: it gets the single entry ID Number, which is then first and
  // last at once, and its null second entry skips the check of position 1.
  const Case cases[] = {
      {"1099-K", 16, "TIN Response Code", "Account Number", "Account"},
      {"3921", 12, "Date Updated", "Account Number", "Account"},
      {"W-2", 16, "Date Updated", "Control Number", "Control"},
      {"W-2C", 9, "Date Updated", "Last Name", "LastName"},
      {"1095-C", 11, "Unique Record ID", "Control Number", "Control"},
      {"1098-C", 13, "TIN Response Code", "Donor's Name", "Name1"},
      {"NOT A FORM", 1, "ID Number", nullptr, nullptr},
  };
  TfmSelectRangeDlg& r = SelectRangeDlg();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    // One dialog serves all the cases, so a load has to replace the former list; appending would
    // break the counts from the second form on.
    r.LoadKeyFields(c.form);
    const QStringList names = r.KeyFieldNames();
    EXPECT_EQ(names.size(), c.count);
    EXPECT_EQ(names.first(), "ID Number");
    EXPECT_EQ(r.KeyFields.first(), "Counter");
    EXPECT_EQ(names.last(), QString(c.last));
    EXPECT_EQ(names.count("TIN Response Code"), names.last() == "TIN Response Code" ? 1 : 0);
    if (c.second) {
      EXPECT_EQ(names.value(1), QString(c.second));
      EXPECT_EQ(r.KeyFields.value(1), QString(c.secondField));
    }
    EXPECT_EQ(r.SelectedKeyName(), "ID Number");
    r.SelectKeyField("NoSuchField");
    EXPECT_EQ(r.SelectedKeyName(), "ID Number");
  }
  // The 5498 list in the order of the form's record tools, typed from them.
  r.LoadKeyFields("5498");
  EXPECT_EQ(r.KeyFieldNames().join('|').toStdString(),
            "ID Number|Account Number|Participant's Name|Taxpayer ID|Name Control|"
            "Apartment Number|City|State|CFSP Reporting State|Zip Code|TIN Response Code|"
            "Email Address|Date Created|Date Updated");
  // A form's own columns come from its window (the assembled program's range test shows them
  // for every form): the entries stand over what the window answers.
  r.LoadKeyFields("W-2C", [](const QString&, const QString& common) {
    // The callback receives the entry's display name and the field name the forms have in common,
    // and its result is the column used. Answering SSN for TIN lets SelectKeyField find the entry
    // by SSN; handing back the common name leaves the others unchanged.
    return common == "TIN" ? QStringLiteral("SSN") : common;
  });
  r.SelectKeyField("SSN");
  EXPECT_EQ(r.SelectedKeyName(), "SSN");
  r.LoadKeyFields("1099-SA", [](const QString& entry, const QString& common) {
    return entry == "Distribution Code" ? QStringLiteral("DistributionCode") : common;
  });
  EXPECT_EQ(r.KeyFields.value(r.KeyFieldNames().indexOf("Distribution Code")), "DistributionCode");
}

TEST_F(BulkTest, CancelledRangePromptBuildsNothing) {
  script.answerDialog(QDialog::Rejected);
  EXPECT_FALSE(window->PromptSetPrintRange());
  EXPECT_EQ(script.prompts().back().caption, "Set \"Print\" Indicators (1099-MISC Test Window)");
  // Without an active client no statement is built and the run changes nothing.
  window->ClientId.clear();
  window->BuildPrintedUpdate(true);
  EXPECT_TRUE(window->WorkSQL.isEmpty());
  // An empty WorkSQL is a valid state: the run returns 0 and does not raise.
  EXPECT_EQ(window->RunWorkSQL(), 0);
  EXPECT_EQ(Flags("Printed"), "00001");
}

TEST_F(BulkTest, AFailureInsideTheRunLeavesTheTableAsItWas) {
  const QString before = Flags("Void") + Flags("Printed");
  struct Case {
    const char* name;
    std::function<void()> second;
  };
  const Case cases[] = {
      {"the second statement is refused by the engine",
       [this] {
         window->WorkSQL = "UPDATE {T00AABC} SET NoSuchColumn = 1";
         // This step writes WorkSQL by hand, so the parameters of the print update before it are
         // cleared as well.
         window->WorkParams.clear();
       }},
      {"the filter names no field of the table",
       [this] { window->BuildVoidWhereUpdate("NoSuchField > 1"); }},
      {"the second step raises", [] { throw std::runtime_error("injected"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The builders share one WorkSQL, so a statement has to run before the next builder overwrites
    // it. The updates ahead of the failing step would turn Void into 11111 by themselves; finding
    // the old digits again shows that they were rolled back. The flag and the disabled controls
    // must be undone on this path too.
    EXPECT_ANY_THROW(
        window->RunWorkStatements({[this] { window->BuildVoidAllUpdate(true); },
                                   [this] { window->BuildPrintedUpdate(true); }, c.second}));
    EXPECT_EQ(Flags("Void") + Flags("Printed"), before);
    EXPECT_FALSE(FVDM->ZADOVeroDoreBase.inTransaction());
    EXPECT_FALSE(window->BulkUpdating);
    EXPECT_FALSE(window->txForm->controlsDisabled());
  }
}

TEST_F(BulkTest, FilterDialogMarksVoidByItsConditions) {
  TfmFilterDialog& f = FilterDialog();
  struct Case {
    const char* name;
    std::function<void(TfmFilterDialog&)> fill;
    const char* filter;
    bool clearVoids;
    const char* voids;
  };
  // SetOperator takes a position: 0 is <, 1 is <=, 2 is =, 3 is >= and 4 is >. Void starts as
  // 00010 in each case. Rents above 1000 matches returns 3 and 5, and the fourth keeps its old
  // mark, giving 00111. In the second case (5.00) is read as -5 and replaces the first condition
  // on the same field. Two fields are joined with AND: 2, 3 and 5 reach 1000, but the fifth has 10
  // in Nonemployee, so 01100 is left.
  const Case cases[] = {
      {"rents above 1000",
       [](TfmFilterDialog& d) {
         d.SelectField("Rents");
         d.SetOperator(4);
         d.SetAmount("1,000.00");
         d.AcceptClick();
       },
       "Rents > 1000", false, "00111"},
      {"a replaced condition and a negative amount",
       [](TfmFilterDialog& d) {
         d.SelectField("Rents");
         d.SetOperator(0);
         d.SetAmount("100");
         d.AcceptClick();
         d.SetOperator(1);
         d.SetAmount("(5.00)");
         d.AcceptClick();
       },
       "Rents <= -5", true, "00010"},
      {"two fields",
       [](TfmFilterDialog& d) {
         d.SelectField("Rents");
         d.SetOperator(3);
         d.SetAmount("1000");
         d.AcceptClick();
         d.SelectField("Nonemployee");
         d.SetOperator(2);
         d.SetAmount("0");
         d.AcceptClick();
       },
       "Rents >= 1000 AND Nonemployee = 0", true, "01100"},
      {"clearing voids only marks nothing",
       [](TfmFilterDialog& d) { d.cbClearVoids->setChecked(true); }, "1 = 0", true, "00000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FVDM->ZADOVeroDoreBase.execSql("UPDATE {T00AABC} SET Void = (Counter = 4)");
    f.Reset();
    for (const char* field : {"Rents", "Nonemployee"}) f.AddField(field);
    c.fill(f);
    if (QString(c.name) == "clearing voids only marks nothing") {
      EXPECT_TRUE(f.btBegin->isEnabled());
    }
    EXPECT_EQ(f.BuildFilter(), QString(c.filter));
    QList<std::function<void()>> builders;
    // Clearing must come before marking, or it would wipe the new marks: the two-field case would
    // end as 00000 instead of 01100.
    if (c.clearVoids || f.GetClearVoids())
      builders << [this] { window->BuildVoidAllUpdate(false); };
    const QString filter = f.BuildFilter();
    builders << [this, filter] { window->BuildVoidWhereUpdate(filter); };
    window->RunWorkStatements(builders);
    EXPECT_EQ(Flags("Void"), QString(c.voids));
  }
  // The replaced condition shows its new line below the old one until refreshed.
  f.Reset();
  f.AddField("Rents");
  f.SelectField("Rents");
  f.SetOperator(0);
  f.SetAmount("100");
  f.AcceptClick();
  f.SetOperator(4);
  f.SetAmount("1234.5");
  f.AcceptClick();
  EXPECT_EQ(f.DisplayLines(), QStringList({"Rents < $100.00", "Rents > $1,234.50"}));
  f.RefreshClick();
  EXPECT_EQ(f.DisplayLines(), QStringList({"Rents > $1,234.50"}));
  f.RejectClick();
  EXPECT_TRUE(f.DisplayLines().isEmpty());
  // With no conditions the filter is 1 = 0, which matches no return, so a void update built from
  // it marks nothing.
  EXPECT_EQ(f.BuildFilter(), "1 = 0");
}

TEST_F(BulkTest, FilteringCommandRunsTheScriptedDialogInOneTransaction) {
  struct Case {
    const char* name;
    QString amount;
    bool clearVoids;
    fvui::DialogResult proceed;
    const char* voids;
  };
  // Clearing first drops the old mark on the fourth return, so 00101 is left where the test above,
  // without clearing, got 00111. When the question is declined, not even the clearing is done. In
  // the last case the dialog does not take the text as an amount; FilterRecords still returns
  // true, but no condition exists and the voids stay as they were.
  const Case cases[] = {
      {"above 1000, voids cleared first", "1000", true, fvui::DialogResult::Yes, "00101"},
      {"declined", "1000", true, fvui::DialogResult::No, "00010"},
      {"SQL typed as the amount is refused, nothing marked", "1000) OR (1=1", false,
       fvui::DialogResult::Yes, "00010"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FVDM->ZADOVeroDoreBase.execSql("UPDATE {T00AABC} SET Void = (Counter = 4)");
    // Capturing by reference works because FilterRecords below opens the dialog within the same
    // pass of the loop, while c is alive.
    script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
      auto& f = static_cast<TfmFilterDialog&>(d);
      EXPECT_EQ(f.windowTitle(), "1099-MISC Test Window Filtering Constraints");
      EXPECT_TRUE(f.lbFields->findItems("Rents", Qt::MatchExactly).size() == 1);
      EXPECT_TRUE(f.lbFields->findItems("Name1", Qt::MatchExactly).isEmpty());
      f.SelectField("Rents");
      f.SetOperator(4);
      f.edAmount->setText(c.amount);
      f.btAccept->click();
      f.cbClearVoids->setChecked(c.clearVoids);
    });
    script.answer(c.proceed, "Okay to proceed?");
    EXPECT_EQ(window->FilterRecords(), c.proceed == fvui::DialogResult::Yes);
    script.verify();
    EXPECT_EQ(Flags("Void"), QString(c.voids));
  }
  // Cancel in the dialog asks nothing more.
  script.answerDialog(QDialog::Rejected);
  EXPECT_FALSE(window->FilterRecords());
  script.verify();
}

TEST_F(BulkTest, FilterTypeChoiceIsAQuotedValueBoundByTheCompiler) {
  TfmFilterDialog& f = FilterDialog();
  f.Reset();
  f.AddField("Box1");
  f.AddType("All Wagers", "");
  f.AddType("Odd", "x\" OR \"1\"=\"1");
  f.cbType->setCurrentIndex(1);
  // A type without a money condition is not part of the filter.
  EXPECT_EQ(f.BuildFilter(), "1 = 0");
  f.SelectField("Box1");
  f.SetOperator(2);
  f.SetAmount("7");
  f.AcceptClick();
  // The value is put in quotes and its inner quotes are doubled, so the whole text stays one
  // string literal instead of ending after the x.
  EXPECT_EQ(f.BuildFilter(), "Box1 = 7 AND Box3Type = \"x\"\" OR \"\"1\"\"=\"\"1\"");
  const fvdb::CompiledFilter compiled =
      fvdb::compileFilter(f.BuildFilter(), fvdb::TableDef()
                                               .add("Box1", fvdb::FieldType::Currency)
                                               .add("Box3Type", fvdb::FieldType::String, 20));
  // The compiler undoes the doubling and puts the string among the bound values, so its OR does
  // not reach the SQL text.
  EXPECT_FALSE(compiled.sql.contains("OR"));
  EXPECT_TRUE(compiled.values.contains(QVariant(QString("x\" OR \"1\"=\"1"))));
  f.cbType->setCurrentIndex(0);
  EXPECT_EQ(f.BuildFilter(), "Box1 = 7");
}

}  // namespace
}  // namespace taxchildtest
