// The rules of the shared tables and the payer builders: client defaults and calculated
// fields, the address and telephone lines, the effective payer values, the indicia lines,
// country names, the ALEGroup checks, the Transmitter ZIP fields and the transmittal log.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>

#include "core/fvdm/TransmittalNames.h"
#include "platform/ui/SilentAbort.h"
#include "tests/core/fvdm_fixture.h"

namespace fvdmtest {
namespace {

class RulesTest : public DataModuleTest {
 protected:
  void SetUp() override {
    DataModuleTest::SetUp();
    Open();
  }
  // A new client row with the given values, posted, current.
  void AddClient(const QString& id, const QVariantMap& values) {
    dm->Client.append();
    dm->Client.fieldByName("Id").setAsString(id);
    for (auto it = values.begin(); it != values.end(); ++it)
      dm->Client.fieldByName(it.key()).setValue(it.value());
    dm->Client.post();
    ASSERT_TRUE(dm->Client.findKey({id}));
  }
  void Set(const QVariantMap& values) {
    dm->Client.edit();
    for (auto it = values.begin(); it != values.end(); ++it)
      dm->Client.fieldByName(it.key()).setValue(it.value());
    dm->Client.post();
  }
  static QStringList Lines(const TClientAddressRecord& r) {
    return {r.Line1, r.Line2, r.Line3, r.Line4, r.Line5};
  }
};

TEST_F(RulesTest, NewClientDefaultsAndCalculatedFields) {
  AddClient("ABC", {{"TIN", "123456789"},
                    {"ACAFirstName", " Ann "},
                    {"ACALastName", "Lee"},
                    {"ACASuffix", "Jr"},
                    {"DFirstName", "Bo"}});
  fvdb::Table& c = dm->Client;
  EXPECT_EQ(c.fieldByName("TaxYear").asString(), "2015");
  EXPECT_EQ(c.fieldByName("LockedForms").asString(), QString(64, '0'));
  EXPECT_EQ(c.fieldByName("TINType").asString(), "EIN");
  EXPECT_EQ(c.fieldByName("W2TypeOfEmployer").asString(), "R");
  EXPECT_EQ(c.fieldByName("W2KindOfEmployer").asString(), "N");
  EXPECT_EQ(c.fieldByName("MMREFTaxCode").asString(), "?");
  EXPECT_TRUE(c.fieldByName("W2ComputeFICA").asBoolean());
  EXPECT_TRUE(c.fieldByName("PrintTelephone").asBoolean());
  EXPECT_FALSE(c.fieldByName("CorporateApplies").asBoolean());
  EXPECT_FALSE(c.fieldByName("Foreign").isNull());
  EXPECT_EQ(c.fieldByName("T98TotalShares").asCurrency(), fvdb::Currency());
  EXPECT_EQ(c.fieldByName("Password5CM").asString(), "");
  EXPECT_EQ(c.fieldByName("ACAContact").asString(), "Ann Lee Jr");
  EXPECT_EQ(c.fieldByName("DGEContact").asString(), "Bo");
  EXPECT_EQ(c.fieldByName("TaxPayerID").asString(), "12-3456789");
  main.suppressDashes = true;
  c.refresh();
  EXPECT_EQ(c.fieldByName("TaxPayerID").asString(), "123456789");
}

TEST_F(RulesTest, AddressLinesCompactUpward) {
  AddClient("A1", {{"Name1", "Acme Corp"},
                   {"Street1", "1 Main St"},
                   {"City", "Springfield"},
                   {"State", "IL"},
                   {"Zip", "62701"},
                   {"ZipExt", "1234"}});
  TClientAddressRecord r;
  dm->GetClientAddress(r, false);
  EXPECT_EQ(Lines(r), QStringList({"Acme Corp", "1 Main St", "Springfield IL 62701-1234", "", ""}));

  Set({{"Name1", ""}, {"Name2", "Second Name"}});
  dm->GetClientAddress(r, false);
  EXPECT_EQ(Lines(r),
            QStringList({"Second Name", "1 Main St", "Springfield IL 62701-1234", "", ""}));

  Set({{"Name1", "Acme Corp"}, {"Name2", "c/o Treasurer"}, {"Street2", "Suite 9"}});
  dm->GetClientAddress(r, false);
  EXPECT_EQ(Lines(r),
            QStringList({"Acme Corp", "1 Main St", "Suite 9", "Springfield IL 62701-1234", ""}))
      << "five lines without KeepName2 drop the second name line";
  dm->GetClientAddress(r, true);
  EXPECT_EQ(Lines(r), QStringList({"Acme Corp", "c/o Treasurer", "1 Main St", "Suite 9",
                                   "Springfield IL 62701-1234"}));

  Set({{"City", "Very Long City Name Town"}});
  dm->GetClientAddressNarrow(r, true);
  EXPECT_LE(r.Line5.size(), 32);
  EXPECT_TRUE(r.Line5.endsWith("IL 62701-1234")) << r.Line5.toStdString();

  Set({{"Foreign", true},
       {"Street3", "Toronto"},
       {"MMREFForeignState", "ON"},
       {"MMREFPostalCode", "M5V 2T6"}});
  TClientAddressRecord three;
  three.Line4 = "kept";
  dm->GetClientAddress3(three);
  EXPECT_EQ(Lines(three), QStringList({"Acme Corp", "1 Main St", "Toronto ON M5V 2T6", "kept", ""}))
      << "three lines, no compaction, lines 4 and 5 untouched";
}

TEST_F(RulesTest, TelephoneLine) {
  AddClient("T1", {{"TelephoneForQuestions", "5551234567"}, {"ContactForQuestions", " Pat "}});
  QString line = "stale";
  dm->GetTelephoneLine(false, line);
  EXPECT_EQ(line, "");
  dm->GetTelephoneLine(true, line);
  EXPECT_EQ(line, "Telephone: 5551234567");
  Set({{"PrintContact", true}});
  dm->GetTelephoneLine(true, line);
  EXPECT_EQ(line, "5551234567/Pat");
}

TEST_F(RulesTest, EffectivePayerFollowsTheCorporateBlock) {
  AddClient("E1", {{"Name1", "Own"},
                   {"CorporateName1", "Parent Co"},
                   {"Zip", "11111"},
                   {"CorporateZip", "22222"},
                   {"CorporateForeign", true}});
  EXPECT_EQ(dm->EffectiveName1(), "Own");
  EXPECT_FALSE(dm->EffectiveForeign());
  Set({{"CorporateApplies", true}});
  EXPECT_EQ(dm->EffectiveName1(), "Parent Co");
  EXPECT_EQ(dm->EffectiveZip(), "22222");
  EXPECT_TRUE(dm->EffectiveForeign());
}

TEST_F(RulesTest, IndiciaLinesAndBarcodeIds) {
  dm->Indicia.first();
  dm->Indicia.edit();
  for (const char* f : {"Line1", "Line3", "Line5"}) dm->Indicia.fieldByName(f).setAsString("");
  dm->Indicia.fieldByName("Line2").setAsString(" SECOND ");
  dm->Indicia.fieldByName("Line4").setAsString("FOURTH");
  dm->Indicia.fieldByName("IMBMID").setAsString("123456");
  dm->Indicia.post();
  IndiciaLines.Line5 = "stale";
  dm->LoadIndicia();
  EXPECT_EQ(IndiciaLines.Line1, "");
  EXPECT_EQ(IndiciaLines.Line5, "") << "inactive: all empty";
  EXPECT_TRUE(main.calls.contains("SetImbIds(00,700,123456)"));
  dm->Indicia.edit();
  dm->Indicia.fieldByName("Active").setAsBoolean(true);
  dm->Indicia.post();
  dm->LoadIndicia();
  EXPECT_EQ(QStringList({IndiciaLines.Line1, IndiciaLines.Line2, IndiciaLines.Line3,
                         IndiciaLines.Line4, IndiciaLines.Line5}),
            QStringList({"SECOND", "FOURTH", "", "", ""}));
}

TEST_F(RulesTest, CountryNames) {
  struct Case {
    const char* code;
    const char* name;
  };
  for (const Case& c : {Case{"CA", "CANADA"}, Case{" ca ", "CANADA"}, Case{"uk", "UNITED KINGDOM"},
                        Case{"ZI", "ZIMBABWE"}, Case{"QQ", ""}, Case{"", ""}, Case{"A", ""}})
    EXPECT_EQ(dm->CountryName(c.code), c.name) << c.code;
  EXPECT_EQ(dm->Country.indexName(), "IX_COUNTRY");
}

TEST_F(RulesTest, AleGroupHoldsThirtyMembersWithTheirChecks) {
  main.activeClientId = "ABC";
  dm->FilterALEGroup("ABC");
  dm->StartTransaction();  // one commit for the thirty rows
  for (int i = 0; i < 30; ++i) {
    dm->ALEGroup.append();
    dm->ALEGroup.fieldByName("Name1").setAsString(QString("Member %1").arg(i));
    dm->ALEGroup.fieldByName("TIN").setAsString("123456789");
    dm->ALEGroup.fieldByName("MFTE").setAsInteger(10 + i);
    dm->ALEGroup.post();
  }
  dm->Commit();
  EXPECT_EQ(dm->ALEGroup.recordCount(), 30);
  dm->ALEGroup.first();
  EXPECT_EQ(dm->ALEGroup.fieldByName("ClientID").asString(), "ABC");
  EXPECT_EQ(dm->ALEGroup.fieldByName("MFTE").asInteger(), 39) << "largest first";
  EXPECT_EQ(dm->ALEGroup.fieldByName("EIN").asString(), "12-3456789");

  script.answer(fvui::DialogResult::Ok);
  EXPECT_THROW(dm->ALEGroup.append(), fvui::SilentAbort);
  EXPECT_EQ(script.prompts().last().text, "A maximum of 30 ALE Group members is allowed.");
  EXPECT_EQ(dm->ALEGroup.state(), fvdb::DatasetState::Browse);

  dm->FilterALEGroup("XYZ");
  main.activeClientId = "XYZ";
  struct Case {
    const char* name;
    const char* tin;
    int mfte;
    const char* message;
  };
  for (const Case& c :
       {Case{" ", "123456789", 5, "Member name is required."},
        Case{"Beta", "", 5, "EIN is required."},
        Case{"Beta", "123456789", 0, "Average monthly employee count is required."}}) {
    script.answer(fvui::DialogResult::Ok);
    dm->ALEGroup.append();
    dm->ALEGroup.fieldByName("Name1").setAsString(c.name);
    dm->ALEGroup.fieldByName("TIN").setAsString(c.tin);
    dm->ALEGroup.fieldByName("MFTE").setAsInteger(c.mfte);
    EXPECT_THROW(dm->ALEGroup.post(), fvui::SilentAbort) << c.message;
    EXPECT_EQ(script.prompts().last().text, c.message);
    EXPECT_EQ(dm->ALEGroup.state(), fvdb::DatasetState::Insert) << "the row stays in insert";
    dm->ALEGroup.cancel();
  }
  script.verify();
}

TEST_F(RulesTest, TransmitterZipFields) {
  struct Case {
    const char* zip;
    const char* code;
    const char* ext;
  };
  for (const Case& c : {Case{"123456789", "12345-6789", "6789"}, Case{"12345", "12345", ""},
                        Case{" 12345 ", "12345", ""}, Case{"", "", ""}}) {
    dm->Transmitter.first();
    dm->Transmitter.edit();
    dm->Transmitter.fieldByName("Zip").setAsString(c.zip);
    dm->Transmitter.fieldByName("SubmitterZip").setAsString(c.zip);
    dm->Transmitter.fieldByName("EIN").setAsString("987654321");
    dm->Transmitter.post();
    EXPECT_EQ(dm->Transmitter.fieldByName("ZipCode").asString(), c.code) << c.zip;
    EXPECT_EQ(dm->Transmitter.fieldByName("ZipExt").asString(), c.ext) << c.zip;
    EXPECT_EQ(dm->Transmitter.fieldByName("SubmitterZipCode").asString(), c.code) << c.zip;
    EXPECT_EQ(dm->Transmitter.fieldByName("SubmitterEIN").asString(), "98-7654321");
  }
}

TEST_F(RulesTest, FieldLabelsForOtherWindowsGrids) {
  fvdb::Field& tax = dm->Csid.fieldByName("StateIndicator");
  EXPECT_EQ(tax.displayLabel(), "Tax");
  EXPECT_EQ(tax.displayWidth(), 3);
  EXPECT_FALSE(dm->Csid.fieldByName("ClientID").visible());
  EXPECT_EQ(dm->ActiveUsers.fieldByName("MyGuid").displayLabel(), "Session ID");
  EXPECT_EQ(dm->ALEGroup.fieldByName("TIN").displayLabel(), "EIN");
  EXPECT_FALSE(dm->ALEGroup.fieldByName("TIN").visible());
  dm->Transmissions.open();
  EXPECT_EQ(dm->Transmissions.fieldByName("FileSpec").displayLabel(), "Transmittal");
  EXPECT_TRUE(dm->Transmissions.fieldByName("FileSpec").alignment() & Qt::AlignHCenter);
  EXPECT_FALSE(dm->Transmissions.fieldByName("Id").alignment() & Qt::AlignHCenter);
  EXPECT_FALSE(dm->Transmissions.fieldByName("FilePath").visible());
  dm->Transmissions.close();
}

TEST(TransmittalNames, CodesStampsAndManifests) {
  EXPECT_EQ(fvdm::MakeFormTypeCode("1095-C"), "1094/1095C");
  EXPECT_EQ(fvdm::MakeFormTypeCode("1095-B"), "1094/1095B");
  EXPECT_EQ(fvdm::MakeFormTypeCode(""), "1094/1095");
  EXPECT_EQ(fvdm::MakeManifestFileName("1094C_Request_BB123.xml"),
            "1094C_Request_BB123_Manifest.xml");
  EXPECT_EQ(fvdm::MakeManifestFileName("a.xml.xml"), "a_Manifest.xml.xml");
  EXPECT_EQ(fvdm::MakeManifestFileName("A.XML"), "_ManifestA.XML") << "compared with case";
  // A "Z" stamp is UTC, whatever the local zone.
  const QDateTime when(QDate(2016, 1, 31), QTime(23, 30, 5), QTimeZone(-5 * 3600));
  EXPECT_EQ(fvdm::MakeIrsTimestamp(when), "2016-02-01T04:30:05Z");
  EXPECT_EQ(fvdm::MakeIrsTimestamp().size(), 20);
}

TEST_F(RulesTest, TransmittalLogAndDeletion) {
  const QString scenarios = settings.ScenariosFolder;
  QDir().mkpath(scenarios);
  const QString file = scenarios + "/1094C_Request_T1.xml";
  const QString manifest = scenarios + "/1094C_Request_T1_Manifest.xml";
  for (const QString& f : {file, manifest}) {
    QFile out(f);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  }
  EXPECT_TRUE(dm->LogTransmission("abc", "2015", "1095-C", file, "T", " note ", 12, 1, 4096));
  EXPECT_FALSE(dm->Transmissions.active()) << "closed again";
  auto db = Peek();
  const fvdb::Row row = db->select(
      "SELECT Id, TaxYear, FormType, FilePath, FileSpec, TotalPayees, TotalPayers, FileSize, "
      "FType, TType, ReceiptID, Notes, TimeStamp FROM {Transmissions}")[0];
  EXPECT_EQ(row.mid(0, 12),
            fvdb::Row({"ABC", "2015", "1094/1095C", scenarios + "/", "1094C_Request_T1.xml", 12, 1,
                       4096, "T", "", "", " note \r\n"}));
  EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$")
                  .match(row[12].toString())
                  .hasMatch());

