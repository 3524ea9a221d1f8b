// The client window's controls driven as a user does: the sponsor's foreign address, the ALE
// group's "&Manage" dialog, the Customize captions, the W-3 "&Copy", the sick-pay amount, the
// country drop-down, "&Help" per page, F8 and Page Up/Page Down, and the state-id grid's
// double-click and Delete key.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "controls/Custbtn.h"
#include "clients/FVCli.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/HintText.h"
#include "tests/clients/clients_fixture.h"

namespace clienttest {
namespace {

// Drives a TfvClient window over the test data module: the tests add rows by SQL, build the window
// through Edit or by hand, send it clicks, keys and focus changes, then check its widgets, its
// hints and the dm->Client record behind them. SetUp leaves the list's Client dataset on ACME, the
// client the windows open on unless a test moves it. Answers to dialogs and message boxes are
// queued in script before the action that raises them. Tests that leave Client in edit or insert
// state cancel it before the window is destroyed.
class ControlsTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    AddClient("ACME", "Acme");
    // Later tests depend on these values: the TIN is shown as 12-3456789 and matches an ALE
    // member, and the contact and telephone are what the W-3 copy brings over.
    dm->ZADOVeroDoreBase.execSql(
        "UPDATE {Client} SET TIN = '123456789', TelephoneForQuestions = '(555) 123-4567', "
        "ContactForQuestions = 'Pat Lee' WHERE Id = 'ACME'");
    // The update went past the open dataset by SQL, so the list is read again before ACME is made
    // its current row.
    List().Client.refresh();
    ASSERT_TRUE(List().Client.findKey({"ACME"}));
  }
  // The mode must be set before FormShow, which fills the window for it. FormShow is called
  // directly and nothing appears on screen, so a test that needs real focus also calls show().
  std::unique_ptr<TfvClient> Edit() {
    auto w = std::make_unique<TfvClient>();
    w->SetMode(TfvClient::ModeEdit);
    w->FormShow();
    return w;
  }
  // Reads the dataset's current record, so it sees values that were changed but not yet posted;
  // Count is the way to see what reached the table.
  QString Text(const char* field) const { return dm->Client.fieldByName(field).asString(); }
  // Delivers the press straight to the target before returning, whether or not the target has the
  // focus. The event carries no text, so it suits command keys and not typed characters.
  static void Key(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
  }
  QString PageName(TfvClient& w) const { return w.Pages->tabText(w.Pages->currentIndex()); }
};

TEST_F(ControlsTest, SponsorForeignAddressSwitchesItsParts) {
  auto w = Edit();
  ASSERT_EQ(w->cbSponsorForeign->text(), "&Foreign Address");
  // Both helpers below return true for an empty list, so the lists must be shown to have members
  // first.
  ASSERT_FALSE(w->SponsorDomestic.isEmpty());
  ASSERT_FALSE(w->SponsorForeignParts.isEmpty());
  auto enabled = [](const QList<QWidget*>& ws) {
    for (QWidget* x : ws)
      if (!x->isEnabled()) return false;
    return true;
  };
  // Not the opposite of the helper above: a list with some parts on and some off fails both, so a
  // partial switch is caught.
  auto disabled = [](const QList<QWidget*>& ws) {
    for (QWidget* x : ws)
      if (x->isEnabled()) return false;
    return true;
  };
  EXPECT_TRUE(enabled(w->SponsorDomestic));
  EXPECT_TRUE(disabled(w->SponsorForeignParts));
  w->cbSponsorForeign->click();
  // The click reaches the record at once, without a post, which is why the test ends with a
  // cancel.
  EXPECT_TRUE(dm->Client.fieldByName("A95BSponsorForeign").asBoolean());
  EXPECT_TRUE(disabled(w->SponsorDomestic));
  EXPECT_TRUE(enabled(w->SponsorForeignParts));
  w->cbSponsorForeign->click();
  EXPECT_TRUE(enabled(w->SponsorDomestic));
  EXPECT_TRUE(disabled(w->SponsorForeignParts));
  dm->Client.cancel();
}

