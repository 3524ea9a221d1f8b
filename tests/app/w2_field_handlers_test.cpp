// The W-2 window's field handlers in the assembled program, met as a user meets them: a new
// W-2 is entered, the focus goes into a box and leaves it, and what the box's leaving (or
// entering) does is checked against values typed here from the window's written handler table:
// New Jersey's box 14 lines, an emptied state line, box 12's code and amount, the retirement
// plan reminder and RET's click, Indiana's locality notice, the names and cities scrolled back
// to their start, the foreign address hint and box b's hint.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "controls/TaxPanel.h"
#include "core/fvdm/FVDMod.h"
#include "forms/w2/fmW2.h"
#include "platform/db/Table.h"
#include "platform/ui/HintText.h"
#include "shell/Main.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace w2_field_handlers_detail {

const Values kEmployee = {{"TIN", "123456789"}, {"FirstName", "JANE"}, {"LastName", "DOE"},
                          {"Street", "5 ELM ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                          {"Zip", "62704"}};

class W2FieldHandlersTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer({{"W2TypeOfEmployer", "R"}});
    if (HasFatalFailure()) return;
    fvMain->show();
    QApplication::setActiveWindow(fvMain);
    fvMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fvMain));
    window = qobject_cast<TfvW2*>(OpenForm("W-2"));
    ASSERT_TRUE(window);
  }
  // A new W-2 with the employee and `values`, being entered (not saved).
  void NewReturn(const Values& values) {
    fvdb::Table& t = *window->txForm;
    if (t.state() != fvdb::DatasetState::Browse) t.cancel();
    window->muMainFileNewClick();
    ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
    formtest::SetFields(t, formtest::With(kEmployee, values));
    QCoreApplication::processEvents();
  }
  QWidget* Box(const char* name) const { return window->Control(QLatin1String(name)); }
  // The focus into the box, then on to the record label: its entering and leaving run.
  void EnterAndLeave(QWidget* control) {
    ASSERT_TRUE(control);
    control->setFocus();
    QCoreApplication::processEvents();
    window->lbRecNo->setFocus();
    QCoreApplication::processEvents();
  }
  QString Text(const char* column) const {
    return window->txForm->fieldByName(QLatin1String(column)).asString().trimmed();
  }
  static QString NoticeTitle() {
    const TfvMain::TNotice& n = fvMain->CurrentNotice();
    return n.Visible ? n.Title : QString();
  }
  static void MouseOver(QWidget* w) {
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(w, &enter);
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
  }
  TfvW2* window = nullptr;
};

