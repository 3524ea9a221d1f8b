// Faults of the shared window mechanisms, tried in the assembled program as a user meets them:
// the pickers show their columns, a master password set in the client window opens the form
// window's lock and its "Clear Password...", balloons take the hint colour and font chosen in
// Preferences, keep to the main window's one-pixel solid shadow, stay away while hints are off
// and over a disabled control (the W-2's "(F6) Compute FICA" among them), and the filter dialog
// takes a click on a field, has a money amount box and announces the W-2G wager list.
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include "clients/MasterPassword.h"
#include "controls/Balloon.h"
#include "controls/Toggler.h"
#include "core/fvdm/FVDMod.h"
#include "core/fvdm/uGetPasswordDlg.h"
#include "core/fvdm/uPasswordDlg.h"
#include "platform/db/Table.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/FontFaces.h"
#include "platform/ui/HintText.h"
#include "shell/FormPasswords.h"
#include "shell/Main.h"
#include "shell/Preferences.h"
#include "taxchild/uFilterDialog.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace uifaults {

using fvui::DialogResult;

// The titles of a grid's columns, as its header shows them.
QStringList Titles(const QTableView* grid) {
  QStringList titles;
  for (int c = 0; c < grid->model()->columnCount(); ++c)
    if (!grid->isColumnHidden(c))
      titles << grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  return titles;
}

// The tooltip request a control gets when the mouse rests on it.
void RestMouseOn(QWidget* w, QPoint at = QPoint(5, 5)) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &move);
  QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
  QCoreApplication::sendEvent(w, &help);
}

// A double click on the window's TIN box: the recipient (or employee) lookup.
void DoubleClickTin(fvform::TFormWindow* w) {
  ASSERT_TRUE(w->TINEdit);
  QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5),
                    w->TINEdit->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(w->TINEdit, &click);
  QCoreApplication::processEvents();
}

bool BalloonShown() {
  TBalloonHintWindow* w = fvMain->BalloonHint1->CurrentWindow();
  return w && w->isVisible();
}

// A master-password or password dialog answered with `text` (typed twice where it asks twice).
fvui::ScriptedPrompter::DialogScript Typing(const QString& text) {
  return [text](QDialog& d) {
    if (auto* get = qobject_cast<TfmGetPasswordDlg*>(&d)) get->Password->setText(text);
    if (auto* set = qobject_cast<TfmPasswordDlg*>(&d)) {
      set->Password->setText(text);
      set->Verify->setText(text);
    }
  };
}

class UiFaultsTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer();
    fvMain->show();
    QApplication::setActiveWindow(fvMain);
    fvMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fvMain));
  }
  void TearDown() override {
    if (fvMain && fvMain->BalloonHint1) fvMain->BalloonHint1->CancelHint();
    AssembledProgramTest::TearDown();
  }
  // A form window opened on one return (the commands that work on returns are enabled then).
  fvform::TFormWindow* OpenWithAReturn(const QString& form) {
    fvform::TFormWindow* w = OpenForm(form);
    if (!w) return nullptr;
    if (w->txForm->isEmpty()) {
      formtest::AddReturnsTo(w->Description().TablePrefix, {{{"TIN", "123456789"}}});
      w->txForm->refresh();
      w->FormActivate();
      QCoreApplication::processEvents();
    }
    return w;
  }
  // A second client, so that another client's returns can be picked.
  static void AddOtherClient() {
    formtest::EnsureClient("XYZ");
    fvdb::Table& client = FVDM->Client;
    ASSERT_TRUE(client.findKey({"XYZ"}));
    client.edit();
    client.fieldByName("Name1").setAsString("OTHER WORKS");
    client.fieldByName("TIN").setAsString("987654321");
    client.fieldByName("TINType").setAsString("EIN");
    client.fieldByName("TaxYear").setAsString("2015");
    client.fieldByName("CorrectedReturns").setAsBoolean(true);
    client.post();
    ASSERT_TRUE(client.findKey({"ABC"}));
  }
};

// --- pickers ------------------------------------------------------------------------------------

