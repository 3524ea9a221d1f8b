// Data-aware edits: they show the current record and follow the dataset's scroll, start
// an edit when the user types (AutoEdit), write what was typed when the dataset posts or
// moves on, refuse typing where the field cannot change, and reshape typed text (case,
// capitalisation, pictures, money and dates).
#include <QRegularExpressionValidator>

#include "platform/db/Values.h"
#include "platform/ui/DbEdit.h"
#include "tests/platform/ui/ui_widgets_support.h"

namespace {

using namespace uitest;
using fvui::CharCase;
using fvui::DbCapEdit;
using fvui::DbDateEdit;
using fvui::DbEdit;
using fvui::DbMoneyEdit;

class EditTest : public WidgetTest {};

TEST_F(EditTest, ShowsTheCurrentRecordAndFollowsTheScroll) {
  DbEdit name, tin;
  name.bind(source.get(), "Name1");
  tin.bind(source.get(), "TIN");
  EXPECT_EQ(name.text(), "Alpha Inc");
  EXPECT_EQ(name.maxLength(), 40);
  client->next();
  EXPECT_EQ(name.text(), "Bravo Co");
  EXPECT_EQ(tin.text(), "222222222");
  client->last();
  EXPECT_EQ(name.text(), "Delta Corp");
  client->close();
  EXPECT_EQ(name.text(), "");
  client->open();
  EXPECT_EQ(name.text(), "Alpha Inc");
}

TEST_F(EditTest, TypingStartsAnEditAndThePostWritesTheText) {
  DbEdit name;
  name.bind(source.get(), "Name1");
  name.selectAll();
  typeText(&name, "Zulu Ltd");
  EXPECT_EQ(client->state(), DatasetState::Edit);
  EXPECT_EQ(name.text(), "Zulu Ltd");
  client->post();
  EXPECT_EQ(client->state(), DatasetState::Browse);
  EXPECT_EQ(stored("A1", "Name1").toString(), "Zulu Ltd");
  EXPECT_EQ(name.text(), "Zulu Ltd");
}

TEST_F(EditTest, MovingOnPostsThePendingText) {
  DbEdit name;
  name.bind(source.get(), "Name1");
  name.end(false);
  typeText(&name, " X");
  client->next();  // the dataset asks the edit for its text before it leaves the row
  EXPECT_EQ(stored("A1", "Name1").toString(), "Alpha Inc X");
  EXPECT_EQ(name.text(), "Bravo Co");
}

TEST_F(EditTest, EscapeDropsThePendingChange) {
  DbEdit name;
  name.bind(source.get(), "Name1");
  typeText(&name, "zzz");
  pressKey(&name, Qt::Key_Escape);
  EXPECT_EQ(name.text(), "Alpha Inc");
  client->post();
  EXPECT_EQ(stored("A1", "Name1").toString(), "Alpha Inc");
}

TEST_F(EditTest, WithoutAutoEditOrOnAReadOnlyTableTypingIsRefused) {
  DbEdit name;
  name.bind(source.get(), "Name1");
  source->setAutoEdit(false);
  typeText(&name, "x");
  EXPECT_EQ(name.text(), "Alpha Inc");
  EXPECT_EQ(client->state(), DatasetState::Browse);

  source->setAutoEdit(true);
  client->close();
  client->setReadOnly(true);
  client->open();
  EXPECT_TRUE(name.isReadOnly());
  typeText(&name, "x");
  EXPECT_EQ(name.text(), "Alpha Inc");
  EXPECT_EQ(client->state(), DatasetState::Browse);
}

TEST_F(EditTest, AnotherWidgetsChangeOfTheFieldShowsAtOnce) {
  DbEdit a, b;
  a.bind(source.get(), "Name1");
  b.bind(source.get(), "Name1");
  client->edit();
  client->fieldByName("Name1").setAsString("Set By Code");
  EXPECT_EQ(a.text(), "Set By Code");
  EXPECT_EQ(b.text(), "Set By Code");
}

TEST_F(EditTest, UpperCaseAndPictureReshapeWhatIsStored) {
  DbEdit tin, phone;
  tin.bind(source.get(), "TINType");
  tin.setCharCase(CharCase::Upper);
  phone.bind(source.get(), "Telephone");
  phone.setPicture("{(*3{#}) ,*3{#}-, }*3{#}-*4{#}");
  tin.selectAll();
  typeText(&tin, "ssn");
  typeText(&phone, "5551234567");
  EXPECT_TRUE(phone.isValidPictureValue());
  client->post();
  EXPECT_EQ(stored("A1", "TINType").toString(), "SSN");
  EXPECT_EQ(stored("A1", "Telephone").toString(), "555-123-4567");
}

// A rule of the edit's own (a validator given to the edit) comes on top of its character case
// and its picture: it judges what they have shaped, and it neither undoes the case nor lets the
// picture go.
TEST_F(EditTest, AValidatorOfTheEditsOwnKeepsItsCaseAndItsPicture) {
  const QRegularExpressionValidator codes(QRegularExpression("[ABab]?"));
  const QRegularExpressionValidator digits(QRegularExpression("[0-9 ]*"));
  const QRegularExpressionValidator dashedDigits(QRegularExpression("[0-9-]*"));
  const struct {
    const char* name;
    CharCase charCase;
    const char* picture;
    const QValidator* rule;
    const char* typed;
    const char* shown;
  } cases[] = {
      {"codes typed small", CharCase::Upper, "", &codes, "a", "A"},
      {"codes typed in capitals", CharCase::Upper, "", &codes, "B", "B"},
      {"a code the rule refuses", CharCase::Upper, "", &codes, "c", ""},
      {"one code at most", CharCase::Upper, "", &codes, "ab", "A"},
      {"digits under a picture", CharCase::Normal, "###-##", &dashedDigits, "12345", "123-45"},
      {"a letter the rule refuses", CharCase::Normal, "", &digits, "1x2", "12"},
      {"lower case kept beside a rule", CharCase::Lower, "", &codes, "AB", "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DbEdit e;
    e.bind(source.get(), "Telephone");
    e.setCharCase(c.charCase);
    e.setPicture(QString::fromLatin1(c.picture));
    e.setValidator(c.rule);
    e.selectAll();
    pressKey(&e, Qt::Key_Delete);
    typeText(&e, c.typed);
    EXPECT_EQ(e.text(), QString::fromLatin1(c.shown));
    client->cancel();
  }
  // Stored as shown.
  DbEdit code;
  code.bind(source.get(), "TINType");
  code.setCharCase(CharCase::Upper);
  code.setValidator(&codes);
  code.selectAll();
  typeText(&code, "b");
  client->post();
  EXPECT_EQ(stored("A1", "TINType").toString(), "B");
}

TEST_F(EditTest, ValidityQueryOnAPartlyTypedValue) {
  DbEdit tin;
  tin.bind(source.get(), "TIN");
  tin.setPicture("{*9#}");
  EXPECT_TRUE(tin.isValidPictureValue());  // 111111111
  tin.selectAll();
  typeText(&tin, "1234");
  EXPECT_FALSE(tin.isValidPictureValue());
  typeText(&tin, "a");  // refused by the picture
  EXPECT_EQ(tin.text(), "1234");
  tin.clear();
  EXPECT_TRUE(tin.isValidPictureValue());  // blank is allowed
}

TEST_F(EditTest, AutoAdvanceMovesOnWhenTheKeyFillsTheEdit) {
  QWidget window;
  auto* tin = new DbEdit(&window);
  auto* next = new DbEdit(&window);
  tin->bind(source.get(), "TIN");
  tin->setPicture("{*9#}");
  tin->setTag(DbEdit::kAutoAdvanceTag);
  tin->setAutoAdvance(true);
  window.show();
  QApplication::setActiveWindow(&window);
  tin->setFocus();
  QApplication::processEvents();  // entering selects the whole text (AutoSelect)
  EXPECT_EQ(tin->selectedText(), "111111111");
  typeText(tin, "12345678");
  QApplication::processEvents();
  EXPECT_TRUE(tin->hasFocus());
  typeText(tin, "9");  // the ninth digit fills the field
  QApplication::processEvents();
  EXPECT_TRUE(next->hasFocus());
  EXPECT_EQ(client->fieldByName("TIN").asString(), "123456789");  // written on leaving

  tin->setFocus();
  QApplication::processEvents();
  tin->end(false);
  pressKey(tin, Qt::Key_Backspace);  // deleting in a full field never moves on
  QApplication::processEvents();
  EXPECT_TRUE(tin->hasFocus());
}

TEST_F(EditTest, CapitalisingEditUsesProperCaseOnlyWhenAsked) {
  DbCapEdit name;
  name.bind(source.get(), "Name1");
  name.setCapitalizeFirst(true);
  name.selectAll();
  typeText(&name, "the bank of the west");
  EXPECT_EQ(name.text(), "The Bank of the West");
  name.selectAll();
  typeText(&name, "j.r. smith McDONALD");
  EXPECT_EQ(name.text(), "J.R. Smith McDONALD");
  name.setCapitalizeFirst(false);
  name.selectAll();
  typeText(&name, "lower case");
  EXPECT_EQ(name.text(), "lower case");
  // Upper case wins over capitalisation.
  name.setCapitalizeFirst(true);
  name.setCharCase(CharCase::Upper);
  name.selectAll();
  typeText(&name, "abc def");
  EXPECT_EQ(name.text(), "ABC DEF");
}

TEST_F(EditTest, CapitalisingRuleCanBeReplaced) {
  DbCapEdit::setProperCase([](const QString& s) { return s.toUpper(); });
  DbCapEdit name;
  name.setCapitalizeFirst(true);
  typeText(&name, "abc");
  DbCapEdit::setProperCase(nullptr);
  EXPECT_EQ(name.text(), "ABC");
  EXPECT_EQ(DbCapEdit::properCase("bank of america"), "Bank of America");
}

TEST_F(EditTest, MoneyEditShowsDisplayTextAndStoresTheAmount) {
  QWidget window;
  auto* money = new DbMoneyEdit(&window);
  auto* other = new DbEdit(&window);
  money->bind(source.get(), "Box1");
  EXPECT_EQ(money->text(), "$1,234.50");  // not focused: display text
  EXPECT_EQ(money->maxLength(), 32767);
  window.show();
  QApplication::setActiveWindow(&window);
  money->setFocus();
  ASSERT_TRUE(money->hasFocus());
  EXPECT_EQ(money->text(), "1234.50");  // focused: edit text
  money->selectAll();
  typeText(money, "-12a3.4x5");  // letters refused
  EXPECT_EQ(money->text(), "-123.45");
  other->setFocus();  // leaving writes the amount and shows it formatted
  EXPECT_EQ(client->fieldByName("Box1").asCurrency().stored(), -1234500);
  EXPECT_EQ(money->text(), "($123.45)");
  client->post();
  EXPECT_EQ(stored("A1", "Box1").toDouble(), -123.45);
}

TEST_F(EditTest, DateEditTypesWithSlashesAndRefusesNonDates) {
  DbDateEdit date;
  date.bind(source.get(), "B1Date");
  EXPECT_EQ(date.text(), "");
  typeText(&date, "010515");
  EXPECT_EQ(date.text(), "01/05/15");
  client->post();
  EXPECT_EQ(stored("A1", "B1Date").toDate(), QDate(2015, 1, 5));
  EXPECT_EQ(date.text(), "01/05/15");

  date.selectAll();
  typeText(&date, "134515");
  EXPECT_EQ(date.text(), "13/45/15");
  EXPECT_THROW(date.commit(), fvdb::DbError);
  EXPECT_TRUE(date.link().modified());  // still there for correcting
  date.selectAll();
  pressKey(&date, Qt::Key_Delete);
  client->post();
  EXPECT_FALSE(stored("A1", "B1Date").isValid());  // blank clears the date

  date.setDisplayFormat("MM/DD/YYYY");
  client->edit();
  client->fieldByName("B1Date").setAsDate(QDate(1999, 12, 31));
  EXPECT_EQ(date.text(), "12/31/1999");
}

TEST(DateEditParsing, FormatsAndYears) {
  EXPECT_EQ(DbDateEdit::parseDate("02/29/16", "MM/DD/YY"), QDate(2016, 2, 29));
  EXPECT_FALSE(DbDateEdit::parseDate("02/30/16", "MM/DD/YY").isValid());
  EXPECT_FALSE(DbDateEdit::parseDate("2/3/16", "MM/DD/YY").isValid());
  EXPECT_EQ(DbDateEdit::parseDate("07/04/1776", "MM/DD/YYYY"), QDate(1776, 7, 4));
  EXPECT_EQ(DbDateEdit::formatDate(QDate(2015, 1, 5), "MM/DD/YY"), "01/05/15");
}

// A two-digit year is read in the century window from 1950, in either display format and
// whatever today's date is; a four-digit year is taken as typed.
TEST(DateEditParsing, TwoDigitYearsFollowTheWindowFrom1950) {
  struct Case {
    const char* typed;
    QDate expected;
  };
  const Case cases[] = {{"03/15/12", QDate(2012, 3, 15)}, {"03/15/49", QDate(2049, 3, 15)},
                        {"03/15/50", QDate(1950, 3, 15)}, {"07/04/76", QDate(1976, 7, 4)},
                        {"12/31/99", QDate(1999, 12, 31)}, {"01/01/00", QDate(2000, 1, 1)},
                        {"03/15/2012", QDate(2012, 3, 15)}, {"03/15/1912", QDate(1912, 3, 15)}};
  for (const Case& c : cases)
    for (const char* format : {"MM/DD/YYYY", "MM/DD/YY"}) {
      SCOPED_TRACE(std::string(c.typed) + " as " + format);
      EXPECT_EQ(DbDateEdit::parseDate(c.typed, format), c.expected);
    }
  // The same window where a date field takes a typed text (grid cells, filters).
  EXPECT_EQ(fvdb::dateFromDays(*fvdb::parseDateTimeText("03/15/12")), QDate(2012, 3, 15));
  EXPECT_EQ(fvdb::dateFromDays(*fvdb::parseDateTimeText("7/4/76")), QDate(1976, 7, 4));
  EXPECT_FALSE(DbDateEdit::parseDate("02/29/15", "MM/DD/YYYY").isValid());
}

TEST_F(EditTest, DataSourceHandlersCanBeTakenOverAndGivenBack) {
  QStringList seen;
  source->onDataChange = [&](fvui::DataSource&, fvdb::Field* f) {
    seen << (f ? f->fieldName() : QStringLiteral("row"));
  };
  const auto saved = source->onDataChange;
  source->onDataChange = [&](fvui::DataSource&, fvdb::Field*) { seen << "mine"; };
  client->next();
  source->onDataChange = saved;
  client->edit();
  client->fieldByName("Name1").setAsString("x");
  EXPECT_EQ(seen, (QStringList{"mine", "row", "Name1"}));

  int states = 0;
  QObject::connect(source.get(), &fvui::DataSource::stateChanged, [&] { ++states; });
  client->cancel();
  EXPECT_EQ(states, 1);
  source->setEnabled(false);
  EXPECT_FALSE(source->active());
  const qsizetype before = seen.size();
  client->next();
  EXPECT_EQ(seen.size(), before);  // the row moved with the source disabled: nothing heard
}

}  // namespace
