// Faults of single form windows, tried in the assembled program as a user meets them: the
// 1099-OID e-mail box keeps what is typed, a new 1098-T or 1098-E return starts as "SSN", the
// 1098 cooperative block opens the client window on its 1098 set-up page and a shareholder's
// street goes on to the next return, 1099-B boxes 1b and 1c refuse dates after 12/31/2016 and
// its B-Notices pane follows the table, and the 1098-E and 1098-T W-9 buttons name Form W-9S.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "controls/TaxPanel.h"
#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "shell/Main.h"
#include "tests/app/app_fixture.h"
#include "tests/forms/common/form_typing.h"

namespace apptest {
namespace {

using fvui::DialogResult;

const Values kRecipient = {{"TINType", "SSN"},     {"TIN", "123456789"},    {"Name1", "JOHN DOE"},
                           {"Street", "5 ELM ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                           {"Zip", "62704"}};

class FormFaultsTest : public AssembledProgramTest {
 protected:
  // Every form window closed, its MDI frame too (the program opens a few at a time).
  static void CloseWindows() {
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer();
    fvMain->show();
    QApplication::setActiveWindow(fvMain);
    fvMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fvMain));
  }
  // Saves the return being edited as the F8 key does.
  static void Save(fvform::TFormWindow* w) {
    w->lbRecNo->setFocus();
    QTest::keyClick(w->lbRecNo, Qt::Key_F8);
    QCoreApplication::processEvents();
  }
};

TEST_F(FormFaultsTest, TheOidEmailBoxKeepsTheAddressTyped) {
  fvform::TFormWindow* w = OpenForm("1099-OID");
  ASSERT_TRUE(w);
  // One e-mail edit, the one in the form's own box, and it is bound.
  const QList<QLineEdit*> emails = w->findChildren<QLineEdit*>("edEmail");
  ASSERT_EQ(emails.size(), 1);
  QLineEdit* email = emails.first();
  EXPECT_TRUE(email->isVisibleTo(w));
  w->muMainFileNewClick();
  ASSERT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
  formtest::SetFields(*w->txForm, kRecipient);
  email->setFocus();
  QTest::keyClicks(email, "JOHN@EXAMPLE.COM");
  Save(w);
  ASSERT_EQ(w->txForm->state(), fvdb::DatasetState::Browse)
      << script.texts().join(" | ").toStdString();
  const auto rows = FVDM->ZADOVeroDoreBase.select("SELECT Email FROM {T00DABC}");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows.first().value(0).toString().trimmed().toUpper(), "JOHN@EXAMPLE.COM");
}

TEST_F(FormFaultsTest, ANewReturnTakesTheTinTypeItsFormSays) {
  const struct {
    const char* form;
    const char* prefix;
    const char* newType;  // after a return with an EIN was shown
  } cases[] = {{"1098-T", "T008", "SSN"}, {"1098-E", "T002", "SSN"}, {"1098-C", "T00X", "EIN"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    formtest::AddReturnsTo(c.prefix, {formtest::With(kRecipient, {{"TINType", "EIN"}})});
    fvform::TFormWindow* w = OpenForm(c.form);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->txForm->fieldByName("TINType").asString().trimmed(), "EIN");
    w->muMainFileNewClick();
    ASSERT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
    EXPECT_EQ(w->txForm->fieldByName("TINType").asString().trimmed(), c.newType);
    w->txForm->cancel();
    CloseWindows();
  }
}

TEST_F(FormFaultsTest, TheCooperativeBlockOpensTheClientOnIts1098SetUpPageAndTheStreetGoesOn) {
  formtest::SetClient({{"T98TotalShares", 1000.0}});
  fvMain->Settings().RepeatCSZ = true;
  formtest::AddReturnsTo("T003", {formtest::With(kRecipient, {{"Street", "12 COOP LN"}})});
  fvform::TFormWindow* w = OpenForm("1098");
  ASSERT_TRUE(w);
  // The next shareholder of the building.
  w->muMainFileNewClick();
  ASSERT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(w->txForm->fieldByName("Street").asString(), "12 COOP LN");
  EXPECT_EQ(w->txForm->fieldByName("City").asString(), "SPRINGFIELD");
  w->txForm->cancel();

  // A click on the block: the client window on its 1098 page.
  QWidget* block = w->Box("pnCoopInformation");
  ASSERT_TRUE(block);
  QString page;
  for (QWidget* target : {block, static_cast<QWidget*>(block->findChild<QLabel*>())}) {
    if (!target) continue;
    QApplication::setActiveWindow(fvMain);  // as again after the dialog closed
    page.clear();
    script.clear();
    script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          if (auto* pages = d.findChild<QTabWidget*>())
            page = pages->tabText(pages->currentIndex());
        },
        "Edit Filer");
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, 3));
    QCoreApplication::processEvents();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(page, "1098 Setup") << target->objectName().toStdString();
  }

  // Not a cooperative: the street is not carried.
  CloseWindows();
  formtest::SetClient({{"T98TotalShares", 0.0}});
  w = OpenForm("1098");
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  EXPECT_EQ(w->txForm->fieldByName("Street").asString().trimmed(), "");
  w->txForm->cancel();
}