TEST_F(ControlsTest, ManageOpensTheMemberDialogEditableAsTheGroupAndTheClickSay) {
  // The second member repeats ACME's own name and TIN, which is what the red row at the end of the
  // test depends on.
  dm->ZADOVeroDoreBase.execSql(
      "INSERT INTO {ALEGroup} (ClientID, MFTE, Name1, TIN) VALUES "
      "('ACME', 5, 'Member A', '111111111'), ('ACME', 7, 'Acme', '123456789')");
  dm->FilterALEGroup("ACME");
  auto w = Edit();
  EXPECT_EQ(w->lbMembers->text(), "2 of 30");
  EXPECT_EQ(w->bManage->text(), "&Manage");
  struct Seen {
    QString title;
    QStringList labels;
    // Starts true so that the EXPECT_FALSE after the button's click cannot pass unless the dialog
    // really opened and was looked at.
    bool autoEdit = true;
  };
  // The returned callback holds a reference, so the Seen passed in must outlive the dialog. The
  // cast to a reference throws if some other kind of dialog turns up.
  auto look = [](Seen& seen) {
    return [&seen](QDialog& d) {
      auto& view = dynamic_cast<fvui::DbRecordViewDialog&>(d);
      seen.title = d.windowTitle();
      seen.autoEdit = view.dataSource()->autoEdit();
      for (QLabel* l : d.findChildren<QLabel*>()) seen.labels << l->text();
    };
  };
  // Taken before either dialog opens, to be compared with the setting left after both have closed.
  const bool sourceAutoEdit = dm->ALEGroupDS->autoEdit();
  Seen fromButton, fromGrid;
  script.answerDialog(QDialog::Rejected, look(fromButton), "ALE Group Management");
  w->bManage->click();
  EXPECT_EQ(fromButton.title, "ALE Group Management");
  for (const char* label : {"&ALE Group Member Name", "Name Line 2 (optional)", "&EIN",
                            "Name Control", "Ave. &Monthly Employees"})
    EXPECT_TRUE(fromButton.labels.contains(label)) << label;
  EXPECT_FALSE(fromButton.autoEdit) << "a group with members is edited with the edit button";
  script.answerDialog(QDialog::Rejected, look(fromGrid), "ALE Group Management");
  emit w->AleGrid->doubleClicked(w->AleGrid->model()->index(0, 0));
  EXPECT_TRUE(fromGrid.autoEdit) << "a double-click edits at once";
  EXPECT_EQ(dm->ALEGroupDS->autoEdit(), sourceAutoEdit)
      << "the data module's source is given back as it was";
  // The client itself among the members is drawn white on red.
  w->Pages->setTabVisible(w->Pages->indexOf(w->pgALEGroup), true);
  // The window is never shown, so the page is made current and the window given a size for the
  // grid to have an area to paint.
  w->Pages->setCurrentWidget(w->pgALEGroup);
  w->resize(700, 500);
  const QImage drawn = w->AleGrid->grab().toImage();
  // Only pure red counts, so white text and its blended edges are left out; the limit of 50 asks
  // for a filled background and not a few stray pixels.
  int red = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      if (drawn.pixelColor(x, y) == QColor(Qt::red)) ++red;
  EXPECT_GT(red, 50);
  EXPECT_NO_THROW(script.verify());
}

// The counterpart of the two-member case: with no member yet, the same button opens the dialog
// with automatic editing on.
TEST_F(ControlsTest, ManageOnAnEmptyGroupTypesAtOnce) {
  dm->FilterALEGroup("ACME");
  auto w = Edit();
  EXPECT_EQ(w->lbMembers->text(), "0 of 30");
  // Starts false, so the final check passes only if the callback ran and found the setting on.
  bool autoEdit = false;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        autoEdit = dynamic_cast<fvui::DbRecordViewDialog&>(d).dataSource()->autoEdit();
      },
      "ALE Group Management");
  w->bManage->click();
  EXPECT_TRUE(autoEdit);
  EXPECT_NO_THROW(script.verify());
}

