// Tests of the transmittal viewer window: a written transmittal loads into the tree of payers by
// form with record numbers that select the right list page and line; a bad file is refused
// with the "Bad Transmittal File" box; the validity check names a record of the wrong length
// and a missing F record; Form 4804 prints from its template with the file's values and stops
// when the template is missing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTreeWidget>

#include "efile/EFileServices.h"
#include "efile/MagViewerForm.h"
#include "efile/MagWriters.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/SilentAbort.h"
#include "printing/BuiltInTemplates.h"
#include "printing/FormTemplate.h"
#include "shell/Main.h"
#include "shell/MainSettings.h"
#include "tests/common/TestDir.h"
#include "tests/shell/main_fixture.h"

namespace {

// A transmittal of one 1099-MISC payer with `payees` payees, written by the writer.
QString WriteTransmittal(const QString& folder, int payees) {
  TMagForm w("1099-MISC");
  w.SetFileName(folder);
  EXPECT_TRUE(w.Open());
  w.TPaymentYear = "2015";
  w.TTransmitterTIN = "999888777";
  w.TTransmitterControlCode = "12ABC";
  w.TTransmitterName = "TRANSMITTING CO";
  w.TCompanyName = "TRANSMITTING CO";
  w.TCompanyZip = "616021234";
  w.TContactName = "PAT DOE";
  w.TContactPhone = "3095550100";
  w.TContactEmail = "pat@example.com";
  w.APaymentYear = "2015";
  w.APayerTIN = "111111111";
  w.APayerName = "ACME CORP";
  w.WritePayer();
  for (int i = 0; i < payees; ++i) {
    w.BPaymentYear = "2015";
    w.BPayeeTIN = "123456789";
    w.BPayeeName = QString("PAYEE %1").arg(i + 1);
    w.BAmount = {};
    w.BAmount[0] = fvdb::Currency::fromDouble(10).value();
    w.WritePayee();
  }
  w.WriteEndOfPayer();
  w.WriteStateTotals();
  w.FinishTransmittal();
  return w.FileName;
}

class ViewerWindowTest : public ::testing::Test {
 protected:
  fvtest::TestDir dir;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
};

TEST_F(ViewerWindowTest, LoadsTheTreeAndPagesTheRecords) {
  const QString file = WriteTransmittal(dir.path(), 2600);  // 2604 records: two list pages
  auto* v = new TMagViewer;
  ASSERT_TRUE(v->OpenFile(file));
  EXPECT_EQ(v->RecordCount, 2604);
  EXPECT_EQ(v->LastPage, 1);
  ASSERT_EQ(v->tvFilers->topLevelItemCount(), 1);
  QTreeWidgetItem* root = v->tvFilers->topLevelItem(0);
  ASSERT_EQ(root->childCount(), 1);  // only the form that has payers
  EXPECT_EQ(root->child(0)->text(0), "1099-MISC");
  QTreeWidgetItem* payer = root->child(0)->child(0);
  EXPECT_EQ(payer->text(0), "ACME CORP");
  EXPECT_EQ(payer->childCount(), 2600);
  EXPECT_EQ(v->lbRecords->count(), 2048);
  // Record 2500 is on page 1, line 451 (0-based).
  QTreeWidgetItem* node = v->NodeOfRecord(2500);
  ASSERT_TRUE(node);
  v->SelectNode(node);
  EXPECT_EQ(v->CurrentPage, 1);
  EXPECT_EQ(v->lbRecords->count(), 2604 - 2048);
  EXPECT_EQ(v->lbRecords->currentRow(), 451);
  EXPECT_EQ(v->pnRecord->text(), "Record: 2500");
  // A list click selects the record's node.
  v->SelectLine(0);
  EXPECT_EQ(v->pnRecord->text(), "Record: 2049");
  EXPECT_EQ(v->tvFilers->currentItem(), v->NodeOfRecord(2049));
  EXPECT_EQ(v->Form4804.NumberOfDocuments, 2600);
  v->close();
}

TEST_F(ViewerWindowTest, RefusesAFileWithoutTheShapeOfATransmittal) {
  QFile f(dir.file("IRSTAX"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(700, 'T'));
  f.close();
  script.answer(fvui::DialogResult::Ok, "does not comply with IRS Publication 1220");
  auto* v = new TMagViewer;
  EXPECT_FALSE(v->OpenFile(dir.file("IRSTAX")));
  script.verify();
}

TEST_F(ViewerWindowTest, CheckNamesAWrongLengthAndAMissingEndRecord) {
  const QString file = WriteTransmittal(dir.path(), 1);
  auto* v = new TMagViewer;
  ASSERT_TRUE(v->OpenFile(file));
  script.answer(fvui::DialogResult::Ok, "has the shape of IRS Publication 1220");
  EXPECT_TRUE(v->CheckFile().isEmpty());
  // Drop the F record and shorten the C record by one character.
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray all = f.readAll();
  f.close();
  all.chop(750);
  all.remove(3 * 750 + 10, 1);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(all);
  f.close();
  script.answer(fvui::DialogResult::Ok, "Transmittal Check");
  const QStringList faults = v->CheckFile();
  script.verify();
  const QString text = faults.join("|");
  EXPECT_TRUE(text.contains("Record 4 has 747 characters")) << text.toStdString();
  EXPECT_TRUE(text.contains("The end of transmission (F) record is missing"));
  v->close();
}

// The tree's pictures, typed from the viewer's layout: the image list's order is no client 0,
// client closed 1, person 2, form 3, root 4, person seated 5, client open 6, bad record 7; the
// root shows 4, a form node 3, a payer 1 (6 when selected), a payee 5 (2 when selected).
TEST_F(ViewerWindowTest, EachNodeShowsItsPictureAndTheRightButtonMarksAColumn) {
  const QString file = WriteTransmittal(dir.path(), 2);
  auto* v = new TMagViewer;
  ASSERT_TRUE(v->OpenFile(file));
  ASSERT_EQ(ViewerImages().size(), 8);
  for (const QPixmap& p : ViewerImages()) EXPECT_EQ(p.size(), QSize(14, 14));
  QTreeWidgetItem* root = v->tvFilers->topLevelItem(0);
  QTreeWidgetItem* form = root->child(0);
  QTreeWidgetItem* payer = form->child(0);
  QTreeWidgetItem* payee = payer->child(0);
  struct Node {
    const char* what;
    QTreeWidgetItem* item;
    int normal, selected;
  };
  for (const Node& n : {Node{"root", root, 4, 4}, Node{"form", form, 3, 3},
                        Node{"payer", payer, 1, 6}, Node{"payee", payee, 5, 2}}) {
    SCOPED_TRACE(n.what);
    EXPECT_EQ(n.item->data(0, kViewerImageRole).toInt(), n.normal);
    EXPECT_EQ(n.item->data(0, kViewerSelectedImageRole).toInt(), n.selected);
    EXPECT_FALSE(n.item->icon(0).isNull());
  }

  // The right mouse button held marks the column under the pointer, inverted over the whole
  // list, and follows the pointer; letting it go takes the mark away.
  v->show();
  TNewListBox* list = v->lbRecords;
  QWidget* vp = list->viewport();
  const QImage before = vp->grab().toImage();
  const auto mouse = [vp](QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(x, 5), vp->mapToGlobal(QPointF(x, 5)), button, held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &e);
  };
  mouse(QEvent::MouseButtonPress, 60, Qt::RightButton, Qt::RightButton);
  EXPECT_EQ(list->MarkerX(), 60);
  mouse(QEvent::MouseMove, 90, Qt::NoButton, Qt::RightButton);
  EXPECT_EQ(list->MarkerX(), 90);
  const QImage marked = vp->grab().toImage();
  const int w = QFontMetrics(list->font()).horizontalAdvance(QLatin1Char('W'));
  EXPECT_EQ(list->MarkerWidth(), w);
  for (const int y : {2, vp->height() / 2, vp->height() - 3}) {
    EXPECT_NE(marked.pixel(90 + w / 2, y), before.pixel(90 + w / 2, y)) << y;  // inverted
    EXPECT_EQ(marked.pixel(60 + w / 2, y), before.pixel(60 + w / 2, y)) << y;  // left behind
  }
  mouse(QEvent::MouseButtonRelease, 90, Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(list->MarkerX(), -1);
  EXPECT_EQ(vp->grab().toImage(), before);
  v->close();
}

class ViewerOnProgram : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    shelltest::ShellTest::SetUp();
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    if (fvMain->Timer1) fvMain->Timer1->stop();
    RegisterEFileServices();  // as the program's assembly does
    script.clear();
  }
  static QAction* Item(const QStringList& path) {
    QList<QAction*> actions = fvMain->menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& caption : path) {
      found = nullptr;
      for (QAction* a : actions)
        if (QString(a->text()).remove('&') == QString(caption).remove('&')) found = a;
      if (!found) return nullptr;
      if (found->menu()) {
        emit found->menu()->aboutToShow();
        actions = found->menu()->actions();
      }
    }
    return found;
  }
};