// Every picker a form window opens shows its columns, titled as the pickers' tables give them.
TEST_F(UiFaultsTest, EveryPickerOfAFormWindowShowsItsColumns) {
  AddOtherClient();
  ASSERT_FALSE(HasFatalFailure());
  struct Case {
    const char* form;
    std::function<void(fvform::TFormWindow*)> open;
    QStringList titles;    // empty: any titled columns
    const char* firstRow;  // a value the first row shows in its first column; "" none asked
  };
  const Case cases[] = {
      {"1099-MISC",
       [this](fvform::TFormWindow*) { Click("File", "Another Client's Returns..."); },
       {"Client ID", "Name", "Taxpayer ID", "TIN", "Year", "Corrected"},
       "XYZ"},
      {"1099-MISC",
       [](fvform::TFormWindow* w) { DoubleClickTin(w); },
       {"Taxpayer ID", "Name", "Street", "Apt.", "City", "State", "Zip", "WH"},
       ""},
      {"W-2",
       [](fvform::TFormWindow* w) { DoubleClickTin(w); },
       {"SSN", "LastName", "FirstName", "MiddleInitial", "Suffix", "City", "State", "Zip"},
       ""},
      {"1099-MISC", [this](fvform::TFormWindow*) { Click("File", "Locate..."); }, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form + (" " + c.titles.value(0, "Locate")).toStdString());
    fvform::TFormWindow* w = OpenWithAReturn(c.form);
    ASSERT_TRUE(w);
    script.clear();
    QStringList shown;
    QString first;
    bool checkBox = false;
    script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
      auto* lookup = qobject_cast<fvui::DbLookupDialog*>(&d);
      ASSERT_TRUE(lookup) << d.metaObject()->className();
      shown = Titles(lookup->grid());
      for (int col = 0; col < shown.size(); ++col)
        EXPECT_GT(lookup->grid()->columnWidth(col), 0) << shown[col].toStdString();
      const QAbstractItemModel* m = lookup->grid()->model();
      if (m->rowCount() > 0) first = m->data(m->index(0, 0), Qt::DisplayRole).toString().trimmed();
      // "Corrected" shows as a check box.
      if (shown.value(5) == "Corrected")
        checkBox = m->data(m->index(0, 5), Qt::CheckStateRole).toInt() == Qt::Checked;
    });
    c.open(w);
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    if (c.titles.isEmpty()) {
      EXPECT_FALSE(shown.isEmpty());
      for (const QString& t : shown) EXPECT_FALSE(t.trimmed().isEmpty());
    } else {
      EXPECT_EQ(shown, c.titles);
    }
    if (*c.firstRow) {
      EXPECT_EQ(first, c.firstRow);
    }
    if (c.titles.value(5) == "Corrected") {
      EXPECT_TRUE(checkBox);
    }
    CloseFormWindows();
  }
}

// --- the master password ------------------------------------------------------------------------

// A master password set in the client window (Edit Filer > "Master Password") is the one the
// form window's Lock, Unlock and Security > "Clear Password..." ask for.
TEST_F(UiFaultsTest, TheMasterPasswordSetInTheClientWindowOpensTheFormWindowsLocks) {
  fvform::TFormWindow* w = OpenForm("1099-MISC");
  ASSERT_TRUE(w);
  script.clear();
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) {
        QAbstractButton* master = ButtonByCaption(&d, "Master Password");
        ASSERT_TRUE(master);
        master->click();
      },
      "Edit Filer");
  script.answerDialog(QDialog::Accepted, Typing("Open Sesame"));
  Click("File", "Edit Filer \"ABC\"");
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  const auto rows = FVDM->ZADOVeroDoreBase.select("SELECT Password FROM {Client} WHERE Id = 'ABC'");
  ASSERT_EQ(rows.size(), 1);
  ASSERT_TRUE(IsFormPasswordVerifier(rows.first().value(0).toString()));
  w->FormActivate();
  QCoreApplication::processEvents();
  ASSERT_TRUE(w->sbLock);

  struct Step {
    const char* typed;
    bool locked;          // afterwards
    const char* refusal;  // "": none
  };
  const Step steps[] = {
      {"Open Sesame", true, ""},                // Lock
      {"open sesame", true, "Access denied!"},  // Unlock: passwords are case sensitive
      {"Open Sesame", false, ""},               // Unlock
  };
  script.setAcceptNotices(false);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.typed);
    script.clear();
    script.answerDialog(QDialog::Accepted, Typing(s.typed));
    if (*s.refusal) script.answer(DialogResult::Ok, s.refusal);
    w->sbLock->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(w->IsFormLocked("1099-MISC"), s.locked);
    if (*s.refusal) {
      EXPECT_EQ(script.prompts().back().caption, "Incorrect Master Password");
    }
  }

  // A form password, then cleared under the master password.
  script.setAcceptNotices(true);
  script.clear();
  script.answerDialog(QDialog::Accepted, Typing("formpw"));
  Click("Security", "Set Password...");
  EXPECT_TRUE(script.texts().contains("Password has been successfully recorded."))
      << script.texts().join(" | ").toStdString();
  script.clear();
  script.answerDialog(QDialog::Accepted, Typing("Open Sesame"));
  script.answer(DialogResult::Yes, "Okay to clear this client's 1099-MISC password?");
  Click("Security", "Clear Password...");
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  EXPECT_TRUE(script.texts().contains("Password has been successfully cleared."))
      << script.texts().join(" | ").toStdString();
  EXPECT_TRUE(FVDM->ZADOVeroDoreBase.select("SELECT PasswordM FROM {Client} WHERE Id = 'ABC'")
                  .first()
                  .value(0)
                  .toString()
                  .trimmed()
                  .isEmpty());
}

