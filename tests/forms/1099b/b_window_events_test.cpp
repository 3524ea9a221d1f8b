// Tests of the 1099-B window's own record events and boxes: the Form 8949 lines from the exact
// code, the term boxes (one at a time by the window, never cleared by moving between returns),
// the grey box panels while focused, the second caption lines that focus their box, the font of
// the contract amounts, the focus kept in the state box after a save, and the Print and Mail,
// Backup and Restore commands with the Form 8949 lines.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "forms/1099b/fmB.h"
#include "platform/db/Table.h"
#include "platform/report/TrptPreview.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/FontFaces.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/FormFiles.h"
#include "dialogs/CtrlRptDlg.h"
#include "taxchild/uSelectRangeDlg.h"
#include "tests/forms/common/form_files_fixture.h"

namespace bwindoweventstest {
namespace {

using formtest::Values;
using formtest::With;

// The base row of the tests. With() lays a test's own values over it, so a test names just the
// fields it cares about, and Name1 is often replaced to give a return a name to locate it by.
const Values kEventsReturn = {
    {"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
    {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
    {"Zip", "62701"},        {"Summary", true},       {"Description", "100 XYZ"}};

class BEventsTest : public formtest::FormFilesTest<TfvB, &fvB, fi1099B> {
 protected:
  // Reads the three calculated lines from the table's current record, so the caller must have
  // positioned the table first. The order A, B, C matters, because the result is compared with
  // whole lists.
  static QStringList Lines(const fvdb::Table& t) {
    return {t.fieldByName("CB8949A").asString(), t.fieldByName("CB8949B").asString(),
            t.fieldByName("CB8949C").asString()};
  }
};

TEST_F(BEventsTest, Form8949LinesComeOnlyFromTheExactCode) {
  struct Case {
    const char* code;
    QStringList lines;
  };
  // The stored code must match exactly, including its case. "D" yields its own letter and two
  // lines of text, while "a", "C" and an empty code each yield three empty strings.
  const Case cases[] = {{"D", {"D", "LONG-TERM", "REPORTED TO IRS"}},
                        {"X", {"X", "CANNOT DETERMINE", "THE BOX TO CHECK"}},
                        {"a", {"", "", ""}},  // lower case reached the table by another way
                        {"e", {"", "", ""}},
                        {"C", {"", "", ""}},  // not a code of the box
                        {"", {"", "", ""}}};
  std::vector<Values> rows;
  // Name1 repeats the code, so the row for the empty code has an empty name as well.
  for (const Case& c : cases)
    rows.push_back(With(kEventsReturn, {{"CB8949", c.code}, {"Name1", c.code}}));
  AddReturns(rows);
  TfvB* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  t.first();
  int seen = 0;
  // Counting the rows keeps the test from passing on an empty table, where the loop body would not
  // run at all.
  for (; !t.eof(); t.next(), ++seen) {
    const QString code = t.fieldByName("CB8949").asString();
    // The expectation is found by the stored code and not by position, so the test does not depend
    // on the order in which the table returns the rows. The codes are distinct, and the comparison
    // is case-sensitive.
    for (const Case& c : cases)
      if (code == QLatin1String(c.code)) {
        EXPECT_EQ(Lines(t), c.lines) << c.code;
      }
  }
  EXPECT_EQ(seen, 6);
}

TEST_F(BEventsTest, MovingBetweenReturnsNeverClearsATermBoxAndUncheckingChangesNothingElse) {
  // The first return is stored with both boxes set, a combination the window does not produce
  // itself. It shows whether merely arriving on a record enforces the one-at-a-time rule.
  AddReturns({With(kEventsReturn, {{"ShortTerm", true}, {"LongTerm", true}, {"Name1", "BOTH"}}),
              With(kEventsReturn, {{"LongTerm", true}, {"Name1", "LONG"}})});
  TfvB* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  // Two passes make the table come back to the first return after it has left the second, so moves
  // in both directions are covered. Pending events are run at each stop, so a handler that clears
  // a box late is caught too.
  for (int pass = 0; pass < 2; ++pass)
    for (t.first(); !t.eof(); t.next()) QCoreApplication::processEvents();
  ASSERT_TRUE(t.locate("Name1", {QString("BOTH")}));
  EXPECT_TRUE(t.fieldByName("ShortTerm").asBoolean());
  EXPECT_TRUE(t.fieldByName("LongTerm").asBoolean());
  // Browse state shows that moving through the records left no edit open. A handler that writes a
  // field while scrolling would need the record in edit state.
  EXPECT_EQ(t.state(), fvdb::DatasetState::Browse);
  // Unchecking one box of a return leaves the other as it is.
  ASSERT_TRUE(t.locate("Name1", {QString("LONG")}));
  // The record is put into edit state before the click, so the click acts on an open edit.
  // LongTerm goes from true to false, and ShortTerm, false from the start, must not be switched on
  // in exchange.
  t.edit();
  auto* longTerm = qobject_cast<QAbstractButton*>(w->Control("chLongTerm"));
  ASSERT_TRUE(longTerm);
  longTerm->click();
  EXPECT_FALSE(t.fieldByName("LongTerm").asBoolean());
  EXPECT_FALSE(t.fieldByName("ShortTerm").asBoolean());
  // Cancelling drops the edit, so the unchecked box is not saved.
  t.cancel();
}

TEST_F(BEventsTest, BoxPanelsTurnGreyWhileFocusedAndSecondCaptionLinesFocusTheirBox) {
  AddReturns({kEventsReturn});
  TfvB* w = OpenWindow();
  ASSERT_TRUE(w);
  w->show();
  w->activateWindow();
  // Each pair is a control and the panel that must react to it. pnBox2 and pnBox6 appear twice
  // because either of two controls greys the same panel.
  const std::pair<const char*, const char*> grey[] = {{"chSecondTINNotice", "pnSecondTIN"},
                                                      {"chForeign", "pnForeign"},
                                                      {"chShortTerm", "pnBox2"},
                                                      {"chLongTerm", "pnBox2"},
                                                      {"chBasisReported", "pnBox3"},
                                                      {"chNoncovered", "pnBox5"},
                                                      {"chGP", "pnBox6"},
                                                      {"chGPLC", "pnBox6"},
                                                      {"chLossNotAllowed", "pnBox7"}};
  for (const auto& [control, box] : grey) {
    TTaxPanel* panel = w->Box(box);
    ASSERT_TRUE(panel) << box;
    QWidget* c = w->Control(control);
    ASSERT_TRUE(c) << control;
    // The focus events are sent straight to the control, so the handlers run at once and the
    // outcome does not hinge on the platform giving the window real focus.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(c, &in);
    // Only a change away from white is required here, so the exact shade can be altered without
    // touching the test.
    EXPECT_NE(panel->Color(), QColor(Qt::white)) << control;
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(c, &out);
    // The return to white also gives the next pair a clean start. Without it, chLongTerm could
    // pass on the grey that chShortTerm left on pnBox2.
    EXPECT_EQ(panel->Color(), QColor(Qt::white)) << control;
  }
  // A box without the rule stays white.
  QFocusEvent in(QEvent::FocusIn);
  QCoreApplication::sendEvent(w->Control("edProfit"), &in);
  EXPECT_EQ(w->Box("pnBox8")->Color(), QColor(Qt::white));

  // A click on the second caption line of box 7 or box 11 focuses the box's control.
  const std::pair<const char*, const char*> labels[] = {{"pnBox7", "chLossNotAllowed"},
                                                        {"pnBox11", "edAggregate"}};
  for (const auto& [box, control] : labels) {
    TTaxPanel* panel = w->Box(box);
    ASSERT_TRUE(panel) << box;
    // The point is in the panel's own coordinates, halfway down: a panel 40 high would be clicked
    // at y = 20. A layout change that moves the second caption line away from the middle would
    // break this step.
    const QPointF secondLine(10, panel->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, secondLine, panel->mapToGlobal(secondLine),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, secondLine, panel->mapToGlobal(secondLine),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Press and release both go directly to the panel, so its own mouse handling is tested
    // whatever child widget lies under the point.
    QCoreApplication::sendEvent(panel, &press);
    QCoreApplication::sendEvent(panel, &release);
    // The window's focusWidget() is asked, not the application's, so the check also holds when the
    // window is not the active one.
    EXPECT_EQ(w->focusWidget(), w->Control(control)) << box;
  }
}

TEST_F(BEventsTest, ContractAmountsShowInTheSmallerFontOnlyBelowTheirLimit) {
  struct Case {
    const char* amount;
    int points;
  };
  // The first two amounts stand on either side of the limit: -99999999900.00 keeps 10 points, and
  // one cent lower drops to 8. The last shows that a long positive amount does not shrink the
  // font.
  const Case cases[] = {{"-99999999900.01", 8},
                        {"-99999999900.00", 10},
                        {"-5.00", 10},
                        {"0", 10},
                        {"99999999999.99", 10}};
  // The deciding function is checked on its own first, so a wrong limit can be told apart from a
  // font that is not refreshed. A case expecting 8 points must give true, and the others false.
  for (const Case& c : cases)
    EXPECT_EQ(BContractAmountIsLong(fvdb::Currency::parse(c.amount)->stored()), c.points == 8)
        << c.amount;
  // Only Profit and Aggregate are long in the second return, so the checks below can tell whether
  // each edit is judged by its own amount and not by the record as a whole.
  AddReturns({With(kEventsReturn, {{"Name1", "SMALL"}}),
              With(kEventsReturn, {{"Name1", "LONG LOSS"},
                                   {"Profit", "-99999999900.01"},
                                   {"Aggregate", "-99999999900.01"}})});
  TfvB* w = OpenWindow();
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  const char* edits[] = {"edProfit", "edUnrealLastYear", "edUnrealThisYear", "edAggregate"};
  // Reads the font anew at each call, since it changes as the record or the amount changes.
  auto points = [&](const char* e) { return w->Control(e)->font().pointSize(); };
  // "Courier New", drawn with the face the named face resolves to.
  for (const char* e : edits)
    EXPECT_EQ(w->Control(e)->font().family(), fvui::FontFace("Courier New")) << e;
  ASSERT_TRUE(t.locate("Name1", {QString("LONG LOSS")}));
  QCoreApplication::processEvents();
  EXPECT_EQ(points("edProfit"), 8);
  EXPECT_EQ(points("edAggregate"), 8);
  EXPECT_EQ(points("edUnrealLastYear"), 10);
  // Going back to the small amounts must restore 10 points in all four edits, so a font once
  // reduced may not stick.
  ASSERT_TRUE(t.locate("Name1", {QString("SMALL")}));
  QCoreApplication::processEvents();
  for (const char* e : edits) EXPECT_EQ(points(e), 10) << e;
  // Every case through the edit's own field while editing.
  t.edit();
  // The order of the cases matters: the long loss comes first and sets 8 points, so the next
  // amount, one cent higher, must bring the edit back to 10.
  for (const Case& c : cases)
    for (const char* e : edits) {
      // The edit itself tells which field it is bound to, so the test needs no second table of
      // control and field names.
      auto* edit = qobject_cast<fvui::DbEdit*>(w->Control(e));
      ASSERT_TRUE(edit) << e;
      t.fieldByName(edit->dataField()).setAsCurrency(*fvdb::Currency::parse(c.amount));
      QCoreApplication::processEvents();
      EXPECT_EQ(points(e), c.points) << e << " " << c.amount;
    }
  t.cancel();
}

// The report items of the File menu, chosen by caption, open the preview of the 1099-B report
// or register variant; the variant's filter is gone from the window's table once the preview
// closes. The CFSP item waits for a client in the CFSP program.
TEST_F(BEventsTest, ReportItemsOfTheFileMenuPreviewTheFormsReports) {
  AddReturns(
      {With(kEventsReturn, {{"TIN", "123456789"}, {"Name1", "RUN OF DIGITS"}}),
       With(
           kEventsReturn,
           {{"TIN", "400500600"}, {"Name1", "MISMATCH"}, {"BulkTinResult", "2"}, {"CFSP", "25"}})});
  TfvB* w = OpenWindow();
  ASSERT_TRUE(w);
  // The signal is emitted by hand so that the menu's update handlers run without a popup
  // appearing. It has to come before an item's enabled state is read.
  auto openMenu = [&] { emit w->muMainFile->aboutToShow(); };
  openMenu();
  ASSERT_TRUE(w->MenuItem("CFSP Exception Report"));
  EXPECT_FALSE(w->MenuItem("CFSP Exception Report")->isEnabled());
  // The client is changed while no window is open, and w is then assigned again, because the new
  // window has to start with the new client setting.
  CloseWindow();
  formtest::SetClient({{"CFSP", true}});
  w = OpenWindow();
  ASSERT_TRUE(w);
  openMenu();
  EXPECT_TRUE(w->MenuItem("CFSP Exception Report")->isEnabled());
  const struct {
    const char* item;
    const char* title;  // of the report, followed by the client's year
  } cases[] = {{"Control Report", "1099-B Control Report"},
               {"Register Listing", "1099-B Register Listing"},
               {"Missing TIN Register", "1099-B Missing TIN Register"},
               {"TIN Matching Error Register", "1099-B TIN Matching Error Register"},
               {"CFSP Exception Report", "1099-B CFSP Exception Register"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    openMenu();
    QAction* item = w->MenuItem(c.item);
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled());
    // Answers left from the previous item are dropped, so each report starts with its own script.
    script.clear();
    script.setAcceptNotices(true);
    // The callback runs on the open dialog before it is accepted and switches the output to the
    // preview. The cast relies on this being the report dialog, the only one scripted here.
    script.answerDialog(QDialog::Accepted, [](QDialog& d) {
      static_cast<TfmControlReportDlg&>(d).rbPreview->setChecked(true);
    });
    item->trigger();
    // No pending answer means that the dialog really appeared and took it.
    EXPECT_EQ(script.pending(), 0);
    TrptPreview* preview = nullptr;
    // The preview is searched among the top-level widgets, since triggering the item returns no
    // pointer to it. The visibility test skips a closed preview that still exists.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<TrptPreview*>(top); p && p->isVisible()) preview = p;
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->windowTitle().toStdString(),
              std::string("Preview - ") + c.title + " (2015)");
    // The wait is bounded at 200 rounds, so a report that never finishes cannot hang the test.
    for (int i = 0; i < 200 && !preview->isFinished(); ++i) QCoreApplication::processEvents();
    EXPECT_GE(preview->pageCount(), 1);
    preview->close();
    // Deferred deletions are delivered explicitly, because processEvents() alone leaves them
    // queued. The count that follows is then taken after the closed preview has been destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->txForm->recordCount(), 2);
  }
}

// The print and VOID indicator items of the Tools menu, by caption, over the returns of IDs 2 to
// 3 of four; a cancelled range changes nothing.
TEST_F(BEventsTest, PrintAndVoidIndicatorItemsChangeOnlyTheChosenRange) {
  struct Case {
    const char* item;
    const char* title;  // of the range dialog, before the window's caption
    const char* field;
    bool before, after;
  };
  const Case cases[] = {
      {"Clear Print Indicators...", "Clear \"Print\" Indicators", "Printed", true, false},
      {"Set Print Indicators...", "Set \"Print\" Indicators", "Printed", false, true},
      {"Clear VOID Indicators...", "Clear \"Void\" Indicators", "Void", true, false},
      {"Set VOID Indicators...", "Set \"Void\" Indicators", "Void", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    std::vector<Values> rows;
    // All four returns start with the flag at the value the command is meant to change, so any
    // touched row shows a difference.
    for (int i = 0; i < 4; ++i) rows.push_back(With(kEventsReturn, {{c.field, c.before}}));
    AddReturns(rows);
    TfvB* w = OpenWindow();
    ASSERT_TRUE(w);
    emit w->muMainTools->aboutToShow();
    QAction* item = w->MenuItem(c.item);
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled());
    script.clear();
    script.setAcceptNotices(true);
    // The first run is cancelled. Had it changed the flags outside the later range, the comparison
    // at the end would find the first or the fourth return altered.
    script.answerDialog(QDialog::Rejected, {}, "SelectRange");
    item->trigger();
    script.verify();
    script.answerDialog(
        QDialog::Accepted,
        [&](QDialog& d) {
          EXPECT_EQ(d.windowTitle(), QString(c.title) + " (1099-B - ABC)");
          auto& r = static_cast<TfmSelectRangeDlg&>(d);
          // The order counts: the key field is chosen, the list is retrieved, and only then can
          // rows be picked. Record numbers start at 1, so 2 and 3 are the middle two of the four
          // returns.
          r.SelectKeyField("Counter");
          r.Retrieve();
          r.ValueList().setRecNo(2);
          r.FromClick();
          r.ValueList().setRecNo(3);
          r.ToClick();
          // Turns the picked ends into the range condition, so it comes after both FromClick() and
          // ToClick().
          r.BuildRangeCondition();
        },
        "SelectRange");
    item->trigger();
    script.verify();
    std::map<qint64, bool> flags;
    // The flags are read from the database by SQL, not through the window's table, so the check
    // sees what was stored and not what the window still holds.
    for (const auto& row :
         FVDM->ZADOVeroDoreBase.select(QString("SELECT Counter, %1 FROM {T00B").arg(c.field) +
                                       ::ActiveClientId + "} ORDER BY Counter"))
      flags[row.value(0).toLongLong()] = row.value(1).toBool();
    ASSERT_EQ(flags.size(), 4u);
    auto it = flags.begin();
    // Only the middle two may change. For "Clear Print Indicators..." this reads true, false,
    // false, true.
    const bool expected[] = {c.before, c.after, c.after, c.before};
    for (bool e : expected) EXPECT_EQ((it++)->second, e);
    // The flag must be down again once the command has ended.
    EXPECT_FALSE(w->BulkUpdating);
    CloseWindow();
    // The rows are removed so the next case starts from its own four. Otherwise it would find
    // eight and fail the size check.
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {T00B" + ::ActiveClientId + "}");
  }
}

TEST_F(BEventsTest, TheNotesButtonKeepsItsHintWhateverTheReturnsNotes) {
  AddReturns({With(kEventsReturn, {{"Notes", "CALL FIRST"}})});
  TfvB* w = OpenWindow();
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->sbNotes);
  // The mouse entering the button is the moment at which a hint could be replaced. It must still
  // read "Notes" and not the text of the return's note.
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(w->sbNotes, &enter);
  EXPECT_EQ(w->sbNotes->toolTip(), "Notes");
}

TEST_F(BEventsTest, SavingWithTheFocusInTheFirstStateBoxKeepsItThere) {
  AddReturns({kEventsReturn});
  TfvB* w = OpenWindow();
  ASSERT_TRUE(w);
  w->show();
  w->activateWindow();
  w->txForm->edit();
  // A changed field gives the save something to write, and the value is checked again afterwards.
  w->txForm->fieldByName("State1").setAsString("IL");
  QWidget* state = w->Control("coPayerState1");
  ASSERT_TRUE(state);
  state->setFocus();
  QCoreApplication::processEvents();
  // The handler is called directly, so no click on a menu moves the focus. Any loss of focus would
  // come from the save itself.
  w->muMainFileSaveChangesClick();
  QCoreApplication::processEvents();
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  EXPECT_EQ(w->txForm->fieldByName("State1").asString(), "IL");
  EXPECT_EQ(w->focusWidget(), state);
}

TEST_F(BEventsTest, PrintAndMailCarriesTheForm8949LinesAndBackupRestoreRecomputesThem) {
  // These values serve twice: as the stored return, and at the end as the expected content after
  // the restore.
  const Values sale = With(kEventsReturn, {{"CB8949", "B"},
                                           {"Cusip", "912828XY1"},
                                           {"Acquisition", QDate(2014, 3, 4)},
                                           {"Disposition", QDate(2015, 6, 30)},
                                           {"Proceeds", "1000.50"},
                                           {"Cost", "1200.00"},
                                           {"Profit", "-300.00"},
                                           {"ShortTerm", true},
                                           {"Gplc", true},
                                           {"Bartering", "5.00"}});
  AddReturns({sale, With(kEventsReturn, {{"TIN", "987654321"}, {"Name1", "NO CODE"}})});
  TfvB* w = OpenWindow();
  ASSERT_TRUE(w);
  // Both questions are answered by a part of their text. Saying No to truncation is why the full
  // number, 123-45-6789, is expected in the written file.
  script.answer(fvui::DialogResult::Yes, "Okay to proceed?");
  script.answer(fvui::DialogResult::No, "truncate taxpayer identification numbers");
  Run([w] { w->muMainFilePrintandMailClick(); });
  script.verify();
  const QStringList written = QDir(PMailFolder).entryList({"00B_*.txt"}, QDir::Files);
  ASSERT_EQ(written.size(), 1);
  const QVector<QStringList> records =
      taxfiles::ReadCsvFile(QDir(PMailFolder).filePath(written.first()));
  // The header and the two returns make at least three records.
  ASSERT_GE(records.size(), 3);
  const QStringList header = records.first();
  QStringList row;
  // contains() compares whole cells. If no record matches, row stays empty and the size check
  // below stops the test before any cell is read by index.
  for (const QStringList& r : records)
    if (r.contains("JOHN SMITH")) row = r;
  ASSERT_EQ(header.size(), row.size());
  // The file holds text, not typed values: dates as month/day/year, a set box as X, and an unset
  // one as an empty cell. The code "B" is written together with its two lines of text.
  const std::pair<const char*, const char*> expected[] = {{"Cusip", "912828XY1"},
                                                          {"CB8949A", "B"},
                                                          {"CB8949B", "SHORT-TERM"},
                                                          {"CB8949C", "NOT REPORTED TO IRS"},
                                                          {"Acquisition", "03/04/2014"},
                                                          {"Disposition", "06/30/2015"},
                                                          {"ShortTerm", "X"},
                                                          {"LongTerm", ""},
                                                          {"Gplc", "X"},
                                                          {"TaxpayerID", "123-45-6789"}};
  for (const auto& [column, value] : expected) {
    // Cells are found by column name, so this part does not depend on the column order, which is
    // checked separately below.
    const int at = header.indexOf(column);
    ASSERT_GE(at, 0) << column;
    EXPECT_EQ(row.at(at), value) << column;
  }
  // The form's columns follow the filer's, in the form's order.
  const int first = header.indexOf("CorrectedG");
  ASSERT_GE(first, 0);
  const QList<QByteArray> order = {"Account", "Cusip",   "CB8949A",
                                   "CB8949B", "CB8949C", "Description"};
  const int account = header.indexOf("Account");
  // The columns must follow Account without a gap, for example Cusip at account + 1. value()
  // returns an empty string past the end, so a short header fails the comparison instead of
  // reading out of range.
  for (int i = 0; i < order.size(); ++i) EXPECT_EQ(header.value(account + i), order[i]);
  EXPECT_EQ(header.last(), "State2Tax");

  // Backup, then an erasing restore: the same returns, their Form 8949 lines computed again.
  QString file;
  // A fatal failure inside a helper only leaves that helper. The macro ends this test too, so the
  // steps below do not go on with an unset file name.
  ASSERT_NO_FATAL_FAILURE(Backup(w, "FV2015_ABC_1099-B.00B", file));
  // Every stored field but the counter, in the window's order (typed from the form's list),
  // upper-cased: the Form 8949 box, none of its lines nor any other calculated field.
  const QString backupHeader =
      "ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,"
      "NAMECONTROL,STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,"
      "SECONDTINNOTICE,CUSIP,ACQUISITION,SHORTTERM,LONGTERM,GP,GPLC,LOSSNOTALLOWED,COST,FEDERAL,"
      "NONCOVERED,BARTERING,PROFIT,UNREALLASTYEAR,UNREALTHISYEAR,AGGREGATE,EMAIL,CREATEDATE,"
      "CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,W9DATE,NOTES,CREATEDAY,UPDATEDAY,"
      "RGUID,CFSP,CB8949,DISPOSITION,PROCEEDS,CODE,ADJUSTMENTS,BASISREPORTED,STATE1,STATE1TAX,"
      "STATE2,STATE2TAX,B1DATE,B2DATE,DESCRIPTION";
  EXPECT_EQ(taxfiles::ReadCsvFile(file).value(0).join(','), backupHeader);
  EXPECT_EQ(backupHeader.count(',') + 1, 65);
  // This return is added after the backup, so it exists only in the table. The restore must erase
  // it, which brings the count back to 2.
  AddReturns({With(kEventsReturn, {{"TIN", "777889999"}, {"Name1", "THIRD"}})});
  w->txForm->refresh();
  ASSERT_NO_FATAL_FAILURE(
      Restore(w, file, {"contains 2 return(s).", "erase the existing returns"}));
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 2);
  EXPECT_FALSE(t.locate("Name1", {QString("THIRD")}));
  ASSERT_TRUE(t.locate("Name1", {QString("JOHN SMITH")}));
  // The backup holds CB8949 but none of the three lines, so they can only have been calculated
  // again from the restored "B".
  EXPECT_EQ(Lines(t), QStringList({"B", "SHORT-TERM", "NOT REPORTED TO IRS"}));
  // Each value is compared by type. Amounts are parsed first, so "5.00" and the stored amount
  // match by value, not by how they are written.
  for (const auto& [column, value] : sale) {
    const fvdb::Field& field = t.fieldByName(column);
    if (value.typeId() == QMetaType::Bool)
      EXPECT_EQ(field.asBoolean(), value.toBool()) << column.toStdString();
    else if (field.dataType() == fvdb::FieldType::Currency)
      EXPECT_EQ(field.asCurrency(), *fvdb::Currency::parse(value.toString()))
          << column.toStdString();
    else if (value.typeId() == QMetaType::QDate)
      EXPECT_EQ(field.asDate(), value.toDate()) << column.toStdString();
    else
      EXPECT_EQ(field.asString(), value.toString()) << column.toStdString();
  }
  // The return without a code must come back with three empty lines and not with those of the
  // other return.
  ASSERT_TRUE(t.locate("Name1", {QString("NO CODE")}));
  EXPECT_EQ(Lines(t), QStringList({"", "", ""}));
}

}  // namespace
}  // namespace bwindoweventstest
