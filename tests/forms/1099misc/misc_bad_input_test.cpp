// Bad input to the 1099-MISC imports: a NUL or another control character in a line, or an
// over-long line, is refused with its line (record) number by the text import, the IRSTAX
// import, the restore, the roll forward and the copy of another client's returns, and nothing
// of such a file is stored. The files that carry TINs are readable by their owner only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

#include "core/vexmo/Cp1252.h"
#include "core/vexmo/PrivateFiles.h"
#include "efile/MagWriters.h"
#include "forms/1099misc/MiscFiles.h"
#include "platform/ui/ScriptedPrompter.h"
#include "taxchild/FormFiles.h"
#include "taxchild/FormImports.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/ReturnImport.h"
#include "tests/forms/1099misc/fire_fixture.h"
#include "tests/taxchild/misc_fixture.h"

namespace misc_bad_input_test {

using fvtest::MiscFixture;

// A good 1099-MISC import line (40 columns) with the name in column 1.
QByteArray Line(const QByteArray& name = "JOHN SMITH") {
  // All 40 columns start empty, and those not set below are still written, as a pair of quotes.
  // Indexes count from zero, so v[11] is column 12.
  QList<QByteArray> v(40);
  v[0] = name;
  v[2] = "1 MAIN ST";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "62701";
  v[10] = "SSN";
  v[11] = "123456789";
  // Both ends are included, so columns 19 to 31 get a zero. Columns 32 and 35 are left empty by
  // the next loop.
  for (int i = 18; i <= 30; ++i) v[i] = "0";
  for (int i : {32, 33, 35, 36}) v[i] = "0";
  QByteArray out;
  for (int i = 0; i < v.size(); ++i) {
    if (i) out += ',';
    // Quotes are added around the value but not escaped within it, so a name may hold a comma but
    // not a quote. Joining byte arrays keeps a NUL in the value, which the first bad line needs.
    out += '"' + v[i] + '"';
  }
  return out;
}

// The bad lines every line-based import is given, each as the bytes of one line.
struct BadLine {
  const char* what;
  QByteArray name;      // column 1 of the line
  QString reasonStart;  // the start of the refusal's text
};
// The NUL entry gives its length, 10, because a plain string literal would end at the NUL and
// leave "JOHN". Only the start of each reason is listed, and the 40000 bytes of the last entry are
// well over the limit of 32768.
const BadLine kBadLines[] = {
    {"NUL", QByteArray("JOHN\0SMITH", 10), "Control character #0 at position "},
    {"tab", "JOHN\tSMITH", "Control character #9 at position "},
    {"escape", "JOHN\x1bSMITH", "Control character #27 at position "},
    {"unit separator", "JOHN\x1fSMITH", "Control character #31 at position "},
    {"delete", "JOHN\x7fSMITH", "Control character #127 at position "},
    {"byte 0x81 (no character in Windows-1252)", "JOHN\x81SMITH", "Control character #129"},
    {"over-long line", QByteArray(40000, 'A'), "Line longer than 32768 characters"},
};

class MiscBadInputTest : public MiscFixture {
 protected:
  // Opening for writing empties an existing file, so a name can be used again for each case. The
  // file is closed on return, which puts the bytes on disk before the path is used.
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.file(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  QByteArray ReadFile(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  // The table holds its one kept return and nothing else.
  void ExpectOnlyTheKeptReturn(fvdb::Table& t, const char* what) {
    // An import that was refused must not leave its transaction open, or its changes would be
    // neither stored nor undone.
    EXPECT_FALSE(db.inTransaction()) << what;
    t.refresh();
    EXPECT_EQ(t.recordCount(), 1) << what;
    t.first();
    // The count alone could not tell the kept return from one imported in its place, so the name
    // is checked too.
    EXPECT_EQ(t.fieldByName("Name1").asString(), "KEPT") << what;
  }
};

// Puts each bad line first and then last in a file of three. In the last place two good lines come
// before it, and these must not be stored either.
TEST_F(MiscBadInputTest, TextImportRefusesTheLineAndStoresNothing) {
  for (const BadLine& c : kBadLines) {
    for (int at : {1, 3}) {
      SCOPED_TRACE(std::string(c.what) + " on line " + std::to_string(at));
      QByteArray bytes;
      for (int n = 1; n <= 3; ++n) bytes += (n == at ? Line(c.name) : Line()) + "\r\n";
      const QString file = WriteFile("import.txt", bytes);
      fvdb::Table& t = table("ABC");
      // The table is shared by all the rounds, so each one starts again with the single kept
      // return.
      t.emptyTable();
      addReturn(t, "ABC", {{"TIN", "999999999"}, {"Name1", "KEPT"}});
      try {
        // The refusal may come from the reading, the scan or the posting; all three are inside the
        // try block.
        const fvfiles::TTextScan scan = fvfiles::ScanTextImport(fvfiles::ReadTextLines(file),
                                                                MiscFileTables().TextImport, "ABC");
        fvfiles::TTextPostOptions erase;
        // With erasing on, a refusal that came after the old returns were deleted would lose the
        // kept one, and the check below would show it.
        erase.EraseExisting = true;
        fvfiles::PostTextImport(context(t, "ABC"), MiscFileTables(), scan, erase);
        ADD_FAILURE() << "imported";
      } catch (const EBadImportData& e) {
        EXPECT_TRUE(e.message().startsWith(c.reasonStart)) << e.message().toStdString();
        EXPECT_EQ(e.record(), at);
      }
      ExpectOnlyTheKeptReturn(t, c.what);
    }
  }
}

// Damages one byte or one line of a good file at a known place, so the whole message, the position
// and the record number can be compared exactly.
TEST_F(MiscBadInputTest, IrstaxImportRefusesTheRecordAndStoresNothing) {
  const QList<firefixture::Payee> payees = {
      {"Sean OBrien", "111223333", "SSN", {{0, 100}}, false, "IL", 0, 0},
      {"Lee Ann", "555667777", "SSN", {{0, 200}}, false, "IL", 0, 0}};
  TMagForm writer("1099-MISC");
  const QString good = firefixture::WriteFire(writer, dir.path(), "1099-MISC", "123456789", payees);
  ASSERT_FALSE(good.isEmpty());
  const QByteArray bytes = ReadFile(good);  // T A B B C K? F, each 748 + CR LF
  // Each record takes 748 bytes and two for its line end, so the file size divided by 750 must
  // equal the number of records read.
  ASSERT_EQ(fvfiles::ReadFireRecords(good).size(), bytes.size() / 750);
  // The name of the second B record (record 4) starts at position 248.
  const int name = 3 * 750 + 247;
  struct Case {
    const char* what;
    QByteArray bytes;
    QString reason;
    int record;
  };
  QByteArray nul = bytes, esc = bytes, tab = bytes, overLong = bytes, loneCr = bytes;
  // Three bytes past the start of the name is position 251, the number in the expected message.
  nul[name + 3] = '\0';
  esc[name] = '\x1b';
  // Two records are skipped, so this falls in record 3, and index 300 is position 301.
  tab[2 * 750 + 300] = '\t';
  // No line feed follows this carriage return, so it does not end the line and counts as a control
  // character, at position 253.
  loneCr[name + 5] = '\r';
  overLong.insert(3 * 750 + 748, "EXTRA TEXT");  // record 4's line runs on past 750
  const Case cases[] = {
      {"NUL in a payee name", nul, "Control character #0 at position 251", 4},
      {"escape in a payee name", esc, "Control character #27 at position 248", 4},
      {"tab in the first payee", tab, "Control character #9 at position 301", 3},
      {"carriage return inside a record", loneCr, "Control character #13 at position 253", 4},
      {"a line longer than a record", overLong, "Line longer than 750 characters", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString file = WriteFile("IRSTAX.TXT", c.bytes);
    fvdb::Table& t = table("ABC");
    t.emptyTable();
    addReturn(t, "ABC", {{"TIN", "999999999"}, {"Name1", "KEPT"}});
    try {
      const QVector<QByteArray> records = fvfiles::ReadFireRecords(file);
      fvfiles::TFireImportOptions o;
      // The same TIN that the file was written for.
      o.ClientTin = "123456789";
      fvfiles::ImportFireRecords(context(t, "ABC"), MiscFileTables(), records, o);
      ADD_FAILURE() << "imported";
    } catch (const EBadImportData& e) {
      EXPECT_EQ(e.message(), c.reason);
      EXPECT_EQ(e.record(), c.record);
    }
    ExpectOnlyTheKeptReturn(t, c.what);
  }
  // Records written one after the other without line ends are no over-long line.
  QByteArray continuous = bytes;
  // Two blanks take the place of each line end, so the records keep their length of 750 and the
  // count is unchanged.
  continuous.replace("\r\n", "  ");
  EXPECT_EQ(fvfiles::ReadFireRecords(WriteFile("IRSTAX.TXT", continuous)).size(),
            bytes.size() / 750);
}

// Writes a good backup, shows that it restores, then changes one value at a time in its bytes. The
// header counts as record 1, so FIRST is in record 2 and SECOND in record 3.
TEST_F(MiscBadInputTest, RestoreRefusesTheValueAndStoresNothing) {
  fvdb::Table& source = table("ABC");
  addReturn(source, "ABC",
            {{"TINType", "SSN"}, {"TIN", "111111111"}, {"Name1", "FIRST"}, {"Rents", "10"}});
  addReturn(source, "ABC",
            {{"TINType", "SSN"},
             {"TIN", "222222222"},
             {"Name1", "SECOND"},
             {"Notes", "line one\r\nline two\tand a tab\nand a line feed"}});
  const QStringList fields = {"TINType", "TIN", "Name1", "Name2", "Rents", "CreateDay", "Notes"};
  const QString good = dir.file("good.00A");
  taxfiles::WriteBackupFile(context(source, "ABC"), good, fields);
  const QByteArray bytes = ReadFile(good);

  // A memo keeps its line breaks and tabs: the good file restores.
  fvdb::Table& target = table("XYZ");
  EXPECT_EQ(taxfiles::RestoreBackupFile(context(target, "XYZ"), good), 2);
  ASSERT_TRUE(target.locate("Name1", {"SECOND"}));
  EXPECT_EQ(target.fieldByName("Notes").asString(),
            "line one\r\nline two\tand a tab\nand a line feed");
  // The good restore filled the table, so it is emptied before the kept return goes in.
  target.emptyTable();
  addReturn(target, "XYZ", {{"TIN", "555555555"}, {"Name1", "KEPT"}});

  struct Case {
    const char* what;
    // The bytes looked for in the good file and the bytes put in their place.
    QByteArray from, to;
    QString reason;
    int record;
  };
  // The NUL value again gives its length, 3 + 1 + 3 = 7. The line feed case adds quotes so that
  // the break lies inside the value and does not end the row; Name1 must refuse it although Notes
  // may hold one.
  const Case cases[] = {
      {"NUL in a name", "SECOND", QByteArray("SEC\0OND", 7), "Control character #0 in Name1", 3},
      {"line feed in a name", "FIRST", "\"FI\nRST\"", "Control character #10 in Name1", 2},
      {"escape in the header", "NAME1", "NA\x1bME1", "Control character #27 in the header", 1},
      {"control character in an amount", ",10,", ",10\x01,", "Control character #1 in Rents", 2},
      {"over-long line", "FIRST", QByteArray(40000, 'F'), "Line longer than 32768 characters", 2},
  };
  // The table is not filled again between cases, so each refusal has to leave the kept return in
  // place for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray b = bytes;
    // If the text were not in the file, the replacement would change nothing and the case would be
    // trying a good file.
    ASSERT_TRUE(b.contains(c.from)) << b.toStdString();
    b.replace(c.from, c.to);
    try {
      taxfiles::RestoreBackupFile(context(target, "XYZ"), WriteFile("bad.00A", b), true);
      ADD_FAILURE() << "restored";
    } catch (const EBadImportData& e) {
      EXPECT_EQ(e.message(), c.reason);
      EXPECT_EQ(e.record(), c.record);
    }
    ExpectOnlyTheKeptReturn(target, c.what);
  }
}

// Builds last year's table in a database of its own, with a good return before the bad one; the
// good one must not be carried over either.
TEST_F(MiscBadInputTest, RollForwardRefusesLastYearsControlCharactersAndStoresNothing) {
  fvdb::Database prior;
  prior.setFileName(dir.file("VO2014.abs"));
  prior.connect();
  ASSERT_TRUE(CreateFormTable(prior, "T00A", "ABC"));
  {
    // This table object lives in its own block, so it is gone before the same table is opened
    // again for the roll forward.
    fvdb::Table last(prior);
    last.setTableName("T00AABC");
    last.open();
    addReturn(last, "ABC", {{"TIN", "111223333"}, {"Name1", "CARRIED"}});
    addReturn(last, "ABC", {{"TIN", "222334444"}, {"Name1", QString("BAD") + QChar(27) + "NAME"}});
  }
  fvdb::Table last(prior);
  last.setTableName("T00AABC");
  last.open();
  fvdb::Table& t = table("ABC");
  addReturn(t, "ABC", {{"TIN", "999999999"}, {"Name1", "KEPT"}});
  try {
    fvfiles::RollForwardReturns(context(t, "ABC"), MiscFileTables(), last, {});
    ADD_FAILURE() << "rolled forward";
  } catch (const EBadImportData& e) {
    EXPECT_EQ(e.message(), "Control character #27 in Name1");
    // Counts the returns of the source table. There is no header here, so the second return is
    // record 2.
    EXPECT_EQ(e.record(), 2);
  }
  ExpectOnlyTheKeptReturn(t, "roll forward");
  last.close();
  prior.disconnect();
}

TEST_F(MiscBadInputTest, AnotherClientsReturnsWithAControlCharacterAreNotCopied) {
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
  script.setAcceptNotices(true);
  fvdb::Table& xyz = table("XYZ");
  addReturn(xyz, "XYZ", {{"TIN", "111111111"}, {"Name1", "FIRST"}});
  // The bad character is in City, which shows that the check is not limited to names.
  addReturn(xyz, "XYZ", {{"TIN", "222222222"}, {"Name1", "SEC"}, {"City", "A\x07Z"}});
  fvdb::Table& abc = table("ABC");
  addReturn(abc, "ABC", {{"TIN", "999999999"}, {"Name1", "KEPT"}});
  // The count of 2 includes the return that is refused later, so the refusal is expected after the
  // question has been answered.
  script.answer(fvui::DialogResult::Yes, "Client \"XYZ\" contains 2 non-void returns.");
  TOtherClientImport from;
  from.SourceClientId = "XYZ";
  try {
    ImportOtherClientReturns(context(abc, "ABC"), from);
    ADD_FAILURE() << "copied";
  } catch (const EBadImportData& e) {
    EXPECT_EQ(e.message(), "Control character #7 in City");
    EXPECT_EQ(e.record(), 2);
  }
  ExpectOnlyTheKeptReturn(abc, "another client");
}

TEST_F(MiscBadInputTest, ExportAndPrintAndMailFilesAreReadableByTheirOwnerOnly) {
  Vexmo::SetInstallationFolder(dir.path());  // a folder set up for no group
  fvdb::Table& t = sampleReturns();
  // Gives the permission bits alone, without the file type. The structure starts zeroed, so a
  // failed stat gives 0 and not a mode that could match.
  const auto mode = [](const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 0777;
  };
  const QString exportFile = dir.file("export.txt");
  taxfiles::WriteExportFile(context(t, "ABC"), exportFile, {"TIN", "Name1"}, true, {});
  EXPECT_EQ(mode(exportFile), 0600u);
  const QString mail = dir.file("00A_pmail.txt");
  WriteFile("00A_pmail.txt", "an older file readable by everyone");
  // The older file is set to 0644 explicitly, whatever mode it was created with. Writing over it
  // must bring it down to 0600, so restricting new files alone would not pass.
  ASSERT_EQ(::chmod(QFile::encodeName(mail).constData(), 0644), 0);
  taxfiles::WritePrintAndMailFile(context(t, "ABC"), mail, true, {"TIN", "Name1"}, {}, {});
  EXPECT_EQ(mode(mail), 0600u);
  // The old text is no longer at the start, so the file was not just added to.
  EXPECT_TRUE(ReadFile(mail).startsWith("FormType,")) << "the file was replaced";
  const QString backup = dir.file("FV2015_ABC_1099-MISC.00A");
  taxfiles::WriteBackupFile(context(t, "ABC"), backup, {"TIN", "Name1"});
  EXPECT_EQ(mode(backup), 0600u);
  // The folder setting outlives this test, so it is reset for the tests that follow.
  Vexmo::SetInstallationFolder(QString());
}

}  // namespace misc_bad_input_test
