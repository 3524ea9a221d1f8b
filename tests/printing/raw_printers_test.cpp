// Dot-matrix and PCL raw output: byte-exact jobs, checked writes, overlays and passes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/ui/ScriptedPrompter.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/PassRunner.h"
#include "printing/SoftFonts.h"
#include "tests/common/TestDir.h"

using namespace fvprint;
using fvtest::TestDir;

namespace {

// A file that can't be opened is recorded as a failure but doesn't stop the test: the result is
// then empty and the comparison that uses it reports the rest. The read is binary, so carriage
// returns survive.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll();
}
QByteArray Golden(const char* name) { return ReadAll(QString(FV_PRINTING_DATA) + "/" + name); }

// Collects the bytes; accepts only `limit` bytes in all when limit >= 0.
class MemorySink : public TRawSink {
 public:
  // The buffer belongs to the test and must outlive the printer that owns this sink, so the tests
  // declare it first.
  explicit MemorySink(QByteArray* out, qint64 limit = -1) : out_(out), limit_(limit) {}
  void BeginDoc(const QString& name) override { docs.append(name); }
  qint64 WriteBytes(const QByteArray& b) override {
    // A write that would pass the limit stores nothing and returns the room left. With a limit of
    // 3 and an empty buffer, six bytes give back 3, which the caller must notice as a short write.
    if (limit_ >= 0 && out_->size() + b.size() > limit_) return limit_ - out_->size();
    out_->append(b);
    return b.size();
  }
  void EndDoc() override { ++ended; }
  void AbortDoc() override { ++aborted; }
  // One entry for each document begun, so an empty list proves that no job was started at all.
  QStringList docs;
  int ended = 0, aborted = 0;

 private:
  QByteArray* out_;
  qint64 limit_;
};

// The part before the semicolon is seven characters wide and pads with blanks, so 0 comes out as
// three blanks and 0.00.
const QString kRawMask = "0000.00;(000.00)";

}  // namespace

TEST(GenericPrinter, FormsPageMatchesGoldenFile) {
  TestDir dir;
  TGenericPrinter pr(std::make_unique<TFileRawSink>(dir.file("job.prn")));
  pr.SuppressZero = true;
  pr.LinesPerForm = 3;
  pr.FormsPerPage = 2;
  pr.BeginJob("forms");
  pr.WriteAt(3, "AB");
  pr.WriteAt(2, "C");  // left of the current column: written where the line stands
  pr.WriteAmountAt(10, kRawMask, 12.5);
  pr.WriteLn();
  pr.WriteLnAmountAt(5, kRawMask, 0);  // suppressed zero still ends the line
  // Set after two lines have gone out, so those keep their place and the golden file shows the
  // margin on the last line alone.
  pr.LeftMargin = 2;
  pr.WriteLnAt(5, "Z");
  pr.EjectPage();
  EXPECT_EQ(pr.Line, 0);
  // The job has to end before the file is read back, so that the comparison sees the finished
  // output.
  pr.EndJob();
  EXPECT_EQ(ReadAll(dir.file("job.prn")), Golden("dot_page.prn"));
}

TEST(GenericPrinter, PageLinesWrapAndEject) {
  QByteArray out;
  TGenericPrinter pr(std::make_unique<MemorySink>(&out));
  pr.BeginJob("x");
  pr.EjectPage();  // line 0 of 66: a whole blank page
  EXPECT_EQ(out, QByteArray("\r\n").repeated(66));
  out.clear();
  // Line counts from 0, so 65 line ends leave the printer on the last of 66 lines and the eject
  // needs just one more.
  pr.NewLines(65);
  EXPECT_EQ(pr.Line, 65);
  out.clear();
  pr.EjectPage();
  EXPECT_EQ(out, QByteArray("\r\n"));
  // The 66th line end reaches the page length and takes Line back to 0, without an EjectPage.
  pr.NewLines(65);
  pr.NewLine();
  EXPECT_EQ(pr.Line, 0);
}

