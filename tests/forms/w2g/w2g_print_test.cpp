// Tests of printing Form W-2G: the dot-matrix form (two returns a page of 33 lines each, every
// box at its line and column, typed from the form's layout) and its 1096 (the W-2G box at line
// 18, column 7), with golden files beside the typed positions; the template tokens of a return
// (box 13 with its state id, the masked TIN, the box 3 text that keeps its amount whole, the
// zeros of a corrected return); a PDF of copy B read back; the date-range dialog's filters and
// period lines; the control report of a period with its totals and hash.
#include <QComboBox>
#include <QDateEdit>
#include <QFile>

#include "core/fvdm/FVDMod.h"
#include "forms/w2g/RW2G.h"
#include "forms/w2g/W2GPrint.h"
#include "forms/w2g/fmW2G.h"
#include "forms/w2g/uW2GDateRange.h"
#include "platform/ui/SilentAbort.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/GenericPrinter.h"
#include "printing/PdfOutput.h"
#include "shell/MenuImages.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace w2gprinttest {
namespace {

using namespace printtest;
using Job = TMemorySink::Job;
using formtest::With;

Values Winner(const char* name, const char* tin) {
  return {{"TINType", "SSN"},      {"TIN", tin},            {"Name1", name},
          {"Name2", "C/O LUCK"},   {"Street", "5 ELM ST"},  {"Apartment", "7"},
          {"City", "TOLEDO"},      {"State", "OH"},         {"Zip", "43604"},
          {"Box1", "1234.56"},     {"Box2", QDate(2015, 7, 4)}, {"Box3Type", "1"},
          {"Box3Amount", "2.00"},  {"Box4", "308.64"},      {"Box5", "TRX-0001"},
          {"Box6", "R7"},          {"Box7", "10.00"},       {"Box8", "CSH1"},
          {"Box10", "WN2"},        {"Box11", "DL-OH-123"},  {"Box12", "PASS-9"},
          {"Box13", "OH"},         {"Box14", "1234.56"},    {"Box15", "24.69"},
          {"Box16", "1234.56"},    {"Box17", "12.35"},      {"Box18", "TOLEDO CITY"},
          {"Summary", true}};
}

void FillPayer() {
  const QStringList p = fvform::PayerLinesFor(W2GPrintLayout().DotPayerLines);
  ClientAddress.Line1 = p.value(0);
  ClientAddress.Line2 = p.value(1);
  ClientAddress.Line3 = p.value(2);
  ClientAddress.Line4 = p.value(3);
  ClientAddress.Line5 = p.value(4);
}

class W2GPrintTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    TfvW2G::Register();
    fvdb::Table& csid = FVDM->Csid;
    if (!csid.active()) csid.open();
    csid.append();
    csid.fieldByName("ClientID").setAsString("ABC");
    csid.fieldByName("State").setAsString("OH");
    csid.fieldByName("StateID").setAsString("OH-778899");
    csid.post();
  }
};

