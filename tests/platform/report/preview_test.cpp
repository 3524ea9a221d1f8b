// Tests of the preview window: generation shown as it goes, paging buttons and keys, the
// page-number box, zoom steps and limits, printing the generated pages, printer set-up,
// and the question before an unfinished generation is abandoned.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include "platform/report/ApplicationPrinter.h"
#include "platform/report/PrinterSetupDialog.h"
#include "platform/report/TrptPreview.h"
#include "platform/ui/ScriptedPrompter.h"
#include "tests/common/TestDir.h"
#include "tests/platform/report/PdfText.h"

using namespace fvreport;

namespace {

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source.setFields({"Id"});
    report.setTitle("Client Master List (2015)");
    report.setColumns({{"Client ID", "Id", 80}});
    report.setSource(&source);
  }
  void TearDown() override {
    if (preview) delete preview.data();
    script.verify();
    setPrinterNamesProvider({});
    setPrinterInfoProvider({});
    setApplicationPrinterName({});
  }

  // Rows enough for `pages` pages of the default layout.
  void fill(int rows) {
    for (int i = 0; i < rows; ++i) source.addRow({QString("C%1").arg(i)});
  }

  void open() {
    preview = TrptPreview::CreateForReport(nullptr, &report);
    preview->show();
  }

  void waitFinished() {
    QElapsedTimer t;
    t.start();
    while (!preview->isFinished() && t.elapsed() < 10000) QApplication::processEvents();
    ASSERT_TRUE(preview->isFinished());
  }

  void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget* to = nullptr) {
    QTest::keyClick(to ? to : preview.data(), Qt::Key(k), mods);
  }

  MemoryRecordSource source;
  Report report;
  QPointer<TrptPreview> preview;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter usePrompter{script};
};

}  // namespace