TEST_F(ControlsTest, CustomizeCaptionsFollowSuppressInstructions) {
  struct Case {
    bool suppressed;
    const char *sealTop, *sealBottom, *pageTop, *pageBottom;
  };
  // Suppressing takes "Instructions" out of both layouts. On the pressure seal form Copy B moves
  // up to the top and Copy 2 takes the bottom; one per page keeps Copy B on top and only its
  // bottom changes.
  const Case cases[] = {
      {false, "Instructions", "Copy B for Recipient", "Copy B for Recipient", "Instructions"},
      {true, "Copy B for Recipient", "Copy 2", "Copy B for Recipient", "Copy 2"},
  };
  auto w = Edit();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suppressed);
    // Clicks only when the box differs from the case, so the result does not depend on how the
    // window opened.
    if (w->cbSuppressInstructions->isChecked() != c.suppressed) w->cbSuppressInstructions->click();
    EXPECT_EQ(w->lbPressureSealTop->text(), c.sealTop);
    EXPECT_EQ(w->lbPressureSealBottom->text(), c.sealBottom);
    EXPECT_EQ(w->lbOnePerPageTop->text(), c.pageTop);
    EXPECT_EQ(w->lbOnePerPageBottom->text(), c.pageBottom);
  }
  dm->Client.cancel();
}

TEST_F(ControlsTest, W3CopyIsEnabledInItsGroupAndCopiesTheContact) {
  auto w = Edit();
  // The copy button follows the keyboard focus, so this test needs a shown, active window, and
  // each focus change is followed by processEvents before the button is checked.
  w->show();
  w->activateWindow();
  QApplication::processEvents();
  auto* telephone = w->gbW3Contact->findChild<QLineEdit*>("edTelephone");
  ASSERT_TRUE(telephone);
  w->Pages->setCurrentWidget(w->pgContacts);
  // This field is on the same page but outside the W-3 group, so focus here must leave the button
  // disabled.
  w->edTelephoneForQuestions->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(w->bCopyW3Contact->isEnabled());
  telephone->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(w->bCopyW3Contact->isEnabled());
  // A click made in code does not move the focus, so the button's group keeps it while the values
  // are copied.
  w->bCopyW3Contact->click();
  EXPECT_EQ(Text("Contact"), "Pat Lee");
  EXPECT_EQ(Text("Telephone"), "(555) 123-4567");
  dm->Client.cancel();
  w->hide();
}

TEST_F(ControlsTest, SickPayAmountAndCountryCodeAreEdited) {
  auto w = Edit();
  dm->Client.edit();
  w->edSickPayWH->selectAll();
  // The characters travel as the events' text with no key code. The first one replaces the
  // selected amount, and the rest follow it.
  for (QChar ch : QString("125.50")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w->edSickPayWH, &press);
  }
  // Hands the typed text to the field, where "125.50" is read back as 125.5.
  w->edSickPayWH->commit();
  EXPECT_DOUBLE_EQ(dm->Client.fieldByName("W3ThirdPartySickPayWH").asFloat(), 125.5);
  dm->Client.cancel();
  // The country drop-down offers the Country table's codes.
  w->cbCountryCode->fillList();
  dm->Country.refresh();
  EXPECT_EQ(w->cbCountryCode->listRowCount(), dm->Country.recordCount());
  // Without this, an empty table matched by an empty list would pass the comparison above.
  EXPECT_GT(w->cbCountryCode->listRowCount(), 100);
}

