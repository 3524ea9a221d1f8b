// Tests of printing Form 1098-C: the dot-matrix body (one return a 66-line page, the vehicle at
// its lines and columns, one of the two marks of box 6a always, no zero date) and its 1096; the
// laser copies (one return a page on pre-printed sheets, two a page over an overlay); golden
// files; the template tokens and a PDF of copy B read back with pdftotext.
#include <QFile>
#include <functional>

#include "forms/1098c/T98CPrint.h"
#include "forms/1098c/fmT98C.h"
#include "forms/1098c/uT98CDateRange.h"
#include "platform/ui/SilentAbort.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/PdfOutput.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace t98cprinttest {
namespace {

using namespace printtest;
using Job = TMemorySink::Job;
using formtest::With;

// A return with both dates, amounts and marks filled in, so that each has something to print.
// Tests clear single fields through With to get the opposite case; name and TIN are parameters to
// tell the returns apart on paper.
Values Donor(const char* name, const char* tin) {
  return {{"TINType", "SSN"},
          {"TIN", tin},
          {"Name1", name},
          {"Street", "5 ELM ST"},
          {"City", "TOLEDO"},
          {"State", "OH"},
          {"Zip", "43604"},
          {"Box1", QDate(2015, 3, 14)},
          {"Box2a", "1234"},
          {"Box2b", "2009"},
          {"Box2c", "HONDA"},
          {"Box2d", "ACCORD"},
          {"Box3", "1HGCM82633A004352"},
          {"Box4a", true},
          {"Box4b", QDate(2015, 6, 30)},
          {"Box4c", "2500"},
          {"Box6a", true},
          {"Box6b", "75.50"},
          {"Box7", true},
          {"Summary", true}};
}

// Fills the shared ClientAddress that the printing reads, so it has to run before the print call.
// QStringList::value gives an empty text past the end, so a payer with fewer than five lines
// blanks the rest and leaves nothing over from an earlier test.
void FillPayer(int mode) {
  const QStringList p = fvform::PayerLinesFor(mode);
  ClientAddress.Line1 = p.value(0);
  ClientAddress.Line2 = p.value(1);
  ClientAddress.Line3 = p.value(2);
  ClientAddress.Line4 = p.value(3);
  ClientAddress.Line5 = p.value(4);
}

class T98CPrintTest : public PrintTest {
 protected:
  // The base set-up comes first; the form is then registered because these tests open it by its
  // form ID and not through its class.
  void SetUp() override {
    PrintTest::SetUp();
    TfvT98C::Register();
  }
  // Writes a small scrambled overlay into the test's own directory and returns its path. The
  // content is only a marker with the file's name, not a drawing. The file is closed when f goes
  // out of scope, before a printer can read it.
  QString Overlay(const QString& name) {
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay("<OVERLAY " + name.toLatin1() + ">"));
    return path;
  }
};

