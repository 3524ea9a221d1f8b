// Tests of the W-2G text import and file commands: the 32 columns of a line, the roll-up by TIN
// (a table of lines folding into returns: amounts added, the first line's texts kept), the
// refusals of bad lines with their messages - after which nothing at all is stored, also when the
// bad line follows good ones - the date rules, and the backup read back by Restore.
#include <QDialog>
#include <QMap>
#include <QRadioButton>

#include "forms/w2g/fmW2G.h"
#include "platform/db/Table.h"
#include "taxchild/ImportDialogs.h"
#include "tests/forms/common/form_files_fixture.h"

namespace w2gfilestest {
namespace {

using formtest::Values;

// A W-2G import line: 32 columns, changed where given (column -> text).
QByteArray W2GLine(const QMap<int, QString>& changes = {}) {
  QStringList v;
  for (int i = 0; i < 32; ++i) v << QString();
  v[0] = "WIN NER";
  v[2] = "2 ELM ST";
  v[4] = "SPRINGFIELD";
  v[5] = "IL";
  v[6] = "627011234";
  v[9] = "SSN";
  v[10] = "123456789";
  v[12] = "TRX1";
  v[13] = "1000.00";
  v[14] = "250.00";
  v[15] = "7";
  v[16] = "5.00";
  v[17] = "070415";
  v[19] = "0";
  v[22] = "DL1";
  v[24] = "IL";
  for (int i : {25, 26, 27, 28}) v[i] = "1.00";
  for (auto it = changes.begin(); it != changes.end(); ++it) v[it.key()] = it.value();
  return v.join(',').toLatin1();
}

class W2GFilesTest : public formtest::FormFilesTest<TfvW2G, &fvW2G, fiW2G> {
 protected:
  // Imports the lines, rolled up or appended.
  void Import(TfvW2G* w, const QByteArray& bytes, bool rollup) {
    ChooseFile(Write("w2g.txt", bytes));
    script.answer(fvui::DialogResult::Yes, "record(s).");
    script.answerDialog(
        QDialog::Accepted,
        [rollup](QDialog& d) {
          auto& two = static_cast<TfmTwoPass&>(d);
          (rollup ? two.rbRollup : two.rbAppend)->setChecked(true);
        },
        "TfmTwoPass");
    Run([w] { w->muMainFileImportTextClick(); });
    script.verify();
  }
  // A line refused in the checking pass: nothing is asked after the message.
  void ImportRefused(TfvW2G* w, const QByteArray& bytes) {
    ChooseFile(Write("w2g.txt", bytes));
    Run([w] { w->muMainFileImportTextClick(); });
    script.verify();
  }
};

TEST_F(W2GFilesTest, RolledUpLinesFoldIntoReturnsByTin) {
  TfvW2G* w = OpenWindow();
  ASSERT_TRUE(w);
  Import(w,
         formtest::ImportLines(
             {W2GLine(),
              W2GLine({{0, "OTHER NAME"}, {13, "500.50"}, {14, "0"}, {15, "9"}, {19, "20"}}),
              W2GLine({{10, "987 65 4321"}, {0, "SECOND"}, {17, "12312015"}}),
              W2GLine({{9, "N/A"}, {10, ""}, {0, "NO TIN A"}}),
              W2GLine({{9, "N/A"}, {10, ""}, {0, "NO TIN B"}})}),
         true);
  fvdb::Table& t = *w->txForm;
  // Two lines of 123456789 fold into one; the lines without a TIN stay apart.
  ASSERT_EQ(t.recordCount(), 4);
  struct Expect {
    const char* tin;
    const char* name;
    const char* box1;
    const char* box4;
    const char* box7;
    const char* box14;
    const char* type;
    QDate won;
  };
  const Expect rows[] = {
      {"123456789", "WIN NER", "1500.50", "250.00", "20.00", "2.00", "7", QDate(2015, 7, 4)},
      {"987654321", "SECOND", "1000.00", "250.00", "0.00", "1.00", "7", QDate(2015, 12, 31)},
  };
  for (const Expect& e : rows) {
    SCOPED_TRACE(e.tin);
    ASSERT_TRUE(t.locate("TIN", {e.tin}));
    EXPECT_EQ(t.fieldByName("Name1").asString(), e.name);
    EXPECT_EQ(t.fieldByName("Box1").asCurrency().toFixed(2), e.box1);
    EXPECT_EQ(t.fieldByName("Box4").asCurrency().toFixed(2), e.box4);
    EXPECT_EQ(t.fieldByName("Box7").asCurrency().toFixed(2), e.box7);
    EXPECT_EQ(t.fieldByName("Box14").asCurrency().toFixed(2), e.box14);
    EXPECT_EQ(t.fieldByName("Box3Type").asString(), e.type);
    EXPECT_EQ(t.fieldByName("Box2").asDate(), e.won);
    EXPECT_EQ(t.fieldByName("Zip").asString(), "62701");
    EXPECT_EQ(t.fieldByName("ZipExt").asString(), "1234");
    EXPECT_EQ(t.fieldByName("Account").asString(), "DL1");  // box 11 is the account
    EXPECT_TRUE(t.fieldByName("Summary").asBoolean());
    EXPECT_TRUE(t.fieldByName("Mag").asBoolean());
  }
  // The wager is the first line's (set, not added).
  ASSERT_TRUE(t.locate("TIN", {"123456789"}));
  EXPECT_EQ(t.fieldByName("Box3Amount").asCurrency().toFixed(2), "5.00");
  EXPECT_EQ(t.fieldByName("Box5").asString(), "TRX1");
}

TEST_F(W2GFilesTest, ABadLineStoresNothing) {
  struct Case {
    const char* what;
    QByteArray bad;
    QString error;
  };
  const Case cases[] = {
      {"no wager type", W2GLine({{15, ""}}), "You must specify a Type of Wager Code!"},
      {"wager type out of the list", W2GLine({{15, "0"}}), "Invalid Type of Wager Code = 0"},
      {"TIN with dashes", W2GLine({{10, "123-45-6789"}}),
       "TIN Type \"SSN\" cannot be used with TIN \"123-45-6789\""},
      {"N/A with a TIN", W2GLine({{9, "N/A"}}),
       "TIN Type \"N/A\" cannot be used with TIN \"123456789\""},
      {"amount that is no number", W2GLine({{13, "12X"}}), ""},
      {"empty amount", W2GLine({{26, ""}}), ""},
      {"empty wager amount", W2GLine({{16, ""}}), ""},
      {"31 columns", W2GLine().left(W2GLine().lastIndexOf(',')), "Bad schema"},
  };
  TfvW2G* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script.clear();
    ImportRefused(w, formtest::ImportLines(
                         {W2GLine(), W2GLine({{10, "111222333"}}), c.bad}));
    ExpectBadRecord(c.error, 3);
    // The two good lines before it are not stored either: a corrected re-run counts once.
    EXPECT_EQ(ReturnCount(), 0);
  }
}

// A date won past the latest the window takes (December 31 of the following year): an error
// box of its own naming the date as rewritten, the line and the latest date, and nothing
// stored, also of the good lines before it.
TEST_F(W2GFilesTest, ADateWonPastTheLatestStopsTheImportInAnErrorBox) {
  const struct {
    const char* column;
    const char* message;
  } cases[] = {{"010117", "Date 01/01/2017 on record 2 exceeds maximum 12/31/2016."},
               {"01012017", "Date 01/01/2017 on record 2 exceeds maximum 12/31/2016."}};
  TfvW2G* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    script.clear();
    ImportRefused(w, formtest::ImportLines({W2GLine(), W2GLine({{17, c.column}})}));
    ASSERT_FALSE(script.prompts().isEmpty());
    EXPECT_EQ(script.prompts().last().kind, fvui::MessageKind::Error);
    EXPECT_EQ(script.texts().last(), c.message);
    EXPECT_NE(script.prompts().last().caption, "Import failed!");
    EXPECT_EQ(ReturnCount(), 0);
  }
}