TEST_F(PreviewTest, OnePageReportOpensAtActualSizeWithPagingDisabled) {
  fill(3);
  open();
  EXPECT_EQ(rptPreview, preview.data());
  EXPECT_EQ(preview->windowTitle(), "Preview - Client Master List (2015)");
  EXPECT_TRUE(preview->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(preview->btnCancel->text(), "&Cancel");
  EXPECT_FALSE(preview->btnPrint->isEnabled());
  waitFinished();
  EXPECT_EQ(preview->zoom(), 100);
  EXPECT_EQ(preview->pageShown(), 1);
  for (QPushButton* b :
       {preview->btnFirst, preview->btnPrior, preview->btnNext, preview->btnLast}) {
    EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
  }
  EXPECT_TRUE(preview->btnPrint->isEnabled());
  EXPECT_TRUE(preview->btnSetup->isEnabled());
  EXPECT_TRUE(preview->btnGoTo->isEnabled());
  EXPECT_EQ(preview->btnCancel->text(), "E&xit");
  EXPECT_EQ(preview->btnCancel->toolTip(), "Exit this preview");
  EXPECT_EQ(preview->pnPageCount->text(), "Page 1 of 1");
  EXPECT_TRUE(preview->pnPageCount->isVisibleTo(preview));
  EXPECT_EQ(preview->pbProgress->value(), 0);
  // The page image is the US Letter page at the screen's resolution.
  const qreal dpi = preview->screen()->logicalDotsPerInchX();
  EXPECT_NEAR(preview->pageImage().width(), 8.5 * dpi, 2);

  preview->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(preview.isNull());
  EXPECT_EQ(rptPreview, nullptr);
}

TEST_F(PreviewTest, PagesWithButtonsAndKeys) {
  fill(300);
  open();
  waitFinished();
  const int count = report.pageCount();
  ASSERT_GE(count, 4);
  EXPECT_EQ(preview->zoom(), TrptPreview::kInitialZoom);
  EXPECT_EQ(preview->pnPageCount->text(), QString("Page 1 of %1").arg(count));
  EXPECT_FALSE(preview->btnFirst->isEnabled());
  EXPECT_TRUE(preview->btnNext->isEnabled());

  preview->btnNext->click();
  EXPECT_EQ(preview->pageShown(), 2);
  EXPECT_TRUE(preview->btnPrior->isEnabled());
  preview->btnLast->click();
  EXPECT_EQ(preview->pageShown(), count);
  EXPECT_FALSE(preview->btnNext->isEnabled());
  EXPECT_FALSE(preview->btnLast->isEnabled());
  EXPECT_EQ(preview->pnPageCount->text(), QString("Page %1 of %1").arg(count));

  struct KeyCase {
    int key;
    Qt::KeyboardModifiers mods;
    int from, expected;
  } cases[] = {{Qt::Key_PageUp, Qt::NoModifier, 3, 2},
               {Qt::Key_PageDown, Qt::NoModifier, 2, 3},
               {Qt::Key_PageUp, Qt::ControlModifier, 3, 1},
               {Qt::Key_PageDown, Qt::ControlModifier, 2, count},
               {Qt::Key_Home, Qt::NoModifier, 3, 1},
               {Qt::Key_End, Qt::NoModifier, 2, count},
               {Qt::Key_PageUp, Qt::NoModifier, 1, 1},
               {Qt::Key_PageDown, Qt::NoModifier, count, count}};
  for (const KeyCase& c : cases) {
    preview->showPage(c.from);
    key(c.key, c.mods, preview->btnPrint);  // keys work wherever the focus is
    EXPECT_EQ(preview->pageShown(), c.expected) << c.key << " from " << c.from;
  }
}

TEST_F(PreviewTest, ZoomStepsStayWithinLimits) {
  fill(300);
  open();
  waitFinished();
  const int start = preview->zoom();
  const int width = preview->pageImage().width();
  key(Qt::Key_Plus);
  EXPECT_EQ(preview->zoom(), start + 10);
  EXPECT_GT(preview->pageImage().width(), width);
  for (int i = 0; i < 30; ++i) key(Qt::Key_Plus);
  EXPECT_EQ(preview->zoom(), TrptPreview::kMaxZoom);
  QTest::mouseClick(preview->pageView, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(preview->zoom(), TrptPreview::kMaxZoom);
  QTest::mouseClick(preview->pageView, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(preview->zoom(), TrptPreview::kMaxZoom - 10);
  QTest::mouseClick(preview->pageView, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(preview->zoom(), TrptPreview::kMaxZoom);
  for (int i = 0; i < 30; ++i) key(Qt::Key_Minus);
  EXPECT_EQ(preview->zoom(), TrptPreview::kMinZoom);
  EXPECT_TRUE(preview->btn1to1->isEnabled());
  EXPECT_TRUE(preview->btnFit->isEnabled());

  preview->btn1to1->click();
  EXPECT_EQ(preview->zoom(), 100);
  EXPECT_FALSE(preview->btn1to1->isEnabled());
  EXPECT_TRUE(preview->btnFit->isEnabled());

  preview->btnFit->click();
  EXPECT_FALSE(preview->btnFit->isEnabled());
  EXPECT_TRUE(preview->btn1to1->isEnabled());
  const int viewport = preview->scroll->viewport()->width();
  EXPECT_LE(preview->pageImage().width(), viewport);
  EXPECT_GE(preview->pageImage().width(), viewport * 8 / 10);
  // Fit follows the window's width.
  preview->resize(preview->width() / 2 + 200, preview->height());
  QApplication::processEvents();
  EXPECT_LE(preview->pageImage().width(), preview->scroll->viewport()->width());
}

TEST_F(PreviewTest, GoToPageAcceptsOnlyPagesOfTheReport) {
  fill(300);
  open();
  waitFinished();
  const int count = report.pageCount();
  ASSERT_LT(count, 10);
  preview->btnGoTo->click();
  EXPECT_EQ(preview->edPageNo->maxLength(), 1);
  EXPECT_TRUE(preview->edPageNo->hasFocus() || !preview->isActiveWindow());

  for (const char* bad : {"0", "9", "x"}) {
    preview->showPage(2);
    preview->edPageNo->clear();
    const qsizetype before = script.beeps().size();
    QTest::keyClicks(preview->edPageNo, bad);
    EXPECT_EQ(script.beeps().size(), before + 1) << bad;
    EXPECT_TRUE(preview->edPageNo->text().isEmpty()) << bad;
    EXPECT_EQ(preview->pageShown(), 2) << bad;
  }
  preview->edPageNo->clear();
  QTest::keyClicks(preview->edPageNo, "3");
  EXPECT_EQ(preview->pageShown(), 3);
  EXPECT_EQ(preview->pnPageCount->text(), QString("Page 3 of %1").arg(count));
  QTest::keyClick(preview->edPageNo, Qt::Key_Escape);
  EXPECT_TRUE(preview->edPageNo->text().isEmpty());
  EXPECT_EQ(preview->pageShown(), 3);
}

TEST_F(PreviewTest, ClosingAnUnfinishedGenerationAsksFirst) {
  fill(5000);
  script.answer(fvui::DialogResult::No, "has not finished!");
  open();
  ASSERT_EQ(report.status(), Report::Status::Generating);
  preview->close();
  ASSERT_EQ(script.prompts().size(), 1);
  const fvui::PromptRecord& asked = script.prompts()[0];
  EXPECT_EQ(asked.text,
            "Preview - Client Master List (2015)\r\nhas not finished!\r\n\r\n"
            "Do you want to abort?");
  EXPECT_EQ(asked.caption, "Confirm");
  EXPECT_EQ(asked.kind, fvui::MessageKind::Confirmation);
  EXPECT_EQ(asked.buttons,
            (QVector<fvui::DialogResult>{fvui::DialogResult::Yes, fvui::DialogResult::No}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(preview.isNull());
  EXPECT_TRUE(preview->isVisible());
  EXPECT_EQ(report.status(), Report::Status::Generating);

  script.answer(fvui::DialogResult::Yes);
  preview->close();
  EXPECT_EQ(report.status(), Report::Status::Cancelled);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(preview.isNull());
}

TEST_F(PreviewTest, PrintsTheGeneratedPagesOnTheReportPrinter) {
  if (!fvtest::havePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  fill(300);
  fvtest::TestDir dir;
  report.printer()->setOutputFormat(QPrinter::PdfFormat);
  report.printer()->setOutputFileName(dir.file("printed.pdf"));
  open();
  waitFinished();
  preview->btnPrint->click();
  EXPECT_TRUE(preview->btnPrint->isEnabled());  // controls are enabled again
  EXPECT_TRUE(preview->btnNext->isEnabled());
  const QString text = fvtest::pdfToText(dir.file("printed.pdf"));
  EXPECT_EQ(text.split('\f', Qt::SkipEmptyParts).size(), report.pageCount());
  EXPECT_TRUE(text.contains(QString("Page %1").arg(report.pageCount())));
  EXPECT_TRUE(text.contains("C299"));
}

TEST_F(PreviewTest, SetupMakesTheChosenPrinterTheApplicationPrinter) {
  fill(3);
  setPrinterNamesProvider([] { return QStringList{"Laser 1", "Laser 2"}; });
  setPrinterInfoProvider([](const QString& name) {
    return PrinterPanes{name, name.isEmpty() ? "" : "usb://1", "server", "Room 2"};
  });
  setApplicationPrinterName("Laser 1");
  open();
  waitFinished();
  QStringList titles, offered;
  QSize sizeDuringDialog;
  QString choose;
  auto setUp = [&](QDialog& d) {
    titles << d.windowTitle();
    sizeDuringDialog = preview->size();
    auto* setup = qobject_cast<TPrinterSetupDialog*>(&d);
    ASSERT_TRUE(setup);
    offered.clear();
    for (int i = 0; i < setup->cbPrinterName->count(); ++i)
      offered << setup->cbPrinterName->itemText(i);
    if (!choose.isEmpty()) setup->cbPrinterName->setCurrentIndex(setup->cbPrinterName->findText(choose));
  };
  const QSize before = preview->size();
  // Cancel changes nothing.
  script.answerDialog(QDialog::Rejected, setUp, "Printer Setup");
  choose = "Laser 2";
  preview->btnSetup->click();
  EXPECT_EQ(titles, QStringList{"Printer Setup"});
  EXPECT_LT(sizeDuringDialog.height(), before.height());  // the window shrinks meanwhile
  EXPECT_EQ(preview->size(), before);
  EXPECT_EQ(applicationPrinterName(), "Laser 1");
  // The system's printers and the program's own PDF output are offered.
  EXPECT_EQ(offered, (QStringList{"Laser 1", "Laser 2", "VexmoPDF"}));

  // A printer the system knows becomes the application's printer and shows in the panes.
  script.answerDialog(QDialog::Accepted, setUp, "Printer Setup");
  preview->btnSetup->click();
  EXPECT_EQ(applicationPrinterName(), "Laser 2");
  EXPECT_EQ(preview->pnPrinterName->text(), "Laser 2");
  EXPECT_EQ(preview->pnPort->text(), "usb://1");
  EXPECT_EQ(preview->pnLocation->text(), "Room 2");

  // The PDF output too: the report printed there becomes a PDF file in the PDF folder.
  QTemporaryDir folder;
  setPdfOutputFolderProvider([&] { return folder.path(); });
  choose = "VexmoPDF";
  script.answerDialog(QDialog::Accepted, setUp, "Printer Setup");
  preview->btnSetup->click();
  EXPECT_EQ(applicationPrinterName(), "VexmoPDF");
  EXPECT_EQ(preview->pnPrinterName->text(), "VexmoPDF");
  preview->btnPrint->click();
  EXPECT_EQ(report.lastOutputFile(), pdfOutputFile(report.title()));
  EXPECT_TRUE(QFileInfo(report.lastOutputFile()).size() > 0);
  EXPECT_TRUE(report.lastOutputFile().startsWith(folder.path()));
  setPdfOutputFolderProvider({});
  setApplicationPrinterName(QString());
}