TEST_F(T98CPrintTest, DotMatrixPrintsOneReturnAPage) {
  AddReturns(
      "T00X",
      {Donor("PAT ONE", "100000001"),
       With(Donor("PAT TWO", "100000002"),
            {{"Box1", QVariant()}, {"Box4b", QVariant()}, {"Box6a", false}, {"Box7", false}}),
       Donor("PAT THREE", "100000003")});
  fvform::TFormWindow* w = Open(fi1098C);
  ASSERT_TRUE(w);
  // Dot-matrix and laser layouts each name their own form of the payer lines, so the block is
  // filled from the layout that is about to print.
  FillPayer(T98CPrintLayout().DotPayerLines);
  QList<Job> jobs;
  // The printer owns the sink, while the sink writes into jobs, so jobs is declared first and
  // outlives both.
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  fvform::TPrintRequest q;
  // Asks for the 1096 as well. It arrives as a job of its own ahead of the forms: jobs[0] is the
  // summary and jobs[1] holds the returns.
  q.Summary = true;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(*w, T98CPrintLayout(), printer, q);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Printed, 3);
  ASSERT_EQ(jobs.size(), 2);
  // Three pages of 66 lines and nothing fed after the last one.
  EXPECT_EQ(jobs[1].Bytes.count("\r\n"), 3 * 66);
  ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "t98c_dot_1096_forms.prn");

  // Splitting at the line feed leaves the carriage return at the end of each line, hence the
  // trimmed() in the checks below. Lines count from 0 here, and line n of the second page is found
  // at 66 + n.
  const QList<QByteArray> lines = jobs[1].Bytes.split('\n');
  struct At {
    int line, column;  // column from 1
    const char* text;
  };
  const At first[] = {{3, 42, "03/14/2015"},   {6, 42, "1234"},   {8, 41, "2009"},
                      {8, 48, "HONDA"},        {8, 58, "ACCORD"}, {11, 42, "1HGCM82633A004352"},
                      {11, 26, "100-00-0001"}, {13, 42, "X"},     {14, 7, "PAT ONE"},
                      {17, 48, "06/30/2015"},  {32, 61, "XX"},    {42, 65, "XX"}};
  for (const At& a : first) {
    SCOPED_TRACE(a.text);
    EXPECT_EQ(lines[a.line].indexOf(a.text), a.column - 1) << lines[a.line].toStdString();
  }
  // Amounts are checked by what follows a given column and not by an exact position; startsWith
  // allows for further text on the same line.
  EXPECT_TRUE(lines[19].mid(44).trimmed().startsWith("2500.00")) << lines[19].toStdString();
  EXPECT_TRUE(lines[35].mid(6).trimmed().startsWith("75.50")) << lines[35].toStdString();
  // The second return: no dates, the "no" mark of box 6a, no box 7 mark.
  const int p2 = 66;
  // Looks from index 40 on, which takes in the columns where the first page has its dates (42 and
  // 48). An unset date has to leave blanks, not a date made from zero.
  EXPECT_TRUE(lines[p2 + 3].mid(40).trimmed().isEmpty()) << lines[p2 + 3].toStdString();
  EXPECT_TRUE(lines[p2 + 17].mid(40).trimmed().isEmpty()) << lines[p2 + 17].toStdString();
  // Index 64 is column 65, the place of the "no" mark; the "yes" mark of the first return stands
  // in column 61 of the same line.
  EXPECT_EQ(lines[p2 + 32].indexOf("XX"), 64);
  EXPECT_FALSE(lines[p2 + 42].contains("XX"));

  const QList<QByteArray> summary = jobs[0].Bytes.split('\n');
  // The type of form is marked on one line of the 1096, in column 23; the neighbouring lines must
  // stay blank, so that a mark shifted by a line or a second mark is noticed.
  EXPECT_EQ(summary[17].indexOf('X'), 22) << summary[17].toStdString();
  for (int line : {14, 15, 16, 18, 19, 20, 21})
    EXPECT_EQ(summary[line].trimmed(), "") << line << ": " << summary[line].toStdString();
}

// The dot-matrix alignment form shows the six check marks: 4a, 5a, 5b, 6a (yes), 6c and 7.
TEST_F(T98CPrintTest, DotMatrixAlignmentShowsTheSixCheckMarks) {
  // The boxes 4a, 6a and 7 are cleared in the only return on file, so marks found in those places
  // can come only from the alignment form and not from the data.
  AddReturns("T00X", {With(Donor("PAT ONE", "100000001"),
                           {{"Box4a", false}, {"Box6a", false}, {"Box7", false}})});
  fvform::TFormWindow* w = Open(fi1098C);
  ASSERT_TRUE(w);
  FillPayer(T98CPrintLayout().DotPayerLines);
  QList<Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  fvform::TPrintRequest q;
  q.Align = true;
  fvform::RunDotMatrix(*w, T98CPrintLayout(), printer, q);
  ASSERT_EQ(jobs.size(), 1);
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  // Stops the test before the index 42 is used below, since reading a QList past its end is not
  // allowed.
  ASSERT_GT(lines.size(), 42);
  const struct {
    int line, column;  // column from 1
    const char* mark;
  } marks[] = {{13, 42, "X"}, {20, 8, "X"},   {23, 8, "X"},
               {32, 61, "XX"}, {36, 65, "XX"}, {42, 65, "XX"}};
  for (const auto& m : marks) {
    SCOPED_TRACE(m.line);
    // Compares the text at the exact column instead of searching for it, because a search for X
    // would also be satisfied by another mark or letter earlier on the line.
    EXPECT_EQ(lines[m.line].mid(m.column - 1, int(qstrlen(m.mark))), QByteArray(m.mark))
        << lines[m.line].toStdString();
  }
  // The alignment form needs sample values; none of them may remain in the table as an extra
  // return.
  EXPECT_EQ(w->txForm->recordCount(), 1);
}

