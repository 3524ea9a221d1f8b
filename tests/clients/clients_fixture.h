// Shared set-up of the client tests: a data module on a fresh current-year database (the data
// module tests' fixture), a settings file of our own, and helpers that add clients and the
// rows that belong to them.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QSize>
#include <memory>

#include "clients/LocCli.h"
#include "core/schema/Schema.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "tests/core/fvdm_fixture.h"

namespace clienttest {

class ClientTest : public fvdmtest::DataModuleTest {
 protected:
  void SetUp() override {
    DataModuleTest::SetUp();
    // As the program's application object does: a handler's Abort is the silent abort.
    fvdb::raiseSilentAbort = [] { throw fvui::SilentAbort(); };
    ::ActiveClientId.clear();
    ::ClientListFilter.clear();
    settingsFile = std::make_unique<fvsettings::IniFile>(dir.file("home/FORMVALE.ini"));
    Open();
  }
  void TearDown() override {
    list.reset();
    ::ActiveClientId.clear();
    DataModuleTest::TearDown();
  }

  // The client list over the data module, with a screen of 1280 x 1024 and scale 1.
  TfvLocateClient& List() {
    if (!list) {
      env.Settings = settingsFile.get();
      env.FormWindowCount = [this] { return openForms; };
      env.OpenForm = [this](int index) { formsOpened << index; };
      env.PopupFormsMenu = [this] { ++formsMenuShown; };
      env.ScreenSize = [] { return QSize(1280, 1024); };
      if (env.ScaleFactor == 0) env.ScaleFactor = 1.0;
      list = std::make_unique<TfvLocateClient>(env);
    }
    return *list;
  }

  // Adds a client row through the data module's cursor.
  void AddClient(const QString& id, const QString& name = QStringLiteral("Payer"),
                 bool inactive = false, const QString& year = QStringLiteral("2015"),
                 const QString& password = QString()) {
    fvdb::Table& c = dm->Client;
    if (!c.active()) c.open();
    c.append();
    c.fieldByName("Id").setAsString(id);
    c.fieldByName("Name1").setAsString(name);
    c.fieldByName("InActive").setAsBoolean(inactive);
    c.fieldByName("TaxYear").setAsString(year);
    c.fieldByName("Password").setAsString(password);
    c.post();
  }

  // Another run's ActiveUsers row.
  void AddStation(const QString& user, const QString& clientId) {
    dm->ZADOVeroDoreBase.execSql(
        "INSERT INTO {ActiveUsers} (UserID, ClientID, MyGuid, LogOff) VALUES (:u, :c, :g, 0)",
        {{"u", user}, {"c", clientId}, {"g", fvdmtest::NewSessionId()}});
    dm->ActiveUsers.refresh();
  }

  // The ClientID of this run's ActiveUsers row (null when there is none).
  QVariant OwnRowClient() {
    const auto rows = dm->ZADOVeroDoreBase.select(
        "SELECT ClientID FROM {ActiveUsers} WHERE MyGuid = :g", {{"g", settings.SessionId}});
    return rows.isEmpty() ? QVariant() : rows[0][0];
  }

  qint64 Count(const QString& sql, const QString& id) {
    return dm->ZADOVeroDoreBase.selectValue(sql, {{"id", id}}).toLongLong();
  }

  std::unique_ptr<fvsettings::IniFile> settingsFile;
  TLocateClientEnvironment env;
  std::unique_ptr<TfvLocateClient> list;
  int openForms = 0;
  int formsMenuShown = 0;
  QList<int> formsOpened;
};

}  // namespace clienttest
