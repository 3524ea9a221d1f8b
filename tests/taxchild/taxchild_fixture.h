// Shared set-up of the form-window framework's tests: a program run started in this process
// (main window, data module, settings file of its own), an active client with its 1099-MISC
// table, and the test form window opened on it through the form openers.
#pragma once

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "core/Encrypt.h"
#include "core/vexmo/Text.h"
#include "platform/db/Table.h"
#include "taxchild/ToolbarBinding.h"
#include "taxchild/uFilterDialog.h"
#include "taxchild/uSelectRangeDlg.h"
#include "tests/shell/main_fixture.h"
#include "tests/taxchild/TestFormWindow.h"

namespace taxchildtest {

// One return of the test table: column -> value (Currency columns take their amount as text).
using Values = std::map<QString, QVariant>;

// Helpers over the running program's data module and the test window.

// Adds a client row unless it exists.
inline void EnsureClient(const QString& id) {
  fvdb::Table& client = FVDM->Client;
  if (!client.active()) client.open();
  client.setIndexName(QStringLiteral("CLIENT"));
  if (client.findKey({id})) return;
  client.append();
  client.fieldByName(QStringLiteral("Id")).setAsString(id);
  client.post();
}

// Sets Client columns of the active client's row.
inline void SetClient(const Values& values) {
  fvdb::Table& client = FVDM->Client;
  client.setIndexName(QStringLiteral("CLIENT"));
  ASSERT_TRUE(client.findKey({::ActiveClientId}));
  client.edit();
  for (const auto& [column, value] : values) client.fieldByName(column).setValue(value);
  client.post();
}

// Adds returns to a client's 1099-MISC table (the active client's by default).
inline void AddReturns(const std::vector<Values>& rows, const QString& clientId = QString()) {
  const QString id = clientId.isEmpty() ? ::ActiveClientId : clientId;
  ASSERT_TRUE(FVDM->EnsureFormTable(QStringLiteral("T00A"), id));
  fvdb::Table t(FVDM->ZADOVeroDoreBase);
  t.setTableName(QStringLiteral("T00A") + id);
  t.open();
  for (const Values& row : rows) {
    t.append();
    t.fieldByName(QStringLiteral("Id")).setAsString(id);
    for (const auto& [column, value] : row) {
      fvdb::Field& f = t.fieldByName(column);
      if (f.dataType() == fvdb::FieldType::Currency)
        f.setAsCurrency(*fvdb::Currency::parse(value.toString()));
      else
        f.setValue(value);
    }
    t.post();
  }
}

// Opens the test window through the form openers and activates it.
inline TfvTEST* OpenWindow() {
  fvMain->OpenFormWindow(fi1099MISC);
  EXPECT_TRUE(fvTEST);
  if (!fvTEST) return nullptr;
  QCoreApplication::processEvents();
  fvTEST->FormActivate();
  return fvTEST.data();
}

inline void CloseWindow() {
  if (!fvTEST) return;
  for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList())
    if (sub->widget() == fvTEST.data()) sub->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  delete fvTEST.data();
}

// Column values of every return of a client's table in Counter order.
inline QVector<QVariant> Column(const QString& column, const QString& clientId = QString()) {
  const QString id = clientId.isEmpty() ? ::ActiveClientId : clientId;
  QVector<QVariant> values;
  for (const fvdb::Row& row : FVDM->ZADOVeroDoreBase.select(QStringLiteral("SELECT ") + column +
                                                            QStringLiteral(" FROM {T00A") + id +
                                                            QStringLiteral("} ORDER BY Counter")))
    values << row.value(0);
  return values;
}

// A Boolean column as a string of 0 and 1 in Counter order ("01100").
inline QString Flags(const QString& column) {
  QString s;
  for (const QVariant& v : Column(column))
    s += v.toLongLong() ? QLatin1Char('1') : QLatin1Char('0');
  return s;
}

// The program's own timer would show its one-time offers during a long test.
inline void QuietMainTimer() {
  if (fvMain && fvMain->Timer1) fvMain->Timer1->stop();
}

// A program run of its own for each test (tests that change settings or the client's locks).
class TaxChildTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    shelltest::ShellTest::SetUp();
    ToolbarRecord().Clear();
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    QuietMainTimer();
    EnsureClient(QStringLiteral("ABC"));
    ::ActiveClientId = QStringLiteral("ABC");
    ASSERT_TRUE(FVDM->EnsureFormTable(QStringLiteral("T00A"), ::ActiveClientId));
    TfvTEST::Register(fi1099MISC);
  }
  void TearDown() override {
    CloseWindow();
    // The shared dialogs live for the run; each test's run gets its own.
    delete fmSelectRangeDlg;
    delete fmFilterDialog;
    shelltest::ShellTest::TearDown();
    ToolbarRecord().Clear();
  }
};

// One program run for a whole suite: each test starts from fresh return tables (dropped and
// created again, so Counter starts at 1) and a plain client row.
class SharedRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fvui::ScriptedPrompter quiet;
    quiet.setAcceptNotices(true);
    fvui::ScopedPrompter use(quiet);
    dir_ = new fvtest::TestDir;
    ::ActiveClientId.clear();
    TfvMain::ClearFormWindowClasses();
    run_ = new TProgramRun(shelltest::OptionsFor(dir_->path(), shelltest::FreshKey()));
    ASSERT_EQ(run_->Start(), TProgramRun::Outcome::Started);
    QuietMainTimer();
  }
  static void TearDownTestSuite() {
    fvui::ScriptedPrompter quiet;
    quiet.setAcceptNotices(true);
    fvui::ScopedPrompter use(quiet);
    delete run_;
    run_ = nullptr;
    delete dir_;
    dir_ = nullptr;
    TfvMain::ClearFormWindowClasses();
    ::ActiveClientId.clear();
  }
  void SetUp() override {
    ASSERT_TRUE(run_ && fvMain && FVDM);
    script.setAcceptNotices(true);
    ToolbarRecord().Clear();
    QuietMainTimer();
    EnsureClient(QStringLiteral("ABC"));
    ::ActiveClientId = QStringLiteral("ABC");
    SetClient({{"SourceId", ""},
               {"CorrectedReturns", false},
               {"LockedForms", QString(64, QLatin1Char('0'))},
               {"Password", ""},
               {"PasswordA", ""}});
    fvMain->SettingsKey().writeBool(QStringLiteral("Desktop"), QStringLiteral("AutoInsert"), false);
    fvMain->SettingsKey().writeBool(QStringLiteral("Desktop"), QStringLiteral("ConfirmDeletes"),
                                    true);
    fvdb::Database& db = FVDM->ZADOVeroDoreBase;
    for (const char* id : {"ABC", "SRC", "EMPTY"}) {
      const QString table = QStringLiteral("T00A") + QString::fromLatin1(id);
      if (db.tableExists(table)) db.dropTable(table);
    }
    ASSERT_TRUE(FVDM->EnsureFormTable(QStringLiteral("T00A"), ::ActiveClientId));
    TfvTEST::Register(fi1099MISC);
  }
  void TearDown() override {
    CloseWindow();
    delete fmSelectRangeDlg;
    delete fmFilterDialog;
    ToolbarRecord().Clear();
  }

  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter usePrompter{script};
  static inline fvtest::TestDir* dir_ = nullptr;
  static inline TProgramRun* run_ = nullptr;
};

}  // namespace taxchildtest
