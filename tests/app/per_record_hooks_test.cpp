// The per-record hooks of every form window (a new return, its save, the move to the next one)
// do no work that grows with the table while a run writes returns one after another: no count
// and no read of the whole return table for each return written. Each case opens a form window
// of the assembled program's Forms menu and writes returns through the window's own table as
// the program's runs do (the text and other imports and the restore add returns, the marking of
// printed returns and the bulk tools change them; all of them with the run's flag set and the
// controls off), while the statements the database is given are read.
#include <QMdiSubWindow>
#include <QRegularExpression>

#include "core/fvdm/FVDMod.h"
#include "platform/db/LayerAccess.h"
#include "platform/db/Table.h"
#include "platform/db/driver/Driver.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace per_record_hooks {

// A statement over the whole of a return table: a count of its rows, or a read of all of them
// (a table of the forms database holds the returns of every client, each client's under its
// own "_part"; a condition on "_part" alone still takes the whole of the client's table).
bool TableWide(const QString& statement) {
  static const QRegularExpression count(
      QStringLiteral("^SELECT COUNT\\(\\*\\) FROM \\S+( WHERE \"_part\" = \\?\\d+)?$"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression read(
      QStringLiteral("^SELECT .* FROM \"_fvp_\\w+\"( WHERE \"_part\" = \\?\\d+)?( ORDER BY [^)]*)?$"),
      QRegularExpression::CaseInsensitiveOption);
  const QString s = statement.simplified();
  if (count.match(s).hasMatch()) return true;
  return read.match(s).hasMatch() && !s.contains(QLatin1String(" LIMIT "), Qt::CaseInsensitive);
}

TEST(PerRecordHooksStatements, TableWideStatementsAreTheCountsAndReadsOfAWholeTable) {
  const struct {
    const char* statement;
    bool wide;
  } cases[] = {
      {"SELECT COUNT(*) FROM \"_fvp_TW2C\" WHERE \"_part\" = ?1", true},
      {"SELECT COUNT(*) FROM \"_fvp_T00A\"", true},
      {"SELECT \"Id\", \"TIN\" FROM \"_fvp_T00A\" WHERE \"_part\" = ?1 ORDER BY \"Counter\"", true},
      {"SELECT COUNT(*) FROM \"_fvp_T5BD\" WHERE \"_part\" = ?1 AND \"RGuid\" = ?2", false},
      {"SELECT \"Id\" FROM \"_fvp_T00A\" WHERE \"_part\" = ?1 ORDER BY \"BulkTinId\" LIMIT ?2", false},
      {"SELECT \"Id\" FROM \"_fvp_T00A\" WHERE \"_rid\" = ?1 AND \"_part\" = ?2", false},
      {"UPDATE \"_fvp_T00A\" SET \"Printed\" = ?1 WHERE \"_rid\" = ?2", false},
  };
  for (const auto& c : cases) EXPECT_EQ(TableWide(c.statement), c.wide) << c.statement;
}

class PerRecordHooksTest : public AssembledProgramTest,
                           public ::testing::WithParamInterface<const char*> {
 protected:
  void TearDown() override {
    if (auto* c = FVDM ? fvdb::layer::connection(FVDM->ZADOVeroDoreBase) : nullptr)
      c->setTrace({});
    AssembledProgramTest::TearDown();
  }
  // The statements given to the database while `run` goes.
  QStringList StatementsOf(const std::function<void()>& run) {
    QStringList out;
    auto* c = fvdb::layer::connection(FVDM->ZADOVeroDoreBase);
    EXPECT_TRUE(c);
    if (!c) return out;
    c->setTrace([&out](const QString& s) { out << s; });
    run();
    c->setTrace({});
    return out;
  }
};

TEST_P(PerRecordHooksTest, WritingReturnsOneAfterAnotherNeverTakesTheWholeTable) {
  SelectPayer();
  ASSERT_FALSE(HasFatalFailure());
  fvform::TFormWindow* w = OpenForm(QString::fromLatin1(GetParam()));
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  ASSERT_TRUE(t.active());
  constexpr int kReturns = 8;
  int serial = 0;
  const auto newReturn = [&] {
    t.append();
    ++serial;
    if (fvdb::Field* f = t.findField("Id")) f->setAsString("ABC");
    for (const char* tin : {"TIN", "SSN"})
      if (fvdb::Field* f = t.findField(tin)) f->setAsString(QString::number(100000000 + serial));
    if (fvdb::Field* f = t.findField("LastName")) f->setAsString("LEE");
    t.post();
  };
  const auto changeReturn = [&] {
    t.edit();
    if (fvdb::Field* f = t.findField("Printed")) f->setAsBoolean(true);
    t.post();
  };
  const struct {
    const char* run;
    bool fvform::TFormWindow::*flag;
    bool adds;
  } runs[] = {{"import or restore", &fvform::TFormWindow::Importing, true},
              {"printed marks", &fvform::TFormWindow::Printing, false},
              {"bulk tool", &fvform::TFormWindow::BulkUpdating, false}};
  for (const auto& r : runs) {
    SCOPED_TRACE(r.run);
    if (!r.adds) t.first();
    w->*r.flag = true;
    t.disableControls();
    const QStringList statements = StatementsOf([&] {
      for (int i = 0; i < kReturns; ++i) {
        if (r.adds) {
          newReturn();
        } else {
          changeReturn();
          t.next();
        }
      }
    });
    t.enableControls();
    w->*r.flag = false;
    ASSERT_EQ(t.state(), fvdb::DatasetState::Browse);
    QStringList whole;
    for (const QString& s : statements)
      if (TableWide(s)) whole << s;
    EXPECT_TRUE(whole.isEmpty()) << whole.size() << " for " << kReturns << " returns:\n"
                                 << whole.join('\n').toStdString();
  }
  // The window catches up once the controls are back: it shows the returns written.
  EXPECT_EQ(w->KnownRecordCount, t.recordCount());
  EXPECT_EQ(w->lbRecNo->text().startsWith("ID # "), true) << w->lbRecNo->text().toStdString();
}

// Tools > "Adjust Self-Insured Indicators..." of the 1095-C window changes every return whose flag
// differs from its covered individuals without counting the table for each return it changes.
class SelfInsuredRunTest : public AssembledProgramTest {};

TEST_F(SelfInsuredRunTest, AdjustingTheFlagsCountsTheTableOnlyAroundTheRun) {
  SelectPayer();
  ASSERT_FALSE(HasFatalFailure());
  constexpr int kReturns = 8;
  std::vector<Values> returns;
  for (int i = 0; i < kReturns; ++i)
    returns.push_back({{"TINType", "SSN"}, {"TIN", QString::number(100000001 + i)},
                       {"FirstName", "Ann"}, {"LastName", "Lee"}, {"Street", "1 Oak St"},
                       {"City", "Peoria"}, {"State", "IL"}, {"Zip", "61602"},
                       {"RGuid", QStringLiteral("G%1").arg(i)}, {"SelfInsured", true}});
  formtest::AddReturnsTo("T5CM", returns);
  fvform::TFormWindow* w = OpenForm("1095-C");
  ASSERT_TRUE(w);
  script.clear();
  script.answer(fvui::DialogResult::Yes, "Self-insured indicators will be set based on Covered "
                                         "Individual count.");
  QStringList statements;
  auto* c = fvdb::layer::connection(FVDM->ZADOVeroDoreBase);
  ASSERT_TRUE(c);
  c->setTrace([&statements](const QString& s) { statements << s; });
  Click("Tools", "Adjust Self-Insured Indicators...");
  c->setTrace({});
  script.verify();
  QStringList whole;
  for (const QString& s : statements)
    if (TableWide(s) && s.contains("T5CM")) whole << s;
  EXPECT_LT(whole.size(), kReturns) << whole.join('\n').toStdString();
  EXPECT_EQ(FVDM->ZADOVeroDoreBase.select("SELECT COUNT(*) FROM {T5CMABC} WHERE SelfInsured")
                .first()
                .value(0)
                .toInt(),
            0);
  EXPECT_EQ(w->KnownRecordCount, kReturns);
}

// The form windows of the Forms menu.
INSTANTIATE_TEST_SUITE_P(
    EveryForm, PerRecordHooksTest,
    ::testing::Values("1099-MISC", "1099-K", "1099-LTC", "1099-INT", "1099-DIV", "1099-G",
                      "1099-A", "1099-B", "1099-C", "1099-CAP", "1099-OID", "1099-PATR", "1099-Q",
                      "1099-R", "1099-S", "1099-SA", "1098", "1098-C", "1098-E", "1098-T", "5498",
                      "5498-ESA", "5498-SA", "3921", "3922", "W-2G", "W-2", "W-2C", "1095-B",
                      "1095-C"),
    [](const ::testing::TestParamInfo<const char*>& info) {
      std::string name;
      for (const char* c = info.param; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return "Form" + name;
    });

}  // namespace per_record_hooks
}  // namespace apptest
