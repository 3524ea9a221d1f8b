// The GDI print dialog: copy boxes by form, the pass protocol run against a scripted dialog
// (order, template ids, instructions, Tag on Copy 2, 4-up, pressure seal), marks only in the
// last written pass, cancel after the current page, the TIN and single-record rules, the
// LTC addressee choice, the countdown, and the PDF password that stays in memory.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "platform/settings/IniFile.h"
#include "platform/settings/SettingsStore.h"
#include "printing/LTCOption.h"
#include "printing/LaserDlg.h"
#include "printing/OffsetWindow.h"
#include "printing/PDFOptions.h"
#include "shell/Main.h"
#include "tests/common/TestDir.h"
#include "tests/printing/print_dlg_fixture.h"

using fvprint::CopyKey;
using printtest::FakeGdiDriver;
using printtest::LoggingTarget;

namespace {

class GdiDlg : public printtest::PrintDialogTest {
 protected:
  std::unique_ptr<TGDIDlg> Make(const QString& form, bool tagOnCopy2 = false) {
    auto dlg = std::make_unique<TGDIDlg>();
    dlg->SelectWaitMs = 0;
    dlg->TickMs = 5;
    dlg->SetTagOnCopy2(tagOnCopy2);
    dlg->SetupForForm(form);
    dlg->SetAllowMarkPrinted(true);
    return dlg;
  }
  fvprint::OpenPageTarget Opener() {
    return [this](const QString& copy) -> std::unique_ptr<fvprint::TPageTarget> {
      return std::make_unique<LoggingTarget>(&docs, copy);
    };
  }
  QStringList docs;
  fvprint::TMemoryTemplateStore store;
};

TEST_F(GdiDlg, CopyBoxesCarryTheirTemplatesAndAreOfferedOnlyWithThem) {
  auto dlg = Make("1099-MISC");
  EXPECT_EQ(GDIDlg, dlg.get());
  EXPECT_EQ(dlg->chB->text(), "Copy &B for Recipient");
  EXPECT_EQ(dlg->TemplateHint(CopyKey::B), "MISB|");
  EXPECT_EQ(dlg->TemplateHint(CopyKey::PressureSeal), "MISI,MISB,LEGPSEAL|");
  EXPECT_EQ(dlg->chA->text(), "Preprinted 1099-MISC");
  EXPECT_TRUE(dlg->TemplateHint(CopyKey::A).isEmpty());
  EXPECT_TRUE(dlg->chA->isEnabled());
  EXPECT_FALSE(dlg->chD->isEnabled());  // "N/A"
  EXPECT_FALSE(dlg->ch4->isEnabled());
  EXPECT_EQ(dlg->chBInstructions->toolTip(), "MISI|");
  EXPECT_FALSE(dlg->chBInstructions->isEnabled());  // only while B is checked
  dlg->chB->click();
  EXPECT_TRUE(dlg->chBInstructions->isEnabled());
  EXPECT_TRUE(dlg->bPrint->isEnabled());
  EXPECT_TRUE(dlg->chMarkPrinted->isEnabled());
  dlg.reset();
  EXPECT_EQ(GDIDlg, nullptr);

  auto tagged = Make("1099-MISC", true);
  EXPECT_EQ(tagged->chBInstructions->text(), "Tag on Copy 2");
  EXPECT_EQ(tagged->chBInstructions->toolTip(), "MIS2|");
  EXPECT_EQ(tagged->TemplateHint(CopyKey::PressureSeal), "MISB,MIS2,LEGPSEALBL|");
}

TEST_F(GdiDlg, ThePdfPrinterOffers1095PdfsAndPointsAtCopiesForDistinctPdfs) {
  auto f1095 = Make("1095-B");
  EXPECT_EQ(f1095->chD->text(), "N/A");
  EXPECT_FALSE(f1095->chD->isEnabled());
  f1095->ShowPrinter(fvprint::kPdfPrinterName);
  EXPECT_EQ(f1095->chD->text(), "Save to PDF");
  EXPECT_EQ(f1095->TemplateHint(CopyKey::D), "*,*,*,*|");
  EXPECT_TRUE(f1095->chD->isEnabled());
  EXPECT_EQ(f1095->chA->text(), "Copy for IRS");

  auto dlg = Make("1099-MISC");
  dlg->ShowPrinter(fvprint::kPdfPrinterName);
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(dlg->ch1, &enter);  // copy 1: never one PDF per recipient
  EXPECT_TRUE(dlg->lbMessage->text().isEmpty());
  dlg->chB->click();
  dlg->chBInstructions->click();
  QCoreApplication::sendEvent(dlg->chB, &enter);
  EXPECT_EQ(dlg->lbMessage->text(), "Copies can be written to distinct PDFs");
  EXPECT_TRUE(dlg->imRedArrow->isVisibleTo(dlg.get()));
  QCoreApplication::sendEvent(dlg->bPrint, &enter);
  EXPECT_TRUE(dlg->lbMessage->text().isEmpty());
}

TEST_F(GdiDlg, BoxInterplay) {
  auto dlg = Make("1099-MISC");
  dlg->chB->click();
  dlg->ch2->click();
  dlg->chA->click();  // A without templates: the other copies go
  EXPECT_FALSE(dlg->chB->isChecked());
  EXPECT_FALSE(dlg->ch2->isChecked());
  EXPECT_TRUE(dlg->chIRSCopy->isEnabled());
  dlg->chPressureSeal->click();
  EXPECT_FALSE(dlg->chA->isChecked());
  dlg->chB->click();
  EXPECT_FALSE(dlg->chPressureSeal->isChecked());
  dlg->chSummary->click();
  EXPECT_FALSE(dlg->chB->isChecked());
  EXPECT_TRUE(dlg->chInfoCopy->isEnabled());
  EXPECT_FALSE(dlg->chMarkPrinted->isEnabled());  // the summary marks nothing
  EXPECT_TRUE(dlg->bPrint->isEnabled());
  EXPECT_EQ(dlg->CheckedCopyCount(), 0);
  dlg->chSummary->click();
  EXPECT_FALSE(dlg->chInfoCopy->isEnabled());
  EXPECT_FALSE(dlg->bPrint->isEnabled());

  auto w2 = Make("W-2");
  EXPECT_FALSE(w2->chIRSCopy->isVisibleTo(w2.get()));
  EXPECT_EQ(w2->chSuppressTIN->text(), "Conceal Social Security Numbers");
  EXPECT_TRUE(w2->chApproved->isChecked());
  EXPECT_EQ(w2->TemplateHint(CopyKey::A), "W2A,W2ATOPM,W2A,W2ABOTM|");
  w2->chB->click();
  w2->chA->click();  // A has templates: B stays
  EXPECT_TRUE(w2->chB->isChecked());
  w2->chApproved->click();  // not approved: A is text on the pre-printed copy
  EXPECT_TRUE(w2->TemplateHint(CopyKey::A).isEmpty());
  EXPECT_FALSE(w2->chB->isChecked());
}

TEST_F(GdiDlg, PassesFollowTheCheckedCopiesInOrder) {
  struct Case {
    const char* name;
    QString form;
    bool tagOnCopy2;
    QList<CopyKey> boxes;
    QList<CopyKey> instructions;
    QStringList passes;
    QList<bool> fourUp;
  } cases[] = {
      {"B with instructions, then 2",
       "1099-MISC",
       false,
       {CopyKey::Two, CopyKey::B},
       {CopyKey::B},
       {"B:MISB,MISI", "2:MIS2"},
       {false, false}},
      {"Tag on Copy 2", "1099-MISC", true, {CopyKey::B}, {CopyKey::B}, {"B:MISB,MIS2"}, {false}},
      {"B, C and 1 without instructions",
       "1099-K",
       false,
       {CopyKey::C, CopyKey::One, CopyKey::B},
       {},
       {"B:KB", "C:KC", "1:K1"},
       {false, false, false}},
      {"LTC C with its instructions",
       "1099-LTC",
       false,
       {CopyKey::C, CopyKey::D},
       {CopyKey::C},
       {"C:LTCC,LTCCI", "D:LTCD"},
       {false, false}},
      {"Pressure seal",
       "1099-MISC",
       false,
       {CopyKey::PressureSeal},
       {},
       {"Pressure Seal:MISI,MISB,LEGPSEAL"},
       {false}},
      {"4-up", "1099-R", false, {CopyKey::FourUp}, {}, {"4UP:R4UP2,R4UP2,R4UPC,R4UPB"}, {true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    docs.clear();
    auto dlg = Make(c.form, c.tagOnCopy2);
    for (CopyKey k : c.boxes) dlg->CopyBox(k)->click();
    for (CopyKey k : c.instructions) {
      QCheckBox* i = k == CopyKey::B   ? dlg->chBInstructions
                     : k == CopyKey::C ? dlg->chCInstructions
                                       : dlg->ch2Instructions;
      ASSERT_TRUE(i->isEnabled());
      i->click();
    }
    dlg->chMarkPrinted->click();
    FakeGdiDriver driver(*dlg);
    const auto result = fvprint::RunGdiDialogPasses(*dlg, driver, store, Opener());
    EXPECT_TRUE(result.Error.isEmpty()) << result.Error.toStdString();
    EXPECT_FALSE(result.Cancelled);
    EXPECT_EQ(driver.Passes, c.passes);
    EXPECT_EQ(driver.FourUpSeen, c.fourUp);
    EXPECT_EQ(result.Passes, c.passes.size());
    EXPECT_EQ(driver.MarkCalls, 1);
    EXPECT_EQ(driver.Marked, (QList<qint64>{100, 101}));
    EXPECT_EQ(docs.size(), c.passes.size());
    for (const QString& d : docs) EXPECT_TRUE(d.endsWith("finished 2")) << d.toStdString();
    EXPECT_FALSE(dlg->PrintingNow);
    EXPECT_EQ(dlg->CheckedCopyCount(), 0);
    EXPECT_EQ(dlg->bCancel->text(), "Close");
  }
}

// "[ SINGLE RECORD ]" blinks while a single record is to be printed, in the form-image dialog as
// in the laser one: the blink timer runs and each beat shows or hides the label by turns;
// without a single record it stays hidden.
TEST_F(GdiDlg, TheSingleRecordLabelBlinksInTheFormImageAndLaserDialogs) {
  auto gdi = Make("1099-MISC");
  TLaserDlg laser;
  laser.SetupForForm("1099-MISC");
  for (TFormPrintDlg* dlg :
       {static_cast<TFormPrintDlg*>(gdi.get()), static_cast<TFormPrintDlg*>(&laser)}) {
    SCOPED_TRACE(dlg->metaObject()->className());
    auto* blink = dlg->findChild<QTimer*>("SingleRecordBlink");
    ASSERT_TRUE(blink);
    EXPECT_TRUE(blink->isActive());
    EXPECT_GT(blink->interval(), 0);
    auto beats = [&](int n) {
      QList<bool> shown;
      for (int i = 0; i < n; ++i) {
        QMetaObject::invokeMethod(blink, "timeout");
        shown << !dlg->lbSingleRecord->isHidden();
      }
      return shown;
    };
    EXPECT_EQ(beats(3), (QList<bool>{false, false, false}));
    dlg->SetSingleRecord(3);
    EXPECT_FALSE(dlg->lbSingleRecord->isHidden());
    EXPECT_EQ(beats(4), (QList<bool>{false, true, false, true}));
    dlg->SetSingleRecord(0);
    EXPECT_EQ(beats(2), (QList<bool>{false, false}));
  }
}

TEST_F(GdiDlg, APassThatPrintsNothingEndsTheRunAndNothingIsMarked) {
  auto dlg = Make("1099-MISC");
  dlg->chB->click();
  dlg->ch2->click();
  dlg->chMarkPrinted->click();
  FakeGdiDriver driver(*dlg);
  driver.PassPages = {0};
  const auto result = fvprint::RunGdiDialogPasses(*dlg, driver, store, Opener());
  EXPECT_EQ(driver.Passes, QStringList{"B:MISB"});
  EXPECT_EQ(result.Passes, 0);
  EXPECT_EQ(driver.MarkCalls, 0);
  EXPECT_EQ(docs, QStringList{"B aborted"});
}

TEST_F(GdiDlg, NewJobPerPageSplitsAPassIntoBatchesWithTheCountdownBetween) {
  prefs.NewJobPerPage = true;
  prefs.BatchSize = 2;
  auto dlg = Make("1099-MISC");
  dlg->chB->click();
  dlg->chMarkPrinted->click();
  FakeGdiDriver driver(*dlg);
  driver.PagesPerPass = 5;
  QElapsedTimer clock;
  clock.start();
  const auto result = fvprint::RunGdiDialogPasses(*dlg, driver, store, Opener());
  EXPECT_GE(clock.elapsed(), 2 * 10 * dlg->TickMs);  // two countdowns of ten ticks
  EXPECT_TRUE(result.Error.isEmpty());
  EXPECT_EQ(docs, (QStringList{"B finished 2", "B finished 2", "B finished 1"}));
  EXPECT_EQ(driver.MarkCalls, 1);
  EXPECT_LE(dlg->SecondsLeft, 0);  // the countdown ran to its end between the jobs
}

// Values printed on the preprinted forms (copy A without templates) are batched as well; only
// the PDF printer, whose one file per copy would be overwritten by each batch, takes the pass
// as one document.
TEST_F(GdiDlg, AValuesOnlyCopyIsSplitIntoBatchesButNotOnThePdfPrinter) {
  prefs.NewJobPerPage = true;
  prefs.BatchSize = 2;
  for (const bool pdf : {false, true}) {
    SCOPED_TRACE(pdf);
    docs.clear();
    auto dlg = Make("1099-MISC");
    if (pdf) dlg->ShowPrinter(fvprint::kPdfPrinterName);
    dlg->chA->click();  // the preprinted form: values alone, no template
    FakeGdiDriver driver(*dlg);
    driver.PagesPerPass = 5;
    const auto result = fvprint::RunGdiDialogPasses(*dlg, driver, store, Opener());
    EXPECT_TRUE(result.Error.isEmpty());
    EXPECT_EQ(docs, pdf ? QStringList{"Preprinted finished 5"}
                        : (QStringList{"Preprinted finished 2", "Preprinted finished 2",
                                       "Preprinted finished 1"}));
  }
}

// A cancel during the countdown between batches ends the run there: the batch already ended
// stays printed, no further job is opened (not even one ended empty), and nothing is marked.
TEST_F(GdiDlg, ACancelDuringTheCountdownOpensNoFurtherJob) {
  prefs.NewJobPerPage = true;
  prefs.BatchSize = 2;
  auto dlg = Make("1099-MISC");
  dlg->TickMs = 60000;  // the countdown would last ten minutes
  dlg->chB->click();
  dlg->chMarkPrinted->click();
  FakeGdiDriver driver(*dlg);
  driver.PagesPerPass = 5;
  int opened = 0;
  const fvprint::OpenPageTarget counting = [&](const QString& copy) {
    ++opened;
    return Opener()(copy);
  };
  script.answer(fvui::DialogResult::Yes, "Okay to abort");
  bool countdownSeen = false;
  driver.OnPage = [&](int page) {
    if (page != 2) return;
    // The operator clicks Cancel once the countdown after the first batch is showing.
    QTimer::singleShot(30, dlg.get(), [&] {
      countdownSeen = dlg->SecondsLeft > 0;
      dlg->bCancel->click();
    });
  };
  QElapsedTimer clock;
  clock.start();
  const auto result = fvprint::RunGdiDialogPasses(*dlg, driver, store, counting);
  script.verify();
  EXPECT_LT(clock.elapsed(), 30000);
  EXPECT_TRUE(countdownSeen);
  EXPECT_TRUE(result.Cancelled);
  EXPECT_TRUE(result.Error.isEmpty());
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(docs, QStringList{"B finished 2"});
  EXPECT_EQ(driver.MarkCalls, 0);
  EXPECT_TRUE(driver.Marked.isEmpty());
  EXPECT_EQ(dlg->lbMessage->text(), "Job aborted");
  EXPECT_FALSE(dlg->PrintingNow);
}

TEST_F(GdiDlg, AMissingTemplateEndsTheRunNamingIt) {
  class MissingDriver : public FakeGdiDriver {
   public:
    using FakeGdiDriver::FakeGdiDriver;
    int PrintPass(fvprint::TPageTarget& target, const fvprint::TCopySelection& copy,
                  fvprint::ITemplateStore& templates, QList<qint64>& printed) override {
      FakeGdiDriver::PrintPass(target, copy, templates, printed);
      fvprint::LoadTemplate(templates, copy.Templates.value(0));  // the store has none
      return int(printed.size());
    }
  };
  auto dlg = Make("1099-MISC");
  dlg->chB->click();
  dlg->chMarkPrinted->click();
  MissingDriver driver(*dlg);
  script.setAcceptNotices(true);
  const auto result = fvprint::RunGdiDialogPasses(*dlg, driver, store, Opener());
  EXPECT_TRUE(result.Error.contains("\"MISB\"")) << result.Error.toStdString();
  EXPECT_EQ(docs, QStringList{"B aborted"});
  EXPECT_EQ(driver.MarkCalls, 0);
  // Told in the error box, after the dialog left its printing state.
  ASSERT_EQ(script.texts().size(), 1);
  EXPECT_TRUE(script.texts().first().startsWith(result.Error))
      << script.texts().first().toStdString();
  ASSERT_FALSE(script.prompts().isEmpty());
  EXPECT_EQ(script.prompts().last().kind, fvui::MessageKind::Error);
  EXPECT_NE(dlg->lbMessage->text(), result.Error);
  EXPECT_FALSE(dlg->PrintingNow);
}

// The window's way: the dialog shown modally, Print running the passes, Close ending it.
TEST_F(GdiDlg, ShownModallyPrintRunsThePassesAndCloseEndsTheDialog) {
  auto dlg = Make("1099-K");
  FakeGdiDriver driver(*dlg);
  fvprint::GdiRunResult result;
  dlg->OnPrint = [&] { result = fvprint::RunGdiDialogPasses(*dlg, driver, store, Opener()); };
  bool nudgeShown = false;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog&) {
        nudgeShown = dlg->Nudge && dlg->Nudge->isVisible();
        EXPECT_TRUE(dlg->chIRSCopy->isChecked());
        EXPECT_FALSE(dlg->chA->isChecked());
        dlg->chB->click();
        dlg->chC->click();
        dlg->bPrint->click();
        dlg->bCancel->click();  // "Close" once the run is over
      },
      "GDIDlg");
  fvui::prompter().execDialog(*dlg);
  script.verify();
  EXPECT_TRUE(nudgeShown);
  EXPECT_FALSE(dlg->Nudge);  // closed with the dialog
  EXPECT_EQ(driver.Passes, (QStringList{"B:KB", "C:KC"}));
  EXPECT_EQ(result.Passes, 2);
  EXPECT_FALSE(dlg->isVisible());
}

TEST_F(GdiDlg, MarkingNeedsTheBoxAndIsNeverDoneWhenNotAllowed) {
  for (bool allow : {false, true}) {
    auto dlg = Make("1099-MISC");
    dlg->SetAllowMarkPrinted(allow);
    dlg->chB->click();
    dlg->chMarkPrinted->setChecked(true);  // even a checked box counts only while enabled
    FakeGdiDriver driver(*dlg);
    fvprint::RunGdiDialogPasses(*dlg, driver, store, Opener());
    EXPECT_EQ(driver.MarkCalls, allow ? 1 : 0);
  }
}

TEST_F(GdiDlg, CancelStopsAfterTheCurrentPageAndMarksNothing) {
  auto dlg = Make("1099-MISC");
  dlg->chB->click();
  dlg->ch1->click();
  dlg->chMarkPrinted->click();
  FakeGdiDriver driver(*dlg);
  driver.PagesPerPass = 5;
  script.answer(fvui::DialogResult::Yes, "Okay to abort");
  driver.OnPage = [&](int page) {
    if (page == 2) dlg->bCancel->click();  // the operator clicks Cancel during page 2
  };
  const auto result = fvprint::RunGdiDialogPasses(*dlg, driver, store, Opener());
  script.verify();
  EXPECT_TRUE(result.Cancelled);
  EXPECT_EQ(driver.PagesDrawn, 2);
  EXPECT_EQ(driver.Passes, QStringList{"B:MISB"});
  EXPECT_EQ(driver.MarkCalls, 0);
  EXPECT_EQ(docs, QStringList{"B aborted"});
  EXPECT_EQ(dlg->lbMessage->text(), "Job aborted");
  EXPECT_FALSE(dlg->PrintingNow);
}

// The forms whose copy A is drawn from templates and has no "Fed Copy A" box (W-2G, the W-2's
// SSA-approved copy A): the truncate or conceal box holds for every copy of a run, copy A
// included, as those forms print it; "SSA Approved" leaves the user's boxes as they were.
TEST_F(GdiDlg, WithoutAFedCopyABoxTheTruncateBoxHoldsForEveryCopy) {
  prefs.TruncateSSN = true;
  for (const char* form : {"W-2G", "W-2"}) {
    SCOPED_TRACE(form);
    auto dlg = Make(form);
    dlg->show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(dlg->chIRSCopy->isVisible());
    EXPECT_FALSE(dlg->IsFedCopyA());
    if (QString(form) == "W-2") dlg->chApproved->click();
    dlg->chSuppressTIN->setChecked(true);
    if (!dlg->chA->isChecked()) dlg->chA->click();
    ASSERT_TRUE(dlg->chA->isChecked());
    EXPECT_TRUE(dlg->TruncateTIN());
    ASSERT_TRUE(dlg->SelectNextCopy());
    EXPECT_EQ(dlg->CopyName, "A");
    if (QString(form) == "W-2") {
      dlg->chApproved->click();  // off again: the boxes stay
      EXPECT_TRUE(dlg->chSuppressTIN->isChecked());
    }
    dlg->chSuppressTIN->setChecked(false);
    EXPECT_FALSE(dlg->TruncateTIN());
    dlg->hide();
  }
}

TEST_F(GdiDlg, CancelIsRefusedWhenTheOperatorSaysNoAndClosingIsRefusedWhilePrinting) {
  auto dlg = Make("1099-MISC");
  dlg->SetPrinting(true);
  EXPECT_EQ(dlg->bCancel->text(), "Cancel");
  EXPECT_FALSE(dlg->gbForms->isEnabled());
  script.answer(fvui::DialogResult::No, "Okay to abort");
  dlg->bCancel->click();
  EXPECT_FALSE(dlg->Cancelled);
  dlg->show();
  EXPECT_FALSE(dlg->close());
  dlg->SetPrinting(false);
  EXPECT_TRUE(dlg->close());
  script.verify();
}

TEST_F(GdiDlg, TruncatedTinsSingleRecordAndCopyNames) {
  prefs.TruncateSSN = true;
  auto dlg = Make("1099-MISC");
  EXPECT_TRUE(dlg->chSuppressTIN->isChecked());  // from the preference
  dlg->chA->click();
  dlg->chIRSCopy->setChecked(true);
  EXPECT_FALSE(dlg->TruncateTIN());  // Federal copy A: never truncated
  EXPECT_TRUE(dlg->IsFedCopyA());
  ASSERT_TRUE(dlg->SelectNextCopy());
  EXPECT_EQ(dlg->CopyName, "A");
  EXPECT_TRUE(dlg->Templates.isEmpty());
  dlg->chIRSCopy->setChecked(false);
  EXPECT_TRUE(dlg->TruncateTIN());
  ASSERT_TRUE(dlg->SelectNextCopy());
  EXPECT_EQ(dlg->CopyName, "Preprinted");
  dlg->chSuppressTIN->setChecked(false);
  EXPECT_FALSE(dlg->TruncateTIN());

  EXPECT_TRUE(dlg->IsRecordSelected(7));
  EXPECT_FALSE(dlg->lbSingleRecord->isVisibleTo(dlg.get()));
  dlg->SetSingleRecord(3);
  EXPECT_TRUE(dlg->lbSingleRecord->isVisibleTo(dlg.get()));
  EXPECT_FALSE(dlg->IsRecordSelected(7));
  EXPECT_TRUE(dlg->IsRecordSelected(3));
}

TEST_F(GdiDlg, TheLtcPressureSealAsksForTheAddressee) {
  TfmLTCOption ltc;
  fmLTCOption = &ltc;  // as the start-up makes it
  const struct {
    int choice;  // -1: cancelled
    QStringList templates;
  } cases[] = {{0, {"LTCBI", "LTCB", "LTRPSEAL"}}, {1, {"LTCCI", "LTCC", "LTRPSEALI"}}, {-1, {}}};
  for (const auto& c : cases) {
    auto dlg = Make("1099-LTC");
    // The form's layout hands the addressee question to the dialog as its callback.
    dlg->PressureSealChoice = [&] { return TfmLTCOption::AskPressureSealTemplates(dlg.get()); };
    dlg->chPressureSeal->click();
    script.answerDialog(
        c.choice < 0 ? QDialog::Rejected : QDialog::Accepted,
        [&](QDialog& d) {
          EXPECT_EQ(&d, &ltc);
          if (c.choice == 0) ltc.rbPolicyholder->click();
          if (c.choice == 1) ltc.rbInsured->click();
        },
        "fmLTCOption");
    const bool selected = dlg->SelectNextCopy();
    script.verify();
    EXPECT_EQ(selected, c.choice >= 0);
    EXPECT_EQ(dlg->Cancelled, c.choice < 0);
    if (c.choice >= 0) {
      EXPECT_EQ(dlg->Templates, c.templates);
      EXPECT_EQ(dlg->CurrentCopy().Templates, c.templates);
      EXPECT_TRUE(dlg->PressureSeal);
    } else {
      EXPECT_EQ(dlg->lbMessage->text(), "Job canceled");
    }
  }
}

TEST_F(GdiDlg, TimeDelayAndCountdown) {
  auto dlg = Make("1099-MISC");
  EXPECT_EQ(dlg->TimeDelay(), 10);
  EXPECT_EQ(dlg->RotaryKnob->minimum(), 10);
  EXPECT_EQ(dlg->RotaryKnob->maximum(), 60);
  dlg->RotaryKnob->setValue(12);
  EXPECT_EQ(dlg->TimeDelay(), 12);
  dlg->WaitBetweenJobs();  // 12 ticks of 5 ms
  EXPECT_LE(dlg->SecondsLeft, 0);
  EXPECT_FALSE(dlg->Timer1->isActive());
  EXPECT_FALSE(dlg->lbTimeOut->isVisibleTo(dlg.get()));
  // A cancel ends the wait at once.
  dlg->TickMs = 60000;
  QTimer::singleShot(20, dlg.get(), [&] { dlg->Cancelled = true; });
  dlg->WaitBetweenJobs();
  EXPECT_GT(dlg->SecondsLeft, 0);
  EXPECT_FALSE(dlg->Timer1->isActive());
}

TEST_F(GdiDlg, ClosingSavesOnlyChangedPreferences) {
  prefs.TimeDelay = 10;
  {
    auto dlg = Make("1099-MISC");
    dlg->show();
    EXPECT_TRUE(dlg->Nudge);  // shown beside the dialog
    dlg->close();
    EXPECT_TRUE(saves.isEmpty());
  }
  auto dlg = Make("1099-MISC");
  dlg->RotaryKnob->setValue(25);
  dlg->chSuppressTIN->setChecked(true);
  dlg->reject();
  ASSERT_EQ(saves.size(), 1);
  EXPECT_EQ(saves[0].TimeDelay, 25);
  EXPECT_TRUE(saves[0].TruncateSSN);
}

TEST_F(GdiDlg, ProgressMeterCountsAndClearsWithTheCopy) {
  auto dlg = Make("1099-MISC");
  dlg->chB->click();
  dlg->SetProgressTotal(3);
  dlg->StepProgress();
  dlg->StepProgress();
  EXPECT_EQ(dlg->Meter->value(), 2);
  EXPECT_EQ(dlg->Meter->text(), "2");
  ASSERT_TRUE(dlg->SelectNextCopy());
  dlg->ClearCurrentCopy();
  EXPECT_TRUE(dlg->Meter->text().isEmpty());
  EXPECT_FALSE(dlg->chB->isChecked());
  dlg->ResetProgress();
  EXPECT_EQ(dlg->Meter->value(), 0);
}

// The W-2c on the PDF printer: no copy is offered one PDF per employee; copy C (every copy)
// prints as one ordinary document, and no PDF options are asked.
TEST_F(GdiDlg, W2cCopiesOnThePdfPrinterAreOneOrdinaryDocument) {
  auto dlg = Make("W-2C");
  dlg->ShowPrinter(fvprint::kPdfPrinterName);
  ASSERT_TRUE(dlg->IsPDFPrinter());
  QEvent enter(QEvent::Enter);
  for (QCheckBox* box : {dlg->chA, dlg->chB, dlg->chC, dlg->chD, dlg->ch1, dlg->ch2}) {
    SCOPED_TRACE(box->text().toStdString());
    QCoreApplication::sendEvent(box, &enter);
    EXPECT_TRUE(dlg->lbMessage->text().isEmpty());  // no "distinct PDFs" arrow
  }
  dlg->chC->click();
  script.clear();
  ASSERT_TRUE(dlg->SelectNextCopy());
  EXPECT_TRUE(script.prompts().isEmpty());  // no "PDF Output Options"
  EXPECT_EQ(dlg->CopyName, "C");
  EXPECT_FALSE(dlg->DistinctPDFs);
  EXPECT_FALSE(dlg->CurrentCopy().DistinctPDFs);
}

// The open password of encrypted per-recipient PDFs: chosen in the PDF options, held by the
// dialog only, never written to the settings file or any file of the program folder.
TEST_F(GdiDlg, ThePdfPasswordStaysInMemory) {
  fvprint::SetPrintPreferenceStore({});  // the main window's settings this time
  fvtest::TestDir dir;
  TfvMainEnvironment env;
  env.ProgramFolder = dir.file("prog");
  env.SettingsPath = dir.file("home/FORMVALE.ini");
  env.TrayCanShowBalloons = [] { return false; };
  env.CapsLockOn = [] { return false; };
  QDir().mkpath(env.ProgramFolder);
  script.setAcceptNotices(true);
  auto main = std::make_unique<TfvMain>(env);
  main->Settings().PdfOutputFolder = dir.file("pdf");
  QDir().mkpath(dir.file("pdf"));
  TfmPDFOptions options;
  fmPDFOptions = &options;  // as the start-up makes it
  const QString password = QStringLiteral("Zq7-secret-open");
  {
    auto dlg = Make("1099-MISC");
    dlg->ShowPrinter(fvprint::kPdfPrinterName);
    dlg->SetClientInfo("ACME01", "Acme", "", "");
    EXPECT_TRUE(dlg->IsPDFPrinter());
    dlg->chB->click();
    dlg->chBInstructions->click();  // B's pages go one PDF per recipient only with them
    script.answerDialog(
        QDialog::Accepted,
        [&](QDialog& d) {
          EXPECT_EQ(&d, &options);
          options.rbEncrypted->click();
          options.edPassword->setText(password);
        },
        "PDF");
    QString proposed;
    script.answerDialog(
        QDialog::Accepted,
        [&](QDialog& d) {
          auto& folder = static_cast<QFileDialog&>(d);
          proposed = folder.directory().absolutePath();
          folder.selectFile(proposed);
        },
        "SelectPDFFolderDialog");
    ASSERT_TRUE(dlg->SelectNextCopy());
    script.verify();
    EXPECT_EQ(proposed, QDir(dir.file("pdf/ACME01_1099-MISC")).absolutePath());
    EXPECT_TRUE(QDir(proposed).exists());
    EXPECT_TRUE(dlg->DistinctPDFs);
    EXPECT_TRUE(dlg->CurrentCopy().DistinctPDFs);
    EXPECT_TRUE(dlg->PDFEncrypted);
    EXPECT_EQ(dlg->PDFNaming, "RGuid");
    EXPECT_EQ(dlg->PDFPassword(), password);
    EXPECT_EQ(QDir(dlg->PdfJobFolder).absolutePath(), proposed);
    EXPECT_TRUE(options.edPassword->text().isEmpty());  // the options dialog forgot it
    dlg->ClearCurrentCopy();
    EXPECT_FALSE(dlg->DistinctPDFs);
    dlg->RotaryKnob->setValue(30);  // a changed preference makes the close save settings
    dlg->reject();
  }
  main->SaveSettings("Desktop");
  main.reset();
  int files = 0;
  for (QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
       it.hasNext();) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ++files;
    EXPECT_FALSE(bytes.contains(password.toUtf8())) << f.fileName().toStdString();
    EXPECT_FALSE(bytes.contains(QByteArray::fromRawData(
        reinterpret_cast<const char*>(password.utf16()), password.size() * 2)))
        << f.fileName().toStdString();
  }
  EXPECT_GT(files, 0);
  EXPECT_TRUE(QFile::exists(env.SettingsPath));
}

