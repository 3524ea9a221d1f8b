// The "1094-C Options" dialog of the 1095-C window: the client's row made on the first showing
// with the counted returns as its total, the checks of Apply with their exact messages, the
// monthly rules of Part III and the ALE group members of Part IV in order of their employee
// count.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "forms/1095c/Options1094C.h"
#include "forms/1095c/fm1095C.h"
#include "tests/forms/common/form_window_fixture.h"

namespace {

using formtest::Values;
using formtest::With;

// Base return that the dialog counts. Each test return overrides only the fields that matter to
// it, such as RGuid, Void or Summary.
const Values kOptReturn = {{"TIN", "123456789"}, {"LastName", "Lee"}, {"Summary", true}};

class C95Options : public formtest::FormWindowTest<Tfv1095C, &fv1095C, fi1095C> {
 protected:
  // Of the four returns only O1 and O2 are counted: O3 is void and O4 has Summary off. The 2
  // expected by the tests below, as label, stored total and lowest accepted total, rests on this
  // mix, so a return added here shifts them all.
  Tfv1095C* OpenWithReturns() {
    AddReturns({With(kOptReturn, {{"RGuid", "O1"}}), With(kOptReturn, {{"RGuid", "O2"}}),
                With(kOptReturn, {{"RGuid", "O3"}, {"Void", true}}),
                With(kOptReturn, {{"RGuid", "O4"}, {"Summary", false}})});
    return OpenWindow();
  }
  // The argument is pasted into the SELECT as it stands, so an expression works as well as a
  // column name. The value comes from the stored table, so edits not yet posted in the dialog do
  // not show here.
  static int RowValue(const char* column) {
    return FVDM->ZADOVeroDoreBase
        .selectValue(QStringLiteral("SELECT %1 FROM {T94C} WHERE Id = 'ABC'").arg(column))
        .toInt();
  }
};

TEST_F(C95Options, FirstShowingMakesTheRowWithTheCountedTotal) {
  Tfv1095C* w = OpenWithReturns();
  ASSERT_TRUE(w);
  // The handler must be queued before ShowTransmittalOptions, because it runs while that call has
  // the dialog open.
  script.answerDialog(QDialog::Accepted, [](QDialog& d) {
    auto& o = static_cast<Tfm1094COptions&>(d);
    EXPECT_EQ(o.windowTitle(), "1094-C Options - ABC");
    EXPECT_EQ(o.lbFormsComputed->text(), "2");
    EXPECT_TRUE(o.lbPartIIText->text().contains("includes the 2 form(s) filed"));
    EXPECT_EQ(o.Pages->currentIndex(), 0);
  });
  EXPECT_TRUE(w->ShowTransmittalOptions(false));
  EXPECT_EQ(w->TransmittalCount, 2);
  EXPECT_EQ(FVDM->ZADOVeroDoreBase.selectValue("SELECT COUNT(*) FROM {T94C}").toInt(), 1);
  EXPECT_EQ(RowValue("TotalALE"), 2);
  // One sum covers three columns: a new row must start with both flags off and no January count.
  EXPECT_EQ(RowValue("DGE") + RowValue("JTDMECY") + RowValue("JanFTC"), 0);
  // A total already given stays, even when more returns are counted.
  formtest::AddReturnsTo("T5CM", {With(kOptReturn, {{"RGuid", "O5"}})});
  w->txForm->refresh();
  script.answerDialog(QDialog::Rejected);
  // Rejecting the dialog returns false, yet the count is still brought up to date: O1, O2 and O5
  // make 3, while the stored total keeps its 2.
  EXPECT_FALSE(w->ShowTransmittalOptions(false));
  EXPECT_EQ(w->TransmittalCount, 3);
  EXPECT_EQ(RowValue("TotalALE"), 2);
  script.verify();
}

// One attempt at Apply: the values put into the row and the outcome expected. The page is compared
// only when a message is expected, so the 0 of a posted case checks nothing.
struct ApplyCase {
  const char* name;
  bool corrected, authoritative;
  int total;
  const char* message;  // empty: posted
  int page;
};

class C95OptionsApply : public C95Options, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(C95OptionsApply, Checks) {
  const ApplyCase& c = GetParam();
  Tfv1095C* w = OpenWithReturns();
  ASSERT_TRUE(w);
  bool applied = false;
  // No page has index -1, so a handler that never ran cannot pass for a refusal on page 0.
  int page = -1;
  script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
    auto& o = static_cast<Tfm1094COptions&>(d);
    fvdb::Table& t = *o.txForm1094c;
    t.edit();
    t.fieldByName("Corrected").setAsBoolean(c.corrected);
    t.fieldByName("ATran").setAsBoolean(c.authoritative);
    t.fieldByName("TotalALE").setAsInteger(c.total);
    // Called directly rather than through a button click, because the test needs its return value.
    applied = o.btApplyClick();
    page = o.Pages->currentIndex();
    // A refused Apply leaves the row in Edit. Cancelling drops the refused values, so the stored
    // total can be compared with the 2 it had before.
    if (t.state() == fvdb::DatasetState::Edit) t.cancel();
  });
  // Texts that came up while the window opened are skipped by counting them first; only those of
  // this showing are compared.
  const int before = script.texts().size();
  w->ShowTransmittalOptions(false);
  const QStringList texts = script.texts().mid(before);
  if (QString(c.message).isEmpty()) {
    EXPECT_TRUE(applied);
    EXPECT_TRUE(texts.isEmpty());
    EXPECT_EQ(RowValue("TotalALE"), c.total);
  } else {
    EXPECT_FALSE(applied);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts.first(), c.message);
    EXPECT_EQ(script.prompts().last().caption, "Authoritative Transmittal");
    EXPECT_EQ(page, c.page);
    EXPECT_EQ(RowValue("TotalALE"), 2);
  }
  script.verify();
}