TEST_F(ControlsTest, HelpOpensTheTopicOfTheCurrentPage) {
  auto w = Edit();
  // Topics typed from the window's page table.
  const std::pair<QWidget*, int> cases[] = {{w->pgGeneral, 1400},   {w->pgCorporate, 1410},
                                            {w->pgContacts, 1420},  {w->pgStateId, 1430},
                                            {w->pgW2Setup, 1440},   {w->pg1098Setup, 1450},
                                            {w->pgCustomize, 2320}, {w->pg1098TInstructions, 1960},
                                            {w->pgSponsor, 3970},   {w->pgALEGroup, 4010},
                                            {w->pgDGE, 4100}};
  for (const auto& [page, topic] : cases) {
    // Shown first so that the page can be made current even when the window keeps its tab hidden
    // for this client.
    w->Pages->setTabVisible(w->Pages->indexOf(page), true);
    w->Pages->setCurrentWidget(page);
    // Emptied for each page, so the count of one belongs to this click alone.
    main.calls.clear();
    w->bHelp->click();
    EXPECT_EQ(main.calls.count("ShowHelpContext(" + QString::number(topic) + ")"), 1) << topic;
  }
}

TEST_F(ControlsTest, PageKeysAndArrowsMoveOverTheVisiblePagesAndF8Saves) {
  auto w = Edit();
  ASSERT_EQ(PageName(*w), "General");
  Key(w->edName1, Qt::Key_PageDown);
  EXPECT_EQ(PageName(*w), "Corporate");
  // The first press goes from Corporate back to General; the second wraps round from the first
  // page to the last visible one.
  Key(w->edName1, Qt::Key_PageUp);
  Key(w->edName1, Qt::Key_PageUp);
  EXPECT_EQ(PageName(*w), "1098 Setup") << "the hidden request pages are passed over";
  // The arrows are flat shadow buttons.
  EXPECT_NE(qobject_cast<TShadowButton*>(w->bNextPage), nullptr);
  EXPECT_NE(qobject_cast<TShadowButton*>(w->bPriorPage), nullptr);
  // Next wraps from the last visible page to General, and Prior wraps back again.
  w->bNextPage->click();
  EXPECT_EQ(PageName(*w), "General");
  w->bPriorPage->click();
  EXPECT_EQ(PageName(*w), "1098 Setup");
  // F8 saves and closes, as OK.
  dm->Client.edit();
  dm->Client.fieldByName("Name1").setAsString("Acme Two");
  Key(w->edName1, Qt::Key_F8);
  EXPECT_EQ(w->result(), QDialog::Accepted);
  // Counted in the table by SQL, so it passes only if F8 saved the name and did not just close the
  // window.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM {Client} WHERE Name1 = :id", "Acme Two"), 1);
}

TEST_F(ControlsTest, ShowingSetsTheContactCheckAndTheStateHints) {
  AddClient("BARE", "Bare");
  // ACME has its contact from SetUp, while BARE is given none here; the list is moved to each
  // client before its window opens.
  for (const auto& [id, contact] : {std::pair{"ACME", true}, std::pair{"BARE", false}}) {
    SCOPED_TRACE(id);
    List().Client.refresh();
    ASSERT_TRUE(List().Client.findKey({id}));
    auto w = Edit();
    auto* printContact = w->findChild<QCheckBox*>("cbPrintContact");
    ASSERT_TRUE(printContact);
    EXPECT_EQ(printContact->text(), "Print contact after telephone");
    EXPECT_EQ(printContact->isEnabled(), contact) << "enabled only with a contact";
    EXPECT_EQ(fvui::hintOf(w->bDeleteState), "(with confirmation)|");
    // Choosing a state must put its code into the tax box's hint without the row being saved.
    w->cbState->setCurrentText("NJ");
    EXPECT_EQ(fvui::hintOf(w->cbStateTax), "Indicates whether or not wages are taxable in NJ|");
  }
}

