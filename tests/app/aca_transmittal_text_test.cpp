// The texts of the health-coverage transmittals as the assembled program writes them through the
// windows' File > "Electronic Reporting..." run: accented names and addresses go as plain
// letters, apostrophes and periods are dropped, hyphens in names kept, a SHOP marketplace identifier keeps
// its periods; every file written validates with xmllint against the IRS schemas of 2015. A
// return the IRS schema refuses (a digit in a name or a city, a character without a plain form,
// a SHOP id in another form) stops the run naming the return, what was written kept for review
// and nothing logged. The 1095-B window refuses to save a SHOP id in another form.
#include <QDir>
#include <QLineEdit>

#include "core/fvdm/FVDMod.h"
#include "forms/aca/XMLOptions.h"
#include "platform/db/Table.h"
#include "tests/app/app_fixture.h"
#include "tests/forms/1095c/air_reader.h"

namespace apptest {
namespace {

// Runs the electronic filing menu command against returns put straight into a test client's
// tables, then reads the XML back from a temporary folder. The fixture's Open must come before
// RunEFile: it empties the master table, adds the returns and opens the window, and RunEFile
// answers the dialogs and hands back every prompt as one string. Written and Logged then show what
// the run left on disk and in the database. Most cases start from this valid return and override a
// field or two, so a refusal can be traced to the overridden field.
const Values kResponsible = {{"TINType", "SSN"},      {"TIN", "123456789"}, {"FirstName", "ANN"},
                             {"LastName", "LEE"},     {"Street", "1 OAK ST"}, {"City", "PEORIA"},
                             {"State", "IL"},         {"Zip", "61602"},     {"OriginOfPolicy", "B"},
                             {"JTD", true},           {"Mag", true},        {"Summary", true}};

// Typed from the window's and the run's message.
const char* const kShopForm =
    "SHOP marketplace identifier must be in the form 99.AAA.AAA.999.999 (as 12.ILA.A1B.123.456)";

class AcaTransmittalTextTest : public AssembledProgramTest {
 protected:
  fvtest::TestDir out;
  fvform::TFormWindow* window = nullptr;

  // The 1095-B (or -C) window of client ABC over `returns` (each given its own RGuid "G<n>").
  void Open(const QString& form, const QString& prefix, const std::vector<Values>& returns) {
    CloseFormWindows();
    SelectPayer({{"ACATelephone", "9375550000"}, {"TelephoneForQuestions", "9375551212"},
                 {"ACAFirstName", "JO"}, {"ACALastName", "RAY"}});
    // A fatal assertion inside a helper ends only that helper, so the failure has to be tested
    // here, and again by callers of Open.
    if (HasFatalFailure()) return;
    // A test may call Open several times. Returns left from an earlier call would shift the
    // numbering that "Return 2: " relies on. The table may not exist before the first returns are
    // added, hence the check.
    if (FVDM->ZADOVeroDoreBase.tableExists(prefix + "MABC"))
      FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {" + prefix + "MABC}");
    std::vector<Values> rows;
    for (size_t i = 0; i < returns.size(); ++i)
      rows.push_back(formtest::With(returns[i], {{"RGuid", QString("G%1").arg(i + 1)}}));
    formtest::AddReturnsTo(prefix + "M", rows);
    window = OpenForm(form);
    ASSERT_TRUE(window);
  }

  // File > "Electronic Reporting..." with the options answered OK into `out`; what it said.
  QString RunEFile(bool withOptions1094C = false) {
    script.clear();
    if (withOptions1094C) script.answerDialog(QDialog::Accepted, {}, "1094-C Options");
    // The cast is unchecked, so this answer must meet the XML options dialog. A dialog shown
    // earlier, such as the 1094-C options, needs its own answer queued first.
    script.answerDialog(QDialog::Accepted, [this](QDialog& d) {
      static_cast<TfmXMLOptionsDlg&>(d).SetDestination(out.path());
    });
    Click("File", "Electronic Reporting...");
    QStringList all;
    // Caption and text are joined with a colon so that a test can match across both, as in "Error
    // Creating ACA Transmittal: To review what was written".
    for (const fvui::PromptRecord& r : script.prompts()) all << r.caption + ": " + r.text;
    return all.join("|");
  }

