// Tests of stored values: Currency exactness and text forms, day numbers, and the field
// conversions (String truncation, refused values, date 0 versus null, text hooks).
#include "tests/platform/db/db_dataset_test_support.h"

using namespace dstest;

namespace {

// A cent is stored as 100 ten-thousandths, so 100000 additions give 10000000, exactly the stored
// form of 1000. The double runs beside it with the same number of steps to show that repeated
// binary addition of 0.01 drifts.
TEST(CurrencyValue, SumOfManyCentsIsExact) {
  const Currency cent = *Currency::parse(QStringLiteral("0.01"));
  Currency sum;
  double dsum = 0;
  for (int i = 0; i < 100000; ++i) {
    sum += cent;
    dsum += 0.01;
  }
  EXPECT_EQ(sum, Currency::fromUnits(1000));
  EXPECT_EQ(sum.toString(), QStringLiteral("1000"));
  EXPECT_NE(dsum, 1000.0);  // what the exact type is there for
  // Scaling a value once must agree with adding it up 100000 times.
  EXPECT_EQ(*Currency::fromDouble(0.01) * 100000, Currency::fromUnits(1000));
}

TEST(CurrencyValue, ParseAndFormat) {
  struct Case {
    // The expected result is the stored integer, in ten-thousandths of a unit, and nullopt marks
    // text that parse must refuse.
    const char* text;
    std::optional<qint64> stored;
  };
  // Four decimals are kept and the fifth rounds half away from zero: 0.00005 becomes 1 and
  // -0.00005 becomes -1, while 0.00004 drops to 0. Blanks around the number, a leading plus and a
  // missing digit group on one side of the point are accepted. Thousands separators, currency
  // signs and exponents are refused, and so is a number too large for the 64-bit stored form.
  const Case cases[] = {
      {"1234.5", 12345000},    {"-0.01", -100},
      {"+12", 120000},         {" 7.125 ", 71250},
      {"0.00005", 1},          {"-0.00005", -1},
      {"0.00004", 0},          {".5", 5000},
      {"5.", 50000},           {"", std::nullopt},
      {"1,234", std::nullopt}, {"$5", std::nullopt},
      {"1e3", std::nullopt},   {"1.2.3", std::nullopt},
      {"-", std::nullopt},     {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Currency> v = Currency::parse(QString::fromLatin1(c.text));
    // Presence is compared first and stops the test on a mismatch, because the next step
    // dereferences both optionals.
    ASSERT_EQ(v.has_value(), c.stored.has_value()) << c.text;
    if (v) {
      EXPECT_EQ(v->stored(), *c.stored) << c.text;
    }
  }
  EXPECT_EQ(Currency::fromStored(12345000).toString(), QStringLiteral("1234.5"));
  // toString drops trailing zeros, while toFixed pads or rounds to the places asked for.
  EXPECT_EQ(Currency::fromStored(12345000).toFixed(2), QStringLiteral("1234.50"));
  EXPECT_EQ(Currency::fromStored(-100).toString(), QStringLiteral("-0.01"));
  // -49 is -0.0049, which rounds to zero at two places, and the minus sign must go with it. One
  // step further, -50 is -0.005, a tie that goes away from zero to -0.01.
  EXPECT_EQ(Currency::fromStored(-49).toFixed(2), QStringLiteral("0.00"));
  EXPECT_EQ(Currency::fromStored(-50).toFixed(2), QStringLiteral("-0.01"));
  EXPECT_EQ(Currency::fromStored(0).toString(), QStringLiteral("0"));
}

TEST(CurrencyValue, FromDoubleRoundsTheDecimalForm) {
  // Neither 0.285 nor 1.00005 has an exact binary form, so scaling by 10000 and cutting could lose
  // a unit. 1.00005 is 10000.5 ten-thousandths in decimal, a tie that goes away from zero to
  // 10001, and the negative mirrors it.
  EXPECT_EQ(Currency::fromDouble(0.285)->stored(), 2850);
  EXPECT_EQ(Currency::fromDouble(1.00005)->stored(), 10001);
  EXPECT_EQ(Currency::fromDouble(-1.00005)->stored(), -10001);
  EXPECT_EQ(Currency::fromDouble(1234567.89)->stored(), 12345678900);
  // NaN and values outside the stored range give no value at all, so callers must test the
  // optional before using it.
  EXPECT_FALSE(Currency::fromDouble(std::nan("")).has_value());
  EXPECT_FALSE(Currency::fromDouble(1e300).has_value());
}

// Date-times are asked for again and again on a pass over many rows: an answer given before
// is the same as a fresh one, however the day numbers asked for follow each other.
TEST(DayNumbers, RepeatedDateTimesEqualFreshOnes) {
  QVector<std::pair<double, QDateTime>> cases;
  for (int i = 0; i < 3000; ++i) {
    // 7919 shares no factor with 9000, so the 3000 steps give 3000 different days between 36000
    // and 44999, in scattered order. Only i = 0 falls on midnight here. For i = 1 the day is 43919
    // and the time is 104729 ms, or 00:01:44.729.
    const qint64 day = 36000 + (i * 7919) % 9000;
    const int ms = (i * 104729) % 86400000;
    // The expected date-time is built from whole days and milliseconds with Qt alone, so it
    // doesn't depend on the conversion under test. The day number is a fraction, and the
    // conversion has to round it back to the exact millisecond.
    cases.push_back(
        {day + double(ms) / 86400000.0,
         QDateTime(QDate(1899, 12, 30).addDays(day), QTime::fromMSecsSinceStartOfDay(ms))});
  }
  cases.push_back({-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))});
  cases.push_back({10.99999999999, QDateTime(QDate(1900, 1, 10), QTime(0, 0))});
  cases.push_back({0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))});
  for (int round = 0; round < 3; ++round) {
    // There are 3003 cases, which share no factor with 1103, so the third round also visits each
    // case once: 0, 1103, 2206, 306 and so on. If cases are added, the count must not become a
    // multiple of 1103, or that round would repeat some and miss others.
    for (int k = 0; k < cases.size(); ++k) {
      // Forward, backward, then skipping about.
      const int i = round == 0   ? k
                    : round == 1 ? int(cases.size()) - 1 - k
                                 : int((qint64(k) * 1103) % cases.size());
      const QDateTime got = dateTimeFromDays(cases[i].first);
      ASSERT_EQ(got, cases[i].second) << "day number " << cases[i].first;
      ASSERT_EQ(got.time(), cases[i].second.time());
      // The text leaves the time out at exactly midnight. Otherwise it shows whole seconds with
      // the milliseconds cut, not rounded, so 00:01:44.729 reads 00:01:44.
      ASSERT_EQ(dateTimeText(cases[i].first),
                cases[i].second.toString(cases[i].second.time().msecsSinceStartOfDay() == 0
                                             ? QStringLiteral("MM/dd/yy")
                                             : QStringLiteral("MM/dd/yy hh:mm:ss")));
    }
  }
  EXPECT_FALSE(dateTimeFromDays(std::nan("")).isValid());
}

