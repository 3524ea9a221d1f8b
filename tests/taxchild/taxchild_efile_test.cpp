// Correction returns (Type 1 and Type 2 copies from the source filer's table) and the e-file
// preparation (counts by file kind, the refusal without returns, the missing-TIN warning and
// the options dialog) on the test window.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "platform/db/Field.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "tests/taxchild/taxchild_fixture.h"

namespace taxchildtest {
namespace {

// Checks how a source filer's return is copied into a correction return, and how filed returns are
// counted before an e-file is made. The correction tests put two returns in client SRC, name SRC
// as the active client's source, open the window and locate a source row; the copy methods then
// fill a return appended in the window. The e-file tests write rows to the active client's table,
// open the window over them and call CheckReturnsToReport, whose counts must agree with what the
// options dialog then shows. Prompts and dialogs take scripted answers, which must be queued
// before the call that raises them.
class CorrectionTest : public SharedRunTest {
 protected:
  void SetUp() override {
    // The base goes first: it drops the SRC table left by the previous test and makes ABC the
    // active client, on which SetClient below depends.
    SharedRunTest::SetUp();
    EnsureClient("SRC");
    // The first return has every indicator set, so a test can tell a value that was carried over
    // from one that was cleared. The second return makes the position in the source table matter.
    AddReturns({{{"Name1", "ORIGINAL ONE"},
                 {"Name2", "TRUSTEE"},
                 {"TINType", "SSN"},
                 {"TIN", "123456789"},
                 {"Street", "1 MAIN ST"},
                 {"City", "AUSTIN"},
                 {"Account", "ACC-1"},
                 {"Rents", "500"},
                 {"Void", true},
                 {"Printed", true},
                 {"Mag", true},
                 {"Summary", true},
                 {"CreateDay", QDate(2015, 2, 1)}},
                {{"Name1", "OTHER"}, {"TIN", "999999999"}, {"Rents", "7"}}},
               "SRC");
    // SetClient writes to the active client, so it is ABC that gets SRC as its source; the SRC row
    // itself stays as it is.
    SetClient({{"SourceId", "SRC"}, {"CorrectedReturns", true}});
    window = OpenWindow();
    ASSERT_TRUE(window);
  }

  // A new return, the locate dialog prepared and positioned on the first source return.
  void LocateOriginal(int mode) {
    // The append leaves the form's table on a new, unposted row. The copy writes into that row, so
    // it has to exist before a user button is clicked.
    window->txForm->append();
    window->PrepareCorrectionLocate(mode);
    ASSERT_TRUE(window->tbFetch->locate("Name1", {"ORIGINAL ONE"}));
  }

  // Reads the current record of the form's table, which after LocateOriginal is the unposted row
  // and not the source return.
  fvdb::Field& F(const char* name) { return window->txForm->fieldByName(name); }