// For the plain form a zero vanishes when SuppressZero is set, unless CorrectedReturnsFlag is set
// too, which brings it back. The If form goes by its own showZero argument: case four prints
// nothing although SuppressZero is off, and case five prints although it is on.
TEST(GenericPrinter, AmountsByZeroRule) {
  struct Case {
    bool suppress, corrected, showZero, useIf;
    QByteArray expected;
  } cases[] = {
      {true, false, false, false, ""},
      {true, true, false, false, "   0.00"},
      {false, false, false, false, "   0.00"},
      {false, true, false, true, ""},  // the If form consults neither flag
      {true, false, true, true, "   0.00"},
  };
  for (const auto& c : cases) {
    QByteArray out;
    TGenericPrinter pr(std::make_unique<MemorySink>(&out));
    pr.SuppressZero = c.suppress;
    pr.CorrectedReturnsFlag = c.corrected;
    pr.BeginJob("x");
    // Column 1 is where the line already stands, so no padding is written and the expected bytes
    // are the amount alone.
    if (c.useIf)
      pr.WriteAmountAtIf(1, kRawMask, 0, c.showZero);
    else
      pr.WriteAmountAt(1, kRawMask, 0);
    EXPECT_EQ(out, c.expected);
  }
}

TEST(GenericPrinter, ShortWriteEndsTheJobWithAnError) {
  QByteArray out;
  auto sink = std::make_unique<MemorySink>(&out, 3);
  // Taken before the move because the printer owns the sink afterwards. The pointer stays good as
  // long as the printer lives, which lets the test read the counters.
  MemorySink* s = sink.get();
  TGenericPrinter pr(std::move(sink));
  pr.BeginJob("x");
  // The sink reports 3 of 6 bytes. The printer compares that with what it sent, aborts the
  // document and throws, so a cut-off job is not passed on as finished.
  EXPECT_THROW(pr.Write("ABCDEF"), ERawPrintError);
  EXPECT_FALSE(pr.InJob());
  EXPECT_EQ(s->aborted, 1);
  EXPECT_EQ(s->ended, 0);
  // The buffer is still empty and one byte would fit the limit, so this error comes from there
  // being no open job and not from the sink.
  EXPECT_THROW(pr.Write("A"), ERawPrintError);
}

TEST(FileRawSink, UnwritableFileFailsAtJobStart) {
  // Constructing the sink with a bad path raises nothing; the file is first needed when the job
  // begins.
  TGenericPrinter pr(std::make_unique<TFileRawSink>("/nonexistent-dir/x.prn"));
  try {
    pr.BeginJob("x");
    FAIL();
  } catch (const ERawPrintError& e) {
    // The message ends with the step that failed, which a plain EXPECT_THROW could not check.
    EXPECT_TRUE(e.Message.endsWith("(Starting Job)"));
  }
}

TEST(CupsRawSink, QueueNamesAreChecked) {
  EXPECT_TRUE(TCupsRawSink::ValidQueueName("Office_Laser-2"));
  // The name becomes an argument of the spooler command, where one that starts with a dash could
  // be taken for an option. Blanks, slashes, backslashes and the hash sign are refused as well,
  // and so is an empty name.
  for (const char* bad : {"", "-o", "a b", "a/b", "a#b", "a\\b"})
    EXPECT_FALSE(TCupsRawSink::ValidQueueName(bad)) << bad;
  TCupsRawSink sink("bad name");
  // BeginDoc makes the same check, so a bad queue name fails before any bytes are gathered.
  EXPECT_THROW(sink.BeginDoc("x"), ERawPrintError);
}

