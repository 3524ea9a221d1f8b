// The W-2 text import: the name parser as a table of cases typed from the written rules, lines
// folding into returns in roll-up and append mode (sums, box 12 and state slots, localities),
// the lines that cannot be merged kept whole for the second pass, and refused files or aborted
// imports storing nothing.
#include <gtest/gtest.h>

#include "forms/w2/Parse.h"
#include "forms/w2/W2Import.h"
#include "forms/w2/W2ReportImport.h"
#include "forms/w2/fmW2.h"
#include "tests/forms/common/form_window_fixture.h"

namespace w2importtest {
namespace {

using formtest::SetClient;

// Each case gives a name format and the names of a line, and states whether the split is accepted
// and what it leaves in the three parts.
TEST(W2NameParser, SplitsFullNames) {
  using F = TW2NameFormat;
  // The order is format, given first and last name, full name, verdict, and then the three wanted
  // parts. Runs of spaces count as one ("ANN  LEE"), a single word is taken as the last name
  // ("CHER"), and a comma ends the last name ("LEE,ANN").
  struct Case {
    F format;
    const char *first, *last, *full;
    bool accepted;
    const char *wantFirst, *wantMiddle, *wantLast;
  } cases[] = {
      {F::None, "", "", "", true, "", "", ""},                       // no full name
      {F::None, "ANN", "LEE", "IGNORED NAME", true, "ANN", "", "LEE"},  // both given
      {F::None, "", "LEE", "ANN LEE", false, "", "", "LEE"},          // no format yet
      {F::FirstMiddleLast, "", "", "CHER", true, "", "", "CHER"},
      {F::FirstMiddleLast, "", "", "ANN  LEE", true, "ANN", "", "LEE"},
      {F::FirstMiddleLast, "", "", "ANN B LEE", true, "ANN", "B", "LEE"},
      {F::FirstMiddleLast, "", "", "ANN B VAN LEE", false, "ANN", "B", "VAN LEE"},
      {F::LastFirstMiddle, "", "", "LEE, ANN B", true, "ANN", "B", "LEE"},
      {F::LastFirstMiddle, "", "", "LEE,ANN", true, "ANN", "", "LEE"},
      {F::LastFirstMiddle, "", "", "VAN LEE ANN B", false, "ANN", "B", "VAN LEE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.full);
    // The second member is the middle name, which goes in empty in each case.
    TW2Name n{c.first, "", c.last, c.full};
    EXPECT_EQ(W2ParseName(c.format, n), c.accepted);
    // The parts are checked for refused names too. "ANN B VAN LEE" has four words and is refused,
    // yet it leaves ANN, B and VAN LEE as a proposal; without a format the given parts stay as
    // they were.
    EXPECT_EQ(n.First, c.wantFirst);
    EXPECT_EQ(n.Middle, c.wantMiddle);
    EXPECT_EQ(n.Last, c.wantLast);
  }
}

// A line of 63 fields, every amount 0, with the fields given.
QString Line(std::initializer_list<std::pair<int, const char*>> fields) {
  // The positions count from 0, while the import's messages count fields from 1: position 19, the
  // wages, is "field 20" there.
  QStringList f(63);
  // Amounts start as 0, so a test names just those it is about; the remaining fields start empty.
  for (int a : {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 32, 34, 36, 44, 45, 46, 47, 51, 52, 53,
                54})
    f[a] = "0";
  for (const auto& [i, v] : fields) f[i] = v;
  // A value with a comma is quoted so that it stays one field: 12,00 goes in as "12,00". Quotes
  // inside a value are not doubled, so test values must not contain them.
  for (QString& s : f)
    if (s.contains(',')) s = '"' + s + '"';
  return f.join(',');
}

// Runs the importer without its menu and dialogs and reads the stored rows back from the database,
// past the window's table.
class W2ImportTest : public formtest::FormWindowTest<TfvW2, &fvW2, fiW2> {
 protected:
  TW2ImportResult Import(const QStringList& lines, bool rollup) {
    // Reuses an open window, so a second call in a test adds to the returns of the first, as the
    // second pass does.
    TfvW2* w = fvW2 ? fvW2.data() : OpenWindow();
    // Check comes before Run and throws on a bad line, so Run is not reached then. No name
    // callback is passed, which is why the lines given to this method carry first and last names.
    TW2TextImport import(*w);
    import.Check(lines, "W2.TXT");
    return import.Run(lines, rollup, false, {});
  }
  static QVector<fvdb::Row> Rows(const char* columns) {
    // Sorted by Counter, so tests can pick rows by the order of import. Amounts come back as
    // stored integers and need Currency::fromStored before they are compared.
    return FVDM->ZADOVeroDoreBase.select(QStringLiteral("SELECT ") + columns +
                                         " FROM {T0W2ABC} ORDER BY Counter");
  }
};

// The SSN is written with spaces here and without them in kSmith2; the roll-up below still has to
// see one employee.
const QString kSmith1 = Line({{1, "JOHN"}, {3, "SMITH"}, {6, "1 MAIN ST"}, {18, "123 45 6789"},
                              {19, "1000.10"}, {20, "100"}, {29, "D"}, {30, "50"}, {40, "SDI 10"},
                              {43, "CA"}, {44, "1000"}, {45, "20"}, {48, "LA"}, {46, "1000"},
                              {47, "5"}});
// Differs on purpose in first name and street. It repeats code D, "SDI 10" and state CA, which
// must join what is there, and brings "UNION 5" and NY, which need a second slot.
const QString kSmith2 = Line({{1, "JOHNNY"}, {3, "SMITH"}, {6, "9 ELM ST"}, {18, "123456789"},
                              {19, "500.205"}, {29, "D"}, {30, "25"}, {31, "E"}, {32, "0"},
                              {40, "SDI 10"}, {41, "UNION 5"}, {43, "CA"}, {44, "500"}, {50, "NY"},
                              {51, "200"}, {52, "2"}, {60, "E7"}});

TEST_F(W2ImportTest, RollUpSumsTheLinesOfOneEmployee) {
  const TW2ImportResult r = Import({kSmith1, kSmith2}, true);
  // Counts lines and not returns: two lines went in, one return came out.
  EXPECT_EQ(r.Imported, 2);
  EXPECT_TRUE(r.Pending.isEmpty());
  const auto rows = Rows("FirstName, Street, TIN, Wages, B12Code1, B12Amt1, B12Code2, B14Line1, "
                         "B14Line2, State1, State1Wages, State2, State2Tax, Local1, Local1Type, "
                         "Local1Wages, EmployeeId, Summary, Mag");
  ASSERT_EQ(rows.size(), 1);
  const fvdb::Row& x = rows[0];
  EXPECT_EQ(x[0].toString(), "JOHN");  // the second line's name and address are ignored
  EXPECT_EQ(x[1].toString(), "1 MAIN ST");
  EXPECT_EQ(x[2].toString(), "123456789");
  // 1000.10 + 500.205 is 1500.305, stored as 1500.31; four decimals are shown so that a leftover
  // half cent would be seen.
  EXPECT_EQ(fvdb::Currency::fromStored(x[3].toLongLong()).toFixed(4), "1500.3100");  // to cents
  EXPECT_EQ(x[4].toString(), "D");
  // Both lines carry code D, so its amounts add up in one slot: 50 + 25 = 75.
  EXPECT_EQ(fvdb::Currency::fromStored(x[5].toLongLong()).toFixed(2), "75.00");
  EXPECT_EQ(x[6].toString(), "");  // code E came with 0.00
  // The text came on both lines and still takes one line of box 14, which leaves the second for
  // "UNION 5".
  EXPECT_EQ(x[7].toString(), "SDI 10");
  EXPECT_EQ(x[8].toString(), "UNION 5");
  EXPECT_EQ(x[9].toString(), "CA");
  // Both lines name CA, so the amounts join in the first slot: 1000 + 500.
  EXPECT_EQ(fvdb::Currency::fromStored(x[10].toLongLong()).toFixed(2), "1500.00");
  EXPECT_EQ(x[11].toString(), "NY");
  EXPECT_EQ(fvdb::Currency::fromStored(x[12].toLongLong()).toFixed(2), "2.00");
  EXPECT_EQ(x[13].toString(), "LA");
  // Neither line fills the locality type at position 49, so D is what the import puts there
  // itself.
  EXPECT_EQ(x[14].toString(), "D");
  EXPECT_EQ(fvdb::Currency::fromStored(x[15].toLongLong()).toFixed(2), "1000.00");
  EXPECT_EQ(x[16].toString(), "E7");
  EXPECT_TRUE(x[17].toBool());
  EXPECT_TRUE(x[18].toBool());
}

TEST_F(W2ImportTest, AppendMakesOneReturnALine) {
  const TW2ImportResult r = Import({kSmith1, kSmith2}, false);
  EXPECT_EQ(r.Imported, 2);
  // The same two lines as in the roll-up test, but now the shared SSN does not join them.
  EXPECT_EQ(Rows("Counter").size(), 2);
}

TEST_F(W2ImportTest, ALineThatCannotBeMergedIsKeptWholeForTheSecondPass) {
  // Box 12 has four slots. The first two lines leave D in the return, so E, F and G still fit and
  // AA is one too many.
  const QString fifth = Line({{1, "JOHN"}, {3, "SMITH"}, {18, "123456789"}, {19, "1"},
                              {29, "E"}, {30, "1"}, {31, "F"}, {32, "1"}, {33, "G"}, {34, "1"},
                              {35, "AA"}, {36, "9"}});
  const QString thirdState = Line({{1, "JOHN"}, {3, "SMITH"}, {18, "123456789"}, {43, "OR"},
                                   {44, "10"}});
  // kSmith2 brings the second state: a third one has no slot.
  const TW2ImportResult r = Import({kSmith1, kSmith2, fifth, thirdState}, true);
  EXPECT_EQ(r.Imported, 2);
  // The lines come back as they were read, so they can be imported again unchanged.
  EXPECT_EQ(r.Pending, QStringList({fifth, thirdState}));
  ASSERT_GE(r.Log.size(), 4);
  // The number is the line's place in the file counted from 1, good lines included.
  EXPECT_EQ(r.Log[0], "FAILED TO IMPORT RECORD #3: JOHN SMITH, SSN 123456789");
  EXPECT_EQ(r.Log[1], "Box 12 Code: AA");
  EXPECT_EQ(r.Log[3], "State ID: OR");
  // Nothing of the failed lines reached the return (their other codes included).
  const auto rows = Rows("Wages, B12Code2, B12Code3");
  ASSERT_EQ(rows.size(), 1);
  // Still the sum of the first two lines; the 1 in wages of the failed line would have made it
  // 1501.31.
  EXPECT_EQ(fvdb::Currency::fromStored(rows[0][0].toLongLong()).toFixed(2), "1500.31");
  // Code E alone would have found a free slot. It is missing because a line is merged whole or not
  // at all.
  EXPECT_EQ(rows[0][1].toString(), "");
  // The second pass appends them as W-2s of their own.
  const TW2ImportResult second = Import(r.Pending, false);
  EXPECT_EQ(second.Imported, 2);
  // The rolled-up return and one for each of the two pending lines.
  EXPECT_EQ(Rows("Counter").size(), 3);
}

TEST_F(W2ImportTest, ALocalityWithoutItsStateTakesTheOtherOrTheClients) {
  // Set before the import, as the second line below names no state and has to fall back on the
  // client's.
  SetClient({{"State", "PA"}});
  const TW2ImportResult r =
      Import({Line({{1, "A"}, {3, "B"}, {18, "111223333"}, {50, "NJ"}, {48, "NEWARK"},
                    {46, "10"}, {47, "1"}}),
              Line({{1, "C"}, {3, "D"}, {18, "222334444"}, {48, "PHILADELPHIA"}, {49, "C"}})},
             true);
  EXPECT_EQ(r.Imported, 2);
  const auto rows = Rows("State1, Local1, Local1Wages, State2, Local2, Local1Type");
  ASSERT_EQ(rows.size(), 2);
  // The line gives NJ as its second state and NEWARK as its first locality; the state moves to the
  // first slot so that the two stand together.
  EXPECT_EQ(rows[0][0].toString(), "NJ");
  EXPECT_EQ(rows[0][1].toString(), "NEWARK");
  EXPECT_EQ(fvdb::Currency::fromStored(rows[0][2].toLongLong()).toFixed(2), "10.00");
  EXPECT_EQ(rows[1][0].toString(), "PA");   // the client's state
  EXPECT_EQ(rows[1][1].toString(), "PHILADE");  // its first seven characters
  EXPECT_EQ(rows[1][5].toString(), "C");
}

// Bad lines are refused by Check with the exact message and record number. The last part aborts
// Run midway, which has to undo what it has posted.
TEST_F(W2ImportTest, RefusedFilesAndAbortedImportsStoreNothing) {
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  struct Case {
    const char* name;
    // A good line has 62 commas. QString(60, ',') makes 61 fields and QString(61, ',') 62, both
    // short of 63; a short first line refuses the file as such, a later one is reported as a bad
    // schema with its record number.
    QStringList lines;
    // Positions count the characters of the raw line from 1. For the e-mail case, 61 commas and 22
    // zero amounts stand before the field and JS takes 84 and 85, so the DEL is at 86.
    const char* message;
  } cases[] = {
      {"first line short", {QString(60, ','), kSmith1},
       "File specification\r\rW2.TXT\r\ris not a valid W-2 import file!"},
      {"later line short", {kSmith1, QString(61, ',')},
       "Bad or missing import data!\r\rFile specification W2.TXT\rError: Bad schema\rRecord: 2"},
      {"SSN of 8 digits", {kSmith1, Line({{18, "12345678"}})},
       "Bad or missing import data!\r\rFile specification W2.TXT\rError: Invalid Social "
       "Security # 12345678\rRecord: 2"},
      {"an amount that is no number", {kSmith1, kSmith2, Line({{19, "12,00"}})},
       "Bad or missing import data!\r\rFile specification W2.TXT\rError: Invalid amount "
       "\"12,00\" in field 20\rRecord: 3"},
      // Control characters in a name, a street and an e-mail address (NUL, ESC, DEL, C1).
      {"NUL in a name", {kSmith1, QString(",JO") + QChar(0) + "HN" + QString(61, ',')},
       "Bad or missing import data!\r\rFile specification W2.TXT\rError: Control character #0 "
       "at position 4\rRecord: 2"},
      {"ESC in a street", {Line({{6, "1 MAIN\x1b ST"}})},
       "Bad or missing import data!\r\rFile specification W2.TXT\rError: Control character "
       "#27 at position 13\rRecord: 1"},
      {"DEL in an e-mail address", {kSmith1, kSmith2, Line({{61, "JS\x7f@EXAMPLE.COM"}})},
       "Bad or missing import data!\r\rFile specification W2.TXT\rError: Control character "
       "#127 at position 86\rRecord: 3"},
      {"C1 in a last name", {QString(",,,SMITH") + QChar(0x9B) + QString(59, ',')},
       "Bad or missing import data!\r\rFile specification W2.TXT\rError: Control character "
       "#155 at position 9\rRecord: 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TW2TextImport import(*w);
    try {
      import.Check(c.lines, "W2.TXT");
      ADD_FAILURE() << "accepted";
    } catch (const TW2ImportRefusal& r) {
      EXPECT_EQ(r.Text, c.message);
    }
    // Good lines ahead of the bad one are not stored either, since checking is done before
    // anything is written.
    EXPECT_EQ(ReturnCount(), 0);
  }
  // An abort in the name dialog rolls back the lines already posted.
  TW2TextImport import(*w);
  // The second line has just a full name of four words, which cannot be split without help, so the
  // callback is asked after the first line has been handled. Its false means abort.
  const QStringList lines = {kSmith1, Line({{5, "VAN DER BERG JAN"}, {18, "999887777"}})};
  import.Check(lines, "W2.TXT");
  try {
    import.Run(lines, true, false, [](TW2Name&) { return false; });
    ADD_FAILURE() << "not aborted";
  } catch (const TW2ImportRefusal& r) {
    EXPECT_EQ(r.Text, "Import aborted");
  }
  EXPECT_EQ(ReturnCount(), 0);
  // The flag has to be reset when Run leaves by an exception too, or the window would still count
  // as importing.
  EXPECT_FALSE(w->Importing);
}

}  // namespace
}  // namespace w2importtest

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QRadioButton>
#include <QTemporaryDir>

#include "taxchild/ImportDialogs.h"
#include "dialogs/ErrorLog.h"

namespace w2importtest {
namespace {

// Covers what the tests above leave out: the menu item, its questions, and the file that carries
// failed lines from the first pass to the second.
TEST_F(W2ImportTest, TheTwoPassProcedureThroughTheFileMenu) {
  QTemporaryDir dir;
  const QString path = dir.filePath("W2.TXT");
  // Brings E, F, G and AA to a return that already holds D: five codes for four slots, so this
  // line must be left over.
  const QString fifth = Line({{1, "JOHN"}, {3, "SMITH"}, {18, "123456789"}, {19, "1"},
                              {29, "E"}, {30, "1"}, {31, "F"}, {32, "1"}, {33, "G"}, {34, "1"},
                              {35, "AA"}, {36, "9"}});
  {
    // The braces close the file, and so write it out, before the import reads it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((kSmith1 + "\r\n" + fifth + "\r\n").toLatin1());
  }
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  // Takes the path by value, since the callback runs later, when the menu item is triggered.
  auto choose = [this](const QString& file) {
    script.answerDialog(
        QDialog::Accepted, [file](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(file); },
        "QFileDialog");
  };
  // The answers follow the order of the questions: file, number of records, then roll up or
  // append.
  choose(path);
  script.answer(fvui::DialogResult::Yes, "contains 2 record(s).");
  script.answerDialog(QDialog::Accepted, [](QDialog& d) {
    static_cast<TfmTwoPass&>(d).rbRollup->setChecked(true);
  });
  w->muMainFileClick();
  w->MenuItem("ASCII Text File...")->trigger();
  script.verify();
  // One return from the first line; the second line waits in the pending file.
  EXPECT_EQ(ReturnCount(), 1);
  const QString pending = dir.filePath("~APPEND~.TXT");
  QFile p(pending);
  ASSERT_TRUE(p.open(QIODevice::ReadOnly));
  // The failed line is written unchanged with its line break, so the file can be chosen for import
  // just as it is.
  EXPECT_EQ(QString::fromLatin1(p.readAll()), fifth + "\r\n");
  p.close();
  // The file holds names and SSNs, so neither the group nor others may read it.
  EXPECT_EQ(QFile::permissions(pending) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
            QFileDevice::Permissions());
  ASSERT_TRUE(w->WarningLog);
  EXPECT_GT(w->WarningLog->LineCount(), 0);

  // The second pass: appended without the roll-up question; the pending file goes.
  script.clear();
  // A pass without leftovers ends in a notice, which must not count as an unexpected message.
  script.setAcceptNotices(true);
  choose(pending);
  // No answer for the roll-up dialog is queued here: choosing the pending file settles the mode.
  script.answer(fvui::DialogResult::Yes, "contains 1 record(s).");
  w->muMainFileClick();
  w->MenuItem("ASCII Text File...")->trigger();
  script.verify();
  EXPECT_EQ(ReturnCount(), 2);
  // Its lines are returns now; left in place, the file could be imported a second time.
  EXPECT_FALSE(QFile::exists(pending));
  EXPECT_EQ(fvMain->CurrentNotice().Title, "File Successfully Imported");
}

}  // namespace
}  // namespace w2importtest

namespace w2importtest {
namespace {

// Run with its last argument true replaces the returns in the table. Erasing and importing have to
// succeed or fail together, so an abort must leave the old return in place.
TEST_F(W2ImportTest, AnAbortedImportKeepsTheReturnsItWasToErase) {
  formtest::AddReturnsTo("T0W2", {{{"TIN", "555443333"}, {"LastName", "KEPT"}}});
  TfvW2* w = OpenWindow();
  ASSERT_TRUE(w);
  TW2TextImport import(*w);
  const QStringList lines = {kSmith1, Line({{5, "VAN DER BERG JAN"}, {18, "999887777"}})};
  import.Check(lines, "W2.TXT");
  // The abort comes at the second line, when the erasing and the first line are already part of
  // the run.
  EXPECT_THROW(import.Run(lines, false, false, [](TW2Name&) { return false; }, true),
               TW2ImportRefusal);
  const auto rows = Rows("LastName");
  // One row, KEPT, shows both halves undone: the erasing and the posting of the SMITH line.
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0][0].toString(), "KEPT");
  // Accepted, the same run replaces it.
  const TW2ImportResult r = import.Run(lines, false, false, [](TW2Name& n) {
    n.First = "JAN";
    n.Last = "VAN DER BERG";
    return true;
  }, true);
  EXPECT_EQ(r.Imported, 2);
  // Two and not three: the old return is gone this time.
  EXPECT_EQ(Rows("LastName").size(), 2);
  EXPECT_EQ(Rows("LastName")[1][0].toString(), "VAN DER BERG");
}

// The wage file (W2REPORT) import reads plain-text 512-character records: a control character in
// a name, a street or an e-mail address refuses the whole file before anything is read from it.
TEST(W2ReportImportRecords, ControlCharactersRefuseTheFile) {
  // A record of `kind` with `text` at the 1-based position `at`.
  const auto record = [](const char* kind, int at, const QByteArray& text) {
    // Two letters of kind and 510 spaces make the 512 characters of a record. The replacement
    // takes out as many characters as it puts in, so the length stays the same while the text
    // fits; the minus 1 turns the 1-based position into an index.
    QByteArray r = QByteArray(kind) + QByteArray(510, ' ');
    r.replace(at - 1, text.size(), text);
    return r;
  };
  const QByteArray ra = record("RA", 3, "123456789");
  struct Case {
    const char* name;
    // The record placed after the good RA record. In the e-mail case it is itself an RA record.
    QByteArray rw;
    const char* why;
  };
  // The position is the field's start plus the characters before the bad one: ANN from 40 puts the
  // NUL at 43, and "1 MAIN" from 115 puts the ESC at 121. The NUL text is built with its length,
  // as it would otherwise end at ANN.
  const Case cases[] = {
      {"NUL in the employee's first name", record("RW", 40, QByteArray("ANN\0E", 5)),
       "record 2: Control character #0 at position 43"},
      {"ESC in the location address", record("RW", 115, "1 MAIN\x1b ST"),
       "record 2: Control character #27 at position 121"},
      {"DEL in the contact e-mail", record("RA", 400, "JS\x7f@EXAMPLE.COM"),
       "record 2: Control character #127 at position 402"},
      {"C1 in the last name", record("RW", 70, "SMITH\x9b"),
       "record 2: Control character #155 at position 75"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files with line breaks and files of records run together must give the same record number
    // and position, so the breaks may not be counted.
    for (const char* end : {"\r\n", ""}) {
      try {
        W2ReportRecords(ra + end + c.rw + end, "W2REPORT");
        ADD_FAILURE() << "accepted";
      } catch (const TW2ReportRefusal& r) {
        EXPECT_EQ(r.Text, QStringLiteral("File specification\r\rW2REPORT\r\ris not an SSA wage file "
                                         "(EFW2): %1.\r\rNothing was imported.")
                              .arg(c.why));
      }
    }
  }
  // The counterpart without control characters: two records with no line break between them are
  // told apart by length.
  EXPECT_EQ(W2ReportRecords(ra + record("RW", 40, "ANN"), "W2REPORT").size(), 2);
}

}  // namespace
}  // namespace w2importtest
