// Runs of the "PCL Print Options" and "Dot Matrix Print Options" dialogs as Print Forms opens
// them: the laser passes move the dialog's and the main window's meters (one step for every
// return visited, to the table's record count) under the arrow-with-hourglass cursor; a failure
// while the 1096 prints leaves both dialogs closable again, their job ended and the window no
// longer printing; a job that cannot begin is told in the error box, not on the Messages line.
// And the print grid's word in the Messages pane when a text had to be moved up or clipped.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

#include "forms/1099misc/MiscPrint.h"
#include "forms/1099misc/fmMISC.h"
#include "platform/ui/SilentAbort.h"
#include "printing/DotMatrixDlg.h"
#include "printing/LaserDlg.h"
#include "printing/LaserPrinter.h"
#include "printing/PrintGrid.h"
#include "shell/Main.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace printtest {
namespace {

const Values kPayee = {
    {"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "JOHN SMITH"}, {"Other", "100"}};

class PrintDialogRunsTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    TfvMISC::Register();
    RegisterMiscPrint();
    saved_ = ::LaserFontsQueued;
    ::LaserFontsQueued = false;  // the soft fonts are not the subject here
    // Three returns to print and one printed already (visited, never printed again).
    AddReturns("T00A", {kPayee, kPayee, kPayee, formtest::With(kPayee, {{"Printed", true}})});
  }
  void TearDown() override {
    ::LaserFontsQueued = saved_;
    PrintTest::TearDown();
  }
  QString Output() { return dir.file("forms.prn"); }
  void UsePrinter(const QString& kind, const QString& name) {
    fvMain->Settings().ConfigLGD = kind;
    fvMain->Settings().Printers[kind == "L" ? pkLaserForm : pkDotForm] = name;
  }

  // Runs Print Forms; inside the dialog of class `dialogClass` `inDialog` runs, then the dialog
  // is closed.
  template <class Dialog>
  void PrintForms(fvform::TFormWindow& w, const char* dialogClass,
                  const std::function<void(Dialog&)>& inDialog) {
    script.answerDialog(
        QDialog::Rejected, [&](QDialog& d) { inDialog(static_cast<Dialog&>(d)); }, dialogClass);
    try {
      w.muMainFilePrintFormsClick();
    } catch (const fvui::SilentAbort&) {
    }
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  }

  // Clicks Print as the user does; a failure goes on to the error box of the event loop.
  static void ClickPrint(QPushButton* print) {
    try {
      print->click();
    } catch (const fvui::SilentAbort&) {
    }
  }

  bool saved_ = true;
};

TEST_F(PrintDialogRunsTest, LaserPassesMoveBothMetersUnderTheBusyCursor) {
  UsePrinter("L", "file:" + Output());
  // The overlay of copy B, where the program keeps it.
  const QString overlay = LaserOverlayPath(::ProgramFolder, "MISB");
  QDir().mkpath(QFileInfo(overlay).absolutePath());
  QFile f(overlay);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(fvprint::ScrambleOverlay("OVERLAY MISB"));
  f.close();
  fvform::TFormWindow* w = Open(fi1099MISC);
  ASSERT_TRUE(w);
  // The cursor while the pass walks the returns.
  QList<int> cursors;
  bool printing = false;
  w->txForm->afterScroll = [&](fvdb::Dataset&) {
    if (!printing) return;
    const QCursor* c = QApplication::overrideCursor();
    cursors << (c ? int(c->shape()) : -1);
  };
  int total = -1, done = -1, mainTotal = -1, mainDone = -1;
  PrintForms<TLaserDlg>(*w, "TLaserDlg", [&](TLaserDlg& dlg) {
    dlg.chB->click();
    printing = true;
    ClickPrint(dlg.bPrint);
    printing = false;
    total = dlg.Meter->maximum();
    done = dlg.Meter->value();
    mainTotal = fvMain->Meter->maximum();
    mainDone = fvMain->Meter->value();
    EXPECT_TRUE(dlg.lbMessage->text().contains("Total returns printed for each designated form: 3"))
        << script.texts().join(" | ").toStdString();
  });
  w->txForm->afterScroll = nullptr;
  // Four returns visited, three of them printed.
  EXPECT_EQ(total, 4);
  EXPECT_EQ(done, 4);
  EXPECT_EQ(mainTotal, 4);
  EXPECT_EQ(mainDone, 4);
  ASSERT_FALSE(cursors.isEmpty());
  for (int shape : cursors) EXPECT_EQ(shape, int(Qt::BusyCursor));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the normal cursor afterwards
}

// A failure while the 1096 is printed (here the client cannot be found for its totals): the
// error box says why, and the dialog is out of its printing state ("Close", closable), the job
// ended and the window no longer printing.
TEST_F(PrintDialogRunsTest, AFailureWhileThe1096PrintsLeavesTheDialogClosable) {
  for (const char* kind : {"L", "D"}) {
    SCOPED_TRACE(kind);
    UsePrinter(kind, "file:" + Output());
    QFile::remove(Output());
    fvform::TFormWindow* w = Open(fi1099MISC);
    ASSERT_TRUE(w);
    bool printingState = true, windowPrinting = true, closable = false;
    QString closeCaption;
    auto run = [&](QCheckBox* summary, QPushButton* print, QPushButton* close, QDialog& d,
                   const bool& printingNow) {
      summary->click();
      ::ActiveClientId = "NOSUCH";
      script.clear();
      ClickPrint(print);
      ::ActiveClientId = "ABC";
      EXPECT_EQ(script.texts().filter("Unexpected error locating client NOSUCH").size(), 1)
          << script.texts().join(" | ").toStdString();
      printingState = printingNow;
      windowPrinting = w->Printing;
      closeCaption = close->text();
      closable = d.close();
    };
    if (QString(kind) == "L")
      PrintForms<TLaserDlg>(*w, "TLaserDlg", [&](TLaserDlg& dlg) {
        run(dlg.chSummary, dlg.bPrint, dlg.bCancel, dlg, dlg.PrintingNow);
      });
    else
      PrintForms<TDotMatrixDlg>(*w, "TDotMatrixDlg", [&](TDotMatrixDlg& dlg) {
        run(dlg.chSummary, dlg.bPrint, dlg.bCancel, dlg, dlg.PrintingNow);
      });
    EXPECT_FALSE(printingState);
    EXPECT_FALSE(windowPrinting);
    EXPECT_EQ(closeCaption, "Close");
    EXPECT_TRUE(closable);
    // The job was ended, not left open: what it held is in the file.
    EXPECT_TRUE(QFile::exists(Output()));
    delete window.data();
    QCoreApplication::processEvents();
  }
}

// A job that cannot begin shows its error in an error box; the dialog stays open, out of its
// printing state, and its Messages line does not carry the error.
TEST_F(PrintDialogRunsTest, AJobThatCannotBeginIsToldInTheErrorBox) {
  const QString nowhere = "file:" + dir.file("no-such-folder/forms.prn");
  for (const char* kind : {"L", "D"}) {
    SCOPED_TRACE(kind);
    UsePrinter(kind, nowhere);
    fvform::TFormWindow* w = Open(fi1099MISC);
    ASSERT_TRUE(w);
    QString message;
    bool printingState = true;
    int errors = 0;
    auto run = [&](QCheckBox* copy, QPushButton* print, QLabel* line, const bool& printingNow) {
      copy->click();
      script.clear();
      ClickPrint(print);
      for (const auto& p : script.prompts())
        if (p.kind == fvui::MessageKind::Error && p.text.contains("(Starting Job)")) ++errors;
      message = line->text();
      printingState = printingNow;
    };
    if (QString(kind) == "L")
      PrintForms<TLaserDlg>(*w, "TLaserDlg", [&](TLaserDlg& dlg) {
        run(dlg.chB, dlg.bPrint, dlg.lbMessage, dlg.PrintingNow);
      });
    else
      PrintForms<TDotMatrixDlg>(*w, "TDotMatrixDlg", [&](TDotMatrixDlg& dlg) {
        run(dlg.chForm, dlg.bPrint, dlg.lbMessage, dlg.PrintingNow);
      });
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(message.contains("(Starting Job)")) << message.toStdString();
    EXPECT_FALSE(printingState);
    delete window.data();
    QCoreApplication::processEvents();
  }
}

// A text the form-image path moves up to the printable area, or cuts at its edge, is said in
// red in the main window's Messages pane: "Clip adjustment " or "Data clipped " and the distance
// in inches with three decimals.
TEST_F(PrintDialogRunsTest, AMovedOrClippedTextIsSaidInRedInTheMessagesPane) {
  QImage page(850, 1100, QImage::Format_RGB32);
  page.fill(Qt::white);
  fvprint::PrintGrid grid;
  grid.PrinterPixelsPerInchX = grid.PrinterPixelsPerInchY = 100;
  const struct {
    bool adjust;
    int clipBottom;  // line 6 stands at pixel 100
    const char* said;
  } cases[] = {
      {true, 99, "Clip adjustment 0.010 inch"},
      {false, 90, "Data clipped 0.100 inch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    fvMain->ClearStatusText();
    grid.AdjustClipping = c.adjust;
    QPainter painter(&page);
    painter.setFont(QFont("Courier New", 12));
    grid.PrintAt(painter, 6, 10, "TEXT", c.clipBottom);
    EXPECT_EQ(fvMain->pnMessages->text(), c.said);
    EXPECT_EQ(fvMain->pnMessages->palette().color(QPalette::Window), QColor(Qt::red));
  }
  // A text inside the printable area says nothing.
  fvMain->ClearStatusText();
  QPainter painter(&page);
  grid.PrintAt(painter, 6, 10, "TEXT", 500);
  EXPECT_EQ(fvMain->pnMessages->text(), "");
}

}  // namespace
}  // namespace printtest
