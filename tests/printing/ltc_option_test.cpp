// The 1099-LTC addressee dialog: no carried-over choice, OK only after a choice, the templates.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>

#include "printing/LTCOption.h"

TEST(LTCOption, EachShowingStartsWithoutAChoice) {
  TfmLTCOption dlg;
  QPushButton* ok = dlg.Buttons->button(QDialogButtonBox::Ok);
  EXPECT_FALSE(ok->isEnabled());
  dlg.rbInsured->setChecked(true);
  EXPECT_EQ(dlg.ItemIndex(), 1);
  EXPECT_TRUE(ok->isEnabled());
  // Showing the dialog clears the choice made above and disables OK again; ItemIndex is then -1.
  dlg.show();
  EXPECT_EQ(dlg.ItemIndex(), -1);
  EXPECT_FALSE(ok->isEnabled());
  dlg.rbPolicyholder->setChecked(true);
  EXPECT_EQ(dlg.ItemIndex(), 0);
  dlg.hide();
}

// The order of each list counts: instructions page, form copy, then mailer. Index 0 is the
// policyholder, 1 the insured, and -1, no choice, gives no templates.
TEST(LTCOption, PressureSealTemplatesByAddressee) {
  EXPECT_EQ(TfmLTCOption::PressureSealTemplates(0), (QStringList{"LTCBI", "LTCB", "LTRPSEAL"}));
  EXPECT_EQ(TfmLTCOption::PressureSealTemplates(1), (QStringList{"LTCCI", "LTCC", "LTRPSEALI"}));
  EXPECT_TRUE(TfmLTCOption::PressureSealTemplates(-1).isEmpty());
}
