// The manifest tool in the assembled program: Module > "Manifest Management and Testing..." opens
// the window over the logged transmittals; "Create Manifest..." on a saved 1094-C/1095-C
// transmittal writes its manifest (valid against the IRS UI business header schema, with the
// transmittal's byte size and MD5, a unique transmission id of the IRS shape), renames the
// transmittal to its request name and records both in the row; the receipt id and the status
// follow. A transmittal that vanished, or one already accepted, is refused and keeps its row.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>

#include "core/fvdm/FVDMod.h"
#include <QFileDialog>

#include "forms/aca/AirXml1095B.h"
#include "forms/aca/AirXml1095C.h"
#include "forms/aca/Manifesting.h"
#include "forms/aca/XMLOptions.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/DbControls.h"
#include "tests/app/app_fixture.h"
#include "tests/forms/1095c/air_reader.h"

namespace apptest {
namespace {

struct ManifestRow {
  QString FileSpec, TType, TCC, UUID, MD5, ReceiptID, TStatus;
  qint64 FileSize = 0;
};

ManifestRow ReadRow() {
  const auto rows = FVDM->ZADOVeroDoreBase.select(
      "SELECT FileSpec, TType, TCC, UUID, MD5CheckSum, ReceiptID, TStatus, FileSize FROM "
      "{Transmissions}");
  ManifestRow r;
  if (rows.size() != 1) return r;
  r.FileSpec = rows[0][0].toString();
  r.TType = rows[0][1].toString();
  r.TCC = rows[0][2].toString();
  r.UUID = rows[0][3].toString();
  r.MD5 = rows[0][4].toString();
  r.ReceiptID = rows[0][5].toString();
  r.TStatus = rows[0][6].toString();
  r.FileSize = rows[0][7].toLongLong();
  return r;
}

class AirManifestProgramTest : public AssembledProgramTest {
 protected:
  QString Shown() const {
    QStringList out;
    for (const fvui::PromptRecord& r : script.prompts()) out << r.caption + ": " + r.text;
    return out.join("|");
  }
  fvtest::TestDir out;
  QString transmittal;

  // A saved 1094-C/1095-C transmittal of client ABC, logged as the e-file run logs it: the 1094-C
  // corrected or not, and one return per flag of `correctedReturns` (corrected or not).
  void SaveTransmittal(bool corrected1094 = false,
                       const QVector<bool>& correctedReturns = {false}) {
    if (transmittal.isEmpty()) SelectPayer();
    aca::TXML1095C w(out.path(), "ABC", "2015");
    w.NewTransmittal();
    aca::T1094CData d;
    d.TaxYear = "2015";
    d.Employer.Name1 = "ACME SUPPLY";
    d.Employer.TINType = "EIN";
    d.Employer.EIN = "361234567";
    d.Employer.ContactFirst = "JO";
    d.Employer.ContactLast = "RAY";
    d.Employer.Telephone = "2175551212";
    d.Employer.Address = {"1 MAIN ST", "", "SPRINGFIELD", "IL", "62701", "", false, "", "", "", ""};
    d.AttachedCount = int(correctedReturns.size());
    d.Corrected = corrected1094;
    w.Add1094C(d);
    for (const bool corrected : correctedReturns) {
      aca::T1095CData r;
      r.FirstName = "ANN";
      r.LastName = "LEE";
      r.SSN = "111223333";
      r.Address = d.Employer.Address;
      r.Offer[0].OfferCode = "1A";
      r.Corrected = corrected;
      if (corrected) r.CorrectedRecordId = "1095C-15-00012345|1|1";
      w.AddReturn(r, "2015");
    }
    w.Finish();
    ASSERT_TRUE(w.Commit());
    transmittal = w.FileName();
    ASSERT_TRUE(FVDM->LogTransmission("ABC", "2015", "1095-C", transmittal, "P",
                                      "FILER = ACME SUPPLY", int(correctedReturns.size()), 1,
                                      QFileInfo(transmittal).size()));
    fvMain->SettingsKey().writeString("Efile\\FV2015", "AIRSoftwareIdC", "15A0012345");
    fvMain->SettingsKey().writeString("Efile\\FV2015", "AIRVendorTelephone", "8005551234");
  }

