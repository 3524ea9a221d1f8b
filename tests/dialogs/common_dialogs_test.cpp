// The small shared dialogs: the warning log (collects without repeats, counts before its footer,
// prints), the notes dialog (font choice kept per user, cancel puts text and font back without
// touching the record's state), the report options dialog and the tab-stop dialog with the
// store of released tab stops per user and form.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QToolButton>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/ScriptedPrompter.h"
#include "dialogs/CtrlRptDlg.h"
#include "dialogs/ErrorLog.h"
#include "dialogs/MemoDlg.h"
#include "dialogs/TabStops.h"
#include "tests/common/TestDir.h"

namespace {

// ---------------------------------------------------------------- warning log

TEST(WarningLog, RepeatsAreDroppedEmptyLinesKept) {
  TfmErrorLog log;
  for (const char* line : {"A bad TIN", "", "A bad TIN", "", "Missing name"}) log.AddLine(line);
  EXPECT_EQ(log.Lines(), QStringList({"A bad TIN", "", "", "Missing name"}));
  EXPECT_EQ(log.LineCount(), 4);
  EXPECT_EQ(log.Log->toPlainText(), "A bad TIN\n\n\nMissing name\n");
}

// Lines added one by one or in one go end the same way, and a line dropped as a repeat is taken
// again once the log was emptied (cleared, or closed after a showing).
TEST(WarningLog, LinesAddedInOneGoOrOneByOneAndAfterEmptying) {
  struct Case {
    const char* name;
    QStringList first, second;  // two batches
    QStringList lines;          // the log's lines afterwards
    QStringList firstAgain;     // the lines after emptying and adding the first batch again
  };
  const Case cases[] = {
      {"repeats within a batch", {"A", "", "A", "B"}, {}, {"A", "", "B"}, {"A", "", "B"}},
      {"repeats across batches", {"A", "B"}, {"B", "", "C", "A"}, {"A", "B", "", "C"}, {"A", "B"}},
      {"empty lines always", {"", ""}, {""}, {"", "", ""}, {"", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TfmErrorLog oneByOne, inOneGo;
    for (const QStringList* batch : {&c.first, &c.second}) {
      for (const QString& line : *batch) oneByOne.AddLine(line);
      inOneGo.AddLines(*batch);
    }
    for (TfmErrorLog* log : {&oneByOne, &inOneGo}) {
      EXPECT_EQ(log->Lines(), c.lines);
      EXPECT_EQ(log->Log->toPlainText(), c.lines.join('\n') + '\n');
      log->ClearLog();
      log->AddLines(c.first);
      EXPECT_EQ(log->Lines(), c.firstAgain);
    }
  }
  // Closing after a showing empties the log: the same lines are taken again.
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  TfmErrorLog log;
  log.AddLines({"X", "Y"});
  log.ShowLog();
  log.close();
  log.AddLines({"X", "X", "Y"});
  EXPECT_EQ(log.Lines(), QStringList({"X", "Y"}));
}

// A return's line given as its number and a shared wording is the same line as its whole text
// given plainly: the log keeps either once, and shows, copies and prints it whole.
TEST(WarningLog, NumberedLinesAreKeptOnceWhicheverWayTheyCome) {
  struct Line {
    int counter;  // -1: the text is the whole line
    const char* text;
  };
  struct Case {
    const char* name;
    std::vector<Line> batch;
    QStringList lines;
  };
  const Case cases[] = {
      {"numbered, then plain",
       {{5, "Zip code required"}, {-1, "ID # 5: Zip code required"}},
       {"ID # 5: Zip code required"}},
      {"plain, then numbered",
       {{-1, "ID # 5: Zip code required"}, {5, "Zip code required"}},
       {"ID # 5: Zip code required"}},
      {"other numbers, same wording",
       {{1, "City required"}, {12, "City required"}, {1, "City required"}},
       {"ID # 1: City required", "ID # 12: City required"}},
      {"a number's digits are not the wording's",
       {{1, "2: x"}, {12, ": x"}, {-1, "ID # 1: 2: x"}},
       {"ID # 1: 2: x", "ID # 12: : x"}},
      {"negative and empty wording",
       {{-3, ""}, {-3, ""}, {-1, ""}, {-1, ""}},
       {"ID # -3: ", "", ""}},
      {"numbers written otherwise are other lines",
       {{5, "x"},
        {-1, "ID # 05: x"},
        {-1, "ID # 5:x"},
        {0, "x"},
        {-1, "ID # -0: x"},
        {-1, "ID # 99999999999: x"},
        {-1, "ID # 0: x"},
        {-1, "ID # 5: x"}},
       {"ID # 5: x", "ID # 05: x", "ID # 5:x", "ID # 0: x", "ID # -0: x", "ID # 99999999999: x"}},
      {"no repeats", {{7, "a"}, {8, "a"}, {-1, "b"}}, {"ID # 7: a", "ID # 8: a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLogLines batch;
    for (const Line& l : c.batch) {
      if (l.counter == -1)
        batch.append(QString::fromUtf8(l.text));
      else
        batch.appendNumbered(l.counter, QString::fromUtf8(l.text));
    }
    TfmErrorLog log;
    log.AddLines(batch);
    EXPECT_EQ(log.Lines(), c.lines);
    EXPECT_EQ(log.Log->toPlainText(), c.lines.join('\n') + '\n');
    log.Log->selectAll();
    EXPECT_EQ(log.Log->selectedText(), c.lines.join('\n'));
    // Added again, one by one as plain text: nothing new but the empty lines.
    const qsizetype before = log.LineCount();
    qsizetype empties = 0;
    for (const QString& line : c.lines) {
      log.AddLine(line);
      if (line.isEmpty()) ++empties;
    }
    EXPECT_EQ(log.LineCount(), before + empties);
  }
}

// Batches as a run gives them (a return's lines together) and as they come otherwise: numbers
// again in a later run, a wording twice for one return, long runs, numbers far apart, plain
// lines that read as numbered ones, empty lines. The log keeps each line once whatever the way,
// and taking a batch whole never changes the batch it was given.
TEST(WarningLog, EveryWayOfBatchingKeepsEachLineOnceAndLeavesTheBatchAlone) {
  const QStringList wordings = {"City required", "Zip code required", "Name line 1 required"};
  struct Case {
    const char* name;
    int batches, returns, counterStep;
    bool repeatCounters, repeatWording, plainNumbered, longRuns;
  };
  const Case cases[] = {
      {"one run, all distinct", 1, 300, 1, false, false, false, false},
      {"a number in two runs", 1, 300, 1, true, false, false, false},
      {"a wording twice for one return", 1, 300, 1, false, true, false, false},
      {"plain lines reading numbered", 1, 300, 1, false, false, true, false},
      {"runs longer than a return's usual", 1, 40, 1, false, false, false, true},
      {"numbers far apart", 1, 300, 100000, false, false, false, false},
      {"several batches of everything", 4, 200, 3, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    quint32 seed = 12345;
    auto next = [&seed](quint32 n) {
      seed = seed * 1664525u + 1013904223u;
      return (seed >> 8) % n;
    };
    TfmErrorLog log;
    QStringList expected;
    QSet<QString> kept;
    for (int b = 0; b < c.batches; ++b) {
      TLogLines batch;
      if (b % 2 == 0) batch.append(QStringLiteral("Taxpayer ID (TIN) for client \"A\" is not valid"));
      for (int r = 0; r < c.returns; ++r) {
        int counter = 1 + r * c.counterStep;
        if (c.repeatCounters && next(5) == 0) counter = 1 + int(next(quint32(r + 1))) * c.counterStep;
        const int lines = c.longRuns ? 40 : 1 + int(next(3));
        for (int k = 0; k < lines; ++k) {
          QString text = c.longRuns ? QStringLiteral("Field %1 must not be negative").arg(k)
                                    : wordings[k % wordings.size()];
          if (c.repeatWording && next(4) == 0) text = wordings[0];
          if (c.plainNumbered && next(7) == 0)
            batch.append(QStringLiteral("ID # %1: %2").arg(counter).arg(text));
          else
            batch.appendNumbered(counter, text);
        }
        if (next(50) == 0) batch.append(QString());
      }
      const QStringList given = batch.toStringList();
      log.AddLines(batch);
      for (const QString& line : given)
        if (line.isEmpty() || !kept.contains(line)) {
          expected << line;
          if (!line.isEmpty()) kept.insert(line);
        }
      ASSERT_EQ(log.Lines(), expected);
      log.AddLine(QStringLiteral("End of batch %1").arg(b));
      log.AddLine(given.value(1));  // a line of the batch: already there
      expected << QStringLiteral("End of batch %1").arg(b);
      kept.insert(expected.last());
      if (given.value(1).isEmpty()) expected << QString();
      EXPECT_EQ(log.Lines(), expected);
      EXPECT_EQ(batch.toStringList(), given);  // the batch's own lines are as they were
    }
  }
}

TEST(WarningLog, ShowingCountsFirstThenAddsFooterAndEnd) {
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  TfmErrorLog log;
  log.setWindowTitle("Import Warnings");
  log.AddLine("Line 3: bad id");
  log.AddLine("Line 9: bad TIN");
  log.AddFooterLine("Line 3: bad id");  // already a line: not added again
  log.AddFooterLine("2 clients excluded");
  log.ShowLog();
  EXPECT_EQ(log.StatusText(), " TOTAL WARNINGS: 2");
  EXPECT_EQ(log.Lines(), QStringList({"Line 3: bad id", "Line 9: bad TIN", "", "2 clients excluded",
                                      "", "End of Import Warnings"}));
  EXPECT_EQ(script.beeps().size(), 1);
  // Closing empties the log and the footer queue.
  log.close();
  EXPECT_EQ(log.LineCount(), 0);
  log.AddLine("next run");
  log.ShowLog();
  EXPECT_EQ(log.Lines(), QStringList({"next run", "", "End of Import Warnings"}));
  log.ClearLog();
  EXPECT_EQ(log.LineCount(), 0);
  EXPECT_FALSE(log.isVisible());
}

TEST(WarningLog, PrintsItsTextUnderItsCaption) {
  fvtest::TestDir dir;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  TfmErrorLog log;
  log.setWindowTitle("Warning Log");
  log.AddLine("Recipient 12: missing TIN");
  // Pages of them: every line is printed, not only those in sight.
  for (int i = 1; i <= 150; ++i) log.AddLine(QStringLiteral("Recipient %1: missing name").arg(i));
  const QString pdf = dir.file("log.pdf");
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
    QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    // Closed as a person's OK would, without the dialog's own printer choice (there is no
    // printer on a test machine).
    d.QDialog::done(QDialog::Accepted);
  });
  log.PrintLogClick();
  EXPECT_NO_THROW(script.verify());
  QProcess text;
  text.start("pdftotext", {pdf, "-"});
  ASSERT_TRUE(text.waitForFinished(10000));
  const QByteArray out = text.readAllStandardOutput();
  EXPECT_TRUE(out.contains("Recipient 12: missing TIN")) << out.toStdString() << QFile::exists(pdf);
  EXPECT_TRUE(out.contains("Recipient 1: missing name"));
  EXPECT_TRUE(out.contains("Recipient 150: missing name"));
  // Cancelled: nothing printed.
  QFile::remove(pdf);
  script.answerDialog(QDialog::Rejected);
  log.PrintLogClick();
  EXPECT_FALSE(QFile::exists(pdf));
}

// ---------------------------------------------------------------- notes

class NotesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db.setFileName(dir.file("notes.db"));
    db.connect(true);
    fvdb::TableDef def;
    def.add("Id", fvdb::FieldType::String, 8).add("Notes", fvdb::FieldType::Memo);
    db.createTable("Client", def);
    db.execSql("INSERT INTO {Client} (Id, Notes) VALUES ('ACME', 'call first')");
    table = std::make_unique<fvdb::Table>(db);
    table->setTableName("Client");
    table->open();
    settings = std::make_unique<fvsettings::SettingsStore>(dir.file("home/FORMVALE.ini"));
  }
  TMemoDialog Notes(bool readOnly = false) {
    TMemoDialog n;
    n.DataSet = table.get();
    n.NoteField = "Notes";
    n.Caption = "Acme Corp";
    n.Settings = settings.get();
    n.ReadOnly = readOnly;
    return n;
  }
  static TMemodg& Window(QDialog& d) { return static_cast<TMemodg&>(d); }
  QString Stored() {
    return db.selectValue("SELECT Notes FROM {Client} WHERE Id = 'ACME'").toString();
  }

  fvtest::TestDir dir;
  fvdb::Database db;
  std::unique_ptr<fvdb::Table> table;
  std::unique_ptr<fvsettings::SettingsStore> settings;
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use{script};
};

TEST_F(NotesTest, FontChoiceIsReadCheckedAndKeptOnOk) {
  struct Case {
    int stored;
    bool bold;
    int shown;
  };
  for (const Case& c : {Case{11, false, 8}, Case{14, true, 14}, Case{24, false, 24}}) {
    SCOPED_TRACE(c.stored);
    settings->writeInteger("Memo", "FontSize", c.stored);
    settings->writeBool("Memo", "FontBold", c.bold);
    int size = 0;
    bool bold = false;
    QString caption;
    script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
      size = Window(d).FontSize();
      bold = Window(d).Bold();
      caption = d.windowTitle();
    });
    EXPECT_TRUE(Notes().Execute());
    EXPECT_EQ(size, c.shown);
    EXPECT_EQ(bold, c.bold);
    EXPECT_EQ(caption, "Acme Corp");
  }
  // OK after a change of the font writes both values.
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
    Window(d).cbFontSize->setCurrentText("18");
    Window(d).sbBold->click();
    Window(d).OKClick();
  });
  EXPECT_TRUE(Notes().Execute());
  EXPECT_EQ(settings->readInteger("Memo", "FontSize", 0), 18);
  EXPECT_TRUE(settings->readBool("Memo", "FontBold", false));  // bold was off: now on
}