// Module > "Prepare IRS Transmittal 4804...": the viewer opens over the whole screen (less two
// pixels), half of that while its open dialog shows, whole again after; Cancel there closes it;
// Form 4804 starts on the form printer of the configured printer kind.
TEST_F(ViewerOnProgram, OpensOverTheScreenHalvesForTheOpenDialogAndPrintsOnTheFormPrinter) {
  const QString file = WriteTransmittal(dir.path(), 1);
  QAction* prepare = Item({"Module", "Prepare IRS Transmittal 4804..."});
  ASSERT_TRUE(prepare);
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  fvMain->Settings().ConfigLGD = "L";
  fvMain->Settings().Printers[pkLaserForm] = "Laser Forms";
  fvMain->Settings().Printers[pkGDIForm] = "Image Forms";

  // Cancel in the open dialog: no viewer stays.
  script.answerDialog(QDialog::Rejected, {}, "QFileDialog");
  prepare->trigger();
  script.verify();
  EXPECT_TRUE(gViewer.isNull());

  QSize during;
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        ASSERT_TRUE(gViewer);
        during = gViewer->size();
        static_cast<QFileDialog&>(d).selectFile(file);
      },
      "QFileDialog");
  prepare->trigger();
  script.verify();
  ASSERT_TRUE(gViewer);
  EXPECT_TRUE(gViewer->FileOpened);
  EXPECT_EQ(gViewer->size(), screen - QSize(2, 2));
  EXPECT_EQ(during, (screen - QSize(2, 2)) / 2);
  EXPECT_EQ(gViewer->RecordCount, 5);

  QString wanted;
  gViewer->ChoosePrinter = [&wanted](QPrinter&, const QString& name) {
    wanted = name;
    return false;  // cancelled: nothing printed
  };
  try {
    gViewer->PrintTransmittals();
  } catch (const fvui::SilentAbort&) {
  }
  EXPECT_EQ(wanted, "Laser Forms");
  EXPECT_TRUE(gViewer->isVisible());  // shown again after the cancelled print dialog
  gViewer->close();
}

