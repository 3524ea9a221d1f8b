// The behaviours every form window shares, in the assembled program and over every form
// window it registers: a shortcut or toolbar button runs its command only where the menu item
// would be enabled (the items follow each change of state without their menu being opened),
// Enter moves to the next box as the "EnterIsTab" setting says, a control report asked for
// while the return being edited fails a save check ends there and keeps the edit, and no
// label shows an access-key "&" as a character.
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <optional>

#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "shell/Main.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormStatusIcon.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

using fvui::DialogResult;

// Every state a user meets: the File and Tools items and whether each is enabled, typed from
// the form windows' enabling rules (with no return yet, and while a return is being added).
struct EnablingRow {
  const char* menu;
  const char* caption;
  bool emptyBrowsing;  // browsing an empty table
  bool inserting;      // a new return being added (the table had none)
};
const EnablingRow kEnabling[] = {
    {"File", "New", true, false},
    {"File", "Locate...", false, false},
    {"File", "Delete...", false, false},
    {"File", "Totals", false, false},
    {"File", "Save", false, true},
    {"File", "Cancel", false, true},
    {"File", "Export...", false, false},
    {"File", "Backup...", false, false},
    {"File", "Restore...", true, false},
    {"File", "Electronic Reporting...", false, false},
    {"File", "Print Forms...", false, false},
    {"File", "Print Forms for Selected Record...", false, false},
    {"File", "Print and Mail...", false, false},
    {"File", "Control Report", true, true},
    {"File", "Register Listing", true, true},
    {"Tools", "Verify...", false, false},
    {"Tools", "Kill This File...", false, false},
    {"Tools", "Print Window...", true, true},
    {"Tools", "Address Verification", true, true},
};
// The W-2 window's Tools items all want a browsing table with returns, its "Print Window..."
// and "Address Verification" too.
bool ToolsLookupFollowsTheTools(const QString& form, const char* caption) {
  return form == "W-2" && (QLatin1String(caption) == "Print Window..." ||
                           QLatin1String(caption) == "Address Verification");
}

// Keys whose items are disabled both on an empty table and while adding: pressing one must do
// nothing at all (no question, no dialog, no change of state).
const QKeySequence kRefusedKeys[] = {
    QKeySequence(Qt::CTRL | Qt::Key_Delete), QKeySequence(Qt::Key_F9),
    QKeySequence(Qt::CTRL | Qt::Key_E),      QKeySequence(Qt::Key_F5),
    QKeySequence(Qt::CTRL | Qt::Key_F),      QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F),
    QKeySequence(Qt::CTRL | Qt::Key_X),      QKeySequence(Qt::CTRL | Qt::Key_V),
    QKeySequence(Qt::CTRL | Qt::Key_U),
};

// An access key shown as a character: an "&" before a letter or digit in a label that leads
// to no control (a label with a buddy underlines the key instead).
bool ShowsAccessKeyAmpersand(const QLabel* l) {
  if (l->buddy() || l->textFormat() == Qt::RichText) return false;
  const QString t = l->text();
  for (qsizetype i = 0; i + 1 < t.size(); ++i) {
    if (t.at(i) != '&') continue;
    if (t.at(i + 1) == '&') {
      ++i;
      continue;
    }
    if (t.at(i + 1).isLetterOrNumber()) return true;
  }
  return false;
}

QStringList AmpersandLabels(const QWidget* w) {
  QStringList found;
  for (const QLabel* l : w->findChildren<QLabel*>())
    if (ShowsAccessKeyAmpersand(l)) found << l->objectName() + ": " + l->text();
  return found;
}