// --- balloons -----------------------------------------------------------------------------------

// The main window's balloon: the hint colour and font chosen in Preferences (the sample label
// "TEST (rest your mouse here ...)" shows them at once), a black frame and a one-pixel solid
// shadow, so that the window is the text plus 1 + 33 pixels wide and plus 1 + 38 high.
TEST_F(UiFaultsTest, TheBalloonTakesTheHintColourAndFontChosenInPreferences) {
  TBalloonHint* balloon = fvMain->BalloonHint1;
  EXPECT_EQ(balloon->ShadowDepth(), 1);
  EXPECT_EQ(balloon->ShadowStyle(), ssSolid);
  EXPECT_EQ(balloon->Style(), hsCustom);
  const QColor chosen(Qt::red);
  QFont chosenFont = fvui::NamedFont("Liberation Serif", 14, true);
  chosenFont.setItalic(true);
  bool asked = false;
  script.clear();
  script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
    auto& p = static_cast<TfvPreferences&>(d);
    const int red = [&] {
      for (int i = 0; i < p.HintColorCombo->count(); ++i)
        if (p.HintColorCombo->itemData(i).value<QColor>() == chosen) return i;
      return -1;
    }();
    ASSERT_GE(red, 0);
    p.HintColorCombo->setCurrentIndex(red);
    script.answerDialog(QDialog::Accepted, [&](QDialog& f) {
      static_cast<QFontDialog&>(f).setCurrentFont(chosenFont);
    });
    p.bHintFont->click();
    RestMouseOn(p.lbTestHints);
    ASSERT_TRUE(BalloonShown());
    TBalloonHintWindow* shown = balloon->CurrentWindow();
    const QString text = shown->Text();
    EXPECT_EQ(text, "Hints will appear like this...\n(this hint will disappear in " +
                        QString::number(fvMain->Settings().HintHideDelay) + " seconds)");
    EXPECT_EQ(shown->FillColor(), chosen);
    EXPECT_EQ(shown->FrameColor(), QColor(Qt::black));
    EXPECT_EQ(shown->font().family(), chosenFont.family());
    EXPECT_EQ(shown->font().pointSize(), 14);
    EXPECT_TRUE(shown->font().bold());
    EXPECT_TRUE(shown->font().italic());
    // The size: the text wrapped in the available width less 1 less 33, plus 1 + 33 (59 at
    // least) by plus 1 + 38; the available width is at most half the screen.
    const QPoint cursor = p.lbTestHints->mapToGlobal(QPoint(5, 5));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int available = std::min(
        screen.width() / 2, std::max(cursor.x() - screen.left(), screen.right() + 1 - cursor.x()));
    const QRect measured =
        QFontMetrics(shown->font())
            .boundingRect(QRect(0, 0, available - 1 - 33, 100000), Qt::TextWordWrap, text);
    EXPECT_EQ(shown->width(), std::max(59, measured.width() + 1 + 33));
    EXPECT_EQ(shown->height(), measured.height() + 1 + 38);
    asked = true;
    balloon->CancelHint();
    p.bCancelClick();
  });
  fvMain->muMainPreferencesDesktop->trigger();
  EXPECT_TRUE(asked);
  EXPECT_EQ(script.pending(), 0);
}