TEST_F(NotesTest, CancelAfterOnlyAFontChangeAsksAndRestoresTheSize) {
  settings->writeInteger("Memo", "FontSize", 10);
  int sizeAfter = 0;
  script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
    Window(d).cbFontSize->setCurrentText("24");
    d.reject();  // No: the window stays
    EXPECT_TRUE(d.isVisible());
    d.reject();  // Yes
    sizeAfter = Window(d).FontSize();
  });
  script.answer(fvui::DialogResult::No, "Changes have been made!\r\nOkay to cancel?");
  script.answer(fvui::DialogResult::Yes, "Changes have been made!\r\nOkay to cancel?");
  EXPECT_FALSE(Notes().Execute());
  EXPECT_NO_THROW(script.verify());
  EXPECT_EQ(sizeAfter, 10);
  EXPECT_EQ(settings->readInteger("Memo", "FontSize", 0), 10);
}

TEST_F(NotesTest, CancelPutsTheTextBackAndKeepsTheRecordsStateOfBefore) {
  for (bool editingBefore : {false, true}) {
    SCOPED_TRACE(editingBefore);
    if (editingBefore) table->edit();
    script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
      if (!editingBefore) table->edit();  // typing puts the record into edit
      table->fieldByName("Notes").setAsString("changed text");
      d.reject();
    });
    script.answer(fvui::DialogResult::Yes, "Changes have been made!");
    EXPECT_FALSE(Notes().Execute());
    EXPECT_NO_THROW(script.verify());
    EXPECT_EQ(table->fieldByName("Notes").asString(), "call first");
    EXPECT_EQ(table->state(),
              editingBefore ? fvdb::DatasetState::Edit : fvdb::DatasetState::Browse);
    if (table->state() == fvdb::DatasetState::Edit) table->cancel();
  }
  EXPECT_EQ(Stored(), "call first");
}

