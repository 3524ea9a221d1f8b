// Last year's data in a new year: the one-row tables take the prior-year values of the columns
// both years have (refused values skipped), the lookup lists are copied row by row (refused
// rows skipped), and a missing prior-year database leaves the blank rows for the next run.
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "core/fvdm/DatabaseKey.h"
#include "core/fvdm/uGetPasswordDlg.h"
#include "core/schema/Schema.h"
#include "tests/core/fvdm_fixture.h"

namespace fvdmtest {
namespace {

// A definition without one column, or with one more: last year's table had another shape.
fvdb::TableDef Without(fvdb::TableDef def, const QString& column) {
  def.fields.removeAt(def.fieldIndex(column));
  for (fvdb::IndexDef& index : def.indexes)
    if (index.columnList().contains(column, Qt::CaseInsensitive)) index.columns.clear();
  def.indexes.removeIf([](const fvdb::IndexDef& i) { return i.columns.isEmpty(); });
  return def;
}

class PriorYearTest : public DataModuleTest {
 protected:
  void SetUp() override {
    DataModuleTest::SetUp();
    settings.PriorYearDatabasePath = dir.file("FV2014/FV2014.abs");
    settings.PriorYearPassword = "prior-year-key";
  }

  // The prior-year database with the tables the tests fill.
  std::unique_ptr<fvdb::Database> MakePriorYear() {
    CreateDatabaseFile(settings.PriorYearDatabasePath, settings.PriorYearPassword);
    auto db = std::make_unique<fvdb::Database>();
    db->setFileName(settings.PriorYearDatabasePath);
    db->setPassword(settings.PriorYearPassword);
    db->connect(false);
    return db;
  }