// The counted returns number 2. With ATran on, a total of 1 is refused and 2 just passes; with
// ATran off, the same 1 is posted. Corrected without ATran is refused although its total is high
// enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, C95OptionsApply,
    ::testing::Values(
        ApplyCase{"CorrectedNeedsAuthoritative", true, false, 2,
                  "Only the Authoritative Transmittal can be corrected!", 0},
        ApplyCase{"AuthoritativeBelowCount", false, true, 1,
                  "The total number of forms filed cannot be less than 2.", 1},
        ApplyCase{"AuthoritativeAtCount", false, true, 2, "", 0},
        ApplyCase{"NotAuthoritativeNotChecked", false, false, 1, "", 0},
        ApplyCase{"CorrectedAuthoritative", true, true, 7, "", 0}),
    [](const ::testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

TEST_F(C95Options, MonthlyRulesAndMembers) {
  Tfv1095C* w = OpenWithReturns();
  ASSERT_TRUE(w);
  fvdb::Table group(FVDM->ZADOVeroDoreBase);
  group.setTableName("ALEGroup");
  group.open();
  // The members go in as 50, 500, 120, so the expected 500, 120, 50 matches neither the order of
  // entry nor the names, and sorting the counts as text would put 50 before 120.
  for (const auto& [name, count] : std::vector<std::pair<const char*, int>>{
           {"Fifty Co", 50}, {"Five Hundred Co", 500}, {"Hundred Twenty Co", 120}}) {
    group.append();
    group.fieldByName("ClientID").setAsString("ABC");
    group.fieldByName("Name1").setAsString(name);
    group.fieldByName("MFTE").setAsInteger(count);
    group.fieldByName("TIN").setAsString("123456789");
    group.post();
  }
  script.answerDialog(QDialog::Accepted, [](QDialog& d) {
    auto& o = static_cast<Tfm1094COptions&>(d);
    fvdb::Table& t = *o.txForm1094c;
    t.edit();
    t.fieldByName("MarMECN").setAsBoolean(true);
    // Ticking March Y after March N leaves only March Y.
    o.findChild<QCheckBox*>("chMarMECY")->click();
    EXPECT_TRUE(t.fieldByName("MarMECY").asBoolean());
    EXPECT_FALSE(t.fieldByName("MarMECN").asBoolean());
    t.fieldByName("JTDFTC").setAsInteger(25);
    t.fieldByName("JunFTC").setAsInteger(7);
    t.fieldByName("JTDTRI").setAsString("B");
    t.fieldByName("AprTRI").setAsString("A");
    t.fieldByName("JTDMECY").setAsBoolean(true);
    // The 12-month values win over the months of their own column: 25 in JTDFTC turns June's 7
    // into 0, B in JTDTRI empties April's A, and JTDMECY unticks March.
    o.ApplyMonthlyRules();
    EXPECT_EQ(t.fieldByName("JunFTC").asInteger(), 0);
    EXPECT_EQ(t.fieldByName("AprTRI").asString(), "");
    EXPECT_FALSE(t.fieldByName("MarMECY").asBoolean());
    o.Pages->setCurrentIndex(3);
    EXPECT_EQ(o.TotalALEMembers->text(), "3");
    // The list has 30 lines however few members there are, so with three members the line at index
    // 3 is blank. The check is fatal because topLevelItem returns null past the end.
    ASSERT_EQ(o.lvALE->topLevelItemCount(), 30);
    EXPECT_EQ(o.lvALE->topLevelItem(0)->text(0), "Five Hundred Co");
    EXPECT_EQ(o.lvALE->topLevelItem(0)->text(1), "12-3456789");
    EXPECT_EQ(o.lvALE->topLevelItem(1)->text(0), "Hundred Twenty Co");
    EXPECT_EQ(o.lvALE->topLevelItem(2)->text(0), "Fifty Co");
    EXPECT_EQ(o.lvALE->topLevelItem(3)->text(0), "");
    // Apply has to post here, since the checks after the dialog read the stored row.
    EXPECT_TRUE(o.btApplyClick());
  });
  EXPECT_TRUE(w->ShowTransmittalOptions(false));
  EXPECT_EQ(RowValue("JTDFTC"), 25);
  EXPECT_EQ(RowValue("JunFTC"), 0);
  // The column holds text, and toInt would turn "B" into 0, so the comparison is done in SQL and
  // yields 1.
  EXPECT_EQ(RowValue("JTDTRI IS NOT NULL AND JTDTRI = 'B'"), 1);
  script.verify();
}

// Leaving a 12-month count or relief box after typing in it clears the monthly boxes of its
// column at once, as the user typed it (not only when the next field is left).
TEST_F(C95Options, LeavingATwelveMonthBoxClearsItsColumnAtOnce) {
  Tfv1095C* w = OpenWithReturns();
  ASSERT_TRUE(w);
  struct Case {
    const char* twelve;
    const char* typed;
    const char* month;
  } cases[] = {{"JTDFTC", "25", "JunFTC"}, {"JTDTEC", "40", "FebTEC"}, {"JTDTRI", "B", "AprTRI"}};
  script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
    auto& o = static_cast<Tfm1094COptions&>(d);
    fvdb::Table& t = *o.txForm1094c;
    // The page with the boxes must be showing, because a hidden widget does not receive the focus.
    o.Pages->setCurrentIndex(2);
    t.edit();
    t.fieldByName("JunFTC").setAsInteger(7);
    t.fieldByName("FebTEC").setAsInteger(9);
    t.fieldByName("AprTRI").setAsString("A");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.twelve);
      auto* edit = o.findChild<QLineEdit*>(QStringLiteral("ed") + c.twelve);
      ASSERT_TRUE(edit);
      edit->setFocus();
      // With the old text selected, the first key replaces it; otherwise "25" could be added to
      // what the box already holds.
      edit->selectAll();
      for (const QChar ch : QString::fromLatin1(c.typed))  // typed as the user types it
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
          QKeyEvent key(type, 0, Qt::NoModifier, QString(ch));
          QCoreApplication::sendEvent(edit, &key);
        }
      // Sent straight to the box, so that leaving it does not depend on the test window really
      // having the keyboard focus.
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      QCoreApplication::sendEvent(edit, &out);
      EXPECT_EQ(t.fieldByName(c.twelve).asString(), c.typed);
      const fvdb::Field& m = t.fieldByName(c.month);
      // A cleared month may read as empty text or as 0, depending on the field's type, and both
      // count as cleared.
      EXPECT_TRUE(m.asString().isEmpty() || m.asString() == "0") << m.asString().toStdString();
    }
    t.cancel();
  });
  w->ShowTransmittalOptions(false);
  script.verify();
}

