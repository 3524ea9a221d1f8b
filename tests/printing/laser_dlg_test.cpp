// The PCL print dialog: the overlay of each copy, the instructions overlay on a full page,
// 4-up on pre-printed stock, the summary alone, the TIN rule, the passes as a list, and the
// dialog-driven run (overlays per job, marks after the last, cancel).
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "printing/LaserDlg.h"
#include "tests/common/TestDir.h"
#include "tests/printing/print_dlg_fixture.h"

using fvprint::CopyKey;

namespace {

class LaserDialog : public printtest::PrintDialogTest {
 protected:
  // The dialog comes back not yet shown and with no copy clicked. "/prog" becomes the front of the
  // overlay names, as in "/prog/FORMS/2015/MISB.OVR".
  std::unique_ptr<TLaserDlg> Make(const QString& form) {
    auto dlg = std::make_unique<TLaserDlg>();
    dlg->SetupForForm(form, "/prog");
    dlg->SetAllowMarkPrinted(true);
    return dlg;
  }
};

// The same expected strings are checked along two routes: the list from PassList, and the walk
// that alternates SelectNextCopy and ClearCurrentCopy. An entry is "copy overlay full" or "copy
// overlay -", so a copy without an overlay shows two spaces, as in "4UP  -".
TEST_F(LaserDialog, SelectNextCopyNamesTheOverlays) {
  struct Case {
    const char* name;
    QString form;
    // These are pointers to members because every case builds a new dialog. They are clicked in
    // the order given: 2, C, B in the second case, while the expected passes run B, C, 2, so the
    // order of clicks must not matter.
    QList<QCheckBox * TLaserDlg::*> boxes;
    bool instructions;
    bool preprinted;
    QStringList expected;  // copy name, overlay, full page
  } cases[] = {
      {"B with instructions",
       "1099-MISC",
       {&TLaserDlg::chB},
       true,
       false,
       {"B /prog/FORMS/2015/MISBI.OVR full"}},
      {"B without instructions, then C and 2",
       "1099-MISC",
       {&TLaserDlg::ch2, &TLaserDlg::chC, &TLaserDlg::chB},
       false,
       false,
       {"B /prog/FORMS/2015/MISB.OVR -", "C /prog/FORMS/2015/MISC.OVR -",
        "2 /prog/FORMS/2015/MIS2.OVR -"}},
      {"LTC D", "1099-LTC", {&TLaserDlg::chD}, false, false, {"D /prog/FORMS/2015/LTCD.OVR -"}},
      {"4-up on plain paper",
       "W-2",
       {&TLaserDlg::ch4},
       false,
       false,
       {"4UP /prog/FORMS/2015/W24UP.OVR -"}},
      {"4-up pre-printed", "W-2", {&TLaserDlg::ch4}, false, true, {"4UP  -"}},
      {"pre-printed A", "1099-K", {&TLaserDlg::chA}, false, false, {"A  -"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto dlg = Make(c.form);
    dlg->show();  // "Fed Copy A" is checked on show
    for (auto box : c.boxes) (dlg.get()->*box)->click();
    if (c.instructions) {
      // In Qt, click() does nothing on a disabled box, so without this check the case would go on
      // with the option silently left off.
      ASSERT_TRUE(dlg->chInstructions->isEnabled());
      dlg->chInstructions->click();
    }
    if (c.preprinted) {
      ASSERT_TRUE(dlg->chPrePrinted->isEnabled());
      dlg->chPrePrinted->click();
    }
    // This must be read before the walk below, which unchecks the copies one by one and leaves
    // none to list.
    const QList<fvprint::PassInfo> list = dlg->PassList();
    QStringList seen, listed;
    QString overlay;
    int passes = dlg->CheckedCopyCount();
    while (passes > 0) {
      ASSERT_TRUE(dlg->SelectNextCopy(overlay));
      seen << dlg->CopyName + " " + overlay + " " + (dlg->FullPage ? "full" : "-");
      if (dlg->CopyName == "4UP") {
        EXPECT_TRUE(dlg->FourUp);
      }
      // The loop ends only because this unchecks the copy just selected and so lowers the count;
      // SelectNextCopy on its own does not move the walk forward.
      dlg->ClearCurrentCopy();
      passes = dlg->CheckedCopyCount();
    }
    EXPECT_EQ(seen, c.expected);
    for (const auto& p : list)
      listed << p.Copy + " " + p.OverlayFile + " " + (p.FullPage ? "full" : "-");
    EXPECT_EQ(listed, c.expected);
    ASSERT_FALSE(list.isEmpty());
    EXPECT_TRUE(list.last().LastPass);
    // The 4UP cases turned FourUp on during the walk; it has to be off again once the copy is
    // cleared.
    EXPECT_FALSE(dlg->FourUp);
    dlg->close();
  }
}

TEST_F(LaserDialog, PreprintedFourUpIsNeverOfferedFor1099R) {
  auto dlg = Make("1099-R");
  EXPECT_EQ(dlg->ch4->text(), "&4-UP (Copies B-C-2-2)");
  dlg->ch4->click();
  EXPECT_FALSE(dlg->chPrePrinted->isEnabled());
  EXPECT_FALSE(dlg->chInstructions->isEnabled());  // 1099-R has no instructions overlay
}

// A summary alone has a copy count of 0, yet Print stays enabled and SelectNextCopy still
// succeeds. A count of 0 therefore does not mean that there is nothing to print.
TEST_F(LaserDialog, SummaryAloneCountsNoCopyAndBoxesExcludeEachOther) {
  auto dlg = Make("1099-MISC");
  dlg->chB->click();
  dlg->chSummary->click();
  EXPECT_FALSE(dlg->chB->isChecked());
  EXPECT_EQ(dlg->CheckedCopyCount(), 0);
  EXPECT_TRUE(dlg->bPrint->isEnabled());
  EXPECT_FALSE(dlg->chMarkPrinted->isEnabled());
  // The starting value proves that SelectNextCopy empties the overlay name for the summary and
  // does not just leave it alone.
  QString overlay = "x";
  ASSERT_TRUE(dlg->SelectNextCopy(overlay));
  EXPECT_EQ(dlg->CopyName, "Summary");
  EXPECT_TRUE(overlay.isEmpty());
  dlg->chA->click();
  EXPECT_FALSE(dlg->chSummary->isChecked());
  dlg->chC->click();  // A has no overlay: it goes
  EXPECT_FALSE(dlg->chA->isChecked());
  EXPECT_FALSE(dlg->chD->isEnabled());  // "N/A"
}

// With the preference on, TruncateTIN turns false only while copy A and "Fed Copy A" are both
// checked: true before A is clicked, false after it, and true again once "Fed Copy A" is cleared.
TEST_F(LaserDialog, TruncateRuleAndFedCopyA) {
  prefs.TruncateSSN = true;
  auto dlg = Make("1099-MISC");
  dlg->show();
  EXPECT_TRUE(dlg->chIRSCopy->isChecked());
  EXPECT_TRUE(dlg->TruncateTIN());
  dlg->chA->click();
  EXPECT_FALSE(dlg->TruncateTIN());
  dlg->chIRSCopy->click();
  EXPECT_TRUE(dlg->TruncateTIN());
  QString overlay;
  dlg->SelectNextCopy(overlay);
  // Copy A goes by this name here because "Fed Copy A" was just unchecked.
  EXPECT_EQ(dlg->CopyName, "Preprinted");
  dlg->chSuppressTIN->click();
  dlg->close();
  ASSERT_EQ(saves.size(), 1);
  EXPECT_FALSE(saves[0].TruncateSSN);

  auto w2 = Make("W-2");
  EXPECT_FALSE(w2->chSuppressTIN->isEnabled());
  EXPECT_FALSE(w2->chSuppressTIN->isChecked());
  EXPECT_FALSE(w2->chIRSCopy->isVisibleTo(w2.get()));
}

TEST_F(LaserDialog, AutoReleaseSingleRecordAndPrintingState) {
  auto dlg = Make("1099-MISC");
  EXPECT_EQ(LaserDlg, dlg.get());
  dlg->SetAutoRelease(false);
  // The dialog has not been shown yet, so isVisible() would be false in either case. isVisibleTo()
  // tells whether the label would appear along with the dialog.
  EXPECT_TRUE(dlg->lbAutoRelease->isVisibleTo(dlg.get()));
  dlg->SetAutoRelease(true);
  EXPECT_FALSE(dlg->lbAutoRelease->isVisibleTo(dlg.get()));
  dlg->SetSingleRecord(4);
  EXPECT_TRUE(dlg->IsRecordSelected(4));
  EXPECT_FALSE(dlg->IsRecordSelected(5));
  int prints = 0;
  dlg->OnPrint = [&] { ++prints; };
  dlg->chB->click();
  dlg->bPrint->click();
  EXPECT_EQ(prints, 1);
  dlg->SetPrinting(true);
  EXPECT_FALSE(dlg->bPrint->isEnabled());
  EXPECT_EQ(dlg->bCancel->text(), "Cancel");
  // The answer is queued before the click, because the click itself brings up the question. Saying
  // Yes is what sets Cancelled.
  script.answer(fvui::DialogResult::Yes, "Okay to abort");
  dlg->bCancel->click();
  EXPECT_TRUE(dlg->Cancelled);
  EXPECT_EQ(dlg->lbMessage->text(), "Job aborted");
  dlg->show();
  // While the printing state is on, the dialog refuses to close. SetPrinting(false) lifts that and
  // also resets Cancelled, so an abort does not carry over into the next run.
  EXPECT_FALSE(dlg->close());
  dlg->SetPrinting(false);
  EXPECT_FALSE(dlg->Cancelled);
  EXPECT_TRUE(dlg->close());
  script.verify();
}

// The setting ties the instructions to copy C: with B alone the box stays disabled, and once C is
// checked it can be used. B then keeps its plain overlay 1098CB, while C gets 1098CCI on a full
// page.
TEST_F(LaserDialog, InstructionsWithCopyC) {
  auto dlg = Make("1098-C");
  dlg->SetInstructionsWithCopyC(true);
  dlg->chB->click();
  EXPECT_FALSE(dlg->chInstructions->isEnabled());
  dlg->chC->click();
  ASSERT_TRUE(dlg->chInstructions->isEnabled());
  dlg->chInstructions->click();
  QString overlay;
  dlg->SelectNextCopy(overlay);
  EXPECT_EQ(overlay, "/prog/FORMS/2015/1098CB.OVR");
  EXPECT_FALSE(dlg->FullPage);
  dlg->ClearCurrentCopy();
  dlg->SelectNextCopy(overlay);
  EXPECT_EQ(overlay, "/prog/FORMS/2015/1098CCI.OVR");
  EXPECT_TRUE(dlg->FullPage);
}

}  // namespace

namespace {

// A raw channel that keeps every job it was given.
class JobsSink : public fvprint::TRawSink {
 public:
  // The name is recorded when a job begins, so names also holds jobs that are aborted later. Bytes
  // collect in current and reach jobs in EndDoc; AbortDoc just counts, so an aborted job leaves
  // nothing in jobs.
  void BeginDoc(const QString& name) override {
    names << name;
    current.clear();
  }
  qint64 WriteBytes(const QByteArray& bytes) override {
    current += bytes;
    return bytes.size();
  }
  void EndDoc() override { jobs << current; }
  void AbortDoc() override { ++aborted; }
  QStringList names;
  QList<QByteArray> jobs;
  QByteArray current;
  int aborted = 0;
};

// Every pass prints one form and reports the same key, 7, so a run of two passes shows whether the
// key is marked once or twice.
class OneFormDriver : public fvprint::ILaserDriver {
 public:
  int PrintPass(fvprint::TLaserPrinter& printer, const fvprint::PassInfo& pass,
                QList<qint64>& printed) override {
    FullPages << pass.FullPage;
    printer.BeginPage(true);
    printer.Send(QString("VALUE " + pass.Copy));
    printed << 7;
    // The hook runs after the form data is sent and before the pass returns, which lets a test
    // cancel while a job is open.
    if (OnPass) OnPass();
    return 1;
  }
  void MarkPrinted(const QList<qint64>& keys) override { Marked << keys; }
  std::function<void()> OnPass;
  QList<bool> FullPages;
  QList<qint64> Marked;
};

// Puts real overlay files in a temporary directory. The tests set up their own dialog with
// dir.path(), since Make would point it at "/prog".
class LaserRun : public LaserDialog {
 protected:
  void SetUp() override {
    // An override replaces the base SetUp, so it has to be called by hand.
    LaserDialog::SetUp();
    // QFile does not create directories, so the open below would fail without this.
    QDir().mkpath(dir.file("FORMS/2015"));
    for (const char* code : {"MISBI", "MISC"}) {
      QFile f(LaserOverlayPath(dir.path(), code));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      // The file is written scrambled, while the job is later searched for the plain "OVERLAY
      // MISC"; finding it shows that the run unscrambled the overlay on the way.
      f.write(fvprint::ScrambleOverlay(QByteArray("OVERLAY ") + code));
    }
  }
  fvtest::TestDir dir;
};

TEST_F(LaserRun, PassesSendTheirOverlaysAndMarkAfterTheLast) {
  auto dlg = std::make_unique<TLaserDlg>();
  dlg->SetupForForm("1099-MISC", dir.path());
  dlg->SetAllowMarkPrinted(true);
  dlg->chB->click();
  dlg->chInstructions->click();
  dlg->chC->click();
  dlg->chMarkPrinted->click();
  auto sink = std::make_unique<JobsSink>();
  // The printer takes ownership of the sink, so this plain pointer is the test's way back to the
  // recorded jobs. It is valid while the printer lives.
  JobsSink* jobs = sink.get();
  fvprint::TLaserPrinter printer(std::move(sink));
  OneFormDriver driver;
  const auto result = fvprint::RunLaserDialogPasses(*dlg, printer, driver, "1099-MISC");
  EXPECT_TRUE(result.Error.isEmpty());
  EXPECT_EQ(result.Passes, 2);
  ASSERT_EQ(jobs->jobs.size(), 2);
  EXPECT_TRUE(jobs->jobs[0].contains("OVERLAY MISBI"));
  EXPECT_TRUE(jobs->jobs[1].contains("OVERLAY MISC"));
  // The literal is split because E is a hex digit: "\x1bE" would be read as one long escape. The
  // bytes are ESC E, the PCL printer reset.
  EXPECT_TRUE(
      jobs->jobs[1].endsWith("\x1b"
                             "E"));  // released after the pass
  EXPECT_EQ(driver.FullPages, (QList<bool>{true, false}));
  // Both passes reported key 7, but it is marked once.
  EXPECT_EQ(driver.Marked, QList<qint64>{7});
  EXPECT_EQ(dlg->CheckedCopyCount(), 0);
  EXPECT_FALSE(dlg->PrintingNow);
}

// The driver clicks Cancel from inside the pass, with the answer to the question already queued.
// The pass still returns 1 and reports key 7, yet the open job is aborted and nothing is marked,
// although marking was chosen.
TEST_F(LaserRun, ACancelAbortsTheJobAndMarksNothing) {
  auto dlg = std::make_unique<TLaserDlg>();
  dlg->SetupForForm("1099-MISC", dir.path());
  dlg->SetAllowMarkPrinted(true);
  dlg->SetAutoRelease(false);
  dlg->chC->click();
  dlg->chMarkPrinted->click();
  auto sink = std::make_unique<JobsSink>();
  JobsSink* jobs = sink.get();
  fvprint::TLaserPrinter printer(std::move(sink));
  OneFormDriver driver;
  script.answer(fvui::DialogResult::Yes, "Okay to abort");
  driver.OnPass = [&] { dlg->bCancel->click(); };
  const auto result = fvprint::RunLaserDialogPasses(*dlg, printer, driver, "1099-MISC");
  script.verify();
  EXPECT_TRUE(result.Cancelled);
  EXPECT_TRUE(jobs->jobs.isEmpty());
  EXPECT_EQ(jobs->aborted, 1);
  EXPECT_TRUE(driver.Marked.isEmpty());
  EXPECT_TRUE(dlg->chC->isChecked());  // nothing printed: the copy stays chosen
  EXPECT_EQ(dlg->lbMessage->text(), "Job aborted");
}

}  // namespace

namespace {

// Closing the dialog keeps what TruncateTIN says in the preference: with copy A and "Fed Copy
// A" both checked TINs are never truncated, so false is saved although the box is checked.
TEST_F(LaserDialog, ClosingSavesTruncateTinNotTheBox) {
  const struct {
    const char* what;
    bool copyA, fedCopyA, box;
    bool saved;  // -> the preference after closing
  } cases[] = {
      {"copy A with Fed Copy A, box checked", true, true, true, false},
      {"copy A without Fed Copy A, box checked", true, false, true, true},
      {"copy B, box checked", false, true, true, true},
      {"copy B, box unchecked", false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    prefs.TruncateSSN = !c.saved;  // so that closing must save
    // The cases share this list, so without clearing it the check for exactly one save would fail
    // from the second case on.
    saves.clear();
    auto dlg = Make("1099-MISC");
    dlg->show();
    (c.copyA ? dlg->chA : dlg->chB)->click();
    // A click toggles, and the starting state depends on the preference and on show(), so a box is
    // clicked only when it differs from the case. The last case starts with the preference on and
    // has to clear the TIN box.
    if (dlg->chIRSCopy->isChecked() != c.fedCopyA) dlg->chIRSCopy->click();
    if (dlg->chSuppressTIN->isChecked() != c.box) dlg->chSuppressTIN->click();
    dlg->close();
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(saves[0].TruncateSSN, c.saved);
  }
}

// A driver that prints one form a pass, nothing in the pass named by `emptyPass`, and records
// which copy boxes are still checked when each pass begins.
class CheckedBoxesDriver : public fvprint::ILaserDriver {
 public:
  // Only a reference is kept, so the dialog must outlive the driver.
  explicit CheckedBoxesDriver(TLaserDlg& dlg) : dlg_(dlg) {}
  int PrintPass(fvprint::TLaserPrinter& printer, const fvprint::PassInfo& pass,
                QList<qint64>& printed) override {
    QStringList checked;
    // The boxes are read in a fixed order, so the joined text, such as "C,1,2", does not depend on
    // the order of the clicks.
    for (auto [name, box] : {std::pair{"B", dlg_.chB}, std::pair{"C", dlg_.chC},
                             std::pair{"1", dlg_.ch1}, std::pair{"2", dlg_.ch2}})
      if (box->isChecked()) checked << name;
    CheckedAtStart << checked.join(',');
    // This returns before a page is begun or a key added, but after the boxes were recorded, so
    // the empty pass still has its entry in CheckedAtStart.
    if (pass.Copy == EmptyPass) return 0;
    printer.BeginPage(true);
    printer.Send(QString("VALUE " + pass.Copy));
    printed << 7;
    return 1;
  }
  void MarkPrinted(const QList<qint64>&) override {}
  QString EmptyPass;
  QStringList CheckedAtStart;

 private:
  TLaserDlg& dlg_;
};

}  // namespace

// Each pass goes to the queue as "<caption> (<copy>)" and unchecks its box when it ends, before
// the next pass begins; a pass that prints nothing unchecks its box too and ends the run, the
// copies after it staying checked.
TEST_F(LaserRun, EachPassIsNamedByItsCopyAndUnchecksItsBoxWhenItEnds) {
  auto dlg = std::make_unique<TLaserDlg>();
  QDir().mkpath(dir.file("FORMS/2015"));
  // Adds the overlays that the fixture does not write. B is printed without instructions here and
  // so needs MISB, not the fixture's MISBI; MISC is already there.
  for (const char* code : {"MISB", "MIS1", "MIS2"}) {
    QFile f(LaserOverlayPath(dir.path(), code));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fvprint::ScrambleOverlay(QByteArray("OVERLAY ") + code));
  }
  dlg->SetupForForm("1099-MISC", dir.path());
  for (QCheckBox* b : {dlg->chB, dlg->chC, dlg->ch1, dlg->ch2}) b->click();
  auto sink = std::make_unique<JobsSink>();
  JobsSink* jobs = sink.get();
  fvprint::TLaserPrinter printer(std::move(sink));
  CheckedBoxesDriver driver(*dlg);
  driver.EmptyPass = "1";
  const auto result =
      fvprint::RunLaserDialogPasses(*dlg, printer, driver, "1099-MISC - ABC");
  EXPECT_TRUE(result.Error.isEmpty());
  // Copy 1 is in the list although its pass printed nothing, because its job had already begun.
  // Copy 2 is absent: the run ended before it.
  EXPECT_EQ(jobs->names, (QStringList{"1099-MISC - ABC (B)", "1099-MISC - ABC (C)",
                                      "1099-MISC - ABC (1)"}));
  EXPECT_EQ(driver.CheckedAtStart, (QStringList{"B,C,1,2", "C,1,2", "1,2"}));
  EXPECT_FALSE(dlg->ch1->isChecked());  // the pass that printed nothing
  EXPECT_TRUE(dlg->ch2->isChecked());   // never printed: still chosen
}

// A job that cannot be written shows its error in the error box, once the dialog has left its
// printing state; the copies not printed stay checked.
TEST_F(LaserRun, AFailedJobIsShownInTheErrorBoxAfterThePrintingState) {
  auto dlg = std::make_unique<TLaserDlg>();
  dlg->SetupForForm("1099-MISC", dir.path());
  dlg->chC->click();
  class FailingSink : public JobsSink {
   public:
    // Reporting 0 bytes taken is what makes the job fail; the rest of the sink works as in
    // JobsSink.
    qint64 WriteBytes(const QByteArray&) override { return 0; }
  };
  fvprint::TLaserPrinter printer(std::make_unique<FailingSink>());
  OneFormDriver driver;
  // The boxes, with the dialog's printing state at the moment each is shown.
  class Watching : public fvui::ScriptedPrompter {
   public:
    explicit Watching(TLaserDlg& dlg) : dlg_(dlg) { setAcceptNotices(true); }
    QList<bool> printing;

   protected:
    fvui::DialogResult doMessage(const fvui::MessageRequest& r) override {
      // The state is noted before the request goes on to the base class, which records the prompt
      // and accepts the notice, so the run is not held up by the box.
      printing << dlg_.PrintingNow;
      return ScriptedPrompter::doMessage(r);
    }

   private:
    TLaserDlg& dlg_;
  } watching(*dlg);
  // Declared after watching and so destroyed before it, which keeps the prompter alive for as long
  // as it is in use.
  fvui::ScopedPrompter use(watching);
  const auto result = fvprint::RunLaserDialogPasses(*dlg, printer, driver, "1099-MISC");
  EXPECT_FALSE(result.Error.isEmpty());
  ASSERT_EQ(watching.prompts().size(), 1);
  EXPECT_EQ(watching.prompts().last().kind, fvui::MessageKind::Error);
  // The box may carry more text after the error, so only the beginning is compared.
  EXPECT_TRUE(watching.texts().last().startsWith(result.Error))
      << watching.texts().last().toStdString();
  // One entry, false: a single box was shown, and PrintingNow was already off by then.
  EXPECT_EQ(watching.printing, QList<bool>{false});
  EXPECT_TRUE(dlg->chC->isChecked());
  EXPECT_NE(dlg->lbMessage->text(), result.Error);
}