// Hints turned off in Preferences: no balloon (and no tooltip of the platform's), at once in the
// window and in the program after it; turned on again, balloons are back.
TEST_F(UiFaultsTest, TurningHintsOffStopsBalloons) {
  QWidget* target = new QWidget(fvMain);
  target->setGeometry(200, 200, 60, 30);
  fvui::setHint(target, "Print the register|Prints the register of the returns");
  target->show();
  RestMouseOn(target);
  EXPECT_TRUE(BalloonShown());
  fvMain->BalloonHint1->CancelHint();

  const auto setHints = [this](bool on) {
    script.clear();
    script.answerDialog(QDialog::Rejected, [on](QDialog& d) {
      auto& p = static_cast<TfvPreferences&>(d);
      p.chHintsDisabled->setChecked(!on);
      // Live: the dialog's own enabled controls show no balloon either.
      RestMouseOn(p.bOK);
      EXPECT_EQ(BalloonShown(), on && !fvui::shortHint(p.bOK->toolTip()).isEmpty());
      fvMain->BalloonHint1->CancelHint();
      p.bOK->click();
    });
    fvMain->muMainPreferencesDesktop->trigger();
    EXPECT_EQ(script.pending(), 0);
  };
  setHints(false);
  EXPECT_FALSE(fvMain->Settings().HintsEnabled);
  QToolTip::hideText();
  RestMouseOn(target);
  EXPECT_FALSE(BalloonShown());
  EXPECT_FALSE(QToolTip::isVisible());
  setHints(true);
  RestMouseOn(target);
  EXPECT_TRUE(BalloonShown());
  delete target;
}

// A balloon shows only over an enabled control: a disabled one shows none, its parent's
// neither. The W-2's "(F6) Compute FICA" shows its hint only while it can be used.
TEST_F(UiFaultsTest, ADisabledControlShowsNoBalloon) {
  QWidget* parent = new QWidget(fvMain);
  parent->setGeometry(200, 200, 120, 60);
  fvui::setHint(parent, "The panel|");
  auto* button = new QPushButton("Go", parent);
  button->setGeometry(10, 10, 60, 30);
  fvui::setHint(button, "Go on|Goes on with the run");
  parent->show();
  RestMouseOn(button);
  ASSERT_TRUE(BalloonShown());
  EXPECT_EQ(fvMain->BalloonHint1->CurrentWindow()->Text(), "Go on");
  fvMain->BalloonHint1->CancelHint();
  button->setEnabled(false);
  RestMouseOn(button);
  EXPECT_FALSE(BalloonShown());
  delete parent;

  SelectPayer({{"W2ComputeFICA", true}, {"W2TypeOfEmployer", "R"}});
  fvform::TFormWindow* w = OpenForm("W-2");
  ASSERT_TRUE(w);
  auto* fica = w->findChild<QPushButton*>("bUpdateFICA");
  ASSERT_TRUE(fica);
  struct Case {
    const char* employerType;  // "X" and "Q" compute no FICA
    bool balloon;
  };
  for (const Case& c : {Case{"R", true}, Case{"X", false}, Case{"R", true}}) {
    SCOPED_TRACE(c.employerType);
    formtest::SetClient({{"W2TypeOfEmployer", c.employerType}});
    w->RefreshPayerHeader();
    fvMain->BalloonHint1->CancelHint();
    RestMouseOn(fica);
    EXPECT_EQ(BalloonShown(), c.balloon);
    if (c.balloon) {
      EXPECT_EQ(fvMain->BalloonHint1->CurrentWindow()->Text(),
                "Computes FICA wages and withholding\n(The F6 key can be used alternatively)");
    }
  }
}

// --- the filter dialog --------------------------------------------------------------------------