TEST(Form4804, PrintsTheTemplateWithTheFilesValuesAndStopsWithoutIt) {
  fvprint::TBuiltInTemplateStore builtIn;
  T4804Data data;
  data.PaymentYear = "2015";
  data.TCC = "12ABC";
  data.TransmitterName = "Transmitting Co";
  data.NumberOfDocuments = 7;
  data.TypeOfFiles = 1;
  QImage page(850, 1100, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter p(&page);
    Print4804(p, builtIn, data, false, 100, 100, QPoint(0, 0));
  }
  int dark = 0;
  for (int y = 0; y < page.height(); y += 2)
    for (int x = 0; x < page.width(); x += 2)
      if (qGray(page.pixel(x, y)) < 128) ++dark;
  EXPECT_GT(dark, 100);  // the form was drawn
  fvprint::TMemoryTemplateStore empty;
  QPainter p(&page);
  EXPECT_THROW(Print4804(p, empty, data, false, 100, 100, QPoint(0, 0)), fvprint::ETemplateMissing);
}

}  // namespace

namespace {

// "Form 4804 Options": its four types in order, and Enter moves to the next control instead of
// printing.
TEST(Form4804, TheOptionsOfferTheFourTypesAndEnterMovesOn) {
  Tfrm4804Opts o;
  QStringList types;
  for (QAbstractButton* b : o.rgTypeOfFiles->buttons()) types << b->text();
  EXPECT_EQ(types, (QStringList{"Original", "Test", "Replacement", "Correction"}));
  o.SetTypeOfFiles(2);
  EXPECT_EQ(o.TypeOfFiles(), 2);
  o.show();
  o.activateWindow();
  o.rgTypeOfFiles->button(2)->setFocus();
  QApplication::processEvents();
  QWidget* before = QApplication::focusWidget();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&o, &enter);
  EXPECT_TRUE(o.isVisible());  // not printed and closed
  EXPECT_NE(QApplication::focusWidget(), before);
  o.hide();
}

}  // namespace
