// The pop-up calendars of the date boxes of 1099-A, 1099-B, 1099-C and 1099-CAP: each box has
// its calendar button beside it, the calendar offers the years and the last day its window
// gives (typed below from the windows' descriptions of the forms), and the day picked becomes
// the return's date.
#include <QCalendarWidget>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099a/fmA.h"
#include "forms/1099b/fmB.h"
#include "forms/1099c/fmC.h"
#include "forms/1099cap/fmCAP.h"
#include "platform/db/Table.h"
#include "platform/ui/DbDatePicker.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace date_calendars_test {
namespace {

struct CalendarCase {
  const char* name;
  int row;
  const char* prefix;
  void (*registerForm)();
  const char* box;
  const char* edit;
  const char* field;
  QDate first, last;
};
void PrintTo(const CalendarCase& c, std::ostream* os) { *os << c.name; }

class DateCalendarsTest : public printtest::PrintTest,
                          public ::testing::WithParamInterface<CalendarCase> {};

TEST_P(DateCalendarsTest, TheBoxsCalendarOffersItsYearsAndSetsTheDate) {
  const CalendarCase& c = GetParam();
  c.registerForm();
  AddReturns(c.prefix, {{{"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "ZED"}}});
  fvform::TFormWindow* w = Open(c.row);
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->Box(c.box));
  auto* picker = w->Box(c.box)->findChild<fvui::DbDatePickerButton*>(QString(c.edit) + "Picker");
  ASSERT_TRUE(picker);
  picker->click();
  ASSERT_TRUE(picker->calendar());
  EXPECT_EQ(picker->calendar()->minimumDate(), c.first);
  EXPECT_EQ(picker->calendar()->maximumDate(), c.last);
  picker->pick(QDate(2015, 6, 15));
  EXPECT_EQ(w->txForm->fieldByName(c.field).asDate(), QDate(2015, 6, 15));
  w->txForm->cancel();
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, DateCalendarsTest,
    ::testing::Values(
        CalendarCase{"A", fi1099A, "T004", &TfvA::Register, "pnAcquired", "edAcquired", "Acquired",
                     QDate(2014, 1, 1), QDate(2016, 12, 31)},
        CalendarCase{"BAcquired", fi1099B, "T00B", &TfvB::Register, "pnAcquired", "edAcquired",
                     "Acquisition", QDate(2007, 1, 1), QDate(2016, 12, 31)},
        CalendarCase{"BDisposed", fi1099B, "T00B", &TfvB::Register, "pnDisposed", "edDisposed",
                     "Disposition", QDate(2007, 1, 1), QDate(2016, 12, 31)},
        CalendarCase{"C", fi1099C, "T005", &TfvC::Register, "pnBox1", "edCanceled", "Canceled",
                     QDate(2014, 1, 1), QDate(2016, 12, 31)},
        CalendarCase{"Cap", fi1099CAP, "T00P", &TfvCAP::Register, "pnBox1", "edBox1",
                     "TransactionDate", QDate(2014, 1, 1), QDate(2016, 12, 31)}),
    [](const ::testing::TestParamInfo<CalendarCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace date_calendars_test
