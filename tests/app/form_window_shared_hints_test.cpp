// The parts of the shared form window every form window shows, in the assembled program: the
// record label's and the database state pane's hints with their status-line parts, the payer
// state combos' "State ID" hint, the e-mail edit's place in the Tab order while a return is
// added, the captions that follow the focus (and not the mouse), the red rule under the title,
// and the images of the File menu and the main toolbar (New and Delete following the automatic
// insert and confirmation preferences). Names, texts and image numbers are typed from the
// windows' written descriptions.
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include "controls/Line.h"
#include "controls/TaxPanel.h"
#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "platform/ui/HintText.h"
#include "shell/MainSettings.h"
#include "shell/MenuImages.h"
#include "taxchild/FormModule.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

class FormWindowSharedHintsTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer();
  }
  fvform::TFormWindow* Open(const QString& form, const QString& prefix, Values extra = {}) {
    Values r = {{"TINType", "SSN"},     {"TIN", "123456789"},    {"Name1", "JOHN DOE"},
                {"Street", "5 ELM ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                {"Zip", "62704"}};
    for (const auto& [k, v] : extra) r[k] = v;
    formtest::AddReturnsTo(prefix, {r});
    fvform::TFormWindow* w = OpenForm(form);
    if (w) QApplication::setActiveWindow(fvMain);
    return w;
  }
  static void CloseAll() {
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  static void Focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
  }
  // The control the Tab key goes to from `from`: the next one in the focus chain that takes
  // the focus by Tab and can take it now.
  static QWidget* NextTabStop(QWidget* from) {
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
      if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(from->window()) &&
          !w->focusProxy())
        return w;
    return nullptr;
  }
  static void AddStateId(const QString& state, const QString& id) {
    fvdb::Table& ids = FVDM->Csid;
    if (!ids.active()) ids.open();
    ids.append();
    ids.fieldByName("ClientID").setAsString("ABC");
    ids.fieldByName("State").setAsString(state);
    ids.fieldByName("StateID").setAsString(id);
    ids.post();
  }
};

TEST_F(FormWindowSharedHintsTest, TheRecordLabelAndTheStatePaneHintWithTheirStatusLineParts) {
  fvform::TFormWindow* w = Open("1099-MISC", "T00A");
  ASSERT_TRUE(w);
  w->txForm->first();
  w->UpdateRecordLabel();
  EXPECT_EQ(fvui::hintOf(w->lbRecNo),
            "System assigned ID~(Natural Order)|See \"Natural Order\" on the 'Order By' menu");
  EXPECT_EQ(w->lbRecNo->toolTip(), "System assigned ID\n(Natural Order)");
  EXPECT_EQ(w->lbRecNo->statusTip(), "See \"Natural Order\" on the 'Order By' menu");
  // The state pane: "Click to Edit" while browsing, no hint while editing, its design hint
  // "Database status|" while the table is closed.
  EXPECT_EQ(fvui::hintOf(w->RzDBStateStatus1), "Click to Edit");
  w->txForm->edit();
  EXPECT_EQ(fvui::hintOf(w->RzDBStateStatus1), "");
  w->txForm->cancel();
  w->txForm->close();
  w->DataSourceStateChange();
  EXPECT_EQ(fvui::hintOf(w->RzDBStateStatus1), "Database status|");
  EXPECT_EQ(w->RzDBStateStatus1->toolTip(), "Database status");
  EXPECT_EQ(w->RzDBStateStatus1->statusTip(), "");
}

TEST_F(FormWindowSharedHintsTest, ThePayerStateCombosHintTheClientsStateIdOnEvery1099Window) {
  AddStateId("WI", "  WI-123 ");
  struct Case {
    const char* form;
    const char* prefix;
    const char* state1;
    const char* state2;
  } cases[] = {
      {"1099-MISC", "T00A", "coPayerState1", "coPayerState2"},
      {"1099-DIV", "T001", "coPayerState1", "coPayerState2"},
      {"1099-G", "T00F", "coPayerState1", "coPayerState2"},
      {"1099-INT", "T006", "coPayerState1", "coPayerState2"},
      {"1099-K", "T0MC", "coPayerState1", "coPayerState2"},
      {"1099-OID", "T00D", "coPayerState1", "coPayerState2"},
      {"1099-B", "T00B", "coPayerState1", "coPayerState2"},
      {"1099-R", "T009", "coState1", "coState2"},
  };
  std::vector<QString> shown;
  fvui::HintManager::instance().setStatusCallback([&](const QString& s) { shown.push_back(s); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = Open(c.form, c.prefix, {{"State1", "WI"}, {"State2", "OR"}});
    ASSERT_TRUE(w);
    w->txForm->first();
    for (const auto& [name, hint] :
         {std::pair{c.state1, "|State ID: WI-123"}, std::pair{c.state2, ""}}) {
      SCOPED_TRACE(name);
      auto* combo = qobject_cast<QComboBox*>(w->Control(name));
      ASSERT_TRUE(combo);
      QWidget* under = combo->lineEdit() ? static_cast<QWidget*>(combo->lineEdit()) : combo;
      shown.clear();
      QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), under->mapToGlobal(QPointF(3, 3)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(under, &move);
      // The hint has no tooltip part: the id goes to the status line.
      EXPECT_EQ(fvui::hintOf(combo), hint);
      EXPECT_EQ(fvui::hintOf(under), hint);
      EXPECT_EQ(under->toolTip(), "");
      EXPECT_EQ(under->statusTip(), fvui::longHint(hint));
    }
    // The first line's id again after the second line's empty one: the status line follows.
    QWidget* first = w->Control(c.state1);
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    auto* combo = qobject_cast<QComboBox*>(first);
    fvui::setHint(combo, QString());
    if (combo->lineEdit()) fvui::setHint(combo->lineEdit(), QString());
    shown.clear();
    QCoreApplication::sendEvent(combo, &move);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "State ID: WI-123");
    CloseAll();
  }
  fvui::HintManager::instance().setStatusCallback(nullptr);
}