  void FillPriorYear(fvdb::Database& py, int recipients) {
    // Transmitter without ContactEmail and with a column this year does not know.
    fvdb::TableDef transmitter = Without(TransmitterTableDef(), "ContactEmail");
    transmitter.add("RetiredColumn", fvdb::FieldType::String, 10);
    py.createTable("Transmitter", transmitter);
    py.execSql(
        "INSERT INTO {Transmitter} (TIN, TCC, Name1, City, Zip, PreferredMethod, PreparerCode, "
        "ForeignEntity, RetiredColumn) VALUES ('123456789', '11A22', 'Last Year Inc', 'Salem', "
        "'972010001', '1', 'A', 0, 'gone')");
    // Indicia whose serial number was text: this year's integer column refuses it.
    fvdb::TableDef indicia = Without(IndiciaTableDef(), "SerialNumber");
    indicia.add("SerialNumber", fvdb::FieldType::String, 5);
    py.createTable("Indicia", indicia);
    py.execSql(
        "INSERT INTO {Indicia} (Counter, Active, Line1, IMBMID, SerialNumber) "
        "VALUES (7, 1, 'PRIOR LINE 1', '123456', 'abc')");
    py.createTable("ACATransmitter", ACATransmitterTableDef());
    py.execSql("INSERT INTO {ACATransmitter} (EIN, Name1) VALUES ('987654321', 'ACA Sender')");
    // Recipients without the primary key, so that one TIN appears twice.
    fvdb::TableDef recipient = RecipientTableDef();
    recipient.indexes.removeIf([](const fvdb::IndexDef& i) { return i.name == "RECIPIENT"; });
    py.createTable("Recipient", recipient);
    fvdb::WriteScope scope(py);
    for (int i = 0; i < recipients; ++i)
      py.execSql("INSERT INTO {Recipient} (TIN, Name1, City) VALUES (:tin, :name, 'Dover')",
                 {{"tin", QString("%1").arg(100000000 + i)}, {"name", QString("Payee %1").arg(i)}});
    py.execSql("INSERT INTO {Recipient} (TIN, Name1) VALUES ('100000000', 'Duplicate')");
    scope.commit();
    py.createTable("Employee", EmployeeTableDef());
    py.execSql(
        "INSERT INTO {Employee} (TIN, FirstName, LastName) VALUES ('222334444', 'Ann', "
        "'Lee'), ('333445555', 'Bo', 'Ray')");
  }
};

TEST_F(PriorYearTest, CopiesSkipMissingColumnsAndRefusedValues) {
  {
    auto py = MakePriorYear();
    FillPriorYear(*py, 501);
  }
  TFVDM& fv = Open();
  auto db = Peek();
  const fvdb::Row t = db->select(
      "SELECT TIN, TCC, Name1, City, Zip, PreferredMethod, PreparerCode, ContactEmail "
      "FROM {Transmitter}")[0];
  EXPECT_EQ(t, fvdb::Row({"123456789", "11A22", "Last Year Inc", "Salem", "972010001", "1", "A",
                          QVariant()}))
      << "the column last year lacked keeps its default";
  EXPECT_EQ(db->selectValue("SELECT COUNT(*) FROM {Transmitter}").toInt(), 1);

  const fvdb::Row ind =
      db->select("SELECT Counter, Active, Line1, Line2, IMBMID, SerialNumber FROM {Indicia}")[0];
  EXPECT_EQ(ind, fvdb::Row({1, 1, "PRIOR LINE 1", QVariant(), "123456", 1}))
      << "the refused serial number and the counter of last year stay this year's";
  EXPECT_EQ(db->selectValue("SELECT Name1 FROM {ACATransmitter}").toString(), "ACA Sender");

  EXPECT_EQ(db->selectValue("SELECT COUNT(*) FROM {Recipient}").toInt(), 501)
      << "the duplicate row is refused and skipped";
  EXPECT_EQ(db->selectValue("SELECT Name1 FROM {Recipient} WHERE TIN = '100000000'").toString(),
            "Payee 0");
  EXPECT_EQ(db->selectValue("SELECT COUNT(*) FROM {Employee}").toInt(), 2);
  EXPECT_EQ(main.count("ShowNotification(Initializing|Importing prior year recipient lookup "
                       "table...)"),
            1);
  EXPECT_EQ(main.count("ShowNotification(Initializing|Importing prior year employee lookup "
                       "table...)"),
            0)
      << "500 rows or fewer need no notice";
  EXPECT_GE(main.count("ShowNotification(|)"), 2) << "the notice is cleared after each copy";
  EXPECT_FALSE(fv.ABSPYearDataBase.isConnected()) << "last year is connected only while read";
  EXPECT_FALSE(fv.ZADOVeroDoreBase.inTransaction());
  script.verify();
}

TEST_F(PriorYearTest, MissingPriorYearLeavesBlankRowsAndTheNextRunRetries) {
  TFVDM& fv = Open();
  EXPECT_FALSE(QFile::exists(settings.PriorYearDatabasePath)) << "never created by reading";
  EXPECT_FALSE(fv.ABSPYearDataBase.isConnected());
  {
    auto db = Peek();
    EXPECT_EQ(db->select("SELECT ForeignEntity, PreferredMethod, PreparerCode, Name1 "
                         "FROM {Transmitter}"),
              QVector<fvdb::Row>({fvdb::Row({0, "2", "S", QVariant()})}));
    EXPECT_EQ(db->selectValue("SELECT Line1 FROM {Indicia}").toString(), "FIRST-CLASS MAIL");
  }
  {
    auto py = MakePriorYear();
    FillPriorYear(*py, 3);
  }
  Reopen();
  auto db = Peek();
  EXPECT_EQ(db->selectValue("SELECT COUNT(*) FROM {Transmitter}").toInt(), 1);
  EXPECT_EQ(db->selectValue("SELECT Name1 FROM {Transmitter}").toString(), "Last Year Inc")
      << "the blank row is filled on the next run";
  EXPECT_EQ(db->selectValue("SELECT Name1 FROM {ACATransmitter}").toString(), "ACA Sender");
  EXPECT_EQ(db->selectValue("SELECT Line1 FROM {Indicia}").toString(), "FIRST-CLASS MAIL")
      << "a row with values is never overwritten";
  EXPECT_EQ(db->selectValue("SELECT COUNT(*) FROM {Recipient}").toInt(), 3)
      << "the empty list is copied on the next run";
}

TEST_F(PriorYearTest, ListsThatHoldRowsAreNotCopiedAgain) {
  {
    auto py = MakePriorYear();
    FillPriorYear(*py, 3);
  }
  Open();
  {
    auto py = MakePriorYear();  // opens the existing file
    py->execSql(
        "INSERT INTO {Employee} (TIN, FirstName, LastName) VALUES ('444556666', 'Cy', "
        "'Poe')");
  }
  Reopen();
  auto db = Peek();
  EXPECT_EQ(db->selectValue("SELECT COUNT(*) FROM {Employee}").toInt(), 2);
  EXPECT_EQ(db->selectValue("SELECT COUNT(*) FROM {Recipient}").toInt(), 3);
}

// Last year's database made by another installation, with its own key: the program asks for
// that key through the password prompt, copies last year's rows once it opens, and keeps the
// key as the setting (the program folder's prior-year key file), so the next run opens it
// without asking. A cancelled prompt skips the copies and is not shown again in that run.
TEST_F(PriorYearTest, AnotherInstallationsKeyIsAskedForOnceAndKeptAsTheSetting) {
  const QString priorKey = settings.PriorYearPassword;
  {
    auto py = MakePriorYear();
    FillPriorYear(*py, 3);
  }
  settings.PriorYearPassword.clear();  // nothing configured: the installation's key fails
  const QString keyFile = dir.file(fvdm::kPriorYearKeyFileName);

  // Cancelled: asked once, however many prior-year tables the opening reads.
  script.answerDialog(QDialog::Rejected, {}, "TfmGetPasswordDlg");
  {
    TFVDM& fv = Open();
    EXPECT_FALSE(fv.ABSPYearDataBase.isConnected());
    auto db = Peek();
    EXPECT_EQ(db->selectValue("SELECT Name1 FROM {Transmitter}"), QVariant());
    EXPECT_EQ(db->selectValue("SELECT COUNT(*) FROM {Recipient}").toInt(), 0);
  }
  script.verify();
  EXPECT_FALSE(QFile::exists(keyFile));

  // The next run asks again; the key typed opens it, and the copies are made.
  int asked = 0;
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        ++asked;
        auto& prompt = static_cast<TfmGetPasswordDlg&>(d);
        EXPECT_EQ(prompt.windowTitle(), "Authentication");
        EXPECT_TRUE(prompt.Prompt->text().contains("FV2014.abs")) << "names the file";
        prompt.Password->setText(priorKey);
      },
      "TfmGetPasswordDlg");
  {
    TFVDM& fv = Reopen();
    EXPECT_EQ(fv.Settings().PriorYearPassword, priorKey);
    auto db = Peek();
    EXPECT_EQ(db->selectValue("SELECT Name1 FROM {Transmitter}").toString(), "Last Year Inc");
    EXPECT_EQ(db->selectValue("SELECT COUNT(*) FROM {Recipient}").toInt(), 3);
  }
  script.verify();
  EXPECT_EQ(asked, 1);
  ASSERT_TRUE(QFile::exists(keyFile));
  EXPECT_EQ(QFile(keyFile).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther),
            QFileDevice::Permissions())
      << "the key file is private";
  EXPECT_EQ(fvdm::LoadPriorYearKey(dir.path()), priorKey);

  // The setting as the program reads it at start-up: no prompt.
  settings.PriorYearPassword = fvdm::LoadPriorYearKey(dir.path());
  TFVDM& fv = Reopen();
  fv.RollForwardTableBeforeOpen(fv.RollForwardTable);
  EXPECT_TRUE(fv.ABSPYearDataBase.isConnected());
  script.verify();
}

}  // namespace
}  // namespace fvdmtest
