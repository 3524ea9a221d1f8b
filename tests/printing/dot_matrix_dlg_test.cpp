// The dot-matrix dialog: captions by form, exclusive boxes, marking, printing state.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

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
