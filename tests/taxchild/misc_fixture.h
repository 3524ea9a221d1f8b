// A small current-year database for the shared form services: the 1099-MISC return tables
// of a few clients (the real table definition), rows written through the dataset as a form
// window would, and helpers to read a file back.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "core/FormCatalog.h"
#include "core/schema/Schema.h"
#include "core/vexmo/Cp1252.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/db/Values.h"
#include "taxchild/FormServices.h"
#include "tests/common/TestDir.h"

namespace fvtest {

// One return's values by column name; a Currency column takes its amount as text.
using ReturnValues = QVector<QPair<QString, QVariant>>;

class MiscFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    db.setFileName(dir.file("FV2015.abs"));
    db.connect();
    for (const QString& id : {QStringLiteral("ABC"), QStringLiteral("XYZ")}) {
      ASSERT_TRUE(CreateFormTable(db, QStringLiteral("T00A"), id));
    }
  }
  void TearDown() override {
    tables.clear();
    fvdb::closeDatasets(db);
    db.disconnect();
  }

  // The return table of a client, open on IX_DEFAULT.
  fvdb::Table& table(const QString& clientId) {
    auto t = std::make_unique<fvdb::Table>(db);
    t->setTableName(QStringLiteral("T00A") + clientId);
    t->setIndexName(QStringLiteral("IX_DEFAULT"));
    t->open();
    tables.push_back(std::move(t));
    return *tables.back();
  }

  static void addReturn(fvdb::Table& t, const QString& clientId, const ReturnValues& values) {
    t.append();
    t.fieldByName(QStringLiteral("Id")).setAsString(clientId);
    for (const auto& [name, value] : values) {
      fvdb::Field& f = t.fieldByName(name);
      if (f.dataType() == fvdb::FieldType::Currency) {
        f.setAsCurrency(*fvdb::Currency::parse(value.toString()));
      } else {
        f.setValue(value);
      }
    }
    t.post();
  }

  TFormServiceContext context(fvdb::Table& t, const QString& clientId) {
    TFormServiceContext c;
    c.Db = &db;
    c.Table = &t;
    c.Tag = fi1099MISC;
    c.ClientId = clientId;
    c.TypeOfReturn = QStringLiteral("A");
    return c;
  }

  // Four returns of client ABC: a plain one, a void one, one with an empty TIN and
  // awkward texts, and a printed one.
  fvdb::Table& sampleReturns() {
    fvdb::Table& t = table(QStringLiteral("ABC"));
    addReturn(t, "ABC",
              {{"TINType", "SSN"},
               {"TIN", "123456789"},
               {"Name1", "SMITH, JOHN"},
               {"Street", "12 MAIN ST"},
               {"City", "SPRINGFIELD"},
               {"State", "IL"},
               {"Zip", "62701"},
               {"Rents", "1234.5"},
               {"Nonemployee", "0"},
               {"Notes", "first line\r\nsecond"},
               {"CreateDay", QDate(2015, 3, 4)}});
    addReturn(t, "ABC",
              {{"TINType", "EIN"},
               {"TIN", "987654321"},
               {"Name1", "ACME \"BEST\" CO"},
               {"Street", "PO BOX 5"},
               {"Rents", "0"},
               {"Nonemployee", "600"},
               {"Void", true}});
    addReturn(t, "ABC",
              {{"TINType", "SSN"},
               {"TIN", ""},
               {"Name1", "lower case"},
               {"Name2", "LINE\nBREAK"},
               {"Street", " 9 ELM "},
               {"Street2", "A,\"B\""},
               {"Rents", "10"},
               {"Nonemployee", "1000000"}});
    addReturn(t, "ABC",
              {{"TINType", "SSN"},
               {"TIN", "111223333"},
               {"Name1", "PRINTED ONE"},
               {"Rents", "5"},
               {"Nonemployee", "0"},
               {"Printed", true}});
    t.first();
    return t;
  }

  static QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A golden file of tests/data/taxchild/.
  static QByteArray golden(const QString& name) {
#ifdef FV_TAXCHILD_DATA
    // The folder named by the build (__FILE__ may be relative to the compiler's folder).
    const QDir data(QStringLiteral(FV_TAXCHILD_DATA));
#else
    const QDir data(QFileInfo(QStringLiteral(__FILE__))
                        .absoluteDir()
                        .filePath(QStringLiteral("../data/taxchild")));
#endif
    return readBytes(data.filePath(name));
  }

  TestDir dir;
  fvdb::Database db;
  std::vector<std::unique_ptr<fvdb::Table>> tables;
};

// A monitor that cancels before the row numbered `after` + 1.
class CancelAfter : public TJobMonitor {
 public:
  explicit CancelAfter(int after) : after_(after) {}
  bool Cancelled() override { return calls_++ >= after_; }

 private:
  int after_;
  int calls_ = 0;
};

}  // namespace fvtest