TEST_F(FormWindowSharedHintsTest, WhileAddingTheEmailEditComesBetweenTheAddressAndBox1) {
  // The boxes before and after the e-mail edit in the Tab order, typed from the windows' tab
  // orders.
  struct Case {
    const char* form;
    const char* prefix;
    const char* before;
    const char* after;
  } cases[] = {
      {"1099-Q", "T00Q", "chForeign", "edBox1"},
      {"1099-INT", "T006", "chSecondTINNotice", "edInterestIncome"},
      {"1099-PATR", "T007", "chSecondTINNotice", "edPatronage"},
      {"1099-A", "T004", "chForeign", "edAcquired"},
      {"3921", "T00N", "chForeign", "edDateOptionGranted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = Open(c.form, c.prefix);
    ASSERT_TRUE(w);
    QWidget* before = w->Control(c.before);
    QWidget* email = w->Control("edEmail");
    QWidget* after = w->Control(c.after);
    ASSERT_TRUE(before && email && after);
    // Browsing: the e-mail edit is no tab stop.
    EXPECT_NE(NextTabStop(before), email);
    w->txForm->append();
    QCoreApplication::processEvents();
    EXPECT_EQ(NextTabStop(before), email);
    QWidget* next = NextTabStop(email);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next == after || after->isAncestorOf(next) || next->isAncestorOf(after))
        << next->objectName().toStdString();
    w->txForm->cancel();
    CloseAll();
  }
}

TEST_F(FormWindowSharedHintsTest, ACaptionThatNamesTheHelpKeyFollowsTheFocusNotTheMouse) {
  struct Case {
    const char* form;
    const char* prefix;
    const char* box;
    const char* edit;
    const char* caption;
    const char* focused;
  } cases[] = {
      {"1099-Q", "T00Q", "pnDistCode", "edDistCode", "Distribution Code",
       "F1 for Distribution Codes"},
      {"1099-G", "T00F", "pnForFilerUse", "edBlankBox", "For filer's use",
       "For filer's use (F1 for Help)"},
      {"1099-SA", "T00M", "pnBox3", "edDistributionCode", "3 Distribution Code",
       "3 F1 for Distribution Codes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = Open(c.form, c.prefix);
    ASSERT_TRUE(w);
    TTaxPanel* box = w->Box(c.box);
    QWidget* edit = w->Control(c.edit);
    ASSERT_TRUE(box && edit);
    Focus(w->Control("edName1"));
    EXPECT_EQ(box->Caption(), c.caption);
    // The mouse over the box or its edit changes nothing.
    for (QWidget* under : {static_cast<QWidget*>(box), edit}) {
      QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), under->mapToGlobal(QPointF(3, 3)));
      QCoreApplication::sendEvent(under, &enter);
      EXPECT_EQ(box->Caption(), c.caption);
    }
    Focus(edit);
    EXPECT_EQ(box->Caption(), c.focused);
    // The mouse leaving keeps the caption while the edit has the focus.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(box, &leave);
    QCoreApplication::sendEvent(edit, &leave);
    EXPECT_EQ(box->Caption(), c.focused);
    Focus(w->Control("edName1"));
    EXPECT_EQ(box->Caption(), c.caption);
    CloseAll();
  }
}

