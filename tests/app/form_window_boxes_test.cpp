// What the boxes of the 1099, 1098 and 5498 windows do under the mouse and the focus, in the
// assembled program: the boxes that turn grey while their check box has the focus, the Locate
// grids' columns, the state and CFSP lists that refuse a value they do not hold and drop down
// on a double-click, and the TIN Type box that takes the focus when the mouse moves over it; the
// record label's and the database state pane's hints with their status-line parts, the payer
// state combos' "State ID" hint, the e-mail edit's place in the Tab order while a return is
// added, the captions that follow the focus (and not the mouse), and the images of the File
// menu and the main toolbar (New and Delete following the automatic insert and confirmation
// preferences).
// The boxes, widths and titles are typed from the windows' descriptions, never read from the
// program.
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontInfo>
#include <QLabel>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QHeaderView>
#include <QTableView>
#include <QTextBlock>
#include <QAbstractTextDocumentLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include "controls/DrawHelpers.h"
#include "core/FormCatalog.h"
#include "controls/TaxPanel.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbDatePicker.h"
#include "platform/ui/DbDialogs.h"
#include "core/fvdm/FVDMod.h"
#include "dialogs/TabStops.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/HintText.h"
#include "shell/MainSettings.h"
#include "shell/MenuImages.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

class FormWindowBoxesTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer();
  }
  fvform::TFormWindow* Open(const QString& form, const QString& prefix, const Values& extra = {}) {
    formtest::AddReturnsTo(prefix, {formtest::With({{"TINType", "SSN"},
                                                    {"TIN", "123456789"},
                                                    {"Name1", "JOHN DOE"},
                                                    {"Street", "5 ELM ST"},
                                                    {"City", "SPRINGFIELD"},
                                                    {"State", "IL"},
                                                    {"Zip", "62704"}},
                                                   extra)});
    fvform::TFormWindow* w = OpenForm(form);
    if (w) QApplication::setActiveWindow(fvMain);
    return w;
  }
  // Closes the form windows with their frames (the program keeps a few open at a time).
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

TEST_F(FormWindowBoxesTest, SingleCheckBoxesShowTheFocusInTheirBox) {
  const struct {
    const char* form;
    const char* prefix;
    const char* box;
    const char* check;
    bool greys;
  } cases[] = {
      {"1099-INT", "T006", "pnFATCA", "chFATCA", true},
      {"1099-INT", "T006", "pnSecondTIN", "chSecondTINNotice", true},
      {"1099-DIV", "T001", "pnFATCA", "chFATCA", true},
      {"1099-DIV", "T001", "pnSecondTIN", "chSecondTINNotice", true},
      {"5498-ESA", "T00V", "pnForeign", "chForeign", true},
      {"5498-SA", "T00K", "pnForeign", "chForeign", true},
      {"5498", "T00L", "pnForeign", "chForeign", true},
      {"5498", "T00L", "pnBox11", "chRMDIndicator", true},
      {"5498", "T00L", "pnBox7", "chIRA", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + c.box);
    fvform::TFormWindow* w = Open(c.form, c.prefix);
    ASSERT_TRUE(w);
    TTaxPanel* box = w->Box(c.box);
    QWidget* check = w->Control(c.check);
    ASSERT_TRUE(box && check);
    Focus(check);
    ASSERT_TRUE(check->hasFocus());
    EXPECT_EQ(box->Color(), c.greys ? clBtnFace() : QColor(Qt::white));
    Focus(w->Control("edName1"));
    EXPECT_EQ(box->Color(), QColor(Qt::white));
    CloseAll();
  }
}