TEST_F(ControlsTest, TheModePictureSaysTheMode) {
  {
    auto w = Edit();
    // The hint has to follow the dataset's state by itself: edit and cancel are called on the
    // dataset, not through the window.
    EXPECT_EQ(fvui::hintOf(w->lbMode), "Browse mode|");
    dm->Client.edit();
    EXPECT_EQ(fvui::hintOf(w->lbMode), "Edit mode|");
    dm->Client.cancel();
    EXPECT_EQ(fvui::hintOf(w->lbMode), "Browse mode|");
  }
  {
    TfvClient w;
    w.SetMode(TfvClient::ModeNew);
    w.FormShow();
    EXPECT_EQ(fvui::hintOf(w.lbMode), "Add mode|");
    dm->Client.cancel();
  }
  // Copy mode asks this question while FormShow runs, so the answer has to be waiting beforehand.
  script.answer(fvui::DialogResult::No, "Are you creating a CORRECTION client");
  TfvClient w;
  w.SetMode(TfvClient::ModeCopy);
  w.FormShow();
  EXPECT_EQ(fvui::hintOf(w.lbMode), "Copy filer ACME|");
  dm->Client.cancel();
  EXPECT_NO_THROW(script.verify());
}

TEST_F(ControlsTest, StateGridDoubleClickFillsTheEditsAndDeleteKeyDeletes) {
  dm->ZADOVeroDoreBase.execSql(
      "INSERT INTO {CSID} (ClientID, State, StateID, StateIndicator) VALUES "
      "('ACME', 'NJ', '555', 1)");
  auto w = Edit();
  w->Pages->setCurrentWidget(w->pgStateId);
  ASSERT_FALSE(dm->Csid.isEmpty());
  // The signal is raised directly on the first row; the edits must then take that row's values,
  // with StateIndicator 1 read as a checked box.
  emit w->CsidGrid->doubleClicked(w->CsidGrid->model()->index(0, 0));
  EXPECT_EQ(w->cbState->currentText(), "NJ");
  EXPECT_EQ(w->edStateId->text(), "555");
  EXPECT_TRUE(w->cbStateTax->isChecked());
  // Without the main window "Confirm All Deletions" counts as on.
  script.answer(fvui::DialogResult::No, "Okay to delete\r\nNJ?");
  // Answering No leaves the row in place, so the same key can be tried again below with Yes and
  // the count go from 1 to 0.
  Key(w->CsidGrid, Qt::Key_Delete);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM {CSID} WHERE ClientID = :id", "ACME"), 1);
  script.answer(fvui::DialogResult::Yes, "Okay to delete\r\nNJ?");
  Key(w->CsidGrid, Qt::Key_Delete);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM {CSID} WHERE ClientID = :id", "ACME"), 0);
  EXPECT_NO_THROW(script.verify());
}

TEST_F(ControlsTest, DoesNotApplyDisablesTheAgentEins) {
  auto w = Edit();
  fvui::DbRadioGroup* agent = nullptr;
  // The group is found by its exact title, spaces and ampersand included; changing the caption
  // makes the assertion below fail.
  for (auto* r : w->findChildren<fvui::DbRadioGroup*>())
    if (r->title() == " A&gent Information ") agent = r;
  ASSERT_TRUE(agent);
  ASSERT_EQ(w->AgentEINs.size(), 2);
  // (item, agent EIN edits enabled)
  for (const auto& [item, enabled] :
       {std::pair{3, false}, std::pair{0, true}, std::pair{3, false}, std::pair{2, true}}) {
    SCOPED_TRACE(agent->items().value(item).toStdString());
    agent->chooseItem(item);
    for (fvui::DbEdit* e : w->AgentEINs)
      EXPECT_EQ(e->isEnabled(), enabled) << e->objectName().toStdString();
  }
  dm->Client.cancel();
}