TEST_F(T98CPrintTest, LaserPrintsOneAPageOnPrePrintedSheetsAndTwoOverAnOverlay) {
  AddReturns("T00X", {Donor("PAT ONE", "100000001"), Donor("PAT TWO", "100000002"),
                      Donor("PAT THREE", "100000003")});
  fvform::TFormWindow* w = Open(fi1098C);
  ASSERT_TRUE(w);
  FillPayer(T98CPrintLayout().LaserPayerLines);
  QList<Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  // Each pass becomes one job. An empty overlay name stands for pre-printed sheets, and a file
  // name makes the pass draw over that overlay, which is what switches from one to two returns a
  // page.
  const QList<fvform::TLaserPass> passes = {{"Copy A", QString(), false, true},
                                            {"Copy B", Overlay("1098CB.OVR"), false, false}};
  const fvform::TPrintRunResult r =
      fvform::RunLaser(*w, T98CPrintLayout(), printer, passes, fvform::TPrintRequest(), true);
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(jobs.size(), 2);
  ExpectGolden(jobs[0].Bytes + jobs[1].Bytes, "t98c_laser_ab.pcl");
  // On pre-printed sheets every return's box 3 stands at row 13 of its own page.
  EXPECT_EQ(jobs[0].Bytes.count("\x1b&a13R\x1b*p1200X1HGCM82633A004352"), 3);
  // Over the overlay the second return stands in the lower slot (rows from 33).
  EXPECT_TRUE(jobs[1].Bytes.contains("\x1b&a45.79")) << "Box3 of the second slot";
}

TEST_F(T98CPrintTest, TemplatesShowTheVehicleAndOneOfTheBox6aMarks) {
  // Box 6a is cleared while box 7 stays ticked, so the token check sees a marked and an unmarked
  // box in the same return.
  AddReturns("T00X", {With(Donor("PAT ONE", "100000001"), {{"Box6a", false}})});
  fvform::TFormWindow* w = Open(fi1098C);
  ASSERT_TRUE(w);
  w->txForm->first();
  const fvform::TPrintContext ctx =
      fvform::MakePrintContext(*w->txForm, T98CPrintLayout(), fvform::PayerLinesFor(0));
  const QHash<QString, QString> tokens = fvform::TokenValues(T98CPrintLayout(), ctx, true, false);
  // A marked box yields "+" and an unmarked one ",". With 6a cleared the "no" token carries the
  // mark and the "yes" token does not; exactly one of the two may be marked.
  const QHash<QString, QString> expected = {{"~1", "03/14/2015"}, {"~4B", "06/30/2015"},
                                            {"~6AY", ","},        {"~6AN", "+"},
                                            {"~7", "+"},          {"~3", "1HGCM82633A004352"}};
  for (auto it = expected.begin(); it != expected.end(); ++it)
    EXPECT_EQ(tokens.value(it.key()), it.value()) << it.key().toStdString();

  fvprint::TBuiltInTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1098-C"));
  copies.Check(fvprint::CopyKey::B, true);
  const QString pdf = dir.path() + "/t98c.pdf";
  // Ignores the name it is offered and writes to one fixed path, which suits a run with a single
  // copy; a second document would overwrite the first.
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  const fvform::TPrintRunResult g =
      fvform::RunGdi(*w, T98CPrintLayout(), copies, store, open, fvform::TPrintRequest(), {});
  ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
  const QString text = PdfText(pdf);
  // Skipping comes after the token and print checks, so those still count on a machine without
  // pdftotext.
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (const char* v : {"PAT ONE", "03/14/2015", "HONDA", "ACCORD", "1HGCM82633A004352", "2500.00",
                        "Copy B", "Contributions of"})
    EXPECT_TRUE(text.contains(v)) << v;
  // Tokens begin with a tilde, so one left in the text would be a token that was not replaced.
  EXPECT_FALSE(text.contains("~"));
}