TEST_F(FormWindowBoxesTest, LocateGridsHaveTheirOwnColumnWidths) {
  struct Column {
    const char* field;
    int width;
    const char* title;
  };
  const auto usual = [](const char* name, int nameWidth, int accountWidth) {
    return QVector<Column>{{"Name1", nameWidth, name}, {"TIN", 9, "Taxpayer ID"},
                           {"Counter", 6, "ID #"},     {"Account", accountWidth, "Account"},
                           {"Zip", 5, "Zip"},          {"ZipExt", 4, "Ext"},
                           {"Void", 4, "Void"},        {"Mag", 3, "Efile"},
                           {"Summary", 4, "1096"},     {"Printed", 5, "Printed"}};
  };
  const struct {
    const char* form;
    const char* prefix;
    QVector<Column> columns;
  } cases[] = {
      {"1099-A", "T004", usual("Borrower's Name", 25, 20)},
      {"1099-S", "T00S", usual("Transferor's Name", 25, 20)},
      {"1099-SA", "T00M", usual("Recipient's Name", 25, 20)},
      {"1098-E", "T002", usual("Borrower's Name", 19, 20)},
      {"1098-T", "T008", usual("Student's Name", 25, 15)},
      {"1098", "T003",
       {{"Counter", 6, "ID #"},
        {"Name1", 25, "Payer's Name"},
        {"Apartment", 6, "Apt."},
        {"OwnedFrom", 8, "From"},
        {"OwnedTo", 8, "To"},
        {"TIN", 9, "Taxpayer ID"},
        {"Account", 15, "Account"},
        {"Void", 5, "Void"},
        {"Mag", 5, "EFile"},
        {"Summary", 5, "1096"},
        {"Printed", 5, "Print"}}},
      {"1098-C", "T00X",
       {{"Counter", 6, "ID #"},
        {"Name1", 30, "Donor's Name"},
        {"TIN", 9, "Taxpayer ID"},
        {"Box2", 20, "Make, Model, Year"},
        {"Box3", 20, "Vehicle ID"},
        {"Void", 4, "Void"},
        {"Mag", 3, "Efile"},
        {"Summary", 4, "1096"},
        {"Printed", 5, "Printed"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    ASSERT_TRUE(Open(c.form, c.prefix));
    int dialogs = 0;
    script.clear();
    script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          ++dialogs;
          fvui::DbGrid& grid = *static_cast<fvui::DbLookupDialog&>(d).grid();
          const auto& columns = grid.gridModel()->columns();
          ASSERT_EQ(columns.size(), c.columns.size());
          for (int i = 0; i < columns.size(); ++i) {
            SCOPED_TRACE(c.columns[i].field);
            EXPECT_EQ(columns[i].field, c.columns[i].field);
            EXPECT_EQ(columns[i].width, c.columns[i].width);
            const QAbstractItemModel& model = *grid.gridModel();
            EXPECT_EQ(model.headerData(i, Qt::Horizontal).toString(), c.columns[i].title);
          }
        },
        "LocateDialog");
    Click("File", "Locate...");
    EXPECT_EQ(dialogs, 1);
    CloseAll();
  }
}

TEST_F(FormWindowBoxesTest, StateAndCfspListsRefuseWhatTheyDoNotHoldAndDropDownOnADoubleClick) {
  fvform::TFormWindow* w = Open("1099-INT", "T006");
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  t.first();
  for (const char* name : {"coState", "coCFSP", "coPayerState1", "coPayerState2"}) {
    SCOPED_TRACE(name);
    auto* combo = qobject_cast<QComboBox*>(w->Control(name));
    ASSERT_TRUE(combo && combo->lineEdit());
    // A double-click in the box drops its list down.
    QTest::mouseDClick(combo->lineEdit(), Qt::LeftButton);
    EXPECT_TRUE(combo->view()->isVisible());
    combo->hidePopup();
    QApplication::setActiveWindow(fvMain);  // the list's own window took the activation
    // A value the list does not hold: refused on leaving (a tab away), the box emptied and its
    // list dropped down again.
    if (t.state() == fvdb::DatasetState::Browse) t.edit();
    combo->lineEdit()->setText("QQ");
    const int beeps = script.beeps().size();
    QFocusEvent away(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(combo, &away);
    QCoreApplication::processEvents();
    EXPECT_EQ(script.beeps().size(), beeps + 1);
    EXPECT_TRUE(combo->currentText().isEmpty());
    EXPECT_TRUE(combo->view()->isVisible());
    combo->hidePopup();
    QApplication::setActiveWindow(fvMain);
    // A listed value passes.
    combo->lineEdit()->setText("CA");
    QCoreApplication::sendEvent(combo, &away);
    QCoreApplication::processEvents();
    EXPECT_EQ(script.beeps().size(), beeps + 1);
    EXPECT_EQ(combo->currentText(), "CA");
    EXPECT_FALSE(combo->view()->isVisible());
  }
  t.cancel();
}

// A new return's CFSP code follows the state the user types into the State box (once the box
// is left) or picks from its list: the state's code when the state takes part in the combined
// federal/state program, else none. An existing return keeps its code. On 1099-R the payer's
// state id of box 13 shows once a state is typed into box 12's first line.
TEST_F(FormWindowBoxesTest, ANewReturnsCfspFollowsTheStateTypedOrPicked) {
  AddStateId("OH", "OH-5550001");
  const struct {
    const char* form;
    const char* prefix;
  } forms[] = {{"1099-R", "T009"},   {"1099-INT", "T006"}, {"1099-MISC", "T00A"},
               {"1099-DIV", "T001"}, {"1099-B", "T00B"},   {"1099-OID", "T00D"}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.form);
    fvform::TFormWindow* w = Open(form.form, form.prefix, {{"CFSP", "CA"}});
    ASSERT_TRUE(w);
    fvdb::Table& t = *w->txForm;
    auto* state = qobject_cast<QComboBox*>(w->Control("coState"));
    ASSERT_TRUE(state && state->lineEdit());
    // Typed, then the box left by Tab: Arizona and Ohio take part, Texas does not.
    Click("File", "New");
    ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
    for (const auto& [typed, cfsp] : {std::pair{"AZ", "AZ"}, {"TX", ""}, {"oh", "OH"}}) {
      SCOPED_TRACE(typed);
      Focus(state->lineEdit());
      state->lineEdit()->selectAll();
      QTest::keyClicks(state->lineEdit(), typed);
      QTest::keyClick(state->lineEdit(), Qt::Key_Tab);
      QCoreApplication::processEvents();
      EXPECT_EQ(t.fieldByName("CFSP").asString(), QString(cfsp));
    }
    // Picked from the list with the keys.
    Focus(state->lineEdit());
    state->showPopup();
    const int ca = state->findText("CA");
    ASSERT_GE(ca, 0);
    state->view()->setCurrentIndex(state->model()->index(ca, state->modelColumn()));
    QTest::keyClick(state->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.fieldByName("State").asString(), "CA");
    EXPECT_EQ(t.fieldByName("CFSP").asString(), "CA");
    t.cancel();
    QApplication::setActiveWindow(fvMain);
    // An existing return keeps its code.
    t.first();
    Focus(state->lineEdit());
    state->lineEdit()->selectAll();
    QTest::keyClicks(state->lineEdit(), "AZ");
    QTest::keyClick(state->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(t.fieldByName("State").asString(), "AZ");
    EXPECT_EQ(t.fieldByName("CFSP").asString(), "CA");
    t.cancel();
    if (QString(form.form) == "1099-R") {
      // Box 13 shows the payer's id of the state typed into box 12.
      Click("File", "New");
      auto* state1 = qobject_cast<QComboBox*>(w->Control("coState1"));
      auto* id = qobject_cast<QLabel*>(w->Control("lbPayerState1Number"));
      ASSERT_TRUE(state1 && state1->lineEdit() && id);
      EXPECT_EQ(id->text(), "");
      Focus(state1->lineEdit());
      QTest::keyClicks(state1->lineEdit(), "OH");
      QTest::keyClick(state1->lineEdit(), Qt::Key_Tab);
      EXPECT_EQ(id->text().trimmed(), "OH-5550001");
      t.cancel();
    }
    CloseAll();
  }
}

// The 1099-B boxes 14 refuse a state they do not list like the other state boxes, but a
// double-click in them does not drop their list down.
TEST_F(FormWindowBoxesTest, The1099BStateBoxesHaveNoDoubleClick) {
  fvform::TFormWindow* w = Open("1099-B", "T00B");
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  t.first();
  for (const char* name : {"coPayerState1", "coPayerState2"}) {
    SCOPED_TRACE(name);
    auto* combo = qobject_cast<QComboBox*>(w->Control(name));
    ASSERT_TRUE(combo && combo->lineEdit());
    QTest::mouseDClick(combo->lineEdit(), Qt::LeftButton);
    EXPECT_FALSE(combo->view()->isVisible());
    combo->hidePopup();
    QApplication::setActiveWindow(fvMain);
    if (t.state() == fvdb::DatasetState::Browse) t.edit();
    combo->lineEdit()->setText("QQ");
    const int beeps = script.beeps().size();
    QFocusEvent away(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(combo, &away);
    QCoreApplication::processEvents();
    EXPECT_EQ(script.beeps().size(), beeps + 1);
    EXPECT_TRUE(combo->currentText().isEmpty());
    combo->hidePopup();
    QApplication::setActiveWindow(fvMain);
  }
  t.cancel();
}

// The clear key (Delete, or the keypad's Clear) empties the 1099-B "Applicable check box on
// Form 8949" and "1f Code, if any" lists, the return going into its edit as with any change.
TEST_F(FormWindowBoxesTest, TheClearKeyEmptiesThe1099BListBoxes) {
  fvform::TFormWindow* w = Open("1099-B", "T00B", {{"CB8949", "A"}, {"Code", "W"}});
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  const struct {
    const char* control;
    const char* field;
    Qt::Key key;
  } cases[] = {{"co8949", "CB8949", Qt::Key_Delete},
               {"coCode", "Code", Qt::Key_Delete},
               {"co8949", "CB8949", Qt::Key_Clear}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.key));
    t.first();
    if (t.fieldByName(c.field).asString().isEmpty()) {
      t.edit();
      t.fieldByName("CB8949").setAsString("A");
      t.fieldByName("Code").setAsString("W");
      t.post();
    }
    ASSERT_EQ(t.state(), fvdb::DatasetState::Browse);
    auto* combo = qobject_cast<QComboBox*>(w->Control(c.control));
    ASSERT_TRUE(combo);
    Focus(combo);
    ASSERT_FALSE(combo->currentText().isEmpty());
    QTest::keyClick(combo, c.key);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.state(), fvdb::DatasetState::Edit);
    EXPECT_TRUE(combo->currentText().isEmpty());
    EXPECT_TRUE(t.fieldByName(c.field).asString().isEmpty());
    t.post();
    EXPECT_TRUE(t.fieldByName(c.field).asString().isEmpty());
  }
}

