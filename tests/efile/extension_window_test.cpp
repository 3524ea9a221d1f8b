// Tests of the extension-of-time request window on a started program: the client list (active
// clients with a TIN or foreign), the counts and the OK rule, the "IRS8809" file of the checked
// clients and kinds (200 bytes a record, client by client), a second run replacing the first,
// the search, and the control report's summary.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "efile/ExtOfTime.h"
#include "platform/db/Table.h"
#include "platform/report/RecordSource.h"
#include "platform/report/Report.h"
#include "shell/HelpMap.h"
#include "tests/shell/main_fixture.h"

namespace {

// Runs the request window against a real started program, with its Client and Transmitter tables
// filled beforehand, and reads the results back from the widgets and from the written file. SetUp
// builds the client mix that the expected lists rest on, and the tests then change the window's
// choices through its Set and Select methods. Dialogs open inside the OK click, so their answers
// must be queued on the shared script before it, the folder first and then the control report
// question. The folder in out links AnswerFolder, which feeds it to the dialog, with Records,
// which cuts the file found there into records.
class ExtensionWindowTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    shelltest::ShellTest::SetUp();
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    // Once stopped, the timer raises no timeouts while the tests' clicks and dialogs process
    // events.
    if (fvMain->Timer1) fvMain->Timer1->stop();
    AddClient("C1", {{"TIN", "111111111"},
                     {"Name1", "First Payer Inc"},
                     {"Zip", "62701"},
                     {"ZipExt", "1234"},
                     {"City", "Springfield"},
                     {"State", "IL"}});
    // The name has 45 characters, so the 40-character name field has to drop the last five,
    // "cters".
    AddClient("C2",
              {{"TIN", "222222222"}, {"Name1", "A Payer Whose Name Runs Past Forty Characters"}});
    // F3 and N4 both have an empty TIN; the Foreign mark alone decides that F3 is listed and N4 is
    // not.
    AddClient("F3", {{"TIN", ""}, {"Name1", "Foreign Payer Ltd"}, {"Foreign", true}});
    AddClient("N4", {{"TIN", ""}, {"Name1", "No Tin Payer"}});
    // Without an Inactive column X5 is not added, so the expected list is the same either way.
    if (FVDM->Client.findField("Inactive"))
      AddClient("X5", {{"TIN", "555555555"}, {"Name1", "Inactive Payer"}, {"Inactive", true}});
    fvdb::Table& t = FVDM->Transmitter;
    if (!t.active()) t.open();
    // Appending only when the table is empty keeps a transmitter record that is already there and
    // edits it instead of adding a second.
    t.recordCount() == 0 ? t.append() : t.edit();
    t.fieldByName("TCC").setAsString("12ABC");
    t.fieldByName("Name1").setAsString("Transmitting Co");
    t.post();
    script.clear();
    script.setAcceptNotices(true);
    out = dir.path() + "/req";
    QDir().mkpath(out);
  }

  static void AddClient(const QString& id, const std::map<QString, QVariant>& values) {
    fvdb::Table& client = FVDM->Client;
    if (!client.active()) client.open();
    client.append();
    client.fieldByName("Id").setAsString(id);
    for (const auto& [k, v] : values) client.fieldByName(k).setValue(v);
    client.post();
  }

  // The folder is captured by value because the callback runs later, during the OK click. The cast
  // is not checked at run time, so the dialog handed in must really be a QFileDialog.
  void AnswerFolder(const QString& folder) {
    script.answerDialog(
        QDialog::Accepted,
        [folder](QDialog& d) {
          auto& fd = static_cast<QFileDialog&>(d);
          fd.setDirectory(folder);
          fd.selectFile(folder);
        },
        "QFileDialog");
  }

  // An unreadable file gives an empty list. A length that is no multiple of 200 leaves a short
  // last piece (450 bytes give 200, 200 and 50), so the record size needs its own check.
  static QList<QByteArray> Records(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = f.readAll();
    QList<QByteArray> out;
    for (int at = 0; at < all.size(); at += 200) out << all.mid(at, 200);
    return out;
  }

  QString out;
};

