// Screen print: a window's picture fitted and centred on the page, printed to an image or a
// PDF through the print window; a missing printer warns and the default is used.
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <cmath>

#include "printing/ScreenPrint.h"
#include "tests/common/TestDir.h"
#include "tests/printing/print_dlg_fixture.h"

namespace {

class ScreenPrint : public printtest::PrintDialogTest {
 protected:
  void SetUp() override {
    PrintDialogTest::SetUp();
    window.setWindowTitle("1099-MISC - Acme");
    window.resize(400, 200);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::blue);
    window.setPalette(pal);
    window.setAutoFillBackground(true);
  }
  QWidget window;
};

// Every window fills the printable area's width or height, a small one scaled up, a large one
// down, its proportions kept and centred.
TEST_F(ScreenPrint, FitsAndCentresTheImage) {
  struct Case {
    QSize image;
    int dpi;  // of the image
  } cases[] = {{{400, 200}, 96}, {{120, 300}, 96}, {{4000, 1000}, 96}, {{300, 3000}, 96}};
  for (const auto& c : cases) {
    QImage img(c.image, QImage::Format_ARGB32);
    img.fill(Qt::black);
    img.setDotsPerMeterX(qRound(c.dpi / 0.0254));
    fvprint::TImagePageTarget page(50);
    const QRect area = page.Clip();
    const QRect drawn = fvprint::DrawImageFitted(page, img);
    EXPECT_TRUE(area.contains(drawn));
    EXPECT_LE(std::abs(drawn.center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(drawn.center().y() - area.center().y()), 1);
    const double ratio = double(c.image.width()) / c.image.height();
    EXPECT_NEAR(double(drawn.width()) / drawn.height(), ratio, ratio * 0.02);
    EXPECT_TRUE(std::abs(drawn.width() - area.width()) <= 1 ||
                std::abs(drawn.height() - area.height()) <= 1)
        << drawn.width() << "x" << drawn.height() << " in " << area.width() << "x" << area.height();
    ASSERT_TRUE(page.Finish());
    const QImage out = page.Pages().first();
    EXPECT_EQ(out.pixelColor(drawn.center()), QColor(Qt::black));
    EXPECT_EQ(out.pixelColor(1, 1), QColor(Qt::white));
  }
}

TEST_F(ScreenPrint, PrintsTheWindowThroughThePrintWindow) {
  fvtest::TestDir dir;
  const QString pdf = dir.file("screen.pdf");
  QString docName;
  TPrintWindowDialog dialog(&window);
  EXPECT_EQ(dialog.Window, &window);
  dialog.OpenTarget = [&](const QString&, const QString& doc) {
    docName = doc;
    return std::unique_ptr<fvprint::TPageTarget>(
        std::make_unique<fvprint::TPrinterPageTarget>(QString(), doc, false, pdf));
  };
  QString title;
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        auto& w = static_cast<TPrintWindow&>(d);
        EXPECT_EQ(PrintWindow, &w);
        title = w.gbWindowToPrint->title();
        EXPECT_FALSE(w.Captured().isNull());
        w.pbOK->click();
      },
      "PrintWindow");
  EXPECT_TRUE(dialog.Execute());
  script.verify();
  EXPECT_EQ(PrintWindow, nullptr);
  EXPECT_EQ(title, " 1099-MISC - Acme ");
  EXPECT_EQ(docName, "SCREEN PRINT: 1099-MISC - Acme");
  ASSERT_TRUE(QFile::exists(pdf));
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) return;
  // The page shows the blue window in its middle.
  QProcess p;
  p.start("pdftoppm", {"-r", "20", "-png", "-singlefile", pdf, dir.file("page")});
  ASSERT_TRUE(p.waitForFinished(20000));
  QImage page(dir.file("page.png"));
  ASSERT_FALSE(page.isNull());
  const QColor mid = page.pixelColor(page.width() / 2, page.height() / 2);
  EXPECT_GT(mid.blue(), 150);
  EXPECT_LT(mid.red(), 100);
  EXPECT_EQ(page.pixelColor(2, 2), QColor(Qt::white));
}

TEST_F(ScreenPrint, AFailedPrintSaysSoAndCancelPrintsNothing) {
  TPrintWindowDialog dialog(&window);
  int opened = 0;
  dialog.OpenTarget = [&](const QString&, const QString&) {
    ++opened;
    return std::unique_ptr<fvprint::TPageTarget>();
  };
  script.answerDialog(
      QDialog::Accepted, [&](QDialog& d) { static_cast<TPrintWindow&>(d).pbOK->click(); },
      "PrintWindow");
  script.answer(fvui::DialogResult::Ok, "Job aborted or printer error!");
  EXPECT_TRUE(dialog.Execute());  // the window closes with OK all the same
  script.answerDialog(QDialog::Rejected, {}, "PrintWindow");
  EXPECT_FALSE(dialog.Execute());
  script.verify();
  EXPECT_EQ(opened, 1);
}

// While the page is drawn a progress window shows the job with a Cancel button; cancelling it
// aborts the job, which then prints nothing, and says so.
TEST_F(ScreenPrint, TheJobShowsACancelableProgressWindow) {
  TPrintWindowDialog dialog(&window);
  QStringList ends;
  dialog.OpenTarget = [&](const QString&, const QString& doc) {
    return std::unique_ptr<fvprint::TPageTarget>(
        std::make_unique<printtest::LoggingTarget>(&ends, doc));
  };
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel);
    ends.clear();
    QString progressTitle;
    int steps = 0;
    script.answerDialog(
        QDialog::Accepted,
        [&](QDialog& d) {
          auto& w = static_cast<TPrintWindow&>(d);
          // Watches the job's progress window while the page is drawn.
          QTimer watch;
          QObject::connect(&watch, &QTimer::timeout, &w, [&] {
            auto* progress = w.findChild<QProgressDialog*>("ScreenPrintProgress");
            if (!progress) return;
            progressTitle = progress->windowTitle();
            ++steps;
            if (cancel && progress->value() >= 2) progress->cancel();
          });
          watch.start(0);
          w.pbOK->click();
        },
        "PrintWindow");
    if (cancel) script.answer(fvui::DialogResult::Ok, "Job aborted or printer error!");
    EXPECT_TRUE(dialog.Execute());
    script.verify();
    EXPECT_EQ(progressTitle, "SCREEN PRINT: 1099-MISC - Acme");
    EXPECT_GT(steps, 0);
    EXPECT_EQ(ends, QStringList{cancel ? "SCREEN PRINT: 1099-MISC - Acme aborted"
                                       : "SCREEN PRINT: 1099-MISC - Acme finished 1"});
  }
}

TEST_F(ScreenPrint, AnUnknownPrinterWarnsAndTheDefaultIsUsed) {
  TPrintWindow w;
  script.answer(fvui::DialogResult::Ok,
                "Printer not found: \r\rNo Such Printer 9\r\r"
                "The default will be used!");
  w.SetPrinterName("No Such Printer 9");
  EXPECT_NE(w.SelectedPrinter(), "No Such Printer 9");
  w.SetPrinterName("");  // empty: the default, without a word
  script.verify();
}

}  // namespace
