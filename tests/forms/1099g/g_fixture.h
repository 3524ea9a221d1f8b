// The fixture of the 1099-G tests: the started program with the 1099-G module registered and
// client "ABC" active, a complete recipient to build returns from, the scripted file dialog and
// reading the client's returns back by column (the file steps come from the common files fixture).
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <map>

#include "forms/1099g/fmG.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "tests/forms/common/form_files_fixture.h"

namespace gtest_fixture {

using formtest::SetClient;
using formtest::SetFields;
using formtest::Values;
using formtest::With;

// A complete domestic recipient.
inline const Values kGood = {
    {"TINType", "SSN"},      {"TIN", "123456789"}, {"Name1", "JOHN SMITH"}, {"Street", "1 MAIN ST"},
    {"City", "SPRINGFIELD"}, {"State", "IL"},      {"Zip", "62701"},        {"Summary", true}};

class GTest : public formtest::FormFilesTest<TfvG, &fvG, fi1099G> {
 protected:
  // Every return of the client's table in Counter order, each as column -> value.
  static std::vector<std::map<QString, QVariant>> Rows(const QStringList& columns) {
    std::vector<std::map<QString, QVariant>> out;
    fvdb::Table t(FVDM->ZADOVeroDoreBase);
    t.setTableName(Prefix() + ::ActiveClientId);
    t.open();
    for (t.first(); !t.eof(); t.next()) {
      std::map<QString, QVariant> row;
      for (const QString& c : columns) {
        const fvdb::Field& f = t.fieldByName(c);
        // Amounts to the cent, flags as true or false (a flag never set reads false).
        if (f.dataType() == fvdb::FieldType::Currency)
          row[c] = f.asCurrency().toFixed(2);
        else if (f.dataType() == fvdb::FieldType::Boolean)
          row[c] = f.asBoolean();
        else
          row[c] = f.value();
      }
      out.push_back(row);
    }
    return out;
  }
};

}  // namespace gtest_fixture