// Leaving a box: what its exit does to the return being entered, and the notice it leaves.
TEST_F(W2FieldHandlersTest, LeavingABoxDoesWhatItsHandlerSays) {
  struct Case {
    const char* name;
    Values before;
    const char* box;
    Values after;  // texts compared trimmed; amounts as "0.00"
    const char* notice;
  };
  const Case cases[] = {
      {"New Jersey fills the empty box 14 lines",
       {{"State", "NJ"}, {"B14Line2", "SDI 12.00"}},
       "coState",
       {{"B14Line1", "UI/HC/WF"}, {"B14Line2", "SDI 12.00"}, {"B14Line3", "PP#"}},
       ""},
      {"another state leaves box 14 alone",
       {{"State", "CA"}},
       "coState",
       {{"B14Line1", ""}, {"B14Line2", ""}, {"B14Line3", ""}},
       ""},
      {"an emptied state 1 clears its line",
       {{"State1", ""}, {"State1Wages", "100"}, {"State1Tax", "5"}, {"Local1", "SPRNGFD"},
        {"Local1Wages", "40"}, {"Local1Tax", "1"}},
       "coState1",
       {{"State1Wages", "0.00"}, {"State1Tax", "0.00"}, {"Local1", ""}, {"Local1Wages", "0.00"},
        {"Local1Tax", "0.00"}},
       ""},
      {"a state 1 keeps its line",
       {{"State1", "IL"}, {"State1Wages", "100"}, {"State1Tax", "5"}},
       "coState1",
       {{"State1Wages", "100.00"}, {"State1Tax", "5.00"}},
       ""},
      {"an emptied state 2 clears its line",
       {{"State2", ""}, {"State2Wages", "70"}, {"State2Tax", "2"}, {"Local2", "ERIE"}},
       "coState2",
       {{"State2Wages", "0.00"}, {"State2Tax", "0.00"}, {"Local2", ""}},
       ""},
      {"a box 12 line without a code loses its amount",
       {{"B12Code1", ""}, {"B12Amt1", "50"}},
       "co12a",
       {{"B12Amt1", "0.00"}},
       ""},
      {"a box 12 line with a code keeps its amount",
       {{"B12Code3", "DD"}, {"B12Amt3", "50"}},
       "co12c",
       {{"B12Code3", "DD"}, {"B12Amt3", "50.00"}},
       ""},
      {"a box 12 amount of 0 loses its code",
       {{"B12Code2", "C"}, {"B12Amt2", "0"}},
       "ed12b",
       {{"B12Code2", ""}},
       ""},
      {"a deferral without RET reminds of the retirement plan",
       {{"B12Code1", "D"}, {"B12Amt1", "1000"}, {"RetirementPlan", false}},
       "ed12a",
       {{"B12Code1", "D"}, {"B12Amt1", "1000.00"}},
       "Employer Maintained Retirement Plan"},
      {"a deferral with RET needs no reminder",
       {{"B12Code4", "E"}, {"B12Amt4", "1000"}, {"RetirementPlan", true}},
       "ed12d",
       {{"B12Code4", "E"}},
       ""},
      {"a code that is no deferral needs no reminder",
       {{"B12Code1", "C"}, {"B12Amt1", "30"}, {"RetirementPlan", false}},
       "ed12a",
       {{"B12Code1", "C"}},
       ""},
      {"an Indiana locality's notice goes when it is left",
       {{"State1", "IN"}, {"Local1", "C-49"}},
       "edLocal1",
       {{"Local1", "C-49"}},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fvMain->ShowNotification(QString(), QString());
    NewReturn(c.before);
    if (HasFatalFailure()) return;
    EnterAndLeave(Box(c.box));
    for (const auto& [column, value] : c.after) {
      fvdb::Field& f = window->txForm->fieldByName(column);
      const QString shown = f.dataType() == fvdb::FieldType::Currency ? f.asCurrency().toFixed(2)
                                                                     : f.asString().trimmed();
      EXPECT_EQ(shown, value.toString()) << column.toStdString();
    }
    EXPECT_EQ(NoticeTitle(), c.notice);
  }
  window->txForm->cancel();
}

// Entering a locality of Indiana tells how it must end; another state's says nothing. Leaving an
// emptied state 2 moves on to the control number.
TEST_F(W2FieldHandlersTest, IndianaNoticeAndTheWayOnFromStateTwo) {
  struct Case {
    const char* state;
    const char* box;
    const char* notice;
  };
  const Case cases[] = {{"IN", "edLocal1", "Indiana Locality"}, {"IN", "edLocal2", "Indiana Locality"},
                        {"OH", "edLocal1", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + c.box);
    fvMain->ShowNotification(QString(), QString());
    NewReturn({{"State1", c.state}, {"State2", c.state}});
    if (HasFatalFailure()) return;
    Box(c.box)->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(NoticeTitle(), c.notice);
    if (*c.notice) {
      EXPECT_EQ(fvMain->CurrentNotice().Text,
                "Must end with a 2-digit county code, e.g. C-XX, CXX, etc.");
    }
    window->lbRecNo->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(NoticeTitle(), "");
  }
  NewReturn({{"State2", ""}});
  Box("coState2")->setFocus();
  QCoreApplication::processEvents();
  Box("edWages")->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(window->TINEdit);
  EXPECT_EQ(QApplication::focusWidget(), window->TINEdit);
  window->txForm->cancel();
}

// The reminder to check RET goes away when RET is clicked.
TEST_F(W2FieldHandlersTest, ClickingRetClearsTheRetirementPlanReminder) {
  NewReturn({{"B12Code1", "D"}, {"B12Amt1", "1000"}, {"RetirementPlan", false}});
  if (HasFatalFailure()) return;
  EnterAndLeave(Box("ed12a"));
  ASSERT_EQ(NoticeTitle(), "Employer Maintained Retirement Plan");
  EXPECT_EQ(fvMain->CurrentNotice().Text, "Remember to check the \"Retirement Plan (RET)\" box");
  auto* ret = qobject_cast<QAbstractButton*>(Box("chRET"));
  ASSERT_TRUE(ret);
  ret->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(NoticeTitle(), "");
  EXPECT_TRUE(window->txForm->fieldByName("RetirementPlan").asBoolean());
  window->txForm->cancel();
}

// Ticking "Foreign" from its box moves the cursor on to the foreign city; unticking it, to the
// city.
TEST_F(W2FieldHandlersTest, TheForeignBoxMovesTheCursorToTheCityShown) {
  NewReturn({});
  if (HasFatalFailure()) return;
  auto* foreign = qobject_cast<QAbstractButton*>(Box("chForeign"));
  ASSERT_TRUE(foreign && Box("edForeignCity") && Box("edCity"));
  foreign->setFocus(Qt::MouseFocusReason);  // a mouse press on the box focuses it
  foreign->click();
  QCoreApplication::processEvents();
  ASSERT_TRUE(window->txForm->fieldByName("Foreign").asBoolean());
  EXPECT_EQ(QApplication::focusWidget(), Box("edForeignCity")) << "ticked";
  foreign->setFocus(Qt::MouseFocusReason);
  foreign->click();
  QCoreApplication::processEvents();
  ASSERT_FALSE(window->txForm->fieldByName("Foreign").asBoolean());
  EXPECT_EQ(QApplication::focusWidget(), Box("edCity")) << "unticked";
  window->txForm->cancel();
}

// Box 13: a click on the text beside a check box ("(STA)", "(RET)", "(3rd-Party)") only puts
// the cursor on the box; a click on its square ticks it.
TEST_F(W2FieldHandlersTest, ClickingBox13TextOnlyFocusesTheBox) {
  struct Case {
    const char* box;
    const char* field;
  } cases[] = {{"chSTA", "StatutoryEmployee"}, {"chRET", "RetirementPlan"},
               {"ch3rd", "ThirdPartySickPay"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    NewReturn({{c.field, false}});
    if (HasFatalFailure()) return;
    auto* box = qobject_cast<QAbstractButton*>(Box(c.box));
    ASSERT_TRUE(box);
    Box("edB14Line1")->setFocus();
    QCoreApplication::processEvents();
    // The text: the right end of the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_FALSE(window->txForm->fieldByName(c.field).asBoolean());
    EXPECT_FALSE(box->isChecked());
    // The square: its left end.
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect square = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, square.center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->txForm->fieldByName(c.field).asBoolean());
    window->txForm->cancel();
  }
}

// A name or city typed longer than its edit shows scrolls back to its start when left.
TEST_F(W2FieldHandlersTest, NamesAndCitiesGoBackToTheirStartWhenLeft) {
  struct Case {
    const char* box;
    bool foreign;
    const char* typed;
  };
  const Case cases[] = {{"edFirstName", false, "MAXIMILIANUS"}, {"edLastName", false, "WOLFESCHLEGEL"},
                        {"edSuffix", false, "III"},            {"edCity", false, "SPRINGFIELD"},
                        {"edForeignCity", true, "CHARLOTTETOWN"},
                        {"edForeignState", true, "PRINCE EDWARD"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    NewReturn({{"Foreign", c.foreign}});
    if (HasFatalFailure()) return;
    window->chForeignClick();
    auto* edit = qobject_cast<QLineEdit*>(Box(c.box));
    ASSERT_TRUE(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, c.typed);
    ASSERT_EQ(edit->cursorPosition(), edit->text().size());
    window->lbRecNo->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_EQ(edit->text(), c.typed);
  }
  window->txForm->cancel();
}

// Over a foreign-address box, a foreign return shown (not being edited) names its address
// line and country; otherwise the box's own hint. Box b hints the employer's id only while the
// id is shown.
TEST_F(W2FieldHandlersTest, ForeignAddressHintAndBoxBHint) {
  formtest::AddReturnsTo(
      "T0W2", {formtest::With(kEmployee, {{"Foreign", true}, {"City", "TORONTO"},
                                          {"ForeignState", "ONTARIO"},
                                          {"ForeignPostalCode", "M5V 2T6"}, {"CountryCode", "CA"},
                                          {"State", ""}, {"Zip", ""}}),
               formtest::With(kEmployee, {{"TIN", "223456789"}, {"LastName", "ROE"}})});
  window->txForm->refresh();
  window->txForm->first();
  ASSERT_TRUE(window->txForm->fieldByName("Foreign").asBoolean());
  window->chForeignClick();
  const QString foreignHint = "TORONTO, ONTARIO M5V 2T6~CANADA|";
  for (const char* name : {"edForeignCity", "edForeignState", "edForeignPostal", "coCountryCode"}) {
    SCOPED_TRACE(name);
    QWidget* box = Box(name);
    ASSERT_TRUE(box);
    MouseOver(box);
    EXPECT_EQ(fvui::hintOf(box), foreignHint);
    EXPECT_EQ(fvui::shortHint(fvui::hintOf(box)), "TORONTO, ONTARIO M5V 2T6\nCANADA");
  }
  // Being edited: the hint of the box the control sits in.
  window->txForm->edit();
  QWidget* city = Box("edForeignCity");
  auto* panel = qobject_cast<TTaxPanel*>(city->parentWidget());
  for (QWidget* p = city->parentWidget(); !panel && p; p = p->parentWidget())
    panel = qobject_cast<TTaxPanel*>(p);
  ASSERT_TRUE(panel);
  MouseOver(city);
  EXPECT_EQ(fvui::hintOf(city), fvui::hintOf(panel));
  EXPECT_NE(fvui::hintOf(city), foreignHint);
  window->txForm->cancel();
  // A domestic return shown: the box's hint too.
  window->txForm->next();
  ASSERT_FALSE(window->txForm->fieldByName("Foreign").asBoolean());
  MouseOver(city);
  EXPECT_EQ(fvui::hintOf(city), fvui::hintOf(panel));

  // Box b: the hint with the employer's id shown, none when the id label is blank (no TIN and
  // third-party sick pay: no placeholder either).
  TTaxPanel* boxB = window->Box("pnPayerTIN");
  ASSERT_TRUE(boxB);
  MouseOver(boxB);
  EXPECT_EQ(fvui::hintOf(boxB), "Employer's federal id ( Kind of Payer )");
  formtest::SetClient({{"TIN", ""}, {"W3ThirdPartySickPayPayer", true}, {"W2TypeOfEmployer", ""}});
  window->RefreshPayerHeader();
  ASSERT_EQ(window->lbPayerFederalId->text().trimmed(), "");
  MouseOver(boxB);
  EXPECT_EQ(fvui::hintOf(boxB), "");
}

}  // namespace w2_field_handlers_detail
}  // namespace apptest