TEST_F(ControlsTest, TransferAgentFollowsItsNameLineTwo) {
  dm->ZADOVeroDoreBase.execSql(
      "UPDATE {Client} SET Name2 = 'Agent Co', TransferAgent = 1, CorporateName2 = 'Agent Co', "
      "CorporateTransferAgent = 1 WHERE Id = 'ACME'");
  List().Client.refresh();
  ASSERT_TRUE(List().Client.findKey({"ACME"}));
  auto w = Edit();
  struct Case {
    fvui::DbEdit* name2;
    QCheckBox* agent;
    const char* field;
  };
  for (const Case& c :
       {Case{w->edName2, w->cbTransferAgent, "TransferAgent"},
        Case{w->edCorporateName2, w->cbCorporateTransferAgent, "CorporateTransferAgent"}}) {
    SCOPED_TRACE(c.field);
    EXPECT_TRUE(c.agent->isEnabled()) << "a second name line lets the box be checked";
    c.name2->setFocus();
    c.name2->selectAll();
    // With everything selected, one Backspace empties the edit.
    Key(c.name2, Qt::Key_Backspace);  // typed away: the row goes into edit
    ASSERT_TRUE(c.name2->text().isEmpty());
    EXPECT_FALSE(c.agent->isEnabled());
    // Raised by hand, because the edit neither loses the focus nor gets Return. The box is
    // disabled as soon as the text is gone, but the flag in the record is checked only after this
    // signal.
    emit c.name2->editingFinished();
    EXPECT_FALSE(dm->Client.fieldByName(c.field).asBoolean())
        << "no transfer agent is filed without its name line";
  }
  dm->Client.cancel();
}

TEST_F(ControlsTest, CorporatePageShowsTheTinAndHidesStateZipForAForeignAddress) {
  dm->ZADOVeroDoreBase.execSql("UPDATE {Client} SET TINType = 'EIN' WHERE Id = 'ACME'");
  List().Client.refresh();
  ASSERT_TRUE(List().Client.findKey({"ACME"}));
  auto w = Edit();
  w->Pages->setCurrentWidget(w->pgCorporate);
  EXPECT_EQ(w->lbCorporateTIN->text(), "12-3456789");
  // isHidden is used because isVisible would be false for every widget of a window that was never
  // shown.
  EXPECT_FALSE(w->wCorporateStateZip->isHidden());
  w->cbCorporateForeign->click();
  EXPECT_TRUE(w->wCorporateStateZip->isHidden()) << "ST, Zip and Ext. leave the page";
  EXPECT_EQ(w->lbCorporateCity->text(),
            "City, province or state, country, ZIP or foreign postal code");
  w->cbCorporateForeign->click();
  EXPECT_FALSE(w->wCorporateStateZip->isHidden());
  EXPECT_EQ(w->lbCorporateCity->text(), "City");
  dm->Client.cancel();
}

TEST_F(ControlsTest, NameAndCopiedFromHintsAndTheRedTaxCaption) {
  {
    auto w = Edit();
    EXPECT_EQ(fvui::hintOf(w->lbName), "Acme|");
    EXPECT_TRUE(fvui::hintOf(w->lbSourceId).isEmpty()) << "no source: no hint";
    // The normal colour is remembered rather than assumed, so the check after focus out holds
    // under any palette.
    const QColor plain = w->cbStateTax->palette().color(QPalette::WindowText);
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(w->cbStateTax, &in);
    EXPECT_EQ(w->cbStateTax->palette().color(QPalette::WindowText), QColor(Qt::red));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w->cbStateTax, &out);
    EXPECT_EQ(w->cbStateTax->palette().color(QPalette::WindowText), plain);
  }
  script.answer(fvui::DialogResult::No, "Are you creating a CORRECTION client");
  TfvClient w;
  w.SetMode(TfvClient::ModeCopy);
  w.FormShow();
  // The copy remembers its source: the hint that was empty for an ordinary client now names ACME.
  EXPECT_EQ(fvui::hintOf(w.lbSourceId), "Filer was copied from Client ID \"ACME\"|");
  dm->Client.cancel();
  EXPECT_NO_THROW(script.verify());
}

}  // namespace
}  // namespace clienttest