class FormWindowKeysTest : public AssembledProgramTest {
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
    if (HasFatalFailure()) return;
    fvMain->show();
    QApplication::setActiveWindow(fvMain);
    fvMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fvMain));
  }

  // Opens a registered form's window (its Forms menu item) and makes it the active one.
  fvform::TFormWindow* Open(int row) {
    const QString name = fvform::FormIdentity(row).FormName;
    fvform::TFormWindow* w = OpenForm(name);
    if (w) {
      QApplication::setActiveWindow(fvMain);
      QCoreApplication::processEvents();
    }
    return w;
  }

  // A key pressed as a user presses it, on the control that has the focus.
  static void Press(const QKeySequence& key) {
    const QKeyCombination k = key[0];
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : fvMain;
    QTest::keyClick(target, k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  // A command key pressed with the focus on the window but in none of its edits (an edit keeps
  // its own editing keys, Ctrl+Del, Ctrl+X and Ctrl+V among them).
  static void PressOn(fvform::TFormWindow* w, const QKeySequence& key) {
    QApplication::setActiveWindow(fvMain);  // as again after a dialog closed
    w->lbRecNo->setFocus();
    QCoreApplication::processEvents();
    Press(key);
  }

  // The enabled state an item shows now, without its menu being opened; nullopt for an item
  // the form does not offer.
  static std::optional<bool> EnabledNow(fvform::TFormWindow* w, const char* caption) {
    QAction* a = w->MenuItem(QString::fromLatin1(caption));
    if (!a || !a->isVisible()) return std::nullopt;
    return a->isEnabled();
  }
};

TEST_F(FormWindowKeysTest, ShortcutsAndToolbarRunOnlyWhereTheItemIsEnabledInEveryFormWindow) {
  const QList<int> rows = fvform::RegisteredFormRows();
  ASSERT_GE(rows.size(), 23);
  for (int row : rows) {
    const QString name = fvform::FormIdentity(row).FormName;
    SCOPED_TRACE(name.toStdString());
    fvform::TFormWindow* w = Open(row);
    ASSERT_TRUE(w);
    fvdb::Table& t = *w->txForm;
    ASSERT_EQ(t.recordCount(), 0);
    script.clear();

    // Browsing the empty table: the items show their state without a menu being opened.
    for (const EnablingRow& r : kEnabling)
      if (const auto on = EnabledNow(w, r.caption)) {
        EXPECT_EQ(*on, r.emptyBrowsing && !ToolsLookupFollowsTheTools(name, r.caption))
            << r.caption << " (empty)";
      }
    for (const QKeySequence& key : kRefusedKeys) {
      PressOn(w, key);
      EXPECT_EQ(t.state(), fvdb::DatasetState::Browse) << key.toString().toStdString();
    }
    EXPECT_TRUE(script.prompts().isEmpty()) << script.texts().join(" | ").toStdString();
    // The toolbar's Delete and Totals do nothing either.
    for (int b : {TfvMain::fbDeleteRecipient, TfvMain::fbTotals, TfvMain::fbMagMedia})
      if (QToolButton* button = fvMain->FormButton(b)) button->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(script.prompts().isEmpty()) << script.texts().join(" | ").toStdString();

    // Ins is delivered and adds a return: the keys reach the window.
    PressOn(w, QKeySequence(Qt::Key_Insert));
    ASSERT_EQ(t.state(), fvdb::DatasetState::Insert) << "the window did not get the keys";
    for (const EnablingRow& r : kEnabling)
      if (const auto on = EnabledNow(w, r.caption)) {
        EXPECT_EQ(*on, r.inserting && !ToolsLookupFollowsTheTools(name, r.caption))
            << r.caption << " (adding)";
      }
    for (const QKeySequence& key : kRefusedKeys) {
      PressOn(w, key);
      EXPECT_EQ(t.state(), fvdb::DatasetState::Insert) << key.toString().toStdString();
    }
    PressOn(w, QKeySequence(Qt::Key_Insert));  // New is disabled while adding
    EXPECT_EQ(t.state(), fvdb::DatasetState::Insert);
    EXPECT_TRUE(script.prompts().isEmpty()) << script.texts().join(" | ").toStdString();
    PressOn(w, QKeySequence(Qt::CTRL | Qt::Key_F8));  // Cancel
    EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
    EXPECT_EQ(t.recordCount(), 0);
    CloseWindows();
  }
}

TEST_F(FormWindowKeysTest, ALongOperationHoldsTheToolbarAndShortcutsOfAWindowWithReturns) {
  formtest::AddReturnsTo("T00A", {{{"TINType", "SSN"},
                                   {"TIN", "123456789"},
                                   {"Name1", "JOHN DOE"},
                                   {"City", "SPRINGFIELD"},
                                   {"State", "IL"},
                                   {"Zip", "62704"}}});
  fvform::TFormWindow* w = OpenForm("1099-MISC");
  ASSERT_TRUE(w);
  QApplication::setActiveWindow(fvMain);
  EXPECT_EQ(EnabledNow(w, "Delete..."), true);
  // A print run is going on (its preview lets the event loop run): Delete, by the toolbar or
  // its key, is not offered, and the return stays.
  w->Printing = true;
  script.clear();
  if (QToolButton* b = fvMain->FormButton(TfvMain::fbDeleteRecipient)) b->click();
  PressOn(w, QKeySequence(Qt::CTRL | Qt::Key_Delete));
  EXPECT_TRUE(script.prompts().isEmpty()) << script.texts().join(" | ").toStdString();
  w->Printing = false;
  EXPECT_EQ(formtest::ReturnCountOf("T00A"), 1);
  // Afterwards the key asks again.
  script.answer(DialogResult::No);
  PressOn(w, QKeySequence(Qt::CTRL | Qt::Key_Delete));
  EXPECT_EQ(script.pending(), 0);
  EXPECT_EQ(formtest::ReturnCountOf("T00A"), 1);
}

TEST_F(FormWindowKeysTest, EnterMovesToTheNextBoxAsTheSettingSays) {
  fvform::TFormWindow* w = OpenForm("1099-MISC");
  ASSERT_TRUE(w);
  QApplication::setActiveWindow(fvMain);
  PressOn(w, QKeySequence(Qt::Key_Insert));
  ASSERT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
  auto* name = qobject_cast<QLineEdit*>(w->Control("edName1"));
  ASSERT_TRUE(name);
  for (bool enterIsTab : {true, false}) {
    SCOPED_TRACE(enterIsTab ? "Enter is Tab" : "Enter is Enter");
    fvMain->Settings().EnterIsTab = enterIsTab;
    name->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), name);
    QTest::keyClicks(name, "JANE");
    Press(QKeySequence(Qt::Key_Return));
    EXPECT_EQ(QApplication::focusWidget() != name, enterIsTab);
  }
  // The typed name went into the return either way.
  EXPECT_TRUE(w->txForm->fieldByName("Name1").asString().startsWith("JANE"));
  w->txForm->cancel();
}

