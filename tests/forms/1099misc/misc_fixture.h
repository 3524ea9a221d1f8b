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
#include "tests/forms/common/form_window_fixture.h"

namespace misccmd {

using formtest::EnsureClient;
using formtest::SetClient;
using formtest::SetFields;
using formtest::Values;
using formtest::With;

inline QString TableName() { return "T00A" + ::ActiveClientId; }

inline void AddReturns(const std::vector<Values>& rows) { formtest::AddReturnsTo("T00A", rows); }
inline int ReturnCount() { return formtest::ReturnCountOf("T00A"); }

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

class MiscCommandTest : public formtest::FormWindowTest<TfvMISC, &fvMISC, fi1099MISC> {
 protected:
  void BeforeStart() override {
    options.Main.OpenUrl = [this](const QString& url) { opened << url; };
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
