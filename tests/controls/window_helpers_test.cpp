// Tests of focus colouring, the top-most common dialogs and the auto-sizing marker.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTest>

#include "controls/AutoSize.h"
#include "controls/FocusColor.h"
#include "controls/TopMostDialogs.h"
#include "platform/ui/ScriptedPrompter.h"
#include "tests/common/TestDir.h"

namespace {

class FocusColouring : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(300, 200);
    a = new QLineEdit(&form);
    b = new QLineEdit(&form);
    check = new QCheckBox("Check", &form);
    combo = new QComboBox(&form);
    combo->setEditable(true);
    memo = new QPlainTextEdit(&form);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    normalBase = a->palette().color(QPalette::Base);
  }
  void focus(QWidget* w) {
    w->setFocus();
    QApplication::processEvents();
  }
  static QColor base(QWidget* w) { return w->palette().color(QPalette::Active, QPalette::Base); }

  QWidget form;
  QLineEdit *a, *b;
  QCheckBox* check;
  QComboBox* combo;
  QPlainTextEdit* memo;
  QColor normalBase;
};

}  // namespace

TEST_F(FocusColouring, OnlyTheFocusedEditIsColoured) {
  TFocusColor fc;
  EXPECT_FALSE(fc.Active());
  EXPECT_EQ(fc.BackgroundColor(), QColor(0, 255, 255));
  int controlChanges = 0;
  fc.OnActiveControlChange = [&] { ++controlChanges; };
  focus(check);
  fc.setActive(true);
  focus(a);
  EXPECT_EQ(base(a), QColor(0, 255, 255));
  EXPECT_EQ(a->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
  EXPECT_EQ(fc.ColouredControl(), a);
  focus(check);
  EXPECT_EQ(base(a), normalBase);
  EXPECT_FALSE(a->testAttribute(Qt::WA_SetPalette));  // back to the inherited colours
  EXPECT_EQ(fc.ColouredControl(), nullptr);
  focus(combo);
  EXPECT_EQ(fc.ColouredControl(), nullptr);
  EXPECT_EQ(base(combo->lineEdit()), normalBase);
  focus(memo);
  EXPECT_EQ(fc.ColouredControl(), memo);
  focus(b);
  EXPECT_EQ(fc.ColouredControl(), b);
  EXPECT_EQ(base(memo), normalBase);
  EXPECT_GE(controlChanges, 5);

  // An edit with colours of its own gets them back.
  QPalette own = a->palette();
  own.setColor(QPalette::Base, Qt::yellow);
  a->setPalette(own);
  focus(a);
  EXPECT_EQ(base(a), QColor(0, 255, 255));
  focus(check);
  EXPECT_EQ(base(a), QColor(Qt::yellow));
}

TEST_F(FocusColouring, TurningOffKeepsTheColourUntilTheActiveWindowChanges) {
  TFocusColor fc;
  int formChanges = 0;
  fc.OnActiveFormChange = [&] { ++formChanges; };
  focus(check);
  fc.setActive(true);
  focus(b);
  ASSERT_EQ(base(b), QColor(0, 255, 255));
  fc.setActive(false);
  focus(a);
  EXPECT_EQ(base(b), QColor(0, 255, 255));
  EXPECT_EQ(base(a), normalBase);

  QWidget other;
  auto* edit = new QLineEdit(&other);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  edit->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(base(b), normalBase);
  EXPECT_GE(formChanges, 1);
  EXPECT_EQ(base(edit), normalBase);  // inactive: nothing coloured
}

TEST(TopMostDialogs, AFilterShowsItsPatternsOnce) {
  const struct {
    const char* filter;
    QStringList shown;
  } cases[] = {
      {"Backup Archives (*.BCK)|*.BCK", {"Backup Archives (*.BCK)"}},
      {"IRSTAX files|IRSTAX*.*|Text files (*.TXT)|*.TXT|All files (*.*)|*.*",
       {"IRSTAX files (IRSTAX*.*)", "Text files (*.TXT)", "All files (*.*)"}},
      {"PDF|*.pdf;*.PDF", {"PDF (*.pdf *.PDF)"}},
      // A description naming other patterns than its own keeps them, and gets its own after.
      {"Text (*.txt)|*.TXT", {"Text (*.txt) (*.TXT)"}},
  };
  for (const auto& c : cases) EXPECT_EQ(DialogNameFilters(c.filter), c.shown) << c.filter;
}

TEST(TopMostDialogs, OpenSaveAndFontDialogsReturnTheChoiceAndAreRecordedWhileShown) {
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  fvtest::TestDir dir;
  const QString existing = dir.file("clients.csv");
  {
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  bool onTop = false, recorded = false;
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
    onTop = d.windowFlags() & Qt::WindowStaysOnTopHint;
    recorded = TopMostDialog() == &d;
    auto& fd = static_cast<QFileDialog&>(d);
    EXPECT_EQ(fd.nameFilters(), (QStringList{"Comma separated (*.csv *.txt)", "All files (*.*)"}));
    fd.selectFile(existing);
  });
  TTopMostOpenDialog open;
  open.Title = "Import";
  open.Filter = "Comma separated|*.csv;*.txt|All files|*.*";
  open.InitialDir = dir.path();
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, existing);
  // Recorded for the activation handler, not kept above the windows of other programs.
  EXPECT_FALSE(onTop);
  EXPECT_TRUE(recorded);
  EXPECT_EQ(TopMostDialog(), nullptr);
  EXPECT_FALSE(BringTopMostDialogToFront());

  script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
    static_cast<QFileDialog&>(d).selectFile(dir.file("export"));
  });
  TTopMostSaveDialog save;
  save.DefaultExt = "txt";
  save.InitialDir = dir.path();
  EXPECT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, dir.file("export.txt"));

  script.answerDialog(QDialog::Rejected);
  TTopMostOpenDialog cancelled;
  cancelled.FileName = "x";
  EXPECT_FALSE(cancelled.Execute());
  EXPECT_EQ(cancelled.FileName, "x");

  script.answerDialog(QDialog::Accepted, [](QDialog& d) {
    QFont f("Courier");
    f.setPointSize(14);
    static_cast<QFontDialog&>(d).setCurrentFont(f);
  });
  TTopMostFontDialog font;
  EXPECT_TRUE(font.Execute());
  EXPECT_EQ(font.Font.pointSize(), 14);

  // The colour is one of the dialog's effects: it starts on the colour given, and a colour
  // none of the sixteen is offered as it is.
  for (const QColor start : {QColor(0, 0, 128), QColor(10, 20, 30)}) {
    script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
      auto* combo = d.findChild<QComboBox*>("FontColorCombo");
      ASSERT_NE(combo, nullptr);
      ASSERT_TRUE(combo->isVisible());
      // Beside strikeout and underline.
      auto* effects = qobject_cast<QGroupBox*>(combo->parentWidget());
      ASSERT_NE(effects, nullptr);
      EXPECT_NE(effects->findChild<QCheckBox*>(), nullptr);
      EXPECT_EQ(combo->currentData().value<QColor>(), start);
      combo->setCurrentIndex(combo->findText("Red"));
    });
    TTopMostFontDialog coloured;
    coloured.Color = start;
    EXPECT_TRUE(coloured.Execute());
    EXPECT_EQ(coloured.Color, QColor(255, 0, 0));
  }

  QPrinter printer;
  script.answerDialog(QDialog::Accepted, {}, "Printer Setup");
  TTopMostPrinterSetupDialog setup(&printer);
  EXPECT_TRUE(setup.Execute());
  script.verify();
}

TEST(AutoSize, TheWindowOpensWithTheDesignedClientArea) {
  QWidget form;
  auto* marker = new TAutoSize(&form);
  marker->move(498, 298);
  form.resize(420, 250);  // as a system with other borders would make it
  form.show();
  EXPECT_EQ(form.size(), QSize(500, 300));
  EXPECT_TRUE(marker->Done());
  // Only once: later resizing is the user's.
  form.resize(600, 400);
  form.hide();
  form.show();
  EXPECT_EQ(form.size(), QSize(600, 400));

  try {
    TAutoSize second(&form);
    FAIL() << "a second marker was accepted";
  } catch (const TDuplicateError& e) {
    EXPECT_STREQ(e.what(), "A TAutoSize component already exists");
  }
  auto* child = new QWidget(&form);
  EXPECT_THROW(TAutoSize inner(child), std::bad_cast);
}