TEST_F(ExtensionWindowTest, ListsActiveClientsWithATinOrForeignAndCountsTheRequest) {
  auto* w = new TfmExtensionOfTime;
  w->show();
  QStringList ids;
  for (int i = 0; i < w->lvClients->topLevelItemCount(); ++i)
    ids << w->lvClients->topLevelItem(i)->text(0);
  EXPECT_EQ(ids, (QStringList{"C1", "C2", "F3"})) << script.texts().join("|").toStdString();
  EXPECT_FALSE(w->bOK->isEnabled());
  // A kind alone must not enable OK; it takes at least one client and one kind.
  w->SetKindChecked(2, true);
  EXPECT_FALSE(w->bOK->isEnabled());  // no client yet
  w->SetClientChecked("C2", true);
  EXPECT_TRUE(w->bOK->isEnabled());
  w->SetKindChecked(3, true);
  w->SelectAllClients(true);
  // Three listed clients times the two kinds 2 and 3 make six records.
  EXPECT_EQ(w->pnClients->text(), "Total clients selected = 3");
  EXPECT_EQ(w->pnRecords->text(), "Extension file record count = 6");
  // Both kinds stay checked here, so it is the missing client that turns OK off again.
  w->SelectAllClients(false);
  EXPECT_FALSE(w->bOK->isEnabled());
  // The search selects the first client whose id begins with the text.
  w->SearchChanged("F");
  ASSERT_TRUE(w->lvClients->currentItem());
  EXPECT_EQ(w->lvClients->currentItem()->text(0), "F3");
  w->close();
}

TEST_F(ExtensionWindowTest, OkWritesOneRecordPerClientAndKindAndASecondRunReplacesTheFile) {
  auto* w = new TfmExtensionOfTime;
  w->show();
  w->SetClientChecked("C2", true);
  w->SetClientChecked("F3", true);
  w->SetKindChecked(2, true);
  w->SetKindChecked(3, true);
  w->cbRecipientCopies->setChecked(true);
  AnswerFolder(out);
  script.answer(fvui::DialogResult::No, "Do you want an IRS8809 Control Report?");
  w->bOK->click();
  script.verify();
  const QList<QByteArray> recs = Records(out + "/IRS8809");
  ASSERT_EQ(recs.size(), 4);
  // Clients are the outer order and kinds the inner one. F3 has no TIN, so its nine positions are
  // blank.
  const char* expected[][2] = {
      {"222222222", "2"}, {"222222222", "3"}, {"         ", "2"}, {"         ", "3"}};
  // Offsets count from 0: TCC at 0, TIN at 5, name at 14, zip at 176, kind at 185, foreign mark at
  // 186, recipient mark at 187, and the line end in the last two of the 200 bytes.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(recs[i].size(), 200);
    EXPECT_TRUE(recs[i].endsWith("\r\n"));
    EXPECT_EQ(recs[i].mid(0, 5), "12ABC");
    EXPECT_EQ(recs[i].mid(5, 9), expected[i][0]);
    EXPECT_EQ(recs[i].mid(185, 1), expected[i][1]);
    EXPECT_EQ(recs[i].at(187), 'X');  // recipient copies only
  }
  EXPECT_EQ(recs[0].mid(14, 40), "A PAYER WHOSE NAME RUNS PAST FORTY CHARA");
  EXPECT_EQ(recs[0].at(186), ' ');
  EXPECT_EQ(recs[2].at(186), 'X');  // foreign
  EXPECT_EQ(w->RecordCount, 4);

  // Second run: one client, one kind; only its record is left.
  w->SelectAllClients(false);
  // Kind 2 is still checked from the first run, so C1 with kind 2 is the one combination left.
  w->SetClientChecked("C1", true);
  w->SetKindChecked(3, false);
  w->cbRecipientCopies->setChecked(false);
  AnswerFolder(out);
  script.answer(fvui::DialogResult::No, "Control Report");
  w->bOK->click();
  script.verify();
  const QList<QByteArray> again = Records(out + "/IRS8809");
  // Appending to the first run's four records would give five here.
  ASSERT_EQ(again.size(), 1);
  // Zip "62701" and ZipExt "1234" are joined without a hyphen.
  EXPECT_EQ(again[0].mid(176, 9), "627011234");
  EXPECT_EQ(again[0].at(187), ' ');
  // A cancelled folder dialog writes nothing.
  QFile::remove(out + "/IRS8809");
  script.answerDialog(QDialog::Rejected, {}, "QFileDialog");
  w->bOK->click();
  script.verify();
  EXPECT_FALSE(QFile::exists(out + "/IRS8809"));
  w->close();
}

