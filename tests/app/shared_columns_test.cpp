// What the shared form window reads through each form's description, in the assembled program:
// a return's TIN-matching result is cleared when its taxpayer id or name changes, on the 1099
// forms and on the 1095 forms, whose names are in other columns; the "W-9" header button stands
// only on the windows whose forms have W-9 requests; and the main window's meter of a run that
// ends by throwing is hidden. The lists are typed from the forms' window descriptions.
#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>
#include <stdexcept>

#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "shell/Main.h"
#include "taxchild/FormModule.h"
#include "taxchild/MeterMonitor.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

class SharedColumnsTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer();
    fvMain->show();
    QApplication::setActiveWindow(fvMain);
  }
  static void CloseAll() {
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // Types `text` over what the edit holds, as a user does, and saves with F8.
  static void TypeOverAndSave(fvform::TFormWindow* w, const QString& edit, const QString& text) {
    auto* e = qobject_cast<QLineEdit*>(w->Control(edit));
    ASSERT_TRUE(e) << edit.toStdString();
    e->setFocus();
    QCoreApplication::processEvents();
    e->selectAll();
    QTest::keyClicks(e, text);
    QCoreApplication::processEvents();
    w->lbRecNo->setFocus();
    QTest::keyClick(w->lbRecNo, Qt::Key_F8);
    QCoreApplication::processEvents();
  }
  static QString StoredResult(const QString& table) {
    const auto rows = FVDM->ZADOVeroDoreBase.select("SELECT BulkTinResult FROM {" + table + "ABC}");
    return rows.isEmpty() ? QStringLiteral("?") : rows.first().value(0).toString().trimmed();
  }
};

