// A fixture for the tests of one form window on a fixture client: the main window started on a
// temp program folder, client "ABC" active, returns added straight to the form's table, and a
// new return saved with the save checks' messages caught by the scripted prompter. Used by the
// 1099-K and 1099-LTC tests.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <map>

#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/FormWindow.h"
#include "tests/shell/main_fixture.h"

namespace formtest {

using Values = std::map<QString, QVariant>;

inline Values With(Values base, const Values& changes) {
  for (const auto& [k, v] : changes) base[k] = v;
  return base;
}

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

// The fixture of one window class W whose global pointer is `ptr` and catalogue row `row`.
template <class W, QPointer<W>* ptr, int row>
class FormWindowTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    shelltest::ShellTest::SetUp();
    BeforeStart();
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    if (fvMain->Timer1) fvMain->Timer1->stop();
    EnsureClient("ABC");
    ::ActiveClientId = "ABC";
    W::Register();
    script.clear();
    script.setAcceptNotices(true);
  }
  void TearDown() override {
    CloseWindow();
    shelltest::ShellTest::TearDown();
  }

  // Changes to the start-up options of a test fixture.
  virtual void BeforeStart() {}

  QString Prefix() const { return QString::fromLatin1(FormCatalog[row][1]); }

  // Adds returns straight to the active client's table (as an import would, without checks).
  void AddReturns(const std::vector<Values>& rows) {
    ASSERT_TRUE(FVDM->EnsureFormTable(Prefix(), ::ActiveClientId));
    fvdb::Table t(FVDM->ZADOVeroDoreBase);
    t.setTableName(Prefix() + ::ActiveClientId);
    t.open();
    for (const Values& r : rows) {
      t.append();
      t.fieldByName("Id").setAsString(::ActiveClientId);
      SetFields(t, r);
      t.post();
    }
  }

  int ReturnCount() {
    const auto rows =
        FVDM->ZADOVeroDoreBase.select("SELECT COUNT(*) FROM {" + Prefix() + ::ActiveClientId + "}");
    return rows.isEmpty() ? -1 : rows.first().value(0).toInt();
  }

  W* OpenWindow() {
    fvMain->OpenFormWindow(row);
    EXPECT_TRUE(*ptr);
    if (!*ptr) return nullptr;
    QCoreApplication::processEvents();
    (*ptr)->FormActivate();
    return ptr->data();
  }

  void CloseWindow() {
    if (!*ptr) return;
    W* w = ptr->data();
    if (w->txForm && w->txForm->active() && w->txForm->state() != fvdb::DatasetState::Browse)
      w->txForm->cancel();
    delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  // New return with the values, then Save; a check that stops the save is swallowed.
  void NewAndSave(W* w, const Values& values) {
    w->muMainFileNewClick();
    SetFields(*w->txForm, values);
    try {
      w->muMainFileSaveChangesClick();
    } catch (const fvui::SilentAbort&) {
    }
  }
};

}  // namespace formtest