// The "Manage" buttons and the forms submitted follow the client's row as it is loaded and as
// Restore brings it back: another client's row never decides them, a corrected transmittal
// shows 0 forms submitted.
TEST_F(C95Options, ManageButtonsAndCountFollowTheClientsRow) {
  Tfv1095C* w = OpenWithReturns();
  ASSERT_TRUE(w);
  // Another client's row first in the table, with DGE and group member ticked.
  FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {T94C}");
  fvdb::Table t94(FVDM->ZADOVeroDoreBase);
  t94.setTableName("T94C");
  t94.open();
  // Flags and numbers are first set to false and 0, then the named ones are given their values;
  // the reverse order would wipe them. ATran follows Corrected because Apply refuses a correction
  // without it.
  auto addRow = [&t94](const char* id, bool dge, bool group, bool corrected) {
    t94.append();
    for (fvdb::Field* f : t94.fields()) {
      if (f->isCalculated()) continue;
      if (f->dataType() == fvdb::FieldType::Boolean) f->setAsBoolean(false);
      if (f->dataType() == fvdb::FieldType::Integer) f->setAsInteger(0);
    }
    t94.fieldByName("Id").setAsString(id);
    t94.fieldByName("DGE").setAsBoolean(dge);
    t94.fieldByName("MGroup").setAsBoolean(group);
    t94.fieldByName("Corrected").setAsBoolean(corrected);
    t94.fieldByName("ATran").setAsBoolean(corrected);
    t94.post();
  };
  // AAA has the opposite flags to ABC, so a dialog reading the wrong row would show enabled
  // buttons and a count of 2.
  addRow("AAA", true, true, false);
  addRow("ABC", false, false, true);
  t94.close();
  struct Seen {
    bool dge, ale, ale4;
    QString count;
  };
  std::vector<Seen> seen;
  script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
    auto& o = static_cast<Tfm1094COptions&>(d);
    // Takes one snapshot per call; the checks after the dialog rely on the order shown, changed,
    // restored.
    auto look = [&] {
      seen.push_back({o.findChild<QPushButton*>("btDGEManage")->isEnabled(),
                      o.findChild<QPushButton*>("btALEManage")->isEnabled(),
                      o.findChild<QPushButton*>("btALEManage4")->isEnabled(),
                      o.lbFormsComputed->text()});
    };
    look();  // as shown: the client's own row
    fvdb::Table& t = *o.txForm1094c;
    t.edit();
    t.fieldByName("DGE").setAsBoolean(true);
    t.fieldByName("MGroup").setAsBoolean(true);
    t.fieldByName("Corrected").setAsBoolean(false);
    look();  // as changed
    // The question comes up during the click, so its answer has to be queued first.
    script.answer(fvui::DialogResult::Yes, "Okay to cancel");
    o.btCancel->click();  // "Restore": the row as stored again
    look();
  });
  w->ShowTransmittalOptions(false);
  // Fatal, because the checks below index three snapshots.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FALSE(seen[0].dge);
  EXPECT_FALSE(seen[0].ale);
  EXPECT_FALSE(seen[0].ale4);
  EXPECT_EQ(seen[0].count, "0");  // corrected: no forms submitted
  EXPECT_TRUE(seen[1].dge);
  EXPECT_TRUE(seen[1].ale);
  EXPECT_TRUE(seen[1].ale4);
  EXPECT_EQ(seen[1].count, "2");
  EXPECT_FALSE(seen[2].dge);
  EXPECT_FALSE(seen[2].ale4);
  EXPECT_EQ(seen[2].count, "0");
}

}  // namespace