// A user's own copy B template that holds "~OA" or "~PDFGLIMMER" prints those texts as they are
// written: the 1098-C has neither token (another form puts the account or nothing there).
TEST_F(T98CPrintTest, AUsersTemplateHoldingTheAccountTokensPrintsThemAsWritten) {
  class UserTemplates : public fvprint::ITemplateStore {
   public:
    // Loads the built-in template, appends the two tokens as text items and hands the result back
    // in serialized form, so the print run treats it like a template that came from storage. A
    // template that does not exist is passed on as missing.
    std::optional<QByteArray> LoadFormImage(const QString& id) override {
      const std::optional<QByteArray> bytes = builtIn_.LoadFormImage(id);
      if (!bytes) return bytes;
      fvprint::FormTemplate t = fvprint::FormTemplate::Parse(*bytes);
      for (const char* token : {"~OA", "~PDFGLIMMER"}) {
        fvprint::TemplateItem item;
        item.kind = fvprint::TemplateItem::Kind::Text;
        // The product is taken before the remainder, so the height is 50 + (20 * size) % 200 and
        // lies between 50 and 230. With 12 items the token lands at 50 + 40 = 90 and the next one,
        // at 13 items, at 110, so the two do not cover each other.
        item.at = QPointF(50, 50 + 20 * t.Items.size() % 200);
        item.text = QString::fromLatin1(token);
        item.size = 10;
        t.Items << item;
      }
      return t.Serialize();
    }

   private:
    fvprint::TBuiltInTemplateStore builtIn_;
  } store;
  // The return has an account, so a token that was wrongly filled in would print DONOR-77, which
  // the last check rules out.
  AddReturns("T00X", {With(Donor("PAT ONE", "100000001"), {{"Account", "DONOR-77"}})});
  fvform::TFormWindow* w = Open(fi1098C);
  ASSERT_TRUE(w);
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1098-C"));
  copies.Check(fvprint::CopyKey::B, true);
  const QString pdf = dir.path() + "/t98c-user.pdf";
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
  };
  const fvform::TPrintRunResult g =
      fvform::RunGdi(*w, T98CPrintLayout(), copies, store, open, fvform::TPrintRequest(), {});
  ASSERT_TRUE(g.Error.isEmpty()) << g.Error.toStdString();
  const QString text = PdfText(pdf);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_TRUE(text.contains("PAT ONE"));
  EXPECT_TRUE(text.contains("~OA")) << text.toStdString();
  EXPECT_TRUE(text.contains("~PDFGLIMMER")) << text.toStdString();
  EXPECT_FALSE(text.contains("DONOR-77"));
}

}  // namespace
}  // namespace t98cprinttest

