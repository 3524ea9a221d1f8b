// Tests of the orders the schema's indexes give through the engine's datasets: IX_NAME1
// of the return tables, the descending ALEGROUP, the case-insensitive secondary indexes,
// the W-2G and 1098 departures and the IX_ID index named in another case than its column.
#include <gtest/gtest.h>

#include <QDate>

#include "core/schema/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "tests/common/TestDir.h"

namespace {

class SchemaIndexOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    db.setFileName(dir.file("FV2015.ABS"));
    db.connect(true);
  }

  // Appends one row per entry; each entry is a list of (field, value) pairs.
  void Fill(const QString& table, const QVector<QVector<QPair<QString, QVariant>>>& rows) {
    fvdb::Table t(db);
    t.setTableName(table);
    t.open();
    for (const auto& row : rows) {
      t.append();
      for (const auto& [field, value] : row) t.fieldByName(field).setValue(value);
      t.post();
    }
  }

  // The rows of table in the order of index, each as its fields joined by "/".
  QStringList Walk(const QString& table, const QString& index, const QStringList& fields) {
    fvdb::Table t(db);
    t.setTableName(table);
    t.setIndexName(index);
    t.open();
    QStringList out;
    for (t.first(); !t.eof(); t.next()) {
      QStringList values;
      for (const QString& f : fields) values << t.fieldByName(f).asString();
      out << values.join('/');
    }
    return out;
  }

  fvtest::TestDir dir;
  fvdb::Database db;
};

TEST_F(SchemaIndexOrder, Name1ThenCounterInTheReturnTables) {
  CreateT00ATable(db, "C1");
  Fill("T00AC1", {{{"Name1", "Smith"}},
                  {{"Name1", "Adams"}},
                  {{"Name1", "smith"}},
                  {{"Name1", "Baker"}},
                  {{"Name1", "SMITH"}}});
  EXPECT_EQ(Walk("T00AC1", "IX_NAME1", {"Name1", "Counter"}),
            QStringList({"Adams/2", "Baker/4", "Smith/1", "smith/3", "SMITH/5"}));
}

TEST_F(SchemaIndexOrder, AleGroupDescendsOnEveryColumn) {
  CreateALEGroupTable(db);
  Fill("ALEGroup", {{{"ClientID", "A"}, {"MFTE", 10}},
                    {{"ClientID", "A"}, {"MFTE", 500}},
                    {{"ClientID", "B"}, {"MFTE", 7}},
                    {{"ClientID", "A"}, {"MFTE", 50}}});
  EXPECT_EQ(Walk("ALEGroup", "ALEGROUP", {"ClientID", "MFTE"}),
            QStringList({"B/7", "A/500", "A/50", "A/10"}));
}

TEST_F(SchemaIndexOrder, CaseInsensitiveIndexesIgnoreCase) {
  CreateRecipientTable(db);
  Fill("Recipient", {{{"TIN", "1"}, {"Name1", "bravo"}},
                     {{"TIN", "2"}, {"Name1", "ALPHA2"}},
                     {{"TIN", "3"}, {"Name1", "Alpha"}},
                     {{"TIN", "4"}, {"Name1", "Charlie"}}});
  EXPECT_EQ(Walk("Recipient", "IX_NAME1", {"Name1"}),
            QStringList({"Alpha", "ALPHA2", "bravo", "Charlie"}));

  CreateClientTable(db);
  Fill("Client", {{{"Id", "X1"}, {"Name1", "ACME Corp"}}, {{"Id", "X2"}, {"Name1", "Zenith"}}});
  fvdb::Table t(db);
  t.setTableName("Client");
  t.setIndexName("IX_NAME");
  t.open();
  ASSERT_TRUE(t.findKey({"acme corp"}));
  EXPECT_EQ(t.fieldByName("Id").asString(), "X1");
}

TEST_F(SchemaIndexOrder, IdIndexOrdersTheIdColumn) {
  CreateTW3CTable(db);
  Fill("TW3C", {{{"Id", "ZED"}}, {{"Id", "ABC"}}, {{"Id", "MID"}}});
  EXPECT_EQ(Walk("TW3C", "IX_ID", {"Id"}), QStringList({"ABC", "MID", "ZED"}));
}

TEST_F(SchemaIndexOrder, W2GOrdersByNameThenDateWon) {
  CreateT00WTable(db, "C1");
  Fill("T00WC1", {{{"Name1", "Smith"}, {"Box2", QDate(2015, 3, 1)}},
                  {{"Name1", "Smith"}, {"Box2", QDate(2015, 1, 15)}},
                  {{"Name1", "Jones"}, {"Box2", QDate(2015, 2, 1)}}});
  EXPECT_EQ(Walk("T00WC1", "IX_NAME1", {"Name1", "Counter"}),
            QStringList({"Jones/3", "Smith/2", "Smith/1"}));
  EXPECT_EQ(Walk("T00WC1", "IX_DATEWON", {"Counter"}), QStringList({"2", "3", "1"}));
}

TEST_F(SchemaIndexOrder, ApartmentsOrderByPeriodOfOwnership) {
  CreateT003Table(db, "C1");
  Fill("T003C1", {{{"Apartment", "4B"}, {"OwnedFrom", QDate(2015, 7, 1)}},
                  {{"Apartment", "4B"}, {"OwnedFrom", QDate(2015, 1, 1)}},
                  {{"Apartment", "1A"}, {"OwnedFrom", QDate(2015, 9, 1)}}});
  EXPECT_EQ(Walk("T003C1", "IX_APARTMENT", {"Counter"}), QStringList({"3", "2", "1"}));
}

}  // namespace
