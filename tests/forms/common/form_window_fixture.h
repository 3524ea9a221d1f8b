// The fixture of the form-window tests: the main window started on a temp program folder,
// client "ABC" active, returns added straight to a form's table (as an import would, without
// checks), and a new return saved with the save checks' messages caught by the scripted
// prompter; with the helpers the form tests set clients and rows with. Used by the tests of
// every form folder.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <map>
#include <vector>

#include "core/FormCatalog.h"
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

// Adds returns straight to the active client's table of a form (table prefix "T00A" ...).
// The transmitter the window e-file tests file under, and how it is put into the Transmitter
// table's one row (a test changes a field on purpose with With()).
inline Values SampleTransmitterRow() {
  return {{"TIN", "999888777"},
          {"TCC", "12ABC"},
          {"Name1", "Transmitting Co"},
          {"CompanyName1", "Transmitting Co"},
          {"CompanyAddress", "5 Elm St"},
          {"CompanyCity", "Peoria"},
          {"CompanyState", "IL"},
          {"CompanyZip", "61602"},
          {"ContactName", "Pat Doe"},
          {"ContactTelephone", "3095550100"},
          {"ContactEmail", "pat@example.com"}};
}
inline void SetTransmitterRow(const Values& values) {
  fvdb::Table& t = FVDM->Transmitter;
  if (!t.active()) t.open();
  if (t.recordCount() == 0)
    t.append();
  else
    t.edit();
  SetFields(t, values);
  t.post();
}

inline void AddReturnsTo(const QString& prefix, const std::vector<Values>& rows) {
  ASSERT_TRUE(FVDM->EnsureFormTable(prefix, ::ActiveClientId));
  fvdb::Table t(FVDM->ZADOVeroDoreBase);
  t.setTableName(prefix + ::ActiveClientId);
  t.open();
  for (const Values& r : rows) {
    t.append();
    t.fieldByName("Id").setAsString(::ActiveClientId);
    SetFields(t, r);
    t.post();
  }
}

// The number of returns in the active client's table of a form (-1 when it cannot be read).
inline int ReturnCountOf(const QString& prefix) {
  const auto rows =
      FVDM->ZADOVeroDoreBase.select("SELECT COUNT(*) FROM {" + prefix + ::ActiveClientId + "}");
  return rows.isEmpty() ? -1 : rows.first().value(0).toInt();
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

  static QString Prefix() { return QString::fromLatin1(FormCatalog[row][1]); }

  // Adds returns straight to the active client's table (as an import would, without checks).
  static void AddReturns(const std::vector<Values>& rows) { AddReturnsTo(Prefix(), rows); }
  static int ReturnCount() { return ReturnCountOf(Prefix()); }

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