TEST_F(FormWindowKeysTest, HomeAndEndGoToTheFirstAndLastReturnWhileBrowsingAndThePointerFollows) {
  formtest::AddReturnsTo("T00A", {{{"TIN", "111111111"}, {"Name1", "ADAMS"}},
                                  {{"TIN", "222222222"}, {"Name1", "BAKER"}},
                                  {{"TIN", "333333333"}, {"Name1", "CLARK"}}});
  fvform::TFormWindow* w = OpenForm("1099-MISC");
  ASSERT_TRUE(w);
  QApplication::setActiveWindow(fvMain);
  fvdb::Table& t = *w->txForm;
  auto* name = qobject_cast<QLineEdit*>(w->Control("edName1"));
  ASSERT_TRUE(name);
  name->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), name);
  t.first();
  t.next();
  ASSERT_EQ(t.state(), fvdb::DatasetState::Browse);
  // The key reaches the window although the cursor stands in an edit.
  QTest::keyClick(name, Qt::Key_End);
  EXPECT_EQ(t.fieldByName("Name1").asString().trimmed(), "CLARK");
  QTest::keyClick(name, Qt::Key_Home);
  EXPECT_EQ(t.fieldByName("Name1").asString().trimmed(), "ADAMS");
  // While the return is being edited they stay the edit's own.
  t.edit();
  name->setCursorPosition(3);
  QTest::keyClick(name, Qt::Key_End);
  EXPECT_EQ(t.state(), fvdb::DatasetState::Edit);
  EXPECT_EQ(t.fieldByName("Name1").asString().trimmed(), "ADAMS");
  EXPECT_EQ(name->cursorPosition(), name->text().size());
  t.cancel();
  // A pointer resting over the focused edit moves to its right end after a key.
  const QPoint middle = name->mapToGlobal(QPoint(name->width() / 3, name->height() / 2));
  QCursor::setPos(middle);
  if (QCursor::pos() != middle) GTEST_SKIP() << "this platform does not move the pointer";
  QTest::keyClick(name, Qt::Key_Right);
  EXPECT_EQ(QCursor::pos(),
            name->mapToGlobal(QPoint(0, 0)) + QPoint(name->width() - 1, name->height() / 2));
}

