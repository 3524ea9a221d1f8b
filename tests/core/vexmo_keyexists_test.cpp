// The duplicate-key check before posting: found through a second cursor, the caller's
// table untouched, the ID filter applied only when given.
#include <gtest/gtest.h>

#include "core/Vexmo.h"
#include "core/vexmo/KeyExists.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "tests/common/TestDir.h"
#include "tests/core/vexmo_support.h"

namespace {

using fvdb::FieldType;
using fvdb::IndexOption;

class VexmoKeyExists : public ::testing::Test {
 protected:
  void SetUp() override {
    db.setFileName(dir.file("fv.db"));
    db.setSessionId("{KEYEXISTS}");
    db.connect(true);
    fvdb::TableDef def;
    def.add("Counter", FieldType::AutoInc)
        .add("Id", FieldType::String, 8)
        .add("TIN", FieldType::String, 9)
        .add("Name1", FieldType::String, 40)
        .index("IX_DEFAULT", "Counter", IndexOption::Primary)
        .index("IX_TIN", "TIN", IndexOption::CaseInsensitive);
    db.createTable("Returns", def);
    table.setTableName("Returns");
    table.open();
    const char* rows[][3] = {
        {"ABC", "111223333", "Ann"}, {"XYZ", "444556666", "Bob"}, {"O'K", "777889999", "Cy"}};
    for (auto& r : rows) {
      table.append();
      table.fieldByName("Id").setAsString(r[0]);
      table.fieldByName("TIN").setAsString(r[1]);
      table.fieldByName("Name1").setAsString(r[2]);
      table.post();
    }
  }

  fvtest::TestDir dir;
  fvdb::Database db;
  fvdb::Table table{db};
};

TEST_F(VexmoKeyExists, FindsByIndexAndId) {
  const struct {
    const char* tin;
    const char* id;
    bool found;
  } cases[] = {
      {"111223333", "", true},  // an empty ID searches the whole table
      {"444556666", "", true},    {"999999999", "", false},
      {"111223333", "ABC", true}, {"111223333", "XYZ", false},  // on file, but for another client
      {"777889999", "O'K", true},                               // a quote in the ID stays a literal
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyExists({QString(c.tin)}, table, "IX_TIN", c.id), c.found) << c.tin << " " << c.id;
  }
}

TEST_F(VexmoKeyExists, CallersTableStaysAsItWas) {
  table.first();
  table.next();
  table.edit();
  table.fieldByName("Name1").setAsString("Bobby");
  const QString indexBefore = table.indexName();
  EXPECT_TRUE(KeyExists({QString("111223333")}, table, "IX_TIN", ""));
  EXPECT_EQ(table.state(), fvdb::DatasetState::Edit);
  EXPECT_TRUE(table.modified());
  EXPECT_EQ(table.fieldByName("Name1").asString(), "Bobby");
  EXPECT_EQ(table.fieldByName("TIN").asString(), "444556666");
  EXPECT_EQ(table.indexName(), indexBefore);
  table.post();
  EXPECT_TRUE(KeyExists({QString("Bobby")}, table, "IX_TIN", "") == false);
}

}  // namespace
