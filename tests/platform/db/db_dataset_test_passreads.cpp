// Tests of the typed reads a one-pass record answers straight from the row (whole numbers,
// Booleans, money, blank text) against the same reads of the cursor's record, over values as
// the file may hold them: NULLs, negative money, a real or a text where a number belongs, white
// space in and beyond ASCII. Also a pass that reads few fields, which goes on with a statement
// of only those: the same rows, order and values as the cursor's walk, whatever it reads late.
#include <functional>

#include "tests/platform/db/db_dataset_test_support.h"

using namespace dstest;

namespace db_pass_reads_test {

class PassReadsTest : public ClientReturnsTest {};

// Each read is the first of its field in the record (a pass that reads one field per row),
// which is where the row answers it; the cursor's walk reads the decoded values.
TEST_P(PassReadsTest, TypedReadsInAPassAnswerAsTheCursorDoes) {
  struct Row {
    QVariant name;  // Name1 (text)
    QVariant box1;  // Box1 (money, stored in 1/10000)
    QVariant isVoid;
  };
  const QString nbsp = QString(QChar(0x00A0));
  const Row rows[] = {
      {QVariant(), QVariant(), QVariant()},
      {QString(), qint64(0), qint64(0)},
      {QStringLiteral("   "), qint64(-1), qint64(1)},
      {QStringLiteral("\t\n\v\f\r "), qint64(123456789), qint64(2)},
      {QStringLiteral(" x "), qint64(-50000), qint64(0)},
      // A real where money belongs, text / real where numbers belong (the file takes them; the
      // server keeps its columns' types).
      {nbsp, server() ? QVariant(qint64(15000)) : QVariant(1.5), qint64(1)},
      {nbsp + QStringLiteral("x"), server() ? QVariant(qint64(7)) : QVariant(QStringLiteral("7")),
       server() ? QVariant(qint64(1)) : QVariant(1.0)},
      {QString(QChar(0x3000)) + QStringLiteral("  "), qint64(1) << 40, QVariant()},
      {QStringLiteral("  \u00e9"), QVariant(), server() ? QVariant(qint64(3)) : QVariant(QStringLiteral("T"))},
      {QString(QChar(0x1F)), qint64(9), qint64(-1)},  // a control character that is not space
  };
  Statement ins = db.prepare(QStringLiteral(
      "INSERT INTO {T00AABC} (Id, Name1, TIN, Void, Box1) VALUES ('ABC', :n, '1', :v, :b)"));
  db.startTransaction();
  for (const Row& r : rows) {
    ins.rebind({{"n", r.name}, {"v", r.isVoid}, {"b", r.box1}});
    ins.step();
  }
  db.commit();
  t->refresh();

  struct Read {
    const char* name;
    std::function<QString(const Dataset&)> read;
  };
  const auto f = [](const Dataset& d, const char* name) { return &d.fieldByName(name); };
  const Read reads[] = {
      {"Name1 blank", [&](const Dataset& d) { return QString::number(f(d, "Name1")->isBlank()); }},
      {"Box1 money",
       [&](const Dataset& d) { return QString::number(f(d, "Box1")->asCurrency().stored()); }},
      {"Box1 blank", [&](const Dataset& d) { return QString::number(f(d, "Box1")->isBlank()); }},
      {"Void flag", [&](const Dataset& d) { return QString::number(f(d, "Void")->asBoolean()); }},
      {"Counter", [&](const Dataset& d) { return QString::number(f(d, "Counter")->asInteger()); }},
      {"Void blank", [&](const Dataset& d) { return QString::number(f(d, "Void")->isBlank()); }},
  };
  // What the cursor's record says, row by row.
  QVector<QStringList> walked;
  for (t->first(); !t->eof(); t->next()) {
    QStringList values;
    for (const Read& r : reads) values << r.read(*t);
    walked << values;
  }
  ASSERT_EQ(walked.size(), std::size(rows));
  // Where the decoded text is blank exactly when it is empty or only QChar::isSpace.
  const QStringList blanks = {"1", "1", "1", "1", "0", "1", "0", "1", "0", "0"};
  for (int i = 0; i < blanks.size(); ++i) EXPECT_EQ(walked[i][0], blanks[i]) << "row " << i;

  for (int k = 0; k < int(std::size(reads)); ++k) {
    SCOPED_TRACE(reads[k].name);
    int row = 0;
    t->forEachRow([&] {
      EXPECT_EQ(reads[k].read(*t), walked[row][k]) << "row " << row;
      // Read again (now decoded): the same.
      EXPECT_EQ(reads[k].read(*t), walked[row][k]) << "row " << row << ", again";
      ++row;
      return true;
    });
    EXPECT_EQ(row, walked.size());
  }
}

// A pass that reads a few fields: what it reads, by row, is what the cursor's walk shows, on
// every index (ties, case variants, NULL and empty keys, descending), under a filter, and when
// it reads a field late, now and then, or every field after a while.
TEST_P(PassReadsTest, APassOfFewFieldsReadsWhatTheCursorWalks) {
  QRandomGenerator rng(11);
  QVector<Ret> rows;
  for (int i = 0; i < 420; ++i) rows << mixedRow(rng, true);
  addReturns(*t, rows);
  Table x(db);
  x.setTableName(QStringLiteral("T00AXYZ"));
  x.open();
  addReturns(x, rows.mid(0, 50), QStringLiteral("XYZ"));  // another client's rows

  // The fields a pattern reads at a row (by its place in the pass).
  struct Pattern {
    const char* name;
    std::function<QStringList(int row)> fields;
  };
  const QStringList all = {"Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid"};
  const Pattern patterns[] = {
      {"one field", [](int) { return QStringList{"TIN"}; }},
      {"a field from row 100 on",
       [](int row) {
         return row < 100 ? QStringList{"TIN"} : QStringList{"TIN", "B1Date"};
       }},
      {"a field now and then",
       [](int row) {
         return row % 7 == 3 ? QStringList{"Void", "Box1"} : QStringList{"Void"};
       }},
      {"every field after a while",
       [&all](int row) { return row < 60 ? QStringList{"Counter"} : all; }},
      {"the order's own fields",
       [](int) {
         return QStringList{"Name1", "Counter"};
       }},
  };
  struct Case {
    const char* index;
    const char* filter;
  };
  const Case cases[] = {{"", ""},
                        {"IX_NAME1", ""},
                        {"IX_NB", ""},
                        {"IX_DESC", ""},
                        {"IX_TIN", ""},
                        {"IX_NAME1", "Void = FALSE"},
                        {"IX_DESC", "Box1 > 20"}};
  for (const Case& c : cases) {
    t->setIndexName(QString::fromLatin1(c.index));
    t->setFilter(QString::fromLatin1(c.filter));
    t->setFiltered(c.filter[0] != 0);
    QVector<QStringList> walked;  // every field, by row
    for (t->first(); !t->eof(); t->next()) {
      QStringList values;
      for (const QString& f : all) values << t->fieldByName(f).asString();
      walked << values;
    }
    ASSERT_GT(walked.size(), 100);
    for (const Pattern& p : patterns) {
      SCOPED_TRACE(std::string(c.index) + " / " + c.filter + " / " + p.name);
      int row = 0;
      t->forEachRow([&] {
        if (row >= walked.size()) return false;
        for (const QString& f : p.fields(row))
          EXPECT_EQ(t->fieldByName(f).asString(), walked[row][all.indexOf(f)])
              << "row " << row << " field " << f.toStdString();
        if (row % 97 == 50) {
          EXPECT_EQ(t->recNo(), row + 1) << "row " << row;
        }
        ++row;
        return true;
      });
      EXPECT_EQ(row, walked.size());
    }
  }
}

FV_BOTH_ENGINES(PassReadsTest);

}  // namespace db_pass_reads_test