// The filler panels ($8080FF) each window has, by caption, typed from the windows' box lists;
// none covers a box. The boxes that show the payer's own numbers are cream.
TEST_F(FormWindowBoxesTest, FillerPanelsAndThePayersCreamBoxes) {
  const QColor filler(0xFF, 0x80, 0x80), cream(0xFF, 0xFB, 0xF0);
  const struct {
    const char* form;
    const char* prefix;
    QStringList fillers;  // the captions of the filler panels
    QStringList creamBoxes;
  } cases[] = {
      {"1099-INT",
       "T006",
       {"", "", "12"},
       {"Payer's RTN (optional)", "State #1 ID number", "State #2 ID number"}},
      {"1099-DIV", "T001", {"", ""}, {"13 State #1 ID number", "13 State #2 ID number"}},
      {"1099-A", "T004", {"", ""}, {}},
      {"1099-B", "T00B", {"12"}, {"15 State #1 ID number", "15 State #2 ID number"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = Open(c.form, c.prefix);
    ASSERT_TRUE(w);
    QStringList fillers;
    QList<TTaxPanel*> filled, boxes;
    for (TTaxPanel* p : w->findChildren<TTaxPanel*>()) {
      if (!p->isVisibleTo(w)) continue;
      if (p->Color() == filler) {
        fillers << p->Caption();
        filled << p;
        // A filler holds nothing to type into.
        for (QWidget* inner : p->findChildren<QWidget*>())
          EXPECT_EQ(inner->focusPolicy(), Qt::NoFocus) << inner->objectName().toStdString();
      } else {
        boxes << p;
      }
      if (c.creamBoxes.contains(p->Caption())) {
        EXPECT_EQ(p->Color(), cream) << p->Caption().toStdString();
      }
    }
    fillers.sort();
    EXPECT_EQ(fillers, c.fillers);
    for (TTaxPanel* f : filled)
      for (TTaxPanel* b : boxes) {
        if (b->isAncestorOf(f) || f->isAncestorOf(b) || b->parentWidget() != f->parentWidget())
          continue;
        EXPECT_FALSE(f->geometry().intersects(b->geometry()))
            << f->objectName().toStdString() << " covers " << b->objectName().toStdString();
      }
    CloseAll();
  }
}

// On a foreign return the USPS DP box is drawn hatched and disabled, its edit hidden; a domestic
// return shows it plain again.
TEST_F(FormWindowBoxesTest, TheDeliveryPointBoxOfAForeignReturnIsHatched) {
  for (const auto& [form, prefix] :
       {std::pair{"1099-INT", "T006"}, std::pair{"1099-A", "T004"}, std::pair{"1099-B", "T00B"}}) {
    SCOPED_TRACE(form);
    fvform::TFormWindow* w = Open(form, prefix);
    ASSERT_TRUE(w);
    formtest::AddReturnsTo(prefix, {{{"TINType", "SSN"},
                                     {"TIN", "223456789"},
                                     {"Name1", "ANNA ROSSI"},
                                     {"Foreign", true},
                                     {"Street3", "ROMA ITALY"}}});
    fvdb::Table& t = *w->txForm;
    t.refresh();
    TTaxPanel* dp = w->Box("pnDeliveryPoint");
    ASSERT_TRUE(dp);
    for (bool foreign : {false, true, false}) {
      SCOPED_TRACE(foreign);
      ASSERT_TRUE(t.locate("TIN", {QString(foreign ? "223456789" : "123456789")}));
      QCoreApplication::processEvents();
      ASSERT_EQ(t.fieldByName("Foreign").asBoolean(), foreign);
      EXPECT_EQ(dp->FillMethod(), foreign ? fmPattern : fmNormal);
      EXPECT_EQ(dp->isEnabled(), !foreign);
    }
    CloseAll();
  }
}

// Where the cursor stands when a window opens from the Forms menu: the 1099-C window in its TIN
// Type box, the others in the recipient's taxpayer id.
TEST_F(FormWindowBoxesTest, AWindowOpensWithTheCursorInItsFirstBox) {
  const struct {
    const char* form;
    const char* prefix;
    const char* first;
  } cases[] = {{"1099-C", "T005", "coTINType"},
               {"1099-OID", "T00D", "edTIN"},
               {"1099-CAP", "T00P", "edTIN"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = Open(c.form, c.prefix);
    ASSERT_TRUE(w);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->Control(c.first));
    EXPECT_EQ(QApplication::focusWidget(), w->Control(c.first))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : std::string("none"));
    CloseAll();
  }
}

TEST_F(FormWindowBoxesTest, TheMouseOverTheTinTypeBoxPutsTheCursorInIt) {
  for (const auto& [form, prefix] : {std::pair{"1099-INT", "T006"}, {"1099-A", "T004"}}) {
    SCOPED_TRACE(form);
    fvform::TFormWindow* w = Open(form, prefix);
    ASSERT_TRUE(w);
    Focus(w->Control("edName1"));
    TTaxPanel* box = w->Box("pnTINType");
    ASSERT_TRUE(box);
    QTest::mouseMove(box, QPoint(box->width() / 2, 3));
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), box->mapToGlobal(QPointF(3, 3)));
    QCoreApplication::sendEvent(box, &enter);
    EXPECT_TRUE(w->Control("coTINType")->hasFocus());
    CloseAll();
  }
}