  QStringList Written() const { return QDir(out.path()).entryList({"*.xml"}, QDir::Files); }
  // This is a count of the whole table, not of one run, so a test expecting 0 needs every earlier
  // run in it to have logged nothing.
  static int Logged() {
    return FVDM->ZADOVeroDoreBase.selectValue("SELECT COUNT(*) FROM {Transmissions}").toInt();
  }
};

TEST_F(AcaTransmittalTextTest, NamesAndAddressesGoAsPlainLettersAndTheFileValidates) {
  struct Case {
    Values entered;
    const char* path;  // under Form1095BUpstreamDetail
    const char* written;
  };
  const char* const kName = "ResponsibleIndividualGrp/ResponsibleIndividualName/";
  const char* const kAddress = "ResponsibleIndividualGrp/MailingAddressGrp/USAddressGrp/";
  // Besides periods and apostrophes, "#" and the comma go too, without leaving a double space:
  // "ÑANDÚ #4" becomes "NANDU 4". Letter case is kept, as "Angstrom" shows.
  const std::vector<Case> cases = {
      {{{"FirstName", "JOSÉ"}}, "PersonFirstNm", "JOSE"},
      {{{"LastName", "NÚÑEZ"}}, "PersonLastNm", "NUNEZ"},
      {{{"FirstName", "MARÍA"}}, "PersonFirstNm", "MARIA"},
      {{{"LastName", "O'BRIEN"}}, "PersonLastNm", "OBRIEN"},
      {{{"FirstName", "ANNE-MARIE"}}, "PersonFirstNm", "ANNE-MARIE"},
      {{{"LastName", "Ångström"}}, "PersonLastNm", "Angstrom"},
      {{{"FirstName", "Zoë"}, {"MiddleInitial", "É"}}, "PersonMiddleNm", "E"},
      {{{"Street", "12 CALLE ÑANDÚ #4"}}, "AddressLine1Txt", "12 CALLE NANDU 4"},
      {{{"Street", "5 ST. JOHN'S RD., APT 2"}}, "AddressLine1Txt", "5 ST JOHNS RD APT 2"},
      {{{"City", "SAN JOSÉ"}}, "irs:CityNm", "SAN JOSE"},
      {{{"City", "ST. LOUIS"}}, "irs:CityNm", "ST LOUIS"},
      {{{"SHOPID", "12.ILA.A1B.123.456"}}, "irs:SHOPIdentificationNum", "12.ILA.A1B.123.456"},
      {{{"SHOPID", "98.CA*.9Z9.000.001"}}, "irs:SHOPIdentificationNum", "98.CA*.9Z9.000.001"},
  };
  std::vector<Values> returns;
  // All cases share one file, one return each, so case i is checked against the return at index i
  // and the order must stay the same.
  for (const Case& c : cases) returns.push_back(formtest::With(kResponsible, c.entered));
  Open("1095-B", "T5B", returns);
  if (HasFatalFailure()) return;
  // A covered individual with accents of the first return.
  fvdb::Table d(FVDM->ZADOVeroDoreBase);
  d.setTableName("T5BDABC");
  d.open();
  d.append();
  // The RGuid ties this row to the first return, which Open numbered "G1".
  formtest::SetFields(d, {{"RGuid", "G1"}, {"FirstName", "RENÉ"}, {"LastName", "GARCÍA"},
                          {"TIN", "222334444"}, {"JTD", true}});
  d.post();

  const QString said = RunEFile();
  const QStringList files = Written();
  ASSERT_EQ(files.size(), 1) << said.toStdString();
  EXPECT_TRUE(said.contains("Transmittal is ready for manifesting!")) << said.toStdString();
  const QString file = out.file(files[0]);
  EXPECT_EQ(airtest::SchemaErrors(file, airtest::kBSchema).toStdString(), "");
  auto root = airtest::ReadXml(file);
  ASSERT_TRUE(root);
  const airtest::Node* b94 = root->child("Form1094BUpstreamDetail");
  ASSERT_TRUE(b94);
  // Fatal on purpose: the loop below dereferences one child per case.
  ASSERT_EQ(b94->count("Form1095BUpstreamDetail"), int(cases.size()));
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const QString element = c.path;
    // Completes the short element names of the table: "PersonLastNm" goes under the name group,
    // the SHOP id directly under the individual's group, and anything else, such as "irs:CityNm",
    // under the US address.
    const QString path = element.startsWith("Person") ? kName + element
                         : element == "irs:SHOPIdentificationNum"
                             ? "ResponsibleIndividualGrp/" + element
                             : kAddress + element;
    EXPECT_EQ(b94->child("Form1095BUpstreamDetail", int(i))->textAt(path).toStdString(),
              c.written)
        << "return " << i + 1;
  }
  const airtest::Node* first = b94->child("Form1095BUpstreamDetail", 0);
  // Children are counted from 0, so this is the second covered individual of the return although
  // only one row was added above.
  const airtest::Node* rene = first->child("CoveredIndividualGrp", 1);
  ASSERT_TRUE(rene);
  EXPECT_EQ(rene->textAt("CoveredIndividualName/PersonFirstNm"), "RENE");
  EXPECT_EQ(rene->textAt("CoveredIndividualName/PersonLastNm"), "GARCIA");
  // One run logs one row, however many returns it carries.
  EXPECT_EQ(Logged(), 1);
}

TEST_F(AcaTransmittalTextTest, AReturnTheSchemaRefusesStopsTheRunNamingIt) {
  const struct {
    Values entered;
    QStringList said;  // parts of the stop's message
  } cases[] = {
      {{{"SHOPID", "12ILAA1B123456"}}, {kShopForm, "12ILAA1B123456"}},
      {{{"SHOPID", "12.IL.A1B.123.456"}}, {kShopForm}},
      {{{"FirstName", "JOHN3"}}, {"does not meet the IRS schema", "PersonFirstNm", "JOHN3"}},
      {{{"LastName", "李"}}, {"The character \"李\"", "cannot be written", "PersonLastNm"}},
      {{{"City", "WINSTON 7"}}, {"does not meet the IRS schema", "CityNm"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said.join(" ").toStdString());
    // The first return is valid and the second carries the bad value, so "Return 2: " proves that
    // the message names the right one. The case's values are applied last: "JOHN3" replaces "ZED".
    Open("1095-B", "T5B",
         {kResponsible, formtest::With(formtest::With(kResponsible, {{"FirstName", "ZED"}}),
                                       c.entered)});
    if (HasFatalFailure()) return;
    const QString said = RunEFile();
    for (const QString& part : c.said) EXPECT_TRUE(said.contains(part)) << said.toStdString();
    EXPECT_TRUE(said.contains("Return 2: ")) << said.toStdString();
    EXPECT_FALSE(said.contains("ready for manifesting"));
    // What was written stays for review, named in the review box; nothing is logged.
    const QStringList kept = Written();
    // Written leaves hidden files out, so the failure text lists them as well.
    ASSERT_EQ(kept.size(), 1) << QDir(out.path()).entryList(QDir::Files | QDir::Hidden)
                                     .join(", ").toStdString();
    EXPECT_TRUE(said.contains("Error Creating ACA Transmittal: To review what was written"))
        << said.toStdString();
    EXPECT_TRUE(said.contains(out.file(kept.first()))) << said.toStdString();
    EXPECT_EQ(Logged(), 0);
    // The folder is shared by all cases; a file left here would make the next case find two.
    QFile::remove(out.file(kept.first()));
  }
}

TEST_F(AcaTransmittalTextTest, TheEmployeesAccentedNameGoesPlainIntoThe1095C) {
  Open("1095-C", "T5C",
       {{{"TINType", "SSN"}, {"TIN", "123456789"}, {"FirstName", "JOSÉ"},
         {"LastName", "PEÑA-GÓMEZ"}, {"Street", "1 OAK ST"}, {"City", "PEORIA"}, {"State", "IL"},
         {"Zip", "61602"}, {"JTDC", "1E"}, {"JTDP", "95.12"}, {"Mag", true}, {"Summary", true}}});
  if (HasFatalFailure()) return;
  // The 1095-C run shows the 1094-C options dialog as well, so it needs the extra answer.
  const QString said = RunEFile(true);
  const QStringList files = Written();
  ASSERT_EQ(files.size(), 1) << said.toStdString();
  const QString file = out.file(files[0]);
  EXPECT_EQ(airtest::SchemaErrors(file, airtest::kCSchema).toStdString(), "");
  auto root = airtest::ReadXml(file);
  const airtest::Node* employee =
      root->at("Form1094CUpstreamDetail/Form1095CUpstreamDetail/EmployeeInfoGrp/"
               "OtherCompletePersonName");
  ASSERT_TRUE(employee);
  EXPECT_EQ(employee->textAt("PersonFirstNm"), "JOSE");
  EXPECT_EQ(employee->textAt("PersonLastNm"), "PENA-GOMEZ");
}

TEST_F(AcaTransmittalTextTest, The1095BWindowSavesASHOPIdOnlyInItsForm) {
  Open("1095-B", "T5B", {kResponsible});
  if (HasFatalFailure()) return;
  fvdb::Table& t = *window->txForm;
  auto* shop = window->findChild<QLineEdit*>("edSHOPID");
  ASSERT_TRUE(shop);
  const struct {
    const char* typed;
    bool saved;
  } cases[] = {{"12ILAA1B123456", false},
               {"12.ILA.A1B.123", false},
               {"AB.ILA.A1B.123.456", false},
               {"12.ILA.A1B.123.456", true},
               {"", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // A refused save leaves the record in edit, so a new edit starts only at the first case and
    // after a successful save.
    if (t.state() == fvdb::DatasetState::Browse) t.edit();
    // Both the record and the box get the value, so they agree when the save checks it.
    t.fieldByName("SHOPID").setAsString(c.typed);
    shop->setText(c.typed);
    script.clear();
    Click("File", "Save");
    const bool refused = script.texts().join("|").contains(kShopForm);
    EXPECT_EQ(refused, !c.saved) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(t.state() == fvdb::DatasetState::Browse, c.saved);
    // Read from the database rather than the window's record, to prove the save arrived. The final
    // empty case replaces the id stored by the case before it, so clearing an id is covered too.
    if (c.saved) {
      EXPECT_EQ(FVDM->ZADOVeroDoreBase.selectValue("SELECT SHOPID FROM {T5BMABC}").toString(),
                c.typed);
    }
  }
  // The last case is expected to save, so an edit is still open here only if that failed; it is
  // dropped before the fixture is torn down.
  if (t.state() != fvdb::DatasetState::Browse) t.cancel();
}

}  // namespace
}  // namespace apptest