  static void FillTransmitter(TfmManifestDetail& d) {
    d.edName1->setText("Filing Services, Inc.");
    d.edStreet1->setText("77 Lake Rd");
    d.edCity->setText("Chicago");
    d.edState->setText("il");
    d.edZip->setText("60601");
    d.edEIN->setText("98765432");
    d.edTCC->setText("bbc0d");
    d.edACAFirstName->setText("Lu");
    d.edACALastName->setText("Park");
    d.edACATelephone->setText("(312) 555-0000");
  }
};

TEST_F(AirManifestProgramTest, ManifestIsCreatedForASavedTransmittal) {
  SaveTransmittal();
  const QByteArray original = airtest::ReadBytes(transmittal);
  const QString md5 = QCryptographicHash::hash(original, QCryptographicHash::Md5).toHex();
  int rowsShown = -1;
  QString typeOffered;
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        auto& m = static_cast<TfmManifesting&>(d);
        EXPECT_EQ(m.windowTitle(), "Manifest Management and Testing");
        rowsShown = m.MGrid->rowCount();
        EXPECT_EQ(m.MGrid->item(0, 2)->text(), "1094/1095C");
        EXPECT_FALSE(m.btReceiptID->isEnabled());  // not manifested yet
        m.btManifest->click();
        EXPECT_EQ(m.MGrid->item(0, 6)->text(), "O");
        EXPECT_TRUE(m.btReceiptID->isEnabled());
      },
      "fmManifesting");
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& m = static_cast<TfmManifestDetail&>(d);
        EXPECT_TRUE(m.rbOriginals->isChecked());
        EXPECT_FALSE(m.rbCorrections->isEnabled());
        EXPECT_TRUE(m.rbReplacement->isEnabled());
        typeOffered = m.pnSoftwareID->text();
        FillTransmitter(m);
        m.btCreateManifest->click();
      },
      "fmManifestDetail");
  Click("Module", "Manifest Management and Testing...");
  script.verify();
  EXPECT_EQ(rowsShown, 1);
  EXPECT_EQ(typeOffered, "15A0012345 (P)");

  const ManifestRow row = ReadRow();
  EXPECT_TRUE(QRegularExpression("^1094C_Request_BBC0D_\\d{8}T\\d{9}Z\\.xml$")
                  .match(row.FileSpec)
                  .hasMatch())
      << row.FileSpec.toStdString();
  EXPECT_EQ(row.TType, "O");
  EXPECT_EQ(row.TCC, "BBC0D");
  EXPECT_EQ(row.MD5, md5);
  EXPECT_EQ(row.FileSize, original.size());
  EXPECT_EQ(row.ReceiptID, "");
  // The transmittal bears its request name now, unchanged; the manifest lies beside it.
  EXPECT_FALSE(QFileInfo::exists(transmittal));
  EXPECT_EQ(airtest::ReadBytes(out.file(row.FileSpec)), original);
  const QString manifest = out.file(QString(row.FileSpec).replace(".xml", "_Manifest.xml"));
  ASSERT_TRUE(QFileInfo::exists(manifest));
  EXPECT_EQ(airtest::SchemaErrors(manifest, airtest::kManifestSchema).toStdString(), "");
  const QByteArray bytes = airtest::ReadBytes(manifest);
  EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
  EXPECT_FALSE(bytes.contains("xmlns=\"\""));
  auto root = airtest::ReadXml(manifest);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name, "p:ACAUIBusinessHeader");
  const QString utid = root->textAt("acaBusHeader:ACABusinessHeader/UniqueTransmissionId");
  EXPECT_TRUE(QRegularExpression(
                  "^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}:SYS12:BBC0D::T$")
                  .match(utid)
                  .hasMatch())
      << utid.toStdString();
  EXPECT_EQ(utid.left(36), row.UUID);
  EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$")
                  .match(root->textAt("acaBusHeader:ACABusinessHeader/irs:Timestamp"))
                  .hasMatch());
  const airtest::Node* dtl = root->child("ACATransmitterManifestReqDtl");
  ASSERT_TRUE(dtl);
  EXPECT_EQ(dtl->names(),
            QStringList({"PaymentYr", "PriorYearDataInd", "irs:EIN", "TransmissionTypeCd",
                         "TestFileCd", "TransmitterNameGrp", "CompanyInformationGrp",
                         "VendorInformationGrp", "TotalPayeeRecordCnt", "TotalPayerRecordCnt",
                         "SoftwareId", "FormTypeCd", "irs:BinaryFormatCd",
                         "irs:ChecksumAugmentationNum", "irs:AttachmentByteSizeNum",
                         "DocumentSystemFileNm"}));
  EXPECT_EQ(dtl->textAt("PriorYearDataInd"), "0");
  EXPECT_EQ(dtl->textAt("irs:EIN"), "098765432");
  EXPECT_EQ(dtl->textAt("TransmitterNameGrp/BusinessNameLine1Txt"), "Filing Services Inc");
  EXPECT_EQ(dtl->textAt("CompanyInformationGrp/ContactPhoneNum"), "3125550000");
  EXPECT_EQ(dtl->textAt("CompanyInformationGrp/MailingAddressGrp/USAddressGrp/USStateCd"), "IL");
  EXPECT_EQ(dtl->textAt("VendorInformationGrp/ContactNameGrp/PersonFirstNm"), "EFILE");
  EXPECT_EQ(dtl->textAt("irs:ChecksumAugmentationNum"), md5);
  EXPECT_EQ(dtl->textAt("irs:AttachmentByteSizeNum"), QString::number(original.size()));
  EXPECT_EQ(dtl->textAt("DocumentSystemFileNm"), row.FileSpec);
  EXPECT_EQ(dtl->textAt("FormTypeCd"), "1094/1095C");

  // The receipt id, then the status "accepted with errors".
  script.clear();
  script.setAcceptNotices(true);
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        auto& m = static_cast<TfmManifesting&>(d);
        m.btReceiptID->click();
        EXPECT_TRUE(m.btStatus->isEnabled());
        m.btStatus->click();
        EXPECT_EQ(m.MGrid->item(0, 8)->text(), "E");
        // An accepted transmission is not manifested again.
        m.btManifest->click();
      },
      "fmManifesting");
  script.answerInput(QString("1095c-16-0000123"), "Format = 1095C-YY-XXXXXXXX");  // too short
  script.answerInput(QString("1095c-16-00001234"), "Format = 1095C-YY-XXXXXXXX");
  script.answer(fvui::DialogResult::Yes, "Was the status of this transmission");
  script.answer(fvui::DialogResult::Yes, "click 'Yes' for further instructions");
  Click("Module", "Manifest Management and Testing...");
  script.verify();
  const ManifestRow after = ReadRow();
  EXPECT_EQ(after.ReceiptID, "1095C-16-00001234");
  EXPECT_EQ(after.TStatus, "E");
  EXPECT_EQ(after.FileSpec, row.FileSpec);
  EXPECT_FALSE(Shown().contains("Invalid Format"));  // told on the main window, not in a box
  EXPECT_TRUE(Shown().contains("Unable to Manifest!\r\n\r\nTransmission already accepted."));
}