TEST_F(FormWindowBoxesTest, PayerLinesKeepTheirLeadingBlanksAndBlankLinesAreLeftOut) {
  formtest::SetClient({{"Name1", "ACME SUPPLY"}, {"Name2", "   "}, {"Street1", "  C/O TRUST DEPT"},
                       {"Street2", ""}});
  fvform::TFormWindow* w = Open("1099-INT", "T006");
  ASSERT_TRUE(w);
  const QStringList lines = w->memoClientInformation->toPlainText().split('\n');
  EXPECT_EQ(lines.value(1), "ACME SUPPLY");
  EXPECT_EQ(lines.value(2), "  C/O TRUST DEPT");
  EXPECT_EQ(lines.size(), 4);  // an empty first line, two lines and the city line
}

// A payer of five lines (two name lines, two street lines and the city line) shows in the payer
// box of every window without a scroll bar (the block is no list to scroll); the 3921 and 3922
// windows, whose block drops to 8 points beyond four lines, show all five lines whole.
TEST_F(FormWindowBoxesTest, AFiveLinePayerShowsNoScrollBarInThePayerBox) {
  formtest::SetClient({{"Name1", "ACME SUPPLY"},
                       {"Name2", "DBA ACME"},
                       {"Street1", "100 FIRST AVE"},
                       {"Street2", "SUITE 200"}});
  for (int index = fi1099MISC; index <= fiW2G; ++index) {
    if (index == fiW2 || index == fiW2C) continue;  // their employer box is another block
    const QString form = FormCatalogText(index, fcName);
    SCOPED_TRACE(form.toStdString());
    fvform::TFormWindow* w = Open(form, FormCatalogText(index, fcPrefix));
    ASSERT_TRUE(w);
    w->show();
    QCoreApplication::processEvents();
    QPlainTextEdit* memo = w->memoClientInformation;
    ASSERT_TRUE(memo);
    const QStringList lines = memo->toPlainText().split('\n');
    ASSERT_TRUE(lines.contains("SUITE 200")) << lines.join('|').toStdString();
    EXPECT_FALSE(memo->verticalScrollBar()->isVisible());
    if (index == fi3921 || index == fi3922) {
      EXPECT_EQ(lines.size(), 5);  // the empty first line goes with more than four
      EXPECT_EQ(QFontInfo(memo->font()).pointSize(), 8);
      const QRectF last = memo->document()->documentLayout()->blockBoundingRect(
          memo->document()->lastBlock());
      EXPECT_LE(last.bottom(), memo->viewport()->height()) << "the city line is cut";
    }
    CloseAll();
  }
}

TEST_F(FormWindowBoxesTest, TheFilerAndTransferorWordingIsTheFormsOwn) {
  formtest::SetClient({{"CorporateApplies", true}, {"CorporateName1", "PARENT CORP"}});
  const struct {
    const char* form;
    const char* prefix;
    const char* ownedBy;  // the corporate-owner hint of the payer id, up to its line break
  } owners[] = {{"1099-A", "T004", "LENDER'S Federal ID Number is owned by "},
                {"1099-S", "T00S", "FILER'S Federal ID Number is owned by "},
                {"1099-INT", "T006", "PAYER'S Federal ID Number is owned by "},
                {"W-2G", "T00W", "PAYER'S Federal ID is owned by "}};
  for (const auto& c : owners) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = Open(c.form, c.prefix);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->lbPayerFederalId->toolTip(), QString(c.ownedBy) + "\r\nPARENT CORP");
    if (QString(c.form) == "1099-S") {
      auto* add = w->findChild<QWidget*>("sbNewTransferor");
      ASSERT_TRUE(add);
      EXPECT_EQ(add->toolTip(), "Add an additional transferor to this transaction");
    }
    CloseAll();
  }
  fvform::TFormWindow* q = Open("1099-Q", "T00Q");
  ASSERT_TRUE(q);
  EXPECT_EQ(q->Box("pnPayer")->Caption(),
            "PAYER'S/TRUSTEE'S name, address, city, state, ZIP code, and telephone number");
}

