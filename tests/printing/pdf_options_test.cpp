// The PDF options dialog: naming buttons by form, the naming field, encryption and single file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/ScriptedPrompter.h"
#include "printing/PDFOptions.h"

// One dialog serves all the cases in turn, so each Prepare must also undo what the form before it
// left enabled: rbAccount is on for 1099-MISC and has to be off again for W-2G.
TEST(PDFOptions, NamingButtonsByForm) {
  struct Case {
    QString form;
    bool account, control, kiosk;
  } cases[] = {
      {"1099-MISC", true, false, false},
      {"W-2G", false, false, false},
      {"1095-B", false, true, false},
      {"W-2", false, true, true},
  };
  TfmPDFOptions dlg;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form.toStdString());
    dlg.Prepare(c.form);
    EXPECT_EQ(dlg.windowTitle(), c.form + " - PDF Output Options");
    EXPECT_EQ(dlg.rbAccount->isEnabled(), c.account);
    EXPECT_EQ(dlg.rbControl->isEnabled(), c.control);
    EXPECT_EQ(dlg.rbKIOSK->isEnabled(), c.kiosk);
    EXPECT_TRUE(dlg.chCombine->isChecked());
    // Prepare leaves no naming chosen, so the naming field is empty and OK waits for a choice.
    EXPECT_FALSE(dlg.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
    EXPECT_TRUE(dlg.NamingField().isEmpty());
  }
  dlg.Prepare("W-2C");
  dlg.rbTIN->click();
  EXPECT_EQ(dlg.NamingField(), "SSN");
  EXPECT_TRUE(dlg.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
}

TEST(PDFOptions, EncryptedNeedsAPasswordAndDropsCombining) {
  TfmPDFOptions dlg;
  dlg.Prepare("1099-MISC");
  QPushButton* ok = dlg.Buttons->button(QDialogButtonBox::Ok);
  dlg.rbEncrypted->click();
  EXPECT_EQ(dlg.NamingField(), "RGuid");
  EXPECT_FALSE(dlg.chCombine->isChecked());
  EXPECT_FALSE(dlg.chCombine->isEnabled());
  // The naming field is already set here; it is the empty password that keeps OK disabled.
  EXPECT_FALSE(ok->isEnabled());
  dlg.edPassword->setText("pw");
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_EQ(dlg.Password(), "pw");
  // Choosing another naming ticks combining again and makes Password() empty at once; the text box
  // itself is checked for clearing after the next Prepare.
  dlg.rbAccount->click();
  EXPECT_TRUE(dlg.chCombine->isChecked());
  EXPECT_EQ(dlg.Password(), "");
  dlg.Prepare("1099-MISC");
  EXPECT_TRUE(dlg.edPassword->text().isEmpty());
}

TEST(PDFOptions, SingleFileLocksNamingAndUncheckingResets) {
  TfmPDFOptions dlg;
  dlg.Prepare("1099-K");
  dlg.rbTIN->click();
  dlg.chSingleFile->click();
  EXPECT_FALSE(dlg.gbNaming->isEnabled());
  EXPECT_FALSE(dlg.chCombine->isEnabled());
  // Unticking does not bring back the TIN choice made earlier, so a naming has to be chosen again.
  dlg.chSingleFile->click();
  EXPECT_TRUE(dlg.gbNaming->isEnabled());
  EXPECT_TRUE(dlg.NamingField().isEmpty());
}

// Shown, the dialog takes the focus to the TIN button and beeps once.
TEST(PDFOptions, ShowingItFocusesTheTinButtonAndBeeps) {
  // The script is declared first because usePrompter refers to it, and both precede the dialog so
  // that its beeps are counted here.
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter usePrompter{script};
  TfmPDFOptions dlg;
  dlg.Prepare("1099-MISC");
  dlg.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(dlg.focusWidget(), dlg.rbTIN);
  EXPECT_EQ(script.beeps().size(), 1);
  // Hiding makes the next show() a new showing; the beep count runs on from 1 to 2.
  dlg.hide();
  dlg.Prepare("1099-INT");
  dlg.show();
  EXPECT_EQ(dlg.focusWidget(), dlg.rbTIN);
  EXPECT_EQ(script.beeps().size(), 2) << "every showing";
}
