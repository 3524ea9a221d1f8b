// The person boxes of the 1095-B and 1095-C windows in the assembled program: a double click on
// the SSN offers the shared employee list (not the recipient list), the pick fills the
// employee's name and address and leaves the cursor in the SSN box, and every person saved in
// either window joins that list; the 1095-B "Date of Birth" and the covered individuals' "DOB"
// show and take four-digit years ("MM/DD/YYYY"), the box with its calendar beside it.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "platform/ui/DbDatePicker.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace aca_person_boxes {

struct Window {
  const char* form;
  const char* prefix;
};
const Window kWindows[] = {{"1095-B", "T5BM"}, {"1095-C", "T5CM"}};

class AcaPersonBoxesTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer();
    if (HasFatalFailure()) return;
    fvMain->show();
    QApplication::setActiveWindow(fvMain);
    FVDM->RunLookupDialog = [this](fvdb::Table& list, bool employees) {
      lookups << QStringLiteral("%1 %2").arg(list.tableName(), employees ? "employees" : "payees");
      if (pick.isEmpty()) return false;
      list.setIndexName(employees ? "EMPLOYEE" : "RECIPIENT");
      return list.findKey({pick});
    };
  }
  void TearDown() override {
    if (FVDM) FVDM->RunLookupDialog = nullptr;
    AssembledProgramTest::TearDown();
  }
  static void DoubleClick(QWidget* w) {
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &dbl);
    QCoreApplication::processEvents();
  }
  static QString EmployeeName(const QString& tin) {
    fvdb::Table& e = FVDM->Employee;
    if (!e.active()) e.open();
    e.refresh();
    e.setIndexName("EMPLOYEE");
    if (!e.findKey({tin})) return QString();
    return e.fieldByName("FirstName").asString() + " " + e.fieldByName("LastName").asString() +
           ", " + e.fieldByName("Street").asString() + ", " + e.fieldByName("City").asString();
  }
  QStringList lookups;
  QString pick;
};

TEST_F(AcaPersonBoxesTest, TheSsnOffersTheEmployeeListAndEverySavedPersonJoinsIt) {
  for (const Window& win : kWindows) {
    SCOPED_TRACE(win.form);
    lookups.clear();
    fvform::TFormWindow* w = OpenForm(win.form);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->TINEdit);
    fvdb::Table& t = *w->txForm;

    // A person saved in the window is on the employee list afterwards.
    const QString saved = QString::fromLatin1(win.form) == "1095-B" ? "310000001" : "320000001";
    Click("File", "New");
    ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
    for (const auto& [field, value] :
         std::initializer_list<std::pair<const char*, const char*>>{{"FirstName", "Ann"},
                                                                    {"LastName", "Lee"},
                                                                    {"Street", "1 Oak St"},
                                                                    {"City", "Peoria"},
                                                                    {"State", "IL"},
                                                                    {"Zip", "61602"}})
      t.fieldByName(field).setAsString(value);
    t.fieldByName("TIN").setAsString(saved);
    if (fvdb::Field* origin = t.findField("OriginOfPolicy")) origin->setAsString("B");
    script.clear();
    Click("File", "Save");
    if (t.state() == fvdb::DatasetState::Insert) t.cancel();  // the next new return
    ASSERT_EQ(t.state(), fvdb::DatasetState::Browse) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(EmployeeName(saved), "Ann Lee, 1 Oak St, Peoria");

    // A double click on the SSN offers that list; the chosen employee fills a new return.
    pick = saved;
    DoubleClick(w->TINEdit);
    EXPECT_EQ(lookups, QStringList{"Employee employees"});
    ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
    EXPECT_EQ(t.fieldByName("TIN").asString(), saved);
    EXPECT_EQ(t.fieldByName("FirstName").asString(), "Ann");
    EXPECT_EQ(t.fieldByName("LastName").asString(), "Lee");
    EXPECT_EQ(t.fieldByName("Street").asString(), "1 Oak St");
    EXPECT_EQ(t.fieldByName("City").asString(), "Peoria");
    EXPECT_EQ(QApplication::focusWidget(), w->TINEdit);
    t.cancel();
    pick.clear();
    CloseFormWindows();
  }
}