// The filer block of the 1098 windows names the filer as each form does (lender, donee,
// institution), and a right click offers the Tab-order choice on the optional boxes of the
// 1098-E and 1098-T windows, never on the TIN, name and address boxes every return needs; the
// 1098 and 1098-C windows offer it on those boxes as on every other box.
TEST_F(FormWindowBoxesTest, The1098WindowsNameTheirFilerAndOfferTheTabStopChoiceOnOptionalBoxes) {
  const QStringList kNeverOptional = {"pnTINType", "pnTIN",  "pnRecipientName", "pnStreet",
                                      "pnCity",    "pnState", "pnZip"};
  const struct {
    const char* form;
    const char* prefix;
    const char* payer;
    const char* payerTin;
    const char* memoHint;
    QStringList optional;  // the boxes whose right click offers the choice
    bool required;         // the boxes every return needs offer it too
  } cases[] = {
      {"1098", "T003",
       "RECIPIENT'S/LENDER'S name, street address, city, state, ZIP code, and telephone no.",
       "RECIPIENT'S Federal ID Number", "Click here to edit LENDER information", {}, true},
      {"1098-C", "T00X",
       "DONEE'S name, street address, city, state, ZIP code, and telephone number",
       "DONEE'S Federal ID Number", "Click here to edit DONEE information", {}, true},
      {"1098-E", "T002",
       "RECIPIENT'S/LENDER'S name, address, city, state, ZIP code, and telephone number",
       "RECIPIENT'S Federal ID Number", "Click here to edit LENDER information",
       {"pnNameControl", "pnApartment", "pnZipExt", "pnAccount", "pnDeliveryPoint", "pnForeign",
        "pnBox1", "pnBox2"},
       false},
      {"1098-T", "T008",
       "FILER'S name, street address, city, state, ZIP code, and telephone number",
       "FILER'S Federal ID Number", "Click here to edit FILER information",
       {"pnNameControl", "pnApartment", "pnZipExt", "pnAccount", "pnDeliveryPoint", "pnForeign",
        "pnBox1", "pnBox2", "pnBox3", "pnBox4", "pnBox5", "pnBox6", "pnBox7", "pnBox8",
        "pnBox9", "pnBox10"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = Open(c.form, c.prefix);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Box("pnPayer")->Caption(), c.payer);
    EXPECT_EQ(w->Box("pnPayerTIN")->Caption(), c.payerTin);
    EXPECT_EQ(w->memoClientInformation->toolTip(), c.memoHint);
    QStringList offered;
    for (const QString& name : c.optional + kNeverOptional) {
      TTaxPanel* box = w->Box(name);
      ASSERT_TRUE(box) << name.toStdString();
      script.clear();
      script.answerDialog(QDialog::Rejected, {}, "fmCustomizeTabStops");
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), box->mapToGlobal(QPointF(3, 3)),
                        Qt::RightButton, Qt::RightButton, Qt::NoModifier);
      QCoreApplication::sendEvent(box, &press);
      QCoreApplication::processEvents();
      if (script.pending() == 0) offered << name;
    }
    EXPECT_EQ(offered, c.optional + (c.required ? kNeverOptional : QStringList()));
    script.clear();
    CloseAll();
  }
}

// A right click on the boxes every return needs (TIN type, TIN, name, street, city, state,
// ZIP) offers their Tab-order choice as on any box of the form, except on the windows whose
// forms keep those boxes in the Tab order (1099-MISC, 1099-K, 1099-LTC and the 5498 family);
// the 5498 window offers it on box 7 (the kinds of IRA) and the 5498-SA window on box 6. A
// choice made on the TIN box takes the TIN out of the Tab order.
TEST_F(FormWindowBoxesTest, ARightClickOnTheBoxesEveryReturnNeedsOffersTheirTabStopAsTheFormSays) {
  const QStringList kRequired = {"pnTINType", "pnTIN",  "pnRecipientName", "pnStreet",
                                 "pnCity",    "pnState", "pnZip"};
  const struct {
    const char* form;
    const char* prefix;
    bool required;       // the required boxes offer the choice
    QStringList others;  // boxes of the form that offer it too
  } cases[] = {
      {"1099-INT", "T006", true, {}},       {"1099-R", "T009", true, {}},
      {"1099-B", "T00B", true, {}},         {"W-2G", "T00W", true, {}},
      {"1099-MISC", "T00A", false, {}},     {"1099-K", "T0MC", false, {}},
      {"1099-LTC", "T00T", false, {}},      {"5498", "T00L", false, {"pnBox7"}},
      {"5498-SA", "T00K", false, {"pnBox6"}}, {"5498-ESA", "T00V", false, {}},
  };
  auto offers = [&](TTaxPanel* box) {
    script.clear();
    script.answerDialog(QDialog::Rejected, {}, "fmCustomizeTabStops");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), box->mapToGlobal(QPointF(3, 3)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &press);
    QCoreApplication::processEvents();
    const bool shown = script.pending() == 0;
    script.clear();
    return shown;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = Open(c.form, c.prefix);
    ASSERT_TRUE(w);
    QStringList offered, want;
    for (const QString& name : kRequired + c.others) {
      TTaxPanel* box = w->Box(name);
      if (!box) continue;  // a form without that box
      if (offers(box)) offered << name;
      if (c.required || c.others.contains(name)) want << name;
    }
    EXPECT_EQ(offered, want);
    if (c.required) {
      // "No" takes the TIN out of the Tab order.
      QWidget* tin = w->Control("edTIN");
      ASSERT_TRUE(tin);
      ASSERT_TRUE(tin->focusPolicy() & Qt::TabFocus);
      script.clear();
      script.answerDialog(QDialog::Accepted, [](QDialog& d) {
        static_cast<TfmCustomizeTabStops&>(d).rbNoTabStop->setChecked(true);
      });
      TTaxPanel* box = w->Box("pnTIN");
      QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), box->mapToGlobal(QPointF(3, 3)),
                        Qt::RightButton, Qt::RightButton, Qt::NoModifier);
      QCoreApplication::sendEvent(box, &press);
      QCoreApplication::processEvents();
      EXPECT_EQ(script.pending(), 0);
      EXPECT_FALSE(tin->focusPolicy() & Qt::TabFocus);
      // Back in the Tab order for the next tests.
      script.answerDialog(QDialog::Accepted, [](QDialog& d) {
        static_cast<TfmCustomizeTabStops&>(d).rbTabStop->setChecked(true);
      });
      QCoreApplication::sendEvent(box, &press);
      QCoreApplication::processEvents();
      EXPECT_TRUE(tin->focusPolicy() & Qt::TabFocus);
      script.clear();
    }
    CloseAll();
  }
  // The 5498 window's Email box is not among the boxes whose Tab order the user chooses.
  fvform::TFormWindow* w = Open("5498", "T00L");
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->Box("pnEmail"));
  EXPECT_FALSE(offers(w->Box("pnEmail")));
  CloseAll();
}