  // Set from OpenWindow and not owned here. TearDown closes and deletes the window, so a test that
  // closes it early must fetch a new pointer.
  TfvTEST* window = nullptr;
};

TEST_F(CorrectionTest, TypeOneCopiesTheReturnAsCorrGKeepingNewIndicators) {
  LocateOriginal(0);
  EXPECT_EQ(window->dlgFetch->windowTitle(), "Locate the return to be corrected...");
  // Mode 0 offers the two correction types as user buttons and hides OK; mode 1, tested further
  // down, does the reverse.
  EXPECT_EQ(window->dlgFetch->userButton(0)->text(), "Type 1");
  EXPECT_TRUE(window->dlgFetch->okButton()->isHidden());
  window->dlgFetchUserButton1Click();
  // The source row was stored with Id SRC, so ABC here shows that the copy takes the active
  // client's Id.
  EXPECT_EQ(F("Id").asString(), "ABC");
  EXPECT_EQ(F("Name1").asString(), "ORIGINAL ONE");
  EXPECT_EQ(F("Rents").asCurrency(), fvdb::Currency::fromUnits(500));
  // Void describes the return itself and is carried over, while Printed, Mag and Summary, all true
  // in the source, start again as false.
  EXPECT_TRUE(F("Void").asBoolean());
  EXPECT_FALSE(F("Printed").asBoolean());
  EXPECT_FALSE(F("Mag").asBoolean());
  EXPECT_FALSE(F("Summary").asBoolean());
  EXPECT_TRUE(F("CorrectedG").asBoolean());
  EXPECT_FALSE(F("CorrectedC").asBoolean());
  // The key is TIN type, TIN and name joined without separators: SSN, then 123456789, then
  // ORIGINAL ONE.
  EXPECT_EQ(window->TINMatchKey, "SSN123456789ORIGINAL ONE");
  window->txForm->post();
  // One row arrives in the active client's table and the source keeps its two, so the copy neither
  // moves nor adds source rows.
  EXPECT_EQ(Column("Counter").size(), 1);
  EXPECT_EQ(Column("Counter", "SRC").size(), 2);
}

TEST_F(CorrectionTest, TypeTwoPostsTheIdentifyingTransactionAndOffersTheCorrection) {
  struct Case {
    fvui::DialogResult answer;
    bool correctionPending;
  };
  for (const Case& c : {Case{fvui::DialogResult::Yes, true}, Case{fvui::DialogResult::No, false}}) {
    SCOPED_TRACE(c.correctionPending);
    // Each case must end with exactly one stored row. The refresh after the delete makes the open
    // window drop the row of the previous case.
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {T00AABC}");
    window->txForm->refresh();
    LocateOriginal(0);
    script.answer(c.answer, "The IDENTIFYING transaction has been successfully created.");
    window->dlgFetchUserButton2Click();
    script.verify();
    // The identifying transaction: the payee's names, address, account and dates, no amounts.
    const auto rows = FVDM->ZADOVeroDoreBase.select(
        "SELECT Name1, Name2, Street, City, Account, CreateDay, Rents, CorrectedG, CorrectedC, "
        "Void, Id FROM {T00AABC}");
    // The row is read from the database and not from the window, so it must already be posted. In
    // the Yes case the correction is still being inserted and is not among the rows.
    ASSERT_EQ(rows.size(), 1);
    const fvdb::Row& id = rows[0];
    EXPECT_EQ(id[0].toString(), "ORIGINAL ONE");
    EXPECT_EQ(id[1].toString(), "TRUSTEE");
    EXPECT_EQ(id[2].toString(), "1 MAIN ST");
    EXPECT_EQ(id[3].toString(), "AUSTIN");
    EXPECT_EQ(id[4].toString(), "ACC-1");
    EXPECT_EQ(fvdb::dateFromStored(id[5].toDouble()), QDate(2015, 2, 1));
    // The source has Rents 500 and Void set; the identifying row has neither, and is marked
    // CORR(G) and not CORR(C).
    EXPECT_EQ(id[6].toLongLong(), 0);
    EXPECT_EQ(id[7].toLongLong(), 1);
    EXPECT_EQ(id[8].toLongLong(), 0);
    EXPECT_EQ(id[9].toLongLong(), 0);
    EXPECT_EQ(id[10].toString(), "ABC");
    if (c.correctionPending) {
      // Yes leaves a second return open for insertion, marked CORR(C) and with the full 500, for
      // the user to change and post.
      ASSERT_EQ(window->txForm->state(), fvdb::DatasetState::Insert);
      EXPECT_TRUE(F("CorrectedC").asBoolean());
      EXPECT_FALSE(F("CorrectedG").asBoolean());
      EXPECT_EQ(F("Rents").asCurrency(), fvdb::Currency::fromUnits(500));
      EXPECT_TRUE(script.texts().last().startsWith("A CORRECTION transaction has been created"));
      // Discards the unposted correction, so the next case begins from a browsing table.
      window->txForm->cancel();
    } else {
      EXPECT_EQ(window->txForm->state(), fvdb::DatasetState::Browse);
      EXPECT_TRUE(script.texts().last().startsWith("A CORRECTION transaction has NOT been"));
    }
  }
}

TEST_F(CorrectionTest, TypeOfCorrectionLocateWithOkCopiesAsCorrC) {
  LocateOriginal(1);
  EXPECT_FALSE(window->dlgFetch->okButton()->isHidden());
  EXPECT_EQ(window->dlgFetch->userButton(0), nullptr);
  // The argument selects the mark: 1 gives CORR(C), the same mark that the second step of a Type 2
  // correction carries.
  window->CopySourceReturn(1);
  EXPECT_TRUE(F("CorrectedC").asBoolean());
  EXPECT_FALSE(F("CorrectedG").asBoolean());
}

TEST_F(CorrectionTest, MissingOrEmptySourceTablesAreRefusedWithTheirMessages) {
  struct Case {
    const char* source;
    const char* text;
  };
  // EMPTY gets a table without rows, while NONE has no table at all; the two situations have
  // different messages. The third id contains a quote and dashes and must appear unchanged in the
  // message for a missing table.
  ASSERT_TRUE(FVDM->EnsureFormTable("T00A", "EMPTY"));
  const Case cases[] = {
      {"NONE", "Original 1099-MISC forms do not exist for source filer NONE"},
      {"EMPTY", "Source table\r\r1099-MISC (client \"EMPTY\")\r\ris empty"},
      {"X'; --", "Original 1099-MISC forms do not exist for source filer X'; --"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // The window is already open when the source changes, so the source filer has to be read at
    // the time of the call.
    SetClient({{"SourceId", c.source}});
    EXPECT_THROW(window->PrepareCorrectionLocate(0), fvui::SilentAbort);
    EXPECT_TRUE(script.texts().last().startsWith(c.text)) << script.texts().last().toStdString();
    // After a refusal the source table must be closed, so that no row of an earlier source can be
    // copied.
    EXPECT_FALSE(window->tbFetch->active());
  }
}

// --- e-file preparation --------------------------------------------------------------------------

using EFileTest = SharedRunTest;

TEST_F(EFileTest, CountsByFileKindAndTheOptionsDialog) {
  struct Case {
    const char* name;
    bool correctionClient;
    std::vector<Values> rows;
    int originals, corrG, corrC;
    bool item0, item1, item2;
    int preselected;
  };
  // The row shapes differ in one respect each: a voided return does not count even when marked for
  // filing, and notFiled lacks Mag, so its CORR(C) mark does not count.
  const Values g{{"Mag", true}, {"CorrectedG", true}, {"TIN", "111111111"}};
  const Values cc{{"Mag", true}, {"CorrectedC", true}, {"TIN", "111111111"}};
  const Values plain{{"Mag", true}, {"TIN", "111111111"}};
  const Values voided{{"Mag", true}, {"Void", true}, {"CorrectedG", true}};
  const Values notFiled{{"CorrectedC", true}};
  // In the first case the plain return is left out because a corrections client reports corrected
  // returns alone: three g and two cc give 0, 3 and 2. With two kinds enabled nothing is
  // preselected (-1); with one kind, that choice is.
  const Case cases[] = {
      {"corrections client, three CORR(G) and two CORR(C)",
       true,
       {g, g, g, cc, cc, plain, voided, notFiled},
       0,
       3,
       2,
       false,
       true,
       true,
       -1},
      {"corrections client, CORR(G) only", true, {g, voided}, 0, 1, 0, false, true, false, 1},
      {"normal client, originals only",
       false,
       {plain, plain, g, voided},
       2,
       0,
       0,
       true,
       false,
       false,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseWindow();
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {T00AABC}");
    AddReturns(c.rows);
    TfvTEST* w = OpenWindow();
    ASSERT_TRUE(w);
    // This call has to precede ShowEFileOptions, since it sets the counts that the dialog is
    // compared with.
    ASSERT_TRUE(w->CheckReturnsToReport(true, c.correctionClient));
    EXPECT_EQ(w->OriginalCount, c.originals);
    EXPECT_EQ(w->CorrectedGCount, c.corrG);
    EXPECT_EQ(w->CorrectedCCount, c.corrC);
    // The checks run while the dialog is up, because its controls can be examined only then.
    // Rejecting it ends the case without going on to create a file.
    script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
      auto& drive = static_cast<TfmSelectDrive&>(d);
      EXPECT_EQ(drive.windowTitle(), "Electronic Reporting Options (1099-MISC Test Window)");
      EXPECT_EQ(drive.FormName, "1099-MISC");
      EXPECT_EQ(drive.TaxYear, "2015");
      EXPECT_EQ(drive.lbCorrectedG->text(), QString::number(c.corrG));
      EXPECT_EQ(drive.PayerFileIndicator->button(0)->isEnabled(), c.item0);
      EXPECT_EQ(drive.PayerFileIndicator->button(1)->isEnabled(), c.item1);
      EXPECT_EQ(drive.PayerFileIndicator->button(2)->isEnabled(), c.item2);
      EXPECT_EQ(drive.ItemIndex(), c.preselected);
    });
    EXPECT_EQ(w->ShowEFileOptions("2015"), QDialog::Rejected);
    script.verify();
  }
}

TEST_F(EFileTest, NoReturnsToReportEndsWithTheMessageOfTheClientKind) {
  struct Case {
    const char* name;
    std::vector<Values> rows;
    bool exclude, correctionClient;
    const char* tail;
  };
  // Each case has rows, yet none to report. The first has a corrected return and a void one for a
  // normal client, the second an original for a corrections client, the third a return without
  // Mag.
  const Case cases[] = {
      {"a normal client whose only filed return is CORR(G)",
       {{{"Mag", true}, {"CorrectedG", true}}, {{"Mag", true}, {"Void", true}}},
       true,
       false,
       "\r\n\r\nFurthermore, client \"ABC\" is NOT a \"Correction Client\", so\r\neach "
       "return marked as either CORR(G) or CORR(C) is not reported."},
      {"a corrections client with originals only",
       {{{"Mag", true}}},
       true,
       true,
       "\r\n\r\nFurthermore, client \"ABC\" is a \"Correction Client\", so\r\neach return "
       "must be marked as either CORR(G) or CORR(C)."},
      {"W-2 style with nothing filed", {{{"Mag", false}}}, false, false, "NOT checked."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseWindow();
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {T00AABC}");
    AddReturns(c.rows);
    TfvTEST* w = OpenWindow();
    ASSERT_TRUE(w);
    // An empty result ends in SilentAbort after the message, unlike a No to the missing-TIN
    // warning, which returns false.
    EXPECT_THROW(w->CheckReturnsToReport(c.exclude, c.correctionClient), fvui::SilentAbort);
    const QString text = script.texts().last();
    EXPECT_TRUE(text.startsWith("There are no returns to report?\r\n\r\nRecall that a return"));
    EXPECT_TRUE(text.endsWith(QString(c.tail)) || text.endsWith(QString(c.tail) + "."))
        << text.toStdString();
  }
  // W-2 style: corrections are not looked at, so a CORR(G) return counts.
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {T00AABC} SET Mag = 1, CorrectedG = 1");
  // The window and the single row of the last case are still there. The update gives that row both
  // marks, and with the exclusion off it counts as an original.
  EXPECT_TRUE(fvTEST->CheckReturnsToReport(false, false));
  EXPECT_EQ(fvTEST->OriginalCount, 1);
}

TEST_F(EFileTest, MissingTinWarningGivesThePercentageAndTheAnswer) {
  std::vector<Values> rows;
  // Six returns have a TIN, 123456780 to 123456785. The next two count as missing, one with nine
  // zeros and one with blanks, so 2 of 8 gives 25.00%.
  for (int i = 0; i < 6; ++i)
    rows.push_back({{"Mag", true}, {"TIN", "12345678" + QString::number(i)}});
  rows.push_back({{"Mag", true}, {"TIN", "000000000"}});
  rows.push_back({{"Mag", true}, {"TIN", "   "}});
  rows.push_back({{"Mag", true}, {"Void", true}});  // void: not counted
  rows.push_back({{"Mag", false}});                 // not filed: not counted
  AddReturns(rows);
  TfvTEST* w = OpenWindow();
  ASSERT_TRUE(w);
  script.setAcceptNotices(false);
  for (auto answer : {fvui::DialogResult::No, fvui::DialogResult::Yes}) {
    script.answer(answer, "Percentage of TINS missing = 25.00%");
    // The answer becomes the return value, and the warning comes up again on the second call
    // because the first one stores no decision.
    EXPECT_EQ(w->CheckReturnsToReport(true, false), answer == fvui::DialogResult::Yes);
    const fvui::PromptRecord& box = script.prompts().back();
    EXPECT_EQ(box.caption, "CAUTION: Form \"1099-MISC Test Window\" is Missing TINs");
    EXPECT_TRUE(
        box.text.startsWith("Total records to be reported = 8\r\nTotal records requiring "
                            "TINS = 2\r\n\r\n"));
    EXPECT_TRUE(box.text.endsWith("Do you still want to report these records?"));
    EXPECT_TRUE(box.topMost);
    EXPECT_EQ(w->OriginalCount, 8);
  }
  // The W-2 and W-2c windows never see the warning.
  EXPECT_TRUE(w->CheckReturnsToReport(false, false));
  script.verify();
  EXPECT_EQ(w->CountEFileReturns(), 8);
  // Counter starts at 1 in the recreated table, so this marks the first three returns. Passing
  // false counts those marked Summary (3); passing true gives the same 8 as the e-file count.
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {T00AABC} SET Summary = 1 WHERE Counter <= 3");
  w->CountTransmittalReturns(false);
  EXPECT_EQ(w->TransmittalCount, 3);
  w->CountTransmittalReturns(true);
  EXPECT_EQ(w->TransmittalCount, 8);
  // Corrected returns marked for e-filing are not reported for a normal client, but those
  // without a TIN are counted among the returns requiring TINs: 4 of 8 reported.
  CloseWindow();
  // These rows join the ten already stored. Two of them lack a TIN and raise the missing count
  // from 2 to 4; the third has one and changes neither figure.
  AddReturns({{{"Mag", true}, {"CorrectedG", true}, {"TIN", ""}},
              {{"Mag", true}, {"CorrectedC", true}, {"TIN", "000000000"}},
              {{"Mag", true}, {"CorrectedG", true}, {"TIN", "987654321"}}});
  w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "Percentage of TINS missing = 50.00%");
  EXPECT_TRUE(w->CheckReturnsToReport(true, false));
  EXPECT_TRUE(script.prompts().back().text.startsWith(
      "Total records to be reported = 8\r\nTotal records requiring TINS = 4\r\n\r\n"));
  EXPECT_EQ(w->OriginalCount, 8);
  script.verify();
}

}  // namespace
}  // namespace taxchildtest