const Values kPayee = {{"TINType", "SSN"},     {"TIN", "123456789"},    {"Name1", "JOHN DOE"},
                       {"Street", "5 ELM ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                       {"Zip", "62704"},       {"BulkTinResult", "0"}};
const Values kCovered = {{"TINType", "SSN"},  {"TIN", "123456789"},   {"FirstName", "ANN"},
                         {"LastName", "LEE"}, {"Street", "1 OAK ST"}, {"City", "PEORIA"},
                         {"State", "IL"},     {"Zip", "61602"},       {"BulkTinResult", "0"}};

const Values kResponsible = formtest::With(kCovered, {{"OriginOfPolicy", "C"}});

// A matched return keeps its result through a change of anything but its taxpayer id and
// name; a change of either clears it (the return is to be tested again).
TEST_F(SharedColumnsTest, ATaxpayerIdOrNameChangeClearsTheTinMatchingResult) {
  script.setAcceptNotices(true);  // the warning that the taxpayer id is being changed
  const struct {
    const char* form;
    const char* prefix;
    const Values* row;
    const char* edit;
    const char* typed;
    bool cleared;
  } cases[] = {
      {"1099-INT", "T006", &kPayee, "edTIN", "987654321", true},
      {"1099-INT", "T006", &kPayee, "edName1", "JANE DOE", true},
      {"1099-INT", "T006", &kPayee, "edCity", "PEORIA", false},
      {"1095-B", "T5BM", &kResponsible, "edTIN", "987654321", true},
      {"1095-B", "T5BM", &kResponsible, "edFirstName", "BOB", true},
      {"1095-B", "T5BM", &kResponsible, "edCity", "URBANA", false},
      {"1095-C", "T5CM", &kCovered, "edTIN", "987654321", true},
      {"1095-C", "T5CM", &kCovered, "edLastName", "KIM", true},
      {"1095-C", "T5CM", &kCovered, "edCity", "URBANA", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + c.edit);
    FVDM->EnsureFormTable(c.prefix, "ABC");
    FVDM->ZADOVeroDoreBase.execSql(QString("DELETE FROM {%1ABC}").arg(c.prefix));
    formtest::AddReturnsTo(c.prefix, {*c.row});
    fvform::TFormWindow* w = OpenForm(c.form);
    ASSERT_TRUE(w);
    w->txForm->first();
    TypeOverAndSave(w, c.edit, c.typed);
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse)
        << script.texts().join(" | ").toStdString();
    EXPECT_EQ(StoredResult(c.prefix), c.cleared ? "" : "0");
    CloseAll();
  }
}

// The windows without the W-9 button, typed from the forms' window descriptions (the stock
// option forms, the wage statements and the health-coverage returns); every other window has it.
TEST_F(SharedColumnsTest, TheW9ButtonStandsOnlyOnTheFormsWithW9Requests) {
  const QStringList without = {"3921", "3922", "W-2", "W-2C", "1095-B", "1095-C"};
  QStringList withButton, withoutButton;
  for (int row : fvform::RegisteredFormRows()) {
    const QString name = fvform::FormIdentity(row).FormName;
    fvform::TFormWindow* w = OpenForm(name);
    ASSERT_TRUE(w) << name.toStdString();
    QToolButton* w9 = nullptr;
    for (QToolButton* b : w->findChildren<QToolButton*>())
      if (b->isVisibleTo(w) && (b->text() == "W-9" || b->text() == "W-9S")) w9 = b;
    (w9 ? withButton : withoutButton) << name;
    CloseAll();
  }
  withoutButton.sort();
  QStringList want = without;
  want.sort();
  EXPECT_EQ(withoutButton, want);
  EXPECT_EQ(withButton.size() + withoutButton.size(), int(fvform::RegisteredFormRows().size()));
}

// A new return starts with the B-notice dates at day 0 of the date scale (12/30/1899, the date
// that stands for none), not empty, on every information-return window; so do the dates of box
// 12a of the 5498 and boxes 1 and 4b of the 1098-C, whose boxes show them empty. A backup then
// writes such a date as 12/30/1899.
TEST_F(SharedColumnsTest, ANewReturnStartsItsNoDatesAtDayZero) {
  const QDate dayZero(1899, 12, 30);
  const struct {
    const char* form;
    QStringList dates;                 // the columns at day 0
    QVector<const char*> emptyBoxes;  // their date boxes, shown empty
  } cases[] = {
      {"1099-MISC", {"B1Date", "B2Date"}, {}},
      {"1099-INT", {"B1Date", "B2Date"}, {}},
      {"W-2G", {"B1Date", "B2Date"}, {}},
      {"5498", {"Box12a", "B1Date", "B2Date"}, {"ed12a"}},
      {"1098-C", {"Box1", "Box4b", "B1Date", "B2Date"}, {"edBox1", "edBox4b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = OpenForm(c.form);
    ASSERT_TRUE(w);
    Click("File", "New");
    ASSERT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
    for (const QString& column : c.dates) {
      const fvdb::Field& f = w->txForm->fieldByName(column);
      EXPECT_FALSE(f.isNull()) << column.toStdString();
      EXPECT_EQ(f.asDate(), dayZero) << column.toStdString();
    }
    for (const char* box : c.emptyBoxes) {
      auto* e = qobject_cast<QLineEdit*>(w->Control(box));
      ASSERT_TRUE(e) << box;
      EXPECT_EQ(e->text(), "") << box;
    }
    w->txForm->cancel();
    CloseAll();
  }
}

// A run that throws anything while the meter shows leaves no meter behind.
TEST_F(SharedColumnsTest, TheMeterOfARunThatThrowsIsHidden) {
  fvform::TFormWindow* w = OpenForm("1099-INT");
  ASSERT_TRUE(w);
  ASSERT_TRUE(fvMain->Meter);
  const auto run = [&](auto thrown) {
    try {
      TMeterMonitor monitor(*w, QStringLiteral("Importing..."), QStringLiteral("A.TXT"), 1, true);
      monitor.Begin(10);
      monitor.Advance(3, 0);
      EXPECT_TRUE(fvMain->Meter->isVisibleTo(fvMain));
      throw thrown;
    } catch (...) {
    }
    EXPECT_FALSE(fvMain->Meter->isVisibleTo(fvMain));
  };
  run(std::runtime_error("disk full"));
  run(42);
  // The main window's own monitor, too.
  try {
    TMeterMonitor monitor;
    monitor.Begin(5);
    throw std::logic_error("bad row");
  } catch (const std::exception&) {
  }
  EXPECT_FALSE(fvMain->Meter->isVisibleTo(fvMain));
}

}  // namespace
}  // namespace apptest