// The boxes are drawn as the windows describe them: the payer's box keeps the telephone line at
// the payer block's own size (the caption's size is not passed on to it), and the narrow code
// boxes (1099-R box 7, 1099-SA box 3, 1099-B box 1f, 1099-C box 6, 1099-Q) centre their
// caption.
TEST_F(FormWindowBoxesTest, ThePayerBoxKeepsItsLabelsSizeAndCodeBoxesCentreTheirCaption) {
  fvform::TFormWindow* w = Open("1098-C", "T00X");
  ASSERT_TRUE(w);
  w->show();
  w->grab();  // painted once: a box passes its caption's size on while it paints
  const QFontInfo memo(w->memoClientInformation->font());
  const QFontInfo phone(w->lbTelephone->font());
  EXPECT_EQ(phone.pixelSize(), memo.pixelSize());
  EXPECT_NE(w->lbTelephone->font().pointSize(), w->Box("pnPayer")->PaintedFontSize());
  CloseAll();
  const struct {
    const char* form;
    const char* prefix;
    const char* box;
  } codes[] = {{"1099-R", "T009", "pnDistCode"}, {"1099-SA", "T00M", "pnBox3"},
               {"1099-B", "T00B", "pnCode"},     {"1099-C", "T005", "pnBox6"},
               {"1099-Q", "T00Q", "pnDistCode"}};
  for (const auto& c : codes) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* f = Open(c.form, c.prefix);
    ASSERT_TRUE(f);
    f->show();
    TTaxPanel* box = f->Box(c.box);
    ASSERT_TRUE(box);
    box->grab();
    // The drawn text's middle on the box's middle (within the rules' pixels), not at its left.
    const QRect drawn = box->PaintedCaptionRect();
    ASSERT_FALSE(drawn.isEmpty());
    ASSERT_LT(drawn.width() + 8, box->width()) << "the caption fills the box";
    EXPECT_NEAR(drawn.center().x(), box->width() / 2, 3);
    EXPECT_GT(drawn.left(), 3);
    CloseAll();
  }
}

TEST_F(FormWindowBoxesTest, ADoubleClickOn1099RBox10OpensTheIrsNoticeOnIrrAmounts) {
  fvform::TFormWindow* w = Open("1099-R", "T009");
  ASSERT_TRUE(w);
  TTaxPanel* box10 = w->Box("pnInRothRollover");
  ASSERT_TRUE(box10);
  EXPECT_EQ(box10->Caption(), "10 Amount allocable to IRR");
  webPages.clear();
  QTest::mouseDClick(box10, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  EXPECT_EQ(webPages, QStringList{"https://www.irs.gov/pub/irs-drop/n-10-84.pdf"});
}

TEST_F(FormWindowBoxesTest, The1098PeriodOccupiedLabelsTheAddOwnerButtonAndTheImportKeys) {
  formtest::SetClient({{"T98TotalShares", 100.0}});
  auto* w = Open("1098", "T003");
  ASSERT_TRUE(w);
  TTaxPanel* period = w->Box("pnPeriodOccupied");
  ASSERT_TRUE(period);
  EXPECT_EQ(period->Caption(), "Period Occupied");
  const struct {
    const char* label;
    const char* caption;
    const char* edit;
  } labels[] = {{"Label3", "From", "edFrom"}, {"Label2", "To", "edTo"}};
  for (const auto& l : labels) {
    SCOPED_TRACE(l.caption);
    auto* label = period->findChild<QLabel*>(l.label);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), l.caption);
    Focus(w->Control("edName1"));
    ClickOn(label);
    EXPECT_TRUE(w->Control(l.edit)->hasFocus());
  }
  // Each date has its calendar, which a double-click on the date drops down too.
  for (const char* edit : {"edFrom", "edTo"}) {
    SCOPED_TRACE(edit);
    auto* picker = period->findChild<fvui::DbDatePickerButton*>(QString(edit) + "Picker");
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->text(), "...");
    QTest::mouseDClick(w->Control(edit), Qt::LeftButton);
    ASSERT_TRUE(picker->calendar());
    EXPECT_TRUE(picker->calendar()->isVisible());
    picker->calendar()->close();
  }
  // The add-owner button shows while the returns can be changed and takes a click only while
  // browsing: while a return is edited it stays, disabled.
  auto* add = w->findChild<QWidget*>("sbNewOwner");
  ASSERT_TRUE(add);
  w->txForm->first();
  EXPECT_TRUE(add->isVisibleTo(w));
  EXPECT_TRUE(add->isEnabled());
  w->txForm->edit();
  QCoreApplication::processEvents();
  EXPECT_TRUE(add->isVisibleTo(w));
  EXPECT_FALSE(add->isEnabled());
  w->txForm->cancel();
  QCoreApplication::processEvents();
  EXPECT_TRUE(add->isVisibleTo(w));
  EXPECT_TRUE(add->isEnabled());
  // The Import items carry their access keys.
  QStringList raw;
  for (const char* item :
       {"ASCII Text File...", "Roll Forward Prior Year...", "Another Client's Returns...",
        "IRSTAX File..."})
    if (QAction* a = MenuItem("File", item)) raw << a->text();
  EXPECT_EQ(raw, (QStringList{"&ASCII Text File...", "&Roll Forward Prior Year...",
                              "Another &Client's Returns...", "&IRSTAX File..."}));
  CloseAll();
  // Without cooperative shares the period takes no entry: a click on its label leaves the focus.
  formtest::SetClient({{"T98TotalShares", 0.0}});
  w = Open("1098", "T003");
  ASSERT_TRUE(w);
  Focus(w->Control("edName1"));
  ClickOn(w->Box("pnPeriodOccupied")->findChild<QLabel*>("Label3"));
  EXPECT_TRUE(w->Control("edName1")->hasFocus());
}

