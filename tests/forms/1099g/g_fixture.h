// The fixture of the 1099-G tests: the started program with the 1099-G module registered and
// client "ABC" active, a complete recipient to build returns from, the scripted file dialog and
// reading the client's returns back by column.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <map>

#include "forms/1099g/fmG.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "tests/forms/common/form_window_fixture.h"

namespace gtest_fixture {

using formtest::SetClient;
using formtest::SetFields;
using formtest::Values;
using formtest::With;

// A complete domestic recipient.
inline const Values kGood = {
    {"TINType", "SSN"},      {"TIN", "123456789"}, {"Name1", "JOHN SMITH"}, {"Street", "1 MAIN ST"},
    {"City", "SPRINGFIELD"}, {"State", "IL"},      {"Zip", "62701"},        {"Summary", true}};

class GTest : public formtest::FormWindowTest<TfvG, &fvG, fi1099G> {
 protected:
  // Runs a command; the silent abort of its error boxes ends it as it would in the window.
  template <class F>
  void Run(F&& command) {
    try {
      command();
    } catch (const fvui::SilentAbort&) {
    }
  }
  // The next file dialog chooses `path`.
  void ChooseFile(const QString& path) {
    script.answerDialog(
        QDialog::Accepted, [path](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(path); },
        "QFileDialog");
  }
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.file(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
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
