// Forms W-2 and W-2c in the assembled program: a click on the employer's state ID (the W-2's
// two state ID labels; choosing an ID in any of the W-2c's four state ID boxes) opens the
// client's edit window on its State ID page, the W-2c keeping the chosen ID; and the help
// topics of their dialogs: the Locate dialog's "&Help" and F1 in the import open dialogs.
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "shell/Main.h"
#include "tests/app/menu_run_fixture.h"

namespace apptest {
namespace {

// The help topic a request opened: the help box says it has no page for the topic (the test
// program's help map names none of these); 0 when nothing was opened.
int StateIdOpenedHelpTopic(const QStringList& texts) {
  static const QRegularExpression topic(QStringLiteral("help topic (\\d+)"));
  for (const QString& text : texts) {
    const auto m = topic.match(text);
    if (m.hasMatch()) return m.captured(1).toInt();
  }
  return 0;
}

class W2StateIdHelpTest : public MenuRunTest {
 protected:
  // The client ABC with state IDs for CA and NY; its returns of the form given.
  void Open(const QString& form, const QString& prefix, const std::vector<Values>& rows) {
    SelectPayer({{"W2TypeOfEmployer", "R"}});
    if (HasFatalFailure()) return;
    fvdb::Table& csid = FVDM->Csid;
    if (!csid.active()) csid.open();
    for (const auto& [state, id] : {std::pair{"CA", "CA-1234"}, std::pair{"NY", "NY-777"}}) {
      csid.append();
      formtest::SetFields(csid, {{"ClientID", "ABC"}, {"State", state}, {"StateID", id}});
      csid.post();
    }
    table_ = prefix + "ABC";
    formtest::AddReturnsTo(prefix, rows);
    window = OpenForm(form);
    ASSERT_TRUE(window);
  }

  // Runs `click` with the client's edit window answered by Cancel: whether it opened, and
  // whether on its State ID page.
  std::pair<bool, bool> ClientWindowFrom(const std::function<void()>& click) {
    script.clear();
    bool opened = false, stateIdPage = false;
    script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          opened = d.windowTitle() == "Edit Filer";
          // The page the window is on (or still to go to when it shows).
          auto* pages = d.findChild<QTabWidget*>();
          stateIdPage = fvMain->ClientPageStateID ||
                        (pages && pages->tabText(pages->currentIndex()) == "State ID");
        },
        "Edit Filer");
    click();
    QCoreApplication::processEvents();
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    script.clear();
    return {opened, stateIdPage};
  }

  // The help topic `press` opens in the dialog the menu item shows (the dialog then
  // cancelled).
  int HelpTopicOfDialog(const QString& caption, const std::function<void(QDialog&)>& press) {
    int topic = -1;
    Run("File", caption, [&] {
      script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
        const int before = int(script.texts().size());
        press(d);
        QCoreApplication::processEvents();
        topic = StateIdOpenedHelpTopic(script.texts().mid(before));
      });
    });
    return topic;
  }
};

const Values kStateIdW2Return = {{"TINType", "SSN"},    {"TIN", "123456789"}, {"FirstName", "JOHN"},
                          {"LastName", "SMITH"}, {"Street", "1 MAIN"},  {"City", "FRESNO"},
                          {"State", "CA"},       {"Zip", "93650"},      {"State1", "CA"},
                          {"State2", "NY"}};

const Values kStateIdW2cReturn = {{"Year", 2014},          {"SSN", "123456789"},
                           {"FirstName", "JANE"},   {"LastName", "DOE"},
                           {"Street", "5 ELM ST"},  {"City", "SPRINGFIELD"},
                           {"State", "IL"},         {"Zip", "62704"},
                           {"PState1", "CA"},       {"CState1", "CA"}};

TEST_F(W2StateIdHelpTest, W2StateIdLabelsOpenTheClientOnItsStateIdPage) {
  Open("W-2", "T0W2", {kStateIdW2Return});
  if (HasFatalFailure()) return;
  // Each state ID label, and the employer memo for contrast (the client's first page).
  const struct {
    QWidget* target;
    bool stateIdPage;
  } clicks[] = {{window->findChild<QLabel*>("dbState1ID"), true},
                {window->findChild<QLabel*>("dbState2ID"), true},
                {window->memoClientInformation->viewport(), false}};
  for (const auto& c : clicks) {
    ASSERT_TRUE(c.target);
    SCOPED_TRACE(c.target->objectName().toStdString());
    const auto [opened, stateIdPage] = ClientWindowFrom([&] { ClickOn(c.target); });
    EXPECT_TRUE(opened);
    EXPECT_EQ(stateIdPage, c.stateIdPage);
  }
}

