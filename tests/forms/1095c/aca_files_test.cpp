// The print-and-mail files of the 1095 windows (the MASTER file of the returns and the DETAIL
// file of their covered individuals, columns typed from the files' written layout) and the
// field selection of the returns' export.
#include <QDir>
#include <QTemporaryDir>

#include "forms/1095b/fm1095B.h"
#include "forms/1095c/fm1095C.h"
#include "forms/aca/AcaFiles.h"
#include "shell/Main.h"
#include "taxchild/FormFileTables.h"
#include "taxchild/FormFiles.h"
#include "tests/forms/common/form_window_fixture.h"

namespace {

using formtest::Values;
using formtest::With;

// These 13 columns open each MASTER file, so a form's own columns start at index 13.
const QStringList kFilerHeader = {"FormType",     "FilerName1",   "FilerName2",  "FilerStreet1",
                                  "FilerStreet2", "FilerForeign", "FilerStreet3", "FilerCity",
                                  "FilerState",   "FilerZip",     "FilerZipExt", "FilerTelephone",
                                  "FilerTaxpayerID"};
const QStringList kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Gives 13 names with the whole-year one first: suffix "C" yields JTDC, JanC and so on to DecC.
QStringList MonthsWith(const QString& suffix) {
  QStringList out{"JTD" + suffix};
  for (const QString& m : kMonths) out << m + suffix;
  return out;
}

// A complete return that the tests vary through With, which adds fields such as RGuid or replaces
// ones such as FirstName.
const Values kFileEmployee = {{"TIN", "123456789"}, {"TINType", "SSN"},   {"FirstName", "Ann"},
                              {"LastName", "Lee"},  {"Street", "1 Oak St"}, {"City", "Peoria"},
                              {"State", "IL"},      {"Zip", "61602"},     {"JTDC", "1E"}};

// Stores covered individuals straight into the active client's table, linked to their return by
// rguid. The TINs count up from 500000001 and stay nine digits long for up to nine names. Each row
// has March ticked and no birth date.
void AddRows(const QString& prefix, const QString& rguid, const QStringList& names) {
  fvdb::Table t(FVDM->ZADOVeroDoreBase);
  t.setTableName(prefix + ::ActiveClientId);
  t.open();
  int n = 0;
  for (const QString& name : names) {
    t.append();
    t.fieldByName("RGuid").setAsString(rguid);
    t.fieldByName("FirstName").setAsString(name);
    t.fieldByName("LastName").setAsString("Lee");
    t.fieldByName("TIN").setAsString(QStringLiteral("50000000%1").arg(++n));
    t.fieldByName("Mar").setAsBoolean(true);
    t.post();
  }
}

// PMailFolder and PMailFileStem are globals, so the fixture keeps their old values and puts them
// back after each test. In between, the files go to a temporary folder that belongs to the one
// test.
template <class W, QPointer<W>* ptr, int row>
class AcaFilesFixture : public formtest::FormWindowTest<W, ptr, row> {
 protected:
  void SetUp() override {
    formtest::FormWindowTest<W, ptr, row>::SetUp();
    savedFolder_ = PMailFolder;
    savedStem_ = PMailFileStem;
    PMailFolder = dir.path();
    // The name is given in mixed case so that the upper-casing in the MASTER file can be seen.
    formtest::SetClient({{"Name1", "Acme Health"}, {"TINType", "EIN"}, {"TIN", "311234567"},
                         {"Street1", "9 Main St"}, {"City", "Dayton"}, {"State", "OH"},
                         {"Zip", "45402"}, {"TelephoneForQuestions", "9375551212"}});
  }
  void TearDown() override {
    PMailFolder = savedFolder_;
    PMailFileStem = savedStem_;
    formtest::FormWindowTest<W, ptr, row>::TearDown();
  }
  // File > Print and Mail... answered Yes, then the truncation question as told.
  void PrintAndMail(W* w, bool truncate) {
    // Both answers are queued before the menu item is triggered, because the questions come up
    // while trigger() runs.
    this->script.answer(fvui::DialogResult::Yes, "will be written to TWO files");
    this->script.answer(truncate ? fvui::DialogResult::Yes : fvui::DialogResult::No,
                        "truncate taxpayer identification numbers");
    QAction* item = w->MenuItem("Print and Mail...");
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(item);
    item->trigger();
    // Nothing may be left in the queue, which proves that both questions were really asked.
    EXPECT_EQ(this->script.pending(), 0) << this->script.texts().join(" | ").toStdString();
  }
  QVector<QStringList> Read(const QString& name) { return taxfiles::ReadCsvFile(dir.filePath(name)); }
  QTemporaryDir dir;
  QString savedFolder_, savedStem_;
};

using C95Files = AcaFilesFixture<Tfv1095C, &fv1095C, fi1095C>;
using B95Files = AcaFilesFixture<Tfv1095B, &fv1095B, fi1095B>;

TEST_F(C95Files, PrintAndMailWritesTheMasterAndDetailFiles) {
  // One return of each sort: Ann can be written, Vic is void and Pat is already printed.
  AddReturns({With(kFileEmployee, {{"RGuid", "g-ann"}}),
              With(kFileEmployee, {{"RGuid", "g-vic"}, {"FirstName", "Vic"}, {"Void", true}}),
              With(kFileEmployee, {{"RGuid", "g-pat"}, {"FirstName", "Pat"}, {"Printed", true}})});
  AddRows("T5CD", "g-ann", {"Cy", "Di"});
  // Vic has a covered individual too, so the DETAIL size below also shows that a left-out return
  // takes its rows with it.
  AddRows("T5CD", "g-vic", {"Vi"});
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  // The second round runs on the same window and must find Ann again, this time with her full
  // number, so the masking of the first round may not stick.
  for (const bool truncate : {true, false}) {
    SCOPED_TRACE(truncate);
    PrintAndMail(w, truncate);
    const auto master = Read("5CM_" + PMailFileStem + ".txt");
    const auto detail = Read("5CD_" + PMailFileStem + ".txt");
    ASSERT_EQ(master.size(), 2) << QDir(dir.path()).entryList(QDir::Files).join(",").toStdString();  // header and Ann: the void and the printed returns are left out
    // The row has 72 columns: 13 for the filer, 20 for the employee and 13 for each of the three
    // monthly groups. The groups follow one another whole, all codes before all shares.
    const QStringList header =
        kFilerHeader + QStringList{"Corrected", "RGuid", "FirstName", "MiddleInitial", "LastName",
                                   "Suffix", "TaxpayerID", "Street", "Street2", "Foreign", "City",
                                   "State", "Zip", "ZipExt", "ForeignCity", "ForeignState",
                                   "ForeignPostalCode", "CountryCode", "PlanStart", "SelfInsured"} +
        MonthsWith("C") + MonthsWith("P") + MonthsWith("H");
    EXPECT_EQ(master[0], header);
    const QStringList& ann = master[1];
    // The sizes must agree before header.indexOf can be used to pick values from the row.
    ASSERT_EQ(ann.size(), header.size());
    EXPECT_EQ(ann[0], "1095-C");
    EXPECT_EQ(ann[1], "ACME HEALTH");
    // The RGuid is upper-cased in both files, so MASTER and DETAIL lines still match each other.
    EXPECT_EQ(ann[header.indexOf("RGuid")], "G-ANN");
    EXPECT_EQ(ann[header.indexOf("TaxpayerID")], truncate ? "XXX-XX-6789" : "123-45-6789");
    EXPECT_EQ(ann[header.indexOf("JTDC")], "1E");
    ASSERT_EQ(detail.size(), 3);  // header and Ann's two covered individuals
    // Nine columns come before the months: JTD is index 8, January 9 and March 11.
    EXPECT_EQ(detail[0], (QStringList{"FormType", "RGuid", "FirstName", "MiddleInitial",
                                      "LastName", "Suffix", "SSNumber", "BirthDate", "JTD"} +
                          kMonths));
    EXPECT_EQ(detail[1].mid(0, 8), (QStringList{"1095-C", "G-ANN", "CY", "", "LEE", "",
                                                truncate ? "XXX-XX-0001" : "500-00-0001", ""}));
    EXPECT_EQ(detail[1][8], "");   // JTD
    EXPECT_EQ(detail[1][11], "X");  // March
    EXPECT_EQ(detail[2][2], "DI");
  }
  // The window shows unmasked values again.
  w->txForm->first();
  EXPECT_EQ(w->txForm->fieldByName("TaxpayerID").asString(), "123-45-6789");
}

TEST_F(B95Files, ResponsibleIndividualIsTheFirstDetailLine) {
  // JTD is ticked on the return itself, and must turn up as the X at index 8 of Rae's own DETAIL
  // line.
  AddReturns({{{"TIN", "123456789"}, {"TINType", "SSN"}, {"FirstName", "Rae"}, {"LastName", "Roe"},
               {"Street", "2 Elm"}, {"City", "Akron"}, {"State", "OH"}, {"Zip", "44308"},
               {"OriginOfPolicy", "B"}, {"JTD", true}, {"RGuid", "g-rae"}}});
  AddRows("T5BD", "g-rae", {"Cy", "Di"});
  Tfv1095B* w = OpenWindow();
  ASSERT_TRUE(w);
  PrintAndMail(w, false);
  const auto master = Read("5BM_" + PMailFileStem + ".txt");
  const auto detail = Read("5BD_" + PMailFileStem + ".txt");
  ASSERT_EQ(master.size(), 2);
  // The 13 filer columns are skipped; only the columns of this form are compared.
  EXPECT_EQ(master[0].mid(13), (QStringList{"Corrected", "RGuid", "FirstName", "MiddleInitial",
                                            "LastName", "Suffix", "TaxpayerID", "BirthDate",
                                            "Street", "Street2", "Foreign", "City", "State", "Zip",
                                            "ZipExt", "ForeignCity", "ForeignState",
                                            "ForeignPostalCode", "CountryCode", "OriginOfPolicy",
                                            "SHOPID", "SponsorName", "SponsorEIN", "SponsorStreet",
                                            "SponsorCity", "SponsorState", "SponsorZip"}));
  // The heading, Rae and her two covered individuals make four lines. On the 1095-C the employee
  // gets no such line.
  ASSERT_EQ(detail.size(), 4);
  EXPECT_EQ(detail[1].mid(0, 9), (QStringList{"1095-B", "G-RAE", "RAE", "", "ROE", "",
                                              "123-45-6789", "", "X"}));
  EXPECT_EQ(detail[2][2], "CY");
  EXPECT_EQ(detail[3][2], "DI");
}

// The responsible individual's TIN in the DETAIL file and the window's SSNumber: formatted by
// the return's TIN type and the "SuppressDashes" preference, masked when truncation was asked
// for; the covered individuals' SSNs keep their dashes.
TEST_F(B95Files, TheResponsiblePersonsTinFollowsItsTypeAndSuppressDashes) {
  // The last case turns on both dash suppression and truncation: the mask wins and keeps its
  // hyphens, giving XXX-XX-6789 and not a run of nine characters.
  struct Case {
    const char* name;
    const char* tinType;
    bool suppressDashes;
    bool truncate;
    const char* responsible;  // in the DETAIL file and the window's SSNumber
    const char* covered;
  } cases[] = {
      {"SSN with dashes", "SSN", false, false, "123-45-6789", "500-00-0001"},
      {"SSN, dashes suppressed", "SSN", true, false, "123456789", "500-00-0001"},
      {"an EIN", "EIN", false, false, "12-3456789", "500-00-0001"},
      {"an EIN, dashes suppressed", "EIN", true, false, "123456789", "500-00-0001"},
      {"truncated", "SSN", true, true, "XXX-XX-6789", "XXX-XX-0001"},
  };
  // The preference is shared by the whole program, so its old value is put back at the end.
  const bool saved = fvMain->Settings().SuppressDashes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The window of the case before is closed first, so its tables are not emptied under open
    // datasets.
    CloseWindow();
    // Each case stores the same RGuid again, so rows left from the case before would add lines to
    // the DETAIL file. The tables may not exist yet on the first round.
    for (const char* table : {"T5BMABC", "T5BDABC"})
      if (FVDM->ZADOVeroDoreBase.tableExists(table))
        FVDM->ZADOVeroDoreBase.execSql(QStringLiteral("DELETE FROM {%1}").arg(table));
    AddReturns({{{"TIN", "123456789"}, {"TINType", c.tinType}, {"FirstName", "Rae"},
                 {"LastName", "Roe"}, {"Street", "2 Elm"}, {"City", "Akron"}, {"State", "OH"},
                 {"Zip", "44308"}, {"OriginOfPolicy", "B"}, {"JTD", true}, {"RGuid", "g-rae"}}});
    AddRows("T5BD", "g-rae", {"Cy"});
    // The preference is set before the window opens, so that the window works with it from the
    // start.
    fvMain->Settings().SuppressDashes = c.suppressDashes;
    Tfv1095B* w = OpenWindow();
    ASSERT_TRUE(w);
    w->txForm->first();
    // When truncating, the expected value is the masked one, which belongs to the file; the window
    // is not masked at this point.
    if (!c.truncate) {
      EXPECT_EQ(w->txForm->fieldByName("SSNumber").asString(), c.responsible);
    }
    PrintAndMail(w, c.truncate);
    const auto detail = Read("5BD_" + PMailFileStem + ".txt");
    ASSERT_EQ(detail.size(), 3);
    EXPECT_EQ(detail[1][6], c.responsible);
    EXPECT_EQ(detail[2][6], c.covered);
  }
  fvMain->Settings().SuppressDashes = saved;
}