// Originals and corrections mixed within one level of the transmittal (its 1094-C, or its
// returns) are refused with one "Unable to Manifest!"; a level of corrections alone (the 1094-C
// marked corrected over original returns, or corrected returns) opens the manifest options in
// corrections mode.
TEST_F(AirManifestProgramTest, MixedCorrectionsAreRefusedAndCorrectionsOpenTheirMode) {
  struct Case {
    const char* name;
    bool corrected1094;
    QVector<bool> returns;
    bool refused;
  } cases[] = {
      {"an original and a corrected return", false, {false, true}, true},
      {"the 1094-C corrected, its return an original", true, {false}, false},
      {"corrected returns", false, {true, true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {Transmissions}");
    SaveTransmittal(c.corrected1094, c.returns);
    script.clear();
    script.setAcceptNotices(true);  // the refusal's box has only OK
    bool corrections = false, originalsOffered = true, dialogShown = false;
    script.answerDialog(
        QDialog::Accepted, [](QDialog& d) { static_cast<TfmManifesting&>(d).btManifest->click(); },
        "fmManifesting");
    if (!c.refused)
      script.answerDialog(
          QDialog::Rejected,
          [&](QDialog& d) {
            auto& m = static_cast<TfmManifestDetail&>(d);
            dialogShown = true;
            corrections = m.rbCorrections->isChecked() && m.rbCorrections->isEnabled();
            originalsOffered = m.rbOriginals->isEnabled();
          },
          "fmManifestDetail");
    Click("Module", "Manifest Management and Testing...");
    EXPECT_EQ(script.pending(), 0) << Shown().toStdString();
    if (c.refused) {
      const fvui::PromptRecord* box = nullptr;
      for (const fvui::PromptRecord& r : script.prompts())
        if (r.type == fvui::PromptType::Message) box = &r;
      ASSERT_TRUE(box);
      EXPECT_EQ(box->text,
                "Unable to Manifest!\r\n\r\nTransmittal contains both Corrections and Originals.");
      EXPECT_EQ(box->kind, fvui::MessageKind::Warning);
      EXPECT_EQ(box->caption, QFileInfo(transmittal).fileName());
      EXPECT_EQ(ReadRow().TCC, "");
    } else {
      EXPECT_TRUE(dialogShown);
      EXPECT_TRUE(corrections);
      EXPECT_FALSE(originalsOffered);
    }
  }
}

// A receipt id of the wrong form is told on the main window (the status text and a notice
// titled "Invalid Format" with what was typed) while the question is asked again; no box has
// to be clicked away, and the next answer clears both.
TEST_F(AirManifestProgramTest, MalformedReceiptIdIsToldOnTheMainWindow) {
  SaveTransmittal();
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {Transmissions} SET TCC = 'BBC0D', TType = 'O'");
  class NoticeAtInput : public fvui::ScriptedPrompter {
   public:
    QStringList seen;  // the notice and the status text as each input box comes up
   protected:
    std::optional<QString> doInputBox(const fvui::InputRequest& request) override {
      seen << fvMain->CurrentNotice().Title + " / " + fvMain->CurrentNotice().Text + " / " +
                  fvMain->pnMessages->text();
      return ScriptedPrompter::doInputBox(request);
    }
  } hooked;
  fvui::ScopedPrompter use(hooked);
  hooked.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmManifesting&>(d).btReceiptID->click(); },
      "fmManifesting");
  hooked.answerInput(QString("1095B-16-00001234"), "Format = 1095C-YY-XXXXXXXX");  // other form
  hooked.answerInput(QString("1095c-16-00001234"), "Format = 1095C-YY-XXXXXXXX");
  Click("Module", "Manifest Management and Testing...");
  hooked.verify();
  ASSERT_EQ(hooked.seen.size(), 2);
  EXPECT_FALSE(hooked.seen[0].contains("Invalid Format"));
  EXPECT_TRUE(hooked.seen[1].startsWith("Invalid Format / 1095B-16-00001234 / "))
      << hooked.seen[1].toStdString();
  EXPECT_TRUE(hooked.seen[1].contains("1095B-16-00001234"));
  for (const fvui::PromptRecord& r : hooked.prompts()) EXPECT_NE(r.caption, "Invalid Format");
  EXPECT_FALSE(fvMain->CurrentNotice().Visible);
  EXPECT_EQ(fvMain->pnMessages->text(), "");
  EXPECT_EQ(ReadRow().ReceiptID, "1095C-16-00001234");
}