TEST_F(AcaPersonBoxesTest, DatesOfBirthShowAndTakeFourDigitYears) {
  formtest::AddReturnsTo("T5BM", {{{"TINType", "SSN"}, {"FirstName", "Ann"}, {"LastName", "Lee"},
                                   {"Street", "1 Oak St"}, {"City", "Peoria"}, {"State", "IL"},
                                   {"Zip", "61602"}, {"OriginOfPolicy", "B"}, {"RGuid", "G-1"},
                                   {"BirthDate", QDate(1950, 7, 4)}}});
  fvform::TFormWindow* w = OpenForm("1095-B");
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  auto* box = qobject_cast<fvui::DbDateEdit*>(w->Control("edBirthDate"));
  ASSERT_TRUE(box);
  EXPECT_EQ(box->displayFormat(), "MM/DD/YYYY");
  EXPECT_EQ(box->text(), "07/04/1950");
  // The calendar beside the box.
  auto* calendar = box->parentWidget()->findChild<fvui::DbDatePickerButton*>();
  ASSERT_TRUE(calendar);
  EXPECT_TRUE(calendar->isVisibleTo(box->parentWidget()));
  EXPECT_LE(calendar->firstYear(), 1915);

  // Typed in full the year stays; typed with two digits it is read as every date picker of the
  // program reads it (from 1950 on) and shown with its century.
  const struct {
    const char* typed;
    QDate stored;
    const char* shown;
  } cases[] = {{"01151948", QDate(1948, 1, 15), "01/15/1948"},
               {"01/15/1948", QDate(1948, 1, 15), "01/15/1948"},
               {"03/02/1999", QDate(1999, 3, 2), "03/02/1999"},
               {"01/15/50", QDate(1950, 1, 15), "01/15/1950"},
               {"12/31/12", QDate(2012, 12, 31), "12/31/2012"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    QApplication::setActiveWindow(w->window());
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, c.typed);
    box->commit();
    EXPECT_EQ(t.fieldByName("BirthDate").asDate(), c.stored);
    t.post();
    EXPECT_EQ(box->text(), c.shown);
  }

  // The covered individuals: the window's grid and the record dialog's box.
  {
    fvdb::Table d(FVDM->ZADOVeroDoreBase);
    d.setTableName("T5BDABC");
    d.open();
    d.append();
    d.fieldByName("RGuid").setAsString("G-1");
    d.fieldByName("FirstName").setAsString("Bo");
    d.fieldByName("LastName").setAsString("Lee");
    d.fieldByName("BirthDate").setAsDate(QDate(1948, 1, 15));
    d.fieldByName("JTD").setAsBoolean(true);
    d.post();
  }
  w->txFormD->refresh();
  auto* grid = w->findChild<fvui::DbGrid*>("DetailGrid");
  ASSERT_TRUE(grid);
  ASSERT_EQ(w->txFormD->recordCount(), 1);
  EXPECT_EQ(w->txFormD->fieldByName("BirthDate").displayText(), "01/15/1948");
  bool shown = false;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto* dob = qobject_cast<fvui::DbDateEdit*>(
            static_cast<fvui::DbRecordViewDialog&>(d).control("BirthDate"));
        ASSERT_TRUE(dob);
        EXPECT_EQ(dob->displayFormat(), "MM/DD/YYYY");
        EXPECT_EQ(dob->text(), "01/15/1948");
        shown = true;
      },
      "Covered Individuals");
  Click("File", "Manage Covered Individuals");
  EXPECT_TRUE(shown);
}

}  // namespace aca_person_boxes
}  // namespace apptest
