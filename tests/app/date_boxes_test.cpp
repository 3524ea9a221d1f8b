// Every date box of the assembled program reads a typed two-digit year the same way: the test
// walks what the program can show (the windows and dialogs made at start-up and every form
// window of the Forms menu with the dialogs it makes), finds the date boxes by their class (the
// data-aware date edit and any date-time edit, whatever a dialog calls it), types "03/15/12"
// into each and finds March 15, 2012 in it.
#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <functional>
#include <iostream>

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DbDatePicker.h"
#include "platform/ui/DbEdit.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

// Where a widget stands: its window's title (or class) and its own name.
QString PlaceOf(const QWidget* w) {
  const QWidget* top = w->window();
  const QString window =
      top->windowTitle().isEmpty() ? QString::fromLatin1(top->metaObject()->className()) : top->windowTitle();
  return window + " / " + w->objectName();
}

class DateBoxesTest : public AssembledProgramTest {
 protected:
  // Types the date into every date box not met before; the boxes tried are remembered.
  void TryEveryDateBox() {
    for (QWidget* w : QApplication::allWidgets()) {
      if (seen_.contains(w)) continue;
      if (auto* e = qobject_cast<QDateTimeEdit*>(w)) {
        seen_.insert(w);
        TryDateTimeEdit(e);
      } else if (auto* d = qobject_cast<fvui::DbDateEdit*>(w)) {
        seen_.insert(w);
        TryDataAwareEdit(d);
      }
    }
  }

  void TryDateTimeEdit(QDateTimeEdit* e) {
    SCOPED_TRACE(PlaceOf(e).toStdString());
    const bool enabled = e->isEnabled();
    e->setEnabled(true);  // a range end unticked: ticked, as the user would first
    e->setDate(QDate(2015, 1, 1));
    QLineEdit* line = e->findChild<QLineEdit*>();
    ASSERT_TRUE(line);
    line->selectAll();
    QTest::keyClicks(e, "03/15/12");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(e->date(), QDate(2012, 3, 15)) << "shows " << line->text().toStdString();
    e->setEnabled(enabled);
    ++tried;
  }

  void TryDataAwareEdit(fvui::DbDateEdit* e) {
    SCOPED_TRACE(PlaceOf(e).toStdString());
    fvdb::Field* field = e->field();
    fvdb::Dataset* ds = e->dataSource() ? e->dataSource()->dataSet() : nullptr;
    if (!field || !ds || !ds->active()) {
      untried << PlaceOf(e);  // nothing to enter into while its data are closed
      return;
    }
    const bool began = ds->state() == fvdb::DatasetState::Browse;
    if (began) ds->append();
    if (e->isReadOnly()) {
      untried << PlaceOf(e);  // nothing to type into here
      if (began) ds->cancel();
      return;
    }
    const bool enabled = e->isEnabled();
    e->setEnabled(true);
    const auto type = [&](const char* text) {
      QApplication::setActiveWindow(e->window());
      e->setFocus(Qt::MouseFocusReason);
      QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(e, Qt::Key_Delete);
      QTest::keyClicks(e, text);
      try {
        e->commit();
      } catch (const std::exception& refused) {
        return QString::fromUtf8(refused.what());
      }
      return QString();
    };
    script.clear();
    const QString refused = type("03/15/12");
    if (field->asDate() != QDate(2012, 3, 15) && !refused.isEmpty()) {
      // The box's form holds it to a period (the 1098's 2015): a two-digit year of that period.
      std::cout << PlaceOf(e).toStdString() << ": " << refused.toStdString() << "\n";
      EXPECT_TRUE(refused.contains("Date must be between")) << refused.toStdString();
      type("03/15/15");
      EXPECT_EQ(field->asDate(), QDate(2015, 3, 15)) << "shows " << e->text().toStdString();
    } else {
      EXPECT_EQ(field->asDate(), QDate(2012, 3, 15)) << "shows " << e->text().toStdString();
    }
    e->setEnabled(enabled);
    if (began) ds->cancel();
    ++tried;
  }

  QSet<QWidget*> seen_;
  QStringList untried;
  int tried = 0;
};

TEST_F(DateBoxesTest, EveryDateBoxReadsATwoDigitYearInTheHundredYearsFrom1950) {
  SelectPayer({{"T98TotalShares", 100}});  // a cooperative: the 1098's period boxes take dates
  ASSERT_FALSE(HasFatalFailure());
  TryEveryDateBox();  // what start-up made
  QMenu* forms = BarMenu("Forms");
  ASSERT_TRUE(forms);
  emit forms->aboutToShow();
  QStringList captions;
  std::function<void(QMenu*)> collect = [&](QMenu* m) {
    for (QAction* a : m->actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      if (a->menu())
        collect(a->menu());
      else if (a->isEnabled())
        captions << Caption(a);
    }
  };
  collect(forms);
  int windows = 0;
  for (const QString& caption : captions) {
    SCOPED_TRACE(caption.toStdString());
    script.clear();
    fvform::TFormWindow* w = OpenForm(caption);
    if (!w) continue;  // not a form window
    ++windows;
    TryEveryDateBox();
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  EXPECT_GE(windows, 30) << "the Forms menu opened too few windows";
  EXPECT_GT(tried, 0);
  if (!untried.isEmpty()) std::cout << "not typed into: " << untried.join(", ").toStdString() << "\n";
}

// The date boxes of the form windows show and take the years as their windows' descriptions
// say: four digits ("MM/DD/YYYY", with the calendar beside the box) everywhere but the 1099-LTC
// certification date, which keeps two ("MM/DD/YY").
TEST_F(DateBoxesTest, EveryDateBoxOfTheFormWindowsShowsItsYearsAsItsWindowSays) {
  SelectPayer({{"T98TotalShares", 100}});
  ASSERT_FALSE(HasFatalFailure());
  const struct {
    const char* form;
    const char* box;
    const char* format;
  } cases[] = {
      {"1099-A", "edAcquired", "MM/DD/YYYY"},
      {"1099-B", "edAcquired", "MM/DD/YYYY"},
      {"1099-B", "edDisposed", "MM/DD/YYYY"},
      {"1099-C", "edCanceled", "MM/DD/YYYY"},
      {"1099-CAP", "edBox1", "MM/DD/YYYY"},
      {"1099-LTC", "edCertified", "MM/DD/YY"},
      {"1098-C", "edBox1", "MM/DD/YYYY"},
      {"1098-C", "edBox4b", "MM/DD/YYYY"},
      {"5498", "ed12a", "MM/DD/YYYY"},
      {"3921", "edDateOptionGranted", "MM/DD/YYYY"},
      {"3921", "edDateOptionExercised", "MM/DD/YYYY"},
      {"3922", "edDateOptionGranted", "MM/DD/YYYY"},
      {"3922", "edDateOptionExercised", "MM/DD/YYYY"},
      {"3922", "edLegalTitleTransferred", "MM/DD/YYYY"},
      {"W-2G", "edBox2", "MM/DD/YYYY"},
      {"1095-B", "edBirthDate", "MM/DD/YYYY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + c.box);
    script.clear();
    fvform::TFormWindow* w = OpenForm(c.form);
    ASSERT_TRUE(w);
    auto* e = qobject_cast<fvui::DbDateEdit*>(w->Control(c.box));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->displayFormat(), c.format);
    if (QString::fromLatin1(c.format).size() == 10) {
      EXPECT_TRUE(e->parentWidget()->findChild<fvui::DbDatePickerButton*>()) << "no calendar";
    }
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace apptest