// Without the tax font the dialog says so with a beep and tells where the fonts are downloaded:
// the installation's setting "Web" > "TaxFonts", else the maker's home site; printing stays
// allowed.
TEST_F(GdiDlg, AMissingTaxFontIsNamedWithTheDownloadAddressOfTheSettings) {
  fvprint::SetPrintPreferenceStore({});
  fvtest::TestDir dir;
  TfvMainEnvironment env;
  env.ProgramFolder = dir.file("prog");
  env.SettingsPath = dir.file("home/FORMVALE.ini");
  env.TrayCanShowBalloons = [] { return false; };
  env.CapsLockOn = [] { return false; };
  QDir().mkpath(env.ProgramFolder);
  script.setAcceptNotices(true);
  auto main = std::make_unique<TfvMain>(env);
  TGDIDlg::TaxFontFamily = QStringLiteral("No Such Tax Face");
  const struct {
    const char* setting;
    const char* address;
  } cases[] = {{"", "https://www.formvale.com"},
               {"https://fonts.example.test/tax", "https://fonts.example.test/tax"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    main->SettingsKey().writeString("Web", "TaxFonts", c.setting);
    script.clear();
    script.setAcceptNotices(true);
    auto dlg = Make("1099-MISC");
    dlg->show();
    QCoreApplication::processEvents();
    const QString said = script.texts().join('|');
    EXPECT_TRUE(said.startsWith("Vexmo Tax Fonts (No Such Tax Face) are not installed!"))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith(QString("or download the fonts from ") + c.address + "."))
        << said.toStdString();
    EXPECT_FALSE(script.beeps().isEmpty());
    dlg->chB->click();
    EXPECT_TRUE(dlg->bPrint->isEnabled());
    dlg->reject();
  }
  TGDIDlg::TaxFontFamily.clear();
}