  // A test transmittal in the scenarios folder goes with its files, without a question.
  dm->Transmissions.open();
  dm->Transmissions.first();
  dm->Transmissions.deleteRecord();
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_FALSE(QFile::exists(manifest));
  EXPECT_TRUE(dm->Transmissions.active()) << "reopened when empty";
  script.verify();

  // Elsewhere the user is asked; Cancel keeps the row and the file.
  const QString other = dir.file("AIR/1094C_Request_T2.xml");
  QDir().mkpath(dir.file("AIR"));
  {
    QFile out(other);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  }
  dm->LogTransmission("ABC", "2015", "1095-C", other, "T", "", 1, 1, 1);
  dm->Transmissions.open();
  dm->Transmissions.first();
  script.answer(fvui::DialogResult::Cancel, "Remove the associated transmittal (above) as well?");
  EXPECT_THROW(dm->Transmissions.deleteRecord(), fvui::SilentAbort);
  EXPECT_EQ(script.prompts().last().caption, "1094C_Request_T2.xml");
  EXPECT_EQ(script.prompts().last().defaultButton, 2) << "Cancel is the default";
  EXPECT_EQ(dm->Transmissions.recordCount(), 1);
  script.answer(fvui::DialogResult::No);
  dm->Transmissions.deleteRecord();
  EXPECT_TRUE(QFile::exists(other)) << "No keeps the files";

  // A production file with a receipt id cannot be deleted.
  dm->LogTransmission("ABC", "2015", "1095-C", other, "P", "", 1, 1, 1);
  db->execSql("UPDATE {Transmissions} SET ReceiptID = '1095C-16-00000001'");
  dm->Transmissions.open();
  dm->Transmissions.first();
  script.answer(fvui::DialogResult::Ok,
                "A Receipt ID exists on transmittal\r\n\r\n"
                "1094C_Request_T2.xml");
  EXPECT_THROW(dm->Transmissions.deleteRecord(), fvui::SilentAbort);
  EXPECT_EQ(script.prompts().last().caption, "Production File Not Deleted!");
  EXPECT_EQ(dm->Transmissions.recordCount(), 1);
  script.verify();
}

}  // namespace
}  // namespace fvdmtest