// A job for a printer queue is gathered in a file with no name (a run killed halfway leaves no
// spooled job with the forms' TINs in any folder) and handed whole to the spooler on its standard
// input, with the queue and the document's name as arguments.
TEST(CupsRawSink, TheJobHasNoNameAndGoesWholeToTheSpooler) {
  TestDir dir;
  const QString tmp = dir.file("tmp");
  QDir().mkpath(tmp);
  const QByteArray savedTmp = qgetenv("TMPDIR");
  // Qt takes its temporary folder from TMPDIR on Unix. Pointing it at an empty folder means that a
  // named job file would show up in the listing below.
  qputenv("TMPDIR", QFile::encodeName(tmp));
  const QString spooler = dir.file("lp");
  {
    // The inner block closes the script before it is run: its text must be on disk, and Linux
    // refuses to execute a file that is still open for writing.
    QFile script(spooler);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"$@\" > \"" + QFile::encodeName(dir.file("args")) +
                 "\"\ncat > \"" + QFile::encodeName(dir.file("job")) + "\"\n");
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                          QFileDevice::ExeOwner);
  }
  QByteArray job;
  // Each line is 22 bytes, 440,000 in all, while a Linux pipe holds 64 KiB by default. The sink
  // must therefore keep feeding the spooler while it reads.
  for (int i = 0; i < 20000; ++i) job += "123-45-6789 JANE DOE\r\n";  // more than a pipe holds
  TCupsRawSink sink("Office_Dot_Matrix");
  sink.Spooler = spooler;
  sink.BeginDoc("1099-MISC");
  ASSERT_EQ(sink.WriteBytes(job), job.size());
  // Looked at while the job is open and its bytes are already written, the moment when a named
  // file would exist. Hidden entries are listed too.
  EXPECT_EQ(QDir(tmp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
  // EndDoc has to wait for the spooler to finish, because the files it writes are read straight
  // afterwards.
  sink.EndDoc();
  qputenv("TMPDIR", savedTmp);
  QFile args(dir.file("args")), got(dir.file("job"));
  ASSERT_TRUE(args.open(QIODevice::ReadOnly) && got.open(QIODevice::ReadOnly));
  // The script's echo joins the arguments with blanks and adds a line end, which trimmed()
  // removes.
  EXPECT_EQ(args.readAll().trimmed(), QByteArray("-d Office_Dot_Matrix -o raw -t 1099-MISC"));
  EXPECT_EQ(got.readAll(), job);
  // A spooler that fails ends the job with its reason.
  sink.Spooler = dir.file("missing-lp");
  // The same sink takes a second document. Beginning and writing still succeed because the bytes
  // are only gathered; the missing program shows at EndDoc.
  sink.BeginDoc("1099-MISC");
  sink.WriteBytes("x");
  EXPECT_THROW(sink.EndDoc(), ERawPrintError);
}

TEST(LaserPrinter, MoveToOffsetsAndNumbers) {
  struct Case {
    float row, col;
    bool overlay;
    QByteArray expected;
  } cases[] = {
      {0, 0, false, "\x1b&a0.5R\x1b*p30X"},
      {0, 0, true, "\x1b&a0R\x1b*p0X"},
      {33, 6.5f, true, "\x1b&a33R\x1b*p195X"},
      {1, 32.6f, true, "\x1b&a1R\x1b*p977.999954223633X"},
  };
  for (const auto& c : cases) {
    QByteArray out;
    TLaserPrinter pr(std::make_unique<MemorySink>(&out));
    pr.RowOffset = 0.5f;
    pr.ColumnOffset = 1;
    // The path is never opened here. A name in OverlayFile is enough to make MoveTo leave out both
    // offsets.
    if (c.overlay) pr.OverlayFile = "/any";
    pr.BeginJob("x");
    pr.MoveTo(c.row, c.col);
    EXPECT_EQ(out, c.expected);
  }
}

TEST(LaserPrinter, OverlayStopsAtCtrlZAndKeepsLineEnds) {
  // The literal is split after the escape byte because the letter E is a hex digit and would
  // otherwise be read as part of the escape. The length is given as 10 bytes.
  const QByteArray pcl(
      "\x1b"
      "E\r\nBOX\r\n\xff",
      10);
  // The scrambled form carries its own end mark, so the text appended here must not come back when
  // it is unscrambled.
  const QByteArray stored = ScrambleOverlay(pcl) + "AFTER";
  EXPECT_NE(stored.left(pcl.size()), pcl);
  // Line ends stay readable in the scrambled bytes: positions 2 and 3 hold the same CR LF as the
  // source.
  EXPECT_EQ(stored.mid(2, 2), QByteArray("\r\n"));
  EXPECT_EQ(UnscrambleOverlay(stored, true), pcl);
  TestDir dir;
  QFile f(dir.file("F.OVR"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(stored);
  // Closed so that the bytes are on disk before the printer opens the file by name.
  f.close();
  QByteArray out;
  TLaserPrinter pr(std::make_unique<MemorySink>(&out));
  pr.OverlayFile = dir.file("F.OVR");
  pr.BeginJob("x");
  pr.SendOverlayFile();
  EXPECT_EQ(out, pcl);
  pr.OverlayFile = dir.file("MISSING.OVR");
  EXPECT_THROW(pr.SendOverlayFile(), ERawPrintError);
}

TEST(LaserPrinter, PageSetupFontsAndDownload) {
  QByteArray out;
  auto sink = std::make_unique<MemorySink>(&out);
  MemorySink* s = sink.get();
  TLaserPrinter pr(std::move(sink));
  // An empty stream returns false and begins no document. A non-empty one is sent as a document of
  // its own, with no BeginJob needed from the caller.
  EXPECT_FALSE(pr.DownloadFontStream(QByteArray()));
  EXPECT_TRUE(s->docs.isEmpty());
  EXPECT_TRUE(pr.DownloadFontStream("FONTS"));
  EXPECT_EQ(s->docs, QStringList{"Downloading Vexmo fonts"});
  EXPECT_EQ(out, "FONTS");
  out.clear();
  pr.BeginJob("x");
  // The first page of a job starts with the PCL reset, escape E, followed by the page setup. The
  // font choices come after it because a reset would undo them.
  pr.BeginPage(true);
  pr.SelectCourier12();
  pr.SelectCompressed();
  pr.CorrectedReturnsFlag = true;
  pr.SuppressZero = true;
  // With both flags set the zero is printed, the same rule as on the dot-matrix printer.
  pr.SendAmount(kRawMask, 0);
  EXPECT_EQ(out, QByteArray("\x1b"
                            "E\x1b&l1x2a0o0e66F\x1b&a0L\x1b&l8C"
                            "\x1b(11U\x1b(s0p12h12v0s0b3T\x1b(8U\x1b(s0p16.67h8.5v0s0b0T"
                            "   0.00"));
}

// DownloadFonts: silent sends the program's soft fonts as their own job; otherwise the user is
// asked first and a "no" sends nothing.
TEST(LaserPrinter, DownloadFontsAsksUnlessSilentAndSendsTheFontStream) {
  struct Case {
    const char* name;
    bool silent;
    fvui::DialogResult answer;  // None: no question
    bool sent;
  } cases[] = {{"silent", true, fvui::DialogResult::None, true},
               {"asked, yes", false, fvui::DialogResult::Yes, true},
               {"asked, no", false, fvui::DialogResult::No, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fvui::ScriptedPrompter script;
    fvui::ScopedPrompter use{script};
    if (c.answer != fvui::DialogResult::None)
      script.answer(c.answer, "Vexmo fonts are about to be downloaded for this session.");
    QByteArray out;
    auto sink = std::make_unique<MemorySink>(&out);
    MemorySink* s = sink.get();
    TLaserPrinter pr(std::move(sink));
    EXPECT_EQ(pr.DownloadFonts(c.silent), c.sent);
    // Nothing pending means that the scripted answer was really asked for.
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.texts().size(), c.silent ? 0 : 1);
    if (c.sent) {
      EXPECT_EQ(s->docs, QStringList{"Downloading Vexmo fonts"});
      EXPECT_EQ(s->ended, 1);
      // Compared inside EXPECT_TRUE so that a mismatch doesn't print the whole font stream.
      EXPECT_TRUE(out == SoftFontStream());
    } else {
      EXPECT_TRUE(s->docs.isEmpty());
      EXPECT_TRUE(out.isEmpty());
    }
  }
}

namespace {

// A form window's laser driver: two forms on two pages per pass.
class FakeLaserDriver : public ILaserDriver {
 public:
  int PrintPass(TLaserPrinter& pr, const PassInfo& pass, QList<qint64>& printed) override {
    // Recorded first, so the list's size is the number of the current pass, counted from 1.
    passes.append(pass.Copy);
    for (int i = 0; i < forms; ++i) {
      pr.BeginPage(i == 0);
      pr.MoveTo(3, 6.5f);
      pr.Send(QString("NAME%1").arg(i + 1));
      pr.MoveTo(4, 32.6f);
      pr.SendAmount(kRawMask, 5);
      printed.append(100 + i);
      // Cancel is raised in the middle of the chosen pass, after its first form, yet the loop goes
      // on. The runner has to ask CancelRequested itself. The default of -1 never equals a size.
      if (cancelAfter == passes.size()) cancel = true;
    }
    return forms;
  }
  bool CancelRequested() override { return cancel; }
  void MarkPrinted(const QList<qint64>& keys) override { marked.append(keys); }
  int forms = 2;
  int cancelAfter = -1;
  bool cancel = false;
  QStringList passes;
  QList<qint64> marked;
};

}  // namespace

TEST(LaserPasses, OverlayAtEachPageStartMatchesGoldenFile) {
  TestDir dir;
  QFile f(dir.file("MISCA.OVR"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The bytes after the scrambled overlay must not appear in the output.
  f.write(ScrambleOverlay("OVL\r\nX") + "JUNK");
  f.close();
  TLaserPrinter pr(std::make_unique<TFileRawSink>(dir.file("a.pcl")));
  pr.RowOffset = 0.5f;  // ignored under an overlay
  FakeLaserDriver driver;
  const auto r =
      RunLaserPasses(pr, driver, {{"Copy A", dir.file("MISCA.OVR")}}, "MISC", true, true);
  EXPECT_EQ(r.Passes, 1);
  EXPECT_EQ(ReadAll(dir.file("a.pcl")), Golden("laser_overlay_pass.pcl"));
}

// The passes report the same keys, 100 and 101, but the marks are made once, after the last pass.
// A cancel in pass 3 leaves two finished passes and still marks nothing, so those returns do not
// count as printed.
TEST(LaserPasses, CopiesAsPassesMarkOnlyAfterTheLastAndCancelMarksNothing) {
  struct Case {
    int cancelAfter;
    int forms;
    int passes;
    QList<qint64> marked;
  } cases[] = {
      {-1, 2, 3, {100, 101}},
      {3, 2, 2, {}},  // cancelled in the last pass
      {1, 2, 0, {}},
      {-1, 0, 0, {}},  // a pass that prints nothing ends the run
  };
  for (const auto& c : cases) {
    QByteArray out;
    auto sink = std::make_unique<MemorySink>(&out);
    MemorySink* s = sink.get();
    TLaserPrinter pr(std::move(sink));
    FakeLaserDriver driver;
    driver.cancelAfter = c.cancelAfter;
    driver.forms = c.forms;
    const auto r = RunLaserPasses(pr, driver, {{"Copy A", ""}, {"Copy B", ""}, {"Copy C", ""}},
                                  "MISC", true, false);
    EXPECT_EQ(r.Passes, c.passes);
    EXPECT_EQ(driver.marked, c.marked);
    // A finished pass is a document of its own, so ended documents and counted passes must agree.
    EXPECT_EQ(s->ended, c.passes);
    // The pass that was running when the cancel came is aborted, not ended.
    if (c.cancelAfter > 0) {
      EXPECT_EQ(s->aborted, 1);
    }
  }
}

TEST(LaserPasses, FailedWriteEndsTheRunWithoutMarks) {
  QByteArray out;
  // Twenty bytes are too few for one pass, so a write inside PrintPass fails. The runner turns
  // that exception into the Error of its result and marks nothing.
  TLaserPrinter pr(std::make_unique<MemorySink>(&out, 20));
  FakeLaserDriver driver;
  const auto r = RunLaserPasses(pr, driver, {{"Copy A", ""}}, "MISC", true, true);
  EXPECT_FALSE(r.Error.isEmpty());
  EXPECT_TRUE(driver.marked.isEmpty());
}