// A foreign transmitter: the country is chosen from the list by its name; the manifest names
// the country by its code in the foreign address (valid against the IRS schema) and the
// transmitter row keeps the code.
TEST_F(AirManifestProgramTest, ForeignTransmitterCountryChosenFromTheList) {
  SaveTransmittal();
  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmManifesting&>(d).btManifest->click(); },
      "fmManifesting");
  bool listed = false;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& m = static_cast<TfmManifestDetail&>(d);
        FillTransmitter(m);
        m.chForeignEntity->setChecked(true);
        m.edFCity->setText("Toronto");
        m.edFState->setText("Ontario");
        m.edPostal->setText("m5v 2t6");
        // The user drops the list down and picks the row that reads "Canada".
        QComboBox* box = m.coCountry;
        box->showPopup();
        for (int r = 0; r < box->model()->rowCount() && !listed; ++r) {
          if (box->model()->index(r, 1).data().toString() != "Canada") continue;
          box->view()->setCurrentIndex(box->model()->index(r, box->modelColumn()));
          QTest::keyClick(box->view(), Qt::Key_Return);
          listed = true;
        }
        m.btCreateManifest->click();
      },
      "fmManifestDetail");
  Click("Module", "Manifest Management and Testing...");
  script.verify();
  ASSERT_TRUE(listed);
  const ManifestRow row = ReadRow();
  EXPECT_EQ(row.TType, "O");
  const QString manifest = out.file(QString(row.FileSpec).replace(".xml", "_Manifest.xml"));
  ASSERT_TRUE(QFileInfo::exists(manifest)) << Shown().toStdString();
  EXPECT_EQ(airtest::SchemaErrors(manifest, airtest::kManifestSchema).toStdString(), "");
  auto root = airtest::ReadXml(manifest);
  ASSERT_TRUE(root);
  const airtest::Node* dtl = root->child("ACATransmitterManifestReqDtl");
  ASSERT_TRUE(dtl);
  const QString at = "CompanyInformationGrp/MailingAddressGrp/ForeignAddressGrp/";
  EXPECT_EQ(dtl->textAt(at + "CountryCd"), "CA");
  EXPECT_EQ(dtl->textAt(at + "irs:CityNm"), "Toronto");
  EXPECT_EQ(dtl->textAt(at + "irs:ForeignPostalCd"), "M5V 2T6");
  FVDM->ACATransmitter.close();
  FVDM->ACATransmitter.open();
  EXPECT_EQ(FVDM->ACATransmitter.fieldByName("CCode").asString(), "CA");
  EXPECT_TRUE(FVDM->ACATransmitter.fieldByName("Foreign").asBoolean());
}