// Boxes whose captions stand on the paper form's lines: a click on the last line puts the cursor
// in the box (a check box is not ticked by it). The lines are typed from the windows' boxes.
TEST_F(FormWindowBoxesTest, ACaptionLineOfA1098BoxPutsTheCursorInTheBox) {
  const struct {
    const char* form;
    const char* prefix;
    const char* box;
    QStringList lines;
    const char* control;
  } cases[] = {
      {"1098", "T003", "pnInterest",
       {"1 Mortgage interest received", "from payer(s) / borrower(s)"}, "edInterest"},
      {"1098", "T003", "pnPoints", {"2 Points paid on purchase", "of principal residence"},
       "edPoints"},
      {"1098-E", "T002", "pnBox2",
       {"2 Check if box 1 does NOT include loan origination",
        "fees and/or capitalized interest, and the loan was",
        "made before September 1, 2004 .  .  .  .  .  .  .  ."},
       "chBox2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    fvform::TFormWindow* w = Open(c.form, c.prefix);
    ASSERT_TRUE(w);
    w->txForm->first();
    TTaxPanel* box = w->Box(c.box);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->CaptionOnLines());
    EXPECT_EQ(box->Caption().split('\n'), c.lines);
    Focus(w->Control("edName1"));
    const QPointF at(4, box->CaptionHeight() - 3);
    QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, box->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &press);
    QCoreApplication::sendEvent(box, &release);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->Control(c.control)->hasFocus());
    if (auto* check = qobject_cast<QCheckBox*>(w->Control(c.control))) {
      EXPECT_FALSE(check->isChecked());
    }
    CloseAll();
  }
}

TEST_F(FormWindowBoxesTest, The1098CDatesShowTheWholeYear) {
  auto* w = Open("1098-C", "T00X");
  ASSERT_TRUE(w);
  for (const char* name : {"edBox1", "edBox4b"}) {
    auto* e = qobject_cast<fvui::DbDateEdit*>(w->Control(name));
    ASSERT_TRUE(e) << name;
    EXPECT_EQ(e->displayFormat(), "MM/DD/YYYY");
    auto* picker = w->findChild<fvui::DbDatePickerButton*>(QString(name) + "Picker");
    ASSERT_TRUE(picker) << name;
    EXPECT_EQ(picker->firstYear(), 2015);  // the calendar's years from the reporting year on
  }
}

// The backup file's header through File > Backup...: the columns in the order the windows list
// The date boxes whose calendars have a year list of their own: each drops down, by its button
// or a double-click, offering the days from January 1 of its first year to its last date.
TEST_F(FormWindowBoxesTest, DateBoxCalendarsOfferTheirFormsYears) {
  const struct {
    const char* form;
    const char* prefix;
    const char* edit;
    const char* field;
    QDate first;
    QDate last;
  } cases[] = {
      {"1099-A", "T004", "edAcquired", "Acquired", {2014, 1, 1}, {2016, 12, 31}},
      {"1099-B", "T00B", "edAcquired", "Acquisition", {2007, 1, 1}, {2016, 12, 31}},
      {"1099-B", "T00B", "edDisposed", "Disposition", {2007, 1, 1}, {2016, 12, 31}},
      {"1099-C", "T005", "edCanceled", "Canceled", {2014, 1, 1}, {2016, 12, 31}},
      {"1099-CAP", "T00P", "edBox1", "TransactionDate", {2014, 1, 1}, {2016, 12, 31}},
      {"1099-S", "T00S", "edClosing", "Closing", {2014, 1, 1}, {2016, 12, 31}},
      {"1099-LTC", "T00T", "edCertified", "Certified", {2005, 1, 1}, {2015, 12, 31}},
      {"5498", "T00L", "ed12a", "Box12a", {2014, 1, 1}, {2017, 12, 31}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + c.edit);
    auto* w = Open(c.form, c.prefix);
    ASSERT_TRUE(w);
    auto* picker = w->findChild<fvui::DbDatePickerButton*>(QString(c.edit) + "Picker");
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->edit(), w->Control(c.edit));
    EXPECT_TRUE(picker->isVisibleTo(w));
    picker->click();
    ASSERT_TRUE(picker->calendar());
    EXPECT_EQ(picker->calendar()->minimumDate(), c.first);
    EXPECT_EQ(picker->calendar()->maximumDate(), c.last);
    // A day after the last one is not taken into the return.
    const QDate before = w->txForm->fieldByName(c.field).asDate();
    picker->pick(c.last.addDays(1));
    EXPECT_EQ(w->txForm->fieldByName(c.field).asDate(), before);
    if (w->txForm->state() != fvdb::DatasetState::Browse) w->txForm->cancel();
    CloseAll();
  }
}