// Boxes 1b and 1c refuse a date after the end of the year after the reporting year as it is
// typed: leaving the box, or saving while still in it, keeps the return's date; a save asks
// nothing about it.
TEST_F(FormFaultsTest, BoxesOneBAndOneCOf1099BRefuseDatesAfterTheNextYearsEnd) {
  formtest::AddReturnsTo("T00B", {formtest::With(kRecipient, {{"Description", "100 SH XYZ"}})});
  fvform::TFormWindow* w = OpenForm("1099-B");
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->pnBNotices);
  EXPECT_TRUE(w->pnBNotices->isEnabled());
  fvdb::Table& t = *w->txForm;
  const struct {
    const char* control;
    const char* field;
    const char* typed;
    bool leave;    // else saved with F8 while still in the box
    bool refused;  // the return keeps 12/31/2016
  } cases[] = {{"edAcquired", "Acquisition", "12/31/2016", true, false},
               {"edAcquired", "Acquisition", "01/01/2017", true, true},
               {"edAcquired", "Acquisition", "03/03/2018", false, true},
               {"edDisposed", "Disposition", "12/31/2016", true, false},
               {"edDisposed", "Disposition", "01/01/2017", true, true},
               {"edDisposed", "Disposition", "03/03/2018", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " " + c.typed);
    auto* e = qobject_cast<QLineEdit*>(w->Control(c.control));
    ASSERT_TRUE(e);
    script.clear();
    t.edit();
    if (c.leave) {
      formtest::RetypeAndLeave(e, c.typed);
      // Refused as the box is left: the box shows the return's date again.
      EXPECT_EQ(e->text(), c.refused ? "12/31/2016" : c.typed);
      // The B-Notices pane is off while a return is edited.
      EXPECT_FALSE(w->pnBNotices->isEnabled());
      Save(w);
    } else {
      e->setFocus();
      e->selectAll();
      e->del();
      formtest::TypeInto(e, c.typed);
      QTest::keyClick(e, Qt::Key_F8);
      QCoreApplication::processEvents();
    }
    EXPECT_EQ(t.state(), fvdb::DatasetState::Browse) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(t.fieldByName(c.field).asDate(), QDate(2016, 12, 31));
    EXPECT_TRUE(script.texts().filter("exceeds maximum").isEmpty());
    EXPECT_TRUE(w->pnBNotices->isEnabled());
  }
}

TEST_F(FormFaultsTest, TheW9ButtonsOfTheStudentAndLoanFormsNameFormW9S) {
  const struct {
    const char* form;
    const char* text;
    const char* hint;
  } cases[] = {{"1098-E", "W-9S", "W-9S status"},
               {"1098-T", "W-9S", "W-9 status"},
               {"1098-C", "W-9", "W-9 status"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = OpenForm(c.form);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->sbW9);
    EXPECT_EQ(w->sbW9->text(), c.text);
    EXPECT_EQ(w->sbW9->toolTip(), c.hint);
    CloseWindows();
  }
}

}  // namespace
}  // namespace apptest