// Page Up and Page Down in a drop-down box (TIN Type, State, CFSP) go to the prior and the next
// return as in an edit, and leave the box's value alone: while browsing at once, while the
// return is edited after posting it; while a return is added the window leaves them to the box.
TEST_F(FormWindowKeysTest, PageUpAndPageDownInADropDownBoxMoveToThePriorAndNextReturn) {
  std::vector<Values> returns;
  for (const auto& [tin, name] : {std::pair{"111111111", "ADAMS"}, std::pair{"222222222", "BAKER"},
                                  std::pair{"333333333", "CLARK"}})
    returns.push_back({{"TIN", tin},
                       {"TINType", "SSN"},
                       {"Name1", name},
                       {"Street", "1 MAIN ST"},
                       {"City", "TOWN"},
                       {"State", "OH"},
                       {"Zip", "43001"},
                       {"CFSP", "OH"}});
  formtest::AddReturnsTo("T006", returns);
  fvform::TFormWindow* w = OpenForm("1099-INT");
  ASSERT_TRUE(w);
  QApplication::setActiveWindow(fvMain);
  fvdb::Table& t = *w->txForm;
  auto name = [&t] { return t.fieldByName("Name1").asString().trimmed(); };
  for (const char* box : {"coTINType", "coState", "coCFSP"}) {
    SCOPED_TRACE(box);
    QWidget* combo = w->Control(QString::fromLatin1(box));
    ASSERT_TRUE(combo);
    t.first();
    t.next();
    combo->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(t.state(), fvdb::DatasetState::Browse);
    Press(QKeySequence(Qt::Key_PageDown));
    EXPECT_EQ(name(), "CLARK");
    Press(QKeySequence(Qt::Key_PageUp));
    EXPECT_EQ(name(), "BAKER");
    EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
    // Editing: the change is posted, then the next return shows.
    t.edit();
    t.fieldByName("Account").setAsString(QString("A-") + box);
    Press(QKeySequence(Qt::Key_PageDown));
    EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
    EXPECT_EQ(name(), "CLARK");
    t.prior();
    EXPECT_EQ(t.fieldByName("Account").asString(), QString("A-") + box);
    // None of the boxes took a new value on the way.
    for (const auto& [field, value] :
         {std::pair{"TINType", "SSN"}, std::pair{"State", "OH"}, std::pair{"CFSP", "OH"}}) {
      t.first();
      for (int i = 0; i < 3; ++i, t.next())
        EXPECT_EQ(t.fieldByName(field).asString().trimmed(), value) << field;
    }
  }
}