namespace t98creporttest {
namespace {

using namespace printtest;
using formtest::With;

// The filter and the captions of the date-range dialog, typed from the rules of the ranges.
TEST(T98CDateRange, FilterAndCaptionsOfTheCheckedEnds) {
  TfmT98cDateRange dlg;
  // The field names go literally into the filter, so both have to be set before it is built.
  dlg.SetContributionDateField("Box1");
  dlg.SetSaleDateField("Box4b");
  // An end keeps its date even when it is not checked. The cases give unchecked ends real dates to
  // show that the check mark, not the date, decides what enters the filter.
  struct End {
    bool on;
    QDate date;
  };
  struct Case {
    const char* what;
    End docFrom, docTo, dosFrom, dosTo;
    const char* filter;
    const char* contribution;
    const char* sale;
    const char* line;
  };
  const QDate jan1(2015, 1, 1), dec31(2015, 12, 31), mar1(2015, 3, 1), mar31(2015, 3, 31);
  // A single day appears twice in the filter, as lower and upper bound, but once in the caption.
  // With both ranges given, the filter puts the contribution date first while the caption line
  // puts the sales first. An open end is worded From or To, and no range at all gives Complete
  // Listing.
  const Case cases[] = {
      {"nothing checked",
       {false, jan1},
       {false, dec31},
       {false, jan1},
       {false, dec31},
       "",
       "",
       "",
       "Complete Listing"},
      {"only the sale's to-date",
       {false, jan1},
       {false, dec31},
       {false, jan1},
       {true, dec31},
       "Box4b <= \"12/31/2015\"",
       "",
       "To 12/31/2015",
       "Sales To 12/31/2015"},
      {"one contribution day",
       {true, mar1},
       {true, mar1},
       {false, jan1},
       {false, dec31},
       "Box1 >= \"03/01/2015\" AND Box1 <= \"03/01/2015\"",
       "03/01/2015",
       "",
       "Contributions 03/01/2015"},
      {"both ranges",
       {true, jan1},
       {true, mar31},
       {true, mar1},
       {false, dec31},
       "Box1 >= \"01/01/2015\" AND Box1 <= \"03/31/2015\" AND Box4b >= \"03/01/2015\"",
       "01/01/2015 - 03/31/2015",
       "From 03/01/2015",
       "Sales From 03/01/2015, Contributions 01/01/2015 - 03/31/2015"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One dialog serves all the cases, so the four ends are set every time; otherwise a check mark
    // from the previous case would stay in force.
    dlg.SetRangeEnd(dlg.docFrom, c.docFrom.date, c.docFrom.on);
    dlg.SetRangeEnd(dlg.docTo, c.docTo.date, c.docTo.on);
    dlg.SetRangeEnd(dlg.dosFrom, c.dosFrom.date, c.dosFrom.on);
    dlg.SetRangeEnd(dlg.dosTo, c.dosTo.date, c.dosTo.on);
    // Called before the range texts are read, so that they belong to the ends just set.
    EXPECT_EQ(dlg.BuildDateFilter(), c.filter);
    EXPECT_EQ(dlg.ContributionRangeText, c.contribution);
    EXPECT_EQ(dlg.SaleRangeText, c.sale);
    EXPECT_EQ(T98CDateRangeLine(dlg.ContributionRangeText, dlg.SaleRangeText), c.line);
  }
}

class T98CReportTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    TfvT98C::Register();
  }
  // A shorter return with a chosen contribution date. It has no Box4b, so a range of sale dates
  // finds none of these returns, which the control report test uses to get an empty result.
  Values Donor(const char* name, const char* tin, QDate given) {
    return {{"TINType", "SSN"}, {"TIN", tin},        {"Name1", name},   {"Street", "5 ELM ST"},
            {"City", "TOLEDO"}, {"State", "OH"},     {"Zip", "43604"},  {"Box1", given},
            {"Box2b", "2009"},  {"Box2d", "ACCORD"}, {"Box3", "VIN-1"}, {"Box4c", "2500"},
            {"Box6b", "10"},    {"Box5a", true},     {"Summary", true}};
  }
};

TEST_F(T98CReportTest, ControlReportOfADateRangeLeavesTheTableUnfiltered) {
  // Two returns fall in March, one of them void, and one in June. This lets the test tell apart
  // what the date range drops and what the report itself leaves out.
  AddReturns("T00X", {Donor("PAT MARCH", "100000001", QDate(2015, 3, 14)),
                      Donor("PAT JUNE", "100000002", QDate(2015, 6, 2)),
                      With(Donor("PAT VOID", "100000009", QDate(2015, 3, 20)), {{"Void", true}})});
  fvform::TFormWindow* w = Open(fi1098C);
  ASSERT_TRUE(w);
  ASSERT_TRUE(fmT98cDateRange);
  // The control report asked for over a range the date-range dialog is given (`range` sets its
  // ends), `more` answering what follows it: the table ends unfiltered, on the return the user
  // stood on.
  const auto runOver = [&](std::function<void(TfmT98cDateRange&)> range,
                           std::function<void()> more) {
    // The range function is captured by value, so the scripted answer keeps its own copy for the
    // time when the dialog opens.
    script.answerDialog(
        QDialog::Accepted, [range](QDialog& d) { range(static_cast<TfmT98cDateRange&>(d)); },
        "fmT98cDateRange");
    // Queues the answer to whatever follows the date-range dialog. It has to come after that
    // dialog's answer and before the command runs, since the script is laid out in the order of
    // the questions.
    more();
    // Both runs end without a report, and the command may leave by a SilentAbort. The checks after
    // it have to hold either way.
    try {
      w->muMainFilePrintControlClick();
    } catch (const fvui::SilentAbort&) {
    }
    script.verify();
    EXPECT_FALSE(w->txForm->filtered());
    EXPECT_EQ(w->txForm->recordCount(), 3);
    EXPECT_EQ(w->txForm->fieldByName("Counter").asInteger(), 2);
  };
  // Stands on the June return, which neither range used below lets through. The table therefore
  // cannot simply stay where it is and has to be brought back to Counter 2.
  ASSERT_TRUE(w->txForm->locate("Counter", {2}));
  script.setAcceptNotices(false);
  // A range that no return falls in: the message, and every return again.
  runOver([](TfmT98cDateRange& r) { r.SetRangeEnd(r.dosFrom, QDate(2015, 1, 1), true); },
          [&] {
            script.answer(fvui::DialogResult::Ok,
                          "There are no records satisfying the specified date range");
          });
  // A range with returns (not the one stood on), the report's options then cancelled.
  runOver(
      [](TfmT98cDateRange& r) {
        // Unchecks the sale end left by the first run, because the dialog object keeps its ends
        // from one use to the next. Only the end of March then limits the returns.
        r.SetRangeEnd(r.dosFrom, QDate(2015, 1, 1), false);
        r.SetRangeEnd(r.docTo, QDate(2015, 3, 31), true);
      },
      [&] { script.answerDialog(QDialog::Rejected); });
  fmT98cDateRange->SetRangeEnd(fmT98cDateRange->docTo, QDate(2015, 12, 31), false);

  // March contributions: the report of that range (the report object itself, as the command
  // makes it) shows its line and totals only the non-void March return.
  fmT98cDateRange->SetRangeEnd(fmT98cDateRange->dosFrom, QDate(2015, 1, 1), false);
  // The ends are set on the dialog object beforehand, so the scripted answer only has to accept it
  // and needs no function of its own.
  fmT98cDateRange->SetRangeEnd(fmT98cDateRange->docFrom, QDate(2015, 3, 1), true);
  fmT98cDateRange->SetRangeEnd(fmT98cDateRange->docTo, QDate(2015, 3, 31), true);
  script.answerDialog(QDialog::Accepted, {}, "fmT98cDateRange");
  // Runs the step that asks for the range and filters the table. Unlike the command, it leaves the
  // filter on, for the report that is made next.
  ASSERT_TRUE(T98CPrintLayout().BeforeControlReport(*w));
  script.verify();
  EXPECT_TRUE(w->txForm->filtered());
  // PAT MARCH and PAT VOID: the date filter does not look at the void mark, so leaving out the
  // void return is up to the report.
  EXPECT_EQ(w->txForm->recordCount(), 2);
  const QString path = dir.path() + "/t98c_control.pdf";
  TrptRegister* r = T98CPrintLayout().ControlReport(
      *w->txForm, RegisterClientFrom(ActiveClientRow()), false, false);
  ASSERT_TRUE(r->WritePdf(path));
  // The hash total adds up the TINs. Only PAT MARCH may count; with the void return it would be
  // 100000001 + 100000009 = 200000010.
  EXPECT_EQ(r->HashTotal(), 100000001LL);
  // The caller owns the report and deletes it. Only after that is the table checked to be
  // unfiltered with its three returns back.
  delete r;
  EXPECT_FALSE(w->txForm->filtered());
  EXPECT_EQ(w->txForm->recordCount(), 3);
  const QString text = PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // The amounts are those of one return. Had the void one been added in, the totals would read
  // $5,000.00 and $20.00 instead.
  for (const char* e : {"1098-C Control Report", "Contributions 03/01/2015 - 03/31/2015",
                        "Total donors recorded:", "100000001", "$2,500.00", "$10.00", "2009",
                        "ACCORD", "ODOMETER:", "5a: [X]", "5b: [ ]", "PAT MARCH"})
    EXPECT_TRUE(text.contains(e)) << e;
  EXPECT_FALSE(text.contains("PAT JUNE"));
}

TEST_F(T98CReportTest, RegisterListingShowsTheVehicleId) {
  AddReturns("T00X", {Donor("PAT ONE", "100000001", QDate(2015, 3, 14))});
  fvform::TFormWindow* w = Open(fi1098C);
  ASSERT_TRUE(w);
  const QString path = dir.path() + "/t98c_register.pdf";
  Trpt1099Register* r =
      T98CPrintLayout().RegisterListing(*w->txForm, RegisterClientFrom(ActiveClientRow()), false);
  // The report is deleted only after the PDF is written, and the text is then read from the file,
  // so the checks below cover what was really printed.
  ASSERT_TRUE(r->WritePdf(path));
  delete r;
  const QString text = PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  // VIN-1 is the value of Box3, so its presence shows that the Vehicle ID column is filled and not
  // just headed.
  for (const char* e :
       {"1098-C Register Listing", "Donor's Name", "Vehicle ID", "VIN-1", "Total donors recorded:"})
    EXPECT_TRUE(text.contains(e)) << e;
}

}  // namespace
}  // namespace t98creporttest