TEST_F(FormWindowSharedHintsTest, EveryFormWindowHasARedRuleUnderItsTitle) {
  for (int row : fvform::RegisteredFormRows()) {
    const QString name = fvform::FormIdentity(row).FormName;
    SCOPED_TRACE(name.toStdString());
    fvform::TFormWindow* w = OpenForm(name);
    ASSERT_TRUE(w);
    QCoreApplication::processEvents();
    auto* rule = w->findChild<TLine*>(QStringLiteral("Line1"));
    ASSERT_TRUE(rule);
    EXPECT_TRUE(rule->isVisibleTo(w));
    EXPECT_EQ(rule->Pen().color(), QColor(Qt::red));
    EXPECT_EQ(rule->Pen().width(), 1);
    EXPECT_EQ(rule->Angle(), 0);
    EXPECT_FALSE(rule->AutoAngle());
    EXPECT_EQ(rule->Alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // Under the title, across its width.
    const QLabel* title = w->findChild<QLabel*>(QStringLiteral("lbTitle1"));
    ASSERT_TRUE(title);
    const QRect t(title->mapTo(w, QPoint(0, 0)), title->size());
    const QRect r(rule->mapTo(w, QPoint(0, 0)), rule->size());
    EXPECT_GE(r.top(), t.bottom());
    EXPECT_LE(r.left(), t.left());
    EXPECT_GE(r.right(), t.left() + title->sizeHint().width() - 1);
    CloseAll();
  }
}

TEST_F(FormWindowSharedHintsTest, TheFileMenuShowsItsImagesAndNewAndDeleteFollowThePreferences) {
  fvform::TFormWindow* w = Open("1099-MISC", "T00A");
  ASSERT_TRUE(w);
  // The images of the File and Tools items, typed from the window's description.
  const std::pair<const char*, int> images[] = {
      {"Locate...", 2},
      {"Totals", 4},
      {"Save", 5},
      {"Cancel", 6},
      {"Exit this Form", 7},
      {"Electronic Reporting...", 8},
      {"Print Forms...", 9},
      {"Print Forms for Selected Record...", 9},
      {"Control Report", 10},
      {"Import", 31},
      {"Export...", 32},
      {"Kill This File...", 35},
      {"Verify...", 36},
      {"Filtering...", 38},
      {"Address Verification", 46},
      {"Print and Mail...", 53},
  };
  for (const auto& [caption, image] : images) {
    SCOPED_TRACE(caption);
    QAction* a = w->MenuItem(caption);
    ASSERT_TRUE(a);
    EXPECT_EQ(fvshell::MenuImageOf(a), image);
    EXPECT_FALSE(a->icon().isNull());
  }
  // New: 50 with automatic insert, 1 without; Delete: 3 with confirmation, 49 without; the
  // File menu's opening follows the preferences.
  struct Case {
    bool autoInsert, confirmDeletes;
    int newImage, deleteImage;
  } cases[] = {
      {true, true, 50, 3}, {false, true, 1, 3}, {true, false, 50, 49}, {false, false, 1, 49}};
  QMenu* file = w->findChild<QMenu*>();
  for (QMenu* m : w->findChildren<QMenu*>())
    if (m->title().remove('&') == "File") file = m;
  ASSERT_TRUE(file);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.autoInsert) + std::to_string(c.confirmDeletes));
    fvMain->Settings().AutoInsert = c.autoInsert;
    fvMain->Settings().ConfirmDeletes = c.confirmDeletes;
    emit file->aboutToShow();
    QAction* n = w->MenuItem("New");
    QAction* d = w->MenuItem("Delete...");
    ASSERT_TRUE(n && d);
    EXPECT_EQ(fvshell::MenuImageOf(n), c.newImage);
    EXPECT_EQ(fvshell::MenuImageOf(d), c.deleteImage);
    EXPECT_EQ(n->icon().cacheKey(), fvshell::MenuImage(c.newImage).cacheKey());
    EXPECT_EQ(d->icon().cacheKey(), fvshell::MenuImage(c.deleteImage).cacheKey());
  }
  // The two pictures of each differ.
  EXPECT_NE(fvshell::MenuImage(1).cacheKey(), fvshell::MenuImage(50).cacheKey());
  EXPECT_NE(fvshell::MenuImage(3).cacheKey(), fvshell::MenuImage(49).cacheKey());
  // The buttons above the boxes: filers 80, notes 14 (no notes written), unlocked 84.
  EXPECT_EQ(fvshell::MenuImageOf(w->bLocateFilers), 80);
  EXPECT_EQ(fvshell::MenuImageOf(w->sbNotes), 14);
  EXPECT_EQ(fvshell::MenuImageOf(w->sbLock), 84);
}

TEST_F(FormWindowSharedHintsTest, TheMainToolbarAndTheUpdatesItemShowTheirPictures) {
  for (QToolButton* b :
       {fvMain->sbClientManagement, fvMain->sbNewRecipient, fvMain->sbLocateRecipient,
        fvMain->sbDeleteRecipient, fvMain->sbTotals, fvMain->sbFirst, fvMain->sbPrior,
        fvMain->sbNext, fvMain->sbLast, fvMain->sbPrint, fvMain->sbPrintForms, fvMain->sbMagMedia,
        fvMain->sbOK, fvMain->sbCancel, fvMain->sbExit}) {
    SCOPED_TRACE(b->objectName().toStdString());
    EXPECT_FALSE(b->icon().isNull());
  }
  // "Check for Updates at Startup..." shows whether the check is on: 33 on, 34 off.
  for (const auto& [on, image] : {std::pair{true, 33}, std::pair{false, 34}}) {
    fvMain->Settings().CheckForUpdates = on;
    QAction* a = MenuItem("Preferences", "Check for Updates at Startup...");
    ASSERT_TRUE(a);
    EXPECT_EQ(fvshell::MenuImageOf(a), image);
    EXPECT_FALSE(a->icon().isNull());
  }
}

}  // namespace
}  // namespace apptest