TEST_F(FormWindowKeysTest, AReportAskedForWhileTheEditFailsASaveCheckKeepsTheEdit) {
  formtest::AddReturnsTo("T00A", {{{"TINType", "SSN"},
                                   {"TIN", "123456789"},
                                   {"Name1", "JOHN DOE"},
                                   {"City", "SPRINGFIELD"},
                                   {"State", "IL"},
                                   {"Zip", "62704"},
                                   {"Rents", "100.00"}}});
  // A corrections client: a return saved without a G or C mark is refused.
  formtest::SetClient({{"CorrectedReturns", true}});
  fvform::TFormWindow* w = OpenForm("1099-MISC");
  ASSERT_TRUE(w);
  QApplication::setActiveWindow(fvMain);
  fvdb::Table& t = *w->txForm;
  for (const QKeySequence& key :
       {QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::Key_P)}) {
    SCOPED_TRACE(key.toString().toStdString());
    if (t.state() == fvdb::DatasetState::Browse) t.edit();
    t.fieldByName("Name1").setAsString("JOHN Q DOE");
    script.clear();
    script.answerDialog(QDialog::Accepted);  // the report's options: preview
    ASSERT_EQ(EnabledNow(w, key == QKeySequence(Qt::CTRL | Qt::Key_P) ? "Control Report"
                                                                      : "Register Listing"),
              true);
    PressOn(w, key);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(script.texts().filter("type \"G\" or type \"C\"").isEmpty())
        << script.texts().join(" | ").toStdString();
    // The report did not run, and the edit is there as typed.
    EXPECT_EQ(t.state(), fvdb::DatasetState::Edit);
    EXPECT_EQ(t.fieldByName("Name1").asString(), "JOHN Q DOE");
    EXPECT_FALSE(w->Printing);
  }
  t.cancel();
  EXPECT_EQ(t.fieldByName("Name1").asString(), "JOHN DOE");
}

TEST_F(FormWindowKeysTest, NoLabelOfAFormWindowOrTheClientWindowShowsAnAccessKeyAmpersand) {
  EXPECT_TRUE(AmpersandLabels(fvMain).isEmpty())
      << AmpersandLabels(fvMain).join(" | ").toStdString();
  for (int row : fvform::RegisteredFormRows()) {
    const QString name = fvform::FormIdentity(row).FormName;
    SCOPED_TRACE(name.toStdString());
    fvform::TFormWindow* w = Open(row);
    ASSERT_TRUE(w);
    EXPECT_TRUE(AmpersandLabels(w).isEmpty()) << AmpersandLabels(w).join(" | ").toStdString();
    // The dialogs of the window's own commands.
    QStringList inDialogs;
    auto walk = [&](QDialog& d) {
      for (const QString& l : AmpersandLabels(&d)) inDialogs << d.windowTitle() + " > " + l;
    };
    for (const char* item : {"Control Report", "Register Listing"}) {
      script.clear();
      script.answerDialog(QDialog::Rejected, walk);
      Click("File", item);
    }
    script.clear();
    script.answerDialog(QDialog::Rejected, walk, "Edit Filer");
    Click("File", "Edit Filer \"ABC\"");
    EXPECT_TRUE(inDialogs.isEmpty()) << inDialogs.join(" | ").toStdString();
    CloseWindows();
  }
}

// The File menu of the form windows, typed from the windows' menu tables: its items in order
// and a "-" where a separator stands. A form offers the items its window has.
const char* const kFileMenu[] = {"Client ID + Form",
                                 "User Information",
                                 "-",
                                 "New",
                                 "Locate...",
                                 "Delete...",
                                 "Totals",
                                 "-",
                                 "Save",
                                 "Cancel",
                                 "-",
                                 "Import",
                                 "Export...",
                                 "-",
                                 "Backup...",
                                 "Restore...",
                                 "-",
                                 "Electronic Reporting...",
                                 "Simple EFile Instructions",
                                 "-",
                                 "Customize...",
                                 "Print Forms...",
                                 "Print Forms for Selected Record...",
                                 "Print and Mail...",
                                 "-",
                                 "Control Report",
                                 "Register Listing",
                                 "-",
                                 "CFSP Exception Report",
                                 "Missing TIN Register",
                                 "TIN Matching Error Register",
                                 "-",
                                 "Exit this Form"};

// Consecutive separators shown as one, none at either end (as the menu shows them).
QStringList CollapseSeparators(const QStringList& items) {
  QStringList out;
  for (const QString& i : items) {
    if (i == "-" && (out.isEmpty() || out.last() == "-")) continue;
    out << i;
  }
  if (!out.isEmpty() && out.last() == "-") out.removeLast();
  return out;
}