// Tools > "Filtering...": a click on a field selects it, enables the operator buttons and says
// "Field Selected = " the field; the amount box takes amounts only and shows them in money form.
TEST_F(UiFaultsTest, TheFilterDialogTakesAClickOnAFieldAndAMoneyAmount) {
  fvform::TFormWindow* w = OpenWithAReturn("1099-MISC");
  ASSERT_TRUE(w);
  bool shown = false;
  script.clear();
  script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
    auto& f = static_cast<TfmFilterDialog&>(d);
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_GE(f.lbFields->count(), 2);
    for (QAbstractButton* b : f.Operators->buttons()) EXPECT_FALSE(b->isEnabled());
    QListWidgetItem* item = f.lbFields->item(1);
    const QString field = item->text();
    QTest::mouseClick(f.lbFields->viewport(), Qt::LeftButton, {},
                      f.lbFields->visualItemRect(item).center());
    EXPECT_EQ(f.SelectedField(), field);
    for (QAbstractButton* b : f.Operators->buttons()) EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(fvMain->pnMessages->text(), "Field Selected = " + field);
    EXPECT_FALSE(f.btAccept->isEnabled());
    // An operator, then an amount typed with a letter among it: the letter is refused.
    QAbstractButton* atLeast = f.Operators->button(3);
    QTest::mouseClick(atLeast, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(f.btAccept->isEnabled());
    struct Amount {
      const char* typed;
      const char* inBox;     // while typing
      const char* stored;    // the condition's amount
      const char* shownOut;  // the box once the focus has gone back to the list
    };
    const Amount amounts[] = {{"10a00", "1000", "1000", "1,000.00"},
                              {"-5", "-5", "-5", "(5.00)"},
                              {"1234.567", "1234.56", "1234.56", "1,234.56"},
                              {"123456789012", "12345678901", "12345678901", "12,345,678,901.00"}};
    for (const Amount& a : amounts) {
      SCOPED_TRACE(a.typed);
      f.edAmount->setFocus();
      f.edAmount->selectAll();
      QTest::keyClicks(f.edAmount, a.typed);
      EXPECT_EQ(f.edAmount->text(), a.inBox);
      const int lines = f.lbDisplay->count();
      QTest::keyClick(f.edAmount, Qt::Key_Return);  // Accept
      EXPECT_EQ(f.lbDisplay->count(), lines + 1);
      const int at = f.ConditionFields.indexOf(field);
      ASSERT_GE(at, 0);
      EXPECT_EQ(f.ConditionValues.value(at), a.stored);
      EXPECT_EQ(f.ConditionOperators.value(at), "3");
      EXPECT_EQ(f.edAmount->text(), a.shownOut);
    }
    EXPECT_EQ(f.BuildFilter(), field + " >= 12345678901");
    // Another field and back: the box shows that field's amount in money form.
    QTest::mouseClick(f.lbFields->viewport(), Qt::LeftButton, {},
                      f.lbFields->visualItemRect(f.lbFields->item(0)).center());
    EXPECT_EQ(f.SelectedField(), f.lbFields->item(0)->text());
    EXPECT_EQ(f.edAmount->text(), "0.00");
    EXPECT_FALSE(f.btReject->isEnabled());
    QTest::mouseClick(f.lbFields->viewport(), Qt::LeftButton, {},
                      f.lbFields->visualItemRect(item).center());
    EXPECT_EQ(f.edAmount->text(), "12,345,678,901.00");
    EXPECT_TRUE(f.btReject->isEnabled());
    shown = true;
  });
  Click("Tools", "Filtering...");
  EXPECT_TRUE(shown);
  EXPECT_EQ(script.pending(), 0);
}

// The W-2G filter's wager list: dropped down, the main window's notice is the dialog's caption
// and "Select the type of wager to be filtered"; closed up, the notice goes.
TEST_F(UiFaultsTest, TheWagerListAnnouncesItselfWhenItDropsDown) {
  fvform::TFormWindow* w = OpenWithAReturn("W-2G");
  ASSERT_TRUE(w);
  bool shown = false;
  script.clear();
  script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
    auto& f = static_cast<TfmFilterDialog&>(d);
    ASSERT_TRUE(f.cbType->isVisible());
    EXPECT_FALSE(fvMain->CurrentNotice().Visible);
    f.cbType->showPopup();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fvMain->CurrentNotice().Visible);
    EXPECT_EQ(fvMain->CurrentNotice().Title, f.windowTitle());
    EXPECT_EQ(fvMain->CurrentNotice().Text, "Select the type of wager to be filtered");
    f.cbType->hidePopup();
    QCoreApplication::processEvents();
    EXPECT_FALSE(fvMain->CurrentNotice().Visible);
    shown = true;
  });
  Click("Tools", "Filtering...");
  EXPECT_TRUE(shown);
  EXPECT_EQ(script.pending(), 0);
}

// Tools > "Filtering..." lists the amount boxes in the order of the form's Totals: the 1099-R's box
// 10 after the localities, the 1098's insurance after the apportioned amounts.
TEST_F(UiFaultsTest, TheFilteringListFollowsTheFormsTotalsOrder) {
  const struct {
    const char* form;
    QStringList fields;
  } cases[] = {
      {"1099-R",
       {"Gross", "Taxable", "Capital", "Federal", "Employee", "NetUnreal", "Other",
        "TotalEmployee", "State1Tax", "State1Dist", "Local1Tax", "Local1Dist", "State2Tax",
        "State2Dist", "Local2Tax", "Local2Dist", "InRothRollover"}},
      {"1098",
       {"Interest", "PointsPaid", "Refund", "RETax", "Amortization", "CapitalReserve",
        "Insurance"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = OpenWithAReturn(c.form);
    ASSERT_TRUE(w);
    QStringList listed;
    script.clear();
    script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
      auto& f = static_cast<TfmFilterDialog&>(d);
      for (int i = 0; i < f.lbFields->count(); ++i) listed << f.lbFields->item(i)->text();
    });
    Click("Tools", "Filtering...");
    EXPECT_EQ(listed, c.fields);
    CloseFormWindows();
  }
}

}  // namespace uifaults
}  // namespace apptest