// them (typed from their layouts), whatever order the table keeps.
TEST_F(FormWindowBoxesTest, BackupsListTheirColumnsInTheWindowsOrder) {
  const QString head =
      "ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,";
  const QString who =
      "TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,"
      "ZIPEXT,DELIVERYPOINT,ACCOUNT,";
  const QString audit = "CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,";
  const QString tail = "EMAIL,W9DATE,NOTES,CREATEDAY,UPDATEDAY,RGUID,B1DATE,B2DATE";
  const struct {
    const char* form;
    const char* prefix;
    QString header;
  } cases[] = {
      {"1099-OID", "T00D",
       head + "CFSP," + who +
           "SECONDTINNOTICE,ORIGINAL,OTHER,EARLY,FEDERAL,ORIGINALUS,INVESTMENT,DESCRIPTION1,"
           "DESCRIPTION2," +
           audit +
           "EMAIL,STATE1,W9DATE,NOTES,DESCRIPTION3,STATE1TAX,STATE2,STATE2TAX,CREATEDAY,"
           "UPDATEDAY,RGUID,MARKETDISCOUNT,ACQUISITIONPREMIUM,B1DATE,B2DATE,FATCA"},
      {"1099-PATR", "T007",
       head + "CFSP," + who +
           "SECONDTINNOTICE,PATRONAGE,NONPATRONAGE,PERUNITRETAIN,FEDERAL,REDEMPTION,"
           "DOMESTICDEDUCTION,INVESTMENTCREDIT,WORKOPPORTUNITYCREDIT,PATRONAMTADJUSTMENT,BOX10,"
           "BOX10TYPE," +
           audit + tail},
      {"1099-C", "T005",
       head + who +
           "CANCELED,AMOUNT,INTEREST,FAIRMARKET,DESCRIPTION1,DESCRIPTION2,CREATEDATE,CREATEUSER,"
           "UPDATEDATE,UPDATEUSER,DESCRIPTION3,LIABLE,BULKTINRESULT,BULKTINID,EMAIL,ECODE,W9DATE,"
           "NOTES,CREATEDAY,UPDATEDAY,RGUID,B1DATE,B2DATE"},
      {"1099-CAP", "T00P", head + who + "TRANSACTIONDATE,RECEIPTS,SHARES,CLASSES," + audit + tail},
      {"1099-Q", "T00Q",
       head + who + "BOX1,BOX2,BOX3,BOX4,BOX5P,BOX5S,BOX5C,BOX6,FMV,DISTCODE," + audit + tail},
      {"1099-R", "T009",
       head + "CFSP," + who +
           "ROTHDATE,GROSS,TAXABLE,TAXABLENOTDETERMINED,TOTALDIST,CAPITAL,FEDERAL,EMPLOYEE,"
           "NETUNREAL,DISTCODE,IRASEP,OTHER,OTHERPCT,YOURPCT,TOTALEMPLOYEE,STATE1,STATE1TAX,"
           "STATE1DIST,LOCAL1,LOCAL1TAX,LOCAL1DIST,STATE2,STATE2TAX,STATE2DIST,LOCAL2,LOCAL2TAX,"
           "LOCAL2DIST," +
           audit + "INROTHROLLOVER," + tail},
      {"1099-S", "T00S",
       head + who +
           "CLOSING,GROSS,DESCRIPTION1,DESCRIPTION2,DESCRIPTION3,DESCRIPTION4,RECEIVE,TAX," +
           audit + tail},
      {"1099-SA", "T00M",
       head + who + "BOX1,BOX2,DISTRIBUTIONCODE,BOX4,BOX5HSA,BOX5ARCHER,BOX5MSA," + audit + tail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    ASSERT_TRUE(Open(c.form, c.prefix));
    const QString folder = QDir(::ProgramFolder).filePath(QString("backup-") + c.prefix);
    QDir().mkpath(folder);
    script.clear();
    script.answerDialog(
        QDialog::Accepted,
        [folder](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(folder); },
        "Backup Folder for Form");
    script.answer(fvui::DialogResult::Yes, "will be written to");
    Click("File", "Backup...");
    const QStringList files = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile f(QDir(folder).filePath(files.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(f.readLine().trimmed()), c.header);
    CloseAll();
  }
}

TEST_F(FormWindowBoxesTest, TheRecordLabelAndTheStatePaneHintWithTheirStatusLineParts) {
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

// The CFSP list titles its columns "State", "Name" and "CFSP".
TEST_F(FormWindowBoxesTest, TheCfspListTitlesItsColumns) {
  const struct {
    const char* form;
    const char* prefix;
  } cases[] = {{"5498", "T00L"}, {"1099-INT", "T006"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = Open(c.form, c.prefix);
    ASSERT_TRUE(w);
    auto* cfsp = qobject_cast<fvui::DbLookupCombo*>(w->Control("coCFSP"));
    ASSERT_TRUE(cfsp);
    cfsp->fillList();
    ASSERT_GE(cfsp->model()->columnCount(), 3);
    QStringList titles;
    for (int col = 0; col < 3; ++col)
      titles << cfsp->model()->headerData(col, Qt::Horizontal).toString();
    EXPECT_EQ(titles, QStringList({"State", "Name", "CFSP"}));
    auto* view = qobject_cast<QTableView*>(cfsp->view());
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->horizontalHeader()->isHidden());
    CloseAll();
  }
}

TEST_F(FormWindowBoxesTest, ThePayerStateCombosHintTheClientsStateIdOnEvery1099Window) {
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

TEST_F(FormWindowBoxesTest, WhileAddingTheEmailEditComesBetweenTheAddressAndBox1) {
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
      {"1099-B", "T00B", "edCusip", "co8949"},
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
  // The 1098-C window's e-mail edit takes a click only, also while a return is added.
  fvform::TFormWindow* w = Open("1098-C", "T00X");
  ASSERT_TRUE(w);
  QWidget* email = w->Control("edEmail");
  ASSERT_TRUE(email);
  w->txForm->append();
  QCoreApplication::processEvents();
  EXPECT_FALSE(email->focusPolicy() & Qt::TabFocus);
  EXPECT_TRUE(email->focusPolicy() & Qt::ClickFocus);
  w->txForm->cancel();
}

TEST_F(FormWindowBoxesTest, ACaptionThatNamesTheHelpKeyFollowsTheFocusNotTheMouse) {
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

TEST_F(FormWindowBoxesTest, TheFileMenuShowsItsImagesAndNewAndDeleteFollowThePreferences) {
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

TEST_F(FormWindowBoxesTest, TheMainToolbarAndTheUpdatesItemShowTheirPictures) {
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