TEST_F(FormWindowKeysTest,
       EveryFileMenuKeepsTheCommonOrderAndSeparatorsAndCustomizeOnlyIn1099Misc) {
  QStringList typed;
  for (const char* i : kFileMenu) typed << QString::fromLatin1(i);
  for (int row : fvform::RegisteredFormRows()) {
    const QString name = fvform::FormIdentity(row).FormName;
    SCOPED_TRACE(name.toStdString());
    fvform::TFormWindow* w = Open(row);
    ASSERT_TRUE(w);
    QMenu* file = BarMenu("File");
    ASSERT_TRUE(file);
    emit file->aboutToShow();
    QStringList shown;
    for (QAction* a : file->actions()) {
      if (a->isSeparator()) {
        shown << "-";
        continue;
      }
      if (!a->isVisible()) continue;
      const QString common = a->property("CommonCaption").toString();
      shown << (common.isEmpty() ? Caption(a) : common);
    }
    // The typed order, less what this form does not have; the form's own items left out.
    QStringList expected;
    for (const QString& i : typed)
      if (i == "-" || shown.contains(i)) expected << i;
    QStringList common;
    for (const QString& i : shown)
      if (i == "-" || typed.contains(i)) common << i;
    // The separators where the form's menu table places them; the other tables give the
    // order alone.
    static const QStringList kSeparatorsGiven = {"1099-INT", "1099-DIV", "1099-G",
                                                 "1099-A",   "1099-B",   "1099-R",
                                                 "1099-S",   "1099-SA",  "1098-C"};
    if (kSeparatorsGiven.contains(name)) {
      EXPECT_EQ(CollapseSeparators(common).join(" | ").toStdString(),
                CollapseSeparators(expected).join(" | ").toStdString());
    } else {
      common.removeAll("-");
      expected.removeAll("-");
      EXPECT_EQ(common.join(" | ").toStdString(), expected.join(" | ").toStdString());
    }
    EXPECT_EQ(shown.contains("Customize..."), name == "1099-MISC");
    for (const char* always : {"New", "Save", "Print Forms...", "Control Report", "Exit this Form"})
      EXPECT_TRUE(shown.contains(always)) << always;
    CloseWindows();
  }
}

// The status icon's numbers and hints, typed from the form window's table of them.
TEST(FormStatusIcon, NumbersAndHintsOfEveryState) {
  using S = fvform::TStatusIconState;
  const struct {
    S state;
    int withPassword, without;
    const char* hint;
  } rows[] = {{S::Edit, 31, 16, "Edit mode|"},
              {S::Totals, 33, 17, ""},
              {S::Insert, 32, 15, "Add mode|"},
              {S::Browse, 30, 14, "Browse mode|"}};
  for (const auto& r : rows) {
    EXPECT_EQ(fvform::StatusIconNumber(r.state, true), r.withPassword);
    EXPECT_EQ(fvform::StatusIconNumber(r.state, false), r.without);
    EXPECT_EQ(fvform::StatusIconHint(r.state), QString::fromLatin1(r.hint));
  }
}