TEST_F(W2StateIdHelpTest, ChoosingAW2cStateIdOpensTheClientOnItsStateIdPageAndKeepsTheId) {
  Open("W-2C", "TW2C", {kStateIdW2cReturn});
  if (HasFatalFailure()) return;
  Run("File", "State / Local Information");  // the state ID boxes are in the state container
  fvdb::Table& t = *window->txForm;
  // Each box with its column and the ID chosen (the client's IDs, as the list offers them).
  const struct {
    const char* box;
    const char* column;
    const char* id;
  } cases[] = {{"coState1IDp", "PState1ID", "CA-1234"},
               {"coState1IDc", "CState1ID", "NY-777"},
               {"coState2IDp", "PState2ID", "NY-777"},
               {"coState2IDc", "CState2ID", "CA-1234"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    auto* combo = window->findChild<QComboBox*>(c.box);
    ASSERT_TRUE(combo);
    ASSERT_TRUE(combo->isVisible());
    const int row = combo->findText(c.id);
    ASSERT_GE(row, 0) << combo->count();
    // A click on the ID in the box's drop-down list.
    const auto [opened, stateIdPage] = ClientWindowFrom([&] {
      combo->showPopup();
      QCoreApplication::processEvents();
      QAbstractItemView* list = combo->view();
      const QModelIndex item = list->model()->index(row, combo->modelColumn());
      list->scrollTo(item);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
    });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(stateIdPage);
    // The chosen ID stays in the return (the lists are filled again after the client window).
    EXPECT_EQ(combo->currentText(), c.id);
    EXPECT_EQ(t.fieldByName(c.column).asString(), c.id);
  }
  Run("File", "Save");
  EXPECT_EQ(CountWhere("PState1ID = 'CA-1234' AND CState1ID = 'NY-777' AND PState2ID = 'NY-777' "
                       "AND CState2ID = 'CA-1234'"),
            1);
}

TEST_F(W2StateIdHelpTest, W2cEinLabelAndEmployerMemoOpenTheClientOnItsFirstPage) {
  Open("W-2C", "TW2C", {kStateIdW2cReturn});
  if (HasFatalFailure()) return;
  for (QWidget* target : {static_cast<QWidget*>(window->lbPayerFederalId),
                          window->memoClientInformation->viewport()}) {
    ASSERT_TRUE(target);
    SCOPED_TRACE(target->objectName().toStdString());
    const auto [opened, stateIdPage] = ClientWindowFrom([&] { ClickOn(target); });
    EXPECT_TRUE(opened);
    EXPECT_FALSE(stateIdPage);
  }
}

TEST_F(W2StateIdHelpTest, TypingAW2cStateIdOpensNoClientWindow) {
  Open("W-2C", "TW2C", {kStateIdW2cReturn});
  if (HasFatalFailure()) return;
  Run("File", "State / Local Information");
  auto* combo = window->findChild<QComboBox*>("coState1IDc");
  ASSERT_TRUE(combo && combo->lineEdit());
  script.clear();
  ClickOn(combo->lineEdit());
  combo->lineEdit()->setFocus();
  QTest::keyClicks(combo->lineEdit(), "OR-55");
  QCoreApplication::processEvents();
  EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" | ").toStdString();
  EXPECT_EQ(combo->currentText(), "OR-55");
}

// The topics typed from the windows' descriptions: the Locate dialog's Help 624, the text
// import's open dialog 1770, the W2REPORT import's 2260.
TEST_F(W2StateIdHelpTest, W2cLocateHelpAndTextImportHelpOpenTheirTopics) {
  Open("W-2C", "TW2C", {kStateIdW2cReturn});
  if (HasFatalFailure()) return;
  EXPECT_EQ(HelpTopicOfDialog("Locate...",
                              [](QDialog& d) {
                                for (QPushButton* b : d.findChildren<QPushButton*>())
                                  if (b->text() == "&Help") b->click();
                              }),
            624);
  EXPECT_EQ(HelpTopicOfDialog("ASCII Text File...",
                              [](QDialog& d) {
                                ASSERT_TRUE(qobject_cast<QFileDialog*>(&d));
                                QTest::keyClick(&d, Qt::Key_F1);
                              }),
            1770);
}

TEST_F(W2StateIdHelpTest, W2ImportDialogsOpenTheirHelpTopics) {
  Open("W-2", "T0W2", {kStateIdW2Return});
  if (HasFatalFailure()) return;
  const std::pair<const char*, int> imports[] = {{"ASCII Text File...", 1770},
                                                 {"W2REPORT (EFW2) File...", 2260}};
  for (const auto& [caption, topic] : imports) {
    SCOPED_TRACE(caption);
    EXPECT_EQ(HelpTopicOfDialog(caption,
                                [](QDialog& d) {
                                  // F1 where the user is: the file name edit of the dialog.
                                  auto* fd = qobject_cast<QFileDialog*>(&d);
                                  ASSERT_TRUE(fd);
                                  QLineEdit* name = fd->findChild<QLineEdit*>("fileNameEdit");
                                  QTest::keyClick(name ? static_cast<QWidget*>(name) : fd,
                                                  Qt::Key_F1);
                                }),
              topic);
  }
}

}  // namespace
}  // namespace apptest