TEST_F(W2GPrintTest, DotMatrixPrintsTwoFormsAPageAtTheirPlaces) {
  AddReturns("T00W", {Winner("PAT ONE", "100000001"),
                      With(Winner("PAT TWO", "100000002"), {{"CorrectedG", true}}),
                      Winner("PAT THREE", "100000003")});
  fvform::TFormWindow* w = Open(fiW2G);
  ASSERT_TRUE(w);
  FillPayer();
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  q.Summary = true;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, W2GPrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 3);
  ASSERT_EQ(jobs.size(), 2);
  // Three forms of 33 lines and the rest of the second page fed out.
  EXPECT_EQ(jobs[1].Bytes.count("\r\n"), 4 * 33);
  ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "w2g_dot_1096_forms.prn");

  const QList<QByteArray> lines = jobs[1].Bytes.split('\n');
  struct At {
    int line, column;  // both from 1, as the form's layout numbers them
    const char* text;
  };
  const At first[] = {{4, 5, "ACME SUPPLY CO"},   {4, 53, "07/04/2015"},
                      {6, 39, "Horses 2.00"},        {8, 39, "TRX-0001"},
                      {8, 56, "R7"},              {10, 56, "CSH1"},
                      {12, 5, "31-1234567"},      {12, 22, "9375551212"},
                      {13, 39, "100-00-0001"},    {13, 56, "WN2"},
                      {15, 5, "PAT ONE"},         {16, 5, "C/O LUCK"},
                      {16, 39, "DL-OH-123"},      {16, 53, "PASS-9"},
                      {18, 39, "OH"},             {19, 5, "5 ELM ST #7"},
                      {19, 39, "OH-778899"},      {22, 5, "TOLEDO"},
                      {25, 53, "TOLEDO CITY"}};
  for (const At& a : first) {
    SCOPED_TRACE(a.text);
    EXPECT_EQ(lines[a.line - 1].indexOf(a.text), a.column - 1) << lines[a.line - 1].toStdString();
  }
  // Amounts right-aligned in the eleven places of the mask from their column.
  const At amounts[] = {{4, 39, "1234.56"}, {6, 53, "308.64"},  {10, 39, "10.00"},
                        {19, 53, "1234.56"}, {22, 39, "24.69"}, {22, 53, "1234.56"},
                        {25, 39, "12.35"}};
  for (const At& a : amounts) {
    SCOPED_TRACE(a.text);
    const QByteArray l = lines[a.line - 1];
    EXPECT_EQ(l.mid(a.column - 1, 11).trimmed(), a.text) << l.toStdString();
  }
  EXPECT_FALSE(lines[0].contains('X'));
  // The second form, corrected, in the lower half: "X" at line 1, column 31.
  EXPECT_EQ(lines[33].indexOf('X'), 30) << lines[33].toStdString();
  EXPECT_EQ(lines[33 + 14].indexOf("PAT TWO"), 4);
  // The third on the next page.
  EXPECT_EQ(lines[66 + 14].indexOf("PAT THREE"), 4);

  const QList<QByteArray> summary = jobs[0].Bytes.split('\n');
  EXPECT_EQ(summary[0].indexOf("ACME SUPPLY CO"), 7);
  EXPECT_EQ(summary[17].indexOf('X'), 6) << summary[17].toStdString();
  EXPECT_EQ(summary[12].indexOf("31-1234567"), 6);
  EXPECT_EQ(summary[12].mid(37, 1), "3");  // three forms
}

// The alignment form: the sample winner, VOID, and today's date as the date won at line 4,
// column 53; nothing is stored.
TEST_F(W2GPrintTest, TheAlignmentFormCarriesTodayAsTheDateWon) {
  AddReturns("T00W", {Winner("PAT ONE", "100000001")});
  fvform::TFormWindow* w = Open(fiW2G);
  ASSERT_TRUE(w);
  FillPayer();
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  fvform::TPrintRequest q;
  q.Align = true;
  q.MarkPrinted = true;
  fvform::RunDotMatrix(*w, W2GPrintLayout(), printer, q);
  ASSERT_EQ(jobs.size(), 1);
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  ASSERT_GT(lines.size(), 15);
  const QByteArray today = QDate::currentDate().toString("MM/dd/yyyy").toLatin1();
  EXPECT_EQ(lines[3].indexOf(today), 52) << lines[3].toStdString();
  EXPECT_EQ(lines[14].indexOf(QByteArray(31, 'X')), 4) << lines[14].toStdString();  // Name1
  EXPECT_EQ(w->txForm->recordCount(), 1);
}

// Printed is marked only for forms the spooler took: a job that fails part-way marks nothing,
// a whole job marks its returns.
TEST_F(W2GPrintTest, DotMatrixMarksPrintedOnlyForAJobThatEnded) {
  AddReturns("T00W", {Winner("PAT ONE", "100000001"), Winner("PAT TWO", "100000002")});
  fvform::TFormWindow* w = Open(fiW2G);
  ASSERT_TRUE(w);
  FillPayer();
  fvform::TPrintRequest q;
  q.MarkPrinted = true;
  {
    QList<Job> jobs;
    auto sink = std::make_unique<TMemorySink>(&jobs);
    sink->FailAfter = 200;  // the spooler stops taking bytes inside the first form
    fvprint::TGenericPrinter printer(std::move(sink));
    const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, W2GPrintLayout(), printer, q);
    EXPECT_TRUE(r.Marked.isEmpty());
  }
  for (const auto& [counter, printed] : PrintedFlags("T00W")) EXPECT_FALSE(printed) << counter;
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, W2GPrintLayout(), printer, q);
  EXPECT_EQ(r.Marked.size(), 2);
  for (const auto& [counter, printed] : PrintedFlags("T00W")) EXPECT_TRUE(printed) << counter;
}