TEST_F(FormWindowKeysTest, TheStatusIconFollowsTheStateAndTheFormPassword) {
  formtest::AddReturnsTo("T00A",
                         {{{"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "JOHN DOE"}}});
  fvform::TFormWindow* w = OpenForm("1099-MISC");
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->PaintBox);
  EXPECT_TRUE(w->PaintBox->isVisibleTo(w));
  EXPECT_EQ(w->PaintBox->IconNumber(), 14);
  PressOn(w, QKeySequence(Qt::Key_Insert));
  EXPECT_EQ(w->PaintBox->IconNumber(), 15);
  EXPECT_EQ(w->PaintBox->toolTip(), "Add mode");
  PressOn(w, QKeySequence(Qt::CTRL | Qt::Key_F8));
  w->txForm->edit();
  EXPECT_EQ(w->PaintBox->IconNumber(), 16);
  w->txForm->cancel();
  EXPECT_EQ(w->PaintBox->IconNumber(), 14);
  // A form password: the padlocked icons.
  script.clear();
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) {
        for (const char* name : {"Password", "Verify"})
          if (auto* e = d.findChild<QLineEdit*>(name)) e->setText("SECRET99");
      },
      "Security for Form");
  Click("Security", "Set Password...");
  EXPECT_EQ(w->PaintBox->IconNumber(), 30);
  w->txForm->edit();
  EXPECT_EQ(w->PaintBox->IconNumber(), 31);
  w->txForm->cancel();
}

// The export columns of the 1099-R, 1099-S and 1099-SA windows, typed from their Part: the
// twelve chosen at first, then those offered besides, in the table's order.
TEST_F(FormWindowKeysTest, TheExportsOf1099R_S_AndSaOfferTheirOwnColumnsOnly) {
  const QStringList chosen = {"Name1",   "Name2",   "Street",    "Street2",
                              "Foreign", "Street3", "Apartment", "City",
                              "State",   "Zip",     "ZipExt",    "DeliveryPoint"};
  const struct {
    int row;
    QStringList offered;
  } cases[] = {
      {fi1099R,
       {"Printed",       "Summary",    "Mag",        "CFSP",          "NameControl",
        "Account",       "RothDate",   "Gross",      "Taxable",       "TaxableNotDetermined",
        "TotalDist",     "Capital",    "Federal",    "Employee",      "NetUnreal",
        "DistCode",      "IRASEP",     "Other",      "OtherPct",      "YourPct",
        "TotalEmployee", "State1",     "State1Tax",  "State1Dist",    "Local1",
        "Local1Tax",     "Local1Dist", "State2",     "State2Tax",     "State2Dist",
        "Local2",        "Local2Tax",  "Local2Dist", "CreateDate",    "CreateUser",
        "UpdateDate",    "UpdateUser", "TaxpayerID", "BulkTinResult", "InRothRollover",
        "Email",         "W9Date"}},
      {fi1099S, {"Printed",      "Summary",    "Mag",          "NameControl",   "Account",
                 "Closing",      "Gross",      "Description1", "Description2",  "Description3",
                 "Description4", "Receive",    "Tax",          "CreateDate",    "CreateUser",
                 "UpdateDate",   "UpdateUser", "TaxpayerID",   "BulkTinResult", "Email",
                 "W9Date"}},
      {fi1099SA, {"Printed",    "Summary",       "Mag",        "NameControl",
                  "Account",    "Box1",          "Box2",       "DistributionCode",
                  "Box4",       "Box5HSA",       "Box5Archer", "Box5MSA",
                  "CreateDate", "CreateUser",    "UpdateDate", "UpdateUser",
                  "TaxpayerID", "BulkTinResult", "Email",      "W9Date"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fvform::FormIdentity(c.row).FormName.toStdString());
    const fvform::TFormModule* m = fvform::FormModuleOfRow(c.row);
    ASSERT_TRUE(m && m->Files);
    const fvfiles::TFormFileTables files = m->Files();
    EXPECT_EQ(files.ExportChosen, chosen);
    EXPECT_EQ(files.ExportOffered, c.offered);
  }
}

// The export columns of the 1098 windows, typed from their Parts: the twelve chosen at first,
// then those offered besides (1098 and 1098-C in the order of their field lists, which the
// Parts give; 1098-E and 1098-T as sets, the dialog listing them in the table's order). The
// form catalogue marks no B-notices for them, so the notice dates are never offered.
TEST_F(FormWindowKeysTest, TheExportsOfThe1098WindowsOfferTheirOwnColumnsOnly) {
  const QStringList chosen = {"Name1",   "Name2",   "Street",    "Street2",
                              "Foreign", "Street3", "Apartment", "City",
                              "State",   "Zip",     "ZipExt",    "DeliveryPoint"};
  const struct {
    int row;
    bool inOrder;
    QStringList offered;
  } cases[] = {
      {fi1098,
       true,
       {"OwnedFrom",     "OwnedTo",      "Account",    "Mag",        "Summary",    "Printed",
        "NameControl",   "TotalShares",  "MntPaidPct", "Interest",   "PointsPaid", "Refund",
        "RETax",         "Amortization", "Desc1",      "Desc2",      "Desc3",      "Desc4",
        "CreateDate",    "CreateUser",   "UpdateDate", "UpdateUser", "TaxpayerID", "CapitalReserve",
        "BulkTinResult", "Email",        "W9Date",     "Insurance"}},
      {fi1098C,
       true,
       {"Printed",    "Summary",   "Mag",   "NameControl", "Box1",       "Box3",       "Box4a",
        "Box4b",      "Box4c",     "Box5a", "Box5b",       "Box5c",      "Box6a",      "Box6b",
        "Box6c",      "Box6cDesc", "Box7",  "CreateDate",  "CreateUser", "UpdateDate", "UpdateUser",
        "TaxpayerID", "W9Date",    "Box2b", "Box2c",       "Box2d",      "Box2a"}},
      {fi1098E,
       false,
       {"Email", "BulkTinResult", "NameControl", "Account", "Box1", "Box2", "CreateDate",
        "CreateUser", "UpdateDate", "UpdateUser", "Printed", "Summary", "Mag", "W9Date",
        "TaxpayerID"}},
      {fi1098T, false, {"Email",      "BulkTinResult", "NameControl", "Account",  "Box1",
                        "Box2",       "Box3",          "Box4",        "Box5",     "Box6",
                        "Box7",       "Box10",         "Halftime",    "Graduate", "CreateDate",
                        "CreateUser", "UpdateDate",    "UpdateUser",  "Printed",  "Summary",
                        "Mag",        "W9Date",        "TaxpayerID"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fvform::FormIdentity(c.row).FormName.toStdString());
    const fvform::TFormModule* m = fvform::FormModuleOfRow(c.row);
    ASSERT_TRUE(m && m->Files);
    const fvfiles::TFormFileTables files = m->Files();
    EXPECT_EQ(files.ExportChosen, chosen);
    QStringList offered = files.ExportOffered, typed = c.offered;
    if (!c.inOrder) {
      offered.sort();
      typed.sort();
    }
    EXPECT_EQ(offered, typed);
  }
}

// The print-and-mail columns of the 1098 windows after the filer's, typed from their Parts, in
// the Parts' order (1098: the composed box 5 lines; 1098-C: no account).
TEST_F(FormWindowKeysTest, ThePrintAndMailFilesOfThe1098WindowsHoldTheirOwnColumnsInOrder) {
  const QStringList head = {"CorrectedG", "TaxpayerID", "Name1",   "Name2",   "Street",
                            "Street2",    "Apartment",  "Foreign", "Street3", "City",
                            "State",      "Zip",        "ZipExt"};
  const struct {
    int row;
    QStringList rest;
  } cases[] = {
      {fi1098,
       {"Account", "Interest", "PointsPaid", "Refund", "Insurance", "RETax", "Amortization",
        "CapitalReserve", "Description1", "Description2", "Description3", "Description4"}},
      {fi1098C,
       {"Box1", "Box2a", "Box2b", "Box2c", "Box2d", "Box3", "Box4a", "Box4b", "Box4c", "Box5a",
        "Box5b", "Box5c", "Box6a", "Box6b", "Box6c", "Box6cDesc", "Box7"}},
      {fi1098E, {"Account", "Box1", "Box2"}},
      {fi1098T,
       {"Account", "Box1", "Box2", "Box3", "Box4", "Box5", "Box6", "Box7", "Halftime", "Graduate",
        "Box10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fvform::FormIdentity(c.row).FormName.toStdString());
    const fvform::TFormModule* m = fvform::FormModuleOfRow(c.row);
    ASSERT_TRUE(m && m->Files);
    EXPECT_EQ(m->Files().PrintAndMailFields, head + c.rest);
  }
}

}  // namespace
}  // namespace apptest