// The "SSA Approved" hint of the W-2 ends with the installation's SSA vendor code, or says that
// none is set and where it is entered.
TEST_F(GdiDlg, TheSsaApprovedHintEndsWithTheVendorCode) {
  fvtest::TestDir dir;
  TfvMainEnvironment env;
  env.ProgramFolder = dir.file("prog");
  env.SettingsPath = dir.file("home/FORMVALE.ini");
  env.TrayCanShowBalloons = [] { return false; };
  env.CapsLockOn = [] { return false; };
  QDir().mkpath(env.ProgramFolder);
  script.setAcceptNotices(true);
  auto main = std::make_unique<TfvMain>(env);
  const struct {
    const char* code;
    const char* lastLine;
  } cases[] = {
      {"", "SSA vendor code: not set (Module > \"SSA Software Vendor Code...\")"},
      {"ab12", "SSA vendor code: AB12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    fvsettings::IniFile(main->AdsIniPath()).writeString("Efile", "SsaSoftwareVendorCode", c.code);
    auto dlg = Make("W-2");
    const QString hint = dlg->chApproved->toolTip();
    EXPECT_TRUE(hint.startsWith("Check to draw Copy A and the W-3 on blank paper"))
        << hint.toStdString();
    EXPECT_EQ(hint.section('~', -1), QString(c.lastLine) + "|");
  }
  EXPECT_TRUE(Make("1099-MISC")->chApproved->toolTip().isEmpty());
}

TEST_F(GdiDlg, ACancelledPdfChoiceCancelsTheRun) {
  auto dlg = Make("1099-K");
  dlg->ShowPrinter(fvprint::kPdfPrinterName);
  dlg->ch1->click();  // copy 1 never goes to one PDF per recipient: nothing is asked
  EXPECT_TRUE(dlg->SelectNextCopy());
  EXPECT_FALSE(dlg->DistinctPDFs);
  dlg->ClearCurrentCopy();
  dlg->chB->click();
  dlg->chBInstructions->click();
  script.answerDialog(QDialog::Rejected, {}, "PDF");
  EXPECT_FALSE(dlg->SelectNextCopy());
  script.verify();
  EXPECT_TRUE(dlg->Cancelled);
  EXPECT_EQ(dlg->lbMessage->text(), "Job canceled");
  EXPECT_TRUE(dlg->PDFPassword().isEmpty());
  // An ordinary printer is never asked.
  auto plain = Make("1099-K");
  plain->ShowPrinter("Office Laser");
  plain->chB->click();
  plain->chBInstructions->click();
  EXPECT_TRUE(plain->SelectNextCopy());
  EXPECT_FALSE(plain->DistinctPDFs);
}

}  // namespace
