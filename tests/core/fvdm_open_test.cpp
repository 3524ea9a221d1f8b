// Opening the current-year database: the shared tables and their seed rows, a second opening
// that changes nothing, the connection failures, the password request and the CFSP list.
#include <unistd.h>

#include <QFile>
#include <QLineEdit>

#include "core/fvdm/SeedData.h"
#include "core/fvdm/uGetPasswordDlg.h"
#include "tests/core/fvdm_fixture.h"

namespace fvdmtest {
namespace {

using fvdb::Row;

QVector<Row> Dump(fvdb::Database& db, const QString& table, const QString& columns,
                  const QString& order) {
  return db.select("SELECT " + columns + " FROM {" + table + "} ORDER BY " + order);
}

class OpenDatabaseTest : public DataModuleTest {};

TEST_F(OpenDatabaseTest, NewDatabaseIsSeeded) {
  Open();
  auto db = Peek();
  const QVector<Row> countries = Dump(*db, "Country", "Code, Country", "Counter");
  ASSERT_EQ(countries.size(), 265);
  EXPECT_EQ(countries.first(), Row({"AA", "Aruba"}));
  EXPECT_EQ(countries.last(), Row({"ZI", "Zimbabwe"}));
  for (int i = 0; i < countries.size(); ++i)
    EXPECT_EQ(countries[i][0].toString() + " " + countries[i][1].toString(), fvdm::CountryList()[i])
        << "row " << i;

  const QVector<Row> states = Dump(*db, "States", "Id, Name, CFSP, FIPSCode", "_rid");
  ASSERT_EQ(states.size(), 62);
  EXPECT_EQ(states.first(), Row({"99", "NJ FLI P.P. #", "", ""}));
  EXPECT_EQ(states[10], Row({"CO", "Colorado", "07", "08"}));
  EXPECT_EQ(states.last(), Row({"WY", "Wyoming", "", "56"}));
  const QVector<Row> cfsp = Dump(*db, "CFSPPS", "Id, CFSP", "_rid");
  ASSERT_EQ(cfsp.size(), 31);
  EXPECT_EQ(cfsp.first(), Row({"AL", "01"}));
  EXPECT_EQ(cfsp.last(), Row({"WI", "55"}));

  const QVector<Row> indicia =
      Dump(*db, "Indicia",
           "Active, Line1, Line2, Line3, Line4, Line5, IMBBID, IMBSID, SerialNumber", "Counter");
  ASSERT_EQ(indicia.size(), 1);
  EXPECT_EQ(indicia[0], Row({0, "FIRST-CLASS MAIL", "U.S. POSTAGE", "PAID", "CITY, STATE",
                             "PERMIT NO. XXXXX", "00", "700", 1}));
  const QVector<Row> transmitter =
      Dump(*db, "Transmitter", "ForeignEntity, PreferredMethod, PreparerCode", "_rid");
  ASSERT_EQ(transmitter.size(), 1);
  EXPECT_EQ(transmitter[0], Row({0, "2", "S"}));
  const QVector<Row> aca = Dump(*db, "ACATransmitter", "\"Foreign\"", "_rid");
  ASSERT_EQ(aca.size(), 1);
  EXPECT_EQ(aca[0], Row({0}));

  for (const char* table : {"Client", "CSID", "ALEGroup", "Transmissions", "Recipient", "Employee"})
    EXPECT_TRUE(db->tableExists(table)) << table;
  EXPECT_EQ(db->selectValue("SELECT COUNT(*) FROM {Recipient}").toInt(), 0);

  const QVector<Row> users =
      Dump(*db, "ActiveUsers", "UserID, ClientID, MyGuid, LogOff, MsgFrom", "_rid");
  ASSERT_EQ(users.size(), 1);
  EXPECT_EQ(users[0], Row({"alice", "", settings.SessionId, 0, ""}));
  EXPECT_TRUE(dm->SessionRegistered);
  EXPECT_FALSE(dm->ConnectFailed);
  EXPECT_EQ(main.count("SaveSettings(LastSession)"), 1);
  EXPECT_EQ(main.calls.last(), "EnableMainTimer()");
  EXPECT_TRUE(dm->Country.active());
  EXPECT_EQ(dm->Country.indexName(), "IX_COUNTRY");
  EXPECT_FALSE(dm->Transmissions.active()) << "the log is opened only while used";
  script.verify();
}

TEST_F(OpenDatabaseTest, SecondOpeningChangesNothing) {
  Open();
  auto before = Peek();
  const QStringList tables = {"Country",     "States",         "CFSPPS",    "Indicia",
                              "Transmitter", "ACATransmitter", "Recipient", "Employee"};
  QVector<QVector<Row>> first;
  for (const QString& t : tables) first << Dump(*before, t, "*", "_rid");
  before.reset();

  Reopen();
  auto after = Peek();
  for (int i = 0; i < tables.size(); ++i)
    EXPECT_EQ(Dump(*after, tables[i], "*", "_rid"), first[i]) << tables[i].toStdString();
  EXPECT_EQ(after->selectValue("SELECT COUNT(*) FROM {ActiveUsers}").toInt(), 1)
      << "the closed run removed its row; the new run wrote one";
}

TEST_F(OpenDatabaseTest, CfspStatesCompareWithoutCase) {
  TFVDM& fv = Open();
  struct Case {
    const char* state;
    bool expected;
  };
  for (const Case& c : {Case{"CO", true}, Case{"NJ", true}, Case{"", true}, Case{"co", true},
                        Case{"NY", false}, Case{"DC", false}, Case{"XX", false}})
    EXPECT_EQ(fv.IsCFSPState(c.state), c.expected) << c.state;
  EXPECT_EQ(fv.CfspStates.size(), 32);
}

TEST_F(OpenDatabaseTest, MissingFileShowsTheFailureBoxOnceAndCreatesNothing) {
  settings.DatabasePath = dir.file("2015DATA/Missing.abs");
  script.answer(fvui::DialogResult::Ok, "Failed to connect to " + settings.DatabasePath);
  TFVDM& fv = Open();
  EXPECT_TRUE(fv.ConnectFailed);
  EXPECT_FALSE(QFile::exists(settings.DatabasePath));
  ASSERT_EQ(script.prompts().size(), 1);
  const fvui::PromptRecord& box = script.prompts()[0];
  EXPECT_EQ(box.caption, "FV2015 Database Connection Error");
  EXPECT_TRUE(box.topMost);
  EXPECT_EQ(box.kind, fvui::MessageKind::Error);
  EXPECT_TRUE(
      box.text.endsWith("\r\n\r\nContact Vexmo technical support at 555-0100 for further "
                        "assistance."))
      << box.text.toStdString();
  EXPECT_FALSE(fv.Country.active());
  EXPECT_EQ(main.count("EnableMainTimer()"), 1) << "the program goes on without the tables";
  script.verify();
}

TEST_F(OpenDatabaseTest, WrongKeyReachesThePasswordPrompt) {
  settings.DatabasePassword = "not-the-key";
  script.answerDialog(
      QDialog::Accepted,
      [this](QDialog& d) {
        auto& prompt = static_cast<TfmGetPasswordDlg&>(d);
        EXPECT_EQ(prompt.windowTitle(), "Authentication");
        prompt.Password->setText(key);
      },
      "TfmGetPasswordDlg");
  TFVDM& fv = Open();
  EXPECT_FALSE(fv.ConnectFailed);
  EXPECT_TRUE(fv.Country.active());
  EXPECT_EQ(fv.ZADOVeroDoreBase.password(), key) << "the entry becomes the password";
  script.verify();
}

TEST_F(OpenDatabaseTest, CancelledPasswordPromptEndsTheProgram) {
  settings.DatabasePassword = "not-the-key";
  script.answerDialog(QDialog::Rejected, {}, "TfmGetPasswordDlg");
  EXPECT_THROW(Open(), fvdm::ProgramTerminated);
  EXPECT_EQ(main.terminated, 1);
  EXPECT_EQ(main.count("EnableMainTimer()"), 0);
}

TEST_F(OpenDatabaseTest, ReadOnlyDatabaseEndsTheProgram) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser can write any file";
  QFile::setPermissions(settings.DatabasePath, QFile::ReadOwner);
  script.answer(fvui::DialogResult::Ok, "You must have administrative rights to database");
  EXPECT_THROW(Open(), fvdm::ProgramTerminated);
  EXPECT_EQ(script.prompts().value(0).caption, "DATABASE IS READ ONLY");
}

}  // namespace
}  // namespace fvdmtest