TEST_F(W2GPrintTest, TokensAndACopyBOfTheFormImages) {
  AddReturns("T00W", {With(Winner("PAT ONE", "100000001"), {{"Box3Type", "3"},
                                                             {"Box3Amount", "1234.50"},
                                                             {"Box4", "0"}}),
                      With(Winner("PAT TWO", "100000002"),
                           {{"CorrectedG", true}, {"Box4", "0"}, {"Box13", ""}})});
  fvform::TFormWindow* w = Open(fiW2G);
  ASSERT_TRUE(w);
  w->txForm->first();
  fvform::TPrintContext ctx =
      fvform::MakePrintContext(*w->txForm, W2GPrintLayout(), fvform::PayerLinesFor(0));
  ctx.TruncateTIN = true;
  QHash<QString, QString> tokens = fvform::TokenValues(W2GPrintLayout(), ctx, true, false);
  const QHash<QString, QString> expected = {
      {"~1", "1234.56"},          {"~2", "07/04/2015"},       {"~3", "Jai-al 1,234.50"},
      {"~4", ""},                 {"~9", "XXX-XX-0001"},      {"~13", "OH/OH-778899"},
      {"~13.A", "OH"},            {"~13.B", "OH-778899"},     {"~F.6", "31-1234567"},
      {"~F.7", "9375551212"},     {"~RA.3", "5 ELM ST # 7"},  {"~RPS.4", "TOLEDO OH 43604"},
      {"~FPS.1", "ACME SUPPLY CO"}, {"~C", ","},               {"~18", "TOLEDO CITY"}};
  for (auto it = expected.begin(); it != expected.end(); ++it)
    EXPECT_EQ(tokens.value(it.key()).trimmed(), it.value()) << it.key().toStdString();
  // A corrected return prints its zeros; without box 13 "~13" is empty, "~13.B" still shows.
  w->txForm->next();
  ctx = fvform::MakePrintContext(*w->txForm, W2GPrintLayout(), fvform::PayerLinesFor(0));
  tokens = fvform::TokenValues(W2GPrintLayout(), ctx, true, true);
  EXPECT_EQ(tokens.value("~4").trimmed(), "0.00");
  EXPECT_EQ(tokens.value("~13"), "");
  EXPECT_EQ(tokens.value("~C"), "+");

  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("W-2G"));
  copies.Check(fvprint::CopyKey::B, true);
  const QString pdf = dir.path() + "/w2g.pdf";
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  const fvform::TPrintRunResult g =
      fvform::RunGdi(*w, W2GPrintLayout(), copies, store, open, fvform::TPrintRequest(), {});
  ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
  EXPECT_EQ(g.Printed, 2);
  const QString text = PdfText(pdf);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* v : {"PAT ONE", "PAT TWO", "07/04/2015", "1234.56", "Jai-al 1,234.50", "Certain Gambling Winnings",
                        "OH/OH-778899", "Copy B", "TRX-0001"})
    EXPECT_TRUE(text.contains(v)) << v << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains("~"));
}

// Three returns on copy A: the second sheet carries the third return above and a blank copy A
// below, so no sheet of copy A goes to the IRS half empty; copy B leaves its lower half empty.
TEST_F(W2GPrintTest, TheLastCopyASheetIsFilledWithABlankForm) {
  AddReturns("T00W", {Winner("PAT ONE", "100000001"), Winner("PAT TWO", "100000002"),
                      Winner("PAT THREE", "100000003")});
  fvform::TFormWindow* w = Open(fiW2G);
  ASSERT_TRUE(w);
  fvprint::TBuiltInTemplateStore store;
  for (const auto& [key, forms] : {std::pair{fvprint::CopyKey::A, 4}, std::pair{fvprint::CopyKey::B, 3}}) {
    fvprint::TCopySelection copies(fvprint::CopiesForForm("W-2G"));
    copies.Check(key, true);
    const QString pdf = dir.path() + QString("/w2g_%1.pdf").arg(forms);
    auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 100);
    };
    const fvform::TPrintRunResult g =
        fvform::RunGdi(*w, W2GPrintLayout(), copies, store, open, fvform::TPrintRequest(), {});
    ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
    EXPECT_EQ(g.Printed, 3);
    const QString text = PdfText(pdf);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    EXPECT_EQ(text.count("Gross winnings"), forms) << forms;
    EXPECT_EQ(text.count("PAT THREE"), 1);
    EXPECT_EQ(text.count("07/04/2015"), 3);  // the blank form has no data
  }
}