// A transmittal that vanished is refused and its row stays as it was.
TEST_F(AirManifestProgramTest, MissingTransmittalIsRefused) {
  SaveTransmittal();
  QFile::remove(transmittal);
  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmManifesting&>(d).btManifest->click(); },
      "fmManifesting");
  Click("Module", "Manifest Management and Testing...");
  script.verify();
  EXPECT_TRUE(Shown().contains("File not found: \r\n\r\n" + transmittal));
  const ManifestRow row = ReadRow();
  EXPECT_EQ(row.FileSpec, QFileInfo(transmittal).fileName());
  EXPECT_EQ(row.TCC, "");
}

// As shipped the program has no AIR software ids: the manifest options say which one is missing
// and where it goes; the ids and the vendor's telephone entered there (with their checks) are
// kept as settings and the manifest made with them validates.
TEST_F(AirManifestProgramTest, SoftwareIdsAndVendorTelephoneAreEnteredInTheManifestOptions) {
  SaveTransmittal();
  for (const char* name : {"AIRSoftwareIdB", "AIRSoftwareIdC", "AIRVendorTelephone"})
    fvMain->SettingsKey().writeString("Efile\\FV2015", name, "");
  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmManifesting&>(d).btManifest->click(); },
      "fmManifesting");
  // What each step says (the boxes' texts, in order).
  QStringList said;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& m = static_cast<TfmManifestDetail&>(d);
        FillTransmitter(m);
        EXPECT_EQ(m.edSoftwareIdC->text(), "");
        auto step = [&](QPushButton* button) {
          const qsizetype before = script.prompts().size();
          button->click();
          QStringList texts;
          for (qsizetype i = before; i < script.prompts().size(); ++i)
            texts << script.prompts()[i].text;
          said << texts.join(" / ");
        };
        step(m.btCreateManifest);
        m.edSoftwareIdC->setText("15A00");
        step(m.btSave);
        m.edSoftwareIdC->setText("15a0012345");
        m.edVendorTelephone->setText("555-1234");
        step(m.btCreateManifest);
        m.edVendorTelephone->setText("8005551234");
        step(m.btCreateManifest);
      },
      "fmManifestDetail");
  Click("Module", "Manifest Management and Testing...");
  script.verify();
  ASSERT_EQ(said.size(), 4);
  EXPECT_TRUE(said[0].contains("No manifest can be created without the AIR Software ID the IRS "
                               "issued for the 1094-C/1095-C forms"))
      << said[0].toStdString();
  EXPECT_TRUE(said[0].contains("\"Software ID 1094-C/1095-C\""));
  EXPECT_TRUE(said[1].contains("\"Software ID 1094-C/1095-C\" must be the ten letters and digits "
                               "the IRS issued"))
      << said[1].toStdString();
  EXPECT_TRUE(said[2].contains("\"Vendor Telephone\" must have 10 to 15 digits"))
      << said[2].toStdString();
  EXPECT_TRUE(said[3].contains("Manifest")) << said[3].toStdString();
  // Kept as the installation's settings.
  EXPECT_EQ(fvMain->SettingsKey().readString("Efile\\FV2015", "AIRSoftwareIdC"), "15A0012345");
  EXPECT_EQ(fvMain->SettingsKey().readString("Efile\\FV2015", "AIRVendorTelephone"), "8005551234");
  const ManifestRow row = ReadRow();
  ASSERT_EQ(row.TType, "O");
  const QString manifest = out.file(QString(row.FileSpec).replace(".xml", "_Manifest.xml"));
  EXPECT_EQ(airtest::SchemaErrors(manifest, airtest::kManifestSchema).toStdString(), "");
  auto root = airtest::ReadXml(manifest);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->textAt("ACATransmitterManifestReqDtl/SoftwareId"), "15A0012345");
  EXPECT_EQ(root->textAt("ACATransmitterManifestReqDtl/VendorInformationGrp/ContactPhoneNum"),
            "8005551234");
}

