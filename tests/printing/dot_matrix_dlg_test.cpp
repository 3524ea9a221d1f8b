// The dot-matrix dialog: captions by form, exclusive boxes, marking, printing state.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/ContextHelp.h"
#include "printing/DotMatrixDlg.h"

TEST(DotMatrixDlg, CaptionsByForm) {
  struct Case {
    QString form, forms, summary;
  } cases[] = {{"1099-MISC", "&Form 1099-MISC", "&Summary 1096"},
               {"W-2", "&Form W-2", "&Summary W-3"},
               {"W-2C", "&Form W-2c", "&Summary W-3c"}};
  TDotMatrixDlg dlg;
  for (const auto& c : cases) {
    dlg.SetupForForm(c.form);
    EXPECT_EQ(dlg.chForm->text(), c.forms);
    EXPECT_EQ(dlg.chSummary->text(), c.summary);
  }
}

TEST(DotMatrixDlg, BoxesPrintButtonAndMarking) {
  TDotMatrixDlg dlg;
  EXPECT_EQ(DotMatrixDlg, &dlg);
  int prints = 0;
  dlg.OnPrint = [&] { ++prints; };
  EXPECT_FALSE(dlg.bPrint->isEnabled());
  dlg.SetAllowMarkPrinted(true);
  dlg.chForm->click();
  EXPECT_TRUE(dlg.bPrint->isEnabled());
  EXPECT_TRUE(dlg.chMarkPrinted->isEnabled());
  dlg.chSummary->click();
  EXPECT_FALSE(dlg.chForm->isChecked());
  EXPECT_FALSE(dlg.chMarkPrinted->isEnabled());
  dlg.bPrint->click();
  EXPECT_EQ(prints, 1);
  dlg.SetPrinting(true);
  EXPECT_FALSE(dlg.bPrint->isEnabled());
  EXPECT_EQ(dlg.bCancel->text(), "Cancel");
  dlg.show();
  EXPECT_FALSE(dlg.close());  // refused while printing
  dlg.SetPrinting(false);
  EXPECT_EQ(dlg.bCancel->text(), "Close");
  EXPECT_TRUE(dlg.close());
}

TEST(DotMatrixDlg, SingleRecordAlignmentAndGeneralInfo) {
  TDotMatrixDlg dlg;
  EXPECT_TRUE(dlg.IsRecordSelected(5));
  dlg.SetSingleRecord(3);
  EXPECT_FALSE(dlg.IsRecordSelected(5));
  EXPECT_TRUE(dlg.IsRecordSelected(3));
  dlg.AnnounceAlignment();
  EXPECT_TRUE(dlg.lbMessage->text().isEmpty());
  dlg.chAlign->click();
  dlg.AnnounceAlignment();
  EXPECT_EQ(dlg.lbMessage->text(), "The alignment you requested is now printing!");
  dlg.AddGeneralInfo("A");
  dlg.AddGeneralInfo("B");
  EXPECT_EQ(dlg.GeneralInfo, "AB");
  dlg.AddGeneralInfo("");
  EXPECT_TRUE(dlg.GeneralInfo.isEmpty());
}

// F1 on the dialog's groups: " Target Printer " 321, " Client Information " 322,
// " Designated Forms " 323; elsewhere the dialog's own 325 (typed from the dialog's
// description).
TEST(DotMatrixDlg, EachGroupHasItsOwnHelpTopic) {
  TDotMatrixDlg dlg;
  const struct {
    const char* group;
    int topic;
  } groups[] = {{" Target Printer ", 321}, {" Client Information ", 322}, {" Designated Forms ", 323}};
  for (const auto& g : groups) {
    QGroupBox* box = nullptr;
    for (QGroupBox* b : dlg.findChildren<QGroupBox*>())
      if (b->title() == g.group) box = b;
    ASSERT_TRUE(box) << g.group;
    EXPECT_EQ(fvui::HelpContextAt(box), g.topic) << g.group;
  }
  EXPECT_EQ(fvui::HelpContextAt(dlg.lbMessage), 325);
}

// "[ SINGLE RECORD ]" blinks while a single record is to be printed: the dialog's blink timer
// runs and each of its beats shows or hides the label by turns; without one it stays hidden.
TEST(DotMatrixDlg, TheSingleRecordLabelBlinks) {
  TDotMatrixDlg dlg;
  dlg.show();
  auto* blink = dlg.findChild<QTimer*>("SingleRecordBlink");
  ASSERT_TRUE(blink);
  EXPECT_TRUE(blink->isActive());
  EXPECT_GT(blink->interval(), 0);
  auto beats = [&](int n) {
    QList<bool> shown;
    for (int i = 0; i < n; ++i) {
      QMetaObject::invokeMethod(blink, "timeout");
      shown << dlg.lbSingleRecord->isVisible();
    }
    return shown;
  };
  EXPECT_EQ(beats(3), (QList<bool>{false, false, false}));
  dlg.SetSingleRecord(3);
  EXPECT_TRUE(dlg.lbSingleRecord->isVisible());
  EXPECT_EQ(beats(4), (QList<bool>{false, true, false, true}));
  dlg.SetSingleRecord(0);
  EXPECT_EQ(beats(2), (QList<bool>{false, false}));
}