TEST_F(NotesTest, OkLeavesTheChangeForTheOwnerToPost) {
  script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
    table->edit();
    table->fieldByName("Notes").setAsString("new text");
    Window(d).OKClick();
  });
  EXPECT_TRUE(Notes().Execute());
  EXPECT_EQ(table->state(), fvdb::DatasetState::Edit);
  EXPECT_EQ(Stored(), "call first");
  table->post();
  EXPECT_EQ(Stored(), "new text");
}

TEST_F(NotesTest, ReadOnlyCaptionAndNoChange) {
  QString caption;
  script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
    caption = d.windowTitle();
    EXPECT_TRUE(Window(d).Memo->isReadOnly());
  });
  EXPECT_FALSE(Notes(true).Execute());
  EXPECT_EQ(caption, "Acme Corp (Read Only)");
  EXPECT_EQ(table->state(), fvdb::DatasetState::Browse);
}

// ---------------------------------------------------------------- report options

TEST(ReportOptions, TruncationOfferedOnlyForControlReportsAndNotAfterNoTruncate) {
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  TfmControlReportDlg dlg;
  struct Case {
    const char* caption;
    bool noTruncate;
    bool offered;
  };
  const Case cases[] = {
      {"Control Report", false, true},
      {"CONTROL REPORT", false, true},
      {"Control Report", true, false},
      {"Control Report", false, true},  // one showing only
      {"Register Listing", false, false},
      {"Missing TIN Register", false, false},
      {"CFSP Exception Register", false, false},
      {"TIN Matching Error Register", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    dlg.setWindowTitle(c.caption);
    if (c.noTruncate) dlg.SetNoTruncate(true);
    bool offered = false;
    script.answerDialog(QDialog::Accepted,
                        [&](QDialog&) { offered = dlg.cbTruncate->isEnabled(); });
    EXPECT_EQ(dlg.Execute(), QDialog::Accepted);
    EXPECT_EQ(offered, c.offered);
  }
}

TEST(ReportOptions, ChoicesStayFromOneShowingToTheNext) {
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  TfmControlReportDlg dlg;
  EXPECT_EQ(dlg.Preference(), 0);
  script.answerDialog(QDialog::Accepted, [&](QDialog&) {
    dlg.rbPrintNow->setChecked(true);
    dlg.cbTruncate->setChecked(true);
  });
  dlg.Execute();
  script.answerDialog(QDialog::Rejected);
  EXPECT_EQ(dlg.Execute(), QDialog::Rejected);
  EXPECT_EQ(dlg.Preference(), 1);
  EXPECT_TRUE(dlg.Truncate());
}

// ---------------------------------------------------------------- tab stops

TEST(TabStopDialog, PlacedWithinTheScreen) {
  TfmCustomizeTabStops dlg;
  dlg.ScreenSize = [] { return QSize(1024, 768); };
  dlg.setFixedSize(300, 200);
  struct Case {
    QPoint at, expected;
  };
  const Case cases[] = {
      {{100, 100}, {100, 100}}, {{900, 700}, {600, 500}},
      {{0, 0}, {10, 10}},       {{724, 568}, {424, 368}},  // exactly reaching the edge moves it too
      {{723, 567}, {723, 567}}, {{-5, 700}, {10, 500}},
  };
  for (const Case& c : cases) {
    dlg.PlaceAt(c.at);
    EXPECT_EQ(dlg.pos(), c.expected) << c.at.x() << "," << c.at.y();
  }
}

TEST(TabStopDialog, CaptionAndTheLastAnswerStays) {
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  TfmCustomizeTabStops dlg;
  dlg.SetFieldCaption("  Box 1 Rents ");
  EXPECT_EQ(dlg.lbCaption->text(), "Box 1 Rents...");
  EXPECT_EQ(dlg.lbCaption->toolTip(), "Box 1 Rents|");
  dlg.SetFieldCaption("");
  EXPECT_EQ(dlg.lbCaption->text(), "(no caption)");
  EXPECT_TRUE(dlg.lbCaption->toolTip().isEmpty());
  EXPECT_FALSE(dlg.AnswerSelected());
  dlg.SetCurrentTabStop(true);
  EXPECT_TRUE(dlg.IsTabStop());
  // The user picks the other answer: the click closes with OK.
  script.answerDialog(QDialog::Rejected, [&](QDialog&) { dlg.rbNoTabStop->click(); });
  EXPECT_EQ(dlg.Execute(), QDialog::Accepted);
  EXPECT_FALSE(dlg.IsTabStop());
  dlg.SetCurrentTabStop(true);  // the next field's state does not change the kept answer
  EXPECT_FALSE(dlg.IsTabStop());
}

TEST(TabStopStore, PerUserAndFormWithThePriorYearCopiedOnce) {
  fvtest::TestDir dir;
  fvsettings::SettingsStore ann(dir.file("ann/FORMVALE.ini"));
  fvsettings::SettingsStore bob(dir.file("bob/FORMVALE.ini"));
  const QStringList controls{"edRents", "edRoyalties", "edOther"};
  fvtabstops::StoreTabStop(ann, "1099-MISC", {"edRents"}, false);
  fvtabstops::StoreTabStop(ann, "1099-INT", {"edInterest"}, false);
  EXPECT_EQ(fvtabstops::ReleasedTabStops(ann, "1099-MISC", controls), QStringList({"edRents"}));
  EXPECT_EQ(fvtabstops::ReleasedTabStops(ann, "1099-INT", {"edInterest"}),
            QStringList({"edInterest"}));
  EXPECT_TRUE(fvtabstops::ReleasedTabStops(bob, "1099-MISC", controls).isEmpty());
  fvtabstops::StoreTabStop(ann, "1099-MISC", {"edRents"}, true);
  EXPECT_TRUE(fvtabstops::ReleasedTabStops(ann, "1099-MISC", controls).isEmpty());

  // Bob's prior-year choice comes over once, for the controls the window has.
  bob.writeString("Forms\\VO2014\\1099-MISC", "edOther", "");
  bob.writeString("Forms\\VO2014\\1099-MISC", "edGone", "");
  EXPECT_EQ(fvtabstops::ReleasedTabStops(bob, "1099-MISC", controls), QStringList({"edOther"}));
  fvtabstops::StoreTabStop(bob, "1099-MISC", {"edOther"}, true);
  EXPECT_TRUE(fvtabstops::ReleasedTabStops(bob, "1099-MISC", controls).isEmpty());
}

}  // namespace
