// A started program with the 1099-MISC window registered and client "ABC" active, for the tests
// of the window's commands and tools: returns are added straight to the client's table (as an
// import would, without checks) and read back by bound queries.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QTimer>
#include <map>
#include <vector>

#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "forms/1099misc/fmMISC.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "tests/shell/main_fixture.h"

namespace misccmd {

using Values = std::map<QString, QVariant>;

inline void EnsureClient(const QString& id) {
  fvdb::Table& client = FVDM->Client;
  if (!client.active()) client.open();
  client.setIndexName("CLIENT");
  if (client.findKey({id})) return;
  client.append();
  client.fieldByName("Id").setAsString(id);
  client.post();
}

inline void SetClient(const Values& values) {
  fvdb::Table& client = FVDM->Client;
  client.setIndexName("CLIENT");
  ASSERT_TRUE(client.findKey({::ActiveClientId}));
  client.edit();
  for (const auto& [column, value] : values) client.fieldByName(column).setValue(value);
  client.post();
}

inline void SetFields(fvdb::Dataset& t, const Values& values) {
  for (const auto& [column, value] : values) {
    fvdb::Field& f = t.fieldByName(column);
    if (f.dataType() == fvdb::FieldType::Currency)
      f.setAsCurrency(*fvdb::Currency::parse(value.toString()));
    else
      f.setValue(value);
  }
}

inline QString TableName() { return "T00A" + ::ActiveClientId; }

inline void AddReturns(const std::vector<Values>& rows) {
  ASSERT_TRUE(FVDM->EnsureFormTable("T00A", ::ActiveClientId));
  fvdb::Table t(FVDM->ZADOVeroDoreBase);
  t.setTableName(TableName());
  t.open();
  for (const Values& row : rows) {
    t.append();
    t.fieldByName("Id").setAsString(::ActiveClientId);
    SetFields(t, row);
    t.post();
  }
}

inline int ReturnCount() {
  const auto rows = FVDM->ZADOVeroDoreBase.select("SELECT COUNT(*) FROM {" + TableName() + "}");
  return rows.isEmpty() ? -1 : rows.first().value(0).toInt();
}

// One column of every return, by Counter.
inline std::map<int, QVariant> Column(const QString& column) {
  std::map<int, QVariant> out;
  fvdb::Table t(FVDM->ZADOVeroDoreBase);
  t.setTableName(TableName());
  t.open();
  for (t.first(); !t.eof(); t.next())
    out[t.fieldByName("Counter").asInteger()] = t.fieldByName(column).value();
  return out;
}
inline std::map<int, bool> Flags(const QString& column) {
  std::map<int, bool> out;
  for (const auto& [counter, v] : Column(column)) out[counter] = v.toBool();
  return out;
}

// A complete domestic recipient.
inline const Values kGood = {
    {"TINType", "SSN"},      {"TIN", "123456789"}, {"Name1", "JOHN SMITH"}, {"Street", "1 MAIN ST"},
    {"City", "SPRINGFIELD"}, {"State", "IL"},      {"Zip", "62701"},        {"Summary", true}};

inline Values With(Values base, const Values& changes) {
  for (const auto& [k, v] : changes) base[k] = v;
  return base;
}

class MiscCommandTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    shelltest::ShellTest::SetUp();
    options.Main.OpenUrl = [this](const QString& url) { opened << url; };
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    if (fvMain->Timer1) fvMain->Timer1->stop();
    EnsureClient("ABC");
    ::ActiveClientId = "ABC";
    TfvMISC::Register();
    script.clear();
    script.setAcceptNotices(true);
  }
  void TearDown() override {
    CloseWindow();
    shelltest::ShellTest::TearDown();
  }

  TfvMISC* OpenWindow() {
    fvMain->OpenFormWindow(fi1099MISC);
    EXPECT_TRUE(fvMISC);
    if (!fvMISC) return nullptr;
    QCoreApplication::processEvents();
    fvMISC->FormActivate();
    return fvMISC.data();
  }
  void CloseWindow() {
    if (!fvMISC) return;
    if (fvMISC->txForm && fvMISC->txForm->active() &&
        fvMISC->txForm->state() != fvdb::DatasetState::Browse)
      fvMISC->txForm->cancel();
    delete fvMISC.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // Runs a command; the silent abort of its error boxes ends it as it would in the window.
  template <class F>
  void Run(F&& command) {
    try {
      command();
    } catch (const fvui::SilentAbort&) {
    }
  }

  QStringList opened;
};

}  // namespace misccmd