// The vendor's telephone may be left empty: the manifest is made, its vendor group giving the
// transmitter's own telephone, and it meets the IRS schema.
TEST_F(AirManifestProgramTest, TheVendorTelephoneIsOptional) {
  SaveTransmittal();
  fvMain->SettingsKey().writeString("Efile\\FV2015", "AIRVendorTelephone", "");
  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmManifesting&>(d).btManifest->click(); },
      "fmManifesting");
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) {
        auto& m = static_cast<TfmManifestDetail&>(d);
        FillTransmitter(m);
        EXPECT_EQ(m.edVendorTelephone->text(), "");
        m.btCreateManifest->click();
        EXPECT_FALSE(m.isVisible());  // made and closed
      },
      "fmManifestDetail");
  Click("Module", "Manifest Management and Testing...");
  script.verify();
  for (const fvui::PromptRecord& r : script.prompts())
    EXPECT_FALSE(r.text.contains("vendor", Qt::CaseInsensitive)) << r.text.toStdString();
  const ManifestRow row = ReadRow();
  ASSERT_EQ(row.TType, "O");
  const QString manifest = out.file(QString(row.FileSpec).replace(".xml", "_Manifest.xml"));
  EXPECT_EQ(airtest::SchemaErrors(manifest, airtest::kManifestSchema).toStdString(), "");
  auto root = airtest::ReadXml(manifest);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->textAt("ACATransmitterManifestReqDtl/VendorInformationGrp/ContactPhoneNum"),
            "3125550000");
}

// "Manifest Options" opens with the cursor on "Originals" when the transmitter has its TCC,
// else in the TCC box.
TEST_F(AirManifestProgramTest, ManifestOptionsOpenOnOriginalsOrOnTheTcc) {
  SaveTransmittal();
  for (const bool withTcc : {false, true}) {
    SCOPED_TRACE(withTcc ? "TCC on file" : "no TCC");
    fvdb::Table& t = FVDM->ACATransmitter;
    if (!t.active()) t.open();
    if (t.isEmpty()) t.append(); else t.edit();
    t.fieldByName("TCC").setAsString(withTcc ? "BBC0D" : "");
    t.fieldByName("Name1").setAsString("Filing Services");
    t.post();
    script.answerDialog(
        QDialog::Accepted,
        [](QDialog& d) { static_cast<TfmManifesting&>(d).btManifest->click(); }, "fmManifesting");
    script.answerDialog(
        QDialog::Rejected,
        [withTcc](QDialog& d) {
          auto& m = static_cast<TfmManifestDetail&>(d);
          QWidget* expected = withTcc ? static_cast<QWidget*>(m.rbOriginals) : m.edTCC;
          EXPECT_EQ(d.focusWidget(), expected)
              << (d.focusWidget() ? d.focusWidget()->objectName().toStdString() : "none");
        },
        "fmManifestDetail");
    Click("Module", "Manifest Management and Testing...");
    script.verify();
  }
}