// The returns' export: the fields chosen at first, in order, and those only offered.
TEST_F(C95Files, ExportFieldSelectionOfBothForms) {
  const fvfiles::TFormFileTables* c = fvfiles::FindFormFileTables("Tfv1095C");
  ASSERT_TRUE(c);
  QStringList chosenC = {"FirstName", "MiddleInitial", "LastName", "Suffix", "Street", "Street2",
                         "City", "State", "Zip", "ZipExt", "DeliveryPoint", "Control", "EmployeeId"};
  const QStringList monthSlots = QStringList{"JTD"} + kMonths;
  // The selection runs month by month (JTDC, JTDP, JTDH, then JanC), unlike the MASTER file, which
  // groups by suffix. With the 13 names above this makes 52 fields, and the comparison is
  // order-sensitive.
  for (const QString& m : monthSlots) chosenC << m + "C" << m + "P" << m + "H";
  EXPECT_EQ(c->ExportChosen, chosenC);
  // Users are offered the formatted TaxpayerID, while the raw TIN and the internal RGuid stay out
  // of the list.
  EXPECT_TRUE(c->ExportOffered.contains("TaxpayerID"));
  EXPECT_FALSE(c->ExportOffered.contains("TIN"));
  EXPECT_FALSE(c->ExportOffered.contains("RGuid"));
  // This fixture works on the 1095-C window, so the 1095-B tables are registered here before they
  // are looked up.
  Tfv1095B::Register();
  const fvfiles::TFormFileTables* b = fvfiles::FindFormFileTables("Tfv1095B");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->ExportChosen, (QStringList{"FirstName", "MiddleInitial", "LastName", "Suffix",
                                          "Street", "Street2", "City", "State", "Zip", "ZipExt",
                                          "DeliveryPoint", "JTD"} +
                              kMonths));
  // Both are offered without being among the fields chosen at first.
  EXPECT_TRUE(b->ExportOffered.contains("OriginOfPolicy"));
  EXPECT_TRUE(b->ExportOffered.contains("BirthDate"));
}

}  // namespace