TEST_F(W2GFilesTest, BackupAndRestoreKeepTheReturns) {
  AddReturns({{{"TINType", "SSN"},
               {"TIN", "123456789"},
               {"Name1", "WIN NER"},
               {"Street", "2 ELM ST"},
               {"State", "IL"},
               {"Box1", "1200.00"},
               {"Box2", QDate(2015, 7, 4)},
               {"Box3Type", "5"},
               {"Box13", "IL"},
               {"Box15", "12.00"},
               {"Notes", "line one\r\nline two"}}});
  TfvW2G* w = OpenWindow();
  ASSERT_TRUE(w);
  QString file;
  Backup(w, "FV2015_ABC_W-2G.00W", file);
  if (HasFatalFailure()) return;
  Restore(w, file, {"contains 1 return(s).", "erase the existing returns"});
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.recordCount(), 1);
  t.first();
  EXPECT_EQ(t.fieldByName("TIN").asString(), "123456789");
  EXPECT_EQ(t.fieldByName("Box3Type").asString(), "5");
  EXPECT_EQ(t.fieldByName("Box2").asDate(), QDate(2015, 7, 4));
  EXPECT_EQ(t.fieldByName("Box15").asCurrency().toFixed(2), "12.00");
  EXPECT_EQ(t.fieldByName("Notes").asString(), "line one\r\nline two");
  EXPECT_EQ(t.fieldByName("Id").asString(), "ABC");
}

}  // namespace
}  // namespace w2gfilestest