// A transmittal changed after its run is manifested as it stands now: the manifest's checksum
// and size are those of the changed file (the IRS judges its content when it is sent).
TEST_F(AirManifestProgramTest, AChangedTransmittalIsManifestedAsItStands) {
  SaveTransmittal();
  QByteArray bytes = airtest::ReadBytes(transmittal);
  bytes.replace("<PersonFirstNm>ANN</PersonFirstNm>", "<PersonFirstNm>ANN3</PersonFirstNm>");
  {
    QFile f(transmittal);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  const QString md5 =
      QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmManifesting&>(d).btManifest->click(); },
      "fmManifesting");
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& m = static_cast<TfmManifestDetail&>(d);
        FillTransmitter(m);
        m.btCreateManifest->click();
      },
      "fmManifestDetail");
  Click("Module", "Manifest Management and Testing...");
  script.verify();
  EXPECT_FALSE(Shown().contains("does not meet the IRS schema")) << Shown().toStdString();
  const ManifestRow row = ReadRow();
  EXPECT_FALSE(row.TCC.isEmpty()) << Shown().toStdString();
  EXPECT_EQ(row.MD5, md5);
  EXPECT_EQ(row.FileSize, bytes.size());
  EXPECT_EQ(airtest::ReadBytes(out.file(row.FileSpec)), bytes);
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// "Upload Transmittal": a 1094-B/1095-B file written elsewhere is logged under the id given (an
// id of nine characters is asked again), with its tax year, count of returns and filer.
TEST_F(AirManifestProgramTest, UploadLogsAnOutsideTransmittal) {
  SelectPayer();
  aca::TXML1095B w(out.path(), "OUT", "2015");
  w.NewTransmittal();
  aca::T1094BData d;
  d.TaxYear = "2015";
  d.Filer.Name1 = "Outside Insurer";
  d.Filer.EIN = "111111111";
  d.Filer.ContactFirst = "Al";
  d.Filer.ContactLast = "Bo";
  d.Filer.Address = {"3 Rd", "", "Austin", "TX", "73301", "", false, "", "", "", ""};
  d.AttachedCount = 1;
  w.Add1094B(d);
  aca::T1095BData r;
  r.FirstName = "Eva";
  r.LastName = "Diaz";
  r.TIN = "123456789";
  r.Address = d.Filer.Address;
  w.AddReturn(r, d);
  w.Finish();
  ASSERT_TRUE(w.Commit());
  const QString file = w.FileName();
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& dlg) {
        // The button pops up the upload menu; its item asks for the file.
        auto& m = static_cast<TfmManifesting&>(dlg);
        m.btUpload->click();
        m.popUpload->hide();
        m.muUploadOther->trigger();
      },
      "fmManifesting");
  script.answerDialog(QDialog::Accepted,
                      [file](QDialog& dlg) { static_cast<QFileDialog&>(dlg).selectFile(file); });
  script.answerInput(QString("OUTSIDE12"), "Transmittal ID (8 character maximum)");
  script.answerInput(QString("outside1"), "Transmittal ID (8 character maximum)");
  Click("Module", "Manifest Management and Testing...");
  script.verify();
  EXPECT_EQ(script.prompts()[2].defaultText, "OUT");
  const auto rows = FVDM->ZADOVeroDoreBase.select(
      "SELECT Id, TaxYear, FormType, TotalPayees, FType, Notes, FileSpec FROM {Transmissions}");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0][0].toString(), "OUTSIDE1");
  EXPECT_EQ(rows[0][1].toString(), "2015");
  EXPECT_EQ(rows[0][2].toString(), "1094/1095B");
  EXPECT_EQ(rows[0][3].toInt(), 1);
  EXPECT_EQ(rows[0][4].toString(), "P");
  EXPECT_EQ(rows[0][5].toString(),
            "SOURCE: " + file + "\r\nFILER: OUTSIDE INSURER\r\n");
  EXPECT_EQ(rows[0][6].toString(), QFileInfo(file).fileName());
  EXPECT_TRUE(Shown().contains("Transmittal successfully uploaded!"));
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// The whole chain as a user walks it: Forms > 1095-C, File > "Electronic Reporting..." writes
// and logs the transmittal; Module > "Manifest Management and Testing..." manifests it.
TEST_F(AirManifestProgramTest, ElectronicReportingThenManifest) {
  SelectPayer({{"ACAFirstName", "JO"}, {"ACALastName", "RAY"}, {"ACATelephone", "2175551212"}});
  formtest::AddReturnsTo("T5CM", {{{"TIN", "123456789"}, {"FirstName", "Ann"}, {"LastName", "Lee"},
                                   {"Street", "1 Oak St"}, {"City", "Peoria"}, {"State", "IL"},
                                   {"Zip", "61602"}, {"JTDC", "1A"}, {"RGuid", "G-APP"},
                                   {"Mag", true}}});
  fvMain->SettingsKey().writeString("Efile\\FV2015", "AIRSoftwareIdC", "15A0012345");
  fvMain->SettingsKey().writeString("Efile\\FV2015", "AIRVendorTelephone", "8005551234");
  ASSERT_TRUE(OpenForm("1095-C"));
  script.answerDialog(QDialog::Accepted, {}, "1094-C Options");
  script.answerDialog(QDialog::Accepted, [this](QDialog& d) {
    static_cast<TfmXMLOptionsDlg&>(d).SetDestination(out.path());
  });
  Click("File", "Electronic Reporting...");
  script.verify();
  EXPECT_TRUE(Shown().contains("Transmittal is ready for manifesting!")) << Shown().toStdString();
  const QStringList written = QDir(out.path()).entryList({"*.xml"}, QDir::Files);
  ASSERT_EQ(written.size(), 1);
  EXPECT_EQ(airtest::SchemaErrors(out.file(written[0]), airtest::kCSchema).toStdString(), "");
  EXPECT_EQ(ReadRow().FileSpec, written[0]);

  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmManifesting&>(d).btManifest->click(); },
      "fmManifesting");
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& d) {
        auto& m = static_cast<TfmManifestDetail&>(d);
        FillTransmitter(m);
        m.btCreateManifest->click();
      },
      "fmManifestDetail");
  Click("Module", "Manifest Management and Testing...");
  script.verify();
  const ManifestRow row = ReadRow();
  EXPECT_TRUE(row.FileSpec.startsWith("1094C_Request_BBC0D_"));
  EXPECT_EQ(row.TType, "O");
  EXPECT_TRUE(QFileInfo::exists(out.file(row.FileSpec)));
  EXPECT_FALSE(QFileInfo::exists(out.file(written[0])));
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// "Create XREF file...": every 1095 record's unique record id with its person; after an
// acknowledgement, only the records in error, one line per error numbered within the record.
TEST_F(AirManifestProgramTest, CrossReferenceFile) {
  SaveTransmittal();
  FVDM->ZADOVeroDoreBase.execSql(
      "UPDATE {Transmissions} SET TCC = 'BBC0D', ReceiptID = '1095C-16-00000042', TStatus = 'A'");
  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmManifesting&>(d).btCreateXREF->click(); },
      "fmManifesting");
  script.answer(fvui::DialogResult::No, "XREF successfully saved in");
  Click("Module", "Manifest Management and Testing...");
  script.verify();
  const QString csv = out.file("1095C-16-00000042.csv");
  EXPECT_EQ(QString::fromUtf8(airtest::ReadBytes(csv)),
            "Unique Record ID,SSN,First,M,Last,Suffix\r\n"
            "1095C-16-00000042|1|1,111-22-3333,ANN,,LEE,\r\n");

  // Accepted with errors: the acknowledgement names record 1 twice and another record once.
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {Transmissions} SET TStatus = 'E'");
  const QString ack = out.file("Ack_1095C-16-00000042_1.xml");
  QFile f(ack);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(
      "<?xml version=\"1.0\"?>\n<Ack xmlns:irs=\"urn:us:gov:treasury:irs:common\"><Body>"
      "<Rec><UniqueRecordId>1095C-16-00000042|1|1</UniqueRecordId><irs:ErrorMessageDetail>"
      "<irs:ErrorMessageCd>AIRSH100</irs:ErrorMessageCd></irs:ErrorMessageDetail></Rec>"
      "<Rec><UniqueRecordId>1095C-16-00000042|1|9</UniqueRecordId><irs:ErrorMessageDetail>"
      "<irs:ErrorMessageCd>AIRSH101</irs:ErrorMessageCd></irs:ErrorMessageDetail></Rec>"
      "<Rec><UniqueRecordId>1095C-16-00000042|1|1</UniqueRecordId><irs:ErrorMessageDetail>"
      "<irs:ErrorMessageCd>AIRSH102</irs:ErrorMessageCd></irs:ErrorMessageDetail></Rec>"
      "</Body></Ack>\n");
  f.close();
  script.answerDialog(
      QDialog::Accepted, [](QDialog& d) { static_cast<TfmManifesting&>(d).btCreateXREF->click(); },
      "fmManifesting");
  script.answer(fvui::DialogResult::Yes, "Did you download an Acknowledgement?");
  script.answerDialog(QDialog::Accepted,
                      [ack](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(ack); });
  script.answer(fvui::DialogResult::No, "XREF successfully saved in");
  Click("Module", "Manifest Management and Testing...");
  script.verify();
  EXPECT_EQ(QString::fromUtf8(airtest::ReadBytes(csv)),
            "Unique Record ID,SSN,First,M,Last,Suffix,AIR Error,Err No.\r\n"
            "1095C-16-00000042|1|1,111-22-3333,ANN,,LEE,,AIRSH100,1\r\n"
            "1095C-16-00000042|1|1,111-22-3333,ANN,,LEE,,AIRSH102,2\r\n");
}

}  // namespace
}  // namespace apptest