TEST_F(ExtensionWindowTest, ControlReportQuestionLeadsToThePrintDialog) {
  auto* w = new TfmExtensionOfTime;
  w->show();
  w->SetClientChecked("C1", true);
  w->SetKindChecked(1, true);
  AnswerFolder(out);
  script.answer(fvui::DialogResult::Yes, "Control Report");
  script.answerDialog(QDialog::Rejected);  // the print dialog: nothing printed
  w->bOK->click();
  script.verify();
  // Cancelling the print dialog leaves the file that was written before the question.
  EXPECT_EQ(Records(out + "/IRS8809").size(), 1);
  w->close();
}

TEST_F(ExtensionWindowTest, HelpButtonOpensTheWindowsTopicThroughTheHelpMapper) {
  QDir().mkpath(::UserGuideFolder);
  for (const char* name : {"HELPMAP.INI", "efile.html"}) {
    QFile f(::UserGuideFolder + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    if (QByteArray(name) == "HELPMAP.INI") f.write("[Topics]\n3690=efile.html#extension\n");
  }
  QStringList opened;
  // The callback stands in for opening a browser and holds a reference to the local list, so the
  // mapper is reset again before the test returns.
  ResetHelpMapper(::UserGuideFolder, [&opened](const QUrl& url) {
    opened << url.fileName() + "#" + url.fragment();
    return true;
  });
  auto* w = new TfmExtensionOfTime;
  w->show();
  QPushButton* help = nullptr;
  for (QPushButton* b : w->findChildren<QPushButton*>())
    if (b->text() == "&Help") help = b;
  ASSERT_TRUE(help);
  help->click();
  EXPECT_EQ(opened, QStringList{"efile.html#extension"});
  w->close();
  ResetHelpMapper(::UserGuideFolder);
}

TEST(ExtensionReport, SummaryNamesTheKindsAndTheRecipientNote) {
  TExtensionReportData data;
  data.TCC = "12ABC";
  data.TransmitterName = "TRANSMITTING CO";
  data.RecordCount = 4;
  data.RecipientCopiesOnly = true;
  data.Kinds = {"1097/1098/1099/W-2G/3921/3922", "5498"};
  data.Clients = {{"C1", "ONE", "111111111"}, {"C2", "TWO", "222222222"}};
  const QStringList lines = ExtensionReportSummary(data);
  // Total Filers counts the Clients entries, while the record count is taken from RecordCount as
  // given.
  EXPECT_EQ(lines.mid(0, 7),
            (QStringList{"Transmitter Control Code (TCC): 12ABC", "TRANSMITTING CO",
                         "Total Filers: 2", "File Record Count: 4",
                         "NOTE: Extension request is to furnish statements to recipients",
                         "DOCUMENTS REQUESTED:", " - 1097/1098/1099/W-2G/3921/3922"}));
  fvreport::MemoryRecordSource source;
  auto report = CreateExtensionReport(data, source);
  EXPECT_GE(report->generate(), 1);
  // The report has one record per client, hence 2 and not the file's 4.
  EXPECT_EQ(report->totals().records, 2);
  EXPECT_EQ(report->subtitles().first(), "( IRS8809 )");
}

}  // namespace
