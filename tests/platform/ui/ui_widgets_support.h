// Shared fixture of the data-aware widget tests: a database in a fresh folder with a
// client-shaped table and the states table, opened cursors on them, and small helpers
// that type into widgets the way a user does (key events).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSource.h"
#include "tests/common/TestDir.h"

namespace uitest {

using namespace fvdb;

inline TableDef clientDef() {
  TableDef d;
  d.add("Id", FieldType::String, 8)
      .add("Name1", FieldType::String, 40)
      .add("TIN", FieldType::String, 9)
      .add("TINType", FieldType::String, 3)
      .add("Telephone", FieldType::String, 14)
      .add("State", FieldType::String, 2)
      .add("InActive", FieldType::Boolean)
      .add("Active", FieldType::String, 5)
      .add("Kind", FieldType::String, 1)
      .add("Box1", FieldType::Currency)
      .add("B1Date", FieldType::Date)
      .add("Notes", FieldType::Memo)
      .index("CLIENT", "Id", IndexOption::Primary)
      .index("IX_NAME", "Name1", IndexOption::CaseInsensitive)
      .index("IX_TIN", "TIN", IndexOption::CaseInsensitive);
  return d;
}

inline TableDef statesDef() {
  TableDef d;
  d.add("Id", FieldType::String, 2)
      .add("Name", FieldType::String, 20)
      .index("STATES", "Id", IndexOption::Primary)
      .index("IX_NAME", "Name", IndexOption::CaseInsensitive);
  return d;
}

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db.setFileName(dir.file(QStringLiteral("fv.db")));
    db.setSessionId(QStringLiteral("{SESSION-ONE}"));
    db.connect(true);
    db.createTable(QStringLiteral("Client"), clientDef());
    db.createTable(QStringLiteral("States"), statesDef());
    db.execSql(QStringLiteral(
        "INSERT INTO {Client} (Id, Name1, TIN, TINType, InActive, Active, Kind, Box1) VALUES "
        "('A1', 'Alpha Inc', '111111111', 'EIN', 0, 'True', 'R', 12345000), "
        "('B2', 'Bravo Co', '222222222', 'SSN', 1, 'False', 'H', 0), "
        "('C3', 'Charlie LLC', '333333333', 'EIN', 0, 'True', 'X', 10000), "
        "('D4', 'Delta Corp', '444444444', 'N/A', 0, 'False', 'Z', 0)"));
    db.execSql(QStringLiteral(
        "INSERT INTO {States} (Id, Name) VALUES ('CA', 'California'), ('NE', 'Nebraska'), "
        "('NV', 'Nevada'), ('NY', 'New York'), ('TX', 'Texas'), ('AL', 'Alabama')"));
    client = std::make_unique<Table>(db);
    client->setTableName(QStringLiteral("Client"));
    client->open();
    source = std::make_unique<fvui::DataSource>(client.get());
  }

  void TearDown() override {
    source.reset();
    client.reset();
  }

  // The stored value of a column of a row, read by another cursor.
  QVariant stored(const QString& id, const QString& column) {
    Table t(db);
    t.setTableName(QStringLiteral("Client"));
    t.open();
    if (!t.findKey({id})) return QStringLiteral("<missing>");
    return t.fieldByName(column).value();
  }

  fvtest::TestDir dir;
  Database db;
  std::unique_ptr<Table> client;
  std::unique_ptr<fvui::DataSource> source;
};

inline void typeText(QWidget* w, const QString& text) {
  for (QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
  }
}

inline void pressKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(w, &press);
}

}  // namespace uitest