// The dialog's Help button shows the help glyph of the menu images (number 37).
TEST(W2GDateRange, TheHelpButtonShowsTheHelpGlyph) {
  TfmW2GDateRange dlg;
  EXPECT_EQ(fvshell::MenuImageOf(dlg.bHelp), 37);
  EXPECT_FALSE(dlg.bHelp->icon().isNull());
}

// The filter and period line of the date-range dialog, typed from the dialog's table of ticks.
TEST(W2GDateRange, FilterAndPeriodOfTheTicksAndTheType) {
  TfmW2GDateRange dlg;
  dlg.SetDateField("Box2");
  dlg.SetWagerTypes({{"Horses", "1"}, {"Dogs", "2"}, {"Lottery", "4"}});
  dlg.SetRecipientName("PAT ONE");
  dlg.SetTIN("100000001");
  struct Case {
    const char* what;
    bool fromOn, toOn;
    QDate from, to;
    int type;  // index of the type list (0: all)
    bool winner;
    const char* filter;
    const char* period;
  };
  const QDate mar(2015, 3, 1), jun(2015, 6, 30);
  const Case cases[] = {
      {"from only", true, false, mar, jun, 0, false, "Box2 >= \"03/01/2015\"",
       "For the Period On or After 03/01/2015 : All Wager Types"},
      {"to only with a type", false, true, mar, jun, 2, false,
       "Box2 <= \"06/30/2015\" AND Box3Type = \"2\"", "For the Period On or Before 06/30/2015 : Dogs"},
      {"both", true, true, mar, jun, 0, false, "Box2 >= \"03/01/2015\" AND Box2 <= \"06/30/2015\"",
       "For the Period 03/01/2015 - 06/30/2015 : All Wager Types"},
      {"one day", true, true, mar, mar, 0, false,
       "Box2 >= \"03/01/2015\" AND Box2 <= \"03/01/2015\"", "For the Period 03/01/2015 : All Wager Types"},
      {"type only", false, false, mar, jun, 3, false, "Box3Type = \"4\"", "All Periods : Lottery"},
      {"nothing", false, false, mar, jun, 0, false, "", ""},
      {"winner only", false, false, mar, jun, 0, true, "TIN=\"100000001\"", ""},
      {"winner and type", false, false, mar, jun, 1, true,
       "Box3Type = \"1\" AND TIN=\"100000001\"", "All Periods : Horses"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dlg.SetRange(c.from, c.fromOn, c.to, c.toOn);
    dlg.cbType->setCurrentIndex(c.type);
    dlg.cbWinnerName->setChecked(c.winner);
    EXPECT_EQ(dlg.BuildFilter(), c.filter);
    EXPECT_EQ(dlg.PeriodTitle, c.period);
    EXPECT_EQ(dlg.WinnerMark(), c.winner ? "*** SINGLE WINNER DETAIL ***" : "");
  }
  // A reversed range stays open with its message.
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  script.setAcceptNotices(true);
  dlg.SetRange(jun, true, mar, true);
  try {
    dlg.btOKClick();
  } catch (const fvui::SilentAbort&) {
  }
  ASSERT_FALSE(script.texts().isEmpty());
  EXPECT_EQ(script.texts().last(), QString("Invalid date range."));
  EXPECT_EQ(dlg.result(), 0);
}

TEST_F(W2GPrintTest, ControlReportOfAPeriodTotalsAndLeavesTheTableUnfiltered) {
  AddReturns("T00W",
             {Winner("PAT MARCH", "100000001"),
              With(Winner("PAT JUNE", "100000002"), {{"Box2", QDate(2015, 6, 2)}}),
              With(Winner("PAT VOID", "100000009"), {{"Void", true}}),
              With(Winner("PAT NOTIN", ""), {{"TINType", "N/A"}, {"Box3Type", "4"}})});
  fvform::TFormWindow* w = Open(fiW2G);
  ASSERT_TRUE(w);
  ASSERT_TRUE(fmW2GDateRange);
  // A period without returns: the message, and every return again.
  script.setAcceptNotices(false);
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) {
        static_cast<TfmW2GDateRange&>(d).SetRange(QDate(2015, 1, 1), true, QDate(2015, 1, 2), true);
      },
      "fmW2GDateRange");
  script.answer(fvui::DialogResult::Ok, "No activity found For the Period 01/01/2015 - 01/02/2015");
  try {
    w->muMainFilePrintControlClick();
  } catch (const fvui::SilentAbort&) {
  }
  script.verify();
  EXPECT_FALSE(w->txForm->filtered());
  EXPECT_EQ(w->txForm->recordCount(), 4);

  // The printer set-up is cancelled after the filter was set: the filter goes at once.
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) {
        auto& r = static_cast<TfmW2GDateRange&>(d);
        r.SetRange(QDate(2015, 7, 1), true, QDate(2015, 7, 31), true);
      },
      "fmW2GDateRange");
  script.answerDialog(QDialog::Rejected);
  try {
    w->muMainFilePrintControlClick();
  } catch (const fvui::SilentAbort&) {
  }
  EXPECT_FALSE(w->txForm->filtered());
  EXPECT_EQ(w->txForm->recordCount(), 4);

  // July: the report (as the command makes it) of the three returns won then.
  script.clear();
  script.answerDialog(QDialog::Accepted, {}, "fmW2GDateRange");
  ASSERT_TRUE(W2GPrintLayout().BeforeControlReport(*w));
  EXPECT_TRUE(w->txForm->filtered());
  EXPECT_EQ(w->txForm->recordCount(), 3);
  const QString path = dir.path() + "/w2g_control.pdf";
  TrptRegister* r = W2GPrintLayout().ControlReport(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  ASSERT_TRUE(r->WritePdf(path));
  // The hash of the non-void returns' TINs (a return without a TIN adds nothing).
  EXPECT_EQ(r->HashTotal(), 100000001LL);
  delete r;
  EXPECT_FALSE(w->txForm->filtered());
  EXPECT_EQ(w->txForm->recordCount(), 4);
  const QString text = PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* e : {"W-2G Control Report", "For the Period 07/01/2015 - 07/31/2015",
                        "Total winners recorded: 3", "Hash of Taxpayer ID: 100000001",
                        "$2,469.12", "$617.28", "$49.38", "[ VOID ]", "MISSING TIN",
                        "OH / OH-778899", "PAT MARCH", "Name Ctrl:", "Horses 2.00"})
    EXPECT_TRUE(text.contains(e)) << e;
  EXPECT_FALSE(text.contains("PAT JUNE"));
}

TEST(W2GReport, SortLinesOfTheIndexes) {
  const struct {
    const char* index;
    const char* line;
  } cases[] = {{"IX_DEFAULT", "Sorted by Natural Order"},
               {"IX_NAMECONTROL", "Sorted by Name Control"},
               {"IX_TIN", "Sorted by Taxpayer ID"},
               {"IX_APARTMENT", "Sorted by Apartment"},
               {"IX_NAME1", "Sorted by Winner Name"},
               {"IX_TRX", "Sorted by Transaction Number"},
               {"IX_DATEWON", "Sorted by Date Won"},
               {"IX_BULKTINID", "Sorting Preference"}};
  for (const auto& c : cases) EXPECT_EQ(W2GSortSubtitle(c.index), c.line) << c.index;
  EXPECT_EQ(W2GReportMoney(0), " 0.00");
  EXPECT_EQ(W2GReportMoney(12345600), " 1,234.56");
  // A negative amount in the currency display's parentheses, its "$" blanked.
  EXPECT_EQ(W2GReportMoney(-255000), "( 25.50)");
}

}  // namespace
}  // namespace w2gprinttest