TEST(DayNumbers, TheOriginalDateTypeRoundTrips) {
  EXPECT_EQ(daysFromDate(QDate(1899, 12, 30)), 0.0);
  EXPECT_EQ(daysFromDate(QDate(2015, 12, 31)), 42369.0);
  EXPECT_EQ(dateFromDays(0), QDate(1899, 12, 30));
  // January 1, 1900 is two days after day zero, and 18:00 is three quarters of a day, hence 2.75.
  EXPECT_EQ(daysFromDateTime(QDateTime(QDate(1900, 1, 1), QTime(18, 0))), 2.75);
  // Before day zero the fraction still counts forward from midnight.
  EXPECT_EQ(daysFromDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
  EXPECT_EQ(dateTimeFromDays(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
  EXPECT_EQ(dateTimeFromDays(42369.5), QDateTime(QDate(2015, 12, 31), QTime(12, 0)));
  // A fraction a hair under midnight rounds to the next day, not to 24:00.
  EXPECT_EQ(dateTimeFromDays(10.99999999999), QDateTime(QDate(1900, 1, 10), QTime(0, 0)));
  EXPECT_EQ(dateText(42369), QStringLiteral("12/31/15"));
  EXPECT_EQ(dateTimeText(42369.75), QStringLiteral("12/31/15 18:00:00"));
  EXPECT_EQ(*parseDateTimeText(QStringLiteral("12/31/2015")), 42369.0);
  EXPECT_EQ(*parseDateTimeText(QStringLiteral("2015-12-31 6:00 PM")), 42369.75);
  // A day that doesn't exist is refused rather than carried over into March.
  EXPECT_FALSE(parseDateTimeText(QStringLiteral("2/30/2015")).has_value());
  EXPECT_FALSE(parseDateTimeText(QStringLiteral("soon")).has_value());
}

TEST(StoredForm, ConversionsAndRefusals) {
  struct Case {
    FieldType type;
    int size;
    QVariant in;
    QVariant out;  // invalid = refused
    // This flag is needed beside the expected value, because an accepted null also has an invalid
    // QVariant there: an invalid QDate is stored as null and is not a refusal.
    bool refused;
  };
  // Size cuts only String values; the Memo keeps all 300 characters despite its 128. Integers must
  // fit their column, so 3000000000 and 40000 are refused while -32768 is the last SmallInt that
  // fits. Currency becomes a whole number of ten-thousandths whatever the input type: "12.34"
  // gives 123400, 0.1 gives 1000 and 7 gives 70000. A Date drops the time of day, so 18:00 on day
  // 2 is stored as 2.0, where DateTime keeps 2.75.
  const Case cases[] = {
      {FieldType::String, 5, QStringLiteral("abcdefgh"), QStringLiteral("abcde"), false},
      {FieldType::String, 5, 12, QStringLiteral("12"), false},
      {FieldType::String, 5, true, QStringLiteral("True"), false},
      {FieldType::Memo, 128, QString(300, u'x'), QString(300, u'x'), false},
      {FieldType::Integer, 0, QStringLiteral(" 42 "), qlonglong(42), false},
      {FieldType::Integer, 0, QStringLiteral("abc"), QVariant(), true},
      {FieldType::Integer, 0, 3000000000LL, QVariant(), true},
      {FieldType::Integer, 0, 2.5, qlonglong(2), false},
      {FieldType::SmallInt, 0, 40000, QVariant(), true},
      {FieldType::SmallInt, 0, -32768, qlonglong(-32768), false},
      {FieldType::Integer, 0, QString(), QVariant(), false},  // empty text clears
      {FieldType::Boolean, 0, QStringLiteral("True"), qlonglong(1), false},
      {FieldType::Boolean, 0, QStringLiteral("f"), qlonglong(0), false},
      {FieldType::Boolean, 0, QStringLiteral("maybe"), QVariant(), true},
      {FieldType::Float, 0, QStringLiteral("1.5"), 1.5, false},
      {FieldType::Float, 0, QStringLiteral("x1"), QVariant(), true},
      {FieldType::Currency, 0, QStringLiteral("12.34"), qlonglong(123400), false},
      {FieldType::Currency, 0, 0.1, qlonglong(1000), false},
      {FieldType::Currency, 0, 7, qlonglong(70000), false},
      {FieldType::Currency, 0, QVariant::fromValue(Currency::fromStored(5)), qlonglong(5), false},
      {FieldType::Currency, 0, QStringLiteral("1.2.3"), QVariant(), true},
      {FieldType::Date, 0, QDate(1899, 12, 30), 0.0, false},
      {FieldType::Date, 0, QDateTime(QDate(1900, 1, 1), QTime(18, 0)), 2.0, false},
      {FieldType::Date, 0, QStringLiteral("13/45/2020"), QVariant(), true},
      {FieldType::Date, 0, QDate(), QVariant(), false},  // an invalid QDate is null
      {FieldType::DateTime, 0, QStringLiteral("01/01/1900 18:00"), 2.75, false},
      {FieldType::Blob, 0, QByteArray("\x01\x02", 2), QByteArray("\x01\x02", 2), false},
  };
  for (const Case& c : cases) {
    QString why;
    const std::optional<QVariant> got = storedFromVariant(c.type, c.size, c.in, &why);
    const QString label = fieldTypeName(c.type) + u' ' + c.in.toString();
    if (c.refused) {
      EXPECT_FALSE(got.has_value()) << label.toStdString();
      // A refusal must also say why, since the caller gets no value to report.
      EXPECT_FALSE(why.isEmpty()) << label.toStdString();
      continue;
    }
    ASSERT_TRUE(got.has_value()) << label.toStdString() << " " << why.toStdString();
    // Null is compared separately from the value, so a null result can't pass for a zero or the
    // other way round.
    EXPECT_EQ(got->isNull(), c.out.isNull()) << label.toStdString();
    if (!c.out.isNull()) {
      EXPECT_EQ(*got, c.out) << label.toStdString();
    }
  }
}

// --- fields on a stored row --------------------------------------------------------------

class FieldTest : public DatasetTest {
 protected:
  // The base fixture is set up first because the table is created through db. The name opened,
  // T00AABC, is the two parts given to createClientTable joined together.
  void SetUp() override {
    DatasetTest::SetUp();
    db.createClientTable(QStringLiteral("T00A"), QStringLiteral("ABC"), returnsDef());
    t = std::make_unique<Table>(db);
    t->setTableName(QStringLiteral("T00AABC"));
    t->open();
  }
  // The fixture is destroyed only after TearDown, so the table still exists while the base fixture
  // tears down, and it goes before the base fixture's own members.
  std::unique_ptr<Table> t;
};

TEST_P(FieldTest, StringTruncatesSilentlyAndStaysTruncated) {
  t->append();
  t->fieldByName("TIN").setAsString(QStringLiteral("123456789012345"));
  // The cut to nine characters happens on assignment, before the post. The later checks repeat it
  // after a refresh and straight from the table, so the long text is not merely hidden by the
  // field.
  EXPECT_EQ(t->fieldByName("TIN").asString(), QStringLiteral("123456789"));
  t->post();
  t->refresh();
  EXPECT_EQ(t->fieldByName("TIN").asString(), QStringLiteral("123456789"));
  EXPECT_EQ(db.selectValue(QStringLiteral("SELECT TIN FROM {T00AABC}")).toString(),
            QStringLiteral("123456789"));
}

TEST_P(FieldTest, RefusedValueIsCatchableAndKeepsTheOldValue) {
  t->append();
  Field& box = t->fieldByName("Box1");
  box.setAsString(QStringLiteral("5.25"));
  try {
    box.setAsString(QStringLiteral("five"));
    // Reached only when the assignment didn't throw; it fails the test and leaves it.
    FAIL() << "no error";
  } catch (const DbError& e) {
    EXPECT_EQ(e.code(), ErrorCode::ValueRefused);
    EXPECT_TRUE(e.message().contains(QStringLiteral("Box1")));
  }
  EXPECT_EQ(box.asCurrency(), *Currency::parse(QStringLiteral("5.25")));
  // A copy-by-name loop goes on after a refused field.
  int refused = 0;
  for (const char* name : {"Counter", "Void", "B1Date"}) {
    try {
      t->fieldByName(name).setAsString(QStringLiteral("not a value"));
    } catch (const DbError& e) {
      // The comparison adds one only for a ValueRefused error. A field that accepts the text or
      // fails with another code adds nothing, so a total of 3 proves that all three refused.
      refused += e.code() == ErrorCode::ValueRefused;
    }
  }
  EXPECT_EQ(refused, 3);
  t->cancel();
}

TEST_P(FieldTest, DateZeroIsARealDateAndNullIsNot) {
  t->append();
  t->fieldByName("Name1").setAsString(QStringLiteral("zero"));
  t->fieldByName("B1Date").setAsDate(QDate(1899, 12, 30));
  t->post();
  t->append();
  t->fieldByName("Name1").setAsString(QStringLiteral("null"));
  t->post();
  // findKey looks up values by the current index, so the name index must be chosen before the rows
  // can be found by Name1.
  t->setIndexName(QStringLiteral("IX_NAME1"));
  // The checks that follow read the current row, so a failed search has to stop the test here.
  ASSERT_TRUE(t->findKey({QStringLiteral("zero")}));
  EXPECT_FALSE(t->fieldByName("B1Date").isNull());
  EXPECT_EQ(t->fieldByName("B1Date").asDate(), QDate(1899, 12, 30));
  EXPECT_EQ(t->fieldByName("B1Date").asDateTime(), 0.0);
  EXPECT_EQ(t->fieldByName("B1Date").asString(), QStringLiteral("12/30/99"));
  ASSERT_TRUE(t->findKey({QStringLiteral("null")}));
  EXPECT_TRUE(t->fieldByName("B1Date").isNull());
  EXPECT_FALSE(t->fieldByName("B1Date").asDate().isValid());
  EXPECT_EQ(t->fieldByName("B1Date").asString(), QString());
  EXPECT_EQ(
      db.selectValue(QStringLiteral("SELECT COUNT(*) FROM {T00AABC} WHERE B1Date IS NULL")).toInt(),
      1);
  // The zero date is in the table as the number 0, apart from the row that holds NULL.
  EXPECT_EQ(
      db.selectValue(QStringLiteral("SELECT COUNT(*) FROM {T00AABC} WHERE B1Date = 0")).toInt(), 1);
  // Clearing makes null again.
  t->findKey({QStringLiteral("zero")});
  // The cursor must stand on the zero row here. On the other row the clear would change nothing
  // and the count of nulls below would stay at 1.
  t->edit();
  t->fieldByName("B1Date").clear();
  t->post();
  EXPECT_EQ(
      db.selectValue(QStringLiteral("SELECT COUNT(*) FROM {T00AABC} WHERE B1Date IS NULL")).toInt(),
      2);
}

TEST_P(FieldTest, CurrencyColumnSumsExactly) {
  QVector<Ret> rows;
  for (int i = 0; i < 1000; ++i)
    rows.push_back({QStringLiteral("N%1").arg(i), {}, false, 0.01, {}});
  addReturns(*t, rows);
  Currency walked;
  double asFloats = 0;
  t->first();
  while (!t->eof()) {
    walked += t->fieldByName("Box1").asCurrency();
    asFloats += t->fieldByName("Box1").asFloat();
    t->next();
  }
  // The same thousand cents are added in two ways: the currency sum is exactly 10, while the sum
  // of doubles misses it.
  EXPECT_EQ(walked, Currency::fromUnits(10));
  EXPECT_NE(asFloats, 10.0);
  // The column holds integers, so SUM is exact in the database too: 1000 rows of 100 make 100000.
  // That total is still in stored units, and fromStored must turn it back into 10.
  const QVariant stored = db.selectValue(QStringLiteral("SELECT SUM(Box1) FROM {T00AABC}"));
  EXPECT_EQ(Currency::fromStored(stored.toLongLong()), Currency::fromUnits(10));
}

TEST_P(FieldTest, AccessorsAndPresentation) {
  t->append();
  Field& box = t->fieldByName("Box1");
  box.setAsFloat(-1234.5);
  // One amount has three text forms: asString is the plain number, text has two fixed decimals,
  // and displayText adds the currency sign and thousands separators, with parentheses in place of
  // the minus.
  EXPECT_EQ(box.asString(), QStringLiteral("-1234.5"));
  EXPECT_EQ(box.text(), QStringLiteral("-1234.50"));
  EXPECT_EQ(box.displayText(), QStringLiteral("($1,234.50)"));
  EXPECT_EQ(box.value(), QVariant(-1234.5));
  EXPECT_EQ(box.asInteger(), -1234);  // halves to even
  Field& v = t->fieldByName("Void");
  v.setAsString(QStringLiteral("True"));
  EXPECT_TRUE(v.asBoolean());
  EXPECT_EQ(v.asString(), QStringLiteral("True"));
  EXPECT_EQ(v.value(), QVariant(true));
  EXPECT_EQ(v.alignment(), Qt::AlignLeft);
  EXPECT_EQ(box.alignment(), Qt::AlignRight);
  EXPECT_EQ(t->fieldByName("TIN").displayWidth(), 9);
  EXPECT_EQ(t->fieldByName("TIN").dataType(), FieldType::String);
  // Field names are matched without regard to case.
  EXPECT_EQ(t->fieldByName("tin").size(), 9);
  EXPECT_EQ(t->fieldByName("TIN").fieldKind(), FieldKind::Data);
  // findField reports an unknown name with a null pointer, while fieldByName throws, so only
  // callers of the first need a null check.
  EXPECT_EQ(t->findField(QStringLiteral("nope")), nullptr);
  EXPECT_THROW(t->fieldByName("nope"), DbError);
  t->cancel();
  // Writing outside Edit/Insert is refused.
  EXPECT_THROW(t->fieldByName("TIN").setAsString(QStringLiteral("1")), DbError);
}

TEST_P(FieldTest, TextHooks) {
  Field& box = t->fieldByName("Box1");
  // Typed amounts with an implied decimal point, as the form windows take them.
  box.onSetText = [](Field& f, const QString& text) {
    // The typed digits count cents, and a cent is 100 stored units: 12345 becomes 1234500, which
    // is 123.45.
    f.setAsCurrency(Currency::fromStored(text.toLongLong() * 100));
  };
  box.onGetText = [](Field& f, QString& text, bool display) {
    // The text arrives already holding the default form, so leaving it alone when display is false
    // keeps the plain 123.45 for editing.
    if (display) text = QStringLiteral("<") + f.asCurrency().toFixed(2) + u'>';
  };
  t->append();
  box.setText(QStringLiteral("12345"));
  EXPECT_EQ(box.asCurrency(), *Currency::parse(QStringLiteral("123.45")));
  EXPECT_EQ(box.displayText(), QStringLiteral("<123.45>"));
  EXPECT_EQ(box.text(), QStringLiteral("123.45"));
  int changes = 0;
  // The hook is set after setText, so the count covers the integer assignment alone and must end
  // at exactly one.
  box.onChange = [&](Field&) { ++changes; };
  box.setAsInteger(3);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(t->modified());
  t->cancel();
}

// value() gives each type's natural form for what the column holds: the stored forms (text,
// whole numbers, real numbers), NULL, and what other sessions may have written in a form
// of their own (a number as text, text in a number column).
TEST_P(DatasetTest, ValueOfEveryStoredForm) {
  TableDef def;
  def.add("Counter", FieldType::AutoInc)
      .add("S", FieldType::String, 10)
      .add("M", FieldType::Memo)
      .add("B", FieldType::Boolean)
      .add("I", FieldType::Integer)
      .add("SI", FieldType::SmallInt)
      .add("F", FieldType::Float)
      .add("C", FieldType::Currency)
      .add("D", FieldType::Date)
      .add("DT", FieldType::DateTime)
      .add("BL", FieldType::Blob)
      .index("PK", "Counter", IndexOption::Primary);
  db.createTable(QStringLiteral("VALS"), def);
  Table t(db);
  t.setTableName(QStringLiteral("VALS"));
  t.open();
  // One row is enough: each case below overwrites one column of it.
  t.append();
  t.post();
  struct Case {
    const char* column;
    const char* stored;  // an SQL literal
    QVariant value;
  };
  // An invalid QVariant is the expected value for NULL in every column type.
  const QVariant none;
  // Any nonzero number reads as true in a Boolean column. Currency comes back as a double, so a
  // stored 12345 is 1.2345. A Date ignores the fraction, so 42005.75 is still January 1, 2015.
  // Text that is no number reads as 0, which is why 'abc' gives 0 in an Integer column and 'soon'
  // gives day zero in a Date column.
  const Case cases[] = {
      {"S", "'Smith'", QVariant(QStringLiteral("Smith"))},
      {"S", "''", QVariant(QString(""))},
      {"S", "NULL", none},
      {"M", "'line one'", QVariant(QStringLiteral("line one"))},
      {"B", "1", QVariant(true)},
      {"B", "0", QVariant(false)},
      {"B", "7", QVariant(true)},
      {"B", "NULL", none},
      {"I", "42", QVariant(42)},
      {"I", "-7", QVariant(-7)},
      {"I", "'abc'", QVariant(0)},
      {"I", "NULL", none},
      {"SI", "-5", QVariant(-5)},
      {"Counter", "9", QVariant(9)},
      {"F", "2.5", QVariant(2.5)},
      {"F", "3", QVariant(3.0)},
      {"F", "NULL", none},
      {"C", "12345", QVariant(1.2345)},
      {"C", "-150000", QVariant(-15.0)},
      {"C", "0", QVariant(0.0)},
      {"C", "NULL", none},
      {"D", "42005", QVariant(QDate(2015, 1, 1))},
      {"D", "42005.75", QVariant(QDate(2015, 1, 1))},
      {"D", "0", QVariant(QDate(1899, 12, 30))},
      {"D", "'soon'", QVariant(QDate(1899, 12, 30))},
      {"D", "NULL", none},
      {"DT", "42005.5", QVariant(QDateTime(QDate(2015, 1, 1), QTime(12, 0)))},
      {"DT", "NULL", none},
      {"BL", "X'0102'", QVariant(QByteArray("\x01\x02"))},
      {"BL", "NULL", none},
  };
  for (const Case& c : cases) {
    // The server keeps its columns' types: a text where a number belongs is refused there.
    if (server() && c.stored[0] == '\'' && c.column[0] != 'S' && c.column[0] != 'M') continue;
    const QString label =
        QStringLiteral("%1 = %2").arg(QLatin1String(c.column), QLatin1String(c.stored));
    SCOPED_TRACE(label.toStdString());
    // The value is written by SQL instead of through the field, because the setters would convert
    // or refuse some of these forms. Without a WHERE clause it reaches the table's single row.
    db.execSql(QStringLiteral("UPDATE {VALS} SET \"%1\" = %2")
                   .arg(QLatin1String(c.column), QLatin1String(c.stored)));
    // The open table read its row before the update, so it has to fetch it again before the field
    // can show the new value.
    t.refresh();
    const QVariant got = t.fieldByName(QLatin1String(c.column)).value();
    EXPECT_EQ(got.isValid(), c.value.isValid());
    // QVariant compares numbers of different types by value, so an integer 3 would equal 3.0. The
    // type check is what proves that a Float column gives a double even when a whole number is
    // stored.
    EXPECT_EQ(got.typeId(), c.value.typeId());
    EXPECT_EQ(got, c.value);
  }
}

}  // namespace

// A TEST_P body runs only when its suite is instantiated. FieldTest is a suite of its own although
// it derives from DatasetTest, so each needs its own line.
FV_BOTH_ENGINES(FieldTest);
FV_BOTH_ENGINES(DatasetTest);
